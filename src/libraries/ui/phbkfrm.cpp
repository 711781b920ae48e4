/*
 * Drives the mix-library window: a list of concrete families and mortars, a grid showing what the
 * picked entry holds, and menus lent to the main window. Commands go through runCommand, which
 * sets mode_ and printKind_; a list click then fills the grid through clickEntry, and
 * doubleClickRow acts on a row as those two fields say. rowCodes_, rowSelf_ and rowTicked_ run
 * parallel to the last mixes listed and count from 0, while the row handlers take rows from 1.
 * Methods open the library file for their own duration, so the grid is listed again after changes.
 * load() must follow construction.
 */
#include "libraries/ui/phbkfrm.h"

#include "common/appsettings.h"
#include "common/database.h"
#include "common/errorreport.h"
#include "common/prompter.h"
#include "common/ui/cjkfont.h"
#include "common/ui/formhelpers.h"
#include "common/ui/notavailable.h"
#include "libraries/ui/hntbj.h"
#include "libraries/ui/hntcr.h"
#include "libraries/ui/shbtz.h"
#include "reports/reportactions.h"
#include "reports/sheet.h"
#include "reports/sheetreports.h"
#include "reports/ui/fileprtbox.h"
#include "reports/xlsxexport.h"

#include <QAction>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTableWidget>

namespace {

// Appended to settings_.workDir with nothing in between, so workDir has to end in a path
// separator.
const QString kLibraryFile = QStringLiteral("hntsj.mdb");
const QString kNotOpened = QStringLiteral("配合比库 hntsj.mdb 打不开。请检查工作目录中的该文件。");
const QString kSelectionPrompt = QStringLiteral("F6:全部选择   F10或鼠标右键:结束选择");
const QString kChooseType = QStringLiteral("选择混凝土类型");

using reports::LibrarySheet;
constexpr int kListTopTwips = 120;

// The report of a mix library sheet: the concrete list or a mortar table.
reports::Action outputAction(LibrarySheet kind)
{
    return kind == LibrarySheet::ConcreteMixes   ? reports::Action::phbb
           : kind == LibrarySheet::CementMortars ? reports::Action::snsjb
                                                 : reports::Action::tzsjb;
}
constexpr int kStatusTwips = 615;

// One menu entry. The name becomes the action's object name and is also the string runCommand
// compares, so a new table row does nothing until runCommand has a branch for it.
struct Command {
    const char* name;
    const char* caption;
};

// The commands under "&A.调整定额库", after the submenu "&1.新建".
const Command kAdjustCommands[] = {
    {"m42", "&2.编辑"},
    {"m43", "&3.删除(只针对自编混凝土)"},
    {"ma5", "&4.重置单项已修改的配合比"},
    {"ma4", "&5.重置全部配合比库"},
    {"ma6", "&6.水灰比调整"},
};

const Command kOutputCommands[] = {{"p1", "&1.混凝土"}, {"p2", "&2.水泥砂浆"}, {"p3", "&3.特种砂浆"}};

} // namespace

// Builds the controls and menus without touching any file; the family list stays empty until
// load() runs.
phbkfrm::phbkfrm(AppSettings& settings, OpenProject& open, Prompter& prompter, QWidget* parent)
    : QWidget(parent), settings_(settings), open_(open), prompter_(prompter)
{
    setObjectName(QStringLiteral("phbkfrm"));
    setWindowTitle(QStringLiteral("配合比库管理系统"));
    setFont(songtiFont(10.5));
    setAutoFillBackground(true);
    buildControls();
    buildMenus();
}

phbkfrm::~phbkfrm() = default;

void phbkfrm::buildControls()
{
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("HntXZ"));
    list_->setFont(songtiFont(12));
    // A double click on an entry comes after a plain click on it, so clickEntry has already set
    // curType_ and entry_ by the time doubleClickEntry, which takes no row, reads them.
    connect(list_, &QListWidget::itemClicked, this, [this] { clickEntry(list_->currentRow()); });
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] { doubleClickEntry(); });

    grid_ = new QTableWidget(0, 2, this);
    grid_->setObjectName(QStringLiteral("Grid1"));
    grid_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grid_->verticalHeader()->hide();
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    // With this policy a right press reaches the viewport as an ordinary mouse press, which is
    // what eventFilter waits for to end a selection.
    grid_->setContextMenuPolicy(Qt::PreventContextMenu);
    // The filters go in after grid_ is assigned, because eventFilter dereferences grid_ before
    // anything else. The viewport needs its own filter: mouse presses in a scroll area arrive
    // there, while key presses arrive at the grid.
    grid_->viewport()->installEventFilter(this);
    grid_->installEventFilter(this);
    list_->installEventFilter(this);
    // The signal counts rows from 0 and the handlers count from 1, as the number column does: the
    // top row is passed on as 1.
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this](int row) { doubleClickRow(row + 1); });
    setHeadings(QStringLiteral("序号"), QStringLiteral("名称"));

    statusBar_ = new QStatusBar(this);
    statusBar_->setObjectName(QStringLiteral("ss1"));
    statusBar_->setSizeGripEnabled(false);
    panel_ = new QLabel(statusBar_);
    panel_->setObjectName(QStringLiteral("panel1"));
    statusBar_->addWidget(panel_, 1);
    // resizeEvent reads this height back to find where the list and the grid must end.
    statusBar_->setFixedHeight(twipsToPixels(kStatusTwips));
}

void phbkfrm::buildMenus()
{
    menuBar_ = new QMenuBar(this);
    menuBar_->setObjectName(QStringLiteral("phbkfrmMenus"));
    menuBar_->hide(); // the main window shows it in place of its own
    // Adds one action whose trigger hands its own name to runCommand. The name is captured by
    // value, since the action outlives this call.
    auto addCommand = [this](QWidget* menu, const char* name, const char* caption) {
        auto* action = new QAction(QString::fromUtf8(caption), menu);
        const QString command = QString::fromLatin1(name);
        action->setObjectName(command);
        connect(action, &QAction::triggered, this, [this, command] { runCommand(command); });
        menu->addAction(action);
    };
    QMenu* adjust = menuBar_->addMenu(QStringLiteral("&A.调整定额库"));
    // Both the menu and the action that opens it carry the name, so a search by object name finds
    // either type.
    adjust->setObjectName(QStringLiteral("m1"));
    adjust->menuAction()->setObjectName(QStringLiteral("m1"));
    QMenu* create = adjust->addMenu(QStringLiteral("&1.新建"));
    create->setObjectName(QStringLiteral("m41"));
    addCommand(create, "m411", "&A.根据类型");
    addCommand(create, "m412", "&B.根据已有混凝土");
    for (const Command& command : kAdjustCommands)
        addCommand(adjust, command.name, command.caption);
    addCommand(menuBar_, "m2", "&B.查看定额");
    QMenu* output = menuBar_->addMenu(QStringLiteral("&C.输出"));
    output->setObjectName(QStringLiteral("m3"));
    output->menuAction()->setObjectName(QStringLiteral("m3"));
    for (const Command& command : kOutputCommands)
        addCommand(output, command.name, command.caption);
    addCommand(menuBar_, "mh", "&H.帮助");
    addCommand(menuBar_, "m5", "&X.退出");
}

// Splits the window width, in twips, between list and grid. For 12000: list 4000, grid from 4200
// and 7600 wide, ending 200 short of the right edge, name column 7600 - 900 - 400 = 6300. Very
// narrow windows give negative widths (500 gives a grid of 166 * 2 - 400 = -68), which the caller
// has to clamp.
phbkfrm::Layout phbkfrm::layoutFor(int widthTwips)
{
    Layout layout;
    layout.listWidth = widthTwips / 3;
    layout.gridLeft = layout.listWidth + 200;
    layout.gridWidth = widthTwips / 3 * 2 - 400;
    layout.nameColumn = layout.gridWidth - 900 - 400;
    return layout;
}

// FormResize, in pixels: the list a third of the width from 120 twips down,
// the grid beside it 200 twips further, both down to the status bar.
void phbkfrm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    constexpr int kTwipsPerPixel = 15;
    // The layout is worked out in twips and divided back to pixels, dropping fractions: 800 pixels
    // become 12000 twips, which gives a list of 266 pixels and a grid 506 wide starting at 280.
    const Layout layout = layoutFor(width() * kTwipsPerPixel);
    const int top = twipsToPixels(kListTopTwips);
    const int statusHeight = statusBar_->height();
    // A window too small for them leaves the list and the grid as they were.
    const int height = this->height() - statusHeight - top;
    const int listHeight = height > 0 ? height : list_->height();
    list_->setGeometry(0, top, layout.listWidth / kTwipsPerPixel, listHeight);
    grid_->setGeometry(layout.gridLeft / kTwipsPerPixel, top, std::max(0, layout.gridWidth / kTwipsPerPixel),
                       listHeight);
    grid_->setColumnWidth(0, twipsToPixels(900));
    grid_->setColumnWidth(1, std::max(0, layout.nameColumn / kTwipsPerPixel));
    statusBar_->setGeometry(0, this->height() - statusHeight, width(), statusHeight);
}

// Opening the library here is only a check that tells the user early about an unusable file. The
// families are listed first and do not come from that file, so the window can be used for looking
// round even when the check fails.
void phbkfrm::load()
{
    listFamilies(true);
    mode_ = ModeView;
    db::ScopedFile library(settings_.workDir + kLibraryFile, db::Access::ReadOnly);
    if (!library.ok())
        showErrorMessage(prompter_, library.status(), kNotOpened);
}

void phbkfrm::setPrompt(const QString& text)
{
    panel_->setText(text);
}

// HntsjList, with the mortar entries where the view shows them.
void phbkfrm::listFamilies(bool withMortars)
{
    // The position in the list doubles as the index into mixlib::listEntries(). The mortars come
    // last, so leaving them out does not shift the families.
    list_->clear();
    list_->addItems(mixlib::familyCaptions());
    if (withMortars)
        list_->addItems(mixlib::mortarCaptions());
}

void phbkfrm::setHeadings(const QString& first, const QString& second)
{
    grid_->setHorizontalHeaderLabels({first, second});
}

// Single entry point of the menu actions, keyed by their object names; a name without a branch is
// ignored. The commands that begin a mode only prepare the list and fields, and the work itself
// waits for clicks in the list or the grid.
void phbkfrm::runCommand(const QString& name)
{
    const QString deletePrompt = QStringLiteral("当前功能为删除混凝土，请选择混凝土类型");
    const QString resetPrompt = QStringLiteral("当前功能为重置已修改配合比，请选择混凝土类型");
    if (name == QLatin1String("m411"))
        startMode(ModeNewByType, kChooseType, true);
    else if (name == QLatin1String("m412"))
        startMode(ModeNewFromMix, kChooseType, true);
    else if (name == QLatin1String("m42"))
        startMode(ModeEdit, QString(), true);
    else if (name == QLatin1String("m43"))
        startMode(ModeDelete, deletePrompt, true);
    else if (name == QLatin1String("ma5"))
        startMode(ModeResetOne, resetPrompt, true);
    else if (name == QLatin1String("ma6"))
        startMode(ModeRatio, QStringLiteral("当前功能为水灰比调整，请选择混凝土类型"), true);
    else if (name == QLatin1String("ma4"))
        resetAll();
    else if (name == QLatin1String("m2")) {
        // Viewing needs printKind_ cleared too: with an output kind left in place a double click
        // would also tick the row, and a right click would start the print preparation.
        mode_ = ModeView;
        printKind_ = LibrarySheet::None;
        setPrompt(kChooseType);
        listFamilies(true);
        list_->setFocus();
    } else if (name == QLatin1String("p1")) {
        // Output mode has no case of its own in doubleClickRow, so there a double click does
        // nothing except tick or untick the row. The mortars are left out because only concretes
        // are picked one by one.
        mode_ = ModeOutput;
        printKind_ = LibrarySheet::ConcreteMixes;
        listFamilies(false);
        list_->setFocus();
    } else if (name == QLatin1String("p2"))
        outputMortars(LibrarySheet::CementMortars);
    else if (name == QLatin1String("p3"))
        outputMortars(LibrarySheet::SpecialMortars);
    else if (name == QLatin1String("mh"))
        emit helpRequested();
    else if (name == QLatin1String("m5"))
        closeWindow();
}

// A mode command: the mode, no output, the prompt (none leaves the last),
// the twenty families and, where it says so, the first of them listed.
void phbkfrm::startMode(int mode, const QString& prompt, bool selectFirst)
{
    // Has to be set before clickEntry(0) below, which reads it to decide whether the grid shows
    // the mixes or stays blank.
    mode_ = mode;
    printKind_ = LibrarySheet::None;
    if (!prompt.isEmpty())
        setPrompt(prompt);
    listFamilies(false);
    list_->setFocus();
    if (selectFirst) {
        // Moving the current row from code does not emit itemClicked, the signal the list is
        // connected to, so the click is carried out by hand.
        list_->setCurrentRow(0);
        clickEntry(0);
    }
}

// Esc: whatever mode is under way ends and the window stands as it opened, in
// view mode with the mortar entries listed, nothing picked and no prompt. In
// view mode itself only the prompt goes.
void phbkfrm::endMode()
{
    setPrompt(QString());
    // A composition on display counts as a mode of its own (ModeComposition), so Esc there passes
    // this test and clears the grid as well.
    if (mode_ == ModeView && printKind_ == LibrarySheet::None)
        return;
    mode_ = ModeView;
    printKind_ = LibrarySheet::None;
    listFamilies(true);
    grid_->setRowCount(0);
    setHeadings(QStringLiteral("序号"), QStringLiteral("名称"));
    // The codes go before clearTicks(), which sizes the ticks from them. With no codes left, no
    // grid row can pass for a family row in doubleClickRow.
    rowCodes_.clear();
    rowSelf_.clear();
    clearTicks();
}

void phbkfrm::clearTicks()
{
    // One unset tick for each code. Call it after any change to rowCodes_, or toggleTick and
    // endSelection work with the old length.
    rowTicked_.assign(static_cast<size_t>(rowCodes_.size()), false);
}

// Shows a list entry in the grid. Depending on the entry and the mode, that is the fixed names of
// the special mortars, the components of the grout, a blank grid for a new mix by type, or the
// mixes read by showMixes.
void phbkfrm::clickEntry(int entry)
{
    // The list reports row -1 when nothing is current; that ends here, before the row is used as
    // an index.
    if (entry < 0 || entry > mixlib::kGroutEntry)
        return;
    // Until showMixes has read the new entry no row counts as self-compiled, so if that reading
    // fails deleteMix refuses the rows instead of going by marks from the previous family.
    rowSelf_.assign(rowSelf_.size(), false);
    clearTicks();
    // A composition replaced the listing; picking an entry brings a listing back, so double clicks
    // must act on rows again.
    if (mode_ == ModeComposition)
        mode_ = ModeView;
    if (printKind_ == LibrarySheet::ConcreteMixes)
        setPrompt(kSelectionPrompt);
    setHeadings(QStringLiteral("序号"), QStringLiteral("名称"));
    const mixlib::ListEntry& listed = mixlib::listEntries()[static_cast<size_t>(entry)];
    if (entry == mixlib::kSpecialMortarEntry) {
        // The special mortars: a fixed list; the previous family's codes stay.
        curType_ = listed.type;
        grid_->setRowCount(0);
        const QStringList& names = mixlib::specialMortarNames();
        grid_->setRowCount(static_cast<int>(names.size()));
        for (int i = 0; i < names.size(); ++i) {
            grid_->setItem(i, 0, new QTableWidgetItem(QString::number(i + 1)));
            grid_->setItem(i, 1, new QTableWidgetItem(names[i]));
        }
        return;
    }
    // The grout is a single mixture without a list of its own, so its components appear on the
    // first click. Component number 0 stands for it; the special mortars use their row numbers
    // from 1.
    if (entry == mixlib::kGroutEntry) {
        curType_ = listed.type;
        showComponents(0, QString::fromUtf8(listed.caption));
        return;
    }
    curType_ = listed.type;
    // Set for the families and the cement mortars, whose listings can be read again through
    // showMixes(entry_). The special mortars and the grout return earlier and leave it at the last
    // such entry.
    entry_ = entry;
    grid_->setRowCount(0);
    if (mode_ == ModeNewByType) {
        // A new mix by type is made from the list entry: the grid stays blank.
        setHeadings(QString(), QString());
        return;
    }
    showMixes(entry);
}

// Fills the grid from the library and rebuilds rowCodes_, rowSelf_ and the ticks with it, so that
// index i in them means grid row i. Both failures return before anything is replaced, leaving the
// grid and the codes as the caller had them.
void phbkfrm::showMixes(int entry)
{
    db::ScopedFile library(settings_.workDir + kLibraryFile, db::Access::ReadOnly);
    if (!library.ok()) {
        showErrorMessage(prompter_, library.status(), kNotOpened);
        return;
    }
    Result<std::vector<mixlib::ListedMix>> mixes = mixlib::listEntry(library.database(), entry);
    if (!mixes.ok()) {
        showErrorMessage(prompter_, mixes.status(), QStringLiteral("配合比库 hntsj.mdb 读不出来。"));
        return;
    }
    // The mark that allows deletion is kept for concrete families only; cement mortars are listed
    // the same way but their rows stay unmarked.
    const bool concrete = entry < mixlib::kConcreteFamilies;
    rowCodes_.clear();
    rowSelf_.clear();
    grid_->setRowCount(static_cast<int>(mixes->size()));
    for (size_t i = 0; i < mixes->size(); ++i) {
        const mixlib::ListedMix& mix = (*mixes)[i];
        const int row = static_cast<int>(i);
        // For a changed mix the number carries a "*", as in "3*"; resetAll looks for exactly that
        // beginning to find the rows it has to correct.
        grid_->setItem(row, 0, new QTableWidgetItem(mixlib::rowNumberText(row + 1, mix.changed)));
        auto* name = new QTableWidgetItem(mix.name);
        name->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
        grid_->setItem(row, 1, name);
        rowCodes_ << mix.code;
        rowSelf_.push_back(concrete && mix.selfCompiled);
    }
    // Comes last, when rowCodes_ has its final length.
    clearTicks();
}

// Lists the family that `code` belongs to, given as a whole mix code or just a prefix. `entry`
// serves only as a guard that a concrete family was picked; the family shown is the one derived
// from the code.
void phbkfrm::refreshFamily(const QString& code, int entry)
{
    if (entry < 0 || entry >= mixlib::kConcreteFamilies || !mixlib::familyOfCode(code))
        return;
    // A new mix by type works with blank headings, so they are put back before the mixes appear.
    setHeadings(QStringLiteral("序号"), QStringLiteral("名称"));
    // Turns the family's address into its list index, so familyOfCode must return a pointer into
    // listEntries() itself: a pointer to the fourth entry gives 3.
    showMixes(static_cast<int>(mixlib::familyOfCode(code) - &mixlib::listEntries()[0]));
}

void phbkfrm::showComposition(const QString& heading, const std::vector<mixlib::CompositionRow>& rows)
{
    // Reuses the grid of the listing but leaves rowCodes_ alone, so the codes no longer describe
    // the visible rows. Callers that come from a double click switch to ModeComposition for that
    // reason, which makes further double clicks do nothing.
    setHeadings(QStringLiteral("名称"), heading.trimmed());
    grid_->setRowCount(static_cast<int>(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) {
        grid_->setItem(static_cast<int>(i), 0, new QTableWidgetItem(rows[i].label));
        auto* value = new QTableWidgetItem(rows[i].value);
        value->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
        grid_->setItem(static_cast<int>(i), 1, value);
    }
}

// Shows the components of special mortar number `mortar`, counted from 1, or of the grout for 0.
// It needs both the mix library and the base-price library; if neither opens, the message gives
// the status of the mix library.
void phbkfrm::showComponents(int mortar, const QString& heading)
{
    db::ScopedFile library(settings_.workDir + kLibraryFile, db::Access::ReadOnly);
    db::ScopedFile basePrice(settings_.workDir + QStringLiteral("zqjjk.mdb"), db::Access::ReadOnly);
    if (!library.ok() || !basePrice.ok()) {
        showErrorMessage(prompter_, library.ok() ? basePrice.status() : library.status(),
                         QStringLiteral("配合比库或基价库打不开。"));
        return;
    }
    Result<std::vector<mixlib::CompositionRow>> rows =
        mixlib::componentComposition(library.database(), basePrice.database(), mortar);
    if (!rows.ok()) {
        showErrorMessage(prompter_, rows.status(), QStringLiteral("砂浆的组成读不出来。"));
        return;
    }
    showComposition(heading, *rows);
    // The grout was reached by a click in the list, not from a row, so the mode stays as it is for
    // it.
    if (mortar != 0)
        mode_ = ModeComposition;
}

// Shows what the cement mortar in grid row `row` is made of, under the name doubleClickRow stored
// in pickedName_. A failure leaves both the listing and the mode, so the user can pick another
// row.
void phbkfrm::showCementMortar(int row)
{
    db::ScopedFile library(settings_.workDir + kLibraryFile, db::Access::ReadOnly);
    if (!library.ok()) {
        showErrorMessage(prompter_, library.status(), kNotOpened);
        return;
    }
    // value() gives an empty string for a position outside the list, where indexing would be an
    // error.
    Result<std::vector<mixlib::CompositionRow>> rows =
        mixlib::cementMortarComposition(library.database(), rowCodes_.value(row - 1));
    if (!rows.ok()) {
        showErrorMessage(prompter_, rows.status(), QStringLiteral("水泥砂浆的组成读不出来。"));
        return;
    }
    showComposition(pickedName_, *rows);
    mode_ = ModeComposition;
}

// Starts a new mix from a family's template, in the by-type mode only. The family comes from
// entry_, and its prefix serves as the code. The check of curType_ keeps out the case where a
// mortar was clicked last while entry_ still holds a family.
void phbkfrm::doubleClickEntry()
{
    if (mode_ == ModeNewByType && curType_ <= mixlib::kConcreteFamilies && entry_ >= 0
        && entry_ < mixlib::kConcreteFamilies)
        createMix(QString::fromLatin1(mixlib::listEntries()[static_cast<size_t>(entry_)].prefix));
}

// Carries out the current mode on one grid row, counted from 1. The concrete actions ask for a
// concrete type in curType_ and for a code behind the row, because the codes of an earlier family
// can still be stored while the grid shows something else.
void phbkfrm::doubleClickRow(int row)
{
    if (row < 1 || row > grid_->rowCount())
        return;
    const bool familyRow = row <= rowCodes_.size();
    // Copied out before the switch, since showing a composition replaces the cell the name is
    // taken from.
    const QString picked = grid_->item(row - 1, 1) ? grid_->item(row - 1, 1)->text() : QString();
    switch (mode_) {
    case ModeDelete:
        if (curType_ <= mixlib::kConcreteFamilies && familyRow)
            deleteMix(row);
        break;
    case ModeNewFromMix:
        pickedName_ = picked;
        if (curType_ <= mixlib::kConcreteFamilies && familyRow)
            createMix(rowCodes_.value(row - 1));
        break;
    case ModeEdit:
        pickedName_ = picked;
        if (curType_ <= mixlib::kConcreteFamilies && familyRow)
            showEditor(row);
        break;
    case ModeResetOne:
        if (curType_ <= mixlib::kConcreteFamilies && familyRow)
            resetMix(row);
        break;
    case ModeRatio:
        if (curType_ <= mixlib::kConcreteFamilies && familyRow)
            adjustRatio(row);
        break;
    case ModeView:
        // The type decides what viewing means: the editor for a concrete, the composition for a
        // cement or special mortar, nothing for other types.
        pickedName_ = picked;
        if (curType_ <= mixlib::kConcreteFamilies && familyRow)
            showEditor(row);
        else if (curType_ == mixlib::listEntries()[mixlib::kCementMortarEntry].type)
            showCementMortar(row);
        else if (curType_ == mixlib::listEntries()[mixlib::kSpecialMortarEntry].type)
            showComponents(row, pickedName_);
        break;
    default:
        break;
    }
    // mode_ is read again here because the switch may have just changed it to ModeComposition,
    // whose rows are components and not mixes to tick.
    if (printKind_ == LibrarySheet::ConcreteMixes && mode_ != ModeComposition)
        toggleTick(row);
}

// Flips the tick of one mix in rowTicked_ and in its number cell. Row 3 of a changed mix goes from
// "3*" to "3*  √" and, unticked, to "3". What gets printed follows rowTicked_, not the text.
void phbkfrm::toggleTick(int row)
{
    if (row < 1 || row > static_cast<int>(rowTicked_.size()))
        return;
    const size_t i = static_cast<size_t>(row - 1);
    QTableWidgetItem* cell = grid_->item(row - 1, 0);
    if (!cell)
        return;
    // An unticked row shows its bare number (a "*" comes back at the next listing).
    if (rowTicked_[i]) {
        rowTicked_[i] = false;
        cell->setText(QString::number(row));
    } else {
        rowTicked_[i] = true;
        cell->setText(cell->text() + QStringLiteral("  √"));
    }
}

void phbkfrm::tickAll()
{
    // The smaller of the two counts is the limit, so neither a row without a tick entry nor a tick
    // entry without a row is touched.
    const int rows = std::min(grid_->rowCount(), static_cast<int>(rowTicked_.size()));
    for (int row = 1; row <= rows; ++row) {
        rowTicked_[static_cast<size_t>(row - 1)] = true;
        if (QTableWidgetItem* cell = grid_->item(row - 1, 0))
            cell->setText(cell->text() + QStringLiteral("  √"));
    }
}

// PRTselectEND: hntprt takes the ticked mixes, found by their codes, in the
// grid's order; the output dialog opens without waiting.
void phbkfrm::endSelection()
{
    // Ticks are cleared whenever an entry is clicked, so the codes collected here come from the
    // one family listed at the moment.
    QStringList codes;
    for (size_t i = 0; i < rowTicked_.size() && static_cast<int>(i) < rowCodes_.size(); ++i)
        if (rowTicked_[i] && curType_ <= mixlib::kConcreteFamilies)
            codes << rowCodes_[static_cast<int>(i)];
    // Opened for writing because the chosen mixes are put into a table of this library; the other
    // two files are only read.
    db::ScopedFile library(settings_.workDir + kLibraryFile, db::Access::ReadWrite);
    db::ScopedFile supp(settings_.workDir + QStringLiteral("bccl.mdb"), db::Access::ReadOnly);
    db::ScopedFile basePrice(settings_.workDir + QStringLiteral("zqjjk.mdb"), db::Access::ReadOnly);
    for (const db::ScopedFile* file : {&library, &supp, &basePrice}) {
        if (!file->ok()) {
            showErrorMessage(prompter_, file->status(),
                             QStringLiteral("配合比库、补充料机库或基价库打不开，混凝土清单没有准备好。"));
            return;
        }
    }
    if (Status prepared = mixlib::preparePrint(library.database(), supp.database(), basePrice.database(), codes);
        !prepared) {
        showErrorMessage(prompter_, prepared, QStringLiteral("混凝土清单没有准备好。"));
        return;
    }
    // The selection can be ended again while the dialog is still open. The new codes are prepared
    // by then, so the existing dialog is brought forward instead of opening a second one.
    if (outputBox_) {
        outputBox_->raise();
        outputBox_->activateWindow();
        return;
    }
    // Copied because the dialog is not modal: the user may start another command and change
    // printKind_ before pressing its output button.
    const LibrarySheet kind = printKind_;
    auto* box = new phbprtBOX(
        kind,
        [this, kind](const LibraryOutputChoice& choice) {
            output(kind, choice);
            return phbprtBOX::After::Stay;
        },
        lastChoice_, this);
    box->setModal(false);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // finished comes while the box still exists, although it deletes itself on closing, so its
    // choice can be read here and offered the next time.
    connect(box, &QDialog::finished, this, [this, box] { lastChoice_ = box->choice(); });
    outputBox_ = box;
    box->show();
}

// Runs the output dialog modally for a whole mortar table. The box lives on the stack, so its
// choice is kept after exec() returns; the concrete list shares the same remembered choice.
void phbkfrm::outputMortars(LibrarySheet kind)
{
    printKind_ = kind;
    phbprtBOX box(
        kind,
        [this, kind](const LibraryOutputChoice& choice) {
            output(kind, choice);
            return phbprtBOX::After::Stay;
        },
        lastChoice_, this);
    box.exec();
    lastChoice_ = box.choice();
}

// "&P.输出" of the dialog: the concrete list or a mortar table, on screen,
// on the printer, or as an Excel book written where the user says.
void phbkfrm::output(LibrarySheet kind, const LibraryOutputChoice& choice)
{
    using reports::Action;
    if (choice.excel) {
        writeWorkbook(kind);
        return;
    }
    const Action action = outputAction(kind);
    db::ScopedFile library(settings_.workDir + kLibraryFile, db::Access::ReadOnly);
    // Only the concrete list is stopped by a library that does not open; for a mortar table the
    // report step is run regardless.
    if (kind == LibrarySheet::ConcreteMixes && !library.ok()) {
        showErrorMessage(prompter_, library.status(), kNotOpened);
        return;
    }
    reports::ReportRun run(settings_, open_, prompter_, host_);
    // LibrarySheet::None means on screen; the kind itself asks for the printer.
    run.printing = choice.printer ? kind : LibrarySheet::None;
    // The run borrows the database of `library`. Being declared after it, the run is destroyed
    // first, and that order has to stay.
    run.project = library.database();
    // An empty entry means that no step is registered for the report; the user is told so instead
    // of an empty function being called.
    const reports::ReportActions::Step& step = programReportActions().get(action);
    if (!step) {
        showNotAvailable(prompter_, reports::actionName(action).toLatin1().constData());
        return;
    }
    const reports::StepResult result = step(run);
    if (result.kind() == reports::StepResult::Kind::Failed)
        showErrorMessage(prompter_, result.status(), QStringLiteral("配合比表未能输出。"));
}

// The concrete list or a mortar table as a workbook under a name the user
// chooses ("HNT" proposed for the list, a table's own name for a table);
// cancelling writes nothing. A mortar table is then opened, as its template
// opens in the spreadsheet program.
void phbkfrm::writeWorkbook(LibrarySheet kind)
{
    using reports::Action;
    const bool concrete = kind == LibrarySheet::ConcreteMixes;
    const reports::SheetReport* report = reports::sheetReport(outputAction(kind));
    const QString failed =
        concrete ? QStringLiteral("混凝土清单的Excel文件没有写成。") : QStringLiteral("砂浆表的Excel文件没有写成。");
    db::ScopedFile library(settings_.workDir + kLibraryFile, db::Access::ReadOnly);
    if (!library.ok() || !report) {
        showErrorMessage(prompter_, library.status(), kNotOpened);
        return;
    }
    Result<reports::SheetBook> book = reports::fillSheetReport(*report, library.database(), {}, &prompter_);
    // A report may supply a further step that turns the filled book into its final form. That step
    // can fail as well, so the result is checked once, after both.
    if (book.ok() && report->workbook)
        book = report->workbook(*book);
    if (!book.ok()) {
        showErrorMessage(prompter_, book.status(),
                         concrete ? QStringLiteral("混凝土清单未能准备好。") : QStringLiteral("砂浆表未能准备好。"));
        return;
    }
    // The book is complete in memory and nothing below reads the library, so the file is not kept
    // open while the user thinks about a name.
    library.close();
    const QString proposed = concrete ? QStringLiteral("HNT") : QString::fromUtf8(report->fileName);
    const QString path = reports::askWorkbookPath(prompter_, reports::exportPath(settings_.workDir, proposed));
    // An empty path is how a cancelled question arrives.
    if (path.isEmpty())
        return;
    const Status written = concrete ? reports::writeXlsx(*book, path)
                                    : reports::writeAndOpenWorkbook(prompter_, host_, *book, path);
    if (!written)
        showErrorMessage(prompter_, written, failed);
}

// Deletes a self-compiled mix after a warning and a question. Rows without the self-compiled mark,
// or outside the marks, are refused before anything is asked.
void phbkfrm::deleteMix(int row)
{
    const size_t i = static_cast<size_t>(row - 1);
    if (i >= rowSelf_.size() || !rowSelf_[i]) {
        prompter_.message(QStringLiteral("该混凝土不能被删除！"), Prompter::Buttons::Ok, Prompter::Icon::Warning);
        return;
    }
    // Trimmed only for the texts; the deletion gets the code exactly as it was listed.
    const QString code = rowCodes_.value(row - 1);
    const QTableWidgetItem* nameCell = grid_->item(row - 1, 1);
    const QString mix = QStringLiteral("“%1 %2”").arg(code.trimmed(), nameCell ? nameCell->text() : QString());
    // A project keeps the mix's code and prices but names it from the base-
    // price library each time it is shown: the warning says what it loses.
    prompter_.message(QStringLiteral("警告！删除数据，会使使用混凝土的概预算文件产生错误！！！\n\n"
                                     "删除混凝土%1后，使用它的概预算文件仍保留它的编号和单价，但再也读不到它的名称、"
                                     "规格和单位：这三栏显示为“N/A”，工料机单价表上“N/A”前有它的编号；再套用用到它的"
                                     "定额时，它的单价算不出来。它的编号不会再给新的混凝土。")
                          .arg(mix),
                      Prompter::Buttons::Ok, Prompter::Icon::Warning);
    // No is the preset answer, and anything other than Yes leaves the library alone.
    if (prompter_.ask(QStringLiteral("是否删除混凝土%1?").arg(mix), Prompter::Buttons::YesNo, Prompter::Answer::No)
        != Prompter::Answer::Yes)
        return;
    {
        // The inner block ends the write access before showMixes opens the same file again for
        // reading.
        db::ScopedFile library(settings_.workDir + kLibraryFile, db::Access::ReadWrite);
        if (!library.ok()) {
            showErrorMessage(prompter_, library.status(), kNotOpened);
            return;
        }
        if (Status removed = mixlib::deleteSelfMix(library.database(), settings_.workDir, code); !removed) {
            showErrorMessage(prompter_, removed, QStringLiteral("混凝土没有删除。"));
            return;
        }
    }
    showMixes(entry_);
}

// Puts one changed mix back and corrects its row in place instead of listing the family again, so
// the rest of the grid keeps its state. The outcomes without a change just give a message, except
// a missing family row, which passes silently.
void phbkfrm::resetMix(int row)
{
    db::ScopedFile library(settings_.workDir + kLibraryFile, db::Access::ReadWrite);
    if (!library.ok()) {
        showErrorMessage(prompter_, library.status(), kNotOpened);
        return;
    }
    const QString code = rowCodes_.value(row - 1);
    Result<mixlib::ResetOutcome> reset = mixlib::resetMix(library.database(), settings_.workDir, code);
    if (!reset.ok()) {
        showErrorMessage(prompter_, reset.status(), QStringLiteral("配合比没有重置，库保持原样。"));
        return;
    }
    switch (*reset) {
    case mixlib::ResetOutcome::NoChangedMixes:
        prompter_.message(QStringLiteral("没有已修改的配合比"), Prompter::Buttons::Ok, Prompter::Icon::Information);
        break;
    case mixlib::ResetOutcome::NotChanged:
        prompter_.message(QStringLiteral("该配合比尚未修改"), Prompter::Buttons::Ok, Prompter::Icon::Information);
        break;
    case mixlib::ResetOutcome::Reset: {
        if (QTableWidgetItem* cell = grid_->item(row - 1, 0))
            cell->setText(QString::number(row));
        // The mix has its name back.
        const Result<std::optional<mixlib::MixRow>> mix = mixlib::readMixRow(library.database(), code);
        // If the name cannot be read back, the cell keeps the old text; the reset itself has
        // already succeeded.
        if (QTableWidgetItem* cell = grid_->item(row - 1, 1); cell && mix.ok() && *mix)
            cell->setText((*mix)->name.toString());
        break;
    }
    case mixlib::ResetOutcome::NoFamilyRow:
        break;
    }
}

// Resets the changed mixes of the whole library at once, whatever the mode, and then corrects the
// rows on display. Nothing is shown when there was nothing to reset.
void phbkfrm::resetAll()
{
    db::ScopedFile library(settings_.workDir + kLibraryFile, db::Access::ReadWrite);
    if (!library.ok()) {
        showErrorMessage(prompter_, library.status(), kNotOpened);
        return;
    }
    Result<mixlib::ResetAllOutcome> reset = mixlib::resetAll(library.database(), settings_.workDir);
    if (!reset.ok()) {
        showErrorMessage(prompter_, reset.status(), QStringLiteral("配合比库没有重置，库保持原样。"));
        return;
    }
    if (reset->nothingChanged())
        return;
    // The listed mixes lose their mark and have their names back.
    for (int i = 0; i < rowCodes_.size() && i < grid_->rowCount(); ++i) {
        // rowCodes_ may belong to a listing that is no longer on screen, so a row is touched only
        // if its cell begins with its own number and the "*".
        QTableWidgetItem* cell = grid_->item(i, 0);
        const QString marked = QString::number(i + 1) + QLatin1Char('*');
        if (!cell || !cell->text().startsWith(marked))
            continue;
        // Cuts out just the mark and keeps what follows it: a ticked "3*  √" becomes "3  √", in
        // step with rowTicked_.
        cell->setText(QString::number(i + 1) + cell->text().mid(marked.size()));
        const Result<std::optional<mixlib::MixRow>> mix = mixlib::readMixRow(library.database(), rowCodes_.at(i));
        if (QTableWidgetItem* name = grid_->item(i, 1); name && mix.ok() && *mix)
            name->setText((*mix)->name.toString());
    }
    prompter_.message(QStringLiteral("配合比库重置完毕!"), Prompter::Buttons::Ok, Prompter::Icon::Information);
    // A reset can succeed while the price of some mixes cannot be worked out; these are named with
    // their reasons in a second message, after the success message.
    if (!reset->unpriced.empty()) {
        QStringList lines;
        for (const mixlib::UnpricedMix& mix : reset->unpriced)
            lines << mix.code.trimmed() + QStringLiteral("：") + mix.reason;
        prompter_.message(QStringLiteral("以下混凝土重置后的基价算不出来，基价库中的基价没有改动：\n") + lines.join(QLatin1Char('\n')),
                          Prompter::Buttons::Ok, Prompter::Icon::Warning);
    }
}

// HNTCR from a family's template (mode 61, `code` its prefix) or from a mix
// (62); the family is listed again however the window closed.
void phbkfrm::createMix(const QString& code)
{
    // mode_ tells the dialog how to take `code`, so it must still be the mode the double click was
    // made in.
    HNTCR dialog(settings_, prompter_, mode_, code, this);
    if (!dialog.load())
        return;
    dialog.exec();
    refreshFamily(code, entry_);
}

// The ratio dialog on the mix; the grid shows the change mark at once.
void phbkfrm::adjustRatio(int row)
{
    // Unlike the editor, this dialog reports whether it changed anything, so the family is read
    // again only then.
    shbTZ dialog(settings_, prompter_, rowCodes_.value(row - 1), this);
    if (!dialog.load())
        return;
    dialog.exec();
    if (dialog.adjusted())
        showMixes(entry_);
}

// The mix editor over the mix of grid row `row`, viewing or editing as the
// mode says; after an edit the family is listed again, whichever way the
// editor closed.
void phbkfrm::showEditor(int row)
{
    // The editor gets mode_ as well as the code, since the same class serves viewing and editing.
    HNTBJ editor(settings_, prompter_, mode_, rowCodes_.value(row - 1), this);
    if (editor.load())
        editor.exec();
    if (mode_ == ModeEdit)
        showMixes(entry_);
}

void phbkfrm::closeWindow()
{
    formhelpers::closeWindow(this);
}

// Watches the list, the grid and the grid's viewport for input that belongs to the window as a
// whole. Returning true keeps an event from the watched widget; everything else goes on to the
// base class.
bool phbkfrm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grid_->viewport() && event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        // A right press ends the selection when an output kind is set. Without one it is still
        // swallowed, so it does not move the selected row.
        if (printKind_ != LibrarySheet::None)
            endSelection();
        return true;
    }
    // Key preview: F6, F10 and Esc reach the window before its list and grid.
    if ((watched == grid_ || watched == list_) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // F6 and F10 are taken from the widgets only during the concrete selection and otherwise
        // stay with them.
        if ((printKind_ == LibrarySheet::ConcreteMixes && (key == Qt::Key_F6 || key == Qt::Key_F10)) || key == Qt::Key_Escape) {
            keyPressEvent(static_cast<QKeyEvent*>(event));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The window sees every key first; F6 and F10 only in the concrete selection,
// Esc in every mode.
void phbkfrm::keyPressEvent(QKeyEvent* event)
{
    // Tested before the output keys, so Esc leaves a selection without preparing or printing
    // anything.
    if (event->key() == Qt::Key_Escape) {
        endMode();
        return;
    }
    if (printKind_ == LibrarySheet::ConcreteMixes && event->key() == Qt::Key_F6) {
        tickAll();
        return;
    }
    if (printKind_ == LibrarySheet::ConcreteMixes && event->key() == Qt::Key_F10) {
        endSelection();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Every way the window closes tells the main window, which shows its toolbar,
// its menus and the result-file list again. Nothing is held open here.
void phbkfrm::closeEvent(QCloseEvent* event)
{
    // Set before closed() is emitted, so a further close event, even one caused by a receiver of
    // the signal, does not announce the closing twice.
    if (!closing_) {
        closing_ = true;
        // The concrete output dialog is not modal and calls back into this window, so it is closed
        // along with it.
        if (outputBox_)
            outputBox_->close();
        emit closed();
    }
    event->accept();
}
