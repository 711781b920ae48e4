/*
 * Asks before a save and turns the three possible answers into go on, close or stay.
 */
#include "common/ui/savequestion.h"

#include <QDialog>

bool saveConfirmed(Prompter& prompter, QDialog* dialog, const QString& question, Prompter::Answer byDefault)
{
    const Prompter::Answer answer =
        prompter.ask(question, Prompter::Buttons::LeaveYesNo, byDefault, Prompter::Icon::Question);
    if (answer == Prompter::Answer::Cancel)
        return false; // Esc: the dialog stays with its edits
    if (answer != Prompter::Answer::Yes) {
        // The dialog is already rejected when false comes back, so the caller just returns.
        dialog->reject();
        return false;
    }
    return true;
}
