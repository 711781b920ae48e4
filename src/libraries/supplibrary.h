#pragma once

#include "common/status.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <array>
#include <optional>
#include <vector>

// The supplementary library bccl.mdb: materials (`bccltab`, codes "BC...")
// and ships and machines (`bccj`, codes "BJ...") that the quota books lack,
// added by the user. The add dialogs hand their entries here; each save is
// one transaction on the library, and a material's market price goes into
// every unit-price file of the working folder in the same action.
namespace supplib {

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

// The materials in stored order.
Result<std::vector<MaterialRow>> materials(const QSqlDatabase& library);
Result<bool> hasMaterial(const QSqlDatabase& library, const QString& code);

// Saves a material: its `bccltab` row (added, or the existing row of its code
// overwritten), its main-material row in `clfx` (a replaced material's old
// row gives way to the new one), and its market price in `cljg` of every
// unit-price file of `workDir` (added with comparison price 0; a file that
// holds the code keeps its comparison price). Everything commits together or
// nothing is written.
Status saveMaterial(const QSqlDatabase& library, const QString& workDir, const MaterialEntry& entry);

// ----- Ships and machines ---------------------------------------------------

inline constexpr int kShipType = 1;
inline constexpr int kMachineType = 2;
// Slots used by each type: ships 3 (crew, diesel, fresh water), machinery 5
// (crew, petrol, diesel, electricity, vehicle and vessel use tax).
int slotCount(int type);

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

// The items in code order.
Result<std::vector<ShipRow>> ships(const QSqlDatabase& library);
Result<bool> hasShip(const QSqlDatabase& library, const QString& code);

// The base price per shift: R(first-class cost + the sum over the slots of
// R(quantity x the slot code's `cljj` in `basePrice`)), R rounding to cents.
// A type without its component set, or a slot code the library lacks, fails.
Result<double> shipBasePrice(const QSqlDatabase& library, const QSqlDatabase& basePrice, const ShipEntry& entry);

// Saves an item as a new row, or over the existing row of its code: every
// field the dialog holds, the component codes of its type, the quantities and
// the base price; slots the type does not use are cleared, and an empty
// size text keeps the stored one. One transaction.
Status saveShip(const QSqlDatabase& library, const QSqlDatabase& basePrice, const ShipEntry& entry);

} // namespace supplib
