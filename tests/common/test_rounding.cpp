#include "common/rounding.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

using namespace rounding;

namespace {

// Each named rule on the halves where they part: the format rules send a
// half away from zero on the decimal form, the even rules to the even digit.
TEST(Rounding, NamedRules)
{
    struct Case {
        double (*rule)(double);
        const char* name;
        double x;
        double expected;
    };
    const Case cases[] = {
        {whole, "whole", 2.5, 3},          {whole, "whole", -2.5, -3},        {whole, "whole", 0.4, 0},
        {cents, "cents", 2.675, 2.68},     {cents, "cents", 1.005, 1.01},     {cents, "cents", -2.665, -2.67},
        {cents, "cents", 2.665, 2.67},     {centsEven, "centsEven", 2.665, 2.66},
        {centsEven, "centsEven", 2.675, 2.68},
        {mills, "mills", 1.0005, 1.001},   {mills, "mills", -0.0005, -0.001}, {mills, "mills", 0.0004, 0},
        {millsEven, "millsEven", 1.0005, 1.0}, {millsEven, "millsEven", 1.0015, 1.002},
        {rateFraction, "rateFraction", 0.012345, 0.01235}, {rateFraction, "rateFraction", 1.235 / 100, 0.01235},
        {rateFraction, "rateFraction", -0.000005, -0.00001},
        {compositeRate, "compositeRate", 12.000000000005, 12.00000000001},
        {compositeRate, "compositeRate", 0.000000000004, 0},
        {fillValueFee, "fillValueFee", 0.0000000005, 0.000000001}, {fillValueFee, "fillValueFee", 2.1234567894, 2.123456789},
        {converted, "converted", 0.0000005, 0.000001},    {converted, "converted", 0.3 * 1000 + 1e-10, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.x));
        EXPECT_EQ(c.rule(c.x), c.expected);
    }
    EXPECT_EQ(mills(1.0005, MillsRule::Format), 1.001);
    EXPECT_EQ(mills(1.0005, MillsRule::Even), 1.0);
}

// The two overflow marks differ on a finite amount that does not keep its
// cents: only the fitsCents one marks it. Neither clears a mark once set.
TEST(Rounding, CentsWithOverflowMarks)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double subnormal = std::numeric_limits<double>::denorm_min();
    struct Case {
        double x;
        bool nonFinite;
        bool unfit;
    };
    const Case cases[] = {
        {12.345, false, false}, {1e13, false, true}, {-2e14, false, true}, {subnormal, false, true},
        {inf, true, true},      {-inf, true, true},  {std::nan(""), true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        bool a = false;
        bool b = false;
        const double ra = centsFlagNonFinite(c.x, a);
        const double rb = centsFlagUnfit(c.x, b);
        EXPECT_EQ(a, c.nonFinite);
        EXPECT_EQ(b, c.unfit);
        if (std::isfinite(c.x)) {
            EXPECT_EQ(ra, cents(c.x));
            EXPECT_EQ(rb, cents(c.x));
        }
    }
    bool marked = true;
    centsFlagNonFinite(1, marked);
    EXPECT_TRUE(marked);
    centsFlagUnfit(1, marked);
    EXPECT_TRUE(marked);
}

TEST(Rounding, RoundHalfUpFix)
{
    const std::pair<double, double> cases[] = {
        {12.555, 12.5551}, {12.345, 12.345}, {0.56, 0.5601}, {5, 5.0001}, {7, 7},
        {2.5, 2.5001},     {-1.5, -1.4999},  // the correction is added, not subtracted
        {12.5149, 12.5151}, // rounded to three decimals first, then corrected
        {12.3456, 12.346},  // three decimals, ties to even
        {0.1235, 0.124},
        {0.1245, 0.124},
    };
    for (const auto& [x, expected] : cases) {
        SCOPED_TRACE(x);
        EXPECT_DOUBLE_EQ(roundHalfUpFix(x, 2), expected);
    }
}

TEST(Rounding, RoundedUnitPrice)
{
    // 12.555 -> 12.5551 -> 12.56; coefficient 0 reads as 1.
    EXPECT_DOUBLE_EQ(roundedUnitPrice(1255.5, 100, 0).value(), 12.56);
    EXPECT_DOUBLE_EQ(roundedUnitPrice(1255.5, 100, 1).value(), 12.56);
    EXPECT_DOUBLE_EQ(roundedUnitPrice(1255.5, 100, 2).value(), 25.11); // 12.5551 * 2 = 25.1102
    EXPECT_DOUBLE_EQ(roundedUnitPrice(1000, 3, 1.1).value(), 366.67); // 333.333 * 1.1
    EXPECT_DOUBLE_EQ(roundedUnitPrice(-1255.5, 100, 0).value(), -12.55); // -12.5549
    EXPECT_FALSE(roundedUnitPrice(1255.5, 0, 1).has_value());
    EXPECT_DOUBLE_EQ(adjustFactor(0), 1.0);
    EXPECT_DOUBLE_EQ(adjustFactor(0.9), 0.9);
}

TEST(Rounding, SplitRoundingMakesThePartsAddUp)
{
    struct Case {
        double total, a, b, c;
        double second, third;
        int decimals = 0;
    };
    const Case cases[] = {
        {1000, 300, 400, 297, 402, 298},         // d = 3: the larger half to b
        {1000, 300, 0, 699, 0, 700},             // b is 0: c takes all
        {1000, 300, 699, 0, 700, 0},             // c is 0: b takes all
        {1000, 300, 400, 298, 401, 299},         // d = 2: halves
        {1000, 300, 400, 303, 398, 302},         // d = -3: b' - 2, c' - 1
        {1000, 300, 400, 304, 398, 302},         // d = -4
        {1000.4, 300, 400.3, 299.7, 400.3, 299.7}, // S = T: b and c unchanged with decimals
        // To the cent: the difference counted in cents.
        {49725.35, 25215.12, 3150.1, 21326.03, 3167.15, 21343.08, 2}, // d = 34.10
        {100.05, 50, 25.01, 25.01, 25.03, 25.02, 2},                   // d = 0.03: the larger half to b
        {100, 50, 0, 50.02, 0, 50, 2},                                 // d = -0.02, b is 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.total << "; " << c.a << ", " << c.b << ", " << c.c);
        const SplitResult r = splitRounding(c.total, c.a, c.b, c.c, c.decimals);
        EXPECT_DOUBLE_EQ(r.second, c.second);
        EXPECT_DOUBLE_EQ(r.third, c.third);
    }
}

TEST(Rounding, CentsWithinYuanAddUpAndRoundToTheShownYuan)
{
    struct Case {
        const char* what;
        double total;
        std::array<double, 3> shown, preferred, parts;
    };
    const Case cases[] = {
        {"already within their yuan", 100.4, {30, 40, 30}, {30.3, 40.05, 30.05}, {30.3, 40.05, 30.05}},
        {"material moved into its yuan, ship/machine gives up the rest", 10.5, {3, 4, 4}, {3.15, 3.15, 4.2},
         {3.15, 3.5, 3.85}},
        {"the second and third full, the first takes the last cent", 11.49, {3, 4, 4}, {2.5, 4.49, 4.49},
         {2.51, 4.49, 4.49}},
        {"a yuan of 0 and a negative one stop short of the half", -0.5, {0, -1, 0}, {0.5, -0.4, -0.5},
         {0.49, -0.5, -0.49}},
        {"a total two yuan over theirs: the second takes what is left", 13, {3, 4, 4}, {3, 4, 4}, {3.49, 5.02, 4.49}},
        {"a part of 0 stays 0, ship/machine takes the cents", 115134.34, {33356, 0, 81778}, {33356.4, 0, 81778.24},
         {33356.4, 0, 81777.94}},
        {"a positive part never turns negative", 10.0, {5, 0, 5}, {5.2, 0.3, 4.8}, {5.2, 0, 4.8}},
        {"what cannot be placed goes to a part that is not 0", 13, {3, 0, 4}, {3, 0, 4}, {3.49, 0, 9.51}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::array<double, 3> parts = centsWithinYuan(c.total, c.shown, c.preferred);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_NEAR(parts[i], c.parts[i], 1e-9) << i;
    }
}

TEST(Rounding, CarriedRowsAddUpToTheirShownTotal)
{
    struct Case {
        const char* what;
        std::vector<double> amounts;
        double total, shown;
        int decimals;
        std::vector<double> rows;
    };
    const Case cases[] = {
        {"adding up as they round", {10.1, 20.1, 30.2}, 60.4, 60, 0, {10, 20, 30}},
        {"a yuan over: the largest gives it up", {10.5, 20.5, 30.5}, 61.5, 62, 0, {11, 21, 30}},
        {"three short: all on the largest, the first of equals", {10.4, 10.4, 10.4, 10.4, 10.4, 10.4}, 62.4, 63, 0,
         {13, 10, 10, 10, 10, 10}},
        {"the largest by size, a negative one too", {-100.4, 50.4, 50.4}, 0.4, 1, 0, {-99, 50, 50}},
        {"a shown total moved by a carry above it", {20.4, 0.4}, 20.8, 22, 0, {22, 0}},
        {"cents", {0.004, 0.004, 0.004, 0.004, 0.004, 0.004}, 0.024, 0.02, 2, {0.02, 0, 0, 0, 0, 0}},
        // Rows that are not the total before rounding stay as they round.
        {"rows that are not the total", {12.5, 1, 100}, 210, 210, 0, {13, 1, 100}},
        {"no rows", {}, 5, 5, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(carried(c.amounts, c.total, c.shown, c.decimals), c.rows);
    }
}

// A table's parts beside its amount: each its own part rounded once, what
// the amount leaves to the largest; a part it holds is never 0 and a small
// part of a large quantity is not lost to a unit price rounded to the cent.
TEST(Rounding, TablePartsAreTheTablesOwnRoundedOnce)
{
    struct Case {
        const char* what;
        double quantity, price;
        std::array<double, 3> parts;
        double tzxs;
        int unitQuantity;
        double amount;
        std::array<double, 3> shown;
    };
    const Case cases[] = {
        // 48,000 m3 at 1,112.26 per 1,000: water 4.68 (0.00468 a m3, 0 to
        // the cent) is 224.64 yuan; the amount 48,000 x 1.11 = 53,280 leaves
        // ship/machine what labour and material take.
        {"a small part of a large quantity", 48000, 1112.26, {113.4, 4.68, 994.18}, 0, 1000, 53280, {5443, 225, 47612}},
        // Labour 6,184.6 of its own, not 6,169 of a unit price to the cent.
        {"each part its own", 2500.5, 24.73, {2.4734, 0.0066, 22.25}, 0, 1, 61837, {6185, 17, 55635}},
        {"the coefficient in every part", 10, 10, {3, 3, 4}, 1.05, 1, 105, {32, 32, 41}},
        // 0.3 yuan of material shows 1, from the largest (the first of equals).
        {"a part held is never 0", 1, 10.3, {5, 0.3, 5}, 0, 1, 10, {4, 1, 5}},
        {"a part of 0 stays 0", 7, 10, {10, 0, 0}, 0, 1, 70, {70, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TableAmounts a = tableAmounts(c.quantity, c.price, c.parts, c.tzxs, c.unitQuantity);
        EXPECT_EQ(a.amount, c.amount);
        EXPECT_EQ(a.parts, c.shown);
    }
    // To the cent as to the yuan.
    EXPECT_EQ(ownParts(10.5, {3.154, 3.154, 4.192}, 2), (std::array<double, 3>{3.15, 3.15, 4.2}));
    // The largest keeps a unit: an amount of 1 cannot show three parts.
    EXPECT_EQ(ownParts(1, {0.4, 0.4, 0.45}), (std::array<double, 3>{0, 0, 1}));
}

// A table of amounts made to add up to its row totals and its column totals
// as shown, a unit at a time, where the cells rounded furthest the other way
// and never on a cell of no amount while another can take it.
TEST(Rounding, CarriedTableAddsUpBothWays)
{
    using Table = std::vector<std::vector<double>>;
    struct Case {
        const char* what;
        Table amounts;
        std::vector<double> rows, columns;
        std::optional<Table> shown;
    };
    const Case cases[] = {
        {"adding up as they round", {{10.1, 20.2}, {5.3, 4.4}}, {30, 9}, {15, 24}, Table{{10, 20}, {5, 4}}},
        {"a unit where its row and its column both miss it", {{10.4, 10.4}, {10.4, 0}}, {21, 10}, {21, 10},
         Table{{11, 10}, {10, 0}}},
        {"never on a cell of no amount", {{10.4, 0}, {0.4, 10.4}}, {10, 11}, {11, 10}, Table{{10, 0}, {1, 10}}},
        {"a column set right within the row that rounded furthest", {{10.6, 10.4}, {10.4, 10.6}}, {21, 21}, {22, 20},
         Table{{11, 10}, {11, 10}}},
        {"no cell below 0 nor a unit from its amount, though its column misses the unit",
         {{0.6, 0.1}, {10.2, 10.6}}, {0, 21}, {11, 10}, Table{{0, 0}, {11, 10}}},
        {"totals that do not add up to the same sum", {{10.4, 10.4}}, {21}, {10, 10}, std::nullopt},
        {"totals further than roundings could take the cells", {{1}}, {100}, {100}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(carriedTable(c.amounts, c.rows, c.columns), c.shown);
    }
}

// The fees are what the total leaves after the direct cost, the special
// fees and the surcharge; the tax what they leave after the fees without it.
TEST(Rounding, ClosingFiguresAddUpToTheTotal)
{
    struct Case {
        const char* what;
        double direct, fees, special, smallWorks, total, beforeTax;
        double shownFees, shownTax;
    };
    const Case cases[] = {
        {"adding up as they round", 1000.2, 300.1, 50.1, 0, 1350.4, 280, 300, 20},
        // 2457184.3 + 376906.3 + 45898.3 + 110360.3 = 2990349.2: the rows as
        // they round come to 2990348, a yuan short of the total.
        {"a yuan short", 2457184.3, 376906.3, 45898.3, 110360.3, 2990349.2, 283651.4, 376907, 93256},
        {"figures that are not a total", 105, 300.5, 100, 0, 400, 300, 301, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ClosingFigures f = closingFigures(c.direct, c.fees, c.special, c.smallWorks, c.total, c.beforeTax);
        EXPECT_EQ(f.direct, whole(c.direct));
        EXPECT_EQ(f.special, whole(c.special));
        EXPECT_EQ(f.smallWorks, whole(c.smallWorks));
        EXPECT_EQ(f.total, whole(c.total));
        EXPECT_EQ(f.fees, c.shownFees);
        EXPECT_EQ(f.beforeTax, whole(c.beforeTax));
        EXPECT_EQ(f.tax, c.shownTax);
    }
}

TEST(Rounding, StepCount)
{
    EXPECT_DOUBLE_EQ(stepCount(12.5, 10, 1, 10).value(), 3);   // 2.5 rounds up
    EXPECT_DOUBLE_EQ(stepCount(12.5, 10, 1, 0).value(), 2.5);
    EXPECT_DOUBLE_EQ(stepCount(8, 10, 1, 5).value(), 0);
    EXPECT_DOUBLE_EQ(stepCount(12.5, 10, 1, 5).value(), 2.5);  // value above start
    EXPECT_DOUBLE_EQ(stepCount(20, 10, 3, 0).value(), 3.33);
    EXPECT_DOUBLE_EQ(stepCount(11.675, 10, 1, 0).value(), 1.68);
    EXPECT_FALSE(stepCount(12.5, 10, 0, 10).has_value());
}

TEST(Rounding, PadTwoDecimals)
{
    const std::pair<const char*, const char*> cases[] = {
        {"12", "12.00"}, {"12.5", "12.50"}, {"12.345", "12.345"}, {"12.34", "12.34"},
        {".5", "0.50"},  {".25", "0.25"},   {"", ".00"},
    };
    for (const auto& [in, out] : cases) {
        SCOPED_TRACE(in);
        EXPECT_EQ(padTwoDecimals(in).toStdString(), out);
    }
}

TEST(Rounding, CharsWithinWidth)
{
    struct Case {
        const char* text;
        int limit;
        int expected;
    };
    const Case cases[] = {
        {"ab中文", 3, 3},     // the Chinese character crossing the limit is included
        {"ab中文", 4, 3},
        {"ab中文", 5, 4},
        {"ab中文", 7, 5},     // never reached: count + 1
        {"abcdef", 3, 3},
        {"", 3, 1},
        {"  ab  ", 10, 3},    // only as many characters as the trimmed text has
        {"  ab  ", 2, 2},     // counting starts at the first character, blanks included
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " limit " << c.limit);
        EXPECT_EQ(charsWithinWidth(QString::fromUtf8(c.text), c.limit), c.expected);
    }
}

TEST(Rounding, RightAlign)
{
    EXPECT_EQ(rightAlign11("12.50"), QStringLiteral("      12.50"));
    EXPECT_EQ(rightAlign11("123456789012"), QStringLiteral("12345678901"));
    EXPECT_EQ(rightAlign11("12345678901"), QStringLiteral("12345678901"));
    EXPECT_EQ(rightAlign11("1234"), QStringLiteral("       1234"));
    EXPECT_EQ(rightAlign9("12.50"), QStringLiteral("    12.50"));
    EXPECT_EQ(rightAlign9(""), QStringLiteral("         "));
    EXPECT_EQ(rightAlign9("1234567890"), QStringLiteral("123456789"));
}

} // namespace
