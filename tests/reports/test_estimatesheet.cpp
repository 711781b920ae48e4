#include "reports/estimatesheet.h"

#include "reports/dispatch.h"
#include "reports/estimatefixture.h"
#include "reports/sheet.h"
#include "reports/stalefees.h"
#include "support/recordinghost.h"
#include "support/scriptedprompter.h"
#include "support/teststate.h"
#include "xlsxreadback.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>

using namespace reports;

namespace {

// A project for the Excel estimate sheets: estimate tables, a fee result of
// zeros but for the fields a test gives, and a fee summary.
class EstimateSheet : public EstimateFixture {
protected:
    // The fee result: works class 一类工程, no site note, factor 1.05, every
    // amount 0 but those given.
    void fees(const Fields& given)
    {
        Fields all = {{"gclb", QStringLiteral("一类工程")}, {"gd", QVariant()}, {"gsfactor", 1.05}};
        for (const char* field : {"jjzjf", "dezjf", "bxjzjf", "jjrgf", "dergf", "bxjrgf", "jjclf", "declf", "bxjclf",
                                  "jjcjf", "decjf", "bxjcjf", "sgf", "sgfbxj", "xxgcf1", "xxgcf2", "xxgcf3", "zxf",
                                  "jjgcfhj", "gcfhj", "bxjgcfhj"})
            all.emplace_back(field, 0.0);
        for (const auto& [name, value] : given) {
            auto known = std::find_if(all.begin(), all.end(),
                                      [&](const auto& field) { return qstrcmp(field.first, name) == 0; });
            known->second = value;
        }
        insertRow("gystableres", all);
    }
    void summary(Fields given)
    {
        given.emplace_back("qfid", 1);
        insertRow("qfhzb1", given);
    }

    Sheet sheet(EstimateForm form, bool market = true)
    {
        Result<SheetBook> book = makeEstimateSheet(project, form, market);
        EXPECT_TRUE(book.ok()) << book.status().text().toStdString();
        return book.ok() ? book->sheets.front() : Sheet();
    }

    // A row as shown, its cells joined by "|".
    static QString row(const Sheet& s, int r, int columns = 9)
    {
        QStringList cells;
        for (int c = 1; c <= columns; ++c)
            cells.append(s.text(r, c));
        return cells.join(QLatin1Char('|'));
    }
    // Rows first..last of the sheet.
    static QStringList rows(const Sheet& s, int first, int last, int columns = 9)
    {
        QStringList all;
        for (int r = first; r <= last; ++r)
            all.append(row(s, r, columns));
        return all;
    }

    // Two tables: the rounding example (a letter after the quota number)
    // and a plain one without a letter.
    void twoTables()
    {
        Item a;
        a.number = 1;
        a.quotaNo = QStringLiteral("1001");
        a.kind = QStringLiteral("Z");
        a.quantity = 2;
        a.unitQuantity = 10;
        a.adjust = 1.25;
        a.price = {36, 40, 38};
        addItem(a);
        Item b;
        b.number = 2;
        b.quotaNo = QStringLiteral("2002");
        b.kind = QVariant();
        b.name = QStringLiteral("基床夯实");
        b.unit = QStringLiteral("m2");
        b.quantity = 3;
        b.price = {10, 12, 11};
        addItem(b);
    }

    // The fee result of the layout examples: the base split that has to move
    // one unit, a market split that already adds up.
    void feeResult()
    {
        fees({{"jjzjf", 61.2}, {"jjrgf", 10.4}, {"jjclf", 20.4}, {"jjcjf", 30.4},
              {"dezjf", 46.2}, {"dergf", 10}, {"declf", 20}, {"decjf", 16.2},
              {"sgf", 300.5}, {"jjgcfhj", 200}, {"gcfhj", 400}});
        summary({{"gjbh1", QStringLiteral(" 1-5,8 ")}, {"jj1", 12.5}, {"scj1", 12.4}, {"bxj1", 3}});
    }

    QStringList exported(int code, int estimateKind, bool market)
    {
        state.workDir = dir.path();
        state.estimateKind = estimateKind;
        ReportActions actions;
        installEstimateSheets(actions);
        OutputOptions options;
        options.market = market;
        options.excel = true;
        host.opened.clear();
        prompter.pickOffered(); // the report's name in the working folder
        Dispatcher(actions, host, prompter, state, state.project, project).run(output::code(code), options);
        EXPECT_TRUE(host.unavailable.isEmpty()) << host.unavailable.join(",").toStdString();
        return host.opened;
    }
    TestState state;
    ScriptedPrompter prompter;
    RecordingHost host;
};

const QString kBlankRow(8, QLatin1Char('|'));

TEST_F(EstimateSheet, TheEstimateSheetFillsTheLayoutBetweenItsHeadAndItsSignOffLine)
{
    twoTables();
    feeResult();
    run("update info set gcmc = ?, gcdh = ?", {QStringLiteral("码头工程"), QStringLiteral("P1")});
    const Sheet s = sheet(EstimateForm::Estimate);

    // The head: the layout's title and column heads, the header cells filled.
    EXPECT_EQ(s.text(1, 1), "单位工程概算表");
    EXPECT_EQ(row(s, 2), "工程名称：码头工程||||工程代号：P1||一类工程||");
    EXPECT_EQ(row(s, 3), "序号|定额编号|分部分项工程名称|单位|工程量|基价（元）||市场价（元）|");
    EXPECT_EQ(row(s, 4), "|||||单价|合价|单价|合价");
    // Items in 5-6, direct cost 7-11, one category, fee total, surcharge and
    // special fees (none: empty, as on paper), total, one blank row, the
    // sign-off line; the spare rows are gone.
    EXPECT_EQ(rows(s, 5, 18),
              QStringList({"1|1001Z|抛石基床|m3|2.00|4.50|9|5.00|10",
                           "2|2002|基床夯实|m2|3.00|10.00|30|12.00|36",
                           "定额直接费合计：||||||58||44",
                           "定额直接费合计：          (概算扩大系数：1.05)||||||61||46",
                           "||人工费||||10||10",
                           "||材料费||||21||20",
                           "||船机费||||30||16",
                           "|一般水工工程:1-5,8|||||13||12",
                           "各项取费合计：||||||||301",
                           "小型工程增加费：||||||||",
                           "专项费用：||||||||",
                           "建筑工程费合计：||||||200||400",
                           kBlankRow,
                           "审核：|||复核：|||编制：||"}));
    EXPECT_EQ(s.maxRow(), 18);

    // The heads' merged ranges stay where they were.
    for (const char* merged : {"A1:I1", "A3:A4", "F3:G3", "H3:I3"})
        EXPECT_NE(s.mergeAt(CellRange::parse(merged)->row1, CellRange::parse(merged)->col1), nullptr) << merged;
    EXPECT_EQ(s.merges().size(), 8u);

    // Item rows are bordered like the spare item row, the summary rows like
    // the first summary row; the blank row before the sign-off line is not.
    EXPECT_EQ(s.format(6, 3).border(Side::Left), kBorderThin);
    EXPECT_EQ(s.format(12, 1).border(Side::Left), kBorderThin);
    EXPECT_EQ(s.format(12, 3).border(Side::Left), kBorderNone);
    EXPECT_EQ(s.format(12, 7).border(Side::Left), kBorderThin);
    EXPECT_EQ(s.format(17, 7).border(Side::Left), kBorderNone);
    // Numbers are numbers under the format of their pattern; a quota number
    // with a letter is a text.
    EXPECT_TRUE(s.isNumber(5, 1));
    EXPECT_FALSE(s.isNumber(5, 2));
    EXPECT_TRUE(s.isNumber(6, 2));
    EXPECT_DOUBLE_EQ(s.number(5, 6), 4.5);
    EXPECT_EQ(s.format(5, 6).numberFormat, "0.00");
    EXPECT_EQ(s.format(5, 7).numberFormat, "0");
    EXPECT_DOUBLE_EQ(s.number(7, 7), 58);
    EXPECT_EQ(s.format(7, 7).numberFormat, "0");
}

// Tables changed since the fee run: the first summary row says that the
// totals below are the last run's; the rows follow it unchanged.
TEST_F(EstimateSheet, AStaleFeeResultIsSaidAboveTheFeeSummary)
{
    twoTables();
    feeResult();
    run("update qfhzb1 set qfid = 0");
    for (const EstimateForm form : {EstimateForm::Estimate, EstimateForm::Budget, EstimateForm::Investment}) {
        SCOPED_TRACE(static_cast<int>(form));
        const Sheet s = sheet(form);
        EXPECT_EQ(s.text(7, 1), staleTotalsNote());
        EXPECT_TRUE(s.text(7, 1).contains(QStringLiteral("以下定额直接费合计及其下各行均为上次取费的结果")));
        EXPECT_TRUE(s.text(8, 1).startsWith(QStringLiteral("定额直接费合计：")));
        EXPECT_EQ(s.format(8, 1).border(Side::Left), s.format(7, 1).border(Side::Left));
    }
    // A current result has no such line.
    run("update qfhzb1 set qfid = 1");
    EXPECT_TRUE(sheet(EstimateForm::Estimate).text(7, 1).startsWith(QStringLiteral("定额直接费合计：")));
}

TEST_F(EstimateSheet, WithoutAFeeResultTheTableEndsWithItsItems)
{
    twoTables();
    for (const EstimateForm form : {EstimateForm::Estimate, EstimateForm::Budget, EstimateForm::Investment}) {
        SCOPED_TRACE(static_cast<int>(form));
        const int columns = form == EstimateForm::Budget ? 12 : 9;
        const Sheet s = sheet(form, false);
        // No works class or site note in the head.
        EXPECT_TRUE(s.isBlank(2, form == EstimateForm::Budget ? 9 : 7));
        EXPECT_EQ(s.text(3, 8), "比选价（元）");
        // Items, the first summary row saying that the fees were not
        // calculated, a blank row, the sign-off line.
        EXPECT_EQ(s.text(5, 9), "10");
        EXPECT_EQ(s.text(6, 2), "2002");
        EXPECT_EQ(row(s, 7, columns), feesNotCalculatedNote() + QString(columns - 1, QLatin1Char('|')));
        EXPECT_TRUE(s.text(7, 1).contains(QStringLiteral("本工程未取费")));
        EXPECT_EQ(s.format(7, 7).border(Side::Top), kBorderThin);
        EXPECT_EQ(row(s, 8, columns), QString(columns - 1, QLatin1Char('|')));
        EXPECT_EQ(s.format(8, 7).border(Side::Top), kBorderNone);
        EXPECT_FALSE(s.text(9, 1).isEmpty());
        EXPECT_EQ(s.maxRow(), 9);
    }
}

TEST_F(EstimateSheet, AProjectWithoutTablesStartsItsSummaryUnderTheHeads)
{
    fees({{"jjzjf", 10}, {"jjrgf", 10}, {"sgf", 1}, {"jjgcfhj", 11}});
    const Sheet s = sheet(EstimateForm::Estimate);
    EXPECT_EQ(row(s, 5), "定额直接费合计：||||||10||");
    EXPECT_EQ(rows(s, 10, 14), QStringList({"各项取费合计：||||||||1", "小型工程增加费：||||||||", "专项费用：||||||||",
                                            "建筑工程费合计：||||||11||", kBlankRow}));
    EXPECT_EQ(s.text(15, 1), "审核：");
}

TEST_F(EstimateSheet, HeaderCellsOfEachForm)
{
    fees({{"gd", QStringLiteral("外海，孤岛")}});
    run("update info set gcmc = null, gcdh = null");
    const Sheet estimate = sheet(EstimateForm::Estimate);
    EXPECT_EQ(row(estimate, 2), "工程名称：||||||一类工程|外海，孤岛|");
    const Sheet investment = sheet(EstimateForm::Investment, false);
    EXPECT_EQ(investment.text(1, 1), "单位工程估算表");
    EXPECT_EQ(row(investment, 2), "工程名称：||||||一类工程|外海，孤岛|");
    EXPECT_EQ(investment.text(3, 8), "比选价（元）");

    run("update info set gcmc = 'X', gcdh = 'B7'");
    const Sheet budget = sheet(EstimateForm::Budget);
    EXPECT_EQ(budget.text(1, 1), "单位工程预算表");
    EXPECT_EQ(row(budget, 2, 12), "工程名称：X|||||工程代号：B7|||一类工程|外海，孤岛||");
    EXPECT_EQ(budget.text(3, 8), "市场价（元）");
    EXPECT_EQ(row(budget, 4, 12), "|||||单价|合价|单价|合价|人工费|材料费|船机费");
}

TEST_F(EstimateSheet, ItemRowsShowTheRoundedUnitPricesAndTheirAmounts)
{
    struct Case {
        const char* what;
        double quantity;
        int unitQuantity;
        double adjust;
        std::array<double, 3> price;
        QVariant kind;
        const char* market;     // the row in a market-price pass
        const char* comparison; // columns 8 and 9 in a comparison-price pass
    };
    const Case cases[] = {
        {"adjusted, a letter", 2, 10, 1.25, {36, 40, 38}, QStringLiteral("Z"), "1|1001Z|抛石基床|m3|2.00|4.50|9|5.00|10",
         "4.75|10"},
        {"coefficient 0 counts as 1, empty letter", 2.5, 1, 0, {10.005, 3.333, 1}, QStringLiteral(""),
         "2|1001|抛石基床|m3|2.50|10.01|25|3.33|8", "1.00|3"},
        {"the unit price is rounded before the quantity multiplies it", 3, 3, 1, {10, 20, 1}, QVariant(),
         "3|1001|抛石基床|m3|3.00|3.33|10|6.67|20", "0.33|1"},
        {"no quota unit quantity: no price", 4, 0, 1, {10, 20, 30}, QVariant(), "4|1001|抛石基床|m3|4.00||||", "|"},
        {"a quantity with a third decimal shows it, as its amounts are priced at it", 12.125, 1, 1, {3, 5, 7},
         QVariant(), "5|1001|抛石基床|m3|12.125|3.00|36|5.00|61", "7.00|85"},
    };
    int n = 0;
    for (const Case& c : cases) {
        Item t;
        t.number = ++n;
        t.quantity = c.quantity;
        t.unitQuantity = c.unitQuantity;
        t.adjust = c.adjust;
        t.price = c.price;
        t.kind = c.kind;
        addItem(t);
    }
    const Sheet market = sheet(EstimateForm::Estimate, true);
    const Sheet comparison = sheet(EstimateForm::Investment, false);
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ(row(market, 5 + i), cases[i].market);
        EXPECT_EQ(comparison.text(5 + i, 8) + "|" + comparison.text(5 + i, 9), cases[i].comparison);
        // The investment sheet's items carry no factor.
        EXPECT_EQ(row(comparison, 5 + i, 7), row(market, 5 + i, 7));
    }
    EXPECT_TRUE(market.isNumber(6, 2)); // 1001 with an empty letter is a number
    EXPECT_EQ(market.format(5, 5).numberFormat, QStringLiteral("0.00"));
    EXPECT_EQ(market.format(9, 5).numberFormat, QStringLiteral("0.000"));
}

// Direct cost rows of the estimate sheet: column 7 of the expanded total,
// labour, material and ship/machine rows for the base-price fields given.
TEST_F(EstimateSheet, TheDirectCostPartsAddUpToTheExpandedTotal)
{
    struct Case {
        const char* what;
        double total, labour, material, machine;
        const char* column7; // expanded total, labour, material, machine
    };
    const Case cases[] = {
        {"odd difference to material", 61.2, 10.4, 20.4, 30.4, "61 10 21 30"},
        {"+3: two to material, one to machine", 63, 10, 20, 30, "63 10 22 31"},
        {"-3: two from material, one from machine", 57, 10, 20, 30, "57 10 18 29"},
        {"+2: one each", 62, 10, 20, 30, "62 10 21 31"},
        {"material 0: all to machine", 43, 10, 0.4, 30, "43 10  33"},
        {"machine 0: all to material", 33, 10, 20, 0.3, "33 10 23 "},
        {"parts that add up stay", 60.4, 10.4, 20.4, 29.6, "60 10 20 30"},
        {"labour under a half", 50, 0.4, 20, 30, "50  20 30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fees({{"jjzjf", c.total}, {"jjrgf", c.labour}, {"jjclf", c.material}, {"jjcjf", c.machine}});
        const Sheet s = sheet(EstimateForm::Estimate);
        EXPECT_EQ(QStringList({s.text(6, 7), s.text(7, 7), s.text(8, 7), s.text(9, 7)}).join(' '), c.column7);
    }
}

TEST_F(EstimateSheet, TheExtraPriceColumnTakesThePassesFieldsAndItsOwnSplit)
{
    fees({{"gsfactor", 1}, {"jjzjf", 100}, {"jjrgf", 100},
          {"dezjf", 99.6}, {"dergf", 33.4}, {"declf", 33.4}, {"decjf", 33.4},
          {"bxjzjf", 97}, {"bxjrgf", 33}, {"bxjclf", 33}, {"bxjcjf", 33}});
    const QStringList market = rows(sheet(EstimateForm::Estimate, true), 5, 9);
    EXPECT_EQ(market, QStringList({"定额直接费合计：||||||100||100",
                                   "定额直接费合计：          (概算扩大系数：1)||||||100||100",
                                   "||人工费||||100||33", "||材料费||||||34", "||船机费||||||33"}));
    const QStringList comparison = rows(sheet(EstimateForm::Estimate, false), 5, 9);
    EXPECT_EQ(comparison.mid(2), QStringList({"||人工费||||100||33", "||材料费||||||32", "||船机费||||||32"}));

    // A factor of 0 leaves the amounts before it empty.
    fees({{"gsfactor", 0}, {"jjzjf", 100}});
    EXPECT_EQ(row(sheet(EstimateForm::Estimate), 5), "定额直接费合计：||||||||");
}

TEST_F(EstimateSheet, WorksCategoriesInUseWithTheirRangeLists)
{
    fees({});
    summary({{"gjbh1", QStringLiteral("3")}, {"jj1", 0}, {"scj1", 50}, {"bxj1", 50},
             {"gjbh2", QStringLiteral(" 1-5,8 ")}, {"jj2", 12.5}, {"scj2", 12.4}, {"bxj2", 0.5},
             {"gjbh5", QVariant()}, {"jj5", 0.4}, {"scj5", 1000000}, {"bxj5", 0},
             {"gjbh9", QStringLiteral("")}, {"jj9", 100}, {"scj9", 9.62}, {"bxj9", -12.5},
             {"gjbh10", QStringLiteral("4 - 6")}, {"jj10", 2}, {"scj10", 2}, {"bxj10", 2}});
    struct Case {
        EstimateForm form;
        bool market;
        QStringList rows; // from the first category row on
    };
    const Case cases[] = {
        {EstimateForm::Estimate, true,
         {"|外购橡胶护弦（水工）:1-5,8|||||13||12", "||||||||1000000", "|堆场道路工程:|||||100||10",
          "|大型土石方工程(机械施工):4 - 6|||||2||2"}},
        {EstimateForm::Estimate, false,
         {"|外购橡胶护弦（水工）:1-5,8|||||13||1", "||||||||", "|堆场道路工程:|||||100||-13",
          "|大型土石方工程(机械施工):4 - 6|||||2||2"}},
        {EstimateForm::Budget, true,
         {"|外购橡胶护弦(水工):1-5,8|||||13||12", "||||||||1000000",
          "|堆场道路工程:|||||100||10", "|大型土石方工程(机械施工):4 - 6|||||2||2"}},
        // Raised by 1.05: 12.5 -> 13.125, 0.4 -> 0.42, 100 -> 105, 9.62 -> 10.101.
        {EstimateForm::Investment, true,
         {"|外购橡胶护弦（水工）:1-5,8|||||13||13", "||||||||1050000", "|堆场道路工程:|||||105||10",
          "|大型土石方工程(机械施工):4 - 6|||||2||2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.form) * 2 + c.market);
        const Sheet s = sheet(c.form, c.market);
        // The category rows follow the last direct-cost row without a gap.
        const int first = c.form == EstimateForm::Budget ? 6 : c.form == EstimateForm::Investment ? 9 : 10;
        EXPECT_EQ(rows(s, first, first + 3), c.rows);
        EXPECT_EQ(s.text(first + 4, 1), "各项取费合计：");
    }
}

TEST_F(EstimateSheet, ClosingRowsOfEachForm)
{
    // No base split to speak of: the closing rows start after four rows of
    // direct cost (three in the investment sheet, none in the budget).
    struct Case {
        const char* what;
        EstimateForm form;
        bool market;
        Fields fields;
        QStringList rows;
    };
    const Case cases[] = {
        // The printout's rows, the amounts of 0 empty.
        {"fees and total only", EstimateForm::Estimate, true, {{"sgf", 12.5}, {"jjgcfhj", 0.4}, {"gcfhj", 99.5}},
         {"各项取费合计：||||||||13", "小型工程增加费：||||||||", "专项费用：||||||||", "建筑工程费合计：||||||||100",
          kBlankRow}},
        {"every row, comparison pass", EstimateForm::Estimate, false,
         {{"sgfbxj", 7}, {"xxgcf2", 1}, {"xxgcf3", 2}, {"zxf", 3}, {"jjgcfhj", 4}, {"bxjgcfhj", 5}},
         {"各项取费合计：||||||||7", "小型工程增加费：||||||||2", "专项费用：||||||3||3",
          "建筑工程费合计：||||||4||5"}},
        {"a comparison surcharge alone shows as the printout shows it", EstimateForm::Estimate, false,
         {{"xxgcf3", 50}, {"zxf", 0.3}, {"bxjgcfhj", 1}},
         {"各项取费合计：||||||||", "小型工程增加费：||||||||50", "专项费用：||||||||", "建筑工程费合计：||||||||1"}},
        // The base price where the printed budget shows one: the special
        // fees (and the surcharge), not the fees or the total.
        {"budget: base-price amounts as on paper", EstimateForm::Budget, true,
         {{"sgf", 0.4}, {"xxgcf2", 6}, {"zxf", 100}, {"jjgcfhj", 4}, {"gcfhj", 200}},
         {"各项取费合计：||||||||", "小型工程增加费：||||||||6", "专项费用：||||||100||100",
          "建筑工程费合计：||||||||200"}},
        // The special fees stand in the total once, not raised: 1.05 x (100
        // - 20) + 20 = 104, 1.05 x (200 - 20) + 20 = 209.
        {"investment: raised but for the special fees", EstimateForm::Investment, true,
         {{"sgf", 300}, {"xxgcf2", 0.4}, {"zxf", 20}, {"jjgcfhj", 100}, {"gcfhj", 200}},
         {"各项取费合计：||||||||315", "小型工程增加费：||||||||", "专项费用：||||||20||20",
          "建筑工程费估算合计：||||||104||209"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fees(c.fields);
        const Sheet s = sheet(c.form, c.market);
        const int first = c.form == EstimateForm::Budget ? 6 : c.form == EstimateForm::Investment ? 9 : 10;
        EXPECT_EQ(rows(s, first, first + static_cast<int>(c.rows.size()) - 1), c.rows);
    }
}

TEST_F(EstimateSheet, BudgetRowsSplitTheExtraAmountIntoItsParts)
{
    struct Case {
        const char* what;
        std::array<double, 3> parts; // per quota unit at the market price
        double price;
        const char* columns; // 9 to 12
    };
    const Case cases[] = {
        // Each part the table's own, what the amount leaves to the largest.
        {"one short: the largest, the first of equals", {33, 33, 33}, 100, "100|34|33|33"},
        {"three over: the largest gives them up", {33, 33, 33}, 97, "97|31|33|33"},
        {"no ship/machine: the largest takes it", {33, 34, 0}, 100, "100|33|67|0"},
        {"no material: none goes to it", {33, 0, 0}, 100, "100|100|0|0"},
        {"adding up already", {30, 30, 40}, 100, "100|30|30|40"},
    };
    int n = 0;
    for (const Case& c : cases) {
        Item t;
        t.number = ++n;
        t.price = {1, c.price, 5};
        t.marketParts = c.parts;
        t.comparisonParts = {1, 2, 2};
        addItem(t);
    }
    fees({{"gsfactor", 1}, {"jjzjf", 12.5}, {"dezjf", 99.6}, {"dergf", 33.4}, {"declf", 33.4}, {"decjf", 33.4},
          {"bxjzjf", 0.2}, {"bxjrgf", 0.2}});
    const Sheet market = sheet(EstimateForm::Budget, true);
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(cases[i].what);
        QStringList columns;
        for (int c = 9; c <= 12; ++c)
            columns.append(market.text(5 + i, c));
        EXPECT_EQ(columns.join('|'), cases[i].columns);
    }
    // The direct-cost row: "#0" shows 0 where the estimate sheet shows nothing.
    EXPECT_EQ(row(market, 5 + n, 12), "定额直接费合计：||||||13||100|33|34|33");
    const Sheet comparison = sheet(EstimateForm::Budget, false);
    EXPECT_EQ(row(comparison, 5, 12), "1|1001Z|抛石基床|m3|1.00|1.00|1|5.00|5|1|2|2");
    EXPECT_EQ(row(comparison, 5 + n, 12), "定额直接费合计：||||||13||0|0|0|0");
}

// Each amount is raised first, then material and ship/machine are made to
// add up to the raised direct cost, as on paper.
TEST_F(EstimateSheet, TheInvestmentSheetsPartsAddUpToItsRaisedDirectCost)
{
    struct Case {
        double total, labour, material, machine;
        const char* column7; // total, labour, material, machine
    };
    const Case cases[] = {
        {90.4, 30.4, 40.4, 19.6, "95 32 42 21"},
        {91, 30.4, 40.4, 20.4, "96 32 43 21"},
        // 31 + 42 + 21 raised one by one fall a yuan short of 95: split
        // before the factor the rows would print 94 under 95.
        {90.2, 29.6, 40.4, 20.2, "95 31 43 21"},
    };
    for (const Case& c : cases) {
        fees({{"gsfactor", 1.03}, {"jjzjf", c.total}, {"jjrgf", c.labour}, {"jjclf", c.material}, {"jjcjf", c.machine},
              {"bxjzjf", c.total}, {"bxjrgf", c.labour}, {"bxjclf", c.material}, {"bxjcjf", c.machine}});
        const Sheet s = sheet(EstimateForm::Investment, false);
        EXPECT_EQ(s.text(5, 1), "定额直接费合计：          (估算扩大系数：1.05)");
        EXPECT_EQ(QStringList({s.text(5, 7), s.text(6, 7), s.text(7, 7), s.text(8, 7)}).join(' '), c.column7);
        EXPECT_EQ(QStringList({s.text(5, 9), s.text(6, 9), s.text(7, 9), s.text(8, 9)}).join(' '), c.column7);
        EXPECT_EQ(QStringList({s.text(6, 3), s.text(7, 3), s.text(8, 3)}).join(' '), "人工费 材料费 船机费");
    }
}

// The investment estimate is signed with the project's compiler and checker,
// as on paper; the other forms leave the names to the pen.
TEST_F(EstimateSheet, TheInvestmentSheetSignsWithTheNamesOfTheProject)
{
    twoTables();
    feeResult();
    run("update info set bzr = ?, jhr = ?", {QStringLiteral("张工"), QStringLiteral("李工")});
    const Sheet investment = sheet(EstimateForm::Investment);
    const int last = investment.maxRow();
    EXPECT_EQ(row(investment, last), "备注：|||编制：张工|||校核：李工||");
    const Sheet estimate = sheet(EstimateForm::Estimate);
    EXPECT_EQ(row(estimate, estimate.maxRow()), "审核：|||复核：|||编制：||");
}

TEST_F(EstimateSheet, ATableThatCannotBeComputedFailsBeforeAnythingIsBuilt)
{
    twoTables();
    run("update dejg set degcl = null where gjbxh = 2");
    Result<SheetBook> book = makeEstimateSheet(project, EstimateForm::Estimate, true);
    ASSERT_FALSE(book.ok());
    EXPECT_TRUE(book.status().userText().contains(QStringLiteral("第2号估价表的工程量为空")));
}

// ----- The exports as the output window runs them ----------------------------

TEST_F(EstimateSheet, EachKindOfProjectGetsItsFormOrNone)
{
    twoTables();
    EXPECT_EQ(exported(51, 1, true), QStringList({dir.path() + "单位工程概算表（市场价）.xlsx"}));
    EXPECT_EQ(exported(51, 2, false), QStringList({dir.path() + "单位工程预算表（比选价）.xlsx"}));
    EXPECT_EQ(exported(77, 1, false), QStringList({dir.path() + "单位工程估算表（比选价）.xlsx"}));
    for (const char* name : {"单位工程概算表（市场价）", "单位工程预算表（比选价）", "单位工程估算表（比选价）"})
        EXPECT_TRUE(QFile::exists(dir.path() + QString::fromUtf8(name) + ".xlsx")) << name;
    // An investment estimate of a budget, or a project of neither kind: no
    // workbook and no message.
    EXPECT_EQ(exported(77, 2, true), QStringList());
    EXPECT_EQ(exported(51, 3, true), QStringList());
    EXPECT_EQ(exported(77, 0, true), QStringList());
    EXPECT_TRUE(prompter.messages.isEmpty());
    EXPECT_EQ(QDir(dir.path()).entryList({"*.xlsx"}).size(), 3);
}

// A workbook that no program opens is still written: the estimator is told
// where it is, as a success, not in an error box.
TEST_F(EstimateSheet, AWrittenWorkbookThatNothingOpensIsToldWithTheInformationIcon)
{
    twoTables();
    host.openFails = true;
    const QString path = dir.path() + "单位工程概算表（市场价）.xlsx";
    EXPECT_EQ(exported(51, 1, true), QStringList({path}));
    EXPECT_TRUE(QFile::exists(path));
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_EQ(prompter.messages[0],
              QStringLiteral("Excel文件已经写成：") + QDir::toNativeSeparators(path) + QStringLiteral("\n没有程序能打开它。"));
    EXPECT_EQ(prompter.icons, QList<Prompter::Icon>({Prompter::Icon::Information}));
}

TEST_F(EstimateSheet, AProjectThatCannotBeReadIsReportedAndNothingIsWritten)
{
    twoTables();
    run("update dejg set dejj = null where gjbxh = 1");
    EXPECT_EQ(exported(51, 1, true), QStringList());
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages[0].contains(QStringLiteral("第1号估价表的基价为空")))
        << prompter.messages[0].toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList({"*.xlsx"}), QStringList());
}

// The workbook as the spreadsheet application reads it: a quay of five
// tables whose fees the fee run calculated, exported at the market price.
TEST_F(EstimateSheet, TheWorkbookReadsBackWithItsCellsFormatsAndMerges)
{
    run("update info set gcmc = ?", {QStringLiteral("某港区散货码头工程")});
    addQuayTables({"基槽挖泥", "抛石基床", "沉箱预制", "胸墙现浇混凝土", "卸荷板安装"});
    runFeeRun(state, 1, {"1-2", "3", "", "", "", "", "", "4-5", "", "", "", "", "", ""});

    const QStringList opened = exported(51, 1, true);
    ASSERT_EQ(opened.size(), 1) << prompter.messages.join(" | ").toStdString();
    const QString path = opened[0];
    // What the sheet model holds is what the file holds.
    const Sheet model = sheet(EstimateForm::Estimate, true);
    const xlsxreadback::SheetXml x = xlsxreadback::readSheet(path, 1);
    const std::vector<xlsxreadback::CellStyle> styles = xlsxreadback::readStyles(path);
    const auto formatOf = [&](const QString& cell) { return styles.at(static_cast<size_t>(x.styles.at(cell))).numberFormat; };

    EXPECT_TRUE(xlsxreadback::zipMember(path, "xl/workbook.xml").contains("name=\"概算表\""));
    EXPECT_EQ(x.cells.at("A1"), "单位工程概算表");
    EXPECT_EQ(x.cells.at("A2"), "工程名称：某港区散货码头工程");
    EXPECT_EQ(x.cells.at("E2"), "工程代号：P1");
    EXPECT_EQ(x.cells.at("G2"), model.text(2, 7));
    EXPECT_EQ(x.cells.at("H3"), "市场价（元）");
    EXPECT_EQ(x.merges, (QStringList{"A1:I1", "A3:A4", "B3:B4", "C3:C4", "D3:D4", "E3:E4", "F3:G3", "H3:I3"}));
    EXPECT_TRUE(x.landscape);
    EXPECT_FALSE(x.gridLines);

    // Item rows 5-9: numbers as numbers under their formats, "1007Z" a text.
    EXPECT_EQ(x.cells.at("A5"), "1");
    EXPECT_EQ(x.types.at("A5"), "");
    EXPECT_EQ(x.cells.at("B5"), "1007Z");
    EXPECT_EQ(x.types.at("B5"), "s");
    EXPECT_EQ(x.cells.at("B9"), "1035");
    EXPECT_EQ(x.types.at("B9"), "");
    EXPECT_EQ(x.cells.at("C6"), "抛石基床");
    EXPECT_EQ(x.cells.at("E5"), "120.5");
    EXPECT_EQ(formatOf("E5"), "0.00");
    // 1037.25 / 10 = 103.725 rounds up to 103.73; 120.5 x 103.73 = 12499.465.
    EXPECT_EQ(x.cells.at("F5"), "103.73");
    EXPECT_EQ(formatOf("F5"), "0.00");
    EXPECT_EQ(x.cells.at("G5"), "12499");
    EXPECT_EQ(formatOf("G5"), "0");
    EXPECT_EQ(formatOf("I5"), "0");
    EXPECT_TRUE(styles.at(static_cast<size_t>(x.styles.at("C7"))).borderLeft);
    EXPECT_FALSE(styles.at(static_cast<size_t>(x.styles.at("C18"))).borderLeft);

    // Every cell of the model is in the file as shown, rows 5 to the end.
    for (int r = 5; r <= model.maxRow(); ++r) {
        for (int c = 1; c <= 9; ++c) {
            const QString ref = CellRange{r, c, r, c}.toString();
            SCOPED_TRACE(ref.toStdString());
            if (model.isBlank(r, c)) {
                EXPECT_EQ(x.cells.count(ref), 0u);
            } else if (model.isNumber(r, c)) {
                EXPECT_DOUBLE_EQ(x.cells.at(ref).toDouble(), model.number(r, c));
                const QString format = model.format(r, c).numberFormat;
                EXPECT_EQ(formatOf(ref), format.isEmpty() ? QStringLiteral("General") : format);
            } else {
                EXPECT_EQ(x.cells.at(ref), model.text(r, c));
            }
        }
    }
    // Five items, five direct-cost rows, three categories, fee total,
    // surcharge, special fees and total, a blank row, the sign-off line.
    EXPECT_EQ(x.cells.at("A10"), "定额直接费合计：");
    EXPECT_EQ(x.cells.at("C14"), "船机费");
    EXPECT_EQ(x.cells.at("B15"), "一般水工工程:1-2");
    EXPECT_EQ(x.cells.at("B16"), "外购橡胶护弦（水工）:3");
    EXPECT_EQ(x.cells.at("B17"), "陆域构筑物工程:4-5");
    EXPECT_EQ(x.cells.at("A18"), "各项取费合计：");
    EXPECT_EQ(x.cells.at("A19"), "小型工程增加费：");
    EXPECT_EQ(x.cells.at("A20"), "专项费用：");
    EXPECT_EQ(x.cells.at("A21"), "建筑工程费合计：");
    EXPECT_EQ(x.cells.count("A22"), 0u);
    EXPECT_EQ(x.cells.at("A23"), "审核：");
    // The direct cost's parts add up to the expanded total in both columns.
    for (const char* col : {"G", "I"}) {
        const auto at = [&](int r) {
            const QString ref = col + QString::number(r);
            return x.cells.count(ref) ? x.cells.at(ref).toDouble() : 0.0;
        };
        EXPECT_DOUBLE_EQ(at(12) + at(13) + at(14), at(11)) << col;
    }
}

} // namespace
