#pragma once

#include "common/status.h"
#include "fees/builtinrule.h"

#include <QString>

#include <array>
#include <optional>

// The supplementary fee rule of works classes 3 and 4, kept by the user in
// qf_bc.mdb (its path: common/rulefile.h), all rates in per cent: flat rates per
// category in 3l/4l, mobilisation rates by two distance bands in jtcfl3/4,
// management rates by six bands in qyglfl3/4, profit rates in jhlr and tax
// rates in sj. The 88 flat rates were single-precision numbers in the
// original file and are read as such; the band tables and the rest are doubles.
namespace fees {

struct SupplementaryRule {
    double profit = 0;     // jhlr31 / jhlr41, per cent
    double fillProfit = 0; // jhlr32 / jhlr42, per cent
    // 3l/4l: [category 1..11][item 1..8], per cent, single precision.
    std::array<std::array<double, kFeeItems>, kRatedCategories> flat{};
    // jtcfl3/4 fields "1" (<= 25 km) and "2" (> 25 km), per cent.
    std::array<std::array<double, 2>, kRatedCategories> mobilisation{};
    // qyglfl3/4 fields "1".."6" by band, per cent.
    std::array<std::array<double, 6>, kRatedCategories> management{};
};

// The rule of the class chosen on page 1 (works class 3, or any other class
// 4). Everything a run needs is read and checked here, before any table
// of the project is touched: a missing file, table or row, or an empty field,
// fails with the Chinese sentence the user reads. Band rows are looked up by
// their key gch; rows of categories not in use may be missing.
Result<SupplementaryRule> readSupplementaryRule(const QString& rulePath, int worksClass,
                                                const CategoriesInUse& inUse);

// BCFL_Set: every rate and both profit rates cleared, the profit rates set from
// jhlr, then the categories in use filled: dyy, clby, sgfz, lsssh flat; jtc
// from band "1" for band 0 and "2" beyond; xcgl only with the tug box; qygl
// (band b + 1) and cwfy times the island factor; each divided by 100 and not
// rounded. The project's stored rates are not touched.
void applySupplementaryRule(FeeRateTable& table, const SupplementaryRule& rule, const RateChoices& choices,
                            const CategoriesInUse& inUse);

// The six tax rates of sj in per cent, taken by works class (3 or 4) and
// place (0 in a city, 1 in a county town, 2 elsewhere): sj31..sj33 of class
// 3, sj41..sj43 of class 4.
struct SupplementaryTaxes {
    std::array<double, 6> stored{}; // sj31, sj32, sj33, sj41, sj42, sj43
    double of(int worksClass, int place) const
    {
        return stored.at(static_cast<size_t>((worksClass == works::kClass3 ? 0 : 3) + place));
    }
};
// nullopt when the file, the table or its row is missing.
std::optional<SupplementaryTaxes> readSupplementaryTaxes(const QString& rulePath);

} // namespace fees
