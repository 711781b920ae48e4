#include "app/ui/qtprompter.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

QWidget* QtPrompter::owner() const
{
    if (QWidget* active = QApplication::activeWindow())
        return active;
    return parent_;
}

namespace {

QMessageBox::Icon boxIcon(Prompter::Icon icon)
{
    switch (icon) {
    case Prompter::Icon::Information: return QMessageBox::Information;
    case Prompter::Icon::Warning: return QMessageBox::Warning;
    case Prompter::Icon::Critical: return QMessageBox::Critical;
    case Prompter::Icon::Question: return QMessageBox::Question;
    case Prompter::Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButton boxButton(Prompter::Answer answer)
{
    switch (answer) {
    case Prompter::Answer::Yes: return QMessageBox::Yes;
    case Prompter::Answer::No: return QMessageBox::No;
    case Prompter::Answer::Cancel: return QMessageBox::Cancel;
    case Prompter::Answer::Ok: break;
    }
    return QMessageBox::Ok;
}

} // namespace

Prompter::Answer QtPrompter::ask(const QString& text, Buttons buttons, Answer defaultAnswer, Icon icon,
                                 const QString& title)
{
    QMessageBox box(owner());
    box.setWindowTitle(title.isEmpty() ? defaultTitle() : title);
    box.setText(text);
    box.setIcon(boxIcon(icon));
    switch (buttons) {
    case Buttons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case Buttons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case Buttons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case Buttons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    if (QAbstractButton* preferred = box.button(boxButton(defaultAnswer))) {
        box.setDefaultButton(static_cast<QPushButton*>(preferred));
        preferred->setFocus();
    }
    // Esc answers the harmless choice.
    if (QAbstractButton* escape = box.button(boxButton(harmlessAnswer(buttons))))
        box.setEscapeButton(escape);
    switch (box.exec()) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Ok: return Answer::Ok;
    default: return Answer::Cancel;
    }
}

void QtPrompter::error(const QString& text, const QString& detail, const QString& title)
{
    QMessageBox box(owner());
    box.setWindowTitle(title.isEmpty() ? defaultTitle() : title);
    box.setIcon(QMessageBox::Critical);
    box.setText(text);
    if (!detail.isEmpty())
        box.setInformativeText(detail);
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

QString QtPrompter::input(const QString& prompt, const QString& title, const QString& defaultText)
{
    bool ok = false;
    const QString text = QInputDialog::getText(owner(), title.isEmpty() ? defaultTitle() : title, prompt,
                                               QLineEdit::Normal, defaultText, &ok);
    return ok ? text : QString();
}

QString QtPrompter::secret(const QString& prompt, const QString& title)
{
    bool ok = false;
    const QString text = QInputDialog::getText(owner(), title.isEmpty() ? defaultTitle() : title, prompt,
                                               QLineEdit::Password, QString(), &ok);
    return ok ? text : QString();
}

QString QtPrompter::openFileName(const QString& caption, const QString& dir, const QString& filter)
{
    return QFileDialog::getOpenFileName(owner(), caption, dir, filter);
}

QString QtPrompter::saveFileName(const QString& caption, const QString& dir, const QString& filter)
{
    return QFileDialog::getSaveFileName(owner(), caption, dir, filter);
}

QString QtPrompter::folder(const QString& caption, const QString& dir)
{
    return QFileDialog::getExistingDirectory(owner(), caption, dir);
}

void QtPrompter::beep()
{
    QApplication::beep();
}
