#include "feeuifixture.h"

#include "app/ui/sgdebz.h"
#include "common/worksclass.h"
#include "estimate/ui/gcmcmod.h"
#include "estimate/pricing.h"
#include "fees/ui/qfcalc3.h"
#include "project/filetasks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

namespace {

// The compilation window's "&C.取费计算" on a project of the working folder,
// through both pages, and the fee state the program shows afterwards.
class FeeFlow : public ::testing::Test {
protected:
    void SetUp() override
    {
        state.estimateKind = 1;
        ASSERT_NO_FATAL_FAILURE(fixtures::stockWorkingFolder(work, state));
        ASSERT_TRUE(resultfile::create(fixtures::programDir(), work.path(), fixtures::header("P1")).ok());
        Result<QSqlDatabase> file = db::open(filetasks::kProjectDb, state.project.path);
        ASSERT_TRUE(file.ok());
        for (int k = 1; k <= 3; ++k) {
            ASSERT_TRUE(db::run(*file,
                                "insert into dejg (gjbxh, demc, delx, degcl, degclsl, tzxs, dejj, descj, debxj) "
                                "values (?, ?, ' ', 2, 1, 1, ?, ?, ?)",
                                {k, QStringLiteral("T%1").arg(k), 100.0 * k, 110.0 * k, 105.0 * k})
                            .ok());
            ASSERT_TRUE(db::run(*file, "insert into data (gjbxh, ljbh, ljsx, de) values (?, '50-  1- 1', 1, 1)", {k}).ok());
        }
    }
    void TearDown() override
    {
        window.reset();
        db::closeAll();
    }
    void open()
    {
        window = std::make_unique<sgdebz>(state, state.project, state, prompter, pricing);
        ASSERT_TRUE(window->loadProject());
        window->show();
        QApplication::processEvents();
    }
    QString label(const char* name) { return window->findChild<QLabel*>(name)->text(); }
    void sql(const QString& statements)
    {
        fixtures::withFile(state.project.path, [&](const QSqlDatabase& file) { fixtures::execSql(file, statements); });
    }
    QString listState()
    {
        return filetasks::readListRow(work.path(), "P1.zq", 1).cells.value(4);
    }

    fixtures::WorkDir work;
    TestState state;
    ScriptedPrompter prompter;
    pricing::PricingState pricing;
    std::unique_ptr<sgdebz> window;
};

// Fills the special fee editor and stores the fee.
void enterFee(QDialog* editor, const QString& name, const QString& quantity, const QString& price)
{
    if (!name.isEmpty())
        editor->findChild<QLineEdit*>("mcTXT")->setText(name);
    editor->findChild<QLineEdit*>("slTXT")->setText(quantity);
    editor->findChild<QLineEdit*>("djTXT")->setText(price);
    editor->findChild<QPushButton*>("OKcmd")->click();
}

TEST_F(FeeFlow, RunShowsTheFeeStateEverywhere)
{
    open();
    EXPECT_EQ(label("Label17"), "工程未取费");
    EXPECT_TRUE(listState().contains("没取费"));

    // A taxable special fee added on the way from page 1 to page 2.
    prompter.answer(Prompter::Answer::Yes); // 是否编辑专项费用
    prompter.answer(Prompter::Answer::Yes); // 是否为小型工程（*0.05）
    onDialog("qfcalc1", [](QDialog* page1) {
        EXPECT_TRUE(page1->isModal());
        onDialog("qfcalc2", [](QDialog* page2) {
            page2->findChild<QLineEdit*>("YBSGtxt")->setText("1-3");
            page2->findChild<QPushButton*>("contcmd")->click();
        });
        onDialog("qfcalc3", [](QDialog* list) {
            onDialog("zxfyedit", [](QDialog* editor) { enterFee(editor, "监理费", "2", "150.5"); });
            list->findChild<QPushButton*>("Command3")->click();
            list->findChild<QPushButton*>("Command2")->click();
        });
        page1->findChild<QPushButton*>("Command1")->click();
    });
    window->runCommand("m4");

    EXPECT_EQ(prompter.messages, QStringList({"是否编辑专项费用", "是否为小型工程（*0.05）", "取费计算结束！"}));
    EXPECT_EQ(prompter.defaults.first(), Prompter::Answer::No);
    EXPECT_EQ(label("Label17"), "一类工程");
    EXPECT_TRUE(state.project.feesCalculated);
    EXPECT_EQ(state.curTask, 0);
    EXPECT_FALSE(listState().contains("没取费"));
    EXPECT_TRUE(listState().contains("一类"));
    // 2 x 150.5 with the tax of 3.41 %: 311.2641, to the cent.
    const auto result = [this](const char* field) {
        return fixtures::value(state.project.path, QStringLiteral("select %1 from gystableres").arg(field)).toDouble();
    };
    EXPECT_DOUBLE_EQ(result("zxf"), 311.26);
    EXPECT_NEAR(result("gcfhj"), result("dezjf") + 311.26 + result("sgf") + result("xxgcf2"), 1e-6);
    EXPECT_NEAR(result("jjgcfhj"), result("jjzjf") + 311.26 + result("sgfjj") + result("xxgcf1"), 1e-6);

    // Changing the fee afterwards leaves the project without a current fee result.
    onDialog("qfcalc3", [](QDialog* list) {
        static_cast<qfcalc3*>(list)->rowClicked(0);
        onDialog("zxfyedit", [](QDialog* editor) { enterFee(editor, QString(), "2", "160"); });
        list->findChild<QPushButton*>("Command4")->click();
        list->findChild<QPushButton*>("Command2")->click();
    });
    window->runCommand("a9");
    EXPECT_EQ(label("Label17"), "工程未取费");
    EXPECT_FALSE(state.project.feesCalculated);
    EXPECT_EQ(fixtures::value(state.project.path, "select qfid from qfhzb1").toInt(), 0);
    EXPECT_TRUE(listState().contains("没取费"));
    EXPECT_EQ(fixtures::value(state.project.path, "select dj from zxfdata").toDouble(), 160);

    // A new run takes the changed fee.
    prompter.answer(Prompter::Answer::No); // 本工程曾经取费，是否重新选择？
    prompter.answer(Prompter::Answer::Yes);
    onDialog("qfcalc2", [](QDialog* page2) { page2->findChild<QPushButton*>("contcmd")->click(); });
    window->runCommand("m4");
    EXPECT_DOUBLE_EQ(result("zxf"), 330.91); // 320 x 1.0341 = 330.912
    EXPECT_TRUE(state.project.feesCalculated);

    // Reopened, the project shows its fee result as current.
    window.reset();
    state.project.feesCalculated = false;
    open();
    EXPECT_EQ(label("Label17"), "一类工程");
    EXPECT_TRUE(state.project.feesCalculated);

    // Keeping the earlier choices: page 1 is never shown, page 2 comes with
    // its lists restored, and the run gives the same result.
    const QVariant before = fixtures::value(state.project.path, "select gcfhj from gystableres");
    prompter.messages.clear();
    prompter.answer(Prompter::Answer::No); // 本工程曾经取费，是否重新选择？
    prompter.answer(Prompter::Answer::Yes);
    onDialog("qfcalc2", [](QDialog* page2) {
        EXPECT_EQ(page2->findChild<QLineEdit*>("YBSGtxt")->text(), "1-3");
        EXPECT_FALSE(page2->findChild<QLineEdit*>("WGgSGtxt")->isEnabled());
        page2->findChild<QPushButton*>("contcmd")->click();
    });
    window->runCommand("m4");
    EXPECT_EQ(prompter.messages,
              QStringList({"本工程曾经取费，是否重新选择？", "是否为小型工程（*0.05）", "取费计算结束！"}));
    EXPECT_EQ(fixtures::value(state.project.path, "select gcfhj from gystableres"), before);
}

// Cancel on page 2 leaves the project as it was.
TEST_F(FeeFlow, CancelWritesNothing)
{
    open();
    prompter.answer(Prompter::Answer::No);
    onDialog("qfcalc1", [](QDialog* page1) {
        onDialog("qfcalc2", [](QDialog* page2) {
            page2->findChild<QLineEdit*>("YBSGtxt")->setText("1-3");
            page2->findChild<QPushButton*>("Command2")->click();
        });
        page1->findChild<QPushButton*>("Command1")->click();
    });
    window->runCommand("m4");
    EXPECT_EQ(label("Label17"), "工程未取费");
    EXPECT_EQ(state.curTask, 0);
    EXPECT_EQ(fixtures::value(state.project.path, "select count(*) from gystablenr").toInt(), 0);
}

// "&A.清单项目" opens the bill-item window over the compilation window.
TEST_F(FeeFlow, BillItemsOpenFromTheCompilationWindow)
{
    open();
    bool shown = false;
    onDialog("fbgcgl", [&shown](QDialog* window) {
        shown = window->isModal();
        window->findChild<QPushButton*>("Command4")->click();
    });
    window->runCommand("a10");
    EXPECT_TRUE(shown);
    EXPECT_EQ(state.curTask, 0);
    EXPECT_TRUE(prompter.messages.isEmpty());
}

// The special fee list closed by its close box ends the fee dialog: page 2
// does not follow.
TEST_F(FeeFlow, ClosingTheSpecialFeeListEndsTheFeeDialog)
{
    open();
    prompter.answer(Prompter::Answer::Yes); // 是否编辑专项费用
    bool page2Shown = false;
    QTimer guard;
    QObject::connect(&guard, &QTimer::timeout, [&page2Shown] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == "qfcalc2" && w->isVisible()) {
                page2Shown = true;
                static_cast<QDialog*>(w)->reject();
            }
        }
    });
    guard.start(20);
    onDialog("qfcalc1", [](QDialog* page1) {
        onDialog("qfcalc3", [](QDialog* list) { list->close(); });
        page1->findChild<QPushButton*>("Command1")->click();
    });
    window->runCommand("m4");
    EXPECT_FALSE(page2Shown);
    EXPECT_EQ(prompter.messages, QStringList({"是否编辑专项费用"}));
    EXPECT_EQ(state.curTask, 0);
    EXPECT_FALSE(state.allowDeactivate) << "the windows opened later keep their focus again";
    EXPECT_EQ(label("Label17"), "工程未取费");
}

// The first row of a fee table as text, field by field (those whose name
// matches `fields`).
QStringList row(const QString& path, const QString& table, const QRegularExpression& fields)
{
    QStringList shown;
    fixtures::withFile(path, [&](const QSqlDatabase& file) {
        Result<QSqlQuery> query = db::exec(file, QStringLiteral("select * from ") + table);
        ASSERT_TRUE(query.ok());
        ASSERT_TRUE(query->next()) << table.toStdString();
        const QSqlRecord r = query->record();
        for (int i = 0; i < r.count(); ++i)
            if (fields.match(r.fieldName(i)).hasMatch())
                shown << r.fieldName(i) + QLatin1Char('=') + r.value(i).toString();
    });
    return shown;
}

// A change of the project's class in the header window, by keys: the rule's
// tick and the class list.
void changeClass(sgdebz& window, int worksClass)
{
    window.runCommand("a1");
    GcmcMod* header = window.findChild<GcmcMod*>();
    ASSERT_NE(header, nullptr);
    auto* rule = header->findChild<QCheckBox*>("Check1");
    if (rule->isChecked() != works::supplementaryRule(worksClass))
        QTest::keyClick(rule, Qt::Key_Space);
    auto* classes = header->findChild<QComboBox*>("Combo1");
    QTest::keyClick(classes, works::entryOfClass(worksClass) == 0 ? Qt::Key_Up : Qt::Key_Down);
    ASSERT_EQ(classes->currentText(), works::className(worksClass));
    QTest::keyClick(header->findChild<QPushButton*>("OK_cmd"), Qt::Key_Space);
    ASSERT_FALSE(header->isVisible());
}

// After a change of class the fee run never charges the earlier class: page
// 1 opens at the project's class with the choices made anew, and the run
// stores what a run on a project of that class stores. Every view of the fee
// state agrees, the stale one between the change and the run too.
TEST_F(FeeFlow, AChangeOfClassNeverReusesTheRatesOfAnother)
{
    for (const char* library : {"zqjjk3.mdb", "zqjjk4.mdb"})
        work.stock(library);
    const struct {
        int from, to;
    } changes[] = {{1, 3}, {3, 1}, {2, 3}, {1, 4}, {2, 4}, {4, 3}, {4, 2}};
    // One fee run through both pages by keys; `otherClass`: the project has
    // a fee result of another class, which the run says it does not keep.
    const auto feeRun = [this](int worksClass, bool otherClass) {
        prompter.messages.clear();
        if (otherClass)
            prompter.answer(Prompter::Answer::Ok); // the earlier choices are not kept
        prompter.answer(Prompter::Answer::No);     // 是否编辑专项费用
        for (int i = 0; i < 3; ++i)
            prompter.inputText("1");               // an entry/exit rate, where the rule asks one
        QString shown;
        onDialog("qfcalc1", [&shown](QDialog* page1) {
            shown = page1->findChild<QComboBox*>("gclb")->currentText();
            onDialog("qfcalc2", [](QDialog* page2) {
                auto* range = page2->findChild<QLineEdit*>("YBSGtxt");
                range->clear();
                QTest::keyClicks(range, "1-3");
                QTest::keyClick(page2->findChild<QPushButton*>("contcmd"), Qt::Key_Space);
            });
            QTest::keyClick(page1->findChild<QPushButton*>("Command1"), Qt::Key_Space);
        });
        window->runCommand("m4");
        EXPECT_EQ(shown, works::className(worksClass)) << "page 1 opens at the project's class";
        EXPECT_EQ(prompter.messages.last(), "取费计算结束！") << prompter.messages.join('|').toStdString();
        EXPECT_EQ(prompter.messages.first().contains("本工程上次按"), otherClass) << prompter.messages.join('|').toStdString();
        EXPECT_FALSE(prompter.messages.contains("本工程曾经取费，是否重新选择？"));
    };
    // The rates, profit rates and choices of a run; its amounts follow the
    // prices, which each change of class re-prices.
    const QRegularExpression rateFields(QStringLiteral("^(gclb|dq|sgjl|tax|gdxs|[a-z]+fl[0-9]+|lr[a-z]?)$"));
    const auto expectState = [this](const QString& shown) {
        if (!shown.isEmpty()) {
            EXPECT_EQ(label("Label17"), shown);
        }
        EXPECT_EQ(state.project.feesCalculated, !shown.isEmpty());
        EXPECT_TRUE(listState().endsWith(shown.isEmpty() ? QStringLiteral("没取费") : shown.left(2)))
            << listState().toStdString();
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(QStringLiteral("%1 -> %2").arg(c.from).arg(c.to).toStdString());
        // What a run on a project of the new class stores.
        window.reset();
        sql(QStringLiteral("update info set gclb=%1").arg(c.to));
        sql("delete from gystableres");
        open();
        feeRun(c.to, false);
        const QStringList rates = row(state.project.path, "flhz", rateFields);
        const QStringList result = row(state.project.path, "gystableres", rateFields);
        ASSERT_GT(rates.size(), 20);

        // The project at the earlier class and its run.
        changeClass(*window, c.from);
        expectState(QString());
        feeRun(c.from, true);
        expectState(works::className(c.from));
        EXPECT_EQ(fixtures::value(state.project.path, "select gclb from flhz").toString(), works::className(c.from));

        // The change under test, and the run after it.
        changeClass(*window, c.to);
        expectState(QString());
        feeRun(c.to, true);
        expectState(works::className(c.to));
        EXPECT_EQ(row(state.project.path, "flhz", rateFields), rates);
        EXPECT_EQ(row(state.project.path, "gystableres", rateFields), result);
    }
}

} // namespace
