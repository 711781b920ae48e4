#pragma once

#include <QDate>
#include <QString>

#include <optional>

// The number module: every rounding, formatting and reading of an amount goes
// through here, so that results agree to the cent with the estimates users
// already hold.
//
// Policy:
// - Amounts are doubles. A double is rounded on its decimal form at 15
//   significant digits, never on its binary value: 2.675 is 2.67500000000000
//   there, so it rounds the way the written number does.
// - format(): fixed decimals ("#0", "#0.00", "#0.000", ...), ties away from
//   zero, never "-0.00". roundFmt() reads that text back, for values that are
//   rounded by formatting and then used as numbers.
// - roundEven(): plain rounding to n decimals, ties to the even digit.
// - toInt()/toLong(): integer conversion, ties to even.
// - val(): the leading number of a typed text; no number reads as 0.
// Never use QString::number(x, 'f', n) or std::round for a stored or shown amount.
namespace num {

// x with exactly `decimals` decimals (0 for "#0", 2 for "#0.00", ...), at least
// one digit before the point, rounded half away from zero. NaN and infinities
// are not expected; they format as 0.
QString format(double x, int decimals);

// The mask "#": x in whole yuan as format(x, 0) gives it, and nothing at all
// ("") for an amount that comes to 0.
QString wholeOrBlank(double x);

// format(x, decimals) read back as a number.
double roundFmt(double x, int decimals);

// The places an estimate table's quantity is shown with beside an amount
// priced at it: "#0.00", or "#0.000" for a quantity typed with a third decimal
// (12.125), so that the row shows the quantity its amount is priced at.
int quantityDecimals(double quantity);

// x rounded to `decimals` decimals, ties to the even last digit
// (2.665 -> 2.66, 2.675 -> 2.68, -1.5 at 0 -> -2).
double roundEven(double x, int decimals);

// The leading number of a typed text: blanks (space, tab, line feed) are
// skipped wherever they stand; then an optional sign, digits with at most one
// point and an optional exponent (E or e, optional sign, digits). Reading
// stops at the first other character. A text without a leading number, and a
// number beyond the range of a double, read as 0.
double val(const QString& text);


// Integer conversion, ties to even on the binary value (2.5 -> 2, 3.5 -> 4);
// values beyond the type's range are clamped to it.
int toInt(double x);
long long toLong(double x);

// The plain number text: up to 15 significant digits, no trailing zeros, no
// zero before the point below 1 (".5", "-.5"), exponent form ("1E+15",
// "1.5E-05") when |x| >= 1e15 or 0 < |x| < 1e-4; 0 gives "0".
QString numberText(double x);

// numberText() with a leading blank for a value that is not negative (" 1").
QString strText(double x);

// numberText() as a sheet or a total shows a number in its general form: a
// zero before the point ("0.5", "-0.5").
QString generalText(double x);

// The whole text as a number: blanks around it allowed, "." the point, an
// exponent allowed; nullopt when anything else is in it ("1,500", "12a", "").
std::optional<double> wholeNumber(const QString& text);

// The limit of every number that is stored or computed with: an amount is
// kept to the cent on the 15 significant digits format() rounds on, so 13
// whole digits are the most that keep their cents (99999999999999999 would be
// kept as 1E+17 and print without them).
inline constexpr double kLimit = 1e13;

// x can be stored and computed with exactly to the cent: a finite number, not
// subnormal, of magnitude below kLimit. Every typed quantity, unit quantity,
// consumption and price, and every amount an engine stores, is held to it.
bool fitsCents(double x);

// The refusal of a box whose number does not fit, naming what the box holds
// ("工程量"): "工程量超出范围（绝对值须小于10000000000000），请重新输入！".
QString outOfRangeText(const QString& what);

// The ASCII form of a typed number: full-width digits, point, signs and
// exponent letters, as a Chinese input method gives them ("７.５", "－３",
// "１２。５" with the ideographic full stop as the point), become "7.5",
// "-3", "12.5"; every other character stays as it is.
QString asciiNumberText(const QString& text);

// The longest distance a box takes, in the box's unit: what lies beyond is
// a typing slip, not a distance (it would name a table "运距:1E+20km").
inline constexpr double kLongestDistance = 100000;

// What a number box may hold. Every box a user types a number into reads it
// through readTyped() with its own Field: the number exactly as typed, or a
// refusal naming the box and what is wrong; a typed number is never turned
// into another number.
struct Field {
    QString what;                          // the box as the user knows it: "市场价"
    std::optional<double> emptyMeans;      // an empty box's value; nullopt refuses it
    double low = 0;                        // lowest value allowed (inclusive)
    double high = kLimit;                  // highest value allowed (inclusive; kLimit itself never fits)
    bool whole = false;                    // plain digits only: no point, no exponent
    int longest = 0;                       // the most characters a number kept as typed may have (0: any)
    bool zeroRefused = false;              // 0 is no value of the box (a quantity things are divided by)

    // A price, quantity or other amount: 0 or more, below kLimit.
    static Field amount(const QString& what) { return Field{what, std::nullopt, 0, kLimit, false}; }
    // An amount of either sign (an adjustment, a difference).
    static Field signedAmount(const QString& what) { return Field{what, std::nullopt, -kLimit, kLimit, false}; }
    // A number between low and high, both included.
    static Field between(const QString& what, double low, double high) { return Field{what, std::nullopt, low, high, false}; }
    // A distance, length or height as typed, in the box's unit (km or m):
    // 0 to kLongestDistance, an empty box being 0 (nothing beyond what the
    // quota includes).
    static Field distance(const QString& what) { return Field{what, 0.0, 0, kLongestDistance, false}; }
    // A rate in per cent: 0 to 100.
    static Field percent(const QString& what) { return Field{what, std::nullopt, 0, 100, false}; }
    // A tax rate in per cent: 0 to 99.99; a tax of the whole amount or more
    // is a slip of the keys (a rate of "1e2" would double every price).
    static Field taxRate(const QString& what) { return Field{what, std::nullopt, 0, 99.99, false}; }
    // A count or a number typed as plain digits, between low and high.
    static Field wholeBetween(const QString& what, double low, double high) { return Field{what, std::nullopt, low, high, true}; }

    Field orEmpty(double value) const
    {
        Field f = *this;
        f.emptyMeans = value;
        return f;
    }
    // The field, with a typed 0 refused: "<what>不能为0，请重新输入！".
    Field nonZero() const
    {
        Field f = *this;
        f.zeroRefused = true;
        return f;
    }
    // A number that is also kept as typed (a distance in a table's name):
    // one longer than `chars` characters is refused whole, never cut.
    Field keptAsTyped(int chars) const
    {
        Field f = *this;
        f.longest = chars;
        return f;
    }
};

// A typed number as read: its value, or the refusal to show (value empty).
struct Typed {
    std::optional<double> value;
    QString refusal;
    explicit operator bool() const { return value.has_value(); }
};

// The number a box holds, read by its Field. The text is read whole, after
// asciiNumberText() and without the blanks around it; "1,500", "12元" and
// "abc" are not numbers. The refusals: "<what>不能为空，请重新输入！",
// "<what>不是数字，请重新输入！", "<what>须为整数，请重新输入！",
// "<what>不能小于零，请重新输入！", "<what>不能为0，请重新输入！" (a nonZero()
// field), outOfRangeText(what),
// "<what>须在<low>至<high>之间，请重新输入！" for a narrower range, and
// "<what>最多<longest>个字符，请重新输入！" for a number in range typed longer
// than the field keeps.
Typed readTyped(const QString& text, const Field& field);

// A box that shows a stored value rounded for the eye (12.345 as "12.35"):
// while the box still holds the text it was shown with, the stored value
// stays as it is; only a text the user changed is read, by readTyped().
Typed readKept(const QString& text, const QString& shownText, double stored, const Field& field);

// Display width of a text: every non-ASCII character counts 2.
int textWidth(const QString& text);

// The longest beginning of `text` whose textWidth() is at most `width`: the
// cut never splits a character (a Chinese character that would cross the
// limit goes whole, as does a surrogate pair). Every text a user types into a
// stored field is cut to its field's width through here.
QString cutToWidth(const QString& text, int width);

// A date as the system proposes it: "Y-M-D" without leading zeros (2009-7-5).
QString todayText(QDate date = QDate::currentDate());

} // namespace num
