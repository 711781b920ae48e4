// The estimate screens of the output window over the generated project,
// against the bare read of the same rows:
//
//   BM_BareTables / BM_EstimateView:       every `dejg` row with the columns
//        the view reads and the rows of its summary (the fee result and its
//        categories, a special fee), against readEstimateView (the tables' rows with
//        their unit prices and amounts, the summary from the fee result).
//   BM_BareLines / BM_EstimateTableViews:  each table's `dejg` row and its
//        `data` lines read a table at a time with statements prepared once,
//        against one EstimateTableReader reading every table in turn (its
//        header and its lines, each code named from the libraries once).
//
// The project's tables are given prices and a fee run is made once before
// the timing; the views only read. The goal is goals::kWholeProjectPass
// (bench/goals.h).

#include "common/database.h"
#include "goals.h"
#include "projectgen.h"
#include "ratioreporter.h"
#include "reports/estimatetableview.h"
#include "reports/estimateview.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <benchmark/benchmark.h>

namespace {

const QString kConnection = QStringLiteral("ProjectDb");

projectgen::GeneratedProject& generated()
{
    static projectgen::GeneratedProject project(projectgen::kLibraryStock);
    return project;
}

QSqlDatabase pricedProject(benchmark::State& state)
{
    return generated().openPrepared(kConnection, projectgen::Preparation::PricesAndFees, state);
}

// Every row of a query read with all its columns; the rows read.
Result<int> readAll(const QSqlDatabase& project, const QString& sql)
{
    QSqlQuery q(project);
    q.setForwardOnly(true);
    if (!q.exec(sql))
        return Status::failure(QStringLiteral("bench"), q.lastError().text());
    const int columns = q.record().count();
    int rows = 0;
    while (q.next()) {
        for (int c = 0; c < columns; ++c)
            benchmark::DoNotOptimize(q.value(c));
        ++rows;
    }
    return rows;
}

const QString kTables = QStringLiteral(
    "select debh, delx, demc, dedw, gjbxh, degcl, degclsl, dejj, descj, debxj, jjrgf, jjclf, jjcjf, scjrgf, scjclf, "
    "scjcjf, bxjrgf, bxjclf, bxjcjf, tzxs from dejg order by gjbxh, rowid");
// The rows of the summary: the fee result, its categories and whether there
// are special fees.
const QString kFeeResult = QStringLiteral("select * from gystableres order by rowid limit 1");
const QString kCategories = QStringLiteral("select * from qfhzb1 order by rowid limit 1");
const QString kSpecialFees = QStringLiteral("select 1 from zxfdata limit 1");

void BM_BareTables(benchmark::State& state)
{
    const QSqlDatabase project = pricedProject(state);
    if (!project.isValid())
        return;
    for (auto _ : state) {
        for (const QString& sql : {kTables, kFeeResult, kCategories, kSpecialFees}) {
            Result<int> rows = readAll(project, sql);
            if (!rows.ok()) {
                state.SkipWithError(rows.status().text().toUtf8().constData());
                return;
            }
        }
    }
}

void BM_EstimateView(benchmark::State& state)
{
    const QSqlDatabase project = pricedProject(state);
    if (!project.isValid())
        return;
    for (auto _ : state) {
        Result<reports::EstimateView> view = reports::readEstimateView(project, 1);
        if (!view.ok()) {
            state.SkipWithError(view.status().text().toUtf8().constData());
            break;
        }
        benchmark::DoNotOptimize(view->rows.data());
    }
    state.counters["tables"] = generated().tables();
}

// Each table's row and lines read with statements prepared once, a table at
// a time as the view reads them.
void BM_BareLines(benchmark::State& state)
{
    const QSqlDatabase project = pricedProject(state);
    if (!project.isValid())
        return;
    QSqlQuery table(project), lines(project);
    table.setForwardOnly(true);
    lines.setForwardOnly(true);
    if (!table.prepare(QStringLiteral("select debh, demc, dedw, degcl, degclsl, tzxs, dejj, descj, debxj from dejg "
                                      "where gjbxh=? order by rowid limit 1"))
        || !lines.prepare(QStringLiteral("select ljbh, de, kh, delx, jj, scj, bxj from data where gjbxh=? "
                                         "order by ljsx, rowid"))) {
        state.SkipWithError("prepare failed");
        return;
    }
    for (auto _ : state) {
        for (int number = 1; number <= generated().tables(); ++number) {
            for (QSqlQuery* q : {&table, &lines}) {
                q->bindValue(0, number);
                if (!q->exec()) {
                    state.SkipWithError(q->lastError().text().toUtf8().constData());
                    return;
                }
                const int columns = q->record().count();
                while (q->next()) {
                    for (int c = 0; c < columns; ++c)
                        benchmark::DoNotOptimize(q->value(c));
                }
            }
        }
    }
}

void BM_EstimateTableViews(benchmark::State& state)
{
    const QSqlDatabase project = pricedProject(state);
    if (!project.isValid())
        return;
    Result<QSqlDatabase> basePrices = db::open(QStringLiteral("BasePriceDb"),
                                               generated().workDir() + QStringLiteral("zqjjk.mdb"),
                                               db::Access::ReadOnly);
    Result<QSqlDatabase> supplementary = db::open(QStringLiteral("SuppLibDb"),
                                                  generated().workDir() + QStringLiteral("bccl.mdb"),
                                                  db::Access::ReadOnly);
    if (!basePrices.ok() || !supplementary.ok()) {
        state.SkipWithError("the libraries do not open");
        return;
    }
    for (auto _ : state) {
        reports::EstimateTableReader reader(project, *basePrices, *supplementary);
        for (int number = 1; number <= generated().tables(); ++number) {
            Result<reports::EstimateTableView> view = reader.read(number);
            if (!view.ok()) {
                state.SkipWithError(view.status().text().toUtf8().constData());
                return;
            }
            benchmark::DoNotOptimize(view->lines.data());
        }
    }
    state.counters["tables"] = generated().tables();
}

BENCHMARK(BM_BareTables)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EstimateView)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BareLines)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EstimateTableViews)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    RatioReporter reporter({{"BM_BareTables", "BM_EstimateView", "estimate view / bare read of the tables",
                             goals::kWholeProjectPass},
                            {"BM_BareLines", "BM_EstimateTableViews",
                             "every estimate table view / bare read of the tables and lines",
                             goals::kWholeProjectPass}});
    const int exitCode = runBenchmarks(argc, argv, reporter);
    db::closeAll();
    return exitCode;
}
