#pragma once

#include "adjust/dialogrequests.h"
#include "common/status.h"

namespace entry {
struct EntryContext;
}

// The chapter rules of the hydraulic-works book. After a quota's lines are
// loaded into the entry buffer, the rule of its chapter fits it to the site:
// by fixed number ranges it asks a Yes/No question (No is the default, only
// Yes acts), asks a value in an input box, or shows a coefficient or haul
// dialog; it changes consumptions and codes, appends lines and notes to the
// item name. At most one row of a chapter holds a given number; a number in
// no row changes nothing.
//
// An input box answered with Cancel or nothing keeps its default answer, so
// that dismissing a box never changes the quota. A value that would leave one
// of the quota's own lines negative is refused with a message and asked
// again; a question whose change would do so changes nothing.
//
// Success means the rule ran to its end: the caller then puts the item name
// into the name box and focuses it. A failure (a dialog that could not open, a
// full buffer) ends the rule with the buffer as far as it got; the caller
// reports it and leaves the name box alone.
namespace adjust {

struct ChapterDialogs {
    CoefficientDialogs& coefficient;
    HaulDialogs& haul;
};

// The quota is context.buffer.curQuotaNo, of chapter 1 (1001-1999) .. 6.
Status AdjustQuotaChapter1(const entry::EntryContext& context, ChapterDialogs dialogs);
Status AdjustQuotaChapter2(const entry::EntryContext& context, ChapterDialogs dialogs);
Status AdjustQuotaChapter3(const entry::EntryContext& context, ChapterDialogs dialogs);
Status AdjustQuotaChapter4(const entry::EntryContext& context, ChapterDialogs dialogs);
Status AdjustQuotaChapter5(const entry::EntryContext& context, ChapterDialogs dialogs);
Status AdjustQuotaChapter6(const entry::EntryContext& context, ChapterDialogs dialogs);

// The rule of chapter 1..6; any other chapter changes nothing.
Status AdjustQuotaChapter(int chapter, const entry::EntryContext& context, ChapterDialogs dialogs);

// The same for an entry without windows: a rule that would show a dialog
// answers that it is not available and goes on. Fits entry::ChapterAdjustment.
Status AdjustQuotaChapterWithoutWindows(int chapter, const entry::EntryContext& context);

} // namespace adjust
