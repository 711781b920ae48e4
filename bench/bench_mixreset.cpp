// Resetting every changed mix of a mix library with 500 rows in hntxgk (500
// mixes spread over the eleven family tables, each changed after its first
// state was kept in hntxgyz), against the floor of the same run.
//
//   bare:   the three base-price libraries attached and, in one transaction
//           with prepared statements: the 500 hntxgk rows read, the 500
//           hntxgyz rows read in one query, the 500 family rows updated
//           (name, ratio, cement, sand code, xg) by their codes, the name,
//           grade and price of each mix written in the three libraries, and
//           the 500 hntxgk and 500 hntxgyz rows deleted.
//   reset:  mixlib::resetAll: the same, as the program does it.
//
// Before each of the two every mix is edited as a first edit does it (its
// hntxgk row written, its first state kept, then its family row renamed and
// changed, its name, grade and price changed in the three libraries), outside
// the timing; after each the three libraries must hold every mix under its
// first name and grade at its first price in that library.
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
// Each mix's first price in each library; an edit sets them to 1.
constexpr double kFirstPrices[] = {301, 303, 304};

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

    // Every mix edited as its first edit does it: its hntxgk row written and
    // its first state kept, then its family row renamed and changed and its
    // name, grade and price changed in the three libraries.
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
                if (!mixlib::keepFirstState(database_, mix.code, true, QStringLiteral("bench")).ok())
                    error = QStringLiteral("first state not kept");
                if (!db::run(database_,
                             QStringLiteral("UPDATE %1 SET hntmc = '改过的混凝土', shb = 0.6, sn = 0.35, zcsbh = ' 5- 10- 1', "
                                            "xg = 1 WHERE bh = ?")
                                 .arg(mix.table),
                             {mix.code})
                         .ok())
                    error = QStringLiteral("family row not edited");
            }
            for (const char* alias : kAliases)
                if (!db::run(database_, QStringLiteral("UPDATE %1.nhcl SET clmc = '改过的混凝土', clsm = 'C35', cljj = 1 "
                                                       "WHERE clmc = '生成的混凝土'")
                                            .arg(QLatin1String(alias)))
                         .ok())
                    error = QStringLiteral("nhcl not edited");
            if (error.isEmpty() && !transaction.commit().ok())
                error = QStringLiteral("commit failed");
        }
        detach();
        return error;
    }

    // "" when each library holds every mix under its first name and grade at
    // its first price in that library and no first state is left; else what
    // differs.
    QString checkRestored()
    {
        if (!attach().isEmpty())
            return QStringLiteral("attach failed");
        QString error;
        for (size_t i = 0; i < std::size(kAliases) && error.isEmpty(); ++i) {
            Result<QSqlQuery> read = db::exec(
                database_, QStringLiteral("SELECT count(*), total(cljj) FROM %1.nhcl WHERE clmc = '生成的混凝土' AND clsm = 'C30'")
                               .arg(QLatin1String(kAliases[i])));
            if (!read.ok() || !read->next())
                error = QStringLiteral("nhcl not read");
            else if (read->value(0).toInt() != kMixes || std::abs(read->value(1).toDouble() - kMixes * kFirstPrices[i]) > 1e-6)
                error = QStringLiteral("%1: %2 mixes restored, their prices sum to %3, not %4")
                            .arg(QLatin1String(kLibraries[i]))
                            .arg(read->value(0).toInt())
                            .arg(read->value(1).toDouble())
                            .arg(kMixes * kFirstPrices[i]);
        }
        if (error.isEmpty()) {
            Result<QVariant> left = db::scalar(database_, QStringLiteral("SELECT count(*) FROM hntxgyz"));
            if (!left.ok() || left->toInt() != 0)
                error = QStringLiteral("%1 first states left behind").arg(left.ok() ? left->toInt() : -1);
        }
        detach();
        return error;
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
            // No mix is changed, so none has a first state kept.
            if (db::hasTable(database_, QStringLiteral("hntxgyz"))
                && !db::run(database_, QStringLiteral("DELETE FROM hntxgyz")).ok())
                error_ = QStringLiteral("hntxgyz not emptied");
            // 500 mixes over the twenty families, each in its family's table
            // and in the three libraries, in the state a reset gives back.
            for (int i = 0; i < kMixes && error_.isEmpty(); ++i) {
                const mixlib::ListEntry& family = mixlib::listEntries()[static_cast<size_t>(i % mixlib::kConcreteFamilies)];
                Mix mix{QStringLiteral("%1-%2").arg(QLatin1String(family.prefix)).arg(100 + i / 20, 2),
                        QString::fromLatin1(family.table)};
                if (!db::run(database_,
                             QStringLiteral("INSERT INTO %1 (bh, hntmc, shb, snbh, sn, shibh, shi, zcsbh, zcs, shuibh, shui, xg) "
                                            "VALUES (?, '生成的混凝土', 0.5, ' 4-  1- 8', 0.3, ' 5- 49-30', 0.85, ?, "
                                            "0.45, '24- 41- 1', 0.15, 0)")
                                 .arg(mix.table),
                             {mix.code, mixlib::resetSandCode(mix.code)})
                         .ok())
                    error_ = QStringLiteral("family insert failed");
                for (size_t l = 0; l < std::size(kAliases); ++l)
                    if (!db::run(database_,
                                 QStringLiteral("INSERT INTO %1.nhcl (clbh, clmc, cldw, clsm, cljj) VALUES (?, '生成的混凝土', '方', 'C30', ?)")
                                     .arg(QLatin1String(kAliases[l])),
                                 {mix.code, kFirstPrices[l]})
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

// The floor: the three libraries attached and, in one transaction with
// prepared statements, the hntxgk and hntxgyz rows read, each family row
// updated by code with its first name, ratio and cement, each mix's first
// name, grade and price written in the three libraries, and the hntxgk and
// hntxgyz rows deleted.
QString bare(Library& library)
{
    const QSqlDatabase& database = library.database();
    if (QString attached = library.attach(); !attached.isEmpty())
        return attached;
    QString error = [&]() -> QString {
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
        // By code: the rowid, the family row's name and each library's name,
        // grade and price.
        std::map<QString, QVariantList> firstStates;
        {
            QSqlQuery read(database);
            if (!read.exec(QStringLiteral("SELECT hntbh, rowid, hntmc, clmc1, clsm1, cljj1, clmc3, clsm3, cljj3, clmc4, clsm4, "
                                          "cljj4 FROM hntxgyz")))
                return QStringLiteral("hntxgyz not read");
            while (read.next()) {
                QVariantList values;
                for (int c = 1; c < 12; ++c)
                    values << read.value(c);
                firstStates.emplace(read.value(0).toString(), values);
            }
        }
        std::map<QString, QSqlQuery> updates;
        std::vector<QSqlQuery> prices;
        for (const char* alias : kAliases) {
            prices.emplace_back(database);
            prices.back().prepare(
                QStringLiteral("UPDATE %1.nhcl SET clmc = ?, clsm = ?, cljj = ? WHERE clbh = ?").arg(QLatin1String(alias)));
        }
        QSqlQuery remove(database);
        remove.prepare(QStringLiteral("DELETE FROM hntxgk WHERE rowid = ?"));
        QSqlQuery removeFirst(database);
        removeFirst.prepare(QStringLiteral("DELETE FROM hntxgyz WHERE rowid = ?"));
        for (const Changed& mix : changed) {
            const mixlib::ListEntry* family = mixlib::familyOfCode(mix.code);
            if (!family)
                return QStringLiteral("no family for ") + mix.code;
            const auto first = firstStates.find(mix.code);
            if (first == firstStates.end())
                return QStringLiteral("no first state for ") + mix.code;
            const QVariantList& kept = first->second;
            const QString table = QString::fromLatin1(family->table);
            auto [it, added] = updates.try_emplace(table, database);
            if (added)
                it->second.prepare(QStringLiteral("UPDATE %1 SET hntmc = ?, shb = ?, sn = ?, zcsbh = ?, xg = 0 WHERE bh = ?").arg(table));
            QSqlQuery& update = it->second;
            update.bindValue(0, kept[1]);
            update.bindValue(1, mix.ratio);
            update.bindValue(2, mix.cement);
            update.bindValue(3, mixlib::resetSandCode(mix.code));
            update.bindValue(4, mix.code);
            if (!update.exec())
                return QStringLiteral("update failed");
            for (size_t l = 0; l < prices.size(); ++l) {
                QSqlQuery& price = prices[l];
                for (int c = 0; c < 3; ++c)
                    price.bindValue(c, kept[2 + 3 * static_cast<int>(l) + c]);
                price.bindValue(3, mix.code);
                if (!price.exec())
                    return QStringLiteral("price not written");
            }
            remove.bindValue(0, mix.row);
            removeFirst.bindValue(0, kept[0]);
            if (!remove.exec() || !removeFirst.exec())
                return QStringLiteral("delete failed");
        }
        if (!transaction.commit().ok())
            return QStringLiteral("commit failed");
        return QString();
    }();
    library.detach();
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
        if (error.isEmpty()) {
            timer.start();
            error = bare(library);
            samples.addBare(timer.nsecsElapsed() / 1e6);
            if (error.isEmpty())
                if (QString wrong = library.checkRestored(); !wrong.isEmpty())
                    error = QStringLiteral("the floor: ") + wrong;
        }
        if (error.isEmpty())
            error = library.markChanged();
        if (error.isEmpty()) {
            timer.start();
            Result<mixlib::ResetAllOutcome> reset = mixlib::resetAll(library.database(), library.folder());
            last = timer.nsecsElapsed() / 1e6;
            samples.add("reset", last);
            if (!reset.ok())
                error = reset.status().text();
            else if (reset->reset != kMixes || !reset->unpriced.empty())
                error = QStringLiteral("reset %1 rows of %2, %3 unpriced").arg(reset->reset).arg(kMixes).arg(reset->unpriced.size());
            else if (QString wrong = library.checkRestored(); !wrong.isEmpty())
                error = QStringLiteral("the reset: ") + wrong;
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
