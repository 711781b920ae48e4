#pragma once

#include "common/numtext.h"

#include <QString>

#include <optional>

class Prompter;

// Numeric text boxes, dialog centring and the texts of the error reports, as
// pure functions on text. A box that takes an amount is read as typed, when
// it is confirmed, by its num::Field (common/ui/numberbox.h), never filtered
// key by key. Windows call them from their own event handlers and
// show the messages through the prompter.
namespace inputfilters {

// Change handler of range-list boxes: keeps digits (full-width ones as ASCII),
// commas and minus signs.
QString filterIntegerText(const QString& text);

// Change handler of whole-number boxes (quota numbers): keeps the digits,
// full-width ones as ASCII, and nothing else.
QString filterDigitText(const QString& text);

// A number asked for in an input box, read by the box's field
// (num::readTyped): a reply that is not a number, or one the field refuses
// (negative, too large), is refused with the field's message and asked for
// again. An empty reply (Cancel, Esc, or OK on an emptied box) gives nullopt.
std::optional<double> askTyped(Prompter& prompter, const QString& prompt, const QString& title,
                               const QString& defaultText, const num::Field& field);

// A price asked for in an input box (a price the library lacks): 0 or more
// and below num::kLimit, asked again until it is (askTyped with
// num::Field::amount(what)); Cancel gives 0.
double askNumber(Prompter& prompter, const QString& prompt, const QString& title, const QString& defaultText,
                 const QString& what);

// As askNumber, for a price that must never be taken as 0 because the user
// did not give one: an empty reply gives nullopt, and the caller abandons
// what needed the price.
std::optional<double> askNumberOrCancel(Prompter& prompter, const QString& prompt, const QString& title,
                                        const QString& defaultText, const QString& what);

// A price a library or the unit-price file lacks or holds as 0, which they
// take for no price: the box is offered empty, so Enter on it without a digit
// typed is no price (nullopt, as Cancel), never 0; a typed 0 is confirmed
// first ("<what>为0，是否确定？", No by default, which asks the price again).
std::optional<double> askMissingPrice(Prompter& prompter, const QString& prompt, const QString& title,
                                      const QString& what);

struct FormPos {
    int left = 0;
    int top = 0;
};

// Top-left corner that centres a form on the screen: each half is taken by
// integer division, (screen \ 2) - (form \ 2), as the original layouts expect.
FormPos centerFormPos(int screenWidth, int screenHeight, int formWidth, int formHeight);

// "<number> <description>", the text of the common error report.
QString errorMessageText(int number, const QString& description);

// The fixed text of a file error by number ("文件没有发现！" for 53, ...).
QString fileErrorDescription(int number);

// "<number> <fixed text>", the text of the file error report.
QString fileErrorText(int number);

// The error numbers the file error report knows.
enum class FileErrorNumber : int {
    FileNotFound = 53,
    DiskFull = 61,
    DeviceUnavailable = 68,
    DiskNotReady = 71,
    PathFileAccess = 75,
    DatabaseNotFound = 3024,
};

// Maps a system error (errno) onto the file error numbers above; anything not
// listed becomes PathFileAccess.
int fileErrorNumberFromErrno(int err);

} // namespace inputfilters
