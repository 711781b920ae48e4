/*
 * Runs one report step for the supplementary list and opens the workbook an export leaves. Kind
 * and output choice together select the action, whose step is looked up in the program's table and
 * run against the library. The step works through the host, whose openDocument hands a workbook to
 * the desktop or to the function set in its place.
 */
#include "libraries/ui/supplists.h"

#include "common/appsettings.h"
#include "libraries/ui/phbprtbox.h"
#include "reports/sheetreports.h"
#include "reports/ui/fileprtbox.h"

#include <QDesktopServices>
#include <QUrl>

namespace supplists {

Status Host::openDocument(const QString& path)
{
    const bool opened = open ? open(path) : QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    if (opened)
        return Status::success();
    // The workbook's path and that it is written are said by the one message
    // every export gives when no program opens its file.
    return Status::failure(QStringLiteral("打开文件"), path);
}

Status show(AppSettings& settings, OpenProject& open, Prompter& prompter, Host& host, const QSqlDatabase& library,
            supplib::SuppKind kind, const LibraryOutputChoice& choice)
{
    using reports::Action;
    const bool materials = kind == supplib::SuppKind::Materials;
    const Action action = choice.excel ? (materials ? Action::ExcelSupplMaterialList : Action::ExcelSupplVesselList)
                                       : (materials ? Action::bcclprtb : Action::bccjprtb);
    reports::ReportRun run(settings, open, prompter, host);
    run.printing = choice.printer ? reports::LibrarySheet::SupplementaryLists : reports::LibrarySheet::None;
    run.options.excel = choice.excel;
    // The library goes in as the run's project database.
    run.project = library;
    const reports::ReportActions::Step& step = programReportActions().get(action);
    // An action without a step is an empty function; calling it would throw, so it becomes a
    // failure here.
    if (!step)
        return Status::failure(QStringLiteral("output the supplementary list"),
                               QStringLiteral("%1 is not connected").arg(reports::actionName(action)));
    const reports::StepResult result = step(run);
    // Only a Failed result carries an error back; every other kind counts as success.
    return result.kind() == reports::StepResult::Kind::Failed ? result.status() : Status::success();
}

} // namespace supplists
