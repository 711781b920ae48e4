#include "common/feeresultstore.h"
#include "common/prompter.h"
#include "reports/feereports.h"
#include "reports/reportactions.h"
#include "reports/resultrows.h"

namespace reports {

namespace {

// What the pass built without is told before the report shows; the report
// then goes on.
void warn(ReportRun& run, const PassNotes& notes)
{
    if (!notes.empty())
        run.prompter.message(notes.warning(), Prompter::Buttons::Ok, Prompter::Icon::Warning);
}

StepResult needingFees(ReportRun& run, const Result<bool>& built, const PassNotes& notes)
{
    if (!built.ok())
        return StepResult(built.status());
    if (!*built) {
        run.prompter.message(kFeesFirst);
        return StepResult::stop();
    }
    warn(run, notes);
    return StepResult::next();
}

using FeePass = Result<bool> (*)(const QSqlDatabase&, int, PassNotes*);
using QuotationPass = Status (*)(const QSqlDatabase&, int, PassNotes*);

void connect(ReportActions& actions, Action action, FeePass pass)
{
    actions.set(action, [pass](ReportRun& run) {
        PassNotes notes;
        const Result<bool> built = pass(run.project, run.priceBasis(), &notes);
        return needingFees(run, built, notes);
    });
}

// Without a fee result these passes list the direct-cost prices, which
// their reports would then total as the cost of the works: such a report is
// refused as the others on the fee result are.
void connect(ReportActions& actions, Action action, QuotationPass pass)
{
    actions.set(action, [pass](ReportRun& run) {
        const Result<bool> feeResult =
            feeresult::Store(run.project).hasRow(feeresult::OneRow::Result, QStringLiteral("read gystableres"));
        if (!feeResult.ok())
            return StepResult(feeResult.status());
        if (!*feeResult) {
            run.prompter.message(kFeesFirst);
            return StepResult::stop();
        }
        PassNotes notes;
        Status built = pass(run.project, run.priceBasis(), &notes);
        if (built.ok())
            warn(run, notes);
        return StepResult(std::move(built));
    });
}

} // namespace

void installFeeReportPasses(ReportActions& actions)
{
    connect(actions, Action::BuildConstrInstallCosts, &BuildConstrInstallCosts);
    connect(actions, Action::BuildBillItemFees, &BuildBillItemFees);
    connect(actions, Action::BuildUnitAnalysisSummary1, &BuildUnitAnalysisSummary1);
    connect(actions, Action::BuildUnitAnalysisSummary2, &BuildUnitAnalysisSummary2);
    connect(actions, Action::BuildBidQuotation, &BuildBidQuotation);
    connect(actions, Action::BuildBillOfQuantities, &BuildBillOfQuantities);
}

} // namespace reports
