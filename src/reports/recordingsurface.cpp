#include "reports/recordingsurface.h"

namespace reports {

Status RecordingSurface::begin(Paper paper, Orientation orientation)
{
    paper_ = paper;
    orientation_ = hasForced_ ? forced_ : orientation;
    page_ = 1;
    ended_ = false;
    aborted_ = false;
    Op op;
    op.kind = Op::Kind::Begin;
    op.page = page_;
    ops_.push_back(op);
    return Status::success();
}

void RecordingSurface::setFont(const QString& family, double pointSize, bool bold)
{
    Op op;
    op.kind = Op::Kind::Font;
    op.page = page_;
    op.text = family;
    op.pointSize = pointSize;
    op.bold = bold;
    ops_.push_back(op);
}

void RecordingSurface::drawText(double x, double y, const QString& text)
{
    Op op;
    op.kind = Op::Kind::Text;
    op.page = page_;
    op.x1 = x;
    op.y1 = y;
    op.text = text;
    ops_.push_back(op);
}

void RecordingSurface::drawLine(double x1, double y1, double x2, double y2)
{
    Op op;
    op.kind = Op::Kind::Line;
    op.page = page_;
    op.x1 = x1;
    op.y1 = y1;
    op.x2 = x2;
    op.y2 = y2;
    ops_.push_back(op);
}

Status RecordingSurface::newPage()
{
    if (++newPages_ == failNewPage_)
        return Status::failure(QStringLiteral("换页"), QStringLiteral("the printer is not ready"));
    ++page_;
    Op op;
    op.kind = Op::Kind::NewPage;
    op.page = page_;
    ops_.push_back(op);
    return Status::success();
}

Status RecordingSurface::end()
{
    if (failEnd_)
        return Status::failure(QStringLiteral("结束打印"), QStringLiteral("the printer is not ready"));
    ended_ = true;
    Op op;
    op.kind = Op::Kind::End;
    op.page = page_;
    ops_.push_back(op);
    return Status::success();
}

void RecordingSurface::abort()
{
    aborted_ = true;
    Op op;
    op.kind = Op::Kind::Abort;
    op.page = page_;
    ops_.push_back(op);
}

std::vector<RecordingSurface::Text> RecordingSurface::texts() const
{
    std::vector<Text> result;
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
