// The coefficient dialogs driven by clicks and keys, alone and during an entry.
#include "adjust/adjustfixture.h"

#include "adjust/ui/coefficientwindow.h"
#include "adjust/ui/coefficientwindows.h"
#include "common/ui/cjkfont.h"
#include "estimate/ui/newfile.h"
#include "support/guihelpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>

#include <functional>
#include <optional>

using adjust::CoefficientDialog;

namespace {

void setText(QWidget* dialog, const char* box, const char* text)
{
    QLineEdit* edit = dialog->findChild<QLineEdit*>(QString::fromLatin1(box));
    ASSERT_NE(edit, nullptr) << box;
    edit->setText(QString::fromUtf8(text));
}

void check(QWidget* dialog, const char* name)
{
    QAbstractButton* button = dialog->findChild<QAbstractButton*>(QString::fromLatin1(name));
    ASSERT_NE(button, nullptr) << name;
    button->setChecked(true);
}

class CoefficientWindowsTest : public ChapterFixture {
protected:
    void TearDown() override
    {
        window.reset();
        input.reset();
        ChapterFixture::TearDown();
    }

    // Makes and opens the dialog on the buffer as it stands.
    Status open(CoefficientDialog dialog)
    {
        window = adjust::ui::CoefficientWindows::create(dialog, entry.context(), nullptr);
        Status status = window->prepare();
        if (status.ok()) {
            window->show();
            QApplication::processEvents();
        }
        return status;
    }

    template <class T>
    T* child(const char* name)
    {
        T* w = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    void set(const char* box, const char* text) { setText(window.get(), box, text); }
    void tick(const char* name) { check(window.get(), name); }
    void ok()
    {
        child<QPushButton>("Command1")->click();
        QApplication::processEvents();
    }
    void press(QWidget* w, int key)
    {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_Return ? QStringLiteral("\r") : QString());
        QApplication::sendEvent(w, &event);
        QApplication::processEvents();
    }

    // The quota input window, shown, with the real chapter dialogs.
    void openInputWindow()
    {
        openEntry();
        input = std::make_unique<newfile>(state, state.project, state, pricing, buffer, prompter);
        input->entry().setChapterAdjustment(adjust::ui::chapterAdjustmentWithWindows(state, input.get()));
        ASSERT_TRUE(input->load(project));
        input->show();
    }

    std::unique_ptr<adjust::ui::CoefficientWindow> window;
    std::unique_ptr<newfile> input;
};

} // namespace

// OK applies the dialog's choices to the buffer and closes it.
class CoefficientWindows : public CoefficientWindowsTest {};

TEST_F(CoefficientWindows, OkAppliesTheChoicesAndCloses)
{
    struct Case {
        const char* name;
        CoefficientDialog dialog;
        int quota;
        std::function<void(QWidget*)> choose;
        std::function<void(const entry::EntryBuffer&)> check;
    } cases[] = {
        {"xsxz102", CoefficientDialog::xsxz102, 1222, [](QWidget* d) { setText(d, "Text1", "45"); },
         [](const entry::EntryBuffer& b) { EXPECT_EQ(b.curItemName, QStringLiteral("名称,推土距离:45m")); }},
        {"xsxz201", CoefficientDialog::xsxz201, 2002,
         [](QWidget* d) {
             check(d, "Option9");
             check(d, "Check1");
             setText(d, "Text1", "3");
         },
         [](const entry::EntryBuffer& b) {
             EXPECT_EQ(b.curItemName, QStringLiteral("名称,斜桩,长引桥,运距:3km"));
             EXPECT_DOUBLE_EQ(b.coef(1), 21.5); // 15.2 x 1.23 = 18.696 -> x 1.15 = 21.5004
         }},
        {"xsxz206", CoefficientDialog::xsxz206, 2605,
         [](QWidget* d) {
             check(d, "Option3");
             setText(d, "Text1", "5");
         },
         [](const entry::EntryBuffer& b) {
             EXPECT_EQ(b.curItemName, QStringLiteral("名称,砂,卸载"));
             EXPECT_EQ(b.count(), 9);
         }},
        {"xsxz301", CoefficientDialog::xsxz301, 3049,
         [](QWidget* d) {
             setText(d, "Text2", "120");
             check(d, "Check1");
         },
         [](const entry::EntryBuffer& b) {
             EXPECT_EQ(b.count(), 13);
             EXPECT_DOUBLE_EQ(b.coef(10), 0.123);
             EXPECT_DOUBLE_EQ(b.landHaulDistance, 120);
             EXPECT_EQ(b.curItemName, QStringLiteral("名称,C25"));
         }},
        {"xsxz402", CoefficientDialog::xsxz402, 4080,
         [](QWidget* d) {
             setText(d, "Text2", "150");
             setText(d, "Text1", "3.5");
         },
         [](const entry::EntryBuffer& b) {
             EXPECT_EQ(b.count(), 8 + 12 + 1);
             EXPECT_EQ(b.curItemName, QStringLiteral("名称,C25,运距:3.5km"));
         }},
    };
    for (const Case& c : cases) {
        load(c.quota);
        ASSERT_TRUE(open(c.dialog).ok()) << c.name;
        EXPECT_EQ(window->objectName(), QString::fromLatin1(c.name));
        EXPECT_EQ(window->windowTitle(), QStringLiteral("系数选择"));
        EXPECT_EQ(child<QPushButton>("Command1")->text(), QStringLiteral("&O.确定"));
        c.choose(window.get());
        ok();
        EXPECT_EQ(window->result(), QDialog::Accepted) << c.name;
        EXPECT_FALSE(window->isVisible()) << c.name;
        c.check(buffer);
    }
}

// An OK that fails shows why and keeps the dialog open; neither it nor a
// second OK leaves a line or a note behind. Closing the dialog changes nothing.
TEST_F(CoefficientWindows, AFailedOkOrAClosedDialogLeavesTheQuotaAsItWas)
{
    // The prestressed rebar quota named by the rule has fewer lines than its block.
    addRows("wobrinde1.mdb", "update gjtab set yyl='3536' where debh1=3049");
    load(3049);
    const entry::EntryBuffer before = buffer;
    ASSERT_TRUE(open(CoefficientDialog::xsxz301).ok());
    EXPECT_TRUE(child<QLineEdit>("Text1")->isEnabled());
    set("Text1", "50");
    ok();
    ok();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(prompter.messages.size(), 2);
    EXPECT_TRUE(prompter.messages.first().startsWith(QStringLiteral("定额 3536 少于 7 行")));
    EXPECT_EQ(buffer.count(), before.count());
    EXPECT_EQ(buffer.curItemName, before.curItemName);
    EXPECT_DOUBLE_EQ(buffer.waterHaulDistance, 0);

    window->close();
    EXPECT_EQ(window->result(), QDialog::Rejected);

    load(2611);
    ASSERT_TRUE(open(CoefficientDialog::xsxz207).ok());
    set("Text1", "4.5");
    tick("Check1");
    press(window.get(), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(buffer.count(), 14);
    EXPECT_DOUBLE_EQ(buffer.coef(1), 12);
    EXPECT_EQ(buffer.curItemName, QStringLiteral("名称"));
}

// A distance is refused naming its box when OK is pressed, as typed: a
// negative one, one past any haul (1e20) and, in the push-distance box, -1e20;
// the buffer and the table's name stay as they were. A distance typed then
// is taken.
TEST_F(CoefficientWindows, ADistanceThatIsNoDistanceIsRefusedNamingItsBox)
{
    const struct {
        int quota;
        CoefficientDialog dialog;
        const char* typed;
        const char* refusal;
    } cases[] = {
        {1417, CoefficientDialog::xsxz105, "-5", "运距不能小于零，请重新输入！"},
        {1417, CoefficientDialog::xsxz105, "1e20", "运距须在0至100000之间，请重新输入！"},
        {1222, CoefficientDialog::xsxz102, "-1e20", "推土距离不能小于零，请重新输入！"},
        {1222, CoefficientDialog::xsxz102, "1e20", "推土距离须在0至100000之间，请重新输入！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        load(c.quota);
        const entry::EntryBuffer before = buffer;
        ASSERT_TRUE(open(c.dialog).ok());
        prompter.messages.clear();
        set("Text1", c.typed);
        ok();
        EXPECT_EQ(prompter.messages, QStringList{QString::fromUtf8(c.refusal)});
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->focusWidget(), child<QLineEdit>("Text1"));
        EXPECT_EQ(buffer.count(), before.count());
        EXPECT_EQ(buffer.curItemName, before.curItemName);
        set("Text1", "２");
        ok();
        EXPECT_FALSE(window->isVisible()) << "full-width digits are a distance";
    }

    // Letters typed stay in the box and are refused, never dropped into 8.
    load(1417);
    ASSERT_TRUE(open(CoefficientDialog::xsxz105).ok());
    prompter.messages.clear();
    QLineEdit* distance = child<QLineEdit>("Text1");
    distance->setFocus();
    distance->selectAll();
    QTest::keyClicks(distance, QStringLiteral("a8b"));
    EXPECT_EQ(distance->text(), QStringLiteral("a8b"));
    ok();
    EXPECT_EQ(prompter.messages, QStringList{QStringLiteral("运距不是数字，请重新输入！")});
    EXPECT_TRUE(window->isVisible());

    // A negative rebar content stays as typed (it was put back to 0 at the
    // key) and is refused naming the box.
    load(2599);
    ASSERT_TRUE(open(CoefficientDialog::xsxz205).ok());
    prompter.messages.clear();
    QLineEdit* content = child<QLineEdit>("Text1");
    content->setFocus();
    content->selectAll();
    QTest::keyClicks(content, QStringLiteral("-5"));
    EXPECT_EQ(content->text(), QStringLiteral("-5"));
    ok();
    EXPECT_EQ(prompter.messages, QStringList{QStringLiteral("钢筋含量不能小于零，请重新输入！")});
    EXPECT_TRUE(window->isVisible());
    load(1417);
    ASSERT_TRUE(open(CoefficientDialog::xsxz105).ok());
    distance = child<QLineEdit>("Text1");

    // Enter leaving the box reads it there: letters, a second point or an
    // exponent without digits are refused naming the box, which keeps the focus.
    for (const char* typed : {"a8b", "1.2.3", "5e"}) {
        SCOPED_TRACE(typed);
        prompter.messages.clear();
        distance->setFocus();
        distance->selectAll();
        QTest::keyClicks(distance, QString::fromLatin1(typed));
        QTest::keyClick(distance, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(prompter.messages, QStringList{QStringLiteral("运距不是数字，请重新输入！")});
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->focusWidget(), distance);
    }
}

// Full-width digits, as a Chinese input method types them, are the number
// they show: the distance is priced and named as the same digits in ASCII.
TEST_F(CoefficientWindows, FullWidthDigitsAreTheNumberTheyShow)
{
    std::optional<entry::EntryBuffer> ascii;
    for (const char* typed : {"75", "７5", "７５ "}) {
        SCOPED_TRACE(typed);
        load(1285);
        ASSERT_TRUE(open(CoefficientDialog::xsxz104).ok());
        QLineEdit* distance = child<QLineEdit>("Text1");
        distance->setFocus();
        distance->selectAll();
        guitest::typeText(distance, QString::fromUtf8(typed));
        QTest::mouseClick(child<QPushButton>("Command1"), Qt::LeftButton);
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(buffer.curItemName, QStringLiteral("名称,运距:75m"));
        if (!ascii) {
            ascii = buffer;
            EXPECT_EQ(buffer.count(), 7) << "two haul lines";
            continue;
        }
        ASSERT_EQ(buffer.count(), ascii->count());
        for (int k = 1; k <= buffer.count(); ++k) {
            EXPECT_EQ(buffer.code(k), ascii->code(k)) << k;
            EXPECT_DOUBLE_EQ(buffer.coef(k), ascii->coef(k)) << k;
        }
    }
}

// The grade list follows the family clicked; until a grade is clicked there is
// no concrete to write, and the code is that of the row clicked.
TEST_F(CoefficientWindows, TheConcreteIsTheGradeClicked)
{
    addRows("zqjjk.mdb",
            "insert into nhcl (clbh, clmc, clsm, cldw, cljj) values ('26- 12- 9', '普通半干硬性碎石砼（预制）', 'C60', 'm3', 1)");
    addRows("hntsj.mdb", "insert into pt2 (bh, hntmc, snbh, sn) values ('26- 12- 9', '普通半干硬性碎石砼（预制） C60', "
                         "' 4-  1- 8', 0.5)");
    load(3049);
    ASSERT_TRUE(open(CoefficientDialog::xsxz301).ok());
    QListWidget* families = child<QListWidget>("List1");
    QListWidget* grades = child<QListWidget>("List2");
    EXPECT_EQ(families->count(), 20);
    EXPECT_EQ(families->currentRow(), 0);
    EXPECT_EQ(grades->currentItem()->text(), QStringLiteral("C25")) << "opens on the quota's own concrete";
    EXPECT_FALSE(child<QLineEdit>("Text1")->isEnabled()) << "the range has no prestressed rebar";

    families->setCurrentRow(11);
    ASSERT_EQ(grades->count(), 6) << "four library grades, the one added above and the demo's self-compiled C30";
    EXPECT_EQ(grades->currentRow(), -1);
    ok();
    EXPECT_TRUE(window->isVisible());
    // A plain check: a warning with OK, without technical details.
    EXPECT_EQ(prompter.messages.last(), QStringLiteral("请选择混凝土标号！"));
    EXPECT_EQ(prompter.icons.last(), Prompter::Icon::Warning);
    EXPECT_EQ(prompter.details.last(), QString());

    grades->setCurrentRow(4);
    ok();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(buffer.code(2), QStringLiteral("26- 12- 9"));
    EXPECT_EQ(buffer.curItemName, QStringLiteral("名称,C60"));
}

// The concrete lists worked with the mouse: a click on a family lists its
// grades, a click on a grade is the concrete taken by OK.
TEST_F(CoefficientWindows, TheMouseChoosesTheFamilyAndTheGrade)
{
    load(3049);
    ASSERT_TRUE(open(CoefficientDialog::xsxz301).ok());
    QListWidget* grades = child<QListWidget>("List2");
    guitest::clickCell(child<QListWidget>("List1"), 11);
    ASSERT_EQ(grades->count(), 5);
    EXPECT_EQ(grades->currentRow(), -1);
    guitest::clickCell(grades, 1);
    QTest::mouseClick(child<QPushButton>("Command1"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(buffer.code(2), QStringLiteral("26- 12- 2"));
}

// A grade whose mix the library lacks could not be priced: OK names it and
// the user chooses another grade; the quota stays as it was until then.
TEST_F(CoefficientWindows, AGradeTheMixLibraryLacksIsNamedAndNotTaken)
{
    addRows("hntsj.mdb", "delete from pt where bh='26-  1- 4'");
    load(4001);
    ASSERT_TRUE(open(CoefficientDialog::xsxz401).ok());
    QListWidget* grades = child<QListWidget>("List2");
    ASSERT_EQ(grades->item(3)->text(), QStringLiteral("C30"));
    grades->setCurrentRow(3);
    ok();
    EXPECT_TRUE(window->isVisible());
    ASSERT_FALSE(prompter.messages.isEmpty());
    EXPECT_TRUE(prompter.messages.last().contains(QStringLiteral("没有混凝土“C30”（26-  1- 4）的配合比")))
        << prompter.messages.last().toStdString();
    EXPECT_TRUE(prompter.messages.last().contains(QStringLiteral("请选择其他标号")));
    EXPECT_EQ(buffer.code(2), QStringLiteral("26-  1- 2"));

    grades->setCurrentRow(10); // the library's other C30, 26-  1-11
    ok();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(buffer.code(2), QStringLiteral("26-  1-11"));
}

TEST_F(CoefficientWindows, EachQuotaOpensWithItsOwnChoices)
{
    load(2001);
    ASSERT_TRUE(open(CoefficientDialog::xsxz201).ok());
    EXPECT_FALSE(child<QCheckBox>("Check4")->isEnabled());
    load(2003);
    ASSERT_TRUE(open(CoefficientDialog::xsxz201).ok());
    EXPECT_TRUE(child<QCheckBox>("Check4")->isEnabled());
    EXPECT_FALSE(child<QWidget>("Frame1")->isEnabled());
    tick("Check4");
    EXPECT_TRUE(child<QWidget>("Frame1")->isEnabled());
    EXPECT_TRUE(child<QRadioButton>("Option5")->isEnabled());
    EXPECT_FALSE(child<QRadioButton>("Option1")->isEnabled());
    lines(2150, std::vector<double>(22, 1));
    ASSERT_TRUE(open(CoefficientDialog::xsxz201).ok());
    EXPECT_FALSE(child<QWidget>("Frame2")->isEnabled());

    load(2599);
    ASSERT_TRUE(open(CoefficientDialog::xsxz205).ok());
    EXPECT_TRUE(child<QCheckBox>("Check2")->isVisible());
    EXPECT_FALSE(child<QComboBox>("Combo1")->isVisible());
    tick("Check1");
    EXPECT_TRUE(child<QComboBox>("Combo1")->isVisible());
    EXPECT_EQ(child<QComboBox>("Combo1")->currentText(), QStringLiteral("履带式起重机 起重量≤15t"));
    load(2600);
    ASSERT_TRUE(open(CoefficientDialog::xsxz205).ok());
    EXPECT_FALSE(child<QCheckBox>("Check2")->isVisible());
    EXPECT_FALSE(child<QListWidget>("List1")->isEnabled());
    EXPECT_FALSE(child<QLineEdit>("Text1")->isEnabled());
    EXPECT_EQ(child<QListWidget>("List2")->currentItem()->text(), QStringLiteral("C40"));

    load(3150);
    ASSERT_TRUE(open(CoefficientDialog::xsxz302).ok());
    EXPECT_TRUE(child<QLineEdit>("Text1")->isEnabled());
    EXPECT_FALSE(child<QLineEdit>("Text3")->isVisible());
    tick("Check3");
    EXPECT_TRUE(child<QLineEdit>("Text3")->isVisible());

    for (int q : {3536, 3539}) {
        lines(q, {1, 1, 1, 1, 1});
        ASSERT_TRUE(open(CoefficientDialog::xsxz307).ok());
        EXPECT_EQ(child<QCheckBox>("Check2")->isVisible(), q == 3536) << q;
    }
}

// The narrow rebar options dialog opens wide enough for its title "系数选择",
// which the frame would otherwise cut to "系…择"; wider dialogs keep their size.
TEST_F(CoefficientWindows, ADialogIsAtLeastAsWideAsItsTitle)
{
    const int titleNeed = QFontMetrics(songtiFont(10.5)).horizontalAdvance(QStringLiteral("系数选择")) + 160;
    lines(3536, {1, 1, 1, 1, 1});
    ASSERT_TRUE(open(CoefficientDialog::xsxz307).ok());
    EXPECT_GE(window->width(), titleNeed);
    guitest::shoot(window.get(), "xsxz307.png");

    load(3049);
    ASSERT_TRUE(open(CoefficientDialog::xsxz301).ok());
    EXPECT_EQ(window->width(), window->sizeHint().width()) << "a dialog wider than its title keeps its size";
}

TEST_F(CoefficientWindows, OpeningFailsWithoutTheConcreteOrTheRule)
{
    lines(3030, {1, 1, 1}); // line 2 is no concrete
    EXPECT_FALSE(open(CoefficientDialog::xsxz301).ok());
    load(3049);
    buffer.setCode(2, QStringLiteral("26-  1-30")); // a grade the library lacks
    EXPECT_FALSE(open(CoefficientDialog::xsxz401).ok());
    load(3049);
    buffer.curQuotaNo = 3343; // no rebar rule
    Status status = open(CoefficientDialog::xsxz304);
    EXPECT_EQ(status.userText(), QStringLiteral("定额库的钢筋规则中没有定额 3343，不能计算钢筋。"));
}

// Enter in a box moves on to the next box and then to the button; Enter on
// the button confirms.
TEST_F(CoefficientWindows, EnterWalksTheBoxesToTheButton)
{
    load(2635);
    ASSERT_TRUE(open(CoefficientDialog::xsxz208).ok());
    window->activateWindow();
    QLineEdit* text1 = child<QLineEdit>("Text1");
    text1->setFocus();
    press(text1, Qt::Key_Return);
    EXPECT_TRUE(child<QLineEdit>("Text2")->hasFocus());
    press(child<QLineEdit>("Text2"), Qt::Key_Return);
    EXPECT_TRUE(child<QLineEdit>("Text3")->hasFocus());
    press(child<QLineEdit>("Text3"), Qt::Key_Return);
    QPushButton* command1 = child<QPushButton>("Command1");
    EXPECT_TRUE(command1->hasFocus());
    EXPECT_TRUE(window->isVisible());
    press(command1, Qt::Key_Return);
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_EQ(buffer.curItemName, QStringLiteral("名称,击数:4,1遍2击"));

    // What is typed stays as typed, to be read whole or refused: never cut
    // into another number.
    load(2611);
    ASSERT_TRUE(open(CoefficientDialog::xsxz207).ok());
    QLineEdit* months = child<QLineEdit>("Text1");
    months->clear();
    for (QChar ch : QStringLiteral("4.5.a")) {
        QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(months, &key);
    }
    EXPECT_EQ(months->text(), QStringLiteral("4.5.a"));
    prompter.messages.clear();
    ok();
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages[0].endsWith(QStringLiteral("不是数字，请重新输入！"))) << prompter.messages[0].toStdString();
    EXPECT_TRUE(window->isVisible());
}

// OK is the first control made, yet the dialog opens in the box or list the
// user fills first: typing the distance straight away must reach Text1.
TEST_F(CoefficientWindows, EachDialogOpensInItsFirstControl)
{
    const struct {
        int quota;
        CoefficientDialog dialog;
        const char* first;
    } cases[] = {
        {2002, CoefficientDialog::xsxz201, "Text1"}, {2611, CoefficientDialog::xsxz207, "Text1"},
        {2635, CoefficientDialog::xsxz208, "Text1"}, {3049, CoefficientDialog::xsxz301, "List1"},
        {3150, CoefficientDialog::xsxz302, "List1"}, {4080, CoefficientDialog::xsxz402, "List1"},
    };
    for (const auto& c : cases) {
        load(c.quota);
        ASSERT_TRUE(open(c.dialog).ok()) << c.quota;
        window->activateWindow();
        QApplication::processEvents();
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr) << c.quota;
        EXPECT_EQ(focused->objectName(), QString::fromLatin1(c.first)) << c.quota;
    }
    // What is typed straight away replaces the proposed value, in a filtered
    // box (the pile haul distance) as in one taken as typed (the bank height).
    for (const auto& [quota, dialog] : {std::pair{2002, CoefficientDialog::xsxz201}, std::pair{1012, CoefficientDialog::XSXZ1}}) {
        lines(quota, {1, 1, 1});
        ASSERT_TRUE(open(dialog).ok()) << quota;
        window->activateWindow();
        QApplication::processEvents();
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr) << quota;
        QKeyEvent five(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
        QApplication::sendEvent(focused, &five);
        EXPECT_EQ(child<QLineEdit>("Text1")->text(), QStringLiteral("5")) << quota;
    }
}

// Through the quota input window: the chapter rule shows the dialog over it,
// and its OK puts the notes into the name box. With ZQ_SHOTS_DIR set, the
// screen is saved while each dialog is open.
TEST_F(CoefficientWindows, DialogsOpenDuringAnEntry)
{
    const QString shots = qEnvironmentVariable("ZQ_SHOTS_DIR");
    struct Case {
        const char* number;
        const char* dialog;
        std::function<void(QWidget*)> choose;
        const char* name;
    } cases[] = {
        {"2002", "xsxz201",
         [](QWidget* d) {
             d->findChild<QRadioButton*>("Option9")->setChecked(true);
             d->findChild<QLineEdit*>("Text1")->setText(QStringLiteral("3"));
         },
         "打钢筋混凝土方桩 桩长12m以内 二类土,斜桩,运距:3km"},
        {"3049", "xsxz301", [](QWidget* d) { d->findChild<QLineEdit*>("Text2")->setText(QStringLiteral("120")); },
         "钢筋混凝土梁预制,C25"},
        {"4080", "xsxz402",
         [](QWidget* d) {
             d->findChild<QListWidget*>("List2")->setCurrentRow(4);
             d->findChild<QLineEdit*>("Text2")->setText(QStringLiteral("150"));
             d->findChild<QLineEdit*>("Text1")->setText(QStringLiteral("3.5"));
         },
         "水上现浇混凝土 墩台,C35,运距:3.5km"},
    };
    ASSERT_NO_FATAL_FAILURE(openInputWindow());
    input->activateWindow();
    QApplication::processEvents();
    QLineEdit* deh = input->findChild<QLineEdit*>("deh");
    QLineEdit* gcl = input->findChild<QLineEdit*>("gcl");
    QLineEdit* mc = input->findChild<QLineEdit*>("mc");

    for (const Case& c : cases) {
        QString seen;
        QTimer poll;
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog || !seen.isEmpty())
                return;
            seen = dialog->objectName();
            if (seen != QLatin1String(c.dialog)) {
                dialog->close();
                return;
            }
            c.choose(dialog);
            if (!shots.isEmpty()) {
                QDir().mkpath(shots);
                QApplication::processEvents();
                const QPixmap screen = dialog->screen()->grabWindow(0);
                if (!screen.isNull() && screen.width() > 0)
                    screen.save(shots + QStringLiteral("/%1-entry.png").arg(seen));
                dialog->grab().save(shots + QStringLiteral("/%1.png").arg(seen));
            }
            dialog->findChild<QPushButton*>("Command1")->click();
        });
        poll.start();
        input->activateWindow(); // back from the last dialog
        QApplication::processEvents();
        deh->setFocus();
        deh->setText(QString::fromLatin1(c.number));
        gcl->setFocus(); // leaving the number box looks the quota up
        QApplication::processEvents();
        QApplication::processEvents();
        gcl->setText(QStringLiteral("10"));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(gcl, &enter);
        QApplication::processEvents();
        poll.stop();
        EXPECT_EQ(seen, QString::fromLatin1(c.dialog)) << c.number;
        EXPECT_EQ(mc->text(), QString::fromUtf8(c.name)) << c.number;
        EXPECT_EQ(input->focusWidget(), mc) << c.number;
    }
}

// A quota confirmed through its dialog and waiting for Enter on its name is
// not dropped without a word when another number is typed: the user is
// asked; Yes writes it as Enter would, No drops it. Either way the number
// typed is looked up.
TEST_F(CoefficientWindows, AQuotaWaitingForItsNameIsWrittenOrDroppedAsTheUserSays)
{
    ASSERT_NO_FATAL_FAILURE(openInputWindow());
    QApplication::processEvents();
    QLineEdit* deh = input->findChild<QLineEdit*>("deh");
    QLineEdit* gcl = input->findChild<QLineEdit*>("gcl");
    QLineEdit* mc = input->findChild<QLineEdit*>("mc");
    const auto tables = [this] { return db::scalar(project, "select count(*) from dejg").value().toInt(); };

    for (const Prompter::Answer answer : {Prompter::Answer::Yes, Prompter::Answer::No}) {
        SCOPED_TRACE(answer == Prompter::Answer::Yes ? "Yes" : "No");
        QTimer poll;
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog || dialog->objectName() != QLatin1String("xsxz103"))
                return;
            QRadioButton* hillSoil = dialog->findChild<QRadioButton*>("Option3");
            QTest::mouseClick(hillSoil, Qt::LeftButton, {}, QPoint(8, hillSoil->height() / 2));
            QTest::mouseClick(dialog->findChild<QPushButton*>("Command1"), Qt::LeftButton);
        });
        poll.start();
        input->activateWindow();
        QApplication::processEvents();
        deh->setFocus();
        deh->selectAll();
        QTest::keyClicks(deh, QStringLiteral("1280"));
        QTest::keyClick(deh, Qt::Key_Return); // the quantity box: the quota is looked up
        QApplication::processEvents();
        gcl->selectAll();
        QTest::keyClicks(gcl, QStringLiteral("10"));
        QTest::keyClick(gcl, Qt::Key_Return);
        QApplication::processEvents();
        poll.stop();
        ASSERT_EQ(input->focusWidget(), mc) << "the name waits for its Enter";
        const QString name = mc->text();
        const int before = tables();
        // Through the number box and out again, the number as it was: the
        // quota keeps its dialog's work and nothing is asked.
        prompter.messages.clear();
        deh->setFocus();
        QTest::keyClick(deh, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join(u'|').toStdString();
        EXPECT_EQ(input->entry().pendingQuota(), 1280);

        prompter.messages.clear();
        prompter.answer(answer);
        deh->setFocus();
        deh->selectAll();
        QTest::keyClicks(deh, QStringLiteral("2002"));
        QTest::keyClick(deh, Qt::Key_Return);
        QApplication::processEvents();
        QApplication::processEvents();
        ASSERT_EQ(prompter.messages, QStringList{QStringLiteral("定额1280已输入，尚未写入估价表，是否写入？")});
        EXPECT_EQ(prompter.defaults.last(), Prompter::Answer::Yes);
        if (answer == Prompter::Answer::Yes) {
            ASSERT_EQ(tables(), before + 1);
            EXPECT_EQ(table(before + 1).value("debh").toInt(), 1280);
            EXPECT_EQ(table(before + 1).value("demc").toString(), name);
            const std::vector<Row> written = rows(before + 1);
            ASSERT_GE(written.size(), 2u);
            EXPECT_EQ(written[1].ljbh, QStringLiteral(" 5-  3- 1")) << "the hill soil chosen";
        } else {
            EXPECT_EQ(tables(), before);
        }
        EXPECT_EQ(deh->text(), QStringLiteral("2002"));
        EXPECT_EQ(input->focusWidget(), gcl) << "the number typed was looked up";
    }
}

// A typed quota of a haul range: the chapter rule shows the real haul dialog
// over the quota input window, its rule appends the haul lines, and the table
// is written with them, the distance notes in its name.
TEST_F(CoefficientWindows, HaulDialogsOpenDuringAnEntryAndTheirLinesAreWritten)
{
    struct HaulLine {
        const char* code;
        double de;
    };
    struct Case {
        const char* number;
        const char* dialog;
        std::function<void(QWidget*)> choose;
        const char* name;
        std::vector<HaulLine> haulLines;
        const char* note; // the table's yl1
    } cases[] = {
        // Rule 3177-3284: pairs (2, 0.05) and (3, 0.02); 80.4 km on the trunk
        // line counts 59 steps and 20 km at three quarters.
        {"3177", "xsxz303",
         [](QWidget* d) {
             d->findChild<QLineEdit*>("Text1")->setText(QStringLiteral("80.4"));
             d->findChild<QCheckBox*>("Check1")->setChecked(true);
         },
         "构件陆上运输 运距1km,长江干线,运距:80.4km", {{"70-  2- 3", 3.7}, {"70-  3- 1", 1.48}}, "Y0,F0"},
        // 3527: 0.02 per water km on copies of lines 4 and 5, 0.23 per land km
        // on a copy of line 11; the distances go to the table's note.
        {"3527", "xsxz306",
         [](QWidget* d) {
             d->findChild<QLineEdit*>("Text1")->setText(QStringLiteral("80.4"));
             d->findChild<QLineEdit*>("Text2")->setText(QStringLiteral("5.5"));
             d->findChild<QCheckBox*>("Check1")->setChecked(true);
         },
         "构件水陆联运 陆运,长江干线,水上运距:80.4km,陆上运距:5.5km",
         {{"60-  6- 7", 1.48}, {"60-  7- 3", 1.48}, {"70-  2- 7", 1.15}}, "Y80,F6"},
    };
    ASSERT_NO_FATAL_FAILURE(openInputWindow());
    QApplication::processEvents();
    QLineEdit* deh = input->findChild<QLineEdit*>("deh");
    QLineEdit* gcl = input->findChild<QLineEdit*>("gcl");
    QLineEdit* mc = input->findChild<QLineEdit*>("mc");
    const auto enter = [](QWidget* box) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(box, &key);
        QApplication::processEvents();
        QApplication::processEvents();
    };

    int table = 0;
    for (const Case& c : cases) {
        ++table;
        QString seen;
        QTimer poll;
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog || !seen.isEmpty())
                return;
            seen = dialog->objectName();
            if (seen != QLatin1String(c.dialog)) {
                dialog->close();
                return;
            }
            c.choose(dialog);
            dialog->findChild<QPushButton*>("Command1")->click();
        });
        poll.start();
        input->activateWindow(); // back from the last dialog
        QApplication::processEvents();
        deh->setFocus();
        deh->setText(QString::fromLatin1(c.number));
        gcl->setFocus(); // leaving the number box looks the quota up
        QApplication::processEvents();
        gcl->setText(QStringLiteral("10"));
        enter(gcl);
        poll.stop();
        ASSERT_EQ(seen, QString::fromLatin1(c.dialog)) << c.number;
        EXPECT_EQ(mc->text(), QString::fromUtf8(c.name)) << c.number;
        enter(mc);

        const QSqlRecord written = this->table(table);
        ASSERT_FALSE(written.isEmpty()) << c.number;
        EXPECT_EQ(written.value("debh").toInt(), QString::fromLatin1(c.number).toInt());
        EXPECT_EQ(written.value("demc").toString(), QString::fromUtf8(c.name));
        EXPECT_EQ(written.value("yl1").toString(), QString::fromLatin1(c.note)) << c.number;
        std::vector<Row> hauls = rows(table);
        std::erase_if(hauls, [](const Row& r) { return r.delx != entry::kKindHaul; });
        ASSERT_EQ(hauls.size(), c.haulLines.size()) << c.number;
        for (size_t k = 0; k < hauls.size(); ++k) {
            EXPECT_EQ(hauls[k].ljbh, QString::fromLatin1(c.haulLines[k].code)) << c.number << " #" << k;
            EXPECT_NEAR(hauls[k].de, c.haulLines[k].de, 1e-9) << c.number << " #" << k;
        }
    }
}
