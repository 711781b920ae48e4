#pragma once

#include "common/numtext.h"
#include "reports/recordingsurface.h"

#include <QStringList>

#include <algorithm>
#include <vector>

// What a reader of a printed page would see as broken, found on a recorded
// document: a text that leaves the paper, two texts that run into each
// other, or a ruled line through a text (a text too big for its cell, or
// standing over a border). Each text is taken as the box its inked
// characters fill: a Chinese character one em wide, any other half an em,
// one em high from where it is placed; blanks at either end leave no ink.
namespace printoutgeometry {

struct Box {
    int page = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    QString text;
};

inline std::vector<Box> inkBoxes(const reports::RecordingSurface& surface)
{
    constexpr double kMmPerPoint = 25.4 / 72;
    std::vector<Box> boxes;
    for (const reports::RecordingSurface::Text& t : surface.texts()) {
        const double em = t.pointSize * kMmPerPoint;
        const QString trimmed = t.text.trimmed();
        if (trimmed.isEmpty())
            continue;
        const qsizetype lead = t.text.indexOf(trimmed);
        const double x = t.x + num::textWidth(t.text.left(lead)) * em / 2;
        boxes.push_back({t.page, x, t.y, x + num::textWidth(trimmed) * em / 2, t.y + em, trimmed});
    }
    return boxes;
}

inline QString where(const Box& b)
{
    return QStringLiteral("page %1 \"%2\" at (%3, %4)-(%5, %6)")
        .arg(b.page)
        .arg(b.text)
        .arg(b.x1, 0, 'f', 1)
        .arg(b.y1, 0, 'f', 1)
        .arg(b.x2, 0, 'f', 1)
        .arg(b.y2, 0, 'f', 1);
}

// The faults of the recorded document, one line each; none for a clean one.
// `tolerance` (mm) lets a box touch a line or a neighbour at its edge.
inline QStringList pageFaults(const reports::RecordingSurface& surface, double tolerance = 0.2)
{
    const bool landscape = surface.orientation() == reports::Orientation::Landscape;
    const double pageWidth = landscape ? 297 : 210;
    const double pageHeight = landscape ? 210 : 297;
    const std::vector<Box> boxes = inkBoxes(surface);
    QStringList faults;
    for (size_t i = 0; i < boxes.size(); ++i) {
        const Box& a = boxes[i];
        if (a.x1 < 0 || a.y1 < 0 || a.x2 > pageWidth || a.y2 > pageHeight)
            faults << QStringLiteral("off the paper: ") + where(a);
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            const Box& b = boxes[j];
            if (a.page == b.page && a.x1 < b.x2 - tolerance && b.x1 < a.x2 - tolerance &&
                a.y1 < b.y2 - tolerance && b.y1 < a.y2 - tolerance)
                faults << QStringLiteral("overlap: ") + where(a) + QStringLiteral(" and ") + where(b);
        }
        for (const reports::RecordingSurface::Line& l : surface.lines()) {
            if (l.page != a.page)
                continue;
            const bool horizontal = l.y1 == l.y2;
            const bool vertical = l.x1 == l.x2;
            const double lx1 = std::min(l.x1, l.x2), lx2 = std::max(l.x1, l.x2);
            const double ly1 = std::min(l.y1, l.y2), ly2 = std::max(l.y1, l.y2);
            if (horizontal && l.y1 > a.y1 + tolerance && l.y1 < a.y2 - tolerance && lx1 < a.x2 - tolerance &&
                lx2 > a.x1 + tolerance)
                faults << QStringLiteral("struck through: ") + where(a);
            if (vertical && l.x1 > a.x1 + tolerance && l.x1 < a.x2 - tolerance && ly1 < a.y2 - tolerance &&
                ly2 > a.y1 + tolerance)
                faults << QStringLiteral("cut by a rule: ") + where(a);
        }
    }
    return faults;
}

} // namespace printoutgeometry
