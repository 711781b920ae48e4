#pragma once

#include "common/status.h"
#include "reports/sheet.h"

#include <QByteArray>
#include <QString>

// The fixed forms of the report sheets (title, headings, fonts, borders,
// widths, page setup) are kept as data, one JSON document per form:
//
//   {"showTabs": true,
//    "sheets": [{
//      "name": "1", "landscape": false,
//      "margins": {"left": 0.75, "top": 1, "right": 0.75, "bottom": 1,
//                  "header": 0.5, "footer": 0.5},  -- inches
//      "header": "", "footer": "&P",               -- "&P": the page number
//      "printTitles": "1:3", "printArea": "A1:F6",
//      "lastRow": 6, "lastColumn": 6,              -- the sheet's size (MaxRow, MaxCol)
//      "font": {"name": "宋体", "size": 10},      -- the sheet's default format
//      "rowHeight": 255, "colWidth": 2304, "gridLines": false,
//      "columns": {"A": 2000, "B:D": 3000},        -- widths, 1/256 character
//      "rows": {"1": 900, "2:4": 285},             -- heights, twips
//      "formats": {"head": {"align": "center", "borders": "thin", "bold": true}},
//      "cells": [{"range": "A1:E1", "merge": true, "format": ["head"], "text": "标题"},
//                {"range": "B5", "number": 12.5, "format": {"numberFormat": "0.00"}},
//                {"range": "H5", "formula": "ROUND(D5*G5,2)", "number": 0}]
//    }]}
//
// A format names any of: name, size, bold, align (general, left, center,
// right, centerAcross), valign (top, center, bottom), wrap, numberFormat,
// borders ("thin" for all four sides, or [top, left, bottom, right]
// styles). A cell entry's "format" is a format name, a format written in
// place, or a list of them applied in order; it overlays the sheet's default
// format. "text", "number" and "formula" (with "number" as its value) fill
// the range's top-left cell. Without "lastRow" and "lastColumn" the sheet's
// size follows its cells.
namespace reports {

Result<SheetBook> parseSheetLayout(const QByteArray& json);
// Reads a layout file (a path or a Qt resource path).
Result<SheetBook> loadSheetLayout(const QString& path);
// A report's form, layouts/<name>.json of the program, with `title`, when
// there is one, in cell A1 of every sheet in place of the form's.
Result<SheetBook> loadReportForm(const QString& name, const QString& title = QString());

} // namespace reports
