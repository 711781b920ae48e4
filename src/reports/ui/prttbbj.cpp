/*
 * Shows quotation rows in a grid whose price heading and row texts come from a BidQuotationView.
 * That object holds the current price, so switching means telling it to step on and then writing
 * the whole grid again with showRows. The constructor takes rows already read, while open reads
 * them from the database first.
 */
#include "reports/ui/prttbbj.h"

#include "common/errorreport.h"
#include "reports/ui/reportgrid.h"

#include <QPushButton>

prttbbj::prttbbj(reports::BidQuotationView view, QWidget* parent)
    : ReportView("prttbbj", QStringLiteral("工程投标报价表"), parent), view_(std::move(view))
{
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    grid1_ = new reports::ReportGrid("Grid1", this);
    grid1_->setColumns({{QStringLiteral("分部分项工程名称"), 5100},
                        {QStringLiteral("单位"), 600},
                        {QStringLiteral("工程量"), 950, left},
                        {view_.priceHeading(), 1050, left},
                        {QStringLiteral("合计(元)"), 1100, left}});
    grid1_->setRows(view_.rowCount() + 1);
    // Written before fitColumns, which measures the texts in the cells.
    showRows();
    grid1_->fitColumns();

    QPushButton* command2 = button("Command2", QStringLiteral("&J.换价"));
    connect(command2, &QPushButton::clicked, this, &prttbbj::switchPrice);
    layOutGrid(grid1_, {returnButton(), command2});
    sizeToContent(9060, 5265);
}

void prttbbj::showRows()
{
    grid1_->setText(0, 3, view_.priceHeading());
    // Row numbers from 1 suit both the grid, where 0 is the heading, and rowTexts.
    for (int row = 1; row <= view_.rowCount(); ++row) {
        const std::array<QString, 5> texts = view_.rowTexts(row);
        grid1_->setRow(row, std::vector<QString>(texts.begin(), texts.end()));
    }
}

void prttbbj::switchPrice()
{
    view_.switchPrice();
    showRows();
}

void prttbbj::open(const QSqlDatabase& project, Prompter& prompter, QWidget* parent)
{
    Result<std::vector<reports::QuoteRow>> rows = reports::readQuoteRows(project);
    if (!rows.ok()) {
        showErrorMessage(prompter, rows.status());
        return;
    }
    // The view lives on the stack: exec blocks until the window closes, and the object goes with
    // the return.
    prttbbj view(reports::BidQuotationView(std::move(*rows)), parent);
    view.exec();
}
