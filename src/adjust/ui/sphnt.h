#pragma once

#include "adjust/readymixed.h"

#include "common/ui/formbuttons.h"
#include "estimate/ui/editorlinemodel.h"
#include <QSqlDatabase>

struct AppSettings;
struct OpenProject;
class Prompter;
class QLabel;
class QPushButton;
class QTableView;
class ReadyMixedLineModel;
class TableHeader;

namespace pricing {
struct PricingState;
}

// "商品混凝土编辑": one estimate table that holds concrete, whose concrete is
// replaced by ready-mixed concrete with a double-click on its line. The
// header boxes are locked; Enter in the unit-quantity box prices the table
// anew, "&J.基价" changes the price shown. The window has no close box and Esc
// does not close it: "&O.确认" saves the table (and rebuilds the resource
// analysis), "&X.取消" leaves the stored table as it was. Everything it does
// is the engine's (readymix::ReadyMixedEditor).
//
// Controls: demctxt, gcltxt, dedwtxt, dwsltxt, tzxstxt, Label4, Label8,
// Label10, ljxs, Grid1, msg, jgCMD, OKcmd, CANcmd.
class sphnt : public FocusButtonDialog {
    Q_OBJECT
public:
    sphnt(AppSettings& settings, OpenProject& open, Prompter& prompter, pricing::PricingState& pricing,
          QWidget* parent = nullptr);
    ~sphnt() override;

    // Loads table `number`; a table that cannot be loaded is reported and
    // false is returned (the window is then not to be shown).
    bool load(const QSqlDatabase& project, int number);

    // Opens the window modally on table `number`; true when it was saved.
    static bool edit(AppSettings& settings, OpenProject& open, Prompter& prompter, pricing::PricingState& pricing,
                     const QSqlDatabase& project, int number, QWidget* parent);

    readymix::ReadyMixedEditor& engine() { return editor_; }
    bool saved() const { return end_.saved; }

    // The grid's double-click on line n (tests call it too).
    void doubleClickRow(int line);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void refresh();
    void ok();
    void cancel();

    Prompter& prompter_;
    readymix::ReadyMixedEditor editor_;
    ReadyMixedLineModel* model_ = nullptr;
    TableHeader* header_ = nullptr;
    QLabel* msg_ = nullptr;
    QTableView* grid_ = nullptr;
    QPushButton* jgCMD_ = nullptr;
    EditorWindowEnd end_;
};
