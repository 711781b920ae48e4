/*
 * Fills a two-column grid with 13 ready-made pairs of name and total in the constructor and places
 * it above the button that accepts the view.
 */
#include "reports/ui/prtglqf3.h"

#include "common/ui/cjkfont.h"
#include "reports/ui/reportgrid.h"

prtglqf3::prtglqf3(const std::array<std::array<QString, 2>, 13>& rows, QWidget* parent)
    : ReportView("prtglqf3", QStringLiteral("取费汇总明细"), parent)
{
    auto* grid1 = new reports::ReportGrid("Grid1", this);
    grid1->setColumns({{QStringLiteral("各类费用名称"), 2400}, {QStringLiteral("合  计(元)"), 2300}});
    // Row 14 stays empty, as the grid is laid out.
    grid1->setRows(15);
    // Index 0 goes to row 1, below the heading, and index 12 to row 13.
    for (size_t i = 0; i < rows.size(); ++i)
        grid1->setRow(static_cast<int>(i) + 1, {rows[i][0], rows[i][1]});
    grid1->fitColumns();
    layOutGrid(grid1, {returnButton("Command1", QStringLiteral("&C.继续"))});
    sizeToContent(5085, 4770);
}
