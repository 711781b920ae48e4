#pragma once

#include <QSqlDatabase>

struct AppState;
class Prompter;
class QWidget;

namespace fees {
class FeeRun;
}

// The fee dialog of "&C.取费计算", once the compilation window's own checks
// have passed: page 1 (or the earlier choices restored without showing it),
// the special fees question, page 2 with its assignment dialog and rate
// editor, and the run. True when a run completed and the fee result is current.
bool runFeeDialog(AppState& state, Prompter& prompter, const QSqlDatabase& project, fees::FeeRun& run,
                  QWidget* parent);

// The special fees window, offered between the two pages after a Yes to
// "是否编辑专项费用". It is not built yet: the estimator is told so and goes
// on to page 2.
void openSpecialFees(Prompter& prompter);
