/*
 * Pins down how num rounds, writes, reads and measures numbers as text. Rounding rests on fifteen
 * significant decimal digits: a value is first brought to those digits and only then cut at the
 * wanted decimals, with ties going away from zero in format() and roundFmt() and to the even digit
 * in roundEven(). Tables fix the known cases, and two tests with seeded random values compare the
 * numeric rounding bit by bit, first with format() and then with a separate text version of the
 * rule. The later tests cover reading, from the lenient val() to the strict fields behind input
 * boxes.
 */
#include "common/numtext.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iomanip>
#include <random>
#include <vector>
#include <cmath>
#include <limits>
#include <string>

namespace {

// The expected result is text, so padding zeros and a stray minus sign are compared too, which a
// comparison of doubles would miss.
struct FormatCase {
    double x;
    int decimals;
    const char* expected;
};

TEST(NumText, RoundsHalfAwayFromZeroOnFifteenDigits)
{
    // The double for 2.675 lies slightly below it, but its fifteen digits are 2.67500000000000, a
    // tie that goes up to 2.68. 123456789012345.67 has fifteen digits before the point, so it
    // becomes 123456789012346 and its decimals can only be zeros.
    const FormatCase cases[] = {
        // Binary values just below the tie still round up: the decimal form decides.
        {2.675, 2, "2.68"},
        {1.005, 2, "1.01"},
        {8.325, 2, "8.33"},
        {0.045, 2, "0.05"},
        {1.234565, 5, "1.23457"},
        {0.1 + 0.2, 2, "0.30"},
        // Ties go away from zero on both sides.
        {2.5, 0, "3"},
        {-2.5, 0, "-3"},
        {0.5, 0, "1"},
        {0.25, 1, "0.3"},
        {-0.25, 1, "-0.3"},
        {-0.005, 2, "-0.01"},
        {0.005, 2, "0.01"}, // tie on the first significant digit
        {0.0005, 3, "0.001"},
        // Below the tie.
        {12.3449, 2, "12.34"},
        {0.0049, 2, "0.00"},
        {0.0004, 2, "0.00"},
        // Carries through the point.
        {0.995, 2, "1.00"},
        {9.995, 2, "10.00"},
        {99.5, 0, "100"},
        {-999.9996, 3, "-1000.000"},
        // Exact values keep their digits and get padded.
        {12.5, 2, "12.50"},
        {12.3456, 3, "12.346"},
        {7, 0, "7"},
        {3, 5, "3.00000"},
        {0, 2, "0.00"},
        {0, 0, "0"},
        // Digits beyond the fifteenth do not count.
        {123456789012345.67, 2, "123456789012346.00"},
        {1e15, 2, "1000000000000000.00"},
        {1.23e20, 0, "123000000000000000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " with " << c.decimals << " decimals");
        EXPECT_EQ(num::format(c.x, c.decimals).toStdString(), c.expected);
    }
}

TEST(NumText, ZeroResultHasNoSign)
{
    const FormatCase cases[] = {
        {-0.004, 2, "0.00"}, {-0.0049, 2, "0.00"}, {-0.4, 0, "0"}, {-0.0, 0, "0"},
        {-1e-20, 3, "0.000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(num::format(c.x, c.decimals).toStdString(), c.expected);
    }
    // signbit() is needed here because -0.0 == 0.0, so an ordinary comparison would let a negative
    // zero pass.
    EXPECT_FALSE(std::signbit(num::roundFmt(-0.004, 2)));
    EXPECT_FALSE(std::signbit(num::roundEven(-0.5, 0)));
}

TEST(NumText, TheHashMaskLeavesNothingForZero)
{
    // Rounding comes before the test for zero: 0.4 rounds to 0 and leaves an empty text, while 0.5
    // goes away from zero to 1 and is shown.
    const std::pair<double, const char*> cases[] = {
        {0, ""}, {0.4, ""}, {-0.4, ""}, {0.5, "1"}, {70000.25, "70000"}, {1234.5, "1235"}, {-3.6, "-4"},
    };
    for (const auto& [x, expected] : cases) {
        SCOPED_TRACE(x);
        EXPECT_EQ(num::wholeOrBlank(x).toStdString(), expected);
    }
}

TEST(NumText, RoundFmtReadsTheTextBack)
{
    EXPECT_DOUBLE_EQ(num::roundFmt(2.675, 2), 2.68);
    EXPECT_DOUBLE_EQ(num::roundFmt(1.005, 2), 1.01);
    EXPECT_DOUBLE_EQ(num::roundFmt(-2.5, 0), -3.0);
    EXPECT_DOUBLE_EQ(num::roundFmt(12.5551, 2), 12.56);
    // EXPECT_EQ asks for the exact double, where EXPECT_DOUBLE_EQ would accept a neighbour. 0.1 +
    // 0.2 is not the double nearest to 0.3, so the result must really have been rounded.
    EXPECT_DOUBLE_EQ(num::roundFmt(123456789012345.67, 2), 123456789012346.0);
    // The result is the double nearest to the text, as reading it would give.
    EXPECT_EQ(num::roundFmt(0.1 + 0.2, 2), 0.3);
}

// roundFmt() and roundEven() round on numbers; the text written by format()
// (and by the same digits with ties to even) stays the rule they must match
// bit for bit: amounts as pricing makes them, every magnitude, and the values
// whose fifteenth digit is followed by an exact tie.
TEST(NumText, RoundingOnNumbersMatchesTheTextToTheBit)
{
    // 1e12 + 0.125 is held exactly as 1000000000000.12|5, so its sixteenth digit is a true tie.
    // Others in the list sit just beside a power of ten or a rounding tie, where a carry or a
    // wrong exponent would show.
    std::vector<double> values = {1e12 + 0.125, 1e11 + 0.0625, 4503599627370.4961, 0.0009999999999999999,
                                  0.00099999999999999, 0.004999999999999999, 0.0049999999999999, 999999999999.995,
                                  9999999999999.99, 1e13 - 0.001, 5e-7, 0.1 + 0.2, 2.675, 1.005, 8.325};
    // The seed is fixed so that a failing value turns up again on the next run.
    std::mt19937_64 random(26);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int i = 0; i < 20000; ++i) {
        // The exponent runs from -8 to 13, so the products stay below 1e13, the limit that
        // fitsCents() sets.
        const double magnitude = std::pow(10.0, std::floor(unit(random) * 22) - 8);
        values.push_back(unit(random) * magnitude);
        // Sums of cents times consumptions, as lines and percentages make them.
        values.push_back(std::floor(unit(random) * 1e6) / 100 * (std::floor(unit(random) * 1e4) / 1000));
        // When the random part ends in a zero at the third decimal, adding 0.005 makes a tie at
        // cents: 1.230 becomes 1.235.
        values.push_back(std::floor(unit(random) * 1e7) / 1000 + 0.005);
    }
    const auto readBack = [](const QString& text) { return std::strtod(text.toLatin1().constData(), nullptr); };
    for (double x : values) {
        for (double signedX : {x, -x}) {
            for (int decimals = 0; decimals <= 7; ++decimals) {
                const double expected = readBack(num::format(signedX, decimals));
                const double rounded = num::roundFmt(signedX, decimals);
                // Comparing the bytes catches a difference in the last bit and also tells 0.0 from
                // -0.0, which == does not.
                ASSERT_EQ(std::memcmp(&rounded, &expected, sizeof rounded), 0)
                    << std::setprecision(17) << signedX << " at " << decimals << ": " << rounded << " against "
                    << expected;
            }
        }
    }
    // 1e12 + 0.625 is 1000000000000.62|5 exactly: its fifteen digits take the
    // even one, whichever rule rounds them afterwards.
    EXPECT_EQ(num::roundFmt(1e12 + 0.625, 2), 1000000000000.62);
    EXPECT_EQ(num::roundEven(1e12 + 0.625, 2), 1000000000000.62);
    // Here the fifteen digits come from 1000000000000.87|5. The 7 is odd, so this tie goes up to
    // .88, while .62|5 above stays at .62.
    EXPECT_EQ(num::roundEven(-(1e12 + 0.875), 2), -1000000000000.88);
}

// The rule written out on text, apart from the module: the fifteen
// significant digits printf gives, cut at `decimals` with the tie rule, read
// back as the double nearest to them.
double roundedOnText(double x, int decimals, bool tiesToEven)
{
    // The longest text for a finite double is about 21 characters, such as 1.23456789012345e+308,
    // so 48 leaves ample room.
    char buf[48];
    // One digit before the point and fourteen after it make the fifteen. The sign is left out here
    // and put back on return, so ties are judged on the magnitude alone.
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(x));
    // buf[1] is the decimal point and is skipped, leaving the fifteen digits in one run.
    const std::string digits = std::string(1, buf[0]) + std::string(buf + 2, 14);
    const int exponent = std::atoi(std::strchr(buf, 'e') + 1);
    // Counts how many of the fifteen digits survive the cut. For 12.345 at 2 decimals the exponent
    // is 1, so kept is 4: the digits 1234 stay and the next one, 5, decides.
    const int kept = exponent + 1 + decimals;
    double value = 0;
    // With fifteen or more places wanted nothing is cut. A negative count means that the value is
    // below a tenth of the last place, as 0.0004 at 2 decimals gives -1, and the result stays 0.
    if (kept >= 15) {
        value = std::strtod(buf, nullptr);
    } else if (kept >= 0) {
        // With kept at 0 no digit stays, but the first one can still round up: 0.005 at 2 decimals
        // gives whole 0 and next '5', hence 0.01. The guard keeps stoll() from an empty string, on
        // which it throws.
        long long whole = kept > 0 ? std::stoll(digits.substr(0, static_cast<size_t>(kept))) : 0;
        const char next = digits[static_cast<size_t>(kept)];
        // Tells an exact tie from a value above it. With kept at 14 the search starts at the end
        // of the string, which is allowed and finds nothing.
        const bool beyondHalf = digits.find_first_not_of('0', static_cast<size_t>(kept) + 1) != std::string::npos;
        // On an exact tie the even rule goes up only from an odd digit: 2.675 gives 267 and moves
        // to 268, while 2.665 gives 266 and stays.
        if (next > '5' || (next == '5' && (!tiesToEven || beyondHalf || whole % 2 == 1)))
            ++whole;
        // whole has at most fourteen digits, or is 1e14 after a carry, so a double holds it
        // exactly. The power of ten is exact as well, and the single division then gives the
        // double nearest to the decimal result.
        value = static_cast<double>(whole) / std::pow(10.0, decimals);
    }
    // A zero result is returned without a sign, so -0.004 at 2 decimals gives 0.0 and the byte
    // comparison holds roundFmt() and roundEven() to that as well.
    return value == 0 ? 0.0 : (x < 0 ? -value : value);
}

// Against that text rule: amounts of every size, and values a few units of
// the last place either side of a tie at cents and at whole yuan, where the
// fifteen digits decide.
TEST(NumText, RoundingAgreesWithTheRuleOnText)
{
    std::vector<double> values;
    std::mt19937_64 random(2026);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int i = 0; i < 20000; ++i) {
        values.push_back(unit(random) * std::pow(10.0, std::floor(unit(random) * 22) - 8));
        values.push_back(std::floor(unit(random) * 1e6) / 100 * (std::floor(unit(random) * 1e4) / 1000));
        // A tie at 0, 2 or 4 decimals.
        const double tieDecimals = std::floor(unit(random) * 3) * 2;
        // Builds a whole number plus one half and moves the point: 267.5 with tieDecimals 2 gives
        // 2.675, a tie at cents.
        const double tie =
            (std::floor(unit(random) * std::pow(10.0, std::floor(unit(random) * 12))) + 0.5) / std::pow(10.0, tieDecimals);
        double below = tie, above = tie;
        // The three nearest doubles on either side of the tie mostly still read as the tie on
        // fifteen digits, so they should round as it does, although their binary values lie above
        // or below it.
        for (int step = 0; step < 3; ++step) {
            below = std::nextafter(below, 0.0);
            above = std::nextafter(above, 1e300);
            values.insert(values.end(), {below, above});
        }
        // For a number just above 1, half a unit of the fifteenth digit is about 5e-15. A shift of
        // 4e-15 therefore still reads as the tie, and one of 6e-15 no longer does.
        values.insert(values.end(), {tie, tie * (1 + 4e-15), tie * (1 - 4e-15), tie * (1 + 6e-15),
                                     tie * (1 - 6e-15)});
    }
    for (double x : values) {
        for (double signedX : {x, -x}) {
            for (int decimals = 0; decimals <= 7; ++decimals) {
                const double awayExpected = roundedOnText(signedX, decimals, false);
                const double away = num::roundFmt(signedX, decimals);
                const double formatted = std::strtod(num::format(signedX, decimals).toLatin1().constData(), nullptr);
                const double evenExpected = roundedOnText(signedX, decimals, true);
                const double even = num::roundEven(signedX, decimals);
                ASSERT_EQ(std::memcmp(&away, &awayExpected, sizeof away), 0)
                    << std::setprecision(17) << signedX << " at " << decimals << ": " << away << " against "
                    << awayExpected;
                // format() is compared by value after reading its text back, because it has no
                // double of its own whose bits could be checked.
                ASSERT_EQ(formatted == 0 ? 0.0 : formatted, awayExpected)
                    << std::setprecision(17) << signedX << " formatted at " << decimals;
                ASSERT_EQ(std::memcmp(&even, &evenExpected, sizeof even), 0)
                    << std::setprecision(17) << signedX << " to even at " << decimals << ": " << even << " against "
                    << evenExpected;
            }
        }
    }
}

struct EvenCase {
    double x;
    int decimals;
    double expected;
};

TEST(NumText, TiesGoToTheEvenDigit)
{
    // The kept digit decides each tie: 12.5545 leaves 12554, which is even and stays, and 12.5555
    // leaves 12555, which goes up to 12.556. 9.995 leaves 999 and carries through to 10.
    const EvenCase cases[] = {
        {2.665, 2, 2.66}, {2.675, 2, 2.68}, {0.125, 2, 0.12}, {0.135, 2, 0.14},
        {-1.5, 0, -2},    {2.5, 0, 2},      {3.5, 0, 4},      {0.5, 0, 0},
        {-0.5, 0, 0},     {12.5555, 3, 12.556}, {12.5545, 3, 12.554},
        {0.0005, 3, 0},   {0.0015, 3, 0.002},
        // Above or below the tie is not a tie.
        {2.6651, 2, 2.67}, {2.6749, 2, 2.67}, {1.0051, 2, 1.01},
        {9.995, 2, 10.0},  {12.5, 2, 12.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " with " << c.decimals << " decimals");
        EXPECT_DOUBLE_EQ(num::roundEven(c.x, c.decimals), c.expected);
    }
}

struct ValCase {
    const char16_t* text;
    double expected;
};

TEST(NumText, ReadsTheLeadingNumber)
{
    // val() drops blanks wherever they stand, then takes the longest start that forms a number,
    // and gives 0 when there is none. A caller cannot tell a typed 0 from "abc" by the result.
    const ValCase cases[] = {
        {u"12.5", 12.5},
        {u" 1 2 . 5 ", 12.5},   // blanks anywhere
        {u"\t7\n", 7},
        {u"-3", -3},
        {u"- 3", -3},
        {u"+4", 4},
        {u".5", 0.5},
        {u"-.5", -0.5},
        {u"5.", 5},
        {u"1.2.3", 1.2},        // a second point ends the number
        {u"1,5", 1},            // so does a comma
        {u"12abc", 12},
        {u"1e3", 1000},
        {u"1E+2", 100},
        {u"2.5E-1", 0.25},
        {u"1 E 2", 100},
        {u"1e2x", 100},
        {u"1E", 1},             // an exponent needs digits
        {u"1E+", 1},
        {u"3-4", 3},
        {u"", 0},
        {u"abc", 0},
        {u"-", 0},
        {u".", 0},
        {u"--5", 0},
        {u"+-5", 0},
        {u".E5", 0},
        {u"１２", 0},           // full-width digits are not digits
        {u"1e400", 0},          // beyond a double
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        EXPECT_DOUBLE_EQ(num::val(text), c.expected);
    }
}

TEST(NumText, RoundsHalfToEven)
{
    const std::pair<double, int> cases[] = {
        {2.5, 2},  {3.5, 4},   {-2.5, -2}, {-3.5, -4}, {0.5, 0},   {1.5, 2},
        {-0.5, 0}, {2.4999, 2}, {2.5001, 3}, {-2.5001, -3}, {7, 7},  {-7.2, -7},
    };
    for (const auto& [x, expected] : cases) {
        SCOPED_TRACE(x);
        EXPECT_EQ(num::toInt(x), expected);
        EXPECT_EQ(num::toLong(x), expected);
    }
    // Both sums are exact in a double, so these are true ties: 1000000000000.5 stays at the even
    // number below, and 1000000000001.5 goes up to the even one above.
    EXPECT_EQ(num::toLong(1e12 + 0.5), 1000000000000LL);
    EXPECT_EQ(num::toLong(1e12 + 1.5), 1000000000002LL);
    // A value outside the range of int stops at its nearest limit and does not wrap around.
    EXPECT_EQ(num::toInt(1e12), INT_MAX);
    EXPECT_EQ(num::toInt(-1e12), INT_MIN);
}

TEST(NumText, PlainTextOfANumber)
{
    // At most fifteen significant digits are written, without trailing zeros and without a zero
    // before the point. 999999999999999 and 0.0001 are still written plainly, whereas 1e15 and
    // 0.00001 take an exponent of at least two digits.
    const std::pair<double, const char*> cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {0.5, ".5"},
        {-0.5, "-.5"},
        {0.56, ".56"},
        {12.5, "12.5"},
        {100, "100"},
        {-12, "-12"},
        {2.675, "2.675"},
        {0.1 + 0.2, ".3"},
        {1.0 / 3, ".333333333333333"},
        {123456789.123456789, "123456789.123457"},
        {999999999999999.0, "999999999999999"},
        {1e15, "1E+15"},
        {1.5e15, "1.5E+15"},
        {-2.5e20, "-2.5E+20"},
        {1e100, "1E+100"},
        {0.0001, ".0001"},
        {-0.00012, "-.00012"},
        {0.00001, "1E-05"},
        {-0.000012, "-1.2E-05"},
        {1e-100, "1E-100"},
    };
    for (const auto& [x, expected] : cases) {
        SCOPED_TRACE(x);
        EXPECT_EQ(num::numberText(x).toStdString(), expected);
    }
    // strText() puts a blank where the minus sign would stand, so 1 and -1 come out equally long.
    // generalText() adds no blank and writes the zero before the point.
    EXPECT_EQ(num::strText(1), QStringLiteral(" 1"));
    EXPECT_EQ(num::strText(0.5), QStringLiteral(" .5"));
    EXPECT_EQ(num::strText(-1), QStringLiteral("-1"));
    EXPECT_EQ(num::generalText(0.5), QStringLiteral("0.5"));
    EXPECT_EQ(num::generalText(-0.5), QStringLiteral("-0.5"));
    EXPECT_EQ(num::generalText(0.1 + 0.2), QStringLiteral("0.3"));
    EXPECT_EQ(num::generalText(12), QStringLiteral("12"));
}

TEST(NumText, GeneralTextKeepsTheDigitsOfTheNumber)
{
    EXPECT_EQ(num::generalText(150.5), QStringLiteral("150.5"));
    EXPECT_EQ(num::generalText(1e-5), QStringLiteral("1E-05"));
}

TEST(NumText, AWholeNumberIsTheWholeText)
{
    // This is stricter than val(): "12a" and "1 2" give nothing here, where val() reads 12 from
    // both. Blanks are accepted only around the number, and "inf" and "nan" are refused although
    // strtod() would take them.
    const std::pair<const char*, std::optional<double>> cases[] = {
        {"150.5", 150.5},   {" 2 ", 2.0},       {" 12.5 ", 12.5},      {"-3", -3.0},
        {".5", 0.5},        {"5.", 5.0},        {"1e3", 1000.0},       {"1E3", 1000.0},
        {"1,500", std::nullopt}, {"1-", std::nullopt}, {"", std::nullopt}, {" ", std::nullopt},
        {"-", std::nullopt}, {".", std::nullopt}, {"1 2", std::nullopt}, {"12a", std::nullopt},
        {"1.2.3", std::nullopt}, {"inf", std::nullopt}, {"nan", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(num::wholeNumber(QString::fromLatin1(text)), expected);
    }
    // Full-width digits are not accepted at this level, whereas readTyped() below takes them.
    EXPECT_EQ(num::wholeNumber(QStringLiteral("１")), std::nullopt);
}

// Numbers below the limit keep their cents on the fifteen digits every
// amount is rounded and shown on; NaN, infinities, subnormals and anything
// from the limit on are refused.
TEST(NumText, OnlyNumbersThatKeepTheirCentsFit)
{
    // Below 1e13 a number has at most thirteen digits before the point, which leaves two of the
    // fifteen for cents. The limit itself is already refused, and the smallest normal double is
    // still accepted.
    const std::pair<double, bool> cases[] = {
        {0, true},
        {-0.0, true},
        {0.005, true},
        {9999999999999.99, true},
        {-9999999999999.99, true},
        {std::numeric_limits<double>::min(), true},
        {1e13, false},
        {-1e13, false},
        {99999999999999999.0, false},
        {std::numeric_limits<double>::max(), false},
        {std::numeric_limits<double>::quiet_NaN(), false},
        {std::numeric_limits<double>::infinity(), false},
        {-std::numeric_limits<double>::infinity(), false},
        {std::numeric_limits<double>::denorm_min(), false},
        {1e-310, false},
    };
    for (const auto& [x, fits] : cases)
        EXPECT_EQ(num::fitsCents(x), fits) << x;
    EXPECT_EQ(num::format(9999999999999.99, 2), QStringLiteral("9999999999999.99"));
    // Fourteen digits before the point leave room for one decimal only, so .56 turns into .60.
    EXPECT_NE(num::format(12345678901234.56, 2), QStringLiteral("12345678901234.56")) << "past the limit the cents go";
    EXPECT_EQ(num::outOfRangeText(QStringLiteral("工程量")),
              QStringLiteral("工程量超出范围（绝对值须小于10000000000000），请重新输入！"));
}

TEST(NumText, WidthCountsNonAsciiAsTwo)
{
    EXPECT_EQ(num::textWidth(QString()), 0);
    EXPECT_EQ(num::textWidth(QStringLiteral("abc 1")), 5);
    EXPECT_EQ(num::textWidth(QStringLiteral("中文")), 4);
    EXPECT_EQ(num::textWidth(QStringLiteral("a中b")), 4);
    EXPECT_EQ(num::textWidth(QStringLiteral("１。")), 4);
    // A surrogate pair must count once, as width 2. Counting each UTF-16 unit by itself would give
    // 4.
    EXPECT_EQ(num::textWidth(QString::fromUtf8("\xF0\xA0\x80\x80")), 2); // one character, two UTF-16 units
}

TEST(NumText, ACutKeepsWholeCharactersWithinTheWidth)
{
    const QString pair = QString::fromUtf8("\xF0\xA0\x80\x80"); // one character, two UTF-16 units
    const struct {
        QString text;
        int width;
        QString expected;
    } cases[] = {
        {QStringLiteral("abcdef"), 4, QStringLiteral("abcd")},
        {QStringLiteral("abc"), 4, QStringLiteral("abc")},
        {QStringLiteral("中文名称"), 4, QStringLiteral("中文")},
        {QStringLiteral("中文名称"), 5, QStringLiteral("中文")},   // a character crossing the limit goes whole
        {QStringLiteral("a中b"), 2, QStringLiteral("a")},
        {QStringLiteral("a中b"), 3, QStringLiteral("a中")},
        {QStringLiteral("x") + pair + QStringLiteral("y"), 2, QStringLiteral("x")},
        {QStringLiteral("x") + pair + QStringLiteral("y"), 3, QStringLiteral("x") + pair},
        {QStringLiteral("abc"), 0, QString()},
        {QString(), 10, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " / " + std::to_string(c.width));
        EXPECT_EQ(num::cutToWidth(c.text, c.width), c.expected);
        // The width may fall short of the limit, since a wide character is never split: four wide
        // characters cut at 5 leave two, of width 4.
        EXPECT_LE(num::textWidth(num::cutToWidth(c.text, c.width)), c.width);
    }
}

// Every number box reads its text by one rule: the number exactly as typed,
// or a refusal that names the box and says what is wrong.
TEST(NumText, ABoxReadsTheNumberAsTypedOrRefusesNamingItself)
{
    using num::Field;
    // The kinds differ in what they let through: amount() refuses negatives, signedAmount() takes
    // them, distance() reads an empty text as 0, and wholeBetween() wants an integer as well as
    // the range.
    const Field price = Field::amount(QStringLiteral("市场价"));
    const Field rate = Field::between(QStringLiteral("费率"), 0, 100);
    const Field region = Field::wholeBetween(QStringLiteral("地区号"), 0, 255);
    const Field shift = Field::signedAmount(QStringLiteral("调整值"));
    const Field distance = Field::distance(QStringLiteral("运距"));
    const Field tax = Field::percent(QStringLiteral("税率"));
    const Field named = Field::distance(QStringLiteral("运距")).keptAsTyped(12);
    // Each case expects either a value with an empty refusal or a refusal with no value. The field
    // pointer refers to the locals above, which have to outlive the table.
    struct Case {
        const char16_t* typed;
        const Field* field;
        std::optional<double> value;
        const char16_t* refusal;
    };
    // The refusals also fix the order of the checks. -3 for the rate is called negative, not out
    // of range, and thirteen full-width sevens are refused for their range before their length.
    // "4.0" and "1e2" fail as integers because the typed form counts, not the value.
    const Case cases[] = {
        {u"12.345", &price, 12.345, u""},
        {u" 7.5 ", &price, 7.5, u""},
        {u"７.５", &price, 7.5, u""},                       // full-width digits
        {u"１２。５", &price, 12.5, u""},                   // ideographic point
        {u"1e2", &price, 100, u""},                         // an exponent is a number as typed
        {u"-0", &price, 0, u""},
        {u"", &price, std::nullopt, u"市场价不能为空，请重新输入！"},
        {u"   ", &price, std::nullopt, u"市场价不能为空，请重新输入！"},
        {u"abc", &price, std::nullopt, u"市场价不是数字，请重新输入！"},
        {u"12.5元", &price, std::nullopt, u"市场价不是数字，请重新输入！"},
        {u"1,500", &price, std::nullopt, u"市场价不是数字，请重新输入！"},
        {u"-5", &price, std::nullopt, u"市场价不能小于零，请重新输入！"},
        {u"－５", &price, std::nullopt, u"市场价不能小于零，请重新输入！"},
        {u"1e20", &price, std::nullopt, u"市场价超出范围（绝对值须小于10000000000000），请重新输入！"},
        {u"999999999999999999999999999999999999999999999999999999999999", &price, std::nullopt,
         u"市场价超出范围（绝对值须小于10000000000000），请重新输入！"},
        {u"1e-310", &price, std::nullopt, u"市场价超出范围（绝对值须小于10000000000000），请重新输入！"},
        {u"100", &rate, 100, u""},
        {u"-3", &rate, std::nullopt, u"费率不能小于零，请重新输入！"},
        {u"100.5", &rate, std::nullopt, u"费率须在0至100之间，请重新输入！"},
        {u"1e20", &rate, std::nullopt, u"费率须在0至100之间，请重新输入！"},
        {u"41", &region, 41, u""},
        {u"1e2", &region, std::nullopt, u"地区号须为整数，请重新输入！"},
        {u"4.0", &region, std::nullopt, u"地区号须为整数，请重新输入！"},
        {u"256", &region, std::nullopt, u"地区号须在0至255之间，请重新输入！"},
        {u"-5", &shift, -5, u""},
        {u"-1e13", &shift, std::nullopt, u"调整值超出范围（绝对值须小于10000000000000），请重新输入！"},
        {u"", &distance, 0, u""},                           // no haul beyond what the quota includes
        {u"４.5", &distance, 4.5, u""},
        {u"-5", &distance, std::nullopt, u"运距不能小于零，请重新输入！"},
        {u"1e20", &distance, std::nullopt, u"运距须在0至100000之间，请重新输入！"},
        {u"3.41", &tax, 3.41, u""},
        {u"", &tax, std::nullopt, u"税率不能为空，请重新输入！"},
        {u"-99", &tax, std::nullopt, u"税率不能小于零，请重新输入！"},
        {u"100.01", &tax, std::nullopt, u"税率须在0至100之间，请重新输入！"},
        {u" 0.0000000001 ", &named, 1e-10, u""},            // twelve characters, blanks aside
        {u"0.00000000001", &named, std::nullopt, u"运距最多12个字符，请重新输入！"}, // not cut to 0
        {u"７７７７７７７７７７７７７", &named, std::nullopt, u"运距须在0至100000之间，请重新输入！"},
    };
    for (const Case& c : cases) {
        const QString typed = QString::fromUtf16(c.typed);
        SCOPED_TRACE(typed.toStdString());
        const num::Typed read = num::readTyped(typed, *c.field);
        EXPECT_EQ(read.value, c.value);
        EXPECT_EQ(read.refusal, QString::fromUtf16(c.refusal));
    }
    // price is const, so orEmpty() hands back another field, and the refusals of empty text tested
    // above still hold for price itself.
    EXPECT_EQ(num::readTyped(QString(), price.orEmpty(0)).value, std::optional<double>(0))
        << "a box whose empty text means 0";
}

// A box shows a stored value rounded for the eye; left as shown, the stored
// value stays, and only a text the user changed is read.
TEST(NumText, AnUntouchedShownValueKeepsTheStoredOne)
{
    const num::Field price = num::Field::amount(QStringLiteral("台班单价"));
    // The arguments are the text now in the box, the text first shown, the stored value and the
    // field. Equal texts return 12.345 and not the 12.35 on view, so saving an untouched box loses
    // no digits.
    EXPECT_EQ(num::readKept(QStringLiteral("12.35"), QStringLiteral("12.35"), 12.345, price).value,
              std::optional<double>(12.345));
    EXPECT_EQ(num::readKept(QStringLiteral("12.36"), QStringLiteral("12.35"), 12.345, price).value,
              std::optional<double>(12.36));
    // A changed text goes through the same checks as any typed one, and the stored value does not
    // stand in for a refused entry.
    EXPECT_EQ(num::readKept(QStringLiteral("-1"), QStringLiteral("12.35"), 12.345, price).refusal,
              QStringLiteral("台班单价不能小于零，请重新输入！"));
}

TEST(NumText, DatesHaveNoLeadingZeros)
{
    // The date is passed in, so the result does not depend on the day the test runs.
    EXPECT_EQ(num::todayText(QDate(2009, 7, 5)), QStringLiteral("2009-7-5"));
    EXPECT_EQ(num::todayText(QDate(2010, 12, 31)), QStringLiteral("2010-12-31"));
}

} // namespace
