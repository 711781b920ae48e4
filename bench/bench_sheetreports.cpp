// The sheet reports of the output window over the generated project (the
// unit-price sheets, the composite prices, the fee summary and detail, the
// special fees, the two resource lists, the bid quotation), each against the
// bare I/O of the same output, measured in turn within each iteration:
//
//   bare:    the cells of the filled book (taken once, outside the timing)
//            written straight into a workbook with libxlsxwriter (texts,
//            numbers under their number formats), and the printout's texts,
//            lines and page breaks (recorded once) drawn with a bare
//            QPainter on a QPdfWriter;
//   report:  the window's fill (fillSheetReport: the form, its title, the
//            rows), its printout on the program's printer surface writing
//            PDF, and its Excel workbook written (writeXlsx of the report's
//            workbook, or of the filled book).
//
// The project's tables are given prices, a fee run, the resource analysis
// and the report tables are made once before the timing (each report's own
// table built again just before it is measured). Each report prints its
// ratio; the goal is goals::kWholeProjectPass (bench/goals.h). The program
// runs on the offscreen platform unless QT_QPA_PLATFORM names another.

#include "analysis/reporttables.h"
#include "benchprompter.h"
#include "common/database.h"
#include "goals.h"
#include "pdfreplay.h"
#include "projectgen.h"
#include "ratioreporter.h"
#include "reports/feereports.h"
#include "reports/recordingsurface.h"
#include "reports/reportactions.h"
#include "reports/sheet.h"
#include "reports/sheetreports.h"
#include "reports/ui/printersurface.h"
#include "reports/xlsxexport.h"
#include "xlsxfloor.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPrinter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <string_view>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace reports;

const QString kConnection = QStringLiteral("ProjectDb");

projectgen::GeneratedProject& generated()
{
    static projectgen::GeneratedProject project(projectgen::kLibraryStock);
    return project;
}

const BenchState& appState()
{
    static const BenchState app = generated().appState();
    return app;
}

// The table a report shows, built as the output window builds it first.
Status buildTable(Action action, const QSqlDatabase& p)
{
    const BenchState& app = appState();
    switch (action) {
    case Action::gldjb: return analysis::BuildLabourMaterialPriceTable(p, app, app.project);
    case Action::cjdjb: return analysis::BuildVesselPriceTable(p, app, app.project);
    case Action::gljdjb: return analysis::BuildAllUnitPriceTable(p, app, app.project);
    case Action::FHCLB: return analysis::BuildCompositeMaterialPrices(p).status();
    case Action::glqdb: return analysis::BuildLabourMaterialList(p, app, app.project);
    case Action::cjqdb: return analysis::BuildVesselList(p);
    case Action::tbbjbv: return BuildBidQuotation(p, 2);
    default: return Status::success();
    }
}

OutputOptions marketPrices()
{
    OutputOptions options;
    return options;
}

// The report's whole output: fill, printout to PDF, workbook.
QString report(const SheetReport& spec, const QSqlDatabase& project, const QString& pdf, const QString& xlsx,
               Prompter& prompter)
{
    Result<SheetBook> book = fillSheetReport(spec, project, marketPrices());
    if (!book.ok())
        return book.status().text();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    PrinterSurface surface(printer);
    if (Status printed = printSheetReport(spec, *book, surface, prompter); !printed.ok())
        return printed.text();
    Result<SheetBook> workbook = spec.workbook ? spec.workbook(*book) : Result<SheetBook>(*book);
    if (!workbook.ok())
        return workbook.status().text();
    if (Status written = writeXlsx(*workbook, xlsx); !written.ok())
        return written.text();
    return QString();
}

void runReport(benchmark::State& state, const SheetReport& spec)
{
    const QSqlDatabase project =
        generated().openPrepared(kConnection, projectgen::Preparation::FeesAndAnalysis, state);
    if (!project.isValid())
        return;
    QString error = buildTable(spec.action, project).text();
    // What the bare floor writes: the filled book and its printout.
    RecordingSurface document;
    SheetBook filled;
    BenchPrompter prompter;
    if (error.isEmpty()) {
        Result<SheetBook> book = fillSheetReport(spec, project, marketPrices());
        if (book.ok()) {
            Result<SheetBook> workbook = spec.workbook ? spec.workbook(*book) : Result<SheetBook>(*book);
            if (workbook.ok())
                filled = *workbook;
            error = workbook.ok() ? printSheetReport(spec, *book, document, prompter).text()
                                  : workbook.status().text();
        } else {
            error = book.status().text();
        }
    }
    QTemporaryDir dir;
    PairedSamples samples;
    QElapsedTimer timer;
    for (auto _ : state) {
        if (error.isEmpty()) {
            timer.start();
            error = writeCellsStraight(filled, dir.filePath(QStringLiteral("bare.xlsx")));
            replayOnPdfWriter(document, dir.filePath(QStringLiteral("bare.pdf")));
            samples.addBare(timer.nsecsElapsed() / 1e6);
        }
        if (error.isEmpty()) {
            timer.start();
            error = report(spec, project, dir.filePath(QStringLiteral("report.pdf")),
                           dir.filePath(QStringLiteral("report.xlsx")), prompter);
            samples.add(spec.name, timer.nsecsElapsed() / 1e6);
        }
        if (!error.isEmpty()) {
            state.SkipWithError(error.toUtf8().constData());
            break;
        }
        state.SetIterationTime(samples.samples(spec.name).back() / 1e3);
    }
    state.counters["pages"] = document.pageCount();
    samples.publish(state);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::vector<PairedLine> lines;
    for (const SheetReport& spec : sheetReports()) {
        // The result file's reports that fill without a question; the rate
        // sheets of the supplementary fee rule ("bcfl...") read the rule
        // file, not the project.
        if (spec.source != ReportSource::ResultFile || spec.askingFill
            || std::string_view(spec.name).starts_with("bcfl"))
            continue;
        const std::string name = std::string("BM_") + spec.name;
        benchmark::RegisterBenchmark(name.c_str(), [&spec](benchmark::State& s) { runReport(s, spec); })
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(10)
            ->Repetitions(1);
        lines.push_back({spec.name, std::string(spec.name) + " fill + PDF + xlsx / bare xlsx + PDF",
                         goals::kWholeProjectPass});
    }
    PairedReporter reporter(std::move(lines));
    const int exitCode = runBenchmarks(argc, argv, reporter);
    db::closeAll();
    return exitCode;
}
