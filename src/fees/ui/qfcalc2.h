#pragma once

#include "fees/feecategories.h"

#include <QDialog>
#include <QSqlDatabase>

#include <array>

struct AppSettings;
struct OpenProject;
struct TaskState;
class Prompter;
class QLineEdit;
class QPushButton;

namespace fees {
class FeeRun;
}

// Page 2 of the fee dialog, "取费计算-2": a button and a range box for each
// of the fourteen works categories, the rate editor button (works classes 1
// and 2), and the run button. The boxes are the fee run's range lists; the
// run itself, its checks and its messages belong to fees::FeeRun. The page
// has no close box: it is left by Cancel (or Esc) or by a completed run.
class qfcalc2 : public QDialog {
    Q_OBJECT
public:
    qfcalc2(AppSettings& settings, OpenProject& open, TaskState& task, Prompter& prompter, QSqlDatabase project,
            fees::FeeRun& run, QWidget* parent = nullptr);

    // The loading: the rate button hidden for classes 3 and 4, FeeCategory 1,
    // and the earlier lists restored when the earlier choices are kept.
    void load();
    // The activation: the focus on the last category's button and, with the
    // earlier choices kept, the empty categories disabled.
    void activate();

    QLineEdit* rangeBox(int category) const { return boxes_[static_cast<size_t>(category - 1)]; }
    QPushButton* categoryButton(int category) const { return buttons_[static_cast<size_t>(category - 1)]; }

    // c1..c14: the category assignment dialog for that category.
    void categoryClicked(int category);
    // SSCommand1 "&R.修改费率".
    void rateEditorClicked();
    // contcmd "&O.确定": the fee run. A completed run closes the page (accepted).
    void runClicked();
    // Command2 "&X.取 消": nothing is written.
    void cancelClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void syncRanges();

    AppSettings& settings_;
    OpenProject& open_;
    TaskState& task_;
    Prompter& prompter_;
    QSqlDatabase project_;
    fees::FeeRun& run_;
    std::array<QLineEdit*, fees::kCategories> boxes_{};
    std::array<QPushButton*, fees::kCategories> buttons_{};
    QPushButton* rateButton_;
    QPushButton* contcmd_;
    QPushButton* command2_;
    bool activated_ = false;
};
