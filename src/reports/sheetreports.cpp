/*
 * Keeps one table that describes each printable sheet by its form layout, its source of rows, its
 * print settings and the calls it answers to, and runs those descriptions. A caller looks an entry
 * up by its action, has a book filled from it and hands the same entry and the filled book to
 * printing. Filling loads the form, runs the entry's fill or its plain list fill, then adds the
 * notes; the first failing step ends it and its status comes back in place of a book. Printing
 * goes through the entry's own print function where it has one, else through the common sheet
 * renderer. The table is built once and shared by all callers.
 */
#include "reports/sheetreports.h"

#include "reports/analysisforms.h"
#include "reports/bidquotationsheet.h"
#include "reports/cover.h"
#include "reports/feedetail.h"
#include "reports/feereport.h"
#include "reports/feesummary.h"
#include "reports/listsheet.h"
#include "reports/listspecs.h"
#include "reports/mainresults.h"
#include "reports/mixsheets.h"
#include "reports/ratesheets.h"
#include "reports/sheet.h"
#include "reports/sheetlayout.h"
#include "reports/stalefees.h"
#include "reports/unitvaluation.h"

namespace reports {

namespace {

// Differs from a plain list entry in that the rows are worked out first by specialFeeRows and
// handed to the list fill, which otherwise gets no row source from this code.
Status fillSpecialFees(SheetBook& book, const QSqlDatabase& project, const OutputOptions&)
{
    Result<std::unique_ptr<SpecialFeeRows>> rows = specialFeeRows(project);
    // A failure here leaves the sheet as the form was loaded, since nothing has been written to it
    // yet.
    if (!rows.ok())
        return rows.status();
    // The rows object stays owned by the local result; the list fill gets a bare pointer that is
    // valid until this function returns, so it must not be kept beyond the call.
    return FillListSheet(book.currentSheet(), project, lists::specialFeeSheet(), rows->get());
}

// Serves two entries, the bid quotation and the bill of quantities. They differ in the layout
// loaded before this runs, so a change here shows in both. The market option is the one part of
// the output options that is passed on.
Status fillBidQuotationSheet(SheetBook& book, const QSqlDatabase& project, const OutputOptions& options)
{
    return fillBidQuotation(book, project, options.market);
}

// Reads the whole fee result first and fills the book from it. The fill itself reports no status,
// so reading the result is the one step that can fail here, and it does so before the book is
// touched.
Status fillFeeSummarySheets(SheetBook& book, const QSqlDatabase& project, const OutputOptions& options)
{
    Result<FeeResult> result = readFeeResult(project);
    if (!result.ok())
        return result.status();
    // The market option goes along here, while the detail sheet's fill below takes none; the two
    // therefore need separate functions although both start from the same fee result.
    fillFeeSummary(book, *result, options.market);
    return Status::success();
}

// The detail shows the tax at both prices, whatever the price box says.
Status fillFeeDetailSheets(SheetBook& book, const QSqlDatabase& project, const OutputOptions&)
{
    Result<FeeResult> result = readFeeResult(project);
    if (!result.ok())
        return result.status();
    fillFeeDetail(book, *result);
    return Status::success();
}

// Builds the entries by value. They hold addresses of list specifications and functions, not
// copies, so whatever a lists function returns must live as long as the table does.
std::vector<SheetReport> buildTable()
{
    using A = Action;
    using C = output::Code;
    using S = SheetPrintStyle;
    // Designated initialisers must stand in the order in which SheetReport declares its fields,
    // and a field left out takes its default. An entry needs one source of rows: askingFill, fill,
    // runFill or list; with none of them the fill would follow a null list. An entry with an empty
    // print also needs a printBook, as the fee summary and the mortar tables have. The numbers in
    // print are title offset in mm, heading rows and page number offset: {75, 3, 0} starts the
    // title 75 mm in, repeats rows 1 to 3 and leaves page numbers as counted.
    return {
        // The four unit-price sheets (56 to 59): the list fill of clsyk or fhclb.
        {.action = A::gldjb, .code = C::LabourMaterialPrices, .name = "gldjb", .caption = "人工、材料单价表",
         .fileName = "人工、材料单价表", .layout = "gldjb", .list = &lists::unitPrices(), .print = {S::Result, 75, 3, 0}},
        {.action = A::FHCLB, .code = C::CompositeMaterialPrices, .name = "FHCLB", .caption = "复合材料单价表",
         .fileName = "复合材料单价表", .layout = "fhclb", .list = &lists::compositePrices(), .print = {S::Result, 75, 3, 0},
         .widthTwips = 10380},
        {.action = A::cjdjb, .code = C::VesselPrices, .name = "cjdjb", .caption = "船及单价表", .fileName = "船机单价表",
         .layout = "cjdjb", .list = &lists::unitPrices(), .print = {S::Result, 75, 3, 0}},
        {.action = A::gljdjb, .code = C::AllUnitPrices, .name = "gljdjb", .caption = "人工、材料、船机单价表",
         .fileName = "人工、材料、船机单价表", .layout = "gljdjb", .list = &lists::unitPrices(),
         .print = {S::Result, 55, 3, 0}},
        // The fee summary and detail (62, 63): their own fills, printouts and workbooks.
        {.action = A::qfhzb1, .code = C::FeeSummary, .name = "qfhzb1", .caption = "取费汇总表", .fileName = "取费汇总表",
         .layout = "qfhzb1", .fill = &fillFeeSummarySheets, .print = {}, .printBook = &printFeeSummary,
         .workbook = &feeSummaryWorkbook, .needsFeeResult = true, .widthTwips = 9450, .heightTwips = 7095,
         .maximized = true},
        {.action = A::qfmxb1, .code = C::FeeDetail, .name = "qfmxb1", .caption = "单位工程取费明细表1", .fileName = "取费明细表",
         .layout = "qfmxb1", .fill = &fillFeeDetailSheets, .print = {}, .printBook = &printFeeDetail,
         .workbook = &feeDetailWorkbook, .needsFeeResult = true, .widthTwips = 10155, .heightTwips = 6900,
         .maximized = true},
        // The special fees (print 64, display 11): the list fill with the tax and the total.
        {.action = A::zxfb, .code = C::SpecialFees, .name = "zxfb", .caption = "专项费用表", .fileName = "专项费用表",
         .layout = "zxfb", .fill = &fillSpecialFees, .printsForCodeOnly = true, .print = {S::Result, 75, 3, 0}},
        // The resource lists (67, 68): one form, two titles.
        {.action = A::glqdb, .code = C::LabourMaterialList, .name = "glqdb", .caption = "人工材料清单",
         .fileName = "人工材料清单", .layout = "glqdb", .list = &lists::labourMaterialSheet(), .printsForCodeOnly = true,
         .print = {S::List, 108, 4, 0}, .countNote = &labourMaterialListCountNote,
         .widthTwips = 10155, .heightTwips = 7155, .maximized = true},
        {.action = A::cjqdb, .code = C::VesselList, .name = "cjqdb", .caption = "船机清单", .fileName = "船机清单",
         .layout = "glqdb", .title = "船   机  清  单", .list = &lists::vesselSheet(), .printsForCodeOnly = true,
         .print = {S::List, 113, 4, 0}, .widthTwips = 10155, .heightTwips = 7155, .maximized = true},
        // The bid quotation (print 69, display 10).
        {.action = A::tbbjbv, .code = C::BidQuotation, .name = "tbbjbv", .caption = "投标报价表", .fileName = "投标报价表",
         .layout = "tbbjb", .fill = &fillBidQuotationSheet, .printsForCodeOnly = true,
         .print = {S::Result, kBidQuotationTitleOffset, kBidQuotationHeadingRows, 0},
         .widthTwips = 10155,
         .heightTwips = 7155, .maximized = true},
        // The self-compiled library's valuation (zbgjb of zbdek.mdb, its own
        // output dialog): the button always prints.
        {.action = A::zbdeb, .code = C::SelfQuotaValuation, .name = "zbdeb", .caption = "自编定额估价表",
         .fileName = "自编定额估价表", .layout = "zbdeb", .list = &lists::selfQuotaValuation(),
         .print = {S::Book, 70, 3, 0},
         .widthTwips = 10095, .heightTwips = 7395, .maximized = true, .source = ReportSource::SelfQuotaLibrary},
        // The reports on the fee result (72 to 74, 76): the bill of quantities
        // fills as the bid quotation does, on its own form; the summaries and
        // the bill-item fee table are list fills, printed as analysis sheets.
        {.action = A::gclqdv, .code = C::BillOfQuantities, .name = "gclqdv", .caption = "工程量清单",
         .fileName = "单位工程工程量清单", .layout = "gclqdv", .fill = &fillBidQuotationSheet, .printsForCodeOnly = true,
         .print = {S::Result, 93, 3, 0},
         .widthTwips = 10155, .heightTwips = 7185, .maximized = true},
        {.action = A::gjfxb1, .code = C::UnitAnalysisSummary1, .name = "gjfxb1", .caption = "估价分析表1",
         .fileName = "单位估价分析汇总表1", .layout = "gjfxb1", .list = &lists::unitAnalysisSummary1(),
         .print = {S::Analysis, 103, 4, 0},
         .widthTwips = 10155, .heightTwips = 7155, .maximized = true},
        {.action = A::gjfxb2, .code = C::UnitAnalysisSummary2, .name = "gjfxb2", .caption = "估价分析表2",
         .fileName = "单位估价分析汇总表2", .layout = "gjfxb2", .list = &lists::unitAnalysisSummary2(),
         .print = {S::Analysis, 100, 4, 0},
         .widthTwips = 10155, .heightTwips = 7155, .maximized = true},
        {.action = A::jagcb, .code = C::BillItemFees, .name = "jagcb", .caption = "清单项目费用计算表",
         .fileName = "清单项目费用计算表", .layout = "jagcb", .list = &lists::billItemFees(),
         .print = {S::Analysis, 100, 5, 0},
         .widthTwips = 10155, .heightTwips = 7155, .maximized = true},
        // The unit analysis per table (75): one sheet per table taken, each
        // printed in turn.
        {.action = A::gjfxb3, .code = C::UnitAnalysis, .name = "gjfxb3", .caption = "估价分析表3", .fileName = "单位估价分析表",
         .layout = "gjfxb3", .runFill = &fillUnitAnalysisWindow, .print = {S::Result, 95, 4, 0},
         .printBook = &printAnalysisBook,
         .widthTwips = 10155, .heightTwips = 7155, .maximized = true},
        // The cover (after the cover input of 70): its own fill, printed as the form lays it out.
        {.action = A::fmb, .code = C::Cover, .name = "fmb", .caption = "封面", .fileName = "封面", .layout = "fmb",
         .fill = &cover::fillSheet, .print = {S::Form, 0, 1, 0},
         .widthTwips = 10155, .heightTwips = 7200},
        // The main results (71): the index asked, the window or its workbook.
        {.action = A::cgb, .code = C::MainResults, .name = "cgb", .caption = "成果表", .fileName = "主要成果表",
         .layout = "cgb", .askingFill = &fillMainResultsBook, .print = {S::Result, 65, 1, 0},
         .excel = A::ExcelMainResults, .widthTwips = 10185, .heightTwips = 7185, .maximized = true},
        // The supplementary library's lists: bcljprint of bccl.mdb.
        {.action = A::bcclprtb, .name = "bcclprtb", .caption = "补充材料", .fileName = "补充材料",
         .layout = "bcclprtb", .list = &lists::supplMaterials(), .librarySheet = LibrarySheet::SupplementaryLists,
         .print = {S::Book, 62, 3, 0}, .maximized = true, .source = ReportSource::SupplementaryLibrary},
        {.action = A::bccjprtb, .name = "bccjprtb", .caption = "补充船机", .fileName = "补充船机",
         .layout = "bccjprtb", .list = &lists::supplVessels(), .librarySheet = LibrarySheet::SupplementaryLists,
         .print = {S::Book, 62, 3, 0}, .maximized = true, .source = ReportSource::SupplementaryLibrary},
        // The mix library's sheets: the concrete list
        // from hntprt of hntsj.mdb, and the two fixed mortar tables, whose
        // workbooks are the tables themselves.
        {.action = A::phbb, .name = "phbb", .caption = "混凝土", .fileName = "混凝土清单", .layout = "phbb",
         .fill = &fillConcreteMixSheets, .librarySheet = LibrarySheet::ConcreteMixes, .print = {},
         .printBook = &printConcreteMixSheets, .maximized = true, .source = ReportSource::MixLibrary},
        {.action = A::snsjb, .name = "snsjb", .caption = "水泥砂浆", .fileName = "水泥砂浆", .layout = "snsjb",
         .fill = &fillFixedTable, .librarySheet = LibrarySheet::CementMortars, .print = {},
         .printBook = &printMortarTable, .workbook = &bookAsWorkbook, .widthTwips = 9105, .heightTwips = 5940,
         .source = ReportSource::MixLibrary},
        {.action = A::tzsjb, .name = "tzsjb", .caption = "特种砂浆", .fileName = "特种砂浆", .layout = "tzsjb",
         .fill = &fillFixedTable, .librarySheet = LibrarySheet::SpecialMortars, .print = {},
         .printBook = &printMortarTable, .workbook = &bookAsWorkbook, .widthTwips = 9045, .heightTwips = 5625,
         .source = ReportSource::MixLibrary},
        // The ten rate sheets of the supplementary fee rule, in the order of its output box.
        {.action = A::bcflrgb, .name = "bcflrgb", .caption = "人工单价", .fileName = "补充规定人工单价",
         .layout = "bcflrgb", .fill = &ratesheets::fillLabour, .print = {S::Result, 60, 1, 0}, .widthTwips = 9045,
         .heightTwips = 5625},
        {.action = A::bcfldyyb, .name = "bcfldyyb", .caption = "冬、雨、夜费率", .fileName = "补充规定冬雨夜费率",
         .layout = "bcflitem9", .title = "冬季、雨季及夜间施工增加费（%）", .fill = &ratesheets::fillWinter,
         .print = {S::Result, 40, 3, 0}, .widthTwips = 9045, .heightTwips = 6360},
        {.action = A::bcflclbyb, .name = "bcflclbyb", .caption = "材料二次搬运费", .fileName = "补充规定材料二次搬运费",
         .layout = "bcflitem9", .title = "材料二次搬运费（%）", .fill = &ratesheets::fillHandling,
         .print = {S::Result, 40, 3, 0}, .widthTwips = 9045, .heightTwips = 6360},
        {.action = A::bcflsgfzb, .name = "bcflsgfzb", .caption = "施工辅助费", .fileName = "补充规定施工辅助费",
         .layout = "bcflitem11", .title = "施工辅助费（%）", .fill = &ratesheets::fillAuxiliary,
         .print = {S::Result, 40, 3, 0}, .widthTwips = 9045, .heightTwips = 7335},
        {.action = A::bcfljtcb, .name = "bcfljtcb", .caption = "进退场费", .fileName = "补充规定进退场费",
         .layout = "bcfljtcb", .fill = &ratesheets::fillMobilisation, .print = {S::Result, 45, 5, 0},
         .widthTwips = 10350, .heightTwips = 7635},
        {.action = A::bcfllsshb, .name = "bcfllsshb", .caption = "临时设施费", .fileName = "补充规定临时设施费",
         .layout = "bcflitem11", .title = "临时设施费（%）", .fill = &ratesheets::fillTemporary,
         .print = {S::Result, 40, 3, 0}, .widthTwips = 9045, .heightTwips = 7335},
        {.action = A::bcflwhb, .name = "bcflwhb", .caption = "外海拖船费", .fileName = "补充规定外海拖船费",
         .layout = "bcflitem11", .title = "外海拖船费（%）", .fill = &ratesheets::fillTug,
         .print = {S::Result, 40, 3, 0}, .widthTwips = 9075, .heightTwips = 7275},
        {.action = A::bcflqyglb, .name = "bcflqyglb", .caption = "企业管理费", .fileName = "补充规定企业管理费",
         .layout = "bcflqyglb", .fill = &ratesheets::fillManagement,
         // Two blocks, class 3 and class 4, each with its own title and
         // headings; class 4 (row 27 on) prints whole on the page it starts.
         .print = {S::Result, 50, 3, 0, false, {27}},
         .widthTwips = 9225, .heightTwips = 7275},
        {.action = A::bcflcwb, .name = "bcflcwb", .caption = "财务费", .fileName = "补充规定财务费",
         .layout = "bcflitem11", .title = "财务费用（%）", .fill = &ratesheets::fillFinance,
         .print = {S::Result, 40, 3, 0}, .widthTwips = 9075, .heightTwips = 7275, .closesAfterPrint = false},
        {.action = A::bcfljsb, .name = "bcfljsb", .caption = "计划利润和税金", .fileName = "补充规定利润和税率",
         .layout = "bcfljsb", .fill = &ratesheets::fillProfitTax, .print = {S::Result, 50, 3, 0},
         .widthTwips = 9045, .heightTwips = 5625},
    };
}

} // namespace

// Callers get a reference to the one shared table and may keep it, or pointers into it, until the
// program ends; being const, it cannot gain or lose entries under them.
const std::vector<SheetReport>& sheetReports()
{
    // Built on the first call rather than at program start, so the lists functions it calls are
    // not run during the start-up of other static objects. The language makes this first build
    // happen once even if several threads arrive together.
    static const std::vector<SheetReport> table = buildTable();
    return table;
}

// Finds an entry by walking the table and taking the first match. Actions must therefore stay
// distinct: a second entry with the same action would never be found. The pointer belongs to the
// table and must not be deleted.
const SheetReport* sheetReport(Action action)
{
    for (const SheetReport& report : sheetReports())
        if (report.action == action)
            return &report;
    // An action that has no sheet here is an ordinary outcome, so callers must test for null
    // before using the entry.
    return nullptr;
}

// Decides whether a report prints for the code or library sheet being output. The tests run from
// the narrowest to the widest: a library sheet is matched by its library kind alone, a code-bound
// report by its code alone, and the rest print whatever is asked. For example, zxfb prints for the
// special fees code and no other, while gldjb prints for any code.
bool printsFor(const SheetReport& report, output::Code code, LibrarySheet printing)
{
    // This comes first because the library entries set no code of their own in the table; two
    // entries may share a kind, as the supplementary materials and vessels do, and then both
    // answer to it.
    if (report.librarySheet != LibrarySheet::None)
        return printing == report.librarySheet;
    if (report.printsForCodeOnly)
        return code == report.code;
    return true;
}

// Fills a report from the project alone. The prompter may be null for a report whose fill asks
// nothing; a report that asks, or that needs a whole run, is refused before the form is loaded.
Result<SheetBook> fillSheetReport(const SheetReport& report, const QSqlDatabase& project,
                                  const OutputOptions& options, Prompter* prompter)
{
    if (report.askingFill && !prompter)
        return Status::failure(QStringLiteral("fill ") + QString::fromLatin1(report.name),
                               QStringLiteral("the fill asks the user and has no prompter"));
    // A runFill takes a ReportRun, which cannot be made up from these arguments; such a report has
    // to go through the overload below. Without this test it would fall through to the list fill,
    // with no list set.
    if (report.runFill)
        return Status::failure(QStringLiteral("fill ") + QString::fromLatin1(report.name),
                               QStringLiteral("the fill needs the report run"));
    // One layout can serve several reports, the entry's title telling them apart: bcflitem11 is
    // loaded for four rate sheets, each with its own title. An entry without a title passes an
    // empty string. Titles hold Chinese text and are read as UTF-8, while names and layouts are
    // plain Latin letters and digits.
    Result<SheetBook> book = loadReportForm(QString::fromLatin1(report.layout),
                                            report.title ? QString::fromUtf8(report.title) : QString());
    if (!book.ok())
        return book;
    // The order of choice is askingFill, then fill, then list, so a list set beside a fill would
    // be ignored. The prompter can be dereferenced because a null one was turned away above for
    // exactly this case.
    const Status filled = report.askingFill ? report.askingFill(*book, project, *prompter)
                          : report.fill     ? report.fill(*book, project, options)
                                            : FillListSheet(book->currentSheet(), project, *report.list);
    // The partly filled book is dropped here, so a caller never receives a sheet with some of its
    // rows missing.
    if (!filled)
        return filled;
    // Added after the fill, so that the note follows the rows already written, and on each sheet
    // of the book, not just the current one. The note's text is asked for anew for each sheet.
    if (report.countNote) {
        for (Sheet& sheet : book->sheets)
            appendNoteRow(sheet, report.countNote());
    }
    // Runs last, when the figures are in the book; if it fails, the whole fill fails with it,
    // although the rows themselves were written.
    if (Status noted = noteStaleFees(*book, project, report.code); !noted)
        return noted;
    return book;
}

// The overload for callers that hold a whole run; it accepts any entry of the table. Reports
// without a runFill are passed to the overload above with the run's prompter, which is never null,
// so those that ask the user work from here.
Result<SheetBook> fillSheetReport(const SheetReport& report, ReportRun& run)
{
    if (!report.runFill)
        return fillSheetReport(report, run.project, run.options, &run.prompter);
    // This path passes no title and adds no count note. The one entry with a runFill, gjfxb3, sets
    // neither; an entry that did would have them ignored.
    Result<SheetBook> book = loadReportForm(QString::fromLatin1(report.layout));
    if (!book.ok())
        return book;
    if (Status filled = report.runFill(*book, run); !filled)
        return filled;
    // Repeated from the other overload, because a runFill report does not pass through it; a step
    // added after the fill there has to be added here too.
    if (Status noted = noteStaleFees(*book, run.project, report.code); !noted)
        return noted;
    return book;
}

// Prints a book already filled for the same entry; it fills nothing itself. The status of the
// printing call is returned unchanged.
Status printSheetReport(const SheetReport& report, const SheetBook& book, PageSurface& surface, Prompter& prompter)
{
    // An entry's own print function receives the whole book and takes precedence: the print
    // settings of the entry are then not read here, even where they are set, as for gjfxb3.
    if (report.printBook)
        return report.printBook(book, surface, prompter);
    // Only the book's current sheet is printed on this path, so a report that fills several sheets
    // needs a printBook to get them all on paper. For bcflqyglb the settings carry false and {27}:
    // rows 1 to 3 are not repeated on later pages, and the block from row 27 moves to a new page
    // if it would not end on the one where it starts.
    return printSheet(report.print.style, book.currentSheet(), surface, prompter, report.print.titleOffset,
                      report.print.headingRows, report.print.pageOffset, report.print.repeatHeadings,
                      report.print.blockStarts);
}

} // namespace reports
