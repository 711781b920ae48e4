#pragma once

#include "common/prices.h"
#include "common/rounding.h"
#include "common/status.h"
#include "estimate/pricedline.h"

#include <QString>

#include <array>
#include <vector>

// The totals of estimate tables. Every writer of a table sums it the same way:
//   1. put the table's lines in order into a PricedLines vector;
//   2. PricingState::startTable(index): clears the table's twelve amounts, the
//      eighteen class sums and both percentage flags;
//   3. AddResourceCost() for every counted line in order (bracketed lines are
//      left out; callers summing stored tables also leave out mix components);
//   4. read the table's amounts (TableTotals) and the class sums.
// Each line amount is rounded to cents (rounding::cents(x)) on its own before
// it is added, so a table's total is the sum of rounded line amounts. Results
// depend on the line order: a percentage line works on the sums of the lines
// before it, and the first percentage line of a class moves the later lines of
// that class into the second group.
namespace pricing {

// Entries 0..512: estimate table number gjbxh uses entry gjbxh - 1.
inline constexpr int kTableEntries = 513;

// The in-memory mirror of a `dejg` row. Summing changes the twelve amounts only.
struct TableTotals {
    qint16 debh = 0;
    QString demc;
    qint16 gjbxh = 0;
    double degcl = 0;
    qint16 degclsl = 0;
    QString delx;
    QString dedw;
    double dejj = 0, descj = 0, debxj = 0;
    double jjrgf = 0, jjclf = 0, jjcjf = 0;
    double scjrgf = 0, scjclf = 0, scjcjf = 0;
    double bxjrgf = 0, bxjclf = 0, bxjcjf = 0;
    double tzxs = 0;
    quint8 wh = 0;

    // The twelve amounts in `dejg` (and `fbgc`) order: dejj, descj, debxj,
    // jjrgf, jjclf, jjcjf, scjrgf, scjclf, scjcjf, bxjrgf, bxjclf, bxjcjf.
    std::array<double, 12> amounts() const;
    void setAmounts(const std::array<double, 12>& values);
};

// The running sums of the one table being priced.
struct ClassTotals {
    double tableJj = 0, tableScj = 0, tableBxj = 0;
    double labourJj = 0, materialJj = 0, machineJj = 0;
    double labourScj = 0, materialScj = 0, machineScj = 0;
    double labourBxj = 0, materialBxj = 0, machineBxj = 0;
    double material2Jj = 0, machine2Jj = 0;
    double material2Scj = 0, machine2Scj = 0;
    double material2Bxj = 0, machine2Bxj = 0;

    // The table's twelve amounts as the sums give them (material and
    // ship/machine parts are both groups together), in `dejg` order.
    std::array<double, 12> tableAmounts() const;
};

// Process-wide pricing state: owned by the program's main window, passed to
// every writer of estimate tables. One table is summed at a time.
struct PricingState {
    std::vector<TableTotals> tables = std::vector<TableTotals>(kTableEntries);
    ClassTotals classTotals;
    // True once a material (A) or ship/machine (B) percentage line has been
    // added for the table being priced; later lines of that class go to the
    // second group.
    bool specialLineFlagA = false;
    bool specialLineFlagB = false;

    // Step 2 of the protocol: ClearEstTableTotals and both flags off.
    Status startTable(int tableIndex);
};

enum class CostClass {
    None,              // codes beginning with 51..59: the line adds nothing
    Labour,            // "50"
    Material,          // "BC"; or below 50 (mixes, empty codes)
    MaterialPercent,   // "27- 46- 1", "27- 47- 1", "27- 23- 2"
    Machine,           // "BJ"; or 60 and above
    MachinePercent,    // "70- 11-35", "70- 11-36"
    SplitMoney,        // "27- 52- 1": money split over labour, material, ship/machine
};

// The cost class of a resource code. p = the first two characters, v = the
// number p begins with (num::val); comparisons are exact, blanks included.
CostClass costClassOf(const QString& code);
bool isPercentageLine(const QString& code);

// A concrete or mortar mix line: the first six characters lie between
// "26-  1" and "26- 20" (text order) or are "26- 38" .. "26- 43". The
// ready-mixed codes ("26-114", "26-116", ...) are not mix lines.
bool isMixLine(const QString& code);

// How the split money line "27- 52- 1" is priced.
enum class SplitLinePricing {
    AllPrices,     // the same money at all three prices
    BasePriceOnly, // the ready-mixed concrete editor: base price only
};

struct CostOptions {
    // The line is priced as offshore works; only "27- 52- 1" uses it (its
    // labour share and total grow by 10 % of the labour share).
    bool offshore = false;
    SplitLinePricing splitLine = SplitLinePricing::AllPrices;
};

// What one AddResourceCost call added.
struct LineCost {
    CostClass costClass = CostClass::None;
    // The growth, caused by this line, of the class sum that received it, at
    // base, market and comparison price. For a percentage line these are the
    // amounts stored as its prices; for the split line the total t.
    Prices amounts{};
};

// Sets the entry's twelve amounts and all eighteen class sums to 0; the
// entry's header and both flags keep their values. An index outside 0..512
// fails and changes nothing.
Status ClearEstTableTotals(PricingState& state, int tableIndex);

// Adds the cost of one line to TableTotals entry tableIndex and to the class
// sums, by the line's cost class; may set one percentage flag. An index
// outside 0..512 fails before anything is added. Lines of any class (also
// None) refresh tableJj/tableScj/tableBxj from the entry. An amount that is no
// longer finite (overflow) fails (code 6): the caller writes nothing and
// restores or clears the entry.
Result<LineCost> AddResourceCost(PricingState& state, int tableIndex, const PricedLine& line,
                                 const CostOptions& options = {});
// The same for line `lineNo` (1..n) of `lines`; a line number outside 1..n fails.
Result<LineCost> AddResourceCost(PricingState& state, int tableIndex, const PricedLines& lines,
                                 int lineNo, const CostOptions& options = {});

// A table's amounts for its quantity, as the fee run and the documents take
// them (each of the twelve x the adjustment factor / the unit quantity x the
// quantity), must keep their cents as its own amounts do: past num::kLimit,
// or a quantity or coefficient that is no number to store, fails (code 6)
// with a text that names the table's quantity.
Status CheckQuantityAmounts(const TableTotals& table);

// The amounts a percentage line would add at this point of the table being
// priced, without adding them: what a bracketed percentage line, which the
// totals leave out, shows as its prices. {} for any other line.
Prices PercentageAmounts(const PricingState& state, const PricedLine& line);

} // namespace pricing
