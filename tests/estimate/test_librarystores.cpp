#include "estimate/basepricestore.h"
#include "estimate/unitpricestore.h"

#include "common/database.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

namespace {

// A unit-price file made from the template, with one code of our own held
// twice (the file's unique index dropped, as an old file may lack it) and
// one with Null prices.
const char* const kOwnPrices = R"SQL(
drop index clbh;
insert into cljg (clbh, clscj, clbxj) values ('ZZ-  0- 1', 10, 9);
insert into cljg (clbh, clscj, clbxj) values ('ZZ-  0- 1', 20, 19);
insert into cljg (clbh, clscj, clbxj) values ('ZZ-  0- 2', null, null)
)SQL";

} // namespace

TEST(LibraryStores, FirstRowOfACodeIsReadAndWrittenNullStaysNull)
{
    fixtures::WorkDir dir;
    dir.stock(QStringLiteral("zqjgk.mdb"));
    db::ScopedFile file(dir.file(QStringLiteral("zqjgk.mdb")), db::Access::ReadWrite);
    ASSERT_TRUE(file.ok()) << file.status().text().toStdString();
    fixtures::execSql(file.database(), QString::fromUtf8(kOwnPrices));

    unitpricestore::Store store(file.database(), QStringLiteral("test"));
    Result<std::optional<unitpricestore::Row>> first = store.row(QStringLiteral("ZZ-  0- 1"));
    ASSERT_TRUE(first.ok() && first->has_value());
    EXPECT_EQ((*first)->clscj, 10);
    EXPECT_EQ((*first)->clbxj, 9);

    Result<std::optional<unitpricestore::Row>> unpriced = store.row(QStringLiteral("ZZ-  0- 2"));
    ASSERT_TRUE(unpriced.ok() && unpriced->has_value());
    EXPECT_FALSE((*unpriced)->clscj.has_value());
    EXPECT_EQ((*unpriced)->market(), 0);

    Result<std::optional<unitpricestore::Row>> missing = store.row(QStringLiteral("ZZ-  0- 9"));
    ASSERT_TRUE(missing.ok());
    EXPECT_FALSE(missing->has_value());

    // put: the first row of a held code changes, a new code is added; a
    // price left out is written as Null.
    ASSERT_TRUE(store.put(QStringLiteral("ZZ-  0- 1"), 11, 12).ok());
    ASSERT_TRUE(store.put(QStringLiteral("ZZ-  0- 3"), std::nullopt, 5).ok());
    EXPECT_EQ(fixtures::column(dir.file(QStringLiteral("zqjgk.mdb")),
                               QStringLiteral("select clscj || '/' || clbxj from cljg where clbh='ZZ-  0- 1' order by rowid")),
              (QVariantList{QStringLiteral("11.0/12.0"), QStringLiteral("20.0/19.0")}));
    EXPECT_EQ(fixtures::value(dir.file(QStringLiteral("zqjgk.mdb")),
                              QStringLiteral("select coalesce(clscj, 'Null') || '/' || clbxj from cljg where clbh='ZZ-  0- 3'")),
              QVariant(QStringLiteral("Null/5.0")));
    // update reaches every row of the code and says how many it changed.
    Result<int> updated = store.update(QStringLiteral("ZZ-  0- 1"), 1, 2);
    ASSERT_TRUE(updated.ok());
    EXPECT_EQ(*updated, 2);
    Result<int> none = store.update(QStringLiteral("ZZ-  0- 9"), 1, 2);
    ASSERT_TRUE(none.ok());
    EXPECT_EQ(*none, 0);
}

TEST(LibraryStores, ReadingsSelectTheirRowsInTheirOrder)
{
    fixtures::WorkDir dir;
    dir.stock(QStringLiteral("zqjjk.mdb"));
    db::ScopedFile file(dir.file(QStringLiteral("zqjjk.mdb")), db::Access::ReadWrite);
    ASSERT_TRUE(file.ok()) << file.status().text().toStdString();
    basepricestore::Store store(file.database(), QStringLiteral("test"));

    Result<std::optional<basepricestore::Row>> labour = store.row(QStringLiteral("50-  1- 1"));
    ASSERT_TRUE(labour.ok() && labour->has_value());
    EXPECT_EQ((*labour)->clmc.toString(), QStringLiteral("人工"));
    EXPECT_TRUE((*labour)->clsm.isNull());
    EXPECT_EQ((*labour)->cldw.toString(), QStringLiteral("工日"));
    EXPECT_EQ((*labour)->cljj, 42);
    EXPECT_EQ((*labour)->jj_id, 0);

    // Every code of the library asked for at once, past the number of codes
    // one statement binds, and one code it lacks.
    QStringList all;
    ASSERT_TRUE(store.everyRow(basepricestore::Order::Code, [&all](const basepricestore::Row& row) {
                         all << row.clbh;
                         return true;
                     }).ok());
    ASSERT_FALSE(all.isEmpty());
    QStringList asked;
    while (asked.size() < 1200)
        asked += all;
    asked << QStringLiteral("ZZ-  0- 9");
    Result<std::map<QString, basepricestore::Row>> rows = store.rows(asked);
    ASSERT_TRUE(rows.ok());
    EXPECT_EQ(rows->size(), size_t(all.size()));
    EXPECT_EQ(rows->count(QStringLiteral("ZZ-  0- 9")), 0u);

    // A visit that answers false ends the reading there.
    QStringList firstTwo;
    ASSERT_TRUE(store.everyRow(basepricestore::Order::Code, [&firstTwo](const basepricestore::Row& row) {
                         firstTwo << row.clbh;
                         return firstTwo.size() < 2;
                     }).ok());
    EXPECT_EQ(firstTwo, all.mid(0, 2));

    // Only a price the user keeps (jj_id 1) is set by setKeptPrice.
    Result<int> kept = store.setKeptPrice(QStringLiteral(" 9- 10- 1"), 1200);
    Result<int> notKept = store.setKeptPrice(QStringLiteral("50-  1- 1"), 50);
    ASSERT_TRUE(kept.ok() && notKept.ok());
    EXPECT_EQ(*kept, 1);
    EXPECT_EQ(*notKept, 0);
    QStringList keptCodes;
    ASSERT_TRUE(store.kept([&keptCodes](const basepricestore::Row& row) {
                         keptCodes << row.clbh + QLatin1Char('=') + QString::number(row.price());
                         return true;
                     }).ok());
    EXPECT_EQ(keptCodes, QStringList{QStringLiteral(" 9- 10- 1=1200")});
}

TEST(LibraryStores, PricesAloneAreReadAsEveryRowReadsThemAndSetTogether)
{
    fixtures::WorkDir dir;
    dir.stock(QStringLiteral("zqjjk.mdb"));
    db::ScopedFile file(dir.file(QStringLiteral("zqjjk.mdb")), db::Access::ReadWrite);
    ASSERT_TRUE(file.ok()) << file.status().text().toStdString();
    fixtures::execSql(file.database(), QStringLiteral("update nhcl set cljj=null where clbh='50-  1- 2'"));
    basepricestore::Store store(file.database(), QStringLiteral("test"));

    // The code and price of every row, in the order of everyRow; the other
    // fields are not read, a Null price stays none.
    QStringList whole;
    QStringList prices;
    const auto text = [](const basepricestore::Row& row) {
        return row.clbh + QLatin1Char('=') + (row.cljj ? QString::number(*row.cljj) : QStringLiteral("none"));
    };
    ASSERT_TRUE(store.everyRow(basepricestore::Order::Code, [&](const basepricestore::Row& row) {
                         whole << text(row);
                         return true;
                     }).ok());
    ASSERT_TRUE(store.everyPrice(basepricestore::Order::Code, [&](const basepricestore::Row& row) {
                         prices << text(row);
                         EXPECT_FALSE(row.clmc.isValid()) << row.clbh.toStdString();
                         return true;
                     }).ok());
    EXPECT_EQ(prices, whole);
    EXPECT_TRUE(prices.contains(QStringLiteral("50-  1- 2=none")));

    // setPrices sets each code given and counts the rows; a code the library
    // lacks changes nothing.
    Result<int> set = store.setPrices({{QStringLiteral("50-  1- 1"), 61}, {QStringLiteral("50-  1- 2"), 62},
                                       {QStringLiteral("ZZ-  0- 9"), 9}});
    ASSERT_TRUE(set.ok());
    EXPECT_EQ(*set, 2);
    EXPECT_EQ(fixtures::column(dir.file(QStringLiteral("zqjjk.mdb")),
                               QStringLiteral("select cljj from nhcl where clbh in ('50-  1- 1', '50-  1- 2') order by clbh")),
              (QVariantList{61.0, 62.0}));
}
