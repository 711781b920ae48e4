/*
 * Opens a stored concrete mix in a form and turns the edited form back into the values to store.
 * openEditor() reads the mix, shows its name and ratio and locks the boxes its kind does not allow
 * to change. editorSlumpEnter() decides whether Enter confirms the ratio or just the slump.
 * editorSave() runs the form's own checks first, then gathers the row values, the components to
 * price and the change record; it takes no database and leaves the writing to its caller.
 */
#include "libraries/mixeditor.h"

#include "common/numtext.h"

namespace mixlib {

namespace {

const QString kSaveOperation = QStringLiteral("保存混凝土");

// MixRow::slotCode() gives "0" for a null code column, so both forms mean an empty slot and are
// written back as null.
bool noCode(const QString& code)
{
    return code.isEmpty() || code == QLatin1String("0");
}

// The ingredient boxes a library mix keeps locked: the four quantities, both
// agents and the ten admixture quantities.
constexpr int kFirstLockedBox = MixForm::Cement;
// The lock runs over box numbers from first to last, so the boxes between them must stay
// consecutive: 4 quantities, 2 agents and 10 admixtures make 16.
constexpr int kLastLockedBox = MixForm::LastAdmixture;

} // namespace

bool ingredientsLocked(const MixForm& form)
{
    // A form without a row counts as locked, which also keeps its name box closed through
    // nameEditable().
    return !form.row() || !form.row()->selfCompiled;
}

bool nameEditable(const MixForm& form)
{
    return form.mode() != MixForm::View && !ingredientsLocked(form);
}

Result<MixForm> openEditor(const QSqlDatabase& hnt, const QSqlDatabase& basePrice, const QSqlDatabase& suppLib,
                           int mode, const QString& code)
{
    Result<MixForm::Source> source = MixForm::readSource(hnt, basePrice, suppLib, code);
    if (!source.ok())
        return source.status();
    // Reading succeeds even when the mix is absent; the missing row is turned into a failure here,
    // before the form is built and its row dereferenced.
    if (!source->row)
        return Status::failure(QStringLiteral("读配合比库 hntsj.mdb"), QStringLiteral("no mix %1").arg(code))
            .withUserText(QStringLiteral("混凝土“%1”在配合比库中已不存在。").arg(code.trimmed()));
    MixForm form(MixForm::Kind::Editor, mode, std::move(*source));
    const MixRow& row = *form.row();
    // false keeps a leading "(补)" in the box, so saving does not lose the mark.
    form.setText(MixForm::Name, nameBoxText(row.name.toString(), false));
    if (!row.ratio.isNull())
        form.showStored(MixForm::Ratio, num::val(row.ratio.toString()), num::format(num::val(row.ratio.toString()), 3));
    else
        form.setText(MixForm::Ratio, num::format(0, 3));
    if (ingredientsLocked(form)) {
        for (int box = kFirstLockedBox; box <= kLastLockedBox; ++box)
            form.setBoxEnabled(box, false);
    }
    form.setBoxEnabled(MixForm::Name, nameEditable(form));
    return form;
}

FirstValues firstValues(const MixForm& form)
{
    // The change record comes first because a save overwrites the ratio and cement of the row,
    // while the record still holds the first ones. Slot 0 of the row is the cement.
    if (form.record())
        return {form.record()->firstRatio, form.record()->firstCement};
    if (!form.row())
        return {};
    return {form.row()->ratio, form.row()->quantities[0]};
}

Status editorSlumpEnter(MixForm& form)
{
    // With a first ratio of 0.50 on record and 0.55 in the box, Enter confirms the ratio. Without
    // a record the box is measured against its own value.
    const double reference = form.record() ? num::val(form.record()->firstRatio.toString())
                                           : num::val(form.text(MixForm::Ratio));
    if (MixForm::ratioDiffers(form.text(MixForm::Ratio), reference))
        return form.confirmRatio();
    return form.confirmSlump();
}

Result<MixSave> editorSave(const MixForm& form)
{
    auto refuse = [](const QString& why, const QString& text) {
        return Status::failure(kSaveOperation, why).withUserText(text);
    };
    if (!form.row())
        return refuse(QStringLiteral("no mix %1").arg(form.code()),
                      QStringLiteral("混凝土“%1”在配合比库中已不存在。").arg(form.code().trimmed()));
    if (Status checked = form.checkSaveInputs(); !checked)
        return checked;
    const QString name = form.text(MixForm::Name).trimmed();
    const QString strength = form.text(MixForm::Strength).trimmed();
    const QString size = aggregateSize(form.stoneText());

    const ListEntry& family = form.family();
    const SaveGroup& group = saveGroup(family);
    const QString frost = form.text(MixForm::Frost).trimmed();
    MixSave save;
    save.isNew = false;
    save.code = form.code();
    save.name = name;
    save.grade = mixGrade(group, num::numberText(num::val(strength)), num::numberText(num::val(frost)), size);
    MixRowValues& row = save.row;
    // Positions count the table's columns from 0. The name is stored with its grade behind a
    // blank, which nameBoxText() takes off again on opening.
    row.set(1, name + QLatin1Char(' ') + save.grade);
    row.set(2, size.left(2));
    row.set(3, num::numberText(num::val(strength)));
    // Group 1 leaves column 4 out of the write, so an update does not touch what is stored there.
    if (group.number != 1)
        row.set(4, num::numberText(num::val(frost)));
    row.set(5, form.number(MixForm::Ratio));
    auto quantity = [&form](int box) { return form.number(box); };
    // Cement, stone and sand are written with the codes they are priced with.
    for (int slot = 0; slot < 3; ++slot) {
        // The row gets null for an empty slot, while the component keeps the code as it is;
        // pricing skips it.
        const QString code = form.slotCode(slot);
        row.setSlot(slot, noCode(code) ? QVariant() : QVariant(code), quantity(MixForm::Cement + slot));
        save.components.push_back({code, quantity(MixForm::Cement + slot)});
    }
    // Only the quantity of water is written; its code column keeps the stored value, and the form
    // supplies the code for pricing.
    row.setSlotQuantity(3, quantity(MixForm::Water));
    save.components.push_back({form.slotCode(3), quantity(MixForm::Water)});
    // A slot of -1 means the family has no such agent. Without this test the quantity would land
    // in column 7 + 2 * -1 = 5, which is the ratio. The same holds for the air slot below.
    if (family.naphthaSlot >= 0) {
        row.setSlotQuantity(family.naphthaSlot, quantity(MixForm::Naphtha));
        save.components.push_back({form.slotCode(family.naphthaSlot), quantity(MixForm::Naphtha)});
    }
    if (family.airSlot >= 0) {
        row.setSlotQuantity(family.airSlot, quantity(MixForm::Air));
        save.components.push_back({form.slotCode(family.airSlot), quantity(MixForm::Air)});
    }
    const std::array<int, kAdmixtureRows> order = form.savedAdmixtureOrder();
    for (int k = 1; k <= kAdmixtureRows; ++k) {
        // Form row n is stored in admixture place k: if order[0] is 3, the third row's code and
        // quantity go into the first admixture slot.
        const int n = order[static_cast<size_t>(k - 1)];
        const QString code = form.slotCode(form.admixtureSlot(n));
        const double q = quantity(MixForm::FirstAdmixture + n - 1);
        row.setSlot(form.admixtureSlot(k), noCode(code) ? QVariant() : QVariant(code), q);
        save.components.push_back({code, q});
    }
    if (group.marksNewMix)
        row.setNamed(QStringLiteral("xg"), 1);

    // Taken from the form as loaded and not from the ratio box, so a ratio typed in this session
    // does not become the first one.
    const FirstValues first = firstValues(form);
    ChangeRecord record;
    record.firstRatio = first.ratio;
    record.firstCement = first.cement;
    record.cementCode = form.slotCode(0);
    record.slump = form.text(MixForm::Slump).trimmed();
    record.fineSand = form.fineSand();
    save.record = record;
    return save;
}

} // namespace mixlib
