#pragma once

#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

// The resource-code lookup that "gljcx" opens on the editor's base-price and
// supplementary libraries: the code chosen (empty when none was), or nothing
// when it was left or could not open. It is a library window, in a room above
// this one, so whoever opens the editor hands it in.
using CodeLookup = std::function<std::optional<QString>(QSqlDatabase basePrice, QSqlDatabase suppLib, QWidget* parent)>;
