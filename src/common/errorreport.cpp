#include "common/errorreport.h"

#include "common/inputfilters.h"
#include "common/prompter.h"

void showErrorMessage(Prompter& prompter, const Status& failure)
{
    const QString text = failure.code() != 0 ? inputfilters::errorMessageText(failure.code(), failure.text())
                                              : failure.text();
    prompter.message(text, Prompter::Buttons::Ok);
}

void showFileError(Prompter& prompter, int number)
{
    prompter.message(inputfilters::fileErrorText(number), Prompter::Buttons::Ok);
}
