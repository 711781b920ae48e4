#include "reports/stalefees.h"

#include "common/feeresultstore.h"
#include "common/outputcodes.h"
#include "reports/resultrows.h"
#include "reports/sheet.h"

#include <algorithm>

namespace reports {

Result<bool> feesStale(const QSqlDatabase& project)
{
    Result<std::optional<QSqlRecord>> summary =
        feeresult::Store(project).firstRow(feeresult::OneRow::Summary, {QStringLiteral("qfid")},
                                           QStringLiteral("read qfhzb1"));
    if (!summary.ok())
        return summary.status();
    return summary->has_value() && fieldNumber(*summary, QStringLiteral("qfid")) == 0;
}

QString staleFeesNoteOf(int code)
{
    using output::Code;
    if (code == output::number(Code::UnitAnalysis))
        return feenotes::staleAnalysedFees();
    for (Code quoting : {Code::BidQuotation, Code::BillOfQuantities, Code::UnitAnalysisSummary1,
                         Code::UnitAnalysisSummary2, Code::BillItemFees}) {
        if (code == output::number(quoting))
            return feenotes::staleQuotedRows();
    }
    return staleFeesNote();
}

void appendStaleFeesNote(Sheet& sheet, const QString& note)
{
    appendNote(sheet, note);
}

void appendNote(Sheet& sheet, const QString& text)
{
    const int row = sheet.lastRow() + 1;
    int lastCol = std::max(sheet.lastCol(), 1);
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
    if (sheet.pageSetup.printArea && sheet.pageSetup.printArea->row2 < row)
        sheet.pageSetup.printArea->row2 = row;
}

Status noteStaleFees(SheetBook& book, const QSqlDatabase& project, const QString& note)
{
    Result<bool> stale = feesStale(project);
    if (!stale.ok())
        return stale.status();
    if (*stale) {
        for (Sheet& sheet : book.sheets)
            appendStaleFeesNote(sheet, note);
    }
    return Status::success();
}

} // namespace reports
