#pragma once

#include "common/status.h"

#include <vector>

class Prompter;

// The sheet printing of the report windows: a sheet drawn cell by cell on a
// page surface, A4 in the sheet's orientation. Row 1 is the title (only its
// first cell is printed, without borders); rows 2 .. headingRows are heading
// rows; title and heading rows start every page, and every page ends with
// its number at a fixed place.
//
// Everything is laid out in whole millimetres as the printed forms were
// designed: a row is RowHeight x 24.51 / 1440 mm, a column ColWidth / 143.135
// mm, each rounded to a whole number; a margin is inches x 25.41 less an
// allowance, rounded to hundredths. A body row that reaches the page bound
// (170 mm landscape, 260 mm portrait) is printed whole and the page breaks
// after it.
//
// Every text stands inside its cell, as the sheet's window shows it (which
// shows the faces the printer prints): a text from the
// left 1 mm from its cell's left side (cut to a fixed count of characters,
// with one message per document when a text over 40 characters is cut), a
// centred one centred by its width, a right-aligned one, and a number of a
// cell aligned by its content, 1 mm from its right side; each at the height
// the form gives it above the row's bottom line. A text that would not keep
// clear of its cell's sides there is moved inside the cell (down to the
// middle of its row); a heading stands over the empty cells under it that no
// rule parts from it, and a text from the left runs on over the empty cells on
// its right up to the first rule, as the window lets it. A text too big for
// its cell is set inside it in a smaller font or in lines, never over a rule
// or a neighbour. A wrapped text in a row of automatic height prints in the
// lines the row was made high for (Sheet::wrappedLines), one under the other.
//
// A merged block prints as one cell, as the screen shows it: the text of its
// first cell inside the whole block (broken into lines where it wraps,
// centred down a block of several rows), and only the block's outer rules;
// a run of neighbouring cells centred across prints its text centred across
// the run.
//
// The members differ only in a few places; see SheetPrintStyle.
// A surface that fails ends the call: the document is aborted (nothing is
// left half-printed or half-written) and the failure returned.
namespace reports {

// A text of one line too wide for its cell is set smaller, a step at a time,
// down to the smallest size: on paper and in the sheet window alike.
inline constexpr double kFitStepPoints = 0.5;
inline constexpr double kMinFitPoints = 6;

class PageSurface;
class Sheet;

enum class SheetPrintStyle {
    // The result sheets (unit prices, special fees, bills, fee summary).
    Result,
    // The resource lists: headings of columns 1, 2, 3 and 7 from row 3 on
    // stand 2 mm above their bottom line instead of 4; the last page number
    // stands at (105, 270) on a portrait page.
    List,
    // The analysis sheets: 8 mm further right, texts 3 mm above their bottom
    // line in the body and in repeated headings, left-aligned texts cut to 12
    // characters, the last page number at (105, 270) on a portrait page.
    Analysis,
    // The fee detail: rows 2 and 3 head the first page whatever headingRows
    // says, the texts of row 3 broken into lines of 7 characters; the last
    // page carries no number.
    FeeDetail,
    // A form printed as the sheet lays it out (the cover): its print area
    // only, and no page numbers, the form having no footer.
    Form,
    // A library sheet that the spreadsheet prints under its own page setup
    // (the self-compiled quota valuation, the supplementary lists, the mix
    // sheets): laid out as a result sheet, each page carrying its number as
    // the sheet's footer writes it ("第 &P 页" prints "第 1 页", "&P" the bare
    // number), and no number where the sheet has no footer.
    Book,
};

// titleOffset: where the title starts, in mm from the left print edge.
// headingRows: rows repeated on every page, the title row included.
// pageNumberOffset: added to each page's number before it is printed.
// repeatHeadings: false for a sheet of several blocks, each under a title of
// its own: a later page then starts with the next row, so no page stands
// under the title of a block it does not hold.
// blockStarts: for a sheet of blocks, the first row of each block (its title
// or its captions). A block that would not end on the page where it starts
// begins the next page, so its figures stand under its own title and
// headings; one longer than a page runs on as the other rows do.
Status printSheet(SheetPrintStyle style, const Sheet& sheet, PageSurface& surface, Prompter& prompter,
                  int titleOffset, int headingRows, int pageNumberOffset, bool repeatHeadings = true,
                  const std::vector<int>& blockStarts = {});

inline Status printResultSheet(const Sheet& sheet, PageSurface& surface, Prompter& prompter, int titleOffset,
                               int headingRows, int pageNumberOffset)
{
    return printSheet(SheetPrintStyle::Result, sheet, surface, prompter, titleOffset, headingRows,
                      pageNumberOffset);
}
inline Status printListSheet(const Sheet& sheet, PageSurface& surface, Prompter& prompter, int titleOffset,
                             int headingRows, int pageNumberOffset)
{
    return printSheet(SheetPrintStyle::List, sheet, surface, prompter, titleOffset, headingRows,
                      pageNumberOffset);
}
inline Status printAnalysisSheet(const Sheet& sheet, PageSurface& surface, Prompter& prompter, int titleOffset,
                                 int headingRows, int pageNumberOffset)
{
    return printSheet(SheetPrintStyle::Analysis, sheet, surface, prompter, titleOffset, headingRows,
                      pageNumberOffset);
}

} // namespace reports
