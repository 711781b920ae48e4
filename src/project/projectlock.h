#pragma once

#include "common/status.h"

#include <QString>

#include <memory>

class QLockFile;

// A project is open in at most one running instance of the program. While it
// is open, a lock file "<code>.zq.lock" beside the result file names the
// process that holds it; another instance refuses to open, compact, replace or
// delete the file. A lock left by a process that has ended is taken over.
namespace projectlock {

using Lock = std::shared_ptr<QLockFile>;

QString lockPath(const QString& projectPath);

// Takes the project's lock for as long as the returned object lives. Fails
// (code 70, with the user's sentence) when another running instance holds it.
Result<Lock> acquire(const QString& projectPath);

// Succeeds unless another running instance holds the project open: the check
// of the tasks that replace or delete a result file.
Status checkFree(const QString& projectPath);

} // namespace projectlock
