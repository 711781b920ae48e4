/*
 * Exports sample workbooks with writeXlsx into a working directory and judges the result by
 * reopening the saved archive. zipMember supplies raw XML parts for byte searches, while readSheet
 * supplies parsed cells, merges and sizes. The cases cover content and layout, exports that must
 * fail without leaving files, the ".tmp" file beside the target, and formulas with print settings.
 * Paths are built by appending names straight to dir.path(), so it has to end in a separator.
 */
#include "reports/xlsxexport.h"

#include "samplebook.h"
#include "xlsxreadback.h"
#include "support/fixtures.h"
#include "support/qtprinters.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace reports;
using namespace xlsxreadback;

TEST(XlsxExport, AWorkbookHoldsTheSheetsCellsMergesAndLayout)
{
    fixtures::WorkDir dir;
    const QString path = exportPath(dir.path(), QStringLiteral("取费汇总表"));
    EXPECT_EQ(path, dir.path() + "取费汇总表.xlsx");
    ASSERT_TRUE(writeXlsx(sampleBook(), path).ok());
    // The workbook is built under the target name plus ".tmp"; after a successful export only the
    // final name may remain.
    EXPECT_FALSE(QFile::exists(path + ".tmp"));

    const QByteArray workbook = zipMember(path, "xl/workbook.xml");
    EXPECT_TRUE(workbook.contains("name=\"取费汇总\""));
    EXPECT_TRUE(workbook.contains("name=\"说明\""));

    const SheetXml s = readSheet(path, 1);
    EXPECT_EQ(s.cells.at("A1"), "单位工程取费汇总表");
    EXPECT_EQ(s.cells.at("B2"), "工程或费用名称");
    EXPECT_EQ(s.cells.at("D2"), "比选价（元）");
    EXPECT_EQ(s.cells.at("B4"), "其他直接费");
    // Numbers stay numbers; the "0.00" format shows them.
    EXPECT_DOUBLE_EQ(s.cells.at("C3").toDouble(), 1234567.891);
    EXPECT_DOUBLE_EQ(s.cells.at("A5").toDouble(), 3);
    EXPECT_EQ(s.cells.at("B6"), "合计");
    EXPECT_EQ(s.merges, (QStringList{"A1:D1", "B6:D6"}));
    // Sheet widths are in 1/256 of a character. 2000 / 256 is 7.8125 characters, which storedWidth
    // rounds to 55 pixels, pads to 60 and stores as 2194 / 256.
    EXPECT_DOUBLE_EQ(s.widths.at(1), storedWidth(2000 / 256.0));
    EXPECT_DOUBLE_EQ(s.widths.at(2), storedWidth(6000 / 256.0));
    EXPECT_DOUBLE_EQ(s.widths.at(4), storedWidth(3500 / 256.0));
    EXPECT_DOUBLE_EQ(s.heights.at(1), 45); // 900 twips
    EXPECT_TRUE(s.landscape);
    EXPECT_FALSE(s.gridLines);

    // The styles carry the number format, the thin borders and the font.
    const QByteArray styles = zipMember(path, "xl/styles.xml");
    EXPECT_TRUE(styles.contains("formatCode=\"0.00\""));
    EXPECT_TRUE(styles.contains("<left style=\"thin\">"));
    EXPECT_TRUE(styles.contains("val=\"宋体\""));
    // These are indexes into the style table, so unequal values show that the number cell does not
    // share the text cell's style.
    EXPECT_NE(s.styles.at("C3"), s.styles.at("B3"));

    const SheetXml second = readSheet(path, 2);
    EXPECT_EQ(second.cells.at("A2"), "本表按市场价编制。");
}

TEST(XlsxExport, AFailedExportLeavesNoWorkbookBehind)
{
    fixtures::WorkDir dir;
    // A folder that does not exist.
    Status missing = writeXlsx(sampleBook(), dir.path() + "nowhere/表.xlsx");
    EXPECT_FALSE(missing.ok());
    EXPECT_EQ(missing.code(), kExportFailed);
    EXPECT_FALSE(missing.userText().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "nowhere"));

    // A name that cannot be replaced: the written copy is removed again and
    // what stood there is untouched.
    const QString taken = dir.path() + "taken.xlsx";
    // A directory under the target name lets the temporary be written but makes the final
    // replacement fail.
    ASSERT_TRUE(QDir().mkdir(taken));
    Status blocked = writeXlsx(sampleBook(), taken);
    EXPECT_FALSE(blocked.ok());
    EXPECT_EQ(blocked.code(), kExportFailed);
    EXPECT_TRUE(QFileInfo(taken).isDir());
    // QDir::Files leaves out the directory "taken.xlsx" itself, so a leftover temporary would be
    // the one thing to show up here.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList());
}

TEST(XlsxExport, TheTemporaryIsClaimedAndNeverWrittenThroughALink)
{
    fixtures::WorkDir dir;
    const QString path = dir.file("专项费用表.xlsx");
    // A link planted under the temporary's name, to a file of the user's.
    const QString victim = dir.file("victim.txt");
    {
        QFile f(victim);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("keep");
    }
    // Opening this name for plain writing would follow the link and overwrite victim.txt.
    ASSERT_TRUE(QFile::link(victim, path + ".tmp"));
    ASSERT_TRUE(writeXlsx(sampleBook(), path).ok());
    QFile kept(victim);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "keep");
    // exists() follows links and is false for a dangling one, so isSymLink() is needed to notice a
    // link that stayed behind.
    EXPECT_FALSE(QFileInfo(path + ".tmp").exists() || QFileInfo(path + ".tmp").isSymLink());
    EXPECT_FALSE(QFileInfo(path).isSymLink());
    EXPECT_TRUE(zipMember(path, "xl/workbook.xml").contains("取费汇总"));

    // What an interrupted export left goes once it has stood a while; a
    // fresh one may be another instance's work in progress and stays.
    const auto leave = [&dir](const char* name, int ageSeconds) {
        QFile f(dir.file(QString::fromUtf8(name)));
        // A failed ASSERT inside the lambda leaves only the lambda; the test itself carries on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("half");
        // Without the flush, the buffered bytes would reach the disk on close and set the
        // modification time back to now.
        f.flush();
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds), QFileDevice::FileModificationTime));
    };
    // The three files separate the two conditions: old with ".tmp" is removed, fresh with ".tmp"
    // stays, and old with another suffix stays.
    leave("旧表.xlsx.tmp", 600);
    leave("别的表.xlsx.tmp", 0);
    leave("旧表.xlsx.bak", 600);
    ASSERT_TRUE(writeXlsx(sampleBook(), path).ok());
    EXPECT_FALSE(QFile::exists(dir.file("旧表.xlsx.tmp")));
    EXPECT_TRUE(QFile::exists(dir.file("别的表.xlsx.tmp")));
    EXPECT_TRUE(QFile::exists(dir.file("旧表.xlsx.bak")));
}

TEST(XlsxExport, FormulasPrintSettingsAndTheSheetsSizeReachTheWorkbook)
{
    fixtures::WorkDir dir;
    SheetBook book;
    Sheet s(QStringLiteral("1"));
    s.setText(1, 1, QStringLiteral("人工材料清单"));
    s.setNumber(2, 4, 1.3);
    s.setNumber(2, 7, 2.5);
    // The formula goes in without "=" and with its result alongside: 1.3 * 2.5 = 3.25, which is
    // later read back as the cell's value.
    s.setFormula(2, 8, QStringLiteral("ROUND(D2*G2,2)"), 3.25);
    s.updateFormat({2, 8, 2, 8}, [](CellFormat& f) { f.numberFormat = QStringLiteral("0.00_ "); });
    s.setText(9, 1, QStringLiteral("below the last row"));
    // Ends the sheet above the text in row 9, so A9 must be missing from the written file.
    s.setLastRow(3);
    // Given as first row, first column, last row, last column: column 10 is J, hence $A$1:$J$3
    // below.
    s.pageSetup.printArea = CellRange{1, 1, 3, 10};
    s.pageSetup.titleRow1 = 1;
    s.pageSetup.titleRow2 = 2;
    s.pageSetup.footer = QStringLiteral("第 &P 页");
    book.sheets.push_back(s);
    const QString path = dir.file("清单.xlsx");
    ASSERT_TRUE(writeXlsx(book, path).ok());
    expectSheetWritten(s, path, 1);
    const SheetXml x = readSheet(path, 1);
    EXPECT_EQ(x.formulas.at("H2"), "ROUND(D2*G2,2)");
    EXPECT_EQ(x.cells.at("H2"), "3.25");
    EXPECT_EQ(x.cells.count("A9"), 0u);
    const QByteArray workbook = zipMember(path, "xl/workbook.xml");
    EXPECT_TRUE(workbook.contains("_xlnm.Print_Area")) << workbook.toStdString();
    EXPECT_TRUE(workbook.contains("'1'!$A$1:$J$3")) << workbook.toStdString();
    EXPECT_TRUE(workbook.contains("_xlnm.Print_Titles"));
    EXPECT_TRUE(workbook.contains("'1'!$1:$2")) << workbook.toStdString();
    // The footer's "&P" is the page number code, and its ampersand has to be escaped in the XML.
    EXPECT_TRUE(zipMember(path, "xl/worksheets/sheet1.xml").contains("<oddFooter>第 &amp;P 页</oddFooter>"));

    // A sheet with a cell fault is not written at all.
    book.sheets[0].setText(0, 0, QStringLiteral("x"));
    // Rows and columns count from 1, so (0, 0) is no cell. The refusal must leave neither the
    // workbook nor its temporary.
    const Status refused = writeXlsx(book, dir.file("坏表.xlsx"));
    EXPECT_FALSE(refused.ok());
    EXPECT_TRUE(refused.text().contains("outside the sheet")) << refused.text().toStdString();
    EXPECT_FALSE(QFile::exists(dir.file("坏表.xlsx")));
    EXPECT_FALSE(QFile::exists(dir.file("坏表.xlsx.tmp")));
}
