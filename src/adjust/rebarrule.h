#pragma once

#include "common/status.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <optional>

// The rebar rule of a quota book (`gjtab`) and the note `yl1` that every
// estimate table keeps: "Y<first>,F<second>", the prestressed and the
// non-prestressed rebar content in kg per 10 m3 of concrete, or, for the
// water and land haul quotas 3524..3531, the two distances in km.
namespace rebar {

// The rebar quotas a range of quotas takes, as the digit texts of the book
// ("0" for none).
struct RebarRule {
    QString yyl;   // prestressed rebar
    QString fyyl;  // non-prestressed rebar of an item that also has prestressed rebar
    QString fyyl2; // non-prestressed rebar; with fyyl3 set, members of at most 0.5 m3
    QString fyyl3; // non-prestressed rebar of members over 0.5 m3; "0" when the range makes no difference

    bool hasPrestressed() const { return yyl.trimmed() != QLatin1String("0"); }
    // Whether the range tells members over 0.5 m3 apart.
    bool hasLargeMember() const;
};

// The rule of quota `quotaNo`: the first `gjtab` row in stored order whose
// range holds it; nothing when none does.
Result<std::optional<RebarRule>> readRebarRule(const QSqlDatabase& quotaBook, int quotaNo);
// The same for a dialog that cannot do without one: no row fails with a
// message that names the quota.
Result<RebarRule> requireRebarRule(const QSqlDatabase& quotaBook, int quotaNo);

// The two values of a note as texts: the text before the first comma without
// its first character, and the text after it without its first character.
// A missing or empty note, and one without a comma (no writer makes one),
// read as "0" and "0".
struct NoteValues {
    QString first;
    QString second;
};
NoteValues readNote(const QVariant& yl1);

} // namespace rebar
