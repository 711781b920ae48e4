#pragma once

// The analysis report forms of the output window: the material analysis
// view (display 4, and display 8 through the resource picker), the resource
// list (display 9), and the pickers of the labour-material and ship/machine
// analysis printouts (print items 65 and 66), which finish the selection and
// print the analysis of the chosen resources. An error of a picker's finish
// or of its printout is reported.
namespace reports {

class ReportActions;

void installAnalysisForms(ReportActions& actions);

} // namespace reports
