#pragma once

#include "estimate/editorsources.h"
#include "estimate/pricedline.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace pricing {
struct CostOptions;
struct PricingState;
struct TableTotals;
}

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
    // The consumption as the file held it when the table was opened: a line
    // whose consumption is still that one is written back as it stands (a
    // rule's full product keeps its fourth decimal), any other to three
    // decimals.
    std::optional<double> storedConsumption;
};

using EditorLines = std::vector<EditorLine>;

// The grid texts of line n that the table windows share: column 0 the number
// and the kind's mark, 1..3 name, size text and unit ("N/A" for a code its
// library lacks), 4 the consumption "#0.000" (in brackets when bracketed), 5
// the price at `priceBasis` (1 base, 2 market, 3 comparison) "#0.00". A line
// without a code shows its number alone.
QString lineCellText(const EditorLine& line, int n, int column, int priceBasis);
// The caption of the price column and of its button: "基价", "市场价", "比选价".
QString priceCaption(int priceBasis);
// "每" + unit + "单价(元)：".
QString unitPriceCaption(const QString& unit);
// The unit price a table window shows: the table's unit price at
// `priceBasis` over the unit quantity typed, times the coefficient typed,
// "#0.00"; nothing when that is no number (a unit quantity of 0).
std::optional<QString> unitPriceText(const pricing::TableTotals& table, int priceBasis, const QString& unitQuantity,
                                     const QString& coefficient);

// The table's totals rebuilt from its lines in order through the pricing
// engine, bracketed lines and mix components left out; each percentage line
// takes as its prices the amounts its pricing added. `prepare` sees every
// counted line just before it is priced. The first line the engine refuses
// (a number that does not keep its cents) is returned; the rest are priced.
Status priceEditorLines(pricing::PricingState& state, int tableIndex, EditorLines& lines,
                      const pricing::CostOptions& options, const std::function<void(EditorLine&)>& prepare = {});

} // namespace editor
