/*
 * Checks the spreadsheet model that the reports are filled into: editing rows, number display,
 * wrapping, extents, refused coordinates and building a sheet from JSON. Most tests make a small
 * Sheet, change it through its setters and read the result back as shown text, heights, formats or
 * merged ranges, so display rules are tested along with storage. Rows and columns count from 1.
 * Setters report a bad coordinate through a fault kept in the sheet, which check() turns into a
 * Status, while the layout parser returns a Result that must be tested before it is used. Tables
 * of cases share one loop body and name the failing case in the message.
 */
#include "reports/sheet.h"
#include "reports/sheetlayout.h"

#include "support/qtprinters.h"

#include <QStringList>

#include <functional>

#include <gtest/gtest.h>

using namespace reports;

namespace {

// Rows 1..6 with texts "r1".."r6" in column 1, row r height 100 * r, and the
// cell (r, 2) bold in row 3 only.
Sheet numbered()
{
    Sheet sheet;
    for (int r = 1; r <= 6; ++r) {
        sheet.setText(r, 1, QStringLiteral("r%1").arg(r));
        sheet.setRowHeight(r, 100 * r);
    }
    // A range is written as first row, first column, last row, last column, so this is the single
    // cell B3. The function receives the format by reference and sets just the fields it names.
    sheet.updateFormat({3, 2, 3, 2}, [](CellFormat& f) { f.bold = true; });
    return sheet;
}

// Reads shown texts, so a blank cell and an empty text both come out as "". Where the difference
// matters a test asks isBlank() as well.
QStringList column1(const Sheet& sheet, int rows)
{
    QStringList texts;
    for (int r = 1; r <= rows; ++r)
        texts.append(sheet.text(r, 1));
    return texts;
}

// Joins the ranges in the order merges() returns them, so an expected string depends on that order
// as well as on the ranges.
QString mergesOf(const Sheet& sheet)
{
    QStringList ranges;
    for (const CellRange& m : sheet.merges())
        ranges.append(m.toString());
    return ranges.join(QLatin1Char(' '));
}

} // namespace

TEST(Sheet, InsertShiftsCellsAndHeightsAndFormatsTheNewRowsLikeTheRowAbove)
{
    Sheet sheet = numbered();
    // Rows 4 to 6 move down by two and become rows 6 to 8; rows 4 and 5 are the new ones.
    sheet.insertRows(4, 2);
    EXPECT_EQ(column1(sheet, 8), (QStringList{"r1", "r2", "r3", "", "", "r4", "r5", "r6"}));
    EXPECT_EQ(sheet.rowHeight(6), 400);
    EXPECT_EQ(sheet.rowHeight(8), 600);
    // The new rows take the height and cell formats of row 3, not its values.
    EXPECT_EQ(sheet.rowHeight(4), 300);
    // Looks at the second new row, to show that the format of row 3 reaches each inserted row and
    // not just the first.
    EXPECT_TRUE(sheet.format(5, 2).bold);
    EXPECT_TRUE(sheet.isBlank(4, 1));
    EXPECT_EQ(sheet.maxRow(), 8);

    Sheet top = numbered();
    // Row 1 has no row above to copy from, so the new row has the sheet's default height. The
    // count left out means one row.
    top.insertRows(1);
    EXPECT_EQ(column1(top, 2), (QStringList{"", "r1"}));
    EXPECT_EQ(top.rowHeight(1), top.defaultRowHeight);
}

TEST(Sheet, DeleteMovesTheRowsBelowUp)
{
    Sheet sheet = numbered();
    sheet.deleteRows(2, 2);
    EXPECT_EQ(column1(sheet, 4), (QStringList{"r1", "r4", "r5", "r6"}));
    EXPECT_EQ(sheet.rowHeight(2), 400);
    // The bold cell stood in row 3, which was deleted. The old row 4, now row 2, brings its own
    // plain format along.
    EXPECT_FALSE(sheet.format(2, 2).bold);
    EXPECT_EQ(sheet.maxRow(), 4);
    // Only row 4 is left to delete from here, so the count of 10 is cut down to what exists and
    // three rows remain.
    sheet.deleteRows(4, 10); // past the end
    EXPECT_EQ(sheet.maxRow(), 3);
}

// Each case starts from the same three ranges. Deleting rows 6 to 8, for example, takes the last
// row of B4:B6 and the first of D8:E9: the first range ends at row 5, and old row 9 moves up to 6,
// giving D6:E6. That range survives with one row because it still spans two cells, whereas B4:B6
// without rows 5 and 6 is the single cell B4 and goes.
TEST(Sheet, MergedRangesMoveGrowShrinkAndVanishAsInASpreadsheet)
{
    const struct {
        const char* name;
        bool insert;
        int at;
        int count;
        const char* expected;
    } cases[] = {
        // Merges before: A2:C2 (one row), B4:B6 (three rows), D8:E9.
        {"insert above everything", true, 1, 1, "A3:C3 B5:B7 D9:E10"},
        {"insert at a range's first row moves it", true, 4, 2, "A2:C2 B6:B8 D10:E11"},
        {"insert inside a range grows it", true, 5, 1, "A2:C2 B4:B7 D9:E10"},
        {"insert below everything", true, 20, 1, "A2:C2 B4:B6 D8:E9"},
        {"delete a one-row range's row drops it", false, 2, 1, "B3:B5 D7:E8"},
        {"delete inside a range shrinks it", false, 5, 1, "A2:C2 B4:B5 D7:E8"},
        {"delete the range's first rows", false, 3, 2, "A2:C2 B3:B4 D6:E7"},
        {"a range shrunk to one cell is dropped", false, 5, 2, "A2:C2 D6:E7"},
        {"delete across two ranges", false, 6, 3, "A2:C2 B4:B5 D6:E6"},
    };
    for (const auto& c : cases) {
        Sheet sheet;
        sheet.merge({2, 1, 2, 3});
        sheet.merge({4, 2, 6, 2});
        sheet.merge({8, 4, 9, 5});
        if (c.insert)
            sheet.insertRows(c.at, c.count);
        else
            sheet.deleteRows(c.at, c.count);
        EXPECT_EQ(mergesOf(sheet), QString::fromUtf8(c.expected)) << c.name;
    }
}

TEST(Sheet, NumbersShowThroughTheirFormatAndTypedNumbersBecomeNumbers)
{
    const struct {
        double value;
        const char* format;
        const char* shown;
    } cases[] = {
        {12.5, "0.00", "12.50"},    {2.675, "#0.00", "2.68"}, {-0.5, "0", "-1"},
        {1234567.891, "#,##0.00", "1,234,567.89"}, {-1234.5, "#,##0", "-1,235"},
        {0.5, "", "0.5"},           {3, "", "3"},             {1.0005, "0.000", "1.001"},
        {2.5, "0.00_ ", "2.50"},    {0.05, "0.000%", "5.000%"}, {0.1234, "0%", "12%"},
    };
    // Halves round away from zero: -0.5 shows as -1 and -1234.5 as -1,235. The double nearest to
    // 2.675 lies slightly below it, so plain rounding of the binary value would give 2.67; the
    // expected 2.68 follows the decimal digits as written. The "_ " at the end of a format adds
    // nothing to the text, and an empty format shows the number without padding zeros.
    for (const auto& c : cases)
        EXPECT_EQ(formatCellNumber(c.value, QString::fromUtf8(c.format)), QString::fromUtf8(c.shown))
            << c.value << " " << c.format;

    Sheet sheet;
    sheet.updateFormat({1, 1, 1, 3}, [](CellFormat& f) { f.numberFormat = QStringLiteral("0.00"); });
    // setEntry() decides by the content: blanks around a number are ignored, and "1001Z" stays a
    // text because a letter follows the digits. setText() on the third cell makes no such
    // decision.
    sheet.setEntry(1, 1, QStringLiteral(" 12.5 "));
    sheet.setEntry(1, 2, QStringLiteral("1001Z"));
    sheet.setText(1, 3, QStringLiteral("7"));
    EXPECT_TRUE(sheet.isNumber(1, 1));
    EXPECT_EQ(sheet.text(1, 1), "12.50");
    EXPECT_FALSE(sheet.isNumber(1, 2));
    EXPECT_EQ(sheet.text(1, 2), "1001Z");
    EXPECT_EQ(sheet.text(1, 3), "7"); // a text stays as written
    // Takes away the value alone. The number format stays, ready for the next value.
    sheet.clearValue(1, 1);
    EXPECT_TRUE(sheet.isBlank(1, 1));
    EXPECT_EQ(sheet.format(1, 1).numberFormat, "0.00");

    // As typed: a trailing "%" makes a hundredth, the cell keeps its format;
    // what is not wholly a number stays text; an empty text leaves a blank.
    const struct {
        const char* typed;
        bool number;
        double value;
    } typed[] = {{"5.000%", true, 0.05}, {" 12 ", true, 12}, {"-3E2", true, -300}, {"1,500", false, 0},
                 {"3*", false, 0},       {"%", false, 0},    {"abc%", false, 0},  {"1.5%%", false, 0}};
    for (const auto& t : typed) {
        // The same cell is used throughout, so an entry also has to replace the kind of value left
        // by the one before it.
        sheet.setEntry(2, 1, QString::fromUtf8(t.typed));
        EXPECT_EQ(sheet.isNumber(2, 1), t.number) << t.typed;
        // number() is compared only where a number is expected. Otherwise the text must come back
        // exactly as typed, with "1,500" showing that grouping commas are not accepted on input.
        if (t.number)
            EXPECT_DOUBLE_EQ(sheet.number(2, 1), t.value) << t.typed;
        else
            EXPECT_EQ(sheet.text(2, 1), QString::fromUtf8(t.typed));
    }
    sheet.setEntry(2, 1, QString());
    EXPECT_TRUE(sheet.isBlank(2, 1));
}

TEST(Sheet, AFixedNumberIsRoundedAndShowsItsDecimals)
{
    Sheet sheet;
    // The format has to be there before setFixed(), which looks at it to decide whether the cell
    // takes a format from the decimals.
    sheet.updateFormat({1, 2, 1, 2}, [](CellFormat& f) { f.numberFormat = QStringLiteral("0.00_ "); });
    sheet.setFixed(1, 1, 2.675, 2); // a General cell takes the decimals
    sheet.setFixed(1, 2, 3.25, 0);  // a formatted one keeps its format
    sheet.setFixed(1, 3, 1.25, 3);
    EXPECT_DOUBLE_EQ(sheet.number(1, 1), 2.68);
    EXPECT_EQ(sheet.text(1, 1), "2.68");
    EXPECT_EQ(sheet.format(1, 1).numberFormat, "0.00");
    // The value is rounded to 0 decimals, 3.25 to 3, and the format kept by the cell then shows it
    // as 3.00. Value and display are thus settled separately.
    EXPECT_DOUBLE_EQ(sheet.number(1, 2), 3);
    EXPECT_EQ(sheet.text(1, 2), "3.00");
    EXPECT_EQ(sheet.text(1, 3), "1.250");
}

TEST(Sheet, AFormulaCellShowsItsValueAndMovesWithoutBeingRewritten)
{
    Sheet sheet;
    // The last argument is the value to show. D5 and G5 are blank here, so 3.25 comes from the
    // caller and not from working out the formula.
    sheet.setFormula(5, 8, QStringLiteral("ROUND(D5*G5,2)"), 3.25);
    EXPECT_TRUE(sheet.isNumber(5, 8));
    EXPECT_EQ(sheet.text(5, 8), "3.25");
    EXPECT_EQ(sheet.formula(5, 8), "ROUND(D5*G5,2)");
    sheet.insertRows(6); // the row below takes the format, not the formula
    EXPECT_TRUE(sheet.formula(6, 8).isEmpty());
    // Inserting at the formula's own row moves the cell to row 6, yet its text still names D5 and
    // G5. References are not adjusted, so whoever moves such a row must set the formula again if
    // it should follow.
    sheet.insertRows(5);
    EXPECT_EQ(sheet.formula(6, 8), "ROUND(D5*G5,2)");
    // A plain number replaces the formula too; otherwise the cell would hold a formula that no
    // longer belongs to its value.
    sheet.setNumber(6, 8, 1);
    EXPECT_TRUE(sheet.formula(6, 8).isEmpty());
}

TEST(Sheet, AnAutomaticRowIsAsHighAsItsWrappedLines)
{
    Sheet sheet; // 10 pt, 255 twips a line
    // Column widths are in 1/256 of a character, so this column holds 10 single-width characters
    // at the default size. A Chinese character counts as two.
    sheet.setColWidth(2, 10 * 256);
    sheet.updateFormat({1, 2, 3, 2}, [](CellFormat& f) { f.wrap = true; });
    const struct {
        QString text;
        int fontSize;
        bool wrap;
        int height;
    } cases[] = {
        {QStringLiteral("钢筋"), 10, true, 255},
        {QStringLiteral("普通硅酸盐水泥42.5级"), 10, true, 2 * 255},     // 20 units in lines of 10
        {QString(15, QChar(0x94A2)), 10, true, 3 * 255},              // 30 units
        {QStringLiteral("abcdefghij"), 10, true, 255},                // exactly one line
        {QStringLiteral("ab\ncd"), 10, true, 2 * 255},                // a line feed
        {QString(15, QChar(0x94A2)), 10, false, 255},                 // no wrap, one line
        {QStringLiteral("abcdefghij"), 20, true, 2 * 510},            // twice the size: 5 a line, lines of 510
    };
    for (const auto& c : cases) {
        // Works on a copy, so the size, wrap and height of one case don't reach the next.
        Sheet s = sheet;
        s.updateFormat({1, 2, 1, 2}, [&c](CellFormat& f) {
            f.fontSize = c.fontSize;
            f.wrap = c.wrap;
        });
        s.setText(1, 2, c.text);
        s.setAutoRowHeight(1);
        // The height is the number of lines times 255 twips, scaled by the font size over 10. At
        // 20 points the column holds 5 letters, so ten letters need two lines of 510, or 1020.
        EXPECT_EQ(s.rowHeight(1), c.height) << c.text.toStdString();
    }
    // A set height ends the automatic one.
    sheet.setAutoRowHeight(2);
    sheet.setRowHeight(2, 400);
    EXPECT_FALSE(sheet.isAutoRowHeight(2));
    EXPECT_EQ(sheet.rowHeight(2), 400);
}

// A wrapped text breaks where a line may end, as the window breaks it:
// between Chinese characters and after a blank, never inside a word or a
// number with its signs; a word longer than a line is broken in it.
TEST(Sheet, AWrappedTextBreaksBetweenWordsNotInsideThem)
{
    const struct {
        const char* text;
        int units; // a line's width in characters
        QStringList lines;
    } cases[] = {
        {"A-1号泊位承台桩基础,C30", 22, {"A-1号泊位承台桩基", "础,C30"}},
        {"热轧带肋钢筋HRB400级", 14, {"热轧带肋钢筋", "HRB400级"}},
        {"碎石 20-40mm", 8, {"碎石", "20-40mm"}},
        {"钢筋 HRB400", 5, {"钢筋", "HRB40", "0"}},
    };
    // In the first case the text up to the character before the comma is 19 units wide and ",C30"
    // would make 23, over the 22 allowed. The comma may not start a line, so that character moves
    // down with it. In the second, 2 units stay free on the first line because "HRB400" is not
    // split. The blank at a break belongs to neither line. "HRB400" is split only in the last
    // case, where its 6 units exceed a whole line of 5.
    for (const auto& c : cases) {
        Sheet s;
        s.setColWidth(1, c.units * 256);
        s.setText(1, 1, QString::fromUtf8(c.text));
        s.updateFormat({1, 1, 1, 1}, [](CellFormat& f) { f.wrap = true; });
        EXPECT_EQ(s.wrappedLines(1, 1), c.lines) << c.text;
    }
}

TEST(Sheet, TheLastRowPrintAreaAndTitlesMoveWithTheRows)
{
    Sheet sheet;
    sheet.setText(1, 1, QStringLiteral("x"));
    EXPECT_EQ(sheet.lastRow(), 1); // follows the cells until set
    // From here the last row is a set value, 6, though only row 1 has a cell. It then has to be
    // moved by the row edits themselves.
    sheet.setLastRow(6);
    sheet.setLastCol(6);
    sheet.pageSetup.printArea = CellRange{1, 1, 6, 6};
    sheet.pageSetup.titleRow1 = 1;
    sheet.pageSetup.titleRow2 = 3;
    // The list fill of three records: rows in at 5, 6, 7, then 4, r, r - 1 out.
    for (int r = 5; r <= 7; ++r)
        sheet.insertRows(r);
    EXPECT_EQ(sheet.lastRow(), 9);
    // Row 4 goes first, which brings the two old rows below the new ones up to 7 and 8. Those are
    // then deleted from the bottom, so the first deletion doesn't shift the second. Rows 1 to 3
    // and the three new rows remain.
    for (int row : {4, 8, 7})
        sheet.deleteRows(row);
    EXPECT_EQ(sheet.lastRow(), 6);
    EXPECT_EQ(sheet.lastCol(), 6);
    EXPECT_EQ(sheet.pageSetup.printArea->toString(), "A1:F6");
    EXPECT_EQ(sheet.pageSetup.titleRow2, 3);
    // Rows deleted through the titles take them; rows below the last row leave it.
    sheet.deleteRows(7, 5);
    EXPECT_EQ(sheet.lastRow(), 6);
    // Takes rows 2 and 3, both within the titles 1 to 3, so the titles shrink to row 1 while the
    // last row and the print area go from 6 to 4.
    sheet.deleteRows(2, 2);
    EXPECT_EQ(sheet.pageSetup.titleRow1, 1);
    EXPECT_EQ(sheet.pageSetup.titleRow2, 1);
    EXPECT_EQ(sheet.lastRow(), 4);
    EXPECT_EQ(sheet.pageSetup.printArea->toString(), "A1:F4");
}

TEST(Sheet, ACellOutsideTheSheetIsRefusedAndKeptAsAFault)
{
    const struct {
        const char* name;
        std::function<void(Sheet&)> act;
    } cases[] = {
        {"setText(0, 0)", [](Sheet& s) { s.setText(0, 0, QStringLiteral("x")); }},
        {"setNumber(1, 0)", [](Sheet& s) { s.setNumber(1, 0, 1); }},
        {"setEntry(-1, 1)", [](Sheet& s) { s.setEntry(-1, 1, QStringLiteral("1")); }},
        {"setFixed(0, 1)", [](Sheet& s) { s.setFixed(0, 1, 1, 2); }},
        {"setFormula past the last row", [](Sheet& s) { s.setFormula(kMaxSheetRows + 1, 1, "A1", 0); }},
        {"setFormat past the last column", [](Sheet& s) { s.setFormat(1, kMaxSheetCols + 1, CellFormat()); }},
        {"updateFormat from row 0", [](Sheet& s) { s.updateFormat({0, 1, 2, 1}, [](CellFormat& f) { f.bold = true; }); }},
        {"setRowHeight(0)", [](Sheet& s) { s.setRowHeight(0, 300); }},
        {"setRowHeight negative", [](Sheet& s) { s.setRowHeight(2, -5); }},
        {"setAutoRowHeight(0)", [](Sheet& s) { s.setAutoRowHeight(0); }},
        {"setColWidth(0)", [](Sheet& s) { s.setColWidth(0, 300); }},
        {"merge from column 0", [](Sheet& s) { s.merge({1, 0, 1, 3}); }},
        {"insertRows(0)", [](Sheet& s) { s.insertRows(0); }},
        {"insertRows(-2 rows)", [](Sheet& s) { s.insertRows(1, -2); }},
        {"deleteRows(0)", [](Sheet& s) { s.deleteRows(0); }},
        {"setLastRow(0)", [](Sheet& s) { s.setLastRow(0); }},
    };
    for (const auto& c : cases) {
        Sheet sheet;
        // A value set beforehand shows that the refused call leaves existing cells alone.
        sheet.setText(1, 1, QStringLiteral("kept"));
        c.act(sheet);
        EXPECT_FALSE(sheet.fault().isEmpty()) << c.name;
        // The setters are called without looking at a result, so a caller can fill a whole sheet
        // and ask once at the end. The status must carry a text for the user as well.
        const Status checked = sheet.check(QStringLiteral("fill"));
        EXPECT_FALSE(checked.ok()) << c.name;
        EXPECT_FALSE(checked.userText().isEmpty()) << c.name;
        EXPECT_EQ(sheet.text(1, 1), "kept") << c.name;
        // Catches a refused call that still enlarged the sheet, such as a cell stored at
        // kMaxSheetRows + 1. Row 2 is allowed because some cases name it in their arguments.
        EXPECT_LE(sheet.maxRow(), 2) << c.name;
    }
    // Reading outside gives a blank; a sheet without a fault checks well.
    Sheet sheet;
    // The two reads outside the sheet come before check(), which shows that reading, unlike
    // writing, leaves no fault behind.
    EXPECT_TRUE(sheet.isBlank(0, 0));
    EXPECT_EQ(sheet.text(-1, 3), "");
    EXPECT_TRUE(sheet.check(QStringLiteral("fill")).ok());
}

TEST(Sheet, ExtentCountsValuesAndFormatsButNotSizes)
{
    Sheet sheet;
    EXPECT_EQ(sheet.maxRow(), 0);
    EXPECT_EQ(sheet.maxCol(), 0);
    sheet.setRowHeight(9, 500);
    sheet.setColWidth(9, 500);
    EXPECT_EQ(sheet.maxRow(), 0);
    sheet.setText(2, 3, QStringLiteral("x"));
    // Borders are a format, so row 4 and column 5 count although those cells hold no value. The
    // height and width set at 9 above do not.
    sheet.setBorders({4, 1, 4, 5}, kBorderThin);
    EXPECT_EQ(sheet.maxRow(), 4);
    EXPECT_EQ(sheet.maxCol(), 5);
    EXPECT_EQ(sheet.format(4, 5).border(Side::Right), kBorderThin);
    EXPECT_EQ(sheet.format(3, 5).border(Side::Right), kBorderNone);
}

TEST(Sheet, RangesParseAndPrint)
{
    EXPECT_EQ(CellRange::parse("A1:E1"), std::optional<CellRange>(CellRange{1, 1, 1, 5}));
    // Column letters count in base 26 with A as 1, so "ab" is 1 * 26 + 2 = 28, and small letters
    // are accepted. A single cell parses as a range whose two corners are equal.
    EXPECT_EQ(CellRange::parse("ab12"), std::optional<CellRange>(CellRange{12, 28, 12, 28}));
    EXPECT_EQ((CellRange{3, 27, 4, 28}.toString()), "AA3:AB4");
    // Corners in the wrong order are refused rather than swapped, and so are row 0, a corner
    // without a row and a column of three letters.
    for (const char* bad : {"", "A0", "1A", "B2:A1", "A1:B", "ABC1"})
        EXPECT_FALSE(CellRange::parse(bad).has_value()) << bad;
}

TEST(Sheet, AFormReadFromItsDataHoldsItsLayout)
{
    const QByteArray json = R"({"showTabs": false, "sheets": [{
        "name": "1", "landscape": true, "margins": {"left": 0.5, "top": 0.8},
        "font": {"name": "宋体", "size": 10}, "rowHeight": 285, "gridLines": false,
        "columns": {"A": 2000, "B:C": 3000}, "rows": {"1": 900},
        "formats": {"head": {"align": "center", "borders": "thin", "bold": true},
                    "money": {"align": "right", "numberFormat": "0.00"}},
        "cells": [{"range": "A1:C1", "merge": true, "format": {"size": 16}, "text": "取费汇总表"},
                  {"range": "A2:C2", "format": "head"},
                  {"range": "A2", "text": "项目"},
                  {"range": "C3", "format": ["head", "money"], "number": 12.5}]}]})";
    Result<SheetBook> book = parseSheetLayout(json);
    // Stops the test here on failure, since the lines below reach into the book.
    ASSERT_TRUE(book.ok()) << book.status().text().toStdString();
    EXPECT_FALSE(book->showTabs);
    const Sheet& s = book->sheets.at(0);
    EXPECT_TRUE(s.pageSetup.landscape);
    EXPECT_DOUBLE_EQ(s.pageSetup.leftMargin, 0.5);
    // The data gives no right margin, so the sheet keeps its default of 0.75.
    EXPECT_DOUBLE_EQ(s.pageSetup.rightMargin, 0.75);
    EXPECT_FALSE(s.showGridLines);
    EXPECT_EQ(s.colWidth(1), 2000);
    EXPECT_EQ(s.colWidth(3), 3000);
    EXPECT_EQ(s.rowHeight(1), 900);
    // Row 2 has no entry under "rows" and takes the sheet's "rowHeight", while row 1 keeps its own
    // 900.
    EXPECT_EQ(s.rowHeight(2), 285);
    EXPECT_EQ(s.text(1, 1), "取费汇总表");
    // The cell's format lies over the sheet's font: the size becomes 16 and the name, which the
    // cell doesn't give, stays.
    EXPECT_EQ(s.format(1, 1).fontSize, 16);
    EXPECT_EQ(s.format(1, 1).fontName, "宋体");
    EXPECT_EQ(mergesOf(s), "A1:C1");
    EXPECT_TRUE(s.format(2, 3).bold);
    EXPECT_EQ(s.format(2, 3).border(Side::Bottom), kBorderThin);
    // A list of formats overlays them in order.
    EXPECT_EQ(s.format(3, 3).align, HAlign::Right);
    EXPECT_TRUE(s.format(3, 3).bold);
    EXPECT_EQ(s.text(3, 3), "12.50");

    // The refused forms are an empty list of sheets, a format name that is not declared, a range
    // without a row, an unknown alignment word and input that is not JSON. Each must fail with a
    // text for the user.
    for (const char* bad : {R"({"sheets": []})", R"({"sheets": [{"cells": [{"range": "A1", "format": "none"}]}]})",
                            R"({"sheets": [{"cells": [{"range": "Z"}]}]})",
                            R"({"sheets": [{"formats": {"f": {"align": "middle"}}, "cells": [{"range": "A1", "format": "f"}]}]})",
                            "not json"}) {
        Result<SheetBook> refused = parseSheetLayout(bad);
        EXPECT_FALSE(refused.ok()) << bad;
        EXPECT_FALSE(refused.status().userText().isEmpty()) << bad;
    }
}
