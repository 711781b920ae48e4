// Entering one quota item into a project of 500 estimate tables, against the
// bare cost of inserting the same rows.
//
//   bare:           the `dejg` row and the `data` rows of the entered table
//                   inserted with prepared statements in one transaction.
//   entry:          the whole user action on quota 4001 (labour, a concrete
//                   mix with four components, the split money line, water,
//                   percentage lines, two machines priced by their shifts):
//                   the lookup, the confirmed quantity (results marked stale,
//                   lines loaded), the confirmed name (every line priced from
//                   the libraries, the table written in one transaction) and
//                   the next-entry step.
//
// The two are measured in turn within each of 200 iterations on the same
// project; after each the new table is removed again outside the timing, so
// every one writes table 501. The goal is goals::kEntry (bench/goals.h).

#include "adjust/chapters.h"
#include "benchprompter.h"
#include "common/database.h"
#include "estimate/entrybuffer.h"
#include "estimate/entrydriver.h"
#include "estimate/pricing.h"
#include "estimate/quotawriter.h"
#include "goals.h"
#include "project/resultfile.h"
#include "projectgen.h"
#include "ratioreporter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>


namespace {

constexpr int kTables = 500;
const QString kQuota = QStringLiteral("4001");
const QString kQuantity = QStringLiteral("125.5");


// The project of 500 tables with the libraries of the working folder, and
// the quota input window's engine open on it; made once per run.
class Fixture {
public:
    static Fixture& instance()
    {
        static Fixture fixture;
        return fixture;
    }

    const QString& error() const { return error_; }
    QSqlDatabase project;
    BenchState state;
    pricing::PricingState pricing;
    entry::EntryBuffer buffer;
    BenchPrompter prompter;
    entry::QuotaEntry entry{state, state.project, state, pricing, buffer, prompter};

    // Removes table 501 again and sets the entry back to it.
    bool reset()
    {
        Status removed = entry::DiscardWrittenTable(project, pricing, kTables + 1);
        if (!removed.ok()) {
            error_ = removed.text();
            return false;
        }
        buffer.curItemNo = kTables + 1;
        return true;
    }

private:
    Fixture()
    {
        entry.setChapterAdjustment(adjust::AdjustQuotaChapterWithoutWindows);
        const QString programDir = QCoreApplication::applicationDirPath() + QLatin1Char('/');
        const QString workDir = dir_.path() + QLatin1Char('/');
        for (const char* file : {"zqjjk.mdb", "bccl.mdb", "zbdek.mdb", "hntsj.mdb"}) {
            if (!QFile::copy(programDir + QLatin1String(file), workDir + QLatin1String(file))) {
                error_ = QStringLiteral("cannot copy ") + QLatin1String(file);
                return;
            }
            QFile(workDir + QLatin1String(file)).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        }
        Status made = projectgen::generateLargestProject(programDir, workDir, QStringLiteral("BIG"));
        if (!made.ok()) {
            error_ = made.text();
            return;
        }
        state.programDir = programDir;
        state.workDir = workDir;
        state.project.path = resultfile::path(workDir, QStringLiteral("BIG"));
        state.project.priceLibPath = workDir + QStringLiteral("dj0.djk");
        state.priceInputMode = 1;
        state.entryEditMode = 1;
        Result<QSqlDatabase> opened = db::open(QStringLiteral("ProjectDb"), state.project.path);
        if (!opened.ok()) {
            error_ = opened.status().text();
            return;
        }
        project = *opened;
        Status trimmed = db::run(project, QStringLiteral("delete from data where gjbxh>?"), {kTables});
        if (trimmed.ok())
            trimmed = db::run(project, QStringLiteral("delete from dejg where gjbxh>?"), {kTables});
        if (trimmed.ok())
            trimmed = entry.open(project);
        if (!trimmed.ok())
            error_ = trimmed.text();
    }

    QTemporaryDir dir_;
    QString error_;
};

// The rows of table 501 as the entry writes them, captured once.
struct TableRows {
    QSqlRecord header;
    std::vector<QSqlRecord> lines;
};

TableRows& capturedRows()
{
    static TableRows rows;
    return rows;
}

bool enterQuota(Fixture& f)
{
    f.entry.setSource(entry::QuotaSource::Standard);
    if (f.entry.lookup(kQuota).kind != entry::LookupOutcome::Kind::Found)
        return false;
    if (f.entry.DE_Proc(kQuantity).kind != entry::EntryStep::Kind::LinesLoaded)
        return false;
    return f.entry.confirmName(kQuota, kQuantity).kind == entry::EntryStep::Kind::Written;
}

bool capture(Fixture& f)
{
    if (!enterQuota(f))
        return false;
    TableRows& rows = capturedRows();
    Result<QSqlQuery> header = db::exec(f.project, QStringLiteral("select * from dejg where gjbxh=?"), {kTables + 1});
    if (!header.ok() || !header->next())
        return false;
    rows.header = header->record();
    Result<QSqlQuery> lines =
        db::exec(f.project, QStringLiteral("select * from data where gjbxh=? order by rowid"), {kTables + 1});
    if (!lines.ok())
        return false;
    while (lines->next())
        rows.lines.push_back(lines->record());
    return f.reset();
}

Fixture* setUp(benchmark::State& state)
{
    Fixture& f = Fixture::instance();
    if (!f.error().isEmpty()) {
        state.SkipWithError(f.error().toUtf8().constData());
        return nullptr;
    }
    if (capturedRows().lines.empty() && !capture(f)) {
        state.SkipWithError(("cannot enter quota 4001: " + f.prompter.lastMessage + f.error()).toUtf8().constData());
        return nullptr;
    }
    return &f;
}

QString insertStatement(const QString& table, const QSqlRecord& record)
{
    QStringList columns;
    QStringList marks;
    for (int i = 0; i < record.count(); ++i) {
        columns << db::ident(record.fieldName(i));
        marks << QStringLiteral("?");
    }
    return QStringLiteral("insert into %1 (%2) values (%3)").arg(table, columns.join(QStringLiteral(", ")),
                                                                 marks.join(QStringLiteral(", ")));
}

bool insertRow(QSqlQuery& query, const QSqlRecord& record)
{
    for (int i = 0; i < record.count(); ++i)
        query.bindValue(i, record.value(i));
    return query.exec();
}

// The floor: the captured rows inserted with prepared statements in one
// transaction.
bool bareInsert(Fixture& f)
{
    const TableRows& rows = capturedRows();
    db::Transaction transaction(f.project);
    QSqlQuery header(f.project);
    QSqlQuery line(f.project);
    bool ok = header.prepare(insertStatement(QStringLiteral("dejg"), rows.header))
        && line.prepare(insertStatement(QStringLiteral("data"), rows.lines.front())) && insertRow(header, rows.header);
    for (size_t k = 0; ok && k < rows.lines.size(); ++k)
        ok = insertRow(line, rows.lines[k]);
    header.finish();
    line.finish();
    return ok && transaction.commit().ok();
}

// The floor and the entry in turn within each iteration, table 501 removed
// again outside the timing after each, so that a change of the machine's
// load or of the disk's flush times weighs on both alike.
void BM_EnterQuota(benchmark::State& state)
{
    Fixture* f = setUp(state);
    if (!f)
        return;
    PairedSamples samples;
    QElapsedTimer timer;
    for (auto _ : state) {
        timer.start();
        const bool bare = bareInsert(*f);
        samples.addBare(timer.nsecsElapsed() / 1e6);
        if (!bare) {
            state.SkipWithError("the bare insert failed");
            break;
        }
        if (!f->reset()) {
            state.SkipWithError(f->error().toUtf8().constData());
            break;
        }
        timer.start();
        const bool entered = enterQuota(*f);
        samples.add("entry", timer.nsecsElapsed() / 1e6);
        if (!entered) {
            state.SkipWithError(("the entry failed: " + f->prompter.lastMessage).toUtf8().constData());
            break;
        }
        if (!f->reset()) {
            state.SkipWithError(f->error().toUtf8().constData());
            break;
        }
        state.SetIterationTime(samples.samples("entry").back() / 1e3);
    }
    state.counters["rows"] = static_cast<double>(capturedRows().lines.size() + 1);
    samples.publish(state);
}

BENCHMARK(BM_EnterQuota)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(200)->Repetitions(1);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    PairedReporter reporter({{"entry", "quota entry / bare insert", goals::kEntry}});
    const int exitCode = runBenchmarks(argc, argv, reporter);
    Fixture::instance().entry.close();
    Fixture::instance().project = QSqlDatabase();
    db::closeAll();
    return exitCode;
}
