/*
 * Runs a real fee calculation on a small project and checks that the reports give back what it
 * stored. SetUp fills the project, assigns its tables to fee categories and completes the run
 * before each test. The first test takes the stored result through readFeeResult into the fee
 * summary and fee detail, then compares the sheets with it and with each other. The others damage
 * or empty the result tables after the run: damage must give an error, missing rows an empty
 * result.
 */
#include "reports/feereport.h"

#include "common/numtext.h"
#include "fees/feerun.h"
#include "reports/bidquotationsheet.h"
#include "reports/estimatefixture.h"
#include "reports/estimateview.h"
#include "reports/feedetail.h"
#include "reports/feereportdata.h"
#include "reports/feesummary.h"
#include "reports/feeviews.h"
#include "reports/mainresults.h"
#include "reports/sheet.h"
#include "support/qtprinters.h"
#include "support/scriptedprompter.h"
#include "support/teststate.h"

#include <gtest/gtest.h>

using namespace reports;

namespace {

// A project whose fees the fee run calculates: nine one-line tables in
// categories 1, 2, 8, 12, 13 and 14.
class FeeResult : public EstimateFixture {
protected:
    void SetUp() override
    {
        EstimateFixture::SetUp();
        run("update info set gcmc = ?", {QStringLiteral("某港区散货码头")});
        for (int n = 1; n <= 9; ++n) {
            Item t;
            t.number = n;
            t.quantity = 10 * n;
            // Base, market and comparison price, in that order: table 3 has 103, 123 and 113. Each
            // price goes whole into its first part, so the parts still add up to it.
            t.price = {100.0 + n, 120.0 + n, 110.0 + n};
            t.marketParts = {t.price[1], 0, 0};
            t.comparisonParts = {t.price[2], 0, 0};
            addItem(t);
        }
        run("update dejg set jjrgf = dejj");
        state.programDir = fixtures::programDir();
        state.workDir = dir.path();
        feeRun.open(state, state.project);
        // The position is the category: "5-6" stands eighth, so tables 5 and 6 fall in category 8.
        // An empty text leaves a category unused.
        feeRun.ranges = {"1-3", "4", "", "", "", "", "", "5-6", "", "", "", "7", "8", "9"};
        ScriptedPrompter answers;
        answers.answer(Prompter::Answer::No); // not a small works
        // A fatal failure in SetUp keeps the test body from running on a project without fees.
        ASSERT_EQ(feeRun.run(project, state, state.project, answers).kind, fees::RunOutcome::Kind::Completed)
            << answers.messages.join(" | ").toStdString();
    }

    TestState state;
    fees::FeeRun feeRun;
};

TEST_F(FeeResult, TheReportsShowWhatTheFeeRunWrote)
{
    // Qualified because the plain name FeeResult means the fixture class here.
    Result<reports::FeeResult> read = readFeeResult(project);
    ASSERT_TRUE(read.ok()) << read.status().text().toStdString();
    const reports::FeeResult& r = *read;
    ASSERT_TRUE(r.totals && r.summary.present && r.rates.present);
    for (int k = 1; k <= 14; ++k)
        EXPECT_EQ(r.inUse(k), k == 1 || k == 2 || k == 8 || k >= 12) << k;
    EXPECT_TRUE(r.totals->gclb.endsWith("类工程"));
    EXPECT_GT(r.rates.number("dyyf", 1), 0);
    EXPECT_GT(r.rates.number("lra"), 0);
    EXPECT_GT(r.summary.number("scjsj", 13), 0);

    Result<SheetBook> summary = feeSummaryForm();
    ASSERT_TRUE(summary.ok());
    fillFeeSummary(*summary, r, true);
    const Sheet& s1 = summary->sheets[0];
    EXPECT_EQ(s1.text(2, 1), "工程名称：某港区散货码头");
    // Categories in use close up from row 7, so six of them fill rows 7 to 12 and row 13 is empty.
    const QStringList direct = {s1.text(7, 1), s1.text(8, 1), s1.text(9, 1), s1.text(10, 1), s1.text(11, 1),
                                s1.text(12, 1), s1.text(13, 1)};
    EXPECT_EQ(direct, (QStringList{"一般水工工程", "外购橡胶护弦（水工）", "陆域构筑物工程", "大型土石方工程的填料价值",
                                   "不取费项（计税）", "不取费项（不计税）", ""}));
    // Fee rows start at 29. Category 13 comes fifth with its tax alone; 14 bears neither fee nor
    // tax and gets no row.
    EXPECT_EQ(s1.text(33, 1), "不取费项（计税）");
    EXPECT_TRUE(s1.isBlank(34, 1));
    EXPECT_EQ(s1.text(7, 3), "1-3");
    // Each category's direct cost at market price as the fee run summed it.
    EXPECT_NEAR(s1.number(7, 5), r.summary.number("scj", 1), 1e-9);
    EXPECT_NE(s1.text(26, 5), "0");

    Result<SheetBook> detail = feeDetailForm();
    ASSERT_TRUE(detail.ok());
    fillFeeDetail(*detail, r);
    ASSERT_EQ(detail->sheets.size(), 1u);
    const Sheet& d = detail->sheets[0];
    EXPECT_EQ(d.text(3, 3), "一般水工工程");
    EXPECT_EQ(d.text(3, 11), "不取费项（计税）");
    // lra is the profit rate of category 1, lrg that of category 12.
    EXPECT_EQ(d.text(29, 2), num::format(r.rates.number("lra"), 3));
    EXPECT_EQ(d.text(29, 8), num::format(r.rates.number("lrg"), 3));
    // A fee in whole yuan, within the yuan or two that its category's fees
    // carry, shown with cents.
    EXPECT_NEAR(d.number(13, 3), r.rates.number("dyyf", 1), 2.0);
    EXPECT_TRUE(d.text(13, 3).endsWith(".00"));
    // The summary's fee row and the detail's total at market price are the
    // same fees and tax: one figure.
    EXPECT_EQ(num::val(s1.text(29, 5)), num::val(d.text(34, 3)));
    EXPECT_EQ(num::val(s1.text(7, 5)), num::val(d.text(6, 3)));
}

TEST_F(FeeResult, AResultFileWithoutItsTablesIsReportedInChinese)
{
    run("drop table flhz");
    Result<reports::FeeResult> read = readFeeResult(project);
    ASSERT_FALSE(read.ok());
    // The user's text carries the Chinese message, text() the name of the missing table.
    EXPECT_TRUE(read.status().userText().contains("取费结果无法读出"));
    EXPECT_TRUE(read.status().text().contains("flhz"));
}

// A fee result lacking one of its columns is a damaged file to every
// document that reads it, not a row whose missing figure reads 0.
TEST_F(FeeResult, AFeeResultLackingAColumnIsDamagedToEveryDocument)
{
    run("alter table gystableres drop column sgfbxj");
    Result<reports::FeeResult> sheets = readFeeResult(project);
    ASSERT_FALSE(sheets.ok());
    EXPECT_TRUE(sheets.status().userText().contains("取费结果无法读出"));
    EXPECT_TRUE(sheets.status().text().contains("sgfbxj"));
    // An empty but ok result would not do: readFeeOverview gives that for a project without a fee
    // result.
    EXPECT_FALSE(feedata::feeResultOfRun(project).ok());
    EXPECT_FALSE(readFeeOverview(project, 1).ok());
    EXPECT_FALSE(readEstimateView(project, 1).ok());
    EXPECT_FALSE(readMainResults(project).ok());
    EXPECT_FALSE(readQuotationClosing(project, true).ok());
}

TEST_F(FeeResult, AProjectWithoutAFeeRunReadsEmptyRows)
{
    // The tables stay and only their rows go, so reading succeeds. The project name comes from
    // info and is still there.
    run("delete from gystableres");
    run("delete from qfhzb1");
    Result<reports::FeeResult> read = readFeeResult(project);
    ASSERT_TRUE(read.ok());
    EXPECT_FALSE(read->totals.has_value());
    EXPECT_FALSE(read->summary.present);
    EXPECT_FALSE(read->inUse(1));
    EXPECT_EQ(read->info.gcmc, "某港区散货码头");
}

} // namespace
