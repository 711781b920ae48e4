#include "reports/feesummary.h"

#include "common/numtext.h"
#include "reports/feereport.h"
#include "reports/jobseries.h"
#include "reports/sheet.h"
#include "reports/sheetlayout.h"
#include "reports/sheetrenderer.h"
#include "reports/stalefees.h"

#include <algorithm>

namespace reports {

namespace {

constexpr int kDirectCostRow = 7;
constexpr int kFeeRow = 29;
constexpr int kLastFeeRow = 42;
constexpr int kLastRow = 53;
constexpr int kColumns = 5;
// The empty row above the remarks, where a stale result says so.
constexpr int kNoteRow = 52;

// The header and the closing rows shared by both sheets.
void writeTotals(Sheet& sheet, const FeeResult& r, bool market)
{
    const FeeRow& t = r.totals;
    sheet.setText(2, 1, QStringLiteral("工程名称：") + r.info.text(QStringLiteral("gcmc")));
    sheet.setText(2, 3, QStringLiteral("工程代号：") + r.info.text(QStringLiteral("gcdh")));
    if (!t.present)
        return;
    sheet.setFixed(48, 5, t.number(QStringLiteral("zxf")), 0);
    sheet.setFixed(49, 5, t.number(market ? QStringLiteral("xxgcf2") : QStringLiteral("xxgcf3")), 0);
    sheet.setFixed(50, 5, t.number(market ? QStringLiteral("gcfhj") : QStringLiteral("bxjgcfhj")), 0);
    sheet.setText(53, 1,
                  sheet.text(53, 1) + QStringLiteral(" 施工地区：") + t.text(QStringLiteral("dq"))
                      + QStringLiteral(" 施工距离:") + t.text(QStringLiteral("sgjl")));
    // A result without a site remark stores it empty.
    const QString site = t.text(QStringLiteral("gd"));
    sheet.setText(2, 5, t.text(QStringLiteral("gclb")) + (site.isEmpty() ? QString() : QStringLiteral("  ") + site));
}

// Sheet 1: a direct-cost row for every category in use, a fee row for those
// of 1 to 13, each section without gaps in category order.
void writeCategoryRows(Sheet& sheet, const FeeResult& r, bool market)
{
    const FeeRow& s = r.summary;
    int directRow = kDirectCostRow;
    int feeRow = kFeeRow;
    for (int k = 1; k <= 14; ++k) {
        if (!r.inUse(k))
            continue;
        const QString caption = feeCategoryCaption(k);
        sheet.setText(directRow, 1, caption);
        // A range list is a text, "9" as "2,5-7,11-13": it stands on the
        // left, on screen and on paper, whatever it holds.
        sheet.setText(directRow, 3, s.text("gjbh", k));
        // The direct costs go in as stored; the column's format "0" shows
        // them in whole yuan like the total above them.
        sheet.setEntry(directRow, 4, num::generalText(s.number("jj", k)));
        sheet.setEntry(directRow, 5, num::generalText(s.number(market ? "scj" : "bxj", k)));
        ++directRow;
        if (k == 14)
            break;
        const double fee = s.number("sgqfjj", k);
        const double tax = s.number(market ? "scjsj" : "bxjsj", k);
        sheet.setText(feeRow, 1, caption);
        sheet.setFixed(feeRow, 2, s.number("fl", k), 2);
        sheet.setFixed(feeRow, 3, fee, 0);
        sheet.setFixed(feeRow, 4, tax, 0);
        sheet.setFixed(feeRow, 5, fee + tax, 0);
        ++feeRow;
    }

    double fees = 0;
    double taxes = 0;
    for (int row = kFeeRow; row <= kLastFeeRow; ++row) {
        fees += sheet.number(row, 3);
        taxes += sheet.number(row, 4);
    }
    sheet.setFixed(26, 3, fees, 0);
    sheet.setFixed(26, 4, taxes, 0);
    sheet.setFixed(26, 5, fees + taxes, 0);
}

// A fee kind summed over its categories, as stored.
double kindSum(const FeeRow& row, const char* stem, int lastCategory)
{
    double sum = 0;
    for (int k = 1; k <= lastCategory; ++k)
        sum += row.number(stem, k);
    return sum;
}

// Sheet 2, column 5: each kind once rounded, the subtotals from the shown figures.
void writeKindRows(Sheet& sheet, const FeeResult& r, bool market)
{
    const struct {
        int row;
        const char* stem;
    } kinds[] = {{14, "lsssf"}, {16, "dyyf"}, {18, "clbyf"}, {20, "sgfzf"},
                 {22, "jtcf"},  {24, "xcglf"}, {29, "qyglf"}, {31, "cwfy"}};
    for (const auto& kind : kinds)
        sheet.setFixed(kind.row, 5, kindSum(r.rates, kind.stem, 11), 0);
    sheet.setFixed(34, 5, kindSum(r.rates, "jhlr", 12), 0);
    sheet.setFixed(40, 5, kindSum(r.summary, market ? "scjsj" : "bxjsj", 13), 0);

    const auto shown = [&sheet](std::initializer_list<int> rows) {
        double sum = 0;
        for (int row : rows)
            sum += sheet.number(row, 5);
        return sum;
    };
    sheet.setFixed(12, 5, shown({14, 16, 18, 20, 22, 24}), 0);
    sheet.setFixed(27, 5, shown({29, 31}), 0);
    sheet.setFixed(37, 5, shown({12, 27, 34}), 0);
    sheet.setFixed(42, 5, shown({37, 40}), 0);
}

} // namespace

Result<SheetBook> feeSummaryForm()
{
    return loadSheetLayout(QStringLiteral(":/layouts/qfhzb1.json"));
}

void fillFeeSummary(SheetBook& book, const FeeResult& r, bool market)
{
    Sheet& byCategory = book.sheets.at(0);
    Sheet& byKind = book.sheets.at(1);
    const FeeRow& t = r.totals;
    for (Sheet* sheet : {&byCategory, &byKind}) {
        writeTotals(*sheet, r, market);
        if (r.stale()) {
            sheet->setText(kNoteRow, 1, staleFeesNote());
            sheet->merge(CellRange{kNoteRow, 1, kNoteRow, kColumns});
        }
    }

    const double direct = t.number(market ? QStringLiteral("dezjf") : QStringLiteral("bxjzjf"));
    const double base = t.number(QStringLiteral("jjzjf"));
    if (!market) {
        byCategory.setText(3, 5, QStringLiteral("比选价（元）"));
        byKind.setText(9, 1, QStringLiteral("比选价直接费："));
    }
    if (t.present) {
        byCategory.setFixed(4, 4, base, 0);
        byCategory.setFixed(4, 5, direct, 0);
        byKind.setFixed(7, 5, base, 0);
        byKind.setFixed(9, 5, direct, 0);
    }
    if (r.summary.present) {
        writeCategoryRows(byCategory, r, market);
        writeKindRows(byKind, r, market);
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
