#include "reports/estimateamounts.h"

#include "common/numtext.h"
#include "common/rounding.h"
#include "fees/feetables.h"

namespace reports {

namespace {

const char* const kFullWidthCategories[FeeSummaryRow::kCategories] = {
    "一般水工工程:",
    "外购橡胶护弦（水工）:",
    "外购钢桩、大型钢结构、钢拉杆(水工):",
    "外购橡胶护弦（陆域）:",
    "外购钢桩、大型钢结构、钢拉杆（陆域）:",
    "自制钢桩、大型钢结构、钢拉杆（水工）:",
    "自制钢桩、大型钢结构、钢拉杆（陆域）:",
    "陆域构筑物工程:",
    "堆场道路工程:",
    "大型土石方工程(机械施工):",
    "大型土石方工程(人力施工):",
    "大型土石方工程的填料价值:",
    "不取费项（计税）:",
    "不取费项（不计税）:",
};
const char* const kHalfWidthCategories[FeeSummaryRow::kCategories] = {
    "一般水工工程:",
    "外购橡胶护弦(水工):",
    "外购钢桩、大型钢结构、钢拉杆(水工):",
    "外购橡胶护弦(陆域):",
    "外购钢桩、大型钢结构、钢拉杆(陆域):",
    "自制钢桩、大型钢结构、钢拉杆(水工):",
    "自制钢桩、大型钢结构、钢拉杆(陆域):",
    "陆域构筑物工程:",
    "堆场道路工程:",
    "大型土石方工程(机械施工):",
    "大型土石方工程(人力施工):",
    "大型土石方工程的填料价值:",
    "不取费项（计税）:",
    "不取费项（不计税）:",
};

} // namespace

RowAmounts rowAmounts(const PrintedTable& t, bool market)
{
    RowAmounts a;
    // Without a quota unit quantity there is no unit price to show.
    if (t.unitQuantity == 0)
        return a;
    // Priced as the fee run prices the fee basis, so that the rows add up to
    // the direct cost the document's summary shows from the fee result.
    const auto unitPrice = [&t](double quotaUnitPrice) {
        return fees::basisUnitPrice(quotaUnitPrice, t.adjust, t.unitQuantity);
    };
    a.priced = true;
    a.basePrice = unitPrice(t.price[kBasePrice]);
    a.extraPrice = unitPrice(t.price[static_cast<size_t>(extraPriceIndex(market))]);
    a.base = t.quantity * a.basePrice;
    a.extra = t.quantity * a.extraPrice;
    const std::array<double, 3>& parts = market ? t.marketParts : t.comparisonParts;
    for (size_t i = 0; i < 3; ++i)
        a.parts[i] = t.quantity * unitPrice(parts[i]);
    return a;
}

rounding::SplitResult splitParts(double total, double labour, double material, double machine)
{
    return rounding::splitRounding(rounding::whole(total), rounding::whole(labour), rounding::whole(material),
                                   rounding::whole(machine));
}

QString worksCategoryCaption(CategoryCaptions set, int category)
{
    if (category < 0 || category >= FeeSummaryRow::kCategories)
        return QString();
    const char* const* captions = set == CategoryCaptions::FullWidth ? kFullWidthCategories : kHalfWidthCategories;
    return QString::fromUtf8(captions[category]);
}

} // namespace reports
