// The fee summary and the fee detail of the test of every document.

#include "reports/documentfigures.h"

#include "reports/feedetail.h"
#include "reports/feereport.h"
#include "reports/feesummary.h"
#include "reports/sheet.h"

#include <gtest/gtest.h>

using namespace reports;

namespace docfigures {

namespace {

// Keeps a blank cell apart from a printed zero: blank gives an empty value, a zero gives 0.
std::optional<double> cell(const Sheet& s, int row, int col)
{
    if (s.isBlank(row, col))
        return std::nullopt;
    return s.number(row, col);
}

// The figures of sheet 1 or 2 of a filled fee summary.
Figures sheetFigures(const SheetBook& book, int sheet)
{
    // `sheet` counts from 0 while the name counts from 1, so index 0 becomes "62 sheet 1".
    const Sheet& s = book.sheets.at(static_cast<size_t>(sheet));
    Figures f;
    f.name = QStringLiteral("62 sheet %1").arg(sheet + 1);
    // For rows that show a single figure: the base half of the pair stays empty and column 5 fills
    // the extra half.
    const auto extraOnly = [&s](int row) { return Pair{std::nullopt, cell(s, row, 5)}; };
    if (sheet == 0) {
        f.summary[QStringLiteral("direct")] = {cell(s, 4, 4), cell(s, 4, 5)};
        // The category is recognised by the caption in column 1, not by its row, so the key
        // follows the category wherever it is printed. Rows with an empty caption are skipped, and
        // a category without a row gets no entry.
        for (int row = 7; row <= 20; ++row)
            for (int n = 1; n <= 14; ++n)
                if (!s.text(row, 1).isEmpty() && s.text(row, 1) == feeCategoryCaption(n))
                    f.summary[QStringLiteral("cat%1").arg(n)] = {cell(s, row, 4), cell(s, row, 5)};
        // The fee rows by category: the fees, their tax, the two together.
        for (int row = 29; row <= 41; ++row)
            for (int n = 1; n <= 13; ++n)
                if (!s.text(row, 1).isEmpty() && s.text(row, 1) == feeCategoryCaption(n)) {
                    f.summary[QStringLiteral("catFees%1").arg(n)] = {std::nullopt, cell(s, row, 3)};
                    f.summary[QStringLiteral("catTax%1").arg(n)] = {std::nullopt, cell(s, row, 4)};
                    f.summary[QStringLiteral("catTaxed%1").arg(n)] = {std::nullopt, cell(s, row, 5)};
                }
        // Row 26 holds the totals of the fee rows: before tax in column 3, tax in column 4, and
        // both together in column 5.
        f.summary[QStringLiteral("beforeTax")] = {std::nullopt, cell(s, 26, 3)};
        f.summary[QStringLiteral("tax")] = {std::nullopt, cell(s, 26, 4)};
        f.summary[QStringLiteral("fees")] = extraOnly(26);
    } else {
        // Sheet 2 prints the two prices of the direct cost below each other in column 5, rows 7
        // and 9, where sheet 1 has them side by side.
        f.summary[QStringLiteral("direct")] = {cell(s, 7, 5), cell(s, 9, 5)};
        // The keys carry the row number of this sheet; feeDetailFigures uses the same keys, so
        // "kind14" means the same fee in both documents.
        for (int row : {12, 14, 16, 18, 20, 22, 24, 27, 29, 31, 34})
            f.summary[QStringLiteral("kind%1").arg(row)] = {std::nullopt, cell(s, row, 5)};
        f.summary[QStringLiteral("beforeTax")] = extraOnly(37);
        f.summary[QStringLiteral("tax")] = extraOnly(40);
        f.summary[QStringLiteral("fees")] = extraOnly(42);
    }
    // The closing rows 48 to 50 are in the same place on both sheets.
    f.summary[QStringLiteral("special")] = extraOnly(48);
    f.summary[QStringLiteral("smallWorks")] = extraOnly(49);
    f.summary[QStringLiteral("total")] = extraOnly(50);
    return f;
}

// 62: sheet 1's category and fee rows and sheet 2's fee kinds add up to
// the totals above them, and both sheets' closing rows to the total.
void expectFeeSummaryAddsUp(const SheetBook& book)
{
    const Sheet& s1 = book.sheets.at(0);
    for (int c : {4, 5}) {
        double sum = 0;
        for (int row = 7; row <= 20; ++row)
            sum += s1.number(row, c);
        // Sums are compared as whole cents, so the tiny errors of adding doubles do not matter:
        // 0.1 + 0.2 and 0.3 both give 30.
        EXPECT_CENTS(sum, s1.number(4, c)) << "62 sheet 1 category rows, column " << c;
    }
    // Entries 0 to 2 gather columns 3 to 5: fees, tax, and the two together.
    std::array<double, 3> fees{};
    for (int row = 29; row <= 41; ++row) {
        // Each fee row must also add up across: columns 3 and 4 give column 5.
        EXPECT_CENTS(s1.number(row, 3) + s1.number(row, 4), s1.number(row, 5)) << "62 sheet 1 fee row " << row;
        for (int c = 3; c <= 5; ++c)
            fees[static_cast<size_t>(c - 3)] += s1.number(row, c);
    }
    for (int c = 3; c <= 5; ++c)
        EXPECT_CENTS(fees[static_cast<size_t>(c - 3)], s1.number(26, c)) << "62 sheet 1 fee rows, column " << c;
    EXPECT_CENTS(s1.number(26, 3) + s1.number(26, 4), s1.number(26, 5));
    // Direct cost, taxed fees, special and small works make up the total. With 100, 20, 5 and 0
    // the total row has to show 125.
    EXPECT_CENTS(s1.number(4, 5) + s1.number(26, 5) + s1.number(48, 5) + s1.number(49, 5), s1.number(50, 5))
        << "62 sheet 1 closing rows";

    const Sheet& s2 = book.sheets.at(1);
    const auto v = [&s2](int row) { return s2.number(row, 5); };
    // Rows 14 to 24 are the parts of row 12, so row 12 alone enters the sum before tax below;
    // adding the parts as well would count them twice.
    EXPECT_CENTS(v(14) + v(16) + v(18) + v(20) + v(22) + v(24), v(12)) << "62 sheet 2 other direct fees";
    EXPECT_CENTS(v(29) + v(31), v(27)) << "62 sheet 2 indirect fees";
    EXPECT_CENTS(v(12) + v(27) + v(34), v(37)) << "62 sheet 2 fees before tax";
    EXPECT_CENTS(v(37) + v(40), v(42)) << "62 sheet 2 fees after tax";
    // The same closing sum as on sheet 1, but taken from this sheet's own rows: direct cost in row
    // 9 and taxed fees in row 42.
    EXPECT_CENTS(v(9) + v(42) + v(48) + v(49), v(50)) << "62 sheet 2 closing rows";
}

// 63: in each category's amount column the fees add up to their subtotals.
void feeDetailAddsUp(const SheetBook& book, const FeeResult& r)
{
    for (const DetailPair& pair : placeDetailPairs(r)) {
        SCOPED_TRACE(pair.category);
        // The pair counts its sheets from 1, the vector from 0.
        const Sheet& s = book.sheets.at(static_cast<size_t>(pair.sheet - 1));
        // The amounts stand one column to the right of the pair's own column.
        const auto v = [&](int row) { return s.number(row, pair.column + 1); };
        // The split into single fees is checked up to category 11, the totals up to category 12;
        // later categories are not checked here.
        if (pair.category <= 11) {
            // The tolerance of 1e-6 is far below a cent, so these sums are held to more than the
            // cents used for the summary.
            EXPECT_NEAR(v(11) + v(13) + v(15) + v(17) + v(19) + v(21), v(9), 1e-6) << "63 other direct fees";
            EXPECT_NEAR(v(25) + v(27), v(23), 1e-6) << "63 indirect fees";
            EXPECT_NEAR(v(9) + v(23) + v(29), v(31), 1e-6) << "63 fee subtotal";
        }
        if (pair.category <= 12) {
            // The fee subtotal in row 31 serves both prices; only the tax differs, row 33 giving
            // the total in row 34 and row 35 the one in row 36.
            EXPECT_NEAR(v(31) + v(33), v(34), 1e-6) << "63 total at market price";
            EXPECT_NEAR(v(31) + v(35), v(36), 1e-6) << "63 total at comparison price";
        }
    }
}

} // namespace

std::array<Figures, 2> feeSummaryFigures(const QSqlDatabase& project, bool market)
{
    Result<FeeResult> fee = readFeeResult(project);
    Result<SheetBook> book = feeSummaryForm();
    // EXPECT with a return of its own, because ASSERT can only be used in functions that return
    // void. After a failure the caller gets figures without name or entries.
    EXPECT_TRUE(fee.ok() && book.ok());
    if (!fee.ok() || !book.ok())
        return {};
    fillFeeSummary(*book, *fee, market);
    // The sums are checked on the filled sheets before any figure is read from them.
    expectFeeSummaryAddsUp(*book);
    return {sheetFigures(*book, 0), sheetFigures(*book, 1)};
}

Figures feeDetailFigures(const QSqlDatabase& project, bool market)
{
    Result<FeeResult> fee = readFeeResult(project);
    Result<SheetBook> book = feeDetailForm();
    EXPECT_TRUE(fee.ok() && book.ok());
    if (!fee.ok() || !book.ok())
        return {};
    // The form is filled with both prices at once, so `market` is not passed on; it only chooses
    // the rows read below.
    fillFeeDetail(*book, *fee);
    feeDetailAddsUp(*book, *fee);
    Figures f;
    f.name = QStringLiteral("63");
    // The fee rows of the categories summed, under the row of the same kind
    // on the summary's sheet 2.
    const std::pair<int, int> kinds[] = {{9, 12},  {11, 14}, {13, 16}, {15, 18}, {17, 20}, {19, 22},
                                         {21, 24}, {23, 27}, {25, 29}, {27, 31}, {29, 34}};
    // A missing key starts at 0, so the sums need no setup. Without any category pair the map
    // stays empty and no "kind" entry is written.
    std::map<int, double> kindSums;
    for (const DetailPair& pair : placeDetailPairs(*fee)) {
        const Sheet& s = book->sheets.at(static_cast<size_t>(pair.sheet - 1));
        // Adds one category's fee to the sum of its kind: row 11 of each amount column goes to key
        // 14 and ends up as "kind14".
        for (const auto& [detailRow, kindRow] : kinds)
            kindSums[kindRow] += s.number(detailRow, pair.column + 1);
    }
    for (const auto& [kindRow, sum] : kindSums)
        f.summary[QStringLiteral("kind%1").arg(kindRow)] = {std::nullopt, sum};
    for (const DetailPair& pair : placeDetailPairs(*fee)) {
        const Sheet& s = book->sheets.at(static_cast<size_t>(pair.sheet - 1));
        const int a = pair.column + 1;
        const int n = pair.category;
        // Row 5 gives the base amount; the extra one comes from row 6 at the market price and from
        // row 7 at the comparison price.
        f.summary[QStringLiteral("cat%1").arg(n)] = {cell(s, 5, a), cell(s, market ? 6 : 7, a)};
        // The fees before tax are read from row 31 at either price, while tax and taxed fees have
        // a row for each price.
        f.summary[QStringLiteral("catFees%1").arg(n)] = {std::nullopt, cell(s, 31, a)};
        f.summary[QStringLiteral("catTax%1").arg(n)] = {std::nullopt, cell(s, market ? 33 : 35, a)};
        f.summary[QStringLiteral("catTaxed%1").arg(n)] = {std::nullopt, cell(s, market ? 34 : 36, a)};
    }
    return f;
}

} // namespace docfigures
