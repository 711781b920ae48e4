#pragma once

#include "common/status.h"

#include <QSqlRecord>
#include <QString>

#include <optional>

// Resource codes as the user types them (50-1-1) and as the libraries store
// them ("50-  1- 1": the middle part right-aligned in 3 characters, the last
// in 2). Neither form checks digits, trims or shortens a part; a code that is
// not in the libraries is for the caller's lookup to find out.
namespace pricing {

// a-b-c -> a + "-" + b right-aligned in 3 + "-" + c right-aligned in 2; a part
// that is already as long or longer stays as it is, and a fourth part stays
// in the third ("50-1-1-2" -> "50-  1-1-2"). A text without a dash gives "--".
// A text with a single dash has no middle part: no code (nullopt), which the
// caller reports as a code that is not found.
std::optional<QString> PadResourceCode(const QString& text);

// As PadResourceCode, and the first part right-aligned in 2 as well. With a
// single dash the middle part is empty (three blanks) and the last part is the
// whole text (" 5-   -5-1"); it never fails.
QString PadResourceCode2(const QString& text);

// The adjustment coefficient of an estimate table from its `dejg` row: `tzxs`,
// with 0 meaning 1 (no adjustment). A row without a `tzxs` value fails.
Result<double> RowAdjustFactor(const QSqlRecord& dejgRow);
// The same from the `tzxs` value as read (none for a Null).
Result<double> RowAdjustFactor(const std::optional<double>& tzxs);

} // namespace pricing
