/*
 * Compares what the last fee run stored with the project as it stands now and reports the
 * differences by kind. changesSinceRun checks the works class, the region and the special fees
 * before the estimate tables, because a stale mark is put down to the tables only when the other
 * three show no change. Without a stored run it returns an empty set of changes.
 */
#include "fees/runchanges.h"

#include "common/headerstore.h"
#include "common/rounding.h"
#include "common/worksclass.h"
#include "fees/feerun.h"
#include "fees/feetables.h"


namespace fees {

namespace {

const QString kOperation = QStringLiteral("read what changed since the fee run");

// Compares to the cent, so floating-point noise does not count as a change.
bool differ(double a, double b)
{
    return !rounding::sameCents(a, b);
}

// Whether the tables as the fee run would take them now differ from its basis.
Result<bool> tablesDiffer(const QSqlDatabase& project)
{
    Result<std::vector<feeresult::BasisRow>> stored = feeresult::Store(project).basisRows(kOperation);
    if (!stored.ok())
        return stored.status();
    Result<std::vector<EstimateTableRow>> tables = readEstimateTables(project);
    if (!tables.ok())
        return tables.status();
    // Equal sizes are also what allows the loop to index both lists with i. Rows are paired by
    // position, so tables in another order count as changed.
    if (stored->size() != tables->size())
        return true;
    for (size_t i = 0; i < tables->size(); ++i) {
        const FeeBasisRecord now = basisRecord((*tables)[i]);
        const feeresult::BasisRow& run = (*stored)[i];
        if (run.xh != now.amounts.xh || differ(run.gcl, now.amounts.gcl))
            return true;
        const Prices amounts{now.amounts.jjhj, now.amounts.scjhj, now.amounts.bxjhj};
        for (int p = 0; p < 3; ++p)
            if (differ(run.unitPrice[p], now.unitPrice[p]) || differ(run.amount[p], amounts[p]))
                return true;
    }
    return false;
}

} // namespace

Result<feeresult::Changes> changesSinceRun(const QSqlDatabase& project)
{
    feeresult::Store store(project);
    Result<std::optional<feeresult::RunResult>> run = store.runResult(kOperation);
    if (!run.ok())
        return run.status();
    feeresult::Changes changes;
    if (!*run)
        return changes;
    Result<feeresult::Mark> mark = store.mark(kOperation);
    if (!mark.ok())
        return mark.status();

    changes.runClass = (*run)->gclb.trimmed();
    Result<std::optional<ProjectHeader>> header =
        headerstore::Store(project).first(HeaderCol::gclb | HeaderCol::djdq, kOperation);
    if (!header.ok())
        return header.status();
    // A missing header, a Null class or an unknown class number leaves worksClass false: no
    // comparison is possible.
    if (*header && !(*header)->isNull(HeaderCol::gclb) && works::isClass((*header)->gclb)) {
        const int now = (*header)->gclb;
        changes.nowClass = works::className(now);
        changes.worksClass = !changes.runClass.isEmpty() && feeresult::classOfRun(changes.runClass) != now;
    }
    // Needs a region on both sides; otherwise the region counts as unchanged.
    if ((*run)->region && *header && !(*header)->isNull(HeaderCol::djdq)) {
        changes.runRegion = *(*run)->region;
        changes.nowRegion = (*header)->djdq;
        changes.region = changes.runRegion != changes.nowRegion;
    }

    changes.runSpecialFees = (*run)->zxf;
    // Uses the tax rate of the run, so a different rate today does not show up as changed fees.
    Result<SpecialFeeTotal> special = specialFeeTotal(project, (*run)->tax);
    if (!special.ok())
        return special.status();
    // An unheld fee comes with a total of 0, which would look unchanged against a run whose sum
    // was 0, so it is tested separately.
    changes.specialFees = special->unheldNumber != 0 || differ(special->total, changes.runSpecialFees);

    Result<bool> tables = tablesDiffer(project);
    if (!tables.ok())
        return tables.status();
    changes.tables = *tables
                     || (*mark == feeresult::Mark::Stale && !changes.specialFees && !changes.worksClass
                         && !changes.region);
    return changes;
}

} // namespace fees
