/*
 * Puts the material table `bccltab` and the vessel table `bccj` of a library database behind
 * Store, which turns each call into SQL and hands rows back as MaterialRow or VesselRow. The
 * select constants fix a column order that materialFrom and vesselFrom read back by position,
 * while fields, addFields and writeFields go by the declared column order instead. Single lookups
 * reuse prepared queries held in the object, and listings pass rows to a callback one at a time.
 * The table `bcbh` remembers codes beyond the life of their rows. For a backup database, clashes()
 * reports the codes both sides hold, and merge() then applies the decision made on each. Store
 * begins no transaction itself.
 */
#include "estimate/suppstore.h"

#include "common/database.h"
#include "common/rowsended.h"

#include <QSqlError>

#include <algorithm>

namespace supp {

namespace {

// The codes of the one column a query selects, in capitals.
Result<QSet<QString>> upperColumn(const QSqlDatabase& library, const QString& sql, const QString& operation)
{
    Result<QSqlQuery> query = db::exec(library, sql, {}, operation);
    if (!query.ok())
        return query.status();
    // Being a set, it holds one entry for codes that differ only in case, such as bc01 and BC01. A
    // null code enters as the empty string.
    QSet<QString> codes;
    while (query->next())
        codes.insert(query->value(0).toString().toUpper());
    return codes;
}

// materialFrom reads these seven columns by position, so a change of order here needs the same
// change there. The text ends in "from " because the callers append the table name and their own
// clause.
const QString kMaterialColumns = QStringLiteral("select clbh, clmc, clgg, cldw, cljj, clscj, zc from ");
// The quantity columns are named by digits and must stay quoted, since a bare 1 would select the
// number 1 instead of the column.
const QString kVesselColumns =
    QStringLiteral("select cjbh, cjmc, cjgg, cjdw, cjlx, ylfy, cl1, \"1\", cl2, \"2\", cl3, \"3\", cl4, \"4\", "
                   "cl5, \"5\", cjjj from ");

// SQLite's limit on bound values, with room to spare.
constexpr int kCodesPerStatement = 500;

QString driverText(const QSqlQuery& query)
{
    const QString text = query.lastError().text().trimmed();
    return text.isEmpty() ? QStringLiteral("unknown database error") : text;
}

// The query must already stand on a row. Only the code becomes a string; the other fields stay
// QVariant, so a null in the table remains distinguishable from an empty text or a zero.
MaterialRow materialFrom(const QSqlQuery& q)
{
    return {q.value(0).toString(), q.value(1), q.value(2), q.value(3), q.value(4), q.value(5), q.value(6)};
}

VesselRow vesselFrom(const QSqlQuery& q)
{
    VesselRow row;
    row.cjbh = q.value(0).toString();
    row.cjmc = q.value(1);
    row.cjgg = q.value(2);
    row.cjdw = q.value(3);
    row.cjlx = q.value(4);
    row.ylfy = q.value(5);
    // Code and quantity alternate from column 6 on: slot 0 reads columns 6 and 7, slot 4 reads 14
    // and 15, which leaves 16 for cjjj.
    for (int i = 0; i < kVesselSlots; ++i) {
        row.cl[size_t(i)] = q.value(6 + 2 * i);
        row.quantity[size_t(i)] = q.value(7 + 2 * i);
    }
    row.cjjj = q.value(16);
    return row;
}

// The order matches the column lists in addMaterial and writeMaterial, which bind these values by
// position. writeMaterial appends one more value for its where clause.
QVariantList materialValues(const MaterialRow& row)
{
    return {row.clbh, row.clmc, row.clgg, row.cldw, row.cljj, row.clscj, row.zc};
}

const char* tableName(Table table)
{
    return table == Table::Vessels ? "bccj" : "bccltab";
}

const char* codeColumn(Table table)
{
    return table == Table::Vessels ? "cjbh" : "clbh";
}

// The names quoted and joined by ", ", each behind "alias." when one is given.
QString joined(const QStringList& names, const QString& alias = QString())
{
    QStringList parts;
    for (const QString& name : names)
        parts.append(alias.isEmpty() ? db::ident(name) : alias + QLatin1Char('.') + db::ident(name));
    return parts.join(QStringLiteral(", "));
}

// " where substr(code,1,2)='BC' order by ..." for a listing.
QString listingClause(Table table, Listing listing)
{
    const QString code = QLatin1String(codeColumn(table));
    QString clause;
    // For vessels with both flags set the clause becomes " where substr(cjbh,1,2)='BJ' order by
    // cjbh, rowid". The comparison is case-sensitive, so a code starting with bj is left out. The
    // rowid settles the order among rows that share a code.
    if (listing.kindLettersOnly)
        clause += QStringLiteral(" where substr(%1,1,2)='%2'")
                      .arg(code, table == Table::Vessels ? QStringLiteral("BJ") : QStringLiteral("BC"));
    clause += listing.codeOrder ? QStringLiteral(" order by %1, rowid").arg(code) : QStringLiteral(" order by rowid");
    return clause;
}

// The rows of `codes` in chunks within the bound-value limit.
template <class Each>
Status readCodes(const QSqlDatabase& library, const QString& select, const char* key, const QStringList& codes,
                 const QString& operation, Each each)
{
    // 1200 codes run as three statements of 500, 500 and 200. Rows are ordered by rowid only
    // within a statement, and a code repeated in two chunks delivers its rows twice. An empty list
    // runs no statement and succeeds.
    for (int start = 0; start < codes.size(); start += kCodesPerStatement) {
        QStringList marks;
        QVariantList values;
        for (int i = start; i < std::min<int>(start + kCodesPerStatement, codes.size()); ++i) {
            marks.append(QStringLiteral("?"));
            values.append(codes.at(i));
        }
        Result<QSqlQuery> query = db::exec(library,
                                           select + QStringLiteral(" where ") + QLatin1String(key)
                                               + QStringLiteral(" in (") + marks.join(QLatin1Char(','))
                                               + QStringLiteral(") order by rowid"),
                                           values, operation);
        if (!query.ok())
            return query.status();
        while (query->next())
            each(*query);
    }
    return Status::success();
}

// Streams a listing until the rows end or `each` returns false. Stopping early counts as success.
// When next() returns false the reason is still open, since Qt reports the end of the rows and a
// read error alike, so that case goes through rowsEnded.
template <class Each>
Status readListing(const QSqlDatabase& library, const QString& sql, const QString& operation, Each each)
{
    Result<QSqlQuery> query = db::exec(library, sql, {}, operation);
    if (!query.ok())
        return query.status();
    while (query->next()) {
        if (!each(*query))
            return Status::success();
    }
    return db::rowsEnded(*query, library.databaseName(), operation);
}

} // namespace

// A schema name becomes a quoted prefix with a dot, and an empty one leaves table names
// unqualified. The four statement members are tied to `library` here because a QSqlQuery built
// without a connection would use the application's default one.
Store::Store(QSqlDatabase library, QString operation, const QString& schema)
    : library_(library), operation_(std::move(operation)),
      prefix_(schema.isEmpty() ? QString() : db::ident(schema) + QLatin1Char('.')), material_(library),
      vessel_(library), basePrice_(library), copy_(library)
{
}

QString Store::table(Table table) const
{
    return prefix_ + QLatin1String(tableName(table));
}

// Prepares `query` on first use and returns the same object afterwards. `sql` is ignored once
// `ready` is set, so each query and flag pair must serve one fixed statement. A failed prepare
// leaves the flag unset and the next call tries again. Forward-only mode has to be chosen before
// the statement is prepared.
Result<QSqlQuery*> Store::prepared(QSqlQuery& query, bool& ready, const QString& sql)
{
    if (!ready) {
        query.setForwardOnly(true);
        if (!query.prepare(sql))
            return Status::failure(operation_, driverText(query));
        ready = true;
    }
    return &query;
}

// Where several rows share the code, the one with the lowest rowid counts. An empty optional means
// the code has no row, which is distinct from a failed status.
Result<std::optional<MaterialRow>> Store::material(const QString& clbh)
{
    Result<QSqlQuery*> query =
        prepared(material_, materialReady_, kMaterialColumns + table(Table::Materials) + QStringLiteral(" where clbh=? order by rowid limit 1"));
    if (!query.ok())
        return query.status();
    QSqlQuery& q = **query;
    q.bindValue(0, clbh);
    if (!q.exec())
        return Status::failure(operation_, driverText(q));
    std::optional<MaterialRow> found;
    if (q.next())
        found = materialFrom(q);
    // Resets the statement while keeping it prepared. Without this the select would stay active
    // after its row was read and keep its read lock on the database. The row's values have been
    // copied out by now.
    q.finish();
    return found;
}

// Follows material() step by step, but on a query and flag of its own, so material and vessel
// lookups can alternate without either being prepared again.
Result<std::optional<VesselRow>> Store::vessel(const QString& cjbh)
{
    Result<QSqlQuery*> query =
        prepared(vessel_, vesselReady_, kVesselColumns + table(Table::Vessels) + QStringLiteral(" where cjbh=? order by rowid limit 1"));
    if (!query.ok())
        return query.status();
    QSqlQuery& q = **query;
    q.bindValue(0, cjbh);
    if (!q.exec())
        return Status::failure(operation_, driverText(q));
    std::optional<VesselRow> found;
    if (q.next())
        found = vesselFrom(q);
    q.finish();
    return found;
}

// Selects the constant 1 rather than a column, so a row full of nulls still counts as present. The
// answer is whether a value came back at all, not what it is.
Result<bool> Store::hasMaterial(const QString& clbh)
{
    Result<QVariant> found =
        db::scalar(library_, QStringLiteral("select 1 from %1 where clbh=? limit 1").arg(table(Table::Materials)), {clbh}, operation_);
    if (!found.ok())
        return found.status();
    return found->isValid();
}

Result<bool> Store::hasVessel(const QString& cjbh)
{
    Result<QVariant> found =
        db::scalar(library_, QStringLiteral("select 1 from %1 where cjbh=? limit 1").arg(table(Table::Vessels)), {cjbh}, operation_);
    if (!found.ok())
        return found.status();
    return found->isValid();
}

// Codes without a row bring no callback, and rows do not follow the order of `codes`, so a caller
// has to match them by row.clbh. A code held by several rows brings a callback for each.
Status Store::materialsOf(const QStringList& codes, const std::function<void(const MaterialRow&)>& each)
{
    return readCodes(library_, kMaterialColumns + table(Table::Materials), "clbh", codes, operation_,
                     [&each](const QSqlQuery& q) { each(materialFrom(q)); });
}

Status Store::vesselsOf(const QStringList& codes, const std::function<void(const VesselRow&)>& each)
{
    return readCodes(library_, kVesselColumns + table(Table::Vessels), "cjbh", codes, operation_,
                     [&each](const QSqlQuery& q) { each(vesselFrom(q)); });
}

Status Store::listMaterials(Listing listing, const std::function<bool(const MaterialRow&)>& each)
{
    return readListing(library_, kMaterialColumns + table(Table::Materials) + listingClause(Table::Materials, listing), operation_,
                       [&each](const QSqlQuery& q) { return each(materialFrom(q)); });
}

Status Store::listVessels(Listing listing, const std::function<bool(const VesselRow&)>& each)
{
    return readListing(library_, kVesselColumns + table(Table::Vessels) + listingClause(Table::Vessels, listing), operation_,
                       [&each](const QSqlQuery& q) { return each(vesselFrom(q)); });
}

// Returns the first `width` columns in the order the table declares them, already quoted. Methods
// built on this depend on that order, with the code as the first column. A table with fewer
// columns is a failure rather than a shorter list.
Result<QStringList> Store::columns(Table table, int width)
{
    const QStringList declared = db::columns(library_, QLatin1String(tableName(table)));
    if (declared.size() < width)
        return Status::failure(operation_, QStringLiteral("the library table %1 lacks its columns")
                                               .arg(QLatin1String(tableName(table))));
    QStringList quoted;
    for (int i = 0; i < width; ++i)
        quoted.append(db::ident(declared.at(i)));
    return quoted;
}

// Looks the code up in the first declared column, so `width` must be at least 1. An empty list
// means no such row; a found row gives exactly `width` values, nulls included.
Result<QVariantList> Store::fields(Table table, const QString& code, int width)
{
    Result<QStringList> names = columns(table, width);
    if (!names.ok())
        return names.status();
    Result<QSqlQuery> query = db::exec(library_,
                                       QStringLiteral("select ") + names->join(QLatin1Char(','))
                                           + QStringLiteral(" from ") + this->table(table)
                                           + QStringLiteral(" where ") + names->at(0)
                                           + QStringLiteral("=? order by rowid limit 1"),
                                       {code}, operation_);
    if (!query.ok())
        return query.status();
    QVariantList row;
    if (query->next())
        for (int i = 0; i < width; ++i)
            row.append(query->value(i));
    return row;
}

// Passes both listing flags as true, so only rows whose codes begin with the table's kind letters
// are copied, in code order. `target` and the two column lists go into the SQL as they are: the
// caller quotes them and keeps both lists in the same order and of the same length.
Status Store::copyRows(Table table, const QString& target, const QString& targetColumns,
                       const QString& sourceColumns)
{
    return db::run(library_,
                   QStringLiteral("insert into %1 (%2) select %3 from %4")
                           .arg(target, targetColumns, sourceColumns, this->table(table))
                       + listingClause(table, {true, true}),
                   {}, operation_);
}

// Copies the first row of one code and returns the new row's id, or an invalid QVariant when the
// code has no row. The statement is prepared again only when its text changes, so copying 300
// codes to the same target with the same columns prepares it once. `sourceColumns` must contain no
// placeholder, because the code is bound at position 0.
Result<QVariant> Store::copyRow(Table table, const QString& code, const QString& target, const QString& targetColumns,
                                const QString& sourceColumns)
{
    const QString sql = QStringLiteral("insert into %1 (%2) select %3 from %4 where %5=? order by rowid limit 1")
                            .arg(target, targetColumns, sourceColumns, this->table(table),
                                 QLatin1String(codeColumn(table)));
    if (sql != copySql_) {
        if (!copy_.prepare(sql))
            return Status::failure(operation_, driverText(copy_));
        copySql_ = sql;
    }
    copy_.bindValue(0, code);
    if (!copy_.exec())
        return Status::failure(operation_, driverText(copy_));
    return copy_.numRowsAffected() == 0 ? QVariant() : copy_.lastInsertId();
}

Status Store::addMaterial(const MaterialRow& row)
{
    return db::run(
        library_,
        QStringLiteral("insert into %1 (clbh, clmc, clgg, cldw, cljj, clscj, zc) values (?, ?, ?, ?, ?, ?, ?)")
            .arg(table(Table::Materials)),
        materialValues(row), operation_);
}

// Finds rows by `clbh` but also writes row.clbh, so a different code in `row` renames the
// material. Every row holding the old code is updated, and the result is their number, 0 when
// there is none.
Result<int> Store::writeMaterial(const QString& clbh, const MaterialRow& row)
{
    Result<QSqlQuery> updated = db::exec(
        library_,
        QStringLiteral("update %1 set clbh=?, clmc=?, clgg=?, cldw=?, cljj=?, clscj=?, zc=? where clbh=?")
            .arg(table(Table::Materials)),
        materialValues(row) << clbh, operation_);
    if (!updated.ok())
        return updated.status();
    return updated->numRowsAffected();
}

// Uses a prepared statement, unlike writeMaterial, so a pass that reprices many materials parses
// the SQL once. The price is bound before the code, in the order of the placeholders.
Result<int> Store::writeMaterialBasePrice(const QString& clbh, double cljj)
{
    Result<QSqlQuery*> query =
        prepared(basePrice_, basePriceReady_, QStringLiteral("update %1 set cljj=? where clbh=?").arg(table(Table::Materials)));
    if (!query.ok())
        return query.status();
    QSqlQuery& q = **query;
    q.bindValue(0, cljj);
    q.bindValue(1, clbh);
    if (!q.exec())
        return Status::failure(operation_, driverText(q));
    return q.numRowsAffected();
}

// Inserts the code alone and leaves the other columns at their defaults. A new vessel needs this
// before writeVessel, which only updates: an update that matches no row is not an error in SQL.
Status Store::addVessel(const QString& cjbh)
{
    return db::run(library_, QStringLiteral("insert into %1 (cjbh) values (?)").arg(table(Table::Vessels)), {cjbh}, operation_);
}

// Text and values grow side by side, and each placeholder must be added in the same step as its
// value or all later ones shift. With `keepModel` the stored cjgg stays as it is. The code serves
// only to find the row and is not changed.
Status Store::writeVessel(const VesselRow& row, bool keepModel)
{
    QString sql = QStringLiteral("update %1 set cjmc=?, cjdw=?, cjlx=?, ylfy=?, cjjj=?").arg(table(Table::Vessels));
    QVariantList values = {row.cjmc, row.cjdw, row.cjlx, row.ylfy, row.cjjj};
    if (!keepModel) {
        sql += QStringLiteral(", cjgg=?");
        values.append(row.cjgg);
    }
    for (int slot = 1; slot <= kVesselSlots; ++slot) {
        // Slots count from 1 in column names and from 0 in the arrays, so slot 1 adds cl1 and the
        // quoted column "1" from index 0. Unquoted, the digit would be a syntax error in a set
        // clause.
        sql += QStringLiteral(", cl%1=?, %2=?").arg(slot).arg(db::ident(QString::number(slot)));
        values.append(row.cl[size_t(slot - 1)]);
        values.append(row.quantity[size_t(slot - 1)]);
    }
    sql += QStringLiteral(" where cjbh=?");
    values.append(row.cjbh);
    return db::run(library_, sql, values, operation_);
}

// Finds the vessel by its old code and can rename it through row.cjbh. Only the quantities of the
// first `used` slots are written; cjlx, the slots' material codes and later quantities keep their
// stored values. With `used` 2, nine values are bound: six fields, two quantities and the old
// code. `used` must not exceed kVesselSlots.
Status Store::changeVessel(const QString& cjbh, const VesselRow& row, int used)
{
    QString sql =
        QStringLiteral("update %1 set cjbh=?, cjmc=?, cjgg=?, cjdw=?, ylfy=?, cjjj=?").arg(table(Table::Vessels));
    QVariantList values = {row.cjbh, row.cjmc, row.cjgg, row.cjdw, row.ylfy, row.cjjj};
    for (int slot = 1; slot <= used; ++slot) {
        sql += QStringLiteral(", %1=?").arg(db::ident(QString::number(slot)));
        values.append(row.quantity[size_t(slot - 1)]);
    }
    sql += QStringLiteral(" where cjbh=?");
    values.append(cjbh);
    return db::run(library_, sql, values, operation_);
}

// The number of values decides how many leading columns are filled; columns after them take their
// defaults. More values than the table has columns fail in columns() before anything is inserted.
Status Store::addFields(Table table, const QVariantList& values)
{
    Result<QStringList> names = columns(table, int(values.size()));
    if (!names.ok())
        return names.status();
    return db::run(library_,
                   QStringLiteral("insert into ") + this->table(table) + QStringLiteral(" (")
                       + names->join(QLatin1Char(',')) + QStringLiteral(") values (")
                       + QStringList(values.size(), QStringLiteral("?")).join(QLatin1Char(',')) + QLatin1Char(')'),
                   values, operation_);
}

// The first value goes into the code column, so it must repeat `code` unless a rename is intended.
// `code` is bound last, for the where clause, and `values` must not be empty because that clause
// uses the first column name.
Status Store::writeFields(Table table, const QString& code, const QVariantList& values)
{
    Result<QStringList> names = columns(table, int(values.size()));
    if (!names.ok())
        return names.status();
    QStringList assignments;
    for (const QString& n : *names)
        assignments.append(n + QStringLiteral("=?"));
    QVariantList bound = values;
    bound.append(code);
    return db::run(library_,
                   QStringLiteral("update ") + this->table(table) + QStringLiteral(" set ")
                       + assignments.join(QLatin1Char(',')) + QStringLiteral(" where ") + names->at(0)
                       + QStringLiteral("=?"),
                   bound, operation_);
}

// Deletes every row with this code but leaves `bcbh` alone. To remain known as given, the code
// must have been recorded by keepGivenCodes() beforehand.
Status Store::remove(Table table, const QString& code)
{
    return db::run(library_,
                   QStringLiteral("delete from %1 where %2=?").arg(this->table(table), QLatin1String(codeColumn(table))),
                   {code}, operation_);
}

// Can be called repeatedly, and has to run before the other methods that use `bcbh`. The primary
// key on bh is what lets keepGivenCodes() skip codes already recorded.
Status Store::createGivenCodes()
{
    return db::run(library_,
                   QStringLiteral("create table if not exists %1bcbh (bh TEXT PRIMARY KEY, mc TEXT, gg TEXT)").arg(prefix_),
                   {}, operation_);
}

// A code already in `bcbh` keeps the name and model first recorded for it, even if its row has
// changed since. Null codes are filtered out because SQLite accepts repeated nulls in a text
// primary key, so each run would otherwise add more of them.
Status Store::keepGivenCodes()
{
    return db::run(library_,
                   QStringLiteral("insert or ignore into %1bcbh (bh, mc, gg) "
                                  "select clbh, clmc, clgg from %2 where clbh is not null "
                                  "union all select cjbh, cjmc, cjgg from %3 where cjbh is not null")
                       .arg(prefix_, table(Table::Materials), table(Table::Vessels)),
                   {}, operation_);
}

// Finds a code that was recorded once and is now in neither table; a code still in use as a
// material or a vessel gives an empty result. The code is compared exactly as stored, whereas
// givenUpperCodes() converts to capitals.
Result<std::optional<Store::GivenCode>> Store::retiredCode(const QString& code)
{
    Result<QSqlQuery> query = db::exec(
        library_,
        QStringLiteral("select mc, gg from %1bcbh g where g.bh = ? "
                       "and not exists (select 1 from %2 where clbh = g.bh) "
                       "and not exists (select 1 from %3 where cjbh = g.bh)")
            .arg(prefix_, table(Table::Materials), table(Table::Vessels)),
        {code}, operation_);
    if (!query.ok())
        return query.status();
    std::optional<GivenCode> found;
    if (query->next())
        found = GivenCode{query->value(0), query->value(1)};
    return found;
}

Result<QSet<QString>> Store::givenUpperCodes()
{
    return upperColumn(library_, QStringLiteral("select bh from %1bcbh").arg(prefix_), operation_);
}

// The parameter `codeColumn` hides the helper function of that name, so the column read is the
// caller's choice.
Result<QSet<QString>> Store::upperCodes(Table table, const QString& codeColumn)
{
    return upperColumn(library_,
                       QStringLiteral("select %1 from %2").arg(db::ident(codeColumn), this->table(table)), QString());
}

// Lists each backup row whose code also exists in `main`, compared with the first `main` row of
// that code. `backup` is the schema name of the attached database and goes into the SQL unquoted
// here. Both column lists must start with the code.
Result<std::vector<MergeClash>> Store::clashes(Table table, const QString& backup, const MergeColumns& columns)
{
    const bool vessels = table == Table::Vessels;
    const QString code = db::ident(columns.ours.first());
    const QString backupCode = db::ident(columns.theirs.first());
    // The columns pair by position, as the merge copies them.
    const qsizetype paired = std::min(columns.ours.size(), columns.theirs.size());
    // The leading 1 keeps the expression valid when only the code is paired, and such rows then
    // count as equal. "is" treats two nulls as equal, where "=" would give null and report
    // identical rows as different.
    QStringList equal{QStringLiteral("1")};
    for (qsizetype i = 1; i < paired; ++i)
        equal.append(QStringLiteral("t.%1 is b.%2").arg(db::ident(columns.ours[i]), db::ident(columns.theirs[i])));
    // A price column by its position on either side, null where that side
    // has none (a ship or machine has no market price of its own).
    const auto priceAt = [&](const char* side, const QStringList& names, qsizetype position) {
        return position >= 0 && position < names.size()
                   ? QStringLiteral("%1.%2").arg(QLatin1String(side), db::ident(names[position]))
                   : QStringLiteral("null");
    };
    // Positions count from 0 in the column lists. A position of -1, or one past the end of a
    // shorter list, makes priceAt give null, so the query returns ten columns for either table.
    const qsizetype basePosition = vessels ? 18 : 4;
    const qsizetype marketPosition = vessels ? -1 : 5;
    // The first arg call fills %1 to %9 and the second %10 to %13. The results are read by
    // position: code, the target's name and model, the equality flag, the base price of target
    // then backup, the market price likewise, and last the backup's columns 1 and 2.
    Result<QSqlQuery> query = db::exec(
        library_,
        QStringLiteral("select b.%1, t.%2, t.%3, (%7), %8, %9, %10, %11, %12, %13 from %4.%5 b join main.%5 t on t.%6 = b.%1 "
                       "where t.rowid = (select min(rowid) from main.%5 where %6 = b.%1) order by b.%1")
            .arg(backupCode, db::ident(vessels ? QStringLiteral("cjmc") : QStringLiteral("clmc")),
                 db::ident(vessels ? QStringLiteral("cjgg") : QStringLiteral("clgg")), backup,
                 db::ident(QLatin1String(tableName(table))), code, equal.join(QStringLiteral(" and ")),
                 priceAt("t", columns.ours, basePosition), priceAt("b", columns.theirs, basePosition))
            .arg(priceAt("t", columns.ours, marketPosition), priceAt("b", columns.theirs, marketPosition),
                 priceAt("b", columns.theirs, 1), priceAt("b", columns.theirs, 2)),
        {}, operation_);
    if (!query.ok())
        return query.status();
    std::vector<MergeClash> found;
    while (query->next())
        found.push_back({query->value(0).toString(), query->value(1), query->value(2), query->value(3).toInt() == 1,
                         query->value(4), query->value(5), query->value(6), query->value(7), query->value(8),
                         query->value(9)});
    return found;
}

Result<int> Store::rowCount(Table table)
{
    Result<QVariant> count =
        db::scalar(library_, QStringLiteral("select count(*) from %1").arg(this->table(table)), {}, operation_);
    if (!count.ok())
        return count.status();
    return count->toInt();
}

// Adds what the target lacks, then works through `choices` for codes both sides hold. It returns
// at the first failure with earlier statements already carried out, so a caller that wants all or
// nothing must hold a transaction around it. Columns pair by position up to the shorter list, and
// target columns beyond that are not written.
Status Store::merge(Table which, const QString& backup, const MergeColumns& columns, const MergeColumns& classes,
                    const std::vector<MergeChoice>& choices)
{
    const QSqlDatabase& target = library_;
    const QString& operation = operation_;
    const QString table = db::ident(QLatin1String(tableName(which)));
    const qsizetype count = std::min(columns.ours.size(), columns.theirs.size());
    const QStringList targetCols = columns.ours.mid(0, count);
    const QStringList backupCols = columns.theirs.mid(0, count);
    const QString code = db::ident(targetCols.first());
    const QString backupCode = db::ident(backupCols.first());
    // Only materials have companion rows in `clfx`, and only when both sides supplied its columns.
    // Position 2 of those lists is the column matched against the item's code, hence the tests for
    // at least three pairs below.
    const bool mainRows = which == Table::Materials && !classes.ours.isEmpty() && !classes.theirs.isEmpty();
    const qsizetype fxCount = std::min(classes.ours.size(), classes.theirs.size());
    const QStringList fxTarget = classes.ours.mid(0, fxCount);
    const QStringList fxBackup = classes.theirs.mid(0, fxCount);
    // The main-material row of a backup code: its first.
    const QString firstFx = QStringLiteral("(select min(rowid) from %1.clfx where %2 = ?)").arg(backup);

    // Items new to the target, each with its first main-material row.
    if (mainRows && fxCount >= 3) {
        // Must run before the items are inserted: "new" means that `main` has no item with this
        // code yet, and afterwards no code would pass that test. Grouping by code with min(rowid)
        // picks one row per code, and the exists test drops `clfx` rows that have no item in the
        // backup.
        Status rows = db::run(
            target,
            QStringLiteral("insert into main.clfx (%1) select %2 from %3.clfx f "
                           "where f.rowid in (select min(rowid) from %3.clfx group by %4) "
                           "and exists (select 1 from %3.%5 b where b.%6 = f.%4) "
                           "and not exists (select 1 from main.%5 t where t.%7 = f.%4)")
                .arg(joined(fxTarget), joined(fxBackup, QStringLiteral("f")), backup, db::ident(fxBackup[2]),
                     table, backupCode, code),
            {}, operation);
        if (!rows.ok())
            return rows;
    }
    Status added = db::run(target,
                           QStringLiteral("insert into main.%1 (%2) select %3 from %4.%1 b "
                                          "where not exists (select 1 from main.%1 t where t.%5 = b.%6) order by b.%6")
                               .arg(table, joined(targetCols), joined(backupCols, QStringLiteral("b")), backup,
                                    code, backupCode),
                           {}, operation);
    if (!added.ok())
        return added;

    for (const MergeChoice& conflict : choices) {
        if (conflict.decision == MergeDecision::Skip)
            continue;
        if (conflict.decision == MergeDecision::Replace) {
            // Overwrites the first target row in place, so it keeps its rowid and its place in
            // listings ordered by rowid. Further target rows with the same code are untouched. The
            // code is bound twice, once to find each side's row.
            Status replaced = db::run(
                target,
                QStringLiteral("update main.%1 set (%2) = (select %3 from %4.%1 where %5 = ? order by rowid limit 1) "
                               "where rowid = (select min(rowid) from main.%1 where %6 = ?)")
                    .arg(table, joined(targetCols), joined(backupCols), backup, backupCode, code),
                {conflict.code, conflict.code}, operation);
            if (!replaced.ok())
                return replaced;
            if (!mainRows || fxCount < 3)
                continue;
            // min() gives one row even when nothing matches, with null as its value, so a missing
            // `clfx` row shows up as null rather than as an empty result.
            Result<QVariant> theirs = db::scalar(
                target, QStringLiteral("select min(rowid) from %1.clfx where %2 = ?").arg(backup, db::ident(fxBackup[2])),
                {conflict.code}, operation);
            if (!theirs.ok())
                return theirs.status();
            if (theirs->isNull() || !theirs->isValid())
                continue; // the target's row stays
            Result<QVariant> ours = db::scalar(
                target, QStringLiteral("select min(rowid) from main.clfx where %1 = ?").arg(db::ident(fxTarget[2])),
                {conflict.code}, operation);
            if (!ours.ok())
                return ours.status();
            // Without a `clfx` row in the target the backup's is inserted; otherwise the existing
            // one is overwritten. The update binds the backup's rowid first because its subquery
            // stands ahead of the where clause.
            Status row = ours->isNull()
                             ? db::run(target,
                                       QStringLiteral("insert into main.clfx (%1) select %2 from %3.clfx where rowid = ?")
                                           .arg(joined(fxTarget), joined(fxBackup), backup),
                                       {*theirs}, operation)
                             : db::run(target,
                                       QStringLiteral("update main.clfx set (%1) = (select %2 from %3.clfx where rowid = ?) "
                                                      "where rowid = ?")
                                           .arg(joined(fxTarget), joined(fxBackup), backup),
                                       {*theirs, *ours}, operation);
            if (!row.ok())
                return row;
            continue;
        }
        // Append under the new code.
        Status appended = db::run(
            target,
            QStringLiteral("insert into main.%1 (%2) select ?, %3 from %4.%1 where %5 = ? order by rowid limit 1")
                .arg(table, joined(targetCols), joined(backupCols.mid(1)), backup, backupCode),
            {conflict.newCode, conflict.code}, operation);
        if (!appended.ok())
            return appended;
        if (!mainRows || fxCount < 3)
            continue;
        // Puts a placeholder at position 2, so the copied `clfx` row carries the new code while
        // its other columns come from the backup.
        QStringList fxSource;
        for (qsizetype i = 0; i < fxBackup.size(); ++i)
            fxSource.append(i == 2 ? QStringLiteral("?") : db::ident(fxBackup[i]));
        // The placeholder in the select list comes before the one inside firstFx, so the new code
        // is bound first and the old one second. If the backup has no `clfx` row for the code, the
        // subquery gives null, which equals no rowid, and nothing is inserted.
        Status row = db::run(target,
                             QStringLiteral("insert into main.clfx (%1) select %2 from %3.clfx where rowid = %4")
                                 .arg(joined(fxTarget), fxSource.join(QStringLiteral(", ")), backup,
                                      firstFx.arg(db::ident(fxBackup[2]))),
                             {conflict.newCode, conflict.code}, operation);
        if (!row.ok())
            return row;
    }
    return Status::success();
}

} // namespace supp
