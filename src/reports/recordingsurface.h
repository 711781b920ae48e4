#pragma once

#include "reports/pagesurface.h"

#include <QString>
#include <QStringList>

#include <vector>

// A page surface that draws nothing and keeps every call, for tests of the
// printouts and for replaying a document elsewhere.
namespace reports {

class RecordingSurface : public PageSurface {
public:
    struct Op {
        enum class Kind { Begin, Font, Text, Line, NewPage, End, Abort };
        Kind kind = Kind::Begin;
        int page = 0;           // the page the call was made on
        double x1 = 0, y1 = 0;  // text position, or the line's first point
        double x2 = 0, y2 = 0;  // the line's second point
        QString text;           // the text, or the font family
        double pointSize = 0;
        bool bold = false;
    };
    struct Text {
        int page = 0;
        double x = 0;
        double y = 0;
        QString text;
        QString family;
        double pointSize = 0;
        bool bold = false;
    };
    struct Line {
        int page = 0;
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    };

    // The orientation begin() yields; by default the one asked for.
    void forceOrientation(Orientation orientation)
    {
        forced_ = orientation;
        hasForced_ = true;
    }
    // Makes the n-th call (1-based) of newPage() or end() fail, as a printer
    // that runs out of paper would.
    void failNewPage(int n) { failNewPage_ = n; }
    void failEnd() { failEnd_ = true; }

    Status begin(Paper paper, Orientation orientation) override;
    Orientation orientation() const override { return orientation_; }
    void setFont(const QString& family, double pointSize, bool bold) override;
    void drawText(double x, double y, const QString& text) override;
    void drawLine(double x1, double y1, double x2, double y2) override;
    // The nominal width: half an em of the current size for each character
    // of width 1, a whole em for a Chinese one (num::textWidth), as in the
    // body font of the printers.
    double textWidth(const QString& text) const override;
    int pageNumber() const override { return page_; }
    Status newPage() override;
    Status end() override;
    void abort() override;

    const std::vector<Op>& ops() const { return ops_; }
    // The texts drawn, with the font in force for each.
    std::vector<Text> texts() const;
    std::vector<Line> lines() const;
    // The texts of one page, in drawing order.
    QStringList pageTexts(int page) const;
    int pageCount() const { return page_; }
    Paper paper() const { return paper_; }
    bool ended() const { return ended_; }
    bool aborted() const { return aborted_; }

private:
    Op& add(Op::Kind kind);

    std::vector<Op> ops_;
    Paper paper_ = Paper::A4;
    Orientation orientation_ = Orientation::Portrait;
    Orientation forced_ = Orientation::Portrait;
    double pointSize_ = 10;
    bool hasForced_ = false;
    int page_ = 0;
    int newPages_ = 0;
    int failNewPage_ = 0;
    bool failEnd_ = false;
    bool ended_ = false;
    bool aborted_ = false;
};

} // namespace reports
