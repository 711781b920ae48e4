#pragma once

#include <QDialog>
#include <QHash>
#include <QSqlDatabase>
#include <QStringList>

#include <memory>

struct AppState;
class Prompter;
class QLabel;
class QPushButton;
class QTreeWidget;
namespace suppforms {
struct ShipForm;
}

// "补充船机修改": changes the supplementary ships and machines one at a time.
// The items are listed as stored ("n.name"); choosing one fills the boxes and
// the frame of its type, and "&S.保存" writes code, name, size text, unit,
// first-class cost and the quantities of its type's slots, with the base price
// per shift worked out again from zqjjk.mdb (supplib::changeShip), shown in
// Label16. The type cannot change. The dialog stays open for the next item.
//
// Controls: TreeView1, Combo1 (type, disabled), Text1 (code), Text2 (name),
// Text3 (size text), Text4 (unit), Text5 (first-class cost), Text6..Text8
// (ship slots), Text11, Text9, Text10, Text12, Text13 (machinery slots),
// Label16 (base price), Command2 ("&S.保存"), Command3 ("&F.返回").
class bccjmod : public QDialog {
    Q_OBJECT
public:
    bccjmod(AppState& state, Prompter& prompter, const QSqlDatabase& library, const QSqlDatabase& basePrice,
            QWidget* parent = nullptr);
    ~bccjmod() override;

    // Lists the items. With none, "工作目录中没有补充船机！" and false: the
    // dialog does not open; a failure is reported and false returned too.
    bool load();
    // A click on entry `row` of the list.
    void choose(int row);
    // "&S.保存".
    void save();

    QString currentCode() const { return current_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();

    AppState& state_;
    Prompter& prompter_;
    QSqlDatabase library_;
    QSqlDatabase basePrice_;
    QStringList codes_;
    QString current_;
    bool loaded_ = false;
    QHash<QObject*, QWidget*> enterMovesTo_;

    QTreeWidget* tree_ = nullptr;
    std::unique_ptr<suppforms::ShipForm> form_;
    QLabel* price_ = nullptr;
    QPushButton* save_ = nullptr;
};
