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
    double base = 0;  // quantity x base unit price, in whole yuan
    double extra = 0; // quantity x extra unit price, in whole yuan
    // Labour, material, ship/machine at the extra price in whole yuan, made
    // to add up to `extra` as the fee run splits them (fees::tableAmounts);
    // worked out only when asked for (the budget table prints them).
    std::array<double, 3> parts{};
};

RowAmounts rowAmounts(const PrintedTable& table, bool market, bool withParts);

// The fee summary of an estimate document in whole yuan, the same figures on
// paper and in the workbook, each pair at the base price and at the extra
// price. The investment estimate raises every amount but the special fees
// by 1.05 before it is rounded, its total included (the special fees are in
// it once, not raised). Labour rounds as it is and material and ship/machine
// take up the difference to the direct cost; the works categories are made
// to add up to the direct cost, the largest taking the rounding difference;
// the fees are what the total leaves after the direct cost, the surcharge
// and the special fees (rounding::closingFigures).
struct SummaryFigures {
    using Pair = std::array<double, 2>;
    Pair direct{}, labour{}, material{}, machine{};
    // By category 0..13; only those with a base amount are printed.
    std::array<Pair, 14> categories{};
    Pair fees{}, smallWorks{}, special{}, total{};
};
SummaryFigures summaryFigures(const EstimateFees& fees, const FeeSummaryRow& summary, EstimateForm form, bool market);

// Whether a works category has a row in the fee summary: it has a base-price
// amount.
inline bool categoryPrinted(const FeeSummaryRow& summary, int category)
{
    return summary.directCost[static_cast<size_t>(category)][kBasePrice] != 0;
}

// The captions of the works categories (0-based), each ending with ":" so
// that the range list follows at once. The estimate table writes the
// brackets of the purchased and self-made items full-width; the budget table
// writes them half-width (but for the two no-fee items).
enum class CategoryCaptions { FullWidth, HalfWidth };
QString worksCategoryCaption(CategoryCaptions set, int category);

} // namespace reports
