/*
 * Reads and writes the tables a fee run leaves behind, through one SQL layer over a project
 * database connection. Private helpers fetch a first record and map the fee result's columns to
 * RunResult members by a constant table, which reading, writing and column naming share. The
 * one-row tables are addressed by lowest rowid, for reads, updates and deletes alike, so these
 * agree on which row is meant. Free functions interpret what was read: the mark qfid, the class
 * text, a range list. The methods that replace rows delete first and insert afterwards, so they
 * count on the caller's transaction to keep both steps together.
 */
#include "common/feeresultstore.h"

#include "common/database.h"
#include "common/rangelist.h"
#include "common/worksclass.h"

#include <QSqlError>

namespace feeresult {

namespace {

// Completes a delete or an update, %1 being the table's name. The row is picked by a subquery
// because standard SQLite takes no limit on those statements. On an empty table the subquery gives
// Null, rowid=Null matches nothing, and the statement succeeds with no row changed.
const QString kFirstRow = QStringLiteral(" where rowid=(select rowid from %1 order by rowid limit 1)");

// The names go into the statement unquoted, as column names cannot be bound like values; an empty
// list would make a malformed select.
QString fieldList(const QStringList& fields)
{
    return fields.join(QLatin1Char(','));
}

// Three outcomes are kept apart: a failed status, an empty optional for a table without a row, and
// the record. QSqlQuery::record() returns a copy holding the values, so it outlives the query.
Result<std::optional<QSqlRecord>> firstRecord(const QSqlDatabase& project, const QString& sql,
                                              const QString& operation)
{
    Result<QSqlQuery> query = db::exec(project, sql, {}, operation);
    if (!query.ok())
        return query.status();
    if (!query->next())
        return std::optional<QSqlRecord>();
    return std::optional<QSqlRecord>(query->record());
}

// Where each column of gystableres lives in RunResult: a number, one price
// of a three-price figure, or a text.
struct RunColumnInfo {
    RunColumn column;
    const char* name;
    // Each table entry sets just one of number, prices and text. columnValue and setColumn test
    // the first two and take text as what remains, so an entry with none set would dereference a
    // null member pointer.
    double RunResult::*number = nullptr;
    Prices RunResult::*prices = nullptr;
    // Index into the Prices member, 0 base, 1 market, 2 comparison; without meaning where prices
    // is null.
    int price = 0;
    QString RunResult::*text = nullptr;
};

// Indexed by the value of RunColumn, so a new column needs its enumerator and its entry at the
// same place. The region djdq stays out: runResult fails on a missing column listed here, while
// djdq may be absent.
constexpr RunColumnInfo kRunColumnTable[kRunColumns] = {
    {RunColumn::gsfactor, "gsfactor", &RunResult::gsfactor},
    {RunColumn::ysfactor, "ysfactor", &RunResult::ysfactor},
    {RunColumn::xxgc, "xxgc", &RunResult::xxgc},
    {RunColumn::gclb, "gclb", nullptr, nullptr, 0, &RunResult::gclb},
    {RunColumn::dq, "dq", nullptr, nullptr, 0, &RunResult::dq},
    {RunColumn::sgjl, "sgjl", nullptr, nullptr, 0, &RunResult::sgjl},
    {RunColumn::tax, "tax", &RunResult::tax},
    {RunColumn::zxf, "zxf", &RunResult::zxf},
    {RunColumn::jjzjf, "jjzjf", nullptr, &RunResult::directCost, 0},
    {RunColumn::dezjf, "dezjf", nullptr, &RunResult::directCost, 1},
    {RunColumn::bxjzjf, "bxjzjf", nullptr, &RunResult::directCost, 2},
    {RunColumn::jjrgf, "jjrgf", nullptr, &RunResult::labour, 0},
    {RunColumn::dergf, "dergf", nullptr, &RunResult::labour, 1},
    {RunColumn::bxjrgf, "bxjrgf", nullptr, &RunResult::labour, 2},
    {RunColumn::jjclf, "jjclf", nullptr, &RunResult::material, 0},
    {RunColumn::declf, "declf", nullptr, &RunResult::material, 1},
    {RunColumn::bxjclf, "bxjclf", nullptr, &RunResult::material, 2},
    {RunColumn::jjcjf, "jjcjf", nullptr, &RunResult::machine, 0},
    {RunColumn::decjf, "decjf", nullptr, &RunResult::machine, 1},
    {RunColumn::bxjcjf, "bxjcjf", nullptr, &RunResult::machine, 2},
    {RunColumn::sgfjj, "sgfjj", nullptr, &RunResult::fees, 0},
    {RunColumn::sgf, "sgf", nullptr, &RunResult::fees, 1},
    {RunColumn::sgfbxj, "sgfbxj", nullptr, &RunResult::fees, 2},
    {RunColumn::jjgcfhj, "jjgcfhj", nullptr, &RunResult::total, 0},
    {RunColumn::gcfhj, "gcfhj", nullptr, &RunResult::total, 1},
    {RunColumn::bxjgcfhj, "bxjgcfhj", nullptr, &RunResult::total, 2},
    {RunColumn::xxgcf1, "xxgcf1", nullptr, &RunResult::smallWorks, 0},
    {RunColumn::xxgcf2, "xxgcf2", nullptr, &RunResult::smallWorks, 1},
    {RunColumn::xxgcf3, "xxgcf3", nullptr, &RunResult::smallWorks, 2},
    {RunColumn::gdxs, "gdxs", &RunResult::gdxs},
    {RunColumn::gd, "gd", nullptr, nullptr, 0, &RunResult::gd},
};

// Evaluated while compiling: entry i must carry the enumerator of value i, so tax, the seventh,
// has to stand at index 6. An entry left out at the end is caught too, since it is zero-filled and
// its column then reads as gsfactor, value 0.
constexpr bool inColumnOrder()
{
    for (int i = 0; i < kRunColumns; ++i)
        if (static_cast<int>(kRunColumnTable[i].column) != i)
            return false;
    return true;
}
static_assert(inColumnOrder(), "the column table stands in the order of RunColumn");

// Does not look at row.nulls: a number that was read from Null goes back as 0.
QVariant columnValue(const RunResult& row, const RunColumnInfo& c)
{
    if (c.number)
        return row.*c.number;
    if (c.prices)
        return (row.*c.prices)[c.price];
    return row.*c.text;
}

void setColumn(RunResult& row, const RunColumnInfo& c, const QVariant& value)
{
    if (c.number)
        row.*c.number = value.toDouble();
    else if (c.prices)
        (row.*c.prices)[c.price] = value.toDouble();
    else
        row.*c.text = value.toString();
}

} // namespace

QString columnName(RunColumn c)
{
    return QString::fromLatin1(kRunColumnTable[static_cast<size_t>(c)].name);
}

// Leaves row.nulls as it was, so isNull() still answers for the value read from the file, not for
// the one set here.
void setColumn(RunResult& row, RunColumn c, const QVariant& value)
{
    setColumn(row, kRunColumnTable[static_cast<size_t>(c)], value);
}

// Counts on the three totals standing side by side in RunColumn: p = 1 gives jjgcfhj + 1, which is
// gcfhj. A p of 3 would already name xxgcf1, so p must stay within 0..2.
RunColumn totalColumn(int p)
{
    return static_cast<RunColumn>(static_cast<int>(RunColumn::jjgcfhj) + p);
}

QString tableName(OneRow table)
{
    switch (table) {
    case OneRow::Result:
        return QStringLiteral("gystableres");
    case OneRow::Rates:
        return QStringLiteral("flhz");
    case OneRow::Summary:
        return QStringLiteral("qfhzb1");
    }
    // Reached only by a value outside the enumeration.
    return QString();
}

// A QSqlDatabase is a handle: the copy kept here works on the caller's connection and opens none
// of its own.
Store::Store(QSqlDatabase project) : project_(std::move(project)) {}

Result<std::optional<QSqlRecord>> Store::firstRow(OneRow table, const QStringList& fields, const QString& operation)
{
    return firstRecord(project_,
                       QStringLiteral("select %1 from %2 order by rowid limit 1").arg(fieldList(fields), tableName(table)),
                       operation);
}

Result<std::optional<QSqlRecord>> Store::firstRow(OneRow table, const QString& operation)
{
    return firstRecord(project_, QStringLiteral("select * from %1 order by rowid limit 1").arg(tableName(table)),
                       operation);
}

Result<bool> Store::hasRow(OneRow table, const QString& operation)
{
    Result<QVariant> row =
        db::scalar(project_, QStringLiteral("select 1 from %1 limit 1").arg(tableName(table)), {}, operation);
    if (!row.ok())
        return row.status();
    // The constant 1 is never Null, so an invalid value can only mean that no row came back.
    return row->isValid();
}

Result<std::optional<RunResult>> Store::runResult(const QString& operation)
{
    // Every column, read by name; the layout upgrade gives an older file
    // each of them, so a file that lacks one is damaged.
    Result<std::optional<QSqlRecord>> read = firstRow(OneRow::Result, operation);
    if (!read.ok())
        return read.status();
    if (!*read)
        return std::optional<RunResult>();
    const QSqlRecord& record = **read;
    RunResult row;
    for (const RunColumnInfo& c : kRunColumnTable) {
        // Looked up by name, so the order of the columns in the file does not matter.
        const int at = record.indexOf(QString::fromLatin1(c.name));
        if (at < 0)
            return Status::failure(operation, QStringLiteral("gystableres has no column %1").arg(QLatin1String(c.name)));
        const QVariant value = record.value(at);
        // Must be noted here, because setColumn turns Null into 0 or an empty text.
        if (value.isNull())
            row.nulls.set(static_cast<size_t>(c.column));
        setColumn(row, c, value);
    }
    // The run's region, where the file's layout holds it.
    if (const int at = record.indexOf(QStringLiteral("djdq")); at >= 0 && !record.value(at).isNull())
        row.region = record.value(at).toInt();
    return std::optional<RunResult>(std::move(row));
}

// The old row is deleted before the new one is inserted, so a failing insert leaves the table
// without the old result unless the caller rolls back.
Status Store::writeRunResult(const RunResult& row, const QString& operation)
{
    if (Status s = deleteFirstRow(OneRow::Result, operation); !s.ok())
        return s;
    QStringList fields;
    QVariantList values;
    for (const RunColumnInfo& c : kRunColumnTable) {
        // Leaving the column out of the insert lets it take the table's default instead of an
        // empty text.
        if (c.column == RunColumn::gd && row.gd.isEmpty())
            continue;
        fields << QString::fromLatin1(c.name);
        values << columnValue(row, c);
    }
    // Returns here either with the insert's failure or, for a run of unknown region, with its
    // success. The region needs a statement of its own, since naming djdq in the insert would fail
    // on a file without that column.
    if (Status s = insert(OneRow::Result, fields, values, operation); !s.ok() || !row.region)
        return s;
    return setRunRegion(*row.region, operation);
}

// Selects the one column, so it also answers for a file on which runResult would fail for lack of
// another. A Null class comes back as an empty text, distinct from nullopt.
Result<std::optional<QString>> Store::feeRunClass(const QString& operation)
{
    Result<QSqlQuery> query =
        db::exec(project_, QStringLiteral("select gclb from gystableres order by rowid limit 1"), {}, operation);
    if (!query.ok())
        return query.status();
    if (!query->next())
        return std::optional<QString>();
    return std::optional<QString>(query->value(0).toString());
}

namespace {

// Whether the fee result has the column of the run's region: a file the
// layout steps have not reached (a program folder without its template)
// lacks it, and is read and written as a run that did not store its region.
bool keepsRunRegion(const QSqlDatabase& project)
{
    return db::columns(project, QStringLiteral("gystableres")).contains(QStringLiteral("djdq"), Qt::CaseInsensitive);
}

} // namespace

Status Store::setRunRegion(int region, const QString& operation)
{
    if (!keepsRunRegion(project_))
        return Status::success();
    // The number of rows changed is dropped, so an empty table counts as success.
    Result<int> updated = updateFirstRow(OneRow::Result, {QStringLiteral("djdq")}, {region}, operation);
    return updated.ok() ? Status::success() : updated.status();
}

Status addRunRegionColumn(const QSqlDatabase& project, const QString& operation)
{
    // SQLite refuses to add a column that exists or to alter a missing table; the two tests turn
    // both cases into success, so the step can be repeated.
    if (!db::hasTable(project, QStringLiteral("gystableres")) || keepsRunRegion(project))
        return Status::success();
    return db::run(project, QStringLiteral("alter table gystableres add column djdq INTEGER"), {}, operation);
}

const QString& qfidSql()
{
    static const QString sql = QStringLiteral("select qfid from qfhzb1 order by rowid limit 1");
    return sql;
}

Result<QVariant> Store::qfid(const QString& operation)
{
    return db::scalar(project_, qfidSql(), {}, operation);
}

Result<Mark> Store::mark(const QString& operation)
{
    Result<QVariant> stored = qfid(operation);
    if (!stored.ok())
        return stored.status();
    return markOf(*stored);
}

// The invalid value has to be tested first, as isNull() is true for it as well and would make a
// missing row Stale. A text is read as a number: "1" is Current, "abc" converts to 0 and is Stale.
Mark markOf(const QVariant& qfid)
{
    if (!qfid.isValid())
        return Mark::None;
    return !qfid.isNull() && qfid.toDouble() != 0 ? Mark::Current : Mark::Stale;
}

std::optional<int> classOfRun(const QString& runClass)
{
    const QString name = runClass.trimmed();
    for (int c = works::kClass1; c <= works::kClass4; ++c)
        if (works::className(c) == name)
            return c;
    return std::nullopt;
}

bool runFitsClass(const QString& runClass, int worksClass)
{
    const std::optional<int> run = classOfRun(runClass);
    // The tests run left to right: the rules are compared only once both classes are known to be
    // valid, and *run is not touched when the text names no class.
    return works::isClass(worksClass) && run && works::supplementaryRule(*run) == works::supplementaryRule(worksClass);
}

// The count decides between adding and updating, so both statements share one transaction; the
// early returns leave without committing.
Status Store::setQfid(int value, const QString& operation)
{
    db::Transaction transaction(project_, operation);
    Result<QVariant> count = db::scalar(project_, QStringLiteral("select count(*) from qfhzb1"), {}, operation);
    if (!count.ok())
        return count.status();
    Status written = count->toInt() == 0
        ? db::run(project_, QStringLiteral("insert into qfhzb1 (qfid) values (?)"), {value}, operation)
        : db::run(project_,
                  QStringLiteral("update qfhzb1 set qfid=? where rowid="
                                 "(select rowid from qfhzb1 order by rowid limit 1)"),
                  {value}, operation);
    if (!written.ok())
        return written;
    return transaction.commit();
}

Status Store::deleteFirstRow(OneRow table, const QString& operation)
{
    const QString name = tableName(table);
    return db::run(project_, QStringLiteral("delete from ") + name + kFirstRow.arg(name), {}, operation);
}

Status Store::clear(OneRow table, const QString& operation)
{
    return db::run(project_, QStringLiteral("delete from ") + tableName(table), {}, operation);
}

// values must match fields in number and order, since they are bound by position: two fields give
// "(?,?)".
Status Store::insert(OneRow table, const QStringList& fields, const QVariantList& values, const QString& operation)
{
    QStringList marks;
    for (qsizetype i = 0; i < fields.size(); ++i)
        marks << QStringLiteral("?");
    return db::run(project_,
                   QStringLiteral("insert into %1 (%2) values (%3)")
                       .arg(tableName(table), fieldList(fields), marks.join(QLatin1Char(','))),
                   values, operation);
}

Result<int> Store::updateFirstRow(OneRow table, const QStringList& fields, const QVariantList& values,
                                  const QString& operation)
{
    const QString name = tableName(table);
    QStringList sets;
    for (const QString& field : fields)
        sets << field + QStringLiteral("=?");
    Result<QSqlQuery> query = db::exec(
        project_, QStringLiteral("update %1 set ").arg(name) + sets.join(QLatin1Char(',')) + kFirstRow.arg(name),
        values, operation);
    if (!query.ok())
        return query.status();
    // SQLite counts the rows matched, so a row that already held these values still counts as 1.
    return query->numRowsAffected();
}

Result<std::vector<RangeListsRow>> Store::rangeLists(const QString& operation)
{
    // The rowid comes first, so gjbh1 is result column 1 and lands in lists[0]. The rowid is what
    // setRangeList later needs to address the same row.
    QString select = QStringLiteral("select rowid");
    for (int c = 1; c <= kRangeLists; ++c)
        select += QStringLiteral(", gjbh%1").arg(c);
    select += QStringLiteral(" from qfhzb1 order by rowid");
    Result<QSqlQuery> query = db::exec(project_, select, {}, operation);
    if (!query.ok())
        return query.status();
    std::vector<RangeListsRow> rows;
    while (query->next()) {
        RangeListsRow row;
        row.rowId = query->value(0).toLongLong();
        for (int c = 0; c < kRangeLists; ++c)
            row.lists[static_cast<size_t>(c)] = query->value(1 + c);
        rows.push_back(std::move(row));
    }
    return rows;
}

// The column name cannot be bound, so each n has its own statement, prepared at first use and kept
// for later calls. n counts from 1 and indexes the array as n - 1, so it must lie within
// 1..kRangeLists. A rowId that matches no row is still a success.
Status Store::setRangeList(qint64 rowId, int n, const QVariant& value, const QString& operation)
{
    std::optional<QSqlQuery>& update = setRangeList_[static_cast<size_t>(n - 1)];
    if (!update) {
        update.emplace(project_);
        if (!update->prepare(QStringLiteral("update qfhzb1 set gjbh%1=? where rowid=?").arg(n))) {
            // The text is taken before reset() destroys the query; the emptied slot makes the next
            // call prepare afresh.
            const QString text = update->lastError().text();
            update.reset();
            return Status::failure(operation, text);
        }
    }
    update->bindValue(0, value);
    update->bindValue(1, rowId);
    if (!update->exec())
        return Status::failure(operation, update->lastError().text());
    // Ends the execution but keeps the statement prepared for the next call.
    update->finish();
    return Status::success();
}

// An empty list just empties the table. A failure midway returns with the old rows deleted and
// some new ones written, which only the caller's rollback undoes.
Status Store::replaceBasis(const std::vector<BasisRow>& rows, const QString& operation)
{
    if (Status s = db::run(project_, QStringLiteral("delete from gystablenr"), {}, operation); !s.ok())
        return s;
    // One statement prepared for all rows: a project has up to 512 of them.
    QSqlQuery insert(project_);
    if (!insert.prepare(QStringLiteral("insert into gystablenr (xh, deh, gcmc, dw, gcl, delx, jjdj, jjhj, scjdj, "
                                       "scjhj, bxjdj, bxjhj) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")))
        return Status::failure(operation, insert.lastError().text());
    for (const BasisRow& r : rows) {
        // Follows the column list of the statement above, unit price and amount in turn for base,
        // market and comparison.
        const QVariantList values = {r.xh,           r.deh,     r.gcmc,           r.dw,
                                     r.gcl,          r.delx,    r.unitPrice.base, r.amount.base,
                                     r.unitPrice.market, r.amount.market, r.unitPrice.comparison, r.amount.comparison};
        for (int i = 0; i < values.size(); ++i)
            insert.bindValue(i, values[i]);
        if (!insert.exec())
            return Status::failure(operation, insert.lastError().text());
    }
    return Status::success();
}

Result<std::vector<BasisRow>> Store::basisRows(const QString& operation)
{
    Result<QSqlQuery> query = db::exec(
        project_,
        QStringLiteral("select xh, deh, gcmc, dw, gcl, delx, jjdj, jjhj, scjdj, scjhj, bxjdj, bxjhj from gystablenr "
                       "order by rowid"),
        {}, operation);
    if (!query.ok())
        return query.status();
    std::vector<BasisRow> rows;
    while (query->next()) {
        BasisRow r;
        r.xh = query->value(0).toInt();
        r.deh = query->value(1);
        r.gcmc = query->value(2).toString();
        r.dw = query->value(3).toString();
        r.gcl = query->value(4).toDouble();
        r.delx = query->value(5).toString();
        // The prices come in pairs from column 6: p = 0 reads 6 and 7, p = 1 reads 8 and 9, p = 2
        // reads 10 and 11. A change to the select's column order has to be followed here.
        for (int p = 0; p < 3; ++p) {
            r.unitPrice[p] = query->value(6 + 2 * p).toDouble();
            r.amount[p] = query->value(7 + 2 * p).toDouble();
        }
        rows.push_back(std::move(r));
    }
    return rows;
}

// A caller adding a term of its own must remember that SQL binds "and" tighter than "or".
std::optional<QString> basisRangeSql(const QString& rangeList)
{
    const std::optional<QString> condition = rangelist::rangeCondition(rangeList, QStringLiteral("xh"));
    if (!condition)
        return std::nullopt;
    return QLatin1String("select * from gystablenr where ") + *condition;
}

} // namespace feeresult
