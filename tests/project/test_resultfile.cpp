/*
 * Checks how project result files and regional unit-price files are created, named, filled and
 * read back, using real database files in a folder owned by the fixture. The first tests pin the
 * schema of the template user.dat. The later ones go through resultfile::create(), readHeader()
 * and writeHeader(), then through unitpricefile::create() and listRegions(). Results are mostly
 * checked with plain SQL on a second connection, so a fault in the reading code cannot hide one in
 * the writing code. Helpers that parse typed codes, quantities and region numbers are tested
 * without any file.
 */
#include "common/database.h"
#include "project/resultfile.h"
#include "project/unitpricefile.h"
#include "support/fixtures.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// In the template every one of these tables is empty. In a created file info is the exception,
// since it then holds the single header row, so loops over this list on a created file must skip
// it.
const QStringList kResultTables = {
    "info", "fm", "upass", "dejg", "data", "data1", "qfhzb1", "gystablenr", "gystableres", "flhz",
    "xxgxinfo", "fbgc", "zxfdata", "gllist", "gllist1", "glqd", "cjqd", "clsyk", "cjtotal", "fhclb",
    "cgb", "zcsyk", "clzhfx", "gljfxb", "gljxz", "gljxz1", "gljlx", "jagcf", "jagcf1", "dwgjfxb1",
    "dwgjfxb2", "tbbjb", "gjfxb1", "gjfxb2", "gjfxb3"};

// googletest builds a new fixture for each test, so files written to dir by one test are not seen
// through another test's dir.
class ResultFile : public ::testing::Test {
protected:
    // Runs before the fixture's members are destroyed, so the connections are closed before dir
    // goes away.
    void TearDown() override { db::closeAll(); }
    // The failure is recorded with EXPECT because ASSERT cannot be used in a function that returns
    // a value. On failure the caller gets an invalid QSqlDatabase and carries on, so its later
    // queries fail too.
    QSqlDatabase openFile(const QString& path)
    {
        // One fixed connection name serves each call. Tests that open several files one after
        // another close "test-file" before opening the next.
        Result<QSqlDatabase> file = db::open(QStringLiteral("test-file"), path);
        EXPECT_TRUE(file.ok()) << file.status().text().toStdString();
        return file.ok() ? *file : QSqlDatabase();
    }
    fixtures::WorkDir dir;
};

} // namespace

TEST_F(ResultFile, TemplateHoldsEveryResultTableEmpty)
{
    // This opens the template itself, not a copy, so the test must only read from it.
    QSqlDatabase dat = openFile(fixtures::programDir() + "user.dat");
    const QStringList present = db::tables(dat);
    for (const QString& table : kResultTables) {
        // Stops at the first missing table, because the count below would have no result to
        // dereference.
        ASSERT_TRUE(present.contains(table)) << table.toStdString();
        EXPECT_EQ(db::scalar(dat, "select count(*) from " + db::ident(table))->toInt(), 0)
            << table.toStdString();
    }
}

TEST_F(ResultFile, EstimateTablesHaveTheirDeclaredLayout)
{
    QSqlDatabase dat = openFile(fixtures::programDir() + "user.dat");
    const QStringList dejg = db::columns(dat, "dejg");
    // Fatal on purpose: the at() calls below need the list to be long enough.
    ASSERT_EQ(dejg.size(), 26);
    EXPECT_EQ(dejg.at(0), "debh");
    EXPECT_EQ(dejg.at(3), "gjbxh");
    // Together with debh and gjbxh this names 22 of the 26 columns. The other four are held only
    // by the count above, so adding or dropping any column fails the test.
    for (const char* name : {"demc", "dedw", "degcl", "degclsl", "dejj", "descj", "debxj", "jjrgf", "jjclf",
                             "jjcjf", "scjrgf", "scjclf", "scjcjf", "bxjrgf", "bxjclf", "bxjcjf", "delx",
                             "tzxs", "wh", "yl1"})
        EXPECT_TRUE(dejg.contains(name)) << name;
    const QStringList data = db::columns(dat, "data");
    ASSERT_EQ(data.size(), 16);
    EXPECT_EQ(data.at(0), "gjbxh");
    // With gjbxh, 11 of the 16 columns are checked by name and the rest only by number.
    for (const char* name : {"ljbh", "ljmc", "ljsx", "de", "kh", "delx", "wh", "jj", "scj", "bxj"})
        EXPECT_TRUE(data.contains(name)) << name;
    // The scratch copy used while renumbering shares the layout of data.
    EXPECT_EQ(db::columns(dat, "data1"), data);
}

TEST_F(ResultFile, LinesWrittenWithoutFlagsReadAsCountedAndSheltered)
{
    const ProjectHeader header = fixtures::header("P1");
    ASSERT_TRUE(resultfile::create(fixtures::programDir(), dir.path(), header).ok());
    QSqlDatabase file = openFile(resultfile::path(dir.path(), "P1"));
    // kh, wh and ljmc are left out on purpose, to see what a reader gets for columns the writer
    // did not mention.
    ASSERT_TRUE(db::run(file, "insert into data (gjbxh, ljbh, ljsx, de) values (1, '50-  1- 1', 1, 2.5)").ok());
    // Only the text column needs coalesce. toInt() turns a null into 0, so kh and wh pass whether
    // the table supplies a default of 0 or leaves them null.
    Result<QSqlQuery> row = db::exec(file, "select kh, wh, coalesce(ljmc, '') from data");
    ASSERT_TRUE(row.ok() && row->next());
    EXPECT_EQ(row->value(0).toInt(), 0);
    EXPECT_EQ(row->value(1).toInt(), 0);
    EXPECT_EQ(row->value(2).toString(), QString());
}

TEST_F(ResultFile, CreatedFileHasExactlyOneInfoRowAndEmptyTables)
{
    ProjectHeader header = fixtures::header("GC01");
    header.gys = 2;
    header.djdq = 7;
    header.gclb = 2;
    header.wh = true;
    header.gcsl = 12.5;
    ASSERT_TRUE(resultfile::create(fixtures::programDir(), dir.path(), header).ok());
    // Comparing the whole listing also shows that creation leaves no other visible file beside the
    // result.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"GC01.zq"});

    QSqlDatabase file = openFile(resultfile::path(dir.path(), "GC01"));
    EXPECT_EQ(db::scalar(file, "select count(*) from info")->toInt(), 1);
    for (const QString& table : kResultTables) {
        if (table != "info") {
            EXPECT_EQ(db::scalar(file, "select count(*) from " + db::ident(table))->toInt(), 0)
                << table.toStdString();
        }
    }

    Result<ProjectHeader> read = resultfile::readHeader(file);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read->gcdh, "GC01");
    EXPECT_EQ(read->gcmc, header.gcmc);
    // 12.5 has an exact binary form, so comparing for equality is sound here.
    EXPECT_EQ(read->gcsl, 12.5);
    EXPECT_EQ(read->gys, 2);
    EXPECT_EQ(read->djdq, 7);
    EXPECT_EQ(read->gclb, 2);
    EXPECT_TRUE(read->wh);
    EXPECT_EQ(read->gljfxId, 0) << "a new project is not marked as analysed";
}

TEST_F(ResultFile, FailedCreationLeavesNoFileAndKeepsAnExistingOne)
{
    // No template in this program folder: nothing is written.
    fixtures::WorkDir emptyProgramDir;
    // The folder passed as program folder holds no user.dat, which is what makes create() fail.
    EXPECT_FALSE(resultfile::create(emptyProgramDir.path(), dir.path(), fixtures::header("A")).ok());
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());

    ASSERT_TRUE(resultfile::create(fixtures::programDir(), dir.path(), fixtures::header("A")).ok());
    const QString path = resultfile::path(dir.path(), "A");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The bytes are kept so that the comparison after the failed call catches any change, even one
    // that leaves the tables reading the same.
    const QByteArray before = file.readAll();
    file.close();
    EXPECT_FALSE(resultfile::create(emptyProgramDir.path(), dir.path(), fixtures::header("A")).ok());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"A.zq"});
}

TEST_F(ResultFile, HeaderRewriteEditsTheOneRow)
{
    ASSERT_TRUE(resultfile::create(fixtures::programDir(), dir.path(), fixtures::header("B")).ok());
    QSqlDatabase file = openFile(resultfile::path(dir.path(), "B"));
    ProjectHeader changed = fixtures::header("B2");
    changed.gclb = 4;
    // The row is found without its code: the file was created as B, the header now says B2, and
    // still no second row appears. The file keeps its name B.zq.
    ASSERT_TRUE(resultfile::writeHeader(file, changed).ok());
    EXPECT_EQ(db::scalar(file, "select count(*) from info")->toInt(), 1);
    EXPECT_EQ(resultfile::readHeader(file)->gcdh, "B2");
    EXPECT_EQ(resultfile::readHeader(file)->gclb, 4);
    ASSERT_TRUE(db::run(file, "delete from info").ok());
    EXPECT_FALSE(resultfile::writeHeader(file, changed).ok()) << "no row to edit is a failure, not a silent no-op";
}

// The header's typed texts are kept in the widths they print in, on creation
// and on every rewrite.
TEST_F(ResultFile, HeaderTextsAreCutToTheirWidths)
{
    const QString longText = QString(60, QChar(0x5DE5)); // 60 Chinese characters, width 120
    ProjectHeader h = fixtures::header("W");
    h.gcmc = longText;
    h.gcjldw = QStringLiteral("立方米每延米");
    h.bzr = longText;
    h.jhr = QStringLiteral("校核人") + longText;
    h.bzrq = QStringLiteral("2009-7-5 ") + longText;
    ASSERT_TRUE(resultfile::create(fixtures::programDir(), dir.path(), h).ok());
    QSqlDatabase file = openFile(resultfile::path(dir.path(), "W"));
    // A wide character counts as two columns and is never split. bzrq shows it: "2009-7-5 " takes
    // 9 columns, five wide characters bring it to 19, and a sixth would make 21, past the 20 that
    // bzr and jhr fill exactly with ten wide characters.
    const struct {
        const char* field;
        QString expected;
    } cases[] = {
        {"gcmc", longText.left(23)},
        {"gcjldw", QStringLiteral("立方米每")},
        {"bzr", longText.left(10)},
        {"jhr", QStringLiteral("校核人") + longText.left(7)},
        {"bzrq", QStringLiteral("2009-7-5 ") + longText.left(5)},
    };
    // The first pass checks what create() stored, the second what writeHeader() stored. h still
    // holds the uncut texts, so the rewrite has to cut them again.
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& c : cases)
            EXPECT_EQ(db::scalar(file, QStringLiteral("select %1 from info").arg(QLatin1String(c.field)))->toString(),
                      c.expected)
                << c.field << " pass " << pass;
        ASSERT_TRUE(resultfile::writeHeader(file, h).ok());
    }
}

TEST_F(ResultFile, CodeValidation)
{
    struct Case { const char* code; bool valid; };
    // The code becomes the file name, as in GC01.zq, so separators, wildcards and ".." are
    // refused. Ten characters pass and eleven do not.
    const Case cases[] = {
        {"A", true},          {"1234567890", true}, {"12345678901", false}, {"", false},
        {"a b", false},       {"a?", false},        {"a*", false},          {"a/b", false},
        {"a\\b", false},      {"a:b", false},       {"a;b", false},         {"a<b", false},
        {"a>b", false},       {"..", false},        {"工程一", true},       {"x..y", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(resultfile::isValidCode(QString::fromUtf8(c.code)), c.valid) << c.code;
}

TEST_F(ResultFile, ValuesTakenFromTheBoxes)
{
    // An empty or blank box means a quantity of 1, not 0 and not an error.
    EXPECT_EQ(resultfile::worksQuantityFromText(""), 1.0);
    EXPECT_EQ(resultfile::worksQuantityFromText("   "), 1.0);
    EXPECT_EQ(resultfile::worksQuantityFromText(" 25.5 "), 25.5);
    EXPECT_EQ(num::readTyped(" 25.5m", resultfile::worksQuantityField()).refusal,
              QStringLiteral("工程计量数量不是数字，请重新输入！"));
    // "1e20" does parse as a number, so it is refused for its range and not as a non-number.
    EXPECT_EQ(num::readTyped("1e20", resultfile::worksQuantityField()).refusal,
              num::outOfRangeText(QStringLiteral("工程计量数量")));
    EXPECT_FALSE(resultfile::regionFromText("1e2").has_value()) << "a region number is plain digits";
    EXPECT_EQ(resultfile::regionFromText("0"), 0);
    EXPECT_EQ(resultfile::regionFromText(" 255 "), 255);
    // This is the form the region list shows, number, colon, description, so a picked entry can be
    // parsed like a typed one.
    EXPECT_EQ(resultfile::regionFromText("7:上海"), 7);
    // Valid regions run from 0 to 255, the same limit unitpricefile::create() keeps below.
    EXPECT_FALSE(resultfile::regionFromText("256").has_value());
    EXPECT_FALSE(resultfile::regionFromText("-1").has_value());
    EXPECT_FALSE(resultfile::regionFromText("3.5").has_value());
    EXPECT_FALSE(resultfile::regionFromText("").has_value());
}

TEST_F(ResultFile, UnitPriceFileCreationWritesTheIdentityRow)
{
    using unitpricefile::IdentityRow;
    ASSERT_TRUE(unitpricefile::create(fixtures::programDir(), dir.path(), 0, IdentityRow::RegionOnly).ok());
    ASSERT_TRUE(unitpricefile::create(fixtures::programDir(), dir.path(), 255, IdentityRow::RegionAddOrEdit).ok());
    EXPECT_TRUE(QFile::exists(dir.file("dj0.djk")));

    // An existing file is never replaced.
    EXPECT_FALSE(unitpricefile::create(fixtures::programDir(), dir.path(), 0, IdentityRow::RegionOnly).ok());
    EXPECT_FALSE(unitpricefile::create(fixtures::programDir(), dir.path(), 256, IdentityRow::RegionOnly).ok());

    {
        QSqlDatabase file = openFile(dir.file("dj0.djk"));
        Result<QSqlQuery> row = db::exec(file, "select djbh, dqsm from dqsm");
        ASSERT_TRUE(row.ok() && row->next());
        EXPECT_EQ(row->value(0).toInt(), 0);
        // RegionOnly stores the number and leaves the description null.
        EXPECT_TRUE(row->value(1).isNull());
        EXPECT_FALSE(row->next());
        // The prices of the template come along.
        EXPECT_GT(db::scalar(file, "select count(*) from cljg")->toInt(), 0);
        // Frees the connection name for the next file.
        db::close("test-file");
    }
    {
        QSqlDatabase file = openFile(dir.file("dj255.djk"));
        EXPECT_EQ(db::scalar(file, "select djbh from dqsm")->toInt(), 255);
        db::close("test-file");
    }
}

TEST_F(ResultFile, RegionListShowsNumberAndDescription)
{
    using unitpricefile::IdentityRow;
    ASSERT_TRUE(unitpricefile::create(fixtures::programDir(), dir.path(), 7, IdentityRow::RegionOnly).ok());
    ASSERT_TRUE(unitpricefile::create(fixtures::programDir(), dir.path(), 255, IdentityRow::RegionOnly).ok());
    ASSERT_TRUE(unitpricefile::create(fixtures::programDir(), dir.path(), 3, IdentityRow::RegionOnly).ok());
    {
        QSqlDatabase file = openFile(dir.file("dj255.djk"));
        ASSERT_TRUE(db::run(file, "update dqsm set dqsm='天津'").ok());
        db::close("test-file");
        file = openFile(dir.file("dj3.djk"));
        // With its identity row gone, dj3.djk must still be listed as "3", so the number cannot
        // depend on that row.
        ASSERT_TRUE(db::run(file, "delete from dqsm").ok());
        db::close("test-file");
    }
    std::vector<unitpricefile::RegionEntry> entries = unitpricefile::listRegions(dir.path());
    QStringList texts;
    for (const auto& e : entries)
        texts << e.listText();
    // The order is that of text, not of numbers: "255" comes before "3" because '2' sorts before
    // '3'. An entry without a description shows the bare number with no colon.
    EXPECT_EQ(texts, (QStringList{"255:天津", "3", "7"}));
    EXPECT_TRUE(db::openConnections().isEmpty()) << "listing leaves no file open";
}
