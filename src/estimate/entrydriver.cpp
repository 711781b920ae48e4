/*
 * Carries one quota from its typed number to a written estimate table, with the shared EntryBuffer
 * holding the work in progress. lookup fills the header data, and for the two non-standard
 * libraries the lines too; DE_Proc then takes the quantity and settles the lines. A standard quota
 * stops there until confirmName, while the others go straight on to writeAndHandOver, which calls
 * the writer. lookupOk_ and linesLoaded_ gate these steps, so a step called too early is refused
 * with a message. open must have succeeded first, because the working methods dereference
 * sources_.
 */
#include "estimate/entrydriver.h"

#include "common/appsettings.h"
#include "common/database.h"
#include "common/errorreport.h"
#include "common/inputfilters.h"
#include "common/numtext.h"
#include "common/openproject.h"
#include "common/prompter.h"
#include "common/resourcecodes.h"
#include "common/rounding.h"
#include "common/taskstate.h"
#include "estimate/esttables.h"
#include "estimate/quotawriter.h"
#include "project/estimaterows.h"

#include <algorithm>
#include <functional>

namespace entry {

namespace {

const QString kNotFound = QStringLiteral("数据库中没有此定额号！");
const QString kBadNumber = QStringLiteral("定额号出错！");
const QString kNoQuota = QStringLiteral("请输入正确的定额号！");
const QString kNoQuantity = QStringLiteral("请输入工程量，然后按“回车”键");
num::Field quantityField()
{
    return num::Field::signedAmount(QStringLiteral("工程量"));
}
// The works quantity as typed, refused when it is no number or when it is 0
// as the table stores it (three decimals): a table of quantity 0 has no
// amount, and the fee run would refuse it later.
num::Typed readQuantity(const QString& text)
{
    num::Typed typed = num::readTyped(text, quantityField());
    if (typed) {
        if (QString refusal = esttables::quantityRefusal(*typed.value); !refusal.isEmpty())
            return num::Typed{std::nullopt, std::move(refusal)};
    }
    return typed;
}
const QString kBookUnreadable = QStringLiteral("定额库未能读取，请检查定额库文件或重新安装本程序。");
// The number box refuses any larger number.
constexpr int kLargestQuotaNo = 6300;

bool isWholeNumber(const QString& text)
{
    // The empty check is needed because all_of is true for an empty range. Signs, decimal points,
    // inner spaces and non-ASCII digits all fail, so "12.5" and "-3" are no quota numbers.
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
}

} // namespace

// Everything passed in is held by reference, so these objects must outlive the entry. sources_
// stays empty until open succeeds.
QuotaEntry::QuotaEntry(AppSettings& settings, OpenProject& open, TaskState& task, pricing::PricingState& pricing,
                       EntryBuffer& buffer, Prompter& prompter)
    : settings_(settings), open_(open), task_(task), pricing_(pricing), buffer_(buffer), prompter_(prompter)
{
}

// Built anew for each call, so the writer and the chapter rule see the present form state. It
// dereferences sources_ and may be called only between a successful open and close.
EntryContext QuotaEntry::context()
{
    return EntryContext{settings_, open_, task_.entryFormOpen, buffer_, *sources_, prompter_};
}

void QuotaEntry::reportFailure(const Status& failure, const QString& userText)
{
    showErrorMessage(prompter_, failure, userText);
}

// The buffer is reset before the files are opened, and entryFormOpen becomes true only once
// everything has succeeded. A caller that gets a failure must treat the entry as not open.
Status QuotaEntry::open(const QSqlDatabase& project)
{
    buffer_.openEntry();
    task_.allowDeactivate = false;
    Result<EntrySources> sources = EntrySources::open(settings_, open_, project);
    if (!sources.ok())
        return sources.status();
    sources_ = *sources;
    // The number is read through sources_, so sources_ has to be assigned first. If the reading
    // fails it is released again, which keeps isOpen() false.
    if (Status numbered = refreshTableNumber(); !numbered.ok()) {
        sources_.reset();
        return numbered;
    }
    lookupOk_ = false;
    linesLoaded_ = false;
    task_.entryFormOpen = true;
    return Status::success();
}

void QuotaEntry::setSource(QuotaSource source)
{
    // Choosing the current library again keeps the lookup; only a real change drops it and makes
    // DE_Proc refuse the quantity.
    if (source != buffer_.source) {
        lookupOk_ = false;
        linesLoaded_ = false;
        lookedUpLines_.clear();
    }
    buffer_.source = source;
}

Status QuotaEntry::refreshTableNumber()
{
    Result<int> next = esttables::nextTableNumber(sources_->project);
    if (!next.ok())
        return next.status();
    // A full project shows the number past the last, which the lookup refuses.
    buffer_.curItemNo = static_cast<qint16>(*next == 0 ? kMaxTables + 1 : *next);
    return Status::success();
}

// Releasing sources_ makes isOpen() false. Nothing that reads a book or the project may be called
// after this until the next open.
void QuotaEntry::close()
{
    task_.entryFormOpen = false;
    task_.curTask = 0;
    sources_.reset();
}

// The previous quota is wiped before the text is even examined, and lookupOk_ is set again only on
// the last lines. Every early return therefore leaves an entry that DE_Proc and confirmName
// refuse, whatever the buffer holds by then.
LookupOutcome QuotaEntry::lookup(const QString& numberText)
{
    LookupOutcome out;
    buffer_.clearForLookup();
    // Table numbers count from 1 and the array from 0. The range check matters because a full
    // project carries the number kMaxTables + 1 here.
    const int index = buffer_.curItemNo - 1;
    if (index >= 0 && index < pricing::kTableEntries)
        pricing_.tables[static_cast<size_t>(index)].setAmounts({});
    lookupOk_ = false;
    linesLoaded_ = false;
    lookedUpLines_.clear();

    // Normalised first, since isWholeNumber accepts ASCII digits only.
    const QString text = num::asciiNumberText(numberText).trimmed();
    if (text.isEmpty())
        return out;
    // From here on the text is not empty, so the outcome is Refused unless a later branch names
    // another kind.
    out.kind = LookupOutcome::Kind::Refused;
    if (buffer_.curItemNo > kMaxTables) {
        prompter_.beep();
        prompter_.message(QStringLiteral("一个工程最多%1个估价表，不能再输入定额！").arg(kMaxTables));
        return out;
    }
    // 6300 passes and 6301 is refused. 0 passes as well and is left to the book's own existence
    // check.
    if (!isWholeNumber(text) || text.toInt() > kLargestQuotaNo) {
        prompter_.beep();
        prompter_.message(kBadNumber);
        return out;
    }
    const int number = text.toInt();
    const QuotaBook& book = sources_->books.book(buffer_.source);

    Result<bool> exists = book.exists(number);
    if (!exists.ok()) {
        reportFailure(exists.status(), kBookUnreadable);
        out.kind = LookupOutcome::Kind::Failed;
        return out;
    }
    if (!*exists) {
        prompter_.beep();
        prompter_.message(kNotFound, Prompter::Buttons::Ok);
        out.kind = LookupOutcome::Kind::NotFound;
        // Only a self-compiled number is wiped from the box; for the other libraries the typed
        // number stays there to be corrected.
        out.clearNumberBox = buffer_.source == QuotaSource::SelfCompiled;
        return out;
    }
    // A number that exists but has no header row is turned into a failure below, so that it takes
    // the same reporting path as a read error and the header can be dereferenced afterwards.
    Result<std::optional<QuotaHeader>> header = book.header(number);
    if (header.ok() && !header->has_value())
        header = Status::failure(QStringLiteral("读定额库 ") + quotaBookFile(buffer_.source),
                                 QStringLiteral("定额 %1 没有名称和单位").arg(number));
    if (!header.ok()) {
        reportFailure(header.status(), kBookUnreadable);
        out.kind = LookupOutcome::Kind::Failed;
        return out;
    }
    const QuotaHeader& h = **header;

    // For a standard quota only the work content is read now; its lines wait for
    // LoadQuotaResources, once the quantity is confirmed. The other libraries have their lines
    // read at once.
    if (buffer_.source == QuotaSource::Standard) {
        Result<std::optional<QString>> content = book.sectionText(h);
        if (!content.ok()) {
            reportFailure(content.status(), kBookUnreadable);
            out.kind = LookupOutcome::Kind::Failed;
            return out;
        }
        if (content->has_value())
            out.infoLines << QStringLiteral("工程内容：") + **content;
    } else {
        const int maxLines = buffer_.source == QuotaSource::SelfCompiled ? kSelfLines : kBookLines;
        Result<std::vector<QuotaLine>> lines = book.lines(number, maxLines);
        if (!lines.ok()) {
            reportFailure(lines.status(), kBookUnreadable);
            out.kind = LookupOutcome::Kind::Failed;
            return out;
        }
        // This untouched copy outlives the buffer's lines, which the reference rules change.
        // DE_Proc refills the buffer from it at each run.
        lookedUpLines_ = *lines;
        for (size_t k = 0; k < lookedUpLines_.size(); ++k) {
            buffer_.setCode(static_cast<int>(k) + 1, lookedUpLines_[k].code);
            buffer_.setCoef(static_cast<int>(k) + 1, lookedUpLines_[k].consumption);
        }
        buffer_.setCount(static_cast<int>(lookedUpLines_.size()));
    }
    // Every lookup sets the source letter, so that a standard quota never
    // carries the letter of another library's quota looked up before it.
    buffer_.quotaKindLetter = sourceLetter(buffer_.source);
    // The narrowing cannot lose digits: the number is at most kLargestQuotaNo, 6300, which fits in
    // 16 bits.
    buffer_.curQuotaNo = static_cast<qint16>(number);
    buffer_.curItemName = h.name.trimmed();
    buffer_.curItemUnit = h.unit;
    // Kept apart because the rules append notes to curItemName; DE_Proc starts again from this
    // name.
    baseName_ = buffer_.curItemName;

    // A unit quantity missing from the book counts as 0. The buffer takes it as a whole number,
    // while the information list shows the value before that conversion.
    const double unitQty = h.unitQty.isNull() ? 0 : h.unitQty.toDouble();
    buffer_.curTableUnitQty = static_cast<qint16>(num::toInt(unitQty));
    out.kind = LookupOutcome::Kind::Found;
    out.name = h.name;
    out.unitLabel = QStringLiteral("工程量（") + h.unit + QStringLiteral("）");
    out.infoLines << QStringLiteral("定额单位：") + num::numberText(unitQty) + h.unit;
    lookupOk_ = true;
    return out;
}

// Refills the buffer from the standard book, whatever source is set, and then runs the chapter
// rule on the result. Only a failed reading makes it fail. A rule that fails is reported here and
// remembered in ruleFailed_, which DE_Proc passes on to the window, and the loaded lines stay.
Status QuotaEntry::LoadQuotaResources(int quotaNo)
{
    buffer_.clearLines();
    Result<std::vector<QuotaLine>> lines = sources_->books.standard.lines(quotaNo, kBookLines);
    if (!lines.ok())
        return lines.status();
    int k = 0;
    for (const QuotaLine& line : *lines) {
        ++k;
        QString code = line.code;
        // Offshore works tow with the 441 kW tug in place of the 294 kW one.
        if (open_.offshoreWorks && code == codes::smallTug)
            code = codes::largeTug;
        // The code is stored after the tug has been swapped, so whatever later prices the line by
        // its code sees the substitute. The consumption is the book's, unchanged.
        buffer_.setCode(k, code);
        buffer_.setCoef(k, line.consumption);
    }
    buffer_.setCount(k);

    ruleFailed_ = false;
    // Chapter 0 means that no rule applies, and the callback may not be installed yet; in both
    // cases the lines stay as the book gives them. The lines and their count are complete before
    // the rule is called.
    const int chapter = QuotaChapter(quotaNo);
    if (chapter != 0 && chapterAdjustment_) {
        Status adjusted = chapterAdjustment_(chapter, context());
        if (!adjusted.ok()) {
            ruleFailed_ = true;
            reportFailure(adjusted, QStringLiteral("本章的定额调整未能完成，请检查估价表的工料机。"));
        }
    }
    return Status::success();
}

// Adjusts the lines of a few reference quotas according to the user's answers; a number without a
// case passes unchanged. The changes add to what the buffer holds, so it must start from freshly
// restored lines, which DE_Proc provides. Yes/no questions propose No, so the generator line needs
// a deliberate Yes.
Status QuotaEntry::applyReferenceRules()
{
    const auto ask = [this](const QString& question) {
        return prompter_.ask(question, Prompter::Buttons::YesNo, Prompter::Answer::No)
            == Prompter::Answer::Yes;
    };
    // An input box's answer read by its field (an answer the field refuses
    // is named and asked again); an empty answer (Cancel) keeps the proposed
    // value, so that cancelling changes nothing.
    const auto inputValue = [this](const QString& prompt, const QString& proposed, const num::Field& field) {
        const std::optional<double> answer = inputfilters::askTyped(prompter_, prompt, QString(), proposed, field);
        return answer ? *answer : num::val(proposed);
    };
    // A rule computed from a typed value, on a copy of the lines: one that
    // leaves a consumption below nothing (or past what it holds) is named and
    // its value asked again.
    const auto changeFromInput = [this](const std::function<void(EntryBuffer&)>& change) {
        // The question is asked inside `change`, so each pass asks again and works on a new copy.
        // buffer_ is replaced only after the check, which means a refused value leaves no
        // half-made change behind.
        for (;;) {
            EntryBuffer copy = buffer_;
            change(copy);
            const Status checked = checkAdjustedLines(buffer_, copy, buffer_.count());
            if (checked.ok()) {
                buffer_ = std::move(copy);
                return;
            }
            prompter_.message(checked.userText(), Prompter::Buttons::Ok, Prompter::Icon::Warning);
        }
    };
    const QString selfPower = QStringLiteral("是否自行发电？");
    const QString selfPowerNote = QStringLiteral(",自行发电");
    const QString cementPrompt = QStringLiteral("输入每方加固体中水泥量（kg）:");
    const num::Field cement = num::Field::amount(QStringLiteral("每方加固体中水泥量"));

    const auto appendGenerator = [&](const char* code, double coef) -> Status {
        Status appended = buffer_.appendLine(QString::fromLatin1(code), coef);
        // The name gets its note only when the line was really appended, so name and lines agree.
        if (appended.ok())
            buffer_.appendNote(selfPowerNote);
        return appended;
    };

    // The generator cases differ only in the machine code and its consumption, such as 0.53 for
    // quotas 4 and 5 or 0.83 for quota 9.
    switch (buffer_.curQuotaNo) {
    case 4:
        return ask(selfPower) ? appendGenerator("70-  7- 6", 0.53) : Status::success();
    case 5:
        return ask(selfPower) ? appendGenerator("70-  7- 8", 0.53) : Status::success();
    case 9:
        return ask(selfPower) ? appendGenerator("70-  7- 8", 0.83) : Status::success();
    case 99:
        return ask(selfPower) ? appendGenerator("70-  7- 5", 0.7) : Status::success();
    case 101:
        return ask(selfPower) ? appendGenerator("70-  7- 5", 0.5) : Status::success();
    case 98: {
        changeFromInput([&](EntryBuffer& b) {
            const double k = rounding::mills((inputValue(cementPrompt, QStringLiteral("200"), cement) - 200) / 10);
            b.setCoef(2, b.coef(2) + rounding::mills(0.121 * k));
            b.setCoef(3, b.coef(3) + rounding::mills(10 * k));
        });
        return Status::success();
    }
    case 102: {
        changeFromInput([&](EntryBuffer& b) {
            const double k = rounding::mills((inputValue(cementPrompt, QStringLiteral("200"), cement) - 200) / 10);
            b.setCoef(2, b.coef(2) + rounding::mills(0.11 * k));
        });
        return ask(selfPower) ? appendGenerator("70-  7- 5", 0.55) : Status::success();
    }
    case 106: {
        // Any distance under 1 km counts as 1, which keeps the extra distance from going negative.
        double d = inputValue(QStringLiteral("输入运距（km）:"), QStringLiteral("1"), num::Field::distance(QStringLiteral("运距")));
        if (d < 1)
            d = 1;
        // Whole kilometres beyond the first.
        const QString e = num::format(d - 1, 0);
        // Read back from the formatted text, so the consumption uses exactly the figure that the
        // note shows. For 4 km the text is "3", and each of the two lines gets 3 * 0.03 = 0.09.
        const double beyond = num::val(e);
        Status appended = buffer_.appendLine(buffer_.code(16), beyond * 0.03);
        if (appended.ok())
            appended = buffer_.appendLine(buffer_.code(17), beyond * 0.03);
        if (!appended.ok())
            return appended;
        buffer_.appendNote(QStringLiteral(",运距:") + e + QStringLiteral("km"));
        return Status::success();
    }
    default:
        return Status::success();
    }
}

EntryStep QuotaEntry::DE_Proc(const QString& quantityText)
{
    EntryStep step;
    // The fee result and the resource analysis go stale whatever follows.
    Status stale = sources_->markResultsStale(open_);
    // Reported, but the entry goes on: a failure to mark the results does not stop the table from
    // being entered.
    if (!stale.ok())
        reportFailure(stale, QStringLiteral("取费和分析状态未能写入工程文件，输出报表前请重新取费和分析。"));

    if (quantityText.trimmed().isEmpty())
        return step;
    if (!lookupOk_) {
        prompter_.message(kNoQuota);
        step.kind = EntryStep::Kind::Refused;
        return step;
    }
    const num::Typed typed = readQuantity(quantityText);
    if (!typed) {
        prompter_.message(typed.refusal, Prompter::Buttons::Ok, Prompter::Icon::Warning);
        step.kind = EntryStep::Kind::Refused;
        return step;
    }
    // Taken only after the refusal check, and put into the buffer before the lines are loaded,
    // because the chapter rule receives that buffer through context().
    const double quantity = *typed.value;
    buffer_.curItemQty = quantity;
    task_.allowDeactivate = true;
    // Every run starts from the quota's own name: the notes of the rules are
    // those of this run only.
    buffer_.curItemName = baseName_;

    if (buffer_.source == QuotaSource::Standard) {
        Status loaded = LoadQuotaResources(buffer_.curQuotaNo);
        if (!loaded.ok()) {
            // An earlier confirmation may have left this true. Without the reset, confirmName
            // would write whatever the failed loading left in the buffer.
            linesLoaded_ = false;
            reportFailure(loaded, kBookUnreadable);
            step.kind = EntryStep::Kind::Failed;
            return step;
        }
        linesLoaded_ = true;
        step.kind = EntryStep::Kind::LinesLoaded;
        step.ruleFailed = ruleFailed_;
        return step;
    }

    // The other libraries: the lines as looked up (again, when an earlier
    // attempt to write failed), the reference rules, then the table.
    buffer_.clearLines();
    // Refilling from the looked-up copy drops what an earlier run appended or changed. Quota 4
    // confirmed twice with Yes thus ends with one generator line, not two.
    for (size_t k = 0; k < lookedUpLines_.size(); ++k) {
        buffer_.setCode(static_cast<int>(k) + 1, lookedUpLines_[k].code);
        buffer_.setCoef(static_cast<int>(k) + 1, lookedUpLines_[k].consumption);
    }
    buffer_.setCount(static_cast<int>(lookedUpLines_.size()));
    if (buffer_.source == QuotaSource::Reference) {
        Status ruled = applyReferenceRules();
        if (!ruled.ok()) {
            reportFailure(ruled, QStringLiteral("参考定额的调整未能完成，估价表未写入。"));
            step.kind = EntryStep::Kind::Failed;
            return step;
        }
    }
    // Set before the writing, so that after a cancelled price or a failed write confirmName can
    // try again with the adjusted lines, without repeating the rules' questions.
    linesLoaded_ = true;
    return writeAndHandOver(quantityText);
}

EntryStep QuotaEntry::confirmName(const QString& numberText, const QString& quantityText)
{
    EntryStep step;
    if (numberText.trimmed().isEmpty())
        return step;
    step.kind = EntryStep::Kind::Refused;
    if (!lookupOk_) {
        prompter_.message(kNoQuota);
        return step;
    }
    // For a standard quota this becomes true only in DE_Proc. A failed chapter rule does not clear
    // it, so the user can still write the table after the report.
    if (!linesLoaded_) {
        prompter_.message(kNoQuantity);
        return step;
    }
    return writeAndHandOver(quantityText);
}

// The last step of both roads. The quantity box is read again because its text may have changed
// since DE_Proc, and this reading is the one handed to the writer.
EntryStep QuotaEntry::writeAndHandOver(const QString& quantityText)
{
    EntryStep step;
    const num::Typed quantity = readQuantity(quantityText);
    if (!quantity) {
        prompter_.message(quantity.refusal, Prompter::Buttons::Ok, Prompter::Icon::Warning);
        step.kind = EntryStep::Kind::Refused;
        return step;
    }
    Status written = WriteQuotaItem(context(), pricing_, *quantity.value);
    // Must be tested before the general failure: a cancellation is also a status that is not ok,
    // and would otherwise be reported as an error.
    if (IsPriceInputCancelled(written)) {
        // The user's own choice, not a fault: said plainly, and the quota can
        // be entered again (its prices are asked again).
        prompter_.message(written.userText(), Prompter::Buttons::Ok, Prompter::Icon::Information);
        step.kind = EntryStep::Kind::Refused;
        return step;
    }
    if (!written.ok()) {
        reportFailure(written, QStringLiteral("估价表未写入工程文件。"));
        step.kind = EntryStep::Kind::Failed;
        return step;
    }
    // In mode 2 the buffer is not advanced here. curItemNo still names the written table, which
    // discardWrittenTable needs if the editor is cancelled.
    if (settings_.entryEditMode == 2) {
        step.kind = EntryStep::Kind::Written;
        step.table = buffer_.curItemNo;
        step.editorWanted = true;
        return step;
    }
    return NextItemEntry();
}

// Runs after the table is in the file, so a failure to read it back is only reported: the step
// stays Written and the list item is built with empty texts. The table's own number also serves as
// the count shown.
EntryStep QuotaEntry::NextItemEntry()
{
    EntryStep step;
    step.kind = EntryStep::Kind::Written;
    step.table = buffer_.curItemNo;
    Result<std::optional<estrows::TableRow>> row = estrows::Store(sources_->project)
                                                       .table(buffer_.curItemNo, estrows::TableCol::demc | estrows::TableCol::delx,
                                                              QStringLiteral("读估价表"));
    QString demc;
    QString delx;
    if (!row.ok())
        reportFailure(row.status(), QStringLiteral("新估价表未能读出，请返回主菜单后重新打开工程。"));
    else if (*row) {
        demc = (*row)->demc;
        delx = (*row)->delx;
    }
    step.listItem = esttables::listRowText(buffer_.curItemNo, delx, demc);
    step.tableCountText = QStringLiteral("分部分项工程数：") + QString::number(buffer_.curItemNo);
    // Has to come last, since the lines above still need curItemNo to be the number of the written
    // table.
    prepareNextEntry();
    return step;
}

// Clearing both flags makes the next quantity or name refused until a new number has been looked
// up.
void QuotaEntry::prepareNextEntry()
{
    buffer_.startNextEntry();
    lookupOk_ = false;
    linesLoaded_ = false;
    lookedUpLines_.clear();
    task_.entryFormOpen = true;
}

// Call it while curItemNo still names the table just written, so before prepareNextEntry. The
// number is left as it is and the next quota takes it; the source letter is blanked only when the
// removal succeeded.
Status QuotaEntry::discardWrittenTable()
{
    Status status = DiscardWrittenTable(sources_->project, pricing_, buffer_.curItemNo);
    if (status.ok())
        buffer_.quotaKindLetter = QStringLiteral(" ");
    return status;
}

} // namespace entry
