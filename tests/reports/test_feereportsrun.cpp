#include "feereportfixture.h"

#include "common/numtext.h"
#include "common/rounding.h"
#include "fees/billitems.h"
#include "fees/feerun.h"
#include "reports/dispatch.h"
#include "reports/feereports.h"
#include "reports/reportactions.h"
#include "support/recordinghost.h"
#include "support/scriptedprompter.h"
#include "support/teststate.h"

#include <cmath>
#include <functional>
#include <map>

using namespace reports;

namespace {

// Eight estimate tables: unit quantities 1, 10 and 100, adjustment
// coefficients 0, 1 and 1.2, quantities with fractions; each price is the
// sum of its parts.
struct DemoTable {
    int n;
    double degcl;
    int degclsl;
    double tzxs;
    std::array<double, 3> base, market, comparison; // labour, material, ship/machine
};
const DemoTable kTables[] = {
    {1, 6.25, 1, 0, {480.5, 1020.3, 230.1}, {530.2, 1100.6, 250.7}, {505.5, 1060.1, 240.3}},
    {2, 4, 10, 1.2, {1100.4, 3900.6, 1400.2}, {1250.1, 4150.7, 1480.8}, {1180.5, 4020.2, 1440.6}},
    {3, 11.5, 100, 0, {18000, 88000.5, 12500.3}, {19500.2, 93000.1, 13100.9}, {18800.4, 90500.6, 12800.1}},
    {4, 230, 100, 1, {280.7, 790.3, 120.9}, {300.5, 830.6, 131.2}, {290.1, 810.4, 126.5}},
    {5, 3.3, 1, 0, {310.2, 480.4, 190.8}, {350.6, 590.1, 230.3}, {330.4, 540.9, 210.7}},
    {6, 12, 1, 0, {0, 95.5, 0}, {0, 104.3, 0}, {0, 99.8, 0}},
    {7, 0.75, 1, 0, {330.6, 1980.2, 0}, {390.4, 2090.8, 0}, {360.2, 2040.5, 0}},
    {8, 41.7, 10, 0, {96.3, 410.5, 52.7}, {105.9, 425.4, 58.1}, {101.2, 418.8, 55.3}},
};

double sum(const std::array<double, 3>& parts)
{
    return parts[0] + parts[1] + parts[2];
}

// The reports built on a fee result made by the fee run itself, for a
// project of works class 1 and one of class 3: for every works category,
// the fee-inclusive amounts a report gives its tables add up to what the fee
// run gave the category (its direct cost, fees and profit, and tax at the
// market price), but for the roundings the two take in different places. A
// table charged in the wrong category, on the wrong share or at the wrong
// tax shows as a difference of many yuan.
class FeeReportsRun : public FeeReportFixture {
protected:
    void prepareFeeRun()
    {
        run("delete from flhz");
        run("delete from qfhzb1");
        state.programDir = fixtures::programDir();
        for (const DemoTable& t : kTables) {
            Table table{t.n, t.degcl, t.degclsl, t.tzxs, 0, {}};
            table.amounts = {sum(t.base), sum(t.market), sum(t.comparison), t.base[0], t.base[1], t.base[2],
                             t.market[0], t.market[1], t.market[2], t.comparison[0], t.comparison[1],
                             t.comparison[2]};
            addTable(table);
        }
        run("update dejg set debh=gjbxh+1000, dedw='m3'");
    }

    void runFees(int worksClass, const std::array<QString, fees::kCategories>& ranges)
    {
        state.project.worksClass = worksClass;
        state.estimateKind = worksClass == 1 ? 1 : 2;
        state.project.offshoreWorks = worksClass == 1;
        fees::FeeRun feeRun;
        feeRun.open(state, state.project);
        if (worksClass == 1)
            feeRun.params.expansionText = QStringLiteral("1.03");
        else
            feeRun.params.taxText = QStringLiteral("3.35");
        feeRun.params.tug = true;
        feeRun.ranges = ranges;
        prompter.answer(Prompter::Answer::No); // not a small works, if asked
        const fees::RunOutcome outcome = feeRun.run(project, state, state.project, prompter);
        ASSERT_EQ(outcome.kind, fees::RunOutcome::Kind::Completed) << outcome.failure.text().toStdString();
        for (int n = 1; n <= fees::kCategories; ++n) {
            const QString list = ranges[static_cast<size_t>(n - 1)];
            for (const QString& item : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                const QStringList bounds = item.split(QLatin1Char('-'));
                for (int t = bounds.first().toInt(); t <= bounds.last().toInt(); ++t)
                    categoryOf[t] = n;
            }
        }
    }

    // What the fee run gave category n at the market price.
    double feeRunTotal(int n)
    {
        const QSqlRecord summary = rows("qfhzb1").at(0);
        double total = summary.value(QStringLiteral("scj%1").arg(n)).toDouble();
        if (n <= fees::kTaxCategories)
            total += summary.value(QStringLiteral("sgqfjj%1").arg(n)).toDouble()
                + summary.value(QStringLiteral("scjsj%1").arg(n)).toDouble();
        return total;
    }

    // Each category's sum of `amount` over the rows of `table` that carry a
    // table number, against the fee run's.
    void expectCategoryTotals(const QString& table, const std::function<double(const QSqlRecord&)>& amount)
    {
        SCOPED_TRACE(table.toStdString());
        std::map<int, double> totals;
        for (const QSqlRecord& r : rows(table))
            totals[categoryOf.at(r.value("xh").toInt())] += amount(r);
        ASSERT_FALSE(totals.empty());
        for (const auto& [n, total] : totals) {
            const double expected = feeRunTotal(n);
            // The fee run takes each table's amount to whole yuan, the
            // reports to the cent: at most half a yuan a table apart.
            EXPECT_NEAR(total, expected, 1.5) << "category " << n;
        }
    }

    void expectReportsAgreeWithTheFeeRun()
    {
        std::map<int, double> perUnit; // degcl / degclsl
        for (const DemoTable& t : kTables)
            perUnit[t.n] = t.degcl / t.degclsl;

        Result<bool> built = BuildConstrInstallCosts(project, 2);
        ASSERT_TRUE(built.ok() && *built) << built.status().text().toStdString();
        expectCategoryTotals("jagcf", [&](const QSqlRecord& r) {
            const double d = rounding::cents(r.value("rgf").toDouble() + r.value("clf").toDouble() + r.value("cjf").toDouble());
            return (d + r.value("qtzjf").toDouble() + r.value("jjf").toDouble() + r.value("lr").toDouble()
                    + r.value("sj").toDouble())
                * perUnit.at(r.value("xh").toInt());
        });
        built = BuildBillItemFees(project, 2);
        ASSERT_TRUE(built.ok() && *built) << built.status().text().toStdString();
        expectCategoryTotals("jagcf", [](const QSqlRecord& r) { return r.value("jahj").toDouble(); });
        built = BuildUnitAnalysisSummary1(project, 2);
        ASSERT_TRUE(built.ok() && *built) << built.status().text().toStdString();
        expectCategoryTotals("dwgjfxb1", [](const QSqlRecord& r) { return r.value("hszhf").toDouble(); });
        Status status = BuildBidQuotation(project, 2);
        ASSERT_TRUE(status.ok()) << status.text().toStdString();
        expectCategoryTotals("tbbjb", [](const QSqlRecord& r) { return r.value("hj").toDouble(); });
        status = BuildBillOfQuantities(project, 2);
        ASSERT_TRUE(status.ok()) << status.text().toStdString();
        expectCategoryTotals("tbbjb", [](const QSqlRecord& r) { return r.value("hj").toDouble(); });
    }

    // A column of a table by its table number (xh); a Null reads as absent.
    std::map<int, double> byTable(const QString& table, const char* column)
    {
        std::map<int, double> values;
        for (const QSqlRecord& r : rows(table))
            if (!r.value(column).isNull())
                values[r.value("xh").toInt()] = r.value(column).toDouble();
        return values;
    }

    // One table has one fee-inclusive unit price on the bid quotation, the
    // bill of quantities, both unit estimate analysis summaries, the unit
    // estimate analysis and the bill-item fee table, at either price; the
    // bill-item fee table and the bill of quantities give every table the
    // unit price and the amount the bid quotation gives it.
    void expectOneUnitPriceForEachTable()
    {
        for (int basis : {2, 3}) {
            SCOPED_TRACE(basis);
            ASSERT_TRUE(BuildBidQuotation(project, basis).ok());
            const std::map<int, double> quoted = byTable(QStringLiteral("tbbjb"), "dj");
            const std::map<int, double> quotedAmounts = byTable(QStringLiteral("tbbjb"), "hj");
            Result<bool> feeTable = BuildBillItemFees(project, basis);
            ASSERT_TRUE(feeTable.ok() && *feeTable);
            const std::map<int, double> itemised = byTable(QStringLiteral("jagcf"), "jadj");
            const std::map<int, double> itemisedAmounts = byTable(QStringLiteral("jagcf"), "jahj");
            ASSERT_EQ(itemised.size(), quoted.size());
            for (const auto& [table, price] : quoted) {
                SCOPED_TRACE(table);
                EXPECT_DOUBLE_EQ(itemised.at(table), price);
                EXPECT_DOUBLE_EQ(itemisedAmounts.at(table), quotedAmounts.at(table));
            }
            ASSERT_TRUE(BuildBillOfQuantities(project, basis).ok());
            const std::map<int, double> billed = byTable(QStringLiteral("tbbjb"), "dj");
            const std::map<int, double> billedAmounts = byTable(QStringLiteral("tbbjb"), "hj");
            // Without bill items the bill of quantities is the bid
            // quotation, a table of no works category too.
            ASSERT_EQ(billed.size(), quoted.size());
            for (const auto& [table, price] : quoted) {
                SCOPED_TRACE(table);
                EXPECT_DOUBLE_EQ(billed.at(table), price);
                EXPECT_DOUBLE_EQ(billedAmounts.at(table), quotedAmounts.at(table));
            }
            ASSERT_TRUE(BuildUnitAnalysisSummary1(project, basis).ok());
            ASSERT_TRUE(BuildUnitAnalysisSummary2(project, basis).ok());
            ASSERT_TRUE(BuildConstrInstallCosts(project, basis).ok());
            const std::map<int, double> analysed = byTable(QStringLiteral("jagcf1"), "jadj");
            const std::map<int, double> one = byTable(QStringLiteral("dwgjfxb1"), "zhdj");
            const std::map<int, double> two = byTable(QStringLiteral("dwgjfxb2"), "zhdj");
            for (const auto& [table, category] : categoryOf) {
                if (category > fees::kTaxCategories)
                    continue;
                SCOPED_TRACE(table);
                ASSERT_TRUE(quoted.count(table) && analysed.count(table));
                EXPECT_DOUBLE_EQ(billed.at(table), quoted.at(table));
                EXPECT_DOUBLE_EQ(one.at(table), quoted.at(table));
                EXPECT_DOUBLE_EQ(two.at(table), quoted.at(table));
                EXPECT_DOUBLE_EQ(analysed.at(table), quoted.at(table));
            }
            // A table of no category has no fee-inclusive unit price there.
            for (const auto& [table, category] : categoryOf) {
                if (category > fees::kTaxCategories) {
                    EXPECT_FALSE(analysed.count(table)) << table;
                }
            }
        }
    }

    // One bill item has one unit price and one amount on the bill of
    // quantities and the bill-item fee table: the amount its tables' amounts
    // as the bid quotation prints them, the unit price that over its
    // quantity; the bill of quantities then adds up to the bid quotation.
    // The items take tables of several categories, one of no fees.
    void expectOneFigureForEachBillItem()
    {
        const std::vector<std::pair<double, std::vector<int>>> items = {{3, {1, 3, 8}}, {7.5, {2, 6, 7}}, {0.35, {4}}};
        for (size_t j = 0; j < items.size(); ++j) {
            fees::BillItemInput input;
            input.name = QStringLiteral("清单%1").arg(j + 1);
            input.unit = QStringLiteral("项");
            input.unitQuantity = items[j].first;
            input.tables = items[j].second;
            ASSERT_TRUE(fees::addBillItem(project, input).ok());
        }
        for (int basis : {2, 3}) {
            SCOPED_TRACE(basis);
            ASSERT_TRUE(BuildBidQuotation(project, basis).ok());
            const std::map<int, double> quoted = byTable(QStringLiteral("tbbjb"), "hj");
            double quotedTotal = 0;
            for (const auto& [table, amount] : quoted)
                quotedTotal += rounding::whole(amount);
            ASSERT_TRUE(BuildBillOfQuantities(project, basis).ok());
            const std::vector<QSqlRecord> billed = rows("tbbjb");
            ASSERT_EQ(billed.size(), quoted.size() + items.size() - 7);
            double billedTotal = 0;
            for (const QSqlRecord& line : billed)
                billedTotal += rounding::whole(line.value("hj").toDouble());
            EXPECT_DOUBLE_EQ(billedTotal, quotedTotal);
            Result<bool> feeTable = BuildBillItemFees(project, basis);
            ASSERT_TRUE(feeTable.ok() && *feeTable);
            std::map<QString, QSqlRecord> headings;
            for (const QSqlRecord& r : rows("jagcf"))
                if (r.value("mc").toString().startsWith(QStringLiteral("清单")))
                    headings[r.value("mc").toString()] = r;
            ASSERT_EQ(headings.size(), items.size());
            for (size_t j = 0; j < items.size(); ++j) {
                SCOPED_TRACE(j + 1);
                double amount = 0;
                for (int table : items[j].second)
                    amount += rounding::whole(quoted.at(table));
                const QSqlRecord& line = billed[j];
                EXPECT_DOUBLE_EQ(line.value("hj").toDouble(), amount);
                EXPECT_DOUBLE_EQ(line.value("dj").toDouble(), rounding::cents(amount / items[j].first));
                const QSqlRecord& heading = headings.at(line.value("demc").toString());
                EXPECT_DOUBLE_EQ(heading.value("jahj").toDouble(), line.value("hj").toDouble());
                EXPECT_DOUBLE_EQ(heading.value("jadj").toDouble(), line.value("dj").toDouble());
            }
        }
    }

    TestState state;
    ScriptedPrompter prompter;
    std::map<int, int> categoryOf; // table -> works category

    void output(int code)
    {
        host.unavailable.clear();
        prompter.messages.clear();
        shown.clear();
        ReportActions actions;
        installPreparationPasses(actions);
        // The windows and exports stand in as recorders, so that the
        // passes run up to them.
        for (size_t i = 0; i < kActionCount; ++i) {
            const auto action = static_cast<Action>(i);
            if (!actions.get(action))
                actions.set(action, [this, action](ReportRun&) {
                    shown.append(actionName(action));
                    return StepResult::next();
                });
        }
        state.project.feesCalculated = true;
        Dispatcher(actions, host, prompter, state, state.project, project).run(output::code(code), OutputOptions{});
        EXPECT_TRUE(host.unavailable.isEmpty());
    }

    RecordingHost host;
    QStringList shown;
};

TEST_F(FeeReportsRun, Class1)
{
    prepareFeeRun();
    runFees(1, {"1-2", "3", "", "", "", "4", "", "5", "", "", "", "6", "7", "8"});
    expectReportsAgreeWithTheFeeRun();
    expectOneUnitPriceForEachTable();
    expectOneFigureForEachBillItem();
}

TEST_F(FeeReportsRun, Class3)
{
    prepareFeeRun();
    runFees(3, {"1-2", "", "3", "", "", "", "4", "", "5", "", "6", "7", "", "8"});
    expectReportsAgreeWithTheFeeRun();
    expectOneUnitPriceForEachTable();
    expectOneFigureForEachBillItem();
}

// The output window's reports run the passes: without a fee result they say
// "请先取费！" and end there, the bid quotation and the bill of quantities
// too (their direct costs would stand as the cost of the works).
TEST_F(FeeReportsRun, WithAndWithoutAFeeResult)
{
    estimate({1, 2, 1, 1, 10, 12, 11, {12, 0, 0}, {11, 0, 0}});
    const struct {
        int code;
        const char* view;
        const char* table;
    } reportsNeedingFees[] = {{73, "gjfxb1", "dwgjfxb1"}, {74, "gjfxb2", "dwgjfxb2"}, {76, "jagcb", "jagcf"},
                              {10, "tbbjbv", "tbbjb"},    {69, "tbbjbv", "tbbjb"},    {72, "gclqdv", "tbbjb"}};
    for (const auto& r : reportsNeedingFees) {
        SCOPED_TRACE(r.code);
        output(r.code);
        EXPECT_EQ(prompter.messages, QStringList{kFeesFirst});
        EXPECT_TRUE(shown.isEmpty()) << "the report ends at the pass";
    }

    feeResult(1, 3.41);
    for (const auto& r : reportsNeedingFees) {
        SCOPED_TRACE(r.code);
        output(r.code);
        EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
        EXPECT_EQ(shown, QStringList{QString::fromLatin1(r.view)});
        EXPECT_EQ(rows(QString::fromLatin1(r.table)).size(), 1u);
    }
    // 75 goes on to the pick of tables (its Check1 box is not ticked here:
    // the sheet form).
    output(75);
    EXPECT_EQ(shown, QStringList{"gjfxb3"});
    EXPECT_EQ(rows("jagcf1").size(), 1u);
}

} // namespace

// What a pass had to build without is told in one warning before its report
// shows: fee rows of tables the project no longer holds, tables the bid
// quotation lists at their direct cost, tables without a unit quantity.
TEST_F(FeeReportsRun, WhatAPassBuiltWithoutIsNamedInOneWarning)
{
    estimate({1, 1, 1, 1, 10, 10, 10});
    estimate({2, 0.004, 1, 1, 10, 10, 10});
    estimate({3, 1, 0, 1, 10, 10, 10});
    feeRow(1, 1, 10, 10, 10);
    feeRow(2, 0.004, 10, 10, 10);
    feeRow(3, 1, 10, 10, 10);
    feeRow(9, 1, 10, 10, 10);
    feeRow(10, 1, 10, 10, 10);
    feeResult(1, 3.41);
    range(1, "1-3,9-10");

    const struct {
        int code;
        const char* view;
        QStringList lines;
    } cases[] = {
        {10, "tbbjbv",
         {"费用结果已过期，请重新取费。", "取费结果中的估价表9-10已不在本工程中，报表未计入。",
          "估价表2取费时的工程量为0或不足0.005，无法计算取费，报表中按直接费列出。"}},
        {75, "gjfxb3",
         {"费用结果已过期，请重新取费。", "取费结果中的估价表9-10已不在本工程中，报表未计入。",
          "估价表3的定额单位数量为0，报表中缺少按单位计算的金额，请修改估价表后再输出。"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        prompter.icons.clear();
        output(c.code);
        ASSERT_EQ(prompter.messages.size(), 1);
        EXPECT_EQ(prompter.messages[0].split('\n'), c.lines);
        EXPECT_EQ(prompter.icons, QList<Prompter::Icon>{Prompter::Icon::Warning});
        // The report goes on after it.
        EXPECT_EQ(shown, QStringList{QString::fromLatin1(c.view)});
    }
    // The bid quotation keeps table 2 at its direct cost, to the cent.
    EXPECT_NEAR(row("tbbjb", 2).value("dj").toDouble(), 10, 1e-9);

    // Once the fee result is made again for these tables, nothing is told.
    run("delete from gystablenr where xh >= 9");
    run("update gystablenr set gcl=1, jjhj=10, scjhj=10, bxjhj=10 where xh=2");
    run("update dejg set degcl=1 where gjbxh=2");
    output(10);
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
}
