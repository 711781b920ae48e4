// The labour and material list (print item 67) of a project whose glqd holds
// 2,000 rows: filled into its sheet window's form, printed to a PDF file and
// written to an xlsx workbook, against the same output made straight.
//
//   bare:    the floor. The glqd rows read (the columns the list shows), the
//            same cells written straight with libxlsxwriter (texts, numbers
//            under their number formats, the widths), and the texts and
//            lines of the printed document (recorded once from the sheet
//            printing, outside the timing) drawn straight with a QPainter on
//            a QPdfWriter.
//   report:  the fill (FillListSheet on the glqdb form: a row inserted per
//            record, the cells as typed, automatic heights, the placeholder
//            rows deleted), PrintListSheet on the program's printer surface
//            (a QPrinter writing PDF under a temporary name renamed into
//            place) and writeXlsx (the whole layout, the claimed temporary
//            renamed into place).
//
// The two are measured in turn within each iteration, so that a change of
// the machine's load weighs on both alike; the medians are reported. The
// goal is goals::kWholeProjectPass (bench/goals.h).

#include "common/database.h"
#include "benchprompter.h"
#include "pdfreplay.h"
#include "goals.h"
#include "ratioreporter.h"
#include "project/resultfile.h"
#include "reports/recordingsurface.h"
#include "reports/reportactions.h"
#include "reports/sheet.h"
#include "reports/sheetreports.h"
#include "reports/sheetrenderer.h"
#include "reports/xlsxexport.h"
#include "reports/ui/printersurface.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPrinter>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using namespace reports;

constexpr int kRows = 2000;
const QString kCode = QStringLiteral("LIST");

// A result file whose glqd holds 2,000 list rows as the builder writes them:
// labour, materials with and without a model (some long enough to
// wrap), marked supplementary rows.
class Project {
public:
    static Project& instance()
    {
        static Project project;
        return project;
    }
    const QString& error() const { return error_; }
    QSqlDatabase database() const { return db::connection(QStringLiteral("bench-list")); }
    QString file(const QString& name) const { return dir_.path() + QLatin1Char('/') + name; }

private:
    Project()
    {
        const QString programDir = QCoreApplication::applicationDirPath() + QLatin1Char('/');
        const QString workDir = dir_.path() + QLatin1Char('/');
        ProjectHeader header;
        header.gcdh = kCode;
        header.gcmc = QStringLiteral("某港区二期散货码头工程");
        Status status = resultfile::create(programDir, workDir, header);
        if (status.ok()) {
            Result<QSqlDatabase> file = db::open(QStringLiteral("bench-list"), resultfile::path(workDir, kCode));
            status = file.ok() ? fill(*file) : file.status();
        }
        if (!status.ok())
            error_ = status.text();
    }

    static Status fill(const QSqlDatabase& project)
    {
        const QString names[] = {QStringLiteral("普通硅酸盐水泥"), QStringLiteral("中粗砂"), QStringLiteral("碎石"),
                                 QStringLiteral("热轧带肋钢筋"), QStringLiteral("土工布")};
        const QString specs[] = {QStringLiteral("42.5级"), QString(), QStringLiteral("20-40mm"),
                                 QStringLiteral("HRB400 Φ12以上，含场内运输及加工损耗"), QStringLiteral("400g/m2")};
        db::Transaction transaction(project);
        for (int i = 0; i < kRows; ++i) {
            const QVariant spec = specs[i % 5].isNull() ? QVariant() : QVariant(specs[i % 5]);
            const QString xh = i % 7 == 6 ? QStringLiteral("%1*").arg(i + 1) : QString::number(i + 1);
            Status s = db::run(project,
                               QStringLiteral("insert into glqd (xh, cldh, clmc, clgg, cldw, jjdj, jjscj, jjbxj, clyl) "
                                              "values (?, ?, ?, ?, 't', ?, ?, ?, ?)"),
                               {xh, QStringLiteral("%1-  1- 1").arg(i % 90 + 1, 2), names[i % 5], spec,
                                12.345 * (i % 37 + 1), 13.5 * (i % 41 + 1), 13.25 * (i % 43 + 1),
                                2.5 * (i % 53 + 1)});
            if (!s.ok())
                return s;
        }
        return transaction.commit();
    }

    QTemporaryDir dir_;
    QString error_;
};

const SheetReport& listWindow()
{
    return *sheetReport(Action::glqdb);
}

// The document the sheet printing draws for the filled list.
const RecordingSurface& recorded()
{
    static const RecordingSurface document = [] {
        RecordingSurface surface;
        BenchPrompter prompter;
        Result<SheetBook> book = fillSheetReport(listWindow(), Project::instance().database(), OutputOptions());
        if (book.ok())
            printListSheet(book->currentSheet(), surface, prompter, 108, 4, 0);
        return surface;
    }();
    return document;
}

// The floor: read the rows, write their cells straight into a workbook.
QString bareReadAndXlsx(const QString& path)
{
    Result<QSqlQuery> rows = db::exec(Project::instance().database(),
                                      QStringLiteral("select xh, clmc, clgg, cldw, jjdj, jjscj, jjbxj, clyl from glqd "
                                                     "order by rowid"));
    if (!rows.ok())
        return rows.status().text();
    lxw_workbook* workbook = workbook_new(path.toUtf8().constData());
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, "1");
    lxw_format* text = workbook_add_format(workbook);
    format_set_font_name(text, "宋体");
    format_set_text_wrap(text);
    lxw_format* price = workbook_add_format(workbook);
    format_set_font_name(price, "宋体");
    format_set_num_format(price, "0.00_ ");
    lxw_format* quantity = workbook_add_format(workbook);
    format_set_font_name(quantity, "宋体");
    format_set_num_format(quantity, "0.000_ ");
    worksheet_set_column(sheet, 1, 1, 45, nullptr);
    lxw_row_t r = 4;
    while (rows->next()) {
        const QByteArray xh = rows->value(0).toString().toUtf8();
        const QByteArray name = (rows->value(1).toString() + QStringLiteral("  ") + rows->value(2).toString()).toUtf8();
        const QByteArray unit = rows->value(3).toString().toUtf8();
        worksheet_write_string(sheet, r, 0, xh.constData(), text);
        worksheet_write_string(sheet, r, 1, name.constData(), text);
        worksheet_write_string(sheet, r, 2, unit.constData(), text);
        const double consumption = rows->value(7).toDouble();
        for (int c = 0; c < 3; ++c) {
            const double unitPrice = rows->value(4 + c).toDouble();
            worksheet_write_number(sheet, r, static_cast<lxw_col_t>(3 + c), unitPrice, price);
            worksheet_write_number(sheet, r, static_cast<lxw_col_t>(7 + c), consumption * unitPrice, price);
        }
        worksheet_write_number(sheet, r, 6, consumption, quantity);
        ++r;
    }
    return workbook_close(workbook) == LXW_NO_ERROR ? QString() : QStringLiteral("workbook not written");
}

QString report(const QString& pdf, const QString& xlsx, Prompter& prompter)
{
    Result<SheetBook> book = fillSheetReport(listWindow(), Project::instance().database(), OutputOptions());
    if (!book.ok())
        return book.status().text();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    PrinterSurface surface(printer);
    const SheetPrint& p = listWindow().print;
    if (Status printed = printSheet(p.style, book->currentSheet(), surface, prompter, p.titleOffset, p.headingRows,
                                    p.pageOffset);
        !printed.ok())
        return printed.text();
    if (Status written = writeXlsx(*book, xlsx); !written.ok())
        return written.text();
    return QString();
}

void BM_ListToPdfAndXlsx(benchmark::State& state)
{
    Project& project = Project::instance();
    BenchPrompter prompter;
    PairedSamples samples;
    QElapsedTimer timer;
    const RecordingSurface& document = recorded();
    for (auto _ : state) {
        QString error = project.error();
        if (error.isEmpty()) {
            timer.start();
            error = bareReadAndXlsx(project.file(QStringLiteral("bare.xlsx")));
            replayOnPdfWriter(document, project.file(QStringLiteral("bare.pdf")));
            samples.addBare(timer.nsecsElapsed() / 1e6);
        }
        if (error.isEmpty()) {
            timer.start();
            error = report(project.file(QStringLiteral("工料清单.pdf")), project.file(QStringLiteral("工料清单.xlsx")),
                           prompter);
            samples.add("report", timer.nsecsElapsed() / 1e6);
        }
        if (!error.isEmpty()) {
            state.SkipWithError(error.toUtf8().constData());
            break;
        }
        state.SetIterationTime(samples.samples("report").back() / 1e3);
    }
    state.counters["pages"] = document.pageCount();
    samples.publish(state);
}

BENCHMARK(BM_ListToPdfAndXlsx)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15)->Repetitions(1);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    PairedReporter reporter({{"report", "glqdb fill + PDF + xlsx / bare read + libxlsxwriter + QPdfWriter",
                              goals::kWholeProjectPass}});
    const int exitCode = runBenchmarks(argc, argv, reporter);
    db::closeAll();
    return exitCode;
}
