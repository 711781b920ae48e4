/*
 * Copies 14 ready-made cost rows into a grid in the constructor and places it above the button
 * that accepts the view; the fixed array size is what lets the row count be written as a constant.
 */
#include "reports/ui/prtglqf2.h"

#include "common/ui/cjkfont.h"
#include "reports/ui/reportgrid.h"

prtglqf2::prtglqf2(const std::array<reports::CategoryCostRow, 14>& rows, QWidget* parent)
    : ReportView("prtglqf2", QStringLiteral("各类工程建安工程费用表"), parent)
{
    auto* grid1 = new reports::ReportGrid("Grid1", this);
    grid1->setColumns({{QStringLiteral("工程名称"), 2900},
                       {QStringLiteral("费率%"), 700},
                       {QStringLiteral("估价表序号"), 1550},
                       {QStringLiteral("基  价(元)"), 1200},
                       {QStringLiteral("市场价(元)"), 1200},
                       {QStringLiteral("比选价(元)"), 1200}});
    grid1->setRows(15);
    for (size_t n = 0; n < rows.size(); ++n) {
        const reports::CategoryCostRow& row = rows[n];
        grid1->setRow(static_cast<int>(n) + 1,
                      {row.caption, row.rate, row.ranges, row.amounts[0], row.amounts[1], row.amounts[2]});
    }
    grid1->fitColumns();
    // Row 14, column 5 is the last cell: the grid has 14 data rows under the heading and six
    // columns.
    grid1->setCurrentCell(14, 5);
    layOutGrid(grid1, {returnButton("Command1", QStringLiteral("&C.继续"))});
    sizeToContent(8910, 5190);
}
