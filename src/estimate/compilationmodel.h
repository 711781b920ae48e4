#pragma once

#include "common/outputcodes.h"
#include "common/status.h"
#include "estimate/esttables.h"
#include "estimate/tableeditor.h"
#include "estimate/tablesession.h"

#include <QSqlDatabase>
#include <QString>

#include <array>
#include <initializer_list>
#include <optional>
#include <vector>

struct AppSettings;
struct OpenProject;
struct TaskState;
struct ProjectHeader;
class Prompter;

namespace pricing {
struct PricingState;
}

// What the compilation window holds, without its widgets: the open project's
// list of estimate tables, the header texts, the texts of the selected table,
// and the pick tasks (CurTask) a double-click or Esc carries out. The window
// is a view over it: it shows what the model tells it through `View` and
// opens the windows a task asks for; everything else is decided here, so a
// test drives it with a view that only records.
namespace compilation {

// Task codes (CurTask) of the compilation window.
enum Task : int {
    TaskNone = 0,
    TaskGlance = 11,
    TaskRename = 12,
    TaskSort = 13,
    TaskEdit = 14,
    TaskDelete = 15,
    TaskHaul = 16,
    TaskRebar = 17,
    TaskHeader = 18,   // the project header window is open
    TaskCopyPick = 19, // quota entry picks the table it copies
    TaskQuantity = 20,
    TaskQuotaPick = 50,
    TaskQuotaEntry = 60,
    TaskUnitPrices = 70,
    TaskFeeRun = 80,
    TaskReadyMix = 101,
};

// The header of the window, each text as its label shows it.
struct HeaderTexts {
    QString name;     // "工程名称:" and the name
    QString code;     // "工程代号:" and the code
    QString author;   // bzr
    QString checker;  // jhr
    QString region;   // the unit-price region
    QString kind;     // 工程概算 / 工程预算
    QString sea;      // 外海 / 内海
    QString date;     // the date of compilation
    QString today;
    QString feeState; // the works class of the fee result, or 工程未取费
};

// The labels beside the list for the selected table.
struct SelectedTexts {
    QString current;  // "当前序号：" and the row's number
    QString quota;    // the quota number
    QString unit;     // "单位：" and the unit
    QString quantity; // "工程量：" and the quantity
    QString kind;     // the quota kind
    // The side panel's four amounts in the current price basis; none for a
    // basis the record has no amounts of (the panel keeps what it shows).
    std::optional<std::array<QString, 4>> amounts;
    // In the quantity task: the quantity box's text and the amounts of the
    // table's whole quantity, which the panel shows instead.
    QString wholeQuantity;
    std::optional<std::array<QString, 4>> wholeAmounts;
};

inline const QString kCountCaption = QStringLiteral("分部分项工程数：");
inline const QString kCurrentCaption = QStringLiteral("当前序号：");

// What the model asks of its window: to show what changed, and to open the
// windows of the tasks (each returns whether it rewrote the table).
class View {
public:
    virtual ~View() = default;

    virtual void showHeader(const HeaderTexts& texts) = 0;
    virtual void showCount(const QString& text) = 0;
    virtual void showCurrent(const QString& text) = 0;
    virtual void showBasis(const QString& caption) = 0;
    virtual void showAmounts(const std::array<QString, 4>& amounts) = 0;
    // The list rebuilt from the model's rows; one row rewritten; a row added at the end.
    virtual void showList() = 0;
    virtual void showRow(int row) = 0;
    virtual void addRow(int row) = 0;
    virtual int currentRow() const = 0;
    // Selects a row (showing it); -1 clears the selection.
    virtual void selectRow(int row) = 0;
    // The labels of the selected row again.
    virtual void showSelected(int row) = 0;
    virtual void setStatus(const QString& text) = 0;
    // The red hint of the haul and rebar tasks: shown (keeping its text), its text.
    virtual void showHint() = 0;
    virtual void setHint(const QString& text) = 0;
    virtual void clearHint() = 0;
    virtual void hideHint() = 0;
    // A pick begins: the panel shown, the list enabled with row 0 selected
    // and the keyboard in it, the prompt in the status panel.
    virtual void showPick(const QString& prompt) = 0;
    virtual void hidePanel() = 0;
    // The quantity task begins: the panel, the list and the quantity box.
    virtual void showQuantityPanel() = 0;
    virtual void hideQuantityBox() = 0;
    virtual void enableList(bool enabled) = 0;

    virtual bool editTable(int number, editor::TableOrigin origin) = 0;
    virtual bool editReadyMixed(int number) = 0;
    virtual void printTable(int number) = 0;
    // The haul table of quota 3532 and of the quotas with a haul rule (own),
    // or the one of 3524..3531.
    virtual bool adjustHaul(int number, bool own) = 0;
    virtual bool adjustRebar(int number) = 0;
    virtual void showOutputWindow() = 0;
    // The copy pick of quota entry ended; `copied` says whether a table was copied.
    virtual void copyPickEnded(bool copied) = 0;
    // Tables were added or deleted: quota entry takes its next number from the file.
    virtual void tablesChanged() = 0;
};

class Model {
public:
    Model(AppSettings& settings, OpenProject& open, TaskState& task, Prompter& prompter,
          pricing::PricingState& pricing, View& view);

    // The load on the open project (its path and the values the open task
    // set): header, stale flags, the price files, renumbering and
    // the list. Failures are reported; false when the project itself could
    // not be read.
    bool load();
    // The project let go when the window closes: the connections closed, the
    // project unlocked, the analysis and the tables' prices forgotten.
    void close();
    // Whether the project may be closed now. Not while the rename, sort or
    // quantity task holds a change the user has not yet saved or dropped: the
    // close is refused with the task's own message, as its other commands
    // are, so that Esc and its question decide what becomes of the change.
    bool mayClose();

    const QSqlDatabase& project() const { return project_; }
    TableSession& session() { return session_; }
    const TableSession& session() const { return session_; }

    // ----- The list -----------------------------------------------------------

    // GjbLoad: rows, records and the count from the file.
    void reload();
    QString rowText(int row) const;
    QString countText() const;
    // A table rewritten or added by another window (number = row + 1): its
    // row and record from the file; a new table is selected.
    void refreshTable(int number);
    // A table an import appended: listed, selected and counted.
    void appendImported(const esttables::LoadedTable& table);
    // After tables were deleted: the list from the file, nothing selected.
    void tablesDeleted();

    // ----- The header -------------------------------------------------------------

    // The header texts from the file (after a task that changes it).
    void refreshHeader();
    // After the project header window's OK: the texts from the file, the
    // name and code trimmed, and the works-class group the window wrote.
    void headerSaved();
    const HeaderTexts& header() const { return header_; }

    // ----- The selected table and the side panel ----------------------------------

    std::optional<SelectedTexts> selectedTexts(int row) const;
    static SelectedTexts noneSelected();
    int priceBasis() const { return priceBasis_; }
    // The price-basis button "&J.换价": the next basis and the selected row's amounts in it.
    void cyclePriceBasis();
    // The haul and rebar tasks: whether the quota book has a rule for the
    // table's quota, told in the hint.
    void lookUpRule(int row);

    // ----- Tasks ----------------------------------------------------------------------

    // Whether the running task is one of `tasks` and refuses the command (told to the user).
    bool refused(std::initializer_list<int> tasks);
    // The commands of the pick tasks (glance, rename, sort, edit, haul, rebar,
    // ready-mixed concrete): the pick begins unless the running task refuses it.
    void beginPick(int task);
    // The commands that open a window of their own (special fees, bill
    // items, import, offshore works): the window at rest, no task; false
    // when the running task refuses them.
    bool beginWindowCommand();
    // The fee run may start: the tables have quantities and lines (else
    // told, and the fee task ends).
    bool feesMayRun();
    // A report pick of the output window (an output whose output::Pick is
    // not None): the list enabled and the prompt shown.
    void startReportPick(output::Code outputItem, const QString& prompt);
    // The quantity task (m2) and Enter in its box with `text`: false when
    // the quantity is refused (told to the user), so the box keeps it.
    void beginQuantities();
    bool enterQuantity(const QString& text);
    // The double-click (or Enter) on the selected row carries out the task.
    void dispatch();
    // Esc: ends the running task, asking whether to save in the rename, sort
    // and quantity tasks.
    void escape();
    // The right mouse button: ends the task without a question and writes nothing.
    void rightButton();
    // The window at rest: no task, nothing held for one.
    void toRest();
    // The copy pick of quota entry: the picked table is copied as the file's next table.
    void startCopyPick(int targetNo);
    // The tables ticked in a report pick (output::picksTables), by number.
    std::vector<int> pickedTables() const;

private:
    // The works class of the stored fee result, shown while the fees are
    // current; none when the file holds no fee result row.
    // TODO(fee result store): the one SQL on the fee result tables left here.
    std::optional<QString> feeResultClass() const;
    HeaderTexts headerTexts(const ProjectHeader& header) const;
    void showLoaded(const Status& loaded);
    void reportFailure(const Status& status, const QString& userText);
    QSqlDatabase quotaBook();

    // The ends of the rename, sort and quantity tasks; false when the user
    // escaped the question and the task goes on with its changes.
    bool saveNames();      // SaveMCResult
    bool saveOrder();      // SavePXResult
    void dropOrder();      // resPX
    bool saveQuantities(); // SaveGCLResult

    AppSettings& settings_;
    OpenProject& open_;
    TaskState& task_;
    Prompter& prompter_;
    pricing::PricingState& pricing_;
    View& view_;
    TableSession session_;
    QSqlDatabase project_;
    HeaderTexts header_;

    int priceBasis_ = 1;  // PanelPriceBasis
    int copyTarget_ = 0;  // the number the copy pick gives its copy
    bool copied_ = false; // the copy pick has copied a table
    int ruleRow_ = -1;    // the row the last haul or rebar lookup was made for
    int ruleTask_ = 0;
    bool haulRuleFound_ = false;
    bool rebarRuleFound_ = false; // RebarRuleFound
};

} // namespace compilation
