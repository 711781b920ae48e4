/*
 * Splits a wide resource analysis into groups of columns and prints each group over the listed
 * tables. columnGroups cuts the column list, and drawColumnGroups walks the groups, taking each
 * row from the caller's callback and handing the page a header bound to the current group.
 * AnalysisGrid supplies the vertical rules those rows share. Captions are made in two steps:
 * resourceCaption cuts by characters and splits the text, then drawResourceCaption fits it to the
 * column's width.
 */
#include "reports/columngroups.h"

#include "common/numtext.h"

#include <QStringList>

#include <algorithm>

namespace reports {

namespace {

constexpr int kCaptionCut = 15;

} // namespace

std::vector<ColumnGroup> columnGroups(int columns)
{
    std::vector<ColumnGroup> groups;
    // Ten columns give groups starting at 0, 4 and 8 with counts 4, 4 and 2; only the third is
    // last.
    for (int first = 0; first < columns; first += kGroupColumns) {
        const int count = std::min(kGroupColumns, columns - first);
        groups.push_back(ColumnGroup{first, count, first + count == columns});
    }
    return groups;
}

BandRow AnalysisGrid::row(const ColumnGroup& group) const
{
    BandRow r;
    r.height = rowHeight;
    r.edges = {left, afterNumber, afterName};
    for (int i = 0; i < group.count; ++i)
        r.edges.push_back(columnLeft(i + 1));
    // With the default grid a full group already ends on the right border (115 + 4 * 40 = 275), so
    // no second rule is added. A last group of two has rules at 155 and 195 and needs 275 added.
    if (group.last && r.edges.back() != right)
        r.edges.push_back(right);
    r.ruleLeft = left;
    r.ruleRight = right;
    return r;
}

bool isSplitDescriptionCode(const QString& code)
{
    // The match is exact, so the blanks inside the codes count.
    static const QStringList codes = {QStringLiteral(" 5-11- 2"), QStringLiteral(" 5- 7- 1"),
                                      QStringLiteral(" 5- 7- 2"), QStringLiteral(" 5-15- 1"),
                                      QStringLiteral(" 5-15- 2")};
    return codes.contains(code);
}

ResourceCaption resourceCaption(const QString& code, const QString& name, const QVariant& description,
                                const QString& unit)
{
    ResourceCaption c;
    c.name = name.left(kCaptionCut);
    c.unit = QStringLiteral("(") + unit + QStringLiteral(")");
    // Name and unit are already set, so a resource without a description still gets both.
    if (description.isNull())
        return c;
    const QString text = description.toString();
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    if (!isSplitDescriptionCode(code)) {
        c.description = text.left(kCaptionCut);
    } else if (comma < 0) {
        // Nothing to part it at: the whole description on its line.
        c.description = text;
    } else {
        // "a,b,c" becomes "a" and "b,c": later commas stay in the second part. Neither part is cut
        // to kCaptionCut; drawResourceCaption limits them by width.
        c.description = text.left(comma);
        c.second = text.mid(comma + 1);
    }
    return c;
}

// Sets no font itself: the widths are worked out for 8 points, so the caller must have the caption
// font in force.
void drawResourceCaption(PageSurface& surface, double x, double room, const ResourceCaption& caption)
{
    constexpr double kCaptionPoints = 8;
    const int units = unitsIn(room, kCaptionPoints);
    const auto fitted = [units](const QString& text) { return num::cutToWidth(text, units); };
    if (!caption.name.isEmpty())
        surface.drawText(x, 49, fitted(caption.name));
    // The mark stands a little lower than a name would, clear of the
    // description under it (8 points are 2.8 mm high).
    if (!caption.mark.isEmpty())
        surface.drawText(x, 52, caption.mark);
    if (!caption.description.isEmpty())
        surface.drawText(x, 55, fitted(caption.description));
    double unitX = x;
    if (!caption.second.isEmpty()) {
        // Leaves space for the unit and the blank before it: in a room of 20 units with a unit
        // text 3 wide, the second part gets 16.
        const QString second = num::cutToWidth(caption.second, units - num::textWidth(caption.unit) - 1);
        surface.drawText(x, 61, second);
        // Measured on the surface, because x is a page position while the cut above counts text
        // units.
        unitX += surface.textWidth(second + QLatin1Char(' '));
    }
    surface.drawText(unitX, 61, fitted(caption.unit));
}

void drawColumnGroups(BandedPage& page, int columns, const std::vector<int>& tables, const GroupHeader& header,
                      const GroupRow& row)
{
    for (const ColumnGroup& group : columnGroups(columns)) {
        if (!page.ok())
            return;
        // The group is copied into the callback, which the page calls later; the header is held by
        // reference and must outlive that use.
        page.setHeader([&header, group](BandedPage& p) { header(p, group); });
        for (int table : tables) {
            std::optional<BandRow> r = row(group, table);
            // A table without a row draws nothing and does not move the line, so it cannot bring
            // up a page or header by itself.
            if (!r)
                continue;
            page.draw(*r);
            page.advance(r->height);
            if (!page.ok())
                return;
        }
        // The next group begins on a page of its own.
        page.endPage();
    }
}

} // namespace reports
