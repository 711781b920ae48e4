/*
 * Runs the modal dialog that edits the prices of a project's resources. load() fills sheet_, and
 * grid row r stands for sheet_.rows[r] from then on, so the rows must keep their order. A change
 * of current row goes through showRow(), which writes that row's prices into the boxes; each text
 * change in a box goes back through storePrice() into the same row. Keys are caught in
 * eventFilter() and move on by method_, while pending_ holds back moves and saving as long as a
 * box has a text that is no price. save() writes the whole sheet, and every closing passes through
 * done().
 */
#include "analysis/ui/djmodi.h"

#include "analysis/ui/dqxzfrm.h"
#include "common/appsettings.h"
#include "common/database.h"
#include "common/errorreport.h"
#include "common/numtext.h"
#include "common/openproject.h"
#include "common/progress.h"
#include "common/prompter.h"
#include "common/taskstate.h"
#include "common/ui/cjkfont.h"
#include "common/ui/formhelpers.h"
#include "common/ui/numberbox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

using unitprices::Base;
using unitprices::Comparison;
using unitprices::Market;

namespace {

const QString kDone = QStringLiteral("单价输入完毕！");
const QString kZeroQuestion =
    QStringLiteral("工料机单价中尚有零价，是否继续修改单价？(选Y返回单价修改，选N保存单价)");
// Indexed by InputMethod, so the order must follow the enum. The empty first entry belongs to
// NoMethod.
const char* const kMethodCaptions[] = {"", "&M.顺序", "&M.选零价", "&M.自动"};

// Rows below the current one that keep it at the top of the grid when moving.
constexpr int kRowsBelowForTop = 15;

QString money(double x)
{
    return num::format(x, 2);
}

// Changes one role in a copy of the widget's own palette, so its other colours stay as they are.
void colour(QWidget* widget, QPalette::ColorRole role, const QColor& c)
{
    QPalette palette = widget->palette();
    palette.setColor(role, c);
    widget->setPalette(palette);
}

// Qt reports the main Enter key as Key_Return and the one on the number pad as Key_Enter; both
// count.
bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

// The references are kept, so the objects behind them must outlive the dialog. The rows come only
// with load(), which can fail and is therefore a separate call.
djmodi::djmodi(AppSettings& settings, OpenProject& open, TaskState& task, Prompter& prompter, QSqlDatabase project,
               pricing::PricingState& pricing, Progress& progress, QWidget* parent)
    : QDialog(parent), settings_(settings), open_(open), task_(task), prompter_(prompter), project_(project),
      pricing_(pricing), progress_(progress)
{
    setObjectName(QStringLiteral("djmodi"));
    setWindowTitle(QStringLiteral("修改单价"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(songtiFont(9));
    buildControls();
}

// ----- Layout ---------------------------------------------------------------------------

void djmodi::buildControls()
{
    auto* layout = new QHBoxLayout(this);

    grid_ = new QTableWidget(0, 4, this);
    grid_->setObjectName(QStringLiteral("gljgrid"));
    grid_->setHorizontalHeaderLabels({QString(), QStringLiteral("工料机名称"), QStringLiteral("规格"),
                                      QStringLiteral("单位")});
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setDefaultSectionSize(twipsToPixels(260) + 2);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const int widths[] = {400, 2900, 2850, 700};
    for (int c = 0; c < 4; ++c)
        grid_->setColumnWidth(c, twipsToPixels(widths[c]) + 12);
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setMinimumWidth(twipsToPixels(7215) + 40);
    layout->addWidget(grid_, 1);

    auto* side = new QVBoxLayout;
    layout->addLayout(side);

    auto* methodRow = new QHBoxLayout;
    methodRow->addWidget(formhelpers::label("Label1", QStringLiteral("输入方式:"), this));
    // The caption shows the sequential method from the start, though method_ stays NoMethod until
    // load() finds rows.
    methodButton_ = new QPushButton(QString::fromUtf8(kMethodCaptions[Sequential]), this);
    methodButton_->setObjectName(QStringLiteral("srfscmd"));
    methodRow->addWidget(methodButton_);
    side->addLayout(methodRow);
    skipComparison_ = new QCheckBox(QStringLiteral("选零价时，不含比选价"), this);
    skipComparison_->setObjectName(QStringLiteral("Check2"));
    skipComparison_->setChecked(true);
    side->addWidget(skipComparison_);
    startButton_ = new QPushButton(QStringLiteral("&S.开始"), this);
    startButton_->setObjectName(QStringLiteral("SSCommand1"));
    startButton_->setEnabled(false); // a change of method enables it
    side->addWidget(startButton_);

    auto* codeFrame = new QGroupBox(this);
    codeFrame->setObjectName(QStringLiteral("Frame1"));
    auto* codeGrid = new QGridLayout(codeFrame);
    codeGrid->addWidget(formhelpers::label("Label5", QStringLiteral("料机编码"), codeFrame), 0, 0);
    code_ = formhelpers::label("ljbmlbl", QString(), codeFrame);
    colour(code_, QPalette::WindowText, Qt::blue);
    codeGrid->addWidget(code_, 0, 1);
    codeGrid->addWidget(formhelpers::label("Label6", QStringLiteral("基价："), codeFrame), 1, 0);
    base_ = formhelpers::box("jjlbl", codeFrame);
    colour(base_, QPalette::Text, QColor(0, 128, 0));
    codeGrid->addWidget(base_, 1, 1);
    side->addWidget(codeFrame);

    auto* priceFrame = new QGroupBox(QStringLiteral("现单价"), this);
    priceFrame->setObjectName(QStringLiteral("SSFrame2"));
    auto* priceGrid = new QGridLayout(priceFrame);
    priceGrid->addWidget(formhelpers::label("Label9", QStringLiteral("市场价："), priceFrame), 0, 0);
    market_ = formhelpers::box("scjtxt", priceFrame);
    priceGrid->addWidget(market_, 0, 1);
    priceGrid->addWidget(formhelpers::label("Label10", QStringLiteral("比选价："), priceFrame), 1, 0);
    comparison_ = formhelpers::box("bxjtxt", priceFrame);
    priceGrid->addWidget(comparison_, 1, 1);
    side->addWidget(priceFrame);

    sourceFrame_ = new QGroupBox(QStringLiteral("地区"), this);
    sourceFrame_->setObjectName(QStringLiteral("SSFrame1"));
    auto* sourceGrid = new QGridLayout(sourceFrame_);
    sourceGrid->addWidget(formhelpers::label("Label11", QStringLiteral("市场价："), sourceFrame_), 0, 0);
    libMarket_ = formhelpers::label("yscjlbl", QString(), sourceFrame_);
    colour(libMarket_, QPalette::WindowText, Qt::red);
    sourceGrid->addWidget(libMarket_, 0, 1);
    sourceGrid->addWidget(formhelpers::label("Label12", QStringLiteral("比选价："), sourceFrame_), 1, 0);
    libComparison_ = formhelpers::label("ybxjlbl", QString(), sourceFrame_);
    colour(libComparison_, QPalette::WindowText, Qt::red);
    sourceGrid->addWidget(libComparison_, 1, 1);
    side->addWidget(sourceFrame_);

    side->addWidget(formhelpers::label("Label2", QStringLiteral("F8:选基价 F9:选库内价"), this));
    auto* source = new QPushButton(QStringLiteral("&A.单价库"), this);
    source->setObjectName(QStringLiteral("Command3"));
    side->addWidget(source);
    types_ = new QComboBox(this);
    types_->setObjectName(QStringLiteral("lx"));
    types_->setPlaceholderText(QStringLiteral("工料机选择"));
    side->addWidget(types_);
    libWrite_ = new QCheckBox(QStringLiteral(" &C.修改单价库"), this);
    libWrite_->setObjectName(QStringLiteral("Check1"));
    side->addWidget(libWrite_);
    side->addStretch();
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("&O.确定"), this);
    ok->setObjectName(QStringLiteral("Command1"));
    auto* cancel = new QPushButton(QStringLiteral("&X.取消"), this);
    cancel->setObjectName(QStringLiteral("Command2"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    side->addLayout(buttons);

    // Enter belongs to the boxes and the grid; a button takes it only while it
    // has the focus (keyPressEvent), never as the dialog's default.
    for (QPushButton* b : {methodButton_, startButton_, source, ok, cancel})
        b->setAutoDefault(false);
    // types_ is left out on purpose of the keys: a filtered widget loses Up and Down to the row
    // movement, and the list needs them to move through its own entries.
    for (QWidget* w : std::initializer_list<QWidget*>{grid_, base_, market_, comparison_, methodButton_, startButton_,
                                                      source, ok, cancel, libWrite_, skipComparison_})
        w->installEventFilter(this);

    // Moves between columns of one row are ignored, so the boxes are rewritten only when the row
    // really changes.
    connect(grid_, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int previous, int) {
                if (row == previous)
                    return;
                // A price typed that is no price keeps its row.
                if (previous >= 0 && pending_.refuse(prompter_)) {
                    // With the signals blocked, going back does not run this handler again, and
                    // showRow() does not overwrite the refused text the user still has to correct.
                    QSignalBlocker quiet(grid_);
                    grid_->setCurrentCell(previous, 1);
                    return;
                }
                showRow(row);
            });
    // A click also changes the current cell. When that change was refused the text is still
    // pending, and the clicked row must not get the marker or the focus.
    connect(grid_, &QTableWidget::cellClicked, this, [this](int row, int) {
        if (pending_.empty())
            chooseRow(row);
    });
    // textChanged fires for setText() as well as for typing, so prices put in by F8, F9 or
    // showRow() reach the row by the same path as typed ones.
    connect(base_, &QLineEdit::textChanged, this, &djmodi::storeBase);
    connect(market_, &QLineEdit::textChanged, this, &djmodi::storeMarket);
    connect(comparison_, &QLineEdit::textChanged, this, &djmodi::storeComparison);
    connect(methodButton_, &QPushButton::clicked, this, &djmodi::cycleInputMethod);
    connect(startButton_, &QPushButton::clicked, this, &djmodi::startInputMethod);
    // Ticking marks the current row at once; rows visited later take the mark in showRow().
    connect(libWrite_, &QCheckBox::clicked, this, [this](bool ticked) {
        if (unitprices::PriceRow* row = current())
            row->libWrite = ticked;
    });
    // activated comes only from a choice by the user, so filling the list in load() causes no
    // jump.
    connect(types_, &QComboBox::activated, this, &djmodi::jumpToType);
    connect(source, &QPushButton::clicked, this, &djmodi::chooseSource);
    connect(ok, &QPushButton::clicked, this, &djmodi::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    resize(twipsToPixels(9900) + 120, twipsToPixels(5250) + 90);
}

// ----- Loading --------------------------------------------------------------------------

bool djmodi::load()
{
    // While gridReady_ is false showRow() does nothing, so the first cell that fillGrid() makes
    // current does not write to the boxes before the load is ready for it.
    loadComplete_ = false;
    gridReady_ = false;
    Result<unitprices::PriceSheet> sheet = unitprices::LoadPriceSheet(project_, settings_, open_, &progress_);
    progress_.setText(QString());
    if (!sheet.ok()) {
        showErrorMessage(prompter_, sheet.status());
        return false;
    }
    sheet_ = std::move(*sheet);
    // Asked before the first row is shown, so the boxes open with the prices the sheet holds after
    // the questions.
    unitprices::AskMissingBasePrices(sheet_, prompter_);
    fillGrid();
    sourceFrame_->setTitle(QString::number(sheet_.sourceRegion) + QStringLiteral("号单价库"));
    formhelpers::centre(this);
    // With no rows method_ stays NoMethod and gridReady_ stays false, which turns the method
    // button and the arrow keys into no-ops.
    if (sheet_.rows.empty())
        return true; // headings only: no method, nothing to walk
    setMethod(Sequential);
    gridReady_ = true;
    markedRow_ = -1;

    Result<std::vector<unitprices::TypeEntry>> types = unitprices::BuildTypeList(project_, settings_, sheet_);
    if (types.ok()) {
        // Names and numbers are appended in step: the index of a list entry is also the index of
        // its number in typeNumbers_, which jumpToType() relies on.
        for (const unitprices::TypeEntry& t : *types) {
            types_->addItem(t.name);
            typeNumbers_.push_back(t.number);
        }
        // The first item added to a combo box becomes current by itself. Index -1 brings back the
        // placeholder text.
        types_->setCurrentIndex(-1);
    } else {
        // A missing type list is reported but does not fail the load; the prices can be edited
        // without it.
        showErrorMessage(prompter_, types.status());
    }
    // Needed explicitly, because row 0 became current while gridReady_ was still false and its
    // change was passed over.
    showRow(0);
    loadComplete_ = true;
    return true;
}

void djmodi::fillGrid()
{
    const int n = static_cast<int>(sheet_.rows.size());
    grid_->setRowCount(n);
    for (int r = 0; r < n; ++r) {
        const unitprices::PriceRow& row = sheet_.rows[static_cast<size_t>(r)];
        const QString texts[] = {rowLabel(r, false), row.name, row.spec, row.unit};
        for (int c = 0; c < 4; ++c) {
            // setItem() hands the item to the table, which deletes it.
            auto* item = new QTableWidgetItem(texts[c]);
            if (c == 0)
                item->setBackground(palette().button());
            grid_->setItem(r, c, item);
        }
    }
    if (n > 0)
        grid_->setCurrentCell(0, 1);
}

// The number, ">" on the row last chosen, "*" on a user-priced or supplementary material.
QString djmodi::rowLabel(int row, bool marked) const
{
    // Row index 4, marked and starred, gives ">5*"; unmarked and not starred it gives "5".
    QString text = marked ? QStringLiteral(">") : QString();
    text += QString::number(row + 1);
    if (sheet_.rows[static_cast<size_t>(row)].starred)
        text += QLatin1Char('*');
    return text;
}

// Gets the Enter that the event filter let through, such as on a button. It is accepted even when
// no button has the focus, so QDialog never sees it and cannot press a button of its own choice.
// Esc and the other keys go on to QDialog.
void djmodi::keyPressEvent(QKeyEvent* event)
{
    if (isEnter(event->key())) {
        if (auto* button = qobject_cast<QPushButton*>(focusWidget()))
            button->click();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void djmodi::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    progress_.setText(QString());
    // The focus is set from the event loop, after the show event has been dealt with. A base price
    // of 0 has to be entered first; otherwise, or with no row at all, the market box gets the
    // focus.
    QTimer::singleShot(0, this, [this] {
        const unitprices::PriceRow* row = current();
        (row && row->prices[Base] == 0 ? base_ : market_)->setFocus();
    });
}

// ----- The current row ---------------------------------------------------------------------

int djmodi::currentRow() const
{
    return grid_->currentRow();
}

// Null when no row is current. The pointer goes into the vector sheet_.rows, so it must not be
// kept across a change of that vector.
unitprices::PriceRow* djmodi::current()
{
    const int row = grid_->currentRow();
    if (row < 0 || row >= static_cast<int>(sheet_.rows.size()))
        return nullptr;
    return &sheet_.rows[static_cast<size_t>(row)];
}

// Showing a row writes its prices into the boxes, whose change handling keeps
// them as shown, in cents; the library mark follows Check1 on every row visited.
void djmodi::showRow(int row)
{
    if (!gridReady_ || row < 0 || row >= static_cast<int>(sheet_.rows.size()))
        return;
    unitprices::PriceRow& r = sheet_.rows[static_cast<size_t>(row)];
    // Must come before the setText() calls: each of them can run storePrice(), which falls back on
    // shownPrices_ and writes to the grid's current row, not to the row passed here. The row shown
    // must therefore already be the current one.
    shownPrices_ = r.prices;
    r.libWrite = libWrite_->isChecked();
    code_->setText(r.code);
    // Holds for a plain row change. On a click or a moveTo(), chooseRow() runs afterwards and sets
    // the read-only state again from the base price itself.
    base_->setReadOnly(!r.baseEditable);
    base_->setText(money(r.prices[Base]));
    showLibraryPrices(row);
    market_->setText(money(r.prices[Market]));
    comparison_->setText(money(r.prices[Comparison]));
}

// Kept apart from showRow() so that a new price source can refresh these two labels without
// touching the price boxes. F9 takes its prices from the label texts.
void djmodi::showLibraryPrices(int row)
{
    if (row < 0 || row >= static_cast<int>(sheet_.rows.size()))
        return;
    const unitprices::PriceRow& r = sheet_.rows[static_cast<size_t>(row)];
    libMarket_->setText(money(r.libMarket));
    libComparison_->setText(money(r.libComparison));
}

void djmodi::chooseRow(int row)
{
    const int n = static_cast<int>(sheet_.rows.size());
    if (row < 0 || row >= n)
        return;
    // Takes the ">" off the previous row first. Choosing the same row twice works too, since the
    // marker is set again just below.
    if (markedRow_ >= 0 && markedRow_ < n)
        grid_->item(markedRow_, 0)->setText(rowLabel(markedRow_, false));
    grid_->item(row, 0)->setText(rowLabel(row, true));
    markedRow_ = row;
    grid_->selectRow(row);
    // A base price that is there is locked and entry starts at the market price; a base price of 0
    // is opened for typing and gets the focus.
    if (sheet_.rows[static_cast<size_t>(row)].prices[Base] != 0) {
        base_->setReadOnly(true);
        market_->setFocus();
    } else {
        base_->setReadOnly(false);
        base_->setFocus();
    }
}

void djmodi::scrollToRow(int row)
{
    const QModelIndex index = grid_->model()->index(row, 0);
    // The count includes the row itself. Of 100 rows, index 85 leaves 15 and goes to the top of
    // the grid; index 86 leaves 14 and is only scrolled into view.
    const int below = static_cast<int>(sheet_.rows.size()) - row;
    grid_->scrollTo(index, below >= kRowsBelowForTop ? QAbstractItemView::PositionAtTop
                                                    : QAbstractItemView::EnsureVisible);
}

// The current cell is set first because its change signal loads the boxes through showRow(); only
// then may chooseRow() settle the read-only state and the focus. If the row is already current
// there is no signal, and the boxes keep their texts.
void djmodi::moveTo(int row)
{
    grid_->setCurrentCell(row, 1);
    scrollToRow(row);
    chooseRow(row);
}

void djmodi::jumpToType(int index)
{
    if (index < 0 || index >= static_cast<int>(typeNumbers_.size()))
        return;
    // A type without a row in the sheet leaves the current row where it is.
    if (std::optional<int> row = unitprices::firstRowOfType(sheet_, typeNumbers_[static_cast<size_t>(index)]))
        moveTo(*row);
}

// ----- The price boxes ---------------------------------------------------------------------

// A price box takes its text as typed, once it is a price of 0 or more that
// keeps its cents. An empty box, or one whose text is no price, gives the row
// back the price it had when it became current: nothing the user did not see
// in the box is ever kept. A refused text stays in the box with its refusal,
// which Enter, a move to another row or OK tells.
void djmodi::storePrice(QLineEdit* box, const QString& text, unitprices::PriceKind kind)
{
    unitprices::PriceRow* row = current();
    if (!row)
        return;
    // The kind serves as index into the prices and into kNames, so the names below must stand in
    // the order of the enum.
    const auto k = static_cast<size_t>(kind);
    if (text.trimmed().isEmpty()) {
        pending_.clear(box);
        // For a row shown at 12.50, typing 8 stores 8; emptying the box then puts 12.50 back into
        // the row, while the box itself stays empty.
        row->prices[k] = shownPrices_[k];
        return;
    }
    static const char* const kNames[] = {"基价", "市场价", "比选价"};
    // Runs on every keystroke: typing 15 stores 1 first and then 15. When typed() gives no value
    // the row falls back to the shown price, so no earlier keystroke is left behind in it.
    const std::optional<double> value = pending_.typed(box, text, num::Field::amount(QString::fromUtf8(kNames[kind])));
    row->prices[k] = value.value_or(shownPrices_[k]);
}

// The signal carries only the text; this slot and the next two add the box and the price kind it
// belongs to.
void djmodi::storeBase(const QString& text)
{
    storePrice(base_, text, Base);
}

void djmodi::storeComparison(const QString& text)
{
    storePrice(comparison_, text, Comparison);
}

void djmodi::storeMarket(const QString& text)
{
    storePrice(market_, text, Market);
}

// F8 copies the base price, F9 the source file's prices; Enter moves on by
// the input method. Up and Down move through the rows wherever the focus is.
bool djmodi::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && (watched == base_ || watched == market_ || watched == comparison_))
        formhelpers::selectAllLater(static_cast<QLineEdit*>(watched));
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Taken before the widgets see them, so the grid does not also move by itself. The key is
    // consumed at the first and last row too. After a move the focus is in a price box, even if it
    // was on the grid.
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        // A refused text blocks the move, so the user stays on the row it was typed in.
        if (pending_.refuse(prompter_))
            return true;
        const int row = currentRow() + (key == Qt::Key_Up ? -1 : 1);
        if (gridReady_ && row >= 0 && row < static_cast<int>(sheet_.rows.size()))
            moveTo(row);
        return true;
    }
    // True means the key has been used up here; anything else goes on to the widget.
    if (keyInBox(watched, key))
        return true;
    return QDialog::eventFilter(watched, event);
}

bool djmodi::keyInBox(QObject* watched, int key)
{
    const bool grid = watched == grid_;
    // From the grid or the base box both other prices take the base price; from the market or
    // comparison box only that one does. On a button the key is not used.
    if (key == Qt::Key_F8) {
        if (grid || watched == base_) {
            market_->setText(base_->text());
            comparison_->setText(base_->text());
        } else if (watched == market_ || watched == comparison_) {
            static_cast<QLineEdit*>(watched)->setText(base_->text());
        }
        return grid || watched == base_ || watched == market_ || watched == comparison_;
    }
    // Same reach as F8, except that each box takes its own library price: F9 in the comparison box
    // leaves the market price alone.
    if (key == Qt::Key_F9) {
        if (grid || watched == base_ || watched == market_)
            market_->setText(libMarket_->text());
        if (grid || watched == base_ || watched == comparison_)
            comparison_->setText(libComparison_->text());
        return grid || watched == base_ || watched == market_ || watched == comparison_;
    }
    if (!isEnter(key))
        return false;
    // Checked for every filtered widget, so Enter on a button is held back as well while a box has
    // a refused text.
    if (pending_.refuse(prompter_))
        return true;
    if (grid || watched == base_) {
        market_->setFocus();
        return true;
    }
    if (watched == market_) {
        enterInMarket();
        return true;
    }
    if (watched == comparison_) {
        enterInComparison();
        return true;
    }
    // On a button or check box Enter is not used here and travels on to keyPressEvent().
    return false;
}

void djmodi::enterInMarket()
{
    // The zero-price walk leaves the row from here if the comparison price is already filled; a
    // comparison price of 0 is offered for entry first, whatever the check box says.
    if (method_ == ZeroPrices && num::val(comparison_->text()) != 0)
        walkZeroPrices();
    else
        comparison_->setFocus();
}

void djmodi::enterInComparison()
{
    const int row = currentRow();
    if (row < 0 || row + 1 >= static_cast<int>(sheet_.rows.size()))
        return; // the last row: nothing
    switch (method_) {
    case Sequential:
        // moveTo() may put the focus in the base box of a row whose base price is 0; the line
        // after it always brings it to the market box.
        moveTo(row + 1);
        market_->setFocus();
        break;
    case ZeroPrices: walkZeroPrices(); break;
    case Automatic:
        // Moves on first, because autoPriceInput() starts at the current row; the row just typed
        // in is thus not part of the range to fill.
        grid_->setCurrentCell(row + 1, 1);
        autoPriceInput();
        break;
    default: break;
    }
}

// ----- Input methods ----------------------------------------------------------------------

void djmodi::setMethod(int method)
{
    // The only place that changes method_ after construction, so the caption cannot drift from the
    // method in force.
    method_ = method;
    methodButton_->setText(QString::fromUtf8(kMethodCaptions[method]));
}

void djmodi::cycleInputMethod()
{
    // Guards the caption index as well: the step below is only valid from 1 to 3.
    if (method_ < Sequential || method_ > Automatic)
        return; // nothing was listed
    // Runs 1, 2, 3 and back to 1.
    setMethod(method_ == Automatic ? Sequential : method_ + 1);
    startButton_->setEnabled(true);
}

void djmodi::startInputMethod()
{
    // Both of these methods start from the first row. Sequential entry needs no start, so for it
    // the click only disables the button.
    if (method_ == ZeroPrices || method_ == Automatic) {
        grid_->setCurrentCell(0, 1);
        if (method_ == ZeroPrices)
            walkZeroPrices();
        else
            autoPriceInput();
    }
    // One start for each choice of method; cycleInputMethod() enables the button again.
    startButton_->setEnabled(false);
}

void djmodi::walkZeroPrices()
{
    // currentRow() is -1 when nothing is current, hence the lower limit of 0. The check box
    // decides whether a comparison price of 0 counts as missing.
    std::optional<int> row = unitprices::nextZeroRow(sheet_, std::max(currentRow(), 0),
                                                     skipComparison_->isChecked());
    if (!row) {
        prompter_.message(kDone, Prompter::Buttons::Ok, Prompter::Icon::Information);
        return;
    }
    moveTo(*row);
    // Overrides the focus set by moveTo(). With base 5, market 3 and comparison 0, chooseRow()
    // picks the market box, and this moves on to the comparison box that needs the entry.
    focusFirstZero(*row);
}

// The walk ends in the box of the row's first zero price.
void djmodi::focusFirstZero(int row)
{
    const unitprices::PriceRow& r = sheet_.rows[static_cast<size_t>(row)];
    // Uses the same check box as the search in walkZeroPrices(), so the box chosen matches the
    // reason the row was found. Without any zero the market box is taken.
    switch (unitprices::firstZeroPrice(r, skipComparison_->isChecked()).value_or(Market)) {
    case Base: base_->setFocus(); break;
    case Market: market_->setFocus(); break;
    case Comparison: comparison_->setFocus(); break;
    }
}

void djmodi::autoPriceInput()
{
    const int from = std::max(currentRow(), 0);
    // Fills the sheet directly, past the boxes, and returns the row where it stopped, or nothing
    // when it reached the end.
    std::optional<int> missing = unitprices::FillFromSource(sheet_, from);
    if (!missing) {
        prompter_.message(kDone, Prompter::Buttons::Ok, Prompter::Icon::Information);
        showRow(currentRow()); // the boxes follow the prices just taken
        return;
    }
    prompter_.beep();
    // The user types the missing prices here; Enter in the comparison box then resumes the filling
    // from the next row.
    moveTo(*missing);
}

// ----- Save, cancel, price source --------------------------------------------------------

void djmodi::save()
{
    // The row of a refused text holds the earlier shown price, so saving now would write something
    // other than what the box displays.
    if (pending_.refuse(prompter_))
        return;
    // Searches from row 0 whatever row is current, since the whole sheet is about to be saved.
    if (std::optional<int> zero = unitprices::nextZeroRow(sheet_, 0, skipComparison_->isChecked())) {
        // Yes goes back to the editing, the answer that writes nothing.
        // Esc (Cancel) stays with the edits, as Yes does, and writes nothing.
        const Prompter::Answer answer =
            prompter_.ask(kZeroQuestion, Prompter::Buttons::LeaveYesNo, Prompter::Answer::Yes);
        if (answer == Prompter::Answer::Cancel)
            return;
        if (answer == Prompter::Answer::Yes) {
            // Switching the method lets Enter carry on from one zero price to the next after this
            // first step.
            setMethod(ZeroPrices);
            grid_->setCurrentCell(0, 1);
            walkZeroPrices();
            return;
        }
    }
    Status status = unitprices::SavePriceSheet(project_, settings_, open_, pricing_, sheet_, progress_);
    progress_.setText(QString());
    // On failure the window and sheet_ stay, so the user can confirm again. The general text is
    // passed only when the status brings none of its own.
    if (!status.ok()) {
        showErrorMessage(prompter_, status,
                         status.userText().isEmpty()
                             ? QStringLiteral("单价没有保存，项目和单价库都未作改动。请重新确定，或取消。")
                             : QString());
        return;
    }
    // Set before accept(), which ends the modal loop; the caller may read saved() right after it.
    saved_ = true;
    accept();
}

void djmodi::chooseSource()
{
    task_.allowDeactivate = true;
    dqXZfrm picker(settings_, task_, prompter_, sheet_, this);
    // The picker is only executed when its load found files; load() itself tells the user when
    // there are none.
    const bool picked = picker.load() && picker.exec() == QDialog::Accepted;
    // The picker resets this flag in its own done(), but that is not reached when load() fails.
    task_.allowDeactivate = false;
    if (!picked)
        return;
    // The picker works on sheet_ by reference, so the new region is already in it. The boxes are
    // not rewritten here; prices come over with F9 or the automatic method.
    sourceFrame_->setTitle(QString::number(sheet_.sourceRegion) + QStringLiteral("号单价库"));
    showLibraryPrices(currentRow());
}

// Every way of closing (OK, cancel, Esc, the close box) ends here. Nothing is
// written on the way out: the lines kept their prices while the window was open.
void djmodi::done(int result)
{
    // Cleared first, so a row change during closing no longer writes to the boxes and through them
    // to the rows.
    gridReady_ = false;
    task_.curTask = 0;
    task_.allowDeactivate = false;
    db::close(QString::fromLatin1(unitprices::kPriceSourceDb));
    // Comes last because it hides the dialog and reports the result; the task state is already
    // reset by then.
    QDialog::done(result);
}
