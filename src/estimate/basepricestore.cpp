/*
 * Builds the SQL for the `nhcl` table, runs it through one statement cache and turns result rows
 * into Row values. Full-row readings share a column list and a converter that must agree on
 * positions; the price-only pass has its own pair. Readings over many rows hand them one at a time
 * to a visitor, and price changes give back a row count. Of the caller's input only the schema
 * enters the SQL text.
 */
#include "estimate/basepricestore.h"

#include <QSqlQuery>

#include <algorithm>

namespace basepricestore {

namespace {

// The order here fixes the indexes that rowOf reads, so a column added or moved must be changed in
// both places.
const QString kColumns = QStringLiteral("select clbh, clmc, clsm, cldw, cljj, jj_id from ");

Row rowOf(const QSqlQuery& query)
{
    Row row;
    row.clbh = query.value(0).toString();
    row.clmc = query.value(1);
    row.clsm = query.value(2);
    row.cldw = query.value(3);
    if (const QVariant price = query.value(4); !price.isNull())
        row.cljj = price.toDouble();
    row.jj_id = query.value(5).toInt();
    return row;
}

Row priceRowOf(const QSqlQuery& query)
{
    Row row;
    row.clbh = query.value(0).toString();
    if (const QVariant price = query.value(1); !price.isNull())
        row.cljj = price.toDouble();
    return row;
}

// An empty price becomes an invalid QVariant, which Qt binds as NULL, so a Row without a price is
// added without one.
QVariant priceValue(const std::optional<double>& price)
{
    return price ? QVariant(*price) : QVariant();
}

} // namespace

Store::Store(QSqlDatabase library, QString operation, const QString& schema)
    : statements_(std::move(library), std::move(operation)),
      table_(schema.isEmpty() ? QStringLiteral("nhcl") : schema + QStringLiteral(".nhcl"))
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

Result<std::map<QString, Row>> Store::rows(const QStringList& codes)
{
    // Within SQLite's limit of bound values per statement.
    constexpr int kCodesPerStatement = 500;
    std::map<QString, Row> found;
    // 1200 codes run as three statements of 500, 500 and 200 marks. An empty list runs none and
    // gives an empty map.
    for (int start = 0; start < codes.size(); start += kCodesPerStatement) {
        QStringList marks;
        QVariantList values;
        for (int i = start; i < std::min<int>(start + kCodesPerStatement, codes.size()); ++i) {
            marks.append(QStringLiteral("?"));
            values.append(codes.at(i));
        }
        const QString where =
            QStringLiteral("where clbh in (") + marks.join(QLatin1Char(',')) + QStringLiteral(") order by rowid");
        Status status = read(where, values, [&found](const Row& row) {
            // emplace() leaves an existing key alone, so with rows arriving by rowid the first one
            // wins, also when the caller lists a code twice and it falls into two batches.
            found.emplace(row.clbh, row);
            return true;
        });
        if (!status.ok())
            return status;
    }
    return found;
}

Result<bool> Store::holds(const QString& clbh)
{
    Result<QSqlQuery*> query =
        statements_.run(QStringLiteral("select 1 from %1 where clbh=? limit 1").arg(table_), {clbh});
    if (!query.ok())
        return query.status();
    // The answer is taken before finish(), which drops the result and keeps the cached statement
    // from holding a read open until its next run.
    const bool held = (*query)->next();
    (*query)->finish();
    return held;
}

Result<int> Store::count()
{
    Result<QSqlQuery*> query = statements_.run(QStringLiteral("select count(*) from %1").arg(table_));
    if (!query.ok())
        return query.status();
    const int rows = (*query)->next() ? (*query)->value(0).toInt() : 0;
    (*query)->finish();
    return rows;
}

Status Store::everyRow(Order order, const Visit& visit)
{
    // Under Order::Code, rows that share a code come in no fixed order among themselves.
    return read(order == Order::Code ? QStringLiteral("order by clbh") : QStringLiteral("order by rowid"), {}, visit);
}

Status Store::everyPrice(Order order, const Visit& visit)
{
    return statements_.visitRows(QStringLiteral("select clbh, cljj from ") + table_
                                     + (order == Order::Code ? QStringLiteral(" order by clbh") : QStringLiteral(" order by rowid")),
                                 {}, priceRowOf, visit);
}

Status Store::inGroups(const QStringList& groups, Order order, const Visit& visit)
{
    // One mark stands for each group: two groups give `in (?,?)`. An empty list gives `in ()`,
    // which SQLite accepts and which matches no row. The list is not split as in rows(), so it
    // must fit the limit of bound values.
    QStringList marks;
    QVariantList values;
    for (const QString& group : groups) {
        marks.append(QStringLiteral("?"));
        values.append(group);
    }
    return read(QStringLiteral("where substr(clbh,1,6) in (") + marks.join(QLatin1Char(','))
                    + (order == Order::Code ? QStringLiteral(") order by clbh") : QStringLiteral(") order by rowid")),
                values, visit);
}

Status Store::between(const QString& from, const QString& to, const Visit& visit)
{
    return read(QStringLiteral("where clbh >= ? and clbh <= ? order by clbh"), {from, to}, visit);
}

Status Store::named(const QString& clmc, const Visit& visit)
{
    return read(QStringLiteral("where clmc=? order by rowid"), {clmc}, visit);
}

Status Store::kept(const Visit& visit)
{
    return read(QStringLiteral("where jj_id=1 order by clbh"), {}, visit);
}

Result<int> Store::setPrice(const QString& clbh, double cljj)
{
    // Changes every row of the code, not just the first one that row() returns.
    return statements_.change(QStringLiteral("update %1 set cljj=? where clbh=?").arg(table_), {cljj, clbh});
}

Result<int> Store::setPrices(const QList<std::pair<QString, double>>& prices)
{
    const QString sql = QStringLiteral("update %1 set cljj=? where clbh=?").arg(table_);
    int changed = 0;
    for (const auto& [code, price] : prices) {
        // The pair holds the code first, but the price is bound first, as the marks stand. A
        // failure stops here with the earlier prices already written; undoing them is up to the
        // caller's transaction. A code listed twice is counted twice and ends with its last price.
        Result<int> done = statements_.change(sql, {price, code});
        if (!done.ok())
            return done;
        changed += *done;
    }
    return changed;
}

Result<int> Store::setKeptPrice(const QString& clbh, double cljj)
{
    return statements_.change(QStringLiteral("update %1 set cljj=? where clbh=? and jj_id=1").arg(table_),
                              {cljj, clbh});
}

Result<int> Store::setEntry(const QString& clbh, const QString& clmc, const QVariant& clsm, double cljj)
{
    return statements_.change(QStringLiteral("update %1 set clmc=?, clsm=?, cljj=? where clbh=?").arg(table_),
                              {clmc, clsm, cljj, clbh});
}

Status Store::add(const Row& row)
{
    // row.jj_id is not written, whatever the caller set in it.
    Result<int> added = statements_.change(
        QStringLiteral("insert into %1 (clbh, clmc, cldw, clsm, cljj) values (?, ?, ?, ?, ?)").arg(table_),
        {row.clbh, row.clmc, row.cldw, row.clsm, priceValue(row.cljj)});
    return added.ok() ? Status::success() : added.status();
}

Status Store::removeFirst(const QString& clbh)
{
    // The inner select picks a single rowid, so later duplicates of the code stay. For an unknown
    // code it yields NULL, nothing matches, and the call still succeeds.
    Result<int> removed = statements_.change(
        QStringLiteral("delete from %1 where rowid = (select rowid from %1 where clbh=? order by rowid limit 1)")
            .arg(table_),
        {clbh});
    return removed.ok() ? Status::success() : removed.status();
}

} // namespace basepricestore
