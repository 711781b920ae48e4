#pragma once

#include "common/status.h"
#include "estimate/entrysources.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <array>
#include <functional>
#include <optional>
#include <vector>

struct AppSettings;
struct OpenProject;
class Progress;

namespace pricing {
struct PricingState;
}

// What the adjustments of written tables (haul distance, water and land haul,
// rebar content) share: the files they read, the rows of one table, and the
// frame that makes each adjustment one transaction. Every adjustment deletes
// some lines of a table, appends new ones after the last remaining line,
// rewrites the table's name or note, then the table is re-priced through the
// pricing engine, the bill items are summed again and the fee result and the
// resource analysis are marked stale in the file and in memory.
namespace haul {

// The files besides the project.
struct TableSources {
    QSqlDatabase project;
    QSqlDatabase quotaBook;  // the hydraulic book wobrinde1.mdb, whatever book a table came from
    QSqlDatabase basePrices; // nhcl of the project's works class
    QString basePriceFile;
    QSqlDatabase priceLib;   // cljg of the project's unit-price file
    QSqlDatabase shiftCosts; // stb.mdb
};

// Opens the hydraulic book and stb.mdb of the program folder (read only), the
// base-price library of the works class and the unit-price file; reuses the
// connections already open on them.
Result<TableSources> openTableSources(const AppSettings& state, const OpenProject& open, const QSqlDatabase& project);

// The price files of the sources in the form the line pricing of quota entry
// reads them (base price, unit price and shift cost lookups).
entry::EntrySources priceFiles(const TableSources& sources);

// Everything one adjustment works with.
struct TableJob {
    TableSources sources;
    OpenProject& project;
    pricing::PricingState& pricing;
    Progress& progress;
};

// The `dejg` fields the adjustments read.
struct TableRow {
    int debh = 0;
    QString demc;
    int wh = 0;     // 1: an offshore table
    QVariant yl1;   // the rebar or water/land note, Null when never written
};
Result<TableRow> readTableRow(const QSqlDatabase& project, int gjbxh);

// One `data` line as stored.
struct StoredLine {
    qint64 rowId = 0;
    QString code;
    double de = 0;
    std::array<double, 3> prices{}; // jj, scj, bxj
    int kh = 0;
    int delx = 0;
    int wh = 0;
    int ljsx = 0;
};
// The table's lines in stored order (running number, then insertion order).
Result<std::vector<StoredLine>> readLines(const QSqlDatabase& project, int gjbxh);
// The running number the first appended line follows: that of the last
// line of `remaining`, 0 when none is left.
int lastRunningNumber(const std::vector<StoredLine>& remaining);

// Deletes the lines of `kind`; `lines` keeps the others, in order.
Status deleteLinesOfKind(const QSqlDatabase& project, int gjbxh, int kind, std::vector<StoredLine>& lines);

// A line to append. Columns the adjustment leaves unset stay at their defaults.
struct NewLine {
    QString code;
    double de = 0;
    std::array<double, 3> prices{};
    std::optional<int> wh;
    int delx = 0;
    int kh = 0;
    std::optional<QString> ljmc;
    int ljsx = 0;
};
Status insertLines(const QSqlDatabase& project, int gjbxh, const std::vector<NewLine>& lines);

// demc and, when given, yl1 of the table.
Status writeNameAndNote(const QSqlDatabase& project, int gjbxh, const QString& name,
                        const std::optional<QString>& yl1 = std::nullopt);

// One adjustment of table gjbxh as one transaction: both stale flags reset,
// `body` (which rewrites lines, name and note), the table re-priced and its
// twelve amounts written, the bill items summed again. On failure the file
// and the table's TableTotals record are as they were.
Status rewriteTable(TableJob& job, int gjbxh, const QString& operation, const std::function<Status()>& body);

} // namespace haul
