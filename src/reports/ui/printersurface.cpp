#include "reports/ui/printersurface.h"

#include "common/database.h"
#include "common/filedurability.h"
#include "common/prompter.h"
#include "common/ui/cjkfont.h"
#include "reports/ui/pdfglyphnames.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>

namespace reports {

namespace {

const QString kOperation = QStringLiteral("打印");
const QString kUserText = QStringLiteral("打印未能完成。请检查打印机（或PDF文件的保存位置），然后重新打印。");

Status printFailure(const QString& message)
{
    return Status::failure(kOperation, message).withUserText(kUserText);
}

QString firstInstalled(std::initializer_list<const char*> candidates)
{
    const QStringList installed = QFontDatabase::families();
    for (const char* candidate : candidates) {
        const QString name = QString::fromUtf8(candidate);
        if (installed.contains(name))
            return name;
    }
    return songtiFamily();
}

QPageSize pageSizeOf(Paper paper)
{
    switch (paper) {
    case Paper::A3: return QPageSize(QPageSize::A3);
    case Paper::Fanfold: return QPageSize(QPageSize::FanFoldUS);
    case Paper::A4: break;
    }
    return QPageSize(QPageSize::A4);
}

// Lines in the thin pen of the printed forms.
constexpr double kPenMm = 0.1;
// The forms place a text by the top of its character cell, and were laid out
// with faces whose glyphs rise 0.86 em above the baseline. The faces that
// stand in for them here reach higher (Noto CJK: 1.16 em), which would sink
// every text by a millimetre onto the line below it; so the baseline is put
// where the forms' faces had it, whatever face draws the text.
constexpr double kCellAscentEm = 0.86;
constexpr double kMmPerPoint = 25.4 / 72;

// Whether a written PDF file ends with its end-of-file mark.
bool endsWithEofMark(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0)
        return false;
    const qint64 tail = std::min<qint64>(file.size(), 1024);
    if (!file.seek(file.size() - tail))
        return false;
    return file.read(tail).contains("%%EOF");
}

} // namespace

QString printFamily(const QString& requested)
{
    static QHash<QString, QString> mapped;
    const auto known = mapped.constFind(requested);
    if (known != mapped.constEnd())
        return *known;
    const bool sans = requested == QStringLiteral("黑体") || requested.compare(QLatin1String("SimHei"), Qt::CaseInsensitive) == 0;
    const QString family = sans ? firstInstalled({"SimHei", "Noto Sans CJK SC", "Source Han Sans SC"})
                                : firstInstalled({"SimSun", "NSimSun", "Noto Sans Mono CJK SC"});
    mapped.insert(requested, family);
    return family;
}

PrinterSurface::PrinterSurface(QPrinter& printer) : printer_(printer) {}

PrinterSurface::~PrinterSurface()
{
    if (painter_)
        abort();
}

Status PrinterSurface::begin(Paper paper, Orientation orientation)
{
    if (painter_)
        abort();
    printer_.setPageSize(pageSizeOf(paper));
    printer_.setPageOrientation(orientation == Orientation::Landscape ? QPageLayout::Landscape
                                                                      : QPageLayout::Portrait);
    if (printer_.outputFormat() == QPrinter::PdfFormat) {
        target_ = printer_.outputFileName();
        if (target_.isEmpty())
            return printFailure(QStringLiteral("no PDF file named"));
        temporary_ = target_ + QStringLiteral(".tmp");
        QFile::remove(temporary_);
        printer_.setOutputFileName(temporary_);
    }
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(&printer_)) {
        painter_.reset();
        restoreFileName();
        return printFailure(QStringLiteral("the printer could not start a document"));
    }
    dotsPerMm_ = printer_.resolution() / 25.4;
    QPen pen(Qt::black);
    pen.setWidthF(kPenMm * dotsPerMm_);
    painter_->setPen(pen);
    page_ = 1;
    fontSet_ = false;
    fontsUsed_.clear();
    return Status::success();
}

Orientation PrinterSurface::orientation() const
{
    return printer_.pageLayout().orientation() == QPageLayout::Landscape ? Orientation::Landscape
                                                                          : Orientation::Portrait;
}

void PrinterSurface::setFont(const QString& family, double pointSize, bool bold)
{
    if (fontSet_ && family == family_ && pointSize == pointSize_ && bold == bold_)
        return;
    family_ = family;
    pointSize_ = pointSize;
    bold_ = bold;
    fontSet_ = true;
    font_ = QFont(printFamily(family));
    font_.setPointSizeF(pointSize);
    font_.setBold(bold);
    // Shaping would draw a digit after a letter (the "0" of a project code
    // "YS0") in the sans face with an alternate glyph that no character
    // maps to, and the PDF's text layer would drop it: the characters are
    // drawn with the glyphs the face maps them to.
    font_.setStyleStrategy(QFont::PreferNoShaping);
    metrics_ = std::make_unique<QFontMetricsF>(font_, &printer_);
    ascent_ = kCellAscentEm * pointSize * kMmPerPoint * dotsPerMm_;
    if (painter_)
        painter_->setFont(font_);
    if (!fontsUsed_.contains(font_))
        fontsUsed_.append(font_);
}

void PrinterSurface::drawText(double x, double y, const QString& text)
{
    if (painter_)
        painter_->drawText(QPointF(x * dotsPerMm_, y * dotsPerMm_ + ascent_), text);
}

void PrinterSurface::drawLine(double x1, double y1, double x2, double y2)
{
    if (painter_)
        painter_->drawLine(QLineF(x1 * dotsPerMm_, y1 * dotsPerMm_, x2 * dotsPerMm_, y2 * dotsPerMm_));
}

double PrinterSurface::textWidth(const QString& text) const
{
    if (!metrics_)
        return QFontMetricsF(font_, &printer_).horizontalAdvance(text) / dotsPerMm_;
    return metrics_->horizontalAdvance(text) / dotsPerMm_;
}

Status PrinterSurface::newPage()
{
    if (!painter_ || !printer_.newPage())
        return printFailure(QStringLiteral("the printer could not start page %1").arg(page_ + 1));
    ++page_;
    return Status::success();
}

Status PrinterSurface::end()
{
    if (!painter_)
        return printFailure(QStringLiteral("no document is open"));
    const bool ended = painter_->end();
    painter_.reset();
    const QString written = temporary_;
    restoreFileName();
    if (!ended) {
        if (!written.isEmpty())
            QFile::remove(written);
        return printFailure(QStringLiteral("the document could not be ended"));
    }
    if (!written.isEmpty()) {
        // The PDF writer does not say when its writes fail (a full disk):
        // a document without its end mark is no document.
        // The glyphs a face shares between a radical and an ideograph are
        // named by the ideograph, so the PDF is searched as it reads.
        if (!endsWithEofMark(written) || !repairTextLayer(written, fontsUsed_)) {
            QFile::remove(written);
            return printFailure(QStringLiteral("the PDF file %1 could not be written completely").arg(target_));
        }
        Status renamed = db::renameDurably(written, target_);
        if (!renamed.ok()) {
            QFile::remove(written);
            return printFailure(renamed.text());
        }
    }
    return Status::success();
}

void PrinterSurface::abort()
{
    if (painter_) {
        printer_.abort();
        if (painter_->isActive())
            painter_->end();
        painter_.reset();
    }
    if (!temporary_.isEmpty())
        QFile::remove(temporary_);
    restoreFileName();
}

void PrinterSurface::restoreFileName()
{
    if (!temporary_.isEmpty()) {
        printer_.setOutputFileName(target_);
        temporary_.clear();
    }
}

QPrinter& sharedPrinter()
{
    static QPrinter printer(QPrinter::HighResolution);
    static const bool prepared = [] {
        if (QPrinterInfo::availablePrinterNames().isEmpty())
            printer.setOutputFormat(QPrinter::PdfFormat);
        return true;
    }();
    Q_UNUSED(prepared);
    return printer;
}

Status printDocument(Prompter& prompter, const QString& proposedPdfPath,
                     const std::function<Status(PageSurface&)>& draw)
{
    QPrinter& printer = sharedPrinter();
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        const QString path =
            prompter.saveFileName(QStringLiteral("保存PDF文件"), proposedPdfPath, QStringLiteral("PDF文件 (*.pdf)"));
        if (path.isEmpty())
            return Status::success();
        printer.setOutputFileName(path);
    }
    PrinterSurface surface(printer);
    return draw(surface);
}

} // namespace reports
