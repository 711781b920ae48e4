#pragma once

#include <QDialog>
#include <QString>

class QKeyEvent;
class QPushButton;
class QWidget;

// The offshore and ready-mixed windows: Enter presses the button that has the
// focus and nothing else. Their buttons are never default buttons (a dialog
// would make its first one the default when shown, and Enter in the list
// would then run a conversion).
class FocusButtonDialog : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

QPushButton* focusButton(const char* name, const QString& caption, QWidget* parent);
