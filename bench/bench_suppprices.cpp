// A supplementary material's market price written into 300 region files,
// against the bare cost of touching one row in each of them.
//
//   bare:  for each of the 300 files, open it, update one cljg row, close
//          it (each update its own implicit transaction).
//   save:  the modify dialog's save of a material: its library rows, then
//          the market price into every region file (in batches of attached
//          files, each committed together with the record of what its files
//          held), then the library's commit, which empties the record.
//
// The two are measured in turn within each of ten iterations, so that a
// change of the machine's load weighs on both alike; the medians are
// reported. Each writes a price the files do not hold yet, so both commit a
// changed page to every file.
//
// The 300 files are the region files dj0.djk .. dj255.djk and 44 further
// names of the same regions with leading zeros (dj000.djk ...), each a copy
// of the template with a row for the material. The goal is
// goals::kWholeProjectPass (bench/goals.h).

#include "common/database.h"
#include "libraries/supplibrary.h"
#include "goals.h"
#include "ratioreporter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kFiles = 300;

class Folder {
public:
    Folder()
    {
        const QString program = QCoreApplication::applicationDirPath() + QLatin1Char('/');
        if (!QFile::copy(program + QStringLiteral("bccl.mdb"), path() + QStringLiteral("bccl.mdb"))) {
            error = "cannot copy bccl.mdb";
            return;
        }
        const QString first = path() + QStringLiteral("dj0.djk");
        if (!QFile::copy(program + QStringLiteral("zqjgk.mdb"), first)) {
            error = "cannot copy zqjgk.mdb";
            return;
        }
        QFile(first).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        {
            db::ScopedFile file(first, db::Access::ReadWrite);
            if (!file.ok() || !db::run(file.database(), QStringLiteral("insert or replace into cljg (clbh, clscj, clbxj) values ('BC001', 98, 90)")).ok()) {
                error = "cannot prepare the region file";
                return;
            }
        }
        for (int n = 1; n < 256; ++n)
            names.append(QStringLiteral("dj%1.djk").arg(n));
        for (int n = 0; n < kFiles - 256; ++n)
            names.append(QStringLiteral("dj0%1.djk").arg(n, 2, 10, QLatin1Char('0')));
        for (const QString& name : names)
            QFile::copy(first, path() + name);
        names.prepend(QStringLiteral("dj0.djk"));
    }
    QString path() const { return dir.path() + QLatin1Char('/'); }

    QTemporaryDir dir;
    QStringList names;
    const char* error = nullptr;
};

Folder& folder()
{
    static Folder f;
    return f;
}

// The floor: each file opened on a plain connection, one cljg row updated,
// the file closed.
QString bareUpdateEach(double price)
{
    const QString connection = QStringLiteral("bench-bare-update");
    QString error;
    for (const QString& name : folder().names) {
        {
            QSqlDatabase file = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
            file.setDatabaseName(folder().path() + name);
            QSqlQuery update(file);
            if (!file.open() || !update.prepare(QStringLiteral("update cljg set clscj=? where clbh=?"))) {
                error = QStringLiteral("a bare update failed");
            } else {
                update.addBindValue(price);
                update.addBindValue(QStringLiteral("BC001"));
                if (!update.exec() || update.numRowsAffected() != 1)
                    error = QStringLiteral("a bare update failed");
            }
            update.finish();
            file.close();
        }
        QSqlDatabase::removeDatabase(connection);
        if (!error.isEmpty())
            return error;
    }
    return QString();
}

void BM_SaveMaterial(benchmark::State& state)
{
    QString error = QString::fromLatin1(folder().error);
    std::unique_ptr<db::ScopedFile> library;
    if (error.isEmpty()) {
        library = std::make_unique<db::ScopedFile>(folder().path() + QStringLiteral("bccl.mdb"), db::Access::ReadWrite);
        if (!library->ok())
            error = QStringLiteral("cannot open bccl.mdb");
    }
    supplib::MaterialEntry entry;
    entry.code = QStringLiteral("BC001");
    entry.name = QStringLiteral("橡胶止水带");
    entry.unit = QStringLiteral("m");
    entry.detail = QStringLiteral("651型");
    entry.basePrice = 85;
    double price = 100;
    PairedSamples samples;
    QElapsedTimer timer;
    double last = 0;
    for (auto _ : state) {
        price += 1;
        if (error.isEmpty()) {
            timer.start();
            error = bareUpdateEach(price);
            samples.addBare(timer.nsecsElapsed() / 1e6);
        }
        if (error.isEmpty()) {
            // Another price than the floor's: SQLite leaves a row that an
            // update would not change unwritten, and the pass would then
            // write nothing.
            entry.marketPrice = price + 0.5;
            timer.start();
            Result<int> saved = supplib::changeMaterial(library->database(), folder().path(), entry.code, entry);
            last = timer.nsecsElapsed() / 1e6;
            samples.add("save", last);
            if (!saved.ok())
                error = saved.status().text();
            else if (*saved != kFiles)
                error = QStringLiteral("not every region file was written");
        }
        if (!error.isEmpty()) {
            state.SkipWithError(error.toUtf8().constData());
            break;
        }
        state.SetIterationTime(last / 1e3);
    }
    state.counters["files"] = kFiles;
    samples.publish(state);
}

BENCHMARK(BM_SaveMaterial)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10)->Repetitions(1);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    PairedReporter reporter({{"save", "material save / bare update of each file", goals::kWholeProjectPass}});
    const int exitCode = runBenchmarks(argc, argv, reporter);
    db::closeAll();
    return exitCode;
}
