/*
 * Sends F12 to a real compilation window over a project file on disk and checks what the analysis
 * leaves behind. Each test starts with one table of two lines, loaded into the window; the key
 * press then either fills gllist and marks the analysis done, in the file and in the shared state,
 * or reports a message and leaves both unmarked. A scripted prompter collects the messages, so no
 * dialog has to be answered.
 */
#include "app/ui/sgdebz.h"

#include "common/database.h"
#include "estimate/pricing.h"
#include "project/filetasks.h"
#include "project/resultfile.h"
#include "support/fixtures.h"
#include "support/scriptedprompter.h"
#include "support/teststate.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>

#include <gtest/gtest.h>

#include <memory>

namespace {

// F12 of the compilation window analyses the open project, whatever the
// state of the analysis flag.
class AnalysisKey : public ::testing::Test {
protected:
    // The order matters: the working folder comes first, then the result file, then its rows, and
    // only then the window that loads them.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(fixtures::stockWorkingFolder(work, state));
        ASSERT_TRUE(resultfile::create(fixtures::programDir(), work.path(), fixtures::header("P1")).ok());
        fixtures::withFile(state.project.path, [](const QSqlDatabase& db) {
            fixtures::execSql(db, "insert into dejg (gjbxh, demc, degcl, degclsl, tzxs) values (1, 'T1', 20, 10, 1);\n"
                                  "insert into data (gjbxh, ljbh, ljsx, de, jj, scj, bxj) "
                                  "values (1, '50-  1- 1', 1, 1.5, 42, 95, 88);\n"
                                  "insert into data (gjbxh, ljbh, ljsx, de, jj, scj, bxj) "
                                  "values (1, ' 4-  1- 4', 2, 0.25, 330, 400, 390)");
        });
        window = std::make_unique<sgdebz>(state, state.project, state, prompter, pricing);
        ASSERT_TRUE(window->loadProject());
        window->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // The window goes before the database connections are closed, so it can't outlive them.
        window.reset();
        db::closeAll();
    }
    void pressF12()
    {
        // sendEvent delivers the key directly and returns after it is handled, so the tests can
        // check results at once. It does not take ownership, which is why the event can live on
        // the stack.
        QKeyEvent down(QEvent::KeyPress, Qt::Key_F12, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &down);
    }
    QVariantList column(const char* sql) { return fixtures::column(state.project.path, QString::fromUtf8(sql)); }

    fixtures::WorkDir work;
    TestState state;
    ScriptedPrompter prompter;
    pricing::PricingState pricing;
    // Declared last and so destroyed first, before the state and prompter it was built with.
    std::unique_ptr<sgdebz> window;
};

TEST_F(AnalysisKey, RunsTheAnalysisEveryTime)
{
    state.project.labourAnalysisDone = true; // F12 does not ask the flag
    pressF12();
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join("\n").toStdString();
    EXPECT_EQ(column("select cldh from gllist order by rowid"), QVariantList({"50-  1- 1", " 4-  1- 4"}));
    // The table's quantity is 20 in units of 10, a factor of 2: 1.5 x 2 = 3.0 and 0.25 x 2 = 0.5.
    EXPECT_EQ(column("select clyl from gllist order by rowid"), QVariantList({3.0, 0.5}));
    EXPECT_EQ(column("select gljfx_id from info"), QVariantList({1}));
    EXPECT_TRUE(state.project.labourAnalysisDone);
    // The estimator pressed the key and sees that it is done.
    EXPECT_EQ(window->findChild<QLabel*>("SS1")->text(), QStringLiteral("料机分析完毕！"));
}

TEST_F(AnalysisKey, ReportsAFailureAndLeavesTheAnalysisStale)
{
    // Changed after the window has loaded the project, so the failure also shows that the analysis
    // works from what the file holds when the key is pressed.
    fixtures::withFile(state.project.path, [](const QSqlDatabase& db) {
        fixtures::execSql(db, "update dejg set degclsl=0");
    });
    state.project.labourAnalysisDone = false;
    pressF12();
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages.first().contains("定额单位数量为 0")) << prompter.messages.first().toStdString();
    EXPECT_EQ(column("select gljfx_id from info"), QVariantList({0}));
    // A failed run must leave no partial list behind.
    EXPECT_TRUE(column("select cldh from gllist").isEmpty());
    EXPECT_FALSE(state.project.labourAnalysisDone);
    EXPECT_EQ(window->findChild<QLabel*>("SS1")->text(), QString());
}

} // namespace
