#include "analysis/reporttables.h"
#include "analysis/resourceanalysis.h"
#include "analysis/tableuse.h"
#include "common/database.h"
#include "common/feenotes.h"
#include "common/numtext.h"
#include "common/progress.h"
#include "common/rounding.h"
#include "estimate/repricing.h"
#include "fees/feerun.h"
#include "project/resultfile.h"
#include "reports/analysisforms.h"
#include "reports/analysisprintouts.h"
#include "reports/bidquotationsheet.h"
#include "reports/estimatesheet.h"
#include "reports/feereports.h"
#include "reports/sheet.h"
#include "reports/sheetreports.h"
#include "reports/unitvaluation.h"
#include "support/fixtures.h"
#include "support/scriptedprompter.h"
#include "support/teststate.h"

#include "largestproject.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <gtest/gtest.h>

#include <cmath>
#include <map>

// The figures one project shows on several documents are the same numbers
// there, and the rows of each printed table add up to what it prints beside
// them: fifteen estimate tables of forty lines (mixes, ships, machines,
// supplementary items, bill items) with quantities from 0.75 to 50,000,
// priced per 1, 10 or 100 units, with adjustment coefficients 1.05 and
// 0.95, a 概算 (expansion factor 1.05) and a 预算, at the base, market and
// comparison price.
namespace {

using namespace reports;

struct Shape {
    double degcl;
    int degclsl;
    double tzxs;
};
const Shape kShapes[] = {
    {12500, 1, 1.05}, {50000, 100, 0}, {3.45, 10, 0.95}, {12.125, 1, 0},   {48000, 10, 1.05},
    {3200, 100, 0},   {1500, 1, 0.95}, {127.35, 10, 0},  {6400.5, 100, 1.05}, {23.125, 1, 0},
    {9876.54, 10, 0}, {410, 100, 0.95}, {2.5, 1, 0},     {35000, 100, 0},  {777.77, 10, 1.05},
};
constexpr int kTables = 15;
// The works category of each table: every category the rule charges
// differently, several tables in the general one.
const int kCategoryOf[kTables + 1] = {0, 1, 1, 1, 1, 2, 3, 6, 8, 9, 9, 10, 12, 13, 14, 14};

double numberIn(const QString& text)
{
    return text.trimmed().toDouble();
}

class AnalysisFigures : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(projectgen::generateLargestProject(fixtures::programDir(), dir.path(), QStringLiteral("GS"), kTables)
                        .ok());
        fixtures::stockWorkingFolder(dir, state, QStringLiteral("GS"));
        state.project.worksClass = 1;
        Result<QSqlDatabase> file = db::open(QStringLiteral("ProjectDb"), state.project.path);
        ASSERT_TRUE(file.ok());
        project = *file;
        run("pragma synchronous=off");
        for (int t = 1; t <= kTables; ++t) {
            const Shape& s = kShapes[t - 1];
            run("update dejg set degcl=?, degclsl=?, tzxs=? where gjbxh=?", {s.degcl, s.degclsl, s.tzxs, t});
        }
        // Diesel and electricity of their own beside the machines that burn
        // them, in every third table; an electric machine in every other.
        for (int t = 1; t <= kTables; ++t) {
            if (t % 3 == 0)
                run("insert into data (gjbxh, ljbh, ljsx, de, kh, delx, jj, scj, bxj) values "
                    "(?, '13-167- 7', 41, 0.903, 0, 0, 5.6, 6.2, 5.9), (?, '24- 53- 1', 42, 3.6765, 0, 0, 0.65, 0.8, 0.7)",
                    {t, t});
            if (t % 2 == 0)
                run("insert into data (gjbxh, ljbh, ljsx, de, kh, delx, jj, scj, bxj) values "
                    "(?, '70-  5-21', 43, 0.05, 0, 0, 310.2, 330.5, 320.1)",
                    {t});
        }
        pricing::PricingState pricing;
        NullProgress quiet;
        ASSERT_TRUE(pricing::RepriceProject(project, pricing, quiet, pricing::MixPrices::AllPrices).ok());
    }
    void TearDown() override
    {
        project = QSqlDatabase();
        db::closeAll();
    }

    void run(const char* sql, const QVariantList& values = {})
    {
        const Status s = db::run(project, QString::fromUtf8(sql), values);
        ASSERT_TRUE(s.ok()) << s.text().toStdString();
    }

    void runFees(int estimateKind)
    {
        state.estimateKind = estimateKind;
        fees::FeeRun feeRun;
        feeRun.open(state, state.project);
        for (int t = 1; t <= kTables; ++t) {
            QString& range = feeRun.ranges[static_cast<size_t>(kCategoryOf[t] - 1)];
            range += (range.isEmpty() ? QString() : QStringLiteral(",")) + QString::number(t);
        }
        ScriptedPrompter answers;
        answers.answer(Prompter::Answer::No); // not a small works
        const fees::RunOutcome outcome = feeRun.run(project, state, state.project, answers);
        ASSERT_EQ(outcome.kind, fees::RunOutcome::Kind::Completed) << outcome.failure.text().toStdString();
    }

    QSqlRecord firstRow(const char* table)
    {
        Result<QSqlQuery> q = db::exec(project, QStringLiteral("select * from %1").arg(QLatin1String(table)));
        EXPECT_TRUE(q.ok() && q->next());
        return q.ok() ? q->record() : QSqlRecord();
    }

    Sheet sheetOf(Action action, bool market)
    {
        OutputOptions options;
        options.market = market;
        Result<SheetBook> book = fillSheetReport(*sheetReport(action), project, options);
        EXPECT_TRUE(book.ok()) << book.status().text().toStdString();
        return book.ok() ? book->currentSheet() : Sheet();
    }

    // The row of a list sheet whose first column shows table number n.
    static int rowOf(const Sheet& sheet, int n)
    {
        for (int r = 1; r <= sheet.lastRow(); ++r) {
            if (sheet.text(r, 1).trimmed() == QString::number(n))
                return r;
        }
        ADD_FAILURE() << "no row for table " << n;
        return 0;
    }

    fixtures::WorkDir dir;
    TestState state;
    QSqlDatabase project;
};

// 51's rows (its workbook, the printout's twin), the unit estimate analysis
// summaries 73 and 74, the fee run's categories (what 62 and 63 print) and
// the bid quotation 69 show one direct cost, one set of parts, one fee and
// one fee-inclusive unit price per table.
TEST_F(AnalysisFigures, ATableShowsOneDirectCostAndOneFeeInEveryDocument)
{
    // A 概算 and a 预算 of works class 1, a 概算 of class 3 (the
    // supplementary fee rule).
    for (const auto& [kind, worksClass] : {std::pair{1, 1}, std::pair{2, 1}, std::pair{1, 3}}) {
        state.project.worksClass = worksClass;
        runFees(kind);
        const double g = firstRow("gystableres").value("gsfactor").toDouble();
        const QSqlRecord categories = firstRow("qfhzb1");
        for (bool market : {true, false}) {
            SCOPED_TRACE(testing::Message() << (kind == 1 ? "概算 " : "预算 ") << worksClass << " "
                                            << (market ? "market" : "comparison"));
            const int basis = market ? 2 : 3;
            Result<SheetBook> estimate =
                makeEstimateSheet(project, kind == 1 ? EstimateForm::Estimate : EstimateForm::Budget, market);
            ASSERT_TRUE(estimate.ok()) << estimate.status().text().toStdString();
            const Sheet& table51 = estimate->currentSheet();
            ASSERT_TRUE(BuildUnitAnalysisSummary1(project, basis).ok());
            const Sheet summary73 = sheetOf(Action::gjfxb1, market);
            ASSERT_TRUE(BuildUnitAnalysisSummary2(project, basis).ok());
            const Sheet summary74 = sheetOf(Action::gjfxb2, market);
            ASSERT_TRUE(BuildBidQuotation(project, basis).ok());
            Result<SheetBook> quotation = bidQuotationBook(project, market);
            ASSERT_TRUE(quotation.ok()) << quotation.status().text().toStdString();
            const Sheet& quotation69 = quotation->currentSheet();

            // Per category: the sums of the tables' fees on 73.
            std::map<int, double> fees;
            for (int t = 1; t <= kTables; ++t) {
                SCOPED_TRACE(testing::Message() << "table " << t);
                const int n = kCategoryOf[t];
                const int r51 = 5 + t - 1;
                ASSERT_EQ(table51.text(r51, 1), QString::number(t));
                const int r73 = rowOf(summary73, t);
                const auto at73 = [&](int col) { return numberIn(summary73.text(r73, col)); };
                // 51 prints the table's amounts without the expansion factor,
                // 73 with it, each in whole yuan.
                EXPECT_EQ(at73(6), std::round(g * numberIn(table51.text(r51, 7))));
                EXPECT_EQ(at73(10), std::round(g * numberIn(table51.text(r51, 9))));
                if (kind == 2) {
                    for (int part = 0; part < 3; ++part)
                        EXPECT_EQ(summary73.text(r73, 7 + part).trimmed(), table51.text(r51, 10 + part).trimmed())
                            << "part " << part;
                }
                EXPECT_EQ(at73(7) + at73(8) + at73(9), at73(10));
                if (n <= 13) {
                    EXPECT_EQ(at73(13), at73(10) + at73(12));
                    fees[n] += at73(12);
                } else {
                    // Without fees the composite cost is left blank.
                    EXPECT_TRUE(summary73.text(r73, 13).isEmpty());
                }
                // 74 is 73 but for the tax column.
                const int r74 = rowOf(summary74, t);
                for (int col : {6, 7, 8, 9, 10, 11, 12, 13, 15})
                    EXPECT_EQ(summary74.text(r74, col), summary73.text(r73, col)) << "column " << col;
                // 73's composite unit price is the unit price 69 quotes: the
                // total over the quantity the fees were charged on (0.01),
                // also for a quantity of three decimals (table 4, 12.125).
                const int r69 = 3 + t;
                EXPECT_EQ(quotation69.text(r69, 5), summary73.text(r73, 15));
                // One quantity on both, the one the amount is priced at
                // (12.125 charged as 12.13); 73's tax-inclusive amount is the unit
                // price times it, in whole yuan: 69's amount, a table of no
                // fees too.
                EXPECT_EQ(numberIn(summary73.text(r73, 5)), rounding::cents(kShapes[t - 1].degcl));
                EXPECT_EQ(numberIn(quotation69.text(r69, 4)), rounding::cents(kShapes[t - 1].degcl));
                EXPECT_EQ(at73(14), numberIn(quotation69.text(r69, 6)));
                EXPECT_EQ(at73(14), rounding::whole(at73(15) * rounding::cents(kShapes[t - 1].degcl)));
            }
            // A category's tables add up to the fees the fee run gave it, but
            // for each table's own rounding to whole yuan.
            for (const auto& [n, sum] : fees) {
                SCOPED_TRACE(testing::Message() << "category " << n);
                double tables = 0;
                for (int t = 1; t <= kTables; ++t)
                    tables += kCategoryOf[t] == n ? 1 : 0;
                if (n <= 12) {
                    EXPECT_NEAR(sum, categories.value(QStringLiteral("sgqfjj%1").arg(n)).toDouble(), 0.5 * tables + 0.01);
                }
            }
        }
    }
}

// The bill-item fee table (76) holds whole yuan as its page prints them and
// shows each table's direct cost and parts as 73 does, its fees as the fee
// run charged them; every row adds up to its 合计 and its amount (the bid
// quotation's, what rounding leaves carried into the fees), and each bill
// item's heading, column by column, to the rows of the tables it lists.
TEST_F(AnalysisFigures, TheBillItemFeeTableShowsEachTableAsTheSummariesDo)
{
    for (int kind : {1, 2}) {
        runFees(kind);
        const QSqlRecord categories = firstRow("qfhzb1");
        for (bool market : {true, false}) {
            SCOPED_TRACE(testing::Message() << (kind == 1 ? "概算 " : "预算 ") << (market ? "market" : "comparison"));
            const int basis = market ? 2 : 3;
            ASSERT_TRUE(BuildUnitAnalysisSummary1(project, basis).ok());
            const Sheet summary73 = sheetOf(Action::gjfxb1, market);
            ASSERT_TRUE(BuildBidQuotation(project, basis).ok());
            const Sheet quotation69 = sheetOf(Action::tbbjbv, market);
            ASSERT_TRUE(BuildBillItemFees(project, basis).ok());
            Result<QSqlQuery> q = db::exec(project, "select * from jagcf order by rowid");
            ASSERT_TRUE(q.ok());
            std::vector<QSqlRecord> printed;
            while (q->next())
                printed.push_back(q->record());
            const char* const columns[] = {"jjzjf", "rgf", "clf", "cjf", "qtzjf", "hj", "jjqt", "jjf", "lr", "sj"};

            std::map<int, double> fees, taxes;
            double carried = 0; // what the quoted amounts moved the fees by
            int tablesShown = 0;
            for (size_t i = 0; i < printed.size(); ++i) {
                const QSqlRecord& r = printed[i];
                const auto v = [&r](const char* field) { return r.value(QLatin1String(field)).toDouble(); };
                const double direct = v("rgf") + v("clf") + v("cjf");
                SCOPED_TRACE(r.value("mc").toString().toStdString());
                for (const char* field : columns)
                    EXPECT_EQ(v(field), rounding::whole(v(field))) << field;
                EXPECT_EQ(v("jahj"), rounding::whole(v("jahj")));
                EXPECT_EQ(direct + v("qtzjf"), v("hj"));
                EXPECT_EQ(v("jjzjf") + v("qtzjf"), v("jjqt"));
                if (!r.value("jadj").isNull()) {
                    EXPECT_EQ(v("hj") + v("jjf") + v("lr") + v("sj"), v("jahj"));
                }
                if (r.value("debh").toString().isEmpty()) {
                    // A heading: each column the sum of the table rows below it.
                    for (const char* field : columns) {
                        double listed = 0;
                        for (size_t j = i + 1; j < printed.size() && printed[j].value("xh").toInt() == 0; ++j)
                            listed += printed[j].value(QLatin1String(field)).toDouble();
                        EXPECT_EQ(v(field), listed) << field;
                    }
                    continue;
                }
                const int t = r.value("mc").toString().mid(3).toInt();
                ASSERT_EQ(r.value("mc").toString(), QStringLiteral("估价表%1").arg(t));
                ++tablesShown;
                const int r73 = rowOf(summary73, t);
                const auto at73 = [&](int col) { return numberIn(summary73.text(r73, col)); };
                const int n = kCategoryOf[t];
                EXPECT_EQ(v("gcl"), numberIn(summary73.text(r73, 5)));
                EXPECT_EQ(v("jjzjf"), at73(6));
                if (!r.value("jadj").isNull()) {
                    // The quantity, unit price and amount of 73 and 69.
                    EXPECT_EQ(v("jadj"), at73(15));
                    EXPECT_EQ(v("jahj"), at73(14));
                    EXPECT_EQ(v("jahj"), numberIn(quotation69.text(3 + t, 6)));
                }
                if (n > 13) {
                    // A table of no fees: its direct cost is its quoted amount.
                    EXPECT_EQ(v("qtzjf") + v("jjf") + v("lr") + v("sj"), 0);
                    continue;
                }
                // 73's direct cost and parts, figure for figure.
                EXPECT_EQ(direct, at73(10));
                EXPECT_EQ(v("rgf"), at73(7));
                EXPECT_EQ(v("clf"), at73(8));
                EXPECT_EQ(v("cjf"), at73(9));
                const double charged = v("qtzjf") + v("jjf") + v("lr");
                // 73 rounds the fees as one figure; here the quoted amount's
                // rounding goes into the largest fee.
                const double quoteRounding = 0.5 + 0.005 * v("gcl");
                EXPECT_NEAR(charged, at73(12), 2.5 + quoteRounding);
                carried += 2.5 + quoteRounding;
                fees[n] += charged;
                taxes[n] += v("sj");
            }
            EXPECT_EQ(tablesShown, kTables);
            // A category's rows add up to what the fee run gave it, but for
            // each row's roundings.
            for (const auto& [n, sum] : fees) {
                SCOPED_TRACE(testing::Message() << "category " << n);
                if (n <= 12) {
                    EXPECT_NEAR(sum + taxes[n],
                                categories.value(QStringLiteral("sgqfjj%1").arg(n)).toDouble()
                                    + categories.value(QStringLiteral("%1sj%2").arg(market ? "scj" : "bxj").arg(n)).toDouble(),
                                carried);
                }
            }
        }
    }
}

// The bid quotation prices each table at its fee-inclusive unit price times
// its quantity and adds up what it prints; 51, 71 and the cover print the
// fee run's total. They differ by the rounding of the unit prices alone.
TEST_F(AnalysisFigures, TheBidQuotationAddsUpItsRows)
{
    for (int kind : {1, 2}) {
        runFees(kind);
        const QSqlRecord result = firstRow("gystableres");
        for (bool market : {true, false}) {
            SCOPED_TRACE(testing::Message() << kind << " " << market);
            ASSERT_TRUE(BuildBidQuotation(project, market ? 2 : 3).ok());
            Result<SheetBook> book = bidQuotationBook(project, market);
            ASSERT_TRUE(book.ok()) << book.status().text().toStdString();
            const Sheet& sheet = book->currentSheet();
            double rows = 0;
            double rounding = 0; // what the rounding of the unit prices can move
            for (int t = 1; t <= kTables; ++t) {
                const int r = 3 + t;
                const double quantity = numberIn(sheet.text(r, 4));
                const double price = numberIn(sheet.text(r, 5));
                const double amount = numberIn(sheet.text(r, 6));
                EXPECT_EQ(amount, std::round(quantity * price)) << t;
                rows += amount;
                rounding += 0.005 * quantity + 0.5;
            }
            const int last = 3 + kTables;
            const double surcharge = numberIn(sheet.text(last + 2, 6));
            const double special = numberIn(sheet.text(last + 3, 6));
            const double total = numberIn(sheet.text(last + 4, 6));
            EXPECT_EQ(total, rows + surcharge + special);
            const double projectTotal = rounding::whole(result.value(market ? "gcfhj" : "bxjgcfhj").toDouble());
            EXPECT_NEAR(total, projectTotal, rounding + 1);
            // A total that is not the project's says so, with the project's
            // figure, in the line under it.
            if (total != projectTotal) {
                EXPECT_EQ(sheet.lastRow(), last + 5);
                EXPECT_TRUE(sheet.text(last + 5, 1).contains(QStringLiteral("建筑工程费合计%1元").arg(num::format(projectTotal, 0))))
                    << sheet.text(last + 5, 1).toStdString();
            } else {
                EXPECT_EQ(sheet.lastRow(), last + 4);
            }
        }
    }
}

// The unit estimate analysis (75) shows per quota unit what the fee run
// charged each table, as the bill-item fee table (76) shows it for the whole
// quantity: each figure that over the table's quota units to within its
// roundings, none below 0, adding up to a total whose unit price is 69's; a
// table of no fees its direct cost over its quota units likewise.
TEST_F(AnalysisFigures, TheUnitAnalysisShowsTheFeeRunsFiguresPerQuotaUnit)
{
    dir.stock(QStringLiteral("zqjjk3.mdb")); // the shift costs of class 3, for the names
    for (const auto& [kind, worksClass] : {std::pair{1, 1}, std::pair{2, 1}, std::pair{1, 3}}) {
        state.project.worksClass = worksClass;
        runFees(kind);
        for (bool market : {true, false}) {
            SCOPED_TRACE(testing::Message() << (kind == 1 ? "概算 " : "预算 ") << worksClass << " "
                                            << (market ? "market" : "comparison"));
            const int basis = market ? 2 : 3;
            ASSERT_TRUE(BuildBidQuotation(project, basis).ok());
            Result<SheetBook> quotation = bidQuotationBook(project, market);
            ASSERT_TRUE(quotation.ok());
            ASSERT_TRUE(BuildBillItemFees(project, basis).ok());
            // The per-table rows (the project lists bill items: jagcf1).
            std::map<int, QSqlRecord> whole;
            Result<QSqlQuery> q = db::exec(project, "select * from jagcf1 order by rowid");
            ASSERT_TRUE(q.ok());
            while (q->next())
                whole[q->value("xh").toInt()] = q->record();
            ASSERT_TRUE(BuildConstrInstallCosts(project, basis).ok());
            ValuationRequest request;
            request.form = ValuationForm::AnalysisSheets;
            request.market = market;
            Result<Valuation> valuation = loadValuation(project, state, state.project, request);
            ASSERT_TRUE(valuation.ok()) << valuation.status().text().toStdString();
            ASSERT_EQ(valuation->tables.size(), static_cast<size_t>(kTables));
            for (const ValuationTable& t : valuation->tables) {
                SCOPED_TRACE(testing::Message() << "table " << t.gjbxh);
                const AnalysisFeeBlock b = analysisFeeBlock(*valuation, t, AnalysisBookKind::Window);
                // One unit price for the table on 69 and 75, a table of no
                // fees too.
                EXPECT_EQ(num::format(b.unitPrice, 2), quotation->currentSheet().text(3 + t.gjbxh, 5).trimmed());
                const QSqlRecord& r = whole.at(t.gjbxh);
                const auto perUnit = [&](double x) { return x * t.degclsl / r.value("gcl").toDouble(); };
                const auto v = [&r](const char* field) { return r.value(QLatin1String(field)).toDouble(); };
                if (kCategoryOf[t.gjbxh] > 13) {
                    // The direct cost over the quota units as for a charged
                    // table, moved only as far as the unit price needs.
                    EXPECT_NEAR(b.secondDirect, perUnit(v("rgf") + v("clf") + v("cjf")), perUnit(1) + 0.005 * t.degclsl);
                    EXPECT_EQ(b.other + b.indirect + b.profit + b.tax, 0);
                    continue;
                }
                // A cent and the cents the unit price moves the total by; 76
                // holds whole yuan, the quoted amount's rounding in one fee.
                const double cent = 0.0101 + 0.005 * t.degclsl + perUnit(2.5 + 0.005 * v("gcl"));
                EXPECT_NEAR(b.secondDirect, perUnit(v("rgf") + v("clf") + v("cjf")), 0.0101 + perUnit(0.5));
                EXPECT_NEAR(b.other, perUnit(v("qtzjf")), cent);
                EXPECT_NEAR(b.indirect, perUnit(v("jjf")), cent);
                EXPECT_NEAR(b.profit, perUnit(v("lr")), cent);
                EXPECT_NEAR(b.tax, perUnit(v("sj")), cent);
                for (double x : {b.other, b.indirect, b.profit, b.tax})
                    EXPECT_GE(x, 0);
                EXPECT_NEAR(b.total, b.secondDirect + b.other + b.indirect + b.profit + b.tax, 1e-6);
            }
        }
    }
}

// After a change to the tables without a new fee run, the documents that
// quote each table show it as the last run did: its quantity beside the
// run's unit price and amount, and say so; the unit estimate analysis shows
// the run's fees of a table whose price went up since, none below 0, and
// never moves them to a stored unit price.
TEST_F(AnalysisFigures, AStaleProjectQuotesEachTableAsTheLastRunDid)
{
    runFees(1);
    ASSERT_TRUE(BuildConstrInstallCosts(project, 2).ok());
    ValuationRequest request;
    request.form = ValuationForm::AnalysisSheets;
    Result<Valuation> before = loadValuation(project, state, state.project, request);
    ASSERT_TRUE(before.ok());
    ASSERT_TRUE(BuildUnitAnalysisSummary1(project, 2).ok());
    const Sheet summaryBefore = sheetOf(Action::gjfxb1, true);
    run("update dejg set degcl = 13200 where gjbxh = 1");
    run("update dejg set descj = descj * 1.5, scjclf = scjclf + descj * 0.5 where gjbxh = 2");
    run("update qfhzb1 set qfid = 0");

    ASSERT_TRUE(BuildBidQuotation(project, 2).ok());
    const Sheet quotation = sheetOf(Action::tbbjbv, true);
    EXPECT_EQ(numberIn(quotation.text(4, 4)), kShapes[0].degcl);
    EXPECT_EQ(numberIn(quotation.text(4, 6)), rounding::whole(numberIn(quotation.text(4, 5)) * kShapes[0].degcl));
    EXPECT_EQ(quotation.text(quotation.lastRow(), 1),
              feenotes::staleQuotedRows(feenotes::tablesChanged(), feenotes::Quoted::SpecialFees));
    // 73 shows both tables as the run charged them: quantity, direct cost,
    // fees, unit price and amount; the parts, which the run does not keep,
    // split that direct cost.
    ASSERT_TRUE(BuildUnitAnalysisSummary1(project, 2).ok());
    const Sheet summary = sheetOf(Action::gjfxb1, true);
    for (int t : {1, 2}) {
        SCOPED_TRACE(t);
        const int r = rowOf(summary, t);
        for (int col : {5, 6, 10, 11, 12, 13, 14, 15})
            EXPECT_EQ(summary.text(r, col), summaryBefore.text(rowOf(summaryBefore, t), col)) << col;
        EXPECT_EQ(numberIn(summary.text(r, 7)) + numberIn(summary.text(r, 8)) + numberIn(summary.text(r, 9)),
                  numberIn(summary.text(r, 10)));
    }

    ASSERT_TRUE(BuildConstrInstallCosts(project, 2).ok());
    run("update jagcf1 set jadj = 0 where xh = 2");
    Result<Valuation> after = loadValuation(project, state, state.project, request);
    ASSERT_TRUE(after.ok());
    for (size_t i : {size_t(0), size_t(1)}) {
        SCOPED_TRACE(i + 1);
        const AnalysisFeeBlock was = analysisFeeBlock(*before, before->tables[i], AnalysisBookKind::Window);
        const AnalysisFeeBlock is = analysisFeeBlock(*after, after->tables[i], AnalysisBookKind::Window);
        EXPECT_EQ(is.secondDirect, was.secondDirect);
        EXPECT_EQ(is.other, was.other);
        EXPECT_EQ(is.indirect, was.indirect);
        EXPECT_EQ(is.profit, was.profit);
        EXPECT_EQ(is.tax, was.tax);
        EXPECT_GT(is.tax, 0);
    }
}

// The main-material view (display 4) shows each table's fuel and
// electricity as the main-material analysis printout (54) counts them, and
// the printout's tables add up to what the resource list (67) and the
// main-material summary (display 2) count for the project.
TEST_F(AnalysisFigures, TheMaterialViewShowsWhatThePrintoutAndTheResourceListCount)
{
    ASSERT_TRUE(analysis::AnalyseResources(project, state, state.project).ok());
    ASSERT_TRUE(analysis::BuildMainMaterialAnalysis(project, state, state.project).ok());
    Result<MainMaterialAnalysis> printed = loadMainMaterialAnalysis(project, state, state.project);
    ASSERT_TRUE(printed.ok()) << printed.status().text().toStdString();
    // The printout's columns by code (a code listed twice prints once).
    Result<QSqlQuery> columns = db::exec(project, "select distinct clbh from clzhfx order by gjbxh");
    ASSERT_TRUE(columns.ok());
    std::map<QString, size_t> column;
    while (columns->next())
        column.emplace(columns->value(0).toString(), column.size());
    ASSERT_TRUE(column.count(QStringLiteral("13-167- 7")) && column.count(QStringLiteral("24- 53- 1")));

    Result<std::unique_ptr<MaterialAnalysisBook>> book =
        MaterialAnalysisBook::open(project, state, state.project, MaterialAnalysisBook::Mode::MainMaterial);
    ASSERT_TRUE(book.ok() && *book) << book.status().text().toStdString();
    ASSERT_EQ((*book)->tables().size(), printed->rows.size());
    std::map<QString, double> printedSum;
    for (size_t i = 0; i < printed->rows.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "table " << (*book)->tables()[i]);
        const auto cell = [&](const char* code) {
            const auto found = column.find(QString::fromLatin1(code));
            return found == column.end() ? 0.0 : numberIn(printed->rows[i].cells[found->second].text);
        };
        const double diesel = cell("13-167- 7") + cell("13-167- 8");
        const double power = cell("24- 53- 1");
        for (const char* code : {"13-167- 7", "13-167- 8", "24- 53- 1"})
            printedSum[QString::fromLatin1(code)] += cell(code);
        Result<MaterialAnalysisPage> page = (*book)->page(static_cast<int>(i));
        ASSERT_TRUE(page.ok()) << page.status().text().toStdString();
        double dieselShown = 0, powerShown = 0;
        for (const auto& row : page->rows) {
            if (row[1].trimmed() == QStringLiteral("柴油")) {
                EXPECT_EQ(row[2], QStringLiteral("t"));
                dieselShown += numberIn(row[3]);
            }
            if (row[1].trimmed() == QStringLiteral("电")) {
                EXPECT_EQ(row[2], QStringLiteral("kWh"));
                powerShown += numberIn(row[3]);
            }
        }
        // Tonnes to three decimals against kilograms to three.
        EXPECT_NEAR(dieselShown * 1000, diesel, 0.5 + 1e-6);
        EXPECT_NEAR(powerShown, power, 1e-9);
        // Every other material the printout shows of the table, the view
        // shows with the same quantity, under its name and model.
        for (const auto& [code, j] : column) {
            const MainMaterialAnalysis::Cell& printedCell = printed->rows[i].cells[j];
            if (analysis::isBurntConsumable(code) || printedCell.text.isEmpty())
                continue;
            const ResourceCaption& caption = printed->columns[j];
            const QString name = caption.description.isEmpty() ? caption.name
                                                                : caption.name + "(" + caption.description + ")";
            QString shown;
            for (const auto& row : page->rows) {
                if (row[1].trimmed() == name)
                    shown = row[3];
            }
            EXPECT_EQ(shown.toStdString(), printedCell.text.toStdString()) << code.toStdString();
        }
    }
    // The resource list counts each fuel and the power over the project as
    // the sum of the tables' counts, so the printout's tables add up to it
    // to the digit; the main-material summary (display 2) shows what is
    // burnt of them as those counts again, in its own unit (power in 度,
    // diesel in tonnes, each code's kg converted).
    ASSERT_TRUE(analysis::BuildLabourMaterialList(project, state, state.project).ok());
    ASSERT_TRUE(analysis::BuildMainMaterialSummary(project, state, state.project).ok());
    const auto total = [&](const char* sql, const QVariantList& values = {}) {
        Result<QVariant> v = db::scalar(project, QString::fromUtf8(sql), values);
        EXPECT_TRUE(v.ok());
        return v.ok() ? v->toDouble() : 0.0;
    };
    std::map<QString, double> burnt;
    for (const auto& [code, sum] : printedSum) {
        SCOPED_TRACE(code.toStdString());
        EXPECT_EQ(num::format(total("select total(clyl) from glqd where cldh = ?", {code}), 3).toStdString(),
                  num::format(sum, 3).toStdString());
        burnt[code] = sum - total("select total(clyl) from gllist1 where cldh = ?", {code});
    }
    ASSERT_GT(burnt.at(QStringLiteral("24- 53- 1")), 0);
    ASSERT_GT(burnt.at(QStringLiteral("13-167- 7")), 0);
    EXPECT_EQ(num::format(total("select total(clyl) from zcsyk where zcxh = 24 and clxh = 6 and cldw = '度'"), 3)
                  .toStdString(),
              num::format(burnt.at(QStringLiteral("24- 53- 1")), 3).toStdString());
    EXPECT_NEAR(total("select total(clyl) from zcsyk where zcxh = 13 and clxh = 12 and cldw = 't'"),
                (burnt.at(QStringLiteral("13-167- 7")) + burnt.at(QStringLiteral("13-167- 8"))) / 1000, 0.001 + 1e-9);
}

} // namespace
