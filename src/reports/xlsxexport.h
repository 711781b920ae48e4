#pragma once

#include "common/status.h"

#include <QString>

// Excel workbooks of the reports: a sheet book written as a new .xlsx with
// its layout (fonts, alignment, wrap, number formats, borders, merged ranges,
// column widths, row heights, page setup, grid lines). Texts stay texts and
// numbers stay numbers under their format.
class Prompter;

namespace reports {

struct SheetBook;

// The failure code of an export that did not come about; the output window
// answers it with "打印出现问题！请重新打印！".
constexpr int kExportFailed = -2147417848;

// Writes the book to `path`: first into "<path>.tmp" beside it, claimed as
// the database temporaries are (an earlier file or link of that name
// removed, the file created exclusively, never through a link), then renamed
// over `path`. A failed export leaves no half-written workbook (and an older
// file of that name untouched); what interrupted exports left in the folder
// ("*.xlsx.tmp", untouched for a while) is removed first. A sheet with a
// cell fault (Sheet::check) is not written.
Status writeXlsx(const SheetBook& book, const QString& path);

// The temporaries of the workbooks, by name.
inline const QString kXlsxTemporaryPattern = QStringLiteral("*.xlsx.tmp");

// Where the export of a report is proposed to go: the working folder (with
// its trailing "/"), under the report's name.
QString exportPath(const QString& workDir, const QString& reportName);

// Asks where a workbook is saved, `proposedPath` offered, as the PDF output
// asks where its file goes. A name without ".xlsx" gets it; a file of that
// name, which the save window did not confirm, is replaced only after Yes
// (No the default). "" when the user cancelled either.
QString askWorkbookPath(Prompter& prompter, const QString& proposedPath);

} // namespace reports
