#pragma once

#include <QString>
#include <QTableWidget>

#include <vector>

// The read-only grid of the screen report views: row 0 holds the headings
// and column 0 is a fixed column, both shaded as the grids of the views are
// designed; widths are given in twips. The grid takes as many rows as its
// view writes.
namespace reports {

struct GridColumn {
    QString heading;
    int twips = 1000;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
};

class ReportGrid : public QTableWidget {
    Q_OBJECT
public:
    ReportGrid(const char* objectName, QWidget* parent);

    // The columns with their widths, alignments and headings.
    void setColumns(const std::vector<GridColumn>& columns);
    // `rows` rows, the heading row included; new cells take their column's alignment.
    void setRows(int rows);
    // Writes row `row` from column 0 on; the grid grows to take it.
    void setRow(int row, const std::vector<QString>& texts);
    void setText(int row, int column, const QString& text);
    QString text(int row, int column) const;
    // Widens the columns whose texts need more than their design width.
    void fitColumns();

    // All columns and up to `rows` rows (20 unless told otherwise).
    QSize sizeHint() const override;
    void setShownRows(int rows) { shownRows_ = rows; }

private:
    void styleCell(int row, int column, QTableWidgetItem* item) const;

    std::vector<GridColumn> columns_;
    int shownRows_ = 20;
};

} // namespace reports
