#pragma once

#include "adjust/haulentry.h"
#include "adjust/haulrule.h"
#include "adjust/haulstore.h"
#include "common/status.h"

#include <QSqlDatabase>
#include <QString>

// Changing the haul distance of estimate tables already in a project. Each
// adjustment removes the table's haul lines (kind 50), appends the lines of
// the new distance after the last remaining line, rewrites the distance notes
// of the name, re-prices the table and marks the results stale, as one
// transaction (haulstore.h).
namespace haul {

// ----- The haul adjustment ("调整运距") ------------------------------------------------

// Quota 3532 has a base of 30 km and eight fixed haul lines per km beyond it.
inline constexpr int kFixedHaulQuota = 3532;
inline constexpr int kFixedHaulBase = 30;
struct FixedHaulLine {
    QLatin1StringView code;
    double perKm = 0;
};
inline constexpr FixedHaulLine kFixedHaulLines[] = {
    {QLatin1StringView("50-  1- 1"), 0.03},  {QLatin1StringView("60-  7-10"), 0.047},
    {QLatin1StringView("60-  7- 9"), 0.047}, {QLatin1StringView("60-  6- 7"), 0.03},
    {QLatin1StringView("60- 11-12"), 0.06},  {QLatin1StringView("70-  3- 3"), 0.007},
    {QLatin1StringView("70-  7- 4"), 0.006}, {QLatin1StringView("70-  8-16"), 0.002},
};
// Quotas 3131..3169 haul by transfer (倒运): one line per km beyond the first,
// its amount in the book's table `dy` (adjust::requireTransferHaul).
inline bool isTransferHaulQuota(int quota) { return quota >= 3131 && quota <= 3169; }

// What the haul adjustment shows when it opens for a table.
struct TableHaulForm {
    QString baseLine;     // Label6: "本定额基本运距：" with the base distance and unit
    QString unit;         // Label8, and the unit of the rewritten note
    QString distance;     // Text1: the distance in the table's name, "0" without a note
    bool trunkAvailable = true; // the trunk-line box can be ticked at all (not for 3532 nor a haul not in km)
    bool trunkLine = false;     // Check1 ticked: the name says the trunk-line rule is in force
};
// The form of a table of quota `quotaNo` named `name`. A quota other than
// 3532 without a `yj` rule fails.
Result<TableHaulForm> openTableHaul(const QSqlDatabase& quotaBook, int quotaNo, const QString& name);

struct TableHaulInput {
    QString distanceText; // as typed; the note carries it trimmed
    bool trunkLine = false;
};

// Whether a typed distance can be taken: the whole text (blanks around it
// aside) one number of at most textlimits::kNumberText characters. An empty
// box, a "-" or a "1,5" would otherwise count as some distance unseen and put
// its text into the table's name; such an answer is refused with a message
// that asks for the distance again.
Status checkDistanceText(const QString& text);

// The confirmed adjustment of table gjbxh: the fixed rule of 3532, the
// transfer haul of 3131..3169 or the `yj` rule (trunk-line rule beyond 60 km
// when ticked). New haul lines take the prices of the table's own line of
// their code. Returns the table's new name. A distance that
// checkDistanceText() refuses changes nothing.
Result<QString> adjustTableHaul(TableJob& job, int gjbxh, const TableHaulInput& input);

// ----- The water and land haul of quotas 3524..3531 ("输入运矩") ----------------------

struct WaterLandForm {
    QString water; // Text1: the first value of the table's note yl1, "0" without one
    QString land;  // Text2: the second value
};
WaterLandForm openWaterLandTable(const TableRow& table);

// The confirmed adjustment: the three haul lines (two water codes, the land
// code of the quota) with the table's own prices for those codes, the name's
// notes replaced where they stand, yl1 from the typed texts. Returns the new
// name.
Result<QString> adjustWaterLandTable(TableJob& job, int gjbxh, const WaterLandEntry& input);

} // namespace haul
