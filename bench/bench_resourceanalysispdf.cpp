// Printing the labour-material analysis (人工、材料分析表) of the largest
// project, every labour and material code picked, to a PDF file against a
// bare read of its lines and drawing the same texts and lines straight onto a
// QPdfWriter.
//
//   BM_BareReadAndDocument: the floor. Every `data` row read with the columns
//                           the printout reads, then the printed document
//                           (recorded once, outside the timing) drawn with a
//                           bare QPainter on a QPdfWriter: its fonts, texts,
//                           lines and page breaks.
//   BM_AnalysisToPdf:       the printout on the program's printer surface, a
//                           QPrinter writing PDF: the chosen codes, their
//                           captions, the tables and lines read, the
//                           quantities worked out, the column groups drawn,
//                           the temporary file renamed into place at the end.
//
// The resource analysis and the selection (every labour and material code,
// as the labour-material picker with 全选 ticked leaves it) are made once,
// outside the timing. The goal: at
// most three times the floor.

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
    int codes = 0;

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
        // Every labour and material code picked, labour first, as the
        // picker's 全选 and finish leave them (the generated codes have
        // types that the demo type library does not name, so the selection
        // is written here).
        const char* picked = "(substr(ljbh, 1, 2) = 'BC' or (substr(ljbh, 1, 1) <> 'B' "
                             "and substr(ljbh, 1, 2) not in ('60', '70', '27')))";
        for (const QString& sql :
             {QStringLiteral("delete from gljxz1"), QStringLiteral("delete from gljfxb"),
              QStringLiteral("insert into gljxz1 (clbh) select distinct ljbh from data where ljbh = '50-  1- 1'"),
              QStringLiteral("insert into gljxz1 (clbh) select distinct ljbh from data where %1 and ljbh <> '50-  1- 1' "
                             "order by ljbh").arg(QLatin1String(picked)),
              QStringLiteral("insert into gljfxb (gjbxh) select distinct gjbxh from data "
                             "where ljbh in (select clbh from gljxz1) order by gjbxh")}) {
            if (built.ok())
                built = db::run(project, sql);
        }
        if (!built.ok()) {
            error = built.text();
            return;
        }
        Result<ResourceAnalysis> doc = loadResourceAnalysis(project, app, ResourceAnalysisMode::LabourMaterial);
        if (!doc.ok()) {
            error = doc.status().text();
            return;
        }
        codes = static_cast<int>(doc->columns.size());
        if (Status drawn = drawResourceAnalysis(*doc, OutputOptions(), document); !drawn.ok())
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
        printer.setOutputFileName(dir.filePath(QStringLiteral("工料分析表.pdf")));
        PrinterSurface surface(printer);
        Result<ResourceAnalysis> doc = loadResourceAnalysis(f.project, f.app, ResourceAnalysisMode::LabourMaterial);
        Status printed = doc.ok() ? drawResourceAnalysis(*doc, OutputOptions(), surface) : doc.status();
        if (!printed.ok()) {
            state.SkipWithError(printed.text().toUtf8().constData());
            break;
        }
    }
    state.counters["tables"] = f.generated.tables();
    state.counters["codes"] = f.codes;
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
                           "labour-material analysis printing / bare read and document", goals::kWholeProjectPass);
    const int exitCode = runBenchmarks(argc, argv, reporter);
    made.reset();
    db::closeAll();
    return exitCode;
}
