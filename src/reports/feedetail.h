#pragma once

#include "common/status.h"

#include <vector>

class Prompter;

// The fee detail "单位工程取费明细表" (print item 63): on the form
// layouts/qfmxb1.json, a column pair for every works category 1 to 13 in use
// (the rates in the even column, the amounts beside it), five pairs to a
// sheet on up to three sheets; the sheets not needed are removed.
namespace reports {

class PageSurface;
class Sheet;
struct FeeResult;
struct SheetBook;

Result<SheetBook> feeDetailForm();

// Where the pair of a category goes: sheet 1..3 and its rate column.
struct DetailPair {
    int category = 0;
    int sheet = 1;
    int column = 2;
    bool operator==(const DetailPair&) const = default;
};
// The pairs in category order, five to a sheet in columns 2, 4, 6, 8, 10.
// Category 14 has none.
std::vector<DetailPair> placeDetailPairs(const FeeResult& result);

// The pair of one category at rate column `column` of `sheet`: categories 1
// to 11 with their fee chain, 12 (the fill value) with profit and tax, 13
// with tax alone. The amounts are the fee summary's figures in whole yuan
// (feeSummaryFigures, categoryKindFigures), shown with cents; the rates as
// stored.
void writeDetailPair(Sheet& sheet, int category, int column, const FeeResult& result);

// The header cells of every sheet, the pairs, and the sheets not needed removed.
void fillFeeDetail(SheetBook& book, const FeeResult& result);

// Prints every sheet, each numbered on from the sheets before it.
Status printFeeDetail(const SheetBook& book, PageSurface& surface, Prompter& prompter);

// The Excel workbook: the form's sheets as many as are in use, with row 2
// and the pairs' columns 2 to 11 of rows 3 to 36 copied in from each; a
// sheet the print leaves out is not handed over empty either.
Result<SheetBook> feeDetailWorkbook(const SheetBook& book);

} // namespace reports
