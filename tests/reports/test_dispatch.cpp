/*
 * Checks how a chosen report code is turned into a sequence of steps. A Dispatcher looks up the
 * route for the code and its Excel and check1 ticks, runs the connected actions in order, and
 * tells the host when to hide, show or unload windows, set the status or start a pick. Recorders
 * stand in for the actions and LoggingHost for the windows; both append to one list, so a single
 * joined string proves the order across them. Project state and the database tables decide which
 * steps are skipped or refused. A code with a pick ends at the pick, and runAfterPick carries on
 * with the chosen tables.
 */
#include "reports/dispatch.h"
#include "reports/xlsxexport.h"

#include "samplebook.h"

#include "common/database.h"
#include "project/resultfile.h"
#include "support/fixtures.h"
#include "support/qtprinters.h"
#include "support/scriptedprompter.h"
#include "support/teststate.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace reports;

namespace {

// Shared by the picks of codes 60 and 75; codes 6 and 51 start theirs with other prompts.
const QString kPickPrompt =
    QStringLiteral("双击鼠标选择估价表！按ESC键返回打印窗口！选择完毕后按F10键打印或导出到Excel");

// The output window and the compilation window as the dispatch sees them:
// everything they are asked to do goes into one log with the steps.
class LoggingHost : public DispatchHost {
public:
    explicit LoggingHost(QStringList& log) : log_(log) {}
    void setStatus(const QString& text) override { log_.append("status:" + text); }
    void hideOutputWindow() override { log_.append("hide"); }
    void showOutputWindowAgain() override { log_.append("show"); }
    void unloadOutputWindow() override { log_.append("unload"); }
    // The prompt is logged along with the code, because it differs between reports that pick.
    void startPick(output::Code code, const QString& prompt) override
    {
        log_.append(QStringLiteral("pick %1:").arg(output::number(code)) + prompt);
    }
    void notAvailable(const QString& step) override { log_.append("n/a:" + step); }
    // Reports success without opening anything, so a test sees the path and no outside program
    // starts.
    Status openDocument(const QString& path) override
    {
        log_.append("open:" + path);
        return Status::success();
    }

private:
    // Refers to the list owned by the fixture, which has to outlive the host.
    QStringList& log_;
};

// A project with one estimate table, a fee result and a main-material row;
// the fees are current and the analysis stale; every step connected to a
// recorder.
class Dispatch : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A real result file is created and opened, since the refusals are decided by what its
        // tables hold. A failed assertion here keeps the test body from running.
        ASSERT_TRUE(resultfile::create(fixtures::programDir(), dir.path(), fixtures::header("P1")).ok());
        Result<QSqlDatabase> file = db::open(QStringLiteral("dispatch"), resultfile::path(dir.path(), "P1"));
        ASSERT_TRUE(file.ok());
        project = *file;
        // One row in each of four tables is enough to pass the checks for estimate tables, fee
        // result, main materials and ships or machines. Tests delete a table's row to bring about
        // the matching refusal.
        run("insert into dejg (gjbxh, demc) values (1, 'T1')");
        run("insert into gystableres (gclb) values ('一类工程')");
        run("insert into zcsyk (clmc) values ('钢筋')");
        run("insert into cjtotal (xh, cjbh) values ('1', '60-  7- 3')");
        state.project.feesCalculated = true;
        state.project.labourAnalysisDone = false;
        // Connects each action by its number, which relies on the Action values running from 0 to
        // kActionCount - 1 without gaps.
        for (size_t i = 0; i < kActionCount; ++i) {
            const auto action = static_cast<Action>(i);
            // The action is captured by value: the recorder runs long after this loop iteration
            // has ended, when a reference to the local would dangle.
            actions.set(action, [this, action](ReportRun&) {
                log.append(actionName(action));
                return StepResult::next();
            });
        }
    }
    void TearDown() override
    {
        // The handle is dropped before the connections are closed, because Qt expects no
        // QSqlDatabase copy to be in use when a connection is removed.
        project = QSqlDatabase();
        db::closeAll();
    }
    void run(const char* sql)
    {
        Status s = db::run(project, QString::fromUtf8(sql));
        ASSERT_TRUE(s.ok()) << s.text().toStdString();
    }
    // Runs one report and returns its log as a single string, with the steps joined by " | " and
    // an empty string for nothing done. The Dispatcher is new on each call, but state, prompter
    // and database carry over, so an analysis refreshed by one call stays fresh for the next and
    // messages and beeps add up. The log alone starts empty.
    QString dispatch(int code, bool excel = false, bool check1 = false)
    {
        log.clear();
        OutputOptions options;
        options.excel = excel;
        options.check1 = check1;
        Dispatcher(actions, host, prompter, state, state.project, project).run(output::code(code), options);
        return log.join(" | ");
    }

    fixtures::WorkDir dir;
    QSqlDatabase project;
    TestState state;
    ScriptedPrompter prompter;
    // Declared before host, which is constructed with a reference to it and is destroyed first.
    QStringList log;
    LoggingHost host{log};
    ReportActions actions;
};

} // namespace

TEST_F(Dispatch, EveryCodeRunsTheStepsOfItsRoute)
{
    // S and E frame the steps of a printout: the status is set before the output and emptied after
    // it. Code 52 on paper thus reads AnalyseResources, BuildMainMaterialSummary, the printing
    // status, PrintMainMatSummary, and an empty status. The preparing steps stand outside the
    // frame.
    const QString S = "status:正在打印！ | ";
    const QString E = " | status:";
    const struct {
        int code;
        bool excel;
        bool check1;
        // The place of "hide" is part of the expectation: code 4 hides the window before the
        // analysis, code 8 after it.
        QString steps;
    } cases[] = {
        {1, false, false, "hide | prtgys"},
        {2, false, false, "AnalyseResources | BuildMainMaterialSummary | hide | prtZC"},
        {3, false, false, "AnalyseResources | BuildVesselSummary | hide | prtcjhz"},
        {4, false, false, "hide | AnalyseResources | prtclfxb"},
        {5, false, false, "AnalyseResources | BuildAllUnitPriceTable | hide | prtgljdj"},
        {6, false, false, "hide | pick 6:按ESC键结束！"},
        {7, false, false, "hide | prtglqf"},
        {8, false, false, "AnalyseResources | hide | PRT_gljxz"},
        {9, false, false, "AnalyseResources | hide | Prtgljqd"},
        {10, false, false, "BuildBidQuotation | tbbjbv"},
        {11, false, false, "zxfb"},
        {51, false, false, S + "PrintEstimateTable" + E},
        {51, true, false, "ExcelEstimateSheet"},
        {51, false, true, "hide | pick 51:F10:继续"},
        {52, false, false, "AnalyseResources | BuildMainMaterialSummary | " + S + "PrintMainMatSummary" + E},
        {52, true, false, "AnalyseResources | BuildMainMaterialSummary | prtZC"},
        {53, false, false, "AnalyseResources | BuildVesselSummary | " + S + "PrintVesselSummary" + E},
        {53, true, false, "AnalyseResources | BuildVesselSummary | ExcelVesselSummary"},
        {54, false, false, "AnalyseResources | BuildMainMaterialAnalysis | " + S + "PrintMainMaterialAnalysis" + E},
        {56, false, false, "AnalyseResources | BuildLabourMaterialPriceTable | gldjb"},
        {56, true, false, "AnalyseResources | BuildLabourMaterialPriceTable | ExcelLabourMaterialPrices"},
        {57, false, false, "AnalyseResources | BuildCompositeMaterialPrices | " + S + "FHCLB" + E},
        {57, true, false, "AnalyseResources | BuildCompositeMaterialPrices | ExcelCompositeMaterialPrices"},
        {58, false, false, "AnalyseResources | BuildVesselPriceTable | " + S + "cjdjb" + E},
        {58, true, false, "AnalyseResources | BuildVesselPriceTable | ExcelVesselPrices"},
        {59, false, false, "AnalyseResources | BuildAllUnitPriceTable | " + S + "gljdjb" + E},
        {59, true, false, "AnalyseResources | BuildAllUnitPriceTable | ExcelAllUnitPrices"},
        {60, false, false, S + "PrintUnitValuationTable" + E},
        {60, true, false, "ExcelUnitValuationSheets"},
        {60, true, true, "hide | pick 60:" + kPickPrompt},
        {62, true, false, "qfhzb1"},
        {63, true, false, "qfmxb1"},
        {64, false, false, S + "zxfb" + E},
        {64, true, false, "ExcelSpecialFees"},
        {65, false, false, "hide | AnalyseResources | PRT_glxz"},
        {66, false, false, "AnalyseResources | " + S + "PRT_cjxz" + E},
        {67, false, false, "AnalyseResources | BuildLabourMaterialList | " + S + "glqdb" + E},
        {67, true, false, "AnalyseResources | BuildLabourMaterialList | ExcelLabourMaterialList"},
        {68, false, false, "AnalyseResources | BuildVesselList | " + S + "cjqdb" + E},
        {68, true, false, "AnalyseResources | BuildVesselList | ExcelVesselList"},
        {69, false, false, "BuildBidQuotation | tbbjbv"},
        {69, true, false, "BuildBidQuotation | ExcelBidQuotation"},
        {70, false, false, "hide | fminpt"},
        {71, false, false, "BuildMainResults | " + S + "cgb" + E},
        {71, true, false, "BuildMainResults | ExcelMainResults"},
        {72, false, false, "BuildBillOfQuantities | " + S + "gclqdv" + E},
        {72, true, false, "BuildBillOfQuantities | ExcelBillOfQuantities"},
        {73, false, false, "BuildUnitAnalysisSummary1 | " + S + "gjfxb1" + E},
        {73, true, false, "BuildUnitAnalysisSummary1 | ExcelUnitAnalysisSummary1"},
        {74, false, false, "BuildUnitAnalysisSummary2 | " + S + "gjfxb2" + E},
        {74, true, false, "BuildUnitAnalysisSummary2 | ExcelUnitAnalysisSummary2"},
        {75, false, false, "BuildConstrInstallCosts | gjfxb3"},
        {75, true, false, "BuildConstrInstallCosts | ExcelUnitAnalysisSheets"},
        {75, false, true, "BuildConstrInstallCosts | hide | pick 75:" + kPickPrompt},
        {76, false, false, "BuildBillItemFees | " + S + "jagcb" + E},
        {76, true, false, "BuildBillItemFees | ExcelBillItemFees"},
        {77, false, false, S + "PrintInvestEstTable" + E},
        {77, true, false, "ExcelInvestmentEstimateSheet"},
        // No report: nothing at all.
        {0, true, true, ""},
        {55, false, false, ""},
        {61, true, false, ""},
        {78, false, false, ""},
    };
    for (const auto& c : cases) {
        // A run that includes the analysis marks it as done. Without this reset the later cases
        // would lack their AnalyseResources step.
        state.project.labourAnalysisDone = false;
        EXPECT_EQ(dispatch(c.code, c.excel, c.check1), c.steps) << c.code << " excel " << c.excel << " check1 "
                                                                << c.check1;
    }
    // Codes without a report, such as 55 or 78, have to pass without a message too.
    EXPECT_TRUE(prompter.messages.isEmpty());
}

TEST_F(Dispatch, TheAnalysisIsRefreshedOnlyWhenStale)
{
    EXPECT_EQ(dispatch(3), "AnalyseResources | BuildVesselSummary | hide | prtcjhz");
    // The recorder for AnalyseResources only logs, so it is the dispatcher that sets this flag
    // once the step has succeeded.
    EXPECT_TRUE(state.project.labourAnalysisDone);
    EXPECT_EQ(dispatch(3), "BuildVesselSummary | hide | prtcjhz");
}

TEST_F(Dispatch, AfterAPickTheTicksAreOutputAtTheChosenPrice)
{
    // Starting values that differ from the expected ones, so the checks below fail if the action
    // never receives the run.
    std::vector<int> picked;
    bool market = true;
    int basis = 0;
    for (Action a : {Action::PrintEstimateTable, Action::PrintUnitValuationTable, Action::gjfxb3}) {
        // Replaces the recorders so that the action also notes what it was handed. The loop
        // variable is copied, since the callback outlives the iteration; the locals are taken by
        // reference and live until the test ends.
        actions.set(a, [&, a](ReportRun& run) {
            log.append(actionName(a));
            picked = run.pickedTables;
            market = run.market();
            basis = run.priceBasis();
            return StepResult::next();
        });
    }
    OutputOptions comparison;
    comparison.market = false;
    // Calls the second half directly, with the ticked tables 2 and 5, as if the user had finished
    // the pick of code 51.
    Dispatcher(actions, host, prompter, state, state.project, project)
        .runAfterPick(output::Code::EstimateTable, comparison, {2, 5});
    // Three forms of status handling exist after a pick: 51 sets a text without the exclamation
    // mark and leaves it, 60 sets one text before and another after, and 75 sets none.
    EXPECT_EQ(log.join(" | "), "status:正在打印 | PrintEstimateTable");
    EXPECT_EQ(picked, (std::vector<int>{2, 5}));
    EXPECT_FALSE(market);
    EXPECT_EQ(basis, 3);

    const struct {
        int code;
        bool excel;
        // The expected steps hold the output alone. For 75 the table building of the first half,
        // BuildConstrInstallCosts, must not be repeated here.
        const char* steps;
    } cases[] = {
        {60, false, "status:正在打印！ | PrintUnitValuationTable | status:打印完毕！"},
        {60, true, "status:正在打印！ | ExcelUnitValuationSheets | status:打印完毕！"},
        {75, false, "gjfxb3"},
        {75, true, "ExcelUnitAnalysisSheets"},
    };
    for (const auto& c : cases) {
        log.clear();
        OutputOptions options;
        options.excel = c.excel;
        Dispatcher(actions, host, prompter, state, state.project, project)
            .runAfterPick(output::code(c.code), options, {1});
        EXPECT_EQ(log.join(" | "), QString::fromUtf8(c.steps)) << c.code;
    }
}

TEST_F(Dispatch, RefusalsSayWhyAndLeaveTheOutputWindowAsTheReportNeedsIt)
{
    // The refusals are provoked one after another on the same project, and what is taken away
    // stays away. The order of the blocks therefore matters: each one only removes more.
    state.project.feesCalculated = false;
    EXPECT_EQ(dispatch(7), "hide | show"); // no fee window opens: back at the output window
    EXPECT_EQ(prompter.messages, QStringList{"请先取费！"});
    // Beeps are never cleared between the blocks, so the counts 1, 2, 2 and 3 are running totals,
    // unlike the messages.
    EXPECT_EQ(prompter.beeps, 1);

    prompter.messages.clear();
    // An empty gystableres is a different refusal from feesCalculated being false, and it has its
    // own message.
    run("delete from gystableres");
    EXPECT_EQ(dispatch(62), "qfhzb1"); // the fee summary does not ask
    // Refused before BuildMainResults, so no preparing step appears in the log.
    EXPECT_EQ(dispatch(71), "");
    EXPECT_EQ(prompter.messages, QStringList{"本工程未取费！"});
    EXPECT_EQ(prompter.beeps, 2);

    prompter.messages.clear();
    run("delete from zcsyk");
    // Marks the analysis as fresh, which keeps AnalyseResources out of the expected steps below.
    state.project.labourAnalysisDone = true;
    // Whether there are main materials is asked after the summary has been built, so the building
    // step is logged before the window is unloaded.
    EXPECT_EQ(dispatch(2), "BuildMainMaterialSummary | unload");
    EXPECT_EQ(prompter.beeps, 2); // the screen view does not beep
    EXPECT_EQ(dispatch(52), "BuildMainMaterialSummary | unload");
    EXPECT_EQ(prompter.beeps, 3);
    EXPECT_EQ(prompter.messages, (QStringList{"本工程无主要材料！", "本工程无主要材料！"}));

    // Without ships or machines (their pass has said so) the summary is
    // neither printed, exported nor shown: the output window stays where
    // the user chose it.
    run("delete from cjtotal");
    EXPECT_EQ(dispatch(53), "BuildVesselSummary");
    EXPECT_EQ(dispatch(53, true), "BuildVesselSummary");
    EXPECT_EQ(dispatch(3), "BuildVesselSummary");

    // Reports that start at the first estimate table say that there is none.
    prompter.messages.clear();
    // This check comes before the building steps: 53 logged BuildVesselSummary a moment ago and
    // now logs nothing.
    run("delete from dejg");
    for (int code : {53, 54, 56, 57, 60, 66})
        EXPECT_EQ(dispatch(code), "") << code;
    // The unit valuation sheets neither export nor start a pick of no table.
    EXPECT_EQ(dispatch(60, true), "");
    EXPECT_EQ(dispatch(60, false, true), "");
    EXPECT_EQ(dispatch(65), "hide | show"); // the window it hid comes back
    // One message for each refused call: six codes in the loop, two calls of 60 and one of 65 make
    // nine.
    EXPECT_EQ(prompter.messages, QStringList(9, "本工程没有估价表！"));
}

// A report whose output is not connected yet is refused before any of its
// steps: nothing is prepared, the output window is not hidden and no pick
// starts. Connecting the output is all a report needs to run.
TEST_F(Dispatch, AReportThatIsNotThereYetIsRefusedBeforeItsSteps)
{
    // An empty action counts as not connected. The remaining actions keep their recorders, so a
    // step that runs by mistake would show up in the log.
    for (Action missing : {Action::prtgys, Action::gjfxb3, Action::ExcelUnitAnalysisSheets, Action::cgb,
                           Action::jagcb, Action::ExcelBillItemFees, Action::PrintEstimateTable})
        actions.set(missing, {});
    const struct {
        int code;
        bool excel;
        bool check1;
        // The name after "n/a:" is the step that is missing, not the first step of the route: 71
        // names cgb although BuildMainResults would run before it.
        const char* expected;
    } cases[] = {
        {1, false, false, "n/a:prtgys"},
        {75, false, true, "n/a:gjfxb3"}, // the output after the pick counts
        {75, true, true, "n/a:ExcelUnitAnalysisSheets"},
        {75, false, false, "n/a:gjfxb3"},
        {71, false, false, "n/a:cgb"},
        {76, false, false, "n/a:jagcb"},
        {76, true, false, "n/a:ExcelBillItemFees"},
        {51, false, true, "n/a:PrintEstimateTable"},
        // Another choice of the same report that is connected runs.
        {51, true, false, "ExcelEstimateSheet"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(dispatch(c.code, c.excel, c.check1), QString::fromUtf8(c.expected));
    }
    EXPECT_TRUE(prompter.messages.isEmpty());

    // With nothing connected, preparing steps count as missing too, and the first one on the route
    // is named. The log is cleared by hand because this call goes around dispatch().
    ReportActions none;
    log.clear();
    Dispatcher(none, host, prompter, state, state.project, project)
        .run(output::Code::LabourMaterialList, OutputOptions());
    EXPECT_EQ(log.join(" | "), "n/a:AnalyseResources");
    // The refused analysis must not be marked as done, or the next report would work with stale
    // figures.
    EXPECT_FALSE(state.project.labourAnalysisDone);
}

TEST_F(Dispatch, AFailingStepEndsTheReportWithAnErrorBox)
{
    // The code kExportFailed is what selects the message beginning with 打印出现问题. The same kind of
    // failure without that code, as in the next action, must not get this wording.
    actions.set(Action::ExcelVesselSummary, [this](ReportRun&) {
        log.append("ExcelVesselSummary");
        return StepResult(Status::failure("写入Excel文件", "disk full", kExportFailed));
    });
    actions.set(Action::PrintVesselSummary, [this](ReportRun&) {
        log.append("PrintVesselSummary");
        return StepResult(Status::failure("打印", "printer offline"));
    });
    // stop() ends the route without being an error: the step has already told the user why, so the
    // dispatcher adds no box of its own.
    actions.set(Action::BuildVesselList, [this](ReportRun& run) {
        log.append("BuildVesselList");
        run.prompter.message("本工程无船机！");
        return StepResult::stop();
    });
    // Leaves the analysis out of the logs, so that they show only the steps around the failure.
    state.project.labourAnalysisDone = true;
    EXPECT_EQ(dispatch(53, true), "BuildVesselSummary | ExcelVesselSummary");
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages[0].startsWith("打印出现问题！请重新打印！\n"));
    // The cause goes into the details of the box and not into its opening line.
    EXPECT_TRUE(prompter.details[0].contains("disk full"));

    // A failed printout takes its "正在打印！" back: nothing is printing.
    EXPECT_EQ(dispatch(53), "BuildVesselSummary | status:正在打印！ | PrintVesselSummary | status:");
    ASSERT_EQ(prompter.messages.size(), 2);
    EXPECT_FALSE(prompter.messages[1].startsWith("打印出现问题！"));
    EXPECT_TRUE(prompter.details[1].contains("printer offline"));

    // A step that stops with its own message ends the report quietly.
    EXPECT_EQ(dispatch(68), "BuildVesselList");
    // Two error boxes and the step's own message make three; a fourth would mean that the stop was
    // reported twice.
    EXPECT_EQ(prompter.messages.size(), 3);
}

// The export asks where the workbook goes, offering the report's name in
// the working folder, as the PDF output does; cancelling writes nothing.
TEST_F(Dispatch, AnExportAsksWhereItGoesAndOpensItThere)
{
    // File names are appended straight to path(), so it has to end with a separator for them to
    // land inside the folder.
    state.workDir = dir.path();
    fixtures::WorkDir elsewhere;
    // The action below refers to this book, so the book has to live until the last dispatch of the
    // test.
    const SheetBook book = sampleBook();
    actions.set(Action::ExcelSpecialFees,
                [&book](ReportRun& run) { return StepResult(exportWorkbook(run, book, QStringLiteral("专项费用表"))); });
    // Scripts one answer of the save window. The second dispatch below has none waiting, which
    // stands for a cancel.
    prompter.pick(elsewhere.path() + "费用.xlsx");
    // The replaced action does not log its name, so the opened path is the whole log.
    EXPECT_EQ(dispatch(64, true), "open:" + elsewhere.path() + "费用.xlsx");
    // The folder offered is the working folder, while the file goes where the user pointed; the
    // two differ here on purpose.
    EXPECT_EQ(prompter.saveOffers, QStringList{dir.path() + "专项费用表.xlsx"});
    EXPECT_TRUE(QFile::exists(elsewhere.path() + "费用.xlsx"));
    EXPECT_FALSE(QFile::exists(dir.path() + "专项费用表.xlsx"));

    // Cancel in the save window: nothing is written or opened.
    EXPECT_EQ(dispatch(64, true), "");
    EXPECT_EQ(prompter.saveOffers.size(), 2);
    // The cancelled run must leave no workbook behind under the offered name.
    EXPECT_EQ(QDir(dir.path()).entryList({"*.xlsx"}), QStringList());
    EXPECT_TRUE(prompter.messages.isEmpty());

    // A workbook that cannot be written is reported, not opened.
    ASSERT_TRUE(QDir().mkdir(dir.path() + "专项费用表.xlsx"));
    prompter.pick(dir.path() + "专项费用表"); // the name typed without its ending
    prompter.answer(Prompter::Answer::Yes); // replace what stands under the name
    EXPECT_EQ(dispatch(64, true), "");
    // The first message is the question about replacing, the second the failure.
    ASSERT_EQ(prompter.messages.size(), 2);
    EXPECT_TRUE(prompter.messages[1].startsWith("打印出现问题！请重新打印！\n"));
}

// The save window confirms the name it was given; a name typed without
// ".xlsx" that gets it and so names an earlier workbook is asked about.
TEST_F(Dispatch, AnEarlierWorkbookUnderTheCompletedNameIsReplacedOnlyOnYes)
{
    state.workDir = dir.path();
    const QString path = dir.path() + "专项费用表.xlsx";
    {
        // The inner block closes the file before the export runs, so its content is on disk and no
        // handle stands in the way.
        QFile earlier(path);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier");
    }
    const SheetBook book = sampleBook();
    actions.set(Action::ExcelSpecialFees,
                [&book](ReportRun& run) { return StepResult(exportWorkbook(run, book, QStringLiteral("专项费用表"))); });

    // No, the answer Enter gives: the earlier workbook stays, nothing opens.
    prompter.pick(dir.path() + "专项费用表");
    prompter.answer(Prompter::Answer::No);
    EXPECT_EQ(dispatch(64, true), "");
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages[0].contains(QDir::toNativeSeparators(path)));
    // No is the default, so pressing Enter by habit does not destroy a workbook.
    EXPECT_EQ(prompter.defaults[0], Prompter::Answer::No);
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("earlier"));
    // Closed before the second export, which replaces the file; the same QFile is opened again
    // afterwards, and that needs a closed device.
    kept.close();

    prompter.pick(dir.path() + "专项费用表");
    prompter.answer(Prompter::Answer::Yes);
    EXPECT_EQ(dispatch(64, true), "open:" + path);
    // One question for each export and no error box in between.
    ASSERT_EQ(prompter.messages.size(), 2);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // Only the change of content matters here: the bytes written earlier must be gone.
    EXPECT_NE(kept.readAll(), QByteArray("earlier"));
}
