// Printing the estimate table of the largest project to a PDF file against a
// bare read of its estimate tables and drawing the same texts straight onto a
// QPdfWriter.
//
//   BM_BareReadAndTexts:    the floor. Every dejg row read with the columns
//                           the printout reads, then the texts of the printed
//                           document (recorded once, outside the timing) drawn
//                           with a bare QPainter on a QPdfWriter, with their
//                           fonts and page breaks.
//   BM_BareReadAndDocument: the same with the document's lines drawn as well.
//   BM_EstimateToPdf:       the printout (print item 51 at the market price)
//                           on the program's printer surface, a QPrinter
//                           writing PDF: the project read and checked, rows,
//                           subtotals, the fee summary, the temporary file
//                           renamed into place at the end.
//
// The project carries prices and a fee result (made outside the timing); a
// subtotal follows every tenth table. The goal is goals::kWholeProjectPass
// (bench/goals.h).

#include "benchprompter.h"
#include "fees/feerun.h"
#include "goals.h"
#include "pdfreplay.h"
#include "printbench.h"
#include "reports/estimateprintout.h"

#include <QSqlQuery>

namespace {

using namespace reports;

const QString kConnection = QStringLiteral("bench-project");

struct Fixture {
    projectgen::GeneratedProject generated;
    QSqlDatabase project;
    EstimatePrintRequest request;
    RecordingSurface document;
    QString error;

    Fixture()
    {
        project = generated.openFreshCopy(kConnection);
        if (!project.isValid()) {
            error = generated.error();
            return;
        }
        if (Status priced = projectgen::giveTablesPrices(project); !priced.ok()) {
            error = priced.text();
            return;
        }
        BenchState app;
        app.programDir = generated.programDir();
        app.project.worksClass = 1;
        app.estimateKind = 1;
        fees::FeeRun run;
        run.open(app, app.project);
        const int tables = generated.tables();
        run.ranges[0] = QStringLiteral("1-%1").arg(tables * 400 / 512);
        run.ranges[7] = QStringLiteral("%1-%2").arg(tables * 400 / 512 + 1).arg(tables * 480 / 512);
        run.ranges[13] = QStringLiteral("%1-%2").arg(tables * 480 / 512 + 1).arg(tables);
        BenchPrompter prompter;
        const fees::RunOutcome outcome = run.run(project, app, app.project, prompter);
        if (outcome.kind != fees::RunOutcome::Kind::Completed) {
            error = QStringLiteral("the fee run did not complete: ") + outcome.failure.text() + prompter.lastMessage;
            return;
        }
        for (int n = 10; n <= tables; n += 10)
            request.subtotalAfter.push_back(n);
        if (Status printed = printEstimateDocument(project, request, document); !printed.ok())
            error = printed.text();
    }
};

SharedFixture<Fixture> fixture;

// Every estimate table with the columns the printout reads.
int bareRead(const QSqlDatabase& project)
{
    QSqlQuery read(project);
    read.setForwardOnly(true);
    read.exec(QStringLiteral("select gjbxh, debh, delx, demc, dedw, degcl, degclsl, tzxs, dejj, descj, debxj, scjrgf, "
                             "scjclf, scjcjf, bxjrgf, bxjclf, bxjcjf from dejg order by gjbxh, rowid"));
    int rows = 0;
    double sink = 0;
    while (read.next()) {
        for (int c = 0; c < 17; ++c)
            sink += read.value(c).toString().size();
        ++rows;
    }
    benchmark::DoNotOptimize(sink);
    return rows;
}

void floor(benchmark::State& state, bool withLines)
{
    Fixture* f = fixture.get(state);
    if (!f)
        return;
    QTemporaryDir dir;
    int rows = 0;
    for (auto _ : state) {
        rows = bareRead(f->project);
        replayOnPdfWriter(f->document, dir.filePath(QStringLiteral("direct.pdf")), withLines);
    }
    state.counters["rows"] = rows;
    state.counters["texts"] = static_cast<double>(f->document.texts().size());
    state.counters["pages"] = f->document.pageCount();
}

void BM_BareReadAndTexts(benchmark::State& state)
{
    floor(state, false);
}

void BM_BareReadAndDocument(benchmark::State& state)
{
    floor(state, true);
}

void BM_EstimateToPdf(benchmark::State& state)
{
    Fixture* f = fixture.get(state);
    if (!f)
        return;
    timePrintToPdf(state, QStringLiteral("概算表.pdf"),
                   [f](PageSurface& surface) { return printEstimateDocument(f->project, f->request, surface); });
    state.counters["tables"] = f->generated.tables();
}

BENCHMARK(BM_BareReadAndTexts)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BareReadAndDocument)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EstimateToPdf)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    RatioReporter reporter("BM_BareReadAndTexts", "BM_EstimateToPdf", "estimate table printing / bare read and texts",
                           goals::kWholeProjectPass);
    return printBenchmarkMain(argc, argv, reporter, [] { fixture.reset(); });
}
