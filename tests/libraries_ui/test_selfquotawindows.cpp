#include "libraryui.h"

#include "common/database.h"
#include "libraries/selfquotastore.h"
#include "libraries/ui/zbdekfrm.h"
#include "libraries/ui/zbdesele.h"
#include "libraries/ui/zbdesr2.h"
#include "reports/ui/sheetreportwindow.h"
#include "support/fixtures.h"
#include "support/guihelpers.h"
#include "support/scriptedprompter.h"
#include "support/teststate.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace selfquota;
using libraryui::child;

namespace {

class SelfQuotaWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* file : {"zbdek.mdb", "zqjjk.mdb", "bccl.mdb", "gljcxk.mdb", "wobrinde1.mdb", "ckdek.mdb",
                                 "xgdek.mdb"})
            dir.stock(QString::fromLatin1(file));
        state.workDir = dir.path();
        state.programDir = dir.path();
        Result<Store> opened = Store::open(state);
        ASSERT_TRUE(opened.ok());
        store.emplace(*opened);
        Result<PriceSources> sources = PriceSources::open(state);
        ASSERT_TRUE(sources.ok());
        prices.emplace(*sources);
    }
    void TearDown() override
    {
        store.reset();
        prices.reset();
        db::closeAll();
    }

    std::unique_ptr<zbdesr2> editor(Purpose purpose = Purpose::New, int number = 0)
    {
        auto window = std::make_unique<zbdesr2>(state, prompter, *store, *prices, purpose, number);
        window->show();
        return window;
    }

    // Adds a line in add mode: its code, Enter, its consumption, Enter.
    static void addLine(zbdesr2& w, const QString& code, const QString& consumption)
    {
        w.setCodeText(code);
        w.enterCode();
        w.setConsumptionText(consumption);
        w.enterConsumption();
    }

    QString library() const { return dir.file(QStringLiteral("zbdek.mdb")); }

    fixtures::WorkDir dir;
    TestState state;
    ScriptedPrompter prompter;
    std::optional<Store> store;
    std::optional<PriceSources> prices;
};

} // namespace

TEST_F(SelfQuotaWindows, TheEditorComposesAQuotaLineByLineAndStoresItOnOk)
{
    auto w = editor();
    EXPECT_EQ(w->windowTitle(), "自编定额录入-新定额");
    EXPECT_TRUE(w->isModal());
    EXPECT_FALSE(child<QLineEdit>(w.get(), "gljtxt")->isVisible());

    w->chooseMode(zbdesr2::Add);
    EXPECT_EQ(w->prompt(), "在编号框中输入料机编号或按查询键，按ESC键取消 添加 功能");
    EXPECT_FALSE(child<QPushButton>(w.get(), "repcmd")->isVisible());
    EXPECT_TRUE(child<QPushButton>(w.get(), "gljcx")->isVisible());
    addLine(*w, "50-1-1", "2");
    addLine(*w, "bc001", "1.5");
    addLine(*w, "5-9-1", "10");
    addLine(*w, "27- 46- 1", "5");
    // A code that cannot be sought or found changes nothing.
    for (const char* typed : {"J1-2", "BX001", "99-99-99"}) {
        prompter.messages.clear();
        w->setCodeText(QString::fromLatin1(typed));
        w->enterCode();
        EXPECT_EQ(prompter.messages, QStringList{"料机编号输入错误！请重新输入或按“查询”键"}) << typed;
    }
    EXPECT_EQ(w->draft().count(), 4);
    EXPECT_EQ(w->draft().line(1).code, "50-  1- 1");
    EXPECT_EQ(child<QLabel>(w.get(), "ljxs")->text(), "料机项数:5"); // the open line counts
    w->escape();
    EXPECT_EQ(child<QLabel>(w.get(), "ljxs")->text(), "料机项数:4");
    EXPECT_TRUE(w->prompt().isEmpty());

    // Bracket line 2: shown in brackets, out of Label5.
    w->chooseMode(zbdesr2::Bracket);
    EXPECT_EQ(w->prompt(), "双击鼠标添加/取消括号，按ESC键取消 括号 功能");
    w->doubleClickRow(2);
    w->escape();
    auto* grid = child<QTableWidget>(w.get(), "Grid1");
    EXPECT_EQ(grid->item(1, 4)->text(), "(1.500)");
    // 2 × 42 labour, 10 × 55 sand, 5 % of the materials above; the bracketed line is out.
    EXPECT_EQ(grid->item(3, 5)->text(), "27.50");
    EXPECT_EQ(w->unitPriceText(), "661.50");
    grid->setCurrentCell(0, 0);
    guitest::shoot(w.get(), "zbdesr2.png");

    // OK: the header first, then the question; Enter keeps the work.
    w->ok();
    EXPECT_EQ(prompter.messages.last(), "请输入自编定额名称！");
    child<QLineEdit>(w.get(), "demctxt")->setText("护轮坎");
    child<QLineEdit>(w.get(), "dedwtxt")->setText("m3");
    EXPECT_EQ(child<QLabel>(w.get(), "Label1")->text(), "每m3单价(元)：");
    prompter.answer(Prompter::Answer::Yes);
    w->ok();
    EXPECT_EQ(prompter.messages.last(), "是否保存自编定额？");
    EXPECT_EQ(prompter.defaults.last(), Prompter::Answer::Yes);
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_EQ(w->storedNumber(), 3); // the demo library holds two
    const entry::SelfQuota stored = **store->read(3);
    ASSERT_EQ(stored.lines.size(), 4u);
    EXPECT_TRUE(stored.lines[1].bracketed);
    EXPECT_EQ(stored.lines[3].code, "27- 46- 1");
}

// A consumption past what a quota keeps to the cent never reaches the line
// or the unit price: Enter in the box names it and the line waits for one,
// and OK refuses it before the question about saving.
TEST_F(SelfQuotaWindows, AConsumptionThatIsNoneIsRefusedWhenEntered)
{
    auto w = editor();
    w->chooseMode(zbdesr2::Add);
    w->setCodeText(QStringLiteral("50-1-1"));
    w->enterCode();
    QLineEdit* consumption = child<QLineEdit>(w.get(), "deTXT");
    consumption->setFocus();
    const struct {
        const char16_t* typed;
        const char* refusal;
    } cases[] = {
        {u"0.1.5", "消耗量不是数字，请重新输入！"},
        {u"４a7", "消耗量不是数字，请重新输入！"},
        {u"1,5", "消耗量不是数字，请重新输入！"},
        {u"1e20", "消耗量超出范围（绝对值须小于10000000000000），请重新输入！"},
    };
    for (const auto& c : cases) {
        const QString typed = QString::fromUtf16(c.typed);
        SCOPED_TRACE(typed.toStdString());
        prompter.messages.clear();
        guitest::retype(consumption, typed);
        EXPECT_EQ(consumption->text(), typed) << "the box keeps what was typed";
        EXPECT_EQ(w->draft().line(1).consumption, 0) << "the line never holds it";
        EXPECT_EQ(w->unitPriceText(), "0.00");
        libraryui::key(consumption, Qt::Key_Return);
        EXPECT_EQ(prompter.messages, QStringList{QString::fromUtf8(c.refusal)});
        EXPECT_EQ(w->draft().count(), 1) << "no next line is opened";
    }
    const QString refusal = QStringLiteral("消耗量超出范围（绝对值须小于10000000000000），请重新输入！");
    child<QLineEdit>(w.get(), "demctxt")->setText("护轮坎");
    child<QLineEdit>(w.get(), "dedwtxt")->setText("m3");
    w->ok();
    EXPECT_EQ(prompter.messages, (QStringList{refusal, refusal})) << "refused before the question";
    consumption->selectAll();
    libraryui::keyClicks(consumption, QStringLiteral("２"));
    libraryui::key(consumption, Qt::Key_Return);
    EXPECT_EQ(w->draft().line(1).consumption, 2);
    EXPECT_EQ(w->unitPriceText(), "84.00");
}

// The line modes worked with the mouse: the mode's button, then a real
// double-click on a line (the question answered Yes); sort takes two clicks.
TEST_F(SelfQuotaWindows, TheMouseOnTheGridCarriesOutEachLineMode)
{
    auto w = editor();
    w->chooseMode(zbdesr2::Add);
    addLine(*w, "50-1-1", "2");
    addLine(*w, "bc001", "1.5");
    w->escape();
    auto* grid = child<QTableWidget>(w.get(), "Grid1");
    auto mode = [&](const char* button) {
        QTest::mouseClick(child<QPushButton>(w.get(), button), Qt::LeftButton);
        QApplication::processEvents();
    };

    mode("SSCommand2"); // bracket
    guitest::doubleClickCell(grid, 1, 1);
    EXPECT_EQ(grid->item(1, 4)->text(), "(1.500)");
    w->escape();

    mode("depx"); // sort: the first click picks the line, the second its place
    guitest::clickCell(grid, 1, 1);
    guitest::clickCell(grid, 0, 1);
    EXPECT_EQ(w->draft().line(1).code, "BC001");
    w->escape();

    mode("SSCommand1"); // insert
    prompter.answer(Prompter::Answer::Yes);
    guitest::doubleClickCell(grid, 0, 1);
    EXPECT_EQ(w->draft().count(), 3);
    EXPECT_EQ(w->focusWidget(), child<QLineEdit>(w.get(), "gljtxt"));
    w->escape();
    EXPECT_EQ(w->draft().count(), 2);

    mode("repcmd"); // replace
    prompter.answer(Prompter::Answer::Yes);
    guitest::doubleClickCell(grid, 1, 0);
    EXPECT_EQ(prompter.messages.last(), "是否替换当前料机？");
    EXPECT_EQ(w->focusWidget(), child<QLineEdit>(w.get(), "gljtxt"));
    w->escape();

    mode("delcmd"); // delete
    prompter.answer(Prompter::Answer::Yes);
    guitest::doubleClickCell(grid, 0, 1);
    EXPECT_EQ(w->draft().count(), 1);
    EXPECT_EQ(w->draft().line(1).code, "50-  1- 1");
}

// The consumption and price columns widen for the widest figure they hold.
TEST_F(SelfQuotaWindows, TheFigureColumnsHoldTheirWidestFigure)
{
    auto w = editor();
    w->chooseMode(zbdesr2::Add);
    addLine(*w, "50-1-1", "12345.678");
    w->escape();
    QAbstractItemView* grid = child<QTableWidget>(w.get(), "Grid1");
    for (int column : {4, 5})
        EXPECT_GE(child<QTableWidget>(w.get(), "Grid1")->columnWidth(column), grid->sizeHintForColumn(column))
            << column;
}

TEST_F(SelfQuotaWindows, TheLineModesAskFirstAndEscUndoesWhatIsStillOpen)
{
    auto w = editor();
    w->chooseMode(zbdesr2::Add);
    addLine(*w, "50-1-1", "1");
    addLine(*w, "BJ001", "2");
    w->setCodeText("BC001");
    w->enterCode(); // taken, its consumption not yet entered
    w->escape();
    EXPECT_EQ(w->draft().count(), 2);

    // Insert: asked, then a second insert before the consumption is refused; Esc removes it.
    w->chooseMode(zbdesr2::Insert);
    prompter.answer(Prompter::Answer::Yes);
    w->doubleClickRow(1);
    EXPECT_EQ(prompter.messages.last(), "是否在当前位置上插入料机？");
    EXPECT_EQ(prompter.defaults.last(), Prompter::Answer::No);
    EXPECT_EQ(w->draft().count(), 3);
    w->doubleClickRow(2);
    EXPECT_EQ(prompter.messages.last(), "不能插入工料机！");
    w->escape();
    EXPECT_EQ(w->draft().count(), 2);
    EXPECT_EQ(w->draft().line(1).code, "50-  1- 1");

    // Replace and delete ask; No changes nothing.
    w->chooseMode(zbdesr2::Replace);
    prompter.answer(Prompter::Answer::Yes);
    w->doubleClickRow(2);
    w->setCodeText("BC001");
    w->enterCode();
    EXPECT_EQ(w->draft().line(2).code, "BC001");
    w->escape();
    w->chooseMode(zbdesr2::Delete);
    EXPECT_FALSE(child<QPushButton>(w.get(), "gljcx")->isVisible());
    prompter.answer(Prompter::Answer::No);
    w->doubleClickRow(1);
    EXPECT_EQ(w->draft().count(), 2);
    prompter.answer(Prompter::Answer::Yes);
    w->doubleClickRow(1);
    EXPECT_EQ(w->draft().count(), 1);
    w->escape();

    // Sort needs two lines; with one the button only shows as chosen.
    w->chooseMode(zbdesr2::Sort);
    EXPECT_EQ(w->lineMode(), zbdesr2::None);

    // The unit quantity is never 0: checked when the box is left, never while
    // a number is being typed ("0." on the way to "0.5", "-", ".").
    auto* units = child<QLineEdit>(w.get(), "dwsltxt");
    const qsizetype said = prompter.messages.size();
    for (const char* typed : {"0", "0.", "0.5", "", "-", "."}) {
        units->setText(QString::fromLatin1(typed));
        emit units->textEdited(units->text());
        EXPECT_EQ(units->text(), QString::fromLatin1(typed));
    }
    EXPECT_EQ(prompter.messages.size(), said) << "no message while typing";
    const struct {
        const char* typed;
        const char* message;
        const char* kept;
    } leaving[] = {{"", "单位数量为空，单位数量不能为0！", ""},
                   {"0", "单位数量“0”的值为0，单位数量不能为0！", "0"},
                   {"-", "单位数量不是数字，请重新输入！", "-"},
                   {"0.5", "单位数量“0.5”不可用：单位数量须为1至32767之间的整数！", "0.5"},
                   {"100", nullptr, "100"}};
    for (const auto& c : leaving) {
        prompter.messages.clear();
        units->setText(QString::fromLatin1(c.typed));
        w->leaveUnitQuantity();
        EXPECT_EQ(prompter.messages, c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList()) << c.typed;
        EXPECT_EQ(units->text(), QString::fromLatin1(c.kept)) << c.typed;
    }
}

// O.确认 clicked while the unit quantity box holds no number names the box
// once: the click checks the quantity itself, so the focus leaving the box
// for the button asks nothing more (the message came twice).
TEST_F(SelfQuotaWindows, OkClickedFromAWrongUnitQuantityNamesItOnce)
{
    auto w = editor();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    child<QLineEdit>(w.get(), "demctxt")->setText("挡浪墙");
    child<QLineEdit>(w.get(), "dedwtxt")->setText("m3");
    auto* units = child<QLineEdit>(w.get(), "dwsltxt");
    units->setFocus();
    units->selectAll();
    libraryui::keyClicks(units, QStringLiteral("-"));
    ASSERT_EQ(units->text(), "-");
    QTest::mouseClick(child<QPushButton>(w.get(), "OKcmd"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(prompter.messages, QStringList{"单位数量不是数字，请重新输入！"}) << prompter.messages.join('|').toStdString();
    EXPECT_EQ(fixtures::value(library(), "select count(*) from desm where demc = '挡浪墙'").toInt(), 0);

    // Leaving it for another box still checks it.
    prompter.messages.clear();
    units->setFocus();
    child<QLineEdit>(w.get(), "demctxt")->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(prompter.messages, QStringList{"单位数量不是数字，请重新输入！"}) << prompter.messages.join('|').toStdString();
}

// The close box of an editor with changes asks "是否保存？" (Yes the default):
// Yes stores the quota, No drops it, Esc keeps the editor open with it; an
// editor without changes closes at once.
TEST_F(SelfQuotaWindows, TheCloseBoxAsksBeforeDroppingTypedChanges)
{
    {
        auto w = editor();
        EXPECT_TRUE(w->close());
        EXPECT_TRUE(prompter.messages.isEmpty()) << "nothing typed, nothing asked";
    }
    for (const Prompter::Answer answer : {Prompter::Answer::No, Prompter::Answer::Yes}) {
        prompter.messages.clear();
        auto w = editor();
        child<QLineEdit>(w.get(), "demctxt")->setText("挡浪墙");
        child<QLineEdit>(w.get(), "dedwtxt")->setText("m3");
        w->chooseMode(zbdesr2::Add);
        addLine(*w, "50-1-1", "2");
        w->escape();
        prompter.answer(answer);
        EXPECT_TRUE(w->close());
        EXPECT_EQ(prompter.messages, QStringList{"是否保存？"});
        EXPECT_EQ(prompter.defaults.last(), Prompter::Answer::Yes);
        EXPECT_EQ(fixtures::value(library(), "select count(*) from desm where demc = '挡浪墙'").toInt(),
                  answer == Prompter::Answer::Yes ? 1 : 0);
    }
    prompter.messages.clear();
    auto w = editor();
    w->show();
    child<QLineEdit>(w.get(), "demctxt")->setText("挡浪墙二");
    w->chooseMode(zbdesr2::Add);
    addLine(*w, "50-1-1", "2");
    w->escape();
    prompter.answer(Prompter::Answer::Cancel);
    EXPECT_FALSE(w->close());
    EXPECT_EQ(prompter.messages, QStringList{"是否保存？"});
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(child<QLineEdit>(w.get(), "demctxt")->text(), "挡浪墙二");
    EXPECT_EQ(fixtures::value(library(), "select count(*) from desm where demc = '挡浪墙二'").toInt(), 0);
}

TEST_F(SelfQuotaWindows, AnEditRefusedForItsHeaderStillWritesOverTheEditedQuota)
{
    Result<std::optional<QuotaDraft>> loaded = loadLibraryQuota(store->database(), 1, *prices);
    ASSERT_TRUE(loaded.ok() && loaded->has_value());
    auto w = editor(Purpose::Edit, 1);
    w->setDraft(**loaded);
    EXPECT_EQ(w->windowTitle(), "自编定额编辑");
    child<QLineEdit>(w.get(), "dedwtxt")->clear();
    w->ok();
    EXPECT_EQ(prompter.messages.last(), "请输入自编定额单位！");
    child<QLineEdit>(w.get(), "dedwtxt")->setText("m2");
    prompter.answer(Prompter::Answer::Yes);
    w->ok();
    EXPECT_EQ(w->storedNumber(), 1);
    EXPECT_EQ(fixtures::value(library(), "select gcldw from desm where zbdebh=1").toString(), "m2");
    EXPECT_EQ(fixtures::value(library(), "select count(*) from desm").toInt(), 2);
}

TEST_F(SelfQuotaWindows, TheChooserListsByPositionAndHandsThePositionOn)
{
    fixtures::execSql(store->database(), "insert into desm (zbdebh, demc, gcl, gcldw) values (3, null, 100, 'm3')");
    zbdeSELE chooser(prompter, *store);
    ASSERT_TRUE(chooser.load());
    chooser.show();
    EXPECT_EQ(chooser.windowTitle(), "选择自编定额");
    EXPECT_EQ(child<QLabel>(&chooser, "zbsl")->text(), "3");
    auto* list = child<QListWidget>(&chooser, "zbdelist");
    EXPECT_EQ(list->item(2)->text(), "3. ");
    EXPECT_EQ(child<QLabel>(&chooser, "dedw")->text(), "10m3");
    chooser.select(2);
    EXPECT_EQ(child<QLabel>(&chooser, "dedw")->text(), "100m3");
    guitest::shoot(&chooser, "zbdeSELE.png");
    chooser.choose();
    EXPECT_EQ(chooser.chosen(), 3);

    // An empty library: count 0, nothing selected, the choice is 0.
    fixtures::execSql(store->database(), "delete from desm");
    zbdeSELE empty(prompter, *store, zbdeSELE::Order::ByNumber);
    ASSERT_TRUE(empty.load());
    EXPECT_EQ(child<QLabel>(&empty, "zbsl")->text(), "0");
    empty.choose();
    EXPECT_EQ(empty.chosen(), 0);
}

TEST_F(SelfQuotaWindows, TheDeletionWindowAsksThenRenumbers)
{
    zbdekDEL window(prompter, *store);
    ASSERT_TRUE(window.load());
    prompter.messages.clear();
    window.deleteSelected(); // nothing selected yet
    EXPECT_EQ(prompter.messages, QStringList{"请先选择要删除的自编定额！"});
    window.select(0);
    prompter.answer(Prompter::Answer::No);
    window.deleteSelected();
    EXPECT_EQ(fixtures::value(library(), "select count(*) from desm").toInt(), 2);
    window.select(0);
    prompter.answer(Prompter::Answer::Yes);
    prompter.answer(Prompter::Answer::No); // stay
    window.deleteSelected();
    EXPECT_EQ(prompter.messages.last(), "是否返回上级菜单？");
    EXPECT_EQ(fixtures::column(library(), "select zbdebh || demc from desm"), QVariantList{"1橡胶护舷安装（补）"});
    EXPECT_EQ(window.count(), 1);
    EXPECT_EQ(child<QListWidget>(&window, "zbdelist")->currentRow(), -1);
}

// Projects keep the numbers their quotas were entered with while the library
// closes the gap: the question names the quota and says both, and Enter keeps
// the quota.
TEST_F(SelfQuotaWindows, TheDeleteQuestionNamesTheQuotaAndWhatBecomesOfTheNumbers)
{
    zbdekDEL window(prompter, *store);
    ASSERT_TRUE(window.load());
    window.show();
    auto* list = child<QListWidget>(&window, "zbdelist");
    guitest::clickCell(list, 0);
    prompter.messages.clear();
    prompter.answer(Prompter::Answer::No);
    QTest::mouseClick(child<QPushButton>(&window, "DELcmd"), Qt::LeftButton);
    EXPECT_EQ(prompter.messages,
              QStringList{"删除自编定额“1. 护轮坎预制（补）”。\n其后的自编定额编号依次减1（原2号变为1号，依此类推）；"
                          "已录入概预算文件的自编定额保留录入时的编号，不随之改变，按原编号再录入得到的将是改号后的定额。\n"
                          "确认吗？"});
    EXPECT_EQ(prompter.defaults.last(), Prompter::Answer::No);
    EXPECT_EQ(fixtures::value(library(), "select count(*) from desm").toInt(), 2);

    // The last quota renumbers nothing, and the question says no more.
    prompter.messages.clear();
    prompter.answer(Prompter::Answer::No);
    guitest::doubleClickCell(list, 1);
    EXPECT_EQ(prompter.messages, QStringList{"删除自编定额“2. 橡胶护舷安装（补）”。\n"
                                             "已录入概预算文件的自编定额保留录入时的编号，不随之改变。\n确认吗？"});
}

// The chooser and the deletion window take a quota by a double-click with
// the mouse (or Enter in the chooser) on its line.
TEST_F(SelfQuotaWindows, TheMouseChoosesAndDeletesAQuotaByItsLine)
{
    for (bool byEnter : {false, true}) {
        zbdeSELE chooser(prompter, *store);
        ASSERT_TRUE(chooser.load());
        chooser.show();
        auto* list = child<QListWidget>(&chooser, "zbdelist");
        if (byEnter) {
            guitest::clickCell(list, 1);
            QTest::keyClick(list, Qt::Key_Return);
        } else {
            guitest::doubleClickCell(list, 1);
        }
        EXPECT_EQ(chooser.result(), QDialog::Accepted) << byEnter;
        EXPECT_EQ(chooser.chosen(), 2) << byEnter;
    }

    zbdekDEL window(prompter, *store);
    ASSERT_TRUE(window.load());
    window.show();
    prompter.messages.clear();
    prompter.answer(Prompter::Answer::Yes);
    prompter.answer(Prompter::Answer::No); // stay
    guitest::doubleClickCell(child<QListWidget>(&window, "zbdelist"), 1);
    EXPECT_EQ(prompter.messages.size(), 2) << prompter.messages.join(u'|').toStdString();
    EXPECT_EQ(window.count(), 1);
}

TEST_F(SelfQuotaWindows, TheOutputShowsTheSheetOrWritesTheWorkbook)
{
    fileprtBOX1 dialog(state, state.project, prompter);
    QStringList opened;
    dialog.setOpener([&opened](const QString& path) {
        opened.append(path);
        return true;
    });
    const QString pdf = dir.file("自编定额估价表.pdf");
    guitest::whenShown<SheetReportWindow>([this, pdf](SheetReportWindow* sheet) {
        EXPECT_EQ(sheet->objectName(), "zbdeb");
        EXPECT_EQ(sheet->printButton()->text(), "&P.打印");
        sheet->resize(900, 600);
        guitest::shoot(sheet, "zbdeb.png");
        // The button prints (a PDF here) and closes the window.
        prompter.pick(pdf);
        sheet->command1();
        EXPECT_FALSE(sheet->isVisible());
    });
    EXPECT_TRUE(dialog.output());
    EXPECT_EQ(fixtures::value(library(), "select xh from zbgjb where rowid=1").toString(), "1");
    EXPECT_TRUE(QFile::exists(pdf));
    if (const QString shots = qEnvironmentVariable("ZQ_SHOTS_DIR"); !shots.isEmpty()) {
        QFile::remove(shots + "/自编定额估价表.pdf");
        QFile::copy(pdf, shots + "/自编定额估价表.pdf");
    }
    prompter.messages.clear();

    // To Excel where the user says, the fixed name proposed; a cancel writes nothing.
    dialog.setExcel(true);
    EXPECT_TRUE(dialog.output());
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_FALSE(QFile::exists(dir.file("自编定额估价表.xlsx")));
    prompter.pick(dir.file("自编定额估价表.xlsx"));
    EXPECT_TRUE(dialog.output());
    EXPECT_EQ(prompter.saveOffers.last(), dir.file("自编定额估价表.xlsx"));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], dir.file("自编定额估价表.xlsx"));
    EXPECT_TRUE(QFile::exists(opened[0]));
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join("|").toStdString();
    if (const QString shots = qEnvironmentVariable("ZQ_SHOTS_DIR"); !shots.isEmpty()) {
        QFile::remove(shots + "/自编定额估价表.xlsx");
        QFile::copy(opened[0], shots + "/自编定额估价表.xlsx");
    }

    // A library that cannot be valued is reported, and nothing is written.
    QFile::remove(opened[0]);
    fixtures::execSql(store->database(), "drop table zbgjb");
    EXPECT_FALSE(dialog.output());
    EXPECT_FALSE(prompter.messages.isEmpty());
    EXPECT_FALSE(QFile::exists(opened[0]));
}

TEST_F(SelfQuotaWindows, TheLibraryWindowOpensTheEditorModallyForEachPurpose)
{
    zbdekfrm window(state, state.project, state, prompter);
    window.show();
    guitest::shoot(&window, "zbdekfrm.png");
    // m13: the chooser, then the copy in the editor, modal.
    guitest::whenShown<zbdeSELE>([](zbdeSELE* chooser) {
        chooser->select(1);
        guitest::whenShown<zbdesr2>([](zbdesr2* editor) {
            EXPECT_EQ(editor->windowTitle(), "自编定额录入-选自自编定额");
            EXPECT_EQ(editor->draft().count(), 5);
            EXPECT_EQ(child<QLineEdit>(editor, "dwsltxt")->text(), "1");
            editor->reject();
        });
        chooser->choose();
    });
    window.runCommand("m13");
    // m11: an empty editor.
    guitest::whenShown<zbdesr2>([](zbdesr2* editor) {
        EXPECT_EQ(editor->windowTitle(), "自编定额录入-新定额");
        EXPECT_EQ(editor->draft().count(), 0);
        editor->reject();
    });
    window.runCommand("m11");
    // m5: the output dialog with OutputItem 20, back to 0 when it closes.
    guitest::whenShown<fileprtBOX1>([this](fileprtBOX1* output) {
        EXPECT_EQ(state.outputItem, 20);
        guitest::shoot(output, "fileprtBOX1.png");
        output->reject();
    });
    window.runCommand("m5");
    EXPECT_EQ(state.outputItem, 0);
}
