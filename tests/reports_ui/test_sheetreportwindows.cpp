/*
 * Checks the sheet report windows, their PDF printouts and the workbooks written in their place.
 * Three fixture methods prepare the data: a stored fee result, filled list tables, or a demo
 * project of thirty tables put through the fee run; each also installs the actions its tests need
 * and turns the shared printer to PDF. A report is started through dispatch() or step(), and
 * onShownWindow acts on its window and sees that it closes. Answers to file questions are queued
 * in the prompter before they are asked for. Files are read back as text or XML, and a ModalWatch
 * guards the runs in which no window may appear.
 */
#include "reports/ui/sheetreportwindow.h"

#include "reports/dispatch.h"
#include "reports/estimatefixture.h"
#include "reports/listexports.h"
#include "reports/sheet.h"
#include "reports/sheetreports.h"
#include "reports/ui/fileprtbox.h"
#include "reports/ui/printersurface.h"
#include "reports/ui/sheetview.h"
#include "reports/xlsxreadback.h"
#include "reports_ui/pdftext.h"
#include "reports_ui/reportrunfixture.h"
#include "support/guihelpers.h"
#include "support/qtprinters.h"
#include "support/recordinghost.h"
#include "support/scriptedprompter.h"
#include "support/teststate.h"
#include "support/ziptext.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTableView>
#include <QTimer>

#include <deque>

#include <gtest/gtest.h>

using namespace reports;

namespace {

// The texts the window's grid cuts: numbers (right-aligned) and the texts
// named, each in a cell of one column narrower than the text.
QStringList cutTexts(SheetReportWindow* w, const QStringList& named = {})
{
    QStringList cut;
    auto* view = w->findChild<SheetView*>("F1");
    // A missing view must not pass for a grid without cut texts, so the list returned is not
    // empty.
    if (!view)
        return {"no sheet view"};
    QTableView* grid = view->grid();
    const QAbstractItemModel* model = grid->model();
    for (int r = 0; r < model->rowCount(); ++r) {
        for (int c = 0; c < model->columnCount(); ++c) {
            const QModelIndex index = model->index(r, c);
            const QString text = index.data().toString();
            // Alignment and font come from the model, cell by cell, so a text in a larger or
            // bolder font is measured as it is drawn.
            const auto align = index.data(Qt::TextAlignmentRole).value<Qt::Alignment>();
            if (text.isEmpty() || grid->columnSpan(r, c) > 1 || !(align & Qt::AlignRight || named.contains(text)))
                continue;
            // The view keeps 3 pixels free on each side of a cell's text, and a
            // pixel for the grid line.
            const int width = QFontMetrics(index.data(Qt::FontRole).value<QFont>()).horizontalAdvance(text) + 8;
            // With 8 pixels added, a text 95 pixels wide needs 103 and counts as cut in a column
            // of 100.
            if (width > grid->columnWidth(c))
                cut.append(text);
        }
    }
    return cut;
}

// Closes any modal window that comes up while it lives, and says so.
struct ModalWatch {
    ModalWatch()
    {
        // The handler keeps a pointer to this object. The connection ends with the timer, which is
        // a member, so the handler cannot outlive what it points to.
        QObject::connect(&timer, &QTimer::timeout, [this] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                shown = true;
                modal->close();
            }
        });
        timer.start(10);
    }
    QTimer timer;
    bool shown = false;
};

// Runs `open`, and `act` on the sheet report window it shows, which is
// closed after; fails when no window shows.
void onShownWindow(const std::function<void()>& open, const std::function<void(SheetReportWindow*)>& act)
{
    bool shown = false;
    guitest::whenShown<SheetReportWindow>([&](SheetReportWindow* w) {
        shown = true;
        act(w);
        if (w->isVisible())
            w->reject();
    });
    open();
    EXPECT_TRUE(shown);
}

class SheetReportWindows : public ReportRunFixture {
protected:
    // The fee result of a works-class-2 offshore quay with every category but 4
    // in use: the summary fills rows 7 to 19, the detail three sheets.
    void feeResultOfAClass2Quay()
    {
        state.workDir = dir.path();
        run("update info set gcmc = ?, gcdh = ?", {QStringLiteral("某港区散货码头"), QStringLiteral("P1")});
        insertRow("gystableres", {{"gclb", QStringLiteral("二类工程")}, {"gd", QStringLiteral("外海，孤岛")},
                                  {"dq", QStringLiteral("华北")}, {"sgjl", QStringLiteral("25公里以内")},
                                  {"tax", 3.41}, {"jjzjf", 52000.4}, {"dezjf", 61000.6}, {"bxjzjf", 58000.5},
                                  {"zxf", 1200}, {"xxgcf2", 0}, {"xxgcf3", 0}, {"gcfhj", 70000.25},
                                  {"bxjgcfhj", 66000.75}});
        Fields summary;
        Fields rates = {{"lra", 7}, {"lrg", 2.5}, {"jhlr12", 120.456}};
        // The table numbers of categories 1 to 14 in order; the empty fourth entry is what puts
        // category 4 out of use, although its amounts are still written.
        static const char* const lists[] = {"1-3", "4", "5", "", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15"};
        for (int k = 1; k <= 14; ++k) {
            // Builds a column name such as jj3 and returns a pointer into the stored copy. The
            // copies must stay in place until insertRow has used the names, and a deque does not
            // move its elements when more are added at the end.
            const auto name = [this, k](const char* stem) {
                names.push_back(QStringLiteral("%1%2").arg(QLatin1String(stem)).arg(k).toLatin1());
                return names.back().constData();
            };
            summary.push_back({name("gjbh"), QString::fromLatin1(lists[k - 1])});
            // Amounts grow with k, so a figure in the wrong row is noticed: the comparison price
            // of category 1 is 1100, that of category 2 is 2200. The fractions make rounding
            // visible, as where 1000.5 is printed as 1001.00.
            summary.push_back({name("jj"), 1000.0 * k + 0.5});
            summary.push_back({name("scj"), 1200.0 * k + 0.25});
            summary.push_back({name("bxj"), 1100.0 * k});
            // Category 14 is given direct costs alone, with no rate, fee or tax.
            if (k <= 13) {
                summary.push_back({name("fl"), 10.123456789});
                summary.push_back({name("sgqfjj"), 100.4 * k});
                summary.push_back({name("scjsj"), 30.6 * k});
                summary.push_back({name("bxjsj"), 28.2 * k});
            }
            // The separate kinds of fee exist here for categories 1 to 11; the one figure for
            // category 12, jhlr12, was put in at the start.
            if (k <= 11) {
                for (const char* stem : {"lsssf", "dyyf", "clbyf", "sgfzf", "jtcf", "xcglf", "qyglf", "cwfy", "jhlr"})
                    rates.push_back({name(stem), 10.4 * k});
                for (const char* stem : {"lsfl", "dyyfl", "clbyfl", "sgfl", "jtcfl", "xcfl", "qyfl", "cwfl"})
                    rates.push_back({name(stem), 1.25});
            }
        }
        insertRow("qfhzb1", summary);
        insertRow("flhz", rates);
        installSheetReports(actions);
        sharedPrinter().setOutputFormat(QPrinter::PdfFormat);
    }

    // Runs the report and, on its window, `act`; fails when no window shows.
    void onWindow(int code, std::function<void(SheetReportWindow*)> act, bool market = true)
    {
        onShownWindow([&] { dispatch(code, false, market); }, std::move(act));
    }

    std::deque<QByteArray> names; // the field names of the fixture rows

    // The list reports on report tables filled as their builders leave them:
    // enough unit prices for three portrait pages, enough list rows for three
    // landscape pages, three special fees, two composite materials.
    void fillListTables()
    {
        state.workDir = dir.path();
        run("update info set gcmc = ?, gcdh = ?", {QStringLiteral("某港区散货码头"), QStringLiteral("P1")});
        run("insert into gystableres (tax) values (3.41)");
        // This local array hides the member of the same name, which this method does not use.
        const QString names[] = {QStringLiteral("普通硅酸盐水泥"), QStringLiteral("中粗砂"), QStringLiteral("碎石"),
                                 QStringLiteral("钢筋"), QStringLiteral("起重船")};
        // Five specifications go round with the five names. The second is missing and the fourth
        // is long, so empty and crowded cells are both met in every five rows.
        const QString specs[] = {QStringLiteral("42.5级"), QString(), QStringLiteral("20-40mm"),
                                 QStringLiteral("Φ12以上，HRB400级热轧带肋钢筋，含运输及损耗"), QStringLiteral("500t")};
        for (int i = 0; i < kPrices; ++i) {
            // A missing specification is stored as a database null, not as an empty text.
            const QVariant spec = specs[i % 5].isNull() ? QVariant() : QVariant(specs[i % 5]);
            // Prices rise by a fixed step, which makes the last row predictable: for i = 99 the
            // comparison price is 11 + 99 x 1.375 = 147.125, printed as 147.13.
            run("insert into clsyk (xh, clmc, clgg, cldw, cljj, clscj, clbxj) values (?, ?, ?, 't', ?, ?, ?)",
                {QString::number(i + 1), names[i % 5], spec, 10 + i * 1.25, 12 + i * 1.5, 11 + i * 1.375});
        }
        for (int i = 0; i < kListRows; ++i) {
            const QVariant spec = specs[i % 5].isNull() ? QVariant() : QVariant(specs[i % 5]);
            // The first row's quantity and amounts run to seven digits.
            const double quantity = i == 0 ? 1234567.5 : 2.5 * (i + 1);
            // Both lists receive the same rows, so their windows can be held to the same
            // expectations.
            for (const char* table : {"glqd", "cjqd"})
                run(QStringLiteral("insert into %1 (xh, clmc, clgg, cldw, jjdj, jjscj, jjbxj, clyl) "
                                   "values (?, ?, ?, 't', ?, ?, ?, ?)")
                        .arg(QLatin1String(table)),
                    {QString::number(i + 1), names[i % 5], spec, 1.3 + i, 1.5 + i, 1.4 + i, quantity});
        }
        run("insert into zxfdata (xh, zxfmc, zxfdw, sl, dj, js) values "
            "(1, '航道疏浚维护费', 'm3', 2, 100, -1), (2, '临时航标费', '座', 3, 1500.5, 0), (3, '扫海测量费', 'km2', 1.5, 820, -1)");
        run("insert into fhclb (fhclmc, cljj, clscj, clbxj) values "
            "('C30混凝土  碎石20-40mm', 256.3, 301.45, 288.1), ('M10水泥砂浆', 180.5, 205, 199.75)");
        installSheetReports(actions);
        installListExports(actions);
        sharedPrinter().setOutputFormat(QPrinter::PdfFormat);
    }

    // Opens the report's window for `code`, runs `act` on it and closes it.
    void onWindow(Action action, int code, std::function<void(SheetReportWindow*)> act)
    {
        onShownWindow([&] { EXPECT_EQ(step(action, code), StepResult::Kind::Next); }, std::move(act));
    }

    // Row counts and page counts in the tests rest on these two numbers, as do the last-row
    // figures 147.13 and 9060.00.
    static constexpr int kPrices = 100;
    static constexpr int kListRows = 60;

    // A demo quay: thirty estimate tables, twenty of them in four bill items,
    // fees calculated by the fee run; the reports built on its fee result run
    // through the output window's dispatch.
    void runTheDemoQuay()
    {
        state.programDir = fixtures::programDir();
        state.workDir = dir.path();
        run("update info set gcmc = ?, gcdh = ?", {QStringLiteral("某港区5万吨级散货码头工程"), QStringLiteral("P1")});
        addQuayTables({"基槽挖泥", "抛石基床", "基床夯实", "基床整平", "沉箱预制", "沉箱出运安装",
                       "沉箱内回填块石及二片石混合料并分层振冲密实处理", "胸墙现浇混凝土", "卸荷板安装", "护轮坎",
                       "系船柱安装", "橡胶护舷安装", "倒滤层", "后方回填中粗砂", "陆域吹填", "振冲密实", "堆场面层",
                       "道路基层", "排水管道", "电缆沟", "A型钢板桩打设及拉杆安装与防腐处理全套施工作业", "钢拉杆防腐",
                       "钢管桩沉桩", "桩帽现浇", "码头面层", "轨道梁", "轨道安装", "临时设施", "施工测量", "安全防护"});
        // Fourteen entries, one for each category, which together take in tables 1 to 30 once
        // each; an empty entry leaves its category without tables.
        runFeeRun(state, 1, {"1-12", "13", "", "", "", "", "", "14-20", "21-24", "25", "", "", "26-28", "29-30"});
        // The items hold 4, 5, 4 and 7 tables, twenty in all. Tables 10 to 13, 18 to 20 and 28 to
        // 30 belong to no item, and these ten are expected as lines of their own.
        billItem(1, "基槽及基床", 2, 1, 4);
        billItem(2, "沉箱重力式码头主体", 5, 5, 9);
        // 14 characters that fit the name column's line: printed whole.
        billItem(3, "A-1号泊位承台基础,C30", 14, 14, 17);
        billItem(4, "钢板桩结构", 21, 21, 27);
        installPreparationPasses(actions);
        installSheetReports(actions);
        installListExports(actions);
        sharedPrinter().setOutputFormat(QPrinter::PdfFormat);
    }

    // Bill item xh over tables first..last, its quantity that of `table`.
    void billItem(int xh, const char* name, int table, int first, int last)
    {
        QString columns = QStringLiteral("xh, mc, dw, gclsl, gcl");
        QString marks = QStringLiteral("?, ?, 'm3', (select degcl from dejg where gjbxh = ?), (select degcl from dejg where gjbxh = ?)");
        // The values must follow the order of the marks. `table` is given twice because each of
        // the two quantity columns has its own lookup.
        QVariantList values = {xh, QString::fromUtf8(name), table, table};
        // Columns, marks and values grow together in one pass, so their numbers always match.
        for (int n = first; n <= last; ++n) {
            columns += QStringLiteral(", t%1").arg(n - first + 1);
            marks += QStringLiteral(", ?");
            values.append(n);
        }
        // Only column names and marks are joined into the statement; the values themselves are
        // bound.
        run("insert into fbgc (" + columns + ") values (" + marks + ")", values);
    }
};

} // namespace

TEST_F(SheetReportWindows, TheOutputWindowConnectsEverySheetReportAndExport)
{
    feeResultOfAClass2Quay();
    // The loops go over the report lists themselves, so a report added there without an action
    // fails here under its own name.
    for (const SheetReport& report : sheetReports())
        EXPECT_TRUE(programReportActions().get(report.action)) << report.name;
    for (const ListExport& member : listExports())
        EXPECT_TRUE(programReportActions().get(member.action)) << member.fileName;
}

TEST_F(SheetReportWindows, TheSummaryWindowShowsItsTwoFilledSheets)
{
    feeResultOfAClass2Quay();
    onWindow(62, [](SheetReportWindow* w) {
        EXPECT_EQ(w->objectName(), "qfhzb1");
        EXPECT_EQ(w->windowTitle(), "取费汇总表");
        EXPECT_TRUE(w->windowState() & Qt::WindowMaximized);
        EXPECT_FALSE(w->windowFlags() & Qt::WindowMinimizeButtonHint);
        auto* button = w->findChild<QPushButton*>("Command1");
        ASSERT_TRUE(button);
        EXPECT_EQ(button->text(), "&P.打印");
        EXPECT_TRUE(button->isDefault());
        auto* view = w->findChild<SheetView*>("F1");
        ASSERT_TRUE(view);
        auto* tabs = view->findChild<QTabBar*>("sheetTabs");
        ASSERT_TRUE(tabs);
        EXPECT_EQ(tabs->count(), 2);
        // Sheets and tabs are counted from 0, whereas rows and columns of a sheet's text are
        // counted from 1.
        EXPECT_EQ(view->currentSheet(), 0);
        const Sheet& s1 = w->book().sheets[0];
        EXPECT_EQ(s1.text(2, 1), "工程名称：某港区散货码头");
        EXPECT_EQ(s1.text(7, 1), "一般水工工程");
        EXPECT_EQ(s1.text(19, 1), "不取费项（不计税）");
        w->resize(1280, 960); // as it fills a screen once maximised
        guitest::shoot(w, "qfhzb1-sheet1.png");
        // The second sheet has to be brought to the front before the picture is taken, as the
        // window opens on the first.
        view->setCurrentSheet(1);
        guitest::shoot(w, "qfhzb1-sheet2.png");
    });
    EXPECT_TRUE(prompter.messages.isEmpty());

    // The same report at comparison price: the caption of column 5 follows the last argument of
    // onWindow.
    onWindow(62, [](SheetReportWindow* w) {
        EXPECT_EQ(w->book().sheets[0].text(3, 5), "比选价（元）");
        w->close(); // the close box unloads it too
        EXPECT_FALSE(w->isVisible());
    }, false);
}

TEST_F(SheetReportWindows, TheDetailWindowShowsASheetForEveryFivePairs)
{
    feeResultOfAClass2Quay();
    onWindow(63, [](SheetReportWindow* w) {
        EXPECT_EQ(w->objectName(), "qfmxb1");
        EXPECT_EQ(w->windowTitle(), "单位工程取费明细表1");
        // With five category pairs to a sheet the fixture's result needs three; the last is
        // recognised by the category in its caption row.
        EXPECT_EQ(w->book().sheets.size(), 3u);
        auto* tabs = w->findChild<SheetView*>("F1")->findChild<QTabBar*>("sheetTabs");
        EXPECT_EQ(tabs->count(), 3);
        EXPECT_EQ(w->book().sheets[2].text(3, 5), "不取费项（计税）");
        w->resize(1280, 960);
        guitest::shoot(w, "qfmxb1-sheet1.png");
        w->sheetView()->setCurrentSheet(2);
        guitest::shoot(w, "qfmxb1-sheet3.png");
    });
}

TEST_F(SheetReportWindows, ThePrintButtonWritesOnePdfOfAllSheetsAndUnloads)
{
    feeResultOfAClass2Quay();
    // Each case gives the pages expected and texts from different places in the printout. Some are
    // fixture values after formatting: 10.123456789 becomes 10.12, the rate 1.25 becomes 1.250 and
    // the total 70000.25 becomes 70000.
    const struct {
        int code;
        const char* file;
        int pages;
        std::vector<const char*> texts;
    } cases[] = {
        {62, "取费汇总表.pdf", 2,
         {"单位工程分类取费汇总表", "工程名称：某港区散货码头", "工程代号：P1", "二类工程",
          "定额直接费合计：", "一般水工工程", "1-3", "10.12", "施工取费合计：", "税后取费合计：", "施工地区：华北", "70000"}},
        {63, "取费明细表.pdf", 3,
         {"单位工程取费明细表", "费 用 名 称", "外海，孤岛", "一般水工工", "1.250", "费率", "3.41", "7.000", "1001.00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const QString path = dir.file(QString::fromUtf8(c.file));
        // Queued before the window opens, for the question that the print button asks.
        prompter.pick(path);
        bool unloaded = false;
        onWindow(c.code, [&](SheetReportWindow* w) {
            w->printButton()->click();
            // Accepted sets the button's own closing apart from the reject with which
            // onShownWindow would close a window left open.
            unloaded = !w->isVisible() && w->result() == QDialog::Accepted;
        });
        EXPECT_TRUE(unloaded);
        const QString text = pdfText(path);
        EXPECT_EQ(pdfPages(text), c.pages) << text.toStdString();
        for (const char* expected : c.texts)
            EXPECT_TRUE(text.contains(searched(expected))) << expected << "\n" << text.toStdString();
        EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join(" | ").toStdString();
        const QString shots = qEnvironmentVariable("ZQ_SHOTS_DIR");
        // pdftoppm adds the page number and ending itself, so the name is passed without its last
        // four characters, the .pdf.
        if (!shots.isEmpty())
            QProcess::execute("pdftoppm", {"-png", "-r", "60", path, shots + "/" + QString::fromUtf8(c.file).chopped(4)});
    }
    // The summary's pages are numbered 1 and 2, the detail's one-page sheets not at all.
    const QStringList summaryLines = pdfText(dir.file("取费汇总表.pdf")).split(QLatin1Char('\f'));
    EXPECT_EQ(summaryLines[0].trimmed().split(QLatin1Char('\n')).last().trimmed(), "1");
    EXPECT_EQ(summaryLines[1].trimmed().split(QLatin1Char('\n')).last().trimmed(), "2");
}

TEST_F(SheetReportWindows, ACancelledFileOrAFailedPrintKeepsTheWindowOpen)
{
    feeResultOfAClass2Quay();
    // Answers are used up in the order they are queued: the empty one goes to the first press, the
    // unusable path to the second.
    prompter.pick(QString());                           // the PDF file question cancelled
    prompter.pick(dir.file("没有的文件夹/取费汇总表.pdf")); // a folder that is not there
    onWindow(62, [this](SheetReportWindow* w) {
        w->printButton()->click();
        EXPECT_TRUE(w->isVisible());
        // A cancelled question is no failure, so nothing is said. The next press has to report
        // one, and this check makes certain that the single message counted there came from it.
        EXPECT_TRUE(prompter.messages.isEmpty());
        w->printButton()->click();
        EXPECT_TRUE(w->isVisible());
        ASSERT_EQ(prompter.messages.size(), 1);
        EXPECT_TRUE(prompter.messages[0].contains("打印未能完成")) << prompter.messages[0].toStdString();
    });
    EXPECT_FALSE(QFile::exists(dir.file("没有的文件夹/取费汇总表.pdf")));
}

TEST_F(SheetReportWindows, WithTheExcelBoxTheWorkbookIsMadeAndOpenedAtOnce)
{
    feeResultOfAClass2Quay();
    ModalWatch watch;

    // Two reports are run, and each asks once where to save.
    prompter.pickOffered(); // each save window's offer: the working folder
    prompter.pickOffered();
    // The summary is asked for at comparison price, which the captions looked up in its workbook
    // must show as well.
    dispatch(62, true, false);
    dispatch(63, true);
    EXPECT_FALSE(watch.shown);
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join(" | ").toStdString();
    ASSERT_EQ(host.opened, (QStringList{dir.file("取费汇总表.xlsx"), dir.file("取费明细表.xlsx")}));

    // Both sheets of the summary, the texts as the window shows them.
    const QString summary = host.opened[0];
    const QString strings = zipText(summary, "xl/sharedStrings.xml");
    for (const char* expected : {"工程名称：某港区散货码头", "比选价（元）", "比选价直接费：", "备  注： 施工地区：华北 施工距离:25公里以内",
                                 "不取费项（不计税）", "税后取费合计："})
        EXPECT_TRUE(strings.contains(QString::fromUtf8(expected))) << expected;
    EXPECT_TRUE(zipText(summary, "xl/workbook.xml").contains("name=\"2\""));
    // The direct cost of category 1 at comparison price stays a number.
    EXPECT_TRUE(zipText(summary, "xl/worksheets/sheet1.xml").contains(QRegularExpression("<c r=\"E7\"[^>]*><v>1100</v>")));

    // The detail: its three sheets, every one of them in use.
    const QString workbook = zipText(host.opened[1], "xl/workbook.xml");
    // The space after the word keeps the enclosing sheets element out of the count.
    EXPECT_EQ(workbook.count("<sheet "), 3);
    EXPECT_TRUE(zipText(host.opened[1], "xl/sharedStrings.xml").contains("外购橡胶护弦（水工）"));
}

TEST_F(SheetReportWindows, AProjectWithoutAFeeResultIsRefused)
{
    feeResultOfAClass2Quay();
    // The summary and detail rows stay in place, so the refusal hangs on this one table being
    // empty.
    run("delete from gystableres");
    ModalWatch watch;
    // One report is asked for as a window and the other as a workbook, to show that both ways are
    // refused with a message and a beep.
    dispatch(62);
    dispatch(63, true);
    EXPECT_FALSE(watch.shown);
    EXPECT_EQ(prompter.messages, (QStringList{"本工程未取费！", "本工程未取费！"}));
    EXPECT_EQ(prompter.beeps, 2);
    EXPECT_TRUE(host.opened.isEmpty());
}

TEST_F(SheetReportWindows, EachWindowShowsItsFilledSheetUnderItsNameAndButton)
{
    fillListTables();
    // The last rows follow from the fixture: a price list has 3 rows above its 100 prices, and the
    // two composite materials end in row 5. The special fees appear twice, once to be printed and
    // once for display, and differ in the button alone.
    const struct {
        Action action;
        int code;
        const char* name;
        const char* caption;
        const char* button;
        int lastRow;
        bool maximized;
        const char* shot;
    } cases[] = {
        {Action::gldjb, 56, "gldjb", "人工、材料单价表", "&P.打印", 3 + kPrices, false, "gldjb.png"},
        {Action::FHCLB, 57, "FHCLB", "复合材料单价表", "&P.打印", 5, false, "FHCLB.png"},
        {Action::cjdjb, 58, "cjdjb", "船及单价表", "&P.打印", 3 + kPrices, false, "cjdjb.png"},
        {Action::gljdjb, 59, "gljdjb", "人工、材料、船机单价表", "&P.打印", 3 + kPrices, false, "gljdjb.png"},
        {Action::zxfb, 64, "zxfb", "专项费用表", "&P.打印", 7, false, "zxfb-print.png"},
        {Action::zxfb, 11, "zxfb", "专项费用表", "&F.返回", 7, false, "zxfb-display.png"},
        // The list, and under it the line that says what it counts.
        {Action::glqdb, 67, "glqdb", "人工材料清单", "&P.打印", 5 + kListRows, true, "glqdb.png"},
        {Action::cjqdb, 68, "cjqdb", "船机清单", "&P.打印", 4 + kListRows, true, "cjqdb.png"},
    };
    for (const auto& c : cases) {
        // Traced by the picture's name, because the special fees share one report name between two
        // cases.
        SCOPED_TRACE(c.shot);
        onWindow(c.action, c.code, [&](SheetReportWindow* w) {
            EXPECT_EQ(w->objectName(), c.name);
            EXPECT_EQ(w->windowTitle(), QString::fromUtf8(c.caption));
            EXPECT_EQ(w->printButton()->text(), QString::fromUtf8(c.button));
            EXPECT_EQ(w->printButton()->objectName(), "Command1");
            EXPECT_EQ(bool(w->windowState() & Qt::WindowMaximized), c.maximized);
            auto* view = w->findChild<SheetView*>("F1");
            ASSERT_TRUE(view);
            // The grid must end with the filled rows, with no empty ones after them.
            EXPECT_EQ(view->grid()->model()->rowCount(), c.lastRow);
            EXPECT_EQ(w->book().currentSheet().text(2, 1), "工程名称：某港区散货码头");
            // An empty list is expected, so a failure prints the very texts that were cut.
            EXPECT_EQ(cutTexts(w), QStringList()) << "seven-digit amounts show whole";
            if (c.maximized)
                w->resize(1280, 800); // as it fills a screen once maximised
            guitest::shoot(w, c.shot);
        });
    }
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join(" | ").toStdString();
}

TEST_F(SheetReportWindows, ShownForDisplayTheButtonOnlyCloses)
{
    fillListTables();
    onWindow(Action::zxfb, 11, [](SheetReportWindow* w) {
        // The display code gives a window whose button has nothing to print: no file answer is
        // queued, and no PDF may exist afterwards.
        EXPECT_FALSE(w->prints());
        w->printButton()->click();
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(w->result(), QDialog::Accepted);
    });
    EXPECT_FALSE(QFile::exists(dir.file("专项费用表.pdf")));
    EXPECT_TRUE(prompter.messages.isEmpty());
}

TEST_F(SheetReportWindows, APriceSheetAndAListSheetPrintThreePagesWithTheirHeadingsOnEach)
{
    fillListTables();
    // `last` is worked out from the fixture's final row at comparison price, so finding it on page
    // 3 shows that the list was printed to its end.
    const struct {
        Action action;
        int code;
        const char* file;
        std::vector<const char*> headings; // on every page
        const char* last;                  // a figure of the last row
    } cases[] = {
        {Action::gldjb, 56, "人工、材料单价表.pdf",
         {"人工、材料单价表", "工程名称：某港区散货码头", "工程代号：P1", "序号", "单位", "基价（元）", "市场价（元）",
          "比选价（元）"},
         "147.13"},
        {Action::glqdb, 67, "人工材料清单.pdf",
         {"人  工、材  料  清  单", "工程名称：某港区散货码头", "序号", "材 料 名 称", "单   价  （元）", "数 量",
          "合  计 （元）", "市场价"},
         "9060.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = dir.file(QString::fromUtf8(c.file));
        prompter.pick(path);
        bool unloaded = false;
        onWindow(c.action, c.code, [&](SheetReportWindow* w) {
            w->printButton()->click();
            unloaded = !w->isVisible() && w->result() == QDialog::Accepted;
        });
        EXPECT_TRUE(unloaded);
        const QString text = pdfText(path);
        // The form feed after the last page would leave an empty part at the end, which must not
        // be counted as a page.
        const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        // Fatal on purpose, as the loop below reads pages 0 to 2 by index.
        ASSERT_EQ(pages.size(), 3) << text.toStdString();
        // pdftotext spaces the texts by where they stand: blanks are not compared.
        const auto bare = [](QString text) { return text.remove(QRegularExpression(QStringLiteral("\\s"))); };
        for (int p = 0; p < 3; ++p) {
            for (const char* heading : c.headings)
                EXPECT_TRUE(bare(pages[p]).contains(bare(searched(heading)))) << "page " << p + 1 << ": " << heading;
            // Each page ends with its number.
            EXPECT_EQ(pages[p].trimmed().split(QLatin1Char('\n')).last().trimmed(), QString::number(p + 1));
        }
        EXPECT_TRUE(pages[2].contains(searched(c.last))) << pages[2].toStdString();
        EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join(" | ").toStdString();
        const QString shots = qEnvironmentVariable("ZQ_SHOTS_DIR");
        if (!shots.isEmpty()) {
            // QFile::copy does not overwrite, so the picture of an earlier run has to be removed
            // first.
            QFile::remove(shots + "/" + QString::fromUtf8(c.file));
            QFile::copy(path, shots + "/" + QString::fromUtf8(c.file));
            QProcess::execute("pdftoppm", {"-png", "-r", "60", path, shots + "/" + QString::fromUtf8(c.file).chopped(4)});
        }
    }
}

TEST_F(SheetReportWindows, AFailedPrintoutIsReportedAndTheWindowStaysOpen)
{
    fillListTables();
    // A path in a folder that does not exist makes the print itself fail, after the question has
    // been answered.
    prompter.pick(dir.file("没有的文件夹/人工材料清单.pdf"));
    onWindow(Action::glqdb, 67, [this](SheetReportWindow* w) {
        w->printButton()->click();
        EXPECT_TRUE(w->isVisible());
        ASSERT_EQ(prompter.messages.size(), 1);
        EXPECT_TRUE(prompter.messages[0].contains("打印未能完成")) << prompter.messages[0].toStdString();
        // A failed print is shown as an error, whereas a workbook that was written but could not
        // be opened counts as information.
        EXPECT_EQ(prompter.icons[0], Prompter::Icon::Critical);
    });
    EXPECT_FALSE(QFile::exists(dir.file("没有的文件夹/人工材料清单.pdf")));
}

TEST_F(SheetReportWindows, EveryExportWritesItsWorkbookIntoTheWorkingFolderAndOpensIt)
{
    fillListTables();
    ModalWatch watch;
    // Goes over the export list, so a new export is covered without a change here. Those that take
    // their data from another source than the result file are passed over, since this fixture
    // fills that file alone.
    for (const ListExport& member : listExports()) {
        if (member.source != ReportSource::ResultFile)
            continue;
        SCOPED_TRACE(member.fileName);
        // One answer for each export, queued just before it is needed; the offered name is
        // expected to be the export's own file name.
        prompter.pickOffered();
        EXPECT_EQ(step(member.action, output::number(member.code), true), StepResult::Kind::Next);
        const QString path = dir.file(QString::fromUtf8(member.fileName) + ".xlsx");
        // Fatal, because last() on an empty list is not allowed.
        ASSERT_FALSE(host.opened.isEmpty());
        EXPECT_EQ(host.opened.last(), path);
        // The expected content is built again from the same tables and compared with the first
        // sheet of the file, so the writing is checked without a second copy of the figures.
        Result<SheetBook> book = listExportBook(member, project);
        ASSERT_TRUE(book.ok());
        xlsxreadback::expectSheetWritten(book->currentSheet(), path, 1);
        const QString shots = qEnvironmentVariable("ZQ_SHOTS_DIR");
        if (!shots.isEmpty() && member.code == 67) {
            QFile::remove(shots + "/工料清单.xlsx");
            QFile::copy(path, shots + "/工料清单.xlsx");
        }
    }
    EXPECT_FALSE(watch.shown);
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join(" | ").toStdString();
    // Nothing half-written may be left beside the finished workbooks.
    EXPECT_EQ(QDir(dir.path()).entryList({"*.tmp"}, QDir::Files), QStringList());
}

TEST_F(SheetReportWindows, AWorkbookNoProgramOpensIsAnnouncedWithTheInformationIcon)
{
    fillListTables();
    // Writing succeeds and just the opening is refused, so the step goes on, the file exists and
    // the message has to say where it is.
    host.openFails = true;
    prompter.pickOffered();
    EXPECT_EQ(step(Action::ExcelSpecialFees, 64, true), StepResult::Kind::Next);
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages[0].contains(dir.file("专项费用表.xlsx"))) << prompter.messages[0].toStdString();
    EXPECT_EQ(prompter.icons[0], Prompter::Icon::Information);
    EXPECT_TRUE(QFile::exists(dir.file("专项费用表.xlsx")));
}

TEST_F(SheetReportWindows, EachReportShowsItsFilledFormUnderItsNameAndPrintButton)
{
    runTheDemoQuay();
    // Each last row is the number of rows above the list plus its lines, 4 + 30 for the two
    // analyses, for instance, with one line for each table.
    const struct {
        int code;
        const char* name;
        const char* caption;
        int lastRow;
        const char* shot;
    } cases[] = {
        // Four items and the ten tables of none: 14 lines, an empty row and
        // three closing rows, then the line giving the project's total,
        // which the lines' unit prices to the cent miss.
        {72, "gclqdv", "工程量清单", 3 + 14 + 4 + 1, "gclqdv.png"},
        {73, "gjfxb1", "估价分析表1", 4 + 30, "gjfxb1.png"},
        {74, "gjfxb2", "估价分析表2", 4 + 30, "gjfxb2.png"},
        // Four headings with their twenty tables, and the ten tables of none.
        {76, "jagcb", "清单项目费用计算表", 5 + 34, "jagcb.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        onShownWindow([&] { dispatch(c.code); }, [&](SheetReportWindow* w) {
            EXPECT_EQ(w->objectName(), c.name);
            EXPECT_EQ(w->windowTitle(), QString::fromUtf8(c.caption));
            EXPECT_EQ(w->printButton()->text(), "&P.打印");
            EXPECT_TRUE(w->windowState() & Qt::WindowMaximized);
            const Sheet& s = w->book().currentSheet();
            EXPECT_EQ(s.lastRow(), c.lastRow);
            EXPECT_EQ(s.text(2, 1), "工程名称：某港区5万吨级散货码头工程");
            // Numbers are checked anyway as right-aligned cells; the two captions are named
            // because they stand in narrow columns and would otherwise be passed over.
            EXPECT_EQ(cutTexts(w, {"定额编号", "综合费率%"}), QStringList());
            w->resize(1280, 800); // as it fills a screen once maximised
            guitest::shoot(w, c.shot);
        });
    }
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join(" | ").toStdString();
}

TEST_F(SheetReportWindows, ThePrintoutsRepeatTheirHeadingsOnEveryPage)
{
    runTheDemoQuay();
    // The last text is the thirtieth table's name or the closing total, so finding it on the final
    // page shows that nothing was cut off at the end. `whole` stays null where a case has no such
    // text to look for.
    const struct {
        int code;
        const char* file;
        int pages;
        std::vector<const char*> headings; // on every page
        const char* last;                  // on the last page
        const char* whole = nullptr;       // a body text printed whole
    } cases[] = {
        {73, "单位估价分析汇总表1.pdf", 2,
         {"单 位 估 价 分 析 汇 总 表 1", "工程名称：某港区5万吨级散货码头工程", "工程代号：P1", "单位：元", "综合费率%",
          "含税综合费", "人工费", "直接费(元)"},
         "安全防护"},
        {76, "清单项目费用计算表.pdf", 2,
         {"清 单 项 目 工 程 费 用 计 算 表", "工程名称：某港区5万吨级散货码头工程", "工程代号：P1", "直接工程费（元）",
          "定额直接费", "建安工程费（元）", "人工费", "船机费", "（元）", "他直接费"},
         "安全防护", "A-1号泊位承台基础,C30"},
        {72, "单位工程工程量清单.pdf", 1,
         {"单 位 工 程 工 程 量 清 单", "工程名称：某港区5万吨级散货码头工程", "工程代号：P1", "市场价（元）", "备注"},
         "工程费合计："},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = dir.file(QString::fromUtf8(c.file));
        prompter.pick(path);
        bool unloaded = false;
        onShownWindow([&] { dispatch(c.code); }, [&](SheetReportWindow* w) {
            w->printButton()->click();
            unloaded = !w->isVisible() && w->result() == QDialog::Accepted;
        });
        EXPECT_TRUE(unloaded);
        const QStringList pages = pdfText(path).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        // Ends the test on a wrong page count, since the loop below reads each page by index.
        ASSERT_EQ(pages.size(), c.pages) << pdfText(path).toStdString();
        const auto bare = [](QString text) { return text.remove(QRegularExpression(QStringLiteral("\\s"))); };
        for (int p = 0; p < c.pages; ++p) {
            for (const char* heading : c.headings)
                EXPECT_TRUE(bare(pages[p]).contains(bare(searched(heading)))) << "page " << p + 1 << ": " << heading;
        }
        EXPECT_TRUE(bare(pages.last()).contains(bare(searched(c.last))));
        // The name is looked for in the whole printout, as the page it falls on does not matter;
        // with blanks removed, a missing character would break the match.
        if (c.whole) {
            EXPECT_TRUE(bare(pdfText(path)).contains(bare(searched(c.whole)))) << c.whole;
        }
        EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join(" | ").toStdString();
        const QString shots = qEnvironmentVariable("ZQ_SHOTS_DIR");
        if (!shots.isEmpty()) {
            QFile::remove(shots + "/" + QString::fromUtf8(c.file));
            QFile::copy(path, shots + "/" + QString::fromUtf8(c.file));
            QProcess::execute("pdftoppm", {"-png", "-r", "70", path, shots + "/" + QString::fromUtf8(c.file).chopped(4)});
        }
    }
}

TEST_F(SheetReportWindows, WithTheExcelBoxEachWritesItsWorkbook)
{
    runTheDemoQuay();
    ModalWatch watch;
    // The order of the codes is the order in which the workbooks are opened, and the list of names
    // below relies on it.
    for (int code : {69, 72, 73, 74, 76}) {
        prompter.pickOffered();
        dispatch(code, true);
    }
    EXPECT_FALSE(watch.shown);
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join(" | ").toStdString();
    EXPECT_EQ(host.opened, (QStringList{dir.file("投标报价表.xlsx"), dir.file("单位工程工程量清单.xlsx"),
                                        dir.file("单位估价分析汇总表1.xlsx"), dir.file("单位估价分析汇总表2.xlsx"),
                                        dir.file("清单项目费用计算表.xlsx")}));
    // The bill-item fee table: the first heading's number, its tables without one.
    const xlsxreadback::SheetXml x = xlsxreadback::readSheet(host.opened[4], 1);
    EXPECT_EQ(x.cells.at("A6"), "1");
    // The cell must be missing altogether, not present with an empty text.
    EXPECT_EQ(x.cells.count("A7"), 0u);
    const QString shots = qEnvironmentVariable("ZQ_SHOTS_DIR");
    if (!shots.isEmpty()) {
        for (const QString& path : host.opened) {
            const QString copy = shots + "/" + QFileInfo(path).fileName();
            QFile::remove(copy);
            QFile::copy(path, copy);
        }
    }
}

// Without a fee result the summaries and the bill-item fee table stop at
// "请先取费！": no window, no workbook.
TEST_F(SheetReportWindows, WithoutAFeeResultNothingIsShownOrWritten)
{
    runTheDemoQuay();
    // Removes the result after the full fee run, so tables and bill items are still there and the
    // missing result is the one reason to stop.
    run("delete from gystableres");
    ModalWatch watch;
    for (int code : {73, 74, 76}) {
        // Three codes, each tried as a window and as a workbook, make the six messages expected.
        // No save answer is queued, as the refusal must come before that question.
        dispatch(code);
        dispatch(code, true);
    }
    EXPECT_FALSE(watch.shown);
    EXPECT_EQ(prompter.messages, QStringList(6, QStringLiteral("请先取费！")));
    EXPECT_TRUE(host.opened.isEmpty());
    // Looks in the working folder itself, since an empty list of opened files would not rule out a
    // workbook that was written and never opened.
    EXPECT_EQ(QDir(dir.path()).entryList({"*.xlsx"}, QDir::Files), QStringList());
}
