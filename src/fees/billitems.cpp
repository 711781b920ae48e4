#include "fees/billitems.h"

#include "common/database.h"
#include "estimate/subworks.h"
#include "project/estimaterows.h"

#include <algorithm>

namespace fees {

namespace {

constexpr int kFirstAmount = 6;
constexpr int kFirstTable = 20;
constexpr int kColumnCount = kFirstTable + kBillItemTables;

// The fbgc columns as the file declares them: amounts and table numbers are
// addressed by position.
Result<QStringList> billColumns(const QSqlDatabase& project, const QString& operation)
{
    const QStringList columns = db::columns(project, QStringLiteral("fbgc"));
    if (columns.size() < kColumnCount)
        return Status::failure(operation, QStringLiteral("the bill-item table fbgc lacks its %1 columns")
                                              .arg(kColumnCount));
    return columns;
}

Status refused(const QString& operation, const QString& message)
{
    return Status::failure(operation, QStringLiteral("refused input")).withUserText(message);
}

// The input checked against the file as it is at the moment of writing: the
// tables still exist and no other item holds them.
Status checkAgainstFile(const QSqlDatabase& project, const BillItemInput& input, int exceptXh,
                        const QString& operation)
{
    const BillItemRefusal refusal = billItemRefusal(input);
    if (!refusal.message.isEmpty())
        return refused(operation, refusal.message);
    Result<std::vector<BillItem>> items = listBillItems(project);
    if (!items.ok())
        return items.status();
    const std::vector<QString> owners = tableOwners(*items, exceptXh);
    for (int n : input.tables) {
        if (n < 1 || n > kMaxTableNumber)
            return refused(operation, QStringLiteral("第%1号估价表不存在，请重新选择。").arg(n));
        if (!owners[static_cast<size_t>(n)].isEmpty())
            return refused(operation, QStringLiteral("第%1号估价表已被其他清单项目选择！").arg(n));
    }
    return Status::success();
}

std::vector<int> ascending(std::vector<int> tables)
{
    std::sort(tables.begin(), tables.end());
    tables.erase(std::unique(tables.begin(), tables.end()), tables.end());
    return tables;
}

// "c1=?, c2=?, ..." over the amounts and the twenty table slots, with their
// values: the tables ascending, 0 in every slot after the last.
void amountsAndTables(const QStringList& columns, const pricing::SubWorksAmounts& amounts,
                      const std::vector<int>& tables, QStringList& names, QVariantList& values)
{
    for (int i = 0; i < pricing::kSubWorksAmounts; ++i) {
        names.append(columns.at(kFirstAmount + i));
        values.append(amounts[static_cast<size_t>(i)]);
    }
    for (int s = 0; s < kBillItemTables; ++s) {
        names.append(columns.at(kFirstTable + s));
        values.append(s < static_cast<int>(tables.size()) ? tables[static_cast<size_t>(s)] : 0);
    }
}

} // namespace

Result<std::vector<BillItem>> listBillItems(const QSqlDatabase& project)
{
    const QString operation = QStringLiteral("read the bill items");
    Result<QStringList> columns = billColumns(project, operation);
    if (!columns.ok())
        return columns.status();
    QString sql = QStringLiteral("select rowid, xh, mc, dw, gclsl, gcl, gcnr");
    for (int p = kFirstAmount; p < kFirstAmount + pricing::kSubWorksAmounts; ++p)
        sql += QStringLiteral(", ") + db::ident(columns->at(p));
    for (int p = kFirstTable; p < kColumnCount; ++p)
        sql += QStringLiteral(", ") + db::ident(columns->at(p));
    sql += QStringLiteral(" from fbgc order by rowid");
    Result<QSqlQuery> query = db::exec(project, sql, {}, operation);
    if (!query.ok())
        return query.status();
    std::vector<BillItem> items;
    while (query->next()) {
        BillItem item;
        item.rowId = query->value(0).toLongLong();
        item.xh = query->value(1).toInt();
        item.mc = query->value(2);
        item.dw = query->value(3);
        item.gclsl = query->value(4);
        item.gcl = query->value(5);
        item.gcnr = query->value(6);
        for (int a = 0; a < pricing::kSubWorksAmounts; ++a)
            item.amounts[static_cast<size_t>(a)] = query->value(7 + a).toDouble();
        for (int s = 0; s < kBillItemTables; ++s)
            item.tables.push_back(query->value(7 + pricing::kSubWorksAmounts + s).toInt());
        items.push_back(std::move(item));
    }
    return items;
}

QString billItemEntry(const BillItem& item)
{
    const QString number = QString::number(item.xh);
    if (item.mc.isNull())
        return number;
    return number + QLatin1Char('.') + item.mc.toString();
}

Status deleteBillItem(const QSqlDatabase& project, int xh)
{
    const QString operation = QStringLiteral("delete bill item %1").arg(xh);
    Result<QStringList> columns = billColumns(project, operation);
    if (!columns.ok())
        return columns.status();
    const QString number = db::ident(columns->first());
    db::Transaction transaction(project, operation);
    if (Status s = db::run(project, QStringLiteral("delete from fbgc where %1=?").arg(number), {xh}, operation);
        !s.ok())
        return s;
    Result<QSqlQuery> rest =
        db::exec(project, QStringLiteral("select rowid from fbgc order by %1, rowid").arg(number), {}, operation);
    if (!rest.ok())
        return rest.status();
    std::vector<qint64> rows;
    while (rest->next())
        rows.push_back(rest->value(0).toLongLong());
    const QString renumber = QStringLiteral("update fbgc set %1=? where rowid=?").arg(number);
    int k = 0;
    for (qint64 row : rows) {
        if (Status s = db::run(project, renumber, {++k, row}, operation); !s.ok())
            return s;
    }
    return transaction.commit();
}

std::vector<QString> tableOwners(const std::vector<BillItem>& items, int exceptXh)
{
    std::vector<QString> owners(kMaxTableNumber + 1);
    int k = 0;
    for (const BillItem& item : items) {
        ++k;
        if (exceptXh != 0 && item.xh == exceptXh)
            continue;
        // Every slot counts, also after a 0: a table listed there is still
        // kept from a second item.
        for (size_t s = 0; s < item.tables.size(); ++s) {
            const int v = item.tables[s];
            if (v > 0 && v <= kMaxTableNumber)
                owners[static_cast<size_t>(v)] = QStringLiteral("%1-%2").arg(k).arg(s + 1);
        }
    }
    return owners;
}

Result<std::vector<TableChoice>> readTableChoices(const QSqlDatabase& project)
{
    std::vector<TableChoice> tables;
    Status status = estrows::Store(project).eachTable(
        estrows::TableCol::gjbxh | estrows::TableCol::demc, estrows::TableOrder::Number,
        [&](const estrows::TableRow& row) { tables.push_back({row.gjbxh, row.demc}); },
        QStringLiteral("read the estimate tables"));
    if (!status.ok())
        return status;
    return tables;
}

QString tableChoiceText(const TableChoice& table, const QString& owner)
{
    const QString number = QString::number(table.gjbxh);
    if (owner.isEmpty())
        return number + QLatin1Char('.') + table.demc;
    return number + QStringLiteral(".(") + owner + QLatin1Char(')') + table.demc;
}

QString storedBillItemText(const QString& typed, int length)
{
    return typed.trimmed().left(length).trimmed();
}

BillItemRefusal billItemRefusal(const BillItemInput& input)
{
    if (input.name.trimmed().isEmpty())
        return {BillItemField::Name, QStringLiteral("请输入名称！")};
    if (input.unit.trimmed().isEmpty())
        return {BillItemField::Unit, QStringLiteral("请输入单位名称！")};
    if (!(input.unitQuantity > 0))
        return {BillItemField::UnitQuantity, QStringLiteral("数量必须大于0！")};
    if (ascending(input.tables).size() > static_cast<size_t>(kBillItemTables))
        return {BillItemField::Tables,
                QStringLiteral("一个清单项目最多只能选择%1个估价表！请减少所选的估价表。").arg(kBillItemTables)};
    return {};
}

Result<int> addBillItem(const QSqlDatabase& project, const BillItemInput& input)
{
    const QString operation = QStringLiteral("add a bill item");
    Result<QStringList> columns = billColumns(project, operation);
    if (!columns.ok())
        return columns.status();
    db::Transaction transaction(project, operation);
    if (Status s = checkAgainstFile(project, input, 0, operation); !s.ok())
        return s;
    Result<QVariant> count = db::scalar(project, QStringLiteral("select count(*) from fbgc"), {}, operation);
    if (!count.ok())
        return count.status();
    const int xh = count->toInt() + 1;
    const std::vector<int> tables = ascending(input.tables);
    Result<pricing::SubWorksAmounts> amounts = pricing::SubWorksTotals(project, tables);
    if (!amounts.ok())
        return amounts.status();

    QStringList names = {columns->at(0), QStringLiteral("mc"), QStringLiteral("dw"), QStringLiteral("gclsl"),
                         QStringLiteral("gcl"), QStringLiteral("gcnr")};
    QVariantList values = {xh, storedBillItemText(input.name, kBillItemNameLength),
                           storedBillItemText(input.unit, kBillItemUnitLength), input.unitQuantity, 1.0,
                           storedBillItemText(input.content, kBillItemContentLength)};
    amountsAndTables(*columns, *amounts, tables, names, values);
    QStringList quoted;
    for (const QString& n : names)
        quoted.append(db::ident(n));
    const QString sql = QStringLiteral("insert into fbgc (%1) values (%2)")
                            .arg(quoted.join(QStringLiteral(", ")),
                                 QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
    if (Status s = db::run(project, sql, values, operation); !s.ok())
        return s;
    if (Status s = transaction.commit(); !s.ok())
        return s;
    return xh;
}

Status editBillItem(const QSqlDatabase& project, int xh, const BillItemInput& input)
{
    const QString operation = QStringLiteral("edit bill item %1").arg(xh);
    Result<QStringList> columns = billColumns(project, operation);
    if (!columns.ok())
        return columns.status();
    db::Transaction transaction(project, operation);
    if (Status s = checkAgainstFile(project, input, xh, operation); !s.ok())
        return s;
    Result<QVariant> row =
        db::scalar(project, QStringLiteral("select rowid from fbgc where %1=? order by rowid limit 1")
                                .arg(db::ident(columns->first())),
                   {xh}, operation);
    if (!row.ok())
        return row.status();
    if (!row->isValid())
        return Status::failure(operation, QStringLiteral("fbgc has no row numbered %1").arg(xh))
            .withUserText(QStringLiteral("第%1号清单项目已不存在，请重新选择。").arg(xh));
    const std::vector<int> tables = ascending(input.tables);
    Result<pricing::SubWorksAmounts> amounts = pricing::SubWorksTotals(project, tables);
    if (!amounts.ok())
        return amounts.status();

    QStringList names = {QStringLiteral("mc"), QStringLiteral("dw"), QStringLiteral("gclsl"), QStringLiteral("gcnr")};
    QVariantList values = {storedBillItemText(input.name, kBillItemNameLength),
                           storedBillItemText(input.unit, kBillItemUnitLength), input.unitQuantity,
                           storedBillItemText(input.content, kBillItemContentLength)};
    amountsAndTables(*columns, *amounts, tables, names, values);
    QStringList sets;
    for (const QString& n : names)
        sets.append(db::ident(n) + QStringLiteral("=?"));
    values.append(*row);
    if (Status s = db::run(project,
                           QStringLiteral("update fbgc set %1 where rowid=?").arg(sets.join(QStringLiteral(", "))),
                           values, operation);
        !s.ok())
        return s;
    return transaction.commit();
}

} // namespace fees
