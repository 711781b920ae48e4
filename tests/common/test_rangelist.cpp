/*
 * Checks that a list such as "1-5,8" means the same whether it is parsed and asked number by
 * number, turned into a where clause, or written from plain numbers. The SQL texts are first
 * pinned character by character, then queries from the same builders run on an in-memory SQLite
 * database and their rows are compared with what contains says of the parsed list. Parser and
 * builders alike return an empty optional for text outside the grammar. The way back is covered by
 * parsing what compress wrote.
 */
#include "common/feeresultstore.h"
#include "common/rangelist.h"
#include "project/estimaterows.h"

#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlQuery>

#include <algorithm>
#include <set>

using namespace rangelist;
using estrows::componentRangeSql;
using feeresult::basisRangeSql;
using estrows::tableRangeSql;

namespace {

TEST(RangeList, SqlTextsAreExact)
{
    struct Case {
        std::optional<QString> actual;
        const char* expected;
    };
    // Spacing is part of the expected text. With several items, a leading range gets an extra
    // space in the gjbxh queries, while the gystablenr query puts one before later ranges too; a
    // lone range gets none. Items keep the order of the list, and a quote in ljbh is doubled.
    const Case cases[] = {
        {tableRangeSql("1-5,8"), "select * from data where ( gjbxh>=1 and gjbxh<=5 or gjbxh=8)"},
        {tableRangeSql("8,1-5"), "select * from data where (gjbxh=8 or gjbxh>=1 and gjbxh<=5)"},
        {tableRangeSql("3"), "select * from data where (gjbxh=3)"},
        {tableRangeSql("1-5,8 "), "select * from data where ( gjbxh>=1 and gjbxh<=5 or gjbxh=8)"},
        {tableRangeSql(" 1 - 5 , 8"), "select * from data where ( gjbxh>=1 and gjbxh<=5 or gjbxh=8)"},
        {tableRangeSql("5-1"), "select * from data where (gjbxh>=5 and gjbxh<=1)"},
        {componentRangeSql("3,7", "50-  1- 1"),
         "select * from data where ljbh='50-  1- 1' and (gjbxh=3 or gjbxh=7)"},
        {componentRangeSql("2", "a'b"), "select * from data where ljbh='a''b' and (gjbxh=2)"},
        {basisRangeSql("1-5,8-9,11"),
         "select * from gystablenr where  xh>=1 and xh<=5 or  xh>=8 and xh<=9 or xh=11"},
        {basisRangeSql("2-4"), "select * from gystablenr where xh>=2 and xh<=4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        // Stops the test here, since the next line dereferences the optional.
        ASSERT_TRUE(c.actual.has_value());
        EXPECT_EQ(c.actual->toStdString(), c.expected);
    }
}

TEST(RangeList, RefusesListsOutsideTheGrammar)
{
    // The last entry has 19 digits and would still fit a long long, so it is refused for something
    // other than overflow of that type.
    const char* refused[] = {"",    "   ", "1,,2", "1,", ",1",  "5-",  "-5",  "1-2-3", "--3",
                             "1-,2", "a",  "1a",   "1 2", "1.5", "1;2", "１",  "1234567890123456789"};
    for (const char* text : refused) {
        SCOPED_TRACE(text);
        // The list holds a full-width digit, which Latin-1 decoding would break into three
        // characters.
        const QString list = QString::fromUtf8(text);
        EXPECT_FALSE(parseRangeList(list).has_value());
        EXPECT_FALSE(tableRangeSql(list).has_value());
        EXPECT_FALSE(componentRangeSql(list, "50-  1- 1").has_value());
        EXPECT_FALSE(basisRangeSql(list).has_value());
    }
    // The list "1" is valid; it is the null character inside the ljbh value that makes the builder
    // refuse.
    EXPECT_FALSE(componentRangeSql("1", QStringLiteral("a") + QChar(0) + "b").has_value());
}

TEST(RangeList, ContainsFollowsTheItems)
{
    const auto list = parseRangeList("10-12,3");
    ASSERT_TRUE(list);
    std::set<long long> selected;
    for (long long n = 0; n <= 20; ++n) {
        if (contains(*list, n))
            selected.insert(n);
    }
    EXPECT_EQ(selected, (std::set<long long>{3, 10, 11, 12}));

    // A reversed range parses but holds no number, just as gjbxh>=5 and gjbxh<=1 selects no row.
    const auto reversed = parseRangeList("5-1");
    ASSERT_TRUE(reversed);
    for (long long n = 0; n <= 6; ++n)
        EXPECT_FALSE(contains(*reversed, n)) << n;

    // Leading zeros do not make the bounds octal: 007-009 runs from 7 to 9, so 8 is in it.
    const auto padded = parseRangeList("007-009");
    ASSERT_TRUE(padded);
    EXPECT_TRUE(contains(*padded, 8));
}

// The texts rely on "and" binding tighter than "or": run them on a table and
// compare with the parsed ranges.
TEST(RangeList, SqlSelectsWhatTheListSays)
{
    {
        // The inner block ends the life of db and the queries before removeDatabase, which Qt
        // requires to be called with no open use of the connection.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "rangelist_test");
        db.setDatabaseName(":memory:");
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec("create table data (gjbxh integer, ljbh text)"));
        ASSERT_TRUE(q.exec("create table gystablenr (xh integer)"));
        for (int n = 1; n <= 15; ++n) {
            ASSERT_TRUE(q.exec(QStringLiteral("insert into data values (%1, '50-  1- 1')").arg(n)));
            // The doubled quote stores x'y, the value that the third query below looks up.
            ASSERT_TRUE(q.exec(QStringLiteral("insert into data values (%1, 'x''y')").arg(n)));
            ASSERT_TRUE(q.exec(QStringLiteral("insert into gystablenr values (%1)").arg(n)));
        }

        auto run = [&](const QString& sql) {
            // A multiset keeps repeated rows, so a row returned twice would show.
            std::multiset<long long> rows;
            QSqlQuery s(db);
            EXPECT_TRUE(s.exec(sql)) << sql.toStdString();
            while (s.next())
                rows.insert(s.value(0).toLongLong());
            return rows;
        };
        auto expected = [](const QString& text) {
            std::multiset<long long> rows;
            // Dereferenced below without a check, so the texts passed in must parse.
            const auto list = parseRangeList(text);
            for (long long n = 1; n <= 15; ++n) {
                if (contains(*list, n))
                    rows.insert(n);
            }
            return rows;
        };

        // In "2-6,4-8,4" the items overlap at 4, yet a row matching several conditions comes back
        // once.
        for (const char* text : {"10-12,3", "1-5,8", "8,1-5", "1-5,8-9,11", "5-1,7", "2-6,4-8,4", "3"}) {
            SCOPED_TRACE(text);
            const QString list = QString::fromLatin1(text);
            EXPECT_EQ(run(*basisRangeSql(list)), expected(list));
            EXPECT_EQ(run(*componentRangeSql(list, "50-  1- 1")), expected(list));
            EXPECT_EQ(run(*componentRangeSql(list, "x'y")), expected(list));
            auto both = expected(list);
            // The gjbxh query does not filter on ljbh, so it finds both rows stored for a number;
            // merging two multisets keeps both copies.
            both.merge(expected(list));
            EXPECT_EQ(run(*tableRangeSql(list)), both); // two lines per table
        }
        db.close();
    }
    QSqlDatabase::removeDatabase("rangelist_test");
}

// The analysis writes these lists and the range selections read them back.
TEST(RangeList, FormatJoinsRunsAndReadsBack)
{
    struct Case {
        std::vector<long long> tables;
        const char* expected;
    };
    const Case cases[] = {
        {{1, 2, 3, 5, 7, 8, 12}, "1-3,5,7-8,12"},
        {{4}, "4"},
        {{9, 10}, "9-10"},
        {{8, 9, 10, 11}, "8-11"},
        {{9, 11}, "9,11"},
        {{98, 99, 100}, "98-100"},
        {{}, ""},
    };
    for (const Case& c : cases) {
        const QString text = compress(c.tables);
        EXPECT_EQ(text, QString::fromLatin1(c.expected));
        // An empty vector gives empty text, which parseRangeList refuses, so there is nothing to
        // read back.
        if (c.tables.empty())
            continue;
        const std::optional<RangeList> parsed = parseRangeList(text);
        ASSERT_TRUE(parsed.has_value()) << text.toStdString();
        // Runs past both ends of the largest case, 98-100, to catch a bound that is off by one.
        for (int n = 0; n <= 101; ++n) {
            const bool listed = std::find(c.tables.begin(), c.tables.end(), n) != c.tables.end();
            EXPECT_EQ(contains(*parsed, n), listed) << text.toStdString() << " " << n;
        }
    }
}

} // namespace

namespace {

TEST(RangeList, CompressWritesAscendingRuns)
{
    struct Case {
        std::vector<long long> numbers;
        const char* expected;
    };
    // Input may be unsorted and hold duplicates: 10, 12, 11, 511, 512 gives "10-12,511-512", and
    // 2, 2, 1, 1 gives "1-2". Two neighbours already form a range.
    const Case cases[] = {
        {{8, 1, 2, 3, 4, 5}, "1-5,8"},
        {{3, 4, 5}, "3-5"},
        {{5, 6}, "5-6"},
        {{1, 2, 3, 5, 8, 9}, "1-3,5,8-9"},
        {{7}, "7"},
        {{2, 2, 1, 1}, "1-2"},
        {{}, ""},
        {{10, 12, 11, 511, 512}, "10-12,511-512"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(compress(c.numbers).toStdString(), c.expected);
    }
}

} // namespace
