/*
 * Creates projects from the texts of an entry form and checks the result in the program state, in
 * the new result file and in the region's unit-price file. entries() supplies one valid set of
 * form values that a case varies by code and region. A creation leaves the project's connection
 * open, so cases that look at the files' raw bytes or end early rely on db::closeAll(). Other
 * cases cover the order of refusals, the check for an existing file and the trimming that differs
 * between the writers of a header.
 */
#include "project/newproject.h"

#include "common/database.h"
#include "project/filetasks.h"
#include "support/fixtures.h"
#include "support/teststate.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

class NewProject : public ::testing::Test {
protected:
    // The state needs both folders before create() runs: programDir is where the template comes
    // from, and workDir is where the new files go.
    void SetUp() override
    {
        state.programDir = fixtures::programDir();
        state.workDir = dir.path();
    }
    // A successful create() leaves the project connection open, and it has to be closed before the
    // temporary folder goes.
    void TearDown() override { db::closeAll(); }

    // The blanks around the texts are deliberate, so that a case can tell which fields are
    // trimmed. The quantity is empty to show the default of 1, and the two indexes count from 0,
    // so index 1 is stored as 2 in gclb and in gys.
    static newproject::Entries entries(const QString& code = "N1", const QString& region = "4")
    {
        newproject::Entries e;
        e.code = code;
        e.name = " 新港码头 ";
        e.unit = " m ";
        e.quantity = "";
        e.compiledBy = " 张三 ";
        e.reviewer = "李四";
        e.date = "2026-7-5 ";
        e.region = region;
        e.worksClassIndex = 1;
        e.offshore = true;
        e.kindIndex = 1;
        return e;
    }

    TestState state;
    fixtures::WorkDir dir;
};

} // namespace

TEST_F(NewProject, RefusalsComeInTheirOrder)
{
    // Several rows break two rules at once to fix which one is reported: an empty code wins over
    // an empty region, and so does a code of 11 characters. Ten characters still pass. ".." counts
    // as BadCode although it also begins with a dot. Region 0 is accepted, while 256, a fraction
    // and a negative number are refused.
    const struct {
        const char* code;
        const char* region;
        newproject::Refusal refusal;
    } cases[] = {
        {"", "", newproject::Refusal::NoCode},
        {"   ", "4", newproject::Refusal::NoCode},
        {"ABCDEFGHIJK", "", newproject::Refusal::CodeTooLong},
        {"ABCDEFGHIJ", "4", newproject::Refusal::None},
        {"A/B", "4", newproject::Refusal::BadCode},
        {"..", "4", newproject::Refusal::BadCode},
        {".P1", "4", newproject::Refusal::LeadingDot}, // a hidden file the list would never show
        {"A1", "", newproject::Refusal::NoRegion},
        {"A1", "256", newproject::Refusal::BadRegion},
        {"A1", "3.5", newproject::Refusal::BadRegion},
        {"A1", "-1", newproject::Refusal::BadRegion},
        {"A1", "0", newproject::Refusal::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(newproject::check(entries(c.code, c.region)), c.refusal) << c.code << "/" << c.region;
}

TEST_F(NewProject, CreationWritesTheInfoRowMakesTheRegionFileAndOpensTheProject)
{
    ASSERT_TRUE(newproject::create(state, state.project, entries()).ok());

    const QString path = dir.file("N1.zq");
    EXPECT_EQ(state.project.path, path);
    // kindIndex 1 becomes kind 2.
    EXPECT_EQ(state.estimateKind, 2);
    EXPECT_EQ(state.project.regionNo, 4);
    EXPECT_EQ(state.project.priceLibPath, dir.file("dj4.djk"));
    EXPECT_TRUE(state.project.offshoreWorks);
    ASSERT_TRUE(db::isOpen(filetasks::kProjectDb));
    QSqlDatabase project = db::connection(filetasks::kProjectDb);
    EXPECT_EQ(project.databaseName(), path);

    // The nested count repeats the number of info rows in the last column, so the one row read
    // also shows that there is no second.
    Result<QSqlQuery> info = db::exec(project, "select gcdh, gcmc, gcsl, gcjldw, bzr, jhr, bzrq, gys, djdq, gclb, "
                                               "wh, gljfx_id, (select count(*) from info) from info");
    ASSERT_TRUE(info.ok() && info->next());
    // The name, the people and the date are trimmed while the unit keeps its blanks. The empty
    // quantity becomes 1, offshore true is stored as -1, and gljfx_id starts at 0.
    const QVariantList expected = {"N1", "新港码头", 1.0, " m ", "张三", "李四", "2026-7-5", 2, 4, 2, -1, 0, 1};
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(info->value(i).toString(), expected.at(i).toString()) << "column " << i;
    EXPECT_EQ(db::scalar(project, "select count(*) from dejg")->toInt(), 0);

    // The region file: the template with one identity row of the region alone.
    Result<QSqlDatabase> prices = db::open("prices", dir.file("dj4.djk"));
    ASSERT_TRUE(prices.ok());
    Result<QSqlQuery> identity = db::exec(*prices, "select djbh, dqsm from dqsm");
    ASSERT_TRUE(identity.ok() && identity->next());
    EXPECT_EQ(identity->value(0).toInt(), 4);
    EXPECT_TRUE(identity->value(1).isNull());
    EXPECT_FALSE(identity->next());
}

TEST_F(NewProject, AnExistingRegionFileIsLeftAlone)
{
    QFile file(dir.file("dj4.djk"));
    // Puts a file under region 4's name beforehand, so creation finds it there and has nothing to
    // make.
    ASSERT_TRUE(QFile::copy(fixtures::programDir() + "zqjgk.mdb", dir.file("dj4.djk")));
    const QDateTime before = QFileInfo(dir.file("dj4.djk")).lastModified();
    const QByteArray bytes = [&] { file.open(QIODevice::ReadOnly); return file.readAll(); }();
    // QFile refuses to open a file that is already open, so without this the second open below
    // would fail.
    file.close();
    ASSERT_TRUE(newproject::create(state, state.project, entries()).ok());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), bytes);
    EXPECT_EQ(QFileInfo(dir.file("dj4.djk")).lastModified(), before);
}

TEST_F(NewProject, AFailedCreationKeepsTheExistingFile)
{
    ASSERT_TRUE(newproject::create(state, state.project, entries()).ok());
    // Closes the first project, so that the last check of this case shows whether the failed
    // attempt opened a connection.
    db::closeAll();
    const QByteArray before = [&] { QFile f(dir.file("N1.zq")); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    // Without the template nothing can be made; the file of that code stays.
    state.programDir = dir.file("nowhere/");
    EXPECT_FALSE(newproject::create(state, state.project, entries()).ok());
    QFile f(dir.file("N1.zq"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    EXPECT_FALSE(db::isOpen(filetasks::kProjectDb));
}

TEST_F(NewProject, TheOverwriteCheckComparesNamesAsListed)
{
    ASSERT_TRUE(newproject::create(state, state.project, entries("Ab")).ok());
    // The typed code is trimmed before the comparison, but case counts: Ab exists and AB does not.
    EXPECT_TRUE(newproject::resultFileExists(dir.path(), "Ab"));
    EXPECT_TRUE(newproject::resultFileExists(dir.path(), " Ab "));
    EXPECT_FALSE(newproject::resultFileExists(dir.path(), "AB"));
}

// The three writers of the header take the boxes' texts each as it always
// has: the code and the date trimmed by all; the name, the unit and the
// people by the creation, the header window and the merge as listed.
TEST_F(NewProject, EachWriterTakesTheBoxesTextsAsItAlwaysHas)
{
    // The region box may hold a name after the number; "7:上海" has to give region 7.
    newproject::HeaderBoxes boxes = entries(" H1 ", "7:上海");
    boxes.quantity = " 12.5 ";
    // Creation trims the name and the compiler but not the unit, editing trims none of the three,
    // and merging trims all of them.
    const struct {
        newproject::BoxTexts texts;
        const char* name;
        const char* unit;
        const char* compiledBy;
    } cases[] = {
        {newproject::BoxTexts::Created, "新港码头", " m ", "张三"},
        {newproject::BoxTexts::Edited, " 新港码头 ", " m ", " 张三 "},
        {newproject::BoxTexts::Merged, "新港码头", "m", "张三"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.texts));
        // Filled with values beforehand, because takeBoxes() changes an existing header and must
        // leave these four fields alone.
        ProjectHeader h;
        h.gys = 2;
        h.gclb = 3;
        h.wh = true;
        h.gljfxId = 1;
        newproject::takeBoxes(h, boxes, c.texts);
        EXPECT_EQ(h.gcdh, "H1");
        EXPECT_EQ(h.gcmc, QString::fromUtf8(c.name));
        EXPECT_EQ(h.gcjldw, QString::fromUtf8(c.unit));
        EXPECT_EQ(h.bzr, QString::fromUtf8(c.compiledBy));
        EXPECT_EQ(h.bzrq, "2026-7-5");
        EXPECT_EQ(h.gcsl, 12.5);
        EXPECT_EQ(h.djdq, 7);
        // What the boxes do not give stays.
        EXPECT_EQ(h.gys, 2);
        EXPECT_EQ(h.gclb, 3);
        EXPECT_TRUE(h.wh);
        EXPECT_EQ(h.gljfxId, 1);
    }
}
