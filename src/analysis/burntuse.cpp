/*
 * Totals what ships and machines burn in three passes: the estimate lines are grouped by table,
 * the components of each distinct burner code are loaded once, then the tables are counted one at
 * a time and added up. Loading comes first so that library failures end the call before any
 * counting, and the count itself only looks up memory.
 */
#include "analysis/burntuse.h"

#include "analysis/analysisrows.h"
#include "analysis/tableuse.h"
#include "common/resourcecodes.h"
#include "project/estimaterows.h"

#include <unordered_map>
#include <vector>

namespace analysis {

Result<std::map<QString, double>> projectBurntUse(const QSqlDatabase& project, Libraries& libs)
{
    Result<std::unordered_map<int, TableRef>> tables = readTableRefs(project);
    if (!tables.ok())
        return tables.status();
    std::map<int, std::vector<UseLine>> lines; // by table number
    using estrows::LineCol;
    Status read = estrows::Store(project).eachLine(
        LineCol::gjbxh | LineCol::ljbh | LineCol::de | LineCol::delx, estrows::LineOrder::Stored,
        [&](const estrows::LineRow& line) { lines[line.gjbxh].push_back(UseLine{line.ljbh, line.de, line.delx}); },
        QStringLiteral("read data"));
    if (!read.ok())
        return read;

    // Filled from the lines of all tables, including those skipped below for a zero degclsl, so a
    // burner there can still fail the call.
    std::unordered_map<QString, std::vector<Component>> components;
    for (const auto& [gjbxh, tableLines] : lines) {
        for (const UseLine& line : tableLines) {
            if (!burnsShiftConsumables(line.code) || components.count(line.code))
                continue;
            Result<ComponentList> list = libs.components(line.code);
            if (!list.ok())
                return list.status();
            // Without an elfy row every quantity reads 0, which would pass for burning nothing; a
            // burner with no burnt consumable among its components goes on.
            if (!list->hasAmounts) {
                for (const Component& c : list->components)
                    if (isBurntConsumable(c.code))
                        return missingShiftCosts(line.code, QLatin1String("elfy"));
            }
            components.emplace(line.code, std::move(list->components));
        }
    }
    // Null means the code was not loaded as a burner. The pointers stay valid because the map no
    // longer changes.
    const ComponentsOf componentsOf = [&components](const QString& code) -> const std::vector<Component>* {
        const auto found = components.find(code);
        return found == components.end() ? nullptr : &found->second;
    };

    // One counted table is enough to give all four codes an entry, even at 0; with none the map
    // stays empty. Tables counting 5 and 2.5 of diesel give 7.5.
    std::map<QString, double> burnt;
    for (const auto& [gjbxh, tableLines] : lines) {
        const auto table = tables->find(gjbxh);
        if (table == tables->end() || table->second.degclsl == 0)
            continue;
        const TableQuantity t{table->second.degcl, table->second.degclsl, table->second.factor};
        for (const QString* code : {&codes::diesel, &codes::shipDiesel, &codes::petrol, &codes::power})
            burnt[*code] += countedBurntUse(tableLines, *code, t, componentsOf);
    }
    return burnt;
}

} // namespace analysis
