// The bid quotation table (投标报价表, display item 10, output item 69) and
// the bill of quantities (单位工程工程量清单, output item 72), both in tbbjb.

#include "analysis/analysisrows.h"
#include "analysis/scratchtable.h"
#include "common/database.h"
#include "common/numtext.h"
#include "common/rounding.h"
#include "fees/billitems.h"
#include "reports/feereportdata.h"
#include "reports/feereports.h"

#include <set>

namespace reports {

namespace {

using rounding::cents;
using rounding::whole;

// A line of tbbjb; the lines are numbered 1..n as they are written.
struct Line {
    QString demc, dedw;
    double gcl = 0, dj = 0, hj = 0;
    bool removed = false;
    bool unpriced = false; // listed without a price (no unit quantity, no fee build-up)
};

// The two reports differ in a few roundings and in what they do with data
// they cannot price.
enum class Report { BidQuotation, BillOfQuantities };

// Stage 1: the direct-cost unit price of every estimate table and its
// amount in whole yuan, as both reports print it and their workbooks hold
// it, the same in both (a table of no works category keeps them).
Result<Line> directCostLine(const fees::EstimateTableRow& t, int basis, double f, Report report)
{
    Line line;
    line.demc = t.demc;
    line.dedw = t.dedw;
    line.gcl = cents(t.degcl);
    if (t.degclsl == 0) {
        if (report == Report::BillOfQuantities)
            return feedata::dataFailure(QStringLiteral("estimate table %1 has a quota unit quantity of 0").arg(t.gjbxh),
                                        QStringLiteral("估价表%1的定额单位数量为0，无法计算，请修改后再输出。").arg(t.gjbxh));
        // The bid quotation lists the table without a price, unless its
        // fee row prices it.
        line.unpriced = true;
        return line;
    }
    const feedata::QuotedLine quoted = feedata::directCostLine(t, basis, f);
    line.dj = quoted.unitPrice;
    line.hj = whole(quoted.amount);
    return line;
}

Status unpricedRow(int xh)
{
    return feedata::dataFailure(QStringLiteral("the fee basis row of table %1 has a quantity of 0").arg(xh),
                                QStringLiteral("估价表%1取费时的工程量为0或不足0.005，无法计算单价，请修改后重新取费。").arg(xh));
}

// Stages 2 and 3: the lines of the estimate tables of works categories 1..13
// re-priced with the fees and tax the fee run charged them, the amounts in
// whole yuan. `first` is the position of table 1's line. A row the bid
// quotation cannot price keeps its direct-cost line and is noted; the bill
// of quantities refuses it.
Status chargeCategories(std::vector<Line>& lines, size_t first, const feedata::EstimateTables& tables,
                        const feedata::FeeResult& fee, int basis, Report report, PassNotes& notes)
{
    const auto cannotPrice = [&](const feedata::FeeRow& row) {
        if (report == Report::BillOfQuantities)
            return unpricedRow(row.xh);
        notes.keptDirectCost.insert(row.xh);
        return Status::success();
    };
    const auto charge = [&](int n, size_t index, const feedata::FeeRow& row) {
        Line& line = lines[first + index];
        const std::optional<feedata::FeeBuildUp> v = feedata::CategoryFeeBuildUp(row, basis, n, fee);
        const std::optional<feedata::QuotedLine> quoted = v ? feedata::quotedLine(row, *v) : std::nullopt;
        if (!quoted)
            return cannotPrice(row);
        // The quantity the fees were charged on, the unit price of that
        // quantity and that unit price times it: every figure of the line is
        // the fee run's, the one every other document quotes.
        line.gcl = quoted->quantity;
        line.dj = quoted->unitPrice;
        line.hj = quoted->amount;
        line.unpriced = false;
        return Status::success();
    };
    return feedata::forEachCategoryRow(fee, tables, charge, &notes);
}

// The estimate-table lines from `first` on: stage 1 and, with a fee
// result, stages 2 and 3. A line left without a price is noted.
Status priceTables(std::vector<Line>& lines, const feedata::EstimateTables& tables,
                   const std::optional<feedata::FeeResult>& fee, int basis, Report report, PassNotes& notes)
{
    const size_t first = lines.size();
    const double f = fee ? fee->expansion() : 1;
    for (const fees::EstimateTableRow& t : tables.rows) {
        Result<Line> line = directCostLine(t, basis, f, report);
        if (!line.ok())
            return line.status();
        lines.push_back(std::move(*line));
    }
    if (fee) {
        if (Status s = chargeCategories(lines, first, tables, *fee, basis, report, notes); !s.ok())
            return s;
    }
    for (size_t i = 0; i < tables.rows.size(); ++i) {
        if (lines[first + i].unpriced)
            notes.noUnitQuantity.insert(tables.rows[i].gjbxh);
    }
    return Status::success();
}

// Stage 4: every bill item priced from the amounts of the tables it lists
// (up to its first 0) as feedata::billItemFigures gives them, whose lines
// then leave the bill.
Status foldIntoBillItems(std::vector<Line>& lines, const std::vector<fees::BillItem>& items,
                         const feedata::EstimateTables& tables)
{
    const size_t m = items.size();
    for (size_t j = 0; j < m; ++j) {
        std::vector<double> amounts;
        for (int t : items[j].tables) {
            if (t == 0)
                break;
            const int index = tables.indexOf(t);
            if (index < 0)
                continue;
            Line& tableLine = lines[m + static_cast<size_t>(index)];
            amounts.push_back(tableLine.hj);
            tableLine.removed = true;
        }
        Line& itemLine = lines[j];
        if (itemLine.gcl == 0)
            return feedata::dataFailure(QStringLiteral("bill item %1 has a quantity of 0").arg(j + 1),
                                        QStringLiteral("清单项目%1的单位数量为0，无法计算单价，请修改后再输出。").arg(j + 1));
        const feedata::BillItemFigures figures = feedata::billItemFigures(amounts, itemLine.gcl);
        itemLine.dj = figures.unitPrice;
        itemLine.hj = figures.amount;
    }
    return Status::success();
}

Status writeLines(const QSqlDatabase& project, const std::vector<Line>& lines)
{
    const QStringList columns = {QStringLiteral("xh"),  QStringLiteral("demc"), QStringLiteral("dedw"),
                                 QStringLiteral("gcl"), QStringLiteral("dj"),   QStringLiteral("hj")};
    analysis::ScratchTable tbbjb(project, QStringLiteral("tbbjb"));
    if (!tbbjb.status().ok())
        return tbbjb.status();
    int xh = 0;
    for (const Line& line : lines) {
        if (line.removed)
            continue;
        Status s = tbbjb.add(columns, {++xh, line.demc, line.dedw, line.gcl, line.dj, line.hj});
        if (!s.ok())
            return s;
    }
    return Status::success();
}

Status build(const QSqlDatabase& project, int basis, Report report, PassNotes& notes)
{
    Result<feedata::PassInputs> inputs = feedata::readPassInputs(project);
    if (!inputs.ok())
        return inputs.status();
    std::vector<fees::BillItem> items;
    if (report == Report::BillOfQuantities) {
        Result<std::vector<fees::BillItem>> listed = fees::listBillItems(project);
        if (!listed.ok())
            return listed.status();
        items = std::move(*listed);
    }

    std::vector<Line> lines;
    lines.reserve(items.size() + inputs->tables.rows.size());
    for (const fees::BillItem& item : items) {
        Line line;
        line.demc = item.mc.toString();
        line.dedw = item.dw.toString();
        line.gcl = item.gclsl.toDouble();
        lines.push_back(line);
    }
    if (Status s = priceTables(lines, inputs->tables, inputs->fee, basis, report, notes); !s.ok())
        return s;
    if (Status s = foldIntoBillItems(lines, items, inputs->tables); !s.ok())
        return s;

    db::Transaction transaction(project, QStringLiteral("build tbbjb"));
    if (Status s = writeLines(project, lines); !s.ok())
        return s;
    return transaction.commit();
}

Status buildReport(const QSqlDatabase& project, int basis, Report report, PassNotes* notes)
{
    if (basis != 2 && basis != 3)
        return feedata::refusedBasis(basis);
    PassNotes found;
    Status built = build(project, basis, report, found);
    if (notes)
        *notes = built.ok() ? std::move(found) : PassNotes();
    return analysis::reportFailure(built, report == Report::BidQuotation ? QStringLiteral("投标报价表")
                                                                          : QStringLiteral("工程量清单"));
}

} // namespace

Status BuildBidQuotation(const QSqlDatabase& project, int priceBasis, PassNotes* notes)
{
    return buildReport(project, priceBasis, Report::BidQuotation, notes);
}

Status BuildBillOfQuantities(const QSqlDatabase& project, int priceBasis, PassNotes* notes)
{
    return buildReport(project, priceBasis, Report::BillOfQuantities, notes);
}

Result<std::vector<QuotedUnitPrices>> BidQuotationUnitPrices(const QSqlDatabase& project)
{
    Result<feedata::PassInputs> inputs = feedata::readPassInputs(project);
    if (!inputs.ok())
        return analysis::reportFailure(inputs.status(), QStringLiteral("投标报价表"));
    std::vector<QuotedUnitPrices> quoted(inputs->tables.rows.size());
    for (size_t i = 0; i < quoted.size(); ++i)
        quoted[i].gjbxh = inputs->tables.rows[i].gjbxh;
    for (int basis = 1; basis <= 3; ++basis) {
        std::vector<Line> lines;
        lines.reserve(quoted.size());
        PassNotes notes;
        const Status priced = priceTables(lines, inputs->tables, inputs->fee, basis, Report::BidQuotation, notes);
        if (!priced.ok())
            return analysis::reportFailure(priced, QStringLiteral("投标报价表"));
        for (size_t i = 0; i < quoted.size(); ++i) {
            if (!lines[i].unpriced)
                quoted[i].prices[static_cast<size_t>(basis - 1)] = lines[i].dj;
        }
    }
    return quoted;
}

} // namespace reports
