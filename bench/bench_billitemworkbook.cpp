// The bill-item fee table (output item 76 with the Excel box) of the largest
// project with bill items: jagcf as BuildBillItemFees leaves it (26 bill item
// headings over their tables, the tables of no item last), filled into the
// jagcb form and written to an xlsx workbook, against the same cells made
// straight.
//
//   bare:    the floor. The jagcf rows read (the eighteen columns the table
//            shows) and the same cells written straight with libxlsxwriter:
//            texts, numbers under their number formats, the widths.
//   report:  the export: the jagcb form loaded, the list fill (a row
//            inserted per record, the cells as typed, automatic heights,
//            the placeholder rows deleted) and writeXlsx (the whole layout,
//            the claimed temporary renamed into place).
//
// The two are measured in turn within each iteration, so that a change of
// the machine's load weighs on both alike; the medians are reported. The
// goal: the report at most three times the floor.

#include "common/database.h"
#include "projectgen.h"
#include "goals.h"
#include "ratioreporter.h"
#include "reports/feereports.h"
#include "reports/listexports.h"
#include "reports/sheet.h"
#include "reports/xlsxexport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>

#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <vector>

namespace {

using namespace reports;

const QString kConnection = QStringLiteral("bench-billitems");

projectgen::GeneratedProject& generated()
{
    static projectgen::GeneratedProject project;
    return project;
}

// The generated project priced, its fees calculated and its bill-item fee
// table built at the market price, once.
QSqlDatabase projectWithBillItemFees(QString& failure)
{
    static QString error;
    static bool made = false;
    if (!made) {
        made = true;
        QSqlDatabase project = generated().openFreshCopy(kConnection);
        if (!project.isValid()) {
            error = generated().error();
        } else if (Status priced = projectgen::giveTablesPrices(project); !priced.ok()) {
            error = priced.text();
        } else if (Status fees = projectgen::runFees(project, generated().programDir(), generated().tables());
                   !fees.ok()) {
            error = fees.text();
        } else if (Result<bool> built = BuildBillItemFees(project, 2); !built.ok() || !*built) {
            error = built.ok() ? QStringLiteral("no fee result") : built.status().text();
        }
    }
    failure = error;
    return error.isEmpty() ? db::connection(kConnection) : QSqlDatabase();
}

const ListExport& billItemExport()
{
    for (const ListExport& member : listExports()) {
        if (member.action == Action::ExcelBillItemFees)
            return member;
    }
    return listExports().front();
}

// The floor: read the rows, write their cells straight into a workbook.
QString bareReadAndXlsx(const QSqlDatabase& project, const QString& path, int& rowsRead)
{
    Result<QSqlQuery> rows =
        db::exec(project, QStringLiteral("select xh, debh, mc, dw, gcl, jjzjf, rgf, clf, cjf, qtzjf, hj, jjqt, jjf, "
                                         "lr, sj, jahj, jadj from jagcf order by seq"));
    if (!rows.ok())
        return rows.status().text();
    lxw_workbook* workbook = workbook_new(path.toUtf8().constData());
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Sheet1");
    lxw_format* text = workbook_add_format(workbook);
    format_set_font_name(text, "宋体");
    format_set_font_size(text, 8);
    format_set_text_wrap(text);
    lxw_format* cents = workbook_add_format(workbook);
    format_set_font_name(cents, "宋体");
    format_set_font_size(cents, 8);
    format_set_num_format(cents, "0.00_ ");
    lxw_format* yuan = workbook_add_format(workbook);
    format_set_font_name(yuan, "宋体");
    format_set_font_size(yuan, 8);
    format_set_num_format(yuan, "0_ ");
    worksheet_set_column(sheet, 2, 2, 19, nullptr);
    lxw_row_t r = 5;
    rowsRead = 0;
    while (rows->next()) {
        const int xh = rows->value(0).toInt();
        if (xh != 0)
            worksheet_write_number(sheet, r, 0, xh, text);
        for (int c = 1; c <= 3; ++c) {
            const QByteArray t = rows->value(c).toString().toUtf8();
            worksheet_write_string(sheet, r, static_cast<lxw_col_t>(c), t.constData(), text);
        }
        worksheet_write_number(sheet, r, 4, rows->value(4).toDouble(), cents);
        for (int c = 5; c <= 8; ++c)
            worksheet_write_number(sheet, r, static_cast<lxw_col_t>(c), rows->value(c).toDouble(), yuan);
        worksheet_write_number(sheet, r, 9,
                               rows->value(6).toDouble() + rows->value(7).toDouble() + rows->value(8).toDouble(), yuan);
        for (int c = 9; c <= 15; ++c)
            worksheet_write_number(sheet, r, static_cast<lxw_col_t>(c + 1), rows->value(c).toDouble(), yuan);
        worksheet_write_number(sheet, r, 17, rows->value(16).toDouble(), cents);
        ++r;
        ++rowsRead;
    }
    return workbook_close(workbook) == LXW_NO_ERROR ? QString() : QStringLiteral("workbook not written");
}

QString report(const QSqlDatabase& project, const QString& path)
{
    Result<SheetBook> book = listExportBook(billItemExport(), project);
    if (!book.ok())
        return book.status().text();
    if (Status written = writeXlsx(*book, path); !written.ok())
        return written.text();
    return QString();
}

void BM_BillItemFeesToXlsx(benchmark::State& state)
{
    QString error;
    const QSqlDatabase project = projectWithBillItemFees(error);
    const QString dir = generated().workDir();
    PairedSamples samples;
    double last = 0;
    QElapsedTimer timer;
    int rows = 0;
    for (auto _ : state) {
        if (error.isEmpty()) {
            timer.start();
            error = bareReadAndXlsx(project, dir + QStringLiteral("bare.xlsx"), rows);
            samples.addBare(timer.nsecsElapsed() / 1e6);
        }
        if (error.isEmpty()) {
            timer.start();
            error = report(project, dir + QStringLiteral("清单项目费用计算表.xlsx"));
            last = timer.nsecsElapsed() / 1e6;
            samples.add("report", last);
        }
        if (!error.isEmpty()) {
            state.SkipWithError(error.toUtf8().constData());
            break;
        }
        state.SetIterationTime(last / 1e3);
    }
    state.counters["rows"] = rows;
    samples.publish(state);
}

BENCHMARK(BM_BillItemFeesToXlsx)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15)->Repetitions(1);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    PairedReporter reporter({{"report", "jagcb fill + xlsx / bare read + libxlsxwriter", goals::kWholeProjectPass}});
    const int status = runBenchmarks(argc, argv, reporter);
    db::closeAll();
    return status;
}
