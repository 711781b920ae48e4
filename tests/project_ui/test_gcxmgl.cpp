/*
 * Drives the packing window through its widgets against three projects in a work folder, and
 * checks the messages it gives and the archive or folder it leaves. The fixture puts libraries, a
 * price file and projects in place before a window is opened, since the list is expected to show
 * them at once. A test then selects rows, types a name and a target folder and presses Command1.
 * What the window says is read back from the scripted prompter.
 */
#include "project/ui/gcxmgl.h"

#include "project/packing.h"
#include "uifixture.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>

namespace {

class Gcxmgl : public ProjectWindowTest {
protected:
    void SetUp() override
    {
        ProjectWindowTest::SetUp();
        // The archive test expects library databases beside the packed projects, so they must lie
        // in the work folder before a pack starts.
        for (const QString& library : packing::kLibraries)
            fixtures::makeMarkedDatabase(work.file(library), library);
        // A and B use region 3, which has a price file; C uses region 5, for which none is made.
        // Packing A and C must still succeed, with dj3.djk as the one price file in the archive.
        priceFile(3);
        make("A", 0, [](ProjectHeader& h) { h.djdq = 3; });
        make("B", 0, [](ProjectHeader& h) { h.djdq = 3; });
        make("C", 0, [](ProjectHeader& h) { h.djdq = 5; });
    }
    gcxmgl& open()
    {
        window = std::make_unique<gcxmgl>(state, prompter);
        window->show();
        return *window;
    }
    // Rows add up, because the list is in MultiSelection mode: select({0, 2}) leaves A and C
    // chosen together.
    void select(std::initializer_list<int> rows)
    {
        QListWidget* list = child<QListWidget>(window.get(), "List1");
        for (int row : rows)
            list->item(row)->setSelected(true);
    }

    fixtures::WorkDir out;
    // Declared last and so destroyed first, while the state and prompter it was built on still
    // exist.
    std::unique_ptr<gcxmgl> window;
};

} // namespace

TEST_F(Gcxmgl, ListsTheResultFilesAndOffersNoSelfExtractingArchive)
{
    gcxmgl& w = open();
    EXPECT_EQ(w.windowTitle(), "工程项目文件管理");
    QListWidget* list = child<QListWidget>(&w, "List1");
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(0)->text(), "1.测试工程A(A)");
    EXPECT_EQ(list->selectionMode(), QAbstractItemView::MultiSelection);
    EXPECT_EQ(child<QLineEdit>(&w, "Text2")->text(), work.path());
    EXPECT_TRUE(child<QCheckBox>(&w, "Check1")->isChecked());
    EXPECT_FALSE(child<QCheckBox>(&w, "Check3")->isEnabled());
    child<QCheckBox>(&w, "Check1")->setChecked(false);
    EXPECT_FALSE(child<QCheckBox>(&w, "Check2")->isEnabled());
}

TEST_F(Gcxmgl, RefusalsComeBeforeAnythingIsCopied)
{
    gcxmgl& w = open();
    click(&w, "Command1");
    EXPECT_EQ(prompter.messages.last(), "尚未选择概预算文件！");
    select({0});
    // The empty name has a message of its own; the other two both contain a slash and share one,
    // which also keeps "../up" from leading out of the work folder.
    for (const char* name : {"", "a/b", "../up"}) {
        type(&w, "Text1", QString::fromUtf8(name));
        click(&w, "Command1");
    }
    // An existing folder p1 is enough to make the name a duplicate.
    QDir(work.path()).mkdir("p1");
    type(&w, "Text1", "p1");
    click(&w, "Command1");
    // mid(1) skips the message about the missing selection, leaving one refusal for each of the
    // four later clicks, in click order.
    EXPECT_EQ(prompter.messages.mid(1), (QStringList{"请输入工程名称！", "工程名称中不能包括空格、?、*、/、\\、:、;、<和>字符！",
                                                     "工程名称中不能包括空格、?、*、/、\\、:、;、<和>字符！",
                                                     "工程名称重复！"}));
    type(&w, "Text1", "p2");
    // Here both a and a/b are missing, and the window refuses; one missing level, like 新建 in the
    // next test, is accepted.
    type(&w, "Text2", out.path() + "a/b/");
    click(&w, "Command1");
    EXPECT_EQ(prompter.messages.last(), "请先创建目录！");
    EXPECT_FALSE(QFileInfo::exists(work.file("p2")));
    EXPECT_TRUE(w.isVisible());
}

TEST_F(Gcxmgl, PacksTheChosenFilesIntoAVerifiedZipAndRemovesTheStagingFolder)
{
    gcxmgl& w = open();
    select({0, 2});
    type(&w, "Text1", "港区");
    type(&w, "Text2", out.path() + "新建");
    child<QCheckBox>(&w, "Check2")->setChecked(true);
    click(&w, "Command1");
    // The pack ends by naming what it wrote.
    EXPECT_EQ(prompter.messages, QStringList{"打包完毕！压缩文件：" + out.file("新建/港区.zip")});
    EXPECT_FALSE(w.isVisible());

    Result<QStringList> entries = packing::archiveEntries(out.file("新建/港区.zip"));
    ASSERT_TRUE(entries.ok()) << entries.status().text().toStdString();
    // C.zq is packed although its region 5 has no price file, so there is no dj5.djk entry.
    EXPECT_EQ(*entries, (QStringList{"港区/", "港区/A.zq", "港区/C.zq", "港区/bccl.mdb", "港区/dj3.djk",
                                     "港区/hntsj.mdb", "港区/zbdek.mdb", "港区/zqjjk.mdb", "港区/zqjjk3.mdb",
                                     "港区/zqjjk4.mdb"}));
    // The archive went to the other folder, but staging would have happened under the work folder,
    // so that is where leftovers are looked for.
    EXPECT_FALSE(QFileInfo::exists(work.file("港区")));
}

TEST_F(Gcxmgl, WithoutCompressionThePackedProjectIsTheFolder)
{
    gcxmgl& w = open();
    select({1});
    type(&w, "Text1", "p3");
    child<QCheckBox>(&w, "Check1")->setChecked(false);
    click(&w, "Command1");
    // Text2 was left at its initial value, the work folder, so the result is its subfolder p3.
    EXPECT_EQ(prompter.messages, QStringList{"打包完毕！项目文件已复制到目录：" + work.file("p3")});
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(QFileInfo::exists(work.file("p3/B.zq")));
    EXPECT_TRUE(QFileInfo::exists(work.file("p3/dj3.djk")));
    EXPECT_TRUE(QDir(work.path()).entryList({"*.zip"}, QDir::Files).isEmpty());
}
