// The category fee build-up shared by the unit estimate analysis summaries
// and the bid quotation tables, and the two summaries (单位估价分析汇总表1/2,
// output items 73 and 74) into dwgjfxb1 and dwgjfxb2.

#include "analysis/analysisrows.h"
#include "analysis/scratchtable.h"
#include "common/database.h"
#include "common/numtext.h"
#include "common/rounding.h"
#include "fees/feechain.h"
#include "reports/feereportdata.h"
#include "reports/feereports.h"

namespace reports {

using rounding::cents;

FeeBuildUp CategoryFeeBuildUp(double baseUnitPrice, double basisUnitPrice, int category, double quantity,
                              const BuildUpContext& context)
{
    FeeBuildUp result;
    const double g = num::roundFmt(fees::singlePrecision(context.gsfactor), 2);
    const double q = cents(quantity);
    const double a = cents(cents(baseUnitPrice) * q * g);
    const double b = cents(cents(basisUnitPrice) * q * g);
    result.baseAmount = a;
    result.basisAmount = b;
    const double t = cents(context.taxRate);
    if (category >= 1 && category <= fees::kRatedCategories) {
        if (q == 0) {
            result.failed = true;
            return result;
        }
        // Category 1 rounds every product to the cent again; the others only
        // the management and financial fees.
        const fees::ProductRounding rounding =
            category == 1 ? fees::ProductRounding::All : fees::ProductRounding::Indirect;
        const double d = fees::category(category).weight * a;
        const fees::RowFees charged =
            fees::chargeRowFees(context.rates.ratesOf(category), context.rates.profitRate, d, q, rounding);
        const double x = fees::chargeRowTax(charged.taxBase(b), t, q, category == 1);
        double items = charged.items[0];
        for (size_t i = 1; i < charged.items.size(); ++i)
            items += charged.items[i];
        result.total = b + (items + charged.profit) + x;
    } else if (category == 12) {
        // The composite rate on the whole amount, then per unit of the
        // quantity as passed; likewise the tax.
        if (quantity == 0) {
            result.failed = true;
            return result;
        }
        const double e = cents(cents(a * context.fillRate / 100) / quantity) * quantity;
        const double y = cents(cents((b + e) * t / 100) / quantity) * quantity;
        result.total = (b + e) + y;
    }
    return result;
}

namespace {

enum class Summary { One, Two };

// A row of dwgjfxb1 / dwgjfxb2; `last` is hszhf in summary 1, sl in summary 2.
struct SummaryRow {
    int xh = 0;
    QVariant debh;
    QString mc, dw;
    double gcl = 0, jjzjf = 0, rgf = 0, clf = 0, cjf = 0, hj = 0;
    double fl = 0, qf = 0, zhf = 0, last = 0, zhdj = 0;
};

QString tableName(Summary summary)
{
    return summary == Summary::One ? QStringLiteral("dwgjfxb1") : QStringLiteral("dwgjfxb2");
}

// The direct cost of the whole quantity. hj rounds the amount once; the
// unit price zhdj (and hszhf) round the unit price first, so the two can
// differ by a few cents.
Result<SummaryRow> directCostRow(const fees::EstimateTableRow& t, int basis, double g, Summary summary)
{
    if (t.degclsl == 0)
        return feedata::dataFailure(QStringLiteral("estimate table %1 has a quota unit quantity of 0").arg(t.gjbxh),
                                    QStringLiteral("估价表%1的定额单位数量为0，无法计算，请修改后再输出。").arg(t.gjbxh));
    if (t.degcl == 0)
        return feedata::dataFailure(QStringLiteral("estimate table %1 has a quantity of 0").arg(t.gjbxh),
                                    QStringLiteral("估价表%1的工程量为0，无法计算综合单价，请修改后再输出。").arg(t.gjbxh));
    SummaryRow r;
    r.xh = t.gjbxh;
    r.debh = t.debh;
    r.mc = t.demc;
    r.dw = t.dedw;
    r.gcl = t.degcl;
    const double k = rounding::adjustFactor(t.tzxs);
    const double u = t.degclsl;
    r.jjzjf = cents(k * t.unitPrice[0] * t.degcl / u * g);
    const size_t firstPart = basis == 2 ? 3 : 6;
    r.rgf = cents(k * t.costParts[firstPart] * t.degcl / u * g);
    r.clf = cents(k * t.costParts[firstPart + 1] * t.degcl / u * g);
    r.cjf = cents(k * t.costParts[firstPart + 2] * t.degcl / u * g);
    const double p = t.unitPrice[basis == 2 ? 1 : 2];
    r.hj = cents(k * p * t.degcl / u * g);
    const double unitPrice = cents(k * p / u);
    if (summary == Summary::One)
        r.last = cents(unitPrice * t.degcl * g);
    r.zhdj = cents(cents(unitPrice * t.degcl * g) / t.degcl);
    return r;
}

Status zeroQuantity(int xh)
{
    return feedata::dataFailure(QStringLiteral("the fee basis row of table %1 has a quantity of 0").arg(xh),
                                QStringLiteral("估价表%1取费时的工程量为0或不足0.005，无法计算综合单价，请修改后重新取费。").arg(xh));
}

// Categories 1..11: the fee-inclusive amount of the build-up over the stored
// quantity; the composite rate and fees from the category's composite rate.
Status chargeRatedCategory(SummaryRow& r, int n, const feedata::FeeRow& feeRow, int basis,
                           const feedata::FeeResult& fee, Summary summary)
{
    const BuildUpContext context = fee.buildUpContext();
    const FeeBuildUp v =
        CategoryFeeBuildUp(feeRow.jjdj, basis == 2 ? feeRow.scjdj : feeRow.bxjdj, n, feeRow.gcl, context);
    if (v.failed)
        return zeroQuantity(feeRow.xh);
    const double rate = fee.CategoryFeeRate(n);
    r.fl = cents(rate);
    r.qf = cents(r.jjzjf * rate / 100);
    r.zhf = r.hj + cents(r.jjzjf * rate / 100);
    if (summary == Summary::Two)
        r.last = fee.taxRate;
    r.zhdj = cents(*v.total / feeRow.gcl);
    if (summary == Summary::One)
        r.last = cents(r.zhdj * feeRow.gcl);
    return Status::success();
}

// Categories 12 and 13: the composite cost (with the fill value's rate in
// 12, the direct cost alone in 13) times the tax factor.
Status chargeUnratedCategory(SummaryRow& r, int n, const feedata::FeeRow& feeRow, const feedata::FeeResult& fee,
                             Summary summary)
{
    if (feeRow.gcl == 0)
        return zeroQuantity(feeRow.xh);
    const double taxFactor = fee.taxRate / 100 + 1;
    if (n == 12) {
        const double rate = fee.CategoryFeeRate(12);
        r.fl = cents(rate);
        r.qf = cents(r.jjzjf * rate / 100);
        r.zhf = r.hj + cents(r.jjzjf * rate / 100);
    } else {
        r.fl = 0;
        r.qf = 0;
        r.zhf = r.hj;
    }
    r.last = summary == Summary::One ? cents(r.zhf * taxFactor) : fee.taxRate;
    r.zhdj = cents(r.zhf * taxFactor / feeRow.gcl);
    return Status::success();
}

Status writeSummary(const QSqlDatabase& project, Summary summary, const std::vector<SummaryRow>& rows)
{
    const QStringList columns = {
        QStringLiteral("xh"),  QStringLiteral("debh"), QStringLiteral("mc"),    QStringLiteral("dw"),
        QStringLiteral("gcl"), QStringLiteral("jjzjf"), QStringLiteral("rgf"), QStringLiteral("clf"),
        QStringLiteral("cjf"), QStringLiteral("hj"),   QStringLiteral("fl"),    QStringLiteral("qf"),
        QStringLiteral("zhf"), summary == Summary::One ? QStringLiteral("hszhf") : QStringLiteral("sl"),
        QStringLiteral("zhdj")};
    analysis::ScratchTable table(project, tableName(summary));
    if (!table.status().ok())
        return table.status();
    for (const SummaryRow& r : rows) {
        Status s = table.add(columns, {r.xh, r.debh, r.mc, r.dw, r.gcl, r.jjzjf, r.rgf, r.clf, r.cjf, r.hj, r.fl,
                                       r.qf, r.zhf, r.last, r.zhdj});
        if (!s.ok())
            return s;
    }
    return Status::success();
}

Result<bool> build(const QSqlDatabase& project, int basis, Summary summary, PassNotes& notes)
{
    Result<feedata::PassInputs> inputs = feedata::readPassInputs(project);
    if (!inputs.ok())
        return inputs.status();
    const feedata::EstimateTables& tables = inputs->tables;

    db::Transaction transaction(project, QStringLiteral("build ") + tableName(summary));
    if (!inputs->fee) {
        if (Status s = writeSummary(project, summary, {}); !s.ok())
            return s;
        return analysis::commitWith(transaction, false);
    }
    const feedata::FeeResult& fee = *inputs->fee;

    const double g = fee.expansion();
    std::vector<SummaryRow> rows;
    rows.reserve(tables.rows.size());
    for (const fees::EstimateTableRow& t : tables.rows) {
        Result<SummaryRow> row = directCostRow(t, basis, g, summary);
        if (!row.ok())
            return row.status();
        rows.push_back(std::move(*row));
    }

    const Status charged = feedata::forEachCategoryRow(
        fee, tables,
        [&](int n, size_t index, const feedata::FeeRow& row) {
            return n <= fees::kRatedCategories ? chargeRatedCategory(rows[index], n, row, basis, fee, summary)
                                               : chargeUnratedCategory(rows[index], n, row, fee, summary);
        },
        &notes);
    if (!charged.ok())
        return charged;

    if (Status s = writeSummary(project, summary, rows); !s.ok())
        return s;
    return analysis::commitWith(transaction, true);
}

Result<bool> buildSummary(const QSqlDatabase& project, int basis, Summary summary, PassNotes* notes)
{
    if (basis != 2 && basis != 3)
        return feedata::refusedBasis(basis);
    PassNotes found;
    Result<bool> built = build(project, basis, summary, found);
    if (notes)
        *notes = built.ok() ? std::move(found) : PassNotes();
    if (!built.ok())
        return analysis::reportFailure(built.status(), summary == Summary::One ? QStringLiteral("单位估价分析汇总表1")
                                                                               : QStringLiteral("单位估价分析汇总表2"));
    return built;
}

} // namespace

Result<bool> BuildUnitAnalysisSummary1(const QSqlDatabase& project, int priceBasis, PassNotes* notes)
{
    return buildSummary(project, priceBasis, Summary::One, notes);
}

Result<bool> BuildUnitAnalysisSummary2(const QSqlDatabase& project, int priceBasis, PassNotes* notes)
{
    return buildSummary(project, priceBasis, Summary::Two, notes);
}

} // namespace reports
