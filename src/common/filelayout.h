#pragma once

#include "common/status.h"

#include <QSqlDatabase>
#include <QString>

#include <functional>

// The layout version of every database file the program writes. Each file
// carries the version of its layout in its header (SQLite's user_version):
// the master copies of the program folder are built with it, and every file
// made from one (a result file from user.dat, a unit-price file from
// zqjgk.mdb, a library stocked into the working folder) and every copy
// (VACUUM INTO keeps it) carries it on. A file without one is of the layout
// before versions were kept (version 0).
//
// Each kind of file names its layout in one place, a Kind, with the steps
// that bring an older file up to it; bringUpToDate() is the one way a file
// is upgraded: the steps and the new version in one transaction, so a
// failure leaves the file as it was. A file of a newer layout than the
// program knows is refused by name and left as it is.
namespace filelayout {

struct Kind {
    QString userName; // how messages name the file: "补充料机库bccl.mdb"
    int version = 0;  // the layout this program writes
    // Brings a file of layout `from` (lower than `version`) up to date,
    // inside the transaction bringUpToDate() holds. Empty when nothing but
    // the version number changes.
    std::function<Status(const QSqlDatabase& file, int from, const QString& operation)> upgrade;
};

// The failure code of a file of a newer layout.
inline constexpr int kNewerLayout = 3050;

// The layout version a file carries (0 when none).
Result<int> versionOf(const QSqlDatabase& file);

// Refuses (kNewerLayout, the user's sentence naming the file and both
// versions) a file of a newer layout; upgrades an older one in one
// transaction; leaves a file of the present layout untouched.
Status bringUpToDate(const QSqlDatabase& file, const Kind& kind);

// Fails (kNewerLayout) when the file is of a newer layout than `kind`: the
// check of a task that only reads the file.
Status checkNotNewer(const QSqlDatabase& file, const Kind& kind);

} // namespace filelayout
