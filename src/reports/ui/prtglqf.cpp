/*
 * Builds a window of three labels, a price grid and a remarks list from a finished fee overview,
 * all in the constructor. The texts arrive ready for display and nothing is computed here.
 */
#include "reports/ui/prtglqf.h"

#include "common/ui/cjkfont.h"
#include "common/ui/formhelpers.h"
#include "reports/ui/reportgrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

prtglqf::prtglqf(const reports::FeeOverview& overview, QWidget* parent)
    : ReportView("prtglqf", QStringLiteral("各类取费一览表"), parent)
{
    auto* label1 = formhelpers::label("Label1", overview.codeLabel, this);
    auto* label2 = formhelpers::label("Label2", overview.nameLabel, this);
    auto* label3 = formhelpers::label("Label3", overview.regionLabel, this);

    auto* grid1 = new reports::ReportGrid("Grid1", this);
    grid1->setColumns({{QStringLiteral("项目"), 1500},
                       {QStringLiteral("基  价（元）"), 2100},
                       {QStringLiteral("市场价（元）"), 2100},
                       {QStringLiteral("比选价（元）"), 2100}});
    // Rows 7 to 12 stay empty, as the grid is laid out.
    grid1->setRows(13);
    // The fifth caption is empty, so row 5 shows its amounts without a name. Captions and amounts
    // count from 0 while grid rows count from 1: row 6 takes index 5 of both.
    const QString captions[6] = {QStringLiteral("定额直接费"), QStringLiteral("施工取费"),   QStringLiteral("小型工程费"),
                                 QStringLiteral("专项费用"),   QString(),                    QStringLiteral("建筑工程费")};
    for (int row = 1; row <= 6; ++row) {
        const auto& amounts = overview.amounts[static_cast<size_t>(row - 1)];
        grid1->setRow(row, {captions[row - 1], amounts[0], amounts[1], amounts[2]});
    }

    grid1->fitColumns();
    grid1->setShownRows(13);
    // Comes after setShownRows, since the hint counts that many rows; the layout cannot then
    // squeeze the grid in favour of the list.
    grid1->setMinimumHeight(grid1->sizeHint().height());

    auto* label4 = formhelpers::label("Label4", QStringLiteral("备注："), this);
    auto* list1 = new QListWidget(this);
    list1->setObjectName(QStringLiteral("List1"));
    list1->addItems(overview.remarks);

    auto* labels = new QHBoxLayout;
    labels->addWidget(label1, 2);
    labels->addWidget(label2, 4);
    labels->addWidget(label3, 1);
    auto* body = new QVBoxLayout;
    body->addLayout(labels);
    body->addWidget(grid1, 1);
    body->addWidget(label4);
    body->addWidget(list1, 1);
    // layOutGrid takes a single widget, so the labels, grid and list are gathered in a panel,
    // which becomes their parent.
    auto* panel = new QWidget(this);
    panel->setLayout(body);
    layOutGrid(panel, {returnButton("Command1", QStringLiteral("&C.继续"))});
    sizeToContent(7965, 5490);
}
