#pragma once

#include "analysis/analysissources.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

// What one estimate table uses of one resource, worked out from the table's
// lines alone: the quantity rules of the analysis printouts. Pure functions,
// no database.
//
// The quantity of a line is Q × de ÷ U per quota unit quantity: Q the
// table's quantity (degcl), U its quota unit quantity (degclsl), de the
// line's consumption; the table's adjustment factor f multiplies it where a
// rule says so. Quantities are rounded as the printed analyses always were:
// to three decimals by the "#0.000" format, a running sum after every
// addition, so a sum depends on the order of its lines (the stored order).
namespace analysis {

// One line of an estimate table, in the table's stored order.
struct UseLine {
    QString code; // ljbh
    double de = 0;
    int kind = 0; // delx; 10: a component line of the mix line before it
};

// The quantities of an estimate table that its lines are multiplied by.
struct TableQuantity {
    double quantity = 0;     // Q, degcl
    double unitQuantity = 1; // U, degclsl; never 0 here (callers refuse such a table)
    double factor = 1;       // f, the adjustment factor as the caller reads it
};

// The use of resource `code` by the table: the sum over every line of the
// code, in stored order, of Q × de × m × f ÷ U, where m is 1 for a line of
// its own and, for a component line (kind 10), the consumption of its mix
// line, the nearest line above it whose kind is not 10. The sum starts at 0
// and is rounded to three decimals after every addition. nullopt when the
// table has no line of the code (a line whose consumption is 0 gives 0).
std::optional<double> resourceUse(const std::vector<UseLine>& lines, const QString& code, const TableQuantity& t);

// The consumables that ships and machines burn and that the main-material
// analysis counts with them: the diesel of machines and of ships, petrol and
// electricity (codes::diesel, shipDiesel, petrol, power).
bool isBurntConsumable(const QString& code);

// The components of a ship or machine with their amounts per shift, in the
// order of its component set (stb.mdb) or supplementary item (bccj), up to
// the first empty code; nullptr for a code that burns nothing.
using ComponentsOf = std::function<const std::vector<Component>*(const QString& code)>;

// Ships and machines whose shift costs burn consumables: ships "60" and
// machine groups up to "70- 10" (stb.mdb), and supplementary items "BJ"
// (bccj).
bool burnsShiftConsumables(const QString& code);

// What the table's ships and machines burn of consumable `code`, counted as
// the project's resource analysis and its lists count it, so that the
// tables add up to the project's figure: for each line of a burner in stored
// order (the shift-cost library's first, then the supplementary ones) its
// shifts de × f × Q ÷ U rounded to three decimals, times the amount per
// shift of each of its components that is `code`, in the component's own
// unit (kg of fuel, kWh), not rounded; the total starts at 0.
double burntUse(const std::vector<UseLine>& lines, const QString& code, const TableQuantity& t,
                const ComponentsOf& componentsOf);

// The table's count of what its ships and machines burn of `code`: burntUse
// rounded to three decimals, the one figure of it that the main-material
// analysis prints within the table's figure and that the project's lists
// add up over the tables (projectBurntUse).
double countedBurntUse(const std::vector<UseLine>& lines, const QString& code, const TableQuantity& t,
                       const ComponentsOf& componentsOf);

// The use of consumable `code` by the table (EstTableMainMaterialUse):
// countedBurntUse, then every line of the code itself, de × f × Q ÷ U, each
// term rounded to three decimals before it is added (a table that uses none
// gives 0).
double consumableUse(const std::vector<UseLine>& lines, const QString& code, const TableQuantity& t,
                     const ComponentsOf& componentsOf);

// ----- The material analysis view (prtclfxb), one estimate table at a time ---

// A main material's place in the view's list: its class and its number in
// the class (a supplementary material numbers after the class's library
// materials), with the name and unit it is listed under, and the divisor
// that takes that unit to tonnes (zck.dwrate: 1000 for a fuel counted in
// kg; 0 when the library gives none).
struct MaterialSlot {
    int zcxh = 0;
    int clxh = 0;
    QString name;
    QString unit;
    double toTonnes = 0;
};
// The slot of a material code; nullopt for a code that is no main material.
using SlotOf = std::function<std::optional<MaterialSlot>(const QString& code)>;

struct ListedMaterial {
    QString name;
    QString unit;
    double amount = 0; // already multiplied by the table's factor, three decimals
};

// clFX: the main materials of one table, each once, in class order (classes
// 1 to 26) and item order within a class, those with a non-zero amount,
// each as the printed analysis shows it: a material that is no consumable
// as resourceUse with the table's factor, line by line; a consumable
// (diesel, petrol, electricity) as consumableUse, what the table's ships and
// machines burn included. The codes of one slot add
// up in one row.
//
// A row counts in one unit. Every fuel counts in tonnes, once, the table's
// own lines and what its ships and machines burn together (the analysis's
// "柴油" at 13/12 and "汽油" at 13/1, or the library's slot of the code): the
// kg of each code converted by its slot's toTonnes, ÷ 1000 for a fuel the
// library has no slot for; a code whose slot has no rate cannot be
// converted and stays in its own unit, in a row of its own. Electricity
// stays in kWh, in the slot of its code (24/6 when the library lists none).
std::vector<ListedMaterial> tableMainMaterials(const std::vector<UseLine>& lines, const TableQuantity& t,
                                               const SlotOf& slotOf, const ComponentsOf& componentsOf);

// One line of a picked resource in the view's picked-resource mode.
struct PickedLine {
    QString code;
    double de = 0;
    int kind = 0;          // delx; 10 a component of the mix line before it
    bool bracketed = false; // kh = 1
    double price = 0;       // jj: the amount of a percentage line
};

// The texts of a picked resource: "*" for a marked one, its name, unit and
// model.
struct PickedTexts {
    QString mark;
    QString name;
    QString unit;
    QString spec;
};

struct PickedRow {
    QString number;   // "3", "3*"
    QString name;     // name, a blank, model
    QString unit;
    QString quantity; // "#0.000", "(0.250)" for a bracketed line, "#0.00" 元 for an amount line
};

// clFX1: one row per line of a picked code, in stored order, numbered from 1.
// A component line is multiplied by the consumption of the last mix line
// ("26") above it; "27- 46- 1" and "70- 11-35" show their amount jj × f × Q ÷ U
// in 元.
std::vector<PickedRow> tablePickedLines(const std::vector<PickedLine>& lines, const TableQuantity& t,
                                        const std::function<bool(const QString&)>& picked,
                                        const std::function<PickedTexts(const QString&)>& texts);

} // namespace analysis
