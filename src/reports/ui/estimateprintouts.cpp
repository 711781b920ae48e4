#include "reports/ui/estimateprintouts.h"

#include "common/appsettings.h"
#include "reports/estimateprintout.h"
#include "reports/reportactions.h"
#include "reports/ui/printersurface.h"

namespace reports {

namespace {

QString documentTitle(EstimateForm form)
{
    switch (form) {
    case EstimateForm::Budget: return QStringLiteral("单位工程预算表");
    case EstimateForm::Investment: return QStringLiteral("单位工程估算表");
    case EstimateForm::Estimate: break;
    }
    return QStringLiteral("单位工程概算表");
}

// One document at the price of the run. The project is read before the
// printer is asked for anything, so a table that cannot be printed is named
// without a file or a job left behind.
StepResult printOut(ReportRun& run, EstimateForm form)
{
    EstimatePrintRequest request;
    request.form = form;
    request.market = run.market();
    // The tables ticked in the subtotal pick; a run without the pick has none.
    request.subtotalAfter = run.pickedTables;
    Result<EstimateDocument> document = loadEstimateDocument(run.project, form, request.market);
    if (!document.ok())
        return document.status();
    const QString proposed = run.settings.workDir + documentTitle(form)
                             + (request.market ? QStringLiteral("（市场价）") : QStringLiteral("（比选价）"))
                             + QStringLiteral(".pdf");
    return printDocument(run.prompter, proposed,
                         [&](PageSurface& surface) { return drawEstimateDocument(*document, request, surface); });
}

} // namespace

void installEstimatePrintouts(ReportActions& actions)
{
    actions.set(Action::PrintEstimateTable, [](ReportRun& run) -> StepResult {
        return printOut(run, run.settings.estimateKind == 2 ? EstimateForm::Budget : EstimateForm::Estimate);
    });
    actions.set(Action::PrintInvestEstTable,
                [](ReportRun& run) -> StepResult { return printOut(run, EstimateForm::Investment); });
}

} // namespace reports
