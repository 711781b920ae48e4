#pragma once

#include "common/feeresultstore.h"
#include "common/status.h"

#include <QSqlDatabase>

namespace fees {

// What changed since the project's last fee run (feeresult::Changes): the
// works class of the header against the class the run charged, the
// unit-price region of the header against the one the run stored (none for
// a run that stored none), the special fees with their tax at the run's
// rate against the run's sum, and the estimate tables as the fee run would
// take them now against its fee basis.
// Nothing when the project has no fee result. A stale mark that none of
// these explains is a change of the estimate tables (a part of a table's
// prices the basis does not hold).
Result<feeresult::Changes> changesSinceRun(const QSqlDatabase& project);

} // namespace fees
