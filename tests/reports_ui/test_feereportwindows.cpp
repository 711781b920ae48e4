/*
 * Checks the two fee reports, codes 62 and 63, from the dispatch down to the window, PDF or
 * workbook it ends in. The fixture writes one fee result into the project database, and each run
 * builds a new Dispatcher over the same actions, host and prompter. Without the Excel option a run
 * stays inside a modal window, so the steps to take there and the answers to file questions are
 * queued before the dispatch starts. With it no window comes up, and the recording host collects
 * the workbook paths. PDFs are read back as text and workbooks through their zipped XML, so the
 * written files are tested too.
 */
#include "reports/ui/feereportwindows.h"

#include "common/appstate.h"
#include "reports/dispatch.h"
#include "reports/estimatefixture.h"
#include "reports/sheet.h"
#include "reports/ui/feereports.h"
#include "reports/ui/fileprtbox.h"
#include "reports/ui/printersurface.h"
#include "reports/ui/sheetview.h"
#include "reports_ui/pdftext.h"
#include "support/guihelpers.h"
#include "support/qtprinters.h"
#include "support/scriptedprompter.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTimer>

#include <deque>

#include <gtest/gtest.h>

using namespace reports;

namespace {

// Takes the output window's place. It keeps the paths to open and the steps reported as
// unavailable, and openDocument answers success without opening anything, so an Excel run needs no
// spreadsheet program. The other calls are ignored, so these tests do not notice the output window
// being hidden or shown.
class RecordingHost : public DispatchHost {
public:
    void setStatus(const QString&) override {}
    void hideOutputWindow() override {}
    void showOutputWindowAgain() override {}
    void unloadOutputWindow() override {}
    void startPick(int, const QString&) override {}
    void notAvailable(const QString& step) override { unavailable.append(step); }
    Status openDocument(const QString& path) override
    {
        opened.append(path);
        return Status::success();
    }
    QStringList opened;
    QStringList unavailable;
};

// Closes any modal window that comes up while it lives, and says so.
struct ModalWatch {
    ModalWatch()
    {
        // A modal window runs its own event loop, in which this timer still fires. Closing the
        // window there lets the blocked dispatch return, so an unexpected window makes the test
        // fail on `shown` instead of hanging it.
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

// A member of a zip file, as unzip gives it.
QString zipText(const QString& path, const QString& member)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, member});
    // When unzip cannot be started or takes over 30 seconds the result is empty, and the caller's
    // search for an expected text then fails.
    if (!unzip.waitForFinished(30000))
        return QString();
    return QString::fromUtf8(unzip.readAllStandardOutput());
}

// The fee result of a works-class-2 offshore quay with every category but 4
// in use: the summary fills rows 7 to 19, the detail three sheets.
class FeeReportWindows : public EstimateFixture {
protected:
    void SetUp() override
    {
        EstimateFixture::SetUp();
        state.workDir = dir.path();
        run("update info set gcmc = ?, gcdh = ?", {QStringLiteral("某港区散货码头"), QStringLiteral("P1")});
        // The uneven amounts make rounding visible: the printed summary is searched for 70000,
        // which comes from 70000.25. Deleting this one row is enough for a project to count as
        // having no fee result.
        insertRow("gystableres", {{"gclb", QStringLiteral("二类工程")}, {"gd", QStringLiteral("外海，孤岛")},
                                  {"dq", QStringLiteral("华北")}, {"sgjl", QStringLiteral("25公里以内")},
                                  {"tax", 3.41}, {"jjzjf", 52000.4}, {"dezjf", 61000.6}, {"bxjzjf", 58000.5},
                                  {"zxf", 1200}, {"xxgcf2", 0}, {"xxgcf3", 0}, {"gcfhj", 70000.25},
                                  {"bxjgcfhj", 66000.75}});
        Fields summary;
        Fields rates = {{"lra", 7}, {"lrg", 2.5}, {"jhlr12", 120.456}};
        // Entry k - 1 belongs to category k. The empty fourth entry leaves category 4 without
        // tables, so 13 of the 14 categories fill rows 7 to 19, and category 14 lands on row 19.
        static const char* const lists[] = {"1-3", "4", "5", "", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15"};
        for (int k = 1; k <= 14; ++k) {
            // Builds a numbered field name, "gjbh" with k = 3 giving "gjbh3". The rows hold bare
            // character pointers until insertRow is called, so the bytes must outlive this lambda;
            // `names` owns them, and adding to a deque leaves its earlier elements in place.
            const auto name = [this, k](const char* stem) {
                names.push_back(QStringLiteral("%1%2").arg(QLatin1String(stem)).arg(k).toLatin1());
                return names.back().constData();
            };
            summary.push_back({name("gjbh"), QString::fromLatin1(lists[k - 1])});
            summary.push_back({name("jj"), 1000.0 * k + 0.5});
            summary.push_back({name("scj"), 1200.0 * k + 0.25});
            // Category 1 gets 1100 here, the number the workbook test looks for in cell E7.
            summary.push_back({name("bxj"), 1100.0 * k});
            // Category 14 has no rate and no fee fields, just the four above. The long rate
            // 10.123456789 shows the rounding to two decimals, since the PDF is searched for
            // 10.12.
            if (k <= 13) {
                summary.push_back({name("fl"), 10.123456789});
                summary.push_back({name("sgqfjj"), 100.4 * k});
                summary.push_back({name("scjsj"), 30.6 * k});
                summary.push_back({name("bxjsj"), 28.2 * k});
            }
            // The rates row has these columns for categories 1 to 11. Category 12 appears in it
            // with jhlr12 alone, set above to 120.456 and printed as 120.46.
            if (k <= 11) {
                for (const char* stem : {"lsssf", "dyyf", "clbyf", "sgfzf", "jtcf", "xcglf", "qyglf", "cwfy", "jhlr"})
                    rates.push_back({name(stem), 10.4 * k});
                for (const char* stem : {"lsfl", "dyyfl", "clbyfl", "sgfl", "jtcfl", "xcfl", "qyfl", "cwfl"})
                    rates.push_back({name(stem), 1.25});
            }
        }
        insertRow("qfhzb1", summary);
        insertRow("flhz", rates);
        installFeeReports(actions);
        // The printer is shared by the whole program, so its format is set for each test. As PDF
        // it writes to the path the prompter hands out and needs no real printer.
        sharedPrinter().setOutputFormat(QPrinter::PdfFormat);
    }

    // With `market` false the report takes the comparison price (比选价) in place of the market
    // price. The call returns only after a window it opened has closed.
    void dispatch(int code, bool excel = false, bool market = true)
    {
        OutputOptions options;
        options.excel = excel;
        options.market = market;
        Dispatcher(actions, host, prompter, state, project).run(code, options);
    }

    // Runs the report and, on its window, `act`; fails when no window shows.
    template <class Window>
    void onWindow(int code, std::function<void(Window*)> act, bool market = true)
    {
        bool shown = false;
        // Registered before the dispatch, because the dispatch does not return while the window is
        // open. `act` therefore runs from inside that call, and its references to locals of the
        // test stay valid.
        guitest::whenShown<Window>([&](Window* w) {
            shown = true;
            act(w);
            // Ends the modal loop when `act` left the window open. A window that `act` closed
            // itself is left alone, so its result code stays as the test saw it.
            if (w->isVisible())
                w->reject();
        });
        dispatch(code, false, market);
        EXPECT_TRUE(shown);
    }

    AppState state;
    ScriptedPrompter prompter;
    RecordingHost host;
    ReportActions actions;
    std::deque<QByteArray> names; // the field names of the fixture rows
};

} // namespace

TEST_F(FeeReportWindows, TheOutputWindowConnectsBothReports)
{
    // Asks the actions the program itself uses, not the fixture's own `actions`, which SetUp fills
    // and which would prove nothing about the program.
    EXPECT_TRUE(programReportActions().get(Action::qfhzb1));
    EXPECT_TRUE(programReportActions().get(Action::qfmxb1));
}

TEST_F(FeeReportWindows, TheSummaryWindowShowsItsTwoFilledSheets)
{
    onWindow<qfhzb1>(62, [](qfhzb1* w) {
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
        EXPECT_EQ(view->currentSheet(), 0);
        const Sheet& s1 = w->book().sheets[0];
        EXPECT_EQ(s1.text(2, 1), "工程名称：某港区散货码头");
        EXPECT_EQ(s1.text(7, 1), "一般水工工程");
        EXPECT_EQ(s1.text(19, 1), "不取费项（不计税）");
        w->resize(1280, 960); // as it fills a screen once maximised
        guitest::shoot(w, "qfhzb1-sheet1.png");
        view->setCurrentSheet(1);
        guitest::shoot(w, "qfhzb1-sheet2.png");
    });
    EXPECT_TRUE(prompter.messages.isEmpty());

    // The second run differs only in the price basis, which must change the heading of column 5.
    onWindow<qfhzb1>(62, [](qfhzb1* w) {
        EXPECT_EQ(w->book().sheets[0].text(3, 5), "比选价（元）");
        w->close(); // the close box unloads it too
        EXPECT_FALSE(w->isVisible());
    }, false);
}

TEST_F(FeeReportWindows, TheDetailWindowShowsASheetForEveryFivePairs)
{
    onWindow<qfmxb1>(63, [](qfmxb1* w) {
        EXPECT_EQ(w->windowTitle(), "单位工程取费明细表1");
        EXPECT_EQ(w->book().sheets.size(), 3u);
        auto* tabs = w->findChild<SheetView*>("F1")->findChild<QTabBar*>("sheetTabs");
        EXPECT_EQ(tabs->count(), 3);
        EXPECT_EQ(w->book().sheets[2].text(3, 5), "不取费项（计税）");
        w->resize(1280, 960);
        guitest::shoot(w, "qfmxb1-sheet1.png");
        // The sheets count from 0, so this is the third tab, while the cells of a sheet count from
        // 1.
        w->sheetView()->setCurrentSheet(2);
        guitest::shoot(w, "qfmxb1-sheet3.png");
    });
}

TEST_F(FeeReportWindows, ThePrintButtonWritesOnePdfOfAllSheetsAndUnloads)
{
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
         {"单位工程取费明细表", "费 用 名 称", "外海，孤岛", "一般水工工", "1.250", "费率", "3.41", "7.000", "120.46"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const QString path = dir.file(QString::fromUtf8(c.file));
        // Queued before the window opens, since the click on the print button is what asks for the
        // file.
        prompter.pick(path);
        bool unloaded = false;
        // Notes the state right after the click, before onWindow could reject the window. A
        // successful print must already have hidden it and set Accepted; a reject would leave
        // another result.
        const auto press = [&](FeeSheetWindow* w) {
            w->printButton()->click();
            unloaded = !w->isVisible() && w->result() == QDialog::Accepted;
        };
        // The window type is a template argument and cannot be picked at run time, hence the two
        // branches. Both windows are handed to `press` as the FeeSheetWindow they derive from.
        if (c.code == 62)
            onWindow<qfhzb1>(62, press);
        else
            onWindow<qfmxb1>(63, press);
        EXPECT_TRUE(unloaded);
        const QString text = pdfText(path);
        EXPECT_EQ(pdfPages(text), c.pages) << text.toStdString();
        for (const char* expected : c.texts)
            EXPECT_TRUE(text.contains(searched(expected))) << expected << "\n" << text.toStdString();
        EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join(" | ").toStdString();
        const QString shots = qEnvironmentVariable("ZQ_SHOTS_DIR");
        // Dropping the last four characters removes ".pdf", so the pictures take the report's
        // name.
        if (!shots.isEmpty())
            QProcess::execute("pdftoppm", {"-png", "-r", "60", path, shots + "/" + QString::fromUtf8(c.file).chopped(4)});
    }
    // The summary's pages are numbered 1 and 2, the detail's one-page sheets not at all.
    const QStringList summaryLines = pdfText(dir.file("取费汇总表.pdf")).split(QLatin1Char('\f'));
    // pdftotext ends each page with a form feed, so the parts are pages, and the last line of a
    // trimmed part is the page number.
    EXPECT_EQ(summaryLines[0].trimmed().split(QLatin1Char('\n')).last().trimmed(), "1");
    EXPECT_EQ(summaryLines[1].trimmed().split(QLatin1Char('\n')).last().trimmed(), "2");
}

TEST_F(FeeReportWindows, ACancelledFileOrAFailedPrintKeepsTheWindowOpen)
{
    // The answers are used in the order they are queued, one for each click below.
    prompter.pick(QString());                           // the PDF file question cancelled
    prompter.pick(dir.file("没有的文件夹/取费汇总表.pdf")); // a folder that is not there
    onWindow<qfhzb1>(62, [this](qfhzb1* w) {
        w->printButton()->click();
        EXPECT_TRUE(w->isVisible());
        // Cancelling is the user's choice and must stay silent; the second click, which fails,
        // adds the single message.
        EXPECT_TRUE(prompter.messages.isEmpty());
        w->printButton()->click();
        EXPECT_TRUE(w->isVisible());
        ASSERT_EQ(prompter.messages.size(), 1);
        EXPECT_TRUE(prompter.messages[0].contains("打印未能完成")) << prompter.messages[0].toStdString();
    });
    EXPECT_FALSE(QFile::exists(dir.file("没有的文件夹/取费汇总表.pdf")));
}

TEST_F(FeeReportWindows, WithTheExcelBoxTheWorkbookIsMadeAndOpenedAtOnce)
{
    ModalWatch watch;

    // The summary runs at comparison price and the detail at market price. Their order fixes the
    // order of host.opened, by which the files are told apart below.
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

    // The detail keeps the form's three sheets.
    const QString workbook = zipText(host.opened[1], "xl/workbook.xml");
    // The space after "<sheet" keeps the enclosing "<sheets>" element out of the count.
    EXPECT_EQ(workbook.count("<sheet "), 3);
    EXPECT_TRUE(zipText(host.opened[1], "xl/sharedStrings.xml").contains("外购橡胶护弦（水工）"));
}

TEST_F(FeeReportWindows, AProjectWithoutAFeeResultIsRefused)
{
    // The summary and rates rows stay in place, so the refusal has to come from the missing
    // gystableres row.
    run("delete from gystableres");
    ModalWatch watch;
    dispatch(62);
    dispatch(63, true);
    EXPECT_FALSE(watch.shown);
    // One message and one beep for each run, the window and the Excel way alike.
    EXPECT_EQ(prompter.messages, (QStringList{"本工程未取费！", "本工程未取费！"}));
    EXPECT_EQ(prompter.beeps, 2);
    EXPECT_TRUE(host.opened.isEmpty());
}
