#pragma once

#include "common/ui/numberbox.h"
#include "libraries/selfquotadraft.h"

#include <QDialog>

#include <array>

struct AppSettings;
class Prompter;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace selfquota {
class Store;
}

// The self-compiled quota editor "自编定额录入": the quota's name, unit and unit
// quantity, and its resource lines, each a code with a consumption and a
// bracket mark, while the base price per unit quantity (Label5) is kept up to
// date. One of six line modes at a time, chosen with its button (the others
// hide until Esc ends the mode): add, replace, delete, sort, insert, bracket.
// OK stores the quota in the library (a new quota, or over the edited one);
// Cancel and "No" to the question drop it; the close box asks first when
// the quota was changed. The window only
// shows the draft (libraries/selfquotadraft.h); it is always shown modally.
//
// Controls: demctxt, dedwtxt, dwsltxt, Label1, Label5, ljxs, Grid1, Label4,
// gljtxt, gljcx, Label9, deTXT, addcmd, repcmd, delcmd, depx, SSCommand1,
// SSCommand2, msg, OKcmd, CANcmd.
class zbdesr2 : public QDialog {
    Q_OBJECT
public:
    enum LineMode { None = 0, Add = 1, Replace = 2, Delete = 3, Insert = 4, Sort = 5, Bracket = 6 };

    // `editNumber`: the quota an edit writes over (Purpose::Edit), else 0.
    zbdesr2(AppSettings& state, Prompter& prompter, selfquota::Store& store, selfquota::PriceSources prices,
            selfquota::Purpose purpose, int editNumber, QWidget* parent = nullptr);
    ~zbdesr2() override;

    // The loaded quota (a copy's source, the quota to edit); none for a new one.
    void setDraft(selfquota::QuotaDraft draft);
    const selfquota::QuotaDraft& draft() const { return draft_; }
    LineMode lineMode() const { return mode_; }
    // The number OK stored the quota under (0 until then).
    int storedNumber() const { return stored_; }
    QString prompt() const;
    QString unitPriceText() const;

    // What the user's keys and clicks run (tests call these).
    void chooseMode(LineMode mode);
    void setCodeText(const QString& text);
    void enterCode();
    void setConsumptionText(const QString& text);
    void enterConsumption();
    void clickRow(int line);
    void doubleClickRow(int line);
    void escape();
    void openLookup();
    void ok();
    // Leaving the unit-quantity box: its check (also run by OK).
    void leaveUnitQuantity();
    // Whether the quota on screen differs from the one loaded (or the empty
    // one of a new quota).
    bool changed() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void refresh();
    void modeOn(LineMode mode);
    void modeOff();
    void openAddLine();
    void unitQuantityChanged();
    void unitChanged();
    void consumptionChanged();
    int currentLine() const;
    void setCurrentLine(int line);
    bool takeCode();
    bool ask(const QString& question);
    QString snapshot() const;
    bool checkHeader();
    // The header checked and the quota stored; false (the refusal shown) when
    // it was not.
    bool store();

    AppSettings& state_;
    Prompter& prompter_;
    selfquota::Store& store_;
    selfquota::PriceSources prices_;
    selfquota::Purpose purpose_;
    int editNumber_ = 0;
    selfquota::QuotaDraft draft_;
    LineMode mode_ = None;
    int stored_ = 0;

    bool openLine_ = false;      // add mode: the grid shows an open line after the last one
    bool addPending_ = false;    // add mode: the last line took its code, its consumption is not entered yet
    int pendingRow_ = 0;         // replace and insert: the line a code goes to
    bool insertPending_ = false; // the inserted line still lacks its consumption
    numberbox::Pending numbers_; // a consumption typed that is no consumption
    double consumptionBefore_ = 0; // the line's consumption before the typing
    bool insertMade_ = false;
    int sortFrom_ = 0;           // sort: the first pick, 0 when none
    bool codeEntered_ = false;   // Enter was pressed in gljtxt since the last lookup
    bool refreshing_ = false;
    QString loaded_; // snapshot() as loaded

    QLineEdit* demctxt_ = nullptr;
    QLineEdit* dedwtxt_ = nullptr;
    QLineEdit* dwsltxt_ = nullptr;
    QLabel* label1_ = nullptr;
    QLabel* label5_ = nullptr;
    QLabel* ljxs_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QLabel* label4_ = nullptr;
    QLineEdit* gljtxt_ = nullptr;
    QPushButton* gljcx_ = nullptr;
    QLabel* label9_ = nullptr;
    QLineEdit* deTXT_ = nullptr;
    QButtonGroup* modes_ = nullptr;
    std::array<QPushButton*, 7> modeButtons_{};
    QLabel* msg_ = nullptr;
    QPushButton* okCmd_ = nullptr;
    QPushButton* canCmd_ = nullptr;
};
