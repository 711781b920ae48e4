/*
 * Drives the editing of one estimate table in memory: its resource lines, its header boxes and the
 * texts the window shows. Most handlers return an EditorStep that tells the window where the focus
 * goes next, so the handlers depend on one another through shared state: editOp_, the pick flags,
 * currentLine_ and the box texts. An entry runs chooseOperation, then a double click on the grid
 * for everything but an add, then enterCode, then enterConsumption, which expands a mix into
 * component lines and recomputes. Line numbers count from 1, and 0 stands for no line. The totals
 * live in the shared pricing_ state, so save brings the record there up to date, while cancel puts
 * back the loaded amounts or discards a new table.
 */
#include "estimate/tableeditor.h"

#include "common/appsettings.h"
#include "common/errorreport.h"
#include "common/numtext.h"
#include "common/openproject.h"
#include "common/prompter.h"
#include "common/rounding.h"
#include "common/taskstate.h"
#include "estimate/editormix.h"
#include "estimate/editorpricing.h"
#include "estimate/entrypricing.h"
#include "estimate/esttables.h"
#include "estimate/offshorefactors.h"
#include "estimate/pricing.h"
#include "estimate/quotawriter.h"
#include "estimate/replacedprices.h"
#include "estimate/tablesave.h"

#include <algorithm>
#include <cmath>

namespace editor {

namespace {

const QString kRestCaption = QStringLiteral("操作方式");

// What the editor's number boxes hold, each read by its field. A quantity
// or a consumption may be negative (a deduction); a price, a unit quantity
// and a coefficient may not. An emptied box is 0, as it always was.
num::Field quantityField() { return num::Field::signedAmount(QStringLiteral("工程量")).orEmpty(0); }
// The upper bound is the largest qint16, the type the header keeps the unit quantity in, so a text
// this field accepts cannot wrap around in the cast.
num::Field unitQuantityField() { return num::Field::between(QStringLiteral("单位数量"), 0, 32767).orEmpty(0); }
num::Field coefficientField() { return num::Field::amount(QStringLiteral("调整系数")).orEmpty(0); }
num::Field consumptionField() { return num::Field::signedAmount(QStringLiteral("消耗量")).orEmpty(0); }
// Shown after Escape; it differs from the resting caption by the trailing colon.
const QString kEscapedCaption = QStringLiteral("操作方式：");
// The 127 is part of the text while the checks compare with kMaxLines, so a change of the limit
// has to touch both.
const QString kTooManyLines = QStringLiteral("超出范围，最多允许127条工料机！");
const QString kAddPrompt = QStringLiteral("在编号框中输入料机编号或按查询键，按ESC键取消 添加 功能");
// An insert has two prompts: the one in kOperations asks for a place in the grid, and this one
// takes over in codeFocus when the code box gets the focus.
const QString kInsertCodePrompt = QStringLiteral("在编号框中输入料机编号或按查询键，按ESC键取消 插入 功能");

struct OperationTexts {
    EditOp op;
    const char* caption;
    const char* prompt;
};

// EditOp::None has no row here; chooseOperation returns before the search when it is given None.
// The literals are UTF-8 and are converted with fromUtf8 when they are shown.
const OperationTexts kOperations[] = {
    {EditOp::Add, "操作方式：添加", "在编号框中输入料机编号或按查询键，按ESC键取消 添加 功能"},
    {EditOp::Replace, "操作方式：替换", "双击鼠标选择需替换的工料机，按ESC键取消 替换 功能"},
    {EditOp::Delete, "操作方式：删除", "双击鼠标选择删除项，按ESC键取消 删除 功能"},
    {EditOp::Insert, "操作方式：插入", "双击鼠标选择插入位置，按ESC键取消 插入 功能"},
    {EditOp::Bracket, "操作方式：括号", "双击鼠标添加/取消括号，按ESC键取消 括号 功能"},
};

// The kind a line takes when it gets its code in an operation; a resource
// whose price the user gives takes the starred kind.
int enteredKind(EditOp op, bool starred)
{
    // Anything but Add and Replace comes out as inserted, which is right only because enterCode
    // lets just Add, Replace and Insert through. Adding kStarred as an offset keeps the operation
    // readable in the starred kind.
    const int plain = op == EditOp::Add ? kKindAdded : op == EditOp::Replace ? kKindReplaced : kKindInserted;
    return starred ? plain + kStarred : plain;
}

// Tests the prefix alone and is not interchangeable with isEditorMixCode, which decides whether a
// line is expanded: on a replacement enterConsumption treats a code that begins with 26 but is no
// editor mix as a third case.
bool beginsWithMix(const QString& code)
{
    return code.startsWith(QLatin1String("26"));
}

// Clamps before the cast, so 40000 gives 32767 instead of wrapping to a negative number.
qint16 clampToInt16(double value)
{
    return qint16(std::clamp(num::toInt(value), -32768, 32767));
}

} // namespace

TableEditor::TableEditor(AppSettings& settings, OpenProject& open, const TaskState& task,
                         pricing::PricingState& pricing, Prompter& prompter)
    : settings_(settings), open_(open), task_(task), pricing_(pricing), prompter_(prompter)
{
}

// ----- Loading -------------------------------------------------------------------

Status TableEditor::load(const QSqlDatabase& project, int number, TableOrigin origin, int tempItemMode)
{
    // Opening comes before any member is touched, so a table that cannot be opened leaves the
    // editor in the state it had.
    Result<OpenedTable> opened = openTable(settings_, open_, project, number);
    if (!opened.ok())
        return opened.status();
    sources_ = opened->sources;
    number_ = number;
    origin_ = origin;
    tempItemMode_ = tempItemMode;
    lines_ = std::move(opened->lines);
    // A line of an added, inserted, replaced, changed or starred kind means the table was edited
    // before. consumptionFocus then does not ask whether to change consumptions, and save derives
    // the table's letter from this flag.
    linesModified_ = std::any_of(lines_.begin(), lines_.end(), [](const EditorLine& line) {
        return (line.kind >= kKindAdded && line.kind <= kKindChanged) || isStarredKind(line.kind);
    });

    const pricing::TableTotals& totals = opened->table.totals;
    quotaNumber_ = totals.debh;
    offshoreTable_ = totals.wh == 1;
    head_ = HeaderFields::of(*opened);
    loadedQuantity_ = head_.quantity;
    loadedQuantityText_ = head_.quantityText;
    sourceMark_ = head_.kindLetter;
    // The unit boxes can be written only in tables whose letter is L or Z.
    unitBoxesReadOnly_ = head_.kindLetter != QLatin1String("L") && head_.kindLetter != QLatin1String("Z");
    pricing_.tables[size_t(tableIndex())] = totals;
    // A copy of the amounts as loaded; cancel puts them back, because every recompute overwrites
    // the shared totals.
    loadedTotals_ = totals.amounts();

    // An editor can load one table after another, so every trace of an operation on the former
    // table is cleared here; a pick flag left set would let enterCode write to a row nobody chose
    // in this table.
    editOp_ = EditOp::None;
    priceBasis_ = 1;
    priceBoxEnabled_ = false;
    // The last line is in force at first. An empty table gives 0, for which showLine clears the
    // boxes.
    currentLine_ = lineCount();
    curLine_ = 0;
    insertRow_ = replaceRow_ = 0;
    pickConfirmed_ = insertPending_ = targetLinePicked_ = lookupCancelled_ = false;
    tableSaved_ = false;
    replacedMixGrade_.clear();
    codeText_.clear();
    consumptionText_.clear();
    priceText_.clear();
    consumptionShown_.clear();
    priceShown_.clear();
    operationText_ = kRestCaption;
    statusText_.clear();
    unitPriceText_.clear();
    // The boxes show the line in force from the start, as after an operation.
    curLine_ = currentLine_;
    showLine(currentLine_);
    if (tempItemMode_ != 0) {
        unitPriceText_ = QStringLiteral("0");
    } else {
        // Coefficient times base price over unit quantity: 1.2 * 500 / 100 shows 6.00. A unit
        // quantity of 0 gives infinity or NaN, which the isfinite test keeps out, and the text
        // then stays empty.
        const double price = totals.tzxs * totals.dejj / num::val(head_.unitQuantityText);
        if (std::isfinite(price))
            unitPriceText_ = num::format(price, 2);
    }
    return Status::success();
}

Status TableEditor::nameLine(EditorLine& line) const
{
    // A blank row has nothing to look up and gets an empty info, which also clears what a former
    // code left there. When a lookup fails, the line keeps the info it had.
    if (line.code.isEmpty()) {
        line.info = ResourceInfo();
        return Status::success();
    }
    Result<ResourceInfo> info = sources_->resource(displayLibrary(line.code), line.code);
    if (!info.ok())
        return info.status();
    line.info = *info;
    return Status::success();
}

// ----- What the window shows -------------------------------------------------------

QString TableEditor::caption() const
{
    return QStringLiteral("估价表编辑--定额编号：") + QString::number(quotaNumber_);
}

QString TableEditor::cellText(int n, int column) const
{
    const EditorLine& l = line(n);
    // Only the amount in column 6 is worked out here, as it depends on the bracket and on the
    // price basis; the other columns come from the shared cell text function.
    if (column != 6)
        return lineCellText(l, n, column, priceBasis_);
    if (l.code.isEmpty())
        return QString();
    if (l.bracketed)
        return num::format(0, 2); // left out of the totals: it adds nothing
    // The price basis counts from 1 and the price array from 0, hence the subtraction here and
    // wherever the basis picks a price.
    const double price = l.prices[size_t(priceBasis_ - 1)];
    // For an amount-priced code the price already is the line's amount, so it is not multiplied.
    // Any other line multiplies: a price of 12.50 at a consumption of 2.4 shows 30.00.
    return num::format(isAmountPriced(l.code) ? price : price * l.consumption, 2);
}

QString TableEditor::columnCaption(int column) const
{
    // The entry of column 5 is blank because its caption follows the price basis and is returned
    // before the array is read. A column outside 0 to 6 gives an empty caption.
    static const char* const kCaptions[] = {"序号", "工料机名称", "规格", "单位", "定额", "", "合计"};
    if (column == 5)
        return priceCaption(priceBasis_);
    return column >= 0 && column < 7 ? QString::fromUtf8(kCaptions[column]) : QString();
}

QString TableEditor::priceButtonCaption() const
{
    // In a Qt button caption the ampersand makes J the shortcut key.
    return QStringLiteral("&J.") + priceCaption(priceBasis_);
}

QString TableEditor::unitPriceCaption() const
{
    // The qualification is needed: inside the class the bare name finds this member, which hides
    // the free function of the same name.
    return editor::unitPriceCaption(head_.unitText);
}

void TableEditor::showUnitPrice()
{
    updateUnitPriceText(unitPriceText_, pricing_, tableIndex(), priceBasis_, head_.unitQuantityText,
                        head_.coefficientText);
}

Status TableEditor::recompute()
{
    pricing::CostOptions options;
    options.offshore = offshoreTable_;
    // Prices all lines into the shared totals of this table. The unit price text is refreshed from
    // them even when pricing fails, and the failure goes back to the caller afterwards.
    Status priced = priceEditorLines(pricing_, tableIndex(), lines_, options);
    showUnitPrice();
    return priced;
}

Status TableEditor::quantityAmountsFit() const
{
    // Works on a copy, so the typed quantity, unit quantity and coefficient are tried out without
    // entering the shared totals. A coefficient that does not read counts as 0 here; confirmHeader
    // and confirmCoefficient refuse such a text before they call this.
    pricing::TableTotals table = pricing_.tables[size_t(tableIndex())];
    table.gjbxh = qint16(number_);
    table.degcl = head_.quantity;
    table.degclsl = head_.unitQuantity;
    table.tzxs = num::readTyped(head_.coefficientText, coefficientField()).value.value_or(0);
    return pricing::CheckQuantityAmounts(table);
}

// The engine's own sentence wins where the failure brings one.
void TableEditor::report(const Status& failure, const QString& userText)
{
    showErrorMessage(prompter_, failure, failure.userText().isEmpty() ? userText : QString());
}

// ----- Header ------------------------------------------------------------------------

// A typed quantity counts once it is a number; until then the one before
// stands, and Enter or the save names the box.
void TableEditor::setQuantityText(const QString& text)
{
    head_.quantityText = text;
    if (const num::Typed typed = num::readTyped(text, quantityField()))
        head_.quantity = *typed.value;
}

void TableEditor::setUnitQuantityText(const QString& text)
{
    head_.unitQuantityText = text;
    if (const num::Typed typed = num::readTyped(text, unitQuantityField()))
        head_.unitQuantity = qint16(num::toInt(rounding::wholeEven(*typed.value)));
}

std::optional<EditorStep> TableEditor::headerRefused()
{
    // The boxes are checked in this order and the first refusal ends the check, so the user gets
    // one message and the focus lands in the box it names. An empty result means all three texts
    // read as numbers, which save relies on when it dereferences the typed values unchecked.
    const struct {
        const QString& text;
        num::Field field;
        Focus focus;
    } boxes[] = {
        {head_.quantityText, quantityField(), Focus::QuantityBox},
        {head_.unitQuantityText, unitQuantityField(), Focus::UnitQuantityBox},
        {head_.coefficientText, coefficientField(), Focus::CoefficientBox},
    };
    for (const auto& box : boxes) {
        if (const num::Typed typed = num::readTyped(box.text, box.field); !typed) {
            prompter_.message(typed.refusal, Prompter::Buttons::Ok, Prompter::Icon::Warning);
            return EditorStep{box.focus};
        }
    }
    return std::nullopt;
}

EditorStep TableEditor::confirmHeader()
{
    if (const std::optional<EditorStep> refused = headerRefused())
        return *refused;
    // The amounts check follows the recompute because it starts from the totals the recompute has
    // just written.
    Status priced = recompute();
    if (priced.ok())
        priced = quantityAmountsFit();
    if (!priced.ok()) {
        report(priced);
        return {Focus::QuantityBox};
    }
    editOp_ = EditOp::None;
    operationText_ = kRestCaption;
    return {Focus::Grid};
}

EditorStep TableEditor::confirmCoefficient()
{
    if (const num::Typed typed = num::readTyped(head_.coefficientText, coefficientField()); !typed) {
        prompter_.message(typed.refusal, Prompter::Buttons::Ok, Prompter::Icon::Warning);
        return {Focus::CoefficientBox};
    }
    // The lines are not priced again for a new coefficient: the unit price text and the amounts
    // check both take it from the box text.
    showUnitPrice();
    Status fits = quantityAmountsFit();
    if (!fits.ok()) {
        report(fits);
        return {Focus::CoefficientBox};
    }
    return {};
}

void TableEditor::coefficientFocus()
{
    statusText_ = QStringLiteral("输入调整系数后按回车键");
}

// ----- Operations --------------------------------------------------------------------

EditorStep TableEditor::chooseOperation(EditOp op)
{
    // One operation runs at a time. A second choice is ignored until the first is over, so the
    // pick flags and the open blank row cannot be shared by two operations.
    if (editOp_ != EditOp::None || op == EditOp::None)
        return {};
    editOp_ = op;
    for (const OperationTexts& texts : kOperations) {
        if (texts.op == op) {
            operationText_ = QString::fromUtf8(texts.caption);
            statusText_ = QString::fromUtf8(texts.prompt);
        }
    }
    // Lets an empty code open the lookup window again, after a lookup closed without a choice in
    // an earlier operation had switched that off.
    if (op != EditOp::Bracket)
        lookupCancelled_ = false;
    if (op == EditOp::Insert)
        insertPending_ = false;
    if (op != EditOp::Add)
        return {};
    // The new line opens at the end; it takes nothing over from earlier lines.
    lines_.emplace_back();
    currentLine_ = lineCount();
    codeText_.clear();
    // An empty consumption reads as 0 and is stored in the new line at once, since
    // setConsumptionText writes to the last line during an add.
    setConsumptionText(QString());
    consumptionBefore_ = 0;
    priceText_.clear();
    priceShown_.clear();
    return {Focus::CodeBox};
}

void TableEditor::endOperation()
{
    // The operation caption and the lines are left alone; a caller that has to take out an
    // unfinished row must do so before this call, while editOp_ and pickConfirmed_ still tell what
    // was going on.
    editOp_ = EditOp::None;
    pickConfirmed_ = false;
    targetLinePicked_ = false;
    statusText_.clear();
}

EditorStep TableEditor::escape()
{
    // During an add the last line is the row still being entered, because enterConsumption opens a
    // new one after each finished line. Removing it therefore loses no finished line.
    if (editOp_ == EditOp::Add && lineCount() > 0) {
        lines_.pop_back();
        currentLine_ = std::min(currentLine_, lineCount());
    }
    if (editOp_ == EditOp::Insert) {
        // Before a place was picked the line in force stays.
        if (pickConfirmed_)
            currentLine_ = insertRow_;
        // Only a slot still waiting for its consumption is taken out. enterConsumption clears
        // insertPending_ when the line is finished, so Escape after that keeps the inserted line.
        if (pickConfirmed_ && insertPending_ && insertRow_ >= 1 && insertRow_ <= lineCount()) {
            removeLines(insertRow_, 1);
            recompute();
        }
    }
    // The boxes show the line in force once the operation is over, not the
    // empty row it may have left.
    if (editOp_ != EditOp::None)
        showLine(currentLine_);
    operationText_ = kEscapedCaption;
    endOperation();
    return {Focus::Grid};
}

void TableEditor::removeLines(int first, int count)
{
    // `first` counts from 1: first 3 with count 2 erases the elements at index 2 and 3. The range
    // must lie within the table, as only a count of 0 or less is caught. currentLine_ is merely
    // held to the new end, so a caller that removes lines above it has to shift it itself.
    if (count <= 0)
        return;
    lines_.erase(lines_.begin() + (first - 1), lines_.begin() + (first - 1 + count));
    currentLine_ = std::min(currentLine_, lineCount());
}

bool TableEditor::roomFor(int added)
{
    // Filling the table to exactly kMaxLines is allowed. The message is given here, so callers
    // just stop on false.
    if (lineCount() + added <= kMaxLines)
        return true;
    prompter_.message(kTooManyLines);
    return false;
}

void TableEditor::fillBoxesFrom(int n)
{
    const EditorLine& l = line(n);
    switch (priceBasis_) {
    case 1:
        // At base price the box opens only for a resource whose price the user gives. Codes
        // beginning with B show that by their starred kind, other codes by the looked-up info;
        // when the lookup found nothing, the box stays as it was.
        if (!l.code.startsWith(QLatin1Char('B'))) {
            if (l.info.found)
                priceBoxEnabled_ = l.info.userPriced;
        } else {
            priceBoxEnabled_ = isStarredKind(l.kind);
        }
        priceText_ = num::format(l.prices[0], 2);
        break;
    case 2: priceText_ = num::format(l.prices[1], 2); break;
    case 3: priceText_ = num::format(l.prices[2], 2); break;
    default: break;
    }
    // Remembers the text as filled in, so that enterPrice can tell a box left alone from one the
    // user typed in.
    priceShown_ = priceText_;
}

void TableEditor::showLine(int n)
{
    if (n < 1 || n > lineCount()) {
        codeText_.clear();
        consumptionText_ = consumptionShown_ = QString();
        priceText_ = priceShown_ = QString();
        return;
    }
    codeText_ = line(n).code;
    // The text is set directly and not through setConsumptionText, which would store the
    // three-decimal text back and round the line's consumption merely because it was shown.
    consumptionText_ = consumptionShown_ = num::format(line(n).consumption, 3);
    consumptionBefore_ = line(n).consumption;
    fillBoxesFrom(n);
}

void TableEditor::clickLine(int n)
{
    if (n < 1 || n > lineCount())
        return;
    currentLine_ = n;
    curLine_ = n;
    codeText_ = line(n).code;
    // The box's change handling stores the shown value back: the clicked line
    // keeps its consumption at three decimals, and during an add the line
    // being added takes it over.
    setConsumptionText(num::format(line(n).consumption, 3));
    // Marks the text as the editor's own, so that Enter without typing goes back to the grid and
    // does not mark the line as changed.
    consumptionShown_ = consumptionText_;
    consumptionBefore_ = line(n).consumption;
    // Uses currentLine_ and not n: during an add setConsumptionText has moved it to the line being
    // added, and the price box follows that line.
    if (currentLine_ >= 1)
        fillBoxesFrom(currentLine_);
}

void TableEditor::setCurrentLine(int n)
{
    // Moves the line in force without refilling the boxes, unlike clickLine; a number outside the
    // table is ignored.
    if (n >= 1 && n <= lineCount())
        currentLine_ = n;
}

EditorStep TableEditor::doubleClickLine(int n)
{
    // A component belongs to the mix line above it, so it cannot be bracketed, deleted, replaced
    // or used as an insert position on its own.
    if (n < 1 || n > lineCount() || line(n).isMixComponent())
        return {};
    switch (editOp_) {
    case EditOp::Bracket:
        at(n).bracketed = !at(n).bracketed;
        recompute();
        return {};
    case EditOp::Delete: return deleteLine(n);
    case EditOp::Insert: return insertAt(n);
    case EditOp::Replace: return pickReplacement(n);
    case EditOp::None:
    case EditOp::Add: break;
    }
    return {};
}

EditorStep TableEditor::deleteLine(int n)
{
    if (prompter_.ask(QStringLiteral("是否删除当前料机？"), Prompter::Buttons::YesNo, Prompter::Answer::No)
        != Prompter::Answer::Yes)
        return {};
    linesModified_ = true;
    int run = 0;
    // A mix line takes its components with it, and the table name loses the grade it carried. The
    // grade is read from the line's cell, so this has to happen before the line is removed.
    if (beginsWithMix(line(n).code)) {
        head_.nameText = NameWithoutDeletedGrade(head_.nameText, cellText(n, 2));
        run = ComponentRunLength(lines_, n);
    }
    // The current line stays the line it was; the deleted one's place goes
    // to the line after it. The boxes show that line, never the deleted one.
    if (currentLine_ > n + run)
        currentLine_ -= run + 1;
    else if (currentLine_ >= n)
        currentLine_ = n;
    removeLines(n, run + 1);
    curLine_ = currentLine_;
    showLine(currentLine_);
    recompute();
    return {};
}

EditorStep TableEditor::insertAt(int n)
{
    // One open slot at a time: the next insert must wait until enterConsumption has finished this
    // one or Escape has taken it out.
    if (insertPending_) {
        prompter_.message(QStringLiteral("不能插入工料机！"));
        return {};
    }
    if (prompter_.ask(QStringLiteral("是否在当前位置上插入料机？"), Prompter::Buttons::YesNo, Prompter::Answer::No)
        != Prompter::Answer::Yes)
        return {};
    if (!roomFor(1))
        return {};
    // Three flags for three readers: targetLinePicked_ lets enterCode accept a code,
    // insertPending_ blocks a second slot, and pickConfirmed_ lets Escape find the slot and remove
    // it.
    targetLinePicked_ = insertPending_ = pickConfirmed_ = true;
    // Components are turned away in doubleClickLine, so the slot opens in front of an independent
    // line and never splits a mix from its components.
    insertRow_ = n;
    // The slot opens blank: the line that moved down keeps its own flags.
    lines_.insert(lines_.begin() + (n - 1), EditorLine());
    // Has to come before setConsumptionText, which writes to the line in force; the 0 must go into
    // the new slot and not into some other line.
    currentLine_ = n;
    setConsumptionText(QStringLiteral("0"));
    consumptionBefore_ = 0;
    priceText_ = QStringLiteral("0");
    codeText_.clear();
    return {Focus::CodeBox};
}

EditorStep TableEditor::pickReplacement(int n)
{
    if (prompter_.ask(QStringLiteral("是否在当前位置上替换料机？"), Prompter::Buttons::YesNo, Prompter::Answer::No)
        != Prompter::Answer::Yes)
        return {};
    replaceRow_ = n;
    targetLinePicked_ = pickConfirmed_ = true;
    if (beginsWithMix(line(n).code)) {
        // Kept until enterConsumption, which swaps this grade in the table name for that of the
        // new concrete, or strips it when the new code does not begin with the mix prefix.
        replacedMixGrade_ = ReplacedGradeOf(cellText(n, 2));
        // Only the mix line stays to be replaced.
        removeLines(n + 1, ComponentRunLength(lines_, n));
        recompute();
    }
    currentLine_ = n;
    codeText_.clear();
    return {Focus::CodeBox};
}

// ----- Code entry ----------------------------------------------------------------------

void TableEditor::codeFocus()
{
    if (!targetLinePicked_) {
        if (editOp_ == EditOp::Insert)
            prompter_.message(QStringLiteral("请双击鼠标选择 插入 位置"));
        else if (editOp_ == EditOp::Replace)
            prompter_.message(QStringLiteral("请双击鼠标选择需替换的工料机"));
    }
    if (editOp_ == EditOp::Add)
        statusText_ = kAddPrompt;
    else if (editOp_ == EditOp::Insert)
        statusText_ = kInsertCodePrompt;
}

EditorStep TableEditor::enterCode()
{
    if (editOp_ != EditOp::Add && editOp_ != EditOp::Replace && editOp_ != EditOp::Insert)
        return {};
    // Replace and Insert need a line picked by double click first; only an add has its row ready
    // from the start.
    if (editOp_ != EditOp::Add && !targetLinePicked_)
        return {};
    if (editOp_ == EditOp::Replace && currentLine_ >= 1 && currentLine_ <= lineCount()
        && line(currentLine_).isMixComponent())
        return {};
    codeText_ = codeText_.toUpper();
    if (codeText_.trimmed().isEmpty()) {
        EditorStep step;
        // An empty code opens the lookup window, unless the user has already closed it without a
        // choice during this operation.
        step.openLookup = !lookupCancelled_;
        return step;
    }
    const std::optional<TypedCode> checked = checkTypedCode(codeText_, *sources_, prompter_);
    if (!checked)
        return {Focus::CodeBox};

    int n = 0;
    switch (editOp_) {
    case EditOp::Add:
        // The count includes the blank row being filled, so a table of exactly kMaxLines lines
        // still takes this code.
        if (lineCount() > kMaxLines) {
            prompter_.message(kTooManyLines);
            return {Focus::CodeBox};
        }
        n = lineCount();
        break;
    // The row picked by double click is used, even if another line has been clicked since.
    case EditOp::Replace: n = replaceRow_; break;
    case EditOp::Insert:
        if (insertRow_ == 0) {
            prompter_.message(QStringLiteral("请选择定额插入的位置!"));
            return {Focus::CodeBox};
        }
        n = insertRow_;
        break;
    default: return {};
    }
    if (n < 1 || n > lineCount())
        return {};
    currentLine_ = n;
    // Pricing and naming work on a copy, so a cancelled price or a failed lookup leaves the
    // table's line untouched. The copy starts from the present line, so a replacement begins with
    // the old consumption and bracket.
    EditorLine entered = line(n);
    entered.code = checked->code;
    // A resource from any library but the base price one counts as starred, as does one marked
    // user-priced.
    entered.kind = enteredKind(editOp_, checked->library != Library::BasePrice || checked->info.userPriced);
    Status priced = priceTypedLine(
        entered, *checked, {settings_, *sources_, prompter_, editOp_ == EditOp::Replace, offshoreTable_});
    if (entry::IsPriceInputCancelled(priced)) {
        // The user gave no price: the line is not taken, and nothing went
        // into the unit-price file.
        prompter_.message(
            QStringLiteral("没有输入单价，工料机“%1”没有输入，单价文件也未作改动。").arg(checked->code.trimmed()));
        return {Focus::CodeBox};
    }
    if (priced.ok())
        priced = nameLine(entered);
    if (!priced.ok()) {
        report(priced, QStringLiteral("工料机“%1”的单价无法确定，本行没有改变。").arg(checked->code));
        return {Focus::CodeBox};
    }
    at(n) = std::move(entered);
    linesModified_ = true;
    // The price box shows the line now in force, not the one it replaced.
    fillBoxesFrom(n);
    return {Focus::ConsumptionBox};
}

EditorStep TableEditor::lookupClosed(const std::optional<QString>& chosen)
{
    if (chosen)
        codeText_ = *chosen;
    else
        lookupCancelled_ = true;
    // With no operation running, the chosen code only appears in the box; during one, closing the
    // lookup has the effect of Enter in the code box.
    if (editOp_ == EditOp::None)
        return {Focus::CodeBox};
    EditorStep step = enterCode();
    // A lookup left without a code does not open itself again.
    step.openLookup = false;
    if (step.focus == Focus::Keep)
        step.focus = Focus::CodeBox;
    return step;
}

// ----- Consumption ----------------------------------------------------------------------

void TableEditor::consumptionFocus()
{
    statusText_ = QStringLiteral("输入定额后按回车键,完成输入！！！");
    static const QStringList kNeverAsked = {QStringLiteral("Z"), QStringLiteral("*"), QStringLiteral("B"),
                                            QStringLiteral("L")};
    // The question is put only while the lines are unmodified and the table's letter is not in the
    // list. A yes sets linesModified_, so it is not asked again for this table; a no leaves the
    // flag, and the next focus asks again.
    if (kNeverAsked.contains(sourceMark_) || currentLine_ < 1 || currentLine_ > lineCount() || linesModified_)
        return;
    if (prompter_.ask(QStringLiteral("是否修改消耗量？"), Prompter::Buttons::YesNo, Prompter::Answer::No)
        != Prompter::Answer::Yes)
        return;
    linesModified_ = true;
    // The mark goes both into the editor and into the shared totals. For a mix component neither
    // its kind nor the mark changes here; enterConsumption marks its mix line once a new value is
    // entered.
    if (!line(currentLine_).isMixComponent()) {
        at(currentLine_).kind = kKindChanged;
        sourceMark_ = QStringLiteral("*");
        pricing_.tables[size_t(tableIndex())].delx = sourceMark_;
    }
}

void TableEditor::setConsumptionText(const QString& text)
{
    consumptionText_ = text;
    // During an add typing goes to the row being added, even if another line was clicked in the
    // meantime.
    if (editOp_ == EditOp::Add)
        currentLine_ = lineCount();
    // A text that is no consumption leaves the line at what it held before
    // the typing; Enter names the box.
    const num::Typed typed = num::readTyped(consumptionText_, consumptionField());
    if (currentLine_ >= 1 && currentLine_ <= lineCount())
        at(currentLine_).consumption = typed ? *typed.value : consumptionBefore_;
}

bool TableEditor::expandMix(int mixLine, bool replacing)
{
    Result<EditorMix> mix = ReadEditorMix(*sources_, line(mixLine).code);
    if (!mix.ok()) {
        report(mix.status(), QStringLiteral("配合比“%1”读不出来，本行没有展开。").arg(line(mixLine).code));
        return false;
    }
    const bool concrete = mix->kind == entry::MixKind::Concrete;
    const int n = int(mix->components.size());
    // A mix without a source of components stays a single line, and that counts as success.
    if (!mix->hasSource)
        return true;
    if (concrete && !mix->found) {
        // Without its components a concrete's price cannot be computed.
        prompter_.message(entry::missingConcreteMixText(line(mixLine).code)
                              + QStringLiteral("本行没有展开，请输入配合比库中有的混凝土。"),
                          Prompter::Buttons::Ok, Prompter::Icon::Warning);
        return false;
    }
    // Checked before the name or the lines change, so a mix that does not fit leaves the table as
    // it was.
    if (!roomFor(n))
        return false;
    if (concrete && mix->found) {
        // The table's name carries the concrete's grade.
        const QString grade = ConcreteGrade(mix->mixName, mix->frostGrade,
                                            replacing || mix->table != QLatin1String("pt"));
        head_.nameText = replacing ? NameWithGradeReplaced(head_.nameText, replacedMixGrade_, grade)
                              : NameWithGradeInFront(head_.nameText, grade);
    }
    // As mixLine counts from 1, this position is the one right after the mix line, which keeps the
    // components directly below their mix.
    lines_.insert(lines_.begin() + mixLine, mix->components.begin(), mix->components.end());
    // A concrete costs what its components cost. A mortar or whole-table mix
    // does at market and comparison price, as quota entry and every
    // re-pricing take it; its base price is its own.
    if (concrete && (n > 0 || replacing)) {
        PriceMixLine(lines_, mixLine + 1, mixLine + n, mixLine);
    } else if (!concrete && n > 0) {
        const double ownBase = line(mixLine).prices[PricedLine::Base];
        PriceMixLine(lines_, mixLine + 1, mixLine + n, mixLine);
        at(mixLine).prices[PricedLine::Base] = ownBase;
    }
    return true;
}

EditorStep TableEditor::enterConsumption()
{
    if (lineCount() == 0)
        return {};
    if (currentLine_ < 1 || currentLine_ > lineCount())
        currentLine_ = 1;
    curLine_ = currentLine_;
    // Fixed here because later steps address this line by number, while currentLine_ can be moved
    // by other methods.
    const int r = currentLine_;
    const bool changesLine = editOp_ == EditOp::Add || editOp_ == EditOp::Insert || editOp_ == EditOp::Replace;
    // The box as the editor filled it: the line keeps its consumption and kind.
    if (!changesLine && consumptionText_ == consumptionShown_)
        return {Focus::Grid};
    const num::Typed typed = num::readTyped(consumptionText_, consumptionField());
    // Tested before the refusal of the consumption text, so a row without a code asks for the code
    // first.
    if ((editOp_ == EditOp::Add || editOp_ == EditOp::Insert) && line(r).code.trimmed().isEmpty()) {
        prompter_.beep();
        prompter_.message(QStringLiteral("请先输入工料机编号！"));
        return {Focus::CodeBox};
    }
    if (!typed) {
        prompter_.message(typed.refusal, Prompter::Buttons::Ok, Prompter::Icon::Warning);
        return {Focus::ConsumptionBox};
    }
    const double v = *typed.value;
    switch (editOp_) {
    case EditOp::None:
    case EditOp::Delete:
    case EditOp::Bracket:
        // A component keeps its kind; further down its mix line is marked as changed instead.
        if (!line(r).isMixComponent())
            at(r).kind = kKindChanged;
        break;
    case EditOp::Insert:
        if (!targetLinePicked_)
            return {};
        // A mix is expanded only now, once a valid consumption stands. If that fails, the
        // operation and the picked slot stay, and the user can go on from the consumption box.
        if (isEditorMixCode(line(r).code) && !expandMix(r, false))
            return {Focus::ConsumptionBox};
        // The pick is used up: the next code needs a new double click.
        targetLinePicked_ = false;
        break;
    case EditOp::Add:
        if (isEditorMixCode(line(r).code) && !expandMix(r, false))
            return {Focus::ConsumptionBox};
        break;
    case EditOp::Replace:
        if (!targetLinePicked_)
            return {};
        if (isEditorMixCode(line(r).code)) {
            if (!expandMix(r, true))
                return {Focus::ConsumptionBox};
        } else if (!beginsWithMix(line(r).code)) {
            // The new line begins with no mix prefix, so the table name drops the grade of the
            // replaced mix. A code with the prefix that is no editor mix leaves the name alone.
            head_.nameText = NameWithoutGrade(head_.nameText, replacedMixGrade_);
        }
        targetLinePicked_ = false;
        break;
    }
    if (isStarredKind(line(r).kind) && (editOp_ == EditOp::Add || editOp_ == EditOp::Insert)) {
        // Asked on a copy, which is stored only on success. A cancelled price blanks the row
        // again; any other failure is reported, and the line goes on with the prices it has.
        EditorLine asked = line(r);
        Status status = AskReplacedResPrices(*sources_, prompter_, asked);
        if (entry::IsPriceInputCancelled(status))
            return abandonStarredLine(r);
        if (status.ok())
            at(r) = std::move(asked);
        else
            report(status);
    }
    currentLine_ = r;
    at(r).consumption = v;
    if (line(r).isMixComponent()) {
        // A component's consumption feeds the price of its mix, so the mix is priced again before
        // the totals are. The result is the mix line's number, and only one above 0 is used.
        const int mixLine = RepriceMixOf(lines_, r);
        if (mixLine > 0)
            at(mixLine).kind = kKindChanged;
    }
    fillBoxesFrom(r);
    Status priced = recompute();
    if (!priced.ok()) {
        report(priced);
        return {Focus::ConsumptionBox};
    }
    // An add goes on by itself: each finished line opens the next blank row, until Escape takes
    // the last one out.
    if (editOp_ == EditOp::Add) {
        lines_.emplace_back();
        currentLine_ = lineCount();
        codeText_.clear();
        setConsumptionText(QString());
        consumptionBefore_ = 0;
        priceText_.clear();
        priceShown_.clear();
        return {Focus::CodeBox};
    }
    if (editOp_ == EditOp::Insert)
        insertPending_ = false;
    currentLine_ = curLine_;
    return {Focus::Grid};
}

// The user gave no price for the line being added or inserted: the line goes
// back to the blank slot it was, waiting for another code, and the unit-price
// file is as it was.
EditorStep TableEditor::abandonStarredLine(int r)
{
    prompter_.message(
        QStringLiteral("没有输入单价，工料机“%1”没有输入，单价文件也未作改动。").arg(line(r).code.trimmed()));
    // The message above reads the code, so the row is blanked only after it. The row itself stays,
    // and the same add or insert can take another code.
    at(r) = EditorLine();
    currentLine_ = r;
    codeText_.clear();
    if (editOp_ == EditOp::Insert) {
        // enterConsumption has already used up the pick by now; without setting it again,
        // enterCode would ignore the next code typed for this slot.
        targetLinePicked_ = true;
        setConsumptionText(QStringLiteral("0"));
    } else {
        setConsumptionText(QString());
    }
    consumptionBefore_ = 0;
    priceText_ = num::format(0, 2);
    recompute();
    return {Focus::CodeBox};
}

// ----- Prices ------------------------------------------------------------------------------

void TableEditor::priceFocus()
{
    statusText_ = QStringLiteral("输入单价后按回车键");
}

void TableEditor::setPriceText(const QString& text)
{
    // Only the text is kept: unlike a consumption, a price reaches its line on Enter and not while
    // it is being typed.
    priceText_ = text;
}

void TableEditor::cyclePriceBasis()
{
    if (lineCount() == 0)
        return;
    if (currentLine_ < 1 || currentLine_ > lineCount())
        currentLine_ = 1;
    curLine_ = currentLine_;
    priceBasis_ = esttables::nextPriceBasis(priceBasis_);
    // Closes the box at base price and opens it at the other two; at base price fillBoxesFrom may
    // open it again for a user-priced resource.
    priceBoxEnabled_ = priceBasis_ != 1;
    showUnitPrice();
    priceText_ = priceShown_ = num::format(line(curLine_).prices[size_t(priceBasis_ - 1)], 2);
}

EditorStep TableEditor::enterPrice()
{
    const int r = currentLine_;
    if (r < 1 || r > lineCount())
        return {};
    EditorLine& l = at(r);
    // A box left as it was shown keeps the line's price; an emptied one is
    // no price: refused, never stored as 0.
    const bool untouched = priceText_ == priceShown_;
    // The 0 for an untouched box is a placeholder that lets the refusal test pass; the branches
    // below never store it.
    const num::Typed read = untouched ? num::Typed{0.0, {}}
                                      : num::readTyped(priceText_, num::Field::amount(priceCaption(priceBasis_)));
    if (!read) {
        prompter_.message(read.refusal, Prompter::Buttons::Ok, Prompter::Icon::Warning);
        return {Focus::PriceBox};
    }
    const double typed = *read.value;
    if (untouched) {
        // Untouched: the line keeps its price; Enter only moves on.
    } else if (priceBasis_ == 1) {
        l.prices[0] = typed;
    } else if (l.offshore) {
        // Prices typed for an offshore line carry its factor.
        priceText_ = num::format(typed * offshore::factorOf(l.code), 2);
        // Read back from the formatted text, so the line holds exactly the two decimals the box
        // shows: 200 typed with a factor of 1.05 is stored as 210.00.
        l.prices[size_t(priceBasis_ - 1)] = num::val(priceText_);
    } else {
        l.prices[size_t(priceBasis_ - 1)] = rounding::cents(typed);
    }
    // A component's new price changes that of its mix line, which has to be current before the
    // totals are computed.
    if (l.isMixComponent())
        RepriceMixOf(lines_, r);
    Status priced = recompute();
    if (!priced.ok()) {
        report(priced);
        return {Focus::PriceBox};
    }
    if (curLine_ < 1 || curLine_ > lineCount())
        curLine_ = r;
    // Enter moves to the next line and fills the boxes from it; on the last line it stays there,
    // so prices can be typed down the column.
    clickLine(curLine_ < lineCount() ? curLine_ + 1 : curLine_);
    return {Focus::PriceBox};
}

// ----- Closing ------------------------------------------------------------------------------

SaveOutcome TableEditor::save(bool savePrices)
{
    SaveOutcome outcome;
    if (lineCount() == 0) {
        prompter_.message(QStringLiteral("工料机项目为0！"));
        return outcome;
    }
    head_.kindLetter = changedLinesLetter(head_.kindLetter, linesModified_);
    if (const std::optional<EditorStep> refused = headerRefused()) {
        outcome.focus = refused->focus;
        return outcome;
    }
    // The header boxes hold numbers their fields take: read once.
    const double unitQuantity = *num::readTyped(head_.unitQuantityText, unitQuantityField()).value;
    if (const std::optional<EmptyHeaderBox> empty = emptyHeaderBox(head_, unitQuantity)) {
        prompter_.message(empty->message);
        outcome.focus = empty->box == HeaderBox::Name           ? Focus::NameBox
                        : empty->box == HeaderBox::UnitQuantity ? Focus::UnitQuantityBox
                                                                : Focus::UnitBox;
        return outcome;
    }
    head_.unitQuantity = clampToInt16(unitQuantity);
    // Run before the header is built, so that the amounts saved below come from the lines and
    // header as they now stand.
    recompute();

    SavedHeader header = savedHeader(number_, head_, *num::readTyped(head_.coefficientText, coefficientField()).value,
                                     loadedQuantityText_, loadedQuantity_);
    head_.kindLetter = header.letter;
    header.amounts = pricing_.tables[size_t(tableIndex())].amounts();
    Status saved = SaveEditedTable(*sources_, open_, header, lines_, savePrices);
    if (!saved.ok()) {
        report(saved, QStringLiteral("估价表没有保存，结果文件保持原样。"));
        outcome.kind = SaveOutcome::Kind::Failed;
        return outcome;
    }
    // From here on cancel undoes nothing, even if the library write below fails, because the table
    // is already stored.
    tableSaved_ = true;
    pricing::TableTotals& record = pricing_.tables[size_t(tableIndex())];
    // The shared record takes over what was written, so code reading pricing_ sees the saved
    // number, name, quantity, letter and coefficient without loading the table again.
    record.gjbxh = qint16(number_);
    record.demc = header.name;
    record.degcl = rounding::cents(header.quantity); // as a load of the table gives it
    record.delx = head_.kindLetter;
    record.tzxs = header.coefficient;

    if (task_.entryFormOpen && tempItemMode_ != 0
        && prompter_.ask(QStringLiteral("是否将临时估价表保存到自编定额库？"), Prompter::Buttons::YesNo,
                         Prompter::Answer::No)
            == Prompter::Answer::Yes) {
        Result<int> quota = writeToLibrary();
        if (!quota.ok()) {
            report(quota.status(), QStringLiteral("估价表已保存，但没有写入自编定额库。"));
            // Failed covers this case too, though the table itself is stored; the message tells
            // the user so.
            outcome.kind = SaveOutcome::Kind::Failed;
            return outcome;
        }
        outcome.libraryQuota = *quota;
    }
    endOperation();
    outcome.kind = SaveOutcome::Kind::Saved;
    return outcome;
}

// The table as a self-compiled quota: every line that is neither a mix
// component nor without a code, with its consumption and bracket, per the
// table's unit quantity.
Result<int> TableEditor::writeToLibrary()
{
    if (!libraryWriter_)
        return Status::failure(QStringLiteral("写入自编定额库"), QStringLiteral("no library writer"))
            .withUserText(QStringLiteral("自编定额库不能写入。"));
    entry::SelfQuota quota;
    quota.name = head_.nameText;
    quota.unitQuantity = head_.unitQuantity;
    quota.unit = head_.unitText;
    for (const EditorLine& line : lines_) {
        // The mix line stands for its components. The test for an empty code also drops the blank
        // row that an add still running keeps at the end.
        if (line.isMixComponent() || line.code.trimmed().isEmpty())
            continue;
        quota.lines.push_back({line.code, line.consumption, line.bracketed, QString()});
    }
    return libraryWriter_(quota);
}

Status TableEditor::cancel()
{
    endOperation();
    // Nothing to undo after a save, nor when no table was ever loaded.
    if (tableSaved_ || !sources_)
        return Status::success();
    // A new table has been written to the project before it is edited, so giving it up means
    // deleting it there. A failure is shown here and also returned.
    if (origin_ == TableOrigin::New) {
        Status removed = entry::DiscardWrittenTable(sources_->project, pricing_, number_);
        if (!removed.ok())
            report(removed, QStringLiteral("新估价表没有删除。"));
        return removed;
    }
    // An existing table was not written, so only the shared totals need to go back to the loaded
    // amounts; the class totals are emptied, as they were last computed from the abandoned lines.
    pricing_.tables[size_t(tableIndex())].setAmounts(loadedTotals_);
    pricing_.classTotals = pricing::ClassTotals();
    return Status::success();
}

} // namespace editor
