#include "reports/ui/sheetview.h"

#include "reports/samplebook.h"
#include "support/qtprinters.h"

#include <QHeaderView>
#include <QImage>
#include <QTabBar>
#include <QTableView>

#include <gtest/gtest.h>

using namespace reports;

TEST(SheetView, ShowsTheSheetAsItIsLaidOut)
{
    SheetBook book = sampleBook();
    SheetView view;
    view.resize(800, 400);
    view.setBook(&book);
    QTableView* grid = view.grid();
    auto* tabs = view.findChild<QTabBar*>("sheetTabs");
    ASSERT_TRUE(tabs);
    EXPECT_FALSE(tabs->isHidden());
    EXPECT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0), "取费汇总");
    EXPECT_TRUE(grid->horizontalHeader()->isHidden());
    EXPECT_TRUE(grid->verticalHeader()->isHidden());
    EXPECT_FALSE(grid->showGrid());

    QAbstractItemModel* model = grid->model();
    EXPECT_EQ(model->rowCount(), 6);
    EXPECT_EQ(model->columnCount(), 4);
    EXPECT_EQ(model->index(0, 0).data().toString(), "单位工程取费汇总表");
    EXPECT_EQ(model->index(2, 2).data().toString(), "1234567.89");
    EXPECT_EQ(model->index(4, 3).data().toString(), "3000.00");
    EXPECT_TRUE(model->index(2, 2).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight);
    EXPECT_TRUE(model->index(0, 0).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(grid->columnSpan(0, 0), 4);
    EXPECT_EQ(grid->columnSpan(5, 1), 3);
    EXPECT_EQ(grid->rowSpan(2, 2), 1);
    EXPECT_EQ(grid->columnWidth(1), columnPixels(6000));
    EXPECT_EQ(grid->columnWidth(1), 158); // 41.9 mm at 96 dpi
    EXPECT_EQ(grid->rowHeight(0), rowPixels(900));
    EXPECT_EQ(grid->rowHeight(0), 60);

    // The second sheet by its tab; the spans of the first are gone.
    tabs->setCurrentIndex(1);
    EXPECT_EQ(view.currentSheet(), 1);
    EXPECT_EQ(model->index(1, 0).data().toString(), "本表按市场价编制。");
    EXPECT_EQ(grid->columnSpan(0, 0), 1);
    EXPECT_TRUE(grid->showGrid());

    // One sheet, or a book without tabs: no tab bar.
    book.showTabs = false;
    view.refresh();
    EXPECT_TRUE(tabs->isHidden());
}

// The ink of the grid's picture in a rectangle: whether any pixel is dark.
static bool inked(const QImage& image, const QRect& area)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 100)
                return true;
    return false;
}

// A header text wider than its column runs on over the empty cells beside
// it, as a spreadsheet shows it, and stops at a cell that holds a text; a
// row is at least as high as its largest font.
TEST(SheetView, LongTextsRunOnOverEmptyCellsAndRowsHoldTheirFont)
{
    SheetBook book;
    Sheet& s = book.sheets.emplace_back();
    for (int col = 1; col <= 5; ++col)
        s.setColWidth(col, 2000); // 53 pixels: the name needs four columns
    s.setText(1, 1, QStringLiteral("工程名称：某港区散货码头工程"));
    s.setText(2, 1, QStringLiteral("工程名称：某港区散货码头工程"));
    s.setText(2, 2, QStringLiteral("P1"));
    s.setText(3, 1, QStringLiteral("单位工程取费明细表"));
    s.updateFormat(CellRange{3, 1, 3, 1}, [](CellFormat& f) { f.fontSize = 16; });
    s.setRowHeight(3, 150);
    s.setText(4, 5, QStringLiteral("末")); // the sheet reaches column E
    SheetView view;
    view.resize(600, 300);
    view.setBook(&book);
    view.show();
    QTableView* grid = view.grid();
    const QImage image = grid->viewport()->grab().toImage();
    const auto cell = [grid](int row, int col) {
        return grid->visualRect(grid->model()->index(row, col)).adjusted(2, 2, -2, -2);
    };
    EXPECT_TRUE(inked(image, cell(0, 1))) << "the text goes on into column B";
    EXPECT_TRUE(inked(image, cell(0, 3)));
    EXPECT_FALSE(inked(image, cell(0, 4))) << "and stops where it ends";
    // Beside a cell that holds a text, the text stays in its own cell.
    EXPECT_FALSE(inked(image, cell(1, 2)));
    const QFont title = grid->model()->index(2, 0).data(Qt::FontRole).value<QFont>();
    EXPECT_GE(grid->rowHeight(2), QFontMetrics(title).height());
}
