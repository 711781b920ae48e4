#pragma once

#include "libraries/selfquotadraft.h"
#include "reports/reportactions.h"

#include <QDialog>
#include <QWidget>

#include <functional>
#include <optional>

struct AppSettings;
struct OpenProject;
struct TaskState;
class Prompter;
class QCheckBox;
class QMenuBar;

namespace selfquota {
class Store;
}

// The self-compiled quota library window "自编定额库管理系统": a child of the
// main window, maximised, with a menu and nothing else. Every task starts
// from its menu and runs in a modal window over it: the quota editor for a
// new quota or a copy of a book or library quota, the chooser for a copy or
// an edit, the deletion window and the valuation output. The purpose of the
// next window travels as one value (selfquota::Purpose). The main window
// hides its toolbar while this window is open and shows this window's menu
// in place of its own.
class zbdekfrm : public QWidget {
    Q_OBJECT
public:
    zbdekfrm(AppSettings& settings, OpenProject& open, TaskState& task, Prompter& prompter, QWidget* parent = nullptr);
    ~zbdekfrm() override;

    QMenuBar* menus() const { return menuBar_; }

    // The menu commands by name (m11..m15, m2, m3, m5, mh, m7), as a click runs them.
    void runCommand(const QString& name);
    // What the command does with a purpose (tests call it).
    void start(selfquota::Purpose purpose);

signals:
    void closed();
    void helpRequested();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void openEditor(selfquota::Purpose purpose, int number);
    std::optional<int> askBookNumber(selfquota::Purpose purpose);

    AppSettings& settings_;
    OpenProject& open_;
    TaskState& task_;
    Prompter& prompter_;
    QMenuBar* menuBar_ = nullptr;
    bool closing_ = false;
};

// The library's output dialog "输出": "&P.输出" rebuilds the valuation table
// zbgjb and shows it on the zbdeb sheet (printed from there) or, with
// "输出至Excel" ticked, writes it as a workbook where the user says (its
// fixed name in the working folder proposed) and opens it. A failure is reported; the dialog stays open for another output.
// Controls: ZH ("&Z.A4"), Check2, Command1 (printer setup), OKCMD, CANCELCMD.
class fileprtBOX1 : public QDialog, private reports::DispatchHost {
    Q_OBJECT
public:
    fileprtBOX1(AppSettings& settings, OpenProject& open, Prompter& prompter, QWidget* parent = nullptr);

    void setExcel(bool excel);
    // OKCMD: the output; false when it failed (told).
    bool output();

    // How a written workbook is opened (tests hand in their own).
    void setOpener(std::function<bool(const QString&)> opener) { opener_ = std::move(opener); }

private:
    void setStatus(const QString&) override {}
    void hideOutputWindow() override {}
    void showOutputWindowAgain() override {}
    void unloadOutputWindow() override {}
    void startPick(output::Code, const QString&) override {}
    void notAvailable(const QString& step) override;
    Status openDocument(const QString& path) override;

    AppSettings& settings_;
    OpenProject& open_;
    Prompter& prompter_;
    QCheckBox* check2_ = nullptr;
    std::function<bool(const QString&)> opener_;
};
