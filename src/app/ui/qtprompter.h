#pragma once

#include "common/prompter.h"

#include <QPointer>
#include <QWidget>

// The program's prompter: Qt message boxes, input boxes and file dialogs over
// the active window.
class QtPrompter : public Prompter {
public:
    explicit QtPrompter(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }

    Answer ask(const QString& text, Buttons buttons, Answer defaultAnswer, Icon icon,
               const QString& title) override;
    void error(const QString& text, const QString& detail, const QString& title) override;
    QString input(const QString& prompt, const QString& title, const QString& defaultText) override;
    QString secret(const QString& prompt, const QString& title) override;
    QString openFileName(const QString& caption, const QString& dir, const QString& filter) override;
    QString saveFileName(const QString& caption, const QString& dir, const QString& filter) override;
    QString folder(const QString& caption, const QString& dir) override;
    void beep() override;

private:
    QWidget* owner() const;
    QWidget* parent_;
    // The control the last box gave the keyboard back to. Its window is
    // activated by the window system some time after the box closed; a box
    // that comes before that (a question asked again) belongs to it still.
    QPointer<QWidget> returnedTo_;
};
