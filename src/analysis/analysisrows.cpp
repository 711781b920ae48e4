#include "analysis/analysisrows.h"

#include "common/database.h"
#include "common/rounding.h"

#include <QSqlQuery>

#include <algorithm>

namespace analysis {

Result<std::vector<QSqlRecord>> readAnalysisRows(const QSqlDatabase& project, const QString& table)
{
    Result<QSqlQuery> query = db::exec(project, QStringLiteral("select * from %1 order by rowid").arg(db::ident(table)),
                                       {}, QStringLiteral("read ") + table);
    if (!query.ok())
        return query.status();
    std::vector<QSqlRecord> rows;
    while (query->next())
        rows.push_back(query->record());
    return rows;
}

std::vector<const QSqlRecord*> inCodeOrder(const std::vector<QSqlRecord>& rows)
{
    std::vector<const QSqlRecord*> ordered;
    ordered.reserve(rows.size());
    for (const QSqlRecord& row : rows)
        ordered.push_back(&row);
    std::stable_sort(ordered.begin(), ordered.end(), [](const QSqlRecord* a, const QSqlRecord* b) {
        return a->value(QStringLiteral("cldh")).toString() < b->value(QStringLiteral("cldh")).toString();
    });
    return ordered;
}

Result<std::unordered_map<int, TableRef>> readTableRefs(const QSqlDatabase& project)
{
    Result<QSqlQuery> query = db::exec(project,
                                       QStringLiteral("select gjbxh, degcl, degclsl, tzxs from dejg order by rowid"),
                                       {}, QStringLiteral("read dejg"));
    if (!query.ok())
        return query.status();
    std::unordered_map<int, TableRef> tables;
    auto number = [&](int i) { return query->value(i).isNull() ? 0.0 : query->value(i).toDouble(); };
    while (query->next())
        tables.emplace(query->value(0).toInt(), TableRef{number(1), number(2), rounding::adjustFactor(number(3))});
    return tables;
}

double numberOf(const QSqlRecord& row, const QString& column)
{
    const QVariant v = row.value(column);
    return v.isNull() ? 0.0 : v.toDouble();
}

Status reportFailure(Status status, const QString& report)
{
    if (!status.ok() && status.userText().isEmpty())
        status.withUserText(QStringLiteral("%1的数据没有准备好，报表未输出。").arg(report));
    return status;
}

} // namespace analysis
