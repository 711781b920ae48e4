#pragma once

#include "common/numtext.h"
#include "common/status.h"
#include "common/worksclass.h"
#include "fees/builtinrule.h"
#include "fees/feechain.h"
#include "fees/feetables.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

struct AppSettings;
struct OpenProject;
class Prompter;

// The fee run of one project: the page-1 parameters, the fourteen range lists,
// the rate table and the accumulators, and the run itself. The two pages of
// the fee dialog and the rate editor are views that fill this object and read
// it back; everything that computes or writes lives here.
//
// A run is one transaction over the result file: the fee basis, the rates and
// amounts (flhz), the fee summary (qfhzb1), the small-works note and the fee
// result (gystableres). Whatever stops it (a check, an abandoned prompt, a
// failing statement) leaves every table, FeesCalculated and the rate table as
// they were before the click.
namespace fees {

// The entries of page 1's lists, in list order.
const QStringList& classNames(int worksClass); // 一类/二类 or 三类/四类
const QStringList& regionNames();
const QStringList& distanceNames();
const QStringList& expansionFactors(); // "1.05" .. "1.00"
const QStringList& taxPlaces();
// The tax rate of a place under the built-in rule ("3.41", "3.35", "3.22").
QString builtinTaxText(int placeIndex);

// The choices of page 1, as the run reads them.
struct FeeParameters {
    int worksClass = works::kClass1; // of the project: 1, 2 built-in rule; 3, 4 supplementary rule
    int estimateKind = 1; // 1 概算, 2 预算
    bool offshoreWorks = false;

    int chosenClass = works::kClass1; // gclb: the class of the fee rule chosen, 1..4
    QString classText;
    int regionIndex = 0;   // gcdq
    QString regionText;
    int distanceIndex = 0; // gcjl; -1 for a typed distance
    QString distanceText;
    QString expansionText = QStringLiteral("1.05"); // kdxs
    bool island = false;   // Check2
    bool tug = false;      // Check3
    QString taxText = QStringLiteral("3.41"); // taxtxt, per cent

    // The defaults of a fresh page 1 for the project.
    static FeeParameters defaults(const AppSettings& state, const OpenProject& open);

    bool supplementary() const { return works::supplementaryRule(worksClass); }
    // GSXS: the expansion factor of a preliminary estimate as the passes hold
    // it (single precision), 1 for a budget.
    float expansionSingle() const;
    // E: the same as a double, as the fee result stores it.
    double expansion() const;
    // IslandFactor, single precision: 1.2 or 1.
    float islandFactor() const;
    // The tax rate in per cent: the leading number of the tax text, 0 without one.
    double taxPercent() const;
    // The tax text as a rate the run may use, read as a rate of 0 to 100 % named "税率": the whole
    // text one number from 0 to 100; an empty box, a lone point, "3.4,1" or
    // "-99" is refused with the refusal that names the box.
    num::Typed taxRate() const;
    RateChoices rateChoices() const;
};

// What the small-works question looks at: categories A, B, C and F.
struct SmallWorksBasis {
    bool categoriesUsed = false;             // any of the four holds tables
    std::array<double, kPrices> directCost{}; // their direct costs
    double feeTotal = 0;                      // their fee totals
    double plannedProfit = 0;                 // their planned profit as flhz holds it
    std::array<double, kPrices> taxes{};      // their taxes as qfhzb1 holds them
};
SmallWorksBasis smallWorksBasis(const CategoriesInUse& inUse, const CategoryResults& results,
                                const std::array<double, kProfitCategories>& plannedProfit,
                                const FeeSummary& summary);
// The question is asked only when the four hold tables and their base-price
// direct cost is at most 3,000,000.
bool smallWorksAsked(const SmallWorksBasis& basis);
// After a Yes: r2(0.05 x (direct cost + fee total + planned profit + tax)) at each price.
std::array<double, kPrices> smallWorksSurcharges(const SmallWorksBasis& basis);

// What a click of the run button came to.
struct RunOutcome {
    enum class Kind {
        Completed, // the result is written and current
        Refused,   // a check stopped the run; its message was shown
        Abandoned, // the estimator left a mobilisation prompt; nothing changed
        Failed,    // a read or write failed; nothing changed
    };
    Kind kind = Kind::Completed;
    int focusCategory = 0; // the range box to give the focus after a refusal (0 none)
    Status failure;
};

class FeeRun {
public:
    FeeParameters params;
    std::array<QString, kCategories> ranges; // the range boxes A..N as typed
    bool choicesAnew = true;        // FeeChoicesAnew
    bool ratesEditedByHand = false; // RatesEditedByHand
    bool ratesInitialised = false;  // RatesInitialised
    int feeCategory = kFirstCategory; // FeeCategory: the category button pressed last
    FeeRateTable rates;             // survives the dialog, as the original's did
    CategoryResults results;

    // What the last completed run produced (for tests and the windows).
    std::vector<FeeBasisRecord> basis;
    std::array<double, 9> resourceCostTotals{};
    FeeSummary summary;
    FeeResultRow result;
    float islandFactor = 1;

    // A fresh fee dialog on the project: page-1 defaults, empty ranges, both
    // rate flags cleared, FeeCategory 1. The rate table stays as it is.
    void open(const AppSettings& state, const OpenProject& project);

    // Categories 1..11 whose range box is filled.
    CategoriesInUse categoriesInUse() const;

    // The rate button of page 2 (works classes 1 and 2): with the choices made
    // anew the built-in rule fills the categories in use once per dialog, with
    // the earlier choices kept the stored rates are reloaded every time. False
    // when the set-up was abandoned or failed (reported), the editor then not
    // opened and the rate table as it was.
    bool prepareRatesForEditor(const QSqlDatabase& project, Prompter& prompter);
    // Cancel of either rate editor page: categories A..F cleared, both flags 0.
    void cancelRateEditor();
    // Cancel of page 2: both flags 0; nothing is written.
    void cancelDialog();

    // The click of the run button (contcmd). Refusals are shown through the
    // prompter (the double assignment with a beep); a failure is returned for
    // the window to report. On completion the fee state is current in the file
    // and in `state`, "取费计算结束！" has been shown and both rate flags are 0.
    RunOutcome run(const QSqlDatabase& project, const AppSettings& state, OpenProject& openProject, Prompter& prompter);

private:
    RunOutcome check(const std::vector<EstimateTableRow>& tables, Prompter& prompter) const;
    Status rebuildBasis(const QSqlDatabase& project, const std::vector<EstimateTableRow>& tables);
    // FLCalc / FLCalcBC; Abandoned and Failed come back as outcomes.
    RunOutcome feePass(const QSqlDatabase& project, const AppSettings& state, Prompter& prompter,
                       double& smallWorksFactor, std::array<double, kPrices>& surcharges);
    void runChains();
};

} // namespace fees
