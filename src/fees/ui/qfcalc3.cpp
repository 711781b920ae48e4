#include "fees/ui/qfcalc3.h"

#include "analysis/resourceanalysis.h"
#include "common/appsettings.h"
#include "common/database.h"
#include "common/numtext.h"
#include "common/openproject.h"
#include "common/prompter.h"
#include "common/ui/cjkfont.h"
#include "common/ui/failurereport.h"
#include "common/ui/formhelpers.h"
#include "common/ui/formmsg.h"
#include "estimate/quotabooks.h"
#include "fees/specialfees.h"
#include "fees/ui/zxfyedit.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The grid holds at least this many fee rows, so that a click below the fees
// lands on an empty row; it grows with the fees.
constexpr int kGridRows = 49;
constexpr int kGridWidthTwips = 7935;

struct Column {
    const char* header;
    int widthTwips;
    Qt::Alignment alignment;
};
const Column kColumns[] = {
    {"序号", 500, Qt::AlignLeft | Qt::AlignVCenter},    {"专项费名称", 3000, Qt::AlignLeft | Qt::AlignVCenter},
    {"单位", 750, Qt::AlignLeft | Qt::AlignBottom},     {"数量", 900, Qt::AlignLeft | Qt::AlignVCenter},
    {"单价", 900, Qt::AlignLeft | Qt::AlignVCenter},    {"合计", 900, Qt::AlignLeft | Qt::AlignVCenter},
    {"计税", 580, Qt::AlignLeft | Qt::AlignBottom},
};

const QString kSelectFirst = QStringLiteral("请先选择专项费！");
const QString kQuotaBookFile = QStringLiteral("wobrinde1.mdb");

} // namespace

qfcalc3::qfcalc3(AppSettings& settings, OpenProject& open, Prompter& prompter, QSqlDatabase project, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      settings_(settings), open_(open), prompter_(prompter), project_(std::move(project))
{
    setObjectName(QStringLiteral("qfcalc3"));
    setWindowTitle(QStringLiteral("专项费"));
    setFont(songtiFont(9));

    grid_ = new QTableWidget(kGridRows, static_cast<int>(std::size(kColumns)), this);
    grid_->setObjectName(QStringLiteral("zxfGrid"));
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setTabKeyNavigation(false); // Tab goes on to the buttons
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setDefaultSectionSize(twipsToPixels(260));
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->horizontalHeader()->setHighlightSections(false);
    grid_->setFixedSize(twipsToPixels(kGridWidthTwips), twipsToPixels(3735));
    QStringList headers;
    for (int c = 0; c < static_cast<int>(std::size(kColumns)); ++c) {
        headers.append(QString::fromUtf8(kColumns[c].header));
        grid_->setColumnWidth(c, twipsToPixels(kColumns[c].widthTwips));
    }
    grid_->setHorizontalHeaderLabels(headers);

    auto* hint = formhelpers::label("Label1", QStringLiteral("选择专项费，按下列功能键进行操作"), this);
    QPushButton* add = formhelpers::enterButton("Command3", QStringLiteral("&A.添加"), this);
    QPushButton* edit = formhelpers::enterButton("Command4", QStringLiteral("&E.编辑"), this);
    QPushButton* remove = formhelpers::enterButton("Command5", QStringLiteral("&D.删除"), this);
    QPushButton* channel = formhelpers::enterButton("Command1", QStringLiteral("&H.航养费"), this);
    QPushButton* back = formhelpers::enterButton("Command2", QStringLiteral("&R.返回"), this);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {add, edit, remove, channel, back})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 4);
    layout->addWidget(grid_);
    layout->addWidget(hint);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(grid_, &QTableWidget::cellClicked, this, [this](int row, int) { rowClicked(row); });
    // The arrow keys move the highlighted row: the fee it shows is the one
    // Edit and Delete act on, as after a click. The focus arriving in the
    // grid selects nothing.
    connect(grid_, &QTableWidget::itemSelectionChanged, this, [this] {
        const QList<QTableWidgetSelectionRange> rows = grid_->selectedRanges();
        if (rows.isEmpty())
            selected_ = 0;
        else
            rowClicked(rows.first().topRow());
    });
    connect(add, &QPushButton::clicked, this, &qfcalc3::addClicked);
    connect(edit, &QPushButton::clicked, this, &qfcalc3::editClicked);
    connect(remove, &QPushButton::clicked, this, &qfcalc3::deleteClicked);
    connect(channel, &QPushButton::clicked, this, &qfcalc3::channelClicked);
    connect(back, &QPushButton::clicked, this, &QDialog::accept);
}

bool qfcalc3::load()
{
    selected_ = 0;
    const bool loaded = reload();
    formhelpers::centre(this);
    return loaded;
}

// The grid as the table stands; a selection whose fee is gone is dropped.
bool qfcalc3::reload()
{
    Result<std::vector<fees::SpecialFee>> fees = fees::listSpecialFees(project_);
    if (!fees.ok()) {
        reportFailure(prompter_, fees.status(), QStringLiteral("读取专项费时出错，列表可能不完整。"));
        return false;
    }
    const QSignalBlocker quiet(grid_); // the selection is set from the table below
    grid_->clearContents();
    grid_->setRowCount(std::max(kGridRows, static_cast<int>(fees->size()) + 1));
    int selectedRow = -1;
    for (int r = 0; r < static_cast<int>(fees->size()); ++r) {
        const fees::SpecialFee& fee = (*fees)[static_cast<size_t>(r)];
        const std::array<QString, 7> cells = fees::specialFeeCells(fee);
        for (int c = 0; c < 7; ++c) {
            auto* item = new QTableWidgetItem(cells[static_cast<size_t>(c)]);
            item->setTextAlignment(kColumns[c].alignment);
            grid_->setItem(r, c, item);
        }
        if (selectedRow < 0 && selected_ != 0 && fee.xh == selected_)
            selectedRow = r;
    }
    if (selectedRow < 0) {
        selected_ = 0;
        grid_->clearSelection();
    } else {
        grid_->selectRow(selectedRow);
    }
    fitColumns();
    return true;
}

// Every column is at least as wide as the form gives it and as wide as its
// longest text: an amount is never cut to "150000…".
void qfcalc3::fitColumns()
{
    const QFontMetrics metrics(grid_->font());
    const int padding = 2 * grid_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid_) + 6;
    for (int c = 0; c < grid_->columnCount(); ++c) {
        int width = twipsToPixels(kColumns[c].widthTwips);
        for (int r = 0; r < grid_->rowCount(); ++r) {
            if (const QTableWidgetItem* item = grid_->item(r, c))
                width = std::max(width, metrics.horizontalAdvance(item->text()) + padding);
        }
        grid_->setColumnWidth(c, width);
    }
    // The grid grows to show every column beside its scroll bar.
    const int frame = 2 * grid_->frameWidth() + grid_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid_);
    grid_->setFixedWidth(std::max(twipsToPixels(kGridWidthTwips), grid_->horizontalHeader()->length() + frame + 1));
}

void qfcalc3::rowClicked(int row)
{
    const QTableWidgetItem* number = grid_->item(row, 0);
    selected_ = number ? num::toInt(num::val(number->text())) : 0;
    if (selected_ == 0)
        grid_->clearSelection();
    else
        grid_->selectRow(row);
}

void qfcalc3::openEditor(int xh)
{
    zxfyedit editor(open_, prompter_, project_, xh, this);
    if (!editor.load())
        return;
    if (editor.exec() == QDialog::Accepted)
        reload();
}

void qfcalc3::addClicked()
{
    openEditor(0);
}

void qfcalc3::editClicked()
{
    if (selected_ == 0) {
        prompter_.beep();
        prompter_.message(kSelectFirst);
        return;
    }
    openEditor(selected_);
}

// No question is asked: a deleted fee is typed in again.
void qfcalc3::deleteClicked()
{
    if (selected_ == 0) {
        prompter_.beep();
        prompter_.message(kSelectFirst);
        return;
    }
    if (Status s = fees::deleteSpecialFee(project_, open_, selected_); !s.ok())
        reportFailure(prompter_, s, QStringLiteral("删除专项费没有完成，专项费保持不变。"));
    // The selection stays on the number, which now names the fee that followed.
    reload();
}

void qfcalc3::channelClicked()
{
    Result<QSqlDatabase> book =
        db::open(QString::fromLatin1(entry::kQuotaDb), settings_.programDir + kQuotaBookFile, db::Access::ReadOnly);
    if (!book.ok()) {
        reportFailure(prompter_, book.status(), QStringLiteral("打不开定额库，无法计算航道养护费。"));
        return;
    }
    // The consumptions are those of the current estimate tables: a stale
    // analysis is run first, with the wait window, before any question.
    if (!open_.labourAnalysisDone) {
        Formmsg wait(this);
        wait.show();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const Status analysed = analysis::EnsureAnalysisCurrent(project_, settings_, open_, &wait);
        QApplication::restoreOverrideCursor();
        if (!analysed.ok()) {
            reportFailure(prompter_, analysed, QStringLiteral("料机分析没有完成，无法计算航道养护费。"));
            return;
        }
    }
    const Status s = fees::computeChannelFee(project_, *book, settings_, open_, prompter_);
    if (!s.ok())
        reportFailure(prompter_, s, QStringLiteral("航道养护费没有算完，专项费保持不变。"));
    reload();
}
