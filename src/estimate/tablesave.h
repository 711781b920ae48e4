#pragma once

#include "common/status.h"
#include "estimate/editorline.h"

#include <QSqlDatabase>
#include <QString>

#include <array>

struct AppState;

// Writing the table the estimate-table editor holds: back into the result
// file on OK, and, for a temporary table, into the self-compiled quota library
// as a new quota.
namespace editor {

// The header the save writes into the table's `dejg` row.
struct SavedHeader {
    int number = 0;            // gjbxh
    QString name;              // demc, as typed
    QString unit;              // dedw, trimmed
    qint16 unitQuantity = 0;   // degclsl
    double quantity = 0;       // degcl, already rounded to cents
    double coefficient = 0;    // tzxs
    QString letter;            // delx
    std::array<double, 12> amounts{}; // the twelve money columns, `dejg` order
};

// Whether the result file keeps a line: its code is not blank, and its
// consumption is not 0 unless it is a mix line (code beginning "26").
bool isWrittenLine(const EditorLine& line);

// The save of OK, as one transaction on the result file: the fee result and
// the resource analysis marked stale, the table's `data` rows replaced by the
// kept lines (numbered 1..n in `ljsx`, consumption to three decimals), its
// `dejg` row rewritten with `header`, and the bill items' amounts recomputed.
// With `savePrices` every kept line's market and comparison price goes into
// the unit-price file (a row added when the code has none), and a starred
// line's base price into its `nhcl` or `bccltab` row, each file in a
// transaction of its own that commits only when everything could be written.
// On failure nothing is written.
Status SaveEditedTable(const EditorSources& sources, AppState& state, const SavedHeader& header,
                       const EditorLines& lines, bool savePrices);

// The self-compiled quota a temporary table becomes.
struct LibraryQuota {
    QString name;          // desm.demc
    double unitQuantity = 0; // desm.gcl, as typed (not rounded)
    QString unit;          // desm.gcldw
};

// zbWrite: adds the table to the self-compiled quota library as quota N (one
// more than the largest number in use): its description, the consumption and
// the code of every line that is neither a mix component nor blank, and its
// bracketed lines. A table with more lines than a library quota holds is
// refused before anything is written; the quota is written in one
// transaction. Returns N.
Result<int> WriteTableToSelfLibrary(const QSqlDatabase& selfLib, const LibraryQuota& quota, const EditorLines& lines);

} // namespace editor
