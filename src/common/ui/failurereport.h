#pragma once

#include "common/errorreport.h"

// A failed change reported in the words the engine chose when it knows more
// (a fee that is gone, a table another item holds), else in the window's own.
inline void reportFailure(Prompter& prompter, const Status& failure, const QString& fallback)
{
    showErrorMessage(prompter, failure, failure.userText().isEmpty() ? fallback : QString());
}
