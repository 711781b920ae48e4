#include "app/ui/qtprompter.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

QWidget* QtPrompter::owner() const
{
    if (QWidget* active = QApplication::activeWindow())
        return active;
    return parent_;
}

Prompter::Answer QtPrompter::message(const QString& text, Buttons buttons, Icon icon, const QString& title)
{
    QMessageBox box(owner());
    box.setWindowTitle(title.isEmpty() ? defaultTitle() : title);
    box.setText(text);
    switch (icon) {
    case Icon::None: box.setIcon(QMessageBox::NoIcon); break;
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    case Icon::Warning: box.setIcon(QMessageBox::Warning); break;
    case Icon::Critical: box.setIcon(QMessageBox::Critical); break;
    case Icon::Question: box.setIcon(QMessageBox::Question); break;
    }
    switch (buttons) {
    case Buttons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case Buttons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case Buttons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case Buttons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Ok: return Answer::Ok;
    default: return Answer::Cancel;
    }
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
