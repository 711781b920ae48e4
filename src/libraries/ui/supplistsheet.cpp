/*
 * Builds the list table and fills it row by row: the sheet starts with headers and no rows, and
 * its column count limits what an appended row can show.
 */
#include "libraries/ui/supplistsheet.h"

#include <QHeaderView>
#include <QTableWidget>

QTableWidget* makeSuppListSheet(const QStringList& headers, QWidget* parent)
{
    auto* sheet = new QTableWidget(0, int(headers.size()), parent);
    sheet->setObjectName(QStringLiteral("F1"));
    sheet->setHorizontalHeaderLabels(headers);
    sheet->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sheet->setSelectionBehavior(QAbstractItemView::SelectRows);
    sheet->horizontalHeader()->setStretchLastSection(true);
    sheet->setMinimumWidth(420);
    return sheet;
}

void appendSheetRow(QTableWidget* sheet, const QStringList& cells, bool lastRightAligned)
{
    const int row = sheet->rowCount();
    sheet->insertRow(row);
    // Surplus texts are dropped; a short row leaves its remaining columns without items.
    for (int c = 0; c < cells.size() && c < sheet->columnCount(); ++c) {
        auto* item = new QTableWidgetItem(cells.at(c));
        // Last means the last text, not the last column: of three texts, c == 2 is right-aligned.
        if (lastRightAligned && c == cells.size() - 1)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        sheet->setItem(row, c, item);
    }
}
