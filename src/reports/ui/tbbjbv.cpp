/*
 * Builds the bid quotation window around its own sheet book: the constructor lays out a grid and
 * one button, and the button's handler prints the current sheet in print mode and closes the
 * window in either mode.
 */
#include "reports/ui/tbbjbv.h"

#include "common/ui/cjkfont.h"
#include "reports/bidquotationsheet.h"
#include "reports/sheetrenderer.h"
#include "reports/ui/printersurface.h"
#include "reports/ui/sheetview.h"

#include <QPushButton>

tbbjbv::tbbjbv(reports::SheetBook book, bool printing, Prompter& prompter, const QString& proposedPdf,
               QWidget* parent)
    : ReportView("tbbjbv", QStringLiteral("投标报价表"), parent), book_(std::move(book)), printing_(printing),
      prompter_(prompter), proposedPdf_(proposedPdf)
{
    f1_ = new reports::SheetView(this);
    f1_->setObjectName(QStringLiteral("F1"));
    // The view reads the book through a pointer, so it gets the member; the constructor's argument
    // has been moved from.
    f1_->setBook(&book_);
    QPushButton* button1 = button("Command1", printing_ ? QStringLiteral("&P.打印") : QStringLiteral("&F.返回"));
    connect(button1, &QPushButton::clicked, this, &tbbjbv::command1);
    layOutGrid(f1_, {button1});
    sizeToContent(10155, 7155);
    // The sheet is wide: the window opens maximised.
    setWindowState(windowState() | Qt::WindowMaximized);
}

void tbbjbv::command1()
{
    if (printing_) {
        const reports::Sheet& sheet = book_.currentSheet();
        printed_ = reports::printDocument(prompter_, proposedPdf_, [&](reports::PageSurface& surface) {
            return reports::printResultSheet(sheet, surface, prompter_, reports::kBidQuotationTitleOffset,
                                             reports::kBidQuotationHeadingRows, 0);
        });
    }
    // The window closes even when the printout fails; its outcome stays in printed_.
    accept();
}
