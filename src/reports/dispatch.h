#pragma once

#include "common/outputcodes.h"
#include "reports/reportactions.h"

#include <QSqlDatabase>
#include <QString>

#include <vector>

struct AppSettings;
struct OpenProject;
class Prompter;

// The report dispatch: the run button of the output window. Every report
// code has one route, a list of steps carried out in order: refresh the
// resource analysis when it is stale, check what the report needs, refill
// its report table, then show, print or export it, or hand over to a pick of
// the compilation window. Steps may depend on the Excel box (Check2) and on
// Check1; with the two price boxes one exclusive pair, a report "per ticked
// price" runs once, at the chosen price.
//
// A step that fails ends the report: the error box says what failed (an
// export that did not come about: "打印出现问题！请重新打印！"), the
// remaining steps are skipped and the status panel no longer says "正在打印！".
namespace reports {

enum class StepKind {
    Analysis,           // refresh the resource analysis when it is stale
    NeedTables,         // the project must hold estimate tables
    NeedFeesCalculated, // the fee result must be current ("请先取费！")
    NeedFeeResult,      // the fee result must exist ("本工程未取费！")
    NeedMainMaterial,   // the main-material summary must have rows ("本工程无主要材料！")
    NeedVessels,        // the ship/machine summary must have rows (its pass has said "本工程无船机！")
    Hide,               // hide the output window
    Status,             // a status text
    Call,               // run an action
    Pick,               // hand over to a pick of the compilation window
};

enum class If : unsigned char { Any, Yes, No };

struct RouteStep {
    StepKind kind = StepKind::Call;
    Action action = Action::AnalyseResources; // Call only
    If excel = If::Any;                       // taken only when Check2 is (not) ticked
    If check1 = If::Any;                      // taken only when Check1 is (not) ticked
    bool printing = false; // Call: "正在打印！" in the status before, the empty text after
    bool beep = false;     // the Need... refusals
    QString text;          // Status text, Pick prompt
};

struct Route {
    output::Code code = output::Code::None;
    std::vector<RouteStep> steps;
    // F10 at the end of a pick of tables (output::picksTables): the output of the picked tables.
    std::vector<RouteStep> afterPick;
};

// The route of an output code; nullptr for 0, the group headings and any
// code that is no output (common/outputcodes.h), which do nothing.
const Route* routeFor(output::Code code);

class Dispatcher {
public:
    Dispatcher(const ReportActions& actions, DispatchHost& host, Prompter& prompter, const AppSettings& state, OpenProject& open,
               QSqlDatabase project);

    // The run button on `code`, with the options as the report sees them
    // (effectiveOptions()).
    void run(output::Code code, const OutputOptions& options);
    // F10 in a pick of tables (output::picksTables): outputs the tables ticked there.
    void runAfterPick(output::Code code, const OutputOptions& options, std::vector<int> pickedTables);

private:
    void runSteps(const std::vector<RouteStep>& steps, ReportRun& run);
    // False when the report ends at this step.
    bool call(const RouteStep& step, ReportRun& run, bool hidden);
    bool need(const RouteStep& step, ReportRun& run, bool hidden);
    void report(const Status& failure);

    const ReportActions& actions_;
    DispatchHost& host_;
    Prompter& prompter_;
    const AppSettings& state_;
    OpenProject& open_;
    QSqlDatabase project_;
};

} // namespace reports
