#pragma once

#include "common/status.h"
#include "reports/sheet.h"
#include "reports/ui/reportview.h"

class Prompter;
class QPushButton;

namespace reports {
class SheetView;
}

// The bid quotation sheet window "投标报价表" over the report table tbbjb.
// Shown for display item 10 its button "&F.返回" only closes it; shown for
// print item 69 the button reads "&P.打印", prints the sheet and closes it.
// The close box and Esc close it without printing.
class tbbjbv : public reports::ReportView {
    Q_OBJECT
public:
    tbbjbv(reports::SheetBook book, bool printing, Prompter& prompter, const QString& proposedPdf,
           QWidget* parent = nullptr);

    const reports::SheetBook& book() const { return book_; }
    // The outcome of the printout the button ran (success when none ran).
    const Status& printed() const { return printed_; }

private:
    void command1();

    reports::SheetBook book_;
    bool printing_;
    Prompter& prompter_;
    QString proposedPdf_;
    Status printed_;
    reports::SheetView* f1_;
};
