#include "reports/feeviews.h"

#include "common/feeresultstore.h"
#include "common/headerstore.h"
#include "common/numtext.h"
#include "common/rounding.h"
#include "fees/feecategories.h"
#include "reports/feereport.h"
#include "reports/feesummary.h"
#include "reports/resultrows.h"

namespace reports {

namespace {


// The works categories as the construction cost view spells them.
const char* const kCostCaptions[fees::kCategories] = {
    "一般水工工程",
    "外购橡胶护舷（水工）",
    "外购钢桩、钢结构、钢拉杆(水工)",
    "外购橡胶护舷（陆域）",
    "外购钢桩、钢结构、钢拉杆(陆域)",
    "自制钢桩、钢结构、钢拉杆(水工)",
    "自制钢桩、钢结构、钢拉杆(陆域)",
    "陆域构筑物工程",
    "堆场道路工程",
    "大型土石方工程(机械施工)",
    "大型土石方工程(人力施工)",
    "大型土石方回填工程的填料价值",
    "不取费项（计税）",
    "不取费项（不计税）",
};

// The captions of the fee kind rows 1..13, shared by the totals and the build-up.
const char* const kFeeKindCaptions[13] = {
    "其他直接费：",         "  冬、雨夜费：",   "  材料二次搬运费：", "  施工辅助费：",
    "  施工队伍进退场费：", "  临时设施费：",   "  外海拖船费：",     "间接费：",
    "  企业管理费：",       "  财务费用：",     "利润：",             "税金(市场价)：",
    "税金(比选价)：",
};


constexpr int kFeeCategories = fees::kRatedCategories; // the categories that bear the fee kinds

QString f2(double x)
{
    return num::format(x, 2);
}

// An amount of the fee kinds' views: each is a figure the fee summary
// carries in whole yuan, so it shows no decimals that would claim cents it
// does not have.
QString yuan(double x)
{
    return num::format(x, 0);
}

} // namespace

Result<std::optional<FeeOverview>> readFeeOverview(const QSqlDatabase& project, int estimateKind)
{
    Result<std::optional<feeresult::RunResult>> result =
        feeresult::Store(project).runResult(QStringLiteral("read gystableres"));
    if (!result.ok())
        return result.status();
    if (!*result)
        return std::optional<FeeOverview>();
    using C = HeaderCol;
    Result<ProjectHeader> info =
        headerstore::Store(project).readOrBlank(C::gcdh | C::gcmc | C::djdq, QStringLiteral("read info"));
    if (!info.ok())
        return info.status();
    Result<bool> specialFees = hasRows(project, QStringLiteral("zxfdata"));
    if (!specialFees.ok())
        return specialFees.status();

    const feeresult::RunResult& r = **result;
    FeeOverview view;
    view.codeLabel = QStringLiteral("工程代号：") + info->gcdh;
    view.nameLabel = QStringLiteral("工程名称：") + info->gcmc;
    view.regionLabel = QStringLiteral("单价地区：") + num::numberText(info->djdq);
    // The closing figures in whole yuan at each price, as every document
    // of the fee result shows them: the fees are what the total leaves
    // after the direct cost, the surcharge and the special fees.
    for (int k = 0; k < 3; ++k) {
        const rounding::ClosingFigures c =
            rounding::closingFigures(r.directCost[k], r.fees[k], r.zxf, r.smallWorks[k], r.total[k]);
        const size_t at = static_cast<size_t>(k);
        view.amounts[0][at] = num::format(c.direct, 0);
        view.amounts[1][at] = num::format(c.fees, 0);
        view.amounts[2][at] = num::format(c.smallWorks, 0);
        view.amounts[3][at] = num::format(c.special, 0);
        view.amounts[5][at] = num::format(c.total, 0);
    }
    // Without special fee rows the row reads 0 whatever zxf holds.
    if (!*specialFees)
        view.amounts[3] = {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")};

    view.remarks << QStringLiteral("1. 地区:") + r.dq
                 << QStringLiteral("2. 施工单位距工程所在地距离:") + r.sgjl
                 << QStringLiteral("3. 工程类别:") + r.gclb;
    if (estimateKind == 1)
        view.remarks << QStringLiteral("4. 概算扩大系数:") + num::numberText(r.gsfactor);
    return std::optional<FeeOverview>(std::move(view));
}

Result<std::array<CategoryCostRow, fees::kCategories>> readCategoryCosts(const QSqlDatabase& project)
{
    Result<FeeResult> read = readFeeResult(project);
    if (!read.ok())
        return read.status();
    const FeeRow& s = read->summary;
    // At each price the figures the fee summary and the fee detail show
    // for a category: its direct cost, its fees (computed on the base price,
    // the same at every price) and its tax, each in whole yuan and made to
    // add up over the categories to the fee overview's direct cost and fees.
    std::array<FeeSummaryFigures, 3> shown;
    for (int k = 1; k <= 3; ++k)
        shown[static_cast<size_t>(k - 1)] = feeSummaryFiguresAtPrice(*read, k);
    std::array<CategoryCostRow, fees::kCategories> rows;
    for (int n = fees::kFirstCategory; n <= fees::kCategories; ++n) {
        CategoryCostRow& row = rows[static_cast<size_t>(n - 1)];
        row.caption = QString::fromUtf8(kCostCaptions[n - 1]);
        if (!s.present)
            continue;
        // A fee category without work has the rate 0 and shows its caption alone.
        if (n <= fees::kProfitCategories && s.number("fl", n) == 0)
            continue;
        if (n <= fees::kProfitCategories)
            row.rate = f2(s.number("fl", n));
        row.ranges = s.text("gjbh", n);
        const size_t i = static_cast<size_t>(n - 1);
        for (size_t k = 0; k < 3; ++k) {
            const FeeSummaryFigures& f = shown[k];
            const double fees = n <= fees::kProfitCategories ? f.fees[i] : 0;
            const double tax = n <= fees::kTaxCategories ? f.taxes[i] : 0;
            row.amounts[k] = num::format(f.extra[i] + fees + tax, 0);
        }
    }
    return rows;
}

namespace {

// The fee result in whole yuan as the fee summary and the fee detail show
// it, at the market and at the comparison price.
struct ShownFees {
    FeeSummaryFigures market;
    FeeSummaryFigures comparison;
};
ShownFees shownFees(const FeeResult& r)
{
    return {feeSummaryFigures(r, true), feeSummaryFigures(r, false)};
}


} // namespace

Result<std::array<std::array<QString, 2>, 13>> readFeeKindTotals(const QSqlDatabase& project)
{
    Result<FeeResult> read = readFeeResult(project);
    if (!read.ok())
        return read.status();
    // The fee kinds carry no price: they are the fee summary's at the market
    // price, as the fee detail takes them; each tax its own price's.
    const ShownFees shown = shownFees(*read);
    const FeeKindFigures& kinds = shown.market.kinds;
    std::array<double, 13> values{};
    values[0] = kinds.groups[0];
    // These views list the items in the rule's order.
    for (size_t i = 0; i < 6; ++i)
        values[i + 1] = kinds.item(fees::kOtherDirectItems[i]);
    values[7] = kinds.groups[1];
    values[8] = kinds.item(fees::FeeItem::kManagement);
    values[9] = kinds.item(fees::FeeItem::kFinance);
    values[10] = kinds.groups[2];
    values[11] = shown.market.closing.tax;
    values[12] = shown.comparison.closing.tax;
    std::array<std::array<QString, 2>, 13> rows;
    for (size_t i = 0; i < 13; ++i)
        rows[i] = {QString::fromUtf8(kFeeKindCaptions[i]), yuan(values[i])};
    return rows;
}

Result<FeeDetails> readFeeDetails(const QSqlDatabase& project)
{
    Result<FeeResult> read = readFeeResult(project);
    if (!read.ok())
        return read.status();
    const FeeResult& r = *read;
    const ShownFees shown = shownFees(r);
    const std::array<FeeKindFigures, fees::kProfitCategories> kinds = categoryKindFigures(r, shown.market);

    FeeDetails details;
    details.taxPct = rounding::cents(r.totals ? r.totals->tax : 0);
    const FeeRow& f = r.rates;
    for (int n = fees::kFirstCategory; n <= fees::kTaxCategories; ++n) {
        const size_t i = static_cast<size_t>(n - 1);
        CategoryFeeDetail& d = details.records[i];
        if (n <= kFeeCategories) {
            const FeeKindFigures& k = kinds[i];
            double* const amounts[6] = {&d.winterRainNightFee, &d.materialRehandlingFee, &d.constructionAuxFee,
                                        &d.mobilisationFee,    &d.tempFacilitiesFee,     &d.offshoreTugFee};
            double* const pcts[6] = {&d.winterRainNightPct, &d.materialRehandlingPct, &d.constructionAuxPct,
                                     &d.mobilisationPct,    &d.tempFacilitiesPct,     &d.offshoreTugPct};
            for (size_t j = 0; j < 6; ++j) {
                *amounts[j] = k.item(fees::kOtherDirectItems[j]);
                *pcts[j] = f.number(fees::feeItem(fees::kOtherDirectItems[j]).rateField, n);
                d.otherDirectPct += *pcts[j];
            }
            d.otherDirectFee = k.groups[0];
            d.managementFee = k.item(fees::FeeItem::kManagement);
            d.financialFee = k.item(fees::FeeItem::kFinance);
            d.indirectFee = k.groups[1];
            d.managementPct = f.number(fees::feeItem(fees::FeeItem::kManagement).rateField, n);
            d.financialPct = f.number(fees::feeItem(fees::FeeItem::kFinance).rateField, n);
            d.indirectPct = d.managementPct + d.financialPct;
            d.profit = k.groups[2];
            d.profitPct = f.number(QStringLiteral("lra"));
        }
        if (n == fees::kFillValueCategory) {
            // The fill value's fees are its profit alone.
            d.profit = shown.market.fees[i];
            d.profitPct = f.number(QStringLiteral("lrg"));
        }
        d.taxMarket = shown.market.taxes[i];
        d.taxComparison = shown.comparison.taxes[i];
        // A category is offered when it bears a market-price tax as stored:
        // that takes out every category without work (and 14, which bears
        // none), also one whose tax is below half a yuan.
        if (r.summary.number("scjsj", n) != 0)
            details.offered.push_back(n);
    }
    return details;
}

// The build-up's choice spells the categories as the cost view does, with
// 护弦 for 护舷 and its own caption of category 13.
QString feeDetailCaption(int category)
{
    if (category < fees::kFirstCategory || category > fees::kTaxCategories)
        return QString();
    if (category == fees::kTaxOnlyCategory)
        return QStringLiteral("不取费（计税）");
    return QString::fromUtf8(kCostCaptions[category - 1]).replace(QStringLiteral("护舷"), QStringLiteral("护弦"));
}

std::array<std::array<QString, 3>, 13> feeDetailRows(const CategoryFeeDetail& d, double taxPct)
{
    const auto f3 = [](double x) { return num::format(x, 3); };
    const std::array<QString, 13> rates = {
        f3(d.otherDirectPct),  f3(d.winterRainNightPct), f3(d.materialRehandlingPct), f3(d.constructionAuxPct),
        f3(d.mobilisationPct), f3(d.tempFacilitiesPct),  f3(d.offshoreTugPct),        f3(d.indirectPct),
        f3(d.managementPct),   f3(d.financialPct),       f2(d.profitPct),             f2(taxPct),
        f2(taxPct)};
    const std::array<QString, 13> amounts = {
        yuan(d.otherDirectFee),  yuan(d.winterRainNightFee), yuan(d.materialRehandlingFee), yuan(d.constructionAuxFee),
        yuan(d.mobilisationFee), yuan(d.tempFacilitiesFee),  yuan(d.offshoreTugFee),        yuan(d.indirectFee),
        yuan(d.managementFee),   yuan(d.financialFee),       yuan(d.profit),                yuan(d.taxMarket),
        yuan(d.taxComparison)};
    std::array<std::array<QString, 3>, 13> rows;
    for (size_t i = 0; i < 13; ++i)
        rows[i] = {QString::fromUtf8(kFeeKindCaptions[i]), rates[i], amounts[i]};
    return rows;
}

} // namespace reports
