/*
 * Runs the supplementary library's operations on real SQLite files: adding, changing and deleting
 * materials and ships, pricing ships, keeping codes given out, and filling the output table. A
 * test gets a folder of its own with bccl.mdb, the library, and zqjjk.mdb, which holds the unit
 * prices behind a ship's base price; tests about market prices put region files dj<N>.djk beside
 * them. Operations go through the open `library` handle, and the checks then read the files by
 * path. Tests of refusals dump whole files before and after and compare the two. That dump closes
 * and reopens the library, so a copy of `library` taken before it must not be used after it.
 */
#include "common/database.h"
#include "libraries/supplibrary.h"
#include "libraries/suppoutput.h"
#include "project/unitpricefile.h"
#include "support/fixtures.h"

#include <QFile>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

// GoogleTest builds a new fixture object for each test, so a row deleted or a table dropped in one
// test does not reach the next.
class SuppLibrary : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir.stock(QStringLiteral("bccl.mdb"));
        dir.stock(QStringLiteral("zqjjk.mdb"));
        Result<QSqlDatabase> opened = db::open(QStringLiteral("SuppAdd"), dir.file(QStringLiteral("bccl.mdb")));
        // A fatal failure in SetUp keeps the test body from running, so no test works on a handle
        // that was never opened.
        ASSERT_TRUE(opened.ok());
        library = *opened;
        Result<QSqlDatabase> base = db::open(QStringLiteral("SuppAddBase"), dir.file(QStringLiteral("zqjjk.mdb")));
        ASSERT_TRUE(base.ok());
        basePrice = *base;
    }
    void TearDown() override
    {
        // QSqlDatabase copies share one connection, and Qt warns about a connection still in use
        // when it is removed while a copy lives. The members are therefore emptied before the
        // connections are closed.
        library = basePrice = QSqlDatabase();
        db::closeAll();
    }

    // Gives the first value of a query on a file of the working folder. An invalid QVariant means
    // the query found no row, which differs from a row holding null: tests check the first with
    // isValid() and the second with isNull().
    QVariant value(const char* file, const char* sql)
    {
        return fixtures::value(dir.file(QString::fromLatin1(file)), QString::fromUtf8(sql));
    }

    // Declared before the two handles and so destroyed after them.
    fixtures::WorkDir dir;
    QSqlDatabase library;
    QSqlDatabase basePrice;

    // A region file dj<N>.djk of the template holding `rows` (SQL) in cljg.
    void region(const QString& name, const QString& rows = QString())
    {
        // QFile::copy refuses to overwrite, so a file already there under this name has to go
        // first.
        QFile::remove(dir.file(name));
        ASSERT_TRUE(QFile::copy(fixtures::programDir() + QStringLiteral("zqjgk.mdb"), dir.file(name)));
        // The copy takes over the template's permissions; if the template is read-only, the delete
        // below and later price writes would fail.
        QFile(dir.file(name)).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        fixtures::withFile(dir.file(name), [&](const QSqlDatabase& file) {
            fixtures::execSql(file, QStringLiteral("delete from cljg;\n") + rows);
        });
    }
    // Turns a stored material back into an entry, so that a test can alter one field and save the
    // rest as it was. The code must be in the library, because the record is dereferenced below.
    supplib::MaterialEntry stored(const char* code)
    {
        Result<std::optional<supplib::MaterialRecord>> m = supplib::material(library, QString::fromLatin1(code));
        EXPECT_TRUE(m.ok() && m->has_value());
        supplib::MaterialEntry e;
        e.code = (*m)->code;
        e.name = (*m)->name;
        e.detail = (*m)->detail.toString();
        e.unit = (*m)->unit;
        e.basePrice = (*m)->basePrice;
        e.marketPrice = (*m)->marketPrice;
        e.mainClass = (*m)->mainClass;
        return e;
    }
    // Dumps the named files into one list. Two results compare only if they were taken with the
    // same names in the same order.
    QStringList everything(const QStringList& files)
    {
        library = QSqlDatabase(); // the dump reads the file itself
        // The connection is removed only after `library` has let go of it, and is opened again
        // below under the same name so that the test can go on.
        db::close(QStringLiteral("SuppAdd"));
        QStringList all;
        for (const QString& f : files)
            all += fixtures::dump(dir.file(f));
        Result<QSqlDatabase> reopened = db::open(QStringLiteral("SuppAdd"), dir.file(QStringLiteral("bccl.mdb")));
        EXPECT_TRUE(reopened.ok());
        library = *reopened;
        return all;
    }
};

TEST_F(SuppLibrary, TypedCodesTakeTheirKindsLetters)
{
    // Digits alone get the prefix, "12" giving "BC12"; blanks are trimmed and letters capitalised,
    // " bc7 " giving "BC7"; a code that already has the prefix does not get it twice. Empty input
    // gives the bare prefix.
    const struct {
        const char* typed;
        const char* prefix;
        const char* code;
    } cases[] = {{"12", "BC", "BC12"}, {" bc7 ", "BC", "BC7"}, {"BC12", "BC", "BC12"}, {"bj7", "BJ", "BJ7"}, {"", "BJ", "BJ"}};
    for (const auto& c : cases)
        EXPECT_EQ(supplib::normalizedCode(QString::fromUtf8(c.typed), QString::fromLatin1(c.prefix)),
                  QString::fromLatin1(c.code))
            << c.typed;
    // The bare prefix is what empty input normalises to, so this check is what tells a blank code
    // field from a real code.
    EXPECT_FALSE(supplib::namesAnItem(QStringLiteral("BC")));
    EXPECT_TRUE(supplib::namesAnItem(QStringLiteral("BC1")));
}

TEST_F(SuppLibrary, AMaterialGoesIntoTheLibraryAndEveryUnitPriceFile)
{
    // Regions 1 and 3 give dj1.djk and dj3.djk: one without the material, the other given a row
    // for it below, to show both the insert and the update.
    for (int region : {1, 3})
        ASSERT_TRUE(unitpricefile::create(fixtures::programDir(), dir.path(), region,
                                          unitpricefile::IdentityRow::RegionOnly)
                        .ok());
    fixtures::withFile(dir.file(QStringLiteral("dj3.djk")), [](const QSqlDatabase& file) {
        // Both numbers differ from what the save writes: the market price 1 must become 0, while
        // the comparison price 77 must stay.
        fixtures::execSql(file, QStringLiteral("insert into cljg (clbh, clscj, clbxj) values ('BC12', 1, 77)"));
    });
    supplib::MaterialEntry entry;
    entry.code = QStringLiteral("BC12");
    entry.name = QStringLiteral("润滑油");
    entry.unit = QStringLiteral("kg");
    entry.basePrice = 12.5;
    // The class number is stored in clfx as zcxh, and its name goes into the material's own row as
    // zc. The two have to change together, as the later saves in this test check.
    entry.mainClass = 13;
    ASSERT_TRUE(supplib::saveMaterial(library, dir.path(), entry).ok());
    EXPECT_DOUBLE_EQ(value("bccl.mdb", "select cljj from bccltab where clbh='BC12'").toDouble(), 12.5);
    EXPECT_EQ(value("bccl.mdb", "select zc from bccltab where clbh='BC12'").toString(), QStringLiteral("油品及化工材料"));
    // The entry has no detail, and an empty one is stored as null here, not as an empty text.
    EXPECT_TRUE(value("bccl.mdb", "select clgg from bccltab where clbh='BC12'").isNull());
    EXPECT_EQ(value("bccl.mdb", "select zcxh from clfx where clbh='BC12'").toInt(), 13);
    // clxh is a serial within the class; the first material of class 13 gets 1.
    EXPECT_EQ(value("bccl.mdb", "select clxh from clfx where clbh='BC12'").toInt(), 1);
    // The entry's market price was not set and is 0. A row is written for it all the same, so the
    // region file knows the code.
    EXPECT_DOUBLE_EQ(value("dj1.djk", "select clscj from cljg where clbh='BC12'").toDouble(), 0);
    EXPECT_DOUBLE_EQ(value("dj1.djk", "select clbxj from cljg where clbh='BC12'").toDouble(), 0);
    // A file that already prices the code keeps its comparison price.
    EXPECT_DOUBLE_EQ(value("dj3.djk", "select clscj from cljg where clbh='BC12'").toDouble(), 0);
    EXPECT_DOUBLE_EQ(value("dj3.djk", "select clbxj from cljg where clbh='BC12'").toDouble(), 77);

    // The replaced material's class row gives way to the new one.
    entry.marketPrice = 15;
    entry.mainClass = 26;
    ASSERT_TRUE(supplib::saveMaterial(library, dir.path(), entry).ok());
    // Reading the whole column shows two things at once: 26 was added, and the row for 13 is gone.
    // A leftover row would make the list {13, 26}.
    EXPECT_EQ(fixtures::column(dir.file(QStringLiteral("bccl.mdb")), "select zcxh from clfx where clbh='BC12'"),
              QVariantList{26});
    // Saving under a code already in the library replaces the row and does not add a second one.
    EXPECT_EQ(value("bccl.mdb", "select count(*) from bccltab where clbh='BC12'").toInt(), 1);
    EXPECT_DOUBLE_EQ(value("dj1.djk", "select clscj from cljg where clbh='BC12'").toDouble(), 15);
    // Without a class the material has no row in clfx, and zc holds "N" in place of a class name.
    entry.mainClass.reset();
    ASSERT_TRUE(supplib::saveMaterial(library, dir.path(), entry).ok());
    EXPECT_EQ(value("bccl.mdb", "select count(*) from clfx where clbh='BC12'").toInt(), 0);
    EXPECT_EQ(value("bccl.mdb", "select zc from bccltab where clbh='BC12'").toString(), QStringLiteral("N"));
}

TEST_F(SuppLibrary, AFailedPriceFileLeavesTheLibraryAsItWas)
{
    ASSERT_TRUE(unitpricefile::create(fixtures::programDir(), dir.path(), 1, unitpricefile::IdentityRow::RegionOnly).ok());
    fixtures::withFile(dir.file(QStringLiteral("dj1.djk")), [](const QSqlDatabase& file) {
        // Without its price table the region file cannot take the price, so the save fails after
        // its own input has passed the checks.
        fixtures::execSql(file, QStringLiteral("drop table cljg"));
    });
    supplib::MaterialEntry entry;
    entry.code = QStringLiteral("BC12");
    entry.name = QStringLiteral("润滑油");
    entry.unit = QStringLiteral("kg");
    EXPECT_FALSE(supplib::saveMaterial(library, dir.path(), entry).ok());
    // No row may be found: a material in the library without its price in the region files would
    // leave the two out of step.
    EXPECT_FALSE(value("bccl.mdb", "select 1 from bccltab where clbh='BC12'").isValid());
}

TEST_F(SuppLibrary, AShipsBasePriceIsItsRoundedCosts)
{
    // The three codes are a ship's slots in order, and the blanks inside them are part of the key.
    // With fixed prices the expected sum does not depend on the stock file.
    fixtures::execSql(basePrice, QStringLiteral("update nhcl set cljj=35.05 where clbh='50-  1- 2';\n"
                                                "update nhcl set cljj=3.21 where clbh='13-167- 8';\n"
                                                "update nhcl set cljj=1.5 where clbh='24- 41- 4'"));
    supplib::ShipEntry ship;
    ship.code = QStringLiteral("BJ9");
    ship.name = QStringLiteral("起重船");
    ship.unit = QStringLiteral("艘班");
    ship.firstClassCost = 100;
    // One quantity per slot: 1.2 × 35.05 = 42.06, 12.345 × 3.21 = 39.62745, counted as 39.63, and
    // 0.333 × 1.5 = 0.4995, counted as 0.50.
    ship.quantities = {1.2, 12.345, 0.333};
    Result<double> price = supplib::shipBasePrice(library, basePrice, ship);
    ASSERT_TRUE(price.ok());
    EXPECT_DOUBLE_EQ(*price, 182.19); // 100 + 42.06 + 39.63 + 0.50

    // A ship saved over a machine keeps none of its machinery slots.
    ship.code = QStringLiteral("BJ001");
    // saveShip works the price out again from the same entry, so the stored cjjj must equal what
    // shipBasePrice returned.
    ASSERT_TRUE(supplib::saveShip(library, basePrice, ship).ok());
    EXPECT_DOUBLE_EQ(value("bccl.mdb", "select cjjj from bccj where cjbh='BJ001'").toDouble(), 182.19);
    EXPECT_EQ(value("bccl.mdb", "select cjlx from bccj where cjbh='BJ001'").toInt(), 1);
    EXPECT_EQ(value("bccl.mdb", "select cl1 from bccj where cjbh='BJ001'").toString(), QStringLiteral("50-  1- 2"));
    EXPECT_TRUE(value("bccl.mdb", "select cl4 from bccj where cjbh='BJ001'").isNull());
    // The quotes make 5 a column name. Bare, SQLite would read the number 5, which is not null,
    // and the check would fail whatever the row held.
    EXPECT_TRUE(value("bccl.mdb", "select \"5\" from bccj where cjbh='BJ001'").isNull());
    // The entry has no detail, and the model stored with the machine stays.
    EXPECT_EQ(value("bccl.mdb", "select cjgg from bccj where cjbh='BJ001'").toString(), QStringLiteral("60m3/h"));

    // A slot code the base-price library lacks stores nothing.
    fixtures::execSql(basePrice, QStringLiteral("delete from nhcl where clbh='24- 41- 4'"));
    ship.code = QStringLiteral("BJ10");
    // The first two slots still have prices, but the third has none. A partial sum would look like
    // a real price, so the ship is refused as a whole.
    Status refused = supplib::saveShip(library, basePrice, ship);
    EXPECT_FALSE(refused.ok());
    EXPECT_FALSE(value("bccl.mdb", "select 1 from bccj where cjbh='BJ10'").isValid());
}

// A code the library gave out stays given when its item is deleted or
// renamed: a self-compiled quota or a project may still name it. Every way
// an item gets a code (add a material or a ship, change a code) refuses it,
// naming what it was given to, and writes nothing.
TEST_F(SuppLibrary, ACodeGivenOutIsNeverGivenToAnotherItem)
{
    supplib::MaterialEntry material;
    material.name = QStringLiteral("测试材料");
    material.unit = QStringLiteral("kg");
    supplib::ShipEntry ship;
    ship.name = QStringLiteral("测试驳船");
    ship.unit = QStringLiteral("艘班");
    // The values go by position: code, name, unit, detail, the two prices, and no class. Name and
    // detail together make up "止水带 651型", the label the refusals below must quote.
    ASSERT_TRUE(supplib::saveMaterial(library, dir.path(), {QStringLiteral("BC003"), QStringLiteral("止水带"),
                                                             QStringLiteral("m"), QStringLiteral("651型"), 85, 85, {}})
                    .ok());
    ASSERT_TRUE(supplib::deleteItem(library, supplib::SuppKind::Materials, QStringLiteral("BC003")).ok());
    ASSERT_TRUE(supplib::deleteItem(library, supplib::SuppKind::Ships, QStringLiteral("BJ002")).ok());
    // Each case sets the code and makes one of the four calls that can give it out. The functions
    // capture by reference, so they share `material` and `ship`, and the code set by one case
    // stays until the next sets its own.
    const struct {
        const char* what;
        const char* code;
        const char* givenTo;
        std::function<Status()> give;
    } cases[] = {
        {"a material added under a deleted code", "BC003", "止水带 651型",
         [&] {
             material.code = QStringLiteral("BC003");
             return supplib::saveMaterial(library, dir.path(), material);
         }},
        {"a ship added under a deleted code", "BJ002", "起重船 100t",
         [&] {
             ship.code = QStringLiteral("BJ002");
             return supplib::saveShip(library, basePrice, ship);
         }},
        {"a material changed to a deleted code", "BC003", "止水带 651型",
         [&] {
             material.code = QStringLiteral("BC003");
             Result<int> changed = supplib::changeMaterial(library, dir.path(), QStringLiteral("BC001"), material);
             // The change calls return a Result with a value and the saves a plain Status. Reduced
             // to a Status, all four go through the same checks.
             return changed.ok() ? Status::success() : changed.status();
         }},
        {"a ship changed to a deleted code", "BJ002", "起重船 100t",
         [&] {
             ship.code = QStringLiteral("BJ002");
             Result<double> changed = supplib::changeShip(library, basePrice, QStringLiteral("BJ001"), ship);
             return changed.ok() ? Status::success() : changed.status();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Status refused = c.give();
        ASSERT_FALSE(refused.ok());
        // The message has to name both the code and its former item, so the user can see why a
        // code that is in no list is refused.
        EXPECT_TRUE(refused.userText().contains(QStringLiteral("编号%1曾给过“%2”").arg(QLatin1String(c.code),
                                                                                    QString::fromUtf8(c.givenTo))))
            << refused.userText().toStdString();
        // The second letter picks the table: BJ codes are looked up in bccj by cjbh, BC codes in
        // bccltab by clbh.
        const QString sql = QStringLiteral("select count(*) from %1 where %2 = '%3'")
                                .arg(c.code[1] == 'J' ? "bccj" : "bccltab", c.code[1] == 'J' ? "cjbh" : "clbh",
                                     QLatin1String(c.code));
        EXPECT_EQ(fixtures::value(dir.file("bccl.mdb"), sql).toInt(), 0);
    }
    // A code renamed away is given out as well.
    material.code = QStringLiteral("BC077");
    // This needs BC001 to be still in the library, which holds only because the refused change in
    // the loop above left it there.
    ASSERT_TRUE(supplib::changeMaterial(library, dir.path(), QStringLiteral("BC001"), material).ok());
    material.code = QStringLiteral("BC001");
    // BC001 was renamed and not deleted, and no row has it any more; the refusal can only come
    // from the record of codes given out.
    EXPECT_FALSE(supplib::saveMaterial(library, dir.path(), material).ok());
    // An item saved over its own code is no other item.
    material.code = QStringLiteral("BC077");
    // BC077 is on record too, but it belongs to the item being saved, so it must not be refused.
    EXPECT_TRUE(supplib::saveMaterial(library, dir.path(), material).ok());
}

// A library of the layout before codes were kept is given the table, with
// the codes it holds, in one transaction with its new version, on its first
// write; one of a newer layout is refused by name and left as it is.
TEST_F(SuppLibrary, ALibraryOfAnotherLayoutIsUpgradedOrRefused)
{
    // Without the table of given codes and with version 0, the file looks like one of the older
    // layout.
    fixtures::execSql(library, QStringLiteral("drop table bcbh;\npragma user_version = 0"));
    // The delete is the library's first write, so it has to bring the layout up to date before it
    // removes the ship.
    ASSERT_TRUE(supplib::deleteItem(library, supplib::SuppKind::Ships, QStringLiteral("BJ002")).ok());
    EXPECT_EQ(value("bccl.mdb", "pragma user_version").toInt(), 1);
    // The deleted ship's code is on record, so the codes were collected before its row was
    // removed. In the other order BJ002 would be free to be given again.
    EXPECT_EQ(value("bccl.mdb", "select mc from bcbh where bh='BJ002'").toString(), QStringLiteral("起重船"));
    // Two materials and two ships: BC001, BC002, BJ001 and BJ002.
    EXPECT_EQ(value("bccl.mdb", "select count(*) from bcbh").toInt(), 4);

    // One above the version that the upgrade wrote, and so a layout this program does not know.
    fixtures::execSql(library, QStringLiteral("pragma user_version = 2"));
    const Status newer = supplib::deleteItem(library, supplib::SuppKind::Ships, QStringLiteral("BJ001"));
    ASSERT_FALSE(newer.ok());
    EXPECT_TRUE(newer.userText().contains(QStringLiteral("补充料机库bccl.mdb是更新版本的本程序写的")))
        << newer.userText().toStdString();
    EXPECT_EQ(value("bccl.mdb", "select count(*) from bccj where cjbh='BJ001'").toInt(), 1);
}

} // namespace

namespace {

// Names, models and units are kept in the widths the printouts give
// them, for materials and for ships and machines alike.
TEST_F(SuppLibrary, TypedTextsAreCutToTheirWidths)
{
    // A Chinese character counts as width 2. Names keep width 30, which is 15 characters, and
    // details width 20, which is 10.
    const QString longText = QString(20, QChar(0x6CB9)); // 20 Chinese characters, width 40
    supplib::MaterialEntry material;
    material.code = QStringLiteral("BC12");
    material.name = longText;
    material.detail = longText;
    // Six characters, of which a unit keeps four: width 8. The ship's unit below has five and is
    // cut to the same length.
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

// ----- Changing, deleting and listing -----------------------------------------

// The worked examples of the modify dialog's save: the composition row follows
// the mark and the code, the market price reaches every region file under the
// new code, and comparison prices stay as stored.
TEST_F(SuppLibrary, AChangedMaterialKeepsItsRowsInStep)
{
    // The old code has a price and a comparison price in dj1.djk, while dj3.djk has no row at all.
    // The change has to reach both.
    region(QStringLiteral("dj1.djk"), QStringLiteral("insert into cljg (clbh, clscj, clbxj) values ('BC002', 13000, 77);\n"));
    region(QStringLiteral("dj3.djk"));
    // A code change moves the composition row (class, serial, divisor kept).
    supplib::MaterialEntry e = stored("BC002");
    ASSERT_EQ(e.mainClass, std::optional<int>(7));
    e.code = QStringLiteral("BC20");
    e.marketPrice = 14000;
    Result<int> files = supplib::changeMaterial(library, dir.path(), QStringLiteral("BC002"), e);
    ASSERT_TRUE(files.ok()) << files.status().text().toStdString();
    // The count is of region files written, whether or not they held the old code.
    EXPECT_EQ(*files, 2);
    // The query has no filter, so a row left under BC002 would show up as a second entry.
    EXPECT_EQ(fixtures::column(dir.file("bccl.mdb"), "select clbh || '/' || zcxh || '/' || clxh from clfx"),
              QVariantList{"BC20/7/1"});
    EXPECT_EQ(value("bccl.mdb", "select zc from bccltab where clbh='BC20'").toString(), QStringLiteral("塑料及橡胶制品"));
    EXPECT_FALSE(value("bccl.mdb", "select 1 from bccltab where clbh='BC002'").isValid());
    const QString file1 = dir.file("dj1.djk");
    // SQLite writes a real number as text with a decimal point, hence "13000.0". The new code
    // starts with the comparison price 0 and does not take over the 77 of the old one.
    EXPECT_EQ(fixtures::column(file1, "select clbh || '/' || clscj || '/' || clbxj from cljg order by clbh"),
              (QVariantList{"BC002/13000.0/77.0", "BC20/14000.0/0.0"}))
        << "the old code's rows stay";
    // A stored comparison price is unchanged by a save.
    e.marketPrice = 15000;
    ASSERT_TRUE(supplib::changeMaterial(library, dir.path(), QStringLiteral("BC20"), e).ok());
    fixtures::withFile(file1, [](const QSqlDatabase& f) {
        // A value that no save has written: if a later save touched the column, 66 would be gone.
        fixtures::execSql(f, "update cljg set clbxj=66 where clbh='BC20';\n");
    });
    e.marketPrice = 16000;
    ASSERT_TRUE(supplib::changeMaterial(library, dir.path(), QStringLiteral("BC20"), e).ok());
    EXPECT_EQ(fixtures::value(file1, "select clscj || '/' || clbxj from cljg where clbh='BC20'"), QVariant("16000.0/66.0"));
    // Unticking the mark deletes the composition row, "N" marks the material.
    e.mainClass.reset();
    // Both traces of the class have to go in one save: the row in clfx and the class name in zc.
    ASSERT_TRUE(supplib::changeMaterial(library, dir.path(), QStringLiteral("BC20"), e).ok());
    EXPECT_EQ(value("bccl.mdb", "select count(*) from clfx").toInt(), 0);
    EXPECT_EQ(value("bccl.mdb", "select zc from bccltab where clbh='BC20'").toString(), QStringLiteral("N"));
    // Ticking it again adds a row with the class's next serial and divisor 1.
    fixtures::execSql(library, "insert into clfx (zcxh, clxh, clbh, dwrate) values (24, 3, 'BC777', 2);\n");
    e.mainClass = 24;
    ASSERT_TRUE(supplib::changeMaterial(library, dir.path(), QStringLiteral("BC20"), e).ok());
    // Class 24 already has a row with serial 3, so the new one gets 3 + 1 = 4. Its divisor is 1,
    // not the 2 of the neighbouring row.
    EXPECT_EQ(value("bccl.mdb", "select clxh || '/' || dwrate from clfx where clbh='BC20'"), QVariant("4/1.0"));
    EXPECT_EQ(value("bccl.mdb", "select zc from bccltab where clbh='BC20'").toString(), QStringLiteral("其他材料"));
}

TEST_F(SuppLibrary, WithoutRegionFilesTheLibraryRowIsSavedAndNoFileCounted)
{
    supplib::MaterialEntry e = stored("BC001");
    e.name = QStringLiteral("止水带");
    Result<int> files = supplib::changeMaterial(library, dir.path(), QStringLiteral("BC001"), e);
    ASSERT_TRUE(files.ok());
    // No region file is no failure: the change succeeds, and the count is 0.
    EXPECT_EQ(*files, 0);
    EXPECT_EQ(value("bccl.mdb", "select clmc from bccltab where clbh='BC001'").toString(), QStringLiteral("止水带"));
}

// A refused or failed change leaves the library and every region file as
// they were.
TEST_F(SuppLibrary, RefusedOrFailedChangesWriteNothing)
{
    region(QStringLiteral("dj1.djk"), QStringLiteral("insert into cljg (clbh, clscj, clbxj) values ('BC001', 98, 90);\n"));
    region(QStringLiteral("dj2.djk"));
    const QStringList files = {QStringLiteral("bccl.mdb"), QStringLiteral("dj1.djk"), QStringLiteral("dj2.djk")};
    // Taken before any attempt, with both region files included, so a price that got into just one
    // of them would show.
    const QStringList before = everything(files);
    supplib::MaterialEntry e = stored("BC001");
    // Differs from the 98 stored in dj1.djk, so a price written in spite of a refusal changes the
    // dump.
    e.marketPrice = 120;
    // A prefix with nothing after it, a code that another material holds, and an old code that the
    // library does not have. Each must be refused with a text of its own.
    const struct {
        const char* code;
        const char* oldCode;
        const char* userText;
    } cases[] = {
        {"BC", "BC001", "后面不能为空"},
        {"BC002", "BC001", "已被另一补充材料使用"},
        {"BC9", "BC404", "已不在补充料机库中"},
    };
    for (const auto& c : cases) {
        e.code = QString::fromLatin1(c.code);
        Result<int> refused = supplib::changeMaterial(library, dir.path(), QString::fromLatin1(c.oldCode), e);
        ASSERT_FALSE(refused.ok()) << c.code;
        EXPECT_TRUE(refused.status().userText().contains(QString::fromUtf8(c.userText))) << c.code;
    }
    EXPECT_EQ(everything(files), before);
    // A region file that cannot take the price: the files written before it
    // are put back, and the library rolls back.
    fixtures::withFile(dir.file("dj2.djk"), [](const QSqlDatabase& f) { fixtures::execSql(f, "drop table cljg;\n"); });
    // Dropping the table changed dj2.djk, so the earlier dump no longer serves as the state to
    // return to.
    const QStringList broken = everything(files);
    // The loop left "BC9" in the entry. With its own code back, the save can fail only because of
    // the broken region file.
    e.code = QStringLiteral("BC001");
    EXPECT_FALSE(supplib::changeMaterial(library, dir.path(), QStringLiteral("BC001"), e).ok());
    EXPECT_EQ(everything(files), broken);
    // Ships: a code another item has, or nothing after "BJ".
    supplib::ShipEntry ship;
    ship.name = QStringLiteral("起重船");
    ship.unit = QStringLiteral("艘班");
    ship.quantities = {1, 1, 1};
    // BJ001 belongs to another ship than the BJ002 being changed, and "BJ" has no number.
    for (const char* code : {"BJ001", "BJ"}) {
        ship.code = QString::fromLatin1(code);
        EXPECT_FALSE(supplib::changeShip(library, basePrice, QStringLiteral("BJ002"), ship).ok()) << code;
    }
    EXPECT_EQ(everything(files), broken);
}

// A price the files cannot hold to the cent, or a negative one, is refused by
// both material saves, whoever calls them; so is a ship's number that cannot
// be held to the cent, or a base price that would not be. Nothing is written.
TEST_F(SuppLibrary, NumbersTheLibraryCannotKeepAreRefusedBeforeAnythingIsWritten)
{
    region(QStringLiteral("dj1.djk"), QStringLiteral("insert into cljg (clbh, clscj, clbxj) values ('BC001', 98, 90);\n"));
    const QStringList files = {QStringLiteral("bccl.mdb"), QStringLiteral("dj1.djk")};
    const QStringList before = everything(files);
    const double inf = std::numeric_limits<double>::infinity();
    // -1e14 and minus infinity are negative as well, yet they must be reported as out of range:
    // the range is tested before the sign. -0.01 shows that even one cent below zero is refused.
    const struct {
        double price;
        const char* userText;
    } prices[] = {{1e22, "超出范围"}, {-1e14, "超出范围"}, {std::nan(""), "超出范围"}, {inf, "超出范围"},
                  {-inf, "超出范围"}, {1e308, "超出范围"}, {-1, "不能为负数"}, {-0.01, "不能为负数"}};
    for (const auto& p : prices) {
        for (bool market : {false, true}) {
            // Starts from the stored entry each time, so the number under test is the only bad one
            // and the refusal must name it.
            supplib::MaterialEntry e = stored("BC001");
            (market ? e.marketPrice : e.basePrice) = p.price;
            const QString what = market ? QStringLiteral("市场价") : QStringLiteral("基价");
            const std::optional<supplib::RefusedNumber> refused = supplib::refusedPrice(e);
            ASSERT_TRUE(refused.has_value()) << p.price;
            EXPECT_EQ(refused->number, market ? supplib::kMarketPriceNumber : supplib::kBasePriceNumber);
            EXPECT_TRUE(refused->userText.startsWith(what + QString::fromUtf8(p.userText))) << p.price;
            Status added = supplib::saveMaterial(library, dir.path(), e);
            EXPECT_FALSE(added.ok()) << p.price << " market " << market;
            // refusedPrice and the save must give the same words, so a caller that asks beforehand
            // shows what the save would have said.
            EXPECT_EQ(added.userText(), refused->userText);
            // Under BC001 the save would replace a material. BC77 tries the other two ways: adding
            // a new one, and changing BC001 to a new code.
            e.code = QStringLiteral("BC77");
            EXPECT_FALSE(supplib::saveMaterial(library, dir.path(), e).ok()) << p.price;
            EXPECT_FALSE(supplib::changeMaterial(library, dir.path(), QStringLiteral("BC001"), e).ok()) << p.price;
        }
    }
    // One dump after the loop covers its attempts together: a single write by any of them would
    // make the lists differ.
    EXPECT_EQ(everything(files), before);

    // Ships: the first-class cost and the quantities of the type's slots.
    supplib::ShipEntry ship;
    ship.code = QStringLiteral("BJ002");
    ship.name = QStringLiteral("起重船");
    ship.unit = QStringLiteral("艘班");
    ship.quantities = {1, 1, 1};
    // 1e300 is refused as a quantity. 9e12 passes as one, but multiplied by the slot's unit price
    // it makes a base price out of range, so the message names the base price instead.
    const struct {
        int number; // 0 the first-class cost, else the slot
        double value;
        const char* userText;
    } numbers[] = {{0, inf, "一类费用超出范围"}, {1, std::nan(""), "定员超出范围"}, {3, -inf, "淡水超出范围"},
                   {2, 1e300, "柴油超出范围"}, {2, 9e12, "船机基价超出范围"}};
    for (const auto& n : numbers) {
        supplib::ShipEntry bad = ship;
        (n.number == 0 ? bad.firstClassCost : bad.quantities[size_t(n.number - 1)]) = n.value;
        // Tried in three ways, as for materials: saved over BJ002, changed in place, and saved
        // under the new code BJ77.
        Status added = supplib::saveShip(library, basePrice, bad);
        EXPECT_FALSE(added.ok()) << n.value;
        EXPECT_TRUE(added.userText().startsWith(QString::fromUtf8(n.userText))) << added.userText().toStdString();
        Result<double> changed = supplib::changeShip(library, basePrice, QStringLiteral("BJ002"), bad);
        EXPECT_FALSE(changed.ok()) << n.value;
        bad.code = QStringLiteral("BJ77");
        EXPECT_FALSE(supplib::saveShip(library, basePrice, bad).ok()) << n.value;
    }
    // A slot the type does not use is not looked at; negative numbers are kept.
    ship.quantities = {-1, 2, 1, inf, std::nan("")};
    ship.firstClassCost = -5;
    // The entry's type uses the first three slots, so the infinity and NaN in the fourth and fifth
    // do not count, and neither -1 nor -5 is refused.
    EXPECT_FALSE(supplib::refusedNumber(ship).has_value());
    EXPECT_EQ(everything(files), before);
}

// The market-price pass has no capacity: 300 region files all get the price,
// and a failure in the last puts the 299 before it back.
TEST_F(SuppLibrary, EveryOfThreeHundredRegionFilesGetsThePrice)
{
    // Made once with an empty price table and then copied, which is cheaper than preparing each
    // file through SQL.
    region(QStringLiteral("dj0.djk"));
    QStringList names;
    for (int n = 0; n < 256; ++n)
        names << QStringLiteral("dj%1.djk").arg(n);
    // Gives dj000.djk to dj043.djk, so that 256 + 44 = 300 names are different files although
    // their region numbers repeat.
    for (int n = 0; n < 44; ++n) // leading zeros make further names of the same regions
        names << QStringLiteral("dj0%1.djk").arg(n, 2, 10, QLatin1Char('0'));
    // The first name is the source of the copies and is left out.
    for (const QString& name : names.mid(1))
        ASSERT_TRUE(QFile::copy(dir.file("dj0.djk"), dir.file(name)));
    supplib::MaterialEntry e = stored("BC001");
    e.marketPrice = 101;
    Result<int> files = supplib::changeMaterial(library, dir.path(), QStringLiteral("BC001"), e);
    ASSERT_TRUE(files.ok());
    EXPECT_EQ(*files, 300);
    // Index 256 is dj000.djk, the first of the names with leading zeros; the first and the last
    // name cover the ends of the list.
    for (const QString& name : {names.first(), names.at(256), names.last()})
        EXPECT_EQ(fixtures::value(dir.file(name), "select clscj from cljg where clbh='BC001'").toDouble(), 101) << name.toStdString();

    fixtures::withFile(dir.file(names.last()), [](const QSqlDatabase& f) { fixtures::execSql(f, "drop table cljg;\n"); });
    e.marketPrice = 202;
    EXPECT_FALSE(supplib::changeMaterial(library, dir.path(), QStringLiteral("BC001"), e).ok());
    // Index 298 is the last file that still has its table. 101 is the price from the save before,
    // so finding it means that 202 was put back or not written.
    for (const QString& name : {names.first(), names.at(256), names.at(298)})
        EXPECT_EQ(fixtures::value(dir.file(name), "select clscj from cljg where clbh='BC001'").toDouble(), 101) << name.toStdString();
    // The library must go back as well, or it would show 202 while the region files hold 101.
    EXPECT_EQ(value("bccl.mdb", "select clscj from bccltab where clbh='BC001'").toDouble(), 101);
}

TEST_F(SuppLibrary, AChangedShipIsRepricedUnderItsNewCodeAndKeepsItsType)
{
    supplib::ShipEntry ship;
    ship.code = QStringLiteral("BJ10");
    ship.name = QStringLiteral("起重船");
    ship.unit = QStringLiteral("艘班");
    ship.type = supplib::kMachineType; // ignored: the type stays
    ship.firstClassCost = 3300;
    // A ship uses three slots; the two nines stand in slots that only another type could use and
    // must leave no trace.
    ship.quantities = {10, 420, 4, 9, 9};
    Result<double> price = supplib::changeShip(library, basePrice, QStringLiteral("BJ002"), ship);
    ASSERT_TRUE(price.ok()) << price.status().text().toStdString();
    EXPECT_DOUBLE_EQ(*price, 5924 + 100);
    // Joining with || gives null as soon as one part is null, so this also shows that the model is
    // stored as a single blank and not as null. The price is formatted with one decimal to match
    // SQLite's text, "6024.0".
    EXPECT_EQ(value("bccl.mdb", "select cjlx || '/' || cjgg || '/' || cjjj from bccj where cjbh='BJ10'"),
              QVariant(QStringLiteral("1/ /%1").arg(6024.0, 0, 'f', 1)));
    // Quoted to mean the column named 4. It is null although the entry gave 9 for that slot.
    EXPECT_TRUE(value("bccl.mdb", "select \"4\" from bccj where cjbh='BJ10'").isNull());
}

TEST_F(SuppLibrary, DeletingTakesTheCompositionRowAlongAndNoPrices)
{
    region(QStringLiteral("dj1.djk"), QStringLiteral("insert into cljg (clbh, clscj, clbxj) values ('BC002', 1, 2);\n"));
    ASSERT_TRUE(supplib::deleteItem(library, supplib::SuppKind::Materials, QStringLiteral("BC002")).ok());
    ASSERT_TRUE(supplib::deleteItem(library, supplib::SuppKind::Ships, QStringLiteral("BJ001")).ok());
    // BC002 had the only row in clfx, so the table is empty once the material is deleted.
    EXPECT_EQ(value("bccl.mdb", "select count(*) from clfx").toInt(), 0);
    EXPECT_EQ(fixtures::column(dir.file("bccl.mdb"), "select clbh from bccltab"), QVariantList{"BC001"});
    EXPECT_EQ(fixtures::column(dir.file("bccl.mdb"), "select cjbh from bccj"), QVariantList{"BJ002"});
    // The price row of the deleted code stays in the region file: a delete works on the library
    // alone.
    EXPECT_EQ(fixtures::value(dir.file("dj1.djk"), "select count(*) from cljg").toInt(), 1);
}

// The output scratch: all items in code order (text order, "BC" in capitals
// only), or the ticked ones with the prices of the project's region file.
TEST_F(SuppLibrary, TheOutputListsItemsInCodeOrderWithTheirPrices)
{
    // Inserted out of order, so a sorted result cannot come from the order of the rows. As text
    // "BC10" stands before "BC2", and "bc3" is left out for its small letters.
    fixtures::execSql(library, "delete from bccltab;\n"
                               "insert into bccltab (clbh, clmc, cldw, cljj, clscj, zc) values ('BC2', '乙', 'm', 3, 4, 'N');\n"
                               "insert into bccltab (clbh, clmc, cldw, cljj, clscj, zc) values ('bc3', '丙', 'm', 1, 1, 'N');\n"
                               "insert into bccltab (clbh, clmc, cldw, cljj, clscj, zc) values ('BC10', '甲', 'm', 12.5, 13, '黑色金属');\n"
                               "insert into bccltab (clbh, clmc, cldw, cljj, clscj, zc) values ('BC1', '丁', 'm', 1, 2, 'N');\n");
    // A null would make the whole joined text null, so ifnull turns it into "-", which also tells
    // a price not given from a price of 0. Ordering by rowid shows the order in which the rows
    // were written.
    const char* rows = "select clbh || '/' || ifnull(clscj, '-') || '/' || ifnull(clbxj, '-') || '/' || ifnull(zc, '-') "
                       "from bcljprint order by rowid";
    ASSERT_TRUE(supplib::fillOutputAll(library, supplib::SuppKind::Materials).ok());
    EXPECT_EQ(fixtures::column(dir.file("bccl.mdb"), rows),
              (QVariantList{"BC1/2.0/-/N", "BC10/13.0/-/黑色金属", "BC2/4.0/-/N"}));
    ASSERT_TRUE(supplib::fillOutputAll(library, supplib::SuppKind::Ships).ok());
    // Filling replaces what the table held: no material is left. Ships have no market price,
    // comparison price or class, so those columns are null.
    EXPECT_EQ(fixtures::column(dir.file("bccl.mdb"), rows), (QVariantList{"BJ001/-/-/-", "BJ002/-/-/-"}));

    region(QStringLiteral("dj5.djk"), QStringLiteral("insert into cljg (clbh, clscj, clbxj) values ('BC10', 20, 19);\n"));
    // Not in text order, which would put BC10 first. The output must follow the order of this
    // list.
    const QStringList ticked = {QStringLiteral("BC2"), QStringLiteral("BC10")};
    ASSERT_TRUE(supplib::fillOutputChosen(library, supplib::SuppKind::Materials, ticked, dir.file("dj5.djk")).ok());
    // BC2 has no row in dj5.djk and is listed with 0 for both prices; the library's own 4 is not
    // used in its place.
    EXPECT_EQ(fixtures::column(dir.file("bccl.mdb"), rows), (QVariantList{"BC2/0.0/0.0/N", "BC10/20.0/19.0/黑色金属"}));
    // No project open: the library's own values.
    ASSERT_TRUE(supplib::fillOutputChosen(library, supplib::SuppKind::Materials, ticked).ok());
    EXPECT_EQ(fixtures::column(dir.file("bccl.mdb"), rows), (QVariantList{"BC2/4.0/-/N", "BC10/13.0/-/黑色金属"}));
    // A price file that cannot be read leaves the last output as it was.
    EXPECT_FALSE(supplib::fillOutputChosen(library, supplib::SuppKind::Materials, {}, dir.file("dj9.djk")).ok());
    // The two rows of the last successful fill. An empty choice would have cleared them if the
    // table had been emptied before the price file was read.
    EXPECT_EQ(value("bccl.mdb", "select count(*) from bcljprint").toInt(), 2);
}

} // namespace
