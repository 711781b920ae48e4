// However the program ends while the supplementary rule is saved, the rule
// and both base-price libraries hold all their old or all their new content
// (never a new rule over old base prices), and the save can be made again. A
// child process saves and is killed at its n-th write through SQLite, for
// n = 1, 2, ... until the save runs to its end.
#include "common/database.h"
#include "common/progress.h"
#include "libraries/rulelibrary.h"
#include "support/fixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <csignal>
#include <functional>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace rulelibrary;

int writesLeft = 0;
sqlite3_syscall_ptr realWrite = nullptr;
sqlite3_syscall_ptr realPwrite = nullptr;
sqlite3_syscall_ptr realPwrite64 = nullptr;

void countWrite()
{
    if (--writesLeft <= 0)
        ::kill(::getpid(), SIGKILL);
}

ssize_t countedWrite(int fd, const void* data, size_t size)
{
    countWrite();
    return reinterpret_cast<ssize_t (*)(int, const void*, size_t)>(realWrite)(fd, data, size);
}

ssize_t countedPwrite(int fd, const void* data, size_t size, off_t offset)
{
    countWrite();
    return reinterpret_cast<ssize_t (*)(int, const void*, size_t, off_t)>(realPwrite)(fd, data, size, offset);
}

ssize_t countedPwrite64(int fd, const void* data, size_t size, off_t offset)
{
    countWrite();
    return reinterpret_cast<ssize_t (*)(int, const void*, size_t, off_t)>(realPwrite64)(fd, data, size, offset);
}

// Runs `task` in a child whose n-th write through SQLite is never made; true
// when the task ran to its end.
bool runKilledAt(int n, const std::function<void()>& task)
{
    const pid_t child = ::fork();
    if (child == 0) {
        writesLeft = n;
        sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
        realWrite = vfs->xGetSystemCall(vfs, "write");
        realPwrite = vfs->xGetSystemCall(vfs, "pwrite");
        realPwrite64 = vfs->xGetSystemCall(vfs, "pwrite64");
        vfs->xSetSystemCall(vfs, "write", reinterpret_cast<sqlite3_syscall_ptr>(&countedWrite));
        if (realPwrite)
            vfs->xSetSystemCall(vfs, "pwrite", reinterpret_cast<sqlite3_syscall_ptr>(&countedPwrite));
        if (realPwrite64)
            vfs->xSetSystemCall(vfs, "pwrite64", reinterpret_cast<sqlite3_syscall_ptr>(&countedPwrite64));
        task();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFSIGNALED(status)) {
        EXPECT_EQ(WTERMSIG(status), SIGKILL);
        return false;
    }
    EXPECT_EQ(WEXITSTATUS(status), 0);
    return true;
}

const char* const kSaved[] = {"qf_bc.mdb", "zqjjk3.mdb", "zqjjk4.mdb"};

// The files in memory where the system has a memory file system: a kill is
// no power cut, so the disk's flushes prove nothing here and only cost time.
QString folderBase()
{
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    return shm.isDir() && shm.isWritable() ? QStringLiteral("/dev/shm/zq-rulesave-XXXXXX")
                                           : QDir::tempPath() + QStringLiteral("/zq-rulesave-XXXXXX");
}

struct Folder {
    Folder() : dir(folderBase())
    {
        for (const char* name : {"qf_bc.mdb", "zqjjk3.mdb", "zqjjk4.mdb", "stb.mdb"}) {
            const QString target = file(name);
            EXPECT_TRUE(QFile::copy(fixtures::programDir() + QString::fromLatin1(name), target)) << name;
            QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        }
    }
    QString file(const char* name) const { return dir.path() + QLatin1Char('/') + QString::fromLatin1(name); }
    // The three files the save writes, as one content.
    QStringList content() const
    {
        QStringList all;
        for (const char* name : kSaved)
            all << QString::fromLatin1(name) << fixtures::dump(file(name));
        return all;
    }
    // New labour prices and a rate: the rule, both libraries' labour rows and
    // their ships and machines change.
    bool save() const
    {
        Result<LoadedRule> loaded = loadRule(file("qf_bc.mdb"));
        if (!loaded.ok())
            return false;
        Rule rule = loaded->rule;
        typeAmount(rule.labour[0][1], QStringLiteral("100"));
        typeAmount(rule.labour[1][1], QStringLiteral("200"));
        typeRate(rule, 0, 0, Dyy, QStringLiteral("3"));
        NullProgress progress;
        const bool saved =
            saveRule({file("qf_bc.mdb"), file("zqjjk3.mdb"), file("zqjjk4.mdb"), file("stb.mdb")}, rule, true, progress)
                .ok();
        db::closeAll();
        return saved;
    }
    QTemporaryDir dir;
};

TEST(RuleSaveCrash, AKilledSaveLeavesTheRuleAndBothLibrariesAllOldOrAllNew)
{
    QStringList before;
    QStringList after;
    {
        Folder f;
        before = f.content();
        ASSERT_TRUE(f.save());
        after = f.content();
    }
    ASSERT_NE(before, after);
    int n = 1;
    for (; n < 1000; ++n) {
        Folder f;
        db::closeAll();
        const bool finished = runKilledAt(n, [&] { f.save(); });
        const QStringList content = f.content();
        EXPECT_TRUE(content == before || content == after) << "killed at write " << n;
        if (finished)
            break;
        // The save made again completes what was cut off.
        EXPECT_TRUE(f.save()) << "killed at write " << n;
        EXPECT_EQ(f.content(), after) << "killed at write " << n;
    }
    EXPECT_GT(n, 3) << "the save wrote almost nothing: the test proves little";
    EXPECT_LT(n, 1000) << "the save never ran to its end";
    ::testing::Test::RecordProperty("writes", n);
}

} // namespace
