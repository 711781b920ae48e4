#pragma once

#include "libraries/supplibrary.h"

#include <QDialog>
#include <QHash>
#include <QSqlDatabase>
#include <QStringList>

#include <memory>

struct AppSettings;
class Prompter;
class QLabel;
class QListWidget;
class QPushButton;
class QTreeWidget;
namespace suppforms {
struct MaterialForm;
struct ShipForm;
}

// The dialog that changes supplementary items one at a time, of one kind;
// choosing an item in the list fills the boxes, "&S.保存" writes them, and the
// dialog stays on the entry after a save, under the saved code, the list
// showing the saved name.
//
// Materials, "补充材料修改" (bcclMOD): the materials (codes beginning "BC")
// are listed by name in code order, the first chosen; the save writes code,
// name, unit, size text, base and market price and main-material class
// (supplib::changeMaterial: the library rows and the market price in every
// unit-price file as one action). The comparison-price box is shown disabled:
// the library keeps no comparison price (it lives in the unit-price files
// only). Controls: List1, Text8 (code), Text1 (name), Text2 (unit), Text3
// (size text), Text4 (base price), Text5 (market price), Text6 (comparison
// price), Check1 ("主材"), Combo1 (class), Command1 ("&S.保存"), Command3
// ("&F.返回").
//
// Ships and machines, "补充船机修改" (bccjmod): the items are listed as stored
// ("n.name"), none chosen; choosing one fills the frame of its type too, and
// the save writes code, name, size text, unit, first-class cost and the
// quantities of its type's slots, with the base price per shift worked out
// again from zqjjk.mdb (supplib::changeShip), shown in Label16. The type
// cannot change. Controls: TreeView1, Combo1 (type, disabled), Text1 (code),
// Text2 (name), Text3 (size text), Text4 (unit), Text5 (first-class cost),
// Text6..Text8 (ship slots), Text11, Text9, Text10, Text12, Text13 (machinery
// slots), Label16 (base price), Command2 ("&S.保存"), Command3 ("&F.返回").
class SuppChange : public QDialog {
    Q_OBJECT
public:
    ~SuppChange() override;

    // Lists the items; a failure is reported and false returned. With no
    // ship, "工作目录中没有补充船机！" and false: the dialog does not open.
    bool load();
    // A click on entry `row` of the list.
    void choose(int row);
    // "&S.保存".
    void save();

    QString currentCode() const { return current_; }

protected:
    SuppChange(supplib::SuppKind kind, AppSettings& state, Prompter& prompter, const QSqlDatabase& library,
               const QSqlDatabase& basePrice, QWidget* parent);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool materials() const { return kind_ == supplib::SuppKind::Materials; }
    void buildControls();
    // The code of an entry the library takes, or nothing (told).
    std::optional<QString> checkedCode(int row);
    // The list entry of `row` shows `name`.
    void showName(int row, const QString& name);

    const supplib::SuppKind kind_;
    AppSettings& state_;
    Prompter& prompter_;
    QSqlDatabase library_;
    QSqlDatabase basePrice_;
    QStringList codes_;
    QString current_;
    bool loaded_ = false;
    QHash<QObject*, QWidget*> enterMovesTo_;

    QListWidget* list_ = nullptr; // materials
    QTreeWidget* tree_ = nullptr; // ships
    std::unique_ptr<suppforms::MaterialForm> material_;
    std::unique_ptr<suppforms::ShipForm> ship_;
    QLabel* price_ = nullptr; // ships
    QPushButton* save_ = nullptr;
};

// The change dialog of supplementary materials.
class bcclMOD : public SuppChange {
    Q_OBJECT
public:
    bcclMOD(AppSettings& state, Prompter& prompter, const QSqlDatabase& library, QWidget* parent = nullptr);
};

// The change dialog of supplementary ships and machines.
class bccjmod : public SuppChange {
    Q_OBJECT
public:
    bccjmod(AppSettings& state, Prompter& prompter, const QSqlDatabase& library, const QSqlDatabase& basePrice,
            QWidget* parent = nullptr);
};
