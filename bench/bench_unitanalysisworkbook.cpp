// The unit analysis workbook (output item 75 with the Excel box) of every
// table of the largest project: the fee build-up per quota unit (jagcf1) as
// BuildConstrInstallCosts leaves it at the market price, then one sheet per
// estimate table, against the same cells made straight.
//
//   bare:    the floor. Every dejg row and every data row read (the fields
//            the sheets show) and the same cells written straight with
//            libxlsxwriter, one worksheet per table: the four header texts,
//            the ten prices, eight cells per line, the fee block.
//   report:  the export: the tables, their lines, their names (gllist and
//            the libraries) and fee rows read, the scratch tables gjfxb1 to
//            gjfxb3 left as the pass leaves them, the gjfxb3 form filled per
//            table (lines inserted, row 9 deleted, fee block with its
//            formulas) and writeXlsx (the whole layout, the claimed temporary
//            renamed into place).
//
// The two are measured in turn within each iteration; the medians are
// reported. The goal: the report at most three times the floor.

#include "common/database.h"
#include "goals.h"
#include "projectgen.h"
#include "ratioreporter.h"
#include "reports/feereports.h"
#include "reports/sheet.h"
#include "reports/unitvaluation.h"
#include "reports/xlsxexport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QSqlQuery>

#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <vector>

namespace {

using namespace reports;

const QString kConnection = QStringLiteral("bench-unitanalysis");

projectgen::GeneratedProject& generated()
{
    static projectgen::GeneratedProject project(projectgen::kLibraryStock);
    return project;
}

QSqlDatabase projectWithFeeBuildUp(benchmark::State& state)
{
    static bool built = false;
    QSqlDatabase project = generated().openPrepared(kConnection, projectgen::Preparation::FeesAndAnalysis, state);
    if (project.isValid() && !built) {
        built = true;
        Result<bool> made = BuildConstrInstallCosts(project, 2);
        if (!made.ok() || !*made) {
            state.SkipWithError("BuildConstrInstallCosts failed");
            return QSqlDatabase();
        }
    }
    return project;
}

QByteArray utf8(const QVariant& v) { return v.toString().toUtf8(); }

// The floor: the rows read, their cells written straight.
QString bareReadAndXlsx(const QSqlDatabase& project, const QString& path, int& linesRead)
{
    Result<QSqlQuery> heads =
        db::exec(project, QStringLiteral("select gjbxh, debh, demc, dedw, degclsl, dejj, descj, jjrgf, scjrgf, jjclf, "
                                         "scjclf, jjcjf, scjcjf from dejg order by gjbxh"));
    Result<QSqlQuery> lines = db::exec(
        project, QStringLiteral("select gjbxh, ljsx, ljbh, de, jj, scj from data order by gjbxh, rowid"));
    if (!heads.ok() || !lines.ok())
        return QStringLiteral("read failed");
    lxw_workbook* workbook = workbook_new(path.toUtf8().constData());
    lxw_format* money = workbook_add_format(workbook);
    format_set_font_name(money, "宋体");
    format_set_num_format(money, "0.00");
    format_set_border(money, LXW_BORDER_THIN);
    lxw_format* text = workbook_add_format(workbook);
    format_set_font_name(text, "宋体");
    format_set_border(text, LXW_BORDER_THIN);
    linesRead = 0;
    bool more = lines->next();
    while (heads->next()) {
        const int table = heads->value(0).toInt();
        lxw_worksheet* sheet = workbook_add_worksheet(workbook, QByteArray::number(table).constData());
        worksheet_write_string(sheet, 1, 0, utf8(heads->value(2)).constData(), text);
        worksheet_write_string(sheet, 1, 2, utf8(heads->value(1)).constData(), text);
        worksheet_write_string(sheet, 1, 4, utf8(heads->value(3)).constData(), text);
        worksheet_write_number(sheet, 1, 7, table, text);
        const double u = heads->value(4).toDouble();
        for (int i = 0; i < 4; ++i) {
            worksheet_write_number(sheet, static_cast<lxw_row_t>(4 + i), 6, heads->value(5 + 2 * i).toDouble(), money);
            worksheet_write_number(sheet, static_cast<lxw_row_t>(4 + i), 7, heads->value(6 + 2 * i).toDouble(), money);
        }
        worksheet_write_number(sheet, 4, 4, heads->value(5).toDouble() / u, money);
        worksheet_write_number(sheet, 4, 5, heads->value(6).toDouble() / u, money);
        lxw_row_t r = 8;
        while (more && lines->value(0).toInt() == table) {
            const double de = lines->value(3).toDouble();
            worksheet_write_string(sheet, r, 0, QByteArray::number(lines->value(1).toInt()).constData(), text);
            worksheet_write_string(sheet, r, 1, utf8(lines->value(2)).constData(), text);
            worksheet_write_string(sheet, r, 2, "t", text);
            worksheet_write_number(sheet, r, 3, de, money);
            worksheet_write_number(sheet, r, 4, lines->value(4).toDouble(), money);
            worksheet_write_number(sheet, r, 5, lines->value(5).toDouble(), money);
            worksheet_write_number(sheet, r, 6, de * lines->value(4).toDouble(), money);
            worksheet_write_number(sheet, r, 7, de * lines->value(5).toDouble(), money);
            ++r;
            ++linesRead;
            more = lines->next();
        }
        r += 1;
        for (int i = 0; i < 9; ++i) {
            worksheet_write_string(sheet, r + static_cast<lxw_row_t>(i), 1, "费用", text);
            worksheet_write_number(sheet, r + static_cast<lxw_row_t>(i), 7, i, money);
        }
        worksheet_write_number(sheet, r + 2, 6, 0.05, money);
    }
    return workbook_close(workbook) == LXW_NO_ERROR ? QString() : QStringLiteral("workbook not written");
}

QString report(const QSqlDatabase& project, const BenchState& state, const QString& path)
{
    ValuationRequest request;
    request.form = ValuationForm::AnalysisSheets;
    Result<Valuation> valuation = loadValuation(project, state, state.project, request);
    if (!valuation.ok())
        return valuation.status().text();
    if (Status written = writeValuationScratch(project, *valuation, request.form); !written.ok())
        return written.text();
    Result<SheetBook> book = analysisBook(*valuation, AnalysisBookKind::Workbook);
    if (!book.ok())
        return book.status().text();
    if (Status written = writeXlsx(*book, path); !written.ok())
        return written.text();
    return QString();
}

void BM_UnitAnalysisToXlsx(benchmark::State& state)
{
    const QSqlDatabase project = projectWithFeeBuildUp(state);
    if (!project.isValid())
        return;
    const BenchState appState = generated().appState();
    const QString dir = generated().workDir();
    PairedSamples samples;
    QString error;
    double last = 0;
    QElapsedTimer timer;
    int lines = 0;
    for (auto _ : state) {
        timer.start();
        error = bareReadAndXlsx(project, dir + QStringLiteral("bare.xlsx"), lines);
        samples.addBare(timer.nsecsElapsed() / 1e6);
        if (error.isEmpty()) {
            timer.start();
            error = report(project, appState, dir + QStringLiteral("单位估价分析表.xlsx"));
            last = timer.nsecsElapsed() / 1e6;
            samples.add("report", last);
        }
        if (!error.isEmpty()) {
            state.SkipWithError(error.toUtf8().constData());
            break;
        }
        state.SetIterationTime(last / 1e3);
    }
    state.counters["tables"] = generated().tables();
    state.counters["lines"] = lines;
    samples.publish(state);
}

BENCHMARK(BM_UnitAnalysisToXlsx)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10)->Repetitions(1);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    PairedReporter reporter(
        {{"report", "unit analysis workbook / bare read + libxlsxwriter", goals::kWholeProjectPass}});
    const int status = runBenchmarks(argc, argv, reporter);
    db::closeAll();
    return status;
}
