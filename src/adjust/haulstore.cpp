#include "adjust/haulstore.h"

#include "common/appstate.h"
#include "common/database.h"
#include "common/progress.h"
#include "common/staleflags.h"
#include "estimate/pricing.h"
#include "estimate/quotabooks.h"
#include "estimate/repricing.h"
#include "estimate/shiftprice.h"
#include "estimate/subworks.h"

#include <QSqlQuery>

namespace haul {

namespace {

const QString kQuotaBookFile = QStringLiteral("wobrinde1.mdb");

} // namespace

Result<TableSources> openTableSources(const AppState& state, const QSqlDatabase& project)
{
    TableSources sources;
    sources.project = project;
    Result<QSqlDatabase> book =
        db::open(QString::fromLatin1(entry::kQuotaDb), state.programDir + kQuotaBookFile, db::Access::ReadOnly);
    if (!book.ok())
        return book.status();
    sources.quotaBook = *book;
    sources.basePriceFile = state.basePriceLibName();
    Result<QSqlDatabase> basePrices =
        db::open(QString::fromLatin1(entry::kBasePriceDb), state.workDir + sources.basePriceFile);
    if (!basePrices.ok())
        return basePrices.status();
    sources.basePrices = *basePrices;
    Result<pricing::ShiftPriceSources> shift = pricing::OpenShiftPriceSources(state);
    if (!shift.ok())
        return shift.status();
    sources.priceLib = shift->priceLib;
    sources.shiftCosts = shift->shiftCosts;
    return sources;
}

entry::EntrySources priceFiles(const TableSources& sources)
{
    entry::EntrySources files;
    files.project = sources.project;
    files.priceLib = sources.priceLib;
    files.basePrice = sources.basePrices;
    files.basePriceFile = sources.basePriceFile;
    files.shiftCost = sources.shiftCosts;
    return files;
}

Result<TableRow> readTableRow(const QSqlDatabase& project, int gjbxh)
{
    const QString operation = QStringLiteral("读估价表 %1").arg(gjbxh);
    Result<QSqlQuery> query = db::exec(project,
                                       QStringLiteral("select debh, demc, wh, yl1 from dejg where gjbxh=? "
                                                      "order by rowid limit 1"),
                                       {gjbxh}, operation);
    if (!query.ok())
        return query.status();
    if (!query->next())
        return Status::failure(operation, QStringLiteral("no dejg row"))
            .withUserText(QStringLiteral("工程中没有第%1号估价表，请重新打开工程。").arg(gjbxh));
    TableRow row;
    row.debh = query->value(0).toInt();
    row.demc = query->value(1).toString();
    row.wh = query->value(2).toInt();
    row.yl1 = query->value(3);
    return row;
}

Result<std::vector<StoredLine>> readLines(const QSqlDatabase& project, int gjbxh)
{
    Result<QSqlQuery> query =
        db::exec(project,
                 QStringLiteral("select rowid, ljbh, de, jj, scj, bxj, kh, delx, wh, ljsx from data where gjbxh=? "
                                "order by ljsx, rowid"),
                 {gjbxh}, QStringLiteral("读估价表 %1 的工料机").arg(gjbxh));
    if (!query.ok())
        return query.status();
    std::vector<StoredLine> lines;
    while (query->next()) {
        StoredLine line;
        line.rowId = query->value(0).toLongLong();
        line.code = query->value(1).toString();
        line.de = query->value(2).toDouble();
        line.prices = {query->value(3).toDouble(), query->value(4).toDouble(), query->value(5).toDouble()};
        line.kh = query->value(6).toInt();
        line.delx = query->value(7).toInt();
        line.wh = query->value(8).toInt();
        line.ljsx = query->value(9).toInt();
        lines.push_back(std::move(line));
    }
    return lines;
}

int lastRunningNumber(const std::vector<StoredLine>& remaining)
{
    return remaining.empty() ? 0 : remaining.back().ljsx;
}

Status deleteLinesOfKind(const QSqlDatabase& project, int gjbxh, int kind, std::vector<StoredLine>& lines)
{
    Status deleted = db::run(project, QStringLiteral("delete from data where gjbxh=? and delx=?"), {gjbxh, kind},
                             QStringLiteral("删除估价表 %1 的工料机").arg(gjbxh));
    if (!deleted.ok())
        return deleted;
    std::erase_if(lines, [kind](const StoredLine& line) { return line.delx == kind; });
    return Status::success();
}

Status insertLines(const QSqlDatabase& project, int gjbxh, const std::vector<NewLine>& lines)
{
    const QString operation = QStringLiteral("写入估价表 %1 的工料机").arg(gjbxh);
    for (const NewLine& line : lines) {
        Status inserted = db::run(project,
                                  QStringLiteral("insert into data (gjbxh, ljbh, ljmc, ljsx, de, kh, delx, wh, jj, "
                                                 "scj, bxj) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                  {gjbxh, line.code, line.ljmc ? QVariant(*line.ljmc) : QVariant(QMetaType(QMetaType::QString)),
                                   line.ljsx, line.de, line.kh, line.delx, line.wh.value_or(0), line.prices[0],
                                   line.prices[1], line.prices[2]},
                                  operation);
        if (!inserted.ok())
            return inserted;
    }
    return Status::success();
}

Status writeNameAndNote(const QSqlDatabase& project, int gjbxh, const QString& name, const std::optional<QString>& yl1)
{
    const QString operation = QStringLiteral("写入估价表 %1 的名称").arg(gjbxh);
    if (yl1)
        return db::run(project, QStringLiteral("update dejg set demc=?, yl1=? where gjbxh=?"), {name, *yl1, gjbxh},
                       operation);
    return db::run(project, QStringLiteral("update dejg set demc=? where gjbxh=?"), {name, gjbxh}, operation);
}

Status rewriteTable(TableJob& job, int gjbxh, const QString& operation, const std::function<Status()>& body)
{
    const int index = gjbxh - 1;
    if (index < 0 || index >= pricing::kTableEntries)
        return Status::failure(operation, QStringLiteral("table number %1 out of range").arg(gjbxh));
    const QSqlDatabase& project = job.sources.project;
    pricing::TableTotals& record = job.pricing.tables[static_cast<size_t>(index)];
    const pricing::TableTotals before = record;

    db::Transaction transaction(project, operation);
    Status status = transaction.active() ? Status::success() : transaction.commit();
    // The results go stale before the table is touched; memory stays stale
    // even when the change fails, which never claims too much.
    if (status.ok())
        status = staleflags::resetFeeCalculated(project, job.state);
    if (status.ok())
        status = staleflags::resetAnalysisCurrent(project, job.state);
    if (status.ok())
        status = body();
    if (status.ok())
        status = pricing::UpdateEstTablePrices(project, gjbxh, job.pricing, job.progress);
    if (status.ok())
        status = pricing::RecalcSubWorksTotals(project);
    if (status.ok())
        status = transaction.commit();
    if (!status.ok()) {
        transaction.rollback();
        record = before;
    }
    return status;
}

} // namespace haul
