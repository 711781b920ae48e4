#pragma once

// What the printing benchmarks share: their fixture made once on first use
// (a failure skips every benchmark with its text), the timed loop that prints
// onto the program's printer surface writing PDF, the fixture of the analysis
// printouts, and their main.

#include "analysis/resourceanalysis.h"
#include "common/database.h"
#include "projectgen.h"
#include "ratioreporter.h"
#include "reports/recordingsurface.h"
#include "reports/ui/printersurface.h"

#include <QApplication>
#include <QPrinter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

// The fixture F (with a QString `error`, empty when it was made) built on the
// first benchmark that asks for it, and kept for the others.
template <class F>
class SharedFixture {
public:
    // The fixture, or null when it failed: the benchmark is then skipped.
    F* get(benchmark::State& state)
    {
        if (!made_)
            made_ = std::make_unique<F>();
        if (!made_->error.isEmpty()) {
            state.SkipWithError(made_->error.toUtf8().constData());
            return nullptr;
        }
        return made_.get();
    }
    void reset() { made_.reset(); }

private:
    std::unique_ptr<F> made_;
};

// The measured pass: each iteration prints with `print` onto a QPrinter in
// high resolution writing the PDF `fileName` in a temporary folder; a failure
// skips the benchmark with its text.
inline void timePrintToPdf(benchmark::State& state, const QString& fileName,
                           const std::function<Status(reports::PageSurface&)>& print)
{
    QTemporaryDir dir;
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(fileName));
        reports::PrinterSurface surface(printer);
        Status printed = print(surface);
        if (!printed.ok()) {
            state.SkipWithError(printed.text().toUtf8().constData());
            break;
        }
    }
}

// The largest project with the shift-cost and supplementary libraries and a
// unit-price file, its resource analysis run: what the analysis printouts
// start from. `document` is for the printout recorded once, outside the
// timing.
struct AnalysisPrintFixture {
    projectgen::GeneratedProject generated{
        {QStringLiteral("zqjjk.mdb"), QStringLiteral("bccl.mdb"), QStringLiteral("zqjgk.mdb>dj0.djk")}};
    QSqlDatabase project;
    BenchState app;
    reports::RecordingSurface document;
    QString error;

    // The failure of the analysis, or of opening the project (then `project`
    // is not valid).
    Status analyse()
    {
        project = generated.openFreshCopy(QStringLiteral("ProjectDb"));
        if (!project.isValid())
            return Status::failure(QString(), generated.error());
        app.programDir = generated.programDir();
        app.workDir = generated.workDir();
        app.project.priceLibPath = app.workDir + QStringLiteral("dj0.djk");
        app.project.worksClass = 1;
        return analysis::AnalyseResources(project, app, app.project);
    }
};

// The main of a printing benchmark: the offscreen platform unless another is
// set, the application, the runs reported with `reporter`, then `release`
// (the fixture goes before the connections close).
inline int printBenchmarkMain(int argc, char** argv, RatioReporter& reporter, const std::function<void()>& release)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int exitCode = runBenchmarks(argc, argv, reporter);
    release();
    db::closeAll();
    return exitCode;
}
