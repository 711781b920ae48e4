#include "reports/feeviews.h"

#include "common/numtext.h"
#include "fees/feecategories.h"
#include "fees/feerun.h"
#include "reports/estimatefixture.h"
#include "support/qtprinters.h"
#include "support/scriptedprompter.h"
#include "support/teststate.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace reports;

namespace {

class FeeViews : public EstimateFixture {
protected:
    std::optional<FeeOverview> overview(int estimateKind)
    {
        Result<std::optional<FeeOverview>> read = readFeeOverview(project, estimateKind);
        EXPECT_TRUE(read.ok()) << read.status().text().toStdString();
        return read.ok() ? *read : std::nullopt;
    }

    // Closes the fee result over what flhz and qfhzb1 hold, as a fee run
    // stores it: each category's fees without tax are its fee kinds and its
    // profit, the project's fees those with each price's tax added, each
    // total the direct cost (10000 at the market, 9000 at the comparison
    // price) with the fees; the categories `used` have tables.
    void closeResult(const std::vector<int>& used)
    {
        QStringList fees;
        for (int n = 1; n <= 12; ++n) {
            QStringList kinds;
            if (n <= 11)
                for (const char* stem : {"dyyf", "clbyf", "sgfzf", "jtcf", "lsssf", "xcglf", "qyglf", "cwfy"})
                    kinds << QString::fromLatin1(stem) + QString::number(n);
            kinds << QStringLiteral("jhlr%1").arg(n);
            run(QStringLiteral("update qfhzb1 set sgqfjj%1 = (select %2 from flhz)").arg(n).arg(kinds.join('+')));
            fees << QStringLiteral("sgqfjj%1").arg(n);
        }
        // Each kind's total over the categories, to the cent, as the run stores it.
        for (int i = 1; i <= fees::kFeeItems; ++i) {
            QStringList amounts;
            for (int n = 1; n <= fees::kRatedCategories; ++n)
                amounts << QString::fromLatin1(fees::feeItem(i).amountField) + QString::number(n);
            run(QStringLiteral("update qfhzb1 set %1 = (select round(%2, 2) from flhz)")
                    .arg(QString::fromLatin1(fees::feeItem(i).totalField), amounts.join('+')));
        }
        for (int n : used)
            run(QStringLiteral("update qfhzb1 set gjbh%1 = '%1'").arg(n));
        const auto taxes = [](const char* stem) {
            QStringList t;
            for (int n = 1; n <= 13; ++n)
                t << QString::fromLatin1(stem) + QString::number(n);
            return t.join('+');
        };
        run("insert into gystableres (tax) select 0 where not exists (select 1 from gystableres)");
        run(QStringLiteral("update gystableres set dezjf = 10000, bxjzjf = 9000, sgf = (select %1 + %2 from qfhzb1), "
                           "sgfbxj = (select %1 + %3 from qfhzb1)")
                .arg(fees.join('+'), taxes("scjsj"), taxes("bxjsj")));
        run("update gystableres set gcfhj = dezjf + sgf, bxjgcfhj = bxjzjf + sgfbxj");
    }
};

using Texts = std::array<QString, 3>;

} // namespace

TEST_F(FeeViews, TheOverviewShowsTheResultAndTheConditionsOfTheRun)
{
    EXPECT_FALSE(overview(1)); // no fee result
    run("update info set gcdh = 'P1', gcmc = '某码头工程', djdq = 12");
    // The base and the market price add up to their totals, the comparison
    // price does not.
    insertRow("gystableres", {{"jjzjf", 123456.78}, {"dezjf", 130000.5}, {"bxjzjf", 125000}, {"sgfjj", 1000.4},
                              {"sgf", 1500.5}, {"sgfbxj", 2}, {"xxgcf1", 3.9}, {"xxgcf2", 4}, {"xxgcf3", 5},
                              {"zxf", 2034.10}, {"jjgcfhj", 126495.18}, {"gcfhj", 133539.1}, {"bxjgcfhj", 11},
                              {"dq", QStringLiteral("华北")}, {"sgjl", QStringLiteral("25公里以内")},
                              {"gclb", QStringLiteral("一类工程")}, {"gsfactor", 1.05}});
    // Two special fees, 1034.10 with tax and 1000: the stored total shows whole.
    addRow("zxfdata", {{"xh", 1}, {"zxfmc", QStringLiteral("航道维护费")}, {"sl", 1}, {"dj", 1034.10}});
    addRow("zxfdata", {{"xh", 2}, {"zxfmc", QStringLiteral("环保费")}, {"sl", 1}, {"dj", 1000}});

    const std::optional<FeeOverview> v = overview(1);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->codeLabel, "工程代号：P1");
    EXPECT_EQ(v->nameLabel, "工程名称：某码头工程");
    EXPECT_EQ(v->regionLabel, "单价地区：12");
    // Whole yuan as every other document shows them: each figure as it
    // rounds (123456.78 is 123457, 130000.5 is 130001), the fees what the
    // total leaves after the others where the figures add up.
    EXPECT_EQ(v->amounts[0], (Texts{"123457", "130001", "125000"}));
    EXPECT_EQ(v->amounts[1], (Texts{"1000", "1500", "2"}));
    EXPECT_EQ(v->amounts[2], (Texts{"4", "4", "5"}));
    EXPECT_EQ(v->amounts[3], (Texts{"2034", "2034", "2034"}));
    EXPECT_EQ(v->amounts[4], (Texts{"", "", ""}));
    EXPECT_EQ(v->amounts[5], (Texts{"126495", "133539", "11"}));
    EXPECT_EQ(v->remarks, (QStringList{"1. 地区:华北", "2. 施工单位距工程所在地距离:25公里以内", "3. 工程类别:一类工程",
                                       "4. 概算扩大系数:1.05"}));

    // A budget has no factor line; a factor of 1.00 reads 1; without special
    // fee rows the row reads 0 whatever the total holds.
    run("update gystableres set gsfactor = 1.0");
    run("delete from zxfdata");
    const std::optional<FeeOverview> budget = overview(2);
    ASSERT_TRUE(budget);
    EXPECT_EQ(budget->remarks.size(), 3);
    EXPECT_EQ(budget->amounts[3], (Texts{"0", "0", "0"}));
    EXPECT_EQ(overview(1)->remarks.value(3), "4. 概算扩大系数:1");
}

TEST_F(FeeViews, EachCategoryShowsItsRateTablesAndCost)
{
    insertRow("qfhzb1", {{"fl1", 3},          {"gjbh1", QStringLiteral("1-5,8")}, {"jj1", 800},    {"jjsj1", 30.1},
                         {"sgqfjj1", 90.3},   {"scj1", 850},   {"scjsj1", 31.6},  {"bxj1", 700},  {"bxjsj1", 29},
                         {"fl2", 0},          {"gjbh2", QStringLiteral("6")},     {"jj2", 5},
                         {"fl3", 0.8},        {"gjbh3", QStringLiteral("7")},     {"jj3", 1e9},     {"sgqfjj3", 0.5},
                         {"fl12", 7.5},       {"gjbh12", QStringLiteral("9")},    {"jj12", 100},   {"sgqfjj12", 7.5},
                         {"gjbh13", QStringLiteral("10")}, {"jj13", 10},   {"jjsj13", 0.9},   {"scj13", 10},
                         {"gjbh14", QStringLiteral("11")}, {"jj14", 2.5},  {"scj14", -2.5},   {"bxj14", 0}});
    Result<std::array<CategoryCostRow, 14>> rows = readCategoryCosts(project);
    ASSERT_TRUE(rows.ok()) << rows.status().text().toStdString();
    const auto& r = *rows;
    EXPECT_EQ(r[0].caption, "一般水工工程");
    EXPECT_EQ(r[0].rate, "3.00");
    EXPECT_EQ(r[0].ranges, "1-5,8");
    // 800 + 30.1 + 90.3 and 850 + 31.6 + 90.3: the same base-price fees in every column.
    EXPECT_EQ(r[0].amounts, (Texts{"920", "972", "819"}));
    // A rate of 0: the caption alone.
    EXPECT_EQ(r[1].caption, "外购橡胶护舷（水工）");
    EXPECT_EQ(r[1].rate, "");
    EXPECT_EQ(r[1].ranges, "");
    EXPECT_EQ(r[1].amounts, (Texts{"", "", ""}));
    EXPECT_EQ(r[2].rate, "0.80");
    EXPECT_EQ(r[2].amounts[0], "1000000001");
    EXPECT_EQ(r[11].rate, "7.50");
    EXPECT_EQ(r[11].amounts, (Texts{"108", "8", "8"}));
    // 13 adds its tax, 14 its direct cost alone; neither has a rate.
    EXPECT_EQ(r[12].caption, "不取费项（计税）");
    EXPECT_EQ(r[12].rate, "");
    EXPECT_EQ(r[12].amounts, (Texts{"11", "10", "0"}));
    EXPECT_EQ(r[13].amounts, (Texts{"3", "-3", "0"}));
    EXPECT_EQ(r[13].ranges, "11");
    EXPECT_EQ(r[4].amounts, (Texts{"", "", ""}));

    // Without a fee summary: the captions alone.
    run("delete from qfhzb1");
    Result<std::array<CategoryCostRow, 14>> empty = readCategoryCosts(project);
    ASSERT_TRUE(empty.ok());
    EXPECT_EQ((*empty)[13].caption, "不取费项（不计税）");
    EXPECT_EQ((*empty)[13].amounts, (Texts{"", "", ""}));
}

TEST_F(FeeViews, EachCategoryCostIsItsDirectCostAndFeeRowOfTheFeeSummary)
{
    // Two categories of 100.4 direct cost, 10.4 fees and 0.4 tax at every
    // price: the fee summary shows 101 and 100 direct, 11 and 10 fees and no
    // tax, the overview 201 direct and 21 fees, so the costs are 112 and 110,
    // not 111 twice (each sum rounded on its own, 1 yuan above the total).
    insertRow("gystableres", {{"jjzjf", 200.8}, {"dezjf", 200.8}, {"bxjzjf", 200.8}, {"sgfjj", 21.6}, {"sgf", 21.6},
                              {"sgfbxj", 21.6}, {"xxgcf1", 0}, {"xxgcf2", 0}, {"xxgcf3", 0}, {"zxf", 0},
                              {"jjgcfhj", 222.4}, {"gcfhj", 222.4}, {"bxjgcfhj", 222.4}});
    insertRow("qfhzb1", {{"fl1", 10.36}, {"gjbh1", QStringLiteral("1")}, {"jj1", 100.4}, {"scj1", 100.4},
                         {"bxj1", 100.4}, {"sgqfjj1", 10.4}, {"jjsj1", 0.4}, {"scjsj1", 0.4}, {"bxjsj1", 0.4},
                         {"fl8", 10.36}, {"gjbh8", QStringLiteral("2")}, {"jj8", 100.4}, {"scj8", 100.4},
                         {"bxj8", 100.4}, {"sgqfjj8", 10.4}, {"jjsj8", 0.4}, {"scjsj8", 0.4}, {"bxjsj8", 0.4},
                         {"qfid", 1}});
    insertRow("flhz", {{"lra", 7}}); // every fee run writes its rates
    Result<std::array<CategoryCostRow, 14>> costs = readCategoryCosts(project);
    ASSERT_TRUE(costs.ok()) << costs.status().text().toStdString();
    EXPECT_EQ((*costs)[0].amounts, (Texts{"112", "112", "112"}));
    EXPECT_EQ((*costs)[7].amounts, (Texts{"110", "110", "110"}));
    EXPECT_EQ((*costs)[13].amounts, (Texts{"0", "0", "0"}));

    // The categories add up to the overview's direct cost and fees.
    const std::optional<FeeOverview> shown = overview(1);
    ASSERT_TRUE(shown);
    for (size_t k = 0; k < 3; ++k)
        EXPECT_EQ(num::val((*costs)[0].amounts[k]) + num::val((*costs)[7].amounts[k]),
                  num::val(shown->amounts[0][k]) + num::val(shown->amounts[1][k]))
            << "price " << k;
}

TEST_F(FeeViews, TheFeeKindsAreTotalledOverTheCategories)
{
    // Six kind totals 10 / 20 / 30 / 0 / 5.5 / 4.5; categories 12 to 14 carry no fee kinds.
    insertRow("flhz", {{"dyyf1", 10}, {"clbyf3", 20}, {"sgfzf11", 30}, {"lsssf4", 5.5}, {"xcglf5", 4.5},
                       {"qyglf1", 1234.56}, {"cwfy2", 65.44}, {"jhlr1", 3}, {"jhlr12", 85.888}});
    insertRow("qfhzb1", {{"jhlr", 88.888}, {"scjsj1", 1}, {"scjsj13", 2.5}, {"bxjsj2", 3}, {"bxjsj13", 0.004}});
    closeResult({1, 2, 3, 4, 5, 11, 12, 13});
    Result<std::array<std::array<QString, 2>, 13>> rows = readFeeKindTotals(project);
    ASSERT_TRUE(rows.ok()) << rows.status().text().toStdString();
    // The fee summary's figures in whole yuan: the kinds summed before they
    // round and made to add up to their group (5.5 and 4.5 round up, the
    // largest, 30, gives the yuan back), the groups and the profit to the
    // fees without tax, 1459; each tax what its price's fees, 1462, leave
    // after them.
    const QString expected[13][2] = {
        {"其他直接费：", "70"},     {"  冬、雨夜费：", "10"},     {"  材料二次搬运费：", "20"},
        {"  施工辅助费：", "29"},   {"  施工队伍进退场费：", "0"}, {"  临时设施费：", "6"},
        {"  外海拖船费：", "5"},    {"间接费：", "1300"},         {"  企业管理费：", "1235"},
        {"  财务费用：", "65"},     {"利润：", "89"},             {"税金(市场价)：", "3"},
        {"税金(比选价)：", "3"},
    };
    for (size_t i = 0; i < 13; ++i) {
        EXPECT_EQ((*rows)[i][0], expected[i][0]) << i;
        EXPECT_EQ((*rows)[i][1], expected[i][1]) << i;
    }

    // A kind is summed over the categories before it rounds: 100.4 + 50.4
    // is 151, where the two rounded would give 150.
    run("update flhz set dyyf1 = 100.4, dyyf2 = 50.4, lsssf4 = 5.4");
    closeResult({1, 2, 3, 4, 5, 11, 12, 13});
    Result<std::array<std::array<QString, 2>, 13>> two = readFeeKindTotals(project);
    ASSERT_TRUE(two.ok());
    EXPECT_EQ((*two)[1][1], "151");
    EXPECT_EQ((*two)[5][1], "5");
    EXPECT_EQ((*two)[0][1], "211");
}

TEST_F(FeeViews, TheBuildUpOfACategory)
{
    insertRow("gystableres", {{"tax", 3.4145}});
    insertRow("flhz", {{"dyyf1", 0.004},  {"clbyf1", 0.004}, {"sgfzf1", 1},   {"jtcf1", 2},     {"lsssf1", 1.2345},
                       {"xcglf1", 1.2345}, {"qyglf1", 10},   {"cwfy1", 5.005}, {"dyyfl1", 0.0004}, {"clbyfl1", 0.0004},
                       {"qyfl1", 2.5},    {"cwfl1", 0.25},   {"jhlr1", 7},    {"jhlr12", 12},   {"lra", 7.005},
                       {"lrg", 4.5},      {"dyyf3", 1}});
    insertRow("qfhzb1", {{"scjsj1", 20.5}, {"bxjsj1", 19}, {"scjsj3", 1}, {"scjsj12", 2}, {"bxjsj12", 1.5},
                         {"gjbh5", QStringLiteral(" 9 ")}, {"gjbh6", QStringLiteral("  ")}});
    closeResult({1, 3, 12});
    Result<FeeDetails> details = readFeeDetails(project);
    ASSERT_TRUE(details.ok()) << details.status().text().toStdString();
    // The taxed categories only: 5 has tables but no tax, 14 never.
    EXPECT_EQ(details->offered, (std::vector<int>{1, 3, 12}));
    EXPECT_DOUBLE_EQ(details->taxPct, 3.41);
    EXPECT_EQ(feeDetailCaption(1), "一般水工工程");
    EXPECT_EQ(feeDetailCaption(2), "外购橡胶护弦（水工）");
    EXPECT_EQ(feeDetailCaption(13), "不取费（计税）");

    const auto rows = feeDetailRows(details->records[0], details->taxPct);
    const QString expected[13][3] = {
        // The rates as stored, the group rates summed before they are
        // formatted; the amounts the fee detail's in whole yuan, the kinds
        // adding up to their groups and these with the profit to the
        // category's fees, 27.
        {"其他直接费：", "0.001", "5"},
        {"  冬、雨夜费：", "0.000", "0"},
        {"  材料二次搬运费：", "0.000", "0"},
        {"  施工辅助费：", "0.000", "1"},
        {"  施工队伍进退场费：", "0.000", "2"},
        {"  临时设施费：", "0.000", "1"},
        {"  外海拖船费：", "0.000", "1"},
        {"间接费：", "2.750", "15"},
        {"  企业管理费：", "2.500", "10"},
        {"  财务费用：", "0.250", "5"},
        {"利润：", "7.01", "7"},
        // The market-price taxes, 23.5, shown as 24: category 1 takes the yuan.
        {"税金(市场价)：", "3.41", "21"},
        {"税金(比选价)：", "3.41", "19"},
    };
    for (size_t i = 0; i < 13; ++i)
        for (size_t c = 0; c < 3; ++c)
            EXPECT_EQ(rows[i][c], expected[i][c]) << i << "," << c;

    // Category 12: profit and taxes only, its own profit rate.
    const auto fill = feeDetailRows(details->records[11], details->taxPct);
    EXPECT_EQ(fill[0][1], "0.000");
    EXPECT_EQ(fill[5][2], "0");
    EXPECT_EQ(fill[9][2], "0");
    EXPECT_EQ(fill[10][1], "4.50");
    EXPECT_EQ(fill[10][2], "12");
    EXPECT_EQ(fill[11][2], "2");
    EXPECT_EQ(fill[12][2], "2");
    // Category 3 bears its one fee; over the categories each kind is the
    // total the view before shows.
    EXPECT_DOUBLE_EQ(details->records[2].winterRainNightFee, 1);
    Result<std::array<std::array<QString, 2>, 13>> totals = readFeeKindTotals(project);
    ASSERT_TRUE(totals.ok());
    EXPECT_EQ((*totals)[1][1], "1");
    EXPECT_EQ((*totals)[0][1], "6");
}

// A category holding one tiny table (a base direct cost of 11 yuan under
// works class 4) beside two whose financial fees each round up: its fees
// round to one yuan less than its groups, and the yuan is not taken from a
// kind that shows 0. Its build-up shows no fee kind below 0, the kinds
// adding up to their groups.
TEST_F(FeeViews, ATinyCategoryShowsNoFeeKindBelowZero)
{
    addQuayTables({"港池开挖"});
    // Each price triple with its parts at the market and comparison price.
    const auto add = [&](int number, const char* quotaNo, double quantity, const std::array<double, 3>& price,
                         const std::array<double, 3>& market, const std::array<double, 3>& comparison,
                         const std::array<double, 3>& base) {
        Item t;
        t.number = number;
        t.quotaNo = QString::fromLatin1(quotaNo);
        t.quantity = quantity;
        t.price = price;
        t.marketParts = market;
        t.comparisonParts = comparison;
        addItem(t);
        run("update dejg set jjrgf = ?, jjclf = ?, jjcjf = ? where gjbxh = ?", {base[0], base[1], base[2], number});
    };
    add(2, "1251", 7.333, {1.5, 1.62, 1.55}, {0.45, 0.87, 0.30}, {0.43, 0.83, 0.29}, {0.42, 0.81, 0.27});
    add(3, "1301", 1004.9, {10, 11, 10.5}, {3, 6, 2}, {2.8, 5.8, 1.9}, {2.7, 5.5, 1.8});
    TestState state;
    runFeeRun(state, 1, {"1", "", "", "", "", "", "", "3", "", "", "2", "", "", ""}, false, works::kClass4);
    Result<FeeDetails> details = readFeeDetails(project);
    ASSERT_TRUE(details.ok()) << details.status().text().toStdString();
    ASSERT_NE(std::find(details->offered.begin(), details->offered.end(), 11), details->offered.end());
    const CategoryFeeDetail& k = details->records[10];
    ASSERT_GT(k.otherDirectFee + k.indirectFee + k.profit, 0);
    const auto rows = feeDetailRows(k, details->taxPct);
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_GE(num::val(rows[i][2]), 0) << rows[i][0].toStdString() << rows[i][2].toStdString();
    // 其他直接费 the sum of its six kinds, 间接费 of its two.
    double other = 0;
    for (size_t i = 1; i <= 6; ++i)
        other += num::val(rows[i][2]);
    EXPECT_EQ(num::val(rows[0][2]), other);
    EXPECT_EQ(num::val(rows[7][2]), num::val(rows[8][2]) + num::val(rows[9][2]));
}

TEST_F(FeeViews, TheViewsReadWhatTheFeeRunStores)
{
    TestState state;
    state.programDir = fixtures::programDir();
    state.workDir = dir.path();
    state.project.worksClass = 1;
    state.estimateKind = 1;
    for (int n = 1; n <= 4; ++n)
        addRow("dejg", {{"gjbxh", n}, {"debh", 1000 + n}, {"demc", QStringLiteral("T%1").arg(n)}, {"degcl", 10 * n},
                        {"degclsl", 1}, {"dejj", 100}, {"descj", 120}, {"debxj", 110}, {"jjrgf", 30}, {"jjclf", 50},
                        {"jjcjf", 20}, {"scjrgf", 36}, {"scjclf", 60}, {"scjcjf", 24}, {"bxjrgf", 33}, {"bxjclf", 55},
                        {"bxjcjf", 22}});
    fees::FeeRun feeRun;
    feeRun.open(state, state.project);
    feeRun.ranges = {"1-2", "", "3", "", "", "", "", "", "", "", "", "", "", "4"};
    ScriptedPrompter answers;
    answers.answer(Prompter::Answer::No);
    ASSERT_EQ(feeRun.run(project, state, state.project, answers).kind, fees::RunOutcome::Kind::Completed);

    Result<std::optional<FeeOverview>> overview = readFeeOverview(project, 1);
    ASSERT_TRUE(overview.ok() && *overview);
    EXPECT_NE((*overview)->amounts[0][0], "0");
    EXPECT_NE((*overview)->amounts[5][1], "0");
    Result<std::array<CategoryCostRow, 14>> costs = readCategoryCosts(project);
    ASSERT_TRUE(costs.ok());
    EXPECT_EQ((*costs)[0].ranges, "1-2");
    EXPECT_NE((*costs)[0].rate, "");
    EXPECT_EQ((*costs)[2].ranges, "3");
    EXPECT_EQ((*costs)[13].ranges, "4");
    // The untaxed category: its direct cost alone, as the run stored it.
    const QVariant untaxed = fixtures::value(dir.file("P1.zq"), "select jj14 from qfhzb1");
    EXPECT_EQ((*costs)[13].amounts[0], num::format(untaxed.toDouble(), 0));
    EXPECT_NE((*costs)[13].amounts[0], "0");
    Result<FeeDetails> details = readFeeDetails(project);
    ASSERT_TRUE(details.ok());
    EXPECT_EQ(details->offered, (std::vector<int>{1, 3}));
    EXPECT_GT(details->records[0].otherDirectFee, 0);
    EXPECT_GT(details->records[0].profitPct, 0);
    EXPECT_GT(details->taxPct, 0);
    // The kind totals add up what the build-ups show.
    Result<std::array<std::array<QString, 2>, 13>> totals = readFeeKindTotals(project);
    ASSERT_TRUE(totals.ok());
    const double management = details->records[0].managementFee + details->records[2].managementFee;
    EXPECT_EQ((*totals)[8][1], num::format(management, 0));
    EXPECT_EQ((*totals)[11][1],
              num::format(details->records[0].taxMarket + details->records[2].taxMarket + details->records[12].taxMarket, 0));
}
