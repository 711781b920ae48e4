/*
 * Runs the screen views as steps of a report run: each step reads its data from the project,
 * builds a window on the stack from it and shows that modally. A failed read becomes the step's
 * result, and the window that needed the data does not open. installScreenGrids hands the steps to
 * the dispatch, which calls them with the current ReportRun.
 */
#include "reports/ui/screengrids.h"

#include "common/appsettings.h"
#include "common/prompter.h"
#include "reports/estimateview.h"
#include "reports/feeviews.h"
#include "reports/reportactions.h"
#include "reports/resourceviews.h"
#include "reports/sheet.h"
#include "reports/ui/prtcjhz.h"
#include "reports/ui/prtgljdj.h"
#include "reports/ui/prtglqf.h"
#include "reports/ui/prtglqf2.h"
#include "reports/ui/prtglqf3.h"
#include "reports/ui/prtglqf4.h"
#include "reports/ui/prtgys.h"
#include "reports/ui/prtzc.h"

namespace reports {

namespace {

// Shows a view modally; its return button brings the output window back.
StepResult showView(ReportRun& run, QDialog& view)
{
    // Only an accepted view brings the output window back. A rejected one still gives next, so
    // closing a view does not count as a failure of the step.
    if (view.exec() == QDialog::Accepted)
        run.host.showOutputWindowAgain();
    return StepResult::next();
}

StepResult estimateView(ReportRun& run)
{
    Result<EstimateView> view = readEstimateView(run.project, run.settings.estimateKind);
    if (!view.ok())
        return StepResult(view.status());
    // The result is not used again, so its contents are moved into the window.
    prtgys window(std::move(*view));
    return showView(run, window);
}

// The summary on screen, or with the Excel box ticked (print item 52) as a
// workbook in the working folder, opened for the user.
StepResult mainMaterialView(ReportRun& run)
{
    // Read before the choice of output, because the workbook and the window are both made from
    // these lines.
    Result<std::vector<MainMaterialLine>> lines = readMainMaterialLines(run.project, run.settings.estimateKind);
    if (!lines.ok())
        return StepResult(lines.status());
    if (run.options.excel) {
        Result<SheetBook> book = mainMaterialWorkbook(run.project, *lines);
        if (!book.ok())
            return StepResult(book.status());
        // The export's status becomes the step's result, so a workbook that could not be written
        // fails the step.
        return StepResult(exportWorkbook(run, *book, QStringLiteral("主材汇总表")));
    }
    prtZC window(*lines);
    return showView(run, window);
}

StepResult vesselView(ReportRun& run)
{
    Result<std::vector<VesselRow>> rows = readVesselRows(run.project);
    if (!rows.ok())
        return StepResult(rows.status());
    prtcjhz window(*rows);
    return showView(run, window);
}

StepResult unitPriceView(ReportRun& run)
{
    Result<std::vector<UnitPriceRow>> rows = readUnitPriceRows(run.project);
    if (!rows.ok())
        return StepResult(rows.status());
    prtgljdj window(std::move(*rows));
    return showView(run, window);
}

// The four fee result windows one after the other, each read when it opens;
// closing one by its close box ends the chain, the last one's continue
// button brings the output window back.
StepResult feeChain(ReportRun& run)
{
    // Two layers: the Result tells whether the read worked, the optional inside it whether there
    // is a fee result at all. An empty optional is no error, but it ends in stop, not next, after
    // a beep and a message.
    Result<std::optional<FeeOverview>> overview = readFeeOverview(run.project, run.settings.estimateKind);
    if (!overview.ok())
        return StepResult(overview.status());
    if (!*overview) {
        run.prompter.beep();
        run.prompter.message(QStringLiteral("本工程未取费！"));
        return StepResult::stop();
    }
    {
        // The block destroys this window before the next read starts. Closing it gives next
        // without showOutputWindowAgain, and the later tables are then not read.
        prtglqf window(**overview);
        if (window.exec() != QDialog::Accepted)
            return StepResult::next();
    }
    {
        Result<std::array<CategoryCostRow, 14>> costs = readCategoryCosts(run.project);
        if (!costs.ok())
            return StepResult(costs.status());
        prtglqf2 window(*costs);
        if (window.exec() != QDialog::Accepted)
            return StepResult::next();
    }
    {
        // Read only after the second window is accepted, so a failure here ends the chain when two
        // windows have already been seen.
        Result<std::array<std::array<QString, 2>, 13>> totals = readFeeKindTotals(run.project);
        if (!totals.ok())
            return StepResult(totals.status());
        prtglqf3 window(*totals);
        if (window.exec() != QDialog::Accepted)
            return StepResult::next();
    }
    Result<FeeDetails> details = readFeeDetails(run.project);
    if (!details.ok())
        return StepResult(details.status());
    prtglqf4 window(std::move(*details));
    // The first three windows call exec themselves; only this one goes through showView, which
    // brings the output window back.
    return showView(run, window);
}

} // namespace

// Stores plain functions that get their ReportRun when called, so nothing of a particular run is
// kept here.
void installScreenGrids(ReportActions& actions)
{
    actions.set(Action::prtgys, estimateView);
    actions.set(Action::prtZC, mainMaterialView);
    actions.set(Action::prtcjhz, vesselView);
    actions.set(Action::prtgljdj, unitPriceView);
    actions.set(Action::prtglqf, feeChain);
}

} // namespace reports
