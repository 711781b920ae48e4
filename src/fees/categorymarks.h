#pragma once

#include "fees/feecategories.h"

#include <QString>

#include <array>
#include <vector>

// The marks of the category assignment dialog: one category (or none) per
// estimate table 1..513, read from the fourteen range lists and written back
// to them as ascending compressed lists.
namespace fees {

class CategoryMarks {
public:
    static constexpr int kMarkedTables = kMaxTables + 1; // 1..513

    // LBPD: the lists of categories A..N read in that order, a later category
    // overwriting an earlier one's mark. Elements that are not one number or
    // two numbers joined by a dash, and numbers outside 1..513, mark nothing.
    explicit CategoryMarks(const std::array<QString, kCategories>& ranges);

    // The category of table n (1..14), 0 for none ("N/A").
    int categoryOf(int table) const;
    // ".A." .. ".N." or "N/A".
    QString mark(int table) const;
    void setCategory(int table, int category);

    // What a double-click on table n does for the category of the dialog.
    enum class Toggle {
        Marked,   // the table had no category and now has this one
        Unmarked, // the table was of this category and now has none
        AskFirst, // the table belongs to another category: ask before moving it
    };
    Toggle toggle(int table, int category);

    // The fourteen lists for the tables 1..lastTable, each ascending and
    // compressed ("1-3,5,8-9"); a category without tables gets "".
    std::array<QString, kCategories> ranges(int lastTable) const;

private:
    std::array<int, kMarkedTables + 1> marks_{}; // index 0 unused
};

} // namespace fees
