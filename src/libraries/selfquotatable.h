#pragma once

#include "common/status.h"

#include <QSqlDatabase>

// The valuation table of the self-compiled library: every quota at base
// prices in the scratch table `zbgjb` of zbdek.mdb, which the `zbdeb` sheet
// and its workbook list (reports/listspecs.h). Per quota, in the library's
// stored order: a head row (number, name, unit, unit quantity, and in `jj`
// the quota's total), one row per line, and a blank row.
//
// A line row: `xh` "(i)", or "(i*)" for a supplementary line or a base price
// the user keeps (`jj_id` 1); `mc` the name with its size text in brackets;
// `dw` the unit; `sl` the consumption "#0.000", in brackets for a bracketed
// line; `jj` the unit base price ("#0.00" text from `nhcl`, as stored from
// `bccltab` or `bccj`). Prices come from zqjjk.mdb of the working folder
// whatever the project's works class, and from bccl.mdb; no unit-price file
// is read, and the project's unit-price path is left alone.
//
// The line amounts, each rounded "#0.00": consumption x price (the line's
// price as lineBasePrice gives it, a mix's to the cent); the material
// percentage lines ("27- 46- 1", "27- 23- 2", "27- 47- 1") the material
// subtotal above them x consumption / 100, the ship/machine ones ("70- 11-35",
// "70- 11-36") the ship/machine subtotal above them likewise. Every amount
// adds to the quota total; material lines (not "B", prefix none of 50 and 60
// to 70, no percentage line; and "BC") to the material subtotal; ship and
// machine lines (prefix 60 to 70, no percentage line; and the other "B"
// codes) to the ship/machine subtotal: each code in one class at most.
//
// A bracketed line is shown and adds to no sum, as quota entry prices it. A
// code its library lacks (a deleted supplementary item) keeps its number and
// consumption, shows its code before "N/A" as name and "N/A" as unit and
// price, as the price tables do; unless bracketed it leaves the quota without
// a total: the head row's `jj` reads "N/A", as quota entry refuses the quota.
//
// The build is one transaction on the library: the old rows go, the new ones
// come, or on failure `zbgjb` is as it was.
namespace selfquota {

struct PriceSources;

Status BuildSelfQuotaTable(const QSqlDatabase& library, const PriceSources& prices);

} // namespace selfquota
