/*
 * Exercises the yjCL, YJ3524 and gjtz dialogs, which reprice a table for a new haul distance or
 * rebar content, on a project made for them. A form is built from the stored table, its name, note
 * or lines, the dialog is opened on it, and after OK the tests read the rows, the name and the
 * note back from the project. The cases cover opening values, refused input, the question before
 * saving, and what a cancelled question or price leaves behind. Scripted answers must be queued
 * before the click that asks for them. The last functional test goes through the sgdebz window to
 * see its list and header follow the change.
 */
#include "adjust/ui/haultabledialogs.h"
#include "adjust/ui/rebardialog.h"

#include "adjust/adjustfixture.h"
#include "adjust/concretedialogs.h"
#include "app/ui/sgdebz.h"
#include "common/database.h"
#include "common/numtext.h"
#include "estimate/entrybuffer.h"
#include "support/guihelpers.h"
#include "support/scriptedprompter.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Finds a descendant by type and object name at any depth. The check is an EXPECT because gtest's
// ASSERT macros cannot be used in a function that returns a value.
template <class T>
T* child(QWidget* parent, const char* name)
{
    T* found = parent->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// Types `text` over what the box holds, key by key.
void typeOver(QLineEdit* box, const QString& text)
{
    // Key events reach the box as a user's typing does, through its length limit and any
    // validator, and send textEdited. setText() takes a shorter way, so tests about typed input
    // use this helper.
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    guitest::typeText(box, text);
}

// A project with one table of each adjustment: 1 a haul rule table, 2 a
// water and land haul table, 3 a rebar table of chapter 4, 4 quota 3532.
class TableDialogs : public TableFixture {
protected:
    void SetUp() override
    {
        TableFixture::SetUp();
        dir.stock(QStringLiteral("bccl.mdb"));
        setQuota(6050, {{"50-  1- 1", 1}, {"24- 41- 1", 1}, {"70-  2- 3", 1}, {"70-  1- 8", 1}});
        setHaulRule(6050, 6050, 1, 1, "km", {{4, 0.1}}, 1);
        // The distance is part of the table's name: the dialog reads 35 from it and writes the new
        // distance back to the same place.
        addTable({1, 6050, QStringLiteral("抓斗挖泥,运距:35km,外海")});
        // The haul line follows from the rule: 35 km is 34 steps beyond the first km, and 34 x 0.1
        // = 3.4. It stands beside the quota's own line of the same code and is told apart by its
        // kind.
        addLines(1, {{"50-  1- 1", 1, {42, 95, 88}}, {"70-  1- 8", 1, {584.53, 754.29, 728.21}},
                     {"70-  1- 8", 3.4, {584.53, 754.29, 728.21}, entry::kKindHaul}});
        // The note "Y25,F2" holds the water distance after Y and the land distance after F,
        // matching the two distances in the name.
        addTable({2, 3530, QStringLiteral("砂石水陆联运,水上运距:25km,陆上运距:2km"), 0, QStringLiteral("Y25,F2")});
        addLines(2, {{"50-  1- 1", 4.2, {42, 95, 88}}, {"60-  6- 7", 0.25, {3858.6, 4834.85, 4671.6}}});
        // For a rebar table the same kind of note holds the contents: Y is the prestressed rebar,
        // here 0, and F the plain rebar, 85.
        addTable({3, 4001, QStringLiteral("陆上现浇混凝土 基础"), 0, QStringLiteral("Y0,F85")});
        addLines(3, {{"50-  1- 1", 16.4, {42, 95, 88}}, {"26-  1- 2", 10.2, {158.54, 0, 0}}});
        addTable({4, 3532, QStringLiteral("构件远距离运输,运距:40km")});
        addLines(4, {{"50-  1- 1", 3.2, {42, 95, 88}}});
        sources = job().sources;
    }
    void TearDown() override
    {
        // Members outlive TearDown and are destroyed after it, so the window and the sources are
        // released here, while the project set up by the base class still stands.
        window.reset();
        sources = haul::TableSources();
        TableFixture::TearDown();
    }

    // Builds the form from a quota and a name given by the test, not from the stored table, so a
    // test can open table 1 under another rule or name. On failure it records the error and
    // returns an empty form.
    haul::TableHaulForm haulForm(int quota, const char* name)
    {
        Result<haul::TableHaulForm> form = haul::openTableHaul(sources.quotaBook, quota, QString::fromUtf8(name));
        EXPECT_TRUE(form.ok());
        return form.ok() ? *form : haul::TableHaulForm();
    }
    // The form the compilation window opens the dialog with: the table's note and lines.
    rebar::RebarForm rebarForm(int gjbxh)
    {
        // The lines are passed along with the table row because the note holds only the contents;
        // options such as lifting rings have to be worked out from the rebar lines.
        Result<std::vector<haul::StoredLine>> lines = haul::readLines(project, gjbxh);
        EXPECT_TRUE(lines.ok());
        Result<rebar::RebarForm> form = rebar::openRebarTable(sources.quotaBook, *haul::readTableRow(project, gjbxh),
                                                              lines.ok() ? *lines : std::vector<haul::StoredLine>{});
        EXPECT_TRUE(form.ok());
        return form.ok() ? *form : rebar::RebarForm();
    }

    haul::TableSources sources;
    ScriptedPrompter prompter;
    std::unique_ptr<sgdebz> window;
};

TEST_F(TableDialogs, HaulDialogAsksBeforeItWritesAndOffersTheTrunkLineBeyondSixty)
{
    {
        // The first dialog lives in its own scope and is gone before the table is read back and a
        // second dialog is opened on it.
        yjCL dialog(sources, state.project, pricing, 1, haulForm(6050, "抓斗挖泥,运距:35km,外海"), prompter);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("调整运距"));
        EXPECT_EQ(child<QLabel>(&dialog, "Label6")->text(), QStringLiteral("本定额基本运距：1km"));
        EXPECT_EQ(child<QLabel>(&dialog, "Label8")->text(), QStringLiteral("km"));
        QLineEdit* distance = child<QLineEdit>(&dialog, "Text1");
        QCheckBox* trunk = child<QCheckBox>(&dialog, "Check1");
        EXPECT_EQ(distance->text(), QStringLiteral("35"));
        // The trunk-line box is offered beyond 60 km, not at 60: 35 and 60 leave it disabled and
        // 61.5 enables it.
        EXPECT_FALSE(trunk->isEnabled());
        distance->setText(QStringLiteral("61.5"));
        EXPECT_TRUE(trunk->isEnabled());
        trunk->setChecked(true);
        distance->setText(QStringLiteral("60"));
        EXPECT_FALSE(trunk->isEnabled());
        // Going back to 60 disables the box but keeps its tick, so the user's choice is still
        // there if the distance grows again.
        EXPECT_TRUE(trunk->isChecked());

        // Esc on the question: the dialog stays with what was typed.
        dialog.show();
        prompter.answer(Prompter::Answer::Cancel);
        QTest::mouseClick(child<QPushButton>(&dialog, "Command1"), Qt::LeftButton);
        EXPECT_EQ(prompter.messages.last(), QStringLiteral("是否保存修改的运距？"));
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(distance->text(), QStringLiteral("60"));

        // No closes the dialog as rejected, whereas Cancel above kept it open. Neither writes
        // anything.
        prompter.answer(Prompter::Answer::No);
        child<QPushButton>(&dialog, "Command1")->click();
        EXPECT_EQ(prompter.messages.last(), QStringLiteral("是否保存修改的运距？"));
        EXPECT_EQ(prompter.defaults.last(), Prompter::Answer::Yes) << "Enter after OK saves";
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    EXPECT_EQ(tableValue(1, "demc").toString(), QStringLiteral("抓斗挖泥,运距:35km,外海"));
    expectCurrentInFile();

    yjCL dialog(sources, state.project, pricing, 1, haulForm(6050, "抓斗挖泥,运距:35km,外海"), prompter);
    child<QLineEdit>(&dialog, "Text1")->setText(QStringLiteral("4.6"));
    prompter.answer(Prompter::Answer::Yes);
    child<QPushButton>(&dialog, "Command1")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(tableValue(1, "demc").toString(), QStringLiteral("抓斗挖泥,运距:4.6km,外海"));
    // The new haul line takes the place of the old one. A second line here would count the haul
    // twice.
    EXPECT_EQ(rowsOfKind(1, entry::kKindHaul).size(), 1u);
    expectStale();

    // The distance alone does not decide: 80 km is beyond 60, yet quota 3532 is not offered the
    // trunk line.
    yjCL fixed(sources, state.project, pricing, 4, haulForm(3532, "构件远距离运输,运距:40km"), prompter);
    child<QLineEdit>(&fixed, "Text1")->setText(QStringLiteral("80"));
    EXPECT_FALSE(child<QCheckBox>(&fixed, "Check1")->isEnabled());
}

// An empty box, letters, a negative, an absurd distance or
// one too long to be kept in the name is refused naming the box before the
// question: the dialog stays open with the focus in the box; a distance
// typed then is taken.
TEST_F(TableDialogs, HaulDialogAsksAgainForADistanceThatIsNoNumber)
{
    yjCL dialog(sources, state.project, pricing, 1, haulForm(6050, "抓斗挖泥,运距:35km,外海"), prompter);
    dialog.show();
    QLineEdit* distance = child<QLineEdit>(&dialog, "Text1");
    // Kept in a named variable because the table of cases stores only a pointer to its characters,
    // which must stay valid throughout the loop.
    const QByteArray sixtyDigits(60, '7');
    // The order of the checks can be read from the cases: empty, not a number, below zero, out of
    // range, then too long. "1e20" is a number and fails by its size, while the last value is
    // within the range and fails by its length alone.
    const struct {
        const char* typed;
        const char* refusal;
    } cases[] = {{"", "运距不能为空，请重新输入！"},
                 {"abc", "运距不是数字，请重新输入！"},
                 {"-", "运距不是数字，请重新输入！"},
                 {"-5", "运距不能小于零，请重新输入！"},
                 {"1e20", "运距须在0至100000之间，请重新输入！"},
                 {sixtyDigits.constData(), "运距须在0至100000之间，请重新输入！"},
                 {"0.00000000001", "运距最多12个字符，请重新输入！"}};
    for (const auto& [typed, refusal] : cases) {
        prompter.messages.clear();
        distance->setText(QString::fromLatin1(typed));
        child<QPushButton>(&dialog, "Command1")->click();
        // Comparing the whole record shows that the refusal is the only message, so the question
        // about saving was not asked.
        EXPECT_EQ(prompter.messages, QStringList{QString::fromUtf8(refusal)}) << typed;
        EXPECT_TRUE(dialog.isVisible()) << typed;
        EXPECT_EQ(dialog.focusWidget(), distance) << typed;
    }
    EXPECT_EQ(tableValue(1, "demc").toString(), QStringLiteral("抓斗挖泥,运距:35km,外海"));
    expectCurrentInFile();

    // The same dialog is used again, which shows that the refusals left it in working order.
    distance->setText(QStringLiteral("5"));
    prompter.answer(Prompter::Answer::Yes);
    child<QPushButton>(&dialog, "Command1")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(tableValue(1, "demc").toString(), QStringLiteral("抓斗挖泥,运距:5km,外海"));
}

// A table entered on the trunk line opens with the rule ticked. The name
// says the rule the lines are priced by, and a distance gives the lines quota
// entry gives: 80.4 km is 59 steps and 20 whole km at three quarters.
TEST_F(TableDialogs, HaulDialogOpensAsTheTableWasEnteredAndPricesAsEntry)
{
    // The words "长江干线" in the name are what makes the dialog open with the box ticked.
    run("update dejg set demc=? where gjbxh=1", {QStringLiteral("抓斗挖泥,长江干线,运距:80.4km")});
    // The steps build on each other, since a pass saves the table and the next one opens it as
    // saved. At 45 km the tick has no effect: 44 x 0.1 = 4.4, and the name loses "长江干线". That is
    // why the third pass opens without a tick and has to click the box.
    const struct {
        const char* typed; // nothing: the box as it opened
        bool opensTicked;
        bool tick;         // a click on the box
        const char* name;
        double haul;
    } steps[] = {
        {nullptr, true, false, "抓斗挖泥,长江干线,运距:80.4km", 7.4}, // 0.1 x 59 + 0.75 x 0.1 x 20
        {"45", true, false, "抓斗挖泥,运距:45km", 4.4},
        {"80.4", false, true, "抓斗挖泥,长江干线,运距:80.4km", 7.4},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        Result<haul::TableRow> row = haul::readTableRow(project, 1);
        ASSERT_TRUE(row.ok());
        // The row is read anew in the loop, so the form comes from the name that the previous pass
        // stored.
        yjCL dialog(sources, state.project, pricing, 1, haulForm(6050, row->demc.toUtf8().constData()), prompter);
        dialog.show();
        QCheckBox* trunk = child<QCheckBox>(&dialog, "Check1");
        EXPECT_EQ(trunk->isChecked(), step.opensTicked);
        if (step.typed)
            typeOver(child<QLineEdit>(&dialog, "Text1"), QString::fromLatin1(step.typed));
        // The click is placed near the left edge, on the indicator, because the middle of a wide
        // check box may lie outside the part that reacts. It comes after the typing, as the box is
        // disabled up to 60 km.
        if (step.tick)
            QTest::mouseClick(trunk, Qt::LeftButton, {}, QPoint(8, trunk->height() / 2));
        // Ticked in all three passes, also at 45 km where the box is disabled. The name and the
        // haul checked below must therefore depend on the distance as well as on the tick.
        EXPECT_TRUE(trunk->isChecked());
        prompter.answer(Prompter::Answer::Yes);
        QTest::mouseClick(child<QPushButton>(&dialog, "Command1"), Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(tableValue(1, "demc").toString(), QString::fromUtf8(step.name));
        const auto hauled = rowsOfKind(1, entry::kKindHaul);
        ASSERT_EQ(hauled.size(), 1u);
        EXPECT_NEAR(hauled[0].de, step.haul, 1e-9);
    }
}

// A haul measured in metres is never offered the trunk-line box, however
// far it goes; a haul in km is, beyond 60.
TEST_F(TableDialogs, TheTrunkLineBoxIsOfferedOnlyForAHaulInKm)
{
    setQuota(6102, {{"50-  1- 1", 1}, {"24- 41- 1", 1}, {"70-  2- 3", 1}, {"70-  1- 8", 1}});
    // The same kind of rule in metres: 325 is a larger figure than 60, but it is 325 m and not 325
    // km, so the unit has to be looked at before the number.
    setHaulRule(6102, 6102, 100, 50, "m", {{4, 0.1}}, 100);
    for (const auto& [quota, offered] : {std::pair{6050, true}, std::pair{6102, false}}) {
        SCOPED_TRACE(quota);
        // Both passes open table 1 and change only the quota of the form. OK is not pressed, so
        // nothing is written between them.
        yjCL dialog(sources, state.project, pricing, 1, haulForm(quota, "推土,运距:35"), prompter);
        dialog.show();
        typeOver(child<QLineEdit>(&dialog, "Text1"), QStringLiteral("325"));
        EXPECT_EQ(child<QCheckBox>(&dialog, "Check1")->isEnabled(), offered);
    }
}

// Full-width digits, as a Chinese input method types them, are the number
// they show: the haul and the rebar are priced, named and noted by it.
TEST_F(TableDialogs, FullWidthDigitsAreTheNumberTheyShow)
{
    {
        yjCL dialog(sources, state.project, pricing, 1, haulForm(6050, "抓斗挖泥,运距:35km,外海"), prompter);
        dialog.show();
        // A full-width 7 followed by an ordinary 5, so the two forms of digit are mixed within one
        // number and must still read as 75.
        typeOver(child<QLineEdit>(&dialog, "Text1"), QStringLiteral("７5"));
        prompter.answer(Prompter::Answer::Yes);
        QTest::mouseClick(child<QPushButton>(&dialog, "Command1"), Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_EQ(tableValue(1, "demc").toString(), QStringLiteral("抓斗挖泥,运距:75km,外海"));
    const auto hauled = rowsOfKind(1, entry::kKindHaul);
    ASSERT_EQ(hauled.size(), 1u);
    EXPECT_NEAR(hauled[0].de, 7.4, 1e-9); // 74 steps of 0.1

    gjtz dialog(sources, state.project, pricing, 3, rebarForm(3), prompter);
    dialog.show();
    typeOver(child<QLineEdit>(&dialog, "Text2"), QStringLiteral("１００"));
    prompter.answer(Prompter::Answer::Yes);
    QTest::mouseClick(child<QPushButton>(&dialog, "Command1"), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(rowsOfKind(3, entry::kKindRebar).size(), 12u);
    // The note is written with ordinary digits although full-width ones were typed, so it can be
    // read back like any other note.
    EXPECT_EQ(tableValue(3, "yl1").toString(), QStringLiteral("Y0,F100"));
}

// Opens on both distances of the note and rewrites the note and the name together, since either
// one left behind would contradict the other.
TEST_F(TableDialogs, WaterAndLandDialogOpensWithTheNote)
{
    YJ3524 dialog(sources, state.project, pricing, 2, haul::openWaterLandTable(*haul::readTableRow(project, 2)),
                  prompter);
    QLineEdit* water = child<QLineEdit>(&dialog, "Text1");
    EXPECT_EQ(water->text(), QStringLiteral("25"));
    EXPECT_EQ(child<QLineEdit>(&dialog, "Text2")->text(), QStringLiteral("2"));
    QCheckBox* trunk = child<QCheckBox>(&dialog, "Check1");
    EXPECT_FALSE(trunk->isEnabled());
    water->setText(QStringLiteral("60.3"));
    EXPECT_TRUE(trunk->isEnabled());
    trunk->setChecked(true);
    // No answer is queued: unlike the haul and rebar dialogs, this one saves on OK without asking,
    // as the empty message record below confirms.
    child<QPushButton>(&dialog, "Command1")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(prompter.messages.isEmpty());
    EXPECT_EQ(tableValue(2, "yl1").toString(), QStringLiteral("Y60.3,F2"));
    // Here the trunk line is named at the end, after both distances, whereas the haul dialog puts
    // it before the distance.
    EXPECT_EQ(tableValue(2, "demc").toString(), QStringLiteral("砂石水陆联运,水上运距:60.3km,陆上运距:2km,长江干线"));
}

TEST_F(TableDialogs, RebarDialogHidesWhatTheQuotaDoesNotOffer)
{
    {
        gjtz dialog(sources, state.project, pricing, 3, rebarForm(3), prompter);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("钢筋调整"));
        EXPECT_FALSE(child<QLineEdit>(&dialog, "Text1")->isEnabled()); // no prestressed rebar quota
        EXPECT_EQ(child<QLineEdit>(&dialog, "Text2")->text(), QStringLiteral("85"));
        // The frames are checked before show(), so isHidden() is the right test: it tells whether
        // a widget was hidden on purpose, not whether it is on the screen.
        EXPECT_TRUE(child<QGroupBox>(&dialog, "Frame1")->isHidden());
        EXPECT_TRUE(child<QGroupBox>(&dialog, "Frame2")->isHidden());
        dialog.show();
        typeOver(child<QLineEdit>(&dialog, "Text2"), QStringLiteral("90"));
        prompter.answer(Prompter::Answer::Cancel); // Esc: the dialog stays
        QTest::mouseClick(child<QPushButton>(&dialog, "Command1"), Qt::LeftButton);
        EXPECT_TRUE(dialog.isVisible());
        prompter.answer(Prompter::Answer::No);
        child<QPushButton>(&dialog, "Command1")->click();
        EXPECT_EQ(prompter.messages.last(), QStringLiteral("是否保存已修改的钢筋含量？"));
        // The proposed answer is No here, while the haul dialog proposes Yes, so pressing Enter on
        // this question discards the change.
        EXPECT_EQ(prompter.defaults.last(), Prompter::Answer::No);
    }
    EXPECT_TRUE(rowsOfKind(3, entry::kKindRebar).empty());
    EXPECT_EQ(tableValue(3, "yl1").toString(), QStringLiteral("Y0,F85"));

    gjtz dialog(sources, state.project, pricing, 3, rebarForm(3), prompter);
    child<QLineEdit>(&dialog, "Text2")->setText(QStringLiteral("100"));
    prompter.answer(Prompter::Answer::Yes);
    child<QPushButton>(&dialog, "Command1")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The table had no rebar lines before: plain rebar at 100 adds twelve, and the prestressed
    // content of 0 stays 0 in the note.
    EXPECT_EQ(rowsOfKind(3, entry::kKindRebar).size(), 12u);
    EXPECT_EQ(tableValue(3, "yl1").toString(), QStringLiteral("Y0,F100"));
    expectStale();
}

// The rebar lines member entry (xsxz301) gives quota `quota` for the contents
// and options, in order.
std::vector<std::pair<QString, double>> memberEntryLines(const QSqlDatabase& book, int quota, const QString& prestressed,
                                                         const QString& plain, bool rings, bool overHalfCubic)
{
    // Entry is replayed in a buffer of its own, without a window or a project table. Labour and
    // concrete are put in first, so the rebar is added to a member that already has its basic
    // lines.
    entry::EntryBuffer entered;
    entered.curQuotaNo = quota;
    EXPECT_TRUE(entered.appendLine(QStringLiteral("50-  1- 1"), 24).ok());
    EXPECT_TRUE(entered.appendLine(QStringLiteral("26- 12- 1"), 10.15).ok());
    Result<rebar::RebarRule> rule = rebar::requireRebarRule(book, quota);
    EXPECT_TRUE(rule.ok());
    EXPECT_TRUE(adjust::applyXsxz301(entered, book, *rule,
                                     {{QStringLiteral("26- 12- 2"), QStringLiteral("C35")}, prestressed, plain, rings,
                                      overHalfCubic})
                    .ok());
    std::vector<std::pair<QString, double>> lines;
    // Records of the entry buffer count from 1. Only the rebar lines are kept, since the labour
    // and concrete lines are scaffolding.
    for (int i = 1; i <= entered.count(); ++i)
        if (entered.record(i).delx == entry::kKindRebar)
            lines.push_back({entered.code(i), entered.coef(i)});
    return lines;
}

// A member entered with lifting rings or over 0.5 m3 opens the dialog on
// those options, so new contents typed give entry's lines for them; where the
// lines cannot show an option, the dialog says so.
TEST_F(TableDialogs, RebarDialogOpensOnTheOptionsTheMemberWasEnteredWith)
{
    // One case per option: quota 3045 with prestressed rebar and rings, quota 3050 with plain
    // rebar and a member over 0.5 m3. The box that is retyped is the one whose content is not 0.
    const struct {
        int quota;
        const char* entered[2];
        bool rings;
        bool overHalfCubic;
        const char* box; // the content retyped
        const char* typed;
    } cases[] = {
        {3045, {"120", "0"}, true, false, "Text1", "100"},
        {3050, {"0", "85"}, false, true, "Text2", "100"},
    };
    // The fixture already holds tables 1 to 4. The number is raised before use, so the two cases
    // become tables 5 and 6 and the last part of the test table 7.
    int gjbxh = 4;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quota);
        const QString p = QString::fromUtf8(c.entered[0]);
        const QString n = QString::fromUtf8(c.entered[1]);
        addTable({++gjbxh, c.quota, QStringLiteral("预制构件"), 0, QStringLiteral("Y%1,F%2").arg(p, n)});
        int ljsx = 0;
        run("insert into data (gjbxh, ljbh, ljsx, de, jj, scj, bxj) values (?, '50-  1- 1', ?, 24, 42, 95, 88)",
            {gjbxh, ++ljsx});
        // The lines that entry gives are stored as the table's own, because the dialog has to
        // recognise the options from them. The prices are plain ones, since only codes and
        // quantities are compared later.
        for (const auto& [code, de] : memberEntryLines(sources.quotaBook, c.quota, p, n, c.rings, c.overHalfCubic))
            run("insert into data (gjbxh, ljbh, ljsx, de, delx, jj, scj, bxj) values (?, ?, ?, ?, 60, 1, 1, 1)",
                {gjbxh, code, ++ljsx, de});

        gjtz dialog(sources, state.project, pricing, gjbxh, rebarForm(gjbxh), prompter);
        dialog.show();
        EXPECT_EQ(child<QCheckBox>(&dialog, "Check1")->isChecked(), c.rings);
        EXPECT_EQ(child<QRadioButton>(&dialog, "Option2")->isChecked(), c.overHalfCubic);
        // The note about options that cannot be recognised stays hidden, as in both cases the
        // lines settle the option.
        EXPECT_TRUE(child<QLabel>(&dialog, "Label4")->isHidden());
        typeOver(child<QLineEdit>(&dialog, c.box), QString::fromUtf8(c.typed));
        prompter.answer(Prompter::Answer::Yes);
        QTest::mouseClick(child<QPushButton>(&dialog, "Command1"), Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);

        const QString typed = QString::fromUtf8(c.typed);
        // Works out what entry would give for the new content. In the first case 120 is above 0,
        // so the prestressed content becomes 100 and the plain one stays 0; in the second the
        // prestressed content is 0, so the plain one is replaced.
        const auto expected = memberEntryLines(sources.quotaBook, c.quota, p.toInt() > 0 ? typed : p,
                                               p.toInt() > 0 ? n : typed, c.rings, c.overHalfCubic);
        const auto got = rowsOfKind(gjbxh, entry::kKindRebar);
        // Must be fatal, because the loop below uses the same index for both lists.
        ASSERT_EQ(got.size(), expected.size());
        for (size_t k = 0; k < got.size(); ++k) {
            EXPECT_EQ(got[k].code, expected[k].first) << k;
            EXPECT_NEAR(got[k].de, expected[k].second, 1e-12) << k;
        }
    }

    // At 5 kg the rings' 1.04 and the quota's 1.06 per tonne give one line.
    addTable({++gjbxh, 3045, QStringLiteral("预制构件"), 0, QStringLiteral("Y5,F0")});
    int ljsx = 0;
    // Entered with rings, but at a content so small that the stored lines look the same as without
    // them.
    for (const auto& [code, de] : memberEntryLines(sources.quotaBook, 3045, QStringLiteral("5"), QStringLiteral("0"),
                                                   true, false))
        run("insert into data (gjbxh, ljbh, ljsx, de, delx, jj, scj, bxj) values (?, ?, ?, ?, 60, 1, 1, 1)",
            {gjbxh, code, ++ljsx, de});
    gjtz dialog(sources, state.project, pricing, gjbxh, rebarForm(gjbxh), prompter);
    dialog.show();
    QLabel* said = child<QLabel>(&dialog, "Label4");
    EXPECT_TRUE(said->isVisible());
    EXPECT_EQ(said->text(), QStringLiteral("估价表的钢筋行看不出录入时所选的“吊环”，这里显示的是默认选项，确定后按这里的选项计算钢筋。"));
    // The default is shown and not a guess, so the user has to tick the rings again before OK if
    // they are to count.
    EXPECT_FALSE(child<QCheckBox>(&dialog, "Check1")->isChecked());
}

// OK on the contents the dialog opened with, retyped or not, leaves the
// table as it stands: no question, no line rewritten, nothing stale.
TEST_F(TableDialogs, RebarDialogConfirmedUnchangedLeavesTheTable)
{
    const auto before = rows(3);
    // The cast gives the braced list a single element type; a bare nullptr beside the texts would
    // not compile. The last text is 85 in full-width digits with ".0", so the comparison must be
    // by value and not by the characters typed.
    for (const char* typed : {static_cast<const char*>(nullptr), "85", "８５.0"}) {
        gjtz dialog(sources, state.project, pricing, 3, rebarForm(3), prompter);
        dialog.show();
        if (typed)
            typeOver(child<QLineEdit>(&dialog, "Text2"), QString::fromUtf8(typed));
        QTest::mouseClick(child<QPushButton>(&dialog, "Command1"), Qt::LeftButton);
        // Visibility shows that OK closed the dialog, and the empty record shows that it did so
        // without a question.
        EXPECT_FALSE(dialog.isVisible()) << (typed ? typed : "as opened");
        EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join(u'|').toStdString();
    }
    const auto after = rows(3);
    ASSERT_EQ(after.size(), before.size());
    for (size_t k = 0; k < after.size(); ++k) {
        EXPECT_EQ(after[k].code, before[k].code) << k;
        EXPECT_EQ(after[k].ljsx, before[k].ljsx) << k;
        // Compared exactly and not within a tolerance: a line that was left alone has the very
        // same stored number.
        EXPECT_EQ(after[k].de, before[k].de) << k;
    }
    EXPECT_EQ(tableValue(3, "yl1").toString(), QStringLiteral("Y0,F85"));
    expectCurrentInFile();
}

// A content typed longer than the box keeps is refused as typed, naming the
// box, before the question: 60 sevens are not taken as 777777777777 kg.
TEST_F(TableDialogs, RebarDialogRefusesAContentAsTypedBeyondItsBox)
{
    gjtz dialog(sources, state.project, pricing, 3, rebarForm(3), prompter);
    dialog.show();
    QLineEdit* plain = child<QLineEdit>(&dialog, "Text2");
    plain->setFocus();
    plain->selectAll();
    // Cut to twelve digits, the number would lie below the limit named in the message and be
    // accepted. The refusal therefore depends on the dialog looking at what was typed, not at what
    // the box kept.
    QTest::keyClicks(plain, QString(60, QLatin1Char('7')));
    QTest::mouseClick(child<QPushButton>(&dialog, "Command1"), Qt::LeftButton);
    EXPECT_EQ(prompter.messages,
              QStringList{QStringLiteral("非预应力钢筋含量超出范围（绝对值须小于10000000000000），请重新输入！")});
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.focusWidget(), plain);
    EXPECT_TRUE(rowsOfKind(3, entry::kKindRebar).empty());
    EXPECT_EQ(tableValue(3, "yl1").toString(), QStringLiteral("Y0,F85"));
}

// Cancel on a price the unit-price file lacks abandons the adjustment, said
// plainly: the table and the file stay as they were, the dialog stays open
// with what was typed, and a second confirmation asks the prices again.
TEST_F(TableDialogs, RebarDialogCancelledPriceAbandonsTheAdjustment)
{
    // The steel's price is removed first so that the adjustment has to ask for it; with the row in
    // place there would be no prompt to cancel.
    fileSql(QStringLiteral("dj0.djk"), QStringLiteral("delete from cljg where clbh=' 1-  5- 1'"));
    const QString prices = dir.file(QStringLiteral("dj0.djk"));
    const char* const steelRow = "select count(*) from cljg where clbh=' 1-  5- 1'";
    gjtz dialog(sources, state.project, pricing, 3, rebarForm(3), prompter);
    dialog.show();
    QLineEdit* plain = child<QLineEdit>(&dialog, "Text2");
    plain->setFocus();
    plain->selectAll();
    QTest::keyClicks(plain, QStringLiteral("100"));
    prompter.answer(Prompter::Answer::Yes);
    // The first price is typed and the second cancelled, so a price has already been given when
    // the adjustment is abandoned. The count of 0 rows below shows that the 4000 was not stored
    // either.
    prompter.inputText(QStringLiteral("4000"));
    prompter.inputText(QString()); // Cancel on the comparison price
    QTest::mouseClick(child<QPushButton>(&dialog, "Command1"), Qt::LeftButton);
    // Fatal, because the next check reads the second prompt by its index.
    ASSERT_EQ(prompter.prompts.size(), 2);
    EXPECT_TRUE(prompter.prompts[1].startsWith(QStringLiteral("请输入比选价？\n钢筋"))) << prompter.prompts[1].toStdString();
    EXPECT_EQ(prompter.messages.last(), QStringLiteral("没有输入单价，钢筋含量没有调整，估价表和单价文件都未作改动。"));
    EXPECT_EQ(prompter.icons.last(), Prompter::Icon::Information);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(plain->text(), QStringLiteral("100"));
    EXPECT_TRUE(rowsOfKind(3, entry::kKindRebar).empty());
    EXPECT_EQ(tableValue(3, "yl1").toString(), QStringLiteral("Y0,F85"));
    EXPECT_EQ(fixtures::value(prices, steelRow).toInt(), 0);
    expectCurrentInFile();
    EXPECT_TRUE(state.project.feesCalculated);

    // The question and both prices are scripted again: nothing is remembered from the abandoned
    // attempt, so the prompts go from two to four.
    prompter.answer(Prompter::Answer::Yes);
    prompter.inputText(QStringLiteral("4000"));
    prompter.inputText(QStringLiteral("3900"));
    QTest::mouseClick(child<QPushButton>(&dialog, "Command1"), Qt::LeftButton);
    EXPECT_EQ(prompter.prompts.size(), 4);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(rowsOfKind(3, entry::kKindRebar).size(), 12u);
    // The second text typed, 3900, is the comparison price and goes to clbxj. This time the price
    // row is written together with the rebar lines.
    EXPECT_EQ(fixtures::value(prices, "select clbxj from cljg where clbh=' 1-  5- 1'").toDouble(), 3900);
    expectStale();
}

TEST_F(TableDialogs, CompilationWindowTaskRewritesTheListRowAndTheFeeState)
{
    // Gives the project a fee result before the window loads it, so the header starts with a fee
    // class that the adjustment can then take away.
    run("insert into gystableres (gclb) values ('一类工程')");
    window = std::make_unique<sgdebz>(state, state.project, state, prompter, pricing);
    ASSERT_TRUE(window->loadProject());
    EXPECT_EQ(child<QLabel>(window.get(), "Label17")->text(), QStringLiteral("一类工程"));
    window->runCommand(QStringLiteral("a7"));
    QListWidget* list = child<QListWidget>(window.get(), "List1");
    list->setCurrentRow(0);
    // The timer is set before dispatch() and fires once the dialog runs its own event loop inside
    // that call. The ASSERT ends only this lambda, not the test.
    QTimer::singleShot(0, [] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->objectName(), QStringLiteral("yjCL"));
        dialog->findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(QStringLiteral("12"));
        dialog->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    });
    // Queued after the timer was set but still in time, because the timer cannot fire before
    // dispatch() starts handling events.
    prompter.answer(Prompter::Answer::Yes);
    window->dispatch();
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("1.   抓斗挖泥,运距:12km,外海"));
    EXPECT_EQ(child<QLabel>(window.get(), "Label17")->text(), QStringLiteral("工程未取费"));
    EXPECT_EQ(state.curTask, sgdebz::TaskHaul); // ready for the next table
    // The amounts beside the list are those of the rewritten table.
    Result<QVariant> total = db::scalar(project, QStringLiteral("select dejj from dejg where gjbxh=1"));
    ASSERT_TRUE(total.ok());
    EXPECT_EQ(child<QLabel>(window.get(), "HJ")->text(), num::format(total->toDouble(), 2));
}

// Pictures of the two table dialogs for a person to look at; taken only when
// ZQ_SHOTS_DIR names a folder.
TEST_F(TableDialogs, Screenshots)
{
    const QString folder = qEnvironmentVariable("ZQ_SHOTS_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "ZQ_SHOTS_DIR not set";
    QDir().mkpath(folder);
    // The name is made up for the picture and differs from the one stored. At 61.5 km on the trunk
    // line the box is both enabled and ticked.
    yjCL haulDialog(sources, state.project, pricing, 1, haulForm(6050, "抓斗挖泥,长江干线,运距:61.5km,外海"), prompter);
    haulDialog.show();
    EXPECT_TRUE(haulDialog.grab().save(folder + QStringLiteral("/yjCL.png")));
    gjtz rebarDialog(sources, state.project, pricing, 3, rebarForm(3), prompter);
    rebarDialog.show();
    EXPECT_TRUE(rebarDialog.grab().save(folder + QStringLiteral("/gjtz-chapter4.png")));
    // A prestressed beam with both contents above 0, to be looked at beside the chapter 4 table,
    // where the prestressed box is disabled and the frames are hidden.
    addTable({5, 3365, QStringLiteral("预应力钢筋混凝土梁预制"), 0, QStringLiteral("Y120,F85")});
    gjtz prestressed(sources, state.project, pricing, 5, rebarForm(5), prompter);
    prestressed.show();
    EXPECT_TRUE(prestressed.grab().save(folder + QStringLiteral("/gjtz.png")));
}

} // namespace
