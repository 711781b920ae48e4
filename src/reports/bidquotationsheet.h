#pragma once

#include "common/status.h"

#include <QSqlDatabase>

// The bid quotation sheet "投标报价表": the lines of the report table tbbjb
// that its builder has just written (one per estimate table), under the
// form's title, project line and headings, followed by an empty row and the
// closing rows: the small-works surcharge and the special fees of the fee
// result, and the grand total.
//
// The grand total adds the amounts as the sheet shows them, in whole yuan,
// so it always equals the sum of the amount column and the two closing
// amounts.
namespace reports {

struct SheetBook;

// The sheet at the market price (`market`) or the comparison price: the
// price heading and the surcharge follow it; the lines carry the prices the
// builder wrote. fillBidQuotation fills the form layouts/tbbjb.json as
// loaded; bidQuotationBook loads and fills it.
Status fillBidQuotation(SheetBook& book, const QSqlDatabase& project, bool market);
Result<SheetBook> bidQuotationBook(const QSqlDatabase& project, bool market);

// Where the sheet prints its title (millimetres from the left print edge)
// and how many rows start every page.
inline constexpr int kBidQuotationTitleOffset = 103;
inline constexpr int kBidQuotationHeadingRows = 3;

} // namespace reports
