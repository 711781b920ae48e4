#pragma once

#include "reports/analysisforms.h"
#include "reports/ui/reportview.h"

#include <memory>

class Prompter;
class QLabel;
class QPushButton;

namespace reports {
class ReportGrid;
}

// The material analysis view: "主材综合分析表" (display 4, every main
// material and the fuel of the ships and machines of the shown table) or
// "工料机分析表" (display 8, the lines of the picked resources), one estimate
// table of gljfxb at a time; "<-&B.上一个" and "->&N.下一个" turn to the
// table before or after it, each read from the file when it is shown, and
// are disabled at the ends of the list. "&F.返回" accepts the view (the
// output window comes back); the close box and Esc do not.
class prtclfxb : public reports::ReportView {
    Q_OBJECT
public:
    // The book is open on at least one table; its first table is shown.
    prtclfxb(std::unique_ptr<reports::MaterialAnalysisBook> book, Prompter& prompter, QWidget* parent = nullptr);
    ~prtclfxb() override;

    // Shows the page of the table at `index`; false when it could not be read
    // (the user was told).
    bool showTable(int index);

private:
    void turn(int step);

    std::unique_ptr<reports::MaterialAnalysisBook> book_;
    Prompter& prompter_;
    int index_ = 0;
    QLabel* label1_ = nullptr;
    QLabel* label2_ = nullptr;
    QLabel* label3_ = nullptr;
    reports::ReportGrid* grid_ = nullptr;
    QPushButton* up_ = nullptr;
    QPushButton* next_ = nullptr;
};
