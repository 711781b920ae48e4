// Re-pricing the largest project after a change of works class, against the
// bare cost of touching its rows.
//
//   BM_BareReadRewrite:  the floor of bench_pricing with the lines the class
//                        change rewrites (found once, outside the timing).
//   BM_ClassChange:      the header window's OK with works class 1 -> 3: the
//                        info row, the stale marks, the base prices of every
//                        labour, ship and machine line from zqjjk3.mdb, every
//                        table re-priced with its mixes summed at all three
//                        prices, the bill items, in one transaction.
//
// Each iteration starts from the same freshly generated file (copied back
// outside the timing). The goal is goals::kClassChange (bench/goals.h).

#include "common/database.h"
#include "common/progress.h"
#include "estimate/pricing.h"
#include "estimate/projectheader.h"
#include "freshcopies.h"
#include "goals.h"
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

// The header window's OK with the works class changed from 1 to 3.
Status changeClass(const QSqlDatabase& project, pricing::PricingState& session)
{
    NullProgress progress;
    projectheader::Entries entries;
    entries.code = QStringLiteral("BIG");
    entries.name = QStringLiteral("最大工程");
    entries.region = QStringLiteral("0");
    entries.supplementary = true;
    entries.classIndex = 0; // 三类工程
    BenchState app;
    app.programDir = generated().programDir();
    app.workDir = generated().workDir();
    app.project.worksClass = 1;
    Result<projectheader::SaveResult> saved = projectheader::save(app, app.project, project, entries, session, progress);
    if (saved.ok() && !saved->classChanged)
        return Status::failure(QStringLiteral("bench"), QStringLiteral("the works class did not change"));
    return saved.status();
}

void BM_BareReadRewrite(benchmark::State& state)
{
    pricing::PricingState session;
    const std::vector<qint64>& written = generated().linesChangedBy(
        kConnection, [&session](const QSqlDatabase& project) { return changeClass(project, session); });
    projectgen::runBareReadRewrite(state, generated(), kConnection, written);
}

void BM_ClassChange(benchmark::State& state)
{
    pricing::PricingState session;
    timeOnFreshCopies(state, generated(), kConnection,
                      [&session](const QSqlDatabase& project) { return changeClass(project, session); });
    state.counters["tables"] = generated().tables();
}

BENCHMARK(BM_BareReadRewrite)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ClassChange)->Unit(benchmark::kMillisecond)->UseRealTime();


} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    RatioReporter reporter("BM_BareReadRewrite", "BM_ClassChange", "class change / bare read-and-rewrite", goals::kClassChange);
    const int exitCode = runBenchmarks(argc, argv, reporter);
    db::closeAll();
    return exitCode;
}
