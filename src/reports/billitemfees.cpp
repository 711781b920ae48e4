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

// The quantity, unit price and amount the bid quotation quotes for the table.
void quote(JagcfRow& r, const feedata::QuotedLine& quoted)
{
    r.gcl = quoted.quantity;
    r.jadj = quoted.unitPrice;
    r.jahj = quoted.amount;
}

// The table is kept in whole yuan, as its page prints it and its workbook
// holds it, so that every row adds up as printed: the direct cost and its
// parts as the unit estimate analysis summaries show them, the fees each as
// it rounds, and what the quoted amount leaves against them carried into
// the largest fee (into the largest part of the direct cost in a row of no
// fees), since the amount is the bid quotation's, its unit price times its
// quantity. 合计 is the direct cost plus the other direct cost and the row's
// columns add up to its amount.
void carryToAmount(JagcfRow& r)
{
    const double direct = r.rgf + r.clf + r.cjf;
    const std::vector<double> fees = {r.qtzjf, r.jjf, r.lr, r.sj};
    const double charged = r.qtzjf + r.jjf + r.lr + r.sj;
    if (charged == 0) {
        const std::array<double, 3> parts = rounding::ownParts(r.jahj, {r.rgf, r.clf, r.cjf});
        r.rgf = parts[0];
        r.clf = parts[1];
        r.cjf = parts[2];
    } else {
        const std::vector<double> shown = rounding::carried(fees, charged, r.jahj - rounding::whole(direct));
        r.qtzjf = shown[0];
        r.jjf = shown[1];
        r.lr = shown[2];
        r.sj = shown[3];
    }
    r.hj = r.rgf + r.clf + r.cjf + r.qtzjf;
    r.jjqt = r.jjzjf + r.qtzjf;
}

// The estimate table for its whole quantity, before its fees: its direct
// costs and parts in whole yuan as the unit estimate analysis summaries show
// them (feedata::scaledDirectCost), 合计 and the base of the management fees
// its direct cost until the fees are added. The unit price and the amount
// are the direct-cost ones the bid quotation quotes for a table it charges
// no fees (the expansion factor E in both), which a table of no works
// category keeps. Without a quota unit quantity nothing can be priced: the
// row keeps its name.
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
    const feedata::ScaledDirectCost direct = feedata::scaledDirectCost(t, basis, e, 0);
    r.jjzjf = direct.base;
    r.rgf = direct.parts[0];
    r.clf = direct.parts[1];
    r.cjf = direct.parts[2];
    r.hj = direct.amount;
    r.jjqt = direct.base;
    quote(r, feedata::directCostLine(t, basis, e));
    r.jahj = rounding::whole(r.jahj);
    return r;
}

// Categories 1..13: the fees, profit and tax the fee run charged the table
// (fees::chargeBasisRow on its fee basis row), each to the cent, so that the
// row adds up and a category's rows add up to what the fee run gave it. The
// fee-inclusive unit price is the one every other document quotes for the
// table (feedata::feeInclusiveUnitPrice), the amount that unit price times
// the quantity the fees were charged on, in whole yuan, as the bid
// quotation shows it. A quantity that rounds to 0 leaves no unit to charge
// by (the fee run refuses such a table): the row stays as priced (false),
// but for the amount of categories 12 and 13, which is their quantity times
// their price.
bool chargeCategory(JagcfRow& r, int n, const feedata::FeeRow& row, int basis, const feedata::FeeResult& fee)
{
    const double quantity = row.gcl;
    if (cents(quantity) == 0) {
        if (n > fees::kRatedCategories)
            r.jahj = rounding::whole(quantity * r.jadj);
        return n > fees::kRatedCategories;
    }
    const fees::BasisRowCharge charged = fees::chargeBasisRow(n, row.basis(), fee.chainInputs());
    // The direct cost the run charged the fees on, beside them.
    const feedata::ScaledDirectCost run =
        feedata::runDirectCost({r.jjzjf, r.hj, {r.rgf, r.clf, r.cjf}}, row, basis, fee, 0);
    r.jjzjf = run.base;
    r.rgf = run.parts[0];
    r.clf = run.parts[1];
    r.cjf = run.parts[2];
    r.qtzjf = charged.fees.otherDirect();
    r.jjf = charged.fees.indirect();
    r.lr = charged.fees.profit;
    r.sj = charged.tax[static_cast<size_t>(basis - 1)];
    const std::optional<feedata::FeeBuildUp> v = feedata::CategoryFeeBuildUp(row, basis, n, fee);
    quote(r, *feedata::quotedLine(row, *v));
    return true;
}

// The heading of a bill item: each column the sum of the rows of the tables
// it lists, so that it adds up to them and, as they do, to its amount; its
// unit price and amount the ones the bill of quantities gives it
// (feedata::billItemFigures over the amounts of those rows, which are the
// bid quotation's).
JagcfRow heading(const fees::BillItem& item, int k, const std::vector<const JagcfRow*>& listed)
{
    JagcfRow h;
    std::vector<double> amounts;
    for (const JagcfRow* row : listed) {
        h.jjzjf += row->jjzjf;
        h.rgf += row->rgf;
        h.clf += row->clf;
        h.cjf += row->cjf;
        h.qtzjf += row->qtzjf;
        h.hj += row->hj;
        h.jjqt += row->jjqt;
        h.jjf += row->jjf;
        h.lr += row->lr;
        h.sj += row->sj;
        amounts.push_back(row->jahj);
    }
    h.xh = k;
    h.mc = item.mc.toString();
    h.dw = item.dw.toString();
    h.gcl = item.gclsl.toDouble();
    // Without a quantity the item has its amount but no unit price.
    const feedata::BillItemFigures figures = feedata::billItemFigures(amounts, h.gcl == 0 ? 1 : h.gcl);
    h.jahj = figures.amount;
    if (h.gcl != 0)
        h.jadj = figures.unitPrice;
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
// lists (in the order it lists them, up to its first 0, as the bill of
// quantities reads the list, so that the item holds the same tables on
// both), then the rows of the tables no item lists, in number order,
// numbered on after the last heading.
std::vector<LayoutRow> regrouped(const std::vector<fees::BillItem>& items, const std::vector<JagcfRow>& perTable,
                                 const feedata::EstimateTables& tables)
{
    std::vector<LayoutRow> layout;
    std::set<int> listedTables;
    int k = 1;
    for (const fees::BillItem& item : items) {
        std::vector<const JagcfRow*> listed;
        for (int n : item.tables) {
            if (n == 0)
                break;
            const int index = tables.indexOf(n);
            if (index < 0)
                continue;
            listed.push_back(&perTable[static_cast<size_t>(index)]);
            listedTables.insert(n);
        }
        layout.push_back(LayoutRow{heading(item, k++, listed), 0, 0});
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
                           const std::vector<JagcfRow>& perTable, const feedata::EstimateTables& tables)
{
    JagcfWriter jagcf1(project, QStringLiteral("jagcf1"), kFeeColumns.mid(0, kFeeColumns.size() - 2));
    if (Status s = jagcf1.add(perTable); !s.ok())
        return s;
    JagcfWriter jagcf(project, QStringLiteral("jagcf"), kFeeColumns);
    for (const LayoutRow& row : regrouped(items, perTable, tables)) {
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

    std::set<size_t> unquoted;
    const Status charged = feedata::forEachCategoryRow(
        fee, tables,
        [&](int n, size_t index, const feedata::FeeRow& row) {
            if (!chargeCategory(rows[index], n, row, basis, fee))
                notes.keptDirectCost.insert(rows[index].xh);
            // Categories 12 and 13 price a quantity that rounds to 0 at
            // their price: an amount no quotation gives, left as it is.
            else if (cents(row.gcl) == 0)
                unquoted.insert(index);
            return Status::success();
        },
        &notes);
    if (!charged.ok())
        return charged;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (tables.rows[i].degclsl != 0 && !unquoted.count(i))
            carryToAmount(rows[i]);
    }
    if (!items->empty()) {
        if (Status s = writeBillItemLayout(project, *items, rows, tables); !s.ok())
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
