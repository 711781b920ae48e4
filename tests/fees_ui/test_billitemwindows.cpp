/*
 * Drives the bill-item list and its add and edit dialogs on a project file, then checks the list
 * texts, the prompts and the stored rows. The fixture gives tables 1 to 6 to three items, which
 * leaves 7 to 9 free for ticking. Answers are queued in the prompter before the click that raises
 * the question, and the recorded messages are compared afterwards. Where a button opens a modal
 * dialog, the step for it is registered first, because the click does not return until that dialog
 * closes.
 */
#include "feeuifixture.h"

#include "fees/ui/billitemeditor.h"
#include "fees/ui/fbgcgl.h"
#include "support/guihelpers.h"

#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

class BillItemWindows : public FeeWindowTest {
protected:
    void SetUp() override
    {
        // The base fixture must run first: it prepares the project that the tables and items are
        // written to.
        FeeWindowTest::SetUp();
        addTables(9);
        addItem(1, "A", {1, 2});
        addItem(2, "B", {3, 4, 5});
        addItem(3, "C", {6});
    }

    // The tables fill t1, t2 and so on in the given order, and the update then finds the row by
    // xh, so the row has to exist before it.
    void addItem(int xh, const char* name, std::initializer_list<int> tables)
    {
        addBillItem(xh, tables);
        run("update fbgc set mc=?, dw='m3', gclsl=1, gcl=1 where xh=?", {QString::fromUtf8(name), xh});
    }

    static QStringList texts(QListWidget* list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out.append(list->item(i)->text());
        return out;
    }

    static void click(QWidget* window, const char* name) { child<QPushButton>(window, name)->click(); }

    // Counts the stored rows, so a refused or declined save can be shown to have written nothing.
    int itemCount() { return db::scalar(project, "select count(*) from fbgc")->toInt(); }
};

TEST_F(BillItemWindows, ListDeletesWithRenumberingAndSelectsTheFirst)
{
    fbgcgl window(prompter, project);
    ASSERT_TRUE(window.load());
    EXPECT_EQ(texts(window.list()), QStringList({"1.A", "2.B", "3.C"}));
    // Row 1 is item 2, B. Once it is deleted, C moves from number 3 to 2 so the numbering has no
    // gap.
    window.list()->setCurrentRow(1);
    click(&window, "Command3");
    EXPECT_EQ(texts(window.list()), QStringList({"1.A", "2.C"}));
    EXPECT_EQ(window.list()->currentRow(), 0);
    EXPECT_TRUE(prompter.messages.isEmpty()) << "deleting asks nothing";

    // The rows are removed behind the window's back, so load() has to run again before the list is
    // empty.
    run("delete from fbgc");
    ASSERT_TRUE(window.load());
    click(&window, "Command3"); // an empty list: nothing happens
    click(&window, "Command2");
    EXPECT_TRUE(prompter.messages.isEmpty());
}

TEST_F(BillItemWindows, AddDialogMarksHeldTablesAndRefusesTheirTicks)
{
    fbgcgl2 dialog(prompter, project);
    ASSERT_TRUE(dialog.load());
    QListWidget* list = dialog.tableList();
    ASSERT_EQ(list->count(), 9);
    // The mark gives the holding item and the place in it: table 5 is the third of item 2's tables
    // 3, 4, 5, hence (2-3). Table 7 has no holder and no mark.
    EXPECT_EQ(list->item(4)->text(), QStringLiteral("5.(2-3)表5"));
    EXPECT_EQ(list->item(6)->text(), QStringLiteral("7.表7"));
    EXPECT_TRUE(list->selectedItems().isEmpty());

    // Selecting from code is refused just as a click is: the message appears and the tick is taken
    // back.
    list->item(4)->setSelected(true);
    EXPECT_EQ(prompter.messages, QStringList({"本估价表已被其他清单项目选择！"}));
    EXPECT_FALSE(list->item(4)->isSelected());
    for (int row : {8, 6, 7}) // tables 9, 7, 8 ticked out of order
        list->item(row)->setSelected(true);
    list->item(7)->setSelected(false); // unticking is never refused
    // The result follows table order, not ticking order: 9, 7, 8 ticked and 8 unticked gives 7, 9.
    // The message count stays at 1, so none of these changes was refused.
    EXPECT_EQ(dialog.tickedTables(), std::vector<int>({7, 9}));
    EXPECT_EQ(prompter.messages.size(), 1);

    // The unit quantity keeps what is typed, nothing said while typing; the
    // save refuses one that is no quantity above 0, naming the box, before
    // it asks anything.
    auto* unitQuantity = child<QLineEdit>(&dialog, "Text3");
    EXPECT_EQ(unitQuantity->text(), "1");
    const struct {
        const char* typed;
        const char* refusal;
    } refused[] = {{"", "单位数量不能为空，请重新输入！"},
                   {"0", "单位数量不能为0，请重新输入！"},
                   {"0.", "单位数量不能为0，请重新输入！"},
                   {"1,5", "单位数量不是数字，请重新输入！"},
                   {"2.5.1", "单位数量不是数字，请重新输入！"}};
    // No answer is queued for these saves, since the refusal has to come before the question. The
    // messages are cleared each round so that one case's refusal cannot pass for the next one's.
    for (const auto& c : refused) {
        SCOPED_TRACE(c.typed);
        prompter.messages.clear();
        guitest::retype(unitQuantity, c.typed);
        EXPECT_EQ(unitQuantity->text(), c.typed);
        EXPECT_TRUE(prompter.messages.isEmpty());
        click(&dialog, "Command2");
        EXPECT_EQ(prompter.messages, QStringList{QString::fromUtf8(c.refusal)}) << "refused before the question";
    }
    // A fraction below 1 is accepted, as the limit is above 0 and not at least 1.
    guitest::retype(unitQuantity, "0.5");

    // The estimator pressed the save button, so Enter at the question saves;
    // No closes the dialog and stores nothing.
    prompter.messages.clear();
    prompter.defaults.clear();
    prompter.answer(Prompter::Answer::No);
    // The name has not been filled in, yet the question is the sole message: the name is checked
    // after a Yes, which this answer never gives.
    click(&dialog, "Command2");
    EXPECT_EQ(prompter.messages, QStringList({"是否保存？"}));
    EXPECT_EQ(prompter.defaults, QList<Prompter::Answer>({Prompter::Answer::Yes}));
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(itemCount(), 3);
}

// The tables are ticked with the mouse: a click ticks or unticks, and a table
// another item holds is refused as it is clicked.
TEST_F(BillItemWindows, TheMouseTicksTheTables)
{
    fbgcgl2 dialog(prompter, project);
    ASSERT_TRUE(dialog.load());
    showActive(&dialog);
    QListWidget* list = dialog.tableList();
    guitest::clickCell(list, 4);
    EXPECT_EQ(prompter.messages, QStringList({"本估价表已被其他清单项目选择！"}));
    EXPECT_FALSE(list->item(4)->isSelected());
    guitest::clickCell(list, 8);
    guitest::clickCell(list, 6);
    // The second click on row 8 unticks table 9, so table 7 alone remains.
    guitest::clickCell(list, 8);
    EXPECT_EQ(dialog.tickedTables(), std::vector<int>({7}));
}

TEST_F(BillItemWindows, SavingChecksTheNameAndUnitThenStoresTheItem)
{
    fbgcgl window(prompter, project);
    ASSERT_TRUE(window.load());
    bool saved = false;
    // The step runs inside the click on Command1 below, while that call is still waiting, so the
    // captured local `saved` is still alive.
    onDialog("fbgcgl2", [this, &saved](QDialog* dialog) {
        auto* editor = static_cast<BillItemEditor*>(dialog);
        child<QLineEdit>(dialog, "Text1")->setText("   ");
        child<QLineEdit>(dialog, "Text2")->setText("m3");
        prompter.answer(Prompter::Answer::Yes);
        click(dialog, "Command2");
        // A refused save leaves the dialog open, so the same dialog can be corrected and saved
        // again.
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(prompter.messages.last(), QStringLiteral("请输入名称！"));

        // The surrounding blanks are dropped on saving: the list later shows 4.胸墙.
        child<QLineEdit>(dialog, "Text1")->setText(" 胸墙 ");
        child<QLineEdit>(dialog, "Text2")->setText(" ");
        prompter.answer(Prompter::Answer::Yes);
        click(dialog, "Command2");
        EXPECT_EQ(prompter.messages.last(), QStringLiteral("请输入单位名称！"));
        EXPECT_EQ(itemCount(), 3);

        child<QLineEdit>(dialog, "Text2")->setText("m");
        for (int row : {8, 6})
            editor->tableList()->item(row)->setSelected(true);
        prompter.answer(Prompter::Answer::Yes);
        click(dialog, "Command2");
        saved = !dialog->isVisible();
    });
    click(&window, "Command1");
    // Stays false if the step never ran or the last save was refused.
    EXPECT_TRUE(saved);
    EXPECT_EQ(texts(window.list()), QStringList({"1.A", "2.B", "3.C", QStringLiteral("4.胸墙")}));
    EXPECT_EQ(window.list()->currentRow(), 0);
    // Read from the file itself. Tables ticked as 9, 7 are stored ascending from t1 on, and the
    // unused t3 holds 0.
    EXPECT_EQ(fixtures::value(dir.file("P1.zq"), "select t1 || ',' || t2 || ',' || t3 from fbgc where xh=4").toString(),
              "7,9,0");
    // 1400 for table 7 plus 1800 for table 9 makes 3200.
    EXPECT_EQ(billAmounts(4)[0], 2 * 700 + 2 * 900); // quantity 2 of tables at 100 n
}

TEST_F(BillItemWindows, EditDialogFreesAndTicksTheItemsOwnTables)
{
    // The third argument picks item 2. Its own table 5 loses the mark seen in the add dialog,
    // while table 1, held by item 1, keeps its mark.
    fbgcgl3 dialog(prompter, project, 2);
    ASSERT_TRUE(dialog.load());
    QListWidget* list = dialog.tableList();
    EXPECT_EQ(list->item(4)->text(), QStringLiteral("5.表5"));
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("1.(1-1)表1"));
    EXPECT_EQ(dialog.tickedTables(), std::vector<int>({3, 4, 5}));
    EXPECT_EQ(child<QLineEdit>(&dialog, "Text1")->text(), "B");
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("清单项目编辑"));
    EXPECT_TRUE(prompter.messages.isEmpty());

    // Row 3 is table 4. Without it the remaining tables close up, so 3, 4, 5 is stored as 3, 5, 0.
    list->item(3)->setSelected(false);
    child<QLineEdit>(&dialog, "Text1")->setText("B2");
    prompter.answer(Prompter::Answer::Yes);
    click(&dialog, "Command2");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(fixtures::value(dir.file("P1.zq"), "select mc || ':' || t1 || ',' || t2 || ',' || t3 from fbgc where xh=2")
                  .toString(),
              "B2:3,5,0");
}

TEST_F(BillItemWindows, MoreThanTwentyTablesAreRefusedBeforeSaving)
{
    // Frees tables 1 to 6, whose ticks would otherwise be refused. Twelve more tables then make
    // 21, one over the limit of 20.
    run("delete from fbgc");
    for (int n = 10; n <= 21; ++n)
        addTable({n, 1, 1, 1, 0, {1}});
    fbgcgl2 dialog(prompter, project);
    ASSERT_TRUE(dialog.load());
    child<QLineEdit>(&dialog, "Text1")->setText("多");
    child<QLineEdit>(&dialog, "Text2")->setText("m");
    dialog.tableList()->selectAll();
    // Ticking 21 tables is allowed; the limit is applied on saving, after the question has been
    // answered with Yes.
    ASSERT_EQ(dialog.tickedTables().size(), 21u);
    prompter.answer(Prompter::Answer::Yes);
    click(&dialog, "Command2");
    EXPECT_TRUE(prompter.messages.last().contains(QStringLiteral("最多只能选择20个估价表")));
    EXPECT_EQ(itemCount(), 0);
    EXPECT_NE(dialog.result(), QDialog::Accepted);
}

// Pictures for a person to look at; taken only when ZQ_SHOTS_DIR names a folder.
TEST_F(BillItemWindows, Screenshots)
{
    const QString folder = qEnvironmentVariable("ZQ_SHOTS_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "ZQ_SHOTS_DIR not set";
    // QPixmap::save does not create missing folders, so the folder is made first.
    QDir().mkpath(folder);
    fbgcgl window(prompter, project);
    ASSERT_TRUE(window.load());
    window.show();
    EXPECT_TRUE(window.grab().save(folder + QStringLiteral("/fbgcgl.png")));
    fbgcgl2 dialog(prompter, project);
    ASSERT_TRUE(dialog.load());
    child<QLineEdit>(&dialog, "Text1")->setText(QStringLiteral("胸墙"));
    child<QLineEdit>(&dialog, "Text2")->setText("m");
    child<QLineEdit>(&dialog, "Text5")->setText(QStringLiteral("C30混凝土胸墙浇筑"));
    // Rows 6 and 8 are the free tables 7 and 9, so no refusal gets in the way of the picture.
    dialog.tableList()->item(6)->setSelected(true);
    dialog.tableList()->item(8)->setSelected(true);
    dialog.show();
    EXPECT_TRUE(dialog.grab().save(folder + QStringLiteral("/fbgcgl2.png")));
}

} // namespace
