/*
 * Checks the copying of an estimate table from one result file into an open project, and of
 * supplementary library rows from one folder's library to another. The fixture holds two
 * connections, the project as target and S1 as source; a test fills them with SQL, runs the import
 * or the copy, and reads the target back as text. Questions to the user are answered from a queue,
 * so the answers must be queued in the order in which the questions come. The last test covers the
 * listing of a folder of source files.
 */
#include "estimate/tableimport.h"

#include "projectfixture.h"
#include "support/scriptedprompter.h"
#include "support/teststate.h"

#include <QSqlRecord>

using namespace tableimport;

namespace {

// The open project P1 in the working folder (with its supplementary library)
// and a second folder holding the source file S1 and a library of its own.
class TableImport : public ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        dir.stock(kSuppLibName);
        ASSERT_TRUE(resultfile::create(fixtures::programDir(), other.path(), fixtures::header("S1")).ok());
        other.stock(kSuppLibName);
        Result<QSqlDatabase> s = db::open(kSourceConn, resultfile::path(other.path(), "S1"));
        ASSERT_TRUE(s.ok());
        source = *s;
    }
    void TearDown() override
    {
        // The handle is dropped before the base class tears down, because Qt regards a connection
        // as in use while a QSqlDatabase copy still refers to it.
        source = QSqlDatabase();
        ProjectFixture::TearDown();
    }
    // An ASSERT leaves just the function it stands in, so after a failed statement the calling
    // test runs on, already marked as failed.
    void sourceRun(const QString& sql, const QVariantList& values = {})
    {
        Status status = db::run(source, sql, values);
        ASSERT_TRUE(status.ok()) << status.text().toStdString();
    }
    // ASSERT needs a void function, so a failed open is recorded with EXPECT and the caller gets
    // an invalid connection.
    QSqlDatabase library(const QString& name, const fixtures::WorkDir& folder)
    {
        Result<QSqlDatabase> lib = db::open(name, folder.file(kSuppLibName));
        EXPECT_TRUE(lib.ok());
        return lib.ok() ? *lib : QSqlDatabase();
    }
    // Joins the cells of the first row with a bar. Null and empty text look the same, and a failed
    // statement or an empty result gives an empty string, which cannot match a non-empty
    // expectation.
    QString row(const QSqlDatabase& database, const QString& sql, const QVariantList& values = {})
    {
        Result<QSqlQuery> q = db::exec(database, sql, values);
        QStringList cells;
        if (q.ok() && q->next())
            for (int i = 0; i < q->record().count(); ++i)
                cells.append(q->value(i).toString());
        return cells.join('|');
    }

    fixtures::WorkDir other;
    QSqlDatabase source;
    TestState state;
};

} // namespace

TEST_F(TableImport, TheTableBecomesTheProjectsNewLastTableUnchanged)
{
    // Numbers 1 and 7 leave a gap: the import must take 8, one past the highest, not 3 from the
    // count or 2 from the gap.
    run("insert into dejg (gjbxh, demc) values (1, 'a'), (7, 'b')");
    // The marks of finished results are set beforehand so that their reset by the import can be
    // seen.
    run("insert into qfhzb1 (qfid) values (1)");
    run("update info set gljfx_id=1");
    state.project.feesCalculated = state.project.labourAnalysisDone = true;
    sourceRun("insert into dejg (debh, demc, dedw, gjbxh, degcl, degclsl, dejj, scjcjf, delx, tzxs, wh, yl1, by4) "
              "values (2001, ' 源表 ', 'm3', 2, 2.456, 100, 1234.5, 77.7, '*', 1.2, 1, 'Y3,F0', 'spare')");
    sourceRun("insert into dejg (gjbxh, demc) values (1, 'other')");
    // The lines of table 2 are stored against the order of ljsx, and a line of table 1 is added,
    // so both the sorting and the choice by table number are put to the test.
    sourceRun("insert into data (gjbxh, ljbh, ljmc, ljsx, de, kh, delx, wh, jj, scj, bxj, by5) values "
              "(2, 'BC001', null, 2, 3, 0, 0, 0, 1, 2, 3, 'x'), (2, '50-  1- 1', '人工', 1, 9.5, 1, 4, 1, 4, 5, 6, null), "
              "(1, 'BJ001', null, 1, 1, 0, 0, 0, 0, 0, 0, null)");

    Result<Imported> imported = importTable(project, state.project, source, 2);
    ASSERT_TRUE(imported.ok()) << imported.status().text().toStdString();
    EXPECT_EQ(imported->table.totals.gjbxh, 8);
    EXPECT_EQ(imported->table.totals.demc, " 源表 ");
    // The totals in memory hold the quantity rounded to two decimals, while the file keeps 2.456
    // as the next check shows.
    EXPECT_DOUBLE_EQ(imported->table.totals.degcl, 2.46);
    // BJ001 belongs to source table 1 and stays out, and 50-  1- 1 does not count as a
    // supplementary code.
    EXPECT_EQ(imported->supplementaryCodes, QStringList{"BC001"});
    EXPECT_EQ(row(project, "select * from dejg where gjbxh=8"),
              "2001| 源表 |m3|8|2.456|100|1234.5|0|0|0|0|0|0|0|77.7|0|0|0|*|1.2|1|Y3,F0||||spare");
    // The lines in stored order (ljsx), every column by position.
    Result<QSqlQuery> lines = db::exec(project, "select * from data where gjbxh=8 order by rowid");
    QStringList texts;
    while (lines->next()) {
        QStringList cells;
        for (int i = 0; i < 16; ++i)
            cells.append(lines->value(i).toString());
        texts.append(cells.join('|'));
    }
    // The line with ljsx 1 comes first although it was inserted second, and its table number has
    // turned from 2 into 8.
    EXPECT_EQ(texts, (QStringList{"8|50-  1- 1|人工|1|9.5|1|4|1|4|5|6|||||", "8|BC001||2|3|0|0|0|1|2|3|||||x"}));
    EXPECT_EQ(db::scalar(project, "select qfid from qfhzb1").value().toInt(), 0);
    EXPECT_EQ(db::scalar(project, "select gljfx_id from info").value().toInt(), 0);
    EXPECT_FALSE(state.project.feesCalculated);
    EXPECT_FALSE(state.project.labourAnalysisDone);

    // The same table again takes the next number; an empty project starts at 1.
    ASSERT_TRUE(importTable(project, state.project, source, 2).ok());
    EXPECT_EQ(db::scalar(project, "select max(gjbxh) from dejg").value().toInt(), 9);
    run("delete from dejg");
    EXPECT_EQ(nextTableNumber(project).value(), 1);
}

TEST_F(TableImport, A513thTableIsRefusedAndNothingIsWritten)
{
    for (int n = 1; n <= 512; ++n)
        run("insert into dejg (gjbxh) values (?)", {n});
    sourceRun("insert into dejg (gjbxh, demc) values (1, 'x')");
    sourceRun("insert into data (gjbxh, ljbh) values (1, '50-  1- 1')");
    // A full project is reported as number 0, not as an error, so the refusal has to come from
    // importTable.
    EXPECT_EQ(nextTableNumber(project).value(), 0);
    Result<Imported> imported = importTable(project, state.project, source, 1);
    ASSERT_FALSE(imported.ok());
    EXPECT_EQ(imported.status().message(), kProjectFull);
    EXPECT_EQ(db::scalar(project, "select count(*) from dejg").value().toInt(), 512);
    EXPECT_EQ(db::scalar(project, "select count(*) from data").value().toInt(), 0);

    run("delete from dejg where gjbxh<>512"); // one table, but numbered 512
    // The limit applies to the number, not to how many tables exist: one past 512 would be 513.
    EXPECT_EQ(nextTableNumber(project).value(), 0);
}

// A source of an older layout whose dejg lacks a column: its rows are never
// read shifted by a position (an offshore table coming in with tzxs -1); it
// is refused with the open's sentence naming the column, and nothing is written.
TEST_F(TableImport, ASourceLackingAColumnIsRefusedByNameNotReadShifted)
{
    sourceRun("insert into dejg (gjbxh, demc, tzxs, wh, yl1) values (1, 'old', 1, -1, 'Y1,F1')");
    sourceRun("insert into data (gjbxh, ljbh, ljsx) values (1, '50-  1- 1', 1)");
    // The column goes after the rows are in, because the first insert names tzxs.
    sourceRun("alter table dejg drop column tzxs");
    Result<Imported> imported = importTable(project, state.project, source, 1);
    ASSERT_FALSE(imported.ok());
    EXPECT_EQ(imported.status().userText(),
              QStringLiteral("工程文件S1.zq版本不符，缺少字段dejg.tzxs，不能打开，也不能从中导入或合并。"));
    EXPECT_EQ(db::scalar(project, "select count(*) from dejg").value().toInt(), 0);
    EXPECT_EQ(db::scalar(project, "select count(*) from data").value().toInt(), 0);
}

TEST_F(TableImport, AMissingSourceTableImportsNothing)
{
    sourceRun("insert into dejg (gjbxh) values (1)");
    // The source holds table 1 alone, so asking for 2 must fail instead of adding an empty table.
    EXPECT_FALSE(importTable(project, state.project, source, 2).ok());
    EXPECT_EQ(db::scalar(project, "select count(*) from dejg").value().toInt(), 0);
}

TEST_F(TableImport, SupplementaryItemsAreAddedOrReplacedOnYes)
{
    QSqlDatabase work = library(kSuppLibDb, dir);
    QSqlDatabase from = library(kSourceSuppLibDb, other);
    // BC002 leaves the working library together with its composition rows, so the copy has to add
    // it, and rows found in clfx afterwards could come from nowhere but the copy.
    ASSERT_TRUE(db::run(work, "delete from bccltab where clbh='BC002'").ok());
    ASSERT_TRUE(db::run(work, "delete from clfx where clbh='BC002'").ok());
    // Values that differ in the source show later which side a row came from: 14000 and 's' for
    // BC002, 999 for the two BJ codes.
    ASSERT_TRUE(db::run(from, "update bccltab set clscj=14000, by1='s' where clbh='BC002'").ok());
    ASSERT_TRUE(db::run(from, "update bccj set cjjj=999 where cjbh in ('BJ001', 'BJ002')").ok());
    // With cjgg empty the question shows the name alone, without a comma and a specification.
    ASSERT_TRUE(db::run(work, "update bccj set cjgg=null where cjbh='BJ002'").ok());

    ScriptedPrompter prompter;
    prompter.answer(Prompter::Answer::Yes); // BJ001
    prompter.answer(Prompter::Answer::No);  // BJ002
    prompter.answer(Prompter::Answer::No);  // BC002 again: now in the library
    // The first BC002 is added without a question because it is absent; BC009 causes no question,
    // no row and no failure.
    ASSERT_TRUE(copySupplementaryItems(work, from, {"BC002", "BJ001", "BJ002", "BC009", "BC002"}, prompter).ok());
    EXPECT_EQ(prompter.messages,
              (QStringList{"混凝土输送泵车,60m3/h已存在是否替换？", "起重船已存在是否替换？", "橡胶护舷,DA-A300H已存在是否替换？"}));
    EXPECT_EQ(prompter.defaults, QList<Prompter::Answer>(3, Prompter::Answer::No)) << "Enter replaces nothing";
    EXPECT_EQ(row(work, "select * from bccltab where clbh='BC002'"), "BC002|橡胶护舷|DA-A300H|套|12500|14000|塑料及橡胶制品|s");
    EXPECT_EQ(row(work, "select cjjj from bccj where cjbh='BJ001'"), "999");
    // After No the row keeps 5924, though the source has 999.
    EXPECT_EQ(row(work, "select cjjj from bccj where cjbh='BJ002'"), "5924");
    EXPECT_EQ(row(work, "select count(*) from bccltab where clbh='BC009'"), "0");
    // The composition rows of a material are not copied.
    EXPECT_EQ(row(work, "select count(*) from clfx where clbh='BC002'"), "0");
}

TEST_F(TableImport, TheWorkingLibraryIsNotCopiedOntoItself)
{
    QSqlDatabase work = library(kSuppLibDb, dir);
    ScriptedPrompter prompter;
    // BJ001 is in the stocked library, so a real copy would have to ask; no question means that
    // the same connection on both sides is passed over.
    ASSERT_TRUE(copySupplementaryItems(work, work, {"BC001", "BJ001"}, prompter).ok());
    EXPECT_TRUE(prompter.messages.isEmpty());
}

TEST_F(TableImport, FolderListingShowsNamesPasswordsAndUnreadableFiles)
{
    ASSERT_TRUE(resultfile::create(fixtures::programDir(), other.path(), fixtures::header("S2")).ok());
    {
        Result<QSqlDatabase> s2 = db::open("s2", resultfile::path(other.path(), "S2"));
        ASSERT_TRUE(s2.ok());
        ASSERT_TRUE(db::run(*s2, "insert into upass (password) values ('pw')").ok());
        db::close("s2");
    }
    QFile bad(other.file("bad.zq"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a database");
    bad.close();

    // The folder also holds the supplementary library put there by SetUp, which the listing leaves
    // out.
    const std::vector<SourceFile> files = listFolder(other.path());
    ASSERT_EQ(files.size(), 3u); // in name order: S1.zq, S2.zq, bad.zq
    EXPECT_EQ(sourceFileText(files[0]), "测试工程S1");
    EXPECT_EQ(sourceFileText(files[1]), "测试工程S2(有密码)");
    // A file that is no database stays in the list, marked as not readable, and its error text
    // carries the path.
    EXPECT_FALSE(files[2].readable);
    EXPECT_EQ(openErrorText(files[2].path), "文件打开错误！(" + other.file("bad.zq") + ")");
}
