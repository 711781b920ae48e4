#include "estimate/offshorefactors.h"

#include <gtest/gtest.h>

namespace {

// Labour carries 1.1 offshore; every other line that carries a factor (a
// ship, a machine the rule takes, a supplementary machine) carries 1.25.
TEST(OffshoreFactors, LabourTakesItsOwnFactorAndEveryOtherLineTheVesselOne)
{
    EXPECT_TRUE(offshore::isLabour(QStringLiteral("50-  1- 1")));
    EXPECT_FALSE(offshore::isLabour(QStringLiteral("60-  1- 1")));
    EXPECT_FALSE(offshore::isLabour(QStringLiteral(" 5-  0- 1")));
    EXPECT_DOUBLE_EQ(offshore::factorOf(QStringLiteral("50-  1- 1")), 1.1);
    EXPECT_DOUBLE_EQ(offshore::factorOf(QStringLiteral("60-  2- 3")), 1.25);
    EXPECT_DOUBLE_EQ(offshore::factorOf(QStringLiteral("70-  3- 1")), 1.25);
    EXPECT_DOUBLE_EQ(offshore::factorOf(QStringLiteral("BJ01")), 1.25);
}

// The factor's text is what a line's `ljmc` holds and what a later
// conversion reads back.
TEST(OffshoreFactors, EachFactorHasTheTextALineStores)
{
    EXPECT_EQ(offshore::factorText(offshore::kLabourFactor), QStringLiteral("1.1"));
    EXPECT_EQ(offshore::factorText(offshore::kVesselFactor), QStringLiteral("1.25"));
    EXPECT_EQ(offshore::factorText(offshore::factorOf(QStringLiteral("50-  1- 1"))), QStringLiteral("1.1"));
    EXPECT_EQ(offshore::factorText(offshore::factorOf(QStringLiteral("60-  1- 1"))), QStringLiteral("1.25"));
}

} // namespace
