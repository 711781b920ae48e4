#include "common/outputcodes.h"

#include <gtest/gtest.h>

#include <set>

using namespace output;

TEST(OutputCodes, EachCodeHasOneRowAndTheListsFollowTheirCodes)
{
    std::set<int> seen;
    int previous[2] = {0, 0};
    for (const Output& row : outputs()) {
        const int code = number(row.code);
        SCOPED_TRACE(code);
        EXPECT_TRUE(seen.insert(code).second);
        EXPECT_EQ(find(row.code), &row);
        EXPECT_NE(QString::fromUtf8(row.caption), QString());
        if (row.catalogue == Catalogue::Library)
            continue;
        const int list = static_cast<int>(row.catalogue);
        // The output window stores the code of an entry: each list runs
        // without a gap, the display list from 1, the print tree from 51.
        EXPECT_EQ(code, previous[list] == 0 ? (row.catalogue == Catalogue::Display ? 1 : 51) : previous[list] + 1);
        previous[list] = code;
        EXPECT_TRUE(row.level == 1 || (row.level == 2 && row.catalogue == Catalogue::Print));
    }
    EXPECT_EQ(previous[0], 11);
    EXPECT_EQ(previous[1], 77);
    EXPECT_EQ(find(Code::SelfQuotaValuation)->catalogue, Catalogue::Library);
    for (const int none : {0, 12, 50, 78, -1})
        EXPECT_EQ(find(output::code(none)), nullptr) << none;
}

TEST(OutputCodes, OnlyTheEstimateTableAndTheUnitValuationsPickTables)
{
    std::set<int> picking;
    for (const Output& row : outputs())
        if (picksTables(row.code))
            picking.insert(number(row.code));
    EXPECT_EQ(picking, (std::set<int>{51, 60, 75}));
    EXPECT_EQ(pickOf(Code::EstimateTable), Pick::Subtotals);
    EXPECT_EQ(pickOf(Code::UnitValuation), Pick::Tables);
    EXPECT_EQ(pickOf(Code::UnitAnalysis), Pick::Tables);
    // The unit valuation view picks one table at a time and ticks none.
    EXPECT_EQ(pickOf(Code::UnitValuationView), Pick::ViewTable);
    EXPECT_FALSE(picksTables(Code::UnitValuationView));
    EXPECT_EQ(pickOf(Code::None), Pick::None);
    EXPECT_FALSE(picksTables(Code::None));
    EXPECT_TRUE(Code::UnitAnalysis == 75);
    EXPECT_TRUE(6 == Code::UnitValuationView);
    EXPECT_TRUE(51 != Code::UnitValuation);
}

TEST(OutputCodes, HeadingsAreNoReportAndKeepTheBoxes)
{
    for (const Output& row : outputs()) {
        const int code = number(row.code);
        SCOPED_TRACE(code);
        const bool heading = row.kind == Kind::Heading;
        EXPECT_EQ(isGroupHeading(row.code), heading);
        EXPECT_EQ(heading, code == 55 || code == 61);
        // Only a heading keeps the boxes as they were; a heading has no
        // Excel form, pick or fee note, and the entries after it are its children.
        EXPECT_EQ(row.check1 == Box::Keep, heading);
        EXPECT_EQ(row.prices == Box::Keep, heading);
        if (heading) {
            EXPECT_EQ(row.excel, Excel::None);
            EXPECT_EQ(row.pick, Pick::None);
            EXPECT_EQ(row.feeNote, FeeNote::None);
            const Output* child = find(output::code(code + 1));
            ASSERT_NE(child, nullptr);
            EXPECT_EQ(child->level, 2);
        }
    }
}

TEST(OutputCodes, Check1IsShownWhereItMeansSomethingAndTheDisplayListHasNoExcel)
{
    for (const Output& row : outputs()) {
        const int code = number(row.code);
        SCOPED_TRACE(code);
        const bool shown = row.check1 == Box::Shown || row.check1 == Box::Ticked;
        // Check1 says " 小计" on the estimate table and its view, and picks the
        // tables of the unit valuations.
        EXPECT_EQ(shown, code == 1 || picksTables(row.code));
        if (row.catalogue == Catalogue::Display) {
            EXPECT_EQ(row.excel, Excel::None);
        }
        EXPECT_EQ(row.preliminaryOnly, code == 77);
    }
    EXPECT_EQ(find(Code::UnitAnalysis)->check1, Box::Ticked);
}

TEST(OutputCodes, TheReportsOnTheFeeResultCarryTheStaleNote)
{
    std::set<int> underData;
    std::set<int> inForm;
    std::set<int> refused;
    for (const Output& row : outputs()) {
        if (row.feeNote == FeeNote::UnderData)
            underData.insert(number(row.code));
        if (row.feeNote == FeeNote::InForm)
            inForm.insert(number(row.code));
        if (row.feeNote == FeeNote::Refused)
            refused.insert(number(row.code));
        EXPECT_EQ(feeNoteOf(row.code), row.feeNote);
    }
    EXPECT_EQ(underData, (std::set<int>{10, 11, 64, 69, 70, 71, 72, 73, 74, 75, 76}));
    EXPECT_EQ(inForm, (std::set<int>{1, 51, 62, 63, 77}));
    EXPECT_EQ(refused, (std::set<int>{7}));
    EXPECT_EQ(feeNoteOf(Code::None), FeeNote::None);
}
