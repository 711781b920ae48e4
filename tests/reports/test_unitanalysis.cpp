#include "feereportfixture.h"
#include "common/numtext.h"
#include "common/rounding.h"
#include "fees/feerun.h"
#include "reports/feereports.h"
#include "support/scriptedprompter.h"
#include "support/teststate.h"

using namespace reports;

namespace {

// Five tables, one in each of the works categories 1, 2, 12, 13 and 14,
// priced per 1, 10 or 100 units, with adjustment coefficients, and a fee
// run over them made by the fee run itself.
class UnitAnalysis : public FeeReportFixture {
protected:
    static constexpr int kCategoryOf[] = {0, 1, 2, 12, 13, 14};

    void SetUp() override
    {
        FeeReportFixture::SetUp();
        run("delete from flhz");
        run("delete from qfhzb1");
        state.programDir = fixtures::programDir();
        estimate({1, 12500, 10, 1.05, 3401.7, 3781.35, 3612.2, {702.15, 1640.4, 1438.8}, {680.4, 1580.1, 1351.7}});
        estimate({2, 3200, 100, 1, 21000.5, 23456.78, 22105.3, {3333.33, 9999.99, 10123.46}, {3210.5, 9876.5, 9018.3}});
        estimate({3, 48000, 1, 0.95, 13.3, 14.67, 14.01, {1.2, 12.5, 0.97}, {1.1, 11.9, 1.01}});
        estimate({4, 0.75, 1, 1, 3571.4, 3980.16, 3800.2, {480.5, 3000.33, 499.33}, {470.2, 2860, 470}});
        estimate({5, 127.35, 10, 0, 901.1, 1002.3, 951.7, {201.15, 600.05, 201.1}, {195.5, 570.1, 186.1}});
    }

    void runFees(int estimateKind)
    {
        state.project.worksClass = 1;
        state.estimateKind = estimateKind;
        fees::FeeRun feeRun;
        feeRun.open(state, state.project);
        feeRun.ranges = {"1", "2", "", "", "", "", "", "", "", "", "", "3", "4", "5"};
        ScriptedPrompter answers;
        answers.answer(Prompter::Answer::No); // not a small works
        const fees::RunOutcome outcome = feeRun.run(project, state, state.project, answers);
        ASSERT_EQ(outcome.kind, fees::RunOutcome::Kind::Completed) << outcome.failure.text().toStdString();
    }

    Result<bool> build(int summary, int basis)
    {
        return summary == 1 ? BuildUnitAnalysisSummary1(project, basis) : BuildUnitAnalysisSummary2(project, basis);
    }

    // A field of qfhzb1 for category n.
    double summary(const char* stem, int n)
    {
        return rows("qfhzb1").at(0).value(QStringLiteral("%1%2").arg(QLatin1String(stem)).arg(n)).toDouble();
    }

    TestState state;
};

// A table shows the direct cost the fee run took it at (the fee summary's
// direct cost of its category, which it is alone in), with the expansion
// factor, in whole yuan as the form prints it; its parts add up to it; its
// fees are those the fee run charged; 综合费用 is the direct cost plus the
// fees; the composite unit price is the one the bid quotation gives the
// table, and 含税综合费 that unit price times the quantity, as the
// quotation's amount.
TEST_F(UnitAnalysis, EveryRowShowsTheFiguresOfTheFeeRun)
{
    for (int kind : {1, 2}) {
        runFees(kind);
        for (int basis : {2, 3}) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << " basis " << basis);
            const Result<bool> built = build(1, basis);
            ASSERT_TRUE(built.ok()) << built.status().text().toStdString();
            ASSERT_TRUE(*built);
            ASSERT_TRUE(BuildBidQuotation(project, basis).ok());
            const char* price = basis == 2 ? "scj" : "bxj";
            const std::vector<QSqlRecord> table = rows("dwgjfxb1");
            ASSERT_EQ(table.size(), 5u);
            for (const QSqlRecord& r : table) {
                const int xh = r.value("xh").toInt();
                const int n = kCategoryOf[xh];
                SCOPED_TRACE(testing::Message() << "table " << xh);
                const double hj = r.value("hj").toDouble();
                EXPECT_EQ(r.value("jjzjf").toDouble(), rounding::whole(summary("jj", n)));
                EXPECT_EQ(hj, rounding::whole(summary(price, n)));
                EXPECT_EQ(r.value("rgf").toDouble() + r.value("clf").toDouble() + r.value("cjf").toDouble(), hj);
                const double qf = r.value("qf").toDouble();
                EXPECT_EQ(qf, n <= 12 ? rounding::whole(summary("sgqfjj", n)) : 0);
                // No category charges table 5: no rate, fees or composite cost.
                for (const char* field : {"fl", "qf", "zhf"})
                    EXPECT_EQ(r.value(field).isNull(), n == 14) << field;
                const double zhf = n == 14 ? hj : r.value("zhf").toDouble();
                EXPECT_EQ(zhf, hj + qf);
                // 含税综合费 is the unit price times the quantity charged, in
                // whole yuan: the amount the bid quotation shows.
                const QSqlRecord quoted = row("tbbjb", xh);
                EXPECT_NEAR(r.value("zhdj").toDouble(), quoted.value("dj").toDouble(), 1e-9);
                if (n <= 13) {
                    EXPECT_EQ(r.value("hszhf").toDouble(), quoted.value("hj").toDouble());
                    EXPECT_EQ(r.value("hszhf").toDouble(),
                              rounding::whole(r.value("zhdj").toDouble() * rounding::cents(r.value("gcl").toDouble())));
                } else {
                    EXPECT_EQ(r.value("hszhf").toDouble(), hj);
                }
            }
        }
    }
}

// Summary 2 agrees with summary 1 in every field both have, and carries the
// tax rate as stored on the rows a category reaches.
TEST_F(UnitAnalysis, SummaryTwoAgreesWithSummaryOne)
{
    runFees(1);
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
            EXPECT_DOUBLE_EQ(two[i].value("sl").toDouble(), i < 4 ? 3.41 : 0) << i;
        }
    }
}

TEST_F(UnitAnalysis, NoFeeResultEmptiesTheTable)
{
    runFees(2);
    ASSERT_TRUE(build(2, 2).ok());
    ASSERT_FALSE(rows("dwgjfxb2").empty());
    run("delete from gystableres");
    const Result<bool> built = build(2, 2);
    ASSERT_TRUE(built.ok());
    EXPECT_FALSE(*built);
    EXPECT_TRUE(rows("dwgjfxb2").empty());
}

// What a stale fee result can hold stops the summary with its reason and
// leaves the table as it was; a fee row of a table that is gone is passed over.
TEST_F(UnitAnalysis, DataThatCannotBePricedFails)
{
    runFees(2);
    ASSERT_TRUE(build(1, 2).ok());
    const double zhdj = row("dwgjfxb1", 1).value("zhdj").toDouble();
    feeRow(9, 1, 1, 1, 1);
    run("update qfhzb1 set gjbh1='1,9'");
    ASSERT_TRUE(build(1, 2).ok());

    struct Case {
        const char* sql;
        const char* text;
    } const cases[] = {
        {"update dejg set degclsl=0 where gjbxh=2", "估价表2的定额单位数量为0"},
        {"update dejg set degcl=0 where gjbxh=2", "估价表2的工程量为0"},
        {"update gystablenr set gcl=0.004 where xh=1", "估价表1取费时的工程量为0或不足0.005"},
        {"update gystablenr set gcl=0 where xh=4", "估价表4取费时的工程量为0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        db::Transaction undo(project);
        run(c.sql);
        const Result<bool> built = build(1, 2);
        ASSERT_FALSE(built.ok());
        EXPECT_TRUE(built.status().userText().startsWith(QString::fromUtf8(c.text)))
            << built.status().userText().toStdString();
        EXPECT_EQ(rows("dwgjfxb1").size(), 5u);
        EXPECT_DOUBLE_EQ(row("dwgjfxb1", 1).value("zhdj").toDouble(), zhdj);
    }
}

} // namespace
