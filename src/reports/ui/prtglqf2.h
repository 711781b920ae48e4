#pragma once

#include "reports/feeviews.h"
#include "reports/ui/reportview.h"

#include <array>

// The construction cost of each works category "各类工程建安工程费用表", the
// second window of the fee result chain: per category its composite fee
// rate, its estimate tables and its direct cost with tax and fees at the
// three prices. "&C.继续" accepts it; the close box and Esc end the chain.
class prtglqf2 : public reports::ReportView {
    Q_OBJECT
public:
    explicit prtglqf2(const std::array<reports::CategoryCostRow, 14>& rows, QWidget* parent = nullptr);
};
