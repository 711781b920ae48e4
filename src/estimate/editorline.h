#pragma once

#include "estimate/editorsources.h"
#include "estimate/pricedline.h"

#include <QString>

#include <vector>

// One line of the estimate table open in the editor: what pricing reads of it
// (PricedLine), its note and the library row that names it in the grid. The
// editor keeps the table's lines as a vector in table order, line n being
// element n - 1; whatever moves a line moves all of it.
namespace editor {

// A table holds at most this many lines; every path that adds lines keeps to it.
inline constexpr int kMaxLines = 127;

// Line kinds (data.delx) the editor shows or gives.
enum LineKind : int {
    kKindQuota = 0,
    kKindAdded = 1,
    kKindReplaced = 2,
    kKindInserted = 3,
    kKindChanged = 4,
    kKindMixComponent = PricedLine::kMixComponent,
    kKindHaul = 50,
    kKindRebar = 60,
    // A resource whose prices the user gives (a supplementary code, or a base
    // price kept by the user) takes the kind + 20: " 加*" and so on.
    kStarred = 20,
};

// A starred kind: 21..29.
inline bool isStarredKind(int kind)
{
    return kind > 20 && kind < 30;
}

// The text after the line number in the grid's first column (" 加", " 砼",
// ...); empty for the plain quota line and for kinds the editor does not know.
QString kindSuffix(int kind);

// The codes whose three prices hold the line's amounts: the percentage lines.
bool isAmountPriced(const QString& code);

struct EditorLine : PricedLine {
    QString note;      // ljmc: the offshore factor applied ("1.1", "1.25") or empty
    ResourceInfo info; // the library row of `code` (displayLibrary), for the grid
};

using EditorLines = std::vector<EditorLine>;

} // namespace editor
