#include "estimate/ui/editorlinemodel.h"

#include "common/ui/cjkfont.h"
#include "estimate/tableeditor.h"

#include <QHeaderView>
#include <QTableView>

namespace {

constexpr int kColumns = 7;

} // namespace

EditorLineModel::EditorLineModel(const editor::TableEditor& editor, QObject* parent)
    : QAbstractTableModel(parent), editor_(editor)
{
}

int EditorLineModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : editor_.lineCount();
}

int EditorLineModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kColumns;
}

QVariant EditorLineModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= editor_.lineCount())
        return QVariant();
    if (role == Qt::DisplayRole)
        return editor_.cellText(index.row() + 1, index.column());
    // Consumption, price and amount stand right-aligned.
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignVCenter | (index.column() >= 4 ? Qt::AlignRight : Qt::AlignLeft));
    return QVariant();
}

QVariant EditorLineModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return QVariant();
    if (role == Qt::DisplayRole)
        return editor_.columnCaption(section);
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignVCenter | (section >= 4 ? Qt::AlignRight : Qt::AlignLeft));
    return QVariant();
}

void EditorLineModel::reload()
{
    beginResetModel();
    endResetModel();
}

QTableView* makeLineGrid(QAbstractItemModel* model, std::initializer_list<int> columnTwips, int minHeightTwips,
                         QWidget* parent)
{
    auto* grid = new QTableView(parent);
    grid->setObjectName(QStringLiteral("Grid1"));
    grid->setModel(model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(twipsToPixels(300));
    int width = 0;
    int c = 0;
    for (int twips : columnTwips) {
        grid->setColumnWidth(c++, twipsToPixels(twips));
        width += twipsToPixels(twips);
    }
    grid->setMinimumSize(width + 24, twipsToPixels(minHeightTwips));
    return grid;
}
