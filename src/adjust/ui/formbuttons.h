#pragma once

#include <QString>

class QPushButton;
class QWidget;

// A button of the offshore and ready-mixed windows: Enter presses it while it
// has the focus, and no button is pressed by Enter anywhere else.
QPushButton* focusButton(const char* name, const QString& caption, QWidget* parent);
