// Resetting every changed mix of a mix library with 500 rows in hntxgk (500
// mixes spread over the eleven family tables, each changed), against the
// floor of the same run.
//
//   bare:   the 500 family rows updated (ratio, cement, sand code, xg) by
//           their codes and the 500 hntxgk rows deleted, in one transaction.
//   reset:  mixlib::resetAll: hntxgk read, each mix restored in the table of
//           its family, hntxgk emptied, in one transaction.
//
// Before each of the two the 500 hntxgk rows are written back (outside the
// timing). The two are measured in turn within each iteration; the medians
// are reported. The goal: the reset at most three times the floor.

#include "common/database.h"
#include "libraries/mixlibrary.h"
#include "goals.h"
#include "ratioreporter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <map>

#include <benchmark/benchmark.h>

namespace {

constexpr int kMixes = 500;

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
    const std::vector<Mix>& mixes() const { return mixes_; }

    // The changed record of every mix, written back.
    QString markChanged()
    {
        db::Transaction transaction(database_);
        QSqlQuery insert(database_);
        insert.prepare(QStringLiteral("INSERT INTO hntxgk (hntbh, shb, clyl, clbh, tld, gl) VALUES (?, 0.5, 0.3, ' 4-  1- 8', '30', 0)"));
        for (const Mix& mix : mixes_) {
            insert.bindValue(0, mix.code);
            if (!insert.exec())
                return QStringLiteral("hntxgk insert failed");
        }
        return transaction.commit().ok() ? QString() : QStringLiteral("commit failed");
    }

private:
    Library()
    {
        const QString programDir = QCoreApplication::applicationDirPath() + QLatin1Char('/');
        const QString path = dir_.path() + QStringLiteral("/hntsj.mdb");
        QFile::copy(programDir + QStringLiteral("hntsj.mdb"), path);
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        Result<QSqlDatabase> opened = db::open(QStringLiteral("BenchMix"), path);
        if (!opened.ok()) {
            error_ = opened.status().text();
            return;
        }
        database_ = *opened;
        db::Transaction transaction(database_);
        if (!db::run(database_, QStringLiteral("DELETE FROM hntxgk")).ok())
            error_ = QStringLiteral("hntxgk not emptied");
        // 500 mixes over the twenty families, each in its family's table.
        for (int i = 0; i < kMixes && error_.isEmpty(); ++i) {
            const mixlib::ListEntry& family = mixlib::listEntries()[static_cast<size_t>(i % mixlib::kConcreteFamilies)];
            Mix mix{QStringLiteral("%1-%2").arg(QLatin1String(family.prefix)).arg(100 + i / 20, 2),
                    QString::fromLatin1(family.table)};
            if (!db::run(database_,
                         QStringLiteral("INSERT INTO %1 (bh, hntmc, shb, snbh, sn, zcsbh, shui, xg) VALUES (?, '生成的混凝土', 0.45, "
                                        "' 4-  1- 8', 0.34, ' 5- 10- 1', 0.15, 1)")
                             .arg(mix.table),
                         {mix.code})
                     .ok())
                error_ = QStringLiteral("family insert failed");
            mixes_.push_back(mix);
        }
        if (error_.isEmpty() && !transaction.commit().ok())
            error_ = QStringLiteral("commit failed");
    }

    QTemporaryDir dir_;
    QSqlDatabase database_;
    std::vector<Mix> mixes_;
    QString error_;
};

// The floor: the 500 family rows updated by code and the 500 hntxgk rows
// deleted, in one transaction with prepared statements.
QString bare(Library& library)
{
    const QSqlDatabase& database = library.database();
    db::Transaction transaction(database);
    std::map<QString, QSqlQuery> updates;
    for (const Mix& mix : library.mixes()) {
        auto [it, added] = updates.try_emplace(mix.table, database);
        if (added)
            it->second.prepare(
                QStringLiteral("UPDATE %1 SET shb = ?, sn = ?, zcsbh = ?, xg = 0 WHERE bh = ?").arg(mix.table));
        QSqlQuery& update = it->second;
        update.bindValue(0, 0.5);
        update.bindValue(1, 0.3);
        update.bindValue(2, QStringLiteral(" 5-  9- 5"));
        update.bindValue(3, mix.code);
        if (!update.exec())
            return QStringLiteral("update failed");
    }
    QSqlQuery remove(database);
    remove.prepare(QStringLiteral("DELETE FROM hntxgk WHERE hntbh = ?"));
    for (const Mix& mix : library.mixes()) {
        remove.bindValue(0, mix.code);
        if (!remove.exec())
            return QStringLiteral("delete failed");
    }
    return transaction.commit().ok() ? QString() : QStringLiteral("commit failed");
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
        if (error.isEmpty()) {
            timer.start();
            error = bare(library);
            samples.addBare(timer.nsecsElapsed() / 1e6);
        }
        if (error.isEmpty())
            error = library.markChanged();
        if (error.isEmpty()) {
            timer.start();
            Result<int> reset = mixlib::resetAll(library.database());
            last = timer.nsecsElapsed() / 1e6;
            samples.add("reset", last);
            if (!reset.ok())
                error = reset.status().text();
            else if (*reset != kMixes)
                error = QStringLiteral("reset %1 rows").arg(*reset);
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
    PairedReporter reporter({{"reset", "resetAll of 500 changed mixes / bare update of 500 family rows + delete of 500 hntxgk rows",
                              goals::kWholeProjectPass}});
    const int status = runBenchmarks(argc, argv, reporter);
    db::closeAll();
    return status;
}
