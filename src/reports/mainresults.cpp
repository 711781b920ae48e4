/*
 * Produces the filled form in three steps that fillMainResultsBook runs in order: collect the
 * stored values in a MainResultsData, obtain a unit and a quantity from the user, write both into
 * the sheet. Null amounts are carried as null QVariants up to the write, where they clear a cell
 * instead of showing 0. A failed read ends the fill with one common user message, while an absent
 * row only leaves defaults behind. The index row is computed from the totals, so it is written
 * after them.
 */
#include "reports/mainresults.h"

#include "common/feeresultstore.h"
#include "common/headerstore.h"
#include "common/numtext.h"
#include "common/prompter.h"
#include "common/rounding.h"
#include "reports/resultrows.h"
#include "reports/sheet.h"

namespace reports {

namespace {

const QString kUnreadable = QStringLiteral("结果文件中的成果表数据无法读出，请重新取费后再输出。");

constexpr int kAmountColumn = 4; // D: base price, E: market, F: comparison
constexpr int kTotalRow = 26;
constexpr int kIndexRow = 30;
// Runs parallel to kLineFields and to the lines array: entry i is the form row for field triple i,
// so a change of order must be made in both tables.
constexpr int kLineRows[] = {12, 15, 17, 19, 21};
// The cgb fields of the five lines, base, market and comparison price each.
const char* const kLineFields[5][3] = {
    {"jjzjf", "dezjf", "bxzjf"}, {"rgjj", "derg", "rgbxj"}, {"cljj", "clde", "clbxj"},
    {"cjjj", "cjde", "cjbxj"},   {"sgfjj", "sgf", "sgfbxj"},
};

// A table without rows is an ok result holding no record; only a failed read gains the user text.
Result<std::optional<QSqlRecord>> readRow(const QSqlDatabase& project, const char* table, const QStringList& fields)
{
    Result<std::optional<QSqlRecord>> row = readFirstRow(project, QString::fromLatin1(table), fields);
    if (!row.ok())
        return Status(row.status()).withUserText(kUnreadable);
    return row;
}

QVariant stored(const std::optional<QSqlRecord>& row, const QString& field)
{
    return row ? row->value(field) : QVariant();
}

// An amount as Format(x, "#0") writes it; Null leaves the cell empty.
void writeAmount(Sheet& sheet, int row, int col, const QVariant& value)
{
    // Null and 0 differ here: a stored 0 is written as 0.
    if (value.isNull())
        sheet.clearValue(row, col);
    else
        sheet.setFixed(row, col, value.toDouble(), 0);
}

void writeText(Sheet& sheet, int row, int col, const QString& text)
{
    if (text.isEmpty())
        sheet.clearValue(row, col);
    else
        sheet.setText(row, col, text);
}

} // namespace

// Both loops end only with a usable answer, so the caller needs no check and may divide by the
// quantity.
MainResultsIndex askMainResultsIndex(Prompter& prompter)
{
    MainResultsIndex index;
    do {
        index.unit = prompter.input(QStringLiteral("请输入技术经济指标单位："), QStringLiteral("技术经济指标单位"));
    } while (index.unit.isEmpty());
    for (;;) {
        const QString answer =
            prompter.input(QStringLiteral("请输入指标的单位数量："), QStringLiteral("单位数量"), QStringLiteral("1"));
        if (answer.isEmpty())
            continue;
        const num::Typed quantity = num::readTyped(answer, num::Field::amount(QStringLiteral("单位数量")));
        if (!quantity) {
            prompter.message(quantity.refusal);
            continue;
        }
        // The negated test also turns away a NaN, which x <= 0 would let through; the question is
        // then repeated without a message.
        if (!(*quantity.value > 0))
            continue;
        index.quantity = *quantity.value;
        return index;
    }
}

Result<MainResultsData> readMainResults(const QSqlDatabase& project)
{
    using C = HeaderCol;
    Result<ProjectHeader> info = headerstore::Store(project).readOrBlank(
        C::gcmc | C::wh | C::gcdh | C::djdq | C::bzr | C::jhr | C::bzrq, QStringLiteral("read info"));
    if (!info.ok())
        return Status(info.status()).withUserText(kUnreadable);
    Result<std::optional<feeresult::RunResult>> fees =
        feeresult::Store(project).runResult(QStringLiteral("read gystableres"));
    if (!fees.ok())
        return Status(fees.status()).withUserText(kUnreadable);
    QStringList lineFields;
    for (const auto& line : kLineFields)
        for (const char* field : line)
            lineFields.append(QString::fromLatin1(field));
    Result<std::optional<QSqlRecord>> lines = readRow(project, "cgb", lineFields);
    if (!lines.ok())
        return lines.status();

    MainResultsData data;
    data.name = info->wh ? QStringLiteral("(外海)") + info->gcmc : info->gcmc;
    data.code = info->gcdh;
    // An unset region stays a null QVariant, so that its cell is cleared rather than filled with
    // 0.
    data.region = info->isNull(C::djdq) ? QVariant() : QVariant(info->djdq);
    data.compiler = info->bzr;
    data.checker = info->jhr;
    data.date = info->bzrq;
    // Without a fee row the totals stay null, which empties row 26, and the special fees and
    // surcharge stay 0, which leaves rows 23 and 24 unwritten.
    if (*fees) {
        const feeresult::RunResult& run = **fees;
        for (int p = 0; p < 3; ++p)
            data.totals[static_cast<size_t>(p)] =
                run.isNull(feeresult::totalColumn(p)) ? QVariant() : QVariant(run.total[p]);
        data.specialFees = run.zxf;
        data.surcharge = run.smallWorks;
    }
    data.hasLines = lines->has_value();
    for (size_t line = 0; line < data.lines.size(); ++line)
        for (size_t price = 0; price < 3; ++price)
            data.lines[line][price] = stored(*lines, QString::fromLatin1(kLineFields[line][price]));
    return data;
}

Status fillMainResults(Sheet& sheet, const MainResultsData& data, const MainResultsIndex& index)
{
    writeText(sheet, 5, 2, data.name);
    writeText(sheet, 7, 2, data.code);
    if (data.region.isNull())
        sheet.clearValue(7, 4);
    else
        sheet.setNumber(7, 4, data.region.toDouble());
    writeText(sheet, 9, 2, data.compiler);
    writeText(sheet, 9, 4, data.checker);
    writeText(sheet, 9, 6, data.date);

    sheet.setText(28, 4, index.unit);
    sheet.setText(29, 3, QStringLiteral("元/") + index.unit);
    sheet.setNumber(28, 6, index.quantity);

    for (int price = 0; price < 3; ++price)
        writeAmount(sheet, kTotalRow, kAmountColumn + price, data.totals[static_cast<size_t>(price)]);
    // With no cgb row, rows 12 to 24 keep what the loaded form has, special fees and surcharge
    // included.
    if (data.hasLines) {
        for (size_t line = 0; line < data.lines.size(); ++line)
            for (int price = 0; price < 3; ++price)
                writeAmount(sheet, kLineRows[line], kAmountColumn + price, data.lines[line][static_cast<size_t>(price)]);
        // In every price column, so that each column's rows add up to its
        // construction cost total.
        if (data.specialFees != 0) {
            sheet.setText(23, 1, QStringLiteral("专项费："));
            for (int price = 0; price < 3; ++price)
                sheet.setFixed(23, kAmountColumn + price, data.specialFees, 0);
        }
        // The base price surcharge alone decides whether the row appears; once it does, each
        // column takes the surcharge at its own price, unlike the special fees, which are the same
        // in all three.
        if (data.surcharge[0] != 0) {
            sheet.setText(24, 1, QStringLiteral("小型工程增加费："));
            for (int price = 0; price < 3; ++price)
                sheet.setFixed(24, kAmountColumn + price, data.surcharge[static_cast<size_t>(price)], 0);
        }
    }

    // The indices: each total per unit, as the form's formulas compute them.
    for (int price = 0; price < 3; ++price) {
        const int col = kAmountColumn + price;
        const QString column = columnName(col);
        // The cached value is computed from the amount read back from the cell, already rounded to
        // whole yuan, so it agrees with what the formula sees. A base total of 1000.4 stands in
        // D26 as 1000, and with a quantity of 3 the index is 333.33.
        sheet.setFormula(kIndexRow, col,
                         QStringLiteral("ROUND(%1%2/F28,2)").arg(column).arg(kTotalRow),
                         rounding::cents(sheet.number(kTotalRow, col) / index.quantity));
    }
    return sheet.check(QStringLiteral("成果表"));
}

Status fillMainResultsBook(SheetBook& book, const QSqlDatabase& project, Prompter& prompter)
{
    Result<MainResultsData> data = readMainResults(project);
    if (!data.ok())
        return data.status();
    const MainResultsIndex index = askMainResultsIndex(prompter);
    return fillMainResults(book.currentSheet(), *data, index);
}

} // namespace reports
