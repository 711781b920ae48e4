#pragma once

// Print items 62 and 63 of the output window: the fee summary window qfhzb1
// and the fee detail window qfmxb1. Each window is filled from the fee
// result; with the Excel box ticked the workbook is made at once and the
// window never shows, otherwise it shows modally until it prints or is
// closed. A project without a fee result is refused with "本工程未取费！".
namespace reports {

class ReportActions;

void installFeeReports(ReportActions& actions);

} // namespace reports
