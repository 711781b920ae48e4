#pragma once

#include "common/outputcodes.h"
#include "common/status.h"
#include "reports/reportactions.h"

#include <QSqlDatabase>

#include <memory>
#include <optional>
#include <vector>

// The Excel export frame of the list reports: one member table, one export.
// Each export builds its workbook from its report's own form (the layout its
// sheet window shows), fills it through the list fill (listsheet.h) with the
// export's ListSpec, in which a Null field propagates into joined texts, and
// writes it into the working folder under the report's name, then opens it
// (exportWorkbook). A row says:
//
//   action       the dispatch step (Action::ExcelLabourMaterialPrices ...)
//   code         the output code it serves (none for the supplementary
//                library's lists);
//                the table of outputs (common/outputcodes.h) says whether it
//                shows amounts of the fee result: when that result is older
//                than the estimate tables, a note under the data says so
//                (stalefees.h)
//   preparation  the pass that refills its report table, which the
//                dispatch runs just before it (none: the table is read as
//                kept)
//   fileName     the workbook's name: the caption of its output
//                (common/outputcodes.h), written out only for the
//                supplementary library's lists, which have no code
//   layout       the form, and a title over the form's
//   list         source table, column map, code cell, first data row,
//                placeholder rows deleted
//   closing      the cells it writes below the data (a total), if any;
//                they may follow the output options (the price basis)
//   source       the file it reads: the result file, or bccl.mdb for the
//                supplementary library's lists, or
//                zbdek.mdb for the self-compiled library's valuation
//
// An export that fails is reported and leaves no file (writeXlsx).
//
// Adding an export: its ListSpec and one row in listexports.cpp.
namespace reports {

class ListRowBuilder;
struct ListSpec;
struct SheetBook;

struct ListExport {
    Action action = Action::ExcelLabourMaterialPrices;
    output::Code code = output::Code::None;
    std::optional<Action> preparation;
    const char* fileName = "";
    const char* layout = "";
    const char* title = nullptr;
    const ListSpec* list = nullptr;
    Result<std::unique_ptr<ListRowBuilder>> (*closing)(const QSqlDatabase& project,
                                                       const OutputOptions& options) = nullptr;
    ReportSource source = ReportSource::ResultFile;
    // As the sheet window's (sheetreports.h).
    QString (*countNote)() = nullptr;
};

// The member table, in the order of the output codes.
const std::vector<ListExport>& listExports();

// The row of an export step; nullptr for a step that is no list export.
const ListExport* listExport(Action action);

// The filled workbook of an export, with the options of the output window.
Result<SheetBook> listExportBook(const ListExport& member, const QSqlDatabase& project,
                                 const OutputOptions& options = OutputOptions());

// Connects every export of the table into the dispatch.
void installListExports(ReportActions& actions);

} // namespace reports
