// The three price dialogs of the library window: shift inputs, labour and
// material prices, maintained base prices.
#include "libraries/ui/cjfyedit.h"
#include "libraries/ui/cldjedit.h"
#include "libraries/ui/cljjedit.h"

#include "libraries/regionfixture.h"
#include "libraries_ui/libraryui.h"
#include "support/guihelpers.h"
#include "support/scriptedprompter.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

namespace {

using libraryui::child;
using Answer = Prompter::Answer;
using Prices = std::optional<std::pair<double, double>>;

// The labour and base price dialogs are opened by helpers and kept here, while the tests of the
// input prices build theirs as locals. All work on files in the folder, and what was stored is
// read back from the files and not from the dialogs.
class PriceDialogs : public ::testing::Test {
protected:
    // The dialogs go before the connections are closed. The dialogs built as locals in a test are
    // already gone by then.
    void TearDown() override
    {
        labourDialog.reset();
        baseDialog.reset();
        db::closeAll();
    }
    QString file(const char* name) const { return folder.work.file(name); }

    regionfixture::Folder folder;
    ScriptedPrompter prompter;

    void openLabourPrices()
    {
        // The two prices have three decimals on purpose. Shown with two they become 480.13 and
        // 460.56, so a rounded value written back to the file can be told from the stored one.
        folder.makeFile("dj7.djk", 7, "七", "insert into cljg values (' 4-  1- 4', 480.125, 460.555);\n");
        labourDialog = std::make_unique<cldjEdit>(folder.state, prompter, file("dj7.djk"), 7);
        // A failed ASSERT leaves only this helper and not the test that called it. That is why the
        // callers wrap the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(labourDialog->load().ok());
        labourDialog->show();
    }
    // Selecting the index in code does not count as a choice by the user, so the dialog is told
    // directly as well. Choosing the type already shown reads its prices from the file again,
    // which the tests use to drop edits.
    void chooseType(const QString& name)
    {
        auto* types = child<QComboBox>(labourDialog.get(), "glLX");
        const int index = types->findText(name);
        ASSERT_GE(index, 0) << name.toStdString();
        types->setCurrentIndex(index);
        labourDialog->chooseType(index);
    }
    QString text(const char* name) const
    {
        // Looks for an input box first and falls back to a label, so a test can list boxes and
        // labels by name in one table.
        if (auto* box = labourDialog->findChild<QLineEdit*>(name))
            return box->text();
        return child<QLabel>(labourDialog.get(), name)->text();
    }
    QLineEdit* box(const char* name) const { return child<QLineEdit>(labourDialog.get(), name); }
    QListWidget* list() const { return child<QListWidget>(labourDialog.get(), "gllist"); }

    std::unique_ptr<cldjEdit> labourDialog;

    void openBasePrices()
    {
        fixtures::withFile(file("zqjjk.mdb"), [](const QSqlDatabase& db) {
            // Puts two more rows under maintenance. With one that is already marked in the
            // library, the grid has three.
            fixtures::execSql(db, "update nhcl set jj_id=1 where clbh in ('50-  1- 1', ' 5-  9- 1');\n");
        });
        // Taken after the update above and before the dialog opens, so any difference found later
        // was made by a dialog.
        before = fixtures::dump(file("zqjjk.mdb"));
        baseDialog = std::make_unique<cljjEdit>(folder.state, prompter);
        baseDialog->load();
        baseDialog->show();
    }
    // Read from the file, so it gives the price actually stored and not the one the grid shows.
    double price(const char* code) const
    {
        return fixtures::value(file("zqjjk.mdb"), QStringLiteral("select cljj from nhcl where clbh='%1'").arg(code))
            .toDouble();
    }

    // A base price being typed into the grid's row, its editor left open.
    static void typeInto(cljjEdit& window, int row, const char* text)
    {
        auto* view = child<QTableView>(&window, "Grid1");
        view->setCurrentIndex(window.model()->index(row, 4));
        view->edit(view->currentIndex());
        // The open editor is the widget of the current cell. Setting its text commits nothing, so
        // the model still has the old price and it is up to OK to collect the new one.
        auto* editor = qobject_cast<QLineEdit*>(view->indexWidget(view->currentIndex()));
        ASSERT_NE(editor, nullptr);
        editor->setText(QString::fromLatin1(text));
    }

    QStringList before;
    std::unique_ptr<cljjEdit> baseDialog;
};

// ----- Ship/machine input prices ---------------------------------------------------

TEST_F(PriceDialogs, InputPricesShowWithTwoDecimalsAndAreStoredAsTyped)
{
    // The first two rows are inputs: 50-  1- 2 fills box 0, 24- 41- 4 fills box 5. 60-  6- 7 is
    // priced from the inputs, and its 1 and 1 are placeholders that must be gone after OK.
    folder.makeFile("dj1.djk", 1, "一",
                    "insert into cljg values ('50-  1- 2', 100, 90);\n"
                    "insert into cljg values ('24- 41- 4', 6, 5);\n"
                    "insert into cljg values ('60-  6- 7', 1, 1);\n");
    cjfyEdit dialog(folder.state, prompter, file("dj1.djk"));
    EXPECT_FALSE(child<QPushButton>(&dialog, "Command1")->isEnabled()) << "nothing to store before loading";
    ASSERT_TRUE(dialog.load().ok());
    EXPECT_EQ(dialog.windowTitle(), "船机单价维护");
    // The stored 100 shows as 100.00, whereas an input without a row shows a bare 0. The two stay
    // distinguishable on screen.
    EXPECT_EQ(dialog.marketBox(0)->text(), "100.00");
    EXPECT_EQ(dialog.comparisonBox(5)->text(), "5.00");
    EXPECT_EQ(dialog.marketBox(2)->text(), "0") << "an input without a row";
    EXPECT_EQ(child<QLineEdit>(&dialog, "jj9(1)")->text(), "1.1");
    EXPECT_EQ(child<QLineEdit>(&dialog, "jj1")->text(), "46.40");
    guitest::shoot(&dialog, "cjfyEdit.png");

    dialog.marketBox(2)->clear();
    // Typed with three decimals and kept that way. The two-decimal form is only for prices read
    // from the file, so 7.125 also reaches the file unrounded.
    libraryui::keyClicks(dialog.marketBox(2), "7.125");
    EXPECT_EQ(dialog.marketBox(2)->text(), "7.125");
    dialog.comparisonBox(2)->setText("7");
    child<QPushButton>(&dialog, "Command1")->click();
    EXPECT_EQ(prompter.messages, QStringList{"价格修改完毕！"});
    EXPECT_EQ(prompter.icons, QList<Prompter::Icon>{Prompter::Icon::Information});
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(folder.prices("dj1.djk", "13-167- 8"), Prices(std::pair{7.125, 7.0}));
    // OK writes a row for each input, even for one that had none and was not touched; its prices
    // are then zero.
    EXPECT_EQ(folder.prices("dj1.djk", "13- 12- 1"), Prices(std::pair{0.0, 0.0})) << "an input without a row, untouched";
    // Both prices of this machine are worked out again from the inputs when OK stores them, so the
    // 1 and 1 from the start are replaced.
    EXPECT_EQ(folder.prices("dj1.djk", "60-  6- 7"), Prices(std::pair{4855.1, 4745.1}));
}

TEST_F(PriceDialogs, EnterMovesDownTheColumnAndStopsInTheLastRow)
{
    folder.makeFile("dj1.djk", 1, "一");
    cjfyEdit dialog(folder.state, prompter, file("dj1.djk"));
    ASSERT_TRUE(dialog.load().ok());
    dialog.show();
    // hasFocus() is true only in the active window, so the dialog has to be activated and the
    // pending events handled before the keys are tried.
    dialog.activateWindow();
    QApplication::processEvents();
    dialog.marketBox(0)->setFocus();
    libraryui::key(dialog.marketBox(0), Qt::Key_Return);
    EXPECT_TRUE(dialog.marketBox(1)->hasFocus());
    // The boxes run from 0 to 10. In the last row Enter has nowhere to go, and it must neither
    // wrap to the top nor press OK.
    dialog.comparisonBox(10)->setFocus();
    libraryui::key(dialog.comparisonBox(10), Qt::Key_Return);
    EXPECT_TRUE(dialog.comparisonBox(10)->hasFocus());
    EXPECT_TRUE(dialog.isVisible()) << "Enter never confirms";
}

TEST_F(PriceDialogs, CancelOrAFailedStoreLeavesTheFileAsItWas)
{
    // A machine that stb.mdb does not know makes the store fail. The dump taken next serves both
    // halves of the test, the cancel and the failed store.
    folder.makeFile("dj1.djk", 1, "一", "insert into cljg values ('60- 99- 9', 1, 1);\n");
    const QStringList before = fixtures::dump(file("dj1.djk"));
    {
        // The first dialog lives in its own block, so it is destroyed before the second one opens
        // the same file.
        cjfyEdit dialog(folder.state, prompter, file("dj1.djk"));
        ASSERT_TRUE(dialog.load().ok());
        dialog.marketBox(0)->setText("99");
        child<QPushButton>(&dialog, "Command2")->click();
    }
    cjfyEdit dialog(folder.state, prompter, file("dj1.djk"));
    ASSERT_TRUE(dialog.load().ok());
    dialog.marketBox(0)->setText("99");
    dialog.show();
    child<QPushButton>(&dialog, "Command1")->click();
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages.at(0).startsWith("船机单价未能保存，单价文件未作改动。")) << "60- 99- 9 is not in stb.mdb";
    // The dialog stays open after the failure, so what was typed is not lost. The unchanged dump
    // shows that the store is all or nothing.
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(fixtures::dump(file("dj1.djk")), before);

    // No file dj8.djk was made. load() reports the failure, and OK stays disabled because there is
    // nothing it could store.
    cjfyEdit missing(folder.state, prompter, file("dj8.djk"));
    EXPECT_FALSE(missing.load().ok());
    EXPECT_FALSE(child<QPushButton>(&missing, "Command1")->isEnabled());
}

// A price that is none (negative, no number, emptied) stays in its box as
// typed and is refused on OK naming the box, with the focus there; the ships
// and machines of the region keep their prices.
TEST_F(PriceDialogs, APriceThatIsNoneIsRefusedNamingItsBox)
{
    // With the placeholder prices 1 and 1, any recalculation would show up in the dump, even one
    // started before the refusal.
    folder.makeFile("dj1.djk", 1, "一", "insert into cljg values ('60-  6- 7', 1, 1);\n");
    const QStringList before = fixtures::dump(file("dj1.djk"));
    cjfyEdit dialog(folder.state, prompter, file("dj1.djk"));
    ASSERT_TRUE(dialog.load().ok());
    dialog.show();
    dialog.activateWindow();
    QApplication::processEvents();
    // Each case has its own text: below zero, not a number, empty. The refusal names the row and
    // the column, here the market price of the first box.
    const struct {
        const char* typed;
        const char* refusal;
    } cases[] = {{"-5", "船员的市场价不能小于零，请重新输入！"},
                 {"9a.37.5", "船员的市场价不是数字，请重新输入！"},
                 {"", "船员的市场价不能为空，请重新输入！"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        prompter.messages.clear();
        // The text has to stay as typed, so the user can correct it. The dialog neither restores
        // the old price nor cuts off characters.
        guitest::retype(dialog.marketBox(0), c.typed);
        EXPECT_EQ(dialog.marketBox(0)->text(), c.typed);
        child<QPushButton>(&dialog, "Command1")->click();
        EXPECT_EQ(prompter.messages, QStringList{QString::fromUtf8(c.refusal)});
        // Asks the dialog which of its boxes has the focus, which does not depend on the window
        // being active.
        EXPECT_EQ(dialog.focusWidget(), dialog.marketBox(0));
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(fixtures::dump(file("dj1.djk")), before);
    }
}

// A box left as it was shown keeps the stored price with every decimal it
// has: OK writes 12.345, never the 12.35 shown. Full-width digits typed as a
// Chinese input method gives them are digits.
TEST_F(PriceDialogs, AnUntouchedBoxKeepsTheStoredPriceAndFullWidthDigitsAreDigits)
{
    folder.makeFile("dj1.djk", 1, "一",
                    "insert into cljg values ('50-  1- 2', 12.345, 11.115);\n"
                    "insert into cljg values ('60-  6- 7', 1, 1);\n");
    cjfyEdit dialog(folder.state, prompter, file("dj1.djk"));
    ASSERT_TRUE(dialog.load().ok());
    dialog.show();
    EXPECT_EQ(dialog.marketBox(0)->text(), "12.35");
    // Only this box is edited, so OK has something to store while box 0 stays untouched. The typed
    // text mixes a full-width 7 with an ordinary point and 5, and is stored as 7.5.
    dialog.marketBox(2)->clear();
    libraryui::keyClicks(dialog.marketBox(2), QStringLiteral("７.5"));
    EXPECT_EQ(dialog.marketBox(2)->text(), QStringLiteral("７.5")) << "the box keeps what was typed";
    child<QPushButton>(&dialog, "Command1")->click();
    EXPECT_EQ(prompter.messages, QStringList{"价格修改完毕！"});
    EXPECT_EQ(folder.prices("dj1.djk", "50-  1- 2"), Prices(std::pair{12.345, 11.115}));
    EXPECT_EQ(folder.prices("dj1.djk", "13-167- 8"), Prices(std::pair{7.5, 0.0}));
}

// ----- Labour and material prices -------------------------------------------------

TEST_F(PriceDialogs, ATypeListsItsResourcesWithTheirPrices)
{
    ASSERT_NO_FATAL_FAILURE(openLabourPrices());
    EXPECT_EQ(labourDialog->windowTitle(), "工料单价维护   单价地区:7");
    auto* types = child<QComboBox>(labourDialog.get(), "glLX");
    // Nothing is chosen at the start, so the list is empty until a type is picked.
    EXPECT_EQ(types->currentIndex(), -1);
    EXPECT_EQ(types->itemText(0), "全部");
    EXPECT_EQ(types->itemText(1), "人工");
    EXPECT_EQ(list()->count(), 0);

    chooseType("水泥");
    ASSERT_EQ(list()->count(), 4);
    EXPECT_EQ(list()->item(0)->text(), "水泥(32.5)");
    // Choosing a type shows its first resource at once. 480.125 appears as 480.13, the half
    // rounded up, in the label of the stored price and in the input box alike.
    const std::pair<const char*, const char*> shown[] = {
        {"Text1", " 4-  1- 4"}, {"Label4", "330.00"}, {"Label12", "t"},     {"Label7", "480.13"},
        {"Label8", "460.56"},   {"Text2", "480.13"},  {"Text3", "460.56"},
    };
    for (const auto& [name, expected] : shown)
        EXPECT_EQ(text(name), expected) << name;
    // The second resource has no row in the price file and shows 0.00.
    list()->setCurrentRow(1);
    EXPECT_EQ(text("Text2"), "0.00");
    guitest::shoot(labourDialog.get(), "cldjEdit.png");

    prompter.messages.clear();
    // A type without resources gives a message and empties the list, so nothing of the type before
    // stays on screen.
    chooseType("其他");
    EXPECT_EQ(prompter.messages, QStringList{"数据库中没有此类型材料！"});
    EXPECT_EQ(list()->count(), 0);
}

// A click with the mouse on a resource shows its prices.
TEST_F(PriceDialogs, TheMouseShowsTheResourceClicked)
{
    ASSERT_NO_FATAL_FAILURE(openLabourPrices());
    chooseType("水泥");
    // The first resource is already shown after the type is chosen. Clicking the second and then
    // the first makes both clicks real changes.
    guitest::clickCell(list(), 1);
    EXPECT_EQ(text("Text2"), "0.00");
    guitest::clickCell(list(), 0);
    EXPECT_EQ(text("Text1"), " 4-  1- 4");
    EXPECT_EQ(text("Text2"), "480.13");
}

TEST_F(PriceDialogs, OnlyTheResourcesEditedAreWrittenWithEveryDecimal)
{
    ASSERT_NO_FATAL_FAILURE(openLabourPrices());
    chooseType("水泥");
    // Visits every resource, the priced one last. Merely showing a price must not mark it as
    // edited, or the rounded 480.13 would replace 480.125 in the file.
    for (int row : {1, 2, 3, 0})
        list()->setCurrentRow(row); // shown, not edited
    list()->setCurrentRow(2);
    box("Text3")->clear();
    libraryui::keyClicks(box("Text3"), "12.345");
    // The first answer is for the question whether to save, the second for the question whether to
    // go on. With No to the second the dialog closes as accepted.
    prompter.answer(Answer::Yes);
    prompter.answer(Answer::No);
    child<QPushButton>(labourDialog.get(), "Command1")->click();
    EXPECT_EQ(prompter.messages, (QStringList{"是否保存已修改的工料单价？", "是否继续？"}));
    EXPECT_EQ(prompter.defaults, (QList<Answer>{Answer::Yes, Answer::No})) << "Enter after OK saves";
    EXPECT_EQ(labourDialog->result(), QDialog::Accepted);
    EXPECT_EQ(folder.prices("dj7.djk", " 4-  1- 4"), Prices(std::pair{480.125, 460.555}));
    // The market price was never typed, so it is stored as the 0 it was shown with, beside the
    // comparison price with all three decimals.
    EXPECT_EQ(folder.prices("dj7.djk", " 4-  1- 8"), Prices(std::pair{0.0, 12.345}));
    // Visited but not edited, so no row is made for it.
    EXPECT_EQ(folder.prices("dj7.djk", " 4-  1- 5"), std::nullopt);
}

// OK before any resource is chosen has nothing to save: it asks no save
// question, only whether to go on.
TEST_F(PriceDialogs, OkWithoutAResourceAsksNoSaveQuestion)
{
    ASSERT_NO_FATAL_FAILURE(openLabourPrices());
    // The empty string means that no type is chosen at all; the other type has no resources. Both
    // leave the list empty.
    for (const char* type : {"", "其他"}) {
        SCOPED_TRACE(type);
        if (*type)
            chooseType(QString::fromUtf8(type)); // a type without resources
        ASSERT_EQ(list()->count(), 0);
        prompter.messages.clear();
        // Yes to going on keeps the dialog open, which the next round needs.
        prompter.answer(Answer::Yes);
        QTest::mouseClick(child<QPushButton>(labourDialog.get(), "Command1"), Qt::LeftButton);
        EXPECT_EQ(prompter.messages, QStringList{"是否继续？"});
        EXPECT_TRUE(labourDialog->isVisible());
    }
    EXPECT_EQ(folder.prices("dj7.djk", " 4-  1- 4"), Prices(std::pair{480.125, 460.555}));
}

// A price box keeps what is typed, nothing said while typing. A text that is
// no price (or an emptied box) leaves the resource at the price it was shown
// with; Enter, another resource and OK name the box, the focus kept, nothing
// written. Full-width digits are the digits they show.
TEST_F(PriceDialogs, APriceThatIsNoPriceIsKeptAsTypedAndRefusedNamingItsBox)
{
    ASSERT_NO_FATAL_FAILURE(openLabourPrices());
    labourDialog->activateWindow();
    QApplication::processEvents();
    // Every case is typed into the resource at row 0. The first two have stray characters or a
    // second point, the third is over the limit, the fourth breaks off after the exponent sign,
    // and the last is an emptied box.
    const struct {
        const char* box;
        const char16_t* typed;
        const char* refusal; // nullptr: an emptied box, nothing to refuse
    } cases[] = {
        {"Text2", u"1.5a.-", "市场价不是数字，请重新输入！"},
        {"Text2", u"412.35.7", "市场价不是数字，请重新输入！"},
        {"Text2", u"99999999999999", "市场价超出范围（绝对值须小于10000000000000），请重新输入！"},
        {"Text3", u"1e", "比选价不是数字，请重新输入！"},
        {"Text2", u"", nullptr},
    };
    for (const auto& c : cases) {
        const QString typed = QString::fromUtf16(c.typed);
        SCOPED_TRACE(typed.toStdString());
        prompter.messages.clear();
        chooseType("水泥"); // read again from the file: no edit of a case before
        guitest::retype(box(c.box), typed);
        EXPECT_EQ(box(c.box)->text(), typed) << "the box keeps what was typed";
        EXPECT_TRUE(prompter.messages.isEmpty());
        EXPECT_EQ(prompter.beeps, 0);
        // Compared with the stored 480.125, not the 480.13 shown: a text that is no price must not
        // even leave the rounded value behind.
        EXPECT_EQ(labourDialog->resources()[0].current.market, 480.125);
        EXPECT_EQ(labourDialog->resources()[0].current.comparison, 460.555);
        if (!c.refusal)
            continue;
        const QStringList refused{QString::fromUtf8(c.refusal)};
        // Three ways of leaving the box follow: Enter, another resource, OK. Each is stopped and
        // adds the same refusal once more, so the list grows from one entry to three.
        libraryui::key(box(c.box), Qt::Key_Return);
        EXPECT_EQ(prompter.messages, refused);
        EXPECT_TRUE(box(c.box)->hasFocus());
        list()->setCurrentRow(1);
        // The selection goes back to the resource with the refused price. Otherwise the list would
        // point at one resource while the boxes belong to another.
        EXPECT_EQ(list()->currentRow(), 0) << "the resource is not left";
        EXPECT_EQ(prompter.messages, refused + refused);
        child<QPushButton>(labourDialog.get(), "Command1")->click();
        EXPECT_EQ(prompter.messages, refused + refused + refused) << "nothing is asked";
    }
    EXPECT_EQ(folder.prices("dj7.djk", " 4-  1- 4"), Prices(std::pair{480.125, 460.555}));

    chooseType("水泥");
    // Full-width digits stay in the box as typed, while the price taken over is the plain number
    // 45.5.
    guitest::retype(box("Text3"), QStringLiteral("４５.５"));
    EXPECT_EQ(box("Text3")->text(), QStringLiteral("４５.５"));
    EXPECT_EQ(labourDialog->resources()[0].current.comparison, 45.5);
}

TEST_F(PriceDialogs, SavingNoAndGoingOnKeepsTheEditsAnotherTypeDropsThem)
{
    ASSERT_NO_FATAL_FAILURE(openLabourPrices());
    chooseType("水泥");
    box("Text2")->setText("500");
    // setText does not emit textEdited, which Qt reserves for typing. Without the signal sent by
    // hand the dialog would not learn of the edit.
    emit box("Text2")->textEdited("500");
    // No to saving and Yes to going on. The 500 stays in the dialog while the file still has
    // 480.125.
    prompter.answer(Answer::No);
    prompter.answer(Answer::Yes);
    child<QPushButton>(labourDialog.get(), "Command1")->click();
    EXPECT_TRUE(labourDialog->isVisible());
    EXPECT_EQ(labourDialog->resources()[0].current.market, 500);
    EXPECT_EQ(folder.prices("dj7.djk", " 4-  1- 4"), Prices(std::pair{480.125, 460.555}));

    // Choosing the type again reads the file, which drops the unsaved 500. The Yes to saving that
    // follows therefore has nothing of it left to write.
    chooseType("水泥");
    EXPECT_EQ(labourDialog->resources()[0].current.market, 480.125);
    prompter.answer(Answer::Yes);
    prompter.answer(Answer::No);
    child<QPushButton>(labourDialog.get(), "Command1")->click();
    EXPECT_EQ(folder.prices("dj7.djk", " 4-  1- 4"), Prices(std::pair{480.125, 460.555}));

    // Answering No to going on closed the dialog above. It has to be shown and activated again
    // before the focus can be checked.
    labourDialog->show();
    labourDialog->activateWindow();
    QApplication::processEvents();
    box("Text2")->setFocus();
    libraryui::key(box("Text2"), Qt::Key_Return);
    EXPECT_TRUE(box("Text3")->hasFocus());
    // Starts the list again at its first resource, so the Enter that follows is seen to move from
    // row 0 to row 1.
    chooseType("全部");
    libraryui::key(box("Text3"), Qt::Key_Return);
    EXPECT_EQ(list()->currentRow(), 1) << "Enter in the comparison price shows the next resource";
}

// ----- Base prices -----------------------------------------------------------------

TEST_F(PriceDialogs, TheGridShowsTheMaintainedRowsAndOnlyTheBasePriceIsEditable)
{
    openBasePrices();
    BasePriceModel* model = baseDialog->model();
    // The two rows marked by the helper and  9- 10- 1, which is the middle one. The rows stand in
    // the order of their codes, where the leading space puts  5-  9- 1 before 50-  1- 1.
    ASSERT_EQ(model->rowCount(), 3);
    EXPECT_EQ(model->index(0, 0).data().toString(), " 5-  9- 1");
    EXPECT_EQ(model->index(1, 4).data().toString(), "1150.00");
    EXPECT_EQ(model->headerData(4, Qt::Horizontal).toString(), "基价");
    for (int c = 0; c < 4; ++c)
        EXPECT_FALSE(model->flags(model->index(0, c)) & Qt::ItemIsEditable) << c;
    EXPECT_TRUE(model->flags(model->index(0, 4)) & Qt::ItemIsEditable);
    // A base price is typed as a price: what is none is refused naming the box.
    const std::pair<const char*, const char*> refused[] = {{"12a", "基价不是数字，请重新输入！"},
                                                           {"-5", "基价不能小于零，请重新输入！"},
                                                           {"1e20", "基价超出范围（绝对值须小于10000000000000），请重新输入！"}};
    for (const auto& [typed, refusal] : refused) {
        prompter.messages.clear();
        // A refused text makes setData return false and leaves the price in the model as it was.
        // The message comes from the model, so the refusal does not depend on which editor was
        // used.
        EXPECT_FALSE(model->setData(model->index(1, 4), QString::fromLatin1(typed))) << typed;
        EXPECT_EQ(prompter.messages, QStringList{QString::fromUtf8(refusal)}) << typed;
        EXPECT_EQ(model->index(1, 4).data().toString(), "1150.00") << typed;
    }
    // The first digit is full-width and the others are not. The price is taken over as a number
    // and shown with two decimals as usual.
    EXPECT_TRUE(model->setData(model->index(1, 4), "１150.5"));
    EXPECT_EQ(model->index(1, 4).data().toString(), "1150.50") << "full-width digits are digits";
    guitest::shoot(baseDialog.get(), "cljjEdit.png");
}

TEST_F(PriceDialogs, NoDropsEveryEditAndYesStoresThemAll)
{
    openBasePrices();
    BasePriceModel* model = baseDialog->model();
    ASSERT_TRUE(model->setData(model->index(0, 4), "60.5"));
    // Esc on the question keeps the dialog with its edits.
    prompter.answer(Answer::Cancel);
    QTest::mouseClick(child<QPushButton>(baseDialog.get(), "Command1"), Qt::LeftButton);
    EXPECT_TRUE(baseDialog->isVisible());
    // The edit is still in the model and not yet in the file. Cancelling the question is different
    // from answering No, which closes the dialog.
    EXPECT_EQ(model->index(0, 4).data().toString(), "60.50");
    EXPECT_EQ(fixtures::dump(file("zqjjk.mdb")), before);
    prompter.messages.clear();
    prompter.defaults.clear();
    prompter.answer(Answer::No);
    child<QPushButton>(baseDialog.get(), "Command1")->click();
    EXPECT_EQ(prompter.messages, QStringList{"是否保存已修改的工料基价？"});
    EXPECT_EQ(prompter.defaults, QList<Answer>{Answer::Yes}) << "Enter after OK saves";
    // After No the dialog closes as rejected although OK was clicked, so a caller can tell that
    // nothing was stored.
    EXPECT_EQ(baseDialog->result(), QDialog::Rejected);
    EXPECT_EQ(fixtures::dump(file("zqjjk.mdb")), before);

    cljjEdit again(folder.state, prompter);
    again.load();
    again.show();
    // Two kinds of edit in one go: row 0 is already in the model, row 2 is only in an open editor.
    // Both have to be in the file after OK.
    ASSERT_TRUE(again.model()->setData(again.model()->index(0, 4), "60.5"));
    // A price still being typed in the grid counts.
    typeInto(again, 2, "47.25");
    child<QPushButton>(&again, "Command1")->click(); // Yes
    EXPECT_EQ(again.result(), QDialog::Accepted);
    EXPECT_EQ(price(" 5-  9- 1"), 60.5);
    EXPECT_EQ(price("50-  1- 1"), 47.25);
    // The row between the two edited ones keeps its price.
    EXPECT_EQ(price(" 9- 10- 1"), 1150);
}

// OK asks whether to save only when a price was changed; a price still
// being typed that is refused keeps the dialog open without a question.
TEST_F(PriceDialogs, OkAsksOnlyWhenAPriceChangedAndRefusesAPriceBeingTyped)
{
    openBasePrices();
    child<QPushButton>(baseDialog.get(), "Command1")->click();
    EXPECT_TRUE(prompter.messages.isEmpty());
    // With no price changed, OK closes the dialog as accepted, asks nothing and leaves the file
    // alone.
    EXPECT_EQ(baseDialog->result(), QDialog::Accepted);
    EXPECT_EQ(fixtures::dump(file("zqjjk.mdb")), before);

    cljjEdit again(folder.state, prompter);
    again.load();
    again.show();
    // The refusal comes when OK takes over the open editor, before the question whether to save.
    // It is therefore the only message, and the dialog stays open.
    typeInto(again, 1, "1e20");
    child<QPushButton>(&again, "Command1")->click();
    EXPECT_EQ(prompter.messages, QStringList{"基价超出范围（绝对值须小于10000000000000），请重新输入！"});
    EXPECT_TRUE(again.isVisible());
    EXPECT_EQ(fixtures::dump(file("zqjjk.mdb")), before);
}

TEST_F(PriceDialogs, CancelDropsTheEditsAndAMissingLibraryIsReported)
{
    openBasePrices();
    ASSERT_TRUE(baseDialog->model()->setData(baseDialog->model()->index(0, 4), "60.5"));
    // Cancel drops the edit without a question, even though a price was changed.
    child<QPushButton>(baseDialog.get(), "Command2")->click();
    EXPECT_TRUE(prompter.messages.isEmpty());
    EXPECT_EQ(fixtures::dump(file("zqjjk.mdb")), before);

    // Without the library the dialog reports the failure itself through the prompter and is left
    // with an empty grid.
    QFile::remove(file("zqjjk.mdb"));
    cljjEdit missing(folder.state, prompter);
    missing.load();
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages.at(0).startsWith("工料基价库未能打开"));
    EXPECT_EQ(missing.model()->rowCount(), 0);
}

} // namespace
