/*
 * Reads and writes the price rows of one `cljg` table through a statement cache. Readings share
 * one column list and one row converter, and changes go through statements_.change(). Only the
 * table name and fixed clauses are put into the SQL text; codes, prices and row ids are bound. A
 * code may occur in several rows, so the methods differ in whether they touch the first row, one
 * rowid or all rows of a code.
 */
#include "estimate/unitpricestore.h"

#include <QSqlQuery>

namespace unitpricestore {

namespace {

// The order matters: rowOf() picks the values by position 0 to 3.
const QString kColumns = QStringLiteral("select rowid, clbh, clscj, clbxj from ");

std::optional<double> priceOf(const QVariant& value)
{
    return value.isNull() ? std::nullopt : std::optional<double>(value.toDouble());
}

Row rowOf(const QSqlQuery& query)
{
    Row row;
    row.rowid = query.value(0).toLongLong();
    row.clbh = query.value(1).toString();
    row.clscj = priceOf(query.value(2));
    row.clbxj = priceOf(query.value(3));
    return row;
}

QVariant priceValue(const std::optional<double>& price)
{
    return price ? QVariant(*price) : QVariant();
}

// Drops the row count, so a change that matched no row still counts as success. update() returns
// the count for callers that need to know.
Status done(const Result<int>& changed)
{
    return changed.ok() ? Status::success() : changed.status();
}

} // namespace

// The schema goes in front of the table name as plain text because a name cannot be bound: "a"
// gives "a.cljg".
Store::Store(QSqlDatabase file, QString operation, const QString& schema)
    : statements_(std::move(file), std::move(operation)),
      table_(schema.isEmpty() ? QStringLiteral("cljg") : schema + QStringLiteral(".cljg"))
{
}

Status Store::read(const QString& sql, const QVariantList& values, const Visit& visit)
{
    return statements_.visitRows(kColumns + table_ + QLatin1Char(' ') + sql, values, rowOf, visit);
}

Result<std::optional<Row>> Store::row(const QString& clbh)
{
    return statements_.firstRow(kColumns + table_ + QStringLiteral(" where clbh=? order by rowid limit 1"), {clbh},
                                rowOf);
}

Status Store::everyRow(const Visit& visit)
{
    return read(QStringLiteral("order by clbh"), {}, visit);
}

Status Store::vessels(const Visit& visit)
{
    // The bounds are compared as text, not as numbers: a code starting "70- 10" is included, one
    // starting "70- 11" is not.
    return read(QStringLiteral("where substr(clbh,1,2)>='60' and substr(clbh,1,6)<'70- 11' order by rowid"), {}, visit);
}

Status Store::add(const QString& clbh, const std::optional<double>& clscj, const std::optional<double>& clbxj)
{
    return done(statements_.change(QStringLiteral("insert into %1 (clbh, clscj, clbxj) values (?, ?, ?)").arg(table_),
                                   {clbh, priceValue(clscj), priceValue(clbxj)}));
}

Result<int> Store::update(const QString& clbh, const std::optional<double>& clscj, const std::optional<double>& clbxj)
{
    return statements_.change(QStringLiteral("update %1 set clscj=?, clbxj=? where clbh=?").arg(table_),
                              {priceValue(clscj), priceValue(clbxj), clbh});
}

Status Store::put(const QString& clbh, const std::optional<double>& clscj, const std::optional<double>& clbxj)
{
    Result<QSqlQuery*> query =
        statements_.run(QStringLiteral("select rowid from %1 where clbh=? order by rowid limit 1").arg(table_), {clbh});
    if (!query.ok())
        return query.status();
    // The rowid is copied out before finish(), which gives up the result row. Finishing also ends
    // the reading of the table before the write below. An invalid value means the code has no row
    // yet.
    const QVariant rowid = (*query)->next() ? (*query)->value(0) : QVariant();
    (*query)->finish();
    if (!rowid.isValid())
        return add(clbh, clscj, clbxj);
    // Writing by rowid leaves further rows of the same code as they are, whereas update() changes
    // them all.
    return done(statements_.change(QStringLiteral("update %1 set clscj=?, clbxj=? where rowid=?").arg(table_),
                                   {priceValue(clscj), priceValue(clbxj), rowid}));
}

Status Store::setMarket(qint64 rowid, double clscj)
{
    return done(statements_.change(QStringLiteral("update %1 set clscj=? where rowid=?").arg(table_), {clscj, rowid}));
}

Status Store::setComparison(qint64 rowid, double clbxj)
{
    return done(statements_.change(QStringLiteral("update %1 set clbxj=? where rowid=?").arg(table_), {clbxj, rowid}));
}

Status Store::setMarketOfCode(const QString& clbh, const QVariant& clscj)
{
    // The variant is bound as it comes, so a null one clears the price to Null.
    return done(statements_.change(QStringLiteral("update %1 set clscj=? where clbh=?").arg(table_), {clscj, clbh}));
}

Status Store::remove(const QString& clbh)
{
    return done(statements_.change(QStringLiteral("delete from %1 where clbh=?").arg(table_), {clbh}));
}

} // namespace unitpricestore
