// The price maintenance of region files: shift inputs with the repricing of
// ships and machinery, labour and material prices, and the maintained base
// prices.
#include "libraries/regionprices.h"

#include "libraries/damagedpage.h"
#include "libraries/regionfixture.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using regionprices::PricePair;

// Ship 60-  6- 7 of the shipped stb.mdb: 6 crew shifts, 380 kg ship diesel and
// 2.5 t ship water a shift, first-class cost 1520.6 and 12 a shift besides.
// Around it: machinery inside and outside groups 70-1..70-10 and the
// supplementary ships and machines, each at a price the repricing would change.
const QString kVesselRows = QStringLiteral(
    "insert into cljg values ('60-  6- 7', 1, 1);\n"
    "insert into cljg values ('70-  1- 2', 1, 1);\n"
    "insert into cljg values ('70- 11-35', 7, 7);\n"
    "insert into cljg values ('70- 12- 1', 7, 7);\n"
    "insert into cljg values ('BJ001', 7, 7);\n"
    "insert into cljg values ('BC001', 7, 7);\n");

// Checks how the eleven shift inputs, the labour and material lists and the maintained base prices
// are read and written. The calls take plain paths: the program folder supplies the libraries, and
// a region file supplies or receives the prices. Storing shift inputs also reprices ships and
// machinery from stb.mdb. Tests that need an altered program library stock one in a WorkDir of
// their own and pass its path as the program folder. Shift inputs are addressed by position, 0 to
// 10, so their order is part of what callers depend on.
class RegionPrices : public ::testing::Test {
protected:
    void TearDown() override { db::closeAll(); }
    QString file(const char* name) const { return folder.work.file(name); }

    regionfixture::Folder folder;
};

using Prices = std::optional<std::pair<double, double>>;

TEST_F(RegionPrices, ShiftInputsAreReadInTheirOrder)
{
    folder.makeFile("dj1.djk", 1, "一", "insert into cljg values ('13-167- 7', 2.345, 2.1);\n");
    // The result is an array by position. An input without a row is an empty optional and not a
    // price of 0, so the caller can tell the two apart; here only position 3, code '13-167- 7', is
    // filled, and both ends of the array are checked as empty.
    Result<std::array<std::optional<PricePair>, 11>> read = regionprices::readShiftInputs(file("dj1.djk"));
    ASSERT_TRUE(read.ok());
    ASSERT_TRUE((*read)[3].has_value());
    EXPECT_EQ((*read)[3]->market, 2.345);
    EXPECT_EQ((*read)[3]->comparison, 2.1);
    EXPECT_FALSE((*read)[0].has_value());
    EXPECT_FALSE((*read)[10].has_value());
}

TEST_F(RegionPrices, StoredInputsRepriceShipsAndTheFirstMachineryGroups)
{
    folder.makeFile("dj1.djk", 1, "一", kVesselRows);
    // Inputs that are not set below stay at 0 and 0 and are stored like the others.
    std::array<PricePair, 11> prices{};
    prices[0] = {100, 90};     // crew
    prices[2] = {7.125, 7};    // ship diesel, typed with three decimals
    prices[5] = {6, 5};        // ship water
    QStringList repriced;
    Status stored = regionprices::storeShiftInputs(folder.state.programDir, file("dj1.djk"), prices, &repriced);
    ASSERT_TRUE(stored.ok()) << stored.text().toStdString();

    // Position 2 is code '13-167- 8'. The third decimal of 7.125 must survive, because 380 kg at
    // 7.13 would add 1.90 to the ship's price.
    EXPECT_EQ(folder.prices("dj1.djk", "13-167- 8"), Prices(std::pair{7.125, 7.0}));
    // 600 + 2707.5 + 15, then 1520.6 + 12: 4855.10; comparison 540 + 2660 + 12.5 + 1532.6.
    EXPECT_EQ(folder.prices("dj1.djk", "60-  6- 7"), Prices(std::pair{4855.1, 4745.1}));
    EXPECT_EQ(repriced, (QStringList{"60-  6- 7", "70-  1- 2"}));
    // '70- 11-35' lies just past the last group that is repriced, 70-10, and marks that border;
    // the supplementary codes are left alone whatever their number.
    for (const char* untouched : {"70- 11-35", "70- 12- 1", "BJ001", "BC001"})
        EXPECT_EQ(folder.prices("dj1.djk", untouched), Prices(std::pair{7.0, 7.0})) << untouched;
    // None of the six rows made at the start is an input, so storing adds a row for each of the
    // eleven, those priced 0 included.
    EXPECT_EQ(folder.column("dj1.djk", "select count(*) from cljg"), QVariantList{6 + 11});
}

TEST_F(RegionPrices, AVesselTheShiftLibraryLacksLeavesTheFileAsItWas)
{
    // '60- 99- 9' has the form of a ship but no shift data. The other ship could be priced, yet
    // the whole call must fail: neither the inputs nor any repriced ship may stay in the file.
    folder.makeFile("dj1.djk", 1, "一", kVesselRows + "insert into cljg values ('60- 99- 9', 1, 1);\n");
    const QStringList before = fixtures::dump(file("dj1.djk"));
    std::array<PricePair, 11> prices{};
    prices[0] = {100, 90};
    Status stored = regionprices::storeShiftInputs(folder.state.programDir, file("dj1.djk"), prices);
    EXPECT_FALSE(stored.ok());
    EXPECT_TRUE(stored.userText().contains("60- 99- 9"));
    EXPECT_EQ(fixtures::dump(file("dj1.djk")), before);
}

TEST_F(RegionPrices, TypeChoicesLeaveOutLabourByNumberAndTheFeeCodes)
{
    Result<std::vector<regionprices::TypeChoice>> types = regionprices::typeChoices(folder.state.programDir);
    ASSERT_TRUE(types.ok());
    QStringList names;
    // The choice for everything carries no type and is written as '-', which keeps it apart from
    // type 0.
    for (const auto& t : *types)
        names.append(t.name + ":" + (t.type ? QString::number(*t.type) : QString("-")));
    EXPECT_EQ(names, (QStringList{"全部:-", "人工:50", "其他:0", "钢材:1", "木材:3", "水泥:4", "砂石料:5", "土工材料:7",
                                  "混凝土制品:9", "油料及化工材料:13", "管材:15", "水电燃料:24", "混凝土及砂浆:26"}));
}

TEST_F(RegionPrices, ListsTakeTheTypesOfTheMasterLibrary)
{
    folder.makeFile("dj1.djk", 1, "一", "insert into cljg values (' 4-  1- 4', 480.125, 460);\n");
    // Collects the first two characters of the codes, each once and in order of first appearance,
    // so comparing the result checks the order of the list as well as its types.
    auto codesOf = [&](std::optional<int> type) {
        Result<std::vector<regionprices::ResourcePrice>> listed =
            regionprices::listResources(folder.state.programDir, file("dj1.djk"), type);
        EXPECT_TRUE(listed.ok());
        QStringList prefixes;
        for (const auto& r : *listed) {
            if (!prefixes.contains(r.code.left(2)))
                prefixes.append(r.code.left(2));
        }
        return prefixes;
    };
    // The full list leaves out prefix 26, which appears only when type 26 is asked for.
    EXPECT_EQ(codesOf(std::nullopt), (QStringList{" 1", " 3", " 4", " 5", " 7", " 9", "13", "15", "24", "50"}));
    EXPECT_EQ(codesOf(26), QStringList{"26"});
    EXPECT_EQ(codesOf(4), QStringList{" 4"});
    // A type without resources gives an empty list, not a failure.
    EXPECT_TRUE(codesOf(2).isEmpty());

    Result<std::vector<regionprices::ResourcePrice>> cement =
        regionprices::listResources(folder.state.programDir, file("dj1.djk"), 4);
    ASSERT_TRUE(cement.ok());
    const regionprices::ResourcePrice& first = cement->front();
    EXPECT_EQ(first.code, " 4-  1- 4");
    EXPECT_EQ(first.text, "水泥(32.5)");
    EXPECT_EQ(first.unit, "t");
    EXPECT_EQ(first.read.market, 480.125);
    EXPECT_EQ(cement->at(1).read.market, 0) << "no row in the file reads as 0";
    EXPECT_EQ(cement->at(1).read.comparison, 0);
}

TEST_F(RegionPrices, OnlyChangedPricesAreWritten)
{
    folder.makeFile("dj1.djk", 1, "一", "insert into cljg values (' 4-  1- 4', 480.125, 460.555);\n");
    Result<std::vector<regionprices::ResourcePrice>> listed =
        regionprices::listResources(folder.state.programDir, file("dj1.djk"), 4);
    ASSERT_TRUE(listed.ok());
    ASSERT_GE(listed->size(), 3u);
    (*listed)[1].current.comparison = 12.345; // a resource without a row
    // The list is updated by the call: after the write, changed() is false although current holds
    // 12.345 and read still holds 0. It therefore cannot be a plain comparison of current with
    // read.
    ASSERT_TRUE(regionprices::writeResourcePrices(file("dj1.djk"), *listed).ok());
    EXPECT_EQ(folder.prices("dj1.djk", " 4-  1- 4"), Prices(std::pair{480.125, 460.555}));
    EXPECT_EQ(folder.prices("dj1.djk", (*listed)[1].code), Prices(std::pair{0.0, 12.345}));
    EXPECT_EQ(folder.prices("dj1.djk", (*listed)[2].code), std::nullopt);
    EXPECT_FALSE((*listed)[1].changed()) << "what was written counts as stored";
    EXPECT_EQ((*listed)[1].read.comparison, 0) << "the prices as read stay as read";
}

TEST_F(RegionPrices, MaintainedBasePricesAreTheRowsMarkedForTheUser)
{
    const QString library = file("zqjjk.mdb");
    // jj_id = 1 marks a row as maintained by the user. Two rows are marked here; ' 9- 10- 1'
    // appears in the result as well because the library already marks it. Codes are ordered as
    // text, so a leading blank comes before a digit.
    fixtures::withFile(library, [](const QSqlDatabase& db) {
        fixtures::execSql(db, "update nhcl set jj_id=1 where clbh in ('50-  1- 1', ' 5-  9- 1');\n");
    });
    Result<std::vector<regionprices::BasePriceRow>> rows = regionprices::readMaintainedBasePrices(library);
    ASSERT_TRUE(rows.ok());
    QStringList codes;
    for (const auto& r : *rows)
        codes.append(r.code);
    EXPECT_EQ(codes, (QStringList{" 5-  9- 1", " 9- 10- 1", "50-  1- 1"}));

    // The second code is not marked. The call still succeeds and passes over that row, so success
    // does not mean that every price given was stored.
    ASSERT_TRUE(regionprices::writeBasePrices(library, {{" 9- 10- 1", 1234.567}, {"13-  8- 1", 1}}).ok());
    EXPECT_EQ(fixtures::value(library, "select cljj from nhcl where clbh=' 9- 10- 1'").toDouble(), 1234.567);
    EXPECT_EQ(fixtures::value(library, "select cljj from nhcl where clbh='13-  8- 1'").toDouble(), 6.1)
        << "a row the user does not maintain keeps its price";
}

} // namespace

namespace {

// A consumable of a ship's set that the region file does not price would
// leave its share out: that ship keeps its price and is named, while the
// inputs are stored and the other ships and machines are priced.
TEST_F(RegionPrices, AShipWithAnUnpricedConsumableKeepsItsPriceAndIsNamed)
{
    fixtures::WorkDir program;
    program.stock(QStringLiteral("stb.mdb"));
    fixtures::withFile(program.file("stb.mdb"), [](const QSqlDatabase& stb) {
        // One consumable of the set is pointed at a code that has no row in the region file. Only
        // the ship '60-  6- 7' depends on it; the machine '70-  1- 2' can still be priced.
        fixtures::execSql(stb, "update cjclbh set clbh4='99- 99- 9' where clid=1;\n");
    });
    folder.makeFile("dj1.djk", 1, "一", kVesselRows);
    std::array<PricePair, 11> prices{};
    prices[0] = {100, 90};
    prices[1] = {50, 40};
    QStringList repriced;
    QStringList unpriced;
    // Unlike a ship missing from the shift library, which fails the whole call, an unpriced
    // consumable is reported in the last list and the rest is stored.
    Status stored = regionprices::storeShiftInputs(program.path(), file("dj1.djk"), prices, &repriced, &unpriced);
    ASSERT_TRUE(stored.ok()) << stored.userText().toStdString();
    // An entry joins the ship's code and the code of the consumable that has no price.
    EXPECT_EQ(unpriced, QStringList{"60-  6- 7：99- 99- 9"});
    EXPECT_EQ(repriced, QStringList{"70-  1- 2"});
    EXPECT_EQ(folder.prices("dj1.djk", "60-  6- 7"), Prices(std::pair{1.0, 1.0}));
    EXPECT_NE(folder.prices("dj1.djk", "70-  1- 2"), Prices(std::pair{1.0, 1.0}));
    EXPECT_EQ(folder.prices("dj1.djk", "50-  1- 2"), Prices(std::pair{100.0, 90.0}));
}

// A negative or absurd input price, and a shift cost the library holds as
// infinite, would price every ship and machine wrongly: refused, naming the
// box or the ship, and the file keeps its prices.
TEST_F(RegionPrices, NegativeOrInfinitePricesAndCostsAreRefused)
{
    const double inf = std::numeric_limits<double>::infinity();
    // A case with stbChange spoils the shift library and keeps the inputs valid; the others spoil
    // one input at position row. SQLite reads 9e999 as infinity because it exceeds the range of a
    // double, and 4.9e-324 is the smallest positive double, above zero but far below normal
    // precision.
    const struct {
        const char* name;
        int row;
        PricePair price;
        const char* stbChange;
        const char* userText;
    } cases[] = {
        {"a negative crew price", 0, {-5, 90}, nullptr, "船员的市场价不能为负数"},
        {"a negative comparison price", 4, {1, -0.01}, nullptr, "汽油的比选价不能为负数"},
        {"an infinite price", 2, {inf, 1}, nullptr, "柴油（船用）的市场价超出范围"},
        {"a subnormal price", 10, {1, 4.9e-324}, nullptr, "重油（相关定额）的比选价超出范围"},
        {"an infinite consumption", 0, {100, 90}, "update elfy set sl2=9e999 where de='60-  6- 7'", "60-  6- 7"},
        {"an infinite first-class cost", 0, {100, 90}, "update yljj set jj=-9e999 where de='70-  1- 2'", "70-  1- 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fixtures::WorkDir program;
        program.stock(QStringLiteral("stb.mdb"));
        if (c.stbChange)
            fixtures::withFile(program.file("stb.mdb"),
                               [&](const QSqlDatabase& stb) { fixtures::execSql(stb, QString::fromUtf8(c.stbChange)); });
        folder.makeFile("dj1.djk", 1, "一", kVesselRows);
        const QStringList before = fixtures::dump(file("dj1.djk"));
        std::array<PricePair, 11> prices{};
        prices[static_cast<size_t>(c.row)] = c.price;
        // This check sees only the inputs, so it refuses the bad prices and passes the cases with
        // a spoiled library. storeShiftInputs has to catch both kinds, the second while it reads
        // the costs.
        const regionprices::ShiftInputRefusal refused = regionprices::refuseShiftInputs(prices);
        EXPECT_EQ(bool(refused), c.stbChange == nullptr);
        Status stored = regionprices::storeShiftInputs(program.path(), file("dj1.djk"), prices);
        ASSERT_FALSE(stored.ok());
        EXPECT_TRUE(stored.userText().contains(QString::fromUtf8(c.userText))) << stored.userText().toStdString();
        // The dump is taken in each round after the file is made anew, so it shows that neither
        // the inputs nor a repriced row was left behind.
        EXPECT_EQ(fixtures::dump(file("dj1.djk")), before);
    }
}

// A list read in part would show the rest of the type as missing: the
// damaged library is named instead.
TEST_F(RegionPrices, ADamagedBaseLibraryIsNamedInsteadOfListedInPart)
{
    fixtures::WorkDir program;
    program.stock(QStringLiteral("zqjjk.mdb"));
    // The 400 added rows all have distinct codes, from ' 2-  0- 1' to ' 2-  4- 0', and make nhcl
    // long enough for a read to return rows before it meets the damaged last page.
    fixtures::withFile(program.file("zqjjk.mdb"), [](const QSqlDatabase& library) {
        fixtures::execSql(library, "with recursive n(k) as (select 1 union all select k + 1 from n where k < 400) "
                                   "insert into nhcl (clbh, clmc, cljj) select printf(' 2-%3d-%2d', k / 100, k % 100), "
                                   "'料', 1 from n");
    });
    damagedpage::damageLastPage(program.file("zqjjk.mdb"), QStringLiteral("nhcl"));
    // The region file itself is intact, so the name in the message must be that of the program
    // library.
    folder.makeFile("dj1.djk", 1, "一");
    Result<std::vector<regionprices::ResourcePrice>> listed =
        regionprices::listResources(program.path(), file("dj1.djk"), std::nullopt);
    ASSERT_FALSE(listed.ok());
    EXPECT_TRUE(listed.status().userText().contains(QStringLiteral("zqjjk.mdb")))
        << listed.status().userText().toStdString();
}

} // namespace
