#pragma once

#include "estimate/entrydriver.h"
#include "estimate/selfquotareader.h"
#include "estimate/ui/codelookup.h"
#include "estimate/ui/lsgjb_nf.h"

#include <QDialog>
#include <QSqlDatabase>

struct AppSettings;
struct OpenProject;
struct TaskState;
class Prompter;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace entry {
class EntryBuffer;
}
namespace pricing {
struct PricingState;
}

// The quota input window "定额输入": type a quota number (or pick one with a
// finder), confirm the quantity, check the name, and the quota is written as
// the project's next estimate table; then the window is ready for the next
// number. It is opened, not modal, by the compilation window's "&I.输入定额"
// and stays loaded until "&R.返 回". The road itself (lookup, DE_Proc, the
// write, NextItemEntry) is the entry driver's; the window shows each step.
//
// Controls carry the names the rest of the program and the tests look for:
// deh (number box), gjblbl, gcllbl, gcl (quantity box), mc (name box), delist,
// db (prompt panel), pgREG, condREG, Command3, Command4, djinpcmd, modcmd,
// Combo1, WHSELE, contcmd, retcmd.
class newfile : public QDialog {
    Q_OBJECT
public:
    newfile(AppSettings& settings, OpenProject& open, TaskState& task, pricing::PricingState& pricing,
            entry::EntryBuffer& buffer, Prompter& prompter, QWidget* parent = nullptr);
    ~newfile() override;

    // Loading: every file of the entry opened; a file that cannot be opened is
    // reported by name and the window is not to be shown (false).
    bool load(const QSqlDatabase& project);

    entry::QuotaEntry& entry() { return entry_; }

    // A finder's choice: the number into the number box, which gets the focus.
    void setQuotaNumber(const QString& number);
    // NextItemEntry after the editor's OK on the table this entry wrote: the
    // table is listed and the window shows again, ready for the next number.
    void nextItemEntry();
    // The compilation window copied a table in and listed it: the window
    // shows again, ready for the next number of the file.
    void tableCopied();

    // "&C.继 续".
    void continueEntry();

    // How a temporary table reaches the estimate-table editor (the editor
    // itself in the program; tests put a stand-in here).
    void setTableEditor(TableEditorHook editor) { tableEditor_ = std::move(editor); }
    // The code lookup of the estimate-table editor this window opens. The
    // chapter rules, with their dialogs, go into entry() the same way: both
    // live in rooms above this one.
    void setCodeLookup(CodeLookup lookup) { codeLookup_ = std::move(lookup); }
    // The self-compiled library's chooser (the page query and the temporary
    // table from the library) and its writer (a temporary table kept in the
    // library), handed in likewise.
    void setSelfQuotaChooser(SelfQuotaChooser chooser) { selfQuotaChooser_ = std::move(chooser); }
    void setSelfQuotaWriter(entry::SelfQuotaWriter writer) { selfQuotaWriter_ = std::move(writer); }
    // The table list changed elsewhere (an import, a deletion, a copy): the
    // next table number from the file again.
    void refreshTableNumber();
    // Opens the estimate-table editor on table `number`, just written by this
    // entry (a quota in entry mode 2, or a temporary table: `tempItemMode`
    // 1..5); the window waits hidden. Saved (or kept as written when the
    // editor cannot open it), the entry goes on with the next number;
    // cancelled, the table is gone and its number is entered again. Returns
    // whether the table was kept.
    bool editNewTable(int number, int tempItemMode = 0);

signals:
    // A table was written and is the project's new last table.
    void tableWritten(int number);
    // "&H.估价表复制": the compilation window lets the user pick the table to
    // copy as table `targetNo`; this window waits hidden until it is shown again.
    void copyRequested(int targetNo);
    // The window was unloaded: "&I.输入定额" may be used again.
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void done(int result) override;

private:
    void buildControls();
    void refreshCaptions();
    void setPrompt(const QString& text);

    void lookUp();          // the number box lost the focus
    // Another number typed over a quota that waits for its name: asks
    // whether that quota is written first. False: the window stays with the
    // quota (its own number left in the box, or not written), no lookup.
    bool pendingQuotaSettled(const QString& typed);
    void confirmQuantity(); // Enter in the quantity box
    void focusName();
    void confirmName();     // Enter in the name box
    void handOver(const entry::EntryStep& step);
    void readyForNextNumber();
    void chooseLibrary(int index);
    void openFinder();
    void openConditionQuery();
    void openTemporaryTable();
    void takeFinderNumber(const std::optional<QString>& number);
    void openNotAvailable(const char* window);
    void copyTable();
    void showTableNumber();
    // The unload, whichever way the window goes: EntryFormOpen and CurTask
    // cleared, closed() emitted, once.
    void unload();

    AppSettings& settings_;
    OpenProject& open_;
    TaskState& task_;
    pricing::PricingState& pricing_;
    Prompter& prompter_;
    entry::EntryBuffer& buffer_;
    entry::QuotaEntry entry_;
    TableEditorHook tableEditor_;
    CodeLookup codeLookup_;
    SelfQuotaChooser selfQuotaChooser_;
    entry::SelfQuotaWriter selfQuotaWriter_;

    QLineEdit* deh_ = nullptr;
    QLabel* gjblbl_ = nullptr;
    QLabel* gcllbl_ = nullptr;
    QLineEdit* gcl_ = nullptr;
    QLineEdit* mc_ = nullptr;
    QListWidget* delist_ = nullptr;
    QLabel* db_ = nullptr;
    QPushButton* pgREG_ = nullptr;
    QPushButton* condREG_ = nullptr;
    QPushButton* djinpcmd_ = nullptr;
    QPushButton* modcmd_ = nullptr;
    QComboBox* combo1_ = nullptr;
    QPushButton* whsele_ = nullptr;

    bool quantityFocus_ = false;     // the quantity box has had the focus since the last Enter there
    bool nameFocus_ = false;         // the name box likewise
    bool quantityConfirmed_ = false; // Enter was pressed in the quantity box since the window loaded
    bool busy_ = false;              // a step runs: focus changes it causes start no lookup
    bool closing_ = false;
};
