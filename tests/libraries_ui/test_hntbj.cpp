// The mix editor window driven as the user does: view and edit mode, the
// lock of a library mix, Enter and the ratio question, an admixture picked
// through the lookup, and the library window opening it.
#include "common/database.h"
#include "libraries/ui/gljcxbh.h"
#include "common/numtext.h"
#include "libraries/ui/hntbj.h"
#include "libraries/ui/hntcr.h"
#include "libraries/ui/phbkfrm.h"
#include "support/teststate.h"

#include "libraries_ui/libraryui.h"
#include "support/fixtures.h"
#include "support/guihelpers.h"
#include "support/scriptedprompter.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

using libraryui::child;
using mixlib::MixForm;

class Hntbj : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* file : {"hntsj.mdb", "zqjjk.mdb", "zqjjk3.mdb", "zqjjk4.mdb", "bccl.mdb"})
            dir.stock(QString::fromLatin1(file));
        state.programDir = fixtures::programDir();
        state.workDir = dir.path();
    }
    void TearDown() override
    {
        window.reset();
        db::closeAll();
    }
    HNTBJ* open(int mode, const char* code)
    {
        window = std::make_unique<HNTBJ>(state, prompter, mode, QString::fromLatin1(code));
        EXPECT_TRUE(window->load()) << prompter.messages.join(QLatin1Char('|')).toStdString();
        window->show();
        QApplication::processEvents();
        return window.get();
    }
    QLineEdit* box(int n) { return child<QLineEdit>(window.get(), QStringLiteral("Text%1").arg(n).toLatin1().constData()); }
    // The named controls of the window that are disabled.
    QStringList disabled()
    {
        QStringList names;
        for (QWidget* w : window->findChildren<QWidget*>())
            if (!w->objectName().isEmpty() && !w->isEnabled() && !w->objectName().startsWith(QLatin1String("qt_")))
                names << w->objectName();
        names.sort();
        return names;
    }

    fixtures::WorkDir dir;
    TestState state;
    ScriptedPrompter prompter;
    std::unique_ptr<HNTBJ> window;
};

TEST_F(Hntbj, AViewShowsTheMixLockedWithNothingToSave)
{
    open(MixForm::View, "26-  1-20");
    EXPECT_EQ(window->windowTitle(), QStringLiteral("混凝土编辑"));
    EXPECT_FALSE(child<QPushButton>(window.get(), "Command11")->isVisible());
    EXPECT_EQ(child<QPushButton>(window.get(), "Command12")->text(), QStringLiteral("&F.返回"));
    EXPECT_FALSE(child<QLabel>(window.get(), "msg")->isVisible());
    for (int n : {1, 2, 3, 20})
        EXPECT_TRUE(box(n)->isReadOnly()) << n;
    EXPECT_FALSE(box(21)->isEnabled());
    EXPECT_EQ(box(21)->text(), QStringLiteral("(补)普通半干硬性碎石砼"));
    EXPECT_EQ(child<QLabel>(window.get(), "wjj1")->text(), QStringLiteral("13- 97- 1"));
    EXPECT_EQ(child<QLabel>(window.get(), "Label11")->text(), QStringLiteral("减水剂(kg)"));
    EXPECT_EQ(child<QLabel>(window.get(), "Label12")->text(), QStringLiteral("橡胶止水带 651型(m)"));
    EXPECT_EQ(child<QLabel>(window.get(), "Label13")->text(), QStringLiteral("外加剂/掺和料3："));
    guitest::shoot(window.get(), "hntbj-view.png");
    // The slot buttons do nothing: no lookup opens.
    QString opened;
    QTimer::singleShot(0, [&opened] {
        if (auto* lookup = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            lookup && lookup->objectName() != QLatin1String("HNTBJ")) {
            opened = lookup->objectName();
            lookup->reject();
        }
    });
    child<QPushButton>(window.get(), "Command6")->click();
    QApplication::processEvents();
    EXPECT_TRUE(opened.isEmpty()) << opened.toStdString();
    child<QPushButton>(window.get(), "Command12")->click();
    EXPECT_EQ(window->result(), QDialog::Rejected);
    EXPECT_FALSE(window->saved());
}

TEST_F(Hntbj, ALibraryMixLocksExactlyItsThirtyIngredientControls)
{
    open(MixForm::Edit, "26-  7- 1");
    QStringList expected = {"Label9", "Label10", "Text8", "Text9", "Combo2", "Text4", "Combo3",
                            "Text5",  "Text6",   "Text7", "Text21"};
    for (int k = 1; k <= 10; ++k)
        expected << QStringLiteral("Label%1").arg(10 + k) << QStringLiteral("Text%1").arg(9 + k);
    expected.sort();
    EXPECT_EQ(disabled(), expected) << "the thirty and the name box, disabled by design";
    EXPECT_TRUE(child<QComboBox>(window.get(), "Combo4")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(window.get(), "Command1")->isEnabled());
    guitest::shoot(window.get(), "hntbj-edit-library.png");

    // A self-compiled mix of the same family keeps everything open.
    open(MixForm::Edit, "26-  7-20");
    EXPECT_EQ(disabled(), QStringList());
    guitest::shoot(window.get(), "hntbj-edit.png");
}

TEST_F(Hntbj, EnterAsksBeforeTheRatioChangesTheCement)
{
    open(MixForm::Edit, "26-  1-20");
    box(7)->clear();
    libraryui::keyClicks(box(7), QStringLiteral("0.18"));
    // The ratio question defaults to No, and No recomputes nothing.
    prompter.answer(Prompter::Answer::No);
    window->pressEnter(MixForm::Ratio);
    EXPECT_EQ(prompter.messages.last(), QStringLiteral("是否修改水灰比？"));
    EXPECT_EQ(prompter.defaults.last(), Prompter::Answer::No);
    EXPECT_EQ(box(4)->text(), QStringLiteral("0.350"));
    EXPECT_EQ(window->focusWidget(), box(20));
    // A letter typed into a number box stays there as typed.
    box(20)->clear();
    libraryui::keyClicks(box(20), QStringLiteral("5x0"));
    EXPECT_EQ(box(20)->text(), QStringLiteral("5x0"));
    box(20)->clear();
    libraryui::keyClicks(box(20), QStringLiteral("50"));
    prompter.answer(Prompter::Answer::Yes);
    window->pressEnter(MixForm::Ratio);
    EXPECT_EQ(box(4)->text(), QStringLiteral("0.379")) << "0.18 / 0.5 x 1.01 = 0.364, x 1.04 at 50 mm";
    // Enter in the last slot box goes nowhere.
    box(19)->setFocus();
    window->pressEnter(19);
    EXPECT_EQ(window->focusWidget(), box(19));
}

// The water and the ratio the cement is computed from are read as typed: a
// text that is no number stays in its box and is refused naming it, and the
// cement stays as it stood.
TEST_F(Hntbj, AWaterOrRatioThatIsNoNumberIsRefusedNamingItsBox)
{
    const struct {
        int box;
        const char* typed;
        const char* refusal;
    } cases[] = {{MixForm::Water, "0.1.8", "水不是数字，请重新输入！"},
                 {MixForm::Water, "0.18a", "水不是数字，请重新输入！"},
                 {MixForm::Ratio, "0.5.1", "水灰比不是数字，请重新输入！"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        open(MixForm::Edit, "26-  1-20");
        prompter.messages.clear();
        box(c.box)->clear();
        libraryui::keyClicks(box(c.box), QString::fromLatin1(c.typed));
        EXPECT_EQ(box(c.box)->text(), QString::fromLatin1(c.typed));
        prompter.answer(Prompter::Answer::Yes);
        box(MixForm::Ratio)->setFocus();
        QTest::keyClick(box(MixForm::Ratio), Qt::Key_Return);
        EXPECT_EQ(prompter.messages.last(), QString::fromUtf8(c.refusal));
        EXPECT_EQ(box(MixForm::Cement)->text(), QStringLiteral("0.350"));
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), box(c.box)) << "the refused box keeps the focus";
    }
    // The new-mix window the same.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        prompter.messages.clear();
        HNTCR creation(state, prompter, MixForm::NewFromMix, QStringLiteral("26-  1-20"));
        ASSERT_TRUE(creation.load());
        creation.show();
        auto* typedBox = child<QLineEdit>(&creation, QStringLiteral("Text%1").arg(c.box).toLatin1().constData());
        auto* ratio = child<QLineEdit>(&creation, QStringLiteral("Text%1").arg(int(MixForm::Ratio)).toLatin1().constData());
        typedBox->clear();
        libraryui::keyClicks(typedBox, QString::fromLatin1(c.typed));
        ratio->setFocus();
        libraryui::key(ratio, Qt::Key_Return);
        EXPECT_EQ(prompter.messages.value(0), QString::fromUtf8(c.refusal));
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), typedBox) << "the refused box keeps the focus";
    }
}

// Whatever Enter refuses, the focus goes to the box the refusal names, in the
// editor and in the new-mix window: a slump that is no number stays in the
// slump box, a ratio of 0 and a water of 0 go to their own boxes (the ratio's
// refusal once sent the focus on to the slump box, the slump's to the cement).
TEST_F(Hntbj, ARefusalPutsTheFocusInTheBoxItNames)
{
    const struct {
        const char* name;
        int typedBox;
        const char* typed;
        int enterBox;
    } cases[] = {{"slump", MixForm::Slump, "abc", MixForm::Slump},
                 {"ratio", MixForm::Ratio, "0", MixForm::Ratio},
                 {"water", MixForm::Water, "0", MixForm::Ratio}};
    for (bool editor : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (editor ? " editor" : " new mix"));
            prompter.messages.clear();
            std::unique_ptr<HNTCR> creation;
            QWidget* form = nullptr;
            if (editor) {
                form = open(MixForm::Edit, "26-  1-20");
                if (c.enterBox == MixForm::Ratio)
                    prompter.answer(Prompter::Answer::Yes); // 是否修改水灰比？
            } else {
                creation = std::make_unique<HNTCR>(state, prompter, MixForm::NewFromMix, QStringLiteral("26-  1-20"));
                ASSERT_TRUE(creation->load());
                creation->show();
                form = creation.get();
            }
            const auto text = [form](int n) {
                return child<QLineEdit>(form, QStringLiteral("Text%1").arg(n).toLatin1().constData());
            };
            const QString cement = text(MixForm::Cement)->text();
            guitest::retype(text(c.typedBox), QString::fromLatin1(c.typed));
            text(c.enterBox)->setFocus();
            QTest::keyClick(text(c.enterBox), Qt::Key_Return);
            EXPECT_FALSE(prompter.messages.isEmpty());
            EXPECT_EQ(text(MixForm::Cement)->text(), cement);
            QApplication::processEvents();
            EXPECT_EQ(QApplication::focusWidget(), text(c.typedBox)) << prompter.messages.join('|').toStdString();
        }
    }
}

// A cement quantity is read whole and the mix it makes is priced within what
// a price holds: the editor and the new-mix window refuse, naming what is
// wrong, and store nothing. Keys past twelve characters were once dropped, so
// 60 digits saved 123456789012 t, and twelve nines gave a base price of
// 336 x 999999999999 in every base-price library.
TEST_F(Hntbj, ACementQuantityTooLongOrTooLargeForAPriceIsRefused)
{
    const struct {
        QString typed;
        QString refusal;
    } cases[] = {
        {QStringLiteral("1234567890").repeated(6), num::outOfRangeText(QStringLiteral("水泥"))},
        {QStringLiteral("999999999999"), QStringLiteral("混凝土的基价超出范围（须小于10000000000000），请检查各材料的用量。")},
    };
    const QStringList before = fixtures::dump(dir.file("hntsj.mdb"));
    const QStringList prices = fixtures::dump(dir.file("zqjjk.mdb"));
    // The refusal stands alone or beneath the window's sentence.
    const auto told = [this](const QString& refusal) {
        return std::any_of(prompter.messages.begin(), prompter.messages.end(),
                           [&refusal](const QString& m) { return m.split(QLatin1Char('\n')).contains(refusal); });
    };
    for (const auto& c : cases) {
        prompter.messages.clear();
        open(MixForm::Edit, "26-  1-20");
        box(MixForm::Cement)->clear();
        libraryui::keyClicks(box(MixForm::Cement), c.typed);
        EXPECT_EQ(box(MixForm::Cement)->text().toStdString(), c.typed.toStdString());
        window->save();
        EXPECT_FALSE(window->saved()) << c.typed.toStdString();
        EXPECT_TRUE(told(c.refusal)) << prompter.messages.join('|').toStdString();

        prompter.messages.clear();
        HNTCR creation(state, prompter, MixForm::NewFromMix, QStringLiteral("26-  1-20"));
        ASSERT_TRUE(creation.load());
        auto* cement = child<QLineEdit>(&creation, "Text4");
        cement->clear();
        libraryui::keyClicks(cement, c.typed);
        creation.save();
        EXPECT_TRUE(creation.savedCode().isEmpty()) << c.typed.toStdString();
        EXPECT_TRUE(told(c.refusal)) << prompter.messages.join('|').toStdString();
        EXPECT_TRUE(fixtures::dump(dir.file("hntsj.mdb")) == before) << "the mix library as it was";
        EXPECT_TRUE(fixtures::dump(dir.file("zqjjk.mdb")) == prices) << "the base prices as they were";
    }
}

// Enter in a slump box that holds no number (letters, kept as typed, or an
// emptied box) is refused naming the box: the cement is not computed for a
// slump of 0 (0.350 became 0.329 for this semi-dry mix without a word).
TEST_F(Hntbj, EnterInASlumpBoxWithoutANumberIsRefusedAndKeepsTheCement)
{
    const QString refusal = QStringLiteral("塌落度不是数字，请重新输入！");
    open(MixForm::Edit, "26-  1-20");
    box(MixForm::Slump)->clear();
    libraryui::keyClicks(box(MixForm::Slump), QStringLiteral("abc"));
    ASSERT_EQ(box(MixForm::Slump)->text(), QStringLiteral("abc"));
    libraryui::key(box(MixForm::Slump), Qt::Key_Return);
    EXPECT_EQ(prompter.messages, QStringList{refusal});
    EXPECT_EQ(box(MixForm::Cement)->text(), QStringLiteral("0.350"));

    prompter.messages.clear();
    HNTCR creation(state, prompter, MixForm::NewFromMix, QStringLiteral("26-  1-20"));
    ASSERT_TRUE(creation.load());
    auto* slump = child<QLineEdit>(&creation, "Text20");
    auto* cement = child<QLineEdit>(&creation, "Text4");
    const QString before = cement->text();
    slump->clear();
    libraryui::keyClicks(slump, QStringLiteral("abc"));
    ASSERT_EQ(slump->text(), QStringLiteral("abc"));
    libraryui::key(slump, Qt::Key_Return);
    EXPECT_EQ(prompter.messages, QStringList{refusal});
    EXPECT_EQ(cement->text(), before);

    // A sign before the number is no slump either: it is named, never left blank.
    const std::pair<const char*, const char*> signedSlumps[] = {{"-0", "塌落度不是数字，请重新输入！"},
                                                                {"-5", "塌落度不能小于零，请重新输入！"}};
    for (const auto& [typed, message] : signedSlumps) {
        prompter.messages.clear();
        slump->clear();
        libraryui::keyClicks(slump, QString::fromLatin1(typed));
        ASSERT_EQ(slump->text(), QString::fromLatin1(typed));
        libraryui::key(slump, Qt::Key_Return);
        EXPECT_EQ(prompter.messages, QStringList{QString::fromUtf8(message)}) << typed;
        EXPECT_EQ(cement->text(), before);
    }

    // A slump that is a number or a range is taken as before.
    prompter.messages.clear();
    slump->clear();
    libraryui::keyClicks(slump, QStringLiteral("50"));
    libraryui::key(slump, Qt::Key_Return);
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
    EXPECT_NE(cement->text(), before);
}

// A change to or from the fine sand recomputes the cement with the slump, read
// as Enter reads it: while the slump box holds no number the choice is
// refused naming the box, and the sand and the cement stay (0.350 became
// 0.329 for this semi-dry mix, computed for a slump of 0); once a slump is
// confirmed the cement follows the sand chosen.
TEST_F(Hntbj, ASandChosenWhileTheSlumpBoxHoldsNoNumberKeepsTheCement)
{
    open(MixForm::Edit, "26-  1-20");
    HNTCR creation(state, prompter, MixForm::NewFromMix, QStringLiteral("26-  1-20"));
    ASSERT_TRUE(creation.load());
    creation.show();
    for (QWidget* form : {static_cast<QWidget*>(window.get()), static_cast<QWidget*>(&creation)}) {
        SCOPED_TRACE(form->objectName().toStdString());
        prompter.messages.clear();
        auto* slump = child<QLineEdit>(form, "Text20");
        auto* cement = child<QLineEdit>(form, "Text4");
        ASSERT_EQ(cement->text(), QStringLiteral("0.350"));
        slump->setFocus();
        slump->selectAll();
        libraryui::key(slump, Qt::Key_Backspace);
        ASSERT_TRUE(slump->text().isEmpty());
        libraryui::key(slump, Qt::Key_Return); // refused, as before
        auto* sand = child<QComboBox>(form, "Combo4");
        guitest::chooseInCombo(sand, 2, 0); // the fine sand, refused: the sand of the cement again
        EXPECT_EQ(prompter.messages, (QStringList{QStringLiteral("塌落度不能为空，请重新输入！"),
                                                  QStringLiteral("塌落度不能为空，请重新输入！")}));
        EXPECT_EQ(cement->text(), QStringLiteral("0.350"));

        prompter.messages.clear();
        slump->setFocus();
        libraryui::keyClicks(slump, QStringLiteral("30")); // the family's slump: no factor of its own
        libraryui::key(slump, Qt::Key_Return);
        EXPECT_EQ(cement->text(), QStringLiteral("0.350"));
        guitest::chooseInCombo(sand, 2);
        EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
        EXPECT_EQ(cement->text(), QStringLiteral("0.371")) << "0.350 x 1.06 for the fine sand";
    }
}

// The fine sand chosen, the slump emptied and an ordinary sand chosen: the
// switch is refused and the fine sand stays with its cement, so that the mix
// saved once the slump is typed back has the sand its cement was worked for.
TEST_F(Hntbj, ARefusedSandSwitchSavesTheSandOfTheCement)
{
    HNTCR creation(state, prompter, MixForm::NewFromMix, QStringLiteral("26-  5- 1"));
    ASSERT_TRUE(creation.load());
    creation.show();
    auto* slump = child<QLineEdit>(&creation, "Text20");
    auto* cement = child<QLineEdit>(&creation, "Text4");
    auto* sand = child<QComboBox>(&creation, "Combo4");
    const QString familySlump = slump->text();
    ASSERT_EQ(cement->text(), QStringLiteral("0.400"));
    guitest::chooseInCombo(sand, 2);
    ASSERT_EQ(cement->text(), QStringLiteral("0.424")); // 0.400 x 1.06
    slump->setFocus();
    slump->selectAll();
    libraryui::key(slump, Qt::Key_Backspace);
    guitest::chooseInCombo(sand, 1, 2);
    EXPECT_EQ(prompter.messages, QStringList{QStringLiteral("塌落度不能为空，请重新输入！")});
    EXPECT_EQ(cement->text(), QStringLiteral("0.424"));

    slump->setFocus();
    libraryui::keyClicks(slump, familySlump);
    QTest::mouseClick(child<QPushButton>(&creation, "Command11"), Qt::LeftButton);
    ASSERT_EQ(prompter.messages.size(), 1) << prompter.messages.join('|').toStdString();
    ASSERT_FALSE(creation.savedCode().isEmpty());
    EXPECT_EQ(fixtures::value(dir.file("hntsj.mdb"),
                              QStringLiteral("SELECT zcsbh || '|' || sn FROM ptbshnt WHERE bh = '%1'").arg(creation.savedCode()))
                  .toString(),
              QStringLiteral(" 5- 10- 1|0.424"));
}

TEST_F(Hntbj, AnAdmixtureIsPickedThroughTheLookup)
{
    open(MixForm::Edit, "26-  1-20");
    guitest::whenShown<gljcxbh>([](gljcxbh* lookup) {
        lookup->chooseCategory(lookup::Category::SuppMaterial);
        lookup->doubleClickRow(1);
    });
    child<QPushButton>(window.get(), "Command6")->click();
    EXPECT_EQ(child<QLabel>(window.get(), "chl1")->text(), QStringLiteral("BC002"));
    EXPECT_EQ(child<QLabel>(window.get(), "Label16")->text(), QStringLiteral("橡胶护舷 DA-A300H(套)"));
    EXPECT_EQ(window->form()->slotCode(window->form()->admixtureSlot(6)), QStringLiteral("BC002"));

    // Cancelled, the next pick leaves slot 6 as it was.
    guitest::whenShown<gljcxbh>([](gljcxbh* lookup) { lookup->reject(); });
    child<QPushButton>(window.get(), "Command6")->click();
    EXPECT_EQ(child<QLabel>(window.get(), "chl1")->text(), QStringLiteral("BC002"));
}

// A library mix saved with more cement is priced in each base-price library
// from that library's own component prices: 26-  1- 4 at 50 mm, cement
// 0.33 x 1.04 = 0.343 t, stone 0.825, sand 0.47, water 0.15. Priced from
// zqjjk.mdb alone its class-3 row fell from 182.7 to 182.425 while its cement
// rose.
TEST_F(Hntbj, OKPricesTheMixInEachLibraryFromItsOwnComponents)
{
    open(MixForm::Edit, "26-  1- 4");
    QLineEdit* slump = box(MixForm::Slump);
    slump->clear();
    libraryui::keyClicks(slump, QStringLiteral("50"));
    libraryui::key(slump, Qt::Key_Return);
    ASSERT_EQ(box(MixForm::Cement)->text(), QStringLiteral("0.343"));
    QTest::mouseClick(child<QPushButton>(window.get(), "Command11"), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join(QLatin1Char('|')).toStdString();
    const struct {
        const char* file;
        double price;
    } libraries[] = {
        {"zqjjk.mdb", 0.343 * 320 + 0.825 * 58 + 0.47 * 52 + 0.15 * 2.5},       // 182.425
        {"zqjjk3.mdb", 0.343 * 336 + 0.825 * 60.9 + 0.47 * 54.6 + 0.15 * 2.63}, // 191.547
        {"zqjjk4.mdb", 0.343 * 352 + 0.825 * 63.8 + 0.47 * 57.2 + 0.15 * 2.75}, // 200.6675
    };
    for (const auto& library : libraries)
        EXPECT_NEAR(fixtures::value(dir.file(library.file), "select cljj from nhcl where clbh='26-  1- 4'").toDouble(),
                    library.price, 1e-9)
            << library.file;
}

// 26-  1- 4 edited from the ratio 0.45 to 0.40 (cement 0.379, priced 193.945,
// 203.643 and 213.3395, its name rewritten with its aggregate size), then
// reset alone or with the whole library: its ratio and cement, its name in
// the library and the three base-price libraries and the base prices it had
// (174.0, 182.7, 191.4) are back, and the grid shows its name again.
TEST_F(Hntbj, AResetGivesTheMixBackItsNameAndItsPrices)
{
    const char* const libraries[] = {"zqjjk.mdb", "zqjjk3.mdb", "zqjjk4.mdb"};
    auto prices = [&] {
        std::vector<double> all;
        for (const char* file : libraries)
            all.push_back(fixtures::value(dir.file(file), "select cljj from nhcl where clbh='26-  1- 4'").toDouble());
        return all;
    };
    auto names = [&] {
        QStringList all{fixtures::value(dir.file("hntsj.mdb"), "select hntmc from pt where bh='26-  1- 4'").toString()};
        for (const char* file : libraries)
            all << fixtures::value(dir.file(file), "select clmc || '|' || clsm from nhcl where clbh='26-  1- 4'").toString();
        return all;
    };
    const QStringList bookNames = names();
    ASSERT_EQ(bookNames.first(), QStringLiteral("普通半干硬性碎石砼 C30"));
    for (const bool all : {false, true}) {
        SCOPED_TRACE(all ? "the whole library" : "the mix alone");
        TearDown();
        SetUp();
        prompter.messages.clear();
        open(MixForm::Edit, "26-  1- 4");
        QLineEdit* ratio = box(MixForm::Ratio);
        ratio->setFocus();
        ratio->selectAll();
        libraryui::keyClicks(ratio, QStringLiteral("0.40"));
        prompter.answer(Prompter::Answer::Yes);
        libraryui::key(ratio, Qt::Key_Return);
        ASSERT_EQ(box(MixForm::Cement)->text(), QStringLiteral("0.379"));
        QTest::mouseClick(child<QPushButton>(window.get(), "Command11"), Qt::LeftButton);
        const std::vector<double> edited = prices();
        ASSERT_NEAR(edited[0], 193.945, 1e-9);
        ASSERT_NEAR(edited[1], 203.643, 1e-9);
        ASSERT_NEAR(edited[2], 213.3395, 1e-9);
        ASSERT_EQ(names().first(), QStringLiteral("普通半干硬性碎石砼 C30,粒径:40mm"));
        window.reset();

        prompter.messages.clear();
        phbkfrm library(state, state.project, prompter);
        library.resize(900, 600);
        library.show();
        library.load();
        if (!all)
            library.runCommand(QStringLiteral("ma5"));
        library.clickEntry(0);
        const int row = static_cast<int>(library.rowCodes().indexOf(QStringLiteral("26-  1- 4"))) + 1;
        ASSERT_GT(row, 0);
        auto* grid = child<QTableWidget>(&library, "Grid1");
        if (all) {
            library.runCommand(QStringLiteral("ma4"));
            EXPECT_EQ(prompter.messages, QStringList{QStringLiteral("配合比库重置完毕!")});
        } else {
            guitest::doubleClickCell(grid, row - 1, 1);
            EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
        }
        EXPECT_EQ(fixtures::value(dir.file("hntsj.mdb"), "select shb || '|' || sn from pt where bh='26-  1- 4'").toString(),
                  QStringLiteral("0.45|0.33"));
        EXPECT_EQ(prices(), (std::vector<double>{174.0, 182.7, 191.4}));
        EXPECT_EQ(names(), bookNames);
        EXPECT_EQ(grid->item(row - 1, 1)->text(), bookNames.first());
    }
}

TEST_F(Hntbj, TheLibraryWindowOpensTheEditorAndListsTheFamilyAfterASave)
{
    auto library = std::make_unique<phbkfrm>(state, state.project, prompter);
    library->show();
    library->load();
    library->runCommand(QStringLiteral("m42"));
    const int row = static_cast<int>(library->rowCodes().indexOf(QStringLiteral("26-  1- 3"))) + 1;
    ASSERT_GT(row, 0);
    guitest::whenShown<HNTBJ>([](HNTBJ* editor) {
        EXPECT_TRUE(editor->findChild<QPushButton*>(QStringLiteral("Command11"))->isVisible());
        auto* slump = editor->findChild<QLineEdit*>(QStringLiteral("Text20"));
        slump->clear();
        libraryui::keyClicks(slump, QStringLiteral("50"));
        editor->pressEnter(MixForm::Slump);
        editor->save();
    });
    library->doubleClickRow(row);
    auto* grid = child<QTableWidget>(library.get(), "Grid1");
    EXPECT_EQ(grid->item(row - 1, 0)->text(), QStringLiteral("%1*").arg(row)) << "marked as changed";
    EXPECT_EQ(fixtures::value(dir.file("hntsj.mdb"), "select tld from hntxgk where hntbh='26-  1- 3'").toString(),
              QStringLiteral("50"));
    library.reset();
}

} // namespace
