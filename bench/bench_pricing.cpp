// Re-pricing the largest project against the bare cost of touching its rows.
//
//   BM_BareReadRewrite:  read every `data` row, rewrite every `dejg` row, in
//                        one transaction.
//   BM_RepriceProject:   UpdateEstTablePrices for every table, then
//                        RecalcSubWorksTotals, in one transaction.
//
// Each iteration starts from the same freshly generated file (copied back
// outside the timing), so every run finds the same stale prices to correct.
// The goal: re-pricing costs at most five times the bare run.

#include "common/database.h"
#include "common/progress.h"
#include "estimate/pricing.h"
#include "estimate/repricing.h"
#include "estimate/subworks.h"
#include "project/resultfile.h"
#include "projectgen.h"
#include "ratioreporter.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <map>
#include <memory>
#include <string>


namespace {

const QString kConnection = QStringLiteral("bench-project");

projectgen::GeneratedProject& generated()
{
    static projectgen::GeneratedProject project;
    return project;
}

void BM_BareReadRewrite(benchmark::State& state)
{
    projectgen::runBareReadRewrite(state, generated(), kConnection);
}

void BM_RepriceProject(benchmark::State& state)
{
    pricing::PricingState pricing;
    NullProgress progress;
    for (auto _ : state) {
        state.PauseTiming();
        QSqlDatabase project = generated().openFreshCopy(kConnection, state);
        state.ResumeTiming();
        if (!project.isValid())
            break;

        db::Transaction transaction(project, QStringLiteral("re-price the project"));
        Status status =
            pricing::RepriceProject(project, pricing, progress, pricing::MixPrices::MarketAndComparison).status();
        if (status.ok())
            status = transaction.commit();
        if (!status.ok()) {
            state.SkipWithError(status.text().toUtf8().constData());
            break;
        }
    }
    state.counters["tables"] = projectgen::kTables;
}

BENCHMARK(BM_BareReadRewrite)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RepriceProject)->Unit(benchmark::kMillisecond)->UseRealTime();


} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter("BM_BareReadRewrite", "BM_RepriceProject", "re-pricing / bare read-and-rewrite", 5);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    db::closeAll();
    return 0;
}
