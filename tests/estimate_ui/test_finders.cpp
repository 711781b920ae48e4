// The quota finders and the temporary tables, driven from the quota input
// window as the estimator uses them.
#include "estimate/ui/bookqueries.h"
#include "estimate/ui/dehinp.h"
#include "estimate/ui/lsgjb_nf.h"
#include "estimate/ui/newfile.h"
#include "estimate/ui/pagereg.h"
#include "estimate/ui/sm.h"
#include "estimate/ui/tjcx.h"

#include "estimate/entryfixture.h"
#include "estimate/temptables.h"
#include "support/scriptedprompter.h"
#include "support/guihelpers.h"
#include "support/quotainput.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

namespace {

// The lookup goes by object name and type through the whole widget tree, so the strings in these
// tests are the names the windows give their controls. A miss is a non-fatal failure that prints
// the name looked for.
template <class T>
T* child(QWidget* window, const char* name)
{
    T* w = window->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// QPushButton::click() runs the connected slots before it returns. When a slot opens a modal
// window, this call comes back after that window has closed, so the step for that window has to be
// queued with onWindow beforehand.
void click(QWidget* window, const char* button)
{
    child<QPushButton>(window, button)->click();
}

// Runs `step` on the next shown window of class T: the modal windows run in
// their own event loop, which is where the step acts. A window that never
// shows fails the test and closes whatever modal window waits instead.
template <class T>
void onWindow(std::function<void(T*)> step)
{
    // The timer has no parent; it deletes itself, either once the window is found or when the
    // tries run out.
    auto* timer = new QTimer;
    timer->setInterval(5);
    // The count sits behind a shared pointer because the lambda is not mutable and could not
    // change a captured int.
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, step, tries] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            // topLevelWidgets() also lists windows that exist but are hidden, so visibility is
            // checked too; a window built earlier and not yet shown must not receive the step.
            if (auto* window = qobject_cast<T*>(w); window && window->isVisible()) {
                // Stopped before the step runs: the step may open another modal window, whose
                // event loop would otherwise fire this timer again and run the step a second time.
                timer->stop();
                timer->deleteLater();
                step(window);
                return;
            }
        }
        // 400 ticks of 5 ms give a window about two seconds to appear.
        if (++*tries > 400) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "window " << T::staticMetaObject.className() << " never shown";
            // Rejecting the dialog ends its event loop, so the click that is blocked in it returns
            // and the test can finish with the failure recorded.
            if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                modal->reject();
        }
    });
    timer->start();
}

// Clicks row `row` of a list with the mouse, then double-clicks it when asked.
void pickRow(QListWidget* list, int row, bool doubleClick = false)
{
    // The fatal assertion returns from this helper before a row that is not there is clicked; the
    // caller's code still goes on.
    ASSERT_LT(row, list->count());
    guitest::clickCell(list, row);
    if (doubleClick)
        guitest::doubleClickCell(list, row);
}


// Opens the quota input window on the base fixture's state, pricing, buffer and project, and
// records what leaves that window: the tables sent to the editor and those listed in the
// compilation window. A test queues its steps for the modal windows first, then presses the button
// that opens them, and checks the input window after that press returns.
class Finders : public EntryFixture {
protected:
    void TearDown() override
    {
        // The window was opened on objects the base fixture provides, so it is destroyed while
        // they are still up.
        window.reset();
        EntryFixture::TearDown();
    }

    void openWindow()
    {
        guitest::openQuotaInput(window, state, pricing, buffer, prompter, project, written);
        // A fatal assertion inside openQuotaInput ends only that function; without this check the
        // next line could use a window that was never made.
        if (HasFatalFailure())
            return;
        // Takes the place of the table editor. It notes the table number and the mode in force at
        // the moment of the call, because the mode is back to kTempNone by the time a test can
        // look. The returned flag says whether the table is kept or abandoned.
        window->setTableEditor([this](int number) {
            edited.push_back(number);
            modeInEditor = buffer.tempItemMode;
            return editorKeeps;
        });
    }

    // The library chosen decides what "pgREG" opens: index 1 leads to ckdereg, index 2 to xgdereg.
    void chooseLibrary(int index) { guitest::chooseInCombo(child<QComboBox>(window.get(), "Combo1"), index); }

    QLineEdit* deh() { return child<QLineEdit>(window.get(), "deh"); }
    QString tableNoCaption() { return child<QLabel>(window.get(), "gjblbl")->text(); }

    // "&G.临时估价表" with the source button `source`; `next` acts in the
    // window that source opens.
    template <class T>
    void temporaryTable(const char* source, std::function<void(T*)> next)
    {
        // The steps are queued from the outside in: first the one for the chooser, then, inside
        // it, the one for the source's window, each before the click that blocks. A null `next`
        // suits sources where the test has no window to act in; T then plays no part.
        onWindow<lsgjb_NF>([source, next](lsgjb_NF* chooser) {
            if (next)
                onWindow<T>(next);
            click(chooser, source);
        });
        click(window.get(), "Command3");
        // Lets queued focus and activation changes arrive, since callers check where the focus
        // ended up.
        QApplication::processEvents();
    }

    // The page query on the way to quota 3051 (chapter 3, section 1, heading 2).
    static void pick3051(pagereg* query)
    {
        // Rows count from 0, so row 1 is heading 2. Double-clicking it refills the same list with
        // quotas, where row 1 is 3051. The quota is only selected here; the caller decides which
        // button closes the query. Being static, it can be called from lambdas that capture
        // nothing.
        click(query, "Command3");
        QListWidget* list = child<QListWidget>(query, "tjlist");
        ASSERT_EQ(list->count(), 2);
        guitest::doubleClickCell(list, 1);
        pickRow(list, 1);
    }

    std::unique_ptr<newfile> window;
    // Numbers of the tables reported as listed in the compilation window, in order.
    std::vector<int> written;
    // Numbers passed to the editor, in order, including tables abandoned afterwards.
    std::vector<int> edited;
    // The editor's answer; a test clears it to play a user who abandons the table.
    bool editorKeeps = true;
    int modeInEditor = -1;
};

// Follows one number all the way: picked in the query, written into the box, then looked up when
// the box loses the focus. The focus permission given to the query must be withdrawn once it
// closes.
TEST_F(Finders, PageQueryHandsTheNumberBackToTheInputWindow)
{
    openWindow();
    onWindow<pagereg>([this](pagereg* query) {
        EXPECT_TRUE(state.allowDeactivate) << "the input window lets the query have the focus";
        click(query, "CmdA");
        QComboBox* sections = child<QComboBox>(query, "zjSEL");
        EXPECT_TRUE(sections->isVisible());
        EXPECT_EQ(sections->count(), 6);
        EXPECT_EQ(sections->currentText(), QStringLiteral("1.陆上开挖工程"));
        EXPECT_EQ(child<QListWidget>(query, "tjlist")->count(), 3);
        click(query, "Command5");
        EXPECT_FALSE(sections->isVisible()) << "chapters 5 and 6 have no sections";
        pick3051(query);
        // The pick shows its number and unit in the query itself, before anything is handed back.
        EXPECT_EQ(child<QLabel>(query, "Label2")->text(), QStringLiteral("3051"));
        EXPECT_EQ(child<QLabel>(query, "dedwLBL")->text(), QStringLiteral("10m3"));
        click(query, "Command1");
    });
    click(window.get(), "pgREG");
    QApplication::processEvents();
    EXPECT_EQ(deh()->text(), QStringLiteral("3051"));
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(deh()->hasFocus());
    EXPECT_FALSE(state.allowDeactivate);

    // Leaving the number box looks the quota up.
    child<QLineEdit>(window.get(), "gcl")->setFocus();
    // The first pass delivers the focus change; the second runs whatever that change has queued,
    // so the name is filled in before it is read.
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(child<QLineEdit>(window.get(), "mc")->text(), QStringLiteral("钢筋混凝土梁预制 矩形梁"));
}

TEST_F(Finders, PageQueryWithoutHandingBackLeavesTheBoxAlone)
{
    openWindow();
    deh()->setText(QStringLiteral("1001"));
    // Both ways pick 3051 first, so an unchanged 1001 shows that the number was held back, not
    // that there was none: once by clearing the check box before OK, once by leaving through
    // "Command11".
    const std::function<void(pagereg*)> ways[] = {
        [](pagereg* q) {
            pick3051(q);
            child<QCheckBox>(q, "Check1")->setChecked(false);
            click(q, "Command1");
        },
        [](pagereg* q) {
            pick3051(q);
            click(q, "Command11");
        },
    };
    for (const auto& way : ways) {
        onWindow<pagereg>(way);
        click(window.get(), "pgREG");
        EXPECT_EQ(deh()->text(), QStringLiteral("1001"));
        EXPECT_TRUE(window->isVisible());
        EXPECT_FALSE(state.allowDeactivate);
    }
    // Nothing picked: an empty number is handed back.
    onWindow<pagereg>([](pagereg* q) { click(q, "Command1"); });
    // With the check box left set, OK writes even an empty choice, so 1001 is replaced and not
    // kept.
    click(window.get(), "pgREG");
    EXPECT_EQ(deh()->text(), QString());
}

TEST_F(Finders, NoteButtonsOpenTheirPages)
{
    openWindow();
    state.programDir = fixtures::programDir();
    QStringList titles;
    // Builds the step for one note: choose the chapter, choose a section if there is one, open the
    // note and leave the query. Section 0 means the combo box is left alone. `titles` is held by
    // reference and outlives the steps, as each click below returns only after its query has
    // closed.
    const auto noteOf = [&titles](const char* chapter, int section, const char* button) {
        return [&titles, chapter, section, button](pagereg* q) {
            click(q, chapter);
            if (section > 0)
                child<QComboBox>(q, "zjSEL")->setCurrentIndex(section);
            // Queued before the note button is clicked, because the viewer has to be closed from
            // within before that click returns.
            onWindow<sm>([&titles](sm* viewer) {
                titles << viewer->windowTitle();
                EXPECT_TRUE(viewer->pageFound());
                click(viewer, "Command1");
            });
            click(q, button);
            click(q, "Command11");
        };
    };
    // Combo indexes start at 0, so index 2 is section 3, as the expected title 第二章第三节说明 shows.
    // "Command9" opens the note of a section, "Command8" that of a whole chapter.
    onWindow<pagereg>(noteOf("Command2", 2, "Command9"));
    click(window.get(), "pgREG");
    onWindow<pagereg>(noteOf("Command4", 0, "Command8"));
    click(window.get(), "pgREG");
    EXPECT_EQ(titles, QStringList({"第二章第三节说明", "第四章说明"}));
}

TEST_F(Finders, NoteViewerShowsThePageOrSaysItIsMissing)
{
    // The page number holds the chapter in its thousands and the section in its hundreds: 2300 is
    // chapter 2, section 3.
    sm shown(fixtures::programDir(), 2300);
    EXPECT_TRUE(shown.pageFound());
    EXPECT_EQ(shown.windowTitle(), QStringLiteral("第二章第三节说明"));
    EXPECT_TRUE(child<QTextBrowser>(&shown, "ie1")->toPlainText().contains(QStringLiteral("地下连续墙")))
        << "the UTF-8 page reads as written";

    // The title comes from the number, not from the page, so 1300 still reads as chapter 1,
    // section 3 when the file is absent; the text then names the file looked for.
    sm missing(dir.path(), 1300);
    EXPECT_FALSE(missing.pageFound());
    EXPECT_EQ(missing.windowTitle(), QStringLiteral("第一章第三节说明"));
    EXPECT_TRUE(child<QTextBrowser>(&missing, "ie1")->toPlainText().contains(QStringLiteral("找不到说明页 1300.htm")));
}

TEST_F(Finders, ConditionQueryListsANodeAndHandsTheNumberBack)
{
    openWindow();
    bool inputHidden = false;
    onWindow<tjcx>([this, &inputHidden](tjcx* query) {
        // Noted while the query is open: the input window is visible again by the time the click
        // below returns.
        inputHidden = !window->isVisible();
        QTreeWidget* tree = child<QTreeWidget>(query, "TreeView1");
        ASSERT_EQ(tree->topLevelItemCount(), 5);
        QTreeWidgetItem* top = tree->topLevelItem(4);
        ASSERT_EQ(top->childCount(), 2);
        QTreeWidgetItem* beams = top->child(0)->child(0);
        ASSERT_NE(beams, nullptr);
        EXPECT_EQ(beams->text(0), QStringLiteral("钢筋混凝土梁"));
        QListWidget* list = child<QListWidget>(query, "List1");
        // The nodes are opened from the top down. Neither of the two upper levels fills the list;
        // the beams node below them does.
        guitest::doubleClickItem(tree, top);
        EXPECT_EQ(list->count(), 0) << "a grouping node lists nothing";
        guitest::doubleClickItem(tree, top->child(0));
        guitest::doubleClickItem(tree, beams);
        ASSERT_EQ(list->count(), 2);
        EXPECT_EQ(list->item(0)->text(), QStringLiteral("3052.钢筋混凝土梁预制 T形梁"));
        // This query lists 3052 ahead of 3051, so the wanted quota is in row 1.
        pickRow(list, 1);
        EXPECT_EQ(child<QLabel>(query, "Label3")->text(), QStringLiteral("3051"));
        // A double click on the row hands the number back without the OK button.
        guitest::doubleClickCell(list, 1);
    });
    click(window.get(), "condREG");
    QApplication::processEvents();
    EXPECT_TRUE(inputHidden);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(deh()->text(), QStringLiteral("3051"));
    EXPECT_TRUE(deh()->hasFocus());

    // With "返回定额号" cleared the box keeps its number.
    onWindow<tjcx>([](tjcx* query) {
        child<QCheckBox>(query, "Check1")->setChecked(false);
        click(query, "Command1");
    });
    // The box already holds 3051 from the first query, and closing the second with OK must not
    // clear it.
    click(window.get(), "condREG");
    EXPECT_EQ(deh()->text(), QStringLiteral("3051"));
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(state.allowDeactivate);
}

TEST_F(Finders, ReferenceAndRelatedQueriesReturnTheListedQuota)
{
    openWindow();
    // Reference: the fifth line is quota 98, not quota 5.
    chooseLibrary(1);
    onWindow<ckdereg>([](ckdereg* query) {
        QListWidget* list = child<QListWidget>(query, "List1");
        EXPECT_EQ(list->currentRow(), 0);
        EXPECT_EQ(list->item(4)->text(), QStringLiteral("5.高压旋喷桩"));
        // The "5." in the text is the line's place in the list; the quota behind it is 98, so the
        // result cannot be read from the text.
        pickRow(list, 4, true);
    });
    click(window.get(), "pgREG");
    EXPECT_EQ(deh()->text(), QStringLiteral("98"));

    // Related: the category chosen lists its quotas; cancel returns nothing.
    chooseLibrary(2);
    onWindow<xgdereg>([](xgdereg* query) {
        QComboBox* categories = child<QComboBox>(query, "Combo1");
        EXPECT_EQ(categories->currentText(), QStringLiteral("市政工程"));
        guitest::chooseInCombo(categories, 3);
        QListWidget* list = child<QListWidget>(query, "List1");
        ASSERT_EQ(list->count(), 1);
        EXPECT_EQ(list->item(0)->text(), QStringLiteral("150.水泥稳定碎石基层"));
        // No row is clicked before OK, so getting 150 back shows that the query takes the first
        // quota as chosen.
        click(query, "Command1");
    });
    click(window.get(), "pgREG");
    EXPECT_EQ(deh()->text(), QStringLiteral("150"));
    // After a cancel the box keeps the 150 of the query before.
    onWindow<xgdereg>([](xgdereg* query) { click(query, "Command2"); });
    click(window.get(), "pgREG");
    EXPECT_EQ(deh()->text(), QStringLiteral("150"));
    EXPECT_TRUE(window->isVisible());
}

TEST_F(Finders, BlankTemporaryTableIsWrittenEditedAndListed)
{
    // Tables 1 to 3 exist already, so the new one gets number 4 and the caption then offers 5.
    fixtures::execSql(project, "insert into dejg (gjbxh, debh, demc, delx) values (1, 1001, 'a', ' ');\n"
                               "insert into dejg (gjbxh, debh, demc, delx) values (2, 1001, 'b', ' ');\n"
                               "insert into dejg (gjbxh, debh, demc, delx) values (3, 1001, 'c', ' ')");
    openWindow();
    temporaryTable<QWidget>("zbgjbcmd", nullptr);
    EXPECT_EQ(edited, std::vector<int>{4});
    EXPECT_EQ(modeInEditor, entry::kTempBlank) << "the editor knows it edits a temporary table";
    EXPECT_EQ(written, std::vector<int>{4}) << "kept: listed in the compilation window";
    EXPECT_EQ(table(4).value("delx").toString(), QStringLiteral("L"));
    EXPECT_EQ(tableNoCaption(), QStringLiteral("估价表序号: 5"));
    EXPECT_EQ(buffer.tempItemMode, entry::kTempNone);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(deh()->hasFocus());

    // Abandoned in the editor: removed again, the number stays free.
    editorKeeps = false;
    temporaryTable<QWidget>("zbgjbcmd", nullptr);
    EXPECT_EQ(edited, (std::vector<int>{4, 5}));
    EXPECT_EQ(count("select count(*) from dejg where gjbxh=5"), 0);
    EXPECT_EQ(written, std::vector<int>{4});
    EXPECT_EQ(tableNoCaption(), QStringLiteral("估价表序号: 5"));
    EXPECT_EQ(buffer.tempItemMode, entry::kTempNone);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(Finders, TemporaryTableFromAHydraulicQuota)
{
    openWindow();
    // The quantity typed in the input window goes into the new table as its `degcl`, checked below
    // as 3.
    child<QLineEdit>(window.get(), "gcl")->setText(QStringLiteral("3"));
    temporaryTable<dehinp>("sgdecmd", [this](dehinp* dialog) {
        // The mode is set before the dialog opens, so it is already in force while the number is
        // being chosen.
        EXPECT_EQ(buffer.tempItemMode, entry::kTempStandard);
        QLineEdit* number = child<QLineEdit>(dialog, "Text1");
        // 3050 is refused as a number the book does not have, and the dialog stays open for
        // another try.
        number->setText(QStringLiteral("3050"));
        click(dialog, "Command1");
        EXPECT_EQ(prompter.messages.value(0), QStringLiteral("没有定额号！"));
        EXPECT_TRUE(dialog->isVisible()) << "the number can be corrected";
        // "&S.选择" takes the number from the page query.
        onWindow<pagereg>([](pagereg* query) {
            pick3051(query);
            click(query, "Command1");
        });
        click(dialog, "Command3");
        EXPECT_EQ(number->text(), QStringLiteral("3051"));
        EXPECT_TRUE(dialog->isVisible());
        click(dialog, "Command1");
    });
    EXPECT_EQ(edited, std::vector<int>{1});
    EXPECT_EQ(modeInEditor, entry::kTempStandard);
    const QSqlRecord row = table(1);
    // The new table does not keep the number of its source quota: `debh` is 0 and the type letter
    // is L, while name and lines are copied from 3051.
    EXPECT_EQ(row.value("debh").toInt(), 0);
    EXPECT_EQ(row.value("delx").toString(), QStringLiteral("L"));
    EXPECT_EQ(row.value("demc").toString(), QStringLiteral("钢筋混凝土梁预制 矩形梁"));
    EXPECT_DOUBLE_EQ(row.value("degcl").toDouble(), 3);
    QStringList bracketed;
    for (const Row& line : rows(1))
        if (line.kh == 1)
            bracketed << line.ljbh;
    EXPECT_EQ(bracketed, QStringList{QStringLiteral("60-  7- 3")}) << "line 7 is bracketed in the book";
    EXPECT_EQ(written, std::vector<int>{1});
    // Mode and kind letter must both be back at their resting values, or the next entry would be
    // treated as part of this temporary table.
    EXPECT_EQ(buffer.tempItemMode, entry::kTempNone);
    EXPECT_EQ(buffer.quotaKindLetter, QStringLiteral(" "));
}

TEST_F(Finders, TemporaryTableFromTheReferenceBook)
{
    openWindow();
    temporaryTable<ckdereg>("bcdecmd", [](ckdereg* query) {
        // Row 1 is the second line of the list, which stands for quota 4: as in the reference
        // query above, place and number differ.
        pickRow(child<QListWidget>(query, "List1"), 1);
        click(query, "Command1");
    });
    EXPECT_EQ(edited, std::vector<int>{1});
    EXPECT_EQ(table(1).value("demc").toString(), QStringLiteral("深层水泥搅拌桩"));
    EXPECT_EQ(table(1).value("delx").toString(), QStringLiteral("L"));
    EXPECT_EQ(rows(1).at(3).kh, 1) << "the reference book's kh rule brackets line 4 of quota 4";
    EXPECT_EQ(buffer.tempItemMode, entry::kTempNone);
}

TEST_F(Finders, TemporaryTableFromTheSelfCompiledLibraryAndItsPageQuery)
{
    openWindow();
    // The library's chooser, as the compilation window hands it in: demo quota 1.
    window->setSelfQuotaChooser([](QWidget*) { return std::optional<int>(1); });
    // The prices the unit-price file lacks (a supplementary machine's vehicle
    // tax) are typed as 0: a cancelled one would abandon the table.
    for (int k = 0; k < 10; ++k)
        prompter.inputText(QStringLiteral("0"));
    temporaryTable<QWidget>("zbdecmd", nullptr);
    EXPECT_EQ(edited, std::vector<int>{1});
    EXPECT_EQ(table(1).value("demc").toString(), QStringLiteral("护轮坎预制（补）"));
    EXPECT_EQ(table(1).value("delx").toString(), QStringLiteral("L"));
    EXPECT_EQ(table(1).value("degclsl").toInt(), 10);
    QStringList bracketed;
    for (const Row& line : rows(1))
        if (line.kh == 1)
            bracketed << line.ljbh;
    EXPECT_EQ(bracketed, QStringList{QStringLiteral("BC001")}) << "its khk row brackets line 3";

    // The page query of the library puts the chosen number into the box.
    window->entry().setSource(entry::QuotaSource::SelfCompiled);
    window->setSelfQuotaChooser([](QWidget*) { return std::optional<int>(2); });
    click(window.get(), "pgREG");
    QApplication::processEvents();
    EXPECT_EQ(deh()->text(), QStringLiteral("2"));
}

// Backs out of each source in turn and checks once at the end that nothing was left behind: no
// table, no editor call, no temporary mode, and the number in the box unchanged.
TEST_F(Finders, AbandonedTemporaryEntriesReturnToTheInputWindow)
{
    openWindow();
    deh()->setText(QStringLiteral("1001"));
    temporaryTable<dehinp>("sgdecmd", [](dehinp* d) { click(d, "Command2"); });
    temporaryTable<ckdereg>("bcdecmd", [](ckdereg* q) { click(q, "Command2"); });
    temporaryTable<xgdereg>("SSCommand1", [](xgdereg* q) { q->reject(); });
    // No chooser has been set in this test, so the self-compiled source can only report that the
    // function is not available. The exact match on the message list also shows that the cancelled
    // sources say nothing.
    temporaryTable<QWidget>("zbdecmd", nullptr);
    EXPECT_EQ(prompter.messages, QStringList{QStringLiteral("该功能尚未提供")});
    temporaryTable<QWidget>("fhcmd", nullptr);
    EXPECT_TRUE(edited.empty());
    EXPECT_EQ(count("select count(*) from dejg"), 0);
    EXPECT_EQ(buffer.tempItemMode, entry::kTempNone) << "a later page query is an ordinary one";
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(deh()->text(), QStringLiteral("1001"));
    EXPECT_FALSE(state.allowDeactivate);

    // So the page query hands its number to the input window again.
    onWindow<pagereg>([](pagereg* q) {
        pick3051(q);
        click(q, "Command1");
    });
    click(window.get(), "pgREG");
    EXPECT_EQ(deh()->text(), QStringLiteral("3051"));
}

TEST_F(Finders, QuotaNumberDialogChecksWhatIsTyped)
{
    openEntry();
    // Shown with show() and not run modally, so the test keeps control and can type and check step
    // by step.
    dehinp dialog(state, state, prompter, entry.sources().books.standard);
    dialog.show();
    QLineEdit* number = child<QLineEdit>(&dialog, "Text1");
    number->setFocus();
    QApplication::processEvents();
    // What is typed stays as typed; Enter refuses a text that is no quota
    // number naming the box, and the box keeps it for the user to mend.
    for (const QString& typed : {QStringLiteral("20a1"), QStringLiteral("7.5"), QStringLiteral("-5")}) {
        SCOPED_TRACE(typed.toStdString());
        prompter.messages.clear();
        number->clear();
        QTest::keyClicks(number, typed);
        // Nothing is filtered or reported while typing; the check comes with Enter.
        EXPECT_EQ(number->text(), typed);
        EXPECT_TRUE(prompter.messages.isEmpty());
        QTest::keyClick(number, Qt::Key_Return);
        EXPECT_EQ(prompter.messages, QStringList{QStringLiteral("定额号不是数字，请重新输入！")});
        EXPECT_EQ(number->text(), typed);
        EXPECT_TRUE(dialog.isVisible());
        // A refused text leaves number() at 0, so a caller cannot pick up part of it, such as the
        // 20 of "20a1".
        EXPECT_EQ(dialog.number(), 0);
    }

    prompter.messages.clear();
    number->clear();
    QTest::keyClick(number, Qt::Key_Return);
    // An empty box gets its own message, different from the one for text that is not a number.
    EXPECT_EQ(prompter.messages.value(0), QStringLiteral("请输入正确的定额号！"));
    EXPECT_TRUE(dialog.isVisible());

    dialog.setNumberText(QStringLiteral("12001"));
    // Moving the focus away is enough to have 12001 checked, without Enter or OK. The message is
    // the second in the list, as the one for the empty box has not been cleared, and the box is
    // emptied.
    child<QPushButton>(&dialog, "Command2")->setFocus();
    number->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(prompter.messages.value(1), QStringLiteral("定额号出错！"));
    EXPECT_TRUE(number->text().isEmpty());

    // Digits past what a number holds are a number too large, not none.
    prompter.messages.clear();
    // Twenty nines exceed even an unsigned 64-bit integer, so a plain conversion fails just as it
    // does for letters. The message must still be the one for a number out of range.
    QTest::keyClicks(number, QStringLiteral("99999999999999999999"));
    QTest::keyClick(number, Qt::Key_Return);
    EXPECT_EQ(prompter.messages, QStringList{QStringLiteral("定额号出错！")});
    EXPECT_EQ(dialog.number(), 0);
    EXPECT_TRUE(dialog.isVisible());

    // Full-width digits, as an input method commits them, are the number they show.
    number->clear();
    guitest::typeText(number, QStringLiteral("２００１"));
    EXPECT_EQ(number->text(), QStringLiteral("２００１"));
    QTest::keyClick(number, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted) << "Enter does what OK does";
    EXPECT_EQ(dialog.number(), 2001);
}

// A prompter whose message boxes take the focus while they are shown and give
// it back to the window beneath once they are closed, as the program's do:
// the window is active again only after the caller has gone on.
class FocusTakingPrompter : public ScriptedPrompter {
public:
    Answer ask(const QString& text, Buttons buttons, Answer defaultAnswer, Icon icon = Icon::Question,
               const QString& title = QString()) override
    {
        // A guarded pointer, since the control may be destroyed before the delayed call below uses
        // it.
        QPointer<QWidget> had = QApplication::focusWidget();
        // Showing and activating a second window takes the focus from the control that had it, so
        // any check tied to leaving that control runs while the message is still up.
        box_.show();
        box_.activateWindow();
        box_.setFocus(Qt::ActiveWindowFocusReason);
        QApplication::processEvents();
        const Answer answer = ScriptedPrompter::ask(text, buttons, defaultAnswer, icon, title);
        box_.hide();
        // The window takes the focus back into the control that holds it now.
        QTimer::singleShot(0, [had] {
            if (had)
                had->window()->activateWindow();
        });
        return answer;
    }

private:
    QLineEdit box_;
};

// OK on a number too large says so once, and the box is empty for the next.
TEST_F(Finders, AWrongQuotaNumberIsSaidOnce)
{
    openEntry();
    FocusTakingPrompter boxes;
    dehinp dialog(state, state, boxes, entry.sources().books.standard);
    dialog.show();
    dialog.activateWindow();
    QLineEdit* number = child<QLineEdit>(&dialog, "Text1");
    number->setFocus();
    QApplication::processEvents();
    // The two ways differ in when the focus leaves the box: a mouse click on OK can move it before
    // the button acts, while Enter leaves it there until the message appears. Leaving the box and
    // confirming both check the number, yet the user must see one message.
    for (bool byEnter : {false, true}) {
        boxes.messages.clear();
        QTest::keyClicks(number, QStringLiteral("12001"));
        if (byEnter)
            QTest::keyClick(number, Qt::Key_Return);
        else
            QTest::mouseClick(child<QPushButton>(&dialog, "Command1"), Qt::LeftButton);
        // The wait also gives a second message time to turn up, so the exact match below would
        // catch it.
        QTest::qWait(50); // the box closed, the dialog active again
        EXPECT_EQ(boxes.messages, QStringList{QStringLiteral("定额号出错！")}) << byEnter;
        EXPECT_TRUE(number->text().isEmpty());
        EXPECT_TRUE(dialog.isVisible());
    }
}

TEST_F(Finders, SelfCompiledSourceDialogKeepsItsFinderChoice)
{
    openEntry();
    const struct {
        int mode;
        int expected;
    } cases[] = {{3, 98}, {4, 1}, {1, 3051}};
    for (const auto& c : cases) {
        dehinp1 dialog(state, state, prompter, entry.sources().books, c.mode);
        dialog.show();
        if (c.mode == 1)
            onWindow<pagereg>([](pagereg* q) {
                pick3051(q);
                click(q, "Command1");
            });
        else if (c.mode == 3)
            onWindow<ckdereg>([](ckdereg* q) { pickRow(child<QListWidget>(q, "List1"), 4, true); });
        else
            onWindow<xgdereg>([](xgdereg* q) { click(q, "Command1"); });
        // Returns once the finder has closed; its step was queued above for that reason.
        click(&dialog, "Command3");
        EXPECT_TRUE(dialog.isVisible()) << "the dialog stays up until OK";
        EXPECT_EQ(child<QLineEdit>(&dialog, "Text1")->text(), QString::number(c.expected)) << c.mode;
        // The finder's number must survive OK as well, which is when the dialog checks the box and
        // number() is read.
        click(&dialog, "Command1");
        EXPECT_EQ(dialog.number(), c.expected);
    }
}

} // namespace
