#pragma once

#include "common/status.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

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
    // What the steps mend, for a check of a file before it is taken (a
    // backup restored): the tables an older file may lack, and those it may
    // hold with only the first of their columns, the steps adding the rest.
    QStringList addedTables;
    QStringList widenedTables;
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

// A layout written as SQL text, as the masters in data/schema are: one
// "CREATE TABLE IF NOT EXISTS name (...)" a table, one column a line, "--"
// comments, and "CREATE [UNIQUE] INDEX IF NOT EXISTS ... ON name (...)" for
// its indexes. The same text builds the master and upgrades an older file.
struct DeclaredTable {
    QString name;
    QString create;           // the statement, without a schema
    QStringList columns;      // names, in declared order
    QStringList declarations; // "name TYPE DEFAULT ..." as ADD COLUMN takes it
    QStringList indexes;      // the statements of its indexes
};
std::vector<DeclaredTable> declaredTables(const QString& sql);

// The first declared table the file holds with its columns in another order
// than the layout gives them, which no step can mend (columns are only added
// after the last); empty when every table can be brought up to date.
QString notUpgradable(const QSqlDatabase& file, const std::vector<DeclaredTable>& tables);

// An upgrade step, inside the caller's transaction: each declared table the
// file lacks made with its indexes, each column a held table lacks added with
// its default. A table notUpgradable() names is refused (code 3049, the
// user's sentence naming `userName` and the table) before anything is written.
Status addDeclared(const QSqlDatabase& file, const std::vector<DeclaredTable>& tables, const QString& userName,
                   const QString& operation);

} // namespace filelayout
