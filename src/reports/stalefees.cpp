/*
 * Decides whether a document has to say that its fee results are older than the estimate tables,
 * picks the words for its output code and writes them under the data of a sheet. For a filled book
 * the path runs from the output's own mark to the stored mark of the fee result, then to the
 * changes since the run, and last to one added row per sheet. A step that finds nothing to say
 * ends the path before the next read, and a failed read is returned before a sheet is touched.
 */
#include "reports/stalefees.h"

#include "common/numtext.h"
#include "fees/runchanges.h"
#include "reports/sheet.h"

#include <algorithm>

namespace reports {

output::FeeNote staleNoteOf(output::Code code, feeresult::Mark mark)
{
    return mark == feeresult::Mark::Stale ? output::feeNoteOf(code) : output::FeeNote::None;
}

Result<output::FeeNote> staleNoteOf(output::Code code, const QSqlDatabase& project)
{
    // Answered from the table of outputs alone, so an output without fee results succeeds even
    // where the stored mark cannot be read.
    if (output::feeNoteOf(code) == output::FeeNote::None)
        return output::FeeNote::None;
    Result<feeresult::Mark> mark = feeresult::Store(project).mark(QStringLiteral("read qfhzb1"));
    if (!mark.ok())
        return mark.status();
    return staleNoteOf(code, *mark);
}

QString staleFeesNoteOf(output::Code code)
{
    return staleFeesNoteOf(code, feenotes::tablesChanged());
}

QString staleFeesNoteOf(output::Code code, const feeresult::Changes& changes)
{
    using output::Code;
    using feenotes::Quoted;
    switch (code) {
    case Code::UnitAnalysis:
        return feenotes::staleAnalysedFees(changes);
    case Code::BidQuotation:
    case Code::BidQuotationView:
    case Code::BillOfQuantities:
        return feenotes::staleQuotedRows(changes, Quoted::SpecialFees);
    case Code::UnitAnalysisSummary1:
    case Code::UnitAnalysisSummary2:
        return feenotes::staleQuotedRows(changes, Quoted::Tables);
    case Code::BillItemFees:
        return feenotes::staleQuotedRows(changes, Quoted::BillItems);
    case Code::EstimateView:
    case Code::EstimateTable:
    case Code::InvestmentEstimate:
        return feenotes::staleUnderCurrentRows(changes);
    case Code::SpecialFees:
    case Code::SpecialFeeView:
        return feenotes::staleSpecialFees(changes, num::format(changes.runSpecialFees, 0));
    case Code::Cover:
        return feenotes::staleCover(changes);
    case Code::FeeDetail:
        return feenotes::staleTotals(changes, false);
    // A code without a case of its own gets the words for totals, even if it shows no fee result;
    // whether a note is due must be settled before, by staleNoteOf.
    default:
        return feenotes::staleTotals(changes, true);
    }
}

Result<std::optional<QString>> staleNoteText(output::Code code, const QSqlDatabase& project)
{
    Result<output::FeeNote> note = staleNoteOf(code, project);
    if (!note.ok())
        return note.status();
    if (*note == output::FeeNote::None || *note == output::FeeNote::Refused)
        return std::optional<QString>();
    Result<feeresult::Changes> changes = fees::changesSinceRun(project);
    if (!changes.ok())
        return changes.status();
    return std::optional<QString>(staleFeesNoteOf(code, *changes));
}

void appendStaleFeesNote(Sheet& sheet)
{
    appendNoteRow(sheet, staleFeesNote());
}

void appendNoteRow(Sheet& sheet, const QString& text)
{
    const int row = sheet.lastRow() + 1;
    int lastCol = std::max(sheet.lastCol(), 1);
    // The note stops at the right edge of the print area: with data to column 9 and an area ending
    // at column 7 it spans columns 1 to 7.
    if (sheet.pageSetup.printArea)
        lastCol = std::max(1, std::min(lastCol, sheet.pageSetup.printArea->col2));
    const CellRange note{row, 1, row, lastCol};
    sheet.setText(row, 1, text);
    // A line of text under the table: read from the left, in no ruled cell,
    // and not in the heavier type of a closing row above it.
    sheet.updateFormat(note, [](CellFormat& f) {
        f.align = HAlign::Left;
        f.bold = false;
        f.wrap = false;
        f.numberFormat.clear();
        f.setAllBorders(kBorderNone);
    });
    if (lastCol > 1)
        sheet.merge(note);
    sheet.setLastRow(row);
    // The area only grows: one ending at row 20 is moved to a note in row 21, one reaching further
    // stays.
    if (sheet.pageSetup.printArea && sheet.pageSetup.printArea->row2 < row)
        sheet.pageSetup.printArea->row2 = row;
}

Status noteStaleFees(SheetBook& book, const QSqlDatabase& project, output::Code code)
{
    // staleNoteText also gives words for marks other than UnderData, so those outputs have to
    // leave here.
    if (output::feeNoteOf(code) != output::FeeNote::UnderData)
        return Status::success();
    Result<std::optional<QString>> words = staleNoteText(code, project);
    if (!words.ok())
        return words.status();
    if (*words)
        for (Sheet& sheet : book.sheets)
            appendNoteRow(sheet, **words);
    return Status::success();
}

} // namespace reports
