/*
 * Works out fees, profit and tax one row at a time and gathers them by category.
 * runCategoryChain() stores the direct costs, then adds what chargeBasisRow() returns for each
 * row; for rated categories that function and chargeQuotaUnit() share chargeRowFees() and
 * chargeRowTax(). Because the chain adds to its slots, clearAmounts() has to come before a
 * repeated run. sumFeeTotals() has to follow the chains and precede computeCompositeRates() and
 * plannedProfitFromTotals(), which both read feeTotals.
 */
#include "fees/feechain.h"

#include "common/rounding.h"
#include "common/worksclass.h"
#include "fees/feecategories.h"

namespace fees {
namespace {

double backToRow(double unit, double q, bool round)
{
    // The unit amount is already in cents, but its product with a fractional quantity can have
    // more places: 0.33 x 1.2 = 0.396, which becomes 0.40 only when rounding is asked for.
    const double product = unit * q;
    return round ? rounding::cents(product) : product;
}

} // namespace

double perUnitFee(double rate, double base, double q)
{
    // The fee may differ from rate x base: 0.05 on 1000 with q 30 is 1.6667 per unit, rounded to
    // 1.67, which gives 50.10 instead of 50.
    return rounding::cents(rate * base / q) * q;
}

double RowFees::otherDirect() const
{
    double sum = items[itemIndex(kWinter)];
    for (int i = kWinter + 1; i <= kLastOtherDirectItem; ++i)
        sum += items[itemIndex(i)];
    return sum;
}

double RowFees::indirect() const
{
    return items[itemIndex(kManagement)] + items[itemIndex(kFinance)];
}

double RowFees::taxBase(double direct) const
{
    double base = direct;
    for (double f : items)
        base += f;
    return base + profit;
}

RowFees chargeRowFees(const std::array<double, kFeeItems>& itemRates, double profitRate, double base, double q,
                      ProductRounding rounding)
{
    const bool all = rounding == ProductRounding::All;
    const bool indirect = rounding != ProductRounding::None;
    RowFees fees;
    double withOther = base;
    for (int i = kWinter; i <= kLastOtherDirectItem; ++i) {
        const size_t at = itemIndex(i);
        fees.items[at] = backToRow(rounding::cents(itemRates[at] * base / q), q, all);
    }
    // The six fees are all charged on the plain base, and only their finished sum raises it for
    // the later steps. With base 1000, q 10 and six rates of 0.01, withOther becomes 1060; a
    // management rate of 0.05 gives 53, and without a financial fee a profit rate of 0.07 gives
    // 7.791 per unit, rounded to 7.79, so 77.90.
    for (int i = kWinter; i <= kLastOtherDirectItem; ++i)
        withOther += fees.items[itemIndex(i)];
    for (int i : {kManagement, kFinance}) {
        const size_t at = itemIndex(i);
        fees.items[at] = backToRow(rounding::cents(itemRates[at] * withOther / q), q, indirect);
    }
    const double management = fees.items[itemIndex(kManagement)];
    const double finance = fees.items[itemIndex(kFinance)];
    fees.profit = backToRow(rounding::cents(profitRate * (withOther + management + finance) / q), q, all);
    return fees;
}

double chargeRowTax(double taxBase, double taxPercent, double q, bool roundProduct)
{
    return backToRow(rounding::cents(taxPercent * taxBase / 100 / q), q, roundProduct);
}

// feeTotals and compositeRates keep their old values here; sumFeeTotals() and
// computeCompositeRates() overwrite every slot of theirs.
void CategoryResults::clearAmounts()
{
    for (auto& c : directCost)
        c.fill(0);
    for (auto& i : feeAmounts)
        i.fill(0);
    profit.fill(0);
    for (auto& p : tax)
        p.fill(0);
}

void CategoryResults::sumFeeTotals()
{
    for (int n = 0; n < kRatedCategories; ++n) {
        double total = feeAmounts[0][n];
        for (int i = 1; i < kFeeItems; ++i)
            total += feeAmounts[i][n];
        feeTotals[n] = total;
    }
}

void CategoryResults::computeCompositeRates(const FeeRateTable& rates, int worksClass)
{
    const bool supplementary = works::supplementaryRule(worksClass);
    const auto rated = supplementary ? rounding::compositeRateSupplementary : rounding::compositeRate;
    // The fill value has a rounding of its own under the supplementary rule only; otherwise it
    // shares that of the rated categories.
    const auto fill = supplementary ? rounding::fillValueRateSupplementary : rounding::compositeRate;
    for (int n = kFirstCategory; n <= kRatedCategories; ++n) {
        const double d = directCost[categoryIndex(n)][0];
        const double f = feeTotals[categoryIndex(n)];
        const double w = category(n).weight;
        // The weight reduces the base of the profit but not the divisor. With w 0.1, D 1000, F 20
        // and a profit rate of 0.07 the rate is (120 x 0.07 + 20) / 1000 x 100 = 2.84.
        compositeRates[categoryIndex(n)] = d == 0 ? 0 : rated(((w * d + f) * rates.profitRate + f) / d * 100);
    }
    const size_t l = categoryIndex(kFillValueCategory);
    const double d = directCost[l][0];
    // D cancels out apart from floating-point error, so it decides only whether the rate is shown
    // or 0.
    compositeRates[l] = d == 0 ? 0 : fill(d * rates.fillProfitRate / d * 100);
}

std::array<double, kProfitCategories> CategoryResults::plannedProfitFromTotals(const FeeRateTable& rates) const
{
    std::array<double, kProfitCategories> planned{};
    for (int n = kFirstCategory; n <= kRatedCategories; ++n)
        planned[categoryIndex(n)] =
            (category(n).weight * directCost[categoryIndex(n)][0] + feeTotals[categoryIndex(n)]) * rates.profitRate;
    const size_t l = categoryIndex(kFillValueCategory);
    planned[l] = rates.fillProfitRate * directCost[l][0];
    return planned;
}

std::array<double, kPrices> directCostSums(const std::vector<const FeeBasisRow*>& rows)
{
    std::array<double, kPrices> sums{};
    // Rounding comes before adding, so three market amounts of 0.4 sum to 0, not 1.
    for (const FeeBasisRow* row : rows) {
        sums[0] += rounding::cents(row->jjhj);
        sums[1] += rounding::whole(row->scjhj);
        sums[2] += rounding::whole(row->bxjhj);
    }
    return sums;
}

double BasisRowCharge::feesAndProfit() const
{
    double sum = fees.items[0];
    for (size_t i = 1; i < fees.items.size(); ++i)
        sum += fees.items[i];
    return sum + fees.profit;
}

BasisRowCharge chargeBasisRow(int n, const FeeBasisRow& row, const ChainInputs& inputs)
{
    const CategoryInfo& info = category(n);
    // Rounding after widening removes the single-precision error: a float 1.1 is slightly more
    // than 1.1 as a double.
    const double g = rounding::cents(static_cast<double>(inputs.expansion));
    const double t = inputs.taxRate;
    BasisRowCharge charge;
    const double q = rounding::cents(row.gcl);
    charge.q = q;
    // The market and comparison amounts keep their cents here, whereas directCostSums() takes them
    // to whole units, so the tax base does not match the summed direct cost exactly.
    const std::array<double, kPrices> amount = {rounding::cents(row.jjhj), rounding::cents(row.scjhj),
                                                rounding::cents(row.bxjhj)};
    switch (info.kind) {
    case ChainKind::Standard: {
        const double b = info.weight * (g * amount[0]);
        charge.base = b;
        // This is a local copy, so rounding the rates of category A leaves the rate table
        // untouched.
        std::array<double, kFeeItems> itemRates = inputs.rates.ratesOf(n);
        if (n == kFirstCategory) {
            for (int i = kWinter; i <= kLastOtherDirectItem; ++i)
                itemRates[itemIndex(i)] = rounding::rateFraction(itemRates[itemIndex(i)]);
        }
        charge.fees = chargeRowFees(itemRates, inputs.rates.profitRate, b, q);
        // The tax base takes the full direct cost, not the weighted one: at weight 0.1 an amount
        // of 1000 bears fees on 100 but tax on 1000 plus the fees and profit.
        for (int p = 0; p < kPrices; ++p)
            charge.tax[p] = chargeRowTax(charge.fees.taxBase(g * amount[p]), t, q);
        break;
    }
    case ChainKind::FillValue: {
        charge.base = row.jjhj * g;
        charge.fees.profit = rounding::cents(row.jjhj * g * inputs.rates.fillProfitRate / q) * q;
        // The profit from the base price is reused at all three prices; only the direct cost
        // changes.
        for (int p = 0; p < kPrices; ++p)
            charge.tax[p] = rounding::cents((amount[p] * g + charge.fees.profit) * t / 100 / q) * q;
        break;
    }
    case ChainKind::TaxOnly: {
        // This branch starts from the amounts as stored, not from those rounded to cents above.
        const std::array<double, kPrices> stored = {row.jjhj, row.scjhj, row.bxjhj};
        for (int p = 0; p < kPrices; ++p)
            charge.tax[p] = rounding::cents(stored[p] * g * t / 100 / q) * q;
        break;
    }
    case ChainKind::DirectOnly: break;
    }
    return charge;
}

std::optional<QuotaUnitCharge> chargeQuotaUnit(int n, double base, double direct, int unitQuantity,
                                               const FeeRateTable& rates, double taxPercent)
{
    QuotaUnitCharge charge;
    switch (category(n).kind) {
    case ChainKind::Standard: {
        // The unit quantity is the divisor of the per-unit rule, so 0 has to leave before the fees
        // are worked out.
        if (unitQuantity == 0)
            return std::nullopt;
        const RowFees fees =
            chargeRowFees(rates.ratesOf(n), rates.profitRate, base * category(n).weight, unitQuantity);
        charge.otherDirect = rounding::cents(fees.otherDirect());
        charge.indirect = rounding::cents(fees.indirect());
        charge.profit = rounding::cents(fees.profit);
        // The tax is based on the fees before their groups were rounded, so it cannot be
        // reproduced exactly from the rounded figures returned beside it.
        charge.tax = chargeRowTax(fees.taxBase(direct), rounding::cents(taxPercent), unitQuantity);
        return charge;
    }
    case ChainKind::FillValue: {
        const double profit = base * rates.fillProfitRate;
        charge.profit = rounding::fillValueFee(profit);
        // The unrounded profit goes into the tax base, not charge.profit.
        charge.tax = rounding::fillValueFee((direct + profit) * taxPercent / 100);
        return charge;
    }
    case ChainKind::TaxOnly:
        charge.tax = rounding::cents(direct * taxPercent / 100);
        return charge;
    case ChainKind::DirectOnly: break;
    }
    return std::nullopt;
}

void runCategoryChain(int n, const std::vector<const FeeBasisRow*>& rows, const ChainInputs& inputs,
                      CategoryResults& results)
{
    const CategoryInfo& info = category(n);
    const size_t c = static_cast<size_t>(n - 1);
    const double g = rounding::cents(static_cast<double>(inputs.expansion));
    const std::array<double, kPrices> sums = directCostSums(rows);
    // This assignment precedes the early return so that category N still gets its direct cost.
    for (int p = 0; p < kPrices; ++p)
        results.directCost[c][p] = rounding::cents(g * sums[p]);

    // The tax array has no slot for category 14, so it must not enter the row loop.
    if (info.kind == ChainKind::DirectOnly)
        return;
    for (const FeeBasisRow* row : rows) {
        const BasisRowCharge charge = chargeBasisRow(n, *row, inputs);
        for (int p = 0; p < kPrices; ++p)
            results.tax[p][c] += charge.tax[p];
        results.profit[c] += charge.fees.profit; // none in the tax-only category
        // feeAmounts has slots for the rated categories only, so the others must not reach the
        // item loops.
        if (info.kind != ChainKind::Standard)
            continue;
        for (int i = kWinter; i <= kLastOtherDirectItem; ++i) {
            // Category A's sums of the other direct fees but the tug's take the rate as held.
            const double added = (n == kFirstCategory && i != kTug)
                ? perUnitFee(inputs.rates.at(i, n), charge.base, charge.q)
                : charge.fees.items[itemIndex(i)];
            results.feeAmounts[itemIndex(i)][c] += added;
        }
        for (int i : {kManagement, kFinance}) {
            const size_t at = itemIndex(i);
            // Rounding the running sum makes it depend on the rows before: three fees of 0.396
            // give 0.40, 0.80 and 1.20, while rounding once at the end would give 1.19.
            results.feeAmounts[at][c] = rounding::cents(results.feeAmounts[at][c] + charge.fees.items[at]);
        }
    }
}

} // namespace fees
