// The restore's merges of a backup into libraries the target folder holds,
// against the bare copy of the same rows.
//
//   bare:                in one transaction on the target, with the backup
//                        attached, one INSERT ... SELECT per table of the
//                        backup's rows (in desm and khk the quota numbers
//                        moved up by the target's highest number).
//   merge:               userlibs::mergeSupplementary and
//                        userlibs::mergeSelfQuotas: the journals checked, the
//                        backup attached read only, the codes compared, every
//                        item and quota written in one transaction each.
//
// The backup holds 1,000 self-compiled quotas of 40 lines (one bracketed
// line each) and 2,000 supplementary items (1,000 materials, each with a
// main-material row, and 1,000 ships and machines), all new to the target;
// the target holds as many of its own. The two are measured in turn within
// each of 60 iterations, each from a fresh copy of the target made outside
// the timing. The goal is goals::kWholeProjectPass.

#include "benchprompter.h"
#include "common/database.h"
#include "goals.h"
#include "libraries/userlibraries.h"
#include "ratioreporter.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kQuotas = 1000;
constexpr int kLines = 40;
constexpr int kItems = 1000; // of each kind

// Fills a copy of the masters with `tag`'s items and quotas.
bool fill(const QString& folder, const QString& tag)
{
    const QString program = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    for (const char* name : {"bccl.mdb", "zbdek.mdb"}) {
        const QString path = folder + QString::fromLatin1(name);
        if (!QFile::copy(program + QString::fromLatin1(name), path))
            return false;
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    {
        db::ScopedFile file(folder + QStringLiteral("bccl.mdb"), db::Access::ReadWrite);
        if (!file.ok())
            return false;
        db::Transaction transaction(file.database());
        db::run(file.database(), QStringLiteral("delete from bccltab"));
        db::run(file.database(), QStringLiteral("delete from bccj"));
        db::run(file.database(), QStringLiteral("delete from clfx"));
        for (int i = 1; i <= kItems; ++i) {
            const QString material = QStringLiteral("BC%1%2").arg(tag).arg(i);
            if (!db::run(file.database(),
                         QStringLiteral("insert into bccltab (clbh, clmc, clgg, cldw, cljj, clscj, zc) "
                                        "values (?, ?, 'Q235', 't', 10, 12, 'N')"),
                         {material, QStringLiteral("材料%1").arg(i)})
                     .ok()
                || !db::run(file.database(), QStringLiteral("insert into clfx values (1, ?, ?, 1)"), {i, material}).ok()
                || !db::run(file.database(),
                            QStringLiteral("insert into bccj (cjbh, cjmc, cjgg, cjdw, cjlx, ylfy, cjjj) "
                                           "values (?, ?, '500HP', '艘班', 1, 100, 500)"),
                            {QStringLiteral("BJ%1%2").arg(tag).arg(i), QStringLiteral("船舶%1").arg(i)})
                        .ok())
                return false;
        }
        if (!transaction.commit().ok())
            return false;
    }
    db::ScopedFile file(folder + QStringLiteral("zbdek.mdb"), db::Access::ReadWrite);
    if (!file.ok())
        return false;
    const QStringList deColumns = db::columns(file.database(), QStringLiteral("de"));
    const QStringList xmColumns = db::columns(file.database(), QStringLiteral("xm"));
    QStringList deNames{deColumns.first()};
    QStringList xmNames{xmColumns.first()};
    for (int line = 1; line <= kLines; ++line) {
        deNames << db::ident(deColumns.at(line));
        xmNames << db::ident(xmColumns.at(2 * line - 1));
    }
    QString deMarks = QStringLiteral("?");
    QString xmMarks = QStringLiteral("?");
    for (int line = 1; line <= kLines; ++line) {
        deMarks += QStringLiteral(", ?");
        xmMarks += QStringLiteral(", ?");
    }
    const QString insertDe = QStringLiteral("insert into de (%1) values (%2)").arg(deNames.join(QStringLiteral(", ")), deMarks);
    const QString insertXm = QStringLiteral("insert into xm (%1) values (%2)").arg(xmNames.join(QStringLiteral(", ")), xmMarks);
    db::Transaction transaction(file.database());
    for (const char* table : {"desm", "de", "xm", "khk"})
        db::run(file.database(), QStringLiteral("delete from ") + QString::fromLatin1(table));
    for (int n = 1; n <= kQuotas; ++n) {
        QVariantList values{n};
        QVariantList codes{n};
        for (int line = 1; line <= kLines; ++line) {
            values << line * 0.5;
            codes << QStringLiteral("BC%1%2").arg(tag).arg(line);
        }
        if (!db::run(file.database(),
                     QStringLiteral("insert into desm (zbdebh, demc, gcl, gcldw, zjh, debh) values (?, ?, 10, 'm3', 1, 1)"),
                     {n, QStringLiteral("定额%1").arg(n)})
                 .ok()
            || !db::run(file.database(), insertDe, values).ok() || !db::run(file.database(), insertXm, codes).ok()
            || !db::run(file.database(), QStringLiteral("insert into khk (debh, khxh) values (?, 3)"), {n}).ok())
            return false;
    }
    return transaction.commit().ok();
}

class Folders {
public:
    Folders()
    {
        backup = dir.path() + QStringLiteral("/backup/");
        target = dir.path() + QStringLiteral("/target/");
        master = dir.path() + QStringLiteral("/master/");
        for (const QString& folder : {backup, target, master})
            QDir().mkpath(folder);
        if (!fill(backup, QStringLiteral("X")) || !fill(master, QString()))
            error = "cannot prepare the libraries";
    }
    // A fresh target, outside the timing.
    bool reset() const
    {
        for (const char* name : {"bccl.mdb", "zbdek.mdb"}) {
            const QString to = target + QString::fromLatin1(name);
            QFile::remove(to);
            if (!QFile::copy(master + QString::fromLatin1(name), to))
                return false;
        }
        return true;
    }

    QTemporaryDir dir;
    QString backup;
    QString target;
    QString master;
    const char* error = nullptr;
};

Folders& folders()
{
    static Folders f;
    return f;
}

bool bareCopy(const QString& name, const QStringList& statements)
{
    const Folders& f = folders();
    db::ScopedFile file(f.target + name, db::Access::ReadWrite);
    if (!file.ok())
        return false;
    if (!db::run(file.database(), QStringLiteral("attach database ? as bk"), {f.backup + name}).ok())
        return false;
    bool ok = true;
    {
        db::Transaction transaction(file.database());
        for (const QString& statement : statements)
            ok = ok && db::run(file.database(), statement).ok();
        ok = ok && transaction.commit().ok();
    }
    db::run(file.database(), QStringLiteral("detach database bk"));
    return ok;
}

// The floor: one INSERT ... SELECT per table, each library in a transaction.
bool bareInsertSelect()
{
    const QString offset = QString::number(kQuotas);
    return bareCopy(QStringLiteral("bccl.mdb"), {QStringLiteral("insert into bccltab select * from bk.bccltab"),
                                                 QStringLiteral("insert into bccj select * from bk.bccj"),
                                                 QStringLiteral("insert into clfx select * from bk.clfx")})
        && bareCopy(QStringLiteral("zbdek.mdb"),
                    {QStringLiteral("insert into desm select zbdebh + %1, demc, gcl, gcldw, zjh, debh, by1 "
                                    "from bk.desm")
                         .arg(offset),
                     QStringLiteral("insert into de select * from bk.de"),
                     QStringLiteral("insert into xm select * from bk.xm"),
                     QStringLiteral("insert into khk select debh + %1, khxh from bk.khk").arg(offset)});
}

Status merge(Prompter& prompter)
{
    const Folders& f = folders();
    const Status items = userlibs::mergeSupplementary(prompter, f.backup + QStringLiteral("bccl.mdb"),
                                                      f.target + QStringLiteral("bccl.mdb"));
    if (!items.ok())
        return items;
    return userlibs::mergeSelfQuotas(f.backup + QStringLiteral("zbdek.mdb"), f.target + QStringLiteral("zbdek.mdb"));
}

// The floor and the merge in turn within each iteration, each on a fresh copy
// of the target made outside the timing, so that a change of the machine's
// load or of the disk's flush times weighs on both alike.
void BM_Merge(benchmark::State& state)
{
    if (folders().error) {
        state.SkipWithError(folders().error);
        return;
    }
    BenchPrompter prompter;
    PairedSamples samples;
    QElapsedTimer timer;
    for (auto _ : state) {
        if (!folders().reset()) {
            state.SkipWithError("cannot reset the target");
            break;
        }
        timer.start();
        const bool bare = bareInsertSelect();
        samples.addBare(timer.nsecsElapsed() / 1e6);
        if (!bare) {
            state.SkipWithError("the bare copy failed");
            break;
        }
        if (!folders().reset()) {
            state.SkipWithError("cannot reset the target");
            break;
        }
        timer.start();
        const Status merged = merge(prompter);
        samples.add("merge", timer.nsecsElapsed() / 1e6);
        if (!merged.ok()) {
            state.SkipWithError(merged.text().toUtf8().constData());
            break;
        }
        state.SetIterationTime(samples.samples("merge").back() / 1e3);
    }
    state.counters["rows"] = kQuotas * 4 + kItems * 3;
    samples.publish(state);
}

BENCHMARK(BM_Merge)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(60)->Repetitions(1);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    PairedReporter reporter({{"merge", "restore merge / bare INSERT ... SELECT", goals::kWholeProjectPass}});
    const int exitCode = runBenchmarks(argc, argv, reporter);
    db::closeAll();
    return exitCode;
}
