// However a material's save ends, the supplementary library and the region
// files agree: a child process saves a material and is killed at its n-th
// write through SQLite, for every n until the save runs to its end. After the
// next start has put back what an interrupted save left, the library and
// every region file together hold their old content or their new, never a
// mix, and the same save then succeeds.
#include "common/database.h"
#include "libraries/killedwrites.h"
#include "libraries/supplibrary.h"
#include "libraries/supppricefiles.h"
#include "support/fixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

using killedwrites::runKilledAt;

// Twelve region files: more than one batch of attached files. Every third
// already prices the material, with a comparison price of its own.
constexpr int kRegionFiles = 12;

QStringList filesOf()
{
    QStringList files{QStringLiteral("bccl.mdb")};
    for (int n = 0; n < kRegionFiles; ++n)
        files << QStringLiteral("dj%1.djk").arg(n);
    return files;
}

// A working folder in memory where the system has one: a killed process
// loses nothing a flush would have kept, and flushes would make the hundreds
// of runs slow.
class Folder {
public:
    Folder() : dir_(killedwrites::memoryFolderTemplate(QStringLiteral("suppcrash")))
    {
        EXPECT_TRUE(dir_.isValid());
    }
    QString path() const { return dir_.path() + QLatin1Char('/'); }
    QString file(const QString& name) const { return path() + name; }

private:
    QTemporaryDir dir_;
};

// The library and the region files before the save, made once.
const Folder& original()
{
    static const Folder folder;
    static const bool filled = [] {
        const Folder* f = &folder;
        EXPECT_TRUE(QFile::copy(fixtures::programDir() + QStringLiteral("bccl.mdb"), f->file(QStringLiteral("bccl.mdb"))));
        for (int n = 0; n < kRegionFiles; ++n) {
            const QString path = f->file(QStringLiteral("dj%1.djk").arg(n));
            EXPECT_TRUE(QFile::copy(fixtures::programDir() + QStringLiteral("zqjgk.mdb"), path));
            QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
            fixtures::withFile(path, [n](const QSqlDatabase& file) {
                fixtures::execSql(file, n % 3 == 0 ? QStringLiteral("delete from cljg;\n"
                                                                    "insert into cljg (clbh, clscj, clbxj) values ('BC001', 98, %1);\n")
                                                         .arg(n)
                                                   : QStringLiteral("delete from cljg;\n"));
            });
        }
        db::closeAll();
        return true;
    }();
    EXPECT_TRUE(filled);
    return folder;
}

void prepare(const Folder& dir)
{
    for (const QString& file : filesOf()) {
        ASSERT_TRUE(QFile::copy(original().file(file), dir.file(file)));
        QFile(dir.file(file)).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
}

QStringList everything(const Folder& dir)
{
    QStringList all;
    for (const QString& file : filesOf())
        all << file + QStringLiteral(":") << fixtures::dump(dir.file(file));
    return all;
}

struct Save {
    const char* name;
    std::function<bool(const QSqlDatabase& library, const QString& workDir)> run;
};

supplib::MaterialEntry entryOf(const char* code, double market)
{
    supplib::MaterialEntry e;
    e.code = QString::fromLatin1(code);
    e.name = QStringLiteral("橡胶止水带");
    e.unit = QStringLiteral("m");
    e.basePrice = 85;
    e.marketPrice = market;
    e.mainClass = 7;
    return e;
}

const Save kSaves[] = {
    {"a new material",
     [](const QSqlDatabase& library, const QString& workDir) {
         return supplib::saveMaterial(library, workDir, entryOf("BC900", 12.5)).ok();
     }},
    {"a changed material under a new code",
     [](const QSqlDatabase& library, const QString& workDir) {
         return supplib::changeMaterial(library, workDir, QStringLiteral("BC001"), entryOf("BC901", 101)).ok();
     }},
};

bool saveIn(const Save& save, const Folder& dir)
{
    bool saved = false;
    {
        Result<QSqlDatabase> library = db::open(QStringLiteral("SuppCrash"), dir.file(QStringLiteral("bccl.mdb")));
        saved = library.ok() && save.run(*library, dir.path());
    }
    db::closeAll();
    return saved;
}

void killEverywhere(const Save& save)
{
    QStringList before;
    QStringList after;
    {
        Folder dir;
        prepare(dir);
        before = everything(dir);
        ASSERT_TRUE(saveIn(save, dir));
        after = everything(dir);
        EXPECT_FALSE(QFileInfo::exists(dir.file(QString::fromLatin1(supplib::kPriceUndoFile))));
    }
    ASSERT_NE(before, after);
    // Every write up to a few hundred, then every seventh.
    int n = 1;
    int killed = 0;
    for (; n < 5000; n += n < 400 ? 1 : 7) {
        Folder dir;
        prepare(dir);
        db::closeAll();
        const bool finished = runKilledAt(n, [&] { return saveIn(save, dir); });
        // The next start puts back what the killed save left.
        const Status recovered = supplib::recoverMarketPrices(dir.path());
        EXPECT_TRUE(recovered.ok()) << "killed at write " << n << ": " << recovered.text().toStdString();
        const QStringList content = everything(dir);
        EXPECT_TRUE(content == before || content == after)
            << save.name << " killed at write " << n << ": library and region files disagree";
        EXPECT_FALSE(QFileInfo::exists(dir.file(QString::fromLatin1(supplib::kPriceUndoFile)))) << n;
        if (finished)
            break;
        ++killed;
        // The same save, made again on the old files, succeeds.
        if (content == before && n % 3 == 1) {
            EXPECT_TRUE(saveIn(save, dir)) << "after a kill at write " << n;
            EXPECT_EQ(everything(dir), after) << "after a kill at write " << n;
        }
    }
    EXPECT_GT(killed, 3 * kRegionFiles) << "the save wrote almost nothing: the test proves little";
    EXPECT_LT(n, 5000) << "the save never ran to its end";
    ::testing::Test::RecordProperty("writes", n);
}

} // namespace

TEST(SuppCrash, AKilledNewMaterialLeavesLibraryAndRegionFilesAllOldOrAllNew) { killEverywhere(kSaves[0]); }
TEST(SuppCrash, AKilledChangedMaterialLeavesLibraryAndRegionFilesAllOldOrAllNew) { killEverywhere(kSaves[1]); }
