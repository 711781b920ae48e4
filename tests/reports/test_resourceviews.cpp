/*
 * Tests the rows that the resource views read from an estimate project: unit prices, main
 * materials, and ships and machines. Each test stores rows out of order, reads them back and
 * checks order, captions and the quantities as text with three decimals. For main materials the
 * lines read by readMainMaterialLines() are also handed to mainMaterialWorkbook(), which puts them
 * below headings that carry the project's name and code from the info table.
 */
#include "reports/resourceviews.h"

#include "reports/sheet.h"
#include "reports/estimatefixture.h"
#include "support/qtprinters.h"

#include <gtest/gtest.h>

using namespace reports;

namespace {

class ResourceViews : public EstimateFixture {
protected:
    // Stores five materials in classes 1, 4, 12 and 24, out of order both by class and within
    // class 1. The quantity 100.0005 lies on the edge between two roundings and is expected as
    // 100.001.
    void materialsOfTwoClasses()
    {
        const struct {
            int zcxh, clxh;
            const char* name;
            double clyl;
        } rows[] = {{24, 1, "草袋", 10}, {1, 2, "型钢", 2.5}, {12, 1, "耐火砖", 3}, {1, 1, "钢筋", 100.0005},
                    {4, 1, "水泥", 1234.5}};
        for (const auto& r : rows)
            addRow("zcsyk", {{"zcxh", r.zcxh}, {"clxh", r.clxh}, {"clmc", QString::fromUtf8(r.name)},
                             {"cldw", QStringLiteral("t")}, {"clyl", r.clyl}});
    }
    // Joins each line into one string so that a whole list can be compared at once. Empty fields
    // stay visible, as in "1|黑色金属||" for a heading.
    QStringList texts(const std::vector<MainMaterialLine>& lines)
    {
        QStringList out;
        for (const MainMaterialLine& l : lines)
            out.append(QStringList{l.number, l.name, l.unit, l.quantity}.join(QLatin1Char('|')));
        return out;
    }
};

TEST_F(ResourceViews, UnitPricesLeaveOutTheOtherRowsAndKeepTheStoredNumbers)
{
    // clbh gives the order; the rows are stored out of it.
    addRow("clsyk", {{"xh", QStringLiteral("3*")}, {"clbh", QStringLiteral("BC001")}, {"clmc", QStringLiteral("橡胶止水带")},
                     {"clgg", QStringLiteral("651型")}, {"cldw", QStringLiteral("m")}, {"cljj", 85}, {"clscj", 98.5},
                     {"clbxj", 0}});
    addRow("clsyk", {{"xh", QStringLiteral("1")}, {"clbh", QStringLiteral(" 1-  5- 1")}, {"clmc", QStringLiteral("钢筋")},
                     {"cldw", QStringLiteral("t")}, {"cljj", 3600}, {"clscj", 4100}, {"clbxj", 3800.005}});
    // This row and the next are the ones left out. 其他材料费 below is kept although its name begins
    // with 其他材料, so a test on the beginning of the name would drop too much.
    addRow("clsyk", {{"xh", QStringLiteral("2")}, {"clbh", QStringLiteral("24- 99- 1")}, {"clmc", QStringLiteral("其他材料")}});
    addRow("clsyk", {{"xh", QStringLiteral("4")}, {"clbh", QStringLiteral("70- 99- 1")}, {"clmc", QStringLiteral("其他船机")}});
    addRow("clsyk", {{"xh", QStringLiteral("5")}, {"clbh", QStringLiteral("24- 99- 2")}, {"clmc", QStringLiteral("其他材料费")},
                     {"cljj", 1}});
    Result<std::vector<UnitPriceRow>> rows = readUnitPriceRows(project);
    ASSERT_TRUE(rows.ok()) << rows.status().text().toStdString();
    // A space sorts before digits and digits before letters, which gives the order \" 1-  5- 1\",
    // \"24- 99- 2\", \"BC001\".
    ASSERT_EQ(rows->size(), 3u);
    const UnitPriceRow& steel = (*rows)[0];
    EXPECT_EQ(steel.xh, "1");
    EXPECT_EQ(steel.name, "钢筋");
    // The row was stored without clgg; a missing value reads as an empty text, not as an error.
    EXPECT_EQ(steel.spec, "");
    // Prices come back unrounded: 3800.005 keeps its third decimal.
    EXPECT_EQ(steel.prices, (Prices{3600, 4100, 3800.005}));
    EXPECT_EQ((*rows)[1].name, "其他材料费");
    EXPECT_EQ((*rows)[2].xh, "3*");
    EXPECT_EQ((*rows)[2].unit, "m");

    // The flag spreads the two characters of 基价 with blanks; the headings of three characters stay
    // as they are.
    EXPECT_EQ(unitPriceHeading(1, false), "基价");
    EXPECT_EQ(unitPriceHeading(2, true), "市场价");
    EXPECT_EQ(unitPriceHeading(3, true), "比选价");
    EXPECT_EQ(unitPriceHeading(1, true), "基  价");
}

TEST_F(ResourceViews, NumbersWithoutACaptionTakeTheOneBelow)
{
    // The cases lie on both sides of a change of caption: 12 and 13, 23 and 24, 25 and 26.
    const struct {
        int classNo;
        const char* caption;
    } cases[] = {{1, "黑色金属"}, {11, "耐火材料"}, {12, "耐火材料"}, {13, "油品及化工材料"}, {18, "电缆电线"},
                 {19, "电缆电线"}, {23, "电缆电线"}, {24, "其他材料"},   {25, "其他材料"},       {26, "复合材料"}};
    for (const auto& c : cases)
        EXPECT_EQ(mainMaterialClassCaption(c.classNo), c.caption) << c.classNo;
}

TEST_F(ResourceViews, ClassesWithRowsAreNumberedInOrderAndScaledInAPreliminaryEstimate)
{
    materialsOfTwoClasses();
    // A budget: quantities as stored.
    Result<std::vector<MainMaterialLine>> budget = readMainMaterialLines(project, 2);
    ASSERT_TRUE(budget.ok()) << budget.status().text().toStdString();
    // Headings are numbered by position and not by class, so classes 1, 4, 12 and 24 become 1 to
    // 4. Materials carry no number and are indented by two blanks, and within a class clxh gives
    // the order.
    EXPECT_EQ(texts(*budget), (QStringList{"1|黑色金属||", "|  钢筋|t|100.001", "|  型钢|t|2.500", "2|水泥及制品||",
                                          "|  水泥|t|1234.500", "3|耐火材料||", "|  耐火砖|t|3.000", "4|其他材料||",
                                          "|  草袋|t|10.000"}));
    EXPECT_TRUE((*budget)[0].heading);
    EXPECT_FALSE((*budget)[1].heading);

    // A preliminary estimate without a fee result: the factor 1.
    Result<std::vector<MainMaterialLine>> noFees = readMainMaterialLines(project, 1);
    ASSERT_TRUE(noFees.ok());
    // Having no fee result is not an error; the lines equal those of the budget.
    EXPECT_EQ(texts(*noFees), texts(*budget));

    // With the factor 1.046 of the fee result, taken as 1.05: classes 1 to 3 only.
    insertRow("gystableres", {{"gsfactor", 1.046}});
    Result<std::vector<MainMaterialLine>> scaled = readMainMaterialLines(project, 1);
    ASSERT_TRUE(scaled.ok());
    EXPECT_EQ((*scaled)[1].quantity, "105.001"); // 100.0005 x 1.05 = 105.000525
    // Shows that the factor is rounded before use: 2.5 x 1.05 = 2.625, while 1.046 itself would
    // give 2.615.
    EXPECT_EQ((*scaled)[2].quantity, "2.625");
    // Cement is class 4, beyond the scaled ones, and keeps its quantity; scaled it would read
    // 1296.225.
    EXPECT_EQ((*scaled)[4].quantity, "1234.500");
}

TEST_F(ResourceViews, TheWorkbookHoldsEveryLineBelowTheHeadings)
{
    materialsOfTwoClasses();
    run("update info set gcmc = ?, gcdh = ?", {QStringLiteral("某码头工程"), QStringLiteral("P1")});
    // A material without a name is exported like any other, and so is what follows it.
    addRow("zcsyk", {{"zcxh", 26}, {"clxh", 1}, {"clmc", QString()}, {"cldw", QStringLiteral("m3")}, {"clyl", 1}});
    addRow("zcsyk", {{"zcxh", 26}, {"clxh", 2}, {"clmc", QStringLiteral("沥青混凝土")}, {"cldw", QStringLiteral("m3")}, {"clyl", 2}});
    Result<std::vector<MainMaterialLine>> lines = readMainMaterialLines(project, 2);
    ASSERT_TRUE(lines.ok());
    // The nine lines of the five materials, plus a heading and two materials of class 26.
    ASSERT_EQ(lines->size(), 12u);
    Result<SheetBook> book = mainMaterialWorkbook(project, *lines);
    ASSERT_TRUE(book.ok()) << book.status().text().toStdString();
    const Sheet& sheet = book->currentSheet();
    EXPECT_EQ(sheet.text(1, 1), "主 材 汇 总 表");
    EXPECT_EQ(sheet.text(2, 1), "工程名称：某码头工程");
    EXPECT_EQ(sheet.text(2, 3), "工程代号：P1");
    EXPECT_EQ(sheet.text(3, 2), "材 料 名 称");
    // Lines 1..12 in rows 4..15, numbers as numbers under the form's formats.
    EXPECT_EQ(sheet.text(4, 2), "黑色金属");
    // Checked apart from the text, since a number stored as text would look the same but could not
    // be summed in a spreadsheet.
    EXPECT_TRUE(sheet.isNumber(4, 1));
    EXPECT_EQ(sheet.text(5, 2), "  钢筋");
    EXPECT_EQ(sheet.text(5, 4), "100.001");
    EXPECT_TRUE(sheet.isNumber(5, 4));
    EXPECT_EQ(sheet.text(13, 1), "5");
    // The material without a name keeps its row, with nothing but the indent in the name column.
    EXPECT_EQ(sheet.text(14, 2), "  ");
    EXPECT_EQ(sheet.text(15, 2), "  沥青混凝土");
    EXPECT_EQ(sheet.text(15, 4), "2.000");
    // The last line ends the sheet: 12 + 3 = 15, with no row below it.
    EXPECT_EQ(sheet.maxRow(), 15);
    EXPECT_EQ(sheet.format(15, 4).numberFormat, "0.000");

    // A project without a name or a code.
    run("update info set gcmc = null, gcdh = null");
    // The lines are the same as before; only the project's own data in row 2 changes.
    Result<SheetBook> bare = mainMaterialWorkbook(project, *lines);
    ASSERT_TRUE(bare.ok());
    EXPECT_EQ(bare->currentSheet().text(2, 1), "工程名称：");
    // A missing name leaves its label standing alone, but a missing code leaves out the label as
    // well.
    EXPECT_TRUE(bare->currentSheet().isBlank(2, 3));
}

TEST_F(ResourceViews, ShipsAndMachinesInCodeOrderWithTheirStoredNumbers)
{
    addRow("cjtotal", {{"xh", QStringLiteral("1")}, {"cjbh", QStringLiteral("70-  1- 1")}, {"mc", QStringLiteral("挖掘机")},
                       {"bz", QStringLiteral("1m3")}, {"dw", QStringLiteral("台班")}, {"sl", 2.5}});
    addRow("cjtotal", {{"xh", QStringLiteral("2")}, {"cjbh", QStringLiteral("60-  2- 1")}, {"mc", QStringLiteral("拖轮")},
                       {"bz", QString()}, {"dw", QStringLiteral("艘班")}, {"sl", 0.0005}});
    addRow("cjtotal", {{"xh", QStringLiteral("3*")}, {"cjbh", QStringLiteral("60-  1- 1")}, {"mc", QStringLiteral("起重船")},
                       {"bz", QStringLiteral("100t")}, {"dw", QStringLiteral("艘班")}, {"sl", 12}});
    Result<std::vector<VesselRow>> rows = readVesselRows(project);
    ASSERT_TRUE(rows.ok());
    ASSERT_EQ(rows->size(), 3u);
    // Sorted by cjbh, the rows come out in the reverse of the order they were stored in. Their xh
    // values, 3*, 2 and 1, are handed on and not counted anew.
    EXPECT_EQ((*rows)[0].xh, "3*");
    EXPECT_EQ((*rows)[0].quantity, "12.000");
    EXPECT_EQ((*rows)[1].xh, "2");
    EXPECT_EQ((*rows)[1].spec, "");
    // 0.0005 is rounded up to the last decimal shown, so a small quantity does not appear as
    // 0.000.
    EXPECT_EQ((*rows)[1].quantity, "0.001");
    EXPECT_EQ((*rows)[2].name, "挖掘机");
    EXPECT_EQ((*rows)[2].quantity, "2.500");

    // An empty table is a valid state: the read succeeds and gives no rows.
    run("delete from cjtotal");
    Result<std::vector<VesselRow>> none = readVesselRows(project);
    ASSERT_TRUE(none.ok());
    EXPECT_TRUE(none->empty());
}

} // namespace
