#pragma once

#include "common/status.h"

#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QStringList>

#include <optional>

// Reading the one-row tables of a project that have no store of their own
// (the cover fm, the main results cgb) for the report views: the first row in
// stored order with the columns named, in that order, or none when the table
// is empty. A column the table lacks is a failure, not a Null. (The header
// `info` is read through its store, common/headerstore.h; the fee run's
// tables through theirs, common/feeresultstore.h.)
namespace reports {

Result<std::optional<QSqlRecord>> readFirstRow(const QSqlDatabase& project, const QString& table,
                                               const QStringList& columns);

// Whether the table holds at least one row.
Result<bool> hasRows(const QSqlDatabase& project, const QString& table);

// A column of a row as a number; Null, an empty text and a missing row read as 0.
double fieldNumber(const std::optional<QSqlRecord>& row, const QString& column);
// A column as text; Null and a missing row read as "".
QString fieldText(const std::optional<QSqlRecord>& row, const QString& column);
// Whether the column holds a value (not Null) on an existing row.
bool hasField(const std::optional<QSqlRecord>& row, const QString& column);

} // namespace reports
