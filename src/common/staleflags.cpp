#include "common/staleflags.h"

#include "common/feeresultstore.h"
#include "common/headerstore.h"
#include "common/openproject.h"

#include <QSqlRecord>

namespace staleflags {

namespace {

Status setQfid(const QSqlDatabase& project, int value)
{
    return feeresult::Store(project).setQfid(value, QStringLiteral("write qfhzb1.qfid"));
}

Status setGljfxId(const QSqlDatabase& project, int value)
{
    ProjectHeader header;
    header.gljfxId = value;
    return headerstore::Store(project).write(HeaderCol::gljfxId, header, QStringLiteral("write info.gljfx_id"));
}

// info.gljfx_id: nullopt when the file has no header row.
Result<std::optional<ProjectHeader>> readGljfxId(const QSqlDatabase& project)
{
    return headerstore::Store(project).first(HeaderCol::gljfxId, QStringLiteral("read info.gljfx_id"));
}

// A flag the file already holds as 0 is left alone: most edits follow one
// that has marked the results stale already, and a write would only add a
// commit. A missing row or a Null is written as before.
bool alreadyStale(const QVariant& stored)
{
    return stored.isValid() && !stored.isNull() && stored.toInt() == 0;
}

// The fee summary's mark as its store reads it (a Null is stale already);
// a missing row is written, so that the table gains its row.
bool feesAlreadyStale(const QVariant& qfid)
{
    return feeresult::markOf(qfid) == feeresult::Mark::Stale;
}

} // namespace

Status resetFeeCalculated(const QSqlDatabase& project, OpenProject& open)
{
    open.feesCalculated = false;
    Result<QVariant> stored = feeresult::Store(project).qfid(QStringLiteral("read qfhzb1.qfid"));
    if (stored.ok() && feesAlreadyStale(*stored))
        return Status::success();
    return setQfid(project, 0);
}

Status resetAnalysisCurrent(const QSqlDatabase& project, OpenProject& open)
{
    open.labourAnalysisDone = false;
    Result<std::optional<ProjectHeader>> stored = readGljfxId(project);
    if (stored.ok() && *stored && !(*stored)->isNull(HeaderCol::gljfxId) && (*stored)->gljfxId == 0)
        return Status::success();
    return setGljfxId(project, 0);
}

const QString& readBothStatement()
{
    static const QString statement =
        QStringLiteral("select (") + feeresult::qfidSql() + QStringLiteral("), ") + headerstore::firstValueSql(HeaderCol::gljfxId);
    return statement;
}

Status resetBoth(const QSqlDatabase& project, OpenProject& open, const QSqlRecord& stored)
{
    if (stored.count() == 2 && feesAlreadyStale(stored.value(0)) && alreadyStale(stored.value(1))) {
        open.feesCalculated = false;
        open.labourAnalysisDone = false;
        return Status::success();
    }
    Status status = resetFeeCalculated(project, open);
    if (status.ok())
        status = resetAnalysisCurrent(project, open);
    return status;
}

Status markAnalysisCurrent(const QSqlDatabase& project)
{
    return setGljfxId(project, 1);
}

Status markFeesCalculated(const QSqlDatabase& project, OpenProject& open)
{
    Status written = setQfid(project, 1);
    open.feesCalculated = written.ok();
    return written;
}

namespace {

Result<bool> feesCalculated(const QSqlDatabase& project)
{
    Result<feeresult::Mark> mark = feeresult::Store(project).mark(QStringLiteral("read qfhzb1.qfid"));
    if (!mark.ok())
        return mark.status();
    return *mark == feeresult::Mark::Current;
}

} // namespace

Status load(const QSqlDatabase& project, OpenProject& open)
{
    Result<bool> fees = feesCalculated(project);
    if (!fees.ok())
        return fees.status();
    Result<std::optional<ProjectHeader>> gljfx = readGljfxId(project);
    if (!gljfx.ok())
        return gljfx.status();
    open.feesCalculated = *fees;
    open.labourAnalysisDone = *gljfx && (*gljfx)->gljfxId == 1;
    return Status::success();
}

Status load(const QSqlDatabase& project, OpenProject& open, int gljfxId)
{
    Result<bool> fees = feesCalculated(project);
    if (!fees.ok())
        return fees.status();
    open.feesCalculated = *fees;
    open.labourAnalysisDone = gljfxId == 1;
    return Status::success();
}

Snapshot::Snapshot(const OpenProject& open)
    : feesCalculated_(open.feesCalculated), analysisDone_(open.labourAnalysisDone)
{
}

void Snapshot::restore(OpenProject& open) const
{
    open.feesCalculated = feesCalculated_;
    open.labourAnalysisDone = analysisDone_;
}

} // namespace staleflags
