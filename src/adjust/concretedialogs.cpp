#include "adjust/concretedialogs.h"

#include "adjust/concrete.h"
#include "adjust/haulentry.h"
#include "adjust/lineops.h"
#include "common/numtext.h"
#include "common/resourcecodes.h"
#include "common/rounding.h"

#include <algorithm>
#include <array>
#include <optional>

namespace adjust {

namespace {

constexpr int kRebarLinesOfMember = 7;  // a prestressed or combined block
constexpr int kRebarLinesOfOrdinary = 5; // a block of an ordinary member
constexpr int kRebarLinesOfChapter4 = 12;
constexpr int kBracketedRebarLine = 6;

Status negativeContent()
{
    return Status::failure(QStringLiteral("钢筋含量"), QStringLiteral("含量为负数"))
        .withUserText(QStringLiteral("钢筋含量不能为负数，请重新输入！"));
}

// Appends lines 1..count of a rebar quota, kind 60. `amount(j, bookAmount)`
// gives the consumption of line j; line `bracketLine` (0: none) is forced
// into brackets; offshore works take the 441 kW tug where the book names the
// 294 kW one.
template <class Amount>
Status appendRebarQuota(entry::EntryBuffer& buffer, const QSqlDatabase& book, const QString& quota, int count,
                        Amount amount, int bracketLine = 0, bool offshoreTug = false)
{
    // All lines are read before the first is appended, so a quota that cannot be read adds
    // nothing.
    Result<std::vector<entry::QuotaLine>> lines = quotaLines(book, quota, count);
    if (!lines.ok())
        return lines.status();
    for (int j = 1; j <= count; ++j) {
        // Quota lines count from 1 and the vector from 0; the index relies on quotaLines giving at
        // least `count` lines on success.
        const entry::QuotaLine& line = (*lines)[static_cast<size_t>(j - 1)];
        QString code = line.code;
        // Only the code is swapped; the consumption stays the one the book gives for the smaller
        // tug.
        if (offshoreTug && code == codes::smallTug)
            code = codes::largeTug;
        // j starts at 1, so a bracketLine of 0 never matches.
        Status status = buffer.appendLine(code, amount(j, line.consumption), entry::kKindRebar, j == bracketLine);
        if (!status.ok())
            return status;
    }
    return Status::success();
}

// Line 2 takes the chosen mix; OK without a chosen grade is refused.
Status setMix(entry::EntryBuffer& buffer, const ConcreteSelection& concrete)
{
    if (concrete.code.isEmpty())
        return noGradeChosen();
    buffer.setCode(2, concrete.code);
    return Status::success();
}

// The ordinary-member block: fyyl2, or fyyl3 for a member over 0.5 m3 where
// the range tells the two apart.
QString ordinaryRebarQuota(const rebar::RebarRule& rule, bool overHalfCubic)
{
    // Without a separate large-member quota in the rule, the volume option has no effect.
    return rule.hasLargeMember() && overHalfCubic ? rule.fyyl3 : rule.fyyl2;
}

// `line` is a line of the entry itself, whose code is copied; `factor` is an amount per tonne or,
// for the fixed rows, the amount itself.
struct UnitRebarLine {
    int line;
    double factor;
};
constexpr std::array<UnitRebarLine, 8> kUnitRebar = {{
    {1, 10.53}, {4, 1.03}, {5, 8}, {6, 4}, {7, 0.18}, {9, 2.63}, {10, 0.42}, {15, 4.62},
}};

} // namespace

void clearForcedBrackets(entry::EntryBuffer& buffer)
{
    // Runs over the record slots and not just up to count(), so a flag on a slot not yet in use is
    // cleared too. Slots count from 1.
    for (int i = 1; i < entry::kRecordSlots; ++i)
        buffer.setAdjusted(i, false);
}

Status appendUnitRebarLines(entry::EntryBuffer& buffer, double tonnes, bool fixedFifth)
{
    for (size_t k = 0; k < kUnitRebar.size(); ++k) {
        const UnitRebarLine& r = kUnitRebar[k];
        const bool fixed = k == 7 || (fixedFifth && k == 4);
        const double amount = fixed ? r.factor : rounding::mills(tonnes * r.factor);
        // The code is read from the entry's own lines, so the buffer must still hold the quota's
        // lines up to 15 under their original numbers.
        Status status = buffer.appendLine(buffer.code(r.line), amount, entry::kKindRebar);
        if (!status.ok())
            return status;
    }
    return Status::success();
}

Status applyXsxz203(entry::EntryBuffer& buffer, const ConcreteSelection& concrete)
{
    if (buffer.curQuotaNo == 2495) {
        Status status = setMix(buffer, concrete);
        if (!status.ok())
            return status;
    }
    buffer.appendNote(QStringLiteral(",") + concrete.gradeText);
    return Status::success();
}

Status applyXsxz204(entry::EntryBuffer& buffer, const Xsxz204Input& input)
{
    Status status = setMix(buffer, input.concrete);
    if (!status.ok())
        return status;
    buffer.appendNote(QStringLiteral(",") + input.concrete.gradeText);
    const double t = num::val(input.tonnes);
    // A tonnage of zero or less appends nothing and still succeeds.
    return t > 0 ? appendUnitRebarLines(buffer, t, true) : Status::success();
}

const std::vector<Crane>& crawlerCranes()
{
    // The item number follows the position in the limits and is padded to two characters: the
    // third, 15 t, gets "70-  3- 3" and the tenth "70-  3-10". Inserting a limit would shift the
    // codes after it.
    static const std::vector<Crane> cranes = [] {
        const char* const limits[] = {"5", "10", "15", "25", "30", "40", "50", "60", "80", "136", "150", "250"};
        std::vector<Crane> list;
        int item = 1;
        for (const char* limit : limits) {
            list.push_back({QStringLiteral("履带式起重机 起重量≤%1t").arg(QLatin1String(limit)),
                            QStringLiteral("70-  3-%1").arg(item, 2, 10, QLatin1Char(' '))});
            ++item;
        }
        return list;
    }();
    return cranes;
}

Status applyXsxz205(entry::EntryBuffer& buffer, const QSqlDatabase& book, const Xsxz205Input& input)
{
    const int q = buffer.curQuotaNo;
    // Checked before any edit, even if the crane ends up unused, because the index is applied to
    // the list right away.
    if (input.crane < 0 || input.crane >= static_cast<int>(crawlerCranes().size()))
        return Status::failure(QStringLiteral("选择吊机"), QStringLiteral("吊机位置 %1").arg(input.crane))
            .withUserText(QStringLiteral("请从列表中选择吊机！"));
    const QString crane = crawlerCranes()[static_cast<size_t>(input.crane)].code;
    if (q >= 2596 && q <= 2599) {
        Status status = setMix(buffer, input.concrete);
        if (!status.ok())
            return status;
    }
    buffer.appendNote(QStringLiteral(",") + input.concrete.gradeText);
    const double t = num::val(input.tonnes);
    if (t > 0) {
        // The rebar cage lines are those of quota 2600, the seventh being the crane.
        const int first = buffer.count() + 1;
        Status status = appendRebarQuota(buffer, book, QStringLiteral("2600"), 10, [t](int j, double amount) {
            if (j == 6)
                return 0.42;
            if (j == 10)
                return 1.96;
            return rounding::mills(amount * t);
        });
        if (!status.ok())
            return status;
        // With 13 lines before the cage, `first` is 14 and the seventh cage line is 20. The code
        // can be replaced only now that the line exists.
        buffer.setCode(first + 6, crane);
    }
    if (input.guideWall) {
        buffer.setCoef(10, buffer.coef(10) - 0.08);
        buffer.setCoef(13, buffer.coef(13) - 1.04);
        buffer.appendNote(QStringLiteral(",素混凝土导墙"));
    }
    if (q == 2600) {
        buffer.setCode(7, crane);
        buffer.appendNote(QStringLiteral(",吊机"));
    }
    return Status::success();
}

namespace {

// What distinguishes the member dialogs' rebar blocks: the lifting-ring value
// of line 2 of the prestressed block and of the second block (factors of the
// block's content; none: the book's own line), and whether the products are
// rounded to three decimals.
struct MemberRebarRules {
    double prestressedRing;
    std::optional<double> combinedRing;
    bool rounded;
};

// The rebar blocks of a member: prestressed, then the non-prestressed rebar
// of a prestressed member, or the rebar of an ordinary member alone. The two
// contents become the table's note values.
Status appendMemberRebar(entry::EntryBuffer& buffer, const QSqlDatabase& book, const rebar::RebarRule& rule,
                         const MemberRebarInput& input, const MemberRebarRules& rules)
{
    const double pre = num::val(input.prestressed);
    const double plain = num::val(input.plain);
    // Both contents are checked before the buffer is touched.
    if (pre < 0 || plain < 0)
        return negativeContent();
    // The kg figures are stored as typed, before the division, and also when they are 0, which
    // overwrites earlier values.
    buffer.waterHaulDistance = pre;
    buffer.landHaulDistance = plain;
    const double p = pre / 1000;
    const double n = plain / 1000;
    // Builds the amount function for one block. t and ring are captured by value because they are
    // parameters of this outer lambda and are gone once it returns.
    const auto block = [&](double t, std::optional<double> ring) {
        return [t, ring, &input, &rules](int j, double amount) {
            const double value = input.liftingRings && j == 2 && ring ? *ring : amount * t;
            return rules.rounded ? rounding::mills(value) : value;
        };
    };
    if (pre > 0) {
        Status status = appendRebarQuota(buffer, book, rule.yyl, kRebarLinesOfMember,
                                         block(p, rules.prestressedRing * p), kBracketedRebarLine);
        // One return serves two cases: a failed append, and success with no non-prestressed rebar
        // to follow.
        if (!status.ok() || !(plain > 0))
            return status;
        std::optional<double> ring;
        if (rules.combinedRing)
            ring = *rules.combinedRing * n;
        return appendRebarQuota(buffer, book, rule.fyyl, kRebarLinesOfMember, block(n, ring), kBracketedRebarLine);
    }
    if (plain > 0)
        return appendRebarQuota(buffer, book, ordinaryRebarQuota(rule, input.overHalfCubic), kRebarLinesOfOrdinary,
                                block(n, 1.025 * n));
    return Status::success();
}

// A non-prestressed content alone (kg per 10 m3), refused when negative; the
// table's note values become 0 and the content.
Result<double> plainContentOnly(entry::EntryBuffer& buffer, const QString& text)
{
    const double plain = num::val(text);
    if (plain < 0)
        return negativeContent();
    // Zeroed so that a prestressed value set earlier does not stay beside the new content. The
    // result is returned in kg, and callers divide by 1000 themselves.
    buffer.waterHaulDistance = 0;
    buffer.landHaulDistance = plain;
    return plain;
}

// Line 2 takes the chosen mix and the name its short grade note.
Status finishConcrete(entry::EntryBuffer& buffer, const ConcreteSelection& concrete)
{
    Status status = setMix(buffer, concrete);
    // The note is added only once the mix is accepted, so a refusal does not lengthen the item
    // name.
    if (status.ok())
        buffer.appendNote(shortGradeNote(concrete.gradeText));
    return status;
}

} // namespace

Status applyXsxz301(entry::EntryBuffer& buffer, const QSqlDatabase& book, const rebar::RebarRule& rule,
                    const MemberRebarInput& input)
{
    const int q = buffer.curQuotaNo;
    const bool shortRingQuota = q >= 3041 && q <= 3048;
    MemberRebarRules rules{shortRingQuota ? 1.04 : 1.06, std::nullopt, true};
    if (rule.yyl.trimmed() == QLatin1String("3539") && shortRingQuota)
        rules.combinedRing = 1.025;
    Status status = appendMemberRebar(buffer, book, rule, input, rules);
    // The grade is tested last, so a refusal can come when the rebar lines are already in the
    // buffer.
    return status.ok() ? finishConcrete(buffer, input.concrete) : status;
}

Status applyXsxz302(entry::EntryBuffer& buffer, const QSqlDatabase& book, const rebar::RebarRule& rule,
                    const MemberRebarInput& input)
{
    // These rebar lines keep the full precision of the products.
    Status status = appendMemberRebar(buffer, book, rule, input, {1.06, std::nullopt, false});
    if (status.ok())
        status = finishConcrete(buffer, input.concrete);
    if (!status.ok())
        return status;

    const double d = num::val(input.transferDistance);
    // Below 1 km the ticked haul adds neither lines nor a note, and that is no error.
    if (!input.transferHaul || d < 1)
        return Status::success();
    // Looked up only when a haul is wanted, so a quota without a transfer rule fails only then.
    Result<TransferHaul> haul = requireTransferHaul(book, buffer.curQuotaNo);
    if (!haul.ok())
        return haul.status();
    // The fixed part of the haul, independent of the distance; amounts must be at least as long as
    // codes.
    for (size_t k = 0; k < haul->codes.size(); ++k) {
        status = buffer.appendLine(haul->codes[k], haul->amounts[k]);
        if (!status.ok())
            return status;
    }
    // The first kilometre is taken off: 5 km gives 4 * perKm. At exactly 1 km the line is still
    // appended, with amount 0.
    const double km = rounding::whole(d - 1);
    status = buffer.appendLine(haul->codes[3], rounding::mills(km * haul->perKm), entry::kKindHaul);
    if (!status.ok())
        return status;
    // The note shows the distance as typed, not the rounded kilometres.
    buffer.appendNote(QStringLiteral(",运距:") + input.transferDistance + QStringLiteral("km"));
    return Status::success();
}

Status applyXsxz304(entry::EntryBuffer& buffer, const QSqlDatabase& book, const rebar::RebarRule& rule,
                    const Xsxz304Input& input)
{
    const Result<double> content = plainContentOnly(buffer, input.plain);
    if (!content.ok())
        return content.status();
    const double plain = *content;
    const double n = plain / 1000;
    // Taken before the rebar is appended; it later marks where the caisson's own lines end.
    const int ownLines = buffer.count();

    if (plain > 0) {
        // Segment precasting adds 1, 3 and 4 per tonne to lines 1, 4 and 5.
        Status status = appendRebarQuota(buffer, book, rule.fyyl2, kRebarLinesOfOrdinary, [&](int j, double amount) {
            if (input.liftingRings && j == 2)
                return 1.025 * n;
            if (input.segments && j == 1)
                return (amount + 1) * n;
            if (input.segments && j == 4)
                return (amount + 3) * n;
            if (input.segments && j == 5)
                return (amount + 4) * n;
            return amount * n;
        });
        if (!status.ok())
            return status;
    }
    if (input.specialShape) {
        // The factors belong to the caisson's own lines; the rebar lines just
        // appended are never raised by them.
        const bool large = buffer.curQuotaNo >= 3341;
        // From 3341 on, the group raised by 1.2 is one line longer, so the 1.09 group starts and
        // ends one line later.
        const auto raise = [&](int first, int last, double f, Rounding rounding) {
            multiplyLines(buffer, first, std::min(last, ownLines), f, rounding);
        };
        raise(1, 1, 1.01, large ? Rounding::Format : Rounding::Even);
        raise(3, large ? 9 : 8, 1.2, Rounding::Format);
        raise(large ? 11 : 10, large ? 14 : 13, 1.09, Rounding::Format);
    }
    return finishConcrete(buffer, input.concrete);
}

double xsxz307RingValue(int quota)
{
    if (quota == 3539)
        return 1.04;
    if (quota == 3541)
        return 1.06;
    return 1.025;
}

Status applyXsxz307(entry::EntryBuffer& buffer, const Xsxz307Input& input)
{
    if (input.liftingRings) {
        // The value replaces the coefficient and is not multiplied by a content, since the rebar
        // quota is here the entry itself.
        buffer.setCoef(2, xsxz307RingValue(buffer.curQuotaNo));
        buffer.appendNote(QStringLiteral(",吊环"));
    }
    if (input.segments && buffer.curQuotaNo == 3536) {
        buffer.setCoef(1, buffer.coef(1) + 1);
        buffer.setCoef(4, buffer.coef(4) + 3);
        buffer.setCoef(5, buffer.coef(5) + 4);
        buffer.appendNote(QStringLiteral(",沉箱分段预制"));
    }
    return Status::success();
}

namespace {

Status applyChapter4(entry::EntryBuffer& buffer, const QSqlDatabase& book, bool offshoreWorks,
                     const Chapter4Input& input)
{
    const Result<double> content = plainContentOnly(buffer, input.plain);
    if (!content.ok())
        return content.status();
    const double c = *content;
    const double t = c / 1000;
    if (c > 0) {
        // The rule is needed only to append rebar, so a quota without one passes when the content
        // is 0.
        Result<rebar::RebarRule> rule = rebar::requireRebarRule(book, buffer.curQuotaNo);
        if (!rule.ok())
            return rule.status();
        // No line is bracketed, and offshore works swap the tug code within these lines.
        Status status = appendRebarQuota(
            buffer, book, rule->fyyl2, kRebarLinesOfChapter4,
            [t](int, double amount) { return rounding::mills(amount * t); }, 0, offshoreWorks);
        if (!status.ok())
            return status;
    }
    return finishConcrete(buffer, input.concrete);
}

} // namespace

Status applyXsxz401(entry::EntryBuffer& buffer, const QSqlDatabase& book, bool offshoreWorks,
                    const Chapter4Input& input)
{
    return applyChapter4(buffer, book, offshoreWorks, input);
}

Status applyXsxz402(entry::EntryBuffer& buffer, const QSqlDatabase& book, bool offshoreWorks,
                    const Chapter4Input& input)
{
    Status status = applyChapter4(buffer, book, offshoreWorks, input);
    if (!status.ok())
        return status;
    // Runs last, on a buffer that already holds the mix and the rebar lines, and is not reached
    // when either failed.
    return haul::applyQuotaHaul(buffer, book, {input.distance}, haul::kTrunkLineHaul);
}

Status applyXsxz403(entry::EntryBuffer& buffer, const QSqlDatabase& book, const rebar::RebarRule& rule,
                    const Xsxz403Input& input)
{
    // Unlike plainContentOnly, this leaves the two haul values of the buffer alone, and the rule
    // comes from the caller instead of a lookup.
    const double content = num::val(input.content);
    if (content < 0)
        return negativeContent();
    const double t = content / 1000;
    if (content > 0) {
        Status status = appendRebarQuota(buffer, book, rule.fyyl2, kRebarLinesOfChapter4,
                                         [t](int, double amount) { return rounding::mills(amount * t); });
        if (!status.ok())
            return status;
    }
    return finishConcrete(buffer, input.concrete);
}

} // namespace adjust
