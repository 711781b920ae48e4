/*
 * Checks how RecalcSubWorksTotals fills the twelve amounts of a bill item from the tables the item
 * lists. Tables and items are written into the fixture's project, one call recalculates them, and
 * billAmounts reads the stored result back. In addTable the values after the table number are the
 * quantity, the unit quantity and the coefficient, and the twelve amounts come last.
 */
#include "estimate/subworks.h"

#include "projectfixture.h"

using namespace pricing;

namespace {

using Amounts = std::array<double, 12>;

// The position must lie in 0 to 11, since the array is indexed unchecked. The zeros elsewhere let
// a test notice an amount that strays to another position.
Amounts only(int position, double value)
{
    Amounts a{};
    a[static_cast<size_t>(position)] = value;
    return a;
}

} // namespace

using SubWorksTest = ProjectFixture;

class SubWorks : public SubWorksTest {};

TEST_F(SubWorks, UnitPriceIsRoundedToCentsBeforeItIsTakenToTheQuantity)
{
    // The expected value is amount / degclsl x tzxs, rounded to cents, then x degcl, with a
    // coefficient of 0 counting as 1. So 10.05 x 1.1 = 11.055 becomes 11.06 and three units make
    // 33.18, where rounding last would give 33.17.
    const struct {
        const char* name;
        double amount;
        int degclsl;
        double tzxs;
        double degcl;
        double expected;
    } cases[] = {
        {"worked example", 1234.56, 100, 0, 250, 3087.50},  // 12.35 x 250
        {"0.004 a unit", 0.4, 100, 0, 1000, 0.00},           // not 4.00
        {"coefficient before rounding", 10.05, 1, 1.1, 3, 33.18}, // 11.055 -> 11.06
        {"coefficient 1", 10.05, 1, 1, 3, 30.15},
        {"negative coefficient", 10, 4, -1, 2, -5.00},
    };
    int n = 0;
    for (const auto& c : cases) {
        ++n;
        addTable({n, c.degcl, c.degclsl, c.tzxs, 0, only(0, c.amount)});
        addBillItem(n, {n});
    }
    ASSERT_TRUE(RecalcSubWorksTotals(project).ok());
    n = 0;
    for (const auto& c : cases) {
        ++n;
        SCOPED_TRACE(c.name);
        const Amounts a = billAmounts(n);
        EXPECT_DOUBLE_EQ(a[0], c.expected);
        for (int i = 1; i < 12; ++i)
            EXPECT_EQ(a[static_cast<size_t>(i)], 0) << i;
    }
}

TEST_F(SubWorks, EachTableAmountGoesToItsOwnPosition)
{
    // Distinct powers of two per dejg field: a wrong mapping shows as a wrong sum.
    Amounts amounts{};
    for (int i = 0; i < 12; ++i)
        amounts[static_cast<size_t>(i)] = 1 << i;
    addTable({1, 2, 1, 1, 0, amounts});
    Amounts halves{};
    for (int i = 0; i < 12; ++i)
        halves[static_cast<size_t>(i)] = 3 * (1 << i);
    addTable({2, 1, 3, 0, 0, halves}); // per 3 units: 1 << i per unit
    addBillItem(1, {1, 2});
    ASSERT_TRUE(RecalcSubWorksTotals(project).ok());
    Amounts expected{};
    // Table 1 has quantity 2 and gives its amounts twice, table 2 gives them once: position 2
    // expects 2 x 4 + 4 = 12. These are whole numbers, so the exact comparison holds.
    for (int i = 0; i < 12; ++i)
        expected[static_cast<size_t>(i)] = 2 * (1 << i) + (1 << i);
    EXPECT_EQ(billAmounts(1), expected);
}

TEST_F(SubWorks, TableListEndsAtTheFirstZeroAndHoldsTwentyTables)
{
    // Each table's amount equals its number, so a sum tells which tables were counted.
    for (int n = 1; n <= 25; ++n)
        addTable({n, 1, 1, 1, 0, only(0, n)});
    // Table 5 stands behind the zero and must not count, which leaves 3 rather than 8.
    addBillItem(1, {3, 0, 5});
    addBillItem(2, {});
    addBillItem(3, {1, 2, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22});
    // Stale amounts must not survive in an item without tables.
    run("update fbgc set jj=99, scj=99, bxjcjf=99");
    ASSERT_TRUE(RecalcSubWorksTotals(project).ok());
    EXPECT_EQ(billAmounts(1)[0], 3);
    EXPECT_EQ(billAmounts(2), Amounts{});
    // The numbers 1 to 22 without 3 and 5 add up to 245; losing the last place of the list would
    // give 223.
    double twenty = 0;
    for (int n : {1, 2, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22})
        twenty += n;
    EXPECT_EQ(billAmounts(3)[0], twenty);
}

TEST_F(SubWorks, RunningTwiceGivesTheSameAmountsAndLeavesOtherColumnsAlone)
{
    addTable({1, 12.5, 10, 1.05, 0, {101.3, 120.07, 115.55, 20.1, 50.2, 31, 24, 60.07, 36, 22, 58.55, 35}});
    addTable({2, 3, 1, 0, 1, {7.77, 8.88, 9.99, 1, 2, 4.77, 1, 3, 4.88, 1, 4, 4.99}});
    addBillItem(1, {1, 2});
    run("update fbgc set dw='m3', gclsl=2, gcl=1, gcnr='内容'");
    ASSERT_TRUE(RecalcSubWorksTotals(project).ok());
    const Amounts first = billAmounts(1);
    // 101.3 / 10 * 1.05 = 10.6365 -> 10.64 x 12.5 = 133; 7.77 x 3 = 23.31
    EXPECT_DOUBLE_EQ(first[0], 10.64 * 12.5 + 7.77 * 3);
    ASSERT_TRUE(RecalcSubWorksTotals(project).ok());
    EXPECT_EQ(billAmounts(1), first);
    Result<QSqlQuery> q = db::exec(project, "select xh, mc, dw, gclsl, gcl, gcnr, t1, t2, t3 from fbgc");
    ASSERT_TRUE(q.ok() && q->next());
    EXPECT_EQ(q->value(2).toString(), "m3");
    EXPECT_EQ(q->value(3).toDouble(), 2);
    EXPECT_EQ(q->value(5).toString(), "内容");
    EXPECT_EQ(q->value(6).toInt(), 1);
    EXPECT_EQ(q->value(7).toInt(), 2);
    EXPECT_EQ(q->value(8).toInt(), 0);
}

TEST_F(SubWorks, AnUnreadableTableFailsTheRunAndNoItemChanges)
{
    addTable({1, 1, 1, 1, 0, only(0, 10)});
    addTable({2, 1, 0, 1, 0, only(0, 10)}); // unit quantity 0
    addBillItem(1, {1});
    addBillItem(2, {9}); // no such table
    // The 55 is a mark that no recalculation here gives: item 1 alone would come to 10. While it
    // stands, item 1 was not written, although its own table can be computed.
    run("update fbgc set jj=55");
    EXPECT_FALSE(RecalcSubWorksTotals(project).ok());
    EXPECT_EQ(billAmounts(1)[0], 55) << "the first item was rewritten although the run failed";

    run("delete from fbgc where xh=2");
    addBillItem(2, {2});
    EXPECT_FALSE(RecalcSubWorksTotals(project).ok());
    EXPECT_EQ(billAmounts(1)[0], 55);

    // The unit quantity is valid again, so the null coefficient is what fails now. Null is not
    // read as 0, which would count as 1.
    run("update dejg set degclsl=1, tzxs=null where gjbxh=2");
    EXPECT_FALSE(RecalcSubWorksTotals(project).ok());
    EXPECT_EQ(billAmounts(1)[0], 55);
}

TEST_F(SubWorks, NoBillItemsWritesNothing)
{
    addTable({1, 1, 1, 1, 0, only(0, 10)});
    EXPECT_TRUE(RecalcSubWorksTotals(project).ok());
    EXPECT_EQ(db::scalar(project, "select count(*) from fbgc")->toInt(), 0);
}
