#include "estimate/subworks.h"

#include "common/database.h"
#include "common/numtext.h"
#include "common/rounding.h"
#include "estimate/billitemstore.h"
#include "estimate/resourcecode.h"
#include "project/estimaterows.h"

#include <QSqlError>

#include <optional>
#include <unordered_map>

namespace pricing {

namespace {

static_assert(kSubWorksAmounts == kBillItemAmounts);

const QString kOperation = QStringLiteral("RecalcSubWorksTotals");
const QString kSumOperation = QStringLiteral("sum the estimate tables of a bill item");

struct BillItem {
    qint64 rowId = 0;
    std::vector<int> tables; // up to the first 0
};

// One table's part of a bill item's sums.
Status addTable(SubWorksAmounts& sums, int n, const SubWorksSource& row)
{
    Result<double> factor = RowAdjustFactor(row.tzxs);
    if (!factor.ok())
        return factor.status();
    if (row.unitQuantity == 0)
        return Status::failure(kSumOperation, QStringLiteral("estimate table %1 has a unit quantity of 0").arg(n), 11)
            .withUserText(QStringLiteral("第%1号估价表的定额单位数量为0，无法计算清单项目的金额。").arg(n));
    for (int i = 0; i < kSubWorksAmounts; ++i) {
        const double unitPrice = rounding::cents(*factor * row.amounts[static_cast<size_t>(i)] / row.unitQuantity);
        sums[static_cast<size_t>(i)] += row.quantity * unitPrice;
    }
    return Status::success();
}

Status missingTable(int n)
{
    return Status::failure(kSumOperation, QStringLiteral("a bill item lists estimate table %1, "
                                                         "which the project does not have")
                                              .arg(n))
        .withUserText(QStringLiteral("清单项目中的第%1号估价表在工程中不存在，请重新选择该清单项目的估价表。").arg(n));
}

// One item's tables summed; `find` gives a table's row (nullptr when the
// project lacks the table) or the failure of reading it.
template <class Find>
Result<SubWorksAmounts> sumTables(const std::vector<int>& tables, Find find)
{
    SubWorksAmounts sums{};
    for (int n : tables) {
        Result<const SubWorksSource*> row = find(n);
        if (!row.ok())
            return row.status();
        if (!*row)
            return missingTable(n);
        if (Status added = addTable(sums, n, **row); !added.ok())
            return added;
    }
    return sums;
}

// The tables' rows read from `dejg` through one store. For one item each
// table is sought by its number, the statement reused; when every bill item
// is summed, every table is read in one pass first (prepare()) and the items
// are summed from those rows.
class StoredTables {
public:
    StoredTables(const QSqlDatabase& project, bool everyItem) : rows_(project), everyItem_(everyItem) {}

    Status prepare()
    {
        if (!everyItem_)
            return Status::success();
        using estrows::TableCol;
        held_.clear();
        return rows_.eachTable(TableCol::gjbxh | kColumns, estrows::TableOrder::Stored,
                               [this](const estrows::TableRow& table) {
                                   // A number held twice sums its first row, as a seek finds it.
                                   held_.emplace(table.gjbxh, sourceOf(table));
                               },
                               kSumOperation);
    }

    Result<SubWorksAmounts> sum(const std::vector<int>& tables)
    {
        return sumTables(tables, [this](int n) { return find(n); });
    }

private:
    static constexpr estrows::Cols kColumns =
        estrows::TableCol::degcl | estrows::TableCol::degclsl | estrows::TableCol::tzxs | estrows::TableCol::amounts;

    static SubWorksSource sourceOf(const estrows::TableRow& table)
    {
        SubWorksSource row;
        row.quantity = table.degcl;
        row.unitQuantity = table.degclsl;
        if (!table.tzxsNull)
            row.tzxs = table.tzxs;
        row.amounts = table.amounts;
        return row;
    }

    Result<const SubWorksSource*> find(int n)
    {
        const SubWorksSource* none = nullptr;
        if (everyItem_) {
            const auto found = held_.find(n);
            return found == held_.end() ? none : &found->second;
        }
        Result<std::optional<estrows::TableRow>> table = rows_.table(n, kColumns, kSumOperation);
        if (!table.ok())
            return table.status();
        if (!*table)
            return none;
        sought_ = sourceOf(**table);
        return &sought_;
    }

    estrows::Store rows_;
    bool everyItem_;
    std::unordered_map<int, SubWorksSource> held_;
    SubWorksSource sought_; // the row of the last table sought
};

// The tables' rows as the caller holds them.
class HeldTables {
public:
    explicit HeldTables(const SubWorksSources& tables) : tables_(tables) {}

    Status prepare() { return Status::success(); }

    Result<SubWorksAmounts> sum(const std::vector<int>& tables)
    {
        return sumTables(tables, [this](int n) -> Result<const SubWorksSource*> {
            const bool held = n >= 0 && static_cast<size_t>(n) < tables_.size() && tables_[static_cast<size_t>(n)];
            return held ? &*tables_[static_cast<size_t>(n)] : nullptr;
        });
    }

private:
    const SubWorksSources& tables_;
};

// Every item's tables, up to the first 0.
Result<std::vector<BillItem>> readItems(BillItemStore& store)
{
    Result<std::vector<BillItemRow>> rows = store.readTables();
    if (!rows.ok())
        return rows.status();
    std::vector<BillItem> items;
    for (const BillItemRow& row : *rows) {
        BillItem item;
        item.rowId = row.rowId;
        for (int n : row.tables) {
            if (n == 0)
                break;
            item.tables.push_back(n);
        }
        items.push_back(std::move(item));
    }
    return items;
}

} // namespace

Result<SubWorksAmounts> SubWorksTotals(const QSqlDatabase& project, const std::vector<int>& tables)
{
    StoredTables sums(project, false);
    if (Status s = sums.prepare(); !s.ok())
        return s;
    return sums.sum(tables);
}

namespace {

// Every bill item summed from `sums` (StoredTables or HeldTables) and written,
// as one transaction.
template <typename Tables>
Status recalcItems(const QSqlDatabase& project, Tables& sums)
{
    BillItemStore store(project, kOperation);
    if (Status s = store.open(); !s.ok())
        return s;

    db::Transaction transaction(project, kOperation);
    if (!transaction.active())
        return transaction.commit();

    Result<std::vector<BillItem>> items = readItems(store);
    if (!items.ok())
        return items.status();

    if (Status s = sums.prepare(); !s.ok())
        return s;
    for (const BillItem& item : *items) {
        Result<SubWorksAmounts> amounts = sums.sum(item.tables);
        if (!amounts.ok())
            return amounts.status();
        if (Status s = store.writeAmounts(item.rowId, *amounts); !s.ok())
            return s;
    }
    return transaction.commit();
}

} // namespace

Status RecalcSubWorksTotals(const QSqlDatabase& project)
{
    StoredTables sums(project, true);
    return recalcItems(project, sums);
}

Status RecalcSubWorksTotals(const QSqlDatabase& project, const SubWorksSources& tables)
{
    HeldTables sums(tables);
    return recalcItems(project, sums);
}

} // namespace pricing
