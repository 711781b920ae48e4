#include "common/numtext.h"

#include <QLocale>

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <string>

namespace num {
namespace {

constexpr int kSignificant = 15;

// A double as its decimal form at 15 significant digits:
// value = (negative ? -1 : 1) * d0.d1d2...d14 * 10^exponent.
struct Decimal15 {
    bool negative = false;
    bool zero = true;
    std::array<char, kSignificant> digits{};
    int exponent = 0;
};

Decimal15 decompose(double x)
{
    Decimal15 d;
    d.digits.fill('0');
    if (x == 0.0 || !std::isfinite(x))
        return d;
    // to_chars does not depend on the C locale, unlike printf.
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific,
                                   kSignificant - 1);
    const char* p = buf;
    if (*p == '-') {
        d.negative = true;
        ++p;
    }
    int n = 0;
    for (; p < res.ptr && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9' && n < kSignificant)
            d.digits[n++] = *p;
    }
    if (p < res.ptr && *p == 'e')
        std::from_chars(p[1] == '+' ? p + 2 : p + 1, res.ptr, d.exponent);
    d.zero = false;
    return d;
}

enum class Tie { AwayFromZero, ToEven };

// |x| * 10^decimals rounded to a whole number, as a digit string without
// leading zeros ("0" for zero); `negative` is cleared when the result is zero.
std::string scaledDigits(const Decimal15& d, int decimals, Tie tie, bool& negative)
{
    negative = d.negative;
    std::string kept;
    if (!d.zero) {
        const int k = d.exponent + 1 + decimals; // digits kept of the 15
        if (k >= kSignificant) {
            kept.assign(d.digits.begin(), d.digits.end());
            kept.append(static_cast<size_t>(k - kSignificant), '0');
        } else if (k >= 0) {
            kept.assign(d.digits.begin(), d.digits.begin() + k);
            const char next = d.digits[k];
            bool up = false;
            if (tie == Tie::AwayFromZero) {
                up = next >= '5';
            } else if (next > '5') {
                up = true;
            } else if (next == '5') {
                bool beyondHalf = false;
                for (int i = k + 1; i < kSignificant; ++i)
                    beyondHalf = beyondHalf || d.digits[i] != '0';
                const bool lastOdd = k > 0 && ((kept.back() - '0') % 2 == 1);
                up = beyondHalf || lastOdd;
            }
            if (up) {
                int i = static_cast<int>(kept.size()) - 1;
                while (i >= 0 && kept[i] == '9')
                    kept[i--] = '0';
                if (i >= 0)
                    ++kept[i];
                else
                    kept.insert(kept.begin(), '1');
            }
        }
        // k < 0: the first significant digit lies below half a unit of the last
        // kept decimal, so the result is zero.
    }
    const auto firstNonZero = kept.find_first_not_of('0');
    if (firstNonZero == std::string::npos) {
        negative = false;
        return "0";
    }
    return kept.substr(firstNonZero);
}

std::string fixedText(double x, int decimals, Tie tie)
{
    if (decimals < 0)
        decimals = 0;
    bool negative = false;
    std::string digits = scaledDigits(decompose(x), decimals, tie, negative);
    if (static_cast<int>(digits.size()) < decimals + 1)
        digits.insert(0, static_cast<size_t>(decimals + 1) - digits.size(), '0');
    if (decimals > 0)
        digits.insert(digits.size() - static_cast<size_t>(decimals), 1, '.');
    if (negative)
        digits.insert(0, 1, '-');
    return digits;
}

// The rounding of fixedText() done on numbers, for the values amounts take:
// |x| below 10^(14 - decimals), 0..6 decimals. The fifteen significant digits
// are the exact product |x| * 10^(14 - e) (its rounding error recovered with a
// fused multiply-add) rounded to a whole number, ties to even as to_chars
// rounds; the digits beyond `decimals` are then dropped by integer division,
// and the kept whole number divided by 10^decimals, which is the double
// nearest to the text fixedText() writes. Anything else: nullopt.
constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr long long kPow10i[] = {1LL,
                                 10LL,
                                 100LL,
                                 1000LL,
                                 10000LL,
                                 100000LL,
                                 1000000LL,
                                 10000000LL,
                                 100000000LL,
                                 1000000000LL,
                                 10000000000LL,
                                 100000000000LL,
                                 1000000000000LL,
                                 10000000000000LL,
                                 100000000000000LL,
                                 1000000000000000LL};
constexpr int kMaxFastDecimals = 6;

// What keptOnNumbers() gives for a value the numbers do not cover.
constexpr long long kOffNumbers = -1;

// keptOnNumbers() for a value near a tie, |x| = a in range: the fifteen
// digits found exactly.
long long keptNearTie(double a, int decimals, Tie tie)
{
    // Below 10^-(decimals + 1) the fifteen digits round to zero at `decimals`
    // (the margin keeps log10's error out of it).
    if (a < 0.9 / kPow10[decimals + 1])
        return 0LL;
    // The decimal exponent from the binary one: 2^(b-1) <= a < 2^b puts
    // floor(log10(a)) at floor((b-1) log10 2) or one above (78913 / 2^18 is
    // log10 2 to within 2e-7); the loop below settles it exactly.
    int b = 0;
    std::frexp(a, &b);
    int e = ((b - 1) * 78913) >> 18;
    double p = 0, err = 0;
    for (int tries = 0; tries < 3; ++tries) {
        const int scale = kSignificant - 1 - e; // 2 .. 22 in this range
        if (scale < 0 || scale > 22)
            return kOffNumbers;
        p = a * kPow10[scale];
        err = std::fma(a, kPow10[scale], -p); // p + err is the exact product
        if (p < kPow10[14] || (p == kPow10[14] && err < 0))
            --e;
        else if (p > kPow10[15] || (p == kPow10[15] && err >= 0))
            ++e;
        else
            break;
    }
    if (p < kPow10[14] || p > kPow10[15])
        return kOffNumbers;
    // The exact product rounded to a whole number, ties to even: p carries
    // multiples of 1/64 or coarser here, the error less than half of that.
    const double whole = std::floor(p);
    const double frac = p - whole;
    long long digits = static_cast<long long>(whole);
    if (frac > 0.5 || (frac == 0.5 && (err > 0 || (err == 0 && (digits & 1)))))
        ++digits;
    // Drop the digits beyond `decimals`.
    const int dropped = kSignificant - 1 - e - decimals;
    if (dropped > kSignificant)
        return 0LL;
    long long kept = digits;
    if (dropped > 0) {
        const long long unit = kPow10i[dropped];
        kept = digits / unit;
        const long long rest = digits % unit;
        const bool up = tie == Tie::AwayFromZero ? rest * 2 >= unit
                                                 : rest * 2 > unit || (rest * 2 == unit && (kept & 1));
        if (up)
            ++kept;
    }
    return kept;
}

// |x| * 10^decimals rounded as fixedText() rounds it, as a whole number;
// kOffNumbers outside the range the numbers cover.
inline long long keptOnNumbers(double x, int decimals, Tie tie)
{
    if (decimals < 0 || decimals > kMaxFastDecimals)
        return kOffNumbers;
    const double a = std::fabs(x);
    if (!(a < kPow10[kSignificant - 1 - decimals])) // NaN and infinities too
        return kOffNumbers;
    // Away from a tie the fifteen digits cannot change the result: they lie
    // within half a unit of their last digit of a, 0.5e-14 a at most, so
    // a * 10^decimals (rounded once more by the product) rounds as its
    // fifteen digits do wherever its fraction is further than 1e-14 of it
    // from one half. Only the values near a tie take keptNearTie().
    const double scaled = a * kPow10[decimals];
    if (scaled < 1e13) {
        const double whole = std::floor(scaled);
        const double fraction = scaled - whole; // exact
        const double margin = scaled * 1e-14;
        if (fraction < 0.5 - margin)
            return static_cast<long long>(whole);
        if (fraction > 0.5 + margin)
            return static_cast<long long>(whole) + 1;
    }
    return keptNearTie(a, decimals, tie);
}

// keptOnNumbers() as the double nearest to the text; false outside the range
// the numbers cover.
inline bool roundedOnNumbers(double x, int decimals, Tie tie, double& rounded)
{
    const long long kept = keptOnNumbers(x, decimals, tie);
    if (kept == kOffNumbers)
        return false;
    if (kept == 0) {
        rounded = 0.0;
        return true;
    }
    const double value = static_cast<double>(kept) / kPow10[decimals];
    rounded = x < 0 ? -value : value;
    return true;
}

// fixedText() written from the whole number keptOnNumbers() gives, when it
// gives one, into `out` (kFixedBuffer characters): the length written, 0 when
// the numbers do not cover x.
constexpr int kFixedBuffer = 32;

int fixedOnNumbers(double x, int decimals, Tie tie, char* out)
{
    const long long kept = keptOnNumbers(x, decimals, tie);
    if (kept == kOffNumbers)
        return 0;
    // Below 10^15 with at most kMaxFastDecimals decimals: 16 digits, the
    // zeros before them, a sign and a point fit.
    char digits[24];
    const int count = static_cast<int>(std::to_chars(digits, digits + sizeof digits, kept).ptr - digits);
    int n = 0;
    if (x < 0 && kept != 0)
        out[n++] = '-';
    const int width = std::max(count, decimals + 1); // at least one digit before the point
    for (int i = 0; i < width; ++i) {
        if (decimals > 0 && i == width - decimals)
            out[n++] = '.';
        const int fromDigits = i - (width - count);
        out[n++] = fromDigits < 0 ? '0' : digits[fromDigits];
    }
    return n;
}

// Parses text that this module wrote itself ([-]digits[.digits]).
double parseFixed(const std::string& s)
{
    double v = 0.0;
    const char* first = s.data();
    const char* last = s.data() + s.size();
    const auto res = std::from_chars(first, last, v);
    if (res.ec != std::errc())
        return 0.0;
    return v == 0.0 ? 0.0 : v; // no negative zero
}

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n');
}

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

QString format(double x, int decimals)
{
    char text[kFixedBuffer];
    if (const int length = fixedOnNumbers(x, decimals, Tie::AwayFromZero, text))
        return QString::fromLatin1(text, length);
    return QString::fromStdString(fixedText(x, decimals, Tie::AwayFromZero));
}

QString wholeOrBlank(double x)
{
    const QString text = format(x, 0);
    return text == QLatin1String("0") ? QString() : text;
}

int quantityDecimals(double quantity)
{
    return roundFmt(quantity, 3) == roundFmt(quantity, 2) ? 2 : 3;
}

double roundFmt(double x, int decimals)
{
    if (double rounded = 0; roundedOnNumbers(x, decimals, Tie::AwayFromZero, rounded))
        return rounded;
    return parseFixed(fixedText(x, decimals, Tie::AwayFromZero));
}

double roundEven(double x, int decimals)
{
    if (double rounded = 0; roundedOnNumbers(x, decimals, Tie::ToEven, rounded))
        return rounded;
    return parseFixed(fixedText(x, decimals, Tie::ToEven));
}

double val(const QString& text)
{
    // Collect the leading number without its blanks, then convert it.
    std::string mantissaInt;
    std::string mantissaFrac;
    std::string exponent;
    bool negative = false;
    bool seenPoint = false;

    int i = 0;
    const int n = static_cast<int>(text.size());
    auto skipBlanks = [&] {
        while (i < n && isBlank(text.at(i)))
            ++i;
    };

    skipBlanks();
    if (i < n && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    for (;; ++i) {
        skipBlanks();
        if (i >= n)
            break;
        const QChar c = text.at(i);
        if (isAsciiDigit(c)) {
            (seenPoint ? mantissaFrac : mantissaInt).push_back(char(c.unicode()));
        } else if (c == QLatin1Char('.') && !seenPoint) {
            seenPoint = true;
        } else {
            break;
        }
    }
    if (mantissaInt.empty() && mantissaFrac.empty())
        return 0.0;

    if (i < n && (text.at(i) == QLatin1Char('E') || text.at(i) == QLatin1Char('e'))) {
        int j = i + 1;
        std::string exp;
        auto skip = [&] {
            while (j < n && isBlank(text.at(j)))
                ++j;
        };
        skip();
        if (j < n && (text.at(j) == QLatin1Char('-') || text.at(j) == QLatin1Char('+'))) {
            if (text.at(j) == QLatin1Char('-'))
                exp.push_back('-');
            ++j;
        }
        bool anyDigit = false;
        for (;; ++j) {
            skip();
            if (j >= n || !isAsciiDigit(text.at(j)))
                break;
            exp.push_back(char(text.at(j).unicode()));
            anyDigit = true;
        }
        if (anyDigit)
            exponent = exp;
    }

    std::string s = mantissaInt.empty() ? std::string("0") : mantissaInt;
    if (!mantissaFrac.empty())
        s += '.' + mantissaFrac;
    if (!exponent.empty())
        s += 'e' + exponent;

    double v = 0.0;
    const auto res = std::from_chars(s.data(), s.data() + s.size(), v);
    if (res.ec != std::errc() || !std::isfinite(v) || v == 0.0)
        return 0.0;
    return negative ? -v : v;
}

long long toLong(double x)
{
    if (std::isnan(x))
        return 0;
    // x - floor(x) is exact for every double, so the tie is found exactly.
    const double f = std::floor(x);
    const double frac = x - f;
    double r = f;
    if (frac > 0.5 || (frac == 0.5 && std::fmod(f, 2.0) != 0.0))
        r = f + 1.0;
    if (r >= 9223372036854775807.0)
        return LLONG_MAX;
    if (r <= -9223372036854775808.0)
        return LLONG_MIN;
    return static_cast<long long>(r);
}

int toInt(double x)
{
    const long long v = toLong(x);
    if (v > INT_MAX)
        return INT_MAX;
    if (v < INT_MIN)
        return INT_MIN;
    return static_cast<int>(v);
}

QString numberText(double x)
{
    const Decimal15 d = decompose(x);
    if (d.zero)
        return QStringLiteral("0");
    int significant = kSignificant;
    while (significant > 1 && d.digits[static_cast<size_t>(significant - 1)] == '0')
        --significant;
    const char* const sig = d.digits.data();

    // At most a sign, 15 digits, a point and 4 zeros or an exponent.
    char out[32];
    int n = 0;
    if (d.negative)
        out[n++] = '-';
    const int e = d.exponent;
    if (e >= 15 || e < -4) {
        out[n++] = sig[0];
        if (significant > 1) {
            out[n++] = '.';
            for (int i = 1; i < significant; ++i)
                out[n++] = sig[i];
        }
        const int ae = e < 0 ? -e : e;
        out[n++] = 'E';
        out[n++] = e < 0 ? '-' : '+';
        if (ae < 10)
            out[n++] = '0';
        n = static_cast<int>(std::to_chars(out + n, out + sizeof out, ae).ptr - out);
    } else if (e >= 0) {
        const int intDigits = e + 1;
        for (int i = 0; i < std::max(intDigits, significant); ++i) {
            if (i == intDigits)
                out[n++] = '.';
            out[n++] = i < significant ? sig[i] : '0';
        }
    } else {
        out[n++] = '.';
        for (int i = 0; i < -e - 1; ++i)
            out[n++] = '0';
        for (int i = 0; i < significant; ++i)
            out[n++] = sig[i];
    }
    return QString::fromLatin1(out, n);
}

QString strText(double x)
{
    const QString t = numberText(x);
    return t.startsWith(QLatin1Char('-')) ? t : QLatin1Char(' ') + t;
}

QString generalText(double x)
{
    QString t = numberText(x);
    if (t.startsWith(QLatin1Char('.')))
        t.prepend(QLatin1Char('0'));
    else if (t.startsWith(QLatin1String("-.")))
        t.insert(1, QLatin1Char('0'));
    return t;
}

std::optional<double> wholeNumber(const QString& text)
{
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double x = c.toDouble(text.trimmed(), &ok);
    return ok && std::isfinite(x) ? std::optional<double>(x) : std::nullopt;
}

bool fitsCents(double x)
{
    return std::isfinite(x) && std::fpclassify(x) != FP_SUBNORMAL && std::fabs(x) < kLimit;
}

QString outOfRangeText(const QString& what)
{
    return what + QStringLiteral("超出范围（绝对值须小于%1），请重新输入！").arg(numberText(kLimit));
}

QString asciiNumberText(const QString& text)
{
    QString out = text;
    for (QChar& c : out) {
        const char16_t u = c.unicode();
        if (u >= 0xFF10 && u <= 0xFF19) // full-width digits
            c = QChar(u - 0xFF10 + '0');
        else if (u == 0xFF0E || u == 0x3002) // full-width point, ideographic full stop
            c = QLatin1Char('.');
        else if (u == 0xFF0D || u == 0x2212) // full-width minus, minus sign
            c = QLatin1Char('-');
        else if (u == 0xFF0B)
            c = QLatin1Char('+');
        else if (u == 0xFF45 || u == 0xFF25) // full-width e, E
            c = QChar(u == 0xFF45 ? 'e' : 'E');
        else if (u == 0x3000) // ideographic space
            c = QLatin1Char(' ');
    }
    return out;
}

namespace {

QString refusal(const QString& what, const char16_t* tail)
{
    return what + QString::fromUtf16(tail);
}

} // namespace

Typed readTyped(const QString& text, const Field& field)
{
    const QString t = asciiNumberText(text).trimmed();
    if (t.isEmpty()) {
        if (field.emptyMeans)
            return {field.emptyMeans, {}};
        return {std::nullopt, refusal(field.what, u"不能为空，请重新输入！")};
    }
    const std::optional<double> x = wholeNumber(t);
    if (!x)
        return {std::nullopt, refusal(field.what, u"不是数字，请重新输入！")};
    if (field.whole) {
        const bool plain = std::all_of(t.begin(), t.end(), [](QChar c) {
            return isAsciiDigit(c) || c == QLatin1Char('-') || c == QLatin1Char('+');
        });
        if (!plain)
            return {std::nullopt, refusal(field.what, u"须为整数，请重新输入！")};
    }
    const double value = *x == 0 ? 0.0 : *x; // "-0" is 0
    if (value == 0 && field.zeroRefused)
        return {std::nullopt, refusal(field.what, u"不能为0，请重新输入！")};
    if ((value == 0 || fitsCents(value)) && value >= field.low && value <= field.high) {
        if (field.longest > 0 && t.size() > field.longest)
            return {std::nullopt, field.what + QStringLiteral("最多%1个字符，请重新输入！").arg(field.longest)};
        return {value, {}};
    }
    if (field.low == 0 && value < 0)
        return {std::nullopt, refusal(field.what, u"不能小于零，请重新输入！")};
    const bool narrow = field.high < kLimit || (field.low != 0 && field.low > -kLimit);
    if (!narrow)
        return {std::nullopt, outOfRangeText(field.what)};
    return {std::nullopt, field.what + QStringLiteral("须在%1至%2之间，请重新输入！")
                                           .arg(generalText(field.low), generalText(field.high))};
}

Typed readKept(const QString& text, const QString& shownText, double stored, const Field& field)
{
    if (text == shownText)
        return {stored, {}};
    return readTyped(text, field);
}

int textWidth(const QString& text)
{
    int w = 0;
    for (const QChar c : text) {
        if (c.unicode() < 128)
            w += 1;
        else if (!c.isLowSurrogate()) // a pair counts once
            w += 2;
    }
    return w;
}

QString cutToWidth(const QString& text, int width)
{
    int w = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isLowSurrogate())
            continue; // counted with its high half
        w += c.unicode() < 128 ? 1 : 2;
        if (w > width)
            return text.left(i);
    }
    return text;
}

QString todayText(QDate date)
{
    return QStringLiteral("%1-%2-%3").arg(date.year()).arg(date.month()).arg(date.day());
}

} // namespace num
