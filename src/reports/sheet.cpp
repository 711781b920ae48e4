#include "reports/sheet.h"

#include "common/numtext.h"

#include <QRegularExpression>

#include <algorithm>

namespace reports {

namespace {

// A column of letters ("A", "AB") as its 1-based number; 0 when not letters.
int columnNumber(const QString& letters)
{
    if (letters.isEmpty() || letters.size() > 2)
        return 0;
    int n = 0;
    for (QChar ch : letters) {
        const char c = ch.toUpper().toLatin1();
        if (c < 'A' || c > 'Z')
            return 0;
        n = n * 26 + (c - 'A' + 1);
    }
    return n;
}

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

QString groupThousands(const QString& text)
{
    const qsizetype sign = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    qsizetype end = text.indexOf(QLatin1Char('.'));
    if (end < 0)
        end = text.size();
    QString out = text;
    for (qsizetype i = end - 3; i > sign; i -= 3)
        out.insert(i, QLatin1Char(','));
    return out;
}

} // namespace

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

QString formatCellNumber(double value, const QString& numberFormat)
{
    if (numberFormat.isEmpty() || numberFormat.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0)
        return num::generalText(value);
    const qsizetype point = numberFormat.indexOf(QLatin1Char('.'));
    int decimals = 0;
    if (point >= 0) {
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
    return text;
}

// ----- Sheet ------------------------------------------------------------------

Sheet::Sheet(QString sheetName) : name(std::move(sheetName)) {}

Sheet::Cell& Sheet::cell(int row, int col)
{
    Q_ASSERT(row >= 1 && col >= 1);
    if (rows_.size() < static_cast<size_t>(row))
        rows_.resize(static_cast<size_t>(row));
    std::vector<Cell>& cells = rows_[static_cast<size_t>(row - 1)].cells;
    if (cells.size() < static_cast<size_t>(col)) {
        Cell blank;
        blank.format = defaultFormat;
        cells.resize(static_cast<size_t>(col), blank);
    }
    return cells[static_cast<size_t>(col - 1)];
}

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
    Cell& c = cell(row, col);
    c.kind = Cell::Kind::Text;
    c.text = text;
    c.number = 0;
}

void Sheet::setNumber(int row, int col, double value)
{
    Cell& c = cell(row, col);
    c.kind = Cell::Kind::Number;
    c.text.clear();
    c.number = value;
}

void Sheet::setEntry(int row, int col, const QString& text)
{
    if (const std::optional<double> value = num::wholeNumber(text))
        setNumber(row, col, *value);
    else
        setText(row, col, text);
}

void Sheet::clearValue(int row, int col)
{
    if (findCell(row, col)) {
        Cell& c = cell(row, col);
        c.kind = Cell::Kind::Blank;
        c.text.clear();
        c.number = 0;
    }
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

const CellFormat& Sheet::format(int row, int col) const
{
    const Cell* c = findCell(row, col);
    return c ? c->format : defaultFormat;
}

void Sheet::setFormat(int row, int col, const CellFormat& format)
{
    Cell& c = cell(row, col);
    c.format = format;
    c.formatted = true;
}

void Sheet::setFormat(const CellRange& range, const CellFormat& format)
{
    for (int r = range.row1; r <= range.row2; ++r)
        for (int c = range.col1; c <= range.col2; ++c)
            setFormat(r, c, format);
}

void Sheet::updateFormat(const CellRange& range, const std::function<void(CellFormat&)>& change)
{
    for (int r = range.row1; r <= range.row2; ++r) {
        for (int c = range.col1; c <= range.col2; ++c) {
            Cell& target = cell(r, c);
            change(target.format);
            target.formatted = true;
        }
    }
}

void Sheet::setBorders(const CellRange& range, int style)
{
    updateFormat(range, [style](CellFormat& f) { f.setAllBorders(style); });
}

int Sheet::rowHeight(int row) const
{
    if (row >= 1 && rows_.size() >= static_cast<size_t>(row)) {
        const int height = rows_[static_cast<size_t>(row - 1)].height;
        if (height >= 0)
            return height;
    }
    return defaultRowHeight;
}

void Sheet::setRowHeight(int row, int twips)
{
    if (rows_.size() < static_cast<size_t>(row))
        rows_.resize(static_cast<size_t>(row));
    rows_[static_cast<size_t>(row - 1)].height = twips;
}

int Sheet::colWidth(int col) const
{
    if (col >= 1 && colWidths_.size() >= static_cast<size_t>(col)) {
        const int width = colWidths_[static_cast<size_t>(col - 1)];
        if (width >= 0)
            return width;
    }
    return defaultColWidth;
}

void Sheet::setColWidth(int col, int units)
{
    if (colWidths_.size() < static_cast<size_t>(col))
        colWidths_.resize(static_cast<size_t>(col), -1);
    colWidths_[static_cast<size_t>(col - 1)] = units;
}

void Sheet::merge(const CellRange& range)
{
    if (range.rowCount() == 1 && range.colCount() == 1)
        return;
    // A new range replaces every range it overlaps, as a spreadsheet does.
    std::erase_if(merges_, [&range](const CellRange& m) {
        return m.row1 <= range.row2 && range.row1 <= m.row2 && m.col1 <= range.col2 && range.col1 <= m.col2;
    });
    merges_.push_back(range);
}

const CellRange* Sheet::mergeAt(int row, int col) const
{
    for (const CellRange& m : merges_)
        if (m.contains(row, col))
            return &m;
    return nullptr;
}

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
    for (const Row& row : rows_)
        for (size_t c = row.cells.size(); c > static_cast<size_t>(last); --c)
            if (row.cells[c - 1].kind != Cell::Kind::Blank || row.cells[c - 1].formatted) {
                last = static_cast<int>(c);
                break;
            }
    return last;
}

void Sheet::insertRows(int at, int count)
{
    if (at < 1 || count < 1)
        return;
    if (rows_.size() >= static_cast<size_t>(at - 1)) {
        Row inserted;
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
    for (CellRange& m : merges_) {
        if (m.row1 >= at) {
            m.row1 += count;
            m.row2 += count;
        } else if (m.row2 >= at) {
            m.row2 += count;
        }
    }
}

void Sheet::deleteRows(int at, int count)
{
    if (at < 1 || count < 1)
        return;
    const int last = at + count - 1;
    if (rows_.size() >= static_cast<size_t>(at)) {
        const size_t end = std::min(rows_.size(), static_cast<size_t>(last));
        rows_.erase(rows_.begin() + (at - 1), rows_.begin() + static_cast<std::ptrdiff_t>(end));
    }
    // A row that survives keeps its number above the deleted block and moves
    // up by `count` below it.
    const auto moved = [at, last, count](int row) { return row < at ? row : row - count; };
    std::vector<CellRange> kept;
    for (CellRange m : merges_) {
        const int first = m.row1 >= at && m.row1 <= last ? last + 1 : m.row1;
        const int end = m.row2 >= at && m.row2 <= last ? at - 1 : m.row2;
        if (first > end)
            continue;
        m.row1 = moved(first);
        m.row2 = moved(end);
        if (m.rowCount() > 1 || m.colCount() > 1)
            kept.push_back(m);
    }
    merges_ = std::move(kept);
}

} // namespace reports
