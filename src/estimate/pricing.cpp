#include "estimate/pricing.h"

#include "common/numtext.h"

#include <algorithm>
#include <cmath>

namespace pricing {

namespace {

double round2(double x)
{
    return num::roundFmt(x, 2);
}

// Rounding to cents reads a formatted text back, which would turn an amount
// past what a double holds into 0: such an amount is marked first.
double cents(double x, bool& overflow)
{
    if (!std::isfinite(x))
        overflow = true;
    return round2(x);
}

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
    double* jj;
    double* scj;
    double* bxj;
    double& operator[](int i) const { return *(i == 0 ? jj : i == 1 ? scj : bxj); }
};

Triple labourSums(ClassTotals& s) { return {&s.labourJj, &s.labourScj, &s.labourBxj}; }
Triple materialSums(ClassTotals& s) { return {&s.materialJj, &s.materialScj, &s.materialBxj}; }
Triple material2Sums(ClassTotals& s) { return {&s.material2Jj, &s.material2Scj, &s.material2Bxj}; }
Triple machineSums(ClassTotals& s) { return {&s.machineJj, &s.machineScj, &s.machineBxj}; }
Triple machine2Sums(ClassTotals& s) { return {&s.machine2Jj, &s.machine2Scj, &s.machine2Bxj}; }

Triple totalFields(TableTotals& t) { return {&t.dejj, &t.descj, &t.debxj}; }
Triple labourFields(TableTotals& t) { return {&t.jjrgf, &t.scjrgf, &t.bxjrgf}; }
Triple materialFields(TableTotals& t) { return {&t.jjclf, &t.scjclf, &t.bxjclf}; }
Triple machineFields(TableTotals& t) { return {&t.jjcjf, &t.scjcjf, &t.bxjcjf}; }

void setLabourFields(TableTotals& t, ClassTotals& s)
{
    for (int i = 0; i < 3; ++i)
        labourFields(t)[i] = labourSums(s)[i];
}

void setMaterialFields(TableTotals& t, ClassTotals& s)
{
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
        const double a = cents(line.consumption * line.prices[i], overflow);
        totalFields(t)[i] += a;
        group[i] += a;
        cost.amounts[i] = a;
    }
}

// A percentage line: its percentage of the group the flag selects, added to
// that group and to the totals. The first one of a class works on the first
// group and switches the class to the second group.
void addPercentage(TableTotals& t, const Triple& first, const Triple& second, bool& flag,
                   double percent, LineCost& cost, bool& overflow)
{
    const Triple& group = flag ? second : first;
    for (int i = 0; i < 3; ++i) {
        const double q = cents(group[i] * percent / 100, overflow);
        totalFields(t)[i] += q;
        group[i] += q;
        cost.amounts[i] = q;
    }
    flag = true;
}

const QString kLabour = QStringLiteral("50");
const QString kSuppMaterial = QStringLiteral("BC");
const QString kSuppMachine = QStringLiteral("BJ");
const QString kSplitLine = QStringLiteral("27- 52- 1");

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
    Status status = ClearEstTableTotals(*this, tableIndex);
    if (status.ok()) {
        specialLineFlagA = false;
        specialLineFlagB = false;
    }
    return status;
}

CostClass costClassOf(const QString& code)
{
    const QString p = code.left(2);
    if (p == kLabour)
        return CostClass::Labour;
    const double v = num::val(p);
    if (isMaterialPercent(code))
        return CostClass::MaterialPercent;
    if (code == kSplitLine)
        return CostClass::SplitMoney;
    if (p == kSuppMaterial || (p != kSuppMachine && v < 50))
        return CostClass::Material;
    if (isMachinePercent(code))
        return CostClass::MachinePercent;
    if (p == kSuppMachine || v >= 60)
        return CostClass::Machine;
    return CostClass::None;
}

bool isPercentageLine(const QString& code)
{
    return isMaterialPercent(code) || isMachinePercent(code);
}

bool isMixLine(const QString& code)
{
    const QString family = code.left(6);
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
        addPriced(t, state.specialLineFlagA ? material2Sums(s) : materialSums(s), line, cost, overflow);
        setMaterialFields(t, s);
        break;
    case CostClass::MaterialPercent:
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
        const double k = options.offshore ? 1.1 : 1.0;
        const double total = cents(c + c * 0.28 * (k - 1), overflow);
        const double material = cents(c * 0.35, overflow);
        const double machine = cents(c * 0.37, overflow);
        const double labour = cents(c * 0.28 * k, overflow);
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

    s.tableJj = t.dejj;
    s.tableScj = t.descj;
    s.tableBxj = t.debxj;
    // A sum past what a double holds would be stored as "inf" and read back
    // as a price: the caller's write fails instead.
    const std::array<double, 12> amounts = t.amounts();
    const auto finite = [](double x) { return std::isfinite(x); };
    if (overflow || !std::all_of(amounts.begin(), amounts.end(), finite)
        || !std::all_of(cost.amounts.begin(), cost.amounts.end(), finite))
        return Status::failure(QStringLiteral("AddResourceCost"),
                               QStringLiteral("the amounts of table %1 overflow at line %2").arg(tableIndex + 1).arg(line.code),
                               6)
            .withUserText(QStringLiteral("金额超出可以计算的范围（溢出），没有写入。请检查工料机“%1”的消耗量和单价。")
                              .arg(line.code.trimmed()));
    return cost;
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
