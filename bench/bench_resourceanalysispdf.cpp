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
// outside the timing. The goal is goals::kWholeProjectPass (bench/goals.h),
// the median of five repetitions as in the other benchmarks.

#include "goals.h"
#include "pdfreplay.h"
#include "printbench.h"
#include "reports/analysisprintouts.h"

namespace {

using namespace reports;

struct Fixture : AnalysisPrintFixture {
    int codes = 0;

    Fixture()
    {
        Status built = analyse();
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
        Result<ResourceAnalysis> doc = loadResourceAnalysis(project, app, app.project, ResourceAnalysisMode::LabourMaterial);
        if (!doc.ok()) {
            error = doc.status().text();
            return;
        }
        codes = static_cast<int>(doc->columns.size());
        if (Status drawn = drawResourceAnalysis(*doc, OutputOptions(), document); !drawn.ok())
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
    timePrintToPdf(state, QStringLiteral("工料分析表.pdf"), [f](PageSurface& surface) {
        Result<ResourceAnalysis> doc = loadResourceAnalysis(f->project, f->app, f->app.project, ResourceAnalysisMode::LabourMaterial);
        return doc.ok() ? drawResourceAnalysis(*doc, OutputOptions(), surface) : doc.status();
    });
    state.counters["tables"] = f->generated.tables();
    state.counters["codes"] = f->codes;
}

BENCHMARK(BM_BareReadAndDocument)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AnalysisToPdf)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    RatioReporter reporter("BM_BareReadAndDocument", "BM_AnalysisToPdf",
                           "labour-material analysis printing / bare read and document", goals::kWholeProjectPass);
    return printBenchmarkMain(argc, argv, reporter, [] { fixture.reset(); });
}
