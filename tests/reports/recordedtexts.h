/*
 * Picks one row of texts out of a recorded surface as plain strings.
 */
#pragma once

#include "reports/recordingsurface.h"

#include <QStringList>

#include <algorithm>
#include <vector>

// The texts of a recorded page at one height, left to right.
inline QStringList textsAt(const reports::RecordingSurface& s, int page, double y)
{
    std::vector<reports::RecordingSurface::Text> found;
    // Heights are compared exactly, so y must equal the recorded value; no match gives an empty
    // list.
    for (const reports::RecordingSurface::Text& t : s.texts())
        if (t.page == page && t.y == y)
            found.push_back(t);
    // Stable, so texts at the same x keep their recorded order.
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
    QStringList texts;
    for (const reports::RecordingSurface::Text& t : found)
        texts.append(t.text);
    return texts;
}
