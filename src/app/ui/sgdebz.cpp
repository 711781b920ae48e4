#include "app/ui/sgdebz.h"

#include "adjust/ui/coefficientwindows.h"
#include "adjust/ui/haultabledialogs.h"
#include "adjust/ui/rebardialog.h"
#include "adjust/ui/sphnt.h"
#include "adjust/ui/whsele.h"
#include "analysis/ui/djmodi.h"
#include "estimate/entrybuffer.h"
#include "estimate/ui/newfile.h"
#include "libraries/selfquotastore.h"
#include "libraries/ui/gljcxbh.h"
#include "libraries/ui/zbdesele.h"
#include "libraries/ui/ruleeditor.h"

#include "analysis/resourceanalysis.h"
#include "app/ui/gjbdel.h"
#include "app/ui/gjbdr.h"
#include "common/appstate.h"
#include "common/database.h"
#include "common/errorreport.h"
#include "common/inputfilters.h"
#include "common/numtext.h"
#include "common/progress.h"
#include "common/prompter.h"
#include "common/staleflags.h"
#include "common/ui/cjkfont.h"
#include "common/ui/notavailable.h"
#include "common/ui/formhelpers.h"
#include "estimate/pricing.h"
#include "estimate/ui/gcmcmod.h"
#include "estimate/ui/gjbmodi.h"
#include "fees/feerun.h"
#include "fees/ui/feedialog.h"
#include "project/filetasks.h"
#include "project/resultfile.h"
#include "reports/ui/fileprtbox.h"
#include "reports/ui/prtgjb.h"

#include <QAction>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include <utility>
#include <vector>

namespace {

const QString kRenameRunning = QStringLiteral("名称修改尚未结束！请按ESC键先结束名称修改功能");
const QString kSortRunning = QStringLiteral("排序功能尚未结束！请按ESC键先结束排序功能");
const QString kQuantityRunning = QStringLiteral("工程量修改功能尚未结束！请按ESC键先结束工程量修改功能");
const QString kQuotaEntryOpen = QStringLiteral("请先关闭定额输入窗口");
// The questions at the end of the rename, sort and quantity tasks: No throws
// away what the user has just edited, so Enter keeps it.
constexpr Prompter::Answer kKeepEdits = Prompter::Answer::Yes;

const QString kCountCaption = QStringLiteral("分部分项工程数：");
const QString kListIncomplete = QStringLiteral("估价表未能全部读出，列表可能不完整。请返回主菜单后重新打开工程。");
const QString kCurrentCaption = QStringLiteral("当前序号：");
const QString kQuantityPrompt = QStringLiteral("按ENTER键确认修改的工程量，按ESC键结束！");
const QString kSortFirstPrompt = QStringLiteral("双击鼠标选择估价表，按Esc键结束估价表排序！");
const QString kSortPickPrompt = QStringLiteral("双击鼠标选择需排序的估价表，按Esc键结束估价表排序！");
const QString kSortPlacePrompt = QStringLiteral("双击鼠标选择位置，按Esc键结束估价表排序！");

// The quota book whose rule tables tell the haul and rebar tasks what to open.
const QString kQuotaDb = QStringLiteral("QuotaDb");
const QString kQuotaBookFile = QStringLiteral("wobrinde1.mdb");
const QString kPriceLibDb = QStringLiteral("PriceLibDb");
const QString kBasePriceDb = QStringLiteral("BasePriceDb");

QString money(double x)
{
    return num::format(x, 2);
}

// The list rows line their names up by character count, as they do in 宋体,
// whose Latin characters are all half a character wide: a face of fixed
// pitch where 宋体 itself is not installed.
QFont listFont()
{
    const QString family = songtiFamily();
    if (family.contains(QLatin1String("SimSun")))
        return songtiFont(10.5);
    static const bool monoInstalled = QFontDatabase::families().contains(QStringLiteral("Noto Sans Mono CJK SC"));
    if (!monoInstalled)
        return songtiFont(10.5);
    QFont font(QStringLiteral("Noto Sans Mono CJK SC"));
    font.setPointSizeF(10.5);
    return font;
}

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
CodeLookup libraryLookup(AppState& state, Prompter& prompter)
{
    return [&state, &prompter](QSqlDatabase basePrice, QSqlDatabase suppLib, QWidget* parent) {
        return gljcxbh::pick(state, prompter, basePrice, suppLib, parent);
    };
}

// The self-compiled library's chooser, for the page query and the temporary
// table of quota entry.
SelfQuotaChooser libraryChooser(AppState& state, Prompter& prompter)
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
entry::SelfQuotaWriter libraryWriter(AppState& state)
{
    return [&state](const entry::SelfQuota& quota) -> Result<int> {
        Result<selfquota::Store> store = selfquota::Store::open(state);
        if (!store.ok())
            return store.status();
        return store->create(quota);
    };
}

// The palette that colours the text of the labels of `window`: a style sheet
// would give each label a style of its own, which costs more than the label.
QPalette textPalette(const QWidget* window, const QColor& colour)
{
    QPalette palette = window->palette();
    palette.setColor(QPalette::WindowText, colour);
    return palette;
}

} // namespace

sgdebz::sgdebz(AppState& state, Prompter& prompter, pricing::PricingState& pricing, QWidget* parent)
    : QWidget(parent), state_(state), prompter_(prompter), pricing_(pricing), session_(pricing)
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
    // The controls first: the labels the load fills are then found before
    // the search reaches the menus' actions.
    buildControls();
    buildMenus();
}

sgdebz::~sgdebz() = default;

// ----- Layout -------------------------------------------------------------------

QLabel* sgdebz::addLabel(const char* name, const QString& caption)
{
    auto* label = new QLabel(caption, this);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

void sgdebz::buildControls()
{
    setFont(songtiFont(10.5));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(8, 4, 8, 4);

    // The header, in blue: its labels take the colour from the panel that
    // holds them rather than each from a palette of its own.
    auto* headerPanel = new QWidget(this);
    headerPanel->setPalette(textPalette(this, Qt::blue));
    auto* header = new QGridLayout(headerPanel);
    header->setContentsMargins(0, 0, 0, 0);
    header->setHorizontalSpacing(18);
    auto headerLabel = [headerPanel](const char* name, const QString& caption) {
        auto* label = new QLabel(caption, headerPanel);
        label->setObjectName(QString::fromLatin1(name));
        return label;
    };
    QLabel* name = headerLabel("Label13", QStringLiteral("工程名称:"));
    QLabel* code = headerLabel("Label15", QStringLiteral("工程代号:"));
    for (QLabel* big : {name, code})
        big->setFont(songtiFont(12));
    header->addWidget(name, 0, 0, 1, 4);
    header->addWidget(code, 0, 4, 1, 4);
    const std::pair<const char*, const char*> pairs[] = {
        {"Label16", "编制人："}, {"bzr", ""},      {"Label18", "校核人："}, {"jhr", ""},
        {"Label20", "单价地区："}, {"djqh", ""},   {"gclx", "工程类型："}, {"Label17", ""},
        {"Label23", "编制日期："}, {"bzrq", ""},   {"Label25", "当前日期："}, {"dqrq", ""},
    };
    int column = 0, row = 1;
    for (const auto& [objectName, caption] : pairs) {
        header->addWidget(headerLabel(objectName, QString::fromUtf8(caption)), row, column);
        if (++column == 8) {
            column = 0;
            ++row;
        }
    }
    header->addWidget(headerLabel("Label19", QString()), row, column);
    root->addWidget(headerPanel);

    // The selected table.
    auto* selection = new QGridLayout;
    selection->addWidget(addLabel("Label1", kCountCaption), 0, 0);
    selection->addWidget(addLabel("Label2", kCurrentCaption), 0, 1);
    selection->addWidget(addLabel("Label5", QStringLiteral("定额类型")), 0, 2);
    auto* number = new QHBoxLayout;
    number->addWidget(addLabel("Label4", QStringLiteral("定额编号：")));
    number->addWidget(addLabel("Label9", QString()));
    number->addStretch();
    selection->addLayout(number, 0, 3);
    selection->addWidget(addLabel("Label3", QStringLiteral("分部分项工程名称一览：")), 1, 0);
    QLabel* hint = addLabel("Label11", QString());
    hint->setPalette(textPalette(this, Qt::red));
    hint->hide();
    selection->addWidget(hint, 1, 1, 1, 2);
    selection->addWidget(addLabel("Label7", QStringLiteral("单位：")), 1, 3);
    selection->addWidget(addLabel("Label6", QStringLiteral("工程量：")), 2, 3);
    for (int c = 0; c < 4; ++c)
        selection->setColumnStretch(c, 1);
    root->addLayout(selection);

    // The list, three quarters of the width, and the side panel.
    auto* middle = new QHBoxLayout;
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("List1"));
    list_->setFont(listFont());
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setContextMenuPolicy(Qt::PreventContextMenu);
    list_->installEventFilter(this);
    list_->viewport()->installEventFilter(this);
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) { showSelected(row); });
    connect(list_, &QListWidget::itemClicked, this, [this] { showSelected(currentRow()); });
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] { dispatch(); });
    middle->addWidget(list_, 3);

    // The quantity box (gcltxt) stands at the top of the side panel; it is
    // built when the quantity task first shows it.
    auto* side = new QVBoxLayout;
    side_ = side;

    frame_ = new QFrame(this);
    frame_->setObjectName(QStringLiteral("SSFrame1"));
    frame_->setFrameShape(QFrame::StyledPanel);
    frame_->setFrameShadow(QFrame::Raised);
    auto* panel = new QGridLayout(frame_);
    const std::pair<const char*, const char*> amounts[] = {
        {"Label8", "基  价(元)："}, {"Label10", "人工费(元)："}, {"Label12", "材料费(元)："}, {"Label14", "船机费(元)："}};
    const char* values[] = {"HJ", "rgf", "clf", "cjf"};
    for (int i = 0; i < 4; ++i) {
        QLabel* caption = new QLabel(QString::fromUtf8(amounts[i].second), frame_);
        caption->setObjectName(QString::fromLatin1(amounts[i].first));
        QLabel* value = new QLabel(frame_);
        value->setObjectName(QString::fromLatin1(values[i]));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setFrameShape(QFrame::Panel);
        value->setFrameShadow(QFrame::Sunken);
        value->setMinimumWidth(110);
        panel->addWidget(caption, i, 0);
        panel->addWidget(value, i, 1);
    }
    basisButton_ = new QPushButton(QStringLiteral("&J.换价"), frame_);
    basisButton_->setObjectName(QStringLiteral("Command3"));
    basisButton_->setFocusPolicy(Qt::NoFocus);
    connect(basisButton_, &QPushButton::clicked, this, [this] { cyclePriceBasis(); });
    panel->addWidget(basisButton_, 4, 0, 1, 2);
    frame_->hide();
    side->addWidget(frame_);
    side->addStretch();
    middle->addLayout(side, 1);
    root->addLayout(middle, 1);

    status_ = addLabel("SS1", QString());
    status_->setFrameShape(QFrame::Panel);
    status_->setFrameShadow(QFrame::Sunken);
    status_->setMinimumHeight(24);
    root->addWidget(status_);
}

void sgdebz::buildMenus()
{
    // A plain widget holds the actions: the main window's menu bar shows them,
    // and a menu bar of its own would only load icons it never shows.
    menuBar_ = new QWidget(this);
    menuBar_->setObjectName(QStringLiteral("sgdebzMenus"));
    menuBar_->hide();
    auto top = [this](const char* name, const char* caption) {
        QAction* action = menuBar_->addAction(QString::fromUtf8(caption));
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, [this, name] { runCommand(QString::fromLatin1(name)); });
    };
    top("m1", "&I.输入定额");
    top("m2", "&M.改工程量");
    top("m3", "&E.修改单价");
    top("m4", "&C.取费计算");
    top("m5", "&P.输出");
    auto* adjust = new QMenu(QStringLiteral("&A.概预算调整"), menuBar_);
    menuBar_->addAction(adjust->menuAction());
    adjust->setObjectName(QStringLiteral("m6"));
    const std::pair<const char*, const char*> items[] = {
        {"a1", "&1.修改工程名称"}, {nullptr, nullptr},     {"a2", "&2.估价表略览"},  {"a3", "&3.编辑估价表名"},
        {"a4", "&4.估价表排序"},   {"a5", "&5.编辑估价表"}, {"a6", "&6.删除估价表"}, {nullptr, nullptr},
        {"a7", "&7.调整运距"},     {"a8", "&8.调整钢筋"},   {nullptr, nullptr},     {"a9", "&9.专项费"},
        {"a10", "&A.清单项目"},    {nullptr, nullptr},     {"a11", "&B.导入估价表"}, {nullptr, nullptr},
        {"a12", "&C.外海工程调整"}, {"a13", "&D.商品混凝土"},
    };
    for (const auto& [name, caption] : items) {
        if (!name) {
            adjust->addSeparator();
            continue;
        }
        QAction* action = adjust->addAction(QString::fromUtf8(caption));
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, [this, name = name] { runCommand(QString::fromLatin1(name)); });
    }
    top("MH", "&H.帮助");
    top("m7", "&R.返回主菜单");
}

// ----- Loading --------------------------------------------------------------------

bool sgdebz::loadProject()
{
    pricing_.tables.assign(pricing::kTableEntries, pricing::TableTotals());
    Result<QSqlDatabase> project = db::open(filetasks::kProjectDb, state_.project.path);
    if (!project.ok()) {
        showErrorMessage(prompter_, project.status(), QStringLiteral("工程文件未能打开，请返回主菜单后重新打开。"));
        return false;
    }
    project_ = *project;

    // The flags, the header and the list are read in one read transaction:
    // the file is locked once rather than for every query, and all of them
    // come from one state of the file. What failed meanwhile is told once the
    // file is let go, so that no message holds the lock while it waits.
    std::vector<std::pair<Status, QString>> failures;
    Status listed;
    bool numbered = false;
    {
        db::Transaction reading(project_, QStringLiteral("load the project"));
        // The analysis flag comes with the header row when that could be read.
        Result<ProjectHeader> header = resultfile::readHeader(project_);
        Status flags = header.ok() ? staleflags::load(project_, state_.project, header->gljfxId)
                                   : staleflags::load(project_, state_.project);
        if (!flags.ok())
            failures.emplace_back(flags, QStringLiteral("工程的取费和分析状态未能读取，有关报表可能需要重新取费和分析。"));
        if (!header.ok()) {
            reading.rollback();
            for (const auto& [status, text] : failures)
                reportFailure(status, text);
            showErrorMessage(prompter_, header.status(), QStringLiteral("工程信息未能读取，工程未打开。"));
            return false;
        }
        state_.project.worksClass = header->gclb;
        state_.project.offshoreWorks = header->wh;
        showHeader(*header);

        // The unit-price file and the base-price library of the works class
        // stay open for the tasks that price.
        for (const auto& [name, path] : {std::pair{kPriceLibDb, state_.project.priceLibPath},
                                         std::pair{kBasePriceDb, state_.workDir + state_.project.basePriceLibName()}}) {
            if (path.isEmpty())
                continue;
            Result<QSqlDatabase> opened = db::open(name, path);
            if (!opened.ok())
                failures.emplace_back(opened.status(),
                                      QStringLiteral("单价文件或基价库未能打开，不能计价。请检查工作目录中的单价文件和基价库。"));
        }

        // Tables already numbered 1..n are listed as first read; otherwise
        // they are renumbered below and read again.
        listed = session_.load(project_);
        if (listed.ok()) {
            Result<bool> exact = esttables::numberedInOrder(project_, session_.numbers());
            numbered = exact.ok() && *exact;
        }
        reading.rollback(); // nothing was written: this only lets the file go
    }
    for (const auto& [status, text] : failures)
        reportFailure(status, text);

    if (!numbered) {
        Result<esttables::RenumberReport> renumbered = esttables::RenumberEstimateTables(project_);
        if (!renumbered.ok())
            reportFailure(renumbered.status(), QStringLiteral("估价表未能重新编号，工程文件未作改动。"));
        listed = session_.load(project_);
    }
    priceBasis_ = 1;
    showLoaded(listed);
    if (session_.count() > 0) {
        findChild<QLabel*>(QStringLiteral("Label2"))->setText(kCurrentCaption + QLatin1Char('1'));
        selectRow(0);
        list_->setEnabled(false);
    } else {
        findChild<QLabel*>(QStringLiteral("Label1"))->setText(kCountCaption);
    }
    state_.curTask = TaskNone;
    return true;
}

void sgdebz::refreshHeader()
{
    if (!project_.isValid())
        return;
    Result<ProjectHeader> header = resultfile::readHeader(project_);
    if (!header.ok()) {
        reportFailure(header.status(), QStringLiteral("工程信息未能读取。"));
        return;
    }
    showHeader(*header);
}

void sgdebz::showHeader(const ProjectHeader& header)
{
    auto set = [this](const char* name, const QString& text) {
        findChild<QLabel*>(QString::fromLatin1(name))->setText(text);
    };
    set("Label13", QStringLiteral("工程名称:") + header.gcmc);
    set("Label15", QStringLiteral("工程代号:") + header.gcdh);
    set("bzr", header.bzr);
    set("jhr", header.jhr);
    set("djqh", QString::number(header.djdq));
    set("gclx", state_.estimateKind == 1 ? QStringLiteral("工程概算") : QStringLiteral("工程预算"));
    set("Label19", header.wh ? QStringLiteral("外海") : QStringLiteral("内海"));
    set("bzrq", header.bzrq.trimmed());
    set("dqrq", num::todayText());
    QString feeState = QStringLiteral("工程未取费");
    if (state_.project.feesCalculated) {
        Result<QSqlQuery> fee = db::exec(project_, QStringLiteral("select gclb from gystableres order by rowid limit 1"));
        if (fee.ok() && fee->next())
            feeState = fee->value(0).toString();
    }
    set("Label17", feeState);
}

void sgdebz::headerSaved()
{
    refreshHeader();
    Result<ProjectHeader> header = resultfile::readHeader(project_);
    if (!header.ok())
        return; // reported by refreshHeader
    findChild<QLabel*>(QStringLiteral("Label13"))->setText(QStringLiteral("工程名称:") + header->gcmc.trimmed());
    findChild<QLabel*>(QStringLiteral("Label15"))->setText(QStringLiteral("工程代号:") + header->gcdh.trimmed());
    findChild<QLabel*>(QStringLiteral("Label17"))
        ->setText(header->gclb > 2 ? QStringLiteral("3,4类工程") : QStringLiteral("1,2类工程"));
}

void sgdebz::gjbLoad()
{
    if (!project_.isValid())
        return;
    showLoaded(session_.load(project_));
}

void sgdebz::showLoaded(const Status& loaded)
{
    if (!loaded.ok())
        reportFailure(loaded, kListIncomplete);
    showList();
    findChild<QLabel*>(QStringLiteral("Label1"))->setText(kCountCaption + QString::number(session_.count()));
}

void sgdebz::showList()
{
    const QSignalBlocker blocker(list_);
    list_->clear();
    // All rows in one insertion: the view lays itself out once, not once a row.
    QStringList rows;
    rows.reserve(session_.count());
    for (int k = 0; k < session_.count(); ++k)
        rows.append(session_.displayText(k, state_.outputItem));
    list_->addItems(rows);
}

void sgdebz::rewriteRow(int row)
{
    if (QListWidgetItem* item = list_->item(row))
        item->setText(session_.displayText(row, state_.outputItem));
}

void sgdebz::selectRow(int row)
{
    if (row < 0 || row >= list_->count()) {
        list_->setCurrentRow(-1);
        clearSelected();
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
    Result<esttables::LoadedTable> table = esttables::readTable(project_, number);
    if (!table.ok()) {
        reportFailure(table.status(), kListIncomplete);
        return;
    }
    const bool added = number - 1 == session_.count();
    Status set = session_.setTable(number - 1, *table);
    if (!set.ok()) {
        reportFailure(set, kListIncomplete);
        return;
    }
    if (added)
        list_->addItem(session_.displayText(number - 1, state_.outputItem));
    else
        rewriteRow(number - 1);
    findChild<QLabel*>(QStringLiteral("Label1"))->setText(kCountCaption + QString::number(session_.count()));
    // A new table is the one the user sees next.
    if (added)
        selectRow(number - 1);
}

void sgdebz::appendImported(const esttables::LoadedTable& table)
{
    Status appended = session_.appendImported(table);
    if (!appended.ok()) {
        reportFailure(appended, kListIncomplete);
        return;
    }
    const int row = session_.count() - 1;
    list_->addItem(session_.displayText(row, state_.outputItem));
    selectRow(row);
    findChild<QLabel*>(QStringLiteral("Label1"))->setText(kCountCaption + QString::number(table.totals.gjbxh));
}

void sgdebz::setStatus(const QString& text)
{
    status_->setText(text);
}

QString sgdebz::status() const
{
    return status_->text();
}

void sgdebz::reportFailure(const Status& status, const QString& userText)
{
    showErrorMessage(prompter_, status, userText);
}

// ----- The selected table ------------------------------------------------------------

void sgdebz::showSelected(int row)
{
    if (row < 0 || row >= session_.count())
        return;
    const pricing::TableTotals& t = session_.table(row);
    auto set = [this](const char* name, const QString& text) {
        findChild<QLabel*>(QString::fromLatin1(name))->setText(text);
    };
    set("Label2", kCurrentCaption + QString::number(row + 1));
    set("Label9", QString::number(t.debh));
    set("Label7", QStringLiteral("单位：") + t.dedw);
    set("Label6", QStringLiteral("工程量：") + num::numberText(t.degcl));
    set("Label5", esttables::quotaKindText(t.delx));
    const char* amountLabels[] = {"HJ", "rgf", "clf", "cjf"};
    if (const auto amounts = esttables::adjustedBasisAmounts(t, priceBasis_))
        for (int i = 0; i < 4; ++i)
            set(amountLabels[i], money((*amounts)[static_cast<size_t>(i)]));

    switch (state_.curTask) {
    case TaskHaul:
    case TaskRebar:
        lookUpRule(row);
        break;
    case TaskQuantity: {
        const pricing::TableTotals& whole = session_.quantityTotals(row);
        QLineEdit* box = quantityBox();
        box->setFocus();
        box->setText(num::format(whole.degcl, 2));
        box->selectAll();
        if (const auto amounts = esttables::basisAmounts(whole, priceBasis_))
            for (int i = 0; i < 4; ++i)
                set(amountLabels[i], money((*amounts)[static_cast<size_t>(i)]));
        break;
    }
    default:
        break;
    }
}

// No table is selected (after a deletion, or in an empty list): the labels
// and the side panel speak of none, rather than of a table that may be gone.
void sgdebz::clearSelected()
{
    auto set = [this](const char* name, const QString& text) {
        findChild<QLabel*>(QString::fromLatin1(name))->setText(text);
    };
    set("Label2", kCurrentCaption);
    set("Label9", QString());
    set("Label7", QStringLiteral("单位："));
    set("Label6", QStringLiteral("工程量："));
    set("Label5", QStringLiteral("定额类型"));
    for (const char* amount : {"HJ", "rgf", "clf", "cjf"})
        set(amount, QString());
}

QLineEdit* sgdebz::quantityBox()
{
    if (quantityBox_)
        return quantityBox_;
    quantityBox_ = new QLineEdit(this);
    quantityBox_->setObjectName(QStringLiteral("gcltxt"));
    quantityBox_->hide();
    quantityBox_->installEventFilter(this);
    connect(quantityBox_, &QLineEdit::textEdited, this, [this](const QString& text) {
        const QString filtered = inputfilters::filterDecimalText(text);
        if (filtered != text)
            quantityBox_->setText(filtered);
    });
    side_->insertWidget(0, quantityBox_);
    setTabOrder(list_, quantityBox_);
    return quantityBox_;
}

QSqlDatabase sgdebz::quotaBook()
{
    Result<QSqlDatabase> book = db::open(kQuotaDb, state_.programDir + kQuotaBookFile, db::Access::ReadOnly);
    if (!book.ok()) {
        reportFailure(book.status(), QStringLiteral("水工定额库wobrinde1.mdb未能打开，请重新安装本程序。"));
        return QSqlDatabase();
    }
    return *book;
}

// Tasks 16 and 17: whether the quota book has a haul or rebar rule for the
// table's quota; the double-click decides by it.
void sgdebz::lookUpRule(int row)
{
    QLabel* hint = findChild<QLabel*>(QStringLiteral("Label11"));
    hint->show();
    ruleRow_ = row;
    ruleTask_ = state_.curTask;
    haulRuleFound_ = rebarRuleFound_ = false;
    const int quota = session_.table(row).debh;
    QSqlDatabase book = quotaBook();
    if (!book.isValid())
        return;
    if (state_.curTask == TaskHaul) {
        Result<bool> found = esttables::hasHaulRule(book, quota);
        if (!found.ok()) {
            reportFailure(found.status(), QStringLiteral("定额库中的运距规则未能读取。"));
            return;
        }
        haulRuleFound_ = *found;
        hint->setText(haulRuleFound_ || esttables::isOwnHaulQuota(quota) ? QStringLiteral("本工程有运距!")
                                                                           : QStringLiteral("本工程无运距!"));
    } else {
        Result<bool> found = esttables::hasRebarRule(book, quota);
        if (!found.ok()) {
            reportFailure(found.status(), QStringLiteral("定额库中的钢筋规则未能读取。"));
            return;
        }
        rebarRuleFound_ = *found;
        hint->setText(rebarRuleFound_ ? QStringLiteral("本工程有钢筋!") : QStringLiteral("本工程无钢筋!"));
    }
}

void sgdebz::cyclePriceBasis()
{
    if (session_.count() == 0)
        return;
    const int next = esttables::nextPriceBasis(priceBasis_);
    if (next == 0)
        return;
    priceBasis_ = next;
    findChild<QLabel*>(QStringLiteral("Label8"))->setText(esttables::priceBasisCaption(priceBasis_));
    const int row = currentRow();
    if (row < 0 || row >= session_.count())
        return;
    const auto amounts = esttables::adjustedBasisAmounts(session_.table(row), priceBasis_);
    const char* amountLabels[] = {"HJ", "rgf", "clf", "cjf"};
    for (int i = 0; i < 4; ++i)
        findChild<QLabel*>(QString::fromLatin1(amountLabels[i]))->setText(money((*amounts)[static_cast<size_t>(i)]));
}

// ----- Commands ----------------------------------------------------------------------

void sgdebz::runCommand(const QString& name)
{
    using Handler = void (sgdebz::*)();
    static const QHash<QString, Handler> handlers = {
        {QStringLiteral("m1"), &sgdebz::quotaEntry},     {QStringLiteral("m2"), &sgdebz::quantities},
        {QStringLiteral("m3"), &sgdebz::unitPrices},     {QStringLiteral("m4"), &sgdebz::feeRun},
        {QStringLiteral("m5"), &sgdebz::output},         {QStringLiteral("m7"), &sgdebz::backToMain},
        {QStringLiteral("MH"), &sgdebz::help},           {QStringLiteral("a1"), &sgdebz::projectHeader},
        {QStringLiteral("a2"), &sgdebz::glance},         {QStringLiteral("a3"), &sgdebz::renameTables},
        {QStringLiteral("a4"), &sgdebz::sortTables},     {QStringLiteral("a5"), &sgdebz::editTable},
        {QStringLiteral("a6"), &sgdebz::deleteTables},   {QStringLiteral("a7"), &sgdebz::haulDistances},
        {QStringLiteral("a8"), &sgdebz::rebarContents},  {QStringLiteral("a9"), &sgdebz::specialFees},
        {QStringLiteral("a10"), &sgdebz::billItems},     {QStringLiteral("a11"), &sgdebz::importTables},
        {QStringLiteral("a12"), &sgdebz::offshoreWorks}, {QStringLiteral("a13"), &sgdebz::readyMixed},
    };
    if (const auto found = handlers.constFind(name); found != handlers.constEnd())
        (this->*found.value())();
}

bool sgdebz::refused(std::initializer_list<int> tasks)
{
    for (int task : tasks) {
        if (state_.curTask != task)
            continue;
        switch (task) {
        case TaskRename: prompter_.message(kRenameRunning); break;
        case TaskSort: prompter_.message(kSortRunning); break;
        case TaskQuantity: prompter_.message(kQuantityRunning); break;
        case TaskQuotaEntry: prompter_.message(kQuotaEntryOpen); break;
        default: break;
        }
        return true;
    }
    return false;
}

void sgdebz::notAvailable(const char* window)
{
    showNotAvailable(prompter_, window);
}

void sgdebz::beginPick(int task, const QString& prompt)
{
    state_.curTask = task;
    frame_->show();
    list_->setEnabled(true);
    status_->setText(prompt);
    selectRow(0);
    // The pick is made in the list: Enter and the arrow keys work at once.
    list_->setFocus(Qt::OtherFocusReason);
}

// The window at rest: no task, the list disabled, the panel, the hint and the
// quantity box hidden, nothing held for a task.
void sgdebz::toRest()
{
    frame_->hide();
    if (quantityBox_)
        quantityBox_->hide();
    findChild<QLabel*>(QStringLiteral("Label11"))->hide();
    list_->setEnabled(false);
    status_->clear();
    state_.outputItem = 0;
    state_.curTask = TaskNone;
    session_.clearSortPick();
    session_.clearQuantityMarks();
}

// m1 "&I.输入定额"
void sgdebz::quotaEntry()
{
    if (refused({TaskRename, TaskSort, TaskQuantity}))
        return;
    findChild<QLabel*>(QStringLiteral("Label11"))->clear();
    if (state_.curTask >= 10 && state_.curTask <= 19)
        status_->clear();
    state_.curTask = TaskQuotaEntry;
    if (!entryBuffer_)
        entryBuffer_ = std::make_unique<entry::EntryBuffer>();
    auto* window = new newfile(state_, pricing_, *entryBuffer_, prompter_, this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->entry().setChapterAdjustment(adjust::ui::chapterAdjustmentWithWindows(state_, window));
    window->setCodeLookup(libraryLookup(state_, prompter_));
    window->setSelfQuotaChooser(libraryChooser(state_, prompter_));
    window->setSelfQuotaWriter(libraryWriter(state_));
    if (!window->load(project_)) {
        delete window;
        state_.curTask = TaskNone;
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
    if (refused({TaskRename, TaskSort, TaskQuotaEntry}))
        return;
    state_.curTask = TaskQuantity;
    findChild<QLabel*>(QStringLiteral("Label11"))->clear();
    if (list_->count() == 0)
        return;
    frame_->show();
    list_->setEnabled(true);
    quantityBox()->show();
    gjbLoad();
    session_.beginTask();
    session_.beginQuantities();
    selectRow(0);
    status_->setText(kQuantityPrompt);
}

// m3 "&E.修改单价"
void sgdebz::unitPrices()
{
    findChild<QLabel*>(QStringLiteral("Label11"))->clear();
    if (refused({TaskRename, TaskSort, TaskQuantity, TaskQuotaEntry}))
        return;
    if (state_.curTask != TaskNone && state_.curTask != TaskUnitPrices)
        status_->clear();
    state_.curTask = TaskUnitPrices;
    StatusPanelProgress progress(status_);
    djmodi window(state_, prompter_, project_, pricing_, progress, this);
    if (window.load())
        window.exec();
    state_.curTask = TaskNone;
    status_->clear();
    if (window.saved()) {
        const int row = currentRow();
        gjbLoad();
        refreshHeader();
        if (row >= 0)
            selectRow(row);
    }
}

// m4 "&C.取费计算"
void sgdebz::feeRun()
{
    findChild<QLabel*>(QStringLiteral("Label11"))->clear();
    if (refused({TaskRename, TaskSort, TaskQuantity, TaskQuotaEntry}))
        return;
    if (state_.curTask != TaskNone && state_.curTask != TaskFeeRun)
        status_->clear();
    state_.curTask = TaskFeeRun;
    Result<QString> refusal = esttables::feeRunRefusal(project_);
    if (!refusal.ok()) {
        reportFailure(refusal.status(), QStringLiteral("估价表未能读取，不能取费。"));
        state_.curTask = TaskNone;
        return;
    }
    if (!refusal->isEmpty()) {
        prompter_.message(*refusal);
        state_.curTask = TaskNone;
        return;
    }
    if (!feeRun_)
        feeRun_ = std::make_unique<fees::FeeRun>();
    // Special fees changed on the way make the fee result stale even when the
    // run is then cancelled: the header shows the state either way.
    runFeeDialog(state_, prompter_, project_, *feeRun_, this);
    refreshHeader();
    state_.curTask = TaskNone;
}

// m5 "&P.输出"
void sgdebz::output()
{
    findChild<QLabel*>(QStringLiteral("Label11"))->clear();
    if (!state_.project.feesCalculated
        && prompter_.ask(QStringLiteral("文件已经修改或尚未取费！\n某些报表结果可能不正确，需重新取费！\n是否继续？"),
                         Prompter::Buttons::YesNo, Prompter::Answer::No)
               != Prompter::Answer::Yes)
        return;
    if (refused({TaskRename, TaskSort, TaskQuantity}))
        return;
    if (state_.curTask != TaskNone)
        status_->clear();
    state_.curTask = TaskNone;
    showOutputWindow();
}

void sgdebz::showOutputWindow()
{
    if (!outputWindow_) {
        FilePRTbox::Link link;
        link.project = [this] { return project_; };
        link.setStatus = [this](const QString& text) { setStatus(text); };
        link.startPick = [this](int code, const QString& prompt) { startReportPick(code, prompt); };
        outputWindow_ = new FilePRTbox(state_, prompter_, std::move(link), programReportActions(), this);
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
    const QString file = state_.programDir + QStringLiteral("zqhelp.chm");
    if (!QFileInfo(file).isFile()) {
        prompter_.message(QStringLiteral("帮助文件不存在：") + file, Prompter::Buttons::Ok, Prompter::Icon::Information);
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(file)))
        prompter_.message(QStringLiteral("无法打开帮助文件：") + file, Prompter::Buttons::Ok, Prompter::Icon::Warning);
}

// a1 "&1.修改工程名称"
void sgdebz::projectHeader()
{
    findChild<QLabel*>(QStringLiteral("Label11"))->clear();
    if (refused({TaskRename, TaskSort, TaskQuantity, TaskQuotaEntry}))
        return;
    if (state_.curTask != TaskNone)
        status_->clear();
    state_.curTask = TaskHeader;
    state_.outputItem = 0;
    // One header window at a time: the command brings an open one forward.
    if (GcmcMod* open = findChild<GcmcMod*>(); open && open->isVisible()) {
        open->raise();
        open->activateWindow();
        return;
    }
    static NullProgress progress;
    auto* window = new GcmcMod(state_, prompter_, project_, pricing_, progress, this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setRuleEditor([this](QWidget* parent) {
        QF_bcEdit::open(state_, prompter_, QF_bcEdit::Opener::ProjectHeader, parent);
    });
    if (!window->load()) {
        delete window;
        state_.curTask = TaskNone;
        return;
    }
    connect(window, &GcmcMod::saved, this, [this] {
        headerSaved();
        if (currentRow() >= 0)
            selectRow(currentRow());
    });
    window->show();
}

// a2 "&2.估价表略览"
void sgdebz::glance()
{
    findChild<QLabel*>(QStringLiteral("Label11"))->clear();
    if (refused({TaskRename, TaskSort, TaskQuantity}))
        return;
    state_.outputItem = 0;
    beginPick(TaskGlance, QStringLiteral("双击鼠标选择估价表，按ESC键结束估价表略览！"));
}

// a3 "&3.编辑估价表名"
void sgdebz::renameTables()
{
    findChild<QLabel*>(QStringLiteral("Label11"))->clear();
    if (refused({TaskRename, TaskSort, TaskQuantity}))
        return;
    state_.outputItem = 0;
    session_.beginTask();
    beginPick(TaskRename, QStringLiteral("双击鼠标选择估价表，按ESC键结束估价表名称编辑！"));
}

// a4 "&4.估价表排序"
void sgdebz::sortTables()
{
    if (state_.curTask == TaskSort)
        return;
    findChild<QLabel*>(QStringLiteral("Label11"))->clear();
    if (refused({TaskRename, TaskQuantity}))
        return;
    state_.outputItem = 0;
    const bool fromRest = state_.curTask == TaskNone;
    session_.beginTask();
    beginPick(TaskSort, fromRest ? kSortFirstPrompt : kSortPickPrompt);
}

// a5 "&5.编辑估价表"
void sgdebz::editTable()
{
    findChild<QLabel*>(QStringLiteral("Label11"))->clear();
    if (refused({TaskRename, TaskSort, TaskQuantity, TaskQuotaEntry}))
        return;
    state_.outputItem = 0;
    beginPick(TaskEdit, QStringLiteral("双击鼠标选择估价表，按ESC键取消估价表编辑！"));
}

// a6 "&6.删除估价表"
void sgdebz::deleteTables()
{
    findChild<QLabel*>(QStringLiteral("Label11"))->clear();
    if (refused({TaskRename, TaskSort, TaskQuantity}))
        return;
    state_.outputItem = 0;
    state_.curTask = TaskDelete;
    {
        gjbdel dialog(state_, prompter_, *this, this);
        dialog.exec();
    }
    if (state_.curTask == TaskDelete)
        state_.curTask = TaskNone;
    emit tableListChanged();
    list_->setFocus(Qt::OtherFocusReason);
}

// a7 "&7.调整运距"
void sgdebz::haulDistances()
{
    findChild<QLabel*>(QStringLiteral("Label11"))->clear();
    if (refused({TaskRename, TaskSort, TaskQuantity}))
        return;
    state_.outputItem = 0;
    ruleRow_ = -1;
    beginPick(TaskHaul, QStringLiteral("双击鼠标修改运距 按ESC键结束运距修改！"));
}

// a8 "&8.调整钢筋"
void sgdebz::rebarContents()
{
    findChild<QLabel*>(QStringLiteral("Label11"))->clear();
    if (refused({TaskRename, TaskSort, TaskQuantity}))
        return;
    state_.outputItem = 0;
    ruleRow_ = -1;
    beginPick(TaskRebar, QStringLiteral("双击鼠标修改钢筋含量 按ESC键结束钢筋修改！"));
}

// a9 "&9.专项费"
void sgdebz::specialFees()
{
    findChild<QLabel*>(QStringLiteral("Label11"))->clear();
    if (refused({TaskRename, TaskSort, TaskQuantity}))
        return;
    state_.curTask = TaskNone;
    status_->clear();
    openSpecialFees(state_, prompter_, project_, this);
    refreshHeader(); // a changed fee leaves the project without a current fee result
}

// a10 "&A.清单项目"
void sgdebz::billItems()
{
    findChild<QLabel*>(QStringLiteral("Label11"))->clear();
    if (refused({TaskRename, TaskSort, TaskQuantity}))
        return;
    state_.curTask = TaskNone;
    status_->clear();
    openBillItems(prompter_, project_, this);
}

// a11 "&B.导入估价表"
void sgdebz::importTables()
{
    findChild<QLabel*>(QStringLiteral("Label11"))->clear();
    if (refused({TaskRename, TaskSort, TaskQuantity}))
        return;
    state_.curTask = TaskNone;
    status_->clear();
    {
        GJBDR dialog(state_, prompter_, *this, this);
        dialog.exec();
    }
    emit tableListChanged();
    list_->setFocus(Qt::OtherFocusReason);
}

// a12 "&C.外海工程调整"
void sgdebz::offshoreWorks()
{
    findChild<QLabel*>(QStringLiteral("Label11"))->clear();
    if (refused({TaskRename, TaskSort, TaskQuantity}))
        return;
    state_.curTask = TaskNone;
    status_->clear();
    // The conversions re-price every table and change the project's offshore
    // state and stale flags: the list and the header follow them.
    if (WHSELE::openFor(state_, prompter_, pricing_, project_, this)) {
        gjbLoad();
        refreshHeader();
    }
    list_->setFocus(Qt::OtherFocusReason);
}

// a13 "&D.商品混凝土"
void sgdebz::readyMixed()
{
    findChild<QLabel*>(QStringLiteral("Label11"))->clear();
    if (refused({TaskRename, TaskSort, TaskQuantity}))
        return;
    state_.outputItem = 0;
    beginPick(TaskReadyMix, QStringLiteral("双击鼠标选择估价表，按ESC键取消商品混凝土编辑！"));
}

void sgdebz::startReportPick(int outputItem, const QString& prompt)
{
    state_.outputItem = outputItem;
    list_->setEnabled(true);
    status_->setText(prompt);
    showList();
}

void sgdebz::startCopyPick(int targetNo)
{
    copyTarget_ = targetNo;
    copied_ = false;
    state_.curTask = TaskCopyPick;
    state_.allowDeactivate = true;
    list_->setEnabled(true);
}

// ----- The double-click ----------------------------------------------------------------

void sgdebz::dispatch()
{
    const int row = currentRow();
    if (row < 0 || row >= session_.count())
        return;
    const int number = row + 1;
    const pricing::TableTotals& t = session_.table(row);

    if (state_.curTask == TaskEdit) {
        if (GjbModi::edit(state_, prompter_, pricing_, libraryLookup(state_, prompter_), project_, number,
                          editor::TableOrigin::Existing, 0, this)) {
            refreshTable(number);
            refreshHeader();
        }
        showSelected(row);
    }
    if (state_.curTask == TaskReadyMix) {
        Result<QStringList> codes = esttables::lineCodes(project_, number);
        if (!codes.ok())
            reportFailure(codes.status(), QStringLiteral("估价表的工料机未能读取。"));
        else if (esttables::hasReadyMixedConcrete(*codes)) {
            if (sphnt::edit(state_, prompter_, pricing_, project_, number, this)) {
                refreshTable(number);
                refreshHeader();
            }
            showSelected(row);
        } else
            prompter_.message(QStringLiteral("无商品混凝土!"));
    }
    if (state_.outputItem == 6)
        prtGJB::showTable(state_, prompter_, project_, number, this);
    if (state_.curTask == TaskRename) {
        const QString answer = prompter_.input(QStringLiteral("请输入新的名称："), QString(), t.demc);
        if (session_.rename(row, answer))
            rewriteRow(row);
    }
    if (state_.curTask == TaskSort) {
        if (!session_.sortSecondPick()) {
            session_.pickSortSource(number);
            status_->setText(kSortPlacePrompt);
        } else {
            status_->setText(kSortPickPrompt);
            session_.pickSortTarget(number);
            for (int k = 0; k < session_.count(); ++k)
                rewriteRow(k);
            showSelected(row);
        }
    }
    if (state_.curTask == TaskHaul || state_.curTask == TaskRebar) {
        // The lookup belongs to the row that is picked, also when Enter is
        // pressed on a row selected before the task began.
        if (ruleRow_ != row || ruleTask_ != state_.curTask)
            lookUpRule(row);
        bool rewritten = false;
        if (state_.curTask == TaskHaul) {
            const int quota = t.debh;
            if (haulRuleFound_ || quota == 3532)
                rewritten = haultabledialogs::showYjCL(state_, prompter_, pricing_, project_, number, this);
            else if ((quota >= 3524 && quota <= 3527) || (quota >= 3529 && quota <= 3531))
                rewritten = haultabledialogs::showYJ3524(state_, prompter_, pricing_, project_, number, this);
        } else if (rebarRuleFound_) {
            rewritten = rebardialog::showGjtz(state_, prompter_, pricing_, project_, number, this);
        }
        // The task stays on for the next table; the list row, the amounts
        // beside it and the fee state follow the rewritten table.
        if (rewritten) {
            refreshTable(number);
            refreshHeader();
            showSelected(row);
        }
    }
    if (state_.curTask == TaskCopyPick) {
        // The copy takes the next free number of the file as it is now.
        Result<int> target = esttables::nextTableNumber(project_);
        Result<esttables::LoadedTable> copy =
            !target.ok() ? Result<esttables::LoadedTable>(target.status())
            : *target == 0
                ? Result<esttables::LoadedTable>(
                      Status::failure(QStringLiteral("copy estimate table"), QStringLiteral("the project is full"))
                          .withUserText(QStringLiteral("一个工程最多%1个估价表，不能再复制估价表！")
                                            .arg(esttables::kMaxTables)))
                : esttables::copyTable(project_, state_.project, number, *target);
        if (!copy.ok()) {
            reportFailure(copy.status(), QStringLiteral("估价表未能复制，工程文件未作改动。"));
        } else {
            copyTarget_ = *target;
            // The copy opens in the editor; cancelled there, it is gone again.
            refreshTable(copyTarget_);
            copied_ = GjbModi::edit(state_, prompter_, pricing_, libraryLookup(state_, prompter_), project_,
                                    copyTarget_, editor::TableOrigin::New, 0, this);
            if (copied_) {
                // The row and the labels beside the list show the copy as the
                // editor saved it (its own name, its own quantity).
                refreshTable(copyTarget_);
                refreshHeader();
                showSelected(copyTarget_ - 1);
                emit tableListChanged();
            } else {
                // The dropped copy was the selected row: the labels go back
                // to the table that was picked.
                gjbLoad();
                selectRow(row);
            }
            state_.allowDeactivate = false;
            emit returnToQuotaEntry(copied_);
            toRest();
            return;
        }
    }
    if (state_.outputItem == 51 || state_.outputItem == 60 || state_.outputItem == 75) {
        session_.toggleTick(row, state_.outputItem);
        rewriteRow(row);
    }
}

// ----- Keys and mouse --------------------------------------------------------------------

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
        Status analysed = analysis::AnalyseResources(project_, state_, state_.project, &progress);
        // The run empties the panel when it ends; F12 is asked for by the
        // estimator, who is told that it is done.
        if (analysed.ok())
            progress.setText(kAnalysisDone);
        else
            showErrorMessage(prompter_, analysed);
    }
    const int pick = state_.outputItem;
    if (pick == 51 || pick == 60 || pick == 75) {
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
    if (f10 && outputWindow_) {
        std::vector<int> picked;
        for (int row = 0; row < session_.count(); ++row)
            if (session_.ticked(row, state_.outputItem))
                picked.push_back(row + 1);
        outputWindow_->outputPicked(std::move(picked));
    }
    session_.clearTicks();
    gjbLoad();
    status_->clear();
    showOutputWindow();
}

void sgdebz::escape()
{
    if (state_.outputItem == 6) {
        frame_->hide();
        findChild<QLabel*>(QStringLiteral("Label11"))->hide();
        list_->setEnabled(false);
        status_->clear();
        state_.outputItem = 0;
        state_.curTask = TaskNone;
        showOutputWindow();
    }
    const int task = state_.curTask;
    // A rename task that took no new name has nothing to save and asks nothing.
    const bool nothingRenamed = task == TaskRename && !session_.namesChanged();
    if (task == TaskSort || (task == TaskRename && !nothingRenamed) || task == TaskQuantity) {
        // Leaving one of these tasks by Esc marks the fee result stale, whatever the answer.
        Status stale = staleflags::resetFeeCalculated(project_, state_.project);
        if (!stale.ok())
            reportFailure(stale, QStringLiteral("取费状态未能写入工程文件，输出报表前请重新取费。"));
        refreshHeader();
    }
    if (task == TaskSort)
        saveOrder();
    else if (task == TaskRename && !nothingRenamed)
        saveNames();
    else if (task == TaskQuantity)
        saveQuantities();
    else if (task == TaskCopyPick) {
        state_.allowDeactivate = false;
        emit returnToQuotaEntry(copied_);
    }
    toRest();
}

// The right mouse button ends a task without a question and writes nothing:
// what the task changed in memory is dropped as well.
void sgdebz::rightButton()
{
    switch (state_.curTask) {
    case TaskSort:
        dropOrder();
        break;
    case TaskQuantity:
    case TaskRename: {
        const int row = currentRow();
        session_.restoreBackup();
        showList();
        selectRow(row);
        break;
    }
    case TaskCopyPick:
        state_.allowDeactivate = false;
        emit returnToQuotaEntry(copied_);
        break;
    default:
        break;
    }
    if (quantityBox_)
        quantityBox_->hide();
    findChild<QLabel*>(QStringLiteral("Label11"))->hide();
    list_->setEnabled(false);
    status_->clear();
    state_.curTask = TaskNone;
    session_.clearSortPick();
    session_.clearQuantityMarks();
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
    if (state_.curTask != TaskQuantity)
        return;
    const int row = currentRow();
    if (row < 0)
        return;
    const double quantity = num::val(quantityBox()->text());
    if (!session_.quantityFits(row, quantity).ok()) {
        prompter_.message(num::outOfRangeText(QStringLiteral("工程量")), Prompter::Buttons::Ok, Prompter::Icon::Warning);
        quantityBox_->setFocus(Qt::OtherFocusReason);
        quantityBox_->selectAll();
        return;
    }
    session_.enterQuantity(row, quantity);
    selectRow(row + 1 < list_->count() ? row + 1 : row);
}

// ----- Saving the rename, sort and quantity tasks ----------------------------------------

void sgdebz::saveNames()
{
    const int row = currentRow();
    if (prompter_.ask(QStringLiteral("是否保存已修改的估价表名称？"), Prompter::Buttons::YesNo, kKeepEdits)
        == Prompter::Answer::Yes) {
        state_.project.feesCalculated = false;
        Status saved = esttables::saveNames(project_, session_.names());
        if (!saved.ok())
            reportFailure(saved, QStringLiteral("估价表名称未能保存，工程文件未作改动。"));
        gjbLoad();
    } else {
        session_.restoreBackup();
        showList();
    }
    selectRow(row);
}

void sgdebz::saveOrder()
{
    if (prompter_.ask(QStringLiteral("是否保存排序结果？"), Prompter::Buttons::YesNo, kKeepEdits)
        != Prompter::Answer::Yes) {
        dropOrder();
        return;
    }
    state_.project.feesCalculated = false;
    Status saved = esttables::saveOrder(project_, session_.sortOrder());
    if (!saved.ok()) {
        reportFailure(saved, QStringLiteral("估价表排序未能保存，工程文件未作改动。"));
        dropOrder();
        return;
    }
    const int row = currentRow();
    gjbLoad();
    session_.beginTask();
    selectRow(row);
}

// resPX: the order of the file again, base prices in the panel, row 0 selected.
void sgdebz::dropOrder()
{
    gjbLoad();
    priceBasis_ = 1;
    findChild<QLabel*>(QStringLiteral("Label8"))->setText(esttables::priceBasisCaption(1));
    findChild<QLabel*>(QStringLiteral("Label1"))->setText(kCountCaption + QString::number(session_.count()));
    findChild<QLabel*>(QStringLiteral("Label2"))->setText(kCurrentCaption + QLatin1Char('1'));
    selectRow(0);
}

void sgdebz::saveQuantities()
{
    if (prompter_.ask(QStringLiteral("是否保存已修改的工程量结果？"), Prompter::Buttons::YesNo, kKeepEdits)
        != Prompter::Answer::Yes) {
        session_.restoreBackup();
        state_.curTask = TaskNone;
        if (quantityBox_)
            quantityBox_->hide();
        showList();
        selectRow(0);
        return;
    }
    Status saved = esttables::saveQuantities(project_, state_.project, session_.quantities(), session_.quantityChanged());
    if (!saved.ok())
        reportFailure(saved, QStringLiteral("工程量未能保存，工程文件未作改动。"));
    refreshHeader();
    state_.curTask = TaskNone;
    gjbLoad();
    selectRow(0);
}

// ----- Closing ------------------------------------------------------------------------------

void sgdebz::closeEvent(QCloseEvent* event)
{
    if (!closing_) {
        closing_ = true;
        project_ = QSqlDatabase();
        db::closeAll();
        state_.project = OpenProject(); // the project is closed: another instance may open it
        for (pricing::TableTotals& t : pricing_.tables) {
            t.dejj = 0;
            t.descj = 0;
            t.debxj = 0;
        }
        state_.curTask = TaskNone;
        state_.outputItem = 0;
        emit closed();
    }
    event->accept();
}
