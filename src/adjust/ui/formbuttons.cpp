/*
 * Builds a named push button that is auto-default but not the default one of its window.
 */
#include "adjust/ui/formbuttons.h"

#include <QPushButton>

QPushButton* focusButton(const char* name, const QString& caption, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(true);
    button->setDefault(false);
    return button;
}
