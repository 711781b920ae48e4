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

// The fees of one quota unit of the table as the engine's chain charges
// them (fees::chargeQuotaUnit), and the rates the analysis shows beside them;
// the tax-only category keeps its rates as they were. False when a rated
// category's table has no unit to round per.
bool chargeQuotaUnit(JagcfRow& r, int n, int unitQty, const feedata::FeeResult& fee)
{
    const double d = cents(r.rgf + r.clf + r.cjf);
    const std::optional<fees::QuotaUnitCharge> charged =
        fees::chargeQuotaUnit(n, r.jjzjf, d, unitQty, fee.fractions, fee.run().tax);
    if (!charged)
        return false;
    if (n != fees::kTaxOnlyCategory) {
        r.qtfl = *OtherDirectFeeRate(fee.percents, n);
        r.jjfl = *IndirectFeeRate(fee.percents, n);
        r.lrfl = *CategoryProfitRate(fee.percents, n);
    }
    r.qtzjf = charged->otherDirect;
    r.jjf = charged->indirect;
    r.lr = charged->profit;
    r.sj = charged->tax;
    return true;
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
            // No unit to round per: the row keeps its direct cost alone.
            if (!chargeQuotaUnit(r, n, tables.rows[index].degclsl, fee))
                notes.noUnitQuantity.insert(r.xh);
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
    double sum = percents.at(fees::kWinter, category);
    for (int item = fees::kWinter + 1; item <= fees::kLastOtherDirectItem; ++item)
        sum += percents.at(item, category);
    return sum;
}

std::optional<double> IndirectFeeRate(const fees::FeeRateTable& percents, int category)
{
    if (category == fees::kFillValueCategory)
        return 0.0;
    if (category < fees::kFirstCategory || category > fees::kRatedCategories)
        return std::nullopt;
    return percents.at(fees::kManagement, category) + percents.at(fees::kFinance, category);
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
