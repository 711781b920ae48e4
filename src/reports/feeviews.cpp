#include "reports/feeviews.h"

#include "common/feeresultstore.h"
#include "common/numtext.h"
#include "common/rounding.h"
#include "fees/feecategories.h"
#include "reports/resultrows.h"

namespace reports {

namespace {

using Row = std::optional<QSqlRecord>;

QString field(const char* name, int n)
{
    return QString::fromLatin1(name) + QString::number(n);
}

// The works categories as the construction cost view spells them.
const char* const kCostCaptions[14] = {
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

// The fee kinds of flhz: the six other direct fees, then the two indirect ones.
const char* const kOtherDirectAmounts[6] = {"dyyf", "clbyf", "sgfzf", "jtcf", "lsssf", "xcglf"};
const char* const kIndirectAmounts[2] = {"qyglf", "cwfy"};
const char* const kOtherDirectRates[6] = {"dyyfl", "clbyfl", "sgfl", "jtcfl", "lsfl", "xcfl"};
const char* const kIndirectRates[2] = {"qyfl", "cwfl"};

constexpr int kFeeCategories = fees::kRatedCategories; // the categories that bear the fee kinds

QString f2(double x)
{
    return num::format(x, 2);
}

} // namespace

Result<std::optional<FeeOverview>> readFeeOverview(const QSqlDatabase& project, int estimateKind)
{
    Result<Row> result =
        feeresult::Store(project).firstRow(feeresult::OneRow::Result, QStringLiteral("read gystableres"));
    if (!result.ok())
        return result.status();
    if (!*result)
        return std::optional<FeeOverview>();
    Result<Row> info = readFirstRow(project, QStringLiteral("info"));
    if (!info.ok())
        return info.status();
    Result<bool> specialFees = hasRows(project, QStringLiteral("zxfdata"));
    if (!specialFees.ok())
        return specialFees.status();

    const Row& r = *result;
    FeeOverview view;
    view.codeLabel = QStringLiteral("工程代号：") + fieldText(*info, QStringLiteral("gcdh"));
    view.nameLabel = QStringLiteral("工程名称：") + fieldText(*info, QStringLiteral("gcmc"));
    view.regionLabel = QStringLiteral("单价地区：") + num::numberText(fieldNumber(*info, QStringLiteral("djdq")));
    // The closing figures in whole yuan at each price, as every document
    // of the fee result shows them: the fees are what the total leaves
    // after the direct cost, the surcharge and the special fees.
    const char* const prices[3][4] = {{"jjzjf", "sgfjj", "xxgcf1", "jjgcfhj"},
                                      {"dezjf", "sgf", "xxgcf2", "gcfhj"},
                                      {"bxjzjf", "sgfbxj", "xxgcf3", "bxjgcfhj"}};
    const auto n = [&r](const char* name) { return fieldNumber(r, QString::fromLatin1(name)); };
    for (size_t k = 0; k < 3; ++k) {
        const rounding::ClosingFigures c =
            rounding::closingFigures(n(prices[k][0]), n(prices[k][1]), n("zxf"), n(prices[k][2]), n(prices[k][3]));
        view.amounts[0][k] = num::format(c.direct, 0);
        view.amounts[1][k] = num::format(c.fees, 0);
        view.amounts[2][k] = num::format(c.smallWorks, 0);
        view.amounts[3][k] = num::format(c.special, 0);
        view.amounts[5][k] = num::format(c.total, 0);
    }
    // Without special fee rows the row reads 0 whatever zxf holds.
    if (!*specialFees)
        view.amounts[3] = {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")};

    view.remarks << QStringLiteral("1. 地区:") + fieldText(r, QStringLiteral("dq"))
                 << QStringLiteral("2. 施工单位距工程所在地距离:") + fieldText(r, QStringLiteral("sgjl"))
                 << QStringLiteral("3. 工程类别:") + fieldText(r, QStringLiteral("gclb"));
    if (estimateKind == 1)
        view.remarks << QStringLiteral("4. 概算扩大系数:") + num::numberText(fieldNumber(r, QStringLiteral("gsfactor")));
    return std::optional<FeeOverview>(std::move(view));
}

Result<std::array<CategoryCostRow, 14>> readCategoryCosts(const QSqlDatabase& project)
{
    Result<Row> read = feeresult::Store(project).firstRow(feeresult::OneRow::Summary, QStringLiteral("read qfhzb1"));
    if (!read.ok())
        return read.status();
    const Row& s = *read;
    std::array<CategoryCostRow, fees::kCategories> rows;
    for (int n = fees::kFirstCategory; n <= fees::kCategories; ++n) {
        CategoryCostRow& row = rows[static_cast<size_t>(n - 1)];
        row.caption = QString::fromUtf8(kCostCaptions[n - 1]);
        if (!s)
            continue;
        const auto v = [&](const char* name) { return fieldNumber(s, field(name, n)); };
        // A fee category without work has the rate 0 and shows its caption alone.
        if (n <= fees::kProfitCategories && v("fl") == 0)
            continue;
        if (n <= fees::kProfitCategories)
            row.rate = f2(v("fl"));
        row.ranges = fieldText(s, field("gjbh", n));
        // Each price adds its own direct cost and tax; the fees are those
        // computed on the base price, the same in all three columns.
        const double fees = n <= fees::kProfitCategories ? v("sgqfjj") : 0;
        const bool taxed = n <= fees::kTaxCategories;
        row.amounts = {num::format(v("jj") + (taxed ? v("jjsj") : 0) + fees, 0),
                       num::format(v("scj") + (taxed ? v("scjsj") : 0) + fees, 0),
                       num::format(v("bxj") + (taxed ? v("bxjsj") : 0) + fees, 0)};
    }
    return rows;
}

Result<std::array<std::array<QString, 2>, 13>> readFeeKindTotals(const QSqlDatabase& project)
{
    Result<Row> rates = feeresult::Store(project).firstRow(feeresult::OneRow::Rates, QStringLiteral("read flhz"));
    if (!rates.ok())
        return rates.status();
    Result<Row> summary = feeresult::Store(project).firstRow(feeresult::OneRow::Summary, QStringLiteral("read qfhzb1"));
    if (!summary.ok())
        return summary.status();
    const auto total = [](const Row& row, const char* name, int last) {
        double sum = 0;
        for (int n = 1; n <= last; ++n)
            sum += fieldNumber(row, field(name, n));
        return sum;
    };
    std::array<double, 13> values{};
    for (size_t i = 0; i < 6; ++i) {
        values[i + 1] = total(*rates, kOtherDirectAmounts[i], kFeeCategories);
        values[0] += values[i + 1];
    }
    for (size_t i = 0; i < 2; ++i) {
        values[i + 8] = total(*rates, kIndirectAmounts[i], kFeeCategories);
        values[7] += values[i + 8];
    }
    values[10] = fieldNumber(*summary, QStringLiteral("jhlr"));
    values[11] = total(*summary, "scjsj", 13);
    values[12] = total(*summary, "bxjsj", 13);
    std::array<std::array<QString, 2>, 13> rows;
    for (size_t i = 0; i < 13; ++i)
        rows[i] = {QString::fromUtf8(kFeeKindCaptions[i]), f2(values[i])};
    return rows;
}

Result<FeeDetails> readFeeDetails(const QSqlDatabase& project)
{
    Result<Row> rates = feeresult::Store(project).firstRow(feeresult::OneRow::Rates, QStringLiteral("read flhz"));
    if (!rates.ok())
        return rates.status();
    Result<Row> summary = feeresult::Store(project).firstRow(feeresult::OneRow::Summary, QStringLiteral("read qfhzb1"));
    if (!summary.ok())
        return summary.status();
    Result<Row> result =
        feeresult::Store(project).firstRow(feeresult::OneRow::Result, QStringLiteral("read gystableres"));
    if (!result.ok())
        return result.status();

    FeeDetails details;
    details.taxPct = num::roundFmt(fieldNumber(*result, QStringLiteral("tax")), 2);
    const Row& f = *rates;
    for (int n = fees::kFirstCategory; n <= fees::kTaxCategories; ++n) {
        CategoryFeeDetail& d = details.records[static_cast<size_t>(n - 1)];
        const auto v = [&](const char* name) { return fieldNumber(f, field(name, n)); };
        if (n <= kFeeCategories) {
            double* const amounts[6] = {&d.winterRainNightFee, &d.materialRehandlingFee, &d.constructionAuxFee,
                                        &d.mobilisationFee,    &d.tempFacilitiesFee,     &d.offshoreTugFee};
            double* const pcts[6] = {&d.winterRainNightPct, &d.materialRehandlingPct, &d.constructionAuxPct,
                                     &d.mobilisationPct,    &d.tempFacilitiesPct,     &d.offshoreTugPct};
            for (size_t i = 0; i < 6; ++i) {
                *amounts[i] = v(kOtherDirectAmounts[i]);
                *pcts[i] = v(kOtherDirectRates[i]);
                d.otherDirectFee += *amounts[i];
                d.otherDirectPct += *pcts[i];
            }
            d.managementFee = v(kIndirectAmounts[0]);
            d.financialFee = v(kIndirectAmounts[1]);
            d.indirectFee = d.managementFee + d.financialFee;
            d.managementPct = v(kIndirectRates[0]);
            d.financialPct = v(kIndirectRates[1]);
            d.indirectPct = d.managementPct + d.financialPct;
            d.profitPct = fieldNumber(f, QStringLiteral("lra"));
        }
        if (n <= fees::kProfitCategories)
            d.profit = v("jhlr");
        if (n == fees::kFillValueCategory)
            d.profitPct = fieldNumber(f, QStringLiteral("lrg"));
        d.taxMarket = fieldNumber(*summary, field("scjsj", n));
        d.taxComparison = fieldNumber(*summary, field("bxjsj", n));
        // A category is offered when it bears a market-price tax: that takes
        // out every category without work (and 14, which bears none).
        if (d.taxMarket != 0)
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
    // The temporary facilities fee shows three decimals.
    const std::array<QString, 13> amounts = {
        f2(d.otherDirectFee),  f2(d.winterRainNightFee), f2(d.materialRehandlingFee), f2(d.constructionAuxFee),
        f2(d.mobilisationFee), f3(d.tempFacilitiesFee),  f2(d.offshoreTugFee),        f2(d.indirectFee),
        f2(d.managementFee),   f2(d.financialFee),       f2(d.profit),                f2(d.taxMarket),
        f2(d.taxComparison)};
    std::array<std::array<QString, 3>, 13> rows;
    for (size_t i = 0; i < 13; ++i)
        rows[i] = {QString::fromUtf8(kFeeKindCaptions[i]), rates[i], amounts[i]};
    return rows;
}

} // namespace reports
