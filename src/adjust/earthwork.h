#pragma once

#include "common/status.h"
#include "estimate/entrybuffer.h"

#include <QSqlDatabase>
#include <QString>

// The coefficient dialogs of chapter 1 (earthworks and fills): what each OK
// does to the entry buffer, given the dialog's boxes as typed. Each rule runs
// on the buffer it is given; the dialogs hand it a copy and commit it on
// success (applyOnCopy). `book` is the hydraulic-works quota book.
namespace adjust {

// XSXZ1, quotas 1012-1015: bank slope height (m) and haul distance (m).
struct Xsxz1Input {
    QString height = QStringLiteral("2");
    QString distance = QStringLiteral("50");
};
Status applyXsxz1(entry::EntryBuffer& buffer, const QSqlDatabase& book, const Xsxz1Input& input);

// xsxz102, quotas 1222-1223, 1225-1226, 1228-1229, 1231-1232: bulldozing
// distance (m), loose fill (x0.8), layers under 30 cm (x1.25).
struct Xsxz102Input {
    QString distance = QStringLiteral("30");
    bool looseFill = false; // Check1
    bool thinLayer = false; // Check2
};
Status applyXsxz102(entry::EntryBuffer& buffer, const Xsxz102Input& input);

// The fill materials that replace line 2 (xsxz103, xsxz209); sand leaves the
// quota as it is.
enum class FillMaterial { Sand, Soil, HillSoil, SandGravel };
// xsxz103, quota 1280: no note.
Status applyXsxz103(entry::EntryBuffer& buffer, FillMaterial material);
// xsxz209, quota 2645: the same materials, each with its note (",土").
Status applyXsxz209(entry::EntryBuffer& buffer, FillMaterial material);

// xsxz104 (quotas 1284-1285, distance in m) and xsxz105 (quota 1417, in km):
// haul lines by the book's rule for every distance, sand as fill, woven bags
// (quota 1285 only).
struct FillHaulInput {
    QString distance;
    bool sand = false;      // Check1
    bool wovenBags = false; // Check2 of xsxz104
};
Status applyXsxz104(entry::EntryBuffer& buffer, const QSqlDatabase& book, const FillHaulInput& input);
Status applyXsxz105(entry::EntryBuffer& buffer, const QSqlDatabase& book, const FillHaulInput& input);

// xsxz102's increments of lines 1 and 2 per 10 m beyond 30 m, by quota.
struct PushIncrements {
    double line1 = 0;
    double line2 = 0;
};
PushIncrements xsxz102Increments(int quota);

} // namespace adjust
