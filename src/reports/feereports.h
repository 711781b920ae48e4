#pragma once

#include "common/status.h"

#include <QSqlDatabase>
#include <QString>

#include <array>
#include <optional>
#include <set>
#include <vector>

namespace fees {
struct FeeRateTable;
}

// The report tables built on the fee result. Each pass reads the estimate
// tables and the stored result of the last fee run, re-runs the fee chain of
// every estimate table within its works category (the chain of the fee run,
// fees/feechain.h, on the stored rates) and empties and refills its table of
// the result file in one transaction: a pass that fails leaves the table as
// it was and says why in Chinese for showErrorMessage.
//
//   output item                              pass                          table
//   75 单位估价分析表 (per quota unit)        BuildConstrInstallCosts       jagcf, jagcf1
//   76 清单项目费用计算表                     BuildBillItemFees             jagcf (jagcf1)
//   73 单位估价分析汇总表1                    BuildUnitAnalysisSummary1     dwgjfxb1
//   74 单位估价分析汇总表2                    BuildUnitAnalysisSummary2     dwgjfxb2
//   69, display 10: 投标报价表                BuildBidQuotation             tbbjb
//   72 单位工程工程量清单                     BuildBillOfQuantities         tbbjb
//
// The price basis is 2 (market price) or 3 (comparison price); any other
// value is refused. Amounts are rounded by formatting ("#0.00", "#0"; the
// number module) in the order each pass states, products and quotients left
// to right in double precision: the report shows to the cent what the
// estimator's earlier reports showed.
//
// Rows are found by the estimate-table number; a fee row whose table is gone
// (a fee result older than the tables) changes nothing and is named in the
// pass's notes. The passes write rows in the order the reports show them
// (jagcf and jagcf1 by seq, the others by xh).
namespace reports {

// The message of the passes that need a fee result, when there is none.
inline const QString kFeesFirst = QStringLiteral("请先取费！");

// What a pass built its table without, by estimate-table number, told to
// the user in one warning before the report shows (each pass names which of
// these it meets):
//   staleFeeRows     fee rows of a works category whose estimate table the
//                    project no longer holds: skipped, the fee result is
//                    older than the tables
//   keptDirectCost   tables whose fee build-up cannot be worked out (their
//                    fee row has no quantity to charge per unit): listed at
//                    their direct cost
//   noUnitQuantity   tables without a quota unit quantity (degclsl 0): what
//                    is worked out per unit is missing from their row
struct PassNotes {
    std::set<int> staleFeeRows;
    std::set<int> keptDirectCost;
    std::set<int> noUnitQuantity;
    // The fee result's mark says it is stale (feedata::FeeResult::mark), set
    // by the pass that reads it: only then does the warning call it so.
    bool feesStale = false;

    bool empty() const { return staleFeeRows.empty() && keptDirectCost.empty() && noUnitQuantity.empty(); }
    // The warning in Chinese, "" when there is nothing to tell: the stale
    // rows, the tables at their direct cost and the tables without a unit
    // quantity, under "费用结果已过期，请重新取费" where the mark says so.
    QString warning() const;
};

// jagcf: one row per estimate table, the construction and installation cost
// of one quota unit: the direct cost, then the other direct, indirect cost,
// profit and tax of its works category with the rates used, and in jadj
// the table's fee-inclusive unit price as the other documents quote it
// (feedata::feeInclusiveUnitPrice; Null where there is none). jagcf1 then
// holds the same rows. false: no fee result; jagcf is emptied, jagcf1 stays.
// Notes: stale fee rows, tables of categories 1..11 without a unit quantity
// (their row keeps the direct cost alone).
Result<bool> BuildConstrInstallCosts(const QSqlDatabase& project, int priceKind, PassNotes* notes = nullptr);

// jagcf: one row per estimate table for its whole quantity, with the fees,
// the unit price and amount the bid quotation gives the table (the
// fee-inclusive ones of feedata::feeInclusiveUnitPrice, the amount in whole
// yuan; a table of no works category its direct-cost ones); when the
// project has bill items, laid out by bill item (a heading per item with
// every column of its tables summed, the item's table rows under it, the
// tables of no item last) and the per-table rows kept in jagcf1. Every
// figure in whole yuan but the unit price, each row's columns adding up to
// its amount. false: no fee result; jagcf is emptied.
// Notes: stale fee rows, tables without a unit quantity (nothing priced but
// their name), tables whose quantity rounds to 0 (priced without fees).
Result<bool> BuildBillItemFees(const QSqlDatabase& project, int priceBasis, PassNotes* notes = nullptr);

// dwgjfxb1 / dwgjfxb2: one row per estimate table, its direct cost and its
// parts as the budget table prints them (times the expansion factor, in
// whole yuan) and, for a table of a works category, the composite rate, the
// fees the fee run charged it and the fee-inclusive composite unit price;
// summary 1 with the tax-inclusive amount hszhf, summary 2 with the tax rate
// sl. A table of no category leaves its rate, fees and composite cost Null.
// false: no fee result; the table is emptied. A table that cannot be priced
// fails the pass; notes: stale fee rows.
Result<bool> BuildUnitAnalysisSummary1(const QSqlDatabase& project, int priceBasis, PassNotes* notes = nullptr);
Result<bool> BuildUnitAnalysisSummary2(const QSqlDatabase& project, int priceBasis, PassNotes* notes = nullptr);

// tbbjb: one line per estimate table with its fee-inclusive unit price (the
// fee run's charge over the quantity, to the cent) and its amount, that unit
// price times the quantity, in whole yuan. Without a fee result the lines carry the
// direct-cost prices, to the cent. Notes: stale fee rows, tables kept at
// their direct cost, tables without a unit quantity (listed without a price).
Status BuildBidQuotation(const QSqlDatabase& project, int priceBasis, PassNotes* notes = nullptr);

// The unit prices of the bid quotation, table by table in number order, at
// the base price (1), the market price (2) and the comparison price (3): per
// table what BuildBidQuotation writes into tbbjb.dj at that basis (basis 1
// priced the same way on the base price), worked out without writing any
// table. nullopt: the quotation lists the table without a price.
struct QuotedUnitPrices {
    int gjbxh = 0;
    std::array<std::optional<double>, 3> prices;
};
Result<std::vector<QuotedUnitPrices>> BidQuotationUnitPrices(const QSqlDatabase& project);

// tbbjb: the bill items first, each with the unit price and the amount of
// feedata::billItemFigures (its estimate tables' amounts as the bid
// quotation prints them, summed), then the estimate tables of no bill item
// as in the bid quotation, at its unit prices and amounts; lines numbered 1..n. A table or bill item that cannot be priced fails the
// pass; notes: stale fee rows.
Status BuildBillOfQuantities(const QSqlDatabase& project, int priceBasis, PassNotes* notes = nullptr);

// The summed rates (per cent, as stored) that the per-quota-unit build-up
// shows with a table of category n: the six other direct rates, the two
// indirect rates, the profit rate. Category 12 has 0, 0 and its fill profit
// rate; other categories than 1..12 have none.
std::optional<double> OtherDirectFeeRate(const fees::FeeRateTable& percents, int category);
std::optional<double> IndirectFeeRate(const fees::FeeRateTable& percents, int category);
std::optional<double> CategoryProfitRate(const fees::FeeRateTable& percents, int category);

class ReportActions;
// Connects the six passes into the dispatch. A pass that finds no fee result
// shows kFeesFirst and ends the report, which would otherwise show an empty
// table, or (the bid quotation and the bill of quantities) the direct costs
// totalled as the cost of the works.
void installFeeReportPasses(ReportActions& actions);

} // namespace reports
