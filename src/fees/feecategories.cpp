/*
 * Keeps two constant tables, one of the categories and one of the fee items, and looks entries up
 * by their 1-based number. The lookups return references into static storage, which stay valid
 * while the program runs. The mark and message helpers take their letter from the same category
 * table.
 */
#include "fees/feecategories.h"

#include "common/feeresultstore.h"

#include <array>

namespace fees {

// The fee summary keeps a range list for every category.
static_assert(kCategories == feeresult::kRangeLists);
namespace {

// The position is the key: category n must stay at index n - 1, whatever its letter. The weight
// scales the fee base, so 0.1 charges the fees on 100 of a direct cost of 1000. The fee chain
// reads it for Standard rows only, so the 0 of the last three has no effect there.
const std::array<CategoryInfo, kCategories> kCategoryTable = {{
    {'A', "c1", "&A. 一般水工工程                ", "YBSGtxt", 1, ChainKind::Standard},
    {'B', "c2", "&B.外购橡胶护弦（水工）         ", "WGxjhxSGTXT", 0.1, ChainKind::Standard},
    {'C', "c3", "&C. 外购钢桩、大型钢结构、钢拉杆(水工)", "WGgSGtxt", 0.1, ChainKind::Standard},
    {'D', "c4", "&D.外购橡胶护弦（陆域）         ", "WGxjhxLYtxt", 0.1, ChainKind::Standard},
    {'E', "c5", "&E.外购钢桩、大型钢结构、钢拉杆(陆域) ", "WGgLYtxt", 0.1, ChainKind::Standard},
    {'F', "c6", "&F.自制钢桩、大型钢结构、钢拉杆(水工) ", "ZZgSGtxt", 0.3, ChainKind::Standard},
    {'G', "c7", "&G.自制钢桩、大型钢结构、钢拉杆(陆域) ", "ZZgLYtxt", 0.3, ChainKind::Standard},
    {'H', "c8", "&H.陆域构筑物                  ", "LYGZWtxt", 1, ChainKind::Standard},
    {'I', "c9", "&I.堆场道路工程                ", "DCDLtxt", 1, ChainKind::Standard},
    {'J', "c10", "&J. 大型土石方工程(机械施工)   ", "TSF1txt", 1, ChainKind::Standard},
    {'K', "c11", "&K. 大型土石方工程(人力施工)   ", "TSF2txt", 1, ChainKind::Standard},
    {'L', "c12", "&L.大型土石方回填工程的填料价值", "DXTSFtxt", 0, ChainKind::FillValue},
    {'M', "c13", "&M. 不取费项（计税）           ", "JStxt", 0, ChainKind::TaxOnly},
    {'N', "c14", "&N. 不取费项（不计税）         ", "BJStxt", 0, ChainKind::DirectOnly},
}};

// The stems are spelled out because they do not follow from the key: the rate of sgfz is "sgfl" in
// one field and "sgfzfl" in another.
const std::array<FeeItemInfo, kFeeItems> kFeeItemTable = {{
    {"dyy", "冬、雨、夜施工费", "dyyf", "dyyfl", "dyyf", "dyyfl"},
    {"clby", "材料二次搬运费", "clbyf", "clbyfl", "clbyf", "clbyfl"},
    {"sgfz", "施工辅助费", "sgfzf", "sgfl", "sgfzf", "sgfzfl"},
    {"jtc", "进退场费", "jtcf", "jtcfl", "jtcf", "jtcfl"},
    {"lsssh", "临时设施费", "lsssf", "lsfl", "lssshf", "lssshfl"},
    {"xcgl", "外海拖船费", "xcglf", "xcfl", "xcglf", "xcglfl"},
    {"qygl", "企业管理费", "qyglf", "qyfl", "qyglf", "qyglfl"},
    {"cwfy", "财务费用", "cwfy", "cwfl", "cwfy", "cwfl"},
}};

} // namespace

const CategoryInfo& category(int n)
{
    // at() throws for a number outside the table; 0 does so too, since -1 becomes a huge unsigned
    // index.
    return kCategoryTable.at(static_cast<size_t>(n - 1));
}

QString categoryMark(int n)
{
    return QStringLiteral(".%1.").arg(QLatin1Char(category(n).letter));
}

QString doubleAssignmentTail(int n)
{
    return QStringLiteral(",工程%1有重复取费项！").arg(QLatin1Char(category(n).letter));
}

const FeeItemInfo& feeItem(int i)
{
    return kFeeItemTable.at(static_cast<size_t>(i - 1));
}

} // namespace fees
