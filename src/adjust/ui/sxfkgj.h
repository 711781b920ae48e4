#pragma once

#include <QDialog>

class QRadioButton;

// The component-height choice "构件高度" of the coefficient dialogs' caption.
// Nothing in the program shows it; its continue button closes it and changes
// no entry.
class sxfkGJ : public QDialog {
public:
    explicit sxfkGJ(QWidget* parent = nullptr);

    // Whether "1－2米" (true) or "3米以内" is chosen.
    bool upToTwoMetres() const;

private:
    QRadioButton* option1_;
};
