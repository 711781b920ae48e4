#pragma once

#include "common/status.h"
#include "reports/pagesurface.h"

#include <QString>

#include <functional>
#include <vector>

// The page model of the printouts drawn band by band in whole millimetres:
// every page starts with its header, the body grows downwards from a fixed
// line in rows (bands) of a given height, and the page-break test follows a
// row, never precedes it: a row that starts on or above the last row line is
// drawn whole on the page, then the page ends with its sign-off line, a new
// page begins with its header and the body starts again at the top line.
// The last page ends with the sign-off line and the end of the document.
//
// The current line (PrintLineY) is the top edge of the next row to draw. Texts
// of a row stand 1 mm below it; the sign-off line 6 mm below it.
//
// Ruled tables. A BandRow is one row of a table ruled by hand: a vertical
// rule at each column boundary (`edges`) over the row's height, the rule
// along its bottom, and its texts, each placed by its top-left corner a
// little below the row's top (kTextDy; the quantities of the analyses
// kQuantityDy). Texts are neither wrapped nor clipped; a printout that cuts a
// text to a length does so before it adds it. A number is added with
// addNumber(): it is drawn right-aligned at the right edge of a box that
// starts where a text would start and is kNumberDigits digits wide in the
// current font, so the numbers of a column end on one line in any face (a
// field padded with blanks lines up only where every digit and the blank
// have one width). A number wider than its box widens the box to the right:
// no digit is ever cut.
//
// Page breaks. By default (eager) the next page and its header follow a full
// page at once, so a document may end on a page that holds only its header
// and sign-off line, as the forms that sign on the last page want. With
// Layout::lazyBreak a page is ended (its sign-off line drawn) when it is
// full or endPage() is called, but the next page is begun, and its header
// drawn, only when a row is drawn on it: the document never ends in an empty
// page, a page that no row reaches is never begun, and the header shows
// what it reads at the moment its first row is drawn (the column group of
// the analysis printouts, columngroups.h). The first page's header is drawn
// in the same lazy way.
//
// The page label ("页号：2") is the caption followed by the number of the
// page within the document, without blanks: pageLabel().
//
// One document per object. The first failure of the surface (a new page, the
// end) is kept: the document is aborted at once, later drawing does nothing,
// and finish() returns the failure. A document that is begun but never
// finished (an early return) is aborted when the object goes away, so no half
// document reaches the printer or the PDF file.
namespace reports {

// Where a row's texts stand below its top: the body texts, and the
// quantities of the analysis printouts.
inline constexpr double kTextDy = 1;
inline constexpr double kQuantityDy = 2;
// The width of a number box, in digits of the current font.
inline constexpr int kNumberDigits = 11;

// One row: vertical lines at `edges` over the row's height, texts placed at
// (x, top + dy), and the rule along its bottom from ruleLeft to ruleRight.
struct BandRow {
    struct Placed {
        double x = 0;
        double dy = kTextDy;
        QString text;
        int box = 0; // digits of the number box; 0 places the text by its left edge
    };
    int height = 5;
    std::vector<double> edges;
    std::vector<Placed> texts;
    double ruleLeft = 0;
    double ruleRight = 0;
    bool ruled = true; // false: no rule along the bottom (a row of texts alone)

    void add(double x, const QString& text, double dy = kTextDy) { texts.push_back({x, dy, text, 0}); }
    // A number, right-aligned in its box from x; an empty text adds nothing.
    void addNumber(double x, const QString& text, double dy = kTextDy, int digits = kNumberDigits)
    {
        if (!text.isEmpty())
            texts.push_back({x, dy, text, digits});
    }
};

// Draws `text` right-aligned at the right edge of a box from x that is
// `digits` digits wide in the surface's current font; a wider text widens
// the box to the right.
void drawNumber(PageSurface& surface, double x, double y, const QString& text, int digits = kNumberDigits);

// How far a text keeps from the rule, or the text, that ends its room.
inline constexpr double kClearanceMm = 0.5;

// The width in num::textWidth units that `mm` hold at `pointSize` in the
// faces of the printouts (a character of width 1 is half an em wide), the
// clearance before the end of the room taken off: the longest text a column
// of the printouts takes, for cutting a text to it (num::cutToWidth).
int unitsIn(double mm, double pointSize);

// Draws `text` at (x, y) in `family`, `pointSize`, `bold` when it is no wider
// than `room` (mm), else in the largest smaller size, down to 6 points, at
// which it is; the font is `family`, `pointSize`, `bold` afterwards.
void drawInRoom(PageSurface& surface, double x, double y, const QString& text, double room, const QString& family,
                double pointSize, bool bold);

class BandedPage {
public:
    struct Layout {
        int bodyTop = 53;    // the first row line of every page
        int lastRowTop = 174; // the page breaks once the line is below this
        int signOffDy = 6;   // the sign-off line below the current line
        bool lazyBreak = false;       // see "Page breaks" above
        bool signOffEveryPage = true; // false: the sign-off line on the last page only
    };
    // Drawn on the surface of the page: the header of each page (it may read
    // pageNumber()), and the sign-off line at signOffY().
    struct Frame {
        std::function<void(BandedPage&)> header;
        std::function<void(BandedPage&)> signOff;
    };

    BandedPage(PageSurface& surface, Layout layout, Frame frame);
    ~BandedPage();
    BandedPage(const BandedPage&) = delete;
    BandedPage& operator=(const BandedPage&) = delete;

    // Page set-up: the document begun on the paper (A4 unless given) in the
    // orientation given, the body font, the first header (with lazy breaks:
    // when the first row is drawn), the line at the body top.
    void start(Orientation orientation, const QString& family, double pointSize, Paper paper = Paper::A4);

    PageSurface& surface() { return surface_; }
    int y() const { return y_; }
    int pageNumber() const { return surface_.pageNumber(); }
    // The caption followed by the page number: "页号：" gives "页号：2".
    QString pageLabel(const QString& caption) const { return caption + QString::number(pageNumber()); }
    double signOffY() const { return y_ + layout_.signOffDy; }
    bool ok() const { return failure_.ok(); }

    // The header of the following pages (a new column group).
    void setHeader(std::function<void(BandedPage&)> header) { frame_.header = std::move(header); }

    // Draws a row from the current line; the line does not move.
    void draw(const BandRow& row);
    // Moves the line down by h with no page-break test (a row that must stay
    // with the row above it follows).
    void moveDown(int h) { y_ += h; }
    // The line moves down by h; when it is then below the last row line, the
    // page ends: sign-off line, new page, line at the body top, header.
    void advance(int h);
    // Ends the current page now, as a full page ends; with lazy breaks a page
    // on which nothing was drawn stays open and the call does nothing.
    void endPage();
    // The last page: sign-off line and the end of the document. Returns the
    // first failure of the document, which is then aborted.
    Status finish();

private:
    // With lazy breaks: begins the page a row is about to be drawn on.
    void openPage();
    void fail(const Status& failure);

    PageSurface& surface_;
    Layout layout_;
    Frame frame_;
    int y_ = 0;
    bool open_ = false;
    bool headerDrawn_ = false; // the current page has its header
    bool turnPending_ = false; // lazy: the page is ended, the next not yet begun
    Status failure_;
};

} // namespace reports
