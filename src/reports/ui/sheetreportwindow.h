#pragma once

#include "common/status.h"

#include <QDialog>

#include <memory>

class QPushButton;

namespace reports {
class ReportActions;
class SheetView;
struct ReportRun;
struct SheetBook;
struct SheetReport;
} // namespace reports

// The sheet report window: one class for every row of the member table
// (reports/sheetreports.h). It shows the filled book (the sheet view F1,
// with the sheet tabs where the book has several sheets) and one button,
// Command1, beneath it: "&P.打印" when the window is opened for its print
// code, which prints the book and unloads the window (with the output
// window's Excel box, for the reports that make their workbook from the
// window: writes the workbook and opens it); "&F.返回" otherwise, which only
// unloads it. A printout or workbook that fails is reported and the window
// stays open, so the user can try again; so does a PDF whose file name the
// user cancelled. Esc and the close box unload it without printing.
//
// The window has the member's name (objectName) and caption, its design
// size, and opens maximised or centred on the screen. It reads the result
// file once, when it is filled, and writes nothing.
class SheetReportWindow final : public QDialog {
    Q_OBJECT
public:
    SheetReportWindow(const reports::SheetReport& report, reports::ReportRun& run, QWidget* parent = nullptr);
    ~SheetReportWindow() override;

    // The fill (the window's activation); a failure is returned and the
    // window is not to be shown.
    Status load();

    // Command1.
    void command1();
    // The Excel workbook of the filled book, written and opened.
    Status exportBook();

    bool prints() const { return prints_; }
    const reports::SheetReport& report() const { return report_; }
    const reports::SheetBook& book() const { return *book_; }
    reports::SheetView* sheetView() const { return f1_; }
    QPushButton* printButton() const { return command1_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // False in `printed` when the user cancelled the PDF file.
    Status printBook(bool& printed);

    const reports::SheetReport& report_;
    reports::ReportRun& run_;
    const bool prints_;
    std::unique_ptr<reports::SheetBook> book_;
    reports::SheetView* f1_ = nullptr;
    QPushButton* command1_ = nullptr;
};

namespace reports {
class StepResult;
// Connects every row of the member table into the dispatch: the window
// filled and shown modally (a fee report without a fee result refused with
// "本工程未取费！"; with the Excel box its workbook written at once), and
// the Excel export step of the rows that name one.
void installSheetReports(ReportActions& actions);
// The window of one row, filled and shown modally, as its dispatch step does.
StepResult showSheetReport(ReportRun& run, const SheetReport& report);
} // namespace reports
