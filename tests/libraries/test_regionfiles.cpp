// Creating, rewriting, renumbering and deleting region unit-price files, and
// the four ways their prices are filled.
#include "libraries/regionfiles.h"

#include "libraries/damagedpage.h"
#include "libraries/regionfixture.h"
#include "libraries/userlibraries.h"
#include "project/unitpricefile.h"

#include <QDir>

#include <algorithm>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using regionfiles::PriceSource;
using regionfiles::RegionContent;

// A region file holding some of the eleven inputs, labour, a material with a
// one-digit prefix, a mix, a ship, a machine and both kinds of supplementary
// codes.
const QString kSourceRows = QStringLiteral(
    "insert into cljg values ('50-  1- 2', 100, 90);\n"
    "insert into cljg values ('13-167- 8', 7, 6.5);\n"
    "insert into cljg values ('24- 79- 1', 0.9, 0.8);\n"
    "insert into cljg values (' 3- 75- 1', 0.7, 0.6);\n"
    "insert into cljg values (' 4-  1- 4', 500, 480);\n"
    "insert into cljg values ('26-  1- 1', 200, 190);\n"
    "insert into cljg values ('50-  1- 1', 95, 88);\n"
    "insert into cljg values ('60-  6- 7', 5000, 4900);\n"
    "insert into cljg values ('70-  1- 2', 1200, 1100);\n"
    "insert into cljg values ('BC001', 98.5, 92.5);\n"
    "insert into cljg values ('BJ001', 300, 280);\n");

// Drives region files through creation, rewriting, renumbering, deletion and restoring in a folder
// on disk, then judges the outcome by what lies there: the file names, the identity row in dqsm
// and the price rows in cljg. Before each test SetUp puts dj1.djk beside the folder's base-price
// library zqjjk.mdb, so expected name lists start from those two. Calls take the fixture's state
// and its project, and tests about an open project first set priceLibPath and lock on that shared
// state. Tests of refused calls also compare names or dumps afterwards, since a failure must leave
// the folder as it was.
class RegionFiles : public ::testing::Test {
protected:
    // The identity row says 1 as the file name does; a later test reads '1:来源' back to show that
    // refused edits did not touch it.
    void SetUp() override { folder.makeFile("dj1.djk", 1, "来源", kSourceRows); }
    // TearDown runs even when an ASSERT has ended the test early, and before the folder member is
    // destroyed, so connections are closed while their files still exist.
    void TearDown() override { db::closeAll(); }

    // Base price of a code in the working folder's base-price library.
    double basePrice(const char* code)
    {
        // The code goes into the statement as it stands, blanks included, so callers pass it with
        // the library's padding: '50-  1- 2', not '50-1-2'.
        return fixtures::value(folder.work.file("zqjjk.mdb"),
                               QStringLiteral("select cljj from nhcl where clbh='%1'").arg(QLatin1String(code)))
            .toDouble();
    }
    // Sorting by QDir::Name is case-sensitive, so capitals come first: 'DJ3.djk' stands before
    // 'dj1.djk' in the expected lists. Links to files are listed too, and so would be a journal or
    // a temporary file left behind, unless its name is hidden.
    QStringList names() const { return QDir(folder.work.path()).entryList(QDir::Files, QDir::Name); }

    // GoogleTest builds a new fixture object for each test, so changes to the state or its project
    // do not reach the next test.
    regionfixture::Folder folder;
};

using Prices = std::optional<std::pair<double, double>>;

TEST_F(RegionFiles, ReadsTheLeadingDigitsOfCharactersThreeToFive)
{
    // At most three characters after 'dj' count, and reading stops at the first that is no digit:
    // 'dj12.djk' offers '12.' and gives 12, 'dj1000.djk' offers '100' and gives 100. Without a
    // leading digit the result is 0, so 0 alone does not tell region 0 from a name without a
    // number.
    const std::pair<const char*, int> cases[] = {
        {"dj7.djk", 7},   {"dj12.djk", 12}, {"dj255.djk", 255}, {"djabc.djk", 0},
        {"dj1000.djk", 100}, {"DJ3.djk", 3}, {"dj007.djk", 7},    {"dj-5.djk", 0},
    };
    for (const auto& [name, region] : cases)
        EXPECT_EQ(unitpricefile::regionOfFileName(QString::fromLatin1(name)), region) << name;
}

TEST_F(RegionFiles, ANewRegionIsTheTemplateWithItsIdentityRow)
{
    // The four values are the region number, the description, the source for the ship and machine
    // inputs, and the source for labour and material prices. nullopt leaves the file's prices
    // alone, an empty PriceSource means the base-price library, and a named one means that region
    // file.
    ASSERT_TRUE(regionfiles::createRegion(folder.state, folder.state.project, {7, "天津", std::nullopt, std::nullopt}).ok());
    EXPECT_EQ(folder.column("dj7.djk", "select djbh || ':' || dqsm from dqsm"), QVariantList{"7:天津"});
    // Only the cljg lines of the two dumps are compared, because the identity row has to differ.
    // The template is zqjgk.mdb in the program folder, not the similarly named zqjjk.mdb of the
    // working folder.
    EXPECT_EQ(fixtures::dump(folder.work.file("dj7.djk")).filter("cljg:"),
              fixtures::dump(fixtures::programDir() + "zqjgk.mdb").filter("cljg:"));
    EXPECT_EQ(names(), (QStringList{"dj1.djk", "dj7.djk", "zqjjk.mdb"})) << "no temporary file is left";
    // A connection left open would count as use of the file, and a later deletion of it would be
    // refused.
    EXPECT_TRUE(db::openConnections().isEmpty());
}

TEST_F(RegionFiles, PricesFromARegionFileFollowTheirTwoRules)
{
    RegionContent content{7, "天津", PriceSource{"dj1.djk"}, PriceSource{"dj1.djk"}};
    ASSERT_TRUE(regionfiles::createRegion(folder.state, folder.state.project, content).ok());
    // nullopt means that the code has no row, which differs from a row of zeros. '13-167- 7' is an
    // input that dj1.djk lacks, so it is written as 0 and 0, while 'BJ001' gets no row although
    // dj1.djk prices it. For '60-  6- 7' the source says 5000 and 4900, so 4834.85 and 4671.6 show
    // that the template's row was kept.
    const std::pair<const char*, Prices> expected[] = {
        // Inputs: the source's prices, 0 and 0 where it has none.
        {"50-  1- 2", std::pair{100.0, 90.0}},
        {"13-167- 7", std::pair{0.0, 0.0}},
        {"24- 41- 1", std::pair{0.0, 0.0}},
        {"24- 79- 1", std::pair{0.9, 0.8}},
        // Labour and materials: prefixes below "60" and "BC".
        {" 4-  1- 4", std::pair{500.0, 480.0}},
        {"26-  1- 1", std::pair{200.0, 190.0}},
        {"50-  1- 1", std::pair{95.0, 88.0}},
        {"BC001", std::pair{98.5, 92.5}},
        // Ships and machinery keep the template's prices; BJ is not taken.
        {"60-  6- 7", std::pair{4834.85, 4671.6}},
        {"70-  1- 2", std::pair{1139.54, 1110.49}},
        {"BJ001", std::nullopt},
    };
    for (const auto& [code, prices] : expected)
        EXPECT_EQ(folder.prices("dj7.djk", code), prices) << code;
}

TEST_F(RegionFiles, PricesFromTheBaseLibraryTakeTheBasePriceTwice)
{
    ASSERT_TRUE(regionfiles::createRegion(folder.state, folder.state.project, {7, "天津", PriceSource{}, PriceSource{}}).ok());
    // An ASSERT inside the lambda leaves only the lambda; the checks below it still run.
    fixtures::withFile(folder.work.file("dj7.djk"), [&](const QSqlDatabase& file) {
        ASSERT_TRUE(db::run(file, "attach database ? as base", {folder.work.file("zqjjk.mdb")}).ok());
        // Counts the base rows that have no cljg row with the same code and cljj in both price
        // columns, so one missing or different row already makes it 1. Ships and machinery,
        // prefixes 60 and 70, are left out because they keep the template's prices. Rows that only
        // the region file has are not looked at.
        Result<QVariant> wrong = db::scalar(
            file, "select count(*) from base.nhcl n where substr(n.clbh,1,2) not in ('60','70') and not exists "
                  "(select 1 from cljg c where c.clbh=n.clbh and c.clscj=n.cljj and c.clbxj=n.cljj)");
        ASSERT_TRUE(wrong.ok());
        EXPECT_EQ(wrong->toInt(), 0) << "every labour and material row at its base price";
    });
    EXPECT_EQ(folder.prices("dj7.djk", "50-  1- 2"), Prices(std::pair{basePrice("50-  1- 2"), basePrice("50-  1- 2")}));
    EXPECT_EQ(folder.prices("dj7.djk", "60-  6- 7"), Prices(std::pair{4834.85, 4671.6}));
    // An input can be written under both options; a second write that added a row instead of
    // replacing the first would give 2 here.
    EXPECT_EQ(folder.column("dj7.djk", "select count(*) from cljg where clbh='24- 41- 1'"), QVariantList{1});
}

TEST_F(RegionFiles, WithBothOptionsTheSharedInputsEndWithTheLabourSource)
{
    // The ship and machine inputs come from the base library and the labour and material prices
    // from dj1.djk. '24- 79- 1' falls under both, and dj1.djk wins with 0.9 and 0.8, so the labour
    // source has the last word. The crew code '50-  1- 2' is the exception: it stays at the base
    // price although dj1.djk holds 100 and 90 for it.
    ASSERT_TRUE(regionfiles::createRegion(folder.state, folder.state.project, {7, "天津", PriceSource{}, PriceSource{"dj1.djk"}}).ok());
    EXPECT_EQ(folder.prices("dj7.djk", "24- 79- 1"), Prices(std::pair{0.9, 0.8}));
    EXPECT_EQ(folder.prices("dj7.djk", "13- 12- 1"), Prices(std::pair{basePrice("13- 12- 1"), basePrice("13- 12- 1")}))
        << "an input the labour source lacks keeps the ship/machine source's price";
    EXPECT_EQ(folder.prices("dj7.djk", "50-  1- 2"), Prices(std::pair{basePrice("50-  1- 2"), basePrice("50-  1- 2")}));
}

TEST_F(RegionFiles, AnExistingRegionKeepsItsFileAndPrices)
{
    // The code 'XX' serves as a marker: it is still there after the call only if the existing file
    // was updated and not built anew from the template.
    folder.makeFile("DJ3.djk", 3, "旧", "insert into cljg values ('XX', 1, 2);\n");
    ASSERT_TRUE(regionfiles::createRegion(folder.state, folder.state.project, {3, "新", std::nullopt, PriceSource{"dj1.djk"}}).ok());
    // This check needs a file system that tells letter case apart; elsewhere 'dj3.djk' would be
    // found as 'DJ3.djk'.
    EXPECT_FALSE(QFileInfo::exists(folder.work.file("dj3.djk"))) << "the file of the region in another case is it";
    EXPECT_EQ(folder.column("DJ3.djk", "select djbh || ':' || dqsm from dqsm"), QVariantList{"3:新"});
    EXPECT_EQ(folder.prices("DJ3.djk", "XX"), Prices(std::pair{1.0, 2.0}));
    EXPECT_EQ(folder.prices("DJ3.djk", "BC001"), Prices(std::pair{98.5, 92.5}));
}

TEST_F(RegionFiles, AFailingSourceLeavesTheFolderAsItWas)
{
    folder.makeFile("dj2.djk", 2, "坏");
    // Without cljg the file still has a valid name and identity row, so the failure comes only
    // when its prices are read.
    fixtures::withFile(folder.work.file("dj2.djk"),
                       [](const QSqlDatabase& file) { fixtures::execSql(file, "drop table cljg;\n"); });
    folder.makeFile("dj3.djk", 3, "旧", "insert into cljg values ('XX', 1, 2);\n");
    const QStringList before = fixtures::dump(folder.work.file("dj3.djk"));

    // The three calls fail on different paths. This one must not leave a dj8.djk behind.
    Status created = regionfiles::createRegion(folder.state, folder.state.project, {8, "新", PriceSource{"dj2.djk"}, std::nullopt});
    EXPECT_FALSE(created.ok());
    EXPECT_FALSE(created.userText().isEmpty());
    // Here the first source is good and the second fails, so prices already taken from the base
    // library must be dropped again as well.
    Status rewritten = regionfiles::createRegion(folder.state, folder.state.project, {3, "新", PriceSource{}, PriceSource{"dj2.djk"}});
    EXPECT_FALSE(rewritten.ok());
    // This edit would also renumber the file to 9; on failure neither dj9.djk nor a changed
    // dj3.djk may remain.
    Status edited = regionfiles::editRegion(folder.state, folder.state.project, "dj3.djk", {9, "新", std::nullopt, PriceSource{"dj2.djk"}});
    EXPECT_FALSE(edited.ok());

    EXPECT_EQ(names(), (QStringList{"dj1.djk", "dj2.djk", "dj3.djk", "zqjjk.mdb"}));
    EXPECT_EQ(fixtures::dump(folder.work.file("dj3.djk")), before);
}

TEST_F(RegionFiles, EditingInPlaceLeavesOneIdentityRow)
{
    // The file starts with two identity rows, 9 and 4, and neither agrees with its name. Changing
    // the rows in place would leave two of them, so the edit has to end with exactly one row for
    // region 5.
    folder.makeFile("dj5.djk", 9, "旧", "insert into dqsm values (4, '又一行');\n");
    ASSERT_TRUE(regionfiles::editRegion(folder.state, folder.state.project, "dj5.djk", {5, "新说明", std::nullopt, std::nullopt}).ok());
    EXPECT_EQ(folder.column("dj5.djk", "select djbh || ':' || dqsm from dqsm"), QVariantList{"5:新说明"});
}

TEST_F(RegionFiles, RenumberingMovesTheFileAndReplacesTheRegionsFile)
{
    // 'XX' marks the file that is moved and 'YY' the one it later replaces, so the prices at the
    // end tell whose rows survived.
    folder.makeFile("dj5.djk", 5, "五", "insert into cljg values ('XX', 1, 2);\n");
    folder.makeFile("DJ3.djk", 3, "三", "insert into cljg values ('YY', 3, 4);\n");

    // Region 9 has no file yet, so this is a plain move; DJ3.djk must stay untouched.
    ASSERT_TRUE(regionfiles::editRegion(folder.state, folder.state.project, "dj5.djk", {9, "九", std::nullopt, std::nullopt}).ok());
    EXPECT_EQ(names(), (QStringList{"DJ3.djk", "dj1.djk", "dj9.djk", "zqjjk.mdb"}));
    EXPECT_EQ(folder.prices("dj9.djk", "XX"), Prices(std::pair{1.0, 2.0}));

    // Region 3 is taken by DJ3.djk. The moved file replaces it in spite of the different case and
    // gets the lower-case name dj3.djk, so leaving the old file in place would give two files for
    // one region.
    ASSERT_TRUE(regionfiles::editRegion(folder.state, folder.state.project, "dj9.djk", {3, "三号", std::nullopt, PriceSource{"dj1.djk"}}).ok());
    EXPECT_EQ(names(), (QStringList{"dj1.djk", "dj3.djk", "zqjjk.mdb"}));
    EXPECT_EQ(folder.column("dj3.djk", "select djbh || ':' || dqsm from dqsm"), QVariantList{"3:三号"});
    EXPECT_EQ(folder.prices("dj3.djk", "XX"), Prices(std::pair{1.0, 2.0}));
    EXPECT_EQ(folder.prices("dj3.djk", "YY"), std::nullopt) << "the replaced library is gone";
    EXPECT_EQ(folder.prices("dj3.djk", "BC001"), Prices(std::pair{98.5, 92.5}));
    EXPECT_TRUE(db::openConnections().isEmpty());
}

TEST_F(RegionFiles, ARenumberedFileIsNoSourceOfItsOwn)
{
    folder.makeFile("dj5.djk", 5, "五");
    // The source is the very file being moved, and its old name would be gone once it is dj6.djk.
    // The call has to fail with dj5.djk still in place.
    EXPECT_FALSE(regionfiles::editRegion(folder.state, folder.state.project, "dj5.djk", {6, "六", PriceSource{"dj5.djk"}, std::nullopt}).ok());
    EXPECT_EQ(names(), (QStringList{"dj1.djk", "dj5.djk", "zqjjk.mdb"}));
}

TEST_F(RegionFiles, AFileInUseIsNeitherDeletedNorMovedNorReplaced)
{
    folder.makeFile("dj5.djk", 5, "五");
    folder.state.project.priceLibPath = folder.work.file("dj5.djk");
    // The lock is never taken here. Its presence in the project, together with priceLibPath, is
    // enough to make the file count as in use, and resetting it further down ends that.
    folder.state.project.lock = std::make_shared<QLockFile>(folder.work.file("p.lock"));
    // All three calls run before the loop body starts, since they build the list it walks. The
    // last one edits dj1.djk, which is free, but its new number 5 would replace the file in use.
    for (const Status& refused : {regionfiles::deleteRegion(folder.state, folder.state.project, "dj5.djk"),
                                  regionfiles::editRegion(folder.state, folder.state.project, "dj5.djk", {6, "六", std::nullopt, std::nullopt}),
                                  regionfiles::editRegion(folder.state, folder.state.project, "dj1.djk", {5, "五", std::nullopt, std::nullopt})}) {
        EXPECT_FALSE(refused.ok());
        EXPECT_EQ(refused.userText(), QStringLiteral("该单价文件正被打开的工程使用，请先关闭工程再删除或改号。"));
    }
    EXPECT_EQ(names(), (QStringList{"dj1.djk", "dj5.djk", "zqjjk.mdb"}));
    // The number stays 5, so the file is neither moved nor replaced, and the open project does not
    // stand in the way.
    EXPECT_TRUE(regionfiles::editRegion(folder.state, folder.state.project, "dj5.djk", {5, "新", std::nullopt, PriceSource{}}).ok())
        << "its description and prices may change";

    // A connection the program holds on a file counts as well.
    folder.state.project.lock.reset();
    // dj1.djk is not the project's price file and the lock is gone, so only this connection can
    // cause the refusal; once it is closed, the same deletion succeeds.
    ASSERT_TRUE(db::open("Holder", folder.work.file("dj1.djk")).ok());
    EXPECT_FALSE(regionfiles::deleteRegion(folder.state, folder.state.project, "dj1.djk").ok());
    db::close("Holder");
    EXPECT_TRUE(regionfiles::deleteRegion(folder.state, folder.state.project, "dj1.djk").ok());
    EXPECT_EQ(names(), (QStringList{"dj5.djk", "zqjjk.mdb"}));
}

TEST_F(RegionFiles, DeletingTakesTheJournalAlong)
{
    // A journal is a file of its own beside the database, and SQLite finds it by the database's
    // name. One left behind could be rolled back into the next dj1.djk created in this folder.
    fixtures::leaveHotJournal(folder.work.file("dj1.djk"),
                              "insert into cljg (clbh) with recursive n(i) as (select 1 union all select i+1 "
                              "from n where i<3000) select 'Z' || i from n");
    ASSERT_TRUE(regionfiles::deleteRegion(folder.state, folder.state.project, "dj1.djk").ok());
    EXPECT_EQ(names(), QStringList{"zqjjk.mdb"});
}

TEST_F(RegionFiles, TheDescriptionIsKeptInTheWidthTheListsShow)
{
    const QString longText = QString(30, QChar(0x6D25)); // 30 Chinese characters, width 60
    // Three ways of storing a description are covered: a new file, an existing file given a new
    // one, and a renumbered file.
    ASSERT_TRUE(regionfiles::createRegion(folder.state, folder.state.project, {7, longText, std::nullopt, std::nullopt}).ok());
    ASSERT_TRUE(regionfiles::createRegion(folder.state, folder.state.project, {1, longText, std::nullopt, std::nullopt}).ok());
    folder.makeFile("dj5.djk", 5, "五");
    ASSERT_TRUE(regionfiles::editRegion(folder.state, folder.state.project, "dj5.djk", {6, longText, std::nullopt, std::nullopt}).ok());
    // A Chinese character takes two columns, so the 20 characters kept fill a width of 40 out of
    // the 60 given.
    for (const char* name : {"dj7.djk", "dj1.djk", "dj6.djk"})
        EXPECT_EQ(folder.column(name, "select dqsm from dqsm"), QVariantList{longText.left(20)}) << name;
}

TEST_F(RegionFiles, OnlyBareRegionFileNamesOfZeroTo255)
{
    // The whole name is judged here, unlike in regionOfFileName, which reads 'dj1000.djk' as 100.
    // Both ends of the range, 0 and 255, are accepted and 256 is not. The name with a trailing
    // line break matters because a pattern ending in '$' can match just before it.
    const std::pair<const char*, bool> cases[] = {
        {"dj0.djk", true},      {"dj7.djk", true},       {"dj255.djk", true},    {"DJ3.DJK", true},
        {"dj007.djk", true},    {"dj256.djk", false},    {"dj1000.djk", false},  {"djabc.djk", false},
        {"dj.djk", false},      {"zqjjk.mdb", false},    {"../x/dj5.djk", false}, {"/tmp/dj5.djk", false},
        {"sub/dj5.djk", false}, {"dj5.djk/..", false},   {"dj5.djk.bak", false}, {" dj5.djk", false},
        {"dj-5.djk", false},    {"dj5.djk\n", false},    {"", false},
    };
    for (const auto& [name, accepted] : cases)
        EXPECT_EQ(regionfiles::isRegionFileName(QString::fromLatin1(name)), accepted) << name;
}

// A name from outside the list (a path out of the folder, the base-price
// library, a link planted under a region file's name) reaches no file.
TEST_F(RegionFiles, FileTasksTouchNothingButRegionFilesOfTheFolder)
{
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    // The copy has a valid region file name and valid content, so only its place outside the
    // folder can be the ground for refusing it.
    const QString outsideFile = outside.filePath("dj5.djk");
    ASSERT_TRUE(QFile::copy(folder.work.file("dj1.djk"), outsideFile));
    // Here the name and the folder are both right; only the fact that dj6.djk is a link sets it
    // apart.
    ASSERT_TRUE(QFile::link(outsideFile, folder.work.file("dj6.djk")));
    const QString upward = QDir(folder.work.path()).relativeFilePath(outsideFile);
    ASSERT_TRUE(upward.startsWith(QLatin1String("../")));
    const QStringList before = names();

    // Each name is tried as the file to delete, as the file to edit and as a price source. For the
    // two paths ending in dj5.djk, number 5 keeps the number in the name and 9 changes it, so
    // editing in place and renumbering are both tried.
    for (const QString& name : {upward, outsideFile, QStringLiteral("zqjjk.mdb"), QStringLiteral("dj6.djk")}) {
        const Status deleted = regionfiles::deleteRegion(folder.state, folder.state.project, name);
        EXPECT_FALSE(deleted.ok()) << name.toStdString();
        EXPECT_FALSE(deleted.userText().isEmpty());
        EXPECT_FALSE(regionfiles::editRegion(folder.state, folder.state.project, name, {5, "五", std::nullopt, std::nullopt}).ok())
            << name.toStdString();
        EXPECT_FALSE(regionfiles::editRegion(folder.state, folder.state.project, name, {9, "九", std::nullopt, std::nullopt}).ok())
            << name.toStdString();
        EXPECT_FALSE(regionfiles::createRegion(folder.state, folder.state.project, {8, "八", PriceSource{name}, std::nullopt}).ok())
            << name.toStdString();
        EXPECT_FALSE(regionfiles::editRegion(folder.state, folder.state.project, "dj1.djk", {1, "一", std::nullopt, PriceSource{name}}).ok())
            << name.toStdString();
    }
    EXPECT_EQ(names(), before);
    EXPECT_TRUE(QFileInfo(outsideFile).isFile());
    // The outside file began as a copy of dj1.djk, so equal dumps show that neither changed alone;
    // the next check pins the identity row of dj1.djk itself.
    EXPECT_EQ(fixtures::dump(outsideFile), fixtures::dump(folder.work.file("dj1.djk")));
    EXPECT_EQ(folder.column("dj1.djk", "select djbh || ':' || dqsm from dqsm"), QVariantList{"1:来源"});
    EXPECT_GT(basePrice("50-  1- 2"), 0) << "the base-price library is still there";
}

} // namespace

namespace {

// Two names that differ only in letter case are one region to the program.
TEST_F(RegionFiles, NamesDifferingInCaseAreListedOnce)
{
    // Of DJ7.djk and dj7.djk the lower-case name is the one listed, while Dj9.djk has no rival and
    // keeps its spelling.
    folder.makeFile("DJ7.djk", 7, "大写");
    folder.makeFile("dj7.djk", 7, "小写");
    folder.makeFile("Dj9.djk", 9, "九");
    std::vector<QString> listed;
    for (const unitpricefile::RegionEntry& entry : unitpricefile::listRegions(folder.work.path()))
        listed.push_back(entry.fileName);
    // Sorting makes the comparison independent of the order in which listRegions returns the
    // entries. Capitals sort first, so 'Dj9.djk' leads.
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (std::vector<QString>{"Dj9.djk", "dj1.djk", "dj7.djk"}));
}

// Creating over the open project's region file is refused, as deleting and
// renumbering it are; the file keeps its description and prices.
TEST_F(RegionFiles, CreatingOverTheOpenProjectsFileIsRefused)
{
    folder.state.project.priceLibPath = folder.work.file("dj1.djk");
    folder.state.project.lock = std::make_shared<QLockFile>(folder.work.file("p.lock"));
    const QStringList before = fixtures::dump(folder.work.file("dj1.djk"));
    // The same content is passed again after the lock is reset, so the open project is the only
    // difference between refusal and success.
    Status refused = regionfiles::createRegion(folder.state, folder.state.project, {1, "新", std::nullopt, PriceSource{}});
    EXPECT_FALSE(refused.ok());
    EXPECT_TRUE(refused.userText().contains(QStringLiteral("正被打开的工程使用")));
    EXPECT_EQ(fixtures::dump(folder.work.file("dj1.djk")), before);
    folder.state.project.lock.reset();
    EXPECT_TRUE(regionfiles::createRegion(folder.state, folder.state.project, {1, "新", std::nullopt, PriceSource{}}).ok());
}

} // namespace

namespace {

// A restored region file is renumbered only to a region the program holds.
TEST_F(RegionFiles, ARestoredFileTakesOnlyARegionFromZeroTo255)
{
    // The values lie just below the range, just above it and far outside. The target dj9.djk is a
    // valid name each time, so the number alone decides, and no such file may appear.
    for (int region : {-1, 256, 100000}) {
        Status restored = userlibs::restoreRegionAs(folder.work.file("dj1.djk"), folder.work.file("dj9.djk"), region);
        EXPECT_FALSE(restored.ok()) << region;
        EXPECT_TRUE(restored.userText().contains(QStringLiteral("0-255"))) << restored.userText().toStdString();
        EXPECT_EQ(names(), (QStringList{"dj1.djk", "zqjjk.mdb"})) << region;
    }
    ASSERT_TRUE(userlibs::restoreRegionAs(folder.work.file("dj1.djk"), folder.work.file("dj255.djk"), 255).ok());
    // The source's identity row says 1, so 255 shows that the restored copy received the new
    // number.
    EXPECT_EQ(folder.column("dj255.djk", "select djbh from dqsm"), QVariantList{255});
}

} // namespace

namespace {

// Prices copied from a source read in part would make a region that lacks
// prices without a word: the creation names the damaged file and makes nothing.
TEST_F(RegionFiles, ADamagedSourceIsNamedAndNoFileIsMade)
{
    // Adds 400 rows with distinct codes, for example k = 123 gives ' 2-  1-23', so that cljg no
    // longer fits in a few rows. Their prefix lies below 60, which makes them prices the labour
    // and material option would copy.
    fixtures::withFile(folder.work.file("dj1.djk"), [](const QSqlDatabase& file) {
        fixtures::execSql(file, "with recursive n(k) as (select 1 union all select k + 1 from n where k < 400) "
                                "insert into cljg select printf(' 2-%3d-%2d', k / 100, k % 100), k, k from n");
    });
    // Only the last page is damaged, so a read can deliver rows before it fails. Treating the end
    // of those rows as the end of the table would produce a region file with prices missing.
    damagedpage::damageLastPage(folder.work.file("dj1.djk"), QStringLiteral("cljg"));
    Status created = regionfiles::createRegion(folder.state, folder.state.project, {7, "天津", std::nullopt, PriceSource{"dj1.djk"}});
    ASSERT_FALSE(created.ok());
    EXPECT_TRUE(created.userText().contains(QStringLiteral("dj1.djk"))) << created.userText().toStdString();
    EXPECT_EQ(names(), (QStringList{"dj1.djk", "zqjjk.mdb"}));
}

} // namespace
