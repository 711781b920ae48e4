/*
 * Drives the two folder windows for result files through their widgets. nybackup copies the picked
 * result file to a chosen folder and reports the outcome through its finished signal, while
 * nhrestore passes a chosen folder to a callback and closes only if the callback returns success.
 * In both, the folder list and the text box bkml work together. The working folder is refused as
 * target and as source.
 */
#include "project/ui/nybackup.h"

#include "project/filetasks.h"
#include "project/ui/folderlists.h"
#include "uifixture.h"

#include <QDir>
#include <QFileSystemModel>
#include <QScopeGuard>
#include <QTest>
#include <QTreeView>

namespace {

// target is the folder on the far side of the copy. The project files themselves lie in the
// working folder of the base fixture.
class DumpLoad : public ProjectWindowTest {
protected:
    fixtures::WorkDir target;
};

} // namespace

TEST_F(DumpLoad, TheDumpCopiesTheFilePickedLastAndTheTaskStays)
{
    make("A1");
    make("A2");
    state.curTask = filetasks::TaskDump;
    state.pickedFile = "A1.zq";
    auto* w = new nybackup(state, state, prompter);
    // Collecting every emission in a list lets the test check that the signal came exactly once,
    // as well as its value.
    QList<bool> finished;
    QObject::connect(w, &nybackup::finished, [&](bool copied) { finished << copied; });
    w->show();
    EXPECT_EQ(w->windowTitle(), "结果文件转储");
    EXPECT_EQ(child<QLabel>(w, "Label2")->text(), "选择目的目录：");
    EXPECT_EQ(w->folderBox()->text(), QDir::cleanPath(QDir::currentPath())) << "bkml starts at the current folder";

    // The folder list writes bkml; a picked folder that does not exist yet is created.
    ASSERT_TRUE(w->folders()->moveTo(target.path()));
    EXPECT_EQ(w->folderBox()->text(), QDir::cleanPath(target.path()));
    // The window must read the picked name when OK is pressed, not when it opens, so A2 is copied
    // and A1 is not.
    state.pickedFile = "A2.zq"; // another double-click on the list meanwhile
    // The name is appended without a separator, so target.path() has to end in one. The folder box
    // shows the cleaned path without it.
    type(w, "bkml", target.path() + "新目录");
    click(w, "Command1");
    EXPECT_TRUE(QFile::exists(target.file("新目录/A2.zq")));
    EXPECT_FALSE(QFile::exists(target.file("新目录/A1.zq")));
    EXPECT_EQ(prompter.messages, QStringList{"拷贝完毕按OK返回"});
    EXPECT_EQ(finished, QList<bool>{true});
    // A completed dump leaves the task in force, whereas cancelling sets it to 0.
    EXPECT_EQ(state.curTask, filetasks::TaskDump);
}

// A click with the mouse on a folder of the list makes it the folder of the
// dump.
TEST_F(DumpLoad, TheMouseChoosesTheFolder)
{
    // Exactly one subfolder, so a row count of 1 further down means the folder has been read.
    ASSERT_TRUE(QDir(target.path()).mkpath("甲"));
    state.curTask = filetasks::TaskDump;
    auto* w = new nybackup(state, state, prompter);
    w->resize(600, 500);
    w->show();
    ASSERT_TRUE(w->folders()->moveTo(target.path()));
    QTreeView* dir = w->folders()->dir();
    auto* model = qobject_cast<QFileSystemModel*>(dir->model());
    ASSERT_NE(model, nullptr);
    const QModelIndex here = model->index(target.path());
    dir->expand(here);
    // QFileSystemModel reads folders in the background, so the row appears only after events have
    // been processed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->rowCount(here) == 1; })) << "the folder is read";
    const QModelIndex sub = model->index(0, 0, here);
    // The row has to be inside the viewport, otherwise visualRect() gives a point that the click
    // cannot reach. The click goes to the viewport because item views take their mouse events
    // there.
    dir->scrollTo(sub);
    QTest::mouseClick(dir->viewport(), Qt::LeftButton, Qt::NoModifier, dir->visualRect(sub).center());
    EXPECT_EQ(w->folderBox()->text(), QDir::cleanPath(target.file("甲")));
    click(w, "Command2");
}

TEST_F(DumpLoad, CancellingTheDumpEndsTheTask)
{
    state.curTask = filetasks::TaskDump;
    auto* w = new nybackup(state, state, prompter);
    QList<bool> finished;
    QObject::connect(w, &nybackup::finished, [&](bool copied) { finished << copied; });
    w->show();
    click(w, "Command2");
    EXPECT_EQ(state.curTask, 0);
    EXPECT_TRUE(state.allowDeactivate);
    EXPECT_EQ(finished, QList<bool>{false});
}

TEST_F(DumpLoad, TheLoadWindowHandsOverAFolderThatExists)
{
    QStringList handed;
    // The window does not judge the folder itself: it passes on what it has and acts on the
    // returned status. That is why the missing folder also appears in handed at the end.
    nhrestore w(prompter, [&](const QString& folder) {
        handed << folder;
        return filetasks::loadSourceFolder(folder, state.workDir).status();
    });
    w.show();
    EXPECT_EQ(w.windowTitle(), "结果文件装入");
    EXPECT_EQ(child<QLabel>(&w, "Label2")->text(), "选择源目录：");
    EXPECT_TRUE(w.folderBox()->text().isEmpty()) << "no load step";

    type(&w, "bkml", target.file("missing"));
    click(&w, "Command1");
    EXPECT_TRUE(w.isVisible()) << "a folder that cannot be shown keeps the window";
    type(&w, "bkml", target.path());
    click(&w, "Command1");
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(handed, (QStringList{target.file("missing"), target.path()}));
}

// The working folder, which the folder list may well show, is no target of
// a dump: the copy would land on the file itself.
TEST_F(DumpLoad, TheDumpRefusesTheWorkingFolderAndStays)
{
    const QString path = make("A1");
    // The content is recorded first, to show that the refused dump did not touch the file it would
    // have landed on.
    const QStringList before = fixtures::dump(path);
    state.curTask = filetasks::TaskDump;
    state.pickedFile = "A1.zq";
    auto* w = new nybackup(state, state, prompter);
    QList<bool> finished;
    QObject::connect(w, &nybackup::finished, [&](bool copied) { finished << copied; });
    w->show();
    ASSERT_TRUE(w->folders()->moveTo(work.path()));
    QTest::mouseClick(child<QPushButton>(w, "Command1"), Qt::LeftButton);
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages[0].contains("目的目录是工作目录")) << prompter.messages[0].toStdString();
    EXPECT_TRUE(w->isVisible()) << "the window stays for another folder";
    EXPECT_TRUE(finished.isEmpty());
    EXPECT_EQ(state.curTask, filetasks::TaskDump);
    EXPECT_EQ(fixtures::dump(path), before);
    // The refusal left the window open, so it is ended through Cancel.
    QTest::mouseClick(child<QPushButton>(w, "Command2"), Qt::LeftButton);
}

// With nothing typed the folder the list shows chosen is the source; the
// working folder is refused as a source.
TEST_F(DumpLoad, TheLoadWindowTakesTheChosenFolderWhenNothingIsTyped)
{
    const QString startedIn = QDir::currentPath();
    // The current folder belongs to the whole process. The guard puts it back even when an ASSERT
    // leaves the test early, so later tests are not affected.
    const auto restore = qScopeGuard([&startedIn] { QDir::setCurrent(startedIn); });
    for (const QString& shown : {target.path(), work.path()}) {
        prompter.messages.clear();
        // Must come before the window is built, because the folder list starts at the current
        // folder while the box stays empty.
        ASSERT_TRUE(QDir::setCurrent(shown));
        QStringList handed;
        nhrestore w(prompter, [&](const QString& folder) {
            handed << folder;
            return filetasks::loadSourceFolder(folder, state.workDir).status();
        });
        w.show();
        ASSERT_TRUE(w.folderBox()->text().isEmpty());
        QTest::mouseClick(child<QPushButton>(&w, "Command1"), Qt::LeftButton);
        // A folder taken from the list arrives in cleaned form, while a typed one is handed over
        // exactly as typed.
        EXPECT_EQ(handed, QStringList{QDir::cleanPath(shown)});
        if (shown == work.path()) {
            EXPECT_TRUE(w.isVisible()) << "the working folder is refused";
        } else {
            EXPECT_EQ(w.result(), QDialog::Accepted);
        }
    }
}
