/*
 * Keeps a project's bill items: checks typed input, adds, edits and deletes the stored rows, and
 * builds the texts shown for items and estimate tables. Adding and editing take the same path:
 * open the store, begin a transaction, check the input against freshly read rows, compute the
 * amounts of the chosen tables, write one row and commit. Numbering ties the functions together:
 * addBillItem() derives the next number from the row count, which works because deleteBillItem()
 * closes the gap it makes.
 */
#include "fees/billitems.h"

#include "common/database.h"
#include "estimate/subworks.h"
#include "project/estimaterows.h"

#include <algorithm>

namespace fees {

namespace {

// The fixed text is the technical reason; `message` is what the user gets to read.
Status refused(const QString& operation, const QString& message)
{
    return Status::failure(operation, QStringLiteral("refused input")).withUserText(message);
}

// The input checked against the file as it is at the moment of writing: the
// tables still exist and no other item holds them.
Status checkAgainstFile(const QSqlDatabase& project, const BillItemInput& input, int exceptXh,
                        const QString& operation)
{
    // The input's own faults are reported first, before the project is read at all.
    const BillItemRefusal refusal = billItemRefusal(input);
    if (!refusal.message.isEmpty())
        return refused(operation, refusal.message);
    Result<std::vector<BillItem>> items = listBillItems(project);
    if (!items.ok())
        return items.status();
    const std::vector<QString> owners = tableOwners(*items, exceptXh);
    for (int n : input.tables) {
        // This range test must come before the lookup below, as the number is used directly as an
        // index into owners.
        if (n < 1 || n > kMaxTableNumber)
            return refused(operation, QStringLiteral("第%1号估价表不存在，请重新选择。").arg(n));
        if (!owners[static_cast<size_t>(n)].isEmpty())
            return refused(operation, QStringLiteral("第%1号估价表已被其他清单项目选择！").arg(n));
    }
    return Status::success();
}

std::vector<int> ascending(std::vector<int> tables)
{
    // std::unique drops only neighbouring duplicates, so the sort has to come first: {7, 3, 7}
    // becomes {3, 7}.
    std::sort(tables.begin(), tables.end());
    tables.erase(std::unique(tables.begin(), tables.end()), tables.end());
    return tables;
}

} // namespace

Result<std::vector<BillItem>> listBillItems(const QSqlDatabase& project)
{
    BillItemStore store(project, QStringLiteral("read the bill items"));
    if (Status s = store.open(); !s.ok())
        return s;
    return store.readAll();
}

QString billItemEntry(const BillItem& item)
{
    const QString number = QString::number(item.xh);
    // Only a Null name leaves out the dot: item 4 then reads "4".
    if (item.mc.isNull())
        return number;
    return number + QLatin1Char('.') + item.mc.toString();
}

Status deleteBillItem(const QSqlDatabase& project, int xh)
{
    const QString operation = QStringLiteral("delete bill item %1").arg(xh);
    BillItemStore store(project, operation);
    if (Status s = store.open(); !s.ok())
        return s;
    // Deletion and renumbering share one transaction, and commit() is reached only when every
    // remaining row has its new number.
    db::Transaction transaction(project, operation);
    if (Status s = store.deleteNumbered(xh); !s.ok())
        return s;
    // The row ids are collected in full before the first number is written, so the writes cannot
    // disturb the order being walked.
    Result<std::vector<qint64>> rows = store.rowIdsByNumber();
    if (!rows.ok())
        return rows.status();
    int k = 0;
    for (qint64 row : *rows) {
        // After item 2 of four is deleted, the rows numbered 1, 3 and 4 become 1, 2 and 3.
        if (Status s = store.writeNumber(row, ++k); !s.ok())
            return s;
    }
    return transaction.commit();
}

std::vector<QString> tableOwners(const std::vector<BillItem>& items, int exceptXh)
{
    // One entry more than the highest number, so that a table number is its own index; entry 0
    // stays empty.
    std::vector<QString> owners(kMaxTableNumber + 1);
    int k = 0;
    for (const BillItem& item : items) {
        ++k;
        // k has already been raised here, so passing over an item does not shift the positions of
        // those after it. An exceptXh of 0 passes over none.
        if (exceptXh != 0 && item.xh == exceptXh)
            continue;
        // Every slot counts, also after a 0: a table listed there is still
        // kept from a second item.
        for (size_t s = 0; s < item.tables.size(); ++s) {
            const int v = item.tables[s];
            // Empty slots and stored numbers outside the range are ignored, which keeps the index
            // valid. Table 7 in the third slot of the second item gives "2-3" at entry 7; if two
            // items hold the same table, the later one is named.
            if (v > 0 && v <= kMaxTableNumber)
                owners[static_cast<size_t>(v)] = QStringLiteral("%1-%2").arg(k).arg(s + 1);
        }
    }
    return owners;
}

Result<std::vector<TableChoice>> readTableChoices(const QSqlDatabase& project)
{
    std::vector<TableChoice> tables;
    // The lambda may use only gjbxh and demc, the two columns asked for here.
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
    // The second trim removes a blank that the cut may leave at the end: "ab cd" cut to 3 is "ab
    // ", stored as "ab".
    return typed.trimmed().left(length).trimmed();
}

BillItemRefusal billItemRefusal(const BillItemInput& input)
{
    if (input.name.trimmed().isEmpty())
        return {BillItemField::Name, QStringLiteral("请输入名称！")};
    if (input.unit.trimmed().isEmpty())
        return {BillItemField::Unit, QStringLiteral("请输入单位名称！")};
    // Written as a negation so that NaN is refused too; a test for <= 0 would let it pass.
    if (!(input.unitQuantity > 0))
        return {BillItemField::UnitQuantity, QStringLiteral("数量必须大于0！")};
    // Counts distinct tables: 21 entries with one repeated make 20 and are accepted.
    if (ascending(input.tables).size() > static_cast<size_t>(kBillItemTables))
        return {BillItemField::Tables,
                QStringLiteral("一个清单项目最多只能选择%1个估价表！请减少所选的估价表。").arg(kBillItemTables)};
    return {};
}

Result<int> addBillItem(const QSqlDatabase& project, const BillItemInput& input)
{
    const QString operation = QStringLiteral("add a bill item");
    BillItemStore store(project, operation);
    if (Status s = store.open(); !s.ok())
        return s;
    db::Transaction transaction(project, operation);
    // Runs inside the transaction, next to the write it guards. The 0 exempts no item, since a new
    // one holds no tables yet.
    if (Status s = checkAgainstFile(project, input, 0, operation); !s.ok())
        return s;
    Result<int> count = store.count();
    if (!count.ok())
        return count.status();
    // Relies on the stored items being numbered 1..n without gaps: with three stored, the new one
    // is 4.
    const int xh = *count + 1;
    // The same cleaned list feeds the totals and the row, so the stored amounts belong to exactly
    // the stored tables.
    const std::vector<int> tables = ascending(input.tables);
    Result<pricing::SubWorksAmounts> amounts = pricing::SubWorksTotals(project, tables);
    if (!amounts.ok())
        return amounts.status();

    BillItemRow row;
    row.xh = xh;
    row.mc = storedBillItemText(input.name, kBillItemNameLength);
    row.dw = storedBillItemText(input.unit, kBillItemUnitLength);
    row.gclsl = input.unitQuantity;
    // A new item starts with a works quantity of 1; the typed quantity goes to gclsl.
    row.gcl = 1.0;
    row.gcnr = storedBillItemText(input.content, kBillItemContentLength);
    row.amounts = *amounts;
    row.tables = tables;
    if (Status s = store.insert(row); !s.ok())
        return s;
    if (Status s = transaction.commit(); !s.ok())
        return s;
    return xh;
}

Status editBillItem(const QSqlDatabase& project, int xh, const BillItemInput& input)
{
    const QString operation = QStringLiteral("edit bill item %1").arg(xh);
    BillItemStore store(project, operation);
    if (Status s = store.open(); !s.ok())
        return s;
    db::Transaction transaction(project, operation);
    // Passing xh leaves out the item's own tables, which would otherwise be refused as already
    // taken.
    if (Status s = checkAgainstFile(project, input, xh, operation); !s.ok())
        return s;
    Result<QVariant> rowId = store.rowIdOf(xh);
    if (!rowId.ok())
        return rowId.status();
    // An invalid value with an ok result means the lookup worked but the item is gone, for
    // instance deleted since the list was shown.
    if (!rowId->isValid())
        return Status::failure(operation, QStringLiteral("fbgc has no row numbered %1").arg(xh))
            .withUserText(QStringLiteral("第%1号清单项目已不存在，请重新选择。").arg(xh));
    const std::vector<int> tables = ascending(input.tables);
    Result<pricing::SubWorksAmounts> amounts = pricing::SubWorksTotals(project, tables);
    if (!amounts.ok())
        return amounts.status();

    // xh and gcl are left unset, as an edit keeps the stored number and works quantity; rowId
    // identifies the row to rewrite.
    BillItemRow row;
    row.rowId = rowId->toLongLong();
    row.mc = storedBillItemText(input.name, kBillItemNameLength);
    row.dw = storedBillItemText(input.unit, kBillItemUnitLength);
    row.gclsl = input.unitQuantity;
    row.gcnr = storedBillItemText(input.content, kBillItemContentLength);
    row.amounts = *amounts;
    row.tables = tables;
    if (Status s = store.update(row); !s.ok())
        return s;
    return transaction.commit();
}

} // namespace fees
