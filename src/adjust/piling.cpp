/*
 * Applies the pile-driving choices to the line amounts of the quota in an entry buffer. The quota
 * number selects line ranges from fixed tables; pile type and approach factors multiply those
 * lines in place, and the soil choice then overwrites them from a row of the quota book. Because
 * of that overwrite the earlier factors are handed on to the soil step, which must follow them.
 * The long follower's lines are appended after this, and the haul of the piles comes last. A
 * failing step returns its status at once, and the edits made before it stay in the buffer.
 */
#include "adjust/piling.h"

#include "adjust/bookrows.h"
#include "adjust/haulentry.h"
#include "common/numtext.h"
#include "common/rounding.h"

#include <initializer_list>
#include <set>
#include <utility>
#include <vector>

namespace adjust {

namespace {

using Span = std::pair<int, int>;

bool inSpans(int q, std::initializer_list<Span> spans)
{
    for (const Span& s : spans) {
        if (q >= s.first && q <= s.second)
            return true;
    }
    return false;
}

// One group may cover several separate runs of quotas. The group's values are listed in field
// order: number, ranges, pile type offered, rounding for the pile type, rounding for the approach.
struct GroupRow {
    std::vector<Span> quotas;
    PileGroup group;
};

// Short names that keep the group table below readable; the two roundings differ from group to
// group, so a new row must state both.
constexpr Rounding F = Rounding::Format;
constexpr Rounding R = Rounding::Even;

// xsxz201's thirteen quota groups.
const std::vector<GroupRow>& pileGroups()
{
    static const std::vector<GroupRow> groups = {
        {{{2001, 2009}, {2022, 2030}, {2052, 2069}, {2079, 2087}, {2112, 2120}, {2175, 2195}}, {1, {8, 21}, true, F, F}},
        {{{2010, 2015}, {2211, 2216}, {2223, 2228}}, {2, {8, 22}, true, F, F}},
        {{{2016, 2021}, {2040, 2051}, {2070, 2078}, {2097, 2111}, {2130, 2144}, {2196, 2210}, {2217, 2222}},
         {3, {8, 23}, true, F, F}},
        {{{2031, 2039}, {2088, 2096}, {2121, 2129}}, {4, {8, 26}, true, F, R}},
        {{{2145, 2174}}, {5, {10, 22}, false, F, R}},
        {{{2229, 2237}}, {6, {15, 26}, false, F, R}},
        {{{2238, 2245}}, {7, {13, 29}, true, R, R}},
        {{{2246, 2275}}, {8, {16, 32}, false, F, R}},
        {{{2276, 2284}}, {9, {14, 29}, false, F, R}},
        {{{2285, 2293}}, {10, {12, 24}, false, F, R}},
        {{{2294, 2302}}, {11, {7, 19}, true, R, R}},
        {{{2305, 2310}}, {12, {15, 31}, true, R, R}},
        {{{2311, 2313}}, {13, {10, 25}, true, R, R}},
    };
    return groups;
}

// The first quotas of xsxz201's soil triples: a, a + 1, a + 2 share the
// table of a (first-class soil) and the group's factor ranges.
bool isTripleStart(int a)
{
    // Triples run in steps of three from 2001 and again from 2246, and 2311 starts one alone. The
    // upper limits are starts too: 2235 covers 2235-2237 and 2300 covers 2300-2302.
    return (a >= 2001 && a <= 2235 && (a - 2001) % 3 == 0) || (a >= 2246 && a <= 2300 && (a - 2246) % 3 == 0)
        || a == 2311;
}

// xsxz202: the factor ranges of the raking coefficient by quota.
struct RangeRow {
    Span quotas;
    FactorRanges ranges;
};
// These rows serve the raking factor alone. Quotas 2378-2401 and 2450-2467 have no row here, which
// agrees with the pile type being disabled for them in xsxz202Form.
const std::vector<RangeRow>& rakingRanges()
{
    static const std::vector<RangeRow> rows = {
        {{2318, 2329}, {6, 13}}, {{2330, 2341}, {6, 15}}, {{2342, 2359}, {7, 14}},
        {{2360, 2377}, {7, 16}}, {{2402, 2425}, {6, 13}}, {{2426, 2449}, {6, 15}},
    };
    return rows;
}

// xsxz202: the soil tables of the odd quotas (2459 has none).
const std::vector<RangeRow>& soilRanges202()
{
    // The spans also contain even quotas, so a caller must test for an odd number first, as
    // xsxz202Form does.
    static const std::vector<RangeRow> rows = {
        {{2319, 2329}, {6, 13}},  {{2331, 2341}, {6, 15}},  {{2343, 2359}, {7, 14}}, {{2361, 2377}, {7, 16}},
        {{2379, 2383}, {8, 16}},  {{2385, 2389}, {8, 15}},  {{2391, 2401}, {8, 17}}, {{2403, 2425}, {6, 13}},
        {{2427, 2449}, {6, 15}},  {{2451, 2457}, {10, 18}}, {{2461, 2467}, {13, 18}},
    };
    return rows;
}

// The first row that holds the quota wins; an empty result means that no range applies, which
// callers take as "not offered".
std::optional<FactorRanges> findRanges(const std::vector<RangeRow>& rows, int q)
{
    for (const RangeRow& row : rows) {
        if (q >= row.quotas.first && q <= row.quotas.second)
            return row.ranges;
    }
    return std::nullopt;
}

// What one soil option means for the replacement: the multiplier, whether the row of the quota
// before is read instead of the quota's own, and the text added to the note.
struct SoilFactor {
    double factor = 1;
    bool baseTable = false;
    const char* note = "";
};

SoilFactor soilFactor(SoilOption option)
{
    switch (option) {
    case SoilOption::BaseTable: return {1.2, true, ",一*1.2"};
    case SoilOption::Own122: return {1.22, false, ",*1.22"};
    case SoilOption::Own141: return {1.41, false, ",*1.41"};
    case SoilOption::Own0864: return {0.864, false, ",*0.864"};
    case SoilOption::None: break;
    }
    // None ends here with the neutral values: factor 1, the quota's own row and an empty note.
    return {};
}

// The soil-layer replacement: the factor ranges take the book row of the
// base table (the quota below) or of the quota itself, times the soil factor
// and the running pile-type and approach factors, rounded once. Line 2 takes
// the row's amount; line end1 + 1 keeps the quota's own.
Status replaceFromSoilTable(entry::EntryBuffer& buffer, const QSqlDatabase& book, FactorRanges ranges,
                            SoilOption option, double pileTypeFactor, double approachFactor)
{
    const SoilFactor soil = soilFactor(option);
    // BaseTable is let through for the second quota of a triple or pair, so one less is its first:
    // quota 2002 reads the row of 2001.
    const int source = soil.baseTable ? buffer.curQuotaNo - 1 : buffer.curQuotaNo;
    Result<std::vector<double>> row = requireConsumptionRow(book, source);
    if (!row.ok())
        return row.status();
    // The index into the row equals the line number, so element 0 is not used. A row shorter than
    // the ranges gives 0 for the lines it lacks.
    const auto field = [&](int i) { return i < static_cast<int>(row->size()) ? (*row)[static_cast<size_t>(i)] : 0.0; };
    for (int i = 1; i <= ranges.end2; ++i) {
        if (i == ranges.end1 + 1)
            continue;
        if (i == 2)
            buffer.setCoef(2, field(2));
        else
            buffer.setCoef(i, rounding::mills(field(i) * soil.factor * pileTypeFactor * approachFactor));
    }
    if (soil.baseTable && ranges.end2 >= 1)
        buffer.setCoef(ranges.end2 + 1, field(ranges.end2 + 1));
    buffer.appendNote(QString::fromUtf8(soil.note));
    return Status::success();
}

// The ships a long follower adds at 0.65: codes of groups "60-  1" to
// "60-  2", and "60-  6" up to "60-  6-11", compared as texts.
bool followerShip(const QString& code)
{
    // Codes are padded with blanks, and a blank sorts before a digit, so the text order follows
    // the numbers: "60-  6- 9" lies before "60-  6-11", and group "60- 10" falls outside both
    // bands.
    const QString group = code.left(6);
    return (group >= QLatin1String("60-  1") && group <= QLatin1String("60-  2"))
        || (group >= QLatin1String("60-  6") && code <= QLatin1String("60-  6-11"));
}

Status appendLongFollower(entry::EntryBuffer& buffer)
{
    std::set<int> added;
    Status status = buffer.appendLine(QStringLiteral("50-  1- 1"), 8.8);
    added.insert(buffer.count());
    for (int i = 2; i <= 31 && status.ok(); ++i) {
        const QString code = buffer.code(i);
        if (code.trimmed().isEmpty())
            break;
        // A ship whose amount is 0 at this point brings no follower line, so the test depends on
        // the amounts the earlier steps left.
        if (buffer.coef(i) != 0 && !added.count(i) && followerShip(code)) {
            status = buffer.appendLine(code, 0.65);
            added.insert(buffer.count());
        }
    }
    if (status.ok())
        status = buffer.appendLine(QStringLiteral("70- 11- 1"), 115.5);
    if (status.ok())
        buffer.appendNote(QStringLiteral(",长替打"));
    return status;
}

} // namespace

void multiplyFactorRanges(entry::EntryBuffer& buffer, FactorRanges ranges, double f, Rounding rounding)
{
    multiplyLines(buffer, 1, 1, f, rounding);
    multiplyLines(buffer, 3, ranges.end1, f, rounding);
    multiplyLines(buffer, ranges.end1 + 2, ranges.end2, f, rounding);
}

std::optional<PileGroup> xsxz201Group(int quota)
{
    for (const GroupRow& row : pileGroups()) {
        for (const Span& s : row.quotas) {
            if (quota >= s.first && quota <= s.second)
                return row.group;
        }
    }
    return std::nullopt;
}

Xsxz201Form xsxz201Form(int quota)
{
    Xsxz201Form form;
    form.pileTypeEnabled = !inSpans(quota, {{2145, 2174}, {2229, 2237}, {2246, 2293}, {2303, 2304}});
    // The position within a triple is found by asking whether the number one or two below starts
    // one. For 2005 the start is 2004, so it is a middle quota; 2006 is the last.
    const bool middle = isTripleStart(quota - 1);
    const bool last = isTripleStart(quota - 2);
    // Quotas outside the triples (2238-2245, 2303-2310) have no soil table to
    // replace from, so the choice is not offered there.
    form.soilChoiceEnabled = middle || last;
    form.baseOptionsEnabled = middle;
    form.option5Enabled = last;
    if (form.soilChoiceEnabled) {
        if (const std::optional<PileGroup> group = xsxz201Group(quota))
            form.soilRanges = group->ranges;
    }
    return form;
}

Status applyXsxz201(entry::EntryBuffer& buffer, const QSqlDatabase& book, const Xsxz201Input& input)
{
    const int q = buffer.curQuotaNo;
    const std::optional<PileGroup> group = xsxz201Group(q);
    const Xsxz201Form form = xsxz201Form(q);
    double pileTypeFactor = 1;
    double approachFactor = 1;
    // A pile type passed in for a group that does not offer it is treated as straight, so neither
    // its factor nor its note is applied. This also decides the approach factor below.
    const PileType pile = group && group->pileTypeOffered ? input.pile : PileType::Straight;

    if (group && pile != PileType::Straight) {
        struct Coefficient {
            double factor;
            const char* note;
        };
        const Coefficient c = pile == PileType::Raking ? Coefficient{1.23, ",斜桩"}
                            : pile == PileType::Fork   ? Coefficient{1.31, ",叉桩"}
                                                       : Coefficient{1.45, ",墩台式基桩及桥墩桩"};
        multiplyFactorRanges(buffer, group->ranges, c.factor, group->pileTypeRounding);
        buffer.appendNote(QString::fromUtf8(c.note));
        pileTypeFactor = c.factor;
    }

    if (input.longApproach && group) {
        const bool lastGroup = group->number == 13;
        // Raking takes 1.15 in every group, straight takes it except in group 13, and a fork pile
        // takes 1.11. The pier type and a straight pile of group 13 keep 1, but still get the
        // note. Raking with a long approach comes to 1.23 x 1.15 = 1.4145 in the soil step, where
        // the two factors are multiplied together.
        if (pile == PileType::Raking || (pile == PileType::Straight && !lastGroup))
            approachFactor = 1.15;
        else if (pile == PileType::Fork)
            approachFactor = 1.11;
        if (approachFactor != 1)
            multiplyFactorRanges(buffer, group->ranges, approachFactor, group->approachRounding);
        buffer.appendNote(QStringLiteral(",长引桥"));
    }

    if (input.soilChoice && form.soilChoiceEnabled && input.soil != SoilOption::None) {
        // Own0864 belongs to the last quota of a triple, the other options to the middle one. An
        // option that does not fit the quota's place is passed over without an error.
        const bool allowed = input.soil == SoilOption::Own0864 ? form.option5Enabled : form.baseOptionsEnabled;
        if (allowed) {
            Status status = replaceFromSoilTable(buffer, book, form.soilRanges, input.soil, pileTypeFactor, approachFactor);
            if (!status.ok())
                return status;
        }
    }

    // Runs after the factors and the soil step, so that the appended amounts 8.8, 0.65 and 115.5
    // are not multiplied or overwritten where a range reaches past the quota's own lines.
    if (input.longFollower) {
        Status status = appendLongFollower(buffer);
        if (!status.ok())
            return status;
    }

    return haul::applyQuotaHaul(buffer, book, {input.distance, input.yangtze}, haul::kTrunkLineHaul);
}

Xsxz202Form xsxz202Form(int quota)
{
    Xsxz202Form form;
    form.pileTypeEnabled = !inSpans(quota, {{2378, 2401}, {2450, 2467}});
    // Quotas come in pairs of an even number and the odd one after it. An odd quota can take the
    // table of its even neighbour, as 2319 takes that of 2318.
    if (quota % 2 == 1) {
        if (const std::optional<FactorRanges> ranges = findRanges(soilRanges202(), quota)) {
            form.soilChoiceEnabled = true;
            form.soilRanges = *ranges;
        }
    }
    return form;
}

std::optional<FactorRanges> xsxz202PileRanges(int quota)
{
    return findRanges(rakingRanges(), quota);
}

Status applyXsxz202(entry::EntryBuffer& buffer, const QSqlDatabase& book, const Xsxz202Input& input)
{
    const int q = buffer.curQuotaNo;
    double pileTypeFactor = 1;
    const std::optional<FactorRanges> raking = xsxz202PileRanges(q);
    // A quota without raking ranges ignores the choice altogether: no factor, no note, and a
    // running factor of 1 for the soil step.
    if (input.raking && raking) {
        multiplyFactorRanges(buffer, *raking, 1.23, Rounding::Even);
        buffer.appendNote(QStringLiteral(",斜桩"));
        pileTypeFactor = 1.23;
    }
    const Xsxz202Form form = xsxz202Form(q);
    // Own0864 has no place in this dialog and is passed over here. The remaining options go to the
    // shared replacement with an approach factor of 1, as there is no approach choice.
    if (input.soilChoice && form.soilChoiceEnabled && input.soil != SoilOption::None
        && input.soil != SoilOption::Own0864) {
        Status status = replaceFromSoilTable(buffer, book, form.soilRanges, input.soil, pileTypeFactor, 1);
        if (!status.ok())
            return status;
    }
    return haul::applyQuotaHaul(buffer, book, {input.distance}, haul::kTrunkLineHaul, haul::MissingRule::Skipped);
}

} // namespace adjust
