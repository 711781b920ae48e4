#pragma once

#include "common/prompter.h"

#include <QString>

class QDialog;

// The question a dialog asks when it is confirmed, before it writes
// ("是否保存…？", Yes and No, asked on the way out): Yes answers true and
// the write goes on; No closes the dialog unsaved (rejected); Esc answers
// false and the dialog stays with its edits. `byDefault` is the button Enter
// presses: Yes, since the user has just asked to save, unless the dialog's
// own rule says otherwise.
bool saveConfirmed(Prompter& prompter, QDialog* dialog, const QString& question,
                   Prompter::Answer byDefault = Prompter::Answer::Yes);
