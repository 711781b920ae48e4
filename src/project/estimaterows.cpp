/*
 * Reads and writes the estimate tables (dejg) and their component lines (data) of a project file.
 * Callers name columns by flags, which the field lists turn into a select list, bound values or a
 * decoded row, all in one order. sqlFor() keeps each built text, and Store::run() one prepared
 * query for each text, so repeated calls only bind and run. That query is shared: a callback must
 * not start the same statement on the same Store while it is being walked. Tables and lines are
 * joined by gjbxh alone, and each update, shift or delete changes only one side.
 */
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

// Reads the columns of a select in turn, noting each Null among the row's
// `nulls` under the flag it belongs to (a Null reads as 0 or empty).
struct Reader {
    // nulls refers to the row being filled, and i moves on by one column with every next(). A read
    // function must therefore call next() exactly once for each column its field lists; one call
    // too few or too many shifts every later field.
    const QSqlQuery& query;
    unsigned& nulls;
    int i = 0;

    QVariant next(unsigned flag)
    {
        QVariant v = query.value(i++);
        // Columns that share a flag, such as the twelve amounts, also share the bit: it says that
        // at least one of them was Null, not which.
        if (v.isNull())
            nulls |= flag;
        return v;
    }
};

// One column flag of a row type: its columns in the order a select lists
// them, how a write binds the row's field (none for a column only read) and
// how a read fills it. The flags stand in bit order, which is the order of
// every select list, value list and decode, so this is the only place a
// column meets its field.
template <class Row>
struct Field {
    unsigned flag;
    QStringList columns;
    // bind must append as many values as columns has names, since the statements pair them by
    // position. A nullptr keeps the field out of valuesOf().
    void (*bind)(const Row&, QVariantList&);
    void (*read)(Row&, Reader&);
};

const std::vector<Field<TableRow>>& tableFields()
{
    using C = TableCol;
    using R = TableRow;
    using V = QVariantList;
    static const std::vector<Field<TableRow>> fields = [] {
        QStringList amounts;
        for (const char* c : kAmountColumns)
            amounts.append(QString::fromLatin1(c));
        return std::vector<Field<TableRow>>{
            {C::rowid, {QStringLiteral("rowid")}, nullptr,
             [](R& r, Reader& in) { r.rowId = in.next(C::rowid).toLongLong(); }},
            {C::debh, {QStringLiteral("debh")},
             [](const R& r, V& v) { v.append(r.debhNull ? QVariant(QMetaType(QMetaType::Int)) : QVariant(r.debh)); },
             [](R& r, Reader& in) {
                 // next() sets the Null bit in r.nulls, so it has to run before the bit is tested.
                 // A Null debh thus reads as 0 with debhNull true, and is written back as Null
                 // rather than as 0.
                 r.debh = in.next(C::debh).toInt();
                 r.debhNull = r.nulls & C::debh;
             }},
            {C::demc, {QStringLiteral("demc")}, [](const R& r, V& v) { v.append(r.demc); },
             [](R& r, Reader& in) { r.demc = in.next(C::demc).toString(); }},
            {C::dedw, {QStringLiteral("dedw")}, [](const R& r, V& v) { v.append(r.dedw); },
             [](R& r, Reader& in) { r.dedw = in.next(C::dedw).toString(); }},
            {C::gjbxh, {QStringLiteral("gjbxh")}, [](const R& r, V& v) { v.append(r.gjbxh); },
             [](R& r, Reader& in) { r.gjbxh = in.next(C::gjbxh).toInt(); }},
            {C::degcl, {QStringLiteral("degcl")}, [](const R& r, V& v) { v.append(r.degcl); },
             [](R& r, Reader& in) { r.degcl = in.next(C::degcl).toDouble(); }},
            {C::degclsl, {QStringLiteral("degclsl")}, [](const R& r, V& v) { v.append(r.degclsl); },
             [](R& r, Reader& in) { r.degclsl = in.next(C::degclsl).toDouble(); }},
            {C::amounts, amounts,
             [](const R& r, V& v) {
                 for (double amount : r.amounts)
                     v.append(amount);
             },
             [](R& r, Reader& in) {
                 // amountNulls tells which amounts were Null: bit k belongs to amount k. A Null
                 // descj, the second column, gives k = 1, sets the bit with value 2 and leaves
                 // amounts[1] at 0.
                 for (size_t k = 0; k < r.amounts.size(); ++k) {
                     const QVariant v = in.next(C::amounts);
                     if (v.isNull())
                         r.amountNulls |= 1u << k;
                     r.amounts[k] = v.toDouble();
                 }
             }},
            {C::delx, {QStringLiteral("delx")}, [](const R& r, V& v) { v.append(r.delx); },
             [](R& r, Reader& in) {
                 const QVariant delx = in.next(C::delx);
                 r.delx = delx.isNull() ? QString() : delx.toString();
             }},
            {C::tzxs, {QStringLiteral("tzxs")},
             [](const R& r, V& v) { v.append(r.tzxsNull ? QVariant(QMetaType(QMetaType::Double)) : QVariant(r.tzxs)); },
             [](R& r, Reader& in) {
                 // While tzxsNull is true the bind above writes Null and ignores tzxs, so code
                 // that sets a new coefficient on a row it has read must also clear that flag.
                 r.tzxs = in.next(C::tzxs).toDouble();
                 r.tzxsNull = r.nulls & C::tzxs;
             }},
            {C::wh, {QStringLiteral("wh")}, [](const R& r, V& v) { v.append(r.wh); },
             [](R& r, Reader& in) { r.wh = in.next(C::wh).toInt(); }},
            {C::yl1, {QStringLiteral("yl1")}, [](const R& r, V& v) { v.append(r.yl1); },
             [](R& r, Reader& in) { r.yl1 = in.next(C::yl1); }},
        };
    }();
    return fields;
}

// The counterpart of tableFields() for data. ljmc stays a QVariant so that a Null survives reading
// and writing back; an invalid one, such as a default QVariant, is bound as a Null of text type.
const std::vector<Field<LineRow>>& lineFields()
{
    using C = LineCol;
    using R = LineRow;
    using V = QVariantList;
    static const std::vector<Field<LineRow>> fields = {
        {C::rowid, {QStringLiteral("rowid")}, nullptr,
         [](R& r, Reader& in) { r.rowId = in.next(C::rowid).toLongLong(); }},
        {C::gjbxh, {QStringLiteral("gjbxh")}, [](const R& r, V& v) { v.append(r.gjbxh); },
         [](R& r, Reader& in) { r.gjbxh = in.next(C::gjbxh).toInt(); }},
        {C::ljbh, {QStringLiteral("ljbh")}, [](const R& r, V& v) { v.append(r.ljbh); },
         [](R& r, Reader& in) { r.ljbh = in.next(C::ljbh).toString(); }},
        {C::ljmc, {QStringLiteral("ljmc")},
         [](const R& r, V& v) { v.append(r.ljmc.isValid() ? r.ljmc : QVariant(QMetaType(QMetaType::QString))); },
         [](R& r, Reader& in) { r.ljmc = in.next(C::ljmc); }},
        {C::ljsx, {QStringLiteral("ljsx")}, [](const R& r, V& v) { v.append(r.ljsx); },
         [](R& r, Reader& in) { r.ljsx = in.next(C::ljsx).toInt(); }},
        {C::de, {QStringLiteral("de")}, [](const R& r, V& v) { v.append(r.de); },
         [](R& r, Reader& in) { r.de = in.next(C::de).toDouble(); }},
        {C::kh, {QStringLiteral("kh")}, [](const R& r, V& v) { v.append(r.kh); },
         [](R& r, Reader& in) { r.kh = in.next(C::kh).toInt(); }},
        {C::delx, {QStringLiteral("delx")}, [](const R& r, V& v) { v.append(r.delx); },
         [](R& r, Reader& in) { r.delx = in.next(C::delx).toInt(); }},
        {C::wh, {QStringLiteral("wh")}, [](const R& r, V& v) { v.append(r.wh); },
         [](R& r, Reader& in) { r.wh = in.next(C::wh).toInt(); }},
        {C::prices, {QStringLiteral("jj"), QStringLiteral("scj"), QStringLiteral("bxj")},
         [](const R& r, V& v) { v << r.prices.base << r.prices.market << r.prices.comparison; },
         [](R& r, Reader& in) {
             for (double& price : r.prices)
                 price = in.next(C::prices).toDouble();
         }},
    };
    return fields;
}

// The columns of `cols`, in the order a select lists and a decode reads them.
template <class Row>
QStringList columnList(const std::vector<Field<Row>>& fields, Cols cols)
{
    // The order comes from fields, not from the caller. For lines with cols gjbxh | prices the
    // list is gjbxh, jj, scj, bxj: one flag can add several columns.
    QStringList list;
    for (const Field<Row>& field : fields)
        if (cols & field.flag)
            list += field.columns;
    return list;
}

// The values of `cols` of a row, in the order of columnList (rowid is never written).
template <class Row>
QVariantList valuesOf(const std::vector<Field<Row>>& fields, const Row& row, Cols cols)
{
    // Fields without a bind are skipped, so the result matches columnList(cols & ~rowid) one to
    // one. The insert and update builders strip rowid for that reason; leaving it in would give
    // one placeholder more than there are values.
    QVariantList values;
    for (const Field<Row>& field : fields)
        if ((cols & field.flag) && field.bind)
            field.bind(row, values);
    return values;
}

// A row read by a select of columnList(cols).
template <class Row>
Row decode(const std::vector<Field<Row>>& fields, const QSqlQuery& q, Cols cols)
{
    // cols must be the very set the select was built from, as columns are read by position and
    // names are not checked. Fields outside cols keep the defaults of a new Row and set no Null
    // bit.
    Row row;
    Reader in{q, row.nulls};
    for (const Field<Row>& field : fields)
        if (cols & field.flag)
            field.read(row, in);
    return row;
}

QVariantList tableValues(const TableRow& row, Cols cols)
{
    return valuesOf(tableFields(), row, cols);
}

QVariantList lineValues(const LineRow& line, Cols cols)
{
    return valuesOf(lineFields(), line, cols);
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
    // For data with gjbxh and de this gives insert into data (gjbxh, de) values (?, ?). The three
    // texts go into one arg() call, which replaces all markers in one pass, so a % in a name is
    // not taken for a marker.
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks.append(QStringLiteral("?"));
    return QStringLiteral("insert into %1 (%2) values (%3)")
        .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
}

// Indexed by the numeric value of TableOrder, so the entries must follow the enum's order. rowid
// as second key fixes the order of tables that share a number; the last entry has no such key and
// leaves their order open.
const QString kTableOrderSql[] = {QStringLiteral(" order by gjbxh, rowid"), QStringLiteral(" order by rowid"),
                                  QStringLiteral(" order by gjbxh")};
const QString kLineOrderSql[] = {QStringLiteral(" order by gjbxh, ljsx, rowid"), QStringLiteral(" order by rowid"),
                                 QString(), QStringLiteral(" order by gjbxh, rowid")};

// The select list of `cols`, in the order the decode reads them.
QString tableSelectList(Cols cols)
{
    return columnList(tableFields(), cols).join(QStringLiteral(", "));
}

QString lineSelectList(Cols cols)
{
    return columnList(lineFields(), cols).join(QStringLiteral(", "));
}

TableRow decodeTable(const QSqlQuery& q, Cols cols)
{
    return decode(tableFields(), q, cols);
}

LineRow decodeLine(const QSqlQuery& q, Cols cols)
{
    return decode(lineFields(), q, cols);
}

} // namespace

// ----- Store -----------------------------------------------------------------

Store::Store(QSqlDatabase project) : project_(std::move(project)) {}

Store::~Store() = default;

// Prepares a statement once for each SQL text, binds the values by position and executes it. The
// query returned belongs to the Store; the caller reads it and calls finish() when rows may be
// left. Running the same text again, even with other values, restarts this very query, so an
// earlier result must be used up by then.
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

// build runs only when the key is new, so two different texts under one key would silently yield
// the first. Callers pass the reference straight to run(), before another text can be added to
// texts_.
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
    // A statement with a different text needs a kind of its own. eachLine() and scanLines() share
    // SelectLines because they build the same text, and so they also share one prepared query.
    SelectTables = 1, SelectTable, InsertTable, UpdateTables, UpdateFirstTable, UpdateTableAt, UpdateLastTable,
    SelectLines, SelectLinesOf, SelectLinesWithCode, InsertLine, UpdateLineAt, SelectFullLines, InsertFullLine,
};

// The column flags take the low 32 bits, the variant bits 32 to 39 and the kind the bits above.
// SelectTables (1) with variant 2 and cols 5 gives 0x10200000005. A variant must stay between 0
// and 255, or it would run into the kind.
quint64 keyOf(Built kind, Cols cols, int variant = 0)
{
    return (quint64(kind) << 40) | (quint64(variant) << 32) | cols;
}

// Walks a select to its end, then releases it.
template <class Decode>
Status walk(QSqlQuery& query, const QString& operation, Decode decode)
{
    // next() returns false both at the end and on an error, so the error is looked at after the
    // loop; by then decode has already had the rows before it.
    while (query.next())
        decode(query);
    // Taken before finish(), which clears the error of an active query.
    const QSqlError error = query.lastError();
    query.finish();
    if (error.isValid())
        return Status::failure(operation, driverText(error));
    return Status::success();
}

// The outcome of a statement that returns no rows.
Status done(const Result<QSqlQuery*>& query)
{
    return query.ok() ? Status::success() : query.status();
}

// No row and a Null both give 0, so max() over an empty table can't be told from a real 0. Callers
// that need the difference, such as highestNumber(), read the value themselves.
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

// The row handed to the callback is a temporary: copy what must outlive the call. When the walk
// fails midway the callback has already seen the earlier rows, so totals built up in it count only
// if the returned status is ok.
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

// Table numbers may repeat in dejg. The lowest rowid wins, the same choice updateFirstTable()
// makes, so the row table() reads is the one that method changes.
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

// The Store and its prepared query live for this one call; only the row, held by value, is
// returned. For many reads from one file keep a Store, or each call prepares again.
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

// For an empty dejg max() is Null and reads as 0, giving the pair 0, 0. highestNumber() returns an
// empty optional in that case instead.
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

// Counts the numbers that are not whole or lie outside lowest to 32767. With lowest 1, the values
// 3 and 3.0 pass, while 2.5, 0, 40000, a Null and a number kept as text are counted. The table
// name goes in through arg() because SQL can't bind a name; it is one of two constants.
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
    // The sign is dropped: with 9 as the highest number in dejg and -12 in data the result is 12.
    // Empty tables give 0.
    for (const char* sql : {"select max(abs(gjbxh)) from dejg", "select max(abs(gjbxh)) from data"}) {
        Result<int> max = intScalar(run(QString::fromLatin1(sql), {}, operation));
        if (!max.ok())
            return max.status();
        highest = std::max(highest, *max);
    }
    return highest;
}

// cols may include rowid: it is taken out of the column list and has no bind, and SQLite assigns a
// new one.
Status Store::insertTable(const TableRow& row, Cols cols, const QString& operation)
{
    const QString& sql = sqlFor(keyOf(InsertTable, cols), [&] {
        return insertSql(QStringLiteral("dejg"), columnList(tableFields(), cols & ~TableCol::rowid));
    });
    return done(run(sql, tableValues(row, cols), operation));
}

namespace {

// where must hold its placeholder after the set list, so callers append the key as the last value.
QString tableUpdate(Cols cols, const QString& where)
{
    return QStringLiteral("update dejg set ")
        + assignments(columnList(tableFields(), cols & ~TableCol::rowid)) + where;
}

} // namespace

Status Store::updateTables(int gjbxh, const TableRow& values, Cols cols, const QString& operation)
{
    const QString& sql = sqlFor(keyOf(UpdateTables, cols), [&] { return tableUpdate(cols, QStringLiteral(" where gjbxh=?")); });
    return done(run(sql, tableValues(values, cols) << gjbxh, operation));
}

// Returns the number of rows changed: 0 when no table has the number, otherwise 1. Further tables
// that share the number stay as they are.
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
    return done(run(sql, tableValues(values, cols) << rowId, operation));
}

// last_insert_rowid() belongs to the last insert on this connection, into whichever table. Call
// this right after the insert into dejg: an insertLine() in between would leave the rowid of a
// data line, which may match another table's row or none.
Status Store::updateLastInsertedTable(const TableRow& values, Cols cols, const QString& operation)
{
    const QString& sql = sqlFor(keyOf(UpdateLastTable, cols),
                                [&] { return tableUpdate(cols, QStringLiteral(" where rowid=last_insert_rowid()")); });
    return done(run(sql, tableValues(values, cols), operation));
}

// With by 1 and from 5, table 5 becomes 4 and 6 becomes 5, while 4 stays as it is. The numbers
// just below from must be free first, or two tables end up with one number. shiftLineNumbersDown()
// with the same arguments keeps the lines with their tables.
Status Store::shiftTableNumbersDown(int by, int from, const QString& operation)
{
    return done(run(QStringLiteral("update dejg set gjbxh=gjbxh-? where gjbxh>=?"), {by, from}, operation));
}

// Removes the dejg rows only; the lines are left for deleteLines() or deleteOrphanLines().
Status Store::deleteTables(int gjbxh, const QString& operation)
{
    return done(run(QStringLiteral("delete from dejg where gjbxh=?"), {gjbxh}, operation));
}

Status Store::deleteTableAt(qint64 rowId, const QString& operation)
{
    return done(run(QStringLiteral("delete from dejg where rowid=?"), {rowId}, operation));
}

Status Store::copyTableAt(qint64 rowId, const QString& /*operation*/)
{
    return db::copyRowsByPosition(project_, QStringLiteral("dejg"), project_, QStringLiteral("dejg"),
                                  QStringLiteral("rowid=?"), {rowId});
}

namespace {

// Zero-based column positions. kCopied below repeats both as literals, so a change of layout has
// to be made in both places.
constexpr int kNumberPositionDejg = 3; // dejg.gjbxh
constexpr int kNumberPositionData = 0; // data.gjbxh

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
// The filter runs in the source file, against its own dejg. The sort order sets the order of
// insertion: tables go in by number, and lines keep their former sequence, which a later order by
// ljsx, rowid falls back on.
const CopiedTable kCopied[] = {
    {"data", 0, "where gjbxh in (select gjbxh from dejg)", "rowid"},
    {"dejg", 3, "", "gjbxh, rowid"},
};

// Copies one table row by row and adds offset to the number column: with offset 10, table 3
// arrives as 13. No transaction is opened here, so rows inserted before an error stay written
// unless the caller holds one and rolls it back.
Status copyShifted(const QSqlDatabase& source, const QSqlDatabase& target, const CopiedTable& table, int offset,
                   const QString& operation)
{
    const QString name = QString::fromLatin1(table.name);
    // Paired by name: an older file lacking a column is refused, never read shifted.
    Result<db::ColumnPairs> paired = db::columnsByName(source, name, target, name, operation);
    if (!paired.ok())
        return paired.status();
    const QStringList& from = paired->source;
    const QStringList& to = paired->target;
    const int n = int(std::min(from.size(), to.size()));
    // The number is found by position, so the paired columns must reach that far; otherwise
    // nothing would be shifted and the rows would keep their old numbers.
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
            // Only the number is changed; the other values are bound as they were read, so a Null
            // stays Null.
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

// For incoming numbers from 1 up, offset must be at least the highest number in use in this file,
// or they meet existing ones: with 12 in use and offset 12, table 1 becomes 13. Lines and tables
// get the same offset, which keeps them joined.
Status Store::appendShiftedFrom(const QSqlDatabase& source, int offset, const QString& operation)
{
    for (const CopiedTable& table : kCopied) {
        Status status = copyShifted(source, project_, table, offset, operation);
        if (!status.ok())
            return status;
    }
    return Status::success();
}

// rowId picks the table row and gjbxh its lines, both in the source, so the two must belong to the
// same table. If several source tables share the number, the lines of all of them come along. Both
// copies get newNumber, and the lines are copied only if the table row went in.
Status Store::copyTableFrom(const QSqlDatabase& source, qint64 rowId, int gjbxh, int newNumber, const QString& operation)
{
    // Another file's rows pair by name: an older file lacking a column is
    // refused, never read shifted.
    Status copied = db::copyRowsByPosition(source, QStringLiteral("dejg"), project_, QStringLiteral("dejg"),
                                           QStringLiteral("rowid=?"), {rowId},
                                           {QStringLiteral("rowid"), kNumberPositionDejg, newNumber, operation, true});
    if (copied.ok())
        copied = db::copyRowsByPosition(source, QStringLiteral("data"), project_, QStringLiteral("data"),
                                        QStringLiteral("gjbxh=?"), {gjbxh},
                                        {QStringLiteral("ljsx, rowid"), kNumberPositionData, newNumber, operation,
                                         true});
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

// Like eachLine(), but the callback can end the scan: the first status that is not ok stops it and
// is returned unchanged.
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
            // The shared query still stands on a row here; finish() releases it, so that it holds
            // no read lock on the file.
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
    // No condition means that the range list gave none, and then no SQL is returned either. The
    // brackets keep an or inside the condition together.
    const std::optional<QString> condition = rangelist::tableRangeCondition(rangeList);
    if (!condition)
        return std::nullopt;
    return QStringLiteral("select * from data where (") + *condition + QLatin1Char(')');
}

// The code becomes part of the SQL text instead of a bound value, so a quote in it is doubled: A'1
// is written 'A''1'. A code with a NUL character is refused, since the text could end there. The
// brackets make the code test apply to the whole range, as and binds tighter than or.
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
    // min() is Null only when data holds no number, so one test covers both bounds.
    if (q.next() && !q.value(0).isNull())
        bounds = std::pair{q.value(0).toInt(), q.value(1).toInt()};
    q.finish();
    return bounds;
}

Status Store::insertLine(const LineRow& line, Cols cols, const QString& operation)
{
    const QString& sql = sqlFor(keyOf(InsertLine, cols), [&] {
        return insertSql(QStringLiteral("data"), columnList(lineFields(), cols & ~LineCol::rowid));
    });
    return done(run(sql, lineValues(line, cols), operation));
}

Status Store::updateLineAt(qint64 rowId, const LineRow& values, Cols cols, const QString& operation)
{
    const QString& sql = sqlFor(keyOf(UpdateLineAt, cols), [&] {
        return QStringLiteral("update data set ") + assignments(columnList(lineFields(), cols & ~LineCol::rowid))
            + QStringLiteral(" where rowid=?");
    });
    return done(run(sql, lineValues(values, cols) << rowId, operation));
}

// The values are bound as to, from because set stands before where. If to already has lines, the
// two groups merge and can't be told apart by number afterwards.
Status Store::renumberLines(int from, int to, const QString& operation)
{
    return done(run(QStringLiteral("update data set gjbxh=? where gjbxh=?"), {to, from}, operation));
}

Status Store::shiftLineNumbersDown(int by, int from, const QString& operation)
{
    return done(run(QStringLiteral("update data set gjbxh=gjbxh-? where gjbxh>=?"), {by, from}, operation));
}

Status Store::deleteLines(int gjbxh, const QString& operation)
{
    return done(run(QStringLiteral("delete from data where gjbxh=?"), {gjbxh}, operation));
}

Status Store::deleteLinesOfKind(int gjbxh, int delx, const QString& operation)
{
    return done(run(QStringLiteral("delete from data where gjbxh=? and delx=?"), {gjbxh, delx}, operation));
}

// The limit itself stays: with 7, lines of 8 and up go and those of 7 remain.
Status Store::deleteLinesAbove(int gjbxh, const QString& operation)
{
    return done(run(QStringLiteral("delete from data where gjbxh>?"), {gjbxh}, operation));
}

Result<int> Store::deleteOrphanLines(const QString& operation)
{
    Result<QSqlQuery*> query =
        run(QStringLiteral("delete from data where gjbxh not in (select gjbxh from dejg)"), {}, operation);
    if (!query.ok())
        return query.status();
    return (*query)->numRowsAffected();
}

// Asked of the database once and kept, so the columns of data must not change while this Store is
// in use. An empty answer is not kept and is asked for again.
const QStringList& Store::dataColumns()
{
    if (dataColumns_.isEmpty())
        dataColumns_ = db::columns(project_, QStringLiteral("data"));
    return dataColumns_;
}

// Hands out whole lines as plain value lists in the order of dataColumns(), so columns without a
// LineCol flag travel too. insertFullLine() takes a list of the same shape.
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

// row needs one value for each entry of dataColumns(), in that order. Nothing is matched by name,
// so a list from a Store whose data has its columns in another order would put values into the
// wrong ones.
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
    return done(run(sql, row, operation));
}

} // namespace estrows
