#include "common/database.h"
#include "libraries/supplibrary.h"
#include "project/unitpricefile.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

namespace {

class SuppLibraryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir.stock(QStringLiteral("bccl.mdb"));
        dir.stock(QStringLiteral("zqjjk.mdb"));
        Result<QSqlDatabase> opened = db::open(QStringLiteral("SuppAdd"), dir.file(QStringLiteral("bccl.mdb")));
        ASSERT_TRUE(opened.ok());
        library = *opened;
        Result<QSqlDatabase> base = db::open(QStringLiteral("SuppAddBase"), dir.file(QStringLiteral("zqjjk.mdb")));
        ASSERT_TRUE(base.ok());
        basePrice = *base;
    }
    void TearDown() override
    {
        library = basePrice = QSqlDatabase();
        db::closeAll();
    }

    QVariant value(const char* file, const char* sql)
    {
        return fixtures::value(dir.file(QString::fromLatin1(file)), QString::fromUtf8(sql));
    }

    fixtures::WorkDir dir;
    QSqlDatabase library;
    QSqlDatabase basePrice;
};

TEST(SuppCodes, TypedCodesTakeTheirKindsLetters)
{
    const struct {
        const char* typed;
        const char* prefix;
        const char* code;
    } cases[] = {{"12", "BC", "BC12"}, {" bc7 ", "BC", "BC7"}, {"BC12", "BC", "BC12"}, {"bj7", "BJ", "BJ7"}, {"", "BJ", "BJ"}};
    for (const auto& c : cases)
        EXPECT_EQ(supplib::normalizedCode(QString::fromUtf8(c.typed), QString::fromLatin1(c.prefix)),
                  QString::fromLatin1(c.code))
            << c.typed;
    EXPECT_FALSE(supplib::namesAnItem(QStringLiteral("BC")));
    EXPECT_TRUE(supplib::namesAnItem(QStringLiteral("BC1")));
}

TEST_F(SuppLibraryTest, AMaterialGoesIntoTheLibraryAndEveryUnitPriceFile)
{
    for (int region : {1, 3})
        ASSERT_TRUE(unitpricefile::create(fixtures::programDir(), dir.path(), region,
                                          unitpricefile::IdentityRow::RegionOnly)
                        .ok());
    fixtures::withFile(dir.file(QStringLiteral("dj3.djk")), [](const QSqlDatabase& file) {
        fixtures::execSql(file, QStringLiteral("insert into cljg (clbh, clscj, clbxj) values ('BC12', 1, 77)"));
    });
    supplib::MaterialEntry entry;
    entry.code = QStringLiteral("BC12");
    entry.name = QStringLiteral("润滑油");
    entry.unit = QStringLiteral("kg");
    entry.basePrice = 12.5;
    entry.mainClass = 13;
    ASSERT_TRUE(supplib::saveMaterial(library, dir.path(), entry).ok());
    EXPECT_DOUBLE_EQ(value("bccl.mdb", "select cljj from bccltab where clbh='BC12'").toDouble(), 12.5);
    EXPECT_EQ(value("bccl.mdb", "select zc from bccltab where clbh='BC12'").toString(), QStringLiteral("油品及化工材料"));
    EXPECT_TRUE(value("bccl.mdb", "select clgg from bccltab where clbh='BC12'").isNull());
    EXPECT_EQ(value("bccl.mdb", "select zcxh from clfx where clbh='BC12'").toInt(), 13);
    EXPECT_EQ(value("bccl.mdb", "select clxh from clfx where clbh='BC12'").toInt(), 1);
    EXPECT_DOUBLE_EQ(value("dj1.djk", "select clscj from cljg where clbh='BC12'").toDouble(), 0);
    EXPECT_DOUBLE_EQ(value("dj1.djk", "select clbxj from cljg where clbh='BC12'").toDouble(), 0);
    // A file that already prices the code keeps its comparison price.
    EXPECT_DOUBLE_EQ(value("dj3.djk", "select clscj from cljg where clbh='BC12'").toDouble(), 0);
    EXPECT_DOUBLE_EQ(value("dj3.djk", "select clbxj from cljg where clbh='BC12'").toDouble(), 77);

    // The replaced material's class row gives way to the new one.
    entry.marketPrice = 15;
    entry.mainClass = 26;
    ASSERT_TRUE(supplib::saveMaterial(library, dir.path(), entry).ok());
    EXPECT_EQ(fixtures::column(dir.file(QStringLiteral("bccl.mdb")), "select zcxh from clfx where clbh='BC12'"),
              QVariantList{26});
    EXPECT_EQ(value("bccl.mdb", "select count(*) from bccltab where clbh='BC12'").toInt(), 1);
    EXPECT_DOUBLE_EQ(value("dj1.djk", "select clscj from cljg where clbh='BC12'").toDouble(), 15);
    entry.mainClass.reset();
    ASSERT_TRUE(supplib::saveMaterial(library, dir.path(), entry).ok());
    EXPECT_EQ(value("bccl.mdb", "select count(*) from clfx where clbh='BC12'").toInt(), 0);
    EXPECT_EQ(value("bccl.mdb", "select zc from bccltab where clbh='BC12'").toString(), QStringLiteral("N"));
}

TEST_F(SuppLibraryTest, AFailedPriceFileLeavesTheLibraryAsItWas)
{
    ASSERT_TRUE(unitpricefile::create(fixtures::programDir(), dir.path(), 1, unitpricefile::IdentityRow::RegionOnly).ok());
    fixtures::withFile(dir.file(QStringLiteral("dj1.djk")), [](const QSqlDatabase& file) {
        fixtures::execSql(file, QStringLiteral("drop table cljg"));
    });
    supplib::MaterialEntry entry;
    entry.code = QStringLiteral("BC12");
    entry.name = QStringLiteral("润滑油");
    entry.unit = QStringLiteral("kg");
    EXPECT_FALSE(supplib::saveMaterial(library, dir.path(), entry).ok());
    EXPECT_FALSE(value("bccl.mdb", "select 1 from bccltab where clbh='BC12'").isValid());
}

TEST_F(SuppLibraryTest, AShipsBasePriceIsItsRoundedCosts)
{
    fixtures::execSql(basePrice, QStringLiteral("update nhcl set cljj=35.05 where clbh='50-  1- 2';\n"
                                                "update nhcl set cljj=3.21 where clbh='13-167- 8';\n"
                                                "update nhcl set cljj=1.5 where clbh='24- 41- 4'"));
    supplib::ShipEntry ship;
    ship.code = QStringLiteral("BJ9");
    ship.name = QStringLiteral("起重船");
    ship.unit = QStringLiteral("艘班");
    ship.firstClassCost = 100;
    ship.quantities = {1.2, 12.345, 0.333};
    Result<double> price = supplib::shipBasePrice(library, basePrice, ship);
    ASSERT_TRUE(price.ok());
    EXPECT_DOUBLE_EQ(*price, 182.19); // 100 + 42.06 + 39.63 + 0.50

    // A ship saved over a machine keeps none of its machinery slots.
    ship.code = QStringLiteral("BJ001");
    ASSERT_TRUE(supplib::saveShip(library, basePrice, ship).ok());
    EXPECT_DOUBLE_EQ(value("bccl.mdb", "select cjjj from bccj where cjbh='BJ001'").toDouble(), 182.19);
    EXPECT_EQ(value("bccl.mdb", "select cjlx from bccj where cjbh='BJ001'").toInt(), 1);
    EXPECT_EQ(value("bccl.mdb", "select cl1 from bccj where cjbh='BJ001'").toString(), QStringLiteral("50-  1- 2"));
    EXPECT_TRUE(value("bccl.mdb", "select cl4 from bccj where cjbh='BJ001'").isNull());
    EXPECT_TRUE(value("bccl.mdb", "select \"5\" from bccj where cjbh='BJ001'").isNull());
    EXPECT_EQ(value("bccl.mdb", "select cjgg from bccj where cjbh='BJ001'").toString(), QStringLiteral("60m3/h"));

    // A slot code the base-price library lacks stores nothing.
    fixtures::execSql(basePrice, QStringLiteral("delete from nhcl where clbh='24- 41- 4'"));
    ship.code = QStringLiteral("BJ10");
    Status refused = supplib::saveShip(library, basePrice, ship);
    EXPECT_FALSE(refused.ok());
    EXPECT_FALSE(value("bccl.mdb", "select 1 from bccj where cjbh='BJ10'").isValid());
}

} // namespace

namespace {

// Names, specifications and units are kept in the widths the printouts give
// them, for materials and for ships and machines alike.
TEST_F(SuppLibraryTest, TypedTextsAreCutToTheirWidths)
{
    const QString longText = QString(20, QChar(0x6CB9)); // 20 Chinese characters, width 40
    supplib::MaterialEntry material;
    material.code = QStringLiteral("BC12");
    material.name = longText;
    material.detail = longText;
    material.unit = QStringLiteral("立方米每延米");
    ASSERT_TRUE(supplib::saveMaterial(library, dir.path(), material).ok());

    supplib::ShipEntry ship;
    ship.code = QStringLiteral("BJ9");
    ship.name = longText;
    ship.detail = longText;
    ship.unit = QStringLiteral("台班每小时");
    ship.firstClassCost = 100;
    ship.quantities = {1, 1, 1};
    ASSERT_TRUE(supplib::saveShip(library, basePrice, ship).ok());

    const std::pair<const char*, QString> cases[] = {
        {"select clmc from bccltab where clbh='BC12'", longText.left(15)},
        {"select clgg from bccltab where clbh='BC12'", longText.left(10)},
        {"select cldw from bccltab where clbh='BC12'", QStringLiteral("立方米每")},
        {"select cjmc from bccj where cjbh='BJ9'", longText.left(15)},
        {"select cjgg from bccj where cjbh='BJ9'", longText.left(10)},
        {"select cjdw from bccj where cjbh='BJ9'", QStringLiteral("台班每小")},
    };
    for (const auto& [sql, expected] : cases)
        EXPECT_EQ(value("bccl.mdb", sql).toString(), expected) << sql;
}

} // namespace
