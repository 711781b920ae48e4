#pragma once

#include "common/status.h"

#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

#include <unordered_map>
#include <vector>

// Reading the analysis tables back for the report passes.
namespace analysis {

// Every row of gllist or gllist1 (`table`) in stored order, all columns.
Result<std::vector<QSqlRecord>> readAnalysisRows(const QSqlDatabase& project, const QString& table);

// The position of `column` in rows that one `select *` read (the same in
// each); -1 when there are no rows or no such column, whose value then reads
// as invalid, as a lookup by name does.
int columnAt(const std::vector<QSqlRecord>& rows, const QString& column);

// The same rows ordered by their code `cldh` (by character code), rows of
// one code in stored order: the order of the table's code index.
std::vector<const QSqlRecord*> inCodeOrder(const std::vector<QSqlRecord>& rows);

// What an estimate table gives the quantities of its lines: its quantity,
// its quota unit quantity (the divisor) and its adjustment factor (tzxs, 0
// read as 1).
struct TableRef {
    double degcl = 0;
    double degclsl = 0;
    double factor = 1;
};

// Every estimate table by number (the first row of a number).
Result<std::unordered_map<int, TableRef>> readTableRefs(const QSqlDatabase& project);

// A column's value as a number, Null as 0.
double numberOf(const QSqlRecord& row, const QString& column);
double numberOf(const QVariant& value);

// The user text of a report pass that did not complete.
Status reportFailure(Status status, const QString& report);

} // namespace analysis
