/*
 * Reads single rows of project tables and gives access to their fields without the caller having
 * to check for a missing row. The optional record from readFirstRow goes into fieldNumber,
 * fieldText or hasField, which treat no row and a Null field alike.
 */
#include "reports/resultrows.h"

#include "common/database.h"

#include <QSqlQuery>

namespace reports {

// The first row is the one with the lowest rowid. An empty table is no error but gives an empty
// optional. The column list must not be empty, or the select has nothing to read.
Result<std::optional<QSqlRecord>> readFirstRow(const QSqlDatabase& project, const QString& table,
                                               const QStringList& columns)
{
    QStringList quoted;
    for (const QString& column : columns)
        quoted.append(db::ident(column));
    Result<QSqlQuery> query = db::exec(
        project,
        QStringLiteral("select %1 from %2 order by rowid limit 1").arg(quoted.join(QLatin1Char(',')), db::ident(table)),
        {}, QStringLiteral("read ") + table);
    if (!query.ok())
        return query.status();
    if (!query->next())
        return std::optional<QSqlRecord>();
    return std::optional<QSqlRecord>(query->record());
}

Result<bool> hasRows(const QSqlDatabase& project, const QString& table)
{
    Result<QVariant> row = db::scalar(project, QStringLiteral("select 1 from %1 limit 1").arg(db::ident(table)), {},
                                      QStringLiteral("read ") + table);
    if (!row.ok())
        return row.status();
    // The query selects a constant, so a valid value means that a row was found, whatever its
    // fields hold.
    return row->isValid();
}

double fieldNumber(const std::optional<QSqlRecord>& row, const QString& column)
{
    if (!row)
        return 0;
    const QVariant value = row->value(column);
    // A column name not in the record yields an invalid variant, which is null as well and gives
    // 0.
    return value.isNull() ? 0.0 : value.toDouble();
}

QString fieldText(const std::optional<QSqlRecord>& row, const QString& column)
{
    return row ? row->value(column).toString() : QString();
}

bool hasField(const std::optional<QSqlRecord>& row, const QString& column)
{
    // A stored 0 or empty text counts as present; only Null does not.
    return row && !row->value(column).isNull();
}

} // namespace reports
