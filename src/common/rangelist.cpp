/*
 * Turns typed lists of numbers and ranges into items with two bounds, and those into a membership
 * test or the text of a selection; compress goes the opposite way, from numbers to list text. Both
 * condition builders go through parseRangeList, so a list it refuses comes out of them as nullopt.
 * No state is kept between calls.
 */
#include "common/rangelist.h"

#include <QList>
#include <QStringView>
#include <algorithm>

namespace rangelist {
namespace {

constexpr int kMaxDigits = 18; // still fits a long long

// A number with its blanks removed, or nullopt when it is not ASCII digits.
std::optional<QString> digitString(QStringView s)
{
    const QString t = trimBlanks(s);
    // The length is checked before any conversion, so toLongLong in parseRangeList cannot
    // overflow. Leading zeros count towards the limit.
    if (t.isEmpty() || t.size() > kMaxDigits)
        return std::nullopt;
    for (const QChar c : t) {
        // QChar::isDigit would also let through the digits of other scripts.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    return t;
}

// Terms of the selection, item by item: a range that is not the last item
// begins with a blank, every item but the last ends with " or ". The text
// relies on "and" binding tighter than "or".
QString terms(const RangeList& list, const QString& field)
{
    // The result has no parentheses, so a caller that joins it to another condition with "and" has
    // to add them.
    QString out;
    for (size_t i = 0; i < list.size(); ++i) {
        const RangeItem& item = list[i];
        const bool last = i + 1 == list.size();
        if (item.isRange) {
            if (!last)
                out += QLatin1Char(' ');
            out += field + QLatin1String(">=") + item.lowText + QLatin1String(" and ") + field
                   + QLatin1String("<=") + item.highText;
        } else {
            out += field + QLatin1Char('=') + item.lowText;
        }
        if (!last)
            out += QLatin1String(" or ");
    }
    return out;
}

} // namespace

QString trimBlanks(QStringView s)
{
    qsizetype a = 0;
    qsizetype b = s.size();
    while (a < b && s[a] == QLatin1Char(' '))
        ++a;
    while (b > a && s[b - 1] == QLatin1Char(' '))
        --b;
    return s.mid(a, b - a).toString();
}

std::optional<RangeList> parseRangeList(const QString& text)
{
    QStringView view(text);
    while (!view.isEmpty() && view.back() == QLatin1Char(' '))
        view.chop(1);
    if (view.isEmpty())
        return std::nullopt;

    RangeList list;
    // split keeps empty parts, so "1,,2" and "1," hand digitString an empty text and are refused.
    for (const QStringView part : view.split(QLatin1Char(','))) {
        const auto bounds = part.split(QLatin1Char('-'));
        // "1--5" gives three pieces and stops here; "-5" gives two, and its empty first bound is
        // refused below.
        if (bounds.size() > 2)
            return std::nullopt;
        RangeItem item;
        const auto low = digitString(bounds[0]);
        if (!low)
            return std::nullopt;
        item.lowText = *low;
        item.low = low->toLongLong();
        if (bounds.size() == 2) {
            const auto high = digitString(bounds[1]);
            if (!high)
                return std::nullopt;
            item.isRange = true;
            item.highText = *high;
            item.high = high->toLongLong();
        } else {
            // Equal bounds let contains test single numbers and ranges alike.
            item.highText = item.lowText;
            item.high = item.low;
        }
        list.push_back(std::move(item));
    }
    return list;
}

bool contains(const RangeList& list, long long n)
{
    for (const RangeItem& item : list) {
        if (item.low <= n && n <= item.high)
            return true;
    }
    return false;
}

QString compress(std::vector<long long> numbers)
{
    // Runs are found by comparing neighbours, so the numbers must be ascending and free of
    // repeats: in 3,3,4 the second 3 would end the run.
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    QString out;
    for (size_t i = 0; i < numbers.size();) {
        size_t j = i;
        // A larger number follows numbers[j] here, so adding 1 cannot overflow.
        while (j + 1 < numbers.size() && numbers[j + 1] == numbers[j] + 1)
            ++j;
        if (!out.isEmpty())
            out += QLatin1Char(',');
        out += QString::number(numbers[i]);
        if (j > i)
            out += QLatin1Char('-') + QString::number(numbers[j]);
        i = j + 1;
    }
    return out;
}

std::optional<QString> rangeCondition(const QString& rangeList, const QString& column)
{
    const auto list = parseRangeList(rangeList);
    if (!list)
        return std::nullopt;
    return terms(*list, column);
}

std::optional<QString> tableRangeCondition(const QString& rangeList)
{
    return rangeCondition(rangeList, QStringLiteral("gjbxh"));
}

} // namespace rangelist
