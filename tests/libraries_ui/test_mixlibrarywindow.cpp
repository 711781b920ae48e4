// The mix library window driven as the user does: listing families and
// mortars, deleting and resetting mixes, the ratio dialog, creating a mix in
// HNTCR, and the concrete list and mortar tables on screen, on the printer
// and in Excel.
#include "common/database.h"
#include "libraries/ui/hntcr.h"
#include "libraries/ui/phbkfrm.h"
#include "libraries/ui/phbprtbox.h"
#include "libraries/ui/shbtz.h"
#include "reports/sheet.h"
#include "reports/ui/printersurface.h"
#include "reports/ui/sheetreportwindow.h"
#include "support/teststate.h"

#include "libraries/mixfixture.h"
#include "libraries_ui/libraryui.h"
#include "support/fixtures.h"
#include "support/guihelpers.h"
#include "support/scriptedprompter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTableWidget>

#include "reports/xlsxreadback.h"

#include <gtest/gtest.h>

namespace {

using libraryui::child;
using Answer = Prompter::Answer;

// One case of the mouse-driven test. The strings are UTF-8 and are decoded with fromUtf8 before
// they are compared. gridRow counts from 1, as the rows on screen do, so the test subtracts 1
// before it addresses the table. An empty opened or message is itself a claim: no modal window, or
// no message, may appear.
struct MousePick {
    const char* command;
    int gridRow;          // 0: the list entry is double-clicked instead
    const char* opened;   // the modal window that opens, or ""
    const char* message;  // the message shown, or ""
};

// Found by GoogleTest through argument-dependent lookup, so a failing case is reported by its
// command instead of by the raw bytes of the struct.
void PrintTo(const MousePick& c, std::ostream* os)
{
    *os << c.command;
}

// Serves both the TEST_F tests and the one TEST_P test, which is why it also derives from
// WithParamInterface. GetParam() is valid only in the TEST_P body, since a plain test has no
// parameter to return.
class MixLibraryWindow : public ::testing::Test, public ::testing::WithParamInterface<MousePick> {
protected:
    // The library files have to be in the work folder and the state has to point there before the
    // window is built, because load() fills the list from them. The two widget pointers are
    // borrowed from the window and are valid only while it lives.
    void SetUp() override
    {
        for (const char* file : {"hntsj.mdb", "zqjjk.mdb", "zqjjk3.mdb", "zqjjk4.mdb", "bccl.mdb"})
            dir.stock(QString::fromLatin1(file));
        state.programDir = fixtures::programDir();
        state.workDir = dir.path();
        window = std::make_unique<phbkfrm>(state, state.project, prompter);
        window->resize(900, 600);
        window->show();
        window->load();
        grid = child<QTableWidget>(window.get(), "Grid1");
        list = child<QListWidget>(window.get(), "HntXZ");
    }
    // The window goes first and the database connections after it, so nothing on screen still uses
    // a connection when it is closed. Both happen before the members are destroyed, the work
    // folder being the last of them.
    void TearDown() override
    {
        window.reset();
        db::closeAll();
    }
    QVariant value(const char* file, const char* query) { return fixtures::value(dir.file(file), query); }
    // Takes the row as the user counts it, from 1, but the column from 0. The headings live in the
    // horizontal header and take no row, so row 1 is item 0. A cell without an item reads as
    // empty, which makes a comparison fail rather than the test crash.
    QString cell(int row, int col) const
    {
        QTableWidgetItem* item = grid->item(row - 1, col);
        return item ? item->text() : QString();
    }
    // Both header items must exist, since neither is checked for null. A blank heading is
    // therefore an item with empty text, as after a new mix by type, and not an item taken away.
    QStringList headings() const
    {
        return {grid->horizontalHeaderItem(0)->text(), grid->horizontalHeaderItem(1)->text()};
    }
    QString prompt() const { return child<QLabel>(window.get(), "panel1")->text(); }
    // Sent straight to the grid and handled before sendEvent returns. The grid needs no focus for
    // it, and the effect can be checked on the next line.
    void key(Qt::Key k)
    {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(grid, &press);
    }
    // The row counted from 1. indexOf gives -1 for a code that is not listed, so the result is
    // then 0, which is no row; a caller can test for that.
    int rowOf(const char* code) const { return static_cast<int>(window->rowCodes().indexOf(code)) + 1; }

    // The order of these members matters. The window is built from the state and the prompter, so
    // it is declared after them and would be destroyed before them even without TearDown; the
    // folder outlives them all.
    fixtures::WorkDir dir;
    TestState state;
    ScriptedPrompter prompter;
    std::unique_ptr<phbkfrm> window;
    QTableWidget* grid = nullptr;
    QListWidget* list = nullptr;
};

TEST_F(MixLibraryWindow, ItListsTheFamiliesAndTheMixesOfTheOneClicked)
{
    EXPECT_EQ(window->windowTitle(), "配合比库管理系统");
    // The count is 20 families at 0 to 19 and three mortar entries at 20 to 22. The other tests
    // address the entries by these positions.
    ASSERT_EQ(list->count(), 23) << "the families and, in view mode, the mortars";
    EXPECT_EQ(list->item(20)->text(), "水泥砂浆");
    EXPECT_EQ(window->mode(), phbkfrm::ModeView);
    EXPECT_EQ(headings(), (QStringList{"序号", "名称"}));
    QStringList menus;
    for (QAction* action : window->menus()->actions())
        menus << action->objectName();
    EXPECT_EQ(menus, (QStringList{"m1", "m2", "m3", "mh", "m5"}));

    window->clickEntry(0);
    ASSERT_EQ(grid->rowCount(), 14) << "thirteen library mixes and a self-compiled one";
    EXPECT_EQ(cell(1, 0), "1");
    // The star after the number marks a mix whose values were changed. It is part of the cell
    // text, so the tests can follow a change or a reset by reading column 0.
    EXPECT_EQ(cell(8, 0), "8*") << "26-  1- 8 was changed";
    EXPECT_EQ(cell(14, 1), "(补)普通半干硬性碎石砼 C30");
    guitest::shoot(window.get(), "phbkfrm-family.png");

    // FormResize: a window 9,570 twips wide.
    const phbkfrm::Layout layout = phbkfrm::layoutFor(9570);
    // The numbers fit together: 9570 / 3 = 3190 for the list, 200 further right the grid begins at
    // 3390, and 9570 - 3390 - 200 = 5980 is left for it. The name column is 1300 narrower than the
    // grid.
    EXPECT_EQ(layout.listWidth, 3190);
    EXPECT_EQ(layout.gridLeft, 3390);
    EXPECT_EQ(layout.gridWidth, 5980);
    EXPECT_EQ(layout.nameColumn, 4680);

    // Every other command keeps the twenty families only; a new mix by type
    // leaves the grid blank, headings included.
    window->runCommand("m411");
    EXPECT_EQ(list->count(), 20);
    EXPECT_EQ(prompt(), "选择混凝土类型");
    EXPECT_EQ(grid->rowCount(), 0);
    EXPECT_EQ(headings(), (QStringList{"", ""}));
    window->runCommand("m42");
    EXPECT_EQ(prompt(), "选择混凝土类型") << "edit leaves the prompt";
    // No entry was clicked since the new-mix command blanked the grid, so the fourteen rows show
    // that the edit command lists the family chosen earlier again.
    EXPECT_EQ(grid->rowCount(), 14);
    QString opened;
    // Has to be arranged before the double-click, because a modal window holds the calling code
    // until it is closed. The class of the window is then in opened when doubleClickRow returns.
    libraryui::closeNextModal(opened);
    window->doubleClickRow(1);
    EXPECT_EQ(opened, "HNTBJ") << "edit mode opens the mix editor";
}

TEST_F(MixLibraryWindow, TheMortarEntriesShowTheirCompositions)
{
    window->runCommand("m2");
    // Entry 21 lists mortars by name and needs a double-click on one to show what it is made of.
    // Entry 20 works the same way, while entry 22 goes to its composition at once.
    window->clickEntry(21);
    ASSERT_EQ(grid->rowCount(), 4) << "the four special mortars under the headings";
    EXPECT_EQ(cell(4, 1), "钢屑砂浆");
    window->doubleClickRow(1);
    // The composition takes over the same grid: its second heading becomes the name of the mortar
    // and the rows become components. A click on a list entry is what leads back to view mode
    // further down.
    EXPECT_EQ(window->mode(), phbkfrm::ModeComposition);
    EXPECT_EQ(headings(), (QStringList{"名称", "环氧砂浆"}));
    EXPECT_EQ(grid->rowCount(), 7);
    window->doubleClickRow(2);
    EXPECT_EQ(grid->rowCount(), 7) << "nothing more until a list entry is clicked";

    window->clickEntry(20);
    EXPECT_EQ(window->mode(), phbkfrm::ModeView);
    ASSERT_EQ(grid->rowCount(), 8);
    EXPECT_EQ(cell(2, 1), "M10砂浆") << "listed by the names of the printed mortar table";
    window->doubleClickRow(1);
    EXPECT_EQ(headings(), (QStringList{"名称", "M7.5砂浆"}));
    // Name and quantity are joined so that one comparison covers both columns, and a failure shows
    // the pair as a whole.
    EXPECT_EQ(cell(1, 0) + "=" + cell(1, 1), "水泥=294");
    EXPECT_EQ(cell(2, 0) + "=" + cell(2, 1), "中粗砂=1.240");
    EXPECT_EQ(cell(3, 0) + "=" + cell(3, 1), "水=0.313");
    guitest::shoot(window.get(), "phbkfrm-mortar.png");

    window->clickEntry(22);
    // No double-click came before this. The click on the entry alone has put the composition into
    // the grid.
    EXPECT_EQ(headings(), (QStringList{"名称", "C60水泥灰浆（参）"}));
    EXPECT_EQ(cell(1, 0) + "=" + cell(1, 1), "普通硅酸盐水泥=1.350");
    window->doubleClickRow(1);
    EXPECT_EQ(grid->rowCount(), 4) << "a grout row does nothing";
    EXPECT_TRUE(prompter.messages.isEmpty());
}

TEST_F(MixLibraryWindow, DeletingRefusesLibraryMixesAndAsksBeforeRemovingASelfCompiledOne)
{
    window->runCommand("m43");
    EXPECT_EQ(prompt(), "当前功能为删除混凝土，请选择混凝土类型");
    // Row 1 is a mix of the library itself, so the command ends with a refusal. The list of
    // messages is compared as a whole, which also proves that no question was asked.
    window->doubleClickRow(1);
    EXPECT_EQ(prompter.messages, QStringList{"该混凝土不能被删除！"});

    // Looked up by code and kept for both attempts. The first attempt is answered No and leaves
    // the rows as they are, so the number still fits the second time.
    const int self = rowOf("26-  1-20");
    prompter.messages.clear();
    // Answers are used up in the order in which they are queued: Ok for the warning, then No for
    // the question. Both have to be waiting before the double-click, which runs through the whole
    // exchange.
    prompter.answer(Answer::Ok);
    prompter.answer(Answer::No);
    // The mouse helper counts rows from 0, unlike rowOf() and doubleClickRow(), hence the
    // subtraction.
    guitest::doubleClickCell(grid, self - 1, 1);
    // Both name the mix; the warning says what the projects using it show.
    ASSERT_EQ(prompter.messages.size(), 2);
    EXPECT_EQ(prompter.messages[0],
              "警告！删除数据，会使使用混凝土的概预算文件产生错误！！！\n\n"
              "删除混凝土“26-  1-20 (补)普通半干硬性碎石砼 C30”后，使用它的概预算文件仍保留它的编号和单价，"
              "但再也读不到它的名称、规格和单位：这三栏显示为“N/A”，工料机单价表上“N/A”前有它的编号；"
              "再套用用到它的定额时，它的单价算不出来。它的编号不会再给新的混凝土。");
    EXPECT_EQ(prompter.messages[1], "是否删除混凝土“26-  1-20 (补)普通半干硬性碎石砼 C30”?");
    EXPECT_EQ(prompter.defaults.last(), Answer::No) << "Enter never deletes";
    // After No the mix must still be in the library and in the grid. Without this check a deletion
    // made before the question would go unnoticed.
    EXPECT_EQ(value("hntsj.mdb", "select count(*) from pt where bh = '26-  1-20'").toInt(), 1);
    EXPECT_EQ(grid->rowCount(), 14);

    // The same exchange with Yes. The mix has to leave the library table pt and the price table
    // nhcl alike, or a price would stay behind for a code that no longer has a mix.
    prompter.answer(Answer::Ok);
    prompter.answer(Answer::Yes);
    guitest::doubleClickCell(grid, self - 1, 1);
    EXPECT_EQ(grid->rowCount(), 13);
    EXPECT_EQ(value("hntsj.mdb", "select count(*) from pt where bh = '26-  1-20'").toInt(), 0);
    EXPECT_EQ(value("zqjjk3.mdb", "select count(*) from nhcl where clbh = '26-  1-20'").toInt(), 0);
}

TEST_F(MixLibraryWindow, ResetsGiveBackTheFirstValuesAndSayWhenThereIsNothingToReset)
{
    window->runCommand("ma5");
    EXPECT_EQ(prompt(), "当前功能为重置已修改配合比，请选择混凝土类型");
    // Row 1 is unchanged while row 8 is not, so the message speaks of this one mix. Once no
    // changed mix is left at all, the same action gives a different message, checked below.
    window->doubleClickRow(1);
    EXPECT_EQ(prompter.messages, QStringList{"该配合比尚未修改"});
    // Row 7 counted from 0 is the mix numbered 8, the one with the star. The reset has to put back
    // its cement quantity, its base price and its plain number.
    guitest::doubleClickCell(grid, 7, 1);
    EXPECT_EQ(cell(8, 0), "8") << "the mark goes";
    EXPECT_DOUBLE_EQ(value("hntsj.mdb", "select sn from pt where bh = '26-  1- 8'").toDouble(), 0.45);
    EXPECT_DOUBLE_EQ(value("zqjjk3.mdb", "select cljj from nhcl where clbh = '26-  1- 8'").toDouble(), 207.9)
        << "the base price it had before its change";

    prompter.messages.clear();
    // The record a deleted mix left behind.
    fixtures::withFile(dir.file("hntsj.mdb"), [](const QSqlDatabase& library) {
        fixtures::execSql(library, QStringLiteral("INSERT INTO hntxgk (hntbh, shb, clyl) VALUES ('26-  1-21', 0.5, 0.35)"));
    });
    // Resets everything at once, with no mix chosen and no question asked: the closing message is
    // the only one recorded.
    window->runCommand("ma4");
    EXPECT_EQ(prompter.messages, QStringList{"配合比库重置完毕!"});
    EXPECT_EQ(prompter.icons.last(), Prompter::Icon::Information);
    // The row inserted above belongs to a code that has no mix to reset. The table has to be
    // emptied all the same, since a row left there would count as a changed mix.
    EXPECT_EQ(value("hntsj.mdb", "select count(*) from hntxgk").toInt(), 0) << "the deleted mix's row too";
    // The window is still in the mode for resetting single mixes, and mix 8 has lost its change.
    // With the table of first values empty, the text says that there are no changed mixes.
    window->doubleClickRow(8);
    EXPECT_EQ(prompter.messages.last(), "没有已修改的配合比");
    prompter.messages.clear();
    window->runCommand("ma4");
    EXPECT_TRUE(prompter.messages.isEmpty()) << "nothing to reset, nothing said";
}

// The reset of every mix resets each one, a mix with a component no library
// prices among them, and the listed mixes lose their marks at once; the mix
// whose reset price cannot be computed is named and keeps its base prices,
// the demo's 26-  1- 8 has the prices it had before its change.
TEST_F(MixLibraryWindow, ResettingAllClearsEveryMarkAndNamesAMixItCannotPrice)
{
    // 26-  1- 3 changed to a cement the base-price library has no price for.
    fixtures::withFile(dir.file("hntsj.mdb"), [](const QSqlDatabase& library) {
        // xg = 1 gives the mix its star, and the hntxgk row supplies the first values to go back
        // to, ratio 0.5 and cement 0.3. That row names no cement code, so the mix still refers to
        // ' 4-  1-99' when its price is worked out after the reset.
        fixtures::execSql(library, QStringLiteral("UPDATE pt SET snbh = ' 4-  1-99', xg = 1 WHERE bh = '26-  1- 3';\n"
                                                  "INSERT INTO hntxgk (hntbh, shb, clyl) VALUES ('26-  1- 3', 0.5, 0.3)"));
    });
    window->runCommand("ma5");
    // Both stars are asserted before the reset. Without them the later checks for the plain
    // numbers would prove nothing.
    ASSERT_EQ(cell(3, 0), "3*");
    ASSERT_EQ(cell(8, 0), "8*");
    window->runCommand("ma4");
    ASSERT_EQ(prompter.messages.size(), 2);
    EXPECT_EQ(prompter.messages[0], "配合比库重置完毕!");
    // The warning has to give both codes, the mix and the component without a price. The rest of
    // its wording is left open.
    EXPECT_TRUE(prompter.messages[1].contains("26-  1- 3") && prompter.messages[1].contains("4-  1-99"))
        << prompter.messages[1].toStdString();
    EXPECT_EQ(prompter.icons.last(), Prompter::Icon::Warning);
    EXPECT_EQ(cell(3, 0), "3");
    EXPECT_EQ(cell(8, 0), "8");
    EXPECT_EQ(value("hntsj.mdb", "select count(*) from hntxgk").toInt(), 0);
    // The quantities go back to 0.3 although the price could not be computed. The failure concerns
    // the price alone and does not hold up the reset of the mix.
    EXPECT_DOUBLE_EQ(value("hntsj.mdb", "select sn from pt where bh = '26-  1- 3'").toDouble(), 0.3);
    // The shipped prices of 26-  1- 8 in the three libraries, 26-  1- 3's likewise.
    const struct {
        const char* file;
        double demo;
    } libraries[] = {{"zqjjk.mdb", 198.0}, {"zqjjk3.mdb", 207.9}, {"zqjjk4.mdb", 217.8}};
    // The three prices differ, 198.0, 207.9 and 217.8, so a price written back into the wrong
    // library would be caught.
    for (const auto& library : libraries) {
        EXPECT_DOUBLE_EQ(value(library.file, "select cljj from nhcl where clbh = '26-  1- 8'").toDouble(), library.demo)
            << library.file;
    }
    EXPECT_DOUBLE_EQ(value("zqjjk4.mdb", "select cljj from nhcl where clbh = '26-  1- 3'").toDouble(), 185.98);
}

TEST_F(MixLibraryWindow, TheRatioDialogAdjustsAMixAndMarksIt)
{
    window->runCommand("ma6");
    const int c25 = 3; // 26-  1- 3: water 0.15, ratio 0.5
    bool shown = false;
    // The callback runs while the dialog is open, inside the doubleClickRow call below, so the
    // locals it captures by reference are still alive. The flag shown is needed because the checks
    // in the callback would be skipped silently if the dialog never opened.
    guitest::whenShown<shbTZ>([&](shbTZ* dialog) {
        shown = true;
        EXPECT_EQ(child<QLabel>(dialog, "Label1")->text(), "    定额：  0.50");
        EXPECT_EQ(child<QLabel>(dialog, "Label4")->text(), "0.50");
        guitest::shoot(dialog, "shbTZ.png");
        auto* box = child<QLineEdit>(dialog, "shb");
        // A ratio of zero would mean dividing the water by zero. The dialog refuses it and stays
        // open, so the second attempt goes on in the same window.
        box->setText("0");
        dialog->confirm();
        EXPECT_EQ(prompter.messages.last(), "请输入大于0的水灰比！");
        EXPECT_TRUE(dialog->isVisible());
        box->setText("0.45");
        // Queued only now, because the refused attempt asks nothing. The Yes belongs to the
        // confirmation of 0.45.
        prompter.answer(Answer::Yes);
        dialog->confirm();
    });
    window->doubleClickRow(c25);
    ASSERT_TRUE(shown);
    EXPECT_EQ(cell(c25, 0), "3*");
    // 0.15 / 0.45 x 1.01 = 0.337 at the semi-dry base slump.
    EXPECT_DOUBLE_EQ(value("hntsj.mdb", "select sn from pt where bh = '26-  1- 3'").toDouble(), 0.337);
    EXPECT_DOUBLE_EQ(value("hntsj.mdb", "select shb from pt where bh = '26-  1- 3'").toDouble(), 0.45);
    // The values from before the adjustment, which a later reset goes back to: cement 0.15 / 0.5 =
    // 0.3 and ratio 0.5. In SQL a NULL in one column makes the whole joined text NULL, so the
    // comparison also proves that all four are filled.
    EXPECT_EQ(value("hntsj.mdb", "select clyl || '/' || shb || '/' || tld || '/' || gl from hntxgk "
                                 "where hntbh = '26-  1- 3'")
                  .toString(),
              "0.3/0.5/30/0");
}

TEST_F(MixLibraryWindow, TicksFollowDoubleClicksAndF6OnlyInTheConcreteSelection)
{
    window->clickEntry(0);
    key(Qt::Key_F6);
    EXPECT_EQ(cell(1, 0), "1") << "F6 does nothing outside the output selection";
    window->runCommand("p1");
    EXPECT_EQ(list->count(), 20);
    window->clickEntry(0);
    EXPECT_EQ(prompt(), "F6:全部选择   F10或鼠标右键:结束选择");
    // Pressed twice on purpose. F6 adds a tick to every row and does not toggle it, so the second
    // press leaves two ticks behind each number, after the star where there is one.
    key(Qt::Key_F6);
    key(Qt::Key_F6);
    EXPECT_EQ(cell(1, 0), "1  √  √");
    EXPECT_EQ(cell(8, 0), "8*  √  √");
    window->doubleClickRow(8);
    // One double-click takes away both ticks and the star as well. Ticking the row again gives a
    // single tick, and the star stays away.
    EXPECT_EQ(cell(8, 0), "8") << "unticked: the bare number";
    window->doubleClickRow(8);
    EXPECT_EQ(cell(8, 0), "8  √");
}

TEST_F(MixLibraryWindow, TheConcreteListGoesToTheScreenThePrinterAndExcel)
{
    // The component has to be in the library before the family is listed and the mixes are ticked,
    // so that both the printed block and the workbook are made from the changed mix.
    fixtures::withFile(dir.file("hntsj.mdb"), [](const QSqlDatabase& library) {
        addUnknownComponent(library);
    });
    // Sends the output of the shared printer object into a file, so the test needs no real
    // printer. The file name comes from the pick queued before the second OK.
    reports::sharedPrinter().setOutputFormat(QPrinter::PdfFormat);
    window->runCommand("p1");
    window->clickEntry(0);
    window->doubleClickRow(3);
    window->doubleClickRow(8);
    window->doubleClickRow(rowOf("26-  1-20"));
    // F10 ends the choice and brings up the output dialog. Because that dialog is not modal, key()
    // returns while it is open, and the test works it directly instead of through a callback.
    key(Qt::Key_F10);
    phbprtBOX* box = window->outputDialog();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_FALSE(box->isModal()) << "the selection's dialog does not wait";
    // One row for each ticked mix: 26-  1- 3, 26-  1- 8 and 26-  1-20.
    EXPECT_EQ(value("hntsj.mdb", "select count(*) from hntprt").toInt(), 3);

    // On screen: both sheets, the list first.
    child<QRadioButton>(box, "scrsele")->setChecked(true);
    bool shown = false;
    guitest::whenShown<SheetReportWindow>([&](SheetReportWindow* sheet) {
        shown = true;
        EXPECT_EQ(sheet->windowTitle(), "混凝土");
        // One button with two roles: on screen it only leads back, in printer mode the same button
        // prints. Its caption is how the test tells the two apart.
        EXPECT_EQ(sheet->printButton()->text(), "&F.返回");
        ASSERT_EQ(sheet->book().sheets.size(), 2u);
        // The first mix ticked, with cement 0.3, appears as 300 after the 32.5. The second is the
        // changed mix, and its star follows the name here instead of the number.
        EXPECT_EQ(sheet->book().currentSheet().text(4, 5), "32.5:300");
        EXPECT_EQ(sheet->book().currentSheet().text(5, 1), "普通半干硬性碎石砼 C50 *");
        sheet->resize(1000, 500);
        guitest::shoot(sheet, "phbb-list.png");
        // Closes the modal report. Until that happens the click on OK does not return.
        sheet->reject();
    });
    child<QPushButton>(box, "okcmd")->click();
    ASSERT_TRUE(shown);

    // On the printer: the whole book in one PDF.
    const QString pdf = dir.file("混凝土清单.pdf");
    // The file name must be waiting before the print button is clicked, since the click asks for
    // it on the way.
    prompter.pick(pdf);
    child<QRadioButton>(box, "prtsele")->setChecked(true);
    guitest::whenShown<SheetReportWindow>([&](SheetReportWindow* sheet) {
        EXPECT_EQ(sheet->printButton()->text(), "&P.打印");
        sheet->printButton()->click();
    });
    child<QPushButton>(box, "okcmd")->click();
    ASSERT_TRUE(QFile::exists(pdf));
    QProcess text;
    text.start("pdftotext", {"-layout", pdf, "-"});
    // pdftotext is a separate program. Where it is missing or fails, the checks of the text are
    // skipped, while the existence of the PDF is required in any case.
    if (text.waitForFinished(10000) && text.exitCode() == 0) {
        const QString pages = QString::fromUtf8(text.readAllStandardOutput());
        EXPECT_TRUE(pages.contains("32.5:480")) << pages.toStdString();
        // The block of the self-compiled mix names a component no library
        // holds by its code.
        EXPECT_TRUE(pages.contains("13-999- 9")) << pages.toStdString();
        EXPECT_FALSE(pages.contains("N/A"));
    }
    const QString shots = qEnvironmentVariable("ZQ_SHOTS_DIR");
    // Pictures for people to look at, made only when the environment variable names a folder. The
    // outcome of the test does not depend on them.
    if (!shots.isEmpty())
        QProcess::execute("pdftoppm", {"-png", "-r", "70", pdf, shots + "/phbb-pdf"});

    // In Excel: the book under the name the user gives; cancelling writes nothing.
    child<QCheckBox>(box, "Check2")->setChecked(true);
    // An empty name stands for the cancelled file dialog. The next pick is a real name, so both
    // outcomes go through the same OK button.
    prompter.pick(QString());
    child<QPushButton>(box, "okcmd")->click();
    EXPECT_FALSE(QFile::exists(dir.file("HNT.xlsx")));
    // Given without an extension, to show that .xlsx is added to the name the user chose.
    const QString workbook = dir.file("混凝土配合比");
    prompter.pick(workbook);
    child<QPushButton>(box, "okcmd")->click();
    ASSERT_TRUE(QFile::exists(workbook + ".xlsx"));
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join(" | ").toStdString();
    QStringList cells;
    // The readback pairs cell references with texts. Only the texts are collected, because the
    // check asks whether the code appears in the sheet and not in which cell.
    for (const auto& [ref, text] : xlsxreadback::readSheet(workbook + ".xlsx", 1).cells)
        cells << text;
    EXPECT_TRUE(cells.contains("13-999- 9")) << cells.join(" | ").toStdString();
    EXPECT_FALSE(cells.contains("N/A"));
    if (!shots.isEmpty())
        QFile::copy(workbook + ".xlsx", shots + "/HNT.xlsx");
    // OK leaves this dialog open, whichever output was chosen, so the test closes it itself.
    box->close();
}

TEST_F(MixLibraryWindow, TheMortarTablesGoToTheScreenAndExcel)
{
    bool shown = false;
    // Unlike the dialog of the concrete selection, this one holds the command until it is closed,
    // so its checks are arranged before runCommand. The report window opens from inside it and
    // gets its own callback, nested in the first.
    guitest::whenShown<phbprtBOX>([&](phbprtBOX* box) {
        child<QRadioButton>(box, "scrsele")->setChecked(true);
        guitest::whenShown<SheetReportWindow>([&](SheetReportWindow* sheet) {
            shown = true;
            EXPECT_EQ(sheet->windowTitle(), "特种砂浆");
            EXPECT_EQ(sheet->printButton()->text(), "&F.返回");
            EXPECT_EQ(sheet->book().currentSheet().text(3, 1), "1. 环氧砂浆");
            guitest::shoot(sheet, "tzsjb.png");
            sheet->printButton()->click();
        });
        child<QPushButton>(box, "okcmd")->click();
        // OK alone does not end the box. Without the reject, runCommand would never return.
        box->reject();
    });
    window->runCommand("p3");
    EXPECT_TRUE(shown);
    EXPECT_EQ(window->printKind(), reports::LibrarySheet::SpecialMortars);

    // In Excel, as the concrete list: the book under the name the user
    // gives, then opened; cancelling the file dialog writes nothing.
    QStringList opened;
    // Takes the place of opening the workbook in a program: the path is only recorded, and true
    // reports success. The test can then check the name handed over without starting anything.
    window->outputHost().open = [&](const QString& path) {
        opened << path;
        return true;
    };
    const QString workbook = dir.file("砂浆配合比");
    // Two OK clicks follow, and each uses up one pick: the empty one cancels, the second names the
    // workbook.
    prompter.pick(QString());
    prompter.pick(workbook);
    guitest::whenShown<phbprtBOX>([&](phbprtBOX* box) {
        child<QCheckBox>(box, "Check2")->setChecked(true);
        child<QPushButton>(box, "okcmd")->click();
        EXPECT_TRUE(opened.isEmpty());
        // 水泥砂浆 would be the name of the table itself. It is looked for after the cancel and again
        // at the end, so a workbook written under that name instead of the chosen one is noticed.
        EXPECT_FALSE(QFile::exists(dir.file("水泥砂浆.xlsx")));
        child<QPushButton>(box, "okcmd")->click();
        box->reject();
    });
    window->runCommand("p2");
    EXPECT_EQ(opened, QStringList{workbook + ".xlsx"});
    ASSERT_TRUE(QFile::exists(workbook + ".xlsx"));
    EXPECT_FALSE(QFile::exists(dir.file("水泥砂浆.xlsx")));
    EXPECT_EQ(xlsxreadback::readSheet(workbook + ".xlsx", 1).cells.at("A1"), "水  泥  砂  浆");
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join(" | ").toStdString();
}

// The new-mix window: its boxes and captions by number, Enter after typing.
QLineEdit* textBox(QWidget* dialog, int n)
{
    // The temporary byte array lives until the whole expression has been evaluated, so the pointer
    // stays good for the duration of the child() call.
    return child<QLineEdit>(dialog, QStringLiteral("Text%1").arg(n).toLatin1().constData());
}

QString labelText(QWidget* dialog, int n)
{
    return child<QLabel>(dialog, QStringLiteral("Label%1").arg(n).toLatin1().constData())->text();
}

// Selecting first makes the keys replace the old text instead of adding to it. Enter is sent to
// the box itself, because it is what starts the recalculation and moves the focus.
void typeAndEnter(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    edit->selectAll();
    libraryui::keyClicks(edit, text);
    libraryui::key(edit, Qt::Key_Return);
}

// A dump of the library and the three price libraries. Comparing the lists from before and after
// proves that none of the four was written, whichever table a stray write might hit.
QStringList libraryFiles(const fixtures::WorkDir& dir)
{
    QStringList all;
    for (const char* file : {"hntsj.mdb", "zqjjk.mdb", "zqjjk3.mdb", "zqjjk4.mdb"})
        all << fixtures::dump(dir.file(QString::fromLatin1(file)));
    return all;
}

TEST_F(MixLibraryWindow, APumpedFamilysTemplateOpensWithItsCaptionsAndSavesAsANewMix)
{
    // The templates go into the library before the command runs, so that the family has one to
    // open when its entry is double-clicked.
    addFamilyTemplates(dir.file("hntsj.mdb"));
    window->runCommand("m411");
    window->clickEntry(4); // 普通泵送碎石砼（现浇）, "26-  5"
    bool shown = false;
    guitest::whenShown<HNTCR>([&](HNTCR* dialog) {
        shown = true;
        EXPECT_EQ(dialog->windowTitle(), "添加混凝土");
        EXPECT_EQ(textBox(dialog, 21)->text(), "普通泵送碎石砼（现浇） ");
        EXPECT_EQ(textBox(dialog, 20)->text(), "140-160");
        EXPECT_EQ(textBox(dialog, 3)->text(), "0.45");
        EXPECT_EQ(textBox(dialog, 4)->text(), "0.400");
        EXPECT_EQ(labelText(dialog, 11), "聚羧酸减水剂(kg)");
        EXPECT_EQ(labelText(dialog, 16), "粉煤灰 Ⅱ级(t)");
        EXPECT_EQ(labelText(dialog, 12), "外加剂/掺和料2：");
        EXPECT_TRUE(textBox(dialog, 8)->isEnabled());
        EXPECT_FALSE(textBox(dialog, 9)->isEnabled()) << "no air-entraining agent in ptbshnt";
        EXPECT_FALSE(child<QLabel>(dialog, "Label10")->isEnabled());
        EXPECT_EQ(child<QComboBox>(dialog, "Combo4")->count(), 3);
        EXPECT_EQ(child<QComboBox>(dialog, "Combo3")->currentText(), "碎石 5-40mm");
        guitest::shoot(dialog, "HNTCR-pumped.png");

        // Enter in the ratio box: water 0.18 / 0.5 x 1.01 inside the band,
        // then the slump box has the focus; 180 mm gives x 1.03.
        typeAndEnter(textBox(dialog, 3), "0.5");
        // 0.18 / 0.5 = 0.36, times 1.01 gives 0.3636, shown with three decimals as 0.364.
        EXPECT_EQ(textBox(dialog, 4)->text(), "0.364");
        EXPECT_EQ(dialog->focusWidget(), textBox(dialog, 20));
        typeAndEnter(textBox(dialog, 20), "180");
        // The slump factor comes on top of the 1.01 and does not replace it: 0.364 x 1.03 =
        // 0.3749, shown as 0.375. With 1.03 alone the result would be 0.36 x 1.03 = 0.371.
        EXPECT_EQ(textBox(dialog, 4)->text(), "0.375");
        EXPECT_EQ(dialog->focusWidget(), textBox(dialog, 4));
        // What is typed into a number box stays there as typed.
        const QString stone = textBox(dialog, 5)->text();
        // One key that is no digit, then Backspace. The box must neither swallow the key nor tidy
        // up the text, and must end up exactly as it was.
        libraryui::keyClicks(textBox(dialog, 5), "x");
        EXPECT_EQ(textBox(dialog, 5)->text(), stone + QLatin1Char('x'));
        libraryui::key(textBox(dialog, 5), Qt::Key_Backspace);
        EXPECT_EQ(textBox(dialog, 5)->text(), stone);

        // Admixture row 3 from the lookup; its quantity box keeps its value.
        dialog->setLookup([](int row) {
            EXPECT_EQ(row, 3);
            return std::optional<mixlib::SlotPick>({QStringLiteral("BC001"), QStringLiteral("聚羧酸高性能减水剂(kg)")});
        });
        child<QPushButton>(dialog, "Command3")->click();
        EXPECT_EQ(labelText(dialog, 13), "聚羧酸高性能减水剂(kg)");
        textBox(dialog, 12)->setFocus();
        textBox(dialog, 12)->selectAll();
        libraryui::keyClicks(textBox(dialog, 12), "1.5");

        // The name is typed without the (补) and without the grade. Both are added on saving: 泵送砼
        // with strength 35 is listed as (补)泵送砼 C35,粒径:40mm.
        textBox(dialog, 21)->clear();
        libraryui::keyClicks(textBox(dialog, 21), "泵送砼");
        textBox(dialog, 1)->selectAll();
        libraryui::keyClicks(textBox(dialog, 1), "35");
        child<QPushButton>(dialog, "Command11")->click();
    });
    // Acts on the entry clicked before. The call returns only after Command11 in the callback has
    // saved the mix and closed the dialog.
    window->doubleClickEntry();
    ASSERT_TRUE(shown);
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
    // Admixture rows 1, 3 and 6 are stored in the first three admixture
    // slots: no slot without a code before a filled one.
    EXPECT_EQ(fixtures::value(dir.file("hntsj.mdb"),
                              "SELECT hntmc || '|' || sn || '|' || shibh || '|' || wjjbh1 || '|' || wjjbh2 || '|' || "
                              "wjj2 || '|' || wjjbh3 || '|' || ifnull(chlbh1, '-') || '|' || nxbh || '|' || lx "
                              "FROM ptbshnt WHERE bh = '26-  5-21'")
                  .toString()
                  .toStdString(),
              std::string("(补)泵送砼 C35,粒径:40mm|0.375| 5- 49-31|13-109- 1|BC001|1.5|13-108- 1|-|13-107- 1|1"));
    // The price library keeps the name in two columns, the name proper and the specification with
    // grade and grain size, where the mix library has them in one text.
    EXPECT_EQ(fixtures::value(dir.file("zqjjk4.mdb"), "SELECT clmc || '|' || clsm || '|' || cldw FROM nhcl WHERE clbh = '26-  5-21'")
                  .toString(),
              "(补)泵送砼|C35,粒径:40mm|方");
    // The family is listed again, the new mix last.
    ASSERT_GT(grid->rowCount(), 0);
    EXPECT_EQ(window->rowCodes().last(), "26-  5-21");
    EXPECT_EQ(grid->item(grid->rowCount() - 1, 1)->text(), "(补)泵送砼 C35,粒径:40mm");
}

TEST_F(MixLibraryWindow, FromAMixTheNameDropsItsGradeAndCancelWritesNothing)
{
    fixtures::withFile(dir.file("hntsj.mdb"), [](const QSqlDatabase& library) {
        addUnknownComponent(library);
    });
    window->runCommand("m412");
    window->clickEntry(0);
    const int row = static_cast<int>(window->rowCodes().indexOf("26-  1-20")) + 1;
    ASSERT_GT(row, 0);
    // Taken after the unknown component was added, so the comparison at the end covers only what
    // the dialog does.
    const QStringList before = libraryFiles(dir);
    bool shown = false;
    guitest::whenShown<HNTCR>([&](HNTCR* dialog) {
        shown = true;
        // The list shows this mix as (补)普通半干硬性碎石砼 C30. The name box starts without the prefix and
        // without the grade.
        EXPECT_EQ(textBox(dialog, 21)->text(), "普通半干硬性碎石砼");
        EXPECT_EQ(labelText(dialog, 11), "减水剂(kg)");
        EXPECT_EQ(labelText(dialog, 12), "橡胶止水带 651型(m)");
        // A component found in no library is shown by its code with a note beside it, so the user
        // can tell which material is meant.
        EXPECT_EQ(labelText(dialog, 16), "13-999- 9（库中无此材料）");
        EXPECT_FALSE(textBox(dialog, 8)->isEnabled());
        // Enter in the water box stays there: the next box is disabled.
        typeAndEnter(textBox(dialog, 7), "0.15");
        EXPECT_EQ(dialog->focusWidget(), textBox(dialog, 7));
        // The fine sand raises the cement by 6 % and leaving it takes it back.
        auto* sand = child<QComboBox>(dialog, "Combo4");
        const QString cement = textBox(dialog, 4)->text();
        sand->setCurrentIndex(2);
        // setCurrentIndex does not emit activated, which Qt reserves for a choice made by the
        // user, so the signal is sent by hand.
        emit sand->activated(2);
        // 0.350 x 1.06 = 0.371. Going back to the first sand has to restore the very text from
        // before, without a rounding difference left over.
        EXPECT_EQ(textBox(dialog, 4)->text(), "0.371");
        sand->setCurrentIndex(0);
        emit sand->activated(0);
        EXPECT_EQ(textBox(dialog, 4)->text(), cement);
        // An unpriced component is named and nothing is stored.
        child<QPushButton>(dialog, "Command11")->click();
        EXPECT_TRUE(prompter.messages.last().contains("13-999- 9")) << prompter.messages.join('|').toStdString();
        EXPECT_TRUE(dialog->isVisible());
        // The refused save left the dialog open, so it still has to be cancelled before
        // doubleClickRow can return.
        child<QPushButton>(dialog, "Command12")->click();
    });
    window->doubleClickRow(row);
    ASSERT_TRUE(shown);
    EXPECT_EQ(libraryFiles(dir), before);
}

// Every mode of the window worked with the mouse as a user works it: the
// command, a click on a family in the list, then a double-click on a mix (or,
// for a new mix by type, on the family itself).
TEST_P(MixLibraryWindow, AClickListsTheFamilyAndADoubleClickCarriesOutTheMode)
{
    const MousePick& c = GetParam();
    window->runCommand(c.command);
    // Another family is clicked first, so the click on the first one is a real change of entry.
    guitest::clickCell(list, 1);
    guitest::clickCell(list, 0);
    QApplication::processEvents();
    // A new mix by type leaves the grid blank and is started from the list, so the fourteen rows
    // are expected only in the cases that use the grid.
    if (c.gridRow > 0) {
        ASSERT_EQ(grid->rowCount(), 14) << "the click lists the family";
    }
    QString opened;
    // Arranged for every case, including those that expect no window. There opened stays empty and
    // has to equal the empty text in the table.
    libraryui::closeNextModal(opened);
    if (c.gridRow > 0)
        guitest::doubleClickCell(grid, c.gridRow - 1, 1);
    else
        guitest::doubleClickCell(list, 0);
    QApplication::processEvents();
    EXPECT_EQ(opened, QString::fromUtf8(c.opened));
    EXPECT_EQ(prompter.messages.join(u'|'), QString::fromUtf8(c.message));
}

// The prefix is left empty, so the cases run under the plain fixture name. Each takes its command
// as its name; GoogleTest wants these unique and made of letters, digits and underscores, so a
// second case for the same command would need another name.
INSTANTIATE_TEST_SUITE_P(, MixLibraryWindow,
                         ::testing::Values(MousePick{"m2", 1, "HNTBJ", ""}, MousePick{"m42", 1, "HNTBJ", ""},
                                           MousePick{"m412", 1, "HNTCR", ""}, MousePick{"m411", 0, "HNTCR", ""},
                                           MousePick{"ma6", 3, "shbTZ", ""},
                                           MousePick{"m43", 1, "", "该混凝土不能被删除！"},
                                           MousePick{"ma5", 1, "", "该配合比尚未修改"}),
                         [](const auto& info) { return std::string(info.param.command); });

TEST_F(MixLibraryWindow, TheMouseTicksConcretesAndItsRightButtonEndsTheChoice)
{
    window->runCommand("p1");
    guitest::clickCell(list, 0);
    // Row 2 counted from 0 is the mix numbered 3, and it gets the tick.
    guitest::doubleClickCell(grid, 2, 1);
    EXPECT_EQ(cell(3, 0), "3  √");
    // The right button is used on a different row from the ticked one: it ends the choice wherever
    // in the list it is clicked.
    guitest::clickCell(grid, 5, 1, Qt::RightButton);
    ASSERT_NE(window->outputDialog(), nullptr);
    EXPECT_TRUE(window->outputDialog()->isVisible());
}

// Esc ends any mode: the window is in view mode again with the mortar entries
// back in the list, the grid empty under its headings and the prompt gone.
TEST_F(MixLibraryWindow, EscEndsTheModeUnderWay)
{
    // One window goes through all the commands, so each round also depends on the one before
    // having truly returned to view mode.
    for (const char* command : {"m411", "m412", "m42", "m43", "ma5", "ma6", "p1"}) {
        SCOPED_TRACE(command);
        window->runCommand(command);
        // A family is chosen before Esc, so there is something to clear in the modes that list
        // one. The count of 20 shows that the mode is really on.
        guitest::clickCell(list, 2);
        ASSERT_EQ(list->count(), 20);
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Escape);
        EXPECT_EQ(window->mode(), phbkfrm::ModeView);
        EXPECT_EQ(window->printKind(), reports::LibrarySheet::None);
        EXPECT_EQ(list->count(), 23);
        EXPECT_EQ(grid->rowCount(), 0);
        EXPECT_EQ(headings(), (QStringList{"序号", "名称"}));
        EXPECT_EQ(prompt(), "");
        // The view works at once: a family clicked, a mix double-clicked.
        guitest::clickCell(list, 0);
        // Proves that Esc left nothing of the old mode behind: the double-click opens the mix
        // editor, as it does in view mode, instead of deleting, resetting or ticking.
        QString opened;
        libraryui::closeNextModal(opened);
        guitest::doubleClickCell(grid, 0, 1);
        EXPECT_EQ(opened, "HNTBJ");
    }
    // A composition shown in view mode ends as well; Esc in the grid is the
    // window's as in the list.
    guitest::clickCell(list, 20);
    guitest::doubleClickCell(grid, 0, 1);
    ASSERT_EQ(window->mode(), phbkfrm::ModeComposition);
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Escape);
    EXPECT_EQ(window->mode(), phbkfrm::ModeView);
    EXPECT_EQ(grid->rowCount(), 0);
    EXPECT_TRUE(prompter.messages.isEmpty());
}

} // namespace
