#pragma once

// The screen report views of the output window, connected to its dispatch:
// the estimate view (display item 1), the main-material summary (display
// item 2; print item 52 with the Excel box, which writes the workbook
// instead), the ship/machine summary (3), the resource unit prices (5), the
// chain of fee result windows (7) and the bid quotation sheet (display item
// 10 and print item 69).
//
// A view that hid the output window brings it back when the user leaves it
// by its return or continue button; leaving it by its close box (or Esc)
// leaves the output window hidden.
namespace reports {

class ReportActions;

void installScreenGrids(ReportActions& actions);

} // namespace reports
