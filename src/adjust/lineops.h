#pragma once

#include "common/rounding.h"
#include "common/status.h"
#include "estimate/entrybuffer.h"

#include <QString>

#include <utility>

// Operations the coefficient dialogs and the chapter rules share on the entry
// buffer. Lines are numbered from 1, as the buffer's accessors take them.
//
// Two roundings to three decimals stand side by side, and each rule says which
// one a step uses: Format is the "#0.000" format read back (halves away from
// zero on the decimal form, rounding::mills), Even is plain rounding with
// halves to the even digit (rounding::millsEven). They differ only on exact
// halves, which the book's factors produce.
namespace adjust {

using Rounding = rounding::MillsRule;

// Lines first..last (ascending) times f, each product rounded by itself.
void multiplyLines(entry::EntryBuffer& buffer, int first, int last, double f, Rounding rounding);

// Runs `rule` on a copy of the buffer and commits the copy only when the rule
// succeeded and entry::checkAdjustedLines() passes it (no own line, and no
// code's lines together, made negative): an OK that fails part way leaves
// neither a line nor a note behind, so a second OK cannot apply anything twice.
template <class Rule>
Status applyOnCopy(entry::EntryBuffer& buffer, Rule&& rule)
{
    entry::EntryBuffer copy = buffer;
    Status status = std::forward<Rule>(rule)(copy);
    if (status.ok())
        status = entry::checkAdjustedLines(buffer, copy, buffer.count());
    if (status.ok())
        buffer = std::move(copy);
    return status;
}

// The line number a rule table names, checked against the slots the buffer
// has for codes (a book column of 0 or above 256 is a damaged rule).
Status checkLinePosition(int line, const QString& what);

} // namespace adjust
