// A result file whose header or table numbers lie outside what the program
// holds is damaged: open, merge and import refuse it before anything is built
// on it, and no file changes.
#include "estimate/tableimport.h"
#include "project/filetasks.h"
#include "project/merge.h"
#include "resultfiles.h"
#include "support/scriptedprompter.h"
#include "support/teststate.h"

#include <QFileInfo>

#include <gtest/gtest.h>

TEST(DamagedFiles, OpenMergeAndImportRefuseAFileOutOfRange)
{
    const struct {
        const char* what;
        const char* damage;
    } cases[] = {
        {"region beyond 0..255", "update info set djdq=300"},
        {"works class that is no number", "update info set gclb='三'"},
        {"table number that is no whole number", "update dejg set gjbxh=1.5 where gjbxh=1"},
        {"table number that is text", "update dejg set gjbxh='x' where gjbxh=1"},
        {"line number that is no whole number", "update data set gjbxh=2.5"},
        {"more than 512 tables",
         "with recursive n(k) as (select 3 union all select k + 1 from n where k < 513) "
         "insert into dejg (gjbxh, demc) select k, 'x' from n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fixtures::WorkDir dir;
        TestState state;
        state.programDir = fixtures::programDir();
        state.workDir = dir.path();
        ScriptedPrompter prompter;
        const QString damaged = resultfiles::make(dir, {.code = "D1", .region = 0});
        const QString sound = resultfiles::make(dir, {.code = "S1", .region = 0});
        for (const QString& path : {damaged, sound})
            resultfiles::withFile(path, [](const QSqlDatabase& f) {
                resultfiles::run(f, "insert into dejg (gjbxh, demc) values (1, '表1')");
                resultfiles::run(f, "insert into dejg (gjbxh, demc) values (2, '表2')");
                resultfiles::run(f, "insert into data (gjbxh, ljbh, ljsx, de) values (1, '50-  1- 1', 1, 1)");
            });
        resultfiles::withFile(damaged, [&](const QSqlDatabase& f) { resultfiles::run(f, QString::fromUtf8(c.damage)); });
        const QStringList soundBefore = fixtures::dump(sound);

        EXPECT_EQ(filetasks::openProject(state, state.project, prompter, "D1.zq"), filetasks::Outcome::Failed);
        ASSERT_FALSE(prompter.messages.isEmpty());
        EXPECT_TRUE(prompter.messages.last().contains("损坏")) << prompter.messages.last().toStdString();
        EXPECT_FALSE(state.project.isOpen());
        EXPECT_FALSE(db::isOpen(filetasks::kProjectDb));

        EXPECT_FALSE(merge::mergeInto(sound, damaged).ok());
        EXPECT_FALSE(merge::mergeIntoNewFile(state.programDir, dir.path(), fixtures::header("M1"), sound, damaged).ok());
        EXPECT_FALSE(QFileInfo::exists(dir.file("M1.zq")));
        EXPECT_EQ(fixtures::dump(sound), soundBefore);

        resultfiles::withFile(damaged, [&](const QSqlDatabase& source) {
            EXPECT_FALSE(tableimport::sourceTables(source).ok());
            resultfiles::withFile(sound, [&](const QSqlDatabase& project) {
                EXPECT_FALSE(tableimport::importTable(project, state.project, source, 2).ok());
            });
        });
        EXPECT_EQ(fixtures::dump(sound), soundBefore);
        db::closeAll();
    }
}
