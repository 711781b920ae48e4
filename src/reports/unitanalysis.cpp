// The unit estimate analysis summaries (单位估价分析汇总表1/2, output items
// 73 and 74) into dwgjfxb1 and dwgjfxb2.
//
// A table shows the figures the other documents show of it: its direct cost
// and its labour, material and ship/machine parts as the estimate and budget
// tables print them (the fee basis amounts, the parts split to add up to the
// amount), times the expansion factor; its fees and tax as the fee run
// charged them (the fee summary adds them up per category). The amounts are
// kept in whole yuan, as the form prints them, so that on paper as in the
// workbook the parts add up to the direct cost, 综合费用 is the direct cost
// plus the fees, and 含税综合费 is 综合单价 times the quantity, as the bid
// quotation prices the table.

#include "analysis/analysisrows.h"
#include "analysis/scratchtable.h"
#include "common/database.h"
#include "common/rounding.h"
#include "fees/feechain.h"
#include "fees/feetables.h"
#include "reports/feereportdata.h"
#include "reports/feereports.h"

namespace reports {

using rounding::cents;
using rounding::whole;

namespace {

enum class Summary { One, Two };

// A row of dwgjfxb1 / dwgjfxb2; `last` is hszhf in summary 1, sl in summary 2.
// A row that no category reaches has no rate, fees, composite cost or tax
// rate: Null, shown blank.
struct SummaryRow {
    int xh = 0;
    QVariant debh;
    QString mc, dw;
    double gcl = 0, jjzjf = 0, rgf = 0, clf = 0, cjf = 0, hj = 0;
    QVariant fl, qf, zhf, last;
    double zhdj = 0;
};

QString tableName(Summary summary)
{
    return summary == Summary::One ? QStringLiteral("dwgjfxb1") : QStringLiteral("dwgjfxb2");
}

// The direct cost of the whole quantity: the amounts of the fee basis in
// whole yuan (quantity x unit price per unit of quantity, 51's rows), times
// the expansion factor g, in whole yuan; the three parts split so that they
// add up to the amount, once as 51 splits them and once more after g. A row
// that no category reaches shows the direct-cost unit price the bid
// quotation quotes as its 综合单价 and that times its quantity as its 含税综合费.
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
    const feedata::ScaledDirectCost direct = feedata::scaledDirectCost(t, basis, g, 0);
    r.jjzjf = direct.base;
    r.hj = direct.amount;
    r.rgf = direct.parts[0];
    r.clf = direct.parts[1];
    r.cjf = direct.parts[2];
    // A table of no fees as the bid quotation quotes it at its direct cost:
    // its tax-inclusive amount is its unit price times its quantity.
    const feedata::QuotedLine quoted = feedata::directCostLine(t, basis, g);
    r.gcl = quoted.quantity;
    r.zhdj = quoted.unitPrice;
    if (summary == Summary::One)
        r.last = whole(quoted.amount);
    return r;
}

void quote(SummaryRow& r, const feedata::QuotedLine& quoted, Summary summary, const feedata::FeeResult& fee)
{
    r.gcl = quoted.quantity;
    r.zhdj = quoted.unitPrice;
    r.last = summary == Summary::One ? QVariant(quoted.amount) : QVariant(fee.run().tax);
}

Status zeroQuantity(int xh)
{
    return feedata::dataFailure(QStringLiteral("the fee basis row of table %1 has a quantity of 0").arg(xh),
                                QStringLiteral("估价表%1取费时的工程量为0或不足0.005，无法计算综合单价，请修改后重新取费。").arg(xh));
}

// Categories 1..13: the fees and tax the fee run charged the table; the
// composite rate of its category shown beside them (none in 13).
Status chargeCategory(SummaryRow& r, int n, const feedata::FeeRow& feeRow, int basis, const feedata::FeeResult& fee,
                      Summary summary)
{
    const std::optional<feedata::FeeBuildUp> v = feedata::CategoryFeeBuildUp(feeRow, basis, n, fee);
    if (!v || v->failed)
        return zeroQuantity(feeRow.xh);
    // The direct cost the run charged the fees on, beside them.
    const feedata::ScaledDirectCost direct =
        feedata::runDirectCost({r.jjzjf, r.hj, {r.rgf, r.clf, r.cjf}}, feeRow, basis, fee, 0);
    r.jjzjf = direct.base;
    r.hj = direct.amount;
    r.rgf = direct.parts[0];
    r.clf = direct.parts[1];
    r.cjf = direct.parts[2];
    r.fl = n <= fees::kProfitCategories ? cents(fee.CategoryFeeRate(n)) : 0.0;
    const double qf = whole(v->feesAndProfit);
    const double zhf = r.hj + qf;
    r.qf = qf;
    r.zhf = zhf;
    // The quantity, unit price and tax-inclusive amount the bid quotation
    // quotes: the amount is the unit price times the quantity shown.
    quote(r, *feedata::quotedLine(feeRow, *v), summary, fee);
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
            return chargeCategory(rows[index], n, row, basis, fee, summary);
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
