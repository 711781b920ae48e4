/*
 * Keeps a project from being open twice by means of a QLockFile beside it. acquire() leaves the
 * lock held through the shared pointer it returns, while checkFree() takes the same lock and gives
 * it back at once, so its answer holds only for that moment. When either finds the lock held,
 * holder() reads by whom and heldElsewhere() words the refusal, its code telling another computer
 * from this one.
 */
#include "project/projectlock.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>

namespace projectlock {

namespace {

// Qt's own rule for the name of this computer in a lock file.
QString thisHost()
{
    return QSysInfo::machineHostName();
}

struct Holder {
    bool readable = false; // the lock file names a process
    qint64 pid = 0;
    QString host;
    QDateTime since;
};

Holder holder(const QString& projectPath, const QLockFile& lock)
{
    Holder h;
    QString application;
    h.readable = lock.getLockInfo(&h.pid, &h.host, &application);
    // The time shown to the user is the lock file's modification time; it is invalid, and prints
    // as empty text, if the file has gone by now.
    h.since = QFileInfo(lockPath(projectPath)).lastModified();
    return h;
}

// An unreadable lock or an empty host name counts as this computer, so the refusal then carries
// 70, not kHeldOnOtherHost.
bool onOtherHost(const Holder& h)
{
    return h.readable && !h.host.isEmpty() && h.host != thisHost();
}

Status heldElsewhere(const QString& projectPath, const Holder& h)
{
    const QString file = QFileInfo(projectPath).fileName();
    if (onOtherHost(h)) {
        return Status::failure(QStringLiteral("lock ") + projectPath,
                               QStringLiteral("the project is held open by process %1 on host %2 (%3)")
                                   .arg(h.pid)
                                   .arg(h.host, lockPath(projectPath)),
                               kHeldOnOtherHost)
            .withUserText(QStringLiteral("工程文件%1已由计算机%2上的本程序于%3打开，不能在这里打开、覆盖或删除。"
                                         "若那里的程序已不在运行，可以强行打开。")
                              .arg(file, h.host, h.since.toString(QStringLiteral("yyyy-M-d H:mm"))));
    }
    return Status::failure(QStringLiteral("lock ") + projectPath,
                           QStringLiteral("the project is held open by process %1 (%2)").arg(h.pid).arg(lockPath(projectPath)),
                           70)
        .withUserText(QStringLiteral("工程文件%1正由另一个运行中的本程序打开，不能在这里打开、覆盖或删除。"
                                     "请先在那里关闭该工程。")
                          .arg(file));
}

} // namespace

QString lockPath(const QString& projectPath)
{
    // Appended to the whole name: "A1.zq" gives "A1.zq.lock".
    return projectPath + QStringLiteral(".lock");
}

Result<Lock> acquire(const QString& projectPath, TakeOver takeOver)
{
    // A lock is never stale by its age: a project stays open for hours.
    auto lock = std::make_shared<QLockFile>(lockPath(projectPath));
    if (tasklock::take(*lock, takeOver))
        return lock;
    // Only this error means that someone holds the lock; any other ends in code 75 below, whereas
    // checkFree() takes it as free.
    if (lock->error() == QLockFile::LockFailedError)
        return heldElsewhere(projectPath, holder(projectPath, *lock));
    return Status::failure(QStringLiteral("lock ") + projectPath,
                           QStringLiteral("the lock file %1 cannot be written").arg(lockPath(projectPath)), 75)
        .withUserText(QStringLiteral("不能在工作目录中建立工程的锁定文件，工程未打开。请检查工作目录能否写入。"));
}

Status checkFree(const QString& projectPath)
{
    QLockFile lock(lockPath(projectPath));
    if (tasklock::take(lock)) {
        // Released before returning, so a caller that needs the project to stay free must use
        // acquire().
        lock.unlock();
        return Status::success();
    }
    if (lock.error() == QLockFile::LockFailedError)
        return heldElsewhere(projectPath, holder(projectPath, lock));
    return Status::success(); // a folder without a lock file cannot hold one either
}

} // namespace projectlock
