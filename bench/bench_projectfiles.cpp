// The file tasks that copy whole projects, each against the bare I/O of the
// same rows or bytes, measured in turn within each iteration:
//
//   BM_Merge:   "合并到文件1": the tables of a project of half the generated
//               size appended to another of half the size (merge::mergeInto);
//               bare: every `dejg` and `data` row of the source read and
//               inserted into the receiving file with prepared statements,
//               the numbers shifted, in one transaction.
//   BM_SaveAs:  the list's save as (filetasks::saveAs) of the generated
//               project under a new code; bare: a connection on the file,
//               VACUUM INTO a file beside it, closed.
//   BM_Pack:    packing the generated project into an archive, the folder
//               removed afterwards: packing::stage (the result file, its
//               unit-price file and the six user libraries copied into a new
//               folder), packing::writeZip (the archive written, read back and
//               compared) and the staging folder removed; bare: the same files
//               copied into a folder, written into a zip with libarchive at the
//               same (default) compression, the folder removed. Both archives
//               are removed outside the timing.
//
// Every measurement starts from the same files (copied back outside the
// timing). The goal is goals::kWholeProjectPass (bench/goals.h).

#include "benchprompter.h"
#include "common/database.h"
#include "goals.h"
#include "project/filetasks.h"
#include "project/merge.h"
#include "project/packing.h"
#include "project/resultfile.h"
#include "projectgen.h"
#include "ratioreporter.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <archive.h>
#include <archive_entry.h>
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

const QString kCode = QStringLiteral("BIG");

// The working folder: the generated project, two projects of half its size
// and the program's libraries, made once per run.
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
    QString pristineDir() const { return dir_.path() + QStringLiteral("/pristine/"); }
    QString project(const QString& code) const { return resultfile::path(workDir(), code); }

    // The working copy of `code` as generated.
    bool reset(const QString& code)
    {
        db::closeAll();
        QFile::remove(project(code));
        if (!QFile::copy(resultfile::path(pristineDir(), code), project(code))) {
            error_ = QStringLiteral("cannot copy the generated project ") + code;
            return false;
        }
        return true;
    }

private:
    Files()
    {
        QDir().mkpath(workDir());
        QDir().mkpath(pristineDir());
        const int tables = projectgen::benchTables();
        Status status = projectgen::generateLargestProject(programDir(), pristineDir(), kCode, tables);
        for (const QString& code : {QStringLiteral("HA1"), QStringLiteral("HA2")}) {
            if (status.ok())
                status = projectgen::generateLargestProject(programDir(), pristineDir(), code, std::max(1, tables / 2));
        }
        QStringList stock = packing::kLibraries;
        stock << QStringLiteral("qfk.mdb");
        for (const QString& library : stock) {
            if (status.ok() && !QFile::copy(programDir() + library, workDir() + library))
                status = Status::failure(QStringLiteral("bench"), QStringLiteral("cannot copy ") + library);
        }
        if (status.ok() && !QFile::copy(programDir() + QStringLiteral("zqjgk.mdb"), workDir() + QStringLiteral("dj0.djk")))
            status = Status::failure(QStringLiteral("bench"), QStringLiteral("cannot copy the unit-price file"));
        if (!status.ok())
            error_ = status.text();
        for (const QString& code : {kCode, QStringLiteral("HA1"), QStringLiteral("HA2")}) {
            if (error_.isEmpty())
                reset(code);
        }
    }

    QTemporaryDir dir_;
    QString error_;
};

// Answers Yes to the save-as question and gives the new code.
class SaveAsPrompter : public BenchPrompter {
public:
    SaveAsPrompter() : BenchPrompter(QStringLiteral("NEW")) {}
    Answer ask(const QString& text, Buttons, Answer, Icon, const QString&) override
    {
        lastMessage = text;
        return Answer::Yes;
    }
};

QString failureText(const QSqlQuery& query)
{
    return query.lastError().text();
}

// Every row of `table` in `source` inserted into `target` by position, the
// table number in column `numberColumn` shifted by `offset`.
QString copyRows(const QSqlDatabase& source, const QSqlDatabase& target, const QString& table, int numberColumn,
                 int offset)
{
    QSqlQuery read(source);
    read.setForwardOnly(true);
    if (!read.exec(QStringLiteral("select * from %1 order by rowid").arg(table)))
        return failureText(read);
    const int columns = read.record().count();
    QStringList marks;
    for (int c = 0; c < columns; ++c)
        marks << QStringLiteral("?");
    QSqlQuery insert(target);
    if (!insert.prepare(QStringLiteral("insert into %1 values (%2)").arg(table, marks.join(QLatin1Char(',')))))
        return failureText(insert);
    while (read.next()) {
        for (int c = 0; c < columns; ++c)
            insert.bindValue(c, c == numberColumn ? QVariant(read.value(c).toInt() + offset) : read.value(c));
        if (!insert.exec())
            return failureText(insert);
    }
    return QString();
}

QString bareMerge(const QString& receiving, const QString& source)
{
    QString error;
    {
        Result<QSqlDatabase> to = db::open(QStringLiteral("bare-to"), receiving);
        Result<QSqlDatabase> from = db::open(QStringLiteral("bare-from"), source, db::Access::ReadOnly);
        if (!to.ok() || !from.ok())
            return QStringLiteral("cannot open the files to merge");
        db::Transaction transaction(*to, QStringLiteral("bare merge"));
        Result<QVariant> highest = db::scalar(*to, QStringLiteral("select max(gjbxh) from dejg"));
        const int offset = highest.ok() ? highest->toInt() : 0;
        error = copyRows(*from, *to, QStringLiteral("data"), 0, offset);
        if (error.isEmpty())
            error = copyRows(*from, *to, QStringLiteral("dejg"), 3, offset);
        if (error.isEmpty() && !transaction.commit().ok())
            error = QStringLiteral("commit failed");
    }
    db::close(QStringLiteral("bare-to"));
    db::close(QStringLiteral("bare-from"));
    return error;
}

QString bareVacuumInto(const QString& path, const QString& temp)
{
    Status status;
    {
        Result<QSqlDatabase> file = db::open(QStringLiteral("bench-bare"), path);
        status = file.ok() ? db::run(*file, QStringLiteral("vacuum into ?"), {temp}) : file.status();
    }
    db::close(QStringLiteral("bench-bare"));
    return status.ok() ? QString() : status.text();
}

// The files a pack of the generated project holds.
QStringList packedFiles(Files& files)
{
    QStringList paths{files.project(kCode), files.workDir() + QStringLiteral("dj0.djk")};
    for (const QString& library : packing::kLibraries)
        paths << files.workDir() + library;
    return paths;
}

QString barePack(Files& files, const QString& folder, const QString& archivePath)
{
    if (!QDir().mkpath(folder))
        return QStringLiteral("cannot create ") + folder;
    QStringList copies;
    for (const QString& path : packedFiles(files)) {
        const QString copy = folder + QLatin1Char('/') + QFileInfo(path).fileName();
        if (!QFile::copy(path, copy))
            return QStringLiteral("cannot copy ") + path;
        copies << copy;
    }
    archive* zip = archive_write_new();
    archive_write_set_format_zip(zip);
    QString error;
    if (archive_write_open_filename(zip, QFile::encodeName(archivePath).constData()) != ARCHIVE_OK)
        error = QStringLiteral("cannot write the archive");
    for (const QString& copy : copies) {
        if (!error.isEmpty())
            break;
        QFile in(copy);
        if (!in.open(QIODevice::ReadOnly)) {
            error = QStringLiteral("cannot read ") + copy;
            break;
        }
        const QByteArray data = in.readAll();
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, ("pack/" + QFileInfo(copy).fileName().toUtf8()).constData());
        archive_entry_set_size(entry, data.size());
        archive_entry_set_filetype(entry, AE_IFREG);
        archive_entry_set_perm(entry, 0644);
        if (archive_write_header(zip, entry) != ARCHIVE_OK
            || archive_write_data(zip, data.constData(), size_t(data.size())) != data.size())
            error = QStringLiteral("cannot write ") + copy;
        archive_entry_free(entry);
    }
    archive_write_close(zip);
    archive_write_free(zip);
    // A finished archive is flushed with its folder, as the pack must do to
    // survive a power cut.
    for (const QString& flushed : {archivePath, QFileInfo(archivePath).absolutePath()}) {
        const int fd = ::open(QFile::encodeName(flushed).constData(), O_RDONLY);
        if (fd < 0 || ::fsync(fd) != 0)
            error = QStringLiteral("cannot flush ") + flushed;
        if (fd >= 0)
            ::close(fd);
    }
    // The archive stays: like the pack's, it is removed outside the timing.
    QDir(folder).removeRecursively();
    return error;
}

void BM_Merge(benchmark::State& state)
{
    Files& files = Files::instance();
    PairedSamples samples;
    QElapsedTimer timer;
    for (auto _ : state) {
        QString error = files.error();
        if (error.isEmpty() && files.reset(QStringLiteral("HA1"))) {
            timer.start();
            error = bareMerge(files.project(QStringLiteral("HA1")), files.project(QStringLiteral("HA2")));
            samples.addBare(timer.nsecsElapsed() / 1e6);
        }
        if (error.isEmpty() && files.reset(QStringLiteral("HA1"))) {
            timer.start();
            const Status merged = merge::mergeInto(files.project(QStringLiteral("HA1")), files.project(QStringLiteral("HA2")));
            samples.add("merge", timer.nsecsElapsed() / 1e6);
            if (!merged.ok())
                error = merged.text();
        }
        if (!error.isEmpty() || !files.error().isEmpty()) {
            state.SkipWithError((error.isEmpty() ? files.error() : error).toUtf8().constData());
            break;
        }
        state.SetIterationTime(samples.samples("merge").back() / 1e3);
    }
    db::closeAll();
    samples.publish(state);
}

void BM_SaveAs(benchmark::State& state)
{
    Files& files = Files::instance();
    BenchState app;
    app.programDir = files.programDir();
    app.workDir = files.workDir();
    SaveAsPrompter prompter;
    const QString temp = files.workDir() + QStringLiteral("bare.new");
    const QString saved = files.project(QStringLiteral("NEW"));
    PairedSamples samples;
    QElapsedTimer timer;
    for (auto _ : state) {
        QString error = files.error();
        QFile::remove(temp);
        QFile::remove(saved);
        if (error.isEmpty()) {
            timer.start();
            error = bareVacuumInto(files.project(kCode), temp);
            samples.addBare(timer.nsecsElapsed() / 1e6);
        }
        if (error.isEmpty()) {
            timer.start();
            const filetasks::Outcome outcome = filetasks::saveAs(app, prompter, kCode + QStringLiteral(".zq"));
            samples.add("saveas", timer.nsecsElapsed() / 1e6);
            if (outcome != filetasks::Outcome::Done || !QFileInfo::exists(saved))
                error = QStringLiteral("save as failed: ") + prompter.lastMessage;
        }
        if (!error.isEmpty()) {
            state.SkipWithError(error.toUtf8().constData());
            break;
        }
        state.SetIterationTime(samples.samples("saveas").back() / 1e3);
    }
    db::closeAll();
    QFile::remove(temp);
    QFile::remove(saved);
    samples.publish(state);
}

void BM_Pack(benchmark::State& state)
{
    Files& files = Files::instance();
    PairedSamples samples;
    QElapsedTimer timer;
    const QString archives = files.workDir() + QStringLiteral("archives/");
    QDir().mkpath(archives);
    for (auto _ : state) {
        QString error = files.error();
        if (error.isEmpty()) {
            timer.start();
            error = barePack(files, files.workDir() + QStringLiteral("bare"), archives + QStringLiteral("bare.zip"));
            samples.addBare(timer.nsecsElapsed() / 1e6);
            QFile::remove(archives + QStringLiteral("bare.zip"));
        }
        if (error.isEmpty()) {
            std::vector<packing::ProjectEntry> chosen;
            for (const packing::ProjectEntry& entry : packing::listProjects(files.workDir())) {
                if (entry.fileName == kCode + QStringLiteral(".zq"))
                    chosen.push_back(entry);
            }
            timer.start();
            Result<QString> staged =
                packing::stage(files.workDir(), QStringLiteral("pack"), chosen, packing::Staging::ArchivedAndRemoved);
            Status status = staged.ok() ? packing::writeZip(*staged, QStringLiteral("pack"),
                                                            archives + QStringLiteral("pack.zip"))
                                        : staged.status();
            if (status.ok() && !QDir(*staged).removeRecursively())
                status = Status::failure(QStringLiteral("bench"), QStringLiteral("cannot remove the staging folder"));
            samples.add("pack", timer.nsecsElapsed() / 1e6);
            QFile::remove(archives + QStringLiteral("pack.zip"));
            if (!status.ok())
                error = status.text();
            else if (chosen.size() != 1)
                error = QStringLiteral("the project was not listed for packing");
        }
        if (!error.isEmpty()) {
            state.SkipWithError(error.toUtf8().constData());
            break;
        }
        state.SetIterationTime(samples.samples("pack").back() / 1e3);
    }
    samples.publish(state);
}

BENCHMARK(BM_Merge)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20)->Repetitions(1);
BENCHMARK(BM_SaveAs)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20)->Repetitions(1);
BENCHMARK(BM_Pack)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20)->Repetitions(1);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    PairedReporter reporter({{"merge", "merge / bare row copy", goals::kWholeProjectPass},
                             {"saveas", "save as / bare VACUUM INTO", goals::kWholeProjectPass},
                             {"pack", "pack / bare copy and zip", goals::kWholeProjectPass}});
    const int exitCode = runBenchmarks(argc, argv, reporter);
    db::closeAll();
    return exitCode;
}
