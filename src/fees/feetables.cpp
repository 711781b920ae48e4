/*
 * Reads the estimate tables and special fees of a project, turns them into the figures of a fee
 * run, and stores and reloads its results. Estimate rows pass from readEstimateTables through
 * basisRecord to writeFeeBasis; category results go straight to writeRateSummary, and through
 * feeSummary to writeFeeSummary, which readFeeSummary later reads back by the same column names.
 * replaceRateSummaryRow has to come before writeRateSummary, which updates a row and does not add
 * one. The functions share no state beyond the database connection passed in, and hand failures
 * back as a Status.
 */
#include "fees/feetables.h"

#include "common/database.h"
#include "common/feeresultstore.h"
#include "common/numtext.h"
#include "common/rounding.h"
#include "project/estimaterows.h"

#include <QSqlError>

namespace fees {
namespace {

// Condition that limits a statement to the row with the lowest rowid, %1 being the table name. On
// an empty table the inner select gives Null, which equals no rowid, so the statement changes
// nothing.
const QString kFirstRow = QStringLiteral(" where rowid=(select rowid from %1 order by rowid limit 1)");

// Builds the name of a numbered column: stem "jhlr" with n = 3 gives "jhlr3".
QString numbered(const char* stem, int n)
{
    return QString::fromLatin1(stem) + QString::number(n);
}

} // namespace

// Collects the rows through a callback that the store runs once per table. The column flags have
// to cover the fields the callback copies, so a field added to one needs its flag in the other.
Result<std::vector<EstimateTableRow>> readEstimateTables(const QSqlDatabase& project)
{
    using estrows::TableCol;
    std::vector<EstimateTableRow> rows;
    Status status = estrows::Store(project).eachTable(
        TableCol::gjbxh | TableCol::debh | TableCol::demc | TableCol::dedw | TableCol::degcl | TableCol::degclsl
            | TableCol::delx | TableCol::tzxs | TableCol::amounts,
        estrows::TableOrder::NumberOnly,
        [&](const estrows::TableRow& row) {
            EstimateTableRow r;
            r.gjbxh = row.gjbxh;
            // A missing quota number stays a Null variant instead of becoming an empty string, and
            // basisRecord passes it on unchanged to deh.
            r.debh = row.debhNull ? QVariant() : QVariant(row.debh);
            r.demc = row.demc;
            r.dedw = row.dedw;
            r.degcl = row.degcl;
            // The conversion through QVariant gives 0 for a value that cannot be read as an
            // integer, so such a row does not stop the read.
            r.degclsl = QVariant(row.degclsl).toInt();
            r.delx = row.delx;
            r.tzxs = row.tzxs;
            // The amounts: dejj, descj, debxj, then the nine parts.
            for (int i = 0; i < 3; ++i)
                r.unitPrice[static_cast<size_t>(i)] = row.amounts[static_cast<size_t>(i)];
            // Part i comes from amounts[3 + i], that is amounts[3] to amounts[11]. The nine lie in
            // groups of three per price, the layout basisRecord relies on when it indexes with p *
            // 3.
            for (int i = 0; i < 9; ++i)
                r.costParts[static_cast<size_t>(i)] = row.amounts[static_cast<size_t>(3 + i)];
            rows.push_back(std::move(r));
        },
        QStringLiteral("read the estimate tables for the fee run"));
    // Checked only after the callback has run: rows gathered before a failure are dropped, so the
    // caller gets the whole list or an error.
    if (!status.ok())
        return status;
    return rows;
}

// Works from the row alone, without the database, so tablesDiffer can use it to rebuild what a run
// would take now. The unit price and the amount are each derived from the table's own price; the
// amount is not the record's unit price times the quantity. A change to one rule therefore does
// not carry over to the other.
FeeBasisRecord basisRecord(const EstimateTableRow& t, std::array<double, 9>* parts)
{
    const double q = t.degcl;
    FeeBasisRecord r;
    r.amounts.xh = t.gjbxh;
    r.amounts.gcl = q;
    r.deh = t.debh;
    r.gcmc = t.demc;
    r.dw = t.dedw;
    r.delx = t.delx;
    std::array<double, kPrices> amount{};
    for (size_t p = 0; p < kPrices; ++p) {
        r.unitPrice[p] = basisUnitPrice(t.unitPrice[p], t.tzxs, t.degclsl);
        // The parts as the table's printed row splits its amount: so the
        // project's parts add up to its direct cost, and a budget's rows
        // to its parts.
        const TableAmounts a = tableAmounts(
            q, t.unitPrice[p], {t.costParts[p * 3], t.costParts[p * 3 + 1], t.costParts[p * 3 + 2]}, t.tzxs,
            t.degclsl);
        amount[p] = a.amount;
        // Filled only for callers that pass an array. Price p takes the slots p * 3 to p * 3 + 2,
        // so p = 1 writes parts[3] to parts[5], matching costParts.
        if (parts)
            for (size_t i = 0; i < 3; ++i)
                (*parts)[p * 3 + i] = a.parts[i];
    }
    // The index is the price order used throughout: 0 for jj, 1 for scj, 2 for bxj. The unitPrice
    // array follows the same order, so the two must be changed together.
    r.amounts.jjhj = amount[0];
    r.amounts.scjhj = amount[1];
    r.amounts.bxjhj = amount[2];
    return r;
}

// Flattens the records into the store's row type and hands them over in one call. The order of the
// records matters, because tablesDiffer later compares stored rows with estimate tables position
// by position.
Status writeFeeBasis(const QSqlDatabase& project, const std::vector<FeeBasisRecord>& records)
{
    std::vector<feeresult::BasisRow> rows;
    rows.reserve(records.size());
    for (const FeeBasisRecord& r : records) {
        // Designated initializers must follow the order in which BasisRow declares its fields;
        // reordering them here does not compile.
        rows.push_back({.xh = r.amounts.xh, .deh = r.deh, .gcmc = r.gcmc, .dw = r.dw, .gcl = r.amounts.gcl,
                        .delx = r.delx, .unitPrice = r.unitPrice,
                        .amount = {r.amounts.jjhj, r.amounts.scjhj, r.amounts.bxjhj}});
    }
    return feeresult::Store(project).replaceBasis(rows, QStringLiteral("rebuild the fee basis gystablenr"));
}

// The tax percent applies only to a taxed fee. With sl = 2, dj = 100 and 9 percent, t is 0.09 and
// the result 218; untaxed it is 200.
double specialFeeWithTax(double sl, double dj, bool taxed, double taxPercent)
{
    const double t = taxed ? taxPercent / 100 : 0;
    return (1 + t) * sl * dj;
}

// Rounds each fee to the cent before adding it, so the total agrees with the rounded fees. Three
// fees of 1.004 give 3 x 1.00 = 3.00, where rounding only the sum 3.012 would give 3.01. An empty
// table gives a total of 0.
Result<SpecialFeeTotal> specialFeeTotal(const QSqlDatabase& project, double taxPercent)
{
    Result<QSqlQuery> query = db::exec(project, QStringLiteral("select sl, dj, js, xh, zxfmc from zxfdata order by rowid"),
                                       {}, QStringLiteral("sum the special fees"));
    if (!query.ok())
        return query.status();
    SpecialFeeTotal sum;
    while (query->next()) {
        const double amount = specialFeeWithTax(query->value(0).toDouble(), query->value(1).toDouble(),
                                                query->value(2).toInt() != 0, taxPercent);
        // Tests the running sum as well as the single amount, since fees that each fit may not fit
        // together. The first fee that fails ends the scan, and the total goes back to 0 so that
        // no partial sum is returned.
        if (!num::fitsCents(amount) || !num::fitsCents(sum.total + amount)) {
            sum.unheldNumber = query->value(3).toInt();
            sum.unheldName = query->value(4).toString().trimmed();
            sum.total = 0;
            return sum;
        }
        sum.total += rounding::cents(amount);
    }
    // Adding cent values in binary floating point can leave a tiny residue, which this second
    // rounding removes.
    sum.total = rounding::cents(sum.total);
    return sum;
}

// The table name goes into the statement text twice, because SQL parameters stand for values and
// not for identifiers. An empty table is no error: no row matches.
Status deleteFirstRow(const QSqlDatabase& project, const QString& table)
{
    return db::run(project, QStringLiteral("delete from ") + table + kFirstRow.arg(table), {},
                   QStringLiteral("replace the row of ") + table);
}

// The delete has to come first. Done after the insert, it would remove the new row itself whenever
// the table had been empty.
Status replaceRateSummaryRow(const QSqlDatabase& project, const QString& gclb)
{
    const QString operation = QStringLiteral("replace the row of flhz");
    feeresult::Store store(project);
    if (Status s = store.deleteFirstRow(feeresult::OneRow::Rates, operation); !s.ok())
        return s;
    return store.insert(feeresult::OneRow::Rates, {QStringLiteral("gclb")}, {gclb}, operation);
}

Status writeRateSummary(const QSqlDatabase& project, const CategoryResults& results, const FeeRateTable& rates,
                        const std::array<double, kProfitCategories>& plannedProfit)
{
    const QString operation = QStringLiteral("write the rate summary flhz");
    QStringList fields;
    QVariantList values;
    // Appends a name and its value together, which keeps both lists the same length and in step:
    // entry k of values belongs to entry k of fields.
    auto set = [&](const QString& field, double value) {
        fields << field;
        values << value;
    };
    // Categories and fee items count from 1 here, as the column names, feeItem and rates.at do;
    // the result arrays count from 0, hence the n - 1 and i - 1.
    for (int n = 1; n <= kRatedCategories; ++n) {
        for (int i = 1; i <= kFeeItems; ++i)
            set(numbered(feeItem(i).amountField, n), results.feeAmounts[i - 1][n - 1]);
        // Rates are held as fractions and stored as percentages: 0.05 is written as 5.
        for (int i = 1; i <= kFeeItems; ++i)
            set(numbered(feeItem(i).rateField, n), rates.at(i, n) * 100);
        set(numbered("jhlr", n), plannedProfit[n - 1]);
    }
    set(numbered("jhlr", kFillValueCategory), plannedProfit[categoryIndex(kFillValueCategory)]);
    set(QStringLiteral("lra"), rates.profitRate * 100);
    set(QStringLiteral("lrg"), rates.fillProfitRate * 100);
    Result<int> changed = feeresult::Store(project).updateFirstRow(feeresult::OneRow::Rates, fields, values, operation);
    if (!changed.ok())
        return changed.status();
    // An update that matches no row is not an SQL error, so the count is what reveals that
    // replaceRateSummaryRow has not added a row yet.
    if (*changed != 1)
        return Status::failure(operation, QStringLiteral("flhz has no row"));
    return Status::success();
}

// Adds amounts that feeSummary has already rounded, so the result agrees with the category lines
// when they are added up.
double FeeSummary::feesAndProfit() const
{
    double sum = 0;
    for (double f : fees)
        sum += f;
    return sum;
}

// The price is the index 0, 1 or 2, for jjsj, scjsj and bxjsj; it is used without a range check,
// so the caller must keep to these.
double FeeSummary::taxSum(int price) const
{
    double sum = 0;
    for (double t : taxes[static_cast<size_t>(price)])
        sum += t;
    return sum;
}

// Works out the stored summary in memory only. Amounts are added unrounded and rounded once at the
// end; the composite rates are copied as they are.
FeeSummary feeSummary(const std::array<QString, kCategories>& ranges, const CategoryResults& results,
                      const std::array<double, kProfitCategories>& plannedProfit)
{
    FeeSummary s;
    s.ranges = ranges;
    for (int n = 0; n < kRatedCategories; ++n) {
        double sum = results.feeAmounts[0][n];
        for (int i = 1; i < kFeeItems; ++i)
            sum += results.feeAmounts[i][n];
        // Rounding comes after the fee items and the profit are added. Two items of 0.004 and a
        // profit of 0.004 give 0.012, stored as 0.01; rounded one by one they would give 0.
        s.fees[n] = rounding::cents(sum + results.profit[n]);
    }
    // The loop above covers the rated categories only. This category takes part with its profit
    // alone, and the tax-only one after it carries no fees.
    s.fees[categoryIndex(kFillValueCategory)] = rounding::cents(results.profit[categoryIndex(kFillValueCategory)]);
    s.fees[categoryIndex(kTaxOnlyCategory)] = 0;
    for (int p = 0; p < kPrices; ++p) {
        for (int n = 0; n < kTaxCategories; ++n)
            s.taxes[p][n] = rounding::cents(results.tax[p][n]);
    }
    // Adds up the same matrix the other way, per fee item across the categories. As these sums are
    // rounded separately, the item totals with the profit can differ by cents from the sum of the
    // category fees.
    for (int i = 0; i < kFeeItems; ++i) {
        double sum = 0;
        for (int n = 0; n < kRatedCategories; ++n)
            sum += results.feeAmounts[i][n];
        s.itemTotals[i] = rounding::cents(sum);
    }
    // The project's profit is the sum of the categories' profits as the rate
    // summary holds them, the amounts the category lines of every fee report
    // show. Worked out again from the category totals it would miss the
    // rounding of each table's profit per unit of its quantity, which on
    // large quantities comes to hundreds of yuan.
    double profit = 0;
    for (double p : plannedProfit)
        profit += p;
    s.plannedProfit = rounding::cents(profit);
    // Rounded once, when the run worked them out.
    for (int n = 0; n < kProfitCategories; ++n)
        s.compositeRates[n] = results.compositeRates[n];
    // Categories beyond kProfitCategories keep the composite rate 0 from the struct's initializer.
    return s;
}

// Clears the table first and then inserts one complete row, so no value of an earlier run
// survives. The direct costs come from the category results, since FeeSummary has no place for
// them; readFeeSummary does not return them either.
Status writeFeeSummary(const QSqlDatabase& project, const FeeSummary& summary, const CategoryResults& results)
{
    const QString operation = QStringLiteral("write the fee summary qfhzb1");
    feeresult::Store store(project);
    if (Status s = store.clear(feeresult::OneRow::Summary, operation); !s.ok())
        return s;
    QStringList fields;
    QVariantList values;
    for (int n = 1; n <= kCategories; ++n) {
        fields << numbered("gjbh", n);
        values << summary.ranges[n - 1];
    }
    for (int n = 1; n <= kCategories; ++n) {
        // The stems stand in price order, so stems[p] must match the second index of directCost.
        const char* stems[] = {"jj", "scj", "bxj"};
        for (int p = 0; p < kPrices; ++p) {
            fields << numbered(stems[p], n);
            values << results.directCost[n - 1][p];
        }
    }
    for (int n = 1; n <= kTaxCategories; ++n) {
        fields << numbered("sgqfjj", n);
        values << summary.fees[n - 1];
    }
    // readFeeSummary holds its own copy of these stems; a name changed here has to be changed
    // there too, or the taxes read back as 0.
    const char* taxStems[] = {"jjsj", "scjsj", "bxjsj"};
    for (int p = 0; p < kPrices; ++p) {
        for (int n = 1; n <= kTaxCategories; ++n) {
            fields << numbered(taxStems[p], n);
            values << summary.taxes[p][n - 1];
        }
    }
    for (int i = 1; i <= kFeeItems; ++i) {
        fields << QString::fromLatin1(feeItem(i).totalField);
        values << summary.itemTotals[i - 1];
    }
    fields << QStringLiteral("jhlr");
    values << summary.plannedProfit;
    for (int n = 1; n <= kCategories; ++n) {
        fields << numbered("fl", n);
        values << summary.compositeRates[n - 1];
    }
    fields << QStringLiteral("qfid");
    values << 1;
    return store.insert(feeresult::OneRow::Summary, fields, values, operation);
}

// Adds a row made up of column defaults; the text is put in separately by setSmallWorksNote.
Status addSmallWorksRow(const QSqlDatabase& project)
{
    return db::run(project, QStringLiteral("insert into xxgxinfo default values"), {},
                   QStringLiteral("add the small-works note"));
}

// Changes the first row only. With no row in xxgxinfo the update matches nothing, so
// addSmallWorksRow has to provide one beforehand.
Status setSmallWorksNote(const QSqlDatabase& project, const QString& note)
{
    return db::run(project, QStringLiteral("update xxgxinfo set xxgc1mc=?") + kFirstRow.arg(QStringLiteral("xxgxinfo")),
                   {note}, QStringLiteral("write the small-works note"));
}

Status writeFeeResult(const QSqlDatabase& project, const FeeResultRow& row)
{
    return feeresult::Store(project).writeRunResult(row, QStringLiteral("write the fee result gystableres"));
}

// Tells three outcomes apart: a failed read gives a Status, a project without a fee result gives
// an empty optional, and otherwise the stored choices are returned.
Result<std::optional<EarlierChoices>> readEarlierChoices(const QSqlDatabase& project)
{
    Result<std::optional<feeresult::RunResult>> read =
        feeresult::Store(project).runResult(QStringLiteral("read the earlier fee choices"));
    if (!read.ok())
        return read.status();
    if (!read->has_value())
        return std::optional<EarlierChoices>();
    const feeresult::RunResult& row = **read;
    // The values are matched by position: three strings, then three numbers. Two swapped
    // neighbours would still compile, so the order must follow the declaration of EarlierChoices.
    return std::optional<EarlierChoices>(EarlierChoices{row.gclb, row.dq, row.sgjl, row.gsfactor, row.gdxs, row.tax});
}

// The fields are asked for in category order, so position n of the record is category n + 1.
Result<std::array<std::optional<QString>, kCategories>> readStoredRanges(const QSqlDatabase& project)
{
    QStringList fields;
    for (int n = 1; n <= kCategories; ++n)
        fields << numbered("gjbh", n);
    Result<std::optional<QSqlRecord>> read = feeresult::Store(project).firstRow(
        feeresult::OneRow::Summary, fields, QStringLiteral("read the stored range lists"));
    if (!read.ok())
        return read.status();
    std::array<std::optional<QString>, kCategories> ranges;
    if (read->has_value()) {
        const QSqlRecord& row = **read;
        for (int n = 0; n < kCategories; ++n) {
            // A Null leaves the entry empty, while a stored empty text counts as a value; callers
            // can tell a range that was not stored from one stored blank.
            if (!row.value(n).isNull())
                ranges[static_cast<size_t>(n)] = row.value(n).toString();
        }
    }
    return ranges;
}

// Rebuilds the summary from the first row by column name. A table without a row is not a failure,
// so the result alone does not show whether a run was stored or merely came to 0.
Result<FeeSummary> readFeeSummary(const QSqlDatabase& project)
{
    Result<std::optional<QSqlRecord>> read =
        feeresult::Store(project).firstRow(feeresult::OneRow::Summary, QStringLiteral("read the fee summary qfhzb1"));
    if (!read.ok())
        return read.status();
    FeeSummary summary;
    if (!read->has_value())
        return summary;
    const QSqlRecord& row = **read;
    // A Null field, or one the record does not have, converts to 0 instead of failing.
    const auto number = [&row](const QString& field) { return row.value(field).toDouble(); };
    const char* const taxStems[kPrices] = {"jjsj", "scjsj", "bxjsj"};
    for (int n = 1; n <= kCategories; ++n) {
        summary.ranges[categoryIndex(n)] = row.value(numbered("gjbh", n)).toString();
        summary.compositeRates[categoryIndex(n)] = number(numbered("fl", n));
    }
    for (int n = 1; n <= kTaxCategories; ++n) {
        summary.fees[categoryIndex(n)] = number(numbered("sgqfjj", n));
        for (int p = 0; p < kPrices; ++p)
            summary.taxes[static_cast<size_t>(p)][categoryIndex(n)] = number(numbered(taxStems[p], n));
    }
    for (int i = 1; i <= kFeeItems; ++i)
        summary.itemTotals[static_cast<size_t>(i - 1)] = number(QString::fromLatin1(feeItem(i).totalField));
    summary.plannedProfit = number(QStringLiteral("jhlr"));
    return summary;
}

} // namespace fees
