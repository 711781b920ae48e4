/*
 * Drives the table editor the way its window would and checks the lines, totals, questions and
 * files that result. A test stores tables with addTable, loads one with open, chooses an operation
 * and a line, then enters a code and a consumption. Answers to questions must be queued in the
 * prompter before the step that asks them, and its recorded messages and prompts are compared
 * afterwards. The three prices of a line stand in the order base, market, comparison. The editor
 * and the prompter keep their state between steps, so the order of calls within a test matters.
 */
#include "editorfixture.h"

#include "common/numtext.h"
#include "estimate/shiftprice.h"

#include <functional>

using editor::EditOp;
using editor::Focus;
using editor::TableOrigin;

namespace {

using TableEditorTest = EditorFixture;

class TableEditor : public TableEditorTest {};

TEST_F(TableEditor, LoadingShowsKindsNamesAndRoundedPrices)
{
    // The value after the prices is the line's kind, which picks the mark in column 0: 2 shows 换
    // and 10 shows 砼. The value after that brackets the line, as in the fifth one here.
    addTable(1, {.tzxs = 0},
             {{"50-  1- 1", 2.5, {3.3, 95, 88}},
              {" 4-  1- 8", 1.23456, {12.3456, 475, 455}, 2},
              {"27- 46- 1", 3, {3.456, 4, 5}},
              {"BC999", 1, {1, 1, 1}},
              {" 5-  9- 1", 2.5, {55, 95, 88}, 0, 1},
              {" 4-  1- 8", 0.3, {320, 475, 455}, 10}});
    open(1);

    EXPECT_EQ(editor.caption(), QStringLiteral("估价表编辑--定额编号：1001"));
    EXPECT_EQ(column(0), (std::vector<QString>{"1", "2 换", "3", "4", "5", "6 砼"}));
    EXPECT_EQ(editor.cellText(1, 1), QStringLiteral("人工"));
    // Column 6 is consumption x price in the current basis: 2.5 x 3.3 = 8.25.
    EXPECT_EQ(editor.cellText(1, 6), QStringLiteral("8.25"));
    EXPECT_EQ(editor.cellText(2, 4), QStringLiteral("1.235"));
    // The price itself is rounded to three decimals on loading, not just its display: 12.3456 is
    // held as 12.346. The consumption 1.23456 is shown as 1.235 in the same way.
    EXPECT_DOUBLE_EQ(editor.line(2).prices[0], 12.346);
    // A percentage line holds its amounts to the cent and shows them twice.
    EXPECT_DOUBLE_EQ(editor.line(3).prices[0], 3.46);
    EXPECT_EQ(editor.cellText(3, 5), QStringLiteral("3.46"));
    EXPECT_EQ(editor.cellText(3, 6), QStringLiteral("3.46"));
    // A code no library names shows itself before "N/A", as the price tables do.
    EXPECT_EQ(editor.cellText(4, 1), QStringLiteral("BC999 N/A"));
    for (int c = 2; c <= 3; ++c)
        EXPECT_EQ(editor.cellText(4, c), QStringLiteral("N/A"));
    EXPECT_EQ(editor.cellText(5, 4), QStringLiteral("(2.500)"));
    EXPECT_EQ(editor.cellText(5, 6), QStringLiteral("0.00")) << "a bracketed line adds nothing";
    EXPECT_TRUE(editor.linesModified());
    EXPECT_TRUE(editor.unitBoxesReadOnly());
    // A stored coefficient of 0 means 1, and the row says so from now on.
    EXPECT_EQ(editor.coefficientText(), QStringLiteral("1.000"));
    EXPECT_DOUBLE_EQ(table(1).value("tzxs").toDouble(), 1);

    // This table has a letter and holds just the kinds 0, 50 and 60. It loads as unmodified and
    // leaves the unit boxes open, unlike table 1, so kinds 50 and 60 alone do not make a table
    // count as changed.
    addTable(2, {.letter = QStringLiteral("L")},
             {{"50-  1- 1", 1}, {"70-  3- 1", 1, {}, 50}, {" 1-  5- 1", 1, {}, 60}});
    open(2);
    EXPECT_FALSE(editor.linesModified());
    EXPECT_FALSE(editor.unitBoxesReadOnly());
    EXPECT_EQ(column(0), (std::vector<QString>{"1", "2 距", "3 钢"}));
}

TEST_F(TableEditor, PercentageLinesArePricedFromTheLinesAboveThem)
{
    // The consumption of a percentage line is its percentage. At base price the first material
    // percentage gives 3 % of 100 = 3, the second 2 % of the 50 that follows the first = 1, and
    // the machine one 5 % of 150 = 7.5. The total is 100 + 3 + 50 + 1 + 150 + 7.5 = 311.5.
    addTable(1, {},
             {{" 4-  1- 8", 1, {100, 100, 100}},
              {"27- 46- 1", 3},
              {" 5-  9- 1", 1, {50, 50, 50}},
              {"27- 47- 1", 2},
              {"70-  3- 1", 1, {150, 200, 190}},
              {"70- 11-35", 5}});
    open(1);
    editor.recompute();
    const Prices first = editor.line(2).prices;
    EXPECT_DOUBLE_EQ(first[0], 3);
    EXPECT_EQ(editor.cellText(2, 5), QStringLiteral("3.00"));
    EXPECT_EQ(editor.cellText(2, 6), QStringLiteral("3.00"));
    EXPECT_DOUBLE_EQ(editor.line(4).prices[0], 1); // 2 % of the 50 priced after the first one
    EXPECT_DOUBLE_EQ(editor.line(6).prices[1], 10); // 5 % of the ship/machine 200 at market price
    EXPECT_DOUBLE_EQ(pricing.tables[0].dejj, 311.5);
    // The shown price is the total over the unit quantity, times the coefficient: 311.5 / 10 =
    // 31.15, and with 1.5 it is 46.725, shown as 46.73.
    EXPECT_EQ(editor.unitPriceText(), QStringLiteral("31.15"));
    editor.setCoefficientText(QStringLiteral("1.5"));
    editor.confirmCoefficient();
    EXPECT_EQ(editor.unitPriceText(), QStringLiteral("46.73"));
    EXPECT_DOUBLE_EQ(pricing.tables[0].dejj, 311.5); // the coefficient changes the shown price only

    // A second run must reach the same prices. If percentage lines took earlier percentage amounts
    // into their base, each run would raise them.
    editor.recompute();
    EXPECT_EQ(editor.line(2).prices, first);

    // A bracketed line leaves the totals, and bracketing it again restores them.
    pick(EditOp::Bracket, 1);
    EXPECT_EQ(editor.cellText(1, 4), QStringLiteral("(1.000)"));
    EXPECT_DOUBLE_EQ(pricing.tables[0].dejj, 150 + 7.5 + 50 + 0 + 1);
    // The bracket operation is still active after pick, so a double click is enough to toggle the
    // line back.
    editor.doubleClickLine(1);
    EXPECT_DOUBLE_EQ(pricing.tables[0].dejj, 311.5);
}

// The header's number boxes take their numbers as typed; a text that is no
// number leaves the value before it, and Enter names the box.
TEST_F(TableEditor, HeaderBoxesTakeTheirNumbersAsTyped)
{
    addTable(1, {}, {{"50-  1- 1", 1, {42, 95, 88}}});
    open(1);
    editor.setQuantityText(QStringLiteral("12.5x"));
    EXPECT_DOUBLE_EQ(editor.quantity(), 100) << "no number: the quantity before stands";
    EXPECT_EQ(editor.confirmHeader().focus, editor::Focus::QuantityBox);
    EXPECT_EQ(prompter.messages.last(), QStringLiteral("工程量不是数字，请重新输入！"));
    editor.setQuantityText(QStringLiteral("１２.5"));
    EXPECT_DOUBLE_EQ(editor.quantity(), 12.5) << "full-width digits are digits";
    // The cases run in order, each starting from the value the one before left. Halves go to the
    // even neighbour, so 2.5 gives 2 and 3.5 gives 4. 40000 does not fit a qint16 and -2 is
    // negative; both are refused and the 4 stays.
    const struct {
        const char* text;
        qint16 expected;
    } unitQuantities[] = {{"2.5", 2}, {"3.5", 4}, {"40000", 4}, {"-2", 4}};
    for (const auto& c : unitQuantities) {
        editor.setUnitQuantityText(QString::fromUtf8(c.text));
        EXPECT_EQ(editor.unitQuantity(), c.expected) << c.text;
    }
    editor.setUnitText(QStringLiteral(" t "));
    EXPECT_EQ(editor.unitPriceCaption(), QStringLiteral("每t单价(元)："));
    // A unit quantity of 0 leaves the shown price as it was.
    editor.setUnitQuantityText(QStringLiteral("1"));
    editor.confirmHeader();
    EXPECT_EQ(editor.unitPriceText(), QStringLiteral("42.00"));
    editor.setUnitQuantityText(QStringLiteral("0"));
    editor.confirmHeader();
    EXPECT_EQ(editor.unitPriceText(), QStringLiteral("42.00"));
}

// Each number box refuses a value that would not keep its cents with its own
// message, and the focus stays in it; a value that fits but takes the
// table's amounts past what they hold is refused too, by the engine's text.
TEST_F(TableEditor, NumberBoxesRefuseValuesWithoutTheirCents)
{
    addTable(1, {}, {{"50-  1- 1", 1, {42, 95, 88}}, {" 5-  9- 1", 1, {55, 95, 88}}});
    // Sets both header boxes, so a case that tests one of them gives the other a harmless value as
    // well.
    const auto typed = [this](const char* quantity, const char* coefficient) {
        editor.setQuantityText(QString::fromLatin1(quantity));
        editor.setCoefficientText(QString::fromLatin1(coefficient));
    };
    const struct {
        const char* what;
        // The steps are held as a function because they must run after open(1) has loaded the
        // table for their case, not while the array is being built.
        std::function<editor::EditorStep()> enter;
        editor::Focus focus;
        const char* message;
    } cases[] = {
        {"quantity", [&] { typed("99999999999999999", "1"); return editor.confirmHeader(); }, Focus::QuantityBox,
         "工程量超出范围（绝对值须小于10000000000000），请重新输入！"},
        {"quantity whose amounts pass the limit", [&] { typed("9000000000000", "1"); return editor.confirmHeader(); },
         Focus::QuantityBox, "按工程量9000000000000计的金额超出可以计算的范围"},
        {"coefficient", [&] { typed("100", "1e17"); return editor.confirmCoefficient(); }, Focus::CoefficientBox,
         "调整系数超出范围（绝对值须小于10000000000000），请重新输入！"},
        {"coefficient whose amounts pass the limit",
         [&] {
             editor.recompute();
             // 1e12 is below the limit as a coefficient, so this refusal has to come from the
             // amounts it multiplies. That sets the case apart from 1e17, which is refused for its
             // own size and with another message.
             typed("100", "1e12");
             return editor.confirmCoefficient();
         },
         Focus::CoefficientBox, "金额超出可以计算的范围"},
        {"consumption",
         [&] {
             editor.clickLine(2);
             editor.setConsumptionText(QStringLiteral("99999999999999999"));
             return editor.enterConsumption();
         },
         Focus::ConsumptionBox, "消耗量超出范围（绝对值须小于10000000000000），请重新输入！"},
        {"consumption whose amount passes the limit",
         [&] {
             editor.clickLine(2);
             // The consumption itself is within range, but 900000000000 x 55 = 49500000000000 is
             // past the limit for an amount. The message therefore names the line's code rather
             // than the consumption.
             editor.setConsumptionText(QStringLiteral("900000000000"));
             return editor.enterConsumption();
         },
         Focus::ConsumptionBox, "金额超出可以计算的范围（须小于10000000000000），没有写入。请检查工料机“5-  9- 1”"},
        {"market price",
         [&] {
             // One step of the basis leads from the base price to the market price, which is the
             // name the refusal then has to use.
             editor.cyclePriceBasis();
             editor.clickLine(2);
             editor.setPriceText(QStringLiteral("99999999999999999"));
             return editor.enterPrice();
         },
         Focus::PriceBox, "市场价超出范围（绝对值须小于10000000000000），请重新输入！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        open(1);
        // The count is taken after open, so the check below proves that the refused entry gave
        // exactly one message.
        const int shown = int(prompter.messages.size());
        EXPECT_EQ(c.enter().focus, c.focus);
        ASSERT_EQ(int(prompter.messages.size()), shown + 1);
        EXPECT_TRUE(prompter.messages.last().contains(QString::fromUtf8(c.message)))
            << prompter.messages.last().toStdString();
    }
}

TEST_F(TableEditor, EnteredCodesArePricedByOperationAndTable)
{
    // The vessel's market and comparison prices come from the pricing function itself, its last
    // argument being 1 for market and 2 for comparison. The cases below then test the factor put
    // on them and not the shift price calculation.
    Result<double> vesselMarket = pricing::VesselShiftPrice(state, state.project, QStringLiteral("60-  7- 3"), 1);
    Result<double> vesselComparison = pricing::VesselShiftPrice(state, state.project, QStringLiteral("60-  7- 3"), 2);
    ASSERT_TRUE(vesselMarket.ok() && vesselComparison.ok());
    // In a table with wh 1, labour (50-) takes the factor 1.1 and a vessel (60-) 1.25, and the
    // note records it: 42 x 1.1 = 46.2. Machines (70-) and supplementary materials take none. The
    // kind tells how the line came in: 1 for added, 3 for inserted, and 21 for an added line whose
    // base price the user sets.
    const struct {
        const char* name;
        EditOp op;
        int wh;
        const char* typed;
        const char* code;
        Prices prices;
        int kind;
        bool offshore;
        const char* note;
    } cases[] = {
        {"inshore labour", EditOp::Add, 0, "50-1-1", "50-  1- 1", {42, 95, 88}, 1, false, ""},
        {"offshore labour", EditOp::Add, 1, "50-1-1", "50-  1- 1", {46.2, 104.5, 96.8}, 1, true, "1.1"},
        {"offshore vessel", EditOp::Add, 1, "60-7-3", "60-  7- 3",
         {5383.35 * 1.25, *vesselMarket * 1.25, *vesselComparison * 1.25}, 1, true, "1.25"},
        {"offshore machine", EditOp::Add, 1, "70-3-1", "70-  3- 1", {673.42, 823.34, 800.98}, 1, false, ""},
        {"material padded", EditOp::Add, 0, "4-1-8", " 4-  1- 8", {320, 475, 455}, 1, false, ""},
        {"supplementary", EditOp::Add, 1, "bc001", "BC001", {85, 98, 92}, 21, false, ""},
        {"user-priced base", EditOp::Add, 0, "9-10-1", " 9- 10- 1", {1150, 1420, 1380}, 21, false, ""},
        // An inserted line is priced as an added one.
        {"inserted offshore labour", EditOp::Insert, 1, "50-1-1", "50-  1- 1", {46.2, 104.5, 96.8}, 3, true, "1.1"},
    };
    int number = 0;
    for (const auto& c : cases) {
        ++number;
        // The line already there is bracketed, offshore and noted 1.25. A new line that took over
        // any of these flags would fail the checks on offshore, note and bracketed below.
        addTable(number, {.wh = c.wh}, {{" 5-  9- 1", 1, {55, 95, 88}, 0, 1, 1, "1.25"}});
        open(number);
        int n = 2;
        if (c.op == EditOp::Add) {
            editor.chooseOperation(EditOp::Add);
        } else {
            // An insertion has to be confirmed, so the answer is queued before pick. The new line
            // then takes position 1 and pushes the old one down, while an added line stands at 2.
            prompter.answer(Prompter::Answer::Yes);
            pick(EditOp::Insert, 1);
            n = 1;
        }
        editor.setCodeText(QString::fromUtf8(c.typed));
        const editor::EditorStep step = editor.enterCode();
        EXPECT_EQ(step.focus, editor::Focus::ConsumptionBox) << c.name;
        const editor::EditorLine& l = editor.line(n);
        EXPECT_EQ(l.code, QString::fromUtf8(c.code)) << c.name;
        // The factor products are not exact in binary, so the prices are compared with a small
        // tolerance.
        for (size_t k = 0; k < 3; ++k)
            EXPECT_NEAR(l.prices[k], c.prices[k], 1e-9) << c.name << " price " << k;
        EXPECT_EQ(l.kind, c.kind) << c.name;
        EXPECT_EQ(l.offshore, c.offshore) << c.name;
        EXPECT_EQ(l.note, QString::fromUtf8(c.note)) << c.name;
        EXPECT_FALSE(l.bracketed) << c.name;
        EXPECT_EQ(editor.priceText(), num::format(l.prices[0], 2)) << c.name << ": the price box shows the new line";
    }

    // A replaced line: the price box leaves the price of the line replaced.
    addTable(++number, {}, {{" 5-  9- 1", 1, {55, 95, 88}}});
    open(number);
    editor.clickLine(1);
    ASSERT_EQ(editor.priceText(), QStringLiteral("55.00"));
    prompter.answer(Prompter::Answer::Yes);
    pick(EditOp::Replace, 1);
    editor.setCodeText(QStringLiteral("50-1-1"));
    editor.enterCode();
    EXPECT_EQ(editor.priceText(), QStringLiteral("42.00"));
    // Entering the consumption must not bring the replaced line's 55 back into the price box.
    editor.setConsumptionText(QStringLiteral("2"));
    editor.enterConsumption();
    EXPECT_EQ(editor.priceText(), QStringLiteral("42.00"));
}

// A price the unit-price file lacks is asked as quota entry asks it, and
// stored there to the cent; Cancel abandons the line and stores nothing.
TEST_F(TableEditor, PricesTheUnitPriceFileLacksAreAskedAndStored)
{
    // Three ways of lacking a price are tested: a stored 0, a stored null, and for 5-10-1 no row
    // at all. Each asks just for the prices that are missing, so cement with market 0 keeps its
    // stored comparison price 455.
    addRows("dj0.djk", "update cljg set clscj=0 where clbh=' 4-  1- 8';\n"
                       "update cljg set clbxj=null where clbh='BC001'");
    const QString sand = QStringLiteral("细砂（基价：45.00）");
    const struct {
        const char* name;
        int wh;
        const char* typed;
        QStringList answers;
        QStringList prompts;          // the questions of the code's Enter
        std::optional<Prices> prices; // nothing: the line was abandoned
        // The market and comparison price in the unit-price file after the entry; nothing means
        // the file has no row for the code. In the first case the line keeps 60.456 as typed while
        // the file holds 60.46.
        std::optional<std::pair<double, double>> stored;
    } cases[] = {
        {"no row", 0, "5-10-1", {"60.456", "58"},
         {QStringLiteral("请输入市场价？\n") + sand, QStringLiteral("请输入比选价？\n") + sand},
         Prices{45, 60.456, 58}, std::pair{60.46, 58.0}},
        {"market 0", 0, "4-1-8", {"480"}, {QStringLiteral("请输入市场价？\n普通硅酸盐水泥（基价：320.00）")}, Prices{320, 480, 455},
         std::pair{480.0, 455.0}},
        {"supplementary without comparison", 0, "bc001", {"91"},
         {QStringLiteral("请输入比选价？\n橡胶止水带（基价：85.00）")}, Prices{85, 98, 91}, std::pair{98.0, 91.0}},
        {"cancelled", 0, "5-10-1", {""}, {QStringLiteral("请输入市场价？\n") + sand}, std::nullopt, std::nullopt},
        {"cancelled at the second", 0, "5-10-1", {"60", ""},
         {QStringLiteral("请输入市场价？\n") + sand, QStringLiteral("请输入比选价？\n") + sand}, std::nullopt,
         std::nullopt},
    };
    int number = 0;
    for (const auto& c : cases) {
        // Each case starts from the file as the fixture made it.
        addRows("dj0.djk", "delete from cljg where clbh=' 5- 10- 1'");
        ++number;
        addTable(number, {.wh = c.wh}, {{"50-  1- 1", 1, {42, 95, 88}}});
        open(number);
        editor.chooseOperation(EditOp::Add);
        // Cleared after the operation is chosen, so that the lists compared below hold nothing but
        // what the code's Enter asked and said.
        prompter.prompts.clear();
        prompter.messages.clear();
        for (const QString& answer : c.answers)
            prompter.inputText(answer);
        editor.setCodeText(QString::fromUtf8(c.typed));
        const editor::EditorStep step = editor.enterCode();
        EXPECT_EQ(prompter.prompts, c.prompts) << c.name;
        if (c.prices) {
            EXPECT_EQ(step.focus, Focus::ConsumptionBox) << c.name;
            EXPECT_EQ(editor.line(2).prices, *c.prices) << c.name;
        } else {
            // A cancelled entry goes back to the code box with the line still open. This holds at
            // the second question too: the 60 already given for the market price is dropped and
            // not stored.
            EXPECT_EQ(step.focus, Focus::CodeBox) << c.name;
            EXPECT_TRUE(editor.line(2).code.isEmpty()) << c.name << ": the line waits for another code";
            EXPECT_EQ(prompter.messages,
                      QStringList{QStringLiteral("没有输入单价，工料机“5- 10- 1”没有输入，单价文件也未作改动。")})
                << c.name;
        }
        const QString code = editor.codeText();
        EXPECT_EQ(unitPrice(code), c.stored) << c.name;
        editor.escape();
        editor.cancel();
    }
}

TEST_F(TableEditor, ReplacedLinesKeepTheirOffshoreFactor)
{
    Result<double> machineMarket = pricing::VesselShiftPrice(state, state.project, QStringLiteral("70-  3- 1"), 1);
    ASSERT_TRUE(machineMarket.ok());
    addTable(1, {.wh = 1},
             {{"60-  7- 3", 1, {1, 1, 1}, 0, 0, 1, "1.25"},
              {"50-  1- 1", 1, {1, 1, 1}, 0, 0, 1, "1.1"},
              {" 5-  9- 1", 1, {55, 95, 88}}});
    open(1);
    // The factor belongs to the line and not to the code put into it. Material 5-9-1 takes the
    // 1.25 of the vessel it replaces, so its base price becomes 55 x 1.25 = 68.75, although a
    // material added to an offshore table gets no factor. The comparison price is not checked
    // here, which is why the machine can carry a 0 there.
    const struct {
        int line;
        const char* typed;
        Prices prices;
    } cases[] = {
        {1, " 5-9-1", {55 * 1.25, 95 * 1.25, 88 * 1.25}},
        {2, "50-1-1", {42 * 1.1, 95 * 1.1, 88 * 1.1}},
        // An inshore line of an offshore table: no factor; a machine of the
        // groups 1 to 10 at its shift price.
        {3, "70-3-1", {673.42, *machineMarket, 0}},
    };
    // Replace is chosen once and stays active through the loop; every replaced line is still
    // confirmed with its own Yes.
    editor.chooseOperation(EditOp::Replace);
    for (const auto& c : cases) {
        prompter.answer(Prompter::Answer::Yes);
        editor.clickLine(c.line);
        editor.doubleClickLine(c.line);
        editor.setCodeText(QString::fromUtf8(c.typed));
        editor.enterCode();
        const editor::EditorLine& l = editor.line(c.line);
        EXPECT_NEAR(l.prices[0], c.prices[0], 1e-9) << c.typed;
        EXPECT_NEAR(l.prices[1], c.prices[1], 1e-9) << c.typed;
        EXPECT_EQ(l.kind, 2) << c.typed;
        EXPECT_EQ(editor.cellText(c.line, 0), QString::number(c.line) + QStringLiteral(" 换"));
        // The consumption completes the open line before the next one is picked.
        editor.setConsumptionText(QStringLiteral("1"));
        editor.enterConsumption();
    }
    EXPECT_EQ(editor.line(1).note, QStringLiteral("1.25"));
    EXPECT_TRUE(editor.line(2).offshore);
}

TEST_F(TableEditor, CodesThatNoLibraryHoldsAreRefused)
{
    addTable(1, {}, {{"50-  1- 1", 1}});
    open(1);
    editor.chooseOperation(EditOp::Add);
    // The codes fail for different reasons: 60-7 is missing a part, while the others are complete
    // but found in no library. The answer is the same single message, and the open line stays
    // blank, ready for another code.
    for (const char* typed : {"4-1-99", "60-7", "BC999", "bj999"}) {
        prompter.messages.clear();
        editor.setCodeText(QString::fromUtf8(typed));
        EXPECT_EQ(editor.enterCode().focus, editor::Focus::CodeBox) << typed;
        EXPECT_EQ(prompter.messages, QStringList{QStringLiteral("料机编号输入错误！请重新输入或按“查询”键")}) << typed;
        EXPECT_TRUE(editor.line(2).code.isEmpty());
    }
    // An empty box asks for the lookup, until the lookup was cancelled.
    editor.setCodeText(QStringLiteral("  "));
    EXPECT_TRUE(editor.enterCode().openLookup);
    // Closing the lookup without a code is remembered, so the next Enter in the empty box does not
    // open it again at once.
    editor.lookupClosed(std::nullopt);
    editor.setCodeText(QString());
    EXPECT_FALSE(editor.enterCode().openLookup);
    // A code chosen in the lookup is taken at once.
    editor.lookupClosed(QStringLiteral("50-  1- 2"));
    EXPECT_EQ(editor.line(2).code, QStringLiteral("50-  1- 2"));
}

TEST_F(TableEditor, AddingStopsAt127Lines)
{
    addTable(1, {}, {});
    // The lines are written straight into the data table, 126 of them, which leaves room for
    // exactly one more.
    for (int i = 1; i <= 126; ++i)
        ASSERT_TRUE(db::run(project, "insert into data (gjbxh, ljbh, ljsx, de, jj) values (1, '50-  1- 1', ?, 1, 42)",
                            {i})
                        .ok());
    open(1);
    editor.chooseOperation(EditOp::Add);
    enterLine(QStringLiteral("50-1-1"), QStringLiteral("1"));
    EXPECT_EQ(editor.line(127).code, QStringLiteral("50-  1- 1"));
    editor.setCodeText(QStringLiteral("50-1-1"));
    editor.enterCode();
    EXPECT_EQ(prompter.messages.last(), QStringLiteral("超出范围，最多允许127条工料机！"));
    editor.escape();
    EXPECT_EQ(editor.lineCount(), 127);

    // Insertion keeps to the same limit.
    prompter.answer(Prompter::Answer::Yes);
    pick(EditOp::Insert, 5);
    EXPECT_EQ(prompter.messages.last(), QStringLiteral("超出范围，最多允许127条工料机！"));
    EXPECT_EQ(editor.lineCount(), 127);
}

TEST_F(TableEditor, EscTakesBackTheOpenLine)
{
    addTable(1, {}, {{"50-  1- 1", 1}, {" 5-  9- 1", 1}, {"70-  3- 1", 1}});
    open(1);
    // Add opens its blank line at once, which is why the count is 4 before a code is typed. Esc
    // removes that line and ends the operation too.
    editor.chooseOperation(EditOp::Add);
    EXPECT_EQ(editor.lineCount(), 4);
    EXPECT_EQ(editor.escape().focus, editor::Focus::Grid);
    EXPECT_EQ(editor.lineCount(), 3);
    EXPECT_EQ(editor.operationText(), QStringLiteral("操作方式："));
    EXPECT_EQ(editor.editOp(), EditOp::None);

    // Before a position is confirmed Esc changes no line; after, the blank
    // line goes again.
    editor.chooseOperation(EditOp::Insert);
    editor.escape();
    EXPECT_EQ(editor.lineCount(), 3);
    prompter.answer(Prompter::Answer::Yes);
    // The blank line takes position 2 and the lines from there on move down. Esc must close the
    // gap again and leave the serial numbers running 1, 2, 3.
    pick(EditOp::Insert, 2);
    EXPECT_EQ(codes(), (std::vector<QString>{"50-  1- 1", "", " 5-  9- 1", "70-  3- 1"}));
    editor.escape();
    EXPECT_EQ(codes(), (std::vector<QString>{"50-  1- 1", " 5-  9- 1", "70-  3- 1"}));
    EXPECT_EQ(column(0), (std::vector<QString>{"1", "2", "3"}));
}

TEST_F(TableEditor, InsertionOpensABlankSlotAndWaitsForIt)
{
    addTable(1, {.wh = 1},
             {{"50-  1- 1", 1, {46.2, 104.5, 96.8}, 0, 1, 1, "1.1"}, {" 5-  9- 1", 1, {55, 95, 88}}});
    open(1);
    prompter.answer(Prompter::Answer::Yes);
    pick(EditOp::Insert, 1);
    // The line that moved down keeps its flags; the new slot takes none of them.
    EXPECT_TRUE(editor.line(2).bracketed);
    EXPECT_EQ(editor.line(2).note, QStringLiteral("1.1"));
    EXPECT_FALSE(editor.line(1).bracketed);
    EXPECT_TRUE(editor.line(1).note.isEmpty());

    editor.clickLine(3);
    editor.doubleClickLine(3);
    EXPECT_EQ(prompter.messages.last(), QStringLiteral("不能插入工料机！"));
    // Enter before a code is typed is refused with a beep.
    editor.clickLine(1);
    editor.enterConsumption();
    EXPECT_EQ(prompter.messages.last(), QStringLiteral("请先输入工料机编号！"));
    EXPECT_EQ(prompter.beeps, 1);

    // A code and a consumption complete the slot. It then shows the mark 插, and another insertion
    // may open a fourth line.
    enterLine(QStringLiteral(" 5-9-1"), QStringLiteral("2"));
    EXPECT_EQ(editor.cellText(1, 0), QStringLiteral("1 插"));
    EXPECT_DOUBLE_EQ(editor.line(1).consumption, 2);
    prompter.answer(Prompter::Answer::Yes);
    editor.clickLine(3);
    editor.doubleClickLine(3);
    EXPECT_EQ(editor.lineCount(), 4);
}

TEST_F(TableEditor, DeletingAMixLineTakesItsComponentsAndGrade)
{
    addTable(1, {.name = "墩台,C20"},
             {{"50-  1- 1", 1},
              {"26-  1- 2", 1},
              {" 4-  1- 8", 0.262, {}, 10},
              {" 5- 49-30", 0.86, {}, 10},
              {" 5-  9- 5", 0.47, {}, 10},
              {"24- 41- 1", 0.15, {}, 10},
              {"26- 38- 5", 1},
              {"26- 38- 3", 1},
              {" 4-  1- 4", 0.261, {}, 10},
              {" 5-  9- 1", 1}});
    open(1);
    editor.chooseOperation(EditOp::Delete);
    // No is also the default answer of the question, so a bare Enter deletes nothing.
    prompter.answer(Prompter::Answer::No);
    editor.clickLine(1);
    editor.doubleClickLine(1);
    EXPECT_EQ(editor.lineCount(), 10);
    EXPECT_EQ(prompter.defaults.last(), Prompter::Answer::No);

    // A component line cannot be picked.
    const int asked = int(prompter.messages.size());
    editor.doubleClickLine(3);
    EXPECT_EQ(int(prompter.messages.size()), asked);

    prompter.answer(Prompter::Answer::Yes);
    editor.clickLine(2);
    editor.doubleClickLine(2);
    // Ten lines less the mix and its four components leave five. The grade goes from the name in
    // the same step.
    EXPECT_EQ(codes(), (std::vector<QString>{"50-  1- 1", "26- 38- 5", "26- 38- 3", " 4-  1- 4", " 5-  9- 1"}));
    EXPECT_EQ(editor.nameText(), QStringLiteral("墩台"));
    // A mix line without components above another mix goes alone.
    prompter.answer(Prompter::Answer::Yes);
    editor.clickLine(2);
    editor.doubleClickLine(2);
    // Only one line goes this time. Taking the next kind 10 line as well would rob 26- 38- 3 of
    // its component.
    EXPECT_EQ(codes(), (std::vector<QString>{"50-  1- 1", "26- 38- 3", " 4-  1- 4", " 5-  9- 1"}));
    EXPECT_TRUE(editor.linesModified());
    EXPECT_EQ(editor.editOp(), EditOp::Delete);
}

TEST_F(TableEditor, TheConsumptionQuestionMarksAQuotaTableOnce)
{
    addTable(1, {}, {{"50-  1- 1", 1, {42, 95, 88}}, {" 5-  9- 1", 1, {55, 95, 88}, 50}});
    addTable(2, {.letter = QStringLiteral("Z")}, {{"50-  1- 1", 1}});
    open(1);
    editor.clickLine(2);
    // A No leaves the table unmodified, so the next focus asks again. A Yes marks the current line
    // 改 in place of its old mark, and from then on the question is not put.
    prompter.answer(Prompter::Answer::No);
    editor.consumptionFocus();
    EXPECT_EQ(prompter.messages.last(), QStringLiteral("是否修改消耗量？"));
    EXPECT_EQ(prompter.defaults.last(), Prompter::Answer::No);
    EXPECT_FALSE(editor.linesModified());
    prompter.answer(Prompter::Answer::Yes);
    editor.consumptionFocus();
    EXPECT_EQ(editor.cellText(2, 0), QStringLiteral("2 改"));
    const int asked = int(prompter.messages.size());
    editor.consumptionFocus();
    EXPECT_EQ(int(prompter.messages.size()), asked);

    // Typing stores at once what is a consumption; a text that is none stays
    // as typed, the line keeping its consumption, and Enter names the box.
    editor.clickLine(1);
    const double before = editor.line(1).consumption;
    for (const char* typed : {"1.5a", "1.5.1"}) {
        // The messages are counted from here, so each bad text must give exactly one refusal on
        // Enter and none while it is being typed.
        const qsizetype said = prompter.messages.size();
        editor.setConsumptionText(QString::fromLatin1(typed));
        EXPECT_EQ(editor.consumptionText(), QString::fromLatin1(typed));
        EXPECT_DOUBLE_EQ(editor.line(1).consumption, before) << typed;
        editor.enterConsumption();
        EXPECT_EQ(prompter.messages.mid(said), QStringList{QStringLiteral("消耗量不是数字，请重新输入！")}) << typed;
    }
    editor.setConsumptionText(QStringLiteral("1.5"));
    EXPECT_DOUBLE_EQ(editor.line(1).consumption, 1.5);
    editor.enterConsumption();
    EXPECT_EQ(editor.cellText(1, 0), QStringLiteral("1 改"));
    // 1.5 x 42 = 63.00, from the consumption stored while typing.
    EXPECT_EQ(editor.cellText(1, 6), QStringLiteral("63.00"));

    const int refused = 2; // the two refusals above, no question among them
    // Table 2 has the letter Z, and focusing its consumption box asks nothing even though the
    // table was just opened. The count therefore grows by the two refusals alone.
    open(2);
    editor.clickLine(1);
    editor.consumptionFocus();
    EXPECT_EQ(int(prompter.messages.size()), asked + refused);
}

TEST_F(TableEditor, TypedPricesCarryTheLinesOffshoreFactor)
{
    addTable(1, {.wh = 1},
             {{"50-  1- 1", 2, {46.2, 104.5, 96.8}, 0, 0, 1, "1.1"},
              {" 5-  9- 1", 1, {55, 95, 88}, 0, 0, 1, "1.25"},
              {" 4-  1- 8", 1, {320, 475, 455}}});
    open(1);
    editor.cyclePriceBasis();
    EXPECT_EQ(editor.priceButtonCaption(), QStringLiteral("&J.市场价"));
    EXPECT_EQ(editor.columnCaption(5), QStringLiteral("市场价"));
    EXPECT_TRUE(editor.priceBoxEnabled());
    const struct {
        int line;
        const char* typed;
        double stored;
    } cases[] = {{1, "100", 110}, {2, "100", 125}, {3, "12.5", 12.5}};
    // A price box emptied or holding no price is refused naming it; the line
    // keeps its price.
    const struct {
        const char* typed;
        const char* refusal;
    } refused[] = {{"", "市场价不能为空，请重新输入！"}, {"12.5.1", "市场价不是数字，请重新输入！"}, {"1a", "市场价不是数字，请重新输入！"}};
    for (const auto& r : refused) {
        prompter.messages.clear();
        editor.clickLine(3);
        editor.setPriceText(QString::fromLatin1(r.typed));
        editor.enterPrice();
        EXPECT_EQ(prompter.messages, QStringList{QString::fromUtf8(r.refusal)}) << r.typed;
        EXPECT_DOUBLE_EQ(editor.line(3).prices[1], 475) << r.typed;
    }
    for (const auto& c : cases) {
        editor.clickLine(c.line);
        editor.setPriceText(QString::fromUtf8(c.typed));
        editor.enterPrice();
        EXPECT_DOUBLE_EQ(editor.line(c.line).prices[1], c.stored) << c.line;
    }
    // The amount uses the stored price with its factor: 2 x 110 = 220.
    EXPECT_EQ(editor.cellText(1, 6), QStringLiteral("220.00"));
    EXPECT_DOUBLE_EQ(editor.line(1).prices[2], 96.8); // the comparison price is untouched
    // Enter moves on to the next line; on the last line it stays.
    EXPECT_EQ(editor.currentLine(), 3);

    // The basis runs from base to market to comparison and back to base, so two more steps return
    // to the start.
    editor.cyclePriceBasis();
    editor.cyclePriceBasis();
    EXPECT_EQ(editor.priceButtonCaption(), QStringLiteral("&J.基价"));
    EXPECT_FALSE(editor.priceBoxEnabled());
    editor.clickLine(3);
    editor.setPriceText(QStringLiteral("1.23456"));
    // With the base price shown the box is disabled, but the calls themselves still write, and
    // 1.23456 is kept with all its decimals.
    editor.enterPrice();
    EXPECT_DOUBLE_EQ(editor.line(3).prices[0], 1.23456);
}

TEST_F(TableEditor, UserPricedLinesAskTheirPrices)
{
    // BC003 is put in the supplementary library alone, with no row in the unit-price file, so all
    // three of its prices have to be asked. Its null clgg is why the prompts read 钢板(t), without
    // the comma and second part that BC001 shows.
    addRows("bccl.mdb", "insert into bccltab (clbh, clmc, clgg, cldw, cljj) values ('BC003', '钢板', NULL, 't', 4500)");
    addTable(1, {}, {{"50-  1- 1", 1}});
    open(1);
    editor.chooseOperation(EditOp::Add);
    // With a unit-price row only the base price is asked.
    prompter.inputText(QStringLiteral("90"));
    // The base price is asked when the consumption is entered, not at the code's Enter, so the
    // typed 90 replaces the library's 85 at that point. Market 98 and comparison 92 come from the
    // unit-price file.
    enterLine(QStringLiteral("BC001"), QStringLiteral("1"));
    EXPECT_EQ(prompter.prompts, QStringList{QStringLiteral("请输入橡胶止水带,651型(m)基价(原基价(元)：85.00)？")});
    EXPECT_EQ(editor.line(2).prices, (Prices{90, 98, 92}));

    // Without a unit-price row, Cancel on the market or the comparison price
    // abandons the line: it is open again for a code, the unit-price file
    // and the table's totals as they were.
    const double marketTotal = pricing.tables[0].descj;
    // The first round cancels at the market price, the second at the comparison price after 12.5
    // was given. The questions asked are therefore 2 and then 3, the base price always coming
    // first. In neither round may an earlier answer reach the file or the totals.
    for (int cancelled = 1; cancelled <= 2; ++cancelled) {
        SCOPED_TRACE(cancelled);
        prompter.prompts.clear();
        prompter.messages.clear();
        prompter.inputText(QStringLiteral("4600"));
        if (cancelled == 2)
            prompter.inputText(QStringLiteral("12.5"));
        prompter.inputText(QString());
        enterLine(QStringLiteral("bc003"), QStringLiteral("1"));
        EXPECT_EQ(prompter.prompts.size(), cancelled + 1);
        EXPECT_EQ(prompter.messages,
                  QStringList{QStringLiteral("没有输入单价，工料机“BC003”没有输入，单价文件也未作改动。")});
        EXPECT_FALSE(unitPrice(QStringLiteral("BC003")).has_value());
        ASSERT_EQ(editor.lineCount(), 3);
        EXPECT_TRUE(editor.line(3).code.isEmpty());
        EXPECT_EQ(editor.currentLine(), 3);
        EXPECT_EQ(editor.editOp(), EditOp::Add);
        EXPECT_DOUBLE_EQ(pricing.tables[0].descj, marketTotal);
    }

    prompter.prompts.clear();
    prompter.messages.clear();
    prompter.inputText(QStringLiteral("4600"));
    prompter.inputText(QStringLiteral("12.5"));
    // The refused text gives the one message checked below and repeats the comparison question
    // alone, which makes four prompts for three prices.
    prompter.inputText(QStringLiteral("abc")); // refused and asked again
    prompter.inputText(QStringLiteral("11"));
    enterLine(QStringLiteral("bc003"), QStringLiteral("1"));
    EXPECT_EQ(prompter.prompts, (QStringList{QStringLiteral("请输入钢板(t)基价(原基价(元)：4500.00)？"),
                                             QStringLiteral("请输入钢板(t)市场价(原市场价(元)：0.00)？"),
                                             QStringLiteral("请输入钢板(t)比选价(原比选价(元)：0.00)？"),
                                             QStringLiteral("请输入钢板(t)比选价(原比选价(元)：0.00)？")}));
    EXPECT_EQ(prompter.messages.size(), 1);
    EXPECT_EQ(editor.line(3).prices, (Prices{4600, 12.5, 11}));
    EXPECT_EQ(editor.priceText(), QString()) << "the next empty row shows an empty price box";
    EXPECT_EQ(unitPrice(QStringLiteral("BC003")), (std::pair<double, double>{12.5, 11}));

    // A second line of the code asks the base price alone; Cancel abandons it.
    prompter.prompts.clear();
    // The line before stored a row for BC003, so market and comparison price are now known. No
    // answer is queued for the base price, and the line is given up and left blank.
    enterLine(QStringLiteral("BC003"), QStringLiteral("1"));
    EXPECT_EQ(prompter.prompts.size(), 1);
    ASSERT_EQ(editor.lineCount(), 4);
    EXPECT_TRUE(editor.line(4).code.isEmpty());
}

// A percentage line is a percentage of its class's lines above it: a line
// added at the end of the table leaves it, one inserted above it or deleted
// from above it gives it its new amount at once.
TEST_F(TableEditor, APercentageLineFollowsTheLinesAboveItAsTheyChange)
{
    addTable(1, {}, {{" 5-  9- 1", 1, {55, 95, 88}}, {"27- 46- 1", 2}});
    open(1);
    // 2 % of the 55 above the percentage line is 1.1.
    editor.recompute();
    EXPECT_DOUBLE_EQ(editor.line(2).prices[0], 1.1);

    editor.chooseOperation(EditOp::Add);
    enterLine(QStringLiteral("4-1-8"), QStringLiteral("1"));
    ASSERT_EQ(editor.line(3).code, QStringLiteral(" 4-  1- 8"));
    EXPECT_DOUBLE_EQ(editor.line(2).prices[0], 1.1) << "the added line stands below it";
    editor.escape(); // the next blank line the add opened goes

    prompter.answer(Prompter::Answer::Yes);
    pick(EditOp::Insert, 2);
    enterLine(QStringLiteral("4-1-8"), QStringLiteral("1"));
    ASSERT_EQ(editor.line(3).code, QStringLiteral("27- 46- 1"));
    EXPECT_DOUBLE_EQ(editor.line(3).prices[0], 7.5) << "2 % of 55 + 320";
    // Ends the insertion before Delete is picked.
    editor.escape();

    prompter.answer(Prompter::Answer::Yes);
    pick(EditOp::Delete, 1);
    ASSERT_EQ(editor.line(2).code, QStringLiteral("27- 46- 1"));
    EXPECT_DOUBLE_EQ(editor.line(2).prices[0], 6.4) << "2 % of 320";
}

} // namespace
