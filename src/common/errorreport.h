#pragma once

#include "common/status.h"

class Prompter;

// ShowErrorMessage: the common error report, an OK box with the default title
// holding the error number, a blank and the description (the number is left
// out when the failure carries none).
void showErrorMessage(Prompter& prompter, const Status& failure);
// ShowFileError: the report of file operations, an OK box with the error number,
// a blank and the fixed text for that number.
void showFileError(Prompter& prompter, int number);
