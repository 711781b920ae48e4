/*
 * Checks the workbook sheet of the bid quotation cell by cell. The fixture writes priced lines
 * straight into tbbjb, so no pricing run is needed, and then builds the book at the market or the
 * comparison price. Expected row numbers move with the line count: headings fill rows 1-3, lines
 * start at row 4, and one empty row parts them from three closing rows.
 */
#include "reports/bidquotationsheet.h"

#include "reports/sheet.h"
#include "reports/estimatefixture.h"
#include "support/qtprinters.h"

#include <gtest/gtest.h>

using namespace reports;

namespace {

class BidQuotationSheet : public EstimateFixture {
protected:
    void line(int xh, const char* name, double gcl, double dj, double hj)
    {
        addRow("tbbjb", {{"xh", xh}, {"demc", QString::fromUtf8(name)}, {"dedw", QStringLiteral("m3")}, {"gcl", gcl},
                         {"dj", dj}, {"hj", hj}});
    }
    Sheet sheet(bool market)
    {
        Result<SheetBook> book = bidQuotationBook(project, market);
        // ASSERT_TRUE only works in a function returning void, so a failed build is recorded here
        // and an empty sheet goes back to the caller.
        EXPECT_TRUE(book.ok()) << book.status().text().toStdString();
        return book.ok() ? book->currentSheet() : Sheet();
    }
};

} // namespace

TEST_F(BidQuotationSheet, TheLinesFollowTheHeadingsAndTheTotalAddsWhatIsShown)
{
    run("update info set gcmc = ?, gcdh = ?", {QStringLiteral("某码头工程"), QStringLiteral("P1")});
    line(1, "抛石基床", 1250.5, 31.255, 10.4);
    line(2, "沉箱预制", 8, 37.5, 10.4);
    line(3, "胸墙现浇混凝土", 3, 33.33, 99.99);
    // The surcharge differs by price, xxgcf2 for market and xxgcf3 for comparison, while zxf
    // serves both.
    insertRow("gystableres",
              {{"xxgcf2", 12.6}, {"xxgcf3", 7.4}, {"zxf", 2034.1}, {"gcfhj", 2167.2}, {"bxjgcfhj", 2160.8}});

    const Sheet s = sheet(true);
    EXPECT_EQ(s.text(1, 1), "投  标  报  价  表");
    EXPECT_EQ(s.text(2, 1), "工程名称：某码头工程");
    EXPECT_EQ(s.text(2, 4), "工程代号：P1");
    EXPECT_EQ(s.text(3, 5), "市场价（元）");
    EXPECT_EQ(s.text(3, 6), "合  计（元）");
    // Data in rows 4-6, the empty row 7, the closing rows 8-10.
    EXPECT_EQ(s.text(4, 1), "1");
    EXPECT_EQ(s.text(4, 2), "抛石基床");
    EXPECT_EQ(s.text(4, 3), "m3");
    EXPECT_EQ(s.text(4, 4), "1250.50");
    EXPECT_EQ(s.text(4, 5), "31.26");
    EXPECT_EQ(s.text(4, 6), "10");
    EXPECT_EQ(s.text(5, 6), "10");
    EXPECT_EQ(s.text(6, 2), "胸墙现浇混凝土");
    EXPECT_EQ(s.text(6, 6), "100");
    EXPECT_TRUE(s.isBlank(7, 2));
    EXPECT_TRUE(s.isBlank(7, 6));
    EXPECT_EQ(s.text(8, 5), "小型工程增加费：");
    EXPECT_EQ(s.text(8, 6), "13");
    EXPECT_EQ(s.text(9, 5), "专项费合计：");
    EXPECT_EQ(s.text(9, 6), "2034");
    EXPECT_EQ(s.text(10, 5), "工程费合计：");
    // 10 + 10 + 100 as shown (not 10.4 + 10.4 + 99.99), + 13 + 2034.
    EXPECT_EQ(s.text(10, 6), "2167");
    EXPECT_EQ(s.maxRow(), 10);
    EXPECT_EQ(s.maxCol(), 6);
    EXPECT_TRUE(s.format(10, 6).bold);
    // The edge between two columns is held by the right-hand cell alone.
    EXPECT_EQ(s.format(4, 2).border(Side::Left), kBorderThin);
    EXPECT_EQ(s.format(4, 1).border(Side::Right), kBorderNone);

    // At the comparison price: its heading and its surcharge.
    const Sheet c = sheet(false);
    EXPECT_EQ(c.text(3, 5), "比选价（元）");
    EXPECT_EQ(c.text(8, 6), "7");
    // 10 + 10 + 100 + 7 + 2034; summing the unrounded figures gives 2162.29, which would show
    // 2162.
    EXPECT_EQ(c.text(10, 6), "2161");
}

TEST_F(BidQuotationSheet, WithoutLinesOrFeeResultTheClosingRowsStand)
{
    Sheet s = sheet(true);
    // With no lines the empty row is row 4 itself, so the closing rows are 5-7.
    EXPECT_TRUE(s.isBlank(4, 6));
    EXPECT_EQ(s.text(5, 5), "小型工程增加费：");
    EXPECT_EQ(s.text(5, 6), "0");
    EXPECT_EQ(s.text(6, 6), "0");
    EXPECT_EQ(s.text(7, 6), "0");
    EXPECT_EQ(s.maxRow(), 7);

    line(1, "抛石基床", 2, 5.25, 10.5);
    s = sheet(true);
    // The half goes up, 10.5 to 11, and the total takes that 11.
    EXPECT_EQ(s.text(4, 6), "11");
    EXPECT_EQ(s.text(8, 6), "11");
    EXPECT_EQ(s.text(2, 1), "工程名称：测试工程P1");
}
