/*
 * Changes the haul distance of a written table: the old haul lines are removed, new ones computed
 * and appended, and the name rewritten. adjustTableHaul picks fixedHaul, transferHaul or ruleHaul
 * by quota number, while adjustWaterLandTable builds its three lines itself. Both run their work
 * inside rewriteTable, which re-prices the table afterwards. Whatever is wanted from the old haul
 * lines has to be captured before deleteLinesOfKind, which erases them from the vector in memory
 * too. The two open functions fill the dialogs from the name or note an adjustment has written.
 */
#include "adjust/haultables.h"

#include "adjust/bookrows.h"
#include "adjust/rebarrule.h"
#include "common/database.h"
#include "common/numtext.h"
#include "common/resourcecodes.h"
#include "common/rounding.h"
#include "common/textlimits.h"
#include "estimate/entrybuffer.h"
#include "estimate/pricing.h"
#include "estimate/quotabooks.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

namespace haul {

namespace {

const QString kHaulOperation = QStringLiteral("调整运距");
const QString kWaterLandOperation = QStringLiteral("调整水上陆上运距");
// A key without a value: the note is just ",长江干线", and finding it in the name is what ticks the
// box again in openTableHaul.
const QString kTrunkLineKey = QStringLiteral("长江干线");

const StoredLine* firstWithCode(const std::vector<StoredLine>& lines, const QString& code)
{
    const auto found = std::find_if(lines.begin(), lines.end(), [&code](const StoredLine& l) { return l.code == code; });
    // The pointer leads into the caller's vector and holds only until that vector changes.
    return found == lines.end() ? nullptr : &*found;
}

const StoredLine* lastWithCode(const std::vector<StoredLine>& lines, const QString& code)
{
    const auto found =
        std::find_if(lines.rbegin(), lines.rend(), [&code](const StoredLine& l) { return l.code == code; });
    return found == lines.rend() ? nullptr : &*found;
}

NewLine haulLine(const QString& code, double de, const std::array<double, 3>& prices, int wh, int ljsx)
{
    NewLine line;
    line.code = code;
    line.de = de;
    line.prices = prices;
    line.wh = wh;
    line.delx = entry::kKindHaul;
    line.ljsx = ljsx;
    return line;
}

// Quota 3532: each fixed code takes the prices of its line, matched in the
// fixed order, so that line k's capture begins after line k - 1's. Old haul
// lines go; at more than 30 km the eight lines come back for the km beyond.
Status fixedHaul(const QSqlDatabase& project, int gjbxh, double d, std::vector<StoredLine>& lines,
                 std::vector<NewLine>& added)
{
    constexpr size_t kCount = std::size(kFixedHaulLines);
    std::array<std::array<double, 3>, kCount> prices{};
    std::array<int, kCount> offshore{};
    size_t k = 0;
    // One pass with one cursor: a line is compared only with the code next in turn. If that code
    // does not appear, k stops there, and it and the codes after it keep price 0. With fixed order
    // A, B, C and stored lines A, C, only A is captured.
    for (const StoredLine& line : lines) {
        if (k < kCount && line.code == kFixedHaulLines[k].code) {
            prices[k] = line.prices;
            offshore[k] = line.wh;
            ++k;
        }
    }
    Status deleted = deleteLinesOfKind(project, gjbxh, entry::kKindHaul, lines);
    if (!deleted.ok())
        return deleted;
    if (d <= kFixedHaulBase)
        return Status::success();
    // Read after the deletion, so numbering goes on from the lines that stay: after 7 the eight
    // lines get 8 to 15.
    const int last = lastRunningNumber(lines);
    // The km beyond 30 keep their decimals here instead of counting whole: 42.5 km gives 12.5, and
    // a perKm of 0.012 then makes 0.15.
    const double beyond = rounding::cents(d - kFixedHaulBase);
    for (size_t i = 0; i < kCount; ++i)
        added.push_back(haulLine(QString(kFixedHaulLines[i].code), rounding::mills(kFixedHaulLines[i].perKm * beyond),
                                 prices[i], offshore[i], last + static_cast<int>(i) + 1));
    return Status::success();
}

// Quotas 3131..3169: one line of the table's last code, the `dy` amount per
// km beyond the first. Its base price comes from the last deleted haul
// line's code among the remaining lines, else from the base-price library.
Status transferHaul(const TableJob& job, int quota, double d, const QString& lastCode,
                    const std::optional<QString>& lastHaulCode, const std::vector<StoredLine>& lines,
                    std::vector<NewLine>& added, std::vector<QString>& appendedCodes)
{
    // The haul lines are already gone from `lines`, so this finds an ordinary line that shares the
    // last haul line's code, or null when there is none.
    const StoredLine* captured = lastHaulCode ? firstWithCode(lines, *lastHaulCode) : nullptr;
    if (d <= 1)
        return Status::success();
    // Tells adjustTableHaul which code's market and comparison prices to replace from the table's
    // own lines.
    appendedCodes = {lastCode};
    Result<adjust::TransferHaul> row = adjust::requireTransferHaul(job.sources.quotaBook, quota);
    if (!row.ok())
        return row.status();
    std::array<double, 3> prices{};
    int wh = 0;
    if (captured) {
        prices = captured->prices;
        wh = captured->wh;
    }
    // Covers both no captured line and a captured one whose base price is 0; the library is asked
    // for the code being written.
    if (prices[0] == 0) {
        Result<std::optional<entry::BasePriceRow>> base = priceFiles(job.sources).basePriceRow(lastCode);
        if (!base.ok())
            return base.status();
        if (!base->has_value())
            return Status::failure(kHaulOperation, QStringLiteral("%1 not in nhcl").arg(lastCode))
                .withUserText(QStringLiteral("基价库%1中没有工料机“%2”，无法计算运距。")
                                  .arg(job.sources.basePriceFile, lastCode));
        prices[0] = (*base)->price.toDouble();
    }
    // The first km is not charged and the rest counts in whole km: 4.6 km leaves 3.6, rounded to
    // 4, so a perKm of 0.25 gives 1.
    const double de = rounding::mills(row->perKm * rounding::whole(d - 1));
    added.push_back(haulLine(lastCode, de, prices, wh, lastRunningNumber(lines) + 1));
    return Status::success();
}

// Every other quota: one line per rule pair whose quota line's code the table
// holds, priced as the first line of that code.
Status ruleHaul(const TableJob& job, int quota, bool offshore, const HaulRule& rule, double d, bool trunkLine,
                const std::vector<StoredLine>& lines, std::vector<NewLine>& added,
                std::vector<QString>& appendedCodes)
{
    if (rule.pairs.empty())
        return Status::success();
    Result<std::vector<entry::QuotaLine>> quotaLines =
        entry::QuotaBook(entry::QuotaSource::Standard, job.sources.quotaBook).lines(quota, entry::kBookLines);
    if (!quotaLines.ok())
        return quotaLines.status();
    const int last = lastRunningNumber(lines);
    int n = 1;
    for (const HaulPair& pair : rule.pairs) {
        // Pair lines count from 1 and readHaulRule has refused lower ones, so only the upper end
        // is tested. A line the quota does not have gives an empty code.
        QString code = pair.line <= static_cast<int>(quotaLines->size())
            ? (*quotaLines)[static_cast<size_t>(pair.line - 1)].code
            : QString();
        // The swap has to come before the lookup, so that an offshore table is searched for, and
        // priced by, the large tug.
        if (offshore && code == codes::smallTug)
            code = codes::largeTug;
        appendedCodes.push_back(code);
        const StoredLine* own = firstWithCode(lines, code);
        if (!own)
            continue;
        Result<double> de = haulConsumption(rule, pair.increment, d, trunkLine, LineRounding::Terms);
        if (!de.ok())
            return de.status();
        std::array<double, 3> prices{};
        // Only the base price lasts: adjustTableHaul overwrites the other two from the last line
        // of this code, which exists because `own` does.
        for (size_t p = 0; p < 3; ++p)
            prices[p] = rounding::cents(own->prices[p]);
        added.push_back(haulLine(code, *de, prices, own->wh, last + n));
        // Advances only for a line written, so numbers have no gap: after 12, with the second of
        // three pairs not in the table, the lines get 13 and 14.
        ++n;
    }
    return Status::success();
}

} // namespace

Result<TableHaulForm> openTableHaul(const QSqlDatabase& quotaBook, int quotaNo, const QString& name)
{
    TableHaulForm form;
    // This quota is handled without a yj row, so its unit and base text are set here.
    if (quotaNo == kFixedHaulQuota) {
        form.unit = QStringLiteral("km");
        form.baseLine = QStringLiteral("本定额基本运距：30km");
        form.trunkAvailable = false;
    } else {
        Result<HaulRule> rule = requireHaulRule(quotaBook, quotaNo);
        if (!rule.ok())
            return rule.status();
        form.unit = rule->unit.trimmed();
        form.trunkAvailable = trunkLineApplies(*rule);
        form.baseLine = QStringLiteral("本定额基本运距：") + QString::number(rule->base) + form.unit;
    }
    form.distance = distanceInName(name, form.unit);
    // The table opens as it was entered: a trunk-line haul keeps its rule
    // unless the box is cleared.
    form.trunkLine = form.trunkAvailable && name.contains(kTrunkLineKey);
    return form;
}

Status checkDistanceText(const QString& text)
{
    const QString trimmed = text.trimmed();
    // The reason for a refusal comes from readTyped and reaches the user unchanged; the technical
    // text quotes at most 40 characters of the entry.
    const num::Typed typed = num::readTyped(
        trimmed, num::Field::between(QStringLiteral("运距"), 0, num::kLongestDistance).keptAsTyped(textlimits::kNumberText));
    if (typed)
        return Status::success();
    return Status::failure(kHaulOperation, QStringLiteral("the distance \"%1\" is refused").arg(trimmed.left(40)))
        .withUserText(typed.refusal);
}

Result<QString> adjustTableHaul(TableJob& job, int gjbxh, const TableHaulInput& input)
{
    // Checked before rewriteTable, so refused text neither opens a transaction nor marks results
    // stale.
    if (Status checked = checkDistanceText(input.distanceText); !checked.ok())
        return checked;
    const QSqlDatabase& project = job.sources.project;
    QString newName;
    Status done = rewriteTable(job, gjbxh, kHaulOperation, [&]() -> Status {
        Result<TableRow> table = readTableRow(project, gjbxh);
        if (!table.ok())
            return table.status();
        Result<std::vector<StoredLine>> read = readLines(project, gjbxh);
        if (!read.ok())
            return read.status();
        std::vector<StoredLine>& lines = *read;
        const int quota = table->debh;
        double d = num::val(input.distanceText);
        std::vector<NewLine> added;
        std::vector<QString> appendedCodes;
        QString unit = QStringLiteral("km");
        bool trunkApplied = false;

        if (quota == kFixedHaulQuota) {
            Status fixed = fixedHaul(project, gjbxh, d, lines, added);
            if (!fixed.ok())
                return fixed;
        } else {
            // Transfer quotas need this row too: their unit and lowest distance come from it,
            // though their amount does not.
            Result<HaulRule> rule = requireHaulRule(job.sources.quotaBook, quota);
            if (!rule.ok())
                return rule.status();
            const HaulRule& r = *rule;
            unit = r.unit;
            // A distance below the base counts as the base: 0.5 at base 1 becomes 1, and ruleHaul
            // then writes its lines with amount 0 instead of a negative one. The name still gets
            // the text as typed.
            d = std::max(d, static_cast<double>(r.base));
            // Both codes must be read before the deletion, because the table's last line may
            // itself be a haul line.
            const QString lastCode = lines.empty() ? QString() : lines.back().code;
            std::optional<QString> lastHaulCode;
            for (const StoredLine& line : lines) {
                if (line.delx == entry::kKindHaul)
                    lastHaulCode = line.code;
            }
            Status deleted = deleteLinesOfKind(project, gjbxh, entry::kKindHaul, lines);
            if (!deleted.ok())
                return deleted;
            Status appended = isTransferHaulQuota(quota)
                ? transferHaul(job, quota, d, lastCode, lastHaulCode, lines, added, appendedCodes)
                : ruleHaul(job, quota, table->wh == 1, r, d, input.trunkLine, lines, added, appendedCodes);
            if (!appended.ok())
                return appended;
            // Mirrors the test in haulConsumption on the same clamped d; change them together, or
            // name and amounts disagree. Transfer quotas ignore the tick and so get no note.
            trunkApplied = input.trunkLine && !isTransferHaulQuota(quota) && trunkLineApplies(r) && d > kTrunkLineFrom;
        }

        // A haul line of a rule code costs, at market and comparison price,
        // what the table's own (last) line of that code costs.
        for (NewLine& line : added) {
            // For the fixed quota this list is empty, so its lines keep the prices fixedHaul
            // captured.
            if (std::find(appendedCodes.begin(), appendedCodes.end(), line.code) == appendedCodes.end())
                continue;
            // `lines` holds no haul lines by now and the new ones are still in `added`, so the
            // price comes from an ordinary line of the table.
            if (const StoredLine* own = lastWithCode(lines, line.code)) {
                line.prices[1] = own->prices[1];
                line.prices[2] = own->prices[2];
            }
        }
        Status inserted = insertLines(project, gjbxh, added);
        if (!inserted.ok())
            return inserted;
        // The name says the rule the lines were priced by: the trunk-line note
        // stands before the distance, as quota entry writes it, only while the
        // rule applies.
        QString name = withDistanceNote(removeNameNote(table->demc, kTrunkLineKey), input.distanceText.trimmed(), unit);
        if (trunkApplied) {
            // The note goes in front of the comma: "A,运距:80km" becomes "A,长江干线,运距:80km". A name
            // that begins with the distance note has no such comma, and the trunk-line note then
            // goes to the end.
            const qsizetype at = name.indexOf(QStringLiteral(",运距:"));
            name.insert(at < 0 ? name.size() : at, QLatin1Char(',') + kTrunkLineKey);
        }
        newName = num::cutToWidth(name, textlimits::kTableName);
        return writeNameAndNote(project, gjbxh, newName);
    });
    if (!done.ok())
        return done;
    // Set after the commit, so memory does not show a name the file did not take. The index is in
    // range, as rewriteTable fails for other numbers.
    job.pricing.tables[static_cast<size_t>(gjbxh - 1)].demc = newName;
    return newName;
}

WaterLandForm openWaterLandTable(const TableRow& table)
{
    // This is the note adjustWaterLandTable writes to yl1, such as "Y5,F3" for 5 km by water and 3
    // km by land.
    const rebar::NoteValues note = rebar::readNote(table.yl1);
    return {note.first, note.second};
}

Result<QString> adjustWaterLandTable(TableJob& job, int gjbxh, const WaterLandEntry& input)
{
    const QSqlDatabase& project = job.sources.project;
    QString newName;
    Status done = rewriteTable(job, gjbxh, kWaterLandOperation, [&]() -> Status {
        Result<TableRow> table = readTableRow(project, gjbxh);
        if (!table.ok())
            return table.status();
        const WaterLandRow* row = waterLandRow(table->debh);
        if (!row)
            return Status::failure(kWaterLandOperation, QStringLiteral("quota %1 has no water and land haul").arg(table->debh))
                .withUserText(QStringLiteral("定额%1没有水上、陆上运距，不能调整。").arg(table->debh));
        // A distance of 1 km or less counts as the first km; the lines are
        // written whatever the distances, with 0 at 1 km.
        const auto wholeKm = [](const QString& text) { return rounding::whole(std::max(num::val(text), 1.0)); };
        // "0.4" becomes 1 km, which is 0 steps by kilometreRule; "3.6" becomes 4 km, which is 3
        // steps.
        const double water = wholeKm(input.water);
        const double land = wholeKm(input.land);
        const bool offshore = table->wh == 1;
        const QString codes[3] = {QString(kWaterCode1), QString(waterCode2(offshore)), QString(row->landCode)};

        Result<std::vector<StoredLine>> read = readLines(project, gjbxh);
        if (!read.ok())
            return read.status();
        std::vector<StoredLine>& lines = *read;
        // The codes are matched in order: the first line of the first water
        // code, then the first later line of the second, then of the land code.
        std::array<std::array<double, 3>, 3> prices{};
        size_t k = 0;
        for (const StoredLine& line : lines) {
            // As in fixedHaul, a code that is not found stops the matching, and it and the codes
            // after it keep price 0.
            if (k < 3 && line.code == codes[k])
                prices[k++] = line.prices;
        }
        Status deleted = deleteLinesOfKind(project, gjbxh, entry::kKindHaul, lines);
        if (!deleted.ok())
            return deleted;

        const HaulRule km = kilometreRule();
        // The tick counts for the water distance alone; land is passed false below. An increment
        // of 0.02 at 5 km gives 4 steps and 0.08, and that one amount goes to both water lines.
        Result<double> waterDe = haulConsumption(km, row->water, water, input.trunkLine, LineRounding::WholeLine);
        if (!waterDe.ok())
            return waterDe.status();
        Result<double> landDe = haulConsumption(km, row->land, land, false, LineRounding::WholeLine);
        if (!landDe.ok())
            return landDe.status();
        const int last = lastRunningNumber(lines);
        const double amounts[3] = {*waterDe, *waterDe, *landDe};
        std::vector<NewLine> added;
        // The offshore mark is taken from the table, not from the old lines as in fixedHaul.
        for (int j = 0; j < 3; ++j)
            added.push_back(haulLine(codes[j], amounts[j], prices[static_cast<size_t>(j)], offshore ? 1 : 0, last + j + 1));
        Status inserted = insertLines(project, gjbxh, added);
        if (!inserted.ok())
            return inserted;

        const QString waterText = input.water.trimmed();
        const QString landText = input.land.trimmed();
        QString name = replaceNameNote(table->demc, QStringLiteral("水上运距:"),
                                       QStringLiteral(",水上运距:") + waterText + QStringLiteral("km"));
        name = replaceNameNote(name, QStringLiteral("陆上运距:"), QStringLiteral(",陆上运距:") + landText + QStringLiteral("km"));
        // The note follows the tick alone, whatever the distance; clearing the box takes out a
        // note left by an earlier adjustment.
        name = input.trunkLine ? replaceNameNote(name, kTrunkLineKey, QLatin1Char(',') + kTrunkLineKey)
                               : removeNameNote(name, kTrunkLineKey);
        newName = num::cutToWidth(name, textlimits::kTableName);
        // Name and note both take the typed texts, trimmed but not rounded, so the note keeps what
        // was entered and not the whole km used for the amounts.
        return writeNameAndNote(project, gjbxh, newName, QStringLiteral("Y") + waterText + QStringLiteral(",F") + landText);
    });
    if (!done.ok())
        return done;
    job.pricing.tables[static_cast<size_t>(gjbxh - 1)].demc = newName;
    return newName;
}

} // namespace haul
