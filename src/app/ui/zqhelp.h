#pragma once

#include <QDialog>
#include <QString>

class Prompter;
class QTextBrowser;
class QWidget;

// The help: the document zqhelp.htm shipped in the program folder (each menu
// and the work from a new project to a printed estimate), shown in a window
// of the program, "帮助". One window at a time: the Help command of any
// window brings it forward. It stays open beside the work; Esc or its close
// box closes it.
class zqhelp : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* kFileName = "zqhelp.htm";

    // Shows the help window over `parent` (one already open is raised), or
    // says which file is missing or cannot be read; returns the window shown.
    static zqhelp* show(const QString& programDir, Prompter& prompter, QWidget* parent);

    QTextBrowser* browser() const { return browser_; }

private:
    zqhelp(const QString& file, QWidget* parent);

    QTextBrowser* browser_ = nullptr;
};
