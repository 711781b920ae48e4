#pragma once

#include "common/numtext.h"
#include "common/status.h"
#include "fees/feecategories.h"
#include "fees/feerates.h"
#include "fees/feetables.h"
#include "reports/feereports.h"

#include <QSqlDatabase>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <vector>

// What the report tables built on the fee result read: the estimate tables
// and the stored result of the last fee run. Each pass reads everything it
// needs once, works out its rows in memory and writes its table in one go.
namespace reports::feedata {

// A row of the fee basis gystablenr: one estimate table as the fee run took it.
struct FeeRow {
    int xh = 0;      // the table's number
    double gcl = 0;  // its quantity as the run stored it, not rounded
    double jjdj = 0; // unit prices per unit of quantity: base, market, comparison
    double scjdj = 0;
    double bxjdj = 0;
};

struct FeeResult {
    double taxRate = 0;  // gystableres.tax, per cent, as stored
    double gsfactor = 1; // gystableres.gsfactor, as stored
    fees::FeeRateTable percents; // flhz rates as stored (per cent)
    fees::FeeRateTable rates;    // the same as fractions, as the fee chain takes them
    std::array<std::optional<QString>, fees::kCategories> ranges; // gjbh1..14; nullopt for Null
    std::array<double, fees::kProfitCategories> compositeRates{}; // fl1..fl12, per cent
    std::vector<FeeRow> rows; // stored order

    // The composite rate of category 1..12 (qfhzb1.fl<n>, per cent, as stored).
    double CategoryFeeRate(int category) const { return compositeRates[static_cast<size_t>(category - 1)]; }
    // What the category fee build-up reads of it.
    BuildUpContext buildUpContext() const { return BuildUpContext{rates, CategoryFeeRate(12), gsfactor, taxRate}; }

    // The expansion factor as every amount takes it: held in single
    // precision, as the fee run keeps it, and rounded by "#0.00".
    double expansion() const;

    // The rows the range list of category n selects, in stored order; none
    // when the list is Null or blank. A list that is not a range list (only
    // a damaged file holds one: the fee run checks what it stores) fails.
    Result<std::vector<const FeeRow*>> categoryRows(int category) const;
};

// The fee result, or nullopt when the project has none (gystableres without
// a row). flhz must then hold its rates; qfhzb1 may lack its row (no category
// then holds a table).
Result<std::optional<FeeResult>> readFeeResult(const QSqlDatabase& project);

// The estimate tables in number order, found by number.
struct EstimateTables {
    std::vector<fees::EstimateTableRow> rows;
    // The position of table `gjbxh` in rows; -1 when there is none.
    int indexOf(int gjbxh) const;
};
Result<EstimateTables> readEstimateTables(const QSqlDatabase& project);

// The category passes: `charge` for every fee row of works categories 1 to
// 13, category by category, rows in stored order, with the position of its
// estimate table among `tables`. A fee row whose table is gone (the fee
// result is older than the tables) is passed over and noted in `notes`.
// Stops at the first failure, its own or charge's.
using ChargeRow = std::function<Status(int category, size_t table, const FeeRow& row)>;
Status forEachCategoryRow(const FeeResult& fee, const EstimateTables& tables, const ChargeRow& charge,
                          PassNotes* notes);

// A price basis other than 2 (market) or 3 (comparison), which the output
// window never passes.
Status refusedBasis(int basis);

// What every pass reads first: the estimate tables and the fee result
// (nullopt when the project has none).
struct PassInputs {
    EstimateTables tables;
    std::optional<FeeResult> fee;
};
Result<PassInputs> readPassInputs(const QSqlDatabase& project);

// The sentence of a report that could not be prepared from the data it met:
// the detail names the table, the user text says what to do.
Status dataFailure(const QString& detail, const QString& userText);

} // namespace reports::feedata
