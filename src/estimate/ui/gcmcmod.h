#pragma once

#include "common/status.h"
#include "estimate/projectheader.h"
#include "project/ui/projectinfoboxes.h"

#include <QDialog>
#include <QSqlDatabase>

#include <functional>

struct AppSettings;
struct OpenProject;
struct TaskState;
class Progress;
class Prompter;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace pricing {
struct PricingState;
}

// The project header window "工程名称修改" of the open project: name, unit and
// quantity of the works, compiler, reviewer, date, unit-price region, the
// supplementary rule with its works class, and the estimate kind. OK stores
// the header; a change of works class re-prices the whole project in the same
// transaction (projectheader::save). Modeless, opened by the compilation
// window's "&1.修改工程名称".
class GcmcMod : public QDialog {
    Q_OBJECT
public:
    GcmcMod(AppSettings& settings, OpenProject& open, TaskState& task, Prompter& prompter, QSqlDatabase project,
            pricing::PricingState& session, Progress& progress, QWidget* parent = nullptr);

    // Loading: the boxes from the info row and the region list from the
    // working folder. Without a unit-price file in the folder the window is
    // refused ("工作目录中无单价文件！") and load() returns false: do not show it.
    bool load();

    // OK_cmd.
    void ok();
    // The project is closing under the window. Boxes changed since the load
    // are saved as OK saves them, after a question whose Enter saves (Yes),
    // or dropped (No). False when the question was escaped or the save was
    // refused or failed: the window stays open with its boxes, and so must
    // the project, for the user to mend or cancel.
    bool projectClosing();
    // The estimate kind the kind button shows (changes the session only on OK).
    int estimateKind() const { return kind_; }
    projectheader::Entries entries() const;

    // "&M.修改人工单价及费率" opens the supplementary rule editor, which lives
    // in a higher room: whoever shows this window hands it the opener.
    void setRuleEditor(std::function<void(QWidget* parent)> open) { ruleEditor_ = std::move(open); }

signals:
    // OK stored the header (and re-priced when the class changed): the
    // compilation window shows the header and the selected table again.
    void saved(bool repriced);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;
    void showEvent(QShowEvent* event) override;

private:
    std::function<void(QWidget*)> ruleEditor_;
    void ruleToggled(bool ticked);
    void toggleKind();
    void showKind();

    AppSettings& settings_;
    OpenProject& open_;
    TaskState& task_;
    Prompter& prompter_;
    QSqlDatabase project_;
    pricing::PricingState& session_;
    Progress& progress_;
    int kind_ = 1;
    projectheader::Entries loaded_; // the boxes as the load filled them

    ProjectInfoBoxes info_;
    ProjectInfoBoxes::EnterChain enterChain_;
    QCheckBox* check1_;
    QPushButton* bcCmd_;
    QLabel* label9_;
    QComboBox* combo1_;
    QPushButton* gyscmd_;
    QPushButton* okCmd_;
    QPushButton* command1_;
};
