#pragma once

#include "reports/estimateview.h"
#include "reports/ui/reportview.h"

class QPushButton;

namespace reports {
class ReportGrid;
}

// The estimate view "概预算文件" (display item 1 of the output window): the
// estimate tables in Grid1 at one price kind, which "&J.换价" steps base ->
// market -> comparison -> base, and the cost summary at the three prices in
// Grid2. It writes nothing.
class prtgys : public reports::ReportView {
    Q_OBJECT
public:
    explicit prtgys(reports::EstimateView view, QWidget* parent = nullptr);

    int priceKind() const { return priceKind_; }
    // Command1: the next price kind in Grid1's price and amount columns.
    void switchPrice();

protected:
    void changeEvent(QEvent* event) override;

private:
    void showPriceKind(int kind);
    void fillSummary();

    reports::EstimateView view_;
    int priceKind_ = 1;
    reports::ReportGrid* grid1_;
    reports::ReportGrid* grid2_;
    QPushButton* command1_;
    QPushButton* command2_;
};
