#pragma once

#include <QColor>
#include <QString>

class QDialog;
class QHBoxLayout;
class QPushButton;

// What the dialogs of the unit-price library window share.
namespace librarydialog {

// Name, caption, modality and 宋体 10.5 pt; the background in `background`
// when it is valid.
void setUp(QDialog* dialog, const char* name, const QString& caption, const QColor& background = QColor());

// OK and Cancel side by side in the middle of a row.
QHBoxLayout* buttonRow(QPushButton* ok, QPushButton* cancel);

} // namespace librarydialog
