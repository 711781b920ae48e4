/*
 * Applies the ground-treatment dialogs to the entry buffer: surcharge loss material and unloading,
 * vacuum months, and compaction blows and passes. Each rule edits fixed line numbers of the quota
 * first and appends extra lines at the end, so the numbering it relies on holds. Notes are added
 * in the order of the steps. The rules edit the buffer in place and return at the first failed
 * append or haul, leaving earlier edits in it, so a caller must discard the buffer on failure.
 */
#include "adjust/groundwork.h"

#include "adjust/haulentry.h"
#include "adjust/lineops.h"
#include "common/numtext.h"
#include "common/rounding.h"

#include <array>

namespace adjust {

namespace {

struct MaterialLine {
    const char* code;
    const char* note;
};

// Line 2 of each surcharge loss material but hill-skin soil, which the quotas
// already use; the amounts stand in kSurchargeAmounts in the same order.
constexpr std::array<MaterialLine, 4> kSurchargeLines = {{
    {" 5-  1- 1", ",土"},
    {" 5-  6- 1", ",砂"},
    {" 5-117- 1", ",砂石"},
    {" 5- 18- 1", ",砂夹石"},
}};

// Amount of line 2 by quota 2603..2610 and material (土, 砂, 砂石, 砂夹石).
constexpr std::array<std::array<double, 4>, 8> kSurchargeAmounts = {{
    {34, 32, 32, 28},
    {38, 36, 36, 32},
    {43, 41, 41, 36},
    {47, 45, 45, 40},
    {52, 50, 50, 44},
    {57, 54, 54, 48},
    {62, 59, 59, 52},
    {67, 64, 64, 56},
}};

// Lines lowered by unloading, per m3 of reduction per 100 m2 (divided by 100).
struct Reduction {
    int line;
    double factor;
};
// The factors are amounts per 100 units of the unloading box; applyXsxz206 does the division
// before it multiplies.
constexpr std::array<Reduction, 4> kUnloading = {{{1, 2}, {6, 1.23}, {7, 0.42}, {8, 0.26}}};

struct PreloadLine {
    const char* code;
    double amount;
};
constexpr std::array<PreloadLine, 3> kCombinedPreloading = {{
    {" 7- 37- 1", 110},
    {"24- 37- 1", 105},
    {"15- 32- 2", 14},
}};

struct BlowRow {
    int quota;
    PointBlowRates rates;
};
// Sorted by quota for reading only; xsxz208Rates scans the rows and does not depend on the order.
constexpr std::array<BlowRow, 15> kPointBlows = {{
    {2615, {0.75, 0.15}}, {2617, {0.67, 0.14}}, {2619, {0.48, 0.10}}, {2621, {0.33, 0.07}}, {2623, {0.23, 0.05}},
    {2625, {0.96, 0.20}}, {2627, {0.86, 0.18}}, {2629, {0.61, 0.13}}, {2631, {0.42, 0.09}}, {2633, {0.31, 0.06}},
    {2635, {1.47, 0.30}}, {2637, {1.29, 0.27}}, {2639, {0.94, 0.19}}, {2641, {0.64, 0.13}}, {2643, {0.47, 0.10}},
}};

} // namespace

Status applyXsxz206(entry::EntryBuffer& buffer, const QSqlDatabase& book, const Xsxz206Input& input)
{
    const int q = buffer.curQuotaNo;
    if (input.material != SurchargeMaterial::HillSoil) {
        // HillSoil is the first enumerator and has no row, hence the minus 1: Soil is 0 and
        // SandGravel is 3. Reordering SurchargeMaterial means reordering both tables.
        const int m = static_cast<int>(input.material) - 1;
        const MaterialLine& line = kSurchargeLines[static_cast<size_t>(m)];
        buffer.setCode(2, QString::fromLatin1(line.code));
        // Outside the table's quotas only the code changes and the amount stays. Quota 2605 with
        // sand reads row 2, column 1: 41.
        if (q >= 2603 && q <= 2610)
            buffer.setCoef(2, kSurchargeAmounts[static_cast<size_t>(q - 2603)][static_cast<size_t>(m)]);
        if (input.material == SurchargeMaterial::Sand) {
            // The pad line follows the quota's own lines, whatever their count.
            Status status = buffer.appendLine(QStringLiteral(" 3- 22- 1"), 0.03);
            if (!status.ok())
                return status;
        }
        buffer.appendNote(QString::fromUtf8(line.note));
    }
    const double u = num::val(input.unloading);
    if (u > 0) {
        const double r = u / 100;
        for (const Reduction& reduction : kUnloading)
            buffer.setCoef(reduction.line,
                           rounding::mills(buffer.coef(reduction.line) - reduction.factor * r));
        buffer.appendNote(QStringLiteral(",卸载"));
    }
    return haul::applyQuotaHaul(buffer, book, {input.distance}, haul::kTrunkLineHaul);
}

Status applyXsxz207(entry::EntryBuffer& buffer, const Xsxz207Input& input)
{
    const double m = num::val(input.months);
    if (m != 3) {
        const double k = (m - 3) / 0.5;
        buffer.setCoef(1, rounding::millsEven(buffer.coef(1) + 2 * k));
        buffer.setCoef(13, rounding::millsEven(buffer.coef(13) + 5.48 * k));
        buffer.setCoef(14, rounding::millsEven(buffer.coef(14) + 5.48 * k));
        buffer.appendNote(QStringLiteral(",") + input.months + QStringLiteral("月"));
    }
    if (input.combined) {
        // Appended one by one without checking the room first, so a failure can come after some of
        // the lines are in.
        for (const PreloadLine& line : kCombinedPreloading) {
            Status status = buffer.appendLine(QString::fromLatin1(line.code), line.amount);
            if (!status.ok())
                return status;
        }
        buffer.appendNote(QStringLiteral(",联合真空预压"));
    }
    return Status::success();
}

std::optional<PointBlowRates> xsxz208Rates(int quota)
{
    for (const BlowRow& row : kPointBlows) {
        if (row.quota == quota)
            return row.rates;
    }
    return std::nullopt;
}

Status applyXsxz208(entry::EntryBuffer& buffer, const Xsxz208Input& input)
{
    const double blows = num::val(input.pointBlows) - 4;
    if (blows >= 0) {
        if (const std::optional<PointBlowRates> rates = xsxz208Rates(buffer.curQuotaNo)) {
            buffer.setCoef(1, buffer.coef(1) + rounding::millsEven(blows * rates->line1));
            buffer.setCoef(3, buffer.coef(3) + rounding::millsEven(blows * rates->line3));
        }
    }
    buffer.appendNote(QStringLiteral(",击数:") + input.pointBlows.trimmed());

    const double passes = num::val(input.passes) - 1;
    double passFactor = 1;
    if (passes > 0) {
        buffer.setCoef(3, rounding::millsEven(buffer.coef(3) + passes * 0.57));
        buffer.setCoef(4, rounding::millsEven(buffer.coef(4) + passes * 0.04));
        // Equals the typed number of passes; it stays 1 when no more than one pass is typed.
        passFactor = 1 + passes;
    }
    const double perPass = num::val(input.blowsPerPass) - 2;
    if (perPass >= 0) {
        // The extra blows count once for every pass: 2 passes of 3 blows add 0.57 for the second
        // pass above, then 2 x 0.23 = 0.46 here. At exactly 2 blows nothing is added, but the note
        // is still written.
        buffer.setCoef(3, rounding::millsEven(buffer.coef(3) + passFactor * (perPass * 0.23)));
        buffer.appendNote(QStringLiteral(",") + input.passes.trimmed() + QStringLiteral("遍")
                          + input.blowsPerPass.trimmed() + QStringLiteral("击"));
    }
    // After all increments, so the factor 1.1 covers them as well; the pad line is appended later
    // and is not scaled.
    if (input.stripFoundation) {
        for (int line : {1, 3, 4})
            buffer.setCoef(line, rounding::millsEven(buffer.coef(line) * 1.1));
        buffer.appendNote(QStringLiteral(",条形基础"));
    }
    if (input.pads) {
        Status status = buffer.appendLine(QStringLiteral(" 3- 22- 1"), 0.05);
        if (!status.ok())
            return status;
        buffer.appendNote(QStringLiteral(",垫板"));
    }
    return Status::success();
}

} // namespace adjust
