#include "project/estimaterows.h"

#include "common/database.h"
#include "common/rangelist.h"

#include <QSqlError>

namespace estrows {

namespace {

QString driverText(const QSqlError& error)
{
    const QString text = error.text().trimmed();
    return text.isEmpty() ? QStringLiteral("unknown database error") : text;
}

// The twelve amount columns of dejg in their declared order.
const char* const kAmountColumns[12] = {"dejj",   "descj",  "debxj",  "jjrgf",  "jjclf",  "jjcjf",
                                        "scjrgf", "scjclf", "scjcjf", "bxjrgf", "bxjclf", "bxjcjf"};

// The columns of one flag, in the order a select lists and a decode reads them.
QStringList tableColumnsOf(unsigned flag)
{
    switch (flag) {
    case TableCol::rowid: return {QStringLiteral("rowid")};
    case TableCol::debh: return {QStringLiteral("debh")};
    case TableCol::demc: return {QStringLiteral("demc")};
    case TableCol::dedw: return {QStringLiteral("dedw")};
    case TableCol::gjbxh: return {QStringLiteral("gjbxh")};
    case TableCol::degcl: return {QStringLiteral("degcl")};
    case TableCol::degclsl: return {QStringLiteral("degclsl")};
    case TableCol::amounts: {
        QStringList list;
        for (const char* c : kAmountColumns)
            list.append(QString::fromLatin1(c));
        return list;
    }
    case TableCol::delx: return {QStringLiteral("delx")};
    case TableCol::tzxs: return {QStringLiteral("tzxs")};
    case TableCol::wh: return {QStringLiteral("wh")};
    case TableCol::yl1: return {QStringLiteral("yl1")};
    }
    return {};
}

QStringList lineColumnsOf(unsigned flag)
{
    switch (flag) {
    case LineCol::rowid: return {QStringLiteral("rowid")};
    case LineCol::gjbxh: return {QStringLiteral("gjbxh")};
    case LineCol::ljbh: return {QStringLiteral("ljbh")};
    case LineCol::ljmc: return {QStringLiteral("ljmc")};
    case LineCol::ljsx: return {QStringLiteral("ljsx")};
    case LineCol::de: return {QStringLiteral("de")};
    case LineCol::kh: return {QStringLiteral("kh")};
    case LineCol::delx: return {QStringLiteral("delx")};
    case LineCol::wh: return {QStringLiteral("wh")};
    case LineCol::prices: return {QStringLiteral("jj"), QStringLiteral("scj"), QStringLiteral("bxj")};
    }
    return {};
}

constexpr unsigned kTableFlags = 12;
constexpr unsigned kLineFlags = 10;

template <class ColumnsOf>
QStringList columnList(Cols cols, unsigned flags, ColumnsOf columnsOf)
{
    QStringList list;
    for (unsigned i = 0; i < flags; ++i)
        if (cols & (1u << i))
            list += columnsOf(1u << i);
    return list;
}

// The values of `cols` of a table row, in the order of columnList.
QVariantList tableValues(const TableRow& row, Cols cols)
{
    QVariantList values;
    if (cols & TableCol::debh)
        values.append(row.debhNull ? QVariant(QMetaType(QMetaType::Int)) : QVariant(row.debh));
    if (cols & TableCol::demc)
        values.append(row.demc);
    if (cols & TableCol::dedw)
        values.append(row.dedw);
    if (cols & TableCol::gjbxh)
        values.append(row.gjbxh);
    if (cols & TableCol::degcl)
        values.append(row.degcl);
    if (cols & TableCol::degclsl)
        values.append(row.degclsl);
    if (cols & TableCol::amounts)
        for (double amount : row.amounts)
            values.append(amount);
    if (cols & TableCol::delx)
        values.append(row.delx);
    if (cols & TableCol::tzxs)
        values.append(row.tzxsNull ? QVariant(QMetaType(QMetaType::Double)) : QVariant(row.tzxs));
    if (cols & TableCol::wh)
        values.append(row.wh);
    if (cols & TableCol::yl1)
        values.append(row.yl1);
    return values;
}

QVariantList lineValues(const LineRow& line, Cols cols)
{
    QVariantList values;
    if (cols & LineCol::gjbxh)
        values.append(line.gjbxh);
    if (cols & LineCol::ljbh)
        values.append(line.ljbh);
    if (cols & LineCol::ljmc)
        values.append(line.ljmc.isValid() ? line.ljmc : QVariant(QMetaType(QMetaType::QString)));
    if (cols & LineCol::ljsx)
        values.append(line.ljsx);
    if (cols & LineCol::de)
        values.append(line.de);
    if (cols & LineCol::kh)
        values.append(line.kh);
    if (cols & LineCol::delx)
        values.append(line.delx);
    if (cols & LineCol::wh)
        values.append(line.wh);
    if (cols & LineCol::prices)
        values << line.prices.base << line.prices.market << line.prices.comparison;
    return values;
}

QString assignments(const QStringList& columns)
{
    QStringList parts;
    for (const QString& c : columns)
        parts.append(c + QStringLiteral("=?"));
    return parts.join(QStringLiteral(", "));
}

QString insertSql(const QString& table, const QStringList& columns)
{
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks.append(QStringLiteral("?"));
    return QStringLiteral("insert into %1 (%2) values (%3)")
        .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
}

const QString kTableOrderSql[] = {QStringLiteral(" order by gjbxh, rowid"), QStringLiteral(" order by rowid"),
                                  QStringLiteral(" order by gjbxh")};
const QString kLineOrderSql[] = {QStringLiteral(" order by gjbxh, ljsx, rowid"), QStringLiteral(" order by rowid"),
                                 QString(), QStringLiteral(" order by gjbxh, rowid")};

// The select list of `cols`, in the order the decode below reads them.
QString tableSelectList(Cols cols)
{
    return columnList(cols, kTableFlags, tableColumnsOf).join(QStringLiteral(", "));
}

QString lineSelectList(Cols cols)
{
    return columnList(cols, kLineFlags, lineColumnsOf).join(QStringLiteral(", "));
}

TableRow decodeTable(const QSqlQuery& q, Cols cols)
{
    TableRow row;
    int i = 0;
    // The next column's value, its flag noted when it is Null.
    auto next = [&](unsigned flag) {
        QVariant v = q.value(i++);
        if (v.isNull())
            row.nulls |= flag;
        return v;
    };
    if (cols & TableCol::rowid)
        row.rowId = next(TableCol::rowid).toLongLong();
    if (cols & TableCol::debh) {
        row.debh = next(TableCol::debh).toInt();
        row.debhNull = row.nulls & TableCol::debh;
    }
    if (cols & TableCol::demc)
        row.demc = next(TableCol::demc).toString();
    if (cols & TableCol::dedw)
        row.dedw = next(TableCol::dedw).toString();
    if (cols & TableCol::gjbxh)
        row.gjbxh = next(TableCol::gjbxh).toInt();
    if (cols & TableCol::degcl)
        row.degcl = next(TableCol::degcl).toDouble();
    if (cols & TableCol::degclsl)
        row.degclsl = next(TableCol::degclsl).toDouble();
    if (cols & TableCol::amounts)
        for (size_t k = 0; k < row.amounts.size(); ++k) {
            const QVariant v = q.value(i++);
            if (v.isNull()) {
                row.nulls |= TableCol::amounts;
                row.amountNulls |= 1u << k;
            }
            row.amounts[k] = v.toDouble();
        }
    if (cols & TableCol::delx) {
        const QVariant delx = next(TableCol::delx);
        row.delx = delx.isNull() ? QString() : delx.toString();
    }
    if (cols & TableCol::tzxs) {
        row.tzxs = next(TableCol::tzxs).toDouble();
        row.tzxsNull = row.nulls & TableCol::tzxs;
    }
    if (cols & TableCol::wh)
        row.wh = next(TableCol::wh).toInt();
    if (cols & TableCol::yl1)
        row.yl1 = next(TableCol::yl1);
    return row;
}

LineRow decodeLine(const QSqlQuery& q, Cols cols)
{
    LineRow line;
    int i = 0;
    auto next = [&](unsigned flag) {
        QVariant v = q.value(i++);
        if (v.isNull())
            line.nulls |= flag;
        return v;
    };
    if (cols & LineCol::rowid)
        line.rowId = next(LineCol::rowid).toLongLong();
    if (cols & LineCol::gjbxh)
        line.gjbxh = next(LineCol::gjbxh).toInt();
    if (cols & LineCol::ljbh)
        line.ljbh = next(LineCol::ljbh).toString();
    if (cols & LineCol::ljmc)
        line.ljmc = next(LineCol::ljmc);
    if (cols & LineCol::ljsx)
        line.ljsx = next(LineCol::ljsx).toInt();
    if (cols & LineCol::de)
        line.de = next(LineCol::de).toDouble();
    if (cols & LineCol::kh)
        line.kh = next(LineCol::kh).toInt();
    if (cols & LineCol::delx)
        line.delx = next(LineCol::delx).toInt();
    if (cols & LineCol::wh)
        line.wh = next(LineCol::wh).toInt();
    if (cols & LineCol::prices) {
        line.prices.base = next(LineCol::prices).toDouble();
        line.prices.market = next(LineCol::prices).toDouble();
        line.prices.comparison = next(LineCol::prices).toDouble();
    }
    return line;
}

} // namespace

// ----- Store -----------------------------------------------------------------

Store::Store(QSqlDatabase project) : project_(std::move(project)) {}

Store::~Store() = default;

Result<QSqlQuery*> Store::run(const QString& sql, const QVariantList& values, const QString& operation)
{
    const QString what = operation.isEmpty() ? sql : operation;
    std::shared_ptr<QSqlQuery>& query = statements_[sql];
    if (!query) {
        auto prepared = std::make_shared<QSqlQuery>(project_);
        prepared->setForwardOnly(true);
        if (!prepared->prepare(sql))
            return Status::failure(what, driverText(prepared->lastError()));
        query = std::move(prepared);
    }
    for (int i = 0; i < values.size(); ++i)
        query->bindValue(i, values.at(i));
    if (!query->exec()) {
        Status failure = Status::failure(what, driverText(query->lastError()));
        query->finish();
        return failure;
    }
    return query.get();
}

const QString& Store::sqlFor(quint64 key, const std::function<QString()>& build)
{
    auto it = texts_.find(key);
    if (it == texts_.end())
        it = texts_.insert(key, build());
    return *it;
}

namespace {

// The kinds of statement built from a column set (the high half of a text key).
enum Built : quint64 {
    SelectTables = 1, SelectTable, InsertTable, UpdateTables, UpdateFirstTable, UpdateTableAt, UpdateLastTable,
    SelectLines, SelectLinesOf, SelectLinesWithCode, InsertLine, UpdateLineAt, SelectFullLines, InsertFullLine,
};

quint64 keyOf(Built kind, Cols cols, int variant = 0)
{
    return (quint64(kind) << 40) | (quint64(variant) << 32) | cols;
}

// Walks a select to its end, then releases it.
template <class Decode>
Status walk(QSqlQuery& query, const QString& operation, Decode decode)
{
    while (query.next())
        decode(query);
    const QSqlError error = query.lastError();
    query.finish();
    if (error.isValid())
        return Status::failure(operation, driverText(error));
    return Status::success();
}

Result<int> intScalar(Result<QSqlQuery*> query)
{
    if (!query.ok())
        return query.status();
    QSqlQuery& q = **query;
    const int value = q.next() ? q.value(0).toInt() : 0;
    q.finish();
    return value;
}

} // namespace

Status Store::eachTable(Cols cols, TableOrder order, const std::function<void(const TableRow&)>& row,
                        const QString& operation)
{
    const QString& sql = sqlFor(keyOf(SelectTables, cols, static_cast<int>(order)), [&] {
        return QStringLiteral("select ") + tableSelectList(cols) + QStringLiteral(" from dejg")
            + kTableOrderSql[static_cast<int>(order)];
    });
    Result<QSqlQuery*> query = run(sql, {}, operation);
    if (!query.ok())
        return query.status();
    return walk(**query, operation, [&](const QSqlQuery& q) { row(decodeTable(q, cols)); });
}

Result<std::vector<TableRow>> Store::tables(Cols cols, TableOrder order, const QString& operation)
{
    std::vector<TableRow> rows;
    Status status = eachTable(cols, order, [&](const TableRow& row) { rows.push_back(row); }, operation);
    if (!status.ok())
        return status;
    return rows;
}

namespace {

const QString kFirstOfNumber = QStringLiteral(" from dejg where gjbxh=? order by rowid limit 1");

} // namespace

Result<std::optional<TableRow>> Store::table(int gjbxh, Cols cols, const QString& operation)
{
    const QString& sql =
        sqlFor(keyOf(SelectTable, cols), [&] { return QStringLiteral("select ") + tableSelectList(cols) + kFirstOfNumber; });
    Result<QSqlQuery*> query = run(sql, {gjbxh}, operation);
    if (!query.ok())
        return query.status();
    std::optional<TableRow> row;
    if ((*query)->next())
        row = decodeTable(**query, cols);
    (*query)->finish();
    return row;
}

Result<std::optional<TableRow>> Store::tableOf(const QSqlDatabase& file, int gjbxh, Cols cols, const QString& operation)
{
    Store store(file);
    return store.table(gjbxh, cols, operation);
}

Result<bool> Store::hasTables(const QString& operation)
{
    Result<QSqlQuery*> query = run(QStringLiteral("select 1 from dejg limit 1"), {}, operation);
    if (!query.ok())
        return query.status();
    const bool any = (*query)->next();
    (*query)->finish();
    return any;
}

Result<int> Store::tableCount(const QString& operation)
{
    return intScalar(run(QStringLiteral("select count(*) from dejg"), {}, operation));
}

Result<int> Store::tableCount(int gjbxh, const QString& operation)
{
    return intScalar(run(QStringLiteral("select count(*) from dejg where gjbxh=?"), {gjbxh}, operation));
}

Result<int> Store::zeroQuantityCount(const QString& operation)
{
    return intScalar(run(QStringLiteral("select count(*) from dejg where degcl=0"), {}, operation));
}

Result<std::pair<int, int>> Store::tableCountAndHighest(const QString& operation)
{
    Result<QSqlQuery*> query = run(QStringLiteral("select count(*), max(gjbxh) from dejg"), {}, operation);
    if (!query.ok())
        return query.status();
    std::pair<int, int> found{0, 0};
    if ((*query)->next())
        found = {(*query)->value(0).toInt(), (*query)->value(1).toInt()};
    (*query)->finish();
    return found;
}

Result<std::optional<int>> Store::highestNumber(const QString& operation)
{
    Result<QSqlQuery*> query = run(QStringLiteral("select max(gjbxh) from dejg"), {}, operation);
    if (!query.ok())
        return query.status();
    std::optional<int> highest;
    if ((*query)->next() && !(*query)->value(0).isNull())
        highest = (*query)->value(0).toInt();
    (*query)->finish();
    return highest;
}

Result<int> Store::badNumberCount(bool tables, int lowest, const QString& operation)
{
    return intScalar(run(QStringLiteral("select count(*) from %1 where typeof(gjbxh) not in ('integer', 'real') "
                                        "or gjbxh <> cast(gjbxh as integer) or gjbxh < ? or gjbxh > 32767")
                             .arg(tables ? QStringLiteral("dejg") : QStringLiteral("data")),
                         {lowest}, operation));
}

Result<int> Store::highestAbsoluteNumber(const QString& operation)
{
    int highest = 0;
    for (const char* sql : {"select max(abs(gjbxh)) from dejg", "select max(abs(gjbxh)) from data"}) {
        Result<int> max = intScalar(run(QString::fromLatin1(sql), {}, operation));
        if (!max.ok())
            return max.status();
        highest = std::max(highest, *max);
    }
    return highest;
}

Status Store::insertTable(const TableRow& row, Cols cols, const QString& operation)
{
    const QString& sql = sqlFor(keyOf(InsertTable, cols), [&] {
        return insertSql(QStringLiteral("dejg"), columnList(cols & ~TableCol::rowid, kTableFlags, tableColumnsOf));
    });
    Result<QSqlQuery*> query = run(sql, tableValues(row, cols), operation);
    return query.ok() ? Status::success() : query.status();
}

namespace {

QString tableUpdate(Cols cols, const QString& where)
{
    return QStringLiteral("update dejg set ")
        + assignments(columnList(cols & ~TableCol::rowid, kTableFlags, tableColumnsOf)) + where;
}

} // namespace

Status Store::updateTables(int gjbxh, const TableRow& values, Cols cols, const QString& operation)
{
    const QString& sql = sqlFor(keyOf(UpdateTables, cols), [&] { return tableUpdate(cols, QStringLiteral(" where gjbxh=?")); });
    Result<QSqlQuery*> query = run(sql, tableValues(values, cols) << gjbxh, operation);
    return query.ok() ? Status::success() : query.status();
}

Result<int> Store::updateFirstTable(int gjbxh, const TableRow& values, Cols cols, const QString& operation)
{
    const QString& sql = sqlFor(keyOf(UpdateFirstTable, cols), [&] {
        return tableUpdate(cols, QStringLiteral(" where rowid=(select rowid from dejg where gjbxh=? order by rowid limit 1)"));
    });
    Result<QSqlQuery*> query = run(sql, tableValues(values, cols) << gjbxh, operation);
    if (!query.ok())
        return query.status();
    return (*query)->numRowsAffected();
}

Status Store::updateTableAt(qint64 rowId, const TableRow& values, Cols cols, const QString& operation)
{
    const QString& sql = sqlFor(keyOf(UpdateTableAt, cols), [&] { return tableUpdate(cols, QStringLiteral(" where rowid=?")); });
    Result<QSqlQuery*> query = run(sql, tableValues(values, cols) << rowId, operation);
    return query.ok() ? Status::success() : query.status();
}

Status Store::updateLastInsertedTable(const TableRow& values, Cols cols, const QString& operation)
{
    const QString& sql = sqlFor(keyOf(UpdateLastTable, cols),
                                [&] { return tableUpdate(cols, QStringLiteral(" where rowid=last_insert_rowid()")); });
    Result<QSqlQuery*> query = run(sql, tableValues(values, cols), operation);
    return query.ok() ? Status::success() : query.status();
}

Status Store::shiftTableNumbersDown(int by, int from, const QString& operation)
{
    Result<QSqlQuery*> query = run(QStringLiteral("update dejg set gjbxh=gjbxh-? where gjbxh>=?"), {by, from}, operation);
    return query.ok() ? Status::success() : query.status();
}

Status Store::deleteTables(int gjbxh, const QString& operation)
{
    Result<QSqlQuery*> query = run(QStringLiteral("delete from dejg where gjbxh=?"), {gjbxh}, operation);
    return query.ok() ? Status::success() : query.status();
}

Status Store::deleteTableAt(qint64 rowId, const QString& operation)
{
    Result<QSqlQuery*> query = run(QStringLiteral("delete from dejg where rowid=?"), {rowId}, operation);
    return query.ok() ? Status::success() : query.status();
}

Status Store::copyTableAt(qint64 rowId, const QString& /*operation*/)
{
    return db::copyRowsByPosition(project_, QStringLiteral("dejg"), project_, QStringLiteral("dejg"),
                                  QStringLiteral("rowid=?"), {rowId});
}

namespace {

QStringList quoted(const QStringList& names)
{
    QStringList result;
    for (const QString& n : names)
        result.append(db::ident(n));
    return result;
}

QString marks(qsizetype count)
{
    QStringList m;
    for (qsizetype i = 0; i < count; ++i)
        m.append(QStringLiteral("?"));
    return m.join(QLatin1Char(','));
}

constexpr int kNumberPositionDejg = 3; // dejg.gjbxh
constexpr int kNumberPositionData = 0; // data.gjbxh

// Copies the rows of `table` selected by `where` from `source` into the same
// table of `target`, column by declared position, setting position
// `numberPosition` to `number`. Rows are taken in `order`.
Status copyRows(const QSqlDatabase& source, const QSqlDatabase& target, const QString& table, const QString& where,
                const QVariantList& values, const QString& order, int numberPosition, int number,
                const QString& operation)
{
    const QStringList from = db::columns(source, table);
    const QStringList to = db::columns(target, table);
    const qsizetype count = std::min(from.size(), to.size());
    if (count <= numberPosition)
        return Status::failure(operation, QStringLiteral("the table %1 lacks its columns").arg(table));
    std::vector<QVariantList> rows;
    {
        Result<QSqlQuery> query = db::exec(source,
                                           QStringLiteral("select ") + quoted(from.mid(0, count)).join(QLatin1Char(','))
                                               + QStringLiteral(" from ") + db::ident(table) + QStringLiteral(" where ")
                                               + where + QStringLiteral(" order by ") + order,
                                           values, operation);
        if (!query.ok())
            return query.status();
        while (query->next()) {
            QVariantList row;
            for (qsizetype i = 0; i < count; ++i)
                row.append(query->value(int(i)));
            row[numberPosition] = number;
            rows.push_back(std::move(row));
        }
    }
    QSqlQuery insert(target);
    if (!insert.prepare(QStringLiteral("insert into ") + db::ident(table) + QStringLiteral(" (")
                        + quoted(to.mid(0, count)).join(QLatin1Char(',')) + QStringLiteral(") values (") + marks(count)
                        + QLatin1Char(')')))
        return Status::failure(operation, driverText(insert.lastError()));
    for (const QVariantList& row : rows) {
        for (qsizetype i = 0; i < count; ++i)
            insert.bindValue(int(i), row.at(i));
        if (!insert.exec())
            return Status::failure(operation, driverText(insert.lastError()));
    }
    return Status::success();
}

Status queryFailure(const QString& operation, const QString& what, const QSqlQuery& query)
{
    const QString text = query.lastError().text().trimmed();
    return Status::failure(operation, what + QStringLiteral(": ")
                                          + (text.isEmpty() ? QStringLiteral("unknown database error") : text));
}

// Where each copied table keeps its number: position 0 of `data`, 3 of `dejg`.
// Only lines of a table travel: a line of no table (number 0) would join the
// receiving file's last table once shifted.
struct CopiedTable {
    const char* name;
    int numberPosition;
    const char* filter;
    const char* order;
};
const CopiedTable kCopied[] = {
    {"data", 0, "where gjbxh in (select gjbxh from dejg)", "rowid"},
    {"dejg", 3, "", "gjbxh, rowid"},
};

Status copyShifted(const QSqlDatabase& source, const QSqlDatabase& target, const CopiedTable& table, int offset,
                   const QString& operation)
{
    const QString name = QString::fromLatin1(table.name);
    const QStringList from = db::columns(source, name);
    const QStringList to = db::columns(target, name);
    const int n = int(std::min(from.size(), to.size()));
    if (n <= table.numberPosition)
        return Status::failure(operation, QStringLiteral("the table %1 lacks its layout").arg(name));

    QStringList selected;
    QStringList inserted;
    QStringList marks;
    for (int i = 0; i < n; ++i) {
        selected << db::ident(from.at(i));
        inserted << db::ident(to.at(i));
        marks << QStringLiteral("?");
    }
    QSqlQuery select(source);
    select.setForwardOnly(true);
    if (!select.exec(QStringLiteral("select %1 from %2 %3 order by %4")
                         .arg(selected.join(QStringLiteral(", ")), db::ident(name), QString::fromLatin1(table.filter),
                              QString::fromLatin1(table.order))))
        return queryFailure(operation, QStringLiteral("read ") + name, select);
    QSqlQuery insert(target);
    if (!insert.prepare(QStringLiteral("insert into %1 (%2) values (%3)")
                            .arg(db::ident(name), inserted.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")))))
        return queryFailure(operation, QStringLiteral("prepare ") + name, insert);
    while (select.next()) {
        for (int i = 0; i < n; ++i) {
            QVariant value = select.value(i);
            if (i == table.numberPosition)
                value = value.toInt() + offset;
            insert.bindValue(i, value);
        }
        if (!insert.exec())
            return queryFailure(operation, QStringLiteral("write ") + name, insert);
    }
    if (select.lastError().isValid())
        return queryFailure(operation, QStringLiteral("read ") + name, select);
    return Status::success();
}

} // namespace

Status Store::appendShiftedFrom(const QSqlDatabase& source, int offset, const QString& operation)
{
    for (const CopiedTable& table : kCopied) {
        Status status = copyShifted(source, project_, table, offset, operation);
        if (!status.ok())
            return status;
    }
    return Status::success();
}

Status Store::copyTableFrom(const QSqlDatabase& source, qint64 rowId, int gjbxh, int newNumber, const QString& operation)
{
    Status copied = copyRows(source, project_, QStringLiteral("dejg"), QStringLiteral("rowid=?"), {rowId},
                             QStringLiteral("rowid"), kNumberPositionDejg, newNumber, operation);
    if (copied.ok())
        copied = copyRows(source, project_, QStringLiteral("data"), QStringLiteral("gjbxh=?"), {gjbxh},
                          QStringLiteral("ljsx, rowid"), kNumberPositionData, newNumber, operation);
    return copied;
}

// ----- data -------------------------------------------------------------------

Status Store::eachLine(Cols cols, LineOrder order, const std::function<void(const LineRow&)>& line,
                       const QString& operation)
{
    const QString& sql = sqlFor(keyOf(SelectLines, cols, static_cast<int>(order)), [&] {
        return QStringLiteral("select ") + lineSelectList(cols) + QStringLiteral(" from data")
            + kLineOrderSql[static_cast<int>(order)];
    });
    Result<QSqlQuery*> query = run(sql, {}, operation);
    if (!query.ok())
        return query.status();
    return walk(**query, operation, [&](const QSqlQuery& q) { line(decodeLine(q, cols)); });
}

Status Store::scanLines(Cols cols, LineOrder order, const std::function<Status(const LineRow&)>& line,
                        const QString& operation)
{
    Status stopped = Status::success();
    const QString& sql = sqlFor(keyOf(SelectLines, cols, static_cast<int>(order)), [&] {
        return QStringLiteral("select ") + lineSelectList(cols) + QStringLiteral(" from data")
            + kLineOrderSql[static_cast<int>(order)];
    });
    Result<QSqlQuery*> query = run(sql, {}, operation);
    if (!query.ok())
        return query.status();
    QSqlQuery& q = **query;
    while (q.next()) {
        stopped = line(decodeLine(q, cols));
        if (!stopped.ok()) {
            q.finish();
            return stopped;
        }
    }
    const QSqlError error = q.lastError();
    q.finish();
    if (error.isValid())
        return Status::failure(operation, driverText(error));
    return Status::success();
}

Status Store::eachLineOf(int gjbxh, Cols cols, const std::function<void(const LineRow&)>& line,
                         const QString& operation)
{
    const QString& sql = sqlFor(keyOf(SelectLinesOf, cols), [&] {
        return QStringLiteral("select ") + lineSelectList(cols) + QStringLiteral(" from data where gjbxh=? order by ljsx, rowid");
    });
    Result<QSqlQuery*> query = run(sql, {gjbxh}, operation);
    if (!query.ok())
        return query.status();
    return walk(**query, operation, [&](const QSqlQuery& q) { line(decodeLine(q, cols)); });
}

Result<std::vector<LineRow>> Store::linesOf(int gjbxh, Cols cols, const QString& operation)
{
    std::vector<LineRow> lines;
    Status status = eachLineOf(gjbxh, cols, [&](const LineRow& line) { lines.push_back(line); }, operation);
    if (!status.ok())
        return status;
    return lines;
}

Status Store::eachLineWithCode(const QString& ljbh, Cols cols, const std::function<void(const LineRow&)>& line,
                               const QString& operation)
{
    const QString& sql = sqlFor(keyOf(SelectLinesWithCode, cols), [&] {
        return QStringLiteral("select ") + lineSelectList(cols) + QStringLiteral(" from data where ljbh=?");
    });
    Result<QSqlQuery*> query = run(sql, {ljbh}, operation);
    if (!query.ok())
        return query.status();
    return walk(**query, operation, [&](const QSqlQuery& q) { line(decodeLine(q, cols)); });
}

std::optional<QString> tableRangeSql(const QString& rangeList)
{
    const std::optional<QString> condition = rangelist::tableRangeCondition(rangeList);
    if (!condition)
        return std::nullopt;
    return QStringLiteral("select * from data where (") + *condition + QLatin1Char(')');
}

std::optional<QString> componentRangeSql(const QString& rangeList, const QString& resourceCode)
{
    const std::optional<QString> condition = rangelist::tableRangeCondition(rangeList);
    if (!condition || resourceCode.contains(QChar(0)))
        return std::nullopt;
    QString code = resourceCode;
    code.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QStringLiteral("select * from data where ljbh='") + code + QStringLiteral("' and (") + *condition
        + QLatin1Char(')');
}

Result<int> Store::lineCount(const QString& operation)
{
    return intScalar(run(QStringLiteral("select count(*) from data"), {}, operation));
}

Result<std::optional<std::pair<int, int>>> Store::lineNumberBounds(const QString& operation)
{
    // One statement; each bound is a subquery of its own, so both still come
    // from the index rather than from the lines.
    Result<QSqlQuery*> query =
        run(QStringLiteral("select (select min(gjbxh) from data), (select max(gjbxh) from data)"), {}, operation);
    if (!query.ok())
        return query.status();
    QSqlQuery& q = **query;
    std::optional<std::pair<int, int>> bounds;
    if (q.next() && !q.value(0).isNull())
        bounds = std::pair{q.value(0).toInt(), q.value(1).toInt()};
    q.finish();
    return bounds;
}

Status Store::insertLine(const LineRow& line, Cols cols, const QString& operation)
{
    const QString& sql = sqlFor(keyOf(InsertLine, cols), [&] {
        return insertSql(QStringLiteral("data"), columnList(cols & ~LineCol::rowid, kLineFlags, lineColumnsOf));
    });
    Result<QSqlQuery*> query = run(sql, lineValues(line, cols), operation);
    return query.ok() ? Status::success() : query.status();
}

Status Store::updateLineAt(qint64 rowId, const LineRow& values, Cols cols, const QString& operation)
{
    const QString& sql = sqlFor(keyOf(UpdateLineAt, cols), [&] {
        return QStringLiteral("update data set ") + assignments(columnList(cols & ~LineCol::rowid, kLineFlags, lineColumnsOf))
            + QStringLiteral(" where rowid=?");
    });
    Result<QSqlQuery*> query = run(sql, lineValues(values, cols) << rowId, operation);
    return query.ok() ? Status::success() : query.status();
}

Status Store::renumberLines(int from, int to, const QString& operation)
{
    Result<QSqlQuery*> query = run(QStringLiteral("update data set gjbxh=? where gjbxh=?"), {to, from}, operation);
    return query.ok() ? Status::success() : query.status();
}

Status Store::shiftLineNumbersDown(int by, int from, const QString& operation)
{
    Result<QSqlQuery*> query = run(QStringLiteral("update data set gjbxh=gjbxh-? where gjbxh>=?"), {by, from}, operation);
    return query.ok() ? Status::success() : query.status();
}

Status Store::deleteLines(int gjbxh, const QString& operation)
{
    Result<QSqlQuery*> query = run(QStringLiteral("delete from data where gjbxh=?"), {gjbxh}, operation);
    return query.ok() ? Status::success() : query.status();
}

Status Store::deleteLinesOfKind(int gjbxh, int delx, const QString& operation)
{
    Result<QSqlQuery*> query = run(QStringLiteral("delete from data where gjbxh=? and delx=?"), {gjbxh, delx}, operation);
    return query.ok() ? Status::success() : query.status();
}

Status Store::deleteLinesAbove(int gjbxh, const QString& operation)
{
    Result<QSqlQuery*> query = run(QStringLiteral("delete from data where gjbxh>?"), {gjbxh}, operation);
    return query.ok() ? Status::success() : query.status();
}

Result<int> Store::deleteOrphanLines(const QString& operation)
{
    Result<QSqlQuery*> query =
        run(QStringLiteral("delete from data where gjbxh not in (select gjbxh from dejg)"), {}, operation);
    if (!query.ok())
        return query.status();
    return (*query)->numRowsAffected();
}

const QStringList& Store::dataColumns()
{
    if (dataColumns_.isEmpty())
        dataColumns_ = db::columns(project_, QStringLiteral("data"));
    return dataColumns_;
}

Status Store::eachFullLineOf(int gjbxh, const std::function<void(const QVariantList&)>& row, const QString& operation)
{
    const QStringList& columns = dataColumns();
    const QString& sql = sqlFor(keyOf(SelectFullLines, 0), [&] {
        QStringList quoted;
        for (const QString& c : columns)
            quoted.append(db::ident(c));
        return QStringLiteral("select ") + quoted.join(QLatin1Char(','))
            + QStringLiteral(" from data where gjbxh=? order by ljsx, rowid");
    });
    Result<QSqlQuery*> query = run(sql, {gjbxh}, operation);
    if (!query.ok())
        return query.status();
    return walk(**query, operation, [&](const QSqlQuery& q) {
        QVariantList values;
        for (int i = 0; i < columns.size(); ++i)
            values.append(q.value(i));
        row(values);
    });
}

Status Store::insertFullLine(const QVariantList& row, const QString& operation)
{
    const QString& sql = sqlFor(keyOf(InsertFullLine, 0), [&] {
        QStringList quoted;
        QStringList marks;
        for (const QString& c : dataColumns()) {
            quoted.append(db::ident(c));
            marks.append(QStringLiteral("?"));
        }
        return QStringLiteral("insert into data (") + quoted.join(QLatin1Char(',')) + QStringLiteral(") values (")
            + marks.join(QLatin1Char(',')) + QLatin1Char(')');
    });
    Result<QSqlQuery*> query = run(sql, row, operation);
    return query.ok() ? Status::success() : query.status();
}

} // namespace estrows
