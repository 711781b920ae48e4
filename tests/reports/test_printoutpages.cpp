#include "reports/recordingsurface.h"
#include "reports/sheet.h"
#include "reports/sheetlayout.h"
#include "reports/unitvaluation.h"
#include "support/scriptedprompter.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace reports;

namespace {

// The page numbers a sheet printout drew: the texts at the footer's height
// of a landscape page, in page order.
QStringList pageNumbers(const RecordingSurface& surface)
{
    QStringList numbers;
    for (const RecordingSurface::Text& t : surface.texts())
        if (t.y == 180)
            numbers.append(t.text.trimmed());
    return numbers;
}

} // namespace

TEST(PrintoutPages, TheUnitAnalysisSheetsAreNumberedOnAcrossTheTables)
{
    // The first table runs over two pages, the second fits on one.
    Result<SheetBook> form = loadReportForm(QStringLiteral("gjfxb3"));
    ASSERT_TRUE(form.ok()) << form.status().text().toStdString();
    SheetBook book;
    for (int rows : {60, 10}) {
        Sheet sheet = form->sheets.front();
        for (int r = 5; r <= rows; ++r)
            sheet.setText(r, 2, QStringLiteral("第%1行").arg(r));
        book.sheets.push_back(sheet);
    }
    RecordingSurface surface;
    ScriptedPrompter prompter;
    ASSERT_TRUE(printAnalysisBook(book, surface, prompter).ok());
    ASSERT_EQ(surface.pageCount(), 3);
    EXPECT_EQ(pageNumbers(surface), (QStringList{"1", "2", "3"}));
}
