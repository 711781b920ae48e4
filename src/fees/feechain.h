#pragma once

#include "fees/feerates.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

// The fee chain of the works categories: for each category whose range list is
// filled, its direct cost at the three prices and, row by row over its fee
// basis rows, the six other direct fees, management and financial fees, profit
// and tax, added into the run's accumulators.
//
// Rounding: every fee, profit and tax of a row is worked out per unit of the
// row's quantity q = r2(gcl), rounded by "#0.00" and multiplied back by q.
// Fees and profit are computed on the base price only; the market and
// comparison prices change only the direct cost and the tax. The management
// and financial sums are rounded to 0.01 after each row, every other sum keeps
// all its digits, so rows must come in ascending table number.
namespace fees {

inline constexpr int kPrices = 3; // base (jj), market (scj), comparison (bxj)

// One row of the fee basis gystablenr, as the chain reads it.
struct FeeBasisRow {
    int xh = 0;
    double gcl = 0;
    double jjhj = 0;
    double scjhj = 0;
    double bxjhj = 0;
};

// The accumulators of one run (the page-2 working state).
struct CategoryResults {
    // [category 1..14][price]: direct cost times the expansion factor, 0.01.
    std::array<std::array<double, kPrices>, kCategories> directCost{};
    // [item 1..8][category 1..11]
    std::array<std::array<double, kRatedCategories>, kFeeItems> feeAmounts{};
    std::array<double, kProfitCategories> profit{};                   // categories 1..12
    std::array<std::array<double, kTaxCategories>, kPrices> tax{};    // [price][category 1..13]
    std::array<double, kRatedCategories> feeTotals{};                 // sum of the eight fees
    std::array<double, kProfitCategories> compositeRates{};           // per cent

    // INIT_Calc: fee amounts, profits, taxes and direct costs to 0.
    void clearAmounts();
    // The fee totals of categories 1..11, the eight fee amounts added in item order.
    void sumFeeTotals();
    // The composite rate of categories 1..12: ((w D + F) ProfitRate + F) / D x 100
    // for A..K and FillProfitRate x 100 for L (0 where D is 0), rounded
    // once, by the rule of the fee rule of `worksClass` (rounding.h), to the
    // places the fee summary stores.
    void computeCompositeRates(const FeeRateTable& rates, int worksClass);
    // The planned profit of categories 1..12 from the category totals, as the
    // supplementary rule stores it: (w D + F) x ProfitRate for A..K and
    // FillProfitRate x D for L, not the sums of the rows' rounded profits.
    std::array<double, kProfitCategories> plannedProfitFromTotals(const FeeRateTable& rates) const;
};

// The per-unit rule of every fee of a row: the amount of `rate` (a fraction)
// on `base`, worked out for one unit of the row's quantity q, rounded by
// "#0.00" and multiplied back: r2(rate x base / q) x q. q must not be 0.
double perUnitFee(double rate, double base, double q);

// How the per-unit amounts of a row are taken back to its quantity: u x q as
// it comes out, or rounded by "#0.00" once more (the management and financial
// fees only, or every fee, the profit and the tax).
enum class ProductRounding { None, Indirect, All };

// The chain of one row of a rated category (A..K) on its fee base, the row's
// base-price direct cost already weighted by the category's share: the six
// other direct fees on the base, the management and financial fees both on
// the base plus the six (the financial fee does not carry the management
// fee), the profit on that plus both. Each is a per-unit fee of the row's
// quantity q. The fee run and the report tables that re-run a category's
// fees per estimate table all go through here.
struct RowFees {
    std::array<double, kFeeItems> items{}; // f1..f8
    double profit = 0;

    double otherDirect() const; // f1 + .. + f6
    double indirect() const;    // f7 + f8
    // direct + f1 + .. + f8 + profit, added in that order: the base of the
    // tax, which carries the priced direct cost in place of the fee base.
    double taxBase(double direct) const;
};
RowFees chargeRowFees(const std::array<double, kFeeItems>& itemRates, double profitRate, double base, double q,
                      ProductRounding rounding = ProductRounding::None);
// The tax of a row on its tax base at `taxPercent` per cent, per unit of q:
// r2(taxPercent x base / 100 / q) x q, rounded once more when asked.
double chargeRowTax(double taxBase, double taxPercent, double q, bool roundProduct = false);

// FXDEFcalc, FXDEF1calc, FXDEF2calc: the base amounts each rounded "#0.00",
// the market and comparison amounts each rounded "#0", summed.
std::array<double, kPrices> directCostSums(const std::vector<const FeeBasisRow*>& rows);

struct ChainInputs {
    const FeeRateTable& rates;
    float expansion; // GSXS, single precision as the original held it
    double taxRate;  // per cent: the leading number of the tax box
};

// What the chain of category n (1..14) charges one fee basis row: q its
// quantity rounded to 0.01 (never 0: the fee run refuses such a table), the
// fee base (the weighted base-price amount times the expansion factor), the
// fees and the profit worked out on the base price, and the tax at each
// price. The fill value of category 12 bears only its profit and tax,
// category 13 only its tax, category 14 nothing. Every report that shows a
// table's fees takes them from here, so they are the fees the fee run
// summed into its categories.
struct BasisRowCharge {
    double q = 0;
    double base = 0;
    RowFees fees;
    std::array<double, kPrices> tax{};

    // The fees and the profit: f1 + .. + f8 + profit.
    double feesAndProfit() const;
};
BasisRowCharge chargeBasisRow(int n, const FeeBasisRow& row, const ChainInputs& inputs);

// The chain of one quota unit of an estimate table of category n (1..13),
// as the unit cost analysis shows it: `base` the unit's base-price direct
// cost, `direct` its direct cost at the analysis' price. A rated category
// (A..K) charges its row chain (chargeRowFees) on its share of the base, per
// unit of measurement (`unitQuantity` of them make a quota unit), each group
// rounded "#0.00", and its tax on the tax base at the tax rate rounded
// "#0.00"; the fill value (L) its profit on the base at its own rate and its
// tax on the direct cost and the profit, one amount each for the quota
// unit, kept to nine places (rounding::fillValueFee); the tax-only category
// (M) its tax on the direct cost, "#0.00". nullopt for category 14, and for
// a rated category without a unit quantity to charge per.
struct QuotaUnitCharge {
    double otherDirect = 0; // f1 + .. + f6
    double indirect = 0;    // f7 + f8
    double profit = 0;
    double tax = 0;
};
std::optional<QuotaUnitCharge> chargeQuotaUnit(int n, double base, double direct, int unitQuantity,
                                               const FeeRateTable& rates, double taxPercent);

// The chain of category n (1..14) over its rows (ascending xh): its direct
// costs replace what the slots held, its fees, profit and tax are added.
// Category A applies its six other direct rates rounded to five decimals but
// adds fee items 1..5 to its sums at the rate as held, as the original did;
// the two differ only for a rate of more than five decimals.
void runCategoryChain(int n, const std::vector<const FeeBasisRow*>& rows, const ChainInputs& inputs,
                      CategoryResults& results);

} // namespace fees
