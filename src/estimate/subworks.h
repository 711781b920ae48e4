#pragma once

#include "common/status.h"

#include <QSqlDatabase>

// The bill items of a project (`fbgc`, one row per sub-divisional work) group
// up to 20 estimate tables each (positions 20..39, the first 0 ends the list)
// and carry the sums of their tables' amounts (positions 6..17, `dejg` order:
// whole amounts at base, market, comparison price, then labour, material and
// ship/machine part at each price).
namespace pricing {

// RecalcSubWorksTotals: recomputes the twelve amounts of every bill item from
// the current `dejg` rows. Each table adds, per amount F,
//   round2(F / degclsl * RowAdjustFactor) * degcl,
// the unit price rounded to cents before it is taken to the quantity; the
// sums themselves are stored as computed. Called after every change to the
// prices, quantity or existence of estimate tables. Runs as one transaction:
// a listed table without a `dejg` row, a missing coefficient or a unit
// quantity of 0 fails the whole run and no item changes.
Status RecalcSubWorksTotals(const QSqlDatabase& project);

} // namespace pricing
