/*
 * Runs print items 70 (the cover) and 71 (the main results) through the report dispatcher and
 * checks the windows, the PDF or workbook and the database rows that come of them. The dispatcher
 * blocks while a modal window is up, so a test first queues its answers and file choices in the
 * prompter and sets its OnShown watchers, and only then calls dispatch(). The watchers act on the
 * windows from a timer inside the blocked call. What happened is read afterwards from the
 * prompter, the host and the written file. The fixture puts in one fee result, from which the
 * expected amounts follow.
 */
#include "reports/ui/fminpt.h"

#include "common/numtext.h"
#include "estimate/projectfixture.h"
#include "reports/cover.h"
#include "reports/dispatch.h"
#include "reports/sheet.h"
#include "reports/sheetreports.h"
#include "reports/ui/printersurface.h"
#include "reports/ui/sheetreportwindow.h"
#include "reports/xlsxreadback.h"
#include "reports_ui/pdftext.h"
#include "support/guihelpers.h"
#include "support/qtprinters.h"
#include "support/recordinghost.h"
#include "support/scriptedprompter.h"
#include "support/teststate.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTimer>

#include <gtest/gtest.h>

using namespace reports;

namespace {

// Runs `act` on the first modal window of type T that comes up, however deep
// in a chain of windows; `seen` says whether one came.
template <class T>
class OnShown {
public:
    // Set up before the call that opens the window: that call does not return while the window is
    // modal, and only the timer still runs inside its event loop.
    explicit OnShown(std::function<void(T*)> act) : act_(std::move(act))
    {
        // The connection captures this and ends with timer_, a member, so the callback cannot
        // outlive the object.
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* window = qobject_cast<T*>(QApplication::activeModalWidget());
            // Another modal window, or none, leaves the timer polling. Several watchers for
            // different types can therefore wait at once, in whatever order their windows come.
            if (!window || seen)
                return;
            // Marked and stopped before act_ runs: a click in act_ may run a further event loop,
            // where a live timer would call act_ again on the same window.
            seen = true;
            timer_.stop();
            act_(window);
            // A window that act_ left open is rejected, so that the blocked call returns and the
            // test goes on. An empty act_ thus simply dismisses the window.
            if (window->isVisible())
                window->reject();
        });
        timer_.start(10);
    }
    bool seen = false;

private:
    std::function<void(T*)> act_;
    QTimer timer_;
};

void press(QWidget* target, int key)
{
    // Return carries the text a real key press would. sendEvent() delivers at once and does not
    // take ownership, so the event can live on the stack, and the focus can be checked on the next
    // line.
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_Return ? QStringLiteral("\r") : QString());
    QApplication::sendEvent(target, &event);
}

QString bare(QString text)
{
    // This takes out line breaks and form feeds too, so pages have to be counted on the raw text.
    // Both sides of a comparison go through it.
    return text.remove(QRegularExpression(QStringLiteral("\\s")));
}

// Keeps a file for the screenshots folder and renders its pages there.
void keepForShots(const QString& path, const QString& name)
{
    const QString shots = qEnvironmentVariable("ZQ_SHOTS_DIR");
    // Without the variable nothing is written; the screenshots are an extra for looking at and no
    // check depends on them.
    if (shots.isEmpty())
        return;
    // QFile::copy() does not overwrite, so a copy from an earlier run has to go first.
    QFile::remove(shots + "/" + name);
    QFile::copy(path, shots + "/" + name);
    // pdftoppm takes a prefix and adds the page number and the ending itself, hence the name
    // without its four characters ".pdf".
    if (name.endsWith(".pdf"))
        QProcess::execute("pdftoppm", {"-png", "-r", "80", path, shots + "/" + name.chopped(4)});
}

// A quay with its fee result: the main results are built from it by the route.
class CoverAndResults : public ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        state.workDir = dir.path();
        state.estimateKind = 1;
        run("update info set gcmc = ?, gcdh = ?, djdq = 7, wh = -1",
            {QStringLiteral("某港区散货码头"), QStringLiteral("P1")});
        // The fractions make rounding visible: 5210345.6 is expected as 5210346.00 and 6120880.4
        // as 6120880.00. A change of an amount here changes the expected texts, totals and indices
        // in the tests below.
        run("insert into gystableres (jjzjf, dezjf, bxjzjf, jjrgf, dergf, bxjrgf, jjcjf, decjf, bxjcjf, "
            "sgfjj, sgf, sgfbxj, zxf, xxgcf1, xxgcf2, xxgcf3, jjgcfhj, gcfhj, bxjgcfhj) values "
            "(5210345.6, 6120880.4, 5890100.2, 1020300.2, 1200500.7, 1150000.1, 2100000.4, 2460000.3, 2300000.9, "
            "880000.5, 1020000.4, 990000.2, 150000, 52000, 61000, 58900, 6142346.6, 7351880.4, 7089000.2)");
        installPreparationPasses(actions);
        installSheetReports(actions);
        installCoverInput(actions);
        // With PDF output the print buttons write a file that can be read back, and no printer is
        // needed.
        sharedPrinter().setOutputFormat(QPrinter::PdfFormat);
    }

    void dispatch(int code, bool excel = false)
    {
        OutputOptions options;
        options.excel = excel;
        // The Dispatcher is new on each call, but state, prompter and host belong to the fixture,
        // so messages and counters add up over the dispatches of one test.
        Dispatcher(actions, host, prompter, state, state.project, project).run(output::code(code), options);
    }
    void answer(const char* unit, const char* quantity)
    {
        // Queued in the order of the questions: the unit first, then the quantity.
        prompter.inputText(QString::fromUtf8(unit));
        prompter.inputText(QString::fromUtf8(quantity));
    }
    int coverRows()
    {
        QSqlQuery q(project);
        EXPECT_TRUE(q.exec("select count(*) from fm"));
        // An empty table gives 0; -1 means that the query returned no row at all, so a failed
        // query cannot pass for an empty table.
        return q.next() ? q.value(0).toInt() : -1;
    }

    TestState state;
    ScriptedPrompter prompter;
    RecordingHost host;
    ReportActions actions;
};

} // namespace

TEST_F(CoverAndResults, TheMainResultsWindowShowsAndPrintsThePage)
{
    // Three answers for two questions: the quantity 0 is not accepted, and 1250 answers the
    // repeated question.
    answer("m", "0");
    prompter.inputText(QStringLiteral("1250"));
    const QString pdf = dir.file("主要成果表.pdf");
    prompter.pick(pdf);
    OnShown<SheetReportWindow> shown([](SheetReportWindow* w) {
        EXPECT_EQ(w->objectName(), "cgb");
        EXPECT_EQ(w->windowTitle(), "成果表");
        EXPECT_TRUE(w->windowState() & Qt::WindowMaximized);
        EXPECT_EQ(w->printButton()->text(), "&P.打印");
        const Sheet& s = w->book().currentSheet();
        // Rows and columns count from 1, so (5, 2) is cell B5 of the workbook in the next test.
        EXPECT_EQ(s.text(5, 2), "(外海)某港区散货码头");
        EXPECT_EQ(s.text(26, 5), "7351880.00");
        // The market total over the quantity: 7351880 / 1250 = 5881.504, shown as 5881.50.
        EXPECT_EQ(s.text(30, 5), "5881.50");
        EXPECT_EQ(s.text(24, 5), "61000.00");
        EXPECT_EQ(s.text(24, 6), "58900.00");
        EXPECT_EQ(s.text(29, 3), "元/m");
        w->resize(1100, 760); // as it fills a screen once maximised
        guitest::shoot(w, "cgb.png");
        w->printButton()->click();
        EXPECT_FALSE(w->isVisible());
    });
    dispatch(71);
    EXPECT_TRUE(shown.seen);
    EXPECT_TRUE(host.unavailable.isEmpty()) << host.unavailable.join(",").toStdString();
    EXPECT_EQ(prompter.prompts.size(), 3); // the quantity 0 asked again
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join(" | ").toStdString();

    const QString text = pdfText(pdf);
    // Counted by the form feeds in the text, before bare() removes them.
    EXPECT_EQ(pdfPages(text), 1);
    for (const char* expected : {"主要成果表", "工程名称:", "(外海)某港区散货码头", "工程代号:", "P1", "单价库:", "编制人：", "张三",
                                 "基价（元）", "市场价（元）", "比选价（元）", "定额直接费：", "5210346.00", "6120880.00",
                                 "人工费：", "材料费：", "船机费：", "施工取费(含税):", "专项费：", "150000.00",
                                 "小型工程增加费：", "建筑工程费合计:", "7351880.00", "单位:", "工程量:", "1250", "技术经济指标",
                                 "元/m", "4913.88", "5881.50", "5671.20"})
        EXPECT_TRUE(bare(text).contains(bare(searched(expected)))) << expected << "\n" << text.toStdString();
    keepForShots(pdf, "主要成果表.pdf");
}

TEST_F(CoverAndResults, WithTheExcelBoxTheMainResultsWorkbookIsWrittenWithItsFormulas)
{
    answer("m2", "2");
    // Every dialog is a QDialog, so this catches whatever modal dialog might come up and closes
    // it; the test then fails on seen instead of hanging.
    OnShown<QDialog> any([](QDialog*) {});
    prompter.pickOffered(); // the save window's offer: the working folder
    dispatch(71, true);
    EXPECT_FALSE(any.seen);
    ASSERT_EQ(host.opened, QStringList{dir.file("主要成果表.xlsx")});
    const xlsxreadback::SheetXml x = xlsxreadback::readSheet(host.opened[0], 1);
    EXPECT_EQ(x.cells.at("B5"), "(外海)某港区散货码头");
    EXPECT_EQ(x.cells.at("F28"), "2");
    EXPECT_EQ(x.cells.at("C29"), "元/m2");
    // The totals are rounded to whole amounts before they are divided: 6142346.6 becomes 6142347,
    // and 6142347 / 2 = 3071173.5, where the unrounded total would give 3071173.3.
    const struct {
        const char* cell;
        const char* formula;
        const char* value;
    } indices[] = {
        {"D30", "ROUND(D26/F28,2)", "3071173.5"},
        {"E30", "ROUND(E26/F28,2)", "3675940"},
        {"F30", "ROUND(F26/F28,2)", "3544500"},
    };
    for (const auto& c : indices) {
        EXPECT_EQ(x.formulas.at(c.cell), c.formula);
        EXPECT_EQ(x.cells.at(c.cell), c.value);
        // An empty type marks a number; a text cell would show the right digits too.
        EXPECT_EQ(x.types.at(c.cell), "");
    }
    // The surcharge in every price column, as each column's total holds it.
    EXPECT_EQ(x.cells.at("D24"), "52000");
    EXPECT_EQ(x.cells.at("E24"), "61000");
    EXPECT_EQ(x.cells.at("F24"), "58900");
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join(" | ").toStdString();
    keepForShots(host.opened[0], "主要成果表.xlsx");
}

TEST_F(CoverAndResults, WithoutAFeeResultTheMainResultsAreRefusedBeforeAnythingIsAsked)
{
    run("delete from gystableres");
    // A marker row in the results table: if it still holds 42 at the end, the refusal came before
    // the table was rebuilt.
    run("insert into cgb (dezjf) values (42)");
    OnShown<QDialog> any([](QDialog*) {});
    dispatch(71);
    dispatch(71, true);
    EXPECT_FALSE(any.seen);
    // One message for the window and one for the workbook: both ways are refused alike.
    EXPECT_EQ(prompter.messages, (QStringList{"本工程未取费！", "本工程未取费！"}));
    EXPECT_EQ(prompter.beeps, 2);
    EXPECT_TRUE(prompter.prompts.isEmpty());
    EXPECT_TRUE(host.opened.isEmpty());
    QSqlQuery q(project);
    ASSERT_TRUE(q.exec("select dezjf from cgb"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 42);
}

TEST_F(CoverAndResults, TheCoverInputRunsOverThreeScreensAndPrintsTheCover)
{
    const QString pdf = dir.file("封面.pdf");
    prompter.pick(pdf);
    // This watcher keeps polling while the input window is the modal one, and acts once the cover
    // comes up after it.
    OnShown<SheetReportWindow> cover([](SheetReportWindow* w) {
        EXPECT_EQ(w->objectName(), "fmb");
        EXPECT_EQ(w->windowTitle(), "封面");
        EXPECT_FALSE(w->windowState() & Qt::WindowMaximized);
        EXPECT_EQ(w->printButton()->text(), "&P.打印");
        const Sheet& s = w->book().currentSheet();
        EXPECT_EQ(s.text(8, 1), " 工 程 概 算 书");
        // The cover has the plain project name, without the (外海) that the main results put before
        // it.
        EXPECT_EQ(s.text(13, 4), "某港区散货码头");
        // The market total 7351880.4 as a whole number, without decimals.
        EXPECT_EQ(s.text(16, 4), "7351880");
        EXPECT_EQ(s.text(26, 5), "某港口设计研究院");
        EXPECT_EQ(s.text(42, 3), "王五");
        EXPECT_EQ(s.text(38, 7), "某港务集团");
        w->resize(1000, 700);
        guitest::shoot(w, "fmb.png");
        w->printButton()->click();
        EXPECT_FALSE(w->isVisible());
    });
    OnShown<fminpt> input([](fminpt* w) {
        EXPECT_EQ(w->windowTitle(), "封面信息输入");
        EXPECT_EQ(w->focusWidget(), w->box(1));
        EXPECT_EQ(w->boxLabel(1)->text(), "编制单位：");
        EXPECT_EQ(w->boxLabel(5)->text(), "编制日期：");
        // With no stored cover the date starts as today's; a stored date takes its place, as a
        // later test checks.
        EXPECT_EQ(w->box(5)->text(), num::todayText());
        EXPECT_FALSE(w->upButton()->isEnabled());
        EXPECT_TRUE(w->nextButton()->isEnabled());
        // What is typed beyond a box's width is cut.
        w->box(1)->insert(QStringLiteral("某港口设计研究院有限责任公司第一分院"));
        // Of the 18 characters put in, the first 12 stay.
        EXPECT_EQ(w->box(1)->text(), "某港口设计研究院有限责任");
        w->box(1)->setText(QStringLiteral("某港口设计研究院"));
        w->box(3)->setText(QStringLiteral("赵六"));
        // Enter leads from box to box, Text4 on to Text5 on this screen.
        w->box(4)->setFocus();
        press(w->box(4), Qt::Key_Return);
        EXPECT_EQ(w->focusWidget(), w->box(5));
        guitest::shoot(w, "fminpt-1.png");

        // A change of screen puts the focus in the new screen's first box,
        // from whichever box it was in.
        w->box(3)->setFocus();
        w->nextButton()->click();
        EXPECT_EQ(w->screens().screen(), 2);
        EXPECT_EQ(w->focusWidget(), w->box(1));
        EXPECT_EQ(w->boxLabel(1)->text(), "审查单位：");
        EXPECT_FALSE(w->box(5)->isVisible());
        EXPECT_FALSE(w->boxLabel(5)->isVisible());
        EXPECT_TRUE(w->upButton()->isEnabled());
        // The screens share the same boxes but each keeps its own texts: box 1 is empty here
        // although it was filled on screen 1, and box 3 holds 赵六 on screen 1 and 王五 on screen 2.
        EXPECT_EQ(w->box(1)->text(), "");
        w->box(3)->setText(QStringLiteral("王五"));
        guitest::shoot(w, "fminpt-2.png");
        w->box(4)->setFocus();
        w->upButton()->click();
        EXPECT_EQ(w->focusWidget(), w->box(1));
        EXPECT_EQ(w->box(3)->text(), "赵六");
        EXPECT_TRUE(w->box(5)->isVisible());
        w->nextButton()->click();
        EXPECT_EQ(w->box(3)->text(), "王五");

        w->nextButton()->click();
        EXPECT_EQ(w->screens().screen(), 3);
        EXPECT_EQ(w->boxLabel(1)->text(), "建设单位：");
        EXPECT_FALSE(w->nextButton()->isEnabled());
        w->box(1)->setText(QStringLiteral("某港务集团"));
        w->box(4)->setFocus();
        press(w->box(4), Qt::Key_Return);
        // On the first screen the same key led on to box 5; here box 4 keeps the focus.
        EXPECT_EQ(w->focusWidget(), w->box(4));
        // Neither Enter nor Esc closes the window.
        press(w, Qt::Key_Escape);
        press(w, Qt::Key_Return);
        EXPECT_TRUE(w->isVisible());
        guitest::shoot(w, "fminpt-3.png");
        w->printButton()->click();
        EXPECT_FALSE(w->isVisible());
    });
    dispatch(70);
    EXPECT_TRUE(input.seen);
    EXPECT_TRUE(cover.seen);
    EXPECT_EQ(host.hidden, 1);
    EXPECT_EQ(host.shownAgain, 1);
    EXPECT_TRUE(host.unavailable.isEmpty()) << host.unavailable.join(",").toStdString();
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join(" | ").toStdString();
    // Printing from the input window stored the entries, as a single row.
    EXPECT_EQ(coverRows(), 1);

    const QString text = pdfText(pdf);
    EXPECT_EQ(pdfPages(text), 1);
    for (const char* expected : {"工程概算书", "工程名称：", "某港区散货码头", "工程造价(元)：", "7351880", "编制单位：",
                                 "某港口设计研究院", "编制人：", "赵六", "编制日期：", "审查单位：", "审查人：", "王五",
                                 "建设单位：", "某港务集团"})
        EXPECT_TRUE(bare(text).contains(bare(searched(expected)))) << expected << "\n" << text.toStdString();
    // The cover carries no page number.
    EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("^\\s*1\\s*$"), QRegularExpression::MultilineOption)));
    keepForShots(pdf, "封面.pdf");
}

TEST_F(CoverAndResults, CancelAndTheCloseBoxStoreNothing)
{
    // Both ways out are tried on the same project, with texts typed on two screens so that a
    // change of screen is shown not to store anything either.
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox);
        OnShown<SheetReportWindow> cover([](SheetReportWindow*) {});
        OnShown<fminpt> input([closeBox](fminpt* w) {
            w->box(1)->setText(QStringLiteral("某设计院"));
            w->nextButton()->click();
            w->box(1)->setText(QStringLiteral("某审查单位"));
            if (closeBox)
                w->close();
            else
                w->cancelButton()->click();
            EXPECT_FALSE(w->isVisible());
        });
        dispatch(70);
        EXPECT_TRUE(input.seen);
        EXPECT_FALSE(cover.seen);
        EXPECT_EQ(coverRows(), 0);
    }
    // One return of the output window for each of the two passes.
    EXPECT_EQ(host.shownAgain, 2);
}

TEST_F(CoverAndResults, ASecondOpeningShowsTheStoredCover)
{
    cover::Entries entries;
    entries[0] = QStringLiteral("某港口设计研究院");
    entries[cover::kDateSlot] = QStringLiteral("2023-1-2");
    // The slots run on across the screens: five boxes on the first and four on the second come
    // before slot 9, which is therefore box 1 of the third.
    entries[9] = QStringLiteral("某港务集团");
    ASSERT_TRUE(cover::save(project, entries, 1).ok());
    OnShown<fminpt> input([](fminpt* w) {
        EXPECT_EQ(w->box(1)->text(), "某港口设计研究院");
        EXPECT_EQ(w->box(5)->text(), "2023-1-2");
        w->nextButton()->click();
        w->nextButton()->click();
        EXPECT_EQ(w->box(1)->text(), "某港务集团");
        w->cancelButton()->click();
    });
    dispatch(70);
    EXPECT_TRUE(input.seen);
}

TEST_F(CoverAndResults, AFailedSaveIsReportedAndTheInputKeepsWhatWasTyped)
{
    // The trigger aborts each insert into fm, so the save fails in the database itself while
    // reading the table still works.
    run("create trigger refuse before insert on fm begin select raise(abort, 'disk full'); end");
    OnShown<SheetReportWindow> cover([](SheetReportWindow*) {});
    OnShown<fminpt> input([this](fminpt* w) {
        w->box(1)->setText(QStringLiteral("某设计院"));
        w->printButton()->click();
        EXPECT_TRUE(w->isVisible());
        // A failed ASSERT leaves only this lambda; OnShown then rejects the window, so the
        // dispatch still returns.
        ASSERT_EQ(prompter.messages.size(), 1);
        EXPECT_TRUE(prompter.messages[0].contains("封面")) << prompter.messages[0].toStdString();
        EXPECT_EQ(prompter.icons[0], Prompter::Icon::Critical);
        EXPECT_EQ(w->box(1)->text(), "某设计院");
        // The window stayed open after the failed save, so it takes a cancel to end the dispatch,
        // and the output window comes back just once.
        w->cancelButton()->click();
    });
    dispatch(70);
    EXPECT_TRUE(input.seen);
    EXPECT_FALSE(cover.seen);
    EXPECT_EQ(coverRows(), 0);
    EXPECT_EQ(host.shownAgain, 1);
}
