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
