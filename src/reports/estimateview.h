#pragma once

#include "common/status.h"

#include <QSqlDatabase>
#include <QString>

#include <array>
#include <vector>

namespace fees {
struct EstimateTableRow;
}

// The estimate view "概预算文件" of the output window: the project's
// estimate tables one per row, with a unit price and an amount at one price
// kind, and below them the cost summary at all three prices.
//
// Price kinds count 1 base, 2 market, 3 comparison; arrays indexed by kind
// hold kind 1 at index 0.
//
// Unit price of a table at kind k: its price per quota unit (dejj, descj or
// debxj) times the adjustment factor (tzxs, 0 counting as 1) over degclsl,
// rounded to cents once, as the fee run and the printed tables price it
// (fees::basisUnitPrice); the amount is the quantity times that unit price in
// whole yuan. Every kind uses this one rule, so the amounts shown after a
// price switch are the amounts the running sums add.
namespace reports {

struct EstimateViewRow {
    QString quotaNo;  // quota number and source letter; "L" for a table without a quota
    QString name;
    QString unit;
    QString quantity; // as stored
    // By kind; empty for a table whose unit quantity is 0 (it has no unit price).
    std::array<QString, 3> unitPrice;
    std::array<QString, 3> amount;
};

// The twelve running sums of the table grid, whole yuan, by kind.
struct EstimateSums {
    std::array<double, 3> total{};
    std::array<double, 3> labour{};
    std::array<double, 3> material{};
    std::array<double, 3> vessel{};
};

// A row of the summary grid: caption, then the base, market and comparison value.
using SummaryRow = std::array<QString, 4>;

struct EstimateView {
    std::vector<EstimateViewRow> rows;
    std::vector<SummaryRow> summary; // rows 1.. of the summary grid
    // The summary comes from a fee run older than the estimate tables: the
    // view says so over it (staleNote, the words of staleFeesNoteOf).
    bool feesStale = false;
    QString staleNote;
};

// One table's row; its whole-yuan terms are added to `sums`.
EstimateViewRow estimateViewRow(const fees::EstimateTableRow& table, EstimateSums& sums);

// The summary of a project without a fee result: direct cost, labour,
// material (what the direct cost leaves after the other two) and
// ship/machine, with the base value in parentheses.
std::vector<SummaryRow> summaryWithoutFeeResult(const EstimateSums& sums);

// The whole view: the tables in number order, then the summary from the fee
// result (gystableres, qfhzb1, zxfdata) when there is one, else from the
// running sums. `estimateKind` 1 (概算) names the expansion factor in the
// direct-cost caption.
Result<EstimateView> readEstimateView(const QSqlDatabase& project, int estimateKind);

} // namespace reports
