/*
 * Tests the shift price of ships and machines, which is built from a base amount, a fixed extra
 * amount and up to four consumables with their quantities. The fixture adds its own codes to a
 * copy of the shift cost library and to a new price file, then opens both as the sources for the
 * calculation. The tests compare computed prices for each selector, check which missing rows make
 * the calculation fail, and follow the result into the price file. The last one recomputes the
 * shipped codes and compares them with the shipped prices.
 */
#include "estimate/shiftprice.h"

#include "common/database.h"
#include "project/unitpricefile.h"
#include "support/fixtures.h"
#include "support/teststate.h"

#include <gtest/gtest.h>

using namespace pricing;

namespace {

// Codes of our own next to the shipped demo rows of stb.mdb; unit prices of
// the shipped dj file: 50-  1- 2 at 98/90, 13-167- 8 at 7.1/6.8.
const char* const kShiftRows = R"SQL(
insert into cjclbh (clid, clbh1, clbh2, clbh3, clbh4) values (90, 'T1', 'T2', null, null);
insert into cjclbh (clid, clbh1, clbh2, clbh3, clbh4) values (91, '50-  1- 2', null, '13-167- 8', '24- 41- 4');
insert into cjclbh (clid, clbh1, clbh2, clbh3, clbh4) values (92, 'ZZ-  0- 0', '50-  1- 2', '13-167- 8', null);
insert into cjclbh (clid, clbh1, clbh2, clbh3, clbh4) values (94, 'ZZ-  0- 1', 'ZZ-  0- 2', null, null);
insert into cjclid (cjbh, cjclid) values ('70- 90- 1', 90);
insert into cjclid (cjbh, cjclid) values ('70- 90- 2', 91);
insert into cjclid (cjbh, cjclid) values ('70- 90- 3', 92);
insert into cjclid (cjbh, cjclid) values ('70- 90- 4', 93);
insert into cjclid (cjbh, cjclid) values ('70- 90- 5', 94);
insert into cjclid (cjbh, cjclid) values ('70- 90- 7', 99);
insert into cjclid (cjbh, cjclid) values ('70- 90- 8', 91);
insert into elfy (de, sl1, sl2, sl3, sl4, je) values ('70- 90- 1', 0.04, 0.04, 0, 0, 0);
insert into elfy (de, sl1, sl2, sl3, sl4, je) values ('70- 90- 2', 2, 5, 7, 9, 1.5);
insert into elfy (de, sl1, sl2, sl3, sl4, je) values ('70- 90- 3', 5, 1, 0.333, 0, 0);
insert into elfy (de, sl1, sl2, sl3, sl4, je) values ('70- 90- 5', 1, 1, 0, 0, 0.003);
insert into elfy (de, sl1, sl2, sl3, sl4, je) values ('70- 90- 7', 1, 0, 0, 0, 0);
insert into elfy (de, sl1, sl2, sl3, sl4, je) values ('70- 90- 8', 1, 0, 0, 0, 0);
insert into yljj (de, jj) values ('70- 90- 1', 10);
insert into yljj (de, jj) values ('70- 90- 2', 100);
insert into yljj (de, jj) values ('70- 90- 3', 10);
insert into yljj (de, jj) values ('70- 90- 4', 100);
insert into yljj (de, jj) values ('70- 90- 5', 100.004);
insert into yljj (de, jj) values ('70- 90- 6', 50);
insert into yljj (de, jj) values ('70- 90- 7', 50)
)SQL";

// At 0.1 and a quantity of 0.04 each of these costs 0.004, which is too little to survive rounding
// to two decimals.
const char* const kPriceRows = R"SQL(
insert into cljg (clbh, clscj, clbxj) values ('T1', 0.1, 0.1);
insert into cljg (clbh, clscj, clbxj) values ('T2', 0.1, 0.1)
)SQL";

// The order in SetUp matters: the files must exist before the rows are added, and the rows must be
// committed before the sources are opened for the tests.
class ShiftPrice : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir.stock(QStringLiteral("stb.mdb"));
        ASSERT_TRUE(unitpricefile::create(fixtures::programDir(), dir.path(), 0,
                                          unitpricefile::IdentityRow::RegionOnly)
                        .ok());
        state.programDir = dir.path();
        state.project.priceLibPath = dir.file(QStringLiteral("dj0.djk"));
        // Both files are filled over the same connection name, one after the other. The inner
        // block ends the transaction and the database handle before the connection is closed,
        // since Qt expects no handle to be in use at that point.
        for (auto [file, sql] : {std::pair{"stb.mdb", kShiftRows}, std::pair{"dj0.djk", kPriceRows}}) {
            {
                Result<QSqlDatabase> fixture = db::open(QStringLiteral("fixture"), dir.file(file));
                ASSERT_TRUE(fixture.ok());
                db::Transaction rows(*fixture);
                fixtures::execSql(*fixture, QString::fromUtf8(sql));
                ASSERT_TRUE(rows.commit().ok());
            }
            db::close(QStringLiteral("fixture"));
        }
        Result<ShiftPriceSources> opened = OpenShiftPriceSources(state, state.project);
        ASSERT_TRUE(opened.ok()) << opened.status().text().toStdString();
        sources = *opened;
    }
    void TearDown() override
    {
        // The sources hold database handles, so they are emptied before the connections are
        // closed.
        sources = ShiftPriceSources();
        db::closeAll();
    }

    // Returns market and comparison price, or -1 and -1 if the code has no row. The optional count
    // lets a test tell an edited row from a second one, as the prices alone would not show a
    // duplicate.
    std::pair<double, double> cljgRow(const char* code, int* rows = nullptr)
    {
        Result<QSqlQuery> q = db::exec(sources.priceLib, "select clscj, clbxj from cljg where clbh=?",
                                       {QString::fromUtf8(code)});
        std::pair<double, double> found{-1, -1};
        int count = 0;
        while (q.ok() && q->next()) {
            found = {q->value(0).toDouble(), q->value(1).toDouble()};
            ++count;
        }
        if (rows)
            *rows = count;
        return found;
    }

    fixtures::WorkDir dir;
    TestState state;
    ShiftPriceSources sources;
};

} // namespace

TEST_F(ShiftPrice, PriceFollowsTheShiftRuleForBothSelectors)
{
    // In the first case the sum 0.008 would round to 0.01 and give 10.01 if it were rounded once
    // at the end; rounding after each consumable keeps it at 0. In the third, the comparison price
    // is 90 + 6.8 x 0.333 = 92.2644, rounded to 92.26, plus 10.
    const struct {
        const char* name;
        const char* code;
        double market;
        double comparison;
    } cases[] = {
        // Two consumables costing 0.004 each: the running total is rounded after each.
        {"0.004 per consumable", "70- 90- 1", 10.00, 10.00},
        // Position 2 empty: only consumable 1 counts (98 x 2 + 100 + 1.5).
        {"list ends at an empty position", "70- 90- 2", 297.50, 281.50},
        // ZZ is not priced and its amount 5 is ignored; the next ones count:
        // 98 x 1 = 98, then 7.1 x 0.333 = 2.3643 -> 100.36, + 10.
        {"unpriced consumable skipped", "70- 90- 3", 110.36, 102.26},
        {"no consumption row", "70- 90- 4", 100.00, 100.00},
        // Nothing priced: round2(100.004 + 0.003).
        {"no priced consumable", "70- 90- 5", 100.01, 100.01},
        // Shipped rows: a set of three consumables, a set of two with a tie.
        {"shipped ship", "60-  7- 3", 6774.85, 6541.35},
        {"shipped machine, tie rounds up", "70-  1- 8", 754.29, 728.21},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString code = QString::fromUtf8(c.code);
        Result<double> market = VesselShiftPrice(state, state.project, code, 1);
        ASSERT_TRUE(market.ok()) << market.status().text().toStdString();
        EXPECT_DOUBLE_EQ(*market, c.market);
        // Selector 1 asks for the market price. Any other value tried here, even 0, gives the
        // comparison price.
        for (int selector : {2, 3, 0}) {
            Result<double> comparison = VesselShiftPrice(state, state.project, code, selector);
            ASSERT_TRUE(comparison.ok());
            EXPECT_DOUBLE_EQ(*comparison, c.comparison) << "selector " << selector;
        }
    }
}

TEST_F(ShiftPrice, UnpricedConsumablesAreNamed)
{
    Result<ShiftPrices> prices = ComputeShiftPrices(sources, "70- 90- 3");
    ASSERT_TRUE(prices.ok());
    // The skipped consumable is reported by its code, although the calculation succeeds. The
    // caller can then warn that the price leaves something out.
    EXPECT_EQ(prices->unpricedConsumables, QStringList{"ZZ-  0- 0"});
    prices = ComputeShiftPrices(sources, "70- 90- 2");
    ASSERT_TRUE(prices.ok());
    // An empty position ends the list and is not a consumable without a price, so nothing is
    // reported.
    EXPECT_TRUE(prices->unpricedConsumables.isEmpty());
}

TEST_F(ShiftPrice, MissingLibraryRowsFailAndWriteNothing)
{
    // The first three codes each lack a different row. A missing consumption row is different:
    // code 70- 90- 4 has none and still gets its base amount as the price.
    for (const char* code : {"70- 90- 6",   // no cjclid row
                             "70- 90- 7",   // consumption row, set without cjclbh row
                             "70- 90- 8",   // no yljj row
                             "70-  9- 9"}) { // unknown everywhere
        SCOPED_TRACE(code);
        EXPECT_FALSE(VesselShiftPrice(state, state.project, code, 1).ok());
        EXPECT_FALSE(RecalcVesselShiftPrice(sources, code).ok());
        int rows = 0;
        cljgRow(code, &rows);
        // The failure has to come before the write, or the price file would gain a row without a
        // valid price.
        EXPECT_EQ(rows, 0);
    }
}

TEST_F(ShiftPrice, RecalcAddsTheRowOnceAndEditsItAfterwards)
{
    int rows = 0;
    cljgRow("70- 90- 4", &rows);
    ASSERT_EQ(rows, 0);
    // Without consumption the price is the base amount of 100 for both columns.
    ASSERT_TRUE(RecalcVesselShiftPrice(sources, "70- 90- 4").ok());
    EXPECT_EQ(cljgRow("70- 90- 4", &rows), (std::pair{100.0, 100.0}));
    EXPECT_EQ(rows, 1);

    ASSERT_TRUE(db::run(sources.priceLib, "update cljg set clscj=1, clbxj=2 where clbh='70- 90- 2'").ok());
    // By the second round both codes have a row, so the calculation has to find and edit it. An
    // insert each time would raise the count above 1.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(RecalcVesselShiftPrice(sources, "70- 90- 2").ok());
        ASSERT_TRUE(RecalcVesselShiftPrice(sources, "70- 90- 4").ok());
    }
    EXPECT_EQ(cljgRow("70- 90- 2", &rows), (std::pair{297.5, 281.5}));
    EXPECT_EQ(rows, 1);
    cljgRow("70- 90- 4", &rows);
    EXPECT_EQ(rows, 1);
}

TEST_F(ShiftPrice, ShippedShiftCostsAgreeWithShippedUnitPrices)
{
    // The template's ship and machine prices are meant to be what the shift
    // rule gives from the template's consumable prices.
    Result<QSqlQuery> codes = db::exec(sources.shiftCosts, "select cjbh from cjclid where cjbh not like '70- 90-%'");
    ASSERT_TRUE(codes.ok());
    int checked = 0;
    while (codes->next()) {
        const QString code = codes->value(0).toString();
        Result<ShiftPrices> prices = ComputeShiftPrices(sources, code);
        ASSERT_TRUE(prices.ok()) << code.toStdString();
        // The pairs are compared exactly, so the computed prices must be rounded to the same
        // doubles as the stored ones. A code without a price row would show up as -1 and -1.
        EXPECT_EQ(cljgRow(code.toUtf8().constData()), (std::pair{prices->market, prices->comparison}))
            << code.toStdString();
        ++checked;
    }
    // Without this check the test would pass on an empty list of codes.
    EXPECT_GT(checked, 0);
}
