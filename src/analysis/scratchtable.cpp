/*
 * Empties a result table once, then refills it row by row through prepared inserts kept per set of
 * columns. A failed delete stays in the stored status, and every later add returns that failure.
 * Both add overloads end in the same positional binding, so the order of the values must agree
 * with the order of the columns.
 */
#include "analysis/scratchtable.h"

#include "common/database.h"

#include <QSqlError>

namespace analysis {

ScratchTable::ScratchTable(const QSqlDatabase& project, const QString& table)
    : project_(project), table_(table), operation_(QStringLiteral("rebuild ") + table)
{
    status_ = db::run(project, QStringLiteral("delete from ") + db::ident(table), {}, operation_);
}

template <class Values>
Status ScratchTable::run(QSqlQuery& insert, const Values& values)
{
    int position = 0;
    for (const QVariant& value : values)
        insert.bindValue(position++, value);
    if (!insert.exec())
        return Status::failure(operation_, insert.lastError().text());
    return Status::success();
}

Status ScratchTable::add(const QStringList& columns, const QVariantList& values)
{
    if (!status_.ok())
        return status_;
    if (last_ && columns == lastColumns_)
        return run(*last_, values);
    const QString key = columns.join(QLatin1Char(','));
    // The order of the columns is part of the key: "a,b" and "b,a" get separate statements,
    // because values are bound by position.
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
        // Stored only after a successful prepare, so after a failed one the next row with these
        // columns tries again.
        it = inserts_.emplace(key, insert).first;
    }
    lastColumns_ = columns;
    last_ = &it->second;
    return run(it->second, values);
}

Status ScratchTable::add(const QVariantMap& row)
{
    if (!status_.ok())
        return status_;
    // The map's keys against the last row's columns, without building a list.
    bool same = last_ && lastColumns_.size() == row.size();
    qsizetype i = 0;
    for (auto key = row.keyBegin(); same && key != row.keyEnd(); ++key, ++i)
        same = *key == lastColumns_[i];
    // A QMap gives keys and values alike in ascending key order, so the two lists pair up.
    if (!same)
        return add(row.keys(), row.values());
    return run(*last_, row);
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
    // Names match regardless of case and keep the source's spelling: source glxh, cldh, clyl
    // against target xh, CLDH, clyl, with glxh excepted, gives cldh, clyl.
    for (const QString& column : from) {
        if (to.contains(column, Qt::CaseInsensitive) && !except.contains(column, Qt::CaseInsensitive))
            shared.append(column);
    }
    return shared;
}

} // namespace analysis
