#pragma once

#include "common/status.h"
#include "fees/feecategories.h"

#include <QSqlDatabase>

#include <array>

// The rate table of the fee run: eight fee items by the eleven rated
// categories A..K, and the two profit rates. Rates are fractions in memory
// (0.01859 is 1.859 %); the result file, the supplementary rule and the rate
// editor hold per cent, converted by a factor of 100 at those borders.
namespace fees {

struct FeeRateTable {
    // [item 1..8][category 1..11], stored 0-based.
    std::array<std::array<double, kRatedCategories>, kFeeItems> rates{};
    double profitRate = 0;     // ProfitRate, categories A..K
    double fillProfitRate = 0; // FillProfitRate, the fill value of category L

    double& at(int item, int category) { return rates[item - 1][category - 1]; }
    double at(int item, int category) const { return rates[item - 1][category - 1]; }

    // Every rate and both profit rates to 0.
    void clear();
    // The eight rates of categories first..last to 0; the profit rates stay.
    void clearCategories(int first, int last);
    // The eight rates of category n (1..11) in item order.
    std::array<double, kFeeItems> ratesOf(int category) const;
    // Every rate and both profit rates divided by 100: per cent to fractions.
    FeeRateTable fractions() const;

    // A rate typed in per cent, as the rate editor keeps it: the fraction
    // rounded "#0.00000", so it holds no more than the three decimals of per
    // cent the editor shows (1.23456 gives 0.01235).
    void setPercent(int item, int category, double percent);
    // The profit rates typed in per cent: the fraction as it comes, unrounded
    // (7.12345 gives 0.0712345).
    void setProfitPercent(double percent);
    void setFillProfitPercent(double percent);
};

// A value the original held in single precision, rounded to it: the rates of
// the supplementary rule's 3l/4l, the expansion factor and the island factor
// enter the double arithmetic as their single-precision values.
inline double singlePrecision(double x)
{
    return static_cast<double>(static_cast<float>(x));
}

// The rates stored with the project by its last run: the 88 rate fields and
// lra, lrg of the first flhz row as the file holds them (per cent). Every
// field is read before anything is returned, so a missing row or a Null field
// fails without a half-replaced table.
Result<FeeRateTable> readStoredRatePercents(const QSqlDatabase& project);
// readStoredRatePercents() as fractions, not rounded.
Result<FeeRateTable> readStoredRates(const QSqlDatabase& project);

} // namespace fees
