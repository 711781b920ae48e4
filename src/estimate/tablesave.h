#pragma once

#include "common/status.h"
#include "estimate/editorline.h"
#include "estimate/tableopen.h"

#include <QSqlDatabase>
#include <QString>

#include <array>
#include <optional>

struct OpenProject;

// OK of an editor of one estimate table: the checks of its header boxes, the
// header it writes, and the table written back into the result file. (A
// temporary table that becomes a self-compiled quota is written by the
// library's store, handed to the editor: see tableeditor.h.)
namespace editor {

// What the user reads when the price files took the new prices but the
// project's commit failed after them.
inline const QString kLibrariesAheadText =
    QStringLiteral("单价库已写入新的单价，但工程未能保存，工程保持原样。再保存一次即可，单价库将写入同样的单价。");

// Marks a failure of the project's commit that came after the libraries' commit.
inline Status librariesAhead(Status failure)
{
    failure.withUserText(kLibrariesAheadText);
    return failure;
}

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

// The kind letter (delx) of a table whose lines the user changed: "*",
// unless the letter is one that stays ("*", "Z", "L", "C").
QString changedLinesLetter(const QString& letter, bool linesModified);

// A header box OK refuses to leave empty: the name, the unit quantity and the
// unit, checked in that order once the boxes hold numbers their fields take.
enum class HeaderBox { Name, UnitQuantity, Unit };
struct EmptyHeaderBox {
    HeaderBox box;
    QString message;
};
// The first of them that is empty (blank, or a unit quantity of 0), or
// nullopt; `unitQuantity` is the unit quantity box read.
std::optional<EmptyHeaderBox> emptyHeaderBox(const HeaderFields& head, double unitQuantity);

// The header OK writes from the header boxes (the unit quantity already
// taken from its box): name and unit cut to the widths their columns hold,
// the unit trimmed; a quantity the user did not touch keeps the value stored
// (12.125 stays 12.125), one typed is stored to the cent; a coefficient other
// than 1 marks the table as changed ("*"). The amounts are left to the caller.
SavedHeader savedHeader(int number, const HeaderFields& head, double coefficient, const QString& loadedQuantityText,
                        double loadedQuantity);

// Whether the result file keeps a line: its code is not blank, and its
// consumption is not 0 unless it is a mix line (code beginning "26").
bool isWrittenLine(const EditorLine& line);

// The save of OK, as one transaction on the result file: the fee result and
// the resource analysis marked stale when the table's record or lines come
// out other than they were (an untouched OK marks nothing), the table's `data` rows replaced by the
// kept lines (numbered 1..n in `ljsx`, consumption to three decimals), its
// `dejg` row rewritten with `header`, and the bill items' amounts recomputed.
// With `savePrices` every kept line's market and comparison price goes into
// the unit-price file (a row added when the code has none), and a starred
// line's base price into its `nhcl` or `bccltab` row, each file in a
// transaction of its own that commits only when everything could be written.
// On failure nothing is written, except when the project's own commit fails
// after the price files have committed: the failure then carries
// kLibrariesAheadText, and a second save writes the same prices again.
Status SaveEditedTable(const EditorSources& sources, OpenProject& open, const SavedHeader& header,
                       const EditorLines& lines, bool savePrices);

} // namespace editor
