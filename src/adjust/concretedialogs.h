#pragma once

#include "adjust/bookrows.h"
#include "adjust/rebarrule.h"
#include "common/status.h"
#include "estimate/entrybuffer.h"

#include <QSqlDatabase>
#include <QString>

#include <vector>

// The coefficient dialogs that choose a concrete (ConcreteChoice, concrete.h)
// and add rebar: the chosen mix replaces line 2, the rebar quotas that the
// book's rule names are appended scaled by the typed content (kind 60), and
// the rebar contents go to the buffer's two haul values, which the writer
// keeps as the table's note "Y<prestressed>,F<non-prestressed>".
namespace adjust {

// The concrete chosen in the dialog: the mix code (empty when no grade is
// chosen) and its grade description.
struct ConcreteSelection {
    QString code;
    QString gradeText;
};

// Forced brackets are cleared as a rebar dialog opens: only the rebar lines
// of this dialog's OK may set them.
void clearForcedBrackets(entry::EntryBuffer& buffer);

// xsxz203, quota 2495: the concrete grade.
Status applyXsxz203(entry::EntryBuffer& buffer, const ConcreteSelection& concrete);

// xsxz204, quotas 2589-2590: underwater concrete and rebar in t per unit.
struct Xsxz204Input {
    ConcreteSelection concrete;
    QString tonnes = QStringLiteral("0"); // Text1
};
Status applyXsxz204(entry::EntryBuffer& buffer, const Xsxz204Input& input);

// xsxz205, quotas 2596-2600: concrete, rebar in t (lines of quota 2600), the
// crawler crane of a heavy or tall rebar cage, the guide wall (2599).
struct Crane {
    QString text;
    QString code;
};
const std::vector<Crane>& crawlerCranes();
inline constexpr int kDefaultCrane = 2;
struct Xsxz205Input {
    ConcreteSelection concrete;
    QString tonnes = QStringLiteral("0"); // Text1
    bool guideWall = false;               // Check2
    int crane = kDefaultCrane;            // Combo1
};
Status applyXsxz205(entry::EntryBuffer& buffer, const QSqlDatabase& book, const Xsxz205Input& input);

// xsxz301 (chapter 3 members) and xsxz302 (3131-3169): prestressed and
// non-prestressed rebar in kg per 10 m3, lifting rings, member volume; xsxz302
// also a transfer haul in km.
struct MemberRebarInput {
    ConcreteSelection concrete;
    QString prestressed = QStringLiteral("0"); // Text1
    QString plain = QStringLiteral("0");       // Text2
    bool liftingRings = false;                 // Check1
    bool overHalfCubic = false;                // Option2 ">0.5方"
    bool transferHaul = false;                 // Check3 (xsxz302)
    QString transferDistance = QStringLiteral("1"); // Text3 (xsxz302)
};
Status applyXsxz301(entry::EntryBuffer& buffer, const QSqlDatabase& book, const rebar::RebarRule& rule,
                    const MemberRebarInput& input);
Status applyXsxz302(entry::EntryBuffer& buffer, const QSqlDatabase& book, const rebar::RebarRule& rule,
                    const MemberRebarInput& input);

// xsxz304, caissons 3336-3342.
struct Xsxz304Input {
    ConcreteSelection concrete;
    QString plain = QStringLiteral("0"); // Text2
    bool liftingRings = false;           // Check1
    bool segments = false;               // Check2 沉箱分段预制
    bool specialShape = false;           // Check3 异型沉箱
};
Status applyXsxz304(entry::EntryBuffer& buffer, const QSqlDatabase& book, const rebar::RebarRule& rule,
                    const Xsxz304Input& input);

// xsxz307, rebar quotas 3534-3542 entered by themselves.
struct Xsxz307Input {
    bool liftingRings = false; // Check1
    bool segments = false;     // Check2, offered for 3536 only
};
double xsxz307RingValue(int quota);
Status applyXsxz307(entry::EntryBuffer& buffer, const Xsxz307Input& input);

// xsxz401 (4001-4079, 4178-4180) and xsxz402 (4080-4177): non-prestressed
// rebar in kg per 10 m3; xsxz402 also a haul distance in km.
struct Chapter4Input {
    ConcreteSelection concrete;
    QString plain = QStringLiteral("0");    // Text2
    QString distance = QStringLiteral("1"); // Text1 (xsxz402)
};
Status applyXsxz401(entry::EntryBuffer& buffer, const QSqlDatabase& book, bool offshoreWorks,
                    const Chapter4Input& input);
Status applyXsxz402(entry::EntryBuffer& buffer, const QSqlDatabase& book, bool offshoreWorks,
                    const Chapter4Input& input);

// xsxz403, underwater concrete with one rebar content (kg); no chapter rule
// shows it.
struct Xsxz403Input {
    ConcreteSelection concrete;
    QString content = QStringLiteral("0"); // Text1
};
Status applyXsxz403(entry::EntryBuffer& buffer, const QSqlDatabase& book, const rebar::RebarRule& rule,
                    const Xsxz403Input& input);

// The rebar lines of a rebar content per unit: codes of the quota's lines 1,
// 4, 5, 6, 7, 9, 10 and 15 with factors per tonne; `fixedFifth` keeps the
// fifth at 0.18 whatever the content (xsxz204), the eighth is always 4.62.
// Shared by xsxz204 (tonnes) and the chapter rule of quota 2588 (kg / 1000).
Status appendUnitRebarLines(entry::EntryBuffer& buffer, double tonnes, bool fixedFifth);

} // namespace adjust
