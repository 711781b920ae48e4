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
// "*" for a changed table ("*"), then the first `cut` characters of the name.
QString nameText(const TableHead& h, int cut);

// The first column of the rows `sql` selects, in order.
Result<QStringList> readCodes(const QSqlDatabase& project, const QString& sql, const QString& operation);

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
