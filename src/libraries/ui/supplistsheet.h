#pragma once

#include <QStringList>

class QTableWidget;
class QWidget;

// The read-only list beside the supplementary add dialogs: one row per item
// of the library, nothing read back from it.
QTableWidget* makeSuppListSheet(const QStringList& headers, QWidget* parent);
// Appends a row of texts; the last column of a price list stands right-aligned.
void appendSheetRow(QTableWidget* sheet, const QStringList& cells, bool lastRightAligned = false);
