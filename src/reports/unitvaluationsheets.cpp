// The sheets of the unit valuation: one sheet per estimate table taken, in
// table order, named by the table's number, the first sheet the current one.
//
// 单位估价表 workbook (form gjb, rows 1-10), as the printout shows it: the
// header texts in A2, C2, E2, H2, the quota unit quantity in D5, the totals
// without the adjustment coefficient in G5:H8, the lines from row 10 down
// (the spare row 10 taken by the first line, or deleted when there is none),
// then the coefficient row: "调整系数：", "每<unit>", "单价" and the price of
// one unit after the coefficient.
//
// 单位估价分析表 (form gjfxb3, rows 1-20), the window and its workbook: the
// same header and prices (no D5), the lines, then row 9 deleted, so that with
// n lines they stand at rows 9 .. 8 + n, an empty row, and the fee block at
// 10 + n .. 18 + n: 基价定额直接费, 定额直接费 (each with the estimate factor's
// note when it is not 1.00), 其他直接费, 间接费 and 利润 with their rates,
// 合计 (a formula over 定额直接费 .. 利润), 税金 with the tax rate, 总计 (合计
// plus 税金) and 单位单价, 总计 to the cent over the quota unit quantity. The
// formulas are written at their final rows with the values computed here.
// The window lays its header out in A2, E2, G2, H2 and shows its rates as
// percentages with three decimals; the workbook moves the header labels to
// the places of the valuation workbook (A2, C2, E2, H2, bold) and writes each
// rate as a fraction with five decimals.

#include "reports/unitvaluation.h"

#include "common/numtext.h"
#include "common/rounding.h"
#include "reports/jobseries.h"
#include "reports/sheet.h"
#include "reports/sheetlayout.h"
#include "reports/sheetrenderer.h"

namespace reports {

namespace {

constexpr int kLineRow = 10;

void setMoney(Sheet& s, int row, int col, const QString& text)
{
    if (!text.isEmpty())
        s.setFixed(row, col, num::val(text), 2);
}

// Row 2: "项目名称：", "定额编号：", "定额单位：", "序号：" at the form's places.
// The first names the estimate table, as the printed valuation names it;
// "工程名称：" is the project's name on every other document.
void writeHeader(Sheet& s, const ValuationTable& t, const std::array<int, 4>& columns, bool market)
{
    if (!market) {
        s.setText(4, 6, QStringLiteral("比选价"));
        s.setText(4, 8, QStringLiteral("比选价"));
    }
    s.setText(2, columns[0],
              QStringLiteral("项目名称：") + (t.delx == QLatin1String("*") ? QStringLiteral("*") : QString()) + t.demc);
    s.setText(2, columns[1], QStringLiteral("定额编号：") + t.quotaNumber(true));
    s.setText(2, columns[2], QStringLiteral("定额单位：") + t.quotaUnit());
    s.setText(2, columns[3], QStringLiteral("序号：") + num::numberText(t.gjbxh));
}

void writePrices(Sheet& s, const ValuationTable& t)
{
    setMoney(s, 5, 5, t.unitBase);
    setMoney(s, 5, 6, t.unitSecond);
    for (int i = 0; i < 4; ++i) {
        setMoney(s, 5 + i, 7, t.headBase[static_cast<size_t>(i)]);
        setMoney(s, 5 + i, 8, t.headSecond[static_cast<size_t>(i)]);
    }
}

// The lines from row 10; the rows after the first take row 10's formats.
// Returns the row after the last line (10 with no lines, whose spare row is
// then gone).
int writeLines(Sheet& s, const ValuationTable& t)
{
    const int n = static_cast<int>(t.lines.size());
    if (n == 0) {
        s.deleteRows(kLineRow);
        return kLineRow;
    }
    if (n > 1)
        s.insertRows(kLineRow + 1, n - 1);
    int r = kLineRow;
    for (const ValuationLine& l : t.lines) {
        // A plain line number is a number of the sheet; a marked one ("3加")
        // stays text.
        if (!l.number.isNull())
            s.setEntry(r, 1, l.number.toString());
        s.setText(r, 2, l.name + QStringLiteral("  ") + l.spec);
        if (!l.unit.isEmpty())
            s.setText(r, 3, l.unit);
        // A bracketed consumption is no quantity of the table: it stays text.
        if (l.bracketed)
            s.setText(r, 4, QStringLiteral("(") + l.quantity + QStringLiteral(")"));
        else
            s.setFixed(r, 4, l.consumption, 3);
        setMoney(s, r, 5, l.baseUnitPrice);
        setMoney(s, r, 6, l.secondUnitPrice);
        // A bracketed line's amounts stay empty, as on paper.
        if (!l.baseAmount.isEmpty())
            s.setFixed(r, 7, l.baseAmountValue(), 2);
        if (!l.secondAmount.isEmpty())
            s.setFixed(r, 8, l.secondAmountValue(), 2);
        ++r;
    }
    return r;
}

void nameSheet(Sheet& s, const ValuationTable& t, int lastRow)
{
    s.name = num::numberText(t.gjbxh);
    s.setLastRow(lastRow);
    s.setLastCol(8);
    s.pageSetup.printArea = CellRange{1, 1, lastRow, 8};
    s.pageSetup.titleRow1 = 1;
    s.pageSetup.titleRow2 = 4;
}

// One book of the form's first sheet per table; the bare form when no
// table was taken. `prepare` adapts the form before any table is written.
template <typename Prepare, typename Fill>
Result<SheetBook> bookOfTables(const QString& form, const Valuation& v, const Prepare& prepare, const Fill& fill)
{
    Result<SheetBook> loaded = loadReportForm(form);
    if (!loaded.ok())
        return loaded;
    prepare(loaded->sheets.front());
    if (v.tables.empty())
        return loaded;
    const Sheet blank = loaded->sheets.front();
    SheetBook book;
    book.showTabs = true;
    book.current = 0;
    for (const ValuationTable& t : v.tables) {
        Sheet s = blank;
        fill(s, t);
        if (Status checked = s.check(QStringLiteral("单位估价表") + num::numberText(t.gjbxh)); !checked)
            return checked;
        book.sheets.push_back(std::move(s));
    }
    return book;
}

} // namespace

Result<SheetBook> valuationWorkbook(const Valuation& v)
{
    return bookOfTables(QStringLiteral("gjb"), v, [](Sheet&) {}, [&v](Sheet& s, const ValuationTable& t) {
        writeHeader(s, t, {1, 3, 5, 8}, v.market);
        s.setNumber(5, 4, t.degclsl);
        // As on paper: the totals are what the lines below add up to, and the
        // adjustment coefficient with the price of one unit after it follows
        // the lines.
        for (size_t i = 0; i < 4; ++i) {
            setMoney(s, 5 + static_cast<int>(i), 7, num::format(t.base[i], 2));
            setMoney(s, 5 + static_cast<int>(i), 8, num::format(t.second[i], 2));
        }
        const int end = writeLines(s, t);
        s.setText(end, 1, QStringLiteral("调整系数：") + num::format(t.factor, 3));
        s.setText(end, 5, QStringLiteral("每") + t.dedw);
        s.setText(end, 6, QStringLiteral("单价"));
        setMoney(s, end, 7, t.unitBase);
        setMoney(s, end, 8, t.unitSecond);
        nameSheet(s, t, end);
    });
}

AnalysisFeeBlock analysisFeeBlock(const Valuation& v, const ValuationTable& t, AnalysisBookKind kind)
{
    AnalysisFeeBlock b;
    const ValuationFees f = t.fees.value_or(ValuationFees{});
    const bool window = kind == AnalysisBookKind::Window;
    const double g = rounding::cents(v.gsfactor);
    if (g != 1)
        b.factorNote = QStringLiteral(" (概算系数：") + (window ? num::format(g, 2) : num::numberText(g))
                       + QStringLiteral(")");
    b.baseDirect = t.baseDirect;
    b.secondDirect = t.secondDirect.typeId() == QMetaType::QString ? num::val(t.secondDirect.toString())
                                                                     : t.secondDirect.toDouble();
    b.other = rounding::cents(f.qtzjf);
    b.indirect = rounding::cents(f.jjf);
    b.profit = rounding::cents(f.lr);
    // The workbook holds the tax the window and the page show, to the cent,
    // so that its total is theirs.
    b.tax = rounding::cents(f.sj);
    // Each figure stands as it is: no fee is moved to land on a unit price
    // worked out elsewhere, nor by a stored unit price. The fee run's figures
    // per quota unit add up to the table's total per quota unit, which over
    // the unit quantity is the unit price every other document quotes.
    b.subtotal = b.secondDirect + b.other + b.indirect + b.profit;
    b.total = b.subtotal + b.tax;
    b.unitPrice = rounding::cents(rounding::cents(b.total) / t.degclsl);
    const auto rate = [window](double percent) {
        return window ? rounding::mills(percent) / 100 : rounding::rateFraction(percent / 100);
    };
    b.rates = {rate(f.qtfl), rate(f.jjfl), rate(f.lrfl), rate(t.taxRate)};
    return b;
}

Result<SheetBook> analysisBook(const Valuation& v, AnalysisBookKind kind)
{
    const bool window = kind == AnalysisBookKind::Window;
    // The window's header labels stand in A2, E2, G2 and H2; the workbook's
    // at the places of the valuation workbook, A2, C2, E2 and H2, as bold.
    const auto workbookHeader = [window](Sheet& s) {
        if (window)
            return;
        const CellFormat label = s.format(2, 5);
        s.setFormat(2, 3, label);
        const CellFormat plain = s.format(2, 6);
        s.clearValue(2, 7);
        s.setFormat(2, 7, plain);
    };
    return bookOfTables(QStringLiteral("gjfxb3"), v, workbookHeader, [&](Sheet& s, const ValuationTable& t) {
        writeHeader(s, t, window ? std::array<int, 4>{1, 5, 7, 8} : std::array<int, 4>{1, 3, 5, 8}, v.market);
        writePrices(s, t);
        const int end = writeLines(s, t);
        s.deleteRows(9);
        const int r = end; // 基价定额直接费: the row after the lines, less row 9, plus the empty row
        const AnalysisFeeBlock b = analysisFeeBlock(v, t, kind);
        for (int i = 0; i < 2; ++i)
            s.setText(r + i, 2, s.text(r + i, 2) + b.factorNote);
        s.setNumber(r, 8, b.baseDirect);
        s.setNumber(r + 1, 8, b.secondDirect);
        const double amounts[3] = {b.other, b.indirect, b.profit};
        for (int i = 0; i < 3; ++i)
            s.setFixed(r + 2 + i, 8, amounts[i], 2);
        s.setFormula(r + 5, 8, QStringLiteral("H%1+H%2+H%3+H%4").arg(r + 1).arg(r + 2).arg(r + 3).arg(r + 4),
                     b.subtotal);
        if (window)
            s.setFixed(r + 6, 8, b.tax, 2);
        else
            s.setNumber(r + 6, 8, b.tax);
        s.setFormula(r + 7, 8, QStringLiteral("H%1+H%2").arg(r + 5).arg(r + 6), b.total);
        s.setFixed(r + 8, 8, b.unitPrice, 2);
        const int rateRows[4] = {r + 2, r + 3, r + 4, r + 6};
        for (int i = 0; i < 4; ++i) {
            s.setNumber(rateRows[i], 7, b.rates[static_cast<size_t>(i)]);
            if (!window)
                s.updateFormat(CellRange{rateRows[i], 7, rateRows[i], 7},
                               [](CellFormat& f) { f.numberFormat = QStringLiteral("0.00000"); });
        }
        nameSheet(s, t, r + 8);
    });
}

Status printAnalysisBook(const SheetBook& book, PageSurface& surface, Prompter& prompter)
{
    // Sheet k from its title 95 mm in, the four heading rows on every page,
    // its pages numbered on from the pages of the sheets before it: a table
    // that runs over two pages must not give its second page's number to
    // the next table's first.
    return printSeriesNumberedOn(surface, static_cast<int>(book.sheets.size()), [&](PageSurface& job, int i, int pagesBefore) {
        return printResultSheet(book.sheets[static_cast<size_t>(i)], job, prompter, 95, 4, pagesBefore);
    });
}

} // namespace reports
