/*
 * Tests the tasks behind the file list (open, save as, delete, dump and load) without any window,
 * by calling them on a temporary working folder. A test makes result files, queues replies on the
 * prompter, runs a task, then compares its outcome, the messages in order, the shared state and
 * what is left on disk. Much of the checking concerns refusals: the file must keep its content,
 * and no lock, compacted copy, price file or open connection may stay behind. Replies are used up
 * in order, so they must be queued in the order the task asks. Connections are closed before a
 * file is read back or replaced.
 */
#include "support/teststate.h"
#include "project/filetasks.h"
#include "project/password.h"
#include "project/projectlock.h"
#include "project/unitpricefile.h"
#include "resultfiles.h"
#include "support/scriptedprompter.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

using filetasks::Outcome;
using resultfiles::Fields;

// Notes each message that is shown while a project's lock file stands in
// the working folder.
class LockWatchingPrompter : public ScriptedPrompter {
public:
    // The folder is looked at before the base class replies, so the note reflects the state at the
    // moment the user would see the message.
    Answer ask(const QString& text, Buttons buttons, Answer defaultAnswer, Icon icon = Icon::Question,
               const QString& title = QString()) override
    {
        note(text);
        return ScriptedPrompter::ask(text, buttons, defaultAnswer, icon, title);
    }
    void error(const QString& text, const QString& detail, const QString& title = QString()) override
    {
        note(text);
        ScriptedPrompter::error(text, detail, title);
    }

    // Must name the folder the task works in; a test that changes state.workDir has to change this
    // too.
    QString folder;
    QStringList shownWhileLocked;

private:
    // The filter includes hidden files so that a lock file is found even where it does not show in
    // a normal listing.
    void note(const QString& text)
    {
        if (!QDir(folder).entryList({QStringLiteral("*.zq.lock")}, QDir::Files | QDir::Hidden).isEmpty())
            shownWhileLocked.append(text);
    }
};

// The question an open asks when the project's region has no unit-price file.
QString noPriceFileQuestion(int region)
{
    // A single arg() fills both places, as QString replaces every occurrence of the lowest marker:
    // region 9 gives 单价库 9 and dj9.djk.
    return QStringLiteral("单价文件不存在！按OK键生成新单价文件？\n单价库 %1 的单价文件 dj%1.djk 将由模板 zqjgk.mdb "
                          "生成；按“取消”则不生成，工程也不打开。")
        .arg(region);
}

class FileTasks : public ::testing::Test {
protected:
    void SetUp() override
    {
        state.programDir = fixtures::programDir();
        state.workDir = dir.path();
        // Points the watcher at the same folder as the state, so that locks beside the result
        // files are noticed.
        prompter.folder = dir.path();
    }
    void TearDown() override { db::closeAll(); }

    // Lists hidden files too, and in name order, so a test can compare the whole folder with an
    // expected list and catch leftovers of any kind.
    QStringList filesInWorkDir() const
    {
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    fixtures::WorkDir dir;
    TestState state;
    LockWatchingPrompter prompter;
};

// ----- Open ----------------------------------------------------------------

TEST_F(FileTasks, OpenCompactsTheFileAndSetsTheProjectGlobals)
{
    // Region, kind and works class are set to values that can be told apart, as they must arrive
    // in three different fields of the state.
    const QString path = resultfiles::make(dir, {.code = "A1", .gys = 2, .region = 7, .worksClass = 4});
    dir.stock("zqjgk.mdb");
    // With dj7.djk in place the open has no reason to ask about a missing price file, so the
    // message list can be expected empty.
    QFile::copy(dir.file("zqjgk.mdb"), dir.file("dj7.djk"));
    resultfiles::withFile(dir.file("dj7.djk"), [](const QSqlDatabase& f) {
        // The identity table already has its row, so the open must leave it alone; the last check
        // of this test reads the name back.
        resultfiles::run(f, "insert into dqsm (djbh, dqsm) values (7, '天津')");
    });
    // Free pages that only a compaction removes.
    resultfiles::withFile(path, [](const QSqlDatabase& f) {
        // SQLite keeps the pages of deleted rows in the file, so after the delete the file is
        // still about 400000 bytes larger than its content needs.
        resultfiles::run(f, "insert into data (ljmc) values (randomblob(400000))");
        resultfiles::run(f, "delete from data");
    });
    // Measured after the insert and delete, so that it includes the free pages.
    const qint64 before = QFileInfo(path).size();

    EXPECT_EQ(filetasks::openProject(state, state.project, prompter, "A1.zq"), Outcome::Done);
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
    EXPECT_TRUE(prompter.prompts.isEmpty()) << "a file without a password asks none";
    EXPECT_EQ(state.project.path, path);
    EXPECT_EQ(state.project.priceLibPath, dir.file("dj7.djk"));
    EXPECT_EQ(state.project.regionNo, 7);
    EXPECT_EQ(state.estimateKind, 2);
    EXPECT_EQ(state.project.worksClass, 4);
    EXPECT_TRUE(db::isOpen(filetasks::kProjectDb));
    EXPECT_EQ(db::connection(filetasks::kProjectDb).databaseName(), path);
    // Exactly one connection may remain: the ones used for checking, compacting and the price file
    // must be closed again.
    EXPECT_EQ(db::openConnections(), QStringList{filetasks::kProjectDb});
    EXPECT_FALSE(QFile::exists(dir.file("user.new")));
    // About 400000 bytes become free; asking for a drop of 300000 leaves room for page overhead
    // while still being out of reach without compaction.
    EXPECT_LT(QFileInfo(path).size(), before - 300000);
    // The project's connection is closed before the files are read through others.
    db::closeAll();
    EXPECT_EQ(resultfiles::scalar(path, "select gcdh from info").toString(), "A1");
    EXPECT_EQ(resultfiles::scalar(dir.file("dj7.djk"), "select dqsm from dqsm").toString(), "天津");
}

// Covers hashed and clear-text stored passwords. Blanks around the typed text are dropped, letter
// case counts (Geheim does not open geheim), and an empty reply stands for a cancelled prompt,
// which has the same outcome as a wrong password.
TEST_F(FileTasks, OpenChecksThePassword)
{
    struct Case {
        const char* what;
        QString stored;
        QString typed;
        bool opens;
    } cases[] = {
        {"right password with blanks around it", password::hash("geheim"), "  geheim ", true},
        {"wrong password", password::hash("geheim"), "Geheim", false},
        {"cancel at the prompt", password::hash("geheim"), "", false},
        {"legacy clear-text value", "alt", "alt", true},
        {"legacy clear-text value, wrong", "alt", "alt2", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new prompter for each case keeps its prompts and messages apart from those of the case
        // before.
        ScriptedPrompter p;
        Fields fields{.code = "PW"};
        fields.storedPassword = c.stored;
        const QString path = resultfiles::make(dir, fields);
        p.inputText(c.typed);
        // Set before the open so that a refusal can be seen to leave the mode as it was.
        state.curTask = filetasks::TaskOpen;
        const Outcome outcome = filetasks::openProject(state, state.project, p, "PW.zq");
        EXPECT_EQ(p.prompts, QStringList{"请输入密码："});
        if (c.opens) {
            EXPECT_EQ(outcome, Outcome::Done);
            EXPECT_TRUE(db::isOpen(filetasks::kProjectDb));
        } else {
            EXPECT_EQ(outcome, Outcome::WrongPassword);
            // value(0) gives an empty string if no message came, so the check fails instead of
            // reading past the end.
            EXPECT_EQ(p.messages.value(0), "密码错误！");
            EXPECT_TRUE(db::openConnections().isEmpty()) << "the file is closed again";
            EXPECT_EQ(state.curTask, filetasks::TaskOpen) << "the list stays in the open mode";
        }
        db::closeAll();
        // All cases use the name PW.zq, so the file has to go before the next one is made.
        QFile::remove(path);
    }
}

// The password is judged beside the checks of the compacted file, but its
// verdict comes first: a wrong password touches nothing outside the file and
// is the one refusal told, even for a damaged file.
TEST_F(FileTasks, AWrongPasswordIsToldFirstAndCreatesNoUnitPriceFile)
{
    struct Case {
        const char* what;
        const char* typed;
        bool damaged;
        Outcome outcome;
        const char* message;
    } cases[] = {
        {"wrong password", "falsch", false, Outcome::WrongPassword, "密码错误！"},
        {"wrong password, damaged file", "falsch", true, Outcome::WrongPassword, "密码错误！"},
        {"right password, damaged file", "geheim", true, Outcome::Failed, "300"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Region 11 has no price file in the folder. An open that got past the password would have
        // to deal with dj11.djk, which is why its absence is checked below.
        Fields fields{.code = "PW", .region = 11};
        fields.storedPassword = password::hash("geheim");
        const QString path = resultfiles::make(dir, fields);
        // A region of 300 does not fit the byte range the header allows, so the file counts as
        // damaged although it is still a readable database.
        if (c.damaged)
            resultfiles::withFile(path, [](const QSqlDatabase& f) { resultfiles::run(f, "update info set djdq = 300"); });
        ScriptedPrompter p;
        p.inputText(c.typed);
        EXPECT_EQ(filetasks::openProject(state, state.project, p, "PW.zq"), c.outcome);
        // One message in all: with a wrong password on a damaged file the damage must not be
        // reported as well.
        ASSERT_EQ(p.messages.size(), 1) << p.messages.join(" | ").toStdString();
        // For the damaged file the expected text is just the bad value 300, which the message has
        // to quote.
        EXPECT_TRUE(p.messages[0].contains(QString::fromUtf8(c.message))) << p.messages[0].toStdString();
        EXPECT_FALSE(QFile::exists(dir.file("dj11.djk")));
        EXPECT_TRUE(db::openConnections().isEmpty());
        db::closeAll();
        QFile::remove(path);
    }
}

// A refused open leaves no trace of the project it refused: no path, no lock,
// nothing that a later window could take for the open project. It lets the
// lock go before it tells why, so that no other instance is refused the file
// while the message waits.
TEST_F(FileTasks, ARefusedOpenLeavesNoProjectOpen)
{
    projectlock::Lock held; // another instance's hold on a project
    struct Case {
        const char* what;
        // Called inside the loop, right before the open, so that a queued password or a held lock
        // exists for its own case and not for an earlier one.
        std::function<QString()> make; // gives the file name to open
        Outcome outcome;
    } cases[] = {
        {"not a project",
         [&] {
             QFile file(dir.file("NP.zq"));
             EXPECT_TRUE(file.open(QIODevice::WriteOnly));
             file.write("this is not a result file");
             return QStringLiteral("NP.zq");
         },
         Outcome::Failed},
        {"held open by another instance",
         [&] {
             const QString path = resultfiles::make(dir, {.code = "HD"});
             // Takes the lock as another instance would, before the open under test tries to get
             // it.
             Result<projectlock::Lock> lock = projectlock::acquire(path);
             EXPECT_TRUE(lock.ok());
             if (lock.ok())
                 held = *lock;
             return QStringLiteral("HD.zq");
         },
         Outcome::Failed},
        {"wrong password",
         [&] {
             Fields fields{.code = "PW"};
             fields.storedPassword = password::hash("geheim");
             resultfiles::make(dir, fields);
             prompter.inputText("falsch");
             return QStringLiteral("PW.zq");
         },
         Outcome::WrongPassword},
        {"damaged header",
         [&] {
             const QString path = resultfiles::make(dir, {.code = "DH"});
             resultfiles::withFile(path, [](const QSqlDatabase& f) { resultfiles::run(f, "update info set gclb = 300"); });
             return QStringLiteral("DH.zq");
         },
         Outcome::Failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString fileName = c.make();
        EXPECT_EQ(filetasks::openProject(state, state.project, prompter, fileName), c.outcome);
        EXPECT_TRUE(state.project.path.isEmpty()) << state.project.path.toStdString();
        EXPECT_FALSE(state.project.isOpen());
        EXPECT_FALSE(db::isOpen(filetasks::kProjectDb));
        // While the other instance's hold stands, its lock file is there by design and messages
        // are bound to appear beside it. The check applies to the remaining cases.
        if (!held) {
            EXPECT_EQ(prompter.shownWhileLocked, QStringList());
        }
        // Lets the simulated instance go first, so that a lock file still found below can only
        // come from the refused open.
        held.reset();
        prompter.shownWhileLocked.clear();
        EXPECT_EQ(QDir(dir.path()).entryList({"*.lock"}, QDir::Files | QDir::Hidden), QStringList());
        db::closeAll();
    }
}

// Makes a file or folder unwritable as its owner finds it: read only for an
// ordinary user; unchangeable (the immutable attribute) for root, who writes
// read-only files all the same. False when neither can be set here.
bool setUnwritable(const QString& path, bool unwritable)
{
    const QByteArray name = QFile::encodeName(path);
    // Write permission bits do not stop root, so the two kinds of user need different means. The
    // modes include the execute bits because a folder needs them to be entered.
    if (::geteuid() != 0)
        return ::chmod(name.constData(), unwritable ? 0555 : 0755) == 0;
    // Reading rights are enough to get at the attribute flags, and a folder can be opened this way
    // as well as a file.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    int flags = 0;
    // The present flags are read first, so that setting or clearing one bit keeps the others.
    bool set = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (set) {
        // The same helper undoes its own work: the immutable bit is added with or, and removed by
        // masking with its complement.
        flags = unwritable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        set = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    // Reports failure, for example on a file system without these attributes, so that the test can
    // skip instead of failing.
    return set;
}

// A project whose file or folder cannot be written is refused before its lock
// is taken or the file compacted, and the user reads which of the two it is.
TEST_F(FileTasks, AProjectThatCannotBeWrittenIsRefusedSayingSo)
{
    // A subfolder is used so that the fixture's own folder stays writable while this one is not.
    const QString folder = dir.path() + "ro/";
    ASSERT_TRUE(QDir().mkpath(folder));
    state.workDir = folder;
    prompter.folder = folder;
    const QString path = folder + "RO.zq";
    ASSERT_TRUE(resultfile::create(fixtures::programDir(), folder, fixtures::header("RO")).ok());
    const struct {
        const char* what;
        QString unwritable;
        QString told;
    } cases[] = {
        {"read-only file", path, "工程文件RO.zq不能写入（只读文件），工程未打开。请去掉该文件的只读属性后再打开。"},
        {"read-only folder", dir.path() + "ro", "工程文件所在的目录" + dir.path() + "ro不能写入，工程未打开。请检查该目录的写入权限。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Raw bytes instead of a content dump, because even a compaction that keeps the content
        // would count as a change.
        const QByteArray bytes = resultfiles::contents(path);
        if (!setUnwritable(c.unwritable, true))
            GTEST_SKIP() << "this file system cannot make " << c.unwritable.toStdString() << " unwritable";
        prompter.messages.clear();
        prompter.details.clear();
        const Outcome outcome = filetasks::openProject(state, state.project, prompter, "RO.zq");
        // Undone before the checks, so that a failing one cannot leave behind a file or folder
        // that can no longer be removed.
        ASSERT_TRUE(setUnwritable(c.unwritable, false));
        EXPECT_EQ(outcome, Outcome::Failed);
        ASSERT_EQ(prompter.messages.size(), 1);
        EXPECT_FALSE(prompter.details.first().isEmpty()) << "the technical detail stands below";
        // The message has three parts, joined by line breaks: what happened, the cause with its
        // remedy, and the technical detail.
        EXPECT_EQ(prompter.messages.first(), "工程文件未能打开，文件未作改动。\n" + c.told + "\n" + prompter.details.first());
        EXPECT_EQ(resultfiles::contents(path), bytes);
        // The result file stands alone, so neither a lock file nor a compacted copy was made,
        // whichever of the two was unwritable.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"RO.zq"});
        EXPECT_FALSE(state.project.isOpen());
    }
}

// Two running instances compact through the same user.new: an open waits
// while another holds the working folder's lock and goes on once it is let go.
TEST_F(FileTasks, AnOpenWaitsWhileAnotherInstanceCompactsInTheFolder)
{
    resultfiles::make(dir, {.code = "A1"});
    // flock() locks belong to the open file description, so a descriptor of its own conflicts with
    // the task's lock even inside one process.
    const int other = ::open(QFile::encodeName(dir.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(other, 0);
    // Non-blocking, so the test ends here if the folder is already locked instead of hanging.
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    std::atomic<bool> released = false;
    std::thread otherInstance([&] {
        // Long enough for the open below to reach the lock and have to wait for it.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        // Set before the descriptor is closed. The other way round, the open could finish between
        // the two steps and find the flag still false.
        released = true;
        ::close(other);
    });
    // From here to join() the checks must not leave the test early: destroying a thread that was
    // not joined ends the program.
    EXPECT_EQ(filetasks::openProject(state, state.project, prompter, "A1.zq"), Outcome::Done);
    EXPECT_TRUE(released) << "the compaction ran while another instance held the folder";
    otherInstance.join();
}

TEST_F(FileTasks, OpenCreatesAMissingUnitPriceFileAndCompletesAnEmptyOne)
{
    // Region 9 needs dj9.djk, which is not in the folder yet.
    resultfiles::make(dir, {.code = "A1", .region = 9});
    const QString created = dir.file("dj9.djk");
    // Cancel: no file is made and the project stays closed.
    prompter.answer(Prompter::Answer::Cancel);
    EXPECT_EQ(filetasks::openProject(state, state.project, prompter, "A1.zq"), Outcome::Cancelled);
    EXPECT_EQ(prompter.messages, QStringList{noPriceFileQuestion(9)});
    // The preset button is Ok, unlike the deletion and the lock takeover, which default to No.
    EXPECT_EQ(prompter.defaults, QList<Prompter::Answer>{Prompter::Answer::Ok});
    EXPECT_FALSE(QFile::exists(created));
    EXPECT_FALSE(state.project.isOpen());
    EXPECT_FALSE(db::isOpen(filetasks::kProjectDb));

    prompter.answer(Prompter::Answer::Ok);
    // The second try asks again, since the cancelled one left nothing behind; this time the file
    // is generated.
    ASSERT_EQ(filetasks::openProject(state, state.project, prompter, "A1.zq"), Outcome::Done);
    // Closes the project and its price file before the new file is read back.
    db::closeAll();
    ASSERT_TRUE(QFile::exists(created));
    // The file names its region, and says it was made again from the template.
    EXPECT_EQ(fixtures::column(created, "select djbh || ':' || dqsm from dqsm"),
              QVariantList{"9:由模板zqjgk.mdb重新生成"});
    // The row count equals that of the template, so its prices came along and not just the empty
    // tables.
    EXPECT_EQ(resultfiles::scalar(created, "select count(*) from cljg").toInt(),
              resultfiles::scalar(fixtures::programDir() + "zqjgk.mdb", "select count(*) from cljg").toInt());

    // An existing file whose identity table is empty gets its one row, with
    // the region; no question is asked.
    resultfiles::make(dir, {.code = "B2", .region = 4});
    // A plain copy of the template: it has the tables but no row in dqsm that would name its
    // region.
    QFile::copy(fixtures::programDir() + "zqjgk.mdb", dir.file("dj4.djk"));
    // QFile::copy() takes over the source's permissions, and a template may be read-only, so write
    // access is set explicitly.
    QFile(dir.file("dj4.djk")).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    // The two questions from the first half would otherwise make the following check for silence
    // fail.
    prompter.messages.clear();
    ASSERT_EQ(filetasks::openProject(state, state.project, prompter, "B2.zq"), Outcome::Done);
    EXPECT_TRUE(prompter.messages.isEmpty());
    db::closeAll();
    // Exactly one row, holding the region taken from the project's header.
    EXPECT_EQ(fixtures::column(dir.file("dj4.djk"), "select djbh from dqsm"), QVariantList{4});
}

TEST_F(FileTasks, OpenRefusesARegionOutsideTheByteRangeBeforeBuildingAPath)
{
    const QString path = resultfiles::make(dir, {.code = "A1"});
    // Written directly with SQL, since the value must get past whatever makes a normal result
    // file.
    resultfiles::withFile(path, [](const QSqlDatabase& f) { resultfiles::run(f, "update info set djdq = 300"); });
    EXPECT_EQ(filetasks::openProject(state, state.project, prompter, "A1.zq"), Outcome::Failed);
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages[0].contains("300"));
    // The range check has to come before the file name is put together, or region 300 would lead
    // to a dj300.djk.
    EXPECT_FALSE(QFile::exists(dir.file("dj300.djk")));
    EXPECT_FALSE(db::isOpen(filetasks::kProjectDb));
}

TEST_F(FileTasks, ALeftoverCompactCopyIsCleanedAndAProjectOpenElsewhereIsRefused)
{
    // The compacted copy takes the project's name in one rename, so a
    // user.new left by an interrupted open is never the only copy: it goes
    // without a question, journal and all.
    const QString path = resultfiles::make(dir, {.code = "A1"});
    const QString leftover = dir.file("user.new");
    ASSERT_TRUE(QFile::copy(path, leftover));
    // The journal is a copy of a database and no real journal; what matters is that a file of that
    // name is present and gets removed.
    ASSERT_TRUE(QFile::copy(path, leftover + "-journal"));
    EXPECT_EQ(filetasks::openProject(state, state.project, prompter, "A1.zq"), Outcome::Done);
    // The one expected question concerns region 1, the fixture's default, which has no price file
    // here. Anything further would be about the leftover copy.
    EXPECT_EQ(prompter.messages, QStringList{noPriceFileQuestion(1)}) << "no other question";
    prompter.messages.clear();
    EXPECT_FALSE(QFileInfo::exists(leftover));
    EXPECT_FALSE(QFileInfo::exists(leftover + "-journal"));
    ASSERT_TRUE(state.project.isOpen());

    // While this instance holds A1 open, no other one opens, replaces or
    // deletes it; the file is not even compacted. (Another TestState and a lock
    // file of its own stand for the other instance.)
    db::closeAll();
    // The copy also takes over the open project and its hold on the lock.
    TestState other = state;
    // Drops the copied hold, so that this state no longer counts as the holder. The first state
    // keeps its own, and the lock stays in force.
    other.project.lock.reset();
    const QStringList before = fixtures::dump(path);
    // The time of the last change would show even a rewrite that left the content equal.
    const QDateTime modified = QFileInfo(path).lastModified();
    EXPECT_EQ(filetasks::openProject(other, other.project, prompter, "A1.zq"), Outcome::Failed);
    // Meant for the delete question, as the refused open before it asks nothing.
    prompter.answer(Prompter::Answer::Yes);
    EXPECT_EQ(filetasks::deleteFile(other, prompter, "A1.zq"), Outcome::Failed);
    // Three messages: the refusal to open, the delete question answered Yes, and the refusal to
    // delete.
    ASSERT_EQ(prompter.messages.size(), 3);
    EXPECT_TRUE(prompter.messages[0].contains("工程文件A1.zq正由另一个运行中的本程序打开"))
        << prompter.messages[0].toStdString();
    EXPECT_EQ(QFileInfo(path).lastModified(), modified);
    EXPECT_EQ(fixtures::dump(path), before);
    EXPECT_FALSE(other.project.isOpen());

    // Closed here, it opens there.
    state.project.lock.reset();
    EXPECT_EQ(filetasks::openProject(other, other.project, prompter, "A1.zq"), Outcome::Done);
    EXPECT_TRUE(other.project.isOpen());
}

TEST_F(FileTasks, AnotherComputersLockIsTakenOverOnlyWhenTheUserSaysSo)
{
    // A shared folder: the instance of another computer may have crashed, but
    // only the user can tell, so the question defaults to keeping its lock.
    const QString path = resultfiles::make(dir, {.code = "A1"});
    {
        // Written in a block of its own, so that the file is flushed and closed before the open
        // reads it.
        QFile lock(path + ".lock");
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
        // Three lines, the last naming the computer. A name that differs from this machine's makes
        // the lock one whose process cannot be looked up here.
        lock.write("4242\nbrelmot\nsome-other-computer\n");
    }
    const QStringList before = fixtures::dump(path);
    prompter.answer(Prompter::Answer::No);
    // Declining is the user's choice, so the outcome is Cancelled and not Failed.
    EXPECT_EQ(filetasks::openProject(state, state.project, prompter, "A1.zq"), Outcome::Cancelled);
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages[0].contains("some-other-computer")) << prompter.messages[0].toStdString();
    EXPECT_EQ(prompter.defaults[0], Prompter::Answer::No);
    EXPECT_FALSE(state.project.isOpen());
    EXPECT_EQ(fixtures::dump(path), before);

    // Answers the takeover question, which comes before any other; the file then opens as usual.
    prompter.answer(Prompter::Answer::Yes);
    EXPECT_EQ(filetasks::openProject(state, state.project, prompter, "A1.zq"), Outcome::Done);
    EXPECT_TRUE(state.project.isOpen());
}

// A file that is no result file is refused, and the refusal changes nothing:
// not even an empty file becomes the empty database SQLite would take it for.
TEST_F(FileTasks, AFailedCompactionLeavesTheFileAsItWas)
{
    // These helpers each make one kind of unusable file and return its path. The empty file has no
    // bytes at all, which SQLite would accept as a new database.
    const auto emptyFile = [this](const char* name) {
        QFile file(dir.file(QString::fromLatin1(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return file.fileName();
    };
    // A valid SQLite database with tables of another kind, so the refusal has to rest on the
    // layout and not on readability.
    const auto foreignDatabase = [this](const char* name) {
        const QString path = dir.file(QString::fromLatin1(name));
        fixtures::makeMarkedDatabase(path, QStringLiteral("foreign"));
        return path;
    };
    const auto headerless = [this](const char* name) {
        // chopped(3) takes the .zq off, so H.zq becomes the project code H and the file is made
        // under the wanted name.
        const QString path = resultfiles::make(dir, {QString::fromLatin1(name).chopped(3)});
        // Leaves a complete layout without its one header row, the case closest to a real result
        // file.
        resultfiles::withFile(path, [](const QSqlDatabase& file) { resultfiles::run(file, "delete from info"); });
        return path;
    };
    const std::pair<const char*, QString> files[] = {
        {"broken", resultfiles::makeBroken(dir, "X.zq")},
        {"empty", emptyFile("E.zq")},
        {"foreign database", foreignDatabase("F.zq")},
        {"no header row", headerless("H.zq")},
    };
    for (const auto& [what, path] : files) {
        SCOPED_TRACE(what);
        prompter.messages.clear();
        // Read before the open, so that a changed byte shows even if the content would look the
        // same to SQL.
        const QByteArray bytes = resultfiles::contents(path);
        EXPECT_EQ(filetasks::openProject(state, state.project, prompter, QFileInfo(path).fileName()), Outcome::Failed);
        EXPECT_EQ(prompter.messages.size(), 1);
        EXPECT_EQ(resultfiles::contents(path), bytes);
        EXPECT_FALSE(QFile::exists(dir.file("user.new")));
        EXPECT_FALSE(state.project.isOpen());
    }
}

TEST_F(FileTasks, WithoutTheFeeLibraryOnlyDumpLoadAndDeleteWork)
{
    fixtures::WorkDir program;
    // Copies two of the program's files and leaves the fee library out, which is the condition
    // under test.
    for (const char* name : {"user.dat", "zqjgk.mdb"})
        QFile::copy(fixtures::programDir() + name, program.file(name));
    state.programDir = program.path();
    const QString path = resultfiles::make(dir, {.code = "A1"});
    const QByteArray bytes = resultfiles::contents(path);
    const QStringList content = fixtures::dump(path);

    // Goes to the save-as question, because the open fails before it asks anything.
    prompter.answer(Prompter::Answer::Yes);
    // Queued but expected to stay unused: had the code been asked for, the prompt list checked
    // below would not be empty.
    prompter.inputText("A2");
    EXPECT_EQ(filetasks::openProject(state, state.project, prompter, "A1.zq"), Outcome::Failed);
    EXPECT_EQ(filetasks::saveAs(state, prompter, "A1.zq"), Outcome::Failed);
    EXPECT_FALSE(filetasks::openForListTask(state, prompter, "A1.zq").ok());
    ASSERT_EQ(prompter.messages.size(), 4); // the save-as question and three reports
    // Index 1 is the save-as question. The others are the reports of the open, the save as and the
    // list task, and each must carry the error number on a line of its own.
    for (int i : {0, 2, 3})
        EXPECT_TRUE(prompter.messages[i].contains("\n3024 ")) << prompter.messages[i].toStdString();
    EXPECT_TRUE(prompter.prompts.isEmpty()) << "save as ends before the new code is asked";
    EXPECT_EQ(resultfiles::contents(path), bytes) << "not even compacted";
    EXPECT_EQ(filesInWorkDir(), QStringList{"A1.zq"});

    fixtures::WorkDir elsewhere;
    EXPECT_EQ(filetasks::dumpFile(state, prompter, "A1.zq", elsewhere.path()), Outcome::Done);
    // Without the local file the load has no overwrite question to ask and brings the content back
    // from the dump.
    QFile::remove(path);
    EXPECT_EQ(filetasks::loadFile(state, state, prompter, elsewhere.path(), "A1.zq"), Outcome::Done);
    EXPECT_EQ(fixtures::dump(path), content);
    // Nothing is queued any more, so the delete question gets the prompter's own reply, which lets
    // the deletion go ahead.
    EXPECT_EQ(filetasks::deleteFile(state, prompter, "A1.zq"), Outcome::Done);
    EXPECT_FALSE(QFile::exists(path));
}

// ----- Save as -------------------------------------------------------------

TEST_F(FileTasks, SaveAsAsksAgainUntilTheCodeIsUsable)
{
    Fields fields{.code = "SRC", .name = "原工程"};
    fields.storedPassword = password::hash("geheim");
    const QString source = resultfiles::make(dir, fields);
    resultfiles::make(dir, {.code = "TAKEN"});
    const QByteArray sourceBytes = resultfiles::contents(source);

    const QString forbidden = "工程代号中不能包括空格、?、*、/、\\、:、;、<和>字符！";
    // Codes that must be turned down, each with its message. Two dots count as forbidden, while
    // another name with a leading dot gets a message of its own. ABCDEFGHIJK has 11 characters,
    // one over the limit, and the last two are the names of existing files, the source included.
    const struct {
        QString typed;
        QString message;
    } refused[] = {
        {"A B", forbidden}, {"A?", forbidden}, {"A*", forbidden}, {"A/B", forbidden}, {"A\\B", forbidden},
        {"A:B", forbidden}, {"A;B", forbidden}, {"A<B", forbidden}, {"A>B", forbidden}, {"..", forbidden},
        {".X1", "工程代号不能以“.”开头！"}, {"ABCDEFGHIJK", "代码长度不能超过10"},
        {"SRC", "文件名重复！请重新输入！"},
        {"TAKEN", "文件名重复！请重新输入！"},
    };
    // The question names the file and its project, as the delete question does.
    QStringList expectedMessages{"是否另存此文件？\n文件：SRC.zq（原工程）"};
    // All replies are queued in advance because a single saveAs() call works through them, asking
    // again after each refusal.
    for (const auto& r : refused) {
        prompter.inputText(r.typed);
        expectedMessages << r.message;
    }
    prompter.inputText("  新代号0123456 "); // trimmed: exactly 10 characters
    EXPECT_EQ(filetasks::saveAs(state, prompter, "SRC.zq"), Outcome::Done);
    EXPECT_EQ(prompter.messages, expectedMessages);
    // Fourteen refused codes and one accepted code make 15 prompts.
    EXPECT_EQ(prompter.prompts.size(), int(std::size(refused)) + 1);
    EXPECT_EQ(prompter.prompts.value(0), "请输入新文件的工程代号！");
    EXPECT_EQ(prompter.beeps, 2);

    const QString copy = dir.file("新代号0123456.zq");
    ASSERT_TRUE(QFile::exists(copy));
    // The code inside the file must change along with the file name, while the project name below
    // is kept.
    EXPECT_EQ(resultfiles::scalar(copy, "select gcdh from info").toString(), "新代号0123456");
    EXPECT_EQ(resultfiles::scalar(copy, "select gcmc from info").toString(), "原工程");
    EXPECT_TRUE(password::verifyFilePassword(resultfiles::scalar(copy, "select password from upass").toString(),
                                             "geheim"))
        << "a protected file stays protected";
    EXPECT_EQ(resultfiles::contents(source), sourceBytes) << "the source is unchanged";
    // The complete listing shows that the refused codes left no files and that no temporary copy
    // remains.
    EXPECT_EQ(filesInWorkDir(), (QStringList{"SRC.zq", "TAKEN.zq", "新代号0123456.zq"}));
    EXPECT_TRUE(db::openConnections().isEmpty());
}

TEST_F(FileTasks, SaveAsAnsweredNoOrWithoutCodeCopiesNothing)
{
    resultfiles::make(dir, {.code = "SRC"});
    // No to the first question ends the task before a code is asked for, so the prompt list stays
    // empty.
    prompter.answer(Prompter::Answer::No);
    EXPECT_EQ(filetasks::saveAs(state, prompter, "SRC.zq"), Outcome::Cancelled);
    EXPECT_TRUE(prompter.prompts.isEmpty());
    // Blanks alone are trimmed to nothing, which counts as giving up and not as a bad code to be
    // asked for again.
    prompter.inputText("   ");
    EXPECT_EQ(filetasks::saveAs(state, prompter, "SRC.zq"), Outcome::Cancelled);
    EXPECT_EQ(filesInWorkDir(), QStringList{"SRC.zq"});
}

TEST_F(FileTasks, AFailedSaveAsLeavesNoFileBehind)
{
    const QString source = resultfiles::make(dir, {.code = "SRC"});
    resultfiles::withFile(source, [](const QSqlDatabase& f) {
        // The trigger goes along into the copy and aborts the update that writes the new code
        // there. The failure therefore comes after the copy was made, when there is something to
        // clean up.
        resultfiles::run(f, "create trigger refuse before update on info begin select raise(abort, 'locked'); end");
    });
    prompter.inputText("NEW");
    EXPECT_EQ(filetasks::saveAs(state, prompter, "SRC.zq"), Outcome::Failed);
    // The save-as question and then the report, which has to pass on the database's own text.
    ASSERT_EQ(prompter.messages.size(), 2);
    EXPECT_TRUE(prompter.messages[1].contains("locked"));
    // NEW.zq must be gone again, and the source still in place.
    EXPECT_EQ(filesInWorkDir(), QStringList{"SRC.zq"});
}

// ----- Delete --------------------------------------------------------------

TEST_F(FileTasks, DeleteRemovesTheResultFileAloneAfterYes)
{
    resultfiles::make(dir, {.code = "A1", .region = 2});
    dir.stock("zqjgk.mdb");
    // A price file for the project's region 2, there to show that deleting the project does not
    // take it along.
    QFile::rename(dir.file("zqjgk.mdb"), dir.file("dj2.djk"));
    // Serves the first call. The second finds no queued reply, and the prompter's own one lets the
    // deletion happen.
    prompter.answer(Prompter::Answer::No);
    EXPECT_EQ(filetasks::deleteFile(state, prompter, "A1.zq"), Outcome::Cancelled);
    EXPECT_TRUE(QFile::exists(dir.file("A1.zq")));
    EXPECT_EQ(filetasks::deleteFile(state, prompter, "A1.zq"), Outcome::Done);
    const QString question = "是否删除此文件？\n文件：A1.zq（码头工程）";
    EXPECT_EQ(prompter.messages, (QStringList{question, question}));
    // Both times the preset button is No, so that a stray Return does not delete a file.
    EXPECT_EQ(prompter.defaults, (QList<Prompter::Answer>{Prompter::Answer::No, Prompter::Answer::No}));
    EXPECT_EQ(filesInWorkDir(), QStringList{"dj2.djk"});
}

// A file that cannot be read is still named by its file.
TEST_F(FileTasks, TheDeleteQuestionNamesAnUnreadableFileByItsName)
{
    QFile broken(dir.file("B1.zq"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a database");
    // Closed before the question is built, so the text is on disk when the file is read.
    broken.close();
    EXPECT_EQ(filetasks::deleteQuestion(dir.path(), "B1.zq"), "是否删除此文件？\n文件：B1.zq");
}

// ----- Dump and load -------------------------------------------------------

TEST_F(FileTasks, DumpCopiesIntoTheChosenFolderCreatingOneLevel)
{
    const QString path = resultfiles::make(dir, {.code = "A1"});
    fixtures::WorkDir backup;
    // Not created here: the folder above it exists, so the dump has one level to make.
    const QString target = backup.path() + "floppy";

    // The blanks around the typed folder must be trimmed, or the copy would end up in a folder
    // with blanks in its name.
    EXPECT_EQ(filetasks::dumpFile(state, prompter, "A1.zq", "  " + target + "  "), Outcome::Done);
    EXPECT_EQ(fixtures::dump(target + "/A1.zq"), fixtures::dump(path));
    EXPECT_EQ(prompter.messages, QStringList{"拷贝完毕按OK返回"});

    // The second time asks before it overwrites; No leaves the copy alone.
    QFile stale(target + "/A1.zq");
    // Replaces the copy with a text that is easy to recognise, so that it can be seen whether the
    // dump wrote over it.
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("older copy");
    stale.close();
    prompter.messages.clear();
    prompter.answer(Prompter::Answer::No);
    EXPECT_EQ(filetasks::dumpFile(state, prompter, "A1.zq", target), Outcome::Cancelled);
    EXPECT_EQ(prompter.messages, QStringList{"文件:" + target + "/A1.zq已存在！是否覆盖？"});
    EXPECT_EQ(resultfiles::contents(target + "/A1.zq"), "older copy");
    // The same folder with a slash at its end leads to the same file. With nothing queued, the
    // overwrite question is passed and the stale text is replaced.
    EXPECT_EQ(filetasks::dumpFile(state, prompter, "A1.zq", target + "/"), Outcome::Done);
    EXPECT_EQ(fixtures::dump(target + "/A1.zq"), fixtures::dump(path));

    // Two new levels at once are not created.
    prompter.messages.clear();
    EXPECT_EQ(filetasks::dumpFile(state, prompter, "A1.zq", backup.path() + "a/b"), Outcome::Failed);
    EXPECT_EQ(prompter.messages.size(), 1);
    // The refusal must come before the first level is made, so that no half of the path is left.
    EXPECT_FALSE(QFileInfo::exists(backup.path() + "a"));
}

// The working folder, however it is written, would take the file onto
// itself: it is refused before the overwrite question, and the file is left
// as it was.
TEST_F(FileTasks, DumpRefusesTheWorkingFolder)
{
    const QString path = resultfiles::make(dir, {.code = "A1"});
    const QStringList before = fixtures::dump(path);
    // Needed so that the spelling sub/.. below leads through an existing folder.
    QDir(dir.path()).mkdir("sub");
    // Three spellings of one folder: as stored, without the closing slash but with blanks around
    // it, and by way of a subfolder. A plain comparison of the texts would catch just the first.
    for (const QString& typed : {dir.path(), " " + dir.path().chopped(1) + " ", dir.path() + "sub/.."}) {
        prompter.messages.clear();
        EXPECT_EQ(filetasks::dumpFile(state, prompter, "A1.zq", typed), Outcome::Failed) << typed.toStdString();
        ASSERT_EQ(prompter.messages.size(), 1);
        EXPECT_TRUE(prompter.messages[0].contains("目的目录是工作目录")) << prompter.messages[0].toStdString();
        EXPECT_EQ(prompter.messages.filter("已存在").size(), 0);
    }
    EXPECT_EQ(fixtures::dump(path), before);
}

TEST_F(FileTasks, LoadSourceFolderIsCheckedAndNormalised)
{
    fixtures::WorkDir source;
    QDir(source.path()).mkdir("sub");
    // The result is trimmed and ends in a slash, so a file name can be appended to it directly.
    EXPECT_EQ(*filetasks::loadSourceFolder("  " + source.path() + "sub  ", dir.path()), source.path() + "sub/");
    // The detour through .. is resolved, so the same folder gives the same text however it was
    // typed.
    EXPECT_EQ(*filetasks::loadSourceFolder(source.path() + "sub/../sub", dir.path()), source.path() + "sub/");
    // No folder, a missing one and the working folder itself are refused,
    // each saying why.
    const struct {
        QString typed;
        QString said;
    } refused[] = {
        {"  ", "请在“目录：”中输入或在目录列表中选择"},
        {source.path() + "missing", "目录" + source.path() + "missing不存在"},
        {dir.path(), "源目录是工作目录"},
        {dir.path().chopped(1), "源目录是工作目录"},
    };
    for (const auto& c : refused) {
        const Result<QString> folder = filetasks::loadSourceFolder(c.typed, dir.path());
        // Has to hold before the status is read for its code and text.
        ASSERT_FALSE(folder.ok()) << c.typed.toStdString();
        EXPECT_EQ(folder.status().code(), 76);
        EXPECT_TRUE(folder.status().userText().contains(c.said)) << folder.status().userText().toStdString();
    }
}

TEST_F(FileTasks, LoadCopiesIntoTheWorkingFolderAndAlwaysEndsTheMode)
{
    fixtures::WorkDir source;
    // Both folders hold a project with the code A1 under different names, so that an overwrite can
    // be told from an untouched file.
    const QString incoming = resultfiles::make(source, {.code = "A1", .name = "外来"});
    resultfiles::make(dir, {.code = "A1", .name = "本地"});
    const QStringList local = fixtures::dump(dir.file("A1.zq"));

    state.curTask = filetasks::TaskLoad;
    // Set together with the mode, because the load must clear both when it ends.
    state.loadSourceDir = source.path();
    prompter.answer(Prompter::Answer::No);
    EXPECT_EQ(filetasks::loadFile(state, state, prompter, source.path(), "A1.zq"), Outcome::Cancelled);
    // The closing message appears after a No as well, since it ends the load mode and does not
    // depend on a copy having been made.
    EXPECT_EQ(prompter.messages, (QStringList{"文件:A1.zq已存在！是否覆盖？", "拷贝完毕按OK返回"}));
    EXPECT_EQ(fixtures::dump(dir.file("A1.zq")), local);
    EXPECT_EQ(state.curTask, 0);
    EXPECT_TRUE(state.loadSourceDir.isEmpty());
    // The load must not leave the source folder behind as the working folder.
    EXPECT_EQ(state.workDir, dir.path());

    // With no reply queued the overwrite question is passed, so the local project is replaced by
    // the incoming one.
    EXPECT_EQ(filetasks::loadFile(state, state, prompter, source.path(), "A1.zq"), Outcome::Done);
    EXPECT_EQ(fixtures::dump(dir.file("A1.zq")), fixtures::dump(incoming));
}

} // namespace
