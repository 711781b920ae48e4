/*
 * Shows the fee rows of one works category at a time, chosen in a combo box. The constructor
 * writes the captions once; each choice then goes through showCategory, which has the record in
 * details_ turned into texts and replaces the rate and amount columns only.
 */
#include "reports/ui/prtglqf4.h"

#include "common/ui/cjkfont.h"
#include "fees/feecategories.h"
#include "reports/ui/reportgrid.h"

#include <QComboBox>
#include <QPushButton>
#include <QVBoxLayout>

prtglqf4::prtglqf4(reports::FeeDetails details, QWidget* parent)
    : ReportView("prtglqf4", QStringLiteral("分类取费明细"), parent), details_(std::move(details))
{
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(10.5);
    // The categories come from the list; typed text would name none.
    gc_ = new QComboBox(this);
    gc_->setObjectName(QStringLiteral("gc"));
    gc_->setFont(arial);
    // The category number travels as item data because list positions need not match it: if 2 and
    // 5 were offered, index 1 would mean category 5.
    for (int category : details_.offered)
        gc_->addItem(reports::feeDetailCaption(category), category);

    grid1_ = new reports::ReportGrid("Grid1", this);
    grid1_->setColumns({{QStringLiteral("各类费用名称"), 2100},
                        {QStringLiteral("费  率%"), 800},
                        {QStringLiteral("合  计(元)"), 1800}});
    // Row 14 stays empty, as the grid is laid out.
    grid1_->setRows(15);
    // An empty record and zero tax serve here just to get the captions for column 0.
    const auto captions = reports::feeDetailRows(reports::CategoryFeeDetail(), 0);
    for (size_t i = 0; i < captions.size(); ++i)
        grid1_->setText(static_cast<int>(i) + 1, 0, captions[i][0]);

    QPushButton* command1 = returnButton("Command1", QStringLiteral("&C.继续"));
    command1->setFont(arial);
    auto* panel = new QWidget(this);
    auto* body = new QVBoxLayout(panel);
    body->setContentsMargins(0, 0, 0, 0);
    body->addWidget(gc_);
    body->addWidget(grid1_, 1);
    layOutGrid(panel, {command1});

    // Connected after the list is filled, as the first addItem already changes the current index;
    // the first category is therefore shown by hand below.
    connect(gc_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            showCategory(gc_->itemData(index).toInt());
    });
    if (gc_->count() > 0)
        showCategory(gc_->itemData(0).toInt());
    grid1_->fitColumns();
    sizeToContent(5085, 5490);
}

void prtglqf4::showCategory(int category)
{
    // Categories count from 1 and records from 0, so category 1 reads records[0]; a number outside
    // the range changes nothing.
    if (category < fees::kFirstCategory || category > fees::kCategories)
        return;
    const auto rows =
        reports::feeDetailRows(details_.records[static_cast<size_t>(category - 1)], details_.taxPct);
    for (size_t i = 0; i < rows.size(); ++i) {
        grid1_->setText(static_cast<int>(i) + 1, 1, rows[i][1]);
        grid1_->setText(static_cast<int>(i) + 1, 2, rows[i][2]);
    }
    grid1_->setCurrentCell(13, 2);
}
