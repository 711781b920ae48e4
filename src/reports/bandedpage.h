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
// One document per object. The first failure of the surface (a new page, the
// end) is kept: the document is aborted at once, later drawing does nothing,
// and finish() returns the failure. A document that is begun but never
// finished (an early return) is aborted when the object goes away, so no half
// document reaches the printer or the PDF file.
namespace reports {

// One row: vertical lines at `edges` over the row's height, texts placed at
// (x, top + dy), and the rule along its bottom from ruleLeft to ruleRight.
struct BandRow {
    struct Placed {
        double x = 0;
        double dy = 1;
        QString text;
    };
    int height = 5;
    std::vector<double> edges;
    std::vector<Placed> texts;
    double ruleLeft = 0;
    double ruleRight = 0;

    void add(double x, const QString& text, double dy = 1) { texts.push_back({x, dy, text}); }
};

class BandedPage {
public:
    struct Layout {
        int bodyTop = 53;    // the first row line of every page
        int lastRowTop = 174; // the page breaks once the line is below this
        int signOffDy = 6;   // the sign-off line below the current line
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

    // Page set-up: the document begun on A4 in the orientation given, the
    // body font, the first header, the line at the body top.
    void start(Orientation orientation, const QString& family, double pointSize);

    PageSurface& surface() { return surface_; }
    int y() const { return y_; }
    int pageNumber() const { return surface_.pageNumber(); }
    double signOffY() const { return y_ + layout_.signOffDy; }
    bool ok() const { return failure_.ok(); }

    // Draws a row from the current line; the line does not move.
    void draw(const BandRow& row);
    // Moves the line down by h with no page-break test (a row that must stay
    // with the row above it follows).
    void moveDown(int h) { y_ += h; }
    // The line moves down by h; when it is then below the last row line, the
    // page ends: sign-off line, new page, line at the body top, header.
    void advance(int h);
    // The last page: sign-off line and the end of the document. Returns the
    // first failure of the document, which is then aborted.
    Status finish();

private:
    void fail(const Status& failure);

    PageSurface& surface_;
    Layout layout_;
    Frame frame_;
    int y_ = 0;
    bool open_ = false;
    Status failure_;
};

} // namespace reports
