/*
 * Works out the cement of a concrete mix from water and water-cement ratio, and prepares a ratio
 * change for saving. cementFor refuses unusable input through checkRatio, then passes a base
 * cement to cementFromBase, which applies the slump factors and the fine-sand surcharge.
 * adjustWaterCementRatio reads the mix row and its change record, runs that same calculation and
 * hands everything to saveRatio, so it has written nothing itself when a check fails.
 */
#include "libraries/mixratio.h"

#include "common/numtext.h"
#include "common/rounding.h"
#include "libraries/mixfamilies.h"
#include "libraries/mixlibrary.h"

#include <cmath>
#include <vector>

namespace mixlib {

namespace {

const QString kReadOperation = QStringLiteral("读配合比库 hntsj.mdb");

// A null database value counts as 0, so a mix without a stored ratio is shown as 0 instead of
// failing.
double numberOf(const QVariant& value)
{
    return value.isNull() ? 0 : value.toDouble();
}

// The factors the slump applies, in order (none inside a band).
std::vector<double> slumpFactors(const QString& code, const QString& slumpText)
{
    const double s = num::val(slumpText);
    // Both limits belong to the band, and as low is below high at most one factor is added. For
    // 140 to 160, a slump of 120 gives 1 - 2 x 0.015 = 0.97 and 180 gives 1.03.
    auto band = [s](double low, double high) {
        std::vector<double> factors;
        if (s < low)
            factors.push_back(1 + (s - low) / 10 * 0.015);
        if (s > high)
            factors.push_back(1 + (s - high) / 10 * 0.015);
        return factors;
    };
    // A code without a family is treated like a family without a slump rule: no factor at all.
    const ListEntry* family = familyOfCode(code);
    switch (family ? family->slumpRule : SlumpRule::None) {
    // There is no band here: 30 gives exactly 1, 50 gives 1.04 and 20 gives 0.98.
    case SlumpRule::SemiDry: return {1 + (s - 30) / 10 * 0.02};
    case SlumpRule::Pumped: return band(140, 160);
    case SlumpRule::Underwater: return band(190, 220);
    case SlumpRule::None: break;
    }
    return {};
}

} // namespace

// The product is not rounded, and it is 1 when no factor applies. Multiplying a cement by it can
// therefore differ in the last decimal from slumpAdjusted.
double slumpFactor(const QString& code, const QString& slumpText)
{
    double factor = 1;
    for (double f : slumpFactors(code, slumpText))
        factor *= f;
    return factor;
}

// Rounding happens only after a factor, so a cement that no factor touches comes back exactly as
// passed in.
double slumpAdjusted(const QString& code, double cement, const QString& slumpText)
{
    for (double factor : slumpFactors(code, slumpText))
        cement = rounding::mills(cement * factor);
    return cement;
}

double cementFromBase(const QString& code, double base, const QString& slumpText, bool fineSand)
{
    const double cement = slumpAdjusted(code, base, slumpText);
    // With base 300, a pumped slump of 180 and fine sand, the slump step gives 309 and this one
    // 327.54.
    return fineSand ? rounding::mills(cement * 1.06) : cement;
}

Result<double> cementFor(const QString& code, double water, double ratio, const QString& slumpText, bool fineSand)
{
    const QString operation = QStringLiteral("计算水泥用量");
    if (water == 0)
        return Status::failure(operation, QStringLiteral("water 0")).withUserText(QStringLiteral("水消耗量为0！"));
    if (Status usable = checkRatio(ratio); !usable)
        return usable;
    // The base is rounded before the factors see it: water 180 at ratio 0.5 gives 363.6.
    return cementFromBase(code, rounding::mills(water / ratio * 1.01), slumpText, fineSand);
}

RatioFault ratioFault(double ratio)
{
    // The test is negated so that NaN, for which every comparison is false, is also reported as
    // not positive.
    if (!(ratio > 0))
        return RatioFault::NotPositive;
    // Both limits are themselves accepted.
    if (!std::isfinite(ratio) || ratio < kLowestRatio || ratio > kHighestRatio)
        return RatioFault::OutOfRange;
    return RatioFault::None;
}

Status checkRatio(double ratio)
{
    const QString operation = QStringLiteral("计算水泥用量");
    switch (ratioFault(ratio)) {
    case RatioFault::None: return Status();
    case RatioFault::NotPositive:
        return Status::failure(operation, QStringLiteral("ratio %1").arg(ratio))
            .withUserText(QStringLiteral("水灰比必须大于0，水泥用量无法计算。"));
    case RatioFault::OutOfRange: break;
    }
    return Status::failure(operation, QStringLiteral("ratio %1").arg(ratio))
        .withUserText(QStringLiteral("水灰比%1不在%2到%3之间，水泥用量无法计算。")
                          .arg(num::generalText(ratio), num::generalText(kLowestRatio), num::generalText(kHighestRatio)));
}

Result<MixRatio> mixRatio(const QSqlDatabase& hnt, const QString& code)
{
    // The result has two levels: a failed Result is a read error, while an empty optional means
    // that the library has no such row.
    Result<std::optional<RatioRow>> row = ratioRowOf(hnt, code, kReadOperation);
    if (!row.ok())
        return row.status();
    if (!*row)
        return Status::failure(kReadOperation, QStringLiteral("no mix %1").arg(code))
            .withUserText(QStringLiteral("混凝土“%1”在配合比库中已不存在。").arg(code.trimmed()));
    Result<std::optional<StoredChangeRecord>> record = changeRecordOf(hnt, code, kReadOperation);
    if (!record.ok())
        return record.status();
    MixRatio ratio;
    ratio.current = numberOf((*row)->ratio);
    ratio.first = *record ? numberOf((*record)->firstRatio) : ratio.current;
    return ratio;
}

Status adjustWaterCementRatio(const QSqlDatabase& hnt, const QString& workDir, const QString& code, double newRatio)
{
    const QString operation = QStringLiteral("调整水灰比");
    const ListEntry* family = familyOfCode(code);
    if (!family)
        return Status::failure(operation, QStringLiteral("%1 is no concrete code").arg(code));
    Result<std::optional<RatioRow>> mix = ratioRowOf(hnt, code, operation);
    if (!mix.ok())
        return mix.status();
    if (!*mix)
        return Status::failure(operation, QStringLiteral("no mix %1").arg(code))
            .withUserText(QStringLiteral("混凝土“%1”在配合比库中已不存在。").arg(code.trimmed()));
    Result<std::optional<StoredChangeRecord>> record = changeRecordOf(hnt, code, operation);
    if (!record.ok())
        return record.status();
    // The base slump is turned into text because cementFor reads both sources in the same way.
    const QString slump = *record ? (*record)->slump : QString::number(family->baseSlump);
    const bool fineSand = *record ? (*record)->fineSand : (*mix)->sandCode == kFineSandCode;

    Result<double> newCement = cementFor(code, (*mix)->water, newRatio, slump, fineSand);
    if (!newCement.ok())
        return newCement.status();
    // The record may be empty here, which tells saveRatio that none was found.
    return saveRatio(hnt, workDir, code, **mix, *record, newRatio, *newCement, slump, fineSand);
}

} // namespace mixlib
