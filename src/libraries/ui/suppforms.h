#pragma once

#include <QHash>
#include <QList>
#include <QString>

class Prompter;
class QCheckBox;
class QComboBox;
class QFrame;
class QGridLayout;
class QLineEdit;
class QObject;
class QWidget;

namespace supplib {
struct MaterialEntry;
struct MaterialRecord;
struct ShipEntry;
struct ShipRecord;
} // namespace supplib

// The boxes of a supplementary material or ship/machine, shared by the dialog
// that adds items and the one that changes them. The mode chooses what the two
// show differently (a few captions, which boxes take numbers only, the
// comparison-price box); the dialogs keep their own lists, buttons and save.
namespace suppforms {

enum class Mode { Add, Change };

// Code, name, unit, size text, base and market price, main-material tick and
// class. The change form also shows the comparison-price box, disabled: the
// library keeps no comparison price.
struct MaterialForm {
    MaterialForm(Mode mode, QWidget* parent);

    // The captioned boxes from row 0 on, the tick and class below them;
    // returns the next free row.
    int layOut(QGridLayout* grid, QWidget* parent) const;
    // Enter from each box to the next, ending on the tick box; the dialog adds
    // where Enter goes from there.
    QHash<QObject*, QWidget*> enterChain() const;
    supplib::MaterialEntry entry(const QString& code) const;
    // The prices read as the library takes them (0 or more, to the cent); a
    // refused one is told and gets the focus.
    bool acceptsPrices(Prompter& prompter) const;
    void fill(const supplib::MaterialRecord& record);

    Mode mode;
    // The two prices fill() showed, each as its box shows it (two decimals)
    // and as stored: a box that still holds the text it was shown with keeps
    // the stored price (num::readKept).
    QString shownBase;
    QString shownMarket;
    double storedBase = 0;
    double storedMarket = 0;
    QLineEdit* code = nullptr;
    QLineEdit* name = nullptr;
    QLineEdit* unit = nullptr;
    QLineEdit* detail = nullptr;
    QLineEdit* basePrice = nullptr;
    QLineEdit* marketPrice = nullptr;
    QLineEdit* comparisonPrice = nullptr; // change form only
    QCheckBox* mainMaterial = nullptr;
    QComboBox* classes = nullptr;
};

// Type, code, name, size text, unit, first-class cost and the two frames of
// second-class quantities (ships, machinery), one of them shown. The type can
// be chosen in the add form only.
struct ShipForm {
    ShipForm(Mode mode, QWidget* parent);

    int layOut(QGridLayout* grid, QWidget* parent) const;
    // Enter from each box to the next; the last slot of either frame moves
    // to `save`.
    QHash<QObject*, QWidget*> enterChain(QWidget* save) const;
    // supplib::kShipType or kMachineType, from the type box.
    int type() const;
    // Shows the frame of `type` and sets the type box to it.
    void showType(int type);
    // The quantity boxes of the type shown, in slot order.
    QList<QLineEdit*> slotBoxes() const;
    supplib::ShipEntry entry(const QString& code) const;
    // The first-class cost and the quantities read as the library takes
    // them; a refused one is told and gets the focus.
    bool acceptsNumbers(Prompter& prompter) const;
    // Every box from a stored item, its type's frame shown.
    void fill(const supplib::ShipRecord& record);

    Mode mode;
    QComboBox* typeBox = nullptr;
    QLineEdit* code = nullptr;
    QLineEdit* name = nullptr;
    QLineEdit* detail = nullptr;
    QLineEdit* unit = nullptr;
    QLineEdit* firstClass = nullptr;
    QFrame* shipFrame = nullptr;
    QFrame* machineFrame = nullptr;
    QLineEdit* ship[3] = {};
    QLineEdit* machine[5] = {};
};

} // namespace suppforms
