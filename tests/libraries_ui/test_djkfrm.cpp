// The unit-price library window and its two region-file dialogs, driven as
// the user does.
#include "libraries/ui/cjfyedit.h"
#include "libraries/ui/cldjedit.h"
#include "libraries/ui/cljjedit.h"
#include "libraries/ui/djdqcreat.h"
#include "libraries/ui/djdqedit.h"
#include "libraries/ui/djkfrm.h"

#include "libraries/regionfixture.h"
#include "libraries_ui/libraryui.h"
#include "support/guihelpers.h"
#include "support/scriptedprompter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QLockFile>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

using libraryui::child;
using Answer = Prompter::Answer;

// Expected when the window loads an empty folder, and again when a deletion has removed the last
// file.
const QString kNoFiles = QStringLiteral("工作目录中无单价文件！");
// The delete question names the region of the file and what its projects lose.
QString deleteQuestion(int region, const QString& description)
{
    // The two-argument arg() replaces all places in one pass, so %1 serves both the number and the
    // file name, and a description that itself held "%1" would stay as typed. Region 2 with "地区"
    // gives "单价库 2（地区），单价文件 dj2.djk。" and the rest of the text.
    return QStringLiteral("单价库 %1（%2），单价文件 dj%1.djk。\n删除后，该单价库的工程再打开时只能由模板生成新的单价文件，"
                          "其中的单价不是现在的单价。\n是否删除当前单价文件？")
        .arg(QString::number(region), description);
}
// Follows a deletion that succeeded; its answer decides whether the deletion task stays armed.
const QString kContinue = QStringLiteral("是否继续？");
const QString kOutOfRange = QStringLiteral("超出最大范围！");
// Asked by both the creating and the editing dialog when the number typed already has a file.
const QString kDuplicate = QStringLiteral("单价库号重复！是否覆盖原单价库？");

// Holds a folder of region files, a prompter that records messages and gives scripted answers, and
// the window under test. A test makes its files first and then either calls open() for the window
// or builds a dialog directly from files().
class Djkfrm : public ::testing::Test {
protected:
    // The window goes before the database connections are closed, and the folder, a member,
    // outlives both.
    void TearDown() override
    {
        window.reset();
        db::closeAll();
    }
    // Files must exist before this call, since load() lists the folder and reports an empty one.
    // The closed signal is connected ahead of load(), so a close during loading would be counted
    // too.
    void open()
    {
        window = std::make_unique<djkfrm>(folder.state, folder.state.project, folder.state, prompter);
        QObject::connect(window.get(), &djkfrm::closed, [this] { ++closed; });
        window->resize(700, 400);
        window->show();
        window->load();
    }
    // One text per row, such as "7|天津". item() returns null for a cell never filled, so the grid
    // must hold an item in both columns of each row.
    QStringList rows() const
    {
        auto* grid = child<QTableWidget>(window.get(), "Grid1");
        QStringList texts;
        for (int r = 0; r < grid->rowCount(); ++r)
            texts.append(grid->item(r, 0)->text() + "|" + grid->item(r, 1)->text());
        return texts;
    }
    // Reads the disk, not the grid, so a test can compare what was really deleted or written with
    // what the window shows. The order is by file name, not by number: dj10.djk would come before
    // dj2.djk.
    QStringList names() const
    {
        return QDir(folder.work.path()).entryList({"*.djk"}, QDir::Files, QDir::Name);
    }

    regionfixture::Folder folder;
    ScriptedPrompter prompter;
    // Declared after the folder and the prompter it is built with, so it is also destroyed before
    // them.
    std::unique_ptr<djkfrm> window;
    int closed = 0;

    // Lists the folder anew at each call. A dialog gets the list as it was when the dialog was
    // built; files made later need a new dialog.
    std::vector<unitpricefile::RegionEntry> files() const { return unitpricefile::listRegions(folder.work.path()); }
    // setText() does not set off the range check made on typed keys, so after fill() an
    // out-of-range message comes from confirm() alone. Tests of the check while typing use
    // keyClicks() instead.
    static void fill(QDialog* dialog, const QString& number, const QString& description)
    {
        child<QLineEdit>(dialog, "dqhTXT")->setText(number);
        child<QLineEdit>(dialog, "dqsmTXT")->setText(description);
    }
    // The tick must come first: ticking puts the list back to entry 0, the base library, and would
    // undo an entry chosen before it.
    static void choose(QDialog* dialog, const char* check, const char* list, int entry)
    {
        child<QCheckBox>(dialog, check)->setChecked(true);
        child<QComboBox>(dialog, list)->setCurrentIndex(entry);
    }
    // One text per identity row, such as "7:新". Without ifnull a null description would make the
    // whole joined text null in SQLite, hiding the number as well. More than one entry means the
    // file carries surplus identity rows.
    QVariantList identity(const char* name) const
    {
        return folder.column(name, "select djbh || ':' || ifnull(dqsm, '') from dqsm order by rowid");
    }
};

// The expected rows follow the file names: dj1000, dj7, djabc. dj1000.djk is listed as region 100,
// and djabc.djk, with no number in its name, as region 0.
TEST_F(Djkfrm, ListsEachFileWithTheRegionOfItsNameAndItsDescription)
{
    folder.makeFile("dj7.djk", 7, "天津");
    folder.makeFile("dj1000.djk", 100, "大号");
    folder.makeFile("djabc.djk", 3, "");
    // Without its identity row the file has no description to show, yet it must still be listed,
    // with an empty second column.
    fixtures::withFile(folder.work.file("djabc.djk"),
                       [](const QSqlDatabase& file) { fixtures::execSql(file, "delete from dqsm;\n"); });
    open();
    EXPECT_EQ(window->windowTitle(), "单价库管理系统");
    EXPECT_EQ(rows(), (QStringList{"100|大号", "7|天津", "0|"}));
    auto* grid = child<QTableWidget>(window.get(), "Grid1");
    EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), "单价库");
    EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), "单价库名称");
    EXPECT_EQ(grid->columnWidth(0), 53);
    EXPECT_TRUE(prompter.messages.isEmpty());
    EXPECT_TRUE(db::openConnections().isEmpty()) << "the listing holds no file open";
    guitest::shoot(window.get(), "djkfrm.png");
}

TEST_F(Djkfrm, AnEmptyFolderSaysSoAndADoubleClickChoosesNothing)
{
    open();
    EXPECT_EQ(prompter.messages, QStringList{kNoFiles});
    EXPECT_EQ(prompter.beeps, 1);
    EXPECT_EQ(rows(), QStringList());
    QString opened;
    // m1 and m6 are left out because they open their dialogs at once, without a file being picked.
    // The others wait for a double-click, which here has no row to act on.
    for (const char* command : {"m2", "m3", "m4", "m5"}) {
        window->runCommand(command);
        libraryui::closeNextModal(opened);
        window->pick();
        QApplication::processEvents();
        EXPECT_TRUE(opened.isEmpty()) << command;
    }
    // The single message is the one from loading; none of the four picks added another.
    EXPECT_EQ(prompter.messages.size(), 1);
    EXPECT_EQ(closed, 0);
}

TEST_F(Djkfrm, CommandsArmTheirTasksAndEscOrTheRightButtonEndThem)
{
    folder.makeFile("dj1.djk", 1, "一");
    open();
    const struct {
        const char* command;
        int task;
        const char* prompt;
        const char* dialog; // opened at once, "" for none
    } commands[] = {
        {"m1", 215, "按ESC键或鼠标右键取消生成新单价文件功能", "djdqCreat"},
        {"m2", 210, "双击鼠标选择需删除的单价库,按ESC键或鼠标右键取消删除功能", ""},
        {"m3", 211, "双击鼠标选择需编辑的单价库,按ESC键或鼠标右键取消编辑功能", ""},
        {"m4", 212, "双击鼠标选择单价库,按ESC键或鼠标右键取消维护船机单价功能", ""},
        {"m5", 213, "双击鼠标选择单价库,按ESC键或鼠标右键取消维护工料单价功能", ""},
        {"m6", 214, "按ESC键或鼠标右键取消维护工料基价功能", "cljjEdit"},
    };
    auto* grid = child<QTableWidget>(window.get(), "Grid1");
    for (const auto& c : commands) {
        // The timer set by closeNextModal() writes to this string by reference, so processEvents()
        // below must let it fire before the string goes out of scope at the end of the round.
        QString opened;
        libraryui::closeNextModal(opened);
        // m1 and m6 do not return from here until their dialog is closed, so the closing timer has
        // to be set beforehand. For the other four it fires in processEvents(), finds no modal
        // window and leaves the name empty.
        window->runCommand(c.command);
        QApplication::processEvents();
        EXPECT_EQ(opened, c.dialog) << c.command;
        EXPECT_EQ(folder.state.curTask, c.task) << c.command;
        EXPECT_EQ(window->prompt(), c.prompt) << c.command;
        EXPECT_EQ(child<QStatusBar>(window.get(), "ss1")->isVisible(), true);
    }

    libraryui::key(grid, Qt::Key_Escape);
    EXPECT_EQ(folder.state.curTask, 0);
    EXPECT_TRUE(window->prompt().isEmpty());
    // Ended by Esc, task 212 opens nothing on the next double-click.
    QString opened;
    libraryui::closeNextModal(opened);
    window->pick();
    QApplication::processEvents();
    EXPECT_TRUE(opened.isEmpty());

    window->runCommand("m2");
    const QPointF at(5, 5);
    QMouseEvent right(QEvent::MouseButtonPress, at, grid->viewport()->mapToGlobal(at), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    // A table receives its mouse events through its viewport, so the press is sent there and not
    // to the grid itself. The event carries the same point in viewport and in screen coordinates.
    QApplication::sendEvent(grid->viewport(), &right);
    EXPECT_EQ(folder.state.curTask, 0);
    EXPECT_TRUE(window->prompt().isEmpty());
}

// A double-click with the mouse on a file row carries out the task armed,
// for the file of that row; the right button then ends the task.
TEST_F(Djkfrm, TheMouseDoubleClickOnAFileCarriesOutTheTask)
{
    folder.makeFile("dj1.djk", 1, "一");
    folder.makeFile("dj2.djk", 2, "二");
    open();
    auto* grid = child<QTableWidget>(window.get(), "Grid1");
    // The deletion has an empty dialog name because its question goes through the prompter and not
    // through a window that closeNextModal() could find.
    const struct {
        const char* command;
        const char* dialog;
    } tasks[] = {{"m3", "djdqEdit"}, {"m4", "cjfyEdit"}, {"m5", "cldjEdit"}, {"m2", ""}};
    for (const auto& t : tasks) {
        SCOPED_TRACE(t.command);
        window->runCommand(t.command);
        QString opened;
        libraryui::closeNextModal(opened);
        // Given in each round although the three dialogs ask nothing. Without it the deletion
        // would be agreed to, and dj2.djk would be missing from the names checked after the loop.
        prompter.answer(Answer::No); // the deletion's question
        prompter.messages.clear();
        guitest::doubleClickCell(grid, 1, 1);
        QApplication::processEvents();
        EXPECT_EQ(opened, QString::fromUtf8(t.dialog));
        // An empty dialog name starts with the terminating zero, so t.dialog[0] is false for m2
        // and one message is expected, against none for the rest.
        EXPECT_EQ(prompter.messages.size(), t.dialog[0] ? 0 : 1) << "the deletion asks first";
        EXPECT_NE(folder.state.curTask, 0) << "the task stays for the next file";
        EXPECT_EQ(window->currentRow(), 1);
    }
    EXPECT_EQ(names(), (QStringList{"dj1.djk", "dj2.djk"}));
    guitest::clickCell(grid, 0, 1, Qt::RightButton);
    EXPECT_EQ(folder.state.curTask, 0);
    EXPECT_TRUE(window->prompt().isEmpty());
}

// The first question decides about the file, the second about the task. No to the first keeps both
// the file and the armed task; Yes then No deletes the file and ends the task.
TEST_F(Djkfrm, DeletingAsksTwiceAndTheSecondAnswerDecidesTheTask)
{
    for (int region : {1, 2, 3})
        folder.makeFile(QStringLiteral("dj%1.djk").arg(region), region, "地区");
    open();
    window->runCommand("m2");

    prompter.answer(Answer::No);
    guitest::doubleClickCell(child<QTableWidget>(window.get(), "Grid1"), 1);
    EXPECT_EQ(prompter.messages, QStringList{deleteQuestion(2, "地区")});
    EXPECT_EQ(names(), (QStringList{"dj1.djk", "dj2.djk", "dj3.djk"}));
    EXPECT_EQ(folder.state.curTask, 210);

    prompter.messages.clear();
    // Cleared so that the check below sees the defaults of just the two questions of this
    // deletion.
    prompter.defaults.clear();
    prompter.answer(Answer::Yes);
    prompter.answer(Answer::Yes);
    // The earlier double-click left row 1 current, so this picks dj2.djk again.
    window->pick();
    EXPECT_EQ(names(), (QStringList{"dj1.djk", "dj3.djk"}));
    EXPECT_EQ(rows(), (QStringList{"1|地区", "3|地区"}));
    EXPECT_EQ(prompter.messages, (QStringList{deleteQuestion(2, "地区"), kContinue}));
    EXPECT_EQ(prompter.defaults, (QList<Answer>{Answer::Yes, Answer::Yes}));
    EXPECT_EQ(folder.state.curTask, 210);
    EXPECT_FALSE(window->prompt().isEmpty());

    prompter.answer(Answer::Yes);
    prompter.answer(Answer::No);
    // With dj2.djk gone, row 0 is dj1.djk and only dj3.djk must remain afterwards.
    window->setCurrentRow(0);
    window->pick();
    EXPECT_EQ(names(), QStringList{"dj3.djk"});
    EXPECT_EQ(folder.state.curTask, 0);
    EXPECT_TRUE(window->prompt().isEmpty());
    EXPECT_EQ(closed, 0);
}

TEST_F(Djkfrm, DeletingTheLastFileClosesTheWindow)
{
    folder.makeFile("dj1.djk", 1, "一");
    open();
    window->runCommand("m2");
    window->pick(); // Yes and Yes
    // The reload after the deletion finds no file and reports it, and here the window closes. A
    // folder that is empty from the start gives the same message but leaves the window open.
    EXPECT_EQ(prompter.messages, (QStringList{deleteQuestion(1, "一"), kContinue, kNoFiles}));
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(folder.state.curTask, 0);
}

TEST_F(Djkfrm, TheFileOfTheOpenProjectIsNotDeleted)
{
    folder.makeFile("dj1.djk", 1, "一");
    folder.makeFile("dj2.djk", 2, "二");
    folder.state.project.priceLibPath = folder.work.file("dj1.djk");
    // The lock object is only constructed; it is not locked, so nothing is held on disk. Together
    // with the price file path it sets the project up as open.
    folder.state.project.lock = std::make_shared<QLockFile>(folder.work.file("p.lock"));
    open();
    window->runCommand("m2");
    window->setCurrentRow(0);
    window->pick();
    // Asserted, not just expected, because the next line reads message 1. The two are the deletion
    // question, answered Yes, and the refusal; the task stays armed for another file.
    ASSERT_EQ(prompter.messages.size(), 2) << "no question whether to go on";
    EXPECT_TRUE(prompter.messages.at(1).startsWith("单价文件未能删除。\n该单价文件正被打开的工程使用"));
    EXPECT_EQ(names(), (QStringList{"dj1.djk", "dj2.djk"}));
    EXPECT_EQ(rows().size(), 2);
    EXPECT_EQ(folder.state.curTask, 210);
}

TEST_F(Djkfrm, FileTasksOpenTheirDialogsOnTheChosenFile)
{
    folder.makeFile("dj1.djk", 1, "一");
    // The file name says 5 and the identity row says 8 on purpose: the editing dialog must show 5,
    // the title of the material price dialog 8. The added price row gives the 98.00 expected in
    // the first market box.
    folder.makeFile("dj5.djk", 8, "五号", "insert into cljg values ('50-  1- 2', 98, 90);\n");
    // Sorted last by name, this file becomes row 2. Its content is no database, but it is still
    // listed and can be picked.
    QFile damaged(folder.work.file("dj9.djk"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("not a database");
    damaged.close();
    open();
    window->setCurrentRow(1);

    window->runCommand("m3");
    // Set up before pick(), which does not return while the dialog is open. The callback must end
    // with reject(), or the test would hang there.
    guitest::whenShown<djdqEdit>([](djdqEdit* dialog) {
        EXPECT_EQ(child<QLineEdit>(dialog, "dqhTXT")->text(), "5");
        EXPECT_EQ(child<QLineEdit>(dialog, "dqsmTXT")->text(), "五号");
        dialog->reject();
    });
    window->pick();

    window->runCommand("m4");
    guitest::whenShown<cjfyEdit>([](cjfyEdit* dialog) {
        EXPECT_EQ(dialog->marketBox(0)->text(), "98.00");
        dialog->reject();
    });
    window->pick();

    window->runCommand("m5");
    guitest::whenShown<cldjEdit>([](cldjEdit* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "工料单价维护   单价地区:8") << "the region the file itself carries";
        dialog->reject();
    });
    window->pick();
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();

    // A file that is no database opens no dialog; the failure is shown.
    window->setCurrentRow(2);
    for (const char* command : {"m3", "m4", "m5"}) {
        prompter.messages.clear();
        window->runCommand(command);
        QString opened;
        libraryui::closeNextModal(opened);
        window->pick();
        QApplication::processEvents();
        EXPECT_TRUE(opened.isEmpty()) << command;
        ASSERT_EQ(prompter.messages.size(), 1) << command;
    }
}

// ----- Creating -----------------------------------------------------------------

TEST_F(Djkfrm, CreationChecksTheNumberAsTypedAndOnConfirmation)
{
    folder.makeFile("dj1.djk", 1, "一");
    {
        djdqCreat dialog(folder.state, folder.state.project, prompter, files());
        EXPECT_EQ(dialog.windowTitle(), "新建单价地区");
        // Sent key by key, the box holds 2, 25 and then 256. The first two are in range, so
        // exactly one message is expected, and the refused text stays in the box.
        libraryui::keyClicks(child<QLineEdit>(&dialog, "dqhTXT"), "256");
        EXPECT_EQ(prompter.messages, QStringList{kOutOfRange}) << "only once the value passes 255";
        EXPECT_EQ(child<QLineEdit>(&dialog, "dqhTXT")->text(), "256");
    }
    for (const char* refused : {"256", "-1", "12.5"}) {
        prompter.messages.clear();
        // A fresh dialog for each text, so no entry or agreement from the previous round can
        // affect the result.
        djdqCreat dialog(folder.state, folder.state.project, prompter, files());
        fill(&dialog, refused, "说明");
        dialog.confirm();
        EXPECT_EQ(prompter.messages, QStringList{kOutOfRange}) << refused;
        EXPECT_FALSE(dialog.written());
    }
    // Letters and an exponent are no region number: refused as such, never
    // read as region 0, as the number before them or as region 100.
    const std::pair<const char*, const char*> notNumbers[] = {{"abc", "单价库号不是数字，请重新输入！"},
                                                              {"12abc", "单价库号不是数字，请重新输入！"},
                                                              {"-", "单价库号不是数字，请重新输入！"},
                                                              {"1e2", "单价库号须为整数，请重新输入！"}};
    for (const auto& [typed, refusal] : notNumbers) {
        prompter.messages.clear();
        djdqCreat dialog(folder.state, folder.state.project, prompter, files());
        fill(&dialog, typed, "说明");
        dialog.confirm();
        EXPECT_EQ(prompter.messages, QStringList{QString::fromUtf8(refusal)}) << typed;
        EXPECT_FALSE(dialog.written()) << typed;
    }
    EXPECT_EQ(names(), QStringList{"dj1.djk"});

    // A blank number means region 0, leading zeros are dropped, 255 is still in range and
    // full-width digits count as digits. None of the results is region 1, so dj1.djk raises no
    // duplicate question.
    const std::pair<const char*, const char*> accepted[] = {
        {"", "dj0.djk"}, {"007", "dj7.djk"}, {"255", "dj255.djk"}, {"１２", "dj12.djk"}};
    for (const auto& [typed, file] : accepted) {
        djdqCreat dialog(folder.state, folder.state.project, prompter, files());
        fill(&dialog, typed, "  说明  ");
        dialog.confirm();
        EXPECT_TRUE(dialog.written()) << typed;
        EXPECT_EQ(dialog.writtenFileName(), file);
        // section(':', 1) takes all after the first colon, that is the description without the
        // number. value(0) on an empty list gives an invalid value, so a missing identity row
        // fails the comparison instead of stopping the program.
        EXPECT_EQ(identity(file).value(0).toString().section(':', 1), "说明") << "the description is trimmed";
    }
}

// A number refused while typed or on OK leaves the typed description in its
// box: the dialog stays open with its entries, and the corrected number is
// created with it.
TEST_F(Djkfrm, ARefusedNumberKeepsTheTypedDescription)
{
    folder.makeFile("dj1.djk", 1, "一");
    djdqCreat dialog(folder.state, folder.state.project, prompter, files());
    dialog.show();
    auto* number = child<QLineEdit>(&dialog, "dqhTXT");
    auto* description = child<QLineEdit>(&dialog, "dqsmTXT");
    description->setFocus();
    libraryui::keyClicks(description, "天津港区");
    number->setFocus();
    libraryui::keyClicks(number, "300");
    dialog.confirm();
    // One message from the third typed digit, when 30 becomes 300, and one from the confirmation.
    EXPECT_EQ(prompter.messages, (QStringList{kOutOfRange, kOutOfRange}));
    EXPECT_EQ(description->text(), "天津港区");
    EXPECT_FALSE(dialog.written());

    number->setText("30");
    dialog.confirm();
    EXPECT_TRUE(dialog.written());
    EXPECT_EQ(identity("dj30.djk"), QVariantList{"30:天津港区"});
}

TEST_F(Djkfrm, CreationOffersTheListedFilesAsSources)
{
    folder.makeFile("dj1.djk", 1, "一");
    folder.makeFile("dj4.djk", 4, "四");
    djdqCreat dialog(folder.state, folder.state.project, prompter, files());
    // isVisible() is false for any control of a window that is not shown, so without this the
    // first check would prove nothing and the one after ticking would fail.
    dialog.show();
    auto* list = child<QComboBox>(&dialog, "cjsele");
    EXPECT_FALSE(list->isVisible());
    QStringList entries;
    for (int i = 0; i < list->count(); ++i)
        entries.append(list->itemText(i));
    // Entry 0 is the base library and entry i is the listed file i - 1, so entry 2 stands for
    // dj4.djk.
    EXPECT_EQ(entries, (QStringList{"基价库", "1", "4"}));
    // Moved off entry 0 first; otherwise the check that ticking goes back to it would pass without
    // any reset.
    list->setCurrentIndex(2);
    child<QCheckBox>(&dialog, "Check1")->setChecked(true);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->currentIndex(), 0) << "ticking chooses the base library";
    guitest::shoot(&dialog, "djdqCreat.png");
    child<QCheckBox>(&dialog, "Check1")->setChecked(false);
    EXPECT_FALSE(list->isVisible());
}

TEST_F(Djkfrm, CreationRefusesBeforeWritingAnything)
{
    folder.makeFile("dj7.djk", 7, "旧");
    const QStringList before = fixtures::dump(folder.work.file("dj7.djk"));
    {
        djdqCreat dialog(folder.state, folder.state.project, prompter, files());
        fill(&dialog, "7", "新");
        prompter.answer(Answer::No);
        dialog.confirm();
        EXPECT_EQ(prompter.messages, QStringList{kDuplicate});
        EXPECT_EQ(prompter.defaults, QList<Answer>{Answer::No});

        prompter.messages.clear();
        choose(&dialog, "Check1", "cjsele", 1); // dj7.djk itself
        // No answer is scripted for this question, and the prompter then says Yes even though the
        // question's own default is No.
        dialog.confirm();                      // Yes to the duplicate
        EXPECT_EQ(prompter.messages, (QStringList{kDuplicate, "船机单价选择重复，请重新选择！"}));
        EXPECT_EQ(fixtures::dump(folder.work.file("dj7.djk")), before) << "the identity row is not written first";

        prompter.messages.clear();
        // The file is still chosen as its own source and the number is still a duplicate, yet only
        // the description is complained of: it is checked before both.
        fill(&dialog, "7", " ");
        dialog.confirm();
        EXPECT_EQ(prompter.messages, QStringList{"请输入单价地区说明！"});

        fill(&dialog, "7", "新");
        // Back to the base library, so the source is no longer the file being replaced and the
        // creation can go through.
        child<QComboBox>(&dialog, "cjsele")->setCurrentIndex(0);
        prompter.messages.clear();
        dialog.confirm();
        EXPECT_TRUE(dialog.written());
        EXPECT_EQ(prompter.messages, QStringList{kDuplicate});
    }
    EXPECT_EQ(identity("dj7.djk"), QVariantList{"7:新"});
    EXPECT_EQ(names(), QStringList{"dj7.djk"});
}

TEST_F(Djkfrm, WithNoFileListedABlankDescriptionClosesTheCreation)
{
    // The empty list makes the difference: with files listed, a blank description is refused with
    // a message and the dialog stays open; with none, confirming simply rejects it.
    djdqCreat dialog(folder.state, folder.state.project, prompter, {});
    fill(&dialog, "3", "");
    dialog.confirm();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog.written());
    EXPECT_TRUE(prompter.messages.isEmpty());
    EXPECT_TRUE(names().isEmpty());
}

TEST_F(Djkfrm, ACreatedFileJoinsTheList)
{
    folder.makeFile("dj1.djk", 1, "一");
    open();
    // Must be set up before m1 runs, since that command opens the dialog at once and returns after
    // it closes.
    guitest::whenShown<djdqCreat>([](djdqCreat* dialog) {
        child<QLineEdit>(dialog, "dqhTXT")->setText("9");
        child<QLineEdit>(dialog, "dqsmTXT")->setText("九号");
        dialog->confirm();
    });
    window->runCommand("m1");
    EXPECT_EQ(rows(), (QStringList{"1|一", "9|九号"}));
    // The new file becomes the current row, so the next pick would act on it.
    EXPECT_EQ(window->currentRow(), 1);
    EXPECT_EQ(folder.state.curTask, 215) << "the task stays until Esc";
}

// ----- Editing -----------------------------------------------------------------

TEST_F(Djkfrm, ReplacingAnotherFileIsAskedOnLeavingAndOnConfirmationUnlessAgreed)
{
    folder.makeFile("dj3.djk", 3, "三");
    // The extra price row marks the content of dj5.djk, so the test can tell at the end that
    // dj3.djk now holds that file and not its old prices.
    folder.makeFile("dj5.djk", 5, "五", "insert into cljg values ('XX', 1, 2);\n");
    // Index 1 in the list is dj5.djk, the file being edited.
    djdqEdit dialog(folder.state, folder.state.project, prompter, files(), 1, "五");
    EXPECT_EQ(dialog.windowTitle(), "单价文件编辑");
    auto* number = child<QLineEdit>(&dialog, "dqhTXT");

    number->setText("3");
    prompter.answer(Answer::No);
    libraryui::leave(number);
    EXPECT_EQ(prompter.messages, QStringList{kDuplicate});
    EXPECT_EQ(prompter.defaults, QList<Answer>{Answer::No});

    // Not agreed on leaving: the confirmation asks again, and No writes nothing.
    prompter.messages.clear();
    // Answers are used in the order the questions come: first whether to save, then whether to
    // replace.
    prompter.answer(Answer::Yes); // save
    prompter.answer(Answer::No);  // replace
    dialog.confirm();
    EXPECT_EQ(prompter.messages, (QStringList{"是否保存已修改的数据？", kDuplicate}));
    EXPECT_EQ(names(), (QStringList{"dj3.djk", "dj5.djk"}));

    prompter.messages.clear();
    // Agreeing here is remembered for this number, so the confirmation below asks about saving and
    // not about replacing.
    libraryui::leave(number); // Yes
    dialog.confirm();         // Yes to save; no second question
    EXPECT_EQ(prompter.messages, (QStringList{kDuplicate, "是否保存已修改的数据？"}));
    EXPECT_TRUE(dialog.written());
    EXPECT_EQ(names(), QStringList{"dj3.djk"});
    EXPECT_EQ(identity("dj3.djk"), QVariantList{"3:五"});
    EXPECT_EQ(folder.prices("dj3.djk", "XX"), (std::optional<std::pair<double, double>>{{1.0, 2.0}}));
}

// Leaving the number box asks about another file only for a text that is a
// region number; letters are no region 0 and "3abc" or "3e0" no region 3
// (the confirmation refuses them, naming the box).
TEST_F(Djkfrm, LeavingTheNumberAsksOnlyForATypedRegionNumber)
{
    // Present so that a text wrongly read as region 0 would find a file and raise the question;
    // dj3.djk does the same for "3abc", "3e0" and "-3".
    folder.makeFile("dj0.djk", 0, "零");
    folder.makeFile("dj3.djk", 3, "三");
    folder.makeFile("dj5.djk", 5, "五");
    const std::vector<unitpricefile::RegionEntry> listed = files();
    // The place of dj5.djk is looked up by its region, so the test does not depend on the order of
    // the listing.
    int edited = -1;
    for (size_t i = 0; i < listed.size(); ++i)
        if (listed[i].region == 5)
            edited = static_cast<int>(i);
    ASSERT_GE(edited, 0);
    djdqEdit dialog(folder.state, folder.state.project, prompter, listed, edited, "五");
    auto* number = child<QLineEdit>(&dialog, "dqhTXT");

    for (const char* text : {"abc", "3abc", "3e0", "-3", "3.5"}) {
        prompter.messages.clear();
        number->setText(QString::fromUtf8(text));
        libraryui::leave(number);
        EXPECT_TRUE(prompter.messages.isEmpty()) << text << ": " << prompter.messages.join('|').toStdString();
    }
    // Full-width digits and surrounding blanks still give region 3, and an empty box means region
    // 0, as in creating. No is answered each time, so that no agreement silences the next
    // question.
    for (const char* text : {"３", " 3 ", "", "0"}) {
        prompter.messages.clear();
        prompter.answer(Answer::No);
        number->setText(QString::fromUtf8(text));
        libraryui::leave(number);
        EXPECT_EQ(prompter.messages, QStringList{kDuplicate}) << "'" << text << "'";
    }
}

TEST_F(Djkfrm, EditingRefusalsLeaveTheFilesAsTheyWere)
{
    // The second identity row must survive the refusals, as the dump comparison shows, and be gone
    // after the one edit that is saved.
    folder.makeFile("dj5.djk", 5, "五", "insert into dqsm values (9, '又一行');\n");
    const QStringList before = fixtures::dump(folder.work.file("dj5.djk"));

    djdqEdit no(folder.state, folder.state.project, prompter, files(), 0, "五");
    prompter.answer(Answer::No);
    no.confirm();
    EXPECT_EQ(no.result(), QDialog::Rejected);
    EXPECT_EQ(prompter.defaults, QList<Answer>{Answer::Yes}) << "Enter after OK saves";

    djdqEdit blank(folder.state, folder.state.project, prompter, files(), 0, "");
    prompter.messages.clear();
    blank.confirm();
    EXPECT_EQ(prompter.messages, (QStringList{"是否保存已修改的数据？", "请输入单价地区说明！"}));

    // The renumbered library as its own source would be gone after the move.
    djdqEdit own(folder.state, folder.state.project, prompter, files(), 0, "五");
    fill(&own, "6", "六");
    // Entry 1 is dj5.djk itself, the file this edit would move to dj6.djk.
    choose(&own, "Check2", "glsele", 1);
    prompter.messages.clear();
    own.confirm();
    EXPECT_EQ(prompter.messages, (QStringList{"是否保存已修改的数据？", "工料单价选择重复，请重新选择！"}));
    EXPECT_FALSE(own.written());
    EXPECT_EQ(names(), QStringList{"dj5.djk"});
    EXPECT_EQ(fixtures::dump(folder.work.file("dj5.djk")), before);

    // Unchanged number, new description: one identity row.
    djdqEdit described(folder.state, folder.state.project, prompter, files(), 0, "五");
    fill(&described, "5", "新五");
    described.confirm();
    // The number keeps its file, the surplus row of region 9 is dropped and one row with the new
    // description remains.
    EXPECT_EQ(identity("dj5.djk"), QVariantList{"5:新五"});
}

} // namespace

