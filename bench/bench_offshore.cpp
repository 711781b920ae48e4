// Converting the largest project to offshore works, against the bare cost of
// touching its rows.
//
//   BM_BareReadRewrite:     the floor of bench_pricing with the lines the
//                           conversion rewrites (found once, outside the
//                           timing): every `data` row read, the three prices of
//                           those lines and every `dejg` row rewritten, in one
//                           transaction. The conversion must write the lines it
//                           raises (a fifth of all lines), so a floor that
//                           wrote no line did less I/O than the pass is there
//                           to do.
//   BM_ConvertAllToOffshore: "&1.全部转换为外海": the project flag and the stale
//                           marks, the labour, ship and machine lines of every
//                           sheltered table raised by their factors (the 294 kW
//                           tug exchanged, its shift prices worked out once and
//                           stored in the unit-price file), every table
//                           re-priced, the bill items, in one transaction.
//
// Each iteration starts from the same freshly generated file (copied back
// outside the timing), whose tables are then re-priced once, also outside the
// timing, so that the project is consistent as a project in use is and the
// conversion writes what it changes. The goal is goals::kWholeProjectPass
// (bench/goals.h).

#include "adjust/haulstore.h"
#include "adjust/offshore.h"
#include "benchprompter.h"
#include "common/database.h"
#include "common/progress.h"
#include "estimate/pricing.h"
#include "estimate/repricing.h"
#include "goals.h"
#include "projectgen.h"
#include "ratioreporter.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <set>

namespace {

const QString kConnection = QStringLiteral("bench-project");

projectgen::GeneratedProject& generated()
{
    static projectgen::GeneratedProject project({QStringLiteral("zqjjk.mdb"), QStringLiteral("zqjgk.mdb>dj0.djk")});
    return project;
}

// Every table's mix and percentage prices and amounts brought in line with its lines.
Status makeConsistent(const QSqlDatabase& project, pricing::PricingState& session, Progress& progress)
{
    db::Transaction transaction(project, QStringLiteral("re-price the generated project"));
    Status status =
        pricing::RepriceProject(project, session, progress, pricing::MixPrices::MarketAndComparison).status();
    return status.ok() ? transaction.commit() : status;
}

BenchState appState()
{
    BenchState app;
    app.programDir = generated().programDir();
    app.workDir = generated().workDir();
    app.project.priceLibPath = app.workDir + QStringLiteral("dj0.djk");
    app.project.worksClass = 1;
    return app;
}

// "&1.全部转换为外海" with the files the window opens.
Status convertAll(BenchState& app, const QSqlDatabase& project, pricing::PricingState& session, Progress& progress,
                  Prompter& prompter)
{
    Result<haul::TableSources> sources = haul::openTableSources(app, app.project, project);
    if (!sources.ok())
        return sources.status();
    haul::TableJob job{*sources, app.project, session, progress};
    return offshore::convert(job, offshore::Operation::AllToOffshore, {}, prompter);
}

// The lines whose prices the conversion changes in the project made
// consistent, worked out once on a fresh copy.
const std::vector<qint64>& convertedLines()
{
    static const std::vector<qint64> lines = [] {
        std::vector<qint64> changed;
        pricing::PricingState session;
        NullProgress progress;
        BenchPrompter prompter;
        BenchState app = appState();
        QSqlDatabase project = generated().openFreshCopy(kConnection);
        if (project.isValid() && makeConsistent(project, session, progress).ok()) {
            Result<std::vector<qint64>> found = projectgen::linesChangedBy(
                project, [&] { return convertAll(app, project, session, progress, prompter); });
            if (found.ok())
                changed = std::move(*found);
        }
        db::closeAll();
        return changed;
    }();
    return lines;
}

void BM_BareReadRewrite(benchmark::State& state)
{
    const std::vector<qint64>& written = convertedLines();
    if (written.empty()) {
        state.SkipWithError("the conversion changed no line");
        return;
    }
    projectgen::runBareReadRewrite(state, generated(), kConnection, written);
}

void BM_ConvertAllToOffshore(benchmark::State& state)
{
    pricing::PricingState session;
    NullProgress progress;
    BenchPrompter prompter;
    for (auto _ : state) {
        state.PauseTiming();
        QSqlDatabase project = generated().openFreshCopy(kConnection, state);
        BenchState app = appState();
        const Status prepared = project.isValid() ? makeConsistent(project, session, progress) : Status::success();
        state.ResumeTiming();
        if (!project.isValid())
            break;
        if (!prepared.ok()) {
            state.SkipWithError(prepared.text().toUtf8().constData());
            break;
        }

        Status status = convertAll(app, project, session, progress, prompter);
        if (!status.ok()) {
            state.SkipWithError(status.text().toUtf8().constData());
            break;
        }
    }
    state.counters["tables"] = generated().tables();
}

BENCHMARK(BM_BareReadRewrite)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ConvertAllToOffshore)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    RatioReporter reporter("BM_BareReadRewrite", "BM_ConvertAllToOffshore", "offshore conversion / bare read-and-rewrite", goals::kWholeProjectPass);
    const int exitCode = runBenchmarks(argc, argv, reporter);
    db::closeAll();
    return exitCode;
}
