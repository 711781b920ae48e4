#pragma once

#include "common/feenotes.h"
#include "common/feeresultstore.h"
#include "common/outputcodes.h"
#include "common/status.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace reports {

class Sheet;
struct SheetBook;

// The line a printed or exported document carries when its fee totals come
// from a fee run made before the estimate tables last changed (qfhzb1.qfid 0):
// the totals must not pass for those of the tables the document shows.
inline QString staleFeesNote()
{
    return feenotes::stale();
}

// The line of the estimate documents and the estimate view, which list the
// tables as they are now above the last run's direct cost and fees.
inline QString staleTotalsNote()
{
    return feenotes::staleUnderCurrentRows();
}

// The line ending the estimate documents of a project without a fee result.
inline QString feesNotCalculatedNote()
{
    return feenotes::notCalculated();
}

// The words of the stale note of output `code`: the documents that quote
// each table at the last fee run's figures say that of their rows, the unit
// analysis of its fee block, the others of their totals.
QString staleFeesNoteOf(output::Code code);
// The same saying what changed since the run (fees::changesSinceRun);
// `runSpecialFees` the run's special fees as the document prints them.
QString staleFeesNoteOf(output::Code code, const feeresult::Changes& changes);
// The words of the stale note of `code` for the project, what changed read
// with them; nullopt when the document carries none (staleNoteOf None).
Result<std::optional<QString>> staleNoteText(output::Code code, const QSqlDatabase& project);

// Where the document of `code` says that the fee result it shows is older
// than the estimate tables: the mark of its row in the table of outputs
// (common/outputcodes.h) when the result is stale, FeeNote::None when it is
// current, when there is none, or when the output shows no fee result.
// Every document that shows fee results asks here, with the mark it has
// read along with its figures or from the file.
output::FeeNote staleNoteOf(output::Code code, feeresult::Mark mark);
Result<output::FeeNote> staleNoteOf(output::Code code, const QSqlDatabase& project);

// The note as one more row under the sheet's last row, across the columns it
// shows (and prints, its print area grown to take the row).
void appendStaleFeesNote(Sheet& sheet);
// Any line of text as one more row under the sheet's last row, in the same way.
void appendNoteRow(Sheet& sheet, const QString& note);

// Every sheet of a filled report book of `code` gets its note
// (staleFeesNoteOf) under its data when staleNoteOf says so; otherwise the
// book stays as it is.
Status noteStaleFees(SheetBook& book, const QSqlDatabase& project, output::Code code);

} // namespace reports
