#pragma once

#include "adjust/haulrule.h"
#include "common/status.h"

#include <QLatin1StringView>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace entry {
class EntryBuffer;
class QuotaBook;
} // namespace entry

// The haul and towing rules applied while a quota is entered: they append
// haul lines (kind 50) and towing lines (kind 0) to the entry buffer and
// notes to the item name. Each apply function changes the buffer only when
// it succeeds as a whole; a failure leaves the buffer as it was, so that a
// second confirmation never appends the lines twice.
namespace haul {

// The variants of the entry-time haul of a `yj` rule: the haul dialogs and the
// distance boxes of the coefficient dialogs differ only in these. Every
// variant raises a distance below the base distance to the base (a shorter
// haul than the quota already includes adds nothing, never a negative amount).
struct EntryHaulStyle {
    // A distance at or below the cut-off adds nothing, not even a note.
    std::optional<double> cutOff;
    // A distance at (or raised to) the base distance still gets its note.
    bool noteAtBase = false;
    // The note shows the typed text (trimmed), and the buffer's haulDistance
    // the typed value, instead of the distance used.
    bool showsTyped = false;
    // The note's unit is "km" whatever the rule's unit text.
    bool noteInKm = false;
    // Off where the dialog writes the distance note itself, after steps of
    // its own.
    bool writeNote = true;
};
// The generic haul dialog: the note carries the distance used and the rule's unit.
inline const EntryHaulStyle kGenericHaul{};
// The trunk-line haul dialog, the haul stage of the towing dialog and the
// distance boxes of most coefficient dialogs: nothing at 1 km or less, the
// typed text in km.
inline const EntryHaulStyle kTrunkLineHaul{1.0, true, true, true};
// The haul stage of the towing-by-weight dialog: no cut-off.
inline const EntryHaulStyle kWeightTowingHaul{std::nullopt, true, true, true};

struct HaulEntry {
    QString distanceText; // as typed
    bool trunkLine = false; // "长江干线" ticked
};

// The code of the failure of a rule pair that names a line the quota does
// not have: no distance can get past it.
inline constexpr int kQuotaLacksHaulLine = 7401;

// One haul line per rule pair, copying the code of the quota line the pair
// names, with increment x steps (the trunk-line rule beyond 60 km when
// ticked, then the note ",长江干线"), then the distance note ",运距:".
// A pair naming a line the quota does not have fails, as does a full buffer.
// The distance is kept in the buffer's haulDistance.
Status applyEntryHaul(entry::EntryBuffer& buffer, const HaulRule& rule, const HaulEntry& input,
                      const EntryHaulStyle& style);

// Whether a quota without a haul rule fails the haul or goes on without one.
enum class MissingRule { Fails, Skipped };

// The same for a dialog that reads the rule itself: the rule of the quota
// being entered (buffer.curQuotaNo) in `quotaBook`. A distance at or below
// the cut-off needs no rule and reads none.
Status applyQuotaHaul(entry::EntryBuffer& buffer, const QSqlDatabase& quotaBook, const HaulEntry& input,
                      const EntryHaulStyle& style, MissingRule missing = MissingRule::Fails);

// ----- Water and land haul of quotas 3524..3531 (not 3528) ---------------------

struct WaterLandRow {
    int quota = 0;
    double water = 0;     // increment per km beyond the first, each water line
    double land = 0;      // increment per km beyond the first, the land line
    int entryLandLine = 0; // quota line the land line copies at entry; 0: landCode
    QLatin1StringView landCode; // the land line's code in a written table
};
// The row of a quota, or nullptr.
const WaterLandRow* waterLandRow(int quota);

// The water codes of a written table: the self-propelled barge, and the tug,
// 441 kW in offshore works.
inline constexpr QLatin1StringView kWaterCode1{"60-  6- 7"};
const QString& waterCode2(bool offshore);

struct WaterLandEntry {
    QString water; // typed km
    QString land;  // typed km
    bool trunkLine = false;
};

// Two water lines (copies of lines 4 and 5) when the water distance rounds
// to more than 1 km, one land line when the land distance does, each with
// its note; the typed distances go to the buffer's water and land haul
// values, which the table's note yl1 records, the rounded water distance to
// its haulDistance.
Status applyWaterLandHaul(entry::EntryBuffer& buffer, const WaterLandEntry& input);

// ----- Towing ------------------------------------------------------------------------

struct TowingIncrement {
    int line = 0;     // line of the towing quota
    double factor = 0; // added per km beyond the first, before the divisor
};

// The lines 1..lines of towing quota `towingQuota`, each divided by `divisor`.
struct TowingRule {
    int towingQuota = 0;
    int lines = 0;
    double divisor = 1;
    std::array<TowingIncrement, 3> increments{};
};

// The round-trip towing of the towing dialog by the quota being entered;
// nullptr for a quota without one (3419, 3420, 3443, 3444 and any other).
const TowingRule* roundTripTowing(int quota);
// Quotas whose dialog offers the round trip alone (never a haul).
bool isRoundTripOnly(int quota);

// The member weights of the towing-by-weight dialog, in list order.
inline const QStringList kMemberWeights = {QStringLiteral("60t"), QStringLiteral("100t"), QStringLiteral("150t")};
inline constexpr int kHeaviestWeight = 2; // "150t": line 5 of the quota goes to 0
// The towing of quota 3465..3467 for weight index 0..2 (-1: a typed weight,
// which matches no entry); nullptr where there is none.
const TowingRule* weightTowing(int quota, int weightIndex);
// Whether the towing-by-weight dialog offers its haul and round trip for `quota`.
inline bool weightTowingApplies(int quota) { return quota >= 3465 && quota <= 3467; }

struct TowingEntry {
    bool roundTrip = false;     // "往返拖带" ticked
    QString towingDistance;     // typed km
    int weightIndex = 0;        // the towing-by-weight dialog's choice
    HaulEntry haul;
};

// The towing dialog: the round trip (towing lines and ",往返拖带"), then,
// unless the quota is round-trip only, the haul of `rule` (when it has one)
// in the trunk-line style. A towing quota missing from the book, or with
// fewer lines than the rule takes, fails.
Status applyRoundTripTowing(entry::EntryBuffer& buffer, const entry::QuotaBook& book,
                            const std::optional<HaulRule>& rule, const TowingEntry& input);
// The towing-by-weight dialog: for quotas 3465..3467 the round trip of the
// chosen weight and the haul without a cut-off; nothing for 3468 and 3469.
Status applyWeightTowing(entry::EntryBuffer& buffer, const entry::QuotaBook& book,
                         const std::optional<HaulRule>& rule, const TowingEntry& input);

} // namespace haul
