#include "app/ui/qtprompter.h"

#include "common/ui/formhelpers.h"

#include <QApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSpacerItem>

QWidget* QtPrompter::owner() const
{
    if (QWidget* active = QApplication::activeWindow())
        return active;
    // No window is active between a box that closed and the activation of
    // the window it returned to: that window asks.
    if (returnedTo_ && returnedTo_->isVisible())
        return returnedTo_->window();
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

// A box wide enough for its title: a short text would otherwise clip it.
void fitTitle(QMessageBox& box)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    const int width = formhelpers::titleWidth(&box);
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

// After a box closes, the keyboard goes back to the control that asked.
class FocusReturn {
public:
    // The focused control, or the one that last had the focus in the box's
    // window while that window is being activated. `returnedTo` is the
    // prompter's record of where the last box sent the keyboard.
    FocusReturn(QWidget* owner, QPointer<QWidget>& returnedTo) : returnedTo_(returnedTo)
    {
        if (QWidget* focused = QApplication::focusWidget())
            widget_ = focused;
        else if (returnedTo && returnedTo->window() == owner)
            widget_ = returnedTo; // still on its way back to it
        else if (owner)
            widget_ = owner->window()->focusWidget();
    }
    ~FocusReturn()
    {
        if (!widget_ || !widget_->isVisible())
            return;
        widget_->activateWindow();
        widget_->setFocus(Qt::OtherFocusReason);
        returnedTo_ = widget_;
    }
    FocusReturn(const FocusReturn&) = delete;
    FocusReturn& operator=(const FocusReturn&) = delete;

private:
    QPointer<QWidget> widget_;
    QPointer<QWidget>& returnedTo_;
};

} // namespace

Prompter::Answer QtPrompter::ask(const QString& text, Buttons buttons, Answer defaultAnswer, Icon icon,
                                 const QString& title)
{
    QWidget* asker = owner();
    FocusReturn focusReturn(asker, returnedTo_);
    QMessageBox box(asker);
    box.setWindowTitle(title.isEmpty() ? defaultTitle() : title);
    box.setText(text);
    box.setIcon(boxIcon(icon));
    fitTitle(box);
    switch (buttons) {
    case Buttons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case Buttons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case Buttons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case Buttons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    case Buttons::LeaveYesNo:
        // Yes and No are shown; the unseen Cancel is what Esc presses.
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.button(QMessageBox::Cancel)->hide();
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
    QWidget* asker = owner();
    FocusReturn focusReturn(asker, returnedTo_);
    QMessageBox box(asker);
    box.setWindowTitle(title.isEmpty() ? defaultTitle() : title);
    box.setIcon(QMessageBox::Critical);
    box.setText(text);
    // The user reads the Chinese sentence; the technical detail (an error
    // number, an operation, the driver's text, often English) waits behind
    // the details button for whoever looks into the fault.
    if (!detail.isEmpty())
        box.setDetailedText(detail);
    box.setStandardButtons(QMessageBox::Ok);
    fitTitle(box);
    box.exec();
}

namespace {

QString askText(QWidget* owner, QPointer<QWidget>& returnedTo, const QString& prompt, const QString& title,
                QLineEdit::EchoMode echo, const QString& defaultText)
{
    FocusReturn focusReturn(owner, returnedTo);
    QInputDialog dialog(owner);
    dialog.setWindowTitle(title.isEmpty() ? Prompter::defaultTitle() : title);
    dialog.setLabelText(prompt);
    dialog.setTextEchoMode(echo);
    dialog.setTextValue(defaultText);
    dialog.setMinimumWidth(dialog.fontMetrics().horizontalAdvance(dialog.windowTitle()) + 160);
    return dialog.exec() == QDialog::Accepted ? dialog.textValue() : QString();
}

} // namespace

QString QtPrompter::input(const QString& prompt, const QString& title, const QString& defaultText)
{
    return askText(owner(), returnedTo_, prompt, title, QLineEdit::Normal, defaultText);
}

QString QtPrompter::secret(const QString& prompt, const QString& title)
{
    return askText(owner(), returnedTo_, prompt, title, QLineEdit::Password, QString());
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
