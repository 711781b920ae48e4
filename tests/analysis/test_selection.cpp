/*
 * Exercises the three steps that fill the picker tables: a rebuild collects the project's codes
 * into gljxz and their types into gljlx, ticks are set in xzid, and finishing turns the ticked
 * codes into the hand-over tables. The tests first write tables and lines into a project, then run
 * the steps in that order, because a rebuild clears the ticks. Results are checked both through
 * the returned lists and by querying the tables, so a wrong row order in storage shows as well.
 */
#include "analysis/selection.h"

#include "analysis/analysisfixture.h"

#include <gtest/gtest.h>

using namespace analysis;

namespace {

class Selection : public AnalysisFixture {
protected:
    void SetUp() override
    {
        AnalysisFixture::SetUp();
        dir.stock(QStringLiteral("gljcxk.mdb"));
    }
    QStringList types(SelectionWriter writer)
    {
        // The ASSERT_ macros need a function returning void, so a failed rebuild is recorded with
        // EXPECT_ and an empty list goes back. Use this helper only where the rebuild must
        // succeed.
        Result<std::vector<ResourceType>> list = RebuildSelection(project, state, writer);
        EXPECT_TRUE(list.ok()) << list.status().text().toStdString();
        QStringList out;
        if (list.ok())
            for (const ResourceType& t : *list)
                out << QStringLiteral("%1 %2").arg(t.number).arg(t.name);
        return out;
    }
    QStringList column(const char* sql)
    {
        // Takes the first field of each row as text, so counts and numbers are compared as
        // strings, such as "3". The order is whatever the query gives.
        QStringList out;
        for (const QSqlRecord& r : rows(sql))
            out << r.value(0).toString();
        return out;
    }
};

TEST_F(Selection, TheTypeNumberOfACode)
{
    // In these cases a 60- code gives 99 plus its middle number (12 gives 111, 6 gives 105) and a
    // 70- code gives 111 plus it (3 gives 114). J gives 0, which is a number, while BX has no
    // number at all.
    const struct {
        const char* code;
        std::optional<int> type;
    } cases[] = {
        {" 3- 75- 1", 3},   {"50-  1- 1", 50},  {"60- 12- 1", 111}, {"70-  1- 2", 112}, {"60-  6- 7", 105},
        {"70-  3-12", 114}, {"J-01", 0},        {"26-  5- 3", 26},  {"BC101", 201},     {"BJ101", 202},
        {"BX101", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(resourceTypeNumber(QString::fromUtf8(c.code)), c.type) << c.code;
}

TEST_F(Selection, EachWriterTakesItsCodesAndListsItsTypes)
{
    table(1, 10, 1);
    lines(1, {{" 5-  9- 1", 1}, {"70-  2- 3", 1}, {"BJ101", 1}, {"60-  6- 7", 1}, {"27- 46- 1", 1}, {"BC101", 1},
              {"50-  1- 1", 1}, {" 3- 75- 1", 1}, {"BX1", 1}, {"26-  5- 3", 1}});
    // Ten lines of one code in three tables: one row.
    for (int t = 2; t <= 4; ++t)
        lines(t, {{"70-  2- 3", 1}, {"70-  2- 3", 2}, {"70-  2- 3", 3}});

    EXPECT_EQ(types(SelectionWriter::VesselPicker), (QStringList{"105 驳船", "113 运输机械", "202 补充船机"}));
    EXPECT_EQ(column("select clbh from gljxz order by clbh"), (QStringList{"60-  6- 7", "70-  2- 3", "BJ101"}));
    // A fresh rebuild leaves each row with xzid 0, so nothing starts ticked.
    EXPECT_EQ(column("select count(*) from gljxz where xzid = 0"), QStringList{"3"});

    // Labour first, then the types in the order of their first codes; the
    // supplementary materials last; ships, machines and "27" never.
    EXPECT_EQ(types(SelectionWriter::LabourMaterialPicker),
              (QStringList{"50 人工", "3 木材", "5 砂石料", "26 混凝土及砂浆", "201 补充材料"}));
    // Reading by rowid shows that labour is stored first in gljlx too, not only returned first.
    EXPECT_EQ(column("select cllxmc from gljlx order by rowid").first(), "人工");

    // Here labour has no special place: 50 follows 27, and the list runs by type number.
    EXPECT_EQ(types(SelectionWriter::ResourcePicker),
              (QStringList{"3 木材", "5 砂石料", "26 混凝土及砂浆", "27 其他费用", "50 人工", "105 驳船", "113 运输机械",
                           "201 补充材料", "202 补充船机"}));
    // A code without a type number is left out silently; the rebuild still succeeds.
    EXPECT_TRUE(column("select clbh from gljxz where clbh like 'BX%'").isEmpty());
}

TEST_F(Selection, AProjectWithoutLabourOrMaterialsHasNoTypesForTheLabourMaterialPicker)
{
    table(1, 10, 1);
    lines(1, {{"60-  6- 7", 1}, {"70-  2- 3", 1}, {"27- 46- 1", 1}});
    // The helper also expects success, so having no types is a valid result and not an error.
    EXPECT_TRUE(types(SelectionWriter::LabourMaterialPicker).isEmpty());
    EXPECT_TRUE(rows("select * from gljxz").empty());
    EXPECT_TRUE(rows("select * from gljlx").empty());
}

TEST_F(Selection, AMissingTypeNameFailsAndLeavesTheTablesAsTheyWere)
{
    table(1, 10, 1);
    lines(1, {{" 3- 75- 1", 1}});
    // Puts one row in gljxz, so that the last check can tell a kept table from an emptied one.
    ASSERT_EQ(types(SelectionWriter::ResourcePicker).size(), 1);
    lines(1, {{" 2-  1- 1", 1}}); // type 2 has no name
    // Called directly, since the helper would record the expected failure as a test failure.
    Result<std::vector<ResourceType>> failed = RebuildSelection(project, state, SelectionWriter::ResourcePicker);
    ASSERT_FALSE(failed.ok());
    EXPECT_TRUE(failed.status().userText().contains(QStringLiteral(" 2-  1- 1")));
    EXPECT_EQ(column("select clbh from gljxz"), QStringList{" 3- 75- 1"});
}

TEST_F(Selection, TheBoxesTickTheirGroupsWhateverTheRowsHeld)
{
    table(1, 10, 1);
    lines(1, {{"50-  1- 1", 1}, {"J-01", 1}, {"27- 46- 1", 1}, {"BJ101", 1}, {"60-  6- 7", 1}, {"BC101", 1}});
    types(SelectionWriter::ResourcePicker);
    // Two ticks set by hand show the reach of the group: clearing it takes the tick from 50-  1- 1
    // and leaves the one on J-01.
    ASSERT_TRUE(SetTick(project, QStringLiteral("J-01"), true).ok());
    ASSERT_TRUE(SetTick(project, QStringLiteral("50-  1- 1"), true).ok());
    ASSERT_TRUE(SetTicks(project, TickGroup::LabourMaterial, true).ok());
    ASSERT_TRUE(SetTicks(project, TickGroup::LabourMaterial, false).ok());
    // Labour, ships and supplementary materials cleared; J, 27, BJ untouched.
    EXPECT_EQ(column("select clbh from gljxz where xzid = 1"), QStringList{"J-01"});
    ASSERT_TRUE(SetTicks(project, TickGroup::VesselMachine, true).ok());
    EXPECT_EQ(column("select clbh from gljxz where xzid = 1 order by clbh"),
              (QStringList{"60-  6- 7", "BJ101", "J-01"}));
    // Unlike the two narrower groups, All also reaches J-01, which has kept its tick until now.
    ASSERT_TRUE(SetTicks(project, TickGroup::All, false).ok());
    EXPECT_TRUE(column("select clbh from gljxz where xzid = 1").isEmpty());
    // A second rebuild unticks everything.
    ASSERT_TRUE(SetTicks(project, TickGroup::All, true).ok());
    types(SelectionWriter::ResourcePicker);
    EXPECT_TRUE(column("select clbh from gljxz where xzid = 1").isEmpty());
}

TEST_F(Selection, FinishingTurnsTheTicksIntoThePrintoutsInputs)
{
    for (int t = 1; t <= 3; ++t)
        table(t, 10, 1);
    // 70-  2- 3 stands twice in table 1 and again in tables 2 and 3, so duplicates within a table
    // and across tables are both covered.
    lines(1, {{"70-  2- 3", 1}, {"70-  2- 3", 1}, {"50-  1- 1", 1}});
    lines(2, {{"70-  2- 3", 1}, {" 5-  9- 1", 1}});
    lines(3, {{"60-  6- 7", 1}, {"70-  2- 3", 1}, {"BC101", 1}});

    // Ships and machines in code order; each table once.
    types(SelectionWriter::VesselPicker);
    SetTick(project, QStringLiteral("70-  2- 3"), true);
    SetTick(project, QStringLiteral("60-  6- 7"), true);
    Result<QStringList> vessels = FinishSelection(project, SelectionWriter::VesselPicker);
    ASSERT_TRUE(vessels.ok());
    EXPECT_EQ(*vessels, (QStringList{"60-  6- 7", "70-  2- 3"}));
    // The returned list and gljxz1 must agree in content and order.
    EXPECT_EQ(column("select clbh from gljxz1 order by rowid"), *vessels);
    EXPECT_EQ(column("select gjbxh from gljfxb order by rowid"), (QStringList{"1", "2", "3"}));

    // Labour first, then code order; a second hand-over with fewer codes
    // leaves only its own.
    types(SelectionWriter::LabourMaterialPicker);
    // All covers just the rows this picker put into gljxz, so no ship or machine is handed over.
    SetTicks(project, TickGroup::All, true);
    Result<QStringList> all = FinishSelection(project, SelectionWriter::LabourMaterialPicker);
    ASSERT_TRUE(all.ok());
    EXPECT_EQ(column("select clbh from gljxz1 order by rowid"), (QStringList{"50-  1- 1", " 5-  9- 1", "BC101"}));
    EXPECT_EQ(column("select clbh from gljxz order by rowid"), (QStringList{"50-  1- 1", " 5-  9- 1", "BC101"}));
    types(SelectionWriter::LabourMaterialPicker);
    SetTick(project, QStringLiteral("50-  1- 1"), true);
    ASSERT_TRUE(FinishSelection(project, SelectionWriter::LabourMaterialPicker).ok());
    EXPECT_EQ(column("select clbh from gljxz1"), QStringList{"50-  1- 1"});
    // 50-  1- 1 is used in table 1 only, so tables 2 and 3 from the earlier hand-over must be
    // gone.
    EXPECT_EQ(column("select gjbxh from gljfxb"), QStringList{"1"});

    // Nothing ticked: everything empty.
    types(SelectionWriter::LabourMaterialPicker);
    Result<QStringList> none = FinishSelection(project, SelectionWriter::LabourMaterialPicker);
    ASSERT_TRUE(none.ok());
    EXPECT_TRUE(none->isEmpty());
    // Finishing drops the unticked rows from gljxz as well, so a new rebuild is needed before
    // ticking again.
    EXPECT_TRUE(rows("select * from gljxz").empty());
    EXPECT_TRUE(rows("select * from gljxz1").empty());
    EXPECT_TRUE(rows("select * from gljfxb").empty());

    // The resource picker leaves gljxz1 alone.

    types(SelectionWriter::VesselPicker);
    SetTick(project, QStringLiteral("60-  6- 7"), true);
    FinishSelection(project, SelectionWriter::VesselPicker);
    types(SelectionWriter::ResourcePicker);
    SetTick(project, QStringLiteral(" 5-  9- 1"), true);
    ASSERT_TRUE(FinishSelection(project, SelectionWriter::ResourcePicker).ok());
    EXPECT_EQ(column("select clbh from gljxz1"), QStringList{"60-  6- 7"});
    // The vessel hand-over before it concerned table 3, where 60-  6- 7 is used. The 2 comes from
    // 5-  9- 1, so gljfxb is rewritten even though gljxz1 is kept.
    EXPECT_EQ(column("select gjbxh from gljfxb"), QStringList{"2"});
}

} // namespace
