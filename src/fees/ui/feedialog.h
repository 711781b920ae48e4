#pragma once

#include <QSqlDatabase>

struct AppSettings;
struct OpenProject;
struct TaskState;
class Prompter;
class QWidget;

namespace fees {
class FeeRun;
}

// The fee dialog of "&C.取费计算", once the compilation window's own checks
// have passed: page 1 (or the earlier choices restored without showing it),
// the special fees question, page 2 with its assignment dialog and rate
// editor, and the run. True when a run completed and the fee result is current.
bool runFeeDialog(AppSettings& settings, OpenProject& open, TaskState& task, Prompter& prompter,
                  const QSqlDatabase& project, fees::FeeRun& run, QWidget* parent);

// The special fee list, from the compilation window or, after a Yes to
// "是否编辑专项费用", between the two pages of the fee dialog. True when it was
// left by its Return button: in the fee dialog page 2 follows; the close box
// and Esc end the fee dialog there.
bool openSpecialFees(AppSettings& settings, OpenProject& open, Prompter& prompter, const QSqlDatabase& project,
                     QWidget* parent);

// The bill-item window "清单项目管理".
void openBillItems(Prompter& prompter, const QSqlDatabase& project, QWidget* parent);
