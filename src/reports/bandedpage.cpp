/*
 * Lays out a document row by row on a page surface and turns the page when the current line passes
 * the last row line. start() must come first and finish() last; in between, draw() leaves the line
 * where it is and advance() or moveDown() moves it. open_ is true while the document can take
 * drawing; a failure clears it, so later draw() and endPage() calls do nothing and finish()
 * returns the failure.
 */
#include "reports/bandedpage.h"

#include <algorithm>

namespace reports {

void drawNumber(PageSurface& surface, double x, double y, const QString& text, int digits)
{
    const double width = surface.textWidth(text);
    // With digits 2 mm wide, a box of 11 from x = 10 ends at 32, so a text of 10 mm starts at 22;
    // one of 25 mm starts at 10 and runs to 35.
    const double right = x + std::max(digits * surface.textWidth(QStringLiteral("0")), width);
    surface.drawText(right - width, y, text);
}

int unitsIn(double mm, double pointSize)
{
    constexpr double kMmPerPoint = 25.4 / 72;
    // 50 mm at 10 points gives 49.5 / 1.764 = 28.06, rounded down to 28 units.
    return static_cast<int>((mm - kClearanceMm) / (pointSize * kMmPerPoint / 2));
}

void drawInRoom(PageSurface& surface, double x, double y, const QString& text, double room, const QString& family,
                double pointSize, bool bold)
{
    constexpr double kSmallest = 6;
    double size = pointSize;
    surface.setFont(family, size, bold);
    // At 6 points the loop stops even when the text is still too wide; it is then drawn past its
    // room, not cut.
    while (size > kSmallest && surface.textWidth(text) > room - kClearanceMm) {
        size = std::max(size - 0.5, kSmallest);
        surface.setFont(family, size, bold);
    }
    surface.drawText(x, y, text);
    if (size != pointSize)
        surface.setFont(family, pointSize, bold);
}

BandedPage::BandedPage(PageSurface& surface, Layout layout, Frame frame)
    : surface_(surface), layout_(layout), frame_(std::move(frame))
{
}

BandedPage::~BandedPage()
{
    if (open_)
        surface_.abort();
}

void BandedPage::start(Orientation orientation, const QString& family, double pointSize, Paper paper)
{
    Status begun = surface_.begin(paper, orientation);
    if (!begun) {
        fail(begun);
        return;
    }
    open_ = true;
    surface_.setFont(family, pointSize, false);
    if (!layout_.lazyBreak) {
        if (frame_.header)
            frame_.header(*this);
        headerDrawn_ = true;
    }
    y_ = layout_.bodyTop;
}

// The page turns before the header is drawn, so pageNumber() is already the new one there. A
// header must draw on surface(), not through draw(): headerDrawn_ is set only after it returns,
// and draw() would call it again.
void BandedPage::openPage()
{
    if (turnPending_) {
        turnPending_ = false;
        Status turned = surface_.newPage();
        if (!turned) {
            fail(turned);
            return;
        }
    }
    if (!headerDrawn_) {
        // The waiting row keeps its place even if the header moves the line.
        const int y = y_;
        if (frame_.header)
            frame_.header(*this);
        y_ = y;
        headerDrawn_ = true;
    }
}

void BandedPage::draw(const BandRow& row)
{
    if (!open_)
        return;
    openPage();
    // openPage() may have failed to turn the page and closed the document.
    if (!open_)
        return;
    for (double x : row.edges)
        surface_.drawLine(x, y_, x, y_ + row.height);
    for (const BandRow::Placed& t : row.texts) {
        if (t.box > 0)
            drawNumber(surface_, t.x, y_ + t.dy, t.text, t.box);
        else
            surface_.drawText(t.x, y_ + t.dy, t.text);
    }
    if (row.ruled)
        surface_.drawLine(row.ruleLeft, y_ + row.height, row.ruleRight, y_ + row.height);
}

void BandedPage::advance(int h)
{
    y_ += h;
    // With the default layout and rows of 5 mm, the row at 173 is drawn, then 178 exceeds 174 and
    // ends the page; a line at exactly 174 still takes a row.
    if (y_ > layout_.lastRowTop)
        endPage();
}

void BandedPage::endPage()
{
    if (!open_)
        return;
    if (layout_.lazyBreak && (!headerDrawn_ || turnPending_)) {
        // Nothing was drawn on this page: it stays the page the next row opens.
        y_ = layout_.bodyTop;
        return;
    }
    // Comes before y_ is reset, because signOffY() is measured from the current line.
    if (frame_.signOff && layout_.signOffEveryPage)
        frame_.signOff(*this);
    y_ = layout_.bodyTop;
    headerDrawn_ = false;
    if (layout_.lazyBreak) {
        turnPending_ = true;
        return;
    }
    Status turned = surface_.newPage();
    if (!turned) {
        fail(turned);
        return;
    }
    if (frame_.header)
        frame_.header(*this);
    headerDrawn_ = true;
}

Status BandedPage::finish()
{
    if (open_) {
        // A lazily ended page was signed when it ended; no page follows it.
        if (frame_.signOff && !turnPending_)
            frame_.signOff(*this);
        // Cleared before end(), so the destructor does not abort a finished document.
        open_ = false;
        Status ended = surface_.end();
        if (!ended)
            fail(ended);
    }
    return failure_;
}

void BandedPage::fail(const Status& failure)
{
    if (failure_.ok())
        failure_ = failure;
    // A document that failed is discarded at once; nothing more is drawn.
    open_ = false;
    surface_.abort();
}

} // namespace reports
