// The price maintenance of region files: shift inputs with the repricing of
// ships and machinery, labour and material prices, and the maintained base
// prices.
#include "libraries/regionprices.h"

#include "libraries/regionfixture.h"

#include <gtest/gtest.h>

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
    std::array<PricePair, 11> prices{};
    prices[0] = {100, 90};     // crew
    prices[2] = {7.125, 7};    // ship diesel, typed with three decimals
    prices[5] = {6, 5};        // ship water
    QStringList repriced;
    Status stored = regionprices::storeShiftInputs(folder.state.programDir, file("dj1.djk"), prices, &repriced);
    ASSERT_TRUE(stored.ok()) << stored.text().toStdString();

    EXPECT_EQ(folder.prices("dj1.djk", "13-167- 8"), Prices(std::pair{7.125, 7.0}));
    // 600 + 2707.5 + 15, then 1520.6 + 12: 4855.10; comparison 540 + 2660 + 12.5 + 1532.6.
    EXPECT_EQ(folder.prices("dj1.djk", "60-  6- 7"), Prices(std::pair{4855.1, 4745.1}));
    EXPECT_EQ(repriced, (QStringList{"60-  6- 7", "70-  1- 2"}));
    for (const char* untouched : {"70- 11-35", "70- 12- 1", "BJ001", "BC001"})
        EXPECT_EQ(folder.prices("dj1.djk", untouched), Prices(std::pair{7.0, 7.0})) << untouched;
    EXPECT_EQ(folder.column("dj1.djk", "select count(*) from cljg"), QVariantList{6 + 11});
}

TEST_F(RegionPrices, AVesselTheShiftLibraryLacksLeavesTheFileAsItWas)
{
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
    for (const auto& t : *types)
        names.append(t.name + ":" + (t.type ? QString::number(*t.type) : QString("-")));
    EXPECT_EQ(names, (QStringList{"全部:-", "人工:50", "其他:0", "钢材:1", "木材:3", "水泥:4", "砂石料:5",
                                  "混凝土制品:9", "油料及化工材料:13", "水电燃料:24", "混凝土及砂浆:26"}));
}

TEST_F(RegionPrices, ListsTakeTheTypesOfTheMasterLibrary)
{
    folder.makeFile("dj1.djk", 1, "一", "insert into cljg values (' 4-  1- 4', 480.125, 460);\n");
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
    EXPECT_EQ(codesOf(std::nullopt), (QStringList{" 1", " 3", " 4", " 5", " 7", " 9", "13", "15", "24", "50"}));
    EXPECT_EQ(codesOf(26), QStringList{"26"});
    EXPECT_EQ(codesOf(4), QStringList{" 4"});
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
    fixtures::withFile(library, [](const QSqlDatabase& db) {
        fixtures::execSql(db, "update nhcl set jj_id=1 where clbh in ('50-  1- 1', ' 5-  9- 1');\n");
    });
    Result<std::vector<regionprices::BasePriceRow>> rows = regionprices::readMaintainedBasePrices(library);
    ASSERT_TRUE(rows.ok());
    QStringList codes;
    for (const auto& r : *rows)
        codes.append(r.code);
    EXPECT_EQ(codes, (QStringList{" 5-  9- 1", " 9- 10- 1", "50-  1- 1"}));

    ASSERT_TRUE(regionprices::writeBasePrices(library, {{" 9- 10- 1", 1234.567}, {"13-  8- 1", 1}}).ok());
    EXPECT_EQ(fixtures::value(library, "select cljj from nhcl where clbh=' 9- 10- 1'").toDouble(), 1234.567);
    EXPECT_EQ(fixtures::value(library, "select cljj from nhcl where clbh='13-  8- 1'").toDouble(), 6.1)
        << "a row the user does not maintain keeps its price";
}

} // namespace

namespace {

// A consumable of a ship's set that the region file does not price is named,
// and the file keeps its prices, instead of a shift price without its share.
TEST_F(RegionPrices, AnUnpricedConsumableIsNamedAndNothingStored)
{
    fixtures::WorkDir program;
    program.stock(QStringLiteral("stb.mdb"));
    fixtures::withFile(program.file("stb.mdb"), [](const QSqlDatabase& stb) {
        fixtures::execSql(stb, "update cjclbh set clbh4='99- 99- 9' where clid=1;\n");
    });
    folder.makeFile("dj1.djk", 1, "一", kVesselRows);
    const QStringList before = fixtures::dump(file("dj1.djk"));
    std::array<PricePair, 11> prices{};
    prices[0] = {100, 90};
    Status stored = regionprices::storeShiftInputs(program.path(), file("dj1.djk"), prices);
    ASSERT_FALSE(stored.ok());
    EXPECT_TRUE(stored.userText().contains("99- 99- 9")) << stored.userText().toStdString();
    EXPECT_TRUE(stored.userText().contains("60-  6- 7"));
    EXPECT_EQ(fixtures::dump(file("dj1.djk")), before);
}

} // namespace
