#pragma once

#include "common/feeresultstore.h"
#include "common/headerstore.h"
#include "common/numtext.h"
#include "common/prices.h"
#include "common/status.h"
#include "fees/feecategories.h"
#include "fees/feechain.h"
#include "fees/feerates.h"
#include "fees/feetables.h"
#include "reports/feereports.h"

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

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
    Prices amount{}; // jjhj, scjhj, bxjhj: the table's amounts in whole yuan

    // The row as the fee chain reads it.
    fees::FeeBasisRow basis() const { return fees::FeeBasisRow{xh, gcl, amount[0], amount[1], amount[2]}; }
};

} // namespace reports::feedata

namespace reports {

// One row of a table by field name; a table without a row gives an empty
// row, whose fields read as Null.
class FeeRow {
public:
    bool present = false;
    QHash<QString, QVariant> fields;

    // A field as stored; Null when the row or the field is absent.
    QVariant value(const QString& field) const { return fields.value(field); }
    // A number field; Null reads 0.
    double number(const QString& field) const { return fields.value(field).toDouble(); }
    // A text field; Null reads "".
    QString text(const QString& field) const { return fields.value(field).toString(); }
    // The field of a works category: stem followed by the category number.
    double number(const char* stem, int category) const;
    QString text(const char* stem, int category) const;
};

// The fee result of the last fee run, as every document reads it
// (readFeeResult, reports/feereport.h): the run's row, its summary and rate
// summary, its fee basis and the header.
struct FeeResult {
    ProjectHeader info; // gcmc, gcdh (empty when the file has no header row)
    std::optional<feeresult::RunResult> totals; // gystableres; none without a row
    FeeRow summary; // qfhzb1 by field name: the figures of each works category
    fees::FeeSummary stored; // qfhzb1 as the fee run wrote it: the project's tax and fee kind totals
    FeeRow rates;   // flhz by field name: the fee amounts and rates of each works category
    // What changed since the run, the words of a stale note (fees::changesSinceRun).
    feeresult::Changes changes;
    // The fee summary's mark (feeresult::markOf qfhzb1.qfid; every change of
    // the estimate tables marks the row stale).
    feeresult::Mark mark = feeresult::Mark::None;

    // What the fee chain reads of it.
    fees::FeeRateTable percents;  // flhz rates as stored (per cent)
    fees::FeeRateTable fractions; // the same as fractions, as the fee chain takes them
    std::array<std::optional<QString>, fees::kCategories> ranges; // gjbh1..14; nullopt for Null
    std::array<double, fees::kProfitCategories> compositeRates{}; // fl1..fl12, per cent
    std::vector<feedata::FeeRow> rows; // the fee basis gystablenr, stored order

    // The run's row; a report pass holds a fee result only with one.
    const feeresult::RunResult& run() const { return *totals; }

    // Whether works category n has estimate tables: its range list is
    // neither Null nor the empty text. A list of blanks counts, as stored.
    bool inUse(int category) const;
    // The profit of works category n (1..12) that its fees carry: its fees
    // (sgqfjj) less its eight fee kinds (flhz), for the fill value its fees,
    // which are its profit alone. This is the profit every document prints
    // beside the category's fee kinds, so that they add up to its fees under
    // either fee rule: the supplementary rule's planned profit in flhz
    // (jhlr) is worked out from the category's totals and is not the profit
    // summed table by table that the fees carry. 0 for a category without
    // tables.
    double carriedProfit(int category) const;

    // The composite rate of category 1..12 (qfhzb1.fl<n>, per cent, as stored).
    double CategoryFeeRate(int category) const { return compositeRates[static_cast<size_t>(category - 1)]; }
    // What the fee chain reads of it: the stored rates, the expansion factor
    // in single precision as the fee run held it, the tax rate.
    fees::ChainInputs chainInputs() const
    {
        return fees::ChainInputs{fractions, static_cast<float>(fees::singlePrecision(run().gsfactor)), run().tax};
    }

    // The expansion factor as every amount takes it: held in single
    // precision, as the fee run keeps it, and rounded by "#0.00".
    double expansion() const;

    // The rows the range list of category n selects, in stored order; none
    // when the list is Null or blank. A list that is not a range list (only
    // a damaged file holds one: the fee run checks what it stores) fails.
    Result<std::vector<const feedata::FeeRow*>> categoryRows(int category) const;
};

} // namespace reports

namespace reports::feedata {

using reports::FeeResult;

// The fee-inclusive amount of one estimate table within its works category
// 1..13 at price basis 1 (base), 2 (market) or 3 (comparison), as the fee run
// charged it (fees::chargeBasisRow on the table's fee basis row): its amount
// times the expansion factor, the fees and profit worked out on the base
// price, the tax at the basis. The unit estimate analysis summaries, the bid
// quotation and the bill of quantities price a table so, and so show the
// fees the fee summary adds up per category. nullopt for category 14 and
// any other number: no fee is charged.
struct FeeBuildUp {
    double direct = 0;        // the amount at the basis times the expansion factor
    double feesAndProfit = 0; // f1 + .. + f8 + profit, as worked out
    double tax = 0;
    double total = 0;         // direct + feesAndProfit + tax
    // The quantity rounds to 0.00: no fee can be worked out per unit of it.
    bool failed = false;
};
std::optional<FeeBuildUp> CategoryFeeBuildUp(const FeeRow& row, int basis, int category, const FeeResult& fee);

// The fee-inclusive unit price of a table, the one every document quotes
// for it (the bid quotation, the bill of quantities, the unit estimate
// analysis summaries and the unit estimate analysis): the build-up's total
// over the quantity the fees were charged on (to 0.01), to the cent. That
// unit price times the same quantity gives back the table's total. The
// build-up must not have failed.
double feeInclusiveUnitPrice(const FeeBuildUp& v, const FeeRow& row);

// A table of works categories 1..13 as the bid quotation, the bill of
// quantities, the unit estimate analysis summaries and the bill-item fee
// table quote it, all of the fee run: the quantity the fees were charged on
// (its quantity to 0.01), the fee-inclusive unit price of that quantity and
// the amount that unit price times it, in whole yuan, so that the line
// multiplies out; in a project changed since the run, the run's quantity
// beside the run's price and amount. nullopt when the build-up failed.
struct QuotedLine {
    double quantity = 0;
    double unitPrice = 0;
    double amount = 0;
};
std::optional<QuotedLine> quotedLine(const FeeRow& row, const FeeBuildUp& buildUp);

// A table's direct cost at price basis 1..3 as the fee run prices it (the
// quantity as typed times the unit price of basisUnitPrice, in whole yuan)
// times the expansion factor f, to the cent. t.degclsl must not be 0.
double tableDirectCost(const fees::EstimateTableRow& t, int basis, double f);

// A table the fee run charged neither fees nor tax (category 14, no
// category) as the same documents quote it: its quantity to 0.01, the
// direct-cost unit price (quotedDirectUnitPrice, the expansion factor f in
// it) and that unit price times the quantity as typed, to the cent (in
// whole yuan where a document shows whole yuan), the table as it is now.
QuotedLine directCostLine(const fees::EstimateTableRow& t, int basis, double f);

// The total of a table per quota unit (`unitQuantity` units of measure) that
// quotes the table's one unit price: `total`, the figures per quota unit
// added up, moved by the fewest cents that make it over the quota unit
// quantity round to `unitPrice`.
double quotaUnitTotal(double total, double unitPrice, int unitQuantity);

// The fee run's figures of a table per quota unit (`unitQuantity` units of
// measure), as the unit estimate analysis shows them: the direct cost at
// the base price and at the basis, the other direct cost, the indirect
// cost, the profit and the tax the fee run charged the table, each over the
// quota units of the quantity the fees were charged on, to the cent. What
// the roundings leave against the table's total per quota unit, its
// fee-inclusive unit price (feeInclusiveUnitPrice) times the quota unit
// quantity, goes to the largest of them, so that they add up to it and the
// analysis quotes the table's one unit price.
// nullopt where the build-up gives none (no category 1..13, a quantity that
// rounds to 0, no unit quantity).
struct QuotaUnitFigures {
    double baseDirect = 0;
    double direct = 0;
    double other = 0, indirect = 0, profit = 0, tax = 0;
    double total() const { return direct + other + indirect + profit + tax; }
};
std::optional<QuotaUnitFigures> quotaUnitFigures(const FeeRow& row, int basis, int category, const FeeResult& fee,
                                                 int unitQuantity);
// The same of a table the fee run charged nothing: its direct cost
// (tableDirectCost) at the base price and at the basis over the quota units
// of its quantity to 0.01, as a charged table's, the latter moved to the
// total that quotes its unit price (directCostLine). nullopt without a unit
// quantity or for a quantity that rounds to 0.
std::optional<QuotaUnitFigures> directQuotaUnitFigures(const fees::EstimateTableRow& t, int basis, double f);

// A table's direct costs as its row of the estimate table shows them (the
// fee basis amounts in whole yuan), times the expansion factor f and rounded
// to `decimals` places, the labour, material and ship/machine parts at price
// basis 2 or 3 each the table's own part times f, rounded once, what the
// amount leaves going to the largest (rounding::ownParts). The unit estimate analysis summaries keep
// whole yuan (`decimals` 0), the bill-item fee table cents (2): there each
// figure rounds to the whole yuan the summaries show, so the two agree.
// t.degclsl must not be 0.
struct ScaledDirectCost {
    double base = 0;               // the base-price amount
    double amount = 0;             // the amount at the basis
    std::array<double, 3> parts{}; // its labour, material and ship/machine
};
ScaledDirectCost scaledDirectCost(const fees::EstimateTableRow& t, int basis, double f, int decimals);

// A table's direct costs as the fee run took them (`row`), in place of
// `now`, its scaledDirectCost as it is, where the table changed since the
// run: the run's amounts times the expansion factor, rounded to `decimals`
// places, the parts of `now` scaled to the amount and made to add up to it,
// so that a row the run charged shows its direct cost and its fees of the
// one run. `now` itself where the two agree.
ScaledDirectCost runDirectCost(const ScaledDirectCost& now, const FeeRow& row, int basis, const FeeResult& fee,
                               int decimals);

// The direct-cost unit price the bid quotation quotes for a table before
// its fees (and a table of no fees keeps): its price of a quota unit at
// price basis 1..3 times its adjustment coefficient and the expansion factor
// f, over the quota unit quantity (not 0), to the cent.
double quotedDirectUnitPrice(const fees::EstimateTableRow& t, int basis, double f);

// A bill item's unit price and amount, the same on every document that
// lists it (the bill of quantities, the bill-item fee table): its amount the
// sum of the amounts of the estimate tables it lists as the bid quotation
// prints them, each in whole yuan, so that the items and the tables of no
// item add up to the bid quotation's total; its unit price that amount over
// the item's quantity (not 0), to the cent.
struct BillItemFigures {
    double unitPrice = 0;
    double amount = 0;
};
BillItemFigures billItemFigures(const std::vector<double>& tableAmounts, double quantity);

// The fee result as the report passes take it (reports::readFeeResult), or
// nullopt when the project has none (gystableres without a row). flhz must
// then hold its rates; qfhzb1 may lack its row (no category then holds a
// table).
Result<std::optional<FeeResult>> feeResultOfRun(const QSqlDatabase& project);
// What the fee chain reads of a fee result with a run into `result`: the
// rate table, the range lists, the composite rates (of `result.stored`) and
// the fee basis.
Status readChainParts(const QSqlDatabase& project, FeeResult& result);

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
