/*
 * Builds small result files in a temporary folder, runs the merges on them and reads the tables
 * back with SQL to see which rows arrived, under which numbers, and what stayed as it was. The
 * file cases start from make(), whose rows carry the file's code and the table's number, so a row
 * read back after a merge tells where it came from. One kind of merge appends a second file's
 * tables to a receiving file, the other writes the tables of two files into a new one. The last
 * two cases need no files and check the handling of a typed file name and the question asked
 * before a merge.
 */
#include "project/merge.h"

#include "common/database.h"
#include "support/fixtures.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

using fixtures::column;
using fixtures::value;
using fixtures::withFile;

// Result files whose tables carry their origin in every column, so that a
// copy by position can be checked column by column.
class Merge : public ::testing::Test {
protected:
    // GoogleTest runs this before the fixture's members are destroyed, so connections a case
    // leaves open are closed while dir still exists.
    void TearDown() override { db::closeAll(); }

    // Each number n in tables gives one dejg row and two data rows with values computed from n and
    // code: make("F2", {4}) stores debh 4004, demc F24, degcl 40 and dejj 6. Gaps in the list stay
    // gaps, and an empty list gives a file without tables. The file goes to dir unless a folder is
    // named.
    QString make(const QString& code, std::initializer_list<int> tables, const QString& folder = QString())
    {
        const QString where = folder.isEmpty() ? dir.path() : folder;
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and does not
        // compile in a function that returns one.
        EXPECT_TRUE(resultfile::create(fixtures::programDir(), where, fixtures::header(code)).ok());
        const QString path = resultfile::path(where, code);
        withFile(path, [&](const QSqlDatabase& file) {
            for (int n : tables) {
                run(file, "insert into dejg (debh, demc, dedw, gjbxh, degcl, degclsl, dejj, delx, tzxs, wh, yl1, by4) "
                          "values (?, ?, 'm3', ?, ?, 1, ?, 'Z', 1.1, 1, 'Y1,F0', ?)",
                    {4000 + n, code + QString::number(n), n, 10.0 * n, 1.5 * n, code});
                // Both lines share the table's gjbxh, so a query on data gives each number twice.
                // by5 holds the number as text and so still shows the old one after gjbxh is
                // renumbered.
                for (int k = 1; k <= 2; ++k)
                    run(file, "insert into data (gjbxh, ljbh, ljmc, ljsx, de, jj, scj, bxj, by5) "
                              "values (?, '50-  1- 1', ?, ?, ?, 42, 60, 55, ?)",
                        {n, code, k, 0.5 * k, code + QString::number(n)});
            }
            // Non-zero marks for stored results: a merge has to reset gljfx_id and qfid in the
            // receiving file, while the 99 in gystableres must survive there and must not reach a
            // new file.
            run(file, "update info set gljfx_id=1");
            run(file, "insert into qfhzb1 (qfid) values (1)");
            run(file, "insert into gystableres (gclb, jjzjf) values ('一类工程', 99)");
        });
        return path;
    }

    // ASSERT_TRUE returns from run() alone, so after a failed statement the case counts as failed
    // but the caller still goes on to its next line.
    static void run(const QSqlDatabase& file, const QString& sql, const QVariantList& values = {})
    {
        Status status = db::run(file, sql, values);
        ASSERT_TRUE(status.ok()) << status.text().toStdString();
    }

    static QVariantList ints(std::initializer_list<int> list)
    {
        QVariantList values;
        for (int v : list)
            values.append(v);
        return values;
    }

    fixtures::WorkDir dir;
};

} // namespace

TEST_F(Merge, AppendedTablesFollowTheHighestNumberKeepingTheirGaps)
{
    // The highest number here is 5, so 1, 2 and 4 of F2 become 6, 7 and 9, and its missing 3
    // leaves 8 unused. Numbering without gaps would give 6, 7 and 8.
    const QString one = make("F1", {1, 2, 3, 4, 5});
    const QString two = make("F2", {1, 2, 4});
    // The QFile lives inside the lambda, so it is closed again before the merge opens the same
    // file.
    const QByteArray sourceBefore = [&] { QFile f(two); f.open(QIODevice::ReadOnly); return f.readAll(); }();

    ASSERT_TRUE(merge::mergeInto(one, two).ok());

    EXPECT_EQ(column(one, "select gjbxh from dejg order by rowid"), ints({1, 2, 3, 4, 5, 6, 7, 9}));
    EXPECT_EQ(column(one, "select gjbxh from data where ljmc='F2' order by rowid"), ints({6, 6, 7, 7, 9, 9}));
    // Every other column travels unchanged.
    EXPECT_EQ(column(one, "select debh || demc || dedw || degcl || dejj || delx || tzxs || wh || yl1 || by4 "
                          "from dejg where gjbxh=9"),
              QVariantList{"4004F24m340.06.0Z1.11Y1,F0F2"});
    // The lines now belong to table 9 but still say F24, the source's code and old number.
    EXPECT_EQ(column(one, "select by5 from data where gjbxh=9"), (QVariantList{"F24", "F24"}));
    // The receiving file's stored results no longer cover its tables; its header stays.
    EXPECT_EQ(value(one, "select qfid from qfhzb1").toInt(), 0);
    // toInt() also turns NULL into 0, so this accepts either way of clearing the field.
    EXPECT_EQ(value(one, "select gljfx_id from info").toInt(), 0);
    EXPECT_EQ(value(one, "select gcdh from info").toString(), "F1");
    EXPECT_EQ(value(one, "select jjzjf from gystableres").toDouble(), 99);
    QFile f(two);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), sourceBefore) << "the source is not touched";
}

// A file of an older layout whose dejg lacks a column is refused by both
// merges with the sentence the open gives, naming the column; its rows are
// never read shifted by a position, and nothing is written.
TEST_F(Merge, AFileLackingAColumnIsRefusedByNameByBothMerges)
{
    const QString one = make("F1", {1});
    const QString old = make("F2", {1});
    // The column is dropped from the source alone, so the check has to look at the file being read
    // and not just at the receiving one.
    withFile(old, [&](const QSqlDatabase& file) { run(file, "alter table dejg drop column tzxs"); });
    const QString sentence = QStringLiteral("工程文件F2.zq版本不符，缺少字段dejg.tzxs，不能打开，也不能从中导入或合并。");
    const QVariantList before = column(one, "select gjbxh from dejg");

    const Status into = merge::mergeInto(one, old);
    ASSERT_FALSE(into.ok());
    EXPECT_EQ(into.userText(), sentence);
    EXPECT_EQ(column(one, "select gjbxh from dejg"), before);

    const Status fresh = merge::mergeIntoNewFile(fixtures::programDir(), dir.path(), fixtures::header("M1"), one, old);
    ASSERT_FALSE(fresh.ok());
    EXPECT_EQ(fresh.userText(), sentence);
    EXPECT_FALSE(QFile::exists(dir.file("M1.zq")));
}

TEST_F(Merge, AReceivingFileWithoutTablesGivesOffsetZero)
{
    // Without rows there is no highest number to add, so 2 and 3 must keep their numbers and not
    // start again at 1.
    const QString empty = make("E", {});
    const QString two = make("F2", {2, 3});
    ASSERT_TRUE(merge::mergeInto(empty, two).ok());
    EXPECT_EQ(column(empty, "select gjbxh from dejg order by rowid"), ints({2, 3}));
}

TEST_F(Merge, ANewFileHoldsFileOnesTablesThenFileTwos)
{
    // Tables 1 to 3 keep their numbers, then 1 and 2 of F2 are raised by 3 to 4 and 5.
    const QString one = make("F1", {1, 2, 3});
    const QString two = make("F2", {1, 2});
    ProjectHeader header = fixtures::header("NEW");
    header.gclb = 3;
    header.djdq = 9;
    ASSERT_TRUE(merge::mergeIntoNewFile(fixtures::programDir(), dir.path(), header, one, two).ok());

    const QString created = dir.file("NEW.zq");
    EXPECT_EQ(column(created, "select gjbxh from dejg order by rowid"), ints({1, 2, 3, 4, 5}));
    EXPECT_EQ(column(created, "select gjbxh from data order by rowid"), ints({1, 1, 2, 2, 3, 3, 4, 4, 5, 5}));
    EXPECT_EQ(column(created, "select ljmc from data where gjbxh=4"), (QVariantList{"F2", "F2"}));
    EXPECT_EQ(value(created, "select count(*) from info").toInt(), 1);
    EXPECT_EQ(value(created, "select gcdh || '/' || gclb || '/' || djdq from info").toString(), "NEW/3/9");
    // Both sources hold a gystableres row from make(), so a count of 0 proves that it was not
    // copied.
    EXPECT_EQ(value(created, "select count(*) from gystableres").toInt(), 0) << "only tables travel";
    EXPECT_EQ(column(one, "select gjbxh from dejg order by rowid"), ints({1, 2, 3}));
    // Nothing of the temporary build is left in the working folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(), 3);
}

TEST_F(Merge, ANewFileNeverReplacesOneOfItsSources)
{
    const QString one = make("F1", {1});
    const QString two = make("F2", {1});
    // The header's code gives the new file its name, so in this folder either code would make the
    // target one of the two sources.
    for (const char* code : {"F1", "F2"}) {
        EXPECT_FALSE(merge::mergeIntoNewFile(fixtures::programDir(), dir.path(), fixtures::header(code), one, two).ok())
            << code;
    }
    EXPECT_EQ(column(one, "select gjbxh from dejg"), ints({1}));
    EXPECT_EQ(column(two, "select gjbxh from dejg"), ints({1}));
}

TEST_F(Merge, AFileIsNeverMergedWithItselfWhateverItsPathLooksLike)
{
    const QString one = make("F1", {1, 2});
    // The folder must exist, because the path through sub/.. below is resolved by way of it.
    QDir(dir.path()).mkdir("sub");
    QFile::link(one, dir.file("sub/LINK.zq"));
    // One file spelled three ways: its plain path, a detour through sub/.. and a link. Comparing
    // the strings would catch the first alone.
    for (const QString& other : {one, dir.path() + "sub/../F1.zq", dir.file("sub/LINK.zq")}) {
        EXPECT_TRUE(merge::sameFile(one, other)) << other.toStdString();
        EXPECT_FALSE(merge::mergeInto(one, other).ok()) << other.toStdString();
    }
    // A merge with itself that went through would append the tables again as 3 and 4.
    EXPECT_EQ(column(one, "select gjbxh from dejg"), ints({1, 2}));
}

TEST_F(Merge, MoreThan512TablesAreRefusedWithNothingWritten)
{
    // The limit applies to the resulting number, not to how many tables there are: only four are
    // involved, but 500 + 13 = 513.
    const QString one = make("F1", {1, 500});
    const QString two = make("F2", {1, 13});
    EXPECT_FALSE(merge::mergeInto(one, two).ok());
    EXPECT_FALSE(merge::mergeIntoNewFile(fixtures::programDir(), dir.path(), fixtures::header("N"), one, two).ok());
    EXPECT_FALSE(QFile::exists(dir.file("N.zq")));
    EXPECT_EQ(column(one, "select count(*) from data").value(0).toInt(), 4);

    // 500 + 12 = 512 lands exactly on the limit.
    const QString three = make("F3", {1, 12});
    EXPECT_TRUE(merge::mergeInto(one, three).ok()) << "512 itself is allowed";
}

TEST_F(Merge, AFailureHalfWayLeavesTheReceivingFileAsItWas)
{
    const QString one = make("F1", {1, 2});
    const QString two = make("F2", {1});
    // The lines go in first; the table rows then fail.
    withFile(one, [](const QSqlDatabase& file) {
        // In SQLite raise(abort) undoes the failing statement but leaves the transaction open, so
        // lines inserted before it disappear only if the merge rolls back as a whole.
        run(file, "create trigger full before insert on dejg begin select raise(abort, 'disk full'); end");
    });
    Status status = merge::mergeInto(one, two);
    EXPECT_FALSE(status.ok());
    EXPECT_TRUE(status.text().contains("disk full")) << status.text().toStdString();
    // Two tables with two lines each make 4; lines of F2 left behind would make it 6.
    EXPECT_EQ(value(one, "select count(*) from data").toInt(), 4) << "no lines without their table";
    EXPECT_EQ(value(one, "select qfid from qfhzb1").toInt(), 1);
}

TEST_F(Merge, AFileBoxNamesOneResultFileOfItsFolder)
{
    const struct {
        const char* text;
        const char* path; // nullptr: refused
    } cases[] = {
        {"A1.zq", "/w/A1.zq"},   {" A1.zq ", "/w/A1.zq"}, {"../A1.zq", nullptr}, {"sub/A1.zq", nullptr},
        {"A1.dat", nullptr},     {"", nullptr},          {".zq", nullptr},      {"..", nullptr},
        {"a\\b.zq", nullptr},
    };
    for (const auto& c : cases) {
        // Blanks around the name are trimmed, but a folder part, another extension or a bare
        // extension yields no path.
        const std::optional<QString> path = merge::sourcePath("/w", QString::fromUtf8(c.text));
        // value_or("-") makes a wrongly refused name show up as a failed comparison, where value()
        // would throw.
        if (c.path)
            EXPECT_EQ(path.value_or("-"), QString::fromUtf8(c.path)) << c.text;
        else
            EXPECT_FALSE(path.has_value()) << c.text;
    }
}

// The question before a merge names each source priced otherwise than the
// receiving header, by what its header says, and the receiving header; none
// when they agree.
TEST_F(Merge, EveryFieldOfThePricingTellsAMismatch)
{
    ProjectHeader target = fixtures::header("T");
    target.gclb = 3;
    target.djdq = 1;
    const struct {
        const char* what;
        std::function<void(ProjectHeader&)> change;
        QString told; // the source's line; empty when no question is asked
    } cases[] = {
        {"the same", [](ProjectHeader&) {}, ""},
        {"another name and date", [](ProjectHeader& h) { h.gcmc = "别的"; h.bzrq = "2020-1-1"; }, ""},
        {"works class", [](ProjectHeader& h) { h.gclb = 2; }, "文件2（B.zq）：二类工程，工程概算，单价地区1，内海"},
        {"estimate kind", [](ProjectHeader& h) { h.gys = 2; }, "文件2（B.zq）：三类工程，工程预算，单价地区1，内海"},
        {"region", [](ProjectHeader& h) { h.djdq = 7; }, "文件2（B.zq）：三类工程，工程概算，单价地区7，内海"},
        {"offshore", [](ProjectHeader& h) { h.wh = true; }, "文件2（B.zq）：三类工程，工程概算，单价地区1，外海"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Starting from a copy of the target means that a mismatch can come only from the change
        // of this case.
        ProjectHeader source = target;
        c.change(source);
        // File one carries the target header itself, so it must not be named in any question; only
        // file two can be.
        const QString question = merge::basisMismatch({{"文件1（A.zq）", target}, {"文件2（B.zq）", source}},
                                                      "合并后的文件（T.zq）", target);
        if (c.told.isEmpty()) {
            EXPECT_EQ(question, QString());
            continue;
        }
        EXPECT_EQ(question, "下列文件的工程类别、概预算类别、单价地区或内外海与合并后的文件不同：\n" + c.told
                                + "\n合并后的文件（T.zq）：三类工程，工程概算，单价地区1，内海\n"
                                  "合并后这些估价表仍是原文件的单价，不会按合并后的文件重新计价。是否继续合并？");
    }
}
