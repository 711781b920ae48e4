#include "app/ui/sgdebz.h"

#include "adjust/ui/coefficientwindows.h"
#include "adjust/ui/haultabledialogs.h"
#include "adjust/ui/rebardialog.h"
#include "adjust/ui/sphnt.h"
#include "adjust/ui/whsele.h"
#include "analysis/resourceanalysis.h"
#include "analysis/ui/djmodi.h"
#include "app/ui/gjbdel.h"
#include "app/ui/gjbdr.h"
#include "app/ui/zqhelp.h"
#include "common/appsettings.h"
#include "common/errorreport.h"
#include "common/outputcodes.h"
#include "common/openproject.h"
#include "common/progress.h"
#include "common/prompter.h"
#include "common/taskstate.h"
#include "common/ui/formhelpers.h"
#include "estimate/entrybuffer.h"
#include "estimate/pricing.h"
#include "estimate/ui/gcmcmod.h"
#include "estimate/ui/gjbmodi.h"
#include "estimate/ui/newfile.h"
#include "fees/feerun.h"
#include "fees/ui/feedialog.h"
#include "libraries/selfquotastore.h"
#include "libraries/ui/gljcxbh.h"
#include "libraries/ui/ruleeditor.h"
#include "libraries/ui/zbdesele.h"
#include "reports/ui/fileprtbox.h"
#include "reports/ui/prtgjb.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>

#include <utility>

using namespace compilation;

namespace {

// A run that keeps the window busy reports its step in the status panel,
// drawn at once since no events are handled until it returns.
const QString kAnalysisDone = QStringLiteral("料机分析完毕！");

class StatusPanelProgress : public Progress {
public:
    explicit StatusPanelProgress(QLabel* panel) : panel_(panel) {}
    void setText(const QString& text) override
    {
        panel_->setText(text);
        panel_->repaint();
    }
    void setValue(int, int) override {}

private:
    QLabel* panel_;
};

// The library's resource-code lookup, for the estimate-table editor.
CodeLookup libraryLookup(AppSettings& state, Prompter& prompter)
{
    return [&state, &prompter](QSqlDatabase basePrice, QSqlDatabase suppLib, QWidget* parent) {
        return gljcxbh::pick(state, prompter, basePrice, suppLib, parent);
    };
}

// The self-compiled library's chooser, for the page query and the temporary
// table of quota entry.
SelfQuotaChooser libraryChooser(AppSettings& state, Prompter& prompter)
{
    return [&state, &prompter](QWidget* parent) -> std::optional<int> {
        Result<selfquota::Store> store = selfquota::Store::open(state);
        if (!store.ok()) {
            showErrorMessage(prompter, store.status());
            return std::nullopt;
        }
        return zbdeSELE::pick(prompter, *store, zbdeSELE::Order::Stored, parent);
    };
}

// The library's store, which keeps a temporary table as a new quota.
entry::SelfQuotaWriter libraryWriter(AppSettings& state)
{
    return [&state](const entry::SelfQuota& quota) -> Result<int> {
        Result<selfquota::Store> store = selfquota::Store::open(state);
        if (!store.ok())
            return store.status();
        return store->create(quota);
    };
}

} // namespace

sgdebz::sgdebz(AppSettings& settings, OpenProject& open, TaskState& task, Prompter& prompter,
               pricing::PricingState& pricing, QWidget* parent)
    : QWidget(parent), settings_(settings), open_(open), task_(task), prompter_(prompter), pricing_(pricing),
      model_(settings, open, task, prompter, pricing, *this)
{
    setObjectName(QStringLiteral("sgdebz"));
    setWindowTitle(QStringLiteral("编制文件"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);
    // Built before it is placed, the window has no screen of its own yet, and
    // each of its widgets would search the screens for one to resolve its
    // font; the screen it would find is named once.
    if (!parent)
        setScreen(QGuiApplication::primaryScreen());
    // The controls first, then the hidden holder of the menus.
    buildControls();
    buildMenus();
}

sgdebz::~sgdebz() = default;

bool sgdebz::loadProject()
{
    return model_.load();
}

void sgdebz::refreshHeader()
{
    model_.refreshHeader();
}

void sgdebz::showHeader(const HeaderTexts& texts)
{
    name_->setText(texts.name);
    code_->setText(texts.code);
    author_->setText(texts.author);
    checker_->setText(texts.checker);
    region_->setText(texts.region);
    kind_->setText(texts.kind);
    sea_->setText(texts.sea);
    date_->setText(texts.date);
    today_->setText(texts.today);
    feeState_->setText(texts.feeState);
}

void sgdebz::showCount(const QString& text)
{
    count_->setText(text);
}

void sgdebz::showCurrent(const QString& text)
{
    current_->setText(text);
}

void sgdebz::showBasis(const QString& caption)
{
    basis_->setText(caption);
}

void sgdebz::showList()
{
    const QSignalBlocker blocker(list_);
    list_->clear();
    // All rows in one insertion: the view lays itself out once, not once a row.
    QStringList rows;
    rows.reserve(model_.session().count());
    for (int k = 0; k < model_.session().count(); ++k)
        rows.append(model_.rowText(k));
    list_->addItems(rows);
}

void sgdebz::showRow(int row)
{
    if (QListWidgetItem* item = list_->item(row))
        item->setText(model_.rowText(row));
}

void sgdebz::addRow(int row)
{
    list_->addItem(model_.rowText(row));
}

void sgdebz::selectRow(int row)
{
    if (row < 0 || row >= list_->count()) {
        list_->setCurrentRow(-1);
        showTexts(Model::noneSelected());
        return;
    }
    if (list_->currentRow() == row)
        showSelected(row);
    else
        list_->setCurrentRow(row);
}

int sgdebz::currentRow() const
{
    return list_->currentRow();
}

void sgdebz::refreshTable(int number)
{
    model_.refreshTable(number);
}

void sgdebz::setStatus(const QString& text)
{
    status_->setText(text);
}

QString sgdebz::status() const
{
    return status_->text();
}

void sgdebz::showSelected(int row)
{
    const std::optional<SelectedTexts> texts = model_.selectedTexts(row);
    if (!texts)
        return;
    showTexts(*texts);
    switch (task_.curTask) {
    case TaskHaul:
    case TaskRebar:
        model_.lookUpRule(row);
        break;
    case TaskQuantity: {
        QLineEdit* box = quantityBox();
        box->setFocus();
        box->setText(texts->wholeQuantity);
        box->selectAll();
        if (texts->wholeAmounts)
            showAmounts(*texts->wholeAmounts);
        break;
    }
    default:
        break;
    }
}

void sgdebz::showTexts(const SelectedTexts& texts)
{
    current_->setText(texts.current);
    quota_->setText(texts.quota);
    unit_->setText(texts.unit);
    quantity_->setText(texts.quantity);
    quotaKind_->setText(texts.kind);
    if (texts.amounts)
        showAmounts(*texts.amounts);
}

void sgdebz::showAmounts(const std::array<QString, 4>& amounts)
{
    for (size_t i = 0; i < 4; ++i)
        amounts_[i]->setText(amounts[i]);
}

void sgdebz::showHint()
{
    hint_->show();
}

void sgdebz::setHint(const QString& text)
{
    hint_->setText(text);
}

void sgdebz::hideHint()
{
    hint_->hide();
}

void sgdebz::hidePanel()
{
    frame_->hide();
}

void sgdebz::hideQuantityBox()
{
    if (quantityBox_)
        quantityBox_->hide();
}

void sgdebz::enableList(bool enabled)
{
    list_->setEnabled(enabled);
}

QLineEdit* sgdebz::quantityBox()
{
    if (quantityBox_)
        return quantityBox_;
    quantityBox_ = new QLineEdit(this);
    quantityBox_->setObjectName(QStringLiteral("gcltxt"));
    quantityBox_->hide();
    quantityBox_->installEventFilter(this);
    side_->insertWidget(0, quantityBox_);
    setTabOrder(list_, quantityBox_);
    return quantityBox_;
}

void sgdebz::cyclePriceBasis()
{
    model_.cyclePriceBasis();
}

// ----- The windows of the tasks ---------------------------------------------------------

bool sgdebz::editTable(int number, editor::TableOrigin origin)
{
    return GjbModi::edit(settings_, open_, task_, prompter_, pricing_, libraryLookup(settings_, prompter_),
                         model_.project(), number, origin, 0, this);
}

bool sgdebz::editReadyMixed(int number)
{
    return sphnt::edit(settings_, open_, prompter_, pricing_, model_.project(), number, this);
}

void sgdebz::printTable(int number)
{
    prtGJB::showTable(settings_, open_, task_, prompter_, model_.project(), number, this);
}

bool sgdebz::adjustHaul(int number, bool own)
{
    return own ? haultabledialogs::showYjCL(settings_, open_, prompter_, pricing_, model_.project(), number, this)
               : haultabledialogs::showYJ3524(settings_, open_, prompter_, pricing_, model_.project(), number, this);
}

bool sgdebz::adjustRebar(int number)
{
    return rebardialog::showGjtz(settings_, open_, prompter_, pricing_, model_.project(), number, this);
}

void sgdebz::copyPickEnded(bool copied)
{
    emit returnToQuotaEntry(copied);
}

void sgdebz::tablesChanged()
{
    emit tableListChanged();
}

void sgdebz::runCommand(const QString& name)
{
    static const QHash<QString, int> picks = {
        {QStringLiteral("a2"), TaskGlance}, {QStringLiteral("a3"), TaskRename}, {QStringLiteral("a4"), TaskSort},
        {QStringLiteral("a5"), TaskEdit},   {QStringLiteral("a7"), TaskHaul},   {QStringLiteral("a8"), TaskRebar},
        {QStringLiteral("a13"), TaskReadyMix},
    };
    if (const auto pick = picks.constFind(name); pick != picks.constEnd()) {
        model_.beginPick(pick.value());
        return;
    }
    using Handler = void (sgdebz::*)();
    static const QHash<QString, Handler> handlers = {
        {QStringLiteral("m1"), &sgdebz::quotaEntry},     {QStringLiteral("m2"), &sgdebz::quantities},
        {QStringLiteral("m3"), &sgdebz::unitPrices},     {QStringLiteral("m4"), &sgdebz::feeRun},
        {QStringLiteral("m5"), &sgdebz::output},         {QStringLiteral("m7"), &sgdebz::backToMain},
        {QStringLiteral("MH"), &sgdebz::help},           {QStringLiteral("a1"), &sgdebz::projectHeader},
        {QStringLiteral("a6"), &sgdebz::deleteTables},   {QStringLiteral("a9"), &sgdebz::specialFees},
        {QStringLiteral("a10"), &sgdebz::billItems},     {QStringLiteral("a11"), &sgdebz::importTables},
        {QStringLiteral("a12"), &sgdebz::offshoreWorks},
    };
    if (const auto found = handlers.constFind(name); found != handlers.constEnd())
        (this->*found.value())();
}

void sgdebz::clearHint()
{
    hint_->clear();
}

void sgdebz::showPick(const QString& prompt)
{
    frame_->show();
    list_->setEnabled(true);
    status_->setText(prompt);
    selectRow(0);
    // The pick is made in the list: Enter and the arrow keys work at once.
    list_->setFocus(Qt::OtherFocusReason);
}

// m1 "&I.输入定额"
void sgdebz::quotaEntry()
{
    if (model_.refused({TaskRename, TaskSort, TaskQuantity}))
        return;
    hint_->clear();
    if (task_.curTask >= 10 && task_.curTask <= 19)
        status_->clear();
    task_.curTask = TaskQuotaEntry;
    if (!entryBuffer_)
        entryBuffer_ = std::make_unique<entry::EntryBuffer>();
    auto* window = new newfile(settings_, open_, task_, pricing_, *entryBuffer_, prompter_, this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->entry().setChapterAdjustment(adjust::ui::chapterAdjustmentWithWindows(task_, window));
    window->setCodeLookup(libraryLookup(settings_, prompter_));
    window->setSelfQuotaChooser(libraryChooser(settings_, prompter_));
    window->setSelfQuotaWriter(libraryWriter(settings_));
    if (!window->load(model_.project())) {
        delete window;
        task_.curTask = TaskNone;
        return;
    }
    QAction* entryCommand = findChild<QAction*>(QStringLiteral("m1"));
    if (entryCommand)
        entryCommand->setEnabled(false);
    connect(window, &newfile::tableWritten, this, &sgdebz::refreshTable);
    connect(window, &newfile::copyRequested, this, [this](int target) {
        status_->setText(QStringLiteral("请选择要复制的估价表"));
        startCopyPick(target);
    });
    connect(this, &sgdebz::returnToQuotaEntry, window, [window](bool copied) {
        window->show();
        if (copied)
            window->tableCopied();
    });
    connect(this, &sgdebz::tableListChanged, window, &newfile::refreshTableNumber);
    connect(window, &newfile::closed, this, [this, entryCommand] {
        if (entryCommand)
            entryCommand->setEnabled(true);
    });
    window->show();
}

// m2 "&M.改工程量"
void sgdebz::quantities()
{
    model_.beginQuantities();
}

void sgdebz::showQuantityPanel()
{
    frame_->show();
    list_->setEnabled(true);
    quantityBox()->show();
}

// m3 "&E.修改单价"
void sgdebz::unitPrices()
{
    hint_->clear();
    if (model_.refused({TaskRename, TaskSort, TaskQuantity, TaskQuotaEntry}))
        return;
    if (task_.curTask != TaskNone && task_.curTask != TaskUnitPrices)
        status_->clear();
    task_.curTask = TaskUnitPrices;
    StatusPanelProgress progress(status_);
    djmodi window(settings_, open_, task_, prompter_, model_.project(), pricing_, progress, this);
    if (window.load())
        window.exec();
    task_.curTask = TaskNone;
    status_->clear();
    if (window.saved()) {
        const int row = currentRow();
        model_.reload();
        refreshHeader();
        if (row >= 0)
            selectRow(row);
    }
}

// m4 "&C.取费计算"
void sgdebz::feeRun()
{
    hint_->clear();
    if (model_.refused({TaskRename, TaskSort, TaskQuantity, TaskQuotaEntry}))
        return;
    if (task_.curTask != TaskNone && task_.curTask != TaskFeeRun)
        status_->clear();
    task_.curTask = TaskFeeRun;
    if (!model_.feesMayRun())
        return;
    if (!feeRun_)
        feeRun_ = std::make_unique<fees::FeeRun>();
    // Special fees changed on the way make the fee result stale even when the
    // run is then cancelled: the header shows the state either way.
    runFeeDialog(settings_, open_, task_, prompter_, model_.project(), *feeRun_, this);
    refreshHeader();
    task_.curTask = TaskNone;
}

// m5 "&P.输出"
void sgdebz::output()
{
    hint_->clear();
    if (!open_.feeResultCurrent()
        && prompter_.ask(QStringLiteral("文件已经修改或尚未取费！\n某些报表结果可能不正确，需重新取费！\n是否继续？"),
                         Prompter::Buttons::YesNo, Prompter::Answer::No)
               != Prompter::Answer::Yes)
        return;
    if (model_.refused({TaskRename, TaskSort, TaskQuantity}))
        return;
    if (task_.curTask != TaskNone)
        status_->clear();
    task_.curTask = TaskNone;
    showOutputWindow();
}

void sgdebz::showOutputWindow()
{
    if (!outputWindow_) {
        FilePRTbox::Link link;
        link.project = [this] { return model_.project(); };
        link.setStatus = [this](const QString& text) { setStatus(text); };
        link.startPick = [this](output::Code code, const QString& prompt) { startReportPick(code, prompt); };
        outputWindow_ = new FilePRTbox(settings_, open_, task_, prompter_, std::move(link), programReportActions(),
                                       this);
    }
    outputWindow_->runModal();
    if (outputWindow_ && outputWindow_->unloaded()) {
        outputWindow_->deleteLater();
        outputWindow_ = nullptr;
        setFocus();
    }
}

// m7 "&R.返回主菜单"
void sgdebz::backToMain()
{
    formhelpers::closeWindow(this);
}

// MH "&H.帮助"
void sgdebz::help()
{
    zqhelp::show(settings_.programDir, prompter_, this);
}

// a1 "&1.修改工程名称"
void sgdebz::projectHeader()
{
    hint_->clear();
    if (model_.refused({TaskRename, TaskSort, TaskQuantity, TaskQuotaEntry}))
        return;
    if (task_.curTask != TaskNone)
        status_->clear();
    task_.curTask = TaskHeader;
    task_.outputItem = output::Code::None;
    // One header window at a time: the command brings an open one forward.
    if (GcmcMod* open = findChild<GcmcMod*>(); open && open->isVisible()) {
        open->raise();
        open->activateWindow();
        return;
    }
    static NullProgress progress;
    auto* window = new GcmcMod(settings_, open_, task_, prompter_, model_.project(), pricing_, progress, this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setRuleEditor([this](QWidget* parent) {
        QF_bcEdit::open(settings_, task_, prompter_, QF_bcEdit::Opener::ProjectHeader, parent);
    });
    if (!window->load()) {
        delete window;
        task_.curTask = TaskNone;
        return;
    }
    connect(window, &GcmcMod::saved, this, [this] {
        model_.headerSaved();
        if (currentRow() >= 0)
            selectRow(currentRow());
    });
    window->show();
}

// a6 "&6.删除估价表"
void sgdebz::deleteTables()
{
    hint_->clear();
    if (model_.refused({TaskRename, TaskSort, TaskQuantity}))
        return;
    task_.outputItem = output::Code::None;
    task_.curTask = TaskDelete;
    {
        gjbdel dialog(open_, prompter_, model_.project(), model_.session(), this);
        // Accepted, the dialog has deleted what the user chose (maybe nothing).
        if (dialog.exec() == QDialog::Accepted)
            model_.tablesDeleted();
    }
    if (task_.curTask == TaskDelete)
        task_.curTask = TaskNone;
    emit tableListChanged();
    list_->setFocus(Qt::OtherFocusReason);
}

// a9 "&9.专项费"
void sgdebz::specialFees()
{
    if (!model_.beginWindowCommand())
        return;
    openSpecialFees(settings_, open_, prompter_, model_.project(), this);
    refreshHeader(); // a changed fee leaves the project without a current fee result
}

// a10 "&A.清单项目"
void sgdebz::billItems()
{
    if (!model_.beginWindowCommand())
        return;
    openBillItems(prompter_, model_.project(), this);
}

// a11 "&B.导入估价表"
void sgdebz::importTables()
{
    if (!model_.beginWindowCommand())
        return;
    {
        GJBDR dialog(settings_, open_, task_, prompter_, model_.project(), this);
        // Each imported table is listed at once, while the user goes on importing.
        connect(&dialog, &GJBDR::tableImported, this, [this](const esttables::LoadedTable& table) {
            model_.appendImported(table);
            model_.refreshHeader();
        });
        dialog.exec();
    }
    emit tableListChanged();
    list_->setFocus(Qt::OtherFocusReason);
}

// a12 "&C.外海工程调整"
void sgdebz::offshoreWorks()
{
    if (!model_.beginWindowCommand())
        return;
    // The conversions re-price every table and change the project's offshore
    // state and stale flags: the list and the header follow them.
    if (WHSELE::openFor(settings_, open_, prompter_, pricing_, model_.project(), this)) {
        model_.reload();
        refreshHeader();
    }
    list_->setFocus(Qt::OtherFocusReason);
}

void sgdebz::startReportPick(output::Code outputItem, const QString& prompt)
{
    model_.startReportPick(outputItem, prompt);
}

void sgdebz::startCopyPick(int targetNo)
{
    model_.startCopyPick(targetNo);
}

// ----- The double-click, Esc and the right button are the model's ---------------------

void sgdebz::dispatch()
{
    model_.dispatch();
}

void sgdebz::escape()
{
    model_.escape();
}

void sgdebz::rightButton()
{
    model_.rightButton();
}

bool sgdebz::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (keyPreview(key))
            return true;
        if (watched == list_ && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            dispatch();
            return true;
        }
        if (watched == quantityBox_) {
            quantityKey(key);
            return key->isAccepted();
        }
    } else if (event->type() == QEvent::MouseButtonPress && watched == list_->viewport()) {
        if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
            rightButton();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void sgdebz::keyPressEvent(QKeyEvent* event)
{
    if (!keyPreview(event))
        QWidget::keyPressEvent(event);
}

void sgdebz::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton)
        rightButton();
    QWidget::mousePressEvent(event);
}

// The window sees every key first: F12 runs the resource analysis; in the
// report picks 51, 60 and 75 every key returns to the output window (F10
// printing first); Esc ends the running task. Returns whether the key was used up.
bool sgdebz::keyPreview(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_F12) {
        StatusPanelProgress progress(status_);
        Status analysed = analysis::AnalyseResources(model_.project(), settings_, open_, &progress);
        // The run empties the panel when it ends; F12 is asked for by the
        // estimator, who is told that it is done.
        if (analysed.ok())
            progress.setText(kAnalysisDone);
        else
            showErrorMessage(prompter_, analysed);
    }
    if (output::picksTables(task_.outputItem)) {
        // The key ends the pick and the output window takes over; a pick
        // started there meanwhile must not see this key as well.
        endReportPick(key == Qt::Key_F10);
        return true;
    }
    if (key == Qt::Key_Escape) {
        escape();
        return true;
    }
    return key == Qt::Key_F12;
}

void sgdebz::endReportPick(bool f10)
{
    if (f10 && outputWindow_)
        outputWindow_->outputPicked(model_.pickedTables());
    model_.session().clearTicks();
    model_.reload();
    status_->clear();
    showOutputWindow();
}

void sgdebz::quantityKey(QKeyEvent* event)
{
    const int row = currentRow();
    switch (event->key()) {
    case Qt::Key_Up:
        if (row > 0)
            selectRow(row - 1);
        event->accept();
        return;
    case Qt::Key_Down:
        if (row >= 0 && row < list_->count() - 1)
            selectRow(row + 1);
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        enterQuantity();
        event->accept();
        return;
    default:
        event->ignore();
        return;
    }
}

void sgdebz::enterQuantity()
{
    // A quantity refused stays in the box for correction.
    if (!model_.enterQuantity(quantityBox()->text())) {
        quantityBox_->setFocus(Qt::OtherFocusReason);
        quantityBox_->selectAll();
    }
}

// However the project is closed (R.返回主菜单, the close box, the program's
// end), nothing the user has typed is dropped without a word: a rename, sort
// or quantity task holding a change refuses, and the header window's unsaved
// boxes are asked about.
void sgdebz::closeEvent(QCloseEvent* event)
{
    if (!closing_) {
        if (!model_.mayClose()) {
            event->ignore();
            return;
        }
        for (GcmcMod* header : findChildren<GcmcMod*>()) {
            if (header->isVisible() && !header->projectClosing()) {
                event->ignore();
                return;
            }
            delete header; // it holds the project's connection, which closes now
        }
        closing_ = true;
        model_.close();
        emit closed();
    }
    event->accept();
}
