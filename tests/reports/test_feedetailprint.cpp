#include "reports/recordingsurface.h"
#include "reports/sheet.h"
#include "reports/sheetrenderer.h"

#include "support/qtprinters.h"
#include "support/scriptedprompter.h"

#include <gtest/gtest.h>

using namespace reports;
using Text = RecordingSurface::Text;

namespace {

// The fee detail's sheet printing on a small landscape sheet: margins 0.75 in
// and 1 in (left edge 9.06 mm, top edge 23.41 mm); row 1 of 255 twips (4 mm),
// row 2 of 210 (4 mm), row 3 of 885 (15 mm); columns A of 5376 units (38 mm)
// and B of 1829 (13 mm). Row 2 starts at 17.41 mm, row 3 at 21.41, row 4 at
// 36.41; column B at 47.06.
Sheet detailSheet()
{
    Sheet sheet;
    sheet.pageSetup.landscape = true;
    sheet.pageSetup.leftMargin = 0.75;
    sheet.pageSetup.topMargin = 1.0;
    sheet.defaultRowHeight = 210;
    sheet.setRowHeight(1, 255);
    sheet.setRowHeight(3, 885);
    sheet.setColWidth(1, 5376);
    sheet.setColWidth(2, 1829);
    sheet.setText(1, 1, QStringLiteral("单 位 工 程 取 费 明 细 表 "));
    sheet.setText(2, 1, QStringLiteral("工程名称："));
    sheet.setText(3, 1, QStringLiteral("费 用 名 称"));
    sheet.updateFormat({3, 1, 3, 2}, [](CellFormat& f) { f.align = HAlign::Center; });
    return sheet;
}

struct Printed {
    Status status;
    RecordingSurface surface;
    ScriptedPrompter prompter;
};

void print(Printed& out, const Sheet& sheet, int lastHeadingRow = 1, int pageOffset = 0)
{
    out.status = printSheet(SheetPrintStyle::FeeDetail, sheet, out.surface, out.prompter, 110, lastHeadingRow,
                            pageOffset);
}

std::vector<Text> textsOf(const RecordingSurface& surface, int page)
{
    std::vector<Text> texts;
    for (const Text& t : surface.texts())
        if (t.page == page)
            texts.push_back(t);
    return texts;
}

} // namespace

TEST(FeeDetailPrint, TitleAndHeadingRowsStandWhereTheSheetsMeasuresPutThem)
{
    Sheet sheet = detailSheet();
    sheet.setText(4, 2, QStringLiteral("1.00"));
    Printed out;
    print(out, sheet);
    ASSERT_TRUE(out.status.ok());
    EXPECT_TRUE(out.surface.ended());
    const std::vector<Text> texts = out.surface.texts();
    ASSERT_EQ(texts.size(), 4u); // title, row 2, row 3, one body cell; no page number
    EXPECT_EQ(texts[0].text, "单 位 工 程 取 费 明 细 表 ");
    EXPECT_NEAR(texts[0].x, 119.06, 1e-9);
    EXPECT_NEAR(texts[0].y, 7.41, 1e-9); // 4 + 23.41 - 20
    EXPECT_NEAR(texts[1].x, 10.06, 1e-9);
    EXPECT_NEAR(texts[1].y, 17.41, 1e-9); // row 2: 17.41 + 4 - 4
    // Row 3 centred on 501 units a character: (5376 - 7 x 501) / 2 / 143.135 = 6.5 -> 7.
    EXPECT_NEAR(texts[2].x, 16.06, 1e-9);
    EXPECT_NEAR(texts[2].y, 26.41, 1e-9); // 21.41 + 15 - 10
    EXPECT_NEAR(texts[3].y, 36.41, 1e-9); // row 4: 36.41 + 4 - 4
}

TEST(FeeDetailPrint, ColumnHeadingsBreakIntoLinesOfSevenCharacters)
{
    const struct {
        int length;
        bool centred;
        std::vector<int> lineLengths;
        std::vector<double> tops; // above the bottom of row 3 (36.41)
    } cases[] = {
        {7, true, {7}, {10}},           {7, false, {7}, {9}},
        {8, true, {7, 1}, {10, 5}},     {14, false, {7, 7}, {10, 5}},
        {15, true, {7, 7, 1}, {14, 9, 4}}, {22, false, {7, 7, 8}, {14, 9, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.length << (c.centred ? " centred" : ""));
        Sheet sheet = detailSheet();
        QString text;
        for (int i = 0; i < c.length; ++i)
            text.append(QChar(0x4E00 + i));
        sheet.setText(3, 2, text);
        sheet.updateFormat({3, 2, 3, 2}, [&c](CellFormat& f) { f.align = c.centred ? HAlign::Center : HAlign::General; });
        Printed out;
        print(out, sheet);
        std::vector<Text> lines;
        for (const Text& t : out.surface.texts())
            if (t.x >= 47.06 - 10 && t.y > 20 && t.y < 36.41 && t.text != "费 用 名 称")
                lines.push_back(t);
        ASSERT_EQ(lines.size(), c.lineLengths.size());
        int at = 0;
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].text, text.mid(at, c.lineLengths[i])) << i;
            at += c.lineLengths[i];
            EXPECT_NEAR(lines[i].y, 36.41 - c.tops[i], 1e-9) << i;
            // Each line centred on its own length; a long one starts left of its column.
            const double expectedX = c.centred ? 47.06 + (c.lineLengths[i] == 7 ? -6 : 5) : 48.06;
            EXPECT_NEAR(lines[i].x, expectedX, 1e-9) << i;
        }
    }
}

TEST(FeeDetailPrint, ABodyTextOfSingleByteCharactersIsCentredOnTwoHundredFiftyUnitsEach)
{
    // (3504 - 10 x 250) / 2 / 143.135 = 3.51 -> 4; the result sheets count
    // 250.5 a character, which gives 3.49 -> 3.
    Sheet sheet = detailSheet();
    sheet.setColWidth(2, 3504);
    sheet.setText(4, 2, QStringLiteral("0123456789"));
    sheet.updateFormat({4, 2, 4, 2}, [](CellFormat& f) { f.align = HAlign::Center; });
    for (const auto& [style, dx] : {std::pair{SheetPrintStyle::FeeDetail, 4}, {SheetPrintStyle::Result, 3}}) {
        RecordingSurface surface;
        ScriptedPrompter prompter;
        ASSERT_TRUE(printSheet(style, sheet, surface, prompter, 110, 1, 0).ok());
        bool found = false;
        for (const Text& t : surface.texts()) {
            if (t.text == "0123456789") {
                found = true;
                EXPECT_NEAR(t.x, 47.06 + dx, 1e-9);
            }
        }
        EXPECT_TRUE(found);
    }
}

TEST(FeeDetailPrint, PagesBreakAfterTheRowThatReachesTheLimitAndOnlyBreaksAreNumbered)
{
    // Rows 4 to 40 of 10 mm: row 17 ends at 176.41, past 170; after a break
    // the body goes on under the title at 17.41, so row 33 ends at 177.41.
    Sheet sheet = detailSheet();
    for (int r = 4; r <= 40; ++r) {
        sheet.setRowHeight(r, 588);
        sheet.setText(r, 1, QStringLiteral("第%1行").arg(r));
    }
    sheet.setText(3, 2, QStringLiteral("一二三四五六七八九十一二三四五"));

    Printed out;
    print(out, sheet, 1, 1);
    ASSERT_TRUE(out.status.ok());
    ASSERT_EQ(out.surface.pageCount(), 3);
    const QStringList page1 = out.surface.pageTexts(1);
    const QStringList page2 = out.surface.pageTexts(2);
    const QStringList page3 = out.surface.pageTexts(3);
    EXPECT_EQ(page1.mid(page1.size() - 2), (QStringList{"第17行", " 2"}));
    EXPECT_EQ(page2.mid(0, 2), (QStringList{"单 位 工 程 取 费 明 细 表 ", "第18行"}));
    EXPECT_EQ(page2.mid(page2.size() - 2), (QStringList{"第33行", " 3"}));
    EXPECT_EQ(page3.last(), "第40行");
    const std::vector<Text> numbered = textsOf(out.surface, 1);
    EXPECT_NEAR(numbered.back().x, 150, 1e-9);
    EXPECT_NEAR(numbered.back().y, 180, 1e-9);

    // Heading rows drawn again after a break stand on one line each.
    Printed repeated;
    print(repeated, sheet, 3, 0);
    const QStringList again = repeated.surface.pageTexts(2);
    ASSERT_GE(again.size(), 4);
    EXPECT_EQ(again.mid(1, 3), (QStringList{"工程名称：", "费 用 名 称", "一二三四五六七八九十一二三四五"}));

    // A printer that keeps portrait: the limit is 260 mm, the number at (105, 270).
    Printed portrait;
    portrait.surface.forceOrientation(Orientation::Portrait);
    print(portrait, sheet, 1, 0);
    ASSERT_EQ(portrait.surface.pageCount(), 2);
    const std::vector<Text> first = textsOf(portrait.surface, 1);
    EXPECT_EQ(first.back().text, " 1");
    EXPECT_NEAR(first.back().x, 105, 1e-9);
    EXPECT_NEAR(first.back().y, 270, 1e-9);
    EXPECT_EQ(first[first.size() - 2].text, "第26行"); // ends at 266.41
}

TEST(FeeDetailPrint, ASheetWithoutBodyRowsPrintsTitleAndHeadingsOnly)
{
    Sheet sheet = detailSheet();
    sheet.setBorders({3, 1, 3, 2}, kBorderThin);
    Printed out;
    print(out, sheet);
    ASSERT_TRUE(out.status.ok());
    EXPECT_TRUE(out.surface.ended());
    EXPECT_EQ(out.surface.pageTexts(1), (QStringList{"单 位 工 程 取 费 明 细 表 ", "工程名称：", "费 用 名 称"}));
    EXPECT_EQ(out.surface.lines().size(), 8u); // the boxes of A3 and B3
}
