/*
 * Shows one estimate table in a grid with header boxes and lets the user replace its concrete
 * lines, with the data and the calculation held by editor_. Each action calls the editor and then
 * refresh(), which copies the editor's texts back into the title, header, button and grid. Grid
 * rows count from 0 and editor lines from 1, so the conversion is made wherever the two meet.
 * load() must succeed before the window is shown. Saving and cancelling both pass through end_,
 * from which edit() learns the outcome.
 */
#include "adjust/ui/sphnt.h"

#include "adjust/ui/sphntxz.h"
#include "common/errorreport.h"
#include "common/ui/cjkfont.h"
#include "common/ui/formbuttons.h"
#include "common/ui/formhelpers.h"
#include "common/ui/formmsg.h"
#include "estimate/ui/editorlinemodel.h"

#include <QAbstractTableModel>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString kPickPrompt = QStringLiteral("双击鼠标选择需替换的混凝土");

bool isEnter(const QKeyEvent* key)
{
    // Qt reports the main Enter key and the one on the number pad as different keys.
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

} // namespace

// The lines of the table as the grid shows them, texts from the engine.
class ReadyMixedLineModel : public QAbstractTableModel {
public:
    ReadyMixedLineModel(const readymix::ReadyMixedEditor& editor, QObject* parent)
        : QAbstractTableModel(parent), editor_(editor)
    {
    }
    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        // The table is flat, so a valid parent, which means a cell, has no rows beneath it.
        return parent.isValid() ? 0 : editor_.lineCount();
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : 6; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return QVariant();
        if (role == Qt::DisplayRole)
            return editor_.cellText(index.row() + 1, index.column());
        // Columns 4 and 5 are also the ones that refresh() widens to their contents.
        if (role == Qt::TextAlignmentRole && index.column() >= 4)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant();
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return editor_.columnCaption(section);
        return QVariant();
    }
    void reload()
    {
        // The model caches nothing, so an empty reset is enough to make the view read the editor
        // again. It also drops the current cell and the selection, which is why callers select a
        // row again afterwards.
        beginResetModel();
        endResetModel();
    }

private:
    const readymix::ReadyMixedEditor& editor_;
};

// The window flags name a title but no close button, and with CustomizeWindowHint Qt adds no
// default hints of its own.
sphnt::sphnt(AppSettings& settings, OpenProject& open, Prompter& prompter, pricing::PricingState& pricing,
             QWidget* parent)
    : FocusButtonDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), prompter_(prompter),
      editor_(settings, open, pricing, prompter)
{
    setObjectName(QStringLiteral("sphnt"));
    setWindowTitle(QStringLiteral("商品混凝土编辑"));
    setModal(true);
    setFont(songtiFont(10.5));

    header_ = new TableHeader(TableHeader::Arrangement::ReadyMixed, this);
    for (QLineEdit* box : {header_->name, header_->quantity, header_->unit, header_->unitQuantity, header_->coefficient})
        box->installEventFilter(this);

    model_ = new ReadyMixedLineModel(editor_, this);
    // Column widths in twips.
    grid_ = makeLineGrid(model_, {700, 2600, 2900, 600, 950, 950}, 3855, this);
    // The grid is filtered too, so that Enter on a line acts as a double-click; see eventFilter().
    grid_->installEventFilter(this);
    connect(grid_, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { doubleClickRow(index.row() + 1); });

    msg_ = new QLabel(this);
    msg_->setObjectName(QStringLiteral("msg"));
    msg_->setFrameShape(QFrame::Panel);
    msg_->setFrameShadow(QFrame::Sunken);
    msg_->setMinimumHeight(twipsToPixels(495));
    jgCMD_ = focusButton("jgCMD", QStringLiteral("&J.基价"), this);
    jgCMD_->setStyleSheet(QStringLiteral("background-color: #C0C0C0;"));
    QPushButton* okCmd = focusButton("OKcmd", QStringLiteral("&O.确认"), this);
    QPushButton* canCmd = focusButton("CANcmd", QStringLiteral("&X.取消"), this);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(msg_, 1);
    bottom->addWidget(jgCMD_);
    bottom->addSpacing(twipsToPixels(225));
    bottom->addWidget(okCmd);
    bottom->addWidget(canCmd);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(header_);
    layout->addWidget(grid_, 1);
    layout->addLayout(bottom);

    connect(jgCMD_, &QPushButton::clicked, this, [this] {
        // The row is taken before refresh(), because the model reset clears the current index. It
        // is -1 when no line was current, and nothing is selected then.
        const int row = grid_->currentIndex().row();
        editor_.cyclePriceBasis();
        refresh();
        if (row >= 0)
            grid_->selectRow(row);
    });
    connect(okCmd, &QPushButton::clicked, this, &sphnt::ok);
    connect(canCmd, &QPushButton::clicked, this, &sphnt::cancel);
}

sphnt::~sphnt() = default;

bool sphnt::load(const QSqlDatabase& project, int number)
{
    Status loaded = editor_.load(project, number);
    // A failed load returns before any control is filled.
    if (!loaded.ok()) {
        showErrorMessage(prompter_, loaded, QStringLiteral("估价表 %1 不能打开。").arg(number));
        return false;
    }
    refresh();
    msg_->setText(kPickPrompt);
    // Starts on the last line: with 3 lines this is row 2, column 1. An empty table gets no
    // current cell.
    if (editor_.lineCount() > 0)
        grid_->setCurrentIndex(model_->index(editor_.lineCount() - 1, 1));
    grid_->setFocus(Qt::OtherFocusReason);
    adjustSize();
    formhelpers::centre(this);
    return true;
}

bool sphnt::edit(AppSettings& settings, OpenProject& open, Prompter& prompter, pricing::PricingState& pricing,
                 const QSqlDatabase& project, int number, QWidget* parent)
{
    sphnt window(settings, open, prompter, pricing, parent);
    if (!window.load(project, number))
        return false;
    // The result code of exec() is not used; saved() tells whether the table was stored.
    window.exec();
    return window.saved();
}

void sphnt::refresh()
{
    setWindowTitle(editor_.caption());
    header_->showTextsOf(editor_);
    jgCMD_->setText(editor_.priceButtonCaption());
    // The model is reloaded before the columns are widened, so the widths are measured on the new
    // texts.
    model_->reload();
    widenToContents(grid_, {4, 5});
}

void sphnt::doubleClickRow(int line)
{
    // The editor passes the line's present code to the callback, and the chooser answers with a
    // code, or with nothing when it was left without a choice.
    const bool replaced = editor_.replace(line, [this](const QString& current) {
        return sphntxz::choose(editor_.sources().basePrice, current, prompter_, this);
    });
    refresh();
    if (replaced && line <= editor_.lineCount())
        grid_->selectRow(line - 1);
    grid_->setFocus(Qt::OtherFocusReason);
}

void sphnt::ok()
{
    // The save rebuilds the resource analysis, which reports in the wait window.
    Formmsg wait(this);
    wait.show();
    const bool saved = editor_.save(wait);
    wait.hide();
    // After a failed save the window stays open and shows the editor's present state, so the user
    // can try again or cancel.
    if (!saved) {
        refresh();
        return;
    }
    end_.acceptSaved(this);
}

void sphnt::cancel()
{
    end_.cancel(editor_);
    // QDialog::done is called directly because reject() does nothing in this class.
    QDialog::done(QDialog::Rejected);
}

// Esc does not close the window: only its two buttons do.
void sphnt::reject() {}

// However else the window is closed, it is a cancel.
void sphnt::closeEvent(QCloseEvent* event)
{
    if (end_.cancel(editor_))
        setResult(QDialog::Rejected);
    // The base handler is not called: it would go through reject(), which is empty here, and then
    // ignore the event because the window is still visible.
    event->accept();
}

bool sphnt::eventFilter(QObject* watched, QEvent* event)
{
    // Focus events fall through to the base filter at the end, so the box still receives them. The
    // selection is made later because the mouse press that gave the focus would otherwise clear it
    // again.
    if (event->type() == QEvent::FocusIn && watched == header_->coefficient) {
        msg_->setText(QStringLiteral("输入调整系数后按回车键"));
        formhelpers::selectAllLater(header_->coefficient);
    } else if (event->type() == QEvent::FocusIn && (watched == header_->unit || watched == header_->unitQuantity)) {
        formhelpers::selectAllLater(static_cast<QLineEdit*>(watched));
    } else if (event->type() == QEvent::KeyPress && isEnter(static_cast<QKeyEvent*>(event))) {
        if (watched == header_->unitQuantity) {
            // Enter leaves the box for the grid, and the table is then recomputed and shown anew.
            // Returning true keeps the key from going on to the dialog, where it could press the
            // default button.
            grid_->setFocus(Qt::OtherFocusReason);
            editor_.recompute();
            refresh();
            // Set after refresh(), so that the header texts written there cannot replace it.
            header_->operation->setText(QStringLiteral("操作方式"));
            return true;
        }
        // Enter here shows the unit price and leaves the focus in the box, without the full
        // recompute done for the unit quantity.
        if (watched == header_->coefficient) {
            editor_.showUnitPrice();
            refresh();
            return true;
        }
        // Without a current cell there is no line to replace, and Enter goes on to the base
        // filter.
        if (watched == grid_ && grid_->currentIndex().isValid()) {
            doubleClickRow(grid_->currentIndex().row() + 1);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
