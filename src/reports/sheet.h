#pragma once

#include "common/status.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <vector>

// The report sheet: the spreadsheet that report windows fill, show, print and
// export. Rows and columns count from 1, as the report code addresses them.
//
// Units, as the printing and the xlsx writer read them:
// - row heights in twips (1,440 to the inch);
// - column widths in 1/256 of a character of the default font, of which
//   143.135 make one millimetre on paper;
// - font sizes in points; page margins in inches.
namespace reports {

// Horizontal alignment, by the codes the sheet printing tests: 3 centred,
// 4 right-aligned, anything else printed from the left. CenterAcross centres
// a text over the run of neighbouring cells of the row that are formatted so
// (the cell holding it included); the printing centres it in its own cell.
enum class HAlign { General = 1, Left = 2, Center = 3, Right = 4, CenterAcross = 7 };
enum class VAlign { Top, Center, Bottom };

// Sides of a cell by their index: 0 top, 1 left, 2 bottom, 3 right.
enum class Side { Top = 0, Left = 1, Bottom = 2, Right = 3 };

// Border styles: 0 none, 1 thin (the only style the sheet printing draws),
// 2 medium, 5 thick; other values follow the xlsx numbering.
constexpr int kBorderNone = 0;
constexpr int kBorderThin = 1;

struct CellFormat {
    QString fontName = QStringLiteral("宋体");
    int fontSize = 10; // points
    bool bold = false;
    HAlign align = HAlign::General;
    VAlign valign = VAlign::Center;
    bool wrap = false;
    // Number format of a number cell: "" (or "General") shows the number
    // plainly; "0", "0.00", "#0.00", "#,##0.00", "0.00_ " ... show it with
    // that many decimals (and thousands separators for ","); a format with
    // "%" shows it times 100 followed by "%".
    QString numberFormat;
    bool general() const;
    std::array<int, 4> borders{}; // by Side index

    int border(Side side) const { return borders[static_cast<size_t>(side)]; }
    void setBorder(Side side, int style) { borders[static_cast<size_t>(side)] = style; }
    void setAllBorders(int style) { borders = {style, style, style, style}; }
    bool operator==(const CellFormat&) const = default;
};

// A block of cells, corners included.
struct CellRange {
    int row1 = 1;
    int col1 = 1;
    int row2 = 1;
    int col2 = 1;

    bool contains(int row, int col) const { return row >= row1 && row <= row2 && col >= col1 && col <= col2; }
    int rowCount() const { return row2 - row1 + 1; }
    int colCount() const { return col2 - col1 + 1; }
    bool operator==(const CellRange&) const = default;

    // "B3" or "A1:E1" (columns A..ZZ); nullopt for anything else.
    static std::optional<CellRange> parse(const QString& text);
    QString toString() const;
};

// Column letters of a 1-based column (1 "A", 27 "AA").
QString columnName(int col);

// The page set-up the sheet carries for a spreadsheet program (the sheet
// printing of the report windows reads only the orientation and the left
// and top margins). Paper is always A4 at 100 %.
struct PageSetup {
    bool landscape = false;
    double leftMargin = 0.75; // inches
    double topMargin = 1.0;
    double rightMargin = 0.75;
    double bottomMargin = 1.0;
    double headerMargin = 0.5;
    double footerMargin = 0.5;
    // "&P" stands for the page number.
    QString header;
    QString footer;
    // Rows repeated at the top of every printed page (0, 0: none).
    int titleRow1 = 0;
    int titleRow2 = 0;
    // The block printed; none: the whole sheet.
    std::optional<CellRange> printArea;
};

// The largest sheet, as a workbook holds it.
constexpr int kMaxSheetRows = 1048576;
constexpr int kMaxSheetCols = 16384;

// A cell outside the sheet (row or column below 1 or beyond the largest
// sheet) is not written: the sheet keeps the first such fault, and the
// fills, the printing and the xlsx writer refuse a sheet that has one
// (check()). Reading such a cell gives a blank.
class Sheet {
public:
    explicit Sheet(QString name = QString());

    QString name;
    PageSetup pageSetup;
    CellFormat defaultFormat;
    int defaultRowHeight = 255;  // twips
    int defaultColWidth = 2304;  // 9 characters
    bool showGridLines = true;

    // ----- Values -----------------------------------------------------------
    void setText(int row, int col, const QString& text);
    void setNumber(int row, int col, double value);
    // As a user types it (TextRC): a text that is wholly a number ("12.5",
    // "-3", "1E3", blanks around it allowed), or one followed by "%"
    // ("5.000%" is 0.05), becomes that number and keeps the cell's format;
    // anything else stays text; an empty text leaves the cell blank.
    void setEntry(int row, int col, const QString& text);
    // A number written as "#0", "#0.00", "#0.000" ... (`decimals`) gives it:
    // rounded by that format and shown with its decimals. A cell of the
    // General format takes the format "0", "0.00", ...; a cell with a
    // number format of its own keeps it.
    void setFixed(int row, int col, double value, int decimals);
    // A formula cell: the formula as a spreadsheet writes it, without "="
    // ("ROUND(D5*G5,2)"), and the value the fill computed for it, which the
    // cell shows. Moving rows never rewrites a formula, so formulas are
    // written at their final rows.
    void setFormula(int row, int col, const QString& formula, double value);
    // Removes the value; the format stays.
    void clearValue(int row, int col);
    bool isNumber(int row, int col) const; // formula cells included
    bool isBlank(int row, int col) const;
    // The formula of a formula cell, "" otherwise.
    QString formula(int row, int col) const;
    // The number of a number cell, 0 otherwise.
    double number(int row, int col) const;
    // The cell as it is shown: a text as written, a number through its format.
    QString text(int row, int col) const;

    // ----- Formats ----------------------------------------------------------
    // The cell's format; an unformatted cell has the sheet's default format.
    const CellFormat& format(int row, int col) const;
    void setFormat(int row, int col, const CellFormat& format);
    void setFormat(const CellRange& range, const CellFormat& format);
    // Changes the format of every cell of the range in place.
    void updateFormat(const CellRange& range, const std::function<void(CellFormat&)>& change);
    // Every side of every cell of the range.
    void setBorders(const CellRange& range, int style);

    // ----- Sizes ------------------------------------------------------------
    // The row's height; an automatic row is as high as its tallest cell
    // needs (autoRowHeight).
    int rowHeight(int row) const; // twips
    void setRowHeight(int row, int twips);
    // RowHeight -1: the row follows its content from now on: as many lines
    // as its tallest wrapped text needs (wrappedLines), never lower than the
    // height it had.
    void setAutoRowHeight(int row);
    bool isAutoRowHeight(int row) const;
    // The lines of the cell's text as shown: a text cell that wraps breaks
    // into lines that fit its column (breakIntoLines), counted in
    // characters (a Chinese one two; no font metrics); any other cell is one
    // line.
    QStringList wrappedLines(int row, int col) const;
    int colWidth(int col) const;  // 1/256 character
    void setColWidth(int col, int units);

    // ----- Merged ranges ----------------------------------------------------
    // A merged range shows the value and format of its top-left cell across
    // the whole block. Ranges of a single cell are not kept.
    void merge(const CellRange& range);
    const std::vector<CellRange>& merges() const { return merges_; }
    // The merged range that holds the cell, or nullptr.
    const CellRange* mergeAt(int row, int col) const;

    // ----- Extent -----------------------------------------------------------
    // The last row and column holding a value or a format of its own; 0 for
    // an empty sheet.
    int maxRow() const;
    int maxCol() const;
    // The sheet's size (MaxRow, MaxCol): the rows and columns the window
    // shows, the printing prints and the workbook holds. Unless set they
    // follow maxRow() and maxCol(). A set last row moves with the rows
    // inserted or deleted at or above it.
    int lastRow() const;
    int lastCol() const;
    void setLastRow(int row);
    void setLastCol(int col);

    // ----- Faults -----------------------------------------------------------
    // The first access outside the sheet, "" when there was none.
    const QString& fault() const { return fault_; }
    // A failure naming `operation` when the sheet has a fault.
    Status check(const QString& operation) const;

    // ----- Rows, as a spreadsheet inserts and deletes them -----------------
    // Inserts `count` empty rows before row `at`: the rows from `at` down
    // move down with their cells, heights and merged ranges; a merged range
    // (and the print area and print titles) that spans the insertion point
    // grows. The new rows take the cell formats and the height of the row
    // above them (none for at = 1).
    void insertRows(int at, int count = 1);
    // Deletes rows `at` .. `at + count - 1`: the rows below move up; merged
    // ranges lose the deleted rows and vanish when nothing of them is left
    // or they shrink to one cell; the print area and print titles lose them.
    void deleteRows(int at, int count = 1);

private:
    struct Cell {
        enum class Kind : unsigned char { Blank, Text, Number };
        Kind kind = Kind::Blank;
        bool formatted = false;
        double number = 0;
        QString text; // a text cell's text, a formula cell's formula
        CellFormat format;
    };
    struct Row {
        int height = -1; // -1: the sheet's default
        bool autoHeight = false;
        std::vector<Cell> cells;
    };

    // The cell to write, nullptr (and the fault kept) outside the sheet.
    Cell* cell(int row, int col);
    const Cell* findCell(int row, int col) const;
    bool checkRow(int row, const char* what);
    bool checkCol(int col, const char* what);
    void noteFault(const QString& text);
    int autoRowHeight(int row) const;

    std::vector<Row> rows_;
    std::vector<int> colWidths_; // -1: the sheet's default
    std::vector<CellRange> merges_;
    int lastRow_ = 0; // 0: maxRow()
    int lastCol_ = 0; // 0: maxCol()
    QString fault_;
};

// A workbook of report sheets; `current` is the sheet the window shows and
// the printing prints (0-based).
struct SheetBook {
    std::vector<Sheet> sheets;
    int current = 0;
    bool showTabs = true;

    Sheet& currentSheet() { return sheets.at(static_cast<size_t>(current)); }
    const Sheet& currentSheet() const { return sheets.at(static_cast<size_t>(current)); }
};

// The text of a number under a cell number format (see CellFormat).
QString formatCellNumber(double value, const QString& numberFormat);

// The lines `text` breaks into where none is wider than `room` by `width`:
// at each line feed, and otherwise where a line may end, as the screen
// breaks a wrapped text: between two Chinese characters or after a blank or
// a dash, never inside a word or a number with its signs ("C30", "HRB400",
// "础,C30", "42.5"); a piece wider than a line by itself is broken between
// its characters (and `split`, when given, set). Blanks at the end of a line
// that breaks are dropped.
QStringList breakIntoLines(const QString& text, double room, const std::function<double(const QString&)>& width,
                           bool* split = nullptr);

} // namespace reports
