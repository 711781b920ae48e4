#pragma once

#include "common/outputcodes.h"
#include "common/status.h"
#include "reports/reportactions.h"
#include "reports/sheetrenderer.h"

#include <QSqlDatabase>

#include <optional>
#include <vector>

class Prompter;

// The sheet report windows: every report that shows a filled sheet book in
// a window with one button is a row of one member table, and one window
// class (reports/ui/sheetreportwindow.h) shows any row. A row says:
//
//   action      the dispatch step that opens the window (Action::gldjb ...)
//   name        the window's name (its objectName) and caption
//   fileName    the name of its PDF (and workbook) in the working folder
//   layout      its form, layouts/<layout>.json, and a title over the form's
//   fill        how the form is filled: the list fill with a ListSpec
//               (listsheet.h), or a fill of its own; either way an engine
//               function of the result file and the output options; a fill
//               that asks the user first (askingFill) gets the prompter
//   code        the output code it serves (none for the supplementary and
//               mix libraries' sheets); the table of outputs (common/outputcodes.h)
//               says whether it shows fee results, and so whether a stale
//               fee result is noted under its data
//   printsForCodeOnly  the button prints ("&P.打印") only when the window
//               is opened for `code`; for a screen view that shows it too it
//               reads "&F.返回" and only closes
//   librarySheet  for a library's sheet, which one it is: its button prints
//               only for a run printing that sheet (ReportRun::printing);
//               None: a report of the output window, which always prints
//   print       the renderer with its three numbers (title position in mm,
//               last heading row, page offset), or a printout of the whole
//               book of its own
//   workbook    for a report whose Excel workbook is made from the filled
//               window (the Excel box then writes it instead of showing the
//               window); the list reports have an export of their own
//               (listexports.h)
//   excel       the dispatch step of a route's Excel export that writes the
//               filled window as the workbook (ExcelMainResults), named
//               after the report
//   window      its design size in twips, maximised or centred
//   countNote   a line under the data that says what the report counts
//               (the list of labour and materials, which counts what the
//               screen list of the same resources does not)
//   source      the file it reads: the result file, or bccl.mdb for the
//               supplementary library's lists, or hntsj.mdb for the mix
//               library's sheets
//
// Adding a sheet report: its layout, its fill (usually a ListSpec), and one
// row in sheetreports.cpp.
namespace reports {

class PageSurface;
class Sheet;
struct ListSpec;
struct SheetBook;

struct SheetPrint {
    SheetPrintStyle style = SheetPrintStyle::Result;
    int titleOffset = 0; // mm from the left print edge
    int headingRows = 1; // rows 2..headingRows head every page
    int pageOffset = 0;  // added to the printed page numbers
    bool repeatHeadings = true; // false: later pages repeat neither the title nor the headings
    // A sheet of blocks: the first rows of its blocks; a block that would
    // not end on its page starts a new one (printSheet).
    std::vector<int> blockStarts = {};
};

struct SheetReport {
    Action action = Action::gldjb;
    output::Code code = output::Code::None;
    const char* name = "";
    const char* caption = "";
    const char* fileName = "";
    const char* layout = "";
    const char* title = nullptr; // nullptr: the form's own
    const ListSpec* list = nullptr;
    Status (*fill)(SheetBook& book, const QSqlDatabase& project, const OutputOptions& options) = nullptr;
    Status (*askingFill)(SheetBook& book, const QSqlDatabase& project, Prompter& prompter) = nullptr;
    // A fill that needs the whole run: the tables picked in the compilation
    // window, the libraries of the program, the prompter (gjfxb3).
    Status (*runFill)(SheetBook& book, ReportRun& run) = nullptr;
    bool printsForCodeOnly = false;
    LibrarySheet librarySheet = LibrarySheet::None;
    SheetPrint print;
    Status (*printBook)(const SheetBook& book, PageSurface& surface, Prompter& prompter) = nullptr;
    Result<SheetBook> (*workbook)(const SheetBook& book) = nullptr;
    std::optional<Action> excel = std::nullopt;
    bool needsFeeResult = false; // refused with "本工程未取费！" (and a beep) without one
    // A line under the data that says what the report counts, where two
    // reports of one name count differently.
    QString (*countNote)() = nullptr;
    int widthTwips = 10905;
    int heightTwips = 6885;
    bool maximized = false;
    ReportSource source = ReportSource::ResultFile;
    bool closesAfterPrint = true; // false: the window stays open once printed
};

// The member table, in the order of the output codes; the rate sheets of the
// supplementary fee rule last (their "project" is the rule file qf_bc.mdb).
const std::vector<SheetReport>& sheetReports();
// The row of a window step; nullptr for a step that is no sheet report.
const SheetReport* sheetReport(Action action);

// Whether the button prints when the window is opened for the output code
// `code`, or, for a library's sheet, by a run printing `printing`.
bool printsFor(const SheetReport& report, output::Code code, LibrarySheet printing = LibrarySheet::None);

// The filled book: the form loaded, its title set, the fill run. A fill
// that fails returns its failure; nothing is shown then. A fill that asks
// needs the prompter.
Result<SheetBook> fillSheetReport(const SheetReport& report, const QSqlDatabase& project,
                                  const OutputOptions& options, Prompter* prompter = nullptr);

// The same for a report run: a runFill gets the run, any other fill what
// it needs of it.
Result<SheetBook> fillSheetReport(const SheetReport& report, ReportRun& run);

// The printout of the filled book: the report's own, or its current sheet
// through the renderer with its three numbers.
Status printSheetReport(const SheetReport& report, const SheetBook& book, PageSurface& surface,
                        Prompter& prompter);

} // namespace reports
