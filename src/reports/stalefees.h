#pragma once

#include "common/feenotes.h"
#include "common/status.h"

#include <QSqlDatabase>
#include <QString>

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

// The stale note of output `code`: the documents that quote each table at
// the last fee run's figures say that of their rows, the others of their
// totals.
QString staleFeesNoteOf(int code);

// Whether the project's fee result is there but older than its estimate
// tables: the fee summary row says so (qfid 0). No row: nothing to be stale.
Result<bool> feesStale(const QSqlDatabase& project);

// The note as one more row under the sheet's last row, across the columns it
// shows (and prints, its print area grown to take the row); appendNote any
// such line of text.
void appendStaleFeesNote(Sheet& sheet, const QString& note = staleFeesNote());
void appendNote(Sheet& sheet, const QString& note);

// Every sheet of a filled report book that shows fee results gets the note
// when the project's fee result is stale; a current one leaves it as it is.
Status noteStaleFees(SheetBook& book, const QSqlDatabase& project, const QString& note = staleFeesNote());

} // namespace reports
