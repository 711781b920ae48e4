#include "analysis/tableuse.h"

#include "analysis/analysiscodes.h"
#include "common/numtext.h"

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
    return code == QLatin1String("13-167- 7") || code == QLatin1String("13-167- 8")
        || code == QLatin1String("13-  8- 1") || code == QLatin1String("24- 53- 1");
}

bool burnsShiftConsumables(const QString& code)
{
    return codes::burnsConsumables(code) || codes::prefix(code) == QLatin1String("BJ");
}

double consumableUse(const std::vector<UseLine>& lines, const QString& code, const TableQuantity& t,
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
    for (const UseLine& line : lines) {
        if (line.code == code)
            total += num::roundFmt(lineQuantity(plain, line.de, 1), 3);
    }
    return total;
}

} // namespace analysis
