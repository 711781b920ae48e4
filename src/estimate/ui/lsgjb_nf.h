#pragma once

#include "estimate/ui/codelookup.h"

#include <QDialog>

#include <functional>

struct AppSettings;
struct OpenProject;
struct TaskState;
class Prompter;
namespace entry {
class QuotaEntry;
}

// "临时估价表": the estimator chooses where a temporary estimate table comes
// from. The window only returns the choice (the TempItemMode of the source,
// or 0 for "&F.返回"); TempTableRoute carries it out.
class lsgjb_NF : public QDialog {
    Q_OBJECT
public:
    explicit lsgjb_NF(QWidget* parent = nullptr);

    // 1 blank, 2 self-compiled, 3 hydraulic-works, 4 reference, 5 related;
    // 0 when the window was left by "&F.返回" or Esc.
    int choice() const { return choice_; }

private:
    int choice_ = 0;
};

// Opens the estimate-table editor modally on table `number`, which the file
// already holds. True when the editor kept (saved) the table, false when the
// estimator abandoned it (the caller then removes it, if the editor has not).
using TableEditorHook = std::function<bool(int number)>;

// A temporary table from its source to the editor: the source's window (the
// quota number dialog or a book query), the table written, the editor on it.
// Whatever happens, TempItemMode is 0 again when run() returns.
class TempTableRoute {
public:
    enum class Outcome {
        Untouched, // left before anything was written; the buffer is as it was
        Kept,      // the table was written and the editor kept it: NextItemEntry follows
        Dropped,   // the buffer was used but no table stays (abandoned or failed)
    };

    TempTableRoute(AppSettings& settings, OpenProject& open, TaskState& task, Prompter& prompter,
                   entry::QuotaEntry& entry, TableEditorHook editor, QWidget* parent);

    // The self-compiled library's chooser, for choice 2 (without one the
    // choice answers that it is not available).
    void setSelfQuotaChooser(SelfQuotaChooser chooser) { chooseSelfQuota_ = std::move(chooser); }

    // Carries out choice `mode` (lsgjb_NF::choice()); `quantity` is the
    // quantity of the quota input window, which a table from a quota takes.
    Outcome run(int mode, double quantity);
    // The table written by the last run (0 when none).
    int table() const { return table_; }

private:
    Outcome writeFromQuota(int mode, int number, double quantity);
    Outcome edit();

    AppSettings& settings_;
    OpenProject& open_;
    TaskState& task_;
    Prompter& prompter_;
    entry::QuotaEntry& entry_;
    TableEditorHook editor_;
    SelfQuotaChooser chooseSelfQuota_;
    QWidget* parent_ = nullptr;
    int table_ = 0;
};
