/*
 * Drives the rule editor, its band dialogs, the rate-sheet box and the library window through
 * their widgets, then compares what the boxes show with the rule in memory and with the database
 * files. The fixture stocks a program and a work folder and supplies a scripted prompter whose
 * recorded messages the tests read. Nested dialogs run through a callback given to setDialogRunner
 * or setSheetRunner, so the checks on a dialog sit in a lambda that runs before the opening call
 * returns. Boxes show rounded text while the rule and the files may hold more decimals, so many
 * checks prove that an untouched box does not write its text back.
 */
#include "support/teststate.h"
#include "common/database.h"
#include "libraries/ui/ruleeditor.h"
#include "libraries/ui/rulewindows.h"
#include "libraries_ui/libraryui.h"
#include "reports/sheet.h"
#include "reports/ui/printersurface.h"
#include "reports/ui/sheetreportwindow.h"
#include "support/fixtures.h"
#include "support/guihelpers.h"
#include "support/scriptedprompter.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using libraryui::child;
using namespace rulelibrary;

namespace {

// Editors and windows are locals of the test bodies, so they are gone before TearDown closes the
// databases, and the folders, state and prompter they were built on go last.
class RuleEditor : public ::testing::Test {
protected:
    // The rule database goes to the program folder and the two base-price libraries to the work
    // folder. Tests that compare files must look in the matching folder: ruleFile() for the rule,
    // work.file() for the libraries.
    void SetUp() override
    {
        for (const char* name : {"qf_bc.mdb", "stb.mdb"})
            program.stock(QString::fromLatin1(name));
        for (const char* name : {"zqjjk3.mdb", "zqjjk4.mdb"})
            work.stock(QString::fromLatin1(name));
        state.programDir = program.path();
        state.workDir = work.path();
    }
    // GoogleTest calls this before the fixture's members are destroyed, so the connections are
    // closed while both folder objects still exist.
    void TearDown() override { db::closeAll(); }
    // Returns an editor that is loaded but not shown; tests that need visibility or focus call
    // show() themselves. The load check is non-fatal, so a failed load is reported and the test
    // goes on. Messages pile up in the shared prompter when one test opens several editors.
    std::unique_ptr<QF_bcEdit> editor(QF_bcEdit::Opener opener = QF_bcEdit::Opener::Library)
    {
        auto e = std::make_unique<QF_bcEdit>(state, state, prompter, opener);
        EXPECT_TRUE(e->load());
        return e;
    }
    QString ruleFile() const { return program.file(QStringLiteral("qf_bc.mdb")); }
    // Types as the user does: the whole text selected, then key by key.
    static void type(QLineEdit* box, const QString& text)
    {
        // With the old text selected, the first key replaces it instead of adding to it.
        box->selectAll();
        // An empty string would send no keys and leave the old text standing, so the selection is
        // deleted with Backspace. That takes the box through a real edit to empty.
        if (text.isEmpty()) {
            libraryui::key(box, Qt::Key_Backspace);
            return;
        }
        libraryui::keyClicks(box, text);
    }

    fixtures::WorkDir program;
    fixtures::WorkDir work;
    TestState state;
    ScriptedPrompter prompter;
};

// Categories are numbered from 1 for A, as chooseCategory takes them: B is 2, F is 6, K is 11. The
// kind, such as Dyy, is used directly as the last index.
float rate(const Rule& rule, int cls, int category, int kind)
{
    return rule.rates[cls][category][static_cast<size_t>(kind)];
}

TEST_F(RuleEditor, ShowingACategoryStoresNothing)
{
    auto e = editor();
    EXPECT_EQ(child<QLineEdit>(e.get(), "mc")->text(), QStringLiteral("示例补充规定"));
    EXPECT_EQ(child<QLineEdit>(e.get(), "rg1")->text(), QStringLiteral("46.50"));
    EXPECT_EQ(child<QLineEdit>(e.get(), "slsq1")->text(), QStringLiteral("3.41"));
    EXPECT_EQ(child<QLineEdit>(e.get(), "dyyf1")->text(), QStringLiteral("0.600"));
    EXPECT_TRUE(state.dataChanged); // the stored labour prices were loaded
    // A copy, not a reference: the editor changes its rule in place, and a reference would only
    // compare the rule with itself further down.
    const Rule loaded = e->rule();
    e->show();
    guitest::shoot(e.get(), "QF_bcEdit_A.png");
    // B shows its four-decimal rate to three; the rule keeps all four, and
    // A's rates were not copied over B's.
    e->chooseCategory(2);
    EXPECT_EQ(child<QLineEdit>(e.get(), "dyyf1")->text(), QStringLiteral("0.713"));
    EXPECT_FLOAT_EQ(rate(e->rule(), works::kClass3, 2, Dyy), 0.7125f);
    // K hides the secondary handling boxes.
    e->chooseCategory(11);
    EXPECT_TRUE(child<QLineEdit>(e.get(), "clbyf1")->isHidden());
    EXPECT_TRUE(child<QLineEdit>(e.get(), "clbyf2")->isHidden());
    guitest::shoot(e.get(), "QF_bcEdit_K.png");
    e->chooseCategory(10);
    // The boxes hidden for K must come back for another category, so hiding is undone on each
    // change and not just done once.
    EXPECT_FALSE(child<QLineEdit>(e.get(), "clbyf1")->isHidden());
    e->chooseCategory(1);
    // After visits to B, K, J and back to A the rates must match exactly. Had showing B stored its
    // text, 0.7125 would now be 0.713 and this would fail.
    EXPECT_EQ(e->rule().rates, loaded.rates);
    // The edited flag is checked apart from the value, since a rate could be marked as changed
    // even though its number stayed the same.
    EXPECT_FALSE(e->rule().ratesEdited[works::kClass3][2][Dyy]);

    // Typing writes A and its links; the text stays as typed.
    type(child<QLineEdit>(e.get(), "dyyf1"), QStringLiteral("2.5x"));
    EXPECT_EQ(child<QLineEdit>(e.get(), "dyyf1")->text(), QStringLiteral("2.5x"));
    // A writes through to B, C and F of the same class. The two checks after the loop mark the
    // limits of the link: D keeps its loaded rate, and so does A in class 4.
    for (int c : {1, 2, 3, 6})
        EXPECT_FLOAT_EQ(rate(e->rule(), works::kClass3, c, Dyy), 2.5f) << c;
    EXPECT_FLOAT_EQ(rate(e->rule(), works::kClass3, 4, Dyy), rate(loaded, works::kClass3, 4, Dyy));
    EXPECT_FLOAT_EQ(rate(e->rule(), works::kClass4, 1, Dyy), rate(loaded, works::kClass4, 1, Dyy));
}

TEST_F(RuleEditor, BandDialogsEditTheChosenCategoryAndReturn)
{
    auto e = editor();
    e->show();
    std::vector<double> steps;
    // The runner stands in for the modal loop: ssCommand1() builds the dialog, hands it over here
    // and goes on when the lambda returns. The editor is still alive behind it, so its rule can be
    // read between keystrokes.
    e->setDialogRunner([&](QDialog& d) {
        d.show();
        EXPECT_EQ(d.objectName(), QStringLiteral("qf_bcqygl"));
        EXPECT_EQ(child<QLabel>(&d, "Label2")->text(), QStringLiteral("一般水工工程"));
        EXPECT_EQ(child<QLineEdit>(&d, "qygl1")->text(), QStringLiteral("6.00"));
        QLineEdit* box = child<QLineEdit>(&d, "qygl2");
        box->selectAll();
        libraryui::key(box, Qt::Key_Backspace);
        // Keys are sent one at a time so that the rule can be read after each. The texts "1",
        // "12", "12." and "12.5" give 1, 12, 12 and 12.5, which shows that the band follows the
        // typing at once and that a trailing point changes nothing.
        for (QChar c : QStringLiteral("12.5")) {
            libraryui::keyClicks(box, QString(c));
            steps.push_back(e->rule().qyglBands[works::kClass3][6][1]); // F, linked to A
        }
        // A key that makes the text no rate stays in the box as typed; the
        // band keeps the rate last typed, and the way back names the box.
        libraryui::keyClicks(box, QStringLiteral("a"));
        EXPECT_EQ(box->text(), QStringLiteral("12.5a"));
        EXPECT_EQ(e->rule().qyglBands[works::kClass3][6][1], 12.5);
        // This close is refused because the box holds "12.5a". The dialog has to stay visible, and
        // the message has to name both the class and the distance band.
        d.close();
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(prompter.messages.value(0).startsWith(QStringLiteral("三类工程")));
        EXPECT_TRUE(prompter.messages.value(0).endsWith(QStringLiteral("km的企业管理费率不是数字，请重新输入！")))
            << prompter.messages.value(0).toStdString();
        // Removes the "a", leaving "12.5", so that the second close is accepted.
        libraryui::key(box, Qt::Key_Backspace);
        guitest::shoot(&d, "qf_bcqygl.png");
        d.close(); // the close box returns to the editor as "&F.返回" does
    });
    e->ssCommand1();
    // The comparison also proves that the runner was called; had it not been, steps would be
    // empty.
    EXPECT_EQ(steps, (std::vector<double>{1, 12, 12, 12.5}));
    EXPECT_TRUE(e->isVisible());
    EXPECT_EQ(e->rule().qyglBands[works::kClass4][1][1], 5.5); // class 4 untouched

    // Opening and closing stores nothing: a band with three decimals keeps them.
    e->rule().jtcBands[works::kClass3][5][0] = 1.234;
    // Choosing E after the band was set directly in the rule makes it the category that the next
    // dialog edits.
    e->chooseCategory(5);
    e->setDialogRunner([&](QDialog& d) {
        d.show();
        // 1.234 is shown as 1.23. This box is left alone and a different one is typed in, so
        // leaving the dialog must store the typed 4.2 without rounding the first band to 1.23.
        EXPECT_EQ(child<QLineEdit>(&d, "jtc1")->text(), QStringLiteral("1.23"));
        type(child<QLineEdit>(&d, "jtc21"), QStringLiteral("4.2"));
        guitest::shoot(&d, "qf_bcjtc.png");
        child<QPushButton>(&d, "Command1")->click();
    });
    e->command3();
    EXPECT_EQ(e->rule().jtcBands[works::kClass3][5][0], 1.234);
    EXPECT_EQ(e->rule().jtcBands[works::kClass4][5][1], 4.2);
    EXPECT_EQ(e->rule().jtcBands[works::kClass4][8][1], 1.55); // E is linked to nothing
    EXPECT_EQ(child<QPushButton>(e.get(), "command3")->palette().color(QPalette::ButtonText), QColor(128, 0, 0));
}

TEST_F(RuleEditor, OkSavesAndEveryCloseClearsDataChanged)
{
    // A blank name is refused; nothing is written and the editor stays open.
    {
        auto e = editor();
        e->show();
        const QStringList before = fixtures::dump(ruleFile());
        // A valid price is typed along with the blank name, so there is a pending change that the
        // refusal must hold back as well.
        type(child<QLineEdit>(e.get(), "rg1"), QStringLiteral("60"));
        // Three spaces, not an empty text: a name made of blanks counts as missing.
        type(child<QLineEdit>(e.get(), "mc"), QStringLiteral("   "));
        e->ok();
        EXPECT_EQ(prompter.messages.value(0), QStringLiteral("请输入补充规定名称！"));
        EXPECT_EQ(prompter.icons.value(0), Prompter::Icon::Information);
        EXPECT_TRUE(e->isVisible());
        EXPECT_EQ(fixtures::dump(ruleFile()), before);
        e->close(); // the close box: cancel
        EXPECT_FALSE(state.dataChanged);
    }
    // Opened and confirmed untouched: the rule is as it was.
    const QStringList before = fixtures::dump(ruleFile());
    {
        // The editor from the first block is already destroyed and its typed 60 was discarded, so
        // this one loads the rule as stored.
        auto e = editor(QF_bcEdit::Opener::ProjectHeader);
        e->show();
        e->ok();
        EXPECT_EQ(e->result(), QDialog::Accepted);
        EXPECT_TRUE(state.dataChanged); // the project header keeps it
    }
    EXPECT_EQ(fixtures::dump(ruleFile()), before);
    // The single message is the refused name from the first block; the untouched OK added none.
    EXPECT_EQ(prompter.messages.size(), 1) << prompter.messages.join(QLatin1Char('\n')).toStdString();
}

// A labour price stored with three decimals shows two; confirmed without a
// touch, or after another box was typed, the rule and both base-price
// libraries keep it as stored, whoever opened the editor.
TEST_F(RuleEditor, AnUntouchedLabourPriceKeepsItsStoredDecimals)
{
    // The price is written before an editor opens, so it is loaded like any stored one. 47.125 is
    // exact in binary, which lets the checks compare doubles with plain equality.
    fixtures::withFile(ruleFile(), [](const QSqlDatabase& f) { fixtures::execSql(f, "update info set rg31 = 47.125;\n"); });
    // The spaces inside the key are part of the stored text and must match for the row to be
    // found.
    const QString labour3 = QStringLiteral("select cljj from nhcl where clbh = '50-  1- 1'");
    // The four passes share the same files. Each must leave 47.125 behind, or the next pass would
    // start from a rounded price.
    for (const QF_bcEdit::Opener opener : {QF_bcEdit::Opener::Library, QF_bcEdit::Opener::ProjectHeader}) {
        for (const bool typeName : {false, true}) {
            SCOPED_TRACE(typeName);
            auto e = editor(opener);
            e->show();
            // 47.125 rounds to 47.13 on display. If OK stored the text of the box, this is the
            // value that would turn up in the files.
            EXPECT_EQ(child<QLineEdit>(e.get(), "rg1")->text(), QStringLiteral("47.13"));
            if (typeName)
                type(child<QLineEdit>(e.get(), "mc"), QStringLiteral("新补充规定"));
            // Clicks the real button, so its connection to OK is tested as well.
            QTest::mouseClick(child<QPushButton>(e.get(), "Command1"), Qt::LeftButton);
            EXPECT_EQ(e->result(), QDialog::Accepted) << prompter.messages.join('|').toStdString();
            EXPECT_EQ(fixtures::value(ruleFile(), "select rg31 from info").toDouble(), 47.125);
            EXPECT_EQ(fixtures::value(work.file(QStringLiteral("zqjjk3.mdb")), labour3).toDouble(),
                      47.125);
        }
    }
}

// A labour price typed with three decimals goes into the library as typed
// and into the rule to the cent; opened again, the box shows the cents, and
// OK without a touch leaves the library's price as typed.
TEST_F(RuleEditor, ATypedLabourPriceSurvivesAnUntouchedOk)
{
    const QString labour3 = QStringLiteral("select cljj from nhcl where clbh = '50-  1- 1'");
    const QString library3 = work.file(QStringLiteral("zqjjk3.mdb"));
    {
        auto e = editor();
        e->show();
        type(child<QLineEdit>(e.get(), "rg1"), QStringLiteral("47.125"));
        QTest::mouseClick(child<QPushButton>(e.get(), "Command1"), Qt::LeftButton);
        // Fatal, because what follows reads the files this OK should have written and would mean
        // nothing without it.
        ASSERT_EQ(e->result(), QDialog::Accepted) << prompter.messages.join('|').toStdString();
    }
    ASSERT_EQ(fixtures::value(library3, labour3).toDouble(), 47.125);
    // The same typed 47.125 is kept in two precisions: 47.13 in the rule, 47.125 in the library.
    ASSERT_EQ(fixtures::value(ruleFile(), "select rg31 from info").toDouble(), 47.13);
    // The second opener works on the files the first one confirmed, so an OK that copied 47.13
    // from the rule into the library would be caught in either pass.
    for (const QF_bcEdit::Opener opener : {QF_bcEdit::Opener::Library, QF_bcEdit::Opener::ProjectHeader}) {
        auto e = editor(opener);
        e->show();
        EXPECT_EQ(child<QLineEdit>(e.get(), "rg1")->text(), QStringLiteral("47.13"));
        QTest::mouseClick(child<QPushButton>(e.get(), "Command1"), Qt::LeftButton);
        EXPECT_EQ(e->result(), QDialog::Accepted) << prompter.messages.join('|').toStdString();
        EXPECT_EQ(fixtures::value(library3, labour3).toDouble(), 47.125);
        EXPECT_EQ(fixtures::value(ruleFile(), "select rg31 from info").toDouble(), 47.13);
    }
}
// A labour box keeps what is typed; what is no price is refused on OK
// naming its box, with the focus there and nothing written.
TEST_F(RuleEditor, ALabourPriceThatIsNoPriceIsRefused)
{
    // Taken once before the loop. No case may write anything, so the same dumps serve as the
    // expected state for each of them.
    const QStringList libraries[] = {fixtures::dump(work.file(QStringLiteral("zqjjk3.mdb"))),
                                     fixtures::dump(work.file(QStringLiteral("zqjjk4.mdb")))};
    const QStringList rule = fixtures::dump(ruleFile());
    // The digit ending a box name picks the class: rg1 and cy1 belong to class 3, sj2 to class 4,
    // and the message must say which. "4a7" is refused as a whole; its leading 4 is not taken as a
    // price.
    const struct {
        const char* box;
        QString typed;
        QString shown;
        const char* message;
    } cases[] = {
        {"rg1", QStringLiteral("abc"), QStringLiteral("abc"), "三类工程的人工基价不是数字"},
        {"rg1", QStringLiteral(""), QString(), "三类工程的人工基价不能为空"},
        {"rg1", QStringLiteral("4a7"), QStringLiteral("4a7"), "三类工程的人工基价不是数字"},
        {"rg1", QStringLiteral("７.5.1"), QStringLiteral("７.5.1"), "三类工程的人工基价不是数字"},
        {"cy1", QStringLiteral("-5"), QStringLiteral("-5"), "三类工程的船员基价不能小于零"},
        {"sj2", QStringLiteral("1x2"), QStringLiteral("1x2"), "四类工程的司机、机械使用工基价不是数字"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        // Cleared for each case so that the count of one below covers this editor alone, including
        // its loading.
        prompter.messages.clear();
        auto e = editor();
        e->show();
        QLineEdit* b = child<QLineEdit>(e.get(), c.box);
        type(b, c.typed);
        EXPECT_EQ(b->text(), c.shown);
        if (!c.message)
            continue;
        e->ok();
        // Fatal, since the next line indexes the first message.
        ASSERT_EQ(prompter.messages.size(), 1);
        EXPECT_TRUE(prompter.messages[0].contains(QString::fromUtf8(c.message))) << prompter.messages[0].toStdString();
        EXPECT_TRUE(e->isVisible());
        // focusWidget() gives the focus child of the editor even when its window is not the active
        // one, so the check does not depend on the desktop.
        EXPECT_EQ(e->focusWidget(), b);
        EXPECT_EQ(fixtures::dump(ruleFile()), rule);
        EXPECT_EQ(fixtures::dump(work.file(QStringLiteral("zqjjk3.mdb"))), libraries[0]);
        EXPECT_EQ(fixtures::dump(work.file(QStringLiteral("zqjjk4.mdb"))), libraries[1]);
        // Leaves without saving, so the refused text does not carry over to the next case.
        e->reject();
    }
}

// A rate is a percentage from 0 to 100: one typed past it (or no number) is
// refused naming its box when OK is pressed, another category is chosen or
// a band dialog is left, and nothing reaches qf_bc.mdb.
TEST_F(RuleEditor, ARateOutsideZeroToAHundredIsRefusedNamingItsBox)
{
    const QStringList stored = fixtures::dump(ruleFile());
    auto e = editor();
    e->show();
    QLineEdit* dyy = child<QLineEdit>(e.get(), "dyyf1");
    type(dyy, QStringLiteral("1e20"));
    const float before = rate(e->rule(), works::kClass3, 2, Dyy);
    e->ok();
    const QString refusal = QStringLiteral("三类工程的冬、雨、夜费率须在0至100之间，请重新输入！");
    EXPECT_EQ(prompter.messages, QStringList{refusal});
    EXPECT_TRUE(e->isVisible());
    EXPECT_EQ(e->focusWidget(), dyy);
    EXPECT_EQ(rate(e->rule(), works::kClass3, 1, Dyy), before) << "the rate typed never reached the rule";
    // Picks the second entry as a user would. The refusal must also undo the choice, so the
    // category stays the first and the box still shows 1e20.
    child<QComboBox>(e.get(), "qfgcmc")->setCurrentIndex(1);
    EXPECT_EQ(prompter.messages.size(), 2);
    EXPECT_EQ(e->category(), fees::kFirstCategory) << "the category with the refused rate stays shown";
    EXPECT_EQ(dyy->text(), QStringLiteral("1e20"));
    // Below zero has its own wording, apart from the one for a rate above 100.
    type(dyy, QStringLiteral("-3"));
    e->ok();
    EXPECT_EQ(prompter.messages.last(), QStringLiteral("三类工程的冬、雨、夜费率不能小于零，请重新输入！"));
    EXPECT_EQ(fixtures::dump(ruleFile()), stored);
    // Puts an acceptable rate back, so that the refusal that follows can come only from the band
    // dialog.
    type(dyy, QStringLiteral("1.5"));

    // Proves that the runner ran exactly once; if the dialog never opened, the expectations inside
    // the lambda would be skipped unnoticed.
    int closes = 0;
    e->setDialogRunner([&](QDialog& d) {
        d.show();
        QLineEdit* band = child<QLineEdit>(&d, "qygl2");
        // 150 is a number but lies above 100, so it is refused on leaving the dialog. 12.5 in the
        // same box then lets the second close through.
        type(band, QStringLiteral("150"));
        d.close();
        ++closes;
        EXPECT_TRUE(d.isVisible()) << "a refused band keeps its dialog open";
        EXPECT_EQ(prompter.messages.last(), QStringLiteral("三类工程≤100km的企业管理费率须在0至100之间，请重新输入！"));
        type(band, QStringLiteral("12.5"));
        d.close();
        EXPECT_FALSE(d.isVisible());
    });
    e->ssCommand1();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(e->rule().qyglBands[works::kClass3][1][1], 12.5);
    e->reject();
}

TEST_F(RuleEditor, AnIncompleteRuleIsReportedWhenTheEditorOpens)
{
    // One rate is emptied, and the table name is quoted because it starts with a digit. Loading
    // still succeeds, which editor() checks, but the message details name the column and the class
    // 3 box is disabled while its class 4 neighbour stays usable.
    fixtures::withFile(ruleFile(), [](const QSqlDatabase& rule) {
        fixtures::execSql(rule, QStringLiteral("update \"3l\" set sgfzfl4 = NULL"));
    });
    auto e = editor();
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.details.value(0).contains(QStringLiteral("sgfzfl4")));
    EXPECT_FALSE(child<QLineEdit>(e.get(), "dyyf1")->isEnabled());
    EXPECT_TRUE(child<QLineEdit>(e.get(), "dyyf2")->isEnabled());

    // A missing file is the harder failure: load() returns false and adds a second message. The
    // editor is built directly because editor() expects loading to succeed.
    QFile::remove(ruleFile());
    QF_bcEdit missing(state, state, prompter, QF_bcEdit::Opener::Library);
    EXPECT_FALSE(missing.load());
    EXPECT_EQ(prompter.messages.size(), 2);
}

TEST_F(RuleEditor, OutputBoxShowsTheRateSheets)
{
    FileQFPrtBox box(state, state.project, state, prompter);
    box.show();
    EXPECT_EQ(child<QListWidget>(&box, "table")->count(), 10);
    EXPECT_EQ(child<QListWidget>(&box, "table")->item(9)->text(), QStringLiteral(" 10. 利润和税率"));
    guitest::shoot(&box, "FileQFPrtBox.png");
    QStringList shown;
    // Records which sheet each choice opens. The temporary bytes of the file name live until the
    // end of the full statement, so the pointer passed to shoot stays valid.
    box.setSheetRunner([&](QDialog& d) {
        shown << d.objectName();
        d.show();
        guitest::shoot(&d, (d.objectName() + QStringLiteral(".png")).toLatin1().constData());
    });
    box.openChosen(); // nothing chosen: nothing opens
    // choose() counts from 1 while the list counts its rows from 0, so choose(5) opens the sheet
    // in row 4, the one the double-click test opens.
    for (int item : {5, 6, 8}) {
        box.choose(item);
        box.openChosen();
    }
    EXPECT_EQ(shown, (QStringList{QStringLiteral("bcfljtcb"), QStringLiteral("bcfllsshb"), QStringLiteral("bcflqyglb")}));
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.details.join(QLatin1Char('\n')).toStdString();

    // The management sheet printed to a PDF; the window closes once printed.
    reports::sharedPrinter().setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = work.file(QStringLiteral("企业管理费.pdf"));
    // The path has to be queued before the button is clicked, since printing asks the prompter for
    // the file.
    prompter.pick(pdf);
    bool closed = false;
    // Visibility is read inside the runner, straight after the click, while the dialog is sure to
    // exist; only the result is carried out.
    box.setSheetRunner([&](QDialog& d) {
        d.show();
        child<QPushButton>(&d, "Command1")->click();
        closed = !d.isVisible();
    });
    box.choose(8);
    box.openChosen();
    EXPECT_TRUE(closed);
    QProcess text;
    // Needs pdftotext on the search path; if it cannot start, the wait returns false and the test
    // stops there. A final "-" sends the text to standard output.
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    // Text taken from a PDF can hold compatibility forms of characters. NFKC folds them to the
    // usual ones, so that contains() can match.
    const QString printed = QString::fromUtf8(text.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
    EXPECT_TRUE(printed.contains(QStringLiteral("9.500"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("示例补充规定")));
    // The class-4 rows that run over to page 2 stand under no class-3 title.
    QProcess second;
    // The options -f 2 and -l 2 limit the output to the second page.
    second.start(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QStringLiteral("2"), QStringLiteral("-l"),
                                               QStringLiteral("2"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(second.waitForFinished(30000));
    const QString page2 = QString::fromUtf8(second.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
    // Finding a value here shows that page 2 exists and has rows; on an empty page the check for
    // no class 3 title would pass without proving anything.
    EXPECT_TRUE(page2.contains(QStringLiteral("8.500"))) << page2.toStdString();
    EXPECT_FALSE(page2.contains(QStringLiteral("三类"))) << page2.toStdString();
    // Runs only when the variable names a folder: the PDF is then also rendered to PNG at 60 dpi
    // for viewing, and no check depends on it.
    if (const QString shots = qEnvironmentVariable("ZQ_SHOTS_DIR"); !shots.isEmpty())
        QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), pdf,
                                                       shots + QStringLiteral("/bcflqyglb_pdf")});
}

// A double-click with the mouse on a rate sheet of the list opens it.
TEST_F(RuleEditor, TheMouseOpensTheRateSheetDoubleClicked)
{
    FileQFPrtBox box(state, state.project, state, prompter);
    box.show();
    QStringList shown;
    // The runner only notes the name and returns, so the sheet is never shown and the double-click
    // cannot block.
    box.setSheetRunner([&](QDialog& d) { shown << d.objectName(); });
    guitest::doubleClickCell(child<QListWidget>(&box, "table"), 4);
    EXPECT_EQ(shown, QStringList{QStringLiteral("bcfljtcb")});
}

TEST_F(RuleEditor, LibraryWindowMenus)
{
    QFbcqdFRM window(state, state.project, state, prompter);
    QStringList names;
    // Joins object name and caption, so one comparison covers the order, the identifiers that
    // runCommand() takes and the visible texts.
    for (QAction* a : window.menus()->actions())
        names << a->objectName() + QLatin1Char(' ') + a->text();
    EXPECT_EQ(names, (QStringList{QStringLiteral("m11 &A.编辑补充规定"), QStringLiteral("m21 &P.输出"),
                                  QStringLiteral("mh &H.帮助"), QStringLiteral("m31 &X.退出")}));
    int closed = 0;
    int help = 0;
    QObject::connect(&window, &QFbcqdFRM::closed, [&] { ++closed; });
    QObject::connect(&window, &QFbcqdFRM::helpRequested, [&] { ++help; });
    window.show();
    // Commands are addressed by the action's object name. Help runs first because m31 closes the
    // window, and the counters catch a signal sent twice as well as one not sent.
    window.runCommand(QStringLiteral("mh"));
    window.runCommand(QStringLiteral("m31"));
    EXPECT_EQ(help, 1);
    EXPECT_EQ(closed, 1);
}

} // namespace
