#pragma once

#include "common/prompter.h"

#include <QString>

// The benchmarks' prompter: answers every input box with one fixed text (the
// password of a protected project, or nothing), acknowledges every message and
// keeps the last text it was shown, so a benchmark can fail on an unexpected
// question.
class BenchPrompter : public Prompter {
public:
    explicit BenchPrompter(QString inputAnswer = QString()) : inputAnswer_(std::move(inputAnswer)) {}

    Answer ask(const QString& text, Buttons, Answer, Icon, const QString&) override
    {
        lastMessage = text;
        return Answer::Ok;
    }
    void error(const QString& text, const QString& detail, const QString&) override
    {
        lastMessage = text + QLatin1Char('\n') + detail;
    }
    QString input(const QString& prompt, const QString&, const QString&) override
    {
        lastMessage = prompt;
        return inputAnswer_;
    }
    QString openFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString folder(const QString&, const QString&) override { return {}; }
    void beep() override {}

    QString lastMessage;

private:
    QString inputAnswer_;
};
