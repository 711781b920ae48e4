#pragma once

#include "estimate/tableeditor.h"
#include "estimate/ui/codelookup.h"
#include "estimate/ui/editorlinemodel.h"

#include <QDialog>
#include <QSqlDatabase>

struct AppSettings;
struct OpenProject;
struct TaskState;
class EditorLineModel;
class Prompter;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class TableHeader;

namespace pricing {
struct PricingState;
}

// The estimate-table editor "估价表编辑": one estimate table of the open project,
// its header and its lines, edited line by line (add, delete, insert,
// bracket, replace; codes, consumptions and prices at the three prices) and
// written back on "&O.确认". The window is modal and has no close box; Esc ends
// the operation under way, and only OK or "&X.取消" close it. Everything it
// does is the engine's (editor::TableEditor); the window shows the engine's
// texts and hands it each key, click and button.
//
// Controls carry the names the tests look for: demctxt, gcltxt, dedwtxt,
// dwsltxt, tzxstxt, Label4, Label8, Label10, ljxs, Grid1, gljtxt, gljcx, deTXT,
// jgCMD, jgTXT, Check1, Option1..Option5, msg, OKcmd, CANcmd.
class GjbModi : public QDialog {
    Q_OBJECT
public:
    GjbModi(AppSettings& settings, OpenProject& open, TaskState& task, Prompter& prompter,
            pricing::PricingState& pricing, QWidget* parent = nullptr);
    ~GjbModi() override;

    // Loads table `number`; a table that cannot be loaded is reported and
    // false is returned (the window is then not to be shown).
    bool load(const QSqlDatabase& project, int number, editor::TableOrigin origin, int tempItemMode = 0);

    // Opens the editor modally on table `number` of `project` and returns
    // whether the table is in the project afterwards as saved or written: a
    // new table (quota entry, a copy, a temporary table) that is cancelled is
    // removed from the project (false), one the editor cannot open stays as
    // it was written (true); an existing table gives true when it was saved.
    // A temporary table is kept in the self-compiled library through
    // `libraryWriter` (none: it cannot be, told).
    static bool edit(AppSettings& settings, OpenProject& open, TaskState& task, Prompter& prompter,
                     pricing::PricingState& pricing, const CodeLookup& lookup,
                     const QSqlDatabase& project, int number, editor::TableOrigin origin, int tempItemMode = 0,
                     QWidget* parent = nullptr, const entry::SelfQuotaWriter& libraryWriter = {});

    // What "gljcx" opens; without one it answers that the lookup is not available.
    void setCodeLookup(CodeLookup lookup) { codeLookup_ = std::move(lookup); }

    editor::TableEditor& engine() { return editor_; }
    bool saved() const { return end_.saved; }

    // The buttons and the grid as the user works them (tests call these).
    void clickRow(int line);
    void doubleClickRow(int line);
    void openLookup();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void refresh();
    void apply(const editor::EditorStep& step);
    void focus(editor::Focus target);
    void chooseOperation(editor::EditOp op);
    void ok();
    void cancel();
    bool enterIn(QObject* watched);
    void focusArrived(QObject* watched);

    Prompter& prompter_;
    editor::TableEditor editor_;
    CodeLookup codeLookup_;
    EditorLineModel* model_ = nullptr;
    EditorWindowEnd end_;
    bool refreshing_ = false;

    TableHeader* header_ = nullptr;
    QTableView* grid_ = nullptr;
    QLabel* label1_ = nullptr;
    QLineEdit* gljtxt_ = nullptr;
    QPushButton* gljcx_ = nullptr;
    QLabel* label9_ = nullptr;
    QLineEdit* deTXT_ = nullptr;
    QPushButton* jgCMD_ = nullptr;
    QLineEdit* jgTXT_ = nullptr;
    QCheckBox* check1_ = nullptr;
    QRadioButton* options_[5] = {};
    QLabel* msg_ = nullptr;
    QPushButton* okCmd_ = nullptr;
    QPushButton* canCmd_ = nullptr;
};
