// The fee run of the largest project against the bare cost of the rows it
// has to touch.
//
//   BM_BareReadWrite:  read every `dejg` row the run reads, write as many
//                      `gystablenr` rows and the rows of the result tables
//                      (flhz, qfhzb1, gystableres) with every column, in one
//                      transaction.
//   BM_FeeRun:         the whole run button: the checks, the fee basis, the
//                      special fees, the rates of the built-in rule, the
//                      chains of all fourteen categories (every table
//                      assigned, A to N each used), flhz, qfhzb1, the
//                      small-works question and gystableres, in one
//                      transaction.
//
// Each iteration starts from a fresh copy of the generated project whose
// tables have been given prices (outside the timing). The goal is
// goals::kWholeProjectPass (bench/goals.h).

#include "common/database.h"
#include "common/prompter.h"
#include "fees/feerun.h"
#include "goals.h"
#include "projectgen.h"
#include "ratioreporter.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

const QString kConnection = QStringLiteral("bench-project");

// The run asks one question (small works, answered No) and reports its end.
class AnsweringPrompter : public Prompter {
public:
    Answer ask(const QString&, Buttons buttons, Answer, Icon, const QString&) override
    {
        return buttons == Buttons::Ok ? Answer::Ok : Answer::No;
    }
    void error(const QString& text, const QString&, const QString&) override { failure = text; }
    QString input(const QString&, const QString&, const QString&) override { return QString(); }
    QString openFileName(const QString&, const QString&, const QString&) override { return QString(); }
    QString saveFileName(const QString&, const QString&, const QString&) override { return QString(); }
    QString folder(const QString&, const QString&) override { return QString(); }
    void beep() override {}
    QString failure;
};

projectgen::GeneratedProject& generated()
{
    static projectgen::GeneratedProject project;
    return project;
}

// A fresh copy whose tables carry prices, as after re-pricing.
QSqlDatabase pricedCopy(benchmark::State& state)
{
    QSqlDatabase project = generated().openFreshCopy(kConnection, state);
    if (project.isValid()) {
        Status priced = projectgen::giveTablesPrices(project);
        if (!priced.ok())
            state.SkipWithError(priced.text().toUtf8().constData());
    }
    return project;
}

// The one-row tables the run leaves its results in, and their rows after a
// run (counted once, outside the timing).
const QStringList kResultTables = {QStringLiteral("flhz"), QStringLiteral("qfhzb1"), QStringLiteral("gystableres")};

// The run of the built-in rule for class 1 with every table assigned, each
// of the fourteen categories used.
fees::FeeRun feeRun(BenchState& app)
{
    app.programDir = generated().programDir();
    app.project.worksClass = 1;
    app.estimateKind = 1;
    fees::FeeRun run;
    run.open(app, app.project);
    for (int n = 1; n <= fees::kCategories; ++n)
        run.ranges[static_cast<size_t>(n - 1)] = projectgen::categoryRange(n, generated().tables());
    return run;
}

void BM_BareReadWrite(benchmark::State& state)
{
    std::vector<int> resultRows;
    {
        QSqlDatabase project = pricedCopy(state);
        if (!project.isValid())
            return;
        BenchState app;
        fees::FeeRun run = feeRun(app);
        AnsweringPrompter prompter;
        if (run.run(project, app, app.project, prompter).kind != fees::RunOutcome::Kind::Completed) {
            state.SkipWithError(("the fee run did not complete: " + prompter.failure).toUtf8().constData());
            return;
        }
        for (const QString& table : kResultTables) {
            Result<int> rows = projectgen::rowCount(project, table);
            resultRows.push_back(rows.ok() ? *rows : 0);
        }
    }
    for (auto _ : state) {
        state.PauseTiming();
        QSqlDatabase project = pricedCopy(state);
        state.ResumeTiming();
        if (!project.isValid())
            break;
        db::Transaction transaction(project, QStringLiteral("bare read and write"));
        QSqlQuery read(project);
        read.setForwardOnly(true);
        read.exec(QStringLiteral("select gjbxh, debh, demc, dedw, degcl, degclsl, delx, tzxs, dejj, descj, debxj, "
                                 "jjrgf, jjclf, jjcjf, scjrgf, scjclf, scjcjf, bxjrgf, bxjclf, bxjcjf from dejg "
                                 "order by gjbxh"));
        QSqlQuery write(project);
        write.exec(QStringLiteral("delete from gystablenr"));
        write.prepare(QStringLiteral("insert into gystablenr (xh, deh, gcmc, dw, gcl, delx, jjdj, jjhj, scjdj, "
                                     "scjhj, bxjdj, bxjhj) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        int rows = 0;
        while (read.next()) {
            // xh, deh, gcmc, dw, gcl, delx copied; the six amounts from the prices.
            const int copied[] = {0, 1, 2, 3, 4, 6};
            for (int i = 0; i < 6; ++i)
                write.bindValue(i, read.value(copied[i]));
            for (int i = 0; i < 6; ++i)
                write.bindValue(6 + i, read.value(8 + i / 2).toDouble() * read.value(4).toDouble());
            if (!write.exec()) {
                state.SkipWithError(write.lastError().text().toUtf8().constData());
                break;
            }
            ++rows;
        }
        // Each result row written whole, every column bound.
        for (qsizetype t = 0; t < kResultTables.size(); ++t) {
            if (Status written = projectgen::rewriteRows(project, kResultTables[t], resultRows[static_cast<size_t>(t)]); !written.ok()) {
                state.SkipWithError(written.text().toUtf8().constData());
                break;
            }
        }
        if (!transaction.commit().ok())
            state.SkipWithError("commit failed");
        state.counters["rows"] = rows;
    }
}

void BM_FeeRun(benchmark::State& state)
{
    BenchState app;
    fees::FeeRun run = feeRun(app);
    AnsweringPrompter prompter;
    for (auto _ : state) {
        state.PauseTiming();
        QSqlDatabase project = pricedCopy(state);
        state.ResumeTiming();
        if (!project.isValid())
            break;
        const fees::RunOutcome outcome = run.run(project, app, app.project, prompter);
        if (outcome.kind != fees::RunOutcome::Kind::Completed) {
            state.SkipWithError(("the fee run did not complete: " + outcome.failure.text()).toUtf8().constData());
            break;
        }
    }
    state.counters["tables"] = generated().tables();
}

BENCHMARK(BM_BareReadWrite)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FeeRun)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    RatioReporter reporter("BM_BareReadWrite", "BM_FeeRun", "fee run / bare read and write", goals::kWholeProjectPass);
    const int exitCode = runBenchmarks(argc, argv, reporter);
    db::closeAll();
    return exitCode;
}
