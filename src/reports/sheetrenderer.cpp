#include "reports/sheetrenderer.h"

#include "common/numtext.h"
#include "common/prompter.h"
#include "common/rounding.h"
#include "reports/pagesurface.h"
#include "reports/sheet.h"

#include <QStringList>

#include <algorithm>

namespace reports {

namespace {

const QString kTooLong = QStringLiteral("字符串太长，程序自动截掉后面的部分！");

// Width units: 143.135 to the millimetre; a double-byte character is counted
// 501 units wide when centring, any other 250.5.
constexpr double kUnitsPerMm = 143.135;
constexpr double kWideChar = 501;
constexpr double kNarrowChar = 250.5;
// The printed forms reckon 24.51 mm to the inch for row heights and 25.41 mm
// for margins, not 25.4: the page positions of the forms depend on it.
constexpr double kRowMmPerInch = 24.51;
constexpr double kMarginMmPerInch = 25.41;
constexpr int kTwipsPerInch = 1440;
// The texts longer than this get the message (once per document).
constexpr int kWarnLength = 40;
// A text that does not stay inside its cell where the form places it is
// fitted in: set this far from the cell's sides, its lines this many ems
// apart, in a font no smaller than this.
constexpr double kFitPadMm = 0.5;
constexpr double kLineEm = 1.15;
constexpr double kMinFitPoints = 6;
constexpr double kMmPerPoint = 25.4 / 72;
// Rounding of the whole-millimetre layout.
constexpr double kSlackMm = 1e-6;

struct StyleValues {
    double leftAllowance;     // mm taken off the left margin
    int headingTop;           // text top above the row's bottom line: headings, first page
    int repeatedHeadingTop;   // the same after a page break
    bool listHeadings;        // columns 1, 2, 3, 7 of heading rows 3.. stand 2 mm above the line
    int bodyTop;              // body cells
    rounding::AlignedText (*rightAlignSmallFont)(const QString&, int);
    int cut;                  // left-aligned body texts print at most this many characters
    double lastPagePortraitX; // page number on the last page, portrait
    double narrowChar = kNarrowChar; // a single-byte character when centring a body text
    bool lastPageNumber = true;      // the last page carries its number too
    // Heading rows of the first page when more than headingRows (0: none
    // more); row 3 among them has its text broken into lines of 7 characters.
    int firstPageHeadings = 0;
    // A form: the print area bounds the rows and columns, merged blocks
    // centre their text across them, and no page carries a number.
    bool form = false;
};

const StyleValues& valuesOf(SheetPrintStyle style)
{
    static const StyleValues result{10, 4, 4, false, 4, &rounding::rightAlignW280, 40, 90};
    static const StyleValues list{10, 4, 4, true, 4, &rounding::rightAlignW280, 40, 105};
    static const StyleValues analysis{2, 4, 3, false, 3, &rounding::rightAlignW230, 12, 105};
    static const StyleValues feeDetail{10, 4, 4, false, 4, &rounding::rightAlignW280, 40, 90, 250, false, 3};
    static const StyleValues form{10, 4, 4, false, 4, &rounding::rightAlignW280, 40, 90, kNarrowChar, false, 0, true};
    switch (style) {
    case SheetPrintStyle::Form: return form;
    case SheetPrintStyle::List: return list;
    case SheetPrintStyle::Analysis: return analysis;
    case SheetPrintStyle::FeeDetail: return feeDetail;
    case SheetPrintStyle::Result: break;
    }
    return result;
}

// Any character beyond ASCII counts as double-byte (every Chinese character does).
bool doubleByte(QChar ch)
{
    return ch.unicode() > 0x7F;
}

// A text centred across its neighbours prints centred in its own cell.
bool centredIn(const CellFormat& f)
{
    return f.align == HAlign::Center || f.align == HAlign::CenterAcross;
}

bool blank(const QString& text)
{
    for (QChar ch : text)
        if (ch != QLatin1Char(' '))
            return false;
    return true;
}

// A cell, or a merged block, on the page, in mm.
struct Box {
    double x = 0;
    double y = 0;
    double w = 0;
    double h = 0;
};

// The styles of the four sides of a cell.
struct Edges {
    int left = kBorderNone;
    int top = kBorderNone;
    int right = kBorderNone;
    int bottom = kBorderNone;
};

class SheetPrinter {
public:
    SheetPrinter(const StyleValues& v, const Sheet& sheet, PageSurface& surface, Prompter& prompter,
                 int titleOffset, int headingRows, int pageNumberOffset, bool repeatHeadings)
        : v_(v), sheet_(sheet), surface_(surface), prompter_(prompter), titleOffset_(titleOffset),
          headingRows_(headingRows), pageNumberOffset_(pageNumberOffset), repeatHeadings_(repeatHeadings)
    {
    }

    Status run()
    {
        if (Status faulty = sheet_.check(QStringLiteral("打印")); !faulty)
            return faulty;
        Status begun = surface_.begin(Paper::A4, sheet_.pageSetup.landscape ? Orientation::Landscape
                                                                              : Orientation::Portrait);
        if (!begun)
            return begun;
        const bool landscape = surface_.orientation() == Orientation::Landscape;
        bound_ = landscape ? 170 : 260;
        left_ = num::roundFmt(sheet_.pageSetup.leftMargin * kMarginMmPerInch - v_.leftAllowance, 2);
        top_ = num::roundFmt(sheet_.pageSetup.topMargin * kMarginMmPerInch - 2, 2);

        pageHead();
        const int firstHeadings = std::max(headingRows_, v_.firstPageHeadings);
        headings(firstHeadings, false);
        int maxRow = sheet_.lastRow();
        if (v_.form && sheet_.pageSetup.printArea)
            maxRow = std::min(maxRow, sheet_.pageSetup.printArea->row2);
        for (int row = firstHeadings + 1; row <= maxRow; ++row) {
            bodyRow(row);
            x_ = left_;
            y_ += h_;
            if (row == maxRow) {
                if (v_.lastPageNumber)
                    pageNumber(true);
                break;
            }
            if (y_ >= bound_) {
                if (!v_.form)
                    pageNumber(false);
                if (Status s = surface_.newPage(); !s)
                    return fail(s);
                if (repeatHeadings_) {
                    pageHead();
                    headings(headingRows_, true);
                } else {
                    x_ = left_;
                    y_ = top_;
                }
            }
        }
        if (Status s = surface_.end(); !s)
            return fail(s);
        return Status::success();
    }

private:
    Status fail(const Status& failure)
    {
        surface_.abort();
        return failure;
    }

    int rowMm(int row) const
    {
        return num::toInt(num::roundFmt(sheet_.rowHeight(row) * kRowMmPerInch / kTwipsPerInch, 0));
    }
    int colMm(int col) const { return num::toInt(num::roundFmt(sheet_.colWidth(col) / kUnitsPerMm, 0)); }
    // Where a text of `length` characters starts so that it stands centred
    // in the column, each character counted `charUnits` wide.
    double centred(int col, qsizetype length, double charUnits) const
    {
        return x_ + num::roundFmt((sheet_.colWidth(col) - static_cast<double>(length) * charUnits) / 2 / kUnitsPerMm, 0);
    }

    // Where a text starts that stands centred across the columns of a merged
    // block, from the current column on; its characters are counted at the
    // size of the font (the counts above are those of a 10 pt one).
    double centredAcross(const CellRange& block, const QString& text) const
    {
        double width = 0;
        for (int col = block.col1; col <= std::min(block.col2, maxCol_); ++col)
            width += sheet_.colWidth(col);
        double units = 0;
        for (QChar ch : text)
            units += doubleByte(ch) ? kWideChar : v_.narrowChar;
        units *= fontSize_ / 10.0;
        return x_ + num::roundFmt((width - units) / 2 / kUnitsPerMm, 0);
    }

    void useFont(const CellFormat& f)
    {
        surface_.setFont(f.fontName, f.fontSize, f.bold);
        fontSize_ = f.fontSize;
        bold_ = f.bold;
    }
    // Blanks leave no mark on the page; they are not drawn.
    void print(double x, double y, const QString& text)
    {
        if (!blank(text))
            surface_.drawText(x, y, text);
    }

    void pageHead()
    {
        const CellFormat& f = sheet_.format(1, 1);
        const int h = rowMm(1);
        useFont(f);
        print(left_ + titleOffset_, top_ + h - 20, sheet_.text(1, 1));
        maxCol_ = sheet_.lastCol();
        if (v_.form && sheet_.pageSetup.printArea)
            maxCol_ = std::min(maxCol_, sheet_.pageSetup.printArea->col2);
        y_ = top_ + h - 10;
        x_ = left_;
    }

    void headings(int lastRow, bool repeated)
    {
        for (int row = 2; row <= lastRow; ++row) {
            h_ = rowMm(row);
            for (int col = 1; col <= maxCol_; ++col) {
                const CellFormat& f = sheet_.format(row, col);
                useFont(f);
                int textTop = repeated ? v_.repeatedHeadingTop : v_.headingTop;
                if (v_.listHeadings && row >= 3 && (col <= 3 || col == 7))
                    textTop = 2;
                const QString text = sheet_.text(row, col);
                if (const CellRange* merged = sheet_.mergeAt(row, col)) {
                    mergedCell(*merged, row, col, f, y_ + h_ - textTop);
                } else if (row == 3 && !repeated && v_.firstPageHeadings >= 3) {
                    brokenHeading(f, col, text);
                    borders(f, col);
                } else {
                    if (centredIn(f))
                        place(cellBox(col), f, centred(col, text.size(), kWideChar), y_ + h_ - textTop, text);
                    else
                        print(x_ + 1, y_ + h_ - textTop, text);
                    borders(f, col);
                }
                x_ += colMm(col);
            }
            x_ = left_;
            y_ += h_;
        }
    }

    // A column heading in lines of 7 characters, at most three lines (the
    // third takes the rest), standing higher in the row the more lines it
    // has; a single line stands 1 mm higher when it is centred.
    void brokenHeading(const CellFormat& f, int col, const QString& text)
    {
        constexpr int kLine = 7;
        QStringList lines{text.left(kLine)};
        if (text.size() > kLine)
            lines.append(text.size() > 2 * kLine ? text.mid(kLine, kLine) : text.mid(kLine));
        if (text.size() > 2 * kLine)
            lines.append(text.mid(2 * kLine));
        static const int tops[3][3] = {{9, 0, 0}, {10, 5, 0}, {14, 9, 4}};
        const bool centre = centredIn(f);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            int top = tops[lines.size() - 1][i];
            if (centre && lines.size() == 1)
                top = 10;
            const double x = centre ? centred(col, lines[i].size(), kWideChar) : x_ + 1;
            print(x, y_ + h_ - top, lines[i]);
        }
    }

    void bodyRow(int row)
    {
        h_ = rowMm(row);
        for (int col = 1; col <= maxCol_; ++col) {
            const CellFormat& f = sheet_.format(row, col);
            useFont(f);
            const double y = y_ + h_ - v_.bodyTop;
            const QString text = sheet_.text(row, col);
            if (const CellRange* merged = sheet_.mergeAt(row, col)) {
                mergedCell(*merged, row, col, f, y);
                x_ += colMm(col);
                continue;
            }
            if (centredIn(f)) {
                if (!text.trimmed().isEmpty())
                    place(cellBox(col), f,
                          centred(col, text.size(), doubleByte(text.at(0)) ? kWideChar : v_.narrowChar), y, text);
            } else if (f.align == HAlign::Right) {
                const int width = sheet_.colWidth(col);
                rounding::AlignedText aligned;
                if (!blank(text) && doubleByte(text.at(0)))
                    aligned = rounding::rightAlignW500(text, width);
                else if (fontSize_ > 11)
                    aligned = rounding::rightAlignW280b(text, width);
                else
                    aligned = v_.rightAlignSmallFont(text, width);
                print(bold_ ? x_ : x_ + 1, y, aligned.text);
            } else if (const QStringList lines = wrapped(row, col, f); lines.size() > 1) {
                // The lines share the row's height evenly, the last one
                // standing where a single line would.
                const double pitch = static_cast<double>(h_) / static_cast<double>(lines.size());
                for (qsizetype i = 0; i < lines.size(); ++i)
                    print(x_ + 1, y_ + pitch * static_cast<double>(i + 1) - v_.bodyTop, lines[i]);
            } else if (lines.size() == 1) {
                // A wrapping text the sheet found to fit its cell's width
                // prints whole: counting its characters would cut the
                // narrow ones at its end that the cell has room for.
                print(x_ + 1, y, lines.front());
            } else {
                if (!warned_ && text.size() > kWarnLength) {
                    prompter_.message(kTooLong);
                    warned_ = true;
                }
                print(x_ + 1, y, text.left(v_.cut));
            }
            borders(f, col);
            x_ += colMm(col);
        }
    }

    // The lines of a wrapped text in a row as high as its lines need.
    QStringList wrapped(int row, int col, const CellFormat& f) const
    {
        if (!f.wrap || !sheet_.isAutoRowHeight(row))
            return {};
        return sheet_.wrappedLines(row, col);
    }

    void borders(const CellFormat& f, int col)
    {
        edges({f.border(Side::Left), f.border(Side::Top), f.border(Side::Right), f.border(Side::Bottom)}, col);
    }

    // Left, top, right, bottom; only the thin style is drawn, and an edge two
    // cells share is drawn for each cell that has it.
    void edges(const Edges& e, int col)
    {
        const double w = colMm(col);
        if (e.left == kBorderThin)
            surface_.drawLine(x_, y_, x_, y_ + h_);
        if (e.top == kBorderThin)
            surface_.drawLine(x_, y_, x_ + w, y_);
        if (e.right == kBorderThin)
            surface_.drawLine(x_ + w, y_, x_ + w, y_ + h_);
        if (e.bottom == kBorderThin)
            surface_.drawLine(x_, y_ + h_, x_ + w, y_ + h_);
    }

    // A cell of a merged block prints as the block, as the screen shows it:
    // the text of its first cell set inside the whole block, and only the
    // block's outer edges, each in the style its corner cell gives it (left
    // and top of the first cell, right of the top-right one, bottom of the
    // bottom-left one).
    void mergedCell(const CellRange& block, int row, int col, const CellFormat& f, double singleLineY)
    {
        const int lastCol = std::min(block.col2, maxCol_);
        if (row == block.row1 && col == block.col1) {
            const QString text = sheet_.text(row, col);
            Box box{x_, y_, 0, 0};
            for (int c = block.col1; c <= lastCol; ++c)
                box.w += colMm(c);
            for (int r = block.row1; r <= block.row2; ++r)
                box.h += rowMm(r);
            if (block.rowCount() == 1 && !f.wrap) {
                double x = x_ + 1;
                if (centredIn(f))
                    x = v_.form ? centredAcross(block, text) : box.x + (box.w - surface_.textWidth(text)) / 2;
                else if (f.align == HAlign::Right)
                    x = box.x + box.w - 1 - surface_.textWidth(text);
                place(box, f, x, singleLineY, text);
            } else {
                fit(box, f, text.trimmed());
            }
        }
        Edges e;
        if (col == block.col1)
            e.left = sheet_.format(block.row1, block.col1).border(Side::Left);
        if (row == block.row1)
            e.top = sheet_.format(block.row1, block.col1).border(Side::Top);
        if (col == lastCol)
            e.right = sheet_.format(block.row1, block.col2).border(Side::Right);
        if (row == block.row2)
            e.bottom = sheet_.format(block.row2, block.col1).border(Side::Bottom);
        edges(e, col);
    }

    // The cell of the current row in column `col` (the current position).
    Box cellBox(int col) const { return Box{x_, y_, static_cast<double>(colMm(col)), static_cast<double>(h_)}; }

    // A centred text, or the text of a merged block, where the form puts it
    // when it stays inside its box across; otherwise fitted into the box, so
    // that it neither runs over its neighbours nor hides the rules between
    // them. (Texts from the left or right keep the character fields of the
    // forms.)
    void place(const Box& box, const CellFormat& f, double x, double y, const QString& text)
    {
        if (blank(text))
            return;
        if (x >= box.x - kSlackMm && x + surface_.textWidth(text) <= box.x + box.w + kSlackMm) {
            print(x, y, text);
            return;
        }
        fit(box, f, text.trimmed(), y);
    }

    // A text set inside a box as the screen sets it in a cell: by the
    // cell's alignments, broken into lines where it wraps, and in a smaller
    // font where it would not fit otherwise (down to a smallest size that
    // is still read; nothing of the text is dropped). A single line of a one-row box keeps the height
    // the form gives it (`singleLineY`; negative: none).
    void fit(const Box& box, const CellFormat& f, const QString& text, double singleLineY = -1)
    {
        if (text.isEmpty())
            return;
        const double room = std::max(box.w - 2 * kFitPadMm, 0.0);
        double size = f.fontSize;
        QStringList lines;
        double em = 0;
        for (;;) {
            surface_.setFont(f.fontName, size, f.bold);
            em = size * kMmPerPoint;
            lines = f.wrap ? breakLines(text, room) : QStringList{text};
            double widest = 0;
            for (const QString& line : lines)
                widest = std::max(widest, surface_.textWidth(line));
            const double tall = static_cast<double>(lines.size() - 1) * em * kLineEm + em;
            if ((widest <= room + kSlackMm && tall <= box.h + kSlackMm) || size <= kMinFitPoints)
                break;
            size = std::max(size - 0.5, kMinFitPoints);
        }
        const double tall = static_cast<double>(lines.size() - 1) * em * kLineEm + em;
        double top = box.y + (box.h - tall) / 2;
        if (lines.size() == 1 && singleLineY >= 0)
            top = singleLineY;
        else if (f.valign == VAlign::Top)
            top = box.y + kFitPadMm;
        else if (f.valign == VAlign::Bottom)
            top = box.y + box.h - tall - kFitPadMm;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const double w = surface_.textWidth(lines[i]);
            double x = box.x + kFitPadMm;
            if (centredIn(f))
                x = box.x + (box.w - w) / 2;
            else if (f.align == HAlign::Right)
                x = box.x + box.w - kFitPadMm - w;
            print(x, top + static_cast<double>(i) * em * kLineEm, lines[i]);
        }
        useFont(f);
    }

    // The text in lines no wider than `room` in the current font, broken
    // between any two characters, as Chinese text is.
    QStringList breakLines(const QString& text, double room) const
    {
        QStringList lines;
        QString line;
        for (QChar ch : text) {
            if (!line.isEmpty() && surface_.textWidth(line + ch) > room + kSlackMm) {
                lines.append(line);
                line.clear();
                if (ch == QLatin1Char(' '))
                    continue;
            }
            line += ch;
        }
        if (!line.isEmpty())
            lines.append(line);
        return lines;
    }

    // In whatever font the last cell left set.
    void pageNumber(bool last)
    {
        const bool landscape = surface_.orientation() == Orientation::Landscape;
        double x = 0;
        double y = 0;
        if (landscape) {
            x = last ? 135 : 150;
            y = 180;
        } else {
            x = last ? v_.lastPagePortraitX : 105;
            y = 270;
        }
        const auto number = static_cast<qint16>(surface_.pageNumber() + pageNumberOffset_);
        surface_.drawText(x, y, num::strText(number));
    }

    const StyleValues& v_;
    const Sheet& sheet_;
    PageSurface& surface_;
    Prompter& prompter_;
    const int titleOffset_;
    const int headingRows_;
    const int pageNumberOffset_;
    const bool repeatHeadings_;

    double left_ = 0;
    double top_ = 0;
    double bound_ = 260;
    double x_ = 0;
    double y_ = 0;
    int h_ = 0;
    int maxCol_ = 0;
    int fontSize_ = 0;
    bool bold_ = false;
    bool warned_ = false;
};

} // namespace

Status printSheet(SheetPrintStyle style, const Sheet& sheet, PageSurface& surface, Prompter& prompter,
                  int titleOffset, int headingRows, int pageNumberOffset, bool repeatHeadings)
{
    SheetPrinter printer(valuesOf(style), sheet, surface, prompter, titleOffset, headingRows, pageNumberOffset,
                         repeatHeadings);
    return printer.run();
}

} // namespace reports
