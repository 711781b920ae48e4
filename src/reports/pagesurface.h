#pragma once

#include "common/status.h"

#include <QString>

// The page surface: what every printout draws on. One document at a time, in
// millimetres from the top-left corner of the printable area, x to the right
// and y downwards. A text is placed by the top-left corner of its first
// character cell and is never clipped; lines are black in the default thin
// pen. In the body font the blank, the digits, the point and the minus sign
// have one width (half that of a Chinese character), so numbers padded with
// blanks to a fixed count of characters line up on the right.
//
// A document: begin(), drawing, newPage() between pages, end(). A printout
// that fails calls abort(): nothing of the document is left behind (no
// half-written file under the final name, no half job at the printer).
namespace reports {

enum class Paper { A4, A3, Fanfold };
enum class Orientation { Portrait, Landscape };

class PageSurface {
public:
    virtual ~PageSurface() = default;

    // Starts a document on the paper and in the orientation asked; the
    // orientation actually in force is read back with orientation().
    virtual Status begin(Paper paper, Orientation orientation) = 0;
    virtual Orientation orientation() const = 0;

    // The font of the following texts; the family is the one the sheet or
    // printout names ("宋体", "黑体"), which the surface maps onto an
    // installed face.
    virtual void setFont(const QString& family, double pointSize, bool bold) = 0;
    virtual void drawText(double x, double y, const QString& text) = 0;
    virtual void drawLine(double x1, double y1, double x2, double y2) = 0;
    // The width in millimetres that `text` takes in the current font, so that
    // a text can be placed by its right edge.
    virtual double textWidth(const QString& text) const = 0;

    // The number of the page being drawn: 1 on the first page, one more
    // after each newPage().
    virtual int pageNumber() const = 0;
    virtual Status newPage() = 0;
    // Ends the document and hands it over (the printer, the PDF file).
    virtual Status end() = 0;
    // Discards the document; safe to call at any point, also after a failure.
    virtual void abort() = 0;
};

} // namespace reports
