/*
 * Lays out the quotation lines already stored in tbbjb on a form and closes them with the
 * surcharge, the special fees and a grand total. tbbjb has to be built at the same price
 * beforehand, because the market flag here picks just the heading and the closing figures, not the
 * line prices. readQuotationClosing takes those figures from the stored fee result;
 * fillBidQuotation then writes a fixed total, while QuotationClosingRows::close writes a formula.
 * Both hand their total to quotationTotalNote, which explains a difference from the project's own
 * total.
 */
#include "reports/bidquotationsheet.h"

#include "common/database.h"
#include "common/feeresultstore.h"
#include "common/headerstore.h"
#include "common/numtext.h"
#include "common/rounding.h"
#include "reports/feereportdata.h"
#include "reports/resultrows.h"
#include "reports/sheet.h"
#include "reports/sheetlayout.h"
#include "reports/stalefees.h"

#include <QSqlQuery>

#include <map>
#include <set>

namespace reports {

namespace {

// Shared by both fills: line amounts, closing figures and total go into this column, and the sums
// read them back from it.
constexpr int kAmountColumn = 6;

} // namespace

Result<SheetBook> bidQuotationBook(const QSqlDatabase& project, bool market, const QString& layout)
{
    Result<SheetBook> book = loadReportForm(layout);
    if (!book.ok())
        return book.status();
    if (Status filled = fillBidQuotation(*book, project, market); !filled)
        return filled;
    return book;
}

Status fillBidQuotation(SheetBook& book, const QSqlDatabase& project, bool market)
{
    // Header, closing figures and lines are all read before the first cell is written, so a failed
    // read leaves the form as it was loaded.
    Result<ProjectHeader> info =
        headerstore::Store(project).readOrBlank(HeaderCol::gcmc | HeaderCol::gcdh, QStringLiteral("read info"));
    if (!info.ok())
        return info.status();
    Result<QuotationClosing> closing = readQuotationClosing(project, market);
    if (!closing.ok())
        return closing.status();
    Result<QSqlQuery> lines = db::exec(project,
                                       QStringLiteral("select xh, demc, dedw, gcl, dj, hj from tbbjb order by rowid"), {},
                                       QStringLiteral("读投标报价表 tbbjb"));
    if (!lines.ok())
        return lines.status();

    Sheet& sheet = book.currentSheet();
    sheet.setText(2, 1, QStringLiteral("工程名称：") + info->gcmc);
    sheet.setText(2, 4, QStringLiteral("工程代号：") + info->gcdh);
    sheet.setText(3, 5, market ? QStringLiteral("市场价（元）") : QStringLiteral("比选价（元）"));

    // The lines go in above the form's prepared rows 5 to 8, which stay below them.
    int r = 5;
    // Each amount is rounded before it is added, as the cell shows it: two amounts of 100.4 print
    // as 100 and add up to 200, not 201.
    long long total = 0;
    while (lines->next()) {
        // Inserting at r pushes the form's own rows down by one each time. After two lines, in
        // rows 5 and 6, r is 7 and the form's former row 5 stands there.
        sheet.insertRows(r);
        // A null leaves the cell empty rather than showing 0; negative decimals mean the value's
        // own text, used for the line number.
        const auto put = [&](int col, const QVariant& value, int decimals) {
            if (value.isNull())
                return;
            sheet.setEntry(r, col, decimals < 0 ? value.toString() : num::format(value.toDouble(), decimals));
        };
        put(1, lines->value(0), -1);
        if (!lines->value(1).isNull())
            sheet.setText(r, 2, lines->value(1).toString());
        if (!lines->value(2).isNull())
            sheet.setText(r, 3, lines->value(2).toString());
        put(4, lines->value(3), 2);
        put(5, lines->value(4), 2);
        put(kAmountColumn, lines->value(5), 0);
        total += static_cast<long long>(rounding::whole(lines->value(5).toDouble()));
        ++r;
    }
    // r is the form's empty row; the surcharge, the special fees and the
    // grand total follow it, in place of the form's formula.
    sheet.setEntry(r + 1, kAmountColumn, closing->surcharge);
    sheet.setEntry(r + 2, kAmountColumn, closing->specialFees);
    // The closing amounts are read back from their cells, so the total adds the figures as they
    // were entered there, "#0" texts without decimals.
    const double grandTotal = static_cast<double>(total) + sheet.number(r + 1, kAmountColumn)
                              + sheet.number(r + 2, kAmountColumn);
    sheet.setEntry(r + 3, kAmountColumn, num::numberText(grandTotal));
    // From here on every row below 4 has moved up by one: the total written to r + 3 is now in r +
    // 2, which is why the last row is r + 2. With two lines it moves from row 10 to row 9.
    sheet.deleteRows(4);
    sheet.setLastRow(r + 2);
    if (const QString note = quotationTotalNote(*closing, grandTotal); !note.isEmpty())
        appendNoteRow(sheet, note);
    return sheet.check(QStringLiteral("fill tbbjb"));
}

namespace {

// The construction cost total of the fee result at the price; none where
// the result holds none.
std::optional<double> projectTotal(const feeresult::RunResult& result, bool market)
{
    const int price = market ? Prices::Market : Prices::Comparison;
    // A null total is kept apart from a total of 0: null suppresses the note, whereas 0 is
    // compared like any other figure.
    if (result.isNull(feeresult::totalColumn(price)))
        return std::nullopt;
    return rounding::whole(result.total[price]);
}

// QuotationClosing::feeFreeChange: each table no category 1..13 of the run
// charged, its amount as listed now less its amount at the run's unit price
// (a table the run did not hold counts whole, one gone counts its run's
// amount less).
Result<double> feeFreeChange(const QSqlDatabase& project, const feeresult::RunResult& result, bool market)
{
    // The run's tables, its categories and its expansion factor: the rates
    // play no part.
    const QString operation = QStringLiteral("read the fee basis");
    // Assembled by hand from the stored run so that expansion() and categoryRows() can be used on
    // it; totals, ranges and rows have to be in place before either is called.
    feedata::FeeResult fee;
    fee.totals = result;
    Result<std::array<std::optional<QString>, fees::kCategories>> ranges = fees::readStoredRanges(project);
    if (!ranges.ok())
        return ranges.status();
    fee.ranges = *ranges;
    Result<std::vector<feeresult::BasisRow>> stored = feeresult::Store(project).basisRows(operation);
    if (!stored.ok())
        return stored.status();
    // The fields are filled by position, so the order must follow the declaration of FeeRow.
    for (const feeresult::BasisRow& b : *stored)
        fee.rows.push_back(feedata::FeeRow{b.xh, b.gcl, b.unitPrice[0], b.unitPrice[1], b.unitPrice[2], b.amount});
    Result<feedata::EstimateTables> tables = feedata::readEstimateTables(project);
    if (!tables.ok())
        return tables.status();
    // Tables charged in some category are left out on both sides of the comparison, at the run and
    // now.
    std::set<int> charged;
    for (int n = 1; n <= fees::kTaxCategories; ++n) {
        Result<std::vector<const feedata::FeeRow*>> rows = fee.categoryRows(n);
        if (!rows.ok())
            return rows.status();
        for (const feedata::FeeRow* row : *rows)
            charged.insert(row->xh);
    }
    const int basis = market ? 2 : 3;
    const double f = fee.expansion();
    // Amounts at the run by table number. Entries are erased as their tables are met below, so
    // what remains at the end belongs to tables that have no priced line now.
    std::map<int, double> atRun;
    for (const feedata::FeeRow& row : fee.rows) {
        if (charged.count(row.xh))
            continue;
        // The price is rounded to the cent before it is multiplied, so the steps matter: with a
        // factor of 1, 2.344 times 1000 gives 2340, not 2344.
        const double unitPrice = rounding::cents((basis == 2 ? row.scjdj : row.bxjdj) * f);
        atRun[row.xh] = rounding::whole(rounding::cents(unitPrice * row.gcl));
    }
    double change = 0;
    for (const fees::EstimateTableRow& t : tables->rows) {
        // A table with a unit quantity of 0 is listed without a price and adds nothing now. It is
        // skipped before the erase, so its amount at the run is still subtracted in the last loop.
        if (charged.count(t.gjbxh) || t.degclsl == 0)
            continue;
        const double now = rounding::whole(feedata::directCostLine(t, basis, f).amount);
        const auto run = atRun.find(t.gjbxh);
        // A table at 123 in the run and 130 now adds 7; one missing from the run adds its full
        // 130.
        change += now - (run == atRun.end() ? 0 : run->second);
        if (run != atRun.end())
            atRun.erase(run);
    }
    for (const auto& [xh, amount] : atRun)
        change -= amount;
    return change;
}

} // namespace

Result<QuotationClosing> readQuotationClosing(const QSqlDatabase& project, bool market)
{
    Result<std::optional<feeresult::RunResult>> result =
        feeresult::Store(project).runResult(QStringLiteral("read gystableres"));
    if (!result.ok())
        return result.status();
    // Without a fee result the closing rows still show zeros, and the empty project total keeps
    // the note away.
    if (!*result)
        return QuotationClosing{QStringLiteral("0"), QStringLiteral("0"), std::nullopt, 0};
    QuotationClosing closing{
        num::format((*result)->smallWorks[market ? Prices::Market : Prices::Comparison], 0),
        num::format((*result)->zxf, 0), projectTotal(**result, market)};
    Result<feeresult::Mark> mark = feeresult::Store(project).mark(QStringLiteral("read qfhzb1"));
    if (!mark.ok())
        return mark.status();
    // The comparison with the run is made just for a stale result; otherwise feeFreeChange stays 0
    // and the note gives the gap without splitting it.
    if (*mark == feeresult::Mark::Stale) {
        Result<double> change = feeFreeChange(project, **result, market);
        if (!change.ok())
            return change.status();
        closing.feeFreeChange = *change;
    }
    return closing;
}

// The gap is signed, grand total less project total. With 10012 against 10000 and a feeFreeChange
// of 15, the note gives a gap of 12, of which 15 comes from the tables without fees and the
// remaining -3 from rounding.
QString quotationTotalNote(const QuotationClosing& closing, double grandTotal)
{
    if (!closing.projectTotal || rounding::whole(grandTotal) == *closing.projectTotal)
        return QString();
    const double gap = rounding::whole(grandTotal) - *closing.projectTotal;
    const QString head = QStringLiteral("注：本表各行金额为单价乘以工程量，单价取至分，工程费合计与本工程建筑工程费合计%1元相差%2元")
                             .arg(num::format(*closing.projectTotal, 0), num::format(gap, 0));
    if (closing.feeFreeChange == 0)
        return head + QStringLiteral("。");
    return head
           + QStringLiteral("，其中%1元为不取费不计税的估价表（N类及未列入取费类别的）按现在的内容列出与上次取费时之差，"
                            "其余%2元为单价取至分的舍入。")
                 .arg(num::format(closing.feeFreeChange, 0), num::format(gap - closing.feeFreeChange, 0));
}

void QuotationClosingRows::close(Sheet& sheet, int r)
{
    // r: the form's row 5, which stays under the lines; rows 4 .. r + 2 hold
    // the amounts now, rows 4 .. r + 1 once row 4 is deleted.
    sheet.setEntry(r + 1, kAmountColumn, closing_.surcharge);
    sheet.setEntry(r + 2, kAmountColumn, closing_.specialFees);
    double sum = 0;
    // Value and formula cover different row numbers on purpose, since row 4 is still present here.
    // With r = 7 the value adds rows 4 to 9, while the formula names rows 4 to 8, where the same
    // amounts stand after the deletion.
    for (int row = 4; row <= r + 2; ++row)
        sum += sheet.number(row, kAmountColumn);
    const QString column = columnName(kAmountColumn);
    sheet.setFormula(r + 3, kAmountColumn, QStringLiteral("SUM(%1%2:%1%3)").arg(column).arg(4).arg(r + 1), sum);
    // The grand total ends the sheet, whatever empty rows the form has below
    // it, but for the line giving the project's total where it differs.
    sheet.setLastRow(r + 3);
    if (const QString note = quotationTotalNote(closing_, sum); !note.isEmpty())
        appendNoteRow(sheet, note);
}

} // namespace reports
