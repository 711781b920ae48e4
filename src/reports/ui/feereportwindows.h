#pragma once

#include "common/status.h"

#include <QDialog>

#include <memory>

class Prompter;
class QPushButton;

namespace reports {
class PageSurface;
class SheetView;
struct FeeResult;
struct ReportRun;
struct SheetBook;
} // namespace reports

// The fee result windows: a sheet book on its stored form, filled once from
// the result file when the window is loaded, and the one button "&P.打印"
// that prints the sheets (or, with the output window's Excel box ticked,
// writes them into an Excel workbook in the working folder and opens it) and
// then unloads the window. Nothing is written to the result file.
//
// The window opens maximised. Every way it closes (the button, Esc, the
// close box) unloads it; the sheets are discarded with it.
class FeeSheetWindow : public QDialog {
    Q_OBJECT
public:
    ~FeeSheetWindow() override;

    // Reads the fee result and fills the sheets: the window's activation.
    // A failure (the result file cannot be read) is returned; the sheets
    // then stay empty.
    Status load();
    // Whether the project has a fee result (as read by load()).
    bool hasFeeResult() const;

    // Command1 "&P.打印": the Excel workbook or the printout, then the window
    // unloads. A failure is reported and the window stays, so the user can try
    // again; so does a PDF whose file name the user cancelled.
    void printClicked();
    // The Excel workbook of the filled sheets, written and opened.
    Status exportBook();

    const reports::SheetBook& book() const { return *book_; }
    reports::SheetView* sheetView() const { return view_; }
    QPushButton* printButton() const { return command1_; }

    // What tells one report from the other.
    struct Report {
        const char* name;     // the window's object name
        const char* caption;
        const char* fileName; // of the PDF and the workbook in the working folder
        QSize designTwips;
        // The stored form, empty.
        Result<reports::SheetBook> (*form)();
        void (*fill)(reports::SheetBook& book, const reports::FeeResult& result, bool market);
        Status (*print)(const reports::SheetBook& book, reports::PageSurface& surface, Prompter& prompter);
        // The form of the export with the sheets' texts copied in.
        Result<reports::SheetBook> (*workbook)(const reports::SheetBook& book);
    };

protected:
    FeeSheetWindow(reports::ReportRun& run, const Report& report, QWidget* parent);

private:
    // False when nothing was printed because the user cancelled the PDF file.
    Status printBook(bool& printed);

    reports::ReportRun& run_;
    const Report& report_;
    std::unique_ptr<reports::SheetBook> book_;
    std::unique_ptr<reports::FeeResult> result_;
    reports::SheetView* view_ = nullptr;
    QPushButton* command1_ = nullptr;
};

// The fee summary "取费汇总表" (print item 62), by works category and by fee
// kind, at the price chosen in the output window.
class qfhzb1 final : public FeeSheetWindow {
    Q_OBJECT
public:
    explicit qfhzb1(reports::ReportRun& run, QWidget* parent = nullptr);
};

// The fee detail "单位工程取费明细表1" (print item 63): the rates and amounts
// of every works category in use, five to a sheet.
class qfmxb1 final : public FeeSheetWindow {
    Q_OBJECT
public:
    explicit qfmxb1(reports::ReportRun& run, QWidget* parent = nullptr);
};
