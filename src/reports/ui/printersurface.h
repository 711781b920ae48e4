#pragma once

#include "reports/pagesurface.h"

#include <QFont>
#include <QFontMetricsF>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

class Prompter;
class QPainter;
class QPrinter;

namespace reports {

// The page surface on a QPrinter: the system printer, or a PDF file when the
// printer's output format is PDF. A PDF is written under a temporary name
// beside its file and renamed into place when the document ends, so an
// aborted or failed printout leaves no half-written PDF under the final name.
// A document still open when the surface goes away is aborted.
//
// Fonts: "黑体" stands for a sans face; every other family ("宋体", the
// sheets' own) for a face whose ASCII characters are all half the width of a
// Chinese one, which the printouts' blank-padded number columns rely on.
class PrinterSurface final : public PageSurface {
public:
    explicit PrinterSurface(QPrinter& printer);
    ~PrinterSurface() override;
    PrinterSurface(const PrinterSurface&) = delete;
    PrinterSurface& operator=(const PrinterSurface&) = delete;

    Status begin(Paper paper, Orientation orientation) override;
    Orientation orientation() const override;
    void setFont(const QString& family, double pointSize, bool bold) override;
    void drawText(double x, double y, const QString& text) override;
    void drawLine(double x1, double y1, double x2, double y2) override;
    double textWidth(const QString& text) const override;
    int pageNumber() const override { return page_; }
    Status newPage() override;
    Status end() override;
    void abort() override;

private:
    void restoreFileName();

    QPrinter& printer_;
    std::unique_ptr<QPainter> painter_;
    QString target_;    // the PDF file asked for
    QString temporary_; // where it is written until the document ends
    double dotsPerMm_ = 1;
    int page_ = 0;
    QString family_;
    double pointSize_ = 0;
    bool bold_ = false;
    QFont font_;
    std::unique_ptr<QFontMetricsF> metrics_; // of font_ on the printer
    double ascent_ = 0;
    bool fontSet_ = false;
    QList<QFont> fontsUsed_;
};

// The installed face that stands for a family a printout or a sheet names;
// the sheet windows show their texts in it too, so a sheet reads on paper as
// on screen.
QString printFamily(const QString& requested);

// The printer the output window sets up ("&S.打印机设置"), shared by every
// printout. Where the system has no printer it writes PDF files.
QPrinter& sharedPrinter();

// One printout on the shared printer. When it writes PDF, the file is asked
// for first (proposed: `proposedPdfPath`); cancelling prints nothing and is
// no failure. `draw` begins and ends the document on the surface it is given;
// a document it leaves open is aborted.
Status printDocument(Prompter& prompter, const QString& proposedPdfPath,
                     const std::function<Status(PageSurface&)>& draw);

} // namespace reports
