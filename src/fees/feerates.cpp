/*
 * Clears, converts and loads the table of fee rates. Stored rates travel from the flhz row into a
 * table in per cent, and fractions() then turns a copy into what the fee run calculates with. The
 * typed-in setters divide by 100 themselves, so their values must not go through fractions()
 * again.
 */
#include "fees/feerates.h"

#include "common/feeresultstore.h"
#include "common/numtext.h"
#include "common/rounding.h"


namespace fees {

void FeeRateTable::clear()
{
    for (auto& item : rates)
        item.fill(0);
    profitRate = 0;
    fillProfitRate = 0;
}

// Both bounds are 1-based and inclusive, so 1 to 6 clears A to F, and first above last clears
// nothing. The index is not checked: the bounds must stay within 1..kRatedCategories.
void FeeRateTable::clearCategories(int first, int last)
{
    for (auto& item : rates) {
        for (int n = first; n <= last; ++n)
            item[static_cast<size_t>(n - 1)] = 0;
    }
}

std::array<double, kFeeItems> FeeRateTable::ratesOf(int category) const
{
    std::array<double, kFeeItems> itemRates{};
    for (int i = 1; i <= kFeeItems; ++i)
        itemRates[static_cast<size_t>(i - 1)] = at(i, category);
    return itemRates;
}

FeeRateTable FeeRateTable::fractions() const
{
    FeeRateTable table;
    for (size_t i = 0; i < rates.size(); ++i) {
        for (size_t n = 0; n < rates[i].size(); ++n)
            table.rates[i][n] = rates[i][n] / 100;
    }
    table.profitRate = profitRate / 100;
    table.fillProfitRate = fillProfitRate / 100;
    return table;
}

void FeeRateTable::setPercent(int item, int category, double percent)
{
    at(item, category) = rounding::rateFraction(percent / 100);
}

void FeeRateTable::setProfitPercent(double percent)
{
    profitRate = percent / 100;
}

void FeeRateTable::setFillProfitPercent(double percent)
{
    fillProfitRate = percent / 100;
}

Result<FeeRateTable> readStoredRates(const QSqlDatabase& project)
{
    Result<FeeRateTable> percents = readStoredRatePercents(project);
    if (!percents.ok())
        return percents.status();
    return percents->fractions();
}

Result<FeeRateTable> readStoredRatePercents(const QSqlDatabase& project)
{
    const QString operation = QStringLiteral("read the stored rates of flhz");
    QStringList fields;
    // The select list runs item by item, with the categories inside each item, and ends with the
    // two profit rates. The reading loop below counts columns in this same order, so both must
    // change together.
    for (int i = 1; i <= kFeeItems; ++i) {
        for (int n = 1; n <= kRatedCategories; ++n)
            fields << QString::fromLatin1(feeItem(i).rateField) + QString::number(n);
    }
    fields << QStringLiteral("lra") << QStringLiteral("lrg");
    Result<std::optional<QSqlRecord>> query =
        feeresult::Store(project).firstRow(feeresult::OneRow::Rates, fields, operation);
    if (!query.ok())
        return query.status();
    if (!query->has_value())
        return Status::failure(operation, QStringLiteral("flhz has no row"))
            .withUserText(QStringLiteral("本工程没有保存的费率，请重新选择取费条件后再取费。"));
    const QSqlRecord& row = **query;
    for (int column = 0; column < fields.size(); ++column) {
        if (row.value(column).isNull())
            return Status::failure(operation, QStringLiteral("flhz.%1 is empty").arg(fields[column]))
                .withUserText(QStringLiteral("本工程保存的费率不完整，请重新选择取费条件后再取费。"));
    }
    FeeRateTable table;
    // With eleven categories, item 2 of category 1 is column 11, and lra follows the 88 rates as
    // column 88.
    int column = 0;
    for (int i = 1; i <= kFeeItems; ++i) {
        for (int n = 1; n <= kRatedCategories; ++n)
            table.at(i, n) = row.value(column++).toDouble();
    }
    table.profitRate = row.value(column++).toDouble();
    table.fillProfitRate = row.value(column).toDouble();
    return table;
}

} // namespace fees
