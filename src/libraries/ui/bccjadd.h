#pragma once

#include <QDialog>
#include <QHash>
#include <QSqlDatabase>

#include <memory>

struct AppState;
class Prompter;
class QPushButton;
class QTableWidget;
namespace suppforms {
struct ShipForm;
}

// "补充船机添加": adds supplementary ships and machines one after the other:
// code, name, size text, unit, first-class cost and the quantities per
// shift of the type's second-class components, from which the base price per
// shift is worked out with the prices of zqjjk.mdb. The supplementary library
// and zqjjk.mdb are opened under connections of their own for the dialog's
// lifetime.
//
// Controls: Combo1 (type), Text1 (code), Text2 (name), Text3 (size text),
// Text4 (unit), Text5 (first-class cost), Text6..Text8 (ship slots),
// Text11, Text9, Text10, Text12, Text13 (machinery slots), Command2 (OK),
// Command3 (cancel), F1 (the items listed).
class bccjadd : public QDialog {
    Q_OBJECT
public:
    bccjadd(AppState& state, Prompter& prompter, QWidget* parent = nullptr);
    ~bccjadd() override;

    // Opens both libraries and lists the items; a failure is reported and
    // false returned.
    bool load();

    void chooseType(int index);
    // "&O.确定".
    void save();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void listItems();

    AppState& state_;
    Prompter& prompter_;
    QString libraryConnection_;
    QString basePriceConnection_;
    QSqlDatabase library_;
    QSqlDatabase basePrice_;
    QHash<QObject*, QWidget*> enterMovesTo_;
    int itemCount_ = 0;

    std::unique_ptr<suppforms::ShipForm> form_;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QTableWidget* sheet_ = nullptr;
};
