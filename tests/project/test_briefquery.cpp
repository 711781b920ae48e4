#include "project/briefquery.h"

#include "estimate/projectfixture.h"

namespace {

using Row = std::array<QString, 3>;

class BriefQuery : public ProjectFixture {
protected:
    briefquery::Summary read()
    {
        Result<briefquery::Summary> s = briefquery::read(project);
        EXPECT_TRUE(s.ok()) << s.status().text().toStdString();
        return s.ok() ? *s : briefquery::Summary();
    }
    void addPricedTable(int gjbxh, double degcl, int degclsl, double dejj, double descj, double debxj,
                        double tzxs = 1)
    {
        addTable({gjbxh, degcl, degclsl, tzxs, 0, {dejj, descj, debxj}});
    }
};

} // namespace

// Without a fee result the tables are taken as the fee run takes them into
// its basis: the quota unit's price times the coefficient, over the unit
// quantity, to the cent, times the quantity, in whole yuan.
TEST_F(BriefQuery, WithoutAFeeResultTheTablesCountAsTheFeeRunCountsThem)
{
    // 7.07 x 1.05 / 10 = 0.74235 -> 0.74 a unit, x 12500 = 9250 (the price
    // without the coefficient, 0.71, gave 8875).
    addPricedTable(1, 12500, 10, 7.07, 7.07, 7.07, 1.05);
    // 10.4 in whole yuan is 10, twice: 20, as the fee basis holds them.
    addPricedTable(2, 1, 1, 10.4, 10.4, 0.3);
    addPricedTable(3, 1, 1, 10.4, 10.4, 0.3);
    // 104 per 10 units, 2.5 units: 10.40 x 2.5 = 26; a coefficient of 0 is 1.
    addPricedTable(4, 2.5, 10, 104, 0, 0, 0);
    // A unit quantity of 0 adds nothing (and fails nothing).
    addPricedTable(5, 3, 0, 1000, 1000, 1000);

    const briefquery::Summary s = read();
    EXPECT_FALSE(s.hasFeeResult);
    EXPECT_EQ(s.cells[0], (Row{"9296", "9270", "9250"}));
    for (int row = 1; row < 5; ++row)
        EXPECT_EQ(s.cells[size_t(row)], Row{}) << "row " << row;

    Result<Prices> direct = briefquery::directCostFromTables(project);
    ASSERT_TRUE(direct.ok());
    EXPECT_EQ(*direct, (Prices{9296, 9270, 9250}));
}

TEST_F(BriefQuery, AFileWithoutTablesOrFeesShowsZeros)
{
    EXPECT_EQ(read().cells[0], (Row{"0", "0", "0"}));
}

// With a fee result the rows show the figures every other document shows:
// the total as it rounds and the fees what it leaves after the direct cost,
// the special fees and the surcharge, so that the rows add up to the total.
TEST_F(BriefQuery, AFeeResultFillsRowsTwoToFiveAddingUpToTheTotal)
{
    addPricedTable(1, 1, 1, 5000, 5000, 5000); // not used once fees are calculated
    // 2000.4 + 200.4 + 10.4 + 2.4 = 2213.6 -> 2214: the fees show 202, not
    // the 200 they round to on their own.
    run("insert into gystableres (jjzjf, dezjf, bxjzjf, sgfjj, sgf, sgfbxj, zxf, xxgcf1, xxgcf2, xxgcf3, jjgcfhj, "
        "gcfhj, bxjgcfhj) values (1000.444, 2000.4, 1500.4, 100.4, 200.4, 150.4, 10.4, 1.4, 2.4, 3.4, 1112.644, "
        "2213.6, 1664.6)");
    briefquery::Summary s = read();
    EXPECT_TRUE(s.hasFeeResult);
    EXPECT_EQ(s.cells[0], (Row{"1000", "2000", "1500"}));
    EXPECT_EQ(s.cells[1], (Row{"102", "202", "152"}));
    EXPECT_EQ(s.cells[2], (Row{"", "10", "10"}));
    EXPECT_EQ(s.cells[3], (Row{"", "2", "3"}));
    EXPECT_EQ(s.cells[4], (Row{"", "2214", "1665"}));

    // The total is the one the run stored, 0 included, as the main results
    // and the fee overview show it: the parts make no other total of their own.
    run("update gystableres set gcfhj = 0");
    s = read();
    EXPECT_EQ(s.cells[1], (Row{"102", "200", "152"}));
    EXPECT_EQ(s.cells[4], (Row{"", "0", "1665"}));

    // A walked project: 1203957.3 + 222988.35 = 1426945.65 -> 1426946, so
    // the fees are 222989 as on the estimate table, not 222988.
    run("delete from gystableres");
    run("insert into gystableres (jjzjf, dezjf, bxjzjf, sgfjj, sgf, sgfbxj, zxf, xxgcf1, xxgcf2, xxgcf3, jjgcfhj, "
        "gcfhj, bxjgcfhj) values (882216.3, 1203957.3, 1137801, 211983.26, 222988.35, 220803.66, 0, 0, 0, 0, "
        "1094199.56, 1426945.65, 1358604.66)");
    s = read();
    EXPECT_EQ(s.cells[1], (Row{"211984", "222989", "220804"}));
    EXPECT_EQ(s.cells[4], (Row{"", "1426946", "1358605"}));
}

// A fee result older than the tables is marked, so the window can say that
// its figures are the last run's; a current one, or none, is not.
TEST_F(BriefQuery, AFeeResultOlderThanTheTablesIsMarkedStale)
{
    EXPECT_FALSE(read().feesStale); // no fee result
    run("delete from qfhzb1");
    run("insert into qfhzb1 (qfid) values (0)");
    EXPECT_FALSE(read().feesStale); // a mark without a result: nothing to be stale
    run("insert into gystableres (jjzjf, dezjf, bxjzjf) values (100, 200, 300)");
    EXPECT_TRUE(read().feesStale);
    run("update qfhzb1 set qfid = 1");
    EXPECT_FALSE(read().feesStale);
}

TEST_F(BriefQuery, HeaderLabelsCarryTheirCaptions)
{
    run("update info set gcdh='Q7', gcmc='码头', gcjldw=null, gcsl=1, bzr='甲', jhr='乙', bzrq='2026-1-9', "
        "djdq=12, gys=2, wh=0");
    briefquery::Summary s = read();
    EXPECT_EQ(s.caption, "简明查询-码头");
    EXPECT_EQ(s.gcdhlbl, "工程代号：Q7");
    EXPECT_EQ(s.gcdwlbl, "工程单位：");
    EXPECT_EQ(s.gcdwllbl, "工程单位量： 1");
    EXPECT_EQ(s.bzrlbl, "编制人：甲");
    EXPECT_EQ(s.jhrlbl, "校核人：乙");
    EXPECT_EQ(s.bzrqlbl, "编制日期：2026-1-9");
    EXPECT_EQ(s.djdqlbl, "单价地区： 12");
    EXPECT_EQ(s.gclxlbl, "工程类型：预算/内海");

    run("update info set gys=1, wh=-1, gcsl=2.5");
    s = read();
    EXPECT_EQ(s.gclxlbl, "工程类型：概算/外海");
    EXPECT_EQ(s.gcdwllbl, "工程单位量： 2.5");
}
