/*
 * Wraps a table widget so that views can write plain texts by row and column. setColumns must come
 * first: it stores the widths and alignments that cell creation and fitColumns look up later.
 * Cells are created on the first write in setText and styled just then, so later writes change the
 * text and keep the look.
 */
#include "reports/ui/reportgrid.h"

#include "common/ui/cjkfont.h"

#include <QHeaderView>
#include <QScrollBar>

#include <algorithm>

namespace reports {

ReportGrid::ReportGrid(const char* objectName, QWidget* parent) : QTableWidget(parent)
{
    setObjectName(QString::fromLatin1(objectName));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // Fixed from the font in force now; a later setFont on the grid does not recompute it.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    setWordWrap(false);
}

void ReportGrid::setColumns(const std::vector<GridColumn>& columns)
{
    // Stored before the headings are written, since styleCell reads columns_.
    columns_ = columns;
    setColumnCount(static_cast<int>(columns.size()));
    if (rowCount() == 0)
        setRowCount(1);
    for (int c = 0; c < columnCount(); ++c) {
        setColumnWidth(c, twipsToPixels(columns[static_cast<size_t>(c)].twips));
        setText(0, c, columns[static_cast<size_t>(c)].heading);
    }
}

void ReportGrid::setRows(int rows)
{
    const int before = rowCount();
    setRowCount(rows);
    // Runs for added rows only; when the grid shrinks, setRowCount drops the surplus rows with
    // their cells.
    for (int r = before; r < rows; ++r)
        for (int c = 0; c < columnCount(); ++c)
            setText(r, c, QString());
}

void ReportGrid::setRow(int row, const std::vector<QString>& texts)
{
    if (row >= rowCount())
        setRows(row + 1);
    // Too few texts leave the remaining cells as they were, and surplus texts are ignored.
    for (int c = 0; c < static_cast<int>(texts.size()) && c < columnCount(); ++c)
        setText(row, c, texts[static_cast<size_t>(c)]);
}

void ReportGrid::setText(int row, int column, const QString& text)
{
    QTableWidgetItem* cell = item(row, column);
    if (!cell) {
        cell = new QTableWidgetItem;
        styleCell(row, column, cell);
        setItem(row, column, cell);
    }
    cell->setText(text);
}

QString ReportGrid::text(int row, int column) const
{
    const QTableWidgetItem* cell = item(row, column);
    return cell ? cell->text() : QString();
}

void ReportGrid::fitColumns()
{
    for (int c = 0; c < columnCount(); ++c) {
        const int design = twipsToPixels(columns_[static_cast<size_t>(c)].twips);
        // Starts from the design width, not the current one, so a column can shrink back: with a
        // design of 100 pixels, texts needing 130 give 130, and later ones needing 80 give 100.
        setColumnWidth(c, std::max(design, sizeHintForColumn(c)));
    }
}

QSize ReportGrid::sizeHint() const
{
    int width = 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < columnCount(); ++c)
        width += columnWidth(c);
    int height = 2 * frameWidth() + horizontalScrollBar()->sizeHint().height();
    // The heading counts as a row, so a limit of 14 allows for at most 13 data rows.
    for (int r = 0; r < std::min(rowCount(), shownRows_); ++r)
        height += rowHeight(r);
    return {width, height};
}

// The heading row and the first column look fixed; the other cells take
// their column's alignment.
void ReportGrid::styleCell(int row, int column, QTableWidgetItem* cell) const
{
    if (row == 0 || column == 0)
        cell->setBackground(palette().brush(QPalette::Button));
    if (row == 0)
        cell->setTextAlignment(Qt::AlignCenter);
    else if (column < static_cast<int>(columns_.size()))
        cell->setTextAlignment(columns_[static_cast<size_t>(column)].align);
}

} // namespace reports
