#pragma once

#include "common/status.h"

class Prompter;

// ShowErrorMessage: the common error report. The user reads Chinese: the
// window's `userText` (which task failed) followed by the failure's own user
// text where the engine gave one (the cause); without either, the fixed text
// of its error number, else a general one. A cause that only the driver's
// text names (a full disk; a write into a file whose folder is gone) is
// added in Chinese. The technical detail (error number, operation and driver
// text) is shown beneath it.
void showErrorMessage(Prompter& prompter, const Status& failure, const QString& userText = QString());
// ShowFileError: the report of file operations, an OK box with the error number,
// a blank and the fixed text for that number.
void showFileError(Prompter& prompter, int number);
// The working folder removed or moved away while the program runs: the
// sentence that names it, for every window that finds its files gone with it.
QString workFolderGoneText(const QString& workDir);
// Whether the database driver found the file damaged: cut short, overwritten,
// or no database at all.
bool saysDamaged(const Status& failure);
