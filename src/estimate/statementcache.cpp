/*
 * Runs a store's SQL through queries kept by statement text, so a repeated text is not prepared
 * again. run() does the lookup, binding and execution for the other methods. firstRecord() and
 * change() reset the query themselves, whereas a direct caller of run() has to finish it.
 */
#include "estimate/statementcache.h"

#include "common/rowsended.h"

#include <QSqlError>

namespace {

QString driverText(const QSqlError& error)
{
    QString text = error.text().trimmed();
    return text.isEmpty() ? QStringLiteral("unknown database error") : text;
}

} // namespace

StatementCache::StatementCache(QSqlDatabase file, QString operation)
    : file_(std::move(file)), operation_(std::move(operation))
{
}

Result<QSqlQuery*> StatementCache::run(const QString& sql, const QVariantList& values)
{
    const QString what = operation_.isEmpty() ? sql : operation_;
    auto found = prepared_.find(sql);
    if (found == prepared_.end()) {
        QSqlQuery query(file_);
        query.setForwardOnly(true);
        if (!query.prepare(sql))
            return Status::failure(what, driverText(query.lastError()));
        // Reached after a successful prepare, so a text that failed is not kept and is tried
        // afresh next time.
        found = prepared_.emplace(sql, std::move(query)).first;
    }
    QSqlQuery& query = found->second;
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values.at(i));
    if (!query.exec())
        return Status::failure(what, driverText(query.lastError()));
    return &query;
}

Result<QSqlRecord> StatementCache::firstRecord(const QString& sql, const QVariantList& values)
{
    Result<QSqlQuery*> query = run(sql, values);
    if (!query.ok())
        return query.status();
    QSqlQuery& rows = **query;
    // Without a row, record() would still list the columns; the empty record lets callers tell the
    // two cases apart.
    const QSqlRecord record = rows.next() ? rows.record() : QSqlRecord();
    rows.finish();
    return record;
}

Result<int> StatementCache::change(const QString& sql, const QVariantList& values)
{
    Result<QSqlQuery*> query = run(sql, values);
    if (!query.ok())
        return query.status();
    // Read before finish(), because an inactive query reports -1.
    const int changed = (*query)->numRowsAffected();
    (*query)->finish();
    return changed;
}

Status StatementCache::rowsEnded(const QSqlQuery& query) const
{
    return db::rowsEnded(query, file_.databaseName(), operation_);
}
