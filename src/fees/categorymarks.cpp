/*
 * Turns the range-list text of each category into one category number per table, and back. The
 * constructor fills marks_, toggle() and setCategory() edit it, and ranges() writes it out as text
 * again. Each slot holds a single number, 0 meaning no category, so a table that stood in several
 * lists comes back in one only: "1-5" for A and "3" for B return as "1-2,4-5" and "3".
 */
#include "fees/categorymarks.h"

#include "common/rangelist.h"

#include <QStringList>

namespace fees {

CategoryMarks::CategoryMarks(const std::array<QString, kCategories>& ranges)
{
    for (int k = 1; k <= kCategories; ++k) {
        const QString text = rangelist::trimBlanks(ranges[static_cast<size_t>(k - 1)]);
        if (text.isEmpty())
            continue;
        for (const QString& element : text.split(QLatin1Char(','))) {
            // One element at a time, so that a malformed element leaves the
            // rest of the list in force.
            const auto item = rangelist::parseRangeList(element);
            if (!item || item->size() != 1)
                continue;
            const long long low = item->front().low;
            const long long high = item->front().high;
            // An element that reaches outside the limits is dropped whole, not clipped: "510-520"
            // leaves 510..513 unmarked too.
            if (low < 1 || high > kMarkedTables)
                continue;
            for (long long n = low; n <= high; ++n)
                marks_[static_cast<size_t>(n)] = k;
        }
    }
}

int CategoryMarks::categoryOf(int table) const
{
    if (table < 1 || table > kMarkedTables)
        return 0;
    return marks_[static_cast<size_t>(table)];
}

QString CategoryMarks::mark(int table) const
{
    const int k = categoryOf(table);
    return k == 0 ? QStringLiteral("N/A") : categoryMark(k);
}

void CategoryMarks::setCategory(int table, int category)
{
    // The category is stored unchecked and must be 0..14, because ranges() uses it as an array
    // index.
    if (table >= 1 && table <= kMarkedTables)
        marks_[static_cast<size_t>(table)] = category;
}

CategoryMarks::Toggle CategoryMarks::toggle(int table, int category)
{
    const int current = categoryOf(table);
    if (current == 0) {
        setCategory(table, category);
        return Toggle::Marked;
    }
    if (current == category) {
        setCategory(table, 0);
        return Toggle::Unmarked;
    }
    // Nothing has changed at this point; the caller moves the table with setCategory() once the
    // answer is yes.
    return Toggle::AskFirst;
}

std::array<QString, kCategories> CategoryMarks::ranges(int lastTable) const
{
    std::array<std::vector<long long>, kCategories> tables;
    for (int n = 1; n <= lastTable && n <= kMarkedTables; ++n) {
        if (const int k = marks_[static_cast<size_t>(n)]; k > 0)
            tables[static_cast<size_t>(k - 1)].push_back(n);
    }
    std::array<QString, kCategories> out;
    for (size_t k = 0; k < out.size(); ++k)
        out[k] = rangelist::compress(tables[k]);
    return out;
}

} // namespace fees
