// A result file whose header or table numbers lie outside what the program
// holds is damaged: open, merge and import refuse it before anything is built
// on it, and no file changes.
#include "estimate/tableimport.h"
#include "project/filetasks.h"
#include "project/merge.h"
#include "project/resultfile.h"
#include "resultfiles.h"
#include "support/scriptedprompter.h"
#include "support/teststate.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// A working folder, the state that works in it and a prompter for an open.
struct OpenSetup {
    OpenSetup()
    {
        state.programDir = fixtures::programDir();
        state.workDir = dir.path();
    }
    fixtures::WorkDir dir;
    TestState state;
    ScriptedPrompter prompter;
};

} // namespace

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

// A file cut short (a copy broken off, a disk that failed) is called damaged
// by the open's own sentence and by its list row, not only by the driver's
// English beneath.
TEST(DamagedFiles, AFileCutShortIsCalledDamagedByTheOpenAndTheList)
{
    OpenSetup setup;
    auto& [dir, state, prompter] = setup;
    const QString path = resultfiles::make(dir, {.code = "D1", .region = 0});
    QFile file(path);
    ASSERT_GT(file.size(), 3 * 4096);
    ASSERT_TRUE(file.resize(3 * 4096));

    EXPECT_EQ(filetasks::openProject(state, state.project, prompter, "D1.zq"), filetasks::Outcome::Failed);
    ASSERT_FALSE(prompter.messages.isEmpty());
    const QString told = prompter.messages.last().left(prompter.messages.last().size() - prompter.details.last().size());
    EXPECT_TRUE(told.contains("D1.zq已损坏")) << prompter.messages.last().toStdString();
    EXPECT_FALSE(state.project.isOpen());

    const filetasks::ListRow row = filetasks::readListRow(dir.path(), "D1.zq", 1);
    EXPECT_EQ(row.cells[1], "概预算文件" + path + "内部出错！（文件已损坏）");
    db::closeAll();
}

// Only works classes 1 to 4 have fee rules: a header of another class is
// refused at open, the class named, and never opened as some other class.
TEST(DamagedFiles, OpenRefusesAWorksClassOutsideOneToFour)
{
    for (int worksClass : {0, 5, 9}) {
        SCOPED_TRACE(worksClass);
        fixtures::WorkDir dir;
        TestState state;
        state.programDir = fixtures::programDir();
        state.workDir = dir.path();
        ScriptedPrompter prompter;
        const QString path = resultfiles::make(dir, {.code = "C9", .region = 0});
        resultfiles::withFile(path, [&](const QSqlDatabase& f) {
            resultfiles::run(f, QStringLiteral("update info set gclb=%1").arg(worksClass));
        });
        EXPECT_EQ(filetasks::openProject(state, state.project, prompter, "C9.zq"), filetasks::Outcome::Failed);
        ASSERT_FALSE(prompter.messages.isEmpty());
        EXPECT_TRUE(prompter.messages.last().startsWith(
            QStringLiteral("工程文件的工程类别为%1，不在一类至四类工程之中，文件已损坏，不能打开。").arg(worksClass)))
            << prompter.messages.last().toStdString();
        EXPECT_FALSE(state.project.isOpen());
        EXPECT_FALSE(db::isOpen(filetasks::kProjectDb));
        db::closeAll();
    }
}

// A file of an older layout: a table it lacks is added at open, empty, as the
// template declares it; a column it lacks is refused by name, where the
// open once showed an empty list and every fee run failed on "no such table".
TEST(DamagedFiles, AnOlderLayoutGetsItsMissingTableOrIsRefusedNamingTheColumn)
{
    OpenSetup setup;
    auto& [dir, state, prompter] = setup;

    const QString noFeeTable = resultfiles::make(dir, {.code = "O1", .region = 0});
    resultfiles::withFile(noFeeTable, [](const QSqlDatabase& f) { resultfiles::run(f, "drop table qfhzb1"); });
    ASSERT_EQ(filetasks::openProject(state, state.project, prompter, "O1.zq"), filetasks::Outcome::Done)
        << prompter.messages.join('|').toStdString();
    EXPECT_FALSE(prompter.messages.join('|').contains(QStringLiteral("版本不符")));
    EXPECT_TRUE(db::hasTable(db::connection(filetasks::kProjectDb), "qfhzb1"));
    EXPECT_TRUE(db::columns(db::connection(filetasks::kProjectDb), "qfhzb1").contains("qfid"));
    state.project = OpenProject();
    db::closeAll();

    const QString noCoefficient = resultfiles::make(dir, {.code = "O2", .region = 0});
    resultfiles::withFile(noCoefficient, [](const QSqlDatabase& f) {
        resultfiles::run(f, "insert into dejg (gjbxh, demc) values (1, '表1')");
        resultfiles::run(f, "alter table dejg drop column tzxs");
    });
    const QStringList before = fixtures::dump(noCoefficient);
    EXPECT_EQ(filetasks::openProject(state, state.project, prompter, "O2.zq"), filetasks::Outcome::Failed);
    ASSERT_FALSE(prompter.messages.isEmpty());
    EXPECT_TRUE(prompter.messages.last().contains(
        QStringLiteral("工程文件O2.zq版本不符，缺少字段dejg.tzxs，不能打开，也不能从中导入或合并。")))
        << prompter.messages.last().toStdString();
    EXPECT_FALSE(state.project.isOpen());
    EXPECT_FALSE(db::isOpen(filetasks::kProjectDb));
    EXPECT_EQ(fixtures::dump(noCoefficient), before);
    db::closeAll();

    // A table declared in other words than the template's is read column by
    // column: one holding every column the template names, and more, opens.
    const QString widened = resultfiles::make(dir, {.code = "O3", .region = 0});
    resultfiles::withFile(widened, [](const QSqlDatabase& f) { resultfiles::run(f, "alter table dejg add column extra real"); });
    EXPECT_EQ(filetasks::openProject(state, state.project, prompter, "O3.zq"), filetasks::Outcome::Done)
        << prompter.messages.join('|').toStdString();
    EXPECT_TRUE(db::columns(db::connection(filetasks::kProjectDb), "dejg").contains("extra"));
    state.project = OpenProject();
    db::closeAll();
}

// A file of an older layout is taken whole: the password table it lacks and
// an empty scratch table that lacks a column are made as the template
// declares them, a fee result of a run made before the region was kept
// gets that column (Null: not known), and the file then carries the
// template's layout version, all in one transaction. A file of a newer
// layout is refused by name and left as it is.
TEST(DamagedFiles, AnOlderLayoutIsTakenWholeAndANewerOneRefusedByName)
{
    OpenSetup setup;
    auto& [dir, state, prompter] = setup;
    const struct {
        const char* code;
        const char* change;
        bool opens;
    } cases[] = {
        {"V1", "drop table upass;\npragma user_version = 0", true},
        {"V2", "alter table gljxz drop column xzid;\npragma user_version = 0", true},
        {"V3", "pragma user_version = 99", false},
        {"V4",
         "insert into gystableres (gclb, gcfhj) values ('四类工程', 1000);\n"
         "alter table gystableres drop column djdq;\npragma user_version = 1",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const QString path = resultfiles::make(dir, {.code = c.code, .region = 0});
        resultfiles::withFile(path, [&](const QSqlDatabase& f) { fixtures::execSql(f, QString::fromUtf8(c.change)); });
        const QStringList before = fixtures::dump(path);
        prompter.messages.clear();
        const filetasks::Outcome outcome =
            filetasks::openProject(state, state.project, prompter, QString::fromLatin1(c.code) + ".zq");
        state.project = OpenProject();
        db::closeAll();
        if (c.opens) {
            EXPECT_EQ(outcome, filetasks::Outcome::Done) << prompter.messages.join('|').toStdString();
            EXPECT_EQ(fixtures::value(path, "pragma user_version").toInt(), resultfile::layout().version);
            EXPECT_EQ(fixtures::value(path, "select count(*) from pragma_table_info('gystableres') where name = 'djdq'")
                          .toInt(),
                      1);
            EXPECT_TRUE(fixtures::value(path, "select count(*) from upass").isValid());
            EXPECT_EQ(fixtures::value(path, "select count(*) from pragma_table_info('gljxz') where name = 'xzid'").toInt(),
                      1);
        } else {
            EXPECT_EQ(outcome, filetasks::Outcome::Failed);
            EXPECT_TRUE(prompter.messages.join('|').contains(QStringLiteral("工程文件V3.zq是更新版本的本程序写的")))
                << prompter.messages.join('|').toStdString();
            EXPECT_EQ(fixtures::dump(path), before);
        }
    }
}

// The project's unit-price file of an older layout is taken whole at the
// open: the comparison price it lacks is added with its default, the
// identity table it lacks made and given the project's region, its prices
// kept, in one transaction with the new version. One of a newer layout, or
// whose table stands in another order, is refused by name and left as it is.
TEST(DamagedFiles, AnOlderUnitPriceFileIsTakenWholeAtTheOpen)
{
    OpenSetup setup;
    auto& [dir, state, prompter] = setup;
    const struct {
        const char* what;
        const char* change;
        const char* refusal; // empty: the project opens
    } cases[] = {
        {"without the comparison price", "alter table cljg drop column clbxj;\npragma user_version = 0", ""},
        {"without the identity table", "drop table dqsm;\npragma user_version = 0", ""},
        {"of a newer layout", "pragma user_version = 99", "单价库dj4.djk是更新版本的本程序写的"},
        {"with its identity table in another order",
         "drop table dqsm;\ncreate table dqsm (dqsm TEXT, djbh INTEGER);\npragma user_version = 0",
         "单价库dj4.djk的表dqsm与这个版本的不同，无法更新"},
    };
    const QString region = dir.file("dj4.djk");
    const QString priceRows = "select count(*) from cljg";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(dir.file("U1.zq"));
        resultfiles::make(dir, {.code = "U1", .region = 4});
        QFile::remove(region);
        ASSERT_TRUE(QFile::copy(state.programDir + "zqjgk.mdb", region));
        QFile(region).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        const int prices = fixtures::value(region, priceRows).toInt();
        resultfiles::withFile(region, [&](const QSqlDatabase& f) { fixtures::execSql(f, QString::fromUtf8(c.change)); });
        const QStringList before = fixtures::dump(region);
        prompter.messages.clear();
        const filetasks::Outcome outcome = filetasks::openProject(state, state.project, prompter, "U1.zq");
        state.project = OpenProject();
        db::closeAll();
        if (*c.refusal) {
            EXPECT_EQ(outcome, filetasks::Outcome::Failed);
            EXPECT_TRUE(prompter.messages.join('|').contains(QString::fromUtf8(c.refusal)))
                << prompter.messages.join('|').toStdString();
            EXPECT_EQ(fixtures::dump(region), before);
            continue;
        }
        ASSERT_EQ(outcome, filetasks::Outcome::Done) << prompter.messages.join('|').toStdString();
        EXPECT_EQ(fixtures::value(region, "pragma user_version").toInt(), 1);
        EXPECT_EQ(fixtures::value(region, priceRows).toInt(), prices);
        EXPECT_EQ(fixtures::value(region, "select count(*) from cljg where clbxj is not null").toInt(), prices);
        EXPECT_EQ(fixtures::value(region, "select djbh from dqsm").toInt(), 4);
    }
}
