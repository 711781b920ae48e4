#pragma once

#include "common/status.h"

class Prompter;

namespace editor {

struct EditorLine;
struct EditorSources;

// AskReplacedResPrices: the prices of a line whose resource the user prices
// (a supplementary code, or a base price kept by the user), asked when such a
// line is added or inserted in the estimate-table editor:
//   1. the base price, offering the library's (an input box; a reply that is
//      no price is refused and asked again). A code that its library
//      (displayLibrary) lacks is told "该工料机不存在！基价替换为0" and offered 0;
//   2. the market and comparison price, only when the unit-price file has no
//      row for the code; the answers go into a new `cljg` row at once, so a
//      second line of the same code asks the base price alone.
// No offshore factor is applied. Cancel on any question gives
// entry::PriceInputCancelled() with nothing written: the line is abandoned,
// never priced at a 0 nobody typed. A database failure is returned with the
// line's prices as they were.
Status AskReplacedResPrices(const EditorSources& sources, Prompter& prompter, EditorLine& line);

} // namespace editor
