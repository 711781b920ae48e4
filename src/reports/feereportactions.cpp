#include "common/prompter.h"
#include "reports/feereports.h"
#include "reports/reportactions.h"

namespace reports {

namespace {

StepResult needingFees(ReportRun& run, const Result<bool>& built)
{
    if (!built.ok())
        return StepResult(built.status());
    if (!*built) {
        run.prompter.message(kFeesFirst);
        return StepResult::stop();
    }
    return StepResult::next();
}

} // namespace

void installFeeReportPasses(ReportActions& actions)
{
    actions.set(Action::BuildConstrInstallCosts, [](ReportRun& run) {
        return needingFees(run, BuildConstrInstallCosts(run.project, run.priceBasis()));
    });
    actions.set(Action::BuildBillItemFees,
                [](ReportRun& run) { return needingFees(run, BuildBillItemFees(run.project, run.priceBasis())); });
    actions.set(Action::BuildUnitAnalysisSummary1, [](ReportRun& run) {
        return needingFees(run, BuildUnitAnalysisSummary1(run.project, run.priceBasis()));
    });
    actions.set(Action::BuildUnitAnalysisSummary2, [](ReportRun& run) {
        return needingFees(run, BuildUnitAnalysisSummary2(run.project, run.priceBasis()));
    });
    // Without a fee result these two list the direct-cost prices.
    actions.set(Action::BuildBidQuotation,
                [](ReportRun& run) { return StepResult(BuildBidQuotation(run.project, run.priceBasis())); });
    actions.set(Action::BuildBillOfQuantities,
                [](ReportRun& run) { return StepResult(BuildBillOfQuantities(run.project, run.priceBasis())); });
}

} // namespace reports
