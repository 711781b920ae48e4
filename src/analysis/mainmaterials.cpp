// The main-material reports: the column and row lists of the comprehensive
// analysis (clzhfx, gljfxb) and the summary by class (zcsyk), where ships and
// machines add the fuel, water and power of their shift costs.

#include "analysis/analysiscodes.h"
#include "analysis/analysisrows.h"
#include "analysis/analysissources.h"
#include "analysis/burntuse.h"
#include "analysis/reporttables.h"
#include "analysis/scratchtable.h"
#include "analysis/tableuse.h"
#include "common/appsettings.h"
#include "common/openproject.h"
#include "common/database.h"
#include "common/numtext.h"
#include "common/rounding.h"
#include "project/estimaterows.h"

#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <vector>

namespace analysis {

namespace {

// ----- The comprehensive analysis ---------------------------------------------------

struct DataLine {
    int gjbxh = 0;
    QString code;
};

Result<std::vector<DataLine>> readLines(const QSqlDatabase& project)
{
    std::vector<DataLine> lines;
    Status status = estrows::Store(project).eachLine(
        estrows::LineCol::gjbxh | estrows::LineCol::ljbh, estrows::LineOrder::Stored,
        [&](const estrows::LineRow& line) { lines.push_back(DataLine{line.gjbxh, line.ljbh}); },
        QStringLiteral("read data"));
    if (!status.ok())
        return status;
    return lines;
}

// The components of a ship or machine line with their quantities; stb.mdb
// must hold all three rows of a code it costs.
Result<std::vector<Component>> componentsOf(Libraries& libs, const QString& code)
{
    Result<ComponentList> list = libs.components(code);
    if (!list.ok())
        return list.status();
    if (!list->hasAmounts)
        return missingShiftCosts(code, QLatin1String("elfy"));
    return list->components;
}

class TableList {
public:
    void add(int gjbxh)
    {
        if (!seen_.contains(gjbxh)) {
            seen_.insert(gjbxh);
            order_.push_back(gjbxh);
        }
    }
    const std::vector<int>& order() const { return order_; }

private:
    QSet<int> seen_;
    std::vector<int> order_;
};

Status buildMainMaterialAnalysis(const QSqlDatabase& project, const AppSettings& state, const OpenProject& open)
{
    Libraries libs(state, open);
    for (Result<QSqlDatabase> lib : {libs.shiftCostLib(), libs.suppLib(), libs.mainMatLib()}) {
        if (!lib.ok())
            return lib.status();
    }
    Result<QStringList> mainMaterials = libs.mainMaterialCodes();
    if (!mainMaterials.ok())
        return mainMaterials.status();
    Result<std::vector<DataLine>> lines = readLines(project);
    if (!lines.ok())
        return lines.status();
    QSet<QString> used;
    for (const DataLine& line : *lines)
        used.insert(line.code);

    // The columns: the main materials the project uses, then the consumables
    // its ships and machines burn, each once, in the order first met.
    QStringList columns;
    for (const QString& code : *mainMaterials) {
        if (used.contains(code))
            columns.append(code);
    }
    const std::array<QString, 4> consumables = {codes::diesel, codes::shipDiesel, codes::petrol, codes::power};
    QSet<QString> consumableSeen;
    for (const DataLine& line : *lines) {
        const QStringView prefix = codes::prefix(line.code);
        const bool stb = (prefix == QLatin1String("60") || prefix == QLatin1String("70"))
            && codes::group(line.code) < QLatin1String("70- 11");
        if (!stb && prefix != QLatin1String("BJ"))
            continue;
        Result<std::vector<Component>> components = componentsOf(libs, line.code);
        if (!components.ok())
            return components.status();
        for (const Component& c : *components) {
            if (std::find(consumables.begin(), consumables.end(), c.code) != consumables.end()
                && !consumableSeen.contains(c.code) && c.quantity != 0) {
                consumableSeen.insert(c.code);
                columns.append(c.code);
            }
        }
    }

    // The rows: every table with a line of a column's material, then the
    // tables whose ships and machines burn fuel or electricity, so that a
    // column's rows add up to what the project's lists count of it.
    TableList tables;
    QSet<QString> columnCodes(columns.begin(), columns.end());
    QHash<QString, std::vector<int>> tablesOfColumn; // in line order
    for (const DataLine& line : *lines) {
        if (columnCodes.contains(line.code))
            tablesOfColumn[line.code].push_back(line.gjbxh);
    }
    for (const QString& code : columns) {
        for (int gjbxh : tablesOfColumn.value(code))
            tables.add(gjbxh);
    }
    const std::array<QString, 4> fuels = {codes::diesel, codes::shipDiesel, codes::petrol, codes::power};
    const bool fuelColumn = std::any_of(fuels.begin(), fuels.end(),
                                        [&](const QString& f) { return columnCodes.contains(f); });
    for (int supplementary = 0; fuelColumn && supplementary <= 1; ++supplementary) {
        for (const DataLine& line : *lines) {
            const bool take = supplementary
                ? codes::prefix(line.code) == QLatin1String("BJ")
                : codes::prefix(line.code) >= QLatin1String("60") && codes::group(line.code) <= QLatin1String("70- 10");
            if (!take)
                continue;
            Result<std::vector<Component>> components = componentsOf(libs, line.code);
            if (!components.ok())
                return components.status();
            for (const Component& c : *components) {
                if (std::find(fuels.begin(), fuels.end(), c.code) != fuels.end() && c.quantity != 0)
                    tables.add(line.gjbxh);
            }
        }
    }

    db::Transaction transaction(project, QStringLiteral("build clzhfx and gljfxb"));
    ScratchTable clzhfx(project, QStringLiteral("clzhfx"));
    if (!clzhfx.status().ok())
        return clzhfx.status();
    for (int i = 0; i < columns.size(); ++i) {
        Status s = clzhfx.add({QStringLiteral("gjbxh"), QStringLiteral("clbh")}, {i + 1, columns.at(i)});
        if (!s.ok())
            return s;
    }
    ScratchTable gljfxb(project, QStringLiteral("gljfxb"));
    if (!gljfxb.status().ok())
        return gljfxb.status();
    for (int gjbxh : tables.order()) {
        Status s = gljfxb.add({QStringLiteral("gjbxh")}, {gjbxh});
        if (!s.ok())
            return s;
    }
    return transaction.commit();
}

// ----- The summary by class --------------------------------------------------------------

struct SummaryRow {
    int zcxh = 0;
    int clxh = 0;
    QString clmc;
    QString cldw;
    double clyl = 0;
};

// The fixed row that a consumable of a ship's shift costs adds to.
struct ConsumableRow {
    const QString* codes[2];
    int zcxh;
    int clxh;
    const char* name;
    const char* unit;
};

const ConsumableRow kConsumableRows[] = {
    {{&codes::diesel, &codes::shipDiesel}, 13, 12, "柴油", "t"},
    {{&codes::petrol, nullptr}, 13, 1, "汽油", "t"},
    {{&codes::water, nullptr}, 24, 5, "水", "t"},
    {{&codes::power, nullptr}, 24, 6, "电", "度"},
};

class MainMaterialSummary {
public:
    // `burnt`: the fuel and power the ships and machines burn, counted table
    // by table (projectBurntUse).
    MainMaterialSummary(Libraries& libs, std::map<QString, double> burnt) : libs_(libs), burnt_(std::move(burnt)) {}

    // The fuel, water and power of `shifts` shifts of a ship or machine:
    // water from the shifts, the fuel and power once each, where a ship or
    // machine first burns it, as the tables count it.
    Status addShiftConsumables(const QString& code, double shifts)
    {
        Result<ComponentList> list = libs_.components(code);
        if (!list.ok())
            return list.status();
        for (const Component& c : list->components) {
            if (consumableRow(c.code) && !list->hasAmounts)
                return missingShiftCosts(code, QLatin1String("elfy"));
            if (isBurntConsumable(c.code) && !burntListed_.insert(c.code).second)
                continue;
            const auto counted = burnt_.find(c.code);
            Status s = isBurntConsumable(c.code) ? addConsumable(c.code, counted == burnt_.end() ? 0 : counted->second)
                                                 : addConsumable(c.code, c.quantity * shifts);
            if (!s.ok())
                return s;
        }
        return Status::success();
    }

    // A supplementary material: one row per name within its class (number 100).
    void addSupplementary(const QSqlRecord& row)
    {
        const int zcxh = row.value(QStringLiteral("cllx")).toInt() - 20;
        const QString name = row.value(QStringLiteral("clmc")).toString();
        const double amount = rounding::mills(numberOf(row, QStringLiteral("clyl")));
        for (SummaryRow& r : rows_) {
            if (r.zcxh == zcxh && r.clxh == 100 && r.clmc == name) {
                r.clyl += amount;
                return;
            }
        }
        rows_.push_back(SummaryRow{zcxh, 100, name, row.value(QStringLiteral("cldw")).toString(), amount});
    }

    void append(const SummaryRow& row) { rows_.push_back(row); }

    const std::vector<SummaryRow>& rows() const { return rows_; }

private:
    static const ConsumableRow* consumableRow(const QString& code)
    {
        for (const ConsumableRow& r : kConsumableRows) {
            if (*r.codes[0] == code || (r.codes[1] && *r.codes[1] == code))
                return &r;
        }
        return nullptr;
    }

    // `use` of a consumable in its own unit (kg of fuel, kWh).
    Status addConsumable(const QString& code, double use)
    {
        const ConsumableRow* target = consumableRow(code);
        if (!target)
            return Status::success();
        Result<std::optional<MainMaterialRow>> rate = libs_.mainMaterial(code);
        if (!rate.ok())
            return rate.status();
        if (!*rate || (*rate)->dwrate == 0)
            return failure(QStringLiteral("main-material summary"),
                           QStringLiteral("zck has no rate for %1").arg(code),
                           QStringLiteral("主材库 zck.mdb 中“%1”没有折算率，无法汇总船机的燃料动力消耗。").arg(code));
        const double amount = rounding::mills(use / (*rate)->dwrate);
        // The consumption is in the consumable's own unit (tonnes of fuel):
        // it joins a row of its class and item only when that row counts in
        // the same unit. A main material listed in another unit (diesel in
        // kg) keeps its row, and the consumption gets one of its own.
        const QString unit = QString::fromUtf8(target->unit);
        for (SummaryRow& r : rows_) {
            if (r.zcxh == target->zcxh && r.clxh == target->clxh
                && r.cldw.trimmed().compare(unit, Qt::CaseInsensitive) == 0) {
                r.clyl += amount;
                return Status::success();
            }
        }
        rows_.push_back(SummaryRow{target->zcxh, target->clxh, QString::fromUtf8(target->name), unit, amount});
        return Status::success();
    }

    Libraries& libs_;
    std::map<QString, double> burnt_;
    std::set<QString> burntListed_;
    std::vector<SummaryRow> rows_;
};

Result<int> buildMainMaterialSummary(const QSqlDatabase& project, const AppSettings& state, const OpenProject& open)
{
    Libraries libs(state, open);
    Result<QSqlDatabase> zck = libs.mainMatLib();
    if (!zck.ok())
        return zck.status();
    Result<std::vector<QSqlRecord>> rows = readAnalysisRows(project, QStringLiteral("gllist"));
    if (!rows.ok())
        return rows.status();
    Result<std::map<QString, double>> burnt = projectBurntUse(project, libs);
    if (!burnt.ok())
        return burnt.status();
    MainMaterialSummary summary(libs, std::move(*burnt));
    for (const QSqlRecord& row : *rows) {
        const QString code = row.value(QStringLiteral("cldh")).toString();
        const QStringView prefix = codes::prefix(code);
        if (prefix == QLatin1String("50"))
            continue;
        const double shifts = numberOf(row, QStringLiteral("clyl"));
        if (codes::burnsConsumables(code)) {
            Status s = summary.addShiftConsumables(code, shifts);
            if (!s.ok())
                return s;
        }
        if (prefix == QLatin1String("BC"))
            summary.addSupplementary(row);
        if (prefix == QLatin1String("BJ")) {
            Status s = summary.addShiftConsumables(code, shifts);
            if (!s.ok())
                return s;
        }
        Result<std::optional<MainMaterialRow>> main = libs.mainMaterial(code);
        if (!main.ok())
            return main.status();
        if (*main)
            summary.append(SummaryRow{(*main)->zcxh, (*main)->clxh,
                                      row.value(QStringLiteral("clmc")).toString() + QLatin1Char(' ')
                                          + row.value(QStringLiteral("clgg")).toString(),
                                      row.value(QStringLiteral("cldw")).toString(), shifts});
    }

    db::Transaction transaction(project, QStringLiteral("build zcsyk"));
    ScratchTable zcsyk(project, QStringLiteral("zcsyk"));
    if (!zcsyk.status().ok())
        return zcsyk.status();
    int count = 0;
    for (const SummaryRow& r : summary.rows()) {
        if (r.clyl == 0)
            continue; // nothing of it is consumed
        Status s = zcsyk.add({QStringLiteral("zcxh"), QStringLiteral("clxh"), QStringLiteral("clmc"),
                              QStringLiteral("cldw"), QStringLiteral("clyl")},
                             {r.zcxh, r.clxh, r.clmc, r.cldw, r.clyl});
        if (!s.ok())
            return s;
        ++count;
    }
    return commitWith(transaction, count);
}

} // namespace

Status BuildMainMaterialAnalysis(const QSqlDatabase& project, const AppSettings& state, const OpenProject& open)
{
    return reportFailure(buildMainMaterialAnalysis(project, state, open), QStringLiteral("主材综合分析表"));
}

Result<int> BuildMainMaterialSummary(const QSqlDatabase& project, const AppSettings& state, const OpenProject& open)
{
    Result<int> built = buildMainMaterialSummary(project, state, open);
    if (!built.ok())
        return reportFailure(built.status(), QStringLiteral("主材汇总表"));
    return built;
}

} // namespace analysis
