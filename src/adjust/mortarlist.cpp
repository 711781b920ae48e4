/*
 * Answers three questions about the mortar choice by plain table lookup: what can be chosen, which
 * row is proposed for a quota, and which buffer line takes the code.
 */
#include "adjust/mortarlist.h"

#include <utility>

namespace mortarlist {

namespace {

// Both ends of a range belong to it, so a single quota is written as a pair of equal numbers, such
// as {7276, 7276}.
bool inRanges(int quota, std::initializer_list<std::pair<int, int>> ranges)
{
    for (const auto& [first, last] : ranges) {
        if (quota >= first && quota <= last)
            return true;
    }
    return false;
}

} // namespace

// The row order matters: proposedRow() answers with an index into this array, so inserting a
// mortar above C25 would shift its proposal.
const std::array<Mortar, 13>& mortars()
{
    static const std::array<Mortar, 13> kMortars = {{
        {QStringLiteral("C7.5砂浆"), QStringLiteral("26- 7- 2")},
        {QStringLiteral("C10砂浆"), QStringLiteral("26- 7- 3")},
        {QStringLiteral("C15砂浆"), QStringLiteral("26- 7- 4")},
        {QStringLiteral("C20砂浆"), QStringLiteral("26- 7- 5")},
        {QStringLiteral("C25砂浆"), QStringLiteral("26- 7- 6")},
        {QStringLiteral("C30砂浆"), QStringLiteral("26- 7- 7")},
        {QStringLiteral("C35砂浆"), QStringLiteral("26- 7- 8")},
        {QStringLiteral("C40砂浆"), QStringLiteral("26- 7- 9")},
        {QStringLiteral("环氧砂浆"), QStringLiteral("26-12- 1")},
        {QStringLiteral("硫磺砂浆"), QStringLiteral("26-11- 1")},
        {QStringLiteral("沥青砂浆"), QStringLiteral("26-10- 1")},
        {QStringLiteral("钢屑砂浆"), QStringLiteral("26-13- 1")},
        {QStringLiteral("C60砂浆（参）"), QStringLiteral("26-31- 1")},
    }};
    return kMortars;
}

int proposedRow(int quota)
{
    const bool c25 = inRanges(quota, {{3090, 3136}, {3141, 3143}, {7271, 7274}, {7276, 7276}, {7278, 7278},
                                      {7314, 7317}, {7319, 7319}, {7321, 7324}, {7326, 7326}, {7328, 7331},
                                      {7333, 7333}, {7335, 7339}, {7341, 7341}, {7343, 7343}, {7406, 7408}});
    // Counted from 0, row 4 is the fifth entry.
    return c25 ? 4 : -1;
}

int targetLine(int quota)
{
    static const struct {
        int first, last, line;
    } kTargets[] = {{3141, 3143, 2}, {3090, 3136, 3}, {2216, 2221, 8},
                    {7314, 7327, 4}, {7328, 7343, 5}, {7406, 7408, 2}};
    for (const auto& t : kTargets) {
        if (quota >= t.first && quota <= t.last)
            return t.line;
    }
    return 0;
}

} // namespace mortarlist
