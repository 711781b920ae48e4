/*
 * Adds up the lines of an estimate table into its twelve amounts. AddResourceCost classes a line
 * by its code, rounds its amounts to cents and adds them to the table totals and to the running
 * class sums in PricingState, from which the labour, material and machine fields are set anew.
 * PricingState::startTable must come first and the lines must follow in table order, because a
 * percentage line takes its share of what was added before it and then steers later lines of its
 * class into a second group.
 */
#include "estimate/pricing.h"

#include "common/numtext.h"
#include "common/resourcecodes.h"
#include "common/rounding.h"
#include "estimate/offshorefactors.h"

#include <algorithm>
#include <cmath>

namespace pricing {

namespace {

// The limit in the message is the last valid index, since table indexes count from 0.
Status indexFailure(const QString& operation, int tableIndex)
{
    return Status::failure(operation,
                           QStringLiteral("table index %1 outside 0..%2 (subscript out of range)")
                               .arg(tableIndex)
                               .arg(kTableEntries - 1),
                           9);
}

bool validIndex(int tableIndex)
{
    return tableIndex >= 0 && tableIndex < kTableEntries;
}

// The three prices of one sum group, so that the class rules can be written
// once for base, market and comparison price.
struct Triple {
    // These point into a ClassTotals or TableTotals, so writing through the index changes that
    // record directly; a Triple must not outlive it.
    double* jj;
    double* scj;
    double* bxj;
    double& operator[](int i) const { return *(i == 0 ? jj : i == 1 ? scj : bxj); }
};

// Each function below lists its members as base, market, comparison. Index i must mean the same
// price here as in Prices, or amounts would land under the wrong price.
Triple labourSums(ClassTotals& s) { return {&s.labourJj, &s.labourScj, &s.labourBxj}; }
Triple materialSums(ClassTotals& s) { return {&s.materialJj, &s.materialScj, &s.materialBxj}; }
Triple material2Sums(ClassTotals& s) { return {&s.material2Jj, &s.material2Scj, &s.material2Bxj}; }
Triple machineSums(ClassTotals& s) { return {&s.machineJj, &s.machineScj, &s.machineBxj}; }
Triple machine2Sums(ClassTotals& s) { return {&s.machine2Jj, &s.machine2Scj, &s.machine2Bxj}; }

Triple totalFields(TableTotals& t) { return {&t.dejj, &t.descj, &t.debxj}; }
Triple labourFields(TableTotals& t) { return {&t.jjrgf, &t.scjrgf, &t.bxjrgf}; }
Triple materialFields(TableTotals& t) { return {&t.jjclf, &t.scjclf, &t.bxjclf}; }
Triple machineFields(TableTotals& t) { return {&t.jjcjf, &t.scjcjf, &t.bxjcjf}; }

// Labour has a single group, so its sums are copied as they are. The fields are assigned, not
// added to, which makes repeating the call harmless.
void setLabourFields(TableTotals& t, ClassTotals& s)
{
    for (int i = 0; i < 3; ++i)
        labourFields(t)[i] = labourSums(s)[i];
}

void setMaterialFields(TableTotals& t, ClassTotals& s)
{
    // The table record knows one material amount per price, so the groups before and after the
    // first percentage line are joined here.
    for (int i = 0; i < 3; ++i)
        materialFields(t)[i] = materialSums(s)[i] + material2Sums(s)[i];
}

void setMachineFields(TableTotals& t, ClassTotals& s)
{
    for (int i = 0; i < 3; ++i)
        machineFields(t)[i] = machineSums(s)[i] + machine2Sums(s)[i];
}

// A priced line of an ordinary class: consumption times price at each price,
// rounded per line, into the table totals and into `group`.
void addPriced(TableTotals& t, const Triple& group, const PricedLine& line, LineCost& cost, bool& overflow)
{
    for (int i = 0; i < 3; ++i) {
        // Rounding comes before adding, so the total equals the sum of the line amounts shown:
        // 0.456 x 12.3 = 5.6088 goes in as 5.61. The overflow flag is shared by all three prices
        // and read at the end of AddResourceCost.
        const double a = rounding::centsFlagNonFinite(line.consumption * line.prices[i], overflow);
        totalFields(t)[i] += a;
        group[i] += a;
        cost.amounts[i] = a;
    }
}

// A percentage line's amounts: its percentage of the group the flag selects
// (the first group until the class's first percentage line, the second one
// after it), each rounded to cents.
Prices percentOf(const Triple& first, const Triple& second, bool flag, double percent, bool& overflow)
{
    // Must pick the same group as addPercentage, which adds the result back to it. With 200 in the
    // group, a percentage of 5 gives 10.
    const Triple& group = flag ? second : first;
    Prices amounts{};
    for (int i = 0; i < 3; ++i)
        amounts[i] = rounding::centsFlagNonFinite(group[i] * percent / 100, overflow);
    return amounts;
}

// A percentage line: its amounts added to its group and to the totals. The
// first one of a class switches the class to the second group.
void addPercentage(TableTotals& t, const Triple& first, const Triple& second, bool& flag,
                   double percent, LineCost& cost, bool& overflow)
{
    // Computed before anything is added, so the line does not take a percentage of itself.
    cost.amounts = percentOf(first, second, flag, percent, overflow);
    const Triple& group = flag ? second : first;
    for (int i = 0; i < 3; ++i) {
        const double q = cost.amounts[static_cast<size_t>(i)];
        totalFields(t)[i] += q;
        group[i] += q;
    }
    // Set last, since both choices of group above need the old value. Materials of 200 with a 5
    // percent line make 210 in the first group; a later material of 50 goes to the second, where a
    // 10 percent line gives 5, and the material field shows 210 + 55 = 265.
    flag = true;
}

const QString kLabour = QStringLiteral("50");
const QString kSuppMaterial = QStringLiteral("BC");
const QString kSuppMachine = QStringLiteral("BJ");

bool isMaterialPercent(const QString& code)
{
    return code == QLatin1String("27- 46- 1") || code == QLatin1String("27- 47- 1")
        || code == QLatin1String("27- 23- 2");
}

bool isMachinePercent(const QString& code)
{
    return code == QLatin1String("70- 11-35") || code == QLatin1String("70- 11-36");
}

} // namespace

// Three totals first, then labour, material and machine for base, market and comparison price in
// turn. setAmounts and ClassTotals::tableAmounts use the same order, so a change to one must be
// made in all three.
std::array<double, 12> TableTotals::amounts() const
{
    return {dejj, descj, debxj, jjrgf, jjclf, jjcjf, scjrgf, scjclf, scjcjf, bxjrgf, bxjclf, bxjcjf};
}

void TableTotals::setAmounts(const std::array<double, 12>& v)
{
    dejj = v[0];
    descj = v[1];
    debxj = v[2];
    jjrgf = v[3];
    jjclf = v[4];
    jjcjf = v[5];
    scjrgf = v[6];
    scjclf = v[7];
    scjcjf = v[8];
    bxjrgf = v[9];
    bxjclf = v[10];
    bxjcjf = v[11];
}

// Matches TableTotals::amounts() place by place, with both groups of material and of machine
// joined.
std::array<double, 12> ClassTotals::tableAmounts() const
{
    return {tableJj,
            tableScj,
            tableBxj,
            labourJj,
            materialJj + material2Jj,
            machineJj + machine2Jj,
            labourScj,
            materialScj + material2Scj,
            machineScj + machine2Scj,
            labourBxj,
            materialBxj + material2Bxj,
            machineBxj + machine2Bxj};
}

Status PricingState::startTable(int tableIndex)
{
    // Clearing the sums leaves the two flags alone, so they are reset here; a flag left over from
    // the previous table would send this table's first lines into the second group.
    Status status = ClearEstTableTotals(*this, tableIndex);
    if (status.ok()) {
        specialLineFlagA = false;
        specialLineFlagB = false;
    }
    return status;
}

// The order of the tests matters. "27- 46- 1" begins with 27 and would count as plain material,
// and "70- 11-35" with 70 as plain machine, if the percentage codes were not looked for first.
CostClass costClassOf(const QString& code)
{
    const QString p = code.left(2);
    if (p == kLabour)
        return CostClass::Labour;
    const double v = num::val(p);
    if (isMaterialPercent(code))
        return CostClass::MaterialPercent;
    if (code == codes::mixingAndHaul)
        return CostClass::SplitMoney;
    // BJ is excluded by name so that the number read from its letters cannot make it a material.
    if (p == kSuppMaterial || (p != kSuppMachine && v < 50))
        return CostClass::Material;
    if (isMachinePercent(code))
        return CostClass::MachinePercent;
    if (p == kSuppMachine || v >= 60)
        return CostClass::Machine;
    // Reached by numeric prefixes from 51 up to 59, for example; such a line adds nothing to any
    // sum.
    return CostClass::None;
}

bool isPercentageLine(const QString& code)
{
    return isMaterialPercent(code) || isMachinePercent(code);
}

bool isMixLine(const QString& code)
{
    const QString family = code.left(6);
    // Comparing as text works because the numbers are padded with blanks, and a blank sorts before
    // a digit: "26-  9" comes before "26- 10".
    if (family >= QLatin1String("26-  1") && family <= QLatin1String("26- 20"))
        return true;
    static const QString kMortars[] = {QStringLiteral("26- 38"), QStringLiteral("26- 39"),
                                       QStringLiteral("26- 40"), QStringLiteral("26- 41"),
                                       QStringLiteral("26- 42"), QStringLiteral("26- 43")};
    for (const QString& mortar : kMortars) {
        if (family == mortar)
            return true;
    }
    return false;
}

Status ClearEstTableTotals(PricingState& state, int tableIndex)
{
    if (!validIndex(tableIndex))
        return indexFailure(QStringLiteral("ClearEstTableTotals"), tableIndex);
    // Only the twelve amounts become 0; the other fields of the record, such as its quantity and
    // adjustment, are kept.
    state.tables[static_cast<size_t>(tableIndex)].setAmounts({});
    state.classTotals = ClassTotals();
    return Status::success();
}

Result<LineCost> AddResourceCost(PricingState& state, int tableIndex, const PricedLine& line,
                                 const CostOptions& options)
{
    if (!validIndex(tableIndex))
        return indexFailure(QStringLiteral("AddResourceCost"), tableIndex);
    TableTotals& t = state.tables[static_cast<size_t>(tableIndex)];
    ClassTotals& s = state.classTotals;
    LineCost cost;
    cost.costClass = costClassOf(line.code);
    bool overflow = false;

    switch (cost.costClass) {
    case CostClass::Labour:
        addPriced(t, labourSums(s), line, cost, overflow);
        setLabourFields(t, s);
        break;
    case CostClass::Material:
        // Once a material percentage line has passed, later materials collect in the second group,
        // so a further percentage line applies to them alone. Machines follow the same rule with
        // their own flag.
        addPriced(t, state.specialLineFlagA ? material2Sums(s) : materialSums(s), line, cost, overflow);
        setMaterialFields(t, s);
        break;
    case CostClass::MaterialPercent:
        // The consumption field carries the percentage here, and the line's own prices are
        // ignored.
        addPercentage(t, materialSums(s), material2Sums(s), state.specialLineFlagA,
                      line.consumption, cost, overflow);
        setMaterialFields(t, s);
        break;
    case CostClass::Machine:
        addPriced(t, state.specialLineFlagB ? machine2Sums(s) : machineSums(s), line, cost, overflow);
        setMachineFields(t, s);
        break;
    case CostClass::MachinePercent:
        addPercentage(t, machineSums(s), machine2Sums(s), state.specialLineFlagB,
                      line.consumption, cost, overflow);
        setMachineFields(t, s);
        break;
    case CostClass::SplitMoney: {
        // Shares of the money c: 0.28 labour, 0.35 material, 0.37
        // ship/machine; offshore raises the labour share by 10 % and the
        // total by the same amount. Always the first groups.
        const double c = line.consumption;
        const double k = options.offshore ? offshore::kLabourFactor : 1.0;
        // For c = 1000 offshore, k is 1.1 and the total 1000 + 1000 x 0.28 x 0.1 = 1028, matching
        // 350 material, 370 machine and 308 labour. In sheltered water k is 1 and the shares 350,
        // 370 and 280 make up 1000.
        const double total = rounding::centsFlagNonFinite(c + c * 0.28 * (k - 1), overflow);
        const double material = rounding::centsFlagNonFinite(c * 0.35, overflow);
        const double machine = rounding::centsFlagNonFinite(c * 0.37, overflow);
        const double labour = rounding::centsFlagNonFinite(c * 0.28 * k, overflow);
        // The same money stands for each price it is added to. With BasePriceOnly the market and
        // comparison sums do not change.
        const int prices = options.splitLine == SplitLinePricing::BasePriceOnly ? 1 : 3;
        for (int i = 0; i < prices; ++i) {
            totalFields(t)[i] += total;
            materialSums(s)[i] += material;
            machineSums(s)[i] += machine;
            labourSums(s)[i] += labour;
            cost.amounts[i] = total;
        }
        setMaterialFields(t, s);
        setMachineFields(t, s);
        setLabourFields(t, s);
        break;
    }
    case CostClass::None:
        break;
    }

    // Mirrors the totals into the class sums so that ClassTotals::tableAmounts() agrees with
    // TableTotals::amounts() after each line.
    s.tableJj = t.dejj;
    s.tableScj = t.descj;
    s.tableBxj = t.debxj;
    // A consumption, price or amount that does not keep its cents (NaN, an
    // infinity, a subnormal, or past num::kLimit) would be stored as a wrong
    // number: the caller's write fails instead.
    const std::array<double, 12> amounts = t.amounts();
    const auto fits = [](double x) { return num::fitsCents(x); };
    // A percentage line's prices play no part in its amounts, so an unusable value in them is no
    // reason to fail.
    const bool pricesUsed = cost.costClass != CostClass::MaterialPercent && cost.costClass != CostClass::MachinePercent;
    // The line has already been added when this is tested, so after a failure the state no longer
    // holds usable totals and the table has to be started again.
    if (overflow || !fits(line.consumption) || (pricesUsed && !std::all_of(line.prices.begin(), line.prices.end(), fits))
        || !std::all_of(amounts.begin(), amounts.end(), fits) || !std::all_of(cost.amounts.begin(), cost.amounts.end(), fits))
        return Status::failure(QStringLiteral("AddResourceCost"),
                               QStringLiteral("the amounts of table %1 do not fit at line %2").arg(tableIndex + 1).arg(line.code),
                               6)
            .withUserText(QStringLiteral("金额超出可以计算的范围（须小于%1），没有写入。请检查工料机“%2”的消耗量和单价。")
                              .arg(num::numberText(num::kLimit), line.code.trimmed()));
    return cost;
}

Status CheckQuantityAmounts(const TableTotals& table)
{
    const double factor = rounding::adjustFactor(table.tzxs);
    bool fits = num::fitsCents(table.degcl) && num::fitsCents(table.tzxs);
    for (double amount : table.amounts()) {
        fits = fits && num::fitsCents(amount);
        // Tests the adjusted amount per unit and then for the whole quantity: 500 with factor 1
        // and degclsl 10 gives 50 per unit, and 1500 for a degcl of 30. A degclsl of 0 skips the
        // division. Since `fits` is true on entry, the assignment cannot hide an earlier failure.
        if (fits && table.degclsl != 0)
            fits = num::fitsCents(amount * factor / table.degclsl) && num::fitsCents(amount * factor / table.degclsl * table.degcl);
    }
    if (fits)
        return Status::success();
    return Status::failure(QStringLiteral("CheckQuantityAmounts"),
                           QStringLiteral("the amounts of table %1 for quantity %2 do not fit")
                               .arg(table.gjbxh)
                               .arg(num::numberText(table.degcl)),
                           6)
        .withUserText(QStringLiteral("估价表%1按工程量%2计的金额超出可以计算的范围（须小于%3），没有写入。"
                                     "请检查工程量、调整系数、消耗量和单价。")
                          .arg(table.gjbxh)
                          .arg(num::numberText(table.degcl), num::numberText(num::kLimit)));
}

// Gives what AddResourceCost would add for this percentage line at this point, without changing
// the state. Call it after the lines above have been added and before the line itself, because
// adding it sets the flag and alters the group. Any other class of line gives three zeros.
Prices PercentageAmounts(const PricingState& state, const PricedLine& line)
{
    // The sums are only read: the copy of the class sums lets the groups be
    // addressed as for adding.
    ClassTotals s = state.classTotals;
    bool overflow = false;
    switch (costClassOf(line.code)) {
    case CostClass::MaterialPercent:
        return percentOf(materialSums(s), material2Sums(s), state.specialLineFlagA, line.consumption, overflow);
    case CostClass::MachinePercent:
        return percentOf(machineSums(s), machine2Sums(s), state.specialLineFlagB, line.consumption, overflow);
    default:
        return {};
    }
}

Result<LineCost> AddResourceCost(PricingState& state, int tableIndex, const PricedLines& lines,
                                 int lineNo, const CostOptions& options)
{
    if (lineNo < 1 || lineNo > static_cast<int>(lines.size()))
        return Status::failure(QStringLiteral("AddResourceCost"),
                               QStringLiteral("line %1 outside 1..%2 (subscript out of range)")
                                   .arg(lineNo)
                                   .arg(lines.size()),
                               9);
    return AddResourceCost(state, tableIndex, lines[static_cast<size_t>(lineNo - 1)], options);
}

} // namespace pricing
