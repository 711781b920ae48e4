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
// analysis counts with them: diesel "13-167- 7" and "13-167- 8", petrol
// "13-  8- 1", electricity "24- 53- 1".
bool isBurntConsumable(const QString& code);

// The components of a ship or machine with their amounts per shift, in the
// order of its component set (stb.mdb) or supplementary item (bccj), up to
// the first empty code; nullptr for a code that burns nothing.
using ComponentsOf = std::function<const std::vector<Component>*(const QString& code)>;

// Ships and machines whose shift costs burn consumables: ships "60" and
// machine groups up to "70- 10" (stb.mdb), and supplementary items "BJ"
// (bccj).
bool burnsShiftConsumables(const QString& code);

// The use of consumable `code` by the table, not yet multiplied by its
// factor (EstTableMainMaterialUse): first what its ships and machines burn,
// for each line of a burner in stored order and each of its components that
// is `code`, Q × de × amount ÷ U; then every line of the code itself,
// Q × de ÷ U. Each term is rounded to three decimals before it is added; the
// total starts at 0 (a table that uses none gives 0).
double consumableUse(const std::vector<UseLine>& lines, const QString& code, const TableQuantity& t,
                     const ComponentsOf& componentsOf);

} // namespace analysis
