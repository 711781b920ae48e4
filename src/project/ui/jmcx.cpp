/*
 * Shows the header texts and the cost table of one result file in a read-only modal window. The
 * constructor builds the widgets and takes the caption from a first read; fill() then reads the
 * database anew whenever the window is shown or becomes active, so the figures follow changes made
 * meanwhile. It rebuilds the grid through setUpGrid() before writing, because an earlier pass may
 * have cut rows away. When the read in fill() fails, the previous contents stay and the error is
 * reported.
 */
#include "project/ui/jmcx.h"

#include "common/errorreport.h"
#include "common/feenotes.h"
#include "common/ui/cjkfont.h"
#include "common/ui/formhelpers.h"
#include "project/briefquery.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// kLabels and kCaptions run in parallel, and the texts in fill() follow the same order. An entry
// added or moved in one must be matched in the others, along with the loops' count of 8.
const char* const kLabels[] = {"gcdhlbl", "gcdwlbl", "gcdwllbl", "bzrlbl", "jhrlbl", "bzrqlbl", "gclxlbl", "djdqlbl"};
const char* const kCaptions[] = {"工程代号：", "工程单位：", "工程单位量：", "编制人：",
                                 "校核人：",   "编制日期：", "工程类型：",   "单价地区："};
const char* const kHeadings[] = {"项目", "基  价(元)", "市场价(元)", "比选价(元)"};
const char* const kRows[] = {"定额直接费", "施工取费(含税)", "专项费用", "小型工程费", "建设工程费"};

} // namespace

jmcx::jmcx(QSqlDatabase file, Prompter& prompter, QWidget* parent, briefquery::StaleNote staleNote)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint),
      file_(std::move(file)), prompter_(prompter), staleWords_(std::move(staleNote))
{
    setObjectName(QStringLiteral("jmcx"));
    setWindowTitle(QStringLiteral("概预算文件简明查询"));
    setModal(true);
    setFont(songtiFont(10.5));

    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* labels = new QGridLayout(frame);
    labels->setHorizontalSpacing(24);
    for (int i = 0; i < 8; ++i) {
        auto* label = new QLabel(QString::fromUtf8(kCaptions[i]), frame);
        label->setObjectName(QString::fromLatin1(kLabels[i]));
        label->setMinimumWidth(200);
        // Two columns, filled row by row: label 5 goes to row 2, column 1.
        labels->addWidget(label, i / 2, i % 2);
        labels_[static_cast<size_t>(i)] = label;
    }

    grid_ = new QTableWidget(this);
    grid_->setObjectName(QStringLiteral("Grid1"));
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::NoSelection);
    grid_->horizontalHeader()->hide();
    grid_->verticalHeader()->hide();
    grid_->setFocusPolicy(Qt::NoFocus);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setUpGrid();
    // The grid shows all six rows and four columns without scrolling.
    const int border = 2 * grid_->frameWidth();
    // Measured while all six rows stand. Hidden headers still report the sum of their section
    // sizes, and the scroll bars are off, so a smaller size would cut off cells with no bar to
    // reach them.
    grid_->setFixedSize(grid_->horizontalHeader()->length() + border, grid_->verticalHeader()->length() + border);

    // The figures of a fee run older than the tables must not pass for
    // current ones: the line the documents carry, under the grid.
    staleNote_ = new QLabel(feenotes::staleBrief(feenotes::tablesChanged()), this);
    staleNote_->setObjectName(QStringLiteral("staleNote"));
    staleNote_->setWordWrap(true);
    staleNote_->setMaximumWidth(grid_->width());
    staleNote_->setStyleSheet(QStringLiteral("color: red;"));
    // Stays hidden until fill() finds the fee result stale.
    staleNote_->hide();

    command1_ = formhelpers::button("Command1", QStringLiteral("&F.返回"), this);
    connect(command1_, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(command1_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(grid_);
    layout->addWidget(staleNote_);
    layout->addLayout(buttons);

    // Loading: the caption names the project.
    Result<briefquery::Summary> summary = briefquery::read(file_);
    // A failure just keeps the general title here; the first showing calls fill(), which reads
    // again and reports it.
    if (summary.ok())
        setWindowTitle(summary->caption);
    // The window follows its layout's size hint, so it grows when the note appears and cannot be
    // resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Six rows and four columns, row 0 and column 0 as fixed headings.
void jmcx::setUpGrid()
{
    // clear() deletes the items as well, so they are created afresh below; setRowCount(6) brings
    // back rows that fill() dropped.
    grid_->clear();
    grid_->setRowCount(6);
    grid_->setColumnCount(4);
    grid_->setColumnWidth(0, twipsToPixels(1900));
    for (int column = 1; column < 4; ++column)
        grid_->setColumnWidth(column, twipsToPixels(1600));
    const QBrush fixed = palette().brush(QPalette::Button);
    auto heading = [&](int row, int column, const char* text) {
        auto* item = new QTableWidgetItem(QString::fromUtf8(text));
        item->setBackground(fixed);
        item->setTextAlignment(Qt::AlignCenter);
        grid_->setItem(row, column, item);
    };
    for (int column = 0; column < 4; ++column)
        heading(0, column, kHeadings[column]);
    for (int row = 1; row < 6; ++row)
        heading(row, 0, kRows[row - 1]);
    // fill() calls setText() on these items without a test, and item() returns null for a cell
    // that was given none, so the empty ones must exist.
    for (int row = 1; row < 6; ++row) {
        for (int column = 1; column < 4; ++column) {
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            grid_->setItem(row, column, item);
        }
    }
}

void jmcx::fill()
{
    Result<briefquery::Summary> read = briefquery::read(file_);
    if (!read.ok()) {
        showErrorMessage(prompter_, read.status(), QStringLiteral("概预算文件未能读取。"));
        return;
    }
    const briefquery::Summary& s = *read;
    const QString texts[] = {s.gcdhlbl, s.gcdwlbl, s.gcdwllbl, s.bzrlbl, s.jhrlbl, s.bzrqlbl, s.gclxlbl, s.djdqlbl};
    for (int i = 0; i < 8; ++i)
        labels_[static_cast<size_t>(i)]->setText(texts[i]);

    // Has to come before the writing: after a pass without a fee result the grid holds 2 rows, and
    // item(2, 1) would be null.
    setUpGrid();
    // Headings take row 0 and column 0, so grid cell (5, 3) shows cells[4][2].
    for (int row = 1; row < 6; ++row)
        for (int column = 1; column < 4; ++column)
            grid_->item(row, column)->setText(s.cells[size_t(row - 1)][size_t(column - 1)]);
    // Cuts rows 2 to 5; the widget itself keeps the fixed size set in the constructor.
    if (!s.hasFeeResult)
        grid_->setRowCount(2);
    // staleWords_ is optional; without it the note keeps the text set in the constructor.
    if (s.feesStale && staleWords_) {
        Result<QString> words = staleWords_(file_);
        if (!words.ok()) {
            showErrorMessage(prompter_, words.status(), QStringLiteral("概预算文件未能读取。"));
            return;
        }
        staleNote_->setText(*words);
    }
    // Also hides the note again when a later read finds the fees current.
    staleNote_->setVisible(s.feesStale);
}

void jmcx::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    formhelpers::centre(this);
    fill();
}

void jmcx::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // ActivationChange arrives on losing activation as well, which the second test filters out.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        fill();
}

// Esc does nothing: "&F.返回" is the way back.
void jmcx::keyPressEvent(QKeyEvent* event)
{
    // QDialog would otherwise reject on Esc.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
