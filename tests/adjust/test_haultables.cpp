/*
 * Changes the haul distance of tables already written to a project and checks the result in the
 * file and in memory. A test stores a table with its lines, takes a job from the fixture and calls
 * the adjustment. This drops the old haul lines, writes new ones behind the own lines, rewrites
 * the note in the name and totals the table again. Besides quotas with a stored rule there are a
 * fixed rule for quota 3532, the transfer hauls of 3131 to 3169 and tables with separate water and
 * land distances. A call that fails must leave both file and memory unchanged.
 */
#include "adjust/haultables.h"

#include "adjustfixture.h"
#include "estimate/entrybuffer.h"

#include <gtest/gtest.h>

namespace {

using entry::kKindHaul;

// One expected haul line. The prices stand in the order base, market, comparison; wh comes last
// with a default so that sheltered cases can leave it out.
struct HaulRow {
    const char* code;
    double de;
    int ljsx;
    std::array<double, 3> prices;
    int wh = 0;
};

void expectHaulRows(const std::vector<StoredDataRow>& got, std::vector<HaulRow> expected, const char* name)
{
    // The sizes must agree before the rows are indexed. A fatal failure here ends only this
    // helper, and the calling test goes on.
    ASSERT_EQ(got.size(), expected.size()) << name;
    for (size_t k = 0; k < expected.size(); ++k) {
        EXPECT_EQ(got[k].code, QString::fromUtf8(expected[k].code)) << name << " #" << k;
        EXPECT_NEAR(got[k].de, expected[k].de, 1e-9) << name << " #" << k;
        EXPECT_EQ(got[k].ljsx, expected[k].ljsx) << name << " #" << k;
        for (size_t p = 0; p < 3; ++p)
            EXPECT_NEAR(got[k].prices[p], expected[k].prices[p], 1e-9) << name << " #" << k << " price " << p;
        EXPECT_EQ(got[k].wh, expected[k].wh) << name << " #" << k;
    }
}

// Quota 6050: one pair on its line 4 ("70-  1- 8"), 0.1 per km beyond 1 km.
class HaulTables : public TableFixture {
protected:
    void SetUp() override
    {
        TableFixture::SetUp();
        setQuota(6050, {{"50-  1- 1", 1}, {"24- 41- 1", 1}, {"70-  2- 3", 1}, {"70-  1- 8", 1}, {"60-  7- 3", 1}});
        setQuota(6051, {{"50-  1- 1", 1}, {"24- 41- 1", 1}, {"70-  2- 3", 1}, {"60-  7- 3", 1}, {"70-  1- 2", 1}});
        setHaulRule(6050, 6051, 1, 1, "km", {{4, 0.1}}, 1);
    }
    // Twelve own lines (the last of the pair's code) and an old haul line.
    void addRuleTable(int gjbxh, const char* name, int wh = 0)
    {
        addTable({gjbxh, 6050, QString::fromUtf8(name), wh});
        // The filler lines have consumption 0 and add nothing to the totals. The own line of the
        // pair's code is priced 1234.567, so a new haul line at 1234.57 shows that the price is
        // rounded when it is taken over.
        addLines(gjbxh, {{"50-  1- 1", 1, {100, 120, 110}}, {" 1- 40- 1", 0}, {" 1- 40- 1", 0}, {" 1- 40- 1", 0},
                         {" 1- 40- 1", 0}, {" 1- 40- 1", 0}, {" 1- 40- 1", 0}, {" 1- 40- 1", 0}, {" 1- 40- 1", 0},
                         {" 1- 40- 1", 0}, {" 1- 40- 1", 0}, {"70-  1- 8", 1, {1234.567, 1300, 1250}},
                         {"70-  1- 8", 3.5, {1234.57, 1300, 1250}, kKindHaul}});
    }
};

TEST_F(HaulTables, RuleTableBeforeAndAfter)
{
    addRuleTable(1, "抓斗挖泥,运距:35km,外海");
    run("insert into fbgc (xh, mc, t1) values (1, '清单1', 1)");

    haul::TableJob j = job();
    // The form is filled from the book's rule and the name alone: the base from the rule, the
    // distance from the note.
    Result<haul::TableHaulForm> form = haul::openTableHaul(j.sources.quotaBook, 6050, QStringLiteral("抓斗挖泥,运距:35km,外海"));
    ASSERT_TRUE(form.ok());
    EXPECT_EQ(form->baseLine, QStringLiteral("本定额基本运距：1km"));
    EXPECT_EQ(form->distance, QStringLiteral("35"));
    EXPECT_TRUE(form->trunkAvailable);

    // 4.6 km is 3.6 beyond the base, rounded to 4 steps, times 0.1 = 0.4. This replaces the old
    // consumption of 3.5 and is not added to it.
    Result<QString> name = haul::adjustTableHaul(j, 1, {QStringLiteral("4.6"), false});
    ASSERT_TRUE(name.ok()) << name.status().text().toStdString();
    EXPECT_EQ(*name, QStringLiteral("抓斗挖泥,运距:4.6km,外海"));
    EXPECT_EQ(tableValue(1, "demc").toString(), *name);
    expectHaulRows(rowsOfKind(1, kKindHaul), {{"70-  1- 8", 0.4, 13, {1234.57, 1300, 1250}}}, "4.6 km");
    // Twelve own lines and one haul line: the new line took the place and the number 13 of the old
    // one.
    EXPECT_EQ(rows(1).size(), 13u);

    // 100 + 1234.57 + 0.4 x 1234.57 at base price; the bill item follows.
    EXPECT_NEAR(tableValue(1, "dejj").toDouble(), 1828.40, 1e-9);
    // The same sum at market price: 120 + 1300 + 0.4 x 1300 = 1940.
    EXPECT_NEAR(tableValue(1, "descj").toDouble(), 1940, 1e-9);
    EXPECT_NEAR(fileValue("select jj from fbgc where xh=1").toDouble(), 1828.40, 1e-9);
    // The totals and the name held in memory have to follow the file, or later work in the session
    // would go on with the old ones.
    EXPECT_NEAR(pricing.tables[0].dejj, 1828.40, 1e-9);
    EXPECT_EQ(pricing.tables[0].demc, *name);
    expectStale();

    // The second run works on the result of the first. The count starts again from the quota's
    // base, and the haul line is once more replaced.
    Result<QString> trunk = haul::adjustTableHaul(j, 1, {QStringLiteral("80.4"), true});
    ASSERT_TRUE(trunk.ok());
    // As quota entry counts it: 59 steps, and the 20 whole km beyond 60 at
    // three quarters; the name says the rule.
    expectHaulRows(rowsOfKind(1, kKindHaul), {{"70-  1- 8", 7.4, 13, {1234.57, 1300, 1250}}}, "80.4 km trunk line");
    EXPECT_EQ(*trunk, QStringLiteral("抓斗挖泥,长江干线,运距:80.4km,外海"));
}

// The trunk-line rule counts kilometres: a haul measured in metres is never
// offered the box, and a ticked box changes neither its lines nor its name.
TEST_F(HaulTables, AHaulInMetresTakesNoTrunkLineRule)
{
    setQuota(6102, {{"50-  1- 1", 1}, {"24- 41- 1", 1}, {"70-  2- 3", 1}, {"70-  1- 8", 1}});
    // The base is 100 m and the step 50 m. The distance of 325 used below is far beyond 60 as a
    // bare number, so a trunk-line rule that ignored the unit would lower the ticked result.
    setHaulRule(6102, 6102, 100, 50, "m", {{4, 0.1}}, 100);
    haul::TableJob j = job();
    Result<haul::TableHaulForm> form = haul::openTableHaul(j.sources.quotaBook, 6102, QStringLiteral("推土,运距:100m"));
    ASSERT_TRUE(form.ok());
    EXPECT_FALSE(form->trunkAvailable);
    EXPECT_FALSE(form->trunkLine);

    std::vector<std::vector<StoredDataRow>> lines;
    std::vector<QString> names;
    // Two equal tables, the first adjusted unticked and the second ticked. Until the name is
    // pushed, the table number is names.size() + 1; afterwards it is names.size(), so the rows
    // must be read after the push.
    for (const bool ticked : {false, true}) {
        addTable({int(names.size()) + 1, 6102, QStringLiteral("推土,运距:100m")});
        addLines(int(names.size()) + 1, {{"50-  1- 1", 1, {100, 120, 110}}, {"24- 41- 1", 1}, {"70-  2- 3", 1},
                                         {"70-  1- 8", 1, {1234.57, 1300, 1250}}});
        Result<QString> name = haul::adjustTableHaul(j, int(names.size()) + 1, {QStringLiteral("325"), ticked});
        ASSERT_TRUE(name.ok()) << name.status().text().toStdString();
        names.push_back(*name);
        lines.push_back(rowsOfKind(int(names.size()), kKindHaul));
    }
    EXPECT_EQ(names[1], names[0]);
    EXPECT_EQ(names[1], QStringLiteral("推土,运距:325m"));
    ASSERT_EQ(lines[1].size(), 1u);
    ASSERT_EQ(lines[0].size(), 1u);
    // Without this check two consumptions of 0 would pass as equal.
    EXPECT_GT(lines[1][0].de, 0);
    EXPECT_DOUBLE_EQ(lines[1][0].de, lines[0][0].de);
}

TEST_F(HaulTables, OffshoreCodesMissingCodesAndTheBase)
{
    // Offshore: the pair's 294 kW tug is looked for as the 441 kW one.
    addTable({1, 6051, QStringLiteral("拖轮作业"), 1});
    // The 294 kW tug is in the table as well, with other prices, so the expected prices tell which
    // of the two lines was used.
    addLines(1, {{"50-  1- 1", 1, {46.2, 104.5, 96.8}, 0, 1}, {"60-  7- 3", 0, {5383.35, 6774.85, 6541.35}},
                 {"60-  7- 5", 1, {9518.5, 11921.94, 11514.75}, 0, 1}});
    haul::TableJob j = job();
    ASSERT_TRUE(haul::adjustTableHaul(j, 1, {QStringLiteral("3"), false}).ok());
    // (3 - 1) x 0.1 = 0.2. The new line carries the offshore mark of its table and the prices of
    // the 441 kW line as they stand; they are not raised again.
    expectHaulRows(rowsOfKind(1, kKindHaul), {{"60-  7- 5", 0.2, 4, {9518.5, 11921.94, 11514.75}, 1}}, "offshore");
    EXPECT_EQ(tableValue(1, "demc").toString(), QStringLiteral("拖轮作业,运距:3km"));

    // A table without the pair's code loses its haul lines and gains none; a
    // distance below the base is raised to it, the note keeps the text typed.
    addTable({2, 6050, QStringLiteral("无运输,运距:9km")});
    // The only machine line is an old haul line of another code, so once it is removed nothing is
    // left to price a new one from.
    addLines(2, {{"50-  1- 1", 1, {100, 120, 110}}, {"70-  2- 3", 2, {403.9, 529.5, 511.2}, kKindHaul}});
    ASSERT_TRUE(haul::adjustTableHaul(j, 2, {QStringLiteral("0.5"), false}).ok());
    EXPECT_TRUE(rowsOfKind(2, kKindHaul).empty());
    EXPECT_EQ(tableValue(2, "demc").toString(), QStringLiteral("无运输,运距:0.5km"));
}

// A distance that is no number (an empty box, what the decimal filter leaves
// of letters, "1,5"), one past the longest distance or a text longer than a
// distance is refused naming the box: nothing is written, and neither
// "运距:km" nor ten thousand digits reach the name.
TEST_F(HaulTables, ADistanceThatIsNoNumberIsRefusedAndChangesNothing)
{
    addRuleTable(1, "抓斗挖泥,运距:35km,外海");
    // Taken once for all cases: since each refused call leaves the table alone, the same table
    // serves for the next.
    const auto before = rows(1);
    haul::TableJob j = job();
    const QString empty = QStringLiteral("运距不能为空，请重新输入！");
    const QString noNumber = QStringLiteral("运距不是数字，请重新输入！");
    const QString beyond = QStringLiteral("运距须在0至100000之间，请重新输入！");
    // The three refusals are kept apart. Thirteen digits still read as a number and exceed the
    // limit, while ten thousand digits are refused as no number at all.
    const std::pair<QString, QString> cases[] = {
        {QString(), empty},   {QStringLiteral("  "), empty},    {QStringLiteral("-"), noNumber},
        {QStringLiteral("."), noNumber}, {QStringLiteral("1,5"), noNumber}, {QStringLiteral("1-2"), noNumber},
        {QStringLiteral("1234567890123"), beyond}, {QString(10000, QLatin1Char('1')), noNumber},
    };
    for (const auto& [text, refusal] : cases) {
        SCOPED_TRACE(text.left(20).toStdString());
        // The check can be called on its own and must agree with what the adjustment does with the
        // same text.
        EXPECT_FALSE(haul::checkDistanceText(text).ok());
        Result<QString> refused = haul::adjustTableHaul(j, 1, {text, false});
        ASSERT_FALSE(refused.ok());
        EXPECT_EQ(refused.status().userText(), refusal);
        EXPECT_EQ(tableValue(1, "demc").toString(), QStringLiteral("抓斗挖泥,运距:35km,外海"));
        EXPECT_EQ(rows(1).size(), before.size());
    }
    // Accepted are a leading zero, blanks around the figure, the upper limit itself and the
    // exponent form.
    for (const char* text : {"080", " 4.6 ", "100000", "1e2"})
        EXPECT_TRUE(haul::checkDistanceText(QString::fromLatin1(text)).ok()) << text;
}

// However long the name grows by its note, it is stored cut to the width of
// a table name.
TEST_F(HaulTables, TheNameWithItsNoteIsCutToTheWidthOfATableName)
{
    const QString longName = QString(35, QChar(0x6316)); // 35 Chinese characters, width 70
    // The byte array made by toUtf8 lives until the end of this statement, so its pointer is valid
    // during the call.
    addRuleTable(1, longName.toUtf8().constData());
    haul::TableJob j = job();
    // The distance lies below the base of 1 km and brings no haul line; it is chosen for its
    // length, to make the note long.
    Result<QString> name = haul::adjustTableHaul(j, 1, {QStringLiteral("0.0000000001"), false});
    ASSERT_TRUE(name.ok()) << name.status().text().toStdString();
    // The name is 70 wide and the comma makes 71. The next character of the note is two wide and
    // would make 73, so the cut falls before it.
    EXPECT_EQ(*name, longName + QStringLiteral(","));
    EXPECT_EQ(tableValue(1, "demc").toString(), *name);
    EXPECT_EQ(pricing.tables[0].demc, *name);
}

TEST_F(HaulTables, FixedRuleOfQuota3532)
{
    // Prices that occur nowhere else, so that a match with the first 60-  7- 9 line would show up
    // at once.
    const std::array<double, 3> tug9early{1, 2, 3};
    const std::array<double, 3> tug10{16420.3, 22086.4, 21326.4};
    const std::array<double, 3> tug9{12880.5, 16662.1, 16089.6};
    const std::array<double, 3> none{};
    const auto table = [&](int gjbxh) {
        addTable({gjbxh, 3532, QStringLiteral("构件远距离运输,运距:40km")});
        // The first 60-7-9 comes before 60-7-10 and is not matched: the codes
        // are matched in their fixed order. 70-8-16 is missing.
        addLines(gjbxh, {{"50-  1- 1", 3, {42, 95, 88}}, {"60-  7- 9", 0, tug9early}, {"60-  7-10", 0.12, tug10, 0, 1},
                         {"60-  7- 9", 0.12, tug9}, {"60-  6- 7", 0.3, {3858.6, 4834.85, 4671.6}},
                         {"60- 11-12", 0.4, {1650.4, 1381.95, 1349.2}}, {"70-  3- 3", 0.05, {942.8, 1103.6, 1076.05}},
                         {"70-  7- 4", 0.04, {765.2, 1021.1, 980.7}}, {"50-  1- 1", 0.3, {42, 95, 88}, kKindHaul}});
    };
    table(1);
    table(2);
    table(3);
    haul::TableJob j = job();

    // The base of 30 km belongs to the quota and does not depend on the rest of the name, here
    // just "x". The trunk-line box is not offered.
    Result<haul::TableHaulForm> form = haul::openTableHaul(j.sources.quotaBook, 3532, QStringLiteral("x,运距:40km"));
    ASSERT_TRUE(form.ok());
    EXPECT_EQ(form->baseLine, QStringLiteral("本定额基本运距：30km"));
    EXPECT_FALSE(form->trunkAvailable);

    ASSERT_TRUE(haul::adjustTableHaul(j, 1, {QStringLiteral("45"), true}).ok());
    // Each consumption is the 15 km beyond the base times a fixed amount per km: 15 x 0.03 = 0.45
    // for labour, 15 x 0.047 = 0.705 for the two tugs. The eight own lines come first, so
    // numbering starts at 9. 70-  8-16, which the table does not hold, is still written, with
    // prices of 0.
    expectHaulRows(rowsOfKind(1, kKindHaul),
                   {{"50-  1- 1", 0.45, 9, {42, 95, 88}},
                    {"60-  7-10", 0.705, 10, tug10, 1},
                    {"60-  7- 9", 0.705, 11, tug9},
                    {"60-  6- 7", 0.45, 12, {3858.6, 4834.85, 4671.6}},
                    {"60- 11-12", 0.9, 13, {1650.4, 1381.95, 1349.2}},
                    {"70-  3- 3", 0.105, 14, {942.8, 1103.6, 1076.05}},
                    {"70-  7- 4", 0.09, 15, {765.2, 1021.1, 980.7}},
                    {"70-  8-16", 0.03, 16, none}},
                   "45 km");
    EXPECT_EQ(tableValue(1, "demc").toString(), QStringLiteral("构件远距离运输,运距:45km"));

    // Just beyond the base the eight lines are written although their consumptions round to 0. At
    // exactly 30 km, tested next, no line is written at all.
    ASSERT_TRUE(haul::adjustTableHaul(j, 2, {QStringLiteral("30.004"), false}).ok());
    const std::vector<Row> zero = rowsOfKind(2, kKindHaul);
    ASSERT_EQ(zero.size(), 8u);
    for (const Row& r : zero)
        EXPECT_EQ(r.de, 0);

    ASSERT_TRUE(haul::adjustTableHaul(j, 3, {QStringLiteral("30"), false}).ok());
    EXPECT_TRUE(rowsOfKind(3, kKindHaul).empty());
    EXPECT_EQ(tableValue(3, "demc").toString(), QStringLiteral("构件远距离运输,运距:30km"));
}

TEST_F(HaulTables, TransferHaulOfQuotas3131To3169)
{
    // The rule gives base and step but no pairs; for these quotas the consumption per step comes
    // from slkm in dy.
    setHaulRule(3131, 3169, 1, 1, "km", {}, 1);
    bookSql(QStringLiteral("delete from dy where de=3150;\ninsert into dy (de, slkm) values (3150, 0.2)"));
    // Entered with its transfer lines: the last line is the old haul line.
    for (int gjbxh : {1, 2, 3}) {
        addTable({gjbxh, 3150, QStringLiteral("方块倒运")});
        // The own line and the old haul line share a code but not their prices, which shows where
        // the new line takes its prices from.
        addLines(gjbxh, {{"50-  1- 1", 1, {42, 95, 88}}, {"70-  2- 3", 0.06, {400, 520, 500}},
                         {"70-  2- 3", 1, {390, 510, 490}, kKindHaul}});
    }
    // Entered without them: the last code priced from the base-price library.
    addTable({4, 3150, QStringLiteral("方块倒运")});
    // Two own lines and no old haul line, which is the other way such a table can stand in the
    // file.
    addLines(4, {{"50-  1- 1", 1, {42, 95, 88}}, {"70-  2- 3", 0.1, {410, 530, 505}}});
    haul::TableJob j = job();

    ASSERT_TRUE(haul::adjustTableHaul(j, 1, {QStringLiteral("6.4"), false}).ok());
    // 5.4 km beyond the base are 5 whole steps, times 0.2 = 1.0. The prices are those of the own
    // line, not of the haul line removed.
    expectHaulRows(rowsOfKind(1, kKindHaul), {{"70-  2- 3", 1.0, 3, {400, 520, 500}}}, "6.4 km");
    ASSERT_TRUE(haul::adjustTableHaul(j, 2, {QStringLiteral("1.4"), false}).ok());
    // 0.4 rounds to no step, yet the line is written with consumption 0; at the base itself,
    // tested next, there is none.
    expectHaulRows(rowsOfKind(2, kKindHaul), {{"70-  2- 3", 0, 3, {400, 520, 500}}}, "1.4 km");
    ASSERT_TRUE(haul::adjustTableHaul(j, 3, {QStringLiteral("1"), false}).ok());
    EXPECT_TRUE(rowsOfKind(3, kKindHaul).empty());
    ASSERT_TRUE(haul::adjustTableHaul(j, 4, {QStringLiteral("6.4"), false}).ok());
    // Here only the base price, 403.9, comes from the library; 530 and 505 are the table's own
    // market and comparison prices.
    expectHaulRows(rowsOfKind(4, kKindHaul), {{"70-  2- 3", 1.0, 3, {403.9, 530, 505}}}, "no transfer lines");
}

TEST_F(HaulTables, FailureLeavesFileAndMemoryAsTheyWere)
{
    setHaulRule(3131, 3169, 1, 1, "km", {}, 1);
    // The rule is found, but the consumption per step is not, so the failure comes after the first
    // lookup has succeeded.
    bookSql(QStringLiteral("delete from dy where de=3150"));
    addTable({1, 3150, QStringLiteral("方块倒运,运距:5km")});
    addLines(1, {{"50-  1- 1", 1, {42, 95, 88}}, {"70-  2- 3", 1, {390, 510, 490}, kKindHaul}});
    // A total that the lines do not give, so any re-totalling in memory would be noticed.
    pricing.tables[0].dejj = 77;
    haul::TableJob j = job();

    Result<QString> failed = haul::adjustTableHaul(j, 1, {QStringLiteral("6"), false});
    ASSERT_FALSE(failed.ok());
    EXPECT_TRUE(failed.status().userText().contains(QStringLiteral("3150")));
    // The old haul line is still there, so nothing removed by the failed call stays removed.
    EXPECT_EQ(rowsOfKind(1, kKindHaul).size(), 1u);
    EXPECT_EQ(tableValue(1, "demc").toString(), QStringLiteral("方块倒运,运距:5km"));
    EXPECT_EQ(pricing.tables[0].dejj, 77);
    EXPECT_EQ(pricing.tables[0].demc, QStringLiteral("方块倒运,运距:5km"));
    expectCurrentInFile();
}

TEST_F(HaulTables, BeforeAndAfterWithNotesAndOffshoreCodes)
{
    const std::array<double, 3> barge{3858.6, 4834.85, 4671.6};
    const std::array<double, 3> tug{5383.35, 6774.85, 6541.35};
    const std::array<double, 3> truck{403.9, 529.5, 511.2};
    // The distances stand twice in a table, as notes in the name and in short form as "Y25,F2";
    // both have to change together.
    addTable({7, 3530, QStringLiteral("砂石水陆联运,水上运距:25km,陆上运距:2km"), 0, QStringLiteral("Y25,F2")});
    addLines(7, {{"50-  1- 1", 4.2, {42, 95, 88}}, {"60-  6- 7", 0.25, barge}, {"60-  7- 3", 0.22, tug},
                 {"70-  2- 3", 0.6, truck}, {"60-  6- 7", 0.168, barge, kKindHaul}, {"60-  7- 3", 0.168, tug, kKindHaul},
                 {"70-  2- 3", 0.16, truck, kKindHaul}});
    haul::TableJob j = job();

    Result<haul::TableRow> row = haul::readTableRow(project, 7);
    ASSERT_TRUE(row.ok());
    // Works on a row already read, so opening the form needs no further query.
    const haul::WaterLandForm form = haul::openWaterLandTable(*row);
    EXPECT_EQ(form.water, QStringLiteral("25"));
    EXPECT_EQ(form.land, QStringLiteral("2"));

    Result<QString> name = haul::adjustWaterLandTable(j, 7, {QStringLiteral("61"), QStringLiteral("2"), true});
    ASSERT_TRUE(name.ok()) << name.status().text().toStdString();
    // The water lines count 0.007 x (59 + 0.75) = 0.41825, rounded to 0.418. The land line is one
    // km beyond the first at 0.16. The four own lines are followed by numbers 5 to 7.
    expectHaulRows(rowsOfKind(7, kKindHaul),
                   {{"60-  6- 7", 0.418, 5, barge}, {"60-  7- 3", 0.418, 6, tug}, {"70-  2- 3", 0.16, 7, truck}}, "61 km");
    EXPECT_EQ(*name, QStringLiteral("砂石水陆联运,水上运距:61km,陆上运距:2km,长江干线"));
    // The short form follows the name. In the total checked next, each line is rounded before the
    // sum: 2567.73 for the own lines and 1612.89 + 2250.24 + 64.62 for the haul give 6495.48,
    // where rounding only at the end would give 6495.49.
    EXPECT_EQ(tableValue(7, "yl1").toString(), QStringLiteral("Y61,F2"));
    // Re-totalled: the own lines and the three new haul lines at base price.
    EXPECT_NEAR(tableValue(7, "dejj").toDouble(), 6495.48, 1e-9);
    // The tables in memory are indexed by table number less one, so table 7 is at 6.
    EXPECT_EQ(pricing.tables[6].demc, *name);
    expectStale();

    // Again, unticked: still three haul lines, the trunk-line note gone.
    ASSERT_TRUE(haul::adjustWaterLandTable(j, 7, {QStringLiteral("61"), QStringLiteral("2"), false}).ok());
    // Without the trunk line all 60 km beyond the first count in full: 60 x 0.007 = 0.42.
    expectHaulRows(rowsOfKind(7, kKindHaul),
                   {{"60-  6- 7", 0.42, 5, barge}, {"60-  7- 3", 0.42, 6, tug}, {"70-  2- 3", 0.16, 7, truck}}, "again");
    EXPECT_EQ(tableValue(7, "demc").toString(), QStringLiteral("砂石水陆联运,水上运距:61km,陆上运距:2km"));

    // A note-less offshore table: distances of 0 count as the first km, the
    // 441 kW tug is the second water code, every row carries the factor mark.
    addTable({8, 3527, QStringLiteral("块石水陆联运"), 1});
    addLines(8, {{"50-  1- 1", 6.5, {46.2, 104.5, 96.8}, 0, 1}});
    const haul::WaterLandForm empty = haul::openWaterLandTable(*haul::readTableRow(project, 8));
    EXPECT_EQ(empty.water, QStringLiteral("0"));
    ASSERT_TRUE(haul::adjustWaterLandTable(j, 8, {empty.water, empty.land, false}).ok());
    // The three lines are written even with consumption 0. The table has no line of their codes,
    // so their prices are 0.
    expectHaulRows(rowsOfKind(8, kKindHaul),
                   {{"60-  6- 7", 0, 2, {}, 1}, {"60-  7- 5", 0, 3, {}, 1}, {"70-  2- 7", 0, 4, {}, 1}}, "offshore");
    EXPECT_EQ(tableValue(8, "demc").toString(), QStringLiteral("块石水陆联运,水上运距:0km,陆上运距:0km"));
}

} // namespace
