#pragma once

#include <QAbstractTableModel>

#include <initializer_list>

class QTableView;

namespace editor {
class TableEditor;
}

// The lines of the table open in the editor as a grid: one row per line, the
// seven columns of the editor's grid with their captions in the header. The
// texts come from the editor engine; the window reloads the model after each
// step.
class EditorLineModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit EditorLineModel(const editor::TableEditor& editor, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Everything shown anew: the lines, their texts and the captions.
    void reload();

private:
    const editor::TableEditor& editor_;
};

// The line grid "Grid1" of the table editors: whole rows, one chosen at a
// time, nothing edited in place, no row numbers, rows 300 twips high, the
// columns at their widths in twips; as wide as its columns and at least
// `minHeightTwips` high.
QTableView* makeLineGrid(QAbstractItemModel* model, std::initializer_list<int> columnTwips, int minHeightTwips,
                         QWidget* parent);
