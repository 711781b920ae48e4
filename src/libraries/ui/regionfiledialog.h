#pragma once

#include "common/numtext.h"
#include "libraries/regionfiles.h"
#include "project/unitpricefile.h"

#include <QDialog>

#include <optional>
#include <vector>

struct AppSettings;
struct OpenProject;
class Prompter;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// What the creation and the editing dialog of a region file share: the number
// and description boxes, the two price options with their source lists
// ("基价库", then the region of each listed file in the library window's row
// order), and the checks that refuse a confirmation before anything is
// written. Each dialog writes through regionfiles in one task and tells the
// library window whether it wrote.
class RegionFileDialog : public QDialog {
    Q_OBJECT
public:
    struct Captions {
        const char* name; // the dialog's objectName
        QString window;
        QString number;
        QString description;
        QString options;
    };

    RegionFileDialog(AppSettings& settings, OpenProject& open, Prompter& prompter,
                     std::vector<unitpricefile::RegionEntry> files, const Captions& captions, QWidget* parent);

    // A file was written: the library window lists the folder again.
    bool written() const { return written_; }

    // "&O.确定".
    virtual void confirm() = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The value of the number box: its leading number, 0 when none.
    double numberValue() const;
    // A region number as the box takes it: plain digits 0 to 255, an empty
    // box being region 0.
    static num::Field regionNumberField();
    // The region of a confirmation, or nullopt after "超出最大范围！" (the
    // focus back in the number box) when it is not a whole number 0..255.
    std::optional<int> confirmedRegion();
    // The trimmed description, or "" after "请输入单价地区说明！".
    QString confirmedDescription();
    // The rows of listed files that carry `region`.
    std::vector<int> rowsOf(int region) const;
    // "单价库号重复！是否覆盖原单价库？", No the default; true on Yes. No puts the
    // focus back into the number box.
    bool overwriteConfirmed();
    // The chosen sources, nullopt where the option is clear. A source that is
    // the region being written (or the file `leaving`, which the task removes)
    // is refused with the option's message and the focus on its list.
    bool sourcesAccepted(int region, const QString& leaving = QString());
    regionfiles::RegionContent content(int region, const QString& description) const;
    // After a completed write: the dialog closes and the window lists again.
    void closeWritten();

    AppSettings& settings_;
    OpenProject& open_;
    Prompter& prompter_;
    std::vector<unitpricefile::RegionEntry> files_;
    bool written_ = false;
    bool enterMovesToDescription_ = false;

    QLineEdit* number_ = nullptr;      // dqhTXT
    QLineEdit* description_ = nullptr; // dqsmTXT
    QCheckBox* labourCheck_ = nullptr; // Check2
    QComboBox* labourSource_ = nullptr; // glsele
    QCheckBox* shiftCheck_ = nullptr;  // Check1
    QComboBox* shiftSource_ = nullptr; // cjsele
    QPushButton* ok_ = nullptr;        // Command1
    QPushButton* cancel_ = nullptr;    // Command2

private:
    std::optional<regionfiles::PriceSource> chosen(const QCheckBox* check, const QComboBox* list) const;
    void numberChanged();
};
