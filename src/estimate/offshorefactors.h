#pragma once

#include <QString>

// The offshore factors (外海): in offshore works a line's prices are the
// sheltered-water ones raised, labour lines ("50") by 1.1, ships and the
// machines the hydraulic book's rule names by 1.25. Entry, the table editor,
// re-pricing, the conversions between sheltered and offshore works and the
// unit-price review all take them from here. A line that carries its factor
// is marked (`data.wh` = 1) and keeps the factor as text in `ljmc`.
namespace offshore {

inline constexpr double kLabourFactor = 1.1;
inline constexpr double kVesselFactor = 1.25;

// A labour line: its code begins "50".
bool isLabour(const QString& code);

// The factor a line carries: 1.1 for labour, 1.25 for anything else.
double factorOf(const QString& code);
// The factor's text as stored in `ljmc`: "1.1" or "1.25".
QString factorText(double factor);

} // namespace offshore
