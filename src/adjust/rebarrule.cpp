/*
 * Finds the rebar rule whose quota range holds a given number and splits a table's note into its
 * two value texts. A lookup ends in one of three ways: a failed query, success without a value
 * when no range matches, or the rule itself. requireRebarRule builds on readRebarRule and turns
 * the middle case into a failure.
 */
#include "adjust/rebarrule.h"

#include "common/database.h"
#include "common/numtext.h"

#include <QSqlQuery>

namespace rebar {

namespace {

const QString kRuleOperation = QStringLiteral("读钢筋规则 gjtab");

} // namespace

bool RebarRule::hasLargeMember() const
{
    return num::val(fyyl3) != 0;
}

Result<std::optional<RebarRule>> readRebarRule(const QSqlDatabase& quotaBook, int quotaNo)
{
    Result<QSqlQuery> query = db::exec(quotaBook,
                                       QStringLiteral("select yyl, fyyl, fyyl2, fyyl3 from gjtab "
                                                      "where debh1<=? and debh2>=? order by rowid limit 1"),
                                       {quotaNo, quotaNo}, kRuleOperation);
    if (!query.ok())
        return query.status();
    if (!query->next())
        return std::optional<RebarRule>();
    // A NULL column reads as "0", the text for no quota, and trimming lets later comparisons
    // ignore padding.
    const auto quota = [&query](int column) {
        const QVariant value = query->value(column);
        return value.isNull() ? QStringLiteral("0") : value.toString().trimmed();
    };
    return std::optional<RebarRule>(RebarRule{quota(0), quota(1), quota(2), quota(3)});
}

Result<RebarRule> requireRebarRule(const QSqlDatabase& quotaBook, int quotaNo)
{
    Result<std::optional<RebarRule>> rule = readRebarRule(quotaBook, quotaNo);
    if (!rule.ok())
        return rule.status();
    if (!rule->has_value())
        return Status::failure(kRuleOperation, QStringLiteral("quota %1 has no rule").arg(quotaNo))
            .withUserText(QStringLiteral("定额库的钢筋规则中没有定额 %1，不能计算钢筋。").arg(quotaNo));
    // The first star opens the Result, the second the optional; both were checked above.
    return **rule;
}

NoteValues readNote(const QVariant& yl1)
{
    const QString note = yl1.isNull() ? QString() : yl1.toString();
    const qsizetype comma = note.indexOf(QLatin1Char(','));
    if (note.isEmpty() || comma < 0)
        return {QStringLiteral("0"), QStringLiteral("0")};
    // For "Y12.5,F80" the comma is at 5: left(5) gives "Y12.5" and then "12.5", mid(6) gives "F80"
    // and then "80".
    return {note.left(comma).mid(1), note.mid(comma + 1).mid(1)};
}

} // namespace rebar
