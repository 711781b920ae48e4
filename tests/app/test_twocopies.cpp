// Two running copies of the program on one working folder: what one builds
// under a temporary name of its own stays its own. A copy frozen half-way
// (a real second process, stopped) keeps its file, its journal and its lock
// through every task of the other copy, which refuses in words instead.
#include "common/database.h"
#include "common/filedurability.h"
#include "common/tasklock.h"
#include "project/filetasks.h"
#include "project/packing.h"
#include "resultfiles.h"
#include "support/fixtures.h"
#include "support/scriptedprompter.h"
#include "support/teststate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <gtest/gtest.h>

#include <csignal>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using filetasks::Outcome;

// Another running copy, stopped in the middle of a task that builds `path`:
// it holds the task's lock on it and has written the file and its journal.
class FrozenCopy {
public:
    explicit FrozenCopy(const QString& path)
    {
        int ready[2];
        if (::pipe(ready) != 0)
            return;
        const QByteArray file = QFile::encodeName(path);
        const QByteArray journal = QFile::encodeName(path + "-journal");
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            QLockFile lock(tasklock::lockPath(path));
            lock.setStaleLockTime(0);
            char held = lock.tryLock(0) ? '1' : '0';
            for (const QByteArray& name : {file, journal}) {
                const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
                if (fd < 0 || ::write(fd, "half made", 9) != 9)
                    held = '0';
                ::close(fd);
            }
            (void)::write(ready[1], &held, 1);
            ::raise(SIGSTOP);
            ::_exit(0);
        }
        ::close(ready[1]);
        char held = '0';
        if (pid_ > 0 && ::read(ready[0], &held, 1) == 1 && held == '1') {
            int status = 0;
            ready_ = ::waitpid(pid_, &status, WUNTRACED) == pid_ && WIFSTOPPED(status);
        }
        ::close(ready[0]);
    }
    ~FrozenCopy()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    bool ready() const { return ready_; }

private:
    pid_t pid_ = -1;
    bool ready_ = false;
};

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What the frozen copy left must be there as it left it.
void expectUntouched(const QString& path)
{
    EXPECT_EQ(bytesOf(path), "half made") << path.toStdString();
    EXPECT_EQ(bytesOf(path + "-journal"), "half made") << path.toStdString();
    EXPECT_TRUE(QFileInfo::exists(tasklock::lockPath(path))) << path.toStdString();
}

class TwoCopies : public ::testing::Test {
protected:
    void SetUp() override
    {
        state.programDir = fixtures::programDir();
        state.workDir = dir.path();
    }
    void TearDown() override { db::closeAll(); }

    fixtures::WorkDir dir;
    TestState state;
    ScriptedPrompter prompter;
};

} // namespace

// Each task that would build under the frozen copy's temporary name refuses
// and leaves the file, its journal and its lock alone; once that copy has
// ended, the same task goes through.
TEST_F(TwoCopies, ATaskOnAnotherCopysTemporaryFileRefusesAndLeavesItAlone)
{
    resultfiles::make(dir, {.code = "P1"});
    const QString library = dir.file("bccl.mdb");
    dir.stock("bccl.mdb");
    const struct {
        const char* what;
        QString building;
        std::function<bool()> run; // true when the task went through
    } tasks[] = {
        {"save as to the same code", dir.file("~SA2.zq.new"),
         [&] {
             prompter.inputText("SA2");
             return filetasks::saveAs(state, prompter, "P1.zq") == Outcome::Done;
         }},
        {"a library copied over its namesake", dir.file("~bccl.mdb.new"),
         [&] { return db::copyDatabase(fixtures::programDir() + "bccl.mdb", library).ok(); }},
        {"a temporary file claimed under the name", dir.file("~x.new"),
         [&] { return db::claimTemporary(dir.file("~x.new")).ok(); }},
    };
    for (const auto& task : tasks) {
        SCOPED_TRACE(task.what);
        {
            FrozenCopy other(task.building);
            ASSERT_TRUE(other.ready());
            prompter.messages.clear();
            EXPECT_FALSE(task.run());
            expectUntouched(task.building);
        }
        // The copy has ended: its lock names no running process.
        prompter.messages.clear();
        EXPECT_TRUE(task.run()) << prompter.messages.join('|').toStdString();
        db::closeAll();
    }
    EXPECT_TRUE(QFileInfo::exists(dir.file("SA2.zq")));
}

TEST_F(TwoCopies, TheSaveAsRefusalSaysAnotherCopyIsBuildingTheFile)
{
    resultfiles::make(dir, {.code = "P1"});
    FrozenCopy other(dir.file("~SA2.zq.new"));
    ASSERT_TRUE(other.ready());
    prompter.inputText("SA2");
    EXPECT_EQ(filetasks::saveAs(state, prompter, "P1.zq"), Outcome::Failed);
    ASSERT_FALSE(prompter.messages.isEmpty());
    EXPECT_TRUE(prompter.messages.last().contains("另一个运行中的本程序正在使用临时文件~SA2.zq.new"))
        << prompter.messages.join('|').toStdString();
    EXPECT_FALSE(QFileInfo::exists(dir.file("SA2.zq")));
}

// A pack's name taken by another copy after the check: the copies went well,
// and the user reads that the name was taken meanwhile.
TEST_F(TwoCopies, APackWhoseNameWasTakenMeanwhileSaysSo)
{
    QDir staging(dir.file("~pack-frozen"));
    ASSERT_TRUE(QDir().mkpath(staging.path()));
    ASSERT_TRUE(QDir().mkpath(dir.file("PK1")));
    Result<QString> named = packing::nameStaged(staging.path(), dir.path(), "PK1");
    ASSERT_FALSE(named.ok());
    EXPECT_TRUE(named.status().userText().contains("打包期间工作目录中已建立了同名的目录PK1"))
        << named.status().userText().toStdString();
    EXPECT_TRUE(staging.exists());
}
