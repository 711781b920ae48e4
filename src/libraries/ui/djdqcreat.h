#pragma once

#include "libraries/ui/regionfiledialog.h"

// "新建单价地区": creates the region file dj<N>.djk from the template, with its
// description and, on request, the shift-input and the labour and material
// prices of another region file or of the base-price library. A region that
// has a file already (asked "单价库号重复！是否覆盖原单价库？") keeps its file:
// its description and the chosen prices are rewritten. Everything is checked
// before the file is written.
//
// Controls: dqhTXT (number), dqsmTXT (description), Check2/glsele (labour and
// material prices), Check1/cjsele (shift-input prices), Command1 (OK),
// Command2 (cancel).
class djdqCreat : public RegionFileDialog {
    Q_OBJECT
public:
    djdqCreat(AppSettings& settings, OpenProject& open, Prompter& prompter,
              std::vector<unitpricefile::RegionEntry> files, QWidget* parent = nullptr);

    void confirm() override;
    // The file written by the last confirmation.
    QString writtenFileName() const { return writtenFileName_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString writtenFileName_;
};
