// Printing a 2,000-row report sheet to a PDF file against drawing the same
// texts and lines straight onto a QPdfWriter.
//
//   BM_DirectPdf:  the floor. The document the sheet printing draws (taken
//                  once, outside the timing, from a recording surface) is
//                  replayed with a bare QPainter on a QPdfWriter: the font
//                  set where it changes, every text and line, the page
//                  breaks.
//   BM_SheetToPdf: the sheet printing (PrintResultSheet) on the printer
//                  surface of the program, a QPrinter writing PDF: page
//                  layout, number formats, centring and padding of every
//                  cell, the temporary file renamed into place at the end.
//
// The goal is goals::kWholeProjectPass (bench/goals.h).

#include "common/prompter.h"
#include "pdfreplay.h"
#include "goals.h"
#include "ratioreporter.h"
#include "reports/recordingsurface.h"
#include "reports/sheet.h"
#include "reports/sheetrenderer.h"
#include "reports/ui/printersurface.h"

#include <QApplication>
#include <QPrinter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace reports;

constexpr int kBodyRows = 2000;

class SilentPrompter : public Prompter {
public:
    Answer ask(const QString&, Buttons, Answer answer, Icon, const QString&) override { return answer; }
    void error(const QString&, const QString&, const QString&) override {}
    QString input(const QString&, const QString&, const QString&) override { return {}; }
    QString openFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString folder(const QString&, const QString&) override { return {}; }
    void beep() override {}
};

// A resource list as the sheet windows fill it: a title, two bordered
// heading rows, then 2,000 bordered rows of six columns (a centred number, a
// Chinese name, a centred unit, three right-aligned amounts).
Sheet bigSheet()
{
    Sheet s;
    s.pageSetup.leftMargin = 0.75;
    s.pageSetup.topMargin = 1.0;
    s.defaultRowHeight = 285;
    const int widths[] = {1200, 5000, 1500, 2500, 2500, 3000};
    for (int c = 1; c <= 6; ++c)
        s.setColWidth(c, widths[c - 1]);
    s.setRowHeight(1, 900);
    s.setText(1, 1, QStringLiteral("人工、材料、船机单价表"));
    s.updateFormat({1, 1, 1, 1}, [](CellFormat& f) {
        f.fontSize = 16;
        f.bold = true;
    });
    const QString heads[] = {QStringLiteral("序号"), QStringLiteral("名称及规格"), QStringLiteral("单位"),
                             QStringLiteral("数量"),  QStringLiteral("单价（元）"), QStringLiteral("合价（元）")};
    for (int c = 1; c <= 6; ++c) {
        s.setText(2, c, heads[c - 1]);
        s.setText(3, c, QStringLiteral("(%1)").arg(c));
    }
    s.updateFormat({2, 1, 3, 6}, [](CellFormat& f) {
        f.align = HAlign::Center;
        f.bold = true;
        f.setAllBorders(kBorderThin);
    });
    const QString names[] = {QStringLiteral("普通硅酸盐水泥 42.5级"), QStringLiteral("中粗砂"),
                             QStringLiteral("碎石 20-40mm"), QStringLiteral("钢筋 Φ12以上"),
                             QStringLiteral("起重船 500t")};
    const QString units[] = {QStringLiteral("t"), QStringLiteral("m3"), QStringLiteral("m3"), QStringLiteral("t"),
                             QStringLiteral("艘班")};
    for (int k = 0; k < kBodyRows; ++k) {
        const int r = 4 + k;
        s.setNumber(r, 1, k + 1);
        s.setText(r, 2, names[k % 5]);
        s.setText(r, 3, units[k % 5]);
        s.setNumber(r, 4, 12.345 * (k % 37 + 1));
        s.setNumber(r, 5, 317.5 + k);
        s.setNumber(r, 6, (12.345 * (k % 37 + 1)) * (317.5 + k));
    }
    s.setBorders({4, 1, 3 + kBodyRows, 6}, kBorderThin);
    s.updateFormat({4, 1, 3 + kBodyRows, 1}, [](CellFormat& f) { f.align = HAlign::Center; });
    s.updateFormat({4, 3, 3 + kBodyRows, 3}, [](CellFormat& f) { f.align = HAlign::Center; });
    s.updateFormat({4, 4, 3 + kBodyRows, 4}, [](CellFormat& f) {
        f.align = HAlign::Right;
        f.numberFormat = QStringLiteral("0.000");
    });
    s.updateFormat({4, 5, 3 + kBodyRows, 6}, [](CellFormat& f) {
        f.align = HAlign::Right;
        f.numberFormat = QStringLiteral("0.00");
    });
    return s;
}

const Sheet& sheet()
{
    static const Sheet big = bigSheet();
    return big;
}

// The document as the sheet printing draws it.
const RecordingSurface& recorded()
{
    static const RecordingSurface document = [] {
        RecordingSurface surface;
        SilentPrompter prompter;
        printResultSheet(sheet(), surface, prompter, 75, 3, 0);
        return surface;
    }();
    return document;
}

void BM_DirectPdf(benchmark::State& state)
{
    const RecordingSurface& document = recorded();
    QTemporaryDir dir;
    for (auto _ : state)
        replayOnPdfWriter(document, dir.filePath(QStringLiteral("direct.pdf")));
    state.counters["pages"] = document.pageCount();
}

void BM_SheetToPdf(benchmark::State& state)
{
    QTemporaryDir dir;
    SilentPrompter prompter;
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("sheet.pdf")));
        PrinterSurface surface(printer);
        Status printed = printResultSheet(sheet(), surface, prompter, 75, 3, 0);
        if (!printed.ok()) {
            state.SkipWithError(printed.text().toUtf8().constData());
            break;
        }
    }
    state.counters["rows"] = kBodyRows;
}

BENCHMARK(BM_DirectPdf)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SheetToPdf)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    RatioReporter reporter("BM_DirectPdf", "BM_SheetToPdf", "sheet printing / direct drawing", goals::kWholeProjectPass);
    const int exitCode = runBenchmarks(argc, argv, reporter);
    return exitCode;
}
