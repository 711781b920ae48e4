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
// The field of a footer that stands for the page number.
const QString kPageField = QStringLiteral("&P");

// Width units: 143.135 to the millimetre.
constexpr double kUnitsPerMm = 143.135;
// The printed forms reckon 24.51 mm to the inch for row heights and 25.41 mm
// for margins, not 25.4: the page positions of the forms depend on it.
constexpr double kRowMmPerInch = 24.51;
constexpr double kMarginMmPerInch = 25.41;
constexpr int kTwipsPerInch = 1440;
// The texts longer than this get the message (once per document).
constexpr int kWarnLength = 40;
// A text stays inside its cell: it keeps this far from the cell's sides (the
// rules a cell may have). One that does not where the form places it is set
// inside by the cell's alignments, up to this far from the sides as room
// allows, its lines this many ems apart, in a font no smaller than this. A
// text aligned left or right stands this far from its side, as on the forms.
constexpr double kClearMm = 0.1;
// Across, a text keeps this far from its cell's sides: the half of a rule
// standing there and a gap the eye sees, so that its last character does
// not run onto the rule.
constexpr double kRuleGapMm = 0.3;
constexpr double kFitPadMm = 0.5;
constexpr double kLineEm = 1.15;
constexpr double kSideMm = 1;
const QString kEllipsis = QStringLiteral("…");
constexpr double kMmPerPoint = 25.4 / 72;
// Rounding of the whole-millimetre layout.
constexpr double kSlackMm = 1e-6;

struct StyleValues {
    double leftAllowance;     // mm taken off the left margin
    int headingTop;           // text top above the row's bottom line: headings, first page
    int repeatedHeadingTop;   // the same after a page break
    bool listHeadings;        // columns 1, 2, 3, 7 of heading rows 3.. stand 2 mm above the line
    int bodyTop;              // body cells
    int cut;                  // left-aligned body texts print at most this many characters
    double lastPagePortraitX; // page number on the last page, portrait
    bool lastPageNumber = true;      // the last page carries its number too
    // Heading rows of the first page when more than headingRows (0: none
    // more); row 3 among them has its text broken into lines of 7 characters.
    int firstPageHeadings = 0;
    // A form: the print area bounds the rows and columns, merged blocks
    // centre their text across them, and no page carries a number.
    bool form = false;
    // The page number is the sheet's footer text, "&P" standing for it;
    // none where the sheet has no footer.
    bool ownFooter = false;
};

const StyleValues& valuesOf(SheetPrintStyle style)
{
    static const StyleValues result{10, 4, 4, false, 4, 40, 90};
    static const StyleValues list{10, 4, 4, true, 4, 40, 105};
    static const StyleValues analysis{2, 4, 3, false, 3, 12, 105};
    static const StyleValues feeDetail{10, 4, 4, false, 4, 40, 90, false, 3};
    static const StyleValues form{10, 4, 4, false, 4, 40, 90, false, 0, true};
    static const StyleValues book{10, 4, 4, false, 4, 40, 90, true, 0, false, true};
    switch (style) {
    case SheetPrintStyle::Form: return form;
    case SheetPrintStyle::Book: return book;
    case SheetPrintStyle::List: return list;
    case SheetPrintStyle::Analysis: return analysis;
    case SheetPrintStyle::FeeDetail: return feeDetail;
    case SheetPrintStyle::Result: break;
    }
    return result;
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
    // The height a text moved down is centred in: the cell's own row where
    // the box reaches down over empty cells below it, else the whole box.
    double middle = -1;

    double centreHeight() const { return middle >= 0 ? middle : h; }
};

// How a text stands across its box.
enum class Across { Left, Centre, Right };

// The styles of the four sides of a cell.
struct Edges {
    int left = kBorderNone;
    int top = kBorderNone;
    int right = kBorderNone;
    int bottom = kBorderNone;
};

// A column heading broken into lines of seven characters, at most three (the
// third takes the rest). A line never starts with a closing bracket or mark,
// nor ends with an opening bracket: a break that would do so moves back to
// stand before the bracket the line opened ("不取费项" over "（计税）"), else
// one character back.
QStringList headingLines(const QString& text)
{
    constexpr qsizetype kLine = 7;
    static const QString opening = QStringLiteral("（(《“‘【[〈「『");
    static const QString closing = QStringLiteral("）)》”’】]〉」』，。、；：！？,.;:!?");
    QStringList lines;
    qsizetype from = 0;
    while (from < text.size()) {
        if (lines.size() == 2 || text.size() - from <= kLine) {
            lines.append(text.mid(from));
            break;
        }
        qsizetype cut = from + kLine;
        if (closing.contains(text.at(cut)) || opening.contains(text.at(cut - 1))) {
            qsizetype open = cut - 1;
            while (open > from && !opening.contains(text.at(open)))
                --open;
            cut = open > from ? open : cut - 1;
        }
        lines.append(text.mid(from, cut - from));
        from = cut;
    }
    return lines;
}

class SheetPrinter {
public:
    SheetPrinter(const StyleValues& v, const Sheet& sheet, PageSurface& surface, Prompter& prompter,
                 int titleOffset, int headingRows, int pageNumberOffset, bool repeatHeadings,
                 std::vector<int> blockStarts)
        : v_(v), sheet_(sheet), surface_(surface), prompter_(prompter), titleOffset_(titleOffset),
          headingRows_(headingRows), pageNumberOffset_(pageNumberOffset), repeatHeadings_(repeatHeadings),
          blockStarts_(std::move(blockStarts))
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
        left_ = rounding::cents(sheet_.pageSetup.leftMargin * kMarginMmPerInch - v_.leftAllowance);
        top_ = rounding::cents(sheet_.pageSetup.topMargin * kMarginMmPerInch - 2);

        pageHead();
        const int firstHeadings = std::max(headingRows_, v_.firstPageHeadings);
        headings(firstHeadings, false);
        int maxRow = sheet_.lastRow();
        if (v_.form && sheet_.pageSetup.printArea)
            maxRow = std::min(maxRow, sheet_.pageSetup.printArea->row2);
        bool bodyOnPage = false;
        for (int row = firstHeadings + 1; row <= maxRow; ++row) {
            // A block that would not end on this page starts the next one,
            // its title and headings with it.
            if (bodyOnPage && !fitsOnPage(row, maxRow)) {
                if (Status s = breakPage(); !s)
                    return fail(s);
            }
            bodyRow(row, maxRow);
            bodyOnPage = true;
            x_ = left_;
            y_ += h_;
            if (row == maxRow) {
                if (v_.lastPageNumber)
                    pageNumber(true);
                break;
            }
            if (y_ >= bound_) {
                if (Status s = breakPage(); !s)
                    return fail(s);
                bodyOnPage = false;
            }
        }
        if (Status s = surface_.end(); !s)
            return fail(s);
        return Status::success();
    }

private:
    // The page ends (its number printed) and the next one starts under the
    // title and headings, or at its top for a sheet of blocks.
    Status breakPage()
    {
        if (!v_.form)
            pageNumber(false);
        if (Status s = surface_.newPage(); !s)
            return s;
        if (repeatHeadings_) {
            pageHead();
            headings(headingRows_, true);
        } else {
            x_ = left_;
            y_ = top_;
        }
        return Status::success();
    }

    // Whether the block that `row` begins (a row of blockStarts_) ends on
    // the page it would start on: no row before its last reaches the page
    // bound. Any other row fits.
    bool fitsOnPage(int row, int maxRow) const
    {
        const auto at = std::find(blockStarts_.begin(), blockStarts_.end(), row);
        if (at == blockStarts_.end())
            return true;
        int last = maxRow;
        for (int start : blockStarts_)
            if (start > row && start - 1 < last)
                last = start - 1;
        double y = y_;
        for (int r = row; r < last; ++r) {
            y += rowMm(r);
            if (y >= bound_)
                return false;
        }
        return true;
    }

    Status fail(const Status& failure)
    {
        surface_.abort();
        return failure;
    }

    int rowMm(int row) const
    {
        return num::toInt(rounding::whole(sheet_.rowHeight(row) * kRowMmPerInch / kTwipsPerInch));
    }
    int colMm(int col) const { return num::toInt(rounding::whole(sheet_.colWidth(col) / kUnitsPerMm)); }

    void useFont(const CellFormat& f)
    {
        surface_.setFont(f.fontName, f.fontSize, f.bold);
        fontSize_ = f.fontSize;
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
                } else if (acrossRun(row, col, y_ + h_ - textTop)) {
                    borders(f, col);
                } else if (row == 3 && !repeated && v_.firstPageHeadings >= 3) {
                    brokenHeading(f, col, text);
                    borders(f, col);
                } else {
                    const Across across = acrossOf(f, row, col);
                    Box box = downOver(row, col, lastRow, cellBox(col));
                    if (across == Across::Left)
                        box = runOn(row, col, box);
                    place(box, f, across, y_ + h_ - textTop, text);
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
    // has; a single line stands 1 mm higher when it is centred. Lines that
    // would not stay inside the cell so are set inside it as one text.
    void brokenHeading(const CellFormat& f, int col, const QString& text)
    {
        const QStringList lines = headingLines(text);
        static const int tops[3][3] = {{9, 0, 0}, {10, 5, 0}, {14, 9, 4}};
        const bool centre = centredIn(f);
        const Box box = cellBox(col);
        std::vector<std::pair<double, double>> at;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            int top = tops[lines.size() - 1][i];
            if (centre && lines.size() == 1)
                top = 10;
            const double x = centre ? centred(box, lines[i]) : x_ + kSideMm;
            at.emplace_back(x, y_ + h_ - top);
        }
        linesOrFit(box, f, centre ? Across::Centre : Across::Left, text, lines, at);
    }

    // Each of `lines` at its place `at` when every one stays inside `box`
    // there; otherwise the whole text set inside the box as one.
    void linesOrFit(const Box& box, const CellFormat& f, Across across, const QString& text, const QStringList& lines,
                    const std::vector<std::pair<double, double>>& at)
    {
        for (qsizetype i = 0; i < lines.size(); ++i)
            if (!inside(box, at[static_cast<size_t>(i)].first, at[static_cast<size_t>(i)].second, lines[i])) {
                fit(box, f, across, text.trimmed());
                return;
            }
        for (qsizetype i = 0; i < lines.size(); ++i)
            print(at[static_cast<size_t>(i)].first, at[static_cast<size_t>(i)].second, lines[i]);
    }

    void bodyRow(int row, int lastRow)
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
            if (acrossRun(row, col, y)) {
                borders(f, col);
                x_ += colMm(col);
                continue;
            }
            const Box box = downOver(row, col, lastRow, cellBox(col));
            const Across across = acrossOf(f, row, col);
            if (across != Across::Left) {
                place(box, f, across, y, text);
            } else if (const QStringList lines = wrapped(row, col, f); lines.size() > 1) {
                wrappedText(box, f, text, lines);
            } else if (lines.size() == 1) {
                // A wrapping text the sheet found to fit its cell's width
                // prints whole: counting its characters would cut the
                // narrow ones at its end that the cell has room for.
                set(box, f, across, x_ + kSideMm, y, lines.front());
            } else {
                if (!warned_ && text.size() > kWarnLength) {
                    prompter_.message(kTooLong);
                    warned_ = true;
                }
                set(runOn(row, col, box), f, across, x_ + kSideMm, y, text.left(v_.cut));
            }
            borders(f, col);
            x_ += colMm(col);
        }
    }

    // The lines share the row's height evenly, the last one standing where
    // a single line would; lines that would not stay inside the cell so are
    // set inside it as one text.
    void wrappedText(const Box& box, const CellFormat& f, const QString& text, const QStringList& lines)
    {
        const double pitch = static_cast<double>(h_) / static_cast<double>(lines.size());
        std::vector<std::pair<double, double>> at;
        for (qsizetype i = 0; i < lines.size(); ++i)
            at.emplace_back(x_ + kSideMm, y_ + pitch * static_cast<double>(i + 1) - v_.bodyTop);
        linesOrFit(box, f, Across::Left, text, lines, at);
    }

    // The lines of a wrapped text in a row as high as its lines need.
    QStringList wrapped(int row, int col, const CellFormat& f) const
    {
        if (!f.wrap || !sheet_.isAutoRowHeight(row))
            return {};
        return sheet_.wrappedLines(row, col);
    }

    // A cell of a run of neighbouring cells centred across (more than one):
    // the window shows the run as one, with the text of its first cell that
    // has one centred across the whole run; it is printed so, at the run's
    // first cell. False for a cell of no such run.
    bool acrossRun(int row, int col, double y)
    {
        const auto across = [&](int c) {
            return c >= 1 && c <= maxCol_ && sheet_.format(row, c).align == HAlign::CenterAcross && !sheet_.mergeAt(row, c);
        };
        if (!across(col))
            return false;
        int first = col;
        while (across(first - 1))
            --first;
        int last = col;
        while (across(last + 1))
            ++last;
        if (first == last)
            return false;
        if (col == first) {
            int textCol = first;
            while (textCol < last && sheet_.isBlank(row, textCol))
                ++textCol;
            Box box = cellBox(col);
            for (int c = first + 1; c <= last; ++c)
                box.w += colMm(c);
            const CellFormat& f = sheet_.format(row, textCol);
            useFont(f);
            place(box, f, Across::Centre, y, sheet_.text(row, textCol));
        }
        return true;
    }

    // A cell with the empty cells under it that no rule parts from it, down
    // to `lastRow`: a text may reach into them where its own row is too low
    // for it, as a form sets a heading of two rows low in its first row, over
    // the line that is not drawn.
    // A body cell reaches no further than its page.
    Box downOver(int row, int col, int lastRow, Box box) const
    {
        if (row > headingRows_)
            box.middle = box.h;
        for (int below = row + 1; below <= lastRow; ++below) {
            if (row > headingRows_ && box.y + box.h >= bound_)
                break;
            if (!sheet_.isBlank(below, col) || sheet_.mergeAt(below, col)
                || sheet_.format(below - 1, col).border(Side::Bottom) == kBorderThin
                || sheet_.format(below, col).border(Side::Top) == kBorderThin)
                break;
            box.h += rowMm(below);
        }
        return box;
    }

    // Where a text from the left may run: its cell, and as the window lets
    // it, the empty cells on its right, up to the first rule between them.
    Box runOn(int row, int col, Box box) const
    {
        for (int next = col + 1; next <= maxCol_; ++next) {
            const CellFormat& here = sheet_.format(row, next - 1);
            const CellFormat& there = sheet_.format(row, next);
            if (!sheet_.isBlank(row, next) || sheet_.mergeAt(row, next) || there.align == HAlign::CenterAcross
                || here.border(Side::Right) == kBorderThin || there.border(Side::Left) == kBorderThin)
                break;
            box.w += colMm(next);
        }
        return box;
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
            if (block.rowCount() == 1 && !f.wrap)
                place(box, f, acrossOf(f, row, col), singleLineY, text);
            else
                fit(box, f, acrossOf(f, row, col), text.trimmed());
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

    // How a cell's text stands across: a number of a cell aligned by its
    // content on the right, as the window shows it.
    Across acrossOf(const CellFormat& f, int row, int col) const
    {
        if (centredIn(f))
            return Across::Centre;
        if (f.align == HAlign::Right || (f.align == HAlign::General && sheet_.isNumber(row, col)))
            return Across::Right;
        return Across::Left;
    }

    // Where a text stands centred in a box, by its width in the font in force.
    double centred(const Box& box, const QString& text) const
    {
        return box.x + (box.w - surface_.textWidth(text.trimmed())) / 2;
    }

    // A text of a cell in its box as the cell aligns it: from the left 1 mm
    // from the side with its blanks, centred or 1 mm from the right side
    // without them.
    void place(const Box& box, const CellFormat& f, Across across, double y, const QString& text)
    {
        const QString inked = text.trimmed();
        if (across == Across::Centre)
            set(box, f, across, centred(box, inked), y, inked);
        else if (across == Across::Right)
            set(box, f, across, box.x + box.w - kSideMm - surface_.textWidth(inked), y, inked);
        else
            set(box, f, across, box.x + kSideMm, y, text);
    }

    double em() const { return fontSize_ * kMmPerPoint; }

    // Whether a line `em` high whose top is at `y` keeps clear of the top
    // and the bottom of `box`.
    static bool clearDown(const Box& box, double y, double em)
    {
        return y >= box.y + kClearMm - kSlackMm && y + em <= box.y + box.h - kClearMm + kSlackMm;
    }

    // Whether `text` placed at (x, y) in the font in force keeps clear of
    // the sides of `box`: its characters across (blanks at its ends leave no
    // mark), a whole em down.
    bool inside(const Box& box, double x, double y, const QString& text) const
    {
        const QString inked = text.trimmed();
        if (inked.isEmpty())
            return true;
        const double from = x + surface_.textWidth(text.left(text.indexOf(inked)));
        return from >= box.x + kRuleGapMm - kSlackMm
               && from + surface_.textWidth(inked) <= box.x + box.w - kRuleGapMm + kSlackMm
               && clearDown(box, y, em());
    }

    // A text at (x, y), where the form puts it, when it stays inside its box
    // there. A text that fits the box but not there is moved inside: down to
    // the middle of the box, across by its alignment; one too big for the
    // box is fitted into it.
    void set(const Box& box, const CellFormat& f, Across across, double x, double y, const QString& text)
    {
        if (blank(text))
            return;
        if (inside(box, x, y, text)) {
            print(x, y, text);
            return;
        }
        const QString inked = text.trimmed();
        const double width = surface_.textWidth(inked);
        if (width > box.w - 2 * kRuleGapMm + kSlackMm || em() > box.h - 2 * kClearMm + kSlackMm) {
            fit(box, f, across, inked, y);
            return;
        }
        const double top = verticallyIn(box, y);
        if (inside(box, x, top, text)) {
            print(x, top, text);
            return;
        }
        const double side = std::min(kSideMm, (box.w - width) / 2);
        x = box.x + side;
        if (across == Across::Centre)
            x = box.x + (box.w - width) / 2;
        else if (across == Across::Right)
            x = box.x + box.w - side - width;
        print(x, top, inked);
    }

    // The top of a line of text in `box`: `y` where the line stays inside
    // the box there, else the middle of the box (of the cell's own row where
    // the box reaches down over empty cells).
    double verticallyIn(const Box& box, double y) const
    {
        if (clearDown(box, y, em()))
            return y;
        return box.y + std::clamp((box.centreHeight() - em()) / 2, kClearMm, box.h - em() - kClearMm);
    }

    // A text set inside a box as the screen sets it in a cell: by the
    // cell's alignments, broken into lines where it wraps, and in a smaller
    // font where it would not fit otherwise (down to a smallest size that
    // is still read; a line that is still too wide there ends in "…"). A
    // single line keeps the height the form gives it (`singleLineY`;
    // negative: none) when it stays inside the box there.
    void fit(const Box& box, const CellFormat& f, Across across, const QString& text, double singleLineY = -1)
    {
        if (text.isEmpty())
            return;
        const double room = std::max(box.w - 2 * kFitPadMm, 0.0);
        double size = f.fontSize;
        QStringList lines;
        double em = 0;
        const auto fits = [&](const QStringList& candidate) {
            double widest = 0;
            for (const QString& line : candidate)
                widest = std::max(widest, surface_.textWidth(line));
            const double tall = static_cast<double>(candidate.size() - 1) * em * kLineEm + em;
            return widest <= room + kSlackMm && tall <= box.h - 2 * kClearMm + kSlackMm;
        };
        // A text that does not wrap keeps one line where a smaller size lets
        // it; else, and for one that wraps, the largest size at which its
        // lines fit. At the smallest size a text that does not wrap keeps
        // one line.
        const auto atSize = [&](double points) {
            size = points;
            surface_.setFont(f.fontName, size, f.bold);
            em = size * kMmPerPoint;
        };
        bool done = false;
        for (double points = f.fontSize; !f.wrap && !done; points = std::max(points - kFitStepPoints, kMinFitPoints)) {
            atSize(points);
            lines = QStringList{text};
            done = fits(lines);
            if (points <= kMinFitPoints)
                break;
        }
        for (double points = f.fontSize; !done; points = std::max(points - kFitStepPoints, kMinFitPoints)) {
            atSize(points);
            // A number or a word is not broken where the cell does not wrap.
            bool split = false;
            lines = breakLines(text, room, &split);
            done = (f.wrap || !split) && fits(lines);
            if (points <= kMinFitPoints) {
                if (!done && !f.wrap)
                    lines = QStringList{text};
                break;
            }
        }
        for (QString& line : lines)
            line = elided(line, room);
        const double tall = static_cast<double>(lines.size() - 1) * em * kLineEm + em;
        double top = box.y + std::clamp((box.centreHeight() - tall) / 2, std::min(kClearMm, (box.h - tall) / 2),
                                        std::max(box.h - tall - kClearMm, (box.h - tall) / 2));
        if (lines.size() == 1 && clearDown(box, singleLineY, em))
            top = singleLineY;
        else if (f.valign == VAlign::Top)
            top = box.y + std::clamp((box.h - tall) / 2, 0.0, kFitPadMm);
        else if (f.valign == VAlign::Bottom)
            top = box.y + box.h - tall - std::clamp((box.h - tall) / 2, 0.0, kFitPadMm);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const double w = surface_.textWidth(lines[i]);
            const double pad = std::clamp((box.w - w) / 2, 0.0, kFitPadMm);
            double x = box.x + pad;
            if (across == Across::Centre)
                x = box.x + (box.w - w) / 2;
            else if (across == Across::Right)
                x = box.x + box.w - pad - w;
            print(x, top + static_cast<double>(i) * em * kLineEm, lines[i]);
        }
        useFont(f);
    }

    // The line as far as it goes in `room` in the current font, ended by
    // "…" where it was cut.
    QString elided(const QString& line, double room) const
    {
        if (surface_.textWidth(line) <= room + kSlackMm)
            return line;
        QString cut = line;
        while (!cut.isEmpty() && surface_.textWidth(cut + kEllipsis) > room + kSlackMm)
            cut.chop(1);
        return cut + kEllipsis;
    }

    // The text in lines no wider than `room` in the current font.
    QStringList breakLines(const QString& text, double room, bool* split = nullptr) const
    {
        return breakIntoLines(text, room, [this](const QString& line) { return surface_.textWidth(line); }, split);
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
        if (!v_.ownFooter) {
            surface_.drawText(x, y, num::strText(number));
            return;
        }
        const QString footer = sheet_.pageSetup.footer;
        if (footer.trimmed().isEmpty())
            return;
        surface_.drawText(x, y, QString(footer).replace(kPageField, QString::number(number)));
    }

    const StyleValues& v_;
    const Sheet& sheet_;
    PageSurface& surface_;
    Prompter& prompter_;
    const int titleOffset_;
    const int headingRows_;
    const int pageNumberOffset_;
    const bool repeatHeadings_;
    const std::vector<int> blockStarts_;

    double left_ = 0;
    double top_ = 0;
    double bound_ = 260;
    double x_ = 0;
    double y_ = 0;
    int h_ = 0;
    int maxCol_ = 0;
    double fontSize_ = 0;
    bool warned_ = false;
};

} // namespace

Status printSheet(SheetPrintStyle style, const Sheet& sheet, PageSurface& surface, Prompter& prompter,
                  int titleOffset, int headingRows, int pageNumberOffset, bool repeatHeadings,
                  const std::vector<int>& blockStarts)
{
    SheetPrinter printer(valuesOf(style), sheet, surface, prompter, titleOffset, headingRows, pageNumberOffset,
                         repeatHeadings, blockStarts);
    return printer.run();
}

} // namespace reports
