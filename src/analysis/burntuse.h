#pragma once

#include "analysis/analysissources.h"
#include "common/status.h"

#include <QSqlDatabase>
#include <QString>

#include <map>

namespace analysis {

// The fuel and power (isBurntConsumable) that the ships and machines of the
// project burn inside their shift costs, by code: the sum over the estimate
// tables of each table's own count (countedBurntUse, the figure the
// main-material analysis prints for the table less its lines of the code),
// so that the project's lists show what the printed tables add up to. A
// table whose quota unit quantity is 0 counts nothing here (the resource
// analysis refuses it); a burner whose shift costs lack their amounts fails.
Result<std::map<QString, double>> projectBurntUse(const QSqlDatabase& project, Libraries& libs);

} // namespace analysis
