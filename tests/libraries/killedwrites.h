#pragma once

// The crash tests of the library writers run a task in a child process that
// is killed at its n-th write through SQLite, for n = 1, 2, ... until the
// task runs to its end, so that every moment of the task is one it may be
// killed at.
#include <QDir>
#include <QFileInfo>
#include <QString>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <csignal>
#include <type_traits>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace killedwrites {

namespace detail {

inline int writesLeft = 0;
// Whether a rename of a file (std::rename, through killedrenames.cpp) counts
// as a write: the moments between one finished SQLite write and the next
// rename are then moments the task may be killed at too.
inline bool renamesCount = false;
inline sqlite3_syscall_ptr realWrite = nullptr;
inline sqlite3_syscall_ptr realPwrite = nullptr;
inline sqlite3_syscall_ptr realPwrite64 = nullptr;

inline void countWrite()
{
    if (--writesLeft <= 0)
        ::kill(::getpid(), SIGKILL);
}

inline ssize_t countedWrite(int fd, const void* data, size_t size)
{
    countWrite();
    return reinterpret_cast<ssize_t (*)(int, const void*, size_t)>(realWrite)(fd, data, size);
}

inline ssize_t countedPwrite(int fd, const void* data, size_t size, off_t offset)
{
    countWrite();
    return reinterpret_cast<ssize_t (*)(int, const void*, size_t, off_t)>(realPwrite)(fd, data, size, offset);
}

inline ssize_t countedPwrite64(int fd, const void* data, size_t size, off_t offset)
{
    countWrite();
    return reinterpret_cast<ssize_t (*)(int, const void*, size_t, off_t)>(realPwrite64)(fd, data, size, offset);
}

} // namespace detail

// Every write SQLite makes in this process from now on counts; the n-th is
// never made, the process is killed instead.
inline void killAtWrite(int n)
{
    using namespace detail;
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
}

// Runs `task` in a child killed at its n-th write (with `renames`, a rename
// of a file counting as one); true when it ran to its end. A task that
// returns a bool says whether it succeeded: a task that ends without being
// killed must have.
template <class Task>
bool runKilledAt(int n, Task&& task, bool renames = false)
{
    const pid_t child = ::fork();
    if (child == 0) {
        detail::renamesCount = renames;
        killAtWrite(n);
        int code = 0;
        if constexpr (std::is_same_v<std::invoke_result_t<Task&>, bool>)
            code = task() ? 0 : 1;
        else
            task();
        ::_exit(code);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFSIGNALED(status)) {
        EXPECT_EQ(WTERMSIG(status), SIGKILL);
        return false;
    }
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the task failed without being killed";
    return true;
}

// A QTemporaryDir template in memory where the system has a memory file
// system: a kill is no power cut, so flushes to a disk prove nothing here and
// would make the hundreds of runs slow.
inline QString memoryFolderTemplate(const QString& name)
{
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    return (shm.isDir() && shm.isWritable() ? QStringLiteral("/dev/shm/") : QDir::tempPath() + QLatin1Char('/'))
           + name + QStringLiteral("-XXXXXX");
}

} // namespace killedwrites
