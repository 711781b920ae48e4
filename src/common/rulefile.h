#pragma once

#include "common/status.h"

#include <QString>

struct AppSettings;

// Where the supplementary fee rule qf_bc.mdb is kept. The program folder
// ships it, but the user edits it, and a build remakes the program folder's
// copy: the rule the program works on lives in the user's own folder,
// stocked from the program folder's copy the first time it is asked for. The
// rule editor, the fee run, the rate sheets and the backup and restore of
// the user libraries all take its path from here, so they always work on
// the same file.
namespace rulefile {

inline const QString kFileName = QStringLiteral("qf_bc.mdb");

// The rule's path in `userDir`, or in `programDir` when `userDir` is empty.
// In the user's folder a missing rule is copied from the program folder
// first (a rule already there is the user's and never touched, whatever the
// program folder's copy has become); a program folder without a rule to
// copy leaves the path as it is, and whoever opens it reports the missing
// file.
Result<QString> locate(const QString& programDir, const QString& userDir);

// locate() for the running program: the program folder and the user's own
// folder of `state`.
Result<QString> path(const AppSettings& state);

} // namespace rulefile
