#pragma once

#include "fees/categorymarks.h"
#include "fees/feetables.h"

#include <QDialog>

#include <array>
#include <vector>

class Prompter;
class QLabel;
class QTableWidget;

// The category assignment dialog "工程类型选择": every estimate table with the
// category its range list gives it; a double-click or Enter marks or unmarks
// the current table for the dialog's category (moving a table of another
// category only after a question). "&C.返 回" hands back all fourteen lists
// in their ascending compressed form; "&X.取 消", Esc and the close box hand
// back nothing.
class gcxz : public QDialog {
    Q_OBJECT
public:
    gcxz(Prompter& prompter, const std::vector<fees::EstimateTableRow>& tables,
         const std::array<QString, fees::kCategories>& ranges, int category, QWidget* parent = nullptr);

    // The lists after "&C.返 回" (the dialog was accepted).
    std::array<QString, fees::kCategories> ranges() const { return result_; }
    // A double-click on the grid's current row.
    void toggleCurrent();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void returnClicked();

    Prompter& prompter_;
    fees::CategoryMarks marks_;
    int category_;
    int lastTable_ = 0;
    std::array<QString, fees::kCategories> result_;
    QTableWidget* grid_;
    QLabel* label2_;
};
