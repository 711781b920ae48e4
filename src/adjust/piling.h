#pragma once

#include "adjust/lineops.h"
#include "common/status.h"
#include "estimate/entrybuffer.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>

// The pile-driving coefficient dialogs xsxz201 (quotas 2001-2313) and xsxz202
// (quotas 2318-2467): pile type, long approach bridge, soil layers passed,
// long follower and the haul of the piles. Which controls a quota offers and
// which lines a coefficient reaches are fixed per quota group (tables in the
// .cpp); the rules take the dialog's choices and edit the buffer.
namespace adjust {

// A coefficient reaches two runs of lines: 1..end1 without line 2, and
// end1 + 2..end2. Line 2 and line end1 + 1 are never multiplied.
struct FactorRanges {
    int end1 = 0;
    int end2 = 0;
};

// Multiplies both runs by f, each product rounded by itself.
void multiplyFactorRanges(entry::EntryBuffer& buffer, FactorRanges ranges, double f, Rounding rounding);

enum class PileType {
    Straight, // 直桩 (*1)
    Raking,   // 斜桩 (*1.23)
    Fork,     // 叉桩 (*1.31), xsxz201 only
    Pier,     // 墩台式基桩及引桥墩桩 (*1.45), xsxz201 only
};

// The soil-layer options: the first-class-soil table of the quota below
// (x1.2, two captions share it) or the quota's own table.
enum class SoilOption { None, BaseTable, Own122, Own141, Own0864 };

// xsxz201's quota group: the factor ranges of the pile-type and approach
// coefficients, whether the pile type may be chosen, and the two roundings.
struct PileGroup {
    int number = 0;
    FactorRanges ranges;
    bool pileTypeOffered = true;
    Rounding pileTypeRounding = Rounding::Format;
    Rounding approachRounding = Rounding::Format;
};
// Nothing for 2303 and 2304 and every number outside 2001-2313.
std::optional<PileGroup> xsxz201Group(int quota);

// What xsxz201 offers for a quota when it opens.
struct Xsxz201Form {
    bool pileTypeEnabled = true;   // Frame2
    bool soilChoiceEnabled = false; // Check4: the middle and the last quota of a soil triple
    bool baseOptionsEnabled = false; // Option1-Option4: the middle quota
    bool option5Enabled = false;    // the last quota
    FactorRanges soilRanges;        // RangeEnd1, RangeEnd2 of the quota's triple
};
Xsxz201Form xsxz201Form(int quota);

struct Xsxz201Input {
    QString distance = QStringLiteral("1"); // Text1, km
    PileType pile = PileType::Straight;
    bool longApproach = false; // Check1
    bool yangtze = false;      // Check3
    bool longFollower = false; // Check2
    bool soilChoice = false;   // Check4
    SoilOption soil = SoilOption::None;
};
Status applyXsxz201(entry::EntryBuffer& buffer, const QSqlDatabase& book, const Xsxz201Input& input);

struct Xsxz202Form {
    bool pileTypeEnabled = true;    // Frame1
    bool soilChoiceEnabled = false; // Check4: the odd quota of a pair with a soil table
    FactorRanges soilRanges;
};
Xsxz202Form xsxz202Form(int quota);
// The factor ranges of the raking coefficient; nothing where the pile is straight only.
std::optional<FactorRanges> xsxz202PileRanges(int quota);

struct Xsxz202Input {
    QString distance = QStringLiteral("1"); // Text1, km
    bool raking = false;                    // Option2
    bool soilChoice = false;                // Check4
    SoilOption soil = SoilOption::None;     // Option7/Option6: BaseTable; Option3; Option4
};
Status applyXsxz202(entry::EntryBuffer& buffer, const QSqlDatabase& book, const Xsxz202Input& input);

} // namespace adjust
