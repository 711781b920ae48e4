#include "feereportfixture.h"
#include "reports/feereports.h"

using namespace reports;

namespace {

struct LineValues {
    int xh;
    const char* demc;
    double gcl, dj, hj;
};

class BidQuotation : public FeeReportFixture {
protected:
    Status build(bool bill, int basis = 2)
    {
        return bill ? BuildBillOfQuantities(project, basis) : BuildBidQuotation(project, basis);
    }
    void expectLines(std::initializer_list<LineValues> expected)
    {
        const std::vector<QSqlRecord> lines = rows("tbbjb");
        ASSERT_EQ(lines.size(), expected.size());
        size_t i = 0;
        for (const LineValues& e : expected) {
            SCOPED_TRACE(i);
            const QSqlRecord& r = lines[i++];
            EXPECT_EQ(r.value("xh").toInt(), e.xh);
            EXPECT_EQ(r.value("demc").toString(), QString::fromUtf8(e.demc));
            EXPECT_NEAR(r.value("gcl").toDouble(), e.gcl, 1e-9);
            EXPECT_NEAR(r.value("dj").toDouble(), e.dj, 1e-9);
            EXPECT_NEAR(r.value("hj").toDouble(), e.hj, 1e-9);
        }
    }
};

// Stage 1 alone: the direct-cost price with the expansion factor, to the
// cent, and its amount in whole yuan, as the pages print it and the
// workbooks hold it (3.15 is 3, 4.725 is 4.73 and 5); without a fee result
// the factor is 1. tzxs 0 counts as 1.
TEST_F(BidQuotation, DirectCostLines)
{
    estimate({1, 1.5, 10, 1, 0, 20, 30});
    estimate({2, 1.5, 10, 0, 0, 20, 30});
    for (bool bill : {false, true}) {
        SCOPED_TRACE(bill);
        ASSERT_TRUE(build(bill).ok());
        expectLines({{1, "表1", 1.5, 2, 3}, {2, "表2", 1.5, 2, 3}});
    }
    EXPECT_EQ(rows("tbbjb")[0].value("dedw").toString(), QStringLiteral("m3"));
    feeResult(1.05, 3.41);
    for (bool bill : {false, true}) {
        SCOPED_TRACE(bill);
        ASSERT_TRUE(build(bill).ok());
        expectLines({{1, "表1", 1.5, 2.1, 3}, {2, "表2", 1.5, 2.1, 3}});
        ASSERT_TRUE(build(bill, 3).ok());
        expectLines({{1, "表1", 1.5, 3.15, 5}, {2, "表2", 1.5, 3.15, 5}});
    }
}

// A table of no works category keeps its direct-cost price, one figure on
// both reports: the price of a quota unit times the coefficient and the
// expansion factor, over the quota unit quantity. Divided first, as the bill
// of quantities once did, 914172294.17 x 1.05 / 100 x 1.07 rounds to
// 10270725.73, a cent above the bid quotation's.
TEST_F(BidQuotation, ATableOfNoCategoryHasTheSamePriceOnBoth)
{
    estimate({1, 1, 100, 1.05, 0, 914172294.17, 914172294.17});
    estimate({2, 1.5, 10, 0, 0, 20, 30});
    feeResult(1.07, 3.41);
    for (bool bill : {false, true}) {
        SCOPED_TRACE(bill);
        ASSERT_TRUE(build(bill).ok());
        expectLines({{1, "表1", 1, 10270725.72, 10270726}, {2, "表2", 1.5, 2.14, 3}});
    }
}

// The categories re-price their lines: fee-inclusive unit prices, whole-yuan
// amounts; both reports, in every category, divide by the quantity the fees
// were charged on (rounded to 0.01), so that price times quantity gives the
// table's total back.
TEST_F(BidQuotation, FeeInclusiveLines)
{
    estimate({1, 2.345, 1, 1, 10, 10, 10});
    estimate({2, 2.345, 1, 1, 10, 10, 10});
    estimate({3, 2, 1, 1, 5, 5, 5});
    estimate({4, 3, 1, 1, 3.333, 3.333, 3.333});
    feeRow(1, 2.345, 10, 10, 10);
    feeRow(2, 2.345, 10, 10, 10);
    feeRow(3, 2, 5, 5, 5);
    feeResult(1, 3.41);
    range(1, "1");
    range(2, "2");
    range(13, "3");
    // No fee rates, only the tax, as the fee run charged it: on the fee
    // basis amount 23 (2.345 x 10 in whole yuan), 0.33 a unit of 2.35, so
    // v = 23.7755, over 2.35 (not the stored 2.345, which gave 10.14).
    // Category 13: 10 + 0.17 x 2, over 2. Table 4 keeps its direct cost.
    for (bool bill : {false, true}) {
        SCOPED_TRACE(bill);
        ASSERT_TRUE(build(bill).ok());
        expectLines({{1, "表1", 2.35, 10.12, 24}, {2, "表2", 2.35, 10.12, 24}, {3, "表3", 2, 5.17, 10},
                     {4, "表4", 3, 3.33, 10}});
    }
}

// Two bill items over five tables and two more items: each item's amount
// its tables' amounts (up to the first 0 of its list) as the bid quotation
// prints them, in whole yuan, its unit price that amount over its quantity;
// its tables' lines gone, the rest numbered on.
TEST_F(BidQuotation, BillOfQuantitiesFoldsTablesIntoItems)
{
    const double prices[] = {10, 20.5, 11, 7.25, 5};
    for (int n = 1; n <= 5; ++n)
        estimate({n, n == 5 ? 2.0 : 1.0, 1, 1, prices[n - 1], prices[n - 1], prices[n - 1]});
    feeRow(5, 2, 5, 5, 5);
    billItem(1, 4, {}, {1, 3});
    billItem(2, 2, {}, {4, 0, 2});
    billItem(3, 1, {}, {});
    billItem(4, 1, {}, {3});

    // Without a fee result the direct costs are folded; a line holds its
    // amount as printed, in whole yuan. Item 2 is table 4's 7.25 as printed,
    // 7, over 2.
    ASSERT_TRUE(build(true).ok());
    expectLines({{1, "清单1", 4, 5.25, 21}, {2, "清单2", 2, 3.5, 7}, {3, "清单3", 1, 0, 0}, {4, "清单4", 1, 11, 11},
                 {5, "表2", 1, 20.5, 21}, {6, "表5", 2, 5, 10}});
    EXPECT_EQ(rows("tbbjb")[0].value("dedw").toString(), QStringLiteral("项"));

    // With one: table 5 in category 13, at line 4 + 5 while the items stand first.
    feeResult(1, 3.41);
    range(13, "5");
    ASSERT_TRUE(build(true).ok());
    const std::vector<QSqlRecord> once = rows("tbbjb");
    ASSERT_TRUE(build(true).ok());
    expectLines({{1, "清单1", 4, 5.25, 21}, {2, "清单2", 2, 3.5, 7}, {3, "清单3", 1, 0, 0}, {4, "清单4", 1, 11, 11},
                 {5, "表2", 1, 20.5, 21}, {6, "表5", 2, 5.17, 10}});
    const std::vector<QSqlRecord> twice = rows("tbbjb");
    ASSERT_EQ(once.size(), twice.size());
    for (size_t i = 0; i < once.size(); ++i)
        EXPECT_EQ(once[i], twice[i]) << i;
}

// What the bid quotation passes over, the bill of quantities refuses,
// keeping the table as it was.
TEST_F(BidQuotation, UnpricedData)
{
    estimate({1, 1, 1, 1, 10, 10, 10});
    estimate({2, 0.004, 1, 1, 10, 10, 10});
    feeRow(1, 1, 10, 10, 10);
    feeRow(2, 0.004, 10, 10, 10);
    feeResult(1, 3.41);
    range(1, "1-2");
    ASSERT_TRUE(build(false).ok());
    expectLines({{1, "表1", 1, 10.34, 10}, {2, "表2", 0, 10, 0}});

    const Status refused = build(true);
    ASSERT_FALSE(refused.ok());
    EXPECT_TRUE(refused.userText().startsWith(QStringLiteral("估价表2取费时的工程量为0或不足0.005")))
        << refused.userText().toStdString();
    EXPECT_EQ(rows("tbbjb").size(), 2u);

    run("update gystablenr set gcl=1, jjhj=10, scjhj=10, bxjhj=10 where xh=2");
    run("update dejg set degcl=1, degclsl=0 where gjbxh=2");
    EXPECT_TRUE(build(true).userText().startsWith(QStringLiteral("估价表2的定额单位数量为0")));
    // The bid quotation lists the table without its direct cost; its fee row
    // still prices it.
    ASSERT_TRUE(build(false).ok());
    expectLines({{1, "表1", 1, 10.34, 10}, {2, "表2", 1, 10.34, 10}});
    range(1, "1");
    ASSERT_TRUE(build(false).ok());
    expectLines({{1, "表1", 1, 10.34, 10}, {2, "表2", 1, 0, 0}});
    run("update dejg set degclsl=1 where gjbxh=2");
    billItem(1, 0, {}, {1});
    EXPECT_TRUE(build(true).userText().startsWith(QStringLiteral("清单项目1的单位数量为0")));
    EXPECT_FALSE(build(true, 1).ok());
}

} // namespace
