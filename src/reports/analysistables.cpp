/*
 * Reads the listed estimate tables with their header rows and lines, and draws analysis rows under
 * their resource columns. readListedAnalysis gathers the input in one call and hands up the first
 * failure; listedTable then joins one table's header row and lines by table number, and
 * checkUnitQuantity tests the divisor before quantities are computed. For drawing,
 * drawAnalysisRows takes finished rows with one cell per column and sends them to a BandedPage
 * group by group, with groupRow deciding whether a row appears under a group. The functions share
 * no state beyond the structs passed between them.
 */
#include "reports/analysistables.h"

#include "analysis/analysissources.h"
#include "common/database.h"
#include "common/numtext.h"
#include "common/rounding.h"
#include "project/estimaterows.h"
#include "reports/pagesurface.h"

#include <QSqlError>
#include <QSqlQuery>

#include <unordered_set>

namespace reports::analysistables {

Result<std::vector<int>> readListedTables(const QSqlDatabase& project, const QString& operation)
{
    Result<QSqlQuery> q =
        db::exec(project, QStringLiteral("select distinct gjbxh from gljfxb order by gjbxh"), {}, operation);
    if (!q.ok())
        return q.status();
    std::vector<int> tables;
    while (q->next())
        tables.push_back(q->value(0).toInt());
    return tables;
}

Result<std::unordered_map<int, TableHead>> readHeads(const QSqlDatabase& project, const QString& operation)
{
    using estrows::TableCol;
    std::unordered_map<int, TableHead> heads;
    Status status = estrows::Store(project).eachTable(
        TableCol::gjbxh | TableCol::debh | TableCol::delx | TableCol::demc | TableCol::degcl | TableCol::degclsl
            | TableCol::tzxs,
        estrows::TableOrder::Number,
        [&](const estrows::TableRow& row) {
            TableHead h;
            // A Null debh becomes an empty text, which keeps it apart from a stored 0, printed as
            // "0".
            h.quotaNo = row.debhNull ? QString() : QString::number(row.debh);
            h.kind = row.delx;
            h.kindEmpty = h.kind.isEmpty(); // Null reads as empty too
            h.name = row.demc;
            h.quantity.quantity = row.degcl;
            h.quantity.unitQuantity = row.degclsl;
            h.quantity.factor = rounding::adjustFactor(row.tzxs);
            // try_emplace leaves an existing entry alone, so a second dejg row with the same gjbxh
            // is ignored; a plain assignment would keep the last one instead.
            heads.try_emplace(row.gjbxh, h);
        },
        operation);
    if (!status.ok())
        return status;
    return heads;
}

Result<std::unordered_map<int, std::vector<analysis::UseLine>>>
readLines(const QSqlDatabase& project, const std::vector<int>& tables, const QString& operation)
{
    // The store is not told which tables are listed, so this set filters the lines as they arrive.
    // A listed table without lines gets no entry in the map; listedTable turns that into an empty
    // list.
    std::unordered_set<int> listed(tables.begin(), tables.end());
    using estrows::LineCol;
    std::unordered_map<int, std::vector<analysis::UseLine>> lines;
    Status status = estrows::Store(project).eachLine(
        LineCol::gjbxh | LineCol::ljbh | LineCol::de | LineCol::delx, estrows::LineOrder::Stored,
        [&](const estrows::LineRow& line) {
            if (listed.count(line.gjbxh))
                lines[line.gjbxh].push_back(analysis::UseLine{line.ljbh, line.de, line.delx});
        },
        operation);
    if (!status.ok())
        return status;
    return lines;
}

// A whole number is written anew through num::numberText, other text is only trimmed: quota number
// 1024 with kind "b" gives "1024b". Kind "*" is left out because nameText puts that mark in front
// of the name.
QString quotaNoText(const TableHead& h)
{
    const std::optional<double> number = num::wholeNumber(h.quotaNo);
    QString text = number ? num::numberText(*number) : h.quotaNo.trimmed();
    if (!h.kindEmpty && h.kind != QLatin1String("*"))
        text += h.kind;
    return text;
}

// The mark is added after the first cut, so with `cut` 30 a changed table can reach 31 characters;
// the second cut, by width, counts the mark as well.
QString nameText(const TableHead& h, int cut, int units)
{
    const QString mark = h.kind == QLatin1String("*") ? QStringLiteral("*") : QString();
    return num::cutToWidth(mark + h.name.left(cut), units);
}

Result<QStringList> readCodes(const QSqlDatabase& project, const QString& sql, const QString& operation)
{
    Result<QSqlQuery> q = db::exec(project, sql, {}, operation);
    if (!q.ok())
        return q.status();
    QStringList codes;
    // Duplicates and Null values are kept, Null as an empty code, so a code's position is always
    // that of its row in the query.
    while (q->next())
        codes.append(q->value(0).toString());
    return codes;
}

Result<ListedAnalysis> readListedAnalysis(const QSqlDatabase& project, const QString& codesSql,
                                          const QString& operation)
{
    ListedAnalysis listed;
    Result<PrintedProject> info = readPrintedProject(project);
    if (!info.ok())
        return info.status();
    listed.project = std::move(*info);
    Result<QStringList> codes = readCodes(project, codesSql, operation);
    if (!codes.ok())
        return codes.status();
    listed.codes = std::move(*codes);
    Result<std::vector<int>> tables = readListedTables(project, operation);
    if (!tables.ok())
        return tables.status();
    listed.tables = std::move(*tables);
    Result<std::unordered_map<int, TableHead>> heads = readHeads(project, operation);
    if (!heads.ok())
        return heads.status();
    listed.heads = std::move(*heads);
    // Has to follow readListedTables, because it filters by listed.tables; with that list still
    // empty it would return no lines at all.
    Result<std::unordered_map<int, std::vector<analysis::UseLine>>> lines = readLines(project, listed.tables, operation);
    if (!lines.ok())
        return lines.status();
    listed.lines = std::move(*lines);
    return listed;
}

// The result points into `listed`, which must outlive it and keep these map entries; a temporary
// passed in would leave both pointers dangling.
Result<ListedTable> listedTable(const ListedAnalysis& listed, int table, const QString& operation,
                                const QString& goneText)
{
    // Static, so that the address handed out for a table without lines stays valid after the
    // return.
    static const std::vector<analysis::UseLine> kNoLines;
    const auto head = listed.heads.find(table);
    if (head == listed.heads.end())
        return analysis::failure(operation, QStringLiteral("dejg has no row %1").arg(table), goneText);
    const auto found = listed.lines.find(table);
    return ListedTable{&head->second, found == listed.lines.end() ? &kNoLines : &found->second};
}

// With `computed` false a degclsl of 0 passes, so a table that needs no quantity does not stop the
// whole printout.
Status checkUnitQuantity(const TableHead& head, bool computed, int table, const QString& operation,
                         const QString& userText)
{
    if (computed && head.quantity.unitQuantity == 0)
        return analysis::failure(operation, QStringLiteral("table %1 has degclsl 0").arg(table), userText);
    return Status::success();
}

void drawHeaderFrame(PageSurface& s, const AnalysisGrid& grid, const ColumnGroup& group,
                     const std::vector<ResourceCaption>& captions, double captionX)
{
    const QString song = QStringLiteral("宋体");
    s.drawLine(grid.left, 40, grid.right, 40);
    s.drawLine(grid.left, 40, grid.left, 65);
    s.drawLine(grid.afterNumber, 40, grid.afterNumber, 65);
    s.drawLine(grid.afterName, 40, grid.afterName, 65);
    s.drawLine(grid.afterName, 48, grid.right, 48);
    s.drawLine(grid.right, 40, grid.right, 65);
    s.setFont(song, 8, true);
    // A caption's room runs from its own left edge to the rule closing its column, so a larger
    // captionX narrows it by the same amount. Captions are indexed over all columns, not per page:
    // with group.first 4, the second column on the page takes captions[5].
    for (int i = 0; i < group.count; ++i) {
        const double x = captionX + grid.columnWidth * i;
        const double rule = grid.columnLeft(i + 1);
        drawResourceCaption(s, x, rule - x, captions[static_cast<size_t>(group.first + i)]);
        s.drawLine(rule, 48, rule, 65);
    }
    s.drawLine(grid.left, 65, grid.right, 65);
    // BandedPage::draw sets no font, so the rows after this header use the one left here; staying
    // at bold 8 points would also shrink their number boxes, which are measured in digits.
    s.setFont(song, 10, false);
}

namespace {

// The test reads `used` and not the cell's text, so an empty text does not by itself keep a table
// off the page. r.cells must reach index group.first + group.count - 1.
std::optional<BandRow> groupRow(const MainMaterialAnalysis::Row& r, const ColumnGroup& group, const AnalysisGrid& grid,
                                const RowPlaces& places)
{
    bool used = false;
    for (int i = 0; i < group.count; ++i)
        used = used || r.cells[static_cast<size_t>(group.first + i)].used;
    if (!used)
        return std::nullopt;
    BandRow row = grid.row(group);
    row.add(places.quotaNoX, r.quotaNo);
    row.add(places.nameX, r.name);
    // An empty text adds nothing, but its place is still counted by i, so the later quantities
    // stay under their own captions.
    for (int i = 0; i < group.count; ++i)
        row.addNumber(places.cellX + grid.columnWidth * i, r.cells[static_cast<size_t>(group.first + i)].text,
                      kQuantityDy);
    return row;
}

} // namespace

Status drawAnalysisRows(const std::vector<MainMaterialAnalysis::Row>& rows, int columns, const AnalysisGrid& grid,
                        const RowPlaces& places, const OutputOptions& options, PageSurface& surface,
                        const GroupHeader& header)
{
    BandedPage::Layout layout;
    layout.bodyTop = 65;
    // With rows of 7 mm the 18th starts at 65 + 17 * 7 = 184 and is still drawn; the line then
    // moves to 191 and the page ends. A different row height or body top needs a new value here.
    layout.lastRowTop = 184;
    // A group for which groupRow rejects all rows therefore adds no page holding only a header.
    layout.lazyBreak = true;
    // The frame stays empty because the header goes to drawColumnGroups below, and these pages
    // have no sign-off callback.
    BandedPage page(surface, layout, BandedPage::Frame{});
    page.start(Orientation::Landscape, QStringLiteral("宋体"), 10, options.paper);
    std::vector<int> indexes(rows.size());
    for (size_t i = 0; i < indexes.size(); ++i)
        indexes[i] = static_cast<int>(i);
    drawColumnGroups(page, columns, indexes, header, [&](const ColumnGroup& group, int index) {
        return groupRow(rows[static_cast<size_t>(index)], group, grid, places);
    });
    // The drawing calls return no status, so a failed page turn during the loop is first reported
    // here.
    return page.finish();
}

} // namespace reports::analysistables
