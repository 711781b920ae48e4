#pragma once

#include "common/progress.h"
#include "common/status.h"
#include "estimate/pricing.h"

#include <QSqlDatabase>

#include <functional>
#include <vector>

// Re-pricing estimate tables after some of their lines or prices were
// rewritten: one table (the haul-distance and rebar adjustments) or the whole
// project. Nothing is priced from the libraries:
// ordinary lines keep their stored prices; what depends on other lines is
// computed again:
//   - the market and comparison price of each mix line, the sum of its
//     component lines (kind 10, directly after it) of consumption x price,
//     rounded to cents; its base price stays (with MixPrices::AllPrices, used
//     after a change of works class, the base price is summed too);
//   - the three prices of each percentage line: the amounts it adds to its
//     class sum;
// then the table is summed (AddResourceCost, offshore when the line's
// `data.wh` or the table's `dejg.wh` is 1) and its twelve amounts stored in
// `dejg` and in TableTotals.
// The class sums and flags keep the table's values afterwards for the caller.
namespace pricing {

inline const char* const kRepricingText = "更新估价表单价";

// Which prices of a mix line are summed from its component lines.
enum class MixPrices {
    // After lines were rewritten: the market and comparison price; the base
    // price of the mix line stays as stored.
    MarketAndComparison,
    // After the base prices changed (a change of works class): all three.
    AllPrices,
};

// The in-memory part of re-pricing one table: the mix lines summed from their
// components (by `mixPrices`), the table started and summed line by line, and
// each percentage line given the amounts it added. `changed` (one flag per
// line, sized by the caller) gets set for every line whose prices changed;
// the caller writes those. The table's
// TableTotals entry and the class sums hold the result; its twelve amounts are
// state.classTotals.tableAmounts(). On failure the entry holds a partial sum:
// the caller restores it.
Status PriceTableLines(PricingState& state, int tableIndex, bool offshoreTable, MixPrices mixPrices,
                       PricedLines& lines, std::vector<bool>& changed);

// Runs for each table just before it is priced: may change the table's lines
// in memory and its header. A line whose prices it changes is written with
// the re-priced lines when it sets `changed[i]` (sized to the lines, all
// false); lines it writes itself (with more than their prices) it leaves
// unmarked, and they are written again only if the re-pricing changes them.
using TableHook = std::function<Status(TableTotals& table, PricedLines& lines, std::vector<bool>& changed)>;

// The one re-pricing of many tables, for every caller that re-prices the
// whole project (the unit-price save and the works-class change with
// MixPrices::AllPrices, the offshore conversion with a hook that converts the
// lines first). Every `dejg` row and every `data` line is read once (the
// first row of a table number is the table); the tables are priced in
// number order by PriceTableLines; the changed line prices and each table's
// twelve amounts are written with statements prepared once; then the bill
// items are summed from the amounts just computed (RecalcSubWorksTotals
// without reading the tables again). A hook that changes a table's `wh` has it
// written with the amounts. One transaction (a savepoint within the
// caller's): a failure leaves the file as it was, but the TableTotals entries
// keep the new amounts (and `wh`), for the caller to restore. Returns the
// numbers of the tables re-priced.
Result<std::vector<int>> RepriceProject(const QSqlDatabase& project, PricingState& state, Progress& progress,
                                        MixPrices mixPrices, const TableHook& hook = {});

// UpdateEstTablePrices: re-prices table gjbxh of the open result file and
// shows "更新估价表单价" through `progress`. The table is written as one
// transaction (a savepoint within the caller's): on failure nothing of it is
// changed, in the file or in its TableTotals entry. The bill items are the
// caller's (RecalcSubWorksTotals).
Status UpdateEstTablePrices(const QSqlDatabase& project, int gjbxh, PricingState& state, Progress& progress,
                            MixPrices mixPrices = MixPrices::MarketAndComparison);

} // namespace pricing
