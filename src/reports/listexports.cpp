/*
 * Builds the Excel workbooks of the list reports from one table of rows. The table is made once;
 * installListExports registers a step for each row, and the step calls listExportBook and hands
 * the result to exportWorkbook. listExportBook loads the form, makes the optional closing builder,
 * fills the sheet and then adds the notes. What differs between exports is held in the rows, so
 * the code that builds a book has no branch for a particular report.
 */
#include "reports/listexports.h"

#include "reports/analysisforms.h"
#include "reports/bidquotationsheet.h"
#include "reports/listsheet.h"
#include "reports/listspecs.h"
#include "reports/sheet.h"
#include "reports/sheetlayout.h"
#include "reports/stalefees.h"

namespace reports {

namespace {

// Gives specialFeeRows the signature a closing needs: the pointer is converted to the base builder
// and ownership passes to the caller. The options are unused, as nothing here depends on the price
// basis.
Result<std::unique_ptr<ListRowBuilder>> specialFeeTotal(const QSqlDatabase& project, const OutputOptions&)
{
    Result<std::unique_ptr<SpecialFeeRows>> rows = specialFeeRows(project);
    if (!rows.ok())
        return rows.status();
    return std::unique_ptr<ListRowBuilder>(std::move(*rows));
}

// The surcharge at the chosen price and the special fees under the lines.
Result<std::unique_ptr<ListRowBuilder>> quotationClosing(const QSqlDatabase& project, const OutputOptions& options)
{
    // The price basis is fixed here, when the closing is made; the builder receives figures
    // already read for it.
    Result<QuotationClosing> closing = readQuotationClosing(project, options.market);
    if (!closing.ok())
        return closing.status();
    return std::unique_ptr<ListRowBuilder>(std::make_unique<QuotationClosingRows>(std::move(*closing)));
}

// Rows with an output code leave fileName out because buildTable fills it in; the two with C::None
// have to write it. The addresses of the list specs are kept for as long as the table lives, so
// the lists functions must return objects that last as long. Specs may be shared: three price
// exports use unitPrices() and differ in form and preparation.
std::vector<ListExport> buildRows()
{
    using A = Action;
    using C = output::Code;
    return {
        {.action = A::ExcelVesselSummary, .code = C::VesselSummary, .preparation = A::BuildVesselSummary,
         .layout = "cjhzb", .list = &lists::vesselSummary()},
        {.action = A::ExcelLabourMaterialPrices, .code = C::LabourMaterialPrices,
         .preparation = A::BuildLabourMaterialPriceTable, .layout = "gldjb",
         .list = &lists::unitPrices()},
        {.action = A::ExcelCompositeMaterialPrices, .code = C::CompositeMaterialPrices,
         .preparation = A::BuildCompositeMaterialPrices, .layout = "fhclb",
         .list = &lists::compositePrices()},
        {.action = A::ExcelVesselPrices, .code = C::VesselPrices, .preparation = A::BuildVesselPriceTable,
         .layout = "cjdjb", .list = &lists::unitPrices()},
        {.action = A::ExcelAllUnitPrices, .code = C::AllUnitPrices, .preparation = A::BuildAllUnitPriceTable,
         .layout = "gljdjb", .list = &lists::unitPrices()},
        {.action = A::ExcelSpecialFees, .code = C::SpecialFees, .preparation = std::nullopt,
         .layout = "zxfb", .list = &lists::specialFeeExport(), .closing = &specialFeeTotal},
        {.action = A::ExcelLabourMaterialList, .code = C::LabourMaterialList,
         .preparation = A::BuildLabourMaterialList, .layout = "glqdb",
         .list = &lists::labourMaterialExport(), .countNote = &labourMaterialListCountNote},
        {.action = A::ExcelVesselList, .code = C::VesselList, .preparation = A::BuildVesselList,
         .layout = "glqdb", .title = "船   机  清  单", .list = &lists::vesselExport()},
        // The self-compiled library's valuation, from its own output dialog.
        {.action = A::ExcelSelfQuotaTable, .code = C::SelfQuotaValuation, .preparation = std::nullopt,
         .layout = "zbdeb", .list = &lists::selfQuotaValuation(), .source = ReportSource::SelfQuotaLibrary},
        // The reports on the fee result.
        {.action = A::ExcelBidQuotation, .code = C::BidQuotation, .preparation = A::BuildBidQuotation,
         .layout = "tbbjb", .list = &lists::quotationExport(), .closing = &quotationClosing},
        {.action = A::ExcelBillOfQuantities, .code = C::BillOfQuantities, .preparation = A::BuildBillOfQuantities,
         .layout = "gclqdv", .list = &lists::quotationExport(), .closing = &quotationClosing},
        {.action = A::ExcelUnitAnalysisSummary1, .code = C::UnitAnalysisSummary1,
         .preparation = A::BuildUnitAnalysisSummary1, .layout = "gjfxb1",
         .list = &lists::unitAnalysisSummary1()},
        {.action = A::ExcelUnitAnalysisSummary2, .code = C::UnitAnalysisSummary2,
         .preparation = A::BuildUnitAnalysisSummary2, .layout = "gjfxb2",
         .list = &lists::unitAnalysisSummary2()},
        {.action = A::ExcelBillItemFees, .code = C::BillItemFees, .preparation = A::BuildBillItemFees,
         .layout = "jagcb", .list = &lists::billItemFees()},
        // The supplementary library's lists, from its output dialog.
        {.action = A::ExcelSupplMaterialList, .code = C::None, .preparation = std::nullopt, .fileName = "补充材料",
         .layout = "bcclprtb", .list = &lists::supplMaterials(), .source = ReportSource::SupplementaryLibrary},
        {.action = A::ExcelSupplVesselList, .code = C::None, .preparation = std::nullopt, .fileName = "补充船机",
         .layout = "bccjprtb", .list = &lists::supplVessels(), .source = ReportSource::SupplementaryLibrary},
    };
}

// A workbook is named after its output's caption.
std::vector<ListExport> buildTable()
{
    std::vector<ListExport> table = buildRows();
    // A row whose code is not found among the outputs keeps the name it was given. Only the
    // caption's pointer is stored, so the caption must outlive this table.
    for (ListExport& member : table)
        if (const output::Output* row = output::find(member.code))
            member.fileName = row->caption;
    return table;
}

} // namespace

const std::vector<ListExport>& listExports()
{
    // Built on the first call and never changed afterwards, so pointers and references to its rows
    // stay valid. listExport and the steps installed below rely on that.
    static const std::vector<ListExport> table = buildTable();
    return table;
}

const ListExport* listExport(Action action)
{
    // The first match wins, so an action must stand in one row only; a second row with it would
    // not be found here.
    for (const ListExport& member : listExports())
        if (member.action == action)
            return &member;
    return nullptr;
}

// The first step that fails ends the work and its status is returned in place of a book. The order
// matters: the closing must exist before the fill, which feeds it every record, and the count note
// is appended once the data rows are in.
Result<SheetBook> listExportBook(const ListExport& member, const QSqlDatabase& project, const OutputOptions& options)
{
    // An empty title is passed when the row has none. The vessel list needs its own because it
    // uses the same form, glqdb, as the labour and material list.
    Result<SheetBook> book = loadReportForm(QString::fromLatin1(member.layout),
                                            member.title ? QString::fromUtf8(member.title) : QString());
    if (!book.ok())
        return book;
    // Owned here so that it lives through the fill, which only borrows it; it stays null for a row
    // without a closing.
    std::unique_ptr<ListRowBuilder> closing;
    if (member.closing) {
        Result<std::unique_ptr<ListRowBuilder>> made = member.closing(project, options);
        if (!made.ok())
            return made.status();
        closing = std::move(*made);
    }
    // In a workbook a Null part leaves its joined text out.
    ListSpec spec = *member.list;
    // Changed on the copy, because the spec behind member.list is shared by every user of that
    // list.
    spec.nulls = NullText::Propagates;
    if (Status filled = FillListSheet(book->currentSheet(), project, spec, closing.get()); !filled)
        return filled;
    if (member.countNote)
        appendNoteRow(book->currentSheet(), member.countNote());
    if (Status noted = noteStaleFees(*book, project, member.code); !noted)
        return noted;
    return book;
}

void installListExports(ReportActions& actions)
{
    for (const ListExport& member : listExports()) {
        // The step runs long after this loop has ended. Capturing the row by reference is valid
        // because it lies in the static table, not in a local copy.
        actions.set(member.action, [&member](ReportRun& run) {
            Result<SheetBook> book = listExportBook(member, run.project, run.options);
            if (!book.ok())
                return StepResult(book.status());
            // A library's list goes where the user says; a project's report
            // into the working folder.
            const QString name = QString::fromUtf8(member.fileName);
            return StepResult(member.source == ReportSource::ResultFile ? exportWorkbook(run, *book, name)
                                                                        : exportWorkbook(run, *book, name));
        });
    }
}

} // namespace reports
