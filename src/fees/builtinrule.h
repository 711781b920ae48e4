#pragma once

#include "common/worksclass.h"
#include "fees/feerates.h"

#include <array>

class Prompter;

// The built-in rate rule of works classes 1 and 2: constant rates per fee
// item, category column and class, by region (winter, rain and night work),
// distance band (mobilisation and management), island works and the offshore
// tug box. Beyond 25 km the mobilisation rate of each category in use is asked,
// in per cent, within the category's range.
namespace fees {

// The page-1 choices the rate rules read.
struct RateChoices {
    int worksClass = works::kClass1; // the class chosen, 1..4
    int regionIndex = 0;   // 0..3
    int distanceIndex = 0; // band 0..5
    bool island = false;   // 孤岛施工（*1.2）
    bool tug = false;      // 外海工程拖船费
};

// Categories 1..11 whose range box is filled (every one for the flag -1).
using CategoriesInUse = std::array<bool, kRatedCategories>;

enum class RuleOutcome {
    Applied,
    Abandoned, // the estimator left a mobilisation prompt empty or cancelled it
};

// The island factor as both rules apply it: 1.2 or 1, rounded "#0.00" from
// its single-precision value.
double ruleIslandFactor(bool island);

// FL_Set: sets the rates of every category in use from the rule, leaving all
// other cells as they are, then ProfitRate 0.07 and FillProfitRate 0.03.
// Categories J and K have no class-1 rates. A band 1..5 asks the mobilisation
// rate of each category in use, in order A..K, again after
// "进退场费费率超出范围！" until it lies within the range; an empty answer
// (Cancel gives one) abandons the whole set-up and leaves `table` as it was.
RuleOutcome applyBuiltinRule(FeeRateTable& table, const RateChoices& choices, const CategoriesInUse& inUse,
                             Prompter& prompter);

} // namespace fees
