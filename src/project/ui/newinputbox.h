#pragma once

#include "project/newproject.h"
#include "project/ui/projectinfoboxes.h"

#include <QDialog>

#include <functional>

struct AppSettings;
struct OpenProject;
struct TaskState;
class Prompter;
class QComboBox;
class QLineEdit;
class QPushButton;

// The new-project window "工程信息输入": code, name, unit and quantity of the
// works, compiler, reviewer, date, unit-price region, works class, sheltered
// or offshore works and estimate kind. OK creates the result file and the
// region's unit-price file, opens the project and emits projectCreated(); the
// owner then shows the compilation window. Shown modally by "&N.新建".
class newinputbox : public QDialog {
    Q_OBJECT
public:
    newinputbox(AppSettings& settings, OpenProject& open, TaskState& task, Prompter& prompter,
                QWidget* parent = nullptr);

    // Loading (once, at the first showing): today's date, the kind in force,
    // class 1 and sheltered works, the region list from the working folder's
    // unit-price files and the region in force.
    void load();
    // Activation: a working folder at the root (or one that is gone) refuses
    // the window, which closes; otherwise CurTask 3. False when refused.
    bool activate();
    // OK_cmd: the checks, the overwrite question, the creation.
    void ok();

    // The entries as the boxes hold them.
    newproject::Entries entries() const;

    // "&M.自编费率" opens the supplementary rule editor, which lives in a
    // higher room: whoever shows this window hands it the opener.
    void setRuleEditor(std::function<void(QWidget* parent)> open) { ruleEditor_ = std::move(open); }

signals:
    void projectCreated();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    void regionChosen(int index);
    void classChosen(int index);

    AppSettings& settings_;
    OpenProject& open_;
    TaskState& task_;
    Prompter& prompter_;
    std::function<void(QWidget*)> ruleEditor_;
    ProjectInfoBoxes info_;
    ProjectInfoBoxes::EnterChain enterChain_;
    QComboBox* combo1_;
    QPushButton* bcCmd_;
    QComboBox* combo2_;
    QComboBox* gyscombo_;
    QPushButton* okCmd_;
    QPushButton* command1_;
    QList<int> regions_; // the region number of each entry of djdq's list
    bool loaded_ = false;
};
