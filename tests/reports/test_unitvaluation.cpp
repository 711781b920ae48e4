#include "reports/feereportdata.h"
#include "reports/recordedtexts.h"
#include "reports/recordingsurface.h"
#include "reports/sheet.h"
#include "reports/unitvaluation.h"
#include "reports/xlsxexport.h"

#include "analysis/analysisfixture.h"
#include "xlsxreadback.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <algorithm>
#include <functional>

using namespace reports;

namespace {

// The unit valuation of estimate tables that a test writes row by row, with
// the names of their resources in gllist and the libraries beside it.
class UnitValuation : public AnalysisFixture {
protected:
    void run(const QString& sql, const QVariantList& values = {})
    {
        Status s = db::run(project, sql, values);
        ASSERT_TRUE(s.ok()) << s.text().toStdString();
    }
    void run(const char* sql, const QVariantList& values = {}) { run(QString::fromUtf8(sql), values); }

    struct Head {
        int gjbxh = 1;
        QString delx;
        double degclsl = 100;
        double tzxs = 1;
        double dejj = 9, descj = 12, debxj = 5;
        QString dedw = QStringLiteral("m3");
    };
    void head(const Head& h)
    {
        run("insert into dejg (gjbxh, debh, demc, dedw, degcl, degclsl, tzxs, delx, dejj, descj, debxj, jjrgf, "
            "jjclf, jjcjf, scjrgf, scjclf, scjcjf, bxjrgf, bxjclf, bxjcjf) "
            "values (?, ?, ?, ?, 10, ?, ?, ?, ?, ?, ?, 1, 2, 3, 4, 5, 6, 7, 8, 9)",
            {h.gjbxh, 4000 + h.gjbxh, QStringLiteral("分项%1").arg(h.gjbxh), h.dedw, h.degclsl, h.tzxs, h.delx, h.dejj,
             h.descj, h.debxj});
    }
    void heads(int count)
    {
        for (int n = 1; n <= count; ++n)
            head(table(n));
    }
    // Table n with the defaults, changed by `change`.
    static Head table(int n, const std::function<void(Head&)>& change = {})
    {
        Head h;
        h.gjbxh = n;
        if (change)
            change(h);
        return h;
    }
    void analysed(const char* code, const char* name, const QVariant& spec, const char* unit)
    {
        run("insert into gllist (cldh, clmc, clgg, cldw) values (?, ?, ?, ?)",
            {QString::fromUtf8(code), QString::fromUtf8(name), spec, QString::fromUtf8(unit)});
    }
    void feeResult(double gsfactor = 1, double tax = 3.41)
    {
        run("insert into gystableres (gsfactor, tax) values (?, ?)", {gsfactor, tax});
    }
    // The fee row the build-up leaves; `unitPrice` the table's fee-inclusive
    // unit price as the other documents quote it, Null for none.
    void feeRow(int xh, double rgf = 12.5, double clf = 30.5, double cjf = 7, const QVariant& unitPrice = QVariant())
    {
        run("insert into jagcf1 (xh, jjzjf, rgf, clf, cjf, qtzjf, jjf, lr, sj, qtfl, jjfl, lrfl, jadj) "
            "values (?, 40, ?, ?, ?, 2.004, 3, 4, 1.234, 5, 6, 7, ?)",
            {xh, rgf, clf, cjf, unitPrice});
    }

    Valuation load(ValuationForm form, bool market = true, std::vector<int> picked = {}, bool picking = false)
    {
        ValuationRequest request;
        request.form = form;
        request.market = market;
        request.picking = picking || !picked.empty();
        request.picked = std::move(picked);
        Result<Valuation> v = loadValuation(project, state, state.project, request);
        EXPECT_TRUE(v.ok()) << v.status().text().toStdString();
        return v.ok() ? *v : Valuation();
    }
    const ValuationTable& only(const Valuation& v)
    {
        static const ValuationTable none;
        EXPECT_EQ(v.tables.size(), 1u);
        return v.tables.empty() ? none : v.tables.front();
    }

    // Labour analysed, as the printout and the analysis sheets name it.
    void analysedLabour()
    {
        analysed("50-  1- 1", "人工", QVariant(), "工日");
    }
    void manyLines(int gjbxh, int count)
    {
        for (int i = 1; i <= count; ++i)
            run("insert into data (gjbxh, ljbh, ljsx, de, jj, scj, bxj) values (?, '50-  1- 1', ?, 1, 2, 3, 4)",
                {gjbxh, i});
    }
    RecordingSurface printed(bool market = true, std::vector<int> picked = {}, bool picking = false)
    {
        RecordingSurface s;
        const Valuation v = load(ValuationForm::Printout, market, std::move(picked), picking);
        EXPECT_TRUE(drawUnitValuation(v, s).ok());
        return s;
    }

    Sheet sheetOf(AnalysisBookKind kind, bool market = true)
    {
        Result<SheetBook> book = analysisBook(load(ValuationForm::AnalysisSheets, market), kind);
        EXPECT_TRUE(book.ok()) << book.status().text().toStdString();
        return book.ok() && !book->sheets.empty() ? book->sheets.front() : Sheet();
    }
};

TEST_F(UnitValuation, TheHeadCarriesTheAdjustmentFactorAndTheLinesDoNot)
{
    head(table(1, [](Head& h) { h.tzxs = 0; }));
    head(table(2, [](Head& h) { h.tzxs = 1.2; }));
    lines(2, {{"50-  1- 1", 2, 10, 11, 12}});
    analysed("50-  1- 1", "人工", QVariant(), "工日");
    const Valuation v = load(ValuationForm::ValuationSheets);
    ASSERT_EQ(v.tables.size(), 2u);
    const ValuationTable& zero = v.tables[0];
    EXPECT_EQ(zero.quotaUnit(), "100m3");
    EXPECT_EQ(zero.unitBase, "0.09"); // 9 / 100, a stored 0 read as 1
    EXPECT_EQ(zero.headBase[0], "9.00");
    EXPECT_EQ(zero.headSecond[0], "12.00");
    const ValuationTable& scaled = v.tables[1];
    EXPECT_EQ(scaled.headBase[0], "10.80");
    EXPECT_EQ(scaled.headBase[1], "1.20");
    EXPECT_EQ(scaled.headSecond[3], "7.20"); // scjcjf 6 x 1.2
    ASSERT_EQ(scaled.lines.size(), 1u);
    EXPECT_EQ(scaled.lines[0].baseAmount, "20.00");
    EXPECT_EQ(scaled.lines[0].secondAmount, "22.00");
    // A quota unit quantity below 1 is written without a zero before the point.
    run("update dejg set degclsl = 0.5 where gjbxh = 1");
    EXPECT_EQ(load(ValuationForm::ValuationSheets).tables[0].quotaUnit(), ".5m3");
    // 5 for a quota unit of 10: 0.50 a unit, 5.00 the quota unit.
    run("update dejg set degclsl = 10, dejj = 5 where gjbxh = 1");
    EXPECT_EQ(load(ValuationForm::ValuationSheets).tables[0].unitBase, "0.50");
    EXPECT_EQ(load(ValuationForm::ValuationSheets).tables[0].headBase[0], "5.00");
    run("update dejg set degclsl = 100, dejj = 9 where gjbxh = 1");
    // The comparison price takes the bxj columns everywhere.
    const ValuationTable& comparison = load(ValuationForm::ValuationSheets, false).tables[1];
    EXPECT_EQ(comparison.headSecond[0], "6.00");
    EXPECT_EQ(comparison.lines[0].secondAmount, "24.00");
}

// One table of lines of every kind, as each form numbers and prices them.
TEST_F(UnitValuation, TheLinesOfEveryKind)
{
    head(table(1));
    lines(1, {
                 {"50-  1- 1", 2, 10, 11, 12, 0},       // 1 plain
                 {" 1-  5- 1", 1.5, 6, 7, 8, 2},        // 2 replaced
                 {" 1-  5- 1", 1.5, 6, 7, 8, 22, 1},    // 3 replaced, starred, bracketed
                 {"70- 11-35", 1.5, 6, 7, 8, 10},       // 4 a percentage line, a mix component
                 {"27- 46- 1", 5, 3, 4, 5, 60, 1},      // 5 bracketed percentage line, rebar
                 {"27- 48- 1", 250, 1, 1, 1, 50},       // 6 money line, haul
                 {"BC001", 2, 1, 1, 1, 5},              // 7 kind without a mark
                 {"99-  9- 9", 1, 1, 1, 1, 21},         // 8 found nowhere
             });
    analysed("50-  1- 1", "人工", QVariant(), "工日");
    base(" 1-  5- 1", "水泥", "32.5级", "t", 300);
    lib("bccl.mdb", "insert into bccltab (clbh, clmc, clgg, cldw) values ('BC001', '补充石料', null, 'm3')");

    struct Case {
        QString printout, sheets, analysis; // the number cells
        const char* name;
        const char* spec;
        const char* unit;
        const char* quantity;
        const char* unitPrice; // base
        const char* amount;    // base; "" no amount
    } const cases[] = {
        {"1", "1", "1", "人工", "", "工日", "      2.000", "10.00", "20.00"},
        {"2换", "2换", "2换", "水泥", "32.5级", "t", "      1.500", "6.00", "9.00"},
        {"3 换*", "3 换*", "3换*", "水泥", "32.5级", "t", "(      1.500)", "6.00", ""},
        {"4 砼", "4 砼", "4砼", "70- 11-35", "", "", "      1.500", "", "6.00"},
        {"5 筋", "5 筋", "5筋", "27- 46- 1", "", "", "(      5.000)", "", ""},
        {"6 距", "6 距", "6距", "27- 48- 1", "", "", "    250.000", "1.00", "250.00"},
        {"", "", "", "补充石料", "", "m3", "      2.000", "1.00", "2.00"},
        {"8 加*", "8 加*", "8加*", "99-  9- 9", "", "", "      1.000", "1.00", "1.00"},
    };
    const Valuation printout = load(ValuationForm::Printout);
    const Valuation sheets = load(ValuationForm::ValuationSheets);
    const Valuation analysis = load(ValuationForm::AnalysisSheets);
    EXPECT_FALSE(analysis.hasFeeResult); // no fee result: the analysis takes no table
    feeResult();
    feeRow(1);
    const Valuation analysed = load(ValuationForm::AnalysisSheets);
    const auto numberOf = [](const ValuationLine& l) { return l.number.isNull() ? QString() : l.number.toString(); };
    ASSERT_EQ(only(printout).lines.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i + 1);
        const Case& c = cases[i];
        const ValuationLine& l = only(printout).lines[i];
        EXPECT_EQ(numberOf(l), c.printout);
        EXPECT_EQ(numberOf(only(sheets).lines[i]), c.sheets);
        EXPECT_EQ(numberOf(only(analysed).lines[i]), c.analysis);
        EXPECT_EQ(l.name, QString::fromUtf8(c.name));
        EXPECT_EQ(l.spec, QString::fromUtf8(c.spec));
        EXPECT_EQ(l.unit, QString::fromUtf8(c.unit));
        EXPECT_EQ(l.quantityCell(), QString::fromUtf8(c.quantity));
        EXPECT_EQ(l.baseUnitPrice, QString::fromUtf8(c.unitPrice));
        EXPECT_EQ(l.baseAmount, QString::fromUtf8(c.amount));
    }
    // A line without an amount counts 0.
    EXPECT_EQ(only(sheets).lines[2].baseAmountValue(), 0);
}

TEST_F(UnitValuation, TheAnalysisTakesItsDirectCostsAndFeesFromTheFeeRows)
{
    head(table(1, [](Head& h) { h.delx = QStringLiteral("Z"); }));
    head(table(2, [](Head& h) { h.delx = QStringLiteral("*"); h.tzxs = 0; h.debxj = 5; }));
    feeResult(1.03, 3.41);
    feeRow(1);
    feeRow(2);
    const Valuation market = load(ValuationForm::AnalysisSheets);
    ASSERT_EQ(market.tables.size(), 2u);
    EXPECT_DOUBLE_EQ(market.tables[0].secondDirect.toDouble(), 50); // 12.5 + 30.5 + 7
    EXPECT_DOUBLE_EQ(market.tables[0].baseDirect, 40);
    EXPECT_DOUBLE_EQ(market.tables[0].taxRate, 3.41);
    EXPECT_EQ(market.tables[0].prefixedName.toString(), "Z分项1");
    EXPECT_EQ(market.tables[1].prefixedName.toString(), "分项2");
    EXPECT_EQ(load(ValuationForm::ValuationSheets).tables[1].prefixedName.toString(), "*分项2");
    const Valuation comparison = load(ValuationForm::AnalysisSheets, false);
    EXPECT_EQ(comparison.tables[1].secondDirect.toString(), "5.15"); // 1.03 x 5 x 1
    run("update gystableres set gsfactor = 1.05");
    run("update dejg set debxj = 2 where gjbxh = 2");
    EXPECT_EQ(load(ValuationForm::AnalysisSheets, false).tables[1].secondDirect.toString(), "2.10"); // 1.05 x 2 x 1
    const ValuationFees& f = *comparison.tables[1].fees;
    EXPECT_DOUBLE_EQ(f.qtzjf, 2.004);
    EXPECT_DOUBLE_EQ(f.lrfl, 7);

    // A table without its fee row, and one whose unit quantity is 0, are named.
    head(table(3));
    ValuationRequest request;
    request.form = ValuationForm::AnalysisSheets;
    Result<Valuation> missing = loadValuation(project, state, state.project, request);
    ASSERT_FALSE(missing.ok());
    EXPECT_TRUE(missing.status().userText().contains("估价表3")) << missing.status().userText().toStdString();
    head(table(4, [](Head& h) { h.degclsl = 0; }));
    request.form = ValuationForm::Printout;
    Result<Valuation> zero = loadValuation(project, state, state.project, request);
    ASSERT_FALSE(zero.ok());
    EXPECT_TRUE(zero.status().userText().contains("估价表4的定额单位数量为0"));
}

// gjfxb1.demc: the valuation puts "*" in front of a changed standard quota's
// name, the analysis the table's kind letter; a Null letter leaves the
// analysis without a name.
TEST_F(UnitValuation, TheStoredNameOfTheHeadRow)
{
    feeResult();
    const struct {
        QVariant delx;
        QVariant valuation, analysis; // a null QVariant: Null
    } cases[] = {
        {QStringLiteral("Z"), QStringLiteral("分项1"), QStringLiteral("Z分项1")},
        {QStringLiteral("*"), QStringLiteral("*分项1"), QStringLiteral("分项1")},
        {QVariant(), QStringLiteral("分项1"), QVariant()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.delx.toString().toStdString());
        run("delete from dejg");
        run("delete from jagcf1");
        head(table(1));
        run("update dejg set delx = ?", {c.delx});
        feeRow(1);
        for (const ValuationForm form : {ValuationForm::ValuationSheets, ValuationForm::AnalysisSheets}) {
            ASSERT_TRUE(writeValuationScratch(project, load(form), form).ok());
            const std::vector<QSqlRecord> stored = rows("select demc from gjfxb1");
            ASSERT_EQ(stored.size(), 1u);
            const QVariant& want = form == ValuationForm::AnalysisSheets ? c.analysis : c.valuation;
            EXPECT_EQ(stored[0].value(0).isNull(), want.isNull());
            EXPECT_EQ(stored[0].value(0).toString(), want.toString());
        }
    }
}

// The scratch tables are emptied for every table of the project and filled
// for the tables taken, so they end holding the last table when it was
// taken.
TEST_F(UnitValuation, TheScratchTablesHoldTheLastTableOfTheProjectWhenItWasTaken)
{
    heads(6);
    lines(3, {{"50-  1- 1", 2, 10, 11, 12}});
    lines(6, {{"50-  1- 1", 3, 10, 11, 12}, {"50-  1- 1", 4, 10, 11, 12, 0, 1}});
    analysed("50-  1- 1", "人工", QVariant(), "工日");
    feeResult();
    for (int n = 1; n <= 6; ++n)
        feeRow(n, n);
    const auto count = [this](const char* table) {
        return static_cast<int>(rows(QStringLiteral("select * from %1").arg(QLatin1String(table))).size());
    };
    Valuation picked = load(ValuationForm::AnalysisSheets, true, {3, 4});
    ASSERT_EQ(picked.tables.size(), 2u);
    ASSERT_TRUE(writeValuationScratch(project, picked, ValuationForm::AnalysisSheets).ok());
    EXPECT_EQ(count("gjfxb1") + count("gjfxb2") + count("gjfxb3"), 0);

    picked = load(ValuationForm::AnalysisSheets, true, {3, 6});
    ASSERT_TRUE(writeValuationScratch(project, picked, ValuationForm::AnalysisSheets).ok());
    const std::vector<QSqlRecord> head1 = rows("select * from gjfxb1");
    ASSERT_EQ(head1.size(), 1u);
    EXPECT_EQ(head1[0].value("debh").toInt(), 4006);
    EXPECT_DOUBLE_EQ(head1[0].value("jjrgf").toDouble(), 100);
    EXPECT_EQ(head1[0].value("jjhj").toString(), "9.00");
    const std::vector<QSqlRecord> lines2 = rows("select * from gjfxb2 order by rowid");
    ASSERT_EQ(lines2.size(), 2u);
    EXPECT_EQ(lines2[0].value("xh").toString(), "1");
    EXPECT_EQ(lines2[1].value("de").toString(), "(      4.000)");
    EXPECT_EQ(lines2[1].value("jj").toString(), "      10.00");
    EXPECT_EQ(lines2[1].value("jjhj").toString(), "0");
    const std::vector<QSqlRecord> fee3 = rows("select * from gjfxb3");
    ASSERT_EQ(fee3.size(), 1u);
    EXPECT_DOUBLE_EQ(fee3[0].value("qtzjf").toDouble(), 2.004);
    EXPECT_DOUBLE_EQ(fee3[0].value("sj").toDouble(), 1.234);

    // The valuation writes no fee row and leaves gjfxb3 as it was.
    ASSERT_TRUE(writeValuationScratch(project, load(ValuationForm::ValuationSheets),
                                      ValuationForm::ValuationSheets)
                    .ok());
    EXPECT_EQ(count("gjfxb1"), 1);
    EXPECT_EQ(count("gjfxb3"), 1);
}

// ----- The printout ---------------------------------------------------------------

TEST_F(UnitValuation, PagesBreakAfterTheLineThatPassesTheLastRow)
{
    analysedLabour();
    head(table(1));
    manyLines(1, 23);
    head(table(2));
    manyLines(2, 24);
    head(table(3, [](Head& h) { h.delx = QStringLiteral("L"); h.tzxs = 0; }));
    const RecordingSurface s = printed();
    ASSERT_EQ(s.pageCount(), 5);
    EXPECT_TRUE(s.ended());
    // Table 1: 23 lines fill the first page; the coefficient row stands alone
    // under the repeated header of page 2.
    EXPECT_EQ(textsAt(s, 1, 184).first(), "23");
    EXPECT_EQ(textsAt(s, 2, 54).first(), "调整系数：1.000");
    EXPECT_EQ(textsAt(s, 2, 30).first(), "序号：1");
    // Table 2: line 24 at the top of its second page, without the total rows.
    EXPECT_EQ(textsAt(s, 4, 54).first(), "24");
    EXPECT_EQ(textsAt(s, 4, 59).first(), "调整系数：1.000");
    EXPECT_EQ(textsAt(s, 3, 54), (QStringList{"合    计", "9.00", "12.00"}));
    // Table 3 without lines: the coefficient row at 73, the supplementary
    // title, the factor of a stored 0 read as 1.
    EXPECT_EQ(textsAt(s, 5, 74), (QStringList{"调整系数：1.000", "每m3", "单价", "0.09", "0.12"}));
    EXPECT_EQ(textsAt(s, 5, 20), QStringList{"补  充  单  位  估  价  表 "});
    EXPECT_EQ(textsAt(s, 1, 20), QStringList{"  单  位  估  价  表 "});
    // A line row: number, name with three blanks, unit, quantity and prices.
    EXPECT_EQ(textsAt(s, 1, 74),
              (QStringList{"1", "人工   ", "工日", "1.000", "2.00", "3.00", "2.00", "3.00"}));
}

TEST_F(UnitValuation, ThePickPrintsTheTickedTablesOnly)
{
    analysedLabour();
    heads(4);
    EXPECT_EQ(printed(true, {}, true).ops().size(), 0u); // nothing ticked: no document at all
    const RecordingSurface s = printed(false, {2, 4});
    ASSERT_EQ(s.pageCount(), 2);
    EXPECT_EQ(textsAt(s, 1, 30).first(), "序号：2");
    EXPECT_EQ(textsAt(s, 2, 30).first(), "序号：4");
    EXPECT_TRUE(s.pageTexts(1).contains("   比 选 价"));
    EXPECT_EQ(textsAt(s, 1, 54), (QStringList{"合    计", "9.00", "5.00"}));
}

TEST_F(UnitValuation, TheHeaderNamesTheTableAsItsKindShowsIt)
{
    analysedLabour();
    const struct {
        const char* delx;
        const char* name;
        const char* number;
    } cases[] = {{"", "项目名称：分项1", "定额编号：4001"},
                 {"*", "项目名称：*分项1", "定额编号：4001"},
                 {"Z", "项目名称：分项1", "定额编号：4001Z"},
                 {"L", "项目名称：分项1", "定额编号：4001"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.delx);
        run("delete from dejg");
        head(table(1, [&](Head& h) { h.delx = QString::fromUtf8(c.delx); }));
        const RecordingSurface s = printed();
        EXPECT_EQ(textsAt(s, 1, 30),
                  (QStringList{"序号：1", QString::fromUtf8(c.name), "单位：100m3", QString::fromUtf8(c.number)}));
    }
}

// ----- The sheets ------------------------------------------------------------------

// The sheet names of a written workbook, in order.
QStringList workbookSheetNames(const QString& path)
{
    const QString xml = QString::fromUtf8(xlsxreadback::zipMember(path, QStringLiteral("xl/workbook.xml")));
    QStringList names;
    static const QRegularExpression name(QStringLiteral("<sheet name=\"([^\"]*)\""));
    for (auto it = name.globalMatch(xml); it.hasNext();)
        names.append(it.next().captured(1));
    return names;
}

// Row 2 of worksheet `number`: the header texts in `labels`, each bold, and
// no other bold cell.
void expectBoldHeader(const QString& path, int number, const QStringList& labels)
{
    const xlsxreadback::SheetXml xml = xlsxreadback::readSheet(path, number);
    const std::vector<xlsxreadback::CellStyle> styles = xlsxreadback::readStyles(path);
    for (const char* col : {"A", "B", "C", "D", "E", "F", "G", "H"}) {
        const QString ref = QLatin1String(col) + QStringLiteral("2");
        SCOPED_TRACE(ref.toStdString());
        const bool label = labels.contains(ref);
        EXPECT_EQ(xml.cells.count(ref), label ? 1u : 0u);
        const auto style = xml.styles.find(ref);
        const bool bold = style != xml.styles.end() && static_cast<size_t>(style->second) < styles.size()
                          && styles[static_cast<size_t>(style->second)].bold;
        EXPECT_EQ(bold, label);
    }
}

TEST_F(UnitValuation, TheValuationWorkbookHasOneSheetPerPickedTable)
{
    for (int n = 1; n <= 9; ++n)
        head(table(n, [&](Head& h) {
            h.delx = n == 5 ? QStringLiteral("L") : n == 9 ? QStringLiteral("*") : QString();
            if (n == 5)
                h.tzxs = 1.05;
        }));
    lines(5, {{"50-  1- 1", 2, 10, 11, 12, 1}, {"27- 46- 1", 3, 4, 5, 6}, {"50-  1- 1", 2, 10, 11, 12, 22, 1}});
    analysed("50-  1- 1", "人工", QVariant(), "工日");
    Result<SheetBook> book = valuationWorkbook(load(ValuationForm::ValuationSheets, false, {2, 5, 9}));
    ASSERT_TRUE(book.ok()) << book.status().text().toStdString();
    ASSERT_EQ(book->sheets.size(), 3u);
    EXPECT_EQ(book->current, 0);
    const Sheet& five = book->sheets[1];
    EXPECT_EQ(five.name, "5");
    EXPECT_EQ(five.text(4, 6), "比选价");
    EXPECT_EQ(five.text(4, 8), "比选价");
    EXPECT_EQ(five.text(2, 1), "项目名称：分项5");
    EXPECT_EQ(five.text(2, 3), "定额编号：4005L");
    EXPECT_EQ(five.text(2, 5), "定额单位：100m3");
    EXPECT_EQ(five.text(2, 8), "序号：5");
    EXPECT_DOUBLE_EQ(five.number(5, 4), 100);
    // The totals are those of the lines, without the coefficient, as the
    // printout shows them; the coefficient row after the lines carries it.
    EXPECT_TRUE(five.isBlank(5, 5));
    EXPECT_TRUE(five.isBlank(5, 6));
    EXPECT_EQ(five.text(5, 7), "9.00");
    EXPECT_EQ(five.text(5, 8), "5.00");
    EXPECT_EQ(five.text(6, 7), "1.00");
    EXPECT_EQ(five.text(8, 8), "9.00");
    // The lines from row 10: marks, names, bracketed consumption as text,
    // a percentage line without unit prices, bracketed amounts left empty
    // as the printout leaves them.
    const QStringList row10{"1加", "人工  ", "工日", "2.000", "10.00", "12.00", "20.00", "24.00"};
    for (int c = 1; c <= 8; ++c)
        EXPECT_EQ(five.text(10, c), row10[c - 1]) << c;
    EXPECT_TRUE(five.isBlank(11, 5));
    EXPECT_EQ(five.text(11, 7), "4.00");
    EXPECT_EQ(five.text(12, 1), "3 换*");
    EXPECT_EQ(five.text(12, 4), "(2.000)");
    EXPECT_TRUE(five.isBlank(12, 7));
    EXPECT_TRUE(five.isBlank(12, 8));
    const QStringList coefficientRow{"调整系数：1.050", "", "", "", "每m3", "单价", "0.09", "0.05"};
    for (int c = 1; c <= 8; ++c)
        EXPECT_EQ(five.text(13, c), coefficientRow[c - 1]) << c;
    EXPECT_EQ(five.lastRow(), 13);
    EXPECT_EQ(book->sheets[2].text(2, 1), "项目名称：*分项9");
    EXPECT_EQ(book->sheets[2].text(2, 3), "定额编号：4009");
    // A table without lines loses the spare row to its coefficient row.
    EXPECT_EQ(book->sheets[0].lastRow(), 10);
    EXPECT_EQ(book->sheets[0].text(10, 1), "调整系数：1.000");

    const QString path = dir.file("单位估价表.xlsx");
    ASSERT_TRUE(writeXlsx(*book, path).ok());
    EXPECT_EQ(workbookSheetNames(path), (QStringList{"2", "5", "9"}));
    xlsxreadback::expectSheetWritten(five, path, 2);
    expectBoldHeader(path, 2, {"A2", "C2", "E2", "H2"});

    // Picking on and nothing ticked: the bare form.
    Result<SheetBook> bare = valuationWorkbook(load(ValuationForm::ValuationSheets, true, {}, true));
    ASSERT_TRUE(bare.ok());
    ASSERT_EQ(bare->sheets.size(), 1u);
    EXPECT_EQ(bare->sheets[0].name, "1000");
}

TEST_F(UnitValuation, TheFeeBlockFollowsTheLines)
{
    analysedLabour();
    head(table(1));
    lines(1, {{"50-  1- 1", 2, 10, 11, 12}, {"50-  1- 1", 2, 10, 11, 12}, {"50-  1- 1", 2, 10, 11, 12},
              {"50-  1- 1", 2, 10, 11, 12}});
    feeResult(1.05, 3.41);
    feeRow(1);
    // The window: four lines at rows 9-12, row 13 empty, the fee rows 14-22.
    const Sheet w = sheetOf(AnalysisBookKind::Window);
    EXPECT_EQ(w.text(12, 1), "4");
    EXPECT_TRUE(w.isBlank(13, 2));
    EXPECT_EQ(w.text(14, 2), "基价定额直接费 (概算系数：1.05)");
    EXPECT_EQ(w.text(15, 2), "定额直接费 (概算系数：1.05)");
    EXPECT_EQ(w.text(2, 5), "定额编号：4001");
    EXPECT_EQ(w.text(2, 7), "定额单位：100m3");
    for (int c = 1; c <= 8; ++c)
        EXPECT_EQ(w.format(2, c).bold, c == 1 || c == 5 || c == 7 || c == 8) << c;
    EXPECT_DOUBLE_EQ(w.number(14, 8), 40);
    EXPECT_DOUBLE_EQ(w.number(15, 8), 50);
    EXPECT_EQ(w.text(16, 7), "5.000%");
    EXPECT_EQ(w.text(16, 8), "2.00");
    EXPECT_EQ(w.text(20, 7), "3.410%");
    EXPECT_EQ(w.text(20, 8), "1.23"); // the window's tax to the cent
    EXPECT_EQ(w.formula(19, 8), "H15+H16+H17+H18");
    EXPECT_DOUBLE_EQ(w.number(19, 8), 59); // 50 + 2 + 3 + 4
    EXPECT_EQ(w.formula(21, 8), "H19+H20");
    EXPECT_NEAR(w.number(21, 8), 60.23, 1e-9);
    EXPECT_EQ(w.text(22, 8), "0.60"); // 60.23 / 100
    EXPECT_EQ(w.lastRow(), 22);
    EXPECT_EQ(w.pageSetup.printArea->toString(), "A1:H22");

    // The workbook: the header places of the valuation, rates as fractions of
    // five decimals, the tax and the total as the window shows them.
    const Sheet x = sheetOf(AnalysisBookKind::Workbook);
    EXPECT_EQ(x.text(2, 3), "定额编号：4001");
    EXPECT_EQ(x.text(2, 5), "定额单位：100m3");
    EXPECT_TRUE(x.isBlank(2, 7));
    EXPECT_EQ(x.text(16, 7), "0.05000");
    EXPECT_EQ(x.text(20, 7), "0.03410");
    EXPECT_DOUBLE_EQ(x.number(20, 8), 1.23);
    EXPECT_NEAR(x.number(21, 8), 60.23, 1e-9);

    const QString path = dir.file("单位估价分析表.xlsx");
    SheetBook book;
    book.sheets = {x};
    ASSERT_TRUE(writeXlsx(book, path).ok());
    const xlsxreadback::SheetXml xml = xlsxreadback::readSheet(path, 1);
    EXPECT_EQ(xml.formulas.at("H19"), "H15+H16+H17+H18");
    EXPECT_EQ(xml.formulas.at("H21"), "H19+H20");
    EXPECT_NEAR(xml.cells.at("H21").toDouble(), 60.23, 1e-9);
    EXPECT_EQ(xml.cells.at("H22"), "0.6");
    xlsxreadback::expectSheetWritten(x, path, 1);
    expectBoldHeader(path, 1, {"A2", "C2", "E2", "H2"});
}

// The unit price of a table the other documents quote is the one the block
// ends with: the fees of a quota unit are made to add up to it, the largest
// of them taking the difference, in the window and in the workbook.
TEST_F(UnitValuation, AStoredUnitPriceMovesNoFee)
{
    analysedLabour();
    head(table(1));
    lines(1, {{"50-  1- 1", 2, 10, 11, 12}});
    feeResult();
    // The row's own build-up comes to 50 + 2 + 3 + 4 + 1.23 = 60.23 for 100
    // units; a unit price of 0.62 stored beside it (or 0) moves none of its
    // fees: the block adds up to its own figures, 0.60 a unit.
    for (const QVariant& stored : {QVariant(0.62), QVariant(0.0)}) {
        run("delete from jagcf1");
        feeRow(1, 12.5, 30.5, 7, stored);
        for (AnalysisBookKind kind : {AnalysisBookKind::Window, AnalysisBookKind::Workbook}) {
            SCOPED_TRACE(static_cast<int>(kind));
            const Sheet s = sheetOf(kind);
            EXPECT_DOUBLE_EQ(s.number(12, 8), 50);
            EXPECT_EQ(s.text(13, 8), "2.00");
            EXPECT_EQ(s.text(14, 8), "3.00");
            EXPECT_EQ(s.text(15, 8), "4.00");
            EXPECT_NEAR(s.number(16, 8), 59, 1e-9);
            EXPECT_NEAR(s.number(17, 8), 1.23, 1e-9);
            EXPECT_EQ(s.text(19, 8), "0.60");
        }
    }
}

// The total of a quota unit quotes the table's one unit price: the figures
// per quota unit added up move by the fewest cents that make the total over
// the quota unit quantity the unit price the other documents quote.
TEST_F(UnitValuation, QuotaUnitTotalQuotesTheTablesUnitPrice)
{
    struct Case {
        const char* what;
        double total, unitPrice;
        int unitQuantity;
        double quoted;
    };
    const Case cases[] = {
        {"already quoting it", 287036.84, 28703.68, 10, 287036.84},
        // 287036.85 / 10 rounds to 28703.69, a cent above.
        {"a cent over", 287036.85, 28703.68, 10, 287036.84},
        {"a cent under", 42052.49, 420.53, 100, 42052.5},
        {"a quota unit of one", 590.68, 590.69, 1, 590.69},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_DOUBLE_EQ(reports::feedata::quotaUnitTotal(c.total, c.unitPrice, c.unitQuantity), c.quoted);
    }
}

TEST_F(UnitValuation, TheFactorNoteAndTheUnitPrice)
{
    analysedLabour();
    const struct {
        double gsfactor;
        const char* window;
        const char* workbook;
    } notes[] = {{1, "", ""}, {1.004, "", ""}, {1.05, " (概算系数：1.05)", " (概算系数：1.05)"},
                 {1.1, " (概算系数：1.10)", " (概算系数：1.1)"}, {0.95, " (概算系数：0.95)", " (概算系数：.95)"}};
    head(table(1, [](Head& h) { h.degclsl = 3; }));
    feeRow(1);
    for (const auto& n : notes) {
        SCOPED_TRACE(n.gsfactor);
        Valuation v;
        v.gsfactor = n.gsfactor;
        ValuationTable t;
        t.degclsl = 3;
        EXPECT_EQ(analysisFeeBlock(v, t, AnalysisBookKind::Window).factorNote, QString::fromUtf8(n.window));
        EXPECT_EQ(analysisFeeBlock(v, t, AnalysisBookKind::Workbook).factorNote, QString::fromUtf8(n.workbook));
    }
    // 总计 9.87 over a unit quantity of 3; 250 over 100.
    Valuation v;
    ValuationTable t;
    t.degclsl = 3;
    t.secondDirect = 9.87;
    EXPECT_DOUBLE_EQ(analysisFeeBlock(v, t, AnalysisBookKind::Window).unitPrice, 3.29);
    t.degclsl = 100;
    t.secondDirect = QStringLiteral("250.00");
    EXPECT_DOUBLE_EQ(analysisFeeBlock(v, t, AnalysisBookKind::Workbook).unitPrice, 2.5);

    // A table without lines: 基价定额直接费 at row 10, 单位单价 at 18, in the
    // window and the workbook.
    feeResult();
    for (AnalysisBookKind kind : {AnalysisBookKind::Window, AnalysisBookKind::Workbook}) {
        const Sheet empty = sheetOf(kind, false);
        EXPECT_EQ(empty.text(10, 2), "基价定额直接费");
        EXPECT_EQ(empty.text(18, 2), "单位单价");
        EXPECT_EQ(empty.text(4, 8), "比选价");
        EXPECT_EQ(empty.lastRow(), 18);
    }
}

// A plain line number reaches the sheets, and the workbook written from them,
// as a number; a number with its kind mark stays text.
TEST_F(UnitValuation, PlainLineNumbersAreNumbersInEverySheet)
{
    analysedLabour();
    head(table(1));
    lines(1, {{"50-  1- 1", 2, 10, 11, 12}, {"50-  1- 1", 2, 10, 11, 12, 1}});
    feeResult();
    feeRow(1);
    Result<SheetBook> valuation = valuationWorkbook(load(ValuationForm::ValuationSheets));
    ASSERT_TRUE(valuation.ok());
    const Sheet analysisWindow = sheetOf(AnalysisBookKind::Window);
    const Sheet analysisWorkbook = sheetOf(AnalysisBookKind::Workbook);
    const struct {
        const Sheet& sheet;
        int row;
    } sheets[] = {{valuation->sheets.front(), 10}, {analysisWindow, 9}, {analysisWorkbook, 9}};
    for (const auto& [sheet, row] : sheets) {
        SCOPED_TRACE(row);
        EXPECT_TRUE(sheet.isNumber(row, 1));
        EXPECT_DOUBLE_EQ(sheet.number(row, 1), 1);
        EXPECT_FALSE(sheet.isNumber(row + 1, 1));
        EXPECT_EQ(sheet.text(row + 1, 1), "2加");
    }
    const QString path = dir.file("单位估价表.xlsx");
    ASSERT_TRUE(writeXlsx(*valuation, path).ok());
    const xlsxreadback::SheetXml xml = xlsxreadback::readSheet(path, 1);
    EXPECT_EQ(xml.types.at("A10"), "");
    EXPECT_EQ(xml.cells.at("A10"), "1");
    EXPECT_EQ(xml.types.at("A11"), "s");
}

// The money line "27- 48- 1" is priced 1 and its consumption is its amount:
// unit price 1.00 and amount 250.00 in the printout, the valuation workbook,
// the analysis window and the analysis workbook.
TEST_F(UnitValuation, TheMoneyLineShowsItsUnitPriceAndAmountInEveryOutput)
{
    analysedLabour();
    head(table(1));
    lines(1, {{"27- 48- 1", 250, 1, 1, 1}});
    feeResult();
    feeRow(1);
    RecordingSurface printout;
    ASSERT_TRUE(drawUnitValuation(load(ValuationForm::Printout), printout).ok());
    const QStringList printed = textsAt(printout, 1, 74);
    EXPECT_EQ(printed.mid(printed.size() - 5), (QStringList{"250.000", "1.00", "1.00", "250.00", "250.00"}));

    Result<SheetBook> valuation = valuationWorkbook(load(ValuationForm::ValuationSheets));
    ASSERT_TRUE(valuation.ok());
    const Sheet analysisWindow = sheetOf(AnalysisBookKind::Window);
    const Sheet analysisWorkbook = sheetOf(AnalysisBookKind::Workbook);
    const struct {
        const Sheet& sheet;
        int row;
    } sheets[] = {{valuation->sheets.front(), 10}, {analysisWindow, 9}, {analysisWorkbook, 9}};
    for (const auto& [sheet, row] : sheets) {
        SCOPED_TRACE(row);
        EXPECT_EQ(sheet.text(row, 2), "27- 48- 1  ");
        EXPECT_DOUBLE_EQ(sheet.number(row, 4), 250);
        for (int c : {5, 6})
            EXPECT_EQ(sheet.text(row, c), "1.00");
        for (int c : {7, 8})
            EXPECT_EQ(sheet.text(row, c), "250.00");
    }
}

} // namespace
