#include "common/tasklock.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>

namespace tasklock {

namespace {

// Tries the lock once; a lock file that names no process (a kill between its
// creation and its first write) is taken over, but only after the file's
// native lock shows that nobody holds it.
bool take(QLockFile& lock)
{
    lock.setStaleLockTime(0); // never stale by its age, only by its holder
    if (lock.tryLock(0))
        return true;
    if (lock.error() != QLockFile::LockFailedError)
        return false;
    qint64 pid = 0;
    QString host;
    QString application;
    if (lock.getLockInfo(&pid, &host, &application))
        return false; // a running copy's, or another computer's
    return lock.removeStaleLockFile() && lock.tryLock(0);
}

} // namespace

QString lockPath(const QString& path)
{
    QString bare = path;
    while (bare.endsWith(QLatin1Char('/')))
        bare.chop(1);
    return bare + QStringLiteral(".lock");
}

Result<Lock> hold(const QString& path)
{
    auto lock = std::make_shared<QLockFile>(lockPath(path));
    if (take(*lock))
        return lock;
    const QString operation = QStringLiteral("lock ") + path;
    if (lock->error() == QLockFile::LockFailedError)
        return Status::failure(operation, QStringLiteral("another running instance holds ") + lockPath(path), 70)
            .withUserText(QStringLiteral("另一个运行中的本程序正在使用临时文件%1，请等它完成后再试。")
                              .arg(QFileInfo(lockPath(path)).completeBaseName()));
    return Status::failure(operation, QStringLiteral("the lock file %1 cannot be written").arg(lockPath(path)), 75)
        .withUserText(QStringLiteral("不能在工作目录中建立临时文件的锁定文件。请检查工作目录能否写入。"));
}

Lock claimLeftover(const QString& path, bool untouchedLong)
{
    // Without a lock file the age alone decides, as for every task that
    // holds none; the lock taken then keeps a task from starting on the name
    // while it goes.
    if (!untouchedLong && !QFileInfo::exists(lockPath(path)))
        return nullptr;
    auto lock = std::make_shared<QLockFile>(lockPath(path));
    return take(*lock) ? lock : nullptr;
}

void removeOrphanLocks(const QString& folder, const QStringList& patterns)
{
    const QFileInfoList locks = QDir(folder).entryInfoList(patterns, QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& file : locks) {
        QString guarded = file.absoluteFilePath();
        guarded.chop(int(qstrlen(".lock")));
        if (QFileInfo::exists(guarded) || QFileInfo(guarded).isSymLink())
            continue;
        QLockFile lock(file.absoluteFilePath());
        if (take(lock))
            lock.unlock(); // removes the file
    }
}

} // namespace tasklock
