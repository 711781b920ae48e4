#include "common/prices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// The three are reached by name and by index alike, and a pass over them
// visits base, market and comparison in that order, writing through.
TEST(Prices, IndexAndIterationFollowTheColumns)
{
    Prices p{1.5, 2.5, 3.5};
    EXPECT_EQ(p[Prices::Base], 1.5);
    EXPECT_EQ(p[Prices::Market], 2.5);
    EXPECT_EQ(p[Prices::Comparison], 3.5);

    for (double& price : p)
        price *= 2;
    EXPECT_EQ(p, (Prices{3, 5, 7}));

    const Prices& c = p;
    EXPECT_EQ(std::vector<double>(c.begin(), c.end()), (std::vector<double>{3, 5, 7}));
    EXPECT_TRUE(std::all_of(c.begin(), c.end(), [](double x) { return x > 2; }));
    EXPECT_FALSE(std::all_of(c.begin(), c.end(), [](double x) { return x > 4; }));

    p[Prices::Market] = 0;
    EXPECT_EQ(p.market, 0);
    EXPECT_NE(p, (Prices{3, 5, 7}));
}

} // namespace
