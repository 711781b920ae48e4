/*
 * Drives the on-screen report grids against a fixture project, mostly through step(), which runs
 * an output action as the output window would. Rows are written to the project's tables first, a
 * callback is armed for the window expected, and the step then opens that window and returns after
 * it has closed. Inside the callback the tests read cells and press buttons; afterwards they look
 * at the step's result, at the recorded messages and at host.shownAgain, which counts returns to
 * the output window. The workbook and PDF routes are checked by reading the written files back.
 */
#include "reports/ui/screengrids.h"

#include "reports/estimatefixture.h"
#include "reports/reportactions.h"
#include "reports/sheet.h"
#include "reports/stalefees.h"
#include "reports/ui/fileprtbox.h"
#include "reports/ui/printersurface.h"
#include "reports/ui/prtcjhz.h"
#include "reports/ui/prtgljdj.h"
#include "reports/ui/prtglqf.h"
#include "reports/ui/prtglqf2.h"
#include "reports/ui/prtglqf3.h"
#include "reports/ui/prtglqf4.h"
#include "reports/ui/prtgys.h"
#include "reports/ui/prttbbj.h"
#include "reports/ui/prtzc.h"
#include "reports/ui/sheetreportwindow.h"
#include "reports_ui/pdftext.h"
#include "reports_ui/reportrunfixture.h"
#include "support/guihelpers.h"
#include "support/qtprinters.h"
#include "support/recordinghost.h"
#include "support/scriptedprompter.h"
#include "support/teststate.h"
#include "support/ziptext.h"

#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace reports;

namespace {

// A missing child is recorded with its name, which tells the failure apart from a wrong text in a
// widget that does exist.
template <class T>
T* child(QWidget* window, const char* name)
{
    T* found = window->findChild<T*>(QString::fromLatin1(name));
    EXPECT_TRUE(found) << name;
    return found;
}

// Reads one cell, with row 0 as the caption row; a cell without an item counts as an empty text.
QString cell(QWidget* window, const char* grid, int row, int column)
{
    const QTableWidgetItem* item = child<QTableWidget>(window, grid)->item(row, column);
    return item ? item->text() : QString();
}

// Covers the full width of the grid, so a comparison with an expected list also fails when a
// column is missing or has been added.
QStringList rowTexts(QWidget* window, const char* grid, int row)
{
    QStringList texts;
    auto* table = child<QTableWidget>(window, grid);
    for (int c = 0; c < table->columnCount(); ++c)
        texts.append(table->item(row, c) ? table->item(row, c)->text() : QString());
    return texts;
}

void press(QWidget* window, const char* button)
{
    child<QPushButton>(window, button)->click();
}

// sendEvent delivers at once and takes no ownership, which is why the event can live on the stack.
// The key goes to the window itself, whatever child has the focus.
void pressEscape(QWidget* window)
{
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(window, &esc);
}

// The views on a fixture project, run as the output window's dispatch runs
// their steps.
class ScreenGrids : public ReportRunFixture {
protected:
    // The base set-up comes first, since the lines after it use what it prepares. Both installs
    // are needed: the tests run steps for the grids and also for the bid quotation, which appears
    // in a sheet report window.
    void SetUp() override
    {
        EstimateFixture::SetUp();
        installScreenGrids(actions);
        installSheetReports(actions);
        state.workDir = dir.path();
        state.estimateKind = 2;
    }
    // Two tables with easily followed sums. The first has quantity 2 and coefficient 1.5, so its
    // market price 120 becomes 180 a unit and 360 in all; the second has quantity 1, no
    // coefficient and number 0, and adds 60, giving the 420 of the direct cost line. At comparison
    // price the same path gives 330 + 55 = 385.
    void tables()
    {
        addRow("dejg", {{"gjbxh", 1}, {"debh", 2001}, {"delx", QStringLiteral("Z")}, {"demc", QStringLiteral("抛石基床")},
                        {"dedw", QStringLiteral("m3")}, {"degcl", 2}, {"degclsl", 1}, {"tzxs", 1.5}, {"dejj", 100.004},
                        {"descj", 120}, {"debxj", 110}, {"jjrgf", 30}});
        addRow("dejg", {{"gjbxh", 2}, {"debh", 0}, {"delx", QStringLiteral("L")}, {"demc", QStringLiteral("临时设施")},
                        {"dedw", QStringLiteral("项")}, {"degcl", 1}, {"degclsl", 1}, {"dejj", 50}, {"descj", 60},
                        {"debxj", 55}});
    }

};

} // namespace

TEST_F(ScreenGrids, TheEstimateViewStepsItsPriceAndReturnsToTheOutputWindow)
{
    tables();
    QStringList headings;
    QStringList firstRow;
    guitest::whenShown<prtgys>([&](prtgys* view) {
        guitest::shoot(view, "prtgys.png");
        EXPECT_EQ(view->windowTitle(), "概预算文件");
        // Priced once with the coefficient, as the fee run prices it:
        // 100.004 x 1.5 = 150.006, 150.01 a unit.
        EXPECT_EQ(rowTexts(view, "Grid1", 1), (QStringList{"2001Z", "抛石基床", "m3", "2", "150.01", "300"}));
        // The table number 0 is left out of the first column, so that the letter stands alone;
        // table 2001 shows number and letter together.
        EXPECT_EQ(rowTexts(view, "Grid1", 2), (QStringList{"L", "临时设施", "项", "1", "50.00", "50"}));
        EXPECT_EQ(child<QTableWidget>(view, "Grid2")->rowCount(), 5);
        EXPECT_EQ(rowTexts(view, "Grid2", 1), (QStringList{"定额直接费", "(350)", "420", "385"}));
        // Three presses bring the price back to base, so the third entry must repeat the figures
        // the view opened with.
        for (int press3 = 0; press3 < 3; ++press3) {
            press(view, "Command1");
            headings.append(cell(view, "Grid1", 0, 4));
            firstRow.append(cell(view, "Grid1", 1, 4) + "/" + cell(view, "Grid1", 1, 5));
        }
        // Read after the third press, with the view on the base price again: the three totals and
        // the brackets around 350 must be as at the start.
        EXPECT_EQ(rowTexts(view, "Grid2", 1), (QStringList{"定额直接费", "(350)", "420", "385"}));
        press(view, "Command2");
    });
    // The step gives Next whichever way the view is left. The difference between the button and
    // Esc shows in shownAgain alone, which is why both halves of the test check it.
    EXPECT_EQ(step(Action::prtgys, 1), StepResult::Kind::Next);
    EXPECT_EQ(headings, (QStringList{"市场价", "比选价", "基价"}));
    EXPECT_EQ(firstRow, (QStringList{"180.00/360", "165.00/330", "150.01/300"}));
    EXPECT_EQ(host.shownAgain, 1);

    // Esc (as the close box) leaves the output window hidden.
    guitest::whenShown<prtgys>([](prtgys* view) { pressEscape(view); });
    EXPECT_EQ(step(Action::prtgys, 1), StepResult::Kind::Next);
    EXPECT_EQ(host.shownAgain, 1);
}

// The summary's fee lines of a fee run older than the tables are said to be
// so over them; a current run shows them without a word.
TEST_F(ScreenGrids, TheEstimateViewSaysWhenItsFeeLinesAreStale)
{
    tables();
    // The stored direct costs 350, 420 and 385 equal the sums of the two tables, so the note
    // cannot come from a difference in these figures; qfid is what the loop changes.
    insertRow("gystableres", {{"jjzjf", 350}, {"dezjf", 420}, {"bxjzjf", 385}, {"gcfhj", 500}});
    insertRow("qfhzb1", {{"qfid", 0}});
    for (int qfid : {0, 1}) {
        run(QStringLiteral("update qfhzb1 set qfid = %1").arg(qfid));
        Result<reports::EstimateView> read = reports::readEstimateView(project, 2);
        ASSERT_TRUE(read.ok()) << read.status().text().toStdString();
        // The view is built straight from the data and never shown. The data is moved into it, so
        // `read` must not be used after this line.
        prtgys view(std::move(*read));
        const auto* note = view.findChild<QLabel*>(QStringLiteral("staleNote"));
        if (qfid == 0) {
            // findChild gives null for a label that was not created, so the current run is
            // recognised by the label's absence and not by an empty text.
            ASSERT_NE(note, nullptr);
            EXPECT_EQ(note->text(), reports::staleTotalsNote());
            EXPECT_TRUE(note->text().contains(QStringLiteral("以下定额直接费合计及其下各行均为上次取费的结果")));
        } else {
            EXPECT_EQ(note, nullptr);
        }
    }
}

TEST_F(ScreenGrids, UnitPricesMainMaterialsAndShipsAreShownFromTheirTables)
{
    addRow("clsyk", {{"xh", QStringLiteral("1")}, {"clmc", QStringLiteral("人工")}, {"cldw", QStringLiteral("工日")},
                     {"cljj", 50}, {"clscj", 80.5}, {"clbxj", 70}});
    // An entry with neither a unit nor prices. Three entries are stored, yet the grid is to have
    // three rows with its caption row, and 3* stands directly after entry 1: this one is left out.
    addRow("clsyk", {{"xh", QStringLiteral("2")}, {"clmc", QStringLiteral("其他材料")}});
    addRow("clsyk", {{"xh", QStringLiteral("3*")}, {"clmc", QStringLiteral("橡胶止水带")}, {"clgg", QStringLiteral("651型")},
                     {"cldw", QStringLiteral("m")}, {"cljj", 85}, {"clscj", 98}, {"clbxj", 0}});
    QStringList seen;
    guitest::whenShown<prtgljdj>([&](prtgljdj* view) {
        guitest::shoot(view, "prtgljdj.png");
        EXPECT_EQ(child<QTableWidget>(view, "Grid1")->rowCount(), 3);
        EXPECT_EQ(rowTexts(view, "Grid1", 2), (QStringList{"3*", "橡胶止水带", "651型", "m", "85.00"}));
        // The view opens on the base price, so the presses give market, comparison and base. A
        // stored price of 0 is shown as 0.00, not as an empty cell.
        for (int i = 0; i < 3; ++i) {
            press(view, "Command2");
            seen.append(cell(view, "Grid1", 0, 4) + ":" + cell(view, "Grid1", 1, 4) + "," + cell(view, "Grid1", 2, 4));
        }
        view->reject(); // the close box
    });
    EXPECT_EQ(step(Action::prtgljdj, 5), StepResult::Kind::Next);
    EXPECT_EQ(seen, (QStringList{"市场价:80.50,98.00", "比选价:70.00,0.00", "基  价:50.00,85.00"}));
    // Closed without its return button, so the output window has not come back. The counter is
    // never reset, and the next two windows raise it to 1 and then 2.
    EXPECT_EQ(host.shownAgain, 0);

    // Stored in the order 12, 1 so that the grid has to sort them. The group headings are numbered
    // 1 and 2 in the order shown, not by zcxh, and each material stands indented below its heading
    // without a number.
    addRow("zcsyk", {{"zcxh", 12}, {"clxh", 1}, {"clmc", QStringLiteral("耐火砖")}, {"cldw", QStringLiteral("块")}, {"clyl", 3}});
    addRow("zcsyk", {{"zcxh", 1}, {"clxh", 1}, {"clmc", QStringLiteral("钢筋")}, {"cldw", QStringLiteral("t")}, {"clyl", 2.5}});
    guitest::whenShown<prtZC>([&](prtZC* view) {
        guitest::shoot(view, "prtZC.png");
        EXPECT_EQ(rowTexts(view, "Grid1", 0), (QStringList{"序号", " 材 料 名 称", "单位", "数量"}));
        EXPECT_EQ(rowTexts(view, "Grid1", 1), (QStringList{"1", "黑色金属", "", ""}));
        EXPECT_EQ(rowTexts(view, "Grid1", 2), (QStringList{"", "  钢筋", "t", "2.500"}));
        EXPECT_EQ(rowTexts(view, "Grid1", 3), (QStringList{"2", "耐火材料", "", ""}));
        // The unit stands on its row's line, as the quantity beside it does.
        const auto vertical = [view](int column) {
            // Only the vertical bits are compared, because the unit and the quantity may well be
            // aligned differently from left to right.
            return child<QTableWidget>(view, "Grid1")->item(2, column)->textAlignment() & Qt::AlignVertical_Mask;
        };
        EXPECT_EQ(vertical(2), vertical(3));
        press(view, "Command1");
    });
    EXPECT_EQ(step(Action::prtZC, 2), StepResult::Kind::Next);
    EXPECT_EQ(host.shownAgain, 1);

    addRow("cjtotal", {{"xh", QStringLiteral("1")}, {"cjbh", QStringLiteral("70-  1- 1")}, {"mc", QStringLiteral("挖掘机")},
                       {"bz", QStringLiteral("1m3")}, {"dw", QStringLiteral("台班")}, {"sl", 2.5}});
    // The second row has the lower cjbh, 60 against 70, and is expected first: neither the order
    // of entry nor xh decides. Its missing bz must appear as an empty text.
    addRow("cjtotal", {{"xh", QStringLiteral("2")}, {"cjbh", QStringLiteral("60-  1- 1")}, {"mc", QStringLiteral("拖轮")},
                       {"bz", QString()}, {"dw", QStringLiteral("艘班")}, {"sl", 4}});
    guitest::whenShown<prtcjhz>([&](prtcjhz* view) {
        guitest::shoot(view, "prtcjhz.png");
        EXPECT_EQ(child<QTableWidget>(view, "Grid1")->rowCount(), 3);
        EXPECT_EQ(rowTexts(view, "Grid1", 1), (QStringList{"2", "拖轮", "", "艘班", "4.000"}));
        EXPECT_EQ(rowTexts(view, "Grid1", 2), (QStringList{"1", "挖掘机", "1m3", "台班", "2.500"}));
        press(view, "Command1");
    });
    EXPECT_EQ(step(Action::prtcjhz, 3), StepResult::Kind::Next);
    EXPECT_EQ(host.shownAgain, 2);
}

TEST_F(ScreenGrids, WithTheExcelBoxTheMainMaterialsGoToAWorkbook)
{
    // Thirty materials of one group make 31 lines with the group's heading, enough to check both
    // the last row used and the one below it.
    for (int k = 1; k <= 30; ++k)
        addRow("zcsyk", {{"zcxh", 4}, {"clxh", k}, {"clmc", QStringLiteral("水泥%1").arg(k)}, {"cldw", QStringLiteral("t")},
                         {"clyl", k}});
    // The answer to the save question has to be queued before the step, which asks for it while it
    // runs.
    prompter.pickOffered();
    EXPECT_EQ(step(Action::prtZC, 52, true), StepResult::Kind::Next);
    const QString path = dir.file("主材汇总表.xlsx");
    EXPECT_EQ(host.opened, QStringList{path});
    // A workbook keeps its texts in a shared table and its cells in the sheet part, so wording is
    // looked up in one and cell positions in the other.
    const QString strings = zipText(path, "xl/sharedStrings.xml");
    const QString sheet = zipText(path, "xl/worksheets/sheet1.xml");
    EXPECT_TRUE(strings.contains("工程名称：测试工程P1"));
    EXPECT_TRUE(strings.contains("水泥及制品"));
    EXPECT_TRUE(strings.contains("  水泥30"));
    // 31 lines in rows 4 to 34, nothing below.
    EXPECT_TRUE(sheet.contains("r=\"D34\"")) << sheet.left(400).toStdString();
    EXPECT_FALSE(sheet.contains("r=\"A35\""));
    EXPECT_EQ(host.shownAgain, 0);
}

TEST_F(ScreenGrids, TheFeeChainRunsToTheOutputWindowOrEndsAtAClosedWindow)
{
    // No fee result: the overview refuses.
    EXPECT_EQ(step(Action::prtglqf, 7), StepResult::Kind::Stop);
    EXPECT_EQ(prompter.messages, QStringList{"本工程未取费！"});
    EXPECT_EQ(prompter.beeps, 1);

    // A result that adds up: each category's fees are its fee kinds, the
    // project's fees those (141.4345) and their tax (21), its totals the
    // direct costs and the fees.
    insertRow("gystableres", {{"jjzjf", 123456.78}, {"dq", QStringLiteral("华北")}, {"sgjl", QStringLiteral("25公里以内")},
                              {"gclb", QStringLiteral("一类工程")}, {"tax", 3.41}, {"sgf", 162.4345},
                              {"sgfbxj", 141.4345}, {"gcfhj", 162.4345}, {"bxjgcfhj", 141.4345}});
    // The figures tie in with the rows around them. Category 1 has fees of 60.1 + 30.2 = 90.3,
    // category 2 has 50.1 and category 3 has 1.0345, together 141.4345; the tax of 20 and 1 brings
    // that to 162.4345. Change one of them and the related sums have to follow.
    insertRow("qfhzb1", {{"gjbh1", QStringLiteral("1-2")}, {"fl1", 3}, {"jj1", 800}, {"jjsj1", 30.1}, {"sgqfjj1", 90.3},
                         {"scjsj1", 20}, {"gjbh2", QStringLiteral("3")}, {"sgqfjj2", 50.1},
                         {"gjbh3", QStringLiteral("4")}, {"sgqfjj3", 1.0345}, {"scjsj3", 1}, {"jhlr", 5},
                         {"dyyf", 110.2}, {"qyglf", 30.2}, {"lssshf", 1.03}});
    insertRow("flhz", {{"dyyf1", 60.1}, {"qyglf1", 30.2}, {"dyyf2", 50.1}, {"lsssf3", 1.0345}, {"lra", 7}});
    QStringList order;
    // Each window's callback arms the one for the next window before it presses Command1, because
    // that press opens it. The names gathered in `order` prove the sequence.
    guitest::whenShown<prtglqf>([&](prtglqf* view) {
        guitest::shoot(view, "prtglqf.png");
        order.append(view->objectName());
        EXPECT_EQ(rowTexts(view, "Grid1", 1), (QStringList{"定额直接费", "123457", "0", "0"})); // as every document rounds it
        EXPECT_EQ(child<QTableWidget>(view, "Grid1")->rowCount(), 13);
        EXPECT_EQ(child<QListWidget>(view, "List1")->count(), 3);
        EXPECT_EQ(child<QListWidget>(view, "List1")->item(0)->text(), "1. 地区:华北");
        guitest::whenShown<prtglqf2>([&](prtglqf2* view2) {
            guitest::shoot(view2, "prtglqf2.png");
            order.append(view2->objectName());
            // For category 1 the figures agree with 800 + 90.3 + 30.1 = 920.4, with 90.3 + 20 =
            // 110.3 and with 90.3, each in whole yuan.
            EXPECT_EQ(rowTexts(view2, "Grid1", 1), (QStringList{"一般水工工程", "3.00", "1-2", "920", "110", "90"}));
            guitest::whenShown<prtglqf3>([&](prtglqf3* view3) {
                guitest::shoot(view3, "prtglqf3.png");
                order.append(view3->objectName());
                // The kinds in whole yuan as the fee summary shows them, summed first,
                // and shown so.
                EXPECT_EQ(cell(view3, "Grid1", 2, 1), "110");
                EXPECT_EQ(cell(view3, "Grid1", 12, 1), "21");
                guitest::whenShown<prtglqf4>([&](prtglqf4* view4) {
                    guitest::shoot(view4, "prtglqf4.png");
                    order.append(view4->objectName());
                    auto* gc = child<QComboBox>(view4, "gc");
                    EXPECT_EQ(gc->count(), 2);
                    EXPECT_EQ(gc->itemText(1), "外购钢桩、钢结构、钢拉杆(水工)");
                    EXPECT_EQ(cell(view4, "Grid1", 2, 2), "60");
                    EXPECT_EQ(cell(view4, "Grid1", 12, 2), "20");
                    // The second entry offered is category 3, not category 2. It has no dyyf3, so
                    // row 2 falls from 60 to 0, while lsssf3 of 1.0345 shows as 1 in row 6.
                    gc->setCurrentIndex(1);
                    EXPECT_EQ(cell(view4, "Grid1", 2, 2), "0");
                    EXPECT_EQ(cell(view4, "Grid1", 6, 2), "1");
                    EXPECT_EQ(cell(view4, "Grid1", 12, 1), "3.41");
                    press(view4, "Command1");
                });
                press(view3, "Command1");
            });
            press(view2, "Command1");
        });
        press(view, "Command1");
    });
    EXPECT_EQ(step(Action::prtglqf, 7), StepResult::Kind::Next);
    EXPECT_EQ(order, (QStringList{"prtglqf", "prtglqf2", "prtglqf3", "prtglqf4"}));
    EXPECT_EQ(host.shownAgain, 1);

    // Closing the third window ends the chain: no fourth, no output window.
    order.clear();
    guitest::whenShown<prtglqf>([&](prtglqf* view) {
        guitest::whenShown<prtglqf2>([&](prtglqf2* view2) {
            guitest::whenShown<prtglqf3>([&](prtglqf3* view3) {
                order.append(view3->objectName());
                view3->close();
            });
            press(view2, "Command1");
        });
        press(view, "Command1");
    });
    // A chain closed halfway still gives Next, unlike the refusal above; the unchanged counter
    // shows that the output window was not brought back.
    EXPECT_EQ(step(Action::prtglqf, 7), StepResult::Kind::Next);
    EXPECT_EQ(order, QStringList{"prtglqf3"});
    EXPECT_EQ(host.shownAgain, 1);
}

TEST_F(ScreenGrids, TheOutputWindowShowsTheEstimateViewAndComesBackAfterIt)
{
    tables();
    FilePRTbox::Link link;
    link.project = [this] { return project; };
    FilePRTbox box(state, state.project, state, prompter, std::move(link), programReportActions());
    auto* tree = box.findChild<QTreeWidget*>("table");
    tree->setCurrentItem(tree->topLevelItem(0)); // " 1. 概、预算表"
    bool hidden = false;
    bool back = false;
    // runModal blocks, so the work is queued beforehand and starts once the box's own event loop
    // is running.
    QTimer::singleShot(0, &box, [&] {
        guitest::whenShown<prtgys>([&](prtgys* view) {
            hidden = !box.isVisible();
            // Queued before the button is pressed, but run only when control is back in an event
            // loop. By then the view has closed and the box can be asked whether it is visible
            // again; rejecting it ends runModal, without which the test would not finish.
            QTimer::singleShot(0, &box, [&] {
                back = box.isVisible();
                box.reject();
            });
            press(view, "Command2");
        });
        press(&box, "Command1");
    });
    box.runModal();
    EXPECT_TRUE(hidden);
    EXPECT_TRUE(back);
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join("|").toStdString();
}

TEST_F(ScreenGrids, WithNoCategoryOfferedTheGridShowsItsCaptionsAndContinueStillReturns)
{
    // Without categories the captions in columns 0 and 1 still have to be there, while the amount
    // cells and row 14 stay empty.
    prtglqf4 view(FeeDetails{});
    EXPECT_EQ(child<QComboBox>(&view, "gc")->count(), 0);
    EXPECT_EQ(cell(&view, "Grid1", 0, 1), "费  率%");
    EXPECT_EQ(cell(&view, "Grid1", 6, 0), "  临时设施费：");
    EXPECT_EQ(cell(&view, "Grid1", 6, 2), "");
    EXPECT_EQ(cell(&view, "Grid1", 14, 0), "");
    // Enter on the focused button presses it.
    auto* command1 = child<QPushButton>(&view, "Command1");
    // Queued ahead of exec, which would otherwise wait for good. The key goes to the button and
    // not to the dialog, so Accepted proves that the button's own handling of Enter ends the
    // window.
    QTimer::singleShot(0, &view, [command1] {
        command1->setFocus();
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(command1, &enter);
    });
    EXPECT_EQ(view.exec(), QDialog::Accepted);
}

TEST_F(ScreenGrids, TheBidQuotationIsShownOrPrinted)
{
    // The total is the quantity times the price, 1250.5 x 31.26 = 39090.63; the printout is
    // expected to show it in whole yuan, 39091.
    addRow("tbbjb", {{"xh", 1}, {"demc", QStringLiteral("抛石基床")}, {"dedw", QStringLiteral("m3")}, {"gcl", 1250.5},
                     {"dj", 31.26}, {"hj", 39090.63}});
    guitest::whenShown<SheetReportWindow>([&](SheetReportWindow* view) {
        guitest::shoot(view, "tbbjbv.png");
        EXPECT_EQ(child<QPushButton>(view, "Command1")->text(), "&F.返回");
        EXPECT_EQ(view->book().currentSheet().text(3, 5), "比选价（元）");
        press(view, "Command1");
    });
    // The last argument chooses the comparison price over the market price, as the column caption
    // read above confirms. The second step leaves it at its default and prints the market caption.
    EXPECT_EQ(step(Action::tbbjbv, 10, false, false), StepResult::Kind::Next);
    EXPECT_EQ(host.shownAgain, 0); // the output window stayed up behind it

    // The button prints through this shared printer, so setting it to PDF turns the printout into
    // a file that can be read back. The file name must be queued before the button asks for it.
    sharedPrinter().setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = dir.file("投标报价表.pdf");
    prompter.pick(pdf);
    guitest::whenShown<SheetReportWindow>([&](SheetReportWindow* view) {
        EXPECT_EQ(child<QPushButton>(view, "Command1")->text(), "&P.打印");
        press(view, "Command1");
    });
    EXPECT_EQ(step(Action::tbbjbv, 69), StepResult::Kind::Next);
    const QString printed = pdfText(pdf);
    // Copies the printout for viewing when the variable is set; no check depends on it.
    if (const QString shots = qEnvironmentVariable("ZQ_SHOTS_DIR"); !shots.isEmpty())
        QFile::copy(pdf, shots + "/tbbjbv.pdf");
    EXPECT_TRUE(printed.contains(searched("抛石基床"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(searched("市场价（元）"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains("39091"));
}

// The standalone quotation view: a project whose tables were never entered
// (no fee summary row) shows each table's prices over its quantity; the
// toggle walks the three prices.
TEST_F(ScreenGrids, TheBidQuotationViewWalksItsThreePrices)
{
    // The prices are divided by the quantity here: 250 over 8 gives 31.25. The second table's 100
    // over 3 does not divide evenly, which brings out how the total is made.
    run("delete from qfhzb1");
    addRow("dejg", {{"gjbxh", 1}, {"demc", QStringLiteral("沉箱预制")}, {"dedw", QStringLiteral("件")}, {"degcl", 8},
                    {"degclsl", 1}, {"dejj", 250}, {"descj", 300}, {"debxj", 280}});
    addRow("dejg", {{"gjbxh", 2}, {"demc", QStringLiteral("胸墙现浇混凝土")}, {"dedw", QStringLiteral("m3")},
                    {"degcl", 3}, {"degclsl", 1}, {"dejj", 100}, {"descj", 100}, {"debxj", 100}});
    QStringList seen;
    bool closed = false;
    guitest::whenShown<prttbbj>([&](prttbbj* view) {
        EXPECT_EQ(view->windowTitle(), "工程投标报价表");
        EXPECT_EQ(rowTexts(view, "Grid1", 0), (QStringList{"分部分项工程名称", "单位", "工程量", "基价(元)", "合计(元)"}));
        EXPECT_EQ(rowTexts(view, "Grid1", 1), (QStringList{"沉箱预制", "件", "8.00", "31.25", "250"}));
        EXPECT_EQ(rowTexts(view, "Grid1", 2).mid(3), (QStringList{"33.33", "100"}));
        EXPECT_EQ(child<QTableWidget>(view, "Grid1")->rowCount(), 3);
        EXPECT_EQ(child<QPushButton>(view, "Command2")->text(), "&J.换价");
        guitest::shoot(view, "prttbbj.png");
        // After a press the total is the rounded unit price times the quantity: 33.33 x 3 = 99.99,
        // where the opening grid showed 100. Totals now carry two decimals as well, so returning
        // to the base price gives 250.00 and not the 250 shown at first.
        for (int i = 0; i < 3; ++i) {
            press(view, "Command2");
            seen.append(cell(view, "Grid1", 0, 3) + " " + rowTexts(view, "Grid1", 1).mid(3).join('/') + " " +
                        cell(view, "Grid1", 2, 4));
        }
        guitest::shoot(view, "prttbbj-base.png");
        press(view, "Command1");
        // Read inside the callback, right after the press, to prove that the button itself closes
        // the view.
        closed = !view->isVisible();
    });
    prttbbj::open(project, prompter);
    EXPECT_EQ(seen, (QStringList{"市场价(元) 37.50/300.00 99.99", "比选价(元) 35.00/280.00 99.99",
                                 "基价(元) 31.25/250.00 99.99"}));
    EXPECT_TRUE(closed);
    EXPECT_TRUE(prompter.messages.isEmpty());
}
