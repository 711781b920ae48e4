#pragma once

#include "common/status.h"
#include "estimate/entrybuffer.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>

// The ground-treatment coefficient dialogs of chapter 2: surcharge preloading
// (xsxz206), vacuum preloading (xsxz207) and dynamic compaction (xsxz208).
// The fill material of quota 2645 (xsxz209) shares its table with xsxz103
// (earthwork.h).
namespace adjust {

// xsxz206, quotas 2603-2610.
enum class SurchargeMaterial { HillSoil, Soil, Sand, SandStone, SandGravel }; // Option1..Option5
struct Xsxz206Input {
    QString distance = QStringLiteral("1"); // Text2, km
    SurchargeMaterial material = SurchargeMaterial::HillSoil;
    QString unloading = QStringLiteral("0"); // Text1, m3 per 100 m2
};
Status applyXsxz206(entry::EntryBuffer& buffer, const QSqlDatabase& book, const Xsxz206Input& input);

// xsxz207, quota 2611.
struct Xsxz207Input {
    QString months = QStringLiteral("3"); // Text1
    bool combined = false;                // Check1
};
Status applyXsxz207(entry::EntryBuffer& buffer, const Xsxz207Input& input);

// xsxz208, the odd quotas 2615-2643.
struct Xsxz208Input {
    QString pointBlows = QStringLiteral("4");   // Text1
    QString passes = QStringLiteral("1");       // Text2
    QString blowsPerPass = QStringLiteral("2"); // Text3
    bool stripFoundation = false;               // Check1
    bool pads = false;                          // Check2
};
Status applyXsxz208(entry::EntryBuffer& buffer, const Xsxz208Input& input);

// The increments of lines 1 and 3 per point blow above 4, by quota.
struct PointBlowRates {
    double line1 = 0;
    double line3 = 0;
};
std::optional<PointBlowRates> xsxz208Rates(int quota);

} // namespace adjust
