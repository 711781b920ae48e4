// The report tables built on the fee result, over the largest project,
// against the bare cost of the rows they read and write.
//
//   BM_BareReadWrite:    read every `dejg` row with the columns the passes
//                        read and the stored fee result (gystableres, flhz,
//                        qfhzb1, gystablenr) with the columns they read, and write
//                        as many 20-column rows into `jagcf` as `dejg` has,
//                        in one transaction.
//   BM_<pass>:           each of the six passes at the market price: the
//                        estimate tables and the stored fee result read, the
//                        rows worked out, the table rewritten in one
//                        transaction.
//
// The project's tables are given prices and a fee run is made once, before
// the timing (class 1, every table assigned, each of the fourteen categories
// used; 26 bill items). The passes change only their own tables, so every
// iteration works on the same file. Each pass prints its ratio to the bare
// read and write.

#include "benchprompter.h"
#include "common/database.h"
#include "fees/feecategories.h"
#include "fees/feerun.h"
#include "goals.h"
#include "projectgen.h"
#include "ratioreporter.h"
#include "reports/feereports.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <benchmark/benchmark.h>

#include <algorithm>

#include <functional>
#include <string>
#include <vector>

namespace {

const QString kConnection = QStringLiteral("bench-project");

projectgen::GeneratedProject& generated()
{
    static projectgen::GeneratedProject project;
    return project;
}

// The generated project with prices and a fee result, made on first use.
QSqlDatabase projectWithFees(benchmark::State& state)
{
    return generated().openPrepared(kConnection, projectgen::Preparation::PricesAndFees, state);
}

// The stored fee result as every pass reads it: the earlier choices of
// gystableres, the rates of flhz, the range lists and the composite rates of
// qfhzb1, and the fee basis.
QStringList feeResultReads()
{
    QStringList rates;
    for (int i = 1; i <= fees::kFeeItems; ++i)
        for (int n = 1; n <= fees::kRatedCategories; ++n)
            rates << QString::fromLatin1(fees::feeItem(i).rateField) + QString::number(n);
    rates << QStringLiteral("lra") << QStringLiteral("lrg");
    QStringList ranges, composite;
    for (int n = 1; n <= fees::kCategories; ++n)
        ranges << QStringLiteral("gjbh%1").arg(n);
    for (int n = 1; n <= fees::kProfitCategories; ++n)
        composite << QStringLiteral("fl%1").arg(n);
    const QString first = QStringLiteral("select %1 from %2 order by rowid limit 1");
    return {first.arg(QStringLiteral("gclb, dq, sgjl, gsfactor, gdxs, tax"), QStringLiteral("gystableres")),
            first.arg(rates.join(QLatin1Char(',')), QStringLiteral("flhz")),
            first.arg(ranges.join(QLatin1Char(',')), QStringLiteral("qfhzb1")),
            first.arg(composite.join(QLatin1Char(',')), QStringLiteral("qfhzb1")),
            QStringLiteral("select xh, deh, gcmc, dw, gcl, delx, jjdj, jjhj, scjdj, scjhj, bxjdj, bxjhj from gystablenr "
                           "order by rowid")};
}

void BM_BareReadWrite(benchmark::State& state)
{
    const QSqlDatabase project = projectWithFees(state);
    if (!project.isValid())
        return;
    for (auto _ : state) {
        db::Transaction transaction(project, QStringLiteral("bare read and write"));
        QSqlQuery read(project);
        read.setForwardOnly(true);
        read.exec(QStringLiteral("select gjbxh, debh, demc, dedw, degcl, degclsl, delx, tzxs, dejj, descj, debxj, "
                                 "jjrgf, jjclf, jjcjf, scjrgf, scjclf, scjcjf, bxjrgf, bxjclf, bxjcjf from dejg "
                                 "order by gjbxh"));
        QSqlQuery write(project);
        write.exec(QStringLiteral("delete from jagcf"));
        write.prepare(QStringLiteral("insert into jagcf (xh, debh, mc, dw, gcl, jjzjf, rgf, clf, cjf, qtzjf, qtfl, "
                                     "jjfl, lrfl, hj, jjqt, jjf, lr, sj, jahj, jadj) "
                                     "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (const QString& sql : feeResultReads()) {
            QSqlQuery result(project);
            result.setForwardOnly(true);
            if (!result.exec(sql)) {
                state.SkipWithError(result.lastError().text().toUtf8().constData());
                return;
            }
            const int columns = result.record().count();
            while (result.next())
                for (int c = 0; c < columns; ++c)
                    benchmark::DoNotOptimize(result.value(c));
        }
        int rows = 0;
        while (read.next()) {
            for (int i = 0; i < 4; ++i)
                write.bindValue(i, read.value(i == 0 ? 0 : i + 1));
            for (int i = 4; i < 20; ++i)
                write.bindValue(i, read.value(i).toDouble());
            if (!write.exec()) {
                state.SkipWithError(write.lastError().text().toUtf8().constData());
                break;
            }
            ++rows;
        }
        if (!transaction.commit().ok())
            state.SkipWithError("commit failed");
        state.counters["rows"] = rows;
    }
}

void runPass(benchmark::State& state, const std::function<Status(const QSqlDatabase&)>& pass)
{
    const QSqlDatabase project = projectWithFees(state);
    if (!project.isValid())
        return;
    for (auto _ : state) {
        const Status done = pass(project);
        if (!done.ok()) {
            state.SkipWithError(done.text().toUtf8().constData());
            break;
        }
    }
    state.counters["tables"] = generated().tables();
}

// A pass that needs the fee result: finding none is a failure here.
Status withFees(const Result<bool>& built)
{
    if (!built.ok())
        return built.status();
    return *built ? Status::success() : Status::failure(QStringLiteral("bench"), QStringLiteral("no fee result"));
}

void BM_ConstrInstallCosts(benchmark::State& state)
{
    runPass(state, [](const QSqlDatabase& p) { return withFees(reports::BuildConstrInstallCosts(p, 2)); });
}
void BM_BillItemFees(benchmark::State& state)
{
    runPass(state, [](const QSqlDatabase& p) { return withFees(reports::BuildBillItemFees(p, 2)); });
}
void BM_UnitAnalysisSummary1(benchmark::State& state)
{
    runPass(state, [](const QSqlDatabase& p) { return withFees(reports::BuildUnitAnalysisSummary1(p, 2)); });
}
void BM_UnitAnalysisSummary2(benchmark::State& state)
{
    runPass(state, [](const QSqlDatabase& p) { return withFees(reports::BuildUnitAnalysisSummary2(p, 2)); });
}
void BM_BidQuotation(benchmark::State& state)
{
    runPass(state, [](const QSqlDatabase& p) { return reports::BuildBidQuotation(p, 2); });
}
void BM_BillOfQuantities(benchmark::State& state)
{
    runPass(state, [](const QSqlDatabase& p) { return reports::BuildBillOfQuantities(p, 2); });
}

BENCHMARK(BM_BareReadWrite)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ConstrInstallCosts)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BillItemFees)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_UnitAnalysisSummary1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_UnitAnalysisSummary2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BidQuotation)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BillOfQuantities)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::vector<RatioLine> lines;
    for (const char* pass : {"ConstrInstallCosts", "BillItemFees", "UnitAnalysisSummary1", "UnitAnalysisSummary2",
                             "BidQuotation", "BillOfQuantities"})
        lines.push_back({"BM_BareReadWrite", std::string("BM_") + pass,
                         std::string(pass) + " / bare read and write", goals::kWholeProjectPass});
    RatioReporter reporter(std::move(lines));
    const int exitCode = runBenchmarks(argc, argv, reporter);
    db::closeAll();
    return exitCode;
}
