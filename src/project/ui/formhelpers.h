#pragma once

#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// Helpers shared by the project-file windows.
namespace formhelpers {

// CenterForm: the window in the middle of its screen.
void centre(QWidget* window);
// A label with its objectName, in the windows' dark grey unless told otherwise.
QLabel* label(const char* name, const QString& text, QWidget* parent);
QLineEdit* box(const char* name, QWidget* parent);
// A button that only its own click (or its Alt key) presses: Enter in another
// control never reaches it.
QPushButton* button(const char* name, const QString& caption, QWidget* parent);
// SelectAllText, once the focus has arrived.
void selectAllLater(QLineEdit* box);

} // namespace formhelpers
