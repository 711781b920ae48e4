/*
 * Tests saving a project's header form: choosing the works class, checking the entries and
 * re-pricing the tables when the class changes. The entries go through save() together with the
 * program state, the project file and the session's table records, and the tests read these back
 * afterwards. A new class brings base prices from its own library, which pass from the lines to
 * the table amounts and on to the bill items. A failed save has to leave file, session and state
 * as they were. A save without a class change still rewrites the header and marks the fees stale.
 */
#include "estimate/classrepricing.h"
#include "estimate/projectheader.h"

#include "common/numtext.h"
#include "common/rounding.h"
#include "estimate/projectfixture.h"
#include "support/teststate.h"

#include <QFileInfo>

namespace {

using Amounts = std::array<double, 12>;

// A class 1 project P1 of region 0 in a working folder that holds the
// libraries of all classes and dj0.djk.
class HeaderSave : public ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        for (const char* library : {"zqjjk.mdb", "zqjjk3.mdb", "zqjjk4.mdb"})
            dir.stock(library);
        ASSERT_TRUE(QFile::copy(fixtures::programDir() + "zqjgk.mdb", dir.file("dj0.djk")));
        state.programDir = fixtures::programDir();
        state.workDir = dir.path();
        state.project.path = resultfile::path(dir.path(), "P1");
        state.project.priceLibPath = dir.file("dj0.djk");
        state.project.worksClass = 1;
        // These flags, and the two marks in the file below, start out as done and current, so that
        // a save which clears them can be told from one that leaves them alone.
        state.project.feesCalculated = true;
        state.project.labourAnalysisDone = true;
        run("update info set gljfx_id=1");
        run("insert into qfhzb1 (qfid) values (1)");
    }

    // classIndex counts from 0 within the pair of classes that supplementary selects, and -1 means
    // none chosen: (true, 0) is class 3, (true, 1) is class 4. The blanks and the empty quantity
    // exercise the clean-up on saving: the name keeps its trailing blank, the date loses its
    // blanks and the quantity becomes 1.
    projectheader::Entries entries(bool supplementary, int classIndex, const QString& region = "0")
    {
        projectheader::Entries e;
        e.code = "P1";
        e.name = "新名称 ";
        e.unit = "m3";
        e.quantity = "";
        e.compiledBy = "王五";
        e.reviewer = "赵六";
        e.date = " 2027-1-2 ";
        e.region = region;
        e.supplementary = supplementary;
        e.classIndex = classIndex;
        e.estimateKind = 1;
        return e;
    }
    Result<projectheader::SaveResult> save(const projectheader::Entries& e)
    {
        return projectheader::save(state, state.project, project, e, session, progress);
    }

    // An offshore table 1 and a sheltered table 2 whose prices were taken
    // from the class 1 library; table 3 without lines; one bill item.
    void addClassOneProject()
    {
        // The twelve amounts start as 1, a figure the re-pricing does not arrive at, so a table
        // that was passed over can be recognised.
        addTable({1, 10, 1, 1, 1, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}});
        addLines(1, {
                        {"50-  1- 1", 2, 46.2, 60, 55, 0, 0, 1},        // 1 offshore labour
                        {"60-  7- 3", 0.1, 6729.19, 7000, 6900, 0, 0, 1}, // 2 offshore ship
                        {"70- 11- 1", 5, 1.7, 1.7, 1.7, 0, 0, 1},        // 3 offshore, keeps its price
                        {"70-  2- 3", 0.2, 400, 450, 440},              // 4 sheltered machine
                        {"26-  1- 1", 1.02, 100, 100, 100},             // 5 mix, stale
                        {" 4-  1- 4", 0.3, 300, 350, 340, 10},          // 6 component
                        {"50-  1- 1", 1.5, 42, 60, 55, 10},             // 7 component, labour
                        {"70-  5-21", 0.1, 100, 120, 110, 10},          // 8 component, machine
                        {"27- 46- 1", 10},                              // 9 10 % of the materials
                        {"70- 11-35", 2},                               // 10 2 % of ships and machines
                        {"27- 47- 1", 10, 7, 7, 7, 0, 1},               // 11 bracketed
                    });
        addTable({2, 1, 1, 1, 0, {}});
        addLines(2, {
                        {"50-  1- 1", 1, 42, 60, 55},
                        {"60-  7- 3", 1, 5383.35, 7000, 6900},
                        {"50-  1- 2", 1, 45, 45, 45}, // the crew: re-priced as labour
                        {"BJ0001", 1, 80, 90, 85},    // not in the library: unchanged
                    });
        // The 5s are stale amounts. They turn to 0 only if the pass also visits tables that have
        // no lines.
        addTable({3, 1, 1, 1, 0, {5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5}});
        addBillItem(1, {1, 2});
        // The compilation window's records, as its list loaded them.
        for (int gjbxh = 1; gjbxh <= 3; ++gjbxh)
            session.tables[size_t(gjbxh - 1)].gjbxh = static_cast<qint16>(gjbxh);
    }

    TestState state;
    pricing::PricingState session;
    NullProgress progress;
};

// A failed query gives -1, a value no caller expects, so the caller's own comparison fails as
// well.
int scalarInt(const QSqlDatabase& file, const QString& sql)
{
    Result<QVariant> v = db::scalar(file, sql);
    EXPECT_TRUE(v.ok()) << v.status().text().toStdString();
    return v.ok() ? v->toInt() : -1;
}

} // namespace

// Offshore, the library price cljj is multiplied and rounded to the cent: 5568.75 x 1.25 =
// 6960.9375 -> 6960.94. Sheltered, it passes through unrounded, as 5568.755 does. The stored price
// is returned only in the offshore "70- 11" rows; in the others it differs from the expected
// figure, so taking it by mistake would show.
TEST_F(HeaderSave, NewBasePriceByLineAndOffshoreFlag)
{
    const struct {
        const char* code;
        bool offshore;
        double stored;
        double cljj;
        double expected;
    } cases[] = {
        {"50-  1- 1", true, 42, 46.5, 51.15},        // labour x 1.1
        {"50-  1- 1", false, 42, 46.5, 46.5},
        {"50-  1- 2", true, 44, 48.2, 53.02},        // crew, like every labour code, x 1.1
        {"50-  1- 3", false, 44, 48.2, 48.2},
        {"60-  7- 3", true, 1, 5568.75, 6960.94},     // ship x 1.25, "#0.00"
        {"70-  2- 3", true, 1, 419.98, 524.98},       // 524.975 rounds up
        {"BJ0001", true, 1, 100.002, 125.0},
        {"70- 11- 1", true, 1.7, 1, 1.7},             // "70- 11" offshore keeps its price
        {"70- 11-35", true, 3.3, 0, 3.3},
        {"70- 11- 1", false, 1.7, 1, 1},
        {"60-  7- 3", false, 1, 5568.755, 5568.755},  // sheltered: as the library holds it
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(classrepricing::newBasePrice(c.code, c.offshore, c.stored, c.cljj), c.expected)
            << c.code << (c.offshore ? " offshore" : " sheltered");
}

// A chosen index gives index + 1, and 2 more with the rule on: (true, 1) is class 4. With -1 the
// stored class stays if it is on the rule's side, 1 and 2 without the rule, 3 and 4 with it.
// Otherwise the first class of that side is taken, so a stored 3 without the rule becomes 1 and a
// stored 2 with it becomes 3.
TEST_F(HeaderSave, WorksClassFromTheSupplementaryRuleBox)
{
    projectheader::Entries e;
    const struct {
        bool supplementary;
        int classIndex;
        int stored;
        int expected;
    } cases[] = {
        {false, -1, 2, 2}, {false, -1, 3, 1}, {false, 1, 4, 2}, {false, 0, 2, 1}, {true, 0, 1, 3},
        {true, 1, 3, 4},   {true, -1, 4, 4},  {true, -1, 2, 3},  {true, -1, 1, 3},
    };
    for (const auto& c : cases) {
        e.supplementary = c.supplementary;
        e.classIndex = c.classIndex;
        EXPECT_EQ(projectheader::chosenWorksClass(e, c.stored), c.expected)
            << c.supplementary << " " << c.classIndex << " " << c.stored;
    }
}

// The code is checked before the region: the first two rows have an empty region too, yet are
// refused for their code. Blanks alone count as empty, eleven characters are too many for a code,
// and a region has to be a whole number from 0 to 255.
TEST_F(HeaderSave, RefusalsInTheirOrder)
{
    projectheader::Entries e;
    e.code = "P1";
    e.region = "3";
    EXPECT_EQ(projectheader::check(e), projectheader::Refusal::None);
    const struct {
        const char* code;
        const char* region;
        projectheader::Refusal refusal;
    } cases[] = {
        {"  ", "", projectheader::Refusal::NoCode},
        {"ABCDEFGHIJK", "", projectheader::Refusal::CodeTooLong},
        {"P1", " ", projectheader::Refusal::NoRegion},
        {"P1", "256", projectheader::Refusal::BadRegion},
        {"P1", "2.5", projectheader::Refusal::BadRegion},
        {"P1", "-1", projectheader::Refusal::BadRegion},
    };
    for (const auto& c : cases) {
        e.code = c.code;
        e.region = c.region;
        EXPECT_EQ(projectheader::check(e), c.refusal) << c.code << "/" << c.region;
    }
}

TEST_F(HeaderSave, AClassChangeRepricesEveryTableInOneGo)
{
    addClassOneProject();
    // This chooses class 3. The figures below come out only if the prices are renewed from the
    // bottom up: components before their mix, ordinary lines before the percentage lines that take
    // a share of them, then the table amounts, and the bill item last.
    Result<projectheader::SaveResult> saved = save(entries(true, 0));
    ASSERT_TRUE(saved.ok()) << saved.status().text().toStdString();
    EXPECT_TRUE(saved->classChanged);

    // Base prices from zqjjk3.mdb (labour 46.5, tug 5568.75, truck 419.98,
    // mixer 113.61); market and comparison prices stay.
    EXPECT_EQ(linePrices(1, 1), (Prices{51.15, 60, 55}));
    EXPECT_EQ(linePrices(1, 2), (Prices{6960.94, 7000, 6900}));
    EXPECT_EQ(linePrices(1, 3), (Prices{1.7, 1.7, 1.7})) << "70- 11 offshore keeps its price";
    EXPECT_EQ(linePrices(1, 4), (Prices{419.98, 450, 440}));
    EXPECT_EQ(linePrices(1, 7), (Prices{46.5, 60, 55})) << "a component is re-priced too";
    // The mix: 0.3 x 300 + 1.5 x 46.5 + 0.1 x 113.61 = 171.111; 207; 195.5.
    EXPECT_EQ(linePrices(1, 5), (Prices{171.11, 207, 195.5}));
    // Percentage lines take the amounts they add: 10 % of 1.02 x 171.11 and
    // 2 % of 696.09 + 8.50 + 84.00.
    EXPECT_EQ(linePrices(1, 9)[0], 17.45);
    // The amounts it is taken from are 0.1 x 6960.94 -> 696.09, 5 x 1.7 = 8.50 and 0.2 x 419.98 ->
    // 84.00, together 788.59, of which 2 % is 15.77.
    EXPECT_EQ(linePrices(1, 10)[0], 15.77);
    EXPECT_EQ(linePrices(1, 11), (Prices{7, 7, 7})) << "a bracketed line is not written";

    // At base prices, index 0 is the total, 3 the labour, 4 the materials and 5 the ships and
    // machines. 102.30 + 191.98 + 804.36 = 1098.64, which leaves out the components and the
    // bracketed line.
    const Amounts table1 = tableAmounts(1);
    EXPECT_NEAR(table1[0], 1098.64, 1e-9);
    EXPECT_NEAR(table1[3], 102.30, 1e-9);
    EXPECT_NEAR(table1[4], 174.53 + 17.45, 1e-9) << "the material part holds the percentage line";
    EXPECT_NEAR(table1[5], 696.09 + 8.50 + 84.00 + 15.77, 1e-9);

    EXPECT_EQ(linePrices(2, 1), (Prices{46.5, 60, 55})) << "sheltered labour: cljj";
    EXPECT_EQ(linePrices(2, 2), (Prices{5568.75, 7000, 6900}));
    EXPECT_EQ(linePrices(2, 3), (Prices{48.2, 45, 45})) << "every labour code takes the new class's wage";
    EXPECT_EQ(linePrices(2, 4), (Prices{80, 90, 85}));
    EXPECT_EQ(tableAmounts(3), Amounts{}) << "a table without lines is 0 throughout";

    // The cement keeps class 1's 300 where zqjjk3.mdb has 346.5: the user is
    // told, so that a later re-pricing of the table is not taken for one class.
    ASSERT_EQ(saved->keptOldPrices.size(), 1u);
    // BJ0001 and the offshore "70- 11- 1" keep their prices as well, but are not reported.
    EXPECT_EQ(saved->keptOldPrices[0].gjbxh, 1);
    EXPECT_EQ(saved->keptOldPrices[0].line, 6);
    EXPECT_EQ(saved->keptOldPrices[0].code, QStringLiteral(" 4-  1- 4"));
    // The code is stored with a leading blank, which the notice drops.
    const QString notice = classrepricing::keptOldPricesText(saved->keptOldPrices);
    EXPECT_TRUE(notice.endsWith(QStringLiteral("估价表1：第6行“4-  1- 4”"))) << notice.toStdString();
    EXPECT_TRUE(classrepricing::keptOldPricesText({}).isEmpty());

    for (int gjbxh = 1; gjbxh <= 3; ++gjbxh)
        EXPECT_EQ(session.tables[size_t(gjbxh - 1)].amounts(), tableAmounts(gjbxh)) << "table " << gjbxh;
    // The bill item: each table's amount x its quantity.
    EXPECT_NEAR(billAmounts(1)[0], 1098.64 * 10 + tableAmounts(2)[0], 1e-6);

    Result<ProjectHeader> header = resultfile::readHeader(project);
    ASSERT_TRUE(header.ok());
    EXPECT_EQ(header->gclb, 3);
    EXPECT_EQ(header->gcmc, "新名称 ");
    EXPECT_EQ(header->gcsl, 1) << "an empty quantity is 1";
    EXPECT_EQ(header->bzrq, "2027-1-2");
    EXPECT_EQ(header->gljfxId, 0) << "the stored analysis is stale";
    // In this mark 0 means the fee result is older than the tables, 1 that it is current.
    EXPECT_EQ(scalarInt(project, "select qfid from qfhzb1"), 0);
    EXPECT_EQ(state.project.worksClass, 3);
    EXPECT_FALSE(state.project.labourAnalysisDone);
    EXPECT_FALSE(state.project.feesCalculated);
}

// A pass that summed in the session's own storage would overwrite the 123 and the flag, and a
// table still being entered would carry on from another table's figures.
TEST_F(HeaderSave, RepricingLeavesTheSessionsWorkingStorageAlone)
{
    addClassOneProject();
    // A table being entered elsewhere: its sums and flags are not the pass's.
    session.classTotals.labourJj = 123;
    session.specialLineFlagA = true;
    session.tables[0].demc = "表1";
    ASSERT_TRUE(save(entries(true, 1)).ok());
    EXPECT_EQ(session.classTotals.labourJj, 123);
    EXPECT_TRUE(session.specialLineFlagA);
    EXPECT_EQ(session.tables[0].demc, "表1") << "only the amounts of a record change";
    EXPECT_EQ(session.tables[0].amounts(), tableAmounts(1));
    // Index 1 with the rule on is class 4: 51.8 x 1.1 = 56.98. Rounding the product here removes
    // its binary error, so that an exact comparison holds.
    EXPECT_EQ(linePrices(1, 1)[0], rounding::cents(51.8 * 1.1)) << "class 4 library";
}

TEST_F(HeaderSave, WithASortPendingTheAmountsGoToTheRecordOfTheirTable)
{
    addClassOneProject();
    // The sort has moved table 2 in front of table 1 in the window's records.
    std::swap(session.tables[0], session.tables[1]);
    // Records have to be found by their gjbxh, not by position. Writing to index gjbxh - 1 would
    // now put table 1's amounts into table 2's record.
    ASSERT_TRUE(save(entries(true, 0)).ok());
    EXPECT_EQ(session.tables[0].gjbxh, 2);
    EXPECT_EQ(session.tables[0].amounts(), tableAmounts(2));
    EXPECT_EQ(session.tables[1].amounts(), tableAmounts(1));
}

// The bill items are summed from the tables' new amounts, so this failure comes when re-pricing is
// already under way. Lines, amounts, header and marks have to be undone together, and the session
// and program state may not run ahead of the file.
TEST_F(HeaderSave, AFailedRepricingLeavesInfoAndEveryTableAsTheyWere)
{
    addClassOneProject();
    addBillItem(2, {99}); // lists a table the project does not have: the sub-works sum fails
    const Amounts before = tableAmounts(1);
    const Prices labourBefore = linePrices(1, 1);
    // Gives the record known amounts, so that a save which altered it before failing would be
    // noticed.
    session.tables[0].setAmounts(before);

    Result<projectheader::SaveResult> saved = save(entries(true, 0));
    EXPECT_FALSE(saved.ok());
    EXPECT_EQ(tableAmounts(1), before);
    EXPECT_EQ(linePrices(1, 1), labourBefore);
    EXPECT_EQ(session.tables[0].amounts(), before);
    Result<ProjectHeader> header = resultfile::readHeader(project);
    ASSERT_TRUE(header.ok());
    EXPECT_EQ(header->gclb, 1);
    EXPECT_EQ(header->gcmc, "测试工程P1");
    EXPECT_EQ(header->gljfxId, 1);
    EXPECT_EQ(scalarInt(project, "select qfid from qfhzb1"), 1);
    EXPECT_EQ(state.project.worksClass, 1);
    EXPECT_TRUE(state.project.labourAnalysisDone);
    EXPECT_TRUE(state.project.feesCalculated);
}

TEST_F(HeaderSave, AMissingLibraryFailsBeforeAnythingIsWritten)
{
    addClassOneProject();
    // The entries below ask for class 4, whose library is now gone.
    QFile::remove(dir.file("zqjjk4.mdb"));
    EXPECT_FALSE(save(entries(true, 1)).ok());
    EXPECT_EQ(resultfile::readHeader(project)->gclb, 1);
    // 46.2 is the price the line was set up with, class 1's 42 x 1.1.
    EXPECT_EQ(linePrices(1, 1)[0], 46.2);
}

TEST_F(HeaderSave, WithoutAClassChangeNothingIsRepricedButTheRegionFileIsMadeAndReopened)
{
    addClassOneProject();
    // With the price library already open under this name, the save has a connection to move from
    // dj0.djk to dj7.djk.
    ASSERT_TRUE(db::open("PriceLibDb", dir.file("dj0.djk")).ok());
    // No rule and no choice keep class 1. The blanks around the 7 must not reach the file name or
    // the stored number.
    projectheader::Entries e = entries(false, -1, " 7 ");
    e.estimateKind = 2;
    Result<projectheader::SaveResult> saved = save(e);
    ASSERT_TRUE(saved.ok()) << saved.status().text().toStdString();
    EXPECT_FALSE(saved->classChanged);
    EXPECT_TRUE(saved->priceFileCreated);
    EXPECT_TRUE(saved->reopened.ok());

    EXPECT_EQ(linePrices(1, 5), (Prices{100, 100, 100})) << "the stale mix stays";
    // Still the 1 the table was set up with, so the table was not summed again either.
    EXPECT_EQ(tableAmounts(1)[0], 1);
    ASSERT_TRUE(QFileInfo::exists(dir.file("dj7.djk")));
    EXPECT_EQ(db::connection("PriceLibDb").databaseName(), dir.file("dj7.djk"));
    EXPECT_EQ(scalarInt(db::connection("PriceLibDb"), "select djbh from dqsm"), 7);
    EXPECT_EQ(state.project.regionNo, 7);
    EXPECT_EQ(state.project.priceLibPath, dir.file("dj7.djk"));
    EXPECT_EQ(state.estimateKind, 2);
    Result<ProjectHeader> header = resultfile::readHeader(project);
    EXPECT_EQ(header->djdq, 7);
    EXPECT_EQ(header->gys, 2);
    EXPECT_EQ(header->gljfxId, 1) << "the analysis stays current";
    EXPECT_EQ(scalarInt(project, "select qfid from qfhzb1"), 0) << "every OK marks the fees stale";
}

// The project's class is kept unless another is chosen: class 2 saved
// without the rule stays class 2, its prices as they were.
TEST_F(HeaderSave, ClassTwoSavedWithoutTheRuleStaysClassTwo)
{
    // The file now says class 2 while the program state from SetUp still says 1. The class to keep
    // is the file's; going by the state would save class 1.
    run("update info set gclb=2");
    addTable({1, 1, 1, 1, 0, {}});
    addLines(1, {{"50-  1- 1", 1, 99, 60, 55}}); // a base price edited by hand
    Result<projectheader::SaveResult> saved = save(entries(false, -1));
    ASSERT_TRUE(saved.ok());
    EXPECT_FALSE(saved->classChanged);
    EXPECT_EQ(linePrices(1, 1)[0], 99) << "not re-priced";
    EXPECT_EQ(resultfile::readHeader(project)->gclb, 2);
}
