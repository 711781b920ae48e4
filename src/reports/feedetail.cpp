#include "reports/feedetail.h"

#include "fees/feecategories.h"
#include "fees/feerates.h"
#include "reports/feereport.h"
#include "reports/feesummary.h"
#include "reports/jobseries.h"
#include "reports/sheet.h"
#include "reports/sheetlayout.h"
#include "reports/sheetrenderer.h"
#include "reports/stalefees.h"

#include <iterator>
#include <vector>

namespace reports {

namespace {

constexpr int kPairsPerSheet = 5;
constexpr int kLastRow = 36;
constexpr int kLastColumn = 11;
// The empty row between the direct costs and the fees, where a stale result
// says so (row 4 takes the last lines of the wrapped column heads in print).
constexpr int kNoteRow = 8;
constexpr int kNoteLineTwips = 210;

// The fee rows of categories 1 to 11, sheet row and rate field, in the order
// of the fee kinds (FeeKindFigures): the six other direct fees, then the two
// indirect ones.
struct FeeLine {
    int row;
    fees::FeeItem item;
};
constexpr FeeLine kFeeLines[] = {
    {11, fees::FeeItem::kTemporary}, {13, fees::FeeItem::kWinter},
    {15, fees::FeeItem::kHandling},   {17, fees::FeeItem::kAuxiliary},
    {19, fees::FeeItem::kMobilisation},        {21, fees::FeeItem::kTug},
    {25, fees::FeeItem::kManagement},          {27, fees::FeeItem::kFinance},
};

} // namespace

Result<SheetBook> feeDetailForm()
{
    return loadSheetLayout(QStringLiteral(":/layouts/qfmxb1.json"));
}

std::vector<DetailPair> placeDetailPairs(const FeeResult& r)
{
    std::vector<DetailPair> pairs;
    if (!r.summary.present)
        return pairs;
    int sheet = 1;
    int column = 2;
    for (int k = fees::kFirstCategory; k <= fees::kTaxCategories; ++k) {
        if (!r.inUse(k))
            continue;
        if (column > 2 * kPairsPerSheet) {
            column = 2;
            ++sheet;
        }
        pairs.push_back({k, sheet, column});
        column += 2;
    }
    return pairs;
}

void writeDetailPair(Sheet& sheet, int k, int c, const FeeResult& r)
{
    const FeeRow& f = r.rates;
    const int a = c + 1;
    // The amounts in whole yuan, each the figure the fee summary and the
    // estimate documents show for the same thing (the direct costs and the
    // fees of the category, at the market and at the comparison price), the
    // fee kinds made to add up to the category's fees; shown with cents.
    const FeeSummaryFigures market = feeSummaryFigures(r, true);
    const FeeSummaryFigures comparison = feeSummaryFigures(r, false);
    const size_t i = static_cast<size_t>(k - 1);
    sheet.setText(3, c, QStringLiteral("费率％"));
    sheet.setText(3, a, feeCategoryCaption(k));
    sheet.setFixed(5, a, market.base[i], 2);
    sheet.setFixed(6, a, market.extra[i], 2);
    sheet.setFixed(7, a, comparison.extra[i], 2);

    // What the taxes of rows 33 to 36 are added to: the fee chain of
    // categories 1 to 11, the profit of the fill value, nothing for 13.
    const double fees = k <= fees::kProfitCategories ? market.fees[i] : 0;
    if (k <= fees::kRatedCategories) {
        const FeeKindFigures kinds = categoryKindFigures(r, market)[i];
        for (const FeeLine& line : kFeeLines)
            sheet.setFixed(line.row, a, kinds.item(line.item), 2);
        sheet.setFixed(9, a, kinds.groups[0], 2);
        sheet.setFixed(23, a, kinds.groups[1], 2);
        sheet.setFixed(29, a, kinds.groups[2], 2);
        sheet.setFixed(31, a, fees, 2);
    } else if (k == fees::kFillValueCategory) {
        sheet.setFixed(29, a, fees, 2);
        sheet.setFixed(31, a, fees, 2);
    }
    sheet.setFixed(33, a, market.taxes[i], 2);
    sheet.setFixed(34, a, fees + market.taxes[i], 2);
    sheet.setFixed(35, a, comparison.taxes[i], 2);
    sheet.setFixed(36, a, fees + comparison.taxes[i], 2);

    // The tax rate as the fee run holds it, in single precision.
    const double taxRate = fees::singlePrecision(r.totals ? r.totals->tax : 0);
    sheet.setFixed(33, c, taxRate, 2);
    sheet.setFixed(35, c, taxRate, 2);
    if (k <= fees::kRatedCategories) {
        for (const FeeLine& line : kFeeLines)
            sheet.setFixed(line.row, c, f.number(fees::feeItem(line.item).rateField, k), 3);
        sheet.setFixed(29, c, f.number(QStringLiteral("lra")), 3);
    } else if (k == fees::kFillValueCategory) {
        sheet.setFixed(29, c, f.number(QStringLiteral("lrg")), 3);
    }
}

void fillFeeDetail(SheetBook& book, const FeeResult& r)
{
    const feeresult::RunResult t = r.totals.value_or(feeresult::RunResult{});
    for (Sheet& sheet : book.sheets) {
        sheet.setText(2, 1, QStringLiteral("工程名称：") + r.info.gcmc);
        sheet.setText(2, 6, QStringLiteral("工程代号：") + r.info.gcdh);
        sheet.setText(2, 9, t.gclb + QStringLiteral("  ") + t.gd);
        // Column 1 is the form's own in the workbook: the note starts in 2.
        if (staleNoteOf(output::Code::FeeDetail, r.mark) == output::FeeNote::InForm) {
            const CellRange note{kNoteRow, 2, kNoteRow, kLastColumn};
            sheet.setText(kNoteRow, 2, staleFeesNoteOf(output::Code::FeeDetail, r.changes));
            // A line of text, not a rate: it reads from the left, and no
            // column rule crosses it on the printed page either.
            sheet.updateFormat(note, [](CellFormat& f) { f.align = HAlign::Left; });
            sheet.updateFormat(CellRange{kNoteRow, 2, kNoteRow, kLastColumn - 1},
                               [](CellFormat& f) { f.setBorder(Side::Right, kBorderNone); });
            sheet.updateFormat(CellRange{kNoteRow, 3, kNoteRow, kLastColumn},
                               [](CellFormat& f) { f.setBorder(Side::Left, kBorderNone); });
            sheet.merge(note);
            // Two lines high, so that the printed text stands clear of the
            // column rules of the row above.
            sheet.setRowHeight(kNoteRow, 2 * kNoteLineTwips);
        }
    }
    int sheetsInUse = 1;
    for (const DetailPair& pair : placeDetailPairs(r)) {
        writeDetailPair(book.sheets.at(static_cast<size_t>(pair.sheet - 1)), pair.category, pair.column, r);
        sheetsInUse = pair.sheet;
    }
    if (book.sheets.size() > static_cast<size_t>(sheetsInUse))
        book.sheets.resize(static_cast<size_t>(sheetsInUse));
    book.current = 0;
}

Status printFeeDetail(const SheetBook& book, PageSurface& surface, Prompter& prompter)
{
    return printSeries(surface, static_cast<int>(book.sheets.size()), [&](PageSurface& job, int i) {
        return printSheet(SheetPrintStyle::FeeDetail, book.sheets[static_cast<size_t>(i)], job, prompter, 110, 1, i);
    });
}

Result<SheetBook> feeDetailWorkbook(const SheetBook& book)
{
    Result<SheetBook> form = feeDetailForm();
    if (!form.ok())
        return form;
    for (size_t i = 0; i < form->sheets.size() && i < book.sheets.size(); ++i) {
        copyCells(book.sheets[i], form->sheets[i], 2, 1, 2, kLastColumn);
        copyCells(book.sheets[i], form->sheets[i], 3, 2, kLastRow, kLastColumn);
    }
    if (form->sheets.size() > book.sheets.size())
        form->sheets.resize(book.sheets.size());
    return form;
}

} // namespace reports
