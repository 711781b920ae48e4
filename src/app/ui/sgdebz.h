#pragma once

#include "common/outputcodes.h"
#include "estimate/compilationmodel.h"

#include <QPointer>
#include <QSqlDatabase>
#include <QWidget>

#include <array>
#include <memory>

struct AppSettings;
struct OpenProject;
struct TaskState;
class FilePRTbox;
class Prompter;
class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QVBoxLayout;
class QFrame;

namespace pricing {
struct PricingState;
}
namespace fees {
class FeeRun;
}

// The compilation window "编制文件": the window of the open project. It shows
// the project header, the fee and analysis state and the list of estimate
// tables (List1), and its menu bar starts every task on the project. Most tasks
// follow the pick pattern: a command sets CurTask, shows the price panel,
// enables the list and writes its prompt into SS1; a double-click (or Enter)
// on a row carries the task out; Esc ends it (asking whether to save in the
// rename, sort and quantity tasks), the right mouse button ends it without a
// question and without writing anything. What the list, the header and the
// tasks hold and decide is compilation::Model's; the window shows it and
// opens the windows of the commands.
namespace entry {
class EntryBuffer;
}

class sgdebz : public QWidget, private compilation::View {
    Q_OBJECT
public:
    // Task codes (CurTask) of this window.
    using enum compilation::Task;

    sgdebz(AppSettings& settings, OpenProject& open, TaskState& task, Prompter& prompter,
           pricing::PricingState& pricing, QWidget* parent = nullptr);
    ~sgdebz() override;

    // The window's load on the open project (its path and the
    // values the open task set): header, stale flags, the price files,
    // renumbering and the list. Failures are reported; false when the project
    // itself could not be read.
    bool loadProject();

    // The window's own menus, held by a hidden widget; the main window shows
    // its actions in its menu bar while this window is active.
    QWidget* menus() const { return menuBar_; }

    // ----- What other windows use -------------------------------------------

    const QSqlDatabase& project() const { return model_.project(); }
    TableSession& session() { return model_.session(); }
    // Selects a row (runs the selected-table display); -1 clears the selection.
    void selectRow(int row) override;
    int currentRow() const override;
    // A table rewritten or added by another window (number = row + 1): its row
    // and record from the file.
    void refreshTable(int number);
    // The header labels from the file.
    void refreshHeader();
    // The status panel and the hint label.
    void setStatus(const QString& text) override;
    QString status() const;
    // A report pick of the output window (output::Pick): the list enabled and the prompt shown.
    void startReportPick(output::Code outputItem, const QString& prompt);
    // The copy pick of quota entry: the picked table is copied as table `targetNo`.
    void startCopyPick(int targetNo);

    // The menu commands by their names (m1..m5, m7, MH, a1..a13), as a click runs them.
    void runCommand(const QString& name);
    // Double-click or Enter on the selected row.
    void dispatch();
    // The price-basis button "&J.换价".
    void cyclePriceBasis();
    int priceBasis() const { return model_.priceBasis(); }
    // Esc and the right mouse button, as the window's handlers run them.
    void escape();
    void rightButton();

signals:
    // The window was closed (its close box or "&R.返回主菜单"): the main window
    // shows its toolbar and the result-file list again.
    void closed();
    // The copy pick ended: quota entry takes over again; `copied` tells whether
    // a table was copied into the entry's next number.
    void returnToQuotaEntry(bool copied);
    // Tables were added or deleted here (an import, a deletion, a copy): the
    // quota input window takes its next table number from the file again.
    void tableListChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void buildMenus();
    QLabel* addLabel(const char* name, const QString& caption);

    // ----- What the model shows through the window (compilation::View) -------
    void showHeader(const compilation::HeaderTexts& texts) override;
    void showCount(const QString& text) override;
    void showCurrent(const QString& text) override;
    void showBasis(const QString& caption) override;
    void showAmounts(const std::array<QString, 4>& amounts) override;
    void showList() override;
    void showRow(int row) override;
    void addRow(int row) override;
    void showSelected(int row) override;
    void showHint() override;
    void setHint(const QString& text) override;
    void clearHint() override;
    void hideHint() override;
    void showPick(const QString& prompt) override;
    void hidePanel() override;
    void showQuantityPanel() override;
    void hideQuantityBox() override;
    void enableList(bool enabled) override;
    bool editTable(int number, editor::TableOrigin origin) override;
    bool editReadyMixed(int number) override;
    void printTable(int number) override;
    bool adjustHaul(int number, bool own) override;
    bool adjustRebar(int number) override;
    // The output window, loaded on first use and kept (hidden) while a report runs.
    void showOutputWindow() override;
    void copyPickEnded(bool copied) override;
    void tablesChanged() override;

    void showTexts(const compilation::SelectedTexts& texts);
    bool keyPreview(QKeyEvent* event);
    void quantityKey(QKeyEvent* event);
    void enterQuantity();
    QLineEdit* quantityBox();
    void endReportPick(bool f10);

    // The commands; the picks (a2..a5, a7, a8, a13) are the model's.
    void quotaEntry();     // m1
    void quantities();     // m2
    void unitPrices();     // m3
    void feeRun();         // m4
    void output();         // m5
    void backToMain();     // m7
    void help();           // MH
    void projectHeader();  // a1
    void deleteTables();   // a6
    void specialFees();    // a9
    void billItems();      // a10
    void importTables();   // a11
    void offshoreWorks();  // a12

    AppSettings& settings_;
    OpenProject& open_;
    TaskState& task_;
    Prompter& prompter_;
    pricing::PricingState& pricing_;
    compilation::Model model_;

    QWidget* menuBar_ = nullptr;
    QListWidget* list_ = nullptr;
    QFrame* frame_ = nullptr; // SSFrame1
    QLineEdit* quantityBox_ = nullptr; // gcltxt, built on first use (quantityBox())
    QVBoxLayout* side_ = nullptr;      // the side panel: gcltxt above SSFrame1
    QPushButton* basisButton_ = nullptr; // Command3
    QLabel* status_ = nullptr; // SS1
    // The header.
    QLabel* name_ = nullptr;     // Label13
    QLabel* code_ = nullptr;     // Label15
    QLabel* author_ = nullptr;   // bzr
    QLabel* checker_ = nullptr;  // jhr
    QLabel* region_ = nullptr;   // djqh
    QLabel* kind_ = nullptr;     // gclx
    QLabel* feeState_ = nullptr; // Label17
    QLabel* sea_ = nullptr;      // Label19
    QLabel* date_ = nullptr;     // bzrq
    QLabel* today_ = nullptr;    // dqrq
    // The selected table.
    QLabel* count_ = nullptr;     // Label1
    QLabel* current_ = nullptr;   // Label2
    QLabel* quotaKind_ = nullptr; // Label5
    QLabel* quota_ = nullptr;     // Label9
    QLabel* unit_ = nullptr;      // Label7
    QLabel* quantity_ = nullptr;  // Label6
    QLabel* hint_ = nullptr;      // Label11, the haul and rebar tasks' finding
    QLabel* basis_ = nullptr;     // Label8, the price basis of the amounts
    std::array<QLabel*, 4> amounts_{}; // HJ, rgf, clf, cjf

    QPointer<FilePRTbox> outputWindow_;
    std::unique_ptr<entry::EntryBuffer> entryBuffer_; // the quota entry's buffer, made on its first use
    std::unique_ptr<fees::FeeRun> feeRun_; // the fee run's rates and state, made on the first fee run
    bool closing_ = false;
};
