#include "reports/analysisprintouts.h"
#include "reports/catalogue.h"
#include "reports/recordedtexts.h"
#include "reports/printoutgeometry.h"
#include "reports/recordingsurface.h"

#include "analysis/analysisfixture.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace reports;

namespace {

// The printouts of the resource analysis, read from report tables that a
// test fills as their builders leave them, drawn on a recording surface.
class AnalysisPrintouts : public AnalysisFixture {
protected:
    void SetUp() override
    {
        AnalysisFixture::SetUp();
        run("update info set gcmc = '某港区码头', gcdh = 'P1', bzr = '王工', jhr = '赵工'");
    }

    void run(const QString& sql, const QVariantList& values = {})
    {
        Status s = db::run(project, sql, values);
        ASSERT_TRUE(s.ok()) << s.text().toStdString();
    }
    void run(const char* sql, const QVariantList& values = {}) { run(QString::fromUtf8(sql), values); }

    // An analysis column and its nhcl row.
    void column(const QString& code, const QString& name, const char* spec = nullptr, const char* unit = "t")
    {
        run("insert into clzhfx (gjbxh, clbh) values ((select count(*) + 1 from clzhfx), ?)", {code});
        base(code.toUtf8().constData(), name.toUtf8().constData(), spec, unit, 1);
    }
    // A listed table with its header row.
    void listed(int gjbxh, double degcl = 10, double degclsl = 1, double tzxs = 1, const QString& name = {},
                const QVariant& kind = QStringLiteral("Z"))
    {
        run("insert into gljfxb (gjbxh) values (?)", {gjbxh});
        run("insert into dejg (gjbxh, debh, delx, demc, degcl, degclsl, tzxs) values (?, ?, ?, ?, ?, ?, ?)",
            {gjbxh, QStringLiteral(" 10%1").arg(gjbxh, 2, 10, QLatin1Char('0')), kind,
             name.isEmpty() ? QStringLiteral("分项%1").arg(gjbxh) : name, degcl, degclsl, tzxs});
    }

    RecordingSurface analysisPrinted()
    {
        RecordingSurface s;
        Result<MainMaterialAnalysis> doc = loadMainMaterialAnalysis(project, state, state.project);
        EXPECT_TRUE(doc.ok()) << doc.status().text().toStdString();
        if (doc.ok()) {
            EXPECT_TRUE(drawMainMaterialAnalysis(*doc, OutputOptions(), s).ok());
        }
        return s;
    }

    void material(int zcxh, int clxh, const QString& name, double quantity)
    {
        run("insert into zcsyk (zcxh, clxh, clmc, cldw, clyl) values (?, ?, ?, 't', ?)", {zcxh, clxh, name, quantity});
    }
    void vessel(const QString& xh, const QString& code)
    {
        run("insert into cjtotal (xh, cjbh, mc, bz, dw, sl) values (?, ?, '拖轮', '294kW', '艘班', 2.5)", {xh, code});
    }

    RecordingSurface mainMatPrinted(int estimateKind)
    {
        RecordingSurface s;
        Result<MainMatSummary> doc = loadMainMatSummary(project, estimateKind);
        EXPECT_TRUE(doc.ok()) << doc.status().text().toStdString();
        if (doc.ok()) {
            EXPECT_TRUE(drawMainMatSummary(*doc, OutputOptions(), s).ok());
        }
        return s;
    }
    RecordingSurface vesselsPrinted()
    {
        RecordingSurface s;
        Result<VesselSummary> doc = loadVesselSummary(project);
        EXPECT_TRUE(doc.ok()) << doc.status().text().toStdString();
        if (doc.ok()) {
            EXPECT_TRUE(drawVesselSummary(*doc, OutputOptions(), s).ok());
        }
        return s;
    }

    // A chosen resource, captioned from gllist.
    void chosen(const QString& code, const QString& name, const QVariant& spec = QVariant(), const char* unit = "t")
    {
        run("insert into gljxz (clbh, xzid) values (?, 1)", {code});
        run("insert into gljxz1 (clbh) values (?)", {code});
        run("insert into gllist (cldh, clmc, clgg, cldw) values (?, ?, ?, ?)", {code, name, spec, QString::fromUtf8(unit)});
    }
    // The resource captions of a page: the texts at y 49 after the two
    // column captions that stand on the same line.
    static QStringList captions(const RecordingSurface& s, int page) { return textsAt(s, page, 49).mid(2); }

    RecordingSurface printed(ResourceAnalysisMode mode = ResourceAnalysisMode::LabourMaterial)
    {
        RecordingSurface s;
        Result<ResourceAnalysis> doc = loadResourceAnalysis(project, state, state.project, mode);
        EXPECT_TRUE(doc.ok()) << doc.status().text().toStdString();
        if (doc.ok()) {
            EXPECT_TRUE(drawResourceAnalysis(*doc, OutputOptions(), s).ok());
        }
        return s;
    }
};

const RecordingSurface::Text* findText(const RecordingSurface& s, const QString& text, int page = 0)
{
    static std::vector<RecordingSurface::Text> texts;
    texts = s.texts();
    for (const RecordingSurface::Text& t : texts)
        if (t.text == text && (page == 0 || t.page == page))
            return &t;
    return nullptr;
}

TEST_F(AnalysisPrintouts, EveryGroupOfFourHasItsOwnPagesAndEveryMaterialIsPrinted)
{
    // 45 materials: eleven full groups and a twelfth of one. Group 1 is used
    // by 19 tables (a page and one row), groups 2 to 11 by none, the last
    // material by table 3 alone.
    for (int i = 1; i <= 45; ++i)
        column(QStringLiteral(" 1-%1- 1").arg(i, 2, 10, QLatin1Char(' ')), QStringLiteral("材料%1").arg(i));
    for (int t = 1; t <= 19; ++t) {
        listed(t);
        lines(t, {{" 1- 1- 1", 0.5}});
    }
    lines(3, {{" 1-45- 1", 2}});
    const RecordingSurface s = analysisPrinted();
    ASSERT_EQ(s.pageCount(), 3);
    // 18 rows on page 1 from 65 mm in steps of 7; the 19th at 65 on page 2,
    // under the same header with the next page number.
    EXPECT_EQ(textsAt(s, 1, 66).first(), "1001Z");
    EXPECT_EQ(textsAt(s, 1, 65 + 17 * 7 + 1).first(), "1018Z");
    EXPECT_EQ(textsAt(s, 2, 66).first(), "1019Z");
    EXPECT_TRUE(textsAt(s, 2, 72).isEmpty());
    EXPECT_EQ(textsAt(s, 2, 35), (QStringList{"工程名称：某港区码头", "工程代号：P1", "页号：2"}));
    EXPECT_EQ(textsAt(s, 2, 49), (QStringList{"材料1", "材料2", "材料3", "材料4"}));
    // The 45th material has its page with the one table that uses it.
    EXPECT_EQ(textsAt(s, 3, 49), QStringList{"材料45"});
    EXPECT_EQ(textsAt(s, 3, 66).first(), "1003Z");
    EXPECT_EQ(textsAt(s, 3, 67), QStringList{"20.000"});
    EXPECT_TRUE(textsAt(s, 3, 73).isEmpty());
    EXPECT_TRUE(s.ended());
}

TEST_F(AnalysisPrintouts, ACellHoldsTheTablesQuantityOfItsMaterial)
{
    // A ship that burns ship diesel; a cement, the diesel and a sand in one
    // group.
    lib("stb.mdb",
        "insert into cjclid (cjbh, cjclid) values ('60-  6- 7', 1);\n"
        "insert into cjclbh (clid, clbh1, clbh2) values (1, '50-  1- 2', '13-167- 8');\n"
        "insert into elfy (de, sl1, sl2) values ('60-  6- 7', 6, 380)");
    column(QStringLiteral(" 4-  1- 4"), QStringLiteral("水泥一二三四五六七八九十一二三四五六"), "强度等级42.5级普通硅酸盐水泥");
    column(QStringLiteral("13-167- 8"), QStringLiteral("柴油"), "船用", "kg");
    column(QStringLiteral(" 5-  9- 1"), QStringLiteral("中粗砂"), nullptr, "m3");
    // Table 1: cement in two lines, one a component of a mix; factor 1.2.
    listed(1, 200, 100, 1.2, QStringLiteral("沉箱内回填块石及二片石混合料并分层振冲密实处理及其他附属工程施工"));
    lines(1, {{"26-  5- 3", 1.02}, {" 4-  1- 4", 0.3, 0, 0, 0, 10}, {" 4-  1- 4", 0.05}});
    // Table 2: the ship alone, factor 0 read as 1; a changed table.
    listed(2, 10, 100, 0, {}, QStringLiteral("*"));
    lines(2, {{"60-  6- 7", 0.5}});
    // Table 3: a standard quota (no letter) using the sand alone.
    listed(3, 1, 1, 1, {}, QVariant());
    lines(3, {{" 5-  9- 1", 2.5}});
    const RecordingSurface s = analysisPrinted();
    ASSERT_EQ(s.pageCount(), 1);
    // 200 x (1.02 x 0.3 + 0.05) x 1.2 / 100; the diesel printed as 0.000 for
    // a table that burns none, the sand's cell empty.
    // The name cut to its first 30 characters, as far as its column holds them (25).
    EXPECT_EQ(textsAt(s, 1, 66), (QStringList{"1001Z", "沉箱内回填块石及二片石混合料并分层振冲密实处理及其"}));
    EXPECT_EQ(textsAt(s, 1, 67), (QStringList{"0.854", "0.000"}));
    EXPECT_EQ(textsAt(s, 1, 73), (QStringList{"1002", "*分项2"}));
    EXPECT_EQ(textsAt(s, 1, 74), QStringList{"19.000"});
    EXPECT_EQ(textsAt(s, 1, 80), (QStringList{"1003", "分项3"}));
    EXPECT_EQ(textsAt(s, 1, 81), (QStringList{"0.000", "2.500"}));
    // Captions: names and descriptions cut to 15 characters, and to the 35 mm
    // of their column.
    EXPECT_EQ(textsAt(s, 1, 49), (QStringList{"水泥一二三四五六七八九十", "柴油", "中粗砂"}));
    EXPECT_EQ(textsAt(s, 1, 55), (QStringList{"强度等级42.5级普通硅酸盐", "船用"}));
    // The quantities end on one line, 2 mm below the row's top.
    const RecordingSurface::Text* a = findText(s, QStringLiteral("0.854"));
    ASSERT_NE(a, nullptr);
    const double right = a->x + s.textWidth(a->text);
    const RecordingSurface::Text* b = findText(s, QStringLiteral("2.500"));
    ASSERT_NE(b, nullptr);
    EXPECT_NEAR(b->x + s.textWidth(b->text), right + 80, 1e-9);
}

// Electricity drawn as a line of its own and burnt by machines stands in
// clzhfx twice, as a main material and as a consumable; the two columns
// would carry the same figures, so the printout shows it once, and the
// material after it moves up into its place.
TEST_F(AnalysisPrintouts, AMaterialListedTwiceIsPrintedOnce)
{
    column(QStringLiteral(" 4-  1- 4"), QStringLiteral("水泥"));
    column(QStringLiteral("24- 53- 1"), QStringLiteral("电"), nullptr, "度");
    column(QStringLiteral(" 5-  9- 1"), QStringLiteral("中粗砂"), nullptr, "m3");
    run("insert into clzhfx (gjbxh, clbh) values (4, '24- 53- 1')");
    column(QStringLiteral(" 5- 11- 2"), QStringLiteral("碎石"), nullptr, "m3");
    listed(1);
    lines(1, {{"24- 53- 1", 2}, {" 5- 11- 2", 1}});
    const RecordingSurface s = analysisPrinted();
    ASSERT_EQ(s.pageCount(), 1);
    EXPECT_EQ(textsAt(s, 1, 49), (QStringList{"水泥", "电", "中粗砂", "碎石"}));
    EXPECT_EQ(textsAt(s, 1, 67), (QStringList{"20.000", "10.000"}));
}

TEST_F(AnalysisPrintouts, WhatCannotBeComputedStopsTheAnalysisBeforeAnythingIsDrawn)
{
    column(QStringLiteral(" 4-  1- 4"), QStringLiteral("水泥"));
    column(QStringLiteral("13-167- 7"), QStringLiteral("柴油"));
    listed(1, 10, 0);
    lines(1, {{" 4-  1- 4", 1}});
    Result<MainMaterialAnalysis> zeroUnit = loadMainMaterialAnalysis(project, state, state.project);
    ASSERT_FALSE(zeroUnit.ok());
    EXPECT_TRUE(zeroUnit.status().userText().contains(QStringLiteral("定额单位数量为 0")));

    run("update dejg set degclsl = 1");
    lines(1, {{"70-  2- 3", 1}}); // a machine without shift costs
    Result<MainMaterialAnalysis> noCosts = loadMainMaterialAnalysis(project, state, state.project);
    ASSERT_FALSE(noCosts.ok());
    EXPECT_TRUE(noCosts.status().userText().contains(QStringLiteral("70-  2- 3")));

    run("delete from data where ljbh like '70%'");
    run("insert into clzhfx (gjbxh, clbh) values (3, ' 9-  9- 9')"); // no nhcl row
    Result<MainMaterialAnalysis> noName = loadMainMaterialAnalysis(project, state, state.project);
    ASSERT_FALSE(noName.ok());
    EXPECT_TRUE(noName.status().userText().contains(QStringLiteral(" 9-  9- 9")));
}

// ----- 主材汇总表 -------------------------------------------------------------------

TEST_F(AnalysisPrintouts, ClassesWithRowsAreNumberedAndRaisedInAPreliminaryEstimate)
{
    material(24, 1, QStringLiteral("水"), 3);
    material(2, 1, QStringLiteral("铜材"), 10);
    material(1, 1, QStringLiteral("钢筋"), 10); // class 1 raised by 5 % in a 概算
    material(4, 2, QStringLiteral("水泥 42.5"), 10);
    material(4, 1, QStringLiteral("白水泥 "), 1.0004);
    material(30, 1, QStringLiteral("不打印"), 1);
    struct Case {
        int kind;
        const char* steel;
        const char* copper;
    };
    for (const Case& c : {Case{1, "10.500", "10.500"}, Case{2, "10.000", "10.000"}}) {
        SCOPED_TRACE(c.kind);
        const RecordingSurface s = mainMatPrinted(c.kind);
        ASSERT_EQ(s.pageCount(), 1);
        EXPECT_EQ(textsAt(s, 1, 51), (QStringList{"1", "黑色金属"}));
        EXPECT_EQ(textsAt(s, 1, 56), (QStringList{"钢筋", "t", c.steel}));
        EXPECT_EQ(textsAt(s, 1, 61), (QStringList{"2", "有色金属"}));
        EXPECT_EQ(textsAt(s, 1, 66), (QStringList{"铜材", "t", c.copper}));
        EXPECT_EQ(textsAt(s, 1, 71), (QStringList{"3", "水泥及制品"}));
        EXPECT_EQ(textsAt(s, 1, 76), (QStringList{"白水泥 ", "t", "1.000"}));
        EXPECT_EQ(textsAt(s, 1, 81), (QStringList{"水泥 42.5", "t", "10.000"}));
        EXPECT_EQ(textsAt(s, 1, 86), (QStringList{"4", "其他材料"}));
        // Signed 1 mm below the last rule; nothing of class 30.
        EXPECT_EQ(textsAt(s, 1, 96), (QStringList{"编  制：王工", "复  核：赵工"}));
        EXPECT_EQ(findText(s, QStringLiteral("不打印")), nullptr);
        // The whole page stands 10 mm right of the vessel summary's.
        EXPECT_EQ(findText(s, QStringLiteral("页号:1"))->x, 155);
    }
    EXPECT_EQ(mainMaterialClassHeading(12), "耐火材料");
    EXPECT_EQ(mainMaterialClassHeading(25), "其他材料");
}

TEST_F(AnalysisPrintouts, AHeadingStaysWithItsFirstRowAndTheLastPageIsSigned)
{
    // 39 lines of class 1 from 50 mm: the heading of class 2 at 245, its
    // first row at 250 on the same page (41 lines), the next on page 2.
    for (int i = 1; i <= 38; ++i)
        material(1, i, QStringLiteral("钢材%1").arg(i), 1);
    material(2, 1, QStringLiteral("铜材"), 1);
    material(2, 2, QStringLiteral("铝材"), 1);
    RecordingSurface s = mainMatPrinted(2);
    ASSERT_EQ(s.pageCount(), 2);
    EXPECT_EQ(textsAt(s, 1, 246), (QStringList{"2", "有色金属"}));
    EXPECT_EQ(textsAt(s, 1, 251).first(), "铜材");
    EXPECT_EQ(textsAt(s, 2, 51).first(), "铝材");
    EXPECT_EQ(textsAt(s, 2, 35).last(), "页号:2");
    EXPECT_EQ(textsAt(s, 2, 56), (QStringList{"编  制：王工", "复  核：赵工"}));
    EXPECT_TRUE(textsAt(s, 1, 256).isEmpty());

    // When the last row closes the page, the last page holds the header and
    // the signature at 51 mm.
    run("delete from zcsyk where clmc = '铝材'");
    s = mainMatPrinted(2);
    ASSERT_EQ(s.pageCount(), 2);
    EXPECT_EQ(s.pageTexts(2).size(), 10);
    EXPECT_EQ(textsAt(s, 2, 51), (QStringList{"编  制：王工", "复  核：赵工"}));
}

TEST_F(AnalysisPrintouts, EveryPageOfTheVesselSummaryIsSigned)
{
    for (int i = 1; i <= 40; ++i)
        vessel(i == 5 ? QStringLiteral("5*") : QString::number(i), QStringLiteral("60-%1- 1").arg(i, 3));
    RecordingSurface s = vesselsPrinted();
    ASSERT_EQ(s.pageCount(), 1);
    EXPECT_EQ(textsAt(s, 1, 256), (QStringList{"编  制：王工", "复  核：赵工"}));
    EXPECT_EQ(textsAt(s, 1, 71), (QStringList{"5*", "拖轮", "294kW", "艘班", "2.500"}));

    vessel(QStringLiteral("41"), QStringLiteral("70-  1- 1"));
    s = vesselsPrinted();
    ASSERT_EQ(s.pageCount(), 2);
    EXPECT_EQ(textsAt(s, 1, 256), (QStringList{"编  制：王工", "复  核：赵工"}));
    EXPECT_EQ(textsAt(s, 2, 51).first(), "41");
    EXPECT_EQ(textsAt(s, 2, 61), (QStringList{"编  制：王工", "复  核：赵工"}));
    EXPECT_EQ(textsAt(s, 2, 35), (QStringList{"工程名称：某港区码头", "工程代号：P1", "页号:2"}));
}

// ----- 人工、材料分析表, 船机分析表 -----------------------------------------------------

TEST_F(AnalysisPrintouts, FiveResourcesPrintInTwoGroupsOverTheTablesThatUseThem)
{
    for (int i = 1; i <= 5; ++i)
        chosen(QStringLiteral(" 5-%1- 1").arg(i, 2, 10, QLatin1Char(' ')), QStringLiteral("材料%1").arg(i));
    // Twenty tables use the first resource, table 3 the fifth as well; a
    // table that uses none of them is listed but has no row.
    for (int t = 1; t <= 20; ++t) {
        listed(t);
        lines(t, {{" 5- 1- 1", 0.5}});
    }
    lines(3, {{" 5- 5- 1", 2}});
    listed(21);
    lines(21, {{"50-  1- 1", 1}});
    const RecordingSurface s = printed();
    ASSERT_EQ(s.pageCount(), 3);
    EXPECT_EQ(textsAt(s, 1, 20), QStringList{"  人  工、材  料  分  析  表 "});
    EXPECT_EQ(textsAt(s, 1, 66).first(), "1001Z");
    EXPECT_EQ(textsAt(s, 1, 65 + 17 * 7 + 1).first(), "1018Z");
    EXPECT_EQ(textsAt(s, 2, 66).first(), "1019Z");
    EXPECT_EQ(textsAt(s, 2, 73).first(), "1020Z");
    EXPECT_TRUE(textsAt(s, 2, 80).isEmpty());
    EXPECT_EQ(textsAt(s, 2, 35), (QStringList{"工程名称：某港区码头", "工程代号：P1", "页号：2"}));
    EXPECT_EQ(captions(s, 2), (QStringList{"材料1", "材料2", "材料3", "材料4"}));
    // The second group: one column, closed by the right border at 270, and
    // no rules where its missing columns would stand.
    EXPECT_EQ(captions(s, 3), QStringList{"材料5"});
    EXPECT_EQ(textsAt(s, 3, 66), (QStringList{"1003Z", "分项3"}));
    EXPECT_EQ(textsAt(s, 3, 67), QStringList{"20.000"});
    QList<double> rules;
    for (const RecordingSurface::Line& l : s.lines())
        if (l.page == 3 && l.y1 == 65 && l.y2 == 72 && l.x1 == l.x2)
            rules << l.x1;
    std::sort(rules.begin(), rules.end());
    EXPECT_EQ(rules, (QList<double>{10, 27, 110, 150, 270}));
    EXPECT_TRUE(s.ended());
}

TEST_F(AnalysisPrintouts, QuantitiesCaptionsAndTheStoredZeroFactor)
{
    chosen(QStringLiteral(" 4-  1- 4"), QStringLiteral("水泥"), QStringLiteral("42.5"));
    chosen(QStringLiteral("26-  5- 3"), QStringLiteral("混凝土"), QStringLiteral("C30"));
    chosen(QStringLiteral("26- 20- 1"), QStringLiteral("砂浆"));
    chosen(QStringLiteral("26-116- 1"), QStringLiteral("商品混凝土"));
    run("delete from gllist where cldh = '26-116- 1'");
    base("26-116- 1", "商品混凝土C35", "泵送", "m3", 1);
    chosen(QStringLiteral(" 5-  7- 1"), QStringLiteral("碎石"));
    run("delete from gllist where cldh = ' 5-  7- 1'");
    // A split-description code whose description holds no comma.
    base(" 5-  7- 1", "碎石", "粒径二十至四十毫米", "m3", 1);
    // 200 / 100 x 1.02 x 0.3 = 0.612, with a line of its own 0.712; the
    // stored factor 0 counts as 1, as in every other report.
    listed(1, 200, 100, 0);
    lines(1, {{"26-  5- 3", 1.02}, {" 4-  1- 4", 0.3, 0, 0, 0, 10}, {" 4-  1- 4", 0.05}});
    listed(2, 10, 1, 1, {}, QStringLiteral("*"));
    lines(2, {{" 5-  7- 1", 0}});
    const RecordingSurface s = printed(ResourceAnalysisMode::VesselMachine);
    ASSERT_EQ(s.pageCount(), 2);
    EXPECT_EQ(textsAt(s, 1, 20), QStringList{"      船  机  分  析  表 "});
    EXPECT_EQ(textsAt(s, 1, 67), (QStringList{"0.712", "2.040"}));
    // Mixes of families 5 and 20 are marked "砼"; ready-mixed concrete shows
    // its name, from nhcl when gllist lacks it.
    EXPECT_EQ(captions(s, 1), (QStringList{"水泥", "商品混凝土C35"}));
    EXPECT_EQ(textsAt(s, 1, 52), (QStringList{"砼", "砼"}));
    EXPECT_EQ(textsAt(s, 1, 55), (QStringList{"42.5", "C30", "泵送"}));
    // The mark stands clear of the description under it ("C30").
    EXPECT_TRUE(printoutgeometry::pageFaults(s, -0.1).filter(QStringLiteral("砼")).isEmpty())
        << printoutgeometry::pageFaults(s, -0.1).join(QLatin1Char('\n')).toStdString();
    // The fifth resource alone on page 2: a zero consumption prints 0.000,
    // the whole description prints.
    EXPECT_EQ(textsAt(s, 2, 66), (QStringList{"1002", "*分项2"}));
    EXPECT_EQ(textsAt(s, 2, 67), QStringList{"0.000"});
    EXPECT_EQ(textsAt(s, 2, 55), QStringList{"粒径二十至四十毫米"});
}

TEST_F(AnalysisPrintouts, AResourceNoLibraryKnowsIsCaptionedNA)
{
    run("insert into gljxz1 (clbh) values (' 9-  9- 9')");
    listed(1);
    lines(1, {{" 9-  9- 9", 1}});
    const RecordingSurface s = printed();
    EXPECT_EQ(captions(s, 1), QStringList{"N/A"});
    EXPECT_EQ(textsAt(s, 1, 61), QStringList{"(N/A)"});
}

} // namespace
