#pragma once

#include "common/filelayout.h"
#include "common/status.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <array>
#include <optional>
#include <vector>

// The supplementary library bccl.mdb: materials (`bccltab`, codes "BC...")
// and ships and machines (`bccj`, codes "BJ...") that the quota books lack,
// added by the user. The add, modify and delete dialogs hand their entries
// here; each save is one transaction on the library, and a material's market
// price goes into every unit-price file of the working folder in the same
// action (supppricefiles.h), so that a refusal or failure leaves the library
// and every unit-price file as they were.
namespace supplib {

// The layout of bccl.mdb. Version 1 keeps every code the library gave out
// (`bcbh`); a library of layout 0 is given the table, holding the codes it
// has now. Every save and delete brings the library up to date first.
const filelayout::Kind& layout();
Status upToDate(const QSqlDatabase& library);

// Refuses a code the library gave to an item it no longer holds (deleted
// or renamed): a self-compiled quota or a project may still name it. The
// sentence names the code and what it was given to.
Status checkNotRetired(const QSqlDatabase& library, const QString& code, const QString& operation);

// The two halves of the library.
enum class SuppKind {
    Materials = 1, // bccltab, codes "BC..."
    Ships = 2,     // bccj, codes "BJ..."
};
// The kind's two letters.
QString prefixOf(SuppKind kind);

// The 19 main-material classes: the list position is what the dialogs show,
// the number is what `clfx` stores.
struct MainMaterialClass {
    const char* name;
    int number;
};
const std::vector<MainMaterialClass>& mainMaterialClasses();

// A typed code as the library keeps it: trimmed, in capitals, with the kind's
// two letters ("BC", "BJ") in front unless it begins with them.
QString normalizedCode(const QString& typed, const QString& prefix);
// Whether a normalized code names an item: something after the two letters.
bool namesAnItem(const QString& code);

// A listed item.
struct ItemName {
    QString code;
    QString name;
    QVariant detail; // Null when none
    QString unit;
};

// Which items a dialog lists, and in which order.
struct ItemListing {
    bool codeOrder = false;      // by code (text order, BC10 before BC2), else as stored
    bool kindLettersOnly = true; // only codes that begin with the kind's letters, case-sensitively
};
Result<std::vector<ItemName>> itemNames(const QSqlDatabase& library, SuppKind kind, ItemListing listing);

// Deletes an item: its row of the kind's table and every `clfx` row of its
// code (ships too), in one transaction. The unit-price files and the result
// files that use the item stay as they are, and the code stays given out:
// no later item is given it.
Status deleteItem(const QSqlDatabase& library, SuppKind kind, const QString& code);

// ----- Materials ------------------------------------------------------------

struct MaterialRow {
    QString code;
    QString name;
    QVariant detail; // Null when none
    QString unit;
};

struct MaterialEntry {
    QString code; // normalized
    QString name;
    QString unit;
    QString detail;
    double basePrice = 0;
    double marketPrice = 0;
    std::optional<int> mainClass; // class number, when a main material
};

// A number of an entry that the library cannot keep, and which one it is.
struct RefusedNumber {
    // Materials: kBasePriceNumber or kMarketPriceNumber. Ships and machines:
    // 0 the first-class cost, 1 to 5 the quantity of that slot.
    int number = 0;
    QString userText; // names the box, in the words the dialogs show
};
inline constexpr int kBasePriceNumber = 0;
inline constexpr int kMarketPriceNumber = 1;

// The first price of a material that a save refuses: one the library and
// the unit-price files cannot hold to the cent (not finite, or too large;
// num::fitsCents) or a negative one. nullopt when both prices may be stored.
// Every save of a material refuses such an entry before writing anything;
// the dialogs ask here first so as to put the focus in the box.
std::optional<RefusedNumber> refusedPrice(const MaterialEntry& entry);

// The materials in stored order.
Result<std::vector<MaterialRow>> materials(const QSqlDatabase& library);
Result<bool> hasMaterial(const QSqlDatabase& library, const QString& code);

// A stored material as the modify dialog shows it.
struct MaterialRecord {
    QString code;
    QString name;
    QVariant detail; // Null when none
    QString unit;
    double basePrice = 0;
    double marketPrice = 0;
    QVariant mark;                // zc: "N", a class name, or Null
    std::optional<int> mainClass; // zcxh of the code's first clfx row, when it has one
    bool isMainMaterial() const { return !mark.isNull() && mark.toString() != QLatin1String("N"); }
};
// nullopt when the library has no material of that code.
Result<std::optional<MaterialRecord>> material(const QSqlDatabase& library, const QString& code);

// Saves a material: its `bccltab` row (added, or the existing row of its code
// overwritten), its main-material row in `clfx` (a replaced material's old
// row gives way to the new one), and its market price in `cljg` of every
// unit-price file of `workDir` (added with comparison price 0; a file that
// holds the code keeps its comparison price). Everything commits together or
// nothing is written, also when the program is killed half-way
// (supppricefiles.h). Refused, before anything is written, when
// refusedPrice() refuses a price.
Status saveMaterial(const QSqlDatabase& library, const QString& workDir, const MaterialEntry& entry);

// The modify dialog's save of the material stored as `oldCode`, under
// `entry.code` (which may differ): its `bccltab` row rewritten; its `clfx`
// rows follow the main-material mark (moved to the new code with the new
// class, keeping serial and divisor; added with the class's next serial and
// divisor 1 when it had none; deleted when the mark is gone); its market
// price written into every unit-price file under the new code (the old
// code's rows stay, and so does every comparison price), all or nothing as
// saveMaterial(). Refused, before anything is written, when refusedPrice()
// refuses a price, when the code names nothing after "BC", when another
// material has it, or when `oldCode` is no longer in the library. Returns how
// many unit-price files hold the price: 0 when the working folder has none,
// in which case the library is saved all the same.
Result<int> changeMaterial(const QSqlDatabase& library, const QString& workDir, const QString& oldCode,
                           const MaterialEntry& entry);

// ----- Ships and machines ---------------------------------------------------

inline constexpr int kShipType = 1;
inline constexpr int kMachineType = 2;
// Slots used by each type: ships 3 (crew, diesel, fresh water), machinery 5
// (crew, petrol, diesel, electricity, vehicle and vessel use tax).
int slotCount(int type);
// The caption of slot 0 .. slotCount(type) - 1, as the dialogs show it.
const char* slotCaption(int type, int slot);

struct ShipRow {
    QString code;
    QString name;
    QVariant detail;
    QString unit;
    double basePrice = 0;
};

struct ShipEntry {
    QString code; // normalized
    QString name;
    QString detail;
    QString unit;
    int type = kShipType;
    double firstClassCost = 0;
    std::array<double, 5> quantities{};
};

// The first number of an item that a save refuses: the first-class cost or a
// quantity of its type's slots that cannot be held to the cent. They may be
// negative. nullopt when every number may be stored.
std::optional<RefusedNumber> refusedNumber(const ShipEntry& entry);

// The items in code order.
Result<std::vector<ShipRow>> ships(const QSqlDatabase& library);
Result<bool> hasShip(const QSqlDatabase& library, const QString& code);

// A stored ship or machine as the modify dialog shows it.
struct ShipRecord {
    QString code;
    QString name;
    QVariant detail; // Null when none
    QString unit;
    int type = kShipType;
    double firstClassCost = 0;
    std::array<double, 5> quantities{}; // fields 1..5, 0 for Null
    double basePrice = 0;
};
// nullopt when the library has no item of that code.
Result<std::optional<ShipRecord>> ship(const QSqlDatabase& library, const QString& code);

// The base price per shift: R(first-class cost + the sum over the slots of
// R(quantity x the slot code's `cljj` in `basePrice`)), R rounding to cents.
// A type without its component set, a slot code the library lacks, or a
// price too large to be held to the cent fails.
Result<double> shipBasePrice(const QSqlDatabase& library, const QSqlDatabase& basePrice, const ShipEntry& entry);

// Saves an item as a new row, or over the existing row of its code: every
// field the dialog holds, the component codes of its type, the quantities and
// the base price; slots the type does not use are cleared, and an empty
// size text keeps the stored one. One transaction.
Status saveShip(const QSqlDatabase& library, const QSqlDatabase& basePrice, const ShipEntry& entry);

// The modify dialog's save of the item stored as `oldCode`: code (it may
// change), name, size text (a single blank when empty), unit, first-class
// cost, the quantities of its type's slots and the base price worked out
// again from the type's present component set. Its type and stored
// component codes stay. Refused, before anything is written, when the code
// names nothing after "BJ", when another item has it, or when `oldCode` is no
// longer in the library. Returns the new base price.
Result<double> changeShip(const QSqlDatabase& library, const QSqlDatabase& basePrice, const QString& oldCode,
                          const ShipEntry& entry);

} // namespace supplib
