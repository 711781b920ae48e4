#pragma once

#include "common/status.h"

#include <QSqlDatabase>

// The ten rate sheets of the supplementary fee rule (qf_bc.mdb): their fills,
// which the rows bcflrgb .. bcfljsb of the sheet member table name
// (sheetreports.h). Each fill reads the rule file it is given as the
// "project" of the run, writes the rule's name and its values into the
// empty cells of the template as numbers (the template's cell format shows
// them) and fails, naming the table and field, when a value is missing: a
// rate sheet never shows a missing rate as 0.
namespace reports {

struct OutputOptions;
struct SheetBook;

namespace ratesheets {

Status fillLabour(SheetBook& book, const QSqlDatabase& rule, const OutputOptions&);
// The six rate-item sheets: the item's field of 3l into column 2 and of 4l
// into column 3 of row 3 + 2n, for categories n = 1 .. 9 or 11.
Status fillWinter(SheetBook& book, const QSqlDatabase& rule, const OutputOptions&);
Status fillHandling(SheetBook& book, const QSqlDatabase& rule, const OutputOptions&);
Status fillAuxiliary(SheetBook& book, const QSqlDatabase& rule, const OutputOptions&);
Status fillTemporary(SheetBook& book, const QSqlDatabase& rule, const OutputOptions&);
Status fillTug(SheetBook& book, const QSqlDatabase& rule, const OutputOptions&);
Status fillFinance(SheetBook& book, const QSqlDatabase& rule, const OutputOptions&);
// From the print copies jtc3prt and jtc4prt (writeJtcPrint refreshes them).
Status fillMobilisation(SheetBook& book, const QSqlDatabase& rule, const OutputOptions&);
Status fillManagement(SheetBook& book, const QSqlDatabase& rule, const OutputOptions&);
Status fillProfitTax(SheetBook& book, const QSqlDatabase& rule, const OutputOptions&);

// WriteJtc: bands "1" and "2" of the first eleven rows of jtcfl3 and jtcfl4
// (stored order: row k is category k) into the one row of jtc3prt and
// jtc4prt, added when a table has none; one transaction.
Status writeJtcPrint(const QSqlDatabase& rule);

} // namespace ratesheets
} // namespace reports
