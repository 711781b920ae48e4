#include "project/ui/nybackup.h"

#include "project/filetasks.h"
#include "project/ui/folderlists.h"
#include "uifixture.h"

#include <QDir>

namespace {

class DumpLoadWindows : public ProjectWindowTest {
protected:
    fixtures::WorkDir target;
};

} // namespace

TEST_F(DumpLoadWindows, TheDumpCopiesTheFilePickedLastAndTheTaskStays)
{
    make("A1");
    make("A2");
    state.curTask = filetasks::TaskDump;
    state.pickedFile = "A1.zq";
    auto* w = new nybackup(state, state, prompter);
    QList<bool> finished;
    QObject::connect(w, &nybackup::finished, [&](bool copied) { finished << copied; });
    w->show();
    EXPECT_EQ(w->windowTitle(), "结果文件转储");
    EXPECT_EQ(child<QLabel>(w, "Label2")->text(), "选择目的目录：");
    EXPECT_EQ(w->folderBox()->text(), QDir::cleanPath(QDir::currentPath())) << "bkml starts at the current folder";

    // The folder list writes bkml; a picked folder that does not exist yet is created.
    ASSERT_TRUE(w->folders()->moveTo(target.path()));
    EXPECT_EQ(w->folderBox()->text(), QDir::cleanPath(target.path()));
    state.pickedFile = "A2.zq"; // another double-click on the list meanwhile
    type(w, "bkml", target.path() + "新目录");
    click(w, "Command1");
    EXPECT_TRUE(QFile::exists(target.file("新目录/A2.zq")));
    EXPECT_FALSE(QFile::exists(target.file("新目录/A1.zq")));
    EXPECT_EQ(prompter.messages, QStringList{"拷贝完毕按OK返回"});
    EXPECT_EQ(finished, QList<bool>{true});
    EXPECT_EQ(state.curTask, filetasks::TaskDump);
}

TEST_F(DumpLoadWindows, CancellingTheDumpEndsTheTask)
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

TEST_F(DumpLoadWindows, TheLoadWindowHandsOverAFolderThatExists)
{
    QStringList handed;
    nhrestore w(prompter, [&](const QString& folder) {
        handed << folder;
        return filetasks::loadSourceFolder(folder).status();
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
