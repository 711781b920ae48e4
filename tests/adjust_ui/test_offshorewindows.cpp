/*
 * Drives the WHSELE, whgjb, sphnt, sphntxz and sjsele dialogs over a small project and checks what
 * they show, ask and write. The fixture stores the tables and gathers the sources the dialogs
 * read; the tests then work widgets found by object name and compare list texts, stored rows and
 * the project in memory. Questions and price prompts go to a scripted prompter, so replies are
 * queued before the action that leads to them, and recorded messages are taken off so that later
 * emptiness checks mean something. A dialog that opens inside another call is worked by a callback
 * registered before that call.
 */
#include "adjust/ui/sjsele.h"
#include "adjust/ui/sphnt.h"
#include "adjust/ui/sphntxz.h"
#include "adjust/ui/whgjb.h"
#include "adjust/ui/whsele.h"

#include "adjust/adjustfixture.h"
#include "app/ui/sgdebz.h"
#include "estimate/entrybuffer.h"
#include "support/guihelpers.h"
#include "support/scriptedprompter.h"

#include <QApplication>
#include <QTest>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Searches all descendants of the parent by type and object name. It uses EXPECT because gtest's
// ASSERT macros need a function returning void; the name is printed so a renamed widget is easy to
// spot.
template <class T>
T* child(QWidget* parent, const char* name)
{
    T* found = parent->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// Returns the texts in row order, so one comparison checks the numbering, the offshore mark and
// the order of the tables together.
QStringList itemTexts(QListWidget* list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}

// A project of three tables: 1 site-mixed concrete, 2 an offshore table, 3 a
// sheltered one with a material line.
class OffshoreWindows : public TableFixture {
protected:
    void SetUp() override
    {
        // The base class goes first because the project, the state and the directory used below
        // come from it.
        TableFixture::SetUp();
        dir.stock(QStringLiteral("bccl.mdb"));
        dir.stock(QStringLiteral("hntsj.mdb"));
        addTable({1, 3049, QStringLiteral("现浇混凝土,C25"), 0});
        // A line gives its code, quantity, three prices and kind. The two lines of kind 10 are the
        // components of the concrete "26-  1- 3" above them, which is why replacing that concrete
        // takes the editor from ten lines to eight.
        addLines(1, {{"50-  1- 1", 2.5, {42, 48, 45}},
                     {"26-  1- 3", 1.02, {169.08, 180, 175}},
                     {" 4-  1- 5", 0.35, {480, 520, 505}, 10},
                     {" 5-  9- 1", 0.46, {95, 99, 97}, 10},
                     {"27- 52- 1", 12.5},
                     {"24- 41- 1", 0.9, {2.5, 2.6, 2.55}},
                     {"27- 46- 1", 2},
                     {"70-  5-21", 0.16, {108.01, 120, 115}},
                     {"70-  3- 1", 0.05, {673.42, 700, 690}},
                     {"70- 11-35", 3}});
        // The closing 1 marks the table offshore: it is listed with "(外海)", while tables 1 and 3,
        // added with 0, are not.
        addTable({2, 2001, QStringLiteral("抛石护面"), 1});
        // These labour prices are 1.1 times those of tables 1 and 3: 42, 48 and 45 become 46.2,
        // 52.8 and 49.5. The conversion tests expect the same three figures after table 3 is taken
        // offshore.
        addLines(2, {{"50-  1- 1", 1, {46.2, 52.8, 49.5}, 0, 1}, {"60-  6- 7", 0.1, {4823.25, 6043.56, 5839.5}, 0, 1}});
        addTable({3, 2002, QStringLiteral("垫层"), 0});
        addLines(3, {{"50-  1- 1", 1, {42, 48, 45}}, {" 3- 22- 1", 1, {18.5, 19.9, 19.1}}});
        sources = job().sources;
        Result<editor::EditorSources> opened = editor::EditorSources::open(state, state.project, project);
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with
        // sources that did not open.
        ASSERT_TRUE(opened.ok());
        names = *opened;
    }
    void TearDown() override
    {
        // The fixture's members are destroyed only after TearDown has returned. The window and
        // both sets of sources are therefore let go by hand, before the base class takes down the
        // project they were opened on.
        window.reset();
        sources = haul::TableSources();
        names = editor::EditorSources();
        TableFixture::TearDown();
    }

    haul::TableSources sources;
    editor::EditorSources names;
    // Replays the answers and typed texts queued by a test and records messages, prompts, default
    // answers and icons. Dialogs hold on to it, so one script covers everything a test opens.
    ScriptedPrompter prompter;
    std::unique_ptr<sgdebz> window;
};

// Follows the conversion buttons from refusal to result. Command5 takes one or more chosen tables,
// Command6 exactly one, and Command4 works without a choice.
TEST_F(OffshoreWindows, ConversionWindowListsMarksAndConvertsTheChosenTables)
{
    WHSELE dialog(sources, names, state.project, pricing, prompter);
    QListWidget* list = child<QListWidget>(&dialog, "List1");
    EXPECT_EQ(itemTexts(list), (QStringList{QStringLiteral("1.现浇混凝土,C25"), QStringLiteral("2.(外海)抛石护面"),
                                            QStringLiteral("3.垫层")}));
    EXPECT_TRUE(list->selectedItems().isEmpty());
    // focusWidget() names the child that has the focus within the dialog even while the dialog is
    // not shown, so this can be checked before show().
    EXPECT_EQ(dialog.focusWidget(), list);
    // Enter presses no conversion button unless it has the focus.
    dialog.show();
    // A key the list does not use is passed on to its parent, where QDialog would click a default
    // button. Sending Enter to the list therefore shows that no conversion button has that role.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(list, &enter);
    EXPECT_FALSE(dialog.changed());
    EXPECT_TRUE(prompter.messages.isEmpty());
    QPushButton* chooseLines = child<QPushButton>(&dialog, "Command6");
    chooseLines->setFocus();
    QApplication::sendEvent(chooseLines, &enter);
    // The message is taken off the record, not just read, so that the final check for an empty
    // record covers the later steps alone.
    EXPECT_EQ(prompter.messages.takeLast(), QStringLiteral("请选择一个估价表！再点击转换按钮"));

    child<QPushButton>(&dialog, "Command5")->click();
    EXPECT_EQ(prompter.messages.takeLast(), QStringLiteral("请先选择估价表！再点击转换按钮"));
    EXPECT_FALSE(dialog.changed());
    // Two tables are chosen at once. Command6 refuses the pair and leaves the choice standing, and
    // Command5 then converts it without a new selection.
    list->item(1)->setSelected(true);
    list->item(2)->setSelected(true);
    child<QPushButton>(&dialog, "Command6")->click();
    EXPECT_EQ(prompter.messages.takeLast(), QStringLiteral("只能选择一个估价表！"));

    child<QPushButton>(&dialog, "Command5")->click();
    EXPECT_EQ(child<QLabel>(&dialog, "msg")->text(), QStringLiteral("全部转换水工定额！其他定额只能转换人工和船舶"));
    EXPECT_TRUE(dialog.changed());
    EXPECT_EQ(itemTexts(list).last(), QStringLiteral("3.(外海)垫层"));
    EXPECT_TRUE(list->selectedItems().isEmpty()) << "listed anew, nothing chosen";
    // Table 3 began at 42, 48 and 45; times 1.1 that gives 46.2, 52.8 and 49.5.
    EXPECT_EQ(rows(3)[0].prices, (std::array<double, 3>{46.2, 52.8, 49.5}));
    EXPECT_TRUE(state.project.offshoreWorks);

    // Nothing is selected at this point, yet both offshore marks go, including that of table 2,
    // which was offshore from the start.
    child<QPushButton>(&dialog, "Command4")->click();
    EXPECT_EQ(itemTexts(list), (QStringList{QStringLiteral("1.现浇混凝土,C25"), QStringLiteral("2.抛石护面"),
                                            QStringLiteral("3.垫层")}));
    EXPECT_FALSE(state.project.offshoreWorks);
    EXPECT_TRUE(prompter.messages.isEmpty());
}

// Chosen tables taken back to sheltered waters take the project's offshore
// mark with the last of them: while one table stays offshore the mark stays,
// and with none left new entries are no longer priced offshore.
TEST_F(OffshoreWindows, TheProjectIsOffshoreWhileOneOfItsTablesIs)
{
    WHSELE dialog(sources, names, state.project, pricing, prompter);
    dialog.show();
    QListWidget* list = child<QListWidget>(&dialog, "List1");
    // Clicks the given rows, then the button. The rows count from 0, so row 2 is table 3. The
    // click goes to the viewport because visualItemRect() is in viewport coordinates. A click
    // toggles a row, so the calls rely on the list being filled anew with nothing chosen after a
    // conversion.
    const auto convertChosen = [&](std::initializer_list<int> rows, const char* button) {
        for (int row : rows)
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
        QTest::mouseClick(child<QPushButton>(&dialog, button), Qt::LeftButton);
    };
    convertChosen({2}, "Command5");
    // Read from the project file, not from memory, so it shows that the conversion stored the
    // project's mark.
    EXPECT_NE(fileValue("select wh from info").toInt(), 0);
    convertChosen({2}, "Command7");
    EXPECT_NE(fileValue("select wh from info").toInt(), 0) << "table 2 is still offshore";
    EXPECT_TRUE(state.project.offshoreWorks);
    // Row 1 is table 2, the last one offshore. With it taken back, the mark goes in the file and
    // in memory alike.
    convertChosen({1}, "Command7");
    EXPECT_EQ(itemTexts(list), (QStringList{QStringLiteral("1.现浇混凝土,C25"), QStringLiteral("2.抛石护面"),
                                            QStringLiteral("3.垫层")}));
    EXPECT_EQ(fileValue("select wh from info").toInt(), 0);
    EXPECT_FALSE(state.project.offshoreWorks);
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join(u'|').toStdString();
}

// The compilation window's command: after a conversion its header shows the
// project's new offshore state and fee state.
TEST_F(OffshoreWindows, CompilationWindowFollowsAConversion)
{
    window = std::make_unique<sgdebz>(state, state.project, state, prompter, pricing);
    ASSERT_TRUE(window->loadProject());
    EXPECT_EQ(child<QLabel>(window.get(), "Label19")->text(), QStringLiteral("内海"));
    // Registered before runCommand(), because the conversion window opens inside that call and the
    // callback has to be waiting for it. Command3 is clicked with no table chosen and still
    // converts the project.
    guitest::whenShown<WHSELE>([](WHSELE* conversion) {
        child<QPushButton>(conversion, "Command3")->click();
        child<QPushButton>(conversion, "Command1")->click();
    });
    window->runCommand(QStringLiteral("a12"));
    EXPECT_EQ(child<QLabel>(window.get(), "Label19")->text(), QStringLiteral("外海"));
    // The conversion changes prices, so fees worked out earlier no longer hold and the header says
    // that the project has none.
    EXPECT_EQ(child<QLabel>(window.get(), "Label17")->text(), QStringLiteral("工程未取费"));
    // The tables in memory count from 0, so index 2 is table 3. Its labour is 1 x 46.2, the
    // sheltered 42 times 1.1.
    EXPECT_NEAR(pricing.tables[2].jjrgf, 46.2, 1e-9);
}

// Within one table the user chooses lines instead of whole tables. A chosen material is refused at
// once and released again, and OK converts the chosen labour line and marks the table offshore.
TEST_F(OffshoreWindows, LineChoiceRefusesMaterialsAndConvertsOnOk)
{
    haul::TableJob job{sources, state.project, pricing, progress};
    Result<offshore::LineChoice> choice = offshore::readLineChoice(names, 3);
    ASSERT_TRUE(choice.ok());
    whgjb dialog(job, 3, *choice, prompter);
    QListWidget* list = child<QListWidget>(&dialog, "List1");
    EXPECT_EQ(itemTexts(list), (QStringList{QStringLiteral("1.人工"), QStringLiteral("2.垫板")}));
    EXPECT_EQ(child<QLabel>(&dialog, "msg")->text(), QStringLiteral("高亮条为已选外海的项目"));
    // Selecting in code sends the same selection signal as a click, so the refusal comes here,
    // before any button is pressed.
    list->item(1)->setSelected(true);
    EXPECT_EQ(prompter.messages.takeLast(), QStringLiteral("只能选择人工和船机！"));
    EXPECT_FALSE(list->item(1)->isSelected());
    list->item(0)->setSelected(true);
    EXPECT_TRUE(prompter.messages.isEmpty());
    child<QPushButton>(&dialog, "Command1")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(rows(3)[0].prices, (std::array<double, 3>{46.2, 52.8, 49.5}));
    // Converting a single line is enough to set the offshore mark of the whole table.
    EXPECT_EQ(tableValue(3, "wh").toInt(), 1);
}

// The proposal keeps the mix number and changes the family: "26- 13- 2" leads to "26-117- 2", and
// "26-  1- 3" to "26-116- 3". Closing the dialog yields no code at all.
TEST_F(OffshoreWindows, ChooserProposesTheMatchingMixAndChoosesNothingWhenClosed)
{
    sphntxz chooser(names.basePrice, QStringLiteral("26- 13- 2"), prompter);
    QListWidget* families = child<QListWidget>(&chooser, "List1");
    QListWidget* mixes = child<QListWidget>(&chooser, "List2");
    EXPECT_EQ(families->count(), 11);
    // The family rows count from 0 and begin at "26-116", so row 1 is "26-117" and row 2 is
    // "26-118".
    EXPECT_EQ(families->currentRow(), 1);
    EXPECT_EQ(itemTexts(mixes), (QStringList{QStringLiteral("C20"), QStringLiteral("C25"), QStringLiteral("C30")}));
    EXPECT_EQ(chooser.pickedCode(), QStringLiteral("26-117- 2"));
    // Another family keeps the chosen code until one of its mixes is picked.
    families->setCurrentRow(2);
    EXPECT_EQ(mixes->count(), 10);
    EXPECT_EQ(chooser.pickedCode(), QStringLiteral("26-117- 2"));
    // The mix number is the row plus one: row 9 of the family "26-118" gives "26-118-10".
    mixes->setCurrentRow(9);
    EXPECT_EQ(chooser.pickedCode(), QStringLiteral("26-118-10"));

    guitest::whenShown<sphntxz>([](sphntxz* shown) { shown->close(); });
    // A closed chooser returns an empty result, which a caller can tell apart from a code.
    EXPECT_FALSE(sphntxz::choose(names.basePrice, QStringLiteral("26-  1- 3"), prompter, nullptr));
    guitest::whenShown<sphntxz>([](sphntxz* shown) { child<QPushButton>(shown, "Command1")->click(); });
    EXPECT_EQ(sphntxz::choose(names.basePrice, QStringLiteral("26-  1- 3"), prompter, nullptr),
              QStringLiteral("26-116- 3"));
}

// The proposal goes by the mix number: mix 3 of "26-116" is C30 where mix 3
// of "26-  1" is C25. The dialog says so, and OK on that proposal asks (No by
// default) before the grade changes; a mix clicked, or a proposal of the same
// grade, is taken as it is.
TEST_F(OffshoreWindows, AProposalOfAnotherGradeIsSaidAndAskedBeforeOk)
{
    {
        sphntxz chooser(names.basePrice, QStringLiteral("26-  1- 3"), prompter);
        QLabel* note = child<QLabel>(&chooser, "Label2");
        // isHidden() is used because the dialog has not been shown yet: isVisible() would be false
        // for a label that is meant to be seen.
        EXPECT_FALSE(note->isHidden());
        EXPECT_EQ(note->text(), QStringLiteral("按编号提议的商品混凝土为C30，与原混凝土标号C25不同，请核对。"));
        chooser.show();
        prompter.answer(Prompter::Answer::No);
        child<QPushButton>(&chooser, "Command1")->click();
        EXPECT_EQ(prompter.messages.takeLast(), QStringLiteral("提议的商品混凝土标号C30与原混凝土标号C25不同，是否仍按C30替换？"));
        EXPECT_EQ(prompter.defaults.takeLast(), Prompter::Answer::No);
        EXPECT_TRUE(chooser.isVisible()) << "No: the user chooses again";
        // Row 1 is mix 2, the C25 of the family "26-116", so the grade matches the site-mixed
        // concrete and the second OK goes through without a question.
        child<QListWidget>(&chooser, "List2")->setCurrentRow(1); // C25
        child<QPushButton>(&chooser, "Command1")->click();
        EXPECT_TRUE(prompter.messages.isEmpty()) << "a mix clicked is taken as it is";
        EXPECT_EQ(chooser.result(), QDialog::Accepted);
        EXPECT_EQ(chooser.pickedCode(), QStringLiteral("26-116- 2"));
    }
    prompter.answer(Prompter::Answer::Yes);
    guitest::whenShown<sphntxz>([](sphntxz* shown) { child<QPushButton>(shown, "Command1")->click(); });
    EXPECT_EQ(sphntxz::choose(names.basePrice, QStringLiteral("26-  1- 3"), prompter, nullptr),
              QStringLiteral("26-116- 3"));
    // The call above left its question in the record; it is cleared so that the check on the next
    // dialog starts from nothing.
    prompter.messages.clear();

    sphntxz same(names.basePrice, QStringLiteral("26-117- 3"), prompter);
    EXPECT_TRUE(child<QLabel>(&same, "Label2")->isHidden());
    same.show();
    child<QPushButton>(&same, "Command1")->click();
    EXPECT_TRUE(prompter.messages.isEmpty());
    EXPECT_EQ(same.result(), QDialog::Accepted);

    // A change is reported only when both grades are known and differ. Equal grades give none,
    // also with a suffix such as "C30,F250", and neither does an empty original grade.
    EXPECT_EQ(readymix::gradeChange(QStringLiteral("C25"), QStringLiteral("C30")).value().to, QStringLiteral("C30"));
    EXPECT_FALSE(readymix::gradeChange(QStringLiteral("C30,F250"), QStringLiteral("C30,F250")));
    EXPECT_FALSE(readymix::gradeChange(QString(), QStringLiteral("C30")));
}

// The compilation window's task: a table without concrete is refused, the
// concrete table opens, its concrete is replaced through the chooser, Esc
// does not close the window, and OK saves and rewrites the list row.
TEST_F(OffshoreWindows, ReadyMixedTaskReplacesTheConcreteAndRewritesTheListRow)
{
    window = std::make_unique<sgdebz>(state, state.project, state, prompter, pricing);
    ASSERT_TRUE(window->loadProject());
    window->runCommand(QStringLiteral("a13"));
    QListWidget* list = child<QListWidget>(window.get(), "List1");
    // Row 2 is table 3, which holds labour and a material line but no concrete, so the task
    // refuses it without opening the editor.
    list->setCurrentRow(2);
    window->dispatch();
    EXPECT_EQ(prompter.messages.takeLast(), QStringLiteral("无商品混凝土!"));

    list->setCurrentRow(0);
    // Everything is queued before dispatch(), since the editor and the chooser both open and close
    // inside that call. The texts are used in the order of the prompts: 420 as the market price,
    // then 410 as the comparison price.
    prompter.answer(Prompter::Answer::Yes);
    prompter.inputText(QStringLiteral("420"));
    prompter.inputText(QStringLiteral("410"));
    guitest::whenShown<sphnt>([](sphnt* editor) {
        EXPECT_EQ(child<QLabel>(editor, "ljxs")->text(), QStringLiteral("10"));
        EXPECT_EQ(child<QLabel>(editor, "msg")->text(), QStringLiteral("双击鼠标选择需替换的混凝土"));
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(editor, &esc);
        EXPECT_TRUE(editor->isVisible()) << "Esc does not close it";
        // A second callback is registered inside the first, just before the double-click, because
        // the chooser opens while the editor is still up.
        guitest::whenShown<sphntxz>([](sphntxz* chooser) {
            child<QListWidget>(chooser, "List2")->setCurrentRow(2);
            child<QPushButton>(chooser, "Command1")->click();
        });
        // doubleClickRow() counts lines from 1, so 2 is the concrete line. The grid clicks in the
        // tests below count from 0 and use row 1 for the same line.
        editor->doubleClickRow(2);
        EXPECT_EQ(child<QLabel>(editor, "ljxs")->text(), QStringLiteral("8"));
        // Both parts of the name follow the choice: the prefix "(商砼)" is added and the grade C25
        // becomes C30.
        EXPECT_EQ(child<QLineEdit>(editor, "demctxt")->text(), QStringLiteral("(商砼)现浇混凝土,C30"));
        child<QPushButton>(editor, "OKcmd")->click();
    });
    window->dispatch();
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("1.   (商砼)现浇混凝土,C30"));
    // The editor showed eight lines, but six rows are stored: what OK writes is not simply a copy
    // of the grid.
    EXPECT_EQ(rows(1).size(), 6u);
    EXPECT_EQ(state.curTask, sgdebz::TaskReadyMix) << "ready for the next table";
}

// The lists and the grid of these windows answer the mouse as a user works
// them: tables and lines ticked by clicks, a ready-mixed concrete chosen by
// clicks, the concrete line picked by a double-click or by Enter.
TEST_F(OffshoreWindows, TheMouseWorksTheListsAndTheGrid)
{
    WHSELE conversion(sources, names, state.project, pricing, prompter);
    conversion.show();
    QListWidget* tables = child<QListWidget>(&conversion, "List1");
    guitest::clickCell(tables, 0);
    guitest::clickCell(tables, 2);
    EXPECT_EQ(tables->selectedItems().size(), 2);
    // A click toggles a table without touching the others, so table 3 stays chosen while table 1
    // is released.
    guitest::clickCell(tables, 0);
    EXPECT_EQ(tables->selectedItems().size(), 1) << "a second click releases the table";

    haul::TableJob job{sources, state.project, pricing, progress};
    Result<offshore::LineChoice> choice = offshore::readLineChoice(names, 3);
    ASSERT_TRUE(choice.ok());
    whgjb lines(job, 3, *choice, prompter);
    lines.show();
    QListWidget* list = child<QListWidget>(&lines, "List1");
    guitest::clickCell(list, 1);
    EXPECT_EQ(prompter.messages.takeLast(), QStringLiteral("只能选择人工和船机！"));
    EXPECT_FALSE(list->item(1)->isSelected());
    guitest::clickCell(list, 0);
    EXPECT_TRUE(list->item(0)->isSelected());

    // Both ways of picking the line must lead to the same result. A new editor is loaded in each
    // pass and cancelled at its end, so the second pass finds the site-mixed concrete still in
    // table 1.
    for (bool byEnter : {false, true}) {
        SCOPED_TRACE(byEnter ? "Enter" : "double-click");
        sphnt editor(state, state.project, prompter, pricing);
        ASSERT_TRUE(editor.load(project, 1));
        editor.show();
        prompter.answer(Prompter::Answer::Yes);
        prompter.inputText(QStringLiteral("420"));
        prompter.inputText(QStringLiteral("410"));
        // The checks on the chooser run inside a callback. If the chooser did not open they would
        // be skipped silently, so this flag proves that they ran.
        bool chosen = false;
        auto choose = [&chosen] {
            guitest::whenShown<sphntxz>([&chosen](sphntxz* chooser) {
                chosen = true;
                guitest::clickCell(child<QListWidget>(chooser, "List1"), 0);
                guitest::clickCell(child<QListWidget>(chooser, "List2"), 2);
                EXPECT_EQ(chooser->pickedCode(), QStringLiteral("26-116- 3"));
                QTest::mouseClick(child<QPushButton>(chooser, "Command1"), Qt::LeftButton);
            });
        };
        auto* grid = child<QTableView>(&editor, "Grid1");
        if (byEnter) {
            // Enter acts on the current cell, so the concrete line is clicked first. The callback
            // is registered after that click and right before the key that opens the chooser.
            guitest::clickCell(grid, 1, 1);
            choose();
            QTest::keyClick(grid, Qt::Key_Return);
        } else {
            choose();
            guitest::doubleClickCell(grid, 1, 1);
        }
        EXPECT_TRUE(chosen);
        EXPECT_EQ(child<QLabel>(&editor, "ljxs")->text(), QStringLiteral("8"));
        child<QPushButton>(&editor, "CANcmd")->click();
    }

    // The mortar list: a double-click on a mortar continues with it.
    entry::EntryBuffer buffer;
    sjsele mortars(buffer, 3100);
    mortars.show();
    guitest::doubleClickCell(child<QListWidget>(&mortars, "sjlist"), 4);
    EXPECT_EQ(buffer.code(3), QStringLiteral("26- 7- 6"));
}

// Cancel on the ready-mixed concrete's price, the concrete picked by a
// double-click and chosen by clicks: told plainly, the grid keeps the
// concrete with its components, the name its text; OK then writes the
// site-mixed concrete, not a ready-mixed one at a price of 0 nobody typed.
TEST_F(OffshoreWindows, ReadyMixedEditorCancelledPriceKeepsTheConcrete)
{
    sphnt editor(state, state.project, prompter, pricing);
    ASSERT_TRUE(editor.load(project, 1));
    editor.show();
    prompter.answer(Prompter::Answer::Yes);
    // The first price is given and the second cancelled, the harder case: the 420 already typed
    // has to be dropped with the rest of the replacement.
    prompter.inputText(QStringLiteral("420"));
    prompter.inputText(QString()); // Cancel on the comparison price
    guitest::whenShown<sphntxz>([](sphntxz* chooser) {
        guitest::clickCell(child<QListWidget>(chooser, "List1"), 0);
        guitest::clickCell(child<QListWidget>(chooser, "List2"), 2);
        QTest::mouseClick(child<QPushButton>(chooser, "Command1"), Qt::LeftButton);
    });
    auto* grid = child<QTableView>(&editor, "Grid1");
    guitest::doubleClickCell(grid, 1, 1);
    EXPECT_EQ(prompter.prompts,
              (QStringList{QStringLiteral("请输入商品混凝土市场价："), QStringLiteral("请输入商品混凝土比选价：")}));
    EXPECT_EQ(prompter.messages.last(), QStringLiteral("没有输入单价，商品混凝土没有替换，估价表未作改动。"));
    EXPECT_EQ(prompter.icons.last(), Prompter::Icon::Information);
    EXPECT_EQ(child<QLabel>(&editor, "ljxs")->text(), QStringLiteral("10"));
    EXPECT_EQ(child<QLineEdit>(&editor, "demctxt")->text(), QStringLiteral("现浇混凝土,C25"));

    QTest::mouseClick(child<QPushButton>(&editor, "OKcmd"), Qt::LeftButton);
    EXPECT_EQ(editor.result(), QDialog::Accepted);
    QStringList concrete;
    // Gathers concretes and their components. A replacement that went through would show a
    // ready-mixed code here and no lines of kind 10.
    for (const Row& r : rows(1)) {
        if (r.code.startsWith(QLatin1String("26")) || r.delx == 10)
            concrete << r.code;
    }
    EXPECT_EQ(concrete, (QStringList{QStringLiteral("26-  1- 3"), QStringLiteral(" 4-  1- 5"), QStringLiteral(" 5-  9- 1")}));
    EXPECT_EQ(tableValue(1, "demc").toString(), QStringLiteral("现浇混凝土,C25"));
}

TEST_F(OffshoreWindows, CancelLeavesTheTableAndItsTotals)
{
    // The total in memory is set to 0 as a marker, so that pricing by the editor shows as any
    // other value and restoring by Cancel shows as 0 again.
    pricing.tables[0].dejj = 0;
    sphnt editor(state, state.project, prompter, pricing);
    ASSERT_TRUE(editor.load(project, 1));
    QLineEdit* unitQuantity = child<QLineEdit>(&editor, "dwsltxt");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(unitQuantity, &enter);
    EXPECT_NE(pricing.tables[0].dejj, 0) << "Enter in the unit-quantity box prices the table";
    EXPECT_EQ(child<QTableView>(&editor, "Grid1")->model()->data(
                  child<QTableView>(&editor, "Grid1")->model()->index(7, 4)).toString(),
              QStringLiteral("0.000"));
    child<QPushButton>(&editor, "CANcmd")->click();
    EXPECT_EQ(editor.result(), QDialog::Rejected);
    // Cancel brings back the total as it was when the editor was loaded. The file needs no
    // undoing: its ten rows were not touched.
    EXPECT_EQ(pricing.tables[0].dejj, 0);
    EXPECT_EQ(rows(1).size(), 10u);
    expectCurrentInFile();
}

TEST_F(OffshoreWindows, MortarListWritesTheProposedMortarIntoTheQuotasLine)
{
    entry::EntryBuffer buffer;
    sjsele dialog(buffer, 3100);
    // Quota 3100 alone decides the proposed row. Continuing without a click writes that mortar,
    // the same one the double-click test picks by hand.
    EXPECT_EQ(child<QListWidget>(&dialog, "sjlist")->currentRow(), 4);
    child<QPushButton>(&dialog, "contcmd")->click();
    EXPECT_EQ(buffer.code(3), QStringLiteral("26- 7- 6"));
}

// Pictures of the windows for a person to look at; taken only when
// ZQ_SHOTS_DIR names a folder.
TEST_F(OffshoreWindows, Screenshots)
{
    const QString folder = qEnvironmentVariable("ZQ_SHOTS_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "ZQ_SHOTS_DIR not set";
    QDir().mkpath(folder);
    WHSELE conversion(sources, names, state.project, pricing, prompter);
    child<QListWidget>(&conversion, "List1")->item(2)->setSelected(true);
    conversion.show();
    EXPECT_TRUE(conversion.grab().save(folder + QStringLiteral("/WHSELE.png")));

    sphnt editor(state, state.project, prompter, pricing);
    ASSERT_TRUE(editor.load(project, 1));
    editor.show();
    EXPECT_TRUE(editor.grab().save(folder + QStringLiteral("/sphnt.png")));
    prompter.answer(Prompter::Answer::Yes);
    prompter.inputText(QStringLiteral("420"));
    prompter.inputText(QStringLiteral("410"));
    // The chooser can be pictured only while doubleClickRow() runs, hence inside the callback. The
    // folder is captured by value, so the callback has its own copy.
    guitest::whenShown<sphntxz>([folder](sphntxz* chooser) {
        EXPECT_TRUE(chooser->grab().save(folder + QStringLiteral("/sphntxz.png")));
        child<QPushButton>(chooser, "Command1")->click();
    });
    editor.doubleClickRow(2);
    EXPECT_TRUE(editor.grab().save(folder + QStringLiteral("/sphnt-replaced.png")));

    haul::TableJob job{sources, state.project, pricing, progress};
    // Table 2 is used because its lines already carry offshore prices, so the picture can show
    // lines that the dialog opens with as chosen.
    Result<offshore::LineChoice> choice = offshore::readLineChoice(names, 2);
    ASSERT_TRUE(choice.ok());
    whgjb lines(job, 2, *choice, prompter);
    lines.show();
    EXPECT_TRUE(lines.grab().save(folder + QStringLiteral("/whgjb.png")));
}

} // namespace
