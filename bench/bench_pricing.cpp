// Re-pricing the largest project against the bare cost of touching its rows.
//
//   BM_BareReadRewrite:  the bare I/O of the same rows: read every `dejg` and
//                        `data` row, rewrite the lines the re-pricing
//                        rewrites (found once, outside the timing), every
//                        `dejg` row's amounts and the bill items, in one
//                        transaction.
//   BM_RepriceProject:   RepriceProject: every table re-priced from its lines
//                        read in one query, the changed lines and amounts
//                        written, the bill items summed, in one transaction.
//
// Each iteration starts from the same freshly generated file (copied back
// outside the timing), so every run finds the same stale prices to correct.
// The goal is goals::kRepricing (bench/goals.h).

#include "common/database.h"
#include "common/progress.h"
#include "estimate/pricing.h"
#include "estimate/repricing.h"
#include "estimate/subworks.h"
#include "freshcopies.h"
#include "project/resultfile.h"
#include "projectgen.h"
#include "goals.h"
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

Status reprice(const QSqlDatabase& project, pricing::PricingState& pricing)
{
    NullProgress progress;
    db::Transaction transaction(project, QStringLiteral("re-price the project"));
    Status status =
        pricing::RepriceProject(project, pricing, progress, pricing::MixPrices::MarketAndComparison).status();
    return status.ok() ? transaction.commit() : status;
}

void BM_BareReadRewrite(benchmark::State& state)
{
    pricing::PricingState pricing;
    const std::vector<qint64>& written = generated().linesChangedBy(
        kConnection, [&pricing](const QSqlDatabase& project) { return reprice(project, pricing); });
    projectgen::runBareReadRewrite(state, generated(), kConnection, written);
}

void BM_RepriceProject(benchmark::State& state)
{
    pricing::PricingState pricing;
    timeOnFreshCopies(state, generated(), kConnection,
                      [&pricing](const QSqlDatabase& project) { return reprice(project, pricing); });
    state.counters["tables"] = generated().tables();
}

BENCHMARK(BM_BareReadRewrite)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RepriceProject)->Unit(benchmark::kMillisecond)->UseRealTime();


} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    RatioReporter reporter("BM_BareReadRewrite", "BM_RepriceProject", "re-pricing / bare read-and-rewrite", goals::kRepricing);
    const int exitCode = runBenchmarks(argc, argv, reporter);
    db::closeAll();
    return exitCode;
}
