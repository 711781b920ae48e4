/*
 * Checks the estimate-table operations against a real project database, from the list texts and
 * the numbering through rename, sort, quantities, deletion and copy to the report ticks. The tests
 * write rows with plain SQL, call the code under test and read the file back as short strings or
 * number lists. Edits made in a TableSession stay in memory: a test loads the session, begins a
 * task, edits, and hands names, order or quantities to a save function, which is what changes the
 * file. Results that depend on the tables are flagged as current both in the file (qfid, gljfx_id)
 * and in state.project, so tests of the saves set these flags first and then look at both places.
 */
#include "estimate/esttables.h"
#include "estimate/tablesession.h"

#include "projectfixture.h"
#include "support/teststate.h"

#include <map>

using namespace esttables;

namespace {

// A project whose tables carry their old number in the name ("T<n>") and whose
// lines carry it in the code ("L<n>-<k>"), so that every renumbering can be
// followed table by table and line by line.
class EstTables : public ProjectFixture {
protected:
    // Nothing here stops a number from being used twice; the duplicate tests rely on that. The
    // defaults are neutral for pricing: quantity 1 per unit quantity 1, with an adjustment
    // coefficient of 1.
    void addNamedTable(int gjbxh, const QString& name, const QVariant& delx = QStringLiteral(" "), double degcl = 1,
                       int degclsl = 1)
    {
        run("insert into dejg (gjbxh, demc, delx, degcl, degclsl, tzxs) values (?, ?, ?, ?, ?, 1)",
            {gjbxh, name, delx, degcl, degclsl});
    }
    void addTables(std::initializer_list<int> numbers, int linesEach = 2)
    {
        for (int n : numbers) {
            addNamedTable(n, QStringLiteral("T%1").arg(n));
            addMarkedLines(n, linesEach);
        }
    }
    // The lines need no table of that number, which is how tests make orphan lines. ljsx runs from
    // 1 and gives the order in which lines() reads them back.
    void addMarkedLines(int gjbxh, int count)
    {
        for (int k = 1; k <= count; ++k)
            run("insert into data (gjbxh, ljbh, ljsx) values (?, ?, ?)", {gjbxh, QStringLiteral("L%1-%2").arg(gjbxh).arg(k), k});
    }
    // "number:name" of every table in number order.
    QStringList tables()
    {
        QStringList result;
        // Tables that share a number come out in the order they were inserted, because rowid
        // breaks the tie.
        Result<QSqlQuery> q = db::exec(project, "select gjbxh, demc from dejg order by gjbxh, rowid");
        while (q.ok() && q->next())
            result.append(q->value(0).toString() + ":" + q->value(1).toString());
        return result;
    }
    // "number:code" of every line in stored order.
    QStringList lines()
    {
        QStringList result;
        Result<QSqlQuery> q = db::exec(project, "select gjbxh, ljbh from data order by gjbxh, ljsx, rowid");
        while (q.ok() && q->next())
            result.append(q->value(0).toString() + ":" + q->value(1).toString());
        return result;
    }
    // Returns the table numbers t1 to t20 of one bill item. Nulls read as 0.
    std::vector<int> billTables(int xh)
    {
        QString sql = "select t1";
        for (int p = 2; p <= 20; ++p)
            sql += QStringLiteral(", t%1").arg(p);
        Result<QSqlQuery> q = db::exec(project, sql + " from fbgc where xh=?", {xh});
        std::vector<int> result;
        if (!q.ok() || !q->next()) {
            // ADD_FAILURE marks the test as failed but lets it run on, so an empty list has to be
            // returned as well.
            ADD_FAILURE() << "no bill item " << xh;
            return result;
        }
        for (int p = 0; p < 20; ++p)
            result.push_back(q->value(p).toInt());
        // Only zeros at the end are cut. A stored 5, 2, 0, 9 followed by sixteen empty places
        // comes back as {5, 2, 0, 9}, so a test can still see what stands behind an inner 0.
        while (!result.empty() && result.back() == 0)
            result.pop_back();
        return result;
    }
    // Returned as a QVariant so that a test can tell a null category from an empty text.
    QVariant category(int c) { return db::scalar(project, QStringLiteral("select gjbh%1 from qfhzb1").arg(c)).value(); }
    int qfid() { return db::scalar(project, "select qfid from qfhzb1").value().toInt(); }
    int gljfxId() { return db::scalar(project, "select gljfx_id from info").value().toInt(); }
    // Sets the flags in the file and in memory together, so that a later check for 0 or false
    // proves that the save cleared them. It inserts a new qfhzb1 row: a test that has already
    // inserted one with categories sets the remaining flags by hand instead.
    void markCurrent()
    {
        run("update info set gljfx_id=1");
        run("insert into qfhzb1 (qfid) values (1)");
        state.project.feesCalculated = state.project.labourAnalysisDone = true;
    }

    TestState state;
};

QStringList numbered(std::initializer_list<const char*> items)
{
    QStringList result;
    for (const char* i : items)
        result.append(QString::fromUtf8(i));
    return result;
}

} // namespace

// ----- Texts -----------------------------------------------------------------

TEST_F(EstTables, ListRowPutsTheNameAtTheSixthCharacter)
{
    // In the list form the number, the point and the mark are padded to five characters, so "7."
    // gets three blanks and "123." one. The imported form has a fixed gap of two characters after
    // the point, so there the name moves with the number of digits. Only "*" is shown as a mark;
    // "Z", an empty text and null all look like a blank.
    const struct {
        int number;
        QVariant delx;
        const char* expected;
        const char* imported;
    } cases[] = {
        {7, " ", "7.   名称", "7.  名称"},
        {12, " ", "12.  名称", "12.  名称"},
        {123, " ", "123. 名称", "123.  名称"},
        {7, "*", "7.*  名称", "7.* 名称"},
        {12, "*", "12.* 名称", "12.* 名称"},
        {123, "*", "123.*名称", "123.* 名称"},
        {5, "Z", "5.   名称", "5.  名称"},
        {5, "", "5.   名称", "5.  名称"},
        {5, QVariant(), "5.   名称", "5.  名称"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(listRowText(c.number, c.delx.toString(), QStringLiteral("名称")), QString::fromUtf8(c.expected));
        EXPECT_EQ(importedRowText(c.number, c.delx.toString(), QStringLiteral("名称")), QString::fromUtf8(c.imported));
    }
}

TEST_F(EstTables, QuotaKindByLetter)
{
    // The letter is trimmed before it is compared, as " L " shows. An unknown letter such as "Q"
    // gets the same kind as "*", a blank or nothing.
    const std::pair<const char*, const char*> cases[] = {
        {"Z", "自编定额"}, {"B", "补充定额"}, {"L", "临时估价表"}, {"C", "参考定额"}, {"X", "相关定额"},
        {"*", "水工定额"}, {"", "水工定额"},   {" ", "水工定额"},     {" L ", "临时估价表"}, {"Q", "水工定额"},
    };
    for (const auto& [letter, kind] : cases)
        EXPECT_EQ(quotaKindText(QString::fromUtf8(letter)), QString::fromUtf8(kind)) << letter;
}

TEST_F(EstTables, PriceBasisCycleShowsMarketComparisonBaseMarket)
{
    // The three bases have different amounts throughout, so a mix-up shows in the result. With the
    // coefficient 1.2 the totals are 80 x 1.2 = 96, 100 x 1.2 = 120 and 90 x 1.2 = 108.
    pricing::TableTotals t;
    t.dejj = 80, t.jjrgf = 10, t.jjclf = 20, t.jjcjf = 50;
    t.descj = 100, t.scjrgf = 11, t.scjclf = 22, t.scjcjf = 67;
    t.debxj = 90, t.bxjrgf = 12, t.bxjclf = 23, t.bxjcjf = 55;
    t.tzxs = 1.2;

    int basis = 1;
    const struct {
        int basis;
        const char* caption;
        double total;
    } presses[] = {{2, "市场价(元)：", 120}, {3, "比选价(元)：", 108}, {1, "基价(元)：", 96}, {2, "市场价(元)：", 120}};
    // Starting from 1, the presses give 2, 3, 1 and 2; the last one proves that the cycle goes
    // round again.
    for (const auto& p : presses) {
        basis = nextPriceBasis(basis);
        EXPECT_EQ(basis, p.basis);
        EXPECT_EQ(priceBasisCaption(basis), QString::fromUtf8(p.caption));
        EXPECT_DOUBLE_EQ((*adjustedBasisAmounts(t, basis))[0], p.total);
    }
    // A basis of 0 lies outside the cycle and stays 0, and an unknown basis such as 4 yields no
    // amounts at all rather than zeros.
    EXPECT_EQ(nextPriceBasis(0), 0);
    EXPECT_FALSE(adjustedBasisAmounts(t, 4));

    // The array starts with the total at [0]; [1] comes from scjrgf and [3] from scjcjf.
    const std::array<double, 4> market = *adjustedBasisAmounts(t, 2);
    EXPECT_DOUBLE_EQ(market[1], 11 * 1.2);
    EXPECT_DOUBLE_EQ(market[3], 67 * 1.2);
    t.tzxs = 0; // no adjustment
    EXPECT_DOUBLE_EQ((*adjustedBasisAmounts(t, 2))[0], 100);
}

TEST_F(EstTables, ReadyMixedConcreteNeedsAMixerAfterAMixOrAReadyMixedLine)
{
    // The order of the codes decides. A mixer line (70-5 with 21 to 24) counts only after a mix
    // line (26-5), so the same kinds of line give false in the first case and true in the second.
    // A line from 26-116 to 26-200 is enough by itself, while 26-115 is not. The codes are padded
    // with blanks, as in "26-  5- 3".
    const struct {
        const char* name;
        QStringList codes;
        bool expected;
    } cases[] = {
        {"mixer before the first mix", {"70-  5-22", "26-  5- 3", "50-  1- 1"}, false},
        {"mixer after a mix", {"26-  5- 3", "50-  1- 1", "70-  5-21"}, true},
        {"ready-mixed alone", {"50-  1- 1", "26-116- 1"}, true},
        {"ready-mixed upper class", {"26-200- 1"}, true},
        {"below the ready-mixed range", {"26-115- 1"}, false},
        {"mixer outside 21..24", {"26-  5- 3", "70-  5-25"}, false},
        {"no lines", {}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hasReadyMixedConcrete(c.codes), c.expected) << c.name;
}

// ----- Numbering and loading --------------------------------------------------

TEST_F(EstTables, RenumberingClosesGapsAndDropsOrphanLines)
{
    addTables({1, 2, 5});
    addMarkedLines(7, 3); // above the highest table
    // Table 5 is about to become number 3, so this line has to be gone before then; otherwise it
    // would turn up among the lines of T5.
    addMarkedLines(3, 1); // inside the numbering, without a table
    Result<RenumberReport> report = RenumberEstimateTables(project);
    ASSERT_TRUE(report.ok()) << report.status().text().toStdString();
    EXPECT_TRUE(report->renumbered);
    // Three lines of number 7 and one of number 3.
    EXPECT_EQ(report->orphanLinesDeleted, 4);
    EXPECT_EQ(tables(), numbered({"1:T1", "2:T2", "3:T5"}));
    EXPECT_EQ(lines(), numbered({"1:L1-1", "1:L1-2", "2:L2-1", "2:L2-2", "3:L5-1", "3:L5-2"}));
}

TEST_F(EstTables, RenumberingRepairsEveryNumberingThatIsNotOneToN)
{
    // The new order follows the old numbers, not the order of insertion: 9 is inserted before 4,
    // yet T4 becomes 1. With a table 0 each table moves to a number that the next one still holds
    // (0 to 1, 1 to 2), so the lines of two tables would run together if a step met numbers not
    // yet moved on.
    const struct {
        const char* name;
        std::vector<int> numbers;
        QStringList expected;
        bool renumbered;
    } cases[] = {
        {"first missing", {2, 3}, numbered({"1:T2", "2:T3"}), true},
        {"in order", {1, 2, 3}, numbered({"1:T1", "2:T2", "3:T3"}), false},
        {"a table 0", {0, 1, 2}, numbered({"1:T0", "2:T1", "3:T2"}), true},
        {"descending gaps", {9, 4}, numbered({"1:T4", "2:T9"}), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one project, so the rows of the previous case have to go first.
        run("delete from dejg");
        run("delete from data");
        for (int n : c.numbers) {
            addNamedTable(n, QStringLiteral("T%1").arg(n));
            addMarkedLines(n, 1);
        }
        Result<RenumberReport> report = RenumberEstimateTables(project);
        ASSERT_TRUE(report.ok());
        EXPECT_EQ(report->renumbered, c.renumbered);
        EXPECT_EQ(tables(), c.expected);
        // Every line went with its table.
        QStringList expectedLines;
        // Builds the expected line from the table text: "2:T9" gives the new number 2 and the old
        // number 9, hence "2:L9-1".
        for (const QString& t : c.expected)
            expectedLines.append(t.section(':', 0, 0) + ":L" + t.section(':', 1).mid(1) + "-1");
        EXPECT_EQ(lines(), expectedLines);
    }
}

// The load lists the tables as first read when this check finds nothing to
// renumber: it must see every case in which renumbering would change the file.
TEST_F(EstTables, NumberedInOrderSeesEveryFileThatRenumberingWouldChange)
{
    // A file counts as exact only if its tables are numbered 1 to n without gap or duplicate and
    // its lines, if there are any, all lie within 1 to n. A table without lines is no fault, as
    // {1, 2, 3} with lines for 1 and 3 shows.
    const struct {
        const char* name;
        std::vector<int> tables;
        std::vector<int> lineNumbers;
        bool exact;
    } cases[] = {
        {"no tables, no lines", {}, {}, true},
        {"1..n, no lines", {1, 2}, {}, true},
        {"1..n, lines inside", {1, 2, 3}, {1, 3}, true},
        {"a line above n", {1, 2}, {1, 3}, false},
        {"a line numbered 0", {1, 2}, {0, 2}, false},
        {"lines but no tables", {}, {1}, false},
        {"a gap", {1, 3}, {1}, false},
        {"a duplicate", {1, 1}, {1}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        run("delete from dejg");
        run("delete from data");
        for (int n : c.tables)
            addNamedTable(n, QStringLiteral("T%1").arg(n));
        for (int n : c.lineNumbers)
            addMarkedLines(n, 1);
        // Only the table numbers are passed in; the line numbers have to be read from the project.
        Result<bool> exact = numberedInOrder(project, c.tables);
        ASSERT_TRUE(exact.ok()) << exact.status().text().toStdString();
        EXPECT_EQ(*exact, c.exact);
        Result<RenumberReport> report = RenumberEstimateTables(project);
        ASSERT_TRUE(report.ok());
        // Both signs of a change count, because an orphan line can be deleted while no table needs
        // a new number. If the check said true in such a case, a load relying on it would skip a
        // needed renumbering.
        EXPECT_EQ(report->renumbered || report->orphanLinesDeleted > 0, !c.exact) << "the check and the renumbering agree";
    }
}

TEST_F(EstTables, DuplicateNumbersAreSplitAndTheLinesStayWithTheFirst)
{
    addTables({1, 2});
    // The two lines of number 2 carry nothing but that number, so they cannot be divided between
    // the two tables. T2 was inserted first and keeps them; T2b becomes table 3 and has none.
    addNamedTable(2, "T2b");
    ASSERT_TRUE(RenumberEstimateTables(project).ok());
    EXPECT_EQ(tables(), numbered({"1:T1", "2:T2", "3:T2b"}));
    EXPECT_EQ(lines(), numbered({"1:L1-1", "1:L1-2", "2:L2-1", "2:L2-2"}));
}

TEST_F(EstTables, LoadHoldsTheQuantityRoundedAndRowsInListForm)
{
    addNamedTable(1, "甲", "*", 2.456);
    addNamedTable(2, "乙", QVariant(), 0.5);
    pricing::PricingState pricing;
    TableSession session(pricing);
    ASSERT_TRUE(session.load(project).ok());
    // Session indexes count from 0 while gjbxh counts from 1, so index 0 is table 1 from here on.
    ASSERT_EQ(session.count(), 2);
    EXPECT_EQ(session.rowText(0), "1.*  甲");
    EXPECT_EQ(session.rowText(1), "2.   乙");
    EXPECT_DOUBLE_EQ(session.table(0).degcl, 2.46);
    EXPECT_DOUBLE_EQ(session.storedQuantity(0), 2.456);
    EXPECT_EQ(session.table(1).delx, "");
    // Loading rounds only the value held in memory. The file keeps 2.456, and storedQuantity()
    // gives access to it.
    EXPECT_DOUBLE_EQ(db::scalar(project, "select degcl from dejg where gjbxh=1").value().toDouble(), 2.456);
}

// ----- Rename -------------------------------------------------------------------

TEST_F(EstTables, RenameKeepsTheOldNameOnAnEmptyAnswerAndNoRestoresEverything)
{
    addTables({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    run("update dejg set delx='*' where gjbxh=12");
    pricing::PricingState pricing;
    TableSession session(pricing);
    ASSERT_TRUE(session.load(project).ok());
    // The backup that restoreBackup() returns to further down is the state at this point.
    session.beginTask();
    // An empty answer is reported as no change, and the name stays.
    EXPECT_FALSE(session.rename(2, ""));
    EXPECT_EQ(session.table(2).demc, "T3");
    EXPECT_TRUE(session.rename(11, "新名"));
    EXPECT_EQ(session.rowText(11), "12.* 新名");
    EXPECT_EQ(tables().at(11), "12:T12"); // the file keeps the old name until saved

    session.restoreBackup();
    EXPECT_EQ(session.rowText(11), "12.* T12");

    // This rename comes after the restore, so it is the only one left for the save: table 1 is
    // written as "首", and table 12 keeps "T12" although it had been renamed before.
    EXPECT_TRUE(session.rename(0, "首"));
    markCurrent();
    ASSERT_TRUE(saveNames(project, state.project, session.names()).ok());
    EXPECT_EQ(tables().at(0), "1:首");
    EXPECT_EQ(tables().at(11), "12:T12");
    EXPECT_EQ(qfid(), 0) << "the names and the stale fee result are written together";
    EXPECT_FALSE(state.project.feesCalculated);
}

// ----- Sort -------------------------------------------------------------------------

TEST_F(EstTables, SortMovesOfSixTables)
{
    // source and target are table numbers counted from 1, and order lists the old numbers by new
    // place. Moving 5 to 2 pushes 2, 3 and 4 down by one; moving 2 to 5 pulls 3, 4 and 5 up, so
    // the source ends exactly at the target place in both directions. Picking the same table twice
    // is accepted and changes nothing.
    const struct {
        int source, target;
        std::vector<int> order;
    } cases[] = {
        {5, 2, {1, 5, 2, 3, 4, 6}},
        {2, 5, {1, 3, 4, 5, 2, 6}},
        {3, 3, {1, 2, 3, 4, 5, 6}},
    };
    addTables({1, 2, 3, 4, 5, 6});
    pricing::PricingState pricing;
    TableSession session(pricing);
    for (const auto& c : cases) {
        // The sort has not been saved, so loading again brings back the order 1 to 6 for the next
        // case.
        ASSERT_TRUE(session.load(project).ok());
        session.beginTask();
        session.pickSortSource(c.source);
        EXPECT_TRUE(session.pickSortTarget(c.target));
        // The target completes the pair, so the session no longer waits for a second pick.
        EXPECT_FALSE(session.sortSecondPick());
        EXPECT_EQ(session.sortOrder(), c.order);
        for (int k = 0; k < 6; ++k) {
            EXPECT_EQ(session.table(k).demc, QStringLiteral("T%1").arg(c.order[size_t(k)]));
            // The number in the row text is that of the new place, while the name has moved with
            // the table.
            EXPECT_EQ(session.rowText(k), listRowText(k + 1, " ", QStringLiteral("T%1").arg(c.order[size_t(k)])));
        }
    }
}

TEST_F(EstTables, SortSaveRenumbersTablesLinesBillItemsAndCategories)
{
    addTables({1, 2, 3, 4, 5, 6});
    addBillItem(1, {5, 2, 0, 9});
    addBillItem(2, {1, 2, 3, 4, 5, 6});
    // Under the move below, '2,5' becomes 3 and 2, which is written in order and joined to "2-3".
    // '1-4' becomes 1, 3, 4, 5 and so "1,3-5", because place 2 now belongs to the old table 5.
    run("insert into qfhzb1 (gjbh1, gjbh2, gjbh3, qfid) values ('2,5', '1-4', 'x', 1)");
    pricing::PricingState pricing;
    TableSession session(pricing);
    ASSERT_TRUE(session.load(project).ok());
    session.beginTask();
    session.move(5, 2); // 5 -> 2, 2 -> 3, 3 -> 4, 4 -> 5
    ASSERT_TRUE(saveOrder(project, state.project, session.sortOrder()).ok());

    EXPECT_EQ(tables(), numbered({"1:T1", "2:T5", "3:T2", "4:T3", "5:T4", "6:T6"}));
    EXPECT_EQ(lines(), numbered({"1:L1-1", "1:L1-2", "2:L5-1", "2:L5-2", "3:L2-1", "3:L2-2", "4:L3-1", "4:L3-2",
                                 "5:L4-1", "5:L4-2", "6:L6-1", "6:L6-2"}));
    EXPECT_EQ(billTables(1), (std::vector<int>{2, 3, 0, 9})); // nothing after the first 0 is touched
    EXPECT_EQ(billTables(2), (std::vector<int>{1, 3, 4, 5, 2, 6}));
    EXPECT_EQ(category(1).toString(), "2-3");
    EXPECT_EQ(category(2).toString(), "1,3-5");
    EXPECT_EQ(category(3).toString(), "x"); // not a range list: left alone
    EXPECT_EQ(qfid(), 0) << "the new order and the stale fee result are written together";
}

TEST_F(EstTables, SortSaveWithoutAMoveChangesNothingAndAWrongOrderIsRefused)
{
    addTables({1, 2, 3});
    addBillItem(1, {3, 1});
    ASSERT_TRUE(saveOrder(project, state.project, {1, 2, 3}).ok());
    EXPECT_EQ(tables(), numbered({"1:T1", "2:T2", "3:T3"}));
    EXPECT_EQ(billTables(1), (std::vector<int>{3, 1}));

    // Table 1 appears twice and table 2 not at all, so the list is no rearrangement of the tables
    // and gives no number to table 2.
    EXPECT_FALSE(saveOrder(project, state.project, {1, 1, 3}).ok());
    EXPECT_FALSE(saveOrder(project, state.project, {1, 2}).ok()); // the file holds three
    EXPECT_EQ(tables(), numbered({"1:T1", "2:T2", "3:T3"}));
}

// ----- Quantities ---------------------------------------------------------------

TEST_F(EstTables, QuantityTaskAmountsAndSave)
{
    addNamedTable(1, "A", " ", 200, 100);
    addNamedTable(2, "B", " ", 3, 1);
    addNamedTable(3, "C", " ", 4, 0); // unit quantity 0
    // The three parts add up to the price: 10.0025 + 0.3 + 29.7975 = 40.1.
    run("update dejg set dejj=40.1, jjrgf=10.0025, jjclf=0.3, jjcjf=29.7975 where gjbxh=1");
    run("update dejg set dejj=7 where gjbxh in (2, 3)");
    run("update dejg set tzxs=1.05 where gjbxh=2");
    addBillItem(1, {1, 2});
    markCurrent();

    pricing::PricingState pricing;
    TableSession session(pricing);
    ASSERT_TRUE(session.load(project).ok());
    session.beginTask();
    session.beginQuantities();
    // The amounts of the whole quantity as the documents price the table:
    // the unit price to the cent (0.40 of 40.1 per 100), times the quantity,
    // in whole yuan: 80, not 80.2; each part the table's own rounded once
    // (labour 20.005, material 0.60, not 0.00 a unit times 200), the
    // largest, ship/machine, taking what the amount leaves.
    EXPECT_DOUBLE_EQ(session.quantityTotals(0).dejj, 80);
    EXPECT_DOUBLE_EQ(session.quantityTotals(0).jjrgf, 20);
    EXPECT_DOUBLE_EQ(session.quantityTotals(0).jjclf, 1);
    // Rounded by itself, 29.7975 / 100 x 200 = 59.595 would give 60, and the parts would add up to
    // 81. As the remainder it is 80 - 20 - 1 = 59.
    EXPECT_DOUBLE_EQ(session.quantityTotals(0).jjcjf, 59);
    // With the adjustment coefficient: 7 x 1.05 = 7.35 a unit, 22 for 3.
    EXPECT_DOUBLE_EQ(session.quantityTotals(1).dejj, 22);
    EXPECT_DOUBLE_EQ(session.quantityTotals(2).dejj, 0); // no unit quantity: nothing

    EXPECT_FALSE(session.enterQuantity(1, 3)); // unchanged: not marked
    // A quantity that would not keep the table's amounts to the cent is not taken.
    for (const double q : {99999999999999999.0, 3e12}) { // 3e12 x 7 passes the limit
        EXPECT_FALSE(session.quantityFits(1, q).ok()) << q;
        EXPECT_FALSE(session.enterQuantity(1, q)) << q;
    }
    // quantityFits() only asks and enters nothing, so index 1 is still unmarked in the check of
    // quantityChanged() below.
    EXPECT_TRUE(session.quantityFits(1, 1e12).ok());
    EXPECT_TRUE(session.enterQuantity(0, 250));
    EXPECT_DOUBLE_EQ(session.quantityTotals(0).dejj, 100); // 250 x 0.40
    EXPECT_DOUBLE_EQ(session.table(0).dejj, 40.1); // the unit price stays
    EXPECT_TRUE(session.enterQuantity(2, 2.456));  // taken although the unit quantity is 0
    EXPECT_DOUBLE_EQ(session.quantityTotals(2).dejj, 0);
    // Index 1 was given its own quantity and then two that were refused; none of these leaves a
    // mark.
    EXPECT_EQ(session.quantityChanged(), (std::vector<bool>{true, false, true}));

    // The session still holds 3 for this table, so a save that wrote all quantities would replace
    // the 99.
    run("update dejg set degcl=99 where gjbxh=2"); // an unmarked table is not written
    ASSERT_TRUE(saveQuantities(project, state.project, session.quantities(), session.quantityChanged()).ok());
    Result<QSqlQuery> q = db::exec(project, "select degcl from dejg order by gjbxh");
    std::vector<double> stored;
    while (q->next())
        stored.push_back(q->value(0).toDouble());
    EXPECT_EQ(stored, (std::vector<double>{250, 99, 2.456}));
    EXPECT_EQ(qfid(), 0);
    EXPECT_EQ(gljfxId(), 0);
    EXPECT_FALSE(state.project.feesCalculated);
    EXPECT_FALSE(state.project.labourAnalysisDone);
    // The bill item follows the new quantities: 0.40 x 250 + 7.35 x 99.
    EXPECT_DOUBLE_EQ(billAmounts(1)[0], 0.40 * 250 + 7.35 * 99);
}

// A quantity typed and then typed back to the one stored is marked as
// entered, yet the save writes nothing and the results stay current.
TEST_F(EstTables, AQuantityTypedBackToTheStoredOneMarksNothing)
{
    addNamedTable(1, "A", " ", 2.125, 1);
    markCurrent();
    // The quantity is marked as changed but equals the stored one. The save compares it with the
    // file, finds nothing to write and leaves qfid at 1.
    ASSERT_TRUE(saveQuantities(project, state.project, {2.125}, {true}).ok());
    EXPECT_EQ(qfid(), 1);
    EXPECT_TRUE(state.project.feesCalculated);
    // The same call with a different value does write and does make the fee result stale, which
    // shows that the first call was not simply ignored.
    ASSERT_TRUE(saveQuantities(project, state.project, {2.5}, {true}).ok());
    EXPECT_EQ(qfid(), 0);
    EXPECT_DOUBLE_EQ(db::scalar(project, "select degcl from dejg where gjbxh=1").value().toDouble(), 2.5);
}

TEST_F(EstTables, QuantitySaveThatFailsLeavesTheFileAsItWas)
{
    addNamedTable(1, "A", " ", 2, 1);
    addNamedTable(2, "B", " ", 2, 0);
    // Item 1 refers only to table 2, whose quantity is not even marked. The change of table 1 from
    // 2 to 5 could be stored by itself, but the failing amounts of the item must undo it along
    // with the flags.
    addBillItem(1, {2}); // its amounts cannot be computed: unit quantity 0
    markCurrent();
    EXPECT_FALSE(saveQuantities(project, state.project, {5, 2}, {true, false}).ok());
    EXPECT_DOUBLE_EQ(db::scalar(project, "select degcl from dejg where gjbxh=1").value().toDouble(), 2);
    EXPECT_EQ(qfid(), 1);
}

// ----- Deletion --------------------------------------------------------------------

TEST_F(EstTables, DeletingTwoAndThreeOfFive)
{
    addTables({1, 2, 3, 4, 5});
    addBillItem(1, {1, 2, 3, 4, 5});
    // 3 and 2 are deleted, 5 becomes 3, and the 0 ends the list, so the 7 behind it keeps its
    // number but moves up with the 0: {3, 0, 7}.
    addBillItem(2, {3, 2, 5, 0, 7});
    run("insert into qfhzb1 (gjbh1, gjbh2, gjbh3, qfid) values ('1-5', '2,3', '4', 1)");
    // The qfhzb1 row with its flag already exists, so markCurrent() would add a second one.
    run("update info set gljfx_id=1");
    state.project.feesCalculated = state.project.labourAnalysisDone = true;

    // The numbers are given in descending order; the caller need not sort them.
    ASSERT_TRUE(deleteTables(project, state.project, {3, 2}).ok());
    EXPECT_EQ(tables(), numbered({"1:T1", "2:T4", "3:T5"}));
    EXPECT_EQ(lines(), numbered({"1:L1-1", "1:L1-2", "2:L4-1", "2:L4-2", "3:L5-1", "3:L5-2"}));
    EXPECT_EQ(billTables(1), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(billTables(2), (std::vector<int>{3, 0, 7})); // adjacent deleted entries both go
    EXPECT_EQ(category(1).toString(), "1-3");
    EXPECT_TRUE(category(2).isNull()); // every table of the category was deleted
    EXPECT_EQ(category(3).toString(), "2");
    EXPECT_EQ(qfid(), 0);
    EXPECT_EQ(gljfxId(), 0);
    EXPECT_FALSE(state.project.feesCalculated);
    EXPECT_FALSE(state.project.labourAnalysisDone);
}

TEST_F(EstTables, DeletingEveryTableEmptiesTheBillItems)
{
    addTables({1, 2});
    addBillItem(1, {1, 2});
    ASSERT_TRUE(deleteTables(project, state.project, {1, 2}).ok());
    EXPECT_TRUE(tables().isEmpty());
    EXPECT_TRUE(lines().isEmpty());
    // A bill item that has lost its last table is removed with it instead of staying as an empty
    // row.
    EXPECT_EQ(db::scalar(project, "select count(*) from fbgc").value().toInt(), 0);
    EXPECT_EQ(qfid(), 0); // the fee summary gained its row with the flag
}

TEST_F(EstTables, DeletionThatFailsLeavesTheFileAsItWas)
{
    addTables({1, 2, 3});
    run("update dejg set degclsl=0 where gjbxh=3"); // the bill item's sums cannot be computed
    // The item does not use the table to be deleted, but its table 3 would become 2. Its sums fail
    // on the unit quantity of 0, and then the deletion of table 1 must not remain either.
    addBillItem(1, {3});
    markCurrent();
    EXPECT_FALSE(deleteTables(project, state.project, {1}).ok());
    EXPECT_EQ(tables(), numbered({"1:T1", "2:T2", "3:T3"}));
    EXPECT_EQ(billTables(1), (std::vector<int>{3}));
    EXPECT_EQ(qfid(), 1);
}

// ----- Range lists and bill lists under a map -----------------------------------------

TEST_F(EstTables, RangeListsFollowTheNewNumbers)
{
    // Tables 2 and 3 of five deleted: 1 -> 1, 4 -> 2, 5 -> 3; numbers beyond
    // the last table (tables still to come) move down by two.
    const NumberMap deletion = {0, 1, 0, 0, 2, 3};
    // The result is sorted and neighbours are joined: "8,1" gives 1 and 6, and "4 , 1" gives 2 and
    // 1, hence "1-2". A number 0 and a range running backwards contribute nothing. An empty result
    // means a proper list with no table left, whereas nullopt means the text is no range list; the
    // sort save leaves such a text as it is.
    const struct {
        const char* text;
        std::optional<QString> expected;
    } cases[] = {
        {"1-5", "1-3"},       {"1-5,8", "1-3,6"}, {"2,3", ""},        {"8,1", "1,6"},
        {"5-1", ""},          {"4 , 1", "1-2"},   {"0,1", "1"},       {"1-999999999", "1-999999997"},
        {"a", std::nullopt},  {"1,,2", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(remapRangeList(c.text, deletion), c.expected) << c.text;
    // 5 becomes 3, 2 and 3 drop out, 1 stays, and the 0 ends the list, so the 4 behind it is not
    // in the result.
    EXPECT_EQ(remapTableList({5, 2, 3, 1, 0, 4}, deletion), (std::vector<int>{3, 1}));

    // Six tables, 5 moved to place 2: tables still to come keep their numbers.
    const NumberMap sort = {0, 1, 3, 4, 5, 2, 6};
    EXPECT_EQ(remapRangeList("5,7-9", sort), "2,7-9");
    EXPECT_EQ(remapRangeList("1-99", sort), "1-99");
    // Unlike the range list above, a bill item's list drops a number beyond the last table: 5
    // becomes 2, 2 becomes 3, and 9 goes.
    EXPECT_EQ(remapTableList({5, 2, 9}, sort), (std::vector<int>{2, 3}));
}

// ----- Copy, fee-run checks ----------------------------------------------------------

TEST_F(EstTables, CopyMakesANewTableWithAllLinesInOrder)
{
    addTables({1, 2, 3}, 3);
    // Gives columns of table 3 values that differ from those of the other tables, so a column left
    // out of the copy would show.
    run("update dejg set degcl=2.456, yl1='Y12,F3', delx='*', wh=1, tzxs=1.2 where gjbxh=3");
    run("update data set ljmc='改过', kh=1 where ljbh='L3-2'");
    // Results stored as current before the copy: a new table makes both stale.
    run("insert into qfhzb1 (qfid) values (1)");
    run("update info set gljfx_id=1");
    state.project.feesCalculated = true;
    state.project.labourAnalysisDone = true;
    Result<LoadedTable> copy = copyTable(project, state.project, 3, 4);
    ASSERT_TRUE(copy.ok()) << copy.status().text().toStdString();
    EXPECT_EQ(db::scalar(project, "select qfid from qfhzb1").value().toInt(), 0);
    EXPECT_EQ(db::scalar(project, "select gljfx_id from info").value().toInt(), 0);
    EXPECT_FALSE(state.project.feesCalculated);
    EXPECT_FALSE(state.project.labourAnalysisDone);
    EXPECT_EQ(copy->totals.gjbxh, 4);
    EXPECT_EQ(copy->totals.demc, "T3");
    // The copy's quantity is the one stored, as typed.
    EXPECT_DOUBLE_EQ(copy->storedQuantity, 2.456);
    EXPECT_DOUBLE_EQ(db::scalar(project, "select degcl from dejg where gjbxh=4").value().toDouble(), 2.456);
    // The four values run together as "Y12,F3", "*", "1" and "1.2".
    EXPECT_EQ(db::scalar(project, "select yl1 || delx || wh || tzxs from dejg where gjbxh=4").value().toString(),
              "Y12,F3*11.2");
    // The three source tables have three lines each, so the lines of table 4 start at index 9.
    EXPECT_EQ(lines().mid(9), numbered({"4:L3-1", "4:L3-2", "4:L3-3"}));
    EXPECT_EQ(db::scalar(project, "select ljmc || kh from data where gjbxh=4 and ljsx=2").value().toString(), "改过1");

    EXPECT_FALSE(copyTable(project, state.project, 1, 4).ok()); // the number is taken
    EXPECT_FALSE(copyTable(project, state.project, 9, 5).ok()); // no such source
    // Table 1 exists and 513 is not in use, so it is the number itself that is refused.
    EXPECT_FALSE(copyTable(project, state.project, 1, 513).ok());
    // Three tables and one copy: the refused calls left no row behind.
    EXPECT_EQ(tables().size(), 4);
}

TEST_F(EstTables, FeeRunRefusals)
{
    // The value is the message for the user, and an empty text means that the fee run may start. A
    // project without tables has its own message; otherwise the tables with quantity 0 are
    // counted, here 1 and 3.
    EXPECT_EQ(feeRunRefusal(project).value(), "没有定额输入!");
    addTables({1, 2, 3});
    run("update dejg set degcl=0 where gjbxh in (1, 3)");
    EXPECT_EQ(feeRunRefusal(project).value(), "有2个估价表工程量为0，请先输入工程量");
    run("update dejg set degcl=1");
    EXPECT_EQ(feeRunRefusal(project).value(), "");
}

// ----- Report picks ----------------------------------------------------------------------

TEST_F(EstTables, TickingTwiceRestoresTheRowExactly)
{
    addTables({1, 2});
    pricing::PricingState pricing;
    TableSession session(pricing);
    ASSERT_TRUE(session.load(project).ok());
    // Ticks are kept by kind of report: this code fills tablesToPrint(), while UnitAnalysis
    // further down fills selectedTables(). A row shows its tick only when it is displayed for the
    // matching code.
    session.toggleTick(1, output::Code::EstimateTable);
    EXPECT_EQ(session.displayText(1, output::Code::EstimateTable), "√2.   T2");
    EXPECT_TRUE(session.tablesToPrint()[1]);
    EXPECT_EQ(session.displayText(1, output::Code::UnitValuation), "2.   T2"); // another pick's list
    session.toggleTick(1, output::Code::EstimateTable);
    EXPECT_EQ(session.displayText(1, output::Code::EstimateTable), "2.   T2");
    EXPECT_FALSE(session.tablesToPrint()[1]);
    session.toggleTick(0, output::Code::UnitAnalysis);
    EXPECT_TRUE(session.selectedTables()[0]);
    session.toggleTick(0, output::Code::UnitValuationView); // the one-table view ticks nothing
    // If the view took part in the ticking, this second toggle of index 0 would have removed the
    // tick.
    EXPECT_TRUE(session.selectedTables()[0]);
    session.clearTicks();
    EXPECT_FALSE(session.selectedTables()[0]);
}
