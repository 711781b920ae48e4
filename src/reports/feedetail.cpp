#include "reports/feedetail.h"

#include "common/numtext.h"
#include "common/rounding.h"
#include "fees/feerates.h"
#include "reports/feereport.h"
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

// The fee rows of categories 1 to 11: sheet row, rate field, amount field.
struct FeeLine {
    int row;
    const char* rate;
    const char* amount;
};
constexpr FeeLine kFeeLines[] = {
    {11, "lsfl", "lsssf"}, {13, "dyyfl", "dyyf"}, {15, "clbyfl", "clbyf"}, {17, "sgfl", "sgfzf"},
    {19, "jtcfl", "jtcf"}, {21, "xcfl", "xcglf"}, {25, "qyfl", "qyglf"},  {27, "cwfl", "cwfy"},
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
    for (int k = 1; k <= 13; ++k) {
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
    const FeeRow& s = r.summary;
    const FeeRow& f = r.rates;
    const int a = c + 1;
    sheet.setText(3, c, QStringLiteral("费率％"));
    sheet.setText(3, a, feeCategoryCaption(k));
    sheet.setFixed(5, a, s.number("jj", k), 2);
    sheet.setFixed(6, a, s.number("scj", k), 2);
    sheet.setFixed(7, a, s.number("bxj", k), 2);

    // What the taxes of rows 33 to 36 are added to: the fee chain of
    // categories 1 to 11, the profit of the fill value, nothing for 13.
    double fees = 0;
    bool hasFees = true;
    if (k <= 11) {
        // A working amount is taken as shown, two decimals, before it goes
        // further; the fees under it are made to add up to it, the largest
        // taking the rounding difference.
        const double otherDirect = rounding::cents(f.number("dyyf", k) + f.number("clbyf", k) + f.number("sgfzf", k)
                                                   + f.number("jtcf", k) + f.number("lsssf", k) + f.number("xcglf", k));
        const double indirect = rounding::cents(f.number("cwfy", k) + f.number("qyglf", k));
        std::vector<double> otherDirectFees, indirectFees;
        for (size_t i = 0; i < std::size(kFeeLines); ++i)
            (i < 6 ? otherDirectFees : indirectFees).push_back(f.number(kFeeLines[i].amount, k));
        otherDirectFees = rounding::carried(otherDirectFees, otherDirect, otherDirect, 2);
        indirectFees = rounding::carried(indirectFees, indirect, indirect, 2);
        for (size_t i = 0; i < std::size(kFeeLines); ++i)
            sheet.setFixed(kFeeLines[i].row, a, i < 6 ? otherDirectFees[i] : indirectFees[i - 6], 2);
        sheet.setFixed(29, a, f.number("jhlr", k), 2);
        fees = rounding::cents(otherDirect + indirect + f.number("jhlr", k));
        sheet.setFixed(9, a, otherDirect, 2);
        sheet.setFixed(23, a, indirect, 2);
        sheet.setFixed(31, a, fees, 2);
    } else if (k == 12) {
        sheet.setFixed(29, a, f.number("jhlr", 12), 2);
        fees = rounding::cents(f.number("jhlr", 12));
        sheet.setFixed(31, a, fees, 2);
    } else {
        hasFees = false;
    }
    const double marketTax = s.number("scjsj", k);
    const double comparisonTax = s.number("bxjsj", k);
    sheet.setFixed(33, a, marketTax, 2);
    sheet.setFixed(34, a, hasFees ? fees + marketTax : marketTax, 2);
    sheet.setFixed(35, a, comparisonTax, 2);
    sheet.setFixed(36, a, hasFees ? fees + comparisonTax : comparisonTax, 2);

    // The tax rate as the fee run holds it, in single precision.
    const double taxRate = fees::singlePrecision(r.totals.number(QStringLiteral("tax")));
    sheet.setFixed(33, c, taxRate, 2);
    sheet.setFixed(35, c, taxRate, 2);
    if (k <= 11) {
        for (const FeeLine& line : kFeeLines)
            sheet.setFixed(line.row, c, f.number(line.rate, k), 3);
        sheet.setFixed(29, c, f.number(QStringLiteral("lra")), 3);
    } else if (k == 12) {
        sheet.setFixed(29, c, f.number(QStringLiteral("lrg")), 3);
    }
}

void fillFeeDetail(SheetBook& book, const FeeResult& r)
{
    const FeeRow& t = r.totals;
    for (Sheet& sheet : book.sheets) {
        sheet.setText(2, 1, QStringLiteral("工程名称：") + r.info.text(QStringLiteral("gcmc")));
        sheet.setText(2, 6, QStringLiteral("工程代号：") + r.info.text(QStringLiteral("gcdh")));
        sheet.setText(2, 9, t.text(QStringLiteral("gclb")) + QStringLiteral("  ") + t.text(QStringLiteral("gd")));
        // Column 1 is the form's own in the workbook: the note starts in 2.
        if (r.stale()) {
            const CellRange note{kNoteRow, 2, kNoteRow, kLastColumn};
            sheet.setText(kNoteRow, 2, staleFeesNote());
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
