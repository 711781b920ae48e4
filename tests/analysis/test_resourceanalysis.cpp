#include "analysisfixture.h"

#include "common/progress.h"

#include <QStringList>

namespace {

using analysis::AnalyseResources;

class ResourceAnalysis : public AnalysisFixture {
protected:
    void SetUp() override
    {
        AnalysisFixture::SetUp();
        base("50-  1- 1", "人工", nullptr, "工日", 42);
        base(" 4-  1- 4", "水泥", "32.5", "t", 330);
        base("26-  1- 1", "普通砼", "C15", "m3", 150);
        base(" 9- 10- 1", "方桩", nullptr, "m3", 1150, 1);
        base(" 1-  5- 1", "钢筋", "Ⅰ级", "t", 3600);
        base(" 5-  9- 1", "中粗砂", nullptr, "m3", 55);
        lib("bccl.mdb",
            "insert into bccltab (clbh, clmc, clgg, cldw) values ('BC001', '止水带', '651型', 'm');\n"
            "insert into clfx (zcxh, clxh, clbh, dwrate) values (7, 1, 'BC001', 1);\n"
            "insert into clfx (zcxh, clxh, clbh, dwrate) values (1, 1, ' 1-  5- 1', 1)");
    }

    void addShipsAndMachines()
    {
        base("60-  7- 3", "拖轮", "294kW", "艘班", 5383.35);
        base("60- 11-12", "特种船", nullptr, "艘班", 800);
        base("70-  1- 2", "挖掘机", "", "台班", 953.94);
        base("70- 12- 1", "机械", "12组", "台班", 100);
        lib("stb.mdb",
            "insert into cjclid (cjbh, cjclid) values ('60-  7- 3', 1);\n"
            "insert into cjclbh (clid, clbh1, clbh2, clbh3, clbh4) values (1, '50-  1- 2', '13-167- 8', '24- 41- 4', NULL);\n"
            "insert into elfy (de, sl1, sl2, sl3, sl4, je) values ('60-  7- 3', 1, 2, 3, 9, 12.5);\n"
            "insert into yljj (de, jj) values ('60-  7- 3', 1000)");
        // 98.005 and 90.015 end on a cent tie; 24- 41- 4 has no price.
        price("50-  1- 2", 98.005, 90.015);
        price("13-167- 8", 7.1, 6.8);
        price("70-  1- 2", 1139.54, 1110.49); // stb.mdb does not know it: its price is never worked out
        price("70- 12- 1", 300, 290);
        lib("bccl.mdb",
            "insert into bccj (cjbh, cjmc, cjgg, cjdw, cjlx, ylfy, cl1, \"1\", cl2, \"2\", cl3, \"3\", cl4, \"4\", cjjj) "
            "values ('BJ001', '起重船', '100t', '艘班', 1, 500, '50-  1- 2', 1, '13-167- 8', 10, '24- 41- 4', 2, "
            "'13-167- 8', 100, 2000)");
    }
};

struct Expected {
    const char* glxh;
    const char* code;
    const char* name;
    const char* spec;
    const char* unit;
    double clyl;
    int cllx;
    double jjdj, jjscj, jjbxj;
};

void expectList(const std::vector<QSqlRecord>& rows, std::initializer_list<Expected> expected)
{
    ASSERT_EQ(rows.size(), expected.size());
    size_t i = 0;
    for (const Expected& e : expected) {
        const QSqlRecord& r = rows[i++];
        SCOPED_TRACE(e.code);
        EXPECT_EQ(text(r, "glxh"), QString::fromUtf8(e.glxh));
        EXPECT_EQ(text(r, "cldh"), QString::fromUtf8(e.code));
        EXPECT_EQ(text(r, "clmc"), QString::fromUtf8(e.name));
        if (e.spec)
            EXPECT_EQ(r.value("clgg"), QVariant(QString::fromUtf8(e.spec)));
        else
            EXPECT_TRUE(r.value("clgg").isNull());
        EXPECT_EQ(text(r, "cldw"), QString::fromUtf8(e.unit));
        EXPECT_DOUBLE_EQ(number(r, "clyl"), e.clyl);
        EXPECT_EQ(r.value("cllx").toInt(), e.cllx);
        EXPECT_DOUBLE_EQ(number(r, "jjdj"), e.jjdj);
        EXPECT_DOUBLE_EQ(number(r, "jjscj"), e.jjscj);
        EXPECT_DOUBLE_EQ(number(r, "jjbxj"), e.jjbxj);
    }
}

class RecordingProgress : public Progress {
public:
    void setText(const QString& text) override { texts.append(text); }
    void setValue(int, int) override {}
    QStringList texts;
};

// Labour, mixes with their components, names and classes from the libraries,
// prices of the first line, bracketed and zero lines.
TEST_F(ResourceAnalysis, ListsLabourAndMaterialsOncePerCode)
{
    table(1, 30, 10, 0); // tzxs 0 counts as 1: every de of table 1 weighs 3
    lines(1, {
                 {"50-  1- 1", 2, 42, 95, 88},
                 {"26-  1- 1", 2, 150, 160, 155},
                 {" 4-  1- 4", 0.5, 330, 400, 390, 10}, // component: 2 x 0.5 x 1 x 30 / 10 = 3
                 {" 5-  9- 1", 1, 55, 60, 58, 0, 1},    // bracketed material: no row
                 {"55-  1- 1", 1, 10, 11, 12},          // unknown to the base-price library
                 {" 9- 10- 1", 0.1, 1150, 1200, 1180},  // base price kept by the user
                 {" 1-  5- 1", 0.2, 3600, 4000, 3900},  // class from bccl.clfx
                 {"BC001", 1, 80, 90, 85},
                 {"BC009", 1, 70, 75, 72},              // unknown supplementary material
                 {"50-  1- 1", 1, 42, 95, 88, 0, 1},    // bracketed labour counts
             });
    table(2, 10, 1, 1.2);
    lines(2, {
                 {"50-  1- 1", 0.5, 42, 99, 88},        // 0.5 x 1.2 x 10 = 6
                 {" 4-  1- 4", 0.25, 330, 410, 390},    // another price: the row keeps table 1's
                 {" 5- 60- 1", 0, 1, 1, 1},             // zero consumption: no row
             });
    RecordingProgress progress;
    ASSERT_TRUE(AnalyseResources(project, state, state.project, &progress).ok());

    expectList(rows("select * from gllist order by rowid"),
               {
                   {"001", "50-  1- 1", "人工", "", "工日", 15, 0, 42, 95, 88},
                   {"002", "26-  1- 1", "普通砼", "C15", "m3", 6, 0, 150, 160, 155},
                   {"003", " 4-  1- 4", "水泥", "32.5", "t", 6, 0, 330, 400, 390},
                   {"004", "55-  1- 1", "N/A", "N/A", "N/A", 3, 0, 10, 11, 12},
                   {"005", " 9- 10- 1", "方桩", "", "m3", 0.3, 10, 1150, 1200, 1180},
                   {"006", " 1-  5- 1", "钢筋", "Ⅰ级", "t", 0.6, 1, 3600, 4000, 3900},
                   {"007", "BC001", "止水带", "651型", "m", 3, 27, 80, 90, 85},
                   {"008", "BC009", "N/A", "N/A", "N/A", 3, 20, 70, 75, 72},
               });
    EXPECT_TRUE(state.project.labourAnalysisDone);
    EXPECT_EQ(fixtures::value(resultfile::path(dir.path(), "P1"), "select gljfx_id from info").toInt(), 1);
    EXPECT_EQ(progress.texts, QStringList({analysis::kAnalysingText, QString()}));
}

// gllist1: one row per code and price triple, with the tables holding the
// code at those prices and the consumption of exactly those lines.
TEST_F(ResourceAnalysis, SplitsEachCodeByPrices)
{
    for (int t = 1; t <= 7; ++t)
        table(t, 1, 1);
    for (int t : {1, 2, 3, 5})
        lines(t, {{" 4-  1- 4", 1, 330, 400, 390}});
    lines(4, {{" 4-  1- 4", 1, 330, 420, 390}});
    // Both prices in one table: each line counts once, at its own price.
    lines(6, {{" 4-  1- 4", 10, 330, 400, 390}, {" 4-  1- 4", 100, 330, 420, 390}, {" 4-  1- 4", 7, 330, 400, 390, 0, 1}});
    // A bracketed-only code has no row; a zero line counts in the usage.
    lines(7, {{" 5-  9- 1", 1, 55, 60, 58, 0, 1}, {"26-  1- 1", 0, 150, 160, 155}, {"26-  1- 1", 2, 150, 160, 155}});
    analyse();

    const std::vector<QSqlRecord> usage = rows("select * from gllist1 order by rowid");
    struct Row {
        const char* code;
        double jjscj;
        const char* deh;
        double clyl;
    };
    const Row expected[] = {
        {" 4-  1- 4", 400, "1-3,5-6", 4 + 10 + 7},
        {" 4-  1- 4", 420, "4,6", 1 + 100},
        {"26-  1- 1", 160, "7", 2},
    };
    ASSERT_EQ(usage.size(), std::size(expected));
    for (size_t i = 0; i < usage.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(text(usage[i], "cldh"), QString::fromUtf8(expected[i].code));
        EXPECT_TRUE(usage[i].value("glxh").isNull());
        EXPECT_EQ(text(usage[i], "clmc"), i < 2 ? QStringLiteral("水泥") : QStringLiteral("普通砼"));
        EXPECT_DOUBLE_EQ(number(usage[i], "jjdj"), i < 2 ? 330 : 150);
        EXPECT_DOUBLE_EQ(number(usage[i], "jjscj"), expected[i].jjscj);
        EXPECT_EQ(text(usage[i], "deh"), QString::fromLatin1(expected[i].deh));
        EXPECT_DOUBLE_EQ(number(usage[i], "clyl"), expected[i].clyl);
    }
    // gllist counts the unbracketed lines of every price.
    EXPECT_DOUBLE_EQ(number(rows("select * from gllist where cldh=' 4-  1- 4'").at(0), "clyl"), 4 + 1 + 110);
}

// The two mix rules: a mortar under "26- 43" other than "26- 43- 2" weighs
// its components in gllist only; a bracketed mix line sets the weight of the
// usage but not of gllist.
TEST_F(ResourceAnalysis, MixLinesWeighTheirComponents)
{
    table(1, 1, 1);
    lines(1, {{"26- 43- 1", 2, 100}, {" 5-  9- 1", 0.5, 55, 0, 0, 10}});
    table(2, 1, 1);
    lines(2, {{"26-  1- 1", 3, 150}, {" 4-  1- 4", 0.5, 330, 0, 0, 10}, {"26-  1- 1", 4, 150, 0, 0, 0, 1},
              {" 4-  1- 4", 0.25, 330, 0, 0, 10}});
    analyse();
    auto clyl = [&](const char* table, const char* code) {
        return number(rows(QStringLiteral("select clyl from %1 where cldh='%2'").arg(table, code)).at(0), "clyl");
    };
    EXPECT_DOUBLE_EQ(clyl("gllist", " 5-  9- 1"), 1);
    EXPECT_DOUBLE_EQ(clyl("gllist1", " 5-  9- 1"), 0);
    EXPECT_DOUBLE_EQ(clyl("gllist", " 4-  1- 4"), 1.5 + 0.75);
    EXPECT_DOUBLE_EQ(clyl("gllist1", " 4-  1- 4"), 1.5 + 1);
}

TEST_F(ResourceAnalysis, RowNumbersLeaveLabourAGapOnceTheListHeldRows)
{
    table(1, 1, 1);
    lines(1, {{" 4-  1- 4", 1, 330}, {"26-  1- 1", 1, 150}});
    analyse(); // gllist was empty: the first material is "001"
    auto numbers = [&] {
        QStringList out;
        for (const QSqlRecord& r : rows("select glxh from gllist order by rowid"))
            out.append(text(r, "glxh"));
        return out;
    };
    EXPECT_EQ(numbers(), QStringList({"001", "002"}));
    analyse();
    EXPECT_EQ(numbers(), QStringList({"002", "003"}));
}

TEST_F(ResourceAnalysis, ZeroPad3)
{
    EXPECT_EQ(analysis::ZeroPad3(1), "001");
    EXPECT_EQ(analysis::ZeroPad3(9), "009");
    EXPECT_EQ(analysis::ZeroPad3(10), "010");
    EXPECT_EQ(analysis::ZeroPad3(99), "099");
    EXPECT_EQ(analysis::ZeroPad3(100), "100");
    EXPECT_EQ(analysis::ZeroPad3(1234), "1234");
}

// Ships and machines: names and base price from the library, market and
// comparison price of the first line (to cents), shift prices stored where
// the region has none; supplementary items from bccl.mdb.
TEST_F(ResourceAnalysis, PricesShipsAndMachines)
{
    addShipsAndMachines();
    price("BJ001", 1.23, 4.56);
    price("BJ009", 7, 8);
    table(1, 30, 10);
    lines(1, {
                 {"50-  1- 1", 1, 42, 95, 88},
                 {"60-  7- 3", 0.1, 5383.35, 6774.855, 6541.35},
                 {"70- 11-35", 3, 0, 0, 0},
                 {"70-  1- 2", 0.2, 953.94, 1139.54, 1110.49},
                 {"60- 11-12", 1, 800, 800, 800},
                 {"70- 12- 1", 1, 100, 300, 290},
                 {"BJ009", 1, 0, 5, 6},
                 {"BJ001", 0.5, 2000, 2100.005, 2050},
             });
    table(2, 1, 1);
    lines(2, {{"60-  7- 3", 0, 1, 2, 3, 0, 1}, {"BJ001", 1, 2000, 1, 1}});
    analyse();

    expectList(rows("select * from gllist order by rowid"),
               {
                   {"001", "50-  1- 1", "人工", "", "工日", 3, 0, 42, 95, 88},
                   {"002", "60-  7- 3", "拖轮", "294kW", "艘班", 0.3, 0, 5383.35, 6774.86, 6541.35},
                   {"003", "70-  1- 2", "挖掘机", nullptr, "台班", 0.6, 0, 953.94, 1139.54, 1110.49},
                   {"004", "60- 11-12", "特种船", nullptr, "艘班", 3, 0, 800, 800, 800},
                   {"005", "70- 12- 1", "机械", "12组", "台班", 3, 0, 100, 300, 290},
                   {"006", "BJ009", "N/A", "N/A", "N/A", 3, 0, 0, 5, 6},
                   {"007", "BJ001", "起重船", "100t", "艘班", 1.5 + 1, 0, 2000, 2100.01, 2050},
               });
    // 98.005 -> 98.00 and 90.015 -> 90.02 (ties to even), + 2 x diesel, then
    // the first-class cost and the money per shift.
    EXPECT_EQ(unitPrice("60-  7- 3"), (std::vector<double>{1124.7, 1116.12}));
    EXPECT_EQ(unitPrice("60- 11-12"), (std::vector<double>{800.0, 800.0}));
    EXPECT_EQ(unitPrice("70-  1- 2"), (std::vector<double>{1139.54, 1110.49}));
    // A ship has three components: 98.00 + 71 + 500 and 90.02 + 68 + 500.
    EXPECT_EQ(unitPrice("BJ001"), (std::vector<double>{669.0, 658.02}));
    // bccl.mdb does not know BJ009: its price stays.
    EXPECT_EQ(unitPrice("BJ009"), (std::vector<double>{7.0, 8.0}));
    EXPECT_TRUE(rows("select * from gllist where cldh='70- 11-35'").empty());
}

TEST_F(ResourceAnalysis, AnUnknownSupplementaryItemAddsNoPrice)
{
    addShipsAndMachines();
    table(1, 1, 1);
    lines(1, {{"BJ009", 1, 0, 5, 6}});
    analyse();
    EXPECT_TRUE(unitPrice("BJ009").empty());
}

TEST_F(ResourceAnalysis, AShipStbDoesNotKnowStopsTheRunWhenItNeedsAPrice)
{
    addShipsAndMachines();
    base("60-  9- 9", "驳船", nullptr, "艘班", 100);
    table(1, 1, 1);
    lines(1, {{"60-  9- 9", 1, 100, 1, 1}});
    Status status = AnalyseResources(project, state, state.project);
    EXPECT_FALSE(status.ok());
    EXPECT_TRUE(status.userText().contains(QStringLiteral("60-  9- 9")));
}

// A failure changes nothing: the old lists, the stale flag and the region's
// prices stay as they were.
TEST_F(ResourceAnalysis, AFailedRunLeavesEverythingAsItWas)
{
    addShipsAndMachines();
    table(1, 1, 1);
    lines(1, {{" 4-  1- 4", 1, 330}});
    analyse();
    ASSERT_TRUE(db::run(project, "update info set gljfx_id=0").ok());
    state.project.labourAnalysisDone = false;

    table(2, 5, 0); // no quota unit quantity
    lines(2, {{"60-  7- 3", 1, 1, 1, 1}, {"50-  1- 1", 1, 42}});
    RecordingProgress progress;
    Status status = AnalyseResources(project, state, state.project, &progress);
    ASSERT_FALSE(status.ok());
    EXPECT_TRUE(status.userText().contains(QStringLiteral("估价表 2")));
    EXPECT_FALSE(state.project.labourAnalysisDone);
    EXPECT_EQ(rows("select gljfx_id from info").at(0).value(0).toInt(), 0);
    ASSERT_EQ(rows("select * from gllist").size(), 1u);
    EXPECT_TRUE(unitPrice("60-  7- 3").empty());
    EXPECT_EQ(progress.texts.last(), QString());
}

TEST_F(ResourceAnalysis, AnEmptyProjectIsAnalysedToEmptyLists)
{
    ASSERT_TRUE(db::run(project, "insert into gllist (glxh, cldh) values ('001', 'old')").ok());
    analyse();
    EXPECT_TRUE(rows("select * from gllist").empty());
    EXPECT_TRUE(rows("select * from gllist1").empty());
    EXPECT_TRUE(state.project.labourAnalysisDone);
}

} // namespace
