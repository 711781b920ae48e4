/*
 * Reduces typed text to the characters a box accepts, asks for numbers through the prompter, and
 * builds the texts of error reports. The questions are layered: askNumber() and
 * askNumberOrCancel() are askTyped() with an amount field, and askMissingPrice() adds a loop of
 * its own around the latter. An errno passes through fileErrorNumberFromErrno() to become a number
 * that fileErrorText() can word.
 */
#include "common/inputfilters.h"

#include "common/numtext.h"
#include "common/prompter.h"

#include <cerrno>

namespace inputfilters {
namespace {

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

// Filters characters, not form: "1-3a" becomes "1-3", but "--1," stays as it is.
QString filterIntegerText(const QString& typed)
{
    const QString text = num::asciiNumberText(typed);
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (isAsciiDigit(c) || c == QLatin1Char(',') || c == QLatin1Char('-'))
            out += c;
    }
    return out;
}

QString filterDigitText(const QString& typed)
{
    QString out;
    for (const QChar c : num::asciiNumberText(typed)) {
        if (isAsciiDigit(c))
            out += c;
    }
    return out;
}

std::optional<double> askTyped(Prompter& prompter, const QString& prompt, const QString& title,
                               const QString& defaultText, const num::Field& field)
{
    // Each round offers `defaultText` again, not the reply just refused.
    for (;;) {
        const QString reply = prompter.input(prompt, title, defaultText);
        // Tested before readTyped(), so the field's own rule for empty text does not come into
        // play here.
        if (reply.trimmed().isEmpty())
            return std::nullopt;
        const num::Typed typed = num::readTyped(reply, field);
        if (typed)
            return typed.value;
        prompter.message(typed.refusal, Prompter::Buttons::Ok, Prompter::Icon::Warning);
    }
}

double askNumber(Prompter& prompter, const QString& prompt, const QString& title, const QString& defaultText,
                 const QString& what)
{
    // A cancelled box and a typed 0 both come back as 0.0; a caller that must tell them apart
    // needs askNumberOrCancel().
    return askTyped(prompter, prompt, title, defaultText, num::Field::amount(what)).value_or(0.0);
}

std::optional<double> askNumberOrCancel(Prompter& prompter, const QString& prompt, const QString& title,
                                        const QString& defaultText, const QString& what)
{
    return askTyped(prompter, prompt, title, defaultText, num::Field::amount(what));
}

std::optional<double> askMissingPrice(Prompter& prompter, const QString& prompt, const QString& title,
                                      const QString& what)
{
    for (;;) {
        const std::optional<double> price = askNumberOrCancel(prompter, prompt, title, QString(), what);
        // Cancel and a nonzero price leave at once; only a typed 0 goes on to the confirmation.
        if (!price || *price != 0)
            return price;
        if (prompter.ask(what + QStringLiteral("为0，是否确定？"), Prompter::Buttons::YesNo, Prompter::Answer::No)
            == Prompter::Answer::Yes)
            return price;
    }
}

// Halving each size first can differ by one from halving the difference: 1366 and 801 give 683 -
// 400 = 283, not 565 / 2 = 282. A form larger than the screen gets a negative position.
FormPos centerFormPos(int screenWidth, int screenHeight, int formWidth, int formHeight)
{
    // C++ integer division truncates toward zero, as the original's "\" did.
    return {screenWidth / 2 - formWidth / 2, screenHeight / 2 - formHeight / 2};
}

QString errorMessageText(int number, const QString& description)
{
    return QString::number(number) + QLatin1Char(' ') + description;
}

// PathFileAccess (75) has no case of its own and takes the default text.
QString fileErrorDescription(int number)
{
    switch (number) {
    case 53:
        return QStringLiteral("文件没有发现！");
    case 61:
        return QStringLiteral("驱动器中没有足够空间！");
    case 68:
        return QStringLiteral("设备不可用!");
    case 71:
        return QStringLiteral("驱动器中没有磁盘！");
    case 3024:
        return QStringLiteral("文件没发现！");
    default:
        return QStringLiteral("用户文件恢复过程中出错！");
    }
}

QString fileErrorText(int number)
{
    return errorMessageText(number, fileErrorDescription(number));
}

int fileErrorNumberFromErrno(int err)
{
    switch (err) {
    case ENOENT:
        return int(FileErrorNumber::FileNotFound);
    case ENOSPC:
#ifdef EDQUOT
    // Guarded because not every platform defines it; an exhausted quota is reported as a full
    // disk.
    case EDQUOT:
#endif
        return int(FileErrorNumber::DiskFull);
    case ENODEV:
    case ENXIO:
        return int(FileErrorNumber::DeviceUnavailable);
#ifdef ENOMEDIUM
    case ENOMEDIUM:
        return int(FileErrorNumber::DiskNotReady);
#endif
    default:
        return int(FileErrorNumber::PathFileAccess);
    }
}

} // namespace inputfilters
