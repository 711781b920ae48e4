/*
 * Opens the databases an adjustment reads, loads and edits the lines of one table, and wraps the
 * change in a transaction. rewriteTable is the frame: it marks results stale, runs the caller's
 * body, re-prices the table, sums the bill items and commits, or rolls back. The row and line
 * functions are the pieces such a body is built from: read, delete a kind, append after the last
 * running number, write the name. deleteLinesOfKind keeps the caller's vector in step with the
 * file; insertLines writes to the file alone.
 */
#include "adjust/haulstore.h"

#include "common/appsettings.h"
#include "common/openproject.h"
#include "common/database.h"
#include "common/progress.h"
#include "common/staleflags.h"
#include "estimate/entrypricing.h"
#include "estimate/pricing.h"
#include "estimate/quotabooks.h"
#include "estimate/repricing.h"
#include "estimate/shiftprice.h"
#include "estimate/subworks.h"
#include "project/estimaterows.h"

#include <QSqlQuery>

namespace haul {

namespace {

const QString kQuotaBookFile = QStringLiteral("wobrinde1.mdb");

} // namespace

Result<TableSources> openTableSources(const AppSettings& state, const OpenProject& open, const QSqlDatabase& project)
{
    TableSources sources;
    sources.project = project;
    // Folder and file name are joined without a separator, so programDir and workDir have to end
    // in one.
    Result<QSqlDatabase> book =
        db::open(QString::fromLatin1(entry::kQuotaDb), state.programDir + kQuotaBookFile, db::Access::ReadOnly);
    if (!book.ok())
        return book.status();
    sources.quotaBook = *book;
    sources.basePriceFile = open.basePriceLibName();
    Result<QSqlDatabase> basePrices =
        db::open(QString::fromLatin1(entry::kBasePriceDb), state.workDir + sources.basePriceFile);
    if (!basePrices.ok())
        return basePrices.status();
    sources.basePrices = *basePrices;
    Result<pricing::ShiftPriceSources> shift = pricing::OpenShiftPriceSources(state, open);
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
    using estrows::TableCol;
    Result<std::optional<estrows::TableRow>> found = estrows::Store(project).table(
        gjbxh, TableCol::debh | TableCol::demc | TableCol::wh | TableCol::yl1, operation);
    if (!found.ok())
        return found.status();
    // A query that works but finds no row is an error of its own, so a caller does not go on with
    // a default-filled row.
    if (!*found)
        return Status::failure(operation, QStringLiteral("no dejg row"))
            .withUserText(QStringLiteral("工程中没有第%1号估价表，请重新打开工程。").arg(gjbxh));
    TableRow row;
    row.debh = (*found)->debh;
    row.demc = (*found)->demc;
    row.wh = (*found)->wh;
    row.yl1 = (*found)->yl1;
    return row;
}

Result<std::vector<StoredLine>> readLines(const QSqlDatabase& project, int gjbxh)
{
    using estrows::LineCol;
    std::vector<StoredLine> lines;
    Status status = estrows::Store(project).eachLineOf(
        gjbxh,
        LineCol::rowid | LineCol::ljbh | LineCol::de | LineCol::prices | LineCol::kh | LineCol::delx | LineCol::wh
            | LineCol::ljsx,
        [&](const estrows::LineRow& row) {
            StoredLine line;
            line.rowId = row.rowId;
            line.code = row.ljbh;
            line.de = row.de;
            line.prices = {row.prices.base, row.prices.market, row.prices.comparison};
            line.kh = row.kh;
            line.delx = row.delx;
            line.wh = row.wh;
            line.ljsx = row.ljsx;
            lines.push_back(std::move(line));
        },
        QStringLiteral("读估价表 %1 的工料机").arg(gjbxh));
    if (!status.ok())
        return status;
    return lines;
}

int lastRunningNumber(const std::vector<StoredLine>& remaining)
{
    // Takes the last element, not the largest number, so it relies on the order readLines gives.
    // Call it after deleteLinesOfKind: with 1, 2 and 5 left, the callers start at 6.
    return remaining.empty() ? 0 : remaining.back().ljsx;
}

Status deleteLinesOfKind(const QSqlDatabase& project, int gjbxh, int kind, std::vector<StoredLine>& lines)
{
    Status deleted =
        estrows::Store(project).deleteLinesOfKind(gjbxh, kind, QStringLiteral("删除估价表 %1 的工料机").arg(gjbxh));
    if (!deleted.ok())
        return deleted;
    // Done after the delete in the file, so a failure leaves the vector as it was. The erase moves
    // elements: pointers into `lines` taken before this call must not be used after it.
    std::erase_if(lines, [kind](const StoredLine& line) { return line.delx == kind; });
    return Status::success();
}

Status insertLines(const QSqlDatabase& project, int gjbxh, const std::vector<NewLine>& lines)
{
    const QString operation = QStringLiteral("写入估价表 %1 的工料机").arg(gjbxh);
    estrows::Store rows(project);
    estrows::LineRow row;
    row.gjbxh = gjbxh;
    for (const NewLine& line : lines) {
        row.ljbh = line.code;
        // One row object serves the whole loop and is written with all columns, so an unset name
        // or wh must be put back to null or 0, or the value of the line before would carry over.
        row.ljmc = line.ljmc ? QVariant(*line.ljmc) : QVariant(QMetaType(QMetaType::QString));
        row.ljsx = line.ljsx;
        row.de = line.de;
        row.kh = line.kh;
        row.delx = line.delx;
        row.wh = line.wh.value_or(0);
        row.prices = {line.prices[0], line.prices[1], line.prices[2]};
        Status inserted = rows.insertLine(row, estrows::LineCol::all, operation);
        if (!inserted.ok())
            return inserted;
    }
    return Status::success();
}

Status writeNameAndNote(const QSqlDatabase& project, int gjbxh, const QString& name, const std::optional<QString>& yl1)
{
    const QString operation = QStringLiteral("写入估价表 %1 的名称").arg(gjbxh);
    estrows::TableRow row;
    row.demc = name;
    if (yl1)
        row.yl1 = *yl1;
    // The column mask leaves yl1 out when no note is given, so the stored note is not overwritten.
    return estrows::Store(project).updateTables(
        gjbxh, row, estrows::TableCol::demc | (yl1 ? estrows::TableCol::yl1 : 0u), operation);
}

Status rewriteTable(TableJob& job, int gjbxh, const QString& operation, const std::function<Status()>& body)
{
    // Table numbers start at 1, so table 1 uses tables[0]. A number out of range is refused before
    // anything is touched.
    const int index = gjbxh - 1;
    if (index < 0 || index >= pricing::kTableEntries)
        return Status::failure(operation, QStringLiteral("table number %1 out of range").arg(gjbxh));
    const QSqlDatabase& project = job.sources.project;
    pricing::TableTotals& record = job.pricing.tables[static_cast<size_t>(index)];
    // A rollback restores the file but not memory, so the record is copied here and put back on
    // failure. Records of other tables are not covered; a body must not change them.
    const pricing::TableTotals before = record;

    // Has to be taken before the resets below, which change the flags in memory as well.
    const staleflags::Snapshot flagsBefore(job.project);
    db::Transaction transaction(project, operation);
    Status status = transaction.active() ? Status::success() : transaction.commit();
    // The results go stale before the table is touched; memory stays stale
    // even when the change fails, which never claims too much, unless the
    // user cancelled a price question: nothing was changed then.
    if (status.ok())
        status = staleflags::resetFeeCalculated(project, job.project);
    if (status.ok())
        status = staleflags::resetAnalysisCurrent(project, job.project);
    if (status.ok())
        status = body();
    // Re-pricing must follow the body, whose lines it prices, and the bill items must be summed
    // after it, from the new amounts.
    if (status.ok())
        status = pricing::UpdateEstTablePrices(project, gjbxh, job.pricing, job.progress);
    if (status.ok())
        status = pricing::RecalcSubWorksTotals(project);
    if (status.ok())
        status = transaction.commit();
    if (!status.ok()) {
        transaction.rollback();
        record = before;
        if (entry::IsPriceInputCancelled(status))
            flagsBefore.restore(job.project);
    }
    return status;
}

} // namespace haul
