#include "reports/ui/sheetview.h"

#include "reports/samplebook.h"
#include "support/qtprinters.h"

#include <QHeaderView>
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
