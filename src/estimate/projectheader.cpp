/*
 * Stores edited header boxes in the open project and brings what depends on them into line. save()
 * checks the entries, lays them over the stored header and makes sure the region's price file
 * exists before a transaction starts. The header row, the stale marks and any re-pricing are then
 * committed together. The session's table amounts, the settings and the works class, region and
 * price path in `open` follow only after that commit. The two price connections move last, because
 * their target paths come from the new values.
 */
#include "estimate/projectheader.h"

#include "common/appsettings.h"
#include "common/openproject.h"
#include "common/database.h"
#include "common/headerstore.h"
#include "common/staleflags.h"
#include "common/worksclass.h"
#include "estimate/classrepricing.h"
#include "project/resultfile.h"
#include "project/unitpricefile.h"

#include <QFileInfo>

#include <memory>

namespace projectheader {

namespace {

const QString kOperation = QStringLiteral("store the project header");
// The connections the compilation window keeps open on the project's price files.
const QString kPriceLibDb = QStringLiteral("PriceLibDb");
const QString kBasePriceDb = QStringLiteral("BasePriceDb");

// A connection that is not open stays that way, and one already on `path` keeps its handle. The
// paths are compared as plain text.
Status moveConnection(const QString& name, const QString& path)
{
    if (!db::isOpen(name) || db::connection(name).databaseName() == path)
        return Status::success();
    // The name must be released before it can be opened on another file, so the old file is
    // already let go if the open below fails.
    db::close(name);
    Result<QSqlDatabase> reopened = db::open(name, path);
    return reopened.ok() ? Status::success() : reopened.status();
}

} // namespace

// With the supplementary rule ticked and nothing chosen, a stored class 4 stays 4, while a stored
// class 2 belongs to the other rule and gives way to class 3.
int chosenWorksClass(const Entries& entries, int storedClass)
{
    const int first = entries.supplementary ? works::kClass3 : works::kClass1;
    if (entries.classIndex == 0 || entries.classIndex == 1)
        return works::classAtEntry(first, entries.classIndex);
    if (works::isClass(storedClass) && works::supplementaryRule(storedClass) == entries.supplementary)
        return storedClass;
    return first;
}


QString basePriceLibName(int worksClass)
{
    // A temporary OpenProject carries just the class, so the name comes from the same rule that
    // save() later applies to the real project.
    OpenProject s;
    s.worksClass = worksClass;
    return s.basePriceLibName();
}

Result<SaveResult> save(AppSettings& state, OpenProject& open, const QSqlDatabase& project, const Entries& entries,
                        pricing::PricingState& session, Progress& progress)
{
    const Refusal refused = check(entries);
    if (refused != Refusal::None)
        return Status::failure(kOperation, refusalText(refused, entries));
    Result<ProjectHeader> stored = resultfile::readHeader(project);
    if (!stored.ok())
        return stored.status();

    // `header` starts as a copy so that whatever the boxes do not set survives the write; `stored`
    // stays unchanged for the comparisons below.
    ProjectHeader header = *stored;
    newproject::takeBoxes(header, entries, newproject::BoxTexts::Edited);
    // The offshore mark stays as stored: the header window does not show it.
    headerstore::setBasis(header, entries.estimateKind, chosenWorksClass(entries, stored->gclb), stored->wh);

    SaveResult result;
    result.classChanged = header.gclb != stored->gclb;
    result.regionChanged = header.djdq != stored->djdq;
    // The fee run reads the kind, class, region and offshore mark of the
    // header; a change of the other boxes (name, unit, people, date,
    // quantity) leaves its result as current as it was.
    const bool feeBasisChanged = result.classChanged || result.regionChanged || header.gys != stored->gys ||
                                 header.wh != stored->wh || stored->isNull(HeaderCol::gys) ||
                                 stored->isNull(HeaderCol::gclb) || stored->isNull(HeaderCol::djdq);

    const QString priceLibPath = unitpricefile::path(state.workDir, header.djdq);
    // A created file is outside the database transaction: if a later step fails it stays on disk,
    // and the next save for this region finds it.
    if (!QFileInfo::exists(priceLibPath)) {
        Status created = unitpricefile::create(state.programDir, state.workDir, header.djdq,
                                               unitpricefile::IdentityRow::RegionAddOrEdit);
        if (!created.ok())
            return created;
        result.priceFileCreated = true;
    }

    // The stale-mark calls below also receive `open`, whose flags a database rollback cannot bring
    // back, hence this copy.
    const staleflags::Snapshot flagsBefore(open);
    // 513 records: on the heap, and only when there is re-pricing to do.
    std::unique_ptr<pricing::PricingState> working;
    // Stays empty unless the class changed, so the loop after the commit never touches `working`
    // while it is null.
    std::vector<int> repriced;
    Status status;
    {
        // The inner block ends the transaction's life before the status is examined. A failed step
        // skips commit(), so its changes are undone there.
        db::Transaction transaction(project, kOperation);
        status = transaction.active() ? resultfile::writeHeader(project, header) : transaction.commit();
        if (status.ok() && result.classChanged) {
            status = staleflags::resetAnalysisCurrent(project, open);
            if (status.ok()) {
                working = std::make_unique<pricing::PricingState>();
                status = classrepricing::repriceProject(project, state.workDir + basePriceLibName(header.gclb),
                                                        *working, progress, &repriced, &result.keptOldPrices);
            }
        }
        // A kind, class or region stored as NULL also counts as a change, even if the old and new
        // values compare equal.
        if (status.ok() && feeBasisChanged)
            status = staleflags::resetFeeCalculated(project, open);
        if (status.ok())
            status = transaction.commit();
    }
    if (!status.ok()) {
        flagsBefore.restore(open);
        return status;
    }

    // By table number: while a sort pick is pending the session's records
    // stand in their new order, each still carrying its table's number.
    for (int gjbxh : repriced) {
        // Table n has its new amounts at entry n - 1. A number of 0 would wrap to a huge size_t
        // and be skipped by the bounds check.
        const size_t from = static_cast<size_t>(gjbxh - 1);
        if (from >= working->tables.size())
            continue;
        for (pricing::TableTotals& record : session.tables) {
            if (record.gjbxh == gjbxh) {
                record.setAmounts(working->tables[from].amounts());
                break;
            }
        }
    }
    state.estimateKind = header.gys;
    // Must be set before the base-price connection moves, since open.basePriceLibName() depends on
    // it.
    open.worksClass = header.gclb;
    open.regionNo = header.djdq;
    state.lastRegionNo = header.djdq;
    open.priceLibPath = priceLibPath;

    result.reopened = moveConnection(kPriceLibDb, priceLibPath);
    // The second move is not tried after a failed first one, so `reopened` keeps the first
    // failure.
    if (result.reopened.ok())
        result.reopened = moveConnection(kBasePriceDb, state.workDir + open.basePriceLibName());
    return result;
}

} // namespace projectheader
