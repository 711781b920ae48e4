#include "estimate/compilationmodel.h"

#include "common/appsettings.h"
#include "common/database.h"
#include "common/errorreport.h"
#include "common/feeresultstore.h"
#include "common/numtext.h"
#include "common/openproject.h"
#include "common/outputcodes.h"
#include "common/prompter.h"
#include "common/staleflags.h"
#include "common/taskstate.h"
#include "common/worksclass.h"
#include "estimate/pricing.h"
#include "project/filetasks.h"
#include "project/resultfile.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

namespace compilation {

namespace {

const QString kRenameRunning = QStringLiteral("名称修改尚未结束！请按ESC键先结束名称修改功能");
const QString kSortRunning = QStringLiteral("排序功能尚未结束！请按ESC键先结束排序功能");
const QString kQuantityRunning = QStringLiteral("工程量修改功能尚未结束！请按ESC键先结束工程量修改功能");
const QString kQuotaEntryOpen = QStringLiteral("请先关闭定额输入窗口");
// The questions at the end of the rename, sort and quantity tasks: No throws
// away what the user has just edited, so Enter keeps it.
constexpr Prompter::Answer kKeepEdits = Prompter::Answer::Yes;

const QString kQuantityPrompt = QStringLiteral("按ENTER键确认修改的工程量，按ESC键结束！");
const QString kListIncomplete = QStringLiteral("估价表未能全部读出，列表可能不完整。请返回主菜单后重新打开工程。");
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

std::array<QString, 4> moneyTexts(const std::array<double, 4>& amounts)
{
    std::array<QString, 4> texts;
    for (size_t i = 0; i < 4; ++i)
        texts[i] = money(amounts[i]);
    return texts;
}

} // namespace

Model::Model(AppSettings& settings, OpenProject& open, TaskState& task, Prompter& prompter,
             pricing::PricingState& pricing, View& view)
    : settings_(settings), open_(open), task_(task), prompter_(prompter), pricing_(pricing), view_(view),
      session_(pricing)
{
}

// ----- Loading and closing --------------------------------------------------------

bool Model::load()
{
    pricing_.tables.assign(pricing::kTableEntries, pricing::TableTotals());
    Result<QSqlDatabase> project = db::open(filetasks::kProjectDb, open_.path);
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
        Status flags = header.ok() ? staleflags::load(project_, open_, header->gljfxId)
                                   : staleflags::load(project_, open_);
        if (!flags.ok())
            failures.emplace_back(flags, QStringLiteral("工程的取费和分析状态未能读取，有关报表可能需要重新取费和分析。"));
        if (!header.ok()) {
            reading.rollback();
            for (const auto& [status, text] : failures)
                reportFailure(status, text);
            showErrorMessage(prompter_, header.status(), QStringLiteral("工程信息未能读取，工程未打开。"));
            return false;
        }
        open_.worksClass = header->gclb;
        open_.offshoreWorks = header->wh;
        header_ = headerTexts(*header);
        view_.showHeader(header_);

        // The unit-price file and the base-price library of the works class
        // stay open for the tasks that price.
        for (const auto& [name, path] : {std::pair{kPriceLibDb, open_.priceLibPath},
                                         std::pair{kBasePriceDb, settings_.workDir + open_.basePriceLibName()}}) {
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
        view_.showCurrent(kCurrentCaption + QLatin1Char('1'));
        view_.selectRow(0);
        view_.enableList(false);
    } else {
        view_.showCount(kCountCaption);
    }
    task_.curTask = TaskNone;
    return true;
}

void Model::close()
{
    project_ = QSqlDatabase();
    db::closeAll();
    open_ = OpenProject(); // the project is closed: another instance may open it
    for (pricing::TableTotals& t : pricing_.tables) {
        t.dejj = 0;
        t.descj = 0;
        t.debxj = 0;
    }
    task_.curTask = TaskNone;
    task_.outputItem = output::Code::None;
}

bool Model::mayClose()
{
    const bool unsaved = (task_.curTask == TaskRename && session_.namesChanged())
                         || (task_.curTask == TaskSort && session_.orderChanged())
                         || (task_.curTask == TaskQuantity && session_.quantitiesChanged());
    return !(unsaved && refused({TaskRename, TaskSort, TaskQuantity}));
}

void Model::reportFailure(const Status& status, const QString& userText)
{
    showErrorMessage(prompter_, status, userText);
}

// ----- The header -------------------------------------------------------------------

std::optional<QString> Model::feeResultClass() const
{
    // A fee result that cannot be read shows as none, as the header did before.
    Result<std::optional<QString>> worksClass = feeresult::Store(project_).feeRunClass();
    return worksClass.ok() ? *worksClass : std::nullopt;
}

HeaderTexts Model::headerTexts(const ProjectHeader& header) const
{
    HeaderTexts texts;
    texts.name = QStringLiteral("工程名称:") + header.gcmc;
    texts.code = QStringLiteral("工程代号:") + header.gcdh;
    texts.author = header.bzr;
    texts.checker = header.jhr;
    texts.region = QString::number(header.djdq);
    texts.kind = settings_.estimateKind == 1 ? QStringLiteral("工程概算") : QStringLiteral("工程预算");
    texts.sea = header.wh ? QStringLiteral("外海") : QStringLiteral("内海");
    texts.date = header.bzrq.trimmed();
    texts.today = num::todayText();
    texts.feeState = QStringLiteral("工程未取费");
    if (open_.feeResultCurrent()) {
        if (const std::optional<QString> worksClass = feeResultClass())
            texts.feeState = *worksClass;
    }
    return texts;
}

void Model::refreshHeader()
{
    if (!project_.isValid())
        return;
    Result<ProjectHeader> header = resultfile::readHeader(project_);
    if (!header.ok()) {
        reportFailure(header.status(), QStringLiteral("工程信息未能读取。"));
        return;
    }
    header_ = headerTexts(*header);
    view_.showHeader(header_);
}

void Model::headerSaved()
{
    refreshHeader();
    Result<ProjectHeader> header = resultfile::readHeader(project_);
    if (!header.ok())
        return; // reported by refreshHeader
    header_.name = QStringLiteral("工程名称:") + header->gcmc.trimmed();
    header_.code = QStringLiteral("工程代号:") + header->gcdh.trimmed();
    header_.feeState =
        works::supplementaryRule(header->gclb) ? QStringLiteral("3,4类工程") : QStringLiteral("1,2类工程");
    view_.showHeader(header_);
}

// ----- The list ---------------------------------------------------------------------------

void Model::reload()
{
    if (!project_.isValid())
        return;
    showLoaded(session_.load(project_));
}

void Model::showLoaded(const Status& loaded)
{
    if (!loaded.ok())
        reportFailure(loaded, kListIncomplete);
    view_.showList();
    view_.showCount(countText());
}

QString Model::rowText(int row) const
{
    return session_.displayText(row, task_.outputItem);
}

QString Model::countText() const
{
    return kCountCaption + QString::number(session_.count());
}

void Model::refreshTable(int number)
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
        view_.addRow(number - 1);
    else
        view_.showRow(number - 1);
    view_.showCount(countText());
    // A new table is the one the user sees next.
    if (added)
        view_.selectRow(number - 1);
}

void Model::appendImported(const esttables::LoadedTable& table)
{
    Status appended = session_.appendImported(table);
    if (!appended.ok()) {
        reportFailure(appended, kListIncomplete);
        return;
    }
    const int row = session_.count() - 1;
    view_.addRow(row);
    view_.selectRow(row);
    view_.showCount(kCountCaption + QString::number(table.totals.gjbxh));
}

void Model::tablesDeleted()
{
    reload();
    view_.selectRow(-1);
    refreshHeader();
}

// ----- The selected table ------------------------------------------------------------------

std::optional<SelectedTexts> Model::selectedTexts(int row) const
{
    if (row < 0 || row >= session_.count())
        return std::nullopt;
    const pricing::TableTotals& t = session_.table(row);
    SelectedTexts texts;
    texts.current = kCurrentCaption + QString::number(row + 1);
    texts.quota = QString::number(t.debh);
    texts.unit = QStringLiteral("单位：") + t.dedw;
    texts.quantity = QStringLiteral("工程量：") + esttables::quantityText(session_.quantity(row));
    texts.kind = esttables::quotaKindText(t.delx);
    if (const auto amounts = esttables::adjustedBasisAmounts(t, priceBasis_))
        texts.amounts = moneyTexts(*amounts);
    if (task_.curTask == TaskQuantity) {
        const pricing::TableTotals& whole = session_.quantityTotals(row);
        texts.wholeQuantity = num::format(whole.degcl, num::quantityDecimals(whole.degcl));
        if (const auto amounts = esttables::basisAmounts(whole, priceBasis_))
            texts.wholeAmounts = moneyTexts(*amounts);
    }
    return texts;
}

// No table is selected (after a deletion, or in an empty list): the labels
// and the side panel speak of none, rather than of a table that may be gone.
SelectedTexts Model::noneSelected()
{
    SelectedTexts texts;
    texts.current = kCurrentCaption;
    texts.unit = QStringLiteral("单位：");
    texts.quantity = QStringLiteral("工程量：");
    texts.kind = QStringLiteral("定额类型");
    texts.amounts = std::array<QString, 4>();
    return texts;
}

void Model::cyclePriceBasis()
{
    if (session_.count() == 0)
        return;
    const int next = esttables::nextPriceBasis(priceBasis_);
    if (next == 0)
        return;
    priceBasis_ = next;
    view_.showBasis(esttables::priceBasisCaption(priceBasis_));
    const int row = view_.currentRow();
    if (row < 0 || row >= session_.count())
        return;
    view_.showAmounts(moneyTexts(*esttables::adjustedBasisAmounts(session_.table(row), priceBasis_)));
}

QSqlDatabase Model::quotaBook()
{
    Result<QSqlDatabase> book = db::open(kQuotaDb, settings_.programDir + kQuotaBookFile, db::Access::ReadOnly);
    if (!book.ok()) {
        reportFailure(book.status(), QStringLiteral("水工定额库wobrinde1.mdb未能打开，请重新安装本程序。"));
        return QSqlDatabase();
    }
    return *book;
}

// Tasks 16 and 17: whether the quota book has a haul or rebar rule for the
// table's quota; the double-click decides by it.
void Model::lookUpRule(int row)
{
    view_.showHint();
    ruleRow_ = row;
    ruleTask_ = task_.curTask;
    haulRuleFound_ = rebarRuleFound_ = false;
    const int quota = session_.table(row).debh;
    QSqlDatabase book = quotaBook();
    if (!book.isValid())
        return;
    if (task_.curTask == TaskHaul) {
        Result<bool> found = esttables::hasHaulRule(book, quota);
        if (!found.ok()) {
            reportFailure(found.status(), QStringLiteral("定额库中的运距规则未能读取。"));
            return;
        }
        haulRuleFound_ = *found;
        view_.setHint(haulRuleFound_ || esttables::isOwnHaulQuota(quota) ? QStringLiteral("本工程有运距!")
                                                                         : QStringLiteral("本工程无运距!"));
    } else {
        Result<bool> found = esttables::hasRebarRule(book, quota);
        if (!found.ok()) {
            reportFailure(found.status(), QStringLiteral("定额库中的钢筋规则未能读取。"));
            return;
        }
        rebarRuleFound_ = *found;
        view_.setHint(rebarRuleFound_ ? QStringLiteral("本工程有钢筋!") : QStringLiteral("本工程无钢筋!"));
    }
}

// ----- Tasks ---------------------------------------------------------------------------------

bool Model::refused(std::initializer_list<int> tasks)
{
    for (int task : tasks) {
        if (task_.curTask != task)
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

void Model::beginPick(int task)
{
    static const std::pair<int, const char*> prompts[] = {
        {TaskGlance, "双击鼠标选择估价表，按ESC键结束估价表略览！"},
        {TaskRename, "双击鼠标选择估价表，按ESC键结束估价表名称编辑！"},
        {TaskSort, nullptr}, // told below
        {TaskEdit, "双击鼠标选择估价表，按ESC键取消估价表编辑！"},
        {TaskHaul, "双击鼠标修改运距 按ESC键结束运距修改！"},
        {TaskRebar, "双击鼠标修改钢筋含量 按ESC键结束钢筋修改！"},
        {TaskReadyMix, "双击鼠标选择估价表，按ESC键取消商品混凝土编辑！"},
    };
    const auto pick = std::find_if(std::begin(prompts), std::end(prompts), [task](const auto& p) { return p.first == task; });
    if (pick == std::end(prompts))
        return;
    // The sort command is ignored while sorting.
    if (task == TaskSort && task_.curTask == TaskSort)
        return;
    view_.clearHint();
    const bool refusedNow = task == TaskSort ? refused({TaskRename, TaskQuantity})
                            : task == TaskEdit ? refused({TaskRename, TaskSort, TaskQuantity, TaskQuotaEntry})
                                               : refused({TaskRename, TaskSort, TaskQuantity});
    if (refusedNow)
        return;
    task_.outputItem = output::Code::None;
    // A sort begun from rest and one begun during another pick prompt differently.
    const bool fromRest = task_.curTask == TaskNone;
    if (task == TaskRename || task == TaskSort)
        session_.beginTask();
    if (task == TaskHaul || task == TaskRebar)
        ruleRow_ = -1;
    task_.curTask = task;
    view_.showPick(pick->second ? QString::fromUtf8(pick->second) : fromRest ? kSortFirstPrompt : kSortPickPrompt);
}

bool Model::beginWindowCommand()
{
    view_.clearHint();
    if (refused({TaskRename, TaskSort, TaskQuantity}))
        return false;
    task_.curTask = TaskNone;
    view_.setStatus(QString());
    return true;
}

bool Model::feesMayRun()
{
    Result<QString> refusal = esttables::feeRunRefusal(project_);
    if (!refusal.ok()) {
        reportFailure(refusal.status(), QStringLiteral("估价表未能读取，不能取费。"));
        task_.curTask = TaskNone;
        return false;
    }
    if (!refusal->isEmpty()) {
        prompter_.message(*refusal);
        task_.curTask = TaskNone;
        return false;
    }
    return true;
}

void Model::startReportPick(output::Code outputItem, const QString& prompt)
{
    task_.outputItem = outputItem;
    view_.enableList(true);
    view_.setStatus(prompt);
    view_.showList();
}

void Model::beginQuantities()
{
    if (refused({TaskRename, TaskSort, TaskQuotaEntry}))
        return;
    task_.curTask = TaskQuantity;
    view_.clearHint();
    if (session_.count() == 0)
        return;
    view_.showQuantityPanel();
    reload();
    session_.beginTask();
    session_.beginQuantities();
    view_.selectRow(0);
    view_.setStatus(kQuantityPrompt);
}

bool Model::enterQuantity(const QString& text)
{
    if (task_.curTask != TaskQuantity)
        return true;
    const int row = view_.currentRow();
    if (row < 0)
        return true;
    const num::Typed typed = num::readTyped(text, num::Field::signedAmount(QStringLiteral("工程量")));
    if (!typed) {
        prompter_.message(typed.refusal, Prompter::Buttons::Ok, Prompter::Icon::Warning);
        return false;
    }
    const double quantity = *typed.value;
    if (const QString zero = esttables::quantityRefusal(quantity); !zero.isEmpty()) {
        prompter_.message(zero, Prompter::Buttons::Ok, Prompter::Icon::Warning);
        return false;
    }
    if (!session_.quantityFits(row, quantity).ok()) {
        prompter_.message(num::outOfRangeText(QStringLiteral("工程量")), Prompter::Buttons::Ok, Prompter::Icon::Warning);
        return false;
    }
    session_.enterQuantity(row, quantity);
    view_.selectRow(row + 1 < session_.count() ? row + 1 : row);
    return true;
}

std::vector<int> Model::pickedTables() const
{
    std::vector<int> picked;
    for (int row = 0; row < session_.count(); ++row)
        if (session_.ticked(row, task_.outputItem))
            picked.push_back(row + 1);
    return picked;
}

// The window at rest: no task, the list disabled, the panel, the hint and the
// quantity box hidden, nothing held for a task.
void Model::toRest()
{
    view_.hidePanel();
    view_.hideQuantityBox();
    view_.hideHint();
    view_.enableList(false);
    view_.setStatus(QString());
    task_.outputItem = output::Code::None;
    task_.curTask = TaskNone;
    session_.clearSortPick();
    session_.clearQuantityMarks();
}

void Model::startCopyPick(int targetNo)
{
    copyTarget_ = targetNo;
    copied_ = false;
    task_.curTask = TaskCopyPick;
    task_.allowDeactivate = true;
    view_.enableList(true);
}

void Model::dispatch()
{
    const int row = view_.currentRow();
    if (row < 0 || row >= session_.count())
        return;
    const int number = row + 1;
    const pricing::TableTotals& t = session_.table(row);

    if (task_.curTask == TaskEdit) {
        if (view_.editTable(number, editor::TableOrigin::Existing)) {
            refreshTable(number);
            refreshHeader();
        }
        view_.showSelected(row);
    }
    if (task_.curTask == TaskReadyMix) {
        Result<QStringList> codes = esttables::lineCodes(project_, number);
        if (!codes.ok())
            reportFailure(codes.status(), QStringLiteral("估价表的工料机未能读取。"));
        else if (esttables::hasReadyMixedConcrete(*codes)) {
            if (view_.editReadyMixed(number)) {
                refreshTable(number);
                refreshHeader();
            }
            view_.showSelected(row);
        } else
            prompter_.message(QStringLiteral("无商品混凝土!"));
    }
    if (output::pickOf(task_.outputItem) == output::Pick::ViewTable)
        view_.printTable(number);
    if (task_.curTask == TaskRename) {
        const QString answer = prompter_.input(QStringLiteral("请输入新的名称："), QString(), t.demc);
        if (session_.rename(row, answer))
            view_.showRow(row);
    }
    if (task_.curTask == TaskSort) {
        if (!session_.sortSecondPick()) {
            session_.pickSortSource(number);
            view_.setStatus(kSortPlacePrompt);
        } else {
            view_.setStatus(kSortPickPrompt);
            session_.pickSortTarget(number);
            for (int k = 0; k < session_.count(); ++k)
                view_.showRow(k);
            view_.showSelected(row);
        }
    }
    if (task_.curTask == TaskHaul || task_.curTask == TaskRebar) {
        // The lookup belongs to the row that is picked, also when Enter is
        // pressed on a row selected before the task began.
        if (ruleRow_ != row || ruleTask_ != task_.curTask)
            lookUpRule(row);
        bool rewritten = false;
        if (task_.curTask == TaskHaul) {
            const int quota = t.debh;
            if (haulRuleFound_ || quota == 3532)
                rewritten = view_.adjustHaul(number, true);
            else if ((quota >= 3524 && quota <= 3527) || (quota >= 3529 && quota <= 3531))
                rewritten = view_.adjustHaul(number, false);
        } else if (rebarRuleFound_) {
            rewritten = view_.adjustRebar(number);
        }
        // The task stays on for the next table; the list row, the amounts
        // beside it and the fee state follow the rewritten table.
        if (rewritten) {
            refreshTable(number);
            refreshHeader();
            view_.showSelected(row);
        }
    }
    if (task_.curTask == TaskCopyPick) {
        // The copy takes the next free number of the file as it is now.
        Result<int> target = esttables::nextTableNumber(project_);
        Result<esttables::LoadedTable> copy =
            !target.ok() ? Result<esttables::LoadedTable>(target.status())
            : *target == 0
                ? Result<esttables::LoadedTable>(
                      Status::failure(QStringLiteral("copy estimate table"), QStringLiteral("the project is full"))
                          .withUserText(QStringLiteral("一个工程最多%1个估价表，不能再复制估价表！")
                                            .arg(esttables::kMaxTables)))
                : esttables::copyTable(project_, open_, number, *target);
        if (!copy.ok()) {
            reportFailure(copy.status(), QStringLiteral("估价表未能复制，工程文件未作改动。"));
        } else {
            copyTarget_ = *target;
            // The copy opens in the editor; cancelled there, it is gone again.
            refreshTable(copyTarget_);
            copied_ = view_.editTable(copyTarget_, editor::TableOrigin::New);
            if (copied_) {
                // The row and the labels beside the list show the copy as the
                // editor saved it (its own name, its own quantity).
                refreshTable(copyTarget_);
                refreshHeader();
                view_.showSelected(copyTarget_ - 1);
                view_.tablesChanged();
            } else {
                // The dropped copy was the selected row: the labels go back
                // to the table that was picked.
                reload();
                view_.selectRow(row);
            }
            task_.allowDeactivate = false;
            view_.copyPickEnded(copied_);
            toRest();
            return;
        }
    }
    if (output::picksTables(task_.outputItem)) {
        session_.toggleTick(row, task_.outputItem);
        view_.showRow(row);
    }
}

void Model::escape()
{
    // A table pick of the output window that a task started meanwhile
    // returns to the output window once the task has ended as Esc ends it.
    const bool reportPick = output::pickOf(task_.outputItem) == output::Pick::ViewTable;
    const int task = task_.curTask;
    // A rename task that took no new name has nothing to save and asks nothing.
    const bool nothingRenamed = task == TaskRename && !session_.namesChanged();
    // Nor does a quantity task in which no quantity was changed: the tables
    // are as they were, and so is the fee result.
    const bool nothingQuantified = task == TaskQuantity && !session_.quantitiesChanged();
    if (task == TaskSort || (task == TaskRename && !nothingRenamed) || (task == TaskQuantity && !nothingQuantified)) {
        // The fee result goes stale with what the save writes, in its
        // transaction: a No, or a sort that moved nothing, leaves it current.
        refreshHeader();
    }
    // Esc on the save question keeps the task, with the changes it holds.
    if (task == TaskSort) {
        if (!saveOrder())
            return;
    } else if (task == TaskRename && !nothingRenamed) {
        if (!saveNames())
            return;
    } else if (task == TaskQuantity && !nothingQuantified) {
        if (!saveQuantities())
            return;
    } else if (nothingQuantified) {
        const int row = view_.currentRow();
        session_.restoreBackup();
        view_.showList();
        view_.selectRow(row);
    } else if (task == TaskCopyPick) {
        task_.allowDeactivate = false;
        view_.copyPickEnded(copied_);
    }
    toRest();
    if (reportPick)
        view_.showOutputWindow();
}

void Model::rightButton()
{
    switch (task_.curTask) {
    case TaskSort:
        dropOrder();
        break;
    case TaskQuantity:
    case TaskRename: {
        const int row = view_.currentRow();
        session_.restoreBackup();
        view_.showList();
        view_.selectRow(row);
        break;
    }
    case TaskCopyPick:
        task_.allowDeactivate = false;
        view_.copyPickEnded(copied_);
        break;
    default:
        break;
    }
    view_.hideQuantityBox();
    view_.hideHint();
    view_.enableList(false);
    view_.setStatus(QString());
    task_.curTask = TaskNone;
    session_.clearSortPick();
    session_.clearQuantityMarks();
}

// ----- Saving the rename, sort and quantity tasks ----------------------------------------

bool Model::saveNames()
{
    const int row = view_.currentRow();
    const Prompter::Answer answer =
        prompter_.ask(QStringLiteral("是否保存已修改的估价表名称？"), Prompter::Buttons::LeaveYesNo, kKeepEdits);
    if (answer == Prompter::Answer::Cancel)
        return false;
    if (answer == Prompter::Answer::Yes) {
        Status saved = esttables::saveNames(project_, open_, session_.names());
        if (!saved.ok())
            reportFailure(saved, QStringLiteral("估价表名称未能保存，工程文件未作改动。"));
        reload();
    } else {
        session_.restoreBackup();
        view_.showList();
    }
    view_.selectRow(row);
    return true;
}

bool Model::saveOrder()
{
    const Prompter::Answer answer =
        prompter_.ask(QStringLiteral("是否保存排序结果？"), Prompter::Buttons::LeaveYesNo, kKeepEdits);
    if (answer == Prompter::Answer::Cancel)
        return false;
    if (answer != Prompter::Answer::Yes) {
        dropOrder();
        return true;
    }
    Status saved = esttables::saveOrder(project_, open_, session_.sortOrder());
    if (!saved.ok()) {
        reportFailure(saved, QStringLiteral("估价表排序未能保存，工程文件未作改动。"));
        dropOrder();
        return true;
    }
    const int row = view_.currentRow();
    reload();
    session_.beginTask();
    view_.selectRow(row);
    return true;
}

// resPX: the order of the file again, base prices in the panel, row 0 selected.
void Model::dropOrder()
{
    reload();
    priceBasis_ = 1;
    view_.showBasis(esttables::priceBasisCaption(1));
    view_.showCount(countText());
    view_.showCurrent(kCurrentCaption + QLatin1Char('1'));
    view_.selectRow(0);
}

bool Model::saveQuantities()
{
    const Prompter::Answer answer =
        prompter_.ask(QStringLiteral("是否保存已修改的工程量结果？"), Prompter::Buttons::LeaveYesNo, kKeepEdits);
    if (answer == Prompter::Answer::Cancel)
        return false;
    if (answer != Prompter::Answer::Yes) {
        session_.restoreBackup();
        task_.curTask = TaskNone;
        view_.hideQuantityBox();
        view_.showList();
        view_.selectRow(0);
        return true;
    }
    Status saved = esttables::saveQuantities(project_, open_, session_.quantities(), session_.quantityChanged());
    if (!saved.ok())
        reportFailure(saved, QStringLiteral("工程量未能保存，工程文件未作改动。"));
    refreshHeader();
    task_.curTask = TaskNone;
    reload();
    view_.selectRow(0);
    return true;
}

} // namespace compilation
