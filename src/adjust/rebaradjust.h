#pragma once

#include "adjust/haulstore.h"
#include "adjust/rebarrule.h"
#include "common/status.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class Prompter;

// Changing the rebar content of an estimate table already in a project
// ("钢筋调整"): the table's rebar lines (kind 60) are replaced by the lines of
// the rebar quotas its rule names, scaled by the new contents, the table is
// re-priced, its note yl1 rewritten and the results marked stale, as one
// transaction (haulstore.h).
namespace rebar {

// Which lines of an offshore table carry the offshore factor.
enum class OffshoreGroup {
    Labour,             // "50-  1- 1" x 1.1
    LabourNoted,        // the same, and the line's name text "1.1"
    LabourShipsMachine, // also ships (60..) and "70-  3- 3" x 1.25, the 294 kW tug as the 441 kW one
};

// One rebar quota's lines appended to a table.
struct RebarBlock {
    int quota = 0;   // the rebar quota
    int lines = 0;   // its lines 1..lines
    double tonnes = 0; // content in t per 10 m3 of concrete
    std::optional<double> liftingRing; // line 2's amount when lifting rings are ticked
    bool bracketSixth = false; // line 6 is written in brackets
    OffshoreGroup group = OffshoreGroup::Labour;
    bool segments = false; // caisson segments: 1, 3 and 4 more per tonne on lines 1, 4 and 5
};

// The caissons, whose rebar quota entry takes with its own options (the
// segment precasting) and keeps at the full products.
inline bool isCaissonQuota(int quota) { return quota >= 3336 && quota <= 3342; }

// The table's quota whose rebar is always that of quota 3020 (4 lines).
inline constexpr int kSlabQuota = 3017;
inline constexpr int kSlabRebarQuota = 3020;

struct RebarInput {
    QString prestressed; // typed kg per 10 m3
    QString plain;       // typed kg per 10 m3 (non-prestressed)
    bool liftingRings = false; // "吊环"
    bool smallMembers = true;  // "<=0.5方" chosen
    bool segments = false;     // "沉箱分段预制" (caissons)
};

// The blocks the contents call for, by the cases of the rule: prestressed
// rebar (and then non-prestressed rebar of a prestressed item), or
// non-prestressed rebar alone by member volume, or quota 3017's slab rebar.
// None for a negative prestressed content, or no content at all. Quotas above
// 4000 offer neither lifting rings nor the volume choice. A quota column the
// case needs that names no quota fails.
Result<std::vector<RebarBlock>> rebarBlocks(int quota, const RebarRule& rule, const RebarInput& input);

// What the dialog shows when it opens for a table.
struct RebarForm {
    QString prestressed;        // Text1, from the note
    QString plain;              // Text2, from the note
    bool prestressedEnabled = true; // the rule has a prestressed rebar quota
    bool optionsShown = true;   // lifting rings and volume choice (quotas up to 4000)
    // A caisson: the segment option instead of the volume choice.
    bool caisson = false;
    // The options as the table's rebar lines show them entered: the lines the
    // contents give with these options are the table's.
    bool liftingRings = false;
    bool segments = false;
    bool smallMembers = true;
    // The options the lines cannot show ("吊环", "构件体积", "沉箱分段预制"),
    // each of which would change a line: they open as entry opens them, and
    // the dialog says so (unreadOptionsText).
    QStringList unreadOptions;
};
// A table whose quota has no rebar rule fails. `lines` are the table's lines
// in stored order; the options are read from its rebar lines by the lines
// each choice of them gives with the table's contents, as entry writes them.
// An option that changes no line at any content opens as entry opens it.
Result<RebarForm> openRebarTable(const QSqlDatabase& quotaBook, const haul::TableRow& table,
                                 const std::vector<haul::StoredLine>& lines = {});
// What the dialog says of the options the lines cannot show; empty when it
// can show every option as entered.
QString unreadOptionsText(const QStringList& options);

// The confirmed adjustment of table gjbxh. A new line takes the market and
// comparison prices of the removed rebar line of its code (the last one);
// a code that was not removed is priced from the unit-price file (ships and
// machines by their shift price), asking through the prompter for a price the
// file lacks, as quota entry does. Cancel on such a question abandons the
// adjustment: the result is entry::IsPriceInputCancelled, with the text to
// tell the user, and the table and the unit-price file are as they were.
Status adjustTableRebar(haul::TableJob& job, int gjbxh, const RebarInput& input, Prompter& prompter);

} // namespace rebar
