#pragma once

#include <QDialog>
#include <QWidget>

#include <functional>

struct AppSettings;
struct OpenProject;
struct TaskState;
class Prompter;
class QListWidget;
class QMenuBar;
class QPushButton;

// QFbcqdFRM "补充规定库": the library window of the supplementary fee rule, a
// menu bar alone. "&A.编辑补充规定" opens the rule editor, "&P.输出" the output
// box of the rate sheets, "&H.帮助" the help file, "&X.退出" closes it. The
// main window shows its menus while it is active and hides the toolbar while
// it is open.
class QFbcqdFRM : public QWidget {
    Q_OBJECT
public:
    QFbcqdFRM(AppSettings& settings, OpenProject& open, TaskState& task, Prompter& prompter, QWidget* parent = nullptr);

    QMenuBar* menus() const { return menuBar_; }
    // The menu commands by their names (m11, m21, mh, m31), as a click runs them.
    void runCommand(const QString& name);

signals:
    // The window has closed: the main window shows its toolbar and menus again.
    void closed();
    void helpRequested();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    AppSettings& settings_;
    OpenProject& open_;
    TaskState& task_;
    Prompter& prompter_;
    QMenuBar* menuBar_;
    bool closing_ = false;
};

// FileQFPrtBox "输出": the ten rate sheets of the rule in the list `table`;
// "&P.输出" (or a double-click) shows the chosen one in its sheet window,
// which prints it. Before the mobilisation sheet the rule's first two bands
// are copied into its print tables (WriteJtc). A sheet whose rule is
// incomplete is reported and not shown.
class FileQFPrtBox : public QDialog {
    Q_OBJECT
public:
    FileQFPrtBox(AppSettings& settings, OpenProject& open, TaskState& task, Prompter& prompter,
                 QWidget* parent = nullptr);

    int chosen() const { return chosen_; }
    void choose(int item); // 1..10, as a click on the list does
    // Command1: the chosen sheet shown modally; nothing without a choice.
    void openChosen();
    // The sheet windows run through this; tests drive them.
    void setSheetRunner(std::function<void(QDialog&)> runner) { runSheet_ = std::move(runner); }

private:
    AppSettings& settings_;
    OpenProject& open_;
    TaskState& task_;
    Prompter& prompter_;
    int chosen_ = 0;
    std::function<void(QDialog&)> runSheet_;
    QListWidget* table_;
};
