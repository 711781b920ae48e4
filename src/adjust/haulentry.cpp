/*
 * Prices haul and towing distances as lines appended to the entry buffer, with matching notes on
 * the item name. applyQuotaHaul looks up the quota's rule and passes it to applyEntryHaul; water
 * and land hauls and towing take their figures from the tables here. New lines are first gathered
 * as PlannedLine values, with every check done on the way, and go in through appendAll, with notes
 * and distances following only after that. The two towing functions combine several such stages,
 * so they work on a copy of the buffer and assign it back at the end.
 */
#include "adjust/haulentry.h"

#include "common/numtext.h"
#include "common/resourcecodes.h"
#include "common/rounding.h"
#include "estimate/entrybuffer.h"
#include "estimate/quotabooks.h"

#include <algorithm>
#include <vector>

namespace haul {

namespace {

const QString kOperation = QStringLiteral("运距调整");
const QString kTrunkLineNote = QStringLiteral(",长江干线");
const QString kRoundTripNote = QStringLiteral(",往返拖带");

// A line worked out but not yet in the buffer. Haul lines rely on the default kind; appendTowing
// sets kKindQuota instead.
struct PlannedLine {
    QString code;
    double coef = 0;
    int kind = entry::kKindHaul;
};

// Carries kQuotaLacksHaulLine, which tells this failure from the others here, such as a full
// buffer. `count` is the number of lines found, `line` the 1-based number asked for.
Status missingLine(int line, int count)
{
    return Status::failure(kOperation, QStringLiteral("line %1 named, the quota has %2").arg(line).arg(count),
                           kQuotaLacksHaulLine)
        .withUserText(QStringLiteral("定额中没有第%1行（定额只有%2行），无法计算运距。").arg(line).arg(count));
}

// Appends every planned line, or none when they do not all fit.
Status appendAll(entry::EntryBuffer& buffer, const std::vector<PlannedLine>& lines)
{
    // Tested for the whole batch before the first append; filling the buffer exactly to kMaxLines
    // is allowed. The user text spells out 127, so a change of the limit must be made there too.
    if (buffer.count() + static_cast<int>(lines.size()) > entry::kMaxLines)
        return Status::failure(kOperation, QStringLiteral("more than %1 lines").arg(entry::kMaxLines))
            .withUserText(QStringLiteral("超出范围，最多允许127条工料机！"));
    for (const PlannedLine& line : lines) {
        Status appended = buffer.appendLine(line.code, line.coef, line.kind);
        if (!appended.ok())
            return appended;
    }
    return Status::success();
}

// The first lines of a towing quota, divided by the rule's divisor and raised
// per km of towing beyond the first.
Status appendTowing(entry::EntryBuffer& buffer, const entry::QuotaBook& book, const TowingRule& rule,
                    const QString& distanceText)
{
    Result<std::vector<entry::QuotaLine>> lines = book.lines(rule.towingQuota, entry::kBookLines);
    if (!lines.ok()) {
        Status failure = lines.status();
        return failure.withUserText(
            QStringLiteral("定额库中没有拖带定额%1，无法计算往返拖带。").arg(rule.towingQuota));
    }
    // Checked before the loop, which indexes the lines up to rule.lines without a further test.
    if (static_cast<int>(lines->size()) < rule.lines)
        return Status::failure(kOperation, QStringLiteral("towing quota %1 has %2 lines, %3 needed")
                                               .arg(rule.towingQuota)
                                               .arg(lines->size())
                                               .arg(rule.lines))
            .withUserText(QStringLiteral("拖带定额%1只有%2行，往返拖带需要%3行。")
                              .arg(rule.towingQuota)
                              .arg(lines->size())
                              .arg(rule.lines));
    const double d = num::val(distanceText);
    std::vector<PlannedLine> planned;
    for (int i = 1; i <= rule.lines; ++i) {
        const entry::QuotaLine& line = (*lines)[static_cast<size_t>(i - 1)];
        double coef = line.consumption / rule.divisor;
        for (const TowingIncrement& increment : rule.increments) {
            if (increment.line == i && d > 1)
                coef += (d - 1) * increment.factor / rule.divisor;
        }
        planned.push_back({line.code, coef, entry::kKindQuota});
    }
    return appendAll(buffer, planned);
}

// Holds its own copy of the rule, so pointers from roundTripTowing point into the table, while
// those from weightTowing point to the constants below.
struct RoundTripRow {
    std::vector<int> quotas;
    TowingRule rule;
};

// The towing quotas by the quota being entered; the quota lists do not overlap.
const TowingRule k3321{3321, 9, 1, {{{1, 0.81}, {2, 0.076}, {5, 0.076}}}};
const TowingRule k3322{3322, 9, 1, {{{1, 1.62}, {3, 0.151}, {5, 0.151}}}};
const TowingRule k3323a{3323, 9, 1, {{{1, 1.62}, {2, 0.151}, {5, 0.151}}}};
const TowingRule k3323b{3323, 9, 1, {{{1, 1.62}, {3, 0.151}, {5, 0.151}}}};
const TowingRule k3324{3324, 9, 1, {{{1, 3.24}, {3, 0.302}, {5, 0.302}}}};
const TowingRule k3325{3325, 9, 1, {{{1, 0.81}, {2, 0.101}, {5, 0.101}}}};
const TowingRule k3326{3326, 9, 1, {{{1, 0.81}, {3, 0.101}, {5, 0.101}}}};
const TowingRule k3327{3327, 9, 10, {{{1, 0.81}, {4, 0.302}, {5, 0.302}}}};
const TowingRule k3328{3328, 9, 10, {{{1, 0.81}, {3, 0.151}, {5, 0.151}}}};
const TowingRule k3329{3329, 6, 1, {{{1, 0.81}, {2, 0.05}, {4, 0.05}}}};
const TowingRule k3330{3330, 6, 1, {{{1, 0.81}, {2, 0.076}, {4, 0.076}}}};
const TowingRule k3331{3331, 6, 1, {{{1, 1.62}, {3, 0.151}, {4, 0.151}}}};
const TowingRule k3332{3332, 6, 1, {{{1, 0.81}, {2, 0.076}, {4, 0.076}}}};
const TowingRule k3333{3333, 6, 1, {{{1, 1.62}, {3, 0.151}, {4, 0.151}}}};
const TowingRule k3334{3334, 6, 1, {{{1, 1.62}, {2, 0.151}, {4, 0.151}}}};
const TowingRule k3335{3335, 6, 1, {{{1, 1.62}, {3, 0.151}, {4, 0.151}}}};

const RoundTripRow kRoundTripTowing[] = {
    {{3361, 3362, 3368, 3369}, k3328},
    {{3363, 3364}, k3327},
    {{3376, 3377}, k3325},
    {{3378}, k3326},
    {{3403, 3404, 3408, 3409, 3411, 3413, 3415, 3417, 3421, 3424}, k3321},
    {{3405, 3412, 3414, 3416, 3418}, k3322},
    {{3439, 3440, 3441}, k3323a},
    {{3451, 3453, 3455, 3457, 3508}, k3323b},
    {{3442, 3452, 3454, 3456, 3458, 3509}, k3324},
    {{3470, 3495}, k3332},
    {{3480, 3483}, k3329},
    {{3481, 3484}, k3330},
    {{3482, 3485}, k3331},
    {{3496, 3499}, k3334},
    {{3497, 3500}, k3333},
    {{3498, 3501}, k3335},
};

// Columns follow WaterLandRow: quota, water and land increment, line to copy for the land haul,
// and its code. Quota 3526 has 0 for the line, so the code in its row is used at entry too.
const WaterLandRow kWaterLandHaul[] = {
    {3524, 0.01, 0.23, 9, QLatin1StringView("70-  2- 3")},
    {3525, 0.01, 0.23, 9, QLatin1StringView("70-  2- 3")},
    {3526, 0.015, 0.23, 0, QLatin1StringView("70-  2- 5")},
    {3527, 0.02, 0.23, 11, QLatin1StringView("70-  2- 7")},
    {3529, 0.02, 0.23, 11, QLatin1StringView("70-  2- 7")},
    {3530, 0.007, 0.16, 9, QLatin1StringView("70-  2- 3")},
    {3531, 0.025, 0.23, 11, QLatin1StringView("70-  2- 7")},
};

// The limit itself counts as below: with a cut-off of 1.0, a distance of 1 adds nothing. A style
// without a cut-off never stops here.
bool belowCutOff(const EntryHaulStyle& style, double d)
{
    return style.cutOff && d <= *style.cutOff;
}

// A typed distance as the table's name shows it: as typed when it is plain
// digits with a point ("1.50"), else the number as read ("1e2" is "100"), so
// the name never shows a text other than the distance priced.
QString shownDistance(const QString& text)
{
    const QString typed = num::asciiNumberText(text).trimmed();
    const bool plain = !typed.isEmpty() && typed.count(QLatin1Char('.')) <= 1
        && std::all_of(typed.begin(), typed.end(),
                       [](QChar c) { return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.'); });
    return plain ? typed : num::generalText(num::val(typed));
}

QString distanceNote(const QString& key, const QString& text)
{
    return QLatin1Char(',') + key + shownDistance(text) + QStringLiteral("km");
}

} // namespace

Status applyEntryHaul(entry::EntryBuffer& buffer, const HaulRule& rule, const HaulEntry& input,
                      const EntryHaulStyle& style)
{
    const double typed = num::val(input.distanceText);
    if (belowCutOff(style, typed)) {
        buffer.haulDistance = typed;
        return Status::success();
    }
    // With a base of 5 km and 3 km typed, d becomes 5. A style with showsTyped still records and
    // shows 3, the others 5.
    const double d = std::max(typed, static_cast<double>(rule.base));
    const double recorded = style.showsTyped ? typed : d;
    // Exact comparison is sound here, since a raised distance is the converted base itself.
    const bool atBase = d == rule.base;
    if (atBase && !style.noteAtBase) {
        buffer.haulDistance = recorded;
        return Status::success();
    }

    QString notes;
    if (!atBase) {
        std::vector<PlannedLine> planned;
        // Nothing is appended inside this loop, so a pair that fails late leaves no lines of
        // earlier pairs, and the codes are read from the buffer as it was on entry.
        for (const HaulPair& pair : rule.pairs) {
            if (pair.line > buffer.count())
                return missingLine(pair.line, buffer.count());
            Result<double> coef = haulConsumption(rule, pair.increment, d, input.trunkLine, LineRounding::None);
            if (!coef.ok())
                return coef.status();
            planned.push_back({buffer.code(pair.line), *coef});
        }
        Status appended = appendAll(buffer, planned);
        if (!appended.ok())
            return appended;
        // The note needs more than the tick: the rule must accept the trunk-line pricing and the
        // distance must exceed its threshold. It goes before the distance note.
        if (input.trunkLine && trunkLineApplies(rule) && d > kTrunkLineFrom)
            notes += kTrunkLineNote;
    }
    // Also reached at the base distance when noteAtBase is set; the name then gets a distance
    // although no line was added.
    if (style.writeNote)
        notes += QStringLiteral(",运距:") + (style.showsTyped ? shownDistance(input.distanceText) : num::numberText(d))
            + (style.noteInKm ? QStringLiteral("km") : rule.unit);
    buffer.appendNote(notes);
    buffer.haulDistance = recorded;
    return Status::success();
}

Status applyQuotaHaul(entry::EntryBuffer& buffer, const QSqlDatabase& quotaBook, const HaulEntry& input,
                      const EntryHaulStyle& style, MissingRule missing)
{
    const double typed = num::val(input.distanceText);
    // Tested here as well as in applyEntryHaul, so that a short distance succeeds even when the
    // quota has no rule or the book cannot be read.
    if (belowCutOff(style, typed)) {
        buffer.haulDistance = typed;
        return Status::success();
    }
    if (missing == MissingRule::Fails) {
        Result<HaulRule> rule = requireHaulRule(quotaBook, buffer.curQuotaNo);
        return rule.ok() ? applyEntryHaul(buffer, *rule, input, style) : rule.status();
    }
    // Two levels: the outer result is a failed read, which is an error even under Skipped; the
    // inner optional is a rule that does not exist, where just the typed distance is kept.
    Result<std::optional<HaulRule>> rule = readHaulRule(quotaBook, buffer.curQuotaNo);
    if (!rule.ok())
        return rule.status();
    if (!rule->has_value()) {
        buffer.haulDistance = typed;
        return Status::success();
    }
    return applyEntryHaul(buffer, **rule, input, style);
}

const WaterLandRow* waterLandRow(int quota)
{
    for (const WaterLandRow& row : kWaterLandHaul) {
        if (row.quota == quota)
            return &row;
    }
    return nullptr;
}

const QString& waterCode2(bool offshore)
{
    return offshore ? codes::largeTug : codes::smallTug;
}

// Plans both hauls before touching the buffer, so a failure on land leaves no water lines behind,
// and the line counts tested are those of the buffer on entry.
Status applyWaterLandHaul(entry::EntryBuffer& buffer, const WaterLandEntry& input)
{
    const WaterLandRow* row = waterLandRow(buffer.curQuotaNo);
    if (!row)
        return Status::failure(kOperation, QStringLiteral("quota %1 has no water and land haul").arg(buffer.curQuotaNo));
    // Rounding comes before the test against 1 km: 1.4 rounds to 1 and adds no line, 1.6 rounds to
    // 2 and is priced as 2 km.
    const double water = rounding::whole(num::val(input.water));
    const double land = rounding::whole(num::val(input.land));
    const HaulRule km = kilometreRule();

    std::vector<PlannedLine> planned;
    QString notes;
    if (water > 1) {
        // One test covers both copied lines, 4 and 5, which get the same amount.
        if (buffer.count() < 5)
            return missingLine(5, buffer.count());
        Result<double> coef = haulConsumption(km, row->water, water, input.trunkLine, LineRounding::None);
        if (!coef.ok())
            return coef.status();
        planned.push_back({buffer.code(4), *coef});
        planned.push_back({buffer.code(5), *coef});
        if (input.trunkLine && water > kTrunkLineFrom)
            notes += kTrunkLineNote;
        notes += distanceNote(QStringLiteral("水上运距:"), input.water);
    }
    if (land > 1) {
        if (row->entryLandLine > buffer.count())
            return missingLine(row->entryLandLine, buffer.count());
        Result<double> coef = haulConsumption(km, row->land, land, false, LineRounding::None);
        if (!coef.ok())
            return coef.status();
        planned.push_back({row->entryLandLine > 0 ? buffer.code(row->entryLandLine) : QString(row->landCode), *coef});
        notes += distanceNote(QStringLiteral("陆上运距:"), input.land);
    }
    Status appended = appendAll(buffer, planned);
    if (!appended.ok())
        return appended;
    buffer.appendNote(notes);
    // Set even when neither haul added a line, so the buffer holds the distances of this
    // confirmation and not of an earlier one.
    buffer.waterHaulDistance = num::val(input.water);
    buffer.landHaulDistance = num::val(input.land);
    buffer.haulDistance = water;
    return Status::success();
}

const TowingRule* roundTripTowing(int quota)
{
    for (const RoundTripRow& row : kRoundTripTowing) {
        for (int q : row.quotas) {
            if (q == quota)
                return &row.rule;
        }
    }
    return nullptr;
}

// Each of these quotas also has a row in kRoundTripTowing, so ticking the round trip adds towing
// lines; a haul rule passed along with them is ignored.
bool isRoundTripOnly(int quota)
{
    for (int q : {3413, 3414, 3421, 3424, 3453, 3454, 3457, 3458}) {
        if (q == quota)
            return true;
    }
    return false;
}

const TowingRule* weightTowing(int quota, int weightIndex)
{
    // Quota 3467 has one towing rule for every weight, so the index is not looked at, not even -1.
    // For 3465 and 3466 an index outside 0 to 2 gives null.
    if (quota == 3467)
        return &k3332;
    if (quota != 3465 && quota != 3466)
        return nullptr;
    switch (weightIndex) {
    case 0: return &k3329;
    case 1: return &k3330;
    case kHeaviestWeight: return &k3331;
    default: return nullptr;
    }
}

Status applyRoundTripTowing(entry::EntryBuffer& buffer, const entry::QuotaBook& book,
                            const std::optional<HaulRule>& rule, const TowingEntry& input)
{
    const int quota = buffer.curQuotaNo;
    // The copy is needed because the towing lines may go in and the haul fail afterwards; the
    // caller's buffer must then show neither.
    entry::EntryBuffer work = buffer;
    if (input.roundTrip) {
        if (const TowingRule* towing = roundTripTowing(quota)) {
            Status towed = appendTowing(work, book, *towing, input.towingDistance);
            if (!towed.ok())
                return towed;
        }
        // Outside the inner test: a quota without a towing row still gets the note, just no lines.
        work.appendNote(kRoundTripNote);
    }
    if (rule && !isRoundTripOnly(quota)) {
        Status hauled = applyEntryHaul(work, *rule, input.haul, kTrunkLineHaul);
        if (!hauled.ok())
            return hauled;
    }
    buffer = std::move(work);
    return Status::success();
}

Status applyWeightTowing(entry::EntryBuffer& buffer, const entry::QuotaBook& book,
                         const std::optional<HaulRule>& rule, const TowingEntry& input)
{
    const int quota = buffer.curQuotaNo;
    // Other quotas succeed unchanged, whatever was ticked or typed.
    if (!weightTowingApplies(quota))
        return Status::success();
    entry::EntryBuffer work = buffer;
    if (input.roundTrip) {
        if (const TowingRule* towing = weightTowing(quota, input.weightIndex)) {
            // The heaviest members are towed by the towing quota's own means:
            // the quota's line 5 no longer counts.
            if (quota != 3467 && input.weightIndex == kHeaviestWeight) {
                if (work.count() < 5)
                    return missingLine(5, work.count());
                work.setCoef(5, 0);
            }
            Status towed = appendTowing(work, book, *towing, input.towingDistance);
            if (!towed.ok())
                return towed;
        }
        work.appendNote(kRoundTripNote);
    }
    if (rule) {
        // This style has no cut-off, so 1 km or less is still raised to the base and noted, unlike
        // in applyRoundTripTowing.
        Status hauled = applyEntryHaul(work, *rule, input.haul, kWeightTowingHaul);
        if (!hauled.ok())
            return hauled;
    }
    buffer = std::move(work);
    return Status::success();
}

} // namespace haul
