// The resource analysis of the largest project against a bare read of its
// estimate lines.
//
//   BM_BareReadLines:       read every `data` row the analysis reads (table,
//                           code, consumption, bracket, kind, three prices)
//                           in table and line order, and write as many rows
//                           into `gllist` and `gllist1` as the analysis
//                           writes (counted once, outside the timing), in one
//                           transaction.
//   BM_AnalyseResources:    AnalyseResources: the lines read once, names and
//                           classes from the libraries, shift prices of the
//                           supplementary items into the unit-price file,
//                           gllist and gllist1 rebuilt and the analysis
//                           marked current, in one transaction.
//
// Each iteration starts from a fresh copy of the generated file (copied
// outside the timing) with every connection closed, so both open their files
// anew. The goal is goals::kWholeProjectPass (bench/goals.h).

#include "analysis/resourceanalysis.h"
#include "common/database.h"
#include "freshcopies.h"
#include "goals.h"
#include "projectgen.h"
#include "ratioreporter.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include <map>

namespace {

const QString kConnection = QStringLiteral("ProjectDb");

projectgen::GeneratedProject& generated()
{
    static projectgen::GeneratedProject project(projectgen::kLibraryStock);
    return project;
}

// The rows the analysis writes into gllist and gllist1, counted after one
// run on a fresh copy (outside the timing).
const std::map<QString, int>& listRows(QString& error)
{
    static std::map<QString, int> rows;
    static QString failure;
    static bool counted = false;
    if (!counted) {
        counted = true;
        QSqlDatabase project = generated().openFreshCopy(kConnection);
        BenchState app = generated().appState();
        Status status = project.isValid() ? analysis::AnalyseResources(project, app, app.project)
                                          : Status::failure(QStringLiteral("bench"), generated().error());
        for (const QString& table : {QStringLiteral("gllist"), QStringLiteral("gllist1")}) {
            Result<int> count = status.ok() ? projectgen::rowCount(project, table) : Result<int>(status);
            if (count.ok())
                rows[table] = *count;
            else
                status = count.status();
        }
        failure = status.text();
    }
    error = failure;
    return rows;
}

void BM_BareReadLines(benchmark::State& state)
{
    QString error;
    const std::map<QString, int>& rows = listRows(error);
    for (auto _ : state) {
        state.PauseTiming();
        QSqlDatabase project = error.isEmpty() ? generated().openFreshCopy(kConnection, state) : QSqlDatabase();
        state.ResumeTiming();
        if (!project.isValid())
            break;
        db::Transaction transaction(project, QStringLiteral("bare read and write"));
        QSqlQuery lines(project);
        lines.setForwardOnly(true);
        if (!lines.exec(QStringLiteral("select gjbxh, ljbh, de, kh, delx, jj, scj, bxj from data "
                                       "order by gjbxh, ljsx, rowid"))) {
            error = lines.lastError().text();
            break;
        }
        qint64 read = 0;
        while (lines.next()) {
            const QString code = lines.value(1).toString();
            benchmark::DoNotOptimize(code);
            benchmark::DoNotOptimize(lines.value(0).toInt() + lines.value(2).toDouble() + lines.value(3).toInt()
                                     + lines.value(4).toInt() + lines.value(5).toDouble() + lines.value(6).toDouble()
                                     + lines.value(7).toDouble());
            ++read;
        }
        for (const auto& [table, count] : rows) {
            if (Status written = projectgen::rewriteRows(project, table, count); !written.ok())
                error = written.text();
        }
        if (error.isEmpty() && !transaction.commit().ok())
            error = QStringLiteral("commit failed");
        if (!error.isEmpty())
            break;
        state.counters["rows"] = static_cast<double>(read);
    }
    if (!error.isEmpty())
        state.SkipWithError(error.toUtf8().constData());
}

void BM_AnalyseResources(benchmark::State& state)
{
    BenchState app = generated().appState();
    timeOnFreshCopies(state, generated(), kConnection,
                      [&app](const QSqlDatabase& project) { return analysis::AnalyseResources(project, app, app.project); });
    state.counters["tables"] = generated().tables();
}

BENCHMARK(BM_BareReadLines)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AnalyseResources)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    RatioReporter reporter("BM_BareReadLines", "BM_AnalyseResources", "analysis / bare read of the lines", goals::kWholeProjectPass);
    const int exitCode = runBenchmarks(argc, argv, reporter);
    db::closeAll();
    return exitCode;
}
