#pragma once

#include <QString>

// Every message box, input box and file or folder picker of the program goes
// through this interface: Qt dialogs in the program, scripted answers in tests.
class Prompter {
public:
    // LeaveYesNo: the Yes and No of a question asked on the way out of a
    // window or a task ("save the changes?"): Yes saves and leaves, No drops
    // them and leaves, and Esc (or the box's close button) answers Cancel: the
    // user stays where he was, his changes kept.
    enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, LeaveYesNo };
    enum class Icon { None, Information, Warning, Critical, Question };
    enum class Answer { Ok, Cancel, Yes, No };

    virtual ~Prompter() = default;

    // A question: `defaultAnswer` is the button Enter (or Space on the focused
    // default) presses; Esc always gives the harmless answer. One rule for
    // every question of the program, so that Enter never destroys and never
    // undoes what the user just asked for:
    // - a window that names its default keeps it;
    // - otherwise a question that saves what the user has just asked to save
    //   (the "save?" after OK) defaults to Yes;
    // - a question that deletes, overwrites, replaces or discards defaults to
    //   No, and so does any other question (the harmless answer).
    // An empty title means the program's default title.
    virtual Answer ask(const QString& text, Buttons buttons, Answer defaultAnswer,
                       Icon icon = Icon::Question, const QString& title = QString()) = 0;
    // A message box. With OK alone it informs; with other buttons it is a
    // question whose default is the harmless answer (prefer ask(), which says
    // the default at the call).
    Answer message(const QString& text, Buttons buttons = Buttons::Ok, Icon icon = Icon::None,
                   const QString& title = QString())
    {
        return ask(text, buttons, harmlessAnswer(buttons), icon, title);
    }
    // An error box: `text` says in Chinese what failed and what the user can
    // do, and is all the box shows; `detail` (the database's error code and
    // text, the path) is kept in the box's expandable details for whoever has
    // to look into the fault. What the user must read goes into `text`.
    virtual void error(const QString& text, const QString& detail, const QString& title = QString()) = 0;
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
    // The answer that changes nothing: No where there is one, else Cancel, else OK.
    static Answer harmlessAnswer(Buttons buttons)
    {
        switch (buttons) {
        case Buttons::YesNo:
        case Buttons::YesNoCancel: return Answer::No;
        case Buttons::OkCancel:
        case Buttons::LeaveYesNo: return Answer::Cancel;
        case Buttons::Ok: break;
        }
        return Answer::Ok;
    }
};
