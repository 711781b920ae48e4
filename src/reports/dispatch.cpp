/*
 * Turns a report code into a list of steps and carries them out one after the other. The routes
 * are built once and shared; a step carries its own conditions on the two option boxes, so one
 * list covers printing, exporting and picking. run() first makes sure that the actions the route
 * would call are connected, then walks the steps until one refuses, fails or hands over to a pick.
 * A pick ends that walk, and runAfterPick() later starts a second one with a fresh ReportRun and
 * the picked tables. What outlives a run is kept in the open project, such as the mark that the
 * resource analysis is done.
 */
#include "reports/dispatch.h"

#include "common/appsettings.h"
#include "common/openproject.h"
#include "common/database.h"
#include "common/errorreport.h"
#include "common/feeresultstore.h"
#include "common/prompter.h"
#include "project/estimaterows.h"
#include "reports/xlsxexport.h"

#include <map>
#include <optional>

namespace reports {

namespace {

const QString kPrinting = QStringLiteral("正在打印！");
const QString kPickPrompt =
    QStringLiteral("双击鼠标选择估价表！按ESC键返回打印窗口！选择完毕后按F10键打印或导出到Excel");

// ----- Building the routes ---------------------------------------------------

RouteStep act(Action action)
{
    // Both conditions keep their default Any, so the step is taken whatever the options are until
    // only() narrows it.
    RouteStep s;
    s.kind = StepKind::Call;
    s.action = action;
    return s;
}
// S: the status says "正在打印！" while the step runs.
RouteStep printed(Action action)
{
    RouteStep s = act(action);
    s.printing = true;
    return s;
}
RouteStep plain(StepKind kind, bool beep = false)
{
    RouteStep s;
    s.kind = kind;
    s.beep = beep;
    return s;
}
RouteStep analysis() { return plain(StepKind::Analysis); }
RouteStep tables() { return plain(StepKind::NeedTables); }
RouteStep hide() { return plain(StepKind::Hide); }
RouteStep texted(StepKind kind, const QString& text)
{
    RouteStep s = plain(kind);
    s.text = text;
    return s;
}
RouteStep status(const QString& text) { return texted(StepKind::Status, text); }
RouteStep pick(const QString& prompt) { return texted(StepKind::Pick, prompt); }

// The member pointer selects which condition to set. The step is passed and returned by value, so
// calls can be nested: noCheck1(excel(step)) is taken only with Check1 clear and Check2 ticked.
RouteStep only(RouteStep s, If RouteStep::*option, If value)
{
    s.*option = value;
    return s;
}
RouteStep excel(RouteStep s) { return only(std::move(s), &RouteStep::excel, If::Yes); }
RouteStep noExcel(RouteStep s) { return only(std::move(s), &RouteStep::excel, If::No); }
RouteStep check1(RouteStep s) { return only(std::move(s), &RouteStep::check1, If::Yes); }
RouteStep noCheck1(RouteStep s) { return only(std::move(s), &RouteStep::check1, If::No); }

// The Excel export when Check2 is ticked, else the other step.
std::vector<RouteStep> excelOr(Action export_, RouteStep otherwise)
{
    // The two conditions are opposites, so exactly one of the two steps is taken in a run.
    return {excel(act(export_)), noExcel(std::move(otherwise))};
}

std::vector<RouteStep> join(std::initializer_list<std::vector<RouteStep>> parts)
{
    std::vector<RouteStep> all;
    for (const std::vector<RouteStep>& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The order within a route matters: a table is refilled before it is checked or shown. A check
// placed before hide() can refuse while the output window is still visible; one placed after it
// has to bring the window back.
std::map<output::Code, Route> buildRoutes()
{
    using A = Action;
    using C = output::Code;
    std::map<C, Route> r;
    // Assigns by code, so a second add() for the same code would replace the first route.
    const auto add = [&r](C code, std::vector<RouteStep> steps, std::vector<RouteStep> afterPick = {}) {
        r[code] = Route{code, std::move(steps), std::move(afterPick)};
    };

    // The screen views.
    add(C::EstimateView, {hide(), act(A::prtgys)});
    add(C::MainMaterialView, {analysis(), act(A::BuildMainMaterialSummary), plain(StepKind::NeedMainMaterial), hide(),
            act(A::prtZC)});
    // An empty summary has been told by its pass: the output window stays.
    add(C::VesselSummaryView,
        {analysis(), act(A::BuildVesselSummary), plain(StepKind::NeedVessels), hide(), act(A::prtcjhz)});
    // Hides first, so if the analysis turns out not to be connected when it is called, call()
    // shows the output window again.
    add(C::MainMaterialAnalysisView, {hide(), analysis(), act(A::prtclfxb)});
    add(C::UnitPriceView, {analysis(), act(A::BuildAllUnitPriceTable), hide(), act(A::prtgljdj)});
    // There is no list for after the pick, so runAfterPick() on this code has no steps to carry
    // out.
    add(C::UnitValuationView, {pick(QStringLiteral("按ESC键结束！"))});
    // The window is already hidden when the fees are checked, which is why need() is told about it
    // and shows it again on refusal.
    add(C::FeeResultView, {hide(), plain(StepKind::NeedFeesCalculated, true), act(A::prtglqf)});
    add(C::ResourceAnalysisView, {analysis(), hide(), act(A::PRT_gljxz)});
    add(C::ResourceListView, {analysis(), hide(), act(A::Prtgljqd)});
    add(C::BidQuotationView, {act(A::BuildBidQuotation), act(A::tbbjbv)});
    add(C::SpecialFeeView, {act(A::zxfb)});

    // The printed and exported reports.
    add(C::EstimateTable,
        {excel(act(A::ExcelEstimateSheet)), noExcel(check1(pick(QStringLiteral("F10:继续")))),
         noExcel(noCheck1(printed(A::PrintEstimateTable)))},
        {status(QStringLiteral("正在打印")), act(A::PrintEstimateTable)});
    add(C::MainMaterialSummary,
        join({{analysis(), act(A::BuildMainMaterialSummary), plain(StepKind::NeedMainMaterial, true)},
              excelOr(A::prtZC, printed(A::PrintMainMatSummary))}));
    // The estimate tables are checked first, so a project without them is refused before the
    // analysis and the summary are run.
    add(C::VesselSummary, join({{tables(), analysis(), act(A::BuildVesselSummary), plain(StepKind::NeedVessels)},
                  excelOr(A::ExcelVesselSummary, printed(A::PrintVesselSummary))}));
    add(C::MainMaterialAnalysis,
        {tables(), analysis(), act(A::BuildMainMaterialAnalysis), printed(A::PrintMainMaterialAnalysis)});
    add(C::LabourMaterialPrices, join({{tables(), analysis(), act(A::BuildLabourMaterialPriceTable)},
                  excelOr(A::ExcelLabourMaterialPrices, act(A::gldjb))}));
    add(C::CompositeMaterialPrices, join({{tables(), analysis(), act(A::BuildCompositeMaterialPrices)},
                  excelOr(A::ExcelCompositeMaterialPrices, printed(A::FHCLB))}));
    add(C::VesselPrices,
        join({{analysis(), act(A::BuildVesselPriceTable)}, excelOr(A::ExcelVesselPrices, printed(A::cjdjb))}));
    add(C::AllUnitPrices,
        join({{analysis(), act(A::BuildAllUnitPriceTable)}, excelOr(A::ExcelAllUnitPrices, printed(A::gljdjb))}));
    // Without estimate tables there is nothing to pick, print or export.
    add(C::UnitValuation,
        {tables(), check1(pick(kPickPrompt)), noCheck1(excel(act(A::ExcelUnitValuationSheets))),
         noCheck1(noExcel(printed(A::PrintUnitValuationTable)))},
        {status(kPrinting), excel(act(A::ExcelUnitValuationSheets)), noExcel(act(A::PrintUnitValuationTable)),
         status(QStringLiteral("打印完毕！"))});
    add(C::FeeSummary, {act(A::qfhzb1)});
    add(C::FeeDetail, {act(A::qfmxb1)});
    add(C::SpecialFees, excelOr(A::ExcelSpecialFees, printed(A::zxfb)));
    // The picker waits for the user; its action says "正在打印！" only
    // while the analysis it asked for is printed.
    add(C::LabourMaterialAnalysis, {hide(), analysis(), tables(), act(A::PRT_glxz)});
    add(C::VesselAnalysis, {analysis(), tables(), printed(A::PRT_cjxz)});
    add(C::LabourMaterialList, join({{analysis(), act(A::BuildLabourMaterialList)},
                  excelOr(A::ExcelLabourMaterialList, printed(A::glqdb))}));
    add(C::VesselList, join({{analysis(), act(A::BuildVesselList)}, excelOr(A::ExcelVesselList, printed(A::cjqdb))}));
    add(C::BidQuotation, join({{act(A::BuildBidQuotation)}, excelOr(A::ExcelBidQuotation, act(A::tbbjbv))}));
    add(C::Cover, {hide(), act(A::fminpt)});
    // The fee result is checked before the table is built, so a project without one is refused
    // with nothing refilled.
    add(C::MainResults, join({{plain(StepKind::NeedFeeResult, true), act(A::BuildMainResults)},
                  excelOr(A::ExcelMainResults, printed(A::cgb))}));
    add(C::BillOfQuantities,
        join({{act(A::BuildBillOfQuantities)}, excelOr(A::ExcelBillOfQuantities, printed(A::gclqdv))}));
    add(C::UnitAnalysisSummary1,
        join({{act(A::BuildUnitAnalysisSummary1)}, excelOr(A::ExcelUnitAnalysisSummary1, printed(A::gjfxb1))}));
    add(C::UnitAnalysisSummary2,
        join({{act(A::BuildUnitAnalysisSummary2)}, excelOr(A::ExcelUnitAnalysisSummary2, printed(A::gjfxb2))}));
    // The costs are built before the pick, and the steps after the pick only output them. With
    // Check1 ticked the route stops at the pick; with it clear, one of the last two steps runs,
    // chosen by Check2.
    add(C::UnitAnalysis,
        {act(A::BuildConstrInstallCosts), check1(pick(kPickPrompt)),
         noCheck1(excel(act(A::ExcelUnitAnalysisSheets))), noCheck1(noExcel(act(A::gjfxb3)))},
        excelOr(A::ExcelUnitAnalysisSheets, act(A::gjfxb3)));
    add(C::BillItemFees, join({{act(A::BuildBillItemFees)}, excelOr(A::ExcelBillItemFees, printed(A::jagcb))}));
    add(C::InvestmentEstimate, excelOr(A::ExcelInvestmentEstimateSheet, printed(A::PrintInvestEstTable)));
    return r;
}

// Any accepts both states. Yes holds for true and No for false: with No and false, (condition ==
// Yes) is false and equals the value.
bool holds(If condition, bool value)
{
    return condition == If::Any || (condition == If::Yes) == value;
}

// Whether a table of the project has a row.
Result<bool> hasRows(const QSqlDatabase& project, const QString& table)
{
    // A table name cannot be bound as a parameter, so it is put into the text through db::ident().
    // One row is enough for the answer, hence the limit.
    Result<QVariant> row = db::scalar(project, QStringLiteral("select 1 from %1 limit 1").arg(db::ident(table)),
                                      {}, QStringLiteral("读取") + table);
    if (!row.ok())
        return row.status();
    // The selected constant is never Null, so a valid value means that a row was found, whatever
    // its columns hold.
    return row->isValid();
}

} // namespace

const Route* routeFor(output::Code code)
{
    // Built on the first call and not changed afterwards, so the pointers handed out stay good for
    // the rest of the program.
    static const std::map<output::Code, Route> routes = buildRoutes();
    const auto found = routes.find(code);
    return found == routes.end() ? nullptr : &found->second;
}

Dispatcher::Dispatcher(const ReportActions& actions, DispatchHost& host, Prompter& prompter, const AppSettings& state, OpenProject& open,
                       QSqlDatabase project)
    : actions_(actions), host_(host), prompter_(prompter), state_(state), open_(open), project_(std::move(project))
{
}

namespace {

// The first step of the report, as the options take it, that nothing is
// connected to yet; after a pick the output of the picked tables counts too.
std::optional<Action> missingStep(const Route& route, const OutputOptions& options, const ReportActions& actions)
{
    // Must apply the same conditions as runSteps(); otherwise a report could be refused for a step
    // it would skip, or start and then meet a missing one.
    const auto taken = [&options](const RouteStep& step) {
        return holds(step.excel, options.excel) && holds(step.check1, options.check1);
    };
    const auto scan = [&](const std::vector<RouteStep>& steps, bool& picks) -> std::optional<Action> {
        for (const RouteStep& step : steps) {
            if (!taken(step))
                continue;
            if (step.kind == StepKind::Pick)
                picks = true;
            // The analysis counts as needed even when it is current and would not be run this
            // time.
            const Action action = step.kind == StepKind::Analysis ? Action::AnalyseResources : step.action;
            // The other kinds carry the default action without calling it, so their action field
            // must not be looked up.
            if ((step.kind == StepKind::Call || step.kind == StepKind::Analysis) && !actions.get(action))
                return action;
        }
        return std::nullopt;
    };
    bool picks = false;
    if (std::optional<Action> missing = scan(route.steps, picks))
        return missing;
    bool again = false;
    // The second list matters only if a pick is really taken: with Check1 clear, UnitValuation
    // never reaches it. A pick inside the second list would not be followed further.
    return picks ? scan(route.afterPick, again) : std::nullopt;
}

} // namespace

void Dispatcher::run(output::Code code, const OutputOptions& options)
{
    const Route* route = routeFor(code);
    if (!route)
        return;
    // A report that is not there yet is refused before anything is prepared,
    // hidden or picked: the output window stays as it is.
    if (const std::optional<Action> missing = missingStep(*route, options, actions_)) {
        host_.notAvailable(actionName(*missing));
        return;
    }
    // Each run gets its own ReportRun; the steps share it, so one action can leave something in it
    // for a later one.
    ReportRun run(state_, open_, prompter_, host_);
    run.code = code;
    run.options = options;
    run.project = project_;
    runSteps(route->steps, run);
}

void Dispatcher::runAfterPick(output::Code code, const OutputOptions& options, std::vector<int> pickedTables)
{
    const Route* route = routeFor(code);
    if (!route)
        return;
    // The steps before the pick are not repeated, and nothing in their ReportRun is carried over;
    // options and picked tables come from the caller. There is no check in advance here, so call()
    // is what reports an action that is not connected.
    ReportRun run(state_, open_, prompter_, host_);
    run.code = code;
    run.options = options;
    run.project = project_;
    run.pickedTables = std::move(pickedTables);
    runSteps(route->afterPick, run);
}

void Dispatcher::runSteps(const std::vector<RouteStep>& steps, ReportRun& run)
{
    // Records whether this walk has hidden the output window, so that a refusal shows it again
    // only in that case.
    bool hidden = false;
    for (const RouteStep& step : steps) {
        if (!holds(step.excel, run.options.excel) || !holds(step.check1, run.options.check1))
            continue;
        switch (step.kind) {
        case StepKind::Hide:
            host_.hideOutputWindow();
            hidden = true;
            break;
        case StepKind::Status:
            host_.setStatus(step.text);
            break;
        case StepKind::Pick:
            // The walk ends here, and any steps left in this list are dropped. The continuation is
            // the route's afterPick list, started by runAfterPick().
            host_.hideOutputWindow();
            host_.startPick(run.code, step.text);
            return;
        case StepKind::Analysis:
            // The mark is set only after the action has succeeded. An analysis that stops or fails
            // leaves it unset, so the next report that needs it tries again.
            if (!open_.labourAnalysisDone) {
                if (!call(act(Action::AnalyseResources), run, hidden))
                    return;
                open_.labourAnalysisDone = true;
            }
            break;
        case StepKind::Call:
            if (!call(step, run, hidden))
                return;
            break;
        case StepKind::NeedTables:
        case StepKind::NeedFeesCalculated:
        case StepKind::NeedFeeResult:
        case StepKind::NeedMainMaterial:
        case StepKind::NeedVessels:
            if (!need(step, run, hidden))
                return;
            break;
        }
    }
}

bool Dispatcher::call(const RouteStep& step, ReportRun& run, bool hidden)
{
    // Checked again although run() has looked already, because runAfterPick() comes here without
    // that check.
    const ReportActions::Step& action = actions_.get(step.action);
    if (!action) {
        // Not there yet: nothing was shown in place of the output window, so
        // it comes back at once.
        host_.notAvailable(actionName(step.action));
        if (hidden)
            host_.showOutputWindowAgain();
        return false;
    }
    if (step.printing)
        host_.setStatus(kPrinting);
    const StepResult result = action(run);
    // Next and Stop both clear the printing text; they differ in that Stop ends the report,
    // without an error message. A step that is not marked as printing leaves the status text
    // alone.
    switch (result.kind()) {
    case StepResult::Kind::Next:
        if (step.printing)
            host_.setStatus(QString());
        return true;
    case StepResult::Kind::Stop:
        if (step.printing)
            host_.setStatus(QString());
        return false;
    case StepResult::Kind::Failed:
        // Nothing is printing any more: the panel must not go on saying so.
        if (step.printing)
            host_.setStatus(QString());
        report(result.status());
        return false;
    }
    return false;
}

bool Dispatcher::need(const RouteStep& step, ReportRun& run, bool hidden)
{
    // Answered from the open project and not from a table, so it is settled before the table
    // checks. This refusal beeps whatever the step's beep flag says.
    if (step.kind == StepKind::NeedFeesCalculated) {
        if (open_.feeResultCurrent())
            return true;
        // Nothing is shown in its place: the user is back at the output
        // window, where the view was chosen.
        prompter_.beep();
        prompter_.message(QStringLiteral("请先取费！"));
        if (hidden)
            host_.showOutputWindowAgain();
        return false;
    }
    // NeedMainMaterial is the case left over, and gets zcsyk.
    const QString table = step.kind == StepKind::NeedTables      ? QStringLiteral("dejg")
                          : step.kind == StepKind::NeedFeeResult ? QStringLiteral("gystableres")
                          : step.kind == StepKind::NeedVessels   ? QStringLiteral("cjtotal")
                                                                 : QStringLiteral("zcsyk");
    const QString operation = QStringLiteral("读取") + table;
    // Estimate tables and the fee result are asked for through their stores; for the two summaries
    // any row in the table will do.
    Result<bool> present = step.kind == StepKind::NeedTables
        ? estrows::Store(run.project).hasTables(operation)
        : step.kind == StepKind::NeedFeeResult
        ? feeresult::Store(run.project).hasRow(feeresult::OneRow::Result, operation)
        : hasRows(run.project, table);
    // A read that fails is not the same as an empty table: the error is shown in place of the
    // refusal text.
    if (!present.ok()) {
        report(present.status());
        return false;
    }
    if (*present)
        return true;
    if (step.beep)
        prompter_.beep();
    switch (step.kind) {
    case StepKind::NeedTables:
        prompter_.message(QStringLiteral("本工程没有估价表！"));
        // LabourMaterialAnalysis hides the window before this check, while the other routes with
        // it check first and have nothing to bring back.
        if (hidden)
            host_.showOutputWindowAgain();
        break;
    case StepKind::NeedFeeResult:
        prompter_.message(QStringLiteral("本工程未取费！"));
        break;
    case StepKind::NeedVessels:
        // The pass has told the user; the item ends without a printout or
        // a workbook of an empty summary.
        break;
    // Only NeedMainMaterial gets here. Its refusal also unloads the output window, which the other
    // refusals do not.
    default:
        prompter_.message(QStringLiteral("本工程无主要材料！"));
        host_.unloadOutputWindow();
        break;
    }
    return false;
}

void Dispatcher::report(const Status& failure)
{
    // Only a failed export gets the additional text asking for another printout; other failures
    // are shown by their own status.
    if (failure.code() == kExportFailed)
        showErrorMessage(prompter_, failure, QStringLiteral("打印出现问题！请重新打印！"));
    else
        showErrorMessage(prompter_, failure);
}

} // namespace reports
