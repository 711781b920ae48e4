#pragma once

#include "common/status.h"
#include "libraries/supplibrary.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The output of the supplementary library: the scratch table `bcljprint` of
// bccl.mdb, which the list sheets and the Excel lists read in stored order.
// Each fill empties it and writes its rows in one transaction, so a failed
// fill leaves the rows of the last output.
//
// A row of a material: code, name, size text, unit, base price, market price
// and main-material mark of its `bccltab` row; of a ship or machine: code,
// name, size text, unit and base price per shift (`cjjj`). A field without
// a value stays without one.
namespace supplib {

// Every item of the kind whose code begins with its two letters (compared
// case-sensitively), in code order. Materials keep the library's market
// price and no comparison price; ships and machines have neither.
Status fillOutputAll(const QSqlDatabase& library, SuppKind kind);

// The ticked items, in the order given; a code no longer in the library is
// left out. Their market and comparison prices come from `cljg` of the
// unit-price file `priceFile` (the open project's region file; 0 and 0 where
// it has no row for the code). With no `priceFile` (no project open) the rows
// keep the library's own values, as fillOutputAll writes them.
Status fillOutputChosen(const QSqlDatabase& library, SuppKind kind, const QStringList& codes,
                        const QString& priceFile = QString());

} // namespace supplib
