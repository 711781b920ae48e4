/*
 * Holds the state behind a form for a concrete mix: reads a mix and its choice lists from
 * databases, turns them into box texts, keeps the cement in step with water, ratio, slump and
 * sand, and builds the record to save. A form starts from readSource, whose result the constructor
 * hands to load; edits then arrive through setText, the select methods and the confirm methods.
 * The cement shown is derived from base_, the amount before the slump and sand factors, and
 * appliedSlump_ and appliedSand_ record which factors it now carries. creationSave runs the input
 * checks before it collects anything.
 */
#include "libraries/mixform.h"

#include "common/numtext.h"
#include "common/resourcecodes.h"
#include "common/rounding.h"
#include "libraries/mixratio.h"

namespace mixlib {

namespace {

// A null quantity gives an empty text, so an unset amount stays distinguishable from a stored 0.
QString quantityText(const QVariant& value)
{
    return value.isNull() ? QString() : num::format(num::val(value.toString()), 3);
}

} // namespace

// Gathers all a form needs before one is built, and stops at the first read that fails. A missing
// row or change record is not a failure: the optional stays empty and load falls back to the
// family's defaults.
Result<MixForm::Source> MixForm::readSource(const QSqlDatabase& hnt, const QSqlDatabase& basePrice,
                                            const QSqlDatabase& suppLib, const QString& code)
{
    Source source;
    source.family = familyOfCode(code);
    // load and the save dereference the family without a test, so a code without one must end
    // here.
    if (!source.family)
        return Status::failure(QStringLiteral("读配合比库 hntsj.mdb"), QStringLiteral("%1 is no concrete code").arg(code));
    source.code = code;
    Result<std::optional<MixRow>> row = readMixRow(hnt, code);
    if (!row.ok())
        return row.status();
    source.row = std::move(*row);
    Result<std::optional<StoredChangeRecord>> record =
        changeRecordOf(hnt, code, QStringLiteral("读配合比库 hntsj.mdb"));
    if (!record.ok())
        return record.status();
    if (*record)
        source.record = ChangeRecordRead{(*record)->firstRatio, (*record)->firstCement, (*record)->slump,
                                         (*record)->fineSand};
    Result<ChoiceLists> lists =
        readChoiceLists(basePrice, source.family->stone, source.row ? &*source.row : nullptr);
    if (!lists.ok())
        return lists.status();
    source.lists = std::move(*lists);
    for (int rowNumber = 1; rowNumber <= kAdmixtureRows; ++rowNumber) {
        QString& caption = source.captions[static_cast<size_t>(rowNumber - 1)];
        // The design caption stands unless the row has a real code in this admixture slot; then
        // the component's own caption replaces it.
        caption = designCaption(rowNumber);
        if (!source.row)
            continue;
        const QString slotCode = source.row->slotCode(source.family->firstAdmixtureSlot + rowNumber - 1);
        if (noResource(slotCode))
            continue;
        Result<QString> shown = componentCaption(basePrice, suppLib, slotCode);
        if (!shown.ok())
            return shown.status();
        caption = *shown;
    }
    return source;
}

MixForm::MixForm(Kind kind, int mode, Source source) : kind_(kind), mode_(mode), source_(std::move(source))
{
    load();
}

// Fills the boxes in a fixed order: defaults, then the row's values, then the shown_ snapshot,
// then the cement base. Later steps read what earlier ones set, so they can't be swapped freely.
void MixForm::load()
{
    loaded_ = false;
    const ListEntry& fam = *source_.family;
    for (int box = 1; box <= kBoxes; ++box) {
        text_[static_cast<size_t>(box)] = box == Name ? QString() : QStringLiteral("0");
        enabled_[static_cast<size_t>(box)] = true;
    }
    stored_.fill(std::nullopt);
    // A negative slot number means the family has no such component, so its box is disabled and no
    // quantity is read for it.
    enabled_[Naphtha] = fam.naphthaSlot >= 0;
    enabled_[Air] = fam.airSlot >= 0;
    slotCodes_.fill(QString());
    text_[Slump] = source_.record ? source_.record->slump : QString::fromLatin1(fam.defaultSlump);
    if (const std::optional<MixRow>& row = source_.row) {
        text_[Strength] = row->strength.toString();
        // A null or empty frost grade leaves the default "0" in the box.
        if (!row->frost.isNull() && !row->frost.toString().isEmpty())
            text_[Frost] = row->frost.toString();
        text_[Ratio] = row->ratio.isNull() ? QString() : num::generalText(num::val(row->ratio.toString()));
        // A quantity is shown to three decimals and kept as stored.
        auto quantity = [this](int box, const QVariant& value) {
            text_[static_cast<size_t>(box)] = quantityText(value);
            if (!value.isNull())
                stored_[static_cast<size_t>(box)] = num::val(value.toString());
        };
        // Relies on four boxes numbered in a row from Cement, in the same order as slots 0 to 3.
        for (int slot = 0; slot < 4; ++slot)
            quantity(Cement + slot, row->quantities[static_cast<size_t>(slot)]);
        if (fam.naphthaSlot >= 0)
            quantity(Naphtha, row->quantities[static_cast<size_t>(fam.naphthaSlot)]);
        if (fam.airSlot >= 0)
            quantity(Air, row->quantities[static_cast<size_t>(fam.airSlot)]);
        for (int n = 1; n <= kAdmixtureRows; ++n) {
            const auto box = static_cast<size_t>(FirstAdmixture + n - 1);
            stored_[box] = row->quantity(admixtureSlot(n));
            text_[box] = num::format(*stored_[box], 3);
        }
        for (int slot = 0; slot < row->usedSlots; ++slot)
            slotCodes_[static_cast<size_t>(slot)] = row->slotCode(slot);
    }
    // number() compares against this snapshot to tell whether a box was edited, so it must be
    // taken after the last text is written.
    for (int box = 1; box <= kBoxes; ++box)
        shown_[static_cast<size_t>(box)] = text_[static_cast<size_t>(box)];
    // The cement as loaded stands for the slump and sand it was loaded with.
    appliedSlump_ = text_[Slump];
    // slotCode(2) answers from the sand list, or from slotCodes_ when nothing is chosen there, so
    // both must be filled by now.
    appliedSand_ = slotCode(2);
    // A change record gives the base directly. Otherwise the factors are divided out of the loaded
    // cement: 318 with fine sand and a slump factor of 1 gives 318 / 1.06 = 300. appliedFactors()
    // needs the two applied values set just above.
    base_ = source_.record ? num::val(source_.record->firstCement.toString())
                           : num::val(text_[Cement]) / appliedFactors();
    loaded_ = true;
}

Result<MixForm> MixForm::openCreation(const QSqlDatabase& hnt, const QSqlDatabase& basePrice,
                                      const QSqlDatabase& suppLib, const QString& workDir, int mode,
                                      const QString& code)
{
    // Starting by family cuts the code to its first six characters; the other modes look up the
    // full code, so its row can fill the form.
    const QString start = mode == NewByFamily ? code.left(6) : code;
    Result<Source> source = readSource(hnt, basePrice, suppLib, start);
    if (!source.ok())
        return source.status();
    Result<QString> newCode = newMixCode(hnt, workDir, start.left(6));
    if (!newCode.ok())
        return newCode.status();
    MixForm form(Kind::Creation, mode, std::move(*source));
    form.newCode_ = *newCode;
    if (mode == NewByFamily)
        form.text_[Name] = QString::fromUtf8(form.family().caption) + QLatin1Char(' ');
    else if (form.row())
        form.text_[Name] = nameBoxText(form.row()->name.toString(), true);
    return form;
}

QString MixForm::text(int box) const
{
    return box >= 1 && box <= kBoxes ? text_[static_cast<size_t>(box)] : QString();
}

// Stores the text as typed, without checking it; the confirm and save methods do that. A typed
// cement also resets base_, so that a later slump or sand change scales the user's figure and not
// the former one. An unknown box is ignored.
QString MixForm::setText(int box, const QString& text)
{
    if (box < 1 || box > kBoxes)
        return text;
    const QString& kept = text;
    text_[static_cast<size_t>(box)] = kept;
    if (loaded_ && box == Cement)
        base_ = num::val(kept) / appliedFactors();
    return kept;
}

// Returns the full stored value while the text is still the one shown, and parses the text
// otherwise. A stored 0.12345 shown as 0.123 thus counts as 0.12345 until the box is edited, and
// opening and saving loses no decimals.
double MixForm::number(int box) const
{
    if (box < 1 || box > kBoxes)
        return 0;
    const auto b = static_cast<size_t>(box);
    if (stored_[b] && text_[b] == shown_[b])
        return *stored_[b];
    return num::val(text_[b]);
}

// Sets text, snapshot and value together, so number() returns the exact value behind a rounded
// text. base_ is not touched, even for Cement.
void MixForm::showStored(int box, double value, const QString& text)
{
    if (box < 1 || box > kBoxes)
        return;
    const auto b = static_cast<size_t>(box);
    text_[b] = text;
    shown_[b] = text;
    stored_[b] = value;
}

bool MixForm::boxEnabled(int box) const
{
    return box >= 1 && box <= kBoxes && enabled_[static_cast<size_t>(box)];
}

void MixForm::setBoxEnabled(int box, bool enabled)
{
    if (box >= 1 && box <= kBoxes)
        enabled_[static_cast<size_t>(box)] = enabled;
}

// Only View mode locks boxes, and only these five; the quantity boxes stay open there.
bool MixForm::locked(int box) const
{
    if (mode_ != View)
        return false;
    return box == Name || box == Strength || box == Frost || box == Ratio || box == Slump;
}

// Says which box gets the focus after Enter and what the caller must run first. A focus of 0 means
// no move.
MixForm::EnterStep MixForm::enter(int box) const
{
    EnterStep step;
    int target = 0;
    if (box == Strength)
        target = Frost;
    else if (box == Frost)
        target = kind_ == Kind::Editor ? Ratio : 0;
    else if (box == Ratio) {
        step.action = kind_ == Kind::Editor ? EnterAction::AskRatio : EnterAction::Ratio;
        target = Slump;
    } else if (box == Slump) {
        step.action = EnterAction::Slump;
        target = Cement;
    } else if (box >= Cement && box < LastAdmixture)
        target = box + 1;
    // Target 0 is out of range for boxEnabled and so yields 0. A disabled target also yields 0;
    // the box after it is not tried.
    step.focus = boxEnabled(target) ? target : 0;
    return step;
}

void MixForm::selectCement(int index)
{
    if (index >= 0 && index < static_cast<int>(lists().cements.size()))
        source_.lists.cement = index;
}

void MixForm::selectStone(int index)
{
    if (index >= 0 && index < static_cast<int>(lists().stones.size()))
        source_.lists.stone = index;
}

Status MixForm::selectSand(int index)
{
    if (index < 0 || index >= static_cast<int>(lists().sands.size()))
        return Status::success();
    const int before = source_.lists.sand;
    // The choice is set before the check because slotCode(2) reads the sand through it; before
    // allows the step back.
    source_.lists.sand = index;
    // Only the fine sand carries a factor: a change between the two ordinary
    // sands leaves the cement as it stands (a ratio adjusted in the library
    // included); a change to or from the fine sand recomputes it.
    const QString sand = slotCode(2);
    if ((sand == kFineSandCode) == (appliedSand_ == kFineSandCode)) {
        appliedSand_ = sand;
        return Status::success();
    }
    // Refused, the choice goes back to the sand the cement stands for, so
    // that a save never writes one sand with another sand's cement.
    refusedBox_ = -1;
    if (Status usable = checkSlump(); !usable) {
        source_.lists.sand = before;
        refusedBox_ = Slump;
        return usable;
    }
    recompute();
    return Status::success();
}

QString MixForm::stoneText() const
{
    const ChoiceLists& l = lists();
    return l.stone >= 0 && l.stone < static_cast<int>(l.stones.size()) ? l.stones[static_cast<size_t>(l.stone)].text
                                                                        : QString();
}

// The combined factor contained in the cement now shown, taken from the applied slump and sand and
// not from the boxes, which may have changed since.
double MixForm::appliedFactors() const
{
    const double factor = slumpFactor(prefix(), appliedSlump_) * (appliedSand_ == kFineSandCode ? 1.06 : 1.0);
    // load and setText divide by this result, so a factor of zero or less is replaced by 1.
    return factor > 0 ? factor : 1.0;
}

// Works from base_ and never from the cement shown, so repeated changes of slump or sand don't
// multiply up. Callers check the slump first, as its text is used here as it stands.
void MixForm::recompute()
{
    const QString sand = slotCode(2);
    text_[Cement] = num::format(cementFromBase(prefix(), base_, text_[Slump], sand == kFineSandCode), 3);
    appliedSlump_ = text_[Slump];
    appliedSand_ = sand;
}

// Derives a new base from water and ratio, then applies the slump and sand factors. On refusal
// refusedBox_ names the box at fault, and the base is kept.
Status MixForm::confirmRatio()
{
    const QString operation = QStringLiteral("计算水泥用量");
    refusedBox_ = -1;
    // The water and the ratio as typed: a text that is no number is named,
    // never read by its leading digits.
    for (const auto& [box, what] : {std::pair{Water, "水"}, std::pair{Ratio, "水灰比"}}) {
        const auto b = static_cast<size_t>(box);
        // An untouched box is skipped because number() will use its stored value, not its text.
        if (stored_[b] && text_[b] == shown_[b])
            continue;
        if (const num::Typed typed = num::readTyped(text_[b], num::Field::amount(QString::fromUtf8(what)).orEmpty(0));
            !typed) {
            refusedBox_ = box;
            return Status::failure(operation, QStringLiteral("box %1 '%2'").arg(box).arg(text_[b]))
                .withUserText(typed.refusal);
        }
    }
    const double water = number(Water);
    const double ratio = number(Ratio);
    Status outcome;
    if (water == 0)
        outcome = Status::failure(operation, QStringLiteral("water 0")).withUserText(QStringLiteral("水消耗量为0！"));
    else
        outcome = checkRatio(ratio);
    // With water or ratio refused, a changed slump is still applied to the old base. confirmSlump
    // sets refusedBox_ itself, so the box is named after that call.
    if (!outcome) {
        (void)confirmSlump();
        refusedBox_ = water == 0 ? Water : Ratio;
        return outcome;
    }
    // Must come before base_ changes, or a refused slump would leave a new base beside the old
    // cement.
    if (Status usable = checkSlump(); !usable) {
        refusedBox_ = Slump;
        return usable;
    }
    // Water 180 at ratio 0.45 gives 400 * 1.01 = 404 as the base. Both zero water and a ratio
    // checkRatio refuses have returned by now.
    base_ = rounding::mills(water / ratio * 1.01);
    recompute();
    return outcome;
}

// Only the start of the text has to be a number, so a range such as "140-160" passes, while an
// empty text, "abc" or "-5" is refused.
Status MixForm::checkSlump() const
{
    const QString text = num::asciiNumberText(text_[Slump]).trimmed();
    const bool leadingNumber = !text.isEmpty()
        && (text.at(0).isDigit() || (text.size() > 1 && text.at(0) == QLatin1Char('.') && text.at(1).isDigit()));
    if (leadingNumber)
        return Status::success();
    // The number rule's own wording for an empty box or one without a number;
    // a signed zero, which the rule reads as 0, is no slump either.
    const num::Typed refused = num::readTyped(text, num::Field::amount(QStringLiteral("塌落度")));
    return Status::failure(QStringLiteral("计算水泥用量"), QStringLiteral("slump '%1' is no number").arg(text_[Slump]))
        .withUserText(refused ? QStringLiteral("塌落度不是数字，请重新输入！") : refused.refusal);
}

Status MixForm::confirmSlump()
{
    // A slump of 0 read from an empty box would lower the cement of a
    // semi-dry or pumped mix without a word.
    refusedBox_ = -1;
    if (Status usable = checkSlump(); !usable) {
        refusedBox_ = Slump;
        return usable;
    }
    // Compares factors, not texts: a new slump with the same factor keeps the cement, including
    // one typed by hand. appliedSlump_ may then hold the older text, which gives the same factor.
    if (slumpFactor(prefix(), text_[Slump]) == slumpFactor(prefix(), appliedSlump_) && slotCode(2) == appliedSand_)
        return Status::success();
    recompute();
    return Status::success();
}

// Only the reference is rounded; the text counts with all its digits.
bool MixForm::ratioDiffers(const QString& ratioText, double reference)
{
    return num::val(ratioText) != rounding::cents(reference);
}

// Slots 0 to 2 follow the choice in the lists and fall back to the loaded code when nothing valid
// is chosen. Other slots come from slotCodes_, and a slot out of range gives an empty code.
QString MixForm::slotCode(int slot) const
{
    const ChoiceLists& l = lists();
    auto listed = [&](const std::vector<Choice>& list, int index) {
        return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)].code
                                                                    : slotCodes_[static_cast<size_t>(slot)];
    };
    switch (slot) {
    case 0: return listed(l.cements, l.cement);
    case 1: return listed(l.stones, l.stone);
    case 2: return listed(l.sands, l.sand);
    default: break;
    }
    return slot >= 0 && slot < kSlotCount ? slotCodes_[static_cast<size_t>(slot)] : QString();
}

QString MixForm::caption(int row) const
{
    return row >= 1 && row <= kAdmixtureRows ? source_.captions[static_cast<size_t>(row - 1)] : QString();
}

// Code and caption change together, and the quantity box stays as it is. An empty code is ignored,
// so a pick can't clear a row.
void MixForm::pick(int row, const SlotPick& choice)
{
    if (row < 1 || row > kAdmixtureRows || choice.code.isEmpty())
        return;
    slotCodes_[static_cast<size_t>(admixtureSlot(row))] = choice.code;
    source_.captions[static_cast<size_t>(row - 1)] = choice.caption;
}

// Lists the rows with a code first, then those without, each group in its form order. With three
// rows and a code only in the second, the result is 2, 1, 3. Each row passes exactly one of the
// two rounds, so the array is filled exactly.
std::array<int, kAdmixtureRows> MixForm::savedAdmixtureOrder() const
{
    std::array<int, kAdmixtureRows> order{};
    size_t next = 0;
    for (bool coded : {true, false})
        for (int n = 1; n <= kAdmixtureRows; ++n)
            if (noResource(slotCode(admixtureSlot(n))) != coded)
                order[next++] = n;
    return order;
}

// Returns the first fault found. The texts are checked as numbers before any value is tested, so a
// half-numeric text is reported as such and not judged by its leading digits.
Status MixForm::checkSaveInputs() const
{
    const QString operation = QStringLiteral("保存混凝土");
    auto refuse = [&](const QString& why, const QString& text) {
        return Status::failure(operation, why).withUserText(text);
    };
    if (text_[Name].trimmed().isEmpty())
        return refuse(QStringLiteral("no name"), QStringLiteral("请输入混凝土名称！"));
    // Every number box as typed (an empty one is 0); the slump may be a range
    // ("140-160") and a frost grade written as text is a text.
    const struct {
        int box;
        const char* what;
    } numbers[] = {{Strength, "强度等级"}, {Frost, "抗冻等级"}, {Ratio, "水灰比"}, {Cement, "水泥"},
                   {Stone, "石子"},        {Sand, "砂"},         {Water, "水"},    {Naphtha, "萘系"},
                   {Air, "引气剂"}};
    for (const auto& n : numbers) {
        if (n.box == Frost && saveGroup(family()).frostAsText)
            continue;
        const num::Typed typed =
            num::readTyped(text_[static_cast<size_t>(n.box)], num::Field::amount(QString::fromUtf8(n.what)).orEmpty(0));
        if (!typed)
            return refuse(QStringLiteral("box %1").arg(n.box), typed.refusal);
    }
    for (int row = 1; row <= kAdmixtureRows; ++row) {
        const num::Typed typed = num::readTyped(text_[static_cast<size_t>(FirstAdmixture + row - 1)],
                                                num::Field::amount(caption(row)).orEmpty(0));
        if (!typed)
            return refuse(QStringLiteral("admixture %1").arg(row), typed.refusal);
    }
    if (!(num::val(text_[Strength]) > 0))
        return refuse(QStringLiteral("no strength"), QStringLiteral("请输入强度等级！"));
    if (const double ratio = number(Ratio); ratioFault(ratio) == RatioFault::NotPositive)
        return refuse(QStringLiteral("ratio %1").arg(text_[Ratio]), QStringLiteral("水灰比必须大于0！"));
    else if (Status usable = checkRatio(ratio); !usable)
        return usable;
    // creationSave builds the grade and column 2 from this size, so a stone text without one can't
    // be saved.
    if (aggregateSize(stoneText()).isEmpty())
        return refuse(QStringLiteral("no aggregate size in %1").arg(stoneText()),
                      QStringLiteral("所选石子“%1”中没有粒径（如“5-40mm”），混凝土不能保存。").arg(stoneText()));
    return Status();
}

Result<MixSave> MixForm::creationSave() const
{
    if (Status checked = checkSaveInputs(); !checked)
        return checked;
    const QString name = text_[Name].trimmed();
    const QString size = aggregateSize(stoneText());

    const ListEntry& fam = family();
    const SaveGroup& group = saveGroup(fam);
    const QString strength = text_[Strength].trimmed();
    const QString frost = text_[Frost].trimmed();
    MixSave save;
    save.isNew = true;
    save.code = prefix();
    save.name = QStringLiteral("(补)") + name;
    save.grade = mixGrade(group, num::numberText(num::val(strength)), num::numberText(num::val(frost)), size);
    MixRowValues& row = save.row;
    row.set(1, save.name + QLatin1Char(' ') + save.grade);
    row.set(2, size.left(2));
    row.set(3, num::numberText(num::val(strength)));
    row.set(4, group.frostAsText ? QVariant(text_[Frost]) : QVariant(num::numberText(num::val(frost))));
    row.set(5, number(Ratio));
    // Writes each component twice, to its row slot and to the component list. A code that stands
    // for no resource becomes null in the row but is passed on unchanged in the list.
    auto component = [&](int slot, const QString& code, int box) {
        const double quantity = number(box);
        row.setSlot(slot, noResource(code) ? QVariant() : QVariant(code), quantity);
        save.components.push_back({code, quantity});
    };
    for (int slot = 0; slot < 3; ++slot)
        component(slot, slotCode(slot), Cement + slot);
    component(3, codes::water, Water);
    if (fam.naphthaSlot >= 0)
        component(fam.naphthaSlot, kNaphthaCode, Naphtha);
    if (fam.airSlot >= 0)
        component(fam.airSlot, kAirCode, Air);
    // An admixture not picked anew keeps the code it was loaded with.
    const std::array<int, kAdmixtureRows> order = savedAdmixtureOrder();
    for (int k = 1; k <= kAdmixtureRows; ++k) {
        const int n = order[static_cast<size_t>(k - 1)];
        // Slot k takes both code and quantity from form row n, so the pair stays together when
        // rows are reordered. If only row 2 has a code, it goes to the first admixture slot.
        component(admixtureSlot(k), slotCode(admixtureSlot(n)), FirstAdmixture + n - 1);
    }
    row.setNamed(QStringLiteral("lx"), 1);
    if (group.marksNewMix)
        row.setNamed(QStringLiteral("xg"), 1);
    // A mix made at another slump than its family's keeps that slump where
    // the editor reads it, with the ratio and the cement the slump and sand
    // rules start from: opened again it shows the slump its cement is for.
    const QString slump = text_[Slump].trimmed();
    // The slumps are compared as texts, so another spelling of the same number also writes a
    // record. It holds base_, not the cement shown, because load takes the record's cement as the
    // base without dividing out any factors.
    if (slump != QString::fromLatin1(fam.defaultSlump))
        save.record = ChangeRecord{number(Ratio), base_, slotCode(0), slump, fineSand()};
    return save;
}

} // namespace mixlib
