#pragma once

#include "libraries/ui/regionfiledialog.h"

// "单价文件编辑": edits one region file of the library window's list: a new
// number (the file takes the new region's name and replaces the file that
// region had), a new description, and prices of the shift inputs or of labour
// and materials from another region file or the base-price library. Leaving
// the number box with the number of another listed file asks whether to
// replace it; the confirmation asks again unless that was answered Yes for the
// same number. Everything is checked before the file is written.
//
// Controls: dqhTXT, dqsmTXT, Check2/glsele, Check1/cjsele, Command1, Command2.
class djdqEdit : public RegionFileDialog {
    Q_OBJECT
public:
    // `row` is the edited file's position in `files`; `description` the
    // description read from it.
    djdqEdit(AppSettings& settings, OpenProject& open, Prompter& prompter,
             std::vector<unitpricefile::RegionEntry> files, int row,
             const QString& description, QWidget* parent = nullptr);

    void confirm() override;
    // Leaving the number box.
    void checkDuplicate();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Whether replacing the file of `region` is agreed: asked unless the
    // number box was left with that number and Yes.
    bool replacingAgreed(int region);

    int row_ = -1;
    int loadedNumber_ = 0;
    std::optional<int> agreedOverwrite_; // the number whose replacement was agreed on leaving the box
};
