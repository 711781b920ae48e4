#pragma once

#include "common/status.h"

#include <QSqlDatabase>

#include <array>
#include <optional>
#include <vector>

// The bill items of a project (`fbgc`, one row per sub-divisional work) group
// up to 20 estimate tables each (positions 20..39, the first 0 ends the list)
// and carry the sums of their tables' amounts (positions 6..17, `dejg` order:
// whole amounts at base, market, comparison price, then labour, material and
// ship/machine part at each price).
namespace pricing {

constexpr int kSubWorksAmounts = 12;
using SubWorksAmounts = std::array<double, kSubWorksAmounts>;

// The twelve amounts of one bill item made of `tables` (estimate-table
// numbers). Each table adds, per amount F,
//   round2(RowAdjustFactor x F / degclsl) x degcl,
// the unit price rounded to cents before it is taken to the quantity; the
// sums themselves are not rounded. A listed table without a `dejg` row, a
// missing coefficient or a unit quantity of 0 is a failure. Saving a bill
// item and the recalculation below both sum through this one rule, so an
// item carries the same amounts whichever of them wrote it last.
Result<SubWorksAmounts> SubWorksTotals(const QSqlDatabase& project, const std::vector<int>& tables);

// RecalcSubWorksTotals: recomputes the twelve amounts of every bill item from
// the current `dejg` rows. Called after every change to the prices, quantity
// or existence of estimate tables. Runs as one transaction: any failure of
// SubWorksTotals fails the whole run and no item changes.
Status RecalcSubWorksTotals(const QSqlDatabase& project);

// What a bill item reads of one estimate table's `dejg` row.
struct SubWorksSource {
    double quantity = 0;         // degcl
    double unitQuantity = 0;     // degclsl
    std::optional<double> tzxs;  // none when the row holds no coefficient
    SubWorksAmounts amounts{};   // dejj .. bxjcjf
};
// Indexed by table number; an entry without a value is a table the project
// does not have.
using SubWorksSources = std::vector<std::optional<SubWorksSource>>;

// RecalcSubWorksTotals from the tables' rows as the caller holds them (a pass
// that has just written every table's amounts), without reading `dejg` again;
// the same rule and the same failures.
Status RecalcSubWorksTotals(const QSqlDatabase& project, const SubWorksSources& tables);

} // namespace pricing
