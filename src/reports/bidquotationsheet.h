#pragma once

#include "common/status.h"
#include "reports/listsheet.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>

// The bid quotation sheet "投标报价表" and the bill of quantities
// "工程量清单": the lines of the report table tbbjb that its builder has just
// written (one per estimate table, or the bill items first), under the
// form's title, project line and headings, followed by an empty row and the
// closing rows: the small-works surcharge and the special fees of the fee
// result, and the grand total. The two forms (layouts/tbbjb.json,
// layouts/gclqdv.json) differ in their titles, headings, widths and borders;
// the fill is one.
//
// The grand total adds the amounts as the sheet shows them, in whole yuan,
// so it always equals the sum of the amount column and the two closing
// amounts.
namespace reports {

struct SheetBook;

// The sheet at the market price (`market`) or the comparison price: the
// price heading and the surcharge follow it; the lines carry the prices the
// builder wrote. fillBidQuotation fills either form as loaded;
// bidQuotationBook loads and fills the form `layout`.
Status fillBidQuotation(SheetBook& book, const QSqlDatabase& project, bool market);
Result<SheetBook> bidQuotationBook(const QSqlDatabase& project, bool market,
                                   const QString& layout = QStringLiteral("tbbjb"));

// The two closing amounts as the sheets and the exports write them, "#0":
// the small-works surcharge at the price (xxgcf2 market, xxgcf3 comparison)
// and the special fees zxf; "0" and "0" when the project has no fee result.
struct QuotationClosing {
    QString surcharge;
    QString specialFees;
    // The project's construction cost total at the price (gcfhj, bxjgcfhj)
    // in whole yuan, as the estimate and the fee summary print it; none
    // without a fee result.
    std::optional<double> projectTotal;
    // Of a project changed since its fee run: what the tables of no fee and
    // no tax (category N, or in no category), listed as they are now, add
    // to the grand total against their amounts at the run, in whole yuan.
    double feeFreeChange = 0;
};

// The line under the grand total when it is not the project's total: each
// line is its unit price (to the cent) times its quantity, so the two can
// differ by what those roundings leave; the line gives the project's figure
// and, where the tables of no fee changed since the run, what of the gap
// they make. "" when they agree.
QString quotationTotalNote(const QuotationClosing& closing, double grandTotal);
Result<QuotationClosing> readQuotationClosing(const QSqlDatabase& project, bool market);

// The closing rows of the exports (list fill with lists::quotationExport()):
// the surcharge and the special fees in column 6 of the form's rows 6 and 7,
// and beside "工程费合计：" the grand total as a formula over the amount
// column, with its value, so that it follows the user's changes. The
// formula names the rows as they stand once the form's row 4 is gone.
class QuotationClosingRows final : public ListRowBuilder {
public:
    explicit QuotationClosingRows(QuotationClosing closing) : closing_(std::move(closing)) {}
    void build(const QSqlRecord&, std::vector<std::optional<QString>>&) override {}
    void close(Sheet& sheet, int r) override;

private:
    QuotationClosing closing_;
};

// Where the sheet prints its title (millimetres from the left print edge)
// and how many rows start every page.
inline constexpr int kBidQuotationTitleOffset = 103;
inline constexpr int kBidQuotationHeadingRows = 3;

} // namespace reports
