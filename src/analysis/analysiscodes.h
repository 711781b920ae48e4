#pragma once

#include "common/resourcecodes.h"

#include <QString>
#include <QStringView>

// The code tests of the resource analysis and its report tables. Codes compare
// as text by character code; the prefix is the first two characters and the
// machine group the first six ("70-  1" .. "70- 12"). Blanks pad the parts of
// a code, so a ship "60" sorts before every machine and "BC"/"BJ" after both.
namespace analysis::codes {

// The named resource codes (codes::labour, codes::diesel, ...) read as they
// do outside the analysis.
using namespace ::codes;

inline QStringView prefix(QStringView code)
{
    return code.left(2);
}

inline QStringView group(QStringView code)
{
    return code.left(6);
}

// Ships and the machines the analysis prices: groups 1 to 10 and 12. Group 11
// holds percentage and money lines; groups after 12 are not analysed.
inline bool isAnalysedVessel(QStringView code)
{
    const QStringView g = group(code);
    return prefix(code) == QLatin1String("60") || (g >= QLatin1String("70-  1") && g < QLatin1String("70- 11"))
        || g == QLatin1String("70- 12");
}

// Ships and machines of groups 1 to 10, whose shift costs include fuel, water
// and power from stb.mdb.
inline bool burnsConsumables(QStringView code)
{
    return prefix(code) >= QLatin1String("60") && group(code) < QLatin1String("70- 11");
}

// A concrete (families 1 to 20) or mortar (tables 38 to 43) line, whose de
// multiplies the component lines (kind 10) written after it.
inline bool isMixLine(QStringView code)
{
    const QStringView g = group(code);
    return (g >= QLatin1String("26-  1") && g <= QLatin1String("26- 20"))
        || (g >= QLatin1String("26- 38") && g <= QLatin1String("26- 43"));
}

// The same test of the usage by table, which takes of the mortars of table 43
// only "26- 43- 2".
inline bool isUsageMixLine(QStringView code)
{
    const QStringView g = group(code);
    return (g >= QLatin1String("26-  1") && g <= QLatin1String("26- 20"))
        || (g >= QLatin1String("26- 38") && g <= QLatin1String("26- 42")) || code == QLatin1String("26- 43- 2");
}

} // namespace analysis::codes
