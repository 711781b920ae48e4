#include "reports/xlsxexport.h"

#include "samplebook.h"
#include "xlsxreadback.h"
#include "support/fixtures.h"
#include "support/qtprinters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace reports;
using namespace xlsxreadback;

namespace {

// The width a spreadsheet stores for a column of `characters`: whole pixels
// of a 7-pixel digit plus 5 pixels of padding.
double storedWidth(double characters)
{
    const int pixels = static_cast<int>(characters * 7 + 0.5) + 5;
    return static_cast<int>(pixels / 7.0 * 256) / 256.0;
}

} // namespace

TEST(XlsxExport, AWorkbookHoldsTheSheetsCellsMergesAndLayout)
{
    fixtures::WorkDir dir;
    const QString path = exportPath(dir.path(), QStringLiteral("取费汇总表"));
    EXPECT_EQ(path, dir.path() + "取费汇总表.xlsx");
    ASSERT_TRUE(writeXlsx(sampleBook(), path).ok());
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
    ASSERT_TRUE(QDir().mkdir(taken));
    Status blocked = writeXlsx(sampleBook(), taken);
    EXPECT_FALSE(blocked.ok());
    EXPECT_EQ(blocked.code(), kExportFailed);
    EXPECT_TRUE(QFileInfo(taken).isDir());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList());
}
