// The bill-item fee table (output item 76 with the Excel box) of the largest
// project with bill items: jagcf as BuildBillItemFees leaves it (26 bill item
// headings over their tables, the tables of no item last), filled into the
// jagcb form and written to an xlsx workbook, against the same cells made
// straight.
//
//   bare:    the floor. The jagcf rows read (the columns the table shows)
//            and the cells of the filled form, its heading rows with them
//            (taken once, outside the timing), written straight with
//            libxlsxwriter: texts, numbers under their number formats.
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
#include "xlsxfloor.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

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

// The floor: the rows read, then the cells of the filled form (taken once,
// outside the timing) written straight into a workbook.
QString bareReadAndXlsx(const QSqlDatabase& project, const SheetBook& filled, const QString& path, int& rowsRead)
{
    Result<QSqlQuery> rows =
        db::exec(project, QStringLiteral("select xh, debh, mc, dw, gcl, jjzjf, rgf, clf, cjf, qtzjf, hj, jjqt, jjf, "
                                         "lr, sj, jahj, jadj from jagcf order by seq"));
    if (!rows.ok())
        return rows.status().text();
    rowsRead = 0;
    while (rows->next()) {
        for (int c = 0; c < 17; ++c)
            benchmark::DoNotOptimize(rows->value(c));
        ++rowsRead;
    }
    return writeCellsStraight(filled, path);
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
    Result<SheetBook> filled = error.isEmpty() ? listExportBook(billItemExport(), project) : SheetBook();
    if (!filled.ok())
        error = filled.status().text();
    PairedSamples samples;
    double last = 0;
    QElapsedTimer timer;
    int rows = 0;
    for (auto _ : state) {
        if (error.isEmpty()) {
            timer.start();
            error = bareReadAndXlsx(project, *filled, dir + QStringLiteral("bare.xlsx"), rows);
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
