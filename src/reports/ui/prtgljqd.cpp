/*
 * Lists analysed resources in a grid, grouped by type, and switches the shown price in place. A
 * choice in the combo reads blocks from the project database and hands them to fill, which
 * rebuilds the grid and records in lines_ which grid row holds which resource. changePrice then
 * rewrites the price and amount cells from lines_ alone, with no further read. Both paths share
 * basis_, so the heading of column 5 and the prices must change together with it.
 */
#include "reports/ui/prtgljqd.h"

#include "common/errorreport.h"
#include "common/numtext.h"
#include "common/ui/cjkfont.h"
#include "reports/ui/reportgrid.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kHeadings[] = {QStringLiteral("基  价"), QStringLiteral("市场价"), QStringLiteral("比选价")};

} // namespace

Prtgljqd::Prtgljqd(QSqlDatabase project, std::vector<analysis::ResourceType> types, Prompter& prompter, QWidget* parent)
    : ReportView("Prtgljqd", QStringLiteral("工料机清单"), parent), project_(std::move(project)), prompter_(prompter),
      types_(std::move(types))
{
    grid_ = new reports::ReportGrid("Grid1", this);
    grid_->setFont(songtiFont(9));
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    grid_->setColumns({{QStringLiteral("序号"), 500},
                       {QStringLiteral("工料机名称"), 2000},
                       {QStringLiteral("料机规格"), 1600},
                       {QStringLiteral("单位"), 600},
                       {QStringLiteral("数量"), 1100, left},
                       {QStringLiteral("基价"), 1000, left},
                       {QStringLiteral("合计"), 1200, left}});
    grid_->setShownRows(14);

    auto* label1 = new QLabel(QStringLiteral("工料机类型"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    combo_ = new QComboBox(this);
    combo_->setObjectName(QStringLiteral("glj_lx"));
    combo_->addItem(QStringLiteral("全部"));
    for (const analysis::ResourceType& t : types_)
        combo_->addItem(t.name);
    // No entry is selected at first, though the grid opens with all types. activated is emitted
    // only when the user chooses, so setting the index in code loads nothing.
    combo_->setCurrentIndex(-1);
    combo_->setMinimumWidth(twipsToPixels(2535));
    connect(combo_, &QComboBox::activated, this, [this](int entry) {
        if (entry == 0)
            showAll();
        else
            showType(entry);
    });
    QPushButton* back = returnButton();
    QPushButton* change = button("Command2", QStringLiteral("&J.换价"));
    connect(change, &QPushButton::clicked, this, &Prtgljqd::changePrice);

    auto* row = new QHBoxLayout;
    row->addWidget(label1);
    row->addWidget(combo_);
    row->addStretch();
    row->addWidget(back);
    row->addWidget(change);
    auto* note = new QLabel(reports::resourceListCountNote(), this);
    note->setObjectName(QStringLiteral("countNote"));
    note->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 8);
    layout->addWidget(grid_, 1);
    layout->addWidget(note);
    layout->addLayout(row);
    // Filled before sizing, because sizeToContent works from the fitted column widths.
    showAll();
    sizeToContent(8460, 5370);
}

void Prtgljqd::showAll()
{
    std::vector<reports::ResourceListBlock> blocks;
    for (const analysis::ResourceType& t : types_) {
        Result<reports::ResourceListBlock> block = reports::readResourceListBlock(project_, t);
        if (!block.ok()) {
            // A failed read stops the loop, but the blocks read before it are still shown.
            showErrorMessage(prompter_, block.status());
            break;
        }
        blocks.push_back(std::move(*block));
    }
    basis_ = 0;
    grid_->setText(0, 5, QStringLiteral("基价"));
    fill(blocks);
}

void Prtgljqd::showType(int entry)
{
    // Entry 0 is 全部, so entry 1 maps to types_[0]; at() throws for an entry outside the list. A
    // failed read returns before fill and leaves the old rows standing. basis_ is kept, so the
    // heading already fits the new prices.
    Result<reports::ResourceListBlock> block =
        reports::readResourceListBlock(project_, types_.at(static_cast<size_t>(entry - 1)));
    if (!block.ok()) {
        showErrorMessage(prompter_, block.status());
        return;
    }
    fill({*block});
}

void Prtgljqd::fill(const std::vector<reports::ResourceListBlock>& blocks)
{
    // Cutting back to the heading row drops the old resource rows; lines_ must be emptied with
    // them, or writePrices would write to rows that now hold something else.
    grid_->setRows(1);
    lines_.clear();
    // Each block: its heading line, its resources, and an empty line that
    // becomes the heading line of the next block. The serial numbers run on
    // across the blocks.
    int heading = 1;
    int serial = 0;
    for (const reports::ResourceListBlock& block : blocks) {
        grid_->setRow(heading, {QString(), block.name, QString(), QString(), QString(), QString(), QString()});
        int row = heading + 1;
        for (const reports::ResourceListLine& line : block.lines) {
            const QString number = QString::number(++serial) + (line.marked ? QStringLiteral("*") : QString());
            const double price = line.prices[basis_];
            grid_->setRow(row, {number, line.name, line.spec, line.unit, line.quantity, num::format(price, 2),
                                num::format(line.amountOf * price, 2)});
            lines_.push_back(Line{row, line.amountOf, line.prices});
            ++row;
        }
        // With blocks of 2 and 3 resources, the type headings fall on rows 1 and 4, the resources
        // on 2-3 and 5-7, and row 8 stays empty, giving 9 rows in all.
        heading = row;
        grid_->setRow(heading, {QString(), QString(), QString(), QString(), QString(), QString(), QString()});
    }
    grid_->setRows(blocks.empty() ? 1 : heading + 1);
    grid_->fitColumns();
}

void Prtgljqd::changePrice()
{
    // Steps 0, 1, 2, 0, which keeps basis_ a valid index into kHeadings.
    basis_ = (basis_ + 1) % 3;
    grid_->setText(0, 5, kHeadings[basis_]);
    writePrices();
}

void Prtgljqd::writePrices()
{
    for (const Line& line : lines_) {
        const double price = line.prices[basis_];
        grid_->setText(line.row, 5, num::format(price, 2));
        grid_->setText(line.row, 6, num::format(line.quantity * price, 2));
    }
}
