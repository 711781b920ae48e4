/*
 * Loads, edits, copies, deletes and renumbers the estimate tables of a project, and keeps whatever
 * names a table by its number in step. Reordering and deleting build a map from old to new
 * numbers, move tables and lines through moveNumbers, then rewrite the bill items' lists and the
 * category range lists with the same map. Such an edit runs in one transaction, and a step that
 * fails returns before commit is called. Edits also reset the flags of results they make stale.
 * The rest turns numbers, quantities and price bases into display texts and answers checks on
 * lines and quota rules.
 */
#include "estimate/esttables.h"

#include "common/openproject.h"
#include "common/database.h"
#include "common/feeresultstore.h"
#include "common/numtext.h"
#include "common/rangelist.h"
#include "common/rounding.h"
#include "common/staleflags.h"
#include "estimate/billitemstore.h"
#include "estimate/esttablestore.h"
#include "estimate/subworks.h"
#include "project/estimaterows.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <cstdlib>
#include <set>

namespace esttables {

namespace {


using estrows::LineCol;
using estrows::TableCol;

// Keeps the quantity twice: storedQuantity as the row holds it, totals.degcl rounded to cents. A
// stored 12.346 gives 12.346 and 12.35. The rounding has to follow totalsOf, which fills the
// totals as a whole.
LoadedTable loadedOf(const estrows::TableRow& row)
{
    LoadedTable loaded;
    loaded.totals = EstTableStore::totalsOf(row);
    loaded.storedQuantity = row.degcl;
    loaded.totals.degcl = rounding::cents(loaded.storedQuantity);
    return loaded;
}

// A number beyond every number stored in dejg and data, so that numbers moved
// up by it never meet a number still waiting to be moved.
Result<int> numberOffset(estrows::Store& rows, const QString& operation)
{
    Result<int> highest = rows.highestAbsoluteNumber(operation);
    if (!highest.ok())
        return highest.status();
    // With 7 as the highest number the offset is kMaxTables + 8. The absolute value is used so
    // that a negative stored number far from 0 widens the gap as well.
    return *highest + kMaxTables + 1;
}

// The rowid identifies the row while its number changes. In what readTableRows returns, `number`
// is the stored number; in the lists handed to moveNumbers it is the number the row is to receive.
struct TableRow {
    qint64 rowId = 0;
    int number = 0;
};

// The rows come in number order, and callers rely on that: they derive a table's new number from
// its position in this list.
Result<std::vector<TableRow>> readTableRows(const QSqlDatabase& project, const QString& operation)
{
    estrows::Store store(project);
    std::vector<TableRow> rows;
    Status status = store.eachTable(
        TableCol::rowid | TableCol::gjbxh, estrows::TableOrder::Number,
        [&](const estrows::TableRow& row) { rows.push_back({row.rowId, row.gjbxh}); }, operation);
    if (!status.ok())
        return status;
    return rows;
}

// Gives the tables and their lines new numbers. `tables` holds each dejg row
// with the number it receives; `lines` maps an old number to the new number
// of its lines (pairs whose numbers are equal are skipped). Works in two
// passes through numbers above `offset`, so that no row ever takes a number
// another row still holds; rowids, and with them the stored order, stay.
Status moveNumbers(const QSqlDatabase& project, const std::vector<TableRow>& tables,
                   const std::vector<std::pair<int, int>>& lines, const QString& operation)
{
    // Swapping tables 1 and 2 with offset F first writes F+2 and F+1, then subtracts F from both.
    // Writing 2 straight over 1 would leave two tables numbered 2, and their lines could no longer
    // be told apart.
    estrows::Store rows(project);
    Result<int> offset = numberOffset(rows, operation);
    if (!offset.ok())
        return offset.status();

    // One row object serves every update; the gjbxh mask limits the write to that column, so the
    // other fields being unset does no harm.
    estrows::TableRow moved;
    for (const TableRow& row : tables) {
        moved.gjbxh = row.number + *offset;
        Status status = rows.updateTableAt(row.rowId, moved, TableCol::gjbxh, operation);
        if (!status.ok())
            return status;
    }
    // Lines whose number stays are left where they are. Nothing can land on them in the second
    // pass as long as the new numbers are distinct.
    for (const auto& [from, to] : lines) {
        if (from == to)
            continue;
        Status status = rows.renumberLines(from, to + *offset, operation);
        if (!status.ok())
            return status;
    }
    // New numbers start at 1, so offset + 1 is the lowest parked number. Rows that were never
    // parked lie below it and are not shifted.
    Status back = rows.shiftTableNumbersDown(*offset, *offset + 1, operation);
    if (back.ok())
        back = rows.shiftLineNumbersDown(*offset, *offset + 1, operation);
    return back;
}

// The bill items' table lists (fbgc positions 20..39) under a new numbering.
Status remapBillItems(const QSqlDatabase& project, const NumberMap& map, const QString& operation)
{
    BillItemStore store(project, operation);
    if (Status s = store.open(); !s.ok())
        return s;
    Result<std::vector<BillItemRow>> items = store.readTables();
    if (!items.ok())
        return items.status();
    for (const BillItemRow& item : *items) {
        // The list up to its first 0 is renumbered; what stands behind that 0
        // follows it unchanged, moving up by the entries that were dropped.
        const auto end = std::find(item.tables.begin(), item.tables.end(), 0);
        std::vector<int> mapped = remapTableList(std::vector<int>(item.tables.begin(), end), map);
        mapped.insert(mapped.end(), end, item.tables.end());
        // Dropped entries shorten the list, so it is filled up with zeros to the full slot count.
        // With table 3 deleted and 5 becoming 4, the list 3, 5, 0, 7 becomes 4, 0, 7 and then
        // zeros. Equal length also lets the comparison below skip items that did not change.
        mapped.resize(kBillItemSlots, 0);
        if (mapped == item.tables)
            continue;
        if (Status s = store.writeTables(item.rowId, mapped); !s.ok())
            return s;
    }
    return Status::success();
}

// The works-category range lists of the fee summary under a new numbering, so
// that the next fee run puts each table into the category it was given.
Status remapCategoryLists(const QSqlDatabase& project, const NumberMap& map, const QString& operation)
{
    feeresult::Store store(project);
    Result<std::vector<feeresult::RangeListsRow>> rows = store.rangeLists(operation);
    if (!rows.ok())
        return rows.status();
    for (const feeresult::RangeListsRow& row : *rows) {
        for (int c = 0; c < feeresult::kRangeLists; ++c) {
            const QVariant& stored = row.lists[static_cast<size_t>(c)];
            if (stored.isNull() || stored.toString().trimmed().isEmpty())
                continue;
            const std::optional<QString> mapped = remapRangeList(stored.toString(), map);
            // A text that does not parse as a range list is left as the user has it. The
            // comparison is by text, so "1,2,3" is rewritten as "1-3" even when no number in it
            // changes.
            if (!mapped || *mapped == stored.toString())
                continue;
            // A list that has lost all its tables is stored as Null and not as an empty text. The
            // lists are counted from 1 in setRangeList, hence c + 1 below.
            const QVariant value = mapped->isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(*mapped);
            Status written = store.setRangeList(row.rowId, c + 1, value, operation);
            if (!written.ok())
                return written;
        }
    }
    return Status::success();
}

} // namespace

// ----- Texts ---------------------------------------------------------------

namespace {

// Both marks are two characters wide, so names line up whether or not a row carries the star.
QString rowMark(const QString& delx)
{
    return delx.trimmed() == QLatin1String("*") ? QStringLiteral(".*") : QStringLiteral(". ");
}

} // namespace

QString listRowText(int number, const QString& delx, const QString& name)
{
    const QString digits = QString::number(number);
    // Numbers of one to three digits put the name in the same column: 7 gets two extra blanks, 12
    // gets one, 100 none. The lower limit of 0 covers longer numbers, which push the name to the
    // right.
    const int pad = std::max(0, 3 - int(digits.size()));
    return digits + rowMark(delx) + QString(pad, QLatin1Char(' ')) + name;
}

// Uses one fixed blank after the mark in place of the padding in listRowText, so names shift with
// the length of the number.
QString importedRowText(int number, const QString& delx, const QString& name)
{
    return QString::number(number) + rowMark(delx) + QLatin1Char(' ') + name;
}

// The one rounding for quantities about to be stored. The refusal test, the change test and the
// write in saveQuantities all go through it, so they agree on what counts as 0 or as unchanged.
double storedQuantity(double typed)
{
    return rounding::mills(typed);
}

// An empty text means the quantity is accepted. The test is made on the rounded value: 0.0004 is
// refused because it would be stored as 0, while 0.0006 passes as 0.001. Negative quantities pass
// too; quantityText marks them as deductions.
QString quantityRefusal(double typed)
{
    return storedQuantity(typed) == 0 ? QStringLiteral("工程量不能为0，请重新输入！") : QString();
}

QString quantityText(double quantity)
{
    const QString text = num::format(quantity, num::quantityDecimals(quantity));
    return quantity < 0 ? text + QStringLiteral("（扣减）") : text;
}

// The letter is compared after trimming and in upper case only; a blank or unknown letter falls
// through to the last text.
QString quotaKindText(const QString& delx)
{
    const QString letter = delx.trimmed();
    if (letter == QLatin1String("Z"))
        return QStringLiteral("自编定额");
    if (letter == QLatin1String("B"))
        return QStringLiteral("补充定额");
    if (letter == QLatin1String("L"))
        return QStringLiteral("临时估价表");
    if (letter == QLatin1String("C"))
        return QStringLiteral("参考定额");
    if (letter == QLatin1String("X"))
        return QStringLiteral("相关定额");
    return QStringLiteral("水工定额");
}

// Cycles 1, 2, 3 and back to 1. Any other basis gives 0, for which basisAmounts returns nothing.
int nextPriceBasis(int basis)
{
    switch (basis) {
    case 1: return 2;
    case 2: return 3;
    case 3: return 1;
    default: return 0;
    }
}

QString priceBasisCaption(int basis)
{
    switch (basis) {
    case 2: return QStringLiteral("市场价(元)：");
    case 3: return QStringLiteral("比选价(元)：");
    default: return QStringLiteral("基价(元)：");
    }
}

// The order is the same for each basis: the table's total first, then its rgf, clf and cjf parts.
// An unknown basis gives nullopt, which is distinct from four amounts of 0.
std::optional<std::array<double, 4>> basisAmounts(const pricing::TableTotals& t, int basis)
{
    switch (basis) {
    case 1: return std::array<double, 4>{t.dejj, t.jjrgf, t.jjclf, t.jjcjf};
    case 2: return std::array<double, 4>{t.descj, t.scjrgf, t.scjclf, t.scjcjf};
    case 3: return std::array<double, 4>{t.debxj, t.bxjrgf, t.bxjclf, t.bxjcjf};
    default: return std::nullopt;
    }
}

std::optional<std::array<double, 4>> adjustedBasisAmounts(const pricing::TableTotals& t, int basis)
{
    std::optional<std::array<double, 4>> amounts = basisAmounts(t, basis);
    if (!amounts)
        return amounts;
    // A stored factor of 0 counts as not set and leaves the amounts alone. A total of 200 becomes
    // 220 with tzxs 1.1 and stays 200 with tzxs 0. The products are not rounded here.
    const double factor = t.tzxs == 0 ? 1.0 : t.tzxs;
    for (double& a : *amounts)
        a *= factor;
    return amounts;
}

// ----- Numbering and loading ------------------------------------------------

Result<RenumberReport> RenumberEstimateTables(const QSqlDatabase& project)
{
    const QString operation = QStringLiteral("RenumberEstimateTables");

    // The usual case, tables 1..n and no line outside them, is seen without
    // touching the lines themselves.
    {
        Result<std::vector<TableRow>> rows = readTableRows(project, operation);
        if (!rows.ok())
            return rows.status();
        std::vector<int> numbers;
        numbers.reserve(rows->size());
        for (const TableRow& row : *rows)
            numbers.push_back(row.number);
        Result<bool> exact = numberedInOrder(project, numbers);
        if (!exact.ok())
            return exact.status();
        if (*exact) {
            RenumberReport report;
            report.tables = int(numbers.size());
            return report;
        }
    }

    db::Transaction transaction(project, operation);
    if (!transaction.active())
        return transaction.commit();

    RenumberReport report;
    // Stray lines must go before the tables move. With tables 1, 2, 5 and lines left under 3,
    // table 5 becomes 3 and would otherwise take over those lines.
    Result<int> orphans = estrows::Store(project).deleteOrphanLines(operation);
    if (!orphans.ok())
        return orphans.status();
    report.orphanLinesDeleted = *orphans;

    // Read again inside the transaction, since the first reading was made before it began.
    Result<std::vector<TableRow>> rows = readTableRows(project, operation);
    if (!rows.ok())
        return rows.status();
    report.tables = int(rows->size());

    std::vector<TableRow> tables;
    std::vector<std::pair<int, int>> lines;
    std::set<int> seen;
    for (size_t k = 0; k < rows->size(); ++k) {
        const TableRow& row = (*rows)[k];
        const int target = int(k) + 1;
        if (row.number != target)
            report.renumbered = true;
        tables.push_back({row.rowId, target});
        // When several tables share a number, the first one keeps the lines. Tables 1, 2, 2, 3
        // become 1 to 4: the lines of 2 stay with the first table 2, and the lines of 3 move to 4.
        if (seen.insert(row.number).second)
            lines.emplace_back(row.number, target);
    }
    // Skipped when the tables were already 1 to n and only stray lines had to be removed.
    if (report.renumbered) {
        Status moved = moveNumbers(project, tables, lines, operation);
        if (!moved.ok())
            return moved;
    }
    Status committed = transaction.commit();
    if (!committed.ok())
        return committed;
    return report;
}

// `numbers` must come in ascending order, as readTableRows gives them; otherwise a complete set of
// numbers would also be answered with false.
Result<bool> numberedInOrder(const QSqlDatabase& project, const std::vector<int>& numbers)
{
    for (size_t k = 0; k < numbers.size(); ++k)
        if (numbers[k] != int(k) + 1)
            return false;
    Result<std::optional<std::pair<int, int>>> bounds =
        estrows::Store(project).lineNumberBounds(QStringLiteral("RenumberEstimateTables"));
    if (!bounds.ok())
        return bounds.status();
    if (!*bounds)
        return true; // no lines at all
    // The lowest and highest line numbers are enough: the tables are known to be exactly 1 to n
    // here, so a line number between those bounds has its table.
    return (*bounds)->first >= 1 && (*bounds)->second <= int(numbers.size());
}

Result<std::vector<LoadedTable>> readTables(const QSqlDatabase& project)
{
    std::vector<LoadedTable> tables;
    Status status = estrows::Store(project).eachTable(
        TableCol::record, estrows::TableOrder::Number,
        [&](const estrows::TableRow& row) { tables.push_back(loadedOf(row)); }, QStringLiteral("GjbLoad"));
    if (!status.ok())
        return status;
    return tables;
}

// A number without a table is a failure and not an empty result, so callers can use the loaded
// table without a further check.
Result<LoadedTable> readTable(const QSqlDatabase& project, int number)
{
    const QString operation = QStringLiteral("read estimate table %1").arg(number);
    Result<std::optional<estrows::TableRow>> row = estrows::Store(project).table(number, TableCol::record, operation);
    if (!row.ok())
        return row.status();
    if (!*row)
        return Status::failure(operation, QStringLiteral("the project has no estimate table %1").arg(number));
    return loadedOf(**row);
}

// ----- Writes ---------------------------------------------------------------

Status saveNames(const QSqlDatabase& project, OpenProject& open, const QStringList& names)
{
    const QString operation = QStringLiteral("save the names of the estimate tables");
    db::Transaction transaction(project, operation);
    if (Status stale = staleflags::resetFeeCalculated(project, open); !stale.ok())
        return stale;
    estrows::Store rows(project);
    estrows::TableRow values;
    // The position in the list decides the table: entry k goes to table k + 1. This relies on
    // tables numbered 1 to n and on names given in that order.
    for (int k = 0; k < names.size(); ++k) {
        values.demc = names.at(k);
        Status status = rows.updateTables(k + 1, values, TableCol::demc, operation);
        if (!status.ok())
            return status;
    }
    return transaction.commit();
}

// Entry k of both lists belongs to table k + 1; if their lengths differ, the surplus of the longer
// one is ignored. A set flag in `changed` only nominates a table, and the stored value decides
// whether it is written.
Status saveQuantities(const QSqlDatabase& project, OpenProject& open, const std::vector<double>& quantities,
                      const std::vector<bool>& changed)
{
    const QString operation = QStringLiteral("save the quantities of the estimate tables");
    const size_t count = std::min(quantities.size(), changed.size());
    if (std::none_of(changed.begin(), changed.begin() + static_cast<std::ptrdiff_t>(count), [](bool c) { return c; }))
        return Status::success(); // nothing to write, nothing gone stale
    db::Transaction transaction(project, operation);
    // A quantity typed back to the one stored is no change: only the tables
    // whose stored quantity differs are written, and with none the fee
    // result and the analysis stay current.
    estrows::Store rows(project);
    std::vector<size_t> moved;
    for (size_t k = 0; k < count; ++k) {
        if (!changed[k])
            continue;
        Result<std::optional<estrows::TableRow>> stored = rows.table(int(k) + 1, TableCol::degcl, operation);
        if (!stored.ok())
            return stored.status();
        // The typed value is rounded before it is compared, so 12.3456 typed over a stored 12.346
        // is no change.
        if (!*stored || (*stored)->degcl != storedQuantity(quantities[k]))
            moved.push_back(k);
    }
    // Leaving without commit loses nothing, as only reads have run so far.
    if (moved.empty())
        return Status::success();
    Status stale = staleflags::resetFeeCalculated(project, open);
    if (stale.ok())
        stale = staleflags::resetAnalysisCurrent(project, open);
    if (!stale.ok())
        return stale;
    estrows::TableRow values;
    for (size_t k : moved) {
        values.degcl = storedQuantity(quantities[k]);
        Status status = rows.updateTables(int(k) + 1, values, TableCol::degcl, operation);
        if (!status.ok())
            return status;
    }
    // The sums depend on the quantities, so they are recalculated after the last write and before
    // commit, and both are committed together.
    Status sums = pricing::RecalcSubWorksTotals(project);
    if (!sums.ok())
        return sums;
    return transaction.commit();
}

// `order` lists the old numbers in their new sequence, and the map is its inverse. The order 3, 1,
// 2 gives 3 the number 1, 1 the number 2 and 2 the number 3. Slot 0 of the map stays unused so
// that old numbers index it directly.
Status saveOrder(const QSqlDatabase& project, OpenProject& open, const std::vector<int>& order)
{
    const QString operation = QStringLiteral("save the order of the estimate tables");
    const int n = int(order.size());
    NumberMap map(static_cast<size_t>(n) + 1, 0);
    for (int k = 0; k < n; ++k) {
        const int old = order[static_cast<size_t>(k)];
        // The range test comes first because it guards the index into the map. A slot already
        // filled means a number given twice; n different numbers within 1..n leave none out.
        if (old < 1 || old > n || map[static_cast<size_t>(old)] != 0)
            return Status::failure(operation, QStringLiteral("the new order is not a permutation of 1..%1").arg(n));
        map[static_cast<size_t>(old)] = k + 1;
    }

    bool unchanged = true;
    for (int k = 0; k < n && unchanged; ++k)
        unchanged = order[static_cast<size_t>(k)] == k + 1;

    db::Transaction transaction(project, operation);
    if (!transaction.active())
        return transaction.commit();
    Result<std::vector<TableRow>> rows = readTableRows(project, operation);
    if (!rows.ok())
        return rows.status();
    // Tested only after the tables are read, so that a list of the wrong length is still reported
    // even if it is in order.
    if (int(rows->size()) == n && unchanged)
        return Status::success(); // no table moved: every number stays
    if (int(rows->size()) != n)
        return Status::failure(operation, QStringLiteral("the project holds %1 estimate tables, the list %2")
                                              .arg(rows->size())
                                              .arg(n));
    std::vector<TableRow> tables;
    std::vector<std::pair<int, int>> lines;
    for (const TableRow& row : *rows) {
        // The map has entries for 1..n only, so a stored number outside that range must stop here
        // before it is used as an index.
        if (row.number < 1 || row.number > n)
            return Status::failure(operation, QStringLiteral("estimate table number %1 is out of order").arg(row.number));
        const int target = map[static_cast<size_t>(row.number)];
        tables.push_back({row.rowId, target});
        lines.emplace_back(row.number, target);
    }
    Status step = staleflags::resetFeeCalculated(project, open);
    if (step.ok())
        step = moveNumbers(project, tables, lines, operation);
    // The lists are rewritten with the very map that moved the tables, and in the same
    // transaction; otherwise bill items and categories would point at whichever table took over
    // the old number.
    if (step.ok())
        step = remapBillItems(project, map, operation);
    if (step.ok())
        step = remapCategoryLists(project, map, operation);
    if (!step.ok())
        return step;
    return transaction.commit();
}

Status deleteTables(const QSqlDatabase& project, OpenProject& open, const std::vector<int>& numbers)
{
    const QString operation = QStringLiteral("delete estimate tables");
    db::Transaction transaction(project, operation);
    if (!transaction.active())
        return transaction.commit();
    Status stale = staleflags::resetFeeCalculated(project, open);
    if (stale.ok())
        stale = staleflags::resetAnalysisCurrent(project, open);
    if (!stale.ok())
        return stale;

    Result<std::vector<TableRow>> rows = readTableRows(project, operation);
    if (!rows.ok())
        return rows.status();
    // As a set, numbers given twice count once, and numbers without a table have no effect.
    const std::set<int> doomed(numbers.begin(), numbers.end());
    int highest = 0;
    for (const TableRow& row : *rows)
        highest = std::max(highest, row.number);

    // New numbers in the order of the old ones; 0 for a deleted table.
    NumberMap map(static_cast<size_t>(std::max(highest, 0)) + 1, 0);
    std::vector<TableRow> kept;
    std::vector<std::pair<int, int>> lines;
    estrows::Store store(project);
    for (const TableRow& row : *rows) {
        if (doomed.count(row.number)) {
            Status gone = store.deleteTableAt(row.rowId, operation);
            if (gone.ok())
                gone = store.deleteLines(row.number, operation);
            if (!gone.ok())
                return gone;
            continue;
        }
        // Kept tables close up in their old order. Deleting 2 and 4 out of 1 to 5 maps 1 to 1, 3
        // to 2 and 5 to 3, while 2 and 4 keep 0 in the map, which the list helpers read as "drop
        // this entry".
        const int target = int(kept.size()) + 1;
        kept.push_back({row.rowId, target});
        // A negative number cannot index the map, and of several tables sharing a number only the
        // first one passes on its lines and list entries.
        if (row.number >= 0 && map[static_cast<size_t>(row.number)] == 0) {
            map[static_cast<size_t>(row.number)] = target;
            lines.emplace_back(row.number, target);
        }
    }

    // With no table left there are no numbers to move and the bill items are simply cleared. The
    // category lists still need the map, as ranges beyond the last table survive: with three
    // tables deleted, "1-50" becomes "1-47".
    if (kept.empty()) {
        Status cleared = BillItemStore(project, operation).clear();
        if (cleared.ok())
            cleared = remapCategoryLists(project, map, operation);
        if (!cleared.ok())
            return cleared;
        return transaction.commit();
    }
    Status step = moveNumbers(project, kept, lines, operation);
    if (step.ok())
        step = remapBillItems(project, map, operation);
    if (step.ok())
        step = remapCategoryLists(project, map, operation);
    if (!step.ok())
        return step;
    Status sums = pricing::RecalcSubWorksTotals(project);
    if (!sums.ok())
        return sums;
    return transaction.commit();
}

Result<int> nextTableNumber(const QSqlDatabase& project)
{
    Result<std::pair<int, int>> found =
        estrows::Store(project).tableCountAndHighest(QStringLiteral("count the estimate tables"));
    if (!found.ok())
        return found.status();
    const auto [count, highest] = *found;
    // Returns 0 when there is no room. The highest number is tested besides the count because the
    // new number follows it and gaps are not filled: tables 1, 2, 5 give 6.
    if (count >= kMaxTables || highest >= kMaxTables)
        return 0;
    return count == 0 ? 1 : highest + 1;
}

Result<LoadedTable> copyTable(const QSqlDatabase& project, OpenProject& open, int source, int target)
{
    const QString operation = QStringLiteral("copy estimate table %1").arg(source);
    if (target < 1 || target > kMaxTables)
        return Status::failure(operation, QStringLiteral("table number %1 is outside 1..%2").arg(target).arg(kMaxTables));
    db::Transaction transaction(project, operation);
    if (!transaction.active())
        return transaction.commit();
    estrows::Store rows(project);
    // Tested before anything is written, since a second table under `target` would share its lines
    // with the one already there.
    Result<int> taken = rows.tableCount(target, operation);
    if (!taken.ok())
        return taken.status();
    if (*taken != 0)
        return Status::failure(operation, QStringLiteral("the project already has an estimate table %1").arg(target));
    Result<std::optional<estrows::TableRow>> original = rows.table(source, TableCol::rowid, operation);
    if (!original.ok())
        return original.status();
    if (!*original)
        return Status::failure(operation, QStringLiteral("the project has no estimate table %1").arg(source));

    // The whole row by position, its quantity as stored, then its number.
    Status copied = rows.copyTableAt((*original)->rowId, operation);
    if (!copied.ok())
        return copied;
    estrows::TableRow numbered;
    numbered.gjbxh = target;
    // Until this update the copy carries the source's number, so it has to be addressed as the
    // last inserted row; an update by number would hit the original too.
    Status renumbered = rows.updateLastInsertedTable(numbered, TableCol::gjbxh, operation);
    if (!renumbered.ok())
        return renumbered;

    // The lines in stored order: read first, then appended under the new number.
    std::vector<QVariantList> lines;
    Status read = rows.eachFullLineOf(
        source,
        [&](const QVariantList& line) {
            lines.push_back(line);
            // The first value of a full line is its table number; replacing it attaches the copy
            // to the new table while the other values stay as read.
            lines.back()[0] = target;
        },
        operation);
    if (!read.ok())
        return read;
    for (const QVariantList& row : lines) {
        Status inserted = rows.insertFullLine(row, operation);
        if (!inserted.ok())
            return inserted;
    }
    // A new table makes the stored fee result and analysis stale.
    Status stale = staleflags::resetFeeCalculated(project, open);
    if (stale.ok())
        stale = staleflags::resetAnalysisCurrent(project, open);
    if (!stale.ok())
        return stale;
    // Read back before commit, so that the caller gets the table as stored and a failed read still
    // ends the copy uncommitted.
    Result<LoadedTable> loaded = readTable(project, target);
    if (!loaded.ok())
        return loaded.status();
    Status committed = transaction.commit();
    if (!committed.ok())
        return committed;
    return loaded;
}

// ----- Renumbering helpers --------------------------------------------------

namespace {

// Gives nothing both for a number outside the map and for one whose entry is 0, that is, a deleted
// table.
std::optional<int> newNumberOf(int old, const NumberMap& map)
{
    if (old < 0 || old >= int(map.size()))
        return std::nullopt;
    const int n = map[static_cast<size_t>(old)];
    if (n <= 0)
        return std::nullopt;
    return n;
}

} // namespace

// Expands the list into single new numbers, adds the shifted part beyond the last table, then
// sorts and merges. With 2 and 4 deleted out of five tables, "1-3,5-8" yields 1, 2, 3 and, for
// 6-8, the span 4-6, which merge into "1-6". Text that does not parse gives nullopt, whereas a
// list left without numbers gives an empty text.
std::optional<QString> remapRangeList(const QString& text, const NumberMap& map)
{
    const std::optional<rangelist::RangeList> list = rangelist::parseRangeList(text);
    if (!list)
        return std::nullopt;
    // Numbers of existing tables follow their tables; numbers beyond the last
    // table (room for tables still to come) move by as many places as the
    // count of tables changed; 0 and below name nothing.
    const long long highestOld = static_cast<long long>(map.size()) - 1;
    long long kept = 0;
    for (size_t old = 1; old < map.size(); ++old)
        kept += map[old] > 0 ? 1 : 0;
    // The limit of 0 covers an empty map, whose highest old number would come out as -1 and shift
    // the numbers by one.
    const long long shift = kept - std::max(0LL, highestOld);

    std::vector<std::pair<long long, long long>> spans;
    for (const rangelist::RangeItem& item : *list) {
        const long long low = std::max(1LL, item.low);
        const long long high = item.isRange ? item.high : item.low;
        // The loop ends at the last old table, however large the upper end of the range is, so a
        // range like 1-99999 costs no more than the number of tables.
        for (long long old = low; old <= std::min(high, highestOld); ++old)
            if (const std::optional<int> n = newNumberOf(int(old), map))
                spans.emplace_back(*n, *n);
        const long long beyond = std::max(low, highestOld + 1);
        if (beyond <= high)
            spans.emplace_back(beyond + shift, high + shift);
    }
    // Sorting is needed because reordered tables can scatter a range: if 1 becomes 3 and 2 becomes
    // 1, "1-2" turns into "1,3". The merge below compares only neighbours and joins spans that
    // overlap or directly follow each other.
    std::sort(spans.begin(), spans.end());
    QStringList parts;
    for (size_t i = 0; i < spans.size();) {
        const long long first = spans[i].first;
        long long last = spans[i].second;
        for (++i; i < spans.size() && spans[i].first <= last + 1; ++i)
            last = std::max(last, spans[i].second);
        parts.append(last == first ? QString::number(first) : QStringLiteral("%1-%2").arg(first).arg(last));
    }
    return parts.join(QLatin1Char(','));
}

// Keeps the order of the entries and does not merge them. Unlike in remapRangeList, a number
// beyond the last table is dropped here. The result can be shorter than the input; remapBillItems
// fills it up again.
std::vector<int> remapTableList(const std::vector<int>& tables, const NumberMap& map)
{
    std::vector<int> result;
    for (int old : tables) {
        if (old == 0)
            break;
        if (const std::optional<int> n = newNumberOf(old, map))
            result.push_back(*n);
    }
    return result;
}

// ----- Checks and lookups -----------------------------------------------------

Result<QString> feeRunRefusal(const QSqlDatabase& project)
{
    const QString operation = QStringLiteral("check the estimate tables before the fee run");
    estrows::Store rows(project);
    Result<int> lines = rows.lineCount(operation);
    if (!lines.ok())
        return lines.status();
    if (*lines == 0)
        return QStringLiteral("没有定额输入!");
    Result<int> zero = rows.zeroQuantityCount(operation);
    if (!zero.ok())
        return zero.status();
    if (*zero > 0)
        return QStringLiteral("有%1个估价表工程量为0，请先输入工程量").arg(*zero);
    return QString();
}

// The result depends on the order of the codes: "70-  5-22" counts only after a code beginning
// with "26" has been seen. "26- 12- 1" followed by it gives true, the reverse order false.
bool hasReadyMixedConcrete(const QStringList& codes)
{
    bool mixSeen = false;
    for (const QString& code : codes) {
        if (code.left(2) == QLatin1String("26"))
            mixSeen = true;
        if (mixSeen && code >= QLatin1String("70-  5-21") && code <= QLatin1String("70-  5-24"))
            return true;
        // Needs no earlier code. The comparison is by character: "26-120" qualifies, while "26-
        // 20" does not, because a blank sorts before a digit.
        if (code.left(6) >= QLatin1String("26-116") && code.left(2) < QLatin1String("27"))
            return true;
    }
    return false;
}

// Codes are passed on untrimmed, since their inner blanks matter in comparisons such as those of
// hasReadyMixedConcrete.
Result<QStringList> lineCodes(const QSqlDatabase& project, int number)
{
    QStringList codes;
    Status status = estrows::Store(project).eachLineOf(
        number, LineCol::ljbh, [&](const estrows::LineRow& line) { codes.append(line.ljbh); },
        QStringLiteral("read the lines of estimate table %1").arg(number));
    if (!status.ok())
        return status;
    return codes;
}

namespace {

Result<bool> hasRule(const QSqlDatabase& quotaBook, const QString& table, int quotaNo)
{
    // A table name cannot be bound as a value, so it is put into the text through db::ident, while
    // the quota number is bound once for each limit. Both limits are inclusive: a row from 100 to
    // 120 covers quota 100 as well as 120.
    Result<QVariant> found = db::scalar(
        quotaBook, QStringLiteral("select count(*) from %1 where debh1<=? and debh2>=?").arg(db::ident(table)),
        {quotaNo, quotaNo}, QStringLiteral("look up the %1 rule of quota %2").arg(table).arg(quotaNo));
    if (!found.ok())
        return found.status();
    return found->toInt() > 0;
}

} // namespace

Result<bool> hasHaulRule(const QSqlDatabase& quotaBook, int quotaNo)
{
    return hasRule(quotaBook, QStringLiteral("yj"), quotaNo);
}

Result<bool> hasRebarRule(const QSqlDatabase& quotaBook, int quotaNo)
{
    return hasRule(quotaBook, QStringLiteral("gjtab"), quotaNo);
}

} // namespace esttables
