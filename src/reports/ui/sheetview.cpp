#include "reports/ui/sheetview.h"

#include "common/ui/cjkfont.h"
#include "reports/sheet.h"
#include "reports/sheetrenderer.h"
#include "reports/ui/printersurface.h"

#include <QAbstractTableModel>
#include <QFontMetrics>
#include <QHash>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace reports {

int rowPixels(int twips)
{
    return twipsToPixels(twips);
}

int columnPixels(int units)
{
    constexpr double kUnitsPerMm = 143.135;
    constexpr double kPixelsPerMm = 96 / 25.4;
    return static_cast<int>(units / kUnitsPerMm * kPixelsPerMm + 0.5);
}

// One sheet as a table: a cell's text as shown, its font and alignment.
class SheetTableModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setSheet(const Sheet* sheet)
    {
        beginResetModel();
        sheet_ = sheet;
        rows_ = sheet ? std::max(sheet->lastRow(), 1) : 0;
        cols_ = sheet ? std::max(sheet->lastCol(), 1) : 0;
        across_.clear();
        acrossEnd_.clear();
        fitted_.clear();
        endResetModel();
    }
    // A text shown in a smaller size than its format's, so that it fits its
    // cell as the printout fits it.
    void setFittedSize(int row, int col, double points) { fitted_.insert(key(row, col), points); }
    // A run of cells centred across: its first cell shows the run's text.
    void setAcross(int row, int firstCol, int lastCol, int textCol)
    {
        across_.insert(key(row, firstCol), textCol);
        acrossEnd_.insert(key(row, firstCol), lastCol);
    }
    // The block a shown cell stands for: its merged range, its run, or itself.
    CellRange blockAt(int row, int col) const
    {
        if (const CellRange* merged = sheet_ ? sheet_->mergeAt(row, col) : nullptr)
            return *merged;
        return CellRange{row, col, row, acrossEnd_.value(key(row, col), col)};
    }
    const Sheet* sheet() const { return sheet_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : rows_; }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : cols_;
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!sheet_ || !index.isValid())
            return QVariant();
        const int row = index.row() + 1;
        const int shownCol = index.column() + 1;
        const int col = across_.value(key(row, shownCol), shownCol);
        const CellFormat& f = sheet_->format(row, col);
        switch (role) {
        case Qt::DisplayRole:
            // A wrapped text of a row that follows its content shows the
            // lines the row was made high for, broken where the printout
            // breaks them.
            if (f.wrap && sheet_->isAutoRowHeight(row))
                return sheet_->wrappedLines(row, col).join(QLatin1Char('\n'));
            return sheet_->text(row, col);
        case Qt::FontRole: {
            QFont font = fontOf(f);
            if (const auto fitted = fitted_.constFind(key(row, shownCol)); fitted != fitted_.constEnd())
                font.setPointSizeF(*fitted);
            return font;
        }
        case Qt::TextAlignmentRole: return QVariant::fromValue(alignment(f, sheet_->isNumber(row, col)));
        default: break;
        }
        return QVariant();
    }

    static QFont fontOf(const CellFormat& f)
    {
        QFont font(printFamily(f.fontName));
        font.setPointSize(f.fontSize);
        font.setBold(f.bold);
        return font;
    }

    // A text spilling into the empty cells on its right, as a spreadsheet shows it.
    void setOverflow(int row, int firstCol, int lastCol) { acrossEnd_.insert(key(row, firstCol), lastCol); }

private:
    static Qt::Alignment alignment(const CellFormat& f, bool number)
    {
        Qt::Alignment horizontal = number ? Qt::AlignRight : Qt::AlignLeft;
        if (f.align == HAlign::Left)
            horizontal = Qt::AlignLeft;
        else if (f.align == HAlign::Center || f.align == HAlign::CenterAcross)
            horizontal = Qt::AlignHCenter;
        else if (f.align == HAlign::Right)
            horizontal = Qt::AlignRight;
        Qt::Alignment vertical = Qt::AlignVCenter;
        if (f.valign == VAlign::Top)
            vertical = Qt::AlignTop;
        else if (f.valign == VAlign::Bottom)
            vertical = Qt::AlignBottom;
        return horizontal | vertical;
    }

    static quint64 key(int row, int col) { return (static_cast<quint64>(row) << 32) | static_cast<quint32>(col); }

    const Sheet* sheet_ = nullptr;
    int rows_ = 0;
    int cols_ = 0;
    QHash<quint64, int> across_;
    QHash<quint64, int> acrossEnd_;
    QHash<quint64, double> fitted_;
};

namespace {

// Paints the cell as usual, then its borders; a merged range takes its left
// and top edges from its top-left cell, its right edge from its top-right
// cell and its bottom edge from its bottom-left cell.
class BorderDelegate : public QStyledItemDelegate {
public:
    BorderDelegate(SheetTableModel* model, QObject* parent) : QStyledItemDelegate(parent), model_(model) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem item = option;
        item.state &= ~QStyle::State_HasFocus;
        const CellFormat& f = formatAt(index.row() + 1, index.column() + 1);
        // A wrapped text of a row that follows its content comes in its
        // lines already (the model's), which are not broken again.
        const Sheet* shown = model_->sheet();
        if (f.wrap && !(shown && shown->isAutoRowHeight(index.row() + 1)))
            item.features |= QStyleOptionViewItem::WrapText;
        QStyledItemDelegate::paint(painter, item, index);

        const Sheet* sheet = model_->sheet();
        if (!sheet)
            return;
        const CellRange range = model_->blockAt(index.row() + 1, index.column() + 1);
        const QRect r = option.rect;
        painter->save();
        const auto line = [painter](int style, QPoint a, QPoint b) {
            if (style == kBorderNone)
                return;
            painter->setPen(QPen(Qt::black, style == kBorderThin ? 1 : 2));
            painter->drawLine(a, b);
        };
        line(formatAt(range.row1, range.col1).border(Side::Left), r.topLeft(), r.bottomLeft());
        line(formatAt(range.row1, range.col1).border(Side::Top), r.topLeft(), r.topRight());
        line(formatAt(range.row1, range.col2).border(Side::Right), r.topRight(), r.bottomRight());
        line(formatAt(range.row2, range.col1).border(Side::Bottom), r.bottomLeft(), r.bottomRight());
        painter->restore();
    }

private:
    const CellFormat& formatAt(int row, int col) const
    {
        static const CellFormat none;
        const Sheet* sheet = model_->sheet();
        return sheet ? sheet->format(row, col) : none;
    }

    SheetTableModel* model_;
};

} // namespace

SheetView::SheetView(QWidget* parent) : QWidget(parent)
{
    model_ = new SheetTableModel(this);
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("sheetGrid"));
    grid_->setModel(model_);
    grid_->setItemDelegate(new BorderDelegate(model_, grid_));
    grid_->horizontalHeader()->hide();
    grid_->verticalHeader()->hide();
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setWordWrap(false);
    grid_->setStyleSheet(QStringLiteral("QTableView { background: white; gridline-color: #c0c0c0; }"));

    tabs_ = new QTabBar(this);
    tabs_->setObjectName(QStringLiteral("sheetTabs"));
    tabs_->setShape(QTabBar::RoundedSouth);
    tabs_->setExpanding(false);
    connect(tabs_, &QTabBar::currentChanged, this, [this](int index) {
        if (index >= 0 && index != sheet_)
            showSheet(index);
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(grid_, 1);
    layout->addWidget(tabs_, 0, Qt::AlignLeft);
}

SheetView::~SheetView() = default;

void SheetView::setBook(const SheetBook* book)
{
    book_ = book;
    sheet_ = book ? book->current : 0;
    refresh();
}

void SheetView::refresh()
{
    const QSignalBlocker blocker(tabs_);
    while (tabs_->count() > 0)
        tabs_->removeTab(0);
    if (book_) {
        for (size_t i = 0; i < book_->sheets.size(); ++i) {
            const QString name = book_->sheets[i].name;
            tabs_->addTab(name.isEmpty() ? QString::number(i + 1) : name);
        }
        tabs_->setVisible(book_->showTabs && book_->sheets.size() > 1);
    } else {
        tabs_->hide();
    }
    showSheet(sheet_);
}

int SheetView::currentSheet() const
{
    return sheet_;
}

void SheetView::setCurrentSheet(int index)
{
    showSheet(index);
}

void SheetView::showSheet(int index)
{
    const bool valid = book_ && index >= 0 && static_cast<size_t>(index) < book_->sheets.size();
    sheet_ = valid ? index : 0;
    const Sheet* sheet = valid ? &book_->sheets[static_cast<size_t>(index)] : nullptr;
    grid_->clearSpans();
    model_->setSheet(sheet);
    {
        const QSignalBlocker blocker(tabs_);
        tabs_->setCurrentIndex(sheet_);
    }
    if (!sheet)
        return;
    grid_->setShowGrid(sheet->showGridLines);
    // A row is at least as high as the text of its largest font: a title
    // row of the form is not cut off at its top.
    for (int r = 0; r < model_->rowCount(); ++r) {
        int height = rowPixels(sheet->rowHeight(r + 1));
        for (int c = 0; c < model_->columnCount(); ++c) {
            if (sheet->isBlank(r + 1, c + 1) || sheet->format(r + 1, c + 1).wrap)
                continue;
            const QFont font = model_->index(r, c).data(Qt::FontRole).value<QFont>();
            height = std::max(height, QFontMetrics(font).height() + 2);
        }
        grid_->setRowHeight(r, height);
    }
    for (int c = 0; c < model_->columnCount(); ++c)
        grid_->setColumnWidth(c, columnPixels(sheet->colWidth(c + 1)));
    for (const CellRange& m : sheet->merges())
        grid_->setSpan(m.row1 - 1, m.col1 - 1, m.rowCount(), m.colCount());
    // Neighbouring cells of a row centred across show as one, with the text
    // of the run's first cell that has one.
    for (int r = 1; r <= model_->rowCount(); ++r) {
        for (int c = 1; c <= model_->columnCount();) {
            int end = c;
            while (end <= model_->columnCount() && sheet->format(r, end).align == HAlign::CenterAcross
                   && !sheet->mergeAt(r, end))
                ++end;
            if (end - c > 1) {
                int textCol = c;
                while (textCol < end - 1 && sheet->isBlank(r, textCol))
                    ++textCol;
                model_->setAcross(r, c, end - 1, textCol);
                grid_->setSpan(r - 1, c - 1, 1, end - c);
            }
            c = std::max(end, c + 1);
        }
    }
    widenForTexts(*sheet);
    fitTexts(*sheet);
    if (valid)
        emit currentSheetChanged(sheet_);
}

namespace {

// The screen metrics of the fonts a sheet's formats name, each made once.
class FormatMetrics {
public:
    const QFontMetrics& of(const CellFormat& f)
    {
        const QString key = f.fontName + QLatin1Char('|') + QString::number(f.fontSize) + (f.bold ? "b" : "");
        auto found = metrics_.find(key);
        if (found == metrics_.end())
            found = metrics_.insert(key, QFontMetrics(SheetTableModel::fontOf(f)));
        return *found;
    }

private:
    QHash<QString, QFontMetrics> metrics_;
};

} // namespace

// The design's widths hold wherever the screen's fonts fit them; a column
// widens only for a text that would be cut in it and cannot run on over its
// neighbours: a number, or a text centred or right-aligned, in one column
// (a block merged down one column counts, by its first cell), and the lines
// of a wrapped text in a row that follows its content.
void SheetView::widenForTexts(const Sheet& sheet)
{
    // The item view's padding on the two sides of a cell's text.
    constexpr int kPadding = 8;
    FormatMetrics metrics;
    const int rows = model_->rowCount();
    const int cols = model_->columnCount();
    for (int r = 1; r <= rows; ++r) {
        for (int c = 1; c <= cols; ++c) {
            const CellFormat& f = sheet.format(r, c);
            const bool lines = f.wrap && sheet.isAutoRowHeight(r);
            if (sheet.isBlank(r, c) || (f.wrap && !lines) || grid_->columnSpan(r - 1, c - 1) > 1)
                continue;
            if (const CellRange* merged = sheet.mergeAt(r, c); merged && (merged->colCount() > 1 || merged->row1 != r))
                continue;
            const bool runsOn = f.align == HAlign::General || f.align == HAlign::Left;
            if (!sheet.isNumber(r, c) && runsOn && !lines)
                continue;
            int wanted = 0;
            for (const QString& line : lines ? sheet.wrappedLines(r, c) : QStringList{sheet.text(r, c)})
                wanted = std::max(wanted, metrics.of(f).horizontalAdvance(line) + kPadding);
            if (wanted > grid_->columnWidth(c - 1))
                grid_->setColumnWidth(c - 1, wanted);
        }
    }
}

// What the sheet's sizes cannot say for the screen's fonts: a row of
// automatic height is made as high as its wrapped lines need in the face that
// shows them, and a text wider than its cell runs on over the empty cells to
// its right (left-aligned texts that do not wrap, outside merged ranges).
void SheetView::fitTexts(const Sheet& sheet)
{
    FormatMetrics metrics;
    const auto metricsOf = [&metrics](const CellFormat& f) -> const QFontMetrics& { return metrics.of(f); };
    const int rows = model_->rowCount();
    const int cols = model_->columnCount();
    for (int r = 1; r <= rows; ++r) {
        if (sheet.isAutoRowHeight(r)) {
            int needed = 0;
            for (int c = 1; c <= cols; ++c) {
                const auto lines = sheet.wrappedLines(r, c).size();
                if (lines > 1)
                    needed = std::max(needed, static_cast<int>(lines) * metricsOf(sheet.format(r, c)).lineSpacing() + 6);
            }
            if (needed > grid_->rowHeight(r - 1))
                grid_->setRowHeight(r - 1, needed);
        }
        for (int c = 1; c < cols; ++c) {
            const CellFormat& f = sheet.format(r, c);
            if (sheet.isBlank(r, c) || sheet.isNumber(r, c) || f.wrap || sheet.mergeAt(r, c)
                || (f.align != HAlign::General && f.align != HAlign::Left) || grid_->columnSpan(r - 1, c - 1) > 1)
                continue;
            const int wanted = metricsOf(f).horizontalAdvance(sheet.text(r, c)) + 6;
            int width = grid_->columnWidth(c - 1);
            int end = c;
            while (width < wanted && end < cols && sheet.isBlank(r, end + 1) && !sheet.mergeAt(r, end + 1)
                   && sheet.format(r, end + 1).align != HAlign::CenterAcross) {
                ++end;
                width += grid_->columnWidth(end - 1);
            }
            if (end > c) {
                model_->setOverflow(r, c, end);
                grid_->setSpan(r - 1, c - 1, 1, end - c + 1);
                c = end;
            }
        }
    }
    shrinkToFit(sheet);
}

// A text of one line that is still wider than the cell (or the cells) it
// shows in is set in a smaller size, half a point at a time down to the
// smallest the printout uses, as the printout sets it: the screen shows it
// whole where the paper does, not cut with "…".
void SheetView::shrinkToFit(const Sheet& sheet)
{
    constexpr int kPadding = 8; // the item view's padding on the two sides of a cell's text
    const int rows = model_->rowCount();
    const int cols = model_->columnCount();
    for (int r = 1; r <= rows; ++r) {
        for (int c = 1; c <= cols; ++c) {
            const QModelIndex index = model_->index(r - 1, c - 1);
            const QString text = index.data(Qt::DisplayRole).toString();
            if (text.isEmpty() || text.contains(QLatin1Char('\n')) || sheet.format(r, c).wrap)
                continue;
            int width = 0;
            for (int k = 0; k < grid_->columnSpan(r - 1, c - 1); ++k)
                width += grid_->columnWidth(c - 1 + k);
            QFont font = index.data(Qt::FontRole).value<QFont>();
            double points = font.pointSizeF();
            bool shrunk = false;
            while (QFontMetrics(font).horizontalAdvance(text) + kPadding > width && points > kMinFitPoints) {
                points = std::max(points - kFitStepPoints, kMinFitPoints);
                font.setPointSizeF(points);
                shrunk = true;
            }
            if (shrunk)
                model_->setFittedSize(r, c, points);
        }
    }
}

} // namespace reports
