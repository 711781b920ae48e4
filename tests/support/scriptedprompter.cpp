#include "support/scriptedprompter.h"

Prompter::Answer ScriptedPrompter::message(const QString& text, Buttons buttons, Icon, const QString& title)
{
    messages.append(text);
    titles.append(title.isEmpty() ? defaultTitle() : title);
    if (!answers_.empty()) {
        Answer a = answers_.front();
        answers_.pop_front();
        return a;
    }
    return (buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel) ? Answer::Yes : Answer::Ok;
}

QString ScriptedPrompter::input(const QString& prompt, const QString&, const QString&)
{
    prompts.append(prompt);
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
QString ScriptedPrompter::saveFileName(const QString&, const QString&, const QString&) { return nextPick(); }
QString ScriptedPrompter::folder(const QString&, const QString&) { return nextPick(); }
