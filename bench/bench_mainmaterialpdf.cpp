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
#include "goals.h"
#include "pdfreplay.h"
#include "printbench.h"
#include "reports/analysisprintouts.h"

namespace {

using namespace reports;

struct Fixture : AnalysisPrintFixture {
    Fixture()
    {
        Status built = analyse();
        if (built.ok())
            built = analysis::BuildMainMaterialAnalysis(project, app, app.project);
        if (!built.ok()) {
            error = built.text();
            return;
        }
        Result<MainMaterialAnalysis> doc = loadMainMaterialAnalysis(project, app, app.project);
        if (!doc.ok()) {
            error = doc.status().text();
            return;
        }
        if (Status drawn = drawMainMaterialAnalysis(*doc, OutputOptions(), document); !drawn.ok())
            error = drawn.text();
    }
};

SharedFixture<Fixture> fixture;

void BM_BareReadAndDocument(benchmark::State& state)
{
    if (Fixture* f = fixture.get(state))
        timeAnalysisFloor(state, f->project, f->document);
}

void BM_AnalysisToPdf(benchmark::State& state)
{
    Fixture* f = fixture.get(state);
    if (!f)
        return;
    timePrintToPdf(state, QStringLiteral("主材综合分析表.pdf"), [f](PageSurface& surface) {
        Result<MainMaterialAnalysis> doc = loadMainMaterialAnalysis(f->project, f->app, f->app.project);
        return doc.ok() ? drawMainMaterialAnalysis(*doc, OutputOptions(), surface) : doc.status();
    });
    state.counters["tables"] = f->generated.tables();
}

BENCHMARK(BM_BareReadAndDocument)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AnalysisToPdf)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    RatioReporter reporter("BM_BareReadAndDocument", "BM_AnalysisToPdf",
                           "main-material analysis printing / bare read and document", goals::kWholeProjectPass);
    return printBenchmarkMain(argc, argv, reporter, [] { fixture.reset(); });
}
