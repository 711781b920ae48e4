#include "reports/reportactions.h"

#include "analysis/reporttables.h"
#include "analysis/resourceanalysis.h"
#include "common/appsettings.h"
#include "common/openproject.h"
#include "common/progress.h"
#include "common/prompter.h"
#include "reports/feereports.h"
#include "reports/xlsxexport.h"

#include <QDir>
#include <QFileInfo>

namespace reports {

namespace {

const char* const kNames[] = {
#define ZQ_ACTION_NAME(name) #name,
    ZQ_REPORT_ACTIONS(ZQ_ACTION_NAME)
#undef ZQ_ACTION_NAME
};
static_assert(std::size(kNames) == kActionCount, "one name per step");

} // namespace

QString actionName(Action action)
{
    return QString::fromLatin1(kNames[static_cast<size_t>(action)]);
}

Status exportWorkbook(ReportRun& run, const SheetBook& book, const QString& reportName)
{
    // The user says where it goes: the report's name in the working folder
    // is only the offer, and an earlier workbook is replaced only on Yes.
    const QString path = askWorkbookPath(run.prompter, exportPath(run.settings.workDir, reportName));
    if (path.isEmpty())
        return Status::success();
    return writeAndOpenWorkbook(run.prompter, run.host, book, path);
}

Status writeAndOpenWorkbook(Prompter& prompter, DispatchHost& host, const SheetBook& book, const QString& path)
{
    if (Status written = writeXlsx(book, path); !written)
        return written;
    // The workbook is written: that no program opens it is told, not failed.
    if (Status opened = host.openDocument(path); !opened.ok())
        prompter.message(QStringLiteral("Excel文件已经写成：%1\n%2")
                             .arg(QDir::toNativeSeparators(path),
                                  opened.userText().isEmpty()
                                      ? QStringLiteral("没有程序能打开它，请用表格程序打开该文件。")
                                      : opened.userText()),
                         Prompter::Buttons::Ok, Prompter::Icon::Information);
    return Status::success();
}

namespace {

// The analysis shows its status text in the compilation window's status panel.
class StatusProgress : public Progress {
public:
    explicit StatusProgress(DispatchHost& host) : host_(host) {}
    void setText(const QString& text) override { host_.setStatus(text); }
    void setValue(int, int) override {}

private:
    DispatchHost& host_;
};

// A pass that counts its rows tells the user when there are none; the report
// then shows its empty form.
StepResult countedPass(ReportRun& run, const Result<int>& rows, const QString& noneText)
{
    if (!rows.ok())
        return StepResult(rows.status());
    if (*rows == 0)
        run.prompter.message(noneText);
    return StepResult::next();
}

} // namespace

Status refreshStaleAnalysis(ReportRun& run)
{
    if (run.open.labourAnalysisDone)
        return Status::success();
    StatusProgress progress(run.host);
    return analysis::AnalyseResources(run.project, run.settings, run.open, &progress);
}

void installPreparationPasses(ReportActions& actions)
{
    // The report tables on the fee result (Action::BuildConstrInstallCosts to
    // Action::BuildBillOfQuantities) are connected here as they become
    // available. A pass that refuses with a message of its own returns
    // StepResult::stop().
    actions.set(Action::AnalyseResources, [](ReportRun& run) {
        StatusProgress progress(run.host);
        return StepResult(analysis::AnalyseResources(run.project, run.settings, run.open, &progress));
    });
    actions.set(Action::BuildLabourMaterialList,
                [](ReportRun& run) { return StepResult(analysis::BuildLabourMaterialList(run.project, run.settings, run.open)); });
    actions.set(Action::BuildVesselList,
                [](ReportRun& run) { return StepResult(analysis::BuildVesselList(run.project)); });
    actions.set(Action::BuildLabourMaterialPriceTable, [](ReportRun& run) {
        return StepResult(analysis::BuildLabourMaterialPriceTable(run.project, run.settings, run.open));
    });
    actions.set(Action::BuildVesselPriceTable,
                [](ReportRun& run) { return StepResult(analysis::BuildVesselPriceTable(run.project, run.settings, run.open)); });
    actions.set(Action::BuildAllUnitPriceTable,
                [](ReportRun& run) { return StepResult(analysis::BuildAllUnitPriceTable(run.project, run.settings, run.open)); });
    actions.set(Action::BuildMainMaterialAnalysis, [](ReportRun& run) {
        return StepResult(analysis::BuildMainMaterialAnalysis(run.project, run.settings, run.open));
    });
    actions.set(Action::BuildCompositeMaterialPrices, [](ReportRun& run) {
        return countedPass(run, analysis::BuildCompositeMaterialPrices(run.project),
                           analysis::kNoCompositeMaterial);
    });
    // An empty main-material summary is told by the route's own check after it.
    actions.set(Action::BuildMainMaterialSummary, [](ReportRun& run) {
        const Result<int> rows = analysis::BuildMainMaterialSummary(run.project, run.settings, run.open);
        return rows.ok() ? StepResult::next() : StepResult(rows.status());
    });
    actions.set(Action::BuildVesselSummary, [](ReportRun& run) {
        return countedPass(run, analysis::BuildVesselSummary(run.project), analysis::kNoVessel);
    });
    actions.set(Action::BuildMainResults, [](ReportRun& run) {
        const Result<bool> built = analysis::BuildMainResults(run.project);
        if (!built.ok())
            return StepResult(built.status());
        if (!*built) {
            run.prompter.message(analysis::kNoFeeResult);
            return StepResult::stop();
        }
        return StepResult::next();
    });
    installFeeReportPasses(actions);
}

} // namespace reports
