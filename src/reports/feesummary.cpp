#include "reports/feesummary.h"

#include "common/numtext.h"
#include "common/rounding.h"
#include "fees/feecategories.h"
#include "reports/feereport.h"
#include "reports/jobseries.h"
#include "reports/sheet.h"
#include "reports/sheetlayout.h"
#include "reports/sheetrenderer.h"
#include "reports/stalefees.h"

#include <algorithm>
#include <vector>

namespace reports {

namespace {

constexpr int kDirectCostRow = 7;
constexpr int kFeeRow = 29;
constexpr int kLastRow = 53;
constexpr int kColumns = 5;
// The empty row above the remarks, where a stale result says so.
constexpr int kNoteRow = 52;

double sum(const std::vector<double>& v)
{
    double total = 0;
    for (double x : v)
        total += x;
    return total;
}

// The amounts of the fee items, by fees::itemIndex: of category k as the
// rate summary flhz holds them (0 beyond the rated categories), of the
// project as the fee summary qfhzb1 stores them.
using ItemAmounts = std::array<double, fees::kFeeItems>;
ItemAmounts categoryItems(const FeeResult& r, int k)
{
    ItemAmounts items{};
    if (k <= fees::kRatedCategories)
        for (int i = 1; i <= fees::kFeeItems; ++i)
            items[static_cast<size_t>(i - 1)] = r.rates.number(fees::feeItem(i).amountField, k);
    return items;
}

// The items of a group in the summary's order (the order its rounding
// carries in).
std::vector<double> inOrder(const ItemAmounts& items, const fees::FeeItem* order, size_t count)
{
    std::vector<double> v;
    for (size_t i = 0; i < count; ++i)
        v.push_back(items[fees::itemIndex(order[i])]);
    return v;
}
std::vector<double> otherDirectOf(const ItemAmounts& items)
{
    return inOrder(items, fees::kSummaryOtherDirectItems, std::size(fees::kSummaryOtherDirectItems));
}
std::vector<double> indirectOf(const ItemAmounts& items)
{
    return inOrder(items, fees::kIndirectItems, std::size(fees::kIndirectItems));
}

// The figures of both groups put back by item.
void placeItems(FeeKindFigures& f, const std::vector<double>& otherDirect, const std::vector<double>& indirect)
{
    for (size_t i = 0; i < otherDirect.size(); ++i)
        f.items[fees::itemIndex(fees::kSummaryOtherDirectItems[i])] = otherDirect[i];
    for (size_t i = 0; i < indirect.size(); ++i)
        f.items[fees::itemIndex(fees::kIndirectItems[i])] = indirect[i];
}

// The kinds of `items` with `profit` made to add up to `shown`, their fees
// without tax, `stored` as the run stored them.
FeeKindFigures kindFigures(const ItemAmounts& items, double profit, double stored, double shown)
{
    std::vector<double> otherDirect = otherDirectOf(items);
    std::vector<double> indirect = indirectOf(items);
    const std::vector<double> groups =
        rounding::carried({sum(otherDirect), sum(indirect), profit}, stored, shown);
    otherDirect = rounding::carried(otherDirect, sum(otherDirect), groups[0]);
    indirect = rounding::carried(indirect, sum(indirect), groups[1]);
    FeeKindFigures f;
    std::copy(groups.begin(), groups.end(), f.groups.begin());
    placeItems(f, otherDirect, indirect);
    return f;
}

// The header and the closing rows shared by both sheets.
void writeTotals(Sheet& sheet, const FeeResult& r, const rounding::ClosingFigures& c)
{
    sheet.setText(2, 1, QStringLiteral("工程名称：") + r.info.gcmc);
    sheet.setText(2, 3, QStringLiteral("工程代号：") + r.info.gcdh);
    if (!r.totals)
        return;
    const feeresult::RunResult& t = *r.totals;
    sheet.setFixed(48, 5, c.special, 0);
    sheet.setFixed(49, 5, c.smallWorks, 0);
    sheet.setFixed(50, 5, c.total, 0);
    sheet.setText(53, 1,
                  sheet.text(53, 1) + QStringLiteral(" 施工地区：") + t.dq
                      + QStringLiteral(" 施工距离:") + t.sgjl);
    // A result without a site remark stores it empty.
    const QString site = t.gd;
    sheet.setText(2, 5, t.gclb + (site.isEmpty() ? QString() : QStringLiteral("  ") + site));
}

// Sheet 1: a direct-cost row for every category in use, a fee row for those
// of 1 to 13, each section without gaps in category order. Every column
// adds up to the total above it: the rounding difference goes to its
// largest row; a fee row's total is its fee and its tax as shown.
void writeCategoryRows(Sheet& sheet, const FeeResult& r, const FeeSummaryFigures& f)
{
    const FeeRow& s = r.summary;
    int directRow = kDirectCostRow;
    int feeRow = kFeeRow;
    for (int k = fees::kFirstCategory; k <= fees::kCategories; ++k) {
        if (!r.inUse(k))
            continue;
        const size_t i = static_cast<size_t>(k - 1);
        const QString caption = feeCategoryCaption(k);
        sheet.setText(directRow, 1, caption);
        // A range list is a text, "9" as "2,5-7,11-13": it stands on the
        // left, on screen and on paper, whatever it holds.
        sheet.setText(directRow, 3, s.text("gjbh", k));
        sheet.setFixed(directRow, 4, f.base[i], 0);
        sheet.setFixed(directRow, 5, f.extra[i], 0);
        ++directRow;
        if (k == fees::kDirectOnlyCategory)
            break;
        sheet.setText(feeRow, 1, caption);
        sheet.setFixed(feeRow, 2, s.number("fl", k), 2);
        sheet.setFixed(feeRow, 3, f.fees[i], 0);
        sheet.setFixed(feeRow, 4, f.taxes[i], 0);
        sheet.setFixed(feeRow, 5, f.fees[i] + f.taxes[i], 0);
        ++feeRow;
    }
    sheet.setFixed(26, 3, f.closing.beforeTax, 0);
    sheet.setFixed(26, 4, f.closing.tax, 0);
    sheet.setFixed(26, 5, f.closing.fees, 0);
}

// Sheet 2, column 5: the fees without tax, with their tax and the tax as on
// sheet 1; the other direct fees, the indirect fees and the profit made to
// add up to the fees, and each kind to its group.
void writeKindRows(Sheet& sheet, const FeeSummaryFigures& f)
{
    using fees::FeeItem;
    const std::pair<int, FeeItem> rows[] = {
        {14, FeeItem::kTemporary}, {16, FeeItem::kWinter}, {18, FeeItem::kHandling},
        {20, FeeItem::kAuxiliary},     {22, FeeItem::kMobilisation},    {24, FeeItem::kTug},
        {29, FeeItem::kManagement},          {31, FeeItem::kFinance}};
    for (const auto& [row, item] : rows)
        sheet.setFixed(row, 5, f.kinds.item(item), 0);
    sheet.setFixed(12, 5, f.kinds.groups[0], 0);
    sheet.setFixed(27, 5, f.kinds.groups[1], 0);
    sheet.setFixed(34, 5, f.kinds.groups[2], 0);
    sheet.setFixed(37, 5, f.closing.beforeTax, 0);
    sheet.setFixed(40, 5, f.closing.tax, 0);
    sheet.setFixed(42, 5, f.closing.fees, 0);
}

} // namespace

FeeSummaryFigures feeSummaryFigures(const FeeResult& r, bool market)
{
    return feeSummaryFiguresAtPrice(r, market ? 2 : 3);
}

FeeSummaryFigures feeSummaryFiguresAtPrice(const FeeResult& r, int priceKind)
{
    // Without a row of the fee result its figures are 0.
    const feeresult::RunResult t = r.totals.value_or(feeresult::RunResult{});
    const FeeRow& s = r.summary;
    // The fields of the price's category figures: base, market, comparison.
    struct PriceFields {
        const char *categoryDirect, *categoryTax;
    };
    static const PriceFields kPrices[3] = {{"jj", "jjsj"}, {"scj", "scjsj"}, {"bxj", "bxjsj"}};
    const int price = std::clamp(priceKind, 1, 3) - 1;
    const PriceFields& p = kPrices[price];
    FeeSummaryFigures f;
    // The closing figures: the fees with their tax are what the total
    // leaves after the direct cost, the special fees and the surcharge, and
    // the tax (the project's as the run stored it) what they leave after
    // the fees without it.
    const double direct = t.directCost[price];
    const double tax = r.stored.taxSum(price);
    const double fees = t.fees[price];
    const double beforeTax = fees - tax;
    f.closing = rounding::closingFigures(direct, fees, t.zxf, t.smallWorks[price], t.total[price], beforeTax);
    if (!s.present)
        return f;

    std::vector<int> used, charged;
    std::vector<double> base, extra, categoryFees, taxes;
    for (int k = fees::kFirstCategory; k <= fees::kCategories; ++k) {
        if (!r.inUse(k))
            continue;
        used.push_back(k);
        base.push_back(s.number("jj", k));
        extra.push_back(s.number(p.categoryDirect, k));
        if (k == fees::kDirectOnlyCategory)
            continue;
        charged.push_back(k);
        categoryFees.push_back(s.number("sgqfjj", k));
        taxes.push_back(s.number(p.categoryTax, k));
    }
    const double baseDirect = t.directCost.base;
    base = rounding::carried(base, baseDirect, rounding::whole(baseDirect));
    extra = rounding::carried(extra, direct, f.closing.direct);
    categoryFees = rounding::carried(categoryFees, beforeTax, f.closing.beforeTax);
    taxes = rounding::carried(taxes, tax, f.closing.tax);
    for (size_t i = 0; i < used.size(); ++i) {
        f.base[static_cast<size_t>(used[i] - 1)] = base[i];
        f.extra[static_cast<size_t>(used[i] - 1)] = extra[i];
    }
    for (size_t i = 0; i < charged.size(); ++i) {
        f.fees[static_cast<size_t>(charged[i] - 1)] = categoryFees[i];
        f.taxes[static_cast<size_t>(charged[i] - 1)] = taxes[i];
    }
    // The project's kinds as the run stored them, the profit as the
    // categories carry it.
    double profit = 0;
    for (int k = fees::kFirstCategory; k <= fees::kProfitCategories; ++k)
        profit += r.carriedProfit(k);
    f.kinds = kindFigures(r.stored.itemTotals, profit, beforeTax, f.closing.beforeTax);
    return f;
}

std::array<FeeKindFigures, fees::kProfitCategories> categoryKindFigures(const FeeResult& r, const FeeSummaryFigures& figures)
{
    constexpr int kCategories = fees::kProfitCategories;
    // Each category on its own: category 12 bears no fee kind, only the profit.
    std::array<FeeKindFigures, kCategories> own;
    for (int k = 1; k <= kCategories; ++k)
        own[static_cast<size_t>(k - 1)] = kindFigures(categoryItems(r, k), r.carriedProfit(k),
                                                      r.summary.number("sgqfjj", k), figures.fees[static_cast<size_t>(k - 1)]);

    // The groups of every category, made to add up to the category's fees
    // and over the categories to the summary's groups; then the kinds of
    // each group likewise.
    std::vector<std::vector<double>> groups, otherDirect, indirect;
    std::vector<double> fees;
    for (int k = 1; k <= kCategories; ++k) {
        const ItemAmounts items = categoryItems(r, k);
        const std::vector<double> o = otherDirectOf(items);
        const std::vector<double> i = indirectOf(items);
        groups.push_back({sum(o), sum(i), r.carriedProfit(k)});
        otherDirect.push_back(o);
        indirect.push_back(i);
        fees.push_back(figures.fees[static_cast<size_t>(k - 1)]);
    }
    const auto column = [](const auto& shown) { return std::vector<double>(shown.begin(), shown.end()); };
    const auto shownGroups = rounding::carriedTable(groups, fees, column(figures.kinds.groups));
    if (!shownGroups)
        return own;
    std::vector<double> otherDirectShown, indirectShown;
    for (const std::vector<double>& g : *shownGroups) {
        otherDirectShown.push_back(g[0]);
        indirectShown.push_back(g[1]);
    }
    const auto shownOtherDirect = rounding::carriedTable(otherDirect, otherDirectShown, otherDirectOf(figures.kinds.items));
    const auto shownIndirect = rounding::carriedTable(indirect, indirectShown, indirectOf(figures.kinds.items));
    if (!shownOtherDirect || !shownIndirect)
        return own;
    std::array<FeeKindFigures, kCategories> both;
    for (size_t k = 0; k < both.size(); ++k) {
        std::copy((*shownGroups)[k].begin(), (*shownGroups)[k].end(), both[k].groups.begin());
        placeItems(both[k], (*shownOtherDirect)[k], (*shownIndirect)[k]);
    }
    return both;
}

Result<SheetBook> feeSummaryForm()
{
    return loadSheetLayout(QStringLiteral(":/layouts/qfhzb1.json"));
}

void fillFeeSummary(SheetBook& book, const FeeResult& r, bool market)
{
    Sheet& byCategory = book.sheets.at(0);
    Sheet& byKind = book.sheets.at(1);
    const FeeSummaryFigures figures = feeSummaryFigures(r, market);
    const rounding::ClosingFigures& c = figures.closing;
    for (Sheet* sheet : {&byCategory, &byKind}) {
        writeTotals(*sheet, r, c);
        if (staleNoteOf(output::Code::FeeSummary, r.mark) == output::FeeNote::InForm) {
            sheet->setText(kNoteRow, 1, staleFeesNoteOf(output::Code::FeeSummary, r.changes));
            sheet->merge(CellRange{kNoteRow, 1, kNoteRow, kColumns});
        }
    }

    const double base = r.totals ? r.totals->directCost.base : 0;
    if (!market) {
        byCategory.setText(3, 5, QStringLiteral("比选价（元）"));
        byKind.setText(9, 1, QStringLiteral("比选价直接费："));
    }
    if (r.totals) {
        byCategory.setFixed(4, 4, base, 0);
        byCategory.setFixed(4, 5, c.direct, 0);
        byKind.setFixed(7, 5, base, 0);
        byKind.setFixed(9, 5, c.direct, 0);
    }
    if (r.summary.present) {
        writeCategoryRows(byCategory, r, figures);
        writeKindRows(byKind, figures);
    }
    book.current = 0;
}

Status printFeeSummary(const SheetBook& book, PageSurface& surface, Prompter& prompter)
{
    // Sheet 1 with its title 60 mm in; sheet 2, 55 mm in, numbered on from a one-page sheet 1.
    return printSeries(surface, static_cast<int>(std::min<size_t>(book.sheets.size(), 2)),
                       [&](PageSurface& job, int i) {
                           return printResultSheet(book.sheets[static_cast<size_t>(i)], job, prompter,
                                                   i == 0 ? 60 : 55, 1, i);
                       });
}

Result<SheetBook> feeSummaryWorkbook(const SheetBook& book)
{
    Result<SheetBook> form = feeSummaryForm();
    if (!form.ok())
        return form;
    for (size_t i = 0; i < form->sheets.size() && i < book.sheets.size(); ++i)
        copyCells(book.sheets[i], form->sheets[i], 2, 1, kLastRow, kColumns);
    return form;
}

} // namespace reports
