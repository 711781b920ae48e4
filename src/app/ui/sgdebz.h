#pragma once

#include "common/status.h"
#include "estimate/esttables.h"
#include "estimate/tablesession.h"

#include <QPointer>
#include <QSqlDatabase>
#include <QWidget>

#include <array>
#include <memory>

struct AppState;
class FilePRTbox;
struct ProjectHeader;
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
// question and without writing anything.
namespace entry {
class EntryBuffer;
}

class sgdebz : public QWidget {
    Q_OBJECT
public:
    // Task codes (CurTask) of this window.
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

    sgdebz(AppState& state, Prompter& prompter, pricing::PricingState& pricing, QWidget* parent = nullptr);
    ~sgdebz() override;

    // The window's load on the project AppState names (ProjectPath and the
    // values the open task set): header, stale flags, the price files,
    // renumbering and the list. Failures are reported; false when the project
    // itself could not be read.
    bool loadProject();

    // The window's own menus, held by a hidden widget; the main window shows
    // its actions in its menu bar while this window is active.
    QWidget* menus() const { return menuBar_; }

    // ----- What other windows use -------------------------------------------

    const QSqlDatabase& project() const { return project_; }
    TableSession& session() { return session_; }
    // GjbLoad: rows, records and the count label from the file.
    void gjbLoad();
    // Selects a row (runs the selected-table display); -1 clears the selection.
    void selectRow(int row);
    int currentRow() const;
    // A table rewritten or added by another window (number = row + 1): its row
    // and record from the file.
    void refreshTable(int number);
    // An imported table: appended, selected, and counted.
    void appendImported(const esttables::LoadedTable& table);
    // The header labels from the file (after the project header window saved).
    void refreshHeader();
    // After the project header window's OK: the labels from the file, the name
    // trimmed, and Label17 the works-class group the window wrote.
    void headerSaved();
    // The status panel and the hint label.
    void setStatus(const QString& text);
    QString status() const;
    // A report pick of the output window (6, 51, 60, 75): the list enabled and the prompt shown.
    void startReportPick(int outputItem, const QString& prompt);
    // The copy pick of quota entry: the picked table is copied as table `targetNo`.
    void startCopyPick(int targetNo);

    // The menu commands by their names (m1..m5, m7, MH, a1..a13), as a click runs them.
    void runCommand(const QString& name);
    // Double-click or Enter on the selected row.
    void dispatch();
    // The price-basis button "&J.换价".
    void cyclePriceBasis();
    int priceBasis() const { return priceBasis_; }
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
    // The header labels from a header just read.
    void showHeader(const ProjectHeader& header);
    void buildControls();
    void buildMenus();
    QLabel* addLabel(const char* name, const QString& caption);

    // Refusals of the commands while a task that holds changes runs.
    bool refused(std::initializer_list<int> tasks);
    void notAvailable(const char* window);
    void beginPick(int task, const QString& prompt);
    void toRest();
    // The list and its count after a load of the rows; a failed load is reported.
    void showLoaded(const Status& loaded);
    void showList();
    void rewriteRow(int row);
    void showSelected(int row);
    void showAmounts(const std::array<double, 4>& amounts);
    void clearSelected();
    void lookUpRule(int row);
    bool keyPreview(QKeyEvent* event);
    void quantityKey(QKeyEvent* event);
    void enterQuantity();
    QLineEdit* quantityBox();
    void endReportPick(bool f10);
    // The output window, loaded on first use and kept (hidden) while a report runs.
    void showOutputWindow();
    void reportFailure(const Status& status, const QString& userText);
    QSqlDatabase quotaBook();

    // The commands.
    void quotaEntry();     // m1
    void quantities();     // m2
    void unitPrices();     // m3
    void feeRun();         // m4
    void output();         // m5
    void backToMain();     // m7
    void help();           // MH
    void projectHeader();  // a1
    void glance();         // a2
    void renameTables();   // a3
    void sortTables();     // a4
    void editTable();      // a5
    void deleteTables();   // a6
    void haulDistances();  // a7
    void rebarContents();  // a8
    void specialFees();    // a9
    void billItems();      // a10
    void importTables();   // a11
    void offshoreWorks();  // a12
    void readyMixed();     // a13

    // The ends of the rename, sort and quantity tasks.
    void saveNames();    // SaveMCResult
    void saveOrder();    // SavePXResult
    void dropOrder();    // resPX
    void saveQuantities(); // SaveGCLResult

    AppState& state_;
    Prompter& prompter_;
    pricing::PricingState& pricing_;
    TableSession session_;
    QSqlDatabase project_;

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

    int priceBasis_ = 1;   // PanelPriceBasis
    int copyTarget_ = 0;   // the number the copy pick gives its copy
    bool copied_ = false;  // the copy pick has copied a table
    QPointer<FilePRTbox> outputWindow_;
    std::unique_ptr<entry::EntryBuffer> entryBuffer_; // the quota entry's buffer, made on its first use
    std::unique_ptr<fees::FeeRun> feeRun_; // the fee run's rates and state, made on the first fee run
    int ruleRow_ = -1;     // the row the last haul or rebar lookup was made for
    int ruleTask_ = 0;
    bool haulRuleFound_ = false;
    bool rebarRuleFound_ = false; // RebarRuleFound
    bool closing_ = false;
};
