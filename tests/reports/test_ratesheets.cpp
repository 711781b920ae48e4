/*
 * Tests the rate sheets against the rule database they are filled from. A test opens qf_bc.mdb in
 * its working directory, may change the rules by SQL, fills the sheet that sheetReport() gives for
 * an action, and compares cells with stored values or with the text their format yields. For the
 * mobilisation sheet, ratesheets::writeJtcPrint() runs between the change and the fill. One test
 * also prints the sheets on a recording surface to see where the pages break, and another removes
 * values and expects the fill to fail with a message that names them.
 */
#include "common/database.h"
#include "reports/ratesheets.h"
#include "reports/recordingsurface.h"
#include "reports/reportactions.h"
#include "reports/sheet.h"
#include "reports/sheetreports.h"
#include "support/fixtures.h"
#include "support/scriptedprompter.h"

#include <gtest/gtest.h>

using namespace reports;

namespace {

// gtest makes a new fixture for each test, so each has its own WorkDir and handle. A failed
// assertion in SetUp skips the test body, but TearDown still runs.
class RateSheetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir.stock(QStringLiteral("qf_bc.mdb"));
        Result<QSqlDatabase> opened = db::open(QStringLiteral("RateSheets"), dir.file(QStringLiteral("qf_bc.mdb")));
        ASSERT_TRUE(opened.ok());
        rule = *opened;
    }
    void TearDown() override
    {
        // Qt wants no QSqlDatabase copy left when a connection is removed, so the fixture's handle
        // is let go before closeAll().
        rule = QSqlDatabase();
        db::closeAll();
    }
    Result<SheetBook> fill(Action action)
    {
        const SheetReport* report = sheetReport(action);
        EXPECT_NE(report, nullptr);
        return fillSheetReport(*report, rule, OutputOptions());
    }
    double stored(const QString& sql) { return db::scalar(rule, sql)->toDouble(); }

    fixtures::WorkDir dir;
    QSqlDatabase rule;
};

// Adds nothing to the fixture but the suite name, which TEST_F takes from the class.
class RateSheets : public RateSheetTest {};

TEST_F(RateSheets, RateItemSheetsShowBothClassesByCategory)
{
    const struct {
        Action action;
        const char* stem;
        int lastRow;
        const char* title;
        const char* classThreeB; // category B of 3l through the format "0.000"
    } cases[] = {{Action::bcfllsshb, "lsssh", 25, "临时设施费（%）", "2.138"},
                 {Action::bcfldyyb, "dyy", 21, "冬季、雨季及夜间施工增加费（%）", "0.713"},
                 {Action::bcflclbyb, "clby", 21, "材料二次搬运费（%）", "0.340"},
                 {Action::bcflcwb, "cw", 25, "财务费用（%）", "0.700"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stem);
        Result<SheetBook> book = fill(c.action);
        ASSERT_TRUE(book.ok()) << book.status().text().toStdString();
        const Sheet& sheet = book->currentSheet();
        EXPECT_EQ(sheet.text(1, 1), QString::fromUtf8(c.title));
        EXPECT_EQ(sheet.text(2, 1), QStringLiteral("示例补充规定"));
        EXPECT_EQ(sheet.text(3, 1), QStringLiteral("专 业 工 程 名 称"));
        EXPECT_EQ(sheet.lastRow(), c.lastRow);
        // Category n stands in row 3 + 2n, so a last row of 25 means 11 categories and one of 21
        // means 9. The rows between them stay blank.
        const int last = (c.lastRow - 3) / 2;
        for (int n = 1; n <= last; ++n) {
            // The fields are named by stem and category, lssshfl1 to lssshfl11 for the first
            // sheet. The table names start with a digit and must be quoted in SQL.
            const QString field = QString::fromLatin1(c.stem) + QStringLiteral("fl") + QString::number(n);
            EXPECT_DOUBLE_EQ(sheet.number(3 + 2 * n, 2), stored(QStringLiteral("select %1 from \"3l\"").arg(field)));
            EXPECT_DOUBLE_EQ(sheet.number(3 + 2 * n, 3), stored(QStringLiteral("select %1 from \"4l\"").arg(field)));
            EXPECT_TRUE(sheet.isBlank(4 + 2 * n, 2));
        }
        EXPECT_EQ(sheet.text(5, 1), QStringLiteral("一　般　水　工　工　程"));
        EXPECT_EQ(sheet.format(5, 2).numberFormat, QStringLiteral("0.000"));
        // Row 7 is category 2. number() above compares the bare value; text() shows it as
        // formatted, with three decimals.
        EXPECT_EQ(sheet.text(7, 2), QString::fromLatin1(c.classThreeB));
        // The winter and handling sheets end with category 9.
        EXPECT_TRUE(sheet.isBlank(c.lastRow + 2, 2));
    }
}

TEST_F(RateSheets, MobilisationSheetReadsThePrintCopiesWrittenFromTheBands)
{
    // With jtc3prt emptied first, the write has to create the row and cannot rely on one to
    // update.
    ASSERT_TRUE(db::run(rule, QStringLiteral("delete from jtc3prt")).ok());
    ASSERT_TRUE(db::run(rule, QStringLiteral("update jtcfl4 set \"2\" = 7.25, \"3\" = 99 where gch = 3")).ok());
    // Twice: the print tables keep one row each.
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(ratesheets::writeJtcPrint(rule).ok());
    EXPECT_EQ(stored(QStringLiteral("select count(*) from jtc3prt")), 1);
    EXPECT_EQ(stored(QStringLiteral("select count(*) from jtc4prt")), 1);
    Result<SheetBook> book = fill(Action::bcfljtcb);
    ASSERT_TRUE(book.ok()) << book.status().text().toStdString();
    const Sheet& sheet = book->currentSheet();
    for (int k = 1; k <= 11; ++k) {
        // Item k stands in row 4 + 2k, from 6 to 26, and the classes alternate: columns 2 and 3
        // hold band 1 of jtcfl3 and jtcfl4, columns 4 and 5 band 2.
        const int row = 4 + 2 * k;
        const QString gch = QString::number(k);
        // The quotes matter: a bare 1 is a constant in SQL, not the column of that name.
        EXPECT_DOUBLE_EQ(sheet.number(row, 2), stored("select \"1\" from jtcfl3 where gch = " + gch));
        EXPECT_DOUBLE_EQ(sheet.number(row, 3), stored("select \"1\" from jtcfl4 where gch = " + gch));
        EXPECT_DOUBLE_EQ(sheet.number(row, 4), stored("select \"2\" from jtcfl3 where gch = " + gch));
        EXPECT_DOUBLE_EQ(sheet.number(row, 5), stored("select \"2\" from jtcfl4 where gch = " + gch));
    }
    // The changed rate: item 3 is row 4 + 2 x 3 = 10, and band 2 of jtcfl4 is column 5. The 99
    // written to band 3 belongs in none of the four columns compared above.
    EXPECT_DOUBLE_EQ(sheet.number(10, 5), 7.25);
    EXPECT_EQ(sheet.text(26, 1), QStringLiteral("大型土石方工程(人力施工)"));
    EXPECT_TRUE(sheet.isBlank(7, 2));
}

TEST_F(RateSheets, ManagementLabourAndProfitSheets)
{
    // Item 11 is K and band 6 is >1000, so this 8 has to appear in row 51, column 7.
    ASSERT_TRUE(db::run(rule, QStringLiteral("update qyglfl4 set \"6\" = 8 where gch = 11")).ok());
    Result<SheetBook> management = fill(Action::bcflqyglb);
    ASSERT_TRUE(management.ok()) << management.status().text().toStdString();
    const Sheet& q = management->currentSheet();
    EXPECT_EQ(q.text(2, 1), QStringLiteral("示例补充规定"));
    // The class-4 block repeats the layout of class 3 26 rows further down: row 2 becomes 28, 5
    // becomes 31 and 25 becomes 51.
    EXPECT_EQ(q.text(28, 1), QStringLiteral("示例补充规定"));
    EXPECT_EQ(q.text(5, 2), QStringLiteral("6.000"));  // class 3, A, ≤25
    EXPECT_EQ(q.text(25, 7), QStringLiteral("9.500")); // class 3, K, >1000
    EXPECT_EQ(q.text(31, 2), QStringLiteral("5.000")); // class 4, A
    EXPECT_EQ(q.text(51, 7), QStringLiteral("8.000")); // class 4, K: one decimal gains two zeros
    EXPECT_EQ(q.text(29, 7), QStringLiteral(">1000"));

    Result<SheetBook> labour = fill(Action::bcflrgb);
    ASSERT_TRUE(labour.ok());
    const Sheet& l = labour->currentSheet();
    EXPECT_EQ(l.text(1, 1), QStringLiteral("示例补充规定"));
    EXPECT_EQ(l.text(2, 2), QStringLiteral("2009-7-1"));
    // Labour prices and profit rates show two decimals, the management rates above three.
    EXPECT_EQ(l.text(4, 3), QStringLiteral("46.50"));
    EXPECT_EQ(l.text(8, 4), QStringLiteral("52.70"));

    Result<SheetBook> profit = fill(Action::bcfljsb);
    ASSERT_TRUE(profit.ok());
    const Sheet& p = profit->currentSheet();
    EXPECT_EQ(p.text(5, 2), QStringLiteral("7.00"));
    EXPECT_EQ(p.text(13, 3), QStringLiteral("3.35"));
}

// A printed rate never stands on a page without the title and band headings
// of its block: the enterprise management sheet, two blocks too long for one
// page, prints the class-4 block whole on page 2; every other rate sheet
// prints on one page.
TEST_F(RateSheets, EveryPrintedBlockStandsUnderItsOwnTitleAndBands)
{
    // Gives the last class-4 rate a known value, which page 2 is searched for as 8.000.
    ASSERT_TRUE(db::run(rule, QStringLiteral("update qyglfl4 set \"6\" = 8 where gch = 11")).ok());
    const Action sheets[] = {Action::bcflrgb,   Action::bcfldyyb, Action::bcflclbyb, Action::bcflsgfzb,
                             Action::bcfljtcb,  Action::bcfllsshb, Action::bcflwhb,  Action::bcflqyglb,
                             Action::bcflcwb,   Action::bcfljsb};
    for (const Action action : sheets) {
        SCOPED_TRACE(actionName(action).toStdString());
        // Must come before the fill for the sake of the mobilisation sheet. Repeating it for each
        // sheet adds no rows, as the mobilisation test shows.
        ASSERT_TRUE(ratesheets::writeJtcPrint(rule).ok());
        Result<SheetBook> book = fill(action);
        ASSERT_TRUE(book.ok()) << book.status().text().toStdString();
        // A new surface for each sheet, so that its page count starts over.
        RecordingSurface surface;
        ScriptedPrompter prompter;
        ASSERT_TRUE(printSheetReport(*sheetReport(action), *book, surface, prompter).ok());
        if (action != Action::bcflqyglb) {
            EXPECT_EQ(surface.pageCount(), 1);
            continue;
        }
        ASSERT_EQ(surface.pageCount(), 2);
        const QStringList first = surface.pageTexts(1);
        const QStringList second = surface.pageTexts(2);
        EXPECT_TRUE(first.contains(QStringLiteral("企业管理费（%）(三类)")));
        // The class-4 title may not be left behind at the foot of page 1 when its rates move to
        // page 2.
        EXPECT_FALSE(first.contains(QStringLiteral("企业管理费（%）(四类)")));
        EXPECT_TRUE(first.contains(QStringLiteral("9.500"))); // class 3, K, >1000
        // The title, the headings of the first and last bands and the rates at both ends of the
        // block, 5.000 for A and 8.000 for K, must share the page.
        for (const char* text : {"企业管理费（%）(四类)", "专 业 工 程 名 称", "≤25", ">1000", "5.000", "8.000"})
            EXPECT_TRUE(second.contains(QString::fromUtf8(text))) << text;
    }
}

// A missing value is named, never shown as 0.
TEST_F(RateSheets, IncompleteRulesAreNamed)
{
    // Three ways for a value to be missing: NULL in one field, one row gone, a whole table empty.
    // A null QVariant converts to 0, so a gap could pass for a rate of 0 if the fill did not stop.
    const struct {
        Action action;
        const char* sql;
        const char* named;
    } cases[] = {{Action::bcfllsshb, "update \"4l\" set lssshfl3 = NULL", "lssshfl3"},
                 {Action::bcflqyglb, "delete from qyglfl3 where gch = 11", "qyglfl3"},
                 {Action::bcfljsb, "delete from sj", "sj"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        // Declared inside the loop and not committed, so that the damage of one case is not
        // carried into the next.
        db::Transaction undo(rule);
        ASSERT_TRUE(db::run(rule, QString::fromUtf8(c.sql)).ok());
        Result<SheetBook> book = fill(c.action);
        ASSERT_FALSE(book.ok());
        // The name has to be in userText(), the wording meant for the user, and not just in the
        // technical text.
        EXPECT_TRUE(book.status().userText().contains(QString::fromLatin1(c.named))) << book.status().userText().toStdString();
    }
}

} // namespace
