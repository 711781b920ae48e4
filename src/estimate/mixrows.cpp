/*
 * Reads rows of the mix library as complete QSqlRecords, leaving callers to pick fields by name or
 * position. A missing row is an empty optional, a failed query a failed Status.
 */
#include "estimate/mixrows.h"

#include "common/database.h"
#include "estimate/statementcache.h"

#include <QSqlQuery>

namespace mixrows {

Result<std::optional<QSqlRecord>> rowOf(const QSqlDatabase& mixLib, const QString& table, const QString& code,
                                        const QString& operation, StatementCache* statements)
{
    // A table name cannot be a bound value, so it is quoted into the text; among duplicate keys
    // the lowest rowid wins.
    const QString sql = QStringLiteral("SELECT * FROM %1 WHERE bh = ? ORDER BY rowid LIMIT 1").arg(db::ident(table));
    std::optional<QSqlQuery> own;
    QSqlQuery* query = nullptr;
    if (statements) {
        Result<QSqlQuery*> cached = statements->run(sql, {code});
        if (!cached.ok())
            return cached.status();
        query = *cached;
    } else {
        Result<QSqlQuery> ran = db::exec(mixLib, sql, {code}, operation);
        if (!ran.ok())
            return ran.status();
        // Keeps the uncached query alive while `query` points to it.
        own.emplace(std::move(*ran));
        query = &*own;
    }
    std::optional<QSqlRecord> row;
    if (query->next())
        row = query->record();
    // Ends the reading so that a cached statement can run again; the record is already copied.
    query->finish();
    return row;
}

Result<std::vector<QSqlRecord>> rowsOf(const QSqlDatabase& mixLib, const QString& table, const QString& operation)
{
    return db::allRows(mixLib, table, operation);
}

Result<std::vector<QSqlRecord>> printRows(const QSqlDatabase& mixLib)
{
    return rowsOf(mixLib, QStringLiteral("hntprt"), QStringLiteral("读混凝土清单 hntprt"));
}

} // namespace mixrows
