// Saving one changed price in the unit-price window on the largest project,
// against the bare cost of touching its rows.
//
//   BM_BareReadRewrite:  read every `data` row, rewrite every `dejg` row, in
//                        one transaction (the floor of bench_pricing).
//   BM_SaveOnePrice:     the window's save after the market price of labour
//                        was changed: the lines of its row written (the
//                        offshore ones with their factor), gllist, every
//                        table re-priced (mixes at all three prices,
//                        percentage lines, the twelve amounts), the bill
//                        items and both stale flags, in one transaction.
//
// Outside the timing each iteration takes a fresh copy of the generated file,
// gives labour one price throughout (sheltered lines 85.30, offshore lines
// 93.83 = 85.30 x 1.1), re-prices it once so that it is consistent as a
// project in use is, and lists its rows as the window does on opening. So
// the changed row holds a line in every one of the 512 tables. The goal is
// goals::kWholeProjectPass (bench/goals.h).

#include "analysis/unitprices.h"
#include "common/database.h"
#include "common/progress.h"
#include "estimate/pricing.h"
#include "estimate/repricing.h"
#include "estimate/subworks.h"
#include "goals.h"
#include "projectgen.h"
#include "ratioreporter.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

const QString kConnection = QStringLiteral("ProjectDb");

projectgen::GeneratedProject& generated()
{
    static projectgen::GeneratedProject project(projectgen::kLibraryStock);
    return project;
}

void BM_BareReadRewrite(benchmark::State& state)
{
    projectgen::runBareReadRewrite(state, generated(), kConnection);
}

// One labour price throughout, every table consistent with its lines.
Status prepareProject(const QSqlDatabase& project, pricing::PricingState& pricing)
{
    NullProgress progress;
    db::Transaction transaction(project, QStringLiteral("prepare the project"));
    Status status = db::run(project, QStringLiteral("update data set jj=85.3, scj=85.3, bxj=85.3 "
                                                    "where ljbh='50-  1- 1' and wh=0"));
    if (status.ok())
        status = db::run(project, QStringLiteral("update data set jj=93.83, scj=93.83, bxj=93.83 "
                                                 "where ljbh='50-  1- 1' and wh=1"));
    if (status.ok())
        status = pricing::RepriceProject(project, pricing, progress, pricing::MixPrices::AllPrices).status();
    if (status.ok())
        status = transaction.commit();
    return status;
}

void BM_SaveOnePrice(benchmark::State& state)
{
    BenchState app;
    app.programDir = generated().programDir();
    app.workDir = generated().workDir();
    app.project.priceLibPath = app.workDir + QStringLiteral("dj0.djk");
    app.project.worksClass = 1;
    pricing::PricingState pricing;
    NullProgress progress;
    for (auto _ : state) {
        state.PauseTiming();
        QSqlDatabase project = generated().openFreshCopy(kConnection, state);
        if (!project.isValid())
            break;
        Status prepared = prepareProject(project, pricing);
        Result<unitprices::PriceSheet> sheet = prepared.ok() ? unitprices::LoadPriceSheet(project, app, app.project) : prepared;
        if (!sheet.ok()) {
            state.SkipWithError(sheet.status().text().toUtf8().constData());
            break;
        }
        unitprices::PriceRow& labour = sheet->rows.front();
        if (!labour.labour || labour.tables != QStringLiteral("1-%1").arg(generated().tables())) {
            state.SkipWithError("labour is not listed at one price in every table");
            break;
        }
        labour.prices[unitprices::Market] = 92.5;
        state.ResumeTiming();

        Status saved = unitprices::SavePriceSheet(project, app, app.project, pricing, *sheet, progress);
        state.PauseTiming();
        if (!saved.ok()) {
            state.SkipWithError(saved.text().toUtf8().constData());
            break;
        }
        // Every table's labour line took the new price, x 1.1 where offshore.
        Result<QVariant> written = db::scalar(project, QStringLiteral("select count(*) from data where "
                                                                      "ljbh='50-  1- 1' and scj in (92.5, 101.75)"));
        if (!written.ok() || written->toInt() != generated().tables()) {
            state.SkipWithError("the labour lines did not take the new price");
            break;
        }
        state.ResumeTiming();
    }
    state.counters["tables"] = generated().tables();
}

BENCHMARK(BM_BareReadRewrite)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveOnePrice)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    RatioReporter reporter("BM_BareReadRewrite", "BM_SaveOnePrice", "unit-price save / bare read-and-rewrite", goals::kWholeProjectPass);
    const int exitCode = runBenchmarks(argc, argv, reporter);
    db::closeAll();
    return exitCode;
}
