#include "fees/builtinrule.h"

#include "common/numtext.h"
#include "common/prompter.h"
#include "common/rounding.h"

namespace fees {
namespace {

// One column of the rule: the rates every category of the column gets.
struct RuleColumn {
    std::array<double, 4> dyy; // by region
    double clby;
    double sgfz;
    double jtcNear;            // band 0
    double jtcLow, jtcHigh;    // bands 1..5: the accepted range, per cent
    double lsssh;
    double xcgl;               // only with the tug box ticked
    std::array<double, 6> qygl; // by band, before the island factor
    double cwfy;               // before the island factor
};

// Class 1: A,B,C,D,F / E,G,H / I. J and K have no class-1 rates.
const std::array<RuleColumn, 3> kClass1 = {{
    {{0.01859, 0.01581, 0.01209, 0.00744}, 0.00353, 0.01116, 0.00707, 1.326, 4.861, 0.01392, 0.01133,
     {0.08919, 0.09712, 0.10237, 0.10791, 0.11058, 0.11918}, 0.00754},
    {{0.01745, 0.01484, 0.01135, 0.00698}, 0.00306, 0.01047, 0.00655, 1.228, 4.503, 0.01309, 0,
     {0.08564, 0.09321, 0.09821, 0.10349, 0.10604, 0.11425}, 0.00708},
    {{0.01655, 0.01407, 0.01076, 0.00662}, 0.00304, 0.01011, 0.0061, 1.144, 4.194, 0.01215, 0,
     {0.08257, 0.08987, 0.09471, 0.0998, 0.10226, 0.11018}, 0.00642},
}};

// Class 2: A,B,C,D,F / E,G,H / I / J / K. K's management rate beyond 1000 km
// is 0.11151, in line with its neighbours (the published table's 0.01151 is a
// tenth of what every other column's band 5 is).
const std::array<RuleColumn, 5> kClass2 = {{
    {{0.01674, 0.01423, 0.01088, 0.0067}, 0.00318, 0.01004, 0.00636, 1.193, 4.375, 0.01253, 0.0102,
     {0.08027, 0.08741, 0.09214, 0.09711, 0.09952, 0.10727}, 0.00679},
    {{0.01571, 0.01335, 0.01021, 0.00628}, 0.00275, 0.00942, 0.0059, 1.105, 4.053, 0.01178, 0,
     {0.07708, 0.08389, 0.08839, 0.09314, 0.09543, 0.10282}, 0.00637},
    {{0.0149, 0.01266, 0.00968, 0.00596}, 0.00274, 0.0091, 0.00549, 1.029, 3.774, 0.01094, 0,
     {0.07431, 0.08089, 0.08523, 0.08982, 0.09203, 0.09916}, 0.00578},
    {{0.00928, 0.00774, 0.00619, 0.00387}, 0, 0.00309, 0.00309, 1.16, 3.868, 0.00387, 0,
     {0.0153, 0.0171, 0.0183, 0.01955, 0.02016, 0.02212}, 0.00311},
    {{0.01768, 0.01503, 0.01149, 0.00884}, 0, 0.01326, 0, 0.541, 1.805, 0.03359, 0,
     {0.08097, 0.08905, 0.09439, 0.10002, 0.10274, 0.11151}, 0.009},
}};

// Column of each category A..K; -1 where the class has none.
constexpr std::array<int, kRatedCategories> kClass1Column = {0, 0, 0, 0, 1, 0, 1, 1, 2, -1, -1};
constexpr std::array<int, kRatedCategories> kClass2Column = {0, 0, 0, 0, 1, 0, 1, 1, 2, 3, 4};

// What a mobilisation prompt offers: nothing typed yet, or the rate category A
// or H holds at that moment.
enum class PromptDefault { Zero, RateOfA, RateOfH };

struct Prompt {
    const char* class1;
    const char* class2;
    PromptDefault default1;
    PromptDefault default2;
};

const std::array<Prompt, kRatedCategories> kPrompts = {{
    {"请输一般水工工程进退场费率(1.326-4.861)：", "请输一般水工工程进退场费率(1.193-4.375)：",
     PromptDefault::Zero, PromptDefault::Zero},
    {"请输外购橡胶护弦（水工）进退场费率(1.326-4.861)：", "请输外购橡胶护弦（水工）进退场费率(1.193-4.375)：",
     PromptDefault::RateOfA, PromptDefault::RateOfA},
    {"请输外购钢桩、大型钢结构、钢拉杆进退场费率(1.326-4.861)：",
     "请输外购钢桩、大型钢结构、钢拉杆进退场费率(1.193-4.375)：", PromptDefault::RateOfA, PromptDefault::RateOfA},
    {"请输一般外购橡胶护弦（陆域）进退场费率(1.326-4.861)：", "请输一般外购橡胶护弦（陆域）进退场费率(1.193-4.375)：",
     PromptDefault::RateOfA, PromptDefault::Zero},
    {"请输外购钢桩、大型钢结构、钢拉杆(陆域)进退场费率(1.228-4.503)：",
     "请输外购钢桩、大型钢结构、钢拉杆(陆域)进退场费率(1.105-4.053)：", PromptDefault::RateOfH, PromptDefault::RateOfH},
    {"请输自制钢桩、大型钢结构、钢拉杆(水工)进退场费率(1.326-4.861)：",
     "请输入自制钢桩、大型钢结构、钢拉杆(水工)进退场费率(1.193-4.375)：", PromptDefault::RateOfA, PromptDefault::RateOfA},
    {"请输自制钢桩、大型钢结构、钢拉杆(陆域)进退场费率(1.228-4.503)：",
     "请输自制钢桩、大型钢结构、钢拉杆(陆域)进退场费率(1.105-4.053)：", PromptDefault::RateOfH, PromptDefault::RateOfH},
    {"请输陆域构筑物工程进退场费率(1.228-4.503)：", "请输陆域构筑物工程进退场费率(1.105-4.053)：",
     PromptDefault::Zero, PromptDefault::Zero},
    {"请输堆场道路工程进退场费率(1.144-4.194)：", "请输堆场道路工程进退场费率(1.029-3.774)：", PromptDefault::Zero,
     PromptDefault::Zero},
    {nullptr, "请输大型土石方工程（机械）进退场费率(1.16-3.868)：", PromptDefault::Zero, PromptDefault::Zero},
    {nullptr, "请输大型土石方工程（人力）进退场费率(0.541-1.805)：", PromptDefault::Zero, PromptDefault::Zero},
}};

QString defaultAnswer(PromptDefault kind, const FeeRateTable& table)
{
    switch (kind) {
    case PromptDefault::RateOfA: return num::format(table.at(kMobilisation, categoryNumber('A')) * 100, 3);
    case PromptDefault::RateOfH: return num::format(table.at(kMobilisation, categoryNumber('H')) * 100, 3);
    case PromptDefault::Zero: break;
    }
    return QStringLiteral("0");
}

// The mobilisation rate in per cent, asked until it lies in [low, high];
// nullopt when the estimator leaves the box empty.
std::optional<double> askMobilisationRate(Prompter& prompter, const QString& text, const QString& defaultText,
                                          double low, double high)
{
    for (;;) {
        const QString answer = prompter.input(text, QString(), defaultText);
        if (answer.trimmed().isEmpty())
            return std::nullopt;
        // The rate as typed: letters, "1e1" read whole; only a number in the
        // range is a rate.
        const num::Typed rate = num::readTyped(answer, num::Field::between(QStringLiteral("进退场费费率"), low, high));
        if (rate)
            return *rate.value;
        prompter.message(num::readTyped(answer, num::Field::signedAmount(QStringLiteral("进退场费费率")))
                             ? QStringLiteral("进退场费费率超出范围！")
                             : rate.refusal);
    }
}

} // namespace

double ruleIslandFactor(bool island)
{
    return rounding::cents(singlePrecision(island ? 1.2 : 1.0));
}

RuleOutcome applyBuiltinRule(FeeRateTable& table, const RateChoices& choices, const CategoriesInUse& inUse,
                             Prompter& prompter)
{
    const bool class1 = choices.worksClass == works::kClass1;
    const double r = ruleIslandFactor(choices.island);
    const int band = choices.distanceIndex;
    FeeRateTable work = table;
    for (int n = 1; n <= kRatedCategories; ++n) {
        if (!inUse[static_cast<size_t>(n - 1)])
            continue;
        const int column = (class1 ? kClass1Column : kClass2Column)[static_cast<size_t>(n - 1)];
        if (column < 0)
            continue;
        const RuleColumn& c = class1 ? kClass1[static_cast<size_t>(column)] : kClass2[static_cast<size_t>(column)];
        if (choices.regionIndex >= 0 && choices.regionIndex < 4)
            work.at(kWinter, n) = c.dyy[static_cast<size_t>(choices.regionIndex)];
        work.at(kHandling, n) = c.clby;
        work.at(kAuxiliary, n) = c.sgfz;
        if (band == 0) {
            work.at(kMobilisation, n) = c.jtcNear;
        } else if (band >= 1 && band <= 5) {
            const Prompt& p = kPrompts[static_cast<size_t>(n - 1)];
            const QString text = QString::fromUtf8(class1 ? p.class1 : p.class2);
            const QString offered = defaultAnswer(class1 ? p.default1 : p.default2, work);
            const std::optional<double> rate = askMobilisationRate(prompter, text, offered, c.jtcLow, c.jtcHigh);
            if (!rate)
                return RuleOutcome::Abandoned;
            work.at(kMobilisation, n) = *rate / 100;
        }
        work.at(kTemporary, n) = c.lsssh;
        if (choices.tug)
            work.at(kTug, n) = c.xcgl;
        if (band >= 0 && band <= 5)
            work.at(kManagement, n) = c.qygl[static_cast<size_t>(band)] * r;
        work.at(kFinance, n) = c.cwfy * r;
    }
    work.profitRate = 0.07;
    work.fillProfitRate = 0.03;
    table = work;
    return RuleOutcome::Applied;
}

} // namespace fees
