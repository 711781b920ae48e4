#include "feereportfixture.h"
#include "fees/feerates.h"
#include "reports/feereports.h"

using namespace reports;

namespace {

// The rates of the build-up's worked example, as fractions.
fees::FeeRateTable exampleRates()
{
    fees::FeeRateTable percents;
    const double first[] = {1.5, 0.8, 1.2, 2, 2.5, 0, 5, 0.6};
    for (int n = 1; n <= fees::kRatedCategories; ++n) {
        for (int i = 1; i <= fees::kFeeItems; ++i)
            percents.at(i, n) = first[i - 1];
    }
    percents.profitRate = 7;
    return percents.fractions();
}

TEST(CategoryFeeBuildUp, WorkedCases)
{
    const fees::FeeRateTable rates = exampleRates();
    fees::FeeRateTable single; // one rate of 1 % at item 1 or item 7, all else 0
    single.at(1, 1) = 0.01;
    single.at(1, 8) = 0.01;
    fees::FeeRateTable indirect;
    indirect.at(7, 8) = 0.01;

    struct Case {
        const char* name;
        const fees::FeeRateTable& rates;
        double base, basis, quantity;
        int category;
        double gsfactor, tax;
        double a, b;
        std::optional<double> total;
        bool failed;
    } const cases[] = {
        // f1..f6 0.45, 0.24, 0.36, 0.6, 0.75, 0; f7 1.62, f8 0.18, p 2.4, x 1.5.
        {"category 1", rates, 10, 12, 3, 1, 1, 3.52, 30, 36, 44.1, false},
        // The fees on a tenth of a, the tax on the whole b.
        {"category 2", rates, 10, 12, 3, 2, 1, 3.52, 30, 36, 37.98, false},
        // e 0.9, y 1.29.
        {"category 12", rates, 10, 12, 3, 12, 1, 3.52, 30, 36, 38.19, false},
        {"the expansion factor enters both amounts", rates, 10, 12, 3, 13, 1.05, 3.52, 31.5, 37.8, {}, false},
        // u = 1.23 on a quantity of 2.35: category 1 rounds u x q, the others not ...
        {"category 1 rounds the product", single, 123, 0, 2.35, 1, 1, 0, 289.05, 0, 2.89, false},
        {"category 8 keeps the product", single, 123, 0, 2.35, 8, 1, 0, 289.05, 0, 2.8905, false},
        // ... but the management and financial fees everywhere.
        {"category 8 rounds management", indirect, 123, 0, 2.35, 8, 1, 0, 289.05, 0, 2.89, false},
        {"category 0", rates, 10, 12, 3, 0, 1, 3.52, 30, 36, {}, false},
        {"category 14", rates, 10, 12, 3, 14, 1, 3.52, 30, 36, {}, false},
        {"a quantity below 0.005", rates, 10, 12, 0.004, 1, 1, 3.52, 0, 0, {}, true},
        {"category 12 without a quantity", rates, 10, 12, 0, 12, 1, 3.52, 0, 0, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FeeBuildUp v = CategoryFeeBuildUp(c.base, c.basis, c.category, c.quantity,
                                                BuildUpContext{c.rates, 3, c.gsfactor, c.tax});
        EXPECT_DOUBLE_EQ(v.baseAmount, c.a);
        EXPECT_DOUBLE_EQ(v.basisAmount, c.b);
        EXPECT_EQ(v.failed, c.failed);
        ASSERT_EQ(v.total.has_value(), c.total.has_value());
        if (c.total) {
            EXPECT_NEAR(*v.total, *c.total, 1e-9);
        }
    }
}

class UnitAnalysisTest : public FeeReportFixture {
protected:
    // Tables 1..3 alike (U 10, quantity 3) in categories 1, 12 and 13; table
    // 4 in none, with the market price 0.17 per quota unit.
    void SetUp() override
    {
        FeeReportFixture::SetUp();
        for (int n = 1; n <= 3; ++n) {
            estimate({n, 3, 10, 1, 20, 24, 22, {8, 10, 6}, {7, 9, 6}});
            feeRow(n, 3, 10, 12, 11);
        }
        estimate({4, 3, 10, 0, 20, 0.17, 0.2, {}, {}});
        feeRow(4, 3);
        feeResult(1, 3.524);
        const std::array<double, 8> first = {1.5, 0.8, 1.2, 2, 2.5, 0, 5, 0.6};
        rates(1, first);
        profitRates(7, 3);
        compositeRate(1, 26.123);
        compositeRate(12, 3);
        range(1, "1");
        range(12, "2");
        range(13, "3");
    }

    Result<bool> build(int summary, int basis)
    {
        return summary == 1 ? BuildUnitAnalysisSummary1(project, basis) : BuildUnitAnalysisSummary2(project, basis);
    }
};

TEST_F(UnitAnalysisTest, SummaryOneAtTheMarketPrice)
{
    const Result<bool> built = build(1, 2);
    ASSERT_TRUE(built.ok()) << built.status().text().toStdString();
    ASSERT_TRUE(*built);
    const std::vector<QSqlRecord> table = rows("dwgjfxb1");
    ASSERT_EQ(table.size(), 4u);
    for (int n = 1; n <= 4; ++n) {
        const QSqlRecord& r = table[static_cast<size_t>(n - 1)];
        EXPECT_EQ(r.value("xh").toInt(), n);
        EXPECT_EQ(r.value("debh").toString(), QString::number(1000 + n));
        EXPECT_EQ(r.value("mc").toString(), QStringLiteral("表%1").arg(n));
    }
    // Category 1: the build-up gives 44.1 for the quantity 3; the composite
    // rate is shown to the cent but charged as stored.
    expectFields(table[0], {{"gcl", 3}, {"jjzjf", 6}, {"rgf", 2.4}, {"clf", 3}, {"cjf", 1.8}, {"hj", 7.2},
                            {"fl", 26.12}, {"qf", 1.57}, {"zhf", 8.77}, {"zhdj", 14.7}, {"hszhf", 44.1}});
    // Category 12: f = 7.38 times the tax factor 1.03524, rounded twice over.
    expectFields(table[1], {{"fl", 3}, {"qf", 0.18}, {"zhf", 7.38}, {"hszhf", 7.64}, {"zhdj", 2.55}});
    // Category 13: the direct cost with its tax.
    expectFields(table[2], {{"fl", 0}, {"qf", 0}, {"zhf", 7.2}, {"hszhf", 7.45}, {"zhdj", 2.48}});
    // No category: the row step's two roundings, 0.05 against 0.06.
    expectFields(table[3], {{"hj", 0.05}, {"hszhf", 0.06}, {"zhdj", 0.02}, {"fl", 0}, {"qf", 0}, {"zhf", 0}});
}

// Summary 2 agrees with summary 1 in every field both have, and carries the
// tax rate as stored on the rows a category reaches.
TEST_F(UnitAnalysisTest, SummaryTwoAgreesWithSummaryOne)
{
    for (int basis : {2, 3}) {
        SCOPED_TRACE(basis);
        ASSERT_TRUE(build(1, basis).ok());
        ASSERT_TRUE(build(2, basis).ok());
        const std::vector<QSqlRecord> one = rows("dwgjfxb1");
        const std::vector<QSqlRecord> two = rows("dwgjfxb2");
        ASSERT_EQ(one.size(), two.size());
        for (size_t i = 0; i < one.size(); ++i) {
            for (const char* field : {"xh", "debh", "mc", "dw", "gcl", "jjzjf", "rgf", "clf", "cjf", "hj", "fl", "qf",
                                      "zhf", "zhdj"})
                EXPECT_EQ(one[i].value(field), two[i].value(field)) << i << " " << field;
            EXPECT_DOUBLE_EQ(two[i].value("sl").toDouble(), i < 3 ? 3.524 : 0) << i;
        }
        // The comparison price reaches the parts and the composite price.
        expectFields(two[0], {{"jjzjf", 6}, {"rgf", basis == 2 ? 2.4 : 2.1}, {"hj", basis == 2 ? 7.2 : 6.6}});
    }
}

TEST_F(UnitAnalysisTest, NoFeeResultEmptiesTheTable)
{
    ASSERT_TRUE(build(2, 2).ok());
    run("delete from gystableres");
    const Result<bool> built = build(2, 2);
    ASSERT_TRUE(built.ok());
    EXPECT_FALSE(*built);
    EXPECT_TRUE(rows("dwgjfxb2").empty());
}

// What a stale fee result can hold stops the summary with its reason and
// leaves the table as it was; a fee row of a table that is gone is passed over.
TEST_F(UnitAnalysisTest, DataThatCannotBePricedFails)
{
    ASSERT_TRUE(build(1, 2).ok());
    feeRow(9, 1, 1, 1, 1);
    range(1, "1,9");
    ASSERT_TRUE(build(1, 2).ok());

    struct Case {
        const char* sql;
        const char* text;
    } const cases[] = {
        {"update dejg set degclsl=0 where gjbxh=2", "估价表2的定额单位数量为0"},
        {"update dejg set degcl=0 where gjbxh=2", "估价表2的工程量为0"},
        {"update gystablenr set gcl=0.004 where xh=1", "估价表1取费时的工程量为0或不足0.005"},
        {"update gystablenr set gcl=0 where xh=3", "估价表3取费时的工程量为0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        db::Transaction undo(project);
        run(c.sql);
        const Result<bool> built = build(1, 2);
        ASSERT_FALSE(built.ok());
        EXPECT_TRUE(built.status().userText().startsWith(QString::fromUtf8(c.text)))
            << built.status().userText().toStdString();
        EXPECT_EQ(rows("dwgjfxb1").size(), 4u);
        EXPECT_DOUBLE_EQ(row("dwgjfxb1", 1).value("zhdj").toDouble(), 14.7);
    }
}

} // namespace
