#pragma once

#include "common/status.h"
#include "libraries/mixform.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

// The concrete mix editor's side of the mix form: opening a mix for viewing
// or editing, the lock of a library mix's ingredients, the slump Enter and
// the save that writes the mix back, prices it into the three base-price
// libraries and records its first ratio and cement in hntxgk.
namespace mixlib {

// Opens the mix `code` in view (MixForm::View) or edit mode (any other mode
// behaves as edit). The name box shows the stored name without its trailing
// grade text; a library mix (lx not 1) has its ingredient boxes locked.
// A code of no concrete family, or one its family table no longer holds,
// fails with a message that names it.
Result<MixForm> openEditor(const QSqlDatabase& hnt, const QSqlDatabase& basePrice, const QSqlDatabase& suppLib,
                           int mode, const QString& code);

// Whether the ingredients of the form's mix are locked: a library mix, not
// a self-compiled one. The lock covers the cement and stone lists, the
// quantity boxes 4..19, both agent rows and the admixture captions; never the
// sand list, the name, grade, ratio and slump boxes or the slot buttons.
bool ingredientsLocked(const MixForm& form);
// Whether the name box takes typing: a self-compiled mix in edit mode.
bool nameEditable(const MixForm& form);

// The mix's first ratio and cement: those of its change record, else those
// of its family row as loaded.
struct FirstValues {
    QVariant ratio;
    QVariant cement;
};
FirstValues firstValues(const MixForm& form);

// Enter in the slump box: the reference ratio is the change record's first
// ratio, else the ratio box's own; a ratio box that differs from it as
// "#0.00" shows it recomputes the cement from water and ratio as a confirmed
// ratio does, otherwise only the slump applies.
Status editorSlumpEnter(MixForm& form);

// What OK saves: the inputs checked (a name, a strength, a ratio above 0, an
// aggregate size in the stone entry), the family row's name, size, grades,
// ratio, quantities, the cement, stone and sand codes it is priced with, the
// admixture codes and quantities (group 4 also xg 1), the nhcl name and
// description, and the change record (slump text, fine-sand flag, cement
// code; the first ratio and cement when it is added).
Result<MixSave> editorSave(const MixForm& form);

} // namespace mixlib
