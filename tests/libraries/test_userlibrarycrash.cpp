// However the program ends, no library is lost or left half-written: a child
// process runs a backup, a restore or a merge and is killed at its n-th
// write to a file through SQLite, for n = 1, 2, ... until the task runs to its
// end. After every kill each library and backup file opens, passes the
// integrity check and holds its old or its new content, never a mix.
#include "libraries/userlibraries.h"
#include "libraries/killedwrites.h"
#include "libraries/userlibraryfixture.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace userlibfixture;
using A = Prompter::Answer;
using killedwrites::runKilledAt;

userlibs::Choice choose(const QString& source, const QString& target, userlibs::Group group,
                        const QStringList& regions = {})
{
    userlibs::Choice choice;
    choice.sourceDir = source;
    choice.targetDir = target;
    choice.groups[group] = true;
    choice.regionFiles = regions;
    return choice;
}

struct Task {
    const char* name;
    // Fills the folders (the target's library is what the task changes).
    std::function<void(Folders&)> prepare;
    std::function<void(Folders&)> run;
    // The files whose content must be old or new: paths relative to target
    // ("t/") or source ("s/").
    QStringList files;
    // The files are one group: after a kill and the next run's tidying
    // (finishGroupReplacement on the target folder) all are old or all new.
    bool together = false;
    // Renames count as writes: the task is killed between its renames too.
    bool renames = false;
};

QString pathOf(Folders& f, const QString& file)
{
    return (file.startsWith("t/") ? f.target.path() : f.source.path()) + file.mid(2);
}

void merges(Folders& f)
{
    library(f.target, "bccl.mdb", "t");
    library(f.source, "bccl.mdb", "b");
    sql(f.source.file("bccl.mdb"), "update bccltab set clbh = 'BC9' || clbh;\n"
                                   "update clfx set clbh = 'BC9' || clbh;\n"
                                   "update bccj set cjbh = 'BJ9' || cjbh;\n");
    library(f.target, "zbdek.mdb", "t");
    library(f.source, "zbdek.mdb", "b");
    // Quotas the target does not hold already, so every one is appended.
    sql(f.source.file("zbdek.mdb"), "update desm set demc = demc || '(b)';\n");
}

const Task kTasks[] = {
    {"backup over an older backup",
     [](Folders& f) {
         library(f.source, "hntsj.mdb", "new");
         library(f.target, "hntsj.mdb", "old backup");
     },
     [](Folders& f) {
         userlibs::backup(f.state, f.prompter, choose(f.source.path(), f.target.path(), userlibs::Mixes), {});
     },
     {"t/hntsj.mdb", "s/hntsj.mdb"}},
    {"whole-library restore",
     [](Folders& f) {
         library(f.source, "hntsj.mdb", "backup");
         library(f.target, "hntsj.mdb", "target");
     },
     [](Folders& f) {
         userlibs::restore(f.state, f.prompter, choose(f.source.path(), f.target.path(), userlibs::Mixes), {});
     },
     {"t/hntsj.mdb", "s/hntsj.mdb"}},
    {"a region file under a new number",
     [](Folders& f) {
         regionFile(f.source, "dj7.djk", 7, "backup");
         regionFile(f.target, "dj7.djk", 7, "target");
         f.prompter.answer(A::No);
         f.prompter.answer(A::Yes);
         f.prompter.inputText("12");
     },
     [](Folders& f) {
         userlibs::restore(f.state, f.prompter,
                           choose(f.source.path(), f.target.path(), userlibs::RegionFiles, {"dj7.djk"}), {});
     },
     {"t/dj7.djk", "t/dj12.djk", "s/dj7.djk"}},
    {"an item merge", merges,
     [](Folders& f) {
         userlibs::restore(f.state, f.prompter, choose(f.source.path(), f.target.path(), userlibs::Supplementary),
                           {});
     },
     {"t/bccl.mdb", "s/bccl.mdb"}},
    {"a quota merge", merges,
     [](Folders& f) {
         userlibs::restore(f.state, f.prompter, choose(f.source.path(), f.target.path(), userlibs::SelfQuotas), {});
     },
     {"t/zbdek.mdb", "s/zbdek.mdb"}},
    {"the base prices backed up over an older backup",
     [](Folders& f) {
         for (const char* name : {"zqjjk.mdb", "zqjjk3.mdb", "zqjjk4.mdb"}) {
             library(f.source, name, "new");
             library(f.target, name, "old backup");
         }
     },
     [](Folders& f) {
         userlibs::backup(f.state, f.prompter, choose(f.source.path(), f.target.path(), userlibs::BasePrices), {});
     },
     {"t/zqjjk.mdb", "t/zqjjk3.mdb", "t/zqjjk4.mdb"},
     true},
    {"the base prices restored",
     [](Folders& f) {
         for (const char* name : {"zqjjk.mdb", "zqjjk3.mdb", "zqjjk4.mdb"}) {
             library(f.source, name, "backup");
             library(f.target, name, "target");
         }
     },
     [](Folders& f) {
         userlibs::restore(f.state, f.prompter, choose(f.source.path(), f.target.path(), userlibs::BasePrices), {});
     },
     {"t/zqjjk.mdb", "t/zqjjk3.mdb", "t/zqjjk4.mdb"},
     true},
    {"a mix library restored over mixes made since",
     [](Folders& f) {
         library(f.source, "hntsj.mdb", "backup");
         library(f.target, "hntsj.mdb", "target");
         // 26-  1-21 made since the backup, 26-  5-30 made and deleted.
         sql(f.target.file("hntsj.mdb"),
             "insert into pt (bh, hntmc, lj, qddj, shb, snbh, sn, lx) "
             "values ('26-  1-21', '(补)普通半干硬性碎石砼 C41', '40', '41', 0.4, ' 4-  1- 8', 0.4, 1);\n"
             "insert into hntzdxh values ('26-  5', 30);\n");
     },
     [](Folders& f) {
         userlibs::restore(f.state, f.prompter, choose(f.source.path(), f.target.path(), userlibs::Mixes), {});
     },
     {"t/hntsj.mdb", "s/hntsj.mdb"}},
    {"a mix library restored alone over a mix changed since, re-pricing it",
     [](Folders& f) {
         for (const char* name : {"zqjjk.mdb", "zqjjk3.mdb", "zqjjk4.mdb", "bccl.mdb", "hntsj.mdb"})
             library(f.target, name, "target");
         library(f.source, "hntsj.mdb", "backup");
         sql(f.target.file("hntsj.mdb"), "update pt set sn = 0.45, xg = 1 where bh = '26-  1- 3';\n");
         // 26-  1- 3 re-priced for its restored components; the
         // self-compiled 26-  5-20 without its base prices priced anew.
         for (const char* name : {"zqjjk.mdb", "zqjjk3.mdb", "zqjjk4.mdb"})
             sql(f.target.file(name), "update nhcl set cljj = 204.605 where clbh = '26-  1- 3';\n"
                                      "delete from nhcl where clbh = '26-  5-20';\n");
         f.prompter.answer(A::Yes);
     },
     [](Folders& f) {
         userlibs::restore(f.state, f.prompter, choose(f.source.path(), f.target.path(), userlibs::Mixes), {});
     },
     {"t/hntsj.mdb", "t/zqjjk.mdb", "t/zqjjk3.mdb", "t/zqjjk4.mdb"},
     true,
     true},
    {"the base prices and the mix library restored together",
     [](Folders& f) {
         for (const char* name : {"zqjjk.mdb", "zqjjk3.mdb", "zqjjk4.mdb", "hntsj.mdb"}) {
             library(f.target, name, "target");
             library(f.source, name, "backup");
         }
         library(f.target, "bccl.mdb", "target");
         f.prompter.answer(A::Yes);
         f.prompter.answer(A::Yes);
     },
     [](Folders& f) {
         userlibs::Choice choice = choose(f.source.path(), f.target.path(), userlibs::BasePrices);
         choice.groups[userlibs::Mixes] = true;
         userlibs::restore(f.state, f.prompter, choice, {});
     },
     {"t/hntsj.mdb", "t/zqjjk.mdb", "t/zqjjk3.mdb", "t/zqjjk4.mdb"},
     true,
     true},
};

// Kills the task at its first write, then its second, ... until it runs to
// its end, checking every file after each kill.
void killEverywhere(const Task& task)
{
    {
        // The content before and after an undisturbed run.
        QList<QStringList> before;
        QList<QStringList> after;
        {
            Folders f;
            task.prepare(f);
            for (const QString& file : task.files)
                before << fixtures::dump(pathOf(f, file));
            task.run(f);
            db::closeAll();
            for (const QString& file : task.files)
                after << fixtures::dump(pathOf(f, file));
        }
        ASSERT_NE(before, after);
        int n = 1;
        for (; n < 5000; ++n) {
            Folders f;
            task.prepare(f);
            db::closeAll();
            const bool finished = runKilledAt(n, [&] { task.run(f); }, task.renames);
            if (task.together) {
                // What the next start finds: the group finished or undone.
                EXPECT_TRUE(userlibs::finishGroupReplacement(f.target.path()).ok()) << "killed at write " << n;
                QList<QStringList> contents;
                for (const QString& file : task.files)
                    contents << fixtures::dump(pathOf(f, file));
                EXPECT_TRUE(contents == before || contents == after)
                    << "the group is mixed after a kill at write " << n;
            }
            for (qsizetype i = 0; i < task.files.size(); ++i) {
                const QStringList content = fixtures::dump(pathOf(f, task.files[i]));
                EXPECT_TRUE(content == before[i] || content == after[i])
                    << task.files[i].toStdString() << " killed at write " << n << ": "
                    << content.mid(0, 3).join(" | ").toStdString();
            }
            if (finished)
                break;
        }
        EXPECT_GT(n, 3) << "the task wrote almost nothing: the test proves little";
        EXPECT_LT(n, 5000) << "the task never ran to its end";
        ::testing::Test::RecordProperty("writes", n);
    }
}

} // namespace

// One test per task, so each has its own time.
TEST(UserLibraryCrash, AKilledBackupLeavesTheOldOrTheNewBackup) { killEverywhere(kTasks[0]); }
TEST(UserLibraryCrash, AKilledWholeLibraryRestoreLeavesTheOldOrTheNewLibrary) { killEverywhere(kTasks[1]); }
TEST(UserLibraryCrash, AKilledRenumberedRegionRestoreLeavesNoFileOrTheWholeOne) { killEverywhere(kTasks[2]); }
TEST(UserLibraryCrash, AKilledItemMergeLeavesTheOldOrTheMergedLibrary) { killEverywhere(kTasks[3]); }
TEST(UserLibraryCrash, AKilledQuotaMergeLeavesTheOldOrTheMergedLibrary) { killEverywhere(kTasks[4]); }
TEST(UserLibraryCrash, AKilledBasePriceBackupLeavesTheWholeOldOrTheWholeNewGroup) { killEverywhere(kTasks[5]); }
TEST(UserLibraryCrash, AKilledBasePriceRestoreLeavesTheWholeOldOrTheWholeNewGroup) { killEverywhere(kTasks[6]); }
// The codes given out since the backup are kept in the copy before it
// replaces the library: no kill leaves the backup's rows without them.
TEST(UserLibraryCrash, AKilledMixLibraryRestoreLeavesNoCodeToGiveOutAgain) { killEverywhere(kTasks[7]); }
// The proportions the library holds and the prices of its mixes in the three
// base-price libraries are never those of two different states.
TEST(UserLibraryCrash, AKilledMixLibraryRestoreLeavesItsProportionsAndPricesTogether) { killEverywhere(kTasks[8]); }
TEST(UserLibraryCrash, AKilledRestoreOfBasePricesAndMixesLeavesBothOldOrBothNew) { killEverywhere(kTasks[9]); }

// A run stopped between the renames of a group left its record: the next
// run renames the rest into place; staged copies without a record go.
TEST(UserLibraryCrash, AGroupStoppedBetweenItsRenamesIsFinishedAndOneNeverRecordedIsUndone)
{
    Folders f;
    const QStringList names = {"zqjjk.mdb", "zqjjk3.mdb", "zqjjk4.mdb"};
    // A staged copy marked `mark` beside each target.
    auto stage = [&](const char* mark) {
        for (const QString& name : names) {
            library(f.source, name, mark);
            QFile::remove(f.target.file("~" + name + ".grp"));
            ASSERT_TRUE(QFile::copy(f.source.file(name), f.target.file("~" + name + ".grp")));
        }
    };
    for (const QString& name : names)
        library(f.target, name, "old");
    stage("new");
    // The first rename was made, the other two not.
    ASSERT_TRUE(QFile::remove(f.target.file("zqjjk.mdb")));
    ASSERT_TRUE(QFile::rename(f.target.file("~zqjjk.mdb.grp"), f.target.file("zqjjk.mdb")));
    QFile record(f.target.file("~zqgroup.rec"));
    ASSERT_TRUE(record.open(QIODevice::WriteOnly));
    for (const QString& name : names)
        record.write(("~" + name + ".grp\t" + name + "\n").toUtf8());
    record.close();
    ASSERT_TRUE(userlibs::finishGroupReplacement(f.target.path()).ok());
    for (const QString& name : names)
        EXPECT_EQ(fixtures::marker(f.target.file(name)), "new") << name.toStdString();
    EXPECT_EQ(QDir(f.target.path()).entryList({"~*"}, QDir::Files), QStringList());

    // Staged copies without a record: nothing was renamed, the files stay.
    stage("newer");
    for (const QString& name : names) {
        // Old enough to be no other run's work in progress.
        QFile staged(f.target.file("~" + name + ".grp"));
        ASSERT_TRUE(staged.open(QIODevice::ReadWrite));
        ASSERT_TRUE(staged.setFileTime(QDateTime::currentDateTime().addSecs(-600), QFileDevice::FileModificationTime));
    }
    ASSERT_TRUE(userlibs::finishGroupReplacement(f.target.path()).ok());
    for (const QString& name : names)
        EXPECT_EQ(fixtures::marker(f.target.file(name)), "new") << name.toStdString();
    EXPECT_EQ(QDir(f.target.path()).entryList({"~*"}, QDir::Files), QStringList());
}
