#include "reports/ui/analysisprinting.h"

#include "analysis/reporttables.h"
#include "common/appsettings.h"
#include "common/prompter.h"
#include "reports/analysisprintouts.h"
#include "reports/reportactions.h"
#include "reports/ui/printersurface.h"
#include "reports/unitvaluation.h"

namespace reports {

namespace {

// The document of a printout read, then drawn into a PDF named after the
// report or on the printer.
template <typename Document>
StepResult printOut(ReportRun& run, const Result<Document>& document, const char* title,
                    Status (*draw)(const Document&, const OutputOptions&, PageSurface&))
{
    if (!document.ok())
        return StepResult(document.status());
    const QString proposed = run.settings.workDir + QString::fromUtf8(title) + QStringLiteral(".pdf");
    return StepResult(printDocument(run.prompter, proposed,
                                    [&](PageSurface& surface) { return draw(*document, run.options, surface); }));
}

} // namespace

void installAnalysisPrintouts(ReportActions& actions)
{
    actions.set(Action::PrintMainMaterialAnalysis, [](ReportRun& run) -> StepResult {
        Result<MainMaterialAnalysis> analysis = loadMainMaterialAnalysis(run.project, run.settings, run.open);
        if (analysis.ok() && !analysis->anyRow()) {
            // No table uses a main material: there is nothing to print.
            run.prompter.message(analysis::kNoMainMaterial);
            return StepResult::stop();
        }
        return printOut(run, analysis, "主材综合分析表", &drawMainMaterialAnalysis);
    });
    // 单位估价表 (60): the tables built before the printer is asked for
    // anything; with none taken (a pick without a tick) nothing is printed.
    actions.set(Action::PrintUnitValuationTable, [](ReportRun& run) -> StepResult {
        Result<Valuation> valuation = prepareValuation(run, ValuationForm::Printout);
        if (!valuation.ok())
            return StepResult(valuation.status());
        if (valuation->tables.empty())
            return StepResult::next();
        const QString proposed =
            run.settings.workDir + unitValuationFileName(ValuationForm::Printout, run.market()) + QStringLiteral(".pdf");
        return StepResult(printDocument(run.prompter, proposed, [&](PageSurface& surface) {
            return drawUnitValuation(*valuation, surface);
        }));
    });
    actions.set(Action::ExcelUnitValuationSheets, &exportUnitValuationSheets);
    actions.set(Action::ExcelUnitAnalysisSheets, &exportUnitAnalysisSheets);
    actions.set(Action::PrintMainMatSummary, [](ReportRun& run) -> StepResult {
        return printOut(run, loadMainMatSummary(run.project, run.settings.estimateKind), "主材汇总表",
                        &drawMainMatSummary);
    });
    actions.set(Action::PrintVesselSummary, [](ReportRun& run) -> StepResult {
        return printOut(run, loadVesselSummary(run.project), "船机汇总表", &drawVesselSummary);
    });
}

} // namespace reports
