#include "reports/listexports.h"

#include "reports/listsheet.h"
#include "reports/listspecs.h"
#include "reports/sheet.h"
#include "reports/sheetlayout.h"

namespace reports {

namespace {

Result<std::unique_ptr<ListRowBuilder>> specialFeeTotal(const QSqlDatabase& project)
{
    Result<double> tax = lastTaxRate(project);
    if (!tax.ok())
        return tax.status();
    return std::unique_ptr<ListRowBuilder>(std::make_unique<SpecialFeeRows>(*tax));
}

std::vector<ListExport> buildTable()
{
    using A = Action;
    return {
        {.action = A::ExcelLabourMaterialPrices, .code = 56, .preparation = A::BuildLabourMaterialPriceTable,
         .fileName = "人工、材料单价表", .layout = "gldjb", .list = &lists::unitPrices()},
        {.action = A::ExcelCompositeMaterialPrices, .code = 57, .preparation = A::BuildCompositeMaterialPrices,
         .fileName = "复合材料单价表", .layout = "fhclb", .list = &lists::compositePrices()},
        {.action = A::ExcelVesselPrices, .code = 58, .preparation = A::BuildVesselPriceTable,
         .fileName = "船机单价表", .layout = "cjdjb", .list = &lists::unitPrices()},
        {.action = A::ExcelAllUnitPrices, .code = 59, .preparation = A::BuildAllUnitPriceTable,
         .fileName = "工料机单价表", .layout = "gljdjb", .list = &lists::unitPrices()},
        {.action = A::ExcelSpecialFees, .code = 64, .preparation = std::nullopt, .fileName = "专项费用表",
         .layout = "zxfb", .list = &lists::specialFeeExport(), .closing = &specialFeeTotal},
        {.action = A::ExcelLabourMaterialList, .code = 67, .preparation = A::BuildLabourMaterialList,
         .fileName = "工料清单", .layout = "glqdb", .list = &lists::labourMaterialExport()},
        {.action = A::ExcelVesselList, .code = 68, .preparation = A::BuildVesselList, .fileName = "船机清单",
         .layout = "glqdb", .title = "船   机  清  单", .list = &lists::vesselExport()},
        // The supplementary library's lists, from its output dialog.
        {.action = A::ExcelSupplMaterialList, .code = 0, .preparation = std::nullopt, .fileName = "补充材料",
         .layout = "bcclprtb", .list = &lists::supplMaterials(), .source = ReportSource::SupplementaryLibrary},
        {.action = A::ExcelSupplVesselList, .code = 0, .preparation = std::nullopt, .fileName = "补充船机",
         .layout = "bccjprtb", .list = &lists::supplVessels(), .source = ReportSource::SupplementaryLibrary},
    };
}

} // namespace

const std::vector<ListExport>& listExports()
{
    static const std::vector<ListExport> table = buildTable();
    return table;
}

const ListExport* listExport(Action action)
{
    for (const ListExport& member : listExports())
        if (member.action == action)
            return &member;
    return nullptr;
}

Result<SheetBook> listExportBook(const ListExport& member, const QSqlDatabase& project)
{
    Result<SheetBook> book = loadReportForm(QString::fromLatin1(member.layout),
                                            member.title ? QString::fromUtf8(member.title) : QString());
    if (!book.ok())
        return book;
    std::unique_ptr<ListRowBuilder> closing;
    if (member.closing) {
        Result<std::unique_ptr<ListRowBuilder>> made = member.closing(project);
        if (!made.ok())
            return made.status();
        closing = std::move(*made);
    }
    // In a workbook a Null part leaves its joined text out.
    ListSpec spec = *member.list;
    spec.nulls = NullText::Propagates;
    if (Status filled = FillListSheet(book->currentSheet(), project, spec, closing.get()); !filled)
        return filled;
    return book;
}

void installListExports(ReportActions& actions)
{
    for (const ListExport& member : listExports()) {
        actions.set(member.action, [&member](ReportRun& run) {
            Result<SheetBook> book = listExportBook(member, run.project);
            if (!book.ok())
                return StepResult(book.status());
            return StepResult(exportWorkbook(run, *book, QString::fromUtf8(member.fileName)));
        });
    }
}

} // namespace reports
