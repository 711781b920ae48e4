#pragma once

// The printed estimate documents of the output window: print item 51 (the
// estimate table, or the budget table of a budget; also the F10 output after
// the subtotal pick) and print item 77 (the investment estimate table), on
// the printer the output window set up, or into a PDF file where it writes
// PDF.
namespace reports {

class ReportActions;

void installEstimatePrintouts(ReportActions& actions);

} // namespace reports
