/*
 * Takes the new-project window from its opening values through refused entries to the created
 * project file, and covers cancelling, overwriting and a folder with no price files. The fixture
 * leaves price files for regions 3 and 5 and remembers 5 as the last region. Tests put entries in
 * the boxes, press OK_cmd and then look at the messages, the shared state and the files on disk.
 * While the window is open curTask is 3; closing it, by OK or by cancelling, puts it back to 0.
 */
#include "project/ui/newinputbox.h"

#include "app/ui/appsetup.h"
#include "common/numtext.h"
#include "project/filetasks.h"
#include "support/guihelpers.h"
#include "uifixture.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QTest>

namespace {

const QString kBadCodeChars = "工程代号中不能包括空格、?、*、/、\\、:、;、<和>字符！";

class NewInputBox : public ProjectWindowTest {
protected:
    void SetUp() override
    {
        ProjectWindowTest::SetUp();
        priceFile(3);
        // Region 3 gets a name and region 5 none, so the list must show both forms, "3:港区" and
        // "5".
        run(work.file("dj3.djk"), "insert into dqsm (djbh, dqsm) values (3, '港区')");
        priceFile(5);
        // This region is expected in the box when the window opens.
        state.lastRegionNo = 5;
    }
    newinputbox& open()
    {
        window = std::make_unique<newinputbox>(state, state.project, state, prompter);
        window->show();
        return *window;
    }
    // Puts valid values in the boxes a test does not care about; the quantity keeps the window's
    // own 1.
    void fill(const QString& code, const QString& region)
    {
        type(window.get(), "dm", code);
        // The blanks around the name are there to be trimmed: the created file must hold 新港
        // without them.
        type(window.get(), "mc", " 新港 ");
        type(window.get(), "jldw", "m");
        // Sets the text as if typed, without picking from the list, so a region with no price
        // file, such as 7, or a malformed one like "1e2" can be entered.
        child<QComboBox>(window.get(), "djdq")->setEditText(region);
    }

    std::unique_ptr<newinputbox> window;
};

} // namespace

TEST_F(NewInputBox, LoadingOffersTodayTheKindClassOneAndTheRegionFiles)
{
    // Kind 2 must come up in the combo as 预算.
    state.estimateKind = 2;
    newinputbox& w = open();
    EXPECT_EQ(w.windowTitle(), "工程信息输入");
    EXPECT_EQ(state.curTask, 3);
    EXPECT_EQ(child<QLineEdit>(&w, "bzrqtxt")->text(), num::todayText());
    EXPECT_EQ(child<QLineEdit>(&w, "gcjlsl")->text(), "1");
    EXPECT_EQ(child<QComboBox>(&w, "gyscombo")->currentText(), "预算");
    EXPECT_EQ(child<QComboBox>(&w, "Combo1")->currentText(), "一类工程");
    EXPECT_EQ(child<QComboBox>(&w, "Combo2")->currentText(), "1.内海");
    QComboBox* regions = child<QComboBox>(&w, "djdq");
    ASSERT_EQ(regions->count(), 2);
    EXPECT_EQ(regions->itemText(0), "3:港区");
    EXPECT_EQ(regions->itemText(1), "5");
    EXPECT_EQ(regions->currentText(), "5");
    EXPECT_FALSE(child<QPushButton>(&w, "bc_cmd")->isVisible());

    // A choice from the list leaves the region number alone in the box.
    emit regions->activated(0);
    // The entry read "3:港区"; only the number may stay, because the box is later read as plain
    // digits.
    EXPECT_EQ(regions->currentText(), "3");
    // Classes 3 and 4 show the own-rates button.
    child<QComboBox>(&w, "Combo1")->setCurrentIndex(2);
    EXPECT_TRUE(child<QPushButton>(&w, "bc_cmd")->isVisible());
    child<QComboBox>(&w, "Combo1")->setCurrentIndex(1);
    EXPECT_FALSE(child<QPushButton>(&w, "bc_cmd")->isVisible());
    EXPECT_TRUE(prompter.messages.isEmpty());

    // Cancelling must end the task as well, or the program would still count as being in task 3.
    w.reject();
    EXPECT_EQ(state.curTask, 0);
}

TEST_F(NewInputBox, TheCodeBoxRefusesForbiddenKeysAndTheQuantityIsTypedAsItIs)
{
    newinputbox& w = open();
    QLineEdit* dm = child<QLineEdit>(&w, "dm");
    // The blank is refused as it is typed: A and B arrive, with one message and one beep for the
    // key between them.
    keyClicks(dm, "A B");
    EXPECT_EQ(dm->text(), "AB");
    EXPECT_EQ(prompter.messages, QStringList{kBadCodeChars});
    EXPECT_EQ(prompter.beeps, 1);

    // Nothing is said, and nothing put back, while a quantity is typed.
    QLineEdit* quantity = child<QLineEdit>(&w, "gcjlsl");
    // "0", the empty text and "-" pass through on the way to a valid number, so the box must hold
    // them quietly; the quantity is judged when OK is pressed.
    for (const char* typed : {"0", "", "-", "0.5", "2.5"}) {
        guitest::retype(quantity, typed);
        EXPECT_EQ(quantity->text(), typed);
    }
    EXPECT_EQ(prompter.messages.mid(1), QStringList{});
}

// The works quantity is read as typed (one past what the file keeps to the
// cent, or a text that is no number, is refused naming the box, with the
// focus there) and the region number is plain digits ("1e2" is no region 100).
TEST_F(NewInputBox, RefusedEntriesWriteNothing)
{
    newinputbox& w = open();
    // Each case breaks one rule and keeps the other entries valid, so the message shows which
    // check fired. The limits are tested from outside: 11 characters against 10, region 300
    // against 255, and 1e20 against 10000000000000.
    const struct {
        const char* code;
        const char* region;
        const char* quantity;
        const char* message;
        const char* focus;
    } cases[] = {
        {" ", "5", "1", "请输入工程代码！", "dm"},
        {"ABCDEFGHIJK", "5", "1", "代码长度不能超过10", "dm"},
        {"A1", " ", "1", "请输入单价地区号！", "djdq"},
        {"A1", "300", "1", "单价地区号应为0到255之间的整数！", "djdq"},
        {"A1", "1e2", "1", "单价地区号应为0到255之间的整数！", "djdq"},
        {"A1", "5", "1e20", "工程计量数量超出范围（绝对值须小于10000000000000），请重新输入！", "gcjlsl"},
        {"A1", "5", "12m", "工程计量数量不是数字，请重新输入！", "gcjlsl"},
        {"A1", "5", "7.5.1", "工程计量数量不是数字，请重新输入！", "gcjlsl"},
        {"A1", "5", "0", "工程计量数量不能为0，请重新输入！", "gcjlsl"},
        {"A1", "5", "-5", "工程计量数量不能小于零，请重新输入！", "gcjlsl"},
    };
    for (const auto& c : cases) {
        // Cleared for each case so that value(0) below is the first message of this click, or an
        // empty text if nothing was said.
        prompter.messages.clear();
        fill(c.code, c.region);
        guitest::retype(child<QLineEdit>(&w, "gcjlsl"), QString::fromUtf8(c.quantity));
        click(&w, "OK_cmd");
        EXPECT_EQ(prompter.messages.value(0), QString::fromUtf8(c.message)) << c.code << "/" << c.region;
        EXPECT_TRUE(w.isVisible());
        if (QLatin1String(c.focus) == QLatin1String("gcjlsl")) {
            EXPECT_EQ(w.focusWidget(), child<QLineEdit>(&w, "gcjlsl"));
        }
    }
    // Checked once after the loop: none of the refused entries may have left a project file.
    EXPECT_EQ(filetasks::resultFileNames(work.path()), QStringList{});
}

TEST_F(NewInputBox, OkCreatesTheProjectAndItsRegionFile)
{
    newinputbox& w = open();
    int created = 0;
    QObject::connect(&w, &newinputbox::projectCreated, [&] { ++created; });
    // Region 7 has no price file yet, so OK has to create dj7.djk along with the project.
    fill("N1", "7");
    // Index 3 is class 4, and index 1 of the other combo makes the project an offshore one.
    child<QComboBox>(&w, "Combo1")->setCurrentIndex(3);
    child<QComboBox>(&w, "Combo2")->setCurrentIndex(1);
    click(&w, "OK_cmd");

    EXPECT_EQ(created, 1);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(state.curTask, 0);
    EXPECT_TRUE(db::isOpen(filetasks::kProjectDb));
    EXPECT_EQ(state.project.path, work.file("N1.zq"));
    EXPECT_EQ(state.project.priceLibPath, work.file("dj7.djk"));
    EXPECT_TRUE(state.project.offshoreWorks);
    // The window leaves the project database open for the program; it is closed before the files
    // are read back from disk.
    db::closeAll();
    // Joins four columns into one text: the trimmed name, class 4, region 7 and -1 for the
    // offshore flag.
    EXPECT_EQ(value(work.file("N1.zq"), "select gcmc || '/' || gclb || '/' || djdq || '/' || wh from info").toString(),
              "新港/4/7/-1");
    // The new price file must carry its own region number, not one left over from what it was made
    // from.
    EXPECT_EQ(value(work.file("dj7.djk"), "select djbh from dqsm").toInt(), 7);
}

TEST_F(NewInputBox, EnterThroughTheBoxesReachesOkAndPressesIt)
{
    setUpApplication(*qApp); // the program's key rules
    newinputbox& w = open();
    int created = 0;
    QObject::connect(&w, &newinputbox::projectCreated, [&] { ++created; });
    // QApplication::focusWidget() gives null while no window of the program is active, so the
    // window is activated and the events are processed before the walk starts.
    w.activateWindow();
    QApplication::processEvents();
    fill("N2", "5");
    // Enter from box to box, as the keyboard goes, ends on OK; Enter there creates.
    QWidget* focus = child<QLineEdit>(&w, "dm");
    focus->setFocus();
    // The limit of 12 steps ends the walk if focus goes in circles; the check on created stops it
    // once OK has worked, since the window is then closed.
    for (int step = 0; step < 12 && created == 0; ++step) {
        QWidget* now = QApplication::focusWidget();
        ASSERT_NE(now, nullptr);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        // Goes to whichever widget has the focus now, through the application, so that its key
        // rules see the event first.
        QApplication::sendEvent(now, &enter);
        // Lets a focus change take effect before the next step asks for the focus widget.
        QApplication::processEvents();
    }
    EXPECT_EQ(created, 1) << prompter.messages.join('|').toStdString();
    EXPECT_TRUE(QFileInfo::exists(work.file("N2.zq")));
}

// Esc in any box is the window's Cancel: it closes, creating nothing.
TEST_F(NewInputBox, EscClosesTheWindowCreatingNothing)
{
    newinputbox& w = open();
    int created = 0;
    QObject::connect(&w, &newinputbox::projectCreated, [&] { ++created; });
    fill("N3", "5");
    // The key goes to an ordinary text box, which must let it through to the dialog.
    QTest::keyClick(child<QLineEdit>(&w, "mc"), Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_EQ(state.curTask, 0);
    EXPECT_EQ(created, 0);
    EXPECT_FALSE(QFileInfo::exists(work.file("N3.zq")));
    EXPECT_TRUE(prompter.messages.isEmpty());
}

TEST_F(NewInputBox, AnExistingCodeIsOverwrittenOnlyAfterYes)
{
    // The two tables show later whether the file was replaced: 2 means it is untouched, 0 that a
    // new empty project took its place.
    const QString path = make("N1", 2);
    newinputbox& w = open();
    fill("N1", "5");
    // The answer must be waiting before the click, because the question is asked and answered
    // while OK is being handled.
    prompter.answer(Prompter::Answer::No);
    click(&w, "OK_cmd");
    EXPECT_EQ(prompter.messages.last(), "工作目录中已有相同的工程文件！是否覆盖？");
    // After No the window stays open with its entries, so the same click can be repeated with Yes.
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(value(path, "select count(*) from dejg").toInt(), 2);

    prompter.answer(Prompter::Answer::Yes);
    click(&w, "OK_cmd");
    EXPECT_FALSE(w.isVisible());
    db::closeAll();
    EXPECT_EQ(value(path, "select count(*) from dejg").toInt(), 0);
}

TEST_F(NewInputBox, ARootOrMissingWorkingFolderRefusesTheWindow)
{
    // Tries the root folder and a folder that does not exist; neither can serve as a working
    // folder.
    for (const QString& folder : {QString("/"), work.file("gone/")}) {
        prompter.messages.clear();
        state.workDir = folder;
        newinputbox w(state, state.project, state, prompter);
        // Called directly, without show(), to get at the return value: false means the window must
        // not be shown.
        EXPECT_FALSE(w.activate());
        EXPECT_EQ(prompter.messages.size(), 1);
        // A refused window must not leave the program in task 3, as no closing would follow to
        // reset it.
        EXPECT_NE(state.curTask, 3);
    }
    EXPECT_EQ(prompter.messages.value(0).left(4), "工作目录");
}

// Without unit-price files the window is told so once it stands whole: its
// boxes filled, the region list empty, where it once asked in the middle of
// its showing and stood as a blank box behind the message.
TEST_F(NewInputBox, AFolderWithoutUnitPriceFilesIsReported)
{
    // Takes away both price files that SetUp made, leaving the last region number 5 as the one
    // trace of a region.
    QFile::remove(work.file("dj3.djk"));
    QFile::remove(work.file("dj5.djk"));
    // Holds what the window looked like at the moment the message was asked; after the answer it
    // would be too late to tell.
    struct Seen {
        bool visible = false;
        QString date;
        QString region;
        QSize size;
    } seen;
    // Runs a callback before passing the question to the scripted prompter, so the window can be
    // examined while the message is up.
    class WatchingPrompter : public ScriptedPrompter {
    public:
        std::function<void()> watch;
        Answer ask(const QString& text, Buttons buttons, Answer defaultAnswer, Icon icon, const QString& title) override
        {
            // Empty until the test sets it, and calling an empty std::function throws.
            if (watch)
                watch();
            return ScriptedPrompter::ask(text, buttons, defaultAnswer, icon, title);
        }
    } watching;
    window = std::make_unique<newinputbox>(state, state.project, state, watching);
    // Set after the window is constructed, because the callback looks into the window through its
    // pointer.
    watching.watch = [&] {
        seen = {window->isVisible(), child<QLineEdit>(window.get(), "bzrqtxt")->text(),
                child<QComboBox>(window.get(), "djdq")->currentText(), window->size()};
    };
    window->show();
    // The message comes after the window has been shown, so the test waits for exposure and then
    // lets pending events run.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QApplication::processEvents();
    EXPECT_EQ(watching.messages,
              QStringList{"工作目录中无单价文件！\n确定建立工程时，程序将按所填的单价地区从模板zqjgk.mdb建立该地区的单价文件"
                          "（如dj0.djk），其中为模板的单价，可在“库管理”的“单价库”中修改。"});
    EXPECT_TRUE(seen.visible);
    EXPECT_EQ(seen.date, num::todayText());
    // The box still offers the last region, 5, although the list itself is empty.
    EXPECT_EQ(seen.region, "5");
    // An unchanged size shows that the layout was finished before the message came.
    EXPECT_EQ(seen.size, window->size());
    EXPECT_GT(seen.size.width(), 200);
    EXPECT_EQ(child<QComboBox>(window.get(), "djdq")->count(), 0);
    EXPECT_EQ(window->focusWidget(), child<QLineEdit>(window.get(), "dm"));
}
