/*
 * Shows one fixed notice; the window name only marks the call.
 */
#include "common/ui/notavailable.h"

#include "common/prompter.h"

#include <QString>

void showNotAvailable(Prompter& prompter, const char* window)
{
    Q_UNUSED(window);
    prompter.message(QStringLiteral("该功能尚未提供"), Prompter::Buttons::Ok, Prompter::Icon::Information);
}
