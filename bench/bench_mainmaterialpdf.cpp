// Printing the main-material analysis (主材综合分析表) of the largest project
// to a PDF file against a bare read of its lines and drawing the same texts
// and lines straight onto a QPdfWriter.
//
//   BM_BareReadAndDocument: the floor. Every `data` row read with the columns
//                           the printout reads, then the printed document
//                           (recorded once, outside the timing) drawn with a
//                           bare QPainter on a QPdfWriter: its fonts, texts,
//                           lines and page breaks.
//   BM_AnalysisToPdf:       the printout on the program's printer surface, a
//                           QPrinter writing PDF: the columns, tables and
//                           lines read, the quantities and the consumables
//                           that ships and machines burn worked out, the
//                           column groups drawn, the temporary file renamed
//                           into place at the end.
//
// The resource analysis and the main-material analysis tables are built once,
// outside the timing. The goal is goals::kWholeProjectPass (bench/goals.h).

#include "analysis/reporttables.h"
#include "analysis/resourceanalysis.h"
#include "common/appstate.h"
#include "common/database.h"
#include "goals.h"
#include "pdfreplay.h"
#include "projectgen.h"
#include "ratioreporter.h"
#include "reports/analysisprintouts.h"

#include <QApplication>
#include <QPrinter>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace reports;

const QString kConnection = QStringLiteral("ProjectDb");

struct Fixture {
    projectgen::GeneratedProject generated{
        {QStringLiteral("zqjjk.mdb"), QStringLiteral("bccl.mdb"), QStringLiteral("zqjgk.mdb>dj0.djk")}};
    QSqlDatabase project;
    AppState app;
    RecordingSurface document;
    QString error;

    Fixture()
    {
        project = generated.openFreshCopy(kConnection);
        if (!project.isValid()) {
            error = generated.error();
            return;
        }
        app.programDir = generated.programDir();
        app.workDir = generated.workDir();
        app.priceLibPath = app.workDir + QStringLiteral("dj0.djk");
        app.worksClass = 1;
        Status built = analysis::AnalyseResources(project, app);
        if (built.ok())
            built = analysis::BuildMainMaterialAnalysis(project, app);
        if (!built.ok()) {
            error = built.text();
            return;
        }
        Result<MainMaterialAnalysis> doc = loadMainMaterialAnalysis(project, app);
        if (!doc.ok()) {
            error = doc.status().text();
            return;
        }
        if (Status drawn = drawMainMaterialAnalysis(*doc, OutputOptions(), document); !drawn.ok())
            error = drawn.text();
    }
};

std::unique_ptr<Fixture> made;

Fixture& fixture()
{
    if (!made)
        made = std::make_unique<Fixture>();
    return *made;
}

void BM_BareReadAndDocument(benchmark::State& state)
{
    Fixture& f = fixture();
    if (!f.error.isEmpty()) {
        state.SkipWithError(f.error.toUtf8().constData());
        return;
    }
    timeAnalysisFloor(state, f.project, f.document);
}

void BM_AnalysisToPdf(benchmark::State& state)
{
    Fixture& f = fixture();
    if (!f.error.isEmpty()) {
        state.SkipWithError(f.error.toUtf8().constData());
        return;
    }
    QTemporaryDir dir;
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("主材综合分析表.pdf")));
        PrinterSurface surface(printer);
        Result<MainMaterialAnalysis> doc = loadMainMaterialAnalysis(f.project, f.app);
        Status printed = doc.ok() ? drawMainMaterialAnalysis(*doc, OutputOptions(), surface) : doc.status();
        if (!printed.ok()) {
            state.SkipWithError(printed.text().toUtf8().constData());
            break;
        }
    }
    state.counters["tables"] = f.generated.tables();
}

BENCHMARK(BM_BareReadAndDocument)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AnalysisToPdf)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    RatioReporter reporter("BM_BareReadAndDocument", "BM_AnalysisToPdf",
                           "main-material analysis printing / bare read and document", goals::kWholeProjectPass);
    const int exitCode = runBenchmarks(argc, argv, reporter);
    made.reset();
    db::closeAll();
    return exitCode;
}
