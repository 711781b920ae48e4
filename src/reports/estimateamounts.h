#pragma once

#include "common/rounding.h"
#include "reports/estimatedocument.h"

#include <QString>

#include <array>

// The amounts the estimate documents show, computed once for the printouts
// and the Excel sheets alike: the unit prices and amounts of an estimate
// table's row, the rounding split of an amount into its parts, and the
// captions of the works categories.
namespace reports {

// Indices of the three prices in the document's arrays.
enum PriceIndex { kBasePrice = 0, kMarketPrice = 1, kComparisonPrice = 2 };

// The price shown beside the base price.
inline int extraPriceIndex(bool market)
{
    return market ? kMarketPrice : kComparisonPrice;
}

// The unit prices of a table (per unit of quantity, two decimals, the
// adjustment coefficient included) and the row amounts made of them. A table
// whose quota unit quantity is 0 has no unit price (`priced` false).
struct RowAmounts {
    bool priced = false;
    double basePrice = 0;
    double extraPrice = 0;
    double base = 0;  // quantity x base unit price, unrounded
    double extra = 0; // quantity x extra unit price, unrounded
    // Labour, material, ship/machine at the extra price: quantity x their
    // unit prices, unrounded.
    std::array<double, 3> parts{};
};

RowAmounts rowAmounts(const PrintedTable& table, bool market);

// The rounding split of an amount into labour, material and ship/machine,
// each taken as whole yuan first: labour stays as it rounds, material and
// ship/machine take up the difference so that the three add up to the
// rounded total.
rounding::SplitResult splitParts(double total, double labour, double material, double machine);

// The captions of the works categories (0-based), each ending with ":" so
// that the range list follows at once. The estimate table writes the
// brackets of the purchased and self-made items full-width; the budget table
// writes them half-width (but for the two no-fee items).
enum class CategoryCaptions { FullWidth, HalfWidth };
QString worksCategoryCaption(CategoryCaptions set, int category);

} // namespace reports
