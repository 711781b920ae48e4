#pragma once

#include "common/status.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <optional>
#include <vector>

// The database layer: every data file is a SQLite file opened through Qt SQL as
// a named connection. Storage code reports failures as Status; it never asks
// the user anything.
namespace db {

enum class Access { ReadWrite, ReadOnly };

// Opens the file as the named connection, or returns that connection when it is
// already open on the same file. A missing file is a failure (code 3024):
// SQLite would otherwise create an empty database in its place. A read-only
// open that fails on a hot journal recovers the journal (recoverJournal) and
// tries again, so a file a crash left behind shows as what it is.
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
// Every row of `table` with every column, in stored order; a read that
// ends early (a damaged page) fails naming the file, never returns a part.
Result<std::vector<QSqlRecord>> allRows(const QSqlDatabase& database, const QString& table,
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
// refers to), of the file attached under `schema` when one is named. Empty
// when the table does not exist.
QStringList columns(const QSqlDatabase& database, const QString& table, const QString& schema = QString());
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

// How a copy by position may differ from the plain one.
struct CopyByPosition {
    QString order = QStringLiteral("rowid"); // the order the source rows are taken in
    // A position every copied row takes `number` at (its table number, say);
    // -1 for none. A table with no column there is refused.
    int numberPosition = -1;
    QVariant number;
    QString operation; // names a failure; empty: "copy <source> into <target>"
    // Pairs the columns by name instead (columnsByName): every column of the
    // target from the source's column of that name, in the target's order,
    // which `numberPosition` then counts in. Between two files of one kind,
    // where an older source may lack a column and every later position
    // would shift.
    bool byName = false;
};
Status copyRowsByPosition(const QSqlDatabase& source, const QString& sourceTable,
                          const QSqlDatabase& target, const QString& targetTable,
                          const QString& where, const QVariantList& values,
                          const CopyByPosition& how);

// The columns of `targetTable` paired by name (whatever their case) with
// those of `sourceTable`, in the target's declared order. A target column the
// source lacks fails (code 3049) with missingFieldsText() naming each such
// column as "table.column": the source, of an older layout, cannot be read
// whole. Columns only the source has are left out.
struct ColumnPairs {
    QStringList source;
    QStringList target;
};
Result<ColumnPairs> columnsByName(const QSqlDatabase& source, const QString& sourceTable, const QSqlDatabase& target,
                                  const QString& targetTable, const QString& operation);
// The one sentence for a result file of an older layout whose tables lack
// columns ("dejg.tzxs"): every task that reads one whole refuses it so.
QString missingFieldsText(const QString& fileName, const QStringList& fields);

// Whether a file is a SQLite database that can be opened and read.
bool isDatabaseFile(const QString& path);

// A file opened under a connection name of its own for the length of one task
// and closed again, so the connections other windows hold stay as they are.
class ScopedFile {
public:
    ScopedFile(const QString& path, Access access);
    ~ScopedFile() { close(); }
    ScopedFile(const ScopedFile&) = delete;
    ScopedFile& operator=(const ScopedFile&) = delete;

    bool ok() const { return status_.ok(); }
    const Status& status() const { return status_; }
    const QSqlDatabase& database() const { return database_; }
    // Ends the connection early (before the file is renamed or deleted).
    void close();

private:
    QString name_;
    QSqlDatabase database_;
    Status status_;
};

// A file as it stands: its identity, size and times and its header, whose
// change counter every commit raises. Equal stamps are the same file, unchanged
// between them, whoever might have written it; nullopt when the file cannot be
// read or a journal lies beside it.
std::optional<QByteArray> stamp(const QString& path);

// Quotes an identifier (table or column name) for SQL text. Identifiers come
// from the program's own constants or from the file's own schema, never from
// typed text.
QString ident(const QString& name);

// The name ":vN" of the N-th value (from 0) of a statement that names its
// values. Binding by position makes Qt write a text for every value bound,
// which shows on passes that bind many thousands; the statements they run
// again and again name their values with these and bind them by name.
const QString& param(int n);

} // namespace db
