// Opening the largest project in the compilation window against a bare read
// of its estimate tables.
//
// Measured in turn within each iteration:
//   bare:                 open a connection on the result file, read what the
//                         load must read (fee flag, header row, bounds of the
//                         line numbers, the kept columns of every `dejg` row
//                         in number order) in one read transaction, close.
//   open:                 the compilation window's load on the same file:
//                         header and stale flags, the unit-price file and the
//                         base-price library, the numbering check, GjbLoad
//                         into TableTotals and the list rows, the list widget
//                         filled and the first table shown; then the window
//                         closed with every connection.
//
// The goal is goals::kCompilationList (bench/goals.h).

#include "app/ui/sgdebz.h"
#include "benchprompter.h"
#include "common/database.h"
#include "estimate/pricing.h"
#include "goals.h"
#include "project/filetasks.h"
#include "project/resultfile.h"
#include "projectgen.h"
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
//
// What the window's load must read, read straight in one read transaction:
// the fee flag, the header row (with the analysis flag), the bounds of the
// line numbers (whether the tables need renumbering) and, in number order,
// every `dejg` row with the columns the list and the side panel keep.
// The error text when it failed.
QString bareLoadRead(const QString& path)
{
    const char* const reads[] = {
        "select qfid from qfhzb1 order by rowid limit 1",
        "select gcdh, gcmc, gcsl, gcjldw, bzr, jhr, bzrq, gys, djdq, gclb, wh, gljfx_id from info order by rowid limit 1",
        "select (select min(gjbxh) from data), (select max(gjbxh) from data)",
        "select debh, demc, gjbxh, degcl, degclsl, delx, dedw, dejj, descj, debxj, jjrgf, jjclf, jjcjf, "
        "scjrgf, scjclf, scjcjf, bxjrgf, bxjclf, bxjcjf, tzxs, wh from dejg order by gjbxh",
    };
    int tableRows = 0;
    Status status;
    {
        Result<QSqlDatabase> file = db::open(filetasks::kProjectDb, path);
        if (!file.ok())
            status = file.status();
        else if (!file->transaction())
            status = Status::failure(QStringLiteral("bench"), QStringLiteral("cannot begin a read transaction"));
        for (const char* sql : reads) {
            if (!status.ok())
                break;
            Result<QSqlQuery> query = db::exec(*file, QString::fromLatin1(sql));
            if (!query.ok()) {
                status = query.status();
                break;
            }
            const int columns = query->record().count();
            int rows = 0;
            for (; query->next(); ++rows)
                for (int c = 0; c < columns; ++c)
                    benchmark::DoNotOptimize(query->value(c));
            tableRows = rows; // the last read is the tables'
        }
        if (file.ok())
            file->rollback();
    }
    db::closeAll();
    if (!status.ok())
        return status.text();
    return tableRows == projectgen::benchTables() ? QString() : QStringLiteral("the tables were not all read");
}

// The compilation window's load, then its closing; the error text when it failed.
QString openIntoSgdebz(BenchState& app, BenchPrompter& prompter, pricing::PricingState& pricing)
{
    auto* window = new sgdebz(app, app.project, app, prompter, pricing);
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
    BenchState app;
    app.programDir = files.programDir();
    app.workDir = files.workDir();
    BenchPrompter prompter;
    pricing::PricingState pricing;
    PairedSamples samples;
    QElapsedTimer timer;
    for (auto _ : state) {
        QString error = files.error();
        if (error.isEmpty()) {
            timer.start();
            error = bareLoadRead(files.project());
            samples.addBare(timer.nsecsElapsed() / 1e6);
        }
        if (error.isEmpty()) {
            // The window's close empties the open project, as a close does.
            app.project.path = files.project();
            app.project.priceLibPath = files.workDir() + QStringLiteral("dj0.djk");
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
    PairedReporter reporter({{"open", "open into sgdebz / bare read of what it loads", goals::kCompilationList}});
    const int exitCode = runBenchmarks(argc, argv, reporter);
    db::closeAll();
    return exitCode;
}
