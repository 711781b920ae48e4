#pragma once

#include "reports/feeviews.h"
#include "reports/ui/reportview.h"

class QComboBox;

namespace reports {
class ReportGrid;
}

// The fee build-up of one works category "分类取费明细", the last window of
// the fee result chain: the category chosen in `gc` with its other direct
// and indirect fees, profit and taxes, each with its rate and amount. The
// figures are read when the window opens; a choice only shows them.
// "&C.继续" accepts it (the output window comes back); the close box and
// Esc end the chain.
class prtglqf4 : public reports::ReportView {
    Q_OBJECT
public:
    explicit prtglqf4(reports::FeeDetails details, QWidget* parent = nullptr);

    // GcQFDISP: rows 1 to 13 for `category` (1..13).
    void showCategory(int category);

private:
    reports::FeeDetails details_;
    QComboBox* gc_;
    reports::ReportGrid* grid1_;
};
