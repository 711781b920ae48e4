/*
 * Tests the pricing of an estimate table from its stored lines, and the pass that re-prices a
 * whole project. The small tests put a few lines into a project file, reprice one table and
 * compare three results: the prices written back to the lines, the twelve amounts of the table in
 * the file, and the same amounts in the pricing state. Later tests run inside a caller's
 * transaction and check what reaches the file after a commit, a rollback or a refused write. The
 * last two tests price copies of a generated large project in two ways and require identical rows.
 */
#include "estimate/repricing.h"

#include "estimate/subworks.h"
#include "largestproject.h"
#include "projectfixture.h"

#include <QFile>
#include <QSqlRecord>

using namespace pricing;

namespace {

using Amounts = std::array<double, 12>;

// Keeps the texts in the order they arrive, so that a test can compare the full list of messages.
// Progress values are dropped.
class RecordingProgress : public Progress {
public:
    void setText(const QString& text) override { texts.append(text); }
    void setValue(int, int) override {}
    QStringList texts;
};

// The twelve amounts are three totals (base, market, comparison), followed by labour, material and
// machine at base price, the same three at market price and the same three at comparison price.
// The tolerance absorbs binary rounding in the sums.
void expectAmounts(const Amounts& actual, const Amounts& expected)
{
    for (size_t i = 0; i < 12; ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-9) << "amount " << i;
}

// Googletest builds a new fixture object for each test, so every test starts with its own pricing
// state and an empty list of texts.
class Repricing : public ProjectFixture {
protected:
    // The mix price argument is left at its default, under which a mix line gets new market and
    // comparison prices and keeps its base price.
    Status reprice(int gjbxh) { return UpdateEstTablePrices(project, gjbxh, state, progress); }

    PricingState state;
    RecordingProgress progress;
};

} // namespace

TEST_F(Repricing, ConcreteFamiliesAndMortarTablesAreMixLines)
{
    // The cases sit at the edges of the accepted families: 20 is in and 21 is out, 37 is out and
    // 38 is in, 43 is in and 44 is out. 26-114 must not be taken for family 1 because of its first
    // digit, and "26-  1" is enough without a third part.
    const struct {
        const char* code;
        bool mix;
    } cases[] = {
        {"26-  1-13", true},  {"26-  9- 7", true},  {"26- 20- 4", true},  {"26- 38- 5", true},
        {"26- 43- 2", true},  {"26- 21- 1", false}, {"26- 37- 1", false}, {"26- 44- 1", false},
        {"26-114- 1", false}, {"26-116- 3", false}, {"26-  0- 1", false}, {"27- 46- 1", false},
        {"26-  1", true},     {"26-", false},       {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isMixLine(QString::fromUtf8(c.code)), c.mix) << "'" << c.code << "'";
}

TEST_F(Repricing, TableIsPricedFromItsStoredLinesMixesAndPercentages)
{
    // The values of a line are its code, quantity, base, market and comparison price. The 10 after
    // them marks a component of the mix line above, and the 1 in the next place marks a bracketed
    // line.
    addTable({1, 10, 1, 1, 0, {}});
    addLines(1, {
                    {"50-  1- 1", 2.5, 10, 12, 11},
                    {" 1-  5- 1", 0.5, 100, 120, 110},
                    {"26-  9- 7", 1.2, 200, 0, 0},         // market and comparison from its components
                    {" 4-  1- 4", 0.3, 0, 100, 90, 10},
                    {" 5-  9- 1", 0.5, 0, 50, 40, 10},
                    {" 5- 60- 1", 0.2, 0, 0, 10, 10},
                    {"27- 46- 1", 5, 1, 1, 1},              // 5 % of the materials above
                    {"60-  7- 3", 0.5, 600, 700, 650},
                    {"70- 11-35", 2},                       // 2 % of the ship/machine above
                    {"27- 47- 1", 10, 7, 7, 7, 0, 1},       // bracketed: neither counted nor priced
                    {"55-  1- 1", 1, 100, 100, 100},        // no class
                });
    // Another table that must stay as it is.
    addTable({2, 1, 1, 1, 0, {1, 1, 1}});
    // Pricing this table by mistake would show: its mix line would go from 5 to the component's
    // 100 and 90.
    addLines(2, {{"26-  9- 7", 1, 5, 5, 5}, {" 4-  1- 4", 1, 0, 100, 90, 10}});

    ASSERT_TRUE(reprice(1).ok());

    // Mix line: 0.3 x 100 + 0.5 x 50 + 0.2 x 0 = 55.00; 27 + 20 + 2 = 49.00; base kept.
    EXPECT_EQ(linePrices(1, 3), (Prices{200, 55, 49}));
    // Components are input to the mix price. They are read for the sum and not rewritten.
    EXPECT_EQ(linePrices(1, 4), (Prices{0, 100, 90})) << "component prices stay";
    // Materials 50 + 240 | 60 + 66 | 55 + 58.8, then 5 %.
    EXPECT_EQ(linePrices(1, 7), (Prices{14.50, 6.30, 5.69}));
    // 2 % of the machine amounts 0.5 x 600, 0.5 x 700 and 0.5 x 650, that is of 300, 350 and 325.
    EXPECT_EQ(linePrices(1, 9), (Prices{6, 7, 6.5}));
    // Had the bracketed percentage line been priced, its sevens would have been replaced by 10 %
    // of a group.
    EXPECT_EQ(linePrices(1, 10), (Prices{7, 7, 7}));

    // Base: labour 2.5 x 10 = 25, material 290 + 14.5 = 304.5, machine 300 + 6 = 306, together
    // 635.5. The line without a class and the bracketed line add nothing; either would change the
    // totals.
    const Amounts expected = {635.5, 519.3, 478.49, 25, 304.5, 306, 30, 132.3, 357, 27.5, 119.49, 331.5};
    expectAmounts(tableAmounts(1), expected);
    // Tables are numbered from 1 and the array in memory from 0, so table 1 is entry 0.
    expectAmounts(state.tables[0].amounts(), expected);
    EXPECT_EQ(progress.texts, QStringList{"更新估价表单价"});
    // The sums stay with this table for the caller.
    EXPECT_DOUBLE_EQ(state.classTotals.materialJj, 304.5);
    // 350 for the ship plus the 7 its percentage line adds, at market price.
    EXPECT_DOUBLE_EQ(state.classTotals.machineScj, 357);
    EXPECT_TRUE(state.specialLineFlagA);
    EXPECT_TRUE(state.specialLineFlagB);

    // The second table shares the file with the first, so this guards against an update that is
    // not limited to one table number.
    EXPECT_EQ(linePrices(2, 1), (Prices{5, 5, 5}));
    expectAmounts(tableAmounts(2), {1, 1, 1});
}

TEST_F(Repricing, PercentageLinesStoreTheAmountTheyAddToTheirGroup)
{
    addTable({1, 1, 1, 1, 0, {}});
    // The percentage stands in the quantity field. The first group is 1 x 150 + 2 x 25 = 200, so
    // the BC001 line has to count as material as well.
    addLines(1, {
                    {" 1-  5- 1", 1, 150, 150, 150},
                    {"BC001", 2, 25, 25, 25},
                    {"27- 46- 1", 5},               // 5 % of 200.00
                    {" 1- 40- 1", 1, 40, 40, 40},   // second group
                    {"27- 47- 1", 10},              // 10 % of the second group
                    {"27- 23- 2", 10},              // 10 % of 44.00
                });
    ASSERT_TRUE(reprice(1).ok());
    // The price field receives the amount itself, 5 % of 200, and the quantity of 5 is not
    // multiplied in again when the table is summed.
    EXPECT_EQ(linePrices(1, 3)[0], 10.00);
    // The group starts anew after the first percentage line: 10 % of 40, not of 250.
    EXPECT_EQ(linePrices(1, 5)[0], 4.00);
    // This line also takes in the amount of the percentage line directly above it: 40 + 4 = 44,
    // and 10 % of that is 4.40.
    EXPECT_EQ(linePrices(1, 6)[0], 4.40);
    // Each percentage amount enters the material sum once, which gives 258.40.
    EXPECT_DOUBLE_EQ(tableAmounts(1)[4], 200 + 10 + 40 + 4 + 4.4);
}

TEST_F(Repricing, FirstMaterialPercentageOfTheWorkedExample)
{
    addTable({1, 1, 1, 1, 0, {}});
    // The quantity counts before the percentage is taken: 2 x 100 = 200, and 5 % of it is 10.
    // Without the quantity the line would get 5.
    addLines(1, {{" 1-  5- 1", 2, 100, 0, 0}, {"27- 46- 1", 5}});
    ASSERT_TRUE(reprice(1).ok());
    EXPECT_EQ(linePrices(1, 2)[0], 10.00);
    EXPECT_DOUBLE_EQ(tableAmounts(1)[4], 210.00);
}

TEST_F(Repricing, ReadyMixedLineKeepsItsPricesAndItsComponentsStayUncounted)
{
    addTable({1, 1, 1, 1, 0, {}});
    // Code 26-114 is not a mix line, although component lines follow it.
    addLines(1, {
                    {"26-114- 1", 1, 300, 310, 305},
                    {" 4-  1- 4", 0.4, 0, 480, 460, 10},
                    {" 5-  9- 1", 0.6, 0, 95, 88, 10},
                });
    ASSERT_TRUE(reprice(1).ok());
    // Summed from the components, the market price would become 0.4 x 480 + 0.6 x 95 = 249 instead
    // of the stored 310.
    EXPECT_EQ(linePrices(1, 1), (Prices{300, 310, 305}));
    // All of it is material from the first line. Components stay out of the sums because their
    // amount is already part of the price of the line above.
    expectAmounts(tableAmounts(1), {300, 310, 305, 0, 300, 0, 0, 310, 0, 0, 305, 0});
}

TEST_F(Repricing, MixLineWithoutComponentsKeepsItsStoredPrices)
{
    addTable({1, 1, 1, 1, 0, {}});
    // Neither mix line has a component: the first is followed by an ordinary material, the last by
    // the end of the list. Taking the empty sum as a price would set both to 0.
    addLines(1, {
                    {"26- 38- 5", 1, 100, 123.45, 120},  // mortar stored without components
                    {" 1-  5- 1", 1, 10, 10, 10},
                    {"26-  1- 1", 2, 10, 11, 12},        // mix line standing last
                });
    ASSERT_TRUE(reprice(1).ok());
    EXPECT_EQ(linePrices(1, 1), (Prices{100, 123.45, 120}));
    EXPECT_EQ(linePrices(1, 3), (Prices{10, 11, 12}));
    // Market: 123.45 + 10 + 2 x 11 = 155.45. Both mix lines count with their stored prices.
    expectAmounts(tableAmounts(1), {130, 155.45, 154, 0, 130, 0, 0, 155.45, 0, 0, 154, 0});
}

TEST_F(Repricing, TableWithoutCountedLinesStoresZeros)
{
    // Twelve different non-zero values, so that an amount left unwritten is seen.
    const Amounts stale = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    addTable({1, 1, 1, 1, 0, stale});
    addTable({2, 1, 1, 1, 0, stale});
    // Table 1 has no lines at all. Table 2 has a bracketed line and a component without a mix line
    // above it, and neither may count.
    addLines(2, {{"50-  1- 1", 1, 10, 10, 10, 0, 1}, {" 4-  1- 4", 1, 5, 5, 5, 10}});
    // The state is filled with the old amounts too, since an early return for an empty table could
    // clear the file and leave the memory as it was.
    state.tables[0].setAmounts(stale);
    state.tables[1].setAmounts(stale);
    for (int n : {1, 2}) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(reprice(n).ok());
        EXPECT_EQ(tableAmounts(n), Amounts{});
        EXPECT_EQ(state.tables[static_cast<size_t>(n - 1)].amounts(), Amounts{});
    }
}

TEST_F(Repricing, TheSplitLineIsOffshoreWhenTheLineOrItsTableSaysSo)
{
    // Offshore raises the labour share by a tenth, from 28 to 30.8, and the total with it. With
    // both marks set the raise still applies once; twice would give 33.88.
    const struct {
        int tableWh;
        int lineWh;
        double total;
        double labour;
    } cases[] = {{0, 0, 100, 28}, {1, 0, 102.8, 30.8}, {0, 1, 102.8, 30.8}, {1, 1, 102.8, 30.8}};
    int gjbxh = 0;
    for (const auto& c : cases) {
        // Every case gets a table of its own, so no result depends on the one before.
        ++gjbxh;
        addTable({gjbxh, 1, 1, 1, c.tableWh, {}});
        // The line has no prices. Its quantity of 100 is itself the amount that is split into
        // labour 28, material 35 and machine 37.
        addLines(gjbxh, {{"27- 52- 1", 100, 0, 0, 0, 0, 0, c.lineWh}});
        ASSERT_TRUE(reprice(gjbxh).ok());
        SCOPED_TRACE(testing::Message() << "table wh " << c.tableWh << ", line wh " << c.lineWh);
        expectAmounts(tableAmounts(gjbxh), {c.total, c.total, c.total, c.labour, 35, 37, c.labour, 35, 37, c.labour,
                                            35, 37});
    }
}

TEST_F(Repricing, LinesAreTakenInTheirRunningOrderWhateverTheGaps)
{
    // The second argument of addLine is the running number. The percentage line is stored first
    // but numbered last, so reading in storage order would find nothing above it to take 10 % of.
    addTable({1, 1, 1, 1, 0, {}});
    // Written out of order, with gaps as a haul rewrite leaves them.
    addLine(1, 9, {"27- 46- 1", 10});
    addLine(1, 2, {" 1-  5- 1", 1, 100, 100, 100});
    addLine(1, 5, {" 1- 40- 1", 1, 50, 50, 50});
    ASSERT_TRUE(reprice(1).ok());
    // 10 % of 100 + 50. The result goes back to running number 9, so lines must be written by
    // their number and not by their position in the list.
    EXPECT_EQ(linePrices(1, 9), (Prices{15, 15, 15}));
    EXPECT_EQ(tableAmounts(1)[0], 165);
}

TEST_F(Repricing, FailureLeavesFileAndMemoryAsTheyWere)
{
    // Table numbers run from 1 to kTableEntries. Number 3 lies in the range but has no row, while
    // the next two lie just outside it.
    EXPECT_FALSE(reprice(3).ok()) << "a table that does not exist";
    EXPECT_FALSE(reprice(0).ok());
    EXPECT_FALSE(reprice(kTableEntries + 1).ok());

    const Amounts before = {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9};
    addTable({1, 1, 1, 1, 0, before});
    // A successful run would change both the mix line (to 100 and 90) and the percentage line (to
    // 10, 5 and 4.5), so a partial write would show in either.
    addLines(1, {{"26-  9- 7", 1, 200, 0, 0}, {" 4-  1- 4", 1, 0, 100, 90, 10}, {"27- 46- 1", 5}});
    state.tables[0].setAmounts(before);
    // The trigger refuses the update of the table row while leaving line updates possible, so the
    // failure strikes in the middle of the work. Line prices written by then have to be taken
    // back.
    run("create trigger refuse before update on dejg begin select raise(abort, 'disk full'); end");
    EXPECT_FALSE(reprice(1).ok());
    EXPECT_EQ(linePrices(1, 1), (Prices{200, 0, 0}));
    EXPECT_EQ(linePrices(1, 3), (Prices{0, 0, 0}));
    EXPECT_EQ(tableAmounts(1), before);
    // The amounts in memory may be replaced only once the file has accepted the new ones.
    EXPECT_EQ(state.tables[0].amounts(), before);

    run("drop trigger refuse");
    // The same call with the same state succeeds once the obstacle is gone, so the failed run left
    // nothing behind that blocks a repeat.
    ASSERT_TRUE(reprice(1).ok());
    EXPECT_EQ(linePrices(1, 1), (Prices{200, 100, 90}));
}

TEST_F(Repricing, TablesAreRepricedInsideTheCallersTransaction)
{
    addTable({1, 1, 1, 1, 0, {}});
    addTable({2, 1, 1, 1, 0, {}});
    addLines(1, {{"50-  1- 1", 1, 10, 10, 10}});
    addLines(2, {{"50-  1- 1", 1, 20, 20, 20}});
    addBillItem(1, {1, 2});
    NullProgress quiet;
    {
        // Both functions succeed inside a transaction that is already open. Their own success must
        // not make the work permanent; that is decided by the outer transaction.
        db::Transaction all(project, "re-price all");
        ASSERT_TRUE(UpdateEstTablePrices(project, 1, state, quiet).ok());
        ASSERT_TRUE(RepriceProject(project, state, quiet, MixPrices::MarketAndComparison).ok());
        // Dropped without commit: nothing reaches the file.
    }
    EXPECT_EQ(tableAmounts(1)[0], 0);
    EXPECT_EQ(billAmounts(1)[0], 0);
    {
        db::Transaction all(project, "re-price all");
        Result<std::vector<int>> repriced = RepriceProject(project, state, quiet, MixPrices::MarketAndComparison);
        ASSERT_TRUE(repriced.ok());
        // The result lists the numbers of the repriced tables in ascending order.
        EXPECT_EQ(*repriced, (std::vector<int>{1, 2}));
        ASSERT_TRUE(all.commit().ok());
    }
    EXPECT_EQ(tableAmounts(1)[0], 10);
    EXPECT_EQ(tableAmounts(2)[0], 20);
    // 10 + 20. The sums are written in the same transaction as the tables, so old table amounts of
    // 0 would show here.
    EXPECT_EQ(billAmounts(1)[0], 30) << "the bill item sums the amounts just computed";
}

TEST_F(Repricing, WholeProjectPassFailsAsTheBillItemsRuleDoes)
{
    NullProgress quiet;
    addTable({1, 1, 1, 1, 0, {}});
    addLines(1, {{"50-  1- 1", 1, 10, 10, 10}});
    // Table 7 does not exist, so the bill item refers to a missing table.
    addBillItem(1, {1, 7});
    Status missing = RepriceProject(project, state, quiet, MixPrices::AllPrices).status();
    EXPECT_FALSE(missing.ok());
    // The user must read the same message whichever function finds the missing table, so the texts
    // are compared with each other and not with a fixed one.
    EXPECT_EQ(missing.userText(), SubWorksTotals(project, {1, 7}).status().userText());
    // The broken bill item has to go first, or its error could hide the one expected next.
    run("delete from fbgc");
    addBillItem(1, {1});
    run("update dejg set tzxs=null");
    EXPECT_EQ(RepriceProject(project, state, quiet, MixPrices::AllPrices).status().code(), 94);
    // The coefficient is put back to 1, so that the zero in degclsl is the one thing left to fail
    // on.
    run("update dejg set tzxs=1, degclsl=0");
    EXPECT_EQ(RepriceProject(project, state, quiet, MixPrices::AllPrices).status().code(), 11);
}

namespace {

// Every column of every row of `dejg`, `data` and `fbgc`, doubles to the bit.
QStringList fileRows(const QSqlDatabase& file)
{
    QStringList rows;
    for (const char* table : {"dejg", "data", "fbgc"}) {
        // Sorting by rowid makes the lists comparable position by position.
        Result<QSqlQuery> q = db::exec(file, QStringLiteral("select * from %1 order by rowid").arg(QLatin1String(table)));
        EXPECT_TRUE(q.ok());
        while (q.ok() && q->next()) {
            QStringList fields;
            for (int c = 0; c < q->record().count(); ++c) {
                const QVariant v = q->value(c);
                // Seventeen significant digits are enough to tell any two different doubles apart,
                // which the shorter default text would not do.
                fields << (v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'g', 17) : v.toString());
            }
            rows << QLatin1String(table) + QLatin1Char(':') + fields.join(QLatin1Char('|'));
        }
    }
    return rows;
}

// A fresh copy of the generated largest project, open as "copy".
Result<QSqlDatabase> openCopy(const QString& generated, const QString& copy)
{
    // QFile::copy does not overwrite an existing file, so a copy left by the previous round has to
    // be removed first.
    QFile::remove(copy);
    if (!QFile::copy(generated, copy))
        return Status::failure(QStringLiteral("copy"), copy);
    return db::open(QStringLiteral("copy"), copy);
}

void expectSameRows(const QStringList& a, const QStringList& b)
{
    // The sizes are checked first because the loop indexes both lists. An ASSERT leaves this
    // function at the first difference, which keeps the output short on a large project.
    ASSERT_EQ(a.size(), b.size());
    for (qsizetype i = 0; i < a.size(); ++i)
        ASSERT_EQ(a[i].toStdString(), b[i].toStdString());
}

} // namespace

// The whole-project pass and the one-table path (a table at a time, the bill
// items read back from the file) leave the largest project identical, in both
// ways of summing the mixes: every column of every row of `dejg`, `data` and
// `fbgc`, doubles to the bit, and the amounts kept in memory.
TEST_F(Repricing, AgreesWithTheOneTablePathOnTheLargestProject)
{
    fixtures::WorkDir dir;
    ASSERT_TRUE(projectgen::generateLargestProject(fixtures::programDir(), dir.path(), QStringLiteral("BIG")).ok());
    const QString generated = resultfile::path(dir.path(), QStringLiteral("BIG"));
    NullProgress quiet;
    for (MixPrices mixPrices : {MixPrices::MarketAndComparison, MixPrices::AllPrices}) {
        SCOPED_TRACE(mixPrices == MixPrices::AllPrices ? "all prices" : "market and comparison");
        QStringList rows[2];
        // One state per path, so neither can profit from amounts the other left in memory.
        PricingState states[2];
        for (int path = 0; path < 2; ++path) {
            Result<QSqlDatabase> file = openCopy(generated, dir.path() + QStringLiteral("copy%1.zq").arg(path));
            ASSERT_TRUE(file.ok());
            db::Transaction transaction(*file, QStringLiteral("re-price"));
            Status status;
            if (path == 0) {
                // Path 0 stops at the first table that fails and keeps that status for the check
                // below. The bill items follow after the last table because they read the table
                // amounts back from the file.
                for (int gjbxh = 1; gjbxh <= projectgen::kTables && status.ok(); ++gjbxh)
                    status = UpdateEstTablePrices(*file, gjbxh, states[path], quiet, mixPrices);
                if (status.ok())
                    status = RecalcSubWorksTotals(*file);
            } else {
                status = RepriceProject(*file, states[path], quiet, mixPrices).status();
            }
            ASSERT_TRUE(status.ok()) << status.text().toStdString();
            ASSERT_TRUE(transaction.commit().ok());
            rows[path] = fileRows(*file);
            // The connection name is used again in the next round, so it is released here.
            db::close(QStringLiteral("copy"));
        }
        expectSameRows(rows[0], rows[1]);
        // Compared without a tolerance: both paths must add in a way that gives the very same
        // doubles. Entries beyond the generated tables are included.
        for (int index = 0; index < kTableEntries; ++index)
            ASSERT_EQ(states[0].tables[size_t(index)].amounts(), states[1].tables[size_t(index)].amounts());
    }
}

// Prices a hook changes in memory (as the works-class change sets the base
// prices) are written with the re-priced lines: the file ends as when the
// same prices were stored before the pass.
TEST_F(Repricing, PricesAHookChangesAreWrittenAsIfStoredFirst)
{
    fixtures::WorkDir dir;
    ASSERT_TRUE(projectgen::generateLargestProject(fixtures::programDir(), dir.path(), QStringLiteral("BIG")).ok());
    const QString generated = resultfile::path(dir.path(), QStringLiteral("BIG"));
    // The same two prices as in the SQL of path 0. The hook asks for codes that are 50-  1- 1 or
    // start with 60, so everything not starting with 50 gets 1234.5.
    const auto newBase = [](const QString& code) { return code.startsWith(QLatin1String("50")) ? 91.25 : 1234.5; };
    NullProgress quiet;
    QStringList rows[2];
    for (int path = 0; path < 2; ++path) {
        Result<QSqlDatabase> file = openCopy(generated, dir.path() + QStringLiteral("copy%1.zq").arg(path));
        ASSERT_TRUE(file.ok());
        PricingState state;
        db::Transaction transaction(*file, QStringLiteral("re-price"));
        Status status;
        if (path == 0) {
            status = db::run(*file, QStringLiteral("update data set jj=91.25 where ljbh='50-  1- 1'"));
            if (status.ok())
                status = db::run(*file, QStringLiteral("update data set jj=1234.5 where substr(ljbh, 1, 2)='60'"));
            if (status.ok())
                status = RepriceProject(*file, state, quiet, MixPrices::AllPrices).status();
        } else {
            // The hook gets the lines of a table and a flag for each line. The compared rows
            // include the table and bill amounts, so the new base prices have to enter the sums as
            // well as the lines.
            status = RepriceProject(*file, state, quiet, MixPrices::AllPrices,
                                    [&newBase](TableTotals&, PricedLines& lines, std::vector<bool>& changed) {
                                        for (size_t i = 0; i < lines.size(); ++i) {
                                            const QString& code = lines[i].code;
                                            if (code != QLatin1String("50-  1- 1") && !code.startsWith(QLatin1String("60")))
                                                continue;
                                            lines[i].prices[PricedLine::Base] = newBase(code);
                                            // The flag tells the pass that this line was altered
                                            // by the hook and has to be written.
                                            changed[i] = true;
                                        }
                                        return Status::success();
                                    })
                         .status();
        }
        ASSERT_TRUE(status.ok()) << status.text().toStdString();
        ASSERT_TRUE(transaction.commit().ok());
        rows[path] = fileRows(*file);
        db::close(QStringLiteral("copy"));
    }
    expectSameRows(rows[0], rows[1]);
}
