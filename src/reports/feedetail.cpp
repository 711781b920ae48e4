#include "reports/feedetail.h"

#include "common/numtext.h"
#include "reports/feereport.h"
#include "reports/jobseries.h"
#include "reports/sheet.h"
#include "reports/sheetlayout.h"
#include "reports/sheetrenderer.h"
#include "reports/stalefees.h"

namespace reports {

namespace {

constexpr int kPairsPerSheet = 5;
constexpr int kLastRow = 36;
constexpr int kLastColumn = 11;
// The empty row between the direct costs and the fees, where a stale result
// says so (row 4 takes the last lines of the wrapped column heads in print).
constexpr int kNoteRow = 8;
constexpr int kNoteLineTwips = 210;

// "#0.000": the fee and profit rates.
QString rate(double percent)
{
    return num::format(percent, 3);
}

// A working amount is taken as shown, two decimals, before it goes further.
double shown(double amount)
{
    return num::roundFmt(amount, 2);
}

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
    sheet.setText(5, a, cents(s.number("jj", k)));
    sheet.setText(6, a, cents(s.number("scj", k)));
    sheet.setText(7, a, cents(s.number("bxj", k)));

    // What the taxes of rows 33 to 36 are added to: the fee chain of
    // categories 1 to 11, the profit of the fill value, nothing for 13.
    double fees = 0;
    bool hasFees = true;
    if (k <= 11) {
        for (const FeeLine& line : kFeeLines)
            sheet.setText(line.row, a, cents(f.number(line.amount, k)));
        sheet.setText(29, a, cents(f.number("jhlr", k)));
        const double otherDirect = shown(f.number("dyyf", k) + f.number("clbyf", k) + f.number("sgfzf", k)
                                         + f.number("jtcf", k) + f.number("lsssf", k) + f.number("xcglf", k));
        const double indirect = shown(f.number("cwfy", k) + f.number("qyglf", k));
        fees = shown(otherDirect + indirect + f.number("jhlr", k));
        sheet.setText(9, a, cents(otherDirect));
        sheet.setText(23, a, cents(indirect));
        sheet.setText(31, a, cents(fees));
    } else if (k == 12) {
        sheet.setText(29, a, cents(f.number("jhlr", 12)));
        fees = shown(f.number("jhlr", 12));
        sheet.setText(31, a, cents(fees));
    } else {
        hasFees = false;
    }
    const double marketTax = s.number("scjsj", k);
    const double comparisonTax = s.number("bxjsj", k);
    sheet.setText(33, a, cents(marketTax));
    sheet.setText(34, a, cents(hasFees ? fees + marketTax : marketTax));
    sheet.setText(35, a, cents(comparisonTax));
    sheet.setText(36, a, cents(hasFees ? fees + comparisonTax : comparisonTax));

    const QString taxRate = cents(r.totals.number(QStringLiteral("tax")));
    sheet.setText(33, c, taxRate);
    sheet.setText(35, c, taxRate);
    if (k <= 11) {
        for (const FeeLine& line : kFeeLines)
            sheet.setText(line.row, c, rate(f.number(line.rate, k)));
        sheet.setText(29, c, rate(f.number(QStringLiteral("lra"))));
    } else if (k == 12) {
        sheet.setText(29, c, rate(f.number(QStringLiteral("lrg"))));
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
    return form;
}

} // namespace reports
