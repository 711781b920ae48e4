#pragma once

#include "reports/resourceviews.h"
#include "reports/ui/reportview.h"

#include <vector>

// The main-material summary view "主材汇总表" (display item 2; print item 52
// prints it, or with the Excel box writes its workbook, without showing it):
// one heading row per main-material class that has rows, its materials
// beneath it.
class prtZC : public reports::ReportView {
    Q_OBJECT
public:
    explicit prtZC(const std::vector<reports::MainMaterialLine>& lines, QWidget* parent = nullptr);
};
