/*
 * Editor window for one self-compiled quota: header boxes, a grid of resource lines, and two entry
 * boxes for the code and consumption of a line. `draft_` holds the data and refresh() redraws the
 * grid from it, so handlers change the draft first and then refresh. At most one line mode is in
 * force: chooseMode() starts it, double-clicks and Enter drive it, and escape() ends it, undoing a
 * line still half entered. Nothing reaches the store until ok() or closeEvent() has passed
 * checkHeader() and called store(). `loaded_` keeps a snapshot against which changes are judged.
 */
#include "libraries/ui/zbdesr2.h"

#include "common/appsettings.h"
#include "common/errorreport.h"
#include "common/numtext.h"
#include "common/prompter.h"
#include "common/textlimits.h"
#include "common/ui/cjkfont.h"
#include "common/ui/formhelpers.h"
#include "common/ui/savequestion.h"
#include "estimate/ui/editorlinemodel.h"
#include "libraries/selfquotastore.h"
#include "libraries/ui/gljcxbh.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace selfquota;

namespace {

// `caption` and `prompt` are UTF-8 bytes and go through QString::fromUtf8() where they are used.
// `mode` doubles as the button's id in the group and its index in `modeButtons_`.
struct ModeButton {
    const char* name;
    const char* caption;
    zbdesr2::LineMode mode;
    const char* prompt;
};

// In the order of the button row.
const ModeButton kModes[] = {
    {"addcmd", "&A.添加", zbdesr2::Add, "在编号框中输入料机编号或按查询键，按ESC键取消 添加 功能"},
    {"repcmd", "&R.替换", zbdesr2::Replace, "双击鼠标选择，按ESC键取消 替换 功能"},
    {"delcmd", "&D.删除", zbdesr2::Delete, "双击鼠标选择删除项，按ESC键取消 删除 功能"},
    {"depx", "&P.排序", zbdesr2::Sort, "双击鼠标选择料机项，按ESC键取消 排序 功能"},
    {"SSCommand1", "&I.插入", zbdesr2::Insert, "双击鼠标选择插入位置，按ESC键取消 插入 功能"},
    {"SSCommand2", "&K.括号", zbdesr2::Bracket, "双击鼠标添加/取消括号，按ESC键取消 括号 功能"},
};

// Gives null for a mode without a button, such as None. modeOn() and clickRow() use the result
// unchecked, so they may only ask for modes listed in the table.
const ModeButton* modeButton(zbdesr2::LineMode mode)
{
    for (const ModeButton& m : kModes)
        if (m.mode == mode)
            return &m;
    return nullptr;
}

// Shown between the two clicks of a sort, once the line to move has been picked and its new place
// is awaited.
const QString kSortTarget = QStringLiteral("双击鼠标选择位置，按ESC键取消 排序 功能");
// The unit quantity is a whole number of at most five digits.
constexpr int kUnitQuantityWidth = 5;

bool isEnter(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

} // namespace

// The controls must exist before refresh(), which writes to the grid and labels. `editNumber` is
// read only when `purpose` is Edit; otherwise store() creates a new quota.
zbdesr2::zbdesr2(AppSettings& state, Prompter& prompter, Store& store, PriceSources prices, Purpose purpose,
                 int editNumber, QWidget* parent)
    : QDialog(parent), state_(state), prompter_(prompter), store_(store), prices_(std::move(prices)),
      purpose_(purpose), editNumber_(editNumber)
{
    setObjectName(QStringLiteral("zbdesr2"));
    setWindowTitle(editorCaption(purpose));
    setFont(songtiFont(10.5));
    setModal(true);
    buildControls();
    refresh();
}

zbdesr2::~zbdesr2() = default;

void zbdesr2::buildControls()
{
    using formhelpers::box;
    using formhelpers::label;
    resize(twipsToPixels(8775), twipsToPixels(5010));

    auto* top = new QVBoxLayout(this);
    auto* header = new QGridLayout;
    demctxt_ = box("demctxt", this);
    dedwtxt_ = box("dedwtxt", this);
    dwsltxt_ = box("dwsltxt", this);
    formhelpers::limitWidth(demctxt_, textlimits::kTableName);
    formhelpers::limitWidth(dedwtxt_, textlimits::kUnit);
    formhelpers::limitWidth(dwsltxt_, kUnitQuantityWidth);
    dwsltxt_->setText(QStringLiteral("1"));
    label1_ = label("Label1", QString(), this);
    label5_ = label("Label5", QString(), this);
    ljxs_ = label("ljxs", QString(), this);
    header->addWidget(label("Label2", QStringLiteral("自编定额名称："), this), 0, 0);
    header->addWidget(demctxt_, 0, 1, 1, 5);
    header->addWidget(label("Label3", QStringLiteral("定额单位："), this), 1, 0);
    header->addWidget(dedwtxt_, 1, 1);
    header->addWidget(label("Label6", QStringLiteral("单位数量："), this), 1, 2);
    header->addWidget(dwsltxt_, 1, 3);
    header->addWidget(label1_, 1, 4);
    header->addWidget(label5_, 1, 5);
    top->addLayout(header);

    grid_ = new QTableWidget(0, 6, this);
    grid_->setObjectName(QStringLiteral("Grid1"));
    grid_->setHorizontalHeaderLabels({QStringLiteral("序号"), QStringLiteral("工料机名称"), QStringLiteral("工料机规格"),
                                      QStringLiteral("单位"), QStringLiteral("定额"), QStringLiteral("基价")});
    const int widths[] = {600, 2350, 2350, 700, 1000, 1100};
    for (int c = 0; c < 6; ++c)
        grid_->setColumnWidth(c, twipsToPixels(widths[c]));
    grid_->verticalHeader()->hide();
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    // With the filter in place eventFilter() sees Esc and Enter before the table does, so they
    // follow this window's rules even while the grid has the focus.
    grid_->installEventFilter(this);
    grid_->viewport()->installEventFilter(this);
    connect(grid_, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous) {
        // `refreshing_` mutes this handler while refresh() rebuilds the rows; without it the entry
        // boxes would be overwritten halfway through a redraw.
        if (refreshing_ || row < 0)
            return;
        const int n = row + 1;
        // The open line of add mode has a grid row but no draft line: with 3 lines in the draft it
        // is row 4, and draft_.line(4) would be out of range.
        if (n > draft_.count())
            return;
        // A consumption typed that is none keeps its line (and its refusal).
        if (!numbers_.empty() && previous >= 0 && previous != row) {
            // The user is told and the highlight goes back to the line being typed. The blocker
            // keeps that jump back from entering this handler again.
            numbers_.refuse(prompter_);
            QSignalBlocker quiet(grid_);
            grid_->setCurrentCell(previous, 0);
            return;
        }
        refreshing_ = true;
        // Only the box is rounded to three decimals. setText() does not emit textEdited, so
        // consumptionChanged() is not run and the draft keeps its full figure.
        deTXT_->setText(num::format(draft_.line(n).consumption, 3));
        numbers_.clear(deTXT_);
        // Kept as the figure consumptionChanged() falls back to while the box holds text that is
        // no usable number.
        consumptionBefore_ = draft_.line(n).consumption;
        gljtxt_->setText(draft_.line(n).code);
        refreshing_ = false;
    });
    connect(grid_, &QTableWidget::cellClicked, this, [this](int row) {
        // While a refused consumption is outstanding, clicks do not count, so a sort cannot move
        // lines under the box being corrected.
        if (numbers_.empty())
            clickRow(row + 1);
    });
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this](int row) { doubleClickRow(row + 1); });
    top->addWidget(grid_, 1);

    auto* entry = new QHBoxLayout;
    label4_ = label("Label4", QStringLiteral("料机编号："), this);
    gljtxt_ = box("gljtxt", this);
    gljtxt_->setMaxLength(12);
    gljcx_ = formhelpers::button("gljcx", QStringLiteral("&S.查询"), this);
    label9_ = label("Label9", QStringLiteral(" 定额："), this);
    deTXT_ = box("deTXT", this);
    deTXT_->setMaxLength(14);
    entry->addWidget(ljxs_);
    entry->addWidget(label4_);
    entry->addWidget(gljtxt_);
    entry->addWidget(gljcx_);
    entry->addWidget(label9_);
    entry->addWidget(deTXT_);
    entry->addStretch();
    top->addLayout(entry);

    auto* buttons = new QHBoxLayout;
    modes_ = new QButtonGroup(this);
    modes_->setExclusive(true);
    for (const ModeButton& m : kModes) {
        QPushButton* b = formhelpers::button(m.name, QString::fromUtf8(m.caption), this);
        b->setCheckable(true);
        modes_->addButton(b, m.mode);
        modeButtons_[size_t(m.mode)] = b;
        buttons->addWidget(b);
    }
    // idClicked comes from clicks only, not from setChecked(), so modeOn() and modeOff() can set
    // the buttons without starting a mode.
    connect(modes_, &QButtonGroup::idClicked, this, [this](int id) { chooseMode(LineMode(id)); });
    buttons->addStretch();
    okCmd_ = formhelpers::button("OKcmd", QStringLiteral("&O.确认"), this);
    canCmd_ = formhelpers::button("CANcmd", QStringLiteral("&X.取消"), this);
    buttons->addWidget(okCmd_);
    buttons->addWidget(canCmd_);
    top->addLayout(buttons);
    msg_ = label("msg", QString(), this);
    msg_->setFrameShape(QFrame::Panel);
    msg_->setFrameShadow(QFrame::Sunken);
    top->addWidget(msg_);

    for (QLineEdit* b : {demctxt_, dedwtxt_, dwsltxt_, gljtxt_, deTXT_})
        b->installEventFilter(this);
    // The unit uses textChanged, so setDraft() also updates the price caption. The two number
    // boxes use textEdited, so only the user's typing reaches their handlers and not the values
    // this class puts in.
    connect(dedwtxt_, &QLineEdit::textChanged, this, &zbdesr2::unitChanged);
    connect(dwsltxt_, &QLineEdit::textEdited, this, &zbdesr2::unitQuantityChanged);
    connect(deTXT_, &QLineEdit::textEdited, this, &zbdesr2::consumptionChanged);
    connect(gljcx_, &QPushButton::clicked, this, &zbdesr2::openLookup);
    connect(okCmd_, &QPushButton::clicked, this, &zbdesr2::ok);
    connect(canCmd_, &QPushButton::clicked, this, &zbdesr2::reject);
    // Has to come after the mode buttons, the message label and the grid are made, as it touches
    // all of them. The snapshot follows, so an untouched new quota does not count as changed.
    modeOff();
    loaded_ = snapshot();
}

// Replaces the whole content. The snapshot is taken last, once the boxes and lines hold the new
// draft, so that loading is not itself seen as a change.
void zbdesr2::setDraft(QuotaDraft draft)
{
    draft_ = std::move(draft);
    demctxt_->setText(draft_.name);
    dedwtxt_->setText(draft_.unit);
    dwsltxt_->setText(draft_.unitQuantityText);
    refresh();
    if (draft_.count() > 0)
        setCurrentLine(1);
    loaded_ = snapshot();
}

QString zbdesr2::prompt() const
{
    return msg_->text();
}

QString zbdesr2::unitPriceText() const
{
    return label5_->text();
}

// The grid from the draft: one row per line, and the open line of add mode.
void zbdesr2::refresh()
{
    refreshing_ = true;
    // The current line is read before the rows are rebuilt and restored afterwards if it still
    // exists. Lines count from 1 and grid rows from 0; 0 means no current line.
    const int current = currentLine();
    // The open line counts as a row here and in the item count shown, though the draft does not
    // hold it yet. When its code is taken the draft grows by one and `openLine_` drops, so the
    // number of rows stays the same.
    const int rows = draft_.count() + (openLine_ ? 1 : 0);
    grid_->setRowCount(rows);
    for (int n = 1; n <= rows; ++n) {
        const DraftLine blank;
        const DraftLine& line = n <= draft_.count() ? draft_.line(n) : blank;
        for (int c = 0; c < 6; ++c) {
            auto* item = new QTableWidgetItem(cellText(line, n, c));
            if (c >= 4)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid_->setItem(n - 1, c, item);
        }
    }
    widenToContents(grid_, {4, 5});
    ljxs_->setText(QStringLiteral("料机项数:") + QString::number(rows));
    label5_->setText(draft_.unitPriceText());
    if (current >= 1 && current <= rows)
        grid_->setCurrentCell(current - 1, 0);
    refreshing_ = false;
}

int zbdesr2::currentLine() const
{
    return grid_->currentRow() + 1;
}

void zbdesr2::setCurrentLine(int line)
{
    if (line < 1 || line > grid_->rowCount())
        return;
    grid_->setCurrentCell(line - 1, 0);
    grid_->scrollToItem(grid_->item(line - 1, 0));
}

void zbdesr2::unitChanged()
{
    label1_->setText(QStringLiteral("每") + dedwtxt_->text().trimmed() + QStringLiteral("单价(元)："));
    draft_.unit = dedwtxt_->text();
}

// A key in the box only follows what is typed ("0." on the way to "0.5",
// "-" or "." alone included); the check runs when the box is left and on OK.
void zbdesr2::unitQuantityChanged()
{
    draft_.unitQuantityText = dwsltxt_->text();
    label5_->setText(draft_.unitPriceText());
}

namespace {

// What is wrong with a typed unit quantity, naming what was typed; nothing
// when it is usable.
std::optional<QString> unitQuantityFault(const QString& typed)
{
    const QString shown = typed.trimmed();
    const num::Typed read = num::readTyped(typed, QuotaDraft::unitQuantityField());
    if (!read)
        return read.refusal;
    // The value 0 is refused in both cases; only the wording differs between an empty box and one
    // where a zero was typed.
    if (*read.value == 0)
        return shown.isEmpty() ? QStringLiteral("单位数量为空，单位数量不能为0！")
                               : QStringLiteral("单位数量“%1”的值为0，单位数量不能为0！").arg(shown);
    // Both texts go in through one arg() call, so a percent sign in what the user typed is not
    // taken for a placeholder.
    if (const std::optional<QString> refusal = unitQuantityRefusal(*read.value))
        return QStringLiteral("单位数量“%1”不可用：%2").arg(shown, *refusal);
    return std::nullopt;
}

} // namespace

void zbdesr2::leaveUnitQuantity()
{
    // The check works on the box and changes neither the draft nor the focus, so the user can go
    // on elsewhere and correct the quantity later.
    const QString typed = dwsltxt_->text();
    const std::optional<QString> fault = unitQuantityFault(typed);
    if (!fault)
        return;
    // Told, the text left as typed: OK refuses it again until it is one.
    prompter_.message(*fault);
}

void zbdesr2::consumptionChanged()
{
    const QString typed = deTXT_->text();
    // Typing a consumption settles the inserted line: escape() then keeps it, and another line may
    // be inserted.
    if (mode_ == Insert)
        insertPending_ = false;
    // A consumption counts once it is one; until then the line keeps the one
    // it had before the typing and Enter (or OK) names the box.
    const std::optional<double> consumption = numbers_.typed(deTXT_, typed, QuotaDraft::consumptionField());
    const int n = currentLine();
    if (n >= 1 && n <= draft_.count()) {
        // The fallback is the figure noted when the line was entered, not the last good one typed.
        // If the line came in with 2.5 and 3 is typed, it holds 3; if the text then stops being a
        // number, it goes back to 2.5.
        draft_.setConsumption(n, consumption.value_or(consumptionBefore_));
        label5_->setText(draft_.unitPriceText());
    }
}

// ----- Line modes ---------------------------------------------------------------

void zbdesr2::chooseMode(LineMode mode)
{
    if (mode_ != None)
        return; // only the button of the mode in force is shown
    if (mode == Sort && draft_.count() < 2) {
        modeButtons_[Sort]->setChecked(true);
        return;
    }
    // Only Add and Insert make the draft longer, so the other modes stay available when it is
    // full.
    if ((mode == Add || mode == Insert) && draft_.full()) {
        modeButtons_[mode]->setChecked(false);
        prompter_.message(fullText(), Prompter::Buttons::Ok, Prompter::Icon::Information);
        return;
    }
    // The marks of an earlier mode are cleared before the new one starts, so a code cannot land on
    // a row that was picked in a previous Replace or Insert.
    mode_ = mode;
    pendingRow_ = 0;
    insertPending_ = false;
    insertMade_ = false;
    sortFrom_ = 0;
    modeOn(mode);
    if (mode == Add)
        openAddLine();
    else if (mode == Replace)
        gljtxt_->clear();
}

// The code box and label are shown in every mode, the lookup button in all but Delete. Of the mode
// buttons only the active one stays visible.
void zbdesr2::modeOn(LineMode mode)
{
    modeButtons_[mode]->setChecked(true);
    for (QWidget* w : {static_cast<QWidget*>(label4_), static_cast<QWidget*>(gljtxt_), static_cast<QWidget*>(label9_),
                       static_cast<QWidget*>(deTXT_)})
        w->show();
    gljcx_->setVisible(mode != Delete);
    for (const ModeButton& m : kModes)
        modeButtons_[m.mode]->setVisible(m.mode == mode);
    msg_->setText(QString::fromUtf8(modeButton(mode)->prompt));
}

void zbdesr2::modeOff()
{
    label4_->hide();
    gljtxt_->hide();
    gljcx_->hide();
    label9_->show();
    deTXT_->show();
    // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
    // for the loop and restored after it.
    modes_->setExclusive(false);
    for (const ModeButton& m : kModes) {
        modeButtons_[m.mode]->setChecked(false);
        modeButtons_[m.mode]->show();
    }
    modes_->setExclusive(true);
    insertMade_ = false;
    msg_->clear();
    grid_->setFocus(Qt::OtherFocusReason);
}

void zbdesr2::openAddLine()
{
    if (draft_.full()) {
        prompter_.message(fullText(), Prompter::Buttons::Ok, Prompter::Icon::Information);
        // escape() leaves add mode altogether. The line just completed survives, because
        // enterConsumption() has already cleared `addPending_`.
        escape();
        return;
    }
    openLine_ = true;
    addPending_ = false;
    refresh();
    // The open line is the last row. The selection handler returns early for it, so the boxes and
    // the fallback figure are reset by hand below.
    setCurrentLine(grid_->rowCount());
    refreshing_ = true;
    gljtxt_->clear();
    deTXT_->clear();
    numbers_.clear(deTXT_);
    consumptionBefore_ = 0;
    refreshing_ = false;
    gljtxt_->setFocus(Qt::OtherFocusReason);
}

// Ends the mode and takes back what was only half entered. In Add that is the last line if its
// code was taken but Enter has not confirmed the consumption. In Insert it is the line put in by
// this mode, unless a consumption has been typed. Finished lines stay.
void zbdesr2::escape()
{
    if (mode_ == Add) {
        if (addPending_)
            draft_.remove(draft_.count());
        openLine_ = false;
        addPending_ = false;
    } else if (mode_ == Insert && insertMade_ && insertPending_ && pendingRow_ >= 1
               && pendingRow_ <= draft_.count()) {
        draft_.remove(pendingRow_);
    }
    sortFrom_ = 0;
    insertPending_ = false;
    // Cleared before modeOff() hides the code box: the loss of focus this can cause must find no
    // mode in force, or the text left in the box would be taken as a code.
    mode_ = None;
    refresh();
    modeOff();
}

// ----- Codes and consumptions ---------------------------------------------------

void zbdesr2::setCodeText(const QString& text)
{
    gljtxt_->setText(text);
}

void zbdesr2::setConsumptionText(const QString& text)
{
    deTXT_->setText(text);
    // setText() does not emit textEdited, so the handler that typing would trigger is called
    // directly.
    consumptionChanged();
}

// The code in gljtxt sought and taken by the mode in force; false when it
// was not found (told) or there is none.
bool zbdesr2::takeCode()
{
    gljtxt_->setText(gljtxt_->text().toUpper());
    if (gljtxt_->text().trimmed().isEmpty())
        return false;
    const std::optional<QString> code = soughtCode(gljtxt_->text());
    editor::ResourceInfo info;
    // A text that soughtCode() gives no code for skips the search and ends at the same "not found"
    // message as a code the price sources do not have. A failed read is reported separately, since
    // it says nothing about the code.
    if (code) {
        Result<std::map<QString, editor::ResourceInfo>> found = prices_.find({*code});
        if (!found.ok()) {
            showErrorMessage(prompter_, found.status(), QStringLiteral("料机库不能读出，料机编号没有查到。"));
            return false;
        }
        const auto at = found->find(*code);
        if (at != found->end())
            info = at->second;
    }
    if (!info.found) {
        prompter_.message(kCodeNotFound);
        gljtxt_->setFocus(Qt::OtherFocusReason);
        return false;
    }
    switch (mode_) {
    case Add:
        // While the line is pending, a second code replaces the first on the same line. Entering
        // one code and then another before confirming the consumption leaves one new line, not
        // two.
        if (addPending_) {
            draft_.setCode(draft_.count(), *code, info);
        } else if (Status added = draft_.append(*code, info); !added) {
            prompter_.message(added.userText(), Prompter::Buttons::Ok, Prompter::Icon::Information);
            return false;
        }
        openLine_ = false;
        addPending_ = true;
        refresh();
        setCurrentLine(draft_.count());
        break;
    case Replace:
    case Insert:
        // Both modes need a row chosen by double-click first. `pendingRow_` is 0 until then, and
        // the upper bound guards against a row the draft no longer has.
        if (pendingRow_ < 1 || pendingRow_ > draft_.count()) {
            prompter_.message(QStringLiteral("请先双击鼠标选择料机！"));
            return false;
        }
        draft_.setCode(pendingRow_, *code, info);
        refresh();
        setCurrentLine(pendingRow_);
        break;
    default: break;
    }
    gljtxt_->setText(*code);
    // The focus moves on to the consumption, which is the next thing to enter. In Add, Enter there
    // completes the line and opens another.
    deTXT_->setFocus(Qt::OtherFocusReason);
    return true;
}

void zbdesr2::enterCode()
{
    // Set before takeCode(), which moves the focus away. Otherwise the focus-out branch of
    // eventFilter() would take the same code a second time.
    codeEntered_ = true;
    takeCode();
}

void zbdesr2::enterConsumption()
{
    if (numbers_.refuse(prompter_))
        return;
    const int n = currentLine();
    switch (mode_) {
    case Add:
        if (!addPending_)
            return; // the open line has no code yet
        // Clearing the mark is what confirms the line. It must happen before openAddLine(): if the
        // draft is now full, that calls escape(), which would remove the last line while the mark
        // is still set.
        addPending_ = false;
        refresh();
        openAddLine();
        break;
    case Replace:
    case Insert:
    case None:
        // Typing updates the draft and the unit price but not the grid cells, so the row is
        // redrawn on Enter.
        refresh();
        setCurrentLine(n);
        break;
    default: break;
    }
}

void zbdesr2::openLookup()
{
    codeEntered_ = false;
    const std::optional<QString> code = gljcxbh::pickForSelfQuota(state_, prompter_, prices_.basePrice, prices_.suppLib, this);
    // A lookup closed without a choice leaves the code box and the draft as they were.
    if (!code || code->isEmpty())
        return;
    gljtxt_->setText(*code);
    takeCode();
}

// ----- Grid ---------------------------------------------------------------------

void zbdesr2::clickRow(int line)
{
    if (mode_ != Sort || line < 1 || line > draft_.count())
        return;
    if (sortFrom_ == 0) {
        sortFrom_ = line;
        msg_->setText(kSortTarget);
        return;
    }
    draft_.move(sortFrom_, line);
    sortFrom_ = 0;
    msg_->setText(QString::fromUtf8(modeButton(Sort)->prompt));
    refresh();
    setCurrentLine(line);
}

void zbdesr2::doubleClickRow(int line)
{
    if (line < 1 || line > draft_.count())
        return;
    setCurrentLine(line);
    switch (mode_) {
    case Replace:
        if (ask(QStringLiteral("是否替换当前料机？"))) {
            // The row is only remembered here; the line changes when takeCode() gets a code. The
            // row stays chosen, so a further code replaces the same line again.
            pendingRow_ = line;
            gljtxt_->setFocus(Qt::OtherFocusReason);
        }
        break;
    case Insert:
        // Only one unfinished inserted line is allowed at a time, because `pendingRow_` can
        // remember just one for escape() to take back.
        if (insertPending_) {
            prompter_.message(QStringLiteral("不能插入工料机！"));
            break;
        }
        if (ask(QStringLiteral("是否在当前位置上插入料机？"))) {
            if (Status inserted = draft_.insertBlank(line); !inserted) {
                prompter_.message(inserted.userText(), Prompter::Buttons::Ok, Prompter::Icon::Information);
                break;
            }
            // `insertMade_` says that this mode put in a line, `insertPending_` that it still
            // lacks a consumption. escape() removes the line only when both hold.
            insertPending_ = true;
            insertMade_ = true;
            pendingRow_ = line;
            refresh();
            setCurrentLine(line);
            gljtxt_->clear();
            gljtxt_->setFocus(Qt::OtherFocusReason);
        }
        break;
    case Delete:
        if (ask(QStringLiteral("是否删除当前料机？"))) {
            draft_.remove(line);
            refresh();
            // The highlight stays at the same position, or moves to the new last line: deleting 5
            // of 5 selects 4. Deleting the only line gives 0, which setCurrentLine() ignores.
            setCurrentLine(std::min(line, draft_.count()));
        }
        break;
    case Bracket:
        draft_.toggleBracket(line);
        refresh();
        setCurrentLine(line);
        break;
    default: break;
    }
}

bool zbdesr2::ask(const QString& question)
{
    return prompter_.ask(question, Prompter::Buttons::YesNo, Prompter::Answer::No) == Prompter::Answer::Yes;
}

// ----- OK, keys, focus ----------------------------------------------------------

void zbdesr2::ok()
{
    // An unusable consumption is refused before anything else, since the draft still holds the
    // earlier figure for that line and would be stored with it.
    if (numbers_.refuse(prompter_) || !checkHeader())
        return;
    // No closes the window without storing: Enter keeps the work.
    if (!saveConfirmed(prompter_, this, QStringLiteral("是否保存自编定额？")))
        return;
    if (store())
        accept();
}

bool zbdesr2::checkHeader()
{
    // The boxes are copied in first because setText() on the name and quantity does not update the
    // draft. The initial quantity of 1, for example, gets there only through this step.
    draft_.name = demctxt_->text();
    draft_.unit = dedwtxt_->text();
    draft_.unitQuantityText = dwsltxt_->text();
    if (const std::optional<QuotaDraft::Refusal> refusal = draft_.checkHeader()) {
        // `box` is 0 for the name, 1 for the unit and 2 for the quantity, matching the order of
        // `boxes` below. A quantity that was typed gets the message quoting it; an empty one keeps
        // the draft's own text.
        const std::optional<QString> fault =
            refusal->box == 2 && !dwsltxt_->text().trimmed().isEmpty() ? unitQuantityFault(dwsltxt_->text())
                                                                        : std::nullopt;
        prompter_.message(fault.value_or(refusal->text));
        QLineEdit* boxes[] = {demctxt_, dedwtxt_, dwsltxt_};
        boxes[refusal->box]->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

// Covers what the user can edit: the three header boxes and the code, consumption and bracket of
// each line. The open line of add mode is not in the draft and so is no change by itself.
QString zbdesr2::snapshot() const
{
    QStringList parts{demctxt_->text(), dedwtxt_->text(), dwsltxt_->text()};
    for (int n = 1; n <= draft_.count(); ++n) {
        const DraftLine& line = draft_.line(n);
        parts << line.code << num::generalText(line.consumption) << (line.bracketed ? QStringLiteral("(") : QString());
    }
    // A control character separates the parts, so that text moved from one field to its neighbour,
    // such as "ab" and "c" becoming "a" and "bc", still gives a different snapshot.
    return parts.join(QChar(0x1f));
}

bool zbdesr2::changed() const
{
    return snapshot() != loaded_;
}

// The close box: a quota with changes is saved or dropped as the user says
// (Yes, the default, saves it); one that cannot be saved keeps the window open.
void zbdesr2::closeEvent(QCloseEvent* event)
{
    // `stored_` is 0 until store() succeeds, so a quota already saved does not bring up the
    // question.
    if (stored_ == 0 && changed()) {
        const Prompter::Answer answer =
            prompter_.ask(QStringLiteral("是否保存？"), Prompter::Buttons::LeaveYesNo, Prompter::Answer::Yes);
        if (answer == Prompter::Answer::Cancel) { // Esc: the window stays with the quota
            event->ignore();
            return;
        }
        if (answer == Prompter::Answer::Yes) {
            if (!checkHeader() || !store()) {
                event->ignore();
                return;
            }
            // accept() gives the dialog its accepted result. The base handler is skipped on this
            // path, as it closes a visible dialog by rejecting it.
            accept();
            event->accept();
            return;
        }
    }
    QDialog::closeEvent(event);
}

// `stored_` is set only after the library has taken the quota. On failure it keeps its value, so
// the window can stay open and saving can be tried again. The general failure text is passed on
// only if the status brings no message of its own.
bool zbdesr2::store()
{
    const entry::SelfQuota quota = draft_.quota();
    if (purpose_ == Purpose::Edit) {
        if (Status written = store_.rewrite(editNumber_, quota); !written) {
            showErrorMessage(prompter_, written, written.userText().isEmpty()
                                                     ? QStringLiteral("自编定额没有保存，自编定额库保持原样。")
                                                     : QString());
            return false;
        }
        stored_ = editNumber_;
    } else {
        Result<int> number = store_.create(quota);
        if (!number.ok()) {
            showErrorMessage(prompter_, number.status(), number.status().userText().isEmpty()
                                                             ? QStringLiteral("自编定额没有保存，自编定额库保持原样。")
                                                             : QString());
            return false;
        }
        stored_ = *number;
    }
    return true;
}

void zbdesr2::keyPressEvent(QKeyEvent* event)
{
    // The key is swallowed even with no mode in force, because QDialog would answer it by
    // rejecting the window.
    if (event->key() == Qt::Key_Escape) {
        // Esc ends the line mode; it never drops the quota.
        if (mode_ != None)
            escape();
        return;
    }
    if (isEnter(event))
        return; // no default button
    QDialog::keyPressEvent(event);
}

bool zbdesr2::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape) {
            // Passed on by hand so that Esc ends the mode from any watched box as well, before the
            // box itself handles the key.
            keyPressEvent(key);
            return true;
        }
        // Enter is consumed for every watched widget, including those without a step of their own
        // such as the quantity box and the grid, so it never travels on to the dialog.
        if (isEnter(key)) {
            if (watched == demctxt_)
                dedwtxt_->setFocus(Qt::TabFocusReason);
            else if (watched == dedwtxt_)
                dwsltxt_->setFocus(Qt::TabFocusReason);
            else if (watched == gljtxt_)
                enterCode();
            else if (watched == deTXT_)
                enterConsumption();
            return true;
        }
        if (watched == deTXT_ && mode_ == Insert)
            insertPending_ = false;
    } else if (event->type() == QEvent::FocusIn) {
        if (auto* box = qobject_cast<QLineEdit*>(watched))
            formhelpers::selectAllLater(box);
    } else if (event->type() == QEvent::FocusOut && watched == dwsltxt_) {
        // Leaving the box for another control checks it; a message box or
        // another window on top does not, nor does O.确认, whose click checks
        // the quantity itself (else the user is told twice).
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // The check is put off until the event loop runs again, so that its message box does not
        // open in the middle of a focus change.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && isVisible()
            && QApplication::focusWidget() != okCmd_)
            QTimer::singleShot(0, this, [this] {
                // Asked again because the window may have been closed between the focus change and
                // the timer.
                if (isVisible())
                    leaveUnitQuantity();
            });
    } else if (event->type() == QEvent::FocusOut && watched == gljtxt_) {
        // Leaving the box takes its code until Enter was pressed in it.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // `codeEntered_` is set by Enter and reset by openLookup(). Losing the focus to a popup or
        // another window does not count as leaving the box, and a blank box has nothing to take.
        if (!codeEntered_ && gljtxt_->isVisible() && reason != Qt::ActiveWindowFocusReason
            && reason != Qt::PopupFocusReason && !gljtxt_->text().trimmed().isEmpty())
            QTimer::singleShot(0, this, [this] {
                // Both conditions can change before the timer fires: Enter may have taken the
                // code, or Esc may have ended the mode it was meant for.
                if (!codeEntered_ && mode_ != None)
                    takeCode();
            });
    }
    return QDialog::eventFilter(watched, event);
}

void zbdesr2::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    formhelpers::centre(this);
    // Each showing starts in the name box, the first of the chain that Enter follows from name to
    // unit to quantity.
    demctxt_->setFocus(Qt::OtherFocusReason);
}
