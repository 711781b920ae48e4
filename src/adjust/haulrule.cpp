/*
 * Reads a haul rule from the quota book, turns a distance into a consumption by it, and edits the
 * haul notes in a table's name. A rule comes from readHaulRule, or from kilometreRule where no row
 * is involved; haulConsumption takes its step count from stepCount and rounds as the caller asks.
 * The note functions work on plain text and know nothing of the rule but the unit passed to them.
 * No state is kept between calls, and clamping a distance is left to the caller.
 */
#include "adjust/haulrule.h"

#include "common/database.h"
#include "common/numtext.h"
#include "common/rounding.h"

#include <QSqlRecord>

namespace haul {

namespace {

const QString kRuleOperation = QStringLiteral("读运距规则 yj");
// Quota lines a rule may name: the entry buffer's code slots.
constexpr int kLastRuleLine = 256;
// The note the haul dialogs write; a quota's own name may hold "运距" without
// the colon ("运距1km"), which is not a note.
const QString kDistanceKey = QStringLiteral("运距:");

Status brokenRule(int quotaNo, const QString& what)
{
    return Status::failure(kRuleOperation, QStringLiteral("quota %1: %2").arg(quotaNo).arg(what))
        .withUserText(QStringLiteral("定额库运距规则（yj）中定额%1的规则不完整，无法计算运距。").arg(quotaNo));
}

} // namespace

Result<std::optional<HaulRule>> readHaulRule(const QSqlDatabase& quotaBook, int quotaNo)
{
    Result<QSqlQuery> query = db::exec(quotaBook,
                                       QStringLiteral("select * from yj where debh1<=? and debh2>=? "
                                                      "order by rowid limit 1"),
                                       {quotaNo, quotaNo}, kRuleOperation);
    if (!query.ok())
        return query.status();
    if (!query->next())
        return std::optional<HaulRule>();
    // Base, step, unit and pairs are taken by column position, so the column order of yj matters
    // here; a position past the end of the row reads as null.
    const QSqlRecord row = query->record();
    const auto at = [&row](int position) { return position < row.count() ? row.value(position) : QVariant(); };

    HaulRule rule;
    const QVariant base = at(2);
    const QVariant step = at(3);
    if (base.isNull() || step.isNull())
        return brokenRule(quotaNo, QStringLiteral("no base distance or step length"));
    rule.base = num::toInt(base.toDouble());
    rule.step = num::toInt(step.toDouble());
    rule.unit = at(4).toString();
    // Looked up by name, unlike the columns above; a table without the column gives mode 0.
    const int modeColumn = row.indexOf(QStringLiteral("YJ_step"));
    rule.mode = modeColumn >= 0 ? row.value(modeColumn).toDouble() : 0;
    // Pair k sits in columns 5 + 2k and 6 + 2k, so the fourth is in 11 and 12. A null or 0 line
    // number ends the list, and pairs stored after it are not read.
    for (int k = 0; k < kMaxPairs; ++k) {
        const QVariant line = at(5 + 2 * k);
        const int p = line.isNull() ? 0 : num::toInt(line.toDouble());
        if (p == 0)
            break;
        const QVariant increment = at(6 + 2 * k);
        // Refusing lines below 1 here is what lets ruleHaul index by line - 1.
        if (p < 0 || p > kLastRuleLine || increment.isNull())
            return brokenRule(quotaNo, QStringLiteral("pair %1 names line %2 without a usable increment").arg(k + 1).arg(p));
        rule.pairs.push_back({p, increment.toDouble()});
    }
    return std::optional<HaulRule>(rule);
}

Result<HaulRule> requireHaulRule(const QSqlDatabase& quotaBook, int quotaNo)
{
    Result<std::optional<HaulRule>> rule = readHaulRule(quotaBook, quotaNo);
    if (!rule.ok())
        return rule.status();
    if (!rule->has_value())
        return Status::failure(kRuleOperation, QStringLiteral("quota %1 has no rule").arg(quotaNo))
            .withUserText(QStringLiteral("定额库运距规则（yj）中没有定额%1的规则，无法计算运距。").arg(quotaNo));
    return **rule;
}

HaulRule kilometreRule()
{
    HaulRule rule;
    rule.base = 1;
    rule.step = 1;
    rule.unit = QStringLiteral("km");
    rule.mode = 1;
    return rule;
}

Result<double> stepCount(const HaulRule& rule, double d)
{
    // readHaulRule refuses a null step but lets 0 through, so a zero step is reported here, when a
    // distance is first applied.
    const std::optional<double> steps = rounding::stepCount(d, rule.base, rule.step, rule.mode);
    if (!steps)
        return Status::failure(kRuleOperation, QStringLiteral("step length 0"))
            .withUserText(QStringLiteral("运距规则的步长为0，无法计算运距。"));
    return *steps;
}

bool trunkLineApplies(const HaulRule& rule)
{
    return rule.unit.trimmed().compare(QLatin1String("km"), Qt::CaseInsensitive) == 0;
}

Result<double> haulConsumption(const HaulRule& rule, double increment, double d, bool trunkLine,
                               LineRounding rounding)
{
    if (trunkLine && trunkLineApplies(rule) && d > kTrunkLineFrom) {
        // The first 60 km go through the rule's own steps, the rest counts in whole km at 0.75.
        // With base 1, step 1, whole steps, increment 0.0016 and d = 82 that is 59 steps and 22
        // km: None gives 0.0944 + 0.0264 = 0.1208, WholeLine 0.121, and Terms 0.094 + 0.75 x 0.035
        // = 0.12025, so 0.120.
        Result<double> first = stepCount(rule, kTrunkLineFrom);
        if (!first.ok())
            return first.status();
        switch (rounding) {
        case LineRounding::None:
            return increment * *first + 0.75 * increment * rounding::whole(d - kTrunkLineFrom);
        case LineRounding::WholeLine:
            return rounding::mills(increment * *first + 0.75 * increment * rounding::whole(d - kTrunkLineFrom));
        case LineRounding::Terms:
            return rounding::mills(rounding::mills(increment * *first)
                                     + 0.75 * rounding::mills(rounding::whole(d - kTrunkLineFrom) * increment));
        }
    }
    Result<double> steps = stepCount(rule, d);
    if (!steps.ok())
        return steps.status();
    if (rounding == LineRounding::None)
        return increment * *steps;
    return rounding::mills(increment * *steps);
}

bool trunkLineOffered(const QString& distanceText)
{
    return num::val(distanceText) > kTrunkLineFrom;
}

QString replaceNameNote(const QString& name, const QString& key, const QString& note)
{
    const qsizetype p = name.indexOf(key);
    if (p < 0)
        return name + note;
    // Drops the character before the key, taken to be the old note's comma, since the new note
    // brings its own: ",K7" for key K turns "A,K5,B" into "A,K7,B", and "K5,B" into "K7,B".
    const QString head = p >= 1 ? name.left(p - 1) : QString();
    const QString placed = p >= 1 || !note.startsWith(QLatin1Char(',')) ? note : note.mid(1);
    const qsizetype c = name.indexOf(QLatin1Char(','), p);
    return c < 0 ? head + placed : head + placed + name.mid(c);
}

QString removeNameNote(const QString& name, const QString& key)
{
    const qsizetype p = name.indexOf(key);
    if (p < 0)
        return name;
    const qsizetype c = name.indexOf(QLatin1Char(','), p);
    if (p == 0)
        return c < 0 ? QString() : name.mid(c + 1);
    // The comma before the note goes and the one after it stays, so "A,K5,B" becomes "A,B".
    const QString head = name.left(p - 1);
    return c < 0 ? head : head + name.mid(c);
}

QString distanceInName(const QString& name, const QString& unit)
{
    const qsizetype p = name.indexOf(kDistanceKey);
    if (p < 0)
        return QStringLiteral("0");
    const qsizetype start = p + kDistanceKey.size();
    qsizetype end = name.indexOf(QLatin1Char(','), p);
    if (end < 0)
        end = name.size();
    QString number = name.mid(start, end - start);
    if (!unit.isEmpty() && number.endsWith(unit))
        number.chop(unit.size());
    return num::numberText(num::val(number));
}

QString withDistanceNote(const QString& name, const QString& text, const QString& unit)
{
    const qsizetype p = name.indexOf(kDistanceKey);
    const QString note = kDistanceKey + text + unit;
    if (p < 0)
        return name + QLatin1Char(',') + note;
    // Unlike in replaceNameNote, the part before the key keeps its comma, so the note is built
    // without one and the append above adds it.
    const qsizetype c = name.indexOf(QLatin1Char(','), p);
    return c < 0 ? name.left(p) + note : name.left(p) + note + name.mid(c);
}

} // namespace haul
