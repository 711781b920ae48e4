/*
 * Holds a report as a grid of rows and cells that grows as it is written, and answers what a cell
 * shows, how large it is and which block it is merged into. Writers reach a cell through cell(),
 * which extends the grid or notes a fault; readers use findCell(), which never extends it and
 * gives nullptr for a cell not stored. A fault does not stop a fill: the first one stays in
 * fault_, and the caller learns of it from check() or fault(). Inserting or deleting rows shifts
 * the stored rows, the merged ranges, the print area, the title rows and a set last row together.
 */
#include "reports/sheet.h"

#include "common/numtext.h"

#include <QRegularExpression>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace reports {

namespace {

// A column of letters ("A", "AB") as its 1-based number; 0 when not letters.
int columnNumber(const QString& letters)
{
    // The limit of two letters keeps the result at 702 ("ZZ") or below.
    if (letters.isEmpty() || letters.size() > 2)
        return 0;
    int n = 0;
    for (QChar ch : letters) {
        const char c = ch.toUpper().toLatin1();
        if (c < 'A' || c > 'Z')
            return 0;
        // Letters are digits 1 to 26 with no zero, so "AB" gives 1 * 26 + 2 = 28.
        n = n * 26 + (c - 'A' + 1);
    }
    return n;
}

// Reads one corner such as "b3" (row 3, column 2); either letter case and blanks around the text
// are accepted. The outputs may already be written when it returns false, as for "A0", so use them
// only on true.
bool parseCell(const QString& text, int& row, int& col)
{
    static const QRegularExpression pattern(QStringLiteral("^([A-Za-z]{1,2})([0-9]{1,6})$"));
    const QRegularExpressionMatch m = pattern.match(text.trimmed());
    if (!m.hasMatch())
        return false;
    col = columnNumber(m.captured(1));
    row = m.captured(2).toInt();
    return col > 0 && row > 0;
}

// Puts a comma between each three digits of the integer part, working on text that is already
// rounded.
QString groupThousands(const QString& text)
{
    const qsizetype sign = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    qsizetype end = text.indexOf(QLatin1Char('.'));
    if (end < 0)
        end = text.size();
    QString out = text;
    // Going from right to left keeps the positions still to come valid after each insertion. For
    // "-1234567.89" the commas go in at 5 and then 2, giving "-1,234,567.89"; stopping above
    // `sign` keeps "-123" from becoming "-,123".
    for (qsizetype i = end - 3; i > sign; i -= 3)
        out.insert(i, QLatin1Char(','));
    return out;
}

} // namespace

// A single cell becomes a range whose two corners are equal. Two cells must be given as top-left
// and then bottom-right: "C5:A1" is refused, not turned round.
std::optional<CellRange> CellRange::parse(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(':'));
    CellRange range;
    if (parts.size() == 1 && parseCell(parts[0], range.row1, range.col1)) {
        range.row2 = range.row1;
        range.col2 = range.col1;
        return range;
    }
    if (parts.size() == 2 && parseCell(parts[0], range.row1, range.col1)
        && parseCell(parts[1], range.row2, range.col2) && range.row2 >= range.row1 && range.col2 >= range.col1)
        return range;
    return std::nullopt;
}

QString CellRange::toString() const
{
    const QString first = columnName(col1) + QString::number(row1);
    if (row1 == row2 && col1 == col2)
        return first;
    return first + QLatin1Char(':') + columnName(col2) + QString::number(row2);
}

// The column is lowered by one before each division because the letters have no zero: 26 gives "Z"
// and 28 gives "AB". A column of 0 or less gives an empty name. Columns above 702 get three
// letters, which CellRange::parse does not read back.
QString columnName(int col)
{
    QString name;
    while (col > 0) {
        const int digit = (col - 1) % 26;
        name.prepend(QLatin1Char(static_cast<char>('A' + digit)));
        col = (col - 1) / 26;
    }
    return name;
}

bool CellFormat::general() const
{
    return numberFormat.isEmpty() || numberFormat.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0;
}

// Reads only three things from the format: a percent sign, the number of decimals and a comma
// before the point. Other characters are ignored, not shown.
QString formatCellNumber(double value, const QString& numberFormat)
{
    if (numberFormat.isEmpty() || numberFormat.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0)
        return num::generalText(value);
    const bool percent = numberFormat.contains(QLatin1Char('%'));
    // The scaling must come before the rounding, so that the decimals count on the percentage:
    // 0.125 under "0.0%" is formatted as 12.5 with one decimal.
    if (percent)
        value *= 100;
    const qsizetype point = numberFormat.indexOf(QLatin1Char('.'));
    int decimals = 0;
    if (point >= 0) {
        // Counting stops at the first character that is not a digit place, so "0.00_ " has two
        // decimals. A "#" counts like a "0", so "0.##" also shows two.
        for (qsizetype i = point + 1; i < numberFormat.size(); ++i) {
            const QChar ch = numberFormat.at(i);
            if (ch != QLatin1Char('0') && ch != QLatin1Char('#'))
                break;
            ++decimals;
        }
    }
    const QString integerPart = point >= 0 ? numberFormat.left(point) : numberFormat;
    QString text = num::format(value, decimals);
    if (integerPart.contains(QLatin1Char(',')))
        text = groupThousands(text);
    if (percent)
        text += QLatin1Char('%');
    return text;
}

// ----- Sheet ------------------------------------------------------------------

Sheet::Sheet(QString sheetName) : name(std::move(sheetName)) {}

// Keeps the first fault only; later ones are dropped. Callers may therefore note a general message
// after checkRow() or checkCol() has noted a more exact one.
void Sheet::noteFault(const QString& text)
{
    if (fault_.isEmpty())
        fault_ = text;
}

bool Sheet::checkRow(int row, const char* what)
{
    if (row >= 1 && row <= kMaxSheetRows)
        return true;
    noteFault(QStringLiteral("%1: row %2 lies outside the sheet (rows 1 to %3)")
                  .arg(QLatin1String(what))
                  .arg(row)
                  .arg(kMaxSheetRows));
    return false;
}

bool Sheet::checkCol(int col, const char* what)
{
    if (col >= 1 && col <= kMaxSheetCols)
        return true;
    noteFault(QStringLiteral("%1: column %2 lies outside the sheet (columns 1 to %3)")
                  .arg(QLatin1String(what))
                  .arg(col)
                  .arg(kMaxSheetCols));
    return false;
}

// Turns a noted fault into a failure that carries the sheet's name and the fault for the log, with
// a separate text for the user. Nothing here clears the fault, so a sheet that has one keeps
// failing.
Status Sheet::check(const QString& operation) const
{
    if (fault_.isEmpty())
        return Status::success();
    return Status::failure(operation, QStringLiteral("sheet \"%1\": %2").arg(name, fault_))
        .withUserText(QStringLiteral("报表生成出错，报表未能输出。"));
}

// Every write of a value or format gets its cell here. Rows and cells are extended as far as
// needed, so the returned pointer holds only until the sheet next grows or its rows are moved.
Sheet::Cell* Sheet::cell(int row, int col)
{
    if (row < 1 || row > kMaxSheetRows || col < 1 || col > kMaxSheetCols) {
        noteFault(QStringLiteral("cell (%1, %2) lies outside the sheet").arg(row).arg(col));
        return nullptr;
    }
    // Writing to row 5 of an empty sheet also creates rows 1 to 4, which hold no cells and do not
    // count in maxRow().
    if (rows_.size() < static_cast<size_t>(row))
        rows_.resize(static_cast<size_t>(row));
    std::vector<Cell>& cells = rows_[static_cast<size_t>(row - 1)].cells;
    if (cells.size() < static_cast<size_t>(col)) {
        Cell blank;
        // Filler cells copy the default format as it is now, so a later change of defaultFormat
        // does not reach them. They are not marked as formatted, which keeps them out of maxRow()
        // and maxCol().
        blank.format = defaultFormat;
        cells.resize(static_cast<size_t>(col), blank);
    }
    return &cells[static_cast<size_t>(col - 1)];
}

// The upper limits need no test here: a place beyond what is stored is simply not found. No fault
// is noted.
const Sheet::Cell* Sheet::findCell(int row, int col) const
{
    if (row < 1 || col < 1 || rows_.size() < static_cast<size_t>(row))
        return nullptr;
    const std::vector<Cell>& cells = rows_[static_cast<size_t>(row - 1)].cells;
    if (cells.size() < static_cast<size_t>(col))
        return nullptr;
    return &cells[static_cast<size_t>(col - 1)];
}

void Sheet::setText(int row, int col, const QString& text)
{
    if (Cell* c = cell(row, col)) {
        c->kind = Cell::Kind::Text;
        c->text = text;
        c->number = 0;
    }
}

void Sheet::setNumber(int row, int col, double value)
{
    if (Cell* c = cell(row, col)) {
        c->kind = Cell::Kind::Number;
        c->text.clear();
        // Clearing the text above is what turns a former formula cell into a plain number, since
        // formula() returns that text.
        c->number = value;
    }
}

void Sheet::setEntry(int row, int col, const QString& text)
{
    if (text.isEmpty()) {
        // cell() is called for its side effect: clearValue() alone would return quietly for a
        // place outside the sheet, and no fault would be noted.
        if (cell(row, col))
            clearValue(row, col);
        return;
    }
    if (const std::optional<double> value = num::wholeNumber(text)) {
        setNumber(row, col, *value);
        return;
    }
    // "12.5%" as a spreadsheet reads it: the number a hundredth of that.
    const QString trimmed = text.trimmed();
    if (trimmed.endsWith(QLatin1Char('%'))) {
        if (const std::optional<double> value = num::wholeNumber(trimmed.chopped(1))) {
            // "12.5%" is stored as 0.125. The cell's format is left alone, so it shows as a
            // percentage only if its format has a "%".
            setNumber(row, col, *value / 100);
            return;
        }
    }
    setText(row, col, text);
}

void Sheet::setFixed(int row, int col, double value, int decimals)
{
    Cell* c = cell(row, col);
    if (!c)
        return;
    // setNumber() looks up the same cell again, but the cell already exists, so nothing grows and
    // `c` stays valid for the format change below.
    setNumber(row, col, num::roundFmt(value, decimals));
    if (c->format.general()) {
        // With 3 decimals the format becomes "0.000", with none "0".
        c->format.numberFormat = decimals > 0 ? QStringLiteral("0.") + QString(decimals, QLatin1Char('0'))
                                              : QStringLiteral("0");
        c->formatted = true;
    }
}

void Sheet::setFormula(int row, int col, const QString& formula, double value)
{
    if (Cell* c = cell(row, col)) {
        // A formula cell is a number cell whose text holds the formula. Number readers thus see
        // the computed value without a special case, and a plain number cell is known by its empty
        // text.
        c->kind = Cell::Kind::Number;
        c->text = formula;
        c->number = value;
    }
}

void Sheet::clearValue(int row, int col)
{
    // Clearing a cell that was never stored must not extend the sheet or note a fault.
    if (!findCell(row, col))
        return;
    Cell* c = cell(row, col);
    c->kind = Cell::Kind::Blank;
    c->text.clear();
    c->number = 0;
}

bool Sheet::isNumber(int row, int col) const
{
    const Cell* c = findCell(row, col);
    return c && c->kind == Cell::Kind::Number;
}

bool Sheet::isBlank(int row, int col) const
{
    const Cell* c = findCell(row, col);
    return !c || c->kind == Cell::Kind::Blank;
}

// The kind is tested because the same field holds the words of a text cell.
QString Sheet::formula(int row, int col) const
{
    const Cell* c = findCell(row, col);
    return c && c->kind == Cell::Kind::Number ? c->text : QString();
}

double Sheet::number(int row, int col) const
{
    const Cell* c = findCell(row, col);
    return c && c->kind == Cell::Kind::Number ? c->number : 0;
}

QString Sheet::text(int row, int col) const
{
    const Cell* c = findCell(row, col);
    if (!c)
        return QString();
    switch (c->kind) {
    case Cell::Kind::Text: return c->text;
    case Cell::Kind::Number: return formatCellNumber(c->number, c->format.numberFormat);
    case Cell::Kind::Blank: break;
    }
    return QString();
}

// The reference points into the sheet, so copy the format before writing to other cells. A cell
// that is not stored follows defaultFormat as it stands at the time of the call.
const CellFormat& Sheet::format(int row, int col) const
{
    const Cell* c = findCell(row, col);
    return c ? c->format : defaultFormat;
}

void Sheet::setFormat(int row, int col, const CellFormat& format)
{
    if (Cell* c = cell(row, col)) {
        c->format = format;
        c->formatted = true;
    }
}

void Sheet::setFormat(const CellRange& range, const CellFormat& format)
{
    for (int r = range.row1; r <= range.row2; ++r)
        for (int c = range.col1; c <= range.col2; ++c)
            setFormat(r, c, format);
}

// Cells not yet stored are created, so `change` starts from the default format for them. `change`
// must not write to the sheet itself: the cell is used again after the call and may have moved.
void Sheet::updateFormat(const CellRange& range, const std::function<void(CellFormat&)>& change)
{
    for (int r = range.row1; r <= range.row2; ++r) {
        for (int c = range.col1; c <= range.col2; ++c) {
            if (Cell* target = cell(r, c)) {
                change(target->format);
                target->formatted = true;
            }
        }
    }
}

// Replaces the four sides of each cell, so inner lines are drawn as well as the outline. The rest
// of the format is kept.
void Sheet::setBorders(const CellRange& range, int style)
{
    updateFormat(range, [style](CellFormat& f) { f.setAllBorders(style); });
}

int Sheet::rowHeight(int row) const
{
    if (row >= 1 && rows_.size() >= static_cast<size_t>(row)) {
        const Row& r = rows_[static_cast<size_t>(row - 1)];
        // The automatic flag wins over a stored height, which then serves only as the lower limit
        // in autoRowHeight(). A stored height of 0 is a real height; only a negative one means the
        // default.
        if (r.autoHeight)
            return autoRowHeight(row);
        if (r.height >= 0)
            return r.height;
    }
    return defaultRowHeight;
}

void Sheet::setRowHeight(int row, int twips)
{
    if (!checkRow(row, "row height"))
        return;
    if (twips < 0) {
        noteFault(QStringLiteral("row height: %1 twips for row %2").arg(twips).arg(row));
        return;
    }
    if (rows_.size() < static_cast<size_t>(row))
        rows_.resize(static_cast<size_t>(row));
    rows_[static_cast<size_t>(row - 1)].height = twips;
    rows_[static_cast<size_t>(row - 1)].autoHeight = false;
}

void Sheet::setAutoRowHeight(int row)
{
    if (!checkRow(row, "row height"))
        return;
    if (rows_.size() < static_cast<size_t>(row))
        rows_.resize(static_cast<size_t>(row));
    // The height is left as it is on purpose: autoRowHeight() takes it as the least height. Only
    // setRowHeight() ends the automatic mode.
    rows_[static_cast<size_t>(row - 1)].autoHeight = true;
}

bool Sheet::isAutoRowHeight(int row) const
{
    return row >= 1 && rows_.size() >= static_cast<size_t>(row) && rows_[static_cast<size_t>(row - 1)].autoHeight;
}

namespace {

// The pieces of a paragraph between the places a line may end.
QStringList linePieces(const QString& paragraph)
{
    // Pieces keep the blanks at their ends, so joining them gives the paragraph back. An empty
    // paragraph gives no pieces.
    QStringList pieces;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, paragraph);
    qsizetype from = 0;
    while (finder.toNextBoundary() != -1) {
        const qsizetype at = finder.position();
        if (at > from)
            pieces.append(paragraph.mid(from, at - from));
        from = at;
    }
    // Keeps whatever follows the last boundary found, so no text can be lost.
    if (from < paragraph.size())
        pieces.append(paragraph.mid(from));
    return pieces;
}

QString withoutTrailingBlanks(QString line)
{
    while (line.endsWith(QLatin1Char(' ')))
        line.chop(1);
    return line;
}

} // namespace

// Fills lines greedily, piece by piece. With room 5 and one unit per character, "ab cd efg" has
// the pieces "ab ", "cd " and "efg" and gives the lines "ab cd" and "efg".
QStringList breakIntoLines(const QString& text, double room, const std::function<double(const QString&)>& width,
                           bool* split)
{
    if (split)
        *split = false;
    QStringList lines;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QString line;
        // Blanks at the end are not measured, so a word that just fits is not pushed to the next
        // line by the blank after it.
        const auto fits = [&](const QString& candidate) { return width(withoutTrailingBlanks(candidate)) <= room; };
        for (const QString& piece : linePieces(paragraph)) {
            if (fits(line + piece)) {
                line += piece;
                continue;
            }
            if (!line.isEmpty()) {
                lines.append(withoutTrailingBlanks(line));
                line.clear();
            }
            if (fits(piece)) {
                line = piece;
                continue;
            }
            if (split)
                *split = true;
            for (QChar ch : piece) {
                // A line takes at least one character even when that is wider than the room;
                // otherwise the text could not be placed. What remains stays open in `line`, so
                // the next piece may join it.
                if (!line.isEmpty() && !fits(line + ch)) {
                    lines.append(withoutTrailingBlanks(line));
                    line.clear();
                }
                line += ch;
            }
        }
        // Added even when empty, so that blank paragraphs keep their line. This last line of a
        // paragraph keeps its trailing blanks, as only a line that breaks loses them.
        lines.append(line);
    }
    return lines;
}

// Lines are counted, not measured: a character of the sheet's default font
// is 256 width units of its column at the default size (in proportion for
// other sizes).
QStringList Sheet::wrappedLines(int row, int col) const
{
    const Cell* c = findCell(row, col);
    if (!c || c->kind == Cell::Kind::Blank)
        return {};
    const QString shown = text(row, col);
    if (!c->format.wrap || c->kind != Cell::Kind::Text)
        return {shown};
    const double defaultSize = defaultFormat.fontSize > 0 ? defaultFormat.fontSize : 10;
    const double size = c->format.fontSize > 0 ? c->format.fontSize : defaultSize;
    // A default column of 2304 units holds 9 characters at size 10, but 9 * 10 / 12 = 7.5 at size
    // 12, cut to 7 below. At least one character is always allowed.
    const double units = colWidth(col) / 256.0 * defaultSize / size;
    return breakIntoLines(shown, std::max(1, static_cast<int>(units)),
                          [](const QString& line) { return static_cast<double>(num::textWidth(line)); });
}

// A line is as high as the sheet's default row for the default font size,
// in proportion for other sizes; the row keeps at least the height it had
// (a row inserted under a form's body row keeps that row's height).
int Sheet::autoRowHeight(int row) const
{
    // The row must be stored already; rowHeight() checks this before calling.
    const Row& r = rows_[static_cast<size_t>(row - 1)];
    const double defaultSize = defaultFormat.fontSize > 0 ? defaultFormat.fontSize : 10;
    int tallest = r.height >= 0 ? r.height : 0;
    for (size_t i = 0; i < r.cells.size(); ++i) {
        const Cell& c = r.cells[i];
        if (c.kind == Cell::Kind::Blank)
            continue;
        const double size = c.format.fontSize > 0 ? c.format.fontSize : defaultSize;
        // With a default row of 255 twips at size 10, a line at size 14 takes 357 twips, and three
        // such lines make the row 1071 high.
        const double lineTwips = defaultRowHeight * size / defaultSize;
        const auto lines = wrappedLines(row, static_cast<int>(i) + 1).size();
        tallest = std::max(tallest, static_cast<int>(static_cast<double>(lines) * lineTwips + 0.5));
    }
    return tallest > 0 ? tallest : defaultRowHeight;
}

int Sheet::colWidth(int col) const
{
    if (col >= 1 && colWidths_.size() >= static_cast<size_t>(col)) {
        const int width = colWidths_[static_cast<size_t>(col - 1)];
        // A negative entry stands for the default width, so setting a negative width puts a column
        // back to the default.
        if (width >= 0)
            return width;
    }
    return defaultColWidth;
}

void Sheet::setColWidth(int col, int units)
{
    if (!checkCol(col, "column width"))
        return;
    if (colWidths_.size() < static_cast<size_t>(col))
        colWidths_.resize(static_cast<size_t>(col), -1);
    colWidths_[static_cast<size_t>(col - 1)] = units;
}

void Sheet::merge(const CellRange& range)
{
    if (!checkRow(range.row1, "merge") || !checkRow(range.row2, "merge") || !checkCol(range.col1, "merge")
        || !checkCol(range.col2, "merge"))
        return;
    // Returns before the overlap test, so asking for a single cell leaves a range that already
    // covers it in place.
    if (range.rowCount() == 1 && range.colCount() == 1)
        return;
    // A new range replaces every range it overlaps, as a spreadsheet does.
    std::erase_if(merges_, [&range](const CellRange& m) {
        // Two blocks overlap when they meet in both rows and columns: merging B2:C3 removes an
        // earlier A1:B2, which shares B2.
        return m.row1 <= range.row2 && range.row1 <= m.row2 && m.col1 <= range.col2 && range.col1 <= m.col2;
    });
    merges_.push_back(range);
}

// The pointer goes into merges_, so it must not be kept across merge(), insertRows() or
// deleteRows().
const CellRange* Sheet::mergeAt(int row, int col) const
{
    for (const CellRange& m : merges_)
        if (m.contains(row, col))
            return &m;
    return nullptr;
}

// Searches from the bottom because stored rows may hold nothing but filler cells, so the number of
// stored rows is no measure.
int Sheet::maxRow() const
{
    for (size_t r = rows_.size(); r > 0; --r)
        for (const Cell& c : rows_[r - 1].cells)
            if (c.kind != Cell::Kind::Blank || c.formatted)
                return static_cast<int>(r);
    return 0;
}

int Sheet::maxCol() const
{
    int last = 0;
    // Each row is searched from its end only down to the last column found so far, as cells
    // further left cannot change the result.
    for (const Row& row : rows_)
        for (size_t c = row.cells.size(); c > static_cast<size_t>(last); --c)
            if (row.cells[c - 1].kind != Cell::Kind::Blank || row.cells[c - 1].formatted) {
                last = static_cast<int>(c);
                break;
            }
    return last;
}

int Sheet::lastRow() const
{
    return lastRow_ > 0 ? lastRow_ : maxRow();
}

int Sheet::lastCol() const
{
    return lastCol_ > 0 ? lastCol_ : maxCol();
}

void Sheet::setLastRow(int row)
{
    if (checkRow(row, "last row"))
        lastRow_ = row;
}

void Sheet::setLastCol(int col)
{
    if (checkCol(col, "last column"))
        lastCol_ = col;
}

namespace {

// A block of rows row1..row2 after `count` rows went in before row `at`: it
// moves down when it starts there or below, and grows when it spans `at`.
void rowsInserted(int& row1, int& row2, int at, int count)
{
    // Three rows inserted before row 5 move a block 5..8 to 8..11 and stretch a block 3..8 to
    // 3..11; a block 1..4 stays.
    if (row1 >= at) {
        row1 += count;
        row2 += count;
    } else if (row2 >= at) {
        row2 += count;
    }
}

// The same block after rows at..last went: what is left of it, moved up;
// false when nothing is left.
bool rowsDeleted(int& row1, int& row2, int at, int last)
{
    // An end that lies in the deleted rows is first moved to the nearest row that remains, then
    // both are shifted. Deleting 4..6 from a block 5..8 leaves old rows 7..8, which become 4..5.
    // On false the block is not changed.
    const int count = last - at + 1;
    const int first = row1 >= at && row1 <= last ? last + 1 : row1;
    const int end = row2 >= at && row2 <= last ? at - 1 : row2;
    if (first > end)
        return false;
    row1 = first < at ? first : first - count;
    row2 = end < at ? end : end - count;
    return true;
}

} // namespace

void Sheet::insertRows(int at, int count)
{
    if (count == 0)
        return;
    // checkRow() must come first, as the room below `at` is worked out only for a valid row. At
    // the last row, one row is the most that can be inserted.
    if (!checkRow(at, "insert rows") || count < 0 || count > kMaxSheetRows - at + 1) {
        noteFault(QStringLiteral("insert rows: %1 rows at row %2").arg(count).arg(at));
        return;
    }
    // Also true when `at` is just below the last stored row, so rows appended there still take its
    // formats. Further down there is nothing stored to move or copy.
    if (rows_.size() >= static_cast<size_t>(at - 1)) {
        Row inserted;
        // The copy includes the automatic-height flag and the marks of formatted cells, so new
        // rows under a formatted row count in maxRow().
        if (at > 1) {
            // The new rows are formatted like the row above them: formats and
            // height, no values.
            inserted = rows_[static_cast<size_t>(at - 2)];
            for (Cell& c : inserted.cells) {
                c.kind = Cell::Kind::Blank;
                c.text.clear();
                c.number = 0;
            }
        }
        rows_.insert(rows_.begin() + (at - 1), static_cast<size_t>(count), inserted);
    }
    for (CellRange& m : merges_)
        rowsInserted(m.row1, m.row2, at, count);
    if (pageSetup.printArea)
        rowsInserted(pageSetup.printArea->row1, pageSetup.printArea->row2, at, count);
    if (pageSetup.titleRow1 > 0)
        rowsInserted(pageSetup.titleRow1, pageSetup.titleRow2, at, count);
    // An unset last row is 0 and so never reaches `at`, which is at least 1; it goes on following
    // maxRow().
    if (lastRow_ >= at)
        lastRow_ = std::min(lastRow_ + count, kMaxSheetRows);
}

void Sheet::deleteRows(int at, int count)
{
    if (count == 0)
        return;
    if (!checkRow(at, "delete rows") || count < 0) {
        noteFault(QStringLiteral("delete rows: %1 rows at row %2").arg(count).arg(at));
        return;
    }
    // The sum is made in a wider type so that a very large count cannot overflow before it is
    // limited to the sheet's last row.
    const int last = static_cast<int>(std::min<long long>(static_cast<long long>(at) + count - 1, kMaxSheetRows));
    if (rows_.size() >= static_cast<size_t>(at)) {
        // Fewer rows may be stored than are deleted, so the erasure ends at the last stored one.
        // The ranges below still use the full `last`.
        const size_t end = std::min(rows_.size(), static_cast<size_t>(last));
        rows_.erase(rows_.begin() + (at - 1), rows_.begin() + static_cast<std::ptrdiff_t>(end));
    }
    std::vector<CellRange> kept;
    for (CellRange m : merges_) {
        // A range cut down to one cell is dropped, which keeps the rule of merge() that single
        // cells are not stored.
        if (rowsDeleted(m.row1, m.row2, at, last) && (m.rowCount() > 1 || m.colCount() > 1))
            kept.push_back(m);
    }
    merges_ = std::move(kept);
    if (pageSetup.printArea && !rowsDeleted(pageSetup.printArea->row1, pageSetup.printArea->row2, at, last))
        pageSetup.printArea.reset();
    if (pageSetup.titleRow1 > 0 && !rowsDeleted(pageSetup.titleRow1, pageSetup.titleRow2, at, last))
        pageSetup.titleRow1 = pageSetup.titleRow2 = 0;
    if (lastRow_ >= at)
        lastRow_ = std::max(lastRow_ - std::min(count, lastRow_ - at + 1), at - 1);
}

} // namespace reports
