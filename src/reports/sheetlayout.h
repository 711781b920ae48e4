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
//      "margins": {"left": 0.75, "top": 1, "right": 0.75, "bottom": 1},
//      "font": {"name": "宋体", "size": 10},      -- the sheet's default format
//      "rowHeight": 255, "colWidth": 2304, "gridLines": false,
//      "columns": {"A": 2000, "B:D": 3000},        -- widths, 1/256 character
//      "rows": {"1": 900, "2:4": 285},             -- heights, twips
//      "formats": {"head": {"align": "center", "borders": "thin", "bold": true}},
//      "cells": [{"range": "A1:E1", "merge": true, "format": ["head"], "text": "标题"},
//                {"range": "B5", "number": 12.5, "format": {"numberFormat": "0.00"}}]
//    }]}
//
// A format names any of: name, size, bold, align (general, left, center,
// right), valign (top, center, bottom), wrap, numberFormat, borders ("thin"
// for all four sides, or [top, left, bottom, right] styles). A cell entry's
// "format" is a format name, a list of names applied in order, or a format
// written in place; it overlays the sheet's default format. "text" and
// "number" fill the range's top-left cell.
namespace reports {

Result<SheetBook> parseSheetLayout(const QByteArray& json);
// Reads a layout file (a path or a Qt resource path).
Result<SheetBook> loadSheetLayout(const QString& path);

} // namespace reports
