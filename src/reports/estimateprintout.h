#pragma once

#include "common/status.h"
#include "reports/estimatedocument.h"

#include <QSqlDatabase>

#include <vector>

// The printed estimate documents: the unit-works estimate table (单位工程概算表)
// of a preliminary estimate, the budget table (单位工程预算表) of a budget, and
// the investment estimate table (单位工程估算表) of a preliminary estimate.
// Each is one document on A4 landscape at one extra price (market or
// comparison) beside the base price: the page frame on every page, one row
// per estimate table with subtotal rows after the marked ones, then the fee
// summary of the last fee run (direct cost, works categories, closing rows),
// or, when the project has no fee result, a line saying that its fees were
// not calculated. A fee result older than the tables is said right above the
// direct cost it prints.
//
// Amounts are rounded as the fee run rounds them (estimateamounts.h): a unit
// price is the quota-unit price with the table's coefficient to the cent; a
// row amount is the quantity times that unit price in whole yuan; a subtotal
// adds the rows as printed; the labour, material and ship/machine amounts of
// a row are made to add up to it as the fee run splits them. The fee summary
// prints SummaryFigures, whose rows add up to the totals it prints; the
// investment form raises every fee-summary amount but the special fees by
// the fixed factor 1.05.
//
// A table whose quota unit quantity is 0 has no unit price: its price and
// amount cells stay empty and it adds nothing to the running totals.
namespace reports {

class PageSurface;

struct EstimatePrintRequest {
    EstimateForm form = EstimateForm::Estimate;
    bool market = true; // the extra price: market price, else comparison price
    // Numbers of the estimate tables that a subtotal row follows; the marks
    // select no tables, every table is printed.
    std::vector<int> subtotalAfter;
};

// Draws the document on the surface. A failure of the surface aborts the
// document and is returned.
Status drawEstimateDocument(const EstimateDocument& document, const EstimatePrintRequest& request,
                            PageSurface& surface);

// Reads the project and draws its document. A project that cannot be read
// (or holds a value the document cannot compute with) fails before the
// document is begun.
Status printEstimateDocument(const QSqlDatabase& project, const EstimatePrintRequest& request,
                             PageSurface& surface);

} // namespace reports
