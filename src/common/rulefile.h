#pragma once

#include "common/status.h"

#include <QString>

struct AppSettings;

// Where the supplementary fee rule qf_bc.mdb is kept. It belongs in the
// program folder, and stays there while that folder is writable; an
// installed copy, whose program folder is read only, keeps the rule in the
// user's data folder instead, stocked from the program folder's copy the
// first time it is asked for. The rule editor, the fee run, the rate sheets
// and the backup and restore of the user libraries all take its path from
// here, so they always work on the same file.
namespace rulefile {

inline const QString kFileName = QStringLiteral("qf_bc.mdb");

// The folder that holds the rule: `programDir` while it is writable, else
// `dataDir`; "/"-terminated.
QString folderFor(const QString& programDir, bool programDirWritable, const QString& dataDir);

// The rule's path under the rule above. In the data folder a missing rule
// is copied from the program folder first (a rule already there is the
// user's and never touched); a program folder without a rule to copy leaves
// the path as it is, and whoever opens it reports the missing file.
Result<QString> locate(const QString& programDir, bool programDirWritable, const QString& dataDir);

// locate() for the running program: the program folder of `state`, its
// writability as the file system tells it, and the user's data folder.
Result<QString> path(const AppSettings& state);

} // namespace rulefile
