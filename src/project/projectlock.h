#pragma once

#include "common/status.h"
#include "common/tasklock.h"

#include <QString>

#include <memory>

class QLockFile;

// A project is open in at most one running instance of the program. While it
// is open, a lock file "<code>.zq.lock" beside the result file names the
// process that holds it; another instance refuses to open, compact, replace or
// delete the file. A lock left by a process that has ended is taken over, and
// so is an empty or unreadable one (an instance killed while creating it). A
// lock of another computer (a shared folder) is kept unless the user takes it
// over: this computer cannot tell whether that instance still runs.
namespace projectlock {

using Lock = std::shared_ptr<QLockFile>;

// The failure code of a project held open on another computer; its user text
// names that computer and the time the lock was taken.
constexpr int kHeldOnOtherHost = 72;

// A lock is taken over by the rule every lock of the program follows.
using TakeOver = tasklock::TakeOver;

QString lockPath(const QString& projectPath);

// Takes the project's lock for as long as the returned object lives. Fails
// (code 70, with the user's sentence) when another running instance holds it,
// or (kHeldOnOtherHost) when an instance on another computer does, unless
// `takeOver` says the user chose to take that lock over.
Result<Lock> acquire(const QString& projectPath, TakeOver takeOver = TakeOver::No);

// Succeeds unless another running instance holds the project open: the check
// of the tasks that replace or delete a result file.
Status checkFree(const QString& projectPath);

} // namespace projectlock
