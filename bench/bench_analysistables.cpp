// The preparation passes of the resource-analysis reports over the generated
// project, each against the bare I/O of the same rows.
//
//   bare:             the rows the pass reads (every row of the analysis,
//                     `gllist` and `gllist1`, with all its columns; for the
//                     passes that work from the estimate lines, those lines
//                     and table heads with the columns they take), the pass's
//                     tables emptied and as many rows written into them as
//                     the pass writes (counted once, outside the timing), in
//                     one transaction.
//   pass:             the pass (analysis/reporttables.h) that fills the
//                     table, at the market price where it asks for one.
//
// The project's tables are given prices, a fee run and the resource analysis
// made once before the timing; the passes change only their own tables, so
// every iteration works on the same file. The two are measured in turn
// within each of 100 iterations; each pass prints the ratio of the medians;
// the goal is goals::kWholeProjectPass (bench/goals.h).

#include "analysis/reporttables.h"
#include "analysis/resourceanalysis.h"
#include "common/database.h"
#include "goals.h"
#include "projectgen.h"
#include "ratioreporter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

const QString kConnection = QStringLiteral("ProjectDb");

projectgen::GeneratedProject& generated()
{
    static projectgen::GeneratedProject project(projectgen::kLibraryStock);
    return project;
}

const BenchState& appState()
{
    static const BenchState app = generated().appState();
    return app;
}

QSqlDatabase analysedProject(benchmark::State& state)
{
    return generated().openPrepared(kConnection, projectgen::Preparation::FeesAndAnalysis, state);
}

// What most passes read: the whole resource analysis.
const QStringList kAnalysisRows = {QStringLiteral("select * from gllist order by rowid"),
                                   QStringLiteral("select * from gllist1 order by rowid")};

struct Pass {
    const char* table; // the table it fills, naming the benchmark
    QStringList written;
    std::function<Status(const QSqlDatabase&)> run;
    QStringList read = kAnalysisRows; // the queries of the rows it reads
};

template <typename T>
Status statusOf(const Result<T>& result)
{
    return result.status();
}

std::vector<Pass> passes()
{
    return {
        {"glqd", {"glqd"}, [](const QSqlDatabase& p) { return analysis::BuildLabourMaterialList(p, appState(), appState().project); }},
        {"cjqd", {"cjqd"}, [](const QSqlDatabase& p) { return analysis::BuildVesselList(p); }},
        {"clsyk_labour", {"clsyk"},
         [](const QSqlDatabase& p) { return analysis::BuildLabourMaterialPriceTable(p, appState(), appState().project); }},
        {"clsyk_vessels", {"clsyk"}, [](const QSqlDatabase& p) { return analysis::BuildVesselPriceTable(p, appState(), appState().project); }},
        {"clsyk_all", {"clsyk"}, [](const QSqlDatabase& p) { return analysis::BuildAllUnitPriceTable(p, appState(), appState().project); }},
        {"clzhfx", {"clzhfx", "gljfxb"},
         [](const QSqlDatabase& p) { return analysis::BuildMainMaterialAnalysis(p, appState(), appState().project); },
         {QStringLiteral("select gjbxh, ljbh from data order by gjbxh, ljsx, rowid")}},
        {"fhclb", {"fhclb"}, [](const QSqlDatabase& p) { return statusOf(analysis::BuildCompositeMaterialPrices(p)); }},
        {"cgb", {"cgb"}, [](const QSqlDatabase& p) { return statusOf(analysis::BuildMainResults(p)); }},
        {"zcsyk", {"zcsyk"},
         [](const QSqlDatabase& p) { return statusOf(analysis::BuildMainMaterialSummary(p, appState(), appState().project)); }},
        {"cjtotal", {"cjtotal"}, [](const QSqlDatabase& p) { return statusOf(analysis::BuildVesselSummary(p)); },
         {QStringLiteral("select gjbxh, degcl, degclsl, tzxs from dejg order by rowid"),
          QStringLiteral("select * from gllist order by rowid"),
          QStringLiteral("select gjbxh, ljbh, de from data order by gjbxh, ljsx, rowid")}},
    };
}

// The rows a pass leaves in each of its tables, counted after one run.
std::map<QString, int> rowsWritten(const QSqlDatabase& project, const Pass& pass, QString& error)
{
    std::map<QString, int> rows;
    if (Status done = pass.run(project); !done.ok()) {
        error = done.text();
        return rows;
    }
    for (const QString& table : pass.written) {
        Result<int> count = projectgen::rowCount(project, table);
        rows[table] = count.ok() ? *count : 0;
    }
    return rows;
}

QString bareReadWrite(const QSqlDatabase& project, const QStringList& sources, const std::map<QString, int>& rows)
{
    db::Transaction transaction(project, QStringLiteral("bare read and write"));
    for (const QString& source : sources) {
        QSqlQuery read(project);
        read.setForwardOnly(true);
        if (!read.exec(source))
            return read.lastError().text();
        const int columns = read.record().count();
        while (read.next()) {
            for (int c = 0; c < columns; ++c)
                benchmark::DoNotOptimize(read.value(c));
        }
    }
    for (const auto& [table, count] : rows) {
        if (Status written = projectgen::rewriteRows(project, table, count); !written.ok())
            return written.text();
    }
    return transaction.commit().ok() ? QString() : QStringLiteral("commit failed");
}

// The floor and the pass in turn within each iteration, so that a change of
// the machine's load or of the disk's flush times weighs on both alike: the
// passes are a few milliseconds, most of it the commit's flush.
void runPaired(benchmark::State& state, const Pass& pass)
{
    const QSqlDatabase project = analysedProject(state);
    if (!project.isValid())
        return;
    QString error;
    const std::map<QString, int> rows = rowsWritten(project, pass, error);
    PairedSamples samples;
    QElapsedTimer timer;
    for (auto _ : state) {
        if (error.isEmpty()) {
            timer.start();
            error = bareReadWrite(project, pass.read, rows);
            samples.addBare(timer.nsecsElapsed() / 1e6);
        }
        if (error.isEmpty()) {
            timer.start();
            const Status done = pass.run(project);
            samples.add(pass.table, timer.nsecsElapsed() / 1e6);
            if (!done.ok())
                error = done.text();
        }
        if (!error.isEmpty()) {
            state.SkipWithError(error.toUtf8().constData());
            break;
        }
        state.SetIterationTime(samples.samples(pass.table).back() / 1e3);
    }
    state.counters["tables"] = generated().tables();
    samples.publish(state);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::vector<PairedLine> lines;
    for (const Pass& pass : passes()) {
        const std::string name = std::string("BM_Paired/") + pass.table;
        benchmark::RegisterBenchmark(name.c_str(), [pass](benchmark::State& s) { runPaired(s, pass); })
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(100)
            ->Repetitions(1);
        lines.push_back({pass.table, std::string(pass.table) + " / bare read and write", goals::kWholeProjectPass});
    }
    PairedReporter reporter(std::move(lines));
    const int exitCode = runBenchmarks(argc, argv, reporter);
    db::closeAll();
    return exitCode;
}
