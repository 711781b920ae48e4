#include "feereportfixture.h"
#include "fees/feerates.h"
#include "reports/feereports.h"

using namespace reports;

namespace {

class ConstrInstallCosts : public FeeReportFixture {
protected:
    // Tables 1..4 hold the same quota unit (jjzjf 1234.56, U 100) in
    // categories 1, 2, 12 and 13; table 4's parts add up to 1000; table 5 is
    // in no category.
    void workedProject(double tax = 3.41)
    {
        for (int n = 1; n <= 5; ++n) {
            Estimate e{n, 5, 100, 1, 1234.56, 0, 0, {300, 700, 250}, {310, 720, 260}};
            if (n == 4)
                e.scj = {300, 500, 200};
            estimate(e);
            feeRow(n, 5);
        }
        feeResult(1.00, tax);
        rates(1, {2.5, 0.5, 1, 2, 1.5, 0, 5, 1});
        rates(2, {2.5, 0.5, 1, 2, 1.5, 0, 5, 1});
        profitRates(7, 5);
        range(1, "1");
        range(2, "2");
        range(12, "3");
        range(13, "4");
    }

    bool build(int kind = 2)
    {
        Result<bool> built = BuildConstrInstallCosts(project, kind);
        EXPECT_TRUE(built.ok()) << built.status().text().toStdString();
        return built.ok() && *built;
    }
};

TEST_F(ConstrInstallCosts, WorkedRowsOfEachCategoryKind)
{
    workedProject();
    ASSERT_TRUE(build());

    const std::vector<QSqlRecord> jagcf = rows("jagcf");
    ASSERT_EQ(jagcf.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(jagcf[static_cast<size_t>(i)].value("xh").toInt(), i + 1);
        EXPECT_EQ(jagcf[static_cast<size_t>(i)].value("debh").toString(), QString::number(1001 + i));
        EXPECT_EQ(jagcf[static_cast<size_t>(i)].value("mc").toString(), QStringLiteral("表%1").arg(i + 1));
        EXPECT_EQ(jagcf[static_cast<size_t>(i)].value("dw").toString(), QStringLiteral("m3"));
    }
    // Category 1: f1..f6 = 31, 6, 12, 25, 19, 0; qy 66, cw 13; P 98 on
    // 1406.56; T 52 on 1520.
    expectFields(jagcf[0], {{"gcl", 5}, {"jjzjf", 1234.56}, {"rgf", 300}, {"clf", 700}, {"cjf", 250},
                            {"qtfl", 7.5}, {"jjfl", 6}, {"lrfl", 7}, {"qtzjf", 93}, {"jjf", 79}, {"lr", 98},
                            {"sj", 52}, {"hj", 0}, {"jjqt", 0}, {"jahj", 0}, {"jadj", 0}});
    // Category 2 charges the fees on a tenth of the direct cost; the tax
    // still rests on the full priced cost: 44 on 1277.
    expectFields(jagcf[1], {{"qtfl", 7.5}, {"jjfl", 6}, {"lrfl", 7}, {"qtzjf", 9}, {"jjf", 8}, {"lr", 10}, {"sj", 44}});
    // Category 12: profit at lrg and tax at the stored rate, to nine decimals.
    expectFields(jagcf[2], {{"qtfl", 0}, {"jjfl", 0}, {"lrfl", 5}, {"qtzjf", 0}, {"jjf", 0}, {"lr", 61.728},
                            {"sj", 44.7299248}});
    // Category 13: tax only, the rates left alone.
    expectFields(jagcf[3], {{"qtfl", 0}, {"jjfl", 0}, {"lrfl", 0}, {"qtzjf", 0}, {"jjf", 0}, {"lr", 0}, {"sj", 34.1}});
    // A table of no category keeps its direct cost alone.
    expectFields(jagcf[4], {{"jjzjf", 1234.56}, {"rgf", 300}, {"qtzjf", 0}, {"jjf", 0}, {"lr", 0}, {"sj", 0}});

    // jagcf1 holds the same rows, field for field, in the same order.
    const std::vector<QSqlRecord> copy = rows("jagcf1");
    ASSERT_EQ(copy.size(), jagcf.size());
    for (size_t i = 0; i < copy.size(); ++i) {
        for (int c = 0; c < jagcf[i].count(); ++c)
            EXPECT_EQ(copy[i].value(c), jagcf[i].value(c)) << "row " << i << " column " << c;
    }
}

// The market parts are rounded before and after the expansion factor, the
// comparison parts only after it; tzxs 0 counts as 1.
TEST_F(ConstrInstallCosts, DirectCostAtEitherPrice)
{
    estimate({1, 2, 10, 1.2, 10, 0, 0, {2.78, 1, 0}, {2.78, 1, 0}});
    estimate({2, 2, 10, 0, 10, 0, 0, {2.78, 1, 0}, {2.78, 1, 0}});
    feeResult(1.05, 3.41);

    struct Case {
        int kind;
        int table;
        double jjzjf, rgf, clf;
    } const cases[] = {
        {2, 1, 12.6, 3.51, 1.26}, // R(R(3.336) x 1.05) = R(3.507)
        {3, 1, 12.6, 3.50, 1.26}, // R(3.336 x 1.05) = R(3.5028)
        {2, 2, 10.5, 2.92, 1.05},
        {3, 2, 10.5, 2.92, 1.05},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind * 10 + c.table);
        ASSERT_TRUE(build(c.kind));
        expectFields(row("jagcf", c.table), {{"jjzjf", c.jjzjf}, {"rgf", c.rgf}, {"clf", c.clf}, {"cjf", 0}});
    }
}

// Categories 1..11 tax at the rate rounded to 0.01, 12 and 13 at the rate as
// stored. With U = 1 every fee is the whole fee rounded.
TEST_F(ConstrInstallCosts, TaxRateRoundedOnlyInRatedCategories)
{
    for (int n = 1; n <= 2; ++n) {
        estimate({n, 1, 1, 1, 0, 0, 0, {1000, 0, 0}, {}});
        feeRow(n, 1);
    }
    feeResult(1, 3.413);
    range(1, "1");
    range(13, "2");
    ASSERT_TRUE(build());
    EXPECT_DOUBLE_EQ(row("jagcf", 1).value("sj").toDouble(), 34.10);
    EXPECT_DOUBLE_EQ(row("jagcf", 2).value("sj").toDouble(), 34.13);
}

TEST_F(ConstrInstallCosts, NoFeeResultEmptiesJagcfAndKeepsJagcf1)
{
    estimate({1, 5, 100, 1, 1234.56});
    run("insert into jagcf (xh, mc) values (7, 'old')");
    run("insert into jagcf1 (xh, mc) values (7, 'old')");
    Result<bool> built = BuildConstrInstallCosts(project, 2);
    ASSERT_TRUE(built.ok());
    EXPECT_FALSE(*built);
    EXPECT_TRUE(rows("jagcf").empty());
    ASSERT_EQ(rows("jagcf1").size(), 1u);
    EXPECT_EQ(rows("jagcf1")[0].value("mc").toString(), QStringLiteral("old"));
}

TEST_F(ConstrInstallCosts, ProjectWithoutTablesEmptiesBoth)
{
    feeResult(1, 3.41);
    run("insert into jagcf1 (xh) values (1)");
    ASSERT_TRUE(build());
    EXPECT_TRUE(rows("jagcf").empty());
    EXPECT_TRUE(rows("jagcf1").empty());
}

// Range lists that select nothing change nothing; rows whose table is gone
// and tables without a quota unit quantity get no fees.
TEST_F(ConstrInstallCosts, RowsTheChainCannotReach)
{
    workedProject();
    range(1, "   ");   // blank: category 1 holds nothing
    range(2, "2,9");  // 9 has no fee row
    feeRow(9, 1);     // ... nor a table, though a fee row now
    run("update dejg set degclsl=0 where gjbxh=2");
    ASSERT_TRUE(build());
    const std::vector<QSqlRecord> jagcf = rows("jagcf");
    ASSERT_EQ(jagcf.size(), 5u);
    expectFields(jagcf[0], {{"jjzjf", 1234.56}, {"qtfl", 0}, {"qtzjf", 0}, {"sj", 0}});
    expectFields(jagcf[1], {{"jjzjf", 1234.56}, {"qtfl", 0}, {"qtzjf", 0}, {"jjf", 0}, {"lr", 0}, {"sj", 0}});
}

// A stored range list that is no range list stops the report with its
// reason, as does a failing write; the tables keep what the last run left.
TEST_F(ConstrInstallCosts, FailuresKeepTheTablesAsTheyWere)
{
    workedProject();
    ASSERT_TRUE(build());
    range(2, "2,,3");
    Result<bool> built = BuildConstrInstallCosts(project, 3);
    ASSERT_FALSE(built.ok());
    EXPECT_TRUE(built.status().userText().contains(QStringLiteral("第2类取费项的估价表范围“2,,3”有误")))
        << built.status().userText().toStdString();
    EXPECT_DOUBLE_EQ(row("jagcf", 1).value("rgf").toDouble(), 300); // still the market price
    EXPECT_EQ(rows("jagcf1").size(), 5u);

    // A write that fails half-way (jagcf written, jagcf1 gone) leaves jagcf
    // as it was too.
    range(2, "2");
    run("drop table jagcf1");
    built = BuildConstrInstallCosts(project, 3);
    ASSERT_FALSE(built.ok());
    EXPECT_FALSE(built.status().userText().isEmpty());
    EXPECT_DOUBLE_EQ(row("jagcf", 1).value("rgf").toDouble(), 300);

    const Result<bool> refused = BuildConstrInstallCosts(project, 1);
    EXPECT_FALSE(refused.ok());
    EXPECT_FALSE(refused.status().userText().isEmpty());
}

TEST_F(ConstrInstallCosts, SummedRatesByCategory)
{
    fees::FeeRateTable percents;
    const double first[] = {2.5, 0.5, 1, 2, 1.5, 0, 5, 1};
    for (int i = 1; i <= 8; ++i) {
        percents.at(i, 1) = first[i - 1];
        percents.at(i, 11) = first[i - 1] * 2;
    }
    percents.profitRate = 7;
    percents.fillProfitRate = 5;

    EXPECT_EQ(OtherDirectFeeRate(percents, 1), 7.5);
    EXPECT_EQ(IndirectFeeRate(percents, 1), 6.0);
    EXPECT_EQ(OtherDirectFeeRate(percents, 11), 15.0);
    EXPECT_EQ(CategoryProfitRate(percents, 1), 7.0);
    EXPECT_EQ(CategoryProfitRate(percents, 11), 7.0);
    EXPECT_EQ(OtherDirectFeeRate(percents, 12), 0.0);
    EXPECT_EQ(IndirectFeeRate(percents, 12), 0.0);
    EXPECT_EQ(CategoryProfitRate(percents, 12), 5.0);
    for (int n : {0, 13, 14}) {
        EXPECT_FALSE(OtherDirectFeeRate(percents, n)) << n;
        EXPECT_FALSE(IndirectFeeRate(percents, n)) << n;
        EXPECT_FALSE(CategoryProfitRate(percents, n)) << n;
    }
}

} // namespace
