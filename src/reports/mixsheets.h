#pragma once

#include "common/status.h"

#include <QSqlDatabase>

class Prompter;

// The sheets of the mix library's output: the concrete mix list filled from
// the printout table `hntprt` of hntsj.mdb (layouts/phbb.json), and the two
// fixed mortar tables (layouts/snsjb.json, layouts/tzsjb.json), which show
// their stored values whatever the library holds.
//
// The concrete list has two sheets: "补" takes a block of four rows per
// self-compiled mix (its name beginning "(补)"), "1" one row per standard
// mix, each in the order of hntprt from row 3 ("补") or row 4 ("1"). The
// model rows of the form are removed after the fill, and so is a sheet that
// received nothing; with nothing at all the empty sheet "1" stays.

namespace reports {

class PageSurface;
struct OutputOptions;
struct SheetBook;

Status fillConcreteMixSheets(SheetBook& book, const QSqlDatabase& mixLibrary, const OutputOptions& options);
// The mortar tables need no fill.
Status fillFixedTable(SheetBook& book, const QSqlDatabase& source, const OutputOptions& options);
// Every sheet of the book, one after the other in one document, its title
// centred over its columns and its rows down to its headings (the concrete
// list's row 3) heading every page.
Status printConcreteMixSheets(const SheetBook& book, PageSurface& surface, Prompter& prompter);
Status printMortarTable(const SheetBook& book, PageSurface& surface, Prompter& prompter);
// The filled book itself is the workbook.
Result<SheetBook> bookAsWorkbook(const SheetBook& book);

} // namespace reports
