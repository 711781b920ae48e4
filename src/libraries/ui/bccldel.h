#pragma once

#include "libraries/supplibrary.h"

#include <QDialog>
#include <QSqlDatabase>
#include <QStringList>

class Prompter;
class QListWidget;

// "补充材料删除" / "补充船机删除": deletes supplementary materials, or ships and
// machines, one at a time, after the warning that estimate files using the
// item will then be in error; the warning names the item and says that such
// files keep its code and prices but show "N/A" for its name, size and unit. The items of the kind (codes beginning with its
// two letters) are listed by name as stored; a double-click or "&D.删除"
// deletes the chosen entry, and nothing happens while none is chosen. After
// each deletion (or a No) "是否继续？" (No by default) refills the list with
// no entry chosen, or closes the dialog.
//
// The dialog works on the library connection it is given, one transaction
// per deletion (supplib::deleteItem).
//
// Controls: Label1 ("材料名称：", for both kinds), List1, Command1 ("&D.删除"),
// Command2 ("&X.取消").
class bcclDEL : public QDialog {
    Q_OBJECT
public:
    bcclDEL(Prompter& prompter, const QSqlDatabase& library, supplib::SuppKind kind, QWidget* parent = nullptr);
    ~bcclDEL() override;

    // Lists the items; a failure is reported and false returned.
    bool load();
    // "&D.删除".
    void deleteChosen();

    QListWidget* list() const { return list_; }

private:
    bool fill();

    Prompter& prompter_;
    QSqlDatabase library_;
    const supplib::SuppKind kind_;
    QStringList codes_;
    QListWidget* list_ = nullptr;
};
