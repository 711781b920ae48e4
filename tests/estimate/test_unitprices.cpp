/*
 * Checks the unit-price sheet from loading through editing to saving. Tests of single helpers
 * build a sheet by hand; the others first put libraries, tables and lines in place through the
 * fixture, because a loaded sheet is a snapshot that later rows do not reach. Its rows group the
 * lines by code and price triple, with the offshore factor taken off. Edits and newly picked
 * sources stay in the sheet until a save puts the factor back and writes the lines, mixes, tables
 * and bill items. The results are then read back from the project file, the libraries and the
 * shared state.
 */
#include "estimate/unitpricefixture.h"

#include "common/prompter.h"
#include "support/scriptedprompter.h"

#include <QFile>

#include <optional>

using unitprices::Base;
using unitprices::Comparison;
using unitprices::Market;
using unitprices::PriceRow;
using unitprices::PriceSheet;

namespace {

// Keeps the order and the repeats, so comparing the result also checks the sorting and that a code
// with two price triples is listed twice.
QStringList codesOf(const PriceSheet& sheet)
{
    QStringList codes;
    for (const PriceRow& r : sheet.rows)
        codes << r.code;
    return codes;
}

} // namespace

namespace {

class UnitPrices : public UnitPriceFixture {
};

} // namespace

TEST_F(UnitPrices, ResourceTypeNumbersByPrefix)
{
    // Most prefixes here are not simply copied: 60 gives 106 and letters have numbers of their
    // own. " 3- 75- 1" gives 3 despite its leading blank, and an unknown letter prefix gives no
    // type at all.
    const struct {
        const char* code;
        std::optional<int> type;
    } cases[] = {
        // Machines are 111 + their class, as the type names of gljcxk.mdb
        // have them (70-  3 cranes: 114 起重机械).
        {"60-  7- 3", 106}, {"70-  3- 1", 114}, {"13-167- 8", 13}, {" 3- 75- 1", 3},
        {"50-  1- 1", 50},  {"BC001", 201},     {"BJ001", 202},    {"BX001", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(unitprices::resourceTypeNumber(QString::fromUtf8(c.code)), c.type) << c.code;
}

TEST_F(UnitPrices, OffshorePricesAreListedWithoutTheirFactor)
{
    // Labour is divided by 1.1, ships and machines by 1.25, then rounded to cents: 45.59 / 1.1 =
    // 41.445 is listed as 41.45, 15.43 / 1.25 = 12.344 as 12.34, and 0.01 / 1.25 = 0.008 as 0.01.
    const struct {
        const char* code;
        Prices stored;
        Prices listed;
    } cases[] = {
        {"50-  1- 1", {110, 11, 45.59}, {100, 10, 41.45}},
        {"60-  7- 3", {125, 12.5, 15.43}, {100, 10, 12.34}},
        {"70-  3- 1", {1, 0, 0.01}, {0.8, 0, 0.01}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(unitprices::listedPrices(QString::fromUtf8(c.code), c.stored, true), c.listed) << c.code;
    // Without the offshore flag nothing is divided or rounded: 45.594 keeps its third decimal.
    EXPECT_EQ(unitprices::listedPrices("50-  1- 1", {45.594, 1, 2}, false), (Prices{45.594, 1, 2}));
}

// The zero-price test decides both the walk and the save's question: base and
// market always count, comparison only when it is not excluded.
TEST_F(UnitPrices, ZeroPriceWalkFindsTheNextRowAndItsFirstZeroBox)
{
    PriceSheet sheet;
    // Rows 0 and 4 have no zero; rows 1, 2 and 3 lack the comparison, market and base price in
    // turn, so each result below points to one kind of zero.
    for (const Prices& p : {Prices{1, 2, 3}, Prices{1, 2, 0}, Prices{1, 0, 3}, Prices{0, 2, 3}, Prices{1, 2, 3}}) {
        PriceRow row;
        row.prices = p;
        sheet.rows.push_back(row);
    }
    EXPECT_EQ(unitprices::nextZeroRow(sheet, 0, false), 1);
    EXPECT_EQ(unitprices::nextZeroRow(sheet, 0, true), 2); // a comparison zero alone is skipped
    // The search includes the row it starts from, so a caller moving on from a zero row has to
    // start one further.
    EXPECT_EQ(unitprices::nextZeroRow(sheet, 3, true), 3);
    // It ends at the last row and does not wrap round to the zeros in rows 1 to 3.
    EXPECT_EQ(unitprices::nextZeroRow(sheet, 4, false), std::nullopt);
    EXPECT_EQ(unitprices::firstZeroPrice(sheet.rows[1], false), Comparison);
    EXPECT_EQ(unitprices::firstZeroPrice(sheet.rows[1], true), std::nullopt);
    EXPECT_EQ(unitprices::firstZeroPrice(sheet.rows[2], false), Market);
    PriceRow allZero;
    EXPECT_EQ(unitprices::firstZeroPrice(allZero, false), Base);
}

TEST_F(UnitPrices, AutomaticInputStopsAtTheFirstCodeTheSourceLacks)
{
    PriceSheet sheet;
    for (int i = 0; i < 4; ++i) {
        PriceRow row;
        row.prices = {1, 1, 1};
        // Only row 2 is missing from the source. A fill from row 1 therefore takes row 1, stops
        // and returns 2, leaving row 3 as it was although the source has it.
        row.libFound = i != 2;
        row.libMarket = 10.005 + i;
        row.libComparison = 20 + i;
        sheet.rows.push_back(row);
    }
    EXPECT_EQ(unitprices::FillFromSource(sheet, 1), 2);
    EXPECT_EQ(sheet.rows[0].prices, (Prices{1, 1, 1})); // rows above the start stay
    EXPECT_EQ(sheet.rows[1].prices, (Prices{1, 11.005, 21})); // unrounded
    EXPECT_EQ(sheet.rows[2].prices, (Prices{1, 1, 1}));
    // Starting past the gap carries on to the end, and an empty result says that no code was
    // lacking. The base price stays 1, as only market and comparison prices are taken.
    EXPECT_EQ(unitprices::FillFromSource(sheet, 3), std::nullopt);
    EXPECT_EQ(sheet.rows[3].prices, (Prices{1, 13.005, 23}));
}

TEST_F(UnitPrices, RowsPerCodeAndListedTripleLabourFirstWithoutMixesOrPercentages)
{
    base("60-  7- 3", "拖轮", "294kW", "艘班", 900);
    price("60-  7- 3", 1000, 1000);
    base(" 4-  1- 4", "水泥", "42.5", "t", 280);
    // The last argument marks a price the user keeps: the row gets a star and its base price can
    // be edited. With no price() call, libFound stays false.
    base("13-167- 8", "柴油", nullptr, "kg", 0, 1);
    table(1);
    table(2, 1);
    // After the three prices come the offshore flag and delx; the 10 marks the second cement line
    // as a component of the mix 26-  9- 7. It has the same triple as the first cement line, so
    // both share one row.
    lines(1, {{" 4-  1- 4", 1, 280, 300, 310},
              {"50-  1- 1", 2, 100, 100, 100},
              {"26-  9- 7", 1, 200, 210, 220},
              {" 4-  1- 4", 0.5, 280, 300, 310, 0, 10},
              {"27- 46- 1", 2, 0, 0, 0},
              {"70- 11-35", 1, 0, 0, 0},
              {"13-167- 8", 1, 0, 8.5, 9}});
    lines(2, {{"50-  1- 1", 2, 110, 110, 110, 1},
              {"60-  7- 3", 0.1, 1125, 1250, 1250, 1},
              {" 4-  1- 4", 1, 280, 320, 330},
              {"50-  1- 1", 1, 45.59, 45.59, 45.59, 1}});
    const std::vector<double> before = allLinePrices();

    PriceSheet sheet = load();
    // Eleven lines give six rows: the mix and the codes 27- 46- 1 and 70- 11-35 drop out, and
    // equal triples join. After labour the rows follow the code as text, where the leading blank
    // puts " 4" before "13".
    EXPECT_EQ(codesOf(sheet), (QStringList{"50-  1- 1", "50-  1- 1", " 4-  1- 4", " 4-  1- 4", "13-167- 8",
                                           "60-  7- 3"}));
    // The offshore labour at 110.00 joins the sheltered one at 100.00.
    const PriceRow& labour = sheet.rows[0];
    EXPECT_EQ(labour.listed, (Prices{100, 100, 100}));
    EXPECT_EQ(labour.tables, "1-2");
    EXPECT_EQ(labour.name, "人工");
    EXPECT_TRUE(labour.labour);
    EXPECT_EQ(sheet.rows[1].listed, (Prices{41.45, 41.45, 41.45}));
    EXPECT_EQ(sheet.rows[2].tables, "1"); // mix component included
    // The whole triple separates rows: the base price is 280 in both tables, but 320 / 330 differs
    // from 300 / 310.
    EXPECT_EQ(sheet.rows[3].listed, (Prices{280, 320, 330}));
    EXPECT_EQ(sheet.rows[3].tables, "2");
    EXPECT_EQ(sheet.rows[2].name, "水泥");
    EXPECT_EQ(sheet.rows[2].spec, "42.5");
    const PriceRow& userPriced = sheet.rows[4];
    EXPECT_TRUE(userPriced.baseEditable);
    EXPECT_TRUE(userPriced.starred);
    EXPECT_FALSE(userPriced.libFound);
    const PriceRow& ship = sheet.rows[5];
    EXPECT_EQ(ship.listed, (Prices{900, 1000, 1000}));
    EXPECT_TRUE(ship.libFound);
    EXPECT_EQ(ship.libMarket, 1000);
    EXPECT_EQ(sheet.sourcePath, state.project.priceLibPath);

    // Listing divides nothing in the file, and leaving without a save keeps
    // every price to the cent, the 45.59 that a divide-and-multiply would move.
    EXPECT_EQ(allLinePrices(), before);
    EXPECT_EQ(prices(2, 4), (Prices{45.59, 45.59, 45.59}));
}

TEST_F(UnitPrices, EmptyProjectListsNoRows)
{
    // load() also returns an empty sheet when it fails, but it records a test failure then, so an
    // empty result cannot hide an error.
    PriceSheet sheet = load();
    EXPECT_TRUE(sheet.rows.empty());
}

TEST_F(UnitPrices, ZeroBasePricesAreAskedInRowOrderLabourNever)
{
    base(" 4-  1- 4", "水泥", "42.5", "t", 0);
    table(1);
    // Three rows with a zero base price: labour is passed over, the first cement row is asked
    // twice because its first answer is refused, and the second is asked once and stays at 0. That
    // makes three prompts but one message.
    lines(1, {{"50-  1- 1", 1, 0, 1, 1}, {" 4-  1- 4", 1, 0, 1, 1}, {" 4-  1- 4", 1, 0, 2, 2}});
    PriceSheet sheet = load();
    ScriptedPrompter prompter;
    prompter.inputText("12.5元"); // refused and asked again
    prompter.inputText("12.5");
    prompter.inputText("");
    unitprices::AskMissingBasePrices(sheet, prompter);
    EXPECT_EQ(prompter.prompts,
              (QStringList{"请输入(水泥 42.5(t))基价：", "请输入(水泥 42.5(t))基价：", "请输入(水泥 42.5(t))基价："}));
    EXPECT_EQ(prompter.messages.size(), 1);
    EXPECT_EQ(sheet.rows[0].prices[Base], 0);
    EXPECT_EQ(sheet.rows[1].prices[Base], 12.5);
    EXPECT_EQ(sheet.rows[2].prices[Base], 0);
}

// A material no library names any more (a deleted supplementary one) is
// asked for by its code: "N/A N/A(N/A)" alone tells the user nothing.
TEST_F(UnitPrices, AZeroBasePriceOfAnUnnamedMaterialIsAskedByItsCode)
{
    table(1);
    lines(1, {{"BC099", 1, 0, 1, 1}});
    PriceSheet sheet = load();
    ASSERT_EQ(sheet.rows.size(), 1u);
    ScriptedPrompter prompter;
    prompter.inputText("7");
    unitprices::AskMissingBasePrices(sheet, prompter);
    EXPECT_EQ(prompter.prompts, (QStringList{"请输入(BC099 N/A N/A(N/A))基价："}));
    EXPECT_EQ(sheet.rows[0].prices[Base], 7);
}

TEST_F(UnitPrices, TypeListPutsLabourFirstAndFillsTheScratchTables)
{
    base("60-  7- 3", "拖轮", nullptr, "艘班", 900);
    price("60-  7- 3", 1000, 1000);
    table(1);
    lines(1, {{"60-  7- 3", 1, 1, 1, 1},
              {"BC001", 1, 1, 1, 1},
              {" 3- 75- 1", 1, 1, 1, 1},
              {"50-  1- 1", 1, 1, 1, 1},
              {"26-114- 1", 1, 1, 1, 1}});
    PriceSheet sheet = load();
    Result<std::vector<unitprices::TypeEntry>> types = unitprices::BuildTypeList(project, state, sheet);
    ASSERT_TRUE(types.ok()) << types.status().text().toStdString();
    QStringList names;
    for (const unitprices::TypeEntry& t : *types)
        names << QStringLiteral("%1:%2").arg(t.number).arg(t.name);
    // Types follow their numbers except that labour, 50, comes first. Five lines give four
    // entries: 26-114- 1 brings no type and no row in the scratch tables.
    EXPECT_EQ(names, (QStringList{"50:人工", "3:木材", "106:拖轮", "201:补充材料"}));
    QStringList picks;
    for (const QSqlRecord& r : rows("select clbh, clh from gljxz order by clbh"))
        picks << text(r, "clbh") + "=" + text(r, "clh");
    EXPECT_EQ(picks, (QStringList{" 3- 75- 1=3", "50-  1- 1=50", "60-  7- 3=106", "BC001=201"}));
    EXPECT_EQ(rows("select * from gljlx").size(), 4u);
    EXPECT_EQ(unitprices::firstRowOfType(sheet, 201), 4);

    // A type the library does not name is reported.
    table(2);
    lines(2, {{" 2-  1- 1", 1, 1, 1, 1}});
    // The sheet has to be loaded again to see table 2. One unnamed type then fails the whole list
    // instead of being left out of it.
    sheet = load();
    Result<std::vector<unitprices::TypeEntry>> missing = unitprices::BuildTypeList(project, state, sheet);
    EXPECT_FALSE(missing.ok());
}

TEST_F(UnitPrices, PickedSourceRecomputesShiftPricesThereAndLeavesTheProjectRegion)
{
    base("60-  7- 3", "拖轮", nullptr, "艘班", 900);
    price("60-  7- 3", 1000, 1000);
    price(" 4-  1- 4", 300, 310);
    // Makes the ship's price depend on diesel. The picked file will hold only a diesel price, so a
    // price found for the ship there can only have been computed: 100 x 8 + 50 + 2000 = 2850 at
    // market, 100 x 9 + 50 + 2000 = 2950 for comparison.
    lib("stb.mdb", "insert into cjclid (cjbh, cjclid) values ('60-  7- 3', 1);\n"
                   "insert into cjclbh (clid, clbh1) values (1, '13-167- 8');\n"
                   "insert into elfy (de, sl1, je) values ('60-  7- 3', 100, 50);\n"
                   "insert into yljj (de, jj) values ('60-  7- 3', 2000)");
    ASSERT_TRUE(QFile::copy(dir.file("dj0.djk"), dir.file("dj12.djk")));
    fixtures::withFile(dir.file("dj12.djk"), [](const QSqlDatabase& file) {
        fixtures::execSql(file, "delete from cljg;\ninsert into cljg (clbh, clscj, clbxj) values ('13-167- 8', 8, 9)");
    });
    table(1);
    lines(1, {{"60-  7- 3", 1, 900, 1000, 1000}, {" 4-  1- 4", 1, 280, 300, 310}});
    PriceSheet sheet = load();
    ASSERT_EQ(sheet.rows.size(), 2u);

    Status changed = unitprices::ChangePriceSource(state, sheet, dir.file("dj12.djk"), 12);
    ASSERT_TRUE(changed.ok()) << changed.text().toStdString();
    // 100 kg of diesel at 8.00 / 9.00, the first-class cost and the money per shift.
    const PriceRow& ship = sheet.rows[1];
    EXPECT_TRUE(ship.libFound);
    EXPECT_EQ(ship.libMarket, 2850);
    EXPECT_EQ(ship.libComparison, 2950);
    EXPECT_FALSE(sheet.rows[0].libFound); // the picked file lacks the cement
    EXPECT_EQ(sheet.rows[0].libMarket, 0);
    EXPECT_EQ(sheet.sourceRegion, 12);
    // Picking a source changes the sheet only; the project keeps its own price file and region.
    EXPECT_EQ(state.project.priceLibPath, dir.file("dj0.djk"));
    EXPECT_EQ(state.project.regionNo, 0);
    EXPECT_EQ(unitPrice("60-  7- 3"), (std::vector<double>{1000, 1000})); // the project's file untouched

    // A refused change must leave the source picked before in place, so the region is still 12
    // afterwards.
    Status refused = unitprices::ChangePriceSource(state, sheet, dir.file("dj0.djk"), 300);
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(sheet.sourceRegion, 12);
}

TEST_F(UnitPrices, ChangedPricesGoIntoTheirRowsLinesWithTheOffshoreFactor)
{
    base("60-  7- 3", "拖轮", nullptr, "艘班", 10);
    price("60-  7- 3", 10, 10);
    table(1);
    table(2, 1);
    lines(1, {{"60-  7- 3", 1, 10, 10, 10}, {"50-  1- 1", 1, 10, 10, 10}, {"50-  1- 1", 1, 20, 20, 20}});
    lines(2, {{"60-  7- 3", 1, 12.5, 12.5, 12.5, 1},
              {"50-  1- 1", 1, 11, 11, 11, 1},
              {"50-  1- 1", 1, 45.59, 45.59, 45.59, 1}});
    PriceSheet sheet = load();
    // This row stands for a line in each table, as 12.5 / 1.25 is also 10. The typed 12.344 goes
    // unrounded into the sheltered line and as 12.344 x 1.25 = 15.43 into the offshore one.
    row(sheet, "60-  7- 3", 10).prices[Market] = 12.344;
    row(sheet, "50-  1- 1", 10).prices = {10.004, 11, 10};
    // The labour row at 20.00 is the same code at another triple: it keeps its lines.
    ASSERT_TRUE(save(sheet).ok());

    EXPECT_EQ(prices(1, 1), (Prices{10, 12.344, 10}));  // sheltered: market as typed
    EXPECT_EQ(prices(2, 1), (Prices{12.5, 15.43, 12.5})); // offshore ship: x 1.25 in cents
    EXPECT_EQ(prices(1, 2), (Prices{10, 11, 10}));        // base in cents
    EXPECT_EQ(prices(2, 2), (Prices{11, 12.1, 11}));      // offshore labour: x 1.1; untouched prices kept
    EXPECT_EQ(prices(1, 3), (Prices{20, 20, 20}));
    // This row is listed at 41.45, and 41.45 x 1.1 = 45.595 would not reliably round back to
    // 45.59. The save must therefore write only prices that differ from the listed ones.
    EXPECT_EQ(prices(2, 3), (Prices{45.59, 45.59, 45.59})); // a row left alone moves no cent
    // The resource list holds the market price in cents, 12.34, although the sheltered line keeps
    // 12.344.
    std::vector<QSqlRecord> listed = rows("select jjscj from gllist where cldh='60-  7- 3'");
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(number(listed[0], "jjscj"), 12.34);
}

// A pile that a table holds only in brackets, and a material held only at
// consumption 0, have no analysis row; after a change of region they take the
// new region's prices like every other line.
TEST_F(UnitPrices, BracketedAndZeroLinesAreListedAndTakeTheNewRegionsPrices)
{
    base(" 9- 10- 1", "预制钢筋混凝土方桩", nullptr, "m3", 1150, 1);
    base(" 4-  1- 4", "水泥", "42.5", "t", 280);
    ASSERT_TRUE(QFile::copy(dir.file("dj0.djk"), dir.file("dj5.djk")));
    fixtures::withFile(dir.file("dj5.djk"), [](const QSqlDatabase& file) {
        fixtures::execSql(file, "delete from cljg;\n"
                                "insert into cljg (clbh, clscj, clbxj) values (' 9- 10- 1', 1704, 1518);\n"
                                "insert into cljg (clbh, clscj, clbxj) values (' 4-  1- 4', 330, 320);\n"
                                "insert into cljg (clbh, clscj, clbxj) values ('50-  1- 1', 120, 110)");
    });
    table(1);
    table(2);
    // The last value, kh 1, brackets the pile. It is bracketed in both tables, so no plain line
    // could bring it into the sheet.
    lines(1, {{"50-  1- 1", 2, 85.3, 95, 88}, {" 9- 10- 1", 1.01, 1150, 1420, 1380, 0, 0, 1}});
    lines(2, {{" 9- 10- 1", 1.01, 1150, 1420, 1380, 0, 0, 1}, {" 4-  1- 4", 0, 280, 300, 310}});

    PriceSheet sheet = load();
    EXPECT_EQ(codesOf(sheet), (QStringList{"50-  1- 1", " 4-  1- 4", " 9- 10- 1"}));
    const PriceRow& pile = row(sheet, " 9- 10- 1", 1420);
    EXPECT_EQ(pile.name, QStringLiteral("预制钢筋混凝土方桩"));
    EXPECT_EQ(pile.tables, "1-2");
    EXPECT_TRUE(pile.starred && pile.baseEditable);
    EXPECT_EQ(row(sheet, " 4-  1- 4", 300).spec, QStringLiteral("42.5"));

    ASSERT_TRUE(unitprices::ChangePriceSource(state, sheet, dir.file("dj5.djk"), 5).ok());
    // An empty result proves that the new region priced all three rows; a missing code would have
    // stopped the fill and left old prices below it.
    EXPECT_EQ(unitprices::FillFromSource(sheet, 0), std::nullopt);
    ASSERT_TRUE(save(sheet).ok());
    EXPECT_EQ(prices(1, 1), (Prices{85.3, 120, 110}));
    EXPECT_EQ(prices(1, 2), (Prices{1150, 1704, 1518}));
    EXPECT_EQ(prices(2, 1), (Prices{1150, 1704, 1518}));
    EXPECT_EQ(prices(2, 2), (Prices{280, 330, 320}));
}

TEST_F(UnitPrices, SaveRepricesMixesTablesAndBillItemsAndMarksResultsStaleInTheFile)
{
    base(" 4-  1- 4", "水泥", nullptr, "t", 280);
    base(" 5-  9- 1", "中粗砂", nullptr, "m3", 50);
    table(1, 0, 10, 10);
    // The mix price agrees with its components before the edit: 0.5 x 280 + 1.2 x 50 = 200. Only
    // the cement is edited, so the mix can reach 210 only by being computed again.
    lines(1, {{"50-  1- 1", 1, 100, 100, 100},
              {"26-  9- 7", 1, 200, 200, 200},
              {" 4-  1- 4", 0.5, 280, 280, 280, 0, 10},
              {" 5-  9- 1", 1.2, 50, 50, 50, 0, 10}});
    ASSERT_TRUE(db::run(project, "insert into fbgc (xh, mc, t1) values (1, '清单', 1)").ok());
    PriceSheet sheet = load();
    // Has to be true before the save, or the check that the save clears it would prove nothing.
    ASSERT_TRUE(state.project.labourAnalysisDone);
    row(sheet, " 4-  1- 4", 280).prices = {300, 300, 300};
    ASSERT_TRUE(save(sheet).ok());

    EXPECT_EQ(prices(1, 2), (Prices{210, 210, 210})); // 0.5 x 300 + 1.2 x 50
    std::vector<QSqlRecord> table1 = rows("select dejj, jjrgf, jjclf from dejg where gjbxh=1");
    // Labour 100 plus the mix 210. The components are already inside the mix price and must not be
    // added again.
    EXPECT_EQ(number(table1[0], "dejj"), 310);
    EXPECT_EQ(number(table1[0], "jjclf"), 210);
    EXPECT_EQ(pricing.tables[0].dejj, 310);
    std::vector<QSqlRecord> item = rows("select jj from fbgc where xh=1");
    EXPECT_EQ(number(item[0], "jj"), 310);
    EXPECT_EQ(rows("select qfid from qfhzb1")[0].value(0).toInt(), 0);
    EXPECT_EQ(rows("select gljfx_id from info")[0].value(0).toInt(), 0);
    EXPECT_FALSE(state.project.feesCalculated);
    EXPECT_FALSE(state.project.labourAnalysisDone);
}

TEST_F(UnitPrices, MarkedRowsGoIntoTheLibrariesUnmarkedOnesDoNot)
{
    base(" 4-  1- 4", "水泥", nullptr, "t", 280, 1);
    base(" 5-  9- 1", "中粗砂", nullptr, "m3", 50, 1);
    // Only the sand has a row in the unit-price file, so saving the marked cement has to add one.
    price(" 5-  9- 1", 60, 61);
    table(1);
    lines(1, {{" 4-  1- 4", 1, 280, 300, 310}, {" 5-  9- 1", 1, 50, 60, 61}});
    PriceSheet sheet = load();
    PriceRow& cement = row(sheet, " 4-  1- 4", 300);
    // The libraries keep cents: 281.004 is stored as 281 and 301.005 as 301.01.
    cement.prices = {281.004, 301.005, 311};
    cement.libWrite = true;
    // Edited but not marked, so its libraries must still hold 50, 60 and 61 after the save.
    row(sheet, " 5-  9- 1", 60).prices = {55, 65, 66};
    ASSERT_TRUE(save(sheet).ok());

    EXPECT_EQ(unitPrice(" 4-  1- 4"), (std::vector<double>{301.01, 311}));
    EXPECT_EQ(unitPrice(" 5-  9- 1"), (std::vector<double>{60, 61}));
    std::vector<double> basePrices;
    fixtures::withFile(dir.file("zqjjk.mdb"), [&](const QSqlDatabase& file) {
        for (const char* code : {" 4-  1- 4", " 5-  9- 1"})
            basePrices.push_back(db::scalar(file, "select cljj from nhcl where clbh=?", {code})->toDouble());
    });
    EXPECT_EQ(basePrices, (std::vector<double>{281, 50}));
}

TEST_F(UnitPrices, FailedSaveLeavesFileLibrariesAndMemoryAsTheyWere)
{
    base(" 4-  1- 4", "水泥", nullptr, "t", 280, 1);
    table(1);
    lines(1, {{" 4-  1- 4", 1, 280, 300, 310}});
    // A bill item naming a table that does not exist stops the summing of the items.
    ASSERT_TRUE(db::run(project, "insert into fbgc (xh, mc, t1) values (1, '清单', 9)").ok());
    PriceSheet sheet = load();
    sheet.rows[0].prices = {281, 301, 311};
    sheet.rows[0].libWrite = true;
    // A value no calculation here gives: a repriced table 1 would come to 281, so a 7 after the
    // failed save shows that the memory was not touched.
    pricing.tables[0].dejj = 7;
    const std::vector<double> before = allLinePrices();

    EXPECT_FALSE(save(sheet).ok());
    EXPECT_EQ(allLinePrices(), before);
    // The cement never had a row in the unit-price file, so any price found here would come from
    // the failed save.
    EXPECT_TRUE(unitPrice(" 4-  1- 4").empty());
    EXPECT_EQ(rows("select qfid from qfhzb1")[0].value(0).toInt(), 1);
    EXPECT_TRUE(state.project.feesCalculated);
    EXPECT_TRUE(state.project.labourAnalysisDone);
    EXPECT_EQ(pricing.tables[0].dejj, 7);
}
