#include "reports/feedetail.h"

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

SheetBook form()
{
    Result<SheetBook> book = feeDetailForm();
    EXPECT_TRUE(book.ok()) << book.status().text().toStdString();
    return book.ok() ? *book : SheetBook();
}

SheetBook filled(const FeeResult& r)
{
    SheetBook book = form();
    fillFeeDetail(book, r);
    return book;
}

// Rows 3 to 36 of one column, "row:text" for the cells that hold a text.
QStringList column(const Sheet& sheet, int col)
{
    QStringList cells;
    for (int r = 3; r <= 36; ++r)
        if (!sheet.isBlank(r, col))
            cells.append(QStringLiteral("%1:%2").arg(r).arg(sheet.text(r, col)));
    return cells;
}

// The pair of category 1 at column 2 with the fee amounts and rates given.
Sheet pairOf(std::initializer_list<std::pair<const char*, QVariant>> rates,
             std::initializer_list<std::pair<const char*, QVariant>> summary = {})
{
    FeeResult r = feefixture::result();
    feefixture::use(r, {1});
    feefixture::setRates(r, rates);
    feefixture::setSummary(r, summary);
    Sheet sheet = form().sheets.at(0);
    writeDetailPair(sheet, 1, 2, r);
    return sheet;
}

} // namespace

TEST(FeeDetail, ThreeLandscapeSheetsWithTheirPageLabels)
{
    const SheetBook book = form();
    ASSERT_EQ(book.sheets.size(), 3u);
    const int widthA[] = {5376, 5266, 5266};
    for (int n = 1; n <= 3; ++n) {
        const Sheet& s = book.sheets[static_cast<size_t>(n - 1)];
        EXPECT_EQ(s.name, QString::number(n));
        EXPECT_EQ(s.maxRow(), 36);
        EXPECT_EQ(s.maxCol(), 11);
        EXPECT_TRUE(s.pageSetup.landscape);
        EXPECT_EQ(s.text(1, 1), "单 位 工 程 取 费 明 细 表 ");
        EXPECT_EQ(s.merges(), std::vector<CellRange>{(CellRange{1, 1, 1, 11})});
        EXPECT_EQ(s.text(2, 11), QStringLiteral("页号：%1").arg(n));
        EXPECT_EQ(s.text(36, 1), "合计(比选价)：");
        EXPECT_EQ(s.colWidth(1), widthA[n - 1]);
        EXPECT_EQ(s.rowHeight(3), n == 1 ? 885 : 855);
        EXPECT_TRUE(s.format(3, 5).wrap);
        EXPECT_EQ(s.format(3, 5).valign, VAlign::Center);
        EXPECT_EQ(s.format(20, 5).align, HAlign::Right);
        // The eleven columns fit a landscape A4 page beside the left margin.
        int units = 0;
        for (int c = 1; c <= 11; ++c)
            units += s.colWidth(c);
        EXPECT_LT(units / 143.135 + 0.75 * 25.4, 297 - 10) << n;
    }
    const Sheet& s1 = book.sheets[0];
    const Sheet& s3 = book.sheets[2];
    // Row 3 boxed, except the shared edge of H and J with I, and K3's top on the later sheets.
    EXPECT_EQ(s1.format(3, 8).border(Side::Right), kBorderNone);
    EXPECT_EQ(s1.format(3, 10).border(Side::Left), kBorderNone);
    EXPECT_EQ(s1.format(3, 11).border(Side::Top), kBorderThin);
    EXPECT_EQ(s3.format(3, 11).border(Side::Top), kBorderNone);
    EXPECT_EQ(s3.format(2, 11).border(Side::Bottom), kBorderThin);
    EXPECT_EQ(s1.format(36, 6).border(Side::Bottom), kBorderThin);
    EXPECT_EQ(s1.format(5, 2).align, HAlign::General);
    EXPECT_EQ(book.sheets[1].format(5, 2).align, HAlign::Right);
    EXPECT_EQ(s3.format(20, 4).numberFormat, "0.000");
    EXPECT_EQ(s3.format(29, 8).numberFormat, "0.00");
    EXPECT_EQ(s3.format(29, 10).numberFormat, "0.000");
    EXPECT_EQ(s3.pageSetup.bottomMargin, 0.7874);
    EXPECT_EQ(s3.rowHeight(2), 255);
}

TEST(FeeDetail, PairsGoFiveToASheetInCategoryOrder)
{
    const struct {
        const char* name;
        std::vector<int> categories;
        std::vector<DetailPair> pairs;
    } cases[] = {
        {"none", {}, {}},
        {"category 14 alone", {14}, {}},
        {"1, 8, 12, 13", {1, 8, 12, 13}, {{1, 1, 2}, {8, 1, 4}, {12, 1, 6}, {13, 1, 8}}},
        {"1 to 5 and 8", {1, 2, 3, 4, 5, 8}, {{1, 1, 2}, {2, 1, 4}, {3, 1, 6}, {4, 1, 8}, {5, 1, 10}, {8, 2, 2}}},
        {"6 to 13", {6, 7, 8, 9, 10, 11, 12, 13},
         {{6, 1, 2}, {7, 1, 4}, {8, 1, 6}, {9, 1, 8}, {10, 1, 10}, {11, 2, 2}, {12, 2, 4}, {13, 2, 6}}},
        {"1 to 14", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14},
         {{1, 1, 2}, {2, 1, 4}, {3, 1, 6}, {4, 1, 8}, {5, 1, 10}, {6, 2, 2}, {7, 2, 4}, {8, 2, 6}, {9, 2, 8},
          {10, 2, 10}, {11, 3, 2}, {12, 3, 4}, {13, 3, 6}}},
    };
    for (const auto& c : cases) {
        FeeResult r = feefixture::result();
        for (int k : c.categories)
            feefixture::use(r, {k});
        EXPECT_EQ(placeDetailPairs(r), c.pairs) << c.name;
    }

    // A list of blanks counts; Null and the empty text do not; nor does any
    // list when the fee summary has no row.
    FeeResult r = feefixture::result();
    feefixture::setSummary(r, {{"gjbh1", QVariant()}, {"gjbh2", QString()}, {"gjbh3", QStringLiteral(" ")}});
    EXPECT_EQ(placeDetailPairs(r), (std::vector<DetailPair>{{3, 1, 2}}));
    r.summary.present = false;
    EXPECT_TRUE(placeDetailPairs(r).empty());
}

TEST(FeeDetail, HeaderCellsOnEverySheetKeptAndTheRestRemoved)
{
    const struct {
        std::vector<int> categories;
        size_t sheets;
    } cases[] = {{{}, 1}, {{14}, 1}, {{1, 2, 3, 4, 5, 8}, 2}, {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, 3}};
    for (const auto& c : cases) {
        FeeResult r = feefixture::result();
        for (int k : c.categories)
            feefixture::use(r, {k});
        const SheetBook book = filled(r);
        ASSERT_EQ(book.sheets.size(), c.sheets);
        EXPECT_EQ(book.current, 0);
        for (const Sheet& s : book.sheets) {
            EXPECT_EQ(s.text(2, 1), "工程名称：某港区散货码头");
            EXPECT_EQ(s.text(2, 6), "工程代号：P1");
            EXPECT_EQ(s.text(2, 9), "二类工程  外海，孤岛");
            EXPECT_EQ(s.text(2, 11), "页号：" + s.name);
        }
        if (c.sheets == 3) {
            // Categories 11 to 13 on sheet 3; its last two pairs stay as the form has them.
            const Sheet& s3 = book.sheets[2];
            EXPECT_EQ(s3.text(3, 3), "大型土石方工程(人力施工)");
            EXPECT_EQ(s3.text(3, 7), "不取费项（计税）");
            EXPECT_TRUE(column(s3, 8).isEmpty());
            EXPECT_TRUE(column(s3, 11).isEmpty());
        }
    }

    FeeResult r = feefixture::result();
    r.info.gcmc.clear();
    r.totals->gd = QString();
    const SheetBook book = filled(r);
    EXPECT_EQ(book.sheets[0].text(2, 1), "工程名称：");
    EXPECT_EQ(book.sheets[0].text(2, 9), "二类工程  ");
}

// A result the tables changed since says so on every sheet, between the
// direct costs and the fees, from column 2 on (the workbook keeps the form's
// column 1).
TEST(FeeDetail, AStaleResultIsSaidBeforeTheFees)
{
    FeeResult r = feefixture::result();
    feefixture::use(r, {1, 2, 3, 4, 5, 8});
    EXPECT_TRUE(filled(r).sheets[0].isBlank(8, 2));
    feefixture::setSummary(r, {{"qfid", 0}});
    const SheetBook book = filled(r);
    ASSERT_EQ(book.sheets.size(), 2u);
    for (const Sheet& s : book.sheets) {
        EXPECT_EQ(s.text(8, 2), feenotes::staleTotals(feenotes::tablesChanged(), false));
        EXPECT_EQ(s.format(8, 2).align, HAlign::Left);
        EXPECT_EQ(s.format(8, 3).border(Side::Left), kBorderNone) << "no column rule crosses the line";
        EXPECT_EQ(s.format(8, 2).border(Side::Right), kBorderNone);
        EXPECT_EQ(s.format(8, 2).border(Side::Left), kBorderThin);
        ASSERT_NE(s.mergeAt(8, 11), nullptr);
        EXPECT_EQ(s.text(9, 1), "其他直接费：");
    }
    Result<SheetBook> workbook = feeDetailWorkbook(book);
    ASSERT_TRUE(workbook.ok());
    EXPECT_EQ(workbook->sheets[1].text(8, 2), feenotes::staleTotals(feenotes::tablesChanged(), false));
}

// The amounts are the fee summary's figures of the category, in whole yuan
// (shown with cents): its direct costs, its fees and their tax on sheet 1,
// and, the category being the only one, its fee kinds on sheet 2.
TEST(FeeDetail, TheFeeChainOfACategoryInTheFiguresOfTheFeeSummary)
{
    FeeResult r = feefixture::result();
    feefixture::use(r, {1});
    feefixture::setRates(r, {{"lsssf1", 10.125}, {"dyyf1", 20.5}, {"clbyf1", 1}, {"sgfzf1", 2}, {"jtcf1", 3},
                              {"xcglf1", 4}, {"qyglf1", 5.555}, {"cwfy1", 6}, {"jhlr1", 7.5}, {"lsfl1", 2.5},
                              {"dyyfl1", 1.2345}, {"clbyfl1", 0.5}, {"sgfl1", 1}, {"jtcfl1", 2}, {"xcfl1", 3},
                              {"qyfl1", 4}, {"cwfl1", 5}, {"lra", 7}, {"lsssf2", 999}, {"lsfl2", 999}});
    // 40.625 + 11.555 + 7.5 = 59.68 of fees, the taxes 3.5 and 4.25.
    feefixture::setSummary(r, {{"jj1", 1000}, {"scj1", 1100.005}, {"bxj1", 1050.5}, {"sgqfjj1", 59.68},
                                {"scjsj1", 3.5}, {"bxjsj1", 4.25}});
    feefixture::setRun(r, {{"jjzjf", 1000}, {"dezjf", 1100.005}, {"bxjzjf", 1050.5}, {"sgf", 63.18},
                               {"sgfbxj", 63.93}, {"gcfhj", 1484.085}, {"bxjgcfhj", 1445.53}});
    Sheet s = form().sheets.at(0);
    writeDetailPair(s, 1, 2, r);
    EXPECT_EQ(column(s, 2), (QStringList{"3:费率％", "11:2.500", "13:1.235", "15:0.500", "17:1.000", "19:2.000",
                                         "21:3.000", "25:4.000", "27:5.000", "29:7.000", "33:3.41", "35:3.41"}));
    // The totals of 1484 and 1446 leave 63 of fees with tax after the direct
    // cost, the special fees and the surcharge: 60 without tax (59.68), 3 of
    // tax at either price. The groups 41, 12 and 8 are one over 60: the
    // other direct fees give it up, and of them 20.5, shown 21.
    EXPECT_EQ(column(s, 3), (QStringList{"3:一般水工工程", "5:1000.00", "6:1100.00", "7:1051.00", "9:40.00",
                                         "11:10.00", "13:20.00", "15:1.00", "17:2.00", "19:3.00", "21:4.00",
                                         "23:12.00", "25:6.00", "27:6.00", "29:8.00", "31:60.00", "33:3.00",
                                         "34:63.00", "35:3.00", "36:63.00"}));
    EXPECT_TRUE(column(s, 4).isEmpty());

    // Without the amount of category 2, which the fee summary adds to the
    // kinds, the kinds of sheet 2 are those of category 1 alone.
    feefixture::setRates(r, {{"lsssf2", 0}});
    Sheet alone = form().sheets.at(0);
    writeDetailPair(alone, 1, 2, r);
    EXPECT_EQ(column(alone, 3), column(s, 3));
    for (bool market : {true, false}) {
        SCOPED_TRACE(market);
        Result<SheetBook> summary = feeSummaryForm();
        ASSERT_TRUE(summary.ok());
        fillFeeSummary(*summary, r, market);
        const Sheet& byCategory = summary->sheets[0];
        const Sheet& byKind = summary->sheets[1];
        EXPECT_EQ(alone.number(5, 3), byCategory.number(7, 4));
        EXPECT_EQ(alone.number(market ? 6 : 7, 3), byCategory.number(7, 5));
        EXPECT_EQ(alone.number(31, 3), byCategory.number(29, 3));
        EXPECT_EQ(alone.number(market ? 33 : 35, 3), byCategory.number(29, 4));
        EXPECT_EQ(alone.number(market ? 34 : 36, 3), byCategory.number(29, 5));
        const std::pair<int, int> kinds[] = {{9, 12},  {11, 14}, {13, 16}, {15, 18}, {17, 20}, {19, 22},
                                             {21, 24}, {23, 27}, {25, 29}, {27, 31}, {29, 34}};
        for (const auto& [detailRow, kindRow] : kinds)
            EXPECT_EQ(alone.number(detailRow, 3), byKind.number(kindRow, 5)) << detailRow;
    }
}

TEST(FeeDetail, TheTaxRateIsReadInSinglePrecisionAsTheFeeRunHoldsIt)
{
    // 3.405 as a double shows 3.41; held in single precision it is
    // 3.40499997..., which shows 3.40.
    FeeResult r = feefixture::result();
    r.totals->tax = 3.405;
    Sheet sheet = form().sheets.at(0);
    writeDetailPair(sheet, 1, 2, r);
    EXPECT_EQ(sheet.text(33, 2), "3.40");
    EXPECT_EQ(sheet.text(35, 2), "3.40");
}

// Each category's fees are the fee summary's fee row of it; its fee kinds
// are made to add up to them, group by group, and each kind summed over the
// categories to the kind the summary's sheet 2 shows.
TEST(FeeDetail, EachCategorysFeeKindsAddUpToItsFeesAndOverTheCategoriesToTheSummarysKinds)
{
    FeeResult r = feefixture::result();
    feefixture::use(r, {1, 8});
    feefixture::setRates(r, {{"dyyf1", 10.4}, {"clbyf1", 10.4}, {"jhlr1", 0.4}, {"dyyf8", 10.4}, {"qyglf8", 10.4},
                              {"jhlr8", 0.4}});
    feefixture::setSummary(r, {{"sgqfjj1", 21.2}, {"sgqfjj8", 21.2}});
    feefixture::setRun(r, {{"sgf", 42.4}, {"sgfbxj", 42.4}});
    const Sheet s = filled(r).sheets.at(0);
    // The summary: 21 of fees each; other direct fees 31 (winter works 21,
    // handling 10), indirect 10, profit 1 (0.4 + 0.4).
    // Category 1: its other direct fees 10.4 and 10.4 show 10 and 10, one
    // short of 21: the winter works fee, short of the summary's 21, takes it.
    EXPECT_EQ(column(s, 3), (QStringList{"3:一般水工工程", "5:0.00", "6:0.00", "7:0.00", "9:21.00", "11:0.00",
                                         "13:11.00", "15:10.00", "17:0.00", "19:0.00", "21:0.00", "23:0.00",
                                         "25:0.00", "27:0.00", "29:0.00", "31:21.00", "33:0.00", "34:21.00",
                                         "35:0.00", "36:21.00"}));
    // Category 8: 10.4, 10.4 and 0.4 show 10, 10 and 0, one short of 21:
    // the profit, short of the summary's 1, takes it.
    EXPECT_EQ(column(s, 5), (QStringList{"3:陆域构筑物工程", "5:0.00", "6:0.00", "7:0.00", "9:10.00", "11:0.00",
                                         "13:10.00", "15:0.00", "17:0.00", "19:0.00", "21:0.00", "23:10.00",
                                         "25:10.00", "27:0.00", "29:1.00", "31:21.00", "33:0.00", "34:21.00",
                                         "35:0.00", "36:21.00"}));
    Result<SheetBook> summary = feeSummaryForm();
    ASSERT_TRUE(summary.ok());
    fillFeeSummary(*summary, r, true);
    const std::pair<int, int> kinds[] = {{9, 12},  {11, 14}, {13, 16}, {15, 18}, {17, 20}, {19, 22},
                                         {21, 24}, {23, 27}, {25, 29}, {27, 31}, {29, 34}};
    for (const auto& [detailRow, kindRow] : kinds)
        EXPECT_EQ(s.number(detailRow, 3) + s.number(detailRow, 5), summary->sheets[1].number(kindRow, 5)) << detailRow;

    // Nothing at all: every amount of rows 9 to 36 shows 0.00.
    const Sheet zero = pairOf({}, {{"jj1", 500}});
    int amounts = 0;
    for (int row = 9; row <= 36; ++row) {
        if (zero.isBlank(row, 3))
            continue;
        EXPECT_EQ(zero.text(row, 3), "0.00") << row;
        ++amounts;
    }
    EXPECT_EQ(amounts, 16);
    EXPECT_EQ(zero.text(5, 3), "500.00");
}

TEST(FeeDetail, TheFillValueAndTheTaxedNoFeeCategoryHaveShorterPairs)
{
    FeeResult r = feefixture::result();
    feefixture::use(r, {12, 13});
    feefixture::setRates(r, {{"jhlr12", 1.235}, {"lrg", 2.5}, {"lra", 7}, {"jhlr1", 50}});
    feefixture::setSummary(r, {{"jj12", 100}, {"scj12", 110}, {"bxj12", 105}, {"sgqfjj12", 1.235},
                                {"scjsj12", 0.004}, {"bxjsj12", 2}, {"jj13", 10}, {"scj13", 11}, {"bxj13", 12.345},
                                {"scjsj13", 0.375}, {"bxjsj13", 0.425}});
    feefixture::setRun(r, {{"jjzjf", 110}, {"dezjf", 121}, {"bxjzjf", 117.345}, {"sgf", 1.614}, {"sgfbxj", 3.66}});
    const Sheet s = filled(r).sheets.at(0);
    EXPECT_EQ(column(s, 2), (QStringList{"3:费率％", "29:2.500", "33:3.41", "35:3.41"}));
    // The profit 1.235 shows 1 in rows 29, 31, 34 and 36. The market taxes
    // 0.004 and 0.375 come to 1 with the fees of 2 (1.614): 0 and 1; the
    // comparison taxes 2 and 0.425 to 3 of 4 (3.66): 3 and 0.
    EXPECT_EQ(column(s, 3), (QStringList{"3:大型土石方工程的填料价值", "5:100.00", "6:110.00", "7:105.00", "29:1.00",
                                         "31:1.00", "33:0.00", "34:1.00", "35:3.00", "36:4.00"}));
    EXPECT_EQ(column(s, 4), (QStringList{"3:费率％", "33:3.41", "35:3.41"}));
    EXPECT_EQ(column(s, 5), (QStringList{"3:不取费项（计税）", "5:10.00", "6:11.00", "7:12.00", "33:1.00", "34:1.00",
                                         "35:0.00", "36:0.00"}));
}

TEST(FeeDetail, PrintsEverySheetInUseAsOneDocument)
{
    FeeResult r = feefixture::result();
    for (int k = 1; k <= 13; ++k)
        feefixture::use(r, {k});
    const SheetBook book = filled(r);
    RecordingSurface surface;
    ScriptedPrompter prompter;
    ASSERT_TRUE(printFeeDetail(book, surface, prompter).ok());
    EXPECT_TRUE(surface.ended());
    EXPECT_EQ(surface.orientation(), Orientation::Landscape);
    ASSERT_EQ(surface.pageCount(), 3);
    for (int page = 1; page <= 3; ++page) {
        const QStringList texts = surface.pageTexts(page);
        EXPECT_EQ(texts.first(), "单 位 工 程 取 费 明 细 表 ");
        EXPECT_TRUE(texts.contains(QStringLiteral("页号：%1").arg(page)));
    }
    // A sheet of one page carries no page number (which would stand at y 180).
    for (const RecordingSurface::Text& t : surface.texts())
        EXPECT_LT(t.y, 175) << t.text.toStdString();
    // The title 110 mm right of the left edge of 9.06 mm.
    EXPECT_NEAR(surface.texts().front().x, 119.06, 1e-9);
    EXPECT_TRUE(prompter.messages.isEmpty());
}

TEST(FeeDetail, TheWorkbookTakesTheSheetsInUseOnly)
{
    // Six categories fill sheet 1 and one pair of sheet 2: the workbook has
    // those two sheets, not the form's empty third.
    FeeResult r = feefixture::result();
    feefixture::use(r, {1, 2, 3, 4, 5, 8});
    SheetBook book = filled(r);
    ASSERT_EQ(book.sheets.size(), 2u);
    book.sheets[0].setText(3, 1, QStringLiteral("不抄的标签"));
    book.sheets[0].clearValue(2, 11);
    Result<SheetBook> workbook = feeDetailWorkbook(book);
    ASSERT_TRUE(workbook.ok());
    const Sheet& w1 = workbook->sheets[0];
    EXPECT_EQ(w1.text(2, 1), "工程名称：某港区散货码头");
    EXPECT_TRUE(w1.isBlank(2, 11));           // row 2 is copied whole
    EXPECT_EQ(w1.text(3, 1), "费 用 名 称"); // column 1 below it comes from the form
    EXPECT_EQ(column(w1, 3), column(book.sheets[0], 3));
    EXPECT_EQ(workbook->sheets[1].text(2, 11), "页号：2");
    EXPECT_EQ(column(workbook->sheets[1], 3), column(book.sheets[1], 3));

    // Read back from the file: the two sheets by name, rates and amounts
    // numbers under formats that show their decimals.
    fixtures::WorkDir dir;
    const QString path = dir.file("取费明细表.xlsx");
    ASSERT_TRUE(writeXlsx(*workbook, path).ok());
    EXPECT_EQ(xlsxreadback::sheetNames(path), (QStringList{"1", "2"}));
    ASSERT_EQ(workbook->sheets.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        expectSheetWritten(workbook->sheets[static_cast<size_t>(i)], path, i + 1);
    }
    // The tax rate 3.41 as a number shown with two decimals, a fee rate with three.
    EXPECT_TRUE(w1.isNumber(33, 2));
    EXPECT_EQ(w1.text(33, 2), "3.41");
    EXPECT_EQ(w1.text(11, 2), "0.000");
}

