/*
 * Prices resource lines and checks how they add up in one estimate table. A line's code picks its
 * cost class, its amounts are rounded to cents, and they go into the running class sums as well as
 * the table's own fields. Percentage lines take their base from the sums gathered so far and then
 * send later lines of that class to a second group, so the order of the lines decides the results.
 * One PricingState is shared by the calls within a test, and startTable() has to come before a new
 * case because it also turns the percentage flags off.
 */
#include "estimate/pricing.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using namespace pricing;

namespace {

// Prices are given in the order base, market, comparison, the same order in which the Triple
// readers below return their Jj, Scj and Bxj values. Prices left out are zero, which suits
// percentage lines, as they are priced from sums.
PricedLine line(const char* code, double consumption, double base = 0, double market = 0,
                double comparison = 0)
{
    PricedLine l;
    l.code = QString::fromUtf8(code);
    l.consumption = consumption;
    l.prices = {base, market, comparison};
    return l;
}

using Triple = Prices;

class Pricing : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so the tests can rely on a started
    // table.
    void SetUp() override { ASSERT_TRUE(state.startTable(kTable).ok()); }

    // A failed line is reported but does not stop the test; an empty LineCost comes back instead.
    // Tests that expect a failure therefore call AddResourceCost directly.
    LineCost add(const PricedLine& l, CostOptions options = {})
    {
        Result<LineCost> cost = AddResourceCost(state, kTable, l, options);
        EXPECT_TRUE(cost.ok()) << cost.status().text().toStdString();
        return cost.ok() ? *cost : LineCost();
    }
    const TableTotals& t() const { return state.tables[kTable]; }
    const ClassTotals& s() const { return state.classTotals; }
    Triple totals() const { return {t().dejj, t().descj, t().debxj}; }
    Triple labour() const { return {s().labourJj, s().labourScj, s().labourBxj}; }
    Triple material() const { return {s().materialJj, s().materialScj, s().materialBxj}; }
    // Holds what arrives after a percentage line of the class. The table's material field is the
    // sum of both groups, so it equals material() only while this one is zero.
    Triple material2() const { return {s().material2Jj, s().material2Scj, s().material2Bxj}; }
    Triple machine() const { return {s().machineJj, s().machineScj, s().machineBxj}; }
    Triple machine2() const { return {s().machine2Jj, s().machine2Scj, s().machine2Bxj}; }
    Triple labourFields() const { return {t().jjrgf, t().scjrgf, t().bxjrgf}; }
    Triple materialFields() const { return {t().jjclf, t().scjclf, t().bxjclf}; }
    Triple machineFields() const { return {t().jjcjf, t().scjcjf, t().bxjcjf}; }

    // Has to be an index the state accepts: -1 and kTableEntries are both refused.
    static constexpr int kTable = 4;
    PricingState state;
};

} // namespace

// Among these codes a leading 50 is labour, 51, 55 and 59 have no class, and 60 or more is
// machine. Some codes are special only as a whole, padding included: 27- 46- 1 is a percentage
// while 27- 46- 2 is plain material, and 70- 11-35 is a percentage while 70- 11- 1 is an ordinary
// machine line.
TEST_F(Pricing, EveryCodeFallsIntoExactlyTheClassItsPrefixGives)
{
    const struct {
        const char* code;
        CostClass expected;
    } cases[] = {
        {"50-  1- 1", CostClass::Labour},
        {"BC001", CostClass::Material},
        {" 1-  5- 1", CostClass::Material},
        {"26-  9- 7", CostClass::Material}, // mixes are material
        {"26-116- 3", CostClass::Material},
        {"", CostClass::Material},          // an empty code reads as 0
        {"27- 46- 1", CostClass::MaterialPercent},
        {"27- 47- 1", CostClass::MaterialPercent},
        {"27- 23- 2", CostClass::MaterialPercent},
        {"27- 46- 2", CostClass::Material},
        {"27- 52- 1", CostClass::SplitMoney},
        {"27-52-1", CostClass::Material},   // unpadded: compared exactly
        {"BJ001", CostClass::Machine},
        {"60-  7- 3", CostClass::Machine},
        {"70-  1- 2", CostClass::Machine},
        {"99-  1- 1", CostClass::Machine},
        {"70- 11-35", CostClass::MachinePercent},
        {"70- 11-36", CostClass::MachinePercent},
        {"70- 11- 1", CostClass::Machine},
        {"55-  1- 1", CostClass::None},
        {"51-  1- 1", CostClass::None},
        {"59-  9- 9", CostClass::None},
        {"5 -  1- 1", CostClass::Material}, // "5 " reads as 5
    };
    for (const auto& c : cases)
        EXPECT_EQ(costClassOf(QString::fromUtf8(c.code)), c.expected) << "'" << c.code << "'";
}

TEST_F(Pricing, LabourLineAddsRoundedAmountsToTotalsLabourSumsAndLabourFields)
{
    // 2.5 times 10, 12 and 11 gives 25.00, 30.00 and 27.50. Three different prices make a mix-up
    // between the columns show.
    add(line("50-  1- 1", 2.5, 10, 12, 11));
    EXPECT_EQ(totals(), (Triple{25.00, 30.00, 27.50}));
    EXPECT_EQ(labour(), (Triple{25.00, 30.00, 27.50}));
    EXPECT_EQ(labourFields(), labour());
    EXPECT_EQ(materialFields(), (Triple{0, 0, 0}));
    EXPECT_EQ(s().tableJj, 25.00);
    EXPECT_EQ(s().tableScj, 30.00);
    EXPECT_EQ(s().tableBxj, 27.50);
}

TEST_F(Pricing, EachLineIsRoundedToCentsBeforeItIsAdded)
{
    // 0.333 rounds to 0.33, and three of those make 0.99. Rounding only the final sum of 0.999
    // would give 1.00.
    for (int i = 0; i < 3; ++i)
        add(line(" 1-  5- 1", 0.333, 1, 1, 1));
    EXPECT_DOUBLE_EQ(t().jjclf, 0.99);
    EXPECT_DOUBLE_EQ(t().dejj, 0.99);
    // A half cent rounds away from zero on the line's decimal value.
    add(line(" 1-  5- 1", 1, 1.005, 2.675, 0));
    // As doubles, 1.005 and 2.675 both lie slightly below the half cent, so rounding the binary
    // value would give 1.00 and 2.67 instead of 1.01 and 2.68.
    EXPECT_DOUBLE_EQ(t().jjclf, 0.99 + 1.01);
    EXPECT_DOUBLE_EQ(t().scjclf, 0.99 + 2.68);
}

TEST_F(Pricing, LineOfNoClassAddsNothingButRefreshesTheTableCopies)
{
    add(line("50-  1- 1", 1, 10, 20, 30));
    // The table's own amounts may have been set by a caller since the last line.
    state.tables[kTable].dejj = 40;
    // Has to be a copy: s() returns a reference, which would show the sums after the next line.
    const ClassTotals before = s();
    add(line("55-  1- 1", 3, 100, 100, 100));
    EXPECT_EQ(totals(), (Triple{40, 20, 30}));
    EXPECT_EQ(labour(), (Triple{10, 20, 30}));
    EXPECT_EQ(material(), (Triple{0, 0, 0}));
    EXPECT_EQ(machine(), (Triple{0, 0, 0}));
    // The copy held 10 after the labour line. It now follows the table's 40, so it is taken from
    // the entry anew and not built up by adding.
    EXPECT_EQ(s().tableJj, 40);
    EXPECT_EQ(s().labourJj, before.labourJj);
}

TEST_F(Pricing, FirstMaterialPercentageWorksOnAllMaterialsAboveIt)
{
    add(line(" 1-  5- 1", 1, 100, 120, 110));
    add(line("BC001", 1, 0, 0, 0));
    // The consumption of a percentage line is the percentage itself: 2 percent of 100, 120 and
    // 110. The zero-priced BC001 line leaves that base as it was.
    const LineCost first = add(line("27- 46- 1", 2));
    EXPECT_EQ(first.amounts, (Triple{2.00, 2.40, 2.20}));
    EXPECT_EQ(totals(), (Triple{102.00, 122.40, 112.20}));
    // The percentage joins the first group it was worked out from, and only lines after it go to
    // the second.
    EXPECT_EQ(material(), (Triple{102.00, 122.40, 112.20}));
    EXPECT_TRUE(state.specialLineFlagA);
    EXPECT_FALSE(state.specialLineFlagB);

    // No material has entered the second group yet.
    const LineCost second = add(line("27- 47- 1", 2));
    // Had it used the first group again, 2 percent of 102.00 would have given 2.04.
    EXPECT_EQ(second.amounts, (Triple{0, 0, 0}));
    EXPECT_EQ(totals(), (Triple{102.00, 122.40, 112.20}));
    EXPECT_EQ(materialFields(), (Triple{102.00, 122.40, 112.20}));
}

TEST_F(Pricing, LaterMaterialPercentageWorksOnTheSecondGroupOnly)
{
    add(line(" 1-  5- 1", 1, 200, 200, 200));
    // 1.5 percent of 200 is 3.00, which brings the first group to 203 and closes it for ordinary
    // material lines.
    EXPECT_EQ(add(line("27- 46- 1", 1.5)).amounts, (Triple{3.00, 3.00, 3.00}));
    add(line(" 1- 40- 1", 1, 50, 50, 50));
    EXPECT_EQ(material2(), (Triple{50, 50, 50}));
    // 2 percent of the second group's 50 is 1.00; the 203 in the first group does not count.
    EXPECT_EQ(add(line("27- 47- 1", 2)).amounts, (Triple{1.00, 1.00, 1.00}));
    EXPECT_EQ(material(), (Triple{203, 203, 203}));
    EXPECT_EQ(material2(), (Triple{51, 51, 51}));
    EXPECT_EQ(materialFields(), (Triple{254, 254, 254}));
    EXPECT_EQ(totals(), (Triple{254, 254, 254}));
    // A third works on the second group including the percentage added to it.
    EXPECT_EQ(add(line("27- 23- 2", 10)).amounts, (Triple{5.10, 5.10, 5.10}));
}

TEST_F(Pricing, PercentageLineBeforeItsClassAddsNothingAndSwitchesTheGroup)
{
    // The sums are still zero, so the amounts are too, but the switch to the second group happens
    // all the same. Flag A belongs to material and flag B to machines.
    EXPECT_EQ(add(line("27- 46- 1", 5)).amounts, (Triple{0, 0, 0}));
    EXPECT_EQ(add(line("70- 11-35", 5)).amounts, (Triple{0, 0, 0}));
    EXPECT_TRUE(state.specialLineFlagA);
    EXPECT_TRUE(state.specialLineFlagB);
    add(line(" 1-  5- 1", 1, 10, 10, 10));
    add(line("60-  7- 3", 1, 20, 20, 20));
    EXPECT_EQ(material(), (Triple{0, 0, 0}));
    EXPECT_EQ(material2(), (Triple{10, 10, 10}));
    EXPECT_EQ(machine(), (Triple{0, 0, 0}));
    EXPECT_EQ(machine2(), (Triple{20, 20, 20}));
    EXPECT_EQ(materialFields(), (Triple{10, 10, 10}));
    EXPECT_EQ(machineFields(), (Triple{20, 20, 20}));
}

// The three prices differ, so a percentage worked out from another price's sums would show up at
// once.
TEST_F(Pricing, ShipMachinePercentagesKeepEachPriceWithItsOwnSums)
{
    add(line("60-  7- 3", 1, 100, 120, 130));
    EXPECT_EQ(add(line("70- 11-35", 10)).amounts, (Triple{10, 12, 13}));
    add(line("BJ001", 1, 50, 60, 70));
    EXPECT_EQ(add(line("70- 11-36", 10)).amounts, (Triple{5, 6, 7}));
    // Both groups with their percentages: 100 + 10 + 50 + 5 = 165 for the base price, 120 + 12 +
    // 60 + 6 = 198 for the market price and 130 + 13 + 70 + 7 = 220 for the comparison price.
    EXPECT_EQ(machineFields(), (Triple{165, 198, 220}));
    EXPECT_EQ(t().scjcjf, s().machineScj + s().machine2Scj);
    EXPECT_EQ(t().bxjcjf, s().machineBxj + s().machine2Bxj);
    EXPECT_EQ(totals(), (Triple{165, 198, 220}));
    EXPECT_FALSE(state.specialLineFlagA);
}

// The consumption is the amount of money to share out: 28 percent labour, 35 material and 37
// machine. Offshore raises only the labour share by 1.1, so 100 becomes 30.80 + 35.00 + 37.00 =
// 102.80, and the total grows with it.
TEST_F(Pricing, SplitMoneyLineSharesItsAmountOverTheThreeClasses)
{
    const struct {
        const char* name;
        bool offshore;
        SplitLinePricing pricing;
        double consumption;
        double total, labour, material, machine;
        bool allPrices;
    } cases[] = {
        {"sheltered", false, SplitLinePricing::AllPrices, 100, 100.00, 28.00, 35.00, 37.00, true},
        {"offshore", true, SplitLinePricing::AllPrices, 100, 102.80, 30.80, 35.00, 37.00, true},
        {"ready-mixed, sheltered", false, SplitLinePricing::BasePriceOnly, 340, 340.00, 95.20, 119.00, 125.80, false},
        {"ready-mixed, offshore", true, SplitLinePricing::BasePriceOnly, 340, 349.52, 104.72, 119.00, 125.80, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so the amounts of the previous case have to be cleared
        // first.
        ASSERT_TRUE(state.startTable(kTable).ok());
        // The line's prices are not used.
        add(line("27- 52- 1", c.consumption, 9, 9, 9), CostOptions{c.offshore, c.pricing});
        // With BasePriceOnly the market and comparison amounts stay zero, so their expected values
        // are multiplied away.
        const double other = c.allPrices ? 1 : 0;
        EXPECT_DOUBLE_EQ(t().dejj, c.total);
        EXPECT_DOUBLE_EQ(t().descj, c.total * other);
        EXPECT_DOUBLE_EQ(t().debxj, c.total * other);
        EXPECT_EQ(labour(), (Triple{c.labour, c.labour * other, c.labour * other}));
        EXPECT_EQ(material(), (Triple{c.material, c.material * other, c.material * other}));
        EXPECT_EQ(machine(), (Triple{c.machine, c.machine * other, c.machine * other}));
        EXPECT_EQ(labourFields(), labour());
        EXPECT_EQ(materialFields(), material());
        EXPECT_EQ(machineFields(), machine());
        EXPECT_FALSE(state.specialLineFlagA);
    }
}

TEST_F(Pricing, SplitMoneyLineGoesToTheFirstGroupsAndKeepsTheSecondInTheParts)
{
    // Turns on the material flag, so the ordinary material line that follows lands in the second
    // group while the split line's 35 still goes to the first.
    add(line("27- 46- 1", 5));
    add(line(" 1-  5- 1", 1, 40, 40, 40));
    add(line("27- 52- 1", 100));
    EXPECT_EQ(material(), (Triple{35, 35, 35}));
    EXPECT_EQ(material2(), (Triple{40, 40, 40}));
    // 35 from the first group plus 40 from the second: the split line must not drop the second
    // group from the table's field.
    EXPECT_EQ(materialFields(), (Triple{75, 75, 75}));
    EXPECT_EQ(machine(), (Triple{37, 37, 37}));
    EXPECT_TRUE(state.specialLineFlagA);
}

TEST_F(Pricing, ClearingKeepsHeaderCoefficientOffshoreFlagAndPercentageFlags)
{
    TableTotals& entry = state.tables[kTable];
    entry.debh = 2001;
    entry.demc = QStringLiteral("打钢管桩");
    entry.degcl = 12.5;
    entry.tzxs = 1.1;
    entry.wh = 1;
    add(line("50-  1- 1", 1, 10, 10, 10));
    add(line("27- 46- 1", 5));
    add(line("70- 11-35", 5));
    ASSERT_TRUE(ClearEstTableTotals(state, kTable).ok());
    EXPECT_EQ(entry.amounts(), (std::array<double, 12>{}));
    EXPECT_EQ(s().tableAmounts(), (std::array<double, 12>{}));
    EXPECT_EQ(s().material2Scj, 0);
    EXPECT_EQ(entry.debh, 2001);
    EXPECT_EQ(entry.demc, QStringLiteral("打钢管桩"));
    EXPECT_EQ(entry.degcl, 12.5);
    EXPECT_EQ(entry.tzxs, 1.1);
    EXPECT_EQ(entry.wh, 1);
    // Clearing alone does not bring back the first group. Lines added now would still go to the
    // second until the table is started again.
    EXPECT_TRUE(state.specialLineFlagA);
    EXPECT_TRUE(state.specialLineFlagB);
    // Starting a table is what turns the flags off.
    ASSERT_TRUE(state.startTable(kTable).ok());
    EXPECT_FALSE(state.specialLineFlagA);
    EXPECT_FALSE(state.specialLineFlagB);
}

TEST_F(Pricing, IndexOrLineOutsideTheTablesFailsAndChangesNothing)
{
    add(line("50-  1- 1", 1, 10, 10, 10));
    const std::array<double, 12> before = s().tableAmounts();
    // The two nearest indexes outside the array, one on each side.
    for (int index : {-1, kTableEntries}) {
        Result<LineCost> cost = AddResourceCost(state, index, line("50-  1- 1", 1, 5, 5, 5));
        EXPECT_FALSE(cost.ok()) << index;
        EXPECT_FALSE(ClearEstTableTotals(state, index).ok()) << index;
    }
    const PricedLines lines = {line("50-  1- 1", 1, 5, 5, 5)};
    // Line numbers count from 1, so a list of one line accepts 1 and refuses both 0 and 2.
    EXPECT_FALSE(AddResourceCost(state, kTable, lines, 0).ok());
    EXPECT_FALSE(AddResourceCost(state, kTable, lines, 2).ok());
    EXPECT_EQ(s().tableAmounts(), before);
    EXPECT_TRUE(AddResourceCost(state, kTable, lines, 1).ok());
    // 10 from the first line plus 5 from the accepted one; a refused call that had added anything
    // would show here.
    EXPECT_EQ(t().dejj, 15);
    // The last entry is table 513's.
    EXPECT_TRUE(AddResourceCost(state, kTableEntries - 1, lines, 1).ok());
}

// An amount that would not keep its cents (past num::kLimit, or no number at
// all) fails instead of being stored; so does a consumption or price that is
// NaN, infinite or subnormal.
TEST_F(Pricing, AnAmountThatDoesNotKeepItsCentsIsAFailure)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The limit applies to products, sums and percentages alike: 1e6 times 1e7 is already too
    // much, 6e12 twice makes 1.2e13, and 9e12 plus its 20 percent makes 1.08e13. Inputs are
    // checked on their own too, since a consumption of 1e17 fails even at zero prices. 1e308 * 10
    // overflows to infinity.
    const struct {
        const char* what;
        std::vector<PricedLine> lines;
    } cases[] = {
        {"a product", {line(" 1-  5- 1", 1e300, 1e300, 1, 1)}},
        {"a product at the limit", {line(" 1-  5- 1", 1e6, 1e7, 1, 1)}},
        {"a sum past the limit", {line("50-  1- 1", 1, 6e12, 1, 1), line("50-  1- 1", 1, 6e12, 1, 1)}},
        {"a percentage past the limit", {line(" 1-  5- 1", 1, 9e12, 1, 1), line("27- 46- 1", 20)}},
        {"the split line", {line("27- 52- 1", 1e308 * 10)}},
        {"a consumption of 1e17", {line(" 1-  5- 1", 99999999999999999.0, 0, 0, 0)}},
        {"a NaN consumption", {line(" 1-  5- 1", nan, 1, 1, 1)}},
        {"an infinite price", {line(" 1-  5- 1", 0, inf, 1, 1)}},
        {"a subnormal price", {line(" 1-  5- 1", 1, 1, 1e-310, 1)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(state.startTable(kTable).ok());
        Status failed = Status::success();
        // In the cases with two lines the first is accepted and the second fails, so the loop
        // keeps the first failure it meets.
        for (const PricedLine& l : c.lines) {
            Result<LineCost> cost = AddResourceCost(state, kTable, l);
            if (!cost.ok()) {
                failed = cost.status();
                break;
            }
        }
        EXPECT_FALSE(failed.ok());
        EXPECT_EQ(failed.code(), 6);
        EXPECT_TRUE(failed.userText().contains("超出可以计算的范围")) << failed.userText().toStdString();
    }
    // The largest amount that keeps its cents is taken.
    ASSERT_TRUE(state.startTable(kTable).ok());
    EXPECT_TRUE(AddResourceCost(state, kTable, line(" 1-  5- 1", 1, 9999999999999.99, 0, 0)).ok());
}

// Each kind of line has its own decimal place, so the digits of a result tell which lines went
// into it. Base material is 10 + 1 + 1000 = 1011, base machine 100 + 10 + 10000 = 10110, and with
// labour 1 the total is 11122.
TEST_F(Pricing, TableAmountsGiveBothGroupsInDejgOrder)
{
    add(line("50-  1- 1", 1, 1, 2, 3));
    add(line(" 1-  5- 1", 1, 10, 20, 30));
    add(line("60-  7- 3", 1, 100, 200, 300));
    add(line("27- 46- 1", 10));
    add(line("70- 11-35", 10));
    add(line(" 1-  5- 1", 1, 1000, 2000, 3000));
    add(line("70-  1- 2", 1, 10000, 20000, 30000));
    // The three totals come first, then labour, material and machine for the base price, followed
    // by the same three for the market and the comparison price.
    const std::array<double, 12> expected = {11122, 22244, 33366, 1,     1011, 10110,
                                              2,     2022,  20220, 3,     3033, 30330};
    EXPECT_EQ(s().tableAmounts(), expected);
    EXPECT_EQ(t().amounts(), expected);
}
