// Resetting every changed mix of a mix library with 500 rows in hntxgk (500
// mixes spread over the eleven family tables, each changed), against the
// floor of the same run.
//
//   bare:   in one transaction over hntsj.mdb, with prepared statements:
//           the 500 hntxgk rows read, the 500 family rows updated (ratio,
//           cement, sand code, xg) by their codes and the 500 hntxgk rows
//           deleted.
//   reset:  mixlib::resetAll: hntxgk read, each mix restored in the table of
//           its family, its hntxgk row deleted, in one transaction.
//
// Before each of the two the 500 hntxgk rows are written back and the
// mixes' base prices set to 1 in the three base-price libraries (outside the
// timing); after each the prices are summed, and the run fails when either
// wrote a base price: a reset leaves them as the last edit left them.
// The two are measured in turn within each iteration; the medians are
// reported.

#include "common/database.h"
#include "libraries/mixlibrary.h"
#include "goals.h"
#include "ratioreporter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cmath>
#include <map>

#include <benchmark/benchmark.h>

namespace {

constexpr int kMixes = 500;
const char* const kLibraries[] = {"zqjjk.mdb", "zqjjk3.mdb", "zqjjk4.mdb"};
const char* const kAliases[] = {"jjk1", "jjk3", "jjk4"};

struct Mix {
    QString code;
    QString table;
};

class Library {
public:
    static Library& instance()
    {
        static Library library;
        return library;
    }
    const QString& error() const { return error_; }
    const QSqlDatabase& database() const { return database_; }
    QString folder() const { return dir_.path() + QLatin1Char('/'); }
    const std::vector<Mix>& mixes() const { return mixes_; }

    // The changed record of every mix written back, and its base price set
    // to 1 in the three libraries, so that each pass writes every price anew.
    QString markChanged()
    {
        if (QString attached = attach(); !attached.isEmpty())
            return attached;
        QString error;
        {
            db::Transaction transaction(database_);
            QSqlQuery insert(database_);
            insert.prepare(QStringLiteral("INSERT INTO hntxgk (hntbh, shb, clyl, clbh, tld, gl) VALUES (?, 0.5, 0.3, ' 4-  1- 8', '30', 0)"));
            for (const Mix& mix : mixes_) {
                insert.bindValue(0, mix.code);
                if (!insert.exec())
                    error = QStringLiteral("hntxgk insert failed");
            }
            for (const char* alias : kAliases)
                if (!db::run(database_, QStringLiteral("UPDATE %1.nhcl SET cljj = 1 WHERE clmc = '生成的混凝土'").arg(QLatin1String(alias))).ok())
                    error = QStringLiteral("nhcl not marked");
            if (error.isEmpty() && !transaction.commit().ok())
                error = QStringLiteral("commit failed");
        }
        detach();
        return error;
    }

    // The sum of the mixes' base prices in the three libraries.
    double writtenPrices()
    {
        if (!attach().isEmpty())
            return -1;
        double sum = 0;
        for (const char* alias : kAliases) {
            Result<QVariant> total = db::scalar(
                database_, QStringLiteral("SELECT total(cljj) FROM %1.nhcl WHERE clmc = '生成的混凝土'").arg(QLatin1String(alias)));
            sum += total.ok() ? total->toDouble() : -1e9;
        }
        detach();
        return sum;
    }

    QString attach()
    {
        for (int i = 0; i < 3; ++i)
            if (!db::run(database_, QStringLiteral("ATTACH DATABASE ? AS %1").arg(QLatin1String(kAliases[i])),
                         {folder() + QLatin1String(kLibraries[i])})
                     .ok())
                return QStringLiteral("attach failed");
        return QString();
    }
    void detach()
    {
        for (const char* alias : kAliases)
            db::run(database_, QStringLiteral("DETACH DATABASE %1").arg(QLatin1String(alias)));
    }

private:
    Library()
    {
        const QString programDir = QCoreApplication::applicationDirPath() + QLatin1Char('/');
        for (const char* file : {"hntsj.mdb", "zqjjk.mdb", "zqjjk3.mdb", "zqjjk4.mdb", "bccl.mdb"}) {
            const QString path = folder() + QLatin1String(file);
            QFile::copy(programDir + QLatin1String(file), path);
            QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        }
        Result<QSqlDatabase> opened = db::open(QStringLiteral("BenchMix"), folder() + QStringLiteral("hntsj.mdb"));
        if (!opened.ok()) {
            error_ = opened.status().text();
            return;
        }
        database_ = *opened;
        if (QString attached = attach(); !attached.isEmpty()) {
            error_ = attached;
            return;
        }
        {
            db::Transaction transaction(database_);
            if (!db::run(database_, QStringLiteral("DELETE FROM hntxgk")).ok())
                error_ = QStringLiteral("hntxgk not emptied");
            // 500 mixes over the twenty families, each in its family's table
            // and in the three libraries.
            for (int i = 0; i < kMixes && error_.isEmpty(); ++i) {
                const mixlib::ListEntry& family = mixlib::listEntries()[static_cast<size_t>(i % mixlib::kConcreteFamilies)];
                Mix mix{QStringLiteral("%1-%2").arg(QLatin1String(family.prefix)).arg(100 + i / 20, 2),
                        QString::fromLatin1(family.table)};
                if (!db::run(database_,
                             QStringLiteral("INSERT INTO %1 (bh, hntmc, shb, snbh, sn, shibh, shi, zcsbh, zcs, shuibh, shui, xg) "
                                            "VALUES (?, '生成的混凝土', 0.45, ' 4-  1- 8', 0.34, ' 5- 49-30', 0.85, ' 5- 10- 1', "
                                            "0.45, '24- 41- 1', 0.15, 1)")
                                 .arg(mix.table),
                             {mix.code})
                         .ok())
                    error_ = QStringLiteral("family insert failed");
                for (const char* alias : kAliases)
                    if (!db::run(database_,
                                 QStringLiteral("INSERT INTO %1.nhcl (clbh, clmc, cldw, clsm, cljj) VALUES (?, '生成的混凝土', '方', 'C30', 1)")
                                     .arg(QLatin1String(alias)),
                                 {mix.code})
                             .ok())
                        error_ = QStringLiteral("nhcl insert failed");
                mixes_.push_back(mix);
            }
            if (error_.isEmpty() && !transaction.commit().ok())
                error_ = QStringLiteral("commit failed");
        }
        detach();
    }

    QTemporaryDir dir_;
    QSqlDatabase database_;
    std::vector<Mix> mixes_;
    QString error_;
};

// The floor: in one transaction with prepared statements, the hntxgk rows
// read, each family row updated by code with its first ratio and cement, and
// the hntxgk rows deleted.
QString bare(Library& library)
{
    const QSqlDatabase& database = library.database();
    QString error;
    db::Transaction transaction(database);
    struct Changed {
        qlonglong row;
        QString code;
        QVariant ratio;
        QVariant cement;
    };
    std::vector<Changed> changed;
    {
        QSqlQuery read(database);
        if (!read.exec(QStringLiteral("SELECT rowid, hntbh, shb, clyl FROM hntxgk")))
            return QStringLiteral("hntxgk not read");
        while (read.next())
            changed.push_back({read.value(0).toLongLong(), read.value(1).toString(), read.value(2), read.value(3)});
    }
    std::map<QString, QSqlQuery> updates;
    QSqlQuery remove(database);
    remove.prepare(QStringLiteral("DELETE FROM hntxgk WHERE rowid = ?"));
    for (const Changed& mix : changed) {
        const mixlib::ListEntry* family = mixlib::familyOfCode(mix.code);
        if (!family)
            return QStringLiteral("no family for ") + mix.code;
        const QString table = QString::fromLatin1(family->table);
        auto [it, added] = updates.try_emplace(table, database);
        if (added)
            it->second.prepare(QStringLiteral("UPDATE %1 SET shb = ?, sn = ?, zcsbh = ?, xg = 0 WHERE bh = ?").arg(table));
        QSqlQuery& update = it->second;
        update.bindValue(0, mix.ratio);
        update.bindValue(1, mix.cement);
        update.bindValue(2, mixlib::resetSandCode(mix.code));
        update.bindValue(3, mix.code);
        if (!update.exec())
            return QStringLiteral("update failed");
        remove.bindValue(0, mix.row);
        if (!remove.exec())
            return QStringLiteral("delete failed");
    }
    if (!transaction.commit().ok())
        error = QStringLiteral("commit failed");
    return error;
}

void BM_ResetAll(benchmark::State& state)
{
    Library& library = Library::instance();
    PairedSamples samples;
    double last = 0;
    QElapsedTimer timer;
    for (auto _ : state) {
        QString error = library.error();
        if (error.isEmpty())
            error = library.markChanged();
        // Every mix's price set to 1 in the three libraries, and left so.
        const double untouched = 3 * kMixes;
        if (error.isEmpty()) {
            timer.start();
            error = bare(library);
            samples.addBare(timer.nsecsElapsed() / 1e6);
            if (error.isEmpty() && std::abs(library.writtenPrices() - untouched) > 1e-6)
                error = QStringLiteral("the floor wrote base prices");
        }
        if (error.isEmpty())
            error = library.markChanged();
        if (error.isEmpty()) {
            timer.start();
            Result<mixlib::ResetAllOutcome> reset = mixlib::resetAll(library.database());
            last = timer.nsecsElapsed() / 1e6;
            samples.add("reset", last);
            if (!reset.ok())
                error = reset.status().text();
            else if (reset->reset != kMixes)
                error = QStringLiteral("reset %1 rows of %2").arg(reset->reset).arg(kMixes);
            else if (const double written = library.writtenPrices(); std::abs(written - untouched) > 1e-6)
                error = QStringLiteral("the reset changed base prices: they sum to %1, not %2").arg(written).arg(untouched);
        }
        if (!error.isEmpty()) {
            state.SkipWithError(error.toUtf8().constData());
            break;
        }
        state.SetIterationTime(last / 1e3);
    }
    samples.publish(state);
}

BENCHMARK(BM_ResetAll)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(25)->Repetitions(1);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    PairedReporter reporter({{"reset", "resetAll of 500 changed mixes / bare reset of 500 mixes",
                              goals::kWholeProjectPass}});
    const int status = runBenchmarks(argc, argv, reporter);
    db::closeAll();
    return status;
}
