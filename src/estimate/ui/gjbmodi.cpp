/*
 * Shows an estimate table for editing and passes the user's actions to the engine in editor_,
 * which holds the table, the operation under way and the texts. Most actions return an EditorStep;
 * apply() redraws the window from the engine with refresh() and then moves the focus or opens the
 * code lookup. refreshing_ is set during a redraw so that the signals it causes do not come back
 * as user actions. edit() runs the whole course: construct, set the callbacks, load, show modally,
 * report. end_ sees to it that an unsaved table is cancelled once, whichever way the window
 * closes.
 */
#include "estimate/ui/gjbmodi.h"

#include "common/appsettings.h"
#include "common/errorreport.h"
#include "common/prompter.h"
#include "common/ui/cjkfont.h"
#include "common/ui/formhelpers.h"
#include "common/ui/notavailable.h"
#include "estimate/ui/editorlinemodel.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using editor::EditOp;
using editor::Focus;

namespace {

// One row per operation button. The operation is sent to the engine when the button is ticked, and
// compared with the engine's own in refresh() to decide which buttons are ticked and shown. The
// loops over the table run to a fixed 5, so a new row means changing them and options_ as well.
struct OptionDesign {
    const char* name;
    const char* caption;
    EditOp op;
};

// In the order the window shows them.
const OptionDesign kOptions[] = {
    {"Option1", "&A.添加", EditOp::Add},     {"Option2", "&D.删除", EditOp::Delete},
    {"Option3", "&I.插入", EditOp::Insert},  {"Option4", "&K.括号", EditOp::Bracket},
    {"Option5", "&R.替换", EditOp::Replace},
};

// Qt reports the main Enter key as Key_Return and the keypad's as Key_Enter.
bool isEnter(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// Writing the same text again would move the cursor to the end and lose the selection while the
// user is typing.
void setTextIfChanged(QLineEdit* box, const QString& text)
{
    if (box->text() != text)
        box->setText(text);
}

QPushButton* makeButton(const char* name, const QString& caption, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

} // namespace

// The window flags ask for a title bar without a close button, though the system can still send a
// close request, which closeEvent() handles. The controls are built before a table is loaded;
// load() fills them.
GjbModi::GjbModi(AppSettings& settings, OpenProject& open, TaskState& task, Prompter& prompter,
                 pricing::PricingState& pricing, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), prompter_(prompter),
      editor_(settings, open, task, pricing, prompter)
{
    setObjectName(QStringLiteral("GjbModi"));
    setWindowTitle(QStringLiteral("估价表编辑"));
    setModal(true);
    buildControls();
}

GjbModi::~GjbModi() = default;

void GjbModi::buildControls()
{
    using formhelpers::box;
    using formhelpers::label;
    setFont(songtiFont(10.5));

    header_ = new TableHeader(TableHeader::Arrangement::Editor, this);

    model_ = new EditorLineModel(editor_, this);
    // Column widths in twips.
    grid_ = makeLineGrid(model_, {700, 2600, 2900, 600, 1000, 950, 1150}, 4200, this);
    // Grid rows count from 0 and engine lines from 1, hence the + 1 here and in the connections
    // below. The pressed signal acts as the mouse button goes down.
    connect(grid_, &QTableView::pressed, this, [this](const QModelIndex& index) { clickRow(index.row() + 1); });
    connect(grid_, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { doubleClickRow(index.row() + 1); });
    // Follows moves of the current row, such as those made with the arrow keys. Changes made by
    // refresh() are ignored, since there the engine is the source, and so is an invalid index,
    // which means no row is current.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (!refreshing_ && current.isValid())
                    editor_.setCurrentLine(current.row() + 1);
            });

    label1_ = label("Label1", QStringLiteral("料机编号："), this);
    gljtxt_ = box("gljtxt", this);
    gljtxt_->setFixedWidth(twipsToPixels(1300));
    gljcx_ = makeButton("gljcx", QStringLiteral("&S.查询"), this);
    label9_ = label("Label9", QStringLiteral(" 定额："), this);
    deTXT_ = box("deTXT", this);
    deTXT_->setFixedWidth(twipsToPixels(1200));
    jgCMD_ = makeButton("jgCMD", QStringLiteral("&J.基价"), this);
    jgTXT_ = box("jgTXT", this);
    jgTXT_->setFixedWidth(twipsToPixels(1200));
    // Disabled until refresh() asks the engine whether a price may be typed.
    jgTXT_->setEnabled(false);
    check1_ = new QCheckBox(QStringLiteral("保存单价"), this);
    check1_->setObjectName(QStringLiteral("Check1"));
    auto* entry = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{label1_, gljtxt_, gljcx_, label9_, deTXT_, jgCMD_, jgTXT_})
        entry->addWidget(w);
    entry->addStretch(1);
    entry->addWidget(check1_);

    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setFrameShape(QFrame::Panel);
    frame->setFrameShadow(QFrame::Raised);
    auto* optionRow = new QHBoxLayout(frame);
    for (int i = 0; i < 5; ++i) {
        auto* option = new QRadioButton(QString::fromUtf8(kOptions[i].caption), frame);
        option->setObjectName(QString::fromLatin1(kOptions[i].name));
        // Radio buttons under one parent normally exclude each other, and then the ticked one
        // cannot be unticked. refresh() must be able to clear all five when no operation is under
        // way, so the exclusion is turned off and refresh() keeps a single tick itself.
        option->setAutoExclusive(false);
        const EditOp op = kOptions[i].op;
        // The signal also fires for an untick and for the ticks set by refresh(); neither is a
        // choice by the user. The operation is captured by value, as it changes with each turn of
        // the loop.
        connect(option, &QRadioButton::toggled, this, [this, op](bool checked) {
            if (checked && !refreshing_)
                chooseOperation(op);
        });
        options_[i] = option;
        optionRow->addWidget(option);
    }
    okCmd_ = makeButton("OKcmd", QStringLiteral("&O.确认"), this);
    canCmd_ = makeButton("CANcmd", QStringLiteral("&X.取消"), this);
    optionRow->addStretch(1);
    optionRow->addWidget(okCmd_);
    optionRow->addWidget(canCmd_);

    msg_ = new QLabel(this);
    msg_->setObjectName(QStringLiteral("msg"));
    msg_->setFrameShape(QFrame::Panel);
    msg_->setFrameShadow(QFrame::Sunken);
    msg_->setMinimumHeight(twipsToPixels(400));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(header_);
    layout->addWidget(grid_, 1);
    layout->addLayout(entry);
    layout->addWidget(frame);
    layout->addWidget(msg_);

    // The filter gives Enter and the arrival of focus their meaning in these controls; see
    // eventFilter().
    for (QLineEdit* b : {header_->name, header_->quantity, header_->unit, header_->unitQuantity, header_->coefficient,
                         gljtxt_, deTXT_, jgTXT_})
        b->installEventFilter(this);
    grid_->installEventFilter(this);
    // textEdited fires for typing but not for setText(), so texts written by refresh() are not
    // sent back to the engine.
    connect(header_->name, &QLineEdit::textEdited, this, [this](const QString& t) { editor_.setNameText(t); });
    connect(header_->quantity, &QLineEdit::textEdited, this, [this](const QString& t) { editor_.setQuantityText(t); });
    // The caption of the unit price is read again after each edit of the unit, without a full
    // redraw.
    connect(header_->unit, &QLineEdit::textEdited, this, [this](const QString& t) {
        editor_.setUnitText(t);
        header_->unitPriceCaption->setText(editor_.unitPriceCaption());
    });
    connect(header_->unitQuantity, &QLineEdit::textEdited, this,
            [this](const QString& t) { editor_.setUnitQuantityText(t); });
    connect(header_->coefficient, &QLineEdit::textEdited, this,
            [this](const QString& t) { editor_.setCoefficientText(t); });
    connect(gljtxt_, &QLineEdit::textEdited, this, [this](const QString& t) { editor_.setCodeText(t); });
    // The engine may keep a text other than the one typed, so its version is put back into the
    // box. The price box below works the same way.
    connect(deTXT_, &QLineEdit::textEdited, this, [this](const QString& t) {
        editor_.setConsumptionText(t);
        setTextIfChanged(deTXT_, editor_.consumptionText());
    });
    connect(jgTXT_, &QLineEdit::textEdited, this, [this](const QString& t) {
        editor_.setPriceText(t);
        setTextIfChanged(jgTXT_, editor_.priceText());
    });
    connect(gljcx_, &QPushButton::clicked, this, &GjbModi::openLookup);
    connect(jgCMD_, &QPushButton::clicked, this, [this] {
        editor_.cyclePriceBasis();
        refresh();
    });
    connect(okCmd_, &QPushButton::clicked, this, &GjbModi::ok);
    connect(canCmd_, &QPushButton::clicked, this, &GjbModi::cancel);
}

bool GjbModi::load(const QSqlDatabase& project, int number, editor::TableOrigin origin, int tempItemMode)
{
    // On failure the message is shown here and the caller just gets false.
    Status loaded = editor_.load(project, number, origin, tempItemMode);
    if (!loaded.ok()) {
        showErrorMessage(prompter_, loaded, QStringLiteral("估价表 %1 不能打开编辑。").arg(number));
        return false;
    }
    // The order matters: refresh() may widen columns and the grid, adjustSize() fits the window to
    // that, and centring needs the final size.
    refresh();
    adjustSize();
    formhelpers::centre(this);
    return true;
}

bool GjbModi::edit(AppSettings& settings, OpenProject& open, TaskState& task, Prompter& prompter,
                   pricing::PricingState& pricing, const CodeLookup& lookup,
                   const QSqlDatabase& project, int number, editor::TableOrigin origin, int tempItemMode,
                   QWidget* parent, const entry::SelfQuotaWriter& libraryWriter)
{
    // The window lives on the stack for the length of this call. The lookup and the library writer
    // are set before loading, so they are in place when the user can first act.
    GjbModi window(settings, open, task, prompter, pricing, parent);
    window.setCodeLookup(lookup);
    window.engine().setLibraryWriter(libraryWriter);
    // A new table the editor cannot open (told) stays as it was written.
    if (!window.load(project, number, origin, tempItemMode))
        return origin == editor::TableOrigin::New;
    // The exec() code is not used; the answer is whether the engine saved.
    window.exec();
    return window.saved();
}

// ----- Showing the engine --------------------------------------------------------------

void GjbModi::refresh()
{
    // Stays set until the last line, since selecting a row and ticking an option below emit
    // signals whose handlers test it. An early return added in between would leave the window deaf
    // to row moves and options.
    refreshing_ = true;
    setWindowTitle(editor_.caption());
    header_->showTextsOf(editor_);
    header_->unit->setReadOnly(editor_.unitBoxesReadOnly());
    header_->unitQuantity->setReadOnly(editor_.unitBoxesReadOnly());
    header_->operation->setText(editor_.operationText());
    msg_->setText(editor_.statusText());

    // The rows must match the engine before a line is selected; the widths of the right-aligned
    // columns are measured on the new texts.
    model_->reload();
    widenToContents(grid_, {4, 5, 6});
    const int line = editor_.currentLine();
    // A line number below 1 means there is none to select, and the grid's current row is left as
    // it is.
    if (line >= 1) {
        const QModelIndex index = model_->index(line - 1, 1);
        grid_->setCurrentIndex(index);
        grid_->selectRow(line - 1);
        grid_->scrollTo(index);
    }

    setTextIfChanged(gljtxt_, editor_.codeText());
    setTextIfChanged(deTXT_, editor_.consumptionText());
    setTextIfChanged(jgTXT_, editor_.priceText());
    jgTXT_->setEnabled(editor_.priceBoxEnabled());
    jgCMD_->setText(editor_.priceButtonCaption());

    // The controls an operation needs; the other options wait for Esc.
    const EditOp op = editor_.editOp();
    // With no operation under way the code controls are hidden, but consumption and price stay
    // visible for the current line. Adding, replacing and inserting show both groups; deleting and
    // bracketing show neither.
    const bool codeGroup = op == EditOp::Add || op == EditOp::Replace || op == EditOp::Insert;
    const bool valueGroup = op != EditOp::Delete && op != EditOp::Bracket;
    for (QWidget* w : std::initializer_list<QWidget*>{label1_, gljtxt_, gljcx_})
        w->setVisible(codeGroup);
    for (QWidget* w : std::initializer_list<QWidget*>{label9_, deTXT_, jgCMD_, jgTXT_})
        w->setVisible(valueGroup);
    for (int i = 0; i < 5; ++i) {
        // With EditOp::None all five options are visible and unticked. With EditOp::Insert just
        // Option3 is visible, and ticked.
        options_[i]->setChecked(op == kOptions[i].op);
        options_[i]->setVisible(op == EditOp::None || op == kOptions[i].op);
    }
    refreshing_ = false;
}

void GjbModi::apply(const editor::EditorStep& step)
{
    // Redrawing comes first because focus() skips a hidden or disabled control, and refresh()
    // decides which ones are shown.
    refresh();
    // The lookup reports back through another apply(), which sets the focus, so the focus of this
    // step is not used.
    if (step.openLookup) {
        openLookup();
        return;
    }
    focus(step.focus);
}

void GjbModi::focus(Focus target)
{
    QWidget* widget = nullptr;
    switch (target) {
    case Focus::Keep: return;
    case Focus::Grid: widget = grid_; break;
    case Focus::CodeBox: widget = gljtxt_; break;
    case Focus::ConsumptionBox: widget = deTXT_; break;
    case Focus::PriceBox: widget = jgTXT_; break;
    case Focus::NameBox: widget = header_->name; break;
    case Focus::QuantityBox: widget = header_->quantity; break;
    case Focus::UnitQuantityBox: widget = header_->unitQuantity; break;
    case Focus::UnitBox: widget = header_->unit; break;
    case Focus::CoefficientBox: widget = header_->coefficient; break;
    }
    // A control that is hidden or disabled is passed over and the focus stays where it was. The
    // reason given here is one that eventFilter() accepts, so a focus moved by the engine counts
    // as an arrival, just like one moved by the user.
    if (widget && widget->isVisible() && widget->isEnabled())
        widget->setFocus(Qt::OtherFocusReason);
}

// ----- User actions -------------------------------------------------------------------

void GjbModi::clickRow(int line)
{
    // A single click yields no step, so the window is redrawn but the focus is not moved.
    editor_.clickLine(line);
    refresh();
}

void GjbModi::doubleClickRow(int line)
{
    apply(editor_.doubleClickLine(line));
}

void GjbModi::chooseOperation(EditOp op)
{
    apply(editor_.chooseOperation(op));
}

void GjbModi::openLookup()
{
    // Stays empty when there is no lookup to call or it hands nothing back. The engine is told in
    // either case, so that it can go on from the step that asked for the lookup.
    std::optional<QString> chosen;
    if (codeLookup_)
        chosen = codeLookup_(editor_.sources().basePrice, editor_.sources().suppLib, this);
    else
        showNotAvailable(prompter_, "gljcxbh");
    apply(editor_.lookupClosed(chosen));
}

void GjbModi::ok()
{
    // The tick for keeping prices is passed along with the save. Any outcome other than Saved
    // keeps the window open, redrawn, with the focus on the control the engine names.
    const editor::SaveOutcome outcome = editor_.save(check1_->isChecked());
    if (outcome.kind != editor::SaveOutcome::Kind::Saved) {
        refresh();
        focus(outcome.focus);
        return;
    }
    end_.acceptSaved(this);
}

void GjbModi::cancel()
{
    // Ends through QDialog::done and not reject(), because reject() is overridden below to end an
    // operation and would leave the window open.
    end_.cancel(editor_);
    QDialog::done(QDialog::Rejected);
}

// Esc ends the operation under way; it does not close the window.
void GjbModi::reject()
{
    // QDialog turns the Esc key into a call of reject(), which is how the key arrives here.
    apply(editor_.escape());
}

void GjbModi::keyPressEvent(QKeyEvent* event)
{
    // Swallowed because QDialog would press a default button on Enter. In the watched boxes and
    // the grid the key is taken earlier, by eventFilter().
    if (isEnter(event))
        return;
    QDialog::keyPressEvent(event);
}

// However the window is closed, an unsaved table is dropped or restored as
// Cancel does it.
void GjbModi::closeEvent(QCloseEvent* event)
{
    // Returns false when OK or Cancel has already ended the window, and the result they set is
    // kept.
    if (end_.cancel(editor_))
        setResult(QDialog::Rejected);
    // The event is accepted directly; the base class would call reject(), which here only ends an
    // operation.
    event->accept();
}

bool GjbModi::enterIn(QObject* watched)
{
    // Each box has its own confirming call in the engine, and the step it returns decides where
    // the focus goes next.
    if (watched == header_->quantity || watched == header_->unitQuantity) {
        apply(editor_.confirmHeader());
    } else if (watched == header_->coefficient) {
        apply(editor_.confirmCoefficient());
    } else if (watched == gljtxt_) {
        apply(editor_.enterCode());
    } else if (watched == deTXT_) {
        apply(editor_.enterConsumption());
    } else if (watched == jgTXT_) {
        apply(editor_.enterPrice());
        // Selects the price after the step, so that the next typing replaces it.
        jgTXT_->selectAll();
    } else if (watched == grid_) {
        // Enter on the current row picks it as a double-click does, in the
        // operations that act on a picked line.
        const EditOp op = editor_.editOp();
        // Without a current row the index gives -1, so line becomes 0 and the key does nothing.
        // The click goes before the double-click, in the order the mouse would send them.
        const int line = grid_->currentIndex().row() + 1;
        if (line >= 1 && op != EditOp::None && op != EditOp::Add) {
            clickRow(line);
            doubleClickRow(line);
        }
    }
    // Enter in the name and unit boxes does nothing.
    return true;
}

void GjbModi::focusArrived(QObject* watched)
{
    // A message box or the lookup on top: the focus only passes through.
    QWidget* modal = QApplication::activeModalWidget();
    // This call was queued by eventFilter(), so by now the window may be closing or another modal
    // window may have opened.
    if (end_.closing || (modal && modal != this))
        return;
    // The engine is told which box the user has entered. The other watched controls have no such
    // call and just cause a redraw.
    if (watched == gljtxt_)
        editor_.codeFocus();
    else if (watched == deTXT_)
        editor_.consumptionFocus();
    else if (watched == jgTXT_)
        editor_.priceFocus();
    else if (watched == header_->coefficient)
        editor_.coefficientFocus();
    refresh();
    // The cast gives null for the grid, which has no text to select.
    if (auto* box = qobject_cast<QLineEdit*>(watched))
        formhelpers::selectAllLater(box);
}

bool GjbModi::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Coming back from a message box or another window is no new arrival.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            QTimer::singleShot(0, this, [this, watched] { focusArrived(watched); });
    } else if (event->type() == QEvent::KeyPress && isEnter(static_cast<QKeyEvent*>(event))) {
        // enterIn() returns true in every case, so Enter never reaches the control itself.
        return enterIn(watched);
    }
    return QDialog::eventFilter(watched, event);
}
