// Re-pricing the ships and machines of a region's unit-price file after its
// shift inputs changed, against the bare I/O of the same rows.
//
//   BM_BareShiftRows:      both files opened, the eleven input prices
//                          written, the ship and machine codes of the file
//                          read, for each its rows of stb.mdb (set number,
//                          first-class cost, consumption, consumables) and
//                          its consumables' prices read and its two prices
//                          written, in one transaction.
//   BM_StoreShiftInputs:   regionprices::storeShiftInputs, the OK of the
//                          shift-input dialog.
//
// Each iteration works on a fresh copy of the demo unit-price file (copied
// outside the timing). The goal is goals::kWholeProjectPass (bench/goals.h).

#include "common/database.h"
#include "estimate/shiftprice.h"
#include "goals.h"
#include "libraries/regionprices.h"
#include "ratioreporter.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Times the storing of new shift inputs in a unit-price file twice: once as plain SQL written out
// here and once through regionprices::storeShiftInputs. Both benchmarks share one temporary folder
// and take the same prices from newInputs, so they start from equal files and equal inputs. Before
// an iteration the price file is replaced by a fresh copy with the clock stopped, and a failed
// copy or write ends that benchmark with an error. The reporter built in main sets the second time
// against the first.
struct Files {
    QTemporaryDir dir;
    QString programDir = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    QString priceFile() const { return dir.path() + QStringLiteral("/dj0.djk"); }

    // Connections are closed first because the file is replaced under them. The old copy has to be
    // removed since QFile::copy refuses to overwrite; on the first call there is none, so the
    // result of the removal is not checked.
    bool reset()
    {
        db::closeAll();
        QFile::remove(priceFile());
        return QFile::copy(programDir + QStringLiteral("zqjgk.mdb"), priceFile());
    }
};

Files& files()
{
    // Built on the first call, hence after main has created the QCoreApplication that
    // applicationDirPath needs. A namespace-scope object would be built too early.
    static Files f;
    return f;
}

std::array<regionprices::PricePair, 11> newInputs()
{
    std::array<regionprices::PricePair, 11> prices{};
    // The pairs rise by one with the index: 10.5 and 11.25 for index 0, 20.5 and 21.25 for index
    // 10.
    for (size_t i = 0; i < prices.size(); ++i)
        prices[i] = {10.5 + double(i), 11.25 + double(i)};
    return prices;
}

QString bareShiftRows(const QString& programDir, const QString& priceFile)
{
    QString error;
    {
        Result<QSqlDatabase> file = db::open(QStringLiteral("bare-price"), priceFile);
        Result<QSqlDatabase> costs =
            db::open(QStringLiteral("bare-stb"), programDir + QStringLiteral("stb.mdb"), db::Access::ReadOnly);
        if (!file.ok() || !costs.ok())
            return QStringLiteral("cannot open the files");
        db::Transaction transaction(*file, QStringLiteral("bare shift rows"));
        QSqlQuery write(*file);
        write.prepare(QStringLiteral("update cljg set clscj=?, clbxj=? where clbh=?"));
        const auto inputs = newInputs();
        const auto& codes = pricing::shiftInputCodes();
        // Prices are matched to codes by position, so shiftInputCodes must not hold more than the
        // eleven pairs.
        for (size_t i = 0; i < codes.size(); ++i) {
            write.bindValue(0, inputs[i].market);
            write.bindValue(1, inputs[i].comparison);
            write.bindValue(2, codes[i]);
            if (!write.exec())
                return write.lastError().text();
        }
        QSqlQuery vessels(*file);
        vessels.setForwardOnly(true);
        // The codes are compared as text, where a space sorts before a digit: '70- 10' is below
        // the bound and taken, '70- 11' is not.
        vessels.exec(QStringLiteral("select clbh from cljg where substr(clbh,1,2)>='60' "
                                    "and substr(clbh,1,6)<'70- 11' order by rowid"));
        // The codes are collected before the loop so that no select on cljg is still being stepped
        // while its rows are updated.
        QStringList codesRead;
        while (vessels.next())
            codesRead << vessels.value(0).toString();
        QSqlQuery id(*costs), first(*costs), consumption(*costs), set(*costs), price(*file);
        id.prepare(QStringLiteral("select cjclid from cjclid where cjbh=?"));
        first.prepare(QStringLiteral("select * from yljj where de=?"));
        consumption.prepare(QStringLiteral("select * from elfy where de=?"));
        set.prepare(QStringLiteral("select * from cjclbh where clid=?"));
        price.prepare(QStringLiteral("select clscj, clbxj from cljg where clbh=?"));
        for (const QString& code : codesRead) {
            double sum = 0;
            // Only the first column of the first row is used, and a code without a row adds
            // nothing. finish() resets the statement for the next code.
            for (QSqlQuery* q : {&id, &first, &consumption}) {
                q->bindValue(0, code);
                q->exec();
                if (q->next())
                    sum += q->value(0).toDouble();
                q->finish();
            }
            // The set number is taken from the running sum: 300.7 becomes 300, and 300 % 256 gives
            // 44. If cjclbh has no such row, the list stays empty and no consumable prices are
            // read.
            set.bindValue(0, int(sum) % 256);
            set.exec();
            QStringList consumables;
            if (set.next()) {
                // Starts at 1 to leave out the first column; blank cells are kept and cost a
                // lookup too.
                for (int c = 1; c < set.record().count(); ++c)
                    consumables << set.value(c).toString();
            }
            set.finish();
            for (const QString& consumable : consumables) {
                price.bindValue(0, consumable);
                price.exec();
                if (price.next())
                    sum += price.value(0).toDouble() + price.value(1).toDouble();
                price.finish();
            }
            // Reuses the update prepared for the inputs. The sum is no real shift price; it makes
            // the values read flow into the write.
            write.bindValue(0, sum);
            write.bindValue(1, sum + 1);
            write.bindValue(2, code);
            if (!write.exec())
                return write.lastError().text();
        }
        if (!transaction.commit().ok())
            error = QStringLiteral("commit failed");
    }
    db::close(QStringLiteral("bare-price"));
    db::close(QStringLiteral("bare-stb"));
    return error;
}

void BM_BareShiftRows(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const bool copied = files().reset();
        state.ResumeTiming();
        const QString error = copied ? bareShiftRows(files().programDir, files().priceFile())
                                     : QStringLiteral("cannot copy the unit-price file");
        if (!error.isEmpty()) {
            state.SkipWithError(error.toUtf8().constData());
            break;
        }
    }
}

void BM_StoreShiftInputs(benchmark::State& state)
{
    QStringList repriced;
    for (auto _ : state) {
        state.PauseTiming();
        const bool copied = files().reset();
        state.ResumeTiming();
        const Status stored = copied ? regionprices::storeShiftInputs(files().programDir, files().priceFile(),
                                                                      newInputs(), &repriced)
                                     : Status::failure(QStringLiteral("bench"), QStringLiteral("cannot copy"));
        if (!stored.ok()) {
            state.SkipWithError(stored.text().toUtf8().constData());
            break;
        }
    }
    state.counters["vessels"] = repriced.size();
}

// Wall-clock time is reported, so waiting for the disk counts as well as processor time.
BENCHMARK(BM_BareShiftRows)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StoreShiftInputs)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The first two names must stay in step with the benchmark functions registered above.
    RatioReporter reporter("BM_BareShiftRows", "BM_StoreShiftInputs", "region ship and machine re-pricing / bare rows",
                           goals::kWholeProjectPass);
    const int exitCode = runBenchmarks(argc, argv, reporter);
    db::closeAll();
    return exitCode;
}
