#include "analysisfixture.h"

#include "analysis/reporttables.h"
#include "reports/dispatch.h"
#include "reports/reportactions.h"
#include "support/recordinghost.h"
#include "support/scriptedprompter.h"

#include <QStringList>

namespace {

using namespace reports;

// The reports of the output window run the engine's analysis passes: the
// analysis first when it is stale, then the pass that fills the report table.
class OutputPasses : public AnalysisFixture {
protected:
    void SetUp() override
    {
        AnalysisFixture::SetUp();
        base("50-  1- 1", "人工", nullptr, "工日", 42);
        base(" 4-  1- 4", "水泥", "32.5", "t", 330);
        table(1, 10, 1);
        lines(1, {{"50-  1- 1", 2, 42, 80, 70}, {" 4-  1- 4", 0.5, 330, 400, 390}});
        installPreparationPasses(actions);
        // The windows that show the lists stand in as recorders: a report
        // without its window would be refused before its pass.
        for (Action window : {Action::glqdb, Action::cjqdb, Action::prtcjhz})
            actions.set(window, [this, window](ReportRun&) {
                shown.append(actionName(window));
                return StepResult::next();
            });
    }
    void output(int code)
    {
        Dispatcher(actions, host, prompter, state, state.project, project).run(output::code(code), OutputOptions{});
    }

    ReportActions actions;
    RecordingHost host;
    ScriptedPrompter prompter;
    QStringList shown;
};

TEST_F(OutputPasses, AStaleAnalysisRunsBeforeTheListIsBuilt)
{
    state.project.labourAnalysisDone = false;
    output(67);
    EXPECT_TRUE(state.project.labourAnalysisDone);
    EXPECT_EQ(fixtures::value(dir.file("P1.zq"), "select gljfx_id from info").toInt(), 1);
    EXPECT_EQ(rows("select cldh from glqd").size(), 2u);
    EXPECT_TRUE(host.statuses.contains(analysis::kAnalysingText));
    // The printed list itself is another window's work.
    EXPECT_EQ(shown, QStringList{"glqdb"});
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join("|").toStdString();
}

// After the message the user is back at the output window: no empty
// summary opens in its place.
TEST_F(OutputPasses, AProjectWithoutShipsSaysSoAndStaysAtTheOutputWindow)
{
    output(3);
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_EQ(prompter.messages[0], analysis::kNoVessel);
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(host.hidden, 0);
}

TEST_F(OutputPasses, AFailedAnalysisEndsTheReportWithItsError)
{
    // A ship the base-price library does not know stops the analysis.
    lines(1, {{"60-  7- 3", 1, 100, 100, 100}});
    output(68);
    EXPECT_FALSE(state.project.labourAnalysisDone);
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.details[0].contains("60-  7- 3") || prompter.messages[0].contains("60-  7- 3"))
        << prompter.messages[0].toStdString();
    EXPECT_FALSE(prompter.messages[0].startsWith(QLatin1String("select"))) << "a Chinese sentence first";
    EXPECT_TRUE(shown.isEmpty()) << "nothing after the failed step runs";
    EXPECT_TRUE(host.unavailable.isEmpty());
    EXPECT_TRUE(rows("select cldh from cjqd").empty());
}

} // namespace
