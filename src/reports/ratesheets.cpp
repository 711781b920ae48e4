/*
 * Fills rate sheets from the tables of a supplementary fee rule, each fill working on the book's
 * current sheet. The path is the same throughout: rowsOf or firstRow fetches records, number takes
 * a rate out by field name, and the rate goes to the cell for its category, works class or band. A
 * missing table, row or rate ends the fill with a message naming it, and cells written before that
 * stay written. Only writeJtcPrint changes the database: it refills the print tables that
 * fillMobilisation reads, so it has to run first when the rates have changed.
 */
#include "reports/ratesheets.h"

#include "common/database.h"
#include "common/worksclass.h"
#include "fees/feecategories.h"
#include "reports/sheet.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <vector>

namespace reports::ratesheets {

namespace {

const QString kOperation = QStringLiteral("fill a rate sheet of the supplementary fee rule");

// `message` is the technical detail kept in the status, `what` the Chinese phrase put into the
// sentence for the user.
Status incomplete(const QString& message, const QString& what)
{
    return Status::failure(kOperation, message)
        .withUserText(QStringLiteral("补充规定库不完整（%1），费率表不能显示。").arg(what));
}

// The first `limit` rows of a table in stored order.
Result<std::vector<QSqlRecord>> rowsOf(const QSqlDatabase& rule, const QString& table, int limit)
{
    QSqlQuery query(rule);
    query.setForwardOnly(true);
    // Row order carries meaning: fillManagement and writeJtcPrint take the category from a row's
    // position, so the query must sort by rowid.
    if (!query.exec(QStringLiteral("select * from %1 order by rowid limit %2").arg(db::ident(table)).arg(limit)))
        return incomplete(query.lastError().text(), QStringLiteral("表 %1 无法读取").arg(table));
    std::vector<QSqlRecord> rows;
    while (query.next())
        rows.push_back(query.record());
    // Too few rows is an error and surplus rows are cut off by the limit, so callers may index up
    // to limit - 1.
    if (static_cast<int>(rows.size()) < limit)
        return incomplete(QStringLiteral("%1 has %2 rows").arg(table).arg(rows.size()),
                          QStringLiteral("表 %1 应有 %2 行，只有 %3 行").arg(table).arg(limit).arg(rows.size()));
    return rows;
}

Result<QSqlRecord> firstRow(const QSqlDatabase& rule, const QString& table)
{
    Result<std::vector<QSqlRecord>> rows = rowsOf(rule, table, 1);
    if (!rows.ok())
        return rows.status();
    return rows->front();
}

// An absent field and a Null one are told apart in the message, and neither is passed on as 0,
// which would look like a real rate.
Result<double> number(const QSqlRecord& row, const QString& table, const QString& field)
{
    const int at = row.indexOf(field);
    if (at < 0)
        return incomplete(QStringLiteral("no field ") + field, QStringLiteral("表 %1 缺少字段 %2").arg(table, field));
    if (row.isNull(at))
        return incomplete(QStringLiteral("empty field ") + field, QStringLiteral("表 %1 的字段 %2 没有数值").arg(table, field));
    return row.value(at).toDouble();
}

// Writes the rule's name (info.mc) into each of `cells`.
Status writeName(Sheet& sheet, const QSqlDatabase& rule, std::initializer_list<std::pair<int, int>> cells,
                 QSqlRecord* info = nullptr)
{
    Result<QSqlRecord> row = firstRow(rule, QStringLiteral("info"));
    if (!row.ok())
        return row.status();
    for (const auto& [r, c] : cells)
        sheet.setText(r, c, row->value(QStringLiteral("mc")).toString());
    // Hands the row back so that fillLabour can read its rates from the same record without a
    // second query.
    if (info)
        *info = *row;
    return Status::success();
}

// Writes `fields` of `row` (a table's) into the cells beside them.
struct Placed {
    int row;
    int col;
    const char* field;
};

Status place(Sheet& sheet, const QSqlRecord& row, const QString& table, std::initializer_list<Placed> cells)
{
    for (const Placed& p : cells) {
        Result<double> v = number(row, table, QString::fromLatin1(p.field));
        if (!v.ok())
            return v.status();
        sheet.setNumber(p.row, p.col, *v);
    }
    return Status::success();
}

// Builds each field name from the stem, "fl" and the category number: for stem dyy and category 2
// it is dyyfl2, read from 3l into row 7, column 2, and from 4l into row 7, column 3.
Status fillItem(SheetBook& book, const QSqlDatabase& rule, const char* stem, int lastCategory)
{
    Sheet& sheet = book.currentSheet();
    if (Status s = writeName(sheet, rule, {{2, 1}}); !s)
        return s;
    // Class 3 in column 2, class 4 in column 3, each from its table (3l, 4l).
    const int classes[2] = {works::kClass3, works::kClass4};
    QString tables[2];
    QSqlRecord rows[2];
    for (size_t i = 0; i < 2; ++i) {
        tables[i] = QString::number(classes[i]) + QStringLiteral("l");
        Result<QSqlRecord> row = firstRow(rule, tables[i]);
        if (!row.ok())
            return row.status();
        rows[i] = *row;
    }
    for (int n = fees::kFirstCategory; n <= lastCategory; ++n)
        for (size_t i = 0; i < 2; ++i) {
            Result<double> v = number(rows[i], tables[i], QString::fromLatin1(stem) + QStringLiteral("fl") + QString::number(n));
            if (!v.ok())
                return v.status();
            sheet.setNumber(3 + 2 * n, 2 + static_cast<int>(i), *v);
        }
    return Status::success();
}

} // namespace

// The rates lie in the info row itself. In their names the first digit is the works class,
// choosing column 3 or 4, and the second the line, so rg42 goes to row 6, column 4.
Status fillLabour(SheetBook& book, const QSqlDatabase& rule, const OutputOptions&)
{
    Sheet& sheet = book.currentSheet();
    QSqlRecord info;
    if (Status s = writeName(sheet, rule, {{1, 1}}, &info); !s)
        return s;
    sheet.setText(2, 2, info.value(QStringLiteral("rg")).toString());
    return place(sheet, info, QStringLiteral("info"),
                 {{4, 3, "rg31"}, {4, 4, "rg41"}, {6, 3, "rg32"}, {6, 4, "rg42"}, {8, 3, "rg33"}, {8, 4, "rg43"}});
}

Status fillWinter(SheetBook& book, const QSqlDatabase& rule, const OutputOptions&)
{
    return fillItem(book, rule, "dyy", fees::categoryNumber('I'));
}

Status fillHandling(SheetBook& book, const QSqlDatabase& rule, const OutputOptions&)
{
    return fillItem(book, rule, "clby", fees::categoryNumber('I'));
}

// Covers the whole rated range, as do fillTemporary, fillTug and fillFinance, which differ only in
// the stem.
Status fillAuxiliary(SheetBook& book, const QSqlDatabase& rule, const OutputOptions&)
{
    return fillItem(book, rule, "sgfz", fees::kRatedCategories);
}

Status fillTemporary(SheetBook& book, const QSqlDatabase& rule, const OutputOptions&)
{
    return fillItem(book, rule, "lsssh", fees::kRatedCategories);
}

Status fillTug(SheetBook& book, const QSqlDatabase& rule, const OutputOptions&)
{
    return fillItem(book, rule, "xcgl", fees::kRatedCategories);
}

Status fillFinance(SheetBook& book, const QSqlDatabase& rule, const OutputOptions&)
{
    return fillItem(book, rule, "cw", fees::kRatedCategories);
}

Status fillMobilisation(SheetBook& book, const QSqlDatabase& rule, const OutputOptions&)
{
    Sheet& sheet = book.currentSheet();
    if (Status s = writeName(sheet, rule, {{2, 1}}); !s)
        return s;
    // Each print table is read as one wide row holding all categories and bands, the row that
    // writeJtcPrint fills.
    Result<QSqlRecord> prt3 = firstRow(rule, QStringLiteral("jtc3prt"));
    if (!prt3.ok())
        return prt3.status();
    Result<QSqlRecord> prt4 = firstRow(rule, QStringLiteral("jtc4prt"));
    if (!prt4.ok())
        return prt4.status();
    for (int k = fees::kFirstCategory; k <= fees::kRatedCategories; ++k) {
        const int row = 4 + 2 * k;
        // Columns 2, 3 within 25 km, 4, 5 beyond; class 3 before class 4.
        const struct {
            const QSqlRecord& record;
            const char* table;
            int band;
        } cells[4] = {{*prt3, "jtc3prt", 1}, {*prt4, "jtc4prt", 1}, {*prt3, "jtc3prt", 2}, {*prt4, "jtc4prt", 2}};
        for (int i = 0; i < 4; ++i) {
            const QString table = QString::fromLatin1(cells[i].table);
            // The first four characters of the table name carry the class: jtc3prt, category 2,
            // band 1 gives jtc321, which lands in row 8, column 2.
            const QString field = table.left(4) + QString::number(k) + QString::number(cells[i].band);
            Result<double> v = number(cells[i].record, table, field);
            if (!v.ok())
                return v.status();
            sheet.setNumber(row, 2 + i, *v);
        }
    }
    return Status::success();
}

// Two blocks of the same shape stand one above the other on the sheet, qyglfl3 from row 5 and
// qyglfl4 from row 31, which is why the rule's name is written twice.
Status fillManagement(SheetBook& book, const QSqlDatabase& rule, const OutputOptions&)
{
    Sheet& sheet = book.currentSheet();
    if (Status s = writeName(sheet, rule, {{2, 1}, {28, 1}}); !s)
        return s;
    const struct {
        const char* table;
        int firstRow;
    } blocks[2] = {{"qyglfl3", 5}, {"qyglfl4", 31}};
    for (const auto& block : blocks) {
        const QString table = QString::fromLatin1(block.table);
        // Exactly eleven rows in stored order, the first for category A.
        Result<std::vector<QSqlRecord>> rows = rowsOf(rule, table, fees::kRatedCategories);
        if (!rows.ok())
            return rows.status();
        for (int k = fees::kFirstCategory; k <= fees::kRatedCategories; ++k)
            for (int band = 1; band <= 6; ++band) {
                // The fields are named by the bare band numbers 1 to 6 and go to columns 2 to 7;
                // the second category of the first block stands in row 7.
                Result<double> v = number((*rows)[fees::categoryIndex(k)], table, QString::number(band));
                if (!v.ok())
                    return v.status();
                sheet.setFixed(block.firstRow + 2 * static_cast<int>(fees::categoryIndex(k)), band + 1, *v, 3);
            }
    }
    return Status::success();
}

Status fillProfitTax(SheetBook& book, const QSqlDatabase& rule, const OutputOptions&)
{
    Sheet& sheet = book.currentSheet();
    if (Status s = writeName(sheet, rule, {{2, 1}}); !s)
        return s;
    Result<QSqlRecord> profits = firstRow(rule, QStringLiteral("jhlr"));
    if (!profits.ok())
        return profits.status();
    // As on the labour sheet, the first digit picks the column and the second the row: jhlr42 goes
    // to row 7, column 3.
    if (Status s = place(sheet, *profits, QStringLiteral("jhlr"),
                         {{5, 2, "jhlr31"}, {5, 3, "jhlr41"}, {7, 2, "jhlr32"}, {7, 3, "jhlr42"}});
        !s)
        return s;
    Result<QSqlRecord> taxes = firstRow(rule, QStringLiteral("sj"));
    if (!taxes.ok())
        return taxes.status();
    return place(sheet, *taxes, QStringLiteral("sj"),
                 {{11, 2, "sj31"}, {11, 3, "sj41"}, {13, 2, "sj32"}, {13, 3, "sj42"}, {15, 2, "sj33"}, {15, 3, "sj43"}});
}

// Turns a table with one row per category and one field per band into a single row with a field
// for each pair. Both classes share a transaction that is committed only after the second is
// written; an early return leaves without the commit.
Status writeJtcPrint(const QSqlDatabase& rule)
{
    const QString operation = QStringLiteral("copy the mobilisation rates for printing");
    db::Transaction transaction(rule, operation);
    for (const int worksClass : {works::kClass3, works::kClass4}) {
        const QString cls = QString::number(worksClass);
        const QString source = QStringLiteral("jtcfl") + cls;
        const QString target = QStringLiteral("jtc") + cls + QStringLiteral("prt");
        Result<std::vector<QSqlRecord>> rows = rowsOf(rule, source, fees::kRatedCategories);
        if (!rows.ok())
            return rows.status();
        QStringList sets;
        QVariantList values;
        for (int k = fees::kFirstCategory; k <= fees::kRatedCategories; ++k)
            for (int band = 1; band <= 2; ++band) {
                Result<double> v = number((*rows)[fees::categoryIndex(k)], source, QString::number(band));
                if (!v.ok())
                    return v.status();
                // Names and values are appended in step, since they are matched by position below.
                // The name has to equal the one fillMobilisation builds, such as jtc321.
                sets << db::ident(QStringLiteral("jtc") + cls + QString::number(k) + QString::number(band));
                values << *v;
            }
        // Picks the same row that firstRow will read later. An empty table yields no valid id and
        // gets an insert instead.
        Result<QVariant> id =
            db::scalar(rule, QStringLiteral("select rowid from %1 order by rowid limit 1").arg(db::ident(target)), {}, operation);
        if (!id.ok())
            return id.status();
        Status written;
        if (id->isValid()) {
            QStringList assignments;
            for (const QString& s : sets)
                assignments << s + QStringLiteral("=?");
            // The rowid goes last, because its placeholder comes after those of the assignments.
            values << *id;
            written = db::run(rule, QStringLiteral("update %1 set %2 where rowid=?").arg(db::ident(target), assignments.join(QLatin1Char(','))),
                              values, operation);
        } else {
            QStringList marks;
            for (int i = 0; i < sets.size(); ++i)
                marks << QStringLiteral("?");
            written = db::run(rule,
                              QStringLiteral("insert into %1 (%2) values (%3)")
                                  .arg(db::ident(target), sets.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                              values, operation);
        }
        if (!written)
            return written.withUserText(QStringLiteral("进退场费率无法写入打印表 %1。").arg(target));
    }
    return transaction.commit();
}

} // namespace reports::ratesheets
