#include "reports/printoutgeometry.h"
#include "reports/recordingsurface.h"
#include "reports/sheet.h"
#include "reports/sheetlayout.h"
#include "reports/sheetrenderer.h"
#include "reports/sheetreports.h"

#include "support/qtprinters.h"
#include "support/scriptedprompter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace reports;
using Text = RecordingSurface::Text;

namespace {

const QString kTooLong = QStringLiteral("字符串太长，程序自动截掉后面的部分！");

// Row heights that convert to whole millimetres (x 24.51 / 1440).
constexpr int k5mm = 285;   // 4.85 -> 5
constexpr int k10mm = 588;  // 10.008 -> 10
constexpr int k15mm = 900;  // 15.32 -> 15

// Portrait, margins 0.75 in / 1 in: left edge 9.06 mm (17.06 for the analysis
// sheets), top edge 23.41 mm; a 900-twip title row, so row 2 starts at 28.41.
// Columns A 2000 units (14 mm), B and C 3000 (21 mm).
Sheet form()
{
    Sheet sheet;
    sheet.pageSetup.leftMargin = 0.75;
    sheet.pageSetup.topMargin = 1.0;
    sheet.setColWidth(1, 2000);
    sheet.setColWidth(2, 3000);
    sheet.setColWidth(3, 3000);
    sheet.setRowHeight(1, k15mm);
    sheet.defaultRowHeight = k5mm;
    sheet.setText(1, 1, QStringLiteral("单位估价表"));
    sheet.updateFormat({1, 1, 1, 1}, [](CellFormat& f) {
        f.fontSize = 16;
        f.bold = true;
    });
    return sheet;
}

struct Printed {
    Status status;
    RecordingSurface surface;
    ScriptedPrompter prompter;
};

void print(Printed& out, const Sheet& sheet, SheetPrintStyle style = SheetPrintStyle::Result, int titleOffset = 75,
           int headingRows = 1, int pageNumberOffset = 0)
{
    out.status = printSheet(style, sheet, out.surface, out.prompter, titleOffset, headingRows, pageNumberOffset);
}

const Text* find(const std::vector<Text>& texts, const QString& text, int page = 1)
{
    for (const Text& t : texts)
        if (t.text == text && t.page == page)
            return &t;
    return nullptr;
}

// Where a recorded text reaches on the page: across its nominal width,
// down the part of its em that ink covers.
struct Reach {
    double left, right, top, bottom;
};

Reach reach(const Text& t)
{
    const double em = t.pointSize * 25.4 / 72;
    RecordingSurface measure;
    measure.setFont(t.family, t.pointSize, t.bold);
    return {t.x, t.x + measure.textWidth(t.text), t.y + 0.15 * em, t.y + 0.85 * em};
}

// The texts of page 1 that stand in a box (left, top, right, bottom).
std::vector<Text> textsIn(const RecordingSurface& surface, double l, double t, double r, double b)
{
    std::vector<Text> in;
    for (const Text& text : surface.texts()) {
        const Reach at = reach(text);
        if (text.page == 1 && at.left >= l - 1e-6 && at.right <= r + 1e-6 && at.top >= t && at.bottom <= b)
            in.push_back(text);
    }
    return in;
}

} // namespace

TEST(SheetRenderer, TitleAndFirstRowStandWhereTheMarginsAndRowHeightPutThem)
{
    Sheet sheet = form();
    sheet.setText(2, 1, QStringLiteral("序号"));
    Printed out;
    print(out, sheet, SheetPrintStyle::Result, 75, 2);
    ASSERT_TRUE(out.status.ok());
    const std::vector<Text> texts = out.surface.texts();
    const Text* title = find(texts, "单位估价表");
    ASSERT_TRUE(title);
    EXPECT_NEAR(title->x, 84.06, 1e-9); // 9.06 + 75
    EXPECT_NEAR(title->y, 18.41, 1e-9); // 23.41 + 15 - 20
    EXPECT_EQ(title->family, "宋体");
    EXPECT_EQ(title->pointSize, 16);
    EXPECT_TRUE(title->bold);
    const Text* heading = find(texts, "序号");
    ASSERT_TRUE(heading);
    EXPECT_NEAR(heading->x, 10.06, 1e-9);     // left aligned: x + 1
    EXPECT_NEAR(heading->y, 28.41 + 1, 1e-9); // row 2 from 28.41, 5 mm high, text 4 mm above its bottom
    EXPECT_EQ(out.surface.paper(), Paper::A4);
    EXPECT_EQ(out.surface.orientation(), Orientation::Portrait);
}

TEST(SheetRenderer, BodyCellsArePlacedByTheirAlignment)
{
    // Column B: 21 mm from 14 mm right of the left edge; row 2 of 5 mm from
    // 28.41. A text from the left 1 mm from the left side, a centred one
    // centred by its width, a right-aligned one and a number of a cell
    // aligned by its content 1 mm from the right side (as the window shows
    // them); each 4 mm (analysis: 3 mm) above the bottom line when it stays
    // clear of it there, else in the middle of the row.
    enum Across { L, C, R };
    const struct {
        const char* name;
        SheetPrintStyle style;
        HAlign align;
        int size;
        bool bold;
        const char* text; // "#" + digits: a number cell
        Across across;
        bool middle;         // moved to the middle of the row
        const char* printed; // "" when nothing is printed
    } cases[] = {
        {"two Chinese characters centred", SheetPrintStyle::Result, HAlign::Center, 10, false, "名称", C, false, "名称"},
        {"three letters centred", SheetPrintStyle::Result, HAlign::Center, 10, false, "abc", C, false, "abc"},
        {"blank centred", SheetPrintStyle::Result, HAlign::Center, 10, false, "   ", C, false, ""},
        {"amount at 10 points", SheetPrintStyle::Result, HAlign::Right, 10, false, "12.50", R, false, "12.50"},
        {"amount at 12 points", SheetPrintStyle::Result, HAlign::Right, 12, false, "12.50", R, true, "12.50"},
        {"amount in bold", SheetPrintStyle::Result, HAlign::Right, 10, true, "12.50", R, false, "12.50"},
        {"Chinese right-aligned", SheetPrintStyle::Result, HAlign::Right, 10, false, "名称", R, false, "名称"},
        {"analysis amount", SheetPrintStyle::Analysis, HAlign::Right, 10, false, "12.50", R, true, "12.50"},
        {"left", SheetPrintStyle::Result, HAlign::Left, 10, false, "abc", L, false, "abc"},
        {"general text from the left", SheetPrintStyle::List, HAlign::General, 10, false, "名称", L, false, "名称"},
        {"general number on the right", SheetPrintStyle::Result, HAlign::General, 10, false, "#12.5", R, false, "12.5"},
        {"number from the left", SheetPrintStyle::Result, HAlign::Left, 10, false, "#12.5", L, false, "12.5"},
    };
    for (const auto& c : cases) {
        Sheet sheet = form();
        const QString text = QString::fromUtf8(c.text);
        if (text.startsWith(QLatin1Char('#')))
            sheet.setNumber(2, 2, text.mid(1).toDouble());
        else
            sheet.setText(2, 2, text);
        sheet.updateFormat({2, 2, 2, 2}, [&c](CellFormat& f) {
            f.align = c.align;
            f.fontSize = c.size;
            f.bold = c.bold;
        });
        Printed out;
        print(out, sheet, c.style);
        ASSERT_TRUE(out.status.ok()) << c.name;
        const std::vector<Text> texts = out.surface.texts();
        // The title, the cell (unless blank), the page number.
        ASSERT_EQ(texts.size(), QString::fromUtf8(c.printed).isEmpty() ? 2u : 3u) << c.name;
        if (QString::fromUtf8(c.printed).isEmpty())
            continue;
        const double cell = (c.style == SheetPrintStyle::Analysis ? 17.06 : 9.06) + 14;
        const double bodyTop = c.style == SheetPrintStyle::Analysis ? 3 : 4;
        RecordingSurface measure;
        measure.setFont(QStringLiteral("宋体"), c.size, c.bold);
        const double width = measure.textWidth(QString::fromUtf8(c.printed));
        const double em = c.size * 25.4 / 72;
        const double x = c.across == L ? cell + 1 : c.across == C ? cell + (21 - width) / 2 : cell + 21 - 1 - width;
        EXPECT_EQ(texts[1].text, QString::fromUtf8(c.printed)) << c.name;
        EXPECT_NEAR(texts[1].x, x, 1e-9) << c.name;
        EXPECT_NEAR(texts[1].y, c.middle ? 28.41 + (5 - em) / 2 : 28.41 + 5 - bodyTop, 1e-9) << c.name;
    }
}

TEST(SheetRenderer, HeadingCellsAreCentredByTheirWidthAsBodyCellsAre)
{
    Sheet sheet = form();
    sheet.setText(2, 2, QStringLiteral("abc"));
    sheet.updateFormat({2, 2, 2, 2}, [](CellFormat& f) { f.align = HAlign::Center; });
    Printed out;
    print(out, sheet, SheetPrintStyle::Result, 75, 2);
    const Text* heading = find(out.surface.texts(), "abc");
    ASSERT_TRUE(heading);
    EXPECT_NEAR(heading->x, 9.06 + 14 + (21 - 3 * 10 * 25.4 / 72 / 2) / 2, 1e-9);
}

// What the forms would print over a rule or out of its cell is set inside
// the cell instead, whole: a text too high for its row where the form puts
// it, a centred amount wider than the place its characters are counted for,
// an amount longer than a right-aligned field of whole characters, a long
// name in a narrow column. Checked on the recorded page: every text keeps
// clear of the rules around it.
TEST(SheetRenderer, NoTextStandsOnOrOverTheRulesOfItsCell)
{
    const struct {
        const char* name;
        HAlign align;
        int size;
        int colWidth;
        const char* text;
    } cases[] = {
        {"12 points in a row of 5 mm", HAlign::Left, 12, 3000, "一般水工工程"},
        {"a centred quantity of 8 pt in 13 mm", HAlign::Center, 8, 1792, "3200.00"},
        {"a longer one", HAlign::Center, 8, 1792, "12500.00"},
        {"an amount longer than its field", HAlign::Right, 10, 1500, "12345.67"},
        {"a name wider than its column", HAlign::Left, 10, 3000, "外购钢桩、大型钢结构、钢拉杆（水工）"},
        {"a centred name wider than its column", HAlign::Center, 10, 3000, "外购钢桩、大型钢结构、钢拉杆（水工）"},
        // 1 + 7 x 2.82 mm from the left: 0.24 mm short of the rule of a 21 mm cell.
        {"a name ending just short of the rule", HAlign::Left, 8, 3006, "厚度五厘米碎石"},
    };
    for (const auto& c : cases) {
        Sheet sheet = form();
        sheet.setColWidth(2, c.colWidth);
        sheet.setText(2, 2, QString::fromUtf8(c.text));
        sheet.setText(2, 3, QStringLiteral("邻"));
        sheet.updateFormat({2, 1, 2, 3}, [&c](CellFormat& f) {
            f.align = c.align;
            f.fontSize = c.size;
            f.setAllBorders(kBorderThin);
        });
        Printed out;
        print(out, sheet);
        ASSERT_TRUE(out.status.ok()) << c.name;
        // Whole, on one line or in lines inside the cell.
        QString inCell;
        for (const Text& t : textsIn(out.surface, 9.06 + 14, 28.41, 9.06 + 14 + c.colWidth / 143.135 + 0.5, 33.41))
            inCell += t.text;
        EXPECT_EQ(inCell, QString::fromUtf8(c.text)) << c.name;
        const QStringList faults = printoutgeometry::pageFaults(out.surface, -0.1);
        EXPECT_TRUE(faults.isEmpty()) << c.name << "\n" << faults.join(QLatin1Char('\n')).toStdString();
        // Clear of the cell's side rules by a gap that shows.
        const double left = 9.06 + 14;
        const double right = left + std::round(c.colWidth / 143.135);
        for (const printoutgeometry::Box& b : printoutgeometry::inkBoxes(out.surface))
            if (b.y1 >= 28.41 && b.y2 <= 33.41 && b.x1 >= left - 0.5 && b.x1 < right) {
                EXPECT_GE(b.x1, left + 0.3 - 1e-6) << c.name;
                EXPECT_LE(b.x2, right - 0.3 + 1e-6) << c.name;
            }
    }
}

// A text its row is too low for, where the form puts it, is moved into the
// middle of its own row, though the empty rows under it would give it room:
// it stays on the line of its row, beside the texts of its neighbours.
TEST(SheetRenderer, ATextMovedDownStaysInItsOwnRow)
{
    Sheet sheet = form();
    sheet.setColWidth(1, 5000);
    sheet.defaultRowHeight = 210; // 4 mm: 4 mm above the bottom is the top line
    sheet.setText(2, 1, QStringLiteral("一般水工工程"));
    sheet.setText(3, 1, QStringLiteral("大型土石方工程"));
    sheet.setText(3, 2, QStringLiteral("4"));
    for (int r = 4; r <= 12; ++r)
        sheet.setRowHeight(r, 210);
    sheet.setText(12, 1, QStringLiteral("末行"));
    Printed out;
    print(out, sheet);
    const std::vector<Text> texts = out.surface.texts();
    const double em = 10 * 25.4 / 72;
    const double rowTops[] = {28.41, 32.41}; // rows 2 and 3
    int n = 0;
    for (const char* text : {"一般水工工程", "大型土石方工程"}) {
        const Text* t = find(texts, QString::fromUtf8(text));
        ASSERT_TRUE(t) << text;
        EXPECT_NEAR(t->y, rowTops[n++] + (4 - em) / 2, 1e-9) << text;
    }
    EXPECT_NEAR(find(texts, QStringLiteral("4"))->y, find(texts, QStringLiteral("大型土石方工程"))->y, 1e-9);
}

TEST(SheetRenderer, LongTextsAreCutWithOneMessageADocument)
{
    const QString long41 = QString(41, QLatin1Char('x'));
    const QString long20 = QString(20, QLatin1Char('y'));
    // The texts run on over the empty columns B and C, as the window shows them.
    Sheet sheet = form();
    sheet.setLastCol(3);
    sheet.setText(2, 1, long41);
    sheet.setText(3, 1, long41);
    sheet.setText(4, 1, long20);

    Printed result;
    print(result, sheet);
    EXPECT_EQ(result.prompter.messages, QStringList{kTooLong});
    EXPECT_EQ(result.surface.pageTexts(1).mid(1, 3), (QStringList{long41.left(40), long41.left(40), long20}));
    // The next document may warn again.
    print(result, sheet);
    EXPECT_EQ(result.prompter.messages, (QStringList{kTooLong, kTooLong}));

    Printed analysis;
    print(analysis, sheet, SheetPrintStyle::Analysis);
    EXPECT_EQ(analysis.prompter.messages, QStringList{kTooLong});
    EXPECT_EQ(analysis.surface.pageTexts(1).mid(1, 3), (QStringList{long41.left(12), long41.left(12), long20.left(12)}));

    Sheet shorter = form();
    shorter.setLastCol(3);
    shorter.setText(2, 1, long20);
    Printed quiet;
    print(quiet, shorter, SheetPrintStyle::Analysis);
    EXPECT_TRUE(quiet.prompter.messages.isEmpty()); // cut to 12 without a word
}

TEST(SheetRenderer, AWrappingTextThatFitsItsLinePrintsWholeNotCutByCount)
{
    // Column B is 5376 units, 21 single-byte characters a line; the name has
    // 14 characters, 21 wide, more than the 12 an analysis sheet keeps of a
    // text that does not wrap.
    const QString name = QStringLiteral("A-1号泊位承台基础,C30");
    Sheet sheet = form();
    sheet.setColWidth(2, 5376);
    sheet.setText(2, 2, name);
    sheet.updateFormat({2, 2, 2, 2}, [](CellFormat& f) { f.wrap = true; });
    sheet.setAutoRowHeight(2);
    ASSERT_EQ(sheet.wrappedLines(2, 2), QStringList{name});

    Printed analysis;
    print(analysis, sheet, SheetPrintStyle::Analysis);
    EXPECT_TRUE(find(analysis.surface.texts(), name)) << analysis.surface.pageTexts(1).join(" | ").toStdString();
    EXPECT_TRUE(analysis.prompter.messages.isEmpty());
}

TEST(SheetRenderer, AWrappedTextInAnAutomaticRowPrintsInItsLines)
{
    // Column B is 3000 units, 11 characters a line at the default size.
    const QString name = QStringLiteral("热轧带肋钢筋HRB400级Φ12以上");
    Sheet sheet = form();
    sheet.defaultRowHeight = 255;
    sheet.setText(2, 2, name);
    sheet.setText(2, 3, QStringLiteral("t"));
    sheet.updateFormat({2, 2, 2, 2}, [](CellFormat& f) { f.wrap = true; });
    sheet.setAutoRowHeight(2);
    ASSERT_EQ(sheet.wrappedLines(2, 2), (QStringList{"热轧带肋钢", "筋HRB400级", "Φ12以上"}));
    EXPECT_EQ(sheet.rowHeight(2), 3 * 255); // 13 mm

    Printed printed;
    print(printed, sheet);
    const std::vector<Text> texts = printed.surface.texts();
    const Text* first = find(texts, QStringLiteral("热轧带肋钢"));
    const Text* last = find(texts, QStringLiteral("Φ12以上"));
    const Text* unit = find(texts, QStringLiteral("t"));
    ASSERT_TRUE(first && last && unit);
    EXPECT_EQ(first->x, last->x);
    EXPECT_NEAR(last->y, unit->y, 1e-9); // the last line where a single line stands
    EXPECT_NEAR(last->y - first->y, 2 * 13.0 / 3, 1e-9);
    EXPECT_TRUE(printed.prompter.messages.isEmpty());

    // In a row of fixed height the text is set in lines inside its cell, as
    // the window wraps it there.
    sheet.setRowHeight(2, k10mm);
    Printed fixedRow;
    print(fixedRow, sheet);
    const std::vector<Text> inRow = textsIn(fixedRow.surface, 9.06 + 14, 28.41, 9.06 + 35, 38.41);
    QString joined;
    for (const Text& t : inRow)
        if (t.text != QStringLiteral("t"))
            joined += t.text;
    EXPECT_EQ(joined, name);
}

TEST(SheetRenderer, OnlyThinBordersAreDrawnAndTheTitleRowHasNone)
{
    Sheet sheet = form();
    sheet.setBorders({1, 1, 1, 3}, kBorderThin);
    sheet.setBorders({2, 2, 2, 2}, kBorderThin);
    sheet.updateFormat({2, 3, 2, 3}, [](CellFormat& f) {
        f.setAllBorders(2);
        f.setBorder(Side::Bottom, kBorderThin);
    });
    Printed out;
    print(out, sheet);
    const std::vector<RecordingSurface::Line> lines = out.surface.lines();
    ASSERT_EQ(lines.size(), 5u);
    // Cell B2 spans x 23.06..44.06 and y 28.41..33.41: left, top, right, bottom.
    const double x = 23.06, y = 28.41;
    const double expected[5][4] = {{x, y, x, y + 5},
                                   {x, y, x + 21, y},
                                   {x + 21, y, x + 21, y + 5},
                                   {x, y + 5, x + 21, y + 5},
                                   {x + 21, y + 5, x + 42, y + 5}}; // C2: only its thin bottom
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_NEAR(lines[i].x1, expected[i][0], 1e-9) << i;
        EXPECT_NEAR(lines[i].y1, expected[i][1], 1e-9) << i;
        EXPECT_NEAR(lines[i].x2, expected[i][2], 1e-9) << i;
        EXPECT_NEAR(lines[i].y2, expected[i][3], 1e-9) << i;
    }
}

TEST(SheetRenderer, ThreePagesRepeatTitleAndHeadingsAndNumberEveryPage)
{
    // Headings in rows 2 and 3 (5 mm each, bordered), 50 body rows of 10 mm:
    // the body starts at 38.41, so a page holds 23 rows (the 23rd ends at
    // 268.41, past the bound of 260): 23 + 23 + 4.
    Sheet sheet = form();
    sheet.setText(2, 1, QStringLiteral("编号"));
    sheet.setText(3, 1, QStringLiteral("名称"));
    sheet.setBorders({2, 1, 3, 3}, kBorderThin);
    for (int k = 1; k <= 50; ++k) {
        sheet.setText(3 + k, 1, QStringLiteral("row %1").arg(k));
        sheet.setRowHeight(3 + k, k10mm);
    }
    for (const bool landscape : {false, true}) {
        sheet.pageSetup.landscape = landscape;
        Printed out;
        print(out, sheet, SheetPrintStyle::Result, 75, 3, 1);
        ASSERT_TRUE(out.status.ok());
        const int perPage = landscape ? 14 : 23; // landscape bound 170: 38.41 + 14 x 10 = 178.41
        const int pages = (50 + perPage - 1) / perPage;
        ASSERT_EQ(out.surface.pageCount(), pages) << landscape;
        const std::vector<Text> texts = out.surface.texts();
        for (int page = 1; page <= pages; ++page) {
            const QStringList onPage = out.surface.pageTexts(page);
            EXPECT_EQ(onPage.mid(0, 3), (QStringList{"单位估价表", "编号", "名称"})) << page;
            // The first body row of the page right under the headings.
            const int first = (page - 1) * perPage + 1;
            const Text* row = find(texts, QStringLiteral("row %1").arg(first), page);
            ASSERT_TRUE(row) << page;
            EXPECT_NEAR(row->y, 38.41 + 10 - 4, 1e-9) << page;
            // The page number, with the offset, last on the page.
            const Text* number = find(texts, QStringLiteral(" %1").arg(page + 1), page);
            ASSERT_TRUE(number) << page;
            const bool last = page == pages;
            EXPECT_EQ(number->x, landscape ? (last ? 135 : 150) : (last ? 90 : 105)) << page;
            EXPECT_EQ(number->y, landscape ? 180 : 270) << page;
            EXPECT_EQ(onPage.last(), number->text) << page;
            // The heading borders are drawn on every page: 2 rows x 3 cells x 4 sides.
            int headingLines = 0;
            for (const RecordingSurface::Line& l : out.surface.lines())
                if (l.page == page && l.y2 <= 38.41 + 1e-9)
                    ++headingLines;
            EXPECT_EQ(headingLines, 24) << page;
        }
        // The row that reaches the bound is still on the old page.
        EXPECT_TRUE(find(texts, QStringLiteral("row %1").arg(perPage), 1));
        EXPECT_TRUE(out.surface.ended());
        EXPECT_EQ(out.surface.ops().back().kind, RecordingSurface::Op::Kind::End);
    }
}

TEST(SheetRenderer, ASheetWithoutBodyRowsIsOnePageWithoutANumber)
{
    Sheet sheet = form();
    sheet.setText(2, 1, QStringLiteral("编号"));
    sheet.setText(3, 1, QStringLiteral("名称"));
    Printed out;
    print(out, sheet, SheetPrintStyle::Result, 75, 3);
    ASSERT_TRUE(out.status.ok());
    EXPECT_EQ(out.surface.pageTexts(1), (QStringList{"单位估价表", "编号", "名称"}));
    EXPECT_EQ(out.surface.pageCount(), 1);
    EXPECT_TRUE(out.surface.ended());
}

TEST(SheetRenderer, TheListAndAnalysisSheetsDifferOnlyWhereTheirFormsDo)
{
    // Seven columns, headings in rows 2 to 4, 30 body rows of 10 mm (two
    // pages). Columns 1, 2, 3 and 7 head over rows 3 and 4, with no rule
    // between them, as the resource lists do; the body in 8 points, as the
    // analysis sheets have it.
    Sheet sheet = form();
    for (int c = 1; c <= 7; ++c) {
        sheet.setColWidth(c, 2000);
        for (int r = 2; r <= 4; ++r)
            if (r < 4 || (c > 3 && c < 7))
                sheet.setText(r, c, QStringLiteral("h%1%2").arg(r).arg(c));
    }
    for (int k = 1; k <= 30; ++k) {
        sheet.setText(4 + k, 1, QStringLiteral("row %1").arg(k));
        sheet.setRowHeight(4 + k, k10mm);
    }
    sheet.updateFormat({5, 1, 34, 7}, [](CellFormat& f) { f.fontSize = 8; });
    const auto textTop = [](const Printed& out, const QString& text, int page) {
        const std::vector<Text> texts = out.surface.texts();
        const Text* t = find(texts, text, page);
        return t ? t->y : -1.0;
    };
    // Heading rows: row 2 from 28.41, row 3 from 33.41, row 4 from 38.41.
    Printed list;
    print(list, sheet, SheetPrintStyle::List, 108, 4);
    for (int page : {1, 2}) {
        EXPECT_NEAR(textTop(list, "h21", page), 28.41 + 1, 1e-9);
        EXPECT_NEAR(textTop(list, "h31", page), 33.41 + 3, 1e-9); // 2 mm above its bottom, over row 4
        EXPECT_NEAR(textTop(list, "h37", page), 33.41 + 3, 1e-9);
        EXPECT_NEAR(textTop(list, "h34", page), 33.41 + 1, 1e-9);
        EXPECT_NEAR(textTop(list, "h44", page), 38.41 + 1, 1e-9);
    }
    EXPECT_EQ(list.surface.texts().back().x, 105); // the last page number, portrait

    Printed analysis;
    print(analysis, sheet, SheetPrintStyle::Analysis, 103, 4);
    const std::vector<Text> texts = analysis.surface.texts();
    EXPECT_NEAR(find(texts, "单位估价表")->x, 9.06 + 8 + 103, 1e-9); // 8 mm right of the result sheets
    EXPECT_NEAR(find(texts, "h21")->x, 9.06 + 8 + 1, 1e-9);
    EXPECT_NEAR(textTop(analysis, "h31", 1), 33.41 + 1, 1e-9);
    EXPECT_NEAR(textTop(analysis, "h31", 2), 33.41 + 2, 1e-9); // repeated headings 1 mm lower
    EXPECT_NEAR(textTop(analysis, "h34", 2), 33.41 + (5 - 10 * 25.4 / 72) / 2, 1e-9); // else on row 3's line
    EXPECT_NEAR(textTop(analysis, "row 1", 1), 43.41 + 10 - 3, 1e-9);
    EXPECT_NEAR(find(texts, "单位估价表", 2)->y, 18.41, 1e-9); // the title keeps its place
    EXPECT_EQ(texts.back().x, 105);
}

TEST(SheetRenderer, APrinterThatFailsAbortsTheDocument)
{
    Sheet sheet = form();
    for (int k = 1; k <= 30; ++k) {
        sheet.setText(1 + k, 1, QStringLiteral("row %1").arg(k));
        sheet.setRowHeight(1 + k, k10mm);
    }
    Printed brokenPage;
    brokenPage.surface.failNewPage(1);
    print(brokenPage, sheet);
    EXPECT_FALSE(brokenPage.status.ok());
    EXPECT_TRUE(brokenPage.surface.aborted());
    EXPECT_FALSE(brokenPage.surface.ended());

    Printed brokenEnd;
    brokenEnd.surface.failEnd();
    print(brokenEnd, sheet);
    EXPECT_FALSE(brokenEnd.status.ok());
    EXPECT_TRUE(brokenEnd.surface.aborted());
}

TEST(SheetRenderer, AMergedBlockPrintsAsOneWithItsTextInsideIt)
{
    // Column A 5000 units (35 mm), B to E 3000 (21 mm); rows 2 to 8 of 5 mm
    // from 28.41; the left edge at 9.06.
    const QString caption = QStringLiteral("人工工资基价单价（元）（三类、四类工程）");
    const QString across = QStringLiteral("施工单位距工程所在地距离（km）");
    Sheet sheet = form();
    sheet.setColWidth(1, 5000);
    for (int c = 2; c <= 5; ++c)
        sheet.setColWidth(c, 3000);
    sheet.setText(2, 2, across);
    sheet.merge({2, 2, 2, 5});
    sheet.setText(2, 3, QStringLiteral("隐藏"));
    sheet.setText(3, 1, caption);
    sheet.merge({3, 1, 8, 1});
    sheet.updateFormat({2, 1, 8, 5}, [](CellFormat& f) {
        f.fontSize = 12;
        f.setAllBorders(kBorderThin);
    });
    sheet.updateFormat({3, 1, 8, 1}, [](CellFormat& f) {
        f.align = HAlign::Center;
        f.wrap = true;
    });
    sheet.updateFormat({2, 2, 2, 5}, [](CellFormat& f) { f.align = HAlign::Center; });
    for (const int headingRows : {2, 8}) {
        Printed out;
        print(out, sheet, SheetPrintStyle::Result, 75, headingRows);
        ASSERT_TRUE(out.status.ok());
        // The caption in lines inside the block A3:A8, centred down it.
        const std::vector<Text> lines = textsIn(out.surface, 9.06, 33.41, 9.06 + 35, 63.41);
        ASSERT_GE(lines.size(), 2u) << headingRows << out.surface.pageTexts(1).join(" | ").toStdString();
        QString joined;
        for (const Text& line : lines)
            joined += line.text;
        EXPECT_EQ(joined, caption) << headingRows;
        const double middle = (lines.front().y + reach(lines.back()).bottom) / 2;
        EXPECT_NEAR(middle, (33.41 + 63.41) / 2, 2.5) << headingRows;
        // The text across B2:E2 centred on the block; the covered cell's text not printed.
        const std::vector<Text> texts = out.surface.texts();
        const Text* heading = find(texts, across);
        ASSERT_TRUE(heading) << headingRows;
        const Reach at = reach(*heading);
        EXPECT_NEAR((at.left + at.right) / 2, 44.06 + 42, 0.5) << headingRows;
        EXPECT_FALSE(find(texts, QStringLiteral("隐藏"))) << headingRows;
        // No rule inside a block: none between the rows of A3:A8, none
        // between the columns of B2:E2.
        for (const RecordingSurface::Line& l : out.surface.lines()) {
            const bool horizontal = l.y1 == l.y2;
            if (horizontal && l.x1 < 44.06 && l.y1 > 33.41 + 0.5 && l.y1 < 63.41 - 0.5)
                ADD_FAILURE() << headingRows << ": rule at y " << l.y1 << " inside A3:A8";
            if (!horizontal && l.y1 < 33.41 - 0.5 && l.x1 > 44.06 + 0.5 && l.x1 < 128.06 - 0.5)
                ADD_FAILURE() << headingRows << ": rule at x " << l.x1 << " inside B2:E2";
        }
    }
}

TEST(SheetRenderer, NoTextOfALibrarySheetCrossesItsRules)
{
    // The supplementary library's lists and the rule's rate sheets printed
    // with their headings and captions: a text stays between the vertical
    // rules around it.
    for (const SheetReport& report : sheetReports()) {
        if (report.printBook || !QString::fromLatin1(report.name).startsWith(QLatin1String("bc")))
            continue;
        Result<SheetBook> book = loadReportForm(QString::fromLatin1(report.layout),
                                                report.title ? QString::fromUtf8(report.title) : QString());
        ASSERT_TRUE(book.ok()) << report.layout;
        Printed out;
        out.status = printSheetReport(report, *book, out.surface, out.prompter);
        ASSERT_TRUE(out.status.ok()) << report.layout;
        const std::vector<Text> texts = out.surface.texts();
        for (size_t i = 1; i + 1 < texts.size(); ++i) { // the title and the page number aside
            if (texts[i].page != 1)
                continue;
            const Reach at = reach(texts[i]);
            for (const RecordingSurface::Line& l : out.surface.lines()) {
                if (l.page != 1 || l.x1 != l.x2)
                    continue;
                const bool crosses = l.x1 > at.left + 1e-6 && l.x1 < at.right - 1e-6
                                     && std::min(l.y1, l.y2) < at.bottom && std::max(l.y1, l.y2) > at.top;
                EXPECT_FALSE(crosses) << report.layout << ": \"" << texts[i].text.toStdString() << "\" at "
                                      << at.left << ".." << at.right << " crosses the rule at x " << l.x1;
            }
        }
    }
}

// The library sheets are printed under their own page setup: each page
// carries its number as the sheet's footer writes it, or none where the
// sheet has no footer, in the sheet's orientation.
TEST(SheetRenderer, TheLibrarySheetsNumberTheirPagesAsTheirFootersWriteIt)
{
    struct Case {
        Action action;
        const char* sheet;
        Orientation orientation;
        const char* footer; // the text at the page-number place; "" none
    };
    const Case cases[] = {
        {Action::zbdeb, "", Orientation::Portrait, "第 1 页"},
        {Action::bcclprtb, "", Orientation::Portrait, "第 1 页"},
        {Action::bccjprtb, "", Orientation::Portrait, "第 1 页"},
        {Action::snsjb, "1", Orientation::Portrait, ""},
        {Action::tzsjb, "1", Orientation::Landscape, ""},
        {Action::phbb, "补", Orientation::Landscape, "1"},
        {Action::phbb, "1", Orientation::Landscape, ""},
    };
    for (const Case& c : cases) {
        const SheetReport& report = *sheetReport(c.action);
        SCOPED_TRACE(std::string(report.name) + " " + c.sheet);
        Result<SheetBook> book = loadReportForm(QString::fromLatin1(report.layout));
        ASSERT_TRUE(book.ok());
        if (*c.sheet) {
            std::erase_if(book->sheets, [&](const Sheet& s) { return s.name != QString::fromUtf8(c.sheet); });
            ASSERT_EQ(book->sheets.size(), 1u);
            book->current = 0;
        }
        Sheet& sheet = book->sheets.front();
        sheet.setText(sheet.lastRow() + 1, 1, QStringLiteral("示例"));
        Printed out;
        out.status = printSheetReport(report, *book, out.surface, out.prompter);
        ASSERT_TRUE(out.status.ok()) << out.status.text().toStdString();
        EXPECT_EQ(out.surface.orientation(), c.orientation);
        const double numberY = c.orientation == Orientation::Landscape ? 180 : 270;
        QStringList atNumber;
        for (const Text& t : out.surface.texts())
            if (t.page == 1 && t.y == numberY)
                atNumber << t.text;
        EXPECT_EQ(atNumber, *c.footer ? QStringList{QString::fromUtf8(c.footer)} : QStringList());
    }
}
