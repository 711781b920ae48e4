#pragma once

#include "common/feeresultstore.h"
#include "common/prices.h"
#include "common/status.h"

#include <QSqlDatabase>
#include <QString>

#include <array>
#include <optional>
#include <vector>

// What the printed estimate documents show of a project, read in one go before
// anything is drawn: the header fields, every estimate table in number order,
// and the fee result and fee summary of the last fee run. Reading checks the
// values the chosen document computes with, so that a table that cannot be
// printed is named before the printer has been asked for anything.
namespace reports {

// The three printed documents: the estimate table of a preliminary estimate
// (概算), the budget table (预算), and the investment estimate table (估算)
// of a preliminary estimate.
enum class EstimateForm { Estimate, Budget, Investment };

// One estimate table (a dejg row) as the printouts read it.
struct PrintedTable {
    int number = 0;       // gjbxh
    QString quotaNo;      // debh as stored
    QString kind;         // delx
    bool kindNull = true; // delx is Null
    QString name;         // demc
    QString unit;         // dedw
    double quantity = 0;  // degcl
    int unitQuantity = 0; // degclsl, as a whole number
    double adjust = 0;    // tzxs (0 stands for 1)
    // Prices of one quota unit: base, market, comparison (dejj, descj, debxj).
    Prices price{};
    // Labour, material and ship/machine parts of the market and comparison
    // prices (scjrgf, scjclf, scjcjf; bxjrgf, bxjclf, bxjcjf).
    std::array<double, 3> marketParts{};
    std::array<double, 3> comparisonParts{};
};

// The totals of the last fee run (gystableres), already with the expansion
// factor, as the fee result's store reads them. The base price's fees of a
// file whose run stored none (sgfjj Null) are what its total leaves after
// the direct cost, the special fees and the surcharge.
using EstimateFees = feeresult::RunResult;

// The fee summary of the last fee run (qfhzb1): per works category 1..14 its
// range list and its direct cost at the three prices.
struct FeeSummaryRow {
    static constexpr int kCategories = 14;
    std::array<QString, kCategories> ranges{};
    std::array<bool, kCategories> rangeNull{}; // the range list is Null (its text then empty)
    std::array<Prices, kCategories> directCost{};
};

struct EstimateDocument {
    QString projectName; // gcmc
    QString projectCode; // gcdh
    bool projectCodeNull = false;
    QString compiler;    // bzr
    QString checker;     // jhr
    std::vector<PrintedTable> tables;
    std::optional<EstimateFees> fees; // none before the first fee run
    FeeSummaryRow summary;         // all 0 without a row
    // The fee result is not current (qfhzb1.qfid 0): the tables changed
    // since the fee run whose totals the document shows; staleNote says what
    // changed and what is the run's.
    bool feesStale = false;
    QString staleNote;
};

// Reads the document of `form` at the market price (`market`) or the
// comparison price. A Null in a value the document computes with (quantity,
// quota unit quantity, adjustment coefficient, a price or price part it
// prints, an amount of the fee result) is a failure that names the table.
Result<EstimateDocument> loadEstimateDocument(const QSqlDatabase& project, EstimateForm form, bool market);

} // namespace reports
