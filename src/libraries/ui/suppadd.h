#pragma once

#include "libraries/supplibrary.h"

#include <QDialog>
#include <QHash>
#include <QSqlDatabase>

#include <memory>
#include <optional>

struct AppSettings;
class Prompter;
class QLineEdit;
class QPushButton;
class QTableWidget;
namespace suppforms {
struct MaterialForm;
struct ShipForm;
}

// The dialog that adds supplementary items one after the other, of one kind:
//
// Materials, "添加补充材料" (bcclAdd): code, name, unit, size text, base and
// market price, main-material class; each is written to the supplementary
// library and its market price into every unit-price file of the working
// folder. Controls: Text7 (code), Text1 (name), Text2 (unit), Text3 (size
// text), Text4 (base price), Text5 (market price), Check1 ("主材"), Combo1
// (class), Command1 (OK), Command2 (cancel), F1 (the materials listed).
//
// Ships and machines, "补充船机添加" (bccjadd): code, name, size text, unit,
// first-class cost and the quantities per shift of the type's second-class
// components, from which the base price per shift is worked out with the
// prices of zqjjk.mdb. Controls: Combo1 (type), Text1 (code), Text2 (name),
// Text3 (size text), Text4 (unit), Text5 (first-class cost), Text6..Text8
// (ship slots), Text11, Text9, Text10, Text12, Text13 (machinery slots),
// Command2 (OK), Command3 (cancel), F1 (the items listed).
//
// The files are opened under connections of their own for the dialog's
// lifetime, so that the windows underneath keep theirs as they are.
class SuppAdd : public QDialog {
    Q_OBJECT
public:
    ~SuppAdd() override;

    // Opens the files and lists the items; a failure is reported and false
    // returned.
    bool load();

    // "&O.确定".
    void save();

protected:
    SuppAdd(supplib::SuppKind kind, AppSettings& state, Prompter& prompter, QWidget* parent);

    bool eventFilter(QObject* watched, QEvent* event) override;

    // Ships: the type box's choice, its frame and unit shown.
    void chooseType(int index);
    // Materials: over the self-compiled quota editor the dialog is not closed
    // by a save or a "No": only "&X.取消" (or Esc, the close box) leaves it.
    void setStaysOpen(bool staysOpen) { staysOpen_ = staysOpen; }

private:
    bool materials() const { return kind_ == supplib::SuppKind::Materials; }
    QString caption() const;
    QLineEdit* codeBox() const;
    void buildControls();
    // The items listed anew; their number, or nothing when the library
    // cannot be read (told).
    std::optional<int> listItems();
    void setCaptionNumber(int next, bool opening);
    // The code of an entry the library takes, or nothing (told, the focus in
    // the box to mend).
    std::optional<QString> checkedCode();
    // Writes the entry under `code`, asking first whether to replace an item
    // of that code (`existed`); false when the save ends here.
    bool write(const QString& code, bool& existed);
    // Empties the boxes for the next item, the list and caption up to date.
    void startNext(const QString& code, bool existed);

    const supplib::SuppKind kind_;
    AppSettings& state_;
    Prompter& prompter_;
    QString libraryConnection_;
    QString basePriceConnection_;
    QSqlDatabase library_;
    QSqlDatabase basePrice_;
    QHash<QObject*, QWidget*> enterMovesTo_;
    bool staysOpen_ = false;
    int itemCount_ = 0;

    std::unique_ptr<suppforms::MaterialForm> material_;
    std::unique_ptr<suppforms::ShipForm> ship_;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QTableWidget* sheet_ = nullptr;
};

// The add dialog of supplementary materials.
class bcclAdd : public SuppAdd {
    Q_OBJECT
public:
    bcclAdd(AppSettings& state, Prompter& prompter, QWidget* parent = nullptr);
    using SuppAdd::setStaysOpen;
};

// The add dialog of supplementary ships and machines.
class bccjadd : public SuppAdd {
    Q_OBJECT
public:
    bccjadd(AppSettings& state, Prompter& prompter, QWidget* parent = nullptr);
    using SuppAdd::chooseType;
};
