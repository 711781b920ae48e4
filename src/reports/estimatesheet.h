#pragma once

#include "common/status.h"
#include "reports/estimatedocument.h"

#include <QSqlDatabase>
#include <QString>

// The estimate documents as Excel workbooks: the unit-works estimate table
// (概算表) and the budget table (预算表) of output item 51, and the investment
// estimate table (估算表) of output item 77, each at the base price beside one
// extra price (market or comparison).
//
// Each form's layout (title, column heads, widths, borders, number formats,
// the sign-off line) is data of our own (layouts/*.json). The export fills it
// the way the users' earlier workbooks were filled, row by row with a cursor
// that inserts each row before writing it, so that rows 5 to 8 of the layout
// act as spare rows:
// - row 5 gives its formats to the item rows and is deleted last;
// - row 6 is pushed below the items and deleted right after them;
// - row 7 takes the first row of the fee summary and gives its formats to
//   the rows after it;
// - row 8 ends up below the last row written and is deleted, leaving the
//   blank row made like it between the table and rows 9 on.
//
// A number is written as a number with the format of its pattern: "0.00"
// for quantities and unit prices, "0" for amounts; an amount whose pattern
// leaves 0 unwritten leaves the cell empty. Quota numbers and table numbers
// are numbers where they are digits alone ("1001Z" stays a text).
namespace reports {

class ReportActions;
class Sheet;
struct SheetBook;

// The layout of a form, as a resource path.
QString estimateSheetLayout(EstimateForm form);

// The name the workbook is saved under, e.g. "单位工程概算表（市场价）".
QString estimateSheetName(EstimateForm form, bool market);

// Fills the first sheet of a form's layout with the document at the market
// price (`market`) or the comparison price. The sheet must keep the spare
// rows 5 to 8 described above.
void fillEstimateSheet(Sheet& sheet, const EstimateDocument& document, EstimateForm form, bool market);

// Loads the form's layout and fills it from the project. A project that
// cannot be read, or holds a value the form cannot compute with, fails
// before anything is built.
Result<SheetBook> makeEstimateSheet(const QSqlDatabase& project, EstimateForm form, bool market);

// Connects the Excel exports ExcelEstimateSheet (the estimate table of a
// 概算 project, the budget table of a 预算 project) and
// ExcelInvestmentEstimateSheet (概算 projects only). A project of any other
// kind gets no workbook.
void installEstimateSheets(ReportActions& actions);

} // namespace reports
