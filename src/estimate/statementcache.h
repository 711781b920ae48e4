#pragma once

#include "common/status.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariantList>

#include <map>
#include <optional>
#include <utility>

// The statements a library store runs on its file, each prepared once and
// run again for every row it is given, so a pass over thousands of codes
// prepares nothing per row. A statement is reset (finish) before the caller
// gets control back from the store, so none holds the file open between calls;
// the cache goes before the connection closes (the store is a local of the
// task that opened the file).
class StatementCache {
public:
    StatementCache(QSqlDatabase file, QString operation);

    // Runs `sql` with `values` bound by position; the query stands before its
    // first row. The failure names the store's operation.
    Result<QSqlQuery*> run(const QString& sql, const QVariantList& values = {});
    // The same for a statement that returns no rows: the rows it changed.
    Result<int> change(const QString& sql, const QVariantList& values = {});
    // The failure of a read that stopped on an error, or success.
    Status rowsEnded(const QSqlQuery& query) const;

    // Runs `sql` and hands every row it gives, as `rowOf` makes it, to
    // `visit` until that answers false; a read cut short by a damaged file
    // fails (rowsEnded). The statement is reset before the call returns.
    template <class RowOf, class Visit>
    Status visitRows(const QString& sql, const QVariantList& values, RowOf rowOf, const Visit& visit)
    {
        Result<QSqlQuery*> query = run(sql, values);
        if (!query.ok())
            return query.status();
        QSqlQuery& rows = **query;
        bool stopped = false;
        while (!stopped && rows.next())
            stopped = !visit(rowOf(rows));
        Status ended = stopped ? Status::success() : rowsEnded(rows);
        rows.finish();
        return ended;
    }
    // The first row `sql` gives, as `rowOf` makes it; nullopt when none.
    template <class RowOf>
    auto firstRow(const QString& sql, const QVariantList& values, RowOf rowOf)
        -> Result<std::optional<decltype(rowOf(std::declval<const QSqlQuery&>()))>>
    {
        using Row = decltype(rowOf(std::declval<const QSqlQuery&>()));
        std::optional<Row> found;
        Status status = visitRows(sql, values, rowOf, [&found](Row&& row) {
            found = std::move(row);
            return false;
        });
        if (!status.ok())
            return status;
        return found;
    }

    // The first row `sql` gives as a record, or an empty record when none;
    // for a caller that takes columns by position from a `select *`.
    Result<QSqlRecord> firstRecord(const QString& sql, const QVariantList& values);

    const QSqlDatabase& file() const { return file_; }
    const QString& operation() const { return operation_; }

private:
    QSqlDatabase file_;
    QString operation_;
    std::map<QString, QSqlQuery> prepared_; // a node per statement: a query stays put while others are added
};
