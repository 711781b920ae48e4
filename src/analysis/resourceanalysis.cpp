/*
 * Works out how much of each resource the project's estimate lines consume, stores the result in
 * gllist and gllist1, and adds or updates ship and machine shift prices in the unit-price file.
 * One pass over the lines gathers quantities and prices per code; ListBuilder then looks up names
 * and shift prices and collects rows and price writes in memory. Writing starts after both steps
 * have succeeded, so a bad table or a missing library row stops the run with the old lists in
 * place. The price file commits before the project, and labourAnalysisDone is set last, which lets
 * EnsureAnalysisCurrent skip the next run.
 */
#include "analysis/resourceanalysis.h"

#include "analysis/analysiscodes.h"
#include "analysis/analysisrows.h"
#include "analysis/analysissources.h"
#include "analysis/scratchtable.h"
#include "common/appsettings.h"
#include "common/openproject.h"
#include "common/database.h"
#include "common/numtext.h"
#include "common/progress.h"
#include "common/rangelist.h"
#include "common/rounding.h"
#include "common/staleflags.h"
#include "estimate/unitpricestore.h"
#include "project/estimaterows.h"

#include <QSqlError>
#include <QSqlQuery>

#include <array>
#include <unordered_map>
#include <vector>

namespace analysis {

namespace {

const QString kOperation = QStringLiteral("resource analysis");
const QString kNotAvailable = QStringLiteral("N/A");
const QString kSpecialShip = QStringLiteral("60- 11-12"); // priced at its base price, not from stb.mdb

// A Null price counts as 0, so a component priced in just one of the two price columns still adds
// that one.
double number(const QVariant& v)
{
    return v.isNull() ? 0.0 : v.toDouble();
}

// A model as a text; an empty one is stored as the empty text, not Null.
QString specText(const QVariant& spec)
{
    const QString text = spec.toString();
    return text.isNull() ? QStringLiteral("") : text;
}

// The lines of one code at one price triple.
struct Combo {
    // Base, market and comparison price as the lines carry them; together they are the key comboOf
    // searches by.
    double jj = 0;
    double scj = 0;
    double bxj = 0;
    std::vector<int> tables; // ascending, as the lines come in table order
    // Consumption of the lines at this price triple, including those that CodeUse::clyl leaves out
    // because they do not belong to the code's pass.
    double clyl = 0;
};

// The values index Scan::order, so PassCount must stay last; it also marks a line that belongs to
// no pass.
enum Pass { LabourPass, MaterialPass, VesselPass, SuppVesselPass, PassCount };

// Everything the one reading of the lines learns about one code.
struct CodeUse {
    std::vector<Combo> combos;
    // Stays -1 while every line has a usable table; a later bad table overwrites an earlier one,
    // so a failure names the last one met.
    int badTable = -1; // a table the code's lines lie in that gives no quantity
    bool tableMissing = false;
    bool counted = false; // a line of the code belongs to its pass
    double clyl = 0;      // consumption of the counted lines
    double jj = 0, scj = 0, bxj = 0; // prices of the first counted line
};

// The counted flag lets a code enter the order lists once, at its first counted line; codes
// without such a line stay in uses but reach neither gllist nor gllist1.
struct Scan {
    std::unordered_map<QString, CodeUse> uses;
    std::array<std::vector<QString>, PassCount> order; // codes by pass, in the order first met
};

// One gllist row; writeLists also takes the name, model, unit and class of the gllist1 rows from
// it.
struct ListRow {
    QString glxh;
    QString cldh;
    QString clmc;
    QVariant clgg;
    QString cldw;
    double clyl = 0;
    int cllx = 0;
    double jjdj = 0;
    double jjscj = 0;
    double jjbxj = 0;
};

// A shift price waiting to be written; update is true when the unit-price file already has a row
// for the code, otherwise a row is added.
struct PriceWrite {
    QString code;
    double market = 0;
    double comparison = 0;
    bool update = false;
};

// Finds or creates the entry for a price triple. Prices are compared exactly, so any difference
// makes a separate gllist1 row. The reference points into a vector and holds until the next combo
// is added to the same use.
Combo& comboOf(CodeUse& use, double jj, double scj, double bxj)
{
    for (Combo& c : use.combos) {
        if (c.jj == jj && c.scj == scj && c.bxj == bxj)
            return c;
    }
    use.combos.push_back(Combo{jj, scj, bxj, {}, 0});
    return use.combos.back();
}

// The one reading of the lines, in table and line order.
Result<Scan> scanLines(const QSqlDatabase& project, const std::unordered_map<int, TableRef>& tables)
{
    using estrows::LineCol;
    Scan scan;
    // Both mix values carry over from line to line, since a component's quantity depends on the
    // mix line before it. Reading the lines in another order would give other quantities.
    double materialMix = 0; // de of the last mix line of the material pass
    double usageMix = 0;    // de of the last mix line of any kind
    int lastTable = -1;
    const TableRef* table = nullptr;
    Status read = estrows::Store(project).eachLine(
        LineCol::gjbxh | LineCol::ljbh | LineCol::de | LineCol::kh | LineCol::delx | LineCol::prices,
        estrows::LineOrder::Stored,
        [&](const estrows::LineRow& line) {
        const QString& code = line.ljbh;
        // A line without a code is passed over before it can touch the mix values or the table
        // lookup.
        if (code.isEmpty())
            return;
        const int gjbxh = line.gjbxh;
        const double de = line.de;
        const int kh = line.kh;
        const bool component = line.delx == 10;
        const double jj = line.prices.base;
        const double scj = line.prices.market;
        const double bxj = line.prices.comparison;
        // The lines come grouped by table, so the lookup runs once per change of table; a table
        // without a header leaves the pointer null, which is handled further down.
        if (gjbxh != lastTable) {
            lastTable = gjbxh;
            const auto found = tables.find(gjbxh);
            table = found == tables.end() ? nullptr : &found->second;
        }

        const QStringView prefix = codes::prefix(code);
        // The first match decides. Labour and vessel lines count even with a de of 0, while a
        // material line needs a de other than 0 and a kh other than 1. A "60" or "70" code that is
        // no analysed vessel gets no pass.
        Pass pass = PassCount;
        if (code == codes::labour)
            pass = LabourPass;
        else if (prefix == QLatin1String("BJ"))
            pass = SuppVesselPass;
        else if (codes::isAnalysedVessel(code))
            pass = VesselPass;
        else if (prefix != QLatin1String("60") && prefix != QLatin1String("70") && de != 0 && kh != 1)
            pass = MaterialPass;

        // Must come before the quantities are computed. The two values can differ: a usage mix
        // line with a de of 0 or a kh of 1 still changes usageMix, but materialMix follows only
        // lines of the material pass.
        if (codes::isUsageMixLine(code))
            usageMix = de;
        if (pass == MaterialPass && codes::isMixLine(code))
            materialMix = de;

        // Lines without a pass are recorded too, because gllist1 names every table and price at
        // which a listed code occurs.
        auto [entry, added] = scan.uses.try_emplace(code);
        CodeUse& use = entry->second;
        Combo& combo = comboOf(use, jj, scj, bxj);
        // Comparing with the last entry is enough to avoid duplicates while the tables ascend:
        // lines from tables 3, 3 and 5 leave 3 and 5.
        if (combo.tables.empty() || combo.tables.back() != gjbxh)
            combo.tables.push_back(gjbxh);
        // The first counted line fixes the code's place in the list and its prices. A material met
        // at 10 and then at 12 shows 10 in gllist, but has a row for each price in gllist1.
        if (pass != PassCount && !use.counted) {
            use.counted = true;
            use.jj = jj;
            use.scj = scj;
            use.bxj = bxj;
            scan.order[pass].push_back(code);
        }
        // Guards the division below. The fault is only noted here, as it matters just for codes
        // that end up in the list; ListBuilder::build turns it into a failure.
        if (!table || table->degclsl == 0) {
            use.badTable = gjbxh;
            use.tableMissing = !table;
            return;
        }
        // Multiplied in the order the rule is written, so that every line
        // rounds to the same thousandth as the other tallies of the system.
        const double ordinary = rounding::mills(de * table->factor * table->degcl / table->degclsl);
        auto quantity = [&](double mix) {
            return component ? rounding::mills(mix * de * table->factor * table->degcl / table->degclsl) : ordinary;
        };
        // The combo takes every line that has a quantity, with the usage mix, whatever its pass.
        // The code's own total below follows the rules of its pass, so the gllist1 rows of a code
        // need not add up to its gllist row.
        combo.clyl += quantity(usageMix);
        switch (pass) {
        // With a mix of 0 a labour line that is a component adds nothing to the total, while an
        // ordinary labour line adds its full quantity.
        case LabourPass: use.clyl += quantity(0); break; // the labour pass reads no mix line
        case MaterialPass: use.clyl += quantity(materialMix); break;
        case VesselPass:
        case SuppVesselPass: use.clyl += ordinary; break; // ships take no mix quantity
        case PassCount: break;
        }
        },
        QStringLiteral("read data"));
    if (!read.ok())
        return read;
    return scan;
}

// Tells a table whose header is gone from one whose unit quantity is 0, since the user can correct
// the second in the table itself.
Status badTableFailure(const QString& code, const CodeUse& use)
{
    const QString userText = use.tableMissing
        ? QStringLiteral("估价表 %1 的表头已不存在，无法计算其中“%2”的消耗量，分析没有完成。").arg(use.badTable).arg(code)
        : QStringLiteral("估价表 %1 的定额单位数量为 0，无法计算其中“%2”的消耗量，分析没有完成。请修改该估价表后重新分析。")
              .arg(use.badTable)
              .arg(code);
    return failure(kOperation, QStringLiteral("table %1 gives no quantity for %2").arg(use.badTable).arg(code),
                   userText);
}

// What the components of one shift cost at the region's prices: each
// addition rounded to cents; a component the region does not price adds
// nothing.
Result<std::pair<double, double>> componentCost(Libraries& libs, const Component* begin, const Component* end)
{
    double market = 0;
    double comparison = 0;
    // An empty code ends the list early, so a partly filled component array can be passed whole.
    for (const Component* c = begin; c != end && !c->code.isEmpty(); ++c) {
        Result<std::optional<UnitPriceRow>> price = libs.unitPrice(c->code);
        if (!price.ok())
            return price.status();
        if (!*price)
            continue;
        // Rounding at each step can change the result: 2 * 3.456 gives 6.91, and adding 0.334
        // gives 7.24, where rounding once at the end would give 7.25.
        market = rounding::centsEven(market + c->quantity * number((*price)->market));
        comparison = rounding::centsEven(comparison + c->quantity * number((*price)->comparison));
    }
    return std::pair{market, comparison};
}

// The shift price of a ship or machine of the quota book: its components,
// then the first-class cost and the money per shift.
Result<std::pair<double, double>> vesselShiftPrice(Libraries& libs, const QString& code, const BaseRow& base)
{
    // This ship needs no shift-cost rows; its base price serves as both market and comparison
    // price.
    if (code == kSpecialShip)
        return std::pair{base.price, base.price};
    Result<ShiftCostRows> rows = libs.shiftCosts(code);
    if (!rows.ok())
        return rows.status();
    // Reports the first missing part in the order of the checks. Any gap is a failure, as a price
    // built from incomplete costs would be stored in the region's file.
    const char* missing = !rows->hasSetId ? "cjclid" : !rows->hasSet ? "cjclbh" : !rows->hasAmounts ? "elfy"
                        : !rows->hasFirstClass ? "yljj" : nullptr;
    if (missing)
        return missingShiftCosts(code, QLatin1String(missing));
    Result<std::pair<double, double>> cost =
        componentCost(libs, rows->components.data(), rows->components.data() + rows->components.size());
    if (!cost.ok())
        return cost;
    // First-class cost and money per shift are the same in both prices, so the two differ only by
    // their components. The sum is left unrounded; writePrice rounds it.
    return std::pair{cost->first + rows->firstClass + rows->perShift, cost->second + rows->firstClass + rows->perShift};
}

// The same for a supplementary item: three components for a ship, five for
// any other kind, then its first-class cost.
Result<std::pair<double, double>> suppShiftPrice(Libraries& libs, const SuppVesselRow& item)
{
    const Component* first = item.components.data();
    // Kind 1 stops after three components even if the item holds more; an empty code can end
    // either list sooner.
    Result<std::pair<double, double>> cost = componentCost(libs, first, first + (item.kind == 1 ? 3 : 5));
    if (!cost.ok())
        return cost;
    return std::pair{cost->first + item.firstClass, cost->second + item.firstClass};
}

} // namespace

// Starts from "N/A" and class 0 and fills in what the libraries know, so an unknown code is still
// described and only a failed read is an error. Codes that begin with B but are not "BC" keep the
// defaults without a lookup.
Result<MaterialDescription> DescribeMaterial(Libraries& libs, const QString& code)
{
    MaterialDescription m{kNotAvailable, kNotAvailable, kNotAvailable, 0};
    const QStringView prefix = codes::prefix(code);
    if (prefix == QLatin1String("BC")) {
        // A supplementary material starts at 20 and adds its class when it has one: class 3 gives
        // 23. An item the library lacks keeps 20.
        m.cllx = 20;
        Result<std::optional<SuppMaterialRow>> item = libs.suppMaterial(code);
        if (!item.ok())
            return item.status();
        if (*item) {
            m.name = (*item)->name;
            m.spec = specText((*item)->spec);
            m.unit = (*item)->unit;
            Result<std::optional<int>> zcxh = libs.suppClass(code);
            if (!zcxh.ok())
                return zcxh.status();
            if (*zcxh)
                m.cllx = 20 + **zcxh;
        }
    } else if (!prefix.startsWith(QLatin1Char('B'))) {
        Result<std::optional<BaseRow>> base = libs.base(code);
        if (!base.ok())
            return base.status();
        if (*base) {
            m.name = (*base)->name;
            m.spec = specText((*base)->spec);
            m.unit = (*base)->unit;
            // 10 marks a base material whose price the user keeps.
            m.cllx = (*base)->userPrice ? 10 : 0;
        }
        Result<std::optional<int>> zcxh = libs.suppClass(code);
        if (!zcxh.ok())
            return zcxh.status();
        // The class replaces the 10 or 0 set above instead of adding to it, so a user-priced
        // material of class 3 ends as 3. The class is looked up even when the library has no row
        // for the code.
        if (*zcxh)
            m.cllx = **zcxh;
    }
    return m;
}

namespace {

// Collects list rows and price writes in memory and writes to no database itself. It keeps
// references to the libraries and the scan, which must both outlive it.
class ListBuilder {
public:
    ListBuilder(Libraries& libs, const Scan& scan, bool noLabourRow)
        : libs_(libs), scan_(scan), noLabourRow_(noLabourRow)
    {
    }

    // Meant to run once per object, as the rows are appended. The order of the passes is the order
    // of the list and decides the row numbers.
    Status build()
    {
        for (const QString& code : scan_.order[LabourPass]) {
            const CodeUse& use = scan_.uses.at(code);
            add(code, use, QStringLiteral("人工"), QStringLiteral(""), QStringLiteral("工日"), 0, use.jj, use.scj, use.bxj);
        }
        for (const QString& code : scan_.order[MaterialPass]) {
            Status s = addMaterial(code);
            if (!s.ok())
                return s;
        }
        for (const QString& code : scan_.order[VesselPass]) {
            Status s = addVessel(code);
            if (!s.ok())
                return s;
        }
        for (const QString& code : scan_.order[SuppVesselPass]) {
            Status s = addSuppVessel(code);
            if (!s.ok())
                return s;
        }
        // Checks listed codes only, so a bad table whose codes are all unlisted does not stop the
        // analysis. A single bad line is enough for a listed code, even one outside its pass,
        // because gllist1 would lack its quantity.
        for (const ListRow& row : rows_) {
            const CodeUse& use = scan_.uses.at(row.cldh);
            if (use.badTable >= 0)
                return badTableFailure(row.cldh, use);
        }
        return Status::success();
    }

    const std::vector<ListRow>& rows() const { return rows_; }
    const std::vector<PriceWrite>& priceWrites() const { return writes_; }

private:
    void add(const QString& code, const CodeUse& use, const QString& name, const QVariant& spec, const QString& unit,
             int cllx, double jjdj, double jjscj, double jjbxj)
    {
        const int n = static_cast<int>(rows_.size());
        // Numbers follow the rows added so far. After a labour row the first material has n = 1
        // and becomes "002"; without labour it has n = 0 and becomes "002" when noLabourRow is
        // set, otherwise "001".
        const QString glxh = code == codes::labour ? QStringLiteral("001") : ZeroPad3(n + (noLabourRow_ ? 2 : 1));
        rows_.push_back(ListRow{glxh, code, name, spec, unit, use.clyl, cllx, jjdj, jjscj, jjbxj});
    }

    Status addMaterial(const QString& code)
    {
        Result<MaterialDescription> material = DescribeMaterial(libs_, code);
        if (!material.ok())
            return material.status();
        const CodeUse& use = scan_.uses.at(code);
        // Prices go in as the first counted line has them, unrounded, unlike those of ships and
        // machines.
        add(code, use, material->name, material->spec, material->unit, material->cllx, use.jj, use.scj, use.bxj);
        return Status::success();
    }

    Status addVessel(const QString& code)
    {
        const CodeUse& use = scan_.uses.at(code);
        Result<std::optional<BaseRow>> base = libs_.base(code);
        if (!base.ok())
            return base.status();
        // A ship or machine must have a base row, because its base price and shift price come from
        // there; a material without one is merely listed as "N/A".
        if (!*base)
            return failure(kOperation, QStringLiteral("nhcl has no row for %1").arg(code),
                           QStringLiteral("基价库中没有船机“%1”，无法列出其名称和基价，分析没有完成。").arg(code));
        const QString spec = specText((*base)->spec);
        // The base price comes from the library, the other two from the first counted line,
        // rounded to cents. An empty model is passed as Null here, whereas materials keep an empty
        // text.
        add(code, use, (*base)->name, spec.isEmpty() ? QVariant() : QVariant(spec), (*base)->unit, 0,
            (*base)->price, rounding::cents(use.scj), rounding::cents(use.bxj));

        Result<std::optional<UnitPriceRow>> stored = libs_.unitPrice(code);
        if (!stored.ok())
            return stored.status();
        if (*stored)
            return Status::success(); // a price the region already has is never replaced here
        Result<std::pair<double, double>> price = vesselShiftPrice(libs_, code, **base);
        if (!price.ok())
            return price.status();
        // No stored row exists at this point, so the price is always queued as a new row.
        writePrice(code, price->first, price->second, std::nullopt);
        return Status::success();
    }

    // Unlike addVessel, this works out the shift price on every run, so a change to the item or
    // its components reaches the unit-price file even when a price is already stored.
    Status addSuppVessel(const QString& code)
    {
        const CodeUse& use = scan_.uses.at(code);
        Result<std::optional<SuppVesselRow>> item = libs_.suppVessel(code);
        if (!item.ok())
            return item.status();
        if (!*item) {
            // An item the library does not know has no shift price; the
            // region's price row of the code stays as it is.
            add(code, use, kNotAvailable, kNotAvailable, kNotAvailable, 0, 0, rounding::cents(use.scj),
                rounding::cents(use.bxj));
            return Status::success();
        }
        const QString spec = specText((*item)->spec);
        add(code, use, (*item)->name, spec.isEmpty() ? QVariant() : QVariant(spec), (*item)->unit, 0,
            (*item)->basePrice, rounding::cents(use.scj), rounding::cents(use.bxj));
        Result<std::optional<UnitPriceRow>> stored = libs_.unitPrice(code);
        if (!stored.ok())
            return stored.status();
        Result<std::pair<double, double>> price = suppShiftPrice(libs_, **item);
        if (!price.ok())
            return price.status();
        // The stored row lets writePrice choose between skipping, updating and adding.
        writePrice(code, price->first, price->second, *stored);
        return Status::success();
    }

    // A price the unit-price file already holds is not written again: an
    // analysis that changes no shift price leaves the file alone (and saves
    // its transaction).
    void writePrice(const QString& code, double market, double comparison, const std::optional<UnitPriceRow>& stored)
    {
        // Rounded before the comparison, so a computed 412.346 matches a stored 412.35 and causes
        // no write. A stored Null matches nothing, not even 0.
        const double m = rounding::cents(market);
        const double c = rounding::cents(comparison);
        const auto holds = [](const QVariant& value, double price) { return !value.isNull() && value.toDouble() == price; };
        if (stored && holds(stored->market, m) && holds(stored->comparison, c))
            return;
        writes_.push_back(PriceWrite{code, m, c, stored.has_value()});
        // Libraries gets the new price at once, while the file itself is written later by
        // writePrices.
        libs_.setUnitPrice(code, m, c);
    }

    Libraries& libs_;
    const Scan& scan_;
    bool noLabourRow_;
    std::vector<ListRow> rows_;
    std::vector<PriceWrite> writes_;
};

// Fills gllist with one row per code and gllist1 with one row per code and price triple. The
// caller holds the transaction that lets both tables change together.
Status writeLists(const QSqlDatabase& project, const Scan& scan, const std::vector<ListRow>& rows)
{
    static const QStringList kListColumns = {
        QStringLiteral("glxh"), QStringLiteral("cldh"), QStringLiteral("clmc"), QStringLiteral("clgg"),
        QStringLiteral("cldw"), QStringLiteral("clyl"), QStringLiteral("cllx"), QStringLiteral("jjdj"),
        QStringLiteral("jjscj"), QStringLiteral("jjbxj")};
    static const QStringList kUsageColumns = {
        QStringLiteral("cldh"), QStringLiteral("clmc"), QStringLiteral("clgg"), QStringLiteral("cldw"),
        QStringLiteral("cllx"), QStringLiteral("jjdj"), QStringLiteral("jjscj"), QStringLiteral("jjbxj"),
        QStringLiteral("deh"), QStringLiteral("clyl")};
    ScratchTable gllist(project, QStringLiteral("gllist"));
    if (!gllist.status().ok())
        return gllist.status();
    for (const ListRow& r : rows) {
        Status s = gllist.add(kListColumns,
                              {r.glxh, r.cldh, r.clmc, r.clgg, r.cldw, r.clyl, r.cllx, r.jjdj, r.jjscj, r.jjbxj});
        if (!s.ok())
            return s;
    }
    ScratchTable gllist1(project, QStringLiteral("gllist1"));
    if (!gllist1.status().ok())
        return gllist1.status();
    // Going through the list rows keeps gllist1 in the same order and leaves out codes that were
    // scanned but not listed. Prices and consumption come from the combo, the description from the
    // row.
    for (const ListRow& r : rows) {
        for (const Combo& c : scan.uses.at(r.cldh).combos) {
            Status s = gllist1.add(kUsageColumns, {r.cldh, r.clmc, r.clgg, r.cldw, r.cllx, c.jj, c.scj, c.bxj,
                                                   rangelist::compress({c.tables.begin(), c.tables.end()}), c.clyl});
            if (!s.ok())
                return s;
        }
    }
    return Status::success();
}

Status writePrices(const QSqlDatabase& priceLib, const std::vector<PriceWrite>& writes)
{
    unitpricestore::Store prices(priceLib, QStringLiteral("write shift prices into the unit-price file"));
    for (const PriceWrite& w : writes) {
        Status s = Status::success();
        if (w.update) {
            Result<int> updated = prices.update(w.code, w.market, w.comparison);
            s = updated.ok() ? Status::success() : updated.status();
        } else {
            s = prices.add(w.code, w.market, w.comparison);
        }
        if (!s.ok())
            return s;
    }
    return Status::success();
}

Status run(const QSqlDatabase& project, const AppSettings& state, OpenProject& open)
{
    // Must be read before writeLists refills gllist, since the count tells whether the table has
    // held rows.
    Result<QVariant> oldRows = db::scalar(project, QStringLiteral("select count(*) from gllist"), {},
                                          QStringLiteral("read gllist"));
    if (!oldRows.ok())
        return oldRows.status();
    Result<std::unordered_map<int, TableRef>> tables = readTableRefs(project);
    if (!tables.ok())
        return tables.status();
    Result<Scan> scan = scanLines(project, *tables);
    if (!scan.ok())
        return scan.status();

    // The row numbers leave "001" to labour; a project without labour lines
    // keeps that gap once gllist has held rows.
    const bool noLabourRow = scan->order[LabourPass].empty() && oldRows->toInt() > 0;
    Libraries libs(state, open);
    ListBuilder lists(libs, *scan, noLabourRow);
    Status built = lists.build();
    if (!built.ok())
        return built;

    // Stays empty when no price changes, so no transaction is opened on the unit-price file in
    // that case.
    std::optional<db::Transaction> priceTransaction;
    QSqlDatabase priceLib;
    if (!lists.priceWrites().empty()) {
        Result<QSqlDatabase> opened = libs.priceLib();
        if (!opened.ok())
            return opened.status();
        priceLib = *opened;
        priceTransaction.emplace(priceLib, QStringLiteral("write shift prices"));
        Status written = writePrices(priceLib, lists.priceWrites());
        if (!written.ok())
            return written;
    }
    db::Transaction transaction(project, kOperation);
    Status written = writeLists(project, *scan, lists.rows());
    // The flag is set inside the project transaction, so it is committed together with the lists
    // it describes.
    if (written.ok())
        written = staleflags::markAnalysisCurrent(project);
    // The two databases commit separately, prices first: if that commit fails, the project is not
    // committed either. If the project commit fails afterwards, the new prices stay in the file
    // and the next run finds them there.
    if (written.ok() && priceTransaction)
        written = priceTransaction->commit();
    if (written.ok())
        written = transaction.commit();
    if (!written.ok())
        return written;
    // Set only after the commits, since EnsureAnalysisCurrent relies on it alone to skip a run.
    open.labourAnalysisDone = true;
    return Status::success();
}

// Shows the status text while the run works and empties it however it ends.
class StatusText {
public:
    // A null progress is allowed; the run then shows no text.
    explicit StatusText(Progress* progress) : progress_(progress)
    {
        if (progress_)
            progress_->setText(kAnalysingText);
    }
    ~StatusText()
    {
        if (progress_)
            progress_->setText(QString());
    }
    // A copy would empty the text when it is destroyed, while the run is still working.
    StatusText(const StatusText&) = delete;
    StatusText& operator=(const StatusText&) = delete;

private:
    Progress* progress_;
};

} // namespace

// Pads to three digits: 7 gives "007", 42 gives "042". Numbers from 100 up and negative ones come
// out unpadded.
QString ZeroPad3(int n)
{
    if (n >= 0 && n < 10)
        return QStringLiteral("00") + QString::number(n);
    if (n >= 10 && n < 100)
        return QStringLiteral("0") + QString::number(n);
    return QString::number(n);
}

Status AnalyseResources(const QSqlDatabase& project, const AppSettings& state, OpenProject& open, Progress* progress)
{
    StatusText text(progress);
    Status status = run(project, state, open);
    // The general sentence is a fallback; a failure that already carries its own text for the
    // user, such as a bad table, keeps it.
    if (!status.ok() && status.userText().isEmpty())
        status.withUserText(QStringLiteral("料机分析没有完成，原有分析结果未作改动。"));
    return status;
}

// Looks at the flag and not at the data, so whatever makes the lists outdated has to clear
// labourAnalysisDone. Calling AnalyseResources directly runs the analysis regardless of the flag.
Status EnsureAnalysisCurrent(const QSqlDatabase& project, const AppSettings& state, OpenProject& open, Progress* progress)
{
    if (open.labourAnalysisDone)
        return Status::success();
    return AnalyseResources(project, state, open, progress);
}

} // namespace analysis
