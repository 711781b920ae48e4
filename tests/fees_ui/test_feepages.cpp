#include "feeuifixture.h"

#include "fees/ui/gcxz.h"
#include "fees/ui/qfcalc1.h"
#include "fees/ui/qfcalc2.h"
#include "support/guihelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

using FeePages = FeeWindowTest;

struct Page1View {
    QString gclb, gcdq, gcjl, kdxs, slxz, tax;
    bool island, tug, regionShown, factorShown;
};

Page1View view(qfcalc1& page)
{
    auto combo = [&page](const char* name) { return page.findChild<QComboBox*>(name); };
    return {combo("gclb")->currentText(),
            combo("gcdq")->currentText(),
            combo("gcjl")->currentText(),
            combo("kdxs")->currentText(),
            combo("slxz")->currentText(),
            page.findChild<QLineEdit*>("taxtxt")->text(),
            page.findChild<QCheckBox*>("Check2")->isChecked(),
            page.findChild<QCheckBox*>("Check3")->isChecked(),
            !combo("gcdq")->isHidden(),
            !combo("kdxs")->isHidden()};
}

TEST_F(FeePages, DefaultsByClassAndKind)
{
    qfcalc1 page(state, state.project, state, prompter, project, run_);
    ASSERT_EQ(page.load(), qfcalc1::Start::Show);
    const Page1View v = view(page);
    EXPECT_EQ(v.gclb, "一类工程");
    EXPECT_EQ(v.gcdq, "东北");
    EXPECT_EQ(v.gcjl, "25公里以内");
    EXPECT_EQ(v.kdxs, "1.05");
    EXPECT_EQ(v.slxz, "市区");
    EXPECT_EQ(v.tax, "3.41");
    EXPECT_FALSE(v.island || v.tug);
    EXPECT_TRUE(v.regionShown && v.factorShown);
    EXPECT_TRUE(prompter.messages.isEmpty()); // no earlier result, no question
    EXPECT_TRUE(run_.choicesAnew);

    // The place sets the tax of the built-in rule; the class leaves it alone.
    page.findChild<QComboBox*>("slxz")->setCurrentIndex(1);
    EXPECT_EQ(view(page).tax, "3.35");
    page.findChild<QComboBox*>("gclb")->setCurrentIndex(1);
    EXPECT_EQ(view(page).tax, "3.35");
    page.findChild<QComboBox*>("slxz")->setCurrentIndex(2);
    EXPECT_EQ(view(page).tax, "3.22");
}

TEST_F(FeePages, SupplementaryRuleTaxesAndBudget)
{
    fixtures::WorkDir programDir;
    programDir.stock("qf_bc.mdb");
    fixtures::withFile(programDir.file("qf_bc.mdb"), [](const QSqlDatabase& rule) {
        fixtures::execSql(rule, "update sj set sj31 = 3.48, sj41 = 3.45, sj42 = 3.3");
    });
    state.programDir = programDir.path();
    state.project.worksClass = 4;
    state.estimateKind = 2;
    qfcalc1 page(state, state.project, state, prompter, project, run_);
    ASSERT_EQ(page.load(), qfcalc1::Start::Show);
    Page1View v = view(page);
    EXPECT_EQ(v.gclb, "四类工程") << "the page opens at the project's class";
    EXPECT_EQ(v.tax, "3.45");
    EXPECT_FALSE(v.regionShown);
    EXPECT_FALSE(v.factorShown);
    page.findChild<QComboBox*>("gclb")->setCurrentIndex(0); // the class refreshes the place's rate
    EXPECT_EQ(view(page).tax, "3.48");
    page.findChild<QComboBox*>("slxz")->setCurrentIndex(1);
    page.findChild<QComboBox*>("gclb")->setCurrentIndex(1);
    EXPECT_EQ(view(page).tax, "3.3");

    // No tax row: the page refuses and no fee run starts.
    fixtures::withFile(programDir.file("qf_bc.mdb"),
                       [](const QSqlDatabase& rule) { fixtures::execSql(rule, "delete from sj"); });
    ScriptedPrompter other;
    qfcalc1 closed(state, state.project, state, other, project, run_);
    EXPECT_EQ(closed.load(), qfcalc1::Start::Closed);
    EXPECT_EQ(other.messages, QStringList{"补充规定库没有数据!"});
    EXPECT_EQ(other.beeps, 1);
}

// Continue without a look charges the project's own class, under either rule;
// the run's defaults say the same.
TEST_F(FeePages, OpensAtTheProjectsClass)
{
    const char* names[] = {"一类工程", "二类工程", "三类工程", "四类工程"};
    for (int worksClass = 1; worksClass <= 4; ++worksClass) {
        SCOPED_TRACE(worksClass);
        state.project.worksClass = worksClass;
        fees::FeeRun run;
        run.open(state, state.project);
        EXPECT_EQ(run.params.chosenClass, worksClass);
        qfcalc1 page(state, state.project, state, prompter, project, run);
        ASSERT_EQ(page.load(), qfcalc1::Start::Show);
        EXPECT_EQ(view(page).gclb, QString::fromUtf8(names[worksClass - 1]));
        page.continueClicked();
        ASSERT_EQ(page.result(), QDialog::Accepted);
        EXPECT_EQ(run.params.chosenClass, worksClass);
        EXPECT_EQ(run.params.classText, QString::fromUtf8(names[worksClass - 1]));
    }
}

// A fee result of another class than the project's: its choices and rates
// would charge a class the project does not have, so the page says so and
// opens for choosing anew, at the project's class.
TEST_F(FeePages, TheChoicesOfAnotherClassAreNotKept)
{
    const struct {
        int worksClass;
        const char* stored;
        const char* shown;
    } cases[] = {{1, "三类工程", "一类工程"}, {3, "一类工程", "三类工程"}, {3, "四类工程", "三类工程"},
                 {4, "二类工程", "四类工程"}, {2, "一类工程", "二类工程"}, {2, "N/A", "二类工程"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        run("delete from gystableres");
        run("insert into gystableres (gclb, dq, sgjl, gsfactor, gdxs, tax) values (?, '华北', '300公里以内', 1.01, 1.2, 3.35)",
            {QString::fromUtf8(c.stored)});
        state.project.worksClass = c.worksClass;
        ScriptedPrompter own;
        fees::FeeRun run;
        run.open(state, state.project);
        qfcalc1 page(state, state.project, state, own, project, run);
        ASSERT_EQ(page.load(), qfcalc1::Start::Show);
        ASSERT_EQ(own.messages.size(), 1);
        EXPECT_TRUE(own.messages[0].contains(QString::fromUtf8(c.stored))) << own.messages[0].toStdString();
        EXPECT_TRUE(own.messages[0].contains(QString::fromUtf8(c.shown))) << own.messages[0].toStdString();
        EXPECT_TRUE(run.choicesAnew);
        const Page1View v = view(page);
        EXPECT_EQ(v.gclb, QString::fromUtf8(c.shown));
        EXPECT_EQ(v.gcjl, "25公里以内") << "nothing of the earlier run is restored";
        EXPECT_FALSE(v.island);
    }
}

// With a fee result the page asks whether to choose anew (No by default);
// keeping the choices restores them from gystableres.
TEST_F(FeePages, RestoresTheEarlierChoices)
{
    struct Case {
        const char* name;
        int worksClass;
        const char* gclb, *dq, *sgjl;
        double gsfactor, gdxs, tax;
        Page1View expected;
    };
    const Case cases[] = {
        {"class 2, 1.01, island, 3.35", 2, "二类工程", "华北", "300公里以内", 1.01, static_cast<double>(1.2f), 3.35,
         {"二类工程", "华北", "300公里以内", "1.01", "县城镇", "3.35", true, false, true, true}},
        {"typed distance and a tax of its own", 1, "一类工程", "火星", "123公里", 1, 1, 3.3,
         {"一类工程", "东北", "25公里以内", "1.00", "市区", "3.3", false, false, true, true}},
        {"class 4 takes the rule's rate of the place", 4, "四类工程", "东北", "25公里以内", 1.05, 1, 3.22,
         {"四类工程", "东北", "25公里以内", "1.05", "市区、县城镇外", "3.22", false, false, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        run("delete from gystableres");
        run("insert into gystableres (gclb, dq, sgjl, gsfactor, gdxs, tax) values (?, ?, ?, ?, ?, ?)",
            {c.gclb, c.dq, c.sgjl, c.gsfactor, c.gdxs, c.tax});
        state.project.worksClass = c.worksClass;
        ScriptedPrompter own;
        own.answer(Prompter::Answer::No);
        qfcalc1 page(state, state.project, state, own, project, run_);
        ASSERT_EQ(page.load(), qfcalc1::Start::KeepChoices);
        EXPECT_EQ(own.messages, QStringList{"本工程曾经取费，是否重新选择？"});
        EXPECT_EQ(own.defaults, QList<Prompter::Answer>{Prompter::Answer::No});
        const Page1View v = view(page);
        const Page1View& e = c.expected;
        EXPECT_EQ(v.gclb, e.gclb);
        EXPECT_EQ(v.gcdq, e.gcdq);
        EXPECT_EQ(v.gcjl, e.gcjl);
        EXPECT_EQ(v.kdxs, e.kdxs);
        EXPECT_EQ(v.slxz, e.slxz);
        EXPECT_EQ(v.tax, e.tax);
        EXPECT_EQ(v.island, e.island);
        EXPECT_FALSE(v.tug);
        EXPECT_FALSE(run_.choicesAnew);
        EXPECT_EQ(run_.params.classText, e.gclb);
    }
    // Yes: the defaults, nothing restored.
    prompter.answer(Prompter::Answer::Yes);
    qfcalc1 page(state, state.project, state, prompter, project, run_);
    ASSERT_EQ(page.load(), qfcalc1::Start::Show);
    EXPECT_TRUE(run_.choicesAnew);
    EXPECT_EQ(view(page).gclb, "四类工程") << "the project's class";
}

// A typed distance names no band: Continue refuses it and keeps the page.
TEST_F(FeePages, ContinueRefusesATypedDistance)
{
    qfcalc1 page(state, state.project, state, prompter, project, run_);
    ASSERT_EQ(page.load(), qfcalc1::Start::Show);
    auto* gcjl = page.findChild<QComboBox*>("gcjl");
    gcjl->setEditText("50公里");
    page.show();
    page.continueClicked();
    EXPECT_EQ(prompter.messages, QStringList{"施工单位基地距工程所在地距离只能从列表中选择！"});
    EXPECT_EQ(page.result(), QDialog::Rejected);
    EXPECT_TRUE(page.isVisible());

    gcjl->setEditText("100公里以内"); // typed, but one of the bands
    page.findChild<QCheckBox*>("Check2")->setChecked(true);
    page.findChild<QLineEdit*>("taxtxt")->setText("3.5");
    page.continueClicked();
    EXPECT_EQ(page.result(), QDialog::Accepted);
    EXPECT_EQ(run_.params.distanceIndex, 1);
    EXPECT_TRUE(run_.params.island);
    EXPECT_EQ(run_.params.taxPercent(), 3.5);
}

// The tax box is refused on Continue, as the distance is, unless it holds one
// rate: what is typed stays in the box (full-width digits as ASCII), so
// neither "abc" nor "3.41.5" runs at another rate than the one typed.
TEST_F(FeePages, ContinueRefusesATaxBoxWithoutARate)
{
    const struct {
        const char* typed;
        const char* kept;
        const char* refusal; // "" when the rate is taken
    } cases[] = {
        {"abc", "abc", "税率不是数字，请重新输入！"},    {"", "", "税率不能为空，请重新输入！"},
        {".", ".", "税率不是数字，请重新输入！"},        {"3.5a,1", "3.5a,1", "税率不是数字，请重新输入！"},
        {"3.41.5", "3.41.5", "税率不是数字，请重新输入！"},
        {"-99", "-99", "税率不能小于零，请重新输入！"},  {"1e20", "1e20", "税率须在0至99.99之间，请重新输入！"},
        {"1e2", "1e2", "税率须在0至99.99之间，请重新输入！"}, {"100", "100", "税率须在0至99.99之间，请重新输入！"},
        {"0", "0", ""},                                 {"3.41", "3.41", ""},
        {" 3.35", " 3.35", ""},                          {"３.41", "3.41", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ScriptedPrompter own;
        fees::FeeRun run;
        run.open(state, state.project);
        qfcalc1 page(state, state.project, state, own, project, run);
        ASSERT_EQ(page.load(), qfcalc1::Start::Show);
        page.show();
        auto* tax = page.findChild<QLineEdit*>("taxtxt");
        tax->clear();
        guitest::typeText(tax, QString::fromUtf8(c.typed));
        EXPECT_EQ(tax->text(), QString::fromLatin1(c.kept));
        page.continueClicked();
        const bool accepted = QString::fromUtf8(c.refusal).isEmpty();
        EXPECT_EQ(page.result() == QDialog::Accepted, accepted);
        EXPECT_EQ(own.messages, accepted ? QStringList() : QStringList{QString::fromUtf8(c.refusal)});
        EXPECT_EQ(page.isVisible(), !accepted);
    }
}

// Enter presses the button that has the focus, never another one.
TEST_F(FeePages, Page1EnterPressesTheFocusedButton)
{
    qfcalc1 page(state, state.project, state, prompter, project, run_);
    ASSERT_EQ(page.load(), qfcalc1::Start::Show);
    showActive(&page);
    state.curTask = 80;
    auto* cancel = page.findChild<QPushButton*>("Command2");
    cancel->setFocus();
    press(cancel, Qt::Key_Return);
    EXPECT_FALSE(page.isVisible());
    EXPECT_EQ(page.result(), QDialog::Rejected) << "Enter on Cancel must not continue the fee run";
    EXPECT_EQ(state.curTask, 0);
}

TEST_F(FeePages, BoxesFilterEnterAndRestore)
{
    qfcalc2 page(state, state.project, state, prompter, project, run_);
    page.load();
    showActive(&page);
    EXPECT_FALSE(page.rangeBox(4)->isEnabled());
    EXPECT_FALSE(page.categoryButton(4)->isEnabled());
    EXPECT_TRUE(page.findChild<QPushButton*>("SSCommand1")->isVisible());
    EXPECT_EQ(page.categoryButton(1)->text(), "&A. 一般水工工程                ");
    EXPECT_TRUE(page.categoryButton(1)->hasFocus());
    page.rangeBox(1)->setText("1-3, 5a;7");
    EXPECT_EQ(page.rangeBox(1)->text(), "1-3,57");
    // Enter walks the boxes, passing over D; N goes nowhere.
    const std::pair<int, int> moves[] = {{1, 2}, {3, 5}, {12, 13}, {14, 14}};
    for (const auto& [from, to] : moves) {
        page.rangeBox(from)->setFocus();
        press(page.rangeBox(from), Qt::Key_Return);
        EXPECT_TRUE(page.rangeBox(to)->hasFocus()) << from;
    }

    // Keeping the choices: the stored lists come back and the empty
    // categories are disabled; Enter from A stays when B is disabled.
    run("insert into qfhzb1 (gjbh1, gjbh8, gjbh2, qfid) values ('1-2', '3-5', '', 1)");
    run_.choicesAnew = false;
    qfcalc2 kept(state, state.project, state, prompter, project, run_);
    kept.load();
    showActive(&kept);
    EXPECT_EQ(kept.rangeBox(1)->text(), "1-2");
    EXPECT_EQ(kept.rangeBox(8)->text(), "3-5");
    for (int n = 1; n <= fees::kCategories; ++n)
        EXPECT_EQ(kept.rangeBox(n)->isEnabled(), n == 1 || n == 8) << n;
    kept.rangeBox(1)->setFocus();
    press(kept.rangeBox(1), Qt::Key_Return);
    EXPECT_TRUE(kept.rangeBox(1)->hasFocus());
}

TEST_F(FeePages, RunRefusalFocusesTheBoxAndCancelWritesNothing)
{
    addTables(6);
    qfcalc2 page(state, state.project, state, prompter, project, run_);
    page.load();
    showActive(&page);
    page.rangeBox(1)->setText("1-5");
    page.rangeBox(2)->setText("5-6");
    page.runClicked();
    EXPECT_EQ(prompter.messages, QStringList{"估价表序号：5,工程B有重复取费项！"});
    EXPECT_TRUE(page.rangeBox(2)->hasFocus());
    EXPECT_TRUE(page.isVisible());

    state.curTask = 80;
    run_.ratesEditedByHand = run_.ratesInitialised = true;
    page.findChild<QPushButton*>("Command2")->click();
    EXPECT_EQ(page.result(), QDialog::Rejected);
    EXPECT_EQ(state.curTask, 0);
    EXPECT_FALSE(run_.ratesEditedByHand || run_.ratesInitialised);
    EXPECT_EQ(fixtures::value(resultfile::path(dir.path(), "P1"), "select count(*) from gystablenr").toInt(), 0);
}

TEST_F(FeePages, NoRateEditorForTheSupplementaryRule)
{
    state.project.worksClass = 3;
    qfcalc2 page(state, state.project, state, prompter, project, run_);
    page.load();
    page.show();
    EXPECT_FALSE(page.findChild<QPushButton*>("SSCommand1")->isVisible());
}

// The category button opens the assignment dialog; "&C.返 回" rewrites every
// box in the ascending compressed form.
TEST_F(FeePages, AssignmentDialogRewritesTheBoxes)
{
    addTables(9);
    qfcalc2 page(state, state.project, state, prompter, project, run_);
    page.load();
    showActive(&page);
    page.rangeBox(1)->setText("1-3");
    page.rangeBox(2)->setText("3-4");
    page.rangeBox(3)->setText("9,8,20");
    onDialog("gcxz", [](QDialog* d) {
        auto* grid = d->findChild<QTableWidget*>("Grid1");
        EXPECT_EQ(d->findChild<QLabel*>("Label2")->text(), "分部分项工程数：9");
        EXPECT_EQ(grid->rowCount(), 9);
        EXPECT_EQ(grid->item(2, 2)->text(), ".B.");
        EXPECT_EQ(grid->item(4, 1)->text(), "表5");
        grid->setCurrentCell(4, 0); // table 5, no category: marked .B. by a double-click
        static_cast<gcxz*>(d)->toggleCurrent();
        EXPECT_EQ(grid->item(4, 2)->text(), ".B.");
        d->findChild<QPushButton*>("contcmd")->click();
    });
    page.categoryButton(2)->click();
    EXPECT_EQ(page.rangeBox(1)->text(), "1-2");
    EXPECT_EQ(page.rangeBox(2)->text(), "3-5");
    EXPECT_EQ(page.rangeBox(3)->text(), "8-9");
    EXPECT_EQ(run_.feeCategory, 2);
    EXPECT_EQ(page.focusWidget(), page.categoryButton(2));

    // Cancel hands back nothing, whatever was marked.
    onDialog("gcxz", [](QDialog* d) {
        auto* grid = d->findChild<QTableWidget*>("Grid1");
        grid->setCurrentCell(0, 0);
        static_cast<gcxz*>(d)->toggleCurrent();
        d->findChild<QPushButton*>("Command2")->click();
    });
    page.categoryButton(1)->click();
    EXPECT_EQ(page.rangeBox(1)->text(), "1-2");
}

// Enter on a category button opens its assignment dialog, and Enter on that
// dialog's return button hands the marks back.
TEST_F(FeePages, Page2EnterPressesTheFocusedButton)
{
    addTables(2);
    qfcalc2 page(state, state.project, state, prompter, project, run_);
    page.load();
    showActive(&page);
    onDialog("gcxz", [](QDialog* d) {
        static_cast<gcxz*>(d)->toggleCurrent(); // table 1 into category C
        // Tab leaves the grid for the return button.
        auto* grid = d->findChild<QTableWidget*>("Grid1");
        showActive(d);
        grid->setFocus();
        press(grid, Qt::Key_Tab);
        auto* back = d->findChild<QPushButton*>("contcmd");
        EXPECT_TRUE(back->hasFocus());
        press(back, Qt::Key_Return);
    });
    page.categoryButton(3)->setFocus();
    press(page.categoryButton(3), Qt::Key_Return);
    EXPECT_EQ(run_.feeCategory, 3);
    EXPECT_EQ(page.rangeBox(3)->text(), "1");

    auto* cancel = page.findChild<QPushButton*>("Command2");
    cancel->setFocus();
    press(cancel, Qt::Key_Return);
    EXPECT_FALSE(page.isVisible());
}

// The assignment worked with the mouse and Enter: a double-click on a table
// (on its name or its mark) marks or unmarks it, Enter on the current one too.
TEST_F(FeePages, TheMouseMarksTheTablesOfTheCategory)
{
    addTables(3);
    std::array<QString, fees::kCategories> ranges;
    gcxz dialog(prompter, *fees::readEstimateTables(project), ranges, 1, nullptr);
    showActive(&dialog);
    auto* grid = dialog.findChild<QTableWidget*>("Grid1");
    guitest::doubleClickCell(grid, 1, 1);
    EXPECT_EQ(grid->item(1, 2)->text(), ".A.");
    guitest::doubleClickCell(grid, 1, 2);
    EXPECT_EQ(grid->item(1, 2)->text(), "N/A");
    guitest::clickCell(grid, 2, 1);
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(grid->item(2, 2)->text(), ".A.");
    dialog.findChild<QPushButton*>("contcmd")->click();
    EXPECT_EQ(dialog.ranges()[0], "3");
}

// The ink of a cell's text: the first and last pixel rows holding a dark pixel.
std::pair<int, int> inkRows(const QImage& image, QRect cell)
{
    cell.adjust(2, 2, -2, -2); // not the grid lines
    int first = -1;
    int last = -1;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                if (first < 0)
                    first = y;
                last = y;
                break;
            }
    return {first, last};
}

// A table's mark stands on the line of its number and name, not at the lower
// edge of a row taller than its text.
TEST_F(FeePages, AssignmentMarksShareTheLineOfTheirTable)
{
    addTables(3);
    std::array<QString, fees::kCategories> ranges;
    ranges[0] = "1-2";
    gcxz dialog(prompter, *fees::readEstimateTables(project), ranges, 1, nullptr);
    auto* grid = dialog.findChild<QTableWidget*>("Grid1");
    showActive(&dialog);
    grid->clearSelection();
    grid->setCurrentCell(-1, -1);
    const QImage image = grid->viewport()->grab().toImage();
    for (int row = 1; row < 3; ++row) {
        SCOPED_TRACE(row);
        const auto name = inkRows(image, grid->visualRect(grid->model()->index(row, 1)));
        const auto mark = inkRows(image, grid->visualRect(grid->model()->index(row, 2)));
        ASSERT_GE(name.first, 0);
        ASSERT_GE(mark.first, 0);
        EXPECT_LE(mark.second, name.second + 3) << "the mark sinks below its row's text";
        EXPECT_GE(mark.second, name.first);
    }
}

TEST_F(FeePages, AssignmentDialogAsksBeforeMovingATable)
{
    addTables(4);
    std::vector<fees::EstimateTableRow> tables = *fees::readEstimateTables(project);
    std::array<QString, fees::kCategories> ranges;
    ranges[0] = "1-2";
    ranges[1] = "3";
    gcxz dialog(prompter, tables, ranges, 1, nullptr);
    auto* grid = dialog.findChild<QTableWidget*>("Grid1");
    dialog.show();
    guitest::shoot(&dialog, "gcxz.png");
    grid->setCurrentCell(2, 0);
    prompter.answer(Prompter::Answer::No);
    dialog.toggleCurrent();
    EXPECT_EQ(prompter.messages, QStringList{"是否修改已选的工程类型？"});
    EXPECT_EQ(prompter.defaults, QList<Prompter::Answer>{Prompter::Answer::No});
    EXPECT_EQ(grid->item(2, 2)->text(), ".B.");
    prompter.answer(Prompter::Answer::Yes);
    press(grid, Qt::Key_Return); // Enter acts as a double-click
    EXPECT_EQ(grid->item(2, 2)->text(), ".A.");
    EXPECT_EQ(grid->currentColumn(), 2);
    dialog.findChild<QPushButton*>("contcmd")->click();
    EXPECT_EQ(dialog.ranges()[0], "1-3");
    EXPECT_EQ(dialog.ranges()[1], "");
}

} // namespace
