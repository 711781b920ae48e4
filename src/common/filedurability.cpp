/*
 * New content is built under a temporary name and then renamed over the final one, and failures
 * come back as a Status with a numeric code. claimDescriptor() clears and creates the temporary
 * name, vacuumIntoClaimed() fills it through SQLite, and replaceDatabase() or renameOver() moves
 * it into place. The functions share no state in memory; what ties them together is the database
 * on the disk with its -journal, -wal and -shm companions, which must be dealt with before the
 * name is used again. renameDurably() adds the flushes that make a rename outlast a power cut.
 */
#include "common/filedurability.h"

#include "common/database.h"
#include "common/scratchconnection.h"
#include "common/tasklock.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace db {

namespace {

void syncFile(const QString& path)
{
    QFile file(path);
    if (file.open(QIODevice::ReadWrite))
        ::fsync(file.handle());
}

} // namespace

Status copyFile(const QString& source, const QString& target)
{
    const QString operation = QStringLiteral("copy %1 to %2").arg(source, target);
    QFile in(source);
    // Code 53 says that the source is not there, 68 that it exists but cannot be opened.
    if (!in.open(QIODevice::ReadOnly))
        return Status::failure(operation, in.errorString(), in.exists() ? 68 : 53);
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return Status::failure(operation, out.errorString(), 68);
    char buffer[1 << 16];
    for (;;) {
        const qint64 n = in.read(buffer, sizeof buffer);
        if (n < 0) {
            out.cancelWriting();
            return Status::failure(operation, in.errorString(), 68);
        }
        // Zero is the end of the file: 150000 bytes arrive as 65536, 65536 and 18928, then 0. An
        // empty source comes here at once and still commits an empty target.
        if (n == 0)
            break;
        if (out.write(buffer, n) != n) {
            // Taken before cancelWriting(), which puts its own message in place of the real cause.
            const QString error = out.errorString();
            out.cancelWriting();
            return Status::failure(operation, error, 61);
        }
    }
    // QSaveFile renames its temporary file only here, so the copy counts as done only once
    // commit() returns true.
    if (!out.commit())
        return Status::failure(operation, out.errorString(), 61);
    return Status::success();
}

namespace {

QString journalOf(const QString& path)
{
    return path + QStringLiteral("-journal");
}

// Removes a file or a symbolic link itself (never what a link points to).
bool removeEntry(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    // A name that is already gone counts as removed, so callers can pass companions that may never
    // have existed. On false the reason is in errno, to be read before another system call changes
    // it.
    return ::unlink(name.constData()) == 0 || errno == ENOENT;
}

bool entryExists(const QString& path)
{
    // lstat() looks at the name itself, so a dangling link counts as existing and gets removed
    // rather than overlooked.
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

// VACUUM INTO an empty temporary file, then the copy on the disk. SQLite
// writes the copy with the source connection's sync level, a journal and four
// flushes under the default; nobody uses the copy before it is complete, so it
// is written unsynced and flushed once here. The connection's level is put
// back for its own writes.
Status vacuumIntoClaimed(const QSqlDatabase& source, const QString& temp, const QString& operation, Flush flush)
{
    Result<QVariant> level = scalar(source, QStringLiteral("pragma synchronous"), {}, operation);
    if (!level.ok())
        return level.status();
    Status vacuum = run(source, QStringLiteral("pragma synchronous = off"), {}, operation);
    // SQLite accepts an existing target for VACUUM INTO only when it is empty, which is why
    // callers claim the name first. The path is bound, so quotes in it need no escaping.
    if (vacuum.ok())
        vacuum = run(source, QStringLiteral("vacuum into ?"), {temp}, operation);
    // Runs after a failed vacuum too, or the caller's connection would go on writing unsynced. If
    // both steps fail, the vacuum's error is the one reported below.
    const Status restored =
        run(source, QStringLiteral("pragma synchronous = %1").arg(level->toInt()), {}, operation);
    if (!vacuum.ok())
        return vacuum;
    if (!restored.ok())
        return restored;
    if (flush == Flush::ToDisk)
        syncFile(temp);
    return Status::success();
}

Status vacuumIntoClaimed(const QString& source, const QString& temp, const QString& operation)
{
    // The connection lives only for this call, so callers rename or remove the files after it has
    // gone out of scope.
    ScratchConnection scratch(source, Access::ReadWrite);
    if (!scratch.opened())
        return Status::failure(operation, scratch.error(), 75);
    return vacuumIntoClaimed(scratch.database(), temp, operation, Flush::ToDisk);
}

} // namespace

bool hasJournal(const QString& path)
{
    return entryExists(journalOf(path)) || entryExists(path + QStringLiteral("-wal"));
}

Status recoverJournal(const QString& path)
{
    // A journal without its file has nothing to be played into; that is a success here, and the
    // functions that replace or delete the name remove the orphan themselves.
    if (!hasJournal(path) || !QFileInfo(path).isFile())
        return Status::success();
    const QString operation = QStringLiteral("recover the journal of ") + path;
    ScratchConnection scratch(path, Access::ReadWrite);
    if (!scratch.opened())
        return Status::failure(operation, scratch.error(), 75);
    // The first read of a read-write connection plays a hot journal back.
    Status readable = checkReadable(scratch.database(), path);
    return readable.ok() ? readable : Status::failure(operation, readable.message(), 75);
}

Status replaceDatabase(const QString& from, const QString& to)
{
    const QString operation = QStringLiteral("replace ") + to;
    // A link is not recovered: opening it would change the database it points to, while the rename
    // below replaces only the link. If recovery fails, `to` and its journal stay as they are,
    // since the journal is still needed to repair it.
    if (entryExists(to) && !QFileInfo(to).isSymLink()) {
        if (Status recovered = recoverJournal(to); !recovered.ok())
            return recovered;
    }
    // What is left now belongs to no transaction of any file that keeps the name.
    for (const QString& companion : {journalOf(to), to + QStringLiteral("-wal"), to + QStringLiteral("-shm")}) {
        if (!removeEntry(companion))
            return Status::failure(operation, QString::fromLocal8Bit(std::strerror(errno)), 75);
    }
    // Must come last. With the old companions still present, SQLite could take them for the
    // journal of the new file.
    return renameOver(from, to);
}

Status removeDatabase(const QString& path)
{
    const QString operation = QStringLiteral("delete ") + path;
    // A file another running copy holds under its lock is that copy's.
    if (Status free = tasklock::checkNotHeld(path); !free.ok())
        return free;
    // The file and its journal go together, so a journal that cannot be
    // played back (a damaged file) does not keep them.
    if (!QFileInfo(path).isSymLink())
        recoverJournal(path);
    // From here on nothing is undone: if a companion cannot be removed afterwards, the failure is
    // returned although the database itself is already gone.
    if (!removeEntry(path))
        return Status::failure(operation, QString::fromLocal8Bit(std::strerror(errno)), 75);
    for (const QString& companion : {journalOf(path), path + QStringLiteral("-wal"), path + QStringLiteral("-shm")}) {
        if (!removeEntry(companion))
            return Status::failure(operation, QString::fromLocal8Bit(std::strerror(errno)), 75);
    }
    return Status::success();
}

namespace {

// The claim itself: the descriptor of the new, empty file, or -1 with errno.
int claimDescriptor(const QString& path, Status& status)
{
    // What another running copy builds under the name is its own.
    if (Status free = tasklock::checkNotHeld(path); !free.ok()) {
        status = free;
        return -1;
    }
    // The journal is tested as well as the file, because one left alone under this name would
    // otherwise be applied to the database about to be built there.
    if (entryExists(path) || hasJournal(path)) {
        if (Status removed = removeDatabase(path); !removed.ok()) {
            status = removed;
            return -1;
        }
    }
    // O_EXCL makes the call fail if the name has come back since the removal above, so the
    // descriptor always belongs to a file created by this call. The file is empty, as VACUUM INTO
    // needs it.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          0644);
    if (fd < 0)
        status = Status::failure(QStringLiteral("create the temporary file ") + path,
                                 QString::fromLocal8Bit(std::strerror(errno)), 75);
    return fd;
}

} // namespace

Status claimTemporary(const QString& path)
{
    Status status;
    const int fd = claimDescriptor(path, status);
    if (fd < 0)
        return status;
    ::close(fd);
    return Status::success();
}

Status writeTemporary(const QString& path, const QByteArray& data)
{
    Status status;
    const int fd = claimDescriptor(path, status);
    if (fd < 0)
        return status;
    const char* next = data.constData();
    qsizetype left = data.size();
    // write() may take only part of the data: of 10000 bytes it may accept 4096, then `next` moves
    // on by 4096 and 5904 are left. Empty data skips the loop and leaves an empty, flushed file.
    while (left > 0) {
        const ssize_t written = ::write(fd, next, static_cast<size_t>(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            // A write of zero bytes sets no errno, so it is treated as a full disk and reported
            // with code 61.
            const int error = written < 0 ? errno : ENOSPC;
            ::close(fd);
            removeEntry(path);
            return Status::failure(QStringLiteral("write ") + path, QString::fromLocal8Bit(std::strerror(error)),
                                   error == ENOSPC ? 61 : 75);
        }
        next += written;
        left -= written;
    }
    const bool synced = ::fsync(fd) == 0;
    // Saved now because close() can overwrite errno.
    const int syncError = errno;
    // close() stands first in the condition so that the descriptor is released even when the flush
    // failed.
    if (::close(fd) != 0 || !synced) {
        removeEntry(path);
        return Status::failure(QStringLiteral("write ") + path,
                               QString::fromLocal8Bit(std::strerror(synced ? errno : syncError)), 75);
    }
    return Status::success();
}

Status vacuumInto(const QString& source, const QString& temp)
{
    const QString operation = QStringLiteral("copy %1 to %2").arg(source, temp);
    // Tested before the claim, so a missing source does not cost whatever lies under the temporary
    // name.
    if (!QFileInfo(source).isFile())
        return Status::failure(operation, QStringLiteral("file not found"), 53);
    if (Status claimed = claimTemporary(temp); !claimed.ok())
        return claimed;
    Status status = vacuumIntoClaimed(source, temp, operation);
    if (!status.ok())
        removeDatabase(temp);
    return status;
}

Status vacuumInto(const QSqlDatabase& source, const QString& temp, Flush flush)
{
    const QString operation = QStringLiteral("copy %1 to %2").arg(source.databaseName(), temp);
    if (Status claimed = claimTemporary(temp); !claimed.ok())
        return claimed;
    Status status = vacuumIntoClaimed(source, temp, operation, flush);
    if (!status.ok())
        removeDatabase(temp);
    return status;
}

Status copyDatabase(const QString& source, const QString& target)
{
    const QFileInfo targetInfo(target);
    // Copies an earlier run left half made in that folder go first.
    if (Status cleaned = removeLeftovers(targetInfo.absolutePath(), {QStringLiteral("~*.new")}); !cleaned.ok())
        return cleaned;
    // Beside the target, since a rename cannot cross file systems: /data/main.db is built as
    // /data/~main.db.new. The name has to match the pattern cleaned up above, or an interrupted
    // copy would never be found again.
    const QString temp = targetInfo.absolutePath() + QStringLiteral("/~") + targetInfo.fileName()
                         + QStringLiteral(".new");
    // Held while it is built; a refusal leaves another copy's file alone.
    Result<tasklock::Lock> lock = tasklock::hold(temp);
    if (!lock.ok())
        return lock.status();
    Status status = vacuumInto(source, temp);
    if (status.ok())
        status = replaceDatabase(temp, target);
    // When vacuumInto() failed it has already removed the file; removing it twice is harmless
    // because a missing file is no failure.
    if (!status.ok())
        removeDatabase(temp);
    return status;
}

namespace {

bool leftAlone(const QFileInfo& entry)
{
    const QDateTime touched = entry.isSymLink() ? QFileInfo(entry.absoluteFilePath()).lastModified()
                                                : entry.lastModified();
    // With the limit of 120 seconds, an entry touched 90 seconds ago is recent and one touched 120
    // seconds ago is left over. An unreadable time counts as left over; a time in the future gives
    // a negative age and counts as recent.
    return !touched.isValid() || touched.secsTo(QDateTime::currentDateTime()) >= kLeftoverAgeSeconds;
}

} // namespace

Status removeLeftovers(const QString& folder, const QStringList& filePatterns, const QStringList& folderPatterns)
{
    const QDir dir(folder);
    if (!filePatterns.isEmpty()) {
        // QDir::System also lists dangling links, which QDir::Files alone would pass over.
        const QFileInfoList files = dir.entryInfoList(filePatterns, QDir::Files | QDir::System | QDir::Hidden);
        for (const QFileInfo& file : files) {
            if (file.fileName().endsWith(QLatin1String("-journal")))
                continue; // a journal goes with its file
            // Held while it goes; a running copy's work in progress stays.
            const tasklock::Lock claim = tasklock::claimLeftover(file.absoluteFilePath(), leftAlone(file));
            if (!claim)
                continue;
            if (Status removed = removeDatabase(file.absoluteFilePath()); !removed.ok())
                return removed;
        }
    }
    if (!folderPatterns.isEmpty()) {
        const QFileInfoList folders = dir.entryInfoList(folderPatterns, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
        for (const QFileInfo& leftover : folders) {
            const tasklock::Lock claim = tasklock::claimLeftover(leftover.absoluteFilePath(), leftAlone(leftover));
            if (!claim)
                continue;
            // QDir::Dirs also returns links to folders. They must be caught before the code below,
            // which would empty the folder behind the link.
            if (leftover.isSymLink()) {
                if (!removeEntry(leftover.absoluteFilePath()))
                    return Status::failure(QStringLiteral("delete ") + leftover.absoluteFilePath(),
                                           QString::fromLocal8Bit(std::strerror(errno)), 75);
                continue;
            }
            // Each database inside goes with its journal, whatever its age.
            const QFileInfoList inside =
                QDir(leftover.absoluteFilePath()).entryInfoList(QDir::Files | QDir::System | QDir::Hidden);
            for (const QFileInfo& file : inside) {
                if (file.fileName().endsWith(QLatin1String("-journal")))
                    continue;
                // A refusal or failure here ends the whole cleanup, before removeRecursively()
                // could take the file along with its folder.
                if (Status removed = removeDatabase(file.absoluteFilePath()); !removed.ok())
                    return removed;
            }
            if (!QDir(leftover.absoluteFilePath()).removeRecursively())
                return Status::failure(QStringLiteral("delete ") + leftover.absoluteFilePath(),
                                       QStringLiteral("the folder cannot be removed"), 75);
        }
    }
    return Status::success();
}

Status compact(const QString& path, const QString& tempPath)
{
    const QString operation = QStringLiteral("compact ") + path;
    if (!QFileInfo(path).isFile())
        return Status::failure(operation, QStringLiteral("file not found"), 3024);
    if (Status claimed = claimTemporary(tempPath); !claimed.ok())
        return claimed;
    // Opened read-write: a hot journal of the file is rolled back before the copy.
    Status status = vacuumIntoClaimed(path, tempPath, operation);
    // Only a complete copy gets this far; until the rename the original keeps its name.
    if (status.ok())
        status = renameOver(tempPath, path);
    if (!status.ok())
        removeDatabase(tempPath);
    return status;
}

// Both names must lie on one file system, because rename(2) does not move data between two.
Status renameOver(const QString& from, const QString& to)
{
    // rename(2) replaces the target in one step: at every moment the file under
    // its own name is either the old or the new one.
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        return Status::failure(QStringLiteral("rename %1 to %2").arg(from, to),
                               QString::fromLocal8Bit(std::strerror(errno)), 68);
    return Status::success();
}

namespace {

Status flushDescriptorOf(const QString& path, int flags, const QString& operation)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (fd < 0)
        return Status::failure(operation, QString::fromLocal8Bit(std::strerror(errno)), 75);
    int error = 0;
    // Only an interrupted call is repeated; any other error ends the loop and is kept, since
    // close() may change errno.
    while (::fsync(fd) != 0) {
        if (errno != EINTR) {
            error = errno;
            break;
        }
    }
    ::close(fd);
    if (error != 0)
        return Status::failure(operation, QString::fromLocal8Bit(std::strerror(error)), error == ENOSPC ? 61 : 75);
    return Status::success();
}

} // namespace

Status flushFile(const QString& path)
{
    return flushDescriptorOf(path, O_RDONLY, QStringLiteral("flush ") + path);
}

Status flushFolder(const QString& folder)
{
    // A folder can only be opened for reading, which is enough for fsync(). O_DIRECTORY makes the
    // open fail if the path is something else.
    return flushDescriptorOf(folder, O_RDONLY | O_DIRECTORY, QStringLiteral("flush the folder ") + folder);
}

Status renameDurably(const QString& from, const QString& to)
{
    // The content goes to the disk before the rename; otherwise a power cut could keep the new
    // name but lose the data behind it.
    if (QFileInfo(from).isFile()) {
        if (Status flushed = flushFile(from); !flushed.ok())
            return flushed;
    }
    if (Status renamed = renameOver(from, to); !renamed.ok())
        return renamed;
    // If this flush fails the rename has already happened, so a failure returned here does not
    // mean that `to` still holds the old file.
    return flushFolder(QFileInfo(to).absolutePath());
}

} // namespace db
