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
    // Rows of 4 mm: a text 4 mm above the bottom line would stand on the top
    // one, so it stands in the middle of the row.
    const double middle = (4 - 10 * 25.4 / 72) / 2;
    EXPECT_NEAR(texts[1].x, 10.06, 1e-9);
    EXPECT_NEAR(texts[1].y, 17.41 + middle, 1e-9); // row 2 from 17.41
    // Row 3 centred by its width: four characters and three blanks, 19.4 mm in 38.
    EXPECT_NEAR(texts[2].x, 9.06 + (38 - 5.5 * 10 * 25.4 / 72) / 2, 1e-9);
    EXPECT_NEAR(texts[2].y, 26.41, 1e-9); // 21.41 + 15 - 10
    EXPECT_NEAR(texts[3].y, 36.41 + middle, 1e-9); // row 4 from 36.41
}

TEST(FeeDetailPrint, ColumnHeadingsBreakIntoLinesOfSevenCharacters)
{
    // Column B of 27 mm holds a line of seven characters (24.7 mm).
    const struct {
        int length;
        bool centred;
        std::vector<int> lineLengths;
        std::vector<double> tops; // above the bottom of row 3 (36.41)
    } cases[] = {
        {7, true, {7}, {10}},           {7, false, {7}, {9}},
        {8, true, {7, 1}, {10, 5}},     {14, false, {7, 7}, {10, 5}},
        {15, true, {7, 7, 1}, {14, 9, 4}},
    };
    const double em = 10 * 25.4 / 72;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.length << (c.centred ? " centred" : ""));
        Sheet sheet = detailSheet();
        sheet.setColWidth(2, 3850);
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
            // Each line centred by its own width, or 1 mm from the left side.
            const double expectedX = c.centred ? 47.06 + (27 - c.lineLengths[i] * em) / 2 : 48.06;
            EXPECT_NEAR(lines[i].x, expectedX, 1e-9) << i;
        }
    }
}

// A break never leaves a closing bracket or mark at the start of a line nor
// an opening one at its end: it moves back before the bracket the line opened.
TEST(FeeDetailPrint, AHeadingBreaksBeforeTheBracketItsLineOpens)
{
    const struct {
        const char* text;
        std::vector<const char*> lines;
    } cases[] = {
        {"不取费项（计税）", {"不取费项", "（计税）"}},
        {"一二三四五六（七八）", {"一二三四五六", "（七八）"}},
        {"一二三四五六七，八", {"一二三四五六", "七，八"}},
        {"一二三四五六七八", {"一二三四五六七", "八"}},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(c.text);
        Sheet sheet = detailSheet();
        sheet.setColWidth(2, 3850);
        sheet.setText(3, 2, text);
        sheet.updateFormat({3, 2, 3, 2}, [](CellFormat& f) { f.align = HAlign::Center; });
        Printed out;
        print(out, sheet);
        QStringList lines;
        for (const Text& t : out.surface.texts())
            if (t.x >= 47.06 - 10 && t.y > 20 && t.y < 36.41 && t.text != "费 用 名 称")
                lines.append(t.text);
        ASSERT_EQ(lines.size(), static_cast<qsizetype>(c.lines.size()));
        for (size_t i = 0; i < c.lines.size(); ++i)
            EXPECT_EQ(lines[static_cast<qsizetype>(i)], QString::fromUtf8(c.lines[i])) << i;
    }
}

// Lines of seven characters that a column cannot hold, and a heading of more
// than three lines, are set inside the cell in lines that fit it.
TEST(FeeDetailPrint, AHeadingTheLinesOfSevenDoNotFitIsSetInsideItsCell)
{
    for (const int length : {7, 22}) {
        SCOPED_TRACE(length);
        Sheet sheet = detailSheet(); // column B of 13 mm
        QString text;
        for (int i = 0; i < length; ++i)
            text.append(QChar(0x4E00 + i));
        sheet.setText(3, 2, text);
        sheet.updateFormat({3, 2, 3, 2}, [](CellFormat& f) { f.align = HAlign::Center; });
        Printed out;
        print(out, sheet);
        QString joined;
        for (const Text& t : out.surface.texts()) {
            if (t.x < 47.06 - 1e-9 || t.y < 21.41 || t.y >= 36.41)
                continue;
            joined += t.text;
            RecordingSurface measure;
            measure.setFont(t.family, t.pointSize, t.bold);
            EXPECT_LE(t.x + measure.textWidth(t.text), 47.06 + 13) << t.text.toStdString();
            EXPECT_LE(t.y + t.pointSize * 25.4 / 72, 36.41) << t.text.toStdString();
        }
        EXPECT_EQ(joined, text);
    }
}

TEST(FeeDetailPrint, ABodyTextIsCentredByItsWidthAsOnTheResultSheets)
{
    Sheet sheet = detailSheet();
    sheet.setColWidth(2, 3504); // 24 mm
    sheet.setText(4, 2, QStringLiteral("0123456789"));
    sheet.updateFormat({4, 2, 4, 2}, [](CellFormat& f) { f.align = HAlign::Center; });
    for (const SheetPrintStyle style : {SheetPrintStyle::FeeDetail, SheetPrintStyle::Result}) {
        RecordingSurface surface;
        ScriptedPrompter prompter;
        ASSERT_TRUE(printSheet(style, sheet, surface, prompter, 110, 1, 0).ok());
        bool found = false;
        for (const Text& t : surface.texts()) {
            if (t.text == "0123456789") {
                found = true;
                EXPECT_NEAR(t.x, 47.06 + (24 - 10 * 5 * 25.4 / 72) / 2, 1e-9);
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

    // Heading rows drawn again after a break are not broken into lines of
    // seven: a heading too long for its cell is set inside it.
    Printed repeated;
    print(repeated, sheet, 3, 0);
    const QStringList again = repeated.surface.pageTexts(2);
    ASSERT_GE(again.size(), 4);
    EXPECT_EQ(again.mid(1, 2), (QStringList{"工程名称：", "费 用 名 称"}));
    QString heading;
    for (const Text& t : textsOf(repeated.surface, 2))
        if (t.x >= 47.06 && t.y >= 21.41 && t.y < 36.41)
            heading += t.text;
    EXPECT_EQ(heading, "一二三四五六七八九十一二三四五");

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
