#include "reports/ui/analysisforms.h"

#include "common/appsettings.h"
#include "common/prompter.h"
#include "reports/analysisforms.h"
#include "reports/analysisprintouts.h"
#include "reports/reportactions.h"
#include "reports/ui/printersurface.h"
#include "reports/ui/prtclfxb.h"
#include "reports/ui/prtgljqd.h"
#include "reports/ui/resourcepicker.h"

#include <QDialog>

namespace reports {

namespace {

const QString kNoSuchMaterial = QStringLiteral("工程中没有相应的材料！");

// Shows a view modally; its return button brings the output window back.
StepResult showView(ReportRun& run, QDialog& view)
{
    if (view.exec() == QDialog::Accepted)
        run.host.showOutputWindowAgain();
    return StepResult::next();
}

StepResult materialView(ReportRun& run, MaterialAnalysisBook::Mode mode)
{
    Result<std::unique_ptr<MaterialAnalysisBook>> book = MaterialAnalysisBook::open(run.project, run.settings, run.open, mode);
    if (!book.ok())
        return StepResult(book.status());
    if (!*book) {
        run.prompter.beep();
        run.prompter.message(kNoSuchMaterial);
        // Nothing is shown in its place: the user is back at the output
        // window, where the view was chosen.
        run.host.showOutputWindowAgain();
        return StepResult::stop();
    }
    // The first table is read before the view is shown, so a failure keeps it shut.
    if (Result<MaterialAnalysisPage> first = (*book)->page(0); !first.ok())
        return StepResult(first.status());
    prtclfxb view(std::move(*book), run.prompter);
    return showView(run, view);
}

// The picker of the profile, on the selection tables rebuilt for it; the
// chosen codes in print order once "&O.完成" finished the selection, nothing
// when the picker was closed.
Result<std::optional<QStringList>> pick(ReportRun& run, ResourcePicker::Profile profile)
{
    const analysis::SelectionWriter writer = ResourcePicker::writer(profile);
    Result<std::vector<analysis::ResourceType>> types = analysis::RebuildSelection(run.project, run.settings, writer);
    if (!types.ok())
        return types.status();
    ResourcePicker picker(profile, run.project, run.settings, run.open, std::move(*types), run.prompter);
    if (picker.exec() != QDialog::Accepted)
        return std::optional<QStringList>();
    Result<QStringList> chosen = analysis::FinishSelection(run.project, writer);
    if (!chosen.ok())
        return chosen.status();
    return std::optional<QStringList>(*chosen);
}

Status printAnalysis(ReportRun& run, ResourceAnalysisMode mode)
{
    Result<ResourceAnalysis> doc = loadResourceAnalysis(run.project, run.settings, run.open, mode);
    if (!doc.ok())
        return doc.status();
    const QString title =
        mode == ResourceAnalysisMode::LabourMaterial ? QStringLiteral("工料分析表") : QStringLiteral("船机分析表");
    return printDocument(run.prompter, run.settings.workDir + title + QStringLiteral(".pdf"),
                         [&](PageSurface& surface) { return drawResourceAnalysis(*doc, run.options, surface); });
}

} // namespace

void installAnalysisForms(ReportActions& actions)
{
    actions.set(Action::prtclfxb,
                [](ReportRun& run) { return materialView(run, MaterialAnalysisBook::Mode::MainMaterial); });
    actions.set(Action::PRT_gljxz, [](ReportRun& run) -> StepResult {
        Result<std::optional<QStringList>> chosen = pick(run, ResourcePicker::Profile::Resources);
        if (!chosen.ok())
            return StepResult(chosen.status());
        // A picker closed without a choice leaves the user where the view
        // was chosen, at the output window it hid.
        if (!*chosen) {
            run.host.showOutputWindowAgain();
            return StepResult::stop();
        }
        return materialView(run, MaterialAnalysisBook::Mode::PickedResource);
    });
    actions.set(Action::Prtgljqd, [](ReportRun& run) -> StepResult {
        Result<std::vector<analysis::ResourceType>> types = readResourceListTypes(run.project, run.settings);
        if (!types.ok())
            return StepResult(types.status());
        Prtgljqd view(run.project, std::move(*types), run.prompter);
        return showView(run, view);
    });
    // Print item 66: the output window stays open behind the picker.
    actions.set(Action::PRT_cjxz, [](ReportRun& run) -> StepResult {
        Result<std::optional<QStringList>> chosen = pick(run, ResourcePicker::Profile::Vessels);
        if (!chosen.ok())
            return StepResult(chosen.status());
        if (!*chosen || (*chosen)->isEmpty())
            return StepResult::next();
        return StepResult(printAnalysis(run, ResourceAnalysisMode::VesselMachine));
    });
    // Print item 65: the output window is hidden; it comes back after the
    // printout, and stays hidden when the picker was closed or nothing was
    // chosen.
    actions.set(Action::PRT_glxz, [](ReportRun& run) -> StepResult {
        Result<std::optional<QStringList>> chosen = pick(run, ResourcePicker::Profile::LabourMaterials);
        if (!chosen.ok())
            return StepResult(chosen.status());
        if (!*chosen || (*chosen)->isEmpty())
            return StepResult::stop();
        // The status says so while the printing happens, not while the
        // user was still choosing.
        run.host.setStatus(QStringLiteral("正在打印！"));
        const Status printed = printAnalysis(run, ResourceAnalysisMode::LabourMaterial);
        run.host.setStatus(QString());
        run.host.showOutputWindowAgain();
        return StepResult(printed);
    });
}

} // namespace reports
