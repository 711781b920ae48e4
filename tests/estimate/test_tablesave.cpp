/*
 * Checks what the editor writes when a table is confirmed, and what it puts back when the table is
 * cancelled. A test stores a table with addTable, opens it, works the editor as a user would,
 * saves, and then compares the rows and header in the project file, the pricing list in memory
 * and, where they matter, the price and quota libraries. Line positions count from 1 in the list
 * as it stands at that moment, so an earlier insert or delete shifts later positions. Answers to
 * questions are queued before the step that asks.
 */
#include "editorfixture.h"

#include "estimate/tablesave.h"
#include "libraries/selfquotastore.h"

using editor::EditOp;
using editor::SaveOutcome;
using editor::TableOrigin;

namespace {

using TableSaveTest = EditorFixture;

// Adds nothing to the fixture; TEST_F takes the suite name from the class, so the tests are
// reported as TableSave.
class TableSave : public TableSaveTest {};

TEST_F(TableSave, OkWritesTheLinesNumberedAndTheHeaderWithTotals)
{
    // Marks the analysis as present, so that its reset to 0 by the save can be seen at the end.
    ASSERT_TRUE(db::run(project, "update info set gljfx_id=1").ok());
    // After its three prices a line may give delx, kh, wh and a name, in that order: the second
    // line is bracketed by kh 1, the fifth is a component with delx 10, and the last has wh 1.
    addTable(1, {.quantity = 50},
             {{"50-  1- 1", 2, {42, 95, 88}},
              {" 5-  9- 1", 1, {55, 95, 88}, 0, 1},
              {" 4-  1- 8", 0, {320, 475, 455}},
              {"26- 38- 3", 0, {147.93, 200, 190}},
              {" 4-  1- 4", 0.261, {330, 480, 460}, 10},
              {"70-  3- 1", 1, {673.42, 823.34, 800.98}, 0, 0, 1, "1.25"}});
    open(1);
    editor.clickLine(6);
    editor.setConsumptionText(QStringLiteral("0.0004"));
    editor.enterConsumption();
    editor.setNameText(QStringLiteral("新名称 "));
    editor.setQuantityText(QStringLiteral("12.345"));
    editor.setUnitQuantityText(QStringLiteral("2.5"));
    ASSERT_EQ(save(), SaveOutcome::Kind::Saved);

    // The line of consumption 0 is dropped, a mix line is kept whatever its
    // consumption, and the kept lines are numbered without a gap.
    const std::vector<Row> written = rows(1);
    std::vector<QString> codes;
    std::vector<int> numbers;
    for (const Row& r : written) {
        codes.push_back(r.ljbh);
        numbers.push_back(r.ljsx);
    }
    EXPECT_EQ(codes, (std::vector<QString>{"50-  1- 1", " 5-  9- 1", "26- 38- 3", " 4-  1- 4", "70-  3- 1"}));
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(written[1].kh, 1);
    EXPECT_EQ(written[3].delx, 10);
    EXPECT_DOUBLE_EQ(written[4].de, 0); // shown as 0.000, kept
    EXPECT_EQ(written[4].wh, 1);
    EXPECT_EQ(fixtures::value(state.project.path, "select ljmc from data where ljbh='70-  3- 1'").toString(),
              QStringLiteral("1.25"));

    const QSqlRecord header = table(1);
    EXPECT_EQ(header.value("demc").toString(), QStringLiteral("新名称 "));
    EXPECT_EQ(header.value("degclsl").toInt(), 2);
    EXPECT_DOUBLE_EQ(header.value("degcl").toDouble(), 12.345); // as typed
    // 2 x 42 + 147.93 x 0 (the mix line) + round2(0.0004 x 673.42); the bracketed line and the component stay out.
    EXPECT_DOUBLE_EQ(header.value("dejj").toDouble(), 84 + 0.27);
    // The one line counted as labour is 50-  1- 1, 2 x 42.
    EXPECT_DOUBLE_EQ(header.value("jjrgf").toDouble(), 84);
    // A changed consumption alone sets no kind letter, unlike the delete and add in the test of
    // the kind letters further down.
    EXPECT_EQ(header.value("delx").toString(), QString());
    // The list in memory rounds the quantity to two decimals, 12.345 to 12.35, while the file
    // keeps it as typed.
    EXPECT_DOUBLE_EQ(pricing.tables[0].degcl, 12.35);
    EXPECT_EQ(pricing.tables[0].demc, QStringLiteral("新名称 "));
    EXPECT_EQ(fixtures::value(state.project.path, "select gljfx_id from info").toInt(), 0);
    EXPECT_EQ(fixtures::value(state.project.path, "select qfid from qfhzb1").toInt(), 0);
}

// An OK that leaves the table as the file holds it marks neither the fee
// result nor the analysis stale; one that changes a line marks both.
TEST_F(TableSave, OnlyAnOkThatChangesTheTableMarksTheResultsStale)
{
    addTable(1, {.quantity = 50}, {{"50-  1- 1", 2, {42, 95, 88}}, {" 5-  9- 1", 1.5, {55, 95, 88}}});
    open(1);
    ASSERT_EQ(save(), SaveOutcome::Kind::Saved); // the amounts worked out from the lines
    // Reads both marks from the project file; the flag in memory is compared separately at the end
    // of each pass.
    const auto marks = [&] {
        return std::pair(fixtures::value(state.project.path, "select qfid from qfhzb1").toInt(),
                         fixtures::value(state.project.path, "select gljfx_id from info").toInt());
    };
    // The untouched pass goes first, right after the save that settled the amounts, so the second
    // pass starts from the same table and differs by the changed line alone.
    for (const bool changeALine : {false, true}) {
        SCOPED_TRACE(changeALine ? "a line changed" : "untouched");
        // Both marks are set again in each pass, before the table is opened, so that a 0 found
        // afterwards can be put down to this pass's save.
        ASSERT_TRUE(db::run(project, "update qfhzb1 set qfid = 1").ok());
        ASSERT_TRUE(db::run(project, "update info set gljfx_id = 1").ok());
        state.project.feesCalculated = true;
        open(1);
        if (changeALine) {
            editor.clickLine(2);
            editor.setConsumptionText(QStringLiteral("1.75"));
            editor.enterConsumption();
        }
        ASSERT_EQ(save(), SaveOutcome::Kind::Saved);
        EXPECT_EQ(marks(), changeALine ? std::pair(0, 0) : std::pair(1, 1));
        EXPECT_EQ(state.project.feesCalculated, !changeALine);
    }
}

// What nobody touched is written as it stands: a quantity with a third
// decimal, a consumption with a fourth (a rule's full product, priced so);
// what was typed is written to three decimals.
TEST_F(TableSave, WhatNobodyTouchedIsWrittenAsItStands)
{
    addTable(1, {.quantity = 64.125}, {{"50-  1- 1", 0.7128, {42, 95, 88}}, {" 1-  5- 1", 0.5, {3600, 4000, 3900}}});
    open(1);
    editor.clickLine(2);
    editor.setConsumptionText(QStringLiteral("0.12345"));
    editor.enterConsumption();
    ASSERT_EQ(save(), SaveOutcome::Kind::Saved);
    const std::vector<Row> written = rows(1);
    ASSERT_EQ(written.size(), 2u);
    EXPECT_DOUBLE_EQ(written[0].de, 0.7128);
    EXPECT_DOUBLE_EQ(written[1].de, 0.123);
    EXPECT_DOUBLE_EQ(table(1).value("degcl").toDouble(), 64.125);
    // 0.7128 x 42 = 29.9376 and 0.123 x 3600 = 442.8.
    EXPECT_DOUBLE_EQ(table(1).value("jjrgf").toDouble(), 29.94);
}

// The editor keeps the name and the unit in the widths the printed tables
// give them; what fits stays as typed.
TEST_F(TableSave, NameAndUnitAreCutToTheirWidths)
{
    const QString longName = QString(40, QChar(0x6316)); // 40 Chinese characters, width 80
    // A Chinese character counts 2 and a Latin one 1; the name may fill 72 and the unit 8. Forty
    // Chinese characters are cut to 36, width 72; behind a leading 'a' just 35 fit, width 71, as
    // one more would make 73. The unit of six characters is cut to four, and 100m3/km fits
    // exactly.
    const struct {
        QString name;
        QString unit;
        QString storedName;
        QString storedUnit;
    } cases[] = {
        {longName, QStringLiteral("立方米每延米"), longName.left(36), QStringLiteral("立方米每")},
        {QStringLiteral("a") + longName, QStringLiteral("100m3/km"), QStringLiteral("a") + longName.left(35),
         QStringLiteral("100m3/km")},
        {QStringLiteral("挖泥"), QStringLiteral("m3"), QStringLiteral("挖泥"), QStringLiteral("m3")},
    };
    addTable(1, {}, {{"50-  1- 1", 2, {42, 95, 88}}});
    for (const auto& c : cases) {
        open(1);
        editor.setNameText(c.name);
        editor.setUnitText(c.unit);
        ASSERT_EQ(save(), SaveOutcome::Kind::Saved);
        const QSqlRecord header = table(1);
        EXPECT_EQ(header.value("demc").toString(), c.storedName);
        EXPECT_EQ(header.value("dedw").toString(), c.storedUnit);
        // The list in memory takes over the cut name too, not the text typed.
        EXPECT_EQ(pricing.tables[0].demc, c.storedName);
    }
}

TEST_F(TableSave, EveryOperationReachesTheSavedRows)
{
    addTable(1, {},
             {{"50-  1- 1", 2, {42, 95, 88}},
              {" 5-  9- 1", 1, {55, 95, 88}},
              {"70-  3- 1", 0.5, {673.42, 823.34, 800.98}},
              {"26- 38- 5", 0.3, {161.13, 200, 190}}});
    open(1);
    pick(EditOp::Bracket, 2);
    editor.escape();
    // A Yes is queued ahead of the delete, the insert and the replace; the bracket and the add are
    // given none.
    prompter.answer(Prompter::Answer::Yes);
    pick(EditOp::Delete, 3);
    editor.escape();
    prompter.answer(Prompter::Answer::Yes);
    pick(EditOp::Insert, 1);
    enterLine(QStringLiteral("1-5-1"), QStringLiteral("0.05"));
    editor.escape();
    prompter.answer(Prompter::Answer::Yes);
    pick(EditOp::Replace, 4);
    enterLine(QStringLiteral("26-1-2"), QStringLiteral("0.3"));
    editor.escape();
    editor.chooseOperation(EditOp::Add);
    enterLine(QStringLiteral("27-46-1"), QStringLiteral("3"));
    editor.escape();
    ASSERT_EQ(save(), SaveOutcome::Kind::Saved);

    const std::vector<Row> written = rows(1);
    // Four lines less the deleted one, plus the inserted one, plus four components that come with
    // the new mix, plus the added one make nine.
    ASSERT_EQ(written.size(), 9u);
    const struct {
        const char* code;
        int kind;
        int kh;
        double de;
    } expected[] = {{" 1-  5- 1", 3, 0, 0.05}, {"50-  1- 1", 0, 0, 2},      {" 5-  9- 1", 0, 1, 1},
                    {"26-  1- 2", 2, 0, 0.3},  {" 4-  1- 8", 10, 0, 0.262}, {" 5- 49-30", 10, 0, 0.86},
                    {" 5-  9- 5", 10, 0, 0.47}, {"24- 41- 1", 10, 0, 0.15}, {"27- 46- 1", 1, 0, 3}};
    for (size_t i = 0; i < written.size(); ++i) {
        EXPECT_EQ(written[i].ljbh, QString::fromUtf8(expected[i].code)) << i;
        EXPECT_EQ(written[i].delx, expected[i].kind) << i;
        EXPECT_EQ(written[i].kh, expected[i].kh) << i;
        EXPECT_DOUBLE_EQ(written[i].de, expected[i].de) << i;
        EXPECT_EQ(written[i].ljsx, int(i) + 1);
    }
    // The user gave just a code and a consumption; the three prices were filled in by the editor.
    EXPECT_EQ(written[0].prices, (Prices{3600, 4350, 4200}));
    EXPECT_DOUBLE_EQ(written[3].prices[0], 158.54);
    // 3 % of the materials above it: 0.05 x 3600 + round2(0.3 x 158.54)
    EXPECT_DOUBLE_EQ(written[8].prices[0], 6.83);

    const QSqlRecord header = table(1);
    // No name was typed: the name from addTable gained the ,C20 in the course of the operations.
    EXPECT_EQ(header.value("demc").toString(), QStringLiteral("测试表,C20"));
    EXPECT_EQ(header.value("delx").toString(), QStringLiteral("*"));
    // 84 for labour, 180 and 47.56 for the materials and 6.83 for the percentage line make 318.39;
    // the bracketed line and the four components add nothing.
    EXPECT_DOUBLE_EQ(header.value("dejj").toDouble(), 318.39);
    EXPECT_DOUBLE_EQ(header.value("jjrgf").toDouble(), 84);
    EXPECT_DOUBLE_EQ(header.value("jjclf").toDouble(), 234.39);
    EXPECT_DOUBLE_EQ(header.value("jjcjf").toDouble(), 0);
}

TEST_F(TableSave, TheKindLetterFollowsChangedLinesAndTheCoefficient)
{
    // Changed lines turn an empty letter or X into *, but leave Z, L and C as they are. A
    // coefficient other than 1 gives * even to Z, and an empty coefficient box does the same to C.
    const struct {
        const char* letter;
        bool changeLines;
        const char* coefficient;
        const char* expected;
    } cases[] = {
        {"", false, "1", ""},   {"", true, "1", "*"},    {"X", true, "1", "*"},  {"Z", true, "1", "Z"},
        {"L", true, "1", "L"},  {"C", true, "1", "C"},   {"Z", false, "1.1", "*"}, {"C", false, "", "*"},
    };
    int number = 0;
    for (const auto& c : cases) {
        // Each case gets a table number of its own, so the letter saved by one case cannot become
        // the starting point of the next.
        ++number;
        addTable(number, {.letter = QString::fromUtf8(c.letter)}, {{"50-  1- 1", 1, {42, 95, 88}}});
        open(number);
        // Deleting the line and adding the same code with the same consumption still counts as a
        // change, although the stored line ends up alike.
        if (c.changeLines) {
            prompter.answer(Prompter::Answer::Yes);
            pick(EditOp::Delete, 1);
            editor.escape();
            editor.chooseOperation(EditOp::Add);
            enterLine(QStringLiteral("50-1-1"), QStringLiteral("1"));
        }
        // The coefficient is taken from the text of its box on save; confirmCoefficient is not
        // called here.
        editor.setCoefficientText(QString::fromUtf8(c.coefficient));
        ASSERT_EQ(save(), SaveOutcome::Kind::Saved) << number;
        EXPECT_EQ(table(number).value("delx").toString(), QString::fromUtf8(c.expected)) << number;
    }
}

// A quantity box the user did not touch keeps the quantity stored, to the
// last decimal, whatever else changed; a quantity typed is stored as typed,
// to the three decimals entry keeps.
TEST_F(TableSave, AnUntouchedQuantityKeepsItsStoredValue)
{
    // 12.1264 has one decimal more than entry keeps and is stored as 12.126; the first case leaves
    // the box alone.
    const struct {
        const char* typed; // nullptr: the box not touched
        double stored;
    } cases[] = {{nullptr, 12.125}, {"12.125", 12.125}, {"12.126", 12.126}, {"12.1264", 12.126}};
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed ? c.typed : "untouched");
        ++number;
        addTable(number, {.quantity = 12.125}, {{"50-  1- 1", 1, {42, 95, 88}}});
        open(number);
        EXPECT_EQ(editor.quantityText(), QStringLiteral("12.125"));
        if (c.typed)
            editor.setQuantityText(QString::fromLatin1(c.typed));
        // The coefficient changes in each case, so there is something to save even where the
        // quantity was not touched.
        editor.setCoefficientText(QStringLiteral("1.5"));
        editor.confirmCoefficient();
        ASSERT_EQ(save(), SaveOutcome::Kind::Saved);
        EXPECT_DOUBLE_EQ(table(number).value("degcl").toDouble(), c.stored);
        EXPECT_DOUBLE_EQ(table(number).value("tzxs").toDouble(), 1.5);
    }
}

TEST_F(TableSave, ChecksRefuseBeforeAnythingIsWritten)
{
    addTable(1, {}, {{"50-  1- 1", 1, {42, 95, 88}}});
    // A table without lines, for the refusal at the end.
    addTable(2, {}, {});
    open(1);
    // Each case spoils one box and leaves the other two valid, which ties the message and the
    // focus to that box. A unit quantity that is no number and one of 0 get different messages.
    const struct {
        const char* name;
        const char* unitQuantity;
        const char* unit;
        const char* message;
        editor::Focus focus;
    } cases[] = {
        {" ", "1", "m3", "请输入定额名称！", editor::Focus::NameBox},
        {"A", "x1", "m3", "单位数量不是数字，请重新输入！", editor::Focus::UnitQuantityBox},
        {"A", "0", "m3", "请输入单位数量！", editor::Focus::UnitQuantityBox},
        {"A", "1", "  ", "请输入定额单位！", editor::Focus::UnitBox},
    };
    for (const auto& c : cases) {
        editor.setNameText(QString::fromUtf8(c.name));
        editor.setUnitQuantityText(QString::fromUtf8(c.unitQuantity));
        editor.setUnitText(QString::fromUtf8(c.unit));
        // The editor is called directly because the focus is needed here as well as the kind of
        // outcome.
        const SaveOutcome outcome = editor.save(false);
        EXPECT_EQ(outcome.kind, SaveOutcome::Kind::Refused) << c.message;
        EXPECT_EQ(outcome.focus, c.focus) << c.message;
        EXPECT_EQ(prompter.messages.last(), QString::fromUtf8(c.message));
    }
    // A was typed as the name in the later cases, yet the file still has the name from addTable.
    EXPECT_EQ(table(1).value("demc").toString(), QStringLiteral("测试表"));
    open(2);
    EXPECT_EQ(save(), SaveOutcome::Kind::Refused);
    EXPECT_EQ(prompter.messages.last(), QStringLiteral("工料机项目为0！"));
}

TEST_F(TableSave, AFailedSaveLeavesTheFileAsItWas)
{
    addTable(1, {}, {{"50-  1- 1", 1, {42, 95, 88}}, {" 5-  9- 1", 1, {55, 95, 88}}});
    open(1);
    // The deletion gives the save a change in the lines to write, so a half-done save would show
    // in their count.
    prompter.answer(Prompter::Answer::Yes);
    pick(EditOp::Delete, 1);
    // Another window removed the table's row meanwhile.
    ASSERT_TRUE(db::run(project, "delete from dejg where gjbxh=1").ok());
    EXPECT_EQ(save(), SaveOutcome::Kind::Failed);
    EXPECT_EQ(rows(1).size(), 2u);
    EXPECT_TRUE(prompter.messages.last().startsWith(QStringLiteral("估价表 1 已不在结果文件中")));
}

TEST_F(TableSave, SavingPricesWritesThemBackToTheLibraries)
{
    // The library starts with 4500, so the 4700 found later must come from the save.
    addRows("bccl.mdb", "insert into bccltab (clbh, clmc, cldw, cljj) values ('BC003', '钢板', 't', 4500)");
    // The two lines of kind 21 have their first price checked in cljj, one in nhcl and one in
    // bccltab; the pairs from unitPrice are the second and third price of a line.
    addTable(1, {},
             {{" 9- 10- 1", 1, {1200, 1500, 1450}, 21},
              {"BC003", 1, {4700, 5000, 4900}, 21},
              {" 5-  9- 1", 1, {55, 99, 91}}});
    open(1);
    ASSERT_EQ(save(true), SaveOutcome::Kind::Saved);
    EXPECT_EQ(unitPrice(QStringLiteral("BC003")), (std::pair<double, double>{5000, 4900}));
    EXPECT_EQ(unitPrice(QStringLiteral(" 5-  9- 1")), (std::pair<double, double>{99, 91}));
    EXPECT_DOUBLE_EQ(fixtures::value(state.workDir + "zqjjk.mdb", "select cljj from nhcl where clbh=' 9- 10- 1'")
                         .toDouble(),
                     1200);
    EXPECT_DOUBLE_EQ(fixtures::value(state.workDir + "bccl.mdb", "select cljj from bccltab where clbh='BC003'").toDouble(),
                     4700);
    // Without the tick the libraries keep their prices.
    open(1);
    editor.clickLine(3);
    editor.cyclePriceBasis();
    editor.setPriceText(QStringLiteral("1"));
    editor.enterPrice();
    // The 1 typed as a price stays out of the library, which keeps the 99 and 91 of the first
    // save.
    ASSERT_EQ(save(false), SaveOutcome::Kind::Saved);
    EXPECT_EQ(unitPrice(QStringLiteral(" 5-  9- 1")), (std::pair<double, double>{99, 91}));
}

TEST_F(TableSave, AProjectThatFailsAfterThePriceFilesCommittedSaysSo)
{
    // Another reader keeps the project file from being committed (after the
    // wait for its lock): the price files have the new prices by then.
    addTable(1, {}, {{" 5-  9- 1", 1, {55, 99, 91}}});
    // Makes sure the library does not hold 99 and 91 beforehand; otherwise finding them after the
    // failed save would prove nothing.
    ASSERT_NE(unitPrice(QStringLiteral(" 5-  9- 1")), (std::pair<double, double>{99, 91}));
    open(1);
    {
        QSqlDatabase reader = QSqlDatabase::addDatabase("QSQLITE", "held reader");
        reader.setDatabaseName(state.project.path);
        ASSERT_TRUE(reader.open());
        QSqlQuery hold(reader);
        // A plain begin takes no lock in SQLite; the select that follows does, and the open
        // transaction holds it while the save tries to commit.
        ASSERT_TRUE(hold.exec("begin"));
        ASSERT_TRUE(hold.exec("select count(*) from data") && hold.next());
        EXPECT_EQ(save(true), SaveOutcome::Kind::Failed);
        // The statement is finished and the transaction ended before the second save, which needs
        // the lock to be free.
        hold.finish();
        hold.exec("rollback");
    }
    // This comes after the block because Qt wants the query and the handle of a connection
    // destroyed before it is removed.
    QSqlDatabase::removeDatabase("held reader");
    EXPECT_EQ(unitPrice(QStringLiteral(" 5-  9- 1")), (std::pair<double, double>{99, 91}));
    ASSERT_FALSE(prompter.messages.isEmpty());
    // The message has to tell the user that the libraries are ahead of the project, since the
    // prices are already written while the table is not.
    EXPECT_TRUE(prompter.messages.last().contains(editor::kLibrariesAheadText)) << prompter.messages.last().toStdString();
    // The second save writes the same prices and the project.
    EXPECT_EQ(save(true), SaveOutcome::Kind::Saved);
}

TEST_F(TableSave, ATemporaryTableBecomesASelfCompiledQuota)
{
    // Quota 5 exists, so the new one gets number 6. The khk row already lying under 6 must be
    // replaced, not joined to the new quota.
    addRows("zbdek.mdb", "insert into desm (zbdebh, demc) values (5, '旧');\n"
                         "insert into khk (debh, khxh) values (6, 9)");
    // The component is to stay out of the quota but not out of the result file; the bracketed line
    // at 0 is the other way round. The spaces around name and unit are there to be trimmed for the
    // library.
    addTable(1, {.letter = QStringLiteral("L"), .unitQuantity = 1, .name = " 临时表 ", .unit = " m2 "},
             {{"50-  1- 1", 2, {42, 95, 88}},
              {" 4-  1- 8", 0.3, {320, 475, 455}, 10},
              {" 5-  9- 1", 0, {55, 95, 88}, 0, 1},
              {"BC001", 1.5, {85, 98, 92}, 21}});
    state.entryFormOpen = true;
    open(1, TableOrigin::New, 1);
    // The library's store, as the compilation window hands it in.
    editor.setLibraryWriter([this](const entry::SelfQuota& quota) -> Result<int> {
        Result<selfquota::Store> store = selfquota::Store::open(state);
        if (!store.ok())
            return store.status();
        return store->create(quota);
    });
    editor.setUnitQuantityText(QStringLiteral("2.5"));
    // The line left open by an add has no code and is not written either.
    editor.chooseOperation(EditOp::Add);
    // Yes has to be queued explicitly, as the default of this question is No.
    prompter.answer(Prompter::Answer::Yes);
    const SaveOutcome outcome = editor.save(false);
    ASSERT_EQ(outcome.kind, SaveOutcome::Kind::Saved);
    EXPECT_EQ(prompter.messages.last(), QStringLiteral("是否将临时估价表保存到自编定额库？"));
    EXPECT_EQ(prompter.defaults.last(), Prompter::Answer::No);
    ASSERT_TRUE(outcome.libraryQuota.has_value());
    EXPECT_EQ(*outcome.libraryQuota, 6);

    const QString library = state.workDir + "zbdek.mdb";
    EXPECT_EQ(fixtures::value(library, "select demc from desm where zbdebh=6").toString(), QStringLiteral("临时表"));
    EXPECT_EQ(fixtures::value(library, "select gcldw from desm where zbdebh=6").toString(), QStringLiteral("m2"));
    // The table's own unit quantity, a whole number as quota entry takes it.
    EXPECT_DOUBLE_EQ(fixtures::value(library, "select gcl from desm where zbdebh=6").toDouble(), 2);
    // With the component left out the lines close up: 50-  1- 1 is first with 2,  5-  9- 1 second
    // with 0, BC001 third with 1.5, and the fourth place is empty.
    EXPECT_EQ(fixtures::column(library, "select de1 from de where de=6").value(0).toDouble(), 2);
    EXPECT_EQ(fixtures::value(library, "select de2 from de where de=6").toDouble(), 0);
    EXPECT_EQ(fixtures::value(library, "select de3 from de where de=6").toDouble(), 1.5);
    EXPECT_EQ(fixtures::value(library, "select bh2 from xm where de=6").toString(), QStringLiteral(" 5-  9- 1"));
    EXPECT_TRUE(fixtures::value(library, "select bh4 from xm where de=6").toString().isEmpty());
    // The bracketed line was third in the table and is second in the quota, so khxh is 2; the
    // earlier 9 is gone.
    EXPECT_EQ(fixtures::column(library, "select khxh from khk where debh=6"), QVariantList{2});
    // The result file keeps the line of consumption 0 out.
    EXPECT_EQ(rows(1).size(), 3u);
    // The unit quantity typed as 2.5 becomes 2 in the result file just as in the library.
    EXPECT_EQ(table(1).value("degclsl").toInt(), 2);
}

TEST_F(TableSave, TheLibraryQuestionNeedsTheQuotaInputWindow)
{
    addTable(1, {.letter = QStringLiteral("L")}, {{"50-  1- 1", 1, {42, 95, 88}}});
    // The letter and the origin are those of the test before, but with this flag off the save asks
    // nothing.
    state.entryFormOpen = false;
    open(1, TableOrigin::New, 1);
    ASSERT_EQ(save(), SaveOutcome::Kind::Saved);
    EXPECT_TRUE(prompter.messages.isEmpty());
}

TEST_F(TableSave, CancelDropsANewTableAndRestoresAnExistingOne)
{
    addTable(1, {}, {{"50-  1- 1", 1, {42, 95, 88}}});
    // Stores amounts in the header, so that the cancel has a known value to return to, the 42
    // compared below.
    ASSERT_TRUE(db::run(project, "update dejg set dejj=42, descj=95 where gjbxh=1").ok());
    addTable(2, {}, {{"50-  1- 1", 1, {42, 95, 88}}});
    open(1);
    editor.clickLine(1);
    editor.setConsumptionText(QStringLiteral("3"));
    editor.enterConsumption();
    // Entering a consumption reprices the list in memory at once, 3 x 42 = 126, before any save;
    // the cancel therefore has to undo it there.
    EXPECT_DOUBLE_EQ(pricing.tables[0].dejj, 126);
    ASSERT_TRUE(editor.cancel().ok());
    EXPECT_DOUBLE_EQ(pricing.tables[0].dejj, 42);
    // The consumption of 3 never reached the file, which still has 1.
    EXPECT_DOUBLE_EQ(rows(1).at(0).de, 1);

    // Opened as new, the table is given up by a cancel even though its rows are already in the
    // file: header and lines are both deleted.
    open(2, TableOrigin::New);
    ASSERT_TRUE(editor.cancel().ok());
    // With the header row gone, the record that comes back has no gjbxh field.
    EXPECT_FALSE(table(2).contains("gjbxh"));
    EXPECT_EQ(count("select count(*) from data where gjbxh=2"), 0);
}

} // namespace
