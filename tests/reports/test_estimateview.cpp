#include "reports/estimateview.h"

#include "fees/feetables.h"
#include "reports/estimatefixture.h"
#include "support/qtprinters.h"

#include <gtest/gtest.h>

using namespace reports;

namespace {

fees::EstimateTableRow table(const QVariant& debh, const QString& delx, double degcl, int degclsl, double tzxs,
                             Prices prices)
{
    fees::EstimateTableRow t;
    t.debh = debh;
    t.delx = delx;
    t.demc = QStringLiteral("抛石基床");
    t.dedw = QStringLiteral("m3");
    t.degcl = degcl;
    t.degclsl = degclsl;
    t.tzxs = tzxs;
    t.unitPrice = prices;
    return t;
}

// The captions of the summary rows.
QStringList captions(const std::vector<SummaryRow>& rows)
{
    QStringList list;
    for (const SummaryRow& row : rows)
        list.append(row[0]);
    return list;
}

class EstimateView : public EstimateFixture {
protected:
    // A fee result whose direct costs split as the edge cases ask: base
    // 1001 = 300 + 400 + 300; market 1003 with a difference of 3; comparison
    // 701 without material.
    Fields result()
    {
        return {{"gsfactor", 1.05},  {"jjzjf", 1001},  {"jjrgf", 300},    {"jjclf", 400},    {"jjcjf", 300},
                {"dezjf", 1003},     {"dergf", 300},   {"declf", 400},    {"decjf", 300},    {"bxjzjf", 701},
                {"bxjrgf", 300},     {"bxjclf", 0},    {"bxjcjf", 400},   {"sgfjj", 220.5},  {"sgf", 240},
                {"sgfbxj", 230},     {"xxgcf1", 10.5}, {"xxgcf2", 11.5},  {"xxgcf3", 12.49}, {"zxf", 2034.10},
                {"jjgcfhj", 3266.1}, {"gcfhj", 3289},  {"bxjgcfhj", 2978}};
    }
    Fields categories(bool all)
    {
        static const char* const others[] = {"gjbh2", "gjbh3", "gjbh4",  "gjbh5",  "gjbh6",  "gjbh7",
                                             "gjbh8", "gjbh10", "gjbh11", "gjbh12", "gjbh13", "gjbh14"};
        Fields f = {{"gjbh1", QStringLiteral("1-5,8")}, {"jj1", 800.4},  {"scj1", 850}, {"bxj1", 600},
                    {"gjbh9", QStringLiteral("6-7")},   {"jj9", 200.6},  {"scj9", 153}, {"bxj9", 101},
                    {"jjsj1", 10.25},                   {"jjsj13", 10.25}, {"scjsj1", 20}, {"bxjsj9", 30}};
        // The other range lists: filled ("12" .. "24"), or blank, which holds no category.
        int k = 2;
        for (const char* name : others) {
            f.push_back({name, all ? QString::number(k + 10) : QStringLiteral("   ")});
            k += k == 8 ? 2 : 1;
        }
        return f;
    }
};

TEST_F(EstimateView, QuotaNumberUnitPriceAndAmountOfATable)
{
    struct Case {
        const char* name;
        fees::EstimateTableRow t;
        const char* quotaNo;
        std::array<const char*, 3> unitPrice;
        std::array<const char*, 3> amount;
    };
    const Case cases[] = {
        {"source letter appended", table(2001, QStringLiteral("Z"), 10, 10, 1, {250, 300, 280}), "2001Z",
         {"25.00", "30.00", "28.00"}, {"250", "300", "280"}},
        {"a table without a quota", table(0, QStringLiteral("L"), 2, 1, 0, {12.344, 0, 0}), "L",
         {"12.34", "0.00", "0.00"}, {"25", "0", "0"}},
        {"no source letter", table(1001, QString(), 1, 1, 0, {5, 5, 5}), "1001", {"5.00", "5.00", "5.00"},
         {"5", "5", "5"}},
        // Priced once, the factor taken before the cents as the fee run and
        // the printed table take it: 100.004 x 1.5 = 150.006, 150.01 (not
        // 100.00 x 1.5), at every price kind alike.
        {"factor before the rounding", table(1001, QString(), 1, 1, 1.5, {100.004, 100.004, 100.004}), "1001",
         {"150.01", "150.01", "150.01"}, {"150", "150", "150"}},
        // 7.455 x 1.05 / 10 = 0.7828, 0.78 a unit, 9750 yuan for 12500
        // units; rounded before the factor it would be 0.75 x 1.05, 0.79, 9875.
        {"a large quantity", table(1001, QString(), 12500, 10, 1.05, {7.455, 7.455, 7.455}), "1001",
         {"0.78", "0.78", "0.78"}, {"9750", "9750", "9750"}},
        // The amount multiplies the rounded unit price: 3 x 33.33.
        {"amount from the shown price", table(7, QString(), 3, 3, 0, {100, 0, 0}), "7", {"33.33", "0.00", "0.00"},
         {"100", "0", "0"}},
        {"no unit quantity", table(7, QString(), 3, 0, 0, {100, 100, 100}), "7", {"", "", ""}, {"", "", ""}},
    };
    // The quantity as stored, a zero before the point as the printed
    // documents show it.
    for (const auto& [degcl, shown] : {std::pair{0.37, "0.37"}, {-0.5, "-0.5"}, {12.5, "12.5"}, {2.0, "2"}}) {
        EstimateSums sums;
        EXPECT_EQ(estimateViewRow(table(7, QString(), degcl, 1, 0, {1, 1, 1}), sums).quantity, shown);
    }
    for (const Case& c : cases) {
        EstimateSums sums;
        const EstimateViewRow row = estimateViewRow(c.t, sums);
        EXPECT_EQ(row.quotaNo, c.quotaNo) << c.name;
        EXPECT_EQ(row.name, "抛石基床") << c.name;
        for (size_t k = 0; k < 3; ++k) {
            EXPECT_EQ(row.unitPrice[k], c.unitPrice[k]) << c.name << " kind " << k + 1;
            EXPECT_EQ(row.amount[k], c.amount[k]) << c.name << " kind " << k + 1;
        }
    }
}

// Without a fee result the summary sums the tables as the fee run does: each
// table's amount in whole yuan, its parts its own with the factor in,
// rounded once, the largest taking what the amount leaves.
TEST_F(EstimateView, TheSumsAddEachTablesAmountAndPartsAsTheFeeRunSplitsThem)
{
    EstimateSums sums;
    // Parts of 333.5, 333.5 and 333: 334 + 334 + 333 = 1001 against an
    // amount of 1000; labour, the first of the largest, gives up the yuan.
    fees::EstimateTableRow a = table(1, QString(), 100, 1, 0, {10, 10, 10});
    for (size_t k = 0; k < 3; ++k) {
        a.costParts[k * 3] = 3.335;
        a.costParts[k * 3 + 1] = 3.335;
        a.costParts[k * 3 + 2] = 3.33;
    }
    // 3.335 x 1.05 = 3.50175, 3.50 a unit, 350 (rounding before the factor
    // would give 3.34 x 1.05, 3.51, 351); its one part takes the amount.
    fees::EstimateTableRow c = table(3, QString(), 100, 1, 1.05, {3.335, 0, 0});
    c.costParts = {3.335, 0, 0, 0, 0, 0, 0, 0, 0};
    for (const auto* t : {&a, &c})
        estimateViewRow(*t, sums);
    EXPECT_EQ(sums.total, (std::array<double, 3>{1350, 1000, 1000}));
    EXPECT_EQ(sums.labour, (std::array<double, 3>{683, 333, 333}));
    EXPECT_EQ(sums.material, (std::array<double, 3>{334, 334, 334}));
    EXPECT_EQ(sums.vessel, (std::array<double, 3>{333, 333, 333}));
}

TEST_F(EstimateView, WithoutAFeeResultMaterialTakesTheDifference)
{
    EstimateSums sums;
    sums.total = {1000, 1200, 1100};
    sums.labour = {300, 300, 300};
    sums.material = {400, 500, 450};
    sums.vessel = {299, 400, 350};
    const std::vector<SummaryRow> rows = summaryWithoutFeeResult(sums);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], (SummaryRow{"定额直接费", "(1000)", "1200", "1100"}));
    EXPECT_EQ(rows[1], (SummaryRow{"其中：人工费", "(300)", "300", "300"}));
    EXPECT_EQ(rows[2], (SummaryRow{"      材料费", "(401)", "500", "450"}));
    EXPECT_EQ(rows[3], (SummaryRow{"      船机费", "(299)", "400", "350"}));
}

TEST_F(EstimateView, WithoutAFeeResultTheSummaryComesFromTheTables)
{
    for (int n = 1; n <= 512; ++n)
        addRow("dejg", {{"gjbxh", n}, {"debh", 1000 + n}, {"delx", QStringLiteral("Z")}, {"demc", QStringLiteral("T")},
                        {"degcl", 1}, {"degclsl", 1}, {"dejj", 2}, {"jjrgf", 1}, {"jjcjf", 0.5}});
    Result<reports::EstimateView> view = readEstimateView(project, 2);
    ASSERT_TRUE(view.ok()) << view.status().text().toStdString();
    ASSERT_EQ(view->rows.size(), 512u);
    EXPECT_EQ(view->rows[511].quotaNo, "1512Z");
    ASSERT_EQ(view->summary.size(), 4u);
    EXPECT_EQ(view->summary[0][1], "(1024)");
    // Each table's ship/machine 0.5 counts 1: the material row keeps what is left, 0.
    EXPECT_EQ(view->summary[2][1], "(0)");
}

TEST_F(EstimateView, AFeeResultListsTheCategoriesInUseAndTheFees)
{
    insertRow("gystableres", result());
    insertRow("qfhzb1", categories(false));
    addRow("zxfdata", {{"xh", 1}, {"zxfmc", QStringLiteral("航道维护费")}, {"sl", 1}, {"dj", 1034.10}});
    Result<reports::EstimateView> view = readEstimateView(project, 1);
    ASSERT_TRUE(view.ok()) << view.status().text().toStdString();
    const std::vector<SummaryRow>& s = view->summary;
    // 14 rows with the heading: the direct cost, its three parts, two categories, seven fee rows.
    ASSERT_EQ(s.size(), 13u);
    EXPECT_EQ(captions(s), (QStringList{"定额直接费(概算扩大系数：1.05)", "其中：人工费", "      材料费", "      船机费",
                                       "一般水工工程:1-5,8", "堆场道路工程：6-7", "施工取费（元）", "施工取费（％）",
                                       "施工取费含税（元）", "施工取费含税（％）", "小型工程费（元）", "专项费（元）",
                                       "建筑工程费合计（元）"}));
    EXPECT_EQ(s[0], (SummaryRow{s[0][0], "1001", "1003", "701"}));
    // Material and ship/machine take the rounding difference: 401/300, +2/+1, and all of it without material.
    EXPECT_EQ(s[2], (SummaryRow{s[2][0], "401", "402", "0"}));
    EXPECT_EQ(s[3], (SummaryRow{s[3][0], "300", "301", "401"}));
    EXPECT_EQ(s[4], (SummaryRow{s[4][0], "800", "850", "600"}));
    // The fees without their tax, in yuan and as a share of the direct cost.
    EXPECT_EQ(s[6], (SummaryRow{s[6][0], "(200)", "220", "200"}));
    EXPECT_EQ(s[7], (SummaryRow{s[7][0], "(19.98)", "21.93", "28.53"}));
    // With their tax: what the total leaves after the direct cost, the
    // surcharge and the special fees, so that the rows add up to it: 3266 -
    // 1001 - 11 - 2034 = 220 (221 as 220.5 rounds), 2978 - 701 - 12 - 2034
    // = 231 (230 as 230 rounds).
    EXPECT_EQ(s[8], (SummaryRow{s[8][0], "(220)", "240", "231"}));
    EXPECT_EQ(s[9], (SummaryRow{s[9][0], "(22.03)", "23.93", "32.81"}));
    EXPECT_EQ(s[10], (SummaryRow{s[10][0], "(11)", "12", "12"}));
    EXPECT_EQ(s[11], (SummaryRow{s[11][0], "(2034)", "2034", "2034"}));
    EXPECT_EQ(s[12], (SummaryRow{s[12][0], "(3266)", "3289", "2978"}));
}

// The summary's fee lines come from the last fee run: the view knows when
// the tables changed since (the fee summary's mark 0) to say so.
TEST_F(EstimateView, TheViewKnowsWhenItsFeeLinesAreStale)
{
    Result<reports::EstimateView> none = readEstimateView(project, 2);
    ASSERT_TRUE(none.ok());
    EXPECT_FALSE(none->feesStale) << "without a fee result nothing is stale";
    insertRow("gystableres", result());
    insertRow("qfhzb1", categories(false));
    for (int qfid : {0, 1}) {
        run(QStringLiteral("update qfhzb1 set qfid = %1").arg(qfid));
        Result<reports::EstimateView> view = readEstimateView(project, 2);
        ASSERT_TRUE(view.ok()) << view.status().text().toStdString();
        EXPECT_EQ(view->feesStale, qfid == 0) << qfid;
    }
}

TEST_F(EstimateView, EveryCategoryWithoutSpecialFeesOrDirectCost)
{
    Fields r = result();
    for (auto& [name, value] : r) {
        if (QLatin1String(name) == QLatin1String("dezjf") || QLatin1String(name) == QLatin1String("jjzjf"))
            value = 0;
    }
    insertRow("gystableres", r);
    insertRow("qfhzb1", categories(true));
    Result<reports::EstimateView> view = readEstimateView(project, 2);
    ASSERT_TRUE(view.ok());
    const std::vector<SummaryRow>& s = view->summary;
    ASSERT_EQ(s.size(), 25u);
    EXPECT_EQ(s[0][0], "定额直接费");
    EXPECT_EQ(s[17][0], "不取费项（不计税）：24");
    EXPECT_EQ(s[24][0], "建筑工程费合计（元）");
    // A zero direct cost shows 0 as its percentages; no special fee rows leave the row's cells empty.
    EXPECT_EQ(s[19], (SummaryRow{"施工取费（％）", "(0)", "0", "28.53"}));
    EXPECT_EQ(s[21], (SummaryRow{"施工取费含税（％）", "(0)", "0", "32.81"}));
    EXPECT_EQ(s[23], (SummaryRow{"专项费（元）", "", "", ""}));
}

} // namespace
