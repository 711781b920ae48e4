/*
 * Checks, on both sides of several limits between quota ranges, which row of the mortar list is
 * proposed and which quota line it goes to.
 */
#include "adjust/mortarlist.h"

#include <gtest/gtest.h>

namespace {

TEST(MortarList, ProposalAndTargetLineByQuota)
{
    struct Case {
        int quota;
        int row;
        int line;
    };
    const Case cases[] = {{3090, 4, 3}, {3136, 4, 3}, {3137, -1, 0}, {3141, 4, 2}, {7275, -1, 0},
                          {7276, 4, 0}, {7318, -1, 4}, {7327, -1, 4}, {7328, 4, 5}, {7343, 4, 5},
                          {7406, 4, 2}, {2216, -1, 8}, {2222, -1, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(mortarlist::proposedRow(c.quota), c.row) << c.quota;
        EXPECT_EQ(mortarlist::targetLine(c.quota), c.line) << c.quota;
    }
    EXPECT_EQ(mortarlist::mortars()[4].text, QStringLiteral("C25砂浆"));
    EXPECT_EQ(mortarlist::mortars()[4].code, QStringLiteral("26- 7- 6"));
    EXPECT_EQ(mortarlist::mortars()[12].code, QStringLiteral("26-31- 1"));
}

} // namespace
