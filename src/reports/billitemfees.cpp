// The bill-item fee calculation table (清单项目费用计算表, output item 76)
// into jagcf, regrouped by bill item when the project has any.

#include "analysis/analysisrows.h"
#include "analysis/scratchtable.h"
#include "common/database.h"
#include "common/numtext.h"
#include "common/rounding.h"
#include "fees/billitems.h"
#include "fees/feechain.h"
#include "reports/feereportdata.h"
#include "reports/feereports.h"
#include "reports/jagcfrows.h"

#include <optional>
#include <set>

namespace reports {

namespace {

using rounding::cents;

// The estimate table for its whole quantity. The direct cost and the amount
// round the unit price before it is multiplied by the quantity, the parts do
// not; at the market price each part is rounded before the expansion factor
// E as well. The unit price jadj carries no E, the amount jahj does. Without
// a quota unit quantity nothing can be priced: the row keeps its name.
JagcfRow tableRow(const fees::EstimateTableRow& t, int basis, double e)
{
    JagcfRow r;
    r.xh = t.gjbxh;
    r.debh = t.debh;
    r.mc = t.demc;
    r.dw = t.dedw;
    r.gcl = t.degcl;
    if (t.degclsl == 0)
        return r;
    const double k = rounding::adjustFactor(t.tzxs);
    const double u = t.degclsl;
    r.jjzjf = cents(e * (t.degcl * cents(t.unitPrice[0] * k / u)));
    double* parts[] = {&r.rgf, &r.clf, &r.cjf};
    for (size_t i = 0; i < 3; ++i) {
        if (basis == 2)
            *parts[i] = cents(e * cents(t.degcl * (t.costParts[3 + i] * k / u)));
        else
            *parts[i] = cents(e * (t.degcl * (t.costParts[6 + i] * k / u)));
    }
    const double price = t.unitPrice[basis == 2 ? 1 : 2];
    r.jahj = cents(e * (t.degcl * cents(price * k / u)));
    r.jadj = cents(price * k / u);
    return r;
}

// The fee writer of categories 1..11: the fees as computed (the tax too),
// the fee-inclusive unit price over the quantity as stored and the amount
// as that rounded unit price times the quantity.
void PutBillItemFees(JagcfRow& r, double otherDirect, double indirect, double hjAdd, double jjqtAdd, double profit,
                     double tax, double quantity)
{
    r.qtzjf = cents(otherDirect);
    r.hj = cents(otherDirect + hjAdd);
    r.jjqt = cents(otherDirect + jjqtAdd);
    r.jjf = cents(indirect);
    r.lr = cents(profit);
    r.sj = tax;
    r.jadj = cents((otherDirect + hjAdd + indirect + profit + tax) / quantity);
    r.jahj = cents(quantity * r.jadj);
}

// Categories 1..11: every fee per unit of the quantity rounded to 0.01, on
// the share w of the base-price direct cost; the tax on the priced direct
// cost (rounded in category 1 only) at the tax rate rounded to 0.01. A
// quantity that is 0 or rounds to 0 gives no fees: the row stays as priced
// (false).
bool chargeRatedCategory(JagcfRow& r, int n, double quantity, const feedata::FeeResult& fee)
{
    const double q = cents(quantity);
    if (quantity == 0 || q == 0)
        return false;
    double d = r.rgf + r.clf + r.cjf;
    if (n == 1)
        d = cents(d);
    const double b = r.jjzjf;
    const fees::RowFees charged =
        fees::chargeRowFees(fee.rates.ratesOf(n), fee.rates.profitRate, fees::category(n).weight * b, q);
    const double t = fees::chargeRowTax(charged.taxBase(d), cents(fee.taxRate), q);
    PutBillItemFees(r, charged.otherDirect(), charged.indirect(), d, b, charged.profit, t, quantity);
    return true;
}

// Categories 12 and 13: one amount each on the row, no per-unit step; the
// tax at the stored rate as it is, stored to the cent. Category 12 bears its
// fill profit rate on the base-price direct cost; 13 only the tax.
void chargeUnratedCategory(JagcfRow& r, int n, double quantity, const feedata::FeeResult& fee)
{
    const double b = r.jjzjf;
    const double d = r.rgf + r.clf + r.cjf;
    double o = 0;
    double i = 0;
    double rateP = 0;
    if (n == 12) {
        o = cents(*OtherDirectFeeRate(fee.percents, 12) * b / 100);
        i = cents((b + o) * *IndirectFeeRate(fee.percents, 12) / 100);
        rateP = *CategoryProfitRate(fee.percents, 12);
    }
    r.qtzjf = cents(o);
    r.hj = cents(o + d);
    r.jjqt = cents(b + o);
    r.jjf = cents(i);
    const double p = (b + (i + o)) * rateP / 100;
    r.lr = cents(p);
    const double t = (((d + o) + i) + p) * fee.taxRate / 100;
    r.sj = cents(t);
    // Without a quantity the unit price stays the one without fees.
    if (quantity != 0)
        r.jadj = cents((d + o + i + p + t) / quantity);
    r.jahj = cents(quantity * r.jadj);
}

// The heading of a bill item: its own amounts times E (the parts made to add
// up to its direct cost), the fees summed over the rows of the tables it lists.
JagcfRow heading(const fees::BillItem& item, int k, int basis, double e, const std::vector<const JagcfRow*>& listed)
{
    double so = 0, si = 0, sp = 0, st = 0;
    for (const JagcfRow* row : listed) {
        so += row->qtzjf;
        si += row->jjf;
        sp += row->lr;
        st += row->sj;
    }
    JagcfRow h;
    h.xh = k;
    h.mc = item.mc.toString();
    h.dw = item.dw.toString();
    h.gcl = item.gclsl.toDouble();
    const std::array<double, 12>& a = item.amounts; // jj, scj, bxj, then the nine parts
    h.jjzjf = cents(e * a[0]);
    const size_t firstPart = basis == 2 ? 6 : 9;
    h.rgf = cents(e * a[firstPart]);
    h.clf = cents(e * a[firstPart + 1]);
    h.cjf = cents(e * a[firstPart + 2]);
    const double d = cents(e * a[basis == 3 ? 2 : 1]);
    // The item's parts are summed from per-unit prices rounded one by one,
    // its amount from the tables' rounded unit prices: labour stays as it
    // rounds and material and ship/machine take up the difference, so that
    // the heading's direct cost columns add up to the direct cost it charges.
    const rounding::SplitResult split = rounding::splitRounding(d, h.rgf, h.clf, h.cjf, 2);
    h.clf = split.second;
    h.cjf = split.third;
    h.qtzjf = cents(so);
    h.hj = cents(d + so);
    h.jjqt = cents(cents(e * a[0]) + so);
    h.jjf = cents(si);
    h.lr = cents(sp);
    h.sj = cents(st);
    const double total = d + so + si + sp + st;
    h.jahj = cents(total);
    if (h.gcl != 0)
        h.jadj = cents(total / h.gcl);
    return h;
}

// A row of the bill-item layout: a bill item's heading, or the row of an
// estimate table as jagcf1 keeps it, under the number `xh` (0 under a
// heading: the rows under a heading carry none).
struct LayoutRow {
    std::optional<JagcfRow> heading;
    int table = 0;
    int xh = 0;
};

// The bill-item layout: per item its heading and the rows of the tables it
// lists (in the order it lists them), then the rows of the tables no item
// lists, in number order, numbered on after the last heading.
std::vector<LayoutRow> regrouped(const std::vector<fees::BillItem>& items, const std::vector<JagcfRow>& perTable,
                                 const feedata::EstimateTables& tables, int basis, double e)
{
    std::vector<LayoutRow> layout;
    std::set<int> listedTables;
    int k = 1;
    for (const fees::BillItem& item : items) {
        std::vector<const JagcfRow*> listed;
        for (int n : item.tables) {
            const int index = n == 0 ? -1 : tables.indexOf(n);
            if (index < 0)
                continue;
            listed.push_back(&perTable[static_cast<size_t>(index)]);
            listedTables.insert(n);
        }
        layout.push_back(LayoutRow{heading(item, k++, basis, e, listed), 0, 0});
        for (const JagcfRow* row : listed)
            layout.push_back(LayoutRow{std::nullopt, row->xh, 0});
    }
    int m = k;
    for (const JagcfRow& row : perTable) {
        if (!listedTables.count(row.xh))
            layout.push_back(LayoutRow{std::nullopt, row.xh, m++});
    }
    return layout;
}

// The columns the bill-item fee table writes; it never writes the rates.
const QStringList kFeeColumns = {QStringLiteral("gcl"),  QStringLiteral("jjzjf"), QStringLiteral("rgf"),
                                 QStringLiteral("clf"),  QStringLiteral("cjf"),   QStringLiteral("qtzjf"),
                                 QStringLiteral("hj"),   QStringLiteral("jjqt"),  QStringLiteral("jjf"),
                                 QStringLiteral("lr"),   QStringLiteral("sj"),    QStringLiteral("jahj"),
                                 QStringLiteral("jadj")};

// jagcf1 keeps the per-table rows without their unit price and amount,
// which belong to the per-table layout; jagcf takes the bill-item layout,
// the table rows copied from jagcf1.
Status writeBillItemLayout(const QSqlDatabase& project, const std::vector<fees::BillItem>& items,
                           const std::vector<JagcfRow>& perTable, const feedata::EstimateTables& tables, int basis,
                           double e)
{
    JagcfWriter jagcf1(project, QStringLiteral("jagcf1"), kFeeColumns.mid(0, kFeeColumns.size() - 2));
    if (Status s = jagcf1.add(perTable); !s.ok())
        return s;
    JagcfWriter jagcf(project, QStringLiteral("jagcf"), kFeeColumns);
    for (const LayoutRow& row : regrouped(items, perTable, tables, basis, e)) {
        Status s = row.heading ? jagcf.add(*row.heading) : jagcf.addCopyOfTable(row.table, row.xh);
        if (!s.ok())
            return s;
    }
    return Status::success();
}

Result<bool> build(const QSqlDatabase& project, int basis, PassNotes& notes)
{
    Result<feedata::PassInputs> inputs = feedata::readPassInputs(project);
    if (!inputs.ok())
        return inputs.status();
    const feedata::EstimateTables& tables = inputs->tables;

    db::Transaction transaction(project, QStringLiteral("build jagcf"));
    if (!inputs->fee) {
        if (Status s = JagcfWriter(project, QStringLiteral("jagcf"), {}).status(); !s.ok())
            return s;
        return analysis::commitWith(transaction, false);
    }
    const feedata::FeeResult& fee = *inputs->fee;
    Result<std::vector<fees::BillItem>> items = fees::listBillItems(project);
    if (!items.ok())
        return items.status();

    const double e = fee.expansion();
    std::vector<JagcfRow> rows;
    rows.reserve(tables.rows.size());
    for (const fees::EstimateTableRow& t : tables.rows) {
        rows.push_back(tableRow(t, basis, e));
        if (t.degclsl == 0)
            notes.noUnitQuantity.insert(t.gjbxh);
    }

    const Status charged = feedata::forEachCategoryRow(
        fee, tables,
        [&](int n, size_t index, const feedata::FeeRow& row) {
            if (n > fees::kRatedCategories)
                chargeUnratedCategory(rows[index], n, row.gcl, fee);
            else if (!chargeRatedCategory(rows[index], n, row.gcl, fee))
                notes.keptDirectCost.insert(rows[index].xh);
            return Status::success();
        },
        &notes);
    if (!charged.ok())
        return charged;

    if (!items->empty()) {
        if (Status s = writeBillItemLayout(project, *items, rows, tables, basis, e); !s.ok())
            return s;
    } else {
        JagcfWriter jagcf(project, QStringLiteral("jagcf"), kFeeColumns);
        if (Status s = jagcf.add(rows); !s.ok())
            return s;
    }
    return analysis::commitWith(transaction, true);
}

} // namespace

Result<bool> BuildBillItemFees(const QSqlDatabase& project, int priceBasis, PassNotes* notes)
{
    if (priceBasis != 2 && priceBasis != 3)
        return feedata::refusedBasis(priceBasis);
    PassNotes found;
    Result<bool> built = build(project, priceBasis, found);
    if (notes)
        *notes = built.ok() ? std::move(found) : PassNotes();
    if (!built.ok())
        return analysis::reportFailure(built.status(), QStringLiteral("清单项目费用计算表"));
    return built;
}

} // namespace reports
