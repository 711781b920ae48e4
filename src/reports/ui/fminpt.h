#pragma once

#include "common/status.h"
#include "reports/cover.h"

#include <QDialog>
#include <QSqlDatabase>

#include <array>
#include <optional>

class Prompter;
class QLabel;
class QLineEdit;
class QPushButton;

namespace reports {
class ReportActions;
}

// The cover input "封面信息输入" (output item 70): the names and dates of the
// cover on three screens (cover.h), Text1 to Text5 showing the buffer slots
// of the current screen, upcmd and nextcmd moving between the screens.
// Command3 "&P.打印" stores the cover in fm in one transaction and closes the
// window, after which the caller shows the cover sheet fmb; a save that fails
// is reported and the window stays open with what was typed. Command4
// "&X.取消" and the close box close it and store nothing. No button answers
// Enter or Esc by itself: Enter in a box moves to the next box (Text4 to
// Text5 only on screen 1), and Esc does nothing.
class fminpt final : public QDialog {
    Q_OBJECT
public:
    fminpt(QSqlDatabase project, int estimateKind, Prompter& prompter, QWidget* parent = nullptr);

    // Loading: screen 1, the buffer from fm (or today's date for a new
    // cover). A failed read is returned and the window is not to be shown.
    Status load();

    const reports::cover::Screens& screens() const { return *screens_; }
    QLineEdit* box(int n) const { return boxes_[static_cast<size_t>(n - 1)]; }
    QLabel* boxLabel(int n) const { return labels_[static_cast<size_t>(n - 1)]; }
    QPushButton* upButton() const { return upcmd_; }
    QPushButton* nextButton() const { return nextcmd_; }
    QPushButton* printButton() const { return command3_; }
    QPushButton* cancelButton() const { return command4_; }

    // The buttons.
    void previousScreen();
    void nextScreen();
    void print();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showScreen();

    QSqlDatabase project_;
    const int estimateKind_;
    Prompter& prompter_;
    std::optional<reports::cover::Screens> screens_;
    bool showing_ = false; // the boxes are being set from the buffer
    std::array<QLabel*, 5> labels_{};
    std::array<QLineEdit*, 5> boxes_{};
    QPushButton* upcmd_ = nullptr;
    QPushButton* nextcmd_ = nullptr;
    QPushButton* command3_ = nullptr;
    QPushButton* command4_ = nullptr;
};

namespace reports {
// Connects the cover input to output item 70: the output window, hidden by
// the route, shows again when the cover input (and the cover sheet after a
// print) has closed.
void installCoverInput(ReportActions& actions);
} // namespace reports
