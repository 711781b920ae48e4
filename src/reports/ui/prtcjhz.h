#pragma once

#include "reports/resourceviews.h"
#include "reports/ui/reportview.h"

#include <vector>

// The ship/machine summary view "船机汇总" (display item 3): cjtotal in code order.
class prtcjhz : public reports::ReportView {
    Q_OBJECT
public:
    explicit prtcjhz(const std::vector<reports::VesselRow>& rows, QWidget* parent = nullptr);
};
