#pragma once

#include "common/status.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

// The database layer: every data file is a SQLite file opened through Qt SQL as
// a named connection. Storage code reports failures as Status; it never asks
// the user anything.
namespace db {

enum class Access { ReadWrite, ReadOnly };

// Opens the file as the named connection, or returns that connection when it is
// already open on the same file. A missing file is a failure (code 3024):
// SQLite would otherwise create an empty database in its place.
Result<QSqlDatabase> open(const QString& name, const QString& path,
                          Access access = Access::ReadWrite);
// The named connection (invalid when not open).
QSqlDatabase connection(const QString& name);
bool isOpen(const QString& name);
void close(const QString& name);
// CloseAllDatabases: closes every connection opened through open(). Callers
// finish their queries first.
void closeAll();
// Names of the connections currently open, for diagnostics and tests.
QStringList openConnections();

// Prepares `sql`, binds `values` by position and executes it. The failure names
// `operation` and carries the driver's text.
Result<QSqlQuery> exec(const QSqlDatabase& database, const QString& sql,
                       const QVariantList& values = {},
                       const QString& operation = QString());
// Executes a statement that returns no rows.
Status run(const QSqlDatabase& database, const QString& sql,
           const QVariantList& values = {}, const QString& operation = QString());
// The first column of the first row, or an invalid QVariant when there is no row.
Result<QVariant> scalar(const QSqlDatabase& database, const QString& sql,
                        const QVariantList& values = {},
                        const QString& operation = QString());

// One user action = one transaction. The guard begins on construction and
// rolls back on destruction unless commit() succeeded. Guards nest: an inner
// guard on the same connection works on a savepoint, so the outermost commit
// decides.
class Transaction {
public:
    explicit Transaction(QSqlDatabase database, QString operation = QString());
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // False when BEGIN failed; commit() then reports that failure.
    bool active() const { return active_; }
    Status commit();
    void rollback();

private:
    void end();

    QSqlDatabase database_;
    QString operation_;
    int level_ = 0;
    bool active_ = false;
    Status beginStatus_;
};

// The columns of a table in their declared order (the order "by position"
// refers to). Empty when the table does not exist.
QStringList columns(const QSqlDatabase& database, const QString& table);
bool hasTable(const QSqlDatabase& database, const QString& table);
// Table names of the file, sorted.
QStringList tables(const QSqlDatabase& database);

// Copies rows of `sourceTable` into `targetTable` by declared column position:
// column i of the source goes into column i of the target, for as many columns
// as both have. `where` (with its bound values) filters the source rows; rows
// are taken in stored order. Runs in the caller's transaction on `target` when
// there is one.
Status copyRowsByPosition(const QSqlDatabase& source, const QString& sourceTable,
                          const QSqlDatabase& target, const QString& targetTable,
                          const QString& where = QString(),
                          const QVariantList& values = {});

// Copies a file byte for byte: written under a temporary name in the target's
// folder, then renamed over the target. On failure the target is as it was.
Status copyFile(const QString& source, const QString& target);

// Compacts a closed database file: VACUUM INTO `tempPath` (in the same folder),
// then an atomic rename over the original. The original is never deleted
// first; on failure it is left as it was and the temporary copy is removed.
Status compact(const QString& path, const QString& tempPath);

// Renames `from` over `to` atomically (an existing `to` is replaced).
Status renameOver(const QString& from, const QString& to);

// Whether a file is a SQLite database that can be opened and read.
bool isDatabaseFile(const QString& path);

// Quotes an identifier (table or column name) for SQL text. Identifiers come
// from the program's own constants or from the file's own schema, never from
// typed text.
QString ident(const QString& name);

} // namespace db
