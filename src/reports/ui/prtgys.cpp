/*
 * Shows the estimate rows at one price kind above a cost summary that carries all three prices.
 * The constructor writes the fixed columns of the upper grid once, and showPriceKind fills the two
 * that depend on the price. Both the button and window activation go through it, so priceKind_,
 * the column heading and the figures change together. The figures come from view_, which already
 * holds them for each price kind.
 */
#include "reports/ui/prtgys.h"

#include "common/ui/cjkfont.h"
#include "estimate/esttables.h"
#include "reports/pricekinds.h"
#include "reports/stalefees.h"
#include "reports/ui/reportgrid.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using reports::GridColumn;

namespace {

constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

} // namespace

prtgys::prtgys(reports::EstimateView view, QWidget* parent)
    : ReportView("prtgys", QStringLiteral("概预算文件"), parent), view_(std::move(view))
{
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(10.5);
    // Set before the grids are made: each takes its row height in its constructor from the font it
    // inherits at that moment.
    setFont(arial);

    grid1_ = new reports::ReportGrid("Grid1", this);
    grid1_->setColumns({{QStringLiteral("定额编号"), 900},
                        {QStringLiteral("分部分项工程名称"), 4000},
                        {QStringLiteral("工程单位"), 900},
                        {QStringLiteral("工程量"), 900, kRight},
                        {reports::priceKindName(1), 920, kRight},
                        {QStringLiteral("合计"), 1350, kRight}});
    grid1_->setRows(static_cast<int>(view_.rows.size()) + 1);
    for (size_t i = 0; i < view_.rows.size(); ++i) {
        const reports::EstimateViewRow& row = view_.rows[i];
        // Four texts for six columns: setRow leaves columns 4 and 5 empty for showPriceKind.
        grid1_->setRow(static_cast<int>(i) + 1, {row.quotaNo, row.name, row.unit, row.quantity});
    }
    grid2_ = new reports::ReportGrid("Grid2", this);
    grid2_->setColumns({{QStringLiteral("项  目"), 5300},
                        {QStringLiteral("基  价"), 1200, kRight},
                        {QStringLiteral("市场价"), 1200, kRight},
                        {QStringLiteral("比选价"), 1200, kRight}});
    fillSummary();
    // Runs before fitColumns so that the widths allow for the base prices and amounts.
    showPriceKind(1);
    grid1_->fitColumns();
    grid2_->fitColumns();
    grid1_->setShownRows(12);
    grid2_->setShownRows(14);

    command2_ = returnButton("Command2");
    command1_ = button("Command1", QStringLiteral("&J.换价"));
    for (QPushButton* button : {command1_, command2_}) {
        button->setFont(songtiFont(10.5));
        button->setFixedSize(twipsToPixels(1455), twipsToPixels(375) + 4);
    }
    connect(command1_, &QPushButton::clicked, this, &prtgys::switchPrice);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(4);
    buttons->addWidget(command2_);
    buttons->addStretch(3);
    buttons->addWidget(command1_);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid1_, 6);
    // The summary's lines are those of the last fee run: when the tables
    // changed since, the view says so right over them, for they no longer
    // add up to the tables above.
    if (view_.feesStale) {
        auto* note = new QLabel(view_.staleNote, this);
        note->setObjectName(QStringLiteral("staleNote"));
        note->setFont(songtiFont(10.5));
        note->setWordWrap(true);
        note->setStyleSheet(QStringLiteral("color: red;"));
        layout->addWidget(note);
    }
    layout->addWidget(grid2_, 5);
    layout->addLayout(buttons);
    sizeToContent(9390, 6090);
}

void prtgys::switchPrice()
{
    // A result of 0 must not reach showPriceKind, which subtracts 1 to get an index; the current
    // kind then stays.
    const int next = esttables::nextPriceBasis(priceKind_);
    if (next != 0)
        showPriceKind(next);
}

// Columns 4 and 5 at `kind`; the other columns and the summary stay.
void prtgys::showPriceKind(int kind)
{
    priceKind_ = kind;
    grid1_->setText(0, 4, reports::priceKindName(kind));
    // Kinds count from 1, array entries from 0: kind 2 reads unitPrice[1] and amount[1].
    const size_t k = static_cast<size_t>(kind - 1);
    for (size_t i = 0; i < view_.rows.size(); ++i) {
        grid1_->setText(static_cast<int>(i) + 1, 4, view_.rows[i].unitPrice[k]);
        grid1_->setText(static_cast<int>(i) + 1, 5, view_.rows[i].amount[k]);
    }
}

void prtgys::fillSummary()
{
    // One row more than the summary, for the headings; an empty summary leaves just those.
    grid2_->setRows(static_cast<int>(view_.summary.size()) + 1);
    for (size_t i = 0; i < view_.summary.size(); ++i) {
        const reports::SummaryRow& row = view_.summary[i];
        grid2_->setRow(static_cast<int>(i) + 1, {row[0], row[1], row[2], row[3]});
    }
}

// Every activation shows the base price again; the project cannot change
// while this modal view is up, so the figures read on opening stand.
void prtgys::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // ActivationChange comes on losing activation too, hence the isActiveWindow test. Returning
    // from another window thus undoes a price kind picked with the button. The type test also
    // matters during construction: setFont there sends a change event before grid1_ is set.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        showPriceKind(1);
}
