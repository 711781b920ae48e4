#pragma once

#include <QString>

// Every message box, input box and file or folder picker of the program goes
// through this interface: Qt dialogs in the program, scripted answers in tests.
class Prompter {
public:
    enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
    enum class Icon { None, Information, Warning, Critical, Question };
    enum class Answer { Ok, Cancel, Yes, No };

    virtual ~Prompter() = default;

    // A message box; an empty title means the program's default title.
    virtual Answer message(const QString& text, Buttons buttons = Buttons::Ok,
                           Icon icon = Icon::None, const QString& title = QString()) = 0;
    // An input box; Cancel yields "".
    virtual QString input(const QString& prompt, const QString& title = QString(),
                          const QString& defaultText = QString()) = 0;
    // An input box whose text is masked (a password); Cancel yields "". The
    // default is the plain input box, which is what scripted answers need.
    virtual QString secret(const QString& prompt, const QString& title = QString())
    {
        return input(prompt, title);
    }
    // File and folder pickers; Cancel yields "".
    virtual QString openFileName(const QString& caption, const QString& dir,
                                 const QString& filter) = 0;
    virtual QString saveFileName(const QString& caption, const QString& dir,
                                 const QString& filter) = 0;
    virtual QString folder(const QString& caption, const QString& dir) = 0;
    virtual void beep() = 0;

    static QString defaultTitle() { return QStringLiteral("brelmot"); }
};
