#include "app/ui/gjbdel.h"
#include "app/ui/gjbdr.h"
#include "app/ui/sgdebz.h"
#include "estimate/ui/gjbmodi.h"
#include "estimate/ui/newfile.h"

#include "common/database.h"
#include "common/numtext.h"
#include "estimate/pricing.h"
#include "project/filetasks.h"
#include "project/password.h"
#include "project/resultfile.h"
#include "support/fixtures.h"
#include "support/guihelpers.h"
#include "support/scriptedprompter.h"
#include "support/teststate.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

#include <utility>

namespace {

const QString kRenameRunning = "名称修改尚未结束！请按ESC键先结束名称修改功能";
const QString kSortRunning = "排序功能尚未结束！请按ESC键先结束排序功能";
const QString kQuantityRunning = "工程量修改功能尚未结束！请按ESC键先结束工程量修改功能";
const QString kQuotaEntryOpen = "请先关闭定额输入窗口";

// A project P1 in a working folder with its unit-price file and base-price
// library, and the compilation window on it.
class Sgdebz : public ::testing::Test {
protected:
    void SetUp() override
    {
        state.estimateKind = 1;
        ASSERT_NO_FATAL_FAILURE(fixtures::stockWorkingFolder(work, state));
        ASSERT_TRUE(resultfile::create(fixtures::programDir(), work.path(), fixtures::header("P1")).ok());
        Result<QSqlDatabase> file = db::open(filetasks::kProjectDb, state.project.path);
        ASSERT_TRUE(file.ok());
        project = *file;
    }
    void TearDown() override
    {
        window.reset();
        project = QSqlDatabase();
        db::closeAll();
    }
    void run(const QString& sql, const QVariantList& values = {})
    {
        Status status = db::run(project, sql, values);
        ASSERT_TRUE(status.ok()) << status.text().toStdString();
    }
    // Tables 1..n named T1..Tn with quantity 1 of unit quantity 1.
    void addTables(int n)
    {
        for (int k = 1; k <= n; ++k) {
            run("insert into dejg (gjbxh, demc, delx, degcl, degclsl, tzxs, dejj, descj, debxj) "
                "values (?, ?, ' ', 1, 1, 1, ?, ?, ?)",
                {k, QStringLiteral("T%1").arg(k), 10.0 * k, 11.0 * k, 12.0 * k});
            run("insert into data (gjbxh, ljbh, ljsx, de) values (?, '50-  1- 1', 1, 1)", {k});
        }
    }
    void open()
    {
        window = std::make_unique<sgdebz>(state, state.project, state, prompter, pricing);
        ASSERT_TRUE(window->loadProject());
        window->show();
        QApplication::processEvents();
        project = db::connection(filetasks::kProjectDb);
    }
    QString label(const char* name) { return window->findChild<QLabel*>(name)->text(); }
    QListWidget* list() { return window->findChild<QListWidget*>("List1"); }
    QLineEdit* box() { return window->findChild<QLineEdit*>("gcltxt"); }
    QStringList rows()
    {
        QStringList texts;
        for (int k = 0; k < list()->count(); ++k)
            texts.append(list()->item(k)->text());
        return texts;
    }
    QStringList names()
    {
        QStringList result;
        Result<QSqlQuery> q = db::exec(project, "select demc from dejg order by gjbxh");
        while (q.ok() && q->next())
            result.append(q->value(0).toString());
        return result;
    }
    void press(QWidget* target, int key)
    {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(target, &down);
    }
    void rightClick()
    {
        QWidget* viewport = list()->viewport();
        QMouseEvent event(QEvent::MouseButtonPress, QPointF(5, 5), viewport->mapToGlobal(QPointF(5, 5)),
                          Qt::RightButton, Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    }
    // The window on the project with the libraries quota entry opens, and
    // its quota input window ("&I.输入定额"); null when it did not open.
    newfile* openQuotaEntry()
    {
        for (const char* library : {"hntsj.mdb", "zbdek.mdb", "zqjjk3.mdb", "zqjjk4.mdb"})
            work.stock(library);
        open();
        window->runCommand("m1");
        return window->findChild<newfile*>();
    }
    void pick(int row)
    {
        list()->setCurrentRow(row);
        window->dispatch();
    }

    fixtures::WorkDir work;
    TestState state;
    ScriptedPrompter prompter;
    pricing::PricingState pricing;
    QSqlDatabase project;
    std::unique_ptr<sgdebz> window;
};

} // namespace

TEST_F(Sgdebz, OpeningShowsTheHeaderTheListAndTheFirstTable)
{
    addTables(12);
    run("update dejg set delx='*', debh=2001, dedw='m3', degcl=0.5 where gjbxh=1");
    run("insert into gystableres (gclb) values ('二类工程')");
    run("insert into qfhzb1 (qfid) values (0)");
    run("update info set wh=-1, djdq=7, gljfx_id=1");
    run("delete from dejg where gjbxh=5"); // a gap: renumbered on opening
    open();
    EXPECT_FALSE(state.project.feesCalculated);
    EXPECT_TRUE(state.project.labourAnalysisDone);
    EXPECT_EQ(window->windowTitle(), "编制文件");
    EXPECT_EQ(label("Label13"), "工程名称:测试工程P1");
    EXPECT_EQ(label("Label15"), "工程代号:P1");
    EXPECT_EQ(label("bzr"), "张三");
    EXPECT_EQ(label("jhr"), "李四");
    EXPECT_EQ(label("djqh"), "7");
    EXPECT_EQ(label("gclx"), "工程概算");
    EXPECT_EQ(label("Label17"), "工程未取费"); // qfid 0, although there is a fee result
    EXPECT_EQ(label("Label19"), "外海");
    EXPECT_TRUE(state.project.offshoreWorks);
    EXPECT_EQ(label("dqrq"), num::todayText());
    EXPECT_EQ(label("Label1"), "分部分项工程数：11");
    EXPECT_EQ(label("Label2"), "当前序号：1");
    EXPECT_EQ(rows().first(), "1.*  T1");
    EXPECT_EQ(rows().at(4), "5.   T6");
    EXPECT_EQ(rows().at(9), "10.  T11");
    EXPECT_EQ(label("Label9"), "2001");
    EXPECT_EQ(label("Label7"), "单位：m3");
    EXPECT_EQ(label("Label6"), "工程量：0.50");
    EXPECT_EQ(label("Label5"), "水工定额");
    EXPECT_EQ(label("HJ"), "10.00");
    EXPECT_FALSE(list()->isEnabled());
    EXPECT_EQ(state.curTask, 0);
    EXPECT_TRUE(db::isOpen("BasePriceDb"));
    EXPECT_TRUE(db::isOpen("PriceLibDb"));

    // The menu bar of the window, for the main window to show.
    QStringList top;
    for (QAction* a : window->menus()->actions())
        top.append(a->menu() ? a->menu()->objectName() + "|" + a->text() : a->objectName() + "|" + a->text());
    EXPECT_EQ(top, (QStringList{"m1|&I.输入定额", "m2|&M.改工程量", "m3|&E.修改单价", "m4|&C.取费计算", "m5|&P.输出",
                                "m6|&A.概预算调整", "MH|&H.帮助", "m7|&R.返回主菜单"}));
}

TEST_F(Sgdebz, FeeStateAndAnEmptyProject)
{
    run("insert into gystableres (gclb) values ('三类工程')");
    run("insert into qfhzb1 (qfid) values (1)");
    open();
    EXPECT_TRUE(state.project.feesCalculated);
    EXPECT_FALSE(state.project.labourAnalysisDone);
    EXPECT_EQ(label("Label17"), "三类工程");
    EXPECT_EQ(label("Label1"), "分部分项工程数：");
    EXPECT_EQ(label("Label2"), "当前序号：");
    EXPECT_TRUE(list()->isEnabled());
    EXPECT_EQ(list()->count(), 0);
}

TEST_F(Sgdebz, CommandsRefuseWhileATaskHoldsChanges)
{
    addTables(3);
    open();
    const struct {
        const char* start;
        int task;
        QString message;
    } running[] = {{"a3", 12, kRenameRunning}, {"a4", 13, kSortRunning}, {"m2", 20, kQuantityRunning}};
    for (const auto& r : running) {
        SCOPED_TRACE(r.start);
        window->runCommand(r.start);
        ASSERT_EQ(state.curTask, r.task);
        for (const char* command : {"m3", "m4", "a1", "a2", "a5", "a6", "a7", "a8", "a9", "a10", "a11", "a12", "a13"}) {
            prompter.messages.clear();
            window->runCommand(command);
            EXPECT_EQ(prompter.messages, QStringList{r.message}) << command;
            EXPECT_EQ(state.curTask, r.task) << command;
        }
        window->rightButton();
        ASSERT_EQ(state.curTask, 0);
    }

    // The sort command itself is ignored while sorting; quota entry refuses during the three.
    window->runCommand("a4");
    prompter.messages.clear();
    window->runCommand("a4");
    EXPECT_TRUE(prompter.messages.isEmpty());
    window->runCommand("m1");
    EXPECT_EQ(prompter.messages, QStringList{kSortRunning});
    window->rightButton();

    // The quantity command starts afresh during its own task.
    window->runCommand("m2");
    prompter.messages.clear();
    window->runCommand("m2");
    EXPECT_TRUE(prompter.messages.isEmpty());
    EXPECT_EQ(state.curTask, 20);
    window->rightButton();

    // While quota entry is open.
    state.curTask = 60;
    for (const char* command : {"m2", "m3", "m4", "a1", "a5"}) {
        prompter.messages.clear();
        window->runCommand(command);
        EXPECT_EQ(prompter.messages, QStringList{kQuotaEntryOpen}) << command;
    }
    prompter.messages.clear();
    window->runCommand("a2"); // does not refuse while quota entry is open
    EXPECT_TRUE(prompter.messages.isEmpty());
    EXPECT_EQ(state.curTask, 11);
}

TEST_F(Sgdebz, OutputAsksFirstWhenTheFeesAreStale)
{
    addTables(1);
    open();
    window->runCommand("a3");
    prompter.answer(Prompter::Answer::No);
    window->runCommand("m5");
    EXPECT_EQ(prompter.messages,
              QStringList{"文件已经修改或尚未取费！\n某些报表结果可能不正确，需重新取费！\n是否继续？"})
        << "lines break with \\n: a \\r shows as one line";
    prompter.messages.clear();
    prompter.answer(Prompter::Answer::Yes);
    window->runCommand("m5");
    EXPECT_EQ(prompter.messages.size(), 2);
    EXPECT_EQ(prompter.messages.value(1), kRenameRunning);
}

TEST_F(Sgdebz, PickTasksSetTheirCodePromptAndPanel)
{
    addTables(2);
    open();
    const struct {
        const char* command;
        int task;
        const char* prompt;
    } cases[] = {
        {"a2", 11, "双击鼠标选择估价表，按ESC键结束估价表略览！"},
        {"a3", 12, "双击鼠标选择估价表，按ESC键结束估价表名称编辑！"},
        {"a4", 13, "双击鼠标选择估价表，按Esc键结束估价表排序！"},
        {"a5", 14, "双击鼠标选择估价表，按ESC键取消估价表编辑！"},
        {"a7", 16, "双击鼠标修改运距 按ESC键结束运距修改！"},
        {"a8", 17, "双击鼠标修改钢筋含量 按ESC键结束钢筋修改！"},
        {"a13", 101, "双击鼠标选择估价表，按ESC键取消商品混凝土编辑！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        prompter.answer(Prompter::Answer::No); // Esc's save question
        press(list(), Qt::Key_Escape);
        window->runCommand(c.command);
        EXPECT_EQ(state.curTask, c.task);
        EXPECT_EQ(window->status(), QString::fromUtf8(c.prompt));
        EXPECT_TRUE(list()->isEnabled());
        EXPECT_TRUE(window->findChild<QFrame*>("SSFrame1")->isVisible());
        EXPECT_EQ(list()->currentRow(), 0);
        EXPECT_EQ(window->focusWidget(), list()) << "the pick is made with the keyboard at once";
    }
    // The sort started while another task runs has the other prompt.
    press(list(), Qt::Key_Escape);
    window->runCommand("a2");
    window->runCommand("a4");
    EXPECT_EQ(window->status(), "双击鼠标选择需排序的估价表，按Esc键结束估价表排序！");

    // Esc returns to rest.
    prompter.answer(Prompter::Answer::No);
    press(list(), Qt::Key_Escape);
    EXPECT_EQ(state.curTask, 0);
    EXPECT_FALSE(list()->isEnabled());
    EXPECT_FALSE(window->findChild<QFrame*>("SSFrame1")->isVisible());
    EXPECT_EQ(window->status(), "");
}

TEST_F(Sgdebz, QuotaEntryOpensTheEntryWindowOnce)
{
    addTables(2);
    newfile* entry = openQuotaEntry();
    ASSERT_NE(entry, nullptr) << prompter.messages.join('|').toStdString();
    EXPECT_TRUE(entry->isVisible());
    EXPECT_EQ(state.curTask, 60);
    EXPECT_FALSE(window->findChild<QAction*>("m1")->isEnabled()) << "a second entry window cannot be opened";
    entry->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window->findChild<newfile*>(), nullptr);
    EXPECT_TRUE(window->findChild<QAction*>("m1")->isEnabled());
}

// "&H.估价表复制" of quota entry: the copy is listed under the name and with the
// quantity the editor saved it with, and the entry goes on with the number after it.
TEST_F(Sgdebz, ATableCopiedFromQuotaEntryIsListedAsSavedAndEntryGoesOn)
{
    addTables(2);
    run("update dejg set dedw='m3'");
    newfile* entry = openQuotaEntry();
    ASSERT_NE(entry, nullptr) << prompter.messages.join('|').toStdString();
    EXPECT_EQ(entry->findChild<QLabel*>("gjblbl")->text(), "估价表序号: 3");
    entry->findChild<QPushButton*>("Command4")->click();
    EXPECT_FALSE(entry->isVisible());
    EXPECT_EQ(state.curTask, sgdebz::TaskCopyPick);

    // The editor opens on the copy once the pick has written it.
    bool edited = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* editor = qobject_cast<GjbModi*>(QApplication::activeModalWidget());
        if (!editor || edited)
            return;
        edited = true;
        EXPECT_EQ(editor->engine().number(), 3);
        editor->engine().setNameText(QStringLiteral("复制的表"));
        editor->engine().setQuantityText(QStringLiteral("2.5"));
        editor->engine().confirmHeader();
        editor->findChild<QPushButton*>(QStringLiteral("OKcmd"))->click();
        if (editor->isVisible())
            editor->findChild<QPushButton*>(QStringLiteral("CANcmd"))->click(); // refused: fail, not hang
    });
    poll.start();
    pick(0);
    poll.stop();
    ASSERT_TRUE(edited);
    EXPECT_EQ(prompter.messages, QStringList()) << "no table beyond the copy is read";
    EXPECT_EQ(names(), (QStringList{"T1", "T2", "复制的表"}));
    EXPECT_EQ(rows(), (QStringList{"1.   T1", "2.   T2", "3.   复制的表"}));
    EXPECT_EQ(label("Label1"), "分部分项工程数：3");
    // The labels beside the list speak of the copy as saved, not as copied.
    EXPECT_EQ(label("Label2"), "当前序号：3");
    EXPECT_EQ(label("Label6"), "工程量：2.50");
    EXPECT_TRUE(entry->isVisible());
    EXPECT_EQ(entry->findChild<QLabel*>("gjblbl")->text(), "估价表序号: 4");
}

TEST_F(Sgdebz, FeeRunChecks)
{
    addTables(3);
    run("update dejg set degcl=0 where gjbxh<3");
    open();
    window->runCommand("m4");
    EXPECT_EQ(prompter.messages, QStringList{"有2个估价表工程量为0，请先输入工程量"});
    EXPECT_EQ(state.curTask, 0);
    run("delete from data");
    prompter.messages.clear();
    window->runCommand("m4");
    EXPECT_EQ(prompter.messages, QStringList{"没有定额输入!"});
}

TEST_F(Sgdebz, RenameInMemoryThenSaveOrDiscard)
{
    addTables(12);
    run("update dejg set delx='*' where gjbxh=12");
    open();
    window->runCommand("a3");
    prompter.inputText("新十二");
    pick(11);
    EXPECT_EQ(prompter.prompts, QStringList{"请输入新的名称："});
    EXPECT_EQ(rows().at(11), "12.* 新十二");
    pick(0); // Cancel: the old name stays
    EXPECT_EQ(rows().at(0), "1.   T1");
    EXPECT_EQ(names().at(11), "T12");

    // The right button drops the names held in memory.
    window->rightButton();
    EXPECT_EQ(rows().at(11), "12.* T12");
    EXPECT_EQ(state.curTask, 0);

    window->runCommand("a3");
    prompter.inputText("新一");
    pick(0);
    prompter.answer(Prompter::Answer::Yes);
    run("insert into qfhzb1 (qfid) values (1)");
    state.project.feesCalculated = true;
    press(list(), Qt::Key_Escape);
    EXPECT_EQ(prompter.messages.last(), "是否保存已修改的估价表名称？");
    EXPECT_EQ(names().first(), "新一");
    EXPECT_EQ(names().at(11), "T12");
    EXPECT_FALSE(state.project.feesCalculated);
    EXPECT_EQ(db::scalar(project, "select qfid from qfhzb1").value().toInt(), 0);
    EXPECT_EQ(label("Label17"), "工程未取费");
}

// A rename that takes no new name (Cancel, or the same name) leaves nothing
// to save: Esc ends the task without the save question and without touching
// the file; a name longer than a table name holds is cut to its width.
TEST_F(Sgdebz, RenameEndsWithoutAQuestionWhenNoNameChangedAndCutsLongNames)
{
    addTables(2);
    open();
    run("insert into qfhzb1 (qfid) values (1)");
    for (const char* answer : {"", "T1"}) {
        window->runCommand("a3");
        prompter.messages.clear();
        prompter.inputText(QString::fromUtf8(answer));
        pick(0);
        press(list(), Qt::Key_Escape);
        EXPECT_EQ(prompter.messages, QStringList()) << answer;
        EXPECT_EQ(state.curTask, 0);
        EXPECT_EQ(db::scalar(project, "select qfid from qfhzb1").value().toInt(), 1) << "the fee result stays current";
    }

    const QString longName = QString(40, QChar(0x540D)); // 40 Chinese characters, width 80
    window->runCommand("a3");
    prompter.inputText(longName);
    pick(1);
    prompter.answer(Prompter::Answer::Yes);
    press(list(), Qt::Key_Escape);
    EXPECT_EQ(prompter.messages.last(), "是否保存已修改的估价表名称？");
    EXPECT_EQ(names().at(1), longName.left(36));
    EXPECT_EQ(rows().at(1), "2.   " + longName.left(36));
}

TEST_F(Sgdebz, SortPicksMoveTablesAndEscSavesTheOrder)
{
    addTables(6);
    run("insert into fbgc (xh, t1, t2, t3, t4) values (1, 5, 2, 0, 9)");
    run("insert into qfhzb1 (gjbh1, qfid) values ('5', 1)");
    open();
    window->runCommand("a4");
    pick(4);
    EXPECT_EQ(window->status(), "双击鼠标选择位置，按Esc键结束估价表排序！");
    EXPECT_EQ(rows().at(1), "2.   T2"); // the first pick only changes the prompt
    pick(1);
    EXPECT_EQ(window->status(), "双击鼠标选择需排序的估价表，按Esc键结束估价表排序！");
    EXPECT_EQ(rows(), (QStringList{"1.   T1", "2.   T5", "3.   T2", "4.   T3", "5.   T4", "6.   T6"}));

    // A first pick left pending is dropped with the task.
    pick(3);
    window->rightButton();
    EXPECT_EQ(rows().at(1), "2.   T2"); // the stored order again
    window->runCommand("a4");
    pick(4);
    pick(1);
    EXPECT_EQ(rows().at(1), "2.   T5");

    prompter.answer(Prompter::Answer::Yes);
    press(list(), Qt::Key_Escape);
    EXPECT_EQ(prompter.messages.last(), "是否保存排序结果？");
    EXPECT_EQ(names(), (QStringList{"T1", "T5", "T2", "T3", "T4", "T6"}));
    EXPECT_EQ(db::scalar(project, "select t1 || ',' || t2 || ',' || t3 || ',' || t4 from fbgc").value().toString(),
              "2,3,0,9");
    EXPECT_EQ(db::scalar(project, "select gjbh1 from qfhzb1").value().toString(), "2");
    EXPECT_EQ(db::scalar(project, "select qfid from qfhzb1").value().toInt(), 0);
    EXPECT_EQ(state.curTask, 0);
}

TEST_F(Sgdebz, QuantityTaskTakesQuantitiesAndSavesThem)
{
    addTables(3);
    run("update dejg set degclsl=100, degcl=200, dejj=40.1, tzxs=1.05 where gjbxh=1");
    run("insert into qfhzb1 (qfid) values (1)");
    run("update info set gljfx_id=1");
    open();
    window->runCommand("m2");
    EXPECT_EQ(state.curTask, 20);
    EXPECT_TRUE(box()->isVisibleTo(window.get()));
    EXPECT_EQ(box()->text(), "200.00");
    // The amount of the whole quantity as the documents price the table:
    // 40.1 x 1.05 per 100 is 0.42 a unit, 84 for 200 (not 80.20, the unit
    // price unrounded and without the coefficient).
    EXPECT_EQ(label("HJ"), "84.00");
    EXPECT_EQ(window->status(), "按ENTER键确认修改的工程量，按ESC键结束！");

    box()->setText("250");
    press(box(), Qt::Key_Return);
    EXPECT_EQ(list()->currentRow(), 1);
    EXPECT_EQ(box()->text(), "1.00");
    press(box(), Qt::Key_Up);
    EXPECT_EQ(label("HJ"), "105.00");
    press(box(), Qt::Key_Down);
    press(box(), Qt::Key_Down);
    box()->setText("2.456");
    press(box(), Qt::Key_Return);
    EXPECT_EQ(list()->currentRow(), 2); // the last row stays selected

    prompter.answer(Prompter::Answer::Yes);
    press(box(), Qt::Key_Escape);
    EXPECT_EQ(prompter.messages.last(), "是否保存已修改的工程量结果？");
    Result<QSqlQuery> q = db::exec(project, "select degcl from dejg order by gjbxh");
    QStringList stored;
    while (q->next())
        stored.append(q->value(0).toString());
    EXPECT_EQ(stored, (QStringList{"250", "1", "2.456"}));
    EXPECT_EQ(db::scalar(project, "select gljfx_id from info").value().toInt(), 0);
    EXPECT_FALSE(box()->isVisibleTo(window.get()));
    EXPECT_EQ(state.curTask, 0);
}

// The quantity box keeps what is typed, key by key; Enter refuses a text that
// is no quantity (an emptied box among them) naming the box, the row and its
// quantity kept, so Esc then has nothing to save.
TEST_F(Sgdebz, AQuantityTypedThatIsNoneIsRefusedNamingTheBox)
{
    addTables(2);
    open();
    window->activateWindow();
    QApplication::processEvents();
    window->runCommand("m2");
    const struct {
        const char16_t* typed;
        const char* refusal;
    } cases[] = {
        {u"7.5.1", "工程量不是数字，请重新输入！"},
        {u"４a7", "工程量不是数字，请重新输入！"},
        {u"1e", "工程量不是数字，请重新输入！"},
        {u"", "工程量不能为空，请重新输入！"},
        {u"1e20", "工程量超出范围（绝对值须小于10000000000000），请重新输入！"},
    };
    for (const auto& c : cases) {
        const QString typed = QString::fromUtf16(c.typed);
        SCOPED_TRACE(typed.toStdString());
        prompter.messages.clear();
        guitest::retype(box(), typed);
        EXPECT_EQ(box()->text(), typed) << "the box keeps what was typed";
        EXPECT_TRUE(prompter.messages.isEmpty());
        QTest::keyClick(box(), Qt::Key_Return);
        EXPECT_EQ(prompter.messages, QStringList{QString::fromUtf8(c.refusal)});
        EXPECT_EQ(list()->currentRow(), 0);
        EXPECT_TRUE(box()->hasFocus());
        EXPECT_DOUBLE_EQ(window->session().table(0).degcl, 1);
    }
    prompter.messages.clear();
    QTest::keyClick(box(), Qt::Key_Escape);
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
    EXPECT_EQ(db::scalar(project, "select degcl from dejg where gjbxh=1").value().toDouble(), 1);
}

// A quantity is stored as typed, to the three decimals entry keeps, and the
// side panel shows it so, with its leading zero; a negative one is kept as a
// deduction and said to be one. A quantity stored as 0 is refused as entry
// refuses it, and the box keeps it.
TEST_F(Sgdebz, TheQuantityTaskStoresAndShowsAQuantityAsTyped)
{
    const struct {
        const char* typed;
        double stored;
        const char* shown;
    } cases[] = {
        {"3.333", 3.333, "工程量：3.333"},         {"33.333", 33.333, "工程量：33.333"},
        {"12500.125", 12500.125, "工程量：12500.125"}, {"0.125", 0.125, "工程量：0.125"},
        {"1.005", 1.005, "工程量：1.005"},         {"0.005", 0.005, "工程量：0.005"},
        {"0.001", 0.001, "工程量：0.001"},         {"0.5", 0.5, "工程量：0.50"},
        {"-5", -5, "工程量：-5.00（扣减）"},
    };
    const int n = int(std::size(cases));
    addTables(n + 1);
    open();
    window->runCommand("m2");
    for (const char* zero : {"0", "0.0004"}) {
        SCOPED_TRACE(zero);
        prompter.messages.clear();
        box()->setText(zero);
        press(box(), Qt::Key_Return);
        EXPECT_EQ(prompter.messages, QStringList{"工程量不能为0，请重新输入！"});
        EXPECT_EQ(list()->currentRow(), 0);
        EXPECT_EQ(box()->text(), zero);
    }
    for (int k = 0; k < n; ++k) {
        SCOPED_TRACE(cases[k].typed);
        list()->setCurrentRow(k);
        box()->setText(cases[k].typed);
        press(box(), Qt::Key_Return);
        list()->setCurrentRow(k);
        EXPECT_EQ(label("Label6"), cases[k].shown) << "before the save";
    }
    prompter.answer(Prompter::Answer::Yes);
    press(box(), Qt::Key_Escape);
    for (int k = 0; k < n; ++k) {
        SCOPED_TRACE(cases[k].typed);
        EXPECT_DOUBLE_EQ(
            db::scalar(project, "select degcl from dejg where gjbxh=?", {k + 1}).value().toDouble(), cases[k].stored);
        list()->setCurrentRow(k);
        EXPECT_EQ(label("Label6"), cases[k].shown) << "after the save";
    }
    EXPECT_DOUBLE_EQ(db::scalar(project, "select degcl from dejg where gjbxh=?", {n + 1}).value().toDouble(), 1);

    // The box shows the quantity as stored: Enter on it changes nothing.
    window->runCommand("m2");
    list()->setCurrentRow(2);
    EXPECT_EQ(box()->text(), "12500.125");
    press(box(), Qt::Key_Return);
    prompter.messages.clear();
    press(box(), Qt::Key_Escape);
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();

    // A quantity typed and dropped is not shown as the table's.
    window->runCommand("m2");
    box()->setText("7");
    press(box(), Qt::Key_Return);
    prompter.answer(Prompter::Answer::No);
    press(box(), Qt::Key_Escape);
    EXPECT_EQ(label("Label6"), "工程量：3.333");
}

// A quantity task in which no quantity was changed (Enter on a quantity as
// shown changes none) ends on Esc without a question, and the fee result and
// the analysis stay current.
TEST_F(Sgdebz, EscOfAQuantityTaskThatChangedNothingAsksAndMarksNothing)
{
    addTables(2);
    run("insert into qfhzb1 (qfid) values (1)");
    run("update info set gljfx_id=1");
    open();
    ASSERT_TRUE(state.project.feesCalculated);
    window->runCommand("m2");
    press(box(), Qt::Key_Return);
    press(box(), Qt::Key_Escape);
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
    EXPECT_EQ(db::scalar(project, "select qfid from qfhzb1").value().toInt(), 1);
    EXPECT_EQ(db::scalar(project, "select gljfx_id from info").value().toInt(), 1);
    EXPECT_TRUE(state.project.feesCalculated);
    EXPECT_FALSE(box()->isVisibleTo(window.get()));
    EXPECT_EQ(state.curTask, 0);
}

// The quantity task started while the output window waits for the table of
// its display 6: Esc asks and saves as always, hides the box, and then shows
// the output window again.
TEST_F(Sgdebz, EscOfAQuantityTaskDuringAReportPickSavesAndReturnsToTheOutputWindow)
{
    addTables(2);
    open();
    window->startReportPick(output::Code::UnitValuationView, QStringLiteral("请选择估价表"));
    window->runCommand("m2");
    ASSERT_EQ(state.curTask, 20);
    box()->setText("250");
    press(box(), Qt::Key_Return);
    bool outputShown = false;
    guitest::whenShown<QDialog>([&outputShown](QDialog* output) {
        outputShown = true;
        output->reject();
    });
    prompter.answer(Prompter::Answer::Yes);
    press(box(), Qt::Key_Escape);
    EXPECT_TRUE(prompter.messages.contains("是否保存已修改的工程量结果？")) << prompter.messages.join('|').toStdString();
    EXPECT_EQ(db::scalar(project, "select degcl from dejg where gjbxh=1").value().toDouble(), 250);
    EXPECT_FALSE(box()->isVisibleTo(window.get()));
    EXPECT_TRUE(outputShown);

    // The next display-6 pick shows the table double-clicked.
    window->startReportPick(output::Code::UnitValuationView, QStringLiteral("请选择估价表"));
    QString shownTable;
    guitest::whenShown<QDialog>([&shownTable](QDialog* view) {
        shownTable = view->objectName();
        view->reject();
    });
    guitest::doubleClickCell(list(), 1);
    EXPECT_EQ(shownTable, "prtGJB");
}

TEST_F(Sgdebz, QuantitiesTypedAndDroppedAreNotSaved)
{
    addTables(2);
    run("insert into qfhzb1 (qfid) values (1)");
    open();
    window->runCommand("m2");
    box()->setText("7");
    press(box(), Qt::Key_Return);
    rightClick(); // ends without a question and restores the records
    EXPECT_EQ(state.curTask, 0);
    EXPECT_DOUBLE_EQ(window->session().table(0).degcl, 1);

    // A later save writes only what was changed in its own task.
    window->runCommand("m2");
    list()->setCurrentRow(1);
    box()->setText("3");
    press(box(), Qt::Key_Return);
    prompter.answer(Prompter::Answer::Yes);
    press(box(), Qt::Key_Escape);
    EXPECT_EQ(db::scalar(project, "select group_concat(degcl) from dejg").value().toString(), "1.0,3.0");

    // Esc and No write nothing, and the fee result stays current.
    run("update qfhzb1 set qfid=1");
    window->runCommand("m2");
    box()->setText("9");
    press(box(), Qt::Key_Return);
    prompter.answer(Prompter::Answer::No);
    press(box(), Qt::Key_Escape);
    EXPECT_EQ(db::scalar(project, "select group_concat(degcl) from dejg").value().toString(), "1.0,3.0");
    EXPECT_EQ(db::scalar(project, "select qfid from qfhzb1").value().toInt(), 1);
    EXPECT_DOUBLE_EQ(window->session().table(0).degcl, 1);
}

TEST_F(Sgdebz, PriceBasisButtonCycles)
{
    addTables(1);
    run("update dejg set dejj=80, descj=100, debxj=90, tzxs=1.2");
    open();
    window->runCommand("a2");
    QPushButton* button = window->findChild<QPushButton*>("Command3");
    EXPECT_EQ(button->text(), "&J.换价");
    EXPECT_EQ(label("Label8"), "基  价(元)：");
    const std::pair<const char*, const char*> presses[] = {
        {"市场价(元)：", "120.00"}, {"比选价(元)：", "108.00"}, {"基价(元)：", "96.00"}, {"市场价(元)：", "120.00"}};
    for (const auto& [caption, total] : presses) {
        button->click();
        EXPECT_EQ(label("Label8"), QString::fromUtf8(caption));
        EXPECT_EQ(label("HJ"), QString::fromUtf8(total));
    }
}

TEST_F(Sgdebz, HaulAndRebarLookupsAndReadyMixedConcrete)
{
    addTables(3);
    run("update dejg set debh=3528 where gjbxh=1");
    run("update dejg set debh=3001 where gjbxh=2"); // has a rebar rule
    run("update dejg set debh=1001 where gjbxh=3");
    run("insert into data (gjbxh, ljbh, ljsx) values (3, '70-  5-22', 2), (3, '26-  5- 3', 3)");
    open();
    window->runCommand("a7");
    EXPECT_EQ(label("Label11"), "本工程有运距!"); // 3528: no rule row, yet a haul quota
    prompter.messages.clear();
    pick(0);
    EXPECT_TRUE(prompter.messages.isEmpty()); // nothing opens for 3528
    list()->setCurrentRow(2);
    EXPECT_EQ(label("Label11"), "本工程无运距!");
    press(list(), Qt::Key_Escape);

    window->runCommand("a8");
    EXPECT_EQ(label("Label11"), "本工程无钢筋!");
    prompter.messages.clear();
    pick(0);
    EXPECT_TRUE(prompter.messages.isEmpty());
    // The rebar dialog opens for the table with a rule; closed at once, it changes nothing.
    QString shown;
    QTimer::singleShot(0, [&shown] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            shown = dialog->objectName();
            dialog->reject();
        }
    });
    pick(1);
    EXPECT_EQ(label("Label11"), "本工程有钢筋!");
    EXPECT_EQ(shown, "gjtz");
    EXPECT_TRUE(prompter.messages.isEmpty());
    press(list(), Qt::Key_Escape);

    window->runCommand("a13");
    prompter.messages.clear();
    pick(2); // the mixer stands before the first mix
    EXPECT_EQ(prompter.messages, QStringList{"无商品混凝土!"});
}

// The pick tasks worked with the mouse and with Enter on the list, as the
// estimator works them: a rename, a sort's two picks, the editor, the rebar
// dialog and the ready-mixed concrete.
TEST_F(Sgdebz, TheMouseAndEnterOnTheListCarryOutTheTask)
{
    addTables(3);
    run("update dejg set debh=3001 where gjbxh=2"); // has a rebar rule
    for (const char* library : {"hntsj.mdb", "zqjjk3.mdb", "zqjjk4.mdb"})
        work.stock(library);
    open();
    QString shown;
    auto act = [&](int row, bool byEnter, bool modal = false) {
        if (byEnter) {
            guitest::clickCell(list(), row);
            list()->setFocus();
        }
        shown.clear();
        if (modal) {
            // Closed by its close box, once it tells which window it is.
            guitest::whenShown<QWidget>([&shown](QWidget* dialog) {
                shown = dialog->objectName();
                dialog->close();
            });
        }
        if (byEnter)
            QTest::keyClick(list(), Qt::Key_Return);
        else
            guitest::doubleClickCell(list(), row);
        QApplication::processEvents();
    };
    for (bool byEnter : {false, true}) {
        SCOPED_TRACE(byEnter ? "Enter" : "double-click");
        window->runCommand("a3");
        prompter.inputText(byEnter ? "乙" : "甲");
        act(2, byEnter);
        EXPECT_EQ(rows().at(2), byEnter ? "3.   乙" : "3.   甲");
        guitest::clickCell(list(), 0, 0, Qt::RightButton); // the right button ends the task
        EXPECT_EQ(state.curTask, 0);
        EXPECT_EQ(rows().at(2), "3.   T3") << "and drops the name held in memory";

        window->runCommand("a4");
        act(2, byEnter);
        act(0, byEnter);
        EXPECT_EQ(rows(), (QStringList{"1.   T3", "2.   T1", "3.   T2"}));
        guitest::clickCell(list(), 0, 0, Qt::RightButton); // the right button ends the task

        for (const auto& [command, expected] : {std::pair{"a5", "GjbModi"}, std::pair{"a8", "gjtz"}}) {
            window->runCommand(command);
            act(1, byEnter, true);
            EXPECT_EQ(shown, QString::fromLatin1(expected))
                << command << prompter.messages.join(u"|").toStdString();
            guitest::clickCell(list(), 0, 0, Qt::RightButton); // the right button ends the task
        }

        window->runCommand("a13");
        prompter.messages.clear();
        act(0, byEnter);
        EXPECT_EQ(prompter.messages, QStringList{"无商品混凝土!"});
        guitest::clickCell(list(), 0, 0, Qt::RightButton); // the right button ends the task
    }
}

TEST_F(Sgdebz, DeletionDialogDeletesTheSelectedTables)
{
    addTables(5);
    run("insert into fbgc (xh, t1, t2, t3, t4, t5) values (1, 1, 2, 3, 4, 5)");
    open();
    guitest::whenShown<gjbdel>([this](gjbdel* dialog) {
        // A failed check must not leave the dialog open.
        auto close = qScopeGuard([dialog] { if (dialog->isVisible()) dialog->reject(); });
        EXPECT_EQ(dialog->windowTitle(), "估价表删除");
        QListWidget* choices = dialog->findChild<QListWidget*>("List1");
        ASSERT_EQ(choices->count(), 5);
        EXPECT_EQ(choices->item(3)->text(), "4.   T4");
        choices->item(1)->setSelected(true);
        choices->item(2)->setSelected(true);
        prompter.answer(Prompter::Answer::Yes);
        dialog->deleteSelected();
        EXPECT_EQ(prompter.messages.last(), "是否删除估价表?");
    });
    window->runCommand("a6");
    EXPECT_EQ(rows(), (QStringList{"1.   T1", "2.   T4", "3.   T5"}));
    EXPECT_EQ(label("Label1"), "分部分项工程数：3");
    EXPECT_EQ(list()->currentRow(), -1);
    EXPECT_EQ(db::scalar(project, "select t1 || ',' || t2 || ',' || t3 || ',' || t4 from fbgc").value().toString(),
              "1,2,3,0");
    EXPECT_FALSE(state.project.feesCalculated);

    // No table is selected now: the labels and the side panel name none.
    const std::pair<const char*, const char*> cleared[] = {
        {"Label2", "当前序号："}, {"Label9", ""},  {"Label7", "单位："}, {"Label6", "工程量："},
        {"Label5", "定额类型"},   {"HJ", ""},      {"rgf", ""},         {"clf", ""},
        {"cjf", ""},
    };
    for (const auto& [name, text] : cleared)
        EXPECT_EQ(label(name), QString::fromUtf8(text)) << name;

    guitest::whenShown<gjbdel>([this](gjbdel* all) {
        auto close = qScopeGuard([all] { if (all->isVisible()) all->reject(); });
        for (int k = 0; k < 3; ++k)
            all->findChild<QListWidget*>("List1")->item(k)->setSelected(true);
        prompter.answer(Prompter::Answer::Yes);
        all->deleteSelected();
    });
    window->runCommand("a6");
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_EQ(label("Label1"), "分部分项工程数：0");
}

TEST_F(Sgdebz, ImportAppendsTheTableAndCopiesItsSupplementaryItems)
{
    addTables(7);
    fixtures::WorkDir other;
    other.stock("bccl.mdb");
    ASSERT_TRUE(resultfile::create(fixtures::programDir(), other.path(), fixtures::header("S1")).ok());
    {
        Result<QSqlDatabase> s = db::open("setup-source", resultfile::path(other.path(), "S1"));
        ASSERT_TRUE(s.ok());
        ASSERT_TRUE(db::run(*s, "insert into dejg (gjbxh, demc, degcl) values (1, '甲', 2), (2, '乙', 3.5)").ok());
        ASSERT_TRUE(db::run(*s, "insert into data (gjbxh, ljbh, ljsx) values (2, 'BC001', 1), (2, 'BC009', 2)").ok());
        ASSERT_TRUE(db::run(*s, "insert into upass (password) values (?)", {password::hash("pw")}).ok());
        db::close("setup-source");
    }
    {
        Result<QSqlDatabase> lib = db::open("setup-lib", work.file("bccl.mdb"));
        ASSERT_TRUE(lib.ok());
        ASSERT_TRUE(db::run(*lib, "delete from bccltab where clbh='BC001'").ok());
        db::close("setup-lib");
    }
    open();
    // The window opens the import as its command does; every step is taken
    // in the open dialog, whose imports the window lists at once.
    guitest::whenShown<GJBDR>([&](GJBDR* shown) {
        GJBDR& dialog = *shown;
        auto close = qScopeGuard([shown] { shown->reject(); }); // "&F.返回" once the checks are made
        EXPECT_EQ(dialog.windowTitle(), "导入估价表");
        QTableWidget* files = dialog.findChild<QTableWidget*>("Grid1");
        QTableWidget* tables = dialog.findChild<QTableWidget*>("Grid2");
        EXPECT_EQ(files->item(0, 1)->text(), "测试工程P1"); // the working folder first

        // The folder tree opens on the working folder, its parents unfolded.
        auto* tree = dialog.findChild<QTreeView*>("Dir1");
        auto* model = qobject_cast<QFileSystemModel*>(tree->model());
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(QDir(model->filePath(tree->currentIndex())), QDir(work.path()));
        for (QModelIndex parent = tree->currentIndex().parent(); parent.isValid(); parent = parent.parent())
            EXPECT_TRUE(tree->isExpanded(parent)) << model->filePath(parent).toStdString();

        dialog.chooseFile(0);
        EXPECT_EQ(prompter.messages.last(), "不能导入本身的估价表！");

        dialog.changeFolder(other.path());
        EXPECT_EQ(files->item(0, 1)->text(), "测试工程S1(有密码)");
        EXPECT_TRUE(GJBDR::copySuppItems());
        prompter.inputText("wrong");
        dialog.chooseFile(0);
        EXPECT_EQ(prompter.messages.last(), "密码不正确!");
        EXPECT_EQ(tables->rowCount(), 0);
        dialog.importRow(0); // nothing to import from
        EXPECT_EQ(window->session().count(), 7);

        prompter.inputText("pw");
        dialog.chooseFile(0);
        ASSERT_EQ(tables->rowCount(), 2);
        EXPECT_EQ(tables->item(1, 1)->text(), "乙");
        EXPECT_EQ(tables->item(1, 2)->text(), "3.5");

        prompter.messages.clear();
        prompter.answer(Prompter::Answer::Yes); // 是否导入该估价表?
        prompter.answer(Prompter::Answer::Yes); // 是否继续？
        dialog.importRow(1);
        EXPECT_EQ(prompter.messages, (QStringList{"是否导入该估价表?", "是否继续？"}));
        EXPECT_EQ(rows().last(), "8.  乙");
        EXPECT_EQ(list()->currentRow(), 7);
        EXPECT_EQ(label("Label1"), "分部分项工程数：8");
        EXPECT_EQ(db::scalar(project, "select count(*) from data where gjbxh=8").value().toInt(), 2);
    });
    window->runCommand("a11");
    Result<QSqlDatabase> lib = db::open("check-lib", work.file("bccl.mdb"));
    ASSERT_TRUE(lib.ok());
    EXPECT_EQ(db::scalar(*lib, "select clmc from bccltab where clbh='BC001'").value().toString(), "橡胶止水带");
    db::close("check-lib");
}

// The import worked with the mouse: a double-click on a file lists its
// tables, one on a table imports it (after its questions).
TEST_F(Sgdebz, TheImportTakesTheFileAndTheTableDoubleClicked)
{
    addTables(1);
    fixtures::WorkDir other;
    ASSERT_TRUE(resultfile::create(fixtures::programDir(), other.path(), fixtures::header("S1")).ok());
    fixtures::withFile(resultfile::path(other.path(), "S1"), [](const QSqlDatabase& s) {
        fixtures::execSql(s, "insert into dejg (gjbxh, demc, degcl) values (1, '甲', 2), (2, '乙', 3.5);\n"
                             "insert into data (gjbxh, ljbh, ljsx) values (2, '50-  1- 1', 1);\n");
    });
    open();
    bool shown = false;
    guitest::whenShown<GJBDR>([&](GJBDR* dialog) {
        shown = true;
        auto close = qScopeGuard([dialog] { dialog->reject(); });
        dialog->changeFolder(other.path());
        guitest::doubleClickCell(dialog->findChild<QTableWidget*>("Grid1"), 0, 1);
        auto* tables = dialog->findChild<QTableWidget*>("Grid2");
        ASSERT_EQ(tables->rowCount(), 2);
        prompter.answer(Prompter::Answer::Yes); // 是否导入该估价表?
        prompter.answer(Prompter::Answer::No);  // 是否继续？
        guitest::doubleClickCell(tables, 1, 1);
    });
    window->runCommand("a11");
    EXPECT_TRUE(shown);
    EXPECT_EQ(rows().last(), "2.  乙");
}

// A project and its save-as copy bear one name: the code beside it tells
// them apart.
TEST_F(Sgdebz, TheImportListsEachFileWithItsCode)
{
    addTables(1);
    fixtures::WorkDir other;
    for (const char* code : {"S1", "S1B"}) {
        ProjectHeader h = fixtures::header(code);
        h.gcmc = QStringLiteral("码头工程");
        ASSERT_TRUE(resultfile::create(fixtures::programDir(), other.path(), h).ok());
    }
    open();
    bool shown = false;
    guitest::whenShown<GJBDR>([&](GJBDR* dialog) {
        shown = true;
        auto close = qScopeGuard([dialog] { dialog->reject(); });
        dialog->changeFolder(other.path());
        QTableWidget* files = dialog->findChild<QTableWidget*>("Grid1");
        ASSERT_EQ(files->columnCount(), 3);
        EXPECT_EQ(files->horizontalHeaderItem(2)->text(), "工程代号");
        ASSERT_EQ(files->rowCount(), 2);
        for (int r = 0; r < 2; ++r)
            EXPECT_EQ(files->item(r, 1)->text(), "码头工程") << r;
        EXPECT_EQ(files->item(0, 2)->text(), "S1");
        EXPECT_EQ(files->item(1, 2)->text(), "S1B");
    });
    window->runCommand("a11");
    EXPECT_TRUE(shown);
}

TEST_F(Sgdebz, TheHeaderWindowsOkWritesTheTrimmedNameAndTheClassGroup)
{
    addTables(1);
    work.stock("zqjjk3.mdb");
    open();
    window->runCommand("a1");
    auto* header = window->findChild<QDialog*>("GcmcMod");
    ASSERT_NE(header, nullptr);
    header->findChild<QLineEdit*>("mc")->setText("  新名称  ");
    header->findChild<QCheckBox*>("Check1")->setChecked(true);
    header->findChild<QComboBox*>("Combo1")->setCurrentIndex(0);
    header->findChild<QPushButton*>("OK_cmd")->click();
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
    EXPECT_EQ(label("Label13"), "工程名称:新名称");
    EXPECT_EQ(label("Label17"), "3,4类工程");
}
