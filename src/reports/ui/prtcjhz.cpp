/*
 * Shows the vessel rows in a five-column grid, in the order given, with a return button; the grid
 * is filled once, in the constructor.
 */
#include "reports/ui/prtcjhz.h"

#include "common/ui/cjkfont.h"
#include "reports/ui/reportgrid.h"

prtcjhz::prtcjhz(const std::vector<reports::VesselRow>& rows, QWidget* parent)
    : ReportView("prtcjhz", QStringLiteral("船机汇总"), parent)
{
    auto* grid1 = new reports::ReportGrid("Grid1", this);
    grid1->setColumns({{QStringLiteral("序号"), 600},
                       {QStringLiteral("船机名称"), 2500},
                       {QStringLiteral("船机规格"), 2500},
                       {QStringLiteral("单位"), 900},
                       {QStringLiteral("数量"), 1700}});
    // Row 0 holds the headings, so three vessel rows need four grid rows and rows[0] goes into
    // grid row 1.
    grid1->setRows(static_cast<int>(rows.size()) + 1);
    for (size_t i = 0; i < rows.size(); ++i) {
        const reports::VesselRow& row = rows[i];
        grid1->setRow(static_cast<int>(i) + 1, {row.xh, row.name, row.spec, row.unit, row.quantity});
    }
    grid1->fitColumns();
    layOutGrid(grid1, {returnButton()});
    sizeToContent(8700, 5595);
}
