#include "reports/ui/printersurface.h"

#include "reports/sheetrenderer.h"
#include "reports/samplebook.h"
#include "reports_ui/pdftext.h"
#include "support/durability.h"
#include "support/fixtures.h"
#include "support/qtprinters.h"
#include "support/scriptedprompter.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QStandardPaths>

#include <csignal>
#include <sys/resource.h>

#include <gtest/gtest.h>

using namespace reports;

namespace {

// A file `name` in `dir` holding an older text, for a printout to replace.
QString olderFile(const fixtures::WorkDir& dir, const QString& name)
{
    const QString path = dir.file(name);
    QFile old(path);
    EXPECT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an older file");
    return path;
}

// The older file is all the folder holds, as it was.
void expectOnlyTheOlderFile(const fixtures::WorkDir& dir, const QString& name)
{
    QFile kept(dir.file(name));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "an older file");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{name});
}

// Sends `printer` to the PDF file `path`.
void toPdf(QPrinter& printer, const QString& path)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
}

// Begins an A4 page with one text on it.
void beginPage(PrinterSurface& surface, const QString& text)
{
    ASSERT_TRUE(surface.begin(Paper::A4, Orientation::Portrait).ok());
    surface.setFont(QStringLiteral("宋体"), 10, false);
    surface.drawText(10, 10, text);
}

} // namespace

TEST(PrinterSurface, ASheetPrintedToPdfGivesBackItsTexts)
{
    fixtures::WorkDir dir;
    const QString path = dir.file("取费汇总表.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    PrinterSurface surface(printer);
    ScriptedPrompter prompter;
    const SheetBook book = sampleBook();
    ASSERT_TRUE(printResultSheet(book.sheets[0], surface, prompter, 60, 2, 0).ok());
    EXPECT_EQ(surface.orientation(), Orientation::Landscape);
    EXPECT_FALSE(QFile::exists(path + ".tmp"));
    EXPECT_EQ(printer.outputFileName(), path);

    const QString text = pdfText(path);
    EXPECT_EQ(pdfPages(text), 1);
    for (const char* expected : {"单位工程取费汇总表", "工程或费用名称", "市场价（元）", "直接工程费", "其他直接费",
                                 "1234567.89", "1200000.00", "12.50", "3000.00", "合计"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected)))
            << expected << "\n"
            << text.toStdString();
    // The page number stands last.
    EXPECT_EQ(text.trimmed().split(QLatin1Char('\n')).last().trimmed(), "1");
}

TEST(PrinterSurface, APdfReadsAsItsPageShows)
{
    // Characters whose glyphs the CJK faces share with radicals or with
    // rarer ideographs (胶), the blanks between them, and digits after
    // letters (a project code), which the sans face would otherwise draw
    // with glyphs no character maps to.
    const QString text = QStringLiteral("工 水 人 页 程 工程 人工单价 儿入 外购橡胶护弦 工程代号：YS0 GS11");
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    fixtures::WorkDir dir;
    const QString path = dir.file("text.pdf");
    QPrinter printer(QPrinter::HighResolution);
    toPdf(printer, path);
    PrinterSurface surface(printer);
    ASSERT_TRUE(surface.begin(Paper::A4, Orientation::Portrait).ok());
    double y = 10;
    for (const char* family : {"宋体", "黑体"}) {
        for (const bool bold : {false, true}) {
            surface.setFont(QString::fromUtf8(family), 12, bold);
            surface.drawText(10, y, text);
            y += 10;
        }
    }
    ASSERT_TRUE(surface.end().ok());
    const QStringList lines = pdfText(path).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(lines[i].trimmed(), text) << i;
}

TEST(PrinterSurface, AnAbortedDocumentLeavesNoFile)
{
    fixtures::WorkDir dir;
    const QString path = olderFile(dir, "aborted.pdf");
    {
        QPrinter printer(QPrinter::HighResolution);
        toPdf(printer, path);
        PrinterSurface surface(printer);
        beginPage(surface, QStringLiteral("半页"));
        ASSERT_TRUE(surface.newPage().ok());
        surface.abort();
        EXPECT_EQ(printer.outputFileName(), path);
        // A surface that goes away with its document open aborts it too.
        ASSERT_TRUE(surface.begin(Paper::A4, Orientation::Portrait).ok());
        surface.drawText(10, 10, QStringLiteral("未完"));
    }
    expectOnlyTheOlderFile(dir, "aborted.pdf");
}

// A full disk: the PDF writer's writes fail without a word. The document is
// reported as not printed and the file of that name stays as it was.
TEST(PrinterSurface, ADocumentTheDiskCannotHoldIsReportedAndLeavesNoFile)
{
    fixtures::WorkDir dir;
    const QString path = olderFile(dir, "full.pdf");
    QPrinter printer(QPrinter::HighResolution);
    toPdf(printer, path);
    PrinterSurface surface(printer);
    beginPage(surface, QStringLiteral("写不下的一页"));
    // Files of this process may grow no further than a few bytes while the
    // document is written out.
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit tiny = before;
    tiny.rlim_cur = 512;
    void (*previous)(int) = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    const Status ended = surface.end();
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(ended.ok());
    EXPECT_FALSE(ended.userText().isEmpty());
    expectOnlyTheOlderFile(dir, "full.pdf");
}

TEST(PrinterSurface, APrintoutToPdfAsksForItsFileFirst)
{
    fixtures::WorkDir dir;
    QPrinter& printer = sharedPrinter();
    const QPrinter::OutputFormat format = printer.outputFormat();
    printer.setOutputFormat(QPrinter::PdfFormat);
    ScriptedPrompter prompter;
    int drawn = 0;
    const auto draw = [&drawn](PageSurface& surface) {
        ++drawn;
        if (Status s = surface.begin(Paper::A4, Orientation::Landscape); !s)
            return s;
        surface.setFont(QStringLiteral("黑体"), 12, true);
        surface.drawText(20, 20, QStringLiteral("封面"));
        return surface.end();
    };
    // Cancelled: nothing printed, nothing to report.
    EXPECT_TRUE(printDocument(prompter, dir.file("封面.pdf"), draw).ok());
    EXPECT_EQ(drawn, 0);
    prompter.pick(dir.file("封面.pdf"));
    EXPECT_TRUE(printDocument(prompter, dir.file("封面.pdf"), draw).ok());
    EXPECT_EQ(drawn, 1);
    EXPECT_TRUE(pdfText(dir.file("封面.pdf")).contains("封面"));
    printer.setOutputFormat(format);
}

TEST(PrinterSurface, AFinishedPdfIsFlushedBeforeItReplacesTheOlderOne)
{
    // A power cut right after the print leaves the older PDF or the new one
    // under the name, never an empty file.
    fixtures::WorkDir dir;
    const QString path = olderFile(dir, "估价表.pdf");
    QPrinter printer(QPrinter::HighResolution);
    toPdf(printer, path);
    PrinterSurface surface(printer);
    durability::Recorder recorder;
    beginPage(surface, QStringLiteral("工程"));
    ASSERT_TRUE(surface.end().ok());
    EXPECT_TRUE(durability::placedDurably(recorder.events(), path));
}
