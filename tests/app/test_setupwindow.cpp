/*
 * Opens the settings window through the main window's menu action, works its controls, and checks
 * what confirming or cancelling leaves in the program state, in zq.ini and in the libraries of the
 * chosen folder. SetUp fills the state first and then builds the main window on it, so both sides
 * see the same values. Answers to questions are queued in the prompter before the click that
 * raises them, and the recorded messages are compared afterwards. Confirming ends the settings
 * window, while cancelling or a refusal keeps the same one.
 */
#include "app/ui/gyswjyl.h"
#include "app/ui/setup.h"
#include "app/ui/zqmdimain.h"
#include "app/zqini.h"
#include "common/database.h"
#include "libraries/librarylayouts.h"
#include "shellfixtures.h"
#include "support/scriptedprompter.h"
#include "support/teststate.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QFileSystemModel>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

using shellfixtures::readFile;
using shellfixtures::writeFile;

namespace {

class SetupWindow : public ::testing::Test {
protected:
    // Folder paths in the state end with "/", which the tests rely on when they append a name or
    // chop the last character. The program folder doubles as the default working folder, and
    // zq.ini is only named here, so a test wanting one writes it.
    void SetUp() override
    {
        shellfixtures::stockProgramFolder(program);
        state.programDir = program.path();
        state.defaultWorkDir = program.path();
        state.iniPath = base.file("zq.ini");
        state.workDir = workingFolder("work");
        state.prevWorkDir = "/start/";
        state.estimateKind = 1;
        state.entryEditMode = 1;
        state.priceInputMode = 1;
        // The one state object fills two of the parameters, so a change made through either is
        // visible to the tests in state.
        window = std::make_unique<zqmdimain>(state, state.project, state, prompter);
        // An empty handler, so a quit raised by the main window does nothing to the test process.
        window->setQuitHandler([] {});
    }
    void TearDown() override
    {
        // The windows go first, so none is left when the connections are closed.
        window.reset();
        db::closeAll();
    }
    QString workingFolder(const QString& name) { return shellfixtures::workingFolder(base, name); }
    // Triggering the action runs its handler before returning, so the window can be fetched at
    // once. After a cancel this yields the same window again, after a confirmation a new one.
    setup* open()
    {
        window->findChild<QAction*>("menu5")->trigger();
        return window->settingsWindow();
    }
    // Chooses `folder` in the open window with the keyboard and confirms it
    // with the mouse.
    void confirmFolder(setup* dialog, const QString& folder)
    {
        QLineEdit* gzml = control<QLineEdit>(dialog, "gzml");
        // Selects the path already loaded into the box, so the typed folder replaces it instead of
        // being added to it.
        QTest::keyClick(gzml, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(gzml, folder);
        QTest::mouseClick(control<QPushButton>(dialog, "Command2"), Qt::LeftButton);
    }
    template <class T>
    T* control(setup* dialog, const char* name)
    {
        T* found = dialog->findChild<T*>(name);
        // EXPECT and not ASSERT, since ASSERT cannot be used in a function that returns a value.
        // The failure names the missing control, and the caller receives null.
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    fixtures::WorkDir program, base;
    TestState state;
    ScriptedPrompter prompter;
    // Declared after state and prompter, which it uses by reference, so it would also be destroyed
    // before them.
    std::unique_ptr<zqmdimain> window;
};

TEST_F(SetupWindow, HasEveryControlWithItsCaption)
{
    setup* dialog = open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "状态设置");
    EXPECT_FALSE(dialog->isModal());
    const struct {
        const char* name;
        QString caption;
    } groups[] = {{"Frame1", "工程类型"}, {"Frame2", "编辑方式"}, {"Frame4", "单价输入"}, {"Frame3", ""}};
    for (const auto& g : groups)
        EXPECT_EQ(control<QGroupBox>(dialog, g.name)->title(), g.caption) << g.name;
    const struct {
        const char* name;
        const char* frame;
        QString caption;
    } options[] = {{"gys1", "Frame1", "工程概算"},  {"gys2", "Frame1", "工程预算"},
                   {"mod1", "Frame2", "录入不编辑"}, {"mod2", "Frame2", "录入编辑"},
                   {"djinp1", "Frame4", "有单价输入"}, {"djinp2", "Frame4", "无单价输入"}};
    for (const auto& o : options) {
        QRadioButton* button = control<QRadioButton>(dialog, o.name);
        EXPECT_EQ(button->text(), o.caption) << o.name;
        // Radio buttons exclude each other among siblings of one parent. In a wrong frame,
        // choosing an editing mode would undo the project type.
        EXPECT_EQ(button->parent()->objectName(), o.frame) << o.name;
    }
    EXPECT_EQ(control<QLabel>(dialog, "Label3")->text(), "工作目录：");
    EXPECT_EQ(control<QLabel>(dialog, "Label4")->text(), "工作目录选择");
    EXPECT_EQ(control<QCheckBox>(dialog, "Check1")->text(), "下次启动时使用此工作目录");
    EXPECT_EQ(control<QPushButton>(dialog, "Command2")->text(), "&O.确认");
    EXPECT_EQ(control<QPushButton>(dialog, "Command3")->text(), "&C.取消");
    // The results are dropped on purpose: control itself reports a missing child, and these three
    // have no caption to compare.
    control<QLineEdit>(dialog, "gzml");
    control<QComboBox>(dialog, "Drive1");
    control<QTreeView>(dialog, "Dir1");
    dialog->hide();
}

TEST_F(SetupWindow, ShowingLoadsTheChoicesInForce)
{
    // Set after SetUp has built the main window, so the choices must be read when the settings
    // open, not when the program starts.
    state.estimateKind = 2;
    state.entryEditMode = 1;
    state.priceInputMode = 0; // no "djinp" line in zq.ini: the second choice
    setup* dialog = open();
    EXPECT_EQ(window->fileList(), nullptr); // the settings take the list's place
    EXPECT_TRUE(control<QRadioButton>(dialog, "gys2")->isChecked());
    EXPECT_TRUE(control<QRadioButton>(dialog, "mod1")->isChecked());
    EXPECT_TRUE(control<QRadioButton>(dialog, "djinp2")->isChecked());
    EXPECT_FALSE(control<QCheckBox>(dialog, "Check1")->isChecked());
    // The folder list's path: no trailing "/".
    EXPECT_EQ(control<QLineEdit>(dialog, "gzml")->text(), state.workDir.chopped(1));
    // The remembered folder keeps its trailing "/", unlike the text in the box.
    EXPECT_EQ(dialog->rememberedWorkDir(), state.workDir);
    dialog->hide();
}

// A click with the mouse on a folder of the list writes it into the folder box.
TEST_F(SetupWindow, TheMouseChoosesTheWorkingFolder)
{
    // Created before the window opens, so the folder list has an entry to show below the working
    // folder.
    ASSERT_TRUE(QDir(state.workDir).mkpath("sub"));
    window->resize(900, 700);
    window->show();
    setup* dialog = open();
    auto* dir = control<QTreeView>(dialog, "Dir1");
    auto* model = qobject_cast<QFileSystemModel*>(dir->model());
    ASSERT_NE(model, nullptr);
    const QModelIndex here = model->index(state.workDir.chopped(1));
    dir->expand(here);
    // QFileSystemModel reads folders in a background thread and reports no rows until then.
    // qWaitFor keeps the event loop running, without which the rows would not arrive.
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->rowCount(here) >= 1; })) << "the folder is read";
    const QModelIndex sub = model->index(0, 0, here);
    // visualRect is in viewport coordinates, so the row is scrolled into view first and the click
    // goes to the viewport, not to the tree view itself.
    dir->scrollTo(sub);
    QTest::mouseClick(dir->viewport(), Qt::LeftButton, Qt::NoModifier, dir->visualRect(sub).center());
    EXPECT_EQ(control<QLineEdit>(dialog, "gzml")->text(), state.workDir + "sub");
    dialog->hide();
}


TEST_F(SetupWindow, ConfirmWritesZqIniThatReadsBack)
{
    const QString folder = workingFolder("other");
    setup* dialog = open();
    control<QRadioButton>(dialog, "gys2")->setChecked(true);
    control<QRadioButton>(dialog, "mod2")->setChecked(true);
    control<QRadioButton>(dialog, "djinp2")->setChecked(true);
    control<QCheckBox>(dialog, "Check1")->setChecked(true);
    control<QLineEdit>(dialog, "gzml")->setText(folder);
    // Queued before the click, because the question is asked while click() is still running.
    prompter.answer(Prompter::Answer::Yes);
    control<QPushButton>(dialog, "Command2")->click();

    EXPECT_EQ(prompter.messages, QStringList{"是否保存当前配置"});
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(window->settingsWindow(), nullptr); // ended by the confirmation
    ASSERT_NE(window->fileList(), nullptr);       // and the list is back
    EXPECT_EQ(state.workDir, folder);

    // Read through the program's own reader, so the test covers what the next start would get
    // rather than the exact text of the file.
    Result<zqini::Settings> read = zqini::read(state.iniPath);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read->estimateKind, 2);
    EXPECT_EQ(read->entryEditMode, 2);
    EXPECT_EQ(read->priceInputMode, 2);
    EXPECT_EQ(read->workDir, folder);

    // The next window starts with Check1 unticked, whatever the file says.
    setup* next = open();
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(control<QCheckBox>(next, "Check1")->isChecked());
    EXPECT_TRUE(control<QRadioButton>(next, "gys2")->isChecked());
    next->hide();
}

// A copy of the master `master` as `folder` + `name`, of the layout `version`.
void layoutCopy(const QString& master, const QString& folder, const QString& name, int version)
{
    // QFile::copy does not overwrite, and the target may already hold a library of this name, as
    // the program folder can.
    QFile::remove(folder + name);
    ASSERT_TRUE(QFile::copy(fixtures::programDir() + master, folder + name));
    // A copy inherits the permissions of its master; if that is read-only, the version could not
    // be written below.
    QFile(folder + name).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    fixtures::withFile(folder + name, [&](const QSqlDatabase& file) {
        fixtures::execSql(file, QStringLiteral("PRAGMA user_version = %1").arg(version));
    });
}

int layoutOf(const QString& path)
{
    return fixtures::value(path, "PRAGMA user_version").toInt();
}

// A folder chosen while the program runs is of this program's layouts as
// soon as it is taken, whichever way the save question is answered: the
// windows that write its libraries never meet an older file.
TEST_F(SetupWindow, AFolderOfOlderLibrariesIsUpgradedWhenTaken)
{
    const int supplementary = librarylayouts::kindOf("bccl.mdb")->version;
    const int region = librarylayouts::kindOf("dj5.djk")->version;
    // The copies are stamped 0, so an upgrade can be seen only if the current versions lie above
    // that.
    ASSERT_GT(supplementary, 0);
    ASSERT_GT(region, 0);
    const struct {
        const char* folder;
        Prompter::Answer save;
    } cases[] = {{"saved", Prompter::Answer::Yes}, {"thisrun", Prompter::Answer::No}};
    for (const auto& c : cases) {
        const QString folder = workingFolder(c.folder);
        layoutCopy("bccl.mdb", folder, "bccl.mdb", 0);
        // The region library is made from a master of another name; its kind is looked up by the
        // name it has in the folder.
        layoutCopy("zqjgk.mdb", folder, "dj5.djk", 0);
        // Both cases share one prompter, so the first case's question must not be counted in the
        // second.
        prompter.messages.clear();
        setup* dialog = open();
        prompter.answer(c.save);
        confirmFolder(dialog, folder);
        EXPECT_EQ(prompter.messages, QStringList{"是否保存当前配置"}) << c.folder;
        EXPECT_EQ(state.workDir, folder) << c.folder;
        EXPECT_EQ(layoutOf(folder + "bccl.mdb"), supplementary) << c.folder;
        EXPECT_EQ(layoutOf(folder + "dj5.djk"), region) << c.folder;
    }
}

// A library of a newer layout keeps the folder from being taken: the window
// names the file and stays open; zq.ini, the folder in force and the file
// are as they were.
TEST_F(SetupWindow, AFolderOfANewerLibraryIsRefusedByName)
{
    writeFile(state.iniPath, "old");
    const QString before = state.workDir;
    const QString folder = workingFolder("newer");
    // One above the current version is the smallest number that counts as newer.
    const int newer = librarylayouts::kindOf("bccl.mdb")->version + 1;
    layoutCopy("bccl.mdb", folder, "bccl.mdb", newer);
    setup* dialog = open();
    // Changes a choice as well, so that estimateKind still being 1 below shows that nothing was
    // applied, not even the part unrelated to the folder.
    QTest::mouseClick(control<QRadioButton>(dialog, "gys2"), Qt::LeftButton);
    prompter.answer(Prompter::Answer::Yes);
    confirmFolder(dialog, folder);

    // The save question comes first and the refusal second. The count is asserted because the
    // second entry is read next.
    ASSERT_EQ(prompter.messages.size(), 2);
    EXPECT_TRUE(prompter.messages[1].contains("工作目录" + folder)) << prompter.messages[1].toStdString();
    EXPECT_TRUE(prompter.messages[1].contains("bccl.mdb是更新版本的本程序写的")) << prompter.messages[1].toStdString();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(window->settingsWindow(), dialog);
    EXPECT_EQ(state.workDir, before);
    EXPECT_EQ(state.estimateKind, 1);
    EXPECT_EQ(readFile(state.iniPath), "old");
    EXPECT_EQ(layoutOf(folder + "bccl.mdb"), newer);
    dialog->hide();
}

// The default folder the window falls back on is brought up to date as it
// comes into force: start-up upgraded only the folder in force then.
TEST_F(SetupWindow, AMissingWorkingFolderFallsBackToTheDefault)
{
    // Replaces the default folder's library with one stamped 0, so the upgrade on falling back
    // becomes visible.
    layoutCopy("bccl.mdb", program.path(), "bccl.mdb", 0);
    // This folder is never created. Opening the window is enough to switch the state to the
    // default, without any confirmation.
    state.workDir = base.path() + "gone/";
    setup* dialog = open();
    EXPECT_EQ(state.workDir, program.path());
    EXPECT_EQ(control<QLineEdit>(dialog, "gzml")->text(), program.path().chopped(1));
    EXPECT_EQ(layoutOf(program.file("bccl.mdb")), librarylayouts::kindOf("bccl.mdb")->version);
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join("\n").toStdString();
    dialog->hide();
}

TEST_F(SetupWindow, RootFolderIsRefusedAndTheWindowStays)
{
    setup* dialog = open();
    control<QLineEdit>(dialog, "gzml")->setText("/");
    control<QPushButton>(dialog, "Command2")->click();
    // The root is refused before the save question is asked, so no answer is queued and this is
    // the only message.
    EXPECT_EQ(prompter.messages, QStringList{"工作目录不能为根目录！请选择或创建子目录！"});
    EXPECT_EQ(prompter.beeps, 1);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(window->settingsWindow(), dialog);
    EXPECT_FALSE(QFile::exists(state.iniPath));
    dialog->hide();
}

TEST_F(SetupWindow, DeclinedCreationKeepsTheWindowOpenAndTheFileUntouched)
{
    writeFile(state.iniPath, "old");
    const QString before = state.workDir;
    setup* dialog = open();
    control<QLineEdit>(dialog, "gzml")->setText(base.path() + "fresh");
    // The answers are used in order: Yes to saving, then No to creating the folder. Agreeing to
    // save must not write zq.ini while the folder is still undecided.
    prompter.answer(Prompter::Answer::Yes);
    prompter.answer(Prompter::Answer::No);
    control<QPushButton>(dialog, "Command2")->click();
    EXPECT_EQ(prompter.messages, (QStringList{"是否保存当前配置", "该目录不存在！是否创建？"}));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(state.workDir, before);
    EXPECT_EQ(readFile(state.iniPath), "old");
    dialog->hide();
}

TEST_F(SetupWindow, CancelHidesKeepsStateAndBringsTheListBack)
{
    writeFile(state.iniPath, "old");
    setup* dialog = open();
    control<QCheckBox>(dialog, "Check1")->setChecked(true);
    // Changed but not confirmed: the state must still hold 1 after the cancel, so the buttons
    // alone do not write to it.
    control<QRadioButton>(dialog, "gys2")->setChecked(true);
    control<QPushButton>(dialog, "Command3")->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(state.allowDeactivate);
    EXPECT_EQ(state.estimateKind, 1);
    EXPECT_EQ(readFile(state.iniPath), "old");
    ASSERT_NE(window->fileList(), nullptr);
    EXPECT_TRUE(prompter.messages.isEmpty());

    // Shown again: the same window, Check1 as it was left.
    EXPECT_EQ(open(), dialog);
    // Cancelling only hides the window, so the tick survives; after a confirmation the next window
    // is new and starts unticked.
    EXPECT_TRUE(control<QCheckBox>(dialog, "Check1")->isChecked());
    dialog->hide();
}

TEST_F(SetupWindow, EscapeCancelsToo)
{
    setup* dialog = open();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Sent to the dialog itself, so the result does not depend on which control has the focus.
    QApplication::sendEvent(dialog, &esc);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_NE(window->fileList(), nullptr);
}

TEST_F(SetupWindow, EnterInTheFolderBoxMovesToConfirmWithoutConfirming)
{
    window->show();
    setup* dialog = open();
    QLineEdit* gzml = control<QLineEdit>(dialog, "gzml");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(gzml, &enter);
    // An empty list shows that Enter did not reach the confirm button, which would have raised the
    // save question.
    EXPECT_TRUE(prompter.messages.isEmpty());
    EXPECT_TRUE(dialog->isVisible());
    // focusWidget() names the child last given the focus within the dialog, so this holds even if
    // the platform has not activated the window.
    EXPECT_EQ(dialog->focusWidget(), control<QPushButton>(dialog, "Command2"));
    dialog->hide();
}

} // namespace
