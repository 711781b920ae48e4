#pragma once

#include "common/status.h"

#include <QSqlDatabase>
#include <QString>

#include <array>
#include <optional>
#include <vector>

// Rows of the quota book that the adjustments read: a quota's consumption and
// code rows (`de`, `xm`; line i in column i, its code in column 2i - 1), the
// rebar rule `gjtab` and the transfer haul `dy`. Quota numbers enter the
// queries as bound integers; columns are taken by their declared position.
namespace adjust {

// The `de` row of a quota: index i holds the consumption of line i (index 0
// the quota number). Nothing when the book has no such row.
Result<std::optional<std::vector<double>>> consumptionRow(const QSqlDatabase& book, int quota);
// The `de` row, failing with a message that names the quota when it is missing.
Result<std::vector<double>> requireConsumptionRow(const QSqlDatabase& book, int quota);

struct BookLine {
    QString code;
    double consumption = 0;
};

// Lines 1..count of a quota whose lines another quota takes over (a rebar or
// towing quota): fails when the quota is missing or one of these lines has no
// code.
Result<std::vector<BookLine>> quotaLines(const QSqlDatabase& book, int quota, int count);
// The same for a quota named by a rule column (digit text such as "3536").
Result<std::vector<BookLine>> quotaLines(const QSqlDatabase& book, const QString& quotaText, int count);

// The rebar rule of a range of quotas: the rebar quotas as the book holds
// them, digit texts with "0" for none.
struct RebarRule {
    QString yyl;   // prestressed rebar
    QString fyyl;  // non-prestressed rebar of a prestressed member
    QString fyyl2; // non-prestressed rebar of an ordinary member (up to 0.5 m3 where fyyl3 is set)
    QString fyyl3; // members over 0.5 m3; 0 when the range makes no such difference

    bool hasPrestressed() const { return yyl.trimmed() != QLatin1String("0"); }
    bool hasLargeMember() const;
};

// The first `gjtab` row (in stored order) whose range holds the quota.
Result<std::optional<RebarRule>> rebarRule(const QSqlDatabase& book, int quota);
// The same, failing with a message that names the quota when there is none.
Result<RebarRule> requireRebarRule(const QSqlDatabase& book, int quota);

// The transfer haul of a quota (`dy`): four base lines and the consumption per
// km beyond the first, of the resource of the fourth line.
struct TransferHaul {
    std::array<QString, 4> codes;
    std::array<double, 4> amounts{};
    double perKm = 0;
};
Result<TransferHaul> requireTransferHaul(const QSqlDatabase& book, int quota);

} // namespace adjust
