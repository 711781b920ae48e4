#include "common/worksclass.h"
#include "fees/feechain.h"
#include "fees/feetables.h"

#include <gtest/gtest.h>

using namespace fees;

namespace {

constexpr double kTol = 1e-9;

// Rates of one category column, in item order.
FeeRateTable ratesFor(int category, std::array<double, 8> column, double profit = 0.07, double fill = 0.03)
{
    FeeRateTable t;
    for (int i = 1; i <= 8; ++i)
        t.at(i, category) = column[static_cast<size_t>(i - 1)];
    t.profitRate = profit;
    t.fillProfitRate = fill;
    return t;
}

std::vector<const FeeBasisRow*> pointers(const std::vector<FeeBasisRow>& rows)
{
    std::vector<const FeeBasisRow*> out;
    for (const FeeBasisRow& r : rows)
        out.push_back(&r);
    return out;
}

void expectFees(const CategoryResults& r, int category, std::array<double, 8> fees)
{
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_NEAR(r.feeAmounts[static_cast<size_t>(i)][static_cast<size_t>(category - 1)], fees[static_cast<size_t>(i)], kTol);
    }
}

void expectTaxes(const CategoryResults& r, int category, std::array<double, 3> taxes)
{
    for (int p = 0; p < 3; ++p)
        EXPECT_NEAR(r.tax[static_cast<size_t>(p)][static_cast<size_t>(category - 1)], taxes[static_cast<size_t>(p)], kTol);
}

const std::array<double, 8> kAbRates = {0.01859, 0.00353, 0.01116, 0.02, 0.025, 0, 0.05, 0.01};
const std::vector<FeeBasisRow> kOneRow = {{1, 3.7, 1000, 1200, 1100}};

// Category A, one row at expansion factor 1.05: fees on the whole direct cost.
TEST(FeeChain, CategoryAOneRow)
{
    const FeeRateTable rates = ratesFor(1, kAbRates);
    CategoryResults r;
    runCategoryChain(1, pointers(kOneRow), {rates, 1.05f, 3.41}, r);
    EXPECT_NEAR(r.directCost[0][0], 1050, kTol);
    EXPECT_NEAR(r.directCost[0][1], 1260, kTol);
    EXPECT_NEAR(r.directCost[0][2], 1155, kTol);
    // The financial fee of the row is 11.322; its sum is rounded to 11.32.
    expectFees(r, 1, {19.536, 3.7, 11.729, 21.016, 26.233, 0, 56.61, 11.32});
    EXPECT_NEAR(r.profit[0], 84.027, kTol);
    expectTaxes(r, 1, {43.808, 50.949, 47.36});
    // The fee summary's construction fees of A: the eight sums plus the profit, to the cent.
    EXPECT_EQ(feeSummary({}, r, r.profit).fees[0], 234.17);
}

// Category B: fees and profit on a tenth, tax on the whole direct cost.
TEST(FeeChain, CategoryBOneRow)
{
    const FeeRateTable rates = ratesFor(2, kAbRates);
    CategoryResults r;
    runCategoryChain(2, pointers(kOneRow), {rates, 1.05f, 3.41}, r);
    EXPECT_NEAR(r.directCost[1][0], 1050, kTol);
    expectFees(r, 2, {1.961, 0.37, 1.184, 2.109, 2.627, 0, 5.66, 1.15});
    EXPECT_NEAR(r.profit[1], 8.399, kTol);
    expectTaxes(r, 2, {36.593, 43.771, 40.182});
}

// Category F over two rows: 7.125 is used as 7.13, the management and
// financial sums are rounded after each row, the other sums keep four decimals.
TEST(FeeChain, CategoryFTwoRows)
{
    const FeeRateTable rates = ratesFor(6, {0.0085, 0.0032, 0.0112, 0.01326, 0.021, 0, 0.045, 0.006});
    const std::vector<FeeBasisRow> rows = {{1, 7.125, 12345, 13000, 12800}, {2, 3, 2000, 2100, 1900}};
    CategoryResults r;
    runCategoryChain(6, pointers(rows), {rates, 1.0f, 3.41}, r);
    expectFees(r, 6, {36.6146, 13.7558, 48.2166, 57.0757, 90.3883, 0, 204.71, 27.27});
    EXPECT_NEAR(r.profit[5], 334.702, kTol);
    expectTaxes(r, 6, {516.9007, 542.6376, 528.9528});
    EXPECT_NEAR(r.directCost[5][0], 14345, kTol);
    EXPECT_NEAR(r.directCost[5][1], 15100, kTol);
    EXPECT_NEAR(r.directCost[5][2], 14700, kTol);
}

// Category A rounds its six other direct rates to five decimals in the chain
// but adds items 1..5 to its sums at the rate as held; B uses the rate as held.
TEST(FeeChain, OnlyCategoryARoundsItsRates)
{
    const std::vector<FeeBasisRow> rows = {{1, 1, 100000, 100000, 100000}};
    const std::array<double, 8> column = {0.012345, 0, 0, 0, 0, 0.012345, 0, 0};
    CategoryResults a;
    runCategoryChain(1, pointers(rows), {ratesFor(1, column, 0), 1.0f, 0}, a);
    EXPECT_NEAR(a.feeAmounts[0][0], 1234.5, kTol); // sum at the rate as held
    EXPECT_NEAR(a.feeAmounts[5][0], 1235, kTol);   // item 6 at the rounded rate
    CategoryResults h;
    runCategoryChain(8, pointers(rows), {ratesFor(8, column, 0), 1.0f, 0}, h);
    EXPECT_NEAR(h.feeAmounts[5][7], 1234.5, kTol);
}

// L: profit on the stored amount, tax on the rounded one; M: tax only; N: its
// direct costs only.
TEST(FeeChain, SpecialCategoriesLMN)
{
    FeeRateTable rates;
    rates.fillProfitRate = 0.03;
    const std::vector<FeeBasisRow> one = {{1, 10, 1000, 1000, 1000}};
    CategoryResults l;
    runCategoryChain(12, pointers(one), {rates, 1.0f, 3.41}, l);
    EXPECT_NEAR(l.profit[11], 30, kTol);
    EXPECT_NEAR(l.tax[0][11], 35.10, kTol);

    CategoryResults m;
    runCategoryChain(13, pointers(one), {rates, 1.0f, 3.41}, m);
    EXPECT_NEAR(m.tax[0][12], 34.10, kTol);
    EXPECT_EQ(m.profit[11], 0);

    const std::vector<FeeBasisRow> fill = {{1, 12.5, 2345.6, 2400, 2300}};
    CategoryResults l2;
    runCategoryChain(12, pointers(fill), {rates, 1.05f, 3.41}, l2);
    EXPECT_NEAR(l2.profit[11], 73.875, kTol);
    EXPECT_NEAR(l2.tax[0][11], 86.50, kTol);

    CategoryResults n;
    runCategoryChain(14, pointers(one), {rates, 1.0f, 3.41}, n);
    EXPECT_NEAR(n.directCost[13][0], 1000, kTol);
    for (const auto& price : n.tax)
        for (double t : price)
            EXPECT_EQ(t, 0);
}

// The direct-cost sums: the base amounts at two decimals, the others whole.
TEST(FeeChain, DirectCostSums)
{
    const std::vector<FeeBasisRow> rows = {{1, 1, 1234, 1234, 1234}, {2, 1, 766, 766, 766}};
    const auto sums = directCostSums(pointers(rows));
    EXPECT_EQ(sums[0], 2000);
    EXPECT_EQ(sums[1], 2000);
    const std::vector<FeeBasisRow> odd = {{1, 1, 10.005, 10.5, 2.49}};
    const auto oddSums = directCostSums(pointers(odd));
    EXPECT_NEAR(oddSums[0], 10.01, kTol);
    EXPECT_EQ(oddSums[1], 11);
    EXPECT_EQ(oddSums[2], 2);
    EXPECT_EQ(directCostSums({})[0], 0);
}

// Composite rates: the worked figures, and 0 where the direct cost is 0.
TEST(FeeChain, CompositeRates)
{
    FeeRateTable rates;
    rates.profitRate = 0.07;
    rates.fillProfitRate = 0.03;
    CategoryResults r;
    r.directCost[0][0] = 100000;
    r.feeTotals[0] = 5000;
    r.directCost[1][0] = 100000;
    r.feeTotals[1] = 500;
    r.directCost[5][0] = 100000;
    r.feeTotals[5] = 3000;
    r.feeTotals[7] = 999; // H without direct cost
    r.directCost[11][0] = 1234.5;
    r.computeCompositeRates(rates, works::kClass1);
    EXPECT_NEAR(r.compositeRates[0], 12.35, kTol);
    EXPECT_NEAR(r.compositeRates[1], 1.235, kTol);
    EXPECT_NEAR(r.compositeRates[5], 5.31, kTol);
    EXPECT_EQ(r.compositeRates[7], 0);
    EXPECT_NEAR(r.compositeRates[11], 3, kTol);
    r.directCost[11][0] = 0;
    r.computeCompositeRates(rates, works::kClass3);
    EXPECT_EQ(r.compositeRates[11], 0);

    // Each fee rule's rates to its own places, rounded once: A's 128/3 %.
    r.directCost[0][0] = 3;
    r.feeTotals[0] = 1;
    const struct {
        int worksClass;
        double rate;
    } rules[] = {{works::kClass2, 42.66666666667}, {works::kClass4, 42.666666667}};
    for (const auto& rule : rules) {
        r.computeCompositeRates(rates, rule.worksClass);
        EXPECT_DOUBLE_EQ(r.compositeRates[0], rule.rate) << rule.worksClass;
    }
}

} // namespace
