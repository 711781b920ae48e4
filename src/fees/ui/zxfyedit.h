#pragma once

#include <QDialog>
#include <QSqlDatabase>

struct OpenProject;
class Prompter;
class QCheckBox;
class QLineEdit;
class QPushButton;

// The special fee editor "专项费用编辑": adds a fee (number 0) or edits the
// fee with the given number. The number is the program's: shown, never typed.
// OK stores through the special fee service in one transaction; a refused
// input or a failed save keeps the editor open with what was typed, and the
// list is reloaded only after a stored change.
class zxfyedit : public QDialog {
    Q_OBJECT
public:
    zxfyedit(OpenProject& open, Prompter& prompter, QSqlDatabase project, int xh, QWidget* parent = nullptr);

    // Fills the boxes for the mode; false (reported) when the fee to edit is
    // gone or the fees cannot be read.
    bool load();

    void okClicked(); // OKcmd "&O.确认"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* numberBox(const char* name);

    OpenProject& open_;
    Prompter& prompter_;
    QSqlDatabase project_;
    int xh_;
    QLineEdit* xhTXT_;
    QLineEdit* mcTXT_;
    QLineEdit* dwTXT_;
    QLineEdit* slTXT_;
    QLineEdit* djTXT_;
    QCheckBox* jschk_;
    QPushButton* okcmd_;
};
