/*
 * Exercises the haul distance dialogs offscreen of any real user: each test fills an entry buffer
 * with numbered lines, builds a dialog over it, types into child widgets found by object name,
 * then checks the buffer, the dialog result and the messages caught by the scripted prompter. A
 * confirmed haul shows up as extra buffer lines plus a note appended to the item name, so an
 * unchanged line count and name stand for "nothing happened". Haul rules are written into the test
 * book by the fixture before the book is opened read-only, and some tests add or delete book rows
 * afterwards to set up a special case.
 */
#include "adjust/ui/hauldialogs.h"

#include "adjust/adjustfixture.h"
#include "estimate/entrybuffer.h"
#include "support/scriptedprompter.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

entry::EntryBuffer quotaOf(int quota, int n)
{
    entry::EntryBuffer buffer;
    buffer.curQuotaNo = static_cast<qint16>(quota);
    buffer.curItemName = QStringLiteral("定额");
    for (int i = 1; i <= n; ++i)
        EXPECT_TRUE(buffer.appendLine(QStringLiteral("L%1").arg(i), i).ok());
    return buffer;
}

// Delivers the key press straight to the target and returns once it has been handled, so the
// caller can check the outcome on the next line. The event goes to the widget named here whether
// or not it has the focus; a test about focus must therefore check hasFocus itself.
void pressEnter(QWidget* target)
{
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(target, &down);
}

// Looks a widget up by its object name and type, so renaming a control in a dialog breaks these
// tests at run time, not at compile time. The failure message carries the name that was not found.
template <class T>
T* child(QWidget* parent, const char* name)
{
    T* found = parent->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

class HaulDialogs : public TableFixture {
protected:
    void SetUp() override
    {
        TableFixture::SetUp();
        setHaulRule(1007, 1009, 1, 1, "km", {{3, 0.12}, {5, 0.04}}, 1);
        setHaulRule(3361, 3364, 1, 1, "km", {{4, 0.08}}, 1);
        setHaulRule(3403, 3424, 1, 1, "km", {{4, 0.05}}, 1);
        Result<QSqlDatabase> opened =
            db::open(QStringLiteral("entrybook"), dir.file(QStringLiteral("wobrinde1.mdb")), db::Access::ReadOnly);
        ASSERT_TRUE(opened.ok());
        book = *opened;
    }
    void TearDown() override
    {
        // Drops this handle before the base class tears down, because Qt counts a connection as in
        // use for as long as a copy of it exists.
        book = QSqlDatabase();
        TableFixture::TearDown();
    }
    QSqlDatabase book;
    ScriptedPrompter prompter;
};

TEST_F(HaulDialogs, GenericDialogConfirmsOnItsButtonAndChangesNothingWhenClosed)
{
    Result<std::optional<haul::HaulRule>> rule = haul::readHaulRule(book, 1007);
    // The result wraps an optional: ok() says the read worked, has_value() that a rule was found.
    // Both must hold before the double dereference used to hand the rule to a dialog.
    ASSERT_TRUE(rule.ok() && rule->has_value());

    entry::EntryBuffer closed = quotaOf(1007, 6);
    {
        yjsr dialog(closed, **rule, prompter);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("输入运矩"));
        EXPECT_EQ(child<QLineEdit>(&dialog, "Text1")->text(), QStringLiteral("1"));
        EXPECT_EQ(child<QLabel>(&dialog, "Label2")->text(), QStringLiteral("km"));
        dialog.reject();
    }
    EXPECT_EQ(closed.count(), 6);
    EXPECT_EQ(closed.curItemName, QStringLiteral("定额"));

    // A fresh buffer for the confirming half. The first Enter goes to the box and the second to
    // the button; the two rule pairs add two lines, 6 + 2 = 8, and the note keeps the distance as
    // 4.6, not rounded to a whole km.
    entry::EntryBuffer buffer = quotaOf(1007, 6);
    yjsr dialog(buffer, **rule, prompter);
    child<QLineEdit>(&dialog, "Text1")->setText(QStringLiteral("4.6"));
    pressEnter(child<QLineEdit>(&dialog, "Text1"));
    pressEnter(child<QPushButton>(&dialog, "Command1"));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(buffer.count(), 8);
    EXPECT_EQ(buffer.curItemName, QStringLiteral("定额,运距:4.6km"));
}

// Enter in the last distance box of every haul dialog takes the focus to
// its button, and only Enter there confirms: one Enter in a box, emptied or
// not, never closes a dialog with no haul.
TEST_F(HaulDialogs, EnterInADistanceBoxTakesTheFocusToTheButton)
{
    for (int quota : {1007, 3177}) {
        for (const char* typed : {"", "5"}) {
            SCOPED_TRACE(quota);
            SCOPED_TRACE(typed);
            Result<std::optional<haul::HaulRule>> rule = haul::readHaulRule(book, quota);
            ASSERT_TRUE(rule.ok() && rule->has_value());
            entry::EntryBuffer buffer = quotaOf(quota, 6);
            // Declared after the buffer so that it is destroyed first, as the dialog works on that
            // buffer.
            std::unique_ptr<QDialog> dialog;
            if (quota == 1007)
                dialog = std::make_unique<yjsr>(buffer, **rule, prompter);
            else
                dialog = std::make_unique<xsxz303>(buffer, **rule, prompter);
            // hasFocus is true only inside the active window, so the dialog has to be shown and
            // activated before the focus checks below mean anything.
            dialog->show();
            QApplication::setActiveWindow(dialog.get());
            QLineEdit* distance = child<QLineEdit>(dialog.get(), "Text1");
            QPushButton* back = child<QPushButton>(dialog.get(), "Command1");
            distance->setFocus();
            distance->setText(QString::fromLatin1(typed));
            pressEnter(distance);
            EXPECT_TRUE(dialog->isVisible());
            EXPECT_TRUE(back->hasFocus());
            EXPECT_EQ(buffer.count(), 6);
            pressEnter(back);
            EXPECT_EQ(dialog->result(), QDialog::Accepted);
            // For the emptied box only acceptance is checked; the note is compared just for the
            // typed 5.
            if (*typed) {
                EXPECT_EQ(buffer.curItemName, QStringLiteral("定额,运距:5km"));
            }
        }
    }
}

// A rule pair naming a line the quota lacks refuses every distance: the
// dialog says which line is missing and is left, with nothing changed.
TEST_F(HaulDialogs, ARuleNamingAMissingLineIsToldAndTheDialogLeft)
{
    setHaulRule(5045, 5045, 1, 1, "km", {{5, 0.1}}, 1);
    Result<std::optional<haul::HaulRule>> rule = haul::readHaulRule(book, 5045);
    ASSERT_TRUE(rule.ok() && rule->has_value());
    entry::EntryBuffer buffer = quotaOf(5045, 4);
    yjsr dialog(buffer, **rule, prompter);
    dialog.show();
    child<QLineEdit>(&dialog, "Text1")->setText(QStringLiteral("8"));
    child<QPushButton>(&dialog, "Command1")->click();
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages[0].startsWith(QStringLiteral("定额中没有第5行（定额只有4行），无法计算运距。")))
        << prompter.messages[0].toStdString();
    // Rejected is also the result of a dialog that has not finished yet, so it is the lost
    // visibility that proves the dialog closed itself.
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(buffer.count(), 4);
    EXPECT_EQ(buffer.curItemName, QStringLiteral("定额"));
}

// The trunk-line box is offered only for a haul measured in km.
TEST_F(HaulDialogs, TheTrunkLineBoxIsOfferedOnlyForAHaulInKm)
{
    setHaulRule(6102, 6102, 100, 50, "m", {{4, 0.1}}, 100);
    // The box is disabled for the haul in m, not hidden, hence the check on isEnabled.
    for (const auto& [quota, offered] : {std::pair{3177, true}, std::pair{6102, false}}) {
        SCOPED_TRACE(quota);
        Result<std::optional<haul::HaulRule>> rule = haul::readHaulRule(book, quota);
        ASSERT_TRUE(rule.ok() && rule->has_value());
        entry::EntryBuffer buffer = quotaOf(quota, 6);
        xsxz303 dialog(buffer, **rule, prompter);
        EXPECT_EQ(child<QCheckBox>(&dialog, "Check1")->isEnabled(), offered);
    }
}

// A negative or absurd distance is refused naming the box: no haul line and
// no "运距:-5km" note; the water and land dialog refuses each of its boxes.
TEST_F(HaulDialogs, ANegativeOrAbsurdDistanceIsRefusedNamingItsBox)
{
    Result<std::optional<haul::HaulRule>> rule = haul::readHaulRule(book, 1007);
    ASSERT_TRUE(rule.ok() && rule->has_value());
    // Two separate refusals: -5 falls below zero, while 1e20 is a readable number but lies beyond
    // the upper limit of 100000.
    const std::pair<const char*, const char*> cases[] = {{"-5", "运距不能小于零，请重新输入！"},
                                                         {"1e20", "运距须在0至100000之间，请重新输入！"}};
    for (const auto& [typed, refusal] : cases) {
        SCOPED_TRACE(typed);
        // The prompter is shared by both passes, and the whole message list is compared below, so
        // a message left from the first case would fail the second.
        prompter.messages.clear();
        entry::EntryBuffer buffer = quotaOf(1007, 6);
        yjsr dialog(buffer, **rule, prompter);
        dialog.show();
        QLineEdit* box = child<QLineEdit>(&dialog, "Text1");
        box->setText(QString::fromLatin1(typed));
        pressEnter(box);
        EXPECT_EQ(prompter.messages, QStringList{QString::fromUtf8(refusal)});
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(buffer.count(), 6);
        EXPECT_EQ(buffer.curItemName, QStringLiteral("定额"));
    }

    entry::EntryBuffer buffer = quotaOf(3524, 9);
    xsxz306 dialog(buffer, prompter);
    dialog.show();
    prompter.messages.clear();
    // Only the land box is made wrong and the water box is left as the dialog filled it, so the
    // refusal has to name the land distance.
    child<QLineEdit>(&dialog, "Text2")->setText(QStringLiteral("-5"));
    child<QPushButton>(&dialog, "Command1")->click();
    EXPECT_EQ(prompter.messages, QStringList{QStringLiteral("陆上运距不能小于零，请重新输入！")});
    // focusWidget gives the child that last took the focus within the dialog, which works here
    // although the window was never activated.
    EXPECT_EQ(dialog.focusWidget(), child<QLineEdit>(&dialog, "Text2"));
    EXPECT_EQ(buffer.count(), 9);
}

// Letters typed in a distance box stay there and are refused by the number
// rule, never dropped into another distance ("a8b" is not 8, nor an emptied
// box 0 km); a distance typed with an exponent is named by the number priced.
TEST_F(HaulDialogs, TypedLettersAreRefusedAndAnExponentIsNamedAsRead)
{
    Result<std::optional<haul::HaulRule>> rule = haul::readHaulRule(book, 1007);
    ASSERT_TRUE(rule.ok() && rule->has_value());
    entry::EntryBuffer buffer = quotaOf(1007, 6);
    yjsr dialog(buffer, **rule, prompter);
    dialog.show();
    QLineEdit* box = child<QLineEdit>(&dialog, "Text1");
    box->setFocus();
    box->selectAll();
    // Real key events are needed here: setText would bypass any filtering of typed keys, and the
    // test could not tell whether letters are dropped. Selecting everything first makes the typing
    // replace the old text.
    QTest::keyClicks(box, QStringLiteral("a8b"));
    EXPECT_EQ(box->text(), QStringLiteral("a8b"));
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(prompter.messages, QStringList{QStringLiteral("运距不是数字，请重新输入！")});
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(buffer.count(), 6);

    box->selectAll();
    // The refused text is still in the box and is replaced by 1e2, which reads as 100; the note
    // must therefore say 100km, not 1e2km.
    QTest::keyClicks(box, QStringLiteral("1e2"));
    QTest::keyClick(box, Qt::Key_Return);
    pressEnter(child<QPushButton>(&dialog, "Command1"));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(buffer.curItemName, QStringLiteral("定额,运距:100km"));
    EXPECT_EQ(buffer.count(), 8);
}

TEST_F(HaulDialogs, QuotaWithoutRuleCannotOpenTheGenericDialog)
{
    // 3528 gets the generic dialog, yet the demo book has no rule for it.
    entry::EntryBuffer buffer = quotaOf(3528, 6);
    // This entry point takes the book instead of a rule and looks the rule up itself; failure
    // comes back in the returned status, whose text must name the quota.
    Status opened = hauldialogs::showYjsr(buffer, book, prompter, nullptr);
    ASSERT_FALSE(opened.ok());
    EXPECT_TRUE(opened.userText().contains(QStringLiteral("3528")));
}

TEST_F(HaulDialogs, EnterMovesTheFocusWhereTheDialogSays)
{
    entry::EntryBuffer buffer = quotaOf(3527, 14);
    xsxz306 dialog(buffer, prompter);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QLineEdit* water = child<QLineEdit>(&dialog, "Text1");
    QLineEdit* land = child<QLineEdit>(&dialog, "Text2");
    QPushButton* back = child<QPushButton>(&dialog, "Command1");
    EXPECT_EQ(water->text(), QStringLiteral("1"));
    water->setFocus();
    water->setText(QStringLiteral("80.4"));
    pressEnter(water);
    EXPECT_TRUE(land->hasFocus());
    land->setText(QStringLiteral("5.5"));
    pressEnter(land);
    EXPECT_TRUE(back->hasFocus());
    EXPECT_EQ(buffer.count(), 14); // Enter does not confirm
    // Ticked last, yet the trunk line comes first in the expected note: the order of the note is
    // fixed and does not follow the order of input. Three lines are added, 14 to 17.
    child<QCheckBox>(&dialog, "Check1")->setChecked(true);
    pressEnter(back);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(buffer.count(), 17);
    EXPECT_EQ(buffer.curItemName, QStringLiteral("定额,长江干线,水上运距:80.4km,陆上运距:5.5km"));
}

TEST_F(HaulDialogs, TowingDialogShowsWhatTheQuotaOffers)
{
    Result<std::optional<haul::HaulRule>> rule = haul::readHaulRule(book, 3413);
    ASSERT_TRUE(rule.ok() && rule->has_value());
    const entry::QuotaBook quotas(entry::QuotaSource::Standard, book);

    entry::EntryBuffer onlyRoundTrip = quotaOf(3413, 6);
    xsxz305 roundTrip(onlyRoundTrip, quotas, *rule, prompter);
    // These dialogs are never shown, so isVisible would be false for every child; isHidden tells
    // apart the widgets that were hidden on purpose.
    EXPECT_TRUE(child<QLabel>(&roundTrip, "Label1")->isHidden());
    EXPECT_TRUE(child<QLineEdit>(&roundTrip, "Text1")->isHidden());
    EXPECT_TRUE(child<QCheckBox>(&roundTrip, "Check1")->isHidden());
    QLineEdit* towing = child<QLineEdit>(&roundTrip, "Text2");
    EXPECT_TRUE(towing->isHidden());
    // The towing distance box appears only once the round trip box is ticked.
    child<QCheckBox>(&roundTrip, "Check2")->setChecked(true);
    EXPECT_FALSE(towing->isHidden());

    entry::EntryBuffer noRule = quotaOf(3419, 6);
    // This dialog takes an optional rule, so a quota without one can still open it. The empty rule
    // is passed by hand, although 3419 lies within the numbers 3403 to 3424 given in SetUp.
    xsxz305 withoutRule(noRule, quotas, std::nullopt, prompter);
    EXPECT_FALSE(child<QLabel>(&withoutRule, "Label1")->isHidden());
    EXPECT_TRUE(child<QLineEdit>(&withoutRule, "Text1")->isHidden());

    entry::EntryBuffer heavy = quotaOf(3468, 6);
    xsxz3051 byWeight(heavy, quotas, *rule, prompter);
    QComboBox* weights = child<QComboBox>(&byWeight, "Combo1");
    EXPECT_EQ(weights->count(), 3);
    EXPECT_EQ(weights->currentText(), QStringLiteral("60t"));
    EXPECT_TRUE(child<QLineEdit>(&byWeight, "Text1")->isHidden());
}

TEST_F(HaulDialogs, TowingFailureIsReportedAndTheDialogStaysOpen)
{
    // Removes quota 3328 from both tables, so the towing quota that the dialog looks for on behalf
    // of 3361 cannot be found.
    bookSql(QStringLiteral("delete from de where de=3328;\ndelete from xm where de=3328"));
    entry::EntryBuffer buffer = quotaOf(3361, 6);
    Result<std::optional<haul::HaulRule>> rule = haul::readHaulRule(book, 3361);
    ASSERT_TRUE(rule.ok());
    xsxz305 dialog(buffer, entry::QuotaBook(entry::QuotaSource::Standard, book), *rule, prompter);
    dialog.show();
    child<QCheckBox>(&dialog, "Check2")->setChecked(true);
    child<QLineEdit>(&dialog, "Text2")->setText(QStringLiteral("5"));
    child<QPushButton>(&dialog, "Command1")->click();
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages[0].startsWith(QStringLiteral("定额库中没有拖带定额3328")));
    // Unlike a rule naming a missing line, which closes the dialog, this failure leaves it open,
    // and neither a line nor a note may have been added by then.
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(buffer.count(), 6);
    EXPECT_EQ(buffer.curItemName, QStringLiteral("定额"));
}

// Pictures of the entry dialogs for a person to look at; taken only when
// ZQ_SHOTS_DIR names a folder.
TEST_F(HaulDialogs, Screenshots)
{
    const QString folder = qEnvironmentVariable("ZQ_SHOTS_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "ZQ_SHOTS_DIR not set";
    QDir().mkpath(folder);
    const auto save = [&folder](QDialog& dialog, const char* name) {
        dialog.show();
        EXPECT_TRUE(dialog.grab().save(folder + QLatin1Char('/') + QString::fromLatin1(name) + QStringLiteral(".png")));
    };
    const entry::QuotaBook quotas(entry::QuotaSource::Standard, book);
    entry::EntryBuffer generic = quotaOf(1007, 6);
    yjsr first(generic, **haul::readHaulRule(book, 1007), prompter);
    save(first, "yjsr");
    // Shares the buffer with the dialog before it, which is harmless because neither one is
    // confirmed.
    xsxz303 trunk(generic, **haul::readHaulRule(book, 1007), prompter);
    save(trunk, "xsxz303");
    entry::EntryBuffer waterLand = quotaOf(3527, 14);
    xsxz306 both(waterLand, prompter);
    save(both, "xsxz306");
    entry::EntryBuffer towed = quotaOf(3361, 6);
    xsxz305 towing(towed, quotas, *haul::readHaulRule(book, 3361), prompter);
    // Ticked before the picture is taken so that the towing distance box is visible in it.
    towing.findChild<QCheckBox*>(QStringLiteral("Check2"))->setChecked(true);
    save(towing, "xsxz305");
    entry::EntryBuffer weighed = quotaOf(3465, 6);
    xsxz3051 byWeight(weighed, quotas, *haul::readHaulRule(book, 3361), prompter);
    save(byWeight, "xsxz3051");
}

} // namespace
