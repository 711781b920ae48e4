/*
 * Keeps drawing calls as entries of one ordered list, each stamped with the current page, so a
 * printout can be examined without a printer. The calls append through add(); texts(), lines() and
 * pageTexts() later filter that list. begin() comes first, because the page number is 0 until
 * then.
 */
#include "reports/recordingsurface.h"

#include "common/numtext.h"

namespace reports {

// The reference points into ops_, so callers fill it at once: the next add() may move the vector's
// storage.
RecordingSurface::Op& RecordingSurface::add(Op::Kind kind)
{
    Op op;
    op.kind = kind;
    op.page = page_;
    ops_.push_back(op);
    return ops_.back();
}

Status RecordingSurface::begin(Paper paper, Orientation orientation)
{
    paper_ = paper;
    orientation_ = hasForced_ ? forced_ : orientation;
    page_ = 1;
    ended_ = false;
    aborted_ = false;
    add(Op::Kind::Begin);
    return Status::success();
}

void RecordingSurface::setFont(const QString& family, double pointSize, bool bold)
{
    Op& op = add(Op::Kind::Font);
    op.text = family;
    op.pointSize = pointSize;
    op.bold = bold;
    pointSize_ = pointSize;
}

double RecordingSurface::textWidth(const QString& text) const
{
    constexpr double kMmPerPoint = 25.4 / 72;
    // num::textWidth counts half ems, hence the division by 2: width 4 at 10 pt gives 4 * 10 *
    // 0.3528 / 2, about 7.06 mm.
    return num::textWidth(text) * pointSize_ * kMmPerPoint / 2;
}

void RecordingSurface::drawText(double x, double y, const QString& text)
{
    Op& op = add(Op::Kind::Text);
    op.x1 = x;
    op.y1 = y;
    op.text = text;
}

void RecordingSurface::drawLine(double x1, double y1, double x2, double y2)
{
    Op& op = add(Op::Kind::Line);
    op.x1 = x1;
    op.y1 = y1;
    op.x2 = x2;
    op.y2 = y2;
}

Status RecordingSurface::newPage()
{
    // The count starts at 1, so the default failNewPage_ of 0 matches no call. A failure leaves
    // page and list unchanged.
    if (++newPages_ == failNewPage_)
        return Status::failure(QStringLiteral("换页"), QStringLiteral("the printer is not ready"));
    ++page_;
    // Added after the increment, so the entry carries the new page's number.
    add(Op::Kind::NewPage);
    return Status::success();
}

Status RecordingSurface::end()
{
    // On failure ended_ stays false and no End entry is added.
    if (failEnd_)
        return Status::failure(QStringLiteral("结束打印"), QStringLiteral("the printer is not ready"));
    ended_ = true;
    add(Op::Kind::End);
    return Status::success();
}

void RecordingSurface::abort()
{
    aborted_ = true;
    add(Op::Kind::Abort);
}

std::vector<RecordingSurface::Text> RecordingSurface::texts() const
{
    std::vector<Text> result;
    // The font carries over page changes; a text drawn before the first setFont() gets an empty
    // family and size 0.
    QString family;
    double size = 0;
    bool bold = false;
    for (const Op& op : ops_) {
        if (op.kind == Op::Kind::Font) {
            family = op.text;
            size = op.pointSize;
            bold = op.bold;
        } else if (op.kind == Op::Kind::Text) {
            result.push_back({op.page, op.x1, op.y1, op.text, family, size, bold});
        }
    }
    return result;
}

std::vector<RecordingSurface::Line> RecordingSurface::lines() const
{
    std::vector<Line> result;
    for (const Op& op : ops_)
        if (op.kind == Op::Kind::Line)
            result.push_back({op.page, op.x1, op.y1, op.x2, op.y2});
    return result;
}

QStringList RecordingSurface::pageTexts(int page) const
{
    QStringList result;
    for (const Op& op : ops_)
        if (op.kind == Op::Kind::Text && op.page == page)
            result.append(op.text);
    return result;
}

} // namespace reports
