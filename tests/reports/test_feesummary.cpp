#include "reports/feesummary.h"

#include "reports/feeresultfixture.h"
#include "reports/recordingsurface.h"
#include "reports/sheet.h"
#include "reports/stalefees.h"
#include "reports/xlsxexport.h"
#include "reports/xlsxreadback.h"
#include "support/fixtures.h"
#include "support/qtprinters.h"
#include "support/scriptedprompter.h"

#include <gtest/gtest.h>

using namespace reports;
using xlsxreadback::expectSheetWritten;

namespace {

SheetBook filled(const FeeResult& r, bool market = true)
{
    Result<SheetBook> book = feeSummaryForm();
    EXPECT_TRUE(book.ok()) << book.status().text().toStdString();
    if (!book.ok())
        return SheetBook();
    fillFeeSummary(*book, r, market);
    return *book;
}

// Columns 1 to 5 of a row, joined by "|".
QString row(const Sheet& sheet, int r)
{
    QStringList cells;
    for (int c = 1; c <= 5; ++c)
        cells.append(sheet.text(r, c));
    return cells.join(QLatin1Char('|'));
}

} // namespace

TEST(FeeSummary, TwoSheetsOfTheStoredForm)
{
    Result<SheetBook> book = feeSummaryForm();
    ASSERT_TRUE(book.ok()) << book.status().text().toStdString();
    ASSERT_EQ(book->sheets.size(), 2u);
    EXPECT_EQ(book->current, 0);
    const Sheet& s1 = book->sheets[0];
    const Sheet& s2 = book->sheets[1];
    for (const Sheet* s : {&s1, &s2}) {
        EXPECT_EQ(s->maxRow(), 53);
        EXPECT_EQ(s->maxCol(), 5);
        EXPECT_EQ(s->merges(), std::vector<CellRange>{(CellRange{1, 1, 1, 5})});
        EXPECT_EQ(s->text(1, 1), "单 位 工 程 分 类 取 费 汇 总 表");
        EXPECT_EQ(s->format(1, 1).fontName, "黑体");
        EXPECT_EQ(s->format(1, 1).fontSize, 12);
        EXPECT_EQ(s->text(53, 1), "备  注：");
        EXPECT_EQ(s->format(49, 1).fontName, "Arial");
        EXPECT_FALSE(s->pageSetup.landscape);
        EXPECT_EQ(s->pageSetup.leftMargin, 0.75);
        // The five columns fit a portrait A4 page (210 mm) beside the left margin.
        int units = 0;
        for (int c = 1; c <= 5; ++c)
            units += s->colWidth(c);
        EXPECT_LT(units / 143.135 + 0.75 * 25.4, 210 - 5);
    }
    EXPECT_EQ(s1.pageSetup.rightMargin, 0.19685);
    EXPECT_EQ(s2.pageSetup.rightMargin, 0.75);
    EXPECT_EQ(s1.colWidth(1), 8704);
    EXPECT_EQ(s2.colWidth(2), 5083);
    EXPECT_EQ(s1.rowHeight(1), 810);
    EXPECT_EQ(s1.rowHeight(53), 283);
    EXPECT_EQ(s1.rowHeight(6), 210);
    EXPECT_EQ(s2.rowHeight(25), 390);
    EXPECT_EQ(s2.text(9, 1), "    市场价直接费：");
    EXPECT_EQ(s2.text(16, 1), "           冬雨夜施工增加费：");
    EXPECT_EQ(s1.text(25, 5), "取费合计(税)(元)");
    EXPECT_EQ(s1.format(7, 4).numberFormat, "0");

    // The borders make an open table: the frame and the rules under the sections.
    const auto sides = [](const Sheet& s, int r, int c) {
        const CellFormat& f = s.format(r, c);
        QString out;
        for (auto [side, letter] : {std::pair{Side::Left, 'L'}, {Side::Top, 'T'}, {Side::Right, 'R'}, {Side::Bottom, 'B'}})
            if (f.border(side) == kBorderThin)
                out += QLatin1Char(letter);
        return out;
    };
    EXPECT_EQ(sides(s1, 3, 1), "LTB");
    EXPECT_EQ(sides(s1, 3, 5), "RB");
    EXPECT_EQ(sides(s1, 24, 1), "LB");
    EXPECT_EQ(sides(s1, 25, 3), "T");
    EXPECT_EQ(sides(s1, 26, 5), "RB");
    EXPECT_EQ(sides(s1, 46, 4), "B");
    EXPECT_EQ(sides(s1, 53, 5), "RB");
    EXPECT_EQ(sides(s1, 30, 2), "");
    EXPECT_EQ(sides(s2, 11, 2), "T");
    EXPECT_EQ(sides(s2, 33, 5), "TR");
    EXPECT_EQ(sides(s2, 35, 1), "LB");
}

TEST(FeeSummary, HeaderTotalsAndRemarksAtTheChosenPrice)
{
    const FeeResult r = feefixture::result();
    const struct {
        bool market;
        const char* heading;      // sheet 1 (3, 5)
        const char* directLabel;  // sheet 2 (9, 1)
        const char* direct;       // (4, 5) and sheet 2 (9, 5)
        const char* surcharge;    // (49, 5)
        const char* total;        // (50, 5)
    } cases[] = {
        {true, "市 场 价（元）", "    市场价直接费：", "1200", "20", "5001"},
        {false, "比选价（元）", "比选价直接费：", "1101", "31", "4800"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.market);
        const SheetBook book = filled(r, c.market);
        const Sheet& s1 = book.sheets[0];
        const Sheet& s2 = book.sheets[1];
        EXPECT_EQ(s1.text(3, 5), c.heading);
        EXPECT_EQ(s1.text(4, 4), "1001");
        EXPECT_EQ(s1.text(4, 5), c.direct);
        EXPECT_EQ(s2.text(7, 5), "1001");
        EXPECT_EQ(s2.text(9, 1), c.directLabel);
        EXPECT_EQ(s2.text(9, 5), c.direct);
        for (const Sheet* s : {&s1, &s2}) {
            EXPECT_EQ(s->text(2, 1), "工程名称：某港区散货码头");
            EXPECT_EQ(s->text(2, 3), "工程代号：P1");
            EXPECT_EQ(s->text(2, 5), "二类工程  外海，孤岛");
            EXPECT_EQ(s->text(48, 5), "301");
            EXPECT_EQ(s->text(49, 5), c.surcharge);
            EXPECT_EQ(s->text(50, 5), c.total);
            EXPECT_EQ(s->text(53, 1), "备  注： 施工地区：华北 施工距离:25公里以内");
        }
        EXPECT_TRUE(s2.isBlank(4, 5)); // sheet 2 has no direct-cost total in row 4
    }
}

// A result the tables changed since says so on both sheets, in the empty
// row above the remarks, across the five columns; a current one does not.
TEST(FeeSummary, AStaleResultIsSaidAboveTheRemarks)
{
    FeeResult r = feefixture::result();
    EXPECT_TRUE(filled(r).sheets[0].isBlank(52, 1));
    feefixture::setSummary(r, {{"qfid", 0}});
    const SheetBook book = filled(r);
    for (const Sheet& s : book.sheets) {
        EXPECT_EQ(s.text(52, 1), staleFeesNote());
        const CellRange* merged = s.mergeAt(52, 1);
        ASSERT_NE(merged, nullptr);
        EXPECT_EQ(merged->col2, 5);
        EXPECT_EQ(s.text(53, 1), "备  注： 施工地区：华北 施工距离:25公里以内");
    }
    // The workbook takes the line with the rest of rows 2 to 53.
    Result<SheetBook> workbook = feeSummaryWorkbook(book);
    ASSERT_TRUE(workbook.ok());
    EXPECT_EQ(workbook->sheets[1].text(52, 1), staleFeesNote());
}

TEST(FeeSummary, AbsentNameAndSiteRemarkLeaveTheirLabelsAlone)
{
    for (const QVariant& site : {QVariant(), QVariant(QString())}) {
        FeeResult r = feefixture::result();
        r.info.gcmc.clear();
        feefixture::setRun(r, {{"gd", site}});
        const SheetBook book = filled(r);
        for (const Sheet& s : book.sheets) {
            EXPECT_EQ(s.text(2, 1), "工程名称：");
            EXPECT_EQ(s.text(2, 5), "二类工程");
        }
    }
}

TEST(FeeSummary, CategoryRowsStandTogetherInCategoryOrder)
{
    FeeResult r = feefixture::result();
    feefixture::setSummary(r, {{"gjbh2", QStringLiteral("1-3")}, {"jj2", 12.5}, {"scj2", 14.25}, {"bxj2", 13.5},
                                {"fl2", 12.34567890123}, {"sgqfjj2", 10.4}, {"scjsj2", 20.4}, {"bxjsj2", 1.5},
                                {"gjbh5", QStringLiteral("   ")}, {"jj5", 100}, {"scj5", 101}, {"bxj5", 102},
                                {"fl5", 7.5}, {"sgqfjj5", 0.5}, {"scjsj5", 0.5}, {"bxjsj5", 2.5},
                                {"gjbh7", QString()}, {"jj7", 999}, {"gjbh8", QVariant()}, {"jj8", 999},
                                {"gjbh14", QStringLiteral("9-10")}, {"jj14", 40.4}, {"scj14", 41.6}, {"bxj14", 42}});
    // The fees with their tax as the fee run sums them.
    feefixture::setRun(r, {{"sgf", 31.8}, {"sgfbxj", 14.9}});
    const SheetBook book = filled(r);
    const Sheet& s = book.sheets[0];
    // Direct costs from row 7 in whole yuan: category 2, the blanks of
    // category 5, then 14.
    EXPECT_EQ(row(s, 7), "外购橡胶护弦（水工）||1-3|13|14");
    EXPECT_EQ(row(s, 8), "外购钢桩、大型钢结构、钢拉杆（陆域）||   |100|101");
    EXPECT_EQ(row(s, 9), "不取费项（不计税）||9-10|40|42");
    EXPECT_EQ(row(s, 10), "||||");
    EXPECT_DOUBLE_EQ(s.number(7, 4), 13);
    // Fees from row 29; a row's total is its fee and its tax as shown.
    EXPECT_EQ(row(s, 29), "外购橡胶护弦（水工）|12.35|10|20|30");
    EXPECT_EQ(row(s, 30), "外购钢桩、大型钢结构、钢拉杆（陆域）|7.50|1|1|2");
    EXPECT_EQ(row(s, 31), "||||");
    // Row 26: the fees without tax (31.8 - 20.9 = 10.9), with their tax
    // (31.8) and the tax between them.
    EXPECT_EQ(row(s, 26), "施工取费合计：||11|21|32");

    const SheetBook comparison = filled(r, false);
    EXPECT_EQ(row(comparison.sheets[0], 7), "外购橡胶护弦（水工）||1-3|13|14"); // 13.5 shows 14
    // A tax of 4.00 in all: 1.5 and 2.5 would show 2 and 3, so the larger
    // gives up the yuan and the rows add up to it.
    EXPECT_EQ(row(comparison.sheets[0], 29), "外购橡胶护弦（水工）|12.35|10|2|12");
    EXPECT_EQ(row(comparison.sheets[0], 30), "外购钢桩、大型钢结构、钢拉杆（陆域）|7.50|1|2|3");
    EXPECT_EQ(row(comparison.sheets[0], 26), "施工取费合计：||11|4|15");
}

// Each fee kind is summed over its categories and rounded; the kinds are
// made to add up to their group, the groups to the fees without tax, as
// stored, the largest row taking the rounding difference.
TEST(FeeSummary, FeeKindsAddUpToTheirGroupsAndTheGroupsToTheFees)
{
    FeeResult r = feefixture::result();
    feefixture::use(r, {1, 2, 11, 12});
    // Six other direct fees of 10.4, spread over categories 1 and 11. The
    // planned profit of category 1 (jhlr1), worked out from its totals as
    // the supplementary rule stores it, is not the 5.5 its fees carry.
    feefixture::setRates(r, {{"lsssf1", 10.4}, {"dyyf1", 5.2}, {"dyyf11", 5.2}, {"clbyf1", 10.4}, {"sgfzf11", 10.4},
                              {"jtcf1", 10.4}, {"xcglf1", 10.4}, {"qyglf1", 3.3}, {"qyglf2", 3.3}, {"cwfy1", 1.6},
                              {"jhlr1", 7.9}, {"jhlr12", 4.4}, {"dyyf12", 1000}});
    feefixture::setSummary(r, {{"sgqfjj1", 57.2}, {"sgqfjj2", 3.3}, {"sgqfjj11", 15.6}, {"sgqfjj12", 4.4},
                                {"scjsj1", 2.5}, {"scjsj13", 2.5}, {"bxjsj1", 3.6}, {"bxjsj13", 3.6}, {"scjsj14", 1000}});
    // 62.4 + 8.2 + 9.9 = 80.5 without tax, and the taxes of 5 and 7.2.
    feefixture::setRun(r, {{"sgf", 85.5}, {"sgfbxj", 87.7}});
    const struct {
        bool market;
        const char* tax;
        const char* afterTax;
    } cases[] = {{true, "5", "86"}, {false, "7", "88"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.market);
        const Sheet s = filled(r, c.market).sheets[1];
        // 62, 8 and 10 fall a yuan short of 81: the other direct fees take
        // it, and their first kind the three yuan that six tens miss of 63.
        EXPECT_EQ(s.text(14, 5), "13");
        for (int kindRow : {16, 18, 20, 22, 24})
            EXPECT_EQ(s.text(kindRow, 5), "10") << kindRow;
        EXPECT_EQ(s.text(12, 5), "63");
        // 7 + 2 is one over 8.2: the management fee gives it up.
        EXPECT_EQ(s.text(29, 5), "6");
        EXPECT_EQ(s.text(31, 5), "2");
        EXPECT_EQ(s.text(27, 5), "8");
        EXPECT_EQ(s.text(34, 5), "10"); // 5.5 + 4.4: profit of categories 1 to 12
        EXPECT_EQ(s.text(37, 5), "81");
        EXPECT_EQ(s.text(40, 5), c.tax);
        EXPECT_EQ(s.text(42, 5), c.afterTax);
    }
}

// The project's fee kinds are the totals the fee run stored for them in the
// fee summary, not the categories' amounts summed again: where the two
// differ, the stored ones hold.
TEST(FeeSummary, TheProjectsFeeKindsAreTheTotalsTheRunStored)
{
    FeeResult r = feefixture::result();
    feefixture::use(r, {1});
    feefixture::setRates(r, {{"dyyf1", 30}, {"qyglf1", 20}});
    feefixture::setSummary(r, {{"sgqfjj1", 50}, {"dyyf", 40}, {"qyglf", 10}});
    feefixture::setRun(r, {{"sgf", 50}, {"sgfbxj", 50}});
    const Sheet s = filled(r, true).sheets[1];
    EXPECT_EQ(s.text(16, 5), "40");
    EXPECT_EQ(s.text(12, 5), "40");
    EXPECT_EQ(s.text(29, 5), "10");
    EXPECT_EQ(s.text(27, 5), "10");
    EXPECT_EQ(s.text(37, 5), "50");
}

TEST(FeeSummary, WithoutAFeeSummaryRowTheCategoryAndKindCellsStayEmpty)
{
    FeeResult r = feefixture::result();
    r.summary = FeeRow();
    r.mark = feeresult::Mark::None;
    const SheetBook book = filled(r);
    const Sheet& s1 = book.sheets[0];
    const Sheet& s2 = book.sheets[1];
    for (int rowNo = 7; rowNo <= 20; ++rowNo)
        EXPECT_EQ(row(s1, rowNo), "||||") << rowNo;
    EXPECT_EQ(row(s1, 26), "施工取费合计：||||");
    EXPECT_EQ(row(s1, 29), "||||");
    EXPECT_EQ(s2.text(12, 5), "");
    EXPECT_EQ(s2.text(42, 5), "");
    EXPECT_EQ(s1.text(50, 5), "5001"); // the totals of the fee result still show
    EXPECT_EQ(s1.format(8, 1).border(Side::Left), kBorderThin);
}

TEST(FeeSummary, PrintsBothSheetsAsOneDocumentNumberedOn)
{
    FeeResult r = feefixture::result();
    feefixture::use(r, {1});
    const SheetBook book = filled(r);
    RecordingSurface surface;
    ScriptedPrompter prompter;
    ASSERT_TRUE(printFeeSummary(book, surface, prompter).ok());
    EXPECT_TRUE(surface.ended());
    ASSERT_EQ(surface.pageCount(), 2);
    EXPECT_EQ(surface.orientation(), Orientation::Portrait);
    for (int page : {1, 2}) {
        const QStringList texts = surface.pageTexts(page);
        ASSERT_FALSE(texts.isEmpty());
        EXPECT_EQ(texts.first(), "单 位 工 程 分 类 取 费 汇 总 表");
        EXPECT_EQ(texts.last(), QStringLiteral(" %1").arg(page)); // sheet 2 follows a one-page sheet 1
    }
    // Title 60 and 55 mm right of the left edge (0.75 in: 9.06 mm).
    std::vector<double> titleX;
    for (const RecordingSurface::Text& t : surface.texts())
        if (t.text == "单 位 工 程 分 类 取 费 汇 总 表")
            titleX.push_back(t.x);
    ASSERT_EQ(titleX.size(), 2u);
    EXPECT_NEAR(titleX[0], 69.06, 1e-9);
    EXPECT_NEAR(titleX[1], 64.06, 1e-9);
    EXPECT_TRUE(surface.pageTexts(1).contains("一般水工工程"));
}

TEST(FeeSummary, APrinterFailingOnTheSecondSheetDiscardsTheDocument)
{
    const SheetBook book = filled(feefixture::result());
    RecordingSurface surface;
    surface.failNewPage(1); // the page that sheet 2 starts on
    ScriptedPrompter prompter;
    EXPECT_FALSE(printFeeSummary(book, surface, prompter).ok());
    EXPECT_TRUE(surface.aborted());
    EXPECT_FALSE(surface.ended());
}

TEST(FeeSummary, TheWorkbookIsTheFormWithRowsTwoToFiftyThreeCopiedIn)
{
    FeeResult r = feefixture::result();
    feefixture::use(r, {3});
    SheetBook book = filled(r);
    // Whatever the sheets show in the block is what the workbook gets,
    // empty cells included; the title stays the form's.
    book.sheets[0].clearValue(6, 1);
    book.sheets[1].setText(1, 1, QStringLiteral("改过的标题"));
    Result<SheetBook> workbook = feeSummaryWorkbook(book);
    ASSERT_TRUE(workbook.ok());
    ASSERT_EQ(workbook->sheets.size(), 2u);
    const Sheet& w1 = workbook->sheets[0];
    EXPECT_EQ(row(w1, 7), row(book.sheets[0], 7));
    EXPECT_DOUBLE_EQ(w1.number(7, 4), 0);
    EXPECT_TRUE(w1.isNumber(7, 4));
    EXPECT_EQ(w1.text(53, 1), "备  注： 施工地区：华北 施工距离:25公里以内");
    EXPECT_TRUE(w1.isBlank(6, 1));
    EXPECT_EQ(workbook->sheets[1].text(1, 1), "单 位 工 程 分 类 取 费 汇 总 表");
    EXPECT_EQ(workbook->sheets[1].text(50, 5), "5001");

    // Written and read back, the figures are numbers a spreadsheet can sum,
    // shown as the sheets show them.
    fixtures::WorkDir dir;
    const QString path = dir.file("取费汇总表.xlsx");
    ASSERT_TRUE(writeXlsx(*workbook, path).ok());
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        expectSheetWritten(workbook->sheets[static_cast<size_t>(i)], path, i + 1);
    }
    const xlsxreadback::SheetXml x = xlsxreadback::readSheet(path, 2);
    EXPECT_EQ(x.types.at("E50"), "");
    EXPECT_EQ(x.cells.at("E50"), "5001");
}

// The range lists of the direct-cost rows are texts: a list of one table
// stands where a list of several does, on the left of its cell, on screen
// (a text) and on paper.
TEST(FeeSummary, ARangeListOfOneTableStandsOnTheLeftAsAnyOther)
{
    FeeResult r = feefixture::result();
    feefixture::setSummary(r, {{"gjbh1", QStringLiteral("9")}, {"jj1", 12.5}, {"scj1", 14.25}, {"bxj1", 13.5},
                                {"gjbh2", QStringLiteral("2,5-7,11-13")}, {"jj2", 1}, {"scj2", 1}, {"bxj2", 1}});
    const SheetBook book = filled(r);
    const Sheet& s = book.sheets[0];
    for (const int row : {7, 8})
        EXPECT_FALSE(s.isNumber(row, 3)) << row;
    EXPECT_EQ(s.text(7, 3), "9");
    RecordingSurface surface;
    ScriptedPrompter prompter;
    ASSERT_TRUE(printFeeSummary(book, surface, prompter).ok());
    double nine = -1;
    double list = -2;
    for (const RecordingSurface::Text& t : surface.texts()) {
        if (t.page == 1 && t.text == "9")
            nine = t.x;
        if (t.page == 1 && t.text == "2,5-7,11-13")
            list = t.x;
    }
    EXPECT_DOUBLE_EQ(nine, list);
}
