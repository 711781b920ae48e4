/*
 * Reads and writes the rows of `fbgc`, whose amount and slot columns are reached by position.
 * open() loads the declared column names, and later calls turn positions into names while building
 * their SQL, which is why it has to come first. Readings and whole-row writes build their
 * statement on each call, whereas the three small writes by rowid each keep a prepared query
 * behind a ready flag. Insert and update share one helper for amounts and slots, so both pair
 * names and values alike.
 */
#include "estimate/billitemstore.h"

#include "common/database.h"

#include <QSqlError>

namespace {

// Positions count from 0: the amounts take 6 to 17 and the slots 20 to 39, so 20 + 20 = 40 columns
// are needed. Positions 18 and 19 lie between the two blocks and belong to neither.
constexpr int kFirstAmount = 6;
constexpr int kFirstTable = 20;
constexpr int kColumnCount = kFirstTable + kBillItemSlots;

// Keeps a failure from reaching the user with an empty reason when the driver gives no text.
QString driverText(const QSqlQuery& query)
{
    const QString text = query.lastError().text().trimmed();
    return text.isEmpty() ? QStringLiteral("unknown database error") : text;
}

} // namespace

// The queries are tied to the project's connection from here on but hold no SQL until their first
// write. The store must therefore be gone before that connection is removed.
BillItemStore::BillItemStore(QSqlDatabase project, QString operation)
    : project_(project), operation_(std::move(operation)), writeAmounts_(project), writeTables_(project),
      writeNumber_(project)
{
}

Status BillItemStore::open()
{
    columns_ = db::columns(project_, QStringLiteral("fbgc"));
    // A shorter list would let columns_.at() run past its end in the later calls. Extra columns
    // are accepted and left alone.
    if (columns_.size() < kColumnCount)
        return Status::failure(operation_, QStringLiteral("the bill-item table fbgc lacks its %1 columns")
                                               .arg(kColumnCount));
    return Status::success();
}

QString BillItemStore::column(int position) const
{
    // The name comes from the project file, so it passes through db::ident before it enters any
    // SQL text.
    return db::ident(columns_.at(position));
}

Status BillItemStore::prepare(QSqlQuery& query, const QString& sql)
{
    if (!query.prepare(sql))
        return Status::failure(operation_, driverText(query));
    return Status::success();
}

Status BillItemStore::execute(QSqlQuery& query, const QString& what)
{
    if (!query.exec())
        return Status::failure(operation_, what + QStringLiteral(": ") + driverText(query));
    return Status::success();
}

Result<std::vector<BillItemRow>> BillItemStore::readAll()
{
    // The result holds the rowid at index 0, six fields at 1 to 6, the amounts at 7 to 18 and the
    // slots at 19 to 38. The select order and the indexes in the loop below must change together.
    QString sql = QStringLiteral("select rowid, xh, mc, dw, gclsl, gcl, gcnr");
    for (int p = kFirstAmount; p < kFirstAmount + kBillItemAmounts; ++p)
        sql += QStringLiteral(", ") + column(p);
    for (int p = kFirstTable; p < kColumnCount; ++p)
        sql += QStringLiteral(", ") + column(p);
    sql += QStringLiteral(" from fbgc order by rowid");
    Result<QSqlQuery> query = db::exec(project_, sql, {}, operation_);
    if (!query.ok())
        return query.status();
    std::vector<BillItemRow> items;
    while (query->next()) {
        BillItemRow item;
        item.rowId = query->value(0).toLongLong();
        item.xh = query->value(1).toInt();
        item.mc = query->value(2);
        item.dw = query->value(3);
        item.gclsl = query->value(4);
        item.gcl = query->value(5);
        item.gcnr = query->value(6);
        for (int a = 0; a < kBillItemAmounts; ++a)
            item.amounts[static_cast<size_t>(a)] = query->value(7 + a).toDouble();
        // A Null slot reads as 0 and is still appended, so an index in `tables` is also the slot's
        // index.
        for (int s = 0; s < kBillItemSlots; ++s)
            item.tables.push_back(query->value(7 + kBillItemAmounts + s).toInt());
        items.push_back(std::move(item));
    }
    return items;
}

Result<std::vector<BillItemRow>> BillItemStore::readTables()
{
    QString sql = QStringLiteral("select rowid");
    for (int p = kFirstTable; p < kColumnCount; ++p)
        sql += QStringLiteral(", ") + column(p);
    sql += QStringLiteral(" from fbgc order by rowid");
    Result<QSqlQuery> query = db::exec(project_, sql, {}, operation_);
    if (!query.ok())
        return query.status();
    std::vector<BillItemRow> items;
    while (query->next()) {
        // The fields not read keep their defaults. Such a row must not go to update(), which would
        // overwrite the name, texts and amounts with nulls and zeros.
        BillItemRow item;
        item.rowId = query->value(0).toLongLong();
        for (int s = 0; s < kBillItemSlots; ++s)
            item.tables.push_back(query->value(1 + s).toInt());
        items.push_back(std::move(item));
    }
    return items;
}

Result<int> BillItemStore::count()
{
    Result<QVariant> count = db::scalar(project_, QStringLiteral("select count(*) from fbgc"), {}, operation_);
    if (!count.ok())
        return count.status();
    return count->toInt();
}

Result<QVariant> BillItemStore::rowIdOf(int xh)
{
    return db::scalar(project_,
                      QStringLiteral("select rowid from fbgc where %1=? order by rowid limit 1").arg(column(0)),
                      {xh}, operation_);
}

Result<std::vector<qint64>> BillItemStore::rowIdsByNumber()
{
    Result<QSqlQuery> rest =
        db::exec(project_, QStringLiteral("select rowid from fbgc order by %1, rowid").arg(column(0)), {}, operation_);
    if (!rest.ok())
        return rest.status();
    // The rowids are collected before returning, so the caller can renumber rows while walking the
    // list without writing under an open reading.
    std::vector<qint64> rows;
    while (rest->next())
        rows.push_back(rest->value(0).toLongLong());
    return rows;
}

// Appends 12 + 20 = 32 pairs behind the caller's own fields, index for index. The names are raw;
// the caller quotes them.
void BillItemStore::bindAmountsAndTables(QStringList& names, QVariantList& values, const BillItemRow& row) const
{
    for (int i = 0; i < kBillItemAmounts; ++i) {
        names.append(columns_.at(kFirstAmount + i));
        values.append(row.amounts[static_cast<size_t>(i)]);
    }
    for (int s = 0; s < kBillItemSlots; ++s) {
        names.append(columns_.at(kFirstTable + s));
        // With tables 5, 8 and 9 the first three slots take these and the other seventeen take 0,
        // so an update leaves no old slot behind. Entries past the twentieth are not written.
        values.append(s < static_cast<int>(row.tables.size()) ? row.tables[static_cast<size_t>(s)] : 0);
    }
}

Status BillItemStore::insert(const BillItemRow& row)
{
    QStringList names = {columns_.at(0),        QStringLiteral("mc"),  QStringLiteral("dw"),
                         QStringLiteral("gclsl"), QStringLiteral("gcl"), QStringLiteral("gcnr")};
    // Must stay in step with `names`, since values are bound by position. With the helper's 32
    // this makes 38 columns and 38 marks; row.rowId is not written.
    QVariantList values = {row.xh, row.mc, row.dw, row.gclsl, row.gcl, row.gcnr};
    bindAmountsAndTables(names, values, row);
    QStringList quoted;
    for (const QString& n : names)
        quoted.append(db::ident(n));
    const QString sql = QStringLiteral("insert into fbgc (%1) values (%2)")
                            .arg(quoted.join(QStringLiteral(", ")),
                                 QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
    return db::run(project_, sql, values, operation_);
}

Status BillItemStore::update(const BillItemRow& row)
{
    QStringList names = {QStringLiteral("mc"), QStringLiteral("dw"), QStringLiteral("gclsl"), QStringLiteral("gcnr")};
    QVariantList values = {row.mc, row.dw, row.gclsl, row.gcnr};
    bindAmountsAndTables(names, values, row);
    QStringList sets;
    for (const QString& n : names)
        sets.append(db::ident(n) + QStringLiteral("=?"));
    // The rowid's mark stands last in the statement, so its value follows the 4 + 32 column
    // values.
    values.append(row.rowId);
    return db::run(project_, QStringLiteral("update fbgc set %1 where rowid=?").arg(sets.join(QStringLiteral(", "))),
                   values, operation_);
}

Status BillItemStore::writeAmounts(qint64 rowId, const std::array<double, kBillItemAmounts>& amounts)
{
    // The SQL needs the names that open() loads, so it is built at the first write. The flag is
    // set after a successful prepare, so a failed one is tried again on the next call.
    if (!amountsReady_) {
        QString sql = QStringLiteral("update fbgc set ");
        for (int i = 0; i < kBillItemAmounts; ++i)
            sql += (i ? QStringLiteral(", ") : QString()) + column(kFirstAmount + i) + QStringLiteral("=?");
        sql += QStringLiteral(" where rowid=?");
        if (Status s = prepare(writeAmounts_, sql); !s.ok())
            return s;
        amountsReady_ = true;
    }
    for (int i = 0; i < kBillItemAmounts; ++i)
        writeAmounts_.bindValue(i, amounts[static_cast<size_t>(i)]);
    // The amounts fill marks 0 to 11 and the rowid mark 12. A rowid that matches no row is no
    // failure: the statement runs and changes nothing.
    writeAmounts_.bindValue(kBillItemAmounts, rowId);
    return execute(writeAmounts_, QStringLiteral("write bill item"));
}

Status BillItemStore::writeTables(qint64 rowId, const std::vector<int>& tables)
{
    if (!tablesReady_) {
        QString sql = QStringLiteral("update fbgc set ");
        for (int p = 0; p < kBillItemSlots; ++p)
            sql += (p ? QStringLiteral(", ") : QString()) + column(kFirstTable + p) + QStringLiteral("=?");
        sql += QStringLiteral(" where rowid=?");
        if (Status s = prepare(writeTables_, sql); !s.ok())
            return s;
        tablesReady_ = true;
    }
    // A short list clears the remaining slots with 0; every mark is bound on each call, so no
    // value of the previous row carries over.
    for (int p = 0; p < kBillItemSlots; ++p)
        writeTables_.bindValue(p, p < static_cast<int>(tables.size()) ? tables[static_cast<size_t>(p)] : 0);
    writeTables_.bindValue(kBillItemSlots, rowId);
    return execute(writeTables_, QStringLiteral("write the tables of a bill item"));
}

Status BillItemStore::writeNumber(qint64 rowId, int xh)
{
    if (!numberReady_) {
        if (Status s = prepare(writeNumber_, QStringLiteral("update fbgc set %1=? where rowid=?").arg(column(0)));
            !s.ok())
            return s;
        numberReady_ = true;
    }
    // Other rows are not checked for the same number. Addressing by rowid keeps rows apart while a
    // renumbering has two of them share one.
    writeNumber_.bindValue(0, xh);
    writeNumber_.bindValue(1, rowId);
    return execute(writeNumber_, QStringLiteral("number a bill item"));
}

Status BillItemStore::deleteNumbered(int xh)
{
    // Takes all rows with the number, where rowIdOf() finds just the first. The others keep their
    // numbers, so closing the gap is left to writeNumber().
    return db::run(project_, QStringLiteral("delete from fbgc where %1=?").arg(column(0)), {xh}, operation_);
}

Status BillItemStore::clear()
{
    return db::run(project_, QStringLiteral("delete from fbgc"), {}, operation_);
}
