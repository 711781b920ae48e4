/*
 * Stands in for the user in tests: questions, text inputs and file choices are answered from three
 * separate queues, each used front to back, and what was asked is recorded for the test to check.
 * With an empty queue a question gets a fixed answer, and an input or file choice gets an empty
 * string.
 */
#include "support/scriptedprompter.h"

Prompter::Answer ScriptedPrompter::ask(const QString& text, Buttons buttons, Answer defaultAnswer, Icon icon,
                                       const QString& title)
{
    messages.append(text);
    icons.append(icon);
    titles.append(title.isEmpty() ? defaultTitle() : title);
    defaults.append(defaultAnswer);
    // A question has no detail, but the empty entry keeps the five lists in step, so one index
    // describes the same box in each of them.
    details.append(QString());
    if (!answers_.empty()) {
        Answer a = answers_.front();
        answers_.pop_front();
        return a;
    }
    // Without a scripted answer the box is agreed to; defaultAnswer is recorded but does not
    // decide.
    return (buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel) ? Answer::Yes : Answer::Ok;
}

QString ScriptedPrompter::input(const QString& prompt, const QString&, const QString& defaultText)
{
    prompts.append(prompt);
    inputDefaults.append(defaultText);
    if (inputs_.empty())
        return QString();
    QString text = inputs_.front();
    inputs_.pop_front();
    return text;
}

QString ScriptedPrompter::nextPick()
{
    if (picks_.empty())
        return QString();
    QString path = picks_.front();
    picks_.pop_front();
    return path;
}

QString ScriptedPrompter::openFileName(const QString&, const QString&, const QString&) { return nextPick(); }
QString ScriptedPrompter::saveFileName(const QString&, const QString& dir, const QString&)
{
    // Only the proposed path is kept, so a test can check the suggestion apart from the pick
    // returned.
    proposedSavePaths.append(dir);
    return nextPick();
}
QString ScriptedPrompter::folder(const QString&, const QString&) { return nextPick(); }

// Takes nothing from the answer queue, so an error box between two questions does not shift their
// scripted answers.
void ScriptedPrompter::error(const QString& text, const QString& detail, const QString& title)
{
    // The sentence, then the detail the box keeps behind its details button,
    // so that a test can look for either in one text; `details` holds the
    // detail alone.
    messages.append(detail.isEmpty() ? text : text + QLatin1Char('\n') + detail);
    icons.append(Icon::Critical);
    titles.append(title.isEmpty() ? defaultTitle() : title);
    defaults.append(Answer::Ok);
    details.append(detail);
}
