#pragma once

#include "reports/feeviews.h"
#include "reports/ui/reportview.h"

class QListWidget;

namespace reports {
class ReportGrid;
}

// The fee overview "各类取费一览表", the first window of the fee result
// chain: the project's direct cost, construction fees, small-works fee,
// special fees and construction works cost at the three prices, and the
// conditions of the fee run as remarks. "&C.继续" accepts it and the chain
// goes on; the close box and Esc end the chain.
class prtglqf : public reports::ReportView {
    Q_OBJECT
public:
    explicit prtglqf(const reports::FeeOverview& overview, QWidget* parent = nullptr);
};
