#include "common/tasklock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>

namespace tasklock {

bool take(QLockFile& lock, TakeOver takeOver)
{
    lock.setStaleLockTime(0); // never stale by its age, only by its holder
    if (lock.tryLock(0))
        return true;
    if (lock.error() != QLockFile::LockFailedError)
        return false;
    qint64 pid = 0;
    QString host;
    QString application;
    if (lock.getLockInfo(&pid, &host, &application)) {
        // A running copy's on this computer stays; another computer's only
        // when the user said so.
        const bool otherHost = !host.isEmpty() && host != QSysInfo::machineHostName();
        if (!(otherHost && takeOver == TakeOver::OtherHost))
            return false;
    }
    return lock.removeStaleLockFile() && lock.tryLock(0);
}

bool heldByAnotherCopy(const QString& path)
{
    const QString file = lockPath(path);
    if (!QFileInfo::exists(file))
        return false;
    QLockFile lock(file);
    lock.setStaleLockTime(0);
    if (lock.tryLock(0)) {
        lock.unlock();
        return false;
    }
    qint64 pid = 0;
    QString host;
    QString application;
    if (!lock.getLockInfo(&pid, &host, &application))
        return false; // names no process: nobody can be holding it
    return pid != QCoreApplication::applicationPid() || (!host.isEmpty() && host != QSysInfo::machineHostName());
}

QString lockPath(const QString& path)
{
    QString bare = path;
    while (bare.endsWith(QLatin1Char('/')))
        bare.chop(1);
    return bare + QStringLiteral(".lock");
}

namespace {

Status heldElsewhere(const QString& path)
{
    return Status::failure(QStringLiteral("lock ") + path,
                           QStringLiteral("another running instance holds ") + lockPath(path), 70)
        .withUserText(QStringLiteral("另一个运行中的本程序正在使用临时文件%1，请等它完成后再试。")
                          .arg(QFileInfo(lockPath(path)).completeBaseName()));
}

} // namespace

Status checkNotHeld(const QString& path)
{
    return heldByAnotherCopy(path) ? heldElsewhere(path) : Status::success();
}

Result<Lock> hold(const QString& path)
{
    auto lock = std::make_shared<QLockFile>(lockPath(path));
    if (take(*lock))
        return lock;
    const QString operation = QStringLiteral("lock ") + path;
    if (lock->error() == QLockFile::LockFailedError)
        return heldElsewhere(path);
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
