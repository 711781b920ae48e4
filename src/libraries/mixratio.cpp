#include "libraries/mixratio.h"

#include "common/database.h"
#include "common/numtext.h"
#include "common/rounding.h"
#include "libraries/attachedfiles.h"
#include "libraries/mixfamilies.h"
#include "libraries/mixlibrary.h"

#include <QSqlQuery>

#include <cmath>
#include <vector>

namespace mixlib {

namespace {

const QString kReadOperation = QStringLiteral("读配合比库 hntsj.mdb");

double numberOf(const QVariant& value)
{
    return value.isNull() ? 0 : value.toDouble();
}

// The factors the slump applies, in order (none inside a band).
std::vector<double> slumpFactors(const QString& code, const QString& slumpText)
{
    const double s = num::val(slumpText);
    auto band = [s](double low, double high) {
        std::vector<double> factors;
        if (s < low)
            factors.push_back(1 + (s - low) / 10 * 0.015);
        if (s > high)
            factors.push_back(1 + (s - high) / 10 * 0.015);
        return factors;
    };
    const ListEntry* family = familyOfCode(code);
    switch (family ? family->slumpRule : SlumpRule::None) {
    case SlumpRule::SemiDry: return {1 + (s - 30) / 10 * 0.02};
    case SlumpRule::Pumped: return band(140, 160);
    case SlumpRule::Underwater: return band(190, 220);
    case SlumpRule::None: break;
    }
    return {};
}

} // namespace

double slumpFactor(const QString& code, const QString& slumpText)
{
    double factor = 1;
    for (double f : slumpFactors(code, slumpText))
        factor *= f;
    return factor;
}

double slumpAdjusted(const QString& code, double cement, const QString& slumpText)
{
    for (double factor : slumpFactors(code, slumpText))
        cement = rounding::mills(cement * factor);
    return cement;
}

double cementFromBase(const QString& code, double base, const QString& slumpText, bool fineSand)
{
    const double cement = slumpAdjusted(code, base, slumpText);
    return fineSand ? rounding::mills(cement * 1.06) : cement;
}

Result<double> cementFor(const QString& code, double water, double ratio, const QString& slumpText, bool fineSand)
{
    const QString operation = QStringLiteral("计算水泥用量");
    if (water == 0)
        return Status::failure(operation, QStringLiteral("water 0")).withUserText(QStringLiteral("水消耗量为0！"));
    if (Status usable = checkRatio(ratio); !usable)
        return usable;
    return cementFromBase(code, rounding::mills(water / ratio * 1.01), slumpText, fineSand);
}

RatioFault ratioFault(double ratio)
{
    if (!(ratio > 0))
        return RatioFault::NotPositive;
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
    const ListEntry* family = familyOfCode(code);
    if (!family)
        return Status::failure(kReadOperation, QStringLiteral("%1 is no concrete code").arg(code));
    Result<QVariant> current = db::scalar(
        hnt, QStringLiteral("SELECT shb FROM %1 WHERE bh = ? ORDER BY rowid LIMIT 1").arg(db::ident(QString::fromLatin1(family->table))),
        {code}, kReadOperation);
    if (!current.ok())
        return current.status();
    if (!current->isValid())
        return Status::failure(kReadOperation, QStringLiteral("no mix %1").arg(code))
            .withUserText(QStringLiteral("混凝土“%1”在配合比库中已不存在。").arg(code.trimmed()));
    Result<QVariant> first = db::scalar(hnt, QStringLiteral("SELECT shb FROM hntxgk WHERE hntbh = ? ORDER BY rowid LIMIT 1"),
                                        {code}, kReadOperation);
    if (!first.ok())
        return first.status();
    MixRatio ratio;
    ratio.current = numberOf(*current);
    ratio.first = first->isValid() ? numberOf(*first) : ratio.current;
    return ratio;
}

Status adjustWaterCementRatio(const QSqlDatabase& hnt, const QString& workDir, const QString& code, double newRatio)
{
    const QString operation = QStringLiteral("调整水灰比");
    const ListEntry* family = familyOfCode(code);
    if (!family)
        return Status::failure(operation, QStringLiteral("%1 is no concrete code").arg(code));
    const QString table = db::ident(QString::fromLatin1(family->table));
    Result<QSqlQuery> mix = db::exec(
        hnt, QStringLiteral("SELECT rowid, shb, snbh, sn, shui, zcsbh FROM %1 WHERE bh = ? ORDER BY rowid LIMIT 1").arg(table),
        {code}, operation);
    if (!mix.ok())
        return mix.status();
    if (!mix->next())
        return Status::failure(operation, QStringLiteral("no mix %1").arg(code))
            .withUserText(QStringLiteral("混凝土“%1”在配合比库中已不存在。").arg(code.trimmed()));
    const qlonglong row = mix->value(0).toLongLong();
    const QVariant ratio = mix->value(1);
    const QVariant cementCode = mix->value(2);
    const QVariant cement = mix->value(3);
    const double water = numberOf(mix->value(4));
    const bool storedFineSand = mix->value(5).toString() == kFineSandCode;
    mix->finish();

    Result<QSqlQuery> record =
        db::exec(hnt, QStringLiteral("SELECT rowid, tld, gl FROM hntxgk WHERE hntbh = ? ORDER BY rowid LIMIT 1"), {code},
                 operation);
    if (!record.ok())
        return record.status();
    const bool changedBefore = record->next();
    const qlonglong recordRow = changedBefore ? record->value(0).toLongLong() : 0;
    const QString slump = changedBefore ? record->value(1).toString() : QString::number(family->baseSlump);
    const bool fineSand = changedBefore ? record->value(2).toInt() == 1 : storedFineSand;
    record->finish();

    Result<double> newCement = cementFor(code, water, newRatio, slump, fineSand);
    if (!newCement.ok())
        return newCement.status();

    AttachedFiles attached(hnt);
    const bool withLibraries = !changedBefore && attachForFirstState(attached, workDir);
    db::Transaction transaction(hnt, operation);
    if (!changedBefore)
        if (Status kept = keepFirstState(hnt, code, withLibraries, operation); !kept)
            return kept;
    const Status recorded =
        changedBefore
            ? db::run(hnt, QStringLiteral("UPDATE hntxgk SET tld = ?, gl = ? WHERE rowid = ?"),
                      {slump, fineSand ? 1 : 0, recordRow}, operation)
            : db::run(hnt, QStringLiteral("INSERT INTO hntxgk (hntbh, shb, clyl, clbh, tld, gl) VALUES (?, ?, ?, ?, ?, ?)"),
                      {code, ratio, cement, cementCode, slump, fineSand ? 1 : 0}, operation);
    if (!recorded)
        return recorded;
    if (Status written = db::run(hnt, QStringLiteral("UPDATE %1 SET shb = ?, sn = ?, xg = 1 WHERE rowid = ?").arg(table),
                                 {newRatio, *newCement, row}, operation);
        !written)
        return written;
    return transaction.commit();
}

} // namespace mixlib
