#pragma once

#include "common/status.h"
#include "estimate/entrypricing.h"

#include <functional>

// The chapter rules of the hydraulic-works book: after a quota's lines are
// loaded, the rule of its chapter may ask questions, show a coefficient or
// haul dialog, change consumptions and codes, append lines and notes, and set
// the haul values of the buffer. It sets no prices and no bracket flags
// (dialogs may force appended lines into brackets).
namespace entry {

// The chapter of a hydraulic-works quota number: 1 for 1001-1999, ..., 6 for
// 6001-6999; 0 for every other number (1000, 2000, ..., numbers below 1001),
// which gets no rule.
int QuotaChapter(int quotaNo);

// The adjustment step the entry driver runs for chapter 1..6 with the loaded
// buffer. A failure is reported by the driver; the entry goes on with the
// buffer as far as the rule got. The rules themselves are the adjustments'
// (adjust/chapters.h), which build on this room: whoever opens the entry
// installs them (QuotaEntry::setChapterAdjustment), with their dialogs or
// without windows.
using ChapterAdjustment = std::function<Status(int chapter, const EntryContext& context)>;

} // namespace entry
