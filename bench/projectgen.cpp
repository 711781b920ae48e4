/*
 * Supplies benchmarks with a generated project and with the bare database work their passes are
 * measured against. GeneratedProject builds one pristine file and hands out only a working copy of
 * it. Passes that change data take a fresh copy each time, while openPrepared prepares one copy
 * once and then returns the same connection. For the bare side, linesChangedBy finds the lines a
 * pass reprices and bareReadRewrite writes just those. Taking a fresh copy closes every
 * connection, so other databases have to be opened after it.
 */
#include "projectgen.h"

#include "freshcopies.h"

#include "analysis/resourceanalysis.h"
#include "benchprompter.h"
#include "common/database.h"
#include "estimate/subworks.h"
#include "fees/feerun.h"
#include "project/resultfile.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <map>

namespace projectgen {

// Takes the table count from the environment; an unset, non-numeric or out-of-range value falls
// back to the full project, so "64" gives 64 but "0" and "1000" give 512.
int benchTables()
{
    bool ok = false;
    const int tables = qEnvironmentVariableIntValue("ZQ_BENCH_TABLES", &ok);
    return ok && tables >= 1 && tables <= kTables ? tables : kTables;
}

GeneratedProject::GeneratedProject(const QStringList& stock, int tables)
    : programDir_(QCoreApplication::applicationDirPath() + QLatin1Char('/')), tables_(tables)
{
    Status status = generateLargestProject(programDir_, workDir(), QStringLiteral("BIG"), tables);
    if (!status.ok())
        error_ = status.text();
    // An entry "a>b" copies a from the program folder under the name b, as "zqjgk.mdb>dj0.djk"
    // does; without ">" the name is kept. Copying goes on after a failure, and error_ keeps the
    // last one.
    for (const QString& entry : stock) {
        const QString from = entry.section(QLatin1Char('>'), 0, 0);
        const QString to = entry.contains(QLatin1Char('>')) ? entry.section(QLatin1Char('>'), 1, 1) : from;
        if (!QFile::copy(programDir_ + from, workDir() + to))
            error_ = QStringLiteral("cannot stock the working folder with ") + from;
    }
    pristine_ = resultfile::path(workDir(), QStringLiteral("BIG"));
    working_ = workDir() + QStringLiteral("work.zq");
}

// The order matters: connections are closed first so that none still holds the old working file,
// and that file is removed because QFile::copy does not overwrite. A leftover journal must go too,
// or SQLite could roll its pages back into the new copy. On failure the handle is invalid and
// error_ says why.
QSqlDatabase GeneratedProject::openFreshCopy(const QString& connection)
{
    db::closeAll();
    QFile::remove(working_);
    QFile::remove(working_ + QStringLiteral("-journal"));
    if (!QFile::copy(pristine_, working_)) {
        error_ = QStringLiteral("cannot copy the generated project");
        return QSqlDatabase();
    }
    Result<QSqlDatabase> project = db::open(connection, working_);
    if (!project.ok()) {
        error_ = project.status().text();
        return QSqlDatabase();
    }
    return *project;
}

QSqlDatabase GeneratedProject::openFreshCopy(const QString& connection, benchmark::State& state)
{
    QSqlDatabase project = openFreshCopy(connection);
    if (!project.isValid())
        state.SkipWithError(error_.toUtf8().constData());
    return project;
}

// The range of category n, counted from 1, as "first-last". The last category takes the remainder:
// if there were 10 categories, 64 tables would give 1-6, 7-12 and so on, then 55-64.
QString categoryRange(int n, int tables)
{
    const int perCategory = std::max(1, tables / fees::kCategories);
    const int first = (n - 1) * perCategory + 1;
    const int last = n == fees::kCategories ? tables : n * perCategory;
    return QStringLiteral("%1-%2").arg(first).arg(last);
}

// Runs the fees over all categories, each with its own range of tables from categoryRange. Any
// outcome other than Completed is a failure, so a run that merely stops early cannot pass as
// prepared.
Status runFees(const QSqlDatabase& project, const QString& programDir, int tables)
{
    BenchState app;
    app.programDir = programDir;
    app.project.worksClass = 1;
    app.estimateKind = 1;
    fees::FeeRun run;
    run.open(app, app.project);
    for (int n = 1; n <= fees::kCategories; ++n)
        run.ranges[static_cast<size_t>(n - 1)] = categoryRange(n, tables);
    BenchPrompter prompter; // no small works: only Yes makes one
    const fees::RunOutcome outcome = run.run(project, app, app.project, prompter);
    if (outcome.kind != fees::RunOutcome::Kind::Completed)
        return Status::failure(QStringLiteral("fee run"),
                               QStringLiteral("the fee run did not complete: ") + outcome.failure.text());
    return Status::success();
}

// The price library path is set without checking the file; it relies on the stock list having put
// dj0.djk in the working folder.
BenchState GeneratedProject::appState() const
{
    BenchState app;
    app.programDir = programDir_;
    app.workDir = workDir();
    app.project.priceLibPath = workDir() + QStringLiteral("dj0.djk");
    app.project.worksClass = 1;
    app.estimateKind = 1;
    return app;
}

// Prepares on the first call only, so the first call's preparation level holds for the object's
// life and later calls should pass the same level and connection name. The levels build on each
// other: prices, then fees, then analysis. Calling openFreshCopy in between replaces the prepared
// file, and it is not prepared again.
QSqlDatabase GeneratedProject::openPrepared(const QString& connection, Preparation preparation,
                                            benchmark::State& state)
{
    if (!preparationFailure_) {
        QSqlDatabase project = openFreshCopy(connection);
        Status status = project.isValid() ? giveTablesPrices(project)
                                          : Status::failure(QStringLiteral("bench"), error_);
        if (status.ok() && preparation != Preparation::Prices)
            status = runFees(project, programDir_, tables_);
        if (status.ok() && preparation == Preparation::FeesAndAnalysis) {
            BenchState app = appState();
            status = analysis::AnalyseResources(project, app, app.project);
        }
        // Unset means not tried yet, an empty text means prepared, and other text is a failure
        // that skips each later benchmark without a retry.
        preparationFailure_ = status.text();
    }
    if (!preparationFailure_->isEmpty()) {
        state.SkipWithError(preparationFailure_->toUtf8().constData());
        return QSqlDatabase();
    }
    return db::connection(connection);
}

// The list is found once and kept, so later calls ignore their `pass`. It is created empty before
// the work starts: a failure leaves it empty, with the reason in error_, and is not retried.
const std::vector<qint64>& GeneratedProject::linesChangedBy(const QString& connection,
                                                            const std::function<Status(const QSqlDatabase&)>& pass)
{
    if (!changedLines_) {
        changedLines_.emplace();
        QSqlDatabase project = openFreshCopy(connection);
        if (project.isValid()) {
            // The qualification is needed because the member of the same name hides the free
            // function.
            Result<std::vector<qint64>> changed =
                projectgen::linesChangedBy(project, [&pass, &project] { return pass(project); });
            if (changed.ok())
                *changedLines_ = std::move(*changed);
            else
                error_ = changed.status().text();
        }
        db::closeAll();
    }
    return *changedLines_;
}

// The row ids may come from another copy, since all copies are made from the same pristine file.
void runBareReadRewrite(benchmark::State& state, GeneratedProject& generated, const QString& connection,
                        const std::vector<qint64>& lines)
{
    timeOnFreshCopies(state, generated, connection, [&state, &lines](const QSqlDatabase& project) {
        Result<qint64> rows = bareReadRewrite(project, lines);
        if (!rows.ok())
            return rows.status();
        state.counters["rows"] = static_cast<double>(*rows);
        state.counters["written"] = static_cast<double>(lines.size());
        return Status::success();
    });
}

namespace {

Status queryFailure(const QString& operation, const QSqlQuery& query)
{
    return Status::failure(operation, query.lastError().text());
}

using Prices = std::map<qint64, std::array<double, 3>>;

// Prices by rowid. A null price reads as 0, so a change between null and 0 goes unseen.
Result<Prices> linePrices(const QSqlDatabase& project)
{
    QSqlQuery q(project);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("select rowid, jj, scj, bxj from data")))
        return queryFailure(QStringLiteral("read the line prices"), q);
    Prices prices;
    while (q.next())
        prices[q.value(0).toLongLong()] = {q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toDouble()};
    return prices;
}

} // namespace

// Replaces the table's content with made-up rows: the first column holds the row number as text,
// the others row times column, so row 3 has 6 in column 2. The name goes into the SQL unquoted and
// must be a plain identifier. No transaction is opened here, so without one from the caller SQLite
// commits each insert by itself.
Status rewriteRows(const QSqlDatabase& project, const QString& table, int rows)
{
    const QString operation = QStringLiteral("bare write of ") + table;
    QSqlQuery write(project);
    if (!write.exec(QStringLiteral("delete from %1").arg(table)))
        return queryFailure(operation, write);
    const qsizetype columns = db::columns(project, table).size();
    QStringList marks;
    for (qsizetype c = 0; c < columns; ++c)
        marks << QStringLiteral("?");
    if (!write.prepare(QStringLiteral("insert into %1 values (%2)").arg(table, marks.join(QLatin1Char(',')))))
        return queryFailure(operation, write);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c)
            write.bindValue(c, c == 0 ? QVariant(QString::number(r)) : QVariant(double(r * c)));
        if (!write.exec())
            return queryFailure(operation, write);
    }
    return Status::success();
}

Result<int> rowCount(const QSqlDatabase& project, const QString& table)
{
    Result<QVariant> count = db::scalar(project, QStringLiteral("select count(*) from %1").arg(table));
    if (!count.ok())
        return count.status();
    return count->toInt();
}

// Compares the three prices exactly, before and after `pass`. Lines the pass added count as
// changed; lines it deleted, or rewrote with equal prices, do not. The ids come out in ascending
// order.
Result<std::vector<qint64>> linesChangedBy(const QSqlDatabase& project, const std::function<Status()>& pass)
{
    Result<Prices> before = linePrices(project);
    if (!before.ok())
        return before.status();
    if (Status done = pass(); !done.ok())
        return done;
    Result<Prices> after = linePrices(project);
    if (!after.ok())
        return after.status();
    std::vector<qint64> changed;
    for (const auto& [rowId, prices] : *after) {
        const auto old = before->find(rowId);
        if (old == before->end() || old->second != prices)
            changed.push_back(rowId);
    }
    return changed;
}

// Overwrites prices and amounts with arbitrary numbers, so it belongs on a throwaway copy. All
// reads and writes share one transaction, and an early return leaves it uncommitted. The result
// counts the `data` lines read, not the rows written.
Result<qint64> bareReadRewrite(const QSqlDatabase& project, const std::vector<qint64>& changedLines)
{
    const QString operation = QStringLiteral("bare read and rewrite");
    db::Transaction transaction(project, operation);
    QSqlQuery tables(project);
    tables.setForwardOnly(true);
    if (!tables.exec(QStringLiteral("select debh, demc, gjbxh, degcl, degclsl, delx, dedw, dejj, descj, debxj, "
                                    "jjrgf, jjclf, jjcjf, scjrgf, scjclf, scjcjf, bxjrgf, bxjclf, bxjcjf, tzxs, wh "
                                    "from dejg order by gjbxh, rowid")))
        return queryFailure(operation, tables);
    while (tables.next()) {
        const QString name = tables.value(1).toString();
        benchmark::DoNotOptimize(name);
        double sum = tables.value(0).toInt() + tables.value(2).toInt() + tables.value(4).toInt();
        // Columns 7 to 20 are the three prices, their nine parts, `tzxs` and `wh`; summing them
        // makes every value be converted.
        for (int c = 7; c < 21; ++c)
            sum += tables.value(c).toDouble();
        benchmark::DoNotOptimize(sum);
    }
    QSqlQuery lines(project);
    lines.setForwardOnly(true);
    if (!lines.exec(QStringLiteral("select rowid, gjbxh, ljbh, de, jj, scj, bxj, kh, delx, wh from data "
                                   "order by gjbxh, ljsx, rowid")))
        return queryFailure(operation, lines);
    std::map<int, double> sums;
    std::map<qint64, double> lineSums;
    qint64 rows = 0;
    while (lines.next()) {
        const int gjbxh = lines.value(1).toInt();
        const QString code = lines.value(2).toString();
        benchmark::DoNotOptimize(code);
        const qint64 rowId = lines.value(0).toLongLong();
        benchmark::DoNotOptimize(lines.value(5).toDouble() + lines.value(6).toDouble() + lines.value(7).toInt()
                                 + lines.value(8).toInt() + lines.value(9).toInt());
        const double amount = lines.value(3).toDouble() * lines.value(4).toDouble();
        sums[gjbxh] += amount;
        lineSums[rowId] = amount;
        ++rows;
    }
    QSqlQuery updateLine(project);
    if (!updateLine.prepare(QStringLiteral("update data set jj=?, scj=?, bxj=? where rowid=?")))
        return queryFailure(operation, updateLine);
    for (qint64 rowId : changedLines) {
        // An id that is not in `data` yields 0 here, and its update then matches no row.
        const double amount = lineSums[rowId];
        for (int i = 0; i < 3; ++i)
            updateLine.bindValue(i, amount + i);
        updateLine.bindValue(3, rowId);
        if (!updateLine.exec())
            return queryFailure(operation, updateLine);
    }
    QSqlQuery update(project);
    update.prepare(QStringLiteral(
        "update dejg set dejj=?, descj=?, debxj=?, jjrgf=?, jjclf=?, jjcjf=?, scjrgf=?, scjclf=?, "
        "scjcjf=?, bxjrgf=?, bxjclf=?, bxjcjf=?, wh=? where gjbxh=?"));
    // Only tables with at least one line have a sum and are written; a sum of 1200 is stored as
    // 1200, 600, 400 and so on down to 100.
    for (const auto& [gjbxh, sum] : sums) {
        for (int i = 0; i < 12; ++i)
            update.bindValue(i, sum / (i + 1));
        update.bindValue(12, 0);
        update.bindValue(13, gjbxh);
        if (!update.exec())
            return queryFailure(operation, update);
    }
    // The bill items: each row read whole and its twelve amounts (from the
    // seventh column on) written.
    constexpr int kFirstItemAmount = 6;
    QSqlQuery items(project);
    items.setForwardOnly(true);
    if (!items.exec(QStringLiteral("select rowid, * from fbgc order by rowid")))
        return queryFailure(operation, items);
    std::vector<qint64> itemRows;
    while (items.next()) {
        itemRows.push_back(items.value(0).toLongLong());
        for (int c = 1; c < items.record().count(); ++c)
            benchmark::DoNotOptimize(items.value(c));
    }
    // These names are indexed without the leading rowid of the select above, so index 6 is the
    // seventh column of `fbgc` itself.
    const QStringList columns = db::columns(project, QStringLiteral("fbgc"));
    QString itemSql = QStringLiteral("update fbgc set ");
    for (int i = 0; i < pricing::kSubWorksAmounts; ++i)
        itemSql += (i ? QStringLiteral(", ") : QString()) + db::ident(columns.value(kFirstItemAmount + i))
                   + QStringLiteral("=?");
    QSqlQuery updateItem(project);
    if (!updateItem.prepare(itemSql + QStringLiteral(" where rowid=?")))
        return queryFailure(operation, updateItem);
    for (qint64 rowId : itemRows) {
        // Row 3 gets 3, 6, 9 and so on; the rowid is bound last, right after the amounts.
        for (int i = 0; i < pricing::kSubWorksAmounts; ++i)
            updateItem.bindValue(i, double(rowId * (i + 1)));
        updateItem.bindValue(pricing::kSubWorksAmounts, rowId);
        if (!updateItem.exec())
            return queryFailure(operation, updateItem);
    }
    // The commit is part of the pass, so its disk write counts in the measured time.
    Status committed = transaction.commit();
    if (!committed.ok())
        return committed;
    return rows;
}

} // namespace projectgen
