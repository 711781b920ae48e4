#pragma once

// The printouts of the resource analysis in the output window: print item 54
// (主材综合分析表), and print items 52 (主材汇总表) and 53 (船机汇总表)
// without the Excel box, on the printer the output window set up, or into a
// PDF file where it writes PDF. Each reads its report table before the
// printer is asked for anything (analysisprintouts.h). Also the unit
// valuation tables (60, printed or as a workbook) and the workbook of the
// unit analysis tables (75), for all tables or those picked (unitvaluation.h).
namespace reports {

class ReportActions;

void installAnalysisPrintouts(ReportActions& actions);

} // namespace reports
