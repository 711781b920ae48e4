/*
 * Fills a fee window from the run, then refuses it, exports its workbook or shows it modally, with
 * one template serving both print items.
 */
#include "reports/ui/feereports.h"

#include "common/prompter.h"
#include "reports/feereport.h"
#include "reports/reportactions.h"
#include "reports/ui/feereportwindows.h"

#include <QApplication>

namespace reports {

namespace {

template <class Window>
StepResult showFeeReport(ReportRun& run)
{
    Window window(run, QApplication::activeWindow());
    if (Status loaded = window.load(); !loaded)
        return loaded;
    // Checked ahead of the Excel branch, so an export without a fee result is refused too.
    if (!window.hasFeeResult()) {
        run.prompter.beep();
        run.prompter.message(noFeeResultText());
        return StepResult::stop();
    }
    if (run.options.excel)
        return window.exportBook();
    window.exec();
    return StepResult::next();
}

} // namespace

void installFeeReports(ReportActions& actions)
{
    actions.set(Action::qfhzb1, &showFeeReport<::qfhzb1>);
    actions.set(Action::qfmxb1, &showFeeReport<::qfmxb1>);
}

} // namespace reports
