/*
 * Turns the typed boxes of the earthwork dialogs into edits of the entry buffer: amounts are
 * raised or scaled, material lines replaced, haul lines appended and the item name extended. The
 * rules keep no state between calls. Two pairs of rules share a body, applyFill and applyFillHaul,
 * and differ only in the arguments they pass. Hauls are priced by applyQuotaHaul from the rule in
 * the quota book; applyXsxz1 edits the buffer before that call, so a failed haul can leave a
 * buffer that must be dropped.
 */
#include "adjust/earthwork.h"

#include "adjust/haulentry.h"
#include "adjust/lineops.h"
#include "common/numtext.h"
#include "common/rounding.h"

namespace adjust {

namespace {

// The part of the bank-slope name after the height, by quota.
QString slopeNameTail(int quota)
{
    // The tail starts with the unit because it follows the typed height directly: height 3 on
    // quota 1013 gives "岸坡高:3" + "m,土类:Ⅰ、Ⅱ,土厚>0.5m".
    switch (quota) {
    case 1012: return QStringLiteral("m,土类:Ⅰ、Ⅱ,土厚≤0.5m");
    case 1013: return QStringLiteral("m,土类:Ⅰ、Ⅱ,土厚>0.5m");
    case 1014: return QStringLiteral("m,土类:III、IV,土厚≤0.5m");
    case 1015: return QStringLiteral("m,土类:III、IV,土厚>0.5m");
    default: return QStringLiteral("m");
    }
}

constexpr double kSlopeRisePerMetre = 1.94;
constexpr double kSlopeBaseHeight = 2;

struct FillLine {
    const char* code;
    double amount;
    const char* note;
};

// Line 2 of each fill material; sand keeps the quota's own line.
const FillLine* fillLine(FillMaterial material)
{
    // Static, because the caller receives a pointer that has to outlive this call.
    static const FillLine soil{" 5-  1- 1", 135, ",土"};
    static const FillLine hillSoil{" 5-  3- 1", 125, ",山皮土"};
    static const FillLine sandGravel{" 5- 18- 1", 120, ",砂夹石"};
    switch (material) {
    case FillMaterial::Soil: return &soil;
    case FillMaterial::HillSoil: return &hillSoil;
    case FillMaterial::SandGravel: return &sandGravel;
    case FillMaterial::Sand: break;
    }
    return nullptr;
}

Status applyFill(entry::EntryBuffer& buffer, FillMaterial material, bool withNote)
{
    const FillLine* line = fillLine(material);
    if (!line)
        return Status::success();
    buffer.setCode(2, QString::fromLatin1(line->code));
    buffer.setCoef(2, line->amount);
    if (withNote)
        buffer.appendNote(QString::fromUtf8(line->note));
    return Status::success();
}

// xsxz104 and xsxz105: the haul lines for every distance, then the sand (and
// woven bags), then the note with the box's unit.
Status applyFillHaul(entry::EntryBuffer& buffer, const QSqlDatabase& book, const FillHaulInput& input,
                     const QString& unit, bool wovenBagsOffered)
{
    // Every distance counts; the note comes after the fill lines.
    const haul::EntryHaulStyle style{std::nullopt, false, true, true, false};
    Status status = haul::applyQuotaHaul(buffer, book, {input.distance}, style);
    if (!status.ok())
        return status;
    if (input.sand) {
        buffer.setCode(2, QStringLiteral(" 5-  6- 1"));
        buffer.setCoef(2, 125);
    }
    if (wovenBagsOffered && input.wovenBags && buffer.curQuotaNo == 1285) {
        buffer.setCode(3, QStringLiteral(" 7- 29- 1"));
        buffer.setCoef(3, 3300);
    }
    // Written for every successful call, also at or below the base distance, where the haul itself
    // adds no lines.
    buffer.appendNote(QStringLiteral(",运距:") + input.distance.trimmed() + unit);
    return Status::success();
}

} // namespace

Status applyXsxz1(entry::EntryBuffer& buffer, const QSqlDatabase& book, const Xsxz1Input& input)
{
    const double h = num::val(input.height);
    if (h > kSlopeBaseHeight) {
        buffer.setCoef(1, rounding::cents((h - kSlopeBaseHeight) * kSlopeRisePerMetre + buffer.coef(1)));
        buffer.curItemName = QStringLiteral("人力挖岸坡土方,岸坡高:") + input.height + slopeNameTail(buffer.curQuotaNo);
    }
    // Every distance counts; only one beyond the base gets the note, with the
    // typed text and the rule's unit.
    const haul::EntryHaulStyle style{std::nullopt, false, true, false};
    return haul::applyQuotaHaul(buffer, book, {input.distance}, style);
}

PushIncrements xsxz102Increments(int quota)
{
    // Quotas between the ranges, such as 1224 or 1227, get zero increments.
    if (quota >= 1222 && quota <= 1223)
        return {0.06, 0.26};
    if (quota >= 1225 && quota <= 1226)
        return {0.04, 0.01};
    if ((quota >= 1228 && quota <= 1229) || (quota >= 1231 && quota <= 1232))
        return {0.02, 0.07};
    return {};
}

Status applyXsxz102(entry::EntryBuffer& buffer, const Xsxz102Input& input)
{
    const double d = num::val(input.distance);
    if (d > 30) {
        const double s = (d - 30) / 10;
        const PushIncrements a = xsxz102Increments(buffer.curQuotaNo);
        buffer.setCoef(1, rounding::mills(buffer.coef(1) + s * a.line1));
        buffer.setCoef(2, rounding::mills(buffer.coef(2) + s * a.line2));
    }
    // The factors come after the distance increments and so scale them too. With both boxes
    // ticked, 1.25 applies to the already rounded result of 0.8.
    if (input.looseFill) {
        multiplyLines(buffer, 1, 2, 0.8, Rounding::Format);
        buffer.appendNote(QStringLiteral(",推填松土"));
    }
    if (input.thinLayer) {
        multiplyLines(buffer, 1, 2, 1.25, Rounding::Format);
        buffer.appendNote(QStringLiteral(",厚度小于30CM"));
    }
    buffer.appendNote(QStringLiteral(",推土距离:") + input.distance.trimmed() + QStringLiteral("m"));
    return Status::success();
}

Status applyXsxz103(entry::EntryBuffer& buffer, FillMaterial material)
{
    return applyFill(buffer, material, false);
}

Status applyXsxz209(entry::EntryBuffer& buffer, FillMaterial material)
{
    return applyFill(buffer, material, true);
}

Status applyXsxz104(entry::EntryBuffer& buffer, const QSqlDatabase& book, const FillHaulInput& input)
{
    return applyFillHaul(buffer, book, input, QStringLiteral("m"), true);
}

Status applyXsxz105(entry::EntryBuffer& buffer, const QSqlDatabase& book, const FillHaulInput& input)
{
    return applyFillHaul(buffer, book, input, QStringLiteral("km"), false);
}

} // namespace adjust
