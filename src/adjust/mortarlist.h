#pragma once

#include <QString>

#include <array>

// The mortar list ("砂浆选择") for a quota being entered: thirteen fixed
// mortars, proposed and written into one line of the entry buffer by the
// quota's number. The codes are eight characters long (a middle part of two).
namespace mortarlist {

struct Mortar {
    QString text;
    QString code;
};
const std::array<Mortar, 13>& mortars();

// The row proposed for quota `quota`: 4 ("C25砂浆") for the quotas that take
// it, -1 for any other.
int proposedRow(int quota);

// The entry-buffer line whose code the chosen mortar becomes; 0 for a quota
// whose lines it does not change.
int targetLine(int quota);

} // namespace mortarlist
