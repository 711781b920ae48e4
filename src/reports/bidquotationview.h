#pragma once

#include "common/status.h"
#include "reports/feereports.h"

#include <QSqlDatabase>
#include <QString>

#include <array>
#include <optional>
#include <vector>

// The bid quotation view "工程投标报价表" (window prttbbj): the estimate
// tables of the open project as a quotation, one row per table with its
// name, unit, quantity, a unit price at one of the three prices and the
// amount, quantity times that unit price. The view reads the project once,
// when it opens, and writes nothing.
//
// The unit prices of a table, by price kind (1 base, 2 market, 3
// comparison):
// - a project whose fee summary qfhzb1 has no row yet (no table entered
//   since it was made): the table's price (dejj, descj, debxj) divided by
//   its quantity degcl, "#0.00" read back;
// - otherwise dj_Calc: the unit prices the bid quotation gives the table at
//   each price (BidQuotationUnitPrices), so that the view and the printed
//   quotation agree; with a fee result they include the fees.
// A table without a quantity, or one the quotation lists without a price,
// has no unit price: its price and amount cells stay empty.
namespace reports {

// The membership test of the view: whether table `gjbh` lies in the range
// list `gcfwstr` (rangelist.h). A list the range-list module refuses (an
// empty one among them) holds no table; a reversed range none either.
bool GCstrip(int gjbh, const QString& gcfwstr);

struct QuoteRow {
    int gjbxh = 0;
    QString name;        // demc
    QString unit;        // dedw
    double quantity = 0; // degcl
    // By price kind - 1; nullopt: no unit price.
    std::array<std::optional<double>, 3> prices;
};

// The unit prices dj_Calc gives table `gjbxh`: those of the quotation's
// pricing, or none when the quotation does not hold the table.
std::array<std::optional<double>, 3> dj_Calc(const std::vector<QuotedUnitPrices>& quotation, int gjbxh);

// The rows of the view, tables in number order. A failed read is returned
// with its Chinese sentence.
Result<std::vector<QuoteRow>> readQuoteRows(const QSqlDatabase& project);

// What the grid shows: the rows and the price kind shown (QuotePriceKind),
// 1 after loading. Loading shows the unit price as a plain number ("12.5",
// "3") and the amount in whole yuan; after the first switch of the price
// ("&J.换价") both have two decimals, the base price included.
class BidQuotationView {
public:
    explicit BidQuotationView(std::vector<QuoteRow> rows) : rows_(std::move(rows)) {}

    int rowCount() const { return static_cast<int>(rows_.size()); }
    int priceKind() const { return quotePriceKind_; }
    // The heading of the price column: "基价(元)", "市场价(元)", "比选价(元)".
    QString priceHeading() const;
    // The next price kind, 1 -> 2 -> 3 -> 1.
    void switchPrice();
    // The texts of grid columns 0 to 4 of row `row` (1-based).
    std::array<QString, 5> rowTexts(int row) const;

private:
    std::vector<QuoteRow> rows_;
    int quotePriceKind_ = 1;
    bool switched_ = false;
};

} // namespace reports
