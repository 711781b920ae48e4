#include "analysisfixture.h"

#include "analysis/reporttables.h"

#include <QStringList>

namespace {

using namespace analysis;

// Texts of the first column `sql` selects from the result file.
class ReportTables : public AnalysisFixture {
protected:
    QStringList texts(const char* sql)
    {
        QStringList out;
        for (const QSqlRecord& r : rows(sql))
            out.append(r.value(0).toString());
        return out;
    }

    // One project with labour, materials (one at two prices, one the base-price
    // library lacks, a supplementary one), ships and machines of the quota book
    // and two supplementary items, analysed.
    void analysedProject()
    {
        base("50-  1- 1", "人工", nullptr, "工日", 42);
        base(" 4-  1- 4", "水泥", "32.5", "t", 330);
        base(" 9- 10- 1", "方桩", nullptr, "m3", 1150, 1);
        base("13-167- 7", "柴油", "机械用", "kg", 5.6);
        base("13-167- 8", "柴油", "船舶用", "kg", 5.4);
        base("24- 41- 4", "淡水", "船舶用", "t", 4);
        base("24- 53- 1", "电", nullptr, "kWh", 0.65);
        base("50-  1- 2", "船员", nullptr, "工日", 44);
        base("50-  1- 3", "司机", nullptr, "工日", 43);
        base("27- 46- 1", "其他材料费", nullptr, "%", 0);
        base("60-  7- 3", "拖轮", "294kW", "艘班", 5383.35);
        base("70-  1- 2", "挖掘机", "1m3", "台班", 953.94, 1);
        base("70-  5-21", "搅拌机", "400L", "台班", 108.01);
        base("70- 12- 1", "机械", nullptr, "台班", 100);
        price("13-167- 7", 7.2, 6.9);
        price("13-167- 8", 7.1, 6.8);
        price("24- 41- 4", 6.5, 6);
        price("50-  1- 2", 98, 90);
        price("50-  1- 3", 0, 80); // no market price: no line in the price tables
        price("60-  7- 3", 6774.85, 6541.35);
        price("70-  1- 2", 1139.54, 1110.49);
        price("70-  5-21", 200, 190);
        price("70- 12- 1", 300, 290);
        lib("stb.mdb",
            "insert into cjclid (cjbh, cjclid) values ('60-  7- 3', 1);\n"
            "insert into cjclid (cjbh, cjclid) values ('70-  1- 2', 2);\n"
            "insert into cjclid (cjbh, cjclid) values ('70-  5-21', 3);\n"
            "insert into cjclbh (clid, clbh1, clbh2, clbh3) values (1, '50-  1- 2', '13-167- 8', '24- 41- 4');\n"
            "insert into cjclbh (clid, clbh1, clbh2) values (2, '50-  1- 3', '13-167- 7');\n"
            "insert into cjclbh (clid, clbh1, clbh2) values (3, '50-  1- 3', '24- 53- 1');\n"
            "insert into elfy (de, sl1, sl2, sl3, sl4, je) values ('60-  7- 3', 1, 2, 0, 0, 0);\n"
            "insert into elfy (de, sl1, sl2, sl3, sl4, je) values ('70-  1- 2', 1, 60, 0, 0, 0);\n"
            "insert into elfy (de, sl1, sl2, sl3, sl4, je) values ('70-  5-21', 1, 40, 0, 0, 0)");
        lib("bccl.mdb",
            "insert into bccj (cjbh, cjmc, cjgg, cjdw, cjlx, ylfy, cl1, \"1\", cl2, \"2\", cl3, \"3\", cl4, \"4\", cjjj) "
            "values ('BJ001', '泵车', '60m3/h', '台班', 2, 100, '50-  1- 3', 1, '13-167- 7', 0, '27- 49- 1', 5, "
            "'13-167- 8', 3, 900);\n"
            "insert into bccj (cjbh, cjmc, cjgg, cjdw, cjlx, ylfy, cl1, \"1\", cl2, \"2\", cjjj) "
            "values ('BJ002', '吊车', NULL, '台班', 2, 50, '27- 49- 1', 0, '13-  8- 1', 2, 500)");
        lib("zck.mdb",
            "insert into clfx (clbh, zcxh, clxh) values (' 4-  1- 4', 4, 1);\n"
            "insert into clfx (clbh, zcxh, clxh) values ('13-167- 7', 13, 12);\n"
            "insert into clfx (clbh, zcxh, clxh) values (' 1-  5- 1', 1, 1)");
        for (int t = 1; t <= 5; ++t)
            table(t, 1, 1);
        lines(1, {
                     {"50-  1- 1", 2, 42, 95, 88},
                     {" 4-  1- 4", 1, 330, 400, 390},
                     {" 9- 10- 1", 1, 1150, 1200, 1180},
                     {"13-167- 7", 3, 5.6, 7.2, 6.9},
                     {"55-  1- 1", 1, 10, 11, 12},
                     {"BC001", 1, 80, 90, 85},
                     {"27- 46- 1", 2},
                     {"50-  1- 2", 1, 44, 98, 90},
                     {"60-  7- 3", 2, 5383.35, 6774.85, 6541.35},
                     {"70- 11-35", 3},
                 });
        lines(2, {{" 4-  1- 4", 1, 330, 420, 390}});
        lines(3, {{"70-  1- 2", 1, 953.94, 1139.54, 1110.49}, {"70- 12- 1", 1, 100, 300, 290}});
        lines(4, {{"BJ001", 1, 900, 1000, 950}, {"BJ002", 1, 500, 600, 550}});
        lines(5, {{"70-  5-21", 1, 108.01, 200, 190}});
        analyse();
    }
};

TEST_F(ReportTables, LabourMaterialListAddsTheConsumablesOfShipsAndMachines)
{
    analysedProject();
    ASSERT_TRUE(BuildLabourMaterialList(project, state, state.project).ok());
    struct Row {
        const char* xh;
        const char* code;
        const char* name;
        double clyl;
        double jjdj, jjscj, jjbxj;
    };
    const Row expected[] = {
        {"1", "50-  1- 1", "人工", 2, 42, 95, 88},
        // The quota's own crew day and 1 per shift x 2 shifts of the tug:
        // every crew day in the one row.
        {"2", "50-  1- 2", "船员", 1 + 2, 44, 98, 90},
        {"3", " 4-  1- 4", "水泥", 1, 330, 400, 390},
        {"4", " 4-  1- 4", "水泥", 1, 330, 420, 390},
        {"5*", " 9- 10- 1", "方桩", 1, 1150, 1200, 1180},
        {"6", "13-167- 7", "柴油", 3 + 60, 5.6, 7.2, 6.9}, // the machine's diesel joins the material's row
        {"7", "55-  1- 1", "N/A", 1, 10, 11, 12},
        {"8*", "BC001", "N/A", 1, 80, 90, 85},
        // The tug's 2 per shift x 2 shifts, and the 3 BJ001 burns: fuel and
        // power are the tables' counts, which take every component of a
        // supplementary item, the one after its vessel tax too.
        {"9", "13-167- 8", "柴油", 4 + 3, 5.4, 7.1, 6.8},
        {"10", "50-  1- 3", "司机", 3, 43, 0, 80},          // machine, electric machine, BJ001
        {"11", "24- 53- 1", "电", 40, 0.65, 0, 0},          // no price in the region: 0
        {"12", "13-  8- 1", "N/A", 2, 0, 0, 0},             // BJ002 after its skipped "27- 49- 1"
    };
    const std::vector<QSqlRecord> list = rows("select * from glqd order by rowid");
    ASSERT_EQ(list.size(), std::size(expected));
    for (size_t i = 0; i < list.size(); ++i) {
        SCOPED_TRACE(expected[i].xh);
        EXPECT_EQ(text(list[i], "xh"), QString::fromLatin1(expected[i].xh));
        EXPECT_EQ(text(list[i], "cldh"), QString::fromUtf8(expected[i].code));
        EXPECT_EQ(text(list[i], "clmc"), QString::fromUtf8(expected[i].name));
        EXPECT_DOUBLE_EQ(number(list[i], "clyl"), expected[i].clyl);
        EXPECT_DOUBLE_EQ(number(list[i], "jjdj"), expected[i].jjdj);
        EXPECT_DOUBLE_EQ(number(list[i], "jjscj"), expected[i].jjscj);
        EXPECT_DOUBLE_EQ(number(list[i], "jjbxj"), expected[i].jjbxj);
    }
    // Copied rows carry the range list of gllist1.
    EXPECT_EQ(text(list[3], "deh"), "2");
}

TEST_F(ReportTables, VesselListTakesShipsMachinesAndSupplementaryItems)
{
    analysedProject();
    ASSERT_TRUE(BuildVesselList(project).ok());
    EXPECT_EQ(texts("select xh || ' ' || cldh from cjqd order by rowid"),
              QStringList({"1 60-  7- 3", "2 70-  1- 2", "3 70-  5-21", "4 70- 12- 1", "5* BJ001", "6* BJ002"}));
    EXPECT_EQ(texts("select clyl from cjqd where cldh='60-  7- 3'"), QStringList({"2"}));
}

TEST_F(ReportTables, PriceTablesNumberTheShiftCostResourcesByTheirPlace)
{
    analysedProject();
    ASSERT_TRUE(BuildLabourMaterialPriceTable(project, state, state.project).ok());
    // 50-  1- 3 has no market price: number 9 is left out; 13-  8- 1 has no
    // row: 12 is left out.
    EXPECT_EQ(texts("select xh from clsyk order by rowid"),
              QStringList({"1", "2", "3", "4*", "5", "6", "7*", "8", "10", "11", "13"}));
    const std::vector<QSqlRecord> diesel = rows("select * from clsyk where xh='11'");
    ASSERT_EQ(diesel.size(), 1u);
    EXPECT_EQ(text(diesel[0], "clmc"), "柴油");
    EXPECT_EQ(text(diesel[0], "clgg"), "机械用");
    EXPECT_DOUBLE_EQ(number(diesel[0], "cljj"), 5.6);
    EXPECT_DOUBLE_EQ(number(diesel[0], "clscj"), 7.2);
    EXPECT_DOUBLE_EQ(number(diesel[0], "clbxj"), 6.9);

    ASSERT_TRUE(BuildVesselPriceTable(project, state, state.project).ok());
    // A machine whose base price the user keeps is not marked here.
    EXPECT_EQ(texts("select xh || ' ' || clmc from clsyk order by rowid"),
              QStringList({"1 拖轮", "2 挖掘机", "3 搅拌机", "4 机械", "5* 泵车", "6* 吊车"}));

    ASSERT_TRUE(BuildAllUnitPriceTable(project, state, state.project).ok());
    EXPECT_EQ(texts("select xh from clsyk order by rowid"),
              QStringList({"1", "2", "3", "4*", "5", "6", "7", "8*", "9", "10", "11*", "12*", "13*", "14", "16",
                           "17", "19"}));
}

// The price tables hold no code: a resource no library names any more (here
// a material the base-price library lacks and a supplementary material the
// supplementary library lacks) is printed by its code, not as three "N/A".
TEST_F(ReportTables, APriceTableLineNoLibraryNamesShowsItsCode)
{
    analysedProject();
    for (Status (*build)(const QSqlDatabase&, const AppSettings&, const OpenProject&) :
         {BuildLabourMaterialPriceTable, BuildAllUnitPriceTable}) {
        ASSERT_TRUE(build(project, state, state.project).ok());
        EXPECT_EQ(texts("select clmc || '|' || clgg || '|' || cldw || '|' || clscj from clsyk "
                        "where clgg = 'N/A' order by rowid"),
                  QStringList({"55-  1- 1 N/A|N/A|N/A|11.0", "BC001 N/A|N/A|N/A|90.0"}));
    }
    // Items deleted from their libraries after the analysis (a self-compiled
    // mix leaves the base-price library so) read N/A from then on, as the
    // delete warns, their prices kept; the analysis still holds their names.
    lib("zqjjk.mdb", "delete from nhcl where clbh = ' 9- 10- 1'");
    lib("bccl.mdb", "delete from bccj where cjbh = 'BJ002'");
    ASSERT_TRUE(BuildAllUnitPriceTable(project, state, state.project).ok());
    EXPECT_EQ(texts("select clmc || '|' || clgg || '|' || cldw || '|' || clscj from clsyk "
                    "where clgg = 'N/A' order by rowid"),
              QStringList({"9- 10- 1 N/A|N/A|N/A|1200.0", "55-  1- 1 N/A|N/A|N/A|11.0", "BC001 N/A|N/A|N/A|90.0",
                           "BJ002 N/A|N/A|N/A|600.0"}));
}

TEST_F(ReportTables, AMissingUnitPriceFileKeepsThePreviousPriceTable)
{
    analysedProject();
    ASSERT_TRUE(BuildLabourMaterialPriceTable(project, state, state.project).ok());
    const QStringList before = texts("select xh from clsyk order by rowid");
    project = QSqlDatabase();
    db::closeAll();
    ASSERT_TRUE(QFile::rename(dir.file("dj0.djk"), dir.file("dj0.old")));
    project = *db::open(QStringLiteral("ProjectDb"), resultfile::path(dir.path(), "P1"));

    for (Status (*build)(const QSqlDatabase&, const AppSettings&, const OpenProject&) : {BuildLabourMaterialPriceTable, BuildAllUnitPriceTable}) {
        Status status = build(project, state, state.project);
        EXPECT_FALSE(status.ok());
        EXPECT_FALSE(status.userText().isEmpty());
        EXPECT_EQ(texts("select xh from clsyk order by rowid"), before);
    }
    ASSERT_TRUE(BuildVesselPriceTable(project, state, state.project).ok());
    EXPECT_EQ(texts("select xh from clsyk order by rowid").size(), 6);
}

TEST_F(ReportTables, MainMaterialAnalysisListsMaterialsConsumablesAndTables)
{
    analysedProject();
    ASSERT_TRUE(db::run(project, "insert into gljfxb (gjbxh) values (99)").ok());
    ASSERT_TRUE(BuildMainMaterialAnalysis(project, state, state.project).ok());
    // The main materials used, then each consumable once as the scan meets it
    // (machine diesel again, after the main material of the same code).
    EXPECT_EQ(texts("select gjbxh || ' ' || clbh from clzhfx order by rowid"),
              QStringList({"1  4-  1- 4", "2 13-167- 7", "3 13-167- 8", "4 13-167- 7", "5 13-  8- 1",
                           "6 24- 53- 1"}));
    // Tables with those lines, then the tables of ships and machines that
    // burn fuel or power (BJ001's diesel comes after its "27- 49- 1"): the
    // electric machine of table 5 brings its table, whose power the labour
    // and material list counts.
    EXPECT_EQ(texts("select gjbxh from gljfxb order by gjbxh"), QStringList({"1", "2", "3", "4", "5"}));
}

// Lists over an empty analysis are empty.
TEST_F(ReportTables, ListsOfAProjectWithoutLinesAreEmpty)
{
    analyse();
    ASSERT_TRUE(BuildLabourMaterialList(project, state, state.project).ok());
    ASSERT_TRUE(BuildVesselList(project).ok());
    EXPECT_TRUE(rows("select * from glqd").empty());
    EXPECT_TRUE(rows("select * from cjqd").empty());
}

TEST_F(ReportTables, CompositeMaterialPricesListEveryMixAtItsPrices)
{
    base("26-  1- 1", "普通砼", "C15", "m3", 150);
    base("26- 43- 2", "灰浆", nullptr, "m3", 600.123);
    table(1, 1, 1);
    table(2, 1, 1);
    lines(1, {{"26-  1- 1", 1, 150, 160, 155}});
    lines(2, {{"26-  1- 1", 1, 150, 170, 165}, {"26- 43- 2", 1, 600.123, 610, 605}});
    analyse();
    Result<int> built = BuildCompositeMaterialPrices(project);
    ASSERT_TRUE(built.ok());
    EXPECT_EQ(*built, 3);
    EXPECT_EQ(texts("select fhclmc || '|' || cljj || '|' || clscj || '|' || clbxj from fhclb order by rowid"),
              QStringList({"普通砼  C15|150.0|160.0|155.0", "普通砼  C15|150.0|170.0|165.0", "灰浆  |600.123|610.0|605.0"}));

    ASSERT_TRUE(db::run(project, "delete from data").ok());
    analyse();
    built = BuildCompositeMaterialPrices(project);
    ASSERT_TRUE(built.ok());
    EXPECT_EQ(*built, 0);
    EXPECT_TRUE(rows("select * from fhclb").empty());
}

// Each amount in whole yuan, labour as it rounds, material and ship/machine
// made to add up to the direct cost as the printed estimate splits them.
TEST_F(ReportTables, MainResultsRoundEachAmountAndSplitThePartsAsTheEstimate)
{
    ASSERT_TRUE(db::run(project, "insert into cgb (dezjf) values (7)").ok());
    Result<bool> built = BuildMainResults(project);
    ASSERT_TRUE(built.ok());
    EXPECT_FALSE(*built); // no fee result: the table stays
    EXPECT_EQ(texts("select dezjf from cgb"), QStringList({"7"}));

    // Market: 200 + 399 + 400 is two short of 1001, one more each for
    // material and ship/machine (not both to material). Base: one over 1000,
    // taken from material. Comparison: no material, the difference all to
    // ship/machine.
    ASSERT_TRUE(db::run(project,
                        "insert into gystableres (dezjf, dergf, declf, decjf, jjzjf, jjrgf, jjclf, jjcjf, bxjzjf, "
                        "bxjrgf, bxjclf, bxjcjf, sgf, sgfjj, sgfbxj, gcfhj, jjgcfhj, bxjgcfhj) "
                        "values (1000.6, 200.4, 399.4, 400.4, 999.5, 100.5, 600.6, 298.6, 10.49, 0.5, 0, 8.4, "
                        "12.5, 13.49, 14.51, 2000.5, 1999.4, 3000)")
                    .ok());
    for (int run = 0; run < 2; ++run) {
        built = BuildMainResults(project);
        ASSERT_TRUE(built.ok());
        EXPECT_TRUE(*built);
    }
    const std::vector<QSqlRecord> result = rows("select * from cgb");
    ASSERT_EQ(result.size(), 1u);
    const std::pair<const char*, double> expected[] = {
        {"dezjf", 1001}, {"jjzjf", 1000}, {"bxzjf", 10},  {"derg", 200},   {"rgjj", 101},  {"rgbxj", 1},
        {"clde", 400},   {"cljj", 600},   {"clbxj", 0},   {"cjde", 401},   {"cjjj", 299},  {"cjbxj", 9},
        {"sgf", 13},     {"sgfjj", 13},   {"sgfbxj", 15}, {"gcf", 2001},   {"gcfjj", 1999}, {"gcfbxj", 3000},
    };
    for (const auto& [column, value] : expected)
        EXPECT_DOUBLE_EQ(number(result[0], column), value) << column;
}

// Supplementary materials by name within their class, library main materials,
// and the fuel and water of ships and machines through zck's rates.
TEST_F(ReportTables, MainMaterialSummaryByClass)
{
    base(" 4-  1- 4", "水泥", "32.5", "t", 330);
    base(" 5-  9- 1", "中粗砂", nullptr, "m3", 55);
    base("13-167- 7", "柴油", "机械用", "kg", 5.6);
    for (const char* code : {"60-  7- 3", "70-  1- 2", "70-  2- 3", "70-  2- 4"}) {
        base(code, "船机", nullptr, "台班", 100);
        price(code, 100, 100);
    }
    lib("zck.mdb",
        "insert into zck (clbh, zcxh, clxh, dwrate) values (' 4-  1- 4', 4, 1, 1);\n"
        "insert into zck (clbh, zcxh, clxh, dwrate) values (' 5-  9- 1', 5, 1, 1);\n"
        "insert into zck (clbh, zcxh, clxh, dwrate) values ('13-167- 7', 13, 12, 1000);\n"
        "insert into zck (clbh, zcxh, clxh, dwrate) values ('13-167- 8', 13, 12, 1000);\n"
        "insert into zck (clbh, zcxh, clxh, dwrate) values ('13-  8- 1', 13, 1, 1000);\n"
        "insert into zck (clbh, zcxh, clxh, dwrate) values ('24- 41- 1', 24, 5, 1);\n"
        "insert into zck (clbh, zcxh, clxh, dwrate) values ('24- 53- 1', 24, 6, 1)");
    lib("stb.mdb",
        "insert into cjclid (cjbh, cjclid) values ('60-  7- 3', 1);\n"
        "insert into cjclid (cjbh, cjclid) values ('70-  1- 2', 2);\n"
        "insert into cjclid (cjbh, cjclid) values ('70-  2- 3', 3);\n"
        "insert into cjclid (cjbh, cjclid) values ('70-  2- 4', 3);\n"
        "insert into cjclbh (clid, clbh1, clbh2, clbh3) values (1, '50-  1- 2', '13-167- 8', '24- 41- 4');\n"
        "insert into cjclbh (clid, clbh1, clbh2, clbh3, clbh4) values (2, '50-  1- 3', '13-167- 7', NULL, '24- 53- 1');\n"
        "insert into cjclbh (clid, clbh1, clbh2) values (3, '50-  1- 3', '13-  8- 1');\n"
        "insert into elfy (de, sl1, sl2, sl3, sl4) values ('60-  7- 3', 1, 400, 3, 0);\n"
        "insert into elfy (de, sl1, sl2, sl3, sl4) values ('70-  1- 2', 1, 50, 0, 10);\n"
        "insert into elfy (de, sl1, sl2, sl3, sl4) values ('70-  2- 3', 1, 0.3, 0, 0);\n"
        "insert into elfy (de, sl1, sl2, sl3, sl4) values ('70-  2- 4', 1, 0.3, 0, 0)");
    lib("bccl.mdb",
        "insert into bccltab (clbh, clmc, cldw) values ('BC001', 'A', 'm');\n"
        "insert into bccltab (clbh, clmc, cldw) values ('BC002', 'B', 'kg');\n"
        "insert into bccltab (clbh, clmc, cldw) values ('BC003', 'A', 'm');\n"
        "insert into bccltab (clbh, clmc, cldw) values ('BC004', 'C', 't');\n"
        "insert into bccltab (clbh, clmc, cldw) values ('BC005', 'D', 'm3');\n"
        "insert into clfx (zcxh, clbh) values (5, 'BC001');\n"
        "insert into clfx (zcxh, clbh) values (5, 'BC002');\n"
        "insert into clfx (zcxh, clbh) values (5, 'BC003');\n"
        "insert into clfx (zcxh, clbh) values (26, 'BC005');\n"
        "insert into bccj (cjbh, cjmc, cjdw, cjlx, cl1, \"1\", cl2, \"2\") "
        "values ('BJ001', '泵车', '台班', 2, '24- 41- 1', 2, '13-167- 8', 100)");
    table(1, 1, 1);
    lines(1, {
                 {" 4-  1- 4", 1.23456},
                 {" 5-  9- 1", 0.0001}, // rounds to 0: its row goes again
                 {"13-167- 7", 5},
                 {"BC001", 1.0004},
                 {"BC002", 2},
                 {"BC003", 0.5},
                 {"BC004", 1}, // no class: class 0, which no report shows
                 {"BC005", 3}, // 20 + 26
                 {"60-  7- 3", 2},
                 {"70-  1- 2", 0.5},
                 {"70-  2- 3", 1}, // petrol 0.3 kg per machine: the table's 0.6 kg is 0.001 t
                 {"70-  2- 4", 1},
                 {"BJ001", 1},
             });
    analyse();
    Result<int> built = BuildMainMaterialSummary(project, state, state.project);
    ASSERT_TRUE(built.ok()) << built.status().text().toStdString();
    const std::vector<QSqlRecord> summary = rows("select * from zcsyk order by rowid");
    struct Row {
        int zcxh, clxh;
        const char* name;
        const char* unit;
        double clyl;
    };
    const Row expected[] = {
        {4, 1, "水泥 32.5", "t", 1.235},
        // the library's diesel in kg; the ships' diesel in t a row of its
        // own: 0.8 + 0.025 + 0.1
        {13, 12, "柴油 机械用", "kg", 5},
        {5, 100, "A", "m", 1.5},
        {5, 100, "B", "kg", 2},
        {0, 100, "C", "t", 1},
        {26, 100, "D", "m3", 3},
        {13, 12, "柴油", "t", 0.925},
        {13, 1, "汽油", "t", 0.001},
        {24, 5, "水", "t", 2},
    };
    ASSERT_EQ(summary.size(), std::size(expected));
    EXPECT_EQ(*built, static_cast<int>(std::size(expected)));
    for (size_t i = 0; i < summary.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(summary[i].value("zcxh").toInt(), expected[i].zcxh);
        EXPECT_EQ(summary[i].value("clxh").toInt(), expected[i].clxh);
        EXPECT_EQ(text(summary[i], "clmc"), QString::fromUtf8(expected[i].name));
        EXPECT_EQ(text(summary[i], "cldw"), QString::fromUtf8(expected[i].unit));
        EXPECT_NEAR(number(summary[i], "clyl"), expected[i].clyl, 1e-9);
    }
}

// The diesel a ship burns is counted in tonnes: it joins the library's
// diesel row when that row counts in tonnes too, and stands in a row of its
// own beside a diesel row in kilograms.
TEST_F(ReportTables, ShipDieselJoinsTheDieselRowOfItsOwnUnitOnly)
{
    lib("zck.mdb",
        "insert into zck (clbh, zcxh, clxh, dwrate) values ('13-167- 7', 13, 12, 1000);\n"
        "insert into zck (clbh, zcxh, clxh, dwrate) values ('13-167- 8', 13, 12, 1000)");
    lib("stb.mdb",
        "insert into cjclid (cjbh, cjclid) values ('60-  7- 3', 1);\n"
        "insert into cjclbh (clid, clbh1, clbh2) values (1, '50-  1- 2', '13-167- 8');\n"
        "insert into elfy (de, sl1, sl2) values ('60-  7- 3', 1, 400)");
    base("60-  7- 3", "拖轮", nullptr, "艘班", 100);
    price("60-  7- 3", 100, 100);
    table(1, 1, 1);
    lines(1, {{"13-167- 7", 5}, {"60-  7- 3", 1}});
    struct Row {
        const char* name;
        const char* unit;
        double clyl;
    };
    const struct {
        const char* unit; // of the library's diesel
        std::vector<Row> rows;
    } cases[] = {
        {"kg", {{"柴油 机械用", "kg", 5}, {"柴油", "t", 0.4}}},
        {"t", {{"柴油 机械用", "t", 5.4}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit);
        lib("zqjjk.mdb", "delete from nhcl where clbh = '13-167- 7'");
        base("13-167- 7", "柴油", "机械用", c.unit, 5.6);
        state.project.labourAnalysisDone = false;
        analyse();
        Result<int> built = BuildMainMaterialSummary(project, state, state.project);
        ASSERT_TRUE(built.ok()) << built.status().text().toStdString();
        const std::vector<QSqlRecord> summary = rows("select * from zcsyk order by rowid");
        ASSERT_EQ(summary.size(), c.rows.size());
        for (size_t i = 0; i < summary.size(); ++i) {
            EXPECT_EQ(summary[i].value("zcxh").toInt(), 13);
            EXPECT_EQ(summary[i].value("clxh").toInt(), 12);
            EXPECT_EQ(summary[i].value("clmc").toString(), QString::fromUtf8(c.rows[i].name));
            EXPECT_EQ(summary[i].value("cldw").toString(), QString::fromUtf8(c.rows[i].unit));
            EXPECT_NEAR(summary[i].value("clyl").toDouble(), c.rows[i].clyl, 1e-9);
        }
    }
}

TEST_F(ReportTables, MainMaterialSummaryOfLabourAloneIsEmpty)
{
    base("50-  1- 1", "人工", nullptr, "工日", 42);
    table(1, 1, 1);
    lines(1, {{"50-  1- 1", 1, 42}});
    analyse();
    Result<int> built = BuildMainMaterialSummary(project, state, state.project);
    ASSERT_TRUE(built.ok());
    EXPECT_EQ(*built, 0);
}

TEST_F(ReportTables, VesselSummaryCountsShiftsInCodeOrder)
{
    base("60-  7- 3", "拖轮", "294kW", "艘班", 5383.35);
    base("60-  6- 7", "驳船", nullptr, "艘班", 3858.6);
    base("70- 12- 1", "机械", nullptr, "台班", 100);
    for (const char* code : {"60-  7- 3", "60-  6- 7", "70- 12- 1"})
        price(code, 100, 100);
    table(1, 250, 100, 0);
    lines(1, {{"BJ2", 1}, {"60-  7- 3", 5}}); // 250 x 5 / 100 = 12.5 shifts of the tug
    table(2, 10, 1, 1.2);
    lines(2, {{"60-  7- 3", 0.1}, {"70- 11-35", 3}, {"70- 12- 1", 0.2}, {"60-  6- 7", 0}, {"BJ10", 0}});
    analyse();
    Result<int> built = BuildVesselSummary(project);
    ASSERT_TRUE(built.ok()) << built.status().text().toStdString();
    EXPECT_EQ(*built, 4);
    // "BJ10" sorts before "BJ2"; a ship line of zero is left out, a
    // supplementary one is not.
    EXPECT_EQ(texts("select xh || '|' || cjbh || '|' || mc || '|' || bz || '|' || dw || '|' || sl from cjtotal "
                    "order by rowid"),
              QStringList({"1|60-  7- 3|拖轮|294kW|艘班|13.7", "2|70- 12- 1|机械||台班|2.4",
                           "3*|BJ10|N/A|N/A|N/A|0.0", "4*|BJ2|N/A|N/A|N/A|2.5"}));

    ASSERT_TRUE(db::run(project, "delete from data where ljbh not like '70- 11%'").ok());
    analyse();
    built = BuildVesselSummary(project);
    ASSERT_TRUE(built.ok());
    EXPECT_EQ(*built, 0);
    EXPECT_TRUE(rows("select * from cjtotal").empty());
}

TEST_F(ReportTables, VesselSummaryNeedsTheAnalysedNames)
{
    table(1, 1, 1);
    lines(1, {{"70- 13- 1", 1}}); // a machine group the analysis leaves out
    analyse();
    Result<int> built = BuildVesselSummary(project);
    ASSERT_FALSE(built.ok());
    EXPECT_TRUE(built.status().userText().contains("70- 13- 1"));
}

} // namespace
