#pragma once

#include "common/status.h"
#include "estimate/quotabooks.h"

#include <QSqlDatabase>
#include <QString>

#include <array>
#include <optional>
#include <vector>

// Rows of the quota book that the adjustments read: a quota's consumption and
// code rows (`de`, `xm`; line i in column i, its code in column 2i - 1) and
// the transfer haul `dy`; the rebar rule `gjtab` is read in rebarrule.h.
// Quota numbers enter the queries as bound integers; columns are taken by
// their declared position.
namespace adjust {

// The `de` row of a quota: index i holds the consumption of line i (index 0
// the quota number). Nothing when the book has no such row.
Result<std::optional<std::vector<double>>> consumptionRow(const QSqlDatabase& book, int quota);
// The `de` row, failing with a message that names the quota when it is missing.
Result<std::vector<double>> requireConsumptionRow(const QSqlDatabase& book, int quota);

// Lines 1..count of a quota whose lines another quota takes over (a rebar
// quota): fails when the quota is missing or one of these lines has no code.
Result<std::vector<entry::QuotaLine>> quotaLines(const QSqlDatabase& book, int quota, int count);
// The same for a quota named by a rule column (digit text such as "3536").
Result<std::vector<entry::QuotaLine>> quotaLines(const QSqlDatabase& book, const QString& quotaText, int count);

// The transfer haul of a quota (`dy`): four base lines and the consumption per
// km beyond the first, of the resource of the fourth line.
struct TransferHaul {
    std::array<QString, 4> codes;
    std::array<double, 4> amounts{};
    double perKm = 0;
};
Result<TransferHaul> requireTransferHaul(const QSqlDatabase& book, int quota);

} // namespace adjust
