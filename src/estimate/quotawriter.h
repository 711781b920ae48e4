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

// WriteQuotaItem: writes the buffer's header and lines 1..count as the
// project's next table, with `quantity` (the quantity box's value) rounded to
// three decimals as its quantity. The number is the next free one of the file
// at the moment of writing (CurItemNo takes it): the table list may have
// changed since the entry began. Every price prompt runs in line order through
// the context's prompter. The unit prices typed are stored in the unit-price
// file in a transaction of their own that commits first, on purpose: when the
// table is then refused (a code that a library lacks, a shift-cost row that is
// missing, an amount that overflows, a database error) the typed prices stay,
// none of the project's rows is written, the table's TableTotals entry is
// cleared and the failure is returned, naming what was missing. On success the
// haul values of the buffer are 0 again and the table's TableTotals entry
// holds its header and amounts.
Status WriteQuotaItem(const EntryContext& context, pricing::PricingState& pricing, double quantity);

// The `yl1` text of a table: "Y" and the water haul distance, ",F" and the
// land haul distance, each as a whole number ("Y12,F3").
QString haulNoteText(double water, double land);

// Removes table gjbxh that was just written (its `dejg` and `data` rows) in
// one transaction and clears its TableTotals entry: the estimate-table
// editor's cancel of a new table.
Status DiscardWrittenTable(const QSqlDatabase& project, pricing::PricingState& pricing, int gjbxh);

} // namespace entry
