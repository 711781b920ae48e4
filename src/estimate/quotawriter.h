#pragma once

#include "common/status.h"
#include "estimate/entrypricing.h"
#include "estimate/esttables.h"
#include "estimate/pricing.h"

// Writing the entry buffer as a new estimate table of the open project: one
// `data` row per line (priced and flagged), the component rows of each mix
// line directly after it, and the table's `dejg` row with the amounts that
// AddResourceCost sums over the unbracketed lines.
namespace entry {

// The largest number an estimate table can have.
inline constexpr int kMaxTables = esttables::kMaxTables;

// WriteQuotaItem: writes table CurItemNo from the buffer's header and lines
// 1..count, with `quantity` (the quantity box's value) rounded to three
// decimals as its quantity. Every price prompt runs in line order through the
// context's prompter. The project's `dejg` and `data` rows and the rows added
// to the unit-price file are written in one transaction each, committed
// together: when any step fails (a code that a library lacks, a shift-cost
// row that is missing, a database error) nothing is written, the table's
// TableTotals entry is cleared and the failure is returned, naming what was
// missing. On success the haul values of the buffer are 0 again and the
// table's TableTotals entry holds its header and amounts.
Status WriteQuotaItem(const EntryContext& context, pricing::PricingState& pricing, double quantity);

// The `yl1` text of a table: "Y" and the water haul distance, ",F" and the
// land haul distance, each as a whole number ("Y12,F3").
QString haulNoteText(double water, double land);

// Removes table gjbxh that was just written (its `dejg` and `data` rows) in
// one transaction and clears its TableTotals entry: the estimate-table
// editor's cancel of a new table.
Status DiscardWrittenTable(const QSqlDatabase& project, pricing::PricingState& pricing, int gjbxh);

} // namespace entry
