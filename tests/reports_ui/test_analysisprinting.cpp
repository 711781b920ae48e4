#include "reports/ui/analysisprinting.h"

#include "reports/ui/analysisforms.h"
#include "reports/ui/prtclfxb.h"
#include "reports/ui/prtgljqd.h"
#include "reports/ui/resourcepicker.h"
#include "support/guihelpers.h"

#include "reports/analysisforms.h"
#include "reports/dispatch.h"
#include "reports/estimatefixture.h"
#include "reports/listexports.h"
#include "reports/sheet.h"
#include "reports/ui/printersurface.h"
#include "reports/ui/sheetreportwindow.h"
#include "reports/xlsxreadback.h"
#include "reports_ui/pdftext.h"
#include "support/recordinghost.h"
#include "support/scriptedprompter.h"
#include "support/teststate.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>

#include <gtest/gtest.h>

using namespace reports;

namespace {

// The demo project: thirty estimate tables of a quay on the shipped books,
// with steel, cement, sand, stone and water, the ships and machines of the
// shift-cost library, and the contractor's own supplementary materials (of
// main-material classes) and ships, so that both summaries run over two
// pages. The analysis runs in the dispatch, as the output window runs it.
class AnalysisPrinting : public EstimateFixture {
protected:
    void SetUp() override
    {
        EstimateFixture::SetUp();
        stockAnalysisLibraries(state);
        run("update info set gcmc = ?, gcdh = ?, bzr = ?, jhr = ?",
            {QStringLiteral("某港区5万吨级散货码头工程"), QStringLiteral("P1"), QStringLiteral("王工"),
             QStringLiteral("赵工")});
        std::vector<const char*> names = {
            "基槽挖泥", "抛石基床", "基床夯实", "基床整平", "沉箱预制", "沉箱出运安装",
            "沉箱内回填块石及二片石混合料并分层振冲密实处理", "胸墙现浇混凝土", "卸荷板安装", "护轮坎",
            "系船柱安装", "橡胶护舷安装", "倒滤层", "后方回填中粗砂", "陆域吹填", "振冲密实",
            "堆场面层", "道路基层", "排水管道", "电缆沟", "A型钢板桩打设及拉杆安装与防腐处理全套施工作业",
            "钢拉杆防腐", "钢管桩沉桩", "桩帽现浇", "码头面层", "轨道梁", "轨道安装", "临时设施", "施工测量",
            "安全防护"};
        addQuayTables(names);

        // Supplementary materials of four main-material classes, each of
        // its own name, and supplementary ships that burn machine diesel.
        QStringList sql;
        for (int i = 1; i <= 32; ++i) {
            sql << QStringLiteral("insert into bccltab (clbh, clmc, clgg, cldw, cljj, zc) values "
                                  "('BC%1', '%2', '%3', '%4', %5, 'Y')")
                       .arg(100 + i)
                       .arg(QStringList{"镀锌钢管", "橡胶护舷", "土工布", "钢板桩"}[i % 4] + QString::number(i))
                       .arg(QStringLiteral("规格%1").arg(i))
                       .arg(QStringList{"m", "套", "m2", "t"}[i % 4])
                       .arg(10 + i);
            sql << QStringLiteral("insert into clfx (zcxh, clxh, clbh, dwrate) values (%1, %2, 'BC%3', 1)")
                       .arg(QList<int>{15, 7, 24, 26}[i % 4])
                       .arg(i)
                       .arg(100 + i);
        }
        for (int i = 1; i <= 22; ++i) {
            sql << QStringLiteral("insert into bccj (cjbh, cjmc, cjgg, cjdw, cjlx, cl1, \"1\", cjjj) values "
                                  "('BJ%1', '%2', '%3', '%4', %5, '13-167- 7', %6, %7)")
                       .arg(100 + i)
                       .arg(i % 2 ? QStringLiteral("起重船") : QStringLiteral("打桩机"))
                       .arg(QStringLiteral("%1t").arg(50 * i))
                       .arg(i % 2 ? QStringLiteral("艘班") : QStringLiteral("台班"))
                       .arg(i % 2 ? 1 : 2)
                       .arg(20 + i)
                       .arg(800 + 10 * i);
        }
        fixtures::withFile(dir.file("bccl.mdb"), [&](const QSqlDatabase& db) {
            fixtures::execSql(db, sql.join(QStringLiteral(";\n")));
        });

        const char* materials[] = {" 1-  5- 1", " 4-  1- 5", " 5-  9- 1", " 5- 49-30", "24- 41- 1"};
        const char* vessels[] = {"60-  6- 7", "60-  7- 3", "60-  7- 5", "70-  1- 2", "70-  1- 8", "70-  2- 3",
                                 "70-  3- 1", "70-  3- 2", "70-  3- 3", "70-  3- 4", "70-  3- 5", "70-  3- 6",
                                 "70-  3- 7", "70-  3- 8", "70-  3- 9", "70-  3-10", "70-  3-11", "70-  3-12",
                                 "70-  7- 5", "70-  7- 6"};
        for (int n = 1; n <= 30; ++n) {
            int ljsx = 1;
            addLine(n, ljsx++, {"50-  1- 1", 2.5 + n});
            // Steel, cement and sand in the structures, stone and water
            // elsewhere: both material groups have their own tables.
            if (n % 3 != 0)
                addLine(n, ljsx++, {materials[(n / 3) % 3], 0.05 * n});
            if (n % 4 == 0)
                addLine(n, ljsx++, {materials[3 + (n / 4) % 2], 1.2});
            addLine(n, ljsx++, {vessels[n % 20], 0.02 * n});
            addLine(n, ljsx++, {QStringLiteral("BC%1").arg(100 + n).toUtf8().constData(), 1.5});
            if (n <= 22)
                addLine(n, ljsx++, {QStringLiteral("BJ%1").arg(100 + n).toUtf8().constData(), 0.1});
        }
        for (int n = 1; n <= 2; ++n)
            addLine(n, 20, {QStringLiteral("BC%1").arg(130 + n).toUtf8().constData(), 2});
    }

    // The report `code` through the dispatch into `file`; its text as
    // pdftotext reads it back.
    QString print(int code, const QString& file)
    {
        ReportActions actions;
        installPreparationPasses(actions);
        installAnalysisPrintouts(actions);
        installAnalysisForms(actions);
        sharedPrinter().setOutputFormat(QPrinter::PdfFormat);
        prompter.pick(dir.file(file));
        state.project.labourAnalysisDone = false;
        Dispatcher(actions, host, prompter, state, state.project, project).run(output::code(code), OutputOptions());
        keep(dir.file(file));
        return pdfText(dir.file(file));
    }

    // A copy of a written file for looking at, when ZQ_SHOTS_DIR names a folder.
    static void keep(const QString& path)
    {
        const QString folder = qEnvironmentVariable("ZQ_SHOTS_DIR");
        if (folder.isEmpty())
            return;
        const QString target = folder + QLatin1Char('/') + QFileInfo(path).fileName();
        QFile::remove(target);
        QFile::copy(path, target);
    }

    TestState state;
    ScriptedPrompter prompter;
    RecordingHost host;

    // The unit valuation of the demo project: table 1 runs over two pages,
    // table 2 is a supplementary table.
    void demoValuationLines()
    {
        for (int ljsx = 30; ljsx < 55; ++ljsx)
            addLine(1, ljsx, {" 5-  9- 1", 0.01 * ljsx});
        run("update data set kh = 1 where gjbxh = 1 and ljsx = 40");
        run("update dejg set delx = 'L' where gjbxh = 2");
    }
    void keep(const QString& file, const QString& as)
    {
        if (const QString shots = qEnvironmentVariable("ZQ_SHOTS_DIR"); !shots.isEmpty())
            QProcess::execute("pdftoppm", {"-png", "-r", "60", dir.file(file), shots + QLatin1Char('/') + as});
    }
};

// pdftotext lays a line out by the glyphs' places, so the blanks it gives
// between two characters are not the blanks printed: texts are compared
// without any.
QString unspaced(const QString& text)
{
    QString out = text;
    out.remove(QRegularExpression(QStringLiteral("[ \\t]")));
    return out;
}

TEST_F(AnalysisPrinting, TheThreePrintoutsOfTheDemoProjectReadBack)
{
    struct Case {
        const char* file;
        int code;
        int pages;
        std::vector<const char*> texts;
    };
    // pdftotext names the glyph of 页 by a code point that no normalisation
    // maps back, so the page labels are searched without it; it reads the
    // "1" of "P1" in the 黑体 project line of the analysis as nothing, though
    // the page shows it.
    const Case cases[] = {
        {"主材综合分析表.pdf", 54, 4,
         {"主材综合分析表", "工程名称：某港区5万吨级散货码头工程", "工程代号：P", "号：4", "定额编号", "钢筋", "(t)",
          "1049Z沉箱内回填块石及二片石混合料并分层振冲密实处", "柴油", "船舶用", "机械用", "(kg)"}},
        {"主材汇总表.pdf", 52, 2,
         {"主材汇总表", "号:2", "1黑色金属", "钢筋Ⅰ级t", "管材", "复合材料", "编制：王工", "复核：赵工"}},
        {"船机汇总表.pdf", 53, 2,
         {"船机汇总表", "号:2", "1自航驳500t艘班96.400", "42*打桩机1100t台班26.510", "编制：王工"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const QString text = unspaced(print(c.code, QString::fromUtf8(c.file)));
        ASSERT_FALSE(text.isEmpty()) << prompter.messages.join(" | ").toStdString();
        EXPECT_EQ(pdfPages(text), c.pages) << text.toStdString();
        for (const char* expected : c.texts)
            EXPECT_TRUE(text.contains(unspaced(searched(expected)))) << expected << "\n" << text.toStdString();
        EXPECT_EQ(host.statuses.mid(host.statuses.size() - 2), QStringList({"正在打印！", ""}));
        EXPECT_TRUE(host.unavailable.isEmpty()) << host.unavailable.join(",").toStdString();
    }
    // The vessel summary is signed on each of its pages, the main-material
    // summary on its last page only.
    EXPECT_EQ(unspaced(pdfText(dir.file("船机汇总表.pdf"))).count(unspaced(searched("编  制：王工"))), 2);
    EXPECT_EQ(unspaced(pdfText(dir.file("主材汇总表.pdf"))).count(unspaced(searched("编  制：王工"))), 1);
}

TEST_F(AnalysisPrinting, TheVesselSummaryExportReadsBackFromItsWorkbook)
{
    ReportActions actions;
    installPreparationPasses(actions);
    installListExports(actions);
    state.project.labourAnalysisDone = false;
    OutputOptions options;
    options.excel = true;
    prompter.pickOffered();
    Dispatcher(actions, host, prompter, state, state.project, project).run(output::Code::VesselSummary, options);
    const QString path = dir.file("船机汇总表.xlsx");
    EXPECT_EQ(prompter.saveOffers, QStringList{path}) << "asked where, the working folder offered";
    ASSERT_EQ(host.opened, QStringList{path}) << prompter.messages.join(" | ").toStdString();
    xlsxreadback::SheetXml sheet = xlsxreadback::readSheet(path, 1);
    EXPECT_EQ(sheet.cells["A2"], "工程名称：某港区5万吨级散货码头工程");
    EXPECT_EQ(sheet.cells["C2"], "工程代号：P1");
    EXPECT_EQ(sheet.cells["A4"], "1");
    EXPECT_EQ(sheet.cells["B4"], "自航驳 500t");
    EXPECT_EQ(sheet.cells["C4"], "艘班");
    EXPECT_EQ(sheet.types["D4"], ""); // a number
    EXPECT_EQ(sheet.cells["A45"], "42*");
}

// ----- The analysis report forms ----------------------------------------------------

template <class T>
T* child(QWidget* window, const char* name)
{
    T* found = window->findChild<T*>(QString::fromLatin1(name));
    EXPECT_TRUE(found) << name;
    return found;
}

QStringList rowTexts(QWidget* window, int row)
{
    QStringList texts;
    auto* table = child<QTableWidget>(window, "Grid1");
    for (int c = 0; c < table->columnCount(); ++c)
        texts.append(table->item(row, c) ? table->item(row, c)->text() : QString());
    return texts;
}

int gridRows(QWidget* window)
{
    return child<QTableWidget>(window, "Grid1")->rowCount();
}

// A user's double-click on a row of the picker's grid.
void doubleClick(QWidget* window, int row)
{
    guitest::doubleClickCell(child<QTableWidget>(window, "Grid1"), row, 1);
}

void press(QWidget* window, const char* button)
{
    child<QPushButton>(window, button)->click();
}

TEST_F(AnalysisPrinting, TheLabourAndVesselPickersPrintTheAnalysesOfWhatWasTicked)
{
    // Print item 65: labour first among the types, the supplementary
    // materials last; 全选 ticks every resource of the table.
    QStringList types;
    QStringList statusWhilePicking{QStringLiteral("(not shown)")};
    guitest::whenShown<ResourcePicker>([&](ResourcePicker* picker) {
        EXPECT_EQ(picker->objectName(), "PRT_glxz");
        statusWhilePicking = host.statuses;
        guitest::shoot(picker, "PRT_glxz-types.png");
        for (int r = 1; r < gridRows(picker); ++r)
            types << rowTexts(picker, r)[1];
        doubleClick(picker, 1);
        guitest::shoot(picker, "PRT_glxz-resources.png");
        EXPECT_EQ(rowTexts(picker, 1).mid(1, 3), (QStringList{"人工", "", "工日"}));
        child<QCheckBox>(picker, "Check1")->click();
        press(picker, "Command2");
    });
    const QString labour = print(65, QStringLiteral("工料分析表.pdf"));
    ASSERT_FALSE(labour.isEmpty()) << prompter.messages.join(" | ").toStdString();
    EXPECT_EQ(types.first(), "人工");
    EXPECT_EQ(types.last(), "补充材料");
    EXPECT_TRUE(labour.contains(searched("人 工、材 料 分 析 表")) || labour.contains(searched("人  工、材  料  分  析  表")))
        << labour.toStdString();
    EXPECT_TRUE(labour.contains(searched("号：2")));
    EXPECT_TRUE(labour.contains(searched("沉箱内回填块石及二片石混合")));
    EXPECT_EQ(host.shownAgain, 1);
    // Nothing is printing while the user chooses; the status says so only
    // around the printout itself.
    EXPECT_FALSE(statusWhilePicking.contains(QStringLiteral("正在打印！")))
        << statusWhilePicking.join(",").toStdString();
    EXPECT_EQ(host.statuses.mid(statusWhilePicking.size()), QStringList({"正在打印！", ""}));

    // Print item 66: ships first, machines next, supplementary ones last; a
    // resource ticked by double-click, a second double-click unticks it.
    QStringList vesselTypes;
    guitest::whenShown<ResourcePicker>([&](ResourcePicker* picker) {
        EXPECT_EQ(picker->objectName(), "PRT_cjxz");
        EXPECT_FALSE(picker->findChild<QCheckBox*>(QStringLiteral("Check2")));
        for (int r = 1; r < gridRows(picker); ++r)
            vesselTypes << rowTexts(picker, r)[1];
        guitest::shoot(picker, "PRT_cjxz-types.png");
        doubleClick(picker, 1);
        doubleClick(picker, 1);
        EXPECT_EQ(rowTexts(picker, 1)[4], "√");
        doubleClick(picker, 1);
        EXPECT_EQ(rowTexts(picker, 1)[4], "");
        doubleClick(picker, 1);
        guitest::shoot(picker, "PRT_cjxz-resources.png");
        press(picker, "Command1");
        EXPECT_EQ(gridRows(picker), vesselTypes.size() + 1);
        doubleClick(picker, gridRows(picker) - 1); // 补充船机
        doubleClick(picker, 1);
        press(picker, "Command2");
    });
    const QString vessels = print(66, QStringLiteral("船机分析表.pdf"));
    ASSERT_FALSE(vessels.isEmpty()) << prompter.messages.join(" | ").toStdString();
    EXPECT_EQ(vesselTypes.last(), "补充船机");
    EXPECT_TRUE(vesselTypes.first().contains(QStringLiteral("船")) || vesselTypes.first().contains(QStringLiteral("驳")));
    EXPECT_TRUE(vessels.contains(searched("船 机 分 析 表")) || vessels.contains(searched("船  机  分  析  表")))
        << vessels.toStdString();
    EXPECT_EQ(pdfPages(vessels), 1) << vessels.toStdString();
}

TEST_F(AnalysisPrinting, TheMaterialAnalysisViewPagesThroughTheTablesInBothModes)
{
    ReportActions actions;
    installPreparationPasses(actions);
    installAnalysisForms(actions);
    state.project.labourAnalysisDone = false;

    // Display 4: the main materials of each table, the fuel of its ships.
    QStringList first;
    bool upAtFirst = true;
    guitest::whenShown<prtclfxb>([&](prtclfxb* view) {
        EXPECT_EQ(view->windowTitle(), "主材综合分析表");
        guitest::shoot(view, "prtclfxb-main.png");
        upAtFirst = child<QPushButton>(view, "UPCMD")->isEnabled();
        first << child<QLabel>(view, "Label1")->text() << child<QLabel>(view, "Label3")->text();
        for (int r = 1; r < gridRows(view); ++r)
            first << rowTexts(view, r).join('|');
        press(view, "NEXTCMD");
        EXPECT_TRUE(child<QPushButton>(view, "UPCMD")->isEnabled());
        EXPECT_EQ(child<QLabel>(view, "Label1")->text(), "估价表名称：抛石基床");
        press(view, "Command1");
    });
    Dispatcher(actions, host, prompter, state, state.project, project)
        .run(output::Code::MainMaterialAnalysisView, OutputOptions());
    EXPECT_FALSE(upAtFirst);
    ASSERT_GE(first.size(), 3);
    EXPECT_EQ(first[0], "估价表名称：基槽挖泥");
    EXPECT_EQ(first[1], "工程量：120.5");
    EXPECT_EQ(host.shownAgain, 1);

    // Display 8: the picker ticks the cement, the view lists its lines.
    QStringList picked;
    guitest::whenShown<ResourcePicker>([&](ResourcePicker* picker) {
        EXPECT_EQ(picker->objectName(), "PRT_gljxz");
        guitest::shoot(picker, "PRT_gljxz-types.png");
        int cement = 0;
        for (int r = 1; r < gridRows(picker); ++r)
            if (rowTexts(picker, r)[1] == QStringLiteral("水泥"))
                cement = r;
        ASSERT_GT(cement, 0);
        doubleClick(picker, cement);
        guitest::shoot(picker, "PRT_gljxz-resources.png");
        doubleClick(picker, 1);
        guitest::whenShown<prtclfxb>([&](prtclfxb* view) {
            EXPECT_EQ(view->windowTitle(), "工料机分析表");
            guitest::shoot(view, "prtclfxb-picked.png");
            picked << child<QLabel>(view, "Label1")->text() << rowTexts(view, 1).join('|');
            view->reject();
        });
        press(picker, "Command2");
    });
    Dispatcher(actions, host, prompter, state, state.project, project)
        .run(output::Code::ResourceAnalysisView, OutputOptions());
    ASSERT_EQ(picked.size(), 2);
    EXPECT_EQ(picked[0], "序号：1  分部分项工程名称：基床整平"); // the first table with a cement line
    EXPECT_TRUE(picked[1].startsWith("1|水泥")) << picked[1].toStdString();
    EXPECT_EQ(host.shownAgain, 1);

    // Esc in the picker of display 8: no view, and the output window it hid
    // is back.
    guitest::whenShown<ResourcePicker>([](ResourcePicker* picker) { QTest::keyClick(picker, Qt::Key_Escape); });
    Dispatcher(actions, host, prompter, state, state.project, project)
        .run(output::Code::ResourceAnalysisView, OutputOptions());
    EXPECT_EQ(host.shownAgain, 2);

    // Without tables display 4 has nothing to show: after its message the
    // output window it hid is back, and no empty view opens.
    for (const char* sql : {"delete from data", "delete from dejg"})
        ASSERT_TRUE(db::run(project, QString::fromUtf8(sql)).ok());
    state.project.labourAnalysisDone = false;
    prompter.messages.clear();
    bool viewShown = false;
    QTimer guard; // lives only as long as this test
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&viewShown] {
        if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            viewShown = true;
            modal->reject();
        }
    });
    guard.start(0);
    Dispatcher(actions, host, prompter, state, state.project, project)
        .run(output::Code::MainMaterialAnalysisView, OutputOptions());
    EXPECT_FALSE(viewShown);
    EXPECT_EQ(prompter.messages, QStringList{"工程中没有相应的材料！"});
    EXPECT_EQ(host.shownAgain, 3);
}

TEST_F(AnalysisPrinting, TheResourceListStepsItsOwnPriceAndLeavesThePriceInputSetting)
{
    ReportActions actions;
    installPreparationPasses(actions);
    installAnalysisForms(actions);
    state.project.labourAnalysisDone = false;
    state.priceInputMode = 2;
    QStringList headings;
    QString firstType;
    guitest::whenShown<Prtgljqd>([&](Prtgljqd* view) {
        guitest::shoot(view, "Prtgljqd.png");
        auto* combo = child<QComboBox>(view, "glj_lx");
        firstType = combo->itemText(1);
        EXPECT_EQ(rowTexts(view, 1)[1], "人工");
        EXPECT_EQ(rowTexts(view, 2)[0], "1");
        // It says what it counts, which the printed list (67) counts otherwise.
        auto* note = child<QLabel>(view, "countNote");
        EXPECT_TRUE(note->isVisible());
        EXPECT_EQ(note->text(), resourceListCountNote());
        for (int i = 0; i < 4; ++i) {
            press(view, "Command2");
            headings << rowTexts(view, 0)[5];
        }
        // One type: its serial numbers start again at 1.
        guitest::chooseInCombo(combo, 2);
        EXPECT_EQ(rowTexts(view, 2)[0], "1");
        press(view, "Command1");
    });
    Dispatcher(actions, host, prompter, state, state.project, project)
        .run(output::Code::ResourceListView, OutputOptions());
    EXPECT_EQ(firstType, "人工");
    EXPECT_EQ(headings, (QStringList{"市场价", "比选价", "基  价", "市场价"}));
    EXPECT_EQ(state.priceInputMode, 2);
    EXPECT_EQ(host.shownAgain, 1);
}

TEST_F(AnalysisPrinting, TheValuationTablesOfTheDemoProjectReadBack)
{
    demoValuationLines();
    const QString text = print(60, QStringLiteral("单位估价表.pdf"));
    keep(QStringLiteral("单位估价表.pdf"), QStringLiteral("gjb"));
    ASSERT_FALSE(text.isEmpty()) << prompter.messages.join(" | ").toStdString();
    EXPECT_EQ(pdfPages(text), 31) << text.left(4000).toStdString();
    // The spaced titles, as the blanks between their characters come out.
    const QString flat = QString(text).remove(QLatin1Char(' '));
    EXPECT_EQ(flat.count(searched("补充单位估价表")), 1);
    EXPECT_EQ(flat.count(searched("单位估价表")), 31);
    for (const char* expected : {"项目名称：基槽挖泥",
                                 "定额编号：1007Z", "单位：10", "合    计", "其中：人工费", "调整系数：1.000",
                                 "调整系数：1.050", "镀锌钢管", "   市 场 价"})
        EXPECT_TRUE(text.contains(searched(expected))) << expected;
    // Table 1 repeats its header on its second page.
    EXPECT_EQ(text.count(searched("项目名称：基槽挖泥")), 2);

    // The picked tables 1 and 2 as a workbook, at the comparison price.
    ReportActions actions;
    installPreparationPasses(actions);
    installAnalysisPrintouts(actions);
    OutputOptions options;
    options.excel = true;
    options.check1 = true;
    options.market = false;
    prompter.pickOffered(); // the report's name in the working folder
    Dispatcher(actions, host, prompter, state, state.project, project)
        .runAfterPick(output::Code::UnitValuation, options, {1, 2});
    const QString book = dir.file("单位估价表（比选价）.xlsx");
    ASSERT_EQ(host.opened, QStringList{book}) << prompter.messages.join(" | ").toStdString();
    const xlsxreadback::SheetXml two = xlsxreadback::readSheet(book, 2);
    EXPECT_EQ(two.cells.at("A2"), "项目名称：抛石基床");
    EXPECT_EQ(two.cells.at("C2"), "定额编号：1014L");
    EXPECT_EQ(two.cells.at("F4"), "比选价");
    EXPECT_EQ(two.cells.at("B10"), "人工  ");
    EXPECT_EQ(two.types.at("D10"), ""); // a number
    if (const QString shots = qEnvironmentVariable("ZQ_SHOTS_DIR"); !shots.isEmpty())
        QFile::copy(book, shots + QStringLiteral("/gjb.xlsx"));
}

TEST_F(AnalysisPrinting, TheAnalysisWindowShowsAndPrintsOneSheetPerPickedTable)
{
    demoValuationLines();
    runFeeRun(state, 1, {"1-12", "13", "", "", "", "", "", "14-20", "21-24", "25", "", "", "26-28", "29-30"});
    ReportActions actions;
    installPreparationPasses(actions);
    installSheetReports(actions);
    installAnalysisPrintouts(actions);
    sharedPrinter().setOutputFormat(QPrinter::PdfFormat);
    state.project.labourAnalysisDone = false;
    OutputOptions options;
    options.check1 = true;
    // The pick first rebuilds the fee build-up, then F10 shows the window.
    Dispatcher(actions, host, prompter, state, state.project, project).run(output::Code::UnitAnalysis, options);
    const QString pdf = dir.file("单位估价分析表.pdf");
    prompter.pick(pdf);
    bool shown = false;
    guitest::whenShown<SheetReportWindow>([&](SheetReportWindow* w) {
        shown = true;
        EXPECT_EQ(w->objectName(), "gjfxb3");
        EXPECT_EQ(w->windowTitle(), "估价分析表3");
        ASSERT_EQ(w->book().sheets.size(), 2u);
        EXPECT_EQ(w->book().sheets[0].name, "2");
        EXPECT_EQ(w->book().sheets[1].name, "7");
        const Sheet& seven = w->book().sheets[1];
        EXPECT_EQ(seven.text(2, 1), "项目名称：沉箱内回填块石及二片石混合料并分层振冲密实处理");
        EXPECT_TRUE(seven.text(seven.lastRow(), 2).startsWith("单位单价"));
        w->resize(1000, 640);
        if (const QString shots = qEnvironmentVariable("ZQ_SHOTS_DIR"); !shots.isEmpty())
            w->grab().save(shots + QStringLiteral("/gjfxb3.png"));
        w->printButton()->click();
    });
    Dispatcher(actions, host, prompter, state, state.project, project)
        .runAfterPick(output::Code::UnitAnalysis, options, {2, 7});
    ASSERT_TRUE(shown);
    keep(QStringLiteral("单位估价分析表.pdf"), QStringLiteral("gjfxb3"));
    const QString text = pdfText(pdf);
    EXPECT_EQ(pdfPages(text), 2) << text.toStdString() << prompter.messages.join(" | ").toStdString();
    EXPECT_EQ(QString(text).remove(QLatin1Char(' ')).count(searched("单位估价分析表")), 2);
    for (const char* expected : {"项目名称：抛石基床", "项目名称：沉箱内回填块石及二片石混合料并分层振冲密实处理",
                                 "基价定额直接费", "其他直接费", "税金", "总计", "单位单价", "序号：7"})
        EXPECT_TRUE(text.contains(searched(expected))) << expected << "\n" << text.toStdString();

    // The same tables as a workbook: two sheets, the fee block with its
    // formulas.
    options.excel = true;
    prompter.pickOffered();
    Dispatcher(actions, host, prompter, state, state.project, project)
        .runAfterPick(output::Code::UnitAnalysis, options, {2, 7});
    const QString book = dir.file("单位估价分析表（市场价）.xlsx");
    ASSERT_EQ(host.opened.value(0), book) << prompter.messages.join(" | ").toStdString();
    const xlsxreadback::SheetXml two = xlsxreadback::readSheet(book, 1);
    EXPECT_EQ(two.cells.at("A2"), "项目名称：抛石基床");
    EXPECT_EQ(two.cells.at("H2"), "序号：2");
    if (const QString shots = qEnvironmentVariable("ZQ_SHOTS_DIR"); !shots.isEmpty())
        QFile::copy(book, shots + QStringLiteral("/gjfxb3.xlsx"));
    int subtotals = 0, totals = 0;
    for (const auto& [cell, formula] : two.formulas) {
        subtotals += formula.count('+') == 3;
        totals += formula.count('+') == 1;
    }
    EXPECT_EQ(subtotals, 1);
    EXPECT_EQ(totals, 1);
}

} // namespace
