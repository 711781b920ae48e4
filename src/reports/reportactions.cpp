#include "reports/reportactions.h"

#include "common/appstate.h"
#include "reports/xlsxexport.h"

namespace reports {

namespace {

const char* const kNames[] = {
    "AnalyseResources",
    "BuildMainMaterialSummary",
    "BuildVesselSummary",
    "BuildAllUnitPriceTable",
    "BuildLabourMaterialPriceTable",
    "BuildCompositeMaterialPrices",
    "BuildVesselPriceTable",
    "BuildMainMaterialAnalysis",
    "BuildLabourMaterialList",
    "BuildVesselList",
    "BuildMainResults",
    "BuildConstrInstallCosts",
    "BuildBillItemFees",
    "BuildUnitAnalysisSummary1",
    "BuildUnitAnalysisSummary2",
    "BuildBidQuotation",
    "BuildBillOfQuantities",
    "PrintEstimateTable",
    "PrintInvestEstTable",
    "PrintMainMatSummary",
    "PrintVesselSummary",
    "PrintMainMaterialAnalysis",
    "PrintUnitValuationTable",
    "ExcelEstimateSheet",
    "ExcelInvestmentEstimateSheet",
    "ExcelVesselSummary",
    "ExcelLabourMaterialPrices",
    "ExcelCompositeMaterialPrices",
    "ExcelVesselPrices",
    "ExcelAllUnitPrices",
    "ExcelSpecialFees",
    "ExcelLabourMaterialList",
    "ExcelVesselList",
    "ExcelBidQuotation",
    "ExcelMainResults",
    "ExcelBillOfQuantities",
    "ExcelUnitAnalysisSummary1",
    "ExcelUnitAnalysisSummary2",
    "ExcelBillItemFees",
    "ExcelUnitValuationSheets",
    "ExcelUnitAnalysisSheets",
    "prtgys",
    "prtZC",
    "prtcjhz",
    "prtgljdj",
    "prtglqf",
    "qfhzb1",
    "qfmxb1",
    "prtclfxb",
    "PRT_gljxz",
    "Prtgljqd",
    "PRT_glxz",
    "PRT_cjxz",
    "tbbjbv",
    "zxfb",
    "gldjb",
    "FHCLB",
    "cjdjb",
    "gljdjb",
    "glqdb",
    "cjqdb",
    "cgb",
    "gclqdv",
    "gjfxb1",
    "gjfxb2",
    "gjfxb3",
    "jagcb",
    "fminpt",
};
static_assert(std::size(kNames) == kActionCount, "one name per step");

} // namespace

QString actionName(Action action)
{
    return QString::fromLatin1(kNames[static_cast<size_t>(action)]);
}

Status exportWorkbook(ReportRun& run, const SheetBook& book, const QString& reportName)
{
    const QString path = exportPath(run.state.workDir, reportName);
    if (Status written = writeXlsx(book, path); !written)
        return written;
    return run.host.openDocument(path);
}

void installPreparationPasses(ReportActions& actions)
{
    // The passes of the resource analysis (Action::AnalyseResources to
    // Action::BuildMainResults) and of the report tables on the fee result
    // (Action::BuildConstrInstallCosts to Action::BuildBillOfQuantities) are
    // connected here as they become available, each as
    //     actions.set(Action::BuildVesselList, [](ReportRun& run) -> StepResult { ... });
    // A pass that refuses with a message of its own returns StepResult::stop().
    Q_UNUSED(actions);
}

} // namespace reports
