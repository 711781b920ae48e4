#pragma once

#include "common/status.h"
#include "estimate/entrybuffer.h"

#include <QSqlDatabase>

#include <functional>

struct OpenProject;
namespace pricing {
struct PricingState;
}

// Temporary estimate tables (临时估价表): tables that stand for no quota of a
// book (quota number 0, source letter "L"), made blank or from a quota of a
// library and always finished in the estimate-table editor. The buffer's
// TempItemMode names the source while one is made, so that the writer takes
// the copied bracket flags and the editor knows to offer the self-compiled
// library; it is 0 again as soon as the table is finished or abandoned.
namespace entry {

enum TempItemMode : int {
    kTempNone = 0,
    kTempBlank = 1,     // 自编估价表
    kTempSelf = 2,      // 选自自编定额库
    kTempStandard = 3,  // 选自水工定额库
    kTempReference = 4, // 选自参考定额库
    kTempRelated = 5,   // 选择相关定额库
};

class QuotaBook;
struct EntryContext;

// The number the next table gets, read from the file at the moment it is
// needed: the last table's number + 1 (1 for a project without tables).
// Fails, saying so in Chinese, when the project already holds the most tables
// it can.
Result<int> nextTableNumber(const QSqlDatabase& project);

// The blank own table: the next free number becomes CurItemNo and its `dejg`
// row is written with quota number 0, empty name and unit, letter "L", unit
// quantity 1 and coefficient 1 (no lines), together with the stale marks of
// the fee result and the analysis, in one transaction. The buffer holds no
// lines afterwards, TempItemMode is 1 and the table's TableTotals entry holds
// its header.
Status writeBlankTempTable(const QSqlDatabase& project, OpenProject& open, EntryBuffer& buffer,
                           pricing::PricingState& pricing);

// Whether `number` is a quota of `book` with resource codes (an `xm` row).
Result<bool> quotaHasCodes(const QuotaBook& book, int number);

// A quota of `book` into the buffer as a temporary table: its lines (at most
// 43 of a quota book, 126 of the self-compiled library, ending at the first
// empty code) with the bracket flags of the book's own rule (every other
// flag cleared), its name, unit and unit quantity; quota number 0, letter "L".
// `bracketed(q, i)` is the book's bracket test. A quota without its rows
// fails and leaves the buffer without lines.
using BracketTest = std::function<Result<int>(int quota, int line)>;
Status loadTempTableQuota(const QuotaBook& book, int number, const BracketTest& bracketed, EntryBuffer& buffer);

// Writes the temporary table the buffer holds (see loadTempTableQuota) as the
// next free table of the project, with `quantity`, and marks the fee result
// and the analysis stale, in one transaction. CurItemNo becomes its number.
// On failure the project is as it was and the table's TableTotals entry is
// cleared.
Status writeTempTable(const EntryContext& context, pricing::PricingState& pricing, double quantity);

// Ends a temporary entry however it ended: TempItemMode 0 and a blank letter,
// so that a later entry is an ordinary one.
void endTempEntry(EntryBuffer& buffer);

} // namespace entry
