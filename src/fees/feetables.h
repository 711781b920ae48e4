#pragma once

#include "common/feeresultstore.h"
#include "common/prices.h"
#include "common/rounding.h"
#include "common/status.h"
#include "fees/feechain.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <array>
#include <optional>
#include <vector>

// The result-file tables of the fee run: the fee basis gystablenr, the fee
// result gystableres, the small-works note xxgxinfo, the rate summary flhz and
// the fee summary qfhzb1. One-row tables are replaced by deleting their first
// row and adding one; every reader takes the first row in stored order. The
// writers run inside the caller's transaction and report; they never ask.
namespace fees {

// A dejg row as the fee run reads it, ascending gjbxh.
struct EstimateTableRow {
    int gjbxh = 0;       // the table's number
    QVariant debh;       // its quota number as stored (Null for a table without one)
    QString demc;        // the table's name
    QString dedw;        // its unit
    double degcl = 0;    // its quantity
    int degclsl = 0;     // the quota unit quantity the prices are for
    QString delx;        // its kind
    double tzxs = 0;     // the adjustment coefficient, 0 standing for 1
    Prices unitPrice{};  // dejj, descj, debxj: the prices of one quota unit
    std::array<double, 9> costParts{};  // jjrgf .. bxjcjf
};
Result<std::vector<EstimateTableRow>> readEstimateTables(const QSqlDatabase& project);

// The price of one unit of quantity as the fee basis holds it
// (rounding::basisUnitPrice, with the other rounding rules): every document
// that shows a table's amounts beside the fee run's totals prices it so, so
// that its rows add up to those totals.
using rounding::basisUnitPrice;

// A table's amount at one price in whole yuan and its parts, as the fee run
// sums them and the table's printed row shows them (rounding::tableAmounts).
using rounding::TableAmounts;
using rounding::tableAmounts;

// A gystablenr row: the chain's fields plus the copies of the dejg row.
struct FeeBasisRecord {
    FeeBasisRow amounts; // the chain's fields
    QVariant deh;        // the table's quota number (dejg debh)
    QString gcmc;        // the table's name (demc)
    QString dw;          // its unit (dedw)
    QString delx;        // its kind
    Prices unitPrice{};  // jjdj, scjdj, bxjdj: per unit of quantity (basisUnitPrice)
};
// The fee basis record of an estimate table as the fee run takes it; the
// labour, material and ship/machine parts of its amounts at the three prices
// (as its printed row splits them) into `parts` when given.
FeeBasisRecord basisRecord(const EstimateTableRow& t, std::array<double, 9>* parts = nullptr);
// Every row of gystablenr deleted, then one per record in order.
Status writeFeeBasis(const QSqlDatabase& project, const std::vector<FeeBasisRecord>& records);

// The special fees with tax on the taxable rows: the sum of
// r2((1 + t) x sl x dj) over zxfdata in stored order, t the tax rate / 100 on
// rows whose js is true (any value but 0), then r2 of the sum. A fee whose
// amount, or the sum with it, does not fit to the cent (num::fitsCents: an
// overflowed product, NaN) is named instead: the run must not count it as 0.
// One special fee with its tax as the sum takes it, unrounded: (1 + t) x sl x dj.
double specialFeeWithTax(double sl, double dj, bool taxed, double taxPercent);
struct SpecialFeeTotal {
    double total = 0;     // the rounded sum of the fees with their tax
    int unheldNumber = 0; // xh of the first fee that cannot be held, 0 when every one can
    QString unheldName;
};
Result<SpecialFeeTotal> specialFeeTotal(const QSqlDatabase& project, double taxPercent);

Status deleteFirstRow(const QSqlDatabase& project, const QString& table);

// flhz: the first row deleted and a row holding only gclb added.
Status replaceRateSummaryRow(const QSqlDatabase& project, const QString& gclb);
// flhz: the 190 numeric fields of the first row (amounts as accumulated,
// rates x 100, the planned profit of categories 1..12 as given, lra, lrg).
Status writeRateSummary(const QSqlDatabase& project, const CategoryResults& results, const FeeRateTable& rates,
                        const std::array<double, kProfitCategories>& plannedProfit);

// The qfhzb1 row WriteQFXX writes, worked out from the accumulators.
struct FeeSummary {
    std::array<QString, kCategories> ranges;                 // gjbh1..14, as the boxes hold them
    std::array<double, kTaxCategories> fees{};               // sgqfjj1..13
    std::array<std::array<double, kTaxCategories>, kPrices> taxes{}; // jjsj/scjsj/bxjsj 1..13
    std::array<double, kFeeItems> itemTotals{};              // dyyf .. cwfy
    double plannedProfit = 0;                                // jhlr
    std::array<double, kCategories> compositeRates{};        // fl1..14

    // FeesAndProfit: sgqfjj1 + .. + sgqfjj13.
    double feesAndProfit() const;
    // Tax(p): the taxes of categories 1..13 at one price.
    double taxSum(int price) const;
};
// `plannedProfit`: the profit of categories 1..12 as flhz holds it.
FeeSummary feeSummary(const std::array<QString, kCategories>& ranges, const CategoryResults& results,
                      const std::array<double, kProfitCategories>& plannedProfit);
// The summary as the last fee run stored it (all 0 without a row): the
// documents take the project's tax (taxSum) and each fee kind's total
// (itemTotals) from here.
Result<FeeSummary> readFeeSummary(const QSqlDatabase& project);
// Every row of qfhzb1 deleted and the summary added with qfid 1.
Status writeFeeSummary(const QSqlDatabase& project, const FeeSummary& summary, const CategoryResults& results);

Status addSmallWorksRow(const QSqlDatabase& project);
Status setSmallWorksNote(const QSqlDatabase& project, const QString& note);

// The gystableres row of a completed run (its columns named in the store).
using FeeResultRow = feeresult::RunResult;
// The first row deleted and the new row added.
Status writeFeeResult(const QSqlDatabase& project, const FeeResultRow& row);

// The choices an earlier run stored, for page 1's restore.
struct EarlierChoices {
    QString gclb, dq, sgjl; // works class, region and distance band
    double gsfactor = 0;    // the expansion factor
    double gdxs = 1;        // the island factor
    double tax = 0;         // the tax rate, percent
};
// nullopt when gystableres holds no row (the project has no fee result).
Result<std::optional<EarlierChoices>> readEarlierChoices(const QSqlDatabase& project);

// gjbh1..14 of the first qfhzb1 row; a Null field (or no row) gives nullopt.
Result<std::array<std::optional<QString>, kCategories>> readStoredRanges(const QSqlDatabase& project);

} // namespace fees
