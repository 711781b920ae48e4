/*
 * Shows a fee report as filled sheets in a dialog and turns them into a PDF or an Excel workbook.
 * One window class serves both reports: a constant Report record supplies the functions that make
 * the form, fill it, print it and build the workbook, and the two subclasses at the end only pick
 * a record. load() comes first, because it puts the filled sheets into book_, which the view, the
 * printout and the export then share.
 */
#include "reports/ui/feereportwindows.h"

#include "common/appstate.h"
#include "common/errorreport.h"
#include "common/prompter.h"
#include "common/ui/cjkfont.h"
#include "reports/feedetail.h"
#include "reports/feereport.h"
#include "reports/feesummary.h"
#include "reports/reportactions.h"
#include "reports/sheet.h"
#include "reports/ui/printersurface.h"
#include "reports/ui/sheetview.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace reports;

// ----- FeeSheetWindow ----------------------------------------------------------

FeeSheetWindow::FeeSheetWindow(ReportRun& run, const Report& report, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      run_(run), report_(report), book_(std::make_unique<SheetBook>()), result_(std::make_unique<FeeResult>())
{
    setObjectName(QString::fromLatin1(report.name));
    setWindowTitle(QString::fromUtf8(report.caption));

    view_ = new SheetView(this);
    view_->setObjectName(QStringLiteral("F1"));

    command1_ = new QPushButton(QStringLiteral("&P.打印"), this);
    command1_->setObjectName(QStringLiteral("Command1"));
    command1_->setFont(songtiFont(10.5));
    command1_->setFixedSize(twipsToPixels(1695), twipsToPixels(495));
    command1_->setDefault(true);
    connect(command1_, &QPushButton::clicked, this, &FeeSheetWindow::printClicked);

    // The sheets take the window less a strip for the button, which stands
    // centred under them.
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(command1_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, twipsToPixels(120));
    layout->setSpacing(twipsToPixels(225));
    layout->addWidget(view_, 1);
    layout->addLayout(buttons);

    // The design size is what the window falls back to when the user leaves the maximised state,
    // so it is set before maximising.
    resize(twipsToPixels(report.designTwips.width()), twipsToPixels(report.designTwips.height()));
    setWindowState(Qt::WindowMaximized);
}

// Defined here and not in the header, because the unique_ptr members need the complete SheetBook
// and FeeResult types to delete them.
FeeSheetWindow::~FeeSheetWindow() = default;

Status FeeSheetWindow::load()
{
    Result<FeeResult> result = readFeeResult(run_.project);
    if (!result.ok())
        return result.status();
    // Both reads are checked before a member is touched, so an early return leaves book_ and
    // result_ as they were.
    Result<SheetBook> book = report_.form();
    if (!book.ok())
        return book.status();
    *result_ = *result;
    *book_ = *book;
    report_.fill(*book_, *result_, run_.market());
    // The view gets a plain pointer and book_ stays the owner. Assigning into the existing
    // SheetBook above keeps that address the same if load() runs again.
    view_->setBook(book_.get());
    return Status::success();
}

bool FeeSheetWindow::hasFeeResult() const
{
    return result_->totals.present;
}

Status FeeSheetWindow::exportBook()
{
    Result<SheetBook> filled = report_.workbook(*book_);
    if (!filled.ok())
        return filled.status();
    return exportWorkbook(run_, *filled, QString::fromUtf8(report_.fileName));
}

Status FeeSheetWindow::printBook(bool& printed)
{
    // Set to true only by the drawing callback, so a success that never reached the callback is
    // told apart from a finished printout.
    printed = false;
    return printDocument(run_.prompter, run_.state.workDir + QString::fromUtf8(report_.fileName) + QStringLiteral(".pdf"),
                         [&](PageSurface& surface) {
                             printed = true;
                             return report_.print(*book_, surface, run_.prompter);
                         });
}

void FeeSheetWindow::printClicked()
{
    // Starts as true because only printBook() can clear it. An export that succeeds therefore
    // closes the window, while a cancelled PDF gives a success status with done false and leaves
    // it open.
    bool done = true;
    const Status status = run_.options.excel ? exportBook() : printBook(done);
    if (!status.ok()) {
        showErrorMessage(run_.prompter, status);
        return;
    }
    if (done)
        accept();
}

// ----- The two windows ----------------------------------------------------------

namespace {

// The window keeps a reference to its record, so the record must outlive it; these constants last
// as long as the program.
const FeeSheetWindow::Report kSummary = {"qfhzb1", "取费汇总表", "取费汇总表", QSize(9450, 7095), &feeSummaryForm,
                                         &fillFeeSummary, &printFeeSummary, &feeSummaryWorkbook};

// The detail shows the tax at both prices.
const FeeSheetWindow::Report kDetail = {
    "qfmxb1", "单位工程取费明细表1", "取费明细表", QSize(10155, 6900), &feeDetailForm,
    [](SheetBook& book, const FeeResult& result, bool) { fillFeeDetail(book, result); }, &printFeeDetail,
    &feeDetailWorkbook};

} // namespace

qfhzb1::qfhzb1(ReportRun& run, QWidget* parent) : FeeSheetWindow(run, kSummary, parent) {}

qfmxb1::qfmxb1(ReportRun& run, QWidget* parent) : FeeSheetWindow(run, kDetail, parent) {}
