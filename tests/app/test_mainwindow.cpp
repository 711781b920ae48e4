/*
 * Drives the main window through its menus, toolbar, child windows and start-up, and also checks
 * the wait window and the splash. The fixture builds the window on one shared state object, three
 * folders of its own and a scripted prompter that answers questions and records messages. Tests
 * trigger a command and then read state.curTask, the recorded messages, the names in the menu bar
 * and the open connections. Files and zq.ini must be in place before startUp or openP1 runs. A
 * modal window blocks the command that opens it, so the timer that closes it has to be set
 * beforehand.
 */
#include "app/ui/gyswjyl.h"
#include "app/ui/sgdebz.h"
#include "app/ui/logo.h"
#include "app/ui/setup.h"
#include "app/ui/zqhelp.h"
#include "app/ui/zqmdimain.h"
#include "app/zqini.h"
#include "common/database.h"
#include "common/ui/formmsg.h"
#include "estimate/pricing.h"
#include "project/filetasks.h"
#include "project/resultfile.h"
#include "shellfixtures.h"
#include "support/guihelpers.h"
#include "support/scriptedprompter.h"
#include "support/teststate.h"
#include "resultfiles.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QElapsedTimer>
#include <QTest>
#include <QDialog>
#include <QEventLoop>
#include <QLabel>
#include <QLockFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>

namespace {

const QString kNotAvailable = "该功能尚未提供";

// googletest makes a new object for each test, so the folders, state and messages start fresh. The
// program folder starts without the shipped files; a test that needs the help document or the
// libraries puts them there itself. The window is declared after the state and the prompter it is
// built on, and so can never outlive them.
class MainWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        state.programDir = program.path();
        // The default working folder is the program folder here, which is where a start without
        // zq.ini ends up. The seeding test sets another one.
        state.defaultWorkDir = program.path();
        // Only the path is set. Until a test writes the file, startUp finds no zq.ini.
        state.iniPath = config.file("zq.ini");
        state.workDir = work.path();
        window = std::make_unique<zqmdimain>(state, state.project, state, prompter);
        // Counts the quit requests instead of ending the application, so that the exit command can
        // run inside the test process.
        window->setQuitHandler([this] { ++quits; });
    }
    void TearDown() override
    {
        // The window goes first, while the connections its children may use still exist. The
        // connections are shared by the whole process, so one left open would show up in the next
        // test's db::openConnections().
        window.reset();
        db::closeAll();
    }
    // Searches the whole object tree. A name that no action carries gives null, which the callers
    // do not test, so the names used in this file must match the window's.
    QAction* action(const char* name) { return window->findChild<QAction*>(name); }
    // The names along the menu bar: a submenu by its menu's name, an entry by its own.
    QStringList menuBarNames() const
    {
        QStringList names;
        // On the main window's bar menu1, menu4 and menu6 are named by their submenus, while
        // menu3, menu5 and help are entries that act at once and give their own names.
        for (QAction* a : window->menuBar()->actions())
            names.append(a->menu() ? a->menu()->objectName() : a->objectName());
        return names;
    }
    // The object names of the actions along the menu bar, as a child window's
    // menus put them there.
    QStringList menuBarActionNames() const
    {
        QStringList names;
        for (QAction* a : window->menuBar()->actions())
            names.append(a->objectName());
        return names;
    }
    // Closes the next modal window as soon as it is shown; returns (through
    // `name`) which window that was.
    static void rejectNextModal(QString& name)
    {
        // The timer fires when an event loop next runs, which is inside the modal window's own
        // exec(). It must therefore be set before the command that opens the window, and `name`
        // must live until it has fired. If no modal dialog is up by then, `name` keeps its old
        // value.
        QTimer::singleShot(0, [&name] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                // Read before reject(), which ends the dialog's exec() and lets its owner destroy
                // it.
                name = dialog->objectName();
                dialog->reject();
            }
        });
    }

    fixtures::WorkDir program, work, config;
    TestState state;
    ScriptedPrompter prompter;
    std::unique_ptr<zqmdimain> window;
    // Stays 0 unless the window asks to quit, which the exit tests use to tell No from Yes.
    int quits = 0;

    // Three result files in the working folder.
    void addThreeFiles()
    {
        for (const char* code : {"A1", "B2", "C3"}) {
            Status made = resultfile::create(fixtures::programDir(), work.path(), fixtures::header(code));
            ASSERT_TRUE(made.ok()) << made.text().toStdString();
        }
        // Points the next startUp at the working folder, so this has to be called before it. The
        // three result files are then what the list shows.
        shellfixtures::writeFile(state.iniPath, "mlid=1\r\ngzml=" + work.path().toUtf8() + "\r\n");
    }

    // The main window shown with project P1 of three tables open in the
    // compilation window, worked as a user works it: the mouse on the menu bar
    // and the list, the keyboard in the boxes.
    void openP1()
    {
        ASSERT_NO_FATAL_FAILURE(fixtures::stockWorkingFolder(work, state));
        // stockWorkingFolder leaves the project's path in the state. The copy kept here lets
        // reopen hand it over again after the project was closed, and lets stored() read the file
        // while no project is open.
        path = state.project.path;
        ASSERT_TRUE(resultfile::create(fixtures::programDir(), work.path(), fixtures::header("P1")).ok());
        resultfiles::withFile(path, [](const QSqlDatabase& f) {
            // Tables 1 to 3 are named T1 to T3 and have quantity 1, the values that the tests of
            // unsaved changes start from.
            for (int k = 1; k <= 3; ++k)
                resultfiles::run(f, "insert into dejg (gjbxh, demc, delx, degcl, degclsl, tzxs, dejj) "
                                    "values (?, ?, ' ', 1, 1, 1, 10)",
                                 {k, QStringLiteral("T%1").arg(k)});
        });
        window->show();
        // The mouse helpers aim at the geometry of the menu bar and its menus, so the window must
        // really be on screen before the first click.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        ASSERT_NO_FATAL_FAILURE(reopen());
        // Opening must be silent, because later checks compare the whole list of messages.
        ASSERT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
    }
    // The list's open of P1, as a double-click on its row ends it.
    void reopen()
    {
        // The path and the price library stand in the state before the signal goes out, since the
        // main window builds the compilation window from the state.
        state.project.path = path;
        state.project.priceLibPath = work.file("dj0.djk");
        emit window->showFileList()->projectOpened();
        // Lets whatever the opening has queued run before the window is looked for.
        QCoreApplication::processEvents();
        ASSERT_NE(window->compilationWindow(), nullptr);
    }
    // A click on an entry of the menu bar, or on an item of one of its menus.
    void clickMenuBar(const char* name)
    {
        QMenuBar* bar = window->menuBar();
        QAction* entry = nullptr;
        // Accepts the entry's own name or that of its submenu, so "m2", which acts at once, and
        // "m6", which opens a menu, are both found.
        for (QAction* a : bar->actions())
            if (a->objectName() == QLatin1String(name) || (a->menu() && a->menu()->objectName() == QLatin1String(name)))
                entry = a;
        ASSERT_NE(entry, nullptr) << name;
        // Clicks the middle of the entry in the bar's own coordinates. An entry with a submenu
        // opens it and one without runs its command.
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(entry).center());
        QCoreApplication::processEvents();
    }
    void clickMenuItem(const char* menuName, const char* item)
    {
        clickMenuBar(menuName);
        auto* menu = window->findChild<QMenu*>(menuName);
        ASSERT_NE(menu, nullptr);
        // A click on the geometry of a menu that is not up would run nothing, so the test stops
        // here with the menu's name.
        ASSERT_TRUE(menu->isVisible()) << menuName << " did not open";
        // Looked for inside this menu, so an item of the same name elsewhere in the window cannot
        // be taken by mistake.
        QAction* action = menu->findChild<QAction*>(item);
        ASSERT_NE(action, nullptr) << item;
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(action).center());
        QCoreApplication::processEvents();
    }
    // Typed key by key, as the keyboard types Chinese text (an input method
    // hands each character over as the text of a key).
    static void type(QWidget* box, const QString& text)
    {
        // One event goes out per QChar, so a character outside the Basic Multilingual Plane would
        // arrive as two halves.
        for (QChar c : text)
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    // Looked up at each call, because closing and reopening the project makes a new compilation
    // window; a pointer kept across that would dangle.
    QListWidget* list() { return window->compilationWindow()->findChild<QListWidget*>("List1"); }
    QLineEdit* quantityBox() { return window->compilationWindow()->findChild<QLineEdit*>("gcltxt"); }
    // Reads the result file itself, not the window, and so shows what has really been saved.
    QString stored(const char* sql) { return resultfiles::scalar(path, sql).toString(); }

    QString path;
};

TEST_F(MainWindow, HasItsCaptionAndGreyBackground)
{
    EXPECT_EQ(window->windowTitle(), "Brelmot");
    EXPECT_EQ(window->objectName(), "zqmdimain");
    EXPECT_EQ(window->mdiArea()->background().color(), QColor(0xC0, 0xC0, 0xC0));
}

TEST_F(MainWindow, MenusCarryTheirNamesAndCaptionsInOrder)
{
    // Top level: three submenus and three entries that act when clicked.
    QStringList top;
    for (QAction* a : window->menuBar()->actions())
        top.append(a->menu() ? a->menu()->objectName() + "|" + a->text() : a->objectName() + "|" + a->text());
    EXPECT_EQ(top, (QStringList{"menu1|&F.文件", "menu3|&Q.简明查询", "menu4|&A.辅助操作",
                                "menu5|&S.状态设置", "menu6|&D.库管理", "help|&H.帮助"}));

    // The separators have names of their own (m14, sapa), so the comparison fixes their places
    // among the entries as well as the entries' order.
    const struct {
        const char* menu;
        QStringList items; // name|caption, "-" marks a separator
    } menus[] = {
        {"menu1", {"m11|&N.新建", "m12|&I.打开", "m14|-", "m13|&X.退出"}},
        {"menu4", {"m41|&1.结果文件转储", "m42|&2.结果文件装入", "m43|&3.结果文件删除", "sapa|-",
                   "m44|&4.用户数据库转储", "m45|&5.用户数据库装入", "sapa2|-", "m46|&6.结果文件合并",
                   "m47|&7.结果文件另存", "sasp3|-", "m48|&8.文件加密", "sapa4|-", "m49|&9.打包项目文件"}},
        {"menu6", {"m611|&1.单价库", "m612|&2.自编定额库", "m613|&3.补充料机库", "m614|&4.配合比库",
                   "m615|&5.补充规定库"}},
    };
    for (const auto& m : menus) {
        QMenu* menu = window->findChild<QMenu*>(m.menu);
        ASSERT_NE(menu, nullptr) << m.menu;
        QStringList items;
        for (QAction* a : menu->actions())
            items.append(a->objectName() + "|" + (a->isSeparator() ? QString("-") : a->text()));
        EXPECT_EQ(items, m.items) << m.menu;
    }
}

TEST_F(MainWindow, ToolbarHoldsTenKeyedButtonsAndFiveSeparators)
{
    QToolBar* bar = window->findChild<QToolBar*>("Toolbar1");
    ASSERT_NE(bar, nullptr);
    QStringList buttons;
    for (QAction* a : bar->actions()) {
        if (a->isSeparator()) {
            buttons.append("-");
            continue;
        }
        EXPECT_FALSE(a->icon().isNull()) << a->objectName().toStdString();
        // data() holds the key that toolbarClick takes and the tool tip is the button's caption,
        // so the first button gives "k1|新建".
        buttons.append(a->data().toString() + "|" + a->toolTip());
    }
    EXPECT_EQ(buttons, (QStringList{"k1|新建", "k2|打开", "-", "k3|简明查询", "-", "k4|结果文件转储",
                                    "k5|结果文件装入", "k6|结果文件删除", "k7|文件加密", "-", "k8|状态设置",
                                    "-", "k9|帮助", "-", "k10|退出"}));
}

// Each key runs its menu command; the observable effect tells which one ran.
TEST_F(MainWindow, ToolbarKeysRunTheirMenuCommands)
{
    window->showFileList();

    // 7 is a value the command does not set itself; finding 0 afterwards proves that the
    // new-project command wrote it.
    state.newFileMode = 7;
    QString modal;
    rejectNextModal(modal);
    // This call returns only after the timer has rejected the input window.
    window->toolbarClick("k1"); // m11: new project
    EXPECT_EQ(state.newFileMode, 0);
    EXPECT_EQ(modal, "newinputbox");
    // takeLast removes the warning, so the later check for an empty list covers just the commands
    // in between.
    EXPECT_TRUE(prompter.messages.takeLast().startsWith("工作目录中无单价文件！\n确定建立工程时"));

    window->toolbarClick("k4"); // m41: dump mode
    EXPECT_EQ(state.curTask, 2);
    window->toolbarClick("k7"); // m48: password mode
    EXPECT_EQ(state.curTask, 96);

    // Open, brief query and delete need listed files: an empty folder keeps the mode.
    for (const char* key : {"k2", "k3", "k6"}) {
        // With files listed these keys would set 1, 200 and 3. The mode stays at 96 from the
        // password command, and no message appears.
        window->toolbarClick(key);
        EXPECT_EQ(state.curTask, 96) << key;
    }
    EXPECT_TRUE(prompter.messages.isEmpty());

    rejectNextModal(modal);
    window->toolbarClick("k5"); // m42: load; cancelling its window ends the load mode
    EXPECT_EQ(modal, "nhrestore");
    EXPECT_TRUE(prompter.messages.isEmpty());
    // The load command runs its window to the end before it returns, so the mode is back at 0 and
    // no longer 96.
    EXPECT_EQ(state.curTask, 0);

    window->toolbarClick("k9"); // help, no help file
    EXPECT_TRUE(prompter.messages.takeLast().contains("zqhelp.htm"));

    // With No as the scripted answer the exit command asks its question and leaves the quit count
    // at 0.
    prompter.answer(Prompter::Answer::No);
    window->toolbarClick("k10"); // m13: exit
    EXPECT_EQ(prompter.messages.takeLast(), "真的要退出系统吗？");
    EXPECT_EQ(quits, 0);

    window->toolbarClick("k8"); // menu5: settings take the list's place
    ASSERT_NE(window->settingsWindow(), nullptr);
    EXPECT_TRUE(window->settingsWindow()->isVisible());
    // fileList() is null while the settings are open: the list is taken away, whereas the library
    // windows only hide it.
    EXPECT_EQ(window->fileList(), nullptr);
    window->settingsWindow()->hide();
}

TEST_F(MainWindow, UnknownKeysDoNothing)
{
    window->showFileList();
    // 2 and 7 are marks: any command run by mistake would most likely change one of them, ask
    // something or open the settings window.
    state.curTask = 2;
    state.newFileMode = 7;
    // Near misses on purpose: a number past the last button, a capital K, an empty key, a menu
    // action's name and a bare prefix. A key has to match in full and in case.
    for (const QString& key : {QString("k11"), QString("K1"), QString(""), QString("m11"), QString("k")})
        window->toolbarClick(key);
    EXPECT_TRUE(prompter.messages.isEmpty());
    EXPECT_EQ(state.curTask, 2);
    EXPECT_EQ(state.newFileMode, 7);
    EXPECT_EQ(quits, 0);
    EXPECT_EQ(window->settingsWindow(), nullptr);
}

// The same action runs twice in one window: No must leave the connection and the quit count as
// they were, Yes must close every connection and request one quit.
TEST_F(MainWindow, ExitAsksAndOnYesClosesEveryConnectionAndQuits)
{
    shellfixtures::makeDatabase(work.file("a.db"));
    ASSERT_TRUE(db::open("project", work.file("a.db")).ok());
    shellfixtures::writeFile(work.file("a.db-journal"), "journal");

    prompter.answer(Prompter::Answer::No);
    action("m13")->trigger();
    EXPECT_EQ(prompter.messages, QStringList{"真的要退出系统吗？"});
    EXPECT_EQ(quits, 0);
    EXPECT_TRUE(db::isOpen("project"));

    prompter.answer(Prompter::Answer::Yes);
    action("m13")->trigger();
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(db::openConnections().isEmpty());
    // Journal files beside a database are never deleted.
    EXPECT_TRUE(QFile::exists(work.file("a.db-journal")));
}

TEST_F(MainWindow, CloseBoxClosesTheChildrenAndConnectionsWithoutAQuestion)
{
    window->show();
    window->showFileList();
    shellfixtures::makeDatabase(work.file("a.db"));
    ASSERT_TRUE(db::open("project", work.file("a.db")).ok());
    // close() gives true only if the window accepts the close event. Unlike the exit command this
    // way puts no question, as the empty message list shows.
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(prompter.messages.isEmpty());
    EXPECT_TRUE(db::openConnections().isEmpty());
    // Children may still be in the MDI area after the close, so they are checked for being hidden,
    // not for being gone.
    for (QMdiSubWindow* child : window->mdiArea()->subWindowList())
        EXPECT_FALSE(child->isVisible());
}

// Help shows the document shipped with the program in a window of the
// program; without it, the message names the file and what to do.
TEST_F(MainWindow, HelpShowsTheShippedDocumentInAWindowOrSaysItIsMissing)
{
    action("help")->trigger();
    // ASSERT, because at(0) on an empty list would abort the whole run.
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages.at(0).contains(program.file("zqhelp.htm")));
    EXPECT_TRUE(prompter.messages.at(0).contains("scripts/build.sh"));
    EXPECT_EQ(window->findChild<zqhelp*>(), nullptr);

    // The document arrives after the first command, in the same window, so the file must be looked
    // for at each command and not just once at construction.
    ASSERT_TRUE(QFile::copy(fixtures::programDir() + "zqhelp.htm", program.file("zqhelp.htm")));
    window->show();
    action("help")->trigger();
    // Still the one message from before: showing the document adds none.
    EXPECT_EQ(prompter.messages.size(), 1);
    auto* help = window->findChild<zqhelp*>("zqhelp");
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_TRUE(help->browser()->toPlainText().contains("新建")) << "the shipped document, not an empty page";
    // The Help command again brings the same window forward.
    action("help")->trigger();
    EXPECT_EQ(window->findChildren<zqhelp*>().size(), 1);
    QTest::keyClick(help, Qt::Key_Escape);
    QApplication::processEvents();
    // Esc may destroy the help window or just hide it; both count as closed.
    EXPECT_TRUE(window->findChild<zqhelp*>() == nullptr || !window->findChild<zqhelp*>()->isVisible());
}

// The shipped document covers every menu of the main window and of the
// compilation window, each under its own name.
TEST_F(MainWindow, TheHelpDocumentNamesEveryMenuAndCommandOfTheMainAndCompilationWindows)
{
    // Taken from the built program folder, not from the fixture's own program folder, which holds
    // no help document here.
    QFile file(fixtures::programDir() + "zqhelp.htm");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "zqhelp.htm is built into the program folder";
    const QString text = QString::fromUtf8(file.readAll());
    pricing::PricingState pricing;
    // Built without an open project, since only the captions of its menus are read.
    sgdebz compilation(state, state.project, state, prompter, pricing);
    // "&N.新建" is named as "新建".
    const auto caption = [](QString t) { return t.remove(QRegularExpression("^&[0-9A-Z]\\.")); };
    QStringList missing;
    QList<QAction*> actions;
    // Collects the bar's entries and one level of submenu below them. The top entry of a submenu
    // counts as well, because the document has to name it too.
    for (QAction* a : window->menuBar()->actions()) {
        actions << a;
        if (a->menu())
            actions << a->menu()->actions();
    }
    for (QAction* a : compilation.findChild<QWidget*>("sgdebzMenus")->actions()) {
        actions << a;
        if (a->menu())
            actions << a->menu()->actions();
    }
    // Separators have no caption to look for. Any other caption has to appear in the text without
    // its access key, so "&1.单价库" is searched as "单价库".
    for (QAction* a : actions)
        if (!a->isSeparator() && !text.contains(caption(a->text())))
            missing << a->text();
    EXPECT_TRUE(missing.isEmpty()) << missing.join(", ").toStdString();
    // Keeps the test from passing on an empty collection. The main window alone yields 28 actions
    // (6 on the bar and 4, 13 and 5 in its submenus), so more than 40 also needs the compilation
    // window's menus.
    EXPECT_GT(actions.size(), 40);
}

TEST_F(MainWindow, UserLibraryBackupAndRestoreWaitUntilTheLibraryWindowsAreClosed)
{
    action("m612")->trigger();
    ASSERT_NE(window->selfLibraryWindow(), nullptr);
    for (const char* name : {"m44", "m45"}) {
        prompter.messages.clear();
        // While the library window is open the command must stop at one message that carries this
        // window's title, so the user knows which window to close.
        action(name)->trigger();
        ASSERT_EQ(prompter.messages.size(), 1) << name;
        EXPECT_TRUE(prompter.messages.at(0).contains(window->selfLibraryWindow()->windowTitle())) << name;
    }
    window->selfLibraryWindow()->close();
    // Lets the close finish, so that the commands below no longer find an open library window.
    QApplication::processEvents();
    for (const char* name : {"UserFileBK", "UserFileRE"}) {
        prompter.messages.clear();
        QString shown;
        // Works like rejectNextModal but takes any modal widget and closes it. `shown` stays empty
        // if the command opens nothing, and the comparison below then fails.
        QTimer::singleShot(0, [&shown] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                shown = modal->objectName();
                modal->close();
            }
        });
        action(qstrcmp(name, "UserFileBK") == 0 ? "m44" : "m45")->trigger();
        EXPECT_EQ(shown, QString::fromLatin1(name));
        EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join("|").toStdString();
    }
}

TEST_F(MainWindow, LibraryCommandEndsTheListTask)
{
    window->showFileList();
    action("m41")->trigger();
    // Makes sure a list task is running; otherwise the 0 below would prove nothing.
    ASSERT_EQ(state.curTask, 2);
    action("m614")->trigger();
    EXPECT_EQ(state.curTask, 0);
    // The list itself still exists. Only its task and its prompt have ended.
    EXPECT_TRUE(window->fileList()->prompt().isEmpty());
}

TEST_F(MainWindow, TheMixLibraryWindowHidesTheToolbarAndTheFileListUntilItClosesHoweverItCloses)
{
    window->showFileList();
    // The list sits in a sub-window, and this frame is what gets hidden. The pointer is used in
    // both passes, so the list must outlive the library window.
    QWidget* listFrame = window->fileList()->parentWidget();
    for (const char* how : {"m5", "close box"}) {
        action("m614")->trigger();
        phbkfrm* library = window->mixLibraryWindow();
        ASSERT_NE(library, nullptr);
        EXPECT_EQ(library->windowTitle(), "配合比库管理系统");
        EXPECT_EQ(window->mdiArea()->activeSubWindow()->widget(), library);
        EXPECT_TRUE(window->mdiArea()->activeSubWindow()->isMaximized());
        EXPECT_TRUE(window->toolbar()->isHidden());
        EXPECT_TRUE(listFrame->isHidden()) << "the result-file list is hidden";
        // The library's own menus take the place of the main window's in the bar for as long as it
        // is open.
        EXPECT_EQ(menuBarActionNames(), (QStringList{"m1", "m2", "m3", "mh", "m5"}));
        // Counted before the command runs again; the same number afterwards shows that the open
        // window was reused.
        const qsizetype windows = window->mdiArea()->subWindowList().size();
        action("m614")->trigger();
        EXPECT_EQ(window->mdiArea()->subWindowList().size(), windows) << "one library window at a time";
        // The first pass leaves by the library's own command m5, the second closes the sub-window
        // around it. Both must end in the same state.
        if (qstrcmp(how, "m5") == 0)
            library->runCommand("m5");
        else
            library->parentWidget()->close();
        QCoreApplication::processEvents();
        EXPECT_EQ(window->mixLibraryWindow(), nullptr) << how;
        // isVisibleTo asks whether the toolbar would show if the main window did. This test never
        // shows the main window, so isVisible() would be false whatever the code does.
        EXPECT_TRUE(window->toolbar()->isVisibleTo(window.get())) << how;
        EXPECT_TRUE(listFrame->isVisibleTo(window.get())) << how;
    }
}

TEST_F(MainWindow, TheSelfQuotaLibraryWindowHidesTheToolbarUntilItClosesHoweverItCloses)
{
    window->showFileList();
    for (const char* how : {"m7", "close box"}) {
        action("m612")->trigger();
        zbdekfrm* library = window->selfLibraryWindow();
        ASSERT_NE(library, nullptr);
        EXPECT_EQ(library->windowTitle(), "自编定额库管理系统");
        EXPECT_TRUE(window->mdiArea()->activeSubWindow()->isMaximized());
        // isHidden() is true for a widget hidden explicitly or not yet shown, so the visibility
        // check after the close is needed as its counterpart.
        EXPECT_TRUE(window->toolbar()->isHidden());
        EXPECT_EQ(menuBarActionNames(), (QStringList{"m1", "m2", "m3", "m5", "mh", "m7"}));
        // The picture is taken in the first pass only, with the library's menus in place.
        if (qstrcmp(how, "m7") == 0) {
            window->resize(900, 600);
            guitest::shoot(window.get(), "zbdekfrm_main.png");
        }
        if (qstrcmp(how, "m7") == 0)
            library->runCommand("m7");
        else
            library->parentWidget()->close();
        QCoreApplication::processEvents();
        EXPECT_EQ(window->selfLibraryWindow(), nullptr) << how;
        EXPECT_TRUE(window->toolbar()->isVisibleTo(window.get())) << how;
    }
}

TEST_F(MainWindow, ThePriceLibraryWindowHidesTheToolbarAndShowsItsMenus)
{
    window->showFileList();
    action("m41")->trigger();
    action("m611")->trigger();
    // The missing price file is reported, but the library window opens all the same, as the next
    // lines show.
    EXPECT_EQ(prompter.messages, QStringList{"工作目录中无单价文件！"}) << "an empty working folder";
    djkfrm* library = window->priceLibraryWindow();
    ASSERT_NE(library, nullptr);
    // The dump mode set by m41 has ended with the change to the library.
    EXPECT_EQ(state.curTask, 0);
    EXPECT_EQ(window->mdiArea()->activeSubWindow()->widget(), library);
    EXPECT_TRUE(window->mdiArea()->activeSubWindow()->isMaximized());
    EXPECT_TRUE(window->toolbar()->isHidden());
    EXPECT_EQ(menuBarActionNames(), (QStringList{"m1", "m2", "m3", "m4", "m5", "m6", "mh", "m7"}));

    action("m611")->trigger();
    // The two sub-windows are the hidden file list and the one library window; a second library
    // would make three.
    EXPECT_EQ(window->mdiArea()->subWindowList().size(), 2) << "one library window at a time";

    library->runCommand("mh");
    // The first message was about the price file, the second reports the help document that this
    // program folder lacks. It arrives only if the library hands its help command to the main
    // window.
    EXPECT_EQ(prompter.messages.size(), 2) << "help goes to the main window's help";

    library->runCommand("m3");
    library->runCommand("m7");
    QCoreApplication::processEvents();
    EXPECT_EQ(window->priceLibraryWindow(), nullptr);
    EXPECT_EQ(state.curTask, 0);
    EXPECT_FALSE(window->toolbar()->isHidden());
    // Closing the library must bring the whole main menu back in its old order, not merely remove
    // the library's menus.
    EXPECT_EQ(menuBarNames(), (QStringList{"menu1", "menu3", "menu4", "menu5", "menu6", "help"}));
}

TEST_F(MainWindow, TheSupplementaryLibraryWindowHidesTheToolbarAndShowsItsMenus)
{
    action("m613")->trigger();
    bcclkfrm* library = window->suppLibraryWindow();
    ASSERT_NE(library, nullptr);
    // The same empty working folder brings no warning here, unlike in the price library.
    EXPECT_TRUE(prompter.messages.isEmpty());
    EXPECT_EQ(window->mdiArea()->activeSubWindow()->widget(), library);
    EXPECT_TRUE(window->mdiArea()->activeSubWindow()->isMaximized());
    EXPECT_TRUE(window->toolbar()->isHidden());
    EXPECT_EQ(menuBarActionNames(), (QStringList{"m1", "m2", "m3", "m4", "mh", "m5"}));
    window->resize(1000, 700);
    guitest::shoot(window.get(), "zqmdimain-bcclkfrm.png");
    const qsizetype windows = window->mdiArea()->subWindowList().size();
    action("m613")->trigger();
    EXPECT_EQ(window->mdiArea()->subWindowList().size(), windows) << "one library window at a time";
    // Closes the sub-window around the library, as its close box would, instead of running the
    // library's own leave command.
    window->mdiArea()->activeSubWindow()->close(); // the close box
    QCoreApplication::processEvents();
    EXPECT_EQ(window->suppLibraryWindow(), nullptr);
    EXPECT_FALSE(window->toolbar()->isHidden());
}

TEST_F(MainWindow, TheRuleLibraryWindowShowsItsMenusWhileOpen)
{
    action("m615")->trigger();
    QFbcqdFRM* library = window->ruleLibraryWindow();
    ASSERT_NE(library, nullptr);
    EXPECT_TRUE(prompter.messages.isEmpty());
    EXPECT_TRUE(window->mdiArea()->activeSubWindow()->isMaximized());
    EXPECT_TRUE(window->toolbar()->isHidden());
    // These menus include an m11, a name the main window uses too, so the whole list is compared
    // and not the presence of one name.
    EXPECT_EQ(menuBarActionNames(), (QStringList{"m11", "m21", "mh", "m31"}));
    const qsizetype windows = window->mdiArea()->subWindowList().size();
    action("m615")->trigger();
    EXPECT_EQ(window->mdiArea()->subWindowList().size(), windows) << "one library window at a time";

    library->runCommand("m31");
    QCoreApplication::processEvents();
    EXPECT_EQ(window->ruleLibraryWindow(), nullptr);
    EXPECT_FALSE(window->toolbar()->isHidden());
    EXPECT_EQ(menuBarNames(), (QStringList{"menu1", "menu3", "menu4", "menu5", "menu6", "help"}));
}

TEST_F(MainWindow, ModeCommandsBringTheListBack)
{
    action("menu5")->trigger();
    // The settings have taken the list's place, so the next command has to make the list anew as
    // well as set its mode.
    ASSERT_EQ(window->fileList(), nullptr);
    action("m47")->trigger();
    ASSERT_NE(window->fileList(), nullptr);
    // 90 although the working folder is empty: this command does not depend on listed files,
    // unlike open, brief query and delete.
    EXPECT_EQ(state.curTask, 90);
    EXPECT_EQ(window->mdiArea()->activeSubWindow()->widget(), window->fileList());
    window->settingsWindow()->hide();
}

TEST_F(MainWindow, StartUpReadsZqIniAndShowsTheList)
{
    const QString folder = work.path() + "chosen/";
    ASSERT_TRUE(QDir().mkpath(folder));
    // The numbers are written with leading zeros and one key with a blank before it. They must
    // read as estimateKind 2, entryEditMode 2 and priceInputMode 1.
    shellfixtures::writeFile(state.iniPath,
                             "gys=002\r\n modi=002\r\ndjinp=001\r\nmlid=1\r\ngzml=" + folder.toUtf8() + "\r\n");
    // A stale task number; startUp must reset it to 0, since the chosen folder has no files to
    // open.
    state.curTask = 5;
    window->startUp("/some/start");
    EXPECT_EQ(state.estimateKind, 2);
    EXPECT_EQ(state.entryEditMode, 2);
    EXPECT_EQ(state.priceInputMode, 1);
    EXPECT_EQ(state.workDir, folder);
    // The start folder was passed without a closing slash and gains one; in the next test
    // "/start/" already has it and stays as it is.
    EXPECT_EQ(state.prevWorkDir, "/some/start/");
    ASSERT_NE(window->fileList(), nullptr);
    EXPECT_TRUE(window->mdiArea()->activeSubWindow()->isMaximized());
    // An empty working folder: no task and no prompt.
    EXPECT_EQ(state.curTask, 0);
    EXPECT_TRUE(window->fileList()->prompt().isEmpty());
    EXPECT_TRUE(prompter.messages.isEmpty());
}

TEST_F(MainWindow, StartUpWithoutZqIniWorksInTheDefaultFolder)
{
    // No zq.ini has been written in this test, so the folder comes from defaultWorkDir and the
    // other settings stay at 0.
    window->startUp("/start/");
    EXPECT_EQ(state.workDir, program.path());
    EXPECT_EQ(state.prevWorkDir, "/start/");
    EXPECT_EQ(state.estimateKind, 0);
    EXPECT_EQ(state.priceInputMode, 0);
}

// The default working folder is the user's own folder outside the program
// folder: the first start seeds it from the shipped files, and a rebuild that
// remakes the program folder's libraries and region file leaves the user's
// as they were.
TEST_F(MainWindow, StartUpSeedsTheUsersFolderOnceAndARebuildLeavesItsFiles)
{
    const QStringList shipped = workfolder::libraries() + QStringList{"dj0.djk"};
    for (const QString& name : shipped)
        fixtures::makeMarkedDatabase(program.file(name), "shipped");
    // A folder that does not exist yet and differs from the program folder, so startUp has to make
    // it as well as fill it. It must be set before startUp runs.
    state.defaultWorkDir = work.path() + "user/";
    window->startUp("/start/");
    EXPECT_EQ(state.workDir, state.defaultWorkDir);
    for (const QString& name : shipped)
        EXPECT_EQ(fixtures::marker(state.workDir + name), "shipped") << name.toStdString();

    // Two of the seeded files now carry the user's own content, and the loop below then changes
    // every shipped one. From here on the marker tells where a file came from.
    fixtures::makeMarkedDatabase(state.workDir + "bccl.mdb", "the user's BC900");
    fixtures::makeMarkedDatabase(state.workDir + "dj0.djk", "the user's 999.99");
    for (const QString& name : shipped)
        fixtures::makeMarkedDatabase(program.file(name), "rebuilt");
    // Plays a restart: the window goes before its connections are closed, and a new one starts up
    // on the same folders.
    window.reset();
    db::closeAll();
    window = std::make_unique<zqmdimain>(state, state.project, state, prompter);
    window->startUp("/start/");
    EXPECT_EQ(state.workDir, state.defaultWorkDir);
    EXPECT_EQ(fixtures::marker(state.workDir + "bccl.mdb"), "the user's BC900");
    EXPECT_EQ(fixtures::marker(state.workDir + "dj0.djk"), "the user's 999.99");
    // The user never touched this file, yet it reads "shipped" and not "rebuilt": a file already
    // in the user's folder is left alone whatever the program folder now holds.
    EXPECT_EQ(fixtures::marker(state.workDir + "zbdek.mdb"), "shipped");
}

// zq.ini naming a working folder that is not there: the program says so at
// start and works in its default folder, where it once showed an empty list
// without a word.
TEST_F(MainWindow, StartUpWithAMissingWorkingFolderSaysSoAndWorksInTheDefaultFolder)
{
    // The path is named in zq.ini but the folder is never made.
    const QString missing = work.path() + "gone/";
    shellfixtures::writeFile(state.iniPath, "mlid=1\r\ngzml=" + missing.toUtf8() + "\r\n");
    window->startUp("/start/");
    ASSERT_EQ(prompter.messages.size(), 1);
    // %1 is the missing folder and %2 the one used instead, so the user sees both paths.
    EXPECT_EQ(prompter.messages[0], QStringLiteral("配置文件zq.ini中的工作目录%1不存在，本次以%2为工作目录。"
                                                   "请在“状态设置”中选择工作目录。")
                                        .arg(missing, program.path()));
    EXPECT_EQ(state.workDir, program.path());
    ASSERT_NE(window->fileList(), nullptr);
    // The panel must show the folder really in use, not the one from zq.ini.
    EXPECT_EQ(window->fileList()->panelText(1), "目录：" + program.path());
}

TEST_F(MainWindow, StartUpShowsTheFilesInOpenMode)
{
    ASSERT_NO_FATAL_FAILURE(addThreeFiles());
    window->startUp("/start/");
    ASSERT_NE(window->fileList(), nullptr);
    EXPECT_EQ(window->fileList()->rows().size(), 3u);
    // With files to list the start ends in open mode 1; with an empty folder it ends in 0.
    EXPECT_EQ(state.curTask, 1);
    EXPECT_EQ(window->fileList()->prompt(), "双击鼠标选择需调入的概预算文件,按ESC键结束");
    EXPECT_EQ(window->fileList()->panelText(1), "目录：" + work.path());
    EXPECT_EQ(window->fileList()->panelText(2), "文件数：3");
    // Reading the rows must not leave any of the three files open, or the file commands would meet
    // their own connection.
    EXPECT_TRUE(db::openConnections().isEmpty());
}

TEST_F(MainWindow, FileCommandsSetTheirListModes)
{
    ASSERT_NO_FATAL_FAILURE(addThreeFiles());
    window->startUp("/start/");
    // startUp leaves mode 1, and the commands then set 2, 1, 3, 90, 200 and 96. No two neighbours
    // are equal, so a command that left the mode alone would fail its line.
    const struct {
        const char* command;
        int task;
    } cases[] = {{"m41", 2}, {"m12", 1}, {"m43", 3}, {"m47", 90}, {"menu3", 200}, {"m48", 96}};
    for (const auto& c : cases) {
        action(c.command)->trigger();
        EXPECT_EQ(state.curTask, c.task) << c.command;
        EXPECT_FALSE(window->fileList()->prompt().isEmpty()) << c.command;
    }
    EXPECT_TRUE(prompter.messages.isEmpty());
}

TEST_F(MainWindow, FileCommandsWaitWhileAProjectIsOpen)
{
    ASSERT_NO_FATAL_FAILURE(addThreeFiles());
    // A dialog of the open project can bring the main menus back: none of
    // their file commands closes the project's database under its window.
    window->startUp("/start/");
    // startUp has set open mode 1 for the three files. Put back to 0, it shows any command that
    // changes the mode before it refuses.
    state.curTask = 0;
    // The connection and the lock object below give the state of an open project without building
    // its window. The lock object is only created here, not locked.
    ASSERT_TRUE(db::open(filetasks::kProjectDb, work.file("A1.zq")).ok());
    state.project.lock = std::make_shared<QLockFile>(work.file("A1.zq.lock"));
    for (const char* command : {"m11", "m12", "menu3", "m41", "m42", "m43", "m46", "m47", "m48", "m49", "menu5"}) {
        SCOPED_TRACE(command);
        // Cleared for each command, so that the comparison demands exactly one message from it.
        prompter.messages.clear();
        action(command)->trigger();
        EXPECT_EQ(prompter.messages, QStringList{"请先用“返回主菜单”关闭当前工程。"});
        EXPECT_TRUE(db::isOpen(filetasks::kProjectDb));
        EXPECT_EQ(state.curTask, 0);
    }
    EXPECT_EQ(window->settingsWindow(), nullptr);
}

TEST_F(MainWindow, ConfirmedSettingsShowTheNewFolderInOpenMode)
{
    ASSERT_NO_FATAL_FAILURE(addThreeFiles());
    window->startUp("/start/");
    work.stock("zbdek.mdb");
    // Sets dump mode 2 first, so that mode 1 at the end can only come from the confirmed settings.
    action("m41")->trigger();
    action("menu5")->trigger();
    ASSERT_NE(window->settingsWindow(), nullptr);
    // Scripted before the click, because the question comes up while click() is still running.
    prompter.answer(Prompter::Answer::Yes);
    window->settingsWindow()->findChild<QPushButton*>("Command2")->click();
    ASSERT_NE(window->fileList(), nullptr);
    EXPECT_EQ(window->fileList()->rows().size(), 3u);
    EXPECT_EQ(state.curTask, 1);
}

TEST_F(MainWindow, OpenedProjectShowsTheCompilationWindowWithItsMenus)
{
    ASSERT_TRUE(resultfile::create(fixtures::programDir(), work.path(), fixtures::header("P1")).ok());
    work.stock("zqjjk.mdb");
    // The state must name the project before the signal is sent, as in reopen().
    state.project.path = resultfile::path(work.path(), "P1");
    gyswjyl* list = window->showFileList();
    state.curTask = 1;
    emit list->projectOpened();
    QCoreApplication::processEvents();
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
    sgdebz* compilation = window->compilationWindow();
    ASSERT_NE(compilation, nullptr);
    EXPECT_EQ(window->mdiArea()->activeSubWindow()->widget(), compilation);
    // Opening a project takes the list away altogether; the leave command below has to build a new
    // one.
    EXPECT_EQ(window->fileList(), nullptr);
    EXPECT_TRUE(window->toolbar()->isHidden());
    EXPECT_EQ(state.curTask, 0);
    EXPECT_EQ(menuBarNames(), (QStringList{"m1", "m2", "m3", "m4", "m5", "m6", "MH", "m7"}));

    // "&R.返回主菜单": the list, the toolbar and the main menus come back.
    compilation->runCommand("m7");
    QCoreApplication::processEvents();
    EXPECT_EQ(window->compilationWindow(), nullptr);
    ASSERT_NE(window->fileList(), nullptr);
    EXPECT_FALSE(window->toolbar()->isHidden());
    EXPECT_EQ(menuBarNames(), (QStringList{"menu1", "menu3", "menu4", "menu5", "menu6", "help"}));
    // Leaving the compilation window must also close the project's connection, or the file could
    // not be copied or deleted from the list.
    EXPECT_TRUE(db::openConnections().isEmpty());
}

// A rename, sort or quantity task that holds a change not yet saved keeps the
// project open, R.返回主菜单 and the main window's close box alike, with the
// task's own message; Esc then asks, and once the task has ended the project
// closes at once.
TEST_F(MainWindow, LeavingIsRefusedWhileATaskHoldsAnUnsavedChange)
{
    ASSERT_NO_FATAL_FAILURE(openP1());
    // Each row makes a change, names the widget that gets Esc, and gives the message, the query
    // and the stored values before and after. Widgets are fetched by functions because each pass
    // works on a new compilation window.
    const struct {
        const char* task;
        std::function<void()> change;
        std::function<QWidget*()> keys; // where the keyboard is during the task
        QString message;
        const char* storedSql;
        QString before, after;
    } tasks[] = {
        {"rename",
         [&] {
             clickMenuItem("m6", "a3");
             // The new name is queued before the double-click that asks for it. Row 1 counts from
             // 0 and so is T2, which gives T1,新名称,T3.
             prompter.inputText("新名称");
             guitest::doubleClickCell(list(), 1);
         },
         [&] { return list(); },
         "名称修改尚未结束！请按ESC键先结束名称修改功能", "select group_concat(demc) from (select demc from dejg order by gjbxh)",
         "T1,T2,T3", "T1,新名称,T3"},
        {"sort",
         [&] {
             clickMenuItem("m6", "a4");
             // The first double-click picks T3 in row 2 and the second puts it at row 0, so the
             // order becomes T3,T1,T2.
             guitest::doubleClickCell(list(), 2);
             guitest::doubleClickCell(list(), 0);
         },
         [&] { return list(); },
         "排序功能尚未结束！请按ESC键先结束排序功能",
         "select group_concat(demc) from (select demc from dejg order by gjbxh)", "T1,T2,T3", "T3,T1,T2"},
        {"quantity",
         [&] {
             clickMenuBar("m2");
             ASSERT_NE(quantityBox(), nullptr);
             // The 7 goes to the first table, so the stored quantities change from 1.0,1.0,1.0 to
             // 7.0,1.0,1.0 once the task is saved.
             QTest::keyClicks(quantityBox(), "7");
             QTest::keyClick(quantityBox(), Qt::Key_Return);
         },
         [&] { return quantityBox(); },
         "工程量修改功能尚未结束！请按ESC键先结束工程量修改功能", "select group_concat(degcl) from (select degcl from dejg order by gjbxh)",
         "1.0,1.0,1.0", "7.0,1.0,1.0"},
    };
    for (const auto& t : tasks) {
        SCOPED_TRACE(t.task);
        // change() contains assertions of its own; this wrapper stops the test if one of them
        // failed.
        ASSERT_NO_FATAL_FAILURE(t.change());
        for (const char* leave : {"R.返回主菜单", "the main window's close box"}) {
            SCOPED_TRACE(leave);
            prompter.messages.clear();
            // The first letter tells the two ways apart: 'R' for the menu entry, otherwise the
            // main window's close box.
            if (leave[0] == 'R')
                clickMenuBar("m7");
            else
                window->close();
            EXPECT_EQ(prompter.messages, QStringList{t.message});
            ASSERT_NE(window->compilationWindow(), nullptr) << "the project stays open";
        }
        // After both refused attempts the file still holds the old values, so the change so far
        // exists only in the window.
        EXPECT_EQ(stored(t.storedSql), t.before);

        // Esc and Yes save the change; the project then closes without a word.
        prompter.answer(Prompter::Answer::Yes);
        QTest::keyClick(t.keys(), Qt::Key_Escape);
        // Esc has recorded its own question. Cleared here, the list shows only what the leaving
        // itself says.
        prompter.messages.clear();
        clickMenuBar("m7");
        EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
        EXPECT_EQ(window->compilationWindow(), nullptr);
        // Read after the project has closed, from the file itself.
        EXPECT_EQ(stored(t.storedSql), t.after);

        // The next task starts on the stored file.
        resultfiles::withFile(path, [](const QSqlDatabase& f) {
            // Done while the project is closed. It gives the names T1 to T3 by number again and
            // sets the quantities to 1, which makes each row's "before" values hold even after the
            // sort has moved the tables.
            resultfiles::run(f, "update dejg set demc='T' || gjbxh, degcl=1");
        });
        ASSERT_NO_FATAL_FAILURE(reopen());
    }

    // A task that holds no change does not keep the project open.
    clickMenuBar("m2");
    clickMenuBar("m7");
    EXPECT_EQ(window->compilationWindow(), nullptr);
}

// Closing the project with the header window's boxes changed asks whether to
// save them (Enter saves); a save that its checks refuse keeps the project open.
TEST_F(MainWindow, ClosingTheProjectAsksToSaveTheHeaderWindowsEdits)
{
    ASSERT_NO_FATAL_FAILURE(openP1());
    // The saving case has to stand last: it changes the stored name, and the cases before it
    // expect 测试工程P1.
    const struct {
        const char* what;
        QString region; // typed into djdq
        Prompter::Answer answer;
        QString storedName;
        bool closed;
    } cases[] = {
        // Esc on the question: the project and the window stay, the edits in their boxes.
        {"escaped", "0", Prompter::Answer::Cancel, "测试工程P1", false},
        {"dropped", "0", Prompter::Answer::No, "测试工程P1", true},
        {"refused by its checks", "", Prompter::Answer::Yes, "测试工程P1", false},
        {"saved", "0", Prompter::Answer::Yes, "新名称", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts on a freshly opened project. The first finds it open from openP1; those
        // after it find it closed.
        if (!window->compilationWindow()) {
            ASSERT_NO_FATAL_FAILURE(reopen());
        }
        clickMenuItem("m6", "a1");
        auto* header = window->compilationWindow()->findChild<QDialog*>("GcmcMod");
        ASSERT_NE(header, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(header));
        auto* name = header->findChild<QLineEdit*>("mc");
        name->selectAll();
        type(name, "新名称");
        QLineEdit* region = header->findChild<QComboBox*>("djdq")->lineEdit();
        region->selectAll();
        // Empties the box first. For the refused case the text typed next is empty too, so the
        // region stays blank and the save fails its check.
        QTest::keyClick(region, Qt::Key_Delete);
        QTest::keyClicks(region, c.region);

        prompter.messages.clear();
        // Cleared with the messages, so that first() in both lists belongs to the question of this
        // case.
        prompter.defaults.clear();
        prompter.answer(c.answer);
        clickMenuBar("m7");
        ASSERT_FALSE(prompter.messages.isEmpty());
        EXPECT_EQ(prompter.messages.first(), "工程信息已修改，是否保存？");
        // The default answer is what Enter gives, so an Enter on the question saves.
        EXPECT_EQ(prompter.defaults.first(), Prompter::Answer::Yes);
        EXPECT_EQ(window->compilationWindow() == nullptr, c.closed);
        EXPECT_EQ(stored("select gcmc from info"), c.storedName);
        // When the project stays open, the header window must still show the typed name, so no
        // edit is lost by a refused or cancelled close.
        if (!c.closed) {
            EXPECT_TRUE(header->isVisible());
            EXPECT_EQ(name->text(), "新名称");
            // Closed unsaved, so that the next case starts on a closed project.
            prompter.answer(Prompter::Answer::No);
            clickMenuBar("m7");
            EXPECT_EQ(window->compilationWindow(), nullptr);
        }
    }

    // Boxes as they were loaded close with the project without a question.
    ASSERT_NO_FATAL_FAILURE(reopen());
    // The header window is opened again but nothing is typed, so there is nothing to ask about.
    clickMenuItem("m6", "a1");
    prompter.messages.clear();
    clickMenuBar("m7");
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
    EXPECT_EQ(window->compilationWindow(), nullptr);
}

// While the output window waits for tables to be picked, and while quota
// input waits for the table to copy, the project stays open in the
// compilation window: its menus stand in the menu bar, not the main window's
// (new, open, exit).
TEST_F(MainWindow, APickInTheCompilationWindowKeepsItsMenus)
{
    ASSERT_TRUE(resultfile::create(fixtures::programDir(), work.path(), fixtures::header("P1")).ok());
    // Runs after P1 has been created and leaves its path in the state, which the next block uses
    // to add a table.
    ASSERT_NO_FATAL_FAILURE(fixtures::stockWorkingFolder(work, state, "P1"));
    for (const char* library : {"wobrinde1.mdb", "ckdek.mdb", "xgdek.mdb", "zbdek.mdb", "stb.mdb", "hntsj.mdb",
                                "zqjjk3.mdb", "zqjjk4.mdb"})
        work.stock(library);
    fixtures::withFile(state.project.path, [](const QSqlDatabase& f) {
        fixtures::execSql(f, "insert into dejg (gjbxh, demc, delx, degcl, degclsl) values (1, 'T1', ' ', 1, 1);\n");
    });
    window->resize(1000, 700);
    window->show();
    window->activateWindow();
    QCoreApplication::processEvents();
    gyswjyl* list = window->showFileList();
    state.curTask = 1;
    emit list->projectOpened();
    QCoreApplication::processEvents();
    sgdebz* compilation = window->compilationWindow();
    ASSERT_NE(compilation, nullptr);
    const QStringList compilationMenus{"m1", "m2", "m3", "m4", "m5", "m6", "MH", "m7"};
    // ASSERT, because the later comparisons mean something only if the compilation window's menus
    // were in the bar to begin with.
    ASSERT_EQ(menuBarNames(), compilationMenus);
    // The main window active, then the application without any window active.
    auto loseFocus = [this] {
        window->activateWindow();
        QCoreApplication::processEvents();
        // First no window is active, then the application as a whole is told that it lost
        // activation. Both are needed to act out a desktop that gives the focus to nothing.
        QApplication::setActiveWindow(nullptr);
        QEvent deactivate(QEvent::ApplicationDeactivate);
        QCoreApplication::sendEvent(qApp, &deactivate);
        QCoreApplication::processEvents();
    };

    // Display 6: the output window hands the pick to the list and hides.
    state.project.feesCalculated = true;
    // Runs inside the output window's own event loop, so it has to be queued before command m5
    // opens that window.
    QTimer::singleShot(0, [] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        auto* tree = box->findChild<QTreeWidget*>("table");
        QTreeWidgetItem* display6 = nullptr;
        // Finds the display by the number stored in the item and not by its row, so a change in
        // the order of the tree does not matter.
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            if (tree->topLevelItem(i)->data(0, Qt::UserRole + 1).toInt() == 6)
                display6 = tree->topLevelItem(i);
        ASSERT_NE(display6, nullptr);
        guitest::clickItem(tree, display6);
        guitest::doubleClickItem(tree, display6);
    });
    compilation->runCommand("m5");
    QCoreApplication::processEvents();
    // The command has returned with a display number still set: the output window is hidden and
    // waits for a table from the list.
    ASSERT_EQ(state.outputItem, 6) << "the pick is pending";
    EXPECT_EQ(menuBarNames(), compilationMenus);
    // The main window need not be active again once the output window has
    // hidden: without a window manager the application keeps no focus at
    // all. The menus stay all the same.
    loseFocus();
    EXPECT_EQ(menuBarNames(), compilationMenus);
    // Esc ends the pick and brings the output window back, which is closed.
    QTimer::singleShot(0, [] {
        // Set before escape(), because ending the pick shows the output window as a modal dialog
        // again, and escape() would not return until it is closed.
        if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            box->reject();
    });
    compilation->escape();
    QCoreApplication::processEvents();

    // H.估价表复制 of quota input.
    compilation->runCommand("m1");
    QCoreApplication::processEvents();
    auto* input = compilation->findChild<QDialog*>("newfile");
    ASSERT_NE(input, nullptr);
    QTest::mouseClick(input->findChild<QPushButton*>("Command4"), Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_EQ(state.curTask, sgdebz::TaskCopyPick) << "the copy pick is pending";
    // The input window is hidden and not destroyed; it waits for the table that the user picks.
    EXPECT_FALSE(input->isVisible());
    EXPECT_EQ(menuBarNames(), compilationMenus);
    loseFocus();
    EXPECT_EQ(menuBarNames(), compilationMenus);
}

TEST_F(MainWindow, ModeOneEnablesTheFourTopLevelMenus)
{
    fixtures::WorkDir dir;
    // This state, the prompter and the window below hide the fixture's members of the same names,
    // so the test works on a window of its own.
    TestState state;
    state.programDir = dir.path();
    ScriptedPrompter prompter;
    zqmdimain window(state, state.project, state, prompter);
    const char* names[] = {"menu3", "menu4", "menu5", "menu6"};
    auto enabled = [&](const char* name) {
        // menu4 and menu6 are submenus, enabled through their menu action; menu3 and menu5 are
        // plain entries and are looked up as actions.
        if (QMenu* menu = window.findChild<QMenu*>(name))
            return menu->menuAction()->isEnabled();
        return window.findChild<QAction*>(name)->isEnabled();
    };
    auto disableAll = [&] {
        for (const char* name : names) {
            if (QMenu* menu = window.findChild<QMenu*>(name))
                menu->menuAction()->setEnabled(false);
            else
                window.findChild<QAction*>(name)->setEnabled(false);
        }
    };
    // Disabled first, so that an enabled menu can only come from enableMainMenus: mode 2 must
    // leave all four off and mode 1 must turn them on.
    disableAll();
    enableMainMenus(&window, 2);
    for (const char* name : names)
        EXPECT_FALSE(enabled(name)) << name;
    enableMainMenus(&window, 1);
    for (const char* name : names)
        EXPECT_TRUE(enabled(name)) << name;
}

TEST_F(MainWindow, TheWaitWindowShowsItsTextsAndProgress)
{
    Formmsg form;
    EXPECT_EQ(form.windowTitle(), "提示信息");
    EXPECT_EQ(form.findChild<QLabel*>("text1")->text(), "正在更新数据文件！请稍等...");
    QProgressBar* bar = form.findChild<QProgressBar*>("Label1");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_FALSE(form.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));

    // Driven through the base class, as a long task that knows only Progress would do it.
    Progress& progress = form;
    progress.setText("更新估价表单价");
    // 3 steps done out of 12: the total becomes the bar's maximum and the steps its value.
    progress.setValue(3, 12);
    EXPECT_EQ(form.findChild<QLabel*>("Label2")->text(), "更新估价表单价");
    EXPECT_EQ(bar->maximum(), 12);
    EXPECT_EQ(bar->value(), 3);
}

TEST_F(MainWindow, TheSplashIsBorderlessSizedAndClosesOnItsTimer)
{
    logo splash;
    EXPECT_EQ(splash.size(), QSize(460, 345));
    EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(splash.timer()->objectName(), "Timer1");
    EXPECT_EQ(splash.timer()->interval(), 1000);
    // Already running before show(), so the second counts from construction and not from the
    // moment the splash appears.
    EXPECT_TRUE(splash.timer()->isActive());
    splash.show();
    QEventLoop loop;
    // An upper limit of 3 seconds, so that a timer that never fires ends in a failed check and not
    // in a hang.
    QTimer::singleShot(3000, &loop, &QEventLoop::quit);
    // Queued, so that the loop ends only after the splash's own handling of the same timeout has
    // had its turn.
    QObject::connect(splash.timer(), &QTimer::timeout, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    loop.exec();
    EXPECT_FALSE(splash.isVisible());
}

// A start-up that stops at a warning (zq.ini names a missing working folder)
// runs the warning's own event loop past the timer's second before the splash
// is shown: the splash still goes as soon as it is up.
TEST_F(MainWindow, TheSplashClosesAfterAStartUpThatOutlastedItsTimer)
{
    logo splash;
    QEventLoop warning;
    // 1300 ms is longer than the splash's 1000 ms, so its timeout passes while the splash is not
    // yet shown.
    QTimer::singleShot(1300, &warning, &QEventLoop::quit);
    warning.exec();
    splash.show();
    QElapsedTimer waited;
    waited.start();
    // Polls in steps of 50 ms and leaves as soon as the splash is gone. After 3 seconds it gives
    // up, and the check below then fails.
    while (splash.isVisible() && waited.elapsed() < 3000)
        QTest::qWait(50);
    EXPECT_FALSE(splash.isVisible());
}

} // namespace
