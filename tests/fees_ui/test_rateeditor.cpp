#include "feeuifixture.h"

#include "fees/ui/qfcalc2.h"
#include "fees/ui/qffledit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using RateEditor = FeeWindowTest;

TEST_F(RateEditor, ShowsPerCentWithColumnTotals)
{
    run_.rates.at(4, 1) = 0.01326;
    run_.rates.at(7, 2) = 0.09;
    run_.rates.at(8, 2) = 0.0075;
    run_.rates.profitRate = 0.07;
    run_.rates.fillProfitRate = 0.03;
    qfFLEdit page(run_, 2, prompter);
    EXPECT_EQ(page.windowTitle(), "费率修改(%)-1");
    EXPECT_EQ(page.rateBox("jtc", 1)->text(), "1.326");
    EXPECT_EQ(page.rateBox("dyy", 1)->text(), "0.000");
    EXPECT_EQ(page.findChild<QLineEdit*>("lr_E1")->text(), "7.00");
    EXPECT_EQ(page.findChild<QLineEdit*>("lr_E2")->text(), "3.00");
    EXPECT_EQ(page.findChild<QLabel*>("qt1")->text(), "1.326");
    EXPECT_EQ(page.findChild<QLabel*>("jj2")->text(), "9.75");
    EXPECT_FALSE(page.rateBox("dyy", 4)->isEnabled()); // category D
    EXPECT_FALSE(page.rateBox("dyy", 1)->isReadOnly());

    // A total counts the leading number of each box and is refreshed when a box loses the focus.
    showActive(&page);
    const char* texts[] = {"0.1", "0.2", "", "abc", "0.5x", "0"};
    const char* keys[] = {"lsssh", "dyy", "clby", "sgfz", "jtc", "xcgl"};
    for (int i = 0; i < 6; ++i)
        page.rateBox(keys[i], 3)->setText(texts[i]);
    EXPECT_EQ(page.findChild<QLabel*>("qt3")->text(), "0");
    page.rateBox("jtc", 3)->setFocus();
    page.rateBox("qygl", 3)->setFocus();
    EXPECT_EQ(page.findChild<QLabel*>("qt3")->text(), "0.8");

    // Enter walks down a column and stops at the financial cost.
    page.rateBox("jtc", 2)->setFocus();
    press(page.rateBox("jtc", 2), Qt::Key_Return);
    EXPECT_TRUE(page.rateBox("xcgl", 2)->hasFocus());
    page.rateBox("cwfy", 2)->setFocus();
    press(page.rateBox("cwfy", 2), Qt::Key_Return);
    EXPECT_TRUE(page.rateBox("cwfy", 2)->hasFocus());
}

// A rate is a percentage from 0 to 100 as typed: a text that is none, a
// negative rate or one past 100 % is refused naming its box, and nothing is
// stored until every box holds a rate.
TEST_F(RateEditor, NextStoresRoundedRatesAndRefusesANonNumber)
{
    run_.rates.at(7, 1) = 0.107028; // a rate with six decimals comes back with five
    qfFLEdit page(run_, 2, prompter);
    showActive(&page);
    page.rateBox("dyy", 1)->setText("1.23456");
    page.rateBox("sgfz", 2)->setText(" 2 ");
    page.findChild<QLineEdit*>("lr_E1")->setText("7.12345");
    const struct {
        const char* typed;
        const char* refusal;
    } refused[] = {{"1.5x", "外购钢桩、钢结构、钢拉杆(陆域)的材料二次搬运费率不是数字，请重新输入！"},
                   {"-3", "外购钢桩、钢结构、钢拉杆(陆域)的材料二次搬运费率不能小于零，请重新输入！"},
                   {"1e20", "外购钢桩、钢结构、钢拉杆(陆域)的材料二次搬运费率须在0至100之间，请重新输入！"}};
    for (const auto& c : refused) {
        prompter.messages.clear();
        page.rateBox("clby", 5)->setText(QString::fromLatin1(c.typed));
        page.findChild<QPushButton*>("cmd1")->click();
        EXPECT_EQ(prompter.messages, QStringList{QString::fromUtf8(c.refusal)}) << c.typed;
        EXPECT_TRUE(page.rateBox("clby", 5)->hasFocus());
        EXPECT_EQ(run_.rates.at(1, 1), 0); // nothing stored
        EXPECT_EQ(page.result(), QDialog::Rejected);
    }

    page.rateBox("clby", 5)->setText("1.5");
    page.findChild<QPushButton*>("cmd1")->click();
    EXPECT_EQ(page.result(), QDialog::Accepted);
    EXPECT_EQ(run_.rates.at(1, 1), 0.01235);
    EXPECT_EQ(run_.rates.at(3, 2), 0.02);
    EXPECT_EQ(run_.rates.at(2, 5), 0.015);
    EXPECT_EQ(run_.rates.at(7, 1), 0.10703);
    EXPECT_EQ(run_.rates.profitRate, 0.0712345);
}

TEST_F(RateEditor, SecondPage)
{
    run_.rates.at(1, 7) = 0.015;
    run_.rates.at(2, 10) = 0.0044;
    qfFLEdit1 page(run_, 1, prompter); // a preliminary estimate: every box read-only
    EXPECT_EQ(page.windowTitle(), "费率修改(%)-2");
    EXPECT_EQ(page.rateBox("dyy", 1)->text(), "1.500");
    EXPECT_EQ(page.rateBox("clby", 4), nullptr);
    EXPECT_EQ(page.rateBox("clby", 5), nullptr);
    EXPECT_TRUE(page.rateBox("dyy", 1)->isReadOnly());
    EXPECT_EQ(page.findChild<QLineEdit*>("lr_E1"), nullptr);
    showActive(&page);
    page.rateBox("dyy", 4)->setFocus();
    press(page.rateBox("dyy", 4), Qt::Key_Return);
    EXPECT_TRUE(page.rateBox("sgfz", 4)->hasFocus());
    page.findChild<QPushButton*>("cmd1")->click();
    EXPECT_EQ(page.result(), QDialog::Accepted);
    EXPECT_EQ(run_.rates.at(1, 7), 0.015);
    EXPECT_EQ(run_.rates.at(2, 10), 0.0044); // no box: never changed
}

// Cancel on either page clears categories 1..6 and both flags; 7..11 and the
// profit rates stay.
TEST_F(RateEditor, CancelClearsTheFirstSixCategories)
{
    for (int n = 1; n <= 11; ++n)
        run_.rates.at(1, n) = 0.01 * n;
    run_.rates.profitRate = 0.07;
    run_.ratesEditedByHand = run_.ratesInitialised = true;
    qfFLEdit1 page(run_, 2, prompter);
    page.rateBox("dyy", 1)->setText("9");
    page.findChild<QPushButton*>("cmd2")->click();
    for (int n = 1; n <= 11; ++n)
        EXPECT_EQ(run_.rates.at(1, n), n <= 6 ? 0 : 0.01 * n) << n;
    EXPECT_EQ(run_.rates.profitRate, 0.07);
    EXPECT_FALSE(run_.ratesEditedByHand || run_.ratesInitialised);
}

// Enter presses the focused button: Next on the first page, Cancel on the second.
TEST_F(RateEditor, EnterPressesTheFocusedButton)
{
    qfFLEdit first(run_, 2, prompter);
    showActive(&first);
    auto* next = first.findChild<QPushButton*>("cmd1");
    next->setFocus();
    press(next, Qt::Key_Return);
    EXPECT_EQ(first.result(), QDialog::Accepted);

    run_.ratesEditedByHand = run_.ratesInitialised = true;
    qfFLEdit1 second(run_, 2, prompter);
    showActive(&second);
    auto* cancel = second.findChild<QPushButton*>("cmd2");
    cancel->setFocus();
    press(cancel, Qt::Key_Return);
    EXPECT_FALSE(second.isVisible());
    EXPECT_FALSE(run_.ratesEditedByHand || run_.ratesInitialised);
}

// From page 2: the rule fills the categories in use, both pages follow, the
// run keeps the edited rates.
TEST_F(RateEditor, OpenedFromThePageAndKeptByTheRun)
{
    addTables(2);
    qfcalc2 page(state, state.project, state, prompter, project, run_);
    page.load();
    showActive(&page);
    page.rangeBox(1)->setText("1-2");
    onDialog("qfFLEdit", [](QDialog* d) {
        auto* first = static_cast<qfFLEdit*>(d);
        EXPECT_EQ(first->rateBox("dyy", 1)->text(), "1.859");
        first->rateBox("dyy", 1)->setText("2");
        d->findChild<QPushButton*>("cmd1")->click();
        onDialog("qfFLEdit1", [](QDialog* second) { second->findChild<QPushButton*>("cmd1")->click(); });
    });
    page.findChild<QPushButton*>("SSCommand1")->click();
    EXPECT_EQ(run_.rates.at(1, 1), 0.02);
    EXPECT_TRUE(run_.ratesEditedByHand);
    prompter.answer(Prompter::Answer::No);
    page.runClicked();
    EXPECT_EQ(page.result(), QDialog::Accepted);
    EXPECT_EQ(fixtures::value(resultfile::path(dir.path(), "P1"), "select dyyfl1 from flhz").toDouble(), 2);
}

} // namespace
