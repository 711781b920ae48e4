#include "project/packing.h"

#include "common/database.h"
#include "support/durability.h"
#include "support/fixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A working folder with the six user libraries, unit-price files of regions
// 3 and 5 and result files A (region 3), B (region 3), C (region 5) and D
// (region 8, which has no unit-price file).
class Pack : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const QString& library : packing::kLibraries)
            fixtures::makeMarkedDatabase(dir.file(library), "library " + library);
        fixtures::makeMarkedDatabase(dir.file("dj3.djk"), "prices of region 3");
        fixtures::makeMarkedDatabase(dir.file("dj5.djk"), "prices of region 5");
        for (auto [code, region] : {std::pair{"A", 3}, std::pair{"B", 3}, std::pair{"C", 5}, std::pair{"D", 8}}) {
            ProjectHeader h = fixtures::header(code);
            h.djdq = region;
            ASSERT_TRUE(resultfile::create(fixtures::programDir(), dir.path(), h).ok());
        }
    }
    void TearDown() override { db::closeAll(); }

    static void writeFile(const QString& path, const QByteArray& content)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    std::vector<packing::ProjectEntry> pick(std::initializer_list<int> rows)
    {
        const std::vector<packing::ProjectEntry> all = packing::listProjects(dir.path());
        std::vector<packing::ProjectEntry> chosen;
        for (int row : rows)
            chosen.push_back(all.at(size_t(row)));
        return chosen;
    }

    fixtures::WorkDir dir;
    fixtures::WorkDir out;
};

} // namespace

TEST_F(Pack, TheListShowsNumberNameAndCode)
{
    writeFile(dir.file("X.zq"), "not a database");
    const std::vector<packing::ProjectEntry> entries = packing::listProjects(dir.path());
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[0].listText, "1.测试工程A(A)");
    EXPECT_EQ(entries[2].region, 5);
    EXPECT_EQ(entries[2].path, dir.file("C.zq"));
    EXPECT_FALSE(entries[4].readable());
    EXPECT_EQ(entries[4].listText, "5.概预算文件" + dir.file("X.zq") + "内部出错！（文件已损坏）");
}

// A file the open refuses as damaged (its header or table numbers outside
// what the program holds) is listed unreadable with the open's reason.
TEST_F(Pack, AFileTheOpenRefusesIsListedWithItsReason)
{
    const char* faults[] = {"update info set djdq=300", "update info set gclb=999",
                            "insert into dejg (gjbxh, demc) values (40000, 'T')"};
    for (const char* fault : faults) {
        SCOPED_TRACE(fault);
        {
            Result<QSqlDatabase> file = db::open("damage", dir.file("D.zq"));
            ASSERT_TRUE(file.ok());
            ASSERT_TRUE(db::run(*file, "delete from dejg").ok());
            ASSERT_TRUE(db::run(*file, "update info set djdq=8, gclb=1").ok());
            ASSERT_TRUE(db::run(*file, fault).ok());
        }
        db::close("damage");
        const std::vector<packing::ProjectEntry> entries = packing::listProjects(dir.path());
        ASSERT_EQ(entries.size(), 4u);
        EXPECT_FALSE(entries[3].readable());
        EXPECT_EQ(entries[3].listText,
                  "4.概预算文件" + dir.file("D.zq") + "内部出错！（文件已损坏，内容超出范围）");
    }
}

TEST_F(Pack, ThreeFilesOfTwoRegionsGiveOneUnitPriceFileEachAndTheLibraries)
{
    Result<QString> staged = packing::stage(dir.path(), "p1", pick({0, 1, 2}));
    ASSERT_TRUE(staged.ok()) << staged.status().text().toStdString();
    EXPECT_EQ(*staged, dir.path() + "p1");
    EXPECT_EQ(packing::stagedFiles(*staged),
              (QStringList{"A.zq", "B.zq", "C.zq", "bccl.mdb", "dj3.djk", "dj5.djk", "hntsj.mdb", "zbdek.mdb",
                           "zqjjk.mdb", "zqjjk3.mdb", "zqjjk4.mdb"}));
    EXPECT_EQ(fixtures::marker(*staged + "/dj5.djk"), "prices of region 5");
    EXPECT_EQ(fixtures::marker(*staged + "/zqjjk3.mdb"), "library zqjjk3.mdb");
    EXPECT_TRUE(QDir(dir.path()).entryList({"~pack-*"}, QDir::Dirs | QDir::Hidden).isEmpty())
        << "the staging folder took the pack's name";

    const QString archive = out.file("p1.zip");
    ASSERT_TRUE(packing::writeZip(*staged, "p1", archive).ok());
    Result<QStringList> entries = packing::archiveEntries(archive);
    ASSERT_TRUE(entries.ok()) << entries.status().text().toStdString();
    EXPECT_EQ(*entries, (QStringList{"p1/", "p1/A.zq", "p1/B.zq", "p1/C.zq", "p1/bccl.mdb", "p1/dj3.djk",
                                     "p1/dj5.djk", "p1/hntsj.mdb", "p1/zbdek.mdb", "p1/zqjjk.mdb",
                                     "p1/zqjjk3.mdb", "p1/zqjjk4.mdb"}));
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"p1.zip"})
        << "no temporary archive is left";
}

TEST_F(Pack, ARegionWithoutItsFileIsPassedOverAndAChineseNameIsKept)
{
    // Staged only for the archive: the files are the same, only not flushed to the disk.
    Result<QString> staged = packing::stage(dir.path(), "港区一期", pick({3}), packing::Staging::ArchivedAndRemoved);
    ASSERT_TRUE(staged.ok()) << staged.status().text().toStdString();
    EXPECT_FALSE(QFileInfo::exists(dir.file("港区一期"))) << "only a finished pack takes its name";
    EXPECT_FALSE(packing::stagedFiles(*staged).contains("dj8.djk"));
    EXPECT_EQ(fixtures::marker(*staged + "/hntsj.mdb"), "library hntsj.mdb");
    const QString archive = out.file("港区一期.zip");
    ASSERT_TRUE(packing::writeZip(*staged, "港区一期", archive).ok());
    Result<QStringList> entries = packing::archiveEntries(archive);
    ASSERT_TRUE(entries.ok());
    EXPECT_EQ(entries->value(0), "港区一期/");
    EXPECT_TRUE(entries->contains("港区一期/D.zq"));
}

TEST_F(Pack, APowerCutLeavesNoPackUnderItsNameThatIsNotWhole)
{
    // The archive is flushed before it takes its name and its folder after.
    {
        durability::Recorder recorder;
        Result<QString> staged = packing::stage(dir.path(), "p1", pick({0}), packing::Staging::ArchivedAndRemoved);
        ASSERT_TRUE(staged.ok());
        const QString archive = out.file("p1.zip");
        ASSERT_TRUE(packing::writeZip(*staged, "p1", archive).ok());
        EXPECT_TRUE(durability::placedDurably(recorder.events(), archive));
        // An archive that failed leaves the staged files under the pack's
        // name, flushed, as a kept pack.
        Result<QString> kept = packing::nameStaged(*staged, dir.path(), "p1");
        ASSERT_TRUE(kept.ok()) << kept.status().text().toStdString();
        EXPECT_EQ(packing::stagedFiles(*kept).size(), 8);
    }
    // A kept folder's files and the folder itself reach the disk before it is
    // named, and the working folder after.
    durability::Recorder recorder;
    Result<QString> staged = packing::stage(dir.path(), "p2", pick({0}));
    ASSERT_TRUE(staged.ok());
    const std::vector<durability::Event> events = recorder.events();
    const auto flushed = [&events](const auto& matches) {
        return std::any_of(events.begin(), events.end(), [&](const durability::Event& e) {
            return e.kind == durability::Event::Kind::Flush && matches(e.path);
        });
    };
    const QString workDir = QFileInfo(dir.path()).canonicalFilePath();
    EXPECT_TRUE(flushed([&](const QString& p) { return p == workDir; }));
    EXPECT_TRUE(flushed([&](const QString& p) { return p.startsWith(workDir + "/~pack-") && p.endsWith("/A.zq"); }));
}

// Two running copies on one working folder: the first copy's staging folder,
// not written for an hour while its archive is made on a slow disk, is its
// work in progress; the second copy's pack, which cleans up interrupted packs
// first, leaves it alone. A staging folder gone all the same is named.
TEST_F(Pack, AStagingFolderARunningCopyHoldsOutlastsAnotherCopysPack)
{
    tasklock::Lock held;
    Result<QString> first = packing::stage(dir.path(), "p1", pick({0}), packing::Staging::ArchivedAndRemoved, &held);
    ASSERT_TRUE(first.ok()) << first.status().text().toStdString();
    ASSERT_TRUE(fixtures::untouchedFor(*first, 3600));
    ASSERT_TRUE(packing::stage(dir.path(), "p2", pick({1})).ok());
    ASSERT_TRUE(QFileInfo::exists(*first + "A.zq"));
    ASSERT_TRUE(packing::writeZip(*first, "p1", out.file("p1.zip")).ok());

    ASSERT_TRUE(QDir(*first).removeRecursively());
    const Status gone = packing::writeZip(*first, "p1", out.file("p1again.zip"));
    ASSERT_FALSE(gone.ok());
    EXPECT_TRUE(gone.userText().contains("打包用的临时目录") && gone.userText().contains("已不存在"))
        << gone.userText().toStdString();
    EXPECT_FALSE(QFileInfo::exists(out.file("p1again.zip"))) << "no archive of nothing";
}

TEST_F(Pack, AnExistingFolderIsRefusedBeforeAnythingIsCopied)
{
    QDir(dir.path()).mkdir("p1");
    EXPECT_FALSE(packing::stage(dir.path(), "p1", pick({0})).ok());
    EXPECT_TRUE(QDir(dir.file("p1")).isEmpty());
}

TEST_F(Pack, AMissingLibraryFailsAndTakesTheStagingFolderAway)
{
    QFile::remove(dir.file("hntsj.mdb"));
    Result<QString> staged = packing::stage(dir.path(), "p1", pick({0}));
    EXPECT_FALSE(staged.ok());
    EXPECT_FALSE(QFileInfo::exists(dir.file("p1")));
}

TEST_F(Pack, ADamagedArchiveDoesNotReadBack)
{
    Result<QString> staged = packing::stage(dir.path(), "p1", pick({0}));
    ASSERT_TRUE(staged.ok());
    const QString archive = out.file("p1.zip");
    ASSERT_TRUE(packing::writeZip(*staged, "p1", archive).ok());
    QFile file(archive);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    // Flip bytes inside the first stored file's data.
    for (int i = 200; i < 260 && i < bytes.size(); ++i)
        bytes[i] = char(bytes[i] ^ 0x5a);
    file.seek(0);
    file.write(bytes);
    file.close();
    EXPECT_FALSE(packing::archiveEntries(archive).ok());
}

TEST_F(Pack, APackNameIsOnePathComponent)
{
    for (const char* good : {"p1", "港区一期", "项目-2026_a", "a.b"})
        EXPECT_TRUE(packing::isValidPackName(QString::fromUtf8(good))) << good;
    for (const char* bad : {"", " p1", "p 1", "../p1", "a/b", "a\\b", "..", "x..y", "a:b", "a*", "a?", "a;b", "<a>"})
        EXPECT_FALSE(packing::isValidPackName(QString::fromUtf8(bad))) << bad;
}
