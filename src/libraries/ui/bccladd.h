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
struct MaterialForm;
}

// "添加补充材料": adds supplementary materials one after the other (code,
// name, unit, size text, base and market price, main-material class);
// each is written to the supplementary library and its market price into
// every unit-price file of the working folder. The library is opened under a
// connection of its own for the dialog's lifetime, so that the windows
// underneath keep theirs as they are.
//
// Controls: Text7 (code), Text1 (name), Text2 (unit), Text3 (size text),
// Text4 (base price), Text5 (market price), Check1 ("主材"), Combo1 (class),
// Command1 (OK), Command2 (cancel), F1 (the materials listed).
class bcclAdd : public QDialog {
    Q_OBJECT
public:
    bcclAdd(AppState& state, Prompter& prompter, QWidget* parent = nullptr);
    ~bcclAdd() override;

    // Opens the library and lists its materials; a failure is reported and
    // false returned.
    bool load();

    // "&O.确定".
    void save();
    // Over the self-compiled quota editor the dialog is not closed by a save
    // or a "No": only "&X.取消" (or Esc, the close box) leaves it.
    void setStaysOpen(bool staysOpen) { staysOpen_ = staysOpen; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void setCaptionNumber(int next, bool opening);

    AppState& state_;
    Prompter& prompter_;
    QString connection_;
    QSqlDatabase library_;
    QHash<QObject*, QWidget*> enterMovesTo_;
    bool staysOpen_ = false;

    std::unique_ptr<suppforms::MaterialForm> form_;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QTableWidget* sheet_ = nullptr;
};
