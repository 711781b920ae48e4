#pragma once

#include "reports/bidquotationview.h"
#include "reports/ui/reportview.h"

#include <QSqlDatabase>

class Prompter;

namespace reports {
class ReportGrid;
}

// The bid quotation view "工程投标报价表": one row of Grid1 per estimate
// table (name, unit, quantity, unit price, amount) as BidQuotationView lays
// it out. "&J.换价" (Command2) shows the next price, "&F.返回" (Command1)
// closes the window. No menu or report entry of the program opens it; it is
// shown modally, so it keeps the focus while it is open, and it holds the
// rows read when it opened.
class prttbbj : public reports::ReportView {
    Q_OBJECT
public:
    explicit prttbbj(reports::BidQuotationView view, QWidget* parent = nullptr);

    const reports::BidQuotationView& view() const { return view_; }
    // Command2.
    void switchPrice();

    // Reads the open project and shows the view modally; a failed read is
    // reported and nothing is shown.
    static void open(const QSqlDatabase& project, Prompter& prompter, QWidget* parent = nullptr);

private:
    void showRows();

    reports::BidQuotationView view_;
    reports::ReportGrid* grid1_;
};
