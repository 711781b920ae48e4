#pragma once

#include "reports/bandedpage.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

// The analysis printouts whose columns are resources: the main-material
// analysis (主材综合分析表) and the resource analyses (人工、材料分析表,
// 船机分析表). Their estimate tables run down the page, one row each; their
// resources run across it, four to a page, in columns 40 mm wide.
//
// The column-group walk (drawColumnGroups). The resources are taken four at
// a time in the order of their column list (positions 1-4, 5-8, ...; the
// last group holds the rest). Each group prints its own run of pages over
// the listed estimate tables: one row for every table that uses a resource
// of the group, in the order of the list, and no row for a table that uses
// none of them. Every page of a group repeats the header, which names the
// group's resources. Every group starts on a page of its own; a group that
// no table uses adds no page, and the document ends on the last row drawn,
// never on an empty page. There is no limit on the number of resources or
// tables.
//
// The walk draws on a BandedPage started with lazy breaks (Layout::lazyBreak)
// and the page-full limit of the printout; a row is drawn at the current
// line and the line advances by the row's height.
//
// The grid (AnalysisGrid) is what the rows and headers of these printouts
// share: the left border, the rule after the quota number, the rule after
// the name where the first resource column begins, the resource columns of
// equal width, and the right border, which closes every row (after the last
// resource of the whole analysis, and at the end of every full group).
namespace reports {

inline constexpr int kGroupColumns = 4;

struct ColumnGroup {
    int first = 0; // the position of its first resource in the column list, from 0
    int count = 0; // its resources, 1 to kGroupColumns
    bool last = false; // the group of the list's last resource
};

// The groups of a column list of `columns` resources; none for 0.
std::vector<ColumnGroup> columnGroups(int columns);

struct AnalysisGrid {
    double left = 5;        // the left border
    double afterNumber = 22; // the rule after the quota number
    double afterName = 115; // the rule after the name; the first resource column begins here
    double columnWidth = 40;
    double right = 275;     // the right border
    int rowHeight = 7;

    // The left edge of resource column i (0 to 3) of a page.
    double columnLeft(int i) const { return afterName + columnWidth * i; }
    // A row of a group with its rules: the borders, the rules after the quota
    // number and the name, the rule after each resource of the group, and
    // the right border after the last resource of the analysis; the rule
    // under it from the left border to the right one. The caller adds the
    // texts.
    BandRow row(const ColumnGroup& group) const;
};

// The caption of one resource column in a page header, in 宋体 8 bold: the
// name (or, for a mix, the mark "砼" a little lower), the description and
// the unit in brackets.
struct ResourceCaption {
    QString name;        // at y 49
    QString mark;        // at y 52, in place of the name, above the description
    QString description; // at y 55
    QString second;      // the second part of a split description, at y 61
    QString unit;        // "(t)", at y 61, after the second part
};

// The codes whose description the caption prints in two parts.
bool isSplitDescriptionCode(const QString& code);

// The caption of a resource: the first 15 characters of its name; its
// description (Null: none) cut to 15 characters, except that for a
// split-description code it is parted at its first comma, the part after the
// comma going on the unit's line, and kept whole when it holds no comma; the
// unit in brackets.
ResourceCaption resourceCaption(const QString& code, const QString& name, const QVariant& description,
                                const QString& unit);

// Draws the caption with its left edge at x, each line cut to the `room`
// (mm) its column has after x. The unit follows the second part of a split
// description on its line, one blank after it, so the two never print over
// each other.
void drawResourceCaption(PageSurface& surface, double x, double room, const ResourceCaption& caption);

// The header of a page of a group, drawn when the group's first row on that
// page is drawn; it must leave the body font (宋体 10, regular) in force.
using GroupHeader = std::function<void(BandedPage&, const ColumnGroup&)>;
// The row of estimate table `table` (its number) for a group, its rules and
// texts complete; nullopt when the table uses no resource of the group.
using GroupRow = std::function<std::optional<BandRow>(const ColumnGroup&, int table)>;

// Walks the groups of `columns` resources over `tables` on `page` (see
// above). Stops early when the page has failed; page.finish() ends the
// document and returns the failure.
void drawColumnGroups(BandedPage& page, int columns, const std::vector<int>& tables, const GroupHeader& header,
                      const GroupRow& row);

} // namespace reports
