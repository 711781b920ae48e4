#pragma once

#include "common/status.h"

#include <QSqlDatabase>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <QString>

namespace fees {
class FeeRun;
}

// Builds the largest project the program allows, for timing the engine on it:
// 512 estimate tables of 40 lines each (labour, materials, concrete and mortar
// mixes with their component lines, a mortar without components, ships and
// machines, material and ship/machine percentage lines, the split money line,
// a line of no class, bracketed, haul and rebar lines), offshore and
// sheltered tables, and 26 bill items of up to 20 tables in `fbgc`. The
// tables' amounts and the mix and percentage line prices are left stale, as
// after the lines were rewritten; re-pricing brings them right.
namespace projectgen {

inline constexpr int kTables = 512;
inline constexpr int kLinesPerTable = 40;
inline constexpr int kTablesPerBillItem = 20;

// Creates <workDir><code>.zq from <programDir>user.dat and fills it.
Status generateLargestProject(const QString& programDir, const QString& workDir, const QString& code);

// The generated project of one benchmark program, made once per run in a
// temporary working folder, with library files of the program folder copied
// in beside it ("zqjgk.mdb>dj0.djk" copies under another name). Each
// iteration works on a fresh copy, so every run starts from the same stale
// prices.
class GeneratedProject {
public:
    explicit GeneratedProject(const QStringList& stock = {});

    const QString& error() const { return error_; }
    const QString& programDir() const { return programDir_; }
    QString workDir() const { return dir_.path() + QLatin1Char('/'); }

    // Closes every connection, copies the generated file over the working
    // copy and opens it as `connection`; invalid on failure (see error()).
    QSqlDatabase openFreshCopy(const QString& connection);
    // openFreshCopy(), marking the benchmark as skipped when it fails.
    QSqlDatabase openFreshCopy(const QString& connection, benchmark::State& state);

private:
    QString programDir_;
    QTemporaryDir dir_;
    QString pristine_;
    QString working_;
    QString error_;
};

// Gives every table of the generated project prices and their labour,
// material and ship/machine parts, as after re-pricing.
Status giveTablesPrices(const QSqlDatabase& project);

// Every table of the generated project assigned to a works category, each
// of the fourteen categories used (37 tables each, the rest in the last).
void assignEveryCategory(fees::FeeRun& run);

// A completed fee run over the priced project (giveTablesPrices first):
// works class 1, every table assigned, each of the fourteen categories used,
// no small works.
Status runFeesOverEveryCategory(const QSqlDatabase& project, const QString& programDir);

// The floor the engine benchmarks compare with: read every `data` row in
// stored order and rewrite every `dejg` row's twelve amounts, in one
// transaction. Returns the number of lines read.
Result<qint64> bareReadRewrite(const QSqlDatabase& project);
// The body of a BM_BareReadRewrite benchmark: bareReadRewrite() on a fresh
// copy of `project` per iteration, the copy made outside the timing.
void runBareReadRewrite(benchmark::State& state, GeneratedProject& project, const QString& connection);

} // namespace projectgen
