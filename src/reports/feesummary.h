#pragma once

#include "common/status.h"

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
