#pragma once

#include "common/status.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>
#include <vector>

// The haul rule of a quota book (`yj`) and the one computation of haul
// consumptions that every haul dialog and table adjustment shares.
//
// A rule row gives a base distance (what the quota already includes), a step
// length, a unit text, up to four pairs (quota line whose resource grows with
// the distance, increment per step) and a step mode. Beyond 60 km on the
// Yangtze trunk line the distance past 60 km counts at 0.75 of the increment.
// The callers differ only in where they round, which the LineRounding option
// names; every other difference (cut-off, clamping, note form) lives with the
// entry-time or table-time callers.
namespace haul {

inline constexpr int kMaxPairs = 4;
// The trunk-line rule applies beyond this distance (km).
inline constexpr double kTrunkLineFrom = 60;

struct HaulPair {
    int line = 0;         // quota line 1..256 whose code the haul line copies
    double increment = 0; // consumption added per step
};

struct HaulRule {
    int base = 0;   // base distance, whole, in the rule's unit
    int step = 0;   // step length, whole, not 0 for a usable rule
    QString unit;   // unit text as stored ("km", "m")
    std::vector<HaulPair> pairs; // in rule order, ending before the first line 0
    double mode = 0; // YJ_step: equal to the base = whole steps, otherwise two decimals
};

// The rule of quota `quotaNo`: the first `yj` row in stored order whose range
// debh1..debh2 holds it; nothing when no row does. Base and step are read as
// whole numbers (ties to even). A row without base, step or an increment of a
// used pair fails: it cannot be applied.
Result<std::optional<HaulRule>> readHaulRule(const QSqlDatabase& quotaBook, int quotaNo);
// The same for a dialog that cannot do without one: no row fails with a
// message that names the quota.
Result<HaulRule> requireHaulRule(const QSqlDatabase& quotaBook, int quotaNo);

// The water and land haul of quotas 3524..3531 is the same rule with a base
// of 1 km, steps of 1 km and whole steps.
HaulRule kilometreRule();

// StepCount: the steps of distance d beyond the base (may be negative below
// the base in the whole-step and zero modes). A step length of 0 fails.
Result<double> stepCount(const HaulRule& rule, double d);

// Where a haul consumption is rounded.
enum class LineRounding {
    None,      // at entry: increment x steps, and on the trunk line
               // increment x S60 + 0.75 x increment x round(d - 60)
    WholeLine, // the water and land haul of a written table: the entry
               // amount rounded to three decimals
    Terms,     // the haul of a written table: increment x steps to three
               // decimals; on the trunk line round3(increment x S60) +
               // 0.75 x round3(round(d - 60) x increment), then to three
               // decimals: the km beyond 60 count whole, as at entry, so one
               // distance gives one price
};

// Whether the trunk-line rule can apply to a rule at all: its 60 km are
// kilometres, so a haul measured in any other unit never takes it.
bool trunkLineApplies(const HaulRule& rule);

// The consumption of one pair's haul line at distance d. `trunkLine` is the
// ticked box; the trunk-line rule applies only to a haul in km
// (trunkLineApplies) and when d is beyond 60.
Result<double> haulConsumption(const HaulRule& rule, double increment, double d, bool trunkLine,
                               LineRounding rounding);

// Whether the trunk-line box is offered for a typed distance: its leading
// number is beyond 60.
bool trunkLineOffered(const QString& distanceText);

// ----- Notes in a table's name ------------------------------------------------

// A note ",<key><value>" of the name replaced where it stands (everything from
// the next comma on kept), or appended when the key is missing. A key at the
// very start of the name has no comma before it: the note then takes its
// place without its own leading comma.
QString replaceNameNote(const QString& name, const QString& key, const QString& note);
// The note of `key` taken out of the name, one comma left between its
// neighbours; the name unchanged when the key is missing.
QString removeNameNote(const QString& name, const QString& key);

// The distance of the note "运距:<number><unit>" in a table's name, as the
// plain number text ("35", "61.5"); "0" when the name has no such note.
QString distanceInName(const QString& name, const QString& unit);
// The name with its distance note rewritten to "运距:<text><unit>" in place,
// or ",运距:<text><unit>" appended when it has none.
QString withDistanceNote(const QString& name, const QString& text, const QString& unit);

} // namespace haul
