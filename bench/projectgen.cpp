#include "projectgen.h"

#include "common/database.h"
#include "project/resultfile.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include <map>

namespace projectgen {

GeneratedProject::GeneratedProject(const QStringList& stock, int tables)
    : programDir_(QCoreApplication::applicationDirPath() + QLatin1Char('/')), tables_(tables)
{
    Status status = generateLargestProject(programDir_, workDir(), QStringLiteral("BIG"), tables);
    if (!status.ok())
        error_ = status.text();
    for (const QString& entry : stock) {
        const QString from = entry.section(QLatin1Char('>'), 0, 0);
        const QString to = entry.contains(QLatin1Char('>')) ? entry.section(QLatin1Char('>'), 1, 1) : from;
        if (!QFile::copy(programDir_ + from, workDir() + to))
            error_ = QStringLiteral("cannot stock the working folder with ") + from;
    }
    pristine_ = resultfile::path(workDir(), QStringLiteral("BIG"));
    working_ = workDir() + QStringLiteral("work.zq");
}

QSqlDatabase GeneratedProject::openFreshCopy(const QString& connection)
{
    db::closeAll();
    QFile::remove(working_);
    QFile::remove(working_ + QStringLiteral("-journal"));
    if (!QFile::copy(pristine_, working_)) {
        error_ = QStringLiteral("cannot copy the generated project");
        return QSqlDatabase();
    }
    Result<QSqlDatabase> project = db::open(connection, working_);
    if (!project.ok()) {
        error_ = project.status().text();
        return QSqlDatabase();
    }
    return *project;
}

QSqlDatabase GeneratedProject::openFreshCopy(const QString& connection, benchmark::State& state)
{
    QSqlDatabase project = openFreshCopy(connection);
    if (!project.isValid())
        state.SkipWithError(error_.toUtf8().constData());
    return project;
}

void runBareReadRewrite(benchmark::State& state, GeneratedProject& generated, const QString& connection)
{
    for (auto _ : state) {
        state.PauseTiming();
        QSqlDatabase project = generated.openFreshCopy(connection, state);
        state.ResumeTiming();
        if (!project.isValid())
            break;
        Result<qint64> rows = bareReadRewrite(project);
        if (!rows.ok()) {
            state.SkipWithError(rows.status().text().toUtf8().constData());
            break;
        }
        state.counters["rows"] = static_cast<double>(*rows);
    }
}

Result<qint64> bareReadRewrite(const QSqlDatabase& project)
{
    const QString operation = QStringLiteral("bare read and rewrite");
    db::Transaction transaction(project, operation);
    QSqlQuery lines(project);
    lines.setForwardOnly(true);
    if (!lines.exec(QStringLiteral("select rowid, gjbxh, ljbh, de, jj, scj, bxj, kh, delx, wh from data "
                                   "order by gjbxh, ljsx, rowid")))
        return Status::failure(operation, lines.lastError().text());
    std::map<int, double> sums;
    qint64 rows = 0;
    while (lines.next()) {
        const int gjbxh = lines.value(1).toInt();
        const QString code = lines.value(2).toString();
        benchmark::DoNotOptimize(code);
        benchmark::DoNotOptimize(lines.value(5).toDouble() + lines.value(6).toDouble() + lines.value(7).toInt()
                                 + lines.value(8).toInt() + lines.value(9).toInt() + lines.value(0).toLongLong());
        sums[gjbxh] += lines.value(3).toDouble() * lines.value(4).toDouble();
        ++rows;
    }
    QSqlQuery update(project);
    update.prepare(QStringLiteral(
        "update dejg set dejj=?, descj=?, debxj=?, jjrgf=?, jjclf=?, jjcjf=?, scjrgf=?, scjclf=?, "
        "scjcjf=?, bxjrgf=?, bxjclf=?, bxjcjf=? where gjbxh=?"));
    for (const auto& [gjbxh, sum] : sums) {
        for (int i = 0; i < 12; ++i)
            update.bindValue(i, sum / (i + 1));
        update.bindValue(12, gjbxh);
        if (!update.exec())
            return Status::failure(operation, update.lastError().text());
    }
    Status committed = transaction.commit();
    if (!committed.ok())
        return committed;
    return rows;
}

} // namespace projectgen
