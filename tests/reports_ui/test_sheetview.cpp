#include "reports/ui/sheetview.h"

#include "reports/sheet.h"
#include "reports/ui/printersurface.h"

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
    // In the faces the printout prints, so the sheet reads on paper as here.
    for (const auto& [row, col] : {std::pair{0, 0}, {2, 2}})
        EXPECT_EQ(model->index(row, col).data(Qt::FontRole).value<QFont>().family(),
                  printFamily(book.sheets[0].format(row + 1, col + 1).fontName));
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

// A number, or a heading centred in its cell, that the design's width would
// cut widens its column; a column whose texts fit keeps the design's width,
// and a left-aligned text keeps to its column (it runs on or is cut as a
// spreadsheet shows it).
TEST(SheetView, ColumnsWidenOnlyForNumbersAndHeadingsTheyWouldCut)
{
    SheetBook book;
    Sheet& s = book.sheets.emplace_back();
    for (int col = 1; col <= 4; ++col)
        s.setColWidth(col, 2000); // 53 pixels
    s.setText(1, 1, QStringLiteral("综合费率%"));
    s.updateFormat(CellRange{1, 1, 1, 4}, [](CellFormat& f) {
        f.bold = true;
        f.align = HAlign::Center;
    });
    s.setText(1, 2, QStringLiteral("单位"));
    s.setFixed(2, 1, 1234567.89, 2);
    s.setFixed(2, 2, 12.5, 2);
    s.setText(2, 3, QStringLiteral("普通硅酸盐水泥42.5级"));
    s.setText(2, 4, QStringLiteral("t"));
    SheetView view;
    view.resize(600, 300);
    view.setBook(&book);
    QTableView* grid = view.grid();
    const auto needs = [grid](int row, int col) {
        const QModelIndex index = grid->model()->index(row, col);
        // The view keeps 3 pixels free on each side of a cell's text, and a
        // pixel for the grid line.
        return QFontMetrics(index.data(Qt::FontRole).value<QFont>()).horizontalAdvance(index.data().toString()) + 8;
    };
    EXPECT_GT(needs(0, 0), columnPixels(2000)) << "the heading does not fit the design's width";
    EXPECT_GT(needs(1, 0), columnPixels(2000)) << "nor does the amount";
    EXPECT_GE(grid->columnWidth(0), std::max(needs(0, 0), needs(1, 0)));
    EXPECT_EQ(grid->columnWidth(1), columnPixels(2000));
    EXPECT_EQ(grid->columnWidth(2), columnPixels(2000));
    EXPECT_EQ(grid->columnWidth(3), columnPixels(2000));
}

// A text of one line that its cell (or merged cells) cannot hold and that
// cannot run on is shown in a smaller size, as the printout sets it, rather
// than cut with "…".
TEST(SheetView, ATextItsCellCannotHoldIsShownSmallerNotCut)
{
    SheetBook book;
    Sheet& s = book.sheets.emplace_back();
    for (int col = 1; col <= 3; ++col)
        s.setColWidth(col, 3000); // 79 pixels
    s.setText(1, 1, QStringLiteral("自制钢桩钢结")); // beside a cell that holds a text
    s.setText(1, 2, QStringLiteral("t"));
    s.setText(2, 1, QStringLiteral("市 场 价（元）市 场 价（元）")); // merged over two columns
    s.merge(CellRange{2, 1, 2, 2});
    s.setText(2, 3, QStringLiteral("末"));
    SheetView view;
    view.resize(600, 300);
    view.setBook(&book);
    view.show();
    QTableView* grid = view.grid();
    for (const auto& [row, col] : {std::pair{0, 0}, {1, 0}}) {
        SCOPED_TRACE(row);
        const QModelIndex index = grid->model()->index(row, col);
        const QFont font = index.data(Qt::FontRole).value<QFont>();
        const int needs = QFontMetrics(font).horizontalAdvance(index.data().toString()) + 8;
        EXPECT_LE(needs, grid->visualRect(index).width());
        EXPECT_LT(font.pointSizeF(), s.format(row + 1, col + 1).fontSize);
    }
}

// A wrapped name in a row that follows its content shows the lines the
// printout prints, not broken inside a word or a number ("C30").
TEST(SheetView, AWrappedNameShowsTheLinesItIsPrintedIn)
{
    SheetBook book;
    Sheet& s = book.sheets.emplace_back();
    s.setColWidth(1, 3000);
    const QString name = QStringLiteral("A-1号泊位承台桩基础,C30");
    s.setText(1, 1, name);
    s.updateFormat(CellRange{1, 1, 1, 1}, [](CellFormat& f) { f.wrap = true; });
    s.setAutoRowHeight(1);
    SheetView view;
    view.setBook(&book);
    const QStringList lines = s.wrappedLines(1, 1);
    ASSERT_GT(lines.size(), 1);
    EXPECT_EQ(view.grid()->model()->index(0, 0).data().toString(), lines.join(QLatin1Char('\n')));
    EXPECT_EQ(lines.last(), "础,C30");
}
