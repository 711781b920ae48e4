// Opening the largest project in the compilation window against a bare read
// of its estimate tables.
//
// Measured in turn within each iteration:
//   bare:                 open a connection on the result file, read every
//                         column of every `dejg` row in number order, close.
//   open:                 the compilation window's load on the same file:
//                         header and stale flags, the unit-price file and the
//                         base-price library, RenumberEstimateTables, GjbLoad
//                         into TableTotals and the list rows, the list widget
//                         filled and the first table shown; then the window
//                         closed with every connection.
//
// The goal is goals::kCompilationList (bench/goals.h).

#include "app/ui/sgdebz.h"
#include "benchprompter.h"
#include "common/appstate.h"
#include "common/database.h"
#include "estimate/pricing.h"
#include "project/filetasks.h"
#include "project/resultfile.h"
#include "projectgen.h"
#include "goals.h"
#include "ratioreporter.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const QString kCode = QStringLiteral("BIG");


// The generated 512-table project in a working folder with the unit-price file
// and the base-price library, made once per run.
class Files {
public:
    static Files& instance()
    {
        static Files files;
        return files;
    }
    const QString& error() const { return error_; }
    QString programDir() const { return QCoreApplication::applicationDirPath() + QLatin1Char('/'); }
    QString workDir() const { return dir_.path() + QLatin1Char('/'); }
    QString project() const { return resultfile::path(workDir(), kCode); }

private:
    Files()
    {
        Status status = projectgen::generateLargestProject(programDir(), workDir(), kCode, projectgen::benchTables());
        for (const auto& [from, to] : {std::pair{QStringLiteral("zqjgk.mdb"), QStringLiteral("dj0.djk")},
                                       std::pair{QStringLiteral("zqjjk.mdb"), QStringLiteral("zqjjk.mdb")}})
            if (status.ok() && !QFile::copy(programDir() + from, workDir() + to))
                status = Status::failure(QStringLiteral("bench"), QStringLiteral("cannot copy ") + from);
        if (!status.ok())
            error_ = status.text();
    }

    QTemporaryDir dir_;
    QString error_;
};

// The two are measured in turn within each iteration, so that a change of the
// machine's load during the run weighs on both alike; the medians are reported.
// Every column of every `dejg` row in number order; the error text when it failed.
QString bareDejgRead(const QString& path)
{
    int rows = 0;
    Status status;
    {
        Result<QSqlDatabase> file = db::open(filetasks::kProjectDb, path);
        Result<QSqlQuery> query = file.ok() ? db::exec(*file, QStringLiteral("select * from dejg order by gjbxh"))
                                            : Result<QSqlQuery>(file.status());
        if (query.ok()) {
            const int columns = query->record().count();
            while (query->next()) {
                for (int c = 0; c < columns; ++c)
                    benchmark::DoNotOptimize(query->value(c));
                ++rows;
            }
        } else {
            status = query.status();
        }
    }
    db::closeAll();
    if (!status.ok())
        return status.text();
    return rows == projectgen::benchTables() ? QString() : QStringLiteral("the tables were not all read");
}

// The compilation window's load, then its closing; the error text when it failed.
QString openIntoSgdebz(AppState& app, BenchPrompter& prompter, pricing::PricingState& pricing)
{
    auto* window = new sgdebz(app, prompter, pricing);
    const bool loaded = window->loadProject();
    const int rows = window->findChild<QListWidget*>(QStringLiteral("List1"))->count();
    window->close(); // closes every connection
    delete window;
    if (!loaded || rows != projectgen::benchTables() || !prompter.lastMessage.isEmpty())
        return QStringLiteral("the window did not open the project: ") + prompter.lastMessage;
    return QString();
}

void BM_OpenIntoSgdebzAgainstBareRead(benchmark::State& state)
{
    Files& files = Files::instance();
    AppState app;
    app.programDir = files.programDir();
    app.workDir = files.workDir();
    app.projectPath = files.project();
    app.priceLibPath = files.workDir() + QStringLiteral("dj0.djk");
    BenchPrompter prompter;
    pricing::PricingState pricing;
    PairedSamples samples;
    QElapsedTimer timer;
    for (auto _ : state) {
        QString error = files.error();
        if (error.isEmpty()) {
            timer.start();
            error = bareDejgRead(files.project());
            samples.addBare(timer.nsecsElapsed() / 1e6);
        }
        if (error.isEmpty()) {
            timer.start();
            error = openIntoSgdebz(app, prompter, pricing);
            samples.add("open", timer.nsecsElapsed() / 1e6);
        }
        if (!error.isEmpty()) {
            state.SkipWithError(error.toUtf8().constData());
            break;
        }
        state.SetIterationTime(samples.samples("open").back() / 1e3);
    }
    samples.publish(state);
}

BENCHMARK(BM_OpenIntoSgdebzAgainstBareRead)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(300)->Repetitions(1);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    PairedReporter reporter({{"open", "open into sgdebz / bare dejg read", goals::kCompilationList}});
    const int exitCode = runBenchmarks(argc, argv, reporter);
    db::closeAll();
    return exitCode;
}
