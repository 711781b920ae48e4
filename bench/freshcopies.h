#pragma once

#include "projectgen.h"

#include <QSqlDatabase>

#include <benchmark/benchmark.h>

#include <functional>

// The measured pass of a benchmark that changes the project: each iteration
// opens a fresh copy of the generated project outside the timing and runs
// `pass` on it, timed; a failure skips the benchmark with its text.
inline void timeOnFreshCopies(benchmark::State& state, projectgen::GeneratedProject& generated,
                              const QString& connection, const std::function<Status(const QSqlDatabase&)>& pass)
{
    for (auto _ : state) {
        state.PauseTiming();
        QSqlDatabase project = generated.openFreshCopy(connection, state);
        state.ResumeTiming();
        if (!project.isValid())
            break;
        const Status status = pass(project);
        if (!status.ok()) {
            state.SkipWithError(status.text().toUtf8().constData());
            break;
        }
    }
}
