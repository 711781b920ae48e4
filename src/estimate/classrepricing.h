#pragma once

#include "common/progress.h"
#include "common/status.h"
#include "estimate/pricing.h"

#include <QSqlDatabase>
#include <QString>

#include <vector>

// Re-pricing a whole project after its works class changed. The class decides
// the base-price library (`nhcl`), so in one pass over the tables
// (pricing::RepriceProject, the lines read once):
//   1. every labour line (codes beginning "50": labour, crew, drivers) and
//      ship/machine line (codes beginning "60", "70", "BJ") of the table
//      whose code the new library holds takes
//      its base price cljj from there: offshore labour x 1.1, offshore ships
//      and machines x 1.25 (both "#0.00"), offshore "70- 11..." lines keep
//      theirs, sheltered lines take cljj as it stands; market and comparison
//      prices stay;
//   2. the table is re-priced with the mix lines summed at all three prices:
//      mixes from their component lines, percentage lines written back as the
//      amounts they add, the twelve amounts into `dejg` and into the
//      TableTotals of `working`;
//   3. then the bill items are summed again from the new amounts.
// Runs in the caller's transaction (each step nests in it), so a failure
// anywhere lets the caller roll the whole project back.
namespace classrepricing {

// The base price a line takes from the new library, or the price it keeps.
double newBasePrice(const QString& code, bool offshoreLine, double storedJj, double cljj);

// A material line that keeps the old class's base price: table, line number
// (1, 2, ... in line order) and code.
struct KeptLine {
    int gjbxh = 0;
    int line = 0;
    QString code;
};

// Re-prices the project with the library file `basePriceLibPath`. `working` is
// the pass's own working storage: its class sums, flags and TableTotals
// entries change; no other pricing state is touched. `repriced` receives the
// numbers of the tables re-priced, in order. Material lines keep their base
// prices; `keptOldPrices` receives those whose price is not the new library's
// (a mix, a money or percentage line and a supplementary item aside), so the
// user can be told that a later re-pricing of their tables would mix classes.
Status repriceProject(const QSqlDatabase& project, const QString& basePriceLibPath,
                      pricing::PricingState& working, Progress& progress,
                      std::vector<int>* repriced = nullptr, std::vector<KeptLine>* keptOldPrices = nullptr);

// The notice of the lines that keep the old class's base prices, by table
// (the first 20 named, then their count); empty when there are none.
QString keptOldPricesText(const std::vector<KeptLine>& kept);

} // namespace classrepricing
