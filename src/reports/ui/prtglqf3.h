#pragma once

#include "reports/ui/reportview.h"

#include <QString>

#include <array>

// The fee kind totals "取费汇总明细", the third window of the fee result
// chain: each fee kind totalled over the works categories, the profit and
// the tax at market and comparison price. "&C.继续" accepts it; the close
// box and Esc end the chain.
class prtglqf3 : public reports::ReportView {
    Q_OBJECT
public:
    explicit prtglqf3(const std::array<std::array<QString, 2>, 13>& rows, QWidget* parent = nullptr);
};
