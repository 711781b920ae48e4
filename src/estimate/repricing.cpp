/*
 * Recomputes the amounts of estimate tables from their stored lines, first in memory and then in
 * the database. Both public entry points that take a project run repriceTable inside a
 * transaction: it prices the lines, writes the flagged ones, checks the amounts and stores them.
 * The tables share state.classTotals, so the amounts of one table are copied out before the next
 * is started. RepriceProject then passes the new amounts on to the bill items, while
 * UpdateEstTablePrices puts the old amounts back into memory when a step fails.
 */
#include "estimate/repricing.h"

#include "common/database.h"
#include "common/numtext.h"
#include "common/rounding.h"
#include "estimate/esttablestore.h"
#include "estimate/subworks.h"

#include <algorithm>
#include <cmath>

namespace pricing {

namespace {

// Sets each mix line's market and comparison price (and with AllPrices its
// base price) to the sum of its component lines. A mix line without
// component lines keeps its stored prices: summing nothing would wipe them
// (the mortar "26- 38- 5" is stored without components).
Status priceMixLines(PricedLines& lines, MixPrices mixPrices, std::vector<bool>& changed)
{
    const bool allPrices = mixPrices == MixPrices::AllPrices;
    const size_t n = lines.size();
    for (size_t i = 0; i < n; ++i) {
        PricedLine& mix = lines[i];
        if (!isMixLine(mix.code))
            continue;
        Prices sums{};
        size_t j = i + 1;
        // The run ends at the first line that is no component, so components count only while they
        // follow their mix line without a gap. Products are added unrounded and the sum is rounded
        // once: 0.5 x 300 and 200 x 0.4 give 150 + 80 = 230.00.
        for (; j < n && lines[j].isMixComponent(); ++j) {
            for (int p = 0; p < 3; ++p)
                sums[static_cast<size_t>(p)] += lines[j].consumption * lines[j].prices[static_cast<size_t>(p)];
        }
        if (j == i + 1)
            continue;
        // An overflow turns a sum into infinity or NaN. It is caught before this mix line is
        // touched, but mix lines handled earlier in the loop may already hold new prices in
        // memory.
        if (!std::all_of(sums.begin(), sums.end(), [](double x) { return std::isfinite(x); }))
            return Status::failure(QString::fromUtf8(kRepricingText),
                                   QStringLiteral("the components of mix line %1 sum past what a number holds")
                                       .arg(mix.code),
                                   6)
                .withUserText(QStringLiteral("配合比“%1”的金额超出可以计算的范围（溢出），单价未更新。"
                                             "请检查它的组成材料的消耗量和单价。")
                                  .arg(mix.code.trimmed()));
        // Starts from the stored prices, so the base price survives unless all three are asked
        // for. Comparing the copy with the original keeps an unchanged line unmarked and therefore
        // unwritten.
        Prices prices = mix.prices;
        if (allPrices)
            prices[PricedLine::Base] = rounding::cents(sums[PricedLine::Base]);
        prices[PricedLine::Market] = rounding::cents(sums[PricedLine::Market]);
        prices[PricedLine::Comparison] = rounding::cents(sums[PricedLine::Comparison]);
        if (prices != mix.prices) {
            mix.prices = prices;
            changed[i] = true;
        }
        // Steps over the components just summed: i lands on the last of them and the loop's
        // increment moves to the line after it.
        i = j - 1;
    }
    return Status::success();
}

Status writeChangedLines(EstTableStore& store, const PricedLines& lines, const std::vector<bool>& changed)
{
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!changed[i])
            continue;
        Status status = store.writePrices(lines[i].rowId, lines[i].prices);
        if (!status.ok())
            return status;
    }
    return Status::success();
}

// The new amounts, for the table's quantity too, must keep their cents.
Status checkAmounts(TableTotals table, const std::array<double, 12>& amounts)
{
    // The table is taken by value, so the caller's header does not receive the amounts before they
    // have passed the check and been written.
    table.setAmounts(amounts);
    return CheckQuantityAmounts(table);
}

} // namespace

Status PriceTableLines(PricingState& state, int tableIndex, bool offshoreTable, MixPrices mixPrices,
                       PricedLines& lines, std::vector<bool>& changed)
{
    // Mix lines come first because the summing below uses their prices; summing earlier would take
    // the old ones.
    Status status = priceMixLines(lines, mixPrices, changed);
    if (!status.ok())
        return status;
    status = state.startTable(tableIndex);
    if (!status.ok())
        return status;
    for (size_t i = 0; i < lines.size(); ++i) {
        PricedLine& line = lines[i];
        // A component's cost is already contained in the price of its mix line, so adding it here
        // would count it twice.
        if (line.bracketed || line.isMixComponent())
            continue;
        // Offshore when the line's own flag or its table's says so (only the
        // split line "27- 52- 1" is priced by it).
        CostOptions options;
        options.offshore = line.offshore || offshoreTable;
        Result<LineCost> cost = AddResourceCost(state, tableIndex, line, options);
        if (!cost.ok())
            return cost.status();
        // Other lines keep their unit prices. A percentage line has its computed amounts stored as
        // its prices, rounded to cents, so they have to be taken from the result of this very run.
        if (cost->costClass != CostClass::MaterialPercent && cost->costClass != CostClass::MachinePercent)
            continue;
        Prices amounts{};
        for (int p = 0; p < 3; ++p)
            amounts[static_cast<size_t>(p)] = rounding::cents(cost->amounts[static_cast<size_t>(p)]);
        if (amounts != line.prices) {
            line.prices = amounts;
            changed[i] = true;
        }
    }
    return Status::success();
}

namespace {

Status tableNumberFailure(int gjbxh)
{
    return Status::failure(QString::fromUtf8(kRepricingText),
                           QStringLiteral("estimate table number %1 outside 1..%2").arg(gjbxh).arg(kTableEntries));
}

// Prices one table read from the store, writes its changed lines and its
// amounts, and keeps the amounts in its TableTotals entry.
Status repriceTable(EstTableStore& store, PricingState& state, MixPrices mixPrices, TableTotals& table,
                    PricedLines& lines, std::vector<bool>& changed)
{
    // Table numbers start at 1 and the entries at 0, so table 12 uses index 11. The callers check
    // the range before they get here.
    const int tableIndex = table.gjbxh - 1;
    Status status = PriceTableLines(state, tableIndex, table.wh == 1, mixPrices, lines, changed);
    if (status.ok())
        status = writeChangedLines(store, lines, changed);
    if (!status.ok())
        return status;
    const std::array<double, 12> amounts = state.classTotals.tableAmounts();
    status = checkAmounts(table, amounts);
    if (status.ok())
        status = store.writeAmounts(table.gjbxh, amounts, table.wh);
    if (!status.ok())
        return status;
    // Header and memory entry get the final amounts only after the database writes succeeded.
    table.setAmounts(amounts);
    state.tables[static_cast<size_t>(tableIndex)].setAmounts(amounts);
    return Status::success();
}

} // namespace

Result<std::vector<int>> RepriceProject(const QSqlDatabase& project, PricingState& state, Progress& progress,
                                        MixPrices mixPrices, const TableHook& hook)
{
    db::Transaction transaction(project, QString::fromUtf8(kRepricingText));
    if (!transaction.active())
        return transaction.commit();
    EstTableStore store(project);
    std::vector<TableTotals> tables;
    SubWorksSources sources;
    Status status = store.readAllTables(tables, &sources);
    std::vector<PricedLines> lines;
    if (status.ok())
        status = store.readAllLines(lines);
    if (!status.ok())
        return status;
    progress.setText(QString::fromUtf8(kRepricingText));
    std::vector<int> repriced;
    repriced.reserve(tables.size());
    std::vector<bool> changed;
    PricedLines none;
    const int count = static_cast<int>(tables.size());
    for (int k = 0; k < count; ++k) {
        TableTotals& table = tables[static_cast<size_t>(k)];
        const int gjbxh = table.gjbxh;
        // Comparing with the last number is enough because the tables come in number order, which
        // puts equal numbers next to each other: of 4, 4, 5 the second 4 is skipped.
        if (!repriced.empty() && repriced.back() == gjbxh)
            continue; // a second row of the number: the first is the table
        if (gjbxh < 1 || gjbxh > kTableEntries)
            return tableNumberFailure(gjbxh);
        // The line lists are indexed by the table number itself, without subtracting 1. A table
        // numbered past the end of the vector has no lines and works on the empty list instead.
        PricedLines& tableLines = gjbxh < static_cast<int>(lines.size()) ? lines[static_cast<size_t>(gjbxh)] : none;
        changed.assign(tableLines.size(), false);
        if (hook) {
            status = hook(table, tableLines, changed);
            if (!status.ok())
                return status;
        }
        status = repriceTable(store, state, mixPrices, table, tableLines, changed);
        if (!status.ok())
            return status;
        // The hook may have changed wh. The table was priced and written with that value, so the
        // memory entry follows once this has succeeded.
        state.tables[static_cast<size_t>(gjbxh - 1)].wh = table.wh;
        // Relies on readAllTables having filled an element for each table number it returned. The
        // bill items are later summed from these amounts.
        sources[static_cast<size_t>(gjbxh)]->amounts = table.amounts();
        repriced.push_back(gjbxh);
        // The hook receives this list by reference and may add lines to it; clearing it keeps them
        // out of the next table that has none.
        none.clear();
        if (k % 32 == 31)
            progress.setValue(k + 1, count);
    }
    // Runs before the commit, so a failure in the bill items also undoes the table rows written
    // above.
    status = RecalcSubWorksTotals(project, sources);
    if (status.ok())
        status = transaction.commit();
    if (!status.ok())
        return status;
    return repriced;
}

Status UpdateEstTablePrices(const QSqlDatabase& project, int gjbxh, PricingState& state, Progress& progress,
                            MixPrices mixPrices)
{
    if (gjbxh < 1 || gjbxh > kTableEntries)
        return tableNumberFailure(gjbxh);
    db::Transaction transaction(project, QString::fromUtf8(kRepricingText));
    if (!transaction.active())
        return transaction.commit();
    // The amounts in memory follow the file: a failed run leaves both as they were.
    TableTotals& entry = state.tables[static_cast<size_t>(gjbxh - 1)];
    // Pricing sums directly into this entry, so the old amounts are copied before anything can
    // change them. They are put back after any failed step, a failed commit included.
    const std::array<double, 12> before = entry.amounts();
    EstTableStore store(project);
    Result<TableTotals> table = store.readTable(gjbxh);
    PricedLines lines;
    Status status = table.ok() ? store.readLines(gjbxh, lines) : table.status();
    std::vector<bool> changed(lines.size(), false);
    if (status.ok()) {
        progress.setText(QString::fromUtf8(kRepricingText));
        status = repriceTable(store, state, mixPrices, *table, lines, changed);
    }
    if (status.ok())
        status = transaction.commit();
    if (!status.ok()) {
        entry.setAmounts(before);
        return status;
    }
    return Status::success();
}

} // namespace pricing
