#pragma once

#include "project/resultfile.h"

#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <QVariantList>

#include <functional>

struct TestState;

namespace fixtures {

// The program folder of the build: generated data files and templates, "/"-terminated.
QString programDir();

// A fresh, empty working folder that disappears with the object.
class WorkDir {
public:
    WorkDir();
    // "/"-terminated, as the program keeps its working folder.
    QString path() const;
    QString file(const QString& name) const { return path() + name; }
    // Copies a data file of the program folder into this working folder.
    void stock(const QString& name) const;

private:
    QTemporaryDir dir_;
};

// A working folder as a user's holds the demo libraries: the shift-cost
// library zqjjk.mdb, the supplementary library bccl.mdb and the unit-price
// file dj0.djk (the demo base prices). `state` points at the folder, its
// unit-price file and the result file `project` in it (made by the caller).
void stockWorkingFolder(const WorkDir& work, TestState& state, const QString& project = QStringLiteral("P1"));

// A small database file holding `marker` in its table `mark`, for files that
// only travel (libraries, unit-price files) and must stay databases.
void makeMarkedDatabase(const QString& path, const QString& marker);
// The marker of such a file ("" when it has none or cannot be read).
QString marker(const QString& path);

// The content of a database file as text, one line per row of every table
// (tables by name, rows in stored order), with "integrity: ok" or the
// damage SQLite finds in front: copies made through SQLite are compared by
// this, not by their bytes. Empty when the file does not open.
QStringList dump(const QString& path);

// Leaves `path` as a crash in the middle of a transaction leaves it: `sql`
// (statements separated by ";\n") runs in a transaction on a copy with a
// small page cache, so changed pages reach the file before any commit; the
// copy and its hot journal then take the place of `path` while the
// transaction is still open, as a kill would leave them. The test fails when
// no page reached the file (the fixture would prove nothing).
void leaveHotJournal(const QString& path, const QString& sql);

// A header with every field set, for result files made in tests.
ProjectHeader header(const QString& code);

// Runs SQL statements (separated by ';' at line ends) on an open database; the
// test fails on the first error.
void execSql(const QSqlDatabase& database, const QString& sql);

// Opens the file under a connection of its own for `body` and closes it
// again; the test fails when the file does not open.
void withFile(const QString& path, const std::function<void(const QSqlDatabase&)>& body);
// The first column of every row `sql` selects from the file, in order.
QVariantList column(const QString& path, const QString& sql);
// The first value `sql` selects (invalid when there is no row).
QVariant value(const QString& path, const QString& sql);

// Sets the file's or folder's times `seconds` into the past, as a task
// that has not written it for that long leaves it; false on failure.
bool untouchedFor(const QString& path, int seconds);
// A lock file at `lockPath` as a copy of the program killed while holding it
// leaves it: its own content, naming a process that has ended.
void writeLockOfAnEndedCopy(const QString& lockPath);

} // namespace fixtures
