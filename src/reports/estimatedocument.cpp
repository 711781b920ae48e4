/*
 * Reads what an estimate printout needs into one EstimateDocument: the project header, the
 * estimate tables, the fee result, the fee summary row and the note on stale fees.
 * loadEstimateDocument runs these reads in that order and returns the status of the first that
 * fails, so a caller gets a complete document or none. The form and the price choice decide which
 * columns may not be Null, and those are checked before a row's values are taken over. The summary
 * and the stale note are read only when a fee result exists.
 */
#include "reports/estimatedocument.h"

#include "common/database.h"
#include "common/feeresultstore.h"
#include "reports/stalefees.h"
#include "common/headerstore.h"
#include "common/numtext.h"
#include "project/estimaterows.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace reports {

namespace {

// Names the operation in the store reads and in the failures made here.
const QString kOperation = QStringLiteral("读取估价表打印数据");

// The dejg columns in the order the query reads them; the Chinese name is the
// one a message about a missing value gives.
struct Column {
    const char* field;
    const char* caption;
};
const Column kTableColumns[] = {
    {"gjbxh", "序号"},          {"debh", "定额编号"},       {"delx", "类别"},
    {"demc", "名称"},           {"dedw", "单位"},           {"degcl", "工程量"},
    {"degclsl", "定额单位数量"}, {"tzxs", "调整系数"},       {"dejj", "基价"},
    {"descj", "市场价"},         {"debxj", "比选价"},         {"scjrgf", "市场价人工费"},
    {"scjclf", "市场价材料费"},  {"scjcjf", "市场价船机费"}, {"bxjrgf", "比选价人工费"},
    {"bxjclf", "比选价材料费"},  {"bxjcjf", "比选价船机费"},
};
// Each value is an index into kTableColumns, so the two lists must keep the same order.
// kMarketParts (11) and kComparisonParts (14) each stand for the first of three neighbouring
// entries: labour, material, ship/machine.
enum TableColumn {
    kNumber, kQuotaNo, kKind, kName, kUnit, kQuantity, kUnitQuantity, kAdjust, kBase, kMarket, kComparison,
    kMarketParts, kComparisonParts = kMarketParts + 3,
};

// The columns of the fee result a document computes with: without one of
// them it cannot be printed.
constexpr feeresult::RunColumn kRequiredColumns[] = {
    feeresult::RunColumn::gsfactor, feeresult::RunColumn::jjzjf,   feeresult::RunColumn::dezjf,
    feeresult::RunColumn::bxjzjf,   feeresult::RunColumn::jjrgf,   feeresult::RunColumn::dergf,
    feeresult::RunColumn::bxjrgf,   feeresult::RunColumn::jjclf,   feeresult::RunColumn::declf,
    feeresult::RunColumn::bxjclf,   feeresult::RunColumn::jjcjf,   feeresult::RunColumn::decjf,
    feeresult::RunColumn::bxjcjf,   feeresult::RunColumn::sgf,     feeresult::RunColumn::sgfbxj,
    feeresult::RunColumn::xxgcf1,   feeresult::RunColumn::xxgcf2,  feeresult::RunColumn::xxgcf3,
    feeresult::RunColumn::zxf,      feeresult::RunColumn::jjgcfhj, feeresult::RunColumn::gcfhj,
    feeresult::RunColumn::bxjgcfhj,
};

// The dejg columns the documents read.
constexpr estrows::Cols kTableCols = estrows::TableCol::gjbxh | estrows::TableCol::debh | estrows::TableCol::delx
    | estrows::TableCol::demc | estrows::TableCol::dedw | estrows::TableCol::degcl | estrows::TableCol::degclsl
    | estrows::TableCol::tzxs | estrows::TableCol::amounts;

// Whether the row read column `column` (of kTableColumns) as Null.
bool isNullAt(const estrows::TableRow& row, int column)
{
    using estrows::TableCol;
    // The columns before kBase have a bit of their own in row.nulls; the price and part columns
    // leave the switch and are looked up in row.amountNulls.
    switch (column) {
    case kNumber: return row.nulls & TableCol::gjbxh;
    case kQuotaNo: return row.nulls & TableCol::debh;
    case kKind: return row.nulls & TableCol::delx;
    case kName: return row.nulls & TableCol::demc;
    case kUnit: return row.nulls & TableCol::dedw;
    case kQuantity: return row.nulls & TableCol::degcl;
    case kUnitQuantity: return row.nulls & TableCol::degclsl;
    case kAdjust: return row.nulls & TableCol::tzxs;
    }
    // The amounts: dejj, descj, debxj at 0..2, the market parts at 6..8,
    // the comparison parts at 9..11 of the twelve.
    int amount = column - kBase;
    // The comparison parts are tested first because their indices also pass the test for the
    // market parts. The second comparison part, column 15, gives 9 + (15 - 14) = 10, so bit 10 is
    // tested; the market price, column 9, takes neither branch and gives 9 - 8 = 1.
    if (column >= kComparisonParts)
        amount = 9 + (column - kComparisonParts);
    else if (column >= kMarketParts)
        amount = 6 + (column - kMarketParts);
    return row.amountNulls & (1u << amount);
}

// The numeric columns a document computes with at one price.
std::vector<int> requiredColumns(EstimateForm form, bool market)
{
    // Of the two extra prices only the chosen one is demanded: a table without a comparison price
    // still prints at the market price.
    std::vector<int> used = {kQuantity, kUnitQuantity, kAdjust, kBase, market ? kMarket : kComparison};
    // Only the budget table has columns for labour, material and ship/machine, so the other forms
    // accept Null there.
    if (form == EstimateForm::Budget)
        for (int i = 0; i < 3; ++i)
            used.push_back((market ? kMarketParts : kComparisonParts) + i);
    return used;
}

// The technical text gives the field name and the user text the Chinese caption of the same entry:
// for kComparison, debxj and 比选价.
Status nullIn(int table, int column)
{
    return Status::failure(kOperation, QStringLiteral("dejg gjbxh=%1: %2 is Null")
                                           .arg(table)
                                           .arg(QString::fromLatin1(kTableColumns[column].field)))
        .withUserText(QStringLiteral("第%1号估价表的%2为空，无法打印。请在估价表中补上后重新打印。")
                          .arg(table)
                          .arg(QString::fromUtf8(kTableColumns[column].caption)));
}

// Ends at the first Null in a required column, so the message names one table even when several
// have gaps.
Result<std::vector<PrintedTable>> readTables(const QSqlDatabase& project, EstimateForm form, bool market)
{
    Result<std::vector<estrows::TableRow>> rows =
        estrows::Store(project).tables(kTableCols, estrows::TableOrder::Number, kOperation);
    if (!rows.ok())
        return rows.status();
    const std::vector<int> required = requiredColumns(form, market);
    std::vector<PrintedTable> tables;
    for (const estrows::TableRow& row : *rows) {
        PrintedTable t;
        // Set before the check below, because the failure names the table by this number.
        t.number = row.gjbxh;
        for (int column : required)
            if (isNullAt(row, column))
                return nullIn(t.number, column);
        // A Null quota number stays an empty text; converting the number regardless would print a
        // figure the table does not hold.
        t.quotaNo = row.debhNull ? QString() : QString::number(row.debh);
        t.kindNull = isNullAt(row, kKind);
        t.kind = row.delx;
        t.name = row.demc;
        t.unit = row.dedw;
        t.quantity = row.degcl;
        t.unitQuantity = num::toInt(row.degclsl);
        t.adjust = row.tzxs;
        t.price = {row.amounts[0], row.amounts[1], row.amounts[2]};
        // Of the twelve amounts, 0..2 are the unit prices, 6..8 the market parts and 9..11 the
        // comparison parts, the same positions isNullAt uses. Amounts 3..5 are not taken over.
        for (int i = 0; i < 3; ++i) {
            t.marketParts[i] = row.amounts[static_cast<size_t>(6 + i)];
            t.comparisonParts[i] = row.amounts[static_cast<size_t>(9 + i)];
        }
        tables.push_back(std::move(t));
    }
    return tables;
}

// Has three outcomes: a failure, an empty optional when no fee result is stored, or the totals.
// The caller must keep the empty one apart from a failure, as such a project still prints its
// tables.
Result<std::optional<EstimateFees>> readEstimateFees(const QSqlDatabase& project)
{
    Result<std::optional<feeresult::RunResult>> read = feeresult::Store(project).runResult(kOperation);
    if (!read.ok())
        return read.status();
    if (!read->has_value())
        return std::optional<EstimateFees>();
    const feeresult::RunResult& run = **read;
    for (feeresult::RunColumn c : kRequiredColumns)
        if (run.isNull(c))
            return Status::failure(kOperation, QStringLiteral("gystableres.%1 is Null").arg(feeresult::columnName(c)))
                .withUserText(QStringLiteral("取费结果不完整，无法打印。请重新取费后再打印。"));
    EstimateFees f = run;
    // sgfjj is not among the required columns, so a Null gets this far and the base fees are
    // derived. With a total of 1000, a direct cost of 800, special fees of 50 and a surcharge of
    // 30, the fees are 120.
    if (run.isNull(feeresult::RunColumn::sgfjj))
        f.fees.base = run.total.base - run.directCost.base - run.zxf - run.smallWorks.base;
    return std::optional<EstimateFees>(std::move(f));
}

// The fee summary's row; a category whose fields are empty counts as holding
// nothing. `mark` is what the row says of the run (every change of the
// tables marks the row stale, adding it if need be).
Result<FeeSummaryRow> readFeeSummary(const QSqlDatabase& project, feeresult::Mark& mark)
{
    // Set first so that the caller also gets a defined mark when there is no row.
    mark = feeresult::Mark::None;
    QStringList fields;
    // The order of the names fixes the positions read below: 14 range lists, then 14 direct costs
    // for each of the three prices, then qfid.
    for (const char* prefix : {"gjbh", "jj", "scj", "bxj"})
        for (int n = 1; n <= FeeSummaryRow::kCategories; ++n)
            fields.append(QString::fromLatin1(prefix) + QString::number(n));
    fields.append(QStringLiteral("qfid"));
    Result<std::optional<QSqlRecord>> query =
        feeresult::Store(project).firstRow(feeresult::OneRow::Summary, fields, kOperation);
    if (!query.ok())
        return query.status();
    FeeSummaryRow row;
    if (!query->has_value())
        return row;
    const QSqlRecord& q = **query;
    constexpr int n = FeeSummaryRow::kCategories;
    for (int c = 0; c < n; ++c) {
        row.ranges[c] = q.value(c).toString();
        row.rangeNull[c] = q.isNull(c);
        // The price blocks follow the range lists, hence price + 1. For scj3, price is 1 and c is
        // 2, so the position is 14 * 2 + 2 = 30. A Null amount converts to 0.
        for (int price = 0; price < 3; ++price)
            row.directCost[c][price] = q.value(n * (price + 1) + c).toDouble();
    }
    // qfid comes after four blocks of 14 fields, at position 56.
    mark = feeresult::markOf(q.value(4 * n));
    return row;
}

} // namespace

Result<EstimateDocument> loadEstimateDocument(const QSqlDatabase& project, EstimateForm form, bool market)
{
    EstimateDocument doc;
    {
        using C = HeaderCol;
        Result<std::optional<ProjectHeader>> info =
            headerstore::Store(project).first(C::gcmc | C::gcdh | C::bzr | C::jhr, kOperation);
        if (!info.ok())
            return info.status();
        // A project without a header row is no failure; its texts stay empty.
        if (const std::optional<ProjectHeader>& h = *info) {
            doc.projectName = h->gcmc;
            doc.projectCode = h->gcdh;
            doc.projectCodeNull = h->isNull(C::gcdh);
            doc.compiler = h->bzr;
            doc.checker = h->jhr;
        }
    }
    Result<std::vector<PrintedTable>> tables = readTables(project, form, market);
    if (!tables.ok())
        return tables.status();
    doc.tables = std::move(*tables);
    Result<std::optional<EstimateFees>> fees = readEstimateFees(project);
    if (!fees.ok())
        return fees.status();
    doc.fees = std::move(*fees);
    // Without a fee result the summary keeps its zeros and feesStale stays false.
    if (doc.fees) {
        feeresult::Mark mark = feeresult::Mark::None;
        Result<FeeSummaryRow> summary = readFeeSummary(project, mark);
        if (!summary.ok())
            return summary.status();
        doc.summary = std::move(*summary);
        // The budget table shares the code of the estimate table; only the investment estimate has
        // its own.
        const output::Code code =
            form == EstimateForm::Investment ? output::Code::InvestmentEstimate : output::Code::EstimateTable;
        doc.feesStale = staleNoteOf(code, mark) == output::FeeNote::InForm;
        if (doc.feesStale) {
            Result<std::optional<QString>> note = staleNoteText(code, project);
            if (!note.ok())
                return note.status();
            // When there is no specific text the general note stands in, so that stale totals do
            // not go out without a word about it.
            doc.staleNote = note->value_or(staleTotalsNote());
        }
    }
    return doc;
}

} // namespace reports
