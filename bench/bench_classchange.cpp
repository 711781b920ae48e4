// Re-pricing the largest project after a change of works class, against the
// bare cost of touching its rows.
//
//   BM_BareReadRewrite:  read every `data` row, rewrite every `dejg` row, in
//                        one transaction (the floor of bench_pricing).
//   BM_ClassChange:      the header window's OK with works class 1 -> 3: the
//                        info row, the stale marks, the base prices of every
//                        labour, ship and machine line from zqjjk3.mdb, every
//                        table re-priced with its mixes summed at all three
//                        prices, the bill items, in one transaction.
//
// Each iteration starts from the same freshly generated file (copied back
// outside the timing). The goal: the class change costs at most five times
// the bare run.

#include "common/appstate.h"
#include "common/database.h"
#include "common/progress.h"
#include "estimate/pricing.h"
#include "estimate/projectheader.h"
#include "project/resultfile.h"
#include "projectgen.h"
#include "ratioreporter.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>


namespace {

const QString kConnection = QStringLiteral("bench-project");

projectgen::GeneratedProject& generated()
{
    static projectgen::GeneratedProject project({QStringLiteral("zqjjk.mdb"), QStringLiteral("zqjjk3.mdb"), QStringLiteral("zqjgk.mdb>dj0.djk")});
    return project;
}

void BM_BareReadRewrite(benchmark::State& state)
{
    projectgen::runBareReadRewrite(state, generated(), kConnection);
}

void BM_ClassChange(benchmark::State& state)
{
    pricing::PricingState session;
    NullProgress progress;
    projectheader::Entries entries;
    entries.code = QStringLiteral("BIG");
    entries.name = QStringLiteral("最大工程");
    entries.region = QStringLiteral("0");
    entries.supplementary = true;
    entries.classIndex = 0; // 三类工程
    for (auto _ : state) {
        state.PauseTiming();
        QSqlDatabase project = generated().openFreshCopy(kConnection, state);
        AppState app;
        app.programDir = generated().programDir();
        app.workDir = generated().workDir();
        app.worksClass = 1;
        state.ResumeTiming();
        if (!project.isValid())
            break;

        Result<projectheader::SaveResult> saved = projectheader::save(app, project, entries, session, progress);
        if (!saved.ok()) {
            state.SkipWithError(saved.status().text().toUtf8().constData());
            break;
        }
        if (!saved->classChanged) {
            state.SkipWithError("the works class did not change");
            break;
        }
    }
    state.counters["tables"] = projectgen::kTables;
}

BENCHMARK(BM_BareReadRewrite)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ClassChange)->Unit(benchmark::kMillisecond)->UseRealTime();


} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter("BM_BareReadRewrite", "BM_ClassChange", "class change / bare read-and-rewrite", 5);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    db::closeAll();
    return 0;
}
