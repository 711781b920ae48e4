#include "adjust/haulrule.h"

#include "adjust/lineops.h"
#include "common/database.h"
#include "common/numtext.h"
#include "common/rounding.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

namespace adjust {

namespace {

const QString kReadRule = QStringLiteral("读运距规则");
constexpr double kTrunkLineKm = 60;
constexpr double kTrunkLineShare = 0.75;

// One line per pair of the rule, the code of the pair's line and the amount
// `amount` gives for the pair's increment, kind 50.
template <class Amount>
Status appendPairs(entry::EntryBuffer& buffer, const HaulRule& rule, Amount amount)
{
    for (const HaulRule::Pair& pair : rule.pairs) {
        Status status = checkLinePosition(pair.line, kReadRule);
        if (status.ok())
            status = buffer.appendLine(buffer.code(pair.line), amount(pair.increment), entry::kKindHaul);
        if (!status.ok())
            return status;
    }
    return Status::success();
}

} // namespace

Result<double> HaulRule::steps(double d) const
{
    const std::optional<double> count =
        rounding::stepCount(d, num::toInt(base), num::toInt(step), mode);
    if (!count)
        return Status::failure(kReadRule, QStringLiteral("运距规则的步距为 0"))
            .withUserText(QStringLiteral("定额库的运距规则有误（步距为0），不能计算运距。"));
    return *count;
}

Result<std::optional<HaulRule>> haulRule(const QSqlDatabase& book, int quota)
{
    Result<QSqlQuery> rows = db::exec(book, QStringLiteral("select * from yj where debh1<=? and debh2>=? order by rowid limit 1"),
                                      {quota, quota}, kReadRule);
    if (!rows.ok())
        return rows.status();
    if (!rows->next())
        return std::optional<HaulRule>();
    const QSqlRecord record = rows->record();
    HaulRule rule;
    rule.base = record.value(2).toDouble();
    rule.step = record.value(3).toDouble();
    rule.unit = record.value(4).toString();
    for (int p = 1; p <= 4; ++p) {
        const int line = record.value(2 * p + 3).toInt();
        if (line == 0)
            break;
        rule.pairs.push_back({line, record.value(2 * p + 4).toDouble()});
    }
    // Found by name, whatever its case and place.
    for (int i = 0; i < record.count(); ++i) {
        if (record.fieldName(i).compare(QLatin1String("YJ_step"), Qt::CaseInsensitive) == 0)
            rule.mode = record.value(i).toDouble();
    }
    return std::optional<HaulRule>(rule);
}

Result<HaulRule> requireHaulRule(const QSqlDatabase& book, int quota)
{
    Result<std::optional<HaulRule>> rule = haulRule(book, quota);
    if (!rule.ok())
        return rule.status();
    if (!rule->has_value())
        return Status::failure(kReadRule, QStringLiteral("yj 表中没有包含定额 %1 的规则").arg(quota))
            .withUserText(QStringLiteral("定额库的运距规则中没有定额 %1，不能计算运距。").arg(quota));
    return **rule;
}

Status appendHaulLines(entry::EntryBuffer& buffer, const HaulRule& rule, double steps)
{
    return appendPairs(buffer, rule, [steps](double increment) { return increment * steps; });
}

Status applyHaulStep(entry::EntryBuffer& buffer, const QSqlDatabase& book, const QString& distanceText,
                     const HaulStep& step)
{
    double d = num::val(distanceText);
    buffer.haulDistance = d;
    if (step.above && !(d > *step.above))
        return Status::success();
    Result<std::optional<HaulRule>> found = haulRule(book, buffer.curQuotaNo);
    if (!found.ok())
        return found.status();
    if (!found->has_value()) {
        if (!step.requireRule)
            return Status::success();
        return requireHaulRule(book, buffer.curQuotaNo).status();
    }
    const HaulRule& rule = **found;
    d = std::max(d, rule.base);
    if (d != rule.base) {
        if (step.yangtze && d > kTrunkLineKm) {
            Result<double> steps60 = rule.steps(kTrunkLineKm);
            if (!steps60.ok())
                return steps60.status();
            const double beyond = num::roundFmt(d - kTrunkLineKm, 0);
            Status status = appendPairs(buffer, rule, [&](double increment) {
                return increment * *steps60 + kTrunkLineShare * increment * beyond;
            });
            if (!status.ok())
                return status;
            buffer.appendNote(QStringLiteral(",长江干线"));
        } else {
            Result<double> steps = rule.steps(d);
            if (!steps.ok())
                return steps.status();
            Status status = appendHaulLines(buffer, rule, *steps);
            if (!status.ok())
                return status;
        }
    } else if (step.note == HaulStep::Note::BeyondBase) {
        return Status::success();
    }
    if (step.note == HaulStep::Note::Never)
        return Status::success();
    buffer.appendNote(QStringLiteral(",运距:") + distanceText.trimmed() + (step.unit.isEmpty() ? rule.unit : step.unit));
    return Status::success();
}

} // namespace adjust
