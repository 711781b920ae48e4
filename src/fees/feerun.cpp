/*
 * Carries out the fee run of a project, from the choices on page 1 and the range lists to the
 * stored fee result. run() checks the input, opens a transaction, rebuilds the fee basis, lets
 * feePass() settle the rates and work out the category amounts, and then assembles and writes the
 * result row. The rate editor and the run share the rate table and its flags, which decide whether
 * rates are worked out anew, reloaded or kept as edited. Members such as results, basis and
 * resourceCostTotals pass amounts from one step to the next, so the steps depend on their order.
 */
#include "fees/feerun.h"

#include "common/appsettings.h"
#include "common/openproject.h"
#include "common/database.h"
#include "common/errorreport.h"
#include "common/headerstore.h"
#include "common/numtext.h"
#include "common/prompter.h"
#include "common/rangelist.h"
#include "common/rulefile.h"
#include "common/rounding.h"
#include "common/worksclass.h"
#include "fees/supplementaryrule.h"

#include <algorithm>

namespace fees {
namespace {

constexpr double kSmallWorksLimit = 3000000;
// Serves both as the multiplier of the surcharge and as the ysfactor stored with the result after
// a Yes.
constexpr double kSmallWorksRate = 0.05;

// The categories whose base direct cost decides the small-works question.
constexpr std::array<int, 4> kSmallWorksCategories = {categoryNumber('A'), categoryNumber('B'), categoryNumber('C'),
                                                      categoryNumber('F')};

// What page 1's tax box holds: a tax rate, named "税率".
num::Field taxField()
{
    return num::Field::taxRate(QStringLiteral("税率"));
}

} // namespace

// The lists are function-local statics, so the returned references stay valid after the call.
const QStringList& classNames(int worksClass)
{
    static const QStringList builtin = {works::className(works::kClass1), works::className(works::kClass2)};
    static const QStringList supplementary = {works::className(works::kClass3), works::className(works::kClass4)};
    return works::supplementaryRule(worksClass) ? supplementary : builtin;
}

const QStringList& regionNames()
{
    static const QStringList names = {QStringLiteral("东北"), QStringLiteral("华北"),
                                      QStringLiteral("长江干线马鞍山及其上游地区"),
                                      QStringLiteral("华东、中南、西南地区")};
    return names;
}

const QStringList& distanceNames()
{
    static const QStringList names = {QStringLiteral("25公里以内"),   QStringLiteral("100公里以内"),
                                      QStringLiteral("300公里以内"),  QStringLiteral("500公里以内"),
                                      QStringLiteral("1000公里以内"), QStringLiteral("1000公里以外")};
    return names;
}

const QStringList& expansionFactors()
{
    static const QStringList factors = {QStringLiteral("1.05"), QStringLiteral("1.04"), QStringLiteral("1.03"),
                                        QStringLiteral("1.02"), QStringLiteral("1.01"), QStringLiteral("1.00")};
    return factors;
}

const QStringList& taxPlaces()
{
    static const QStringList places = {QStringLiteral("市区"), QStringLiteral("县城镇"),
                                       QStringLiteral("市区、县城镇外")};
    return places;
}

// The index is the position in taxPlaces(). Entry 0 and an index outside the list, such as -1 when
// nothing is selected, both give 3.41.
QString builtinTaxText(int placeIndex)
{
    switch (placeIndex) {
    case 1: return QStringLiteral("3.35");
    case 2: return QStringLiteral("3.22");
    default: break;
    }
    return QStringLiteral("3.41");
}

FeeParameters FeeParameters::defaults(const AppSettings& state, const OpenProject& open)
{
    FeeParameters p;
    p.worksClass = open.worksClass;
    p.chosenClass = works::classAtEntry(open.worksClass, works::entryOfClass(open.worksClass));
    p.estimateKind = state.estimateKind;
    p.offshoreWorks = open.offshoreWorks;
    // The text is taken from the chosen class, and the region and distance texts from the first
    // entries, to agree with the indexes, which start at 0. The run calculates with the indexes
    // but stores the texts, so a caller that changes one must change the other.
    p.classText = works::className(p.chosenClass);
    p.regionText = regionNames().first();
    p.distanceText = distanceNames().first();
    return p;
}

// The category chains get this value, while run() scales the direct costs with expansion(). The
// two differ slightly: 1.05 in single precision is about 1.04999995.
float FeeParameters::expansionSingle() const
{
    return estimateKind == 1 ? static_cast<float>(num::val(expansionText)) : 1.0f;
}

double FeeParameters::expansion() const
{
    return estimateKind == 1 ? num::val(expansionText) : 1.0;
}

float FeeParameters::islandFactor() const
{
    // Widened to double, 1.2f becomes about 1.20000005, and run() stores it in that form as gdxs.
    return island ? 1.2f : 1.0f;
}

// Reads leniently and reports no error. check() puts the same text through taxRate() first, so a
// run goes on to use this value only after the whole text has been accepted.
double FeeParameters::taxPercent() const
{
    return num::val(taxText);
}

num::Typed FeeParameters::taxRate() const
{
    return num::readTyped(taxText, taxField());
}

RateChoices FeeParameters::rateChoices() const
{
    return {chosenClass, regionIndex, distanceIndex, island, tug};
}

// Direct costs and taxes are kept per price, while the fee total and the planned profit are single
// amounts that count equally at each price. The index order differs between the sources:
// directCost is [category][price], taxes is [price][category].
SmallWorksBasis smallWorksBasis(const CategoriesInUse& inUse, const CategoryResults& results,
                                const std::array<double, kProfitCategories>& plannedProfit,
                                const FeeSummary& summary)
{
    SmallWorksBasis b;
    for (int n : kSmallWorksCategories) {
        const size_t c = static_cast<size_t>(n - 1);
        b.categoriesUsed = b.categoriesUsed || inUse[c];
        for (size_t p = 0; p < kPrices; ++p) {
            b.directCost[p] += results.directCost[c][p];
            b.taxes[p] += summary.taxes[p][c];
        }
        b.feeTotal += results.feeTotals[c];
        b.plannedProfit += plannedProfit[c];
    }
    return b;
}

bool smallWorksAsked(const SmallWorksBasis& basis)
{
    // Only price 0 is compared with the limit, and the limit itself still counts as small:
    // 3,000,000 leads to the question, 3,000,000.01 does not.
    return basis.categoriesUsed && basis.directCost[0] <= kSmallWorksLimit;
}

// For example, a direct cost of 1,000,000, fees of 200,000, a profit of 70,000 and a tax of 42,000
// add up to 1,312,000, which gives a surcharge of 65,600. Rounding comes last, on the product.
std::array<double, kPrices> smallWorksSurcharges(const SmallWorksBasis& basis)
{
    std::array<double, kPrices> s{};
    for (size_t p = 0; p < kPrices; ++p)
        s[p] = rounding::cents(kSmallWorksRate
                               * (basis.directCost[p] + basis.feeTotal + basis.plannedProfit + basis.taxes[p]));
    return s;
}

void FeeRun::open(const AppSettings& state, const OpenProject& project)
{
    params = FeeParameters::defaults(state, project);
    ranges.fill(QString());
    choicesAnew = true;
    ratesEditedByHand = false;
    ratesInitialised = false;
    feeCategory = kFirstCategory;
}

// A box holding only blanks counts as empty. The last three categories, L to N, have no rates of
// their own and are left out, although their ranges take part in the run.
CategoriesInUse FeeRun::categoriesInUse() const
{
    CategoriesInUse inUse{};
    for (int n = 0; n < kRatedCategories; ++n)
        inUse[static_cast<size_t>(n)] = !rangelist::trimBlanks(ranges[static_cast<size_t>(n)]).isEmpty();
    return inUse;
}

bool FeeRun::prepareRatesForEditor(const QSqlDatabase& project, Prompter& prompter)
{
    // The flag goes up before the rates are prepared, so each early return has to put the old
    // value back. Otherwise the next run would take rates that were never edited for hand-edited
    // ones.
    const bool editedBefore = ratesEditedByHand;
    ratesEditedByHand = true;
    islandFactor = params.islandFactor();
    if (choicesAnew) {
        // Once the rates are initialised the rule is not applied again, so reopening the editor
        // keeps what was typed before.
        if (!ratesInitialised
            && applyBuiltinRule(rates, params.rateChoices(), categoriesInUse(), prompter) == RuleOutcome::Abandoned) {
            ratesEditedByHand = editedBefore;
            return false;
        }
    } else {
        Result<FeeRateTable> stored = readStoredRates(project);
        if (!stored.ok()) {
            showErrorMessage(prompter, stored.status());
            ratesEditedByHand = editedBefore;
            return false;
        }
        rates = *stored;
    }
    ratesInitialised = true;
    return true;
}

// Categories G to K and both profit rates keep their values. With both flags down, the next
// opening of the editor or the next run fills the table again from the rule or the stored row.
void FeeRun::cancelRateEditor()
{
    rates.clearCategories(categoryNumber('A'), categoryNumber('F'));
    ratesEditedByHand = false;
    ratesInitialised = false;
}

void FeeRun::cancelDialog()
{
    ratesEditedByHand = false;
    ratesInitialised = false;
}

// Works in two passes: first the form of every list, then which table belongs to which category.
// It changes no member, so a refused run leaves the object as it was.
RunOutcome FeeRun::check(const std::vector<EstimateTableRow>& tables, Prompter& prompter) const
{
    // Shows the message itself, so the caller gets a finished refusal and needs to report nothing
    // more. The focus is a category number, or 0 when no range box is to blame.
    auto refuse = [&prompter](const QString& text, int focus) {
        prompter.message(text);
        return RunOutcome{RunOutcome::Kind::Refused, focus, Status::success()};
    };

    // Every filled list must follow the grammar before anything is marked:
    // a list such as "5-" or "1,,2" would otherwise cover nothing, or the wrong tables.
    std::array<std::optional<rangelist::RangeList>, kCategories> lists;
    for (int n = 1; n <= kCategories; ++n) {
        const QString text = rangelist::trimBlanks(ranges[static_cast<size_t>(n - 1)]);
        // An empty box leaves its entry without a list, and the assignment pass below skips it.
        if (text.isEmpty())
            continue;
        const QLatin1Char letter(category(n).letter);
        lists[static_cast<size_t>(n - 1)] = rangelist::parseRangeList(text);
        // A reversed range (5-3) would cover nothing while the box looks filled.
        const std::optional<rangelist::RangeList>& list = lists[static_cast<size_t>(n - 1)];
        if (!list || std::any_of(list->begin(), list->end(),
                                 [](const rangelist::RangeItem& i) { return i.isRange && i.low > i.high; }))
            return refuse(QStringLiteral("工程%1的分部分项工程范围“%2”有误，请按“1-5,8”的形式输入！").arg(letter).arg(text),
                          n);
        // An item that covers no table names a table the project does not
        // have; a range running past the last table keeps room for tables to come.
        for (const rangelist::RangeItem& item : *list) {
            // A single number is treated as a range from itself to itself. With tables 1 to 3, the
            // list "1-5" passes because it covers at least one of them, while the 8 in "1-3,8" is
            // refused.
            const long long high = item.isRange ? item.high : item.low;
            const bool coversOne = std::any_of(tables.begin(), tables.end(), [&](const EstimateTableRow& t) {
                return t.gjbxh >= item.low && t.gjbxh <= high;
            });
            if (!coversOne)
                return refuse(QStringLiteral("工程%1的分部分项工程范围“%2”中的“%3”没有对应的估价表，请重新输入！")
                                  .arg(letter)
                                  .arg(text, item.isRange ? item.lowText + QLatin1Char('-') + item.highText : item.lowText),
                              n);
        }
    }

    // A typed distance names no band: without one there is no mobilisation
    // and no management rate to charge.
    if (params.distanceIndex < 0 || params.distanceIndex >= distanceNames().size())
        return refuse(QStringLiteral("施工单位基地距工程所在地距离只能从列表中选择！"), 0);
    // An empty tax box would run with no tax at all.
    if (const num::Typed tax = params.taxRate(); !tax)
        return refuse(tax.refusal, 0);

    // Indexed directly by gjbxh and sized from the last row, so the tables must come in ascending
    // order of that number. With no tables a single unused entry remains.
    std::vector<bool> assigned(tables.empty() ? 1 : static_cast<size_t>(tables.back().gjbxh) + 1, false);
    for (int n = 1; n <= kCategories; ++n) {
        const auto& list = lists[static_cast<size_t>(n - 1)];
        if (!list)
            continue;
        for (const EstimateTableRow& t : tables) {
            if (!rangelist::contains(*list, t.gjbxh))
                continue;
            // The later category gets the blame: with "1-5" in A and "5-8" in B, table 5 is
            // refused with the focus on B. Without this check the table would be charged in both
            // categories.
            if (assigned[static_cast<size_t>(t.gjbxh)]) {
                prompter.beep();
                return refuse(QStringLiteral("估价表序号：") + QString::number(t.gjbxh) + doubleAssignmentTail(n), n);
            }
            assigned[static_cast<size_t>(t.gjbxh)] = true;
        }
    }
    // A table in no list would be left out of the category fees while its direct cost still
    // entered the total, because run() adds up the whole basis.
    for (const EstimateTableRow& t : tables) {
        if (!assigned[static_cast<size_t>(t.gjbxh)])
            return refuse(QStringLiteral("工程:") + QString::number(t.gjbxh) + QStringLiteral(" 未选择取费项!"), 0);
    }

    // Fees are worked out per unit of the quantity rounded to 0.01 and per
    // quota unit: either being 0 would divide by zero half-way through the run.
    for (const EstimateTableRow& t : tables) {
        if (t.degclsl == 0)
            return refuse(QStringLiteral("估价表%1的定额单位数量为0，无法取费！").arg(t.gjbxh), 0);
        if (rounding::cents(t.degcl) == 0)
            return refuse(QStringLiteral("估价表%1的工程量不足0.005，请先修改工程量！").arg(t.gjbxh), 0);
    }
    return RunOutcome{};
}

// The totals are added to table by table, so they must start from 0, or a second run on the same
// object would count the first one again.
Status FeeRun::rebuildBasis(const QSqlDatabase& project, const std::vector<EstimateTableRow>& tables)
{
    basis.clear();
    basis.reserve(tables.size());
    resourceCostTotals.fill(0);
    for (const EstimateTableRow& t : tables) {
        // Three prices with three parts each: labour, material and machine of the first price,
        // then of the second, then of the third. run() picks them out by that order.
        std::array<double, 9> parts{};
        FeeBasisRecord r = basisRecord(t, &parts);
        for (size_t i = 0; i < parts.size(); ++i)
            resourceCostTotals[i] += parts[i];
        basis.push_back(std::move(r));
    }
    return writeFeeBasis(project, basis);
}

// Needs the basis rebuilt, the amounts cleared and the rates settled beforehand. Categories with
// an empty box are skipped and keep the cleared amounts.
void FeeRun::runChains()
{
    const ChainInputs inputs{rates, params.expansionSingle(), params.taxPercent()};
    for (int n = 1; n <= kCategories; ++n) {
        const QString text = rangelist::trimBlanks(ranges[static_cast<size_t>(n - 1)]);
        if (text.isEmpty())
            continue;
        const std::optional<rangelist::RangeList> list = rangelist::parseRangeList(text);
        // The rows point into basis, which must not grow or be rebuilt while a chain uses them.
        std::vector<const FeeBasisRow*> rows;
        for (const FeeBasisRecord& r : basis) {
            if (list && rangelist::contains(*list, r.amounts.xh))
                rows.push_back(&r.amounts);
        }
        runCategoryChain(n, rows, inputs, results);
    }
}

// Settles the rates, runs the chains and writes the summaries, all inside the transaction of
// run(). The last two parameters are outputs: they are set only after a Yes to the small-works
// question, so the caller must pass in the neutral values 1 and 0.
RunOutcome FeeRun::feePass(const QSqlDatabase& project, const AppSettings& state, Prompter& prompter,
                           double& smallWorksFactor, std::array<double, kPrices>& surcharges)
{
    auto failed = [](const Status& s) { return RunOutcome{RunOutcome::Kind::Failed, 0, s}; };
    const bool supplementary = params.supplementary();
    const CategoriesInUse inUse = categoriesInUse();
    results.clearAmounts();
    islandFactor = params.islandFactor();
    const QString gclb = works::className(params.chosenClass);

    // The rates: anew from the rule, reloaded from the stored row when the
    // earlier choices are kept, or as the rate editor left them.
    if (supplementary) {
        // The rule is read and checked before flhz is touched.
        Result<QString> rulePath = rulefile::path(state);
        // The rule file is needed even when the stored or hand-edited rates are used, so an
        // unreadable rule stops the run in those cases too.
        if (!rulePath.ok())
            return failed(rulePath.status());
        Result<SupplementaryRule> rule = readSupplementaryRule(*rulePath, params.chosenClass, inUse);
        if (!rule.ok())
            return failed(rule.status());
        // When the stored rates are kept, the flhz row also stays in place. It is replaced only
        // when the rates come from the rule or from the editor.
        if (!ratesEditedByHand && !choicesAnew) {
            Result<FeeRateTable> stored = readStoredRates(project);
            if (!stored.ok())
                return failed(stored.status());
            rates = *stored;
        } else {
            if (!ratesEditedByHand) {
                results.compositeRates.fill(0);
                applySupplementaryRule(rates, *rule, params.rateChoices(), inUse);
            }
            if (Status s = replaceRateSummaryRow(project, gclb); !s.ok())
                return failed(s);
        }
    } else {
        if (!ratesEditedByHand && choicesAnew) {
            // The table outlives the dialog, so rates of categories no longer in use could still
            // be in it. They are cleared before the rule fills the categories in use.
            rates.clear();
            results.compositeRates.fill(0);
            if (applyBuiltinRule(rates, params.rateChoices(), inUse, prompter) == RuleOutcome::Abandoned)
                return RunOutcome{RunOutcome::Kind::Abandoned, 0, Status::success()};
        } else if (!ratesEditedByHand) {
            // Must come before replaceRateSummaryRow(), because the rates are read from the very
            // row that call replaces.
            Result<FeeRateTable> stored = readStoredRates(project);
            if (!stored.ok())
                return failed(stored.status());
            rates = *stored;
        }
        if (Status s = replaceRateSummaryRow(project, gclb); !s.ok())
            return failed(s);
        // Lowered before the amounts are written. If a later step stops the run, run() puts the
        // old value back together with the rates.
        ratesEditedByHand = false;
    }

    runChains();
    // The totals per category need the finished chains. The planned profit under the supplementary
    // rule and the small-works basis both build on them.
    results.sumFeeTotals();

    // The planned profit per category in flhz: the sums of the blocks under
    // the built-in rule; computed from the category totals under the
    // supplementary rule.
    const std::array<double, kProfitCategories> planned =
        supplementary ? results.plannedProfitFromTotals(rates) : results.profit;
    if (Status s = writeRateSummary(project, results, rates, planned); !s.ok())
        return failed(s);
    results.computeCompositeRates(rates, params.worksClass);
    // Must precede smallWorksBasis(), which takes its taxes from this summary and not from the
    // chain results.
    summary = feeSummary(ranges, results, planned);
    if (Status s = writeFeeSummary(project, summary, results); !s.ok())
        return failed(s);
    // Called whether or not the question comes up, while the note is set only after a Yes.
    if (Status s = addSmallWorksRow(project); !s.ok())
        return failed(s);

    // Without the question the factor and the surcharges stay 1 and 0.
    const SmallWorksBasis small = smallWorksBasis(inUse, results, planned, summary);
    if (!smallWorksAsked(small))
        return RunOutcome{};
    // One question under both rules, offering Yes.
    if (prompter.ask(QStringLiteral("是否为小型工程（*0.05）"), Prompter::Buttons::YesNo, Prompter::Answer::Yes,
                     Prompter::Icon::Question)
        != Prompter::Answer::Yes)
        return RunOutcome{};
    smallWorksFactor = kSmallWorksRate;
    if (Status s = setSmallWorksNote(project, QStringLiteral("小型工程:") + num::numberText(kSmallWorksRate)); !s.ok())
        return failed(s);
    surcharges = smallWorksSurcharges(small);
    return RunOutcome{};
}

// Everything that can be refused over the input is settled before the transaction opens. The
// rule's own prompts and the small-works question still appear while it is open. The object's
// flags and the project's state are brought up to date only after the commit.
RunOutcome FeeRun::run(const QSqlDatabase& project, const AppSettings& state, OpenProject& openProject, Prompter& prompter)
{
    auto failed = [](const Status& s) { return RunOutcome{RunOutcome::Kind::Failed, 0, s}; };
    Result<std::vector<EstimateTableRow>> tables = readEstimateTables(project);
    if (!tables.ok())
        return failed(tables.status());
    if (RunOutcome checked = check(*tables, prompter); checked.kind != RunOutcome::Kind::Completed)
        return checked;
    Result<SpecialFeeTotal> specialFees = specialFeeTotal(project, params.taxPercent());
    if (!specialFees.ok())
        return failed(specialFees.status());
    // A fee that overflowed would otherwise drop out of the totals unnoticed.
    if (specialFees->unheldNumber != 0) {
        // The refusal names the special fee by number and name, so that the estimator can find the
        // entry to correct.
        prompter.message(QStringLiteral("第%1号专项费“%2”的金额超出可计算的范围，无法取费！\n请先在专项费中修改它的数量或单价。")
                             .arg(specialFees->unheldNumber)
                             .arg(specialFees->unheldName));
        return RunOutcome{RunOutcome::Kind::Refused, 0, Status::success()};
    }

    // Whatever stops the run restores the rate table and its flag with the files.
    const FeeRateTable ratesBefore = rates;
    const bool editedBefore = ratesEditedByHand;
    // Each exit between here and the commit must go through this function. The transaction covers
    // only the files, not the rate table and flag held in memory.
    auto stopped = [&](RunOutcome outcome) {
        rates = ratesBefore;
        ratesEditedByHand = editedBefore;
        return outcome;
    };

    db::Transaction transaction(project, QStringLiteral("fee run"));
    if (Status s = rebuildBasis(project, *tables); !s.ok())
        return stopped(failed(s));
    if (Status s = deleteFirstRow(project, QStringLiteral("xxgxinfo")); !s.ok())
        return stopped(failed(s));

    // These neutral values stand when the small-works question is not asked or is answered No: the
    // stored factor is then 1 and nothing is added to the totals.
    double smallWorksFactor = 1;
    std::array<double, kPrices> surcharges{};
    if (RunOutcome pass = feePass(project, state, prompter, smallWorksFactor, surcharges);
        pass.kind != RunOutcome::Kind::Completed)
        return stopped(pass);

    const double e = params.expansion();
    // The factor is stored as typed but applied with two decimals: a text of 1.034 stores 1.034
    // and multiplies the costs by 1.03.
    const double ef = rounding::cents(e);
    std::array<double, kPrices> directCost{};
    // Sums over the whole basis, not over the categories, so each table counts once whichever list
    // holds it.
    for (const FeeBasisRecord& r : basis) {
        directCost[0] += r.amounts.jjhj;
        directCost[1] += r.amounts.scjhj;
        directCost[2] += r.amounts.bxjhj;
    }
    FeeResultRow row;
    row.gsfactor = e;
    row.ysfactor = smallWorksFactor;
    row.xxgc = 1;
    row.gclb = params.classText;
    row.dq = params.regionText;
    row.sgjl = params.distanceText;
    row.tax = params.taxPercent();
    for (int p = 0; p < kPrices; ++p) {
        // Price 1, for example, takes entries 3, 4 and 5 as labour, material and machine.
        const size_t first = static_cast<size_t>(3 * p);
        row.labour[p] = ef * resourceCostTotals[first];
        row.material[p] = ef * resourceCostTotals[first + 1];
        row.machine[p] = ef * resourceCostTotals[first + 2];
    }
    row.zxf = specialFees->total;
    const double feesAndProfit = summary.feesAndProfit();
    for (int p = 0; p < kPrices; ++p) {
        // The direct cost is rounded before it enters the total, so the stored total agrees with
        // the stored direct cost.
        row.directCost[p] = rounding::cents(ef * directCost[p]);
        row.fees[p] = feesAndProfit + summary.taxSum(p);
        // With a direct cost of 1,050,000, special fees of 10,000, fees and profit of 200,000, a
        // tax of 40,000 and no surcharge, the total is 1,300,000. The fees field holds 240,000 of
        // that, without the special fees or the surcharge.
        row.total[p] = row.directCost[p] + row.zxf + feesAndProfit + summary.taxSum(p) + surcharges[p];
    }
    for (int p = 0; p < kPrices; ++p)
        row.smallWorks[p] = surcharges[static_cast<size_t>(p)];
    // feePass() has set this member from the current parameters, so a value left from the rate
    // editor cannot get in here.
    row.gdxs = static_cast<double>(islandFactor);
    if (params.offshoreWorks)
        row.gd = params.island ? QStringLiteral("外海，孤岛") : QStringLiteral("外海");
    else if (params.island)
        row.gd = QStringLiteral("孤岛");
    // The region whose prices the tables hold, so that a later re-pricing
    // to another one can be named.
    Result<std::optional<ProjectHeader>> header =
        headerstore::Store(project).first(HeaderCol::djdq, QStringLiteral("read the unit-price region of the fee run"));
    if (!header.ok())
        return stopped(failed(header.status()));
    // Without a header row, or with a Null region, the field keeps its default and the run still
    // completes.
    if (*header && !(*header)->isNull(HeaderCol::djdq))
        row.region = (*header)->djdq;
    if (Status s = writeFeeResult(project, row); !s.ok())
        return stopped(failed(s));
    if (Status s = transaction.commit(); !s.ok())
        return stopped(failed(s));
    // Copied only after the commit, so the result in memory is one that the file holds as well.
    result = row;

    openProject.feesCalculated = true;
    // With both flags down, hand edits apply to this one run. The next run or opening of the
    // editor goes back to the rule or the stored rates, as choicesAnew decides.
    ratesEditedByHand = false;
    ratesInitialised = false;
    prompter.beep();
    prompter.message(QStringLiteral("取费计算结束！"), Prompter::Buttons::Ok, Prompter::Icon::Information,
                     QStringLiteral("取费计算"));
    return RunOutcome{};
}

} // namespace fees
