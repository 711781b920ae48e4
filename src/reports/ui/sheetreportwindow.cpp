/*
 * Fills a book of sheets for one row of the report table, shows it above a single button, and
 * prints it or writes it as a workbook. showSheetReport drives the window: it checks for a fee
 * result where the report needs one, constructs the window, calls load, then either exports at
 * once or runs it modally. The book is empty until load succeeds, so load has to come before
 * showing, printing or exporting. The window keeps references to the report and the run, and both
 * must outlive it.
 */
#include "reports/ui/sheetreportwindow.h"

#include "common/appsettings.h"
#include "common/errorreport.h"
#include "common/feeresultstore.h"
#include "common/prompter.h"
#include "common/ui/cjkfont.h"
#include "common/ui/formhelpers.h"
#include "reports/feereport.h"
#include "reports/reportactions.h"
#include "reports/resultrows.h"
#include "reports/sheet.h"
#include "reports/sheetreports.h"
#include "reports/ui/printersurface.h"
#include "reports/ui/sheetview.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace reports;

// prints_ is settled once, here, and decides both the button's caption and what command1 does.
// book_ starts as an empty book, not null, so book() can be called before load.
SheetReportWindow::SheetReportWindow(const SheetReport& report, ReportRun& run, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      report_(report), run_(run), prints_(printsFor(report, run.code, run.printing)), book_(std::make_unique<SheetBook>())
{
    setObjectName(QString::fromLatin1(report.name));
    setWindowTitle(QString::fromUtf8(report.caption));
    setFont(songtiFont(10.5));

    f1_ = new SheetView(this);
    f1_->setObjectName(QStringLiteral("F1"));

    command1_ = new QPushButton(prints_ ? QStringLiteral("&P.打印") : QStringLiteral("&F.返回"), this);
    command1_->setObjectName(QStringLiteral("Command1"));
    command1_->setFont(songtiFont(10.5));
    command1_->setFixedSize(twipsToPixels(1695), twipsToPixels(495));
    command1_->setDefault(true);
    connect(command1_, &QPushButton::clicked, this, &SheetReportWindow::command1);

    // The sheet takes the window less a strip for the button, which stands
    // centred under it.
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(command1_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, twipsToPixels(120));
    layout->setSpacing(twipsToPixels(195));
    layout->addWidget(f1_, 1);
    layout->addLayout(buttons);

    resize(twipsToPixels(report.widthTwips), twipsToPixels(report.heightTwips));
    if (report.maximized)
        setWindowState(Qt::WindowMaximized);
}

// SheetBook is only declared in the header; its unique_ptr needs the complete type, which is known
// here.
SheetReportWindow::~SheetReportWindow() = default;

void SheetReportWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A maximised window fills the screen and has no position to centre.
    if (!report_.maximized)
        formhelpers::centre(this);
}

Status SheetReportWindow::load()
{
    Result<SheetBook> book = fillSheetReport(report_, run_);
    if (!book.ok())
        return book.status();
    *book_ = std::move(*book);
    // The view keeps this pointer and reads the sheets at once, so the book must be filled first.
    // load moves the new contents into the object book_ already owns, so its address stays the
    // same.
    f1_->setBook(book_.get());
    return Status::success();
}

Status SheetReportWindow::exportBook()
{
    // A report with a workbook function derives a separate workbook from the filled book; without
    // one, a copy of the book is written as it stands.
    Result<SheetBook> workbook = report_.workbook ? report_.workbook(*book_) : Result<SheetBook>(*book_);
    if (!workbook.ok())
        return workbook.status();
    return exportWorkbook(run_, *workbook, QString::fromUtf8(report_.fileName));
}

// A success with printed still false means that nothing was drawn; command1 then leaves the window
// open.
Status SheetReportWindow::printBook(bool& printed)
{
    printed = false;
    return printDocument(run_.prompter, run_.settings.workDir + QString::fromUtf8(report_.fileName) + QStringLiteral(".pdf"),
                         [&](PageSurface& surface) {
                             // Set before drawing, so it is true even if printSheetReport then
                             // fails; the returned status tells of that.
                             printed = true;
                             return printSheetReport(report_, *book_, surface, run_.prompter);
                         });
}

void SheetReportWindow::command1()
{
    if (!prints_) {
        accept();
        return;
    }
    // exportBook has no such flag, so done starts true and only printBook can clear it.
    bool done = true;
    // The workbook needs both the Excel box and a workbook function; with the box ticked but no
    // such function, the report is printed.
    const Status status = run_.options.excel && report_.workbook ? exportBook() : printBook(done);
    if (!status.ok()) {
        showErrorMessage(run_.prompter, status);
        return;
    }
    // A report without closesAfterPrint stays open even after a successful printout.
    if (done && report_.closesAfterPrint)
        accept();
}

namespace reports {

StepResult showSheetReport(ReportRun& run, const SheetReport& report)
{
    // Checked before the window is built, so nothing is filled in vain. A failed read returns its
    // error, while a missing row gives a beep, a message and stop.
    if (report.needsFeeResult) {
        Result<bool> present =
            feeresult::Store(run.project).hasRow(feeresult::OneRow::Result, QStringLiteral("read gystableres"));
        if (!present.ok())
            return StepResult(present.status());
        if (!*present) {
            run.prompter.beep();
            run.prompter.message(noFeeResultText());
            return StepResult::stop();
        }
    }
    SheetReportWindow window(report, run, QApplication::activeWindow());
    if (Status loaded = window.load(); !loaded)
        return loaded;
    // These reports make their workbook from the filled window, not shown.
    if (run.options.excel && report.workbook)
        return window.exportBook();
    // The result of exec is not looked at: printed, returned or closed, the step goes on to next.
    window.exec();
    return StepResult::next();
}

namespace {

// The route's Excel export of a report whose workbook is its filled window.
StepResult exportSheetReport(ReportRun& run, const SheetReport& report)
{
    // Makes no window, and writes the filled book as it is without calling report.workbook.
    Result<SheetBook> book = fillSheetReport(report, run);
    if (!book.ok())
        return StepResult(book.status());
    return StepResult(exportWorkbook(run, *book, QString::fromUtf8(report.fileName)));
}

} // namespace

void installSheetReports(ReportActions& actions)
{
    // The handlers hold a reference to their row and run long after this loop, so the table must
    // outlive the actions.
    for (const SheetReport& report : sheetReports()) {
        actions.set(report.action, [&report](ReportRun& run) { return showSheetReport(run, report); });
        // Optional: a row that names no export action gets only its window step.
        if (report.excel)
            actions.set(*report.excel, [&report](ReportRun& run) { return exportSheetReport(run, report); });
    }
}

} // namespace reports
