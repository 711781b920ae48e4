#include "app/workfolder.h"
#include "app/zqini.h"
#include "common/database.h"
#include "common/tasklock.h"
#include "libraries/librarylayouts.h"
#include "shellfixtures.h"
#include "support/scriptedprompter.h"
#include "support/teststate.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <array>
#include <fcntl.h>
#include <sys/stat.h>

#include <QLockFile>

#include <gtest/gtest.h>

using shellfixtures::readFile;
using shellfixtures::writeFile;

namespace {

const QString kRootRefused = "工作目录不能为根目录！请选择或创建子目录！";
const QString kSaveQuestion = "是否保存当前配置";
const QString kCreateQuestion = "该目录不存在！是否创建？";

// The confirmation of the settings window, driven through the prompter.
class WorkFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        shellfixtures::stockProgramFolder(program);
        state.programDir = program.path();
        state.workDir = base.path() + "old/";
        state.prevWorkDir = "/start/";
        state.estimateKind = 1;
        state.entryEditMode = 1;
        state.priceInputMode = 1;
        iniPath = base.file("zq.ini");
        writeFile(iniPath, "previous content");
    }
    void TearDown() override { db::closeAll(); }

    workfolder::Outcome confirm(const QString& typed, bool nextStart = false)
    {
        workfolder::Choice choice;
        choice.estimateKind = 2;
        choice.entryEditMode = 2;
        choice.priceInputMode = 2;
        choice.useFolderNextStart = nextStart;
        choice.typedFolder = typed;
        return workfolder::confirm(state, state.project, choice, base.path() + "old/", base.path(), iniPath, prompter);
    }
    QString workingFolder(const QString& name) { return shellfixtures::workingFolder(base, name); }

    fixtures::WorkDir program, base;
    TestState state;
    ScriptedPrompter prompter;
    QString iniPath;
};

TEST_F(WorkFolder, NormalisesTheTypedFolder)
{
    const struct {
        QString typed;
        QString expected;
    } cases[] = {
        {"  /home/u/work  ", "/home/u/work/"},
        {"/home/u/work/", "/home/u/work/"},
        {"work", "/base/dir/work/"},           // relative: taken from the base folder
        {"work/../other/", "/base/dir/other/"},
        {"/a/./b//c/", "/a/b/c/"},
        {"/", "/"},
        {"//", "/"},
        {"", "/"},                             // nothing typed: the root, which is refused
        {"   ", "/"},
        {"~/w", QDir::homePath() + "/w/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(workfolder::normalise(c.typed, "/base/dir/"), c.expected) << c.typed.toStdString();
}

TEST_F(WorkFolder, OnlyTheRootIsARoot)
{
    EXPECT_TRUE(workfolder::isRoot("/"));
    EXPECT_TRUE(workfolder::isRoot("//"));
    EXPECT_FALSE(workfolder::isRoot("/a/"));
    EXPECT_FALSE(workfolder::isRoot("/home/"));
}

// The default working folder, the user's own, is seeded from the shipped
// files once: what the user has there afterwards stays as the user left it,
// whatever a rebuild makes of the program folder's copies.
TEST_F(WorkFolder, SeedingCopiesTheShippedFilesOnceAndNeverOverTheUsers)
{
    fixtures::WorkDir program, base;
    shellfixtures::stockProgramFolder(program);
    writeFile(program.file("dj0.djk"), "program:dj0.djk");
    writeFile(program.file("dj3.djk"), "program:dj3.djk");
    const QString user = base.path() + "user/";

    Result<QStringList> first = workfolder::seed(program.path(), user);
    ASSERT_TRUE(first.ok()) << first.status().text().toStdString();
    EXPECT_EQ(*first, (workfolder::libraries() + QStringList{"dj0.djk", "dj3.djk"}));
    EXPECT_EQ(readFile(user + "dj0.djk"), "program:dj0.djk");

    // The user changes a library and a region file and removes another
    // region file; a rebuild remakes the program folder's files.
    writeFile(user + "bccl.mdb", "the user's material BC900");
    writeFile(user + "dj0.djk", "the user's price 999.99");
    ASSERT_TRUE(QFile::remove(user + "dj3.djk"));
    for (const QString& name : workfolder::libraries() + QStringList{"dj0.djk", "dj3.djk"})
        writeFile(program.file(name), "rebuilt:" + name.toUtf8());

    Result<QStringList> again = workfolder::seed(program.path(), user);
    ASSERT_TRUE(again.ok());
    EXPECT_TRUE(again->isEmpty()) << again->join(' ').toStdString();
    EXPECT_EQ(readFile(user + "bccl.mdb"), "the user's material BC900");
    EXPECT_EQ(readFile(user + "dj0.djk"), "the user's price 999.99");
    EXPECT_FALSE(QFileInfo::exists(user + "dj3.djk"));

    // A library missing from a working folder is still given back.
    ASSERT_TRUE(QFile::remove(user + "hntsj.mdb"));
    Result<QStringList> missing = workfolder::seed(program.path(), user);
    ASSERT_TRUE(missing.ok());
    EXPECT_EQ(*missing, QStringList{"hntsj.mdb"});
}

TEST_F(WorkFolder, StockingCopiesOnlyMissingLibrariesInOrder)
{
    fixtures::WorkDir program, base;
    shellfixtures::stockProgramFolder(program);
    const QString target = base.path() + "new/nested/";
    ASSERT_TRUE(QDir().mkpath(target));
    writeFile(target + "bccl.mdb", "the user's own supplementary library");
    writeFile(target + "zqjjk3.mdb", "the user's own base prices");

    Result<QStringList> copied = workfolder::stock(program.path(), target);
    ASSERT_TRUE(copied.ok()) << copied.status().text().toStdString();
    EXPECT_EQ(*copied, (QStringList{"zbdek.mdb", "hntsj.mdb", "zqjjk.mdb", "zqjjk4.mdb"}));
    EXPECT_EQ(readFile(target + "bccl.mdb"), "the user's own supplementary library");
    EXPECT_EQ(readFile(target + "zqjjk3.mdb"), "the user's own base prices");
    EXPECT_EQ(fixtures::marker(target + "zbdek.mdb"), "program:zbdek.mdb");

    // A second stocking has nothing left to copy.
    Result<QStringList> again = workfolder::stock(program.path(), target);
    ASSERT_TRUE(again.ok());
    EXPECT_TRUE(again->isEmpty());
}

TEST_F(WorkFolder, StockingCreatesTheFolderAndReportsAMissingSource)
{
    fixtures::WorkDir program, base;
    shellfixtures::stockProgramFolder(program);
    QFile::remove(program.file("hntsj.mdb"));
    const QString target = base.path() + "a/b/";

    Result<QStringList> copied = workfolder::stock(program.path(), target);
    EXPECT_FALSE(copied.ok());
    EXPECT_TRUE(QFileInfo(target).isDir());
    EXPECT_TRUE(QFileInfo::exists(target + "bccl.mdb")); // copied before the failure, complete
    EXPECT_FALSE(QFileInfo::exists(target + "hntsj.mdb"));
}

TEST_F(WorkFolder, RootIsRefusedAndOnlyTheDatabasesAreClosed)
{
    shellfixtures::makeDatabase(base.file("some.db"));
    ASSERT_TRUE(db::open("open-file", base.file("some.db")).ok());

    for (const QString& typed : {QString("/"), QString("  "), QString("//")}) {
        prompter.messages.clear();
        EXPECT_EQ(confirm(typed), workfolder::Outcome::Refused);
        EXPECT_EQ(prompter.messages, QStringList{kRootRefused});
    }
    EXPECT_EQ(prompter.beeps, 3);
    EXPECT_TRUE(db::openConnections().isEmpty());
    EXPECT_EQ(state.estimateKind, 1);
    EXPECT_EQ(state.workDir, base.path() + "old/");
    EXPECT_EQ(readFile(iniPath), "previous content");
}

TEST_F(WorkFolder, AnOpenProjectIsNeverClosedUnderItsWindow)
{
    // While a project is open its database stays open: the settings wait.
    shellfixtures::makeDatabase(base.file("P1.zq"));
    ASSERT_TRUE(db::open("ProjectDb", base.file("P1.zq")).ok());
    state.project.lock = std::make_shared<QLockFile>(base.file("P1.zq.lock"));
    EXPECT_EQ(confirm("elsewhere"), workfolder::Outcome::Refused);
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages[0].contains("关闭当前工程")) << prompter.messages[0].toStdString();
    EXPECT_TRUE(db::isOpen("ProjectDb"));
    EXPECT_EQ(state.workDir, base.path() + "old/");
    EXPECT_EQ(state.estimateKind, 1);
    EXPECT_EQ(readFile(iniPath), "previous content");
}

TEST_F(WorkFolder, EscOnTheSaveQuestionChangesNothingAndKeepsTheWindow)
{
    prompter.answer(Prompter::Answer::Cancel);
    EXPECT_EQ(confirm("elsewhere"), workfolder::Outcome::Refused);
    EXPECT_EQ(prompter.messages, QStringList{kSaveQuestion});
    EXPECT_EQ(state.workDir, base.path() + "old/");
    EXPECT_EQ(state.estimateKind, 1);
    EXPECT_EQ(state.entryEditMode, 1);
    EXPECT_EQ(readFile(iniPath), "previous content");
}

TEST_F(WorkFolder, NoToSavingTakesTheFolderForThisRunOnly)
{
    prompter.answer(Prompter::Answer::No);
    EXPECT_EQ(confirm("  elsewhere  "), workfolder::Outcome::Done);
    EXPECT_EQ(prompter.messages, QStringList{kSaveQuestion});
    EXPECT_EQ(prompter.titles, QStringList{"状态设置"});
    EXPECT_EQ(state.workDir, base.path() + "elsewhere/");
    EXPECT_EQ(state.estimateKind, 2);   // taken before the question
    EXPECT_EQ(state.entryEditMode, 1);  // kept
    EXPECT_EQ(state.priceInputMode, 1); // kept
    EXPECT_EQ(state.prevWorkDir, "/start/");
    EXPECT_EQ(readFile(iniPath), "previous content");
    EXPECT_FALSE(QFileInfo::exists(base.path() + "elsewhere"));
}

TEST_F(WorkFolder, ExistingWorkingFolderWritesTheFileAndBecomesPrevWorkDir)
{
    const QString folder = workingFolder("work");
    prompter.answer(Prompter::Answer::Yes);
    EXPECT_EQ(confirm(folder.chopped(1), true), workfolder::Outcome::Done);
    EXPECT_EQ(prompter.messages, QStringList{kSaveQuestion});
    EXPECT_EQ(state.workDir, folder);
    EXPECT_EQ(state.entryEditMode, 2);
    EXPECT_EQ(state.priceInputMode, 2);
    EXPECT_EQ(QString::fromUtf8(readFile(iniPath)),
              "gys=002\r\nmodi=002\r\ndjinp = 002\r\nmlid=1\r\ngzml=" + folder + "\r\nazml=/start/\r\n");
    EXPECT_EQ(state.prevWorkDir, folder);
}

TEST_F(WorkFolder, DeclinedCreationRestoresTheRememberedFolder)
{
    prompter.answer(Prompter::Answer::Yes);
    prompter.answer(Prompter::Answer::No);
    EXPECT_EQ(confirm("new"), workfolder::Outcome::Declined);
    EXPECT_EQ(prompter.messages, (QStringList{kSaveQuestion, kCreateQuestion}));
    EXPECT_EQ(prompter.titles.at(1), Prompter::defaultTitle());
    EXPECT_EQ(state.workDir, base.path() + "old/");
    EXPECT_EQ(readFile(iniPath), "previous content");
    EXPECT_FALSE(QFileInfo::exists(base.path() + "new"));
}

TEST_F(WorkFolder, NewFolderIsCreatedStockedAndWritten)
{
    prompter.answer(Prompter::Answer::Yes);
    prompter.answer(Prompter::Answer::Yes);
    EXPECT_EQ(confirm("new"), workfolder::Outcome::Done);
    const QString folder = base.path() + "new/";
    EXPECT_EQ(state.workDir, folder);
    for (const QString& name : workfolder::libraries())
        EXPECT_EQ(fixtures::marker(folder + name), "program:" + name) << name.toStdString();
    EXPECT_EQ(QString::fromUtf8(readFile(iniPath)),
              "gys=002\r\nmodi=002\r\ndjinp = 002\r\nmlid=0\r\ngzml=" + folder + "\r\nazml=/start/\r\n");
    EXPECT_EQ(state.prevWorkDir, "/start/");
}

TEST_F(WorkFolder, AFolderWithoutTheMarkerKeepsTheUsersLibraries)
{
    const QString folder = base.path() + "half/";
    ASSERT_TRUE(QDir().mkpath(folder));
    shellfixtures::markedLibrary("bccl.mdb", folder + "bccl.mdb", "mine");
    shellfixtures::markedLibrary("zqjjk.mdb", folder + "zqjjk.mdb", "my prices");
    // The user's library is of the layout before versions were kept: the
    // folder made a working folder has it upgraded at once.
    fixtures::withFile(folder + "bccl.mdb",
                       [](const QSqlDatabase& file) { fixtures::execSql(file, "PRAGMA user_version = 0"); });
    EXPECT_EQ(confirm("half"), workfolder::Outcome::Done); // unscripted questions answer Yes
    // The folder is there: the question says what it lacks, not that it is missing.
    EXPECT_EQ(prompter.messages, (QStringList{kSaveQuestion, "该目录不是工作目录，是否在其中建立工作目录？"}))
        << prompter.messages.join("\n").toStdString();
    EXPECT_EQ(fixtures::marker(folder + "bccl.mdb"), "mine");
    EXPECT_EQ(fixtures::marker(folder + "zqjjk.mdb"), "my prices");
    EXPECT_EQ(fixtures::marker(folder + "zbdek.mdb"), "program:zbdek.mdb");
    EXPECT_EQ(fixtures::value(folder + "bccl.mdb", "PRAGMA user_version").toInt(),
              librarylayouts::kindOf("bccl.mdb")->version);
}

TEST_F(WorkFolder, FailedStockingIsReportedAndChangesNoFolder)
{
    QFile::remove(program.file("zqjjk4.mdb"));
    EXPECT_EQ(confirm("new"), workfolder::Outcome::Failed);
    ASSERT_EQ(prompter.messages.size(), 3); // two questions, then the error report
    EXPECT_EQ(state.workDir, base.path() + "old/");
    EXPECT_EQ(readFile(iniPath), "previous content");
}

// What an interrupted task of the program left in the working folder goes at
// start-up: its files under construction and the folders of a merge or pack;
// the user's own files, and a leftover so recent it may be another running
// copy's work, stay.
TEST_F(WorkFolder, LeftoversOfInterruptedTasksAreRemoved)
{
    fixtures::WorkDir work;
    const QString old[] = {"~P1.zq.new", "~dj7.djk.new", "~zbdek.mdb.new"};
    for (const QString& name : old)
        writeFile(work.file(name), "");
    ASSERT_TRUE(QDir().mkpath(work.file("~merge-abc123")));
    writeFile(work.file("~merge-abc123/M1.zq"), "half");
    ASSERT_TRUE(QDir().mkpath(work.file("~pack-xyz")));
    const QString kept[] = {"P1.zq", "notes.new", "~recent.zq.new"};
    for (const QString& name : kept)
        writeFile(work.file(name), "mine");
    // An hour old, files and folders alike.
    const auto age = [](const QString& path) {
        const timespec hourAgo{QDateTime::currentSecsSinceEpoch() - 3600, 0};
        const std::array<timespec, 2> times{hourAgo, hourAgo};
        return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times.data(), 0) == 0;
    };
    for (const QString& name : {old[0], old[1], old[2], QString("~merge-abc123"), QString("~pack-xyz"),
                                QString("P1.zq"), QString("notes.new")})
        ASSERT_TRUE(age(work.file(name))) << name.toStdString();
    ASSERT_TRUE(workfolder::removeLeftovers(work.path()).ok());
    for (const QString& name : old)
        EXPECT_FALSE(QFileInfo::exists(work.file(name))) << name.toStdString();
    EXPECT_FALSE(QFileInfo::exists(work.file("~merge-abc123")));
    EXPECT_FALSE(QFileInfo::exists(work.file("~pack-xyz")));
    for (const QString& name : kept)
        EXPECT_TRUE(QFileInfo::exists(work.file(name))) << name.toStdString();
    EXPECT_TRUE(workfolder::removeLeftovers(work.path() + "missing/").ok());
}

// Two running copies on one working folder: what the other copy's task still
// holds is its work in progress, however long it has not been written (a
// pack on a slow disk); what a copy killed mid-task left goes at the next
// start however recent, and so does the lock such a copy left beside a file
// that was never made (a merge into a new file killed before the rename).
TEST_F(WorkFolder, StartUpLeavesARunningCopysTasksAloneAndClearsAKilledCopysLocks)
{
    fixtures::WorkDir work;
    const QString held[] = {"~pack-held", "~merge-held"};
    std::vector<tasklock::Lock> running;
    for (const QString& name : held) {
        ASSERT_TRUE(QDir().mkpath(work.file(name)));
        writeFile(work.file(name + "/P1.zq"), "copying");
        Result<tasklock::Lock> lock = tasklock::hold(work.file(name));
        ASSERT_TRUE(lock.ok()) << lock.status().text().toStdString();
        running.push_back(*lock);
        ASSERT_TRUE(fixtures::untouchedFor(work.file(name), 3600));
    }
    writeFile(work.file("~S1.zq.new"), "saving as");
    if (Result<tasklock::Lock> saving = tasklock::hold(work.file("~S1.zq.new")); saving.ok())
        running.push_back(*saving);
    ASSERT_EQ(running.size(), 3u);
    ASSERT_TRUE(fixtures::untouchedFor(work.file("~S1.zq.new"), 3600));

    // A killed copy's, made a moment ago.
    ASSERT_TRUE(QDir().mkpath(work.file("~pack-killed")));
    fixtures::writeLockOfAnEndedCopy(work.file("~pack-killed.lock"));
    writeFile(work.file("~K1.zq.new"), "half");
    fixtures::writeLockOfAnEndedCopy(work.file("~K1.zq.new.lock"));
    fixtures::writeLockOfAnEndedCopy(work.file("DG.zq.lock"));       // beside no DG.zq
    fixtures::writeLockOfAnEndedCopy(work.file("~merge-gone.lock")); // its folder already gone
    // A project's lock beside its file is the open's to take over, and a
    // running copy's lock of a file it is about to make stays.
    writeFile(work.file("A1.zq"), "mine");
    fixtures::writeLockOfAnEndedCopy(work.file("A1.zq.lock"));
    QLockFile making(work.file("N1.zq.lock"));
    ASSERT_TRUE(making.tryLock(0));

    ASSERT_TRUE(workfolder::removeLeftovers(work.path()).ok());
    for (const QString& name : held) {
        EXPECT_TRUE(QFileInfo::exists(work.file(name + "/P1.zq"))) << name.toStdString();
        EXPECT_TRUE(QFileInfo::exists(work.file(name + ".lock"))) << name.toStdString();
    }
    EXPECT_TRUE(QFileInfo::exists(work.file("~S1.zq.new")));
    for (const QString gone : {"~pack-killed", "~pack-killed.lock", "~K1.zq.new", "~K1.zq.new.lock", "DG.zq.lock",
                                "~merge-gone.lock"})
        EXPECT_FALSE(QFileInfo::exists(work.file(gone))) << gone.toStdString();
    for (const QString kept : {"A1.zq", "A1.zq.lock", "N1.zq.lock"})
        EXPECT_TRUE(QFileInfo::exists(work.file(kept))) << kept.toStdString();

    // Once the tasks let go, what they left is a leftover like any other.
    running.clear();
    ASSERT_TRUE(workfolder::removeLeftovers(work.path()).ok());
    for (const QString& name : held)
        EXPECT_FALSE(QFileInfo::exists(work.file(name))) << name.toStdString();
    EXPECT_FALSE(QFileInfo::exists(work.file("~S1.zq.new")));
}

} // namespace
