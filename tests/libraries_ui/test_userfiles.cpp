// The backup and restore windows: their boxes, the unit-price list, the
// selection totals, the folders that enable the restore's groups, and the
// order of the rule editor and the closing question.
#include "libraries/ui/ruleeditor.h"
#include "libraries/ui/userfiles.h"
#include "libraries/userlibraryfixture.h"
#include "libraryui.h"
#include "project/ui/folderlists.h"
#include "support/guihelpers.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace userlibfixture;
using A = Prompter::Answer;

qint64 sizeOf(const QString& path)
{
    return QFileInfo(path).size();
}

// A prompter that pictures the window with its question box over it.
class ShootingPrompter : public ScriptedPrompter {
public:
    QWidget* window = nullptr;
    const char* shot = nullptr;
    Answer ask(const QString& text, Buttons buttons, Answer defaultAnswer, Icon icon, const QString& title) override
    {
        if (window && shot && !qEnvironmentVariable("ZQ_SHOTS_DIR").isEmpty()) {
            QMessageBox box(QMessageBox::Question, Prompter::defaultTitle(), text, QMessageBox::Yes | QMessageBox::No,
                            window);
            box.setDefaultButton(QMessageBox::No);
            box.adjustSize();
            QImage picture = window->grab().toImage();
            QPainter painter(&picture);
            const QPixmap question = box.grab();
            painter.drawPixmap((picture.width() - question.width()) / 2, (picture.height() - question.height()) / 2,
                               question);
            painter.end();
            picture.save(qEnvironmentVariable("ZQ_SHOTS_DIR") + "/" + shot);
            shot = nullptr;
        }
        return ScriptedPrompter::ask(text, buttons, defaultAnswer, icon, title);
    }
};

} // namespace

TEST(UserFiles, BackupTotalsFollowTheTickedGroupsAndTheListedFiles)
{
    Folders f;
    for (const char* name : {"zqjjk.mdb", "zqjjk3.mdb", "zqjjk4.mdb"})
        f.target.stock(name);
    regionFile(f.target, "dj7.djk", 7, QVariant());
    regionFile(f.target, "dj12.djk", 12, QStringLiteral("上海市区"));
    fixtures::WorkDir backup;
    UserFileBK window(f.state, f.prompter);
    window.show();
    EXPECT_EQ(window.windowTitle(), "备份用户数据文件");
    EXPECT_EQ(window.sourceDir() + "/", f.target.path());
    const qint64 basePrices =
        sizeOf(f.target.file("zqjjk.mdb")) + sizeOf(f.target.file("zqjjk3.mdb")) + sizeOf(f.target.file("zqjjk4.mdb"));

    window.setChecked(userlibs::BasePrices, true);
    EXPECT_EQ(window.msg()->text(), QStringLiteral("已选3个文件 共%1字节").arg(basePrices));
    window.setChecked(userlibs::FeeRule, true); // from the rule's own folder
    const qint64 rule = sizeOf(f.program.file("qf_bc.mdb"));
    EXPECT_EQ(window.msg()->text(), QStringLiteral("已选4个文件 共%1字节").arg(basePrices + rule));

    window.setChecked(userlibs::RegionFiles, true);
    ASSERT_EQ(window.djlist()->count(), 2);
    EXPECT_EQ(window.djlist()->item(0)->text(), "12  上海市区");
    EXPECT_EQ(window.djlist()->item(1)->text(), "7");
    guitest::clickCell(window.djlist(), 1); // a click with the mouse ticks or unticks
    EXPECT_EQ(window.msg()->text(),
              QStringLiteral("已选5个文件 共%1字节").arg(basePrices + rule + sizeOf(f.target.file("dj7.djk"))));
    window.bkml()->setText(backup.path());
    guitest::shoot(&window, "userfilebk.png");

    // Unticking takes out exactly what was put in.
    window.setChecked(userlibs::RegionFiles, false);
    EXPECT_FALSE(window.djlist()->isEnabled());
    EXPECT_EQ(window.djlist()->count(), 2);
    window.setChecked(userlibs::FeeRule, false);
    EXPECT_EQ(window.msg()->text(), QStringLiteral("已选3个文件 共%1字节").arg(basePrices));
    window.setChecked(userlibs::RegionFiles, true);
    EXPECT_TRUE(window.djlist()->selectedItems().isEmpty());
    guitest::clickCell(window.djlist(), 0); // a click with the mouse ticks or unticks

    f.prompter.answer(A::No); // the closing question: the window stays
    window.ok();
    EXPECT_EQ(f.prompter.messages,
              QStringList{"文件拷贝完毕，是否退出？"});
    EXPECT_EQ(f.prompter.defaults.value(0), A::Yes);
    EXPECT_TRUE(window.isVisible());
    for (const char* name : {"zqjjk.mdb", "zqjjk3.mdb", "zqjjk4.mdb", "dj12.djk"})
        EXPECT_TRUE(QFileInfo::exists(backup.file(name))) << name;
    EXPECT_FALSE(QFileInfo::exists(backup.file("dj7.djk")));

    // Again, every copy already there kept: the closing question says nothing was copied.
    f.prompter.messages.clear();
    for (A a : {A::No, A::No, A::No})
        f.prompter.answer(a);
    window.ok();
    EXPECT_EQ(f.prompter.messages.value(2),
              "没有拷贝任何文件。\n没有覆盖、保持原样：zqjjk.mdb、zqjjk3.mdb、zqjjk4.mdb、dj12.djk。\n是否退出？");
    EXPECT_TRUE(window.isVisible());

    // A source folder without unit-price files.
    fixtures::WorkDir empty;
    window.setSourceDir(empty.path());
    f.prompter.messages.clear();
    window.setChecked(userlibs::RegionFiles, false);
    window.setChecked(userlibs::RegionFiles, true);
    EXPECT_EQ(f.prompter.messages, QStringList{"工作目录中无单价文件！"});
    EXPECT_EQ(f.prompter.beeps, 1);
    EXPECT_FALSE(window.djlist()->isEnabled());
}

TEST(UserFiles, RestoreGroupsFollowTheSourceFolderAndADisabledGroupIsUnticked)
{
    Folders f;
    for (const char* name : {"zqjjk.mdb", "zqjjk3.mdb", "zqjjk4.mdb"})
        f.source.stock(name);
    fixtures::WorkDir backup;
    backup.stock("bccl.mdb");
    regionFile(backup, "dj3.djk", 3, "三");
    regionFile(backup, "dj7.djk", 7, "七");
    UserFileRE window(f.state, f.state, f.prompter);
    window.show();
    EXPECT_EQ(window.windowTitle(), "恢复用户数据文件");
    EXPECT_EQ(window.targetDir() + "/", f.target.path());
    for (int g = 0; g < userlibs::kGroups; ++g)
        EXPECT_TRUE(window.check(g)->isEnabled()) << g; // until the source first changes

    window.setSourceDir(f.source.path());
    window.setChecked(userlibs::BasePrices, true);
    EXPECT_TRUE(window.msg()->text().startsWith("已选3个文件 共"));
    window.setSourceDir(backup.path());
    std::vector<bool> enabled;
    for (int g = 0; g < userlibs::kGroups; ++g)
        enabled.push_back(window.check(g)->isEnabled());
    EXPECT_EQ(enabled, (std::vector<bool>{false, true, true, false, false, false}));
    EXPECT_FALSE(window.check(userlibs::BasePrices)->isChecked());
    EXPECT_EQ(window.msg()->text(), "已选0个文件 共0字节");
    EXPECT_FALSE(window.findFileType(0));
    EXPECT_FALSE(window.findFileType(7));
    EXPECT_TRUE(window.findFileType(2));
}

TEST(UserFiles, RestoreAsksItsQuestionsAndShowsTheRuleEditorBeforeTheClosingQuestion)
{
    Folders f;
    ShootingPrompter prompter;
    fixtures::WorkDir backup;
    regionFile(backup, "dj7.djk", 7, "备份");
    regionFile(f.target, "dj7.djk", 7, "目的");
    library(backup, "qf_bc.mdb", "backup rule");
    // What the rule editor reads besides the rule.
    f.target.stock("zqjjk3.mdb");
    f.target.stock("zqjjk4.mdb");
    f.program.stock("stb.mdb");
    UserFileRE window(f.state, f.state, prompter);
    window.show();
    window.setTargetDir(f.target.path());
    window.setSourceDir(backup.path());
    window.setChecked(userlibs::RegionFiles, true);
    guitest::clickCell(window.djlist(), 0); // a click with the mouse ticks or unticks
    window.setChecked(userlibs::FeeRule, true);
    prompter.window = &window;
    prompter.shot = "userfilere-question.png";
    prompter.answer(A::No);  // replace dj7.djk?
    prompter.answer(A::Yes); // another region number?
    prompter.inputText("12");
    prompter.answer(A::Yes); // replace the fee rule?
    prompter.answer(A::Yes); // leave the window
    // The real editor opens modal over the window; closing it lets the restore go on.
    QString editor;
    QStringList asked;
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<QF_bcEdit*>(QApplication::activeModalWidget())) {
            editor = dialog->objectName();
            asked = prompter.messages;
            dialog->reject();
        }
    });
    window.ok();
    EXPECT_EQ(editor, "QF_bcEdit");
    EXPECT_EQ(asked, (QStringList{"工作目录中已有单价库(dj7.djk)！是否覆盖？", "是否改变单价库的单价地区号(原地区号:7)？",
                                  "目录中已有补充规定库！是否覆盖？"}));
    EXPECT_EQ(prompter.messages.last(), "文件拷贝完毕，是否退出？");
    EXPECT_EQ(prompter.messages.size(), 4);
    EXPECT_EQ(fixtures::value(f.target.file("dj12.djk"), "select djbh from dqsm").toInt(), 12);
    EXPECT_EQ(fixtures::marker(f.program.file("qf_bc.mdb")), "backup rule");
    EXPECT_EQ(window.msg()->text(), "");
    EXPECT_FALSE(window.isVisible());
}

// A restore that copied nothing (a No to "目录中已有配合比库！是否覆盖？")
// says so in its closing question, naming what it left as it was.
TEST(UserFiles, TheClosingQuestionNamesWhatWasLeftWhenNothingWasCopied)
{
    Folders f;
    fixtures::WorkDir backup;
    library(backup, "hntsj.mdb", "backup");
    library(f.target, "hntsj.mdb", "target");
    UserFileRE window(f.state, f.state, f.prompter);
    window.show();
    window.setTargetDir(f.target.path());
    window.setSourceDir(backup.path());
    window.setChecked(userlibs::Mixes, true);
    f.prompter.answer(A::No); // replace the mix library?
    f.prompter.answer(A::No); // leave the window?
    QPushButton* ok = window.findChild<QPushButton*>("ok_cmd");
    ASSERT_TRUE(ok);
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(f.prompter.messages, (QStringList{"目录中已有配合比库！是否覆盖？",
                                                "没有拷贝任何文件。\n没有覆盖、保持原样：hntsj.mdb。\n是否退出？"}));
    EXPECT_EQ(fixtures::marker(f.target.file("hntsj.mdb")), "target");
    EXPECT_TRUE(window.isVisible());
}
