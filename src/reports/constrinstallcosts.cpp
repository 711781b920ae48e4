// The construction and installation cost of one quota unit of every estimate
// table (单位估价分析表, output item 75) into jagcf and jagcf1.

#include "analysis/analysisrows.h"
#include "analysis/scratchtable.h"
#include "common/database.h"
#include "common/numtext.h"
#include "common/rounding.h"
#include "fees/feecategories.h"
#include "fees/feechain.h"
#include "reports/feereportdata.h"
#include "reports/feereports.h"
#include "reports/jagcfrows.h"

namespace reports {

namespace {

using rounding::cents;

// The direct cost of one quota unit: the base price always, the labour,
// material and ship/machine parts at the report's price. The market parts
// are rounded before and after the expansion factor, the comparison parts
// only after it.
JagcfRow directCostRow(const fees::EstimateTableRow& t, int priceKind, double g)
{
    JagcfRow r;
    r.xh = t.gjbxh;
    r.debh = t.debh;
    r.mc = t.demc;
    r.dw = t.dedw;
    r.gcl = t.degcl;
    const double f = rounding::adjustFactor(t.tzxs);
    r.jjzjf = cents(f * t.unitPrice[0] * g);
    double* parts[] = {&r.rgf, &r.clf, &r.cjf};
    for (size_t i = 0; i < 3; ++i) {
        if (priceKind == 2)
            *parts[i] = cents(cents(f * t.costParts[3 + i]) * g);
        else
            *parts[i] = cents(f * t.costParts[6 + i] * g);
    }
    return r;
}

// Categories 1..11: the fees of one quota unit, each rounded per unit of
// measurement (U = degclsl units make a quota unit); the tax rests on the
// direct cost at the report's price, at the tax rate rounded to 0.01.
void chargeRatedCategory(JagcfRow& r, int n, double unitQty, const feedata::FeeResult& fee)
{
    const double d = cents(r.rgf + r.clf + r.cjf);
    const double base = r.jjzjf * fees::category(n).weight;
    const fees::RowFees charged = fees::chargeRowFees(fee.rates.ratesOf(n), fee.rates.profitRate, base, unitQty);
    r.qtfl = *OtherDirectFeeRate(fee.percents, n);
    r.jjfl = *IndirectFeeRate(fee.percents, n);
    r.lrfl = *CategoryProfitRate(fee.percents, n);
    r.qtzjf = cents(charged.otherDirect());
    r.jjf = cents(charged.indirect());
    r.lr = cents(charged.profit);
    r.sj = fees::chargeRowTax(charged.taxBase(d), cents(fee.taxRate), unitQty);
}

// Category 12, the fill value of large earthworks: no other direct or
// indirect cost, its own profit rate on the base-price direct cost, the tax
// at the stored rate as it is; one amount each, not per unit.
void chargeFillValue(JagcfRow& r, const feedata::FeeResult& fee)
{
    const double rateO = *OtherDirectFeeRate(fee.percents, 12);
    const double rateI = *IndirectFeeRate(fee.percents, 12);
    const double rateP = *CategoryProfitRate(fee.percents, 12);
    const double d = cents(r.rgf + r.clf + r.cjf);
    // Category 12 keeps its amounts to nine decimals, as its report shows them.
    const double o = rounding::fillValueFee(r.jjzjf * rateO / 100);
    const double i = rounding::fillValueFee((r.jjzjf + o) * rateI / 100);
    const double p = (r.jjzjf + o + i) * rateP / 100;
    const double t = (d + o + i + p) * fee.taxRate / 100;
    r.qtfl = rateO;
    r.jjfl = rateI;
    r.lrfl = rateP;
    r.qtzjf = cents(o);
    r.jjf = cents(i);
    r.lr = rounding::fillValueFee(p);
    r.sj = rounding::fillValueFee(t);
}

// Category 13, taxed without fees: the rates stay as they were.
void chargeTaxOnly(JagcfRow& r, const feedata::FeeResult& fee)
{
    const double d = cents(r.rgf + r.clf + r.cjf);
    r.qtzjf = 0;
    r.jjf = 0;
    r.lr = 0;
    r.sj = cents(d * fee.taxRate / 100);
}

Result<bool> build(const QSqlDatabase& project, int priceKind, PassNotes& notes)
{
    Result<feedata::PassInputs> inputs = feedata::readPassInputs(project);
    if (!inputs.ok())
        return inputs.status();
    const feedata::EstimateTables& tables = inputs->tables;

    db::Transaction transaction(project, QStringLiteral("build jagcf"));
    if (!inputs->fee) {
        // The report stops here: jagcf holds nothing stale, jagcf1 keeps what
        // the sheets of an earlier run read.
        if (Status s = JagcfWriter(project, QStringLiteral("jagcf"), {}).status(); !s.ok())
            return s;
        return analysis::commitWith(transaction, false);
    }
    const feedata::FeeResult& fee = *inputs->fee;

    const double g = fee.expansion();
    std::vector<JagcfRow> rows;
    rows.reserve(tables.rows.size());
    for (const fees::EstimateTableRow& t : tables.rows)
        rows.push_back(directCostRow(t, priceKind, g));

    // The fee-inclusive unit price of each table as the other documents
    // quote it, which the sheets make the table's fees of a quota unit add
    // up to; Null where there is none.
    std::vector<std::optional<double>> unitPrices(rows.size());
    const Status charged = feedata::forEachCategoryRow(
        fee, tables,
        [&](int n, size_t index, const feedata::FeeRow& feeRow) {
            JagcfRow& r = rows[index];
            const std::optional<feedata::FeeBuildUp> v = feedata::CategoryFeeBuildUp(feeRow, priceKind, n, fee);
            if (v && !v->failed)
                unitPrices[index] = feedata::feeInclusiveUnitPrice(*v, feeRow);
            if (n == fees::kFillValueCategory) {
                chargeFillValue(r, fee);
            } else if (n == fees::kTaxOnlyCategory) {
                chargeTaxOnly(r, fee);
            } else if (const int unitQty = tables.rows[index].degclsl; unitQty != 0) {
                chargeRatedCategory(r, n, unitQty, fee);
            } else {
                // No unit to round per: the row keeps its direct cost alone.
                notes.noUnitQuantity.insert(r.xh);
            }
            return Status::success();
        },
        &notes);
    if (!charged.ok())
        return charged;

    // The columns of the bill-item layout (hj, jjqt, jahj) stay 0; jadj
    // holds the fee-inclusive unit price, written with its row.
    for (size_t i = 0; i < rows.size(); ++i) {
        rows[i].jadj = unitPrices[i].value_or(0);
        rows[i].jadjNull = !unitPrices[i];
    }
    JagcfWriter jagcf(project, QStringLiteral("jagcf"),
                      {QStringLiteral("gcl"), QStringLiteral("jjzjf"), QStringLiteral("rgf"), QStringLiteral("clf"),
                       QStringLiteral("cjf"), QStringLiteral("qtzjf"), QStringLiteral("qtfl"), QStringLiteral("jjfl"),
                       QStringLiteral("lrfl"), QStringLiteral("jjf"), QStringLiteral("lr"), QStringLiteral("sj"),
                       QStringLiteral("jadj")});
    if (Status s = jagcf.add(rows); !s.ok())
        return s;
    if (Status s = copyJagcfIntoJagcf1(project); !s.ok())
        return s;
    return analysis::commitWith(transaction, true);
}

} // namespace

std::optional<double> OtherDirectFeeRate(const fees::FeeRateTable& percents, int category)
{
    if (category == fees::kFillValueCategory)
        return 0.0;
    if (category < fees::kFirstCategory || category > fees::kRatedCategories)
        return std::nullopt;
    return percents.at(1, category) + percents.at(2, category) + percents.at(3, category) + percents.at(4, category)
        + percents.at(5, category) + percents.at(6, category);
}

std::optional<double> IndirectFeeRate(const fees::FeeRateTable& percents, int category)
{
    if (category == fees::kFillValueCategory)
        return 0.0;
    if (category < fees::kFirstCategory || category > fees::kRatedCategories)
        return std::nullopt;
    return percents.at(7, category) + percents.at(8, category);
}

std::optional<double> CategoryProfitRate(const fees::FeeRateTable& percents, int category)
{
    if (category == fees::kFillValueCategory)
        return percents.fillProfitRate;
    if (category < fees::kFirstCategory || category > fees::kRatedCategories)
        return std::nullopt;
    return percents.profitRate;
}

Result<bool> BuildConstrInstallCosts(const QSqlDatabase& project, int priceKind, PassNotes* notes)
{
    if (priceKind != 2 && priceKind != 3)
        return feedata::refusedBasis(priceKind);
    PassNotes found;
    Result<bool> built = build(project, priceKind, found);
    if (notes)
        *notes = built.ok() ? std::move(found) : PassNotes();
    if (!built.ok())
        return analysis::reportFailure(built.status(), QStringLiteral("单位估价分析表"));
    return built;
}

} // namespace reports
