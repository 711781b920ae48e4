/*
 * Lists resources with one unit price each and switches that price column between price kinds. The
 * rows, with their prices of each kind, are kept in rows_, so switchPrice rewrites column 4
 * without reading anything again. The kind shown is the view's own priceKind_.
 */
#include "reports/ui/prtgljdj.h"

#include "common/numtext.h"
#include "common/ui/cjkfont.h"
#include "estimate/esttables.h"
#include "reports/ui/reportgrid.h"

#include <QPushButton>

prtgljdj::prtgljdj(std::vector<reports::UnitPriceRow> rows, QWidget* parent)
    : ReportView("prtgljdj", QStringLiteral("工料机单价"), parent), rows_(std::move(rows))
{
    grid1_ = new reports::ReportGrid("Grid1", this);
    grid1_->setColumns({{QStringLiteral("序号"), 600},
                        {QStringLiteral("工料机名称"), 2500},
                        {QStringLiteral("料机规格"), 2500},
                        {QStringLiteral("单位"), 900},
                        {reports::unitPriceHeading(1, false), 1700}});
    grid1_->setRows(static_cast<int>(rows_.size()) + 1);
    for (size_t i = 0; i < rows_.size(); ++i) {
        const reports::UnitPriceRow& row = rows_[i];
        // prices[0] belongs to kind 1, the value priceKind_ starts with.
        grid1_->setRow(static_cast<int>(i) + 1, {row.xh, row.name, row.spec, row.unit, num::format(row.prices[0], 2)});
    }

    grid1_->fitColumns();
    QPushButton* command2 = button("Command2", QStringLiteral("&J.换价"));
    connect(command2, &QPushButton::clicked, this, &prtgljdj::switchPrice);
    layOutGrid(grid1_, {returnButton(), command2});
    sizeToContent(8745, 5655);
}

void prtgljdj::switchPrice()
{
    const int next = esttables::nextPriceBasis(priceKind_);
    // With no next kind the column and priceKind_ stay unchanged.
    if (next == 0)
        return;
    priceKind_ = next;
    grid1_->setText(0, 4, reports::unitPriceHeading(next, true));
    // Kinds count from 1 and prices from 0, so kind 2 reads prices[1]; the grid row is i + 1
    // because of the heading row.
    for (size_t i = 0; i < rows_.size(); ++i)
        grid1_->setText(static_cast<int>(i) + 1, 4, num::format(rows_[i].prices[static_cast<size_t>(next - 1)], 2));
}
