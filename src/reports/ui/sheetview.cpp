#include "reports/ui/sheetview.h"

#include "common/ui/cjkfont.h"
#include "reports/sheet.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTableView>
#include <QVBoxLayout>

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
        rows_ = sheet ? std::max(sheet->maxRow(), 1) : 0;
        cols_ = sheet ? std::max(sheet->maxCol(), 1) : 0;
        endResetModel();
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
        const int col = index.column() + 1;
        const CellFormat& f = sheet_->format(row, col);
        switch (role) {
        case Qt::DisplayRole: return sheet_->text(row, col);
        case Qt::FontRole: {
            QFont font(fontFamily(f.fontName));
            font.setPointSize(f.fontSize);
            font.setBold(f.bold);
            return font;
        }
        case Qt::TextAlignmentRole: return QVariant::fromValue(alignment(f, sheet_->isNumber(row, col)));
        default: break;
        }
        return QVariant();
    }

private:
    static QString fontFamily(const QString& name)
    {
        // The sheets name Chinese faces that may not be installed here.
        return name == QStringLiteral("宋体") || name == QStringLiteral("黑体") ? songtiFamily() : name;
    }
    static Qt::Alignment alignment(const CellFormat& f, bool number)
    {
        Qt::Alignment horizontal = number ? Qt::AlignRight : Qt::AlignLeft;
        if (f.align == HAlign::Left)
            horizontal = Qt::AlignLeft;
        else if (f.align == HAlign::Center)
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

    const Sheet* sheet_ = nullptr;
    int rows_ = 0;
    int cols_ = 0;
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
        if (f.wrap)
            item.features |= QStyleOptionViewItem::WrapText;
        QStyledItemDelegate::paint(painter, item, index);

        const Sheet* sheet = model_->sheet();
        if (!sheet)
            return;
        CellRange range{index.row() + 1, index.column() + 1, index.row() + 1, index.column() + 1};
        if (const CellRange* merged = sheet->mergeAt(range.row1, range.col1))
            range = *merged;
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
    for (int r = 0; r < model_->rowCount(); ++r)
        grid_->setRowHeight(r, rowPixels(sheet->rowHeight(r + 1)));
    for (int c = 0; c < model_->columnCount(); ++c)
        grid_->setColumnWidth(c, columnPixels(sheet->colWidth(c + 1)));
    for (const CellRange& m : sheet->merges())
        grid_->setSpan(m.row1 - 1, m.col1 - 1, m.rowCount(), m.colCount());
    if (valid)
        emit currentSheetChanged(sheet_);
}

} // namespace reports
