// The estimate-table editor window, on its own and as the compilation window
// and the quota input window open it.
#include "estimate/ui/gjbmodi.h"

#include "adjust/ui/coefficientwindows.h"
#include "app/ui/sgdebz.h"
#include "estimate/editorfixture.h"
#include "estimate/ui/newfile.h"
#include "libraries/ui/gljcxbh.h"

#include "support/guihelpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

using editor::TableOrigin;

// Runs `act` on the modal window of type T once it is shown.
using guitest::shoot;
using guitest::whenShown;

struct PickCase {
    const char* option;
    int row;         // grid row picked (line row + 1)
    int column;      // the cell the mouse is on
    int linesAfter;
    const char* codeBoxAfter; // the code box (emptied by insert and replace); null: not looked at
    const char* consumptionCellAfter; // column 4 of the picked row
    bool focusOnCodeBox;
    bool asks;
};

void PrintTo(const PickCase& c, std::ostream* os)
{
    *os << c.option << " on row " << c.row;
}

class Gjbmodi : public EditorFixture, public ::testing::WithParamInterface<std::tuple<PickCase, bool>> {
protected:
    void TearDown() override
    {
        window.reset();
        EditorFixture::TearDown();
    }

    void show(int number, TableOrigin origin = TableOrigin::Existing)
    {
        window = std::make_unique<GjbModi>(state, state.project, state, prompter, pricing);
        window->setCodeLookup([this](QSqlDatabase basePrice, QSqlDatabase suppLib, QWidget* parent) {
            return gljcxbh::pick(state, prompter, basePrice, suppLib, parent);
        });
        ASSERT_TRUE(window->load(project, number, origin));
        window->show();
        window->activateWindow();
        QApplication::processEvents();
    }

    const editor::EditorLine& engineLine(int n) { return window->engine().line(n); }

    template <class T = QWidget>
    T* child(const char* name)
    {
        T* w = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    void press(QWidget* target, int key, const QString& text = QString())
    {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(target, &event);
        QApplication::processEvents();
    }

    void type(QLineEdit* box, const QString& text)
    {
        box->setFocus();
        box->selectAll();
        box->insert(text);
        press(box, Qt::Key_Return, QStringLiteral("\r"));
    }

    QString cell(int row, int column)
    {
        QTableView* grid = child<QTableView>("Grid1");
        return grid->model()->index(row, column).data().toString();
    }

    std::unique_ptr<GjbModi> window;

    int pickRow(sgdebz& compilation, int row)
    {
        auto* list = compilation.findChild<QListWidget*>(QStringLiteral("List1"));
        list->setCurrentRow(row);
        compilation.dispatch();
        return list->count();
    }

    // A quota written as the entry's next table, as quota entry writes it.
    int writtenTable()
    {
        prepare(1, {{"50-  1- 1", 2}});
        Status written = write();
        EXPECT_TRUE(written.ok()) << written.text().toStdString();
        return buffer.curItemNo;
    }
};

TEST_F(Gjbmodi, AConcreteAddedIsShownWithItsComponents)
{
    addTable(1, {.name = "胸墙"}, {{"50-  1- 1", 2, {42, 95, 88}}, {" 1-  5- 1", 0.05, {3600, 4350, 4200}}});
    show(1);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("估价表编辑--定额编号：1001"));
    EXPECT_EQ(child<QLabel>("ljxs")->text(), QStringLiteral("2"));
    EXPECT_EQ(child<QLabel>("Label8")->text(), QStringLiteral("每m3单价(元)："));
    EXPECT_FALSE(child<QLineEdit>("gljtxt")->isVisible());
    EXPECT_FALSE(child<QLineEdit>("jgTXT")->isEnabled());

    child<QRadioButton>("Option1")->click();
    QApplication::processEvents();
    EXPECT_TRUE(child<QLineEdit>("gljtxt")->isVisible());
    EXPECT_FALSE(child<QRadioButton>("Option2")->isVisible());
    EXPECT_EQ(child<QLabel>("Label4")->text(), QStringLiteral("操作方式：添加"));
    type(child<QLineEdit>("gljtxt"), QStringLiteral("26-1-2"));
    EXPECT_EQ(window->focusWidget(), child<QLineEdit>("deTXT"));
    type(child<QLineEdit>("deTXT"), QStringLiteral("1.02"));
    EXPECT_EQ(child<QLineEdit>("demctxt")->text(), QStringLiteral("胸墙,C20"));
    EXPECT_EQ(cell(2, 0), QStringLiteral("3 加"));
    EXPECT_EQ(cell(3, 0), QStringLiteral("4 砼"));
    EXPECT_EQ(cell(3, 1), QStringLiteral("普通硅酸盐水泥"));
    EXPECT_EQ(cell(3, 4), QStringLiteral("0.262"));
    EXPECT_EQ(child<QLabel>("ljxs")->text(), QStringLiteral("8"));
    shoot(window.get(), "gjbmodi-concrete.png");

    // Esc drops the line left open for the next code and ends the operation;
    // the window stays.
    press(window.get(), Qt::Key_Escape);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(child<QLabel>("ljxs")->text(), QStringLiteral("7"));
    EXPECT_TRUE(child<QRadioButton>("Option2")->isVisible());
    EXPECT_FALSE(child<QRadioButton>("Option1")->isChecked());

    child<QPushButton>("OKcmd")->click();
    EXPECT_TRUE(window->saved());
    EXPECT_EQ(rows(1).size(), 7u);
    EXPECT_EQ(table(1).value("demc").toString(), QStringLiteral("胸墙,C20"));
}

// A code the unit-price file has no price for, typed and confirmed with
// Enter: its prices are asked as quota entry asks them, and a Cancel leaves
// the open line waiting for another code.
TEST_F(Gjbmodi, ACodeWithoutUnitPricesAsksThemWhenEntered)
{
    addTable(1, {}, {{"50-  1- 1", 2, {42, 95, 88}}});
    show(1);
    QTest::mouseClick(child<QRadioButton>("Option1"), Qt::LeftButton);
    auto* code = child<QLineEdit>("gljtxt");
    ASSERT_TRUE(code->isVisible());
    const QString sand = QStringLiteral("细砂（基价：45.00）");

    prompter.inputText(QString()); // Cancel
    QTest::keyClicks(code, QStringLiteral("5-10-1"));
    QTest::keyClick(code, Qt::Key_Return);
    EXPECT_EQ(prompter.prompts, QStringList{QStringLiteral("请输入市场价？\n") + sand});
    EXPECT_TRUE(engineLine(2).code.isEmpty());
    EXPECT_EQ(window->focusWidget(), code);
    EXPECT_FALSE(unitPrice(QStringLiteral(" 5- 10- 1")).has_value());

    prompter.prompts.clear();
    prompter.inputText(QStringLiteral("60.5"));
    prompter.inputText(QStringLiteral("58"));
    QTest::keyClick(code, Qt::Key_Return);
    EXPECT_EQ(prompter.prompts,
              (QStringList{QStringLiteral("请输入市场价？\n") + sand, QStringLiteral("请输入比选价？\n") + sand}));
    EXPECT_EQ(engineLine(2).prices, (Prices{45, 60.5, 58}));
    EXPECT_EQ(cell(1, 1), QStringLiteral("细砂"));
    EXPECT_EQ(window->focusWidget(), child<QLineEdit>("deTXT"));
    EXPECT_EQ(unitPrice(QStringLiteral(" 5- 10- 1")), (std::pair{60.5, 58.0}));
}

// A supplementary material the region file lacks: its price box shows the
// line entered, and Cancel on its comparison price abandons the line, the
// region file untouched, the code box waiting for another code.
TEST_F(Gjbmodi, AStarredLineWhosePriceIsCancelledIsAbandoned)
{
    addRows("bccl.mdb", "insert into bccltab (clbh, clmc, clgg, cldw, cljj) values ('BC003', '钢板', NULL, 't', 4500)");
    addTable(1, {}, {{"50-  1- 1", 2, {42, 95, 88}}});
    show(1);
    QTest::mouseClick(child<QRadioButton>("Option1"), Qt::LeftButton);
    auto* code = child<QLineEdit>("gljtxt");
    auto* consumption = child<QLineEdit>("deTXT");
    QTest::keyClicks(code, QStringLiteral("BC003"));
    QTest::keyClick(code, Qt::Key_Return);
    ASSERT_EQ(window->focusWidget(), consumption);
    EXPECT_EQ(child<QLineEdit>("jgTXT")->text(), QStringLiteral("4500.00"));

    prompter.inputText(QStringLiteral("4600"));
    prompter.inputText(QStringLiteral("12.5"));
    prompter.inputText(QString()); // the comparison price: Cancel
    QTest::keyClicks(consumption, QStringLiteral("1"));
    QTest::keyClick(consumption, Qt::Key_Return);
    EXPECT_EQ(prompter.prompts.size(), 3);
    EXPECT_EQ(prompter.messages.value(0), QStringLiteral("没有输入单价，工料机“BC003”没有输入，单价文件也未作改动。"));
    EXPECT_TRUE(engineLine(2).code.isEmpty());
    EXPECT_EQ(window->focusWidget(), code);
    EXPECT_TRUE(code->text().isEmpty());
    EXPECT_FALSE(unitPrice(QStringLiteral("BC003")).has_value());
    EXPECT_DOUBLE_EQ(pricing.tables[0].descj, 190);
}

TEST_F(Gjbmodi, ThePriceButtonSwitchesTheShownPrices)
{
    addTable(1, {}, {{"50-  1- 1", 2, {42, 95, 88}}});
    show(1);
    auto* button = child<QPushButton>("jgCMD");
    button->click();
    EXPECT_EQ(button->text(), QStringLiteral("&J.市场价"));
    EXPECT_EQ(child<QTableView>("Grid1")->model()->headerData(5, Qt::Horizontal).toString(), QStringLiteral("市场价"));
    EXPECT_EQ(cell(0, 6), QStringLiteral("190.00"));
    EXPECT_TRUE(child<QLineEdit>("jgTXT")->isEnabled());
}

// The consumption, price and amount columns are as wide as the widest text
// they hold, so "12500.00" is read whole, whichever price is shown.
// After a deletion the boxes show the line now current, never the deleted
// one, and Enter on the untouched consumption box leaves that line as it
// was: its consumption and its kind (a haul line stays one).
TEST_F(Gjbmodi, AfterADeletionTheBoxesShowTheLineInForce)
{
    addTable(1, {}, {{"50-  1- 1", 2, {42, 95, 88}}, {" 1-  5- 1", 0.5, {3600, 4350, 4200}},
                     {"50-  1- 1", 0.15, {42, 95, 88}, editor::kKindHaul}});
    show(1);
    QTest::mouseClick(child<QRadioButton>("Option2"), Qt::LeftButton);
    guitest::doubleClickCell(child<QTableView>("Grid1"), 1, 1);
    QApplication::processEvents();
    ASSERT_EQ(window->engine().lineCount(), 2);
    press(window.get(), Qt::Key_Escape);
    QLineEdit* consumption = child<QLineEdit>("deTXT");
    EXPECT_EQ(consumption->text(), QStringLiteral("0.150"));
    EXPECT_EQ(child<QLineEdit>("jgTXT")->text(), QStringLiteral("42.00"));
    QTest::mouseClick(consumption, Qt::LeftButton);
    QApplication::processEvents();
    QTest::keyClick(consumption, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(engineLine(2).consumption, 0.15);
    EXPECT_EQ(engineLine(2).kind, editor::kKindHaul);
    EXPECT_EQ(cell(1, 0).trimmed(), QStringLiteral("2 距"));
}

// The boxes show the line in force as the editor opens and after an insert
// ended by Esc before a place was picked; Enter on the untouched
// consumption box keeps that line. A bracketed line adds 0.00 to the total,
// shown as every other amount.
TEST_F(Gjbmodi, TheBoxesShowTheLineInForceFromTheStart)
{
    addTable(1, {}, {{"50-  1- 1", 2, {42, 95, 88}}, {" 1-  5- 1", 0.5, {3600, 4350, 4200}, 0, 1}});
    show(1);
    QTableView* grid = child<QTableView>("Grid1");
    QLineEdit* consumption = child<QLineEdit>("deTXT");
    const auto expectLineInForce = [&](const char* when) {
        EXPECT_EQ(consumption->text(), QStringLiteral("0.500")) << when;
        EXPECT_EQ(child<QLineEdit>("jgTXT")->text(), QStringLiteral("3600.00")) << when;
        EXPECT_EQ(grid->currentIndex().row(), 1) << when;
    };
    expectLineInForce("as the editor opens");
    EXPECT_EQ(cell(1, 6), QStringLiteral("0.00"));
    EXPECT_EQ(cell(0, 6), QStringLiteral("84.00"));

    QTest::mouseClick(child<QRadioButton>("Option3"), Qt::LeftButton);
    QApplication::processEvents();
    press(window.get(), Qt::Key_Escape);
    expectLineInForce("after an insert ended before its place was picked");
    consumption->setFocus();
    QTest::keyClick(consumption, Qt::Key_Return);
    QApplication::processEvents();
    expectLineInForce("after Enter on the untouched box");
    EXPECT_DOUBLE_EQ(engineLine(2).consumption, 0.5);
}

// The row an add opens is empty, and so are its boxes, the price box too;
// so is the row opened after a line was added.
TEST_F(Gjbmodi, AnAddedRowShowsEmptyBoxes)
{
    addTable(1, {}, {{"50-  1- 1", 2, {42, 95, 88}}});
    show(1);
    guitest::clickCell(child<QTableView>("Grid1"), 0, 1);
    QApplication::processEvents();
    EXPECT_EQ(child<QLineEdit>("jgTXT")->text(), QStringLiteral("42.00"));
    const auto expectEmptyBoxes = [this](const char* when) {
        for (const char* box : {"gljtxt", "deTXT", "jgTXT"})
            EXPECT_EQ(child<QLineEdit>(box)->text(), QString()) << box << " " << when;
    };
    QTest::mouseClick(child<QRadioButton>("Option1"), Qt::LeftButton);
    QApplication::processEvents();
    expectEmptyBoxes("as the add opens");
    type(child<QLineEdit>("gljtxt"), QStringLiteral("1-5-1"));
    type(child<QLineEdit>("deTXT"), QStringLiteral("0.5"));
    ASSERT_EQ(window->engine().lineCount(), 3);
    expectEmptyBoxes("after a line was added");

    // Esc ends the add: the empty row goes, the boxes show the line in force.
    press(window.get(), Qt::Key_Escape);
    EXPECT_EQ(child<QLineEdit>("deTXT")->text(), QStringLiteral("0.500"));
    EXPECT_EQ(child<QLineEdit>("jgTXT")->text(), QStringLiteral("3600.00"));
}

TEST_F(Gjbmodi, AmountColumnsHoldTheirWidestAmount)
{
    addTable(1, {.unitQuantity = 1, .quantity = 1000},
             {{"50-  1- 1", 2, {42, 95, 88}}, {" 1-  5- 1", 12345.678, {12500, 1234567.5, 98765.43}}});
    show(1);
    QAbstractItemView* grid = child<QTableView>("Grid1");
    auto* button = child<QPushButton>("jgCMD");
    for (int basis = 0; basis < 3; ++basis) {
        for (int column : {4, 5, 6})
            EXPECT_GE(child<QTableView>("Grid1")->columnWidth(column), grid->sizeHintForColumn(column))
                << "column " << column << " at basis " << basis << ": " << cell(1, column).toStdString();
        button->click();
    }
    EXPECT_EQ(cell(1, 5), QStringLiteral("12500.00"));
    shoot(window.get(), "gjbmodi-amounts.png");
}

TEST_F(Gjbmodi, CancelRestoresAnExistingTableAndDropsANewOne)
{
    addTable(1, {}, {{"50-  1- 1", 2, {42, 95, 88}}});
    addTable(2, {}, {{"50-  1- 1", 2, {42, 95, 88}}});
    show(1);
    child<QPushButton>("CANcmd")->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(rows(1).size(), 1u);

    show(2, TableOrigin::New);
    window->close(); // however it is closed
    EXPECT_FALSE(table(2).contains("gjbxh"));
}

TEST_F(Gjbmodi, TheLookupHandsItsCodeToTheCodeBox)
{
    dir.stock(QStringLiteral("gljcxk.mdb"));
    addTable(1, {}, {{"50-  1- 1", 2, {42, 95, 88}}});
    show(1);
    child<QRadioButton>("Option1")->click();
    QApplication::processEvents();
    whenShown<gljcxbh>([](gljcxbh* lookup) {
        lookup->chooseType(0); // labour: its groups
        lookup->doubleClickRow(0); // the group's items
        lookup->doubleClickRow(1);
    });
    child<QPushButton>("gljcx")->click();
    // The code chosen is taken at once, as if Enter had been pressed.
    EXPECT_EQ(engineLine(2).code, QStringLiteral("50-  1- 2"));
    EXPECT_EQ(window->focusWidget(), child<QLineEdit>("deTXT"));
}

// The four operations that act on a picked line, worked as a user works them:
// the option chosen, then a real double-click on the line's row (or a click on
// it and Enter), the question answered Yes.
TEST_P(Gjbmodi, ARowPickedByMouseOrEnterCarriesOutTheOperation)
{
    const auto& [c, byEnter] = GetParam();
    addTable(1, {}, {{"50-  1- 1", 2, {42, 95, 88}}, {" 1-  5- 1", 0.05, {3600, 4350, 4200}}});
    show(1);
    child<QRadioButton>(c.option)->click();
    QApplication::processEvents();
    auto* grid = child<QTableView>("Grid1");
    if (byEnter) {
        guitest::clickCell(grid, c.row, c.column);
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Return);
    } else {
        guitest::doubleClickCell(grid, c.row, c.column);
    }
    QApplication::processEvents();

    EXPECT_EQ(prompter.messages.size(), c.asks ? 1 : 0) << prompter.messages.join(u'|').toStdString();
    EXPECT_EQ(window->engine().lineCount(), c.linesAfter);
    EXPECT_EQ(cell(c.row, 4), QString::fromUtf8(c.consumptionCellAfter));
    if (c.codeBoxAfter) {
        EXPECT_EQ(child<QLineEdit>("gljtxt")->text(), QString::fromUtf8(c.codeBoxAfter));
    }
    if (c.focusOnCodeBox) {
        EXPECT_EQ(window->focusWidget(), child<QLineEdit>("gljtxt"));
    }
    EXPECT_TRUE(window->isVisible()); // the mode stays for the next pick
}

INSTANTIATE_TEST_SUITE_P(
    , Gjbmodi,
    ::testing::Combine(
        ::testing::Values(
            // delete: the second line goes, the first stays where it was
            PickCase{"Option2", 1, 1, 1, nullptr, "", false, true},
            // insert: a blank line opens at the first row, the others move down
            PickCase{"Option3", 0, 0, 3, "", "", true, true},
            // bracket: no question, the consumption in brackets
            PickCase{"Option4", 0, 1, 2, "50-  1- 1", "(2.000)", false, false},
            // replace: the line stays, its code is asked for anew
            PickCase{"Option5", 1, 1, 2, "", "0.050", true, true}),
        ::testing::Bool()),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).option) + (std::get<1>(info.param) ? "Enter" : "DoubleClick");
    });

TEST_F(Gjbmodi, TheCompilationWindowEditsThePickedTable)
{
    addTable(1, {}, {{"50-  1- 1", 2, {42, 95, 88}}});
    addTable(2, {}, {{"50-  1- 1", 2, {42, 95, 88}}});
    sgdebz compilation(state, state.project, state, prompter, pricing);
    ASSERT_TRUE(compilation.loadProject());
    compilation.runCommand(QStringLiteral("a5"));
    whenShown<GjbModi>([](GjbModi* editor) {
        editor->engine().setNameText(QStringLiteral("改名"));
        editor->findChild<QPushButton*>(QStringLiteral("OKcmd"))->click();
    });
    pickRow(compilation, 1);
    EXPECT_EQ(prompter.messages, QStringList());
    EXPECT_EQ(table(2).value("demc").toString(), QStringLiteral("改名"));
    EXPECT_EQ(compilation.findChild<QListWidget*>(QStringLiteral("List1"))->item(1)->text(), QStringLiteral("2.   改名"));
    EXPECT_EQ(state.curTask, sgdebz::TaskEdit); // the task stays for the next table
}

TEST_F(Gjbmodi, ACopyCancelledInTheEditorIsGoneAgain)
{
    addTable(1, {}, {{"50-  1- 1", 2, {42, 95, 88}}});
    sgdebz compilation(state, state.project, state, prompter, pricing);
    ASSERT_TRUE(compilation.loadProject());
    bool returned = false;
    bool copied = true;
    QObject::connect(&compilation, &sgdebz::returnToQuotaEntry, [&](bool c) {
        returned = true;
        copied = c;
    });
    compilation.startCopyPick(2);
    whenShown<GjbModi>([](GjbModi* editor) {
        EXPECT_EQ(editor->engine().number(), 2);
        editor->findChild<QPushButton*>(QStringLiteral("CANcmd"))->click();
    });
    EXPECT_EQ(pickRow(compilation, 0), 1);
    EXPECT_TRUE(returned);
    EXPECT_FALSE(copied);
    EXPECT_FALSE(table(2).contains("gjbxh"));
    EXPECT_EQ(state.curTask, 0);
    // The labels no longer speak of the dropped table, but of the one picked.
    EXPECT_EQ(compilation.findChild<QLabel*>(QStringLiteral("Label2"))->text(), QStringLiteral("当前序号：1"));
}

TEST_F(Gjbmodi, EntryModeTwoOpensEachWrittenTable)
{
    state.entryEditMode = 2;
    newfile entryWindow(state, state.project, state, pricing, buffer, prompter);
    entryWindow.entry().setChapterAdjustment(adjust::ui::chapterAdjustmentWithWindows(state, &entryWindow));
    ASSERT_TRUE(entryWindow.load(project));
    entryWindow.show();
    std::vector<int> listed;
    QObject::connect(&entryWindow, &newfile::tableWritten, [&](int n) { listed.push_back(n); });
    whenShown<GjbModi>([](GjbModi* editor) {
        EXPECT_EQ(editor->engine().origin(), TableOrigin::New);
        editor->findChild<QPushButton*>(QStringLiteral("OKcmd"))->click();
    });
    buffer.curItemNo = 1;
    ASSERT_TRUE(entryWindow.editNewTable(writtenTable()));
    EXPECT_EQ(listed, std::vector<int>{1});
    EXPECT_TRUE(entryWindow.isVisible());
    EXPECT_EQ(buffer.curItemNo, 2);

    // Cancelled, the table is removed and its number is entered again.
    whenShown<GjbModi>([](GjbModi* editor) { editor->findChild<QPushButton*>(QStringLiteral("CANcmd"))->click(); });
    EXPECT_FALSE(entryWindow.editNewTable(writtenTable()));
    EXPECT_FALSE(table(2).contains("gjbxh"));
    EXPECT_EQ(buffer.curItemNo, 2);
}

} // namespace
