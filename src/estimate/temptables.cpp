/*
 * Numbers, fills and stores the temporary estimate tables of a project. A blank table is written
 * by a single call of writeBlankTempTable. A table taken from a quota passes through the entry
 * buffer: loadTempTableQuota copies the quota into it and writeTempTable later stores what the
 * buffer holds, so the load has to come first. Both writers take their number from nextTableNumber
 * inside the transaction that uses it, and keep the in-memory totals of table n at index n - 1.
 */
#include "estimate/temptables.h"

#include "common/database.h"
#include "common/numtext.h"
#include "common/openproject.h"
#include "common/staleflags.h"
#include "estimate/entrypricing.h"
#include "estimate/entrysources.h"
#include "estimate/esttables.h"
#include "estimate/pricing.h"
#include "estimate/quotabooks.h"
#include "estimate/quotawriter.h"
#include "project/estimaterows.h"

namespace entry {

namespace {

const QString kWriteTable = QStringLiteral("写入临时估价表");
const QString kTempLetter = QStringLiteral("L");

// A new table makes the fee result and the analysis stale.
Status markStale(const QSqlDatabase& project, OpenProject& open)
{
    // The second flag is reset only when the first reset succeeded, so the status returned is that
    // of the first failure. Both writers call this before their commit, so a failure here also
    // keeps the new table from being committed.
    Status status = staleflags::resetFeeCalculated(project, open);
    if (status.ok())
        status = staleflags::resetAnalysisCurrent(project, open);
    return status;
}

} // namespace

Result<int> nextTableNumber(const QSqlDatabase& project)
{
    // A successful read may still hold no number, which means a project without tables: that gives
    // 1, while a last number of 7 gives 8. Gaps lower down are not refilled.
    Result<std::optional<int>> last = estrows::Store(project).highestNumber(QStringLiteral("读估价表"));
    if (!last.ok())
        return last.status();
    const int next = *last ? **last + 1 : 1;
    if (next > esttables::kMaxTables)
        return Status::failure(QStringLiteral("读估价表"), QStringLiteral("table %1 beyond the last").arg(next))
            .withUserText(QStringLiteral("一个工程最多%1个估价表，不能再增加估价表！").arg(esttables::kMaxTables));
    return next;
}

Status writeBlankTempTable(const QSqlDatabase& project, OpenProject& open, EntryBuffer& buffer,
                           pricing::PricingState& pricing)
{
    db::Transaction transaction(project, kWriteTable);
    Result<int> number = nextTableNumber(project);
    if (!number.ok())
        return number.status();
    using estrows::TableCol;
    estrows::TableRow row;
    row.gjbxh = *number;
    row.debh = 0;
    row.demc = row.dedw = QStringLiteral(""); // empty, not Null
    row.delx = kTempLetter;
    row.degclsl = 1;
    row.tzxs = 1;
    Status status = estrows::Store(project).insertTable(
        row, TableCol::gjbxh | TableCol::debh | TableCol::demc | TableCol::dedw | TableCol::delx | TableCol::degclsl
                 | TableCol::tzxs,
        kWriteTable);
    if (status.ok())
        status = markStale(project, open);
    if (status.ok())
        status = transaction.commit();
    if (!status.ok())
        return status;

    // The buffer and the totals change only after the commit, so a failed write leaves both as
    // they were.
    buffer.tempItemMode = kTempBlank;
    buffer.curItemNo = static_cast<qint16>(*number);
    buffer.curQuotaNo = 0;
    buffer.quotaKindLetter = kTempLetter;
    buffer.curItemName.clear();
    buffer.curItemUnit.clear();
    buffer.curTableUnitQty = 1;
    buffer.clearForLookup();

    pricing::TableTotals totals;
    totals.gjbxh = static_cast<qint16>(*number);
    totals.delx = kTempLetter;
    totals.degclsl = 1;
    totals.tzxs = 1;
    pricing.tables[size_t(*number - 1)] = totals;
    return Status::success();
}

Result<bool> quotaHasCodes(const QuotaBook& book, int number)
{
    // No matching row gives an invalid QVariant, which is the answer false; only a failed query
    // becomes a failed status.
    Result<QVariant> found = db::scalar(book.database(), QStringLiteral("select 1 from xm where de=? limit 1"),
                                        {number}, QStringLiteral("读定额库 ") + quotaBookFile(book.source()));
    if (!found.ok())
        return found.status();
    return found->isValid();
}

Status loadTempTableQuota(const QuotaBook& book, int number, const BracketTest& bracketed, EntryBuffer& buffer)
{
    buffer.clearForLookup();
    // Every flag is the quota's own: none of an earlier entry survives.
    for (int i = 1; i <= kLineSlots; ++i)
        buffer.setBracketed(i, false);
    const int maxLines = book.source() == QuotaSource::SelfCompiled ? kSelfLines : kBookLines;
    Result<std::vector<QuotaLine>> lines = book.lines(number, maxLines);
    if (!lines.ok())
        return lines.status();
    // Lines and header are both read before anything is copied, so a failure of either returns
    // with no lines in the buffer. A quota that has lines but no header counts as a failure too.
    Result<std::optional<QuotaHeader>> header = book.header(number);
    if (header.ok() && !header->has_value())
        header = Status::failure(QStringLiteral("读定额库 ") + quotaBookFile(book.source()),
                                 QStringLiteral("定额 %1 没有名称和单位").arg(number));
    if (!header.ok())
        return header.status();

    for (size_t k = 0; k < lines->size(); ++k) {
        // Buffer slots count from 1 and the vector from 0: lines[0] goes to slot 1, and the
        // bracket test gets the slot number.
        const int i = int(k) + 1;
        Result<int> inBrackets = bracketed(number, i);
        if (!inBrackets.ok()) {
            buffer.clearForLookup();
            return inBrackets.status();
        }
        buffer.setCode(i, (*lines)[k].code);
        buffer.setCoef(i, (*lines)[k].consumption);
        buffer.setBracketed(i, *inBrackets == 1);
    }
    buffer.setCount(int(lines->size()));

    const QuotaHeader& h = **header;
    buffer.curItemName = h.name;
    buffer.curItemUnit = h.unit;
    buffer.curTableUnitQty = static_cast<qint16>(num::toInt(h.unitQty.isNull() ? 0 : h.unitQty.toDouble()));
    buffer.quotaKindLetter = kTempLetter;
    buffer.curQuotaNo = 0;
    return Status::success();
}

Status writeTempTable(const EntryContext& context, pricing::PricingState& pricing, double quantity)
{
    const QSqlDatabase& project = context.sources.project;
    db::Transaction transaction(project, kWriteTable);
    Result<int> number = nextTableNumber(project);
    if (!number.ok())
        return number.status();
    // WriteQuotaItem does not get the number as an argument, so the buffer has to carry it before
    // the call.
    context.buffer.curItemNo = static_cast<qint16>(*number);
    Status status = WriteQuotaItem(context, pricing, quantity);
    if (status.ok())
        status = markStale(project, context.project);
    if (status.ok())
        status = transaction.commit();
    if (!status.ok()) {
        // The rollback covers only the file. The totals entry lives in memory and may already be
        // filled, so it is cleared separately: for table 8 that is index 7.
        transaction.rollback();
        pricing::ClearEstTableTotals(pricing, *number - 1);
    }
    return status;
}

void endTempEntry(EntryBuffer& buffer)
{
    buffer.tempItemMode = kTempNone;
    buffer.quotaKindLetter = QStringLiteral(" ");
}

} // namespace entry
