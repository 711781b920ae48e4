/*
 * Drives the output window FilePRTbox: its two catalogues, the options of each entry, the ways of
 * closing it, and its hand-over to the compilation window sgdebz while the user ticks tables. The
 * first tests build the box alone with load(), on a Link that writes status texts and picks into
 * the fixture. The later ones open it from sgdebz with the command "m5", tick tables in List1 and
 * come back with F10. Both runModal and "m5" block in a modal loop, so the user's next steps are
 * queued as zero timers beforehand. Choices travel through the shared state, mainly outputItem,
 * which closing the window sets back to 0.
 */
#include "reports/ui/fileprtbox.h"

#include "app/ui/sgdebz.h"
#include "common/database.h"
#include "estimate/pricing.h"
#include "project/filetasks.h"
#include "project/resultfile.h"
#include "reports/ui/printersurface.h"
#include "reports_ui/pdftext.h"
#include "support/fixtures.h"
#include "support/guihelpers.h"
#include "support/qtprinters.h"
#include "support/scriptedprompter.h"
#include "support/teststate.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidgetItemIterator>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The message the box gives when the chosen report has no action connected to it.
const QString kNotAvailable = QStringLiteral("该功能尚未提供");

// The output window on a project with two estimate tables, linked to a
// recorded status text and pick.
class Fileprtbox : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(resultfile::create(fixtures::programDir(), work.path(), fixtures::header("P1")).ok());
        Result<QSqlDatabase> file = db::open(filetasks::kProjectDb, resultfile::path(work.path(), "P1"));
        ASSERT_TRUE(file.ok());
        project = *file;
        for (int k = 1; k <= 2; ++k)
            ASSERT_TRUE(db::run(project, "insert into dejg (gjbxh, demc, delx, degcl, degclsl) values (?, ?, ' ', 1, 1)",
                                {k, QStringLiteral("T%1").arg(k)})
                            .ok());
        // Kind 2 is the budget (预算), whose print catalogue lacks the investment estimate entry;
        // one test switches to 1 to see it appear.
        state.estimateKind = 2;
        // Not 0, so that the reset on closing can be seen.
        state.curTask = 5;
    }
    // The windows go first and the fixture's own handle next, so that nothing here still uses the
    // connection when closeAll runs.
    void TearDown() override
    {
        box.reset();
        window.reset();
        project = QSqlDatabase();
        db::closeAll();
    }
    // Replaces any box of an earlier call, so a test can start again after changing the state. The
    // callbacks capture the fixture, which therefore has to outlive the box.
    void load(const reports::ReportActions& actions = programReportActions())
    {
        FilePRTbox::Link link;
        link.project = [this] { return project; };
        link.setStatus = [this](const QString& text) { status = text; };
        link.startPick = [this](output::Code code, const QString& prompt) {
            // A pick is recorded as the report's number, a colon and the prompt, in place of the
            // compilation window starting it.
            picks.append(QStringLiteral("%1:").arg(output::number(code)) + prompt);
        };
        box = std::make_unique<FilePRTbox>(state, state.project, state, prompter, std::move(link), actions);
    }
    template <class T>
    T* child(const char* name)
    {
        T* found = box->findChild<T*>(QString::fromLatin1(name));
        // Names the missing control in the output before the caller uses the pointer.
        EXPECT_TRUE(found) << name;
        return found;
    }
    QTreeWidget* table() { return child<QTreeWidget>("table"); }
    void chooseCatalogue(int index)
    {
        box->show();
        guitest::chooseInCombo(child<QComboBox>("dylx"), index);
    }
    // The entries in catalogue order (children after their group).
    QList<QTreeWidgetItem*> entries()
    {
        QList<QTreeWidgetItem*> all;
        // Calls itself for the children, which a plain `auto` lambda could not do by name, hence
        // std::function. A group comes directly before its children, so positions in the result
        // follow the tree as it reads from top to bottom.
        std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* item) {
            all.append(item);
            for (int i = 0; i < item->childCount(); ++i)
                walk(item->child(i));
        };
        for (int i = 0; i < table()->topLevelItemCount(); ++i)
            walk(table()->topLevelItem(i));
        return all;
    }
    void select(int code)
    {
        // The report code is stored with the item under UserRole + 1. Making the item current is
        // what the box reacts to; a code that is not in the catalogue changes nothing.
        for (QTreeWidgetItem* item : entries())
            if (item->data(0, Qt::UserRole + 1).toInt() == code)
                table()->setCurrentItem(item);
    }
    // isHidden() asks about the control itself. isVisible() would be false for each control as
    // long as the box is not on the screen, as in the first test.
    bool shown(const char* name) { return !child<QWidget>(name)->isHidden(); }

    fixtures::WorkDir work;
    QSqlDatabase project;
    TestState state;
    ScriptedPrompter prompter;
    pricing::PricingState pricing;
    // Starts as the printing message, so that clearing it on closing is a visible change.
    QString status = QStringLiteral("正在打印！");
    QStringList picks;
    std::unique_ptr<FilePRTbox> box;
    std::unique_ptr<sgdebz> window;
};

} // namespace

TEST_F(Fileprtbox, OpensOnTheDisplayListWithNothingChosen)
{
    load();
    EXPECT_EQ(box->windowTitle(), "输出");
    EXPECT_EQ(child<QComboBox>("dylx")->currentText(), "1. 显示");
    EXPECT_EQ(table()->topLevelItemCount(), 11);
    EXPECT_EQ(table()->topLevelItem(9)->text(0), " 10. 投标报价表");
    EXPECT_EQ(table()->currentItem(), nullptr);
    EXPECT_EQ(child<QPushButton>("Command1")->text(), "&P.显示");
    EXPECT_FALSE(child<QGroupBox>("Frame1")->isEnabled());
    // No options are offered until an entry is chosen, as they depend on the entry.
    EXPECT_FALSE(shown("Check2"));
    EXPECT_FALSE(shown("Check1"));
    EXPECT_FALSE(shown("a3"));
    EXPECT_FALSE(shown("kh"));
    EXPECT_TRUE(child<QRadioButton>("zh")->isChecked());
    EXPECT_TRUE(child<QCheckBox>("scj")->isChecked());
    EXPECT_FALSE(child<QCheckBox>("bxj")->isChecked());
    // Nothing chosen: the run button does nothing.
    state.outputItem = output::Code::None;
    // Called directly with no code chosen; it must return without a message.
    box->runReport();
    EXPECT_TRUE(prompter.messages.isEmpty());
}

TEST_F(Fileprtbox, ThePrintTreeHoldsTheReportsOfTheProjectsKind)
{
    load();
    // Code 3 is chosen in the display list, before the switch to the print catalogue.
    select(3);
    chooseCatalogue(1);
    EXPECT_EQ(state.outputItem, 3); // switching keeps the chosen code
    EXPECT_EQ(child<QPushButton>("Command1")->text(), "&P.输出");
    EXPECT_TRUE(child<QGroupBox>("Frame1")->isEnabled());
    QList<QTreeWidgetItem*> all = entries();
    ASSERT_EQ(all.size(), 26); // 预算: no 16. 单位工程估算表
    EXPECT_EQ(table()->topLevelItemCount(), 7);
    EXPECT_EQ(all[5]->text(0), " 1. 人工、材料单价表");
    EXPECT_EQ(all[5]->parent(), all[4]);
    EXPECT_EQ(all.last()->text(0), " 15. 清单项目费用计算表");

    // The box is built anew for the other kind, and one more entry makes 27. It is the last in the
    // tree and hangs under the group at position 10.
    state.estimateKind = 1;
    load();
    chooseCatalogue(1);
    all = entries();
    ASSERT_EQ(all.size(), 27);
    EXPECT_EQ(all.last()->text(0), " 16. 单位工程估算表");
    EXPECT_EQ(all.last()->parent(), all[10]);
}

TEST_F(Fileprtbox, ChoosingAnEntryShowsItsOptionsAndTheReportsSeeOnlyThose)
{
    load();
    chooseCatalogue(1);
    select(75);
    EXPECT_EQ(state.outputItem, 75);
    EXPECT_TRUE(shown("Check1"));
    EXPECT_EQ(child<QCheckBox>("Check1")->text(), " 选择估价表");
    EXPECT_TRUE(child<QCheckBox>("Check1")->isChecked());
    EXPECT_TRUE(shown("Check2"));
    // Both boxes are ticked now. The entries chosen next hide them, which separates the tick a
    // control keeps from the option the report receives.
    child<QCheckBox>("Check2")->setChecked(true);
    EXPECT_TRUE(box->options().excel);
    EXPECT_TRUE(box->options().check1);

    select(54);
    EXPECT_FALSE(shown("Check1"));
    EXPECT_FALSE(shown("Check2"));
    EXPECT_FALSE(shown("scj"));
    EXPECT_FALSE(shown("bxj"));
    EXPECT_TRUE(child<QCheckBox>("Check2")->isChecked()); // hidden, value kept ...
    EXPECT_FALSE(box->options().excel);                    // ... and not obeyed
    EXPECT_FALSE(box->options().check1);

    // Back in the display list Check2 still carries its tick, yet code 2 must report no Excel.
    chooseCatalogue(0);
    select(2);
    EXPECT_EQ(state.outputItem, 2);
    EXPECT_FALSE(box->options().excel); // the main materials are shown, not exported
    select(10);
    EXPECT_TRUE(shown("scj"));
    // The pick of 6 ended with Esc resets OutputItem; clicking the entry that
    // is still current chooses it again.
    state.outputItem = output::Code::None;
    // Making the current item current again sends no change signal, so the click signal is sent by
    // hand, as a user's click on the entry would do.
    emit table()->itemClicked(table()->currentItem(), 0);
    EXPECT_EQ(state.outputItem, 10);
}

TEST_F(Fileprtbox, OnePriceIsAlwaysChosen)
{
    load();
    chooseCatalogue(1);
    select(51);
    QCheckBox* scj = child<QCheckBox>("scj");
    QCheckBox* bxj = child<QCheckBox>("bxj");
    // The two check boxes behave like radio buttons: ticking one clears the other. click() is used
    // because it toggles as a user does, which matters for the second click on bxj.
    bxj->click();
    EXPECT_FALSE(scj->isChecked());
    EXPECT_TRUE(bxj->isChecked());
    // The basis is 3 for the comparison price and 2 for the market price below.
    EXPECT_EQ(box->options().priceBasis(), 3);
    bxj->click(); // unticking the chosen one keeps it
    EXPECT_TRUE(bxj->isChecked());
    scj->click();
    EXPECT_TRUE(scj->isChecked());
    EXPECT_FALSE(bxj->isChecked());
    EXPECT_EQ(box->options().priceBasis(), 2);
}

TEST_F(Fileprtbox, EveryWayOfClosingUnloads)
{
    // The cancel button, the Esc key and the window's close must all end in the same clean-up.
    const std::function<void(FilePRTbox&)> closers[] = {
        [](FilePRTbox& b) { b.findChild<QPushButton*>("Command2")->click(); },
        [](FilePRTbox& b) {
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(&b, &esc);
        },
        [](FilePRTbox& b) { b.close(); },
    };
    int n = 0;
    for (const auto& close : closers) {
        // An unloaded box is not used again, and each pass sets curTask and status to values other
        // than the cleared ones, so that one pass cannot profit from the reset of the last.
        load();
        state.curTask = 5;
        status = QStringLiteral("正在打印！");
        chooseCatalogue(1);
        select(60);
        // Queued before runModal, which blocks; the timer fires inside its loop. Capturing `close`
        // by reference is fine, as runModal returns before the loop moves on.
        QTimer::singleShot(0, box.get(), [this, &close] { close(*box); });
        box->runModal();
        EXPECT_TRUE(box->unloaded()) << n;
        EXPECT_FALSE(box->isVisible()) << n;
        EXPECT_EQ(state.outputItem, 0) << n;
        EXPECT_EQ(state.curTask, 0) << n;
        EXPECT_EQ(status, "") << n;
        ++n;
    }
}

TEST_F(Fileprtbox, AReportThatHidesTheWindowAndShowsNothingBringsItBack)
{
    const reports::ReportActions none;
    const struct {
        // A null `actions` means the program's own ones.
        int code;
        const reports::ReportActions* actions;
        QString message;
    } cases[] = {
        // No step connected: 概、预算表 hides the window, then finds no view.
        {1, &none, kNotAvailable},
        // 各类取费表 without a current fee run opens no fee window.
        {7, nullptr, QStringLiteral("请先取费！")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        prompter.messages.clear();
        // Makes code 7 refuse with its request to run the fees first. It has no bearing on the
        // message expected for code 1, which comes from the missing action.
        state.project.feesCalculated = false;
        if (c.actions)
            load(*c.actions);
        else
            load();
        select(c.code);
        bool shownAgain = false;
        // The outer timer presses the run button inside the modal loop. The inner one is queued
        // after that click and runs on a later pass, when the box has dealt with the report, so it
        // sees whether the window came back. Its reject() then lets runModal return.
        QTimer::singleShot(0, box.get(), [this, &shownAgain] {
            QPushButton* run = child<QPushButton>("Command1");
            QTest::mouseClick(run, Qt::LeftButton);
            QTimer::singleShot(0, box.get(), [this, &shownAgain] {
                shownAgain = box->isVisible();
                box->reject();
            });
        });
        box->runModal();
        EXPECT_EQ(prompter.messages, QStringList{c.message});
        EXPECT_TRUE(shownAgain);
        EXPECT_TRUE(box->unloaded());
    }
}

TEST_F(Fileprtbox, APickHandsOverToTheCompilationWindowAndF10ComesBack)
{
    // The compilation window on the project: "&P.输出", print catalogue,
    // 概、预算表 with 小计 ticked, run: the window hides and the pick runs.
    ASSERT_NO_FATAL_FAILURE(fixtures::stockWorkingFolder(work, state));
    state.project.feesCalculated = true;
    state.curTask = 0;
    window = std::make_unique<sgdebz>(state, state.project, state, prompter, pricing);
    ASSERT_TRUE(window->loadProject());
    window->show();
    QListWidget* list = window->findChild<QListWidget*>("List1");

    // Kept beyond the timer, to ask the same object later whether it is hidden and to compare it
    // with the window F10 brings back.
    FilePRTbox* seen = nullptr;
    QTimer::singleShot(0, [&seen] {
        seen = qobject_cast<FilePRTbox*>(QApplication::activeModalWidget());
        ASSERT_TRUE(seen);
        guitest::chooseInCombo(seen->findChild<QComboBox*>("dylx"), 1);
        auto* tree = seen->findChild<QTreeWidget*>("table");
        tree->setCurrentItem(tree->topLevelItem(0));
        seen->findChild<QCheckBox*>("Check1")->setChecked(true);
        seen->findChild<QPushButton*>("Command1")->click();
    });
    // Returns once the pick has begun: the box has hidden itself, but it still exists.
    window->runCommand("m5");
    ASSERT_TRUE(seen);
    EXPECT_FALSE(seen->isVisible());
    // The first group of the print catalogue stands for code 51, which stays in outputItem during
    // the pick because F10 needs to know what to print.
    EXPECT_EQ(state.outputItem, 51);
    EXPECT_TRUE(list->isEnabled());
    EXPECT_EQ(window->status(), "F10:继续");
    // Row 1 is the second table, T2, and dispatch() on it sets the tick.
    list->setCurrentRow(1);
    window->dispatch();
    EXPECT_TRUE(list->item(1)->text().startsWith("√"));

    // F10: the budget table printed with a subtotal after the ticked table,
    // then the same window again with its catalogue and choice; closing it
    // ends the output.
    reports::sharedPrinter().setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = work.file("预算表.pdf");
    // The file answer and the timer below must both be waiting before F10 is sent, because that
    // call prints and then blocks in the reopened window.
    prompter.pick(pdf);
    FilePRTbox* again = nullptr;
    QString chosen;
    QTimer::singleShot(0, [&] {
        again = qobject_cast<FilePRTbox*>(QApplication::activeModalWidget());
        ASSERT_TRUE(again);
        chosen = again->findChild<QTreeWidget*>("table")->currentItem()->text(0);
        again->findChild<QPushButton*>("Command2")->click();
    });
    QKeyEvent f10(QEvent::KeyPress, Qt::Key_F10, Qt::NoModifier);
    QApplication::sendEvent(list, &f10);
    const QString printed = pdfText(pdf);
    EXPECT_TRUE(printed.contains(searched("工程名称：测试工程"))) << printed.toStdString();
    EXPECT_EQ(printed.count(searched("小计")), 1);
    // With T2 ticked, its subtotal has to follow T2 in the text.
    EXPECT_LT(printed.indexOf(QStringLiteral("T2")), printed.indexOf(searched("小计")));
    // The same object returns, which is how it still has its catalogue and entry.
    EXPECT_EQ(again, seen);
    EXPECT_EQ(chosen, " 1. 概、预算表");
    // The tick is gone after the print, so the next pick starts with none.
    EXPECT_FALSE(list->item(1)->text().startsWith("√"));
    EXPECT_EQ(state.outputItem, 0);
    EXPECT_EQ(window->status(), "");
}

// 单位估价表 with " 选择估价表": the two tables ticked in the compilation
// window are printed by F10, each on its own page.
TEST_F(Fileprtbox, ThePickOfUnitValuationTablesPrintsTheTickedTables)
{
    ASSERT_NO_FATAL_FAILURE(fixtures::stockWorkingFolder(work, state));
    // Two more tables make four, so that ticking the second and fourth leaves unticked ones before
    // and between them.
    for (int k = 3; k <= 4; ++k)
        ASSERT_TRUE(db::run(project, "insert into dejg (gjbxh, demc, delx, degcl, degclsl) values (?, ?, ' ', 1, 1)",
                            {k, QStringLiteral("T%1").arg(k)})
                        .ok());
    state.project.feesCalculated = true;
    state.curTask = 0;
    window = std::make_unique<sgdebz>(state, state.project, state, prompter, pricing);
    ASSERT_TRUE(window->loadProject());
    window->resize(900, 600);
    window->show();
    QListWidget* list = window->findChild<QListWidget*>("List1");

    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<FilePRTbox*>(QApplication::activeModalWidget());
        ASSERT_TRUE(box);
        guitest::chooseInCombo(box->findChild<QComboBox*>("dylx"), 1);
        auto* tree = box->findChild<QTreeWidget*>("table");
        QTreeWidgetItem* entry = nullptr;
        // The iterator also visits entries below the groups, which topLevelItem would not reach.
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            if ((*it)->data(0, Qt::UserRole + 1).toInt() == 60)
                entry = *it;
        ASSERT_TRUE(entry);
        guitest::clickItem(tree, entry); // the click shows the entry's options
        auto* check1 = box->findChild<QCheckBox*>("Check1");
        EXPECT_EQ(check1->text(), " 选择估价表");
        check1->setChecked(true);
        guitest::doubleClickItem(tree, entry); // and a double-click runs it
    });
    // The double-click queued above has run the report by the time this returns, and the window is
    // waiting for tables to be ticked.
    window->runCommand("m5");
    EXPECT_EQ(state.outputItem, 60);
    EXPECT_EQ(window->status(), "双击鼠标选择估价表！按ESC键返回打印窗口！选择完毕后按F10键打印或导出到Excel");
    // Rows count from 0, so 1 and 3 are tables 2 and 4, the numbers looked for in the PDF.
    for (int row : {1, 3})
        guitest::doubleClickCell(list, row);
    EXPECT_TRUE(list->item(1)->text().startsWith("√"));
    EXPECT_TRUE(list->item(3)->text().startsWith("√"));
    EXPECT_FALSE(list->item(2)->text().startsWith("√"));
    if (const QString shots = qEnvironmentVariable("ZQ_SHOTS_DIR"); !shots.isEmpty())
        window->grab().save(shots + QStringLiteral("/pick60.png"));

    reports::sharedPrinter().setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = work.file("单位估价表.pdf");
    prompter.pick(pdf);
    // Closes the reopened output window; without it the F10 event below would not return.
    QTimer::singleShot(0, [] {
        if (QWidget* again = QApplication::activeModalWidget())
            again->findChild<QPushButton*>("Command2")->click();
    });
    QKeyEvent f10(QEvent::KeyPress, Qt::Key_F10, Qt::NoModifier);
    QApplication::sendEvent(list, &f10);
    const QString printed = pdfText(pdf);
    // Two ticked tables give two pages, and table 1 must not be among them.
    EXPECT_EQ(pdfPages(printed), 2) << printed.toStdString() << prompter.messages.join('|').toStdString();
    EXPECT_TRUE(printed.contains(searched("序号：2"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(searched("序号：4")));
    EXPECT_FALSE(printed.contains(searched("序号：1")));
    EXPECT_FALSE(list->item(1)->text().startsWith("√"));
    EXPECT_EQ(state.outputItem, 0);
}

TEST_F(Fileprtbox, TheEstimateWorkbooksAreConnected)
{
    // An action without a function behind it would show up only when a user ran the report. The
    // cast asks whether a function is connected and does not call it.
    for (const reports::Action action :
         {reports::Action::ExcelEstimateSheet, reports::Action::ExcelInvestmentEstimateSheet,
          reports::Action::PrintEstimateTable, reports::Action::PrintInvestEstTable})
        EXPECT_TRUE(static_cast<bool>(programReportActions().get(action))) << reports::actionName(action).toStdString();
}
