/*
 * Fills a form's sheet from a database table as a ListSpec describes. FillListSheet writes the
 * project line, resolves the columns to field indexes, then inserts one sheet row per record and
 * turns each field into a CellValue that write() puts into the cell. An optional builder sees
 * every record, supplies the computed cells and writes the closing cells once the last row is
 * known. The small functions such as fixed and joined make the column descriptions, and
 * SpecialFeeRows is the builder for the special fees.
 */
#include "reports/listsheet.h"

#include "common/database.h"
#include "common/feeresultstore.h"
#include "common/headerstore.h"
#include "common/numtext.h"
#include "common/rounding.h"
#include "fees/feetables.h"
#include "reports/resultrows.h"
#include "reports/sheet.h"

#include <QSqlError>
#include <QSqlQuery>

namespace reports {

namespace {

const QString kUserText = QStringLiteral("报表数据无法从结果文件中读出，报表未能生成。");

// Field names are plain Latin-1, while the text may be a Chinese prefix or separator and is
// therefore read as UTF-8.
ListColumn column(ListColumn::Kind kind, const char* field, const char* second, int decimals, const char* text)
{
    ListColumn c;
    c.kind = kind;
    c.field = QString::fromLatin1(field);
    c.second = QString::fromLatin1(second);
    c.decimals = decimals;
    c.text = QString::fromUtf8(text);
    return c;
}

// What goes into one cell.
struct CellValue {
    // Null is the default, so returning an empty CellValue leaves the cell blank. Number carries
    // the value without a format; Fixed also carries the decimals to show.
    enum class Kind { Null, Entry, Number, Fixed };
    Kind kind = Kind::Null;
    QString text;   // Entry: written as typed
    double number = 0;
    int decimals = 0;
};

CellValue entry(const QString& text)
{
    return CellValue{CellValue::Kind::Entry, text, 0, 0};
}

// A field as stored: a number as that number, a text as typed.
CellValue stored(const QVariant& value)
{
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return CellValue{CellValue::Kind::Number, QString(), value.toDouble(), 0};
    default: break;
    }
    // Whatever is not one of the numeric types above, a text column above all, is written in its
    // string form.
    return entry(value.toString());
}

CellValue fixedValue(double x, int decimals)
{
    return CellValue{CellValue::Kind::Fixed, QString(), x, decimals};
}

// The columns of a ListSpec, resolved against the table's fields.
struct ResolvedColumn {
    const ListColumn* spec = nullptr;
    // An index of -1 marks a field that the column's kind does not use.
    int field = -1;
    int second = -1;
    std::vector<int> parts;
};

Status noField(const ListSpec& spec, const QString& field)
{
    return Status::failure(QStringLiteral("read ") + spec.table, QStringLiteral("the table has no field %1").arg(field))
        .withUserText(kUserText);
}

// Looks each field up once, so the rows are read by index and a missing field fails before a data
// row is inserted. The result points into spec.columns, so the spec must outlive it.
Result<std::vector<ResolvedColumn>> resolve(const ListSpec& spec, const QSqlRecord& fields)
{
    std::vector<ResolvedColumn> columns;
    for (const ListColumn& c : spec.columns) {
        ResolvedColumn r;
        r.spec = &c;
        if (c.kind == ListColumn::Kind::Sum) {
            for (const QString& part : c.parts) {
                r.parts.push_back(fields.indexOf(part));
                if (r.parts.back() < 0)
                    return noField(spec, part);
            }
        } else if (c.kind != ListColumn::Kind::Built) {
            r.field = fields.indexOf(c.field);
            if (r.field < 0)
                return noField(spec, c.field);
        }
        if (c.kind == ListColumn::Kind::Joined || c.kind == ListColumn::Kind::Product) {
            r.second = fields.indexOf(c.second);
            if (r.second < 0)
                return noField(spec, c.second);
        }
        columns.push_back(r);
    }
    return columns;
}

// Sum and Built columns have no main field, so their value is Null here; Sum reads its parts
// instead. The nulls setting matters only to Joined and Prefixed; the other kinds treat Null the
// same way in both settings.
CellValue valueOf(const ResolvedColumn& c, const QSqlQuery& row, NullText nulls)
{
    const ListColumn& spec = *c.spec;
    const bool propagates = nulls == NullText::Propagates;
    const QVariant value = c.field >= 0 ? row.value(c.field) : QVariant();
    switch (spec.kind) {
    case ListColumn::Kind::AsStored: return stored(value);
    case ListColumn::Kind::Fixed: return value.isNull() ? CellValue() : fixedValue(value.toDouble(), spec.decimals);
    case ListColumn::Kind::Joined: {
        if (value.isNull() && propagates)
            return {};
        const QVariant second = row.value(c.second);
        const QString first = value.toString();
        return entry(second.isNull() ? first : first + spec.text + second.toString());
    }
    case ListColumn::Kind::Prefixed:
        // Without propagation a Null field still shows the prefix alone.
        if (value.isNull() && propagates)
            return {};
        // A unit stored padded with blanks stands right after the prefix.
        return entry(spec.text + value.toString().trimmed());
    case ListColumn::Kind::Product: {
        const QVariant second = row.value(c.second);
        if (value.isNull() || second.isNull())
            return {};
        return fixedValue(value.toDouble() * second.toDouble(), spec.decimals);
    }
    case ListColumn::Kind::Shown: {
        if (value.isNull())
            return {};
        // A field whose text reads as a number is shown with the column's decimals; other text is
        // kept as typed.
        if (const std::optional<double> number = num::wholeNumber(value.toString()))
            return fixedValue(*number, spec.decimals);
        return entry(value.toString());
    }
    case ListColumn::Kind::NonZero:
        // Text that is no number converts to 0 and so leaves the cell blank too.
        return value.isNull() || value.toDouble() == 0 ? CellValue() : stored(value);
    case ListColumn::Kind::Sum: {
        double sum = 0;
        for (int part : c.parts) {
            const QVariant v = row.value(part);
            // One Null part empties the whole cell rather than counting as 0, since a partial sum
            // would look like a complete one.
            if (v.isNull())
                return {};
            sum += v.toDouble();
        }
        return fixedValue(sum, spec.decimals);
    }
    case ListColumn::Kind::Built: break;
    }
    return {};
}

void write(Sheet& sheet, int row, int col, const CellValue& v)
{
    switch (v.kind) {
    case CellValue::Kind::Null: sheet.clearValue(row, col); break;
    case CellValue::Kind::Entry: sheet.setEntry(row, col, v.text); break;
    case CellValue::Kind::Number: sheet.setNumber(row, col, v.number); break;
    case CellValue::Kind::Fixed: sheet.setFixed(row, col, v.number, v.decimals); break;
    }
}

} // namespace

ListColumn asStored(const char* field)
{
    return column(ListColumn::Kind::AsStored, field, "", 0, "");
}

ListColumn fixed(const char* field, int decimals, const char* numberFormat)
{
    ListColumn c = column(ListColumn::Kind::Fixed, field, "", decimals, "");
    c.numberFormat = QString::fromLatin1(numberFormat);
    return c;
}

ListColumn joined(const char* field, const char* separator, const char* second)
{
    return column(ListColumn::Kind::Joined, field, second, 0, separator);
}

ListColumn prefixed(const char* prefix, const char* field)
{
    return column(ListColumn::Kind::Prefixed, field, "", 0, prefix);
}

ListColumn product(const char* field, const char* second, int decimals)
{
    return column(ListColumn::Kind::Product, field, second, decimals, "");
}

ListColumn shown(const char* field, int decimals)
{
    return column(ListColumn::Kind::Shown, field, "", decimals, "");
}

ListColumn nonZero(const char* field)
{
    return column(ListColumn::Kind::NonZero, field, "", 0, "");
}

ListColumn sumOf(std::initializer_list<const char*> fields, int decimals)
{
    ListColumn c = column(ListColumn::Kind::Sum, "", "", decimals, "");
    for (const char* field : fields)
        c.parts.append(QString::fromLatin1(field));
    return c;
}

// Has no source field: the cell's text comes from the builder's entry at the same index, and the
// cell stays empty without a builder.
ListColumn built()
{
    return column(ListColumn::Kind::Built, "", "", 0, "");
}

// The builder may be null and is not owned. On failure the sheet may already be partly filled, so
// the caller should discard it.
Status FillListSheet(Sheet& sheet, const QSqlDatabase& project, const ListSpec& spec, ListRowBuilder* builder)
{
    if (spec.projectLine) {
        Result<ProjectHeader> info =
            headerstore::Store(project).readOrBlank(HeaderCol::gcmc | HeaderCol::gcdh, QStringLiteral("read info"));
        if (!info.ok())
            return Status(info.status()).withUserText(kUserText);
        sheet.setText(2, 1, QStringLiteral("工程名称：") + info->gcmc);
        // Under propagation a project without a code leaves the cell empty instead of showing the
        // bare label.
        if (spec.nulls == NullText::Propagates && info->isNull(HeaderCol::gcdh))
            sheet.clearValue(2, spec.codeColumn);
        else
            sheet.setText(2, spec.codeColumn, QStringLiteral("工程代号：") + info->gcdh);
    }

    // A table name cannot be bound as a value, so it goes into the statement text through
    // db::ident. Ordering by rowid keeps the order in which the rows are stored.
    Result<QSqlQuery> rows = db::exec(project, QStringLiteral("select * from %1 order by rowid").arg(db::ident(spec.table)),
                                      {}, QStringLiteral("read ") + spec.table);
    if (!rows.ok())
        return Status(rows.status()).withUserText(kUserText);
    // Done before the first next(), so a missing field is reported even when the table is empty.
    Result<std::vector<ResolvedColumn>> columns = resolve(spec, rows->record());
    if (!columns.ok())
        return columns.status();

    // The row being filled, and after the loop the first row below the data: starting at 5, three
    // records take rows 5 to 7 and leave r at 8. An empty table leaves it at firstDataRow.
    int r = spec.firstDataRow;
    std::vector<std::optional<QString>> builtCells(columns->size());
    while (rows->next()) {
        // The form's own rows from r down move on with every record, so whatever stands below the
        // data keeps its distance from it.
        sheet.insertRows(r);
        if (builder) {
            // The builder may leave cells unset; without the reset they would repeat the text of
            // the row before.
            std::fill(builtCells.begin(), builtCells.end(), std::nullopt);
            builder->build(rows->record(), builtCells);
        }
        for (size_t i = 0; i < columns->size(); ++i) {
            const ResolvedColumn& c = (*columns)[i];
            const int col = static_cast<int>(i) + 1;
            if (c.spec->kind == ListColumn::Kind::Built)
                write(sheet, r, col, builtCells[i] ? entry(*builtCells[i]) : CellValue());
            else
                write(sheet, r, col, valueOf(c, *rows, spec.nulls));
            if (!c.spec->numberFormat.isEmpty())
                sheet.updateFormat({r, col, r, col}, [&c](CellFormat& f) { f.numberFormat = c.spec->numberFormat; });
        }
        if (spec.autoRowHeight)
            sheet.setAutoRowHeight(r);
        ++r;
    }
    // next() returns false at the end of the data and on an error alike; only this check tells a
    // cut-off list from a complete one.
    if (rows->lastError().isValid())
        return Status::failure(QStringLiteral("read ") + spec.table, rows->lastError().text()).withUserText(kUserText);

    // Must run before the deletions below: the builder places its cells relative to r while the
    // form's placeholder rows are still there.
    if (builder)
        builder->close(sheet, r);
    for (const ListRow& removed : spec.removed)
        sheet.deleteRows(removed.at(r));
    return sheet.check(QStringLiteral("fill ") + spec.table);
}

// ----- Special fees ---------------------------------------------------------------

void SpecialFeeRows::build(const QSqlRecord& record, std::vector<std::optional<QString>>& cells)
{
    // A fee without a quantity or a price has no amount: its two cells stay
    // empty and it adds nothing (the special fee editor always stores both).
    const QVariant sl = record.value(QStringLiteral("sl"));
    const QVariant dj = record.value(QStringLiteral("dj"));
    if (sl.isNull() || dj.isNull()) {
        // The empty entry keeps rows_ in step with the sheet, because close() works out a fee's
        // row from its index.
        rows_.push_back(std::nullopt);
        return;
    }
    const bool taxed = record.value(QStringLiteral("js")).toInt() != 0;
    // The rate is a percentage: at rate 9, a price of 200 and a quantity of 3 give 9 * 200 * 3 /
    // 100 = 54.
    const double tax = taxed ? rounding::whole(taxRate_ * dj.toDouble() * sl.toDouble() / 100) : 0;
    const double amount = rounding::cents(fees::specialFeeWithTax(sl.toDouble(), dj.toDouble(), taxed, taxRate_));
    rows_.push_back(amount);
    // Indexes 5 and 6 are sheet columns 6 and 7. The amount written here is provisional; close()
    // overwrites it.
    if (cells.size() >= 7) {
        cells[5] = num::format(tax, 0);
        cells[6] = num::format(amount, 0);
    }
}

// Rewrites the amounts of column 7 against the total. Rows rounded each by itself need not add up:
// three fees of 10.40 show 10 each, 30 together, while their sum 31.20 rounds to 31.
void SpecialFeeRows::close(Sheet& sheet, int r)
{
    const double sum = total();
    const double shown = rounding::whole(sum);
    std::vector<double> amounts;
    for (const std::optional<double>& row : rows_)
        if (row)
            amounts.push_back(*row);
    const std::vector<double> carried = rounding::carried(amounts, sum, shown);
    // next counts only the fees that have an amount, i counts all rows: for 10, none, 20 the
    // second figure goes to the third row.
    size_t next = 0;
    // With r at 8 and three fees the first one stands in row 5. This holds only if build() added
    // an entry for every record.
    const int first = r - static_cast<int>(rows_.size());
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i])
            sheet.setEntry(first + static_cast<int>(i), 7, num::format(carried[next++], 0));
    sheet.setEntry(r + 2, 3, num::numberText(shown));
}

Result<double> lastTaxRate(const QSqlDatabase& project)
{
    Result<std::optional<feeresult::RunResult>> result =
        feeresult::Store(project).runResult(QStringLiteral("read gystableres"));
    if (!result.ok())
        return Status(result.status()).withUserText(kUserText);
    // A project without a stored run gives a rate of 0 and not a failure, so its special fees are
    // listed without tax.
    return *result ? (*result)->tax : 0.0;
}

// The rate is read first because the total depends on it, and the same rate goes to the builder so
// that rows and total agree.
Result<std::unique_ptr<SpecialFeeRows>> specialFeeRows(const QSqlDatabase& project)
{
    Result<double> tax = lastTaxRate(project);
    if (!tax.ok())
        return tax.status();
    Result<fees::SpecialFeeTotal> total = fees::specialFeeTotal(project, *tax);
    if (!total.ok())
        return Status(total.status()).withUserText(kUserText);
    // A number other than 0 names the fee that stops the report; it is refused here, before a
    // sheet is filled with amounts.
    if (total->unheldNumber != 0)
        return Status::failure(QStringLiteral("sum the special fees"),
                               QStringLiteral("special fee %1 cannot be held to the cent").arg(total->unheldNumber))
            .withUserText(QStringLiteral("第%1号专项费“%2”的金额超出可计算的范围，无法输出！\n请先在专项费中修改它的数量或单价。")
                              .arg(total->unheldNumber)
                              .arg(total->unheldName));
    return std::make_unique<SpecialFeeRows>(*tax, total->total);
}

} // namespace reports
