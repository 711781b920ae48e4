// The resource analysis of the largest project against a bare read of its
// estimate lines.
//
//   BM_BareReadLines:       read every `data` row the analysis reads (table,
//                           code, consumption, bracket, kind, three prices)
//                           in table and line order.
//   BM_AnalyseResources:    AnalyseResources: the lines read once, names and
//                           classes from the libraries, shift prices of the
//                           supplementary items into the unit-price file,
//                           gllist and gllist1 rebuilt and the analysis
//                           marked current, in one transaction.
//
// Each iteration starts from a fresh copy of the generated file (copied
// outside the timing) with every connection closed, so both open their files
// anew. The goal: the analysis costs at most three times the bare read.

#include "analysis/resourceanalysis.h"
#include "common/appstate.h"
#include "common/database.h"
#include "projectgen.h"
#include "ratioreporter.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

namespace {

const QString kConnection = QStringLiteral("ProjectDb");

projectgen::GeneratedProject& generated()
{
    static projectgen::GeneratedProject project(
        {QStringLiteral("zqjjk.mdb"), QStringLiteral("bccl.mdb"), QStringLiteral("zqjgk.mdb>dj0.djk")});
    return project;
}

void BM_BareReadLines(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        QSqlDatabase project = generated().openFreshCopy(kConnection, state);
        state.ResumeTiming();
        if (!project.isValid())
            break;
        QSqlQuery lines(project);
        lines.setForwardOnly(true);
        if (!lines.exec(QStringLiteral("select gjbxh, ljbh, de, kh, delx, jj, scj, bxj from data "
                                       "order by gjbxh, ljsx, rowid"))) {
            state.SkipWithError(lines.lastError().text().toUtf8().constData());
            break;
        }
        qint64 rows = 0;
        while (lines.next()) {
            const QString code = lines.value(1).toString();
            benchmark::DoNotOptimize(code);
            benchmark::DoNotOptimize(lines.value(0).toInt() + lines.value(2).toDouble() + lines.value(3).toInt()
                                     + lines.value(4).toInt() + lines.value(5).toDouble() + lines.value(6).toDouble()
                                     + lines.value(7).toDouble());
            ++rows;
        }
        state.counters["rows"] = static_cast<double>(rows);
    }
}

void BM_AnalyseResources(benchmark::State& state)
{
    AppState app;
    app.programDir = generated().programDir();
    app.workDir = generated().workDir();
    app.priceLibPath = app.workDir + QStringLiteral("dj0.djk");
    app.worksClass = 1;
    for (auto _ : state) {
        state.PauseTiming();
        QSqlDatabase project = generated().openFreshCopy(kConnection, state);
        state.ResumeTiming();
        if (!project.isValid())
            break;
        Status status = analysis::AnalyseResources(project, app);
        if (!status.ok()) {
            state.SkipWithError(status.text().toUtf8().constData());
            break;
        }
    }
    state.counters["tables"] = projectgen::kTables;
}

BENCHMARK(BM_BareReadLines)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AnalyseResources)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter("BM_BareReadLines", "BM_AnalyseResources", "analysis / bare read of the lines", 3);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    db::closeAll();
    return 0;
}
