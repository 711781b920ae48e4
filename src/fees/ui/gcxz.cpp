/*
 * Lets the user assign estimate tables to fee categories in a grid and hands the result back as
 * range lists. The constructor loads the given lists into marks_, the working state, and draws its
 * marks in the grid. Double-click and Enter both end in toggleCurrent(), which changes marks_
 * first and then the cell shown. Only returnClicked() turns marks_ back into lists, so a caller
 * reads ranges() after an accepted exec(). Row and table number differ by one: row 0 is table 1.
 */
#include "fees/ui/gcxz.h"

#include "common/prompter.h"
#include "common/ui/cjkfont.h"
#include "common/ui/formhelpers.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr int kMarkColumn = 2;

QTableWidgetItem* cell(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

} // namespace

gcxz::gcxz(Prompter& prompter, const std::vector<fees::EstimateTableRow>& tables,
           const std::array<QString, fees::kCategories>& ranges, int category, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), prompter_(prompter),
      marks_(ranges), category_(category)
{
    using namespace formhelpers;
    setObjectName(QStringLiteral("gcxz"));
    setWindowTitle(QStringLiteral("工程类型选择"));
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(grey);
    setAutoFillBackground(true);

    label2_ = label("Label2", QString(), this);
    label2_->setFont(songtiFont(10.5));
    grid_ = new QTableWidget(this);
    grid_->setObjectName(QStringLiteral("Grid1"));
    grid_->setColumnCount(3);
    grid_->setHorizontalHeaderLabels({QStringLiteral("序号"), QStringLiteral("工程名称"), QStringLiteral("工程类型")});
    grid_->verticalHeader()->hide();
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setColumnWidth(0, twipsToPixels(600));
    grid_->setColumnWidth(1, twipsToPixels(6300));
    grid_->setColumnWidth(2, twipsToPixels(1000));
    grid_->setFixedSize(twipsToPixels(8415), twipsToPixels(4335));
    grid_->installEventFilter(this);
    // Tab leaves the grid for the buttons; the arrow keys move within it.
    grid_->setTabKeyNavigation(false);

    // Taken from the last row, so the tables have to arrive in ascending order of gjbxh. The grid
    // gets a row for each number up to it: tables 1, 2 and 4 give four rows, and row index 2 stays
    // without items.
    lastTable_ = tables.empty() ? 0 : tables.back().gjbxh;
    grid_->setRowCount(lastTable_);
    for (const fees::EstimateTableRow& t : tables) {
        const int row = t.gjbxh - 1;
        grid_->setItem(row, 0, cell(QString::number(t.gjbxh)));
        grid_->setItem(row, 1, cell(t.demc));
        QTableWidgetItem* mark = cell(marks_.mark(t.gjbxh));
        mark->setTextAlignment(Qt::AlignLeft | Qt::AlignBottom);
        grid_->setItem(row, kMarkColumn, mark);
    }
    label2_->setText(QStringLiteral("分部分项工程数：") + QString::number(lastTable_));
    if (lastTable_ > 0)
        grid_->setCurrentCell(0, 0);

    QPushButton* contcmd = enterButton("contcmd", QStringLiteral("&C.返 回"), this);
    QPushButton* command2 = enterButton("Command2", QStringLiteral("&X.取 消"), this);
    for (QPushButton* b : {contcmd, command2}) {
        b->setFont(songtiFont(10.5));
        b->setFixedWidth(twipsToPixels(1095));
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(contcmd);
    buttons->addSpacing(twipsToPixels(465));
    buttons->addWidget(command2);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label2_);
    layout->addWidget(grid_);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(grid_, &QTableWidget::cellDoubleClicked, this, &gcxz::toggleCurrent);
    connect(contcmd, &QPushButton::clicked, this, &gcxz::returnClicked);
    connect(command2, &QPushButton::clicked, this, &QDialog::reject);
}

void gcxz::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Focus goes to the grid rather than a button, so Enter and the arrow keys work on the tables
    // at once.
    grid_->setFocus();
}

bool gcxz::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            toggleCurrent();
            // The key stops here; passed on, it could reach the dialog and press a button.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void gcxz::toggleCurrent()
{
    const int row = grid_->currentRow();
    if (row < 0)
        return;
    const int table = row + 1;
    // AskFirst is the case of a table that belongs to another category. After a No the method
    // returns without touching the mark, which relies on toggle() having changed nothing; after a
    // Yes setCategory() makes the move.
    if (marks_.toggle(table, category_) == fees::CategoryMarks::Toggle::AskFirst) {
        if (prompter_.ask(QStringLiteral("是否修改已选的工程类型？"), Prompter::Buttons::YesNo, Prompter::Answer::No,
                          Prompter::Icon::Question)
            != Prompter::Answer::Yes)
            return;
        marks_.setCategory(table, category_);
    }
    // A number missing from the tables has a row but no item, so item() can be null.
    if (QTableWidgetItem* mark = grid_->item(row, kMarkColumn))
        mark->setText(marks_.mark(table));
    grid_->setCurrentCell(row, kMarkColumn);
}

void gcxz::returnClicked()
{
    // Filled before accept() ends exec(); after a cancel result_ keeps its empty strings.
    result_ = marks_.ranges(lastTable_);
    accept();
}
