#include "estimate/subworks.h"

#include "common/database.h"
#include "common/numtext.h"
#include "estimate/resourcecode.h"

#include <QSqlError>
#include <QSqlRecord>

#include <array>
#include <map>
#include <optional>
#include <vector>

namespace pricing {

namespace {

constexpr int kFirstAmount = 6;
constexpr int kAmountCount = 12;
constexpr int kFirstTable = 20;
constexpr int kTableSlots = 20;
constexpr int kColumnCount = kFirstTable + kTableSlots;

const QString kOperation = QStringLiteral("RecalcSubWorksTotals");

const QString kSelectTables = QStringLiteral(
    "select gjbxh, degcl, degclsl, tzxs, dejj, descj, debxj, jjrgf, jjclf, jjcjf, scjrgf, scjclf, scjcjf, "
    "bxjrgf, bxjclf, bxjcjf from dejg order by rowid");

// What the sums read of one estimate table.
struct TableRow {
    double quantity = 0;
    double unitQuantity = 0;
    Result<double> factor = 1.0;
    std::array<double, kAmountCount> amounts{};
};

struct BillItem {
    qint64 rowId = 0;
    std::vector<int> tables; // up to the first 0
};

Status queryFailure(const QString& what, const QSqlQuery& query)
{
    return Status::failure(kOperation, what + QStringLiteral(": ") + query.lastError().text().trimmed());
}

Result<std::vector<BillItem>> readItems(const QSqlDatabase& project, const QStringList& columns)
{
    QString sql = QStringLiteral("select rowid");
    for (int p = kFirstTable; p < kColumnCount; ++p)
        sql += QStringLiteral(", ") + db::ident(columns.at(p));
    sql += QStringLiteral(" from fbgc order by rowid");
    Result<QSqlQuery> query = db::exec(project, sql, {}, kOperation);
    if (!query.ok())
        return query.status();
    std::vector<BillItem> items;
    while (query->next()) {
        BillItem item;
        item.rowId = query->value(0).toLongLong();
        for (int p = 0; p < kTableSlots; ++p) {
            const int n = query->value(1 + p).toInt();
            if (n == 0)
                break;
            item.tables.push_back(n);
        }
        items.push_back(std::move(item));
    }
    return items;
}

} // namespace

Status RecalcSubWorksTotals(const QSqlDatabase& project)
{
    const QStringList columns = db::columns(project, QStringLiteral("fbgc"));
    if (columns.size() < kColumnCount)
        return Status::failure(kOperation, QStringLiteral("the bill-item table fbgc lacks its %1 columns")
                                               .arg(kColumnCount));

    db::Transaction transaction(project, kOperation);
    if (!transaction.active())
        return transaction.commit();

    Result<std::vector<BillItem>> items = readItems(project, columns);
    if (!items.ok())
        return items.status();

    // The listed tables are read in one pass over `dejg`; the first row of a
    // number (in stored order) is the table's.
    std::map<int, std::optional<TableRow>> tables;
    for (const BillItem& item : *items) {
        for (int n : item.tables)
            tables.emplace(n, std::nullopt);
    }
    if (!tables.empty()) {
        QSqlQuery table(project);
        table.setForwardOnly(true);
        if (!table.exec(kSelectTables))
            return queryFailure(QStringLiteral("read the estimate tables"), table);
        while (table.next()) {
            const auto wanted = tables.find(table.value(0).toInt());
            if (wanted == tables.end() || wanted->second)
                continue;
            const QSqlRecord row = table.record();
            TableRow read;
            read.quantity = row.value(1).toDouble();
            read.unitQuantity = row.value(2).toDouble();
            read.factor = RowAdjustFactor(row);
            for (int i = 0; i < kAmountCount; ++i)
                read.amounts[static_cast<size_t>(i)] = row.value(4 + i).toDouble();
            wanted->second = std::move(read);
        }
        if (table.lastError().isValid())
            return queryFailure(QStringLiteral("read the estimate tables"), table);
    }

    QString updateSql = QStringLiteral("update fbgc set ");
    for (int i = 0; i < kAmountCount; ++i)
        updateSql += (i ? QStringLiteral(", ") : QString()) + db::ident(columns.at(kFirstAmount + i))
            + QStringLiteral("=?");
    updateSql += QStringLiteral(" where rowid=?");
    QSqlQuery update(project);
    if (!update.prepare(updateSql))
        return queryFailure(QStringLiteral("prepare"), update);

    for (const BillItem& item : *items) {
        std::array<double, kAmountCount> sums{};
        for (int n : item.tables) {
            const std::optional<TableRow>& row = tables.at(n);
            if (!row)
                return Status::failure(kOperation, QStringLiteral("a bill item lists estimate table %1, "
                                                                  "which the project does not have")
                                                       .arg(n));
            if (!row->factor.ok())
                return row->factor.status();
            if (row->unitQuantity == 0)
                return Status::failure(kOperation,
                                       QStringLiteral("estimate table %1 has a unit quantity of 0").arg(n), 11);
            for (int i = 0; i < kAmountCount; ++i) {
                const double unitPrice =
                    num::roundFmt(row->amounts[static_cast<size_t>(i)] / row->unitQuantity * *row->factor, 2);
                sums[static_cast<size_t>(i)] += unitPrice * row->quantity;
            }
        }
        for (int i = 0; i < kAmountCount; ++i)
            update.bindValue(i, sums[static_cast<size_t>(i)]);
        update.bindValue(kAmountCount, item.rowId);
        if (!update.exec())
            return queryFailure(QStringLiteral("write bill item"), update);
    }
    return transaction.commit();
}

} // namespace pricing
