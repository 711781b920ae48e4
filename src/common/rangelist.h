#pragma once

#include <QString>
#include <QStringList>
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
// The condition builders return the text a store puts in its selection;
// nullopt means the list was refused. Only validated digit strings enter the
// text.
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

// The text without the blanks at its ends: how a list is read from its box
// (a list of blanks only is empty: the category holds no tables).
QString trimBlanks(QStringView text);

// Parses a list; nullopt when it does not follow the grammar (also when a
// number has more than 18 digits).
std::optional<RangeList> parseRangeList(const QString& text);

// Whether any item of the list includes n.
bool contains(const RangeList& list, long long n);

// The ascending compressed form of a set of table numbers: every maximal run
// of two or more consecutive numbers as first-last (a pair too, "5-6"), single
// numbers alone, joined by commas without blanks. Order and repeats of the
// input do not matter: {8,1,2,3,4,5} gives "1-5,8", {3,4,5} "3-5"; an empty
// set gives "".
QString compress(std::vector<long long> numbers);

// The terms of the list on `column`, no parentheses
// (" gjbxh>=1 and gjbxh<=5 or gjbxh=8"); nullopt for a list parseRangeList refuses.
std::optional<QString> rangeCondition(const QString& rangeList, const QString& column);

// The terms on gjbxh: the condition on the table number of the estimate tables' lines.
std::optional<QString> tableRangeCondition(const QString& rangeList);


} // namespace rangelist
