#pragma once

// An estimate project under the output window's reports: a report run
// through the dispatch, or one of its steps on its own, as the output
// window runs them.

#include "reports/dispatch.h"
#include "reports/estimatefixture.h"
#include "reports/reportactions.h"
#include "support/recordinghost.h"
#include "support/scriptedprompter.h"
#include "support/teststate.h"

#include <gtest/gtest.h>

class ReportRunFixture : public EstimateFixture {
protected:
    // Report `code` through the dispatch.
    void dispatch(int code, bool excel = false, bool market = true)
    {
        reports::OutputOptions options;
        options.excel = excel;
        options.market = market;
        reports::Dispatcher(actions, host, prompter, state, state.project, project).run(output::code(code), options);
    }
    // One step of report `code`, without the dispatch around it.
    reports::StepResult::Kind step(reports::Action action, int code, bool excel = false, bool market = true)
    {
        reports::ReportRun run(state, state.project, prompter, host);
        run.code = output::code(code);
        run.project = project;
        run.options.excel = excel;
        run.options.market = market;
        const reports::ReportActions::Step& s = actions.get(action);
        EXPECT_TRUE(s) << reports::actionName(action).toStdString();
        return s ? s(run).kind() : reports::StepResult::Kind::Failed;
    }

    TestState state;
    ScriptedPrompter prompter;
    RecordingHost host;
    reports::ReportActions actions;
};
