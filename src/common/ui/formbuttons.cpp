/*
 * Routes Enter to the focused button and builds buttons that are never the default.
 */
#include "common/ui/formbuttons.h"

#include <QKeyEvent>
#include <QPushButton>

void FocusButtonDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QDialog::keyPressEvent(event);
        return;
    }
    // With the focus on a list the cast gives null, and Enter ends here without reaching QDialog.
    auto* button = qobject_cast<QPushButton*>(focusWidget());
    if (button && button->isEnabled())
        button->click();
}

QPushButton* focusButton(const char* name, const QString& caption, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}
