#include "reports/bandedpage.h"

namespace reports {

BandedPage::BandedPage(PageSurface& surface, Layout layout, Frame frame)
    : surface_(surface), layout_(layout), frame_(std::move(frame))
{
}

BandedPage::~BandedPage()
{
    if (open_)
        surface_.abort();
}

void BandedPage::start(Orientation orientation, const QString& family, double pointSize)
{
    Status begun = surface_.begin(Paper::A4, orientation);
    if (!begun) {
        fail(begun);
        return;
    }
    open_ = true;
    surface_.setFont(family, pointSize, false);
    if (frame_.header)
        frame_.header(*this);
    y_ = layout_.bodyTop;
}

void BandedPage::draw(const BandRow& row)
{
    if (!open_)
        return;
    for (double x : row.edges)
        surface_.drawLine(x, y_, x, y_ + row.height);
    for (const BandRow::Placed& t : row.texts)
        surface_.drawText(t.x, y_ + t.dy, t.text);
    surface_.drawLine(row.ruleLeft, y_ + row.height, row.ruleRight, y_ + row.height);
}

void BandedPage::advance(int h)
{
    y_ += h;
    if (!open_ || y_ <= layout_.lastRowTop)
        return;
    if (frame_.signOff)
        frame_.signOff(*this);
    Status turned = surface_.newPage();
    if (!turned) {
        fail(turned);
        return;
    }
    y_ = layout_.bodyTop;
    if (frame_.header)
        frame_.header(*this);
}

Status BandedPage::finish()
{
    if (open_) {
        if (frame_.signOff)
            frame_.signOff(*this);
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
