#pragma once

#include "common/status.h"

#include <QSqlDatabase>
#include <QString>

// The water-cement ratio of a concrete of the mix library hntsj.mdb: the
// cement rule every mix form and the ratio dialog compute by, the one check
// of a ratio, and the ratio adjustment written into the library (see
// mixlibrary.h for the library's other tasks).
namespace mixlib {

// The one cement rule of the mix forms and the ratio adjustment, each step
// rounded to three decimals ("#0.000") before the next:
//   1. cement = water / ratio x 1.01;
//   2. the slump factor of the family, the slump in mm read as the number its
//      text begins with ("140 - 160" reads 140): semi-dry families
//      1 + (S - 30) / 10 x 0.02 at every slump; pumped ones below 140 mm
//      1 + (S - 140) / 10 x 0.015, above 160 mm 1 + (S - 160) / 10 x 0.015;
//      underwater ones likewise with 190 and 220 mm; high-strength ones none;
//   3. x 1.06 for the fine sand " 5- 10- 1".
// A water of 0 or a ratio that is not positive has no cement: a failure that
// names it.

// Step 2 alone on `cement`: its factor and the rounded result.
double slumpFactor(const QString& code, const QString& slumpText);
double slumpAdjusted(const QString& code, double cement, const QString& slumpText);
// Steps 2 and 3 on a base cement: what the cement box of a mix form shows.
double cementFromBase(const QString& code, double base, const QString& slumpText, bool fineSand);
Result<double> cementFor(const QString& code, double water, double ratio, const QString& slumpText, bool fineSand);

// The one check of a water-cement ratio, for the engine and every window: a
// ratio the cement rule can use is a finite number from 0.01 to 10 (real
// mixes lie near 0.3 to 0.8); outside that the cement is 0, endless or
// meaningless. A refusal carries the message to show.
constexpr double kLowestRatio = 0.01;
constexpr double kHighestRatio = 10;
enum class RatioFault { None, NotPositive, OutOfRange };
RatioFault ratioFault(double ratio);
Status checkRatio(double ratio);

// What the ratio dialog shows of a mix: its first ratio (from hntxgk, else
// the current one) and its current ratio.
struct MixRatio {
    double first = 0;
    double current = 0;
};
Result<MixRatio> mixRatio(const QSqlDatabase& hnt, const QString& code);

// Gives a concrete a new water-cement ratio in one transaction: its first
// ratio, cement, cement code, slump text and sand flag are kept in hntxgk at
// its first change (the slump its hntxgk text or the family's base slump;
// the fine sand its hntxgk flag or its sand code); the family row gets the
// ratio, the cement of the rule above and xg 1; its sand code stays. The
// record has the one form the mix editor writes too (tld the slump text in
// mm, gl 1 for the fine sand, tldxg never set). The first change also keeps
// the mix's name and its rows in the base-price libraries of `workDir`
// (keepFirstState), for a reset to give back.
Status adjustWaterCementRatio(const QSqlDatabase& hnt, const QString& workDir, const QString& code, double newRatio);

} // namespace mixlib
