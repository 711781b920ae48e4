#pragma once

#include <QDialog>
#include <QSqlDatabase>

class Prompter;
class QLineEdit;
class QPushButton;

// The password window of the result-file list ("密码设置"): sets, changes or
// clears the file password of one result file, which the list has opened.
// Shown modal; the list refills itself when changed() is true.
class frmLogin : public QDialog {
    Q_OBJECT
public:
    frmLogin(const QSqlDatabase& file, Prompter& prompter, QWidget* parent = nullptr);

    // A password was set or cleared, and the window closed with OK.
    bool changed() const { return changed_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cmdOKClick();
    // The 16-character limit of a box; false (after the message) when exceeded.
    bool checkLength(QLineEdit* box);

    QSqlDatabase file_;
    Prompter& prompter_;
    QLineEdit* txtPassword_ = nullptr;
    QLineEdit* text1_ = nullptr;
    QLineEdit* text2_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
    bool changed_ = false;
    bool checking_ = false;
};
