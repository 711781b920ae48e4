/*
 * Fills a new project file with synthetic tables, lines and bill items by formula, so equal table
 * counts give equal generated rows. A table's values come from remainders of its number by
 * different divisors, which mixes offshore tables, unit quantities and price levels without random
 * input. generateLargestProject creates the file, fills it in one transaction and closes its
 * connection; giveTablesPrices is a separate step on an open project. The first Status that fails
 * ends the filling and is returned.
 */
#include "largestproject.h"

#include "common/database.h"
#include "project/resultfile.h"

#include <QSqlError>
#include <QSqlQuery>

#include <array>

namespace projectgen {

namespace {

// The varying part of one `data` row: kind goes to `delx` and bracketed to `kh`, while consumption
// and basePrice are scaled per table. Members left out in kTable take these defaults, so a line
// given only code and consumption has all three prices 0.
struct LineTemplate {
    const char* code;
    double consumption;
    double basePrice = 0; // market = 1.1 x base, comparison = 1.05 x base
    int kind = 0;
    int bracketed = 0;
};

// One table: 40 lines; the component lines (kind 10) follow their mix line.
const std::array<LineTemplate, kLinesPerTable> kTable = {{
    {"50-  1- 1", 2.5, 85.3},
    {"50-  1- 2", 0.8, 98.0},
    {" 1-  5- 1", 0.012, 4350},
    {" 1- 40- 1", 3.3, 6.8},
    {" 3- 22- 1", 0.05, 1800},
    {" 4-  1- 4", 0.41, 480},
    {"26-  9- 7", 1.02, 260},
    {" 1- 90- 1", 1.2, 1.6, 10},
    {" 5-  9- 1", 0.46, 95, 10},
    {" 5- 60- 1", 0.18, 1.1, 10},
    {" 3- 75- 1", 0.333, 0.6, 10},
    {" 5- 70- 1", 12, 0.85},
    {"27- 46- 1", 2},
    {" 5- 71- 1", 7.5, 1.25},
    {"26- 38- 5", 0.25, 310.5},
    {"26-  1-13", 0.6, 240},
    {" 4-  1- 5", 0.35, 530, 10},
    {" 5-  9- 5", 0.52, 92, 10},
    {" 5- 60- 1", 0.17, 1.1, 10},
    {"27- 47- 1", 1.5},
    {"60-  7- 3", 0.031, 6774.85},
    {"60-  6- 7", 0.012, 4834.85},
    {"70-  1- 2", 0.27, 1139.54},
    {"70-  2- 3", 0.09, 529.5},
    {"70- 11-35", 3},
    {"70-  3- 1", 0.15, 823.34},
    {"70- 11-36", 1},
    {"BC001", 0.7, 45.6},
    {"BJ001", 0.05, 880},
    {"27- 52- 1", 12.5},
    {"55-  1- 1", 1, 10},
    {" 1- 60- 1", 0.2, 6100, 0, 1},
    {"70-  7- 5", 0.08, 1433.65, 50},
    {" 1-  5- 1", 0.004, 4350, 60},
    {"26- 20- 4", 0.3, 280},
    {" 4-  1- 8", 0.38, 475, 10},
    {" 5- 49-30", 0.55, 88, 10},
    {" 5- 60- 1", 0.19, 1.1, 10},
    {" 3- 75- 1", 0.5, 0.6, 10},
    {"27- 23- 2", 0.5},
}};

Status prepare(QSqlQuery& query, const QString& sql)
{
    if (!query.prepare(sql))
        return Status::failure(QStringLiteral("generate project"), query.lastError().text());
    return Status::success();
}

Status exec(QSqlQuery& query)
{
    if (!query.exec())
        return Status::failure(QStringLiteral("generate project"), query.lastError().text());
    return Status::success();
}

// Prepares the three inserts once and rebinds them for each row by position, so a changed column
// list needs its indexes changed too. Literals in the SQL take no index, which is why `tzxs` is 6
// and `wh` is 7 although `delx` stands before them.
Status fill(const QSqlDatabase& project, int tables)
{
    QSqlQuery table(project);
    QSqlQuery line(project);
    QSqlQuery item(project);
    Status status = prepare(table, QStringLiteral(
        "insert into dejg (debh, demc, dedw, gjbxh, degcl, degclsl, delx, tzxs, wh, yl1) "
        "values (?, ?, ?, ?, ?, ?, ' ', ?, ?, 'Y0,F0')"));
    if (status.ok())
        status = prepare(line, QStringLiteral(
            "insert into data (gjbxh, ljbh, ljsx, de, kh, delx, wh, jj, scj, bxj) "
            "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    QString itemSql = QStringLiteral("insert into fbgc (xh, mc, dw, gclsl, gcl");
    for (int i = 1; i <= kTablesPerBillItem; ++i)
        itemSql += QStringLiteral(", t%1").arg(i);
    itemSql += QStringLiteral(") values (?, ?, 'm3', 1, 1") + QStringLiteral(", ?").repeated(kTablesPerBillItem)
        + QLatin1Char(')');
    if (status.ok())
        status = prepare(item, itemSql);
    if (!status.ok())
        return status;

    static const int kUnitQuantities[] = {1, 10, 100};
    for (int t = 1; t <= tables && status.ok(); ++t) {
        // Table 5 is offshore with scale 1.5, unit quantity 100 and price factor 1.05, so its
        // first line gets consumption 3.75, `jj` 89.565, `scj` 98.5215 and `bxj` 94.04325.
        const bool offshore = t % 5 == 0;
        const double scale = 1 + (t % 13) / 10.0;
        // `debh` repeats after 400 tables (1 and 401 both get 2001), so only `gjbxh` tells the
        // tables apart.
        table.bindValue(0, 2000 + t % 400);
        table.bindValue(1, QStringLiteral("估价表%1").arg(t));
        table.bindValue(2, QStringLiteral("m3"));
        table.bindValue(3, t);
        table.bindValue(4, 100.0 + t * 3.125);
        table.bindValue(5, kUnitQuantities[t % 3]);
        table.bindValue(6, t % 7 == 0 ? 1.1 : 0.0);
        table.bindValue(7, offshore ? 1 : 0);
        status = exec(table);
        int ljsx = 0;
        for (const LineTemplate& l : kTable) {
            if (!status.ok())
                break;
            const double base = l.basePrice * (1 + (t % 11) / 100.0);
            line.bindValue(0, t);
            line.bindValue(1, QString::fromLatin1(l.code));
            line.bindValue(2, ++ljsx);
            line.bindValue(3, l.consumption * scale);
            line.bindValue(4, l.bracketed);
            line.bindValue(5, l.kind);
            line.bindValue(6, offshore ? 1 : 0);
            line.bindValue(7, base);
            line.bindValue(8, base * 1.1);
            line.bindValue(9, base * 1.05);
            status = exec(line);
        }
    }
    // One item per started group of 20: 512 tables give 26 items, the last holding tables 501 to
    // 512 and zeros in its eight unused columns.
    for (int xh = 1; (xh - 1) * kTablesPerBillItem < tables && status.ok(); ++xh) {
        item.bindValue(0, xh);
        item.bindValue(1, QStringLiteral("清单项目%1").arg(xh));
        for (int i = 0; i < kTablesPerBillItem; ++i) {
            const int n = (xh - 1) * kTablesPerBillItem + i + 1;
            item.bindValue(2 + i, n <= tables ? n : 0);
        }
        status = exec(item);
    }
    return status;
}

} // namespace

Status generateLargestProject(const QString& programDir, const QString& workDir, const QString& code, int tables)
{
    ProjectHeader header;
    header.gcdh = code;
    header.gcmc = QStringLiteral("最大工程");
    Status status = resultfile::create(programDir, workDir, header);
    if (!status.ok())
        return status;
    const QString connection = QStringLiteral("projectgen");
    {
        Result<QSqlDatabase> project = db::open(connection, resultfile::path(workDir, code));
        if (!project.ok())
            return project.status();
        // One transaction spans the fill, so the 20480 lines of a full project are not committed
        // one by one; after a failure commit is not reached.
        db::Transaction transaction(*project, QStringLiteral("generate project"));
        status = fill(*project, tables);
        if (status.ok())
            status = transaction.commit();
    }
    // Comes after the block has destroyed the handle and the transaction, as Qt wants no
    // QSqlDatabase in use when its connection is removed.
    db::close(connection);
    return status;
}


// A single update with values linear in `gjbxh`, so that tables differ: table 10 gets `dejj`
// 1123.45 and the parts 310, 700 and 110. The lines in `data` are not touched.
Status giveTablesPrices(const QSqlDatabase& project)
{
    QSqlQuery q(project);
    if (!q.exec(QStringLiteral(
            "update dejg set dejj = 1000 + gjbxh * 12.345, descj = 1100 + gjbxh * 13.21, "
            "debxj = 1050 + gjbxh * 12.9, jjrgf = 300 + gjbxh, jjclf = 600 + gjbxh * 10, jjcjf = 100 + gjbxh, "
            "scjrgf = 330 + gjbxh, scjclf = 660 + gjbxh * 11, scjcjf = 110 + gjbxh, bxjrgf = 315 + gjbxh, "
            "bxjclf = 630 + gjbxh * 10.5, bxjcjf = 105 + gjbxh")))
        return Status::failure(QStringLiteral("price the generated project"), q.lastError().text());
    return Status::success();
}

} // namespace projectgen
