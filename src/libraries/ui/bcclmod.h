#pragma once

#include <QDialog>
#include <QHash>
#include <QSqlDatabase>
#include <QStringList>

#include <memory>

struct AppState;
class Prompter;
class QListWidget;
class QPushButton;
namespace suppforms {
struct MaterialForm;
}

// "补充材料修改": changes one supplementary material at a time. The materials
// (codes beginning "BC") are listed by name in code order; choosing one fills
// the boxes, and "&S.保存" writes code, name, unit, size text, base and market
// price and main-material class (supplib::changeMaterial: the library rows
// and the market price in every unit-price file as one action). The dialog
// stays on the entry after a save, under the saved code, the list showing the
// saved name. The comparison-price box is shown disabled: the library keeps
// no comparison price (it lives in the unit-price files only).
//
// Controls: List1, Text8 (code), Text1 (name), Text2 (unit), Text3 (size
// text), Text4 (base price), Text5 (market price), Text6 (comparison price),
// Check1 ("主材"), Combo1 (class), Command1 ("&S.保存"), Command3 ("&F.返回").
class bcclMOD : public QDialog {
    Q_OBJECT
public:
    bcclMOD(AppState& state, Prompter& prompter, const QSqlDatabase& library, QWidget* parent = nullptr);
    ~bcclMOD() override;

    // Lists the materials and chooses the first; a failure is reported and
    // false returned.
    bool load();
    // A click on list entry `row`.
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
    QStringList codes_;
    QString current_;
    bool loaded_ = false;
    QHash<QObject*, QWidget*> enterMovesTo_;

    QListWidget* list_ = nullptr;
    std::unique_ptr<suppforms::MaterialForm> form_;
    QPushButton* save_ = nullptr;
};
