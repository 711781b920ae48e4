#include "analysis/ui/djmodi.h"
#include "analysis/ui/dqxzfrm.h"
#include "app/ui/sgdebz.h"

#include "common/progress.h"
#include "estimate/unitpricefixture.h"
#include "support/guihelpers.h"
#include "support/scriptedprompter.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

const QString kDone = "单价输入完毕！";
const QString kZeroQuestion = "工料机单价中尚有零价，是否继续修改单价？(选Y返回单价修改，选N保存单价)";

// A project of two tables, the second offshore: labour at one price (the
// offshore 45.59 line at another), a concrete mix with its two components, a
// ship, a user-priced material with no comparison price and a supplementary
// material with no base price; and the unit-price window on it, loaded.
class Djmodi : public UnitPriceFixture {
protected:
    void stockTwoTables()
    {
        base(" 4-  1- 4", "水泥", "42.5", "t", 280);
        base(" 5-  9- 1", "中粗砂", nullptr, "m3", 50);
        base("13-167- 8", "柴油", nullptr, "kg", 6, 1);
        base("60-  7- 3", "拖轮", "294kW", "艘班", 900);
        price("60-  7- 3", 1000, 1010);
        price(" 4-  1- 4", 290, 295);
        price(" 5-  9- 1", 55, 56);
        table(1);
        table(2, 1);
        lines(1, {{"50-  1- 1", 1, 100, 100, 100},
                  {"26-  9- 7", 1, 200, 200, 200},
                  {" 4-  1- 4", 0.5, 280, 280, 280, 0, 10},
                  {" 5-  9- 1", 1.2, 50, 50, 50, 0, 10},
                  {"13-167- 8", 2, 6, 7, 0},
                  {"BC001", 1, 0, 30, 30}});
        lines(2, {{"50-  1- 1", 1, 110, 110, 110, 1},
                  {"60-  7- 3", 0.1, 1125, 1250, 1262.5, 1},
                  {"50-  1- 1", 1, 45.59, 45.59, 45.59, 1}});
    }
    void TearDown() override
    {
        window.reset();
        UnitPriceFixture::TearDown();
    }

    void open()
    {
        window = std::make_unique<djmodi>(state, state.project, state, prompter, project, pricing, progress);
        ASSERT_TRUE(window->load());
        window->show();
        QApplication::processEvents();
    }
    template <class T>
    T* child(const char* name)
    {
        T* found = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QLineEdit* box(const char* name) { return child<QLineEdit>(name); }
    QTableWidget* grid() { return child<QTableWidget>("gljgrid"); }
    void click(const char* button) { child<QPushButton>(button)->click(); }
    void press(QWidget* target, int key)
    {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(target, &down);
    }
    QString cell(int row, int column) { return grid()->item(row, column)->text(); }
    // The index of the row listing `code` at listed market price `market`.
    int rowOf(const char* code, double market)
    {
        const auto& rows = window->sheet().rows;
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].code == QString::fromUtf8(code) && rows[i].listed[unitprices::Market] == market)
                return static_cast<int>(i);
        ADD_FAILURE() << "no row " << code;
        return -1;
    }

    ScriptedPrompter prompter;
    NullProgress progress;
    std::unique_ptr<djmodi> window;
};

TEST_F(Djmodi, LoadingListsTheRowsAndShowsTheFirst)
{
    stockTwoTables();
    prompter.inputText("4500");
    open();
    // The supplementary material without a base price was asked for it, by
    // its code, as no library names it.
    EXPECT_EQ(prompter.prompts, QStringList{"请输入(BC001 N/A N/A(N/A))基价："});
    EXPECT_EQ(grid()->rowCount(), 7);
    EXPECT_EQ(cell(0, 0), "1");
    EXPECT_EQ(cell(0, 1), "人工");
    EXPECT_EQ(cell(1, 0), "2"); // the offshore 45.59 labour, listed apart
    EXPECT_EQ(cell(2, 1), "水泥");
    EXPECT_EQ(cell(2, 2), "42.5");
    EXPECT_EQ(cell(2, 3), "t");
    EXPECT_EQ(cell(4, 0), "5*"); // user-priced diesel
    EXPECT_EQ(cell(6, 0), "7*"); // supplementary material, after the ship
    EXPECT_EQ(child<QGroupBox>("SSFrame1")->title(), "0号单价库");
    EXPECT_EQ(child<QLabel>("ljbmlbl")->text(), "50-  1- 1");
    EXPECT_EQ(box("jjlbl")->text(), "100.00");
    EXPECT_TRUE(box("jjlbl")->isReadOnly());
    EXPECT_EQ(child<QPushButton>("srfscmd")->text(), "&M.顺序");
    EXPECT_EQ(window->inputMethod(), djmodi::Sequential);
    QComboBox* types = child<QComboBox>("lx");
    ASSERT_GE(types->count(), 4);
    EXPECT_EQ(types->itemText(0), "人工");

    // The ship: offshore 1125 / 1250 / 1262.5 shown without the factor, its
    // library prices beside.
    grid()->setCurrentCell(rowOf("60-  7- 3", 1000), 1);
    EXPECT_EQ(box("jjlbl")->text(), "900.00");
    EXPECT_EQ(box("scjtxt")->text(), "1000.00");
    EXPECT_EQ(box("bxjtxt")->text(), "1010.00");
    EXPECT_EQ(child<QLabel>("yscjlbl")->text(), "1000.00");
    EXPECT_EQ(child<QLabel>("ybxjlbl")->text(), "1010.00");

    // The type list jumps to the first row of a type and marks it.
    types->setCurrentIndex(types->findText("补充材料"));
    window->jumpToType(types->currentIndex());
    EXPECT_EQ(window->currentRow(), 6);
    EXPECT_EQ(cell(6, 0), ">7*");
}

TEST_F(Djmodi, EveryWayOutWithoutSavingLeavesEveryPriceToTheCent)
{
    stockTwoTables();
    const std::vector<double> before = allLinePrices();
    const std::vector<std::pair<const char*, std::function<void(djmodi&)>>> ways = {
        {"Command2", [](djmodi& w) { w.findChild<QPushButton*>("Command2")->click(); }},
        {"Esc", [this](djmodi& w) { press(w.findChild<QLineEdit*>("scjtxt"), Qt::Key_Escape); }},
        {"close box", [](djmodi& w) { w.close(); }},
        {"Enter on Command2", [this](djmodi& w) {
             auto* cancel = w.findChild<QPushButton*>("Command2");
             cancel->setFocus();
             press(cancel, Qt::Key_Return);
         }},
    };
    for (const auto& [name, leave] : ways) {
        state.curTask = 70;
        open();
        box("scjtxt")->setText("123.45");
        grid()->setCurrentCell(1, 1);
        box("bxjtxt")->setText("1");
        leave(*window);
        EXPECT_FALSE(window->isVisible()) << name;
        EXPECT_FALSE(window->saved()) << name;
        EXPECT_EQ(state.curTask, 0) << name;
        EXPECT_EQ(allLinePrices(), before) << name;
        EXPECT_EQ(prices(2, 3), (Prices{45.59, 45.59, 45.59})) << name;
    }
}

TEST_F(Djmodi, TypedPricesAreSavedIntoTheLinesTheMixesAndTheTables)
{
    stockTwoTables();
    prompter.inputText("4500");
    open();
    grid()->setCurrentCell(rowOf(" 4-  1- 4", 280), 1);
    box("jjlbl")->setText("300"); // a locked box still stores what the window writes
    box("scjtxt")->setText("300");
    box("bxjtxt")->setText("300");
    grid()->setCurrentCell(0, 1);
    box("scjtxt")->setText("120");
    click("Command1");
    // The diesel has no comparison price, but Check2 leaves comparison prices out.
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join("|").toStdString();
    EXPECT_TRUE(window->saved());
    EXPECT_FALSE(window->isVisible());

    EXPECT_EQ(prices(1, 2), (Prices{210, 210, 210})); // 0.5 x 300 + 1.2 x 50
    EXPECT_EQ(prices(1, 1), (Prices{100, 120, 100}));
    EXPECT_EQ(prices(2, 1), (Prices{110, 132, 110})); // offshore labour x 1.1
    EXPECT_EQ(prices(2, 3), (Prices{45.59, 45.59, 45.59}));
    EXPECT_EQ(prices(1, 6)[unitprices::Base], 4500); // the base price asked at loading
    EXPECT_EQ(rows("select dejj from dejg where gjbxh=1")[0].value(0).toDouble(), 100 + 210 + 12 + 4500);
    EXPECT_EQ(rows("select qfid from qfhzb1")[0].value(0).toInt(), 0);
    EXPECT_EQ(rows("select gljfx_id from info")[0].value(0).toInt(), 0);
    EXPECT_FALSE(state.project.feesCalculated);
}

TEST_F(Djmodi, ZeroPricesStopTheSaveUnlessTheUserSaysNo)
{
    stockTwoTables();
    open(); // the supplementary base price left at 0
    child<QCheckBox>("Check2")->setChecked(false); // the diesel's zero comparison counts too
    const std::vector<double> before = allLinePrices();

    // Esc on the question stays with the edits: nothing written, no walk.
    const int row = window->currentRow();
    prompter.answer(Prompter::Answer::Cancel);
    click("Command1");
    EXPECT_EQ(prompter.messages, QStringList{kZeroQuestion});
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->saved());
    EXPECT_EQ(window->inputMethod(), djmodi::Sequential);
    EXPECT_EQ(window->currentRow(), row);
    EXPECT_EQ(allLinePrices(), before);
    prompter.messages.clear();
    prompter.defaults.clear();

    prompter.answer(Prompter::Answer::Yes);
    click("Command1");
    EXPECT_EQ(prompter.messages, QStringList{kZeroQuestion});
    EXPECT_EQ(prompter.defaults, QList<Prompter::Answer>{Prompter::Answer::Yes}); // Enter writes nothing
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->inputMethod(), djmodi::ZeroPrices);
    EXPECT_EQ(child<QPushButton>("srfscmd")->text(), "&M.选零价");
    EXPECT_EQ(window->currentRow(), rowOf("13-167- 8", 7)); // the walk stopped at the first zero
    EXPECT_EQ(allLinePrices(), before);

    prompter.answer(Prompter::Answer::No);
    click("Command1");
    EXPECT_TRUE(window->saved());
    EXPECT_EQ(rows("select qfid from qfhzb1")[0].value(0).toInt(), 0);
    // The base price cancelled at loading: its line keeps what it held, and
    // the save wrote no price in its place.
    EXPECT_EQ(prices(1, 6), (Prices{0, 30, 30}));
}

TEST_F(Djmodi, ZeroPriceWalkVisitsEachZeroRowThenSaysDone)
{
    stockTwoTables();
    open();
    child<QCheckBox>("Check2")->setChecked(false);
    click("srfscmd");
    EXPECT_EQ(child<QPushButton>("srfscmd")->text(), "&M.选零价");
    ASSERT_TRUE(child<QPushButton>("SSCommand1")->isEnabled());
    click("SSCommand1");
    EXPECT_FALSE(child<QPushButton>("SSCommand1")->isEnabled());
    const int diesel = rowOf("13-167- 8", 7);
    EXPECT_EQ(window->currentRow(), diesel);
    EXPECT_EQ(cell(diesel, 0), ">" + QString::number(diesel + 1) + "*");

    box("bxjtxt")->setText("7.5");
    press(box("bxjtxt"), Qt::Key_Return);
    const int supplementary = rowOf("BC001", 30);
    EXPECT_EQ(window->currentRow(), supplementary);
    EXPECT_EQ(cell(diesel, 0), QString::number(diesel + 1) + "*"); // the marker moved on
    EXPECT_FALSE(box("jjlbl")->isReadOnly()); // a zero base price is typed here

    box("jjlbl")->setText("4500");
    press(box("scjtxt"), Qt::Key_Return); // the comparison price is set: the walk goes on
    EXPECT_EQ(prompter.messages, QStringList{kDone});
    EXPECT_EQ(prompter.icons.last(), Prompter::Icon::Information);
    EXPECT_EQ(window->sheet().rows[static_cast<size_t>(supplementary)].prices[unitprices::Base], 4500);
}

TEST_F(Djmodi, BoxesTakeTypingAsTypedAndCopyWithF8AndF9)
{
    stockTwoTables();
    open();
    const int diesel = rowOf("13-167- 8", 7);
    grid()->setCurrentCell(diesel, 1);
    EXPECT_FALSE(box("jjlbl")->isReadOnly()); // a user-kept base price

    // A lone sign is no price yet: the row keeps its price.
    box("jjlbl")->setText("-");
    EXPECT_EQ(box("jjlbl")->text(), "-");
    EXPECT_EQ(window->sheet().rows[static_cast<size_t>(diesel)].prices[unitprices::Base], 6);
    box("jjlbl")->setText("６.5");
    EXPECT_EQ(window->sheet().rows[static_cast<size_t>(diesel)].prices[unitprices::Base], 6.5);
    // A text that is no price stays in the box as typed; the row keeps the
    // price it was shown with.
    guitest::retype(box("scjtxt"), "1a2.5");
    EXPECT_EQ(box("scjtxt")->text(), "1a2.5");
    EXPECT_EQ(window->sheet().rows[static_cast<size_t>(diesel)].prices[unitprices::Market], 7);

    box("jjlbl")->setText("6.5");
    press(box("jjlbl"), Qt::Key_F8);
    EXPECT_EQ(box("scjtxt")->text(), "6.5");
    EXPECT_EQ(box("bxjtxt")->text(), "6.5");
    grid()->setCurrentCell(rowOf(" 5-  9- 1", 50), 1);
    press(grid(), Qt::Key_F9);
    EXPECT_EQ(box("scjtxt")->text(), "55.00");
    EXPECT_EQ(box("bxjtxt")->text(), "56.00");

    // Sequential input: Enter in the comparison box goes to the next row.
    const int row = window->currentRow();
    press(box("bxjtxt"), Qt::Key_Return);
    EXPECT_EQ(window->currentRow(), row + 1);
    grid()->setCurrentCell(grid()->rowCount() - 1, 1);
    press(box("bxjtxt"), Qt::Key_Return);
    EXPECT_EQ(window->currentRow(), grid()->rowCount() - 1); // the last row stays
    press(box("scjtxt"), Qt::Key_Up);
    EXPECT_EQ(window->currentRow(), grid()->rowCount() - 2);
}

// A price that is no price (past what is kept to the cent, negative) never
// reaches the row; Enter in the box, a move to another row and OK name the
// box and leave the focus in it.
TEST_F(Djmodi, APriceThatIsNoPriceIsRefusedWhenTheBoxIsLeft)
{
    stockTwoTables();
    open();
    window->show();
    const int diesel = rowOf("13-167- 8", 7);
    grid()->setCurrentCell(diesel, 1);
    const unitprices::PriceRow before = window->sheet().rows[static_cast<size_t>(diesel)];
    const struct {
        const char* box;
        const char* typed;
        const char* message;
    } cases[] = {{"jjlbl", "99999999999999999", "基价超出范围（绝对值须小于10000000000000），请重新输入！"},
                 {"scjtxt", "-5", "市场价不能小于零，请重新输入！"},
                 {"bxjtxt", "1e20", "比选价超出范围（绝对值须小于10000000000000），请重新输入！"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        box(c.box)->setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(window->sheet().rows[static_cast<size_t>(diesel)].prices, before.prices);
        prompter.messages.clear();
        press(box(c.box), Qt::Key_Return);
        EXPECT_EQ(prompter.messages, QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(window->currentRow(), diesel);
        press(box(c.box), Qt::Key_Down);
        EXPECT_EQ(window->currentRow(), diesel) << "the row is not left";
        click("Command1");
        EXPECT_EQ(prompter.messages.size(), 3);
        EXPECT_TRUE(window->isVisible()) << "nothing saved";
        box(c.box)->setText(QStringLiteral("0"));
        box(c.box)->setText(QString::number(before.prices[static_cast<size_t>(&c - cases)]));
    }
    EXPECT_EQ(window->sheet().rows[static_cast<size_t>(diesel)].prices, before.prices);
}

// A price box saves only a price the user typed and saw: a text that is no
// price stays in the box as typed and OK refuses it naming the box; a box
// emptied key by key (120, then BackSpace to nothing) gives the row back the
// price it was shown with, never the "1" typed on the way.
TEST_F(Djmodi, APriceBoxSavesOnlyAPriceTypedAndSeen)
{
    stockTwoTables();
    prompter.inputText("4500");
    open();
    window->activateWindow();
    QApplication::processEvents();
    QLineEdit* market = box("scjtxt");
    const auto labour = [this] { return window->sheet().rows[0].prices[unitprices::Market]; };
    const struct {
        const char16_t* typed;
        const char* refusal;
    } refused[] = {
        {u"7.5.1", "市场价不是数字，请重新输入！"},
        {u"4a7", "市场价不是数字，请重新输入！"},
        {u"e", "市场价不是数字，请重新输入！"},
        {u"1,500", "市场价不是数字，请重新输入！"},
        {u"1e20", "市场价超出范围（绝对值须小于10000000000000），请重新输入！"},
    };
    for (const auto& c : refused) {
        const QString typed = QString::fromUtf16(c.typed);
        SCOPED_TRACE(typed.toStdString());
        prompter.messages.clear();
        guitest::retype(market, typed);
        EXPECT_EQ(market->text(), typed);
        EXPECT_TRUE(prompter.messages.isEmpty());
        EXPECT_EQ(labour(), 100);
        click("Command1");
        EXPECT_EQ(prompter.messages, QStringList{QString::fromUtf8(c.refusal)});
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->focusWidget(), market);
    }
    prompter.messages.clear();
    guitest::retype(market, "120");
    EXPECT_EQ(labour(), 120);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(market, Qt::Key_Backspace);
    EXPECT_EQ(market->text(), "");
    EXPECT_EQ(labour(), 100);
    click("Command1");
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join("|").toStdString();
    EXPECT_TRUE(window->saved());
    EXPECT_EQ(prices(1, 1), (Prices{100, 100, 100}));
    EXPECT_EQ(prices(2, 1), (Prices{110, 110, 110}));
}

// The working folder gone: the window says so, naming the folder.
TEST_F(Djmodi, AWorkingFolderGoneIsNamed)
{
    stockTwoTables();
    state.workDir = dir.path() + QStringLiteral("gone/");
    window = std::make_unique<djmodi>(state, state.project, state, prompter, project, pricing, progress);
    EXPECT_FALSE(window->load());
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages[0].contains("工作目录" + state.workDir + "已不存在")) << prompter.messages[0].toStdString();
}

TEST_F(Djmodi, AutomaticInputTakesTheSourcePricesUntilACodeItLacks)
{
    stockTwoTables();
    open();
    click("srfscmd");
    click("srfscmd");
    EXPECT_EQ(window->inputMethod(), djmodi::Automatic);
    click("SSCommand1");
    // Labour is not in the unit-price file: the input stops at once.
    EXPECT_EQ(prompter.beeps, 1);
    EXPECT_EQ(window->currentRow(), 0);

    grid()->setCurrentCell(rowOf(" 4-  1- 4", 280), 1);
    window->autoPriceInput();
    const auto& rows = window->sheet().rows;
    EXPECT_EQ(rows[static_cast<size_t>(rowOf(" 4-  1- 4", 280))].prices[unitprices::Market], 290);
    EXPECT_EQ(rows[static_cast<size_t>(rowOf(" 5-  9- 1", 50))].prices[unitprices::Comparison], 56);
    EXPECT_EQ(window->currentRow(), rowOf("13-167- 8", 7)); // the diesel has no cljg row
    EXPECT_EQ(prompter.beeps, 2);
}

// The automatic input through to the end: the boxes show the prices the
// current row has just taken, not those it had before.
TEST_F(Djmodi, AutomaticInputToTheEndShowsTheCurrentRowsNewPrices)
{
    stockTwoTables();
    price("50-  1- 1", 120, 121);
    price("13-167- 8", 8, 9);
    price("BC001", 31, 32);
    prompter.inputText("4500");
    open();
    grid()->setCurrentCell(2, 1);
    click("srfscmd");
    click("srfscmd");
    ASSERT_EQ(window->inputMethod(), djmodi::Automatic);
    QTest::mouseClick(child<QPushButton>("SSCommand1"), Qt::LeftButton);
    EXPECT_EQ(prompter.beeps, 0);
    EXPECT_EQ(prompter.messages.value(0), kDone);
    EXPECT_EQ(window->currentRow(), 0);
    EXPECT_EQ(box("scjtxt")->text(), "120.00");
    EXPECT_EQ(box("bxjtxt")->text(), "121.00");
    EXPECT_EQ(window->sheet().rows[0].prices[unitprices::Market], 120);
}

TEST_F(Djmodi, PickerListsTheRegionsAndMakesThePickedOneTheSourceOfThisWindowOnly)
{
    stockTwoTables();
    ASSERT_TRUE(QFile::copy(dir.file("dj0.djk"), dir.file("dj12.djk")));
    ASSERT_TRUE(QFile::copy(dir.file("dj0.djk"), dir.file("dj255.djk")));
    lib("dj0.djk", "insert into dqsm (djbh, dqsm) values (0, '天津')");
    lib("dj12.djk", "delete from cljg");
    lib("dj255.djk", "insert into dqsm (djbh) values (255)");
    lib("stb.mdb", "insert into cjclid (cjbh, cjclid) values ('60-  7- 3', 1);\n"
                   "insert into cjclbh (clid, clbh1) values (1, '13-167- 8');\n"
                   "insert into elfy (de, sl1, je) values ('60-  7- 3', 100, 50);\n"
                   "insert into yljj (de, jj) values ('60-  7- 3', 2000)");
    open();
    unitprices::PriceSheet sheet = window->sheet();
    {
        dqXZfrm picker(state, state, prompter, sheet, window.get());
        ASSERT_TRUE(picker.load());
        QListWidget* list = picker.findChild<QListWidget*>("dqlist");
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        EXPECT_EQ(texts, (QStringList{"0  天津", "12", "255"}));
        EXPECT_EQ(list->currentRow(), 0);
        list->setCurrentRow(1);
        state.allowDeactivate = true;
        picker.findChild<QPushButton*>("Command1")->click();
        EXPECT_EQ(picker.result(), QDialog::Accepted);
        EXPECT_FALSE(state.allowDeactivate);
    }
    EXPECT_EQ(sheet.sourceRegion, 12);
    EXPECT_EQ(sheet.sourcePath, dir.file("dj12.djk"));
    EXPECT_EQ(state.project.regionNo, 0);
    EXPECT_EQ(state.project.priceLibPath, dir.file("dj0.djk"));
    // dj12 prices nothing but the ship it has just gained, without the diesel it lacks.
    for (const unitprices::PriceRow& r : sheet.rows) {
        EXPECT_EQ(r.libFound, r.code == "60-  7- 3") << r.code.toStdString();
        EXPECT_EQ(r.libMarket, r.code == "60-  7- 3" ? 2050 : 0) << r.code.toStdString();
    }

    // Without any unit-price file the picker refuses to open.
    window.reset();
    project = QSqlDatabase();
    db::closeAll();
    for (const char* name : {"dj0.djk", "dj12.djk", "dj255.djk"})
        ASSERT_TRUE(QFile::remove(dir.file(name)));
    prompter.messages.clear();
    dqXZfrm empty(state, state, prompter, sheet);
    EXPECT_FALSE(empty.load());
    EXPECT_EQ(prompter.messages, QStringList{"工作目录中无单价文件！"});
}

// The mouse: a click on a resource marks it and puts the focus where its
// price is typed; in the region picker a double-click takes the region.
TEST_F(Djmodi, TheMouseChoosesTheResourceAndTheRegion)
{
    stockTwoTables();
    ASSERT_TRUE(QFile::copy(dir.file("dj0.djk"), dir.file("dj12.djk")));
    lib("stb.mdb", "insert into cjclid (cjbh, cjclid) values ('60-  7- 3', 1);\n"
                   "insert into cjclbh (clid, clbh1) values (1, '13-167- 8');\n"
                   "insert into elfy (de, sl1, je) values ('60-  7- 3', 100, 50);\n"
                   "insert into yljj (de, jj) values ('60-  7- 3', 2000)");
    prompter.inputText("4500");
    open();
    guitest::clickCell(grid(), 2, 1);
    EXPECT_EQ(cell(2, 0), ">3");
    EXPECT_EQ(child<QLabel>("ljbmlbl")->text(), window->sheet().rows[2].code);
    EXPECT_TRUE(box("jjlbl")->isReadOnly()) << "a base price of the library is kept";
    EXPECT_EQ(window->focusWidget(), box("scjtxt"));
    guitest::clickCell(grid(), 0, 2);
    EXPECT_EQ(cell(2, 0), "3") << "the mark moves to the row clicked";

    unitprices::PriceSheet sheet = window->sheet();
    dqXZfrm picker(state, state, prompter, sheet, window.get());
    ASSERT_TRUE(picker.load());
    picker.show();
    guitest::doubleClickCell(picker.findChild<QListWidget*>("dqlist"), 1);
    EXPECT_EQ(picker.result(), QDialog::Accepted) << prompter.messages.join(u'|').toStdString();
    EXPECT_EQ(sheet.sourceRegion, 12);
}

TEST_F(Djmodi, CompilationWindowOpensItAndShowsTheNewAmountsAfterASave)
{
    stockTwoTables();
    state.project.path = resultfile::path(dir.path(), "P1");
    state.estimateKind = 1;
    sgdebz compilation(state, state.project, state, prompter, pricing);
    ASSERT_TRUE(compilation.loadProject());
    QTimer::singleShot(0, [] {
        auto* open = qobject_cast<djmodi*>(QApplication::activeModalWidget());
        ASSERT_NE(open, nullptr);
        EXPECT_EQ(open->findChild<QGroupBox*>("SSFrame1")->title(), "0号单价库");
        open->findChild<QTableWidget*>("gljgrid")->setCurrentCell(0, 1);
        open->findChild<QLineEdit*>("scjtxt")->setText("150");
        open->findChild<QPushButton*>("Command1")->click();
    });
    prompter.inputText("4500");
    compilation.runCommand("m3");
    EXPECT_EQ(state.curTask, 0);
    EXPECT_EQ(prices(1, 1), (Prices{100, 150, 100}));
    EXPECT_EQ(compilation.findChild<QLabel*>("Label17")->text(), "工程未取费");
    EXPECT_EQ(pricing.tables[0].descj, rows("select descj from dejg where gjbxh=1")[0].value(0).toDouble());
}

} // namespace

namespace {

// Without lines there is nothing to list: the headings only, no input method
// for the method button to change, and OK still closes.
TEST_F(Djmodi, ShowsHeadingsOnlyAndHasNoInputMethod)
{
    ScriptedPrompter prompter;
    NullProgress progress;
    djmodi window(state, state.project, state, prompter, project, pricing, progress);
    ASSERT_TRUE(window.load());
    EXPECT_EQ(window.findChild<QTableWidget*>("gljgrid")->rowCount(), 0);
    EXPECT_EQ(window.findChild<QLineEdit*>("scjtxt")->text(), "");
    EXPECT_EQ(window.findChild<QComboBox*>("lx")->count(), 0);
    window.findChild<QPushButton*>("srfscmd")->click();
    EXPECT_EQ(window.inputMethod(), djmodi::NoMethod);
    EXPECT_FALSE(window.findChild<QPushButton*>("SSCommand1")->isEnabled());
    window.findChild<QPushButton*>("Command1")->click();
    EXPECT_TRUE(window.saved());
    EXPECT_TRUE(prompter.messages.isEmpty());
}

} // namespace

// An OK that leaves every price as listed, on tables priced as their lines
// are, writes no stale mark: the fee result and the analysis stay current.
TEST_F(Djmodi, AnUntouchedOkLeavesTheFeeResultAndTheAnalysisCurrent)
{
    stockTwoTables();
    const auto okAsListed = [&] {
        prompter.inputText("4500"); // the base price asked at loading
        open();
        prompter.answer(Prompter::Answer::No); // any zero price saved as it is
        QTest::mouseClick(child<QPushButton>("Command1"), Qt::LeftButton);
        ASSERT_TRUE(window->saved()) << prompter.messages.join("|").toStdString();
        window.reset();
    };
    // The first save prices the tables (the base price asked is a change).
    ASSERT_NO_FATAL_FAILURE(okAsListed());
    ASSERT_EQ(rows("select qfid from qfhzb1")[0].value(0).toInt(), 0);
    ASSERT_TRUE(db::run(project, "update qfhzb1 set qfid = 1").ok());
    ASSERT_TRUE(db::run(project, "update info set gljfx_id = 1").ok());
    state.project.feesCalculated = true;

    ASSERT_NO_FATAL_FAILURE(okAsListed());
    EXPECT_EQ(rows("select qfid from qfhzb1")[0].value(0).toInt(), 1);
    EXPECT_EQ(rows("select gljfx_id from info")[0].value(0).toInt(), 1);
    EXPECT_TRUE(state.project.feesCalculated);
}
