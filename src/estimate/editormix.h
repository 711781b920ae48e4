#pragma once

#include "common/status.h"
#include "estimate/editorline.h"
#include "estimate/mixexpansion.h"

#include <QString>
#include <QVariant>

// Concrete and mortar mixes in the estimate-table editor. A mix line (code
// beginning "26") that the editor expands is followed directly by one
// component line (kind 10) per ingredient: its consumption is the quantity
// per unit of the mix, its prices the ingredient's own, and it stays out of
// the table's totals. A concrete also names its strength grade (and frost
// grade) in the table's name, after a ",".
namespace editor {

// The codes the editor expands when a line is appended, inserted or
// replaced: the concrete families "26-  1".."26- 20", the cement mortars
// "26- 38- 3", "26- 38- 4" and "26- 38- 6".."26- 38-11", the codes from the
// prefix "26- 39" up to "26- 43- 2", and "26-114- 1" (text order, a blank
// before the digits).
bool isEditorMixCode(const QString& code);

// A mix as the editor writes it, read before any line moves.
struct EditorMix {
    bool hasSource = false;  // MixSourceFor knows the code
    bool found = false;      // its family or mortar row exists
    entry::MixKind kind = entry::MixKind::Concrete;
    QString table;           // the mix table of the source
    QString mixName;         // a concrete row's name
    QVariant frostGrade;     // a concrete row's kdbh
    EditorLines components;  // kind 10, priced, not bracketed, inshore, no note
};

// Reads the components of `code` for the editor: every slot of a concrete
// family that holds a code, a mortar's three, every row of a whole table.
// Base price from `nhcl` (a concrete component beginning "B": from
// `bccltab`), market and comparison price from `cljg`; 0 where a library has
// no row. Asks nothing.
Result<EditorMix> ReadEditorMix(const EditorSources& sources, const QString& code);

// HNTSJ_Calc: the three prices of line `mixLine` := the sums over lines
// first..last (1-based, inclusive) of price times consumption, each rounded
// to cents; an empty range gives 0.
void PriceMixLine(EditorLines& lines, int first, int last, int mixLine);

// The number of component lines (kind 10) that directly follow line `line`.
int ComponentRunLength(const EditorLines& lines, int line);

// After the consumption or the price of component line `line` changed: its
// mix line (the nearest line at or above it whose code begins "26") is priced
// from the run of components that follows it. Returns that line, or 0 when
// there is none (nothing changes then).
int RepriceMixOf(EditorLines& lines, int line);

// The grade a concrete gives a table name: the three characters of the mix
// name from its first "C" (C25), with "F" and the frost grade when
// `withFrost` and the row has one. Empty when the name holds no "C".
QString ConcreteGrade(const QString& mixName, const QVariant& frostGrade, bool withFrost);

// An appended or inserted concrete's grade goes in front of the grades the
// name holds: before its first ",C", or at the end after a ",".
QString NameWithGradeInFront(const QString& name, const QString& grade);

// A replacing concrete's grade takes the place of the first occurrence of the
// replaced mix's grade, or is appended after a "," when there is none.
QString NameWithGradeReplaced(const QString& name, const QString& replacedGrade, const QString& grade);

// The replaced mix's grade and the separator before it leave the name; a
// grade at the very start, or not found, leaves the name as it is.
QString NameWithoutGrade(const QString& name, const QString& grade);

// The grade of a mix line as the replace pick records it from the line's
// size text ("C30" or, with a frost grade, "C30,F250" -> "C30F250").
QString ReplacedGradeOf(const QString& detail);

// A deleted mix line takes its grade out of the name: the first three
// characters of its size text locate it; the separator and the grade
// (seven characters when the size text holds an "F", else three) go.
QString NameWithoutDeletedGrade(const QString& name, const QString& detail);

} // namespace editor
