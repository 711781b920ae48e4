#pragma once

#include "common/status.h"

#include <QString>
#include <QStringList>

#include <memory>

class QLockFile;

// What a task builds under a temporary name of its own (a result file under
// construction, the folder of a merge or a pack) it holds under a lock file
// "<name>.lock" beside it, as an open project is held under its own lock. A
// running copy's cleanup takes such a lock before it removes what it guards:
// one that a running copy holds stays, however long ago it was last written
// (a pack on a slow disk may take minutes); one whose holder has ended goes
// at once. The lock lives with the process: a copy killed mid-task leaves a
// lock that names a process no longer running, which the next cleanup takes
// over.
namespace tasklock {

using Lock = std::shared_ptr<QLockFile>;

// Whose stale lock may be taken over besides one that names no process or a
// process that has ended on this computer.
enum class TakeOver { No, OtherHost };

// The one rule by which a lock file is taken: at once when free; a lock file
// never stale by its age, only by its holder; one that names no process (a
// kill between its creation and its first write), or with `OtherHost` one
// of another computer, removed and taken, but only after the file's native
// lock shows that nobody holds it. Every lock of the program (a task's, an
// open project's) is taken by it.
bool take(QLockFile& lock, TakeOver takeOver = TakeOver::No);

// Whether a running copy other than this one holds the lock of `path`: what
// it builds there is its own, and no task of this copy removes or reuses it.
bool heldByAnotherCopy(const QString& path);
// Fails (code 70, the sentence of hold()) when heldByAnotherCopy(path).
Status checkNotHeld(const QString& path);

QString lockPath(const QString& path);

// Takes the lock of `path` for as long as the returned object lives. Fails
// (code 70) when another running copy holds it.
Result<Lock> hold(const QString& path);

// The cleanup's claim on a leftover `path`: the lock taken (the leftover may
// go while it is held), or empty when a running copy holds it. A leftover
// without any lock file is claimed only when `untouchedLong` (it may be the
// work of a task that holds no lock, a short copy).
Lock claimLeftover(const QString& path, bool untouchedLong);

// Removes the lock files in `folder` matching `patterns` whose own file or
// folder is gone and whose holder no longer runs on this computer (a lock of
// another computer stays: nobody here can tell whether it still runs).
void removeOrphanLocks(const QString& folder, const QStringList& patterns);

} // namespace tasklock
