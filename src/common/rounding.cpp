/*
 * Rounds amounts and then repairs the figures so that what is shown adds up. The small functions
 * fix the number of decimals and the rounding rule for one kind of value, and the larger ones
 * build on them: they round the parts, measure what is missing against the shown total, and place
 * that difference where it distorts least. Functions that cannot give a sensible result return
 * nullopt or the plainly rounded values, so callers have to allow for totals that do not close.
 * The last functions lay out number text in fields of fixed width.
 */
#include "common/rounding.h"

#include "common/numtext.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace rounding {
namespace {

// Pads on the left; a text that is too long keeps its beginning and loses its end.
QString alignInField(const QString& text, int fieldLength)
{
    if (fieldLength <= 0)
        return QString();
    if (text.size() >= fieldLength)
        return text.left(fieldLength);
    return QString(fieldLength - text.size(), QLatin1Char(' ')) + text;
}

// Takes off blanks only, where QString::trimmed would also remove tabs and line breaks.
QString trimSpaces(const QString& s)
{
    qsizetype a = 0;
    qsizetype b = s.size();
    while (a < b && s[a] == QLatin1Char(' '))
        ++a;
    while (b > a && s[b - 1] == QLatin1Char(' '))
        --b;
    return s.mid(a, b - a);
}

} // namespace

double whole(double x)
{
    return num::roundFmt(x, 0);
}

double cents(double x)
{
    return num::roundFmt(x, 2);
}

// Any number of decimals other than 0 gives cents.
double wholeOrCents(double x, int decimals)
{
    return decimals == 0 ? whole(x) : cents(x);
}

double wholeEven(double x)
{
    return num::roundEven(x, 0);
}

double centsEven(double x)
{
    return num::roundEven(x, 2);
}

double mills(double x)
{
    return num::roundFmt(x, 3);
}

double millsEven(double x)
{
    return num::roundEven(x, 3);
}

double rateFraction(double x)
{
    return num::roundFmt(x, 5);
}

double compositeRate(double x)
{
    return num::roundFmt(x, 11);
}

double compositeRateSupplementary(double x)
{
    return num::roundFmt(x, 9);
}

double fillValueRateSupplementary(double x)
{
    return num::roundFmt(x, 5);
}

double fillValueFee(double x)
{
    return num::roundFmt(x, 9);
}

double converted(double x)
{
    return num::roundFmt(x, 6);
}

double mills(double x, MillsRule rule)
{
    return rule == MillsRule::Format ? mills(x) : millsEven(x);
}

// An integer count of cents can be compared and added without binary drift. The value must be
// finite and fit a long long once multiplied by 100.
long long wholeCents(double x)
{
    return std::llround(x * 100);
}

// 0.1 + 0.2 and 0.3 differ as doubles, but both count 30 cents.
bool sameCents(double a, double b)
{
    return wholeCents(a) == wholeCents(b);
}

// The flag is set here but not cleared, so one flag can collect the outcome of many calls; the
// caller starts it at false. The rounded value is returned either way.
double centsFlagNonFinite(double x, bool& overflow)
{
    if (!std::isfinite(x))
        overflow = true;
    return cents(x);
}

double centsFlagUnfit(double x, bool& overflow)
{
    if (!num::fitsCents(x))
        overflow = true;
    return cents(x);
}

// The result can carry up to n + 2 decimals, so the caller rounds once more, as roundedUnitPrice
// does with cents.
double roundHalfUpFix(double x, int n)
{
    const QString t = num::numberText(x);
    const int p = static_cast<int>(t.indexOf(QLatin1Char('.'))) + 1; // 1-based, 0 when none
    const int at = p + n - 2;                                          // 0-based index of p + n - 1
    const bool firstIsFive = at >= 0 && at < t.size() && t.at(at) == QLatin1Char('5');
    double r = num::roundEven(x, n + 1);
    if (firstIsFive)
        r += std::pow(10.0, -(n + 2));
    return r;
}

// A factor of 0 means that none is set; taken literally it would wipe out the price.
double adjustFactor(double tzxs)
{
    return tzxs == 0.0 ? 1.0 : tzxs;
}

// The price is rounded to cents before a quantity multiplies it: 123.40 per 100 units gives 1.23,
// not 1.234. unitQuantity must not be 0.
double basisUnitPrice(double quotaUnitPrice, double tzxs, int unitQuantity)
{
    return cents(quotaUnitPrice * adjustFactor(tzxs) / unitQuantity);
}

// The amount comes from the rounded unit price, the parts from unrounded figures, so ownParts has
// to reconcile them. Quantity 1000 at 123.40 per 100 gives 1000 * 1.23 = 1230; parts of 100, 20
// and 3.40 come to 1000, 200 and 34, and the largest drops to 996.
TableAmounts tableAmounts(double quantity, double quotaUnitPrice, const std::array<double, 3>& quotaUnitParts,
                          double tzxs, int unitQuantity)
{
    TableAmounts a;
    a.amount = whole(quantity * basisUnitPrice(quotaUnitPrice, tzxs, unitQuantity));
    std::array<double, 3> exact{};
    for (size_t i = 0; i < 3; ++i)
        exact[i] = quantity * quotaUnitParts[i] * adjustFactor(tzxs) / unitQuantity;
    a.parts = ownParts(a.amount, exact);
    return a;
}

// Rounds the three parts and lets the largest take whatever is left of the amount, so that they
// add up to it. A part that rounded to 0 without being 0 then gets one unit from the largest. With
// no decimals, amount 10 and exact parts 9.4, 0.3, 0.3 give 10, 0, 0 first and 8, 1, 1 in the end.
std::array<double, 3> ownParts(double amount, const std::array<double, 3>& exact, int decimals)
{
    const double unit = std::pow(10.0, -decimals);
    std::array<double, 3> parts{};
    size_t largest = 0;
    for (size_t i = 0; i < 3; ++i) {
        parts[i] = num::roundFmt(exact[i], decimals);
        // Size counts without its sign, and on a tie the earlier part stays the largest.
        if (std::fabs(exact[i]) > std::fabs(exact[largest]))
            largest = i;
    }
    const auto rest = [&] {
        double others = 0;
        for (size_t i = 0; i < 3; ++i)
            others += i == largest ? 0 : parts[i];
        return num::roundFmt(amount - others, decimals);
    };
    parts[largest] = rest();
    for (size_t i = 0; i < 3; ++i) {
        if (i == largest || parts[i] != 0 || exact[i] == 0)
            continue;
        const double step = exact[i] > 0 ? unit : -unit;
        // In whole units the largest part must keep at least 1 of the same sign: a 2 can give one
        // away, a 1 cannot.
        if ((parts[largest] - step) * step < unit / 2)
            continue;
        parts[i] = step;
        parts[largest] = rest();
    }
    return parts;
}

std::optional<double> roundedUnitPrice(double amount, int unitQty, double tzxs)
{
    if (unitQty == 0)
        return std::nullopt;
    const double r = roundHalfUpFix(amount / unitQty, 2);
    // The factor is applied after the unit price is rounded, whereas basisUnitPrice applies it
    // before its division, so the two can differ.
    return cents(r * adjustFactor(tzxs));
}

// Returns b and c corrected so that the three parts fit the total; a is left to the caller
// unchanged. Total 103 against 40 + 30 + 30 is 3 units short: b takes 2 and c takes 1, giving 32
// and 31.
SplitResult splitRounding(double total, double a, double b, double c, int decimals)
{
    // The formatted texts are compared because they are what a reader would add up. When they
    // agree, b and c go back unrounded.
    const QString t = num::format(total, decimals);
    const QString s = num::format(a + b + c, decimals);
    if (t == s)
        return {b, c};
    // The difference in units of the last place kept.
    const double scale = std::pow(10.0, decimals);
    const double d = std::round((num::val(t) - num::val(s)) * scale);
    const double b1 = num::roundFmt(b, decimals);
    const double c1 = num::roundFmt(c, decimals);
    const auto plus = [&](double x, double units) { return num::roundFmt(x + units / scale, decimals); };
    // A part of 0 stays 0 and the other takes the whole difference; if both are 0, c takes it.
    if (b == 0.0)
        return {0.0, plus(c1, d)};
    if (c == 0.0)
        return {plus(b1, d), 0.0};
    if (std::fmod(d, 2.0) == 0.0)
        return {plus(b1, d / 2), plus(c1, d / 2)};
    // An odd difference cannot be halved, so b takes the larger half in either direction.
    const double ad = std::fabs(d);
    const double h = whole(ad / 2);
    if (d > 0)
        return {plus(b1, h), plus(c1, d - h)};
    return {plus(b1, -h), plus(c1, -(ad - h))};
}

// Finds cents that add up to the total, stay near the preferred values and still round to the
// shown yuan where possible. Total 10.00, shown 3, 3, 4 and preferred 3.30 each: the third is
// raised to 3.50, which makes 10.10, and the second gives back 0.10, leaving 3.30, 3.20, 3.50.
std::array<double, 3> centsWithinYuan(double total, const std::array<double, 3>& shown,
                                      const std::array<double, 3>& preferred)
{
    // In whole cents. whole() rounds halves away from zero, so the yuan a
    // of a positive amount runs from a - 0.50 to a + 0.49, of a negative one
    // from a - 0.49 to a + 0.50.
    // A part is never moved across 0: a part of 0 (a table without
    // material) stays 0, and a positive part never turns negative.
    std::array<long long, 3> lo{}, hi{}, x{};
    long long rest = wholeCents(total);
    for (size_t i = 0; i < 3; ++i) {
        const long long a = wholeCents(shown[i]);
        const long long p = wholeCents(preferred[i]);
        lo[i] = a - (a > 0 ? 50 : 49);
        hi[i] = a + (a < 0 ? 50 : 49);
        if (p >= 0)
            lo[i] = std::max(lo[i], 0LL);
        if (p <= 0)
            hi[i] = std::min(hi[i], 0LL);
        // The sign limits can push lo above hi, as with a shown 3 and a preferred 0, and
        // std::clamp is undefined for reversed bounds.
        x[i] = std::clamp(p, std::min(lo[i], hi[i]), std::max(lo[i], hi[i]));
        rest -= x[i];
    }
    for (size_t i : {1, 2, 0}) {
        // The inner limit of 0 stops a part that already lies outside its range from moving the
        // wrong way.
        const long long step = rest > 0 ? std::min(rest, std::max(hi[i] - x[i], 0LL))
                                        : std::max(rest, std::min(lo[i] - x[i], 0LL));
        x[i] += step;
        rest -= step;
    }
    // What cannot be placed within the yuan goes to the first part of the
    // second, the third and the first that is not 0.
    for (size_t i : {1, 2, 0}) {
        if (rest != 0 && x[i] != 0) {
            x[i] += rest;
            rest = 0;
        }
    }
    // Something is left here only when all three parts are 0; the second then takes it, so the sum
    // still holds.
    x[1] += rest;
    return {x[0] / 100.0, x[1] / 100.0, x[2] / 100.0};
}

// Rounds a list and lets its largest amount absorb the difference from the shown total: 1.4, 1.4,
// 1.4 with total 4.2 shown as 4 gives 2, 1, 1.
std::vector<double> carried(const std::vector<double>& amounts, double total, double shown, int decimals)
{
    std::vector<double> rounded;
    rounded.reserve(amounts.size());
    double exact = 0;
    double roundedSum = 0;
    size_t largest = 0;
    for (size_t i = 0; i < amounts.size(); ++i) {
        rounded.push_back(num::roundFmt(amounts[i], decimals));
        exact += amounts[i];
        roundedSum += rounded[i];
        if (std::fabs(amounts[i]) > std::fabs(amounts[largest]))
            largest = i;
    }
    const double unit = std::pow(10.0, -decimals);
    // If the amounts do not make up the total, the gap is no rounding difference and must not be
    // hidden in one of them. The negated comparison also catches NaN, and the empty test protects
    // the index below.
    if (amounts.empty() || !(std::fabs(exact - total) < unit / 2))
        return rounded;
    rounded[largest] = num::roundFmt(rounded[largest] + shown - roundedSum, decimals);
    return rounded;
}

// Rounds a table to whole numbers so that rows and columns both add up to their shown totals. Four
// cells of 1.4 with all totals shown as 3 start as 1; the first row raises its first cell, the
// second row its second, since the first column is already satisfied.
std::optional<std::vector<std::vector<double>>> carriedTable(const std::vector<std::vector<double>>& amounts,
                                                             const std::vector<double>& rowShown,
                                                             const std::vector<double>& columnShown)
{
    const size_t rows = amounts.size();
    const size_t columns = columnShown.size();
    if (rowShown.size() != rows)
        return std::nullopt;
    std::vector<std::vector<double>> x(rows, std::vector<double>(columns));
    std::vector<double> rowMiss(rows), columnMiss(columns);
    for (size_t i = 0; i < rows; ++i) {
        if (amounts[i].size() != columns)
            return std::nullopt;
        rowMiss[i] = whole(rowShown[i]);
        for (size_t j = 0; j < columns; ++j) {
            x[i][j] = whole(amounts[i][j]);
            rowMiss[i] -= x[i][j];
        }
    }
    // A move changes one row's miss and one column's miss by the same unit, so the two sums must
    // agree or they could not both reach 0. The limit on misses also bounds the number of moves
    // below.
    double misses = 0;
    double rowSum = 0;
    double columnSum = 0;
    for (size_t j = 0; j < columns; ++j) {
        columnMiss[j] = whole(columnShown[j]);
        for (size_t i = 0; i < rows; ++i)
            columnMiss[j] -= x[i][j];
        columnSum += columnMiss[j];
        misses += std::fabs(columnMiss[j]);
    }
    for (size_t i = 0; i < rows; ++i) {
        rowSum += rowMiss[i];
        misses += std::fabs(rowMiss[i]);
    }
    // Each cell rounds by half a unit at most, each shown total by as much.
    if (std::fabs(rowSum - columnSum) > 0.5 || misses > static_cast<double>(2 * (rows * columns + rows + columns)))
        return std::nullopt;

    // How far cell (i, j) rounded against a move of `step`: the more, the
    // better it takes the unit. A cell of no amount comes last.
    const auto owed = [&](size_t i, size_t j, double step) { return step * (amounts[i][j] - x[i][j]); };
    // Whether the cell stays within a unit of its amount and on its side of
    // 0 after the move: a kind the table holds is never carried below 0.
    const auto keeps = [&](size_t i, size_t j, double step) {
        const double a = amounts[i][j];
        const double v = x[i][j] + step;
        return std::fabs(v - a) < 1 && (a < 0 || v >= 0) && (a > 0 || v <= 0);
    };
    const auto move = [&](size_t i, size_t j, double step) {
        x[i][j] += step;
        rowMiss[i] -= step;
        columnMiss[j] -= step;
    };
    // Rows first, each unit to a column that misses the same way where one can take it.
    for (size_t i = 0; i < rows; ++i) {
        if (columns == 0 && std::fabs(rowMiss[i]) > 0.5)
            return std::nullopt;
        while (std::fabs(rowMiss[i]) > 0.5) {
            const double step = rowMiss[i] > 0 ? 1.0 : -1.0;
            size_t best = 0;
            std::tuple<bool, bool, bool, double> bestKey{false, false, false, 0};
            for (size_t j = 0; j < columns; ++j) {
                // Tuples compare from the left: staying near the amount outranks holding an
                // amount, then the column's need, then the rounding owed. A cell that fails the
                // first test is still taken when no better one exists, so the row reaches its
                // total.
                const std::tuple<bool, bool, bool, double> key{keeps(i, j, step), amounts[i][j] != 0,
                                                               columnMiss[j] * step > 0.5, owed(i, j, step)};
                if (j == 0 || key > bestKey) {
                    best = j;
                    bestKey = key;
                }
            }
            move(i, best, step);
        }
    }
    // Then the columns, a unit from one that has too much to one that has
    // too little within a row, which keeps the row's total.
    for (;;) {
        // Each pass takes one unit off an excess and one off a shortage, so the loop ends.
        bool found = false;
        size_t bi = 0, bFrom = 0, bTo = 0;
        std::tuple<bool, bool, double> bestKey{false, false, 0};
        for (size_t to = 0; to < columns; ++to) {
            if (columnMiss[to] < 0.5)
                continue;
            for (size_t from = 0; from < columns; ++from) {
                if (columnMiss[from] > -0.5)
                    continue;
                for (size_t i = 0; i < rows; ++i) {
                    const std::tuple<bool, bool, double> key{keeps(i, to, 1) && keeps(i, from, -1),
                                                             amounts[i][to] != 0 && amounts[i][from] != 0,
                                                             owed(i, to, 1) + owed(i, from, -1)};
                    if (!found || key > bestKey) {
                        found = true;
                        bi = i;
                        bFrom = from;
                        bTo = to;
                        bestKey = key;
                    }
                }
            }
        }
        if (!found)
            break;
        move(bi, bTo, 1);
        move(bi, bFrom, -1);
    }
    // Misses can remain, for instance in a table without rows, where no exchange is possible.
    for (double miss : columnMiss) {
        if (std::fabs(miss) > 0.5)
            return std::nullopt;
    }
    return x;
}

// The fees absorb the rounding when the exact figures add up to the total. 100.4 + 20.4 + 10.4 =
// 131.2 would show 100 + 20 + 10 against 131, so the fees become 21. The tax is taken from the
// adjusted fees and therefore has to come last.
ClosingFigures closingFigures(double direct, double fees, double special, double smallWorks, double total,
                              double beforeTax)
{
    ClosingFigures f;
    f.direct = whole(direct);
    f.special = whole(special);
    f.smallWorks = whole(smallWorks);
    f.total = whole(total);
    f.fees = whole(fees);
    if (std::fabs(direct + fees + special + smallWorks - total) < 0.5)
        f.fees = f.total - f.direct - f.special - f.smallWorks;
    f.beforeTax = whole(beforeTax);
    f.tax = f.fees - f.beforeTax;
    return f;
}

// For value 37, start 10 and step 10 the quotient is 2.7: a rule equal to start gives 3, a rule of
// 0 gives 2.7. With any other rule a value not above start counts 0.
std::optional<double> stepCount(double value, int start, int step, double rule)
{
    if (step == 0)
        return std::nullopt;
    double s = 0.0;
    if (rule == start)
        s = whole((value - start) / step);
    else if (rule == 0.0 || value > start)
        s = cents((value - start) / step);
    return mills(s);
}

// "5" becomes "5.00", "5.2" becomes "5.20" and ".5" becomes "0.50"; further decimals are kept, not
// cut.
QString padTwoDecimals(const QString& text)
{
    const qsizetype len = text.size();
    const qsizetype p = text.indexOf(QLatin1Char('.')) + 1; // 1-based, 0 when none
    QString out = text;
    if (p == 0)
        out += QLatin1String(".00");
    else if (len - p == 1)
        out += QLatin1Char('0');
    if (p == 1)
        out.prepend(QLatin1Char('0'));
    return out;
}

// Returns the 1-based place of the character at which the width reaches the limit, or one more
// than the count when it stays below.
int charsWithinWidth(const QString& text, int limit)
{
    const int count = static_cast<int>(trimSpaces(text).size());
    int w = 0;
    for (int i = 0; i < count; ++i) {
        w += num::textWidth(QString(text.at(i)));
        if (w >= limit)
            return i + 1;
    }
    return count + 1;
}

// "1234.50" gets four blanks in front.
QString rightAlign11(const QString& text)
{
    return alignInField(text, 11);
}

QString rightAlign9(const QString& text)
{
    return alignInField(text, 9);
}

} // namespace rounding
