#pragma once

#include "common/progress.h"
#include "common/status.h"
#include "estimate/esttablestore.h"
#include "estimate/pricing.h"

#include <QSqlDatabase>

#include <functional>
#include <vector>

// Re-pricing an estimate table after some of its lines were rewritten (the
// haul-distance and rebar adjustments). Nothing is priced from the libraries:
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
// each percentage line given the amounts it added. `changed[i]` is set for
// every line whose prices changed (the caller writes those). The table's
// TableTotals entry and the class sums hold the result; its twelve amounts are
// state.classTotals.tableAmounts(). On failure the entry holds a partial sum:
// the caller restores it.
Status PriceTableLines(PricingState& state, int tableIndex, bool offshoreTable, MixPrices mixPrices,
                       PricedLines& lines, std::vector<bool>& changed);

// Re-prices many tables with the statements prepared once. Each table is
// written as one transaction (a savepoint within the caller's transaction).
class EstTableRepricer {
public:
    EstTableRepricer(QSqlDatabase project, PricingState& state, Progress& progress,
                     MixPrices mixPrices = MixPrices::MarketAndComparison);

    Status reprice(int gjbxh);

private:
    Status repriceInTransaction(int gjbxh);

    QSqlDatabase project_;
    PricingState& state_;
    Progress& progress_;
    MixPrices mixPrices_;
    EstTableStore store_;
    PricedLines lines_;
    std::vector<bool> changed_;
};

// Runs for each table just before it is priced: may rewrite the table's lines
// (in memory, writing them itself) and its header. Lines whose prices the hook
// changes are not written again unless the re-pricing changes them too.
using TableHook = std::function<Status(TableTotals& table, PricedLines& lines)>;

// Re-prices every table of the project in number order (DJCALC when the
// hook converts lines first): all `dejg` rows and all `data` lines are read
// once, each table is priced by PriceTableLines, and the changed line prices
// and the twelve amounts of every table are written. Works in the caller's
// transaction; the TableTotals entries keep the new amounts, so a caller that
// rolls back restores them. A hook that changes a table's `wh` has it written
// with the amounts.
Status RepriceAllTables(const QSqlDatabase& project, PricingState& state, Progress& progress, MixPrices mixPrices,
                        const TableHook& hook = {});

// UpdateEstTablePrices: re-prices table gjbxh of the open result file and
// shows "更新估价表单价" through `progress`. On failure nothing of the table
// is changed in the file.
Status UpdateEstTablePrices(const QSqlDatabase& project, int gjbxh, PricingState& state,
                            Progress& progress);

} // namespace pricing
