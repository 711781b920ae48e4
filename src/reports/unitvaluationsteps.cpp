// The dispatch steps of the unit valuation (60) and its analysis (75): the
// tables taken (all, or those picked in the compilation window, handed over
// as a value), built once, the scratch tables left as each table's pass
// leaves them, then the workbook, or the filled book of the window.

#include "common/prompter.h"
#include "reports/feereports.h"
#include "reports/reportactions.h"
#include "reports/sheet.h"
#include "common/outputcodes.h"
#include "reports/stalefees.h"
#include "reports/unitvaluation.h"

namespace reports {

namespace {

ValuationRequest requestOf(const ReportRun& run, ValuationForm form)
{
    ValuationRequest request;
    request.form = form;
    request.market = run.market();
    request.picking = run.options.check1;
    request.picked = run.pickedTables;
    return request;
}

} // namespace

Result<Valuation> prepareValuation(ReportRun& run, ValuationForm form)
{
    // The names of the lines come from the resource analysis: refreshed
    // first when it is stale.
    if (Status analysed = refreshStaleAnalysis(run); !analysed)
        return analysed;
    Result<Valuation> valuation = loadValuation(run.project, run.settings, run.open, requestOf(run, form));
    if (!valuation.ok())
        return valuation;
    // The printout writes no table.
    if (!valuation->hasFeeResult || form == ValuationForm::Printout)
        return valuation;
    if (Status written = writeValuationScratch(run.project, *valuation, form); !written)
        return written;
    return valuation;
}

QString unitValuationFileName(ValuationForm form, bool market)
{
    return (form == ValuationForm::AnalysisSheets ? QStringLiteral("单位估价分析表") : QStringLiteral("单位估价表"))
           + (market ? QStringLiteral("（市场价）") : QStringLiteral("（比选价）"));
}

StepResult exportUnitValuationSheets(ReportRun& run)
{
    Result<Valuation> valuation = prepareValuation(run, ValuationForm::ValuationSheets);
    if (!valuation.ok())
        return StepResult(valuation.status());
    Result<SheetBook> book = valuationWorkbook(*valuation);
    if (!book.ok())
        return StepResult(book.status());
    return StepResult(exportWorkbook(run, *book, unitValuationFileName(ValuationForm::ValuationSheets, run.market())));
}

StepResult exportUnitAnalysisSheets(ReportRun& run)
{
    Result<Valuation> valuation = prepareValuation(run, ValuationForm::AnalysisSheets);
    if (!valuation.ok())
        return StepResult(valuation.status());
    if (!valuation->hasFeeResult) {
        run.prompter.message(kFeesFirst);
        return StepResult::stop();
    }
    Result<SheetBook> book = analysisBook(*valuation, AnalysisBookKind::Workbook);
    if (!book.ok())
        return StepResult(book.status());
    if (Status noted = noteStaleFees(*book, run.project, output::Code::UnitAnalysis); !noted)
        return StepResult(noted);
    return StepResult(exportWorkbook(run, *book, unitValuationFileName(ValuationForm::AnalysisSheets, run.market())));
}

Status fillUnitAnalysisWindow(SheetBook& book, ReportRun& run)
{
    Result<Valuation> valuation = prepareValuation(run, ValuationForm::AnalysisSheets);
    if (!valuation.ok())
        return valuation.status();
    if (!valuation->hasFeeResult) {
        // The window shows its bare form.
        run.prompter.message(kFeesFirst);
        return Status::success();
    }
    Result<SheetBook> filled = analysisBook(*valuation, AnalysisBookKind::Window);
    if (!filled.ok())
        return filled.status();
    book = std::move(*filled);
    return Status::success();
}

} // namespace reports
