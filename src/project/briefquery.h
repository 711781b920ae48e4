#pragma once

#include "common/prices.h"
#include "common/status.h"

#include <QSqlDatabase>
#include <QString>

#include <array>
#include <functional>

// The brief query of a result file: its header and the summary of its costs
// at base, market and comparison price, read without opening the project.
// Nothing is written.
namespace briefquery {

// Indexes of the three prices.
enum Price { Base = 0, Market = 1, Comparison = 2 };

// The direct cost of a file whose fees were never calculated, from its
// estimate tables as the fee run takes them into its basis: per table and
// price, the price of a quota unit (dejj, descj, debxj) times the table's
// adjustment coefficient tzxs, over the quota unit quantity, to the cent
// (rounding::basisUnitPrice), times the quantity, in whole yuan; the tables'
// amounts summed. So the figure is the one the estimate table shows and the
// fee run finds before its expansion factor. A table with a unit quantity of
// 0 adds nothing.
Result<Prices> directCostFromTables(const QSqlDatabase& file);

// The words the window shows under a stale fee result, from the room that
// knows what changed since the run (the main window fills it with the fee
// room's reading); without one the window says the estimate tables changed.
using StaleNote = std::function<Result<QString>(const QSqlDatabase&)>;

struct Summary {
    QString caption; // "简明查询-" + gcmc
    // The eight labels of Frame1, each its caption and its value.
    QString gcdhlbl, gcdwlbl, gcdwllbl, bzrlbl, jhrlbl, bzrqlbl, gclxlbl, djdqlbl;
    bool hasFeeResult = false; // gystableres holds a row
    // The fee result is older than the estimate tables (qfhzb1.qfid 0): its
    // figures are the last fee run's, and the window says so
    // (feenotes::stale()) as the documents do.
    bool feesStale = false;
    // Columns 1..3 of grid rows 1..5 ("定额直接费" .. "建设工程费"), in whole
    // yuan as the estimate table prints them (rounding::closingFigures: rows
    // 1 to 4 add up to row 5); without a fee result only row 1 is filled.
    // Base-price cells of rows 3 to 5 are empty.
    std::array<std::array<QString, 3>, 5> cells;
};

// Reads the first info row and the costs of an open result file.
Result<Summary> read(const QSqlDatabase& file);

} // namespace briefquery
