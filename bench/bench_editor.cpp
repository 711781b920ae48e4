// Changing one consumption of a 127-line estimate table in the editor and
// saving it, against the bare cost of reading and rewriting the same lines.
//
//   BM_BareLinesReadRewrite:  read the 127 `data` rows of table 1, then delete
//                             and insert them again in one transaction.
//   BM_EditOneConsumption:    the editor's whole action on table 1 of the
//                             largest project: loading the table (header and
//                             lines named from the libraries), a click on line
//                             5, a new consumption confirmed with Enter (the
//                             totals recomputed), and OK (results marked
//                             stale, the lines and the header rewritten, the
//                             bill items recomputed) in one transaction.
//
// Both run on the same freshly copied project in the same run; table 1 is
// filled up to 127 lines (its coefficient 1) and the libraries are opened
// outside the timing, as the compilation window has them open when the
// editor starts. The goal is goals::kEditorSave (bench/goals.h).

#include "common/database.h"
#include "common/prompter.h"
#include "estimate/editorsources.h"
#include "estimate/pricing.h"
#include "estimate/tableeditor.h"
#include "goals.h"
#include "projectgen.h"
#include "ratioreporter.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

const QString kConnection = QStringLiteral("ProjectDb");
constexpr int kTable = 1;
constexpr int kLines = 127;

// The action asks nothing; any question is answered with its harmless answer.
class QuietPrompter : public Prompter {
public:
    Answer ask(const QString&, Buttons buttons, Answer, Icon, const QString&) override
    {
        return harmlessAnswer(buttons);
    }
    void error(const QString& text, const QString& detail, const QString&) override { failure = text + detail; }
    QString input(const QString&, const QString&, const QString&) override { return QString(); }
    QString openFileName(const QString&, const QString&, const QString&) override { return QString(); }
    QString saveFileName(const QString&, const QString&, const QString&) override { return QString(); }
    QString folder(const QString&, const QString&) override { return QString(); }
    void beep() override {}

    QString failure;
};

projectgen::GeneratedProject& generated()
{
    static projectgen::GeneratedProject project(
        {QStringLiteral("zqjjk.mdb"), QStringLiteral("bccl.mdb"), QStringLiteral("hntsj.mdb"),
         QStringLiteral("zbdek.mdb"), QStringLiteral("zqjgk.mdb>dj0.djk")});
    return project;
}

BenchState appState()
{
    BenchState state;
    state.programDir = generated().programDir();
    state.workDir = generated().workDir();
    state.project.priceLibPath = state.workDir + QStringLiteral("dj0.djk");
    state.project.worksClass = 1;
    return state;
}

// A fresh copy of the project whose table 1 holds 127 lines, with the files
// the editor reads already open; invalid (and the benchmark skipped) on failure.
QSqlDatabase preparedProject(benchmark::State& state, const BenchState& app)
{
    QSqlDatabase project = generated().openFreshCopy(kConnection, state);
    if (!project.isValid())
        return project;
    Result<QVariant> count =
        db::scalar(project, QStringLiteral("select count(*) from data where gjbxh=?"), {kTable});
    Status status = count.ok() ? Status::success() : count.status();
    db::Transaction transaction(project, QStringLiteral("fill table 1"));
    for (int ljsx = count.ok() ? count->toInt() + 1 : kLines + 1; status.ok() && ljsx <= kLines; ++ljsx)
        status = db::run(project,
                         QStringLiteral("insert into data (gjbxh, ljbh, ljsx, de, jj, scj, bxj) "
                                        "values (?, '50-  1- 1', ?, 1.5, 42, 95, 88)"),
                         {kTable, ljsx});
    // A table the editor has had open before holds its coefficient as 1; the
    // generated 0 would make the loading write it once more.
    if (status.ok())
        status = db::run(project, QStringLiteral("update dejg set tzxs=1 where gjbxh=?"), {kTable});
    if (status.ok())
        status = transaction.commit();
    if (status.ok())
        status = editor::EditorSources::open(app, app.project, project).status();
    if (!status.ok()) {
        state.SkipWithError(status.text().toUtf8().constData());
        return QSqlDatabase();
    }
    return project;
}

Status bareReadRewrite(const QSqlDatabase& project)
{
    const QString operation = QStringLiteral("bare read and rewrite of one table's lines");
    QSqlQuery read(project);
    read.setForwardOnly(true);
    read.prepare(QStringLiteral("select gjbxh, ljbh, ljmc, ljsx, de, kh, delx, wh, jj, scj, bxj from data "
                                "where gjbxh=? order by ljsx, rowid"));
    read.bindValue(0, kTable);
    if (!read.exec())
        return Status::failure(operation, read.lastError().text());
    std::vector<QSqlRecord> rows;
    while (read.next())
        rows.push_back(read.record());
    read.finish();
    if (rows.size() != size_t(kLines))
        return Status::failure(operation, QStringLiteral("%1 lines read").arg(rows.size()));

    db::Transaction transaction(project, operation);
    Status removed = db::run(project, QStringLiteral("delete from data where gjbxh=?"), {kTable}, operation);
    if (!removed.ok())
        return removed;
    QSqlQuery insert(project);
    insert.prepare(QStringLiteral("insert into data (gjbxh, ljbh, ljmc, ljsx, de, kh, delx, wh, jj, scj, bxj) "
                                  "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (const QSqlRecord& row : rows) {
        for (int i = 0; i < row.count(); ++i)
            insert.bindValue(i, row.value(i));
        if (!insert.exec())
            return Status::failure(operation, insert.lastError().text());
    }
    return transaction.commit();
}

// Times `action` on a prepared project per iteration; its failure skips the
// benchmark with its text.
template <class Action>
void timeOnPreparedProject(benchmark::State& state, const BenchState& app, Action action)
{
    for (auto _ : state) {
        state.PauseTiming();
        QSqlDatabase project = preparedProject(state, app);
        state.ResumeTiming();
        if (!project.isValid())
            break;
        Status status = action(project);
        if (!status.ok()) {
            state.SkipWithError(status.text().toUtf8().constData());
            break;
        }
    }
    state.counters["lines"] = kLines;
}

void BM_BareLinesReadRewrite(benchmark::State& state)
{
    timeOnPreparedProject(state, appState(), bareReadRewrite);
}

void BM_EditOneConsumption(benchmark::State& state)
{
    BenchState app = appState();
    pricing::PricingState pricing;
    QuietPrompter prompter;
    timeOnPreparedProject(state, app, [&](const QSqlDatabase& project) {
        editor::TableEditor editor(app, app.project, app, pricing, prompter);
        Status status = editor.load(project, kTable, editor::TableOrigin::Existing, 0);
        if (status.ok() && editor.lineCount() != kLines)
            status = Status::failure(QStringLiteral("load"), QStringLiteral("%1 lines").arg(editor.lineCount()));
        if (!status.ok())
            return status;
        editor.clickLine(5);
        editor.setConsumptionText(QStringLiteral("1.234"));
        editor.enterConsumption();
        if (editor.save(false).kind != editor::SaveOutcome::Kind::Saved)
            return Status::failure(QStringLiteral("save"), prompter.failure);
        return Status::success();
    });
}

BENCHMARK(BM_BareLinesReadRewrite)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EditOneConsumption)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    RatioReporter reporter("BM_BareLinesReadRewrite", "BM_EditOneConsumption", "editor save / bare read and rewrite", goals::kEditorSave);
    const int exitCode = runBenchmarks(argc, argv, reporter);
    db::closeAll();
    return exitCode;
}
