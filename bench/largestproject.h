#pragma once

#include "common/status.h"

#include <QSqlDatabase>
#include <QString>

// Builds the largest project the program allows, for timing the engine on it
// and for comparing whole-project passes on it: 512 estimate tables of 40
// lines each (labour, materials, concrete and mortar mixes with their
// component lines, a mortar without components, ships and machines, material
// and ship/machine percentage lines, the split money line, a line of no
// class, bracketed, haul and rebar lines), offshore and sheltered tables, and
// 26 bill items of up to 20 tables in `fbgc`. The tables' amounts and the mix
// and percentage line prices are left stale, as after the lines were
// rewritten; re-pricing brings them right.
namespace projectgen {

inline constexpr int kTables = 512;
inline constexpr int kLinesPerTable = 40;
inline constexpr int kTablesPerBillItem = 20;

// Creates <workDir><code>.zq from <programDir>user.dat and fills it with the
// first `tables` tables of the largest project (and their bill items).
Status generateLargestProject(const QString& programDir, const QString& workDir, const QString& code,
                              int tables = kTables);

// Gives every table of the generated project prices and their labour,
// material and ship/machine parts, as after re-pricing.
Status giveTablesPrices(const QSqlDatabase& project);

} // namespace projectgen
