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
#include <QGridLayout>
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
        return parent.isValid() ? 0 : editor_.lineCount();
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : 6; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return QVariant();
        if (role == Qt::DisplayRole)
            return editor_.cellText(index.row() + 1, index.column());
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
        beginResetModel();
        endResetModel();
    }

private:
    const readymix::ReadyMixedEditor& editor_;
};

sphnt::sphnt(AppState& state, Prompter& prompter, pricing::PricingState& pricing, QWidget* parent)
    : FocusButtonDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), prompter_(prompter),
      editor_(state, pricing, prompter)
{
    using formhelpers::label;
    setObjectName(QStringLiteral("sphnt"));
    setWindowTitle(QStringLiteral("商品混凝土编辑"));
    setModal(true);
    setFont(songtiFont(10.5));

    auto lockedBox = [this](const char* name, int widthTwips) {
        QLineEdit* box = formhelpers::box(name, this);
        box->setReadOnly(true);
        if (widthTwips > 0)
            box->setFixedWidth(twipsToPixels(widthTwips));
        box->installEventFilter(this);
        return box;
    };
    demctxt_ = lockedBox("demctxt", 0);
    gcltxt_ = lockedBox("gcltxt", 1335);
    dedwtxt_ = lockedBox("dedwtxt", 1215);
    dwsltxt_ = lockedBox("dwsltxt", 855);
    tzxstxt_ = lockedBox("tzxstxt", 1095);
    label4_ = label("Label4", QStringLiteral("操作方式"), this);
    label4_->setStyleSheet(QStringLiteral("color: blue;"));
    label8_ = label("Label8", QString(), this);
    label10_ = label("Label10", QString(), this);
    label10_->setStyleSheet(QStringLiteral("color: red;"));
    ljxs_ = label("ljxs", QString(), this);

    auto* header = new QGridLayout;
    header->addWidget(label("Label7", QStringLiteral("估价表名称："), this), 0, 0, Qt::AlignRight);
    header->addWidget(demctxt_, 0, 1, 1, 7);
    header->addWidget(label("Label11", QStringLiteral("工程量："), this), 1, 0, Qt::AlignRight);
    header->addWidget(gcltxt_, 1, 1);
    header->addWidget(label("Label2", QStringLiteral("定额单位："), this), 1, 2, Qt::AlignRight);
    header->addWidget(dedwtxt_, 1, 3);
    header->addWidget(label("Label3", QStringLiteral("单位数量："), this), 1, 4, Qt::AlignRight);
    header->addWidget(dwsltxt_, 1, 5);
    header->addWidget(label4_, 1, 6, 1, 2);
    header->addWidget(label("Label6", QStringLiteral("调整系数："), this), 2, 0, Qt::AlignRight);
    header->addWidget(tzxstxt_, 2, 1);
    header->addWidget(label8_, 2, 2, 1, 2, Qt::AlignRight);
    header->addWidget(label10_, 2, 4, 1, 2);
    header->addWidget(label("Label5", QStringLiteral("料机项数："), this), 2, 6, Qt::AlignRight);
    header->addWidget(ljxs_, 2, 7);
    header->setColumnStretch(7, 1);

    model_ = new ReadyMixedLineModel(editor_, this);
    // Column widths in twips.
    grid_ = makeLineGrid(model_, {700, 2600, 2900, 600, 950, 950}, 3855, this);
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
    layout->addLayout(header);
    layout->addWidget(grid_, 1);
    layout->addLayout(bottom);

    connect(jgCMD_, &QPushButton::clicked, this, [this] {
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
    if (!loaded.ok()) {
        showErrorMessage(prompter_, loaded, QStringLiteral("估价表 %1 不能打开。").arg(number));
        return false;
    }
    refresh();
    msg_->setText(kPickPrompt);
    if (editor_.lineCount() > 0)
        grid_->setCurrentIndex(model_->index(editor_.lineCount() - 1, 1));
    grid_->setFocus(Qt::OtherFocusReason);
    adjustSize();
    formhelpers::centre(this);
    return true;
}

bool sphnt::edit(AppState& state, Prompter& prompter, pricing::PricingState& pricing, const QSqlDatabase& project,
                 int number, QWidget* parent)
{
    sphnt window(state, prompter, pricing, parent);
    if (!window.load(project, number))
        return false;
    window.exec();
    return window.saved();
}

void sphnt::refresh()
{
    setWindowTitle(editor_.caption());
    demctxt_->setText(editor_.nameText());
    gcltxt_->setText(editor_.quantityText());
    dedwtxt_->setText(editor_.unitText());
    dwsltxt_->setText(editor_.unitQuantityText());
    tzxstxt_->setText(editor_.coefficientText());
    label8_->setText(editor_.unitPriceCaption());
    label10_->setText(editor_.unitPriceText());
    ljxs_->setText(editor_.countText());
    jgCMD_->setText(editor_.priceButtonCaption());
    model_->reload();
}

void sphnt::doubleClickRow(int line)
{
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
    if (!saved) {
        refresh();
        return;
    }
    saved_ = true;
    closing_ = true;
    QDialog::done(QDialog::Accepted);
}

void sphnt::cancel()
{
    if (!closing_) {
        closing_ = true;
        editor_.cancel();
    }
    QDialog::done(QDialog::Rejected);
}

// Esc does not close the window: only its two buttons do.
void sphnt::reject() {}

// However else the window is closed, it is a cancel.
void sphnt::closeEvent(QCloseEvent* event)
{
    if (!closing_) {
        closing_ = true;
        editor_.cancel();
        setResult(QDialog::Rejected);
    }
    event->accept();
}

bool sphnt::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && watched == tzxstxt_) {
        msg_->setText(QStringLiteral("输入调整系数后按回车键"));
        formhelpers::selectAllLater(tzxstxt_);
    } else if (event->type() == QEvent::FocusIn && (watched == dedwtxt_ || watched == dwsltxt_)) {
        formhelpers::selectAllLater(static_cast<QLineEdit*>(watched));
    } else if (event->type() == QEvent::KeyPress && isEnter(static_cast<QKeyEvent*>(event))) {
        if (watched == dwsltxt_) {
            grid_->setFocus(Qt::OtherFocusReason);
            editor_.recompute();
            refresh();
            label4_->setText(QStringLiteral("操作方式"));
            return true;
        }
        if (watched == tzxstxt_) {
            editor_.showUnitPrice();
            refresh();
            return true;
        }
        if (watched == grid_ && grid_->currentIndex().isValid()) {
            doubleClickRow(grid_->currentIndex().row() + 1);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
