// The places where the main window, the result-file list and the compilation
// window hand over to the project-file windows.

#include "app/ui/gyswjyl.h"
#include "app/ui/sgdebz.h"
#include "app/ui/zqmdimain.h"
#include "estimate/ui/gcmcmod.h"
#include "project/filetasks.h"
#include "project/ui/nybackup.h"
#include "uifixture.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QTableWidget>

namespace {

// Holds a main window over the fixture's state. The settings file lives in a separate folder, so
// it does not mix with the project files in the work folder.
class Handoffs : public ProjectWindowTest {
protected:
    void SetUp() override
    {
        ProjectWindowTest::SetUp();
        state.defaultWorkDir = work.path();
        state.iniPath = config.file("zq.ini");
        window = std::make_unique<zqmdimain>(state, state.project, state, prompter);
        // An empty handler takes the place of quitting, so the test process goes on.
        window->setQuitHandler([] {});
    }
    void TearDown() override
    {
        // The window goes before the base fixture tears down, because it was built on that
        // fixture's state and prompter.
        window.reset();
        ProjectWindowTest::TearDown();
    }
    // The name must belong to an action the window owns, as the result of findChild is used
    // without a check.
    void trigger(const char* name) { window->findChild<QAction*>(name)->trigger(); }

    fixtures::WorkDir config;
    std::unique_ptr<zqmdimain> window;
};

} // namespace

TEST_F(Handoffs, MenuCommandsOpenTheirWindows)
{
    // Pairs a menu action with the name expected of the dialog it opens.
    const struct {
        const char* command;
        const char* window;
    } cases[] = {{"m11", "newinputbox"}, {"m42", "nhrestore"}, {"m46", "zqsjhb"}, {"m49", "gcxmgl"}};
    window->showFileList();
    for (const auto& c : cases) {
        QString shown;
        // The handler must be set before the trigger: a modal dialog keeps control until it is
        // closed, so trigger() returns once the handler has rejected it.
        onNextModal(shown, [](QDialog* dialog) { dialog->reject(); });
        trigger(c.command);
        EXPECT_EQ(shown, QString::fromLatin1(c.window)) << c.command;
    }
    EXPECT_EQ(state.curTask, 0) << "the cancelled load leaves no load mode";
}

TEST_F(Handoffs, ANewProjectOpensTheCompilationWindow)
{
    priceFile(0);
    QString shown;
    // Runs while trigger() below is still waiting; pressing OK closes the dialog and lets the main
    // window go on to the compilation window.
    onNextModal(shown, [this](QDialog* dialog) {
        type(dialog, "dm", "N1");
        type(dialog, "mc", "新项目");
        click(dialog, "OK_cmd");
    });
    trigger("m11");
    ASSERT_EQ(shown, "newinputbox");
    ASSERT_NE(window->compilationWindow(), nullptr) << prompter.messages.join('|').toStdString();
    // The compilation window takes the place of the file list.
    EXPECT_EQ(window->fileList(), nullptr);
    EXPECT_TRUE(QFile::exists(work.file("N1.zq")));
}

TEST_F(Handoffs, TheDumpTaskShowsTheDumpWindowAndTheBriefQueryItsWindow)
{
    make("A1", 1);
    gyswjyl* list = window->showFileList();
    // The mode decides what activating a row does: the same call opens the dump window here and
    // the brief query further down.
    list->enterMode(filetasks::TaskDump);
    list->activateCurrentRow();
    auto* dump = window->findChild<nybackup*>();
    ASSERT_NE(dump, nullptr);
    EXPECT_TRUE(dump->isVisible());
    EXPECT_EQ(state.pickedFile, "A1.zq");
    // Leaving the dump window must also end the task, so the list drops its prompt and returns to
    // task 0.
    click(dump, "Command2");
    EXPECT_EQ(state.curTask, 0);
    EXPECT_TRUE(list->prompt().isEmpty());

    list->enterMode(filetasks::TaskBriefQuery);
    QString shown;
    QString row1;
    onNextModal(shown, [&row1](QDialog* dialog) {
        auto* grid = dialog->findChild<QTableWidget*>("Grid1");
        // Read inside the handler, because the dialog and its grid may be gone once
        // activateCurrentRow() returns.
        row1 = grid->item(1, 1)->text();
        dialog->accept();
    });
    list->activateCurrentRow();
    EXPECT_EQ(shown, "jmcx");
    // A1 has one table, whose base price counts as 10 whole yuan.
    EXPECT_EQ(row1, "10");
    // The query's connection must be closed with its window, or the project file would stay open
    // behind the list.
    EXPECT_FALSE(db::isOpen(filetasks::kProjectConn));
}

TEST_F(Handoffs, TheCompilationWindowOpensOneHeaderWindow)
{
    work.stock("zqjjk.mdb");
    priceFile(0);
    // Sets by hand the paths that loadProject() works from, since no main window opens the project
    // here.
    state.project.path = make("P1", 1);
    state.project.priceLibPath = work.file("dj0.djk");
    pricing::PricingState pricing;
    sgdebz compilation(state, state.project, state, prompter, pricing);
    ASSERT_TRUE(compilation.loadProject());
    compilation.runCommand("a1");
    auto* header = compilation.findChild<GcmcMod*>();
    ASSERT_NE(header, nullptr) << prompter.messages.join('|').toStdString();
    EXPECT_TRUE(header->isVisible());
    EXPECT_EQ(state.curTask, 18);
    // The second command must find the header window already open instead of adding another.
    compilation.runCommand("a1");
    EXPECT_EQ(compilation.findChildren<GcmcMod*>().size(), 1);

    type(header, "mc", "新名称");
    // OK ends task 18 and carries the new name into the label of the compilation window.
    click(header, "OK_cmd");
    EXPECT_EQ(state.curTask, 0);
    EXPECT_EQ(compilation.findChild<QLabel*>("Label13")->text(), "工程名称:新名称");
}
