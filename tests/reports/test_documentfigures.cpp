// Every document of one project, filled from one fee run: a figure shown on
// two of them is the same number, and every printed table's rows add up to
// the total it prints. The projects are built through the engine (tables
// with large and fractional quantities, adjustment coefficients, special
// fees, the small-works surcharge) and run through the real fee run, at the
// base price beside the market and the comparison price.

#include "analysis/reporttables.h"
#include "reports/estimateamounts.h"
#include "reports/estimateprintout.h"
#include "reports/estimatesheet.h"
#include "reports/estimateview.h"
#include "reports/feeviews.h"
#include "reports/mainresults.h"
#include "reports/recordingsurface.h"
#include "reports/sheet.h"
#include "reports/sheetlayout.h"
#include "reports/reportactions.h"
#include "reports/sheetreports.h"

#include "project/resultfile.h"
#include "reports/documentfigures.h"
#include "reports/estimatefixture.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

using namespace reports;
using docfigures::Figures;
using docfigures::Pair;
using docfigures::value;

namespace {

// A printed amount: blanks around it; an empty text (mask "#") is 0.
std::optional<double> printed(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 0.0;
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

// The key of a summary caption of the printouts and workbooks.
QString summaryKey(const QString& caption, bool firstDirect)
{
    const QString c = caption.trimmed();
    if (c.startsWith(QStringLiteral("定额直接费合计：")))
        return c.contains(QStringLiteral("扩大系数")) || !firstDirect ? QStringLiteral("direct")
                                                                     : QStringLiteral("beforeFactor");
    if (c == QStringLiteral("人工费"))
        return QStringLiteral("labour");
    if (c == QStringLiteral("材料费"))
        return QStringLiteral("material");
    if (c == QStringLiteral("船机费"))
        return QStringLiteral("machine");
    if (c.startsWith(QStringLiteral("各项取费合计")))
        return QStringLiteral("fees");
    if (c.startsWith(QStringLiteral("小型工程增加费")))
        return QStringLiteral("smallWorks");
    if (c.startsWith(QStringLiteral("专项费用")))
        return QStringLiteral("special");
    if (c.startsWith(QStringLiteral("建筑工程费")))
        return QStringLiteral("total");
    for (int n = 0; n < 14; ++n)
        for (CategoryCaptions set : {CategoryCaptions::FullWidth, CategoryCaptions::HalfWidth})
            if (c.startsWith(worksCategoryCaption(set, n)))
                return QStringLiteral("cat%1").arg(n + 1);
    return QString();
}

// The x positions of a printed form's cells.
struct PrintedColumns {
    double basePrice, base, extraPrice, extra;
    double parts[3];
    double summaryBase, summaryExtra;
};
const PrintedColumns kNineColumns{152, 182, 212, 244, {-1, -1, -1}, 182, 244};
const PrintedColumns kTwelveColumns{137, 155, 176, 194, {215, 236, 257}, 155, 194};

Figures printedFigures(const QString& name, const RecordingSurface& out, bool budget)
{
    const PrintedColumns& x = budget ? kTwelveColumns : kNineColumns;
    std::map<std::pair<int, double>, std::map<double, QString>> lines;
    for (const RecordingSurface::Text& t : out.texts())
        if (t.y > 53)
            lines[{t.page, t.y}][t.x] = t.text;
    Figures f;
    f.name = name;
    std::vector<int> since;
    bool inSummary = false;
    for (const auto& [line, cells] : lines) {
        const auto first = cells.find(12);
        if (first == cells.end())
            continue;
        const auto cellAt = [&cells](double column) -> std::optional<double> {
            const auto c = cells.find(column);
            return c == cells.end() ? std::nullopt : printed(c->second);
        };
        bool number = false;
        const int table = first->second.toInt(&number);
        if (!inSummary && number) {
            f.unitPrice[table] = {cellAt(x.basePrice), cellAt(x.extraPrice)};
            f.amount[table] = {cellAt(x.base), cellAt(x.extra)};
            if (budget)
                f.parts[table] = {value(cellAt(x.parts[0])), value(cellAt(x.parts[1])), value(cellAt(x.parts[2]))};
            since.push_back(table);
            continue;
        }
        if (!inSummary && first->second == QStringLiteral("小计")) {
            f.subtotalled.push_back(since);
            since.clear();
            f.subtotals.push_back({cellAt(x.base), cellAt(x.extra)});
            if (budget)
                f.subtotalParts.push_back({value(cellAt(x.parts[0])), value(cellAt(x.parts[1])), value(cellAt(x.parts[2]))});
            continue;
        }
        const QString key = summaryKey(first->second, !f.summary.count(QStringLiteral("beforeFactor")) && !budget);
        if (key.isEmpty())
            continue;
        inSummary = true;
        f.summary[key] = {cellAt(x.summaryBase), cellAt(x.summaryExtra)};
        if (budget && key == QStringLiteral("direct")) {
            f.summary[QStringLiteral("labour")] = {std::nullopt, cellAt(x.parts[0])};
            f.summary[QStringLiteral("material")] = {std::nullopt, cellAt(x.parts[1])};
            f.summary[QStringLiteral("machine")] = {std::nullopt, cellAt(x.parts[2])};
        }
    }
    return f;
}

std::optional<double> cell(const Sheet& s, int row, int col)
{
    if (s.isBlank(row, col))
        return std::nullopt;
    return s.number(row, col);
}

// The estimate, budget and investment workbooks: the item rows (a table
// number in column 1), then the summary.
Figures workbookFigures(const QString& name, const Sheet& s, bool budget)
{
    Figures f;
    f.name = name;
    bool firstDirect = !budget;
    for (int row = 1; row <= s.lastRow(); ++row) {
        bool number = false;
        const int table = s.text(row, 1).toInt(&number);
        if (number && f.summary.empty()) {
            f.unitPrice[table] = {cell(s, row, 6), cell(s, row, 8)};
            f.amount[table] = {cell(s, row, 7), cell(s, row, 9)};
            if (budget)
                f.parts[table] = {s.number(row, 10), s.number(row, 11), s.number(row, 12)};
            continue;
        }
        QString caption = s.text(row, 1);
        if (caption.isEmpty())
            caption = s.text(row, 2);
        if (caption.isEmpty())
            caption = s.text(row, 3);
        const QString key = summaryKey(caption, firstDirect);
        if (key.isEmpty())
            continue;
        if (key == QStringLiteral("beforeFactor"))
            firstDirect = false;
        f.summary[key] = {cell(s, row, 7), cell(s, row, 9)};
        if (budget && key == QStringLiteral("direct")) {
            f.summary[QStringLiteral("labour")] = {std::nullopt, cell(s, row, 10)};
            f.summary[QStringLiteral("material")] = {std::nullopt, cell(s, row, 11)};
            f.summary[QStringLiteral("machine")] = {std::nullopt, cell(s, row, 12)};
        }
    }
    return f;
}

// Display 1 at the base price and one extra price (kind 2 market, 3 comparison).
Figures viewFigures(const EstimateView& view, const std::vector<int>& categoriesUsed, int extraKind)
{
    Figures f;
    f.name = QStringLiteral("display 1");
    const auto number = [](QString text) {
        return printed(text.remove(QLatin1Char('(')).remove(QLatin1Char(')')));
    };
    const size_t e = static_cast<size_t>(extraKind - 1);
    for (size_t i = 0; i < view.rows.size(); ++i) {
        const int table = static_cast<int>(i) + 1;
        f.unitPrice[table] = {number(view.rows[i].unitPrice[0]), number(view.rows[i].unitPrice[e])};
        f.amount[table] = {number(view.rows[i].amount[0]), number(view.rows[i].amount[e])};
    }
    size_t category = 0;
    for (const SummaryRow& row : view.summary) {
        static const std::pair<const char*, const char*> keys[] = {
            {"材料费", "material"},           {"船机费", "machine"},        {"施工取费（元）", "beforeTax"},
            {"施工取费含税（元）", "fees"}, {"小型工程费（元）", "smallWorks"}, {"专项费（元）", "special"},
            {"建筑工程费合计（元）", "total"}};
        const QString c = row[0].trimmed();
        QString key;
        for (const auto& [caption, name] : keys)
            if (c == QString::fromUtf8(caption))
                key = QString::fromLatin1(name);
        if (c.startsWith(QStringLiteral("定额直接费")))
            key = QStringLiteral("direct");
        else if (c.endsWith(QStringLiteral("人工费")))
            key = QStringLiteral("labour");
        else if (key.isEmpty() && !c.contains(QStringLiteral("％")) && category < categoriesUsed.size())
            key = QStringLiteral("cat%1").arg(categoriesUsed[category++]);
        if (!key.isEmpty())
            f.summary[key] = {number(row[1]), number(row[1 + e])};
    }
    return f;
}

// Display 7's overview at the base price and one extra price (kind 2
// market, 3 comparison).
Figures overviewFigures(const FeeOverview& view, int extraKind)
{
    Figures f;
    f.name = QStringLiteral("display 7");
    const size_t e = static_cast<size_t>(extraKind - 1);
    const std::pair<size_t, const char*> rows[] = {
        {0, "direct"}, {1, "fees"}, {2, "smallWorks"}, {3, "special"}, {5, "total"}};
    for (const auto& [row, key] : rows)
        f.summary[QString::fromLatin1(key)] = {printed(view.amounts[row][0]), printed(view.amounts[row][e])};
    return f;
}

// Display 11, the special fees: its total, one figure for every price.
Figures specialFeeFigures(const QSqlDatabase& project)
{
    Figures f;
    f.name = QStringLiteral("display 11");
    Result<SheetBook> book = fillSheetReport(*sheetReport(Action::zxfb), project, OutputOptions());
    EXPECT_TRUE(book.ok()) << book.status().text().toStdString();
    if (!book.ok())
        return f;
    const Sheet& s = book->currentSheet();
    for (int row = 1; row <= s.lastRow(); ++row)
        if (s.text(row, 1) == QStringLiteral("专项费合计(元)："))
            f.summary[QStringLiteral("special")] = {printed(s.text(row, 3)), printed(s.text(row, 3))};
    return f;
}

// The construction cost of each works category after display 7, at the
// base price and one extra price (kind 2 market, 3 comparison), as
// "catCost1".."catCost14"; the test fails where the rows do not add up to
// the overview's direct cost and fees at either price.
Figures categoryCostFigures(const std::array<CategoryCostRow, 14>& rows, const FeeOverview& overview, int extraKind)
{
    Figures f;
    f.name = QStringLiteral("category construction costs");
    const size_t e = static_cast<size_t>(extraKind - 1);
    std::array<double, 2> sums{};
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].amounts[0].isEmpty())
            continue;
        const Pair amount = {printed(rows[i].amounts[0]), printed(rows[i].amounts[e])};
        f.summary[QStringLiteral("catCost%1").arg(i + 1)] = amount;
        sums[0] += value(amount[0]);
        sums[1] += value(amount[1]);
    }
    for (size_t c = 0; c < 2; ++c) {
        const size_t price = c == 0 ? 0 : e;
        EXPECT_CENTS(sums[c], value(printed(overview.amounts[0][price])) + value(printed(overview.amounts[1][price])))
            << "category construction costs, column " << c;
    }
    return f;
}

// What a document shows of each category at the extra price as the one
// construction cost: its direct cost with its fees and their tax.
Figures categoryCostsOf(const Figures& d)
{
    Figures f;
    f.name = d.name + QStringLiteral(", direct cost with fees and tax");
    for (int n = 1; n <= 14; ++n) {
        const auto direct = d.summary.find(QStringLiteral("cat%1").arg(n));
        if (direct == d.summary.end() || !direct->second[1])
            continue;
        const auto taxed = d.summary.find(QStringLiteral("catTaxed%1").arg(n));
        if (n <= 13 && (taxed == d.summary.end() || !taxed->second[1]))
            continue;
        const double fees = n <= 13 ? *taxed->second[1] : 0;
        f.summary[QStringLiteral("catCost%1").arg(n)] = {std::nullopt, *direct->second[1] + fees};
    }
    return f;
}

// The rows of the fee summary's sheet 2 that show the fee kinds of the
// views' rows 1..11 ("取费汇总明细", "分类取费明细"): the other direct fees
// and their six kinds, the indirect fees and their two, the profit.
const int kKindRows[11] = {12, 16, 18, 20, 22, 14, 24, 27, 29, 31, 34};

// The fee kind totals after display 7: the kinds, and the tax at the extra
// price (kind 2 market, 3 comparison); the test fails where the kinds do
// not add up to their group rows.
Figures kindTotalsFigures(const std::array<std::array<QString, 2>, 13>& rows, int extraKind)
{
    Figures f;
    f.name = QStringLiteral("fee kind totals");
    const auto v = [&rows](size_t row) { return value(printed(rows[row - 1][1])); };
    EXPECT_CENTS(v(2) + v(3) + v(4) + v(5) + v(6) + v(7), v(1)) << "fee kind totals, other direct fees";
    EXPECT_CENTS(v(9) + v(10), v(8)) << "fee kind totals, indirect fees";
    for (size_t i = 0; i < 11; ++i)
        f.summary[QStringLiteral("kind%1").arg(kKindRows[i])] = {std::nullopt, printed(rows[i][1])};
    f.summary[QStringLiteral("tax")] = {std::nullopt, printed(rows[extraKind == 2 ? 11 : 12][1])};
    return f;
}

// The fee build-up of every category the view offers: its fees (its group
// rows and its profit), their tax at the extra price, and its kinds summed
// over the categories; the test fails where a category's kinds do not add
// up to their group rows.
Figures feeDetailsFigures(const FeeDetails& details, int extraKind)
{
    Figures f;
    f.name = QStringLiteral("category fee detail");
    std::map<int, double> kinds;
    for (int n : details.offered) {
        SCOPED_TRACE(n);
        const auto rows = feeDetailRows(details.records[static_cast<size_t>(n - 1)], details.taxPct);
        const auto v = [&rows](size_t row) { return value(printed(rows[row - 1][2])); };
        EXPECT_CENTS(v(2) + v(3) + v(4) + v(5) + v(6) + v(7), v(1)) << "other direct fees";
        EXPECT_CENTS(v(9) + v(10), v(8)) << "indirect fees";
        for (size_t i = 0; i < 11; ++i)
            kinds[kKindRows[i]] += v(i + 1);
        if (n <= 12)
            f.summary[QStringLiteral("catFees%1").arg(n)] = {std::nullopt, v(1) + v(8) + v(11)};
        f.summary[QStringLiteral("catTax%1").arg(n)] = {std::nullopt, v(extraKind == 2 ? 12 : 13)};
    }
    for (const auto& [row, sum] : kinds)
        f.summary[QStringLiteral("kind%1").arg(row)] = {std::nullopt, sum};
    return f;
}

// The main results sheet (71): the rows of its cost box in columns D (base)
// and E or F (the extra price).
Figures mainResultsFigures(const Sheet& s, bool market)
{
    Figures f;
    f.name = QStringLiteral("71");
    const int extra = market ? 5 : 6;
    const std::pair<int, const char*> rows[] = {{12, "direct"}, {15, "labour"},  {17, "material"},  {19, "machine"},
                                                {21, "fees"},   {23, "special"}, {24, "smallWorks"}, {26, "total"}};
    for (const auto& [row, key] : rows)
        f.summary[QString::fromLatin1(key)] = {cell(s, row, 4), cell(s, row, extra)};
    return f;
}

QString keyText(int table)
{
    return QStringLiteral("table %1").arg(table);
}
QString keyText(const QString& key)
{
    return key;
}

template <typename Key>
void expectSame(const std::map<Key, Pair>& x, const std::map<Key, Pair>& y, const char* what)
{
    for (const auto& [key, pair] : x) {
        const auto other = y.find(key);
        if (other == y.end())
            continue;
        for (size_t c = 0; c < 2; ++c) {
            if (pair[c] && other->second[c]) {
                EXPECT_CENTS(*pair[c], *other->second[c])
                    << what << keyText(key).toStdString() << (c == 0 ? " at the base price" : " at the extra price");
            }
        }
    }
}

// Every figure two documents both show is the same number.
void expectSameFigures(const Figures& a, const Figures& b)
{
    SCOPED_TRACE((a.name + QStringLiteral(" against ") + b.name).toStdString());
    expectSame(a.unitPrice, b.unitPrice, "unit price of ");
    expectSame(a.amount, b.amount, "amount of ");
    expectSame(a.summary, b.summary, "");
}

double column(const Figures& f, const QString& key, size_t c)
{
    const auto it = f.summary.find(key);
    return it == f.summary.end() ? 0 : value(it->second[c]);
}

// The summary's rows add up: the parts to the direct cost in `partColumns`,
// the works categories to it in both columns, the closing rows to the total
// in `closingColumns`.
void expectSummaryAddsUp(const Figures& f, const std::vector<size_t>& partColumns,
                         const std::vector<size_t>& closingColumns)
{
    SCOPED_TRACE(f.name.toStdString());
    for (size_t c : partColumns)
        EXPECT_CENTS(column(f, QStringLiteral("labour"), c) + column(f, QStringLiteral("material"), c)
                         + column(f, QStringLiteral("machine"), c),
                     column(f, QStringLiteral("direct"), c))
            << "parts, column " << c;
    for (size_t c : {0, 1}) {
        double categories = 0;
        bool any = false;
        for (int n = 1; n <= 14; ++n) {
            any = any || f.summary.count(QStringLiteral("cat%1").arg(n));
            categories += column(f, QStringLiteral("cat%1").arg(n), c);
        }
        if (any) {
            EXPECT_CENTS(categories, column(f, QStringLiteral("direct"), c)) << "works categories, column " << c;
        }
    }
    for (size_t c : closingColumns)
        EXPECT_CENTS(column(f, QStringLiteral("direct"), c) + column(f, QStringLiteral("fees"), c)
                      + column(f, QStringLiteral("smallWorks"), c) + column(f, QStringLiteral("special"), c),
                  column(f, QStringLiteral("total"), c))
            << "closing rows, column " << c;
}

// The table rows of a printed table add up to its direct cost row (before
// the expansion factor for an estimate), each subtotal to the rows above it,
// and a budget row's parts to its amount.
void expectTableRowsAddUp(const Figures& f, bool budget)
{
    SCOPED_TRACE(f.name.toStdString());
    const QString totalKey = budget ? QStringLiteral("direct") : QStringLiteral("beforeFactor");
    std::array<double, 3> parts{};
    for (size_t c = 0; c < 2; ++c) {
        double sum = 0;
        for (const auto& [table, amount] : f.amount)
            sum += value(amount[c]);
        EXPECT_CENTS(sum, column(f, totalKey, c)) << "table rows, column " << c;
    }
    for (const auto& [table, p] : f.parts) {
        EXPECT_CENTS(p[0] + p[1] + p[2], value(f.amount.at(table)[1])) << "parts of table " << table;
        for (size_t i = 0; i < 3; ++i)
            parts[i] += p[i];
    }
    if (budget) {
        EXPECT_CENTS(parts[0], column(f, QStringLiteral("labour"), 1));
        EXPECT_CENTS(parts[1], column(f, QStringLiteral("material"), 1));
        EXPECT_CENTS(parts[2], column(f, QStringLiteral("machine"), 1));
    }
    ASSERT_EQ(f.subtotals.size(), f.subtotalled.size());
    for (size_t i = 0; i < f.subtotals.size(); ++i) {
        for (size_t c = 0; c < 2; ++c) {
            double sum = 0;
            for (int table : f.subtotalled[i])
                sum += value(f.amount.at(table)[c]);
            EXPECT_CENTS(sum, value(f.subtotals[i][c])) << "subtotal " << i << ", column " << c;
        }
        if (!budget)
            continue;
        for (size_t p = 0; p < 3; ++p) {
            double sum = 0;
            for (int table : f.subtotalled[i])
                sum += f.parts.at(table)[p];
            EXPECT_CENTS(sum, f.subtotalParts[i][p]) << "subtotal " << i << ", part " << p;
        }
    }
}

struct TableShape {
    double quantity;
    int unitQuantity;
    double adjust;
    double base; // per quota unit
};

// Large, fractional and small quantities; quota units of 1, 10 and 100; no
// coefficient and 1.05, 0.95, 1.2.
const TableShape kTables[] = {
    {12500, 10, 1.05, 7.37},     {3200.5, 1, 0, 41.93},       {48000, 100, 0.95, 11.861},
    {0.75, 1, 1.2, 2345.67},     {1500, 10, 0, 33.33},        {137.33, 1, 1.05, 211.49},
    {50000, 100, 0, 6.245},      {2.5, 1, 1.2, 1999.99},      {860.4, 10, 0.95, 287.13},
    {12.125, 1, 0, 555.55},      {7350, 10, 1.05, 19.87},     {0.333, 1, 0, 3210.01},
    {25000.8, 100, 1.2, 130.07}, {99.99, 1, 0.95, 77.77},     {4410, 10, 0, 45.61},
};

class DocumentFigures : public EstimateFixture {
protected:
    // The first `count` tables of kTables, each with prices whose parts
    // (27.3 %, 55.1 % and the rest) round apart from the price per unit.
    void addTables(int count)
    {
        for (int n = 1; n <= count; ++n) {
            const TableShape& shape = kTables[n - 1];
            Item t;
            t.number = n;
            t.name = QStringLiteral("分项工程%1").arg(n);
            t.quantity = shape.quantity;
            t.unitQuantity = shape.unitQuantity;
            t.adjust = shape.adjust;
            const double b = shape.base * shape.unitQuantity;
            t.price = {b, b * 1.17 + 0.37, b * 1.09 - 0.11};
            const auto parts = [](double p) {
                const double labour = p * 0.273;
                const double material = p * 0.551;
                return std::array<double, 3>{labour, material, p - labour - material};
            };
            t.marketParts = parts(t.price[1]);
            t.comparisonParts = parts(t.price[2]);
            addItem(t);
            const std::array<double, 3> base = parts(b);
            run("update dejg set jjrgf = ?, jjclf = ?, jjcjf = ? where gjbxh = ?", {base[0], base[1], base[2], n});
        }
        run("insert into zxfdata (xh, zxfmc, sl, dj, js) values (1, '航道维护费', 1, 45880.37, -1)");
        run("insert into zxfdata (xh, zxfmc, sl, dj, js) values (2, '临时码头', 3.5, 1234.56, 0)");
        // Its tax of 1.50 rounds up on its own, where the fees' sum to the cent does not.
        run("insert into zxfdata (xh, zxfmc, zxfdw, sl, dj, js) values (3, '航标', '项      ', 1, 43.99, -1)");
    }

    // A fee run of the works class over the range lists, the small-works
    // surcharge taken when it is offered.
    void runFees(int estimateKind, const std::array<QString, 14>& ranges, int worksClass = works::kClass1)
    {
        runFeeRun(state, estimateKind, ranges, true, worksClass);
        used.clear();
        for (int n = 1; n <= 14; ++n)
            if (!ranges[static_cast<size_t>(n - 1)].isEmpty())
                used.push_back(n);
    }

    Figures printout(EstimateForm form, bool market, const QString& name)
    {
        RecordingSurface out;
        EstimatePrintRequest request;
        request.form = form;
        request.market = market;
        request.subtotalAfter = {4, 9};
        const Status s = printEstimateDocument(project, request, out);
        EXPECT_TRUE(s.ok()) << s.text().toStdString();
        return printedFigures(name, out, form == EstimateForm::Budget);
    }

    Figures workbook(EstimateForm form, bool market, const QString& name)
    {
        Result<SheetBook> book = makeEstimateSheet(project, form, market);
        EXPECT_TRUE(book.ok()) << book.status().text().toStdString();
        if (!book.ok())
            return Figures();
        return workbookFigures(name, book->sheets.front(), form == EstimateForm::Budget);
    }

    Figures mainResults(bool market)
    {
        Result<bool> built = analysis::BuildMainResults(project);
        EXPECT_TRUE(built.ok() && *built);
        Result<SheetBook> form = loadReportForm(QStringLiteral("cgb"));
        Result<MainResultsData> data = readMainResults(project);
        EXPECT_TRUE(form.ok() && data.ok());
        if (!form.ok() || !data.ok())
            return Figures();
        EXPECT_TRUE(fillMainResults(form->currentSheet(), *data, {QStringLiteral("m"), 1}).ok());
        return mainResultsFigures(form->currentSheet(), market);
    }

    // Every document of the project at both extra prices.
    void walk(int estimateKind)
    {
        const bool budget = estimateKind == 2;
        const EstimateForm form = budget ? EstimateForm::Budget : EstimateForm::Estimate;
        Result<EstimateView> view = readEstimateView(project, estimateKind);
        ASSERT_TRUE(view.ok()) << view.status().text().toStdString();
        Result<std::optional<FeeOverview>> overview = readFeeOverview(project, estimateKind);
        ASSERT_TRUE(overview.ok() && *overview);
        Result<std::array<std::array<QString, 2>, 13>> totals = readFeeKindTotals(project);
        ASSERT_TRUE(totals.ok()) << totals.status().text().toStdString();
        Result<FeeDetails> details = readFeeDetails(project);
        ASSERT_TRUE(details.ok() && !details->offered.empty()) << details.status().text().toStdString();
        Result<std::array<CategoryCostRow, 14>> costs = readCategoryCosts(project);
        ASSERT_TRUE(costs.ok()) << costs.status().text().toStdString();

        for (bool market : {true, false}) {
            SCOPED_TRACE(market ? "market price" : "comparison price");
            const Figures paper = printout(form, market, QStringLiteral("51"));
            const Figures sheet = workbook(form, market, QStringLiteral("51 workbook"));
            const Figures screen = viewFigures(*view, used, market ? 2 : 3);
            const Figures results = mainResults(market);
            const Figures feeOverview = overviewFigures(**overview, market ? 2 : 3);
            const Figures specialFees = specialFeeFigures(project);
            EXPECT_TRUE(specialFees.summary.count(QStringLiteral("special")));
            expectSameFigures(specialFees, feeOverview);
            const std::array<Figures, 2> summary = docfigures::feeSummaryFigures(project, market);
            const Figures& sheet1 = summary[0];
            const Figures& sheet2 = summary[1];

            const std::vector<const Figures*> documents = {&paper, &sheet, &screen, &results, &feeOverview, &sheet1, &sheet2};
            // Each document was read: its closing figures and every table it lists.
            for (const Figures* d : documents)
                for (const char* key : {"direct", "fees", "special", "smallWorks", "total"})
                    EXPECT_TRUE(d->summary.count(QString::fromLatin1(key))) << d->name.toStdString() << " " << key;
            for (const Figures* d : {&paper, &sheet, &screen}) {
                EXPECT_EQ(d->amount.size(), view->rows.size()) << d->name.toStdString();
                EXPECT_TRUE(d->summary.count(QStringLiteral("cat%1").arg(used.back()))) << d->name.toStdString();
            }
            EXPECT_EQ(paper.subtotals.size(), 2u);
            for (size_t i = 0; i < documents.size(); ++i)
                for (size_t j = i + 1; j < documents.size(); ++j)
                    expectSameFigures(*documents[i], *documents[j]);
            // The fee detail shows no closing figures, but every category's
            // direct cost and fees that the others show.
            const Figures detail = docfigures::feeDetailFigures(project, market);
            EXPECT_TRUE(detail.summary.count(QStringLiteral("catFees%1").arg(used.front())));
            for (const Figures* d : documents)
                expectSameFigures(detail, *d);
            // The windows after display 7: the fee kinds as sheet 2 and the
            // fee detail show them, each category's fees and tax as sheet 1
            // and the fee detail.
            const Figures kindTotals = kindTotalsFigures(*totals, market ? 2 : 3);
            const Figures categoryDetails = feeDetailsFigures(*details, market ? 2 : 3);
            EXPECT_EQ(details->offered.front(), used.front());
            EXPECT_TRUE(categoryDetails.summary.count(QStringLiteral("catFees%1").arg(used.front())));
            for (const Figures* d : documents) {
                expectSameFigures(kindTotals, *d);
                expectSameFigures(categoryDetails, *d);
            }
            for (const Figures* d : {&detail, &kindTotals})
                expectSameFigures(categoryDetails, *d);
            expectSameFigures(kindTotals, detail);
            // Each category's construction cost is its direct cost, fees and
            // tax as the fee summary and the fee detail show them.
            const Figures categoryCosts = categoryCostFigures(*costs, **overview, market ? 2 : 3);
            const Figures bySummary = categoryCostsOf(sheet1);
            const Figures byDetail = categoryCostsOf(detail);
            EXPECT_EQ(bySummary.summary.size(), used.size());
            EXPECT_TRUE(byDetail.summary.count(QStringLiteral("catCost%1").arg(used.front())));
            for (const Figures* d : {&bySummary, &byDetail})
                expectSameFigures(categoryCosts, *d);

            expectTableRowsAddUp(paper, budget);
            expectTableRowsAddUp(sheet, budget);
            // A budget prints the parts of its extra price only.
            const std::vector<size_t> parts = budget ? std::vector<size_t>{1} : std::vector<size_t>{0, 1};
            expectSummaryAddsUp(paper, parts, {1});
            expectSummaryAddsUp(sheet, parts, {1});
            expectSummaryAddsUp(screen, {0, 1}, {0, 1});
            expectSummaryAddsUp(results, {0, 1}, {0, 1});
            expectSummaryAddsUp(feeOverview, {}, {0, 1});

            if (!budget) {
                const Figures investment = printout(EstimateForm::Investment, market, QStringLiteral("77"));
                const Figures investmentSheet =
                    workbook(EstimateForm::Investment, market, QStringLiteral("77 workbook"));
                expectSameFigures(investment, investmentSheet);
                Figures rows = paper; // the same table rows; its summary is raised
                rows.summary.clear();
                expectSameFigures(investment, rows);
                expectSummaryAddsUp(investment, {0, 1}, {1});
                expectSummaryAddsUp(investmentSheet, {0, 1}, {1});
            }
        }
    }

    TestState state;
    std::vector<int> used;
};

// A 概算 of fifteen tables in nine works categories, with special fees and
// the small-works surcharge.
TEST_F(DocumentFigures, AnEstimateShowsOneFigureForOneThingAndEveryTableAddsUp)
{
    addTables(15);
    runFees(1, {"1-4", "5", "6-7", "", "", "8", "", "9-10", "11", "", "", "12", "13-14", "15"});
    ASSERT_GT(fixtures::value(resultfile::path(dir.path(), "P1"), "select xxgcf2 from gystableres").toDouble(), 0)
        << "the surcharge is part of what the documents show";
    walk(1);
}

// A 概算 of works class 3, whose fees the supplementary rule charges: its
// profit of a category worked out from the category's totals is not the
// profit its fee total carries, table by table. Table 13 has no material.
TEST_F(DocumentFigures, AnEstimateOfTheSupplementaryRuleShowsOneFigureForOneThing)
{
    addTables(15);
    run("update dejg set scjcjf = scjcjf + scjclf, scjclf = 0, bxjcjf = bxjcjf + bxjclf, bxjclf = 0, "
        "jjcjf = jjcjf + jjclf, jjclf = 0 where gjbxh = 13");
    runFees(1, {"1-3", "4", "", "", "", "5-6", "", "7", "", "8-9", "10-11", "12", "13-14", "15"}, works::kClass3);
    walk(1);
}

// A 预算 of works class 4, the supplementary rule's other class, with the
// fill value and both fee-free categories.
TEST_F(DocumentFigures, ABudgetOfTheSupplementaryRuleShowsOneFigureForOneThing)
{
    addTables(13);
    runFees(2, {"1-4", "", "", "", "", "5", "", "", "6-7", "8", "9", "10", "11", "12-13"}, works::kClass4);
    walk(2);
}

// A 预算 of thirteen tables in six works categories.
TEST_F(DocumentFigures, ABudgetShowsOneFigureForOneThingAndEveryTableAddsUp)
{
    addTables(13);
    runFees(2, {"1-5", "", "6", "", "", "", "", "7-9", "10", "", "", "", "11-12", "13"});
    walk(2);
}

} // namespace
