// Opening the largest project from the result-file list against the bare
// compaction of the same file.
//
//   bare:           open a connection on the file, VACUUM INTO a temporary
//                   file beside it, close.
//   open:           the list's open: ProbeFeeLibrary, the compaction through
//                   user.new with its atomic rename, the password check, the
//                   unit-price file check, the project globals and ProjectDb;
//                   then the list filled again.
//   with password:  the same for the file protected by a password.
//
// Every measurement starts from the same generated file (copied back outside
// the timing). The goals are goals::kOpen and goals::kOpenWithPassword
// (bench/goals.h).
//
// The order within an iteration (bare, protected, plain) favours neither
// open: the bare VACUUM INTO syncs its output (bare.new) before it returns,
// and QFile::copy syncs the fresh copy before each open, so neither open
// starts with another pass's data unwritten. Timed under strace, the fsync
// of user.new, the rename and the syncs cost the same in both opens, and with
// the order swapped, bare.new removed after the bare pass, or sync(2) before
// every pass the protected open kept its distance to the plain one. What set
// it apart was the worker thread of the key derivation: taking up to 21 ms to
// be scheduled on a loaded machine, it finished up to 4 ms after the open
// needed the verdict. The open now derives the key itself when the worker has
// not begun (password::BackgroundCheck). What remains under load is the
// derivation's own processor time: with a load average of 8 to 12 on 15
// processors the protected open read up to 5 ms above the plain one at 64
// tables without waiting for the verdict at all (the worker had ended; the
// compaction itself ran slower beside it), at 512 tables 1 to 4 ms.

#include "benchprompter.h"
#include "common/database.h"
#include "goals.h"
#include "project/filetasks.h"
#include "project/password.h"
#include "project/resultfile.h"
#include "projectgen.h"
#include "ratioreporter.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const QString kCode = QStringLiteral("BIG");
const QString kPassword = QStringLiteral("geheim");


// The generated project, once unprotected and once protected, made once per run.
class Files {
public:
    static Files& instance()
    {
        static Files files;
        return files;
    }
    const QString& error() const { return error_; }
    QString programDir() const { return QCoreApplication::applicationDirPath() + QLatin1Char('/'); }
    QString workDir() const { return dir_.path() + QStringLiteral("/work/"); }
    QString pristine(bool protectedFile) const
    {
        return dir_.path() + (protectedFile ? QStringLiteral("/locked.zq") : QStringLiteral("/plain.zq"));
    }
    QString workingCopy() const { return resultfile::path(workDir(), kCode); }

    // The working folder holds a fresh copy of the pristine file alone (and
    // the unit-price file the first open made).
    bool reset(bool protectedFile)
    {
        db::closeAll();
        QFile::remove(workingCopy());
        if (!QFile::copy(pristine(protectedFile), workingCopy())) {
            error_ = QStringLiteral("cannot copy the generated project");
            return false;
        }
        return true;
    }

private:
    Files()
    {
        const QString generated = dir_.path() + QLatin1Char('/');
        Status status = projectgen::generateLargestProject(programDir(), generated, kCode, projectgen::benchTables());
        if (status.ok() && !QDir().mkdir(workDir()))
            status = Status::failure(QStringLiteral("bench"), QStringLiteral("cannot create the working folder"));
        if (status.ok() && !QFile::copy(resultfile::path(generated, kCode), pristine(false)))
            status = Status::failure(QStringLiteral("bench"), QStringLiteral("cannot copy the project"));
        if (status.ok() && !QFile::copy(resultfile::path(generated, kCode), pristine(true)))
            status = Status::failure(QStringLiteral("bench"), QStringLiteral("cannot copy the project"));
        if (status.ok()) {
            {
                Result<QSqlDatabase> file = db::open(QStringLiteral("bench-lock"), pristine(true));
                status = file.ok() ? password::set(*file, kPassword) : file.status();
            }
            db::close(QStringLiteral("bench-lock"));
        }
        if (!status.ok())
            error_ = status.text();
    }

    QTemporaryDir dir_;
    QString error_;
};

Status bareVacuumInto(const QString& path, const QString& temp)
{
    Status status;
    {
        Result<QSqlDatabase> file = db::open(QStringLiteral("bench-bare"), path);
        status = file.ok() ? db::run(*file, QStringLiteral("vacuum into ?"), {temp}) : file.status();
    }
    db::close(QStringLiteral("bench-bare"));
    return status;
}

// The list's open and the list filled again; the error text when it failed.
QString openAndList(BenchState& app, BenchPrompter& prompter)
{
    if (filetasks::openProject(app, app.project, prompter, kCode + QStringLiteral(".zq")) != filetasks::Outcome::Done)
        return QStringLiteral("open failed: ") + prompter.lastMessage;
    const std::vector<filetasks::ListRow> rows = filetasks::readList(app.workDir);
    if (rows.size() != 1 || !rows.front().readable)
        return QStringLiteral("the list was not filled");
    benchmark::DoNotOptimize(rows.front().cells);
    return QString();
}

void BM_OpenAgainstBareVacuum(benchmark::State& state)
{
    Files& files = Files::instance();
    BenchState app;
    app.programDir = files.programDir();
    app.workDir = files.workDir();
    BenchPrompter prompter(kPassword);
    const QString temp = files.workDir() + QStringLiteral("bare.new");
    // The three are measured in turn within each iteration.
    PairedSamples samples;
    QElapsedTimer timer;
    for (auto _ : state) {
        QString error = files.error();
        if (error.isEmpty() && files.reset(true)) {
            QFile::remove(temp);
            timer.start();
            const Status bare = bareVacuumInto(files.workingCopy(), temp);
            samples.addBare(timer.nsecsElapsed() / 1e6);
            if (!bare.ok())
                error = bare.text();
        }
        for (bool protectedFile : {true, false}) {
            if (!error.isEmpty() || !files.reset(protectedFile))
                break;
            timer.start();
            error = openAndList(app, prompter);
            samples.add(protectedFile ? "protected" : "open", timer.nsecsElapsed() / 1e6);
        }
        if (!error.isEmpty() || !files.error().isEmpty()) {
            state.SkipWithError((error.isEmpty() ? files.error() : error).toUtf8().constData());
            break;
        }
        state.SetIterationTime(samples.samples("protected").back() / 1e3);
    }
    db::closeAll();
    QFile::remove(temp);
    samples.publish(state);
}

BENCHMARK(BM_OpenAgainstBareVacuum)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(40)->Repetitions(1);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    PairedReporter reporter({{"open", "open / bare VACUUM INTO", goals::kOpen},
                             {"protected", "open with password / bare VACUUM INTO", goals::kOpenWithPassword}});
    const int exitCode = runBenchmarks(argc, argv, reporter);
    db::closeAll();
    return exitCode;
}
