#pragma once

#include "common/prompter.h"

#include <QString>
#include <QList>
#include <QStringList>

#include <deque>

// A prompter for tests: records every message and answers from a script.
// Unscripted questions get the first button's answer (Ok or Yes), unscripted
// input boxes and pickers get "".
class ScriptedPrompter : public Prompter {
public:
    void answer(Answer a) { answers_.push_back(a); }
    void inputText(const QString& text) { inputs_.push_back(text); }
    void pick(const QString& path) { picks_.push_back(path); }

    Answer ask(const QString& text, Buttons buttons, Answer defaultAnswer, Icon icon = Icon::Question,
               const QString& title = QString()) override;
    void error(const QString& text, const QString& detail, const QString& title = QString()) override;
    QString input(const QString& prompt, const QString& title = QString(),
                  const QString& defaultText = QString()) override;
    QString openFileName(const QString& caption, const QString& dir, const QString& filter) override;
    QString saveFileName(const QString& caption, const QString& dir, const QString& filter) override;
    QString folder(const QString& caption, const QString& dir) override;
    void beep() override { ++beeps; }

    QStringList messages;  // texts of the message boxes, in order
    QStringList titles;    // their titles (default title filled in)
    QList<Answer> defaults; // the answer Enter gives, one per message box (Ok for plain messages)
    QList<Icon> icons;     // the icon of each box (Critical for error boxes)
    QStringList details;   // the technical detail of each box ("" where it has none)
    QStringList prompts;   // prompts of the input boxes
    QStringList inputDefaults; // the text each input box offered
    QStringList proposedSavePaths; // the path each save picker proposed
    int beeps = 0;

private:
    QString nextPick();
    std::deque<Answer> answers_;
    std::deque<QString> inputs_;
    std::deque<QString> picks_;
};
