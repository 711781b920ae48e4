#include "project/projectlock.h"

#include <QFileInfo>
#include <QLockFile>

namespace projectlock {

namespace {

Status heldElsewhere(const QString& projectPath, const QLockFile& lock)
{
    qint64 pid = 0;
    QString host;
    QString application;
    lock.getLockInfo(&pid, &host, &application);
    return Status::failure(QStringLiteral("lock ") + projectPath,
                           QStringLiteral("the project is held open by process %1 (%2)").arg(pid).arg(lockPath(projectPath)),
                           70)
        .withUserText(QStringLiteral("工程文件%1正由另一个运行中的本程序打开，不能在这里打开、覆盖或删除。"
                                     "请先在那里关闭该工程。")
                          .arg(QFileInfo(projectPath).fileName()));
}

} // namespace

QString lockPath(const QString& projectPath)
{
    return projectPath + QStringLiteral(".lock");
}

Result<Lock> acquire(const QString& projectPath)
{
    auto lock = std::make_shared<QLockFile>(lockPath(projectPath));
    // A lock is never stale by its age: a project stays open for hours. Only
    // a lock whose process has ended is taken over.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0))
        return lock;
    if (lock->error() == QLockFile::LockFailedError)
        return heldElsewhere(projectPath, *lock);
    return Status::failure(QStringLiteral("lock ") + projectPath,
                           QStringLiteral("the lock file %1 cannot be written").arg(lockPath(projectPath)), 75)
        .withUserText(QStringLiteral("不能在工作目录中建立工程的锁定文件，工程未打开。请检查工作目录能否写入。"));
}

Status checkFree(const QString& projectPath)
{
    QLockFile lock(lockPath(projectPath));
    lock.setStaleLockTime(0);
    if (lock.tryLock(0)) {
        lock.unlock();
        return Status::success();
    }
    if (lock.error() == QLockFile::LockFailedError)
        return heldElsewhere(projectPath, lock);
    return Status::success(); // a folder without a lock file cannot hold one either
}

} // namespace projectlock
