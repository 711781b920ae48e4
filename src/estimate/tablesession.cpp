/*
 * Keeps the list of estimate tables and the tasks that work on it: renaming, sorting, entering
 * quantities and ticking tables for reports. The records sit in the PricingState, while row texts,
 * stored quantities, sort order and change marks are parallel lists by row that have to grow
 * together. load fills them; beginTask takes the backup that restoreBackup and namesChanged rely
 * on, and beginQuantities the working copy that enterQuantity needs. Changes made through these
 * tasks stay in memory.
 */
#include "estimate/tablesession.h"

#include "common/numtext.h"
#include "common/outputcodes.h"
#include "common/rounding.h"
#include "common/textlimits.h"

#include <algorithm>
#include <stdexcept>

namespace {

constexpr int kTickEntries = pricing::kTableEntries;

} // namespace

// Both tick lists get their full length once, so a table appended later needs no new entry in
// them.
TableSession::TableSession(pricing::PricingState& pricing)
    : pricing_(pricing), tablesToPrint_(kTickEntries, false), selectedTables_(kTickEntries, false)
{
}

Status TableSession::load(const QSqlDatabase& project)
{
    Result<std::vector<esttables::LoadedTable>> tables = esttables::readTables(project);
    if (!tables.ok())
        return tables.status();
    if (int(tables->size()) > esttables::kMaxTables)
        return Status::failure(QStringLiteral("GjbLoad"), QStringLiteral("the project holds %1 estimate tables, more than %2")
                                                              .arg(tables->size())
                                                              .arg(esttables::kMaxTables));
    // The old list is cleared only after both checks have passed; a failed load leaves the session
    // as it was.
    rows_.clear();
    storedQuantities_.clear();
    for (size_t k = 0; k < tables->size(); ++k) {
        const esttables::LoadedTable& loaded = (*tables)[k];
        // Only the slots of the loaded tables are overwritten. The row checks against count() keep
        // readers off the slots behind them.
        pricing_.tables[k] = loaded.totals;
        storedQuantities_.push_back(loaded.storedQuantity);
        rows_.push_back(esttables::listRowText(int(k) + 1, loaded.totals.delx, loaded.totals.demc));
    }
    // Entry k tells which row, counted from 1, the table now in row k came from. A fresh list
    // therefore reads 1, 2, 3 and so on.
    sortOrder_.resize(rows_.size());
    for (size_t k = 0; k < sortOrder_.size(); ++k)
        sortOrder_[k] = int(k) + 1;
    quantityChanged_.assign(rows_.size(), false);
    clearTicks();
    return Status::success();
}

// Rows count from 0. A row outside the list throws instead of handing out a slot that no listed
// table fills.
const pricing::TableTotals& TableSession::table(int row) const
{
    if (row < 0 || row >= count())
        throw std::out_of_range("no such estimate table row");
    return pricing_.tables[static_cast<size_t>(row)];
}

// The writable counterpart of table(). The row text is stored separately, so whoever changes the
// name or the kind letter here must call rebuildRow afterwards.
pricing::TableTotals& TableSession::record(int row)
{
    if (row < 0 || row >= count())
        throw std::out_of_range("no such estimate table row");
    return pricing_.tables[static_cast<size_t>(row)];
}

// The numbers come from the records in their present row order, so after a move they show the new
// sequence.
std::vector<int> TableSession::numbers() const
{
    std::vector<int> numbers;
    numbers.reserve(rows_.size());
    for (int row = 0; row < count(); ++row)
        numbers.push_back(table(row).gjbxh);
    return numbers;
}

double TableSession::storedQuantity(int row) const
{
    return storedQuantities_.at(static_cast<size_t>(row));
}

// The text contains the row's position, row + 1, so it must be rebuilt when a record moves, not
// only when its name changes.
void TableSession::rebuildRow(int row)
{
    const pricing::TableTotals& t = table(row);
    rows_[static_cast<size_t>(row)] = esttables::listRowText(row + 1, t.delx, t.demc);
}

QString TableSession::displayText(int row, output::Code outputItem) const
{
    // The tick is put in front for display only; the stored row text stays without it.
    return ticked(row, outputItem) ? esttables::kTick + rowText(row) : rowText(row);
}

Status TableSession::appendImported(const esttables::LoadedTable& table)
{
    const int row = count();
    if (row >= esttables::kMaxTables)
        return Status::failure(QStringLiteral("list the imported table"),
                               QStringLiteral("the list holds %1 tables already").arg(esttables::kMaxTables));
    pricing_.tables[static_cast<size_t>(row)] = table.totals;
    // An imported table gets a row text of its own form. The next rebuildRow of this row replaces
    // it with the ordinary one.
    rows_.push_back(esttables::importedRowText(row + 1, table.totals.delx, table.totals.demc));
    storedQuantities_.push_back(table.storedQuantity);
    sortOrder_.push_back(row + 1);
    quantityChanged_.push_back(false);
    return Status::success();
}

Status TableSession::setTable(int row, const esttables::LoadedTable& table)
{
    // A row equal to count() is allowed and appends: with three tables listed, row 3 becomes the
    // fourth.
    if (row < 0 || row > count() || row >= esttables::kMaxTables)
        return Status::failure(QStringLiteral("list estimate table %1").arg(row + 1),
                               QStringLiteral("the list has no place for it"));
    // The parallel lists grow first with placeholders, because the assignments below and
    // rebuildRow need the row to exist already.
    if (row == count()) {
        rows_.emplace_back();
        storedQuantities_.push_back(0);
        sortOrder_.push_back(row + 1);
        quantityChanged_.push_back(false);
    }
    pricing_.tables[static_cast<size_t>(row)] = table.totals;
    storedQuantities_[static_cast<size_t>(row)] = table.storedQuantity;
    rebuildRow(row);
    return Status::success();
}

// ----- Rename, sort, quantities ------------------------------------------------

void TableSession::beginTask()
{
    // Names and order are measured from this moment: the records are copied and the sort order
    // starts again at 1, 2, 3.
    backup_.assign(pricing_.tables.begin(), pricing_.tables.begin() + count());
    for (size_t k = 0; k < sortOrder_.size(); ++k)
        sortOrder_[k] = int(k) + 1;
    // A source picked but never placed in an earlier task must not pair with the first pick of
    // this one.
    sortSecondPick_ = false;
}

void TableSession::restoreBackup()
{
    // Rows added after the backup have no copy in it and stay as they are.
    const int n = std::min(count(), int(backup_.size()));
    for (int k = 0; k < n; ++k) {
        pricing_.tables[static_cast<size_t>(k)] = backup_[static_cast<size_t>(k)];
        rebuildRow(k);
    }
    // The quantities taken are dropped with the records: none is held now.
    clearQuantityMarks();
}

bool TableSession::rename(int row, const QString& name)
{
    if (row < 0 || row >= count() || name.isEmpty())
        return false;
    // The name is cut before it is stored, so the list and namesChanged see the same text.
    record(row).demc = num::cutToWidth(name, textlimits::kTableName);
    rebuildRow(row);
    return true;
}

// Compares position by position, so two tables with different names that changed places also count
// as changed.
bool TableSession::namesChanged() const
{
    const int n = std::min(count(), int(backup_.size()));
    for (int k = 0; k < n; ++k) {
        if (table(k).demc != backup_[static_cast<size_t>(k)].demc)
            return true;
    }
    return false;
}

QStringList TableSession::names() const
{
    QStringList result;
    for (int k = 0; k < count(); ++k)
        result.append(table(k).demc);
    return result;
}

// Takes one table out and shifts those between by one place; positions count from 1. With A B C D,
// move(1, 3) gives B C A D and the sort order 2, 3, 1, 4. Positions outside the list, or equal
// ones, change nothing.
void TableSession::move(int source, int target)
{
    const int n = count();
    if (source < 1 || source > n || target < 1 || target > n || source == target)
        return;
    auto& tables = pricing_.tables;
    // Copied by value, because the first step of the shift overwrites this slot.
    const pricing::TableTotals moved = tables[static_cast<size_t>(source - 1)];
    const int movedOrder = sortOrder_[static_cast<size_t>(source - 1)];
    if (target > source) {
        for (int p = source; p <= target - 1; ++p) {
            tables[static_cast<size_t>(p - 1)] = tables[static_cast<size_t>(p)];
            sortOrder_[static_cast<size_t>(p - 1)] = sortOrder_[static_cast<size_t>(p)];
            rebuildRow(p - 1);
        }
    } else {
        // Upward moves shift from the far end down, so each record is read before it is
        // overwritten: move(3, 1) copies B to the third place, then A to the second, and C goes
        // first.
        for (int p = source - 1; p >= target; --p) {
            tables[static_cast<size_t>(p)] = tables[static_cast<size_t>(p - 1)];
            sortOrder_[static_cast<size_t>(p)] = sortOrder_[static_cast<size_t>(p - 1)];
            rebuildRow(p);
        }
    }
    tables[static_cast<size_t>(target - 1)] = moved;
    sortOrder_[static_cast<size_t>(target - 1)] = movedOrder;
    rebuildRow(target - 1);
    // The quantities stored for the rows move with their tables.
    if (int(storedQuantities_.size()) == n) {
        // Once the entry is taken out, target - 1 is the right place in both directions: 10, 20,
        // 30 with move(1, 3) becomes 20, 30 and then 20, 30, 10.
        const double q = storedQuantities_[static_cast<size_t>(source - 1)];
        storedQuantities_.erase(storedQuantities_.begin() + (source - 1));
        storedQuantities_.insert(storedQuantities_.begin() + (target - 1), q);
    }
}

// The number is not checked here; move ignores one outside the list.
void TableSession::pickSortSource(int number)
{
    sortSourceNo_ = number;
    sortSecondPick_ = true;
}

// True means that the second pick was used up, even if move had nothing to do because both picks
// were the same.
bool TableSession::pickSortTarget(int number)
{
    if (!sortSecondPick_)
        return false;
    move(sortSourceNo_, number);
    sortSecondPick_ = false;
    return true;
}

// Looks at the result, not at the steps: a table moved away and back again leaves the order
// unchanged.
bool TableSession::orderChanged() const
{
    const int n = std::min(count(), int(sortOrder_.size()));
    for (int k = 0; k < n; ++k) {
        if (sortOrder_[static_cast<size_t>(k)] != k + 1)
            return true;
    }
    return false;
}

namespace {

// The amounts of a table's quantity q at the three prices as every document
// prices them (rounding::tableAmounts: the coefficient in, the unit price to
// the cent, whole yuan, the parts made to add up); 0 without a unit quantity.
std::array<double, 12> wholeQuantityAmounts(const pricing::TableTotals& t, double q)
{
    std::array<double, 12> values{};
    const int unitQuantity = static_cast<int>(t.degclsl);
    if (unitQuantity == 0)
        return values;
    const std::array<double, 12> unit = t.amounts();
    for (size_t p = 0; p < 3; ++p) {
        // The first three amounts are the totals at the three prices, followed by three parts for
        // each. For p = 1 the total is entry 1 and its parts are entries 6, 7 and 8.
        const rounding::TableAmounts a =
            rounding::tableAmounts(q, unit[p], {unit[3 + 3 * p], unit[4 + 3 * p], unit[5 + 3 * p]}, t.tzxs, unitQuantity);
        values[p] = a.amount;
        for (size_t i = 0; i < 3; ++i)
            values[3 + 3 * p + i] = a.parts[i];
    }
    return values;
}

} // namespace

// Starts the quantity task on a working copy whose amounts are for the whole quantity. The amounts
// are computed from table(k), which keeps the unit amounts; taking them from the copy would apply
// the quantity twice.
void TableSession::beginQuantities()
{
    quantityTotals_.assign(pricing_.tables.begin(), pricing_.tables.begin() + count());
    for (int k = 0; k < count(); ++k) {
        quantityTotals_[static_cast<size_t>(k)].degcl = storedQuantity(k);
        quantityTotals_[static_cast<size_t>(k)].setAmounts(wholeQuantityAmounts(table(k), storedQuantity(k)));
    }
    clearQuantityMarks();
}

const pricing::TableTotals& TableSession::quantityTotals(int row) const
{
    // A row the quantity task did not take up shows its own record.
    if (row >= 0 && row < int(quantityTotals_.size()))
        return quantityTotals_[static_cast<size_t>(row)];
    return table(row);
}

// Tries the quantity on a copy, so asking changes nothing. A row outside the list has nothing to
// check and counts as fitting.
Status TableSession::quantityFits(int row, double q) const
{
    if (row < 0 || row >= count())
        return Status::success();
    pricing::TableTotals checked = table(row);
    checked.degcl = q;
    return pricing::CheckQuantityAmounts(checked);
}

bool TableSession::enterQuantity(int row, double q)
{
    if (row < 0 || row >= count() || row >= int(quantityTotals_.size()))
        return false;
    // Rounded before the comparison, so that typing 12.304 over a held 12.30 is no change.
    q = esttables::storedQuantity(q);
    pricing::TableTotals& amounts = quantityTotals_[static_cast<size_t>(row)];
    // An equal quantity and one that does not fit both return false; quantityFits tells them
    // apart.
    if (q == amounts.degcl || !quantityFits(row, q).ok())
        return false;
    // The record takes the quantity only and keeps its unit amounts, while the working copy takes
    // the quantity and the new whole amounts.
    record(row).degcl = q;
    amounts.degcl = q;
    amounts.setAmounts(wholeQuantityAmounts(table(row), q));
    quantityChanged_[static_cast<size_t>(row)] = true;
    return true;
}

std::vector<double> TableSession::quantities() const
{
    std::vector<double> result;
    for (const pricing::TableTotals& t : quantityTotals_)
        result.push_back(t.degcl);
    return result;
}

double TableSession::quantity(int row) const
{
    // Only a marked row gives the entered quantity. Once the marks are cleared the stored one
    // counts again, even if the working copy still holds the other.
    if (row >= 0 && row < int(quantityTotals_.size()) && row < int(quantityChanged_.size())
        && quantityChanged_[static_cast<size_t>(row)])
        return quantityTotals_[static_cast<size_t>(row)].degcl;
    return storedQuantity(row);
}

bool TableSession::quantitiesChanged() const
{
    return std::find(quantityChanged_.begin(), quantityChanged_.end(), true) != quantityChanged_.end();
}

// Also brings the marks to the present number of rows; the working copy is left alone.
void TableSession::clearQuantityMarks()
{
    quantityChanged_.assign(rows_.size(), false);
}

// ----- Report picks --------------------------------------------------------------

std::vector<bool>* TableSession::tickList(output::Code outputItem)
{
    // Two kinds of report pick have a list of their own. The others give a null pointer, which
    // toggleTick ignores and ticked reads as not ticked.
    switch (output::pickOf(outputItem)) {
    case output::Pick::Subtotals:
        return &tablesToPrint_;
    case output::Pick::Tables:
        return &selectedTables_;
    case output::Pick::None:
    case output::Pick::ViewTable:
        break;
    }
    return nullptr;
}

const std::vector<bool>* TableSession::tickList(output::Code outputItem) const
{
    // The cast lets both overloads share one switch; the other overload merely picks a pointer and
    // modifies nothing.
    return const_cast<TableSession*>(this)->tickList(outputItem);
}

void TableSession::toggleTick(int row, output::Code outputItem)
{
    std::vector<bool>* ticks = tickList(outputItem);
    if (!ticks || row < 0 || row >= count())
        return;
    (*ticks)[static_cast<size_t>(row)] = !(*ticks)[static_cast<size_t>(row)];
}

bool TableSession::ticked(int row, output::Code outputItem) const
{
    const std::vector<bool>* ticks = tickList(outputItem);
    return ticks && row >= 0 && row < int(ticks->size()) && (*ticks)[static_cast<size_t>(row)];
}

// Ticks belong to rows, not to tables, so load clears them when the rows get new contents. The
// lists keep their length.
void TableSession::clearTicks()
{
    std::fill(tablesToPrint_.begin(), tablesToPrint_.end(), false);
    std::fill(selectedTables_.begin(), selectedTables_.end(), false);
}
