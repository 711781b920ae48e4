#pragma once

#include <QString>

#include <cstddef>

// The fourteen works categories A..N of the fee run and the eight fee items of
// the rate table, with the names their boxes, buttons and table fields carry.
// Categories are numbered 1..14 and items 1..8 everywhere in the fee code; the
// arrays of the run are 0-based, so category n sits at index n - 1.
namespace fees {

inline constexpr int kCategories = 14;      // A..N: range lists and direct costs
inline constexpr int kRatedCategories = 11; // A..K: fee items and rates
inline constexpr int kProfitCategories = 12; // A..L: planned profit
inline constexpr int kTaxCategories = 13;   // A..M: tax
inline constexpr int kFeeItems = 8;

// The eight fee items by name, numbered 1..8 as the rate table, the rate
// pages' rows and the stored fields (feeItem()) number them. Items 1..6 are
// the other direct fees, charged on the fee base; 7 and 8 the indirect fees,
// charged on the base with the other direct fees.
enum FeeItem : int {
    kWinter = 1,       // dyy: 冬、雨、夜施工费
    kHandling = 2,     // clby: 材料二次搬运费
    kAuxiliary = 3,    // sgfz: 施工辅助费
    kMobilisation = 4, // jtc: 进退场费
    kTemporary = 5,    // lsssh: 临时设施费
    kTug = 6,          // xcgl: 外海拖船费
    kManagement = 7,   // qygl: 企业管理费
    kFinance = 8,      // cwfy: 财务费用
};
inline constexpr int kLastOtherDirectItem = kTug;
constexpr bool isIndirectItem(int item) { return item >= kManagement && item <= kFinance; }
// The index of item 1..8 in the run's 0-based arrays (RowFees::items,
// CategoryResults::feeAmounts, FeeRateTable::rates).
constexpr size_t itemIndex(int item)
{
    return static_cast<size_t>(item - 1);
}

// The categories a rule singles out, by name.
inline constexpr int kFirstCategory = 1;       // A, 一般水工工程: its per-unit fees take the rates rounded
inline constexpr int kFillValueCategory = 12;  // L, the fill value: profit at the fill rate, then tax
inline constexpr int kTaxOnlyCategory = 13;    // M, no fees, taxed
inline constexpr int kDirectOnlyCategory = 14; // N, no fees, not taxed
inline constexpr int kMaxTables = 512;

// The number of the category of letter 'A'..'N'.
constexpr int categoryNumber(char letter)
{
    return letter - 'A' + kFirstCategory;
}

// The index of category n in the run's 0-based arrays.
constexpr size_t categoryIndex(int n)
{
    return static_cast<size_t>(n - 1);
}

// What a category's chain computes over its rows.
enum class ChainKind {
    Standard,   // A..K: six other direct fees, management, financial, profit, tax
    FillValue,  // L: profit on the fill value at FillProfitRate, tax
    TaxOnly,    // M: tax only
    DirectOnly, // N: its direct cost only
};

struct CategoryInfo {
    char letter;
    const char* button;   // c1..c14
    const char* caption;  // the button's caption, trailing blanks included
    const char* rangeBox; // the range box of page 2
    double weight;        // share of the direct cost the fees are charged on
    ChainKind kind;
};

// n = 1..14.
const CategoryInfo& category(int n);
// ".A." .. ".N.", the category's mark in the assignment grid.
QString categoryMark(int n);
// ",工程B有重复取费项！": the tail of the double-assignment message.
QString doubleAssignmentTail(int n);

struct FeeItemInfo {
    const char* key;          // dyy, clby, ... (stem of the rate editor's boxes)
    const char* caption;      // row caption of the rate editor
    const char* amountField;  // flhz amount stem: dyyf<n>
    const char* rateField;    // flhz rate stem: dyyfl<n>
    const char* totalField;   // qfhzb1 project total
    const char* ruleField;    // stem in the supplementary rule's 3l/4l: dyyfl<n>
};

// i = 1..8.
const FeeItemInfo& feeItem(int i);

// The items in the rule's order: the six other direct fees, then the two
// indirect ones.
inline constexpr FeeItem kOtherDirectItems[6] = {kWinter, kHandling, kAuxiliary, kMobilisation, kTemporary, kTug};
inline constexpr FeeItem kIndirectItems[2] = {kManagement, kFinance};
// The other direct fees in the order the fee summary and the fee detail
// print them: the temporary facilities first.
inline constexpr FeeItem kSummaryOtherDirectItems[6] = {kTemporary, kWinter,       kHandling,
                                                         kAuxiliary, kMobilisation, kTug};

} // namespace fees
