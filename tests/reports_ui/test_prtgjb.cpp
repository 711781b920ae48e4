/*
 * Checks the price view of a single estimate table, opened from the compilation window's list and
 * directly through prtGJB::showTable. The fixture fills a project file with one table of five
 * lines; the first test arms a callback, opens the view and reads its captions, figures and price
 * cycle from inside that callback. What the view leaves in the shared state, such as priceBasis,
 * is read after it has closed. The second test takes a library file away and expects a recorded
 * message in place of the table.
 */
#include "reports/ui/prtgjb.h"

#include "app/ui/sgdebz.h"
#include "common/database.h"
#include "estimate/pricing.h"
#include "project/filetasks.h"
#include "project/resultfile.h"
#include "support/fixtures.h"
#include "support/guihelpers.h"
#include "support/qtprinters.h"
#include "support/scriptedprompter.h"
#include "support/teststate.h"

#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

// A project with one estimate table of five lines, opened in the
// compilation window, with the demo libraries in its working folder.
class Prtgjb : public ::testing::Test {
protected:
    // A failed ASSERT here skips the test body, but TearDown still runs and resets a window
    // pointer that is then empty. The codes ' 9- 99- 9' and 'BC999' are the ones whose lines are
    // expected to show N/A.
    void SetUp() override
    {
        ASSERT_TRUE(resultfile::create(fixtures::programDir(), work.path(), fixtures::header("P1")).ok());
        // An ASSERT inside a helper leaves that helper alone, so the wrapper is needed to end the
        // set-up too.
        ASSERT_NO_FATAL_FAILURE(fixtures::stockWorkingFolder(work, state));
        fixtures::withFile(state.project.path, [](const QSqlDatabase& file) {
            fixtures::execSql(file,
                              "insert into dejg (gjbxh, debh, delx, demc, dedw, degcl, degclsl, tzxs, dejj, descj, debxj) "
                              "values (1, 2001, 'Z', '沉箱预制', 'm3', 12.5, 100, 1.05, 2000, 2400, 2200);\n"
                              "insert into data (gjbxh, ljsx, ljbh, de, kh, delx, jj, scj, bxj) values "
                              "(1, 1, ' 1-  5- 1', 0.5, 0, 0, 3600, 4100, 3800), "
                              "(1, 2, 'BC001', 12, 1, 1, 85, 98, 90), "
                              "(1, 3, 'BJ001', 0.25, 0, 10, 1011.3, 1200, 1100), "
                              "(1, 4, ' 9- 99- 9', 1, 0, 4, 1, 2, 3), "
                              "(1, 5, 'BC999', 1, 0, 2, 4, 5, 6)");
        });
    }
    void TearDown() override
    {
        // The window goes while its database connections are still open; closeAll comes after it.
        window.reset();
        db::closeAll();
    }

    fixtures::WorkDir work;
    TestState state;
    ScriptedPrompter prompter;
    pricing::PricingState pricing;
    // Declared last, so that it would also be destroyed before the state, prompter and pricing it
    // is given.
    std::unique_ptr<sgdebz> window;
};

// Row 0 holds the column captions, so table lines count from 1. A cell without an item reads as an
// empty text.
QString cell(QWidget* view, int row, int column)
{
    const QTableWidgetItem* item = view->findChild<QTableWidget*>("Grid1")->item(row, column);
    return item ? item->text() : QString();
}

// Joins what changes with the price: the button, the unit price label, the caption of column 5 and
// its five figures, eight parts in all.
QString shown(QWidget* view)
{
    QStringList texts = {view->findChild<QPushButton*>("jgCMD")->text(), view->findChild<QLabel*>("DJlbl")->text(),
                         cell(view, 0, 5)};
    for (int row = 1; row <= 5; ++row)
        texts.append(cell(view, row, 5));
    return texts.join(QLatin1Char('|'));
}

} // namespace

TEST_F(Prtgjb, ADoubleClickInThePickShowsTheTableAndThePickGoesOn)
{
    window = std::make_unique<sgdebz>(state, state.project, state, prompter, pricing);
    ASSERT_TRUE(window->loadProject());
    window->show();
    state.outputItem = output::Code::UnitValuationView; // display item 6 hands the pick over
    QListWidget* list = window->findChild<QListWidget*>("List1");
    // A disabled widget takes no mouse or key input.
    list->setEnabled(true);
    list->setCurrentRow(0);

    QStringList seen;
    // Armed before the double-click, which returns only once the view has closed; the captured
    // locals are therefore still alive when this runs.
    guitest::whenShown<prtGJB>([&](prtGJB* view) {
        guitest::shoot(view, "prtGJB.png");
        EXPECT_EQ(view->windowTitle(), "估价表");
        EXPECT_EQ(view->findChild<QLineEdit*>("demctxt")->text(), "沉箱预制");
        EXPECT_EQ(view->findChild<QLineEdit*>("dehtxt")->text(), "2001");
        EXPECT_EQ(view->findChild<QLineEdit*>("dwsltxt")->text(), "100");
        EXPECT_EQ(view->findChild<QLineEdit*>("gcltxt")->text(), "12.5");
        EXPECT_EQ(view->findChild<QLabel*>("Label5")->text(), "调整系数：1.050");
        EXPECT_EQ(view->findChild<QLabel*>("ljsl")->text(), "工料机项数：5");
        const QStringList first = {cell(view, 1, 0), cell(view, 1, 1), cell(view, 1, 2), cell(view, 1, 3),
                                   cell(view, 1, 4)};
        EXPECT_EQ(first, (QStringList{"1", "钢筋", "Ⅰ级", "t", "0.500"}));
        EXPECT_EQ(cell(view, 2, 0), "2 加");
        EXPECT_EQ(cell(view, 2, 1), "橡胶止水带");
        EXPECT_EQ(cell(view, 2, 4), "(12.000)");
        EXPECT_EQ(cell(view, 3, 0), "3 砼"); // a mix line, marked as on paper
        EXPECT_EQ(cell(view, 3, 1), "混凝土输送泵车");
        EXPECT_EQ(cell(view, 4, 0), "4 修");
        EXPECT_EQ(cell(view, 4, 1), "N/A");
        EXPECT_EQ(cell(view, 5, 3), "N/A");
        seen.append(shown(view));
        QPushButton* jg = view->findChild<QPushButton*>("jgCMD");
        // Three clicks go round the cycle: market, comparison, base. With the opening state that
        // makes four entries, the last equal to the first.
        for (int i = 0; i < 3; ++i) {
            jg->click();
            seen.append(shown(view));
        }
        jg->click();
        jg->click(); // the comparison price when the view closes
        view->findChild<QPushButton*>("OKCMD")->click();
    });
    guitest::doubleClickCell(list, 0);
    ASSERT_EQ(seen.size(), 4);
    // The unit price is the table's price over its 100 units times 1.05: 2000 gives 21.00, 2400
    // gives 25.20 and 2200 gives 23.10.
    EXPECT_EQ(seen[0], "&J.基价|每m3: 21.00元|基价|3600.00|85.00|1011.30|1.00|4.00");
    EXPECT_EQ(seen[1], "&J.市场价|每m3: 25.20元|市场价|4100.00|98.00|1200.00|2.00|5.00");
    EXPECT_EQ(seen[2], "&J.比选价|每m3: 23.10元|比选价|3800.00|90.00|1100.00|3.00|6.00");
    EXPECT_EQ(seen[3], seen[0]);
    EXPECT_EQ(state.priceBasis, 3);
    // The pick stays: the list is still there for the next table.
    EXPECT_EQ(state.outputItem, 6);
    EXPECT_TRUE(list->isEnabled());
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join("|").toStdString();

    // The next showing starts again on the base price.
    QString again;
    // The first showing ended on basis 3, so finding 1 afterwards proves that opening resets it.
    guitest::whenShown<prtGJB>([&](prtGJB* view) {
        again = shown(view);
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(view, &esc);
    });
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Return); // Enter does what the double-click does
    EXPECT_EQ(again, seen[0]);
    EXPECT_EQ(state.priceBasis, 1);
}

TEST_F(Prtgjb, ALibraryThatCannotBeReadIsReportedAndNothingShown)
{
    ASSERT_TRUE(QFile::remove(work.file("bccl.mdb")));
    Result<QSqlDatabase> project = db::open(filetasks::kProjectDb, state.project.path);
    ASSERT_TRUE(project.ok());
    prtGJB::showTable(state, state.project, state, prompter, *project, 1);
    // Messages and details run in parallel: index 0 of both belongs to the one report.
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages[0].startsWith("估价表未能读出")) << prompter.messages[0].toStdString();
    EXPECT_TRUE(prompter.details[0].contains("bccl.mdb"));
}
