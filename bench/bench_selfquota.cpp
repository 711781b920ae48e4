// The valuation table of a self-compiled library of 1,000 quotas of 40 lines
// (labour, materials, supplementary lines, ships and machines, the material
// and machine percentage lines, a bracketed line each), against the floor of
// the same run.
//
//   bare:    the desm, de and xm rows read (every column), and as many zbgjb
//            rows as the build writes inserted in one transaction.
//   build:   BuildSelfQuotaTable: the library read, every code priced from
//            zqjjk.mdb and bccl.mdb, zbgjb emptied and refilled in one
//            transaction.
//
// The two are measured in turn within each iteration; the medians are
// reported. The goal: the build at most three times the floor.

#include "common/database.h"
#include "goals.h"
#include "libraries/selfquotadraft.h"
#include "libraries/selfquotastore.h"
#include "libraries/selfquotatable.h"
#include "projectgen.h"
#include "ratioreporter.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kQuotas = 1000;
constexpr int kLines = 40;

const char* const kCodes[] = {"50-  1- 1", " 4-  1- 8", " 5-  9- 1", " 5- 49-30", "13-167- 7", "24- 41- 1",
                              "26-  1- 2", "BC001",     " 1-  5- 1", "60-  7- 3", "70-  3- 1", "BJ001",
                              "70-  5-21", "24- 53- 1", " 9- 10- 1", "27- 46- 1", "70- 11-35", "BC002",
                              "50-  1- 3", "70-  2- 3"};

class Library {
public:
    static Library& instance()
    {
        static Library library;
        return library;
    }
    const QString& error() const { return error_; }
    QSqlDatabase database() const { return store_->database(); }
    const selfquota::PriceSources& prices() const { return *prices_; }

private:
    Library()
    {
        const QString programDir = QCoreApplication::applicationDirPath() + QLatin1Char('/');
        state_.workDir = dir_.path() + QLatin1Char('/');
        for (const char* file : {"zbdek.mdb", "zqjjk.mdb", "bccl.mdb"})
            QFile::copy(programDir + QString::fromLatin1(file), state_.workDir + QString::fromLatin1(file));
        Result<selfquota::Store> store = selfquota::Store::open(state_);
        Result<selfquota::PriceSources> prices = selfquota::PriceSources::open(state_);
        if (!store.ok() || !prices.ok()) {
            error_ = store.ok() ? prices.status().text() : store.status().text();
            return;
        }
        store_.emplace(*store);
        prices_.emplace(*prices);
        Status status = db::run(database(), QStringLiteral("delete from desm"));
        for (const char* table : {"de", "xm", "khk"})
            if (status.ok())
                status = db::run(database(), QStringLiteral("delete from %1").arg(QString::fromLatin1(table)));
        db::Transaction transaction(database());
        for (int q = 1; status.ok() && q <= kQuotas; ++q) {
            entry::SelfQuota quota;
            quota.name = QStringLiteral("自编定额%1 预制构件安装（补）").arg(q);
            quota.unitQuantity = q % 3 == 0 ? 100 : 10;
            quota.unit = QStringLiteral("m3");
            for (int i = 0; i < kLines; ++i)
                quota.lines.push_back({QString::fromLatin1(kCodes[(q + i) % 20]), 0.125 * (i + 1), i == 7, QString()});
            Result<int> created = store_->create(quota);
            status = created.status();
        }
        if (status.ok())
            status = transaction.commit();
        if (!status.ok())
            error_ = status.text();
    }

    QTemporaryDir dir_;
    BenchState state_;
    std::optional<selfquota::Store> store_;
    std::optional<selfquota::PriceSources> prices_;
    QString error_;
};

// The floor: every row of the three tables read, the same number of zbgjb
// rows inserted in one transaction.
QString bare(const QSqlDatabase& library)
{
    for (const char* table : {"desm", "de", "xm"}) {
        QSqlQuery rows(library);
        rows.setForwardOnly(true);
        if (!rows.exec(QStringLiteral("select * from %1").arg(QString::fromLatin1(table))))
            return QStringLiteral("read failed");
        const int columns = rows.record().count();
        while (rows.next())
            for (int c = 0; c < columns; ++c)
                benchmark::DoNotOptimize(rows.value(c));
    }
    db::Transaction transaction(library);
    if (!db::run(library, QStringLiteral("delete from zbgjb")).ok())
        return QStringLiteral("delete failed");
    QSqlQuery insert(library);
    insert.prepare(QStringLiteral("insert into zbgjb (xh, mc, dw, sl, jj) values (?, ?, ?, ?, ?)"));
    for (int r = 0; r < kQuotas * (kLines + 2); ++r) {
        insert.bindValue(0, QStringLiteral("(%1)").arg(r % kLines));
        insert.bindValue(1, QStringLiteral("普通硅酸盐水泥(42.5级)"));
        insert.bindValue(2, QStringLiteral("t"));
        insert.bindValue(3, QStringLiteral("1.250"));
        insert.bindValue(4, QStringLiteral("320.00"));
        if (!insert.exec())
            return QStringLiteral("insert failed");
    }
    return transaction.commit().ok() ? QString() : QStringLiteral("commit failed");
}

void BM_ValuationTable(benchmark::State& state)
{
    Library& library = Library::instance();
    PairedSamples samples;
    double last = 0;
    QElapsedTimer timer;
    for (auto _ : state) {
        QString error = library.error();
        if (error.isEmpty()) {
            timer.start();
            error = bare(library.database());
            samples.addBare(timer.nsecsElapsed() / 1e6);
        }
        if (error.isEmpty()) {
            timer.start();
            const Status built = selfquota::BuildSelfQuotaTable(library.database(), library.prices());
            last = timer.nsecsElapsed() / 1e6;
            samples.add("build", last);
            if (!built.ok())
                error = built.text();
        }
        if (!error.isEmpty()) {
            state.SkipWithError(error.toUtf8().constData());
            break;
        }
        state.SetIterationTime(last / 1e3);
    }
    samples.publish(state);
}

BENCHMARK(BM_ValuationTable)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10)->Repetitions(1);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    PairedReporter reporter({{"build", "BuildSelfQuotaTable / bare read of desm, de, xm + zbgjb inserts",
                              goals::kWholeProjectPass}});
    const int status = runBenchmarks(argc, argv, reporter);
    db::closeAll();
    return status;
}
