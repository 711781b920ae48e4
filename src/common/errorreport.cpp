#include "common/errorreport.h"

#include "common/inputfilters.h"
#include "common/prompter.h"

void showErrorMessage(Prompter& prompter, const Status& failure, const QString& userText)
{
    // The window's sentence says which task failed, the engine's names the
    // cause (a damaged file, a project open elsewhere): both are shown.
    QString text = userText;
    if (!failure.userText().isEmpty() && failure.userText() != text)
        text = text.isEmpty() ? failure.userText() : text + QLatin1Char('\n') + failure.userText();
    switch (failure.code()) {
    case 53: case 61: case 68: case 71: case 3024:
        if (text.isEmpty())
            text = inputfilters::fileErrorDescription(failure.code());
        break;
    default: break;
    }
    if (text.isEmpty())
        text = QStringLiteral("操作未能完成，文件未作改动。");
    const QString detail = failure.code() != 0 ? inputfilters::errorMessageText(failure.code(), failure.text())
                                                : failure.text();
    prompter.error(text, detail);
}

void showFileError(Prompter& prompter, int number)
{
    prompter.message(inputfilters::fileErrorText(number), Prompter::Buttons::Ok);
}
