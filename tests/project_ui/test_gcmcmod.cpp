/*
 * Tests the window that edits an open project's header: name, works quantity, estimate kind, works
 * class and price region. The fixture builds a project file with one priced labour line and keeps
 * the project state in memory in step with it. The tests then work the widgets and compare the
 * file, the memory state, the compilation session and the messages shown. Only an accepted OK may
 * change any of them. A changed class also reprices the estimate lines, and a changed kind, class
 * or region makes the fee result stale.
 */
#include "estimate/ui/gcmcmod.h"

#include "app/ui/appsetup.h"
#include "common/progress.h"
#include "common/worksclass.h"
#include "estimate/pricing.h"
#include "project/filetasks.h"
#include "support/guihelpers.h"
#include "uifixture.h"

#include <QCheckBox>
#include <QDir>
#include <QTest>

#include <functional>
#include <string>

namespace {

// The open project P1 (class 1, region 0, 概算) with one table whose labour
// line carries the class 1 price.
class Gcmcmod : public ProjectWindowTest {
protected:
    void SetUp() override
    {
        ProjectWindowTest::SetUp();
        for (const char* library : {"zqjjk.mdb", "zqjjk3.mdb", "zqjjk4.mdb"})
            work.stock(library);
        // load() refuses to show the window when the working folder has no unit-price file, so
        // region 0 needs one before any test opens it.
        priceFile(0);
        path = make("P1", 1);
        // Quantity 2 at a base price of 42. Repricing to class 3 turns the price into 46.5, and
        // the table's total in the session becomes 2 × 46.5 = 93.
        run(path, "insert into data (gjbxh, ljbh, ljsx, de, jj, scj, bxj) values (1, '50-  1- 1', 1, 2, 42, 60, 55)");
        // The fee result starts as current, so a test can tell whether OK marked it stale.
        run(path, "insert into qfhzb1 (qfid) values (1)");
        // These memory values repeat what the header in the file holds. A test that changes the
        // class in the file must change worksClass too.
        state.project.path = path;
        state.project.worksClass = 1;
        state.project.regionNo = 0;
        Result<QSqlDatabase> opened = db::open(filetasks::kProjectDb, path);
        ASSERT_TRUE(opened.ok());
        project = *opened;
        session.tables[0].gjbxh = 1; // the compilation window's record of table 1
    }
    void TearDown() override
    {
        // The window was given the project connection, so it goes first. The fixture's own handle
        // is dropped next, before the base class cleans up.
        window.reset();
        project = QSqlDatabase();
        ProjectWindowTest::TearDown();
    }
    // Each call builds a new window and then destroys the previous one, so a reference from an
    // earlier call must not be used afterwards. A failed load() is only recorded, because a
    // function returning a reference cannot use ASSERT.
    GcmcMod& open()
    {
        window = std::make_unique<GcmcMod>(state, state.project, state, prompter, project, session, progress);
        EXPECT_TRUE(window->load()) << prompter.messages.join('|').toStdString();
        window->show();
        return *window;
    }
    double labourPrice() { return db::scalar(project, "select jj from data where gjbxh=1")->toDouble(); }

    QString path;
    QSqlDatabase project;
    pricing::PricingState session;
    NullProgress progress;
    std::unique_ptr<GcmcMod> window;
};

} // namespace

TEST_F(Gcmcmod, LoadingShowsTheHeaderAndTheClassUnderTheRule)
{
    run(path, "update info set gcsl=2.5, gclb=4");
    // Kept in step with the gclb just written to the file.
    state.project.worksClass = 4;
    GcmcMod& w = open();
    EXPECT_EQ(w.windowTitle(), "工程名称修改");
    EXPECT_EQ(child<QLineEdit>(&w, "dm")->text(), "P1");
    EXPECT_TRUE(child<QLineEdit>(&w, "dm")->isReadOnly());
    EXPECT_EQ(child<QLineEdit>(&w, "mc")->text(), "测试工程P1");
    EXPECT_EQ(child<QLineEdit>(&w, "gcjlsl")->text(), "2.5");
    EXPECT_EQ(child<QPushButton>(&w, "gyscmd")->text(), "工程概算");
    // The check box selects the class rule. Ticked, the list holds classes 3 and 4; unticked,
    // classes 1 and 2. Loading a class 4 project therefore has to tick it.
    EXPECT_TRUE(child<QCheckBox>(&w, "Check1")->isChecked());
    EXPECT_EQ(child<QComboBox>(&w, "Combo1")->currentText(), "四类工程");
    EXPECT_TRUE(child<QComboBox>(&w, "Combo1")->isVisible());
    EXPECT_EQ(child<QComboBox>(&w, "djdq")->currentText(), "0");

    // Unticked, the list offers the classes of the built-in rule.
    child<QCheckBox>(&w, "Check1")->setChecked(false);
    EXPECT_TRUE(child<QComboBox>(&w, "Combo1")->isVisible());
    EXPECT_EQ(child<QComboBox>(&w, "Combo1")->itemText(1), "二类工程");
    EXPECT_FALSE(child<QPushButton>(&w, "bc_cmd")->isVisible());
}

// OK keeps the project's class unless another is chosen, under either rule;
// the second class of each rule can be chosen and is kept.
TEST_F(Gcmcmod, TheClassIsKeptUnlessAnotherIsChosen)
{
    // A key of 0 means the list is left alone. The other cases move one entry within the same
    // rule, so the box never needs to be ticked here.
    const struct {
        int stored;
        Qt::Key key; // pressed on the class list, or 0
        int kept;
    } cases[] = {{1, Qt::Key(0), 1}, {2, Qt::Key(0), 2}, {3, Qt::Key(0), 3}, {4, Qt::Key(0), 4},
                 {1, Qt::Key_Down, 2}, {2, Qt::Key_Up, 1}, {3, Qt::Key_Down, 4}};
    for (const auto& c : cases) {
        // Shows the case as two digits: stored 1 and kept 2 gives 12.
        SCOPED_TRACE(c.stored * 10 + c.kept);
        // The pass before may have left another class, so the file and the memory are both set
        // again before the window loads.
        run(path, QStringLiteral("update info set gclb=%1").arg(c.stored));
        state.project.worksClass = c.stored;
        GcmcMod& w = open();
        EXPECT_EQ(child<QComboBox>(&w, "Combo1")->currentText(), works::className(c.stored));
        // The rename gives OK something to store even in the cases where the class is not touched.
        type(&w, "mc", QStringLiteral("改名%1").arg(c.kept));
        if (c.key != 0)
            QTest::keyClick(child<QComboBox>(&w, "Combo1"), c.key);
        click(&w, "OK_cmd");
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(value(path, "select gclb from info").toInt(), c.kept);
        EXPECT_EQ(state.project.worksClass, c.kept);
    }
}

// Esc is the window's Cancel: it closes the window and stores nothing.
TEST_F(Gcmcmod, EscClosesTheWindowStoringNothing)
{
    // Any task other than 0 will do: the test needs to see it cleared when the window closes.
    state.curTask = 18;
    GcmcMod& w = open();
    type(&w, "mc", "改名");
    QTest::keyClick(child<QComboBox>(&w, "Combo1"), Qt::Key_Down);
    // Sent to an edit box, not to the window, since that is where the key arrives while someone is
    // typing.
    QTest::keyClick(child<QLineEdit>(&w, "mc"), Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(state.curTask, 0);
    EXPECT_EQ(value(path, "select gcmc from info").toString(), "测试工程P1");
    EXPECT_EQ(value(path, "select gclb from info").toInt(), 1);
    // Still 1: the changes dropped by Esc do not make the fee result stale.
    EXPECT_EQ(value(path, "select qfid from qfhzb1").toInt(), 1);
    EXPECT_TRUE(prompter.messages.isEmpty());
}

TEST_F(Gcmcmod, TheKindButtonChangesTheProjectOnlyOnOk)
{
    GcmcMod& w = open();
    click(&w, "gyscmd");
    EXPECT_EQ(child<QPushButton>(&w, "gyscmd")->text(), "工程预算");
    EXPECT_EQ(state.estimateKind, 1) << "not before OK";
    click(&w, "gyscmd");
    EXPECT_EQ(child<QPushButton>(&w, "gyscmd")->text(), "工程概算");
    // Leaves the button on 工程预算, so Cancel has a pending change to drop.
    click(&w, "gyscmd");
    click(&w, "Command1");
    EXPECT_EQ(state.estimateKind, 1) << "cancel keeps the kind in force";
    EXPECT_EQ(value(path, "select gys from info").toInt(), 1);

    // This destroys the first window, so w is no longer valid from here on.
    GcmcMod& again = open();
    click(&again, "gyscmd");
    click(&again, "OK_cmd");
    // Kind 1 is 工程概算 and kind 2 is 工程预算, and each click switches between them.
    EXPECT_EQ(state.estimateKind, 2);
    EXPECT_EQ(value(path, "select gys from info").toInt(), 2);
}

TEST_F(Gcmcmod, EnterOnTheFocusedOkStoresTheHeader)
{
    setUpApplication(*qApp); // the program's key rules
    GcmcMod& w = open();
    bool saved = false;
    QObject::connect(&w, &GcmcMod::saved, [&saved] { saved = true; });
    w.activateWindow();
    type(&w, "mc", "新名称");
    QPushButton* ok = child<QPushButton>(&w, "OK_cmd");
    ok->setFocus();
    // Lets the pending activation and focus events be handled before the key is sent.
    QApplication::processEvents();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(ok, &enter);
    EXPECT_TRUE(saved) << prompter.messages.join('|').toStdString();
    EXPECT_EQ(value(path, "select gcmc from info").toString(), "新名称");
}

TEST_F(Gcmcmod, OkWithANewClassRepricesAndClosesTheWindow)
{
    state.curTask = 18;
    GcmcMod& w = open();
    bool repriced = false;
    // The signal's argument tells the receiver whether prices were recalculated, not just that the
    // header was saved.
    QObject::connect(&w, &GcmcMod::saved, [&](bool r) { repriced = r; });
    // Ticking refills the class list, so the index must be chosen afterwards. Under this rule
    // index 0 is class 3.
    child<QCheckBox>(&w, "Check1")->setChecked(true);
    child<QComboBox>(&w, "Combo1")->setCurrentIndex(0);
    click(&w, "OK_cmd");
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
    EXPECT_TRUE(repriced);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(state.curTask, 0);
    EXPECT_EQ(state.project.worksClass, 3);
    EXPECT_EQ(labourPrice(), 46.5);
    // The total kept by the compilation window has to follow the file: quantity 2 times the new
    // price 46.5.
    EXPECT_DOUBLE_EQ(session.tables[0].dejj, 93);
}

// The cement keeps class 1's base price: the window says which line does,
// before it closes.
TEST_F(Gcmcmod, OkWithANewClassNamesTheMaterialLinesThatKeepTheOldPrices)
{
    run(path, "insert into data (gjbxh, ljbh, ljsx, de, jj, scj, bxj) values (1, ' 4-  1- 4', 2, 1, 330, 350, 340)");
    GcmcMod& w = open();
    child<QCheckBox>(&w, "Check1")->setChecked(true);
    child<QComboBox>(&w, "Combo1")->setCurrentIndex(0);
    click(&w, "OK_cmd");
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages[0].endsWith(QStringLiteral("估价表1：第2行“4-  1- 4”"))) << prompter.messages[0].toStdString();
    EXPECT_EQ(prompter.icons[0], Prompter::Icon::Information);
    EXPECT_FALSE(w.isVisible());
    // The message is for information only: the labour line was repriced and the window closed all
    // the same.
    EXPECT_EQ(labourPrice(), 46.5);
}

// OK marks the fee result stale only when it stores something the fee run
// reads (kind, class, region); an untouched, a renamed or a refused OK
// leaves the result as current as it was.
TEST_F(Gcmcmod, OkMarksTheFeesStaleOnlyWhenWhatTheFeeRunReadsChanged)
{
    // Gives region 1 a price file, so the last case has a real region to change to.
    priceFile(1);
    // The stale column applies to the file and to memory alike. In the refused case the emptied
    // region box stops OK before anything is stored, so the result stays current.
    const struct {
        const char* name;
        std::function<void(GcmcMod&)> edit;
        bool stale;
    } cases[] = {
        {"untouched", [](GcmcMod&) {}, false},
        {"renamed", [](GcmcMod& w) { guitest::retype(child<QLineEdit>(&w, "mc"), "改名"); }, false},
        {"requantified", [](GcmcMod& w) { guitest::retype(child<QLineEdit>(&w, "gcjlsl"), "3"); }, false},
        {"refused", [](GcmcMod& w) { guitest::retype(child<QComboBox>(&w, "djdq")->lineEdit(), ""); }, false},
        {"kind", [](GcmcMod& w) { QTest::mouseClick(child<QPushButton>(&w, "gyscmd"), Qt::LeftButton); }, true},
        {"class", [](GcmcMod& w) { QTest::keyClick(child<QComboBox>(&w, "Combo1"), Qt::Key_Down); }, true},
        {"region", [](GcmcMod& w) { guitest::retype(child<QComboBox>(&w, "djdq")->lineEdit(), "1"); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from the same file and memory state. Without this the class case would
        // begin with the kind that the case before it had stored. Name and quantity are not
        // restored, because the fee run does not read them.
        run(path, "update qfhzb1 set qfid=1");
        run(path, "update info set gys=1, gclb=1, djdq=0");
        state.estimateKind = 1;
        state.project.worksClass = 1;
        state.project.regionNo = 0;
        state.project.feesCalculated = true;
        prompter.messages.clear();
        GcmcMod& w = open();
        c.edit(w);
        QTest::mouseClick(child<QPushButton>(&w, "OK_cmd"), Qt::LeftButton);
        EXPECT_EQ(value(path, "select qfid from qfhzb1").toInt(), c.stale ? 0 : 1);
        EXPECT_EQ(state.project.feesCalculated, !c.stale);
        if (std::string(c.name) == "refused") {
            EXPECT_EQ(prompter.messages, QStringList{"请输入单价地区号！"});
            EXPECT_TRUE(w.isVisible());
            // The window is still open after a refusal; the next open() replaces it.
            EXPECT_EQ(value(path, "select djdq from info").toInt(), 0);
        } else {
            EXPECT_FALSE(w.isVisible()) << prompter.messages.join('|').toStdString();
        }
    }
}

// A works quantity typed that is none (past what the file keeps to the cent,
// no number, 0, negative) stays in the box as typed and is refused on OK
// naming the box; the header keeps its quantity.
TEST_F(Gcmcmod, AQuantityThatIsNoneIsRefusedNamingTheBox)
{
    // Read from the file, so the test does not depend on the quantity the fixture header happens
    // to use.
    const double stored = value(path, "select gcsl from info").toDouble();
    GcmcMod& w = open();
    const struct {
        // UTF-16 literals carry the full-width zero in "０.0", which must be read as a digit and
        // refused as zero, not as a non-number. "1e20" is a number beyond the limit of
        // 10000000000000, and a negative value has its own message.
        const char16_t* typed;
        const char* refusal;
    } cases[] = {
        {u"1e20", "工程计量数量超出范围（绝对值须小于10000000000000），请重新输入！"},
        {u"7.5.1", "工程计量数量不是数字，请重新输入！"},
        {u"0", "工程计量数量不能为0，请重新输入！"},
        {u"０.0", "工程计量数量不能为0，请重新输入！"},
        {u"-5", "工程计量数量不能小于零，请重新输入！"},
    };
    QLineEdit* box = child<QLineEdit>(&w, "gcjlsl");
    for (const auto& c : cases) {
        const QString typed = QString::fromUtf16(c.typed);
        SCOPED_TRACE(typed.toStdString());
        prompter.messages.clear();
        guitest::retype(box, typed);
        EXPECT_EQ(box->text(), typed) << "the box keeps what was typed";
        EXPECT_TRUE(prompter.messages.isEmpty()) << "nothing is said while typing";
        click(&w, "OK_cmd");
        EXPECT_EQ(prompter.messages, QStringList{QString::fromUtf8(c.refusal)});
        EXPECT_TRUE(w.isVisible());
        // The focus goes back to the box at fault, so the user can correct it at once.
        EXPECT_EQ(w.focusWidget(), box);
        EXPECT_EQ(value(path, "select gcsl from info").toDouble(), stored);
    }
}

TEST_F(Gcmcmod, OkIsRefusedWhileTheQuotaEntryIsOpen)
{
    GcmcMod& w = open();
    child<QCheckBox>(&w, "Check1")->setChecked(true);
    child<QComboBox>(&w, "Combo1")->setCurrentIndex(1);
    // Set only after the window is open, so it is OK that has to check it. The class chosen above
    // makes sure there is a change to hold back.
    state.entryFormOpen = true;
    click(&w, "OK_cmd");
    EXPECT_EQ(prompter.messages, QStringList{"请先关闭定额输入窗口"});
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(value(path, "select gclb from info").toInt(), 1);
    // Neither the header nor the prices may change, since repricing behind an open entry window
    // would alter the lines it is working on.
    EXPECT_EQ(labourPrice(), 42);
}

TEST_F(Gcmcmod, WithoutUnitPriceFilesTheWindowIsRefused)
{
    // Region 0's file is the only unit-price file the fixture creates, so none is left.
    QFile::remove(work.file("dj0.djk"));
    // Built directly instead of through open(), which expects load() to succeed.
    GcmcMod w(state, state.project, state, prompter, project, session, progress);
    EXPECT_FALSE(w.load());
    EXPECT_EQ(prompter.messages, QStringList{"工作目录中无单价文件！"});
}

// The working folder removed under the open project: the refusal says that
// the folder is gone, not only that it holds no unit-price file.
TEST_F(Gcmcmod, AWorkingFolderRemovedUnderTheProjectIsNamed)
{
    // The project's own file goes with the folder while its connection is still open.
    ASSERT_TRUE(QDir(work.path()).removeRecursively());
    GcmcMod w(state, state.project, state, prompter, project, session, progress);
    EXPECT_FALSE(w.load());
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages[0].contains("工作目录" + work.path() + "已不存在"))
        << prompter.messages[0].toStdString();
}

// A quantity below 1 is typed from the left ("0", "0.", "0.5") without a
// word and saved as typed.
TEST_F(Gcmcmod, AQuantityBelowOneIsTypedAndSavedAsTyped)
{
    GcmcMod& w = open();
    QLineEdit* box = child<QLineEdit>(&w, "gcjlsl");
    // A lone "0" is refused on OK but has to pass while typing, because it is the first step
    // towards "0.5".
    guitest::retype(box, "0.5");
    EXPECT_EQ(box->text(), "0.5");
    click(&w, "OK_cmd");
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join('|').toStdString();
    // 0.5 has an exact binary form, so it must come back from the file unchanged.
    EXPECT_EQ(value(path, "select gcsl from info").toDouble(), 0.5);
}
