#pragma once

#include "common/status.h"
#include "largestproject.h"

#include <QSqlDatabase>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <QString>

namespace projectgen {

// The generated project of one benchmark program (its first `tables` tables),
// made once per run in a temporary working folder, with library files of the program folder copied
// in beside it ("zqjgk.mdb>dj0.djk" copies under another name). Each
// iteration works on a fresh copy, so every run starts from the same stale
// prices.
class GeneratedProject {
public:
    explicit GeneratedProject(const QStringList& stock = {}, int tables = kTables);

    int tables() const { return tables_; }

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
    int tables_;
};

// The floor the engine benchmarks compare with: read every `data` row in
// stored order and rewrite every `dejg` row's twelve amounts, in one
// transaction. Returns the number of lines read.
Result<qint64> bareReadRewrite(const QSqlDatabase& project);
// The body of a BM_BareReadRewrite benchmark: bareReadRewrite() on a fresh
// copy of `project` per iteration, the copy made outside the timing.
void runBareReadRewrite(benchmark::State& state, GeneratedProject& project, const QString& connection);

} // namespace projectgen
