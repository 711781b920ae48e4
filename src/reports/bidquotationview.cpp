/*
 * Prepares the rows of the quotation view and turns them into grid texts. readQuoteRows collects
 * three unit prices per table, either from the quotation's own pricing or, while the project has
 * no fee summary row, from the table's price and quantity. BidQuotationView then works on those
 * rows alone: switchPrice changes which price is shown, and priceHeading and rowTexts follow it
 * without another read.
 */
#include "reports/bidquotationview.h"

#include "analysis/analysisrows.h"
#include "common/feeresultstore.h"
#include "common/numtext.h"
#include "common/rangelist.h"
#include "common/rounding.h"
#include "estimate/esttables.h"
#include "fees/feetables.h"
#include "reports/resultrows.h"

namespace reports {

bool GCstrip(int gjbh, const QString& gcfwstr)
{
    const std::optional<rangelist::RangeList> list = rangelist::parseRangeList(gcfwstr);
    return list && rangelist::contains(*list, gjbh);
}

std::array<std::optional<double>, 3> dj_Calc(const std::vector<QuotedUnitPrices>& quotation, int gjbxh)
{
    // The first entry with the number wins; a table not found gets three empty prices, which the
    // grid shows as blank cells.
    for (const QuotedUnitPrices& quoted : quotation) {
        if (quoted.gjbxh == gjbxh)
            return quoted.prices;
    }
    return {};
}

Result<std::vector<QuoteRow>> readQuoteRows(const QSqlDatabase& project)
{
    const QString report = QStringLiteral("工程投标报价表");
    Result<std::vector<fees::EstimateTableRow>> tables = fees::readEstimateTables(project);
    if (!tables.ok())
        return analysis::reportFailure(tables.status(), report);
    Result<bool> summarised =
        feeresult::Store(project).hasRow(feeresult::OneRow::Summary, QStringLiteral("read qfhzb1"));
    if (!summarised.ok())
        return analysis::reportFailure(summarised.status(), report);
    std::vector<QuotedUnitPrices> quotation;
    if (*summarised) {
        Result<std::vector<QuotedUnitPrices>> quoted = BidQuotationUnitPrices(project);
        // Passed on as it is, because BidQuotationUnitPrices has already put its failures through
        // reportFailure.
        if (!quoted.ok())
            return quoted.status();
        quotation = std::move(*quoted);
    }

    std::vector<QuoteRow> rows;
    rows.reserve(tables->size());
    for (const fees::EstimateTableRow& t : *tables) {
        QuoteRow row;
        row.gjbxh = t.gjbxh;
        row.name = t.demc;
        row.unit = t.dedw;
        row.quantity = t.degcl;
        // The quotation's prices may include fees; the fallback is a plain division, so 100 over a
        // quantity of 8 gives 12.5. A quantity of 0 skips the division and leaves all three prices
        // empty.
        if (*summarised) {
            row.prices = dj_Calc(quotation, t.gjbxh);
        } else if (t.degcl != 0) {
            // The table's price over its quantity itself, not over the unit
            // quantity, and without the adjustment factor.
            for (size_t k = 0; k < 3; ++k)
                row.prices[k] = rounding::cents(t.unitPrice[k] / t.degcl);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

QString BidQuotationView::priceHeading() const
{
    switch (quotePriceKind_) {
    case 2: return QStringLiteral("市场价(元)");
    case 3: return QStringLiteral("比选价(元)");
    default: break;
    }
    return QStringLiteral("基价(元)");
}

void BidQuotationView::switchPrice()
{
    quotePriceKind_ = esttables::nextPriceBasis(quotePriceKind_);
    // Never reset, so coming round to the base price again keeps the two-decimal format.
    switched_ = true;
}

std::array<QString, 5> BidQuotationView::rowTexts(int row) const
{
    // Rows count from 1 and the vector from 0; at() throws for a row outside the range.
    const QuoteRow& r = rows_.at(static_cast<size_t>(row - 1));
    std::array<QString, 5> texts = {r.name, r.unit, num::format(r.quantity, 2), QString(), QString()};
    const std::optional<double>& price = r.prices[static_cast<size_t>(quotePriceKind_ - 1)];
    // Nothing to multiply: a table without a quantity shows no price either.
    if (!price || r.quantity == 0)
        return texts;
    // Uses the unrounded quantity, not the two decimals shown. A quantity of 2.5 at 12.5 gives
    // 31.25, shown as 31 after loading and as 31.25 once the price has been switched.
    const double amount = r.quantity * *price;
    if (switched_) {
        texts[3] = num::format(*price, 2);
        texts[4] = num::format(amount, 2);
    } else {
        texts[3] = num::generalText(*price);
        texts[4] = num::format(amount, 0);
    }
    return texts;
}

} // namespace reports
