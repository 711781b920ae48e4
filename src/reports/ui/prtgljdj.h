#pragma once

#include "reports/resourceviews.h"
#include "reports/ui/reportview.h"

#include <vector>

namespace reports {
class ReportGrid;
}

// The resource unit price view "工料机单价" (display item 5): the rows of
// clsyk with one price kind in column 4, stepped by "&J.换价" base -> market
// -> comparison -> base from the prices read when the view opened.
class prtgljdj : public reports::ReportView {
    Q_OBJECT
public:
    explicit prtgljdj(std::vector<reports::UnitPriceRow> rows, QWidget* parent = nullptr);

    int priceKind() const { return priceKind_; }
    // Command2: the next price kind.
    void switchPrice();

private:
    std::vector<reports::UnitPriceRow> rows_;
    int priceKind_ = 1;
    reports::ReportGrid* grid1_;
};
