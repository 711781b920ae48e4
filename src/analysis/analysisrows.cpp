/*
 * Reads analysis and estimate tables of the project into memory and gives the report passes
 * helpers to order the rows and read their numbers. readAnalysisRows() supplies the records, which
 * columnAt() and inCodeOrder() then work on without copying them. Read failures come back as a
 * Status, to which reportFailure() can add the text for the user.
 */
#include "analysis/analysisrows.h"

#include "common/database.h"
#include "common/rounding.h"
#include "project/estimaterows.h"

#include <QSqlQuery>

#include <algorithm>

namespace analysis {

Result<std::vector<QSqlRecord>> readAnalysisRows(const QSqlDatabase& project, const QString& table)
{
    return db::allRows(project, table, QStringLiteral("read ") + table);
}

int columnAt(const std::vector<QSqlRecord>& rows, const QString& column)
{
    return rows.empty() ? -1 : rows.front().indexOf(column);
}

// The result points into `rows`: the vector must outlive it and must not be resized while the
// order is in use.
std::vector<const QSqlRecord*> inCodeOrder(const std::vector<QSqlRecord>& rows)
{
    // Each row's code read once, not at every comparison.
    std::vector<std::pair<QString, const QSqlRecord*>> keyed;
    keyed.reserve(rows.size());
    const int code = columnAt(rows, QStringLiteral("cldh"));
    for (const QSqlRecord& row : rows)
        keyed.emplace_back(row.value(code).toString(), &row);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<const QSqlRecord*> ordered;
    ordered.reserve(keyed.size());
    for (const auto& [key, row] : keyed)
        ordered.push_back(row);
    return ordered;
}

Result<std::unordered_map<int, TableRef>> readTableRefs(const QSqlDatabase& project)
{
    using estrows::TableCol;
    std::unordered_map<int, TableRef> tables;
    Status status = estrows::Store(project).eachTable(
        TableCol::gjbxh | TableCol::degcl | TableCol::degclsl | TableCol::tzxs, estrows::TableOrder::Stored,
        [&](const estrows::TableRow& row) {
            // emplace() leaves a number that is already present alone, so the first row wins.
            tables.emplace(row.gjbxh, TableRef{row.degcl, row.degclsl, rounding::adjustFactor(row.tzxs)});
        },
        QStringLiteral("read dejg"));
    if (!status.ok())
        return status;
    return tables;
}

double numberOf(const QSqlRecord& row, const QString& column)
{
    return numberOf(row.value(column));
}

double numberOf(const QVariant& value)
{
    return value.isNull() ? 0.0 : value.toDouble();
}

Status reportFailure(Status status, const QString& report)
{
    // A user text set lower down names the cause more closely and is kept.
    if (!status.ok() && status.userText().isEmpty())
        status.withUserText(QStringLiteral("%1的数据没有准备好，报表未输出。").arg(report));
    return status;
}

} // namespace analysis
