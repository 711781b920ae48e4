#pragma once

#include "common/appsettings.h"
#include "common/openproject.h"
#include "common/status.h"
#include "common/taskstate.h"
#include "largestproject.h"

#include <QSqlDatabase>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <QString>

#include <functional>
#include <optional>
#include <vector>

// The program's state as main() holds it, in one object for a benchmark: the
// settings and the task state, and the open project beside them.
struct BenchState : AppSettings, TaskState {
    OpenProject project;
};

namespace projectgen {

// How many tables the benchmarks generate: the environment variable
// ZQ_BENCH_TABLES (1..512), else the largest project's 512. The whole-project
// passes are measured at 64 tables as at 512.
int benchTables();

// The libraries the analysis and the reports read, copied beside the project
// (the demo unit-price file as region 0's dj0.djk).
inline const QStringList kLibraryStock = {QStringLiteral("zqjjk.mdb"), QStringLiteral("bccl.mdb"),
                                          QStringLiteral("zqjgk.mdb>dj0.djk")};

// What a project of a benchmark carries before the timing.
enum class Preparation {
    Prices,             // every table given prices (giveTablesPrices)
    PricesAndFees,      // and a fee run (runFees)
    FeesAndAnalysis,    // and the resource analysis
};

// The generated project of one benchmark program (its first `tables` tables),
// made once per run in a temporary working folder, with library files of the program folder copied
// in beside it ("zqjgk.mdb>dj0.djk" copies under another name). Each
// iteration works on a fresh copy, so every run starts from the same stale
// prices.
class GeneratedProject {
public:
    explicit GeneratedProject(const QStringList& stock = {}, int tables = benchTables());

    int tables() const { return tables_; }

    const QString& error() const { return error_; }
    const QString& programDir() const { return programDir_; }
    // The program's state with this project open: the folders, the
    // unit-price file dj0.djk, works class 1, a preliminary estimate.
    BenchState appState() const;
    QString workDir() const { return dir_.path() + QLatin1Char('/'); }

    // Closes every connection, copies the generated file over the working
    // copy and opens it as `connection`; invalid on failure (see error()).
    QSqlDatabase openFreshCopy(const QString& connection);
    // openFreshCopy(), marking the benchmark as skipped when it fails.
    QSqlDatabase openFreshCopy(const QString& connection, benchmark::State& state);
    // The generated project opened as `connection` once per program and
    // prepared; the benchmark is marked as skipped (and the connection
    // invalid) when that failed. The passes measured on it change only their
    // own tables, so every iteration works on the same file.
    QSqlDatabase openPrepared(const QString& connection, Preparation preparation, benchmark::State& state);
    // The `data` rows whose prices `pass` changes on a fresh copy (see
    // projectgen::linesChangedBy), worked out on the first call; empty on
    // failure (see error()).
    const std::vector<qint64>& linesChangedBy(const QString& connection,
                                              const std::function<Status(const QSqlDatabase&)>& pass);

private:
    QString programDir_;
    QTemporaryDir dir_;
    QString pristine_;
    QString working_;
    QString error_;
    int tables_;
    std::optional<std::vector<qint64>> changedLines_;
    std::optional<QString> preparationFailure_;
};

// The tables of fee category n (1..14) when every one of `tables` tables is
// assigned and each category used: a range "first-last" for the fee dialog.
QString categoryRange(int n, int tables);
// A fee run over every table of an open generated project (class 1, the
// built-in rule, each category used by categoryRange, no small works), as the
// fee dialog's OK makes it.
Status runFees(const QSqlDatabase& project, const QString& programDir, int tables);

// The floor the engine benchmarks compare with, the bare I/O of the rows a
// re-pricing pass touches: read every `dejg` row and every `data` row in
// stored order, rewrite the three prices of the `data` rows in `lines` (the
// rows the measured pass writes), every `dejg` row's twelve amounts and every
// bill item's amounts, in one transaction. Returns the number of lines read.
Result<qint64> bareReadRewrite(const QSqlDatabase& project, const std::vector<qint64>& lines = {});
// The body of a BM_BareReadRewrite benchmark: bareReadRewrite() on a fresh
// copy of `project` per iteration, the copy made outside the timing.
void runBareReadRewrite(benchmark::State& state, GeneratedProject& project, const QString& connection,
                        const std::vector<qint64>& lines = {});

// The bare write of a table a pass fills: its rows deleted and `rows` rows
// of numbers (a text in the first column) inserted with one prepared
// statement, in the caller's transaction.
Status rewriteRows(const QSqlDatabase& project, const QString& table, int rows);
// The rows a table holds.
Result<int> rowCount(const QSqlDatabase& project, const QString& table);

// The `data` rows whose prices `pass` changes in `project` (run once, outside
// any timing), for a floor that writes the same rows.
Result<std::vector<qint64>> linesChangedBy(const QSqlDatabase& project, const std::function<Status()>& pass);

} // namespace projectgen
