#include "reports/estimateprintout.h"

#include "reports/estimatefixture.h"
#include "reports/recordingsurface.h"
#include "reports/stalefees.h"
#include "support/qtprinters.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace reports;

namespace {

using Text = RecordingSurface::Text;

class EstimatePrintout : public EstimateFixture {
protected:
    Status print(EstimateForm form, bool market = true, std::vector<int> marks = {})
    {
        out = RecordingSurface();
        EstimatePrintRequest request;
        request.form = form;
        request.market = market;
        request.subtotalAfter = std::move(marks);
        return printEstimateDocument(project, request, out);
    }

    std::vector<Text> textsAt(int page, double y) const
    {
        std::vector<Text> found;
        for (const Text& t : out.texts())
            if (t.page == page && t.y == y)
                found.push_back(t);
        std::stable_sort(found.begin(), found.end(), [](const Text& a, const Text& b) { return a.x < b.x; });
        return found;
    }
    // The texts of a row (at top + 1) as "x:text", left to right.
    QStringList row(int page, double top) const
    {
        QStringList cells;
        for (const Text& t : textsAt(page, top + 1))
            cells.append(QStringLiteral("%1:%2").arg(t.x).arg(t.text));
        return cells;
    }
    QString textAt(int page, double x, double y) const
    {
        for (const Text& t : out.texts())
            if (t.page == page && t.x == x && t.y == y)
                return t.text;
        return QStringLiteral("<none>");
    }
    // The x of every vertical line from top to top + h on the page.
    std::vector<double> edges(int page, double top, double h) const
    {
        std::vector<double> xs;
        for (const RecordingSurface::Line& l : out.lines())
            if (l.page == page && l.x1 == l.x2 && l.y1 == top && l.y2 == top + h)
                xs.push_back(l.x1);
        return xs;
    }
    bool hasRule(int page, double y, double left, double right) const
    {
        for (const RecordingSurface::Line& l : out.lines())
            if (l.page == page && l.y1 == y && l.y2 == y && l.x1 == left && l.x2 == right)
                return true;
        return false;
    }
    // The fee summary as printed: one entry per row, its caption followed by
    // "|x:amount" for each amount cell (blank-padded amounts trimmed).
    QStringList summary() const
    {
        QStringList rows;
        bool inSummary = false;
        for (const Text& t : out.texts()) {
            if (t.y < 53)
                continue; // a page header
            if (t.text.startsWith(QStringLiteral("定额直接费合计：")))
                inSummary = true;
            if (!inSummary)
                continue;
            if (t.x == 10)
                break; // the sign-off line
            if (t.x == 12)
                rows.append(t.text);
            else
                rows.last() += QStringLiteral("|%1:%2").arg(t.x).arg(t.text.trimmed());
        }
        return rows;
    }

    RecordingSurface out;
};

// ----- The page frame ---------------------------------------------------------------

TEST_F(EstimatePrintout, PageHeaderOfEachForm)
{
    addItems(1, 1);
    addFeeRun();
    struct Expected {
        double x, y;
        const char* text;
        const char* family;
        bool bold;
    };
    struct Case {
        const char* name;
        EstimateForm form;
        bool market;
        std::vector<Expected> texts;
        std::vector<double> fullEdges; // grid lines from 35 to 53
        std::vector<double> halfEdges; // grid lines from 44 to 53
    };
    const Case cases[] = {
        {"estimate, market",
         EstimateForm::Estimate,
         true,
         {{110, 20, "单  位  工  程  概  算  表 ", "黑体", false},
          {10, 30, "工程名称：测试工程P1", "宋体", true},
          {115, 30, "工程代号：P1", "宋体", true},
          {180, 30, "一类工程  外海", "宋体", true},
          {255, 30, "页号：1", "宋体", true},
          {12, 41, "序号", "宋体", true},
          {47, 41, "分  部  分  项  工  程  名  称", "宋体", true},
          {128, 41, "工程量", "宋体", true},
          {163, 37, "基 价（元）", "宋体", true},
          {155, 47, "单 价", "宋体", true},
          {222, 37, "市场价（元）", "宋体", true},
          {244, 47, "合 计", "宋体", true}},
         {10, 20, 40, 109, 124, 144, 204, 270},
         {174, 234}},
        {"investment, comparison",
         EstimateForm::Investment,
         false,
         {{110, 20, "单  位  工  程  估  算  表 ", "黑体", false},
          {180, 30, "一类工程", "宋体", true},
          {152, 47, "单 价", "宋体", true},
          {225, 37, "比选价（元）", "宋体", true}},
         {10, 20, 40, 109, 124, 144, 204, 270},
         {174, 234}},
        {"budget, market",
         EstimateForm::Budget,
         true,
         {{115, 20, "单  位  工  程  预  算  表 ", "黑体", false},
          {10, 30, "工程名称：测试工程P1", "黑体", true},
          {110, 30, "工程代号：P1", "黑体", true},
          {200, 30, "一类工程  外海", "黑体", true},
          {260, 30, "页号：1", "黑体", true},
          {22, 41, "定额编号", "宋体", true},
          {142, 37, "  基 价（元）", "宋体", true},
          {139, 47, "单 价", "宋体", true},
          {210, 37, "市  场  价 （元）", "宋体", true},
          {259, 47, "船机费", "宋体", true}},
         {10, 20, 38, 105, 118, 136, 175, 277},
         {154, 193, 214, 235, 256}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(print(c.form, c.market).ok());
        EXPECT_EQ(out.paper(), Paper::A4);
        EXPECT_EQ(out.orientation(), Orientation::Landscape);
        for (const Expected& e : c.texts) {
            SCOPED_TRACE(e.text);
            const std::vector<Text> at = textsAt(1, e.y);
            const auto found = std::find_if(at.begin(), at.end(), [&e](const Text& t) { return t.x == e.x; });
            ASSERT_NE(found, at.end());
            EXPECT_EQ(found->text, QString::fromUtf8(e.text));
            EXPECT_EQ(found->family, QString::fromUtf8(e.family));
            EXPECT_EQ(found->pointSize, e.y == 20 ? 12 : 10);
            EXPECT_EQ(found->bold, e.bold);
        }
        EXPECT_EQ(edges(1, 35, 18), c.fullEdges);
        EXPECT_EQ(edges(1, 44, 9), c.halfEdges);
        const double right = c.form == EstimateForm::Budget ? 277 : 270;
        EXPECT_TRUE(hasRule(1, 35, 10, right));
        EXPECT_TRUE(hasRule(1, 53, 10, right));
        // The body goes on in regular 10-point 宋体.
        const std::vector<Text> first = textsAt(1, 54);
        ASSERT_FALSE(first.empty());
        EXPECT_EQ(first.front().family, QStringLiteral("宋体"));
        EXPECT_FALSE(first.front().bold);
        EXPECT_EQ(first.front().pointSize, 10);
    }
}

TEST_F(EstimatePrintout, WithoutFeeResultTheTablesEndWithTheSignOff)
{
    addItems(1, 2);
    ASSERT_TRUE(print(EstimateForm::Estimate).ok());
    EXPECT_EQ(textAt(1, 180, 30), QStringLiteral("<none>")); // no works class
    // Two rows from 53, then one row that says the fees were never
    // calculated, and the sign-off line 6 mm below its line (63).
    EXPECT_EQ(row(1, 63), QStringList({QStringLiteral("12:") + feesNotCalculatedNote()}));
    EXPECT_TRUE(feesNotCalculatedNote().contains(QStringLiteral("本工程未取费")));
    EXPECT_TRUE(hasRule(1, 68, 10, 270));
    EXPECT_EQ(row(1, 68), QStringList({"10:审核：", "120:复核：", "210:编制："}));
    EXPECT_TRUE(summary().isEmpty());
    EXPECT_TRUE(out.ended());
    EXPECT_EQ(out.pageCount(), 1);

    // The investment footer names the compiler and the checker; an empty
    // name leaves its caption alone.
    run("update info set jhr = null");
    ASSERT_TRUE(print(EstimateForm::Investment).ok());
    EXPECT_EQ(row(1, 68), QStringList({"10:备注：", "120:编制：张三", "210:校核："}));
    // The budget says it across its wider frame.
    ASSERT_TRUE(print(EstimateForm::Budget).ok());
    EXPECT_EQ(row(1, 63), QStringList({QStringLiteral("12:") + feesNotCalculatedNote()}));
    EXPECT_TRUE(hasRule(1, 68, 10, 277));
}

// ----- The table rows ---------------------------------------------------------------

TEST_F(EstimatePrintout, RowCellsOfTheNineAndTwelveColumnGrids)
{
    // Unit prices as the fee run prices them: 24.69 x 1.05 / 2 = 12.96225 to
    // the cent 12.96; 30 x 1.05 / 2 = 15.75; the parts 5.25, 6.56, 3.94. Amounts of 3 units: 39 and 47; parts 16 + 20 + 12 = 48,
    // one too many, taken from the material part.
    Item t;
    t.quantity = 3;
    t.unitQuantity = 2;
    t.adjust = 1.05;
    t.price = {24.69, 30, 26};
    t.marketParts = {10, 12.5, 7.5};
    addItem(t);

    ASSERT_TRUE(print(EstimateForm::Estimate).ok());
    EXPECT_EQ(row(1, 53), QStringList({"12:1", "23:1001Z", "41:抛石基床", "112:m3", "127:3.00", "152:      12.96",
                                       "182:         39", "212:      15.75", "244:         47"}));
    EXPECT_EQ(edges(1, 53, 5), std::vector<double>({10, 20, 40, 109, 124, 144, 174, 204, 234, 270}));
    EXPECT_TRUE(hasRule(1, 58, 10, 270));

    ASSERT_TRUE(print(EstimateForm::Budget).ok());
    EXPECT_EQ(row(1, 53), QStringList({"12:1", "23:1001Z", "39:抛石基床", "106:m3", "119:     3.00", "137:    12.96",
                                       "155:         39", "176:    15.75", "194:         47", "215:         16",
                                       "236:         19", "257:         12"}));
    EXPECT_EQ(edges(1, 53, 5),
              std::vector<double>({10, 20, 38, 105, 118, 136, 154, 175, 193, 214, 235, 256, 277}));
    EXPECT_TRUE(hasRule(1, 58, 10, 277));

    // The investment table's rows are those of the estimate table.
    ASSERT_TRUE(print(EstimateForm::Investment).ok());
    EXPECT_EQ(row(1, 53).mid(4), QStringList({"127:3.00", "152:      12.96", "182:         39", "212:      15.75",
                                              "244:         47"}));
}

// The rows are priced as the fee run prices the fee basis, so that they add
// up to the direct cost of the fee summary. 9104.49 / 100 is 91.0449 and
// 9154.49 / 100 is 91.5449: to the cent 91.04 and 91.54, though rounded to
// three decimals first they would become 91.05 and 91.55: 8500 units
// 85 yuan more than the fee run's direct cost.
TEST_F(EstimatePrintout, TheRowsAddUpToTheDirectCostOfTheFeeRun)
{
    Item a;
    a.quantity = 8500;
    a.unitQuantity = 100;
    a.price = {9104.49, 9154.49, 9104.49};
    addItem(a);
    Item b;
    b.number = 2;
    b.quantity = 3;
    b.unitQuantity = 2;
    b.adjust = 1.05;
    b.price = {24.69, 30, 26};
    addItem(b);
    TestState state;
    runFeeRun(state, 1, {"1-2", "", "", "", "", "", "", "", "", "", "", "", "", ""});

    ASSERT_TRUE(print(EstimateForm::Estimate).ok());
    EXPECT_EQ(textAt(1, 152, 54).trimmed(), "91.04");
    EXPECT_EQ(textAt(1, 212, 54).trimmed(), "91.54");
    const auto rowSum = [this](double x) {
        return textAt(1, x, 54).trimmed().toDouble() + textAt(1, x, 59).trimmed().toDouble();
    };
    // 773840 + 39 and 778090 + 47, the fee run's direct cost before its
    // expansion factor.
    EXPECT_EQ(rowSum(182), 773879);
    EXPECT_EQ(rowSum(244), 778137);
    EXPECT_EQ(summary().first(), QStringLiteral("定额直接费合计：|182:773879|244:778137"));
}

TEST_F(EstimatePrintout, QuotaNumberAndBudgetSplits)
{
    // A kind letter follows the quota number. The extra amount's parts are
    // each the table's own, the difference to the largest (the first of
    // equals).
    struct Case {
        QVariant kind;
        double total;
        std::array<double, 3> parts; // labour, material, ship/machine
        const char* quota;
        const char* split[3];
    };
    const Case cases[] = {
        {QVariant(), 100, {30, 34, 34}, "2001", {"30", "36", "34"}},
        {QStringLiteral("C"), 50, {20, 0, 29}, "2001C", {"20", "0", "30"}},
        {QStringLiteral("Z"), 100, {30.4, 30.4, 40.4}, "2001Z", {"30", "30", "40"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quota);
        run("delete from dejg");
        Item t;
        t.kind = c.kind;
        t.quotaNo = QStringLiteral("2001");
        t.price = {c.total, c.total, c.total};
        t.marketParts = c.parts;
        addItem(t);
        ASSERT_TRUE(print(EstimateForm::Budget).ok());
        EXPECT_EQ(textAt(1, 23, 54), QString::fromUtf8(c.quota));
        EXPECT_EQ(textAt(1, 215, 54).trimmed(), QString::fromUtf8(c.split[0]));
        EXPECT_EQ(textAt(1, 236, 54).trimmed(), QString::fromUtf8(c.split[1]));
        EXPECT_EQ(textAt(1, 257, 54).trimmed(), QString::fromUtf8(c.split[2]));
    }
}

TEST_F(EstimatePrintout, NamesSplitAtWidth36)
{
    const QString eighteen = QStringLiteral("一二三四五六七八九十甲乙丙丁戊己庚辛");
    struct Case {
        const char* what;
        QString name;
        EstimateForm form;
        QString first;
        QString second; // empty: one line
    };
    const Case cases[] = {
        {"18 double-byte characters", eighteen, EstimateForm::Estimate, eighteen, {}},
        {"19 double-byte characters", eighteen + QStringLiteral("壬"), EstimateForm::Estimate, eighteen,
         QStringLiteral("壬")},
        {"a letter and 18 double-byte", QStringLiteral("A") + eighteen, EstimateForm::Estimate,
         QStringLiteral("A") + eighteen, {}},
        {"trailing blanks after a name that fits", eighteen + QStringLiteral("   "), EstimateForm::Estimate,
         eighteen, {}},
        {"19 in the budget", eighteen + QStringLiteral("壬"), EstimateForm::Budget, eighteen, QStringLiteral("壬")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        run("delete from dejg");
        Item t;
        t.name = c.name;
        t.price = {10, 10, 10};
        addItem(t);
        t.number = 2;
        t.name = QStringLiteral("下一项");
        addItem(t);
        ASSERT_TRUE(print(c.form, true, {1}).ok());
        const double nameX = c.form == EstimateForm::Budget ? 39 : 41;
        EXPECT_EQ(textAt(1, nameX, 54), c.first);
        const int h = c.second.isEmpty() ? 5 : 10;
        EXPECT_EQ(textAt(1, 41, 59), c.second.isEmpty() ? QStringLiteral("<none>") : c.second);
        EXPECT_EQ(edges(1, 53, h).size(), c.form == EstimateForm::Budget ? 13u : 10u);
        // The subtotal row below has the height of its table's row.
        EXPECT_EQ(textAt(1, 12, 53 + h + 1), QStringLiteral("小计"));
        EXPECT_TRUE(hasRule(1, 53 + 2 * h, 10, c.form == EstimateForm::Budget ? 277 : 270));
        EXPECT_EQ(textAt(1, nameX, 53 + 2 * h + 1), QStringLiteral("下一项"));
    }
}

TEST_F(EstimatePrintout, SubtotalsAfterMarkedTables)
{
    // Base 10.4 and market 10.6 per table: each row prints 10 and 11; the
    // running totals are rounded after each addition.
    addItems(1, 9, 10.4, 10.6);
    ASSERT_TRUE(print(EstimateForm::Estimate, true, {7, 3}).ok());
    // Tables 1-3, subtotal, tables 4-7, subtotal, tables 8 and 9.
    EXPECT_EQ(row(1, 68), QStringList({"12:小计", "182:         30", "244:         33"}));
    EXPECT_EQ(edges(1, 68, 5), std::vector<double>({10, 109, 124, 144, 174, 204, 234, 270}));
    EXPECT_TRUE(hasRule(1, 73, 10, 270));
    EXPECT_EQ(textAt(1, 12, 74), QStringLiteral("4"));
    EXPECT_EQ(row(1, 93), QStringList({"12:小计", "182:         40", "244:         44"}));
    EXPECT_EQ(textAt(1, 12, 99), QStringLiteral("8"));
    EXPECT_EQ(out.pageTexts(1).count(QStringLiteral("小计")), 2);

    // The budget's subtotal adds its rows as they are printed: 10 + 10 at
    // the base price (20.8 would print 21 under rows of 10 and 10), and the
    // parts as each row balanced them.
    run("delete from dejg");
    for (int n = 1; n <= 2; ++n) {
        Item t;
        t.number = n;
        t.price = {10.4, 10.4, 10.4};
        t.marketParts = {3.6, 3.6, 3.2};
        addItem(t);
    }
    ASSERT_TRUE(print(EstimateForm::Budget, true, {2}).ok());
    EXPECT_EQ(textAt(1, 155, 54).trimmed(), QStringLiteral("10"));
    // Each row: 4 + 4 + 3 is one over 10, taken from labour, the first of
    // the largest parts.
    EXPECT_EQ(textAt(1, 215, 54).trimmed(), QStringLiteral("3"));
    EXPECT_EQ(textAt(1, 236, 54).trimmed(), QStringLiteral("4"));
    EXPECT_EQ(row(1, 63), QStringList({"12:小计", "155:         20", "194:         20", "215:          6",
                                       "236:          8", "257:          6"}));
    EXPECT_EQ(edges(1, 63, 5), std::vector<double>({10, 20, 38, 105, 118, 136, 154, 175, 193, 214, 235, 256, 277}));
}

TEST_F(EstimatePrintout, ATableWithoutUnitQuantityHasNoPrices)
{
    addItems(1, 1, 10.4, 10.6);
    Item t;
    t.number = 2;
    t.quantity = 2;
    t.unitQuantity = 0;
    t.price = {100, 100, 100};
    addItem(t);
    ASSERT_TRUE(print(EstimateForm::Estimate, true, {2}).ok());
    EXPECT_EQ(row(1, 58), QStringList({"12:2", "23:1001Z", "41:抛石基床", "112:m3", "127:2.00"}));
    EXPECT_EQ(row(1, 63), QStringList({"12:小计", "182:         10", "244:         11"}));
}

// A quantity typed with a third decimal is printed with it: the row's amounts
// are priced at 12.125 (36.375 and 60.625 yuan), which 12.13 would not give.
TEST_F(EstimatePrintout, AQuantityWithAThirdDecimalIsPrintedAsItsAmountsArePriced)
{
    Item t;
    t.quantity = 12.125;
    t.unitQuantity = 1;
    t.price = {3, 5, 7};
    addItem(t);
    ASSERT_TRUE(print(EstimateForm::Estimate).ok());
    EXPECT_EQ(row(1, 53), QStringList({"12:1", "23:1001Z", "41:抛石基床", "112:m3", "127:12.125", "152:       3.00",
                                       "182:         36", "212:       5.00", "244:         61"}));
}

// ----- Pages ------------------------------------------------------------------------

TEST_F(EstimatePrintout, PageBreakAfterTheRowBelow174)
{
    // Rows of 5 mm from 53: table 25 starts at 173, the page breaks after it.
    struct Case {
        const char* what;
        bool wrappedAndMarked; // table 25 takes two lines and a subtotal follows it
        double signOffY;
    };
    const Case cases[] = {{"plain rows", false, 184}, {"a wrapped table and its subtotal", true, 199}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        run("delete from dejg");
        addItems(1, 30);
        if (c.wrappedAndMarked)
            run("update dejg set demc = ? where gjbxh = 25", {QStringLiteral("一二三四五六七八九十甲乙丙丁戊己庚辛壬")});
        addFeeRun();
        ASSERT_TRUE(print(EstimateForm::Estimate, true, c.wrappedAndMarked ? std::vector<int>{25} : std::vector<int>{})
                        .ok());
        EXPECT_EQ(textAt(1, 12, 174), QStringLiteral("25"));
        EXPECT_EQ(textAt(1, 12, 184), c.wrappedAndMarked ? QStringLiteral("小计") : QStringLiteral("<none>"));
        EXPECT_EQ(row(1, c.signOffY - 1), QStringList({"10:审核：", "120:复核：", "210:编制："}));
        // The next page: its header and the next table at the top line.
        EXPECT_EQ(textAt(2, 255, 30), QStringLiteral("页号：2"));
        EXPECT_EQ(textAt(2, 110, 20), QStringLiteral("单  位  工  程  概  算  表 "));
        EXPECT_EQ(textAt(2, 12, 54), QStringLiteral("26"));
        EXPECT_EQ(out.pageCount(), 2);
    }
}

TEST_F(EstimatePrintout, TheFeeSummaryBreaksWithTheFrameOfItsDocument)
{
    // 48 tables: page 2 holds tables 26-48 and the line stands at 168; the
    // first summary row fits, the second starts at 173 and ends the page.
    addItems(1, 48);
    addFeeRun();
    ASSERT_TRUE(print(EstimateForm::Investment).ok());
    EXPECT_EQ(textAt(2, 12, 169).left(8), QStringLiteral("定额直接费合计："));
    EXPECT_EQ(textAt(2, 12, 174).trimmed(), QStringLiteral("人工费"));
    EXPECT_EQ(row(2, 183), QStringList({"10:备注：", "120:编制：张三", "210:校核：李四"}));
    EXPECT_EQ(textAt(3, 110, 20), QStringLiteral("单  位  工  程  估  算  表 "));
    EXPECT_EQ(textAt(3, 255, 30), QStringLiteral("页号：3"));
    EXPECT_EQ(textAt(3, 12, 54).trimmed(), QStringLiteral("材料费"));
    // The last row is the cost total, the sign-off 6 mm below its line.
    const std::vector<Text> texts = out.texts();
    const auto total = std::find_if(texts.begin(), texts.end(),
                                    [](const Text& t) { return t.text == QStringLiteral("建筑工程费估算合计："); });
    ASSERT_NE(total, texts.end());
    EXPECT_EQ(textAt(3, 10, total->y + 5), QStringLiteral("备注："));
    EXPECT_TRUE(out.ended());
}

// ----- The fee summary --------------------------------------------------------------

TEST_F(EstimatePrintout, FeeSummaryOfEachForm)
{
    addItems(1, 1);
    addFeeRun();
    struct Case {
        const char* name;
        EstimateForm form;
        bool market;
        QStringList rows;
    };
    const QString blanks16(16, QLatin1Char(' '));
    const Case cases[] = {
        {"estimate, market",
         EstimateForm::Estimate,
         true,
         {
             // Before the factor 1.05 and after it; the parts made to add up.
             "定额直接费合计：|182:200|244:100",
             "定额直接费合计：          (概算扩大系数：1.05)|182:210|244:105",
             blanks16 + "人工费|182:60|244:30",
             blanks16 + "材料费|182:101|244:38",
             blanks16 + "船机费|182:49|244:37",
             // Categories with a base amount, in order; "#" leaves 0 blank.
             "一般水工工程:|182:13|244:12",
             "外购橡胶护弦（水工）:2|182:1|244:",
             "堆场道路工程:9-10|182:100|244:20",
             "不取费项（计税）:11|182:-13|244:",
             "不取费项（不计税）:12-13|182:12|244:100",
             "各项取费合计：|244:301",
             "小型工程增加费：|244:",
             "专项费用：|182:100|244:100",
             "建筑工程费合计：|182:200|244:400",
         }},
        {"budget, market",
         EstimateForm::Budget,
         true,
         {
             "定额直接费合计：|155:210|194:105|215:30|236:38|257:37",
             "一般水工工程:|155:13|194:12",
             "外购橡胶护弦(水工):2|155:1|194:",
             "堆场道路工程:9-10|155:100|194:20",
             "不取费项（计税）:11|155:-13|194:",
             "不取费项（不计税）:12-13|155:12|194:100",
             "各项取费合计：|194:301",
             "小型工程增加费：|155:100|194:",
             "专项费用：|155:100|194:100",
             "建筑工程费合计：|194:400",
         }},
        {"investment, comparison",
         EstimateForm::Investment,
         false,
         {
             // Every amount x 1.05 but the special fees; material and
             // ship/machine made to add up to the raised direct cost.
             "定额直接费合计：          (估算扩大系数：1.05)|182:221|244:210",
             blanks16 + "人工费|182:63|244:105",
             blanks16 + "材料费|182:106|244:105",
             blanks16 + "船机费|182:52|244:",
             "一般水工工程:|182:13|244:-13",
             "外购橡胶护弦(水工):2|182:1|244:",
             "堆场道路工程:9-10|182:105|244:21",
             "不取费项（计税）:11|182:-13|244:",
             "不取费项（不计税）:12-13|182:13|244:105",
             "各项取费合计：|244:305",
             "小型工程增加费：|182:105|244:53",
             "专项费用：|182:100|244:100",
             // The special fees in the total once: 1.05 x (200 - 100) + 100,
             // 1.05 x (380 - 100) + 100.
             "建筑工程费估算合计：|182:205|244:394",
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(print(c.form, c.market).ok());
        EXPECT_EQ(summary(), c.rows);
        EXPECT_TRUE(out.ended());
    }
    // Amounts stand right-aligned in 11 characters; a blank one is 11 blanks.
    ASSERT_TRUE(print(EstimateForm::Estimate).ok());
    EXPECT_EQ(textAt(1, 182, 84), QStringLiteral("         13"));
    EXPECT_EQ(textAt(1, 182, 99), QStringLiteral("        -13"));
    EXPECT_EQ(textAt(1, 244, 99), QString(11, QLatin1Char(' ')));
    // The summary starts on the line below the last table and the sign-off
    // stands 6 mm below the line of its last row.
    EXPECT_EQ(textAt(1, 12, 59), QStringLiteral("定额直接费合计："));
    EXPECT_EQ(textAt(1, 12, 124), QStringLiteral("建筑工程费合计："));
    EXPECT_EQ(row(1, 128), QStringList({"10:审核：", "120:复核：", "210:编制："}));
    EXPECT_TRUE(hasRule(1, 128, 10, 270));

    // Without estimate tables the summary starts under the header's grid.
    run("delete from dejg");
    ASSERT_TRUE(print(EstimateForm::Investment).ok());
    EXPECT_TRUE(textAt(1, 12, 54).startsWith(QStringLiteral("定额直接费合计：")));
}

// Tables changed since the fee run: the totals printed are the last run's,
// and the document says so on the page above them, in every form: the
// direct cost and every row under it, which no longer add up to the rows.
TEST_F(EstimatePrintout, AStaleFeeResultIsSaidAboveTheFeeSummary)
{
    addItems(1, 1);
    addFeeRun();
    for (EstimateForm form : {EstimateForm::Estimate, EstimateForm::Budget, EstimateForm::Investment}) {
        SCOPED_TRACE(static_cast<int>(form));
        run("update qfhzb1 set qfid = 1");
        ASSERT_TRUE(print(form).ok());
        EXPECT_TRUE(textAt(1, 12, 59).startsWith(QStringLiteral("定额直接费合计：")));
        run("update qfhzb1 set qfid = 0");
        ASSERT_TRUE(print(form).ok());
        // What changed: the tables (the run's basis holds none of them) and
        // the special fees (none now beside the run's).
        feeresult::Changes changes = feenotes::tablesChanged();
        changes.specialFees = true;
        EXPECT_EQ(row(1, 58), QStringList({QStringLiteral("12:") + feenotes::staleUnderCurrentRows(changes)}));
        EXPECT_TRUE(hasRule(1, 63, 10, form == EstimateForm::Budget ? 277 : 270));
        EXPECT_TRUE(textAt(1, 12, 64).startsWith(QStringLiteral("定额直接费合计：")));
        EXPECT_TRUE(out.ended());
    }
}

// ----- Failures ---------------------------------------------------------------------

TEST_F(EstimatePrintout, AFailingStepAbortsTheDocument)
{
    addItems(1, 30);
    addFeeRun();
    // The printer fails at the first new page: nothing is ended.
    out = RecordingSurface();
    out.failNewPage(1);
    EstimatePrintRequest request;
    Status printed = printEstimateDocument(project, request, out);
    EXPECT_FALSE(printed.ok());
    EXPECT_TRUE(out.aborted());
    EXPECT_FALSE(out.ended());
    EXPECT_EQ(out.pageCount(), 1);

    // A value the document computes with is missing: the table is named and
    // no document is begun. A Null at the price not printed does not matter.
    run("update dejg set debxj = null where gjbxh = 5");
    EXPECT_TRUE(print(EstimateForm::Estimate, true).ok());
    printed = print(EstimateForm::Estimate, false);
    ASSERT_FALSE(printed.ok());
    EXPECT_TRUE(printed.userText().contains(QStringLiteral("第5号估价表的比选价为空"))) << printed.userText().toStdString();
    EXPECT_TRUE(out.ops().empty());
    run("update dejg set debxj = 1, scjclf = null where gjbxh = 7");
    EXPECT_TRUE(print(EstimateForm::Estimate, true).ok());
    printed = print(EstimateForm::Budget, true);
    EXPECT_TRUE(printed.userText().contains(QStringLiteral("第7号估价表的市场价材料费为空")));
    EXPECT_TRUE(out.ops().empty());
}

} // namespace
