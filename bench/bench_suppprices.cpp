// A supplementary material's market price written into 300 region files,
// against the bare cost of touching one row in each of them.
//
//   BM_BareUpdateEach:  for each of the 300 files, open it, update one cljg
//                       row, close it (each update its own implicit
//                       transaction).
//   BM_SaveMaterial:    the modify dialog's save of a material: its library
//                       rows, then the market price into every region file
//                       (each file remembered for putting back, written in a
//                       transaction of its own), then the library's commit.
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
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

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

void BM_BareUpdateEach(benchmark::State& state)
{
    if (folder().error) {
        state.SkipWithError(folder().error);
        return;
    }
    double price = 100;
    for (auto _ : state) {
        price += 1;
        for (const QString& name : folder().names) {
            db::ScopedFile file(folder().path() + name, db::Access::ReadWrite);
            if (!file.ok() || !db::run(file.database(), QStringLiteral("update cljg set clscj=? where clbh=?"),
                                       {price, QStringLiteral("BC001")})
                                   .ok()) {
                state.SkipWithError("a bare update failed");
                return;
            }
        }
    }
    state.counters["files"] = kFiles;
}

void BM_SaveMaterial(benchmark::State& state)
{
    if (folder().error) {
        state.SkipWithError(folder().error);
        return;
    }
    db::ScopedFile library(folder().path() + QStringLiteral("bccl.mdb"), db::Access::ReadWrite);
    if (!library.ok()) {
        state.SkipWithError("cannot open bccl.mdb");
        return;
    }
    supplib::MaterialEntry entry;
    entry.code = QStringLiteral("BC001");
    entry.name = QStringLiteral("橡胶止水带");
    entry.unit = QStringLiteral("m");
    entry.detail = QStringLiteral("651型");
    entry.basePrice = 85;
    double price = 100;
    for (auto _ : state) {
        entry.marketPrice = (price += 1);
        Result<int> saved = supplib::changeMaterial(library.database(), folder().path(), entry.code, entry);
        if (!saved.ok() || *saved != kFiles) {
            state.SkipWithError(saved.ok() ? "not every region file was written" : saved.status().text().toUtf8().constData());
            return;
        }
    }
    state.counters["files"] = kFiles;
}

BENCHMARK(BM_BareUpdateEach)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveMaterial)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    RatioReporter reporter("BM_BareUpdateEach", "BM_SaveMaterial", "material save / bare update of each file",
                           goals::kWholeProjectPass);
    const int exitCode = runBenchmarks(argc, argv, reporter);
    db::closeAll();
    return exitCode;
}
