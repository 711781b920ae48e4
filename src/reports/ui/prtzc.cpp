#include "reports/ui/prtzc.h"

#include "common/ui/cjkfont.h"
#include "reports/ui/reportgrid.h"

prtZC::prtZC(const std::vector<reports::MainMaterialLine>& lines, QWidget* parent)
    : ReportView("prtZC", QStringLiteral("主材汇总表"), parent)
{
    auto* grid1 = new reports::ReportGrid("Grid1", this);
    grid1->setFont(songtiFont(9));
    grid1->setColumns({{QStringLiteral("序号"), 800},
                       {QStringLiteral(" 材 料 名 称"), 3300},
                       // Left as designed; centred in the row like the other
                       // columns, since the screen's rows are taller than the
                       // text and a bottom-aligned unit stood below its line.
                       {QStringLiteral("单位"), 1300, Qt::AlignLeft | Qt::AlignVCenter},
                       {QStringLiteral("数量"), 1800}});
    grid1->setRows(static_cast<int>(lines.size()) + 1);
    for (size_t i = 0; i < lines.size(); ++i) {
        const reports::MainMaterialLine& line = lines[i];
        grid1->setRow(static_cast<int>(i) + 1, {line.number, line.name, line.unit, line.quantity});
    }
    grid1->fitColumns();
    layOutGrid(grid1, {returnButton()});
    sizeToContent(8730, 5610);
}
