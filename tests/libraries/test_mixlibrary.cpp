// The mix library's engine: the family list, listings, mortar compositions,
// deleting self-compiled concretes, the resets and the printout table, on
// the demo library.
#include "common/database.h"
#include "estimate/mixexpansion.h"
#include "libraries/mixlibrary.h"
#include "libraries/mixratio.h"
#include "libraries/mixfixture.h"
#include "support/fixtures.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

#include <limits>
#include <map>
#include <string>

#include <gtest/gtest.h>

namespace {

using mixlib::ResetOutcome;

// The helpers here work on two kinds of access: hnt, supp and base are connections that come from
// the fixture base, while the base-price libraries are reached as files under dir. A test that
// changes a library file therefore sees its effect through a fresh opening of that file, not
// through a cached result.
class MixLibrary : public MixFiles {
protected:
    void exec(const QSqlDatabase& database, const QString& sql) { fixtures::execSql(database, sql); }
    // Helpers that return a value can't use ASSERT, so a failed query is reported by EXPECT and
    // yields an invalid QVariant. That converts to 0 or an empty text, which might satisfy a later
    // comparison, but the test has failed already. A query that finds no row counts as ok and is
    // invalid too, which the isValid checks rely on.
    QVariant value(const QSqlDatabase& database, const QString& sql)
    {
        Result<QVariant> v = db::scalar(database, sql);
        EXPECT_TRUE(v.ok()) << v.status().text().toStdString();
        return v.ok() ? *v : QVariant();
    }
    // The argument is the index in the entry list, not the number in the code: codes(0) lists the
    // 26-  1 mixes and codes(2) the 26-  3 mixes. A failed listing gives an empty list after
    // reporting itself.
    QStringList codes(int entry)
    {
        Result<std::vector<mixlib::ListedMix>> mixes = mixlib::listEntry(hnt, entry);
        EXPECT_TRUE(mixes.ok()) << mixes.status().text().toStdString();
        QStringList list;
        if (mixes.ok())
            for (const mixlib::ListedMix& mix : *mixes)
                list << mix.code;
        return list;
    }
    // The rows of hntprt, each as its columns by position joined by "|".
    QStringList printRows()
    {
        QStringList rows;
        QSqlQuery query(hnt);
        EXPECT_TRUE(query.exec(QStringLiteral("SELECT * FROM hntprt ORDER BY rowid")));
        while (query.next()) {
            QStringList cols;
            // The columns are read by position, 0 to 33, because the tests check the layout of the
            // table and not its column names. NULL becomes "~" so that a column never filled can
            // be told from one filled with an empty text.
            for (int i = 0; i < 34; ++i)
                cols << (query.isNull(i) ? QStringLiteral("~") : query.value(i).toString());
            rows << cols.join(QLatin1Char('|'));
        }
        return rows;
    }
    // Only the first row is returned, so it is meant for a single code. If nothing was prepared
    // the list is empty, and value(i) on it gives an empty string where operator[] would be out of
    // range; a test that indexes with [] should check the size first.
    QStringList printRow(const QStringList& codes)
    {
        const Status prepared = mixlib::preparePrint(hnt, supp, base, codes);
        EXPECT_TRUE(prepared.ok()) << prepared.text().toStdString();
        const QStringList rows = printRows();
        return rows.isEmpty() ? QStringList() : rows.first().split(QLatin1Char('|'));
    }
    // The mixes' rows of the three base-price libraries (the shipped 26-  1- 8
    // at 198.0, 207.9 and 217.8), to compare before and after.
    QStringList basePrices(const QString& except = QString())
    {
        // Each library gives one string such as "code=price;code=price", ordered by code in the
        // inner query so that two snapshots compare as text. SQLite's group_concat skips NULL, so
        // a row without a price drops out of the string and shows up as a difference. The
        // parameter leaves out a mix whose price the reset is expected to change.
        QStringList rows;
        for (const char* file : {"zqjjk.mdb", "zqjjk3.mdb", "zqjjk4.mdb"})
            rows << fixtures::value(dir.file(QString::fromLatin1(file)),
                                    QStringLiteral("SELECT group_concat(clbh || '=' || cljj, ';') FROM "
                                                   "(SELECT clbh, cljj FROM nhcl WHERE clbh LIKE '26-%' AND clbh <> '%1' "
                                                   "ORDER BY clbh)")
                                        .arg(except))
                        .toString();
        return rows;
    }
    // The price of a mix's row as it stands in each base-price library, from
    // that library's own component prices.
    std::vector<double> componentPrices(const QString& code)
    {
        // The mix's components are read once from the family table, then priced three times, each
        // time against another library. The result has the same file order as storedPrices, so the
        // two vectors can be compared element by element.
        Result<std::optional<mixlib::MixRow>> row = mixlib::readMixRow(hnt, code);
        EXPECT_TRUE(row.ok() && row->has_value()) << code.toStdString();
        std::vector<double> prices;
        // The row is dereferenced below, so a read that failed or found nothing has to leave here;
        // the empty vector then differs from the three stored prices.
        if (!row.ok() || !*row)
            return prices;
        std::vector<mixlib::PricedComponent> components;
        for (int slot = 0; slot < (*row)->usedSlots; ++slot)
            components.push_back({(*row)->slotCode(slot), (*row)->quantity(slot)});
        for (const char* file : {"zqjjk.mdb", "zqjjk3.mdb", "zqjjk4.mdb"}) {
            // Read-only access makes sure that working out the expected price can't alter the row
            // it is compared with.
            db::ScopedFile library(dir.file(QString::fromLatin1(file)), db::Access::ReadOnly);
            const Result<double> price = mixlib::mixPrice(library.database(), supp, components);
            EXPECT_TRUE(price.ok()) << price.status().text().toStdString();
            // A price that fails still takes its place as 0, which keeps the later libraries at
            // their own positions in the vector.
            prices.push_back(price.ok() ? *price : 0);
        }
        return prices;
    }
    std::vector<double> storedPrices(const QString& code)
    {
        std::vector<double> prices;
        for (const char* file : {"zqjjk.mdb", "zqjjk3.mdb", "zqjjk4.mdb"})
            prices.push_back(fixtures::value(dir.file(QString::fromLatin1(file)),
                                             QStringLiteral("SELECT cljj FROM nhcl WHERE clbh = '%1'").arg(code))
                                 .toDouble());
        return prices;
    }
};

// The entry index runs one behind the number in the code for the concretes, so index 9 is 26- 10,
// while index 20 jumps to 26- 38. Type is not that number either: 26-  5 has type 7 and 26-  9 has
// type 5. Entries 0 and 1 share the table pt and are told apart by their types 1 and 2.
TEST_F(MixLibrary, TheListTableGivesEachEntryItsPrefixTableTypeAndSlump)
{
    const auto& entries = mixlib::listEntries();
    // The 23 entries are the 20 concrete families and the 3 mortars counted on the next lines. It
    // is an ASSERT because the cases index into the list as far as 20.
    ASSERT_EQ(entries.size(), 23u);
    EXPECT_EQ(mixlib::familyCaptions().size(), 20);
    EXPECT_EQ(mixlib::mortarCaptions(),
              (QStringList{"水泥砂浆", "特种砂浆", "C60水泥灰浆（参）"}));
    // A base slump of 0 belongs to the high-strength families, whose cement doesn't follow the
    // slump; slumpAdjusted leaves 26- 11 and 26- 20 unchanged whatever slump is given.
    const struct {
        int entry;
        const char* prefix;
        const char* table;
        int type;
        int slump;
    } cases[] = {{0, "26-  1", "pt", 1, 30},       {1, "26-  2", "pt", 2, 30},          {4, "26-  5", "ptbshnt", 7, 150},
                 {7, "26-  8", "kdhnt", 10, 150}, {8, "26-  9", "sxhnt", 5, 200},      {9, "26- 10", "sxhnt", 6, 200},
                 {10, "26- 11", "gjhnt", 11, 0},  {18, "26- 19", "kdhnt2", 19, 150}, {19, "26- 20", "gjhnt2", 20, 0},
                 {20, "26- 38", "snsj", 21, 0}};
    for (const auto& c : cases) {
        const mixlib::ListEntry& e = entries[static_cast<size_t>(c.entry)];
        EXPECT_STREQ(e.prefix, c.prefix) << c.entry;
        EXPECT_STREQ(e.table, c.table) << c.entry;
        EXPECT_EQ(e.type, c.type) << c.entry;
        EXPECT_EQ(e.baseSlump, c.slump) << c.entry;
    }
    // The comparison is by address, so familyOfCode has to return a pointer into the very list
    // that listEntries hands out, not to a copy. The spaces in the codes are part of the key and
    // must be kept.
    EXPECT_EQ(mixlib::familyOfCode(QStringLiteral("26- 10- 3")), &entries[9]);
    EXPECT_EQ(mixlib::familyOfCode(QStringLiteral("26- 38- 3")), nullptr) << "mortars are no concrete family";
    // These two codes stand on either side of the boundary: family 10 is the last with the first
    // sand, family 11 the first with the other.
    EXPECT_EQ(mixlib::resetSandCode(QStringLiteral("26- 10- 1")), " 5-  9- 5");
    EXPECT_EQ(mixlib::resetSandCode(QStringLiteral("26- 11- 1")), " 5-  9- 6");
    EXPECT_EQ(mixlib::cementGradeLabel(QStringLiteral(" 4-  1-13")), "42.5:");
    EXPECT_EQ(mixlib::cementGradeLabel(QStringLiteral(" 4-  1- 8")), "32.5:");
    // A cement code without a known grade gives an empty label, without the colon the other labels
    // end in.
    EXPECT_EQ(mixlib::cementGradeLabel(QStringLiteral(" 4-  1- 7")), "");
}

TEST_F(MixLibrary, AFamilyListsItsOwnMixesInStoredOrderWithTheirMarks)
{
    addFamilyTemplates(dir.file("hntsj.mdb"));
    EXPECT_EQ(codes(1), QStringList{"26-  2- 1"}) << "entry 1: the pebble family of pt";
    const QStringList crushed = codes(0);
    // The first mixes stand at serial minus one, which is why index 7 is used for 26-  1- 8 and
    // index 11 for 26-  1-12 below. The self-compiled 26-  1-20 follows at index 13. The template
    // row comes last although its code would sort first, so the order is that of the rows and not
    // of the codes.
    ASSERT_EQ(crushed.size(), 15);
    EXPECT_EQ(crushed[13], "26-  1-20");
    EXPECT_EQ(crushed.last(), "26-  1") << "the family's template row";
    // The twelfth mix with a changed record shows 12*.
    exec(hnt, QStringLiteral("INSERT INTO hntxgk (hntbh, shb, clyl) VALUES ('26-  1-12', 0.42, 0.36)"));
    // The listing is read again because the insert came after the first one. That insert touches
    // only hntxgk and leaves the family table as it was, so the mark must come from the change
    // record.
    Result<std::vector<mixlib::ListedMix>> mixes = mixlib::listEntry(hnt, 0);
    ASSERT_TRUE(mixes.ok());
    EXPECT_EQ(mixlib::rowNumberText(12, (*mixes)[11].changed), "12*");
    EXPECT_EQ(mixlib::rowNumberText(11, (*mixes)[10].changed), "11");
    EXPECT_TRUE((*mixes)[7].changed) << "26-  1- 8 was saved changed";
    EXPECT_TRUE((*mixes)[13].selfCompiled);
    EXPECT_FALSE((*mixes)[0].selfCompiled);
    // The serials have gaps, 3, 4, 6 and on, so a row's place in the list can't be used to work
    // out its code.
    EXPECT_EQ(codes(20), (QStringList{"26- 38- 3", "26- 38- 4", "26- 38- 6", "26- 38- 7", "26- 38- 8", "26- 38- 9",
                                      "26- 38-10", "26- 38-11"}));
}

TEST_F(MixLibrary, MortarCompositionsShowTheirComponents)
{
    using Rows = std::vector<mixlib::CompositionRow>;
    // A failed result turns into an empty list, so the comparison fails in the ordinary way
    // instead of dereferencing a result that holds no rows.
    auto texts = [](const Result<Rows>& rows) {
        QStringList list;
        if (rows.ok())
            for (const auto& row : *rows)
                list << row.label + QLatin1Char('=') + row.value;
        return list;
    };
    EXPECT_EQ(texts(mixlib::cementMortarComposition(hnt, QStringLiteral("26- 38- 3"))),
              (QStringList{"水泥=294", "中粗砂=1.240", "水=0.313"}));
    // An unknown mortar code is a failure, not an empty composition, so a caller can tell it from
    // a mortar without components.
    EXPECT_FALSE(mixlib::cementMortarComposition(hnt, QStringLiteral("26- 38-99")).ok());
    const QStringList epoxy = texts(mixlib::componentComposition(hnt, base, 1));
    ASSERT_EQ(epoxy.size(), 7);
    EXPECT_EQ(epoxy.first(), "E-44环氧树脂=625.000");
    // The number format depends on the component: this cement is written as a whole number, while
    // the same cement name in composition 0 below is written with three decimals, 1.350.
    EXPECT_EQ(epoxy[5], "普通硅酸盐水泥=625") << "a cement in kg";
    EXPECT_EQ(texts(mixlib::componentComposition(hnt, base, 0)),
              (QStringList{"普通硅酸盐水泥=1.350", "水=0.450", "减水剂=13.500", "膨胀剂=40.000"}));
    // No fixed limit on the components.
    for (int i = 0; i < 12; ++i)
        exec(hnt, QStringLiteral("INSERT INTO gxsj (clbh, sl) VALUES ('99-  9- 9', %1)").arg(i));
    const QStringList steel = texts(mixlib::componentComposition(hnt, base, 4));
    // The twelve rows inserted above carry quantities 0 to 11 and join the 4 components the
    // composition had, which makes 16. The last one proves that the end of the list isn't cut off.
    ASSERT_EQ(steel.size(), 16);
    EXPECT_EQ(steel.last(), "99-  9- 9=11.000") << "a code the base-price library lacks names itself";
}

TEST_F(MixLibrary, DeletingASelfCompiledConcreteRemovesItFromItsFamilyAndTheThreeLibraries)
{
    const QString code = QStringLiteral("26-  1-20");
    exec(hnt, QStringLiteral("INSERT INTO hntxgk (hntbh, shb, clyl) VALUES ('26-  1-20', 0.5, 0.35)"));
    // zqjjk4.mdb lacks the row: no failure.
    fixtures::withFile(dir.file(QStringLiteral("zqjjk4.mdb")), [&](const QSqlDatabase& file) {
        fixtures::execSql(file, QStringLiteral("DELETE FROM nhcl WHERE clbh = '26-  1-20'"));
    });
    // The deletion gets the mix library's connection and the directory of the three base-price
    // libraries. It has to remove the mix from all of them and accept a library that never had the
    // row.
    ASSERT_TRUE(mixlib::deleteSelfMix(hnt, dir.path(), code).ok());
    EXPECT_FALSE(codes(0).contains(code));
    for (const char* file : {"zqjjk.mdb", "zqjjk3.mdb", "zqjjk4.mdb"})
        EXPECT_EQ(fixtures::value(dir.file(QString::fromLatin1(file)),
                                  QStringLiteral("SELECT count(*) FROM nhcl WHERE clbh = '26-  1-20'"))
                      .toInt(),
                  0)
            << file;
    // One of the two records is the demo library's own, for 26-  1- 8, and the other was inserted
    // above. The deletion leaves the change record alone; resetAll is what later clears the row of
    // a mix that no longer exists.
    EXPECT_EQ(value(hnt, QStringLiteral("SELECT count(*) FROM hntxgk")).toInt(), 2)
        << "hntxgk keeps its rows, the deleted mix's too";
    // SQLite lists a row here for each database on the connection, so 1 means that only the main
    // database is left. The same check is made after refused deletions, since an early return must
    // detach as well.
    EXPECT_EQ(value(hnt, QStringLiteral("SELECT count(*) FROM pragma_database_list")).toInt(), 1)
        << "nothing stays attached";
}

TEST_F(MixLibrary, ALibraryThatCannotBeOpenedIsReportedBeforeAnythingIsDeleted)
{
    const QString code = QStringLiteral("26-  3-20");
    // The order of the two cases matters: the first removes the file, and the second puts a stock
    // copy back before dropping its table. A missing file must be noticed by the deletion itself,
    // because SQLite's ATTACH would by default create an empty one. In the second case the file
    // opens, but the table the deletion needs is absent.
    for (const char* damage : {"missing", "no table"}) {
        if (qstrcmp(damage, "missing") == 0)
            ASSERT_TRUE(QFile::remove(dir.file(QStringLiteral("zqjjk3.mdb"))));
        else {
            dir.stock(QStringLiteral("zqjjk3.mdb"));
            fixtures::withFile(dir.file(QStringLiteral("zqjjk3.mdb")),
                               [](const QSqlDatabase& file) { fixtures::execSql(file, QStringLiteral("DROP TABLE nhcl")); });
        }
        const Status deleted = mixlib::deleteSelfMix(hnt, dir.path(), code);
        EXPECT_FALSE(deleted.ok()) << damage;
        EXPECT_TRUE(deleted.userText().contains(QStringLiteral("zqjjk3.mdb"))) << damage;
        // The mix must still be listed in its family: the check of all three libraries comes
        // before the first delete, so a bad library can't leave the mix half removed.
        EXPECT_TRUE(codes(2).contains(code)) << damage;
        EXPECT_EQ(value(hnt, QStringLiteral("SELECT count(*) FROM pragma_database_list")).toInt(), 1)
            << "nothing stays attached";
    }
}

TEST_F(MixLibrary, OnlyASelfCompiledMixIsDeletedWhoeverAsks)
{
    addFamilyTemplates(dir.file("hntsj.mdb"));
    // The row counts are taken before the loop, and each refused code is checked against the same
    // numbers. A refusal that had deleted something in just one library would show in that file's
    // count.
    std::map<std::string, int> priced;
    for (const char* file : {"zqjjk.mdb", "zqjjk3.mdb", "zqjjk4.mdb"})
        priced[file] = fixtures::value(dir.file(QString::fromLatin1(file)), QStringLiteral("SELECT count(*) FROM nhcl")).toInt();
    // 26-  1- 1 is a library mix, "26-  1" the family's template row, 26-  1-99 no mix.
    for (const char* code : {"26-  1- 1", "26-  1", "26-  1-99"}) {
        const QString mix = QString::fromLatin1(code);
        const Status deleted = mixlib::deleteSelfMix(hnt, dir.path(), mix);
        EXPECT_FALSE(deleted.ok()) << code;
        EXPECT_FALSE(deleted.userText().isEmpty()) << code;
        EXPECT_EQ(codes(0).size(), 15) << code;
        for (const char* file : {"zqjjk.mdb", "zqjjk3.mdb", "zqjjk4.mdb"})
            EXPECT_EQ(fixtures::value(dir.file(QString::fromLatin1(file)), QStringLiteral("SELECT count(*) FROM nhcl"))
                          .toInt(),
                      priced[file])
                << code << " " << file;
    }
    EXPECT_TRUE(codes(0).contains(QStringLiteral("26-  1- 1")));
    EXPECT_TRUE(codes(0).contains(QStringLiteral("26-  1")));
    EXPECT_EQ(value(hnt, QStringLiteral("SELECT count(*) FROM hntzdxh")).toInt(), 0) << "a refused deletion keeps no mark";
    EXPECT_EQ(value(base, QStringLiteral("SELECT count(*) FROM nhcl WHERE clbh = '26-  1- 1'")).toInt(), 1);
}

TEST_F(MixLibrary, TheDemoLibraryHoldsNoChangeRecordWithoutItsMix)
{
    // The query counts change records whose code is found in none of the eleven family tables. A
    // new family table has to be added to the union, or its changed mixes would be counted as
    // orphans. Other tests depend on this too, as they count the records of hntxgk exactly.
    EXPECT_EQ(value(hnt, QStringLiteral("SELECT count(*) FROM hntxgk x WHERE NOT EXISTS ("
                                        "SELECT 1 FROM pt WHERE bh = x.hntbh UNION ALL SELECT 1 FROM kd WHERE bh = x.hntbh "
                                        "UNION ALL SELECT 1 FROM ptbshnt WHERE bh = x.hntbh UNION ALL SELECT 1 FROM kdhnt "
                                        "WHERE bh = x.hntbh UNION ALL SELECT 1 FROM sxhnt WHERE bh = x.hntbh UNION ALL "
                                        "SELECT 1 FROM gjhnt WHERE bh = x.hntbh UNION ALL SELECT 1 FROM pt2 WHERE bh = "
                                        "x.hntbh UNION ALL SELECT 1 FROM kd2 WHERE bh = x.hntbh UNION ALL SELECT 1 FROM "
                                        "ptbshnt2 WHERE bh = x.hntbh UNION ALL SELECT 1 FROM kdhnt2 WHERE bh = x.hntbh "
                                        "UNION ALL SELECT 1 FROM gjhnt2 WHERE bh = x.hntbh)"))
                  .toInt(),
              0);
}

// Quota entry offers a concrete grade from the base-price library of the
// project's works class, so every self-compiled mix the demo library lists
// has its row in all three, priced from that library's own components as a
// save prices it.
TEST_F(MixLibrary, EverySelfCompiledMixOfTheDemoLibraryHasItsBasePriceInEachLibrary)
{
    // The connection base stands for the first library, and the other two are opened beside it, so
    // the inner loop can treat all three alike.
    std::vector<QSqlDatabase> libraries{base};
    for (const char* file : {"zqjjk3.mdb", "zqjjk4.mdb"})
        libraries.push_back(open(file, file));
    int selfMixes = 0;
    // Entries 0 to 19 are the concretes. The mortars from entry 20 on belong to no concrete family
    // and have no row for readMixRow to find by family.
    for (int entry = 0; entry < 20; ++entry) {
        Result<std::vector<mixlib::ListedMix>> mixes = mixlib::listEntry(hnt, entry);
        ASSERT_TRUE(mixes.ok()) << entry;
        for (const mixlib::ListedMix& mix : *mixes) {
            if (!mix.selfCompiled)
                continue;
            ++selfMixes;
            Result<std::optional<mixlib::MixRow>> row = mixlib::readMixRow(hnt, mix.code);
            ASSERT_TRUE(row.ok() && row->has_value()) << mix.code.toStdString();
            std::vector<mixlib::PricedComponent> components;
            for (int slot = 0; slot < (*row)->usedSlots; ++slot)
                components.push_back({(*row)->slotCode(slot), (*row)->quantity(slot)});
            for (const QSqlDatabase& library : libraries) {
                const QString file = QFileInfo(library.databaseName()).fileName();
                // Exactly one row is required, so a duplicate fails as well as a missing row; with
                // a duplicate the price query below would look at only one of the two.
                EXPECT_EQ(value(library, QStringLiteral("SELECT count(*) FROM nhcl WHERE clbh = '%1'").arg(mix.code)).toInt(), 1)
                    << mix.code.toStdString() << " " << file.toStdString();
                const Result<double> price = mixlib::mixPrice(library, supp, components);
                ASSERT_TRUE(price.ok()) << price.status().text().toStdString();
                EXPECT_NEAR(value(library, QStringLiteral("SELECT cljj FROM nhcl WHERE clbh = '%1'").arg(mix.code)).toDouble(),
                            *price, 1e-9)
                    << mix.code.toStdString() << " " << file.toStdString();
            }
        }
    }
    // The lower bound keeps the test from passing on nothing: if no mix were marked self-compiled,
    // the loops would check no price at all.
    EXPECT_GE(selfMixes, 11);
}

TEST_F(MixLibrary, ResettingOneMixGivesBackItsFirstRatioAndCement)
{
    // The outcome NotChanged means that the record has rows, but none for this mix. When the
    // record is empty altogether the answer is NoChangedMixes, even for a mix that was changed
    // earlier, as the last line of the test shows.
    EXPECT_EQ(*mixlib::resetMix(hnt, dir.path(), QStringLiteral("26-  1- 3")), ResetOutcome::NotChanged);
    // The sand code is changed first so that the reset has something to undo. The first ratio and
    // cement come from the change record, but the sand comes from the family's rule in
    // resetSandCode.
    exec(hnt, QStringLiteral("UPDATE pt SET zcsbh = ' 5- 10- 1' WHERE bh = '26-  1- 8'"));
    // The snapshot is taken just before the reset, which rewrites the prices of the mix; equal
    // strings afterwards show that it puts back the prices from before the change and leaves the
    // other mixes alone.
    const QStringList prices = basePrices();
    ASSERT_EQ(*mixlib::resetMix(hnt, dir.path(), QStringLiteral("26-  1- 8")), ResetOutcome::Reset);
    EXPECT_EQ(basePrices(), prices) << "the prices it had before its change, its components those it had then";
    EXPECT_DOUBLE_EQ(value(hnt, QStringLiteral("SELECT shb FROM pt WHERE bh = '26-  1- 8'")).toDouble(), 0.34);
    EXPECT_DOUBLE_EQ(value(hnt, QStringLiteral("SELECT sn FROM pt WHERE bh = '26-  1- 8'")).toDouble(), 0.45);
    EXPECT_EQ(value(hnt, QStringLiteral("SELECT xg FROM pt WHERE bh = '26-  1- 8'")).toInt(), 0);
    EXPECT_EQ(value(hnt, QStringLiteral("SELECT zcsbh FROM pt WHERE bh = '26-  1- 8'")).toString(), " 5-  9- 5");
    EXPECT_FALSE(value(hnt, QStringLiteral("SELECT 1 FROM hntxgk WHERE hntbh = '26-  1- 8'")).isValid());

    // A high-strength mix takes the sand of families 11 to 20.
    exec(hnt, QStringLiteral("INSERT INTO hntxgk (hntbh, shb, clyl) VALUES ('26- 11- 1', 0.3, 0.5)"));
    // Only the change record was inserted and the family row wasn't marked as changed, so the
    // record alone decides whether a mix can be reset.
    ASSERT_EQ(*mixlib::resetMix(hnt, dir.path(), QStringLiteral("26- 11- 1")), ResetOutcome::Reset);
    EXPECT_EQ(value(hnt, QStringLiteral("SELECT zcsbh FROM gjhnt WHERE bh = '26- 11- 1'")).toString(), " 5-  9- 6");

    // The row of a deleted mix changes nothing and stays.
    exec(hnt, QStringLiteral("INSERT INTO hntxgk (hntbh, shb, clyl) VALUES ('26-  1-21', 0.5, 0.35)"));
    // Unlike a reset of everything, the reset of one mix leaves an orphaned record where it is and
    // only reports it.
    EXPECT_EQ(*mixlib::resetMix(hnt, dir.path(), QStringLiteral("26-  1-21")), ResetOutcome::NoFamilyRow);
    EXPECT_TRUE(value(hnt, QStringLiteral("SELECT 1 FROM hntxgk WHERE hntbh = '26-  1-21'")).isValid());
    exec(hnt, QStringLiteral("DELETE FROM hntxgk"));
    EXPECT_EQ(*mixlib::resetMix(hnt, dir.path(), QStringLiteral("26-  1- 8")), ResetOutcome::NoChangedMixes);
}

TEST_F(MixLibrary, ResettingAllRestoresEveryMixAndDropsTheRowsOfDeletedOnes)
{
    exec(hnt, QStringLiteral("INSERT INTO hntxgk (hntbh, shb, clyl) VALUES ('26-  1-21', 0.5, 0.35)"));
    exec(hnt, QStringLiteral("INSERT INTO hntxgk (hntbh, shb, clyl) VALUES ('26- 11- 1', 0.3, 0.5)"));
    const QString repriced = QStringLiteral("26- 11- 1");
    const QStringList prices = basePrices(repriced);
    Result<mixlib::ResetAllOutcome> reset = mixlib::resetAll(hnt, dir.path());
    ASSERT_TRUE(reset.ok());
    // The count covers records, not restored mixes: 26-  1- 8 from the demo library, 26- 11- 1 and
    // the deleted 26-  1-21, whose record is dropped with nothing to restore.
    EXPECT_EQ(reset->reset, 3);
    EXPECT_TRUE(reset->unpriced.empty());
    EXPECT_EQ(basePrices(repriced), prices) << "26-  1- 8 has the prices it had before its change";
    // The vectors of doubles are compared exactly, so the reset must store the price just as
    // mixPrice returns it for each library.
    EXPECT_EQ(storedPrices(repriced), componentPrices(repriced))
        << "nothing kept of a mix changed before its first state was kept: its reset proportions' prices";
    EXPECT_EQ(value(hnt, QStringLiteral("SELECT count(*) FROM hntxgk")).toInt(), 0);
    EXPECT_DOUBLE_EQ(value(hnt, QStringLiteral("SELECT sn FROM pt WHERE bh = '26-  1- 8'")).toDouble(), 0.45);
    EXPECT_DOUBLE_EQ(value(hnt, QStringLiteral("SELECT sn FROM gjhnt WHERE bh = '26- 11- 1'")).toDouble(), 0.5);
    EXPECT_TRUE(mixlib::resetAll(hnt, dir.path())->nothingChanged()) << "an empty record shows nothing";
}

TEST_F(MixLibrary, AResetAllThatFailsLeavesTheLibraryAsItWas)
{
    exec(hnt, QStringLiteral("INSERT INTO hntxgk (hntbh, shb, clyl) VALUES ('26-  1-21', 0.5, 0.35)"));
    exec(hnt, QStringLiteral("INSERT INTO hntxgk (hntbh, shb, clyl) VALUES ('26- 11- 1', 0.3, 0.5)"));
    // The trigger makes the update of gjhnt fail for 26- 11- 1 after 26-  1- 8 in pt has been
    // reset. RAISE(ABORT) undoes only the statement that hit it, so the earlier change goes back
    // only if the whole reset runs in one transaction. Otherwise sn would read 0.45 here instead
    // of 0.48.
    exec(hnt, QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON gjhnt BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    Result<mixlib::ResetAllOutcome> reset = mixlib::resetAll(hnt, dir.path());
    EXPECT_FALSE(reset.ok());
    EXPECT_EQ(value(hnt, QStringLiteral("SELECT count(*) FROM hntxgk")).toInt(), 3);
    EXPECT_DOUBLE_EQ(value(hnt, QStringLiteral("SELECT sn FROM pt WHERE bh = '26-  1- 8'")).toDouble(), 0.48)
        << "the mix reset before the failure is back as it was";
}

TEST_F(MixLibrary, ThePrintoutTableHoldsTheTickedMixesInOrder)
{
    // Rows 2 and 5 of the family: two rows, row 2 first.
    const QStringList family = codes(0);
    // The indices 1 and 4 are the second and fifth rows. The result must follow the order of the
    // codes passed in, one printout row for each.
    ASSERT_TRUE(mixlib::preparePrint(hnt, supp, base, {family[1], family[4]}).ok());
    QStringList rows = printRows();
    ASSERT_EQ(rows.size(), 2);
    // The leading columns are the name, the slump, the ratio, the sand mark, the cement grade and
    // the cement. The cement is stored in the family table per thousand, so 0.262 prints as 262.
    // The sand mark is NULL for a mix that wasn't changed.
    EXPECT_TRUE(rows[0].startsWith(QStringLiteral("普通半干硬性碎石砼 C20|30|0.55|~|32.5:|262|"))) << rows[0].toStdString();
    EXPECT_TRUE(rows[1].startsWith(QStringLiteral("普通半干硬性碎石砼 C35|30|0.42|~|32.5:|360|")));
    // A second run keeps only its own rows.
    ASSERT_TRUE(mixlib::preparePrint(hnt, supp, base, {}).ok());
    EXPECT_TRUE(printRows().isEmpty());

    // sn 0.3 gives 300; the changed mix's marks.
    QStringList c25 = printRow({QStringLiteral("26-  1- 3")});
    EXPECT_EQ(c25.value(5), "300");
    EXPECT_EQ(c25.value(12), "");
    QStringList changed = printRow({QStringLiteral("26-  1- 8")});
    // A changed mix prints its current values and not the first ones: the slump is 50 instead of
    // the family's 30, the ratio 0.32 instead of 0.34, the sand mark is set, and a star follows
    // the name.
    EXPECT_EQ(changed.mid(0, 6).join(QLatin1Char('|')), "普通半干硬性碎石砼 C50 *|50|0.32|细|32.5:|480");
    EXPECT_EQ(changed.value(12), "*") << "the ratio differs from the first one";
    EXPECT_EQ(changed.value(10), "") << "no slump mark recorded";
    // The agents only where the table has them.
    QStringList frost = printRow({QStringLiteral("26-  3- 1")});
    EXPECT_EQ(frost.value(9), "0.066");
    EXPECT_EQ(frost.value(11), "0");
    QStringList strong = printRow({QStringLiteral("26- 11- 1")});
    EXPECT_EQ(strong.value(1), "0") << "high-strength concrete has no base slump";
    EXPECT_EQ(strong.value(4), "42.5:");
}

TEST_F(MixLibrary, ASelfCompiledMixFillsTheSlotsItUses)
{
    addUnknownComponent(hnt);
    QStringList self = printRow({QStringLiteral("26-  3-20")});
    ASSERT_EQ(self.size(), 34);
    // Slot n has its name in column 23 + n and its quantity in column 13 + n. Slot 1 is therefore
    // 24 and 14, slot 2 is 25 and 15, and slot 10 ends the row at column 33.
    EXPECT_EQ(self[24], "减水剂(kg)");
    EXPECT_EQ(self[14], "2.5");
    EXPECT_EQ(self[25], "橡胶止水带(m)") << "a B code is named from bccltab";
    EXPECT_EQ(self[15], "0.8");
    for (int slot = 3; slot <= 10; ++slot)
        EXPECT_EQ(self[23 + slot], "~") << slot;
    // A component no library holds is named by its code, with its quantity.
    QStringList missing = printRow({QStringLiteral("26-  1-20")});
    // Column 29 is the name of slot 6 and column 19 its quantity, so the component keeps the slot
    // it has in the mix and isn't moved up.
    EXPECT_EQ(missing[29], "13-999- 9");
    EXPECT_EQ(missing[19], "1.5");
    // A library mix never shows slots, whatever its row holds.
    exec(hnt, QStringLiteral("UPDATE pt SET wjjbh1 = '13- 97- 1', wjj1 = 2 WHERE bh = '26-  1- 3'"));
    EXPECT_EQ(printRow({QStringLiteral("26-  1- 3")}).value(24), "~");
}

TEST_F(MixLibrary, AMixAddedToTheFirstFamilyOfASharedTableMovesNothingInThePrintout)
{
    // Families 26-  1 and 26-  2 share pt and differ in lx. The added row belongs to the first, so
    // a printout that found its mixes by their position in the table would now pick a wrong one;
    // it has to go by the code.
    exec(hnt, QStringLiteral("INSERT INTO pt (bh, hntmc, shb, snbh, sn, lx) "
                             "VALUES ('26-  1-14', '普通半干硬性碎石砼 C55', 0.3, ' 4-  1- 9', 0.48, 1)"));
    const QStringList pebble = codes(1);
    ASSERT_EQ(pebble, QStringList{"26-  2- 1"});
    ASSERT_TRUE(mixlib::preparePrint(hnt, supp, base, pebble).ok());
    const QStringList rows = printRows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_TRUE(rows[0].startsWith(QStringLiteral("普通半干硬性卵石砼 C20|30|")));
}

} // namespace

namespace {

TEST_F(MixLibrary, TheCementFollowsTheRatioTheFamilysSlumpRuleAndTheFineSand)
{
    // The correction depends on the family. For 26-  1 a slump of 50 gives 0.364 x 1.04 = 0.379
    // and 10 gives 0.364 x 0.96 = 0.349. For 26-  5 the step from 150 to 180 gives 0.400 x 1.03 =
    // 0.412. For 26-  9 the two sides differ: 170 gives x 0.97, but 230 only x 1.015. The slump is
    // a text because it can be a range such as 140-160.
    const struct {
        const char* code;
        double cement;
        const char* slump;
        double expected;
    } slumps[] = {{"26-  1- 1", 0.364, "30", 0.364},        {"26-  1- 1", 0.364, "50", 0.379},
                  {"26-  1- 1", 0.364, "10", 0.349},        {"26-  3- 1", 0.364, "30", 0.364},
                  {"26-  5- 1", 0.400, "120", 0.388},       {"26-  5- 1", 0.400, "150", 0.400},
                  {"26-  5- 1", 0.400, "140-160", 0.400},  {"26-  5- 1", 0.400, "180", 0.412},
                  {"26-  9- 1", 0.400, "170", 0.388},       {"26-  9- 1", 0.400, "190-220", 0.400},
                  {"26-  9- 1", 0.400, "230", 0.406},       {"26- 11- 1", 0.400, "100", 0.400},
                  {"26- 20- 1", 0.400, "300", 0.400}};
    for (const auto& c : slumps)
        EXPECT_DOUBLE_EQ(mixlib::slumpAdjusted(QString::fromLatin1(c.code), c.cement, QString::fromLatin1(c.slump)),
                         c.expected)
            << c.code << " " << c.slump;
    // Water over ratio alone is 0.18 / 0.5 = 0.36, a little less than the 0.364 expected at the
    // base slump. The fine sand then gives 0.364 x 1.06 = 0.386, and a slump of 50 gives 0.364 x
    // 1.04 = 0.379.
    EXPECT_DOUBLE_EQ(*mixlib::cementFor(QStringLiteral("26-  1- 1"), 0.18, 0.5, QStringLiteral("30"), false), 0.364);
    EXPECT_DOUBLE_EQ(*mixlib::cementFor(QStringLiteral("26-  1- 1"), 0.18, 0.5, QStringLiteral("30"), true), 0.386);
    EXPECT_DOUBLE_EQ(*mixlib::cementFor(QStringLiteral("26-  1- 1"), 0.18, 0.5, QStringLiteral("50"), false), 0.379);
    // No ratio gives a cement of 0 or an endless one.
    for (double ratio : {0.0, -0.5, std::numeric_limits<double>::infinity(), 1e308, 4.9e-324,
                         std::numeric_limits<double>::quiet_NaN()}) {
        // The extreme ratios are positive and finite, so a check of the ratio alone would let them
        // through: 0.18 / 1e308 rounds to a cement of 0, and 0.18 / 4.9e-324 overflows to
        // infinity. NaN is false in every ordered comparison, so a test such as ratio <= 0
        // wouldn't catch it either.
        const Result<double> cement = mixlib::cementFor(QStringLiteral("26-  1- 1"), 0.18, ratio, QStringLiteral("30"), false);
        EXPECT_FALSE(cement.ok()) << ratio;
        EXPECT_FALSE(cement.status().userText().isEmpty()) << ratio;
    }
    const Result<double> dry = mixlib::cementFor(QStringLiteral("26-  1- 1"), 0, 0.5, QStringLiteral("30"), false);
    ASSERT_FALSE(dry.ok());
    EXPECT_EQ(dry.status().userText(), "水消耗量为0！");
}

TEST_F(MixLibrary, TheRatioAdjustmentKeepsTheFirstValuesAndTheEditorsForm)
{
    const QString code = QStringLiteral("26-  5- 1"); // water 0.18, ratio 0.45, cement 0.4
    ASSERT_TRUE(mixlib::adjustWaterCementRatio(hnt, dir.path(), code, 0.5).ok());
    EXPECT_DOUBLE_EQ(value(hnt, QStringLiteral("SELECT sn FROM ptbshnt WHERE bh = '26-  5- 1'")).toDouble(), 0.364)
        << "inside the pumped band at its base slump";
    EXPECT_EQ(value(hnt, QStringLiteral("SELECT xg FROM ptbshnt WHERE bh = '26-  5- 1'")).toInt(), 1);
    EXPECT_EQ(value(hnt, QStringLiteral("SELECT zcsbh FROM ptbshnt WHERE bh = '26-  5- 1'")).toString(), " 5-  9- 5")
        << "the sand code stays as stored";
    // In SQL a NULL anywhere in a || chain makes the whole text NULL, hence the coalesce for the
    // slump mark. The record keeps the ratio, cement and cement code from before the change,
    // together with the family's base slump and no fine sand.
    EXPECT_EQ(value(hnt, QStringLiteral("SELECT shb || '/' || clyl || '/' || clbh || '/' || tld || '/' || gl || '/' || "
                                        "coalesce(tldxg, '-') FROM hntxgk WHERE hntbh = '26-  5- 1'"))
                  .toString(),
              "0.45/0.4/ 4-  1- 8/150/0/-");
    // The first ratio comes from the change record and the current one from the family row, so the
    // two differ as soon as a mix has been adjusted.
    const Result<mixlib::MixRatio> ratio = mixlib::mixRatio(hnt, code);
    ASSERT_TRUE(ratio.ok());
    EXPECT_DOUBLE_EQ(ratio->first, 0.45);
    EXPECT_DOUBLE_EQ(ratio->current, 0.5);

    // A later change keeps the first values and takes the slump and sand the
    // editor recorded: 180 mm and the fine sand.
    exec(hnt, QStringLiteral("UPDATE hntxgk SET tld = '180', gl = 1 WHERE hntbh = '26-  5- 1'"));
    ASSERT_TRUE(mixlib::adjustWaterCementRatio(hnt, dir.path(), code, 0.5).ok());
    // 0.364 x 1.03 = 0.375, x 1.06 = 0.398.
    EXPECT_DOUBLE_EQ(value(hnt, QStringLiteral("SELECT sn FROM ptbshnt WHERE bh = '26-  5- 1'")).toDouble(), 0.398);
    // By the second change the row held a cement of 0.364. Had the record been overwritten with
    // that, a reset could no longer return to 0.4.
    EXPECT_EQ(value(hnt, QStringLiteral("SELECT shb || '/' || clyl FROM hntxgk WHERE hntbh = '26-  5- 1'")).toString(),
              "0.45/0.4");

    // A ratio of 0, an endless one or one so large or small that the cement is
    // 0 or endless changes nothing.
    for (double ratio : {0.0, std::numeric_limits<double>::infinity(), 1e308, 4.9e-324})
        EXPECT_FALSE(mixlib::adjustWaterCementRatio(hnt, dir.path(), code, ratio).ok()) << ratio;
    // The ratio is checked before anything is written, so each refused call leaves the cement of
    // the last accepted change.
    EXPECT_DOUBLE_EQ(value(hnt, QStringLiteral("SELECT sn FROM ptbshnt WHERE bh = '26-  5- 1'")).toDouble(), 0.398);
}

} // namespace

namespace {

TEST_F(MixLibrary, ANewMixTakesTheHighestSerialAfterThePrefixPlusOne)
{
    // Serials are compared as numbers: 12 beats 8, although "8" sorts after "12" as text. Padded
    // and unpadded serials are both read, but the new one is written without padding. Codes of
    // another prefix are ignored, so 26-  2- 40 doesn't raise the serial of 26-  1. The template
    // row alone leads to serial 2, an empty list to 1.
    const struct {
        const char* prefix;
        QStringList codes;
        const char* expected;
    } cases[] = {
        {"26- 12", {}, "26- 12-1"},
        {"26-  1", {"26-  1"}, "26-  1-2"},
        {"26-  1", {"26-  1", "26-  1- 9", "26-  1- 3"}, "26-  1-10"},
        {"26-  5", {"26-  5-12", "26-  5-8"}, "26-  5-13"},
        {"26-  5", {"26-  5-8"}, "26-  5-9"},
        {"26-  1", {"26-  1-105", "26-  1- 7"}, "26-  1-106"},
        {"26-  1", {"26-  2- 40", "26-  1- 2"}, "26-  1-3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(mixlib::nextMixCode(QString::fromLatin1(c.prefix), c.codes), QString::fromLatin1(c.expected))
            << c.expected;
}

// A project built from a deleted mix keeps its code: no later mix of the
// family is given it, however many are deleted and in what order, while the
// other family of the same table numbers as before.
TEST_F(MixLibrary, ADeletedMixsCodeIsNeverGivenToANewMix)
{
    // Asking for a code doesn't reserve it: the same question gives the same answer until a mix is
    // added or deleted, which lets the test ask before and after each step.
    auto next = [&](const char* prefix) {
        Result<QString> code = mixlib::newMixCode(hnt, dir.path(), QString::fromLatin1(prefix));
        EXPECT_TRUE(code.ok()) << code.status().text().toStdString();
        return code.ok() ? *code : QString();
    };
    const QString secondFamily = next("26-  2");
    ASSERT_EQ(next("26-  1"), "26-  1-21");
    ASSERT_TRUE(mixlib::deleteSelfMix(hnt, dir.path(), QStringLiteral("26-  1-20")).ok());
    // With 20 gone from pt the remaining rows would lead to a lower serial, so the highest serial
    // given so far has to be kept apart from the family table when a mix is deleted.
    EXPECT_EQ(next("26-  1"), "26-  1-21") << "the deleted mix's 20 is not given again";

    exec(hnt, QStringLiteral("INSERT INTO pt (bh, hntmc, lx) VALUES ('26-  1-25', '(补)甲', 1), ('26-  1-22', '(补)乙', 1)"));
    // The higher serial is deleted first on purpose. Deleting 22 afterwards must not lower the
    // mark from 25, or the next code would be 26-  1-23. Neither mix has a row in the base-price
    // libraries, which the deletion accepts.
    ASSERT_TRUE(mixlib::deleteSelfMix(hnt, dir.path(), QStringLiteral("26-  1-25")).ok());
    ASSERT_TRUE(mixlib::deleteSelfMix(hnt, dir.path(), QStringLiteral("26-  1-22")).ok());
    EXPECT_EQ(next("26-  1"), "26-  1-26") << "a lower serial deleted later keeps the highest mark";
    // The mark is kept for each prefix and not for each table, so the deletions in 26-  1 don't
    // move the numbering of 26-  2, although both live in pt.
    EXPECT_EQ(next("26-  2"), secondFamily);
}

// A base-price library restored without the mix library can hold the row of
// a mix the family table no longer has: the new mix passes over its code
// instead of being refused for good, and the old row stays as it is.
TEST_F(MixLibrary, ANewCodePassesOverCodesALibraryStillHolds)
{
    Result<QString> code = mixlib::newMixCode(hnt, dir.path(), QStringLiteral("26- 14"));
    ASSERT_TRUE(code.ok());
    EXPECT_EQ(*code, "26- 14-21");
    // The two leftover codes are put in different libraries, so a code counts as free only if none
    // of them holds it. The search goes 21, taken in zqjjk4.mdb, then 22, taken in zqjjk.mdb, then
    // 23.
    fixtures::withFile(dir.file(QStringLiteral("zqjjk4.mdb")), [](const QSqlDatabase& file) {
        fixtures::execSql(file, QStringLiteral("INSERT INTO nhcl (clbh, clmc) VALUES ('26- 14-21', '旧混凝土')"));
    });
    fixtures::withFile(dir.file(QStringLiteral("zqjjk.mdb")), [](const QSqlDatabase& file) {
        fixtures::execSql(file, QStringLiteral("INSERT INTO nhcl (clbh, clmc) VALUES ('26- 14-22', '旧混凝土')"));
    });
    code = mixlib::newMixCode(hnt, dir.path(), QStringLiteral("26- 14"));
    ASSERT_TRUE(code.ok()) << code.status().text().toStdString();
    EXPECT_EQ(*code, "26- 14-23");
    EXPECT_EQ(fixtures::value(dir.file(QStringLiteral("zqjjk4.mdb")),
                              QStringLiteral("SELECT clmc FROM nhcl WHERE clbh = '26- 14-21'"))
                  .toString(),
              "旧混凝土");

    // A library that cannot be read stops the numbering with its failure.
    const Result<QString> broken = mixlib::freeMixCode(
        QStringLiteral("26- 14"), {},
        [](const QString&) -> Result<bool> { return Status::failure(QStringLiteral("x"), QStringLiteral("unreadable")); });
    EXPECT_FALSE(broken.ok());
}

} // namespace

// Every reader of a family row takes its slots by the names of their columns:
// a family table whose columns were given another order, with columns of
// other names standing between them, gives every mix the components it had.
TEST_F(MixLibrary, AColumnAddedAnywhereShiftsNoComponentOfAFamilyRow)
{
    // This local directory hides the fixture's own, so the tables are rebuilt in a separate copy
    // of the mix library while the fixture's connections stay on theirs.
    fixtures::WorkDir dir;
    dir.stock("hntsj.mdb");
    fixtures::withFile(dir.file("hntsj.mdb"), [](const QSqlDatabase& hnt) {
        // Each mix is read by two independent readers, readMixRow and ReadMixRows, and what they
        // return is flattened into strings. Comparing the whole map before and after the rebuild
        // covers both readers at once.
        auto read = [&hnt]() {
            std::map<QString, QStringList> mixes;
            for (const mixlib::ListEntry& family : mixlib::listEntries()) {
                // The mortar entries are skipped, as familyOfCode knows only concretes. It accepts
                // a bare prefix without a serial, which is what is passed here.
                if (!mixlib::familyOfCode(QString::fromLatin1(family.prefix)))
                    continue;
                Result<QSqlQuery> rows = db::exec(
                    hnt, QStringLiteral("SELECT bh FROM %1").arg(QString::fromLatin1(family.table)));
                EXPECT_TRUE(rows.ok());
                QStringList codes;
                while (rows.ok() && rows->next())
                    codes << rows->value(0).toString();
                for (const QString& code : codes) {
                    // A table shared by several families is read once for each of them, so its
                    // mixes append their strings more than once. That does no harm, because the
                    // second reading repeats the same pattern.
                    QStringList& seen = mixes[code];
                    Result<std::optional<mixlib::MixRow>> row = mixlib::readMixRow(hnt, code);
                    EXPECT_TRUE(row.ok() && *row) << code.toStdString();
                    if (row.ok() && *row) {
                        seen << (*row)->name.toString() << (*row)->ratio.toString();
                        for (int slot = 0; slot < (*row)->usedSlots; ++slot)
                            seen << (*row)->slotCode(slot) + "=" + QString::number((*row)->quantity(slot));
                    }
                    const std::optional<entry::MixSource> source = entry::MixSourceFor(code);
                    Result<entry::MixRows> expanded = entry::ReadMixRows(hnt, *source, code, entry::SlotRule::EveryCoded);
                    EXPECT_TRUE(expanded.ok()) << code.toStdString();
                    seen << "|" << expanded->name;
                    for (const entry::MixComponent& c : expanded->components)
                        seen << c.code + "=" + QString::number(c.quantity);
                }
            }
            return mixes;
        };
        const std::map<QString, QStringList> before = read();
        // The bound makes sure that there was something to compare; two empty maps would be equal
        // as well.
        ASSERT_GT(before.size(), 20u);
        // A shared table is collected only once, since a second pass would rebuild it again and
        // add the extra columns twice.
        QStringList tables;
        for (const mixlib::ListEntry& family : mixlib::listEntries())
            if (mixlib::familyOfCode(QString::fromLatin1(family.prefix)) && !tables.contains(QString::fromLatin1(family.table)))
                tables << QString::fromLatin1(family.table);
        for (const QString& table : tables) {
            // The insertions are made in order, and each index counts the columns added before it.
            // The position of lx is looked up last, so it is right after the two earlier
            // insertions have shifted it.
            QStringList columns = db::columns(hnt, table);
            // Other columns before the name, among the slots and before lx.
            columns.insert(1, "'a' AS bz");
            columns.insert(8, "'b' AS dm");
            columns.insert(columns.indexOf("lx"), "0 AS px");
            // The old table is renamed first to free its name, then copied under it with the
            // longer column list. CREATE TABLE AS SELECT keeps the values and the new order but
            // not keys or constraints, which is enough here because the table is only read
            // afterwards.
            fixtures::execSql(hnt, QStringLiteral("ALTER TABLE %1 RENAME TO old_%1;\n"
                                                  "CREATE TABLE %1 AS SELECT %2 FROM old_%1;\n"
                                                  "DROP TABLE old_%1;\n")
                                       .arg(table, columns.join(", ")));
        }
        EXPECT_EQ(read(), before);
    });
}
