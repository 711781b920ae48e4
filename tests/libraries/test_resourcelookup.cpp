/*
 * Checks how a lookup leads from a type to its groups and on to their items, and how it searches
 * both price libraries by name. Each test gets a finder opened on two named connections to files
 * stocked in its own work folder. Type numbers give groups and group codes give items, while ships
 * and machines go by their position in the machine list. Results come as listings: rows plus a
 * flag that tells whether the list was cut short. One test opens further lookups on the program's
 * own libraries and compares what they reach with the item table itself.
 */
#include "support/teststate.h"
#include "common/database.h"
#include "libraries/resourcelookup.h"
#include "support/fixtures.h"

#include <set>

#include <gtest/gtest.h>

namespace {

// The two connections live under fixed names, BasePriceDb and SuppLibDb, so a test can fetch one
// by name. TearDown must close them, as the next test opens the same names again.
class ResourceLookupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir.stock(QStringLiteral("zqjjk.mdb"));
        dir.stock(QStringLiteral("bccl.mdb"));
        state.programDir = fixtures::programDir();
        state.workDir = dir.path();
        Result<QSqlDatabase> base = db::open(QStringLiteral("BasePriceDb"), dir.file(QStringLiteral("zqjjk.mdb")));
        Result<QSqlDatabase> supp = db::open(QStringLiteral("SuppLibDb"), dir.file(QStringLiteral("bccl.mdb")));
        ASSERT_TRUE(base.ok() && supp.ok());
        // A code that does not begin with "BC" but whose name holds 橡胶. The name search has to
        // find this row and the supplementary list has to leave it out.
        fixtures::execSql(*supp, QStringLiteral("insert into bccltab (clbh, clmc, cldw, cljj) values ('XJ1', '旧橡胶板', 'm2', 0.5)"));
        Result<lookup::ResourceLookup> opened = lookup::ResourceLookup::open(state, *base, *supp);
        ASSERT_TRUE(opened.ok()) << opened.status().text().toStdString();
        finder.emplace(*opened);
    }
    void TearDown() override
    {
        // The finder was opened on both connections, so it has to go before they are closed.
        finder.reset();
        db::closeAll();
    }

    // Keeps the order of the rows, so comparing with an expected vector checks the sorting as well
    // as the content.
    static std::vector<QString> codes(const lookup::Listing<lookup::Item>& listing)
    {
        std::vector<QString> result;
        for (const lookup::Item& item : listing.rows)
            result.push_back(item.code);
        return result;
    }

    fixtures::WorkDir dir;
    TestState state;
    std::optional<lookup::ResourceLookup> finder;
};

class ResourceLookup : public ResourceLookupTest {};

TEST_F(ResourceLookup, TheTypeListStartsWithLabourAndHoldsNoMachines)
{
    Result<std::vector<lookup::TypeEntry>> types = finder->materialTypes();
    ASSERT_TRUE(types.ok());
    // Fatal on purpose: the at() calls below would throw on a shorter list.
    ASSERT_GE(types->size(), 3u);
    EXPECT_EQ(types->at(0).number, 50);
    EXPECT_EQ(types->at(0).text, QStringLiteral("1. 人工"));
    EXPECT_EQ(types->at(1).text, QStringLiteral("2. 其他"));
    for (const lookup::TypeEntry& entry : *types)
        EXPECT_LT(entry.number, 100);
    // Number 50 is put first as labour and must not turn up a second time at its usual place
    // further down.
    EXPECT_EQ(std::count_if(types->begin(), types->end(), [](const lookup::TypeEntry& e) { return e.number == 50; }), 1);

    Result<std::vector<lookup::TypeEntry>> machines = finder->machineTypes();
    ASSERT_TRUE(machines.ok());
    EXPECT_EQ(machines->at(0).text, QStringLiteral("1. 挖泥船"));
    EXPECT_EQ(machines->size(), 23u);
}

TEST_F(ResourceLookup, ShipAndMachinePositionsNameTheirCodeGroups)
{
    // The cases pin both ends of every run of positions: 0 to 11 give groups 1 to 12 of "60", 12
    // to 18 give groups 1 to 7 of "70", 19 jumps to group 11, and 20 to 22 go back to groups 8 to
    // 10. The group number is padded with blanks to three places, so 1 is "  1" and 12 is " 12".
    const struct {
        int position;
        const char* group;
    } cases[] = {{0, "60-  1"}, {11, "60- 12"}, {12, "70-  1"}, {18, "70-  7"}, {19, "70- 11"}, {20, "70-  8"}, {22, "70- 10"}};
    for (const auto& c : cases)
        EXPECT_EQ(lookup::machineCodeGroup(c.position), QString::fromUtf8(c.group)) << c.position;
    EXPECT_FALSE(lookup::machineCodeGroup(23).has_value());

    // Position 19 is the one out of sequence. Counting straight on from 18 would list group 8 here
    // instead of 11.
    Result<lookup::Listing<lookup::Item>> items = finder->machineItems(19);
    ASSERT_TRUE(items.ok());
    EXPECT_EQ(codes(*items), (std::vector<QString>{"70- 11- 1", "70- 11-35"}));
    Result<lookup::Listing<lookup::Item>> tugs = finder->machineItems(6);
    ASSERT_TRUE(tugs.ok());
    EXPECT_EQ(codes(*tugs), (std::vector<QString>{"60-  7- 3", "60-  7- 5", "60-  7- 9", "60-  7-10"}));
    EXPECT_EQ(tugs->rows.at(0).detail, QStringLiteral("294kW"));
    EXPECT_EQ(tugs->rows.at(0).basePrice, QStringLiteral("5383.35"));
}

TEST_F(ResourceLookup, GroupsLeadToTheirItems)
{
    Result<lookup::Listing<lookup::Group>> labour = finder->groups(50);
    ASSERT_TRUE(labour.ok());
    ASSERT_EQ(labour->rows.size(), 1u);
    EXPECT_EQ(labour->rows[0].code, QStringLiteral("50-  1"));
    Result<lookup::Listing<lookup::Item>> items = finder->groupItems(labour->rows[0].code);
    ASSERT_TRUE(items.ok());
    EXPECT_EQ(codes(*items), (std::vector<QString>{"50-  1- 1", "50-  1- 2", "50-  1- 3"}));
    // An item without size text shows an empty one.
    EXPECT_TRUE(items->rows[0].detail.isEmpty());
}

// The group table comes with the program: whatever a shipped base-price
// library holds is found by type and group (ships and machines by their code
// groups), so no item is reachable by its name alone.
TEST_F(ResourceLookup, EveryItemOfTheShippedBasePriceLibrariesIsReachedByTypeAndGroup)
{
    for (const char* file : {"zqjjk.mdb", "zqjjk3.mdb", "zqjjk4.mdb"}) {
        SCOPED_TRACE(file);
        const QString path = fixtures::programDir() + QString::fromLatin1(file);
        Result<QSqlDatabase> base = db::open(QStringLiteral("ShippedBase"), path, db::Access::ReadOnly);
        ASSERT_TRUE(base.ok()) << base.status().text().toStdString();
        // Only the base library changes from round to round; the supplementary connection is the
        // one SetUp opened.
        Result<lookup::ResourceLookup> shipped =
            lookup::ResourceLookup::open(state, *base, db::connection(QStringLiteral("SuppLibDb")));
        ASSERT_TRUE(shipped.ok());

        std::set<QString> reached;
        // A fatal assertion in this lambda leaves only the lambda, not the test. The check on cut
        // matters because a shortened list would make its dropped items look unreachable.
        auto take = [&reached](const Result<lookup::Listing<lookup::Item>>& items) {
            ASSERT_TRUE(items.ok());
            EXPECT_FALSE(items->cut);
            for (const lookup::Item& item : items->rows)
                reached.insert(item.code);
        };
        Result<std::vector<lookup::TypeEntry>> types = shipped->materialTypes();
        ASSERT_TRUE(types.ok());
        for (const lookup::TypeEntry& type : *types) {
            Result<lookup::Listing<lookup::Group>> groups = shipped->groups(type.number);
            ASSERT_TRUE(groups.ok());
            for (const lookup::Group& group : groups->rows)
                take(shipped->groupItems(group.code));
        }
        Result<std::vector<lookup::TypeEntry>> machines = shipped->machineTypes();
        ASSERT_TRUE(machines.ok());
        for (int position = 0; position < int(machines->size()); ++position)
            take(shipped->machineItems(position));

        QStringList unreached;
        // Reads the codes straight from the table, past the lookup, so the lookup is not measured
        // against itself. Codes are compared as whole strings, blanks included.
        for (const QVariant& code : fixtures::column(path, QStringLiteral("select clbh from nhcl order by clbh")))
            if (!reached.count(code.toString()))
                unreached << code.toString();
        EXPECT_TRUE(unreached.isEmpty()) << unreached.join(QStringLiteral(" | ")).toStdString();
        // Frees the name, which the next round opens again for another file.
        db::close(QStringLiteral("ShippedBase"));
    }
}

TEST_F(ResourceLookup, NameSearchIsCaseSensitiveAndCoversItsWholeTable)
{
    Result<lookup::Listing<lookup::Item>> found = finder->searchNames(lookup::Category::QuotaMaterial, QStringLiteral("E-44"));
    ASSERT_TRUE(found.ok());
    EXPECT_EQ(codes(*found), std::vector<QString>{"13- 90- 1"});
    // Both quota categories search the same rows, so it is the small "e" that empties this result
    // and not the change of category.
    Result<lookup::Listing<lookup::Item>> lower = finder->searchNames(lookup::Category::QuotaMachine, QStringLiteral("e-44"));
    ASSERT_TRUE(lower.ok());
    EXPECT_TRUE(lower->rows.empty());
    // Under either quota category ships, machines and materials alike.
    Result<lookup::Listing<lookup::Item>> tugs = finder->searchNames(lookup::Category::QuotaMaterial, QStringLiteral("拖轮"));
    ASSERT_TRUE(tugs.ok());
    EXPECT_EQ(tugs->rows.size(), 4u);
    // The supplementary search is not limited to "BC" codes, the list is.
    Result<lookup::Listing<lookup::Item>> rubber = finder->searchNames(lookup::Category::SuppMaterial, QStringLiteral("橡胶"));
    ASSERT_TRUE(rubber.ok());
    EXPECT_EQ(codes(*rubber), (std::vector<QString>{"BC001", "BC002", "XJ1"}));
    Result<lookup::Listing<lookup::Item>> listed = finder->suppMaterials(lookup::kSuppListRows);
    ASSERT_TRUE(listed.ok());
    EXPECT_EQ(codes(*listed), (std::vector<QString>{"BC001", "BC002"}));
    EXPECT_EQ(listed->rows[0].basePrice, QStringLiteral("85"));
    Result<lookup::Listing<lookup::Item>> empty = finder->searchNames(lookup::Category::SuppMachine, QString());
    ASSERT_TRUE(empty.ok());
    EXPECT_EQ(empty->rows.size(), 2u);
}

TEST_F(ResourceLookup, ListsStopAtTheirCapacity)
{
    // Two "BC" rows exist, so a capacity of 1 returns one row and sets the flag.
    Result<lookup::Listing<lookup::Item>> one = finder->suppMaterials(1);
    ASSERT_TRUE(one.ok());
    EXPECT_EQ(one->rows.size(), 1u);
    EXPECT_TRUE(one->cut);
    Result<lookup::Listing<lookup::Item>> all = finder->suppMachines(false, lookup::kSuppOptionRows);
    ASSERT_TRUE(all.ok());
    EXPECT_FALSE(all->cut);
}

} // namespace
