#include "analysis/tableuse.h"

#include "analysis/analysiscodes.h"
#include "common/numtext.h"

#include <map>
#include <tuple>

namespace analysis {

namespace {

constexpr int kComponentLine = 10;

double lineQuantity(const TableQuantity& t, double de, double m)
{
    return t.quantity * de * m * t.factor / t.unitQuantity;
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
        sum = num::roundFmt(sum.value_or(0) + lineQuantity(t, line.de, m), 3);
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
    const TableQuantity plain{t.quantity, t.unitQuantity, 1};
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
            for (const Component& c : *components) {
                if (c.code == code)
                    total += num::roundFmt(lineQuantity(plain, line.de, c.quantity), 3);
            }
        }
    }
    return total;
}

double consumableUse(const std::vector<UseLine>& lines, const QString& code, const TableQuantity& t,
                     const ComponentsOf& componentsOf)
{
    const TableQuantity plain{t.quantity, t.unitQuantity, 1};
    double total = burntUse(lines, code, t, componentsOf);
    for (const UseLine& line : lines) {
        if (line.code == code)
            total += num::roundFmt(lineQuantity(plain, line.de, 1), 3);
    }
    return total;
}

std::vector<ListedMaterial> tableMainMaterials(const std::vector<UseLine>& lines, const TableQuantity& t,
                                               const SlotOf& slotOf, const ComponentsOf& componentsOf)
{
    struct Cell {
        QString name;
        QString unit;
        double amount = 0;
        double toTonnes = 0;
    };
    // By class, item and a second row of the slot for what is burnt in
    // another unit than the slot's own lines count in.
    std::map<std::tuple<int, int, int>, Cell> cells;
    const TableQuantity plain{t.quantity, t.unitQuantity, 1};
    double mix = 1;
    for (const UseLine& line : lines) {
        if (line.kind != kComponentLine)
            mix = line.de;
        const QStringView prefix = codes::prefix(line.code);
        if (prefix == QLatin1String("60") || prefix == QLatin1String("70"))
            continue; // what they burn joins below
        const std::optional<MaterialSlot> slot = slotOf(line.code);
        if (!slot)
            continue;
        Cell& cell = cells[{slot->zcxh, slot->clxh, 0}];
        if (cell.name.isEmpty()) {
            cell.name = slot->name;
            cell.unit = slot->unit;
            cell.toTonnes = slot->toTonnes;
        }
        const double m = line.kind == kComponentLine ? mix : 1;
        cell.amount = num::roundFmt(cell.amount + lineQuantity(plain, line.de, m), 3);
    }

    // The fuels burnt, in tonnes, and the electricity, in its own kWh. The
    // tonnes are not rounded before the factor: the kg they were added from
    // carry three decimals already.
    const auto join = [&cells](int zcxh, int clxh, const QString& name, const QString& unit, double burnt) {
        if (burnt == 0)
            return;
        Cell& own = cells[{zcxh, clxh, 0}];
        const bool tonnes = unit == QLatin1String("t");
        const auto added = [tonnes](double sum) { return tonnes ? sum : num::roundFmt(sum, 3); };
        if (own.amount == 0) {
            own = Cell{name, unit, added(burnt), 0};
        } else if (own.unit.trimmed().compare(unit, Qt::CaseInsensitive) == 0) {
            own.amount = added(own.amount + burnt);
        } else if (tonnes && own.toTonnes != 0) {
            own.amount = own.amount / own.toTonnes + burnt;
            own.name = name;
            own.unit = unit;
        } else {
            cells[{zcxh, clxh, 1}] = Cell{name, unit, added(burnt), 0};
        }
    };
    const QString tonne = QStringLiteral("t");
    join(13, 12, QStringLiteral("柴油"), tonne,
         (burntUse(lines, codes::diesel, t, componentsOf) + burntUse(lines, codes::shipDiesel, t, componentsOf)) / 1000);
    join(13, 1, QStringLiteral("汽油"), tonne, burntUse(lines, codes::petrol, t, componentsOf) / 1000);
    const double power = burntUse(lines, codes::power, t, componentsOf);
    if (power != 0) {
        const std::optional<MaterialSlot> slot = slotOf(codes::power);
        if (slot)
            join(slot->zcxh, slot->clxh, slot->name, slot->unit, power);
        else
            join(24, 6, QStringLiteral("电"), QStringLiteral("kWh"), power);
    }

    std::vector<ListedMaterial> listed;
    for (const auto& [slot, cell] : cells) {
        const int zcxh = std::get<0>(slot);
        const double shown = num::roundFmt(cell.amount * t.factor, 3);
        if (zcxh < 1 || zcxh > 26 || cell.amount == 0 || shown == 0)
            continue;
        listed.push_back(ListedMaterial{cell.name, cell.unit, shown});
    }
    return listed;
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
