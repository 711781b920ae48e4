#pragma once

#include <QString>
#include <optional>
#include <vector>

// Range lists: estimate-table numbers and ranges joined by commas ("1-5,8").
//
// Grammar: one or more items joined by commas, blanks at the end ignored; an
// item is a number or number-number (both bounds included); a number is ASCII
// digits with optional blanks around it. Anything else (an empty list or item,
// a missing bound, two minus signs, letters) is refused. A reversed range
// (5-1) is valid and selects nothing.
//
// The SQL builders return the text the callers open as a selection; nullopt
// means the list was refused. Only validated digit strings enter the text.
namespace rangelist {

struct RangeItem {
    long long low = 0;
    long long high = 0;
    bool isRange = false;
    // The digit strings as typed, blanks removed; they are what the SQL text
    // carries.
    QString lowText;
    QString highText;
};

using RangeList = std::vector<RangeItem>;

// Parses a list; nullopt when it does not follow the grammar (also when a
// number has more than 18 digits).
std::optional<RangeList> parseRangeList(const QString& text);

// Whether any item of the list includes n.
bool contains(const RangeList& list, long long n);

// "select * from data where (" terms on gjbxh ")"
std::optional<QString> tableRangeSql(const QString& rangeList);

// "select * from data where ljbh='<code>' and (" terms on gjbxh ")"; the code's
// apostrophes are doubled. A code holding a NUL character is refused.
std::optional<QString> componentRangeSql(const QString& rangeList, const QString& resourceCode);

// "select * from gystablenr where " terms on xh, no parentheses.
std::optional<QString> gysRowsRangeSql(const QString& rangeList);

// The list that names exactly the given table numbers (ascending, distinct):
// a run of two or more consecutive numbers becomes "first-last", the items are
// joined by "," without blanks ({1,2,3,5,7,8,12} -> "1-3,5,7-8,12"). An empty
// set gives "".
QString formatRangeList(const std::vector<int>& ascending);

} // namespace rangelist
