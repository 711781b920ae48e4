/*
 * Picks a line's offshore factor from the first two characters of its code.
 */
#include "estimate/offshorefactors.h"

namespace offshore {

bool isLabour(const QString& code)
{
    return code.left(2) == QLatin1String("50");
}

double factorOf(const QString& code)
{
    return isLabour(code) ? kLabourFactor : kVesselFactor;
}

QString factorText(double factor)
{
    // Exact comparison works because factorOf returns the constants themselves.
    return factor == kLabourFactor ? QStringLiteral("1.1") : QStringLiteral("1.25");
}

} // namespace offshore
