/*
 * Runs the compilation window's model against a real project file, with a recording view and
 * scripted answers in place of the user. A test writes rows with SQL, loads, starts a task, picks
 * rows and ends the task with escape or the right button. The checks compare the model's row
 * texts, what the view was told and what the file holds. Renames, moves and quantities stay in the
 * model until the save question is answered Yes, so list and file differ on purpose while a task
 * runs.
 */
#include "estimate/compilationmodel.h"

#include "common/database.h"
#include "common/numtext.h"
#include "estimate/pricing.h"
#include "project/filetasks.h"
#include "project/resultfile.h"
#include "support/fixtures.h"
#include "support/scriptedprompter.h"
#include "support/teststate.h"

#include <QSqlDatabase>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace compilation;

namespace {

// The compilation window as the model sees it: what it is told to show, and
// the windows it asks for, with scripted answers.
class RecordingView : public View {
public:
    void showHeader(const HeaderTexts& texts) override { header = texts; }
    void showCount(const QString& text) override { count = text; }
    void showCurrent(const QString& text) override { current = text; }
    void showBasis(const QString& caption) override { basis = caption; }
    void showAmounts(const std::array<QString, 4>& texts) override { amounts = texts; }
    void showList() override { ++listings; }
    void showRow(int row) override { rewritten.append(row); }
    void addRow(int row) override { added.append(row); }
    // Shares `row` with selectRow: a test sets it to stand for the user's choice, and reads it to
    // see where the model has moved the selection.
    int currentRow() const override { return row; }
    void selectRow(int r) override { row = r; }
    void showSelected(int r) override { shown.append(r); }
    void setStatus(const QString& text) override { status = text; }
    void showHint() override { hintShown = true; }
    void setHint(const QString& text) override { hint = text; }
    void clearHint() override { hint.clear(); }
    void hideHint() override { hintShown = false; }
    // Selects the first row as a pick starts, so a test that needs another row must set it
    // afterwards, as pick() does.
    void showPick(const QString& prompt) override
    {
        listEnabled = true;
        status = prompt;
        row = 0;
    }
    void hidePanel() override {}
    void showQuantityPanel() override
    {
        listEnabled = true;
        quantityBoxShown = true;
    }
    void hideQuantityBox() override { quantityBoxShown = false; }
    void enableList(bool enabled) override { listEnabled = enabled; }

    // Logs the call as text, for example "edit 2" or "edit 2 new", and returns the scripted
    // `rewrites`, which tells the model whether the table was changed.
    bool editTable(int number, editor::TableOrigin origin) override
    {
        windows.append(QStringLiteral("edit %1%2").arg(number).arg(origin == editor::TableOrigin::New ? " new" : ""));
        return rewrites;
    }
    bool editReadyMixed(int number) override
    {
        windows.append(QStringLiteral("ready-mixed %1").arg(number));
        return rewrites;
    }
    void printTable(int number) override { windows.append(QStringLiteral("print %1").arg(number)); }
    bool adjustHaul(int number, bool own) override
    {
        windows.append(QStringLiteral("haul %1%2").arg(number).arg(own ? " own" : ""));
        return rewrites;
    }
    bool adjustRebar(int number) override
    {
        windows.append(QStringLiteral("rebar %1").arg(number));
        return rewrites;
    }
    void showOutputWindow() override { windows.append(QStringLiteral("output")); }
    void copyPickEnded(bool copied) override { copyEnds.append(copied); }
    void tablesChanged() override { ++tableChanges; }

    HeaderTexts header;
    QString count, current, basis, status, hint;
    std::array<QString, 4> amounts;
    int listings = 0;
    // Row numbers in the order the calls came. They pile up over a test, so clear them before the
    // step to be checked.
    QList<int> rewritten, added, shown;
    // No row is selected until the model selects one, so a 0 after loading shows that the model
    // did it.
    int row = -1;
    bool hintShown = false;
    // Starts as true, so a false after loading proves that the model switched the list off.
    bool listEnabled = true;
    bool quantityBoxShown = false;
    bool rewrites = false; // what the task windows answer
    QStringList windows;
    QList<bool> copyEnds;
    int tableChanges = 0;
};

class CompilationModel : public ::testing::Test {
protected:
    void SetUp() override
    {
        state.estimateKind = 2;
        // A fatal failure inside a helper ends only that helper; the macro makes it end the set-up
        // too.
        ASSERT_NO_FATAL_FAILURE(fixtures::stockWorkingFolder(work, state));
        ASSERT_TRUE(resultfile::create(fixtures::programDir(), work.path(), fixtures::header("P1")).ok());
        Result<QSqlDatabase> file = db::open(filetasks::kProjectDb, state.project.path);
        ASSERT_TRUE(file.ok());
        project = *file;
    }
    void TearDown() override
    {
        // Lets go of the fixture's handle before the connections are closed, since Qt wants no
        // copy of a connection in use when it is removed.
        project = QSqlDatabase();
        db::closeAll();
    }
    void run(const QString& sql, const QVariantList& values = {})
    {
        Status status = db::run(project, sql, values);
        ASSERT_TRUE(status.ok()) << status.text().toStdString();
    }
    // Tables 1..n named T1..Tn, quantity 1, quota 1000 + k, base price 10 k.
    void addTables(int n)
    {
        // With k = 3 the table is T3 with quota 1003 and prices 30, 33 and 36, so its values still
        // tell which table it was after it has been renumbered or moved.
        for (int k = 1; k <= n; ++k) {
            run("insert into dejg (gjbxh, demc, delx, debh, dedw, degcl, degclsl, tzxs, dejj, descj, debxj) "
                "values (?, ?, ' ', ?, 'm3', 1, 1, 1, ?, ?, ?)",
                {k, QStringLiteral("T%1").arg(k), 1000 + k, 10.0 * k, 11.0 * k, 12.0 * k});
            // Each table gets one line, and it does not count as ready-mixed concrete, which the
            // dispatch test relies on.
            run("insert into data (gjbxh, ljbh, ljsx, de) values (?, '50-  1- 1', 1, 1)", {k});
        }
    }
    void load()
    {
        ASSERT_TRUE(model.load()) << prompter.messages.join('|').toStdString();
        // Fetches the connection again by name, so the SQL a test runs after loading goes through
        // the one that carries the project's name then.
        project = db::connection(filetasks::kProjectDb);
    }
    // The list as the model holds it, with changes not yet saved; names() reads the file instead.
    // Comparing the two shows whether a change is held or written.
    QStringList rows() const
    {
        QStringList texts;
        for (int k = 0; k < model.session().count(); ++k)
            texts.append(model.rowText(k));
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
    // Stands for a double-click. Rows count from 0 and tables from 1, so pick(2) acts on table 3.
    void pick(int row)
    {
        view.row = row;
        model.dispatch();
    }

    fixtures::WorkDir work;
    TestState state;
    ScriptedPrompter prompter;
    pricing::PricingState pricing;
    QSqlDatabase project;
    RecordingView view;
    // Declared last because it is built from the members above; it is also destroyed before them.
    Model model{state, state.project, state, prompter, pricing, view};
};

} // namespace

TEST_F(CompilationModel, LoadListsTheTablesRenumberedAndTellsTheHeader)
{
    addTables(4);
    // The letter shows right after the number: "1.*  T1" against "2.   T3" for a blank one.
    run("update dejg set delx='*' where gjbxh=1");
    run("delete from dejg where gjbxh=2"); // a gap: numbered again on loading
    // These two values come back in the header below: wh=-1 as the sea text and djdq=7 as the
    // region.
    run("update info set wh=-1, djdq=7");
    load();
    EXPECT_EQ(rows(), (QStringList{"1.*  T1", "2.   T3", "3.   T4"}));
    EXPECT_EQ(view.count, "分部分项工程数：3");
    EXPECT_EQ(view.current, "当前序号：1");
    EXPECT_EQ(view.row, 0);
    EXPECT_FALSE(view.listEnabled);
    EXPECT_EQ(state.curTask, TaskNone);
    // Tables 1, 3 and 4 were left, so 1,2,3 here shows that the gap was closed in the file too,
    // not just in the list.
    EXPECT_EQ(db::scalar(project, "select group_concat(gjbxh) from dejg").value().toString(), "1,2,3");

    const HeaderTexts& h = model.header();
    EXPECT_EQ(view.header.name, h.name);
    EXPECT_EQ(h.name, "工程名称:测试工程P1");
    EXPECT_EQ(h.code, "工程代号:P1");
    EXPECT_EQ(h.author, "张三");
    EXPECT_EQ(h.checker, "李四");
    EXPECT_EQ(h.region, "7");
    EXPECT_EQ(h.kind, "工程预算");
    EXPECT_EQ(h.sea, "外海");
    EXPECT_EQ(h.today, num::todayText());
    EXPECT_EQ(h.feeState, "工程未取费");

    // The selected table's labels, and none selected.
    const std::optional<SelectedTexts> second = model.selectedTexts(1);
    // Index 1 is the second row, which was table 3 before loading: the label counts 2, while quota
    // 1003 and base price 30.00 still come from k = 3.
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->current, "当前序号：2");
    EXPECT_EQ(second->quota, "1003");
    EXPECT_EQ(second->unit, "单位：m3");
    EXPECT_EQ(second->quantity, "工程量：1.00");
    EXPECT_EQ(second->kind, "水工定额");
    ASSERT_TRUE(second->amounts.has_value());
    EXPECT_EQ(second->amounts->at(0), "30.00");
    // Three rows have the indexes 0 to 2, so 3 is past the end and gives no texts instead of
    // failing.
    EXPECT_FALSE(model.selectedTexts(3).has_value());
    EXPECT_EQ(Model::noneSelected().current, "当前序号：");
    EXPECT_EQ(Model::noneSelected().amounts->at(0), "");
}

// The fee state names the works class of the fee result while the fees are
// current, and the header window's group after it saved.
TEST_F(CompilationModel, FeeStateFollowsTheFeeResult)
{
    run("insert into gystableres (gclb) values ('三类工程')");
    // A qfid of 1 marks the fee result as current; only then is the class name from gystableres
    // shown.
    run("insert into qfhzb1 (qfid) values (1)");
    load();
    EXPECT_EQ(view.header.feeState, "三类工程");
    // This project has no tables, and the label then ends without a number instead of showing 0.
    EXPECT_EQ(view.count, "分部分项工程数：");

    // The fee result is marked stale in both places that hold the mark, the file here and the
    // project state below.
    run("update qfhzb1 set qfid=0");
    state.project.feesCalculated = false;
    run("update info set gcmc='  改名  ', gclb=3");
    model.refreshHeader();
    EXPECT_EQ(view.header.feeState, "工程未取费");
    EXPECT_EQ(view.header.name, "工程名称:  改名  ");
    // Refreshing shows the stored name with its blanks and the fee state as it was; after a save
    // the name is trimmed and the fee state shows the group for gclb 3.
    model.headerSaved();
    EXPECT_EQ(view.header.name, "工程名称:改名");
    EXPECT_EQ(view.header.feeState, "3,4类工程");
}

// What a double-click on table 2 carries out in each task, and which window it opens.
TEST_F(CompilationModel, DispatchCarriesOutThePickedTask)
{
    addTables(3);
    run("update dejg set debh=3532 where gjbxh=2");
    load();
    const struct {
        int task;
        int outputItem;
        const char* window; // "" when none opens
    } cases[] = {
        {TaskGlance, 0, ""},
        {TaskEdit, 0, "edit 2"},
        {TaskHaul, 0, "haul 2 own"}, // 3532 always opens the haul table of its own
        {TaskRebar, 0, ""},          // no rebar rule for 3532
        {TaskNone, 6, "print 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.task * 100 + c.outputItem);
        view.windows.clear();
        // Sets the task directly instead of through beginPick, so that only the dispatch is
        // tested. With no task set, the output item decides what the double-click does.
        state.curTask = c.task;
        state.outputItem = output::code(c.outputItem);
        pick(1);
        EXPECT_EQ(view.windows.join('|'), QString::fromUtf8(c.window));
        // Ends the task before the next case; the output item is reset by hand as well, or it
        // would still be set when the next task is tried.
        model.rightButton();
        state.outputItem = output::Code::None;
    }

    // A window that rewrote the table: its row and the header follow it.
    state.curTask = TaskEdit;
    // From here on each task window answers that it rewrote the table. The update below stands for
    // what such a window would have written.
    view.rewrites = true;
    view.rewritten.clear();
    view.shown.clear();
    run("update dejg set demc='改过' where gjbxh=2");
    pick(1);
    // Only the picked row is written again, with its text read anew from the file.
    EXPECT_EQ(view.rewritten, QList<int>{1});
    EXPECT_EQ(rows().at(1), "2.   改过");
    EXPECT_EQ(view.shown, QList<int>{1});

    // Ready-mixed concrete only for a table that has some.
    model.rightButton();
    state.curTask = TaskReadyMix;
    view.windows.clear();
    pick(0);
    EXPECT_EQ(prompter.messages.last(), "无商品混凝土!");
    EXPECT_TRUE(view.windows.isEmpty());
    model.rightButton();

    // The ticks of a report pick.
    state.outputItem = output::Code::EstimateTable;
    // A pick during a report toggles the tick: the first sets it on row 2 and the second takes it
    // off. pickedTables() gives table numbers, so row 2 comes back as 3.
    pick(2);
    EXPECT_EQ(rows().at(2), "√3.   T3");
    EXPECT_EQ(model.pickedTables(), std::vector<int>{3});
    pick(2);
    EXPECT_TRUE(model.pickedTables().empty());
}

TEST_F(CompilationModel, RenameAndSortPicksAndEscSavesThem)
{
    addTables(4);
    load();
    model.beginPick(TaskRename);
    EXPECT_EQ(state.curTask, TaskRename);
    EXPECT_EQ(view.status, "双击鼠标选择估价表，按ESC键结束估价表名称编辑！");
    // The answer must be in place before the pick, which asks for the new name at once.
    prompter.inputText("新名");
    pick(2);
    EXPECT_EQ(prompter.inputDefaults.last(), "T3");
    EXPECT_EQ(rows().at(2), "3.   新名");
    EXPECT_EQ(names().at(2), "T3") << "held until the task ends";

    // Another pick is refused while names are held.
    prompter.messages.clear();
    // The refused call must leave the running task and the held name alone; the Yes below still
    // saves that name.
    model.beginPick(TaskEdit);
    EXPECT_EQ(prompter.messages, QStringList{"名称修改尚未结束！请按ESC键先结束名称修改功能"});
    EXPECT_EQ(state.curTask, TaskRename);

    prompter.answer(Prompter::Answer::Yes);
    model.escape();
    EXPECT_EQ(prompter.messages.last(), "是否保存已修改的估价表名称？");
    EXPECT_EQ(names(), (QStringList{"T1", "T2", "新名", "T4"}));
    EXPECT_EQ(state.curTask, TaskNone);
    EXPECT_FALSE(view.listEnabled);

    // Sort: the first pick remembers, the second moves; the right button drops the move.
    model.beginPick(TaskSort);
    EXPECT_EQ(view.status, "双击鼠标选择估价表，按Esc键结束估价表排序！");
    // The first pick takes the table, the second gives its new place. Moving row 3 to row 0 turns
    // T1, T2, 新名, T4 into T4, T1, T2, 新名, and the numbers in the list run from 1 again.
    pick(3);
    EXPECT_EQ(view.status, "双击鼠标选择位置，按Esc键结束估价表排序！");
    pick(0);
    EXPECT_EQ(view.status, "双击鼠标选择需排序的估价表，按Esc键结束估价表排序！");
    EXPECT_EQ(rows(), (QStringList{"1.   T4", "2.   T1", "3.   T2", "4.   新名"}));
    // Drops the move without asking, so the old order is back.
    model.rightButton();
    EXPECT_EQ(rows().at(0), "1.   T1");
    EXPECT_EQ(view.basis, "基价(元)：") << "base prices again";

    // The same move again, this time saved. names() reads in gjbxh order, so the new order there
    // shows that the tables were renumbered in the file.
    model.beginPick(TaskSort);
    pick(3);
    pick(0);
    prompter.answer(Prompter::Answer::Yes);
    model.escape();
    EXPECT_EQ(prompter.messages.last(), "是否保存排序结果？");
    EXPECT_EQ(names(), (QStringList{"T4", "T1", "T2", "新名"}));
}

TEST_F(CompilationModel, QuantityTaskTakesQuantitiesThatFitAndSavesThem)
{
    addTables(2);
    load();
    model.beginQuantities();
    EXPECT_EQ(state.curTask, TaskQuantity);
    EXPECT_EQ(view.status, "按ENTER键确认修改的工程量，按ESC键结束！");
    EXPECT_EQ(model.selectedTexts(0)->wholeQuantity, "1.00");
    // A quantity that is taken moves the selection on to the next row; the refused one below
    // leaves it on row 1.
    EXPECT_TRUE(model.enterQuantity("2.5"));
    EXPECT_EQ(view.row, 1);
    EXPECT_FALSE(model.enterQuantity("9000000000000")) << "a quantity the amounts cannot take stays in the box";
    EXPECT_EQ(prompter.messages.last(), num::outOfRangeText(QStringLiteral("工程量")));
    EXPECT_EQ(view.row, 1);

    prompter.answer(Prompter::Answer::Yes);
    model.escape();
    EXPECT_EQ(prompter.messages.last(), "是否保存已修改的工程量结果？");
    // Only the first table changes. The refused quantity for the second left its old value in
    // place.
    EXPECT_EQ(db::scalar(project, "select group_concat(degcl) from dejg").value().toString(), "2.5,1.0");
    EXPECT_EQ(state.curTask, TaskNone);
}

// Ending a rename, sort or quantity task marks the fee result stale only
// when its save writes something: a No, or a sort that moved nothing, leaves
// the result current, in the file and in memory.
TEST_F(CompilationModel, EndingATaskMarksTheFeesStaleOnlyWhenItSavesAChange)
{
    addTables(3);
    run("insert into qfhzb1 (qfid) values (1)");
    load();
    // Each case starts a task and may change something in it; the loop then answers the save
    // question. `stale` is the expected outcome.
    const struct {
        const char* name;
        std::function<void()> task;
        Prompter::Answer answer;
        bool stale;
    } cases[] = {
        {"sort, nothing moved", [this] { model.beginPick(TaskSort); }, Prompter::Answer::Yes, false},
        {"sort, No", [this] { model.beginPick(TaskSort); pick(2); pick(0); }, Prompter::Answer::No, false},
        {"rename, No", [this] { model.beginPick(TaskRename); prompter.inputText("新名"); pick(1); },
         Prompter::Answer::No, false},
        {"quantity, No", [this] { model.beginQuantities(); EXPECT_TRUE(model.enterQuantity("2.5")); },
         Prompter::Answer::No, false},
        {"sort, Yes", [this] { model.beginPick(TaskSort); pick(2); pick(0); }, Prompter::Answer::Yes, true},
        {"rename, Yes", [this] { model.beginPick(TaskRename); prompter.inputText("新名"); pick(1); },
         Prompter::Answer::Yes, true},
        {"quantity, Yes", [this] { model.beginQuantities(); EXPECT_TRUE(model.enterQuantity("2.5")); },
         Prompter::Answer::Yes, true},
    };
    // The cases share one file and one model, so what a Yes case saves is still there for the
    // cases after it. Only the two fee marks are set back each time.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        run("update qfhzb1 set qfid=1");
        state.project.feesCalculated = true;
        c.task();
        prompter.answer(c.answer);
        model.escape();
        EXPECT_EQ(state.curTask, TaskNone);
        // The mark in the file and the one in memory must agree: qfid 0 goes with false, 1 with
        // true.
        EXPECT_EQ(db::scalar(project, "select qfid from qfhzb1").value().toInt(), c.stale ? 0 : 1);
        EXPECT_EQ(state.project.feesCalculated, !c.stale);
    }
}

// Esc on the save question that ends a rename, sort or quantity task means
// "not yet": the task goes on with what it holds, nothing is written, and a
// later Esc answered Yes saves it all.
TEST_F(CompilationModel, EscOnTheSaveQuestionKeepsTheTaskAndItsChanges)
{
    addTables(3);
    load();

    model.beginQuantities();
    EXPECT_TRUE(model.enterQuantity("2.5"));
    // Cancel is the answer that Esc gives on the question itself, while escape() is the key
    // pressed in the task.
    prompter.answer(Prompter::Answer::Cancel);
    model.escape();
    EXPECT_EQ(prompter.messages.last(), "是否保存已修改的工程量结果？");
    EXPECT_EQ(state.curTask, TaskQuantity);
    EXPECT_TRUE(view.quantityBoxShown);
    // Still the old quantities in the file, although the model holds 2.5 for the first table.
    EXPECT_EQ(db::scalar(project, "select group_concat(degcl) from dejg").value().toString(), "1.0,1.0,1.0");
    prompter.answer(Prompter::Answer::Yes);
    model.escape();
    EXPECT_EQ(db::scalar(project, "select group_concat(degcl) from dejg").value().toString(), "2.5,1.0,1.0");
    EXPECT_EQ(state.curTask, TaskNone);

    model.beginPick(TaskRename);
    prompter.inputText("新名");
    pick(1);
    prompter.answer(Prompter::Answer::Cancel);
    model.escape();
    EXPECT_EQ(prompter.messages.last(), "是否保存已修改的估价表名称？");
    EXPECT_EQ(state.curTask, TaskRename);
    // The list keeps the new name while the file, checked next, still has T2.
    EXPECT_EQ(rows().at(1), "2.   新名");
    EXPECT_EQ(names(), (QStringList{"T1", "T2", "T3"}));
    prompter.answer(Prompter::Answer::Yes);
    model.escape();
    EXPECT_EQ(names(), (QStringList{"T1", "新名", "T3"}));

    // The rename above is saved by now, so the order starts as T1, 新名, T3, and moving row 2 to row
    // 0 gives T3, T1, 新名.
    model.beginPick(TaskSort);
    pick(2);
    pick(0);
    prompter.answer(Prompter::Answer::Cancel);
    model.escape();
    EXPECT_EQ(prompter.messages.last(), "是否保存排序结果？");
    EXPECT_EQ(state.curTask, TaskSort);
    EXPECT_EQ(rows(), (QStringList{"1.   T3", "2.   T1", "3.   新名"}));
    EXPECT_EQ(names(), (QStringList{"T1", "新名", "T3"}));
    prompter.answer(Prompter::Answer::Yes);
    model.escape();
    EXPECT_EQ(names(), (QStringList{"T3", "T1", "新名"}));
    EXPECT_EQ(state.curTask, TaskNone);
}

// The quantity task may start while the output window waits for the table
// of its display 6: Esc then ends the task as always (the question, the
// quantities saved, the box gone) and goes back to the output window, where
// it once went back first and left the quantities unsaved and the box shown.
TEST_F(CompilationModel, EscOfAQuantityTaskStartedDuringAReportPickSavesAndReturnsToTheOutputWindow)
{
    addTables(2);
    load();
    // Leaves a report pick waiting, so the quantity task starts on top of it and one Esc has to
    // end both.
    model.startReportPick(output::Code::UnitValuationView, QStringLiteral("请选择估价表"));
    model.beginQuantities();
    ASSERT_EQ(state.curTask, TaskQuantity);
    EXPECT_TRUE(model.enterQuantity("2.5"));

    prompter.answer(Prompter::Answer::Yes);
    model.escape();
    EXPECT_EQ(prompter.messages.last(), "是否保存已修改的工程量结果？");
    EXPECT_EQ(db::scalar(project, "select group_concat(degcl) from dejg").value().toString(), "2.5,1.0");
    EXPECT_FALSE(view.quantityBoxShown);
    // The output window is the only one opened, and just once.
    EXPECT_EQ(view.windows, QStringList{"output"});
    EXPECT_EQ(state.curTask, TaskNone);
    // The report pick is over as well as the task, so a later double-click belongs to neither.
    EXPECT_EQ(state.outputItem, 0);
}
