#pragma once

#include "common/rounding.h"
#include "common/status.h"
#include "fees/feecategories.h"

#include <array>

class Prompter;

// The fee summary "取费汇总表" (print item 62): two sheets on the form
// layouts/qfhzb1.json. Sheet 1 by works category (the direct costs from row
// 7, the fees from row 29, their totals in rows 4 and 26), sheet 2 by fee
// kind (column 5); both end with the special fees, the small-works
// surcharge, the construction cost and the remarks.
namespace reports {

class PageSurface;
struct FeeResult;
struct SheetBook;

// The fee kinds in whole yuan: the other direct fees, the indirect fees and
// the profit made to add up to the fees without tax shown, and each kind to
// its group. Each document lists the kinds in its own order, by name.
struct FeeKindFigures {
    std::array<double, 3> groups{}; // other direct fees, indirect fees, profit
    std::array<double, fees::kFeeItems> items{}; // by fees::itemIndex
    double item(fees::FeeItem i) const { return items[fees::itemIndex(i)]; }
};

// The fee result in whole yuan at one price, as the fee summary prints it
// and the fee detail shows it again: the closing figures, and by works
// category (index category - 1) the direct cost at the base and at the price,
// the fees without tax and their tax, each column made to add up to its
// total; the fee kinds summed over the categories. A category not in use
// reads 0.
struct FeeSummaryFigures {
    rounding::ClosingFigures closing;
    std::array<double, fees::kCategories> base{};
    std::array<double, fees::kCategories> extra{};
    std::array<double, fees::kTaxCategories> fees{};
    std::array<double, fees::kTaxCategories> taxes{};
    FeeKindFigures kinds;
};
FeeSummaryFigures feeSummaryFigures(const FeeResult& result, bool market);
// The same at price kind 1 (base: `extra` is then the base price too),
// 2 (market) or 3 (comparison), for the documents that show all three.
FeeSummaryFigures feeSummaryFiguresAtPrice(const FeeResult& result, int priceKind);

// The fee kinds of works categories 1..12 in whole yuan (index category - 1),
// category 12 with the profit alone: each category's made to add up to its
// fees as the fee summary shows them (FeeSummaryFigures::fees), and each
// group and kind, summed over the categories, to the one the summary's
// sheet 2 shows (FeeSummaryFigures::kinds), so that a kind only one
// category bears is the same figure on both. Where the two sums cannot
// agree (a stored fee kind of a category without tables), each category's
// kinds add up to its fees alone.
std::array<FeeKindFigures, fees::kProfitCategories> categoryKindFigures(const FeeResult& result, const FeeSummaryFigures& figures);

// The empty form.
Result<SheetBook> feeSummaryForm();

// Writes the fee result into the form at the price of the run (market
// price, else comparison price), in whole yuan. The totals are the fee
// result's, as every other document shows them, and the rows under each
// total are made to add up to it (rounding::carried, closingFigures).
void fillFeeSummary(SheetBook& book, const FeeResult& result, bool market);

// Prints both sheets, sheet 2 numbered on from a one-page sheet 1.
Status printFeeSummary(const SheetBook& book, PageSurface& surface, Prompter& prompter);

// The Excel workbook: the form with rows 2 to 53 of both sheets copied in.
Result<SheetBook> feeSummaryWorkbook(const SheetBook& book);

} // namespace reports
