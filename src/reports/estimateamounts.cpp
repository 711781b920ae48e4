/*
 * Computes the amounts that estimate documents print, for single table rows and for the closing
 * summary. Both give two price columns: the base price, and an extra one that extraPriceIndex()
 * selects from the market flag. rowAmounts() prices a row by the fee calculation's own functions,
 * while summaryFigures() starts from stored fee results and rounds them so that the printed parts
 * agree with the printed totals. The functions keep no state, so they can be called in any order.
 */
#include "reports/estimateamounts.h"

#include "common/numtext.h"
#include "common/rounding.h"
#include "fees/feetables.h"

#include <vector>

namespace reports {

namespace {

// The investment estimate's fixed expansion factor, whatever the project's own.
constexpr double kInvestmentFactor = 1.05;

// The position is the category number used in FeeSummaryRow::directCost, so both caption lists
// must keep this order.
const char* const kFullWidthCategories[FeeSummaryRow::kCategories] = {
    "一般水工工程:",
    "外购橡胶护弦（水工）:",
    "外购钢桩、大型钢结构、钢拉杆(水工):",
    "外购橡胶护弦（陆域）:",
    "外购钢桩、大型钢结构、钢拉杆（陆域）:",
    "自制钢桩、大型钢结构、钢拉杆（水工）:",
    "自制钢桩、大型钢结构、钢拉杆（陆域）:",
    "陆域构筑物工程:",
    "堆场道路工程:",
    "大型土石方工程(机械施工):",
    "大型土石方工程(人力施工):",
    "大型土石方工程的填料价值:",
    "不取费项（计税）:",
    "不取费项（不计税）:",
};
const char* const kHalfWidthCategories[FeeSummaryRow::kCategories] = {
    "一般水工工程:",
    "外购橡胶护弦(水工):",
    "外购钢桩、大型钢结构、钢拉杆(水工):",
    "外购橡胶护弦(陆域):",
    "外购钢桩、大型钢结构、钢拉杆(陆域):",
    "自制钢桩、大型钢结构、钢拉杆(水工):",
    "自制钢桩、大型钢结构、钢拉杆(陆域):",
    "陆域构筑物工程:",
    "堆场道路工程:",
    "大型土石方工程(机械施工):",
    "大型土石方工程(人力施工):",
    "大型土石方工程的填料价值:",
    "不取费项（计税）:",
    "不取费项（不计税）:",
};

} // namespace

RowAmounts rowAmounts(const PrintedTable& t, bool market, bool withParts)
{
    RowAmounts a;
    // Without a quota unit quantity there is no unit price to show.
    if (t.unitQuantity == 0)
        return a;
    // Priced as the fee run prices the fee basis, so that the rows add up to
    // the direct cost the document's summary shows from the fee result.
    const int extra = extraPriceIndex(market);
    a.priced = true;
    // The amounts are made from these unit prices, not from the raw table prices: quantity 3 at
    // 10.4 is 31.2, printed as 31.
    a.basePrice = fees::basisUnitPrice(t.price[kBasePrice], t.adjust, t.unitQuantity);
    a.extraPrice = fees::basisUnitPrice(t.price[static_cast<size_t>(extra)], t.adjust, t.unitQuantity);
    a.base = rounding::whole(t.quantity * a.basePrice);
    a.extra = rounding::whole(t.quantity * a.extraPrice);
    // The parts follow the extra price only, so the market flag has to choose the price and its
    // parts together.
    if (withParts)
        a.parts = fees::tableAmounts(t.quantity, t.price[static_cast<size_t>(extra)],
                                     market ? t.marketParts : t.comparisonParts, t.adjust, t.unitQuantity)
                      .parts;
    return a;
}

SummaryFigures summaryFigures(const EstimateFees& f, const FeeSummaryRow& s, EstimateForm form, bool market)
{
    const bool investment = form == EstimateForm::Investment;
    // The factor is applied to everything but the special fees. With a total of 1100 that includes
    // 100 of them, the investment total is 1.05 * 1000 + 100 = 1150.
    const double raise = investment ? kInvestmentFactor : 1.0;
    // p selects the price in the stored results, c the printed column, 0 or 1; the two must not be
    // mixed up.
    const size_t prices[2] = {kBasePrice, static_cast<size_t>(extraPriceIndex(market))};
    SummaryFigures out;
    for (size_t c = 0; c < 2; ++c) {
        const size_t p = prices[c];
        // Kept unrounded, because carried() below needs it next to the rounded closing.direct.
        const double direct = raise * f.directCost[p];
        // The special fees stand in the total once, as they are printed.
        const rounding::ClosingFigures closing =
            rounding::closingFigures(direct, raise * f.fees[p], f.zxf, raise * f.smallWorks[p],
                                     raise * (f.total[p] - f.zxf) + f.zxf);
        out.direct[c] = closing.direct;
        out.fees[c] = closing.fees;
        out.smallWorks[c] = closing.smallWorks;
        out.special[c] = closing.special;
        out.total[c] = closing.total;
        out.labour[c] = rounding::whole(raise * f.labour[p]);
        // Labour is rounded on its own and passed in as fixed; material and machine are taken from
        // the split, not from their own rounding.
        const rounding::SplitResult split = rounding::splitRounding(
            closing.direct, out.labour[c], rounding::whole(raise * f.material[p]), rounding::whole(raise * f.machine[p]));
        out.material[c] = split.second;
        out.machine[c] = split.third;

        // Holds printed categories only, so that no rounding difference ends up in one the reader
        // cannot see.
        std::vector<double> categories;
        for (int n = 0; n < FeeSummaryRow::kCategories; ++n)
            if (categoryPrinted(s, n))
                categories.push_back(raise * s.directCost[static_cast<size_t>(n)][p]);
        categories = rounding::carried(categories, direct, closing.direct);
        // Walks the shortened list by the same test that filled it. With only categories 0 and 7
        // printed, entry 0 goes to 0 and entry 1 to 7.
        size_t i = 0;
        for (int n = 0; n < FeeSummaryRow::kCategories; ++n)
            if (categoryPrinted(s, n))
                out.categories[static_cast<size_t>(n)][c] = categories[i++];
    }
    return out;
}

QString worksCategoryCaption(CategoryCaptions set, int category)
{
    if (category < 0 || category >= FeeSummaryRow::kCategories)
        return QString();
    const char* const* captions = set == CategoryCaptions::FullWidth ? kFullWidthCategories : kHalfWidthCategories;
    return QString::fromUtf8(captions[category]);
}

} // namespace reports
