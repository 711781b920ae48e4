/*
 * Reads the stored outcome of a fee run into one FeeResult and offers lookups on it by works
 * category. Numbered columns are addressed by a stem plus a category number, and the same naming
 * builds the field lists for reading and the keys for later lookup. readFeeResult goes through the
 * header, run totals, stored summary, summary row and rates row in turn and returns at the first
 * failure. The fee basis is read last, and only when there are totals. Caption lookup and a cell
 * copy between sheets serve the report forms.
 */
#include "reports/feereport.h"

#include "common/database.h"
#include "common/feeresultstore.h"
#include "common/headerstore.h"
#include "fees/feecategories.h"
#include "fees/runchanges.h"
#include "reports/sheet.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

namespace reports {

namespace {

const QString kUnreadable = QStringLiteral("结果文件中的取费结果无法读出，请重新取费后再输出。");

// Ordered by category number, since feeCategoryCaption indexes it by distance from the first
// category; inserting or moving an entry shifts the captions after it.
const char* const kCaptions[] = {
    "一般水工工程",
    "外购橡胶护弦（水工）",
    "外购钢桩、大型钢结构、钢拉杆(水工)",
    "外购橡胶护弦（陆域）",
    "外购钢桩、大型钢结构、钢拉杆（陆域）",
    "自制钢桩、大型钢结构、钢拉杆（水工）",
    "自制钢桩、大型钢结构、钢拉杆（陆域）",
    "陆域构筑物工程",
    "堆场道路工程",
    "大型土石方工程(机械施工)",
    "大型土石方工程(人力施工)",
    "大型土石方工程的填料价值",
    "不取费项（计税）",
    "不取费项（不计税）",
};

// Joins stem and number without a separator: field("gjbh", 3) gives "gjbh3".
QString field(const char* stem, int category)
{
    return QString::fromLatin1(stem) + QString::number(category);
}

// stem1 .. stem<last>, appended to `fields`.
void addFamily(QStringList& fields, const char* stem, int last)
{
    for (int n = 1; n <= last; ++n)
        fields.append(field(stem, n));
}

// The first row of a table of the fee run with the fields named; an empty row when there is none.
Result<FeeRow> readRow(const QSqlDatabase& project, feeresult::OneRow table, const QStringList& fields)
{
    Result<std::optional<QSqlRecord>> read =
        feeresult::Store(project).firstRow(table, fields, QStringLiteral("读取") + feeresult::tableName(table));
    if (!read.ok())
        return Status(read.status()).withUserText(kUnreadable);
    FeeRow row;
    if (read->has_value()) {
        row.present = true;
        // Values are taken by position, so the record must hold its columns in the order of
        // `fields`; each is then stored under its name.
        for (int i = 0; i < fields.size(); ++i)
            row.fields.insert(fields[i], (*read)->value(i));
    }
    return row;
}

} // namespace

double FeeRow::number(const char* stem, int category) const
{
    return number(field(stem, category));
}

QString FeeRow::text(const char* stem, int category) const
{
    return text(field(stem, category));
}

bool FeeResult::inUse(int category) const
{
    const QVariant list = summary.value(field("gjbh", category));
    return !list.isNull() && !list.toString().isEmpty();
}

// The profit is what the category's fees leave after its fee items. With fees of 100 and items
// adding up to 93, it is 7.
double FeeResult::carriedProfit(int category) const
{
    // A category without tables has no fees, whatever a damaged row holds.
    if (!inUse(category))
        return 0;
    double profit = summary.number("sgqfjj", category);
    // Item amounts are read only up to kRatedCategories, so above that nothing can be subtracted
    // and the whole fee counts as profit.
    if (category > fees::kRatedCategories)
        return profit;
    for (int i = 1; i <= fees::kFeeItems; ++i)
        profit -= rates.number(fees::feeItem(i).amountField, category);
    return profit;
}

Result<FeeResult> readFeeResult(const QSqlDatabase& project)
{
    FeeResult result;
    Result<ProjectHeader> info =
        headerstore::Store(project).readOrBlank(HeaderCol::gcmc | HeaderCol::gcdh, QStringLiteral("读取info"));
    if (!info.ok())
        return Status(info.status()).withUserText(kUnreadable);
    result.info = *info;

    Result<std::optional<feeresult::RunResult>> totals =
        feeresult::Store(project).runResult(QStringLiteral("读取gystableres"));
    if (!totals.ok())
        return Status(totals.status()).withUserText(kUnreadable);
    result.totals = std::move(*totals);
    Result<fees::FeeSummary> stored = fees::readFeeSummary(project);
    if (!stored.ok())
        return Status(stored.status()).withUserText(kUnreadable);
    result.stored = *stored;

    QStringList summary;
    for (const char* stem : {"gjbh", "jj", "scj", "bxj"})
        addFamily(summary, stem, fees::kCategories);
    // These families stop at kTaxCategories, while the category names and costs above run to
    // kCategories.
    for (const char* stem : {"fl", "sgqfjj", "jjsj", "scjsj", "bxjsj"})
        addFamily(summary, stem, fees::kTaxCategories);
    summary << QStringLiteral("qfid");
    Result<FeeRow> summaryRow = readRow(project, feeresult::OneRow::Summary, summary);
    if (!summaryRow.ok())
        return summaryRow.status();
    result.summary = *summaryRow;
    // The mark comes from qfid; without a summary row it is worked out from a null value.
    result.mark = feeresult::markOf(result.summary.present ? result.summary.fields.value(QStringLiteral("qfid")) : QVariant());
    // Changes are looked up only for a stale result; otherwise result.changes keeps its default.
    if (result.mark == feeresult::Mark::Stale) {
        Result<feeresult::Changes> changes = fees::changesSinceRun(project);
        if (!changes.ok())
            return changes.status();
        result.changes = *changes;
    }

    QStringList rates;
    for (int i = 1; i <= fees::kFeeItems; ++i) {
        addFamily(rates, fees::feeItem(i).amountField, fees::kRatedCategories);
        addFamily(rates, fees::feeItem(i).rateField, fees::kRatedCategories);
    }
    // Profit reaches further than the rated fee items, so it has its own upper limit.
    addFamily(rates, "jhlr", fees::kProfitCategories);
    rates << QStringLiteral("lra") << QStringLiteral("lrg");
    Result<FeeRow> ratesRow = readRow(project, feeresult::OneRow::Rates, rates);
    if (!ratesRow.ok())
        return ratesRow.status();
    result.rates = *ratesRow;
    // A project without a totals row skips this step and still returns successfully, with
    // result.totals empty.
    if (result.totals)
        if (Status s = feedata::readChainParts(project, result); !s.ok())
            return Status(s).withUserText(kUnreadable);
    return result;
}

// A number outside the category range gives a null string instead of reading past the table.
QString feeCategoryCaption(int category)
{
    return category >= fees::kFirstCategory && category <= fees::kCategories
               ? QString::fromUtf8(kCaptions[category - fees::kFirstCategory])
               : QString();
}

void copyCells(const Sheet& from, Sheet& to, int row1, int col1, int row2, int col2)
{
    for (int r = row1; r <= row2; ++r) {
        for (int c = col1; c <= col2; ++c) {
            // Numbers stay numbers in the target and bring their number format along, which is
            // updated only where it differs. Both block corners are included.
            if (from.isNumber(r, c)) {
                to.setNumber(r, c, from.number(r, c));
                const QString numberFormat = from.format(r, c).numberFormat;
                if (to.format(r, c).numberFormat != numberFormat)
                    to.updateFormat({r, c, r, c}, [&numberFormat](CellFormat& f) { f.numberFormat = numberFormat; });
            } else if (!from.isBlank(r, c))
                to.setText(r, c, from.text(r, c));
            else
                to.clearValue(r, c);
        }
    }
}

} // namespace reports
