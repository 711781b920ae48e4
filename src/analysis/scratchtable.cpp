#include "analysis/scratchtable.h"

#include "common/database.h"

#include <QSqlError>

namespace analysis {

ScratchTable::ScratchTable(const QSqlDatabase& project, const QString& table)
    : project_(project), table_(table), operation_(QStringLiteral("rebuild ") + table)
{
    status_ = db::run(project, QStringLiteral("delete from ") + db::ident(table), {}, operation_);
}

Status ScratchTable::add(const QStringList& columns, const QVariantList& values)
{
    if (!status_.ok())
        return status_;
    const QString key = columns.join(QLatin1Char(','));
    auto it = inserts_.find(key);
    if (it == inserts_.end()) {
        QStringList names;
        for (const QString& column : columns)
            names.append(db::ident(column));
        QSqlQuery insert(project_);
        if (!insert.prepare(QStringLiteral("insert into %1 (%2) values (%3)")
                                .arg(db::ident(table_), names.join(QLatin1Char(',')),
                                     QStringList(columns.size(), QStringLiteral("?")).join(QLatin1Char(',')))))
            return Status::failure(operation_, insert.lastError().text());
        it = inserts_.insert(key, insert);
    }
    for (int i = 0; i < values.size(); ++i)
        it->bindValue(i, values.at(i));
    if (!it->exec())
        return Status::failure(operation_, it->lastError().text());
    return Status::success();
}

Status ScratchTable::add(const QVariantMap& row)
{
    return add(row.keys(), row.values());
}

Result<QStringList> sharedColumns(const QSqlDatabase& project, const QString& source, const QString& target,
                                  const QStringList& except)
{
    const QStringList from = db::columns(project, source);
    const QStringList to = db::columns(project, target);
    if (from.isEmpty() || to.isEmpty())
        return Status::failure(QStringLiteral("copy ") + source + QStringLiteral(" into ") + target,
                               QStringLiteral("the result file lacks one of the tables"));
    QStringList shared;
    for (const QString& column : from) {
        if (to.contains(column, Qt::CaseInsensitive) && !except.contains(column, Qt::CaseInsensitive))
            shared.append(column);
    }
    return shared;
}

} // namespace analysis
