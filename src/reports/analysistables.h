#pragma once

#include "analysis/tableuse.h"
#include "common/status.h"
#include "reports/analysisprintouts.h"

#include <QSqlDatabase>
#include <QString>

#include <unordered_map>
#include <vector>

// What the analysis printouts with resource columns read of the estimate
// tables: the listed tables (gljfxb), their header rows (dejg) and their
// lines (data) in stored order, and the two texts of a table's row.
namespace reports::analysistables {

struct TableHead {
    QString quotaNo;
    QString kind;
    bool kindEmpty = true;
    QString name;
    analysis::TableQuantity quantity; // the factor through ItemAdjustFactor (0 read as 1)
};

// gljfxb: the listed table numbers, ascending, each once.
Result<std::vector<int>> readListedTables(const QSqlDatabase& project, const QString& operation);
// dejg: the header row of every table, the first row of each number.
Result<std::unordered_map<int, TableHead>> readHeads(const QSqlDatabase& project, const QString& operation);
// data: the lines of the listed tables, in stored order.
Result<std::unordered_map<int, std::vector<analysis::UseLine>>>
readLines(const QSqlDatabase& project, const std::vector<int>& tables, const QString& operation);

// The quota number as a number without blanks (as stored when it is none),
// then the kind letter unless it is empty or "*".
QString quotaNoText(const TableHead& h);
// "*" for a changed table ("*"), then the first `cut` characters of the
// name, as far as `units` (num::textWidth) hold them: its column's width.
QString nameText(const TableHead& h, int cut, int units);

// The first column of the rows `sql` selects, in order.
Result<QStringList> readCodes(const QSqlDatabase& project, const QString& sql, const QString& operation);

// What an analysis with resource columns reads before it builds its rows:
// the project's names, the resource codes `codesSql` selects (the columns, in
// order), and the listed tables with their header rows and lines.
struct ListedAnalysis {
    PrintedProject project;
    QStringList codes;
    std::vector<int> tables;
    std::unordered_map<int, TableHead> heads;
    std::unordered_map<int, std::vector<analysis::UseLine>> lines;
};
Result<ListedAnalysis> readListedAnalysis(const QSqlDatabase& project, const QString& codesSql,
                                          const QString& operation);

// One listed table: its header row and its lines (none when it has none).
struct ListedTable {
    const TableHead* head = nullptr;
    const std::vector<analysis::UseLine>* lines = nullptr;
};
// A table gone from dejg since it was listed fails, `goneText` telling the
// user what to do.
Result<ListedTable> listedTable(const ListedAnalysis& listed, int table, const QString& operation,
                                const QString& goneText);
// A table whose quantities are computed needs its quota unit quantity: 0
// fails with `userText` rather than dividing by it.
Status checkUnitQuantity(const TableHead& head, bool computed, int table, const QString& operation,
                         const QString& userText);

// The ruled frame of a page header over the texts the printout draws itself:
// the top rule at 40 mm, the borders and the rules after the quota number and
// the name down to 65 mm, the rule at 48 mm over the resources, each
// resource's caption (left edge at `captionX` + the column width per column)
// with the rule after it, and the rule at 65 mm; leaves the body font (宋体
// 10, regular) in force.
void drawHeaderFrame(PageSurface& surface, const AnalysisGrid& grid, const ColumnGroup& group,
                     const std::vector<ResourceCaption>& captions, double captionX);

// Where the texts of a row of an analysis with resource columns stand: the
// quota number, the name, the quantity of the first column (+ the column
// width per column).
struct RowPlaces {
    double quotaNoX = 0;
    double nameX = 0;
    double cellX = 0;
};

// Draws the column groups of an analysis with resource columns (A4
// landscape, rows of the grid's height from 65 mm, 18 to a page): every
// group's pages over the rows that use one of its resources.
Status drawAnalysisRows(const std::vector<MainMaterialAnalysis::Row>& rows, int columns, const AnalysisGrid& grid,
                        const RowPlaces& places, const OutputOptions& options, PageSurface& surface,
                        const GroupHeader& header);

} // namespace reports::analysistables
