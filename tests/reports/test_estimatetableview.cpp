/*
 * Stores estimate tables as rows in the project, reads them back as views and compares the display
 * texts: line numbers with their kind marks, names, bracketed consumptions, unit prices and
 * counts. A table is one dejg row written by header() plus data rows written by line(), tied
 * together by the same gjbxh. The fixture's read() does a single read of one table, while the last
 * test keeps one EstimateTableReader across several tables and uses read() as its yardstick. Both
 * need the two library connections that SetUp opens after stocking their files.
 */
#include "reports/estimatetableview.h"

#include "reports/estimatefixture.h"
#include "support/qtprinters.h"

#include <gtest/gtest.h>

#include <tuple>

using namespace reports;

namespace {

// The demo libraries of the working folder name the lines: nhcl of
// zqjjk.mdb and bccltab/bccj of bccl.mdb.
class EstimateTableView : public EstimateFixture {
protected:
    void SetUp() override
    {
        EstimateFixture::SetUp();
        dir.stock("zqjjk.mdb");
        dir.stock("bccl.mdb");
        Result<QSqlDatabase> base = db::open(QStringLiteral("base"), dir.file("zqjjk.mdb"), db::Access::ReadOnly);
        Result<QSqlDatabase> supp = db::open(QStringLiteral("supp"), dir.file("bccl.mdb"), db::Access::ReadOnly);
        // Both results are checked before they are dereferenced below; a fatal failure here also
        // keeps the test body from running.
        ASSERT_TRUE(base.ok() && supp.ok());
        basePrice = *base;
        suppLib = *supp;
    }
    void TearDown() override
    {
        // Qt wants every QSqlDatabase copy gone before its connection is removed, so the handles
        // are dropped before the base fixture tears down.
        basePrice = QSqlDatabase();
        suppLib = QSqlDatabase();
        EstimateFixture::TearDown();
    }
    // degclsl is the divisor of the price per unit, and tzxs the factor on it.
    void header(int number, double tzxs, std::array<double, 3> prices, int degclsl = 100)
    {
        addRow("dejg", {{"gjbxh", number}, {"debh", 2001}, {"demc", QStringLiteral("沉箱预制")}, {"dedw", QStringLiteral("m3")},
                        {"degcl", 0.5}, {"degclsl", degclsl}, {"tzxs", tzxs}, {"dejj", prices[0]}, {"descj", prices[1]},
                        {"debxj", prices[2]}});
    }
    // ljsx becomes the shown line number, and a kh of 1 puts the consumption in brackets.
    void line(int number, int ljsx, const char* code, double de, const QVariant& kind, int kh = 0,
              std::array<double, 3> prices = {1, 2, 3})
    {
        addRow("data", {{"gjbxh", number}, {"ljsx", ljsx}, {"ljbh", QString::fromUtf8(code)}, {"de", de}, {"kh", kh},
                        {"delx", kind}, {"jj", prices[0]}, {"scj", prices[1]}, {"bxj", prices[2]}});
    }
    Result<reports::EstimateTableView> read(int number) { return readEstimateTableView(project, basePrice, suppLib, number); }

    QSqlDatabase basePrice;
    QSqlDatabase suppLib;
};

TEST_F(EstimateTableView, TheKindMarksFollowTheLineNumber)
{
    // A Null kind reads like 0, the bare number. Kinds 21 and 50 blank the whole text, number
    // included.
    const struct {
        QVariant kind;
        const char* text;
    } cases[] = {{0, "7"}, {QVariant(), "7"}, {1, "7 加"}, {2, "7 换"}, {3, "7 插"}, {4, "7 修"},
                 {10, "7 砼"}, {21, ""},      {50, ""},     {60, "7 筋"}};
    for (const auto& c : cases)
        EXPECT_EQ(tableLineNumber(7, c.kind), c.text) << c.kind.toString().toStdString();
}

TEST_F(EstimateTableView, HeaderAndLinesAreNamedFromTheirLibraries)
{
    header(3, 1.05, {2000, 2400, 2200});
    line(3, 1, " 1-  5- 1", 0.5, 0);
    // Found but without a size, this line must show an empty spec, unlike the N/A of a code that
    // is not found.
    line(3, 2, " 1- 40- 1", 12, 1, 1); // no size text, bracketed
    line(3, 3, "BC001", 1, 2);
    line(3, 4, "BJ001", 0.25, 3);
    line(3, 5, " 9- 99- 9", 1, 4); // not in the base-price library
    line(3, 6, "BC999", 1, 10);
    // Kind 50 leaves the number blank, yet the line still counts among the 8 and keeps its
    // consumption.
    line(3, 7, "BJ999", 1, 50);
    line(3, 8, " 1-  5- 1", 1, 0, 0, {3600, 4100.555, 3800});
    // Were the lines not filtered by gjbxh, table 3 would show nine.
    line(4, 1, "BC001", 9, 0); // another table's line

    Result<reports::EstimateTableView> view = read(3);
    ASSERT_TRUE(view.ok()) << view.status().text().toStdString();
    EXPECT_EQ(view->name, "沉箱预制");
    EXPECT_EQ(view->quotaNo, "2001");
    EXPECT_EQ(view->unitQuantity, "100");
    EXPECT_EQ(view->unit, "m3");
    EXPECT_EQ(view->quantity, "0.5"); // as the printed documents show it
    EXPECT_EQ(view->coefficientText(), "调整系数：1.050");
    EXPECT_EQ(view->lineCountText(), "工料机项数：8");
    // 1.05 x 2000 / 100.
    EXPECT_EQ(view->unitPriceText(1), "每m3: 21.00元");
    // The other two prices take the same factor and divisor: 1.05 x 2400 / 100 = 25.20 and 1.05 x
    // 2200 / 100 = 23.10.
    EXPECT_EQ(view->unitPriceText(2), "每m3: 25.20元");
    EXPECT_EQ(view->unitPriceText(3), "每m3: 23.10元");

    ASSERT_EQ(view->lines.size(), 8u);
    const struct {
        const char* number;
        const char* name;
        const char* spec;
        const char* unit;
        const char* consumption;
    } expected[] = {
        {"1", "钢筋", "Ⅰ级", "t", "0.500"},
        {"2 加", "铁件", "", "kg", "(12.000)"},
        {"3 换", "橡胶止水带", "651型", "m", "1.000"},
        {"4 插", "混凝土输送泵车", "60m3/h", "台班", "0.250"},
        {"5 修", "N/A", "N/A", "N/A", "1.000"},
        {"6 砼", "N/A", "N/A", "N/A", "1.000"},
        {"", "N/A", "N/A", "N/A", "1.000"},
        {"8", "钢筋", "Ⅰ级", "t", "1.000"},
    };
    for (size_t i = 0; i < 8; ++i) {
        const TableViewLine& l = view->lines[i];
        EXPECT_EQ(l.number, expected[i].number) << i;
        EXPECT_EQ(l.name, expected[i].name) << i;
        EXPECT_EQ(l.spec, expected[i].spec) << i;
        EXPECT_EQ(l.unit, expected[i].unit) << i;
        EXPECT_EQ(l.consumption, expected[i].consumption) << i;
    }
    EXPECT_EQ(view->linePrice(7, 1), "3600.00");
    EXPECT_EQ(view->linePrice(7, 2), "4100.56");
    EXPECT_EQ(view->linePrice(7, 3), "3800.00");
}

TEST_F(EstimateTableView, ACoefficientOfZeroCountsOneAndATableMayHaveNoLines)
{
    // With the coefficient taken as 1 the price is 2000 / 100 = 20.00; multiplied by the stored 0
    // it would be 0.00.
    header(1, 0, {2000, 0, 0});
    header(2, 0, {2000, 0, 0}, 0);
    Result<reports::EstimateTableView> view = read(1);
    ASSERT_TRUE(view.ok());
    EXPECT_EQ(view->coefficientText(), "调整系数：1.000");
    EXPECT_EQ(view->unitPriceText(1), "每m3: 20.00元");
    EXPECT_EQ(view->lineCountText(), "工料机项数：0");
    // Without a unit quantity there is no price per unit.
    Result<reports::EstimateTableView> noUnit = read(2);
    ASSERT_TRUE(noUnit.ok());
    EXPECT_EQ(noUnit->unitPriceText(1), "每m3: 元");
}

TEST_F(EstimateTableView, AManyLinedTableShowsEveryLineAndAMissingTableIsAFailure)
{
    header(1, 1, {1, 1, 1});
    for (int i = 1; i <= 300; ++i)
        line(1, i, " 1- 40- 1", i, 0);
    Result<reports::EstimateTableView> view = read(1);
    ASSERT_TRUE(view.ok());
    ASSERT_EQ(view->lines.size(), 300u);
    EXPECT_EQ(view->lines[299].number, "300");
    EXPECT_EQ(view->lineCountText(), "工料机项数：300");

    // No dejg row has number 9, so the read fails, and it must bring a text for the user.
    Result<reports::EstimateTableView> missing = read(9);
    ASSERT_FALSE(missing.ok());
    EXPECT_FALSE(missing.status().userText().isEmpty());
}

// The reader that shows table after table names a code met in an earlier
// table as that table named it, names the codes new to a later table, and
// reads on after a table that is missing.
TEST_F(EstimateTableView, OneReaderShowsTableAfterTableAsSingleReadsDo)
{
    header(1, 1, {100, 100, 100});
    line(1, 1, " 1-  5- 1", 1, 0);
    line(1, 2, "BC001", 2, 0);
    line(1, 3, " 9- 99- 9", 3, 0);
    header(2, 1, {100, 100, 100});
    line(2, 1, "BC001", 4, 0);
    line(2, 2, "BJ001", 5, 0);
    line(2, 3, " 1- 40- 1", 6, 1, 1);
    line(2, 4, " 9- 99- 9", 7, 0);

    EstimateTableReader reader(project, basePrice, suppLib);
    // Table 9 is missing, table 2 mixes codes already met with new ones, and the second 1 repeats
    // a table whose codes are all known.
    for (int number : {1, 9, 2, 1}) {
        Result<reports::EstimateTableView> shown = reader.read(number);
        Result<reports::EstimateTableView> single = read(number);
        // For table 9 both reads have to fail; the comparison of lines is then skipped.
        ASSERT_EQ(shown.ok(), single.ok()) << number;
        if (!single.ok())
            continue;
        ASSERT_EQ(shown->lines.size(), single->lines.size()) << number;
        for (size_t i = 0; i < single->lines.size(); ++i) {
            const TableViewLine& a = shown->lines[i];
            const TableViewLine& b = single->lines[i];
            EXPECT_EQ(std::tie(a.number, a.name, a.spec, a.unit, a.consumption),
                      std::tie(b.number, b.name, b.spec, b.unit, b.consumption))
                << number << " line " << i;
        }
    }
    // Agreement alone would also hold if both ways named a line wrongly, so table 2 is checked
    // against fixed texts too.
    Result<reports::EstimateTableView> second = reader.read(2);
    ASSERT_TRUE(second.ok());
    EXPECT_EQ(second->lines[0].name, "橡胶止水带");
    EXPECT_EQ(second->lines[1].name, "混凝土输送泵车");
    EXPECT_EQ(second->lines[2].consumption, "(6.000)");
    EXPECT_EQ(second->lines[3].name, "N/A");
}

} // namespace
