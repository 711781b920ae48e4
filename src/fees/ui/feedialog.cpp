/*
 * Chains the modal pages of the fee calculation and turns their results into one yes or no. The
 * run object is opened first and shared by both pages: page 1 puts the parameters into it, page 2
 * the ranges, and page 2 starts the calculation. A page is loaded before it is executed, since
 * load() fills its controls and, for page 1, decides whether it is shown at all.
 */
#include "fees/ui/feedialog.h"

#include "common/appsettings.h"
#include "common/prompter.h"
#include "common/taskstate.h"
#include "fees/feerun.h"
#include "fees/ui/fbgcgl.h"
#include "fees/ui/qfcalc1.h"
#include "fees/ui/qfcalc2.h"
#include "fees/ui/qfcalc3.h"

bool runFeeDialog(AppSettings& settings, OpenProject& open, TaskState& task, Prompter& prompter,
                  const QSqlDatabase& project, fees::FeeRun& run, QWidget* parent)
{
    run.open(settings, open);
    qfcalc1 page1(settings, open, task, prompter, project, run, parent);
    switch (page1.load()) {
    case qfcalc1::Start::Closed: return false;
    // Page 1 has already filled run.params, so page 2 follows without exec() or the special fees
    // question.
    case qfcalc1::Start::KeepChoices: break;
    case qfcalc1::Start::Show:
        if (page1.exec() != QDialog::Accepted)
            return false;
        if (prompter.ask(QStringLiteral("是否编辑专项费用"), Prompter::Buttons::YesNo, Prompter::Answer::No,
                         Prompter::Icon::Question, QStringLiteral("取费计算"))
                == Prompter::Answer::Yes
            && !openSpecialFees(settings, open, prompter, project, parent)) {
            run.cancelDialog();
            task.allowDeactivate = false; // page 1 allowed it for the pages that no longer follow
            return false;
        }
        break;
    }
    qfcalc2 page2(settings, open, task, prompter, project, run, parent);
    page2.load();
    // Accepted comes only from a completed run, so it serves as the result.
    const bool completed = page2.exec() == QDialog::Accepted;
    task.allowDeactivate = false;
    return completed;
}

bool openSpecialFees(AppSettings& settings, OpenProject& open, Prompter& prompter, const QSqlDatabase& project,
                     QWidget* parent)
{
    qfcalc3 list(settings, open, prompter, project, parent);
    list.load();
    return list.exec() == QDialog::Accepted;
}

void openBillItems(Prompter& prompter, const QSqlDatabase& project, QWidget* parent)
{
    fbgcgl window(prompter, project, parent);
    window.load();
    window.exec();
}
