#include "analysis/tableuse.h"

#include "analysis/analysiscodes.h"
#include "common/numtext.h"
#include "common/rounding.h"

#include <map>
#include <set>
#include <tuple>

namespace analysis {

namespace {

constexpr int kComponentLine = 10;

double lineQuantity(const TableQuantity& t, double de, double m)
{
    return t.quantity * de * m * t.factor / t.unitQuantity;
}

// The quantity of a line of its own as the project's resource analysis
// counts it: the factor included, multiplied in the analysis's order and
// rounded to three decimals (a ship's or machine's shifts, a fuel's kg).
double countedShifts(const TableQuantity& t, double de)
{
    return rounding::mills(de * t.factor * t.quantity / t.unitQuantity);
}

} // namespace

std::optional<double> resourceUse(const std::vector<UseLine>& lines, const QString& code, const TableQuantity& t)
{
    std::optional<double> sum;
    // A component line before any mix line counts as a line of its own.
    double mix = 1;
    for (const UseLine& line : lines) {
        if (line.kind != kComponentLine)
            mix = line.de;
        if (line.code != code)
            continue;
        const double m = line.kind == kComponentLine ? mix : 1;
        sum = rounding::mills(sum.value_or(0) + lineQuantity(t, line.de, m));
    }
    return sum;
}

bool isBurntConsumable(const QString& code)
{
    return code == codes::diesel || code == codes::shipDiesel || code == codes::petrol || code == codes::power;
}

bool burnsShiftConsumables(const QString& code)
{
    return codes::burnsConsumables(code) || codes::prefix(code) == QLatin1String("BJ");
}

double burntUse(const std::vector<UseLine>& lines, const QString& code, const TableQuantity& t,
                const ComponentsOf& componentsOf)
{
    double total = 0;
    // The ships and machines of the shift-cost library first, then the
    // supplementary ones, as the analysis always added them.
    for (int supplementary = 0; supplementary <= 1; ++supplementary) {
        for (const UseLine& line : lines) {
            const bool bj = codes::prefix(line.code) == QLatin1String("BJ");
            if (bj != (supplementary == 1) || !burnsShiftConsumables(line.code))
                continue;
            const std::vector<Component>* components = componentsOf(line.code);
            if (!components)
                continue;
            const double shifts = countedShifts(t, line.de);
            for (const Component& c : *components) {
                if (c.code == code)
                    total += c.quantity * shifts;
            }
        }
    }
    return total;
}

double countedBurntUse(const std::vector<UseLine>& lines, const QString& code, const TableQuantity& t,
                       const ComponentsOf& componentsOf)
{
    return rounding::mills(burntUse(lines, code, t, componentsOf));
}

double consumableUse(const std::vector<UseLine>& lines, const QString& code, const TableQuantity& t,
                     const ComponentsOf& componentsOf)
{
    double total = countedBurntUse(lines, code, t, componentsOf);
    for (const UseLine& line : lines) {
        if (line.code == code)
            total += countedShifts(t, line.de);
    }
    return total;
}

namespace {

// The fuels a fuel row in tonnes takes, with the slot the main-material
// analysis always lists each in: diesel (both codes) at 13/12, petrol at 13/1.
std::optional<std::pair<int, int>> fuelSlot(const QString& code)
{
    if (code == codes::diesel || code == codes::shipDiesel)
        return std::make_pair(13, 12);
    if (code == codes::petrol)
        return std::make_pair(13, 1);
    return std::nullopt;
}

} // namespace

std::vector<ListedMaterial> tableMainMaterials(const std::vector<UseLine>& lines, const TableQuantity& t,
                                               const SlotOf& slotOf, const ComponentsOf& componentsOf)
{
    // Each code listed, with its slot and its quantity as the printed
    // analysis shows it: a consumable with what is burnt of it, as the
    // project counts it; any other material line by line with the factor.
    struct Listed {
        QString code;
        MaterialSlot slot;
        double amount = 0;
    };
    std::vector<Listed> listed;
    std::map<QString, std::optional<MaterialSlot>> seen;
    for (const UseLine& line : lines) {
        const QStringView prefix = codes::prefix(line.code);
        if (prefix == QLatin1String("60") || prefix == QLatin1String("70") || fuelSlot(line.code)
            || seen.count(line.code))
            continue; // what ships and machines burn, and every fuel, is counted below
        const std::optional<MaterialSlot> slot = slotOf(line.code);
        seen.emplace(line.code, slot);
        if (!slot)
            continue;
        const double amount = isBurntConsumable(line.code)
            ? rounding::mills(consumableUse(lines, line.code, t, componentsOf))
            : resourceUse(lines, line.code, t).value_or(0);
        listed.push_back(Listed{line.code, *slot, amount});
    }
    // Every fuel counted once, the table's own lines and what its ships and
    // machines burn together, in its library slot or the analysis's fixed
    // one; electricity burnt that the table has no line of, in its slot or
    // the fixed one.
    for (const QString* code : {&codes::diesel, &codes::shipDiesel, &codes::petrol, &codes::power}) {
        const std::optional<std::pair<int, int>> fixed = fuelSlot(*code);
        if (!fixed && seen.count(*code) && seen.at(*code))
            continue;
        const double amount = rounding::mills(fixed ? consumableUse(lines, *code, t, componentsOf)
                                                    : countedBurntUse(lines, *code, t, componentsOf));
        if (amount == 0)
            continue;
        std::optional<MaterialSlot> slot = slotOf(*code);
        if (!slot) {
            // The shift-cost library counts its fuels in kg.
            slot = fixed ? MaterialSlot{fixed->first, fixed->second, QString(), QStringLiteral("kg"), 1000}
                         : MaterialSlot{24, 6, QStringLiteral("电"), QStringLiteral("kWh"), 1};
        }
        listed.push_back(Listed{*code, *slot, amount});
    }

    // The rows by class and item; a fuel counts in tonnes, its kg converted
    // by its code's rate (a code without a rate cannot be converted: it keeps
    // a row of its own, after the row in tonnes, in its own unit).
    struct Cell {
        QString name;
        QString unit;
        double amount = 0;
        // A fuel row in tonnes keeps its amount in the lines' own unit too:
        // less than half a kilogram rounds to 0.000 t, and is then shown in
        // that unit rather than not at all.
        bool inTonnes = false;
        QString ownUnit;
        double own = 0;
    };
    const auto inTonnes = [](const Listed& l) { return fuelSlot(l.code) && l.slot.toTonnes != 0; };
    std::set<std::pair<int, int>> tonneSlots;
    for (const Listed& l : listed) {
        if (inTonnes(l))
            tonneSlots.insert({l.slot.zcxh, l.slot.clxh});
    }
    std::map<std::tuple<int, int, int>, Cell> cells;
    for (const Listed& l : listed) {
        const std::pair<int, int> at{l.slot.zcxh, l.slot.clxh};
        const bool tonnes = inTonnes(l);
        Cell& cell = cells[{at.first, at.second, tonnes || !tonneSlots.count(at) ? 0 : 1}];
        if (tonnes) {
            cell.name = l.code == codes::petrol ? QStringLiteral("汽油") : QStringLiteral("柴油");
            cell.unit = QStringLiteral("t");
            cell.amount += l.amount / l.slot.toTonnes;
            cell.inTonnes = true;
            if (cell.ownUnit.isEmpty())
                cell.ownUnit = l.slot.unit;
            cell.own = rounding::mills(cell.own + l.amount);
            continue;
        }
        if (cell.name.isEmpty()) {
            cell.name = l.slot.name;
            cell.unit = l.slot.unit;
        }
        cell.amount = rounding::mills(cell.amount + l.amount);
    }

    std::vector<ListedMaterial> rows;
    for (const auto& [slot, cell] : cells) {
        const int zcxh = std::get<0>(slot);
        const double shown = rounding::mills(cell.amount);
        if (zcxh < 1 || zcxh > 26)
            continue;
        if (shown == 0 && cell.inTonnes && cell.own != 0 && !cell.ownUnit.isEmpty()) {
            rows.push_back(ListedMaterial{cell.name, cell.ownUnit, cell.own});
            continue;
        }
        if (shown == 0)
            continue;
        rows.push_back(ListedMaterial{cell.name, cell.unit, shown});
    }
    return rows;
}

std::vector<PickedRow> tablePickedLines(const std::vector<PickedLine>& lines, const TableQuantity& t,
                                        const std::function<bool(const QString&)>& picked,
                                        const std::function<PickedTexts(const QString&)>& texts)
{
    std::vector<PickedRow> rows;
    double mix = 0;
    for (const PickedLine& line : lines) {
        if (codes::prefix(line.code) == QLatin1String("26"))
            mix = line.de;
        if (!picked(line.code))
            continue;
        const PickedTexts x = texts(line.code);
        PickedRow row;
        row.number = QString::number(rows.size() + 1) + x.mark;
        row.name = x.name + QLatin1Char(' ') + x.spec;
        row.unit = x.unit;
        if (line.code == QLatin1String("27- 46- 1") || line.code == QLatin1String("70- 11-35")) {
            row.quantity = num::format(line.price * t.factor * t.quantity / t.unitQuantity, 2);
        } else {
            double q = line.de * t.factor * t.quantity / t.unitQuantity;
            if (line.kind == kComponentLine)
                q *= mix;
            row.quantity = num::format(q, 3);
            if (line.bracketed)
                row.quantity = QLatin1Char('(') + row.quantity + QLatin1Char(')');
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace analysis
