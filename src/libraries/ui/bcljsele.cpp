/*
 * Lets the user tick items in a grid and hands back their codes. Grid row r, items_[r] and
 * ticked_[r] describe the same item, so the grid must not be sorted or have rows removed. toggle()
 * flips the flag and redraws the mark from it, and tickedCodes() reads the flags, never the cell
 * text.
 */
#include "libraries/ui/bcljsele.h"

#include "common/ui/cjkfont.h"
#include "common/ui/formhelpers.h"
#include "libraries/ui/librarydialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

// Takes its own copy of the items, so the caller's vector need not outlive the call.
bcljSele::bcljSele(const std::vector<supplib::ItemName>& items, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), items_(items),
      ticked_(items.size(), false)
{
    librarydialog::setUp(this, "bcljSele", QStringLiteral("选择补充料机"));

    grid_ = new QTableWidget(int(items_.size()), 4, this);
    grid_->setObjectName(QStringLiteral("Grid1"));
    grid_->setHorizontalHeaderLabels(
        {QStringLiteral("序号"), QStringLiteral("名称"), QStringLiteral("规格"), QStringLiteral("单位")});
    grid_->verticalHeader()->hide();
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The selection is just a highlight; ticks are kept apart from it, which is how several rows
    // can be ticked in a single-selection grid.
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    const int widths[] = {800, 2000, 2000, 900};
    for (int c = 0; c < 4; ++c)
        grid_->setColumnWidth(c, twipsToPixels(widths[c]));
    for (int r = 0; r < int(items_.size()); ++r) {
        const supplib::ItemName& item = items_[size_t(r)];
        const QString cells[] = {QString::number(r + 1), item.name, item.detail.toString(), item.unit};
        for (int c = 0; c < 4; ++c)
            grid_->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    // The column is ignored, so a double-click on any cell of the row counts.
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { toggle(row); });

    auto* ok = formhelpers::named<QPushButton>("okcmd", QStringLiteral("&O.确定"), this);
    auto* quit = formhelpers::named<QPushButton>("quitcmd", QStringLiteral("&Q.退出"), this);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // Closing this way does not clear the ticks, so the caller must look at the result of exec()
    // before using tickedCodes().
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addSpacing(twipsToPixels(900));
    buttons->addWidget(quit);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_, 1);
    layout->addLayout(buttons);
    resize(twipsToPixels(7800), twipsToPixels(4725));
}

bcljSele::~bcljSele() = default;

// A row outside the list is ignored. The number cell is rebuilt whole each time: row 2 turns from
// "3" into "3√" and back to "3".
void bcljSele::toggle(int row)
{
    if (row < 0 || row >= int(ticked_.size()))
        return;
    ticked_[size_t(row)] = !ticked_[size_t(row)];
    grid_->item(row, 0)->setText(QString::number(row + 1) + (ticked_[size_t(row)] ? QStringLiteral("√") : QString()));
}

// The order is that of the list, not of the ticking: ticking row 4 and then row 1 returns the code
// of row 1 first.
QStringList bcljSele::tickedCodes() const
{
    QStringList codes;
    for (size_t i = 0; i < items_.size(); ++i) {
        if (ticked_[i])
            codes.append(items_[i].code);
    }
    return codes;
}
