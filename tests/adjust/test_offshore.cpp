/*
 * Converts the tables of a project between sheltered and offshore works and checks prices, flags,
 * codes and totals. Labour is multiplied by 1.1 and vessels by 1.25; machines follow the rules of
 * whjx, and the 294 kW tug may be exchanged for the 441 kW one. The way back divides by the same
 * factors, or takes library prices where a tug is exchanged. The fixture's convert() runs an
 * operation on a fresh job and passes on a scripted prompter, whose answers must be queued before
 * the call. A failed conversion must change neither the file nor the state in memory.
 */
#include "adjust/offshore.h"

#include "adjustfixture.h"
#include "common/numtext.h"
#include "common/resourcecodes.h"
#include "common/rounding.h"
#include "estimate/repricing.h"
#include "estimate/shiftprice.h"
#include "support/scriptedprompter.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using offshore::Operation;

// A project with both kinds of table and a whjx book of known rows:
//   1001-1999 every machine (1000 at position 2);
//   3001-3999 "70-  2- 5" at position 4 and "70-  8-16" at position 3 only
//             (position 3 is not read);
// other quotas have no machine rule.
class Offshore : public TableFixture {
protected:
    void SetUp() override
    {
        TableFixture::SetUp();
        // The rules already in the book are deleted first, so that only the two ranges given here
        // can match a quota.
        bookSql(QStringLiteral(
            "delete from whjx;\n"
            "insert into whjx (debh1, debh2, jx1, jx2, jx3) values (1001, 1999, '1000', null, null);\n"
            "insert into whjx (debh1, debh2, jx1, jx2, jx3) values (3001, 3999, '70-  1- 2', '70-  8-16', "
            "'70-  2- 5')"));
    }

    // The set holds table numbers and matters for the Selected operations; the All operations are
    // called without it.
    Status convert(Operation operation, std::set<int> selected = {})
    {
        haul::TableJob j = job();
        return offshore::convert(j, operation, selected, prompter);
    }

    // The library prices of a tug as a conversion gives them: base price from
    // nhcl, shift prices worked out from stb.mdb and the unit-price file.
    std::array<double, 3> tugLibraryPrices(const QString& code)
    {
        haul::TableJob j = job();
        Result<pricing::ShiftPrices> shift = pricing::ComputeShiftPrices({j.sources.shiftCosts, j.sources.priceLib}, code);
        // A check that does not stop, because the fatal ASSERT macros can be used only in
        // functions that return nothing.
        EXPECT_TRUE(shift.ok());
        Result<QVariant> base =
            db::scalar(j.sources.basePrices, QStringLiteral("select cljj from nhcl where clbh=?"), {code});
        EXPECT_TRUE(base.ok());
        return {base->toDouble(), rounding::cents(shift->market), rounding::cents(shift->comparison)};
    }

    std::array<double, 12> amounts(int gjbxh)
    {
        // The order matters to callers: index 3 is jjrgf, the labour share at base price, which a
        // test below reads by number.
        static const char* const kColumns[] = {"dejj",   "descj",  "debxj",  "jjrgf",  "jjclf",  "jjcjf",
                                               "scjrgf", "scjclf", "scjcjf", "bxjrgf", "bxjclf", "bxjcjf"};
        std::array<double, 12> result{};
        for (size_t i = 0; i < 12; ++i)
            result[i] = tableValue(gjbxh, kColumns[i]).toDouble();
        return result;
    }

    // Supplies the queued answers and records the questions and their default answers. It belongs
    // to the fixture, so each test starts with an empty record.
    ScriptedPrompter prompter;
};

// The order is base, market, comparison. The tolerance only absorbs binary fractions; a difference
// of one cent still fails.
void expectPrices(const StoredDataRow& row, std::array<double, 3> expected, const char* what)
{
    for (size_t p = 0; p < 3; ++p)
        EXPECT_NEAR(row.prices[p], expected[p], 1e-9) << what << " price " << p;
}

// The whole project to offshore works and back: every line and every amount
// comes back to the cent, consumptions are never touched, and the 294 kW tug
// of a quota that does not keep the 441 kW one returns at its library prices.
TEST_F(Offshore, ProjectToOffshoreAndBackRestoresEveryPrice)
{
    // An exchanged tug returns at library prices, so the line has to start at those prices for the
    // comparison at the end to hold.
    const std::array<double, 3> smallTug = tugLibraryPrices(codes::smallTug);
    addTable({1, 2001, QStringLiteral("抛石"), 0});
    // A mixture of codes: labour, materials, percentage lines, a vessel, the tug, machines and
    // codes in letters. Quota 2001 has no machine rule, so its machines must stay as they are.
    addLines(1, {{"50-  1- 1", 1.5, {12.34, 13.2, 12.8}},
                 {"50-  1- 2", 0.8, {5.51, 6.05, 5.5}},
                 {" 3- 22- 1", 0.2, {18.5, 19.9, 19.1}},
                 {"26-  1- 3", 1.02, {169.08, 0, 0}},
                 {" 4-  1- 5", 0.35, {480, 520, 505}, 10},
                 {" 5-  9- 1", 0.46, {95, 99.5, 97.2}, 10},
                 {"27- 46- 1", 2},
                 {"60-  6- 7", 0.012, {100, 3960.12, 3901.7}},
                 {"60-  7- 3", 0.031, smallTug},
                 {"70-  3- 1", 0.157, {673.42, 710.3, 701.23}},
                 {"70- 11-35", 3},
                 {"27- 52- 1", 12.5},
                 {" 1- 60- 1", 0.2, {6100, 6300, 6200}, 0, 0, 1},
                 {"BJ001", 0.05, {880, 902.2, 895.5}}});
    addTable({2, 3050, QStringLiteral("沉箱"), 0});
    // Quota 3050 falls under the listing rule, so its machines are judged one by one, by list or
    // by band.
    addLines(2, {{"50-  1- 1", 2.25, {42, 48.6, 45.3}},
                 {"70-  2- 5", 0.123, {512.6, 560.85, 540.05}},
                 {"70-  2- 7", 0.3, {689.3, 700.1, 695.55}},
                 {"70-  7- 4", 0.05, {765.2, 790.4, 780.75}},
                 {"70-  8-16", 0.1, {156.4, 160, 158}},
                 {"70- 11-36", 1}});
    addTable({3, 1500, QStringLiteral("挖泥"), 0});
    // Quota 1500 falls under the 1000 rule, which takes in the lettered codes as well.
    addLines(3, {{"50-  1- 1", 1, {2.5, 2.5, 2.5}}, {"70-  1- 2", 0.333, {953.94, 999.99, 980.01}},
                 {"BC001", 0.7, {45.6, 47.85, 46.9}}, {"BJ001", 0.05, {880, 902.2, 895.5}}});
    // The original amounts, as a re-pricing of the lines gives them.
    ASSERT_TRUE(convert(Operation::SelectedToSheltered).ok());
    // The snapshot follows a conversion with nothing selected, which converts no table but totals
    // them. The amounts entered by the fixture would be no fair measure for the way back.
    std::vector<std::vector<StoredDataRow>> before;
    std::vector<std::array<double, 12>> amountsBefore;
    for (int t = 1; t <= 3; ++t) {
        before.push_back(rows(t));
        amountsBefore.push_back(amounts(t));
    }

    ASSERT_TRUE(convert(Operation::AllToOffshore).ok());
    const std::vector<StoredDataRow> table1 = rows(1);
    // 12.34 x 1.1 = 13.574, stored as 13.57. Each price is rounded to the cent on its own.
    expectPrices(table1[0], {13.57, 14.52, 14.08}, "labour x 1.1");
    // The factor is also kept as text in ljmc; the way back has to clear it again.
    EXPECT_EQ(table1[0].ljmc.toString(), QStringLiteral("1.1"));
    // 3901.7 x 1.25 = 4877.125 is rounded up to 4877.13.
    expectPrices(table1[7], {125, 4950.15, 4877.13}, "ship x 1.25");
    EXPECT_EQ(table1[8].code, codes::largeTug);
    // The exchanged line starts from the library prices of the 441 kW tug and is raised from
    // there; the prices of the 294 kW line play no part.
    const std::array<double, 3> largeTug = tugLibraryPrices(codes::largeTug);
    expectPrices(table1[8], {rounding::cents(largeTug[0] * 1.25), rounding::cents(largeTug[1] * 1.25),
                             rounding::cents(largeTug[2] * 1.25)},
                 "exchanged tug");
    EXPECT_EQ(table1[9].wh, 0) << "no machine rule for quota 2001";
    expectPrices(table1[13], {880, 902.2, 895.5}, "BJ without a rule");
    const std::vector<StoredDataRow> table2 = rows(2);
    EXPECT_EQ(table2[1].wh, 1) << "listed at position 4";
    EXPECT_EQ(table2[2].wh, 0) << "not listed, not in a band";
    EXPECT_EQ(table2[3].wh, 1) << "70-  7- 4 lies in a band";
    EXPECT_EQ(table2[4].wh, 0) << "named only at position 3, which is not read";
    EXPECT_NEAR(table2[1].de, 0.123, 1e-12) << "a listed machine keeps its consumption";
    const std::vector<StoredDataRow> table3 = rows(3);
    for (size_t k = 1; k < 4; ++k)
        EXPECT_EQ(table3[k].wh, 1) << "every code from 70 on under the 1000 rule, #" << k;
    for (int t = 1; t <= 3; ++t)
        EXPECT_EQ(tableValue(t, "wh").toInt(), 1);
    // Tested as not 0, since the file holds the set flag as -1.
    EXPECT_NE(fileValue("select wh from info").toInt(), 0);
    // The project state in memory has to agree with the flag in the file.
    EXPECT_TRUE(state.project.offshoreWorks);
    expectStale();
    // The re-pricing followed the lines: the split line takes the offshore labour share.
    EXPECT_GT(tableValue(1, "jjrgf").toDouble(), amountsBefore[0][3]);

    ASSERT_TRUE(convert(Operation::AllToSheltered).ok());
    // No table here has a dredging quota with the large tug, so nothing may be asked.
    EXPECT_TRUE(prompter.messages.isEmpty());
    for (int t = 1; t <= 3; ++t) {
        const std::vector<StoredDataRow> after = rows(t);
        // Fatal, because the loop indexes both lists by the same number.
        ASSERT_EQ(after.size(), before[size_t(t - 1)].size());
        for (size_t k = 0; k < after.size(); ++k) {
            // The rounded prices still lead back to the cent: 12.34 became 13.57, and 13.57 / 1.1
            // = 12.336 gives 12.34 again.
            const StoredDataRow& was = before[size_t(t - 1)][k];
            EXPECT_EQ(after[k].code, was.code) << "table " << t << " line " << k;
            EXPECT_EQ(after[k].de, was.de) << "table " << t << " line " << k;
            EXPECT_EQ(after[k].wh, 0) << "table " << t << " line " << k;
            EXPECT_TRUE(after[k].ljmc.isNull()) << "the factor text goes with the factor: table " << t << " line " << k;
            for (size_t p = 0; p < 3; ++p)
                EXPECT_EQ(num::format(after[k].prices[p], 2), num::format(was.prices[p], 2))
                    << "table " << t << " line " << k << " price " << p;
        }
        // Equal lines are not enough; the twelve amounts of the table must have been worked out
        // again as well.
        const std::array<double, 12> restored = amounts(t);
        for (size_t i = 0; i < 12; ++i)
            EXPECT_EQ(num::format(restored[i], 2), num::format(amountsBefore[size_t(t - 1)][i], 2))
                << "table " << t << " amount " << i;
        EXPECT_EQ(tableValue(t, "wh").toInt(), 0);
    }
    EXPECT_EQ(fileValue("select wh from info").toInt(), 0);
    EXPECT_FALSE(state.project.offshoreWorks);
}

TEST_F(Offshore, AllAndSelectedDifferInTugQuotaAndFlagRules)
{
    // Two equal tables of a quota below 1000, one to be selected and one left out, so both ways of
    // converting can be compared on the same line.
    for (int t = 1; t <= 2; ++t) {
        addTable({t, 800, QStringLiteral("护岸"), 0});
        addLines(t, {{"60-  7- 3", 0.5, {100, 200, 300}}});
    }
    addTable({3, 3532, QStringLiteral("运输"), 0});
    addLines(3, {{"50-  1- 1", 1, {10, 10, 10}}});

    // Table 2 is left out and must keep its flag, while the project flag is set although only part
    // of the tables was converted.
    ASSERT_TRUE(convert(Operation::SelectedToOffshore, {1, 3}).ok());
    EXPECT_EQ(rows(1)[0].code, codes::smallTug) << "selected: a quota up to 1000 keeps its tug";
    expectPrices(rows(1)[0], {125, 250, 375}, "tug x 1.25");
    EXPECT_EQ(tableValue(3, "wh").toInt(), 1) << "selected: quota 3532 is converted";
    EXPECT_EQ(tableValue(2, "wh").toInt(), 0);
    EXPECT_NE(fileValue("select wh from info").toInt(), 0);

    // Going back first gives the full conversion sheltered tables to start from. Table 2 is then
    // the one to look at, as it took no part in the first conversion.
    ASSERT_TRUE(convert(Operation::AllToSheltered).ok());
    ASSERT_TRUE(convert(Operation::AllToOffshore).ok());
    EXPECT_EQ(rows(2)[0].code, codes::largeTug) << "all: the tug is exchanged";
    EXPECT_EQ(tableValue(3, "wh").toInt(), 0) << "all: quota 3532 stays sheltered";
    expectPrices(rows(3)[0], {10, 10, 10}, "quota 3532");
}

// The project flag is the header's: it goes to the first header row, as
// every write of the header does, and a second row (which no writer adds)
// keeps what it holds both ways.
TEST_F(Offshore, ProjectFlagGoesToTheFirstHeaderRow)
{
    addTable({1, 800, QStringLiteral("护岸"), 0});
    addLines(1, {{"60-  7- 3", 0.5, {100, 200, 300}}});
    // The 5 is neither of the two values a conversion writes, so a write to the wrong row would
    // show.
    run(QStringLiteral("insert into info (gcdh, wh) values ('SECOND', 5)"));
    // Rows have no order of their own in SQL; rowid fixes which one is first.
    const char* const first = "select wh from info order by rowid limit 1";
    const char* const second = "select wh from info where gcdh='SECOND'";

    ASSERT_TRUE(convert(Operation::AllToOffshore).ok());
    EXPECT_EQ(fileValue(first).toInt(), -1);
    EXPECT_EQ(fileValue(second).toInt(), 5);
    ASSERT_TRUE(convert(Operation::AllToSheltered).ok());
    EXPECT_EQ(fileValue(first).toInt(), 0);
    EXPECT_EQ(fileValue(second).toInt(), 5);
}

// A line that already carries its factor in a sheltered table keeps it.
TEST_F(Offshore, LinesAlreadyOffshoreAreNotRaisedAgain)
{
    addTable({1, 2001, QStringLiteral("码头"), 0});
    // The first line is marked offshore although its table is not. At 11 it already includes the
    // factor and must stay, while the second goes from 10 to 11.
    addLines(1, {{"50-  1- 1", 1, {11, 11, 11}, 0, 1}, {"50-  1- 2", 1, {10, 10, 10}}});
    ASSERT_TRUE(convert(Operation::AllToOffshore).ok());
    expectPrices(rows(1)[0], {11, 11, 11}, "already offshore");
    expectPrices(rows(1)[1], {11, 11, 11}, "raised once");
}

// Only offshore lines go back; a table's own flag is cleared whatever it was.
TEST_F(Offshore, SelectedBackTakesOffshoreLinesOfAnyTable)
{
    addTable({1, 2001, QStringLiteral("甲"), 0});
    // The table is marked sheltered, but two of its lines are offshore: going back is decided line
    // by line.
    addLines(1, {{"50-  1- 1", 1, {5.51, 5.5, 2.5}, 0, 1}, {"60-  6- 7", 1, {2.5, 2.5, 2.5}, 0, 1},
                 {" 3- 22- 1", 1, {7, 7, 7}}});
    addTable({2, 2001, QStringLiteral("乙"), 1});
    addLines(2, {{"50-  1- 1", 1, {5.5, 5.5, 5.5}, 0, 1}});
    ASSERT_TRUE(convert(Operation::SelectedToSheltered, {1}).ok());
    // 5.51 / 1.1 = 5.009 gives 5.01, and 2.5 / 1.1 = 2.2727 gives 2.27.
    expectPrices(rows(1)[0], {5.01, 5, 2.27}, "labour / 1.1");
    expectPrices(rows(1)[1], {2, 2, 2}, "ship / 1.25");
    expectPrices(rows(1)[2], {7, 7, 7}, "material");
    EXPECT_EQ(tableValue(1, "wh").toInt(), 0);
    expectPrices(rows(2)[0], {5.5, 5.5, 5.5}, "not selected");
    EXPECT_EQ(tableValue(2, "wh").toInt(), 1);
    EXPECT_EQ(fileValue("select wh from info").toInt(), 0) << "the project flag is left as it was";
}

// The 441 kW tug on the way back, by quota: kept (divided), exchanged for the
// 294 kW tug at library prices, or asked about (dredging), No by default.
TEST_F(Offshore, LargeTugBackByQuota)
{
    const std::array<double, 3> smallTug = tugLibraryPrices(codes::smallTug);
    const std::array<double, 3> largeTug = tugLibraryPrices(codes::largeTug);
    // With divided set, the line keeps its tug and its price is divided by 1.25, so 1250 gives
    // 1000. Otherwise the library prices of the tug named in code are expected.
    struct Case {
        int quota;
        bool asked;
        Prompter::Answer answer;
        const char* code;
        bool divided;
    };
    // Most quotas stand at the edge of a range, such as 500 and 501 or 1291 and 1292. Answering No
    // at 1317 keeps the 441 kW tug, but at its library prices and not at the divided ones.
    const Case cases[] = {
        {500, false, Prompter::Answer::No, "60-  7- 5", true},   {501, false, Prompter::Answer::No, "60-  7- 3", false},
        {3343, false, Prompter::Answer::No, "60-  7- 5", true},  {3353, false, Prompter::Answer::No, "60-  7- 3", false},
        {3377, false, Prompter::Answer::No, "60-  7- 5", true},  {3378, false, Prompter::Answer::No, "60-  7- 3", false},
        {1291, false, Prompter::Answer::No, "60-  7- 3", false}, {1292, true, Prompter::Answer::Yes, "60-  7- 3", false},
        {1317, true, Prompter::Answer::No, "60-  7- 5", false},  {1318, false, Prompter::Answer::No, "60-  7- 3", false},
    };
    int t = 0;
    for (const Case& c : cases) {
        addTable({++t, c.quota, QStringLiteral("拖轮%1").arg(c.quota), 1});
        // All lines carry the offshore mark, since only such lines are taken back.
        addLines(t, {{"60-  7- 5", 0.2, {1250, 2500, 3750}, 0, 1}});
        if (c.asked)
            prompter.answer(c.answer);
    }
    // One call for all tables. The answers were queued in table order, so the questions must come
    // in that order too.
    ASSERT_TRUE(convert(Operation::AllToSheltered).ok());
    QStringList questions;
    for (const Case& c : cases) {
        if (c.asked)
            questions << offshore::tugQuestion(c.quota);
    }
    // Compares the whole list, so a question too many or in the wrong place fails as well.
    EXPECT_EQ(prompter.messages, questions);
    for (Prompter::Answer d : prompter.defaults)
        EXPECT_EQ(d, Prompter::Answer::No);
    EXPECT_EQ(offshore::tugQuestion(1292), QStringLiteral("'1292'水下挖泥中的441Kw拖轮是否替换为294Kw拖轮?"));
    t = 0;
    for (const Case& c : cases) {
        // The table number counts up again in step with the cases, as it did when the tables were
        // added.
        const StoredDataRow row = rows(++t)[0];
        EXPECT_EQ(row.code, QString::fromLatin1(c.code)) << c.quota;
        const std::array<double, 3> expected = c.divided ? std::array<double, 3>{1000, 2000, 3000}
            : row.code == codes::smallTug             ? smallTug
                                                          : largeTug;
        expectPrices(row, expected, "tug");
        EXPECT_EQ(row.wh, 0);
    }
}

// A base-price library without the 441 kW tug: nothing of the file, the
// totals in memory or the project flag changes.
TEST_F(Offshore, FailureLeavesEverythingAsItWas)
{
    addTable({1, 2001, QStringLiteral("甲"), 0});
    // Table 1 could be converted without trouble; the failure comes from the tug of table 2. The
    // checks on table 1 thus show that finished work is taken back too.
    addLines(1, {{"50-  1- 1", 1, {10, 10, 10}}});
    addTable({2, 2002, QStringLiteral("乙"), 0});
    addLines(2, {{"60-  7- 3", 1, {100, 100, 100}}});
    fileSql(QStringLiteral("zqjjk.mdb"), QStringLiteral("delete from nhcl where clbh='60-  7- 5'"));
    // Not the total of the line, so a re-pricing that reached memory would be seen.
    pricing.tables[0].dejj = 77;

    Status status = convert(Operation::AllToOffshore);
    ASSERT_FALSE(status.ok());
    EXPECT_TRUE(status.userText().contains(QStringLiteral("60-  7- 5")));
    // Back at 10 and without its mark: had the factor stayed, a second attempt would start from
    // 11.
    expectPrices(rows(1)[0], {10, 10, 10}, "labour");
    EXPECT_EQ(rows(1)[0].wh, 0);
    EXPECT_EQ(tableValue(1, "wh").toInt(), 0);
    EXPECT_EQ(fileValue("select wh from info").toInt(), 0);
    EXPECT_EQ(pricing.tables[0].dejj, 77);
    EXPECT_FALSE(state.project.offshoreWorks);
}

// The re-pricing reads the lines in running-number order, gaps and insertion
// order notwithstanding: the percentage line comes after the material it takes.
TEST_F(Offshore, RepricingFollowsRunningNumbersWithGaps)
{
    addTable({1, 2001, QStringLiteral("甲"), 0});
    // Entered first but numbered 9, this line takes 10 percent of the material before it. In the
    // order of entry it would find no material and come to 0.
    run("insert into data (gjbxh, ljbh, ljsx, de, jj, scj, bxj) values (1, '27- 46- 1', 9, 10, 0, 0, 0)");
    run("insert into data (gjbxh, ljbh, ljsx, de, jj, scj, bxj) values (1, ' 3- 22- 1', 4, 2, 50, 60, 70)");
    run("insert into data (gjbxh, ljbh, ljsx, de, jj, scj, bxj) values (1, '50-  1- 1', 1, 1, 20, 20, 20)");
    ASSERT_TRUE(convert(Operation::AllToOffshore).ok());
    // Material is 2 x 50 = 100 and 10 percent of it, so 110. Labour raised to 22 makes 132 at base
    // price; at market price 120 + 12 + 22 = 154.
    EXPECT_NEAR(tableValue(1, "jjclf").toDouble(), 110, 1e-9);
    EXPECT_NEAR(tableValue(1, "dejj").toDouble(), 132, 1e-9);
    EXPECT_NEAR(tableValue(1, "descj").toDouble(), 154, 1e-9);
    // The prices were entered as 0; re-pricing writes the worked-out share of each price into the
    // percentage line.
    expectPrices(rows(1)[2], {10, 12, 14}, "percentage line");
}

TEST_F(Offshore, LineRuleByCodeAndMachineRule)
{
    // Three rules: one marked 1000 in the first cell, one that lists codes, and one with the mark
    // further on, which must work as well.
    offshore::MachineRule all;
    all.cells[0] = QStringLiteral("1000");
    offshore::MachineRule listing;
    listing.cells[1] = QStringLiteral("70-  2- 5");
    // This cell is not read, so 70- 13- 1 is expected to give no action although it is named here.
    listing.cells[2] = QStringLiteral("70- 13- 1");
    offshore::MachineRule markerLater;
    markerLater.cells[3] = QStringLiteral("1000");
    using A = offshore::ForwardAction;
    struct Case {
        const char* code;
        const offshore::MachineRule* rule;
        bool exchangeTug;
        A expected;
    };
    // Labour and vessels need no machine rule, while 70-  3- 4 does: without a rule it gives None,
    // with the listing rule Vessel, though not listed, as it lies in a band. One such band ends
    // between 70-  7-23 and 70-  7-24. The exchange of the tug depends on the flag passed in.
    const Case cases[] = {
        {"50-  1- 1", nullptr, false, A::Labour},      {"60-  6- 7", nullptr, false, A::Vessel},
        {"60-  7- 3", nullptr, true, A::ExchangeTug},  {"60-  7- 3", nullptr, false, A::Vessel},
        {"70-  3- 4", nullptr, false, A::None},        {"70-  2- 7", &all, false, A::Vessel},
        {"BC001", &all, false, A::Vessel},             {"BJ001", &all, false, A::Vessel},
        {" 5-  9- 1", &all, false, A::None},           {"70-  2- 5", &listing, false, A::Vessel},
        {"70-  2- 7", &listing, false, A::None},       {"70-  3- 4", &listing, false, A::Vessel},
        {"70-  3-12", &listing, false, A::Vessel},     {"70-  7-23", &listing, false, A::Vessel},
        {"70-  7-24", &listing, false, A::None},       {"70- 13- 1", &listing, false, A::None},
        {"70- 12- 3", &markerLater, false, A::Vessel}, {"BJ001", &listing, false, A::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(offshore::forwardAction(QString::fromLatin1(c.code), c.rule, c.exchangeTug), c.expected) << c.code;
}

TEST_F(Offshore, QuotasThatKeepTheLargeTug)
{
    // The numbers sit at the edges of the ranges: 500 keeps the tug and 501 does not, 3352 does
    // and 3353 does not. Quota 0 counts as keeping it, a negative number does not.
    for (int q : {0, 500, 3343, 3352, 3354, 3358, 3361, 3362, 3376, 3377})
        EXPECT_TRUE(offshore::keepsLargeTug(q)) << q;
    for (int q : {-1, 501, 3342, 3353, 3359, 3360, 3363, 3375, 3378})
        EXPECT_FALSE(offshore::keepsLargeTug(q)) << q;
}

} // namespace
