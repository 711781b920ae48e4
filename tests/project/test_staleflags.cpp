/*
 * Checks the two flags that say whether a project's fee result and labour analysis are still
 * current. Each flag lives twice: in the project file, as qfid in qfhzb1 and gljfx_id in info, and
 * in memory in the project state. The tests set, reset and reload the flags and compare both
 * places, reading the file side with plain SQL. Reopening the file between steps shows that a
 * value was really stored.
 */
#include "support/teststate.h"
#include "common/database.h"
#include "common/staleflags.h"
#include "project/resultfile.h"
#include "support/fixtures.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <gtest/gtest.h>

namespace {

class StaleFlags : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(resultfile::create(fixtures::programDir(), dir.path(), fixtures::header("S")).ok());
        reopen();
    }
    void TearDown() override { db::closeAll(); }
    // Returns void because ASSERT needs it. A failure here leaves only this function, and the
    // calling test goes on with the old handle.
    void reopen()
    {
        db::close("project");
        Result<QSqlDatabase> file = db::open("project", resultfile::path(dir.path(), "S"));
        ASSERT_TRUE(file.ok());
        project = *file;
    }
    int qfid() { return db::scalar(project, "select qfid from qfhzb1")->toInt(); }
    int qfhzb1Rows() { return db::scalar(project, "select count(*) from qfhzb1")->toInt(); }
    int gljfxId() { return db::scalar(project, "select gljfx_id from info")->toInt(); }

    fixtures::WorkDir dir;
    QSqlDatabase project;
    TestState state;
};

} // namespace

TEST_F(StaleFlags, FlagsSurviveReopeningTheFile)
{
    ASSERT_TRUE(staleflags::markFeesCalculated(project, state.project).ok());
    ASSERT_TRUE(staleflags::markAnalysisCurrent(project).ok());
    reopen();
    // A fresh state, so the true values below can only have come from the file.
    TestState loaded;
    ASSERT_TRUE(staleflags::load(project, loaded.project).ok());
    EXPECT_TRUE(loaded.project.feesCalculated);
    EXPECT_TRUE(loaded.project.labourAnalysisDone);

    ASSERT_TRUE(staleflags::resetFeeCalculated(project, loaded.project).ok());
    ASSERT_TRUE(staleflags::resetAnalysisCurrent(project, loaded.project).ok());
    EXPECT_FALSE(loaded.project.feesCalculated);
    EXPECT_FALSE(loaded.project.labourAnalysisDone);
    reopen();
    TestState again;
    // Both flags start as true so that the false values checked below must be written by load()
    // and cannot be mere defaults.
    again.project.feesCalculated = again.project.labourAnalysisDone = true;
    ASSERT_TRUE(staleflags::load(project, again.project).ok());
    EXPECT_FALSE(again.project.feesCalculated);
    EXPECT_FALSE(again.project.labourAnalysisDone);
    EXPECT_EQ(qfid(), 0);
    EXPECT_EQ(gljfxId(), 0);
}

TEST_F(StaleFlags, EmptyFeeSummaryGainsOneRowOnTheFirstChange)
{
    ASSERT_EQ(qfhzb1Rows(), 0);
    TestState loaded;
    ASSERT_TRUE(staleflags::load(project, loaded.project).ok());
    EXPECT_FALSE(loaded.project.feesCalculated) << "no row means no fee result";
    // The reset has no row to update, so it inserts one with qfid 0. The second reset below finds
    // that row and edits it.
    ASSERT_TRUE(staleflags::resetFeeCalculated(project, state.project).ok());
    EXPECT_EQ(qfhzb1Rows(), 1);
    EXPECT_EQ(qfid(), 0);
    ASSERT_TRUE(staleflags::resetFeeCalculated(project, state.project).ok());
    EXPECT_EQ(qfhzb1Rows(), 1) << "the row is edited, never added twice";
}

TEST_F(StaleFlags, MarkAnalysisCurrentWritesTheFileOnly)
{
    state.project.labourAnalysisDone = false;
    // Takes no project state, so a caller that wants the flag in memory sets it itself, as this
    // test does next. resetAnalysisCurrent() changes both places.
    ASSERT_TRUE(staleflags::markAnalysisCurrent(project).ok());
    EXPECT_EQ(gljfxId(), 1);
    EXPECT_FALSE(state.project.labourAnalysisDone);
    state.project.labourAnalysisDone = true;
    ASSERT_TRUE(staleflags::resetAnalysisCurrent(project, state.project).ok());
    EXPECT_EQ(gljfxId(), 0);
    EXPECT_FALSE(state.project.labourAnalysisDone);
}

TEST_F(StaleFlags, MissingHeaderRowIsReportedAndMemoryStillStale)
{
    ASSERT_TRUE(db::run(project, "delete from info").ok());
    state.project.labourAnalysisDone = true;
    // The call fails because info has no row to update, yet the memory flag is cleared all the
    // same. After a failed write the program therefore treats the analysis as out of date instead
    // of trusting it.
    EXPECT_FALSE(staleflags::resetAnalysisCurrent(project, state.project).ok());
    EXPECT_FALSE(state.project.labourAnalysisDone);
    EXPECT_FALSE(staleflags::markAnalysisCurrent(project).ok());
}

// The row a caller read with readBothStatement() spares the reads only when
// it shows both flags as 0; any other row, or none, writes as the two resets do.
TEST_F(StaleFlags, BothFlagsAreResetFromTheRowTheCallerRead)
{
    const auto readBoth = [this] {
        Result<QSqlQuery> query = db::exec(project, staleflags::readBothStatement());
        EXPECT_TRUE(query.ok() && query->next());
        // The record holds its own copy of the values, so it stays usable after the query is gone
        // and keeps showing the old state when the file changes later.
        return query->record();
    };
    ASSERT_TRUE(staleflags::markFeesCalculated(project, state.project).ok());
    ASSERT_TRUE(staleflags::markAnalysisCurrent(project).ok());
    // Set by hand because markAnalysisCurrent() writes only the file.
    state.project.labourAnalysisDone = true;
    const QSqlRecord current = readBoth();
    ASSERT_TRUE(staleflags::resetBoth(project, state.project, current).ok());
    EXPECT_EQ(qfid(), 0);
    EXPECT_EQ(gljfxId(), 0);
    EXPECT_FALSE(state.project.feesCalculated);
    EXPECT_FALSE(state.project.labourAnalysisDone);

    // A flag set behind a row that still shows both as 0 is left as it is:
    // the row is what the file held when the caller read it.
    const QSqlRecord stale = readBoth();
    ASSERT_TRUE(staleflags::markAnalysisCurrent(project).ok());
    state.project.feesCalculated = state.project.labourAnalysisDone = true;
    // The record shows 0 and 0, so the file write is skipped and gljfx_id stays 1. The memory
    // flags are cleared whatever the record says.
    ASSERT_TRUE(staleflags::resetBoth(project, state.project, stale).ok());
    EXPECT_EQ(gljfxId(), 1);
    EXPECT_FALSE(state.project.feesCalculated);
    EXPECT_FALSE(state.project.labourAnalysisDone);

    // No row read (a failed read) resets both in the file.
    ASSERT_TRUE(staleflags::resetBoth(project, state.project, QSqlRecord()).ok());
    EXPECT_EQ(gljfxId(), 0);
    EXPECT_EQ(qfid(), 0);
}
