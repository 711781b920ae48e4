#pragma once

#include "common/database.h"
#include "common/status.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <map>

// Rebuilding a scratch table of the result file: every row deleted, then the
// new rows added one by one, by column name, in the order the readers take
// them (they read in rowid order). Columns a row does not name keep their
// defaults. Runs in the caller's transaction.
namespace analysis {

class ScratchTable {
public:
    // Deletes every row of `table`.
    ScratchTable(const QSqlDatabase& project, const QString& table);

    // The failure of the delete; success otherwise.
    const Status& status() const { return status_; }
    // Adds one row: values in the order of the columns.
    Status add(const QStringList& columns, const QVariantList& values);
    // Adds one row from column name to value.
    Status add(const QVariantMap& row);

private:
    // Binds `values` (a list, or a map's values in key order) and runs the insert.
    template <class Values>
    Status run(QSqlQuery& insert, const Values& values);

    QSqlDatabase project_;
    QString table_;
    QString operation_;
    std::map<QString, QSqlQuery> inserts_; // prepared once per set of columns; a node stays put
    // The columns and statement of the last row: the rows of a build mostly
    // share their columns, so the next row is checked against these first.
    QStringList lastColumns_;
    QSqlQuery* last_ = nullptr;
    Status status_;
};

// The columns that two tables of the result file both have, in the declared
// order of `source`, less `except`: what a copy by name carries over.
Result<QStringList> sharedColumns(const QSqlDatabase& project, const QString& source, const QString& target,
                                  const QStringList& except);

// Commits the build's transaction and hands back its result, or the failure
// of the commit.
template <class T>
Result<T> commitWith(db::Transaction& transaction, T value)
{
    Status committed = transaction.commit();
    if (!committed.ok())
        return committed;
    return value;
}

} // namespace analysis
