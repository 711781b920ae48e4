/*
 * Describes the concrete and mortar families and reads, writes, captions and prices the mixes
 * stored in their tables. A mix code leads through familyOfCode() to its ListEntry, which names
 * the table and the slots of its agents and admixtures; readMixRow() and the two write functions
 * build on that entry. MixRowValues collects a write by column position or name, and resolve()
 * checks it against the real table before any SQL is formed. Choice lists, captions and prices
 * come from the base-price library, with codes starting with B looked up in the supplementary
 * library for captions and prices.
 */
#include "libraries/mixfamilies.h"

#include "common/database.h"
#include "common/numtext.h"
#include "estimate/basepricestore.h"
#include "estimate/mixexpansion.h"
#include "estimate/mixrows.h"
#include "estimate/suppstore.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace mixlib {

namespace {

const QString kReadOperation = QStringLiteral("读配合比库 hntsj.mdb");
const QString kBasePriceOperation = QStringLiteral("读基价库");

constexpr SlumpRule kSemiDry = SlumpRule::SemiDry;
constexpr SlumpRule kPumped = SlumpRule::Pumped;
constexpr SlumpRule kUnderwater = SlumpRule::Underwater;
constexpr SlumpRule kNoRule = SlumpRule::None;
constexpr StoneKind kCrushed = StoneKind::Crushed;
constexpr StoneKind kPebble = StoneKind::Pebble;

QString prefixOf(const QString& code)
{
    // Codes are padded with blanks to a fixed width, so six characters hold chapter and family:
    // "26-  1" and "26- 10" stay distinct, and a code must not be trimmed before it gets here.
    return code.left(6);
}

} // namespace

const std::vector<ListEntry>& listEntries()
{
    // caption, prefix, table, CurHntType, printed slump; slump rule, stone,
    // naphthalene slot, air-entraining slot, first admixture slot, slump box,
    // save group.
    static const std::vector<ListEntry> entries = {
        {"普通半干硬性碎石砼（现浇）", "26-  1", "pt", 1, 30, kSemiDry, kCrushed, -1, -1, 4, "30", 1},
        {"普通半干硬性卵石砼（现浇）", "26-  2", "pt", 2, 30, kSemiDry, kPebble, -1, -1, 4, "30", 1},
        {"抗冻半干硬性碎石砼（现浇）", "26-  3", "kd", 3, 30, kSemiDry, kCrushed, -1, 4, 5, "30", 2},
        {"抗冻半干硬性卵石砼（现浇）", "26-  4", "kd", 4, 30, kSemiDry, kPebble, -1, 4, 5, "30", 2},
        {"普通泵送碎石砼（现浇）", "26-  5", "ptbshnt", 7, 150, kPumped, kCrushed, 4, -1, 5, "140-160", 5},
        {"普通泵送卵石砼（现浇）", "26-  6", "ptbshnt", 8, 150, kPumped, kPebble, 4, -1, 5, "140-160", 5},
        {"抗冻泵送碎石砼（现浇）", "26-  7", "kdhnt", 9, 150, kPumped, kCrushed, 4, 5, 6, "140-160", 4},
        {"抗冻泵送卵石砼（现浇）", "26-  8", "kdhnt", 10, 150, kPumped, kPebble, 4, 5, 6, "140-160", 4},
        {"水下灌注碎石砼", "26-  9", "sxhnt", 5, 200, kUnderwater, kCrushed, 4, 5, 6, "190-220", 3},
        {"水下灌注卵石砼", "26- 10", "sxhnt", 6, 200, kUnderwater, kPebble, 4, 5, 6, "190-220", 3},
        {"高强砼（现浇）", "26- 11", "gjhnt", 11, 0, kNoRule, kCrushed, 4, -1, 5, "0", 5},
        {"普通半干硬性碎石砼（预制）", "26- 12", "pt2", 12, 30, kSemiDry, kCrushed, -1, -1, 4, "30", 1},
        {"普通半干硬性卵石砼（预制）", "26- 13", "pt2", 13, 30, kSemiDry, kPebble, -1, -1, 4, "30", 1},
        {"抗冻半干硬性碎石砼（预制）", "26- 14", "kd2", 14, 30, kSemiDry, kCrushed, -1, 4, 5, "30", 2},
        {"抗冻半干硬性卵石砼（预制）", "26- 15", "kd2", 15, 30, kSemiDry, kPebble, -1, 4, 5, "30", 2},
        {"普通泵送碎石砼（预制）", "26- 16", "ptbshnt2", 16, 150, kPumped, kCrushed, 4, -1, 5, "140-160", 5},
        {"普通泵送卵石砼（预制）", "26- 17", "ptbshnt2", 17, 150, kPumped, kPebble, 4, -1, 5, "140-160", 5},
        {"抗冻泵送碎石砼（预制）", "26- 18", "kdhnt2", 18, 150, kPumped, kCrushed, 4, 5, 6, "140-160", 4},
        {"抗冻泵送卵石砼（预制）", "26- 19", "kdhnt2", 19, 150, kPumped, kPebble, 4, 5, 6, "140-160", 4},
        {"高强砼（预制）", "26- 20", "gjhnt2", 20, 0, kNoRule, kCrushed, 4, -1, 5, "0", 5},
        {"水泥砂浆", "26- 38", "snsj", 21, 0},
        {"特种砂浆", "", "", 22, 0},
        {"C60水泥灰浆（参）", "", "c60snsj", 23, 0},
    };
    return entries;
}

QStringList familyCaptions()
{
    QStringList captions;
    // A caption has the same index as its entry, so a chosen row can be used directly in
    // listEntries().
    for (int i = 0; i < kConcreteFamilies; ++i)
        captions << QString::fromUtf8(listEntries()[static_cast<size_t>(i)].caption);
    return captions;
}

QStringList mortarCaptions()
{
    QStringList captions;
    // Indexes start again at 0 here: mortar caption j belongs to entry kConcreteFamilies + j.
    for (size_t i = kConcreteFamilies; i < listEntries().size(); ++i)
        captions << QString::fromUtf8(listEntries()[i].caption);
    return captions;
}

const ListEntry* familyOfCode(const QString& code)
{
    const QString prefix = prefixOf(code);
    // Only concrete entries are searched, so a mortar code such as one under "26- 38" gives
    // nullptr, and the empty prefixes at the end of the list cannot match a blank code. The
    // pointer refers to the static list and stays valid.
    for (int i = 0; i < kConcreteFamilies; ++i) {
        const ListEntry& entry = listEntries()[static_cast<size_t>(i)];
        if (prefix == QLatin1String(entry.prefix))
            return &entry;
    }
    return nullptr;
}

int entryOf(const ListEntry& family)
{
    // Works by address, so the family must be a reference into listEntries(); a copied entry would
    // give a meaningless index.
    return static_cast<int>(&family - &listEntries()[0]);
}

int lastAdmixtureSlot(const ListEntry& family)
{
    // The last slot is included: with ten rows, a first slot of 4 ends at 13 and a first slot of 6
    // at 15.
    return family.firstAdmixtureSlot + kAdmixtureRows - 1;
}

bool noResource(const QString& code)
{
    return code.isEmpty() || code == QLatin1String("0");
}

const std::array<QString, 3>& sandCodes()
{
    // readChoiceLists() offers the sands in this order, including those the library lacks, so the
    // first three entries of its sand list match these indexes.
    static const std::array<QString, 3> codes = {QStringLiteral(" 5-  9- 5"), QStringLiteral(" 5-  9- 6"),
                                                 kFineSandCode};
    return codes;
}

const SaveGroup& saveGroup(const ListEntry& family)
{
    static const SaveGroup groups[] = {
        {1, false, true, true, false},  {2, true, false, true, false}, {3, false, false, false, false},
        {4, true, false, false, true},  {5, false, false, true, false},
    };
    // A group outside 1 to 5 is treated as group 1. The table is indexed by number - 1, so its
    // rows must stay sorted by number without gaps.
    const int number = family.saveGroup >= 1 && family.saveGroup <= 5 ? family.saveGroup : 1;
    return groups[number - 1];
}

// ----- Rows by slot ---------------------------------------------------------

QString MixRow::slotCode(int slot) const
{
    // A slot the table does not have gives an empty string, a slot that is there but null gives
    // "0"; noResource() accepts both as no material.
    if (slot < 0 || slot >= usedSlots)
        return QString();
    const QVariant& value = codes[static_cast<size_t>(slot)];
    return value.isNull() ? QStringLiteral("0") : value.toString();
}

double MixRow::quantity(int slot) const
{
    // Missing slots and null quantities both count as 0, which makes pricing pass over them.
    if (slot < 0 || slot >= usedSlots)
        return 0;
    const QVariant& value = quantities[static_cast<size_t>(slot)];
    return value.isNull() ? 0 : num::val(value.toString());
}

// Tells two cases apart: a code of no concrete family is a failure, while a known family without
// that row is a success holding an empty optional. Callers must test the optional before using the
// row.
Result<std::optional<MixRow>> readMixRow(const QSqlDatabase& hnt, const QString& code, StatementCache* statements)
{
    const ListEntry* family = familyOfCode(code);
    if (!family)
        return Status::failure(kReadOperation, QStringLiteral("%1 is no concrete code").arg(code));
    // A pass over many mixes keeps the statement of each family prepared.
    Result<std::optional<QSqlRecord>> found =
        mixrows::rowOf(hnt, QString::fromLatin1(family->table), code, kReadOperation, statements);
    if (!found.ok())
        return found.status();
    if (!*found)
        return std::optional<MixRow>();
    const QSqlRecord& record = **found;
    MixRow row;
    row.code = record.value(QStringLiteral("bh")).toString();
    // These columns stay QVariant so that a null remains visible; openEditor(), for one, shows a
    // null ratio differently from a stored one.
    row.name = record.value(QStringLiteral("hntmc"));
    row.size = record.value(QStringLiteral("lj"));
    row.strength = record.value(QStringLiteral("qddj"));
    row.frost = record.value(QStringLiteral("kdbh"));
    row.ratio = record.value(QStringLiteral("shb"));
    // The slots by the names of their columns: a column added anywhere
    // shifts none of them.
    QStringList columns;
    for (int i = 0; i < record.count(); ++i)
        columns << record.fieldName(i);
    const std::vector<entry::SlotColumns> slotColumns = entry::slotColumnsOf(columns);
    // Stops at the shorter of kSlotCount and the slots the table has. usedSlots ends as the count
    // of slots read: after 14 of them it is 14, and slotCode(14) gives an empty string.
    for (int slot = 0; slot < kSlotCount && slot < static_cast<int>(slotColumns.size()); ++slot) {
        row.codes[static_cast<size_t>(slot)] = record.value(slotColumns[static_cast<size_t>(slot)].code);
        row.quantities[static_cast<size_t>(slot)] = record.value(slotColumns[static_cast<size_t>(slot)].quantity);
        row.usedSlots = slot + 1;
    }
    // A nonzero lx marks the mix as self-compiled, which is what unlocks its ingredients in the
    // editor.
    row.selfCompiled = num::val(record.value(QStringLiteral("lx")).toString()) != 0;
    row.changedMark = num::val(record.value(QStringLiteral("xg")).toString()) != 0;
    return std::optional<MixRow>(std::move(row));
}

void MixRowValues::set(int position, const QVariant& value)
{
    // A second value for the same position replaces the first, so the column is not listed twice
    // in the SQL that resolve() feeds.
    for (auto& entry : byPosition_)
        if (entry.first == position) {
            entry.second = value;
            return;
        }
    byPosition_.emplace_back(position, value);
}

// Each slot takes two neighbouring columns after the six leading ones: slot 0 is written to
// columns 6 and 7, slot 4 to 14 and 15. The slot must not be negative, or the write falls among
// the leading columns.
void MixRowValues::setSlot(int slot, const QVariant& code, const QVariant& quantity)
{
    set(6 + 2 * slot, code);
    set(7 + 2 * slot, quantity);
}

// Leaves the code column out of the write, so an update keeps the code that is stored there.
void MixRowValues::setSlotQuantity(int slot, const QVariant& quantity)
{
    set(7 + 2 * slot, quantity);
}

// For a column whose position is not fixed; resolve() looks the name up in the table when the
// write is made.
void MixRowValues::setNamed(const QString& column, const QVariant& value)
{
    byName_.emplace_back(column, value);
}

QVariant MixRowValues::at(int position) const
{
    for (const auto& entry : byPosition_)
        if (entry.first == position)
            return entry.second;
    // An invalid QVariant is returned for a position that was not set, which cannot be told from
    // one set to an invalid QVariant.
    return QVariant();
}

namespace {

// The column names and values of a write, checked against the table.
Result<std::pair<QStringList, QVariantList>> resolve(const QSqlDatabase& hnt, const QString& table,
                                                     const std::vector<std::pair<int, QVariant>>& byPosition,
                                                     const std::vector<std::pair<QString, QVariant>>& byName)
{
    // The columns are read from the table itself, since positions mean nothing without its actual
    // order. Names and values are built in step, and the callers bind them by index.
    const QStringList cols = db::columns(hnt, table);
    QStringList names;
    QVariantList values;
    for (const auto& [position, value] : byPosition) {
        // A position past the end fails the whole write before any SQL runs, so a table with fewer
        // columns than expected gets no partial row.
        if (position < 0 || position >= cols.size())
            return Status::failure(QStringLiteral("写配合比库 hntsj.mdb"),
                                   QStringLiteral("%1 has no column %2").arg(table).arg(position));
        names << db::ident(cols[position]);
        values << value;
    }
    for (const auto& [name, value] : byName) {
        if (!cols.contains(name))
            return Status::failure(QStringLiteral("写配合比库 hntsj.mdb"),
                                   QStringLiteral("%1 has no column %2").arg(table, name));
        names << db::ident(name);
        values << value;
    }
    return std::make_pair(names, values);
}

} // namespace

Status insertMixRow(const QSqlDatabase& hnt, const ListEntry& family, const QString& code, const MixRowValues& values)
{
    const QString table = QString::fromLatin1(family.table);
    Result<std::pair<QStringList, QVariantList>> columns = resolve(hnt, table, values.byPosition_, values.byName_);
    if (!columns.ok())
        return columns.status();
    QStringList names = columns->first;
    QVariantList bound = columns->second;
    // The key goes to the front of both lists, which keeps names and bound values aligned. The
    // given values must therefore not set bh themselves.
    names.prepend(QStringLiteral("bh"));
    bound.prepend(code);
    // One mark for each name, the key included: three names give "?,?,?".
    QStringList marks;
    for (int i = 0; i < names.size(); ++i)
        marks << QStringLiteral("?");
    return db::run(hnt,
                   QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(db::ident(table), names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                   bound, QStringLiteral("增加混凝土"));
}

// Needs at least one value to set, as an empty SET list is no valid SQL. Columns the values do not
// mention keep their contents.
Status updateMixRow(const QSqlDatabase& hnt, const ListEntry& family, const QString& code, const MixRowValues& values)
{
    const QString table = QString::fromLatin1(family.table);
    Result<std::pair<QStringList, QVariantList>> columns = resolve(hnt, table, values.byPosition_, values.byName_);
    if (!columns.ok())
        return columns.status();
    QStringList sets;
    for (const QString& name : columns->first)
        sets << name + QStringLiteral(" = ?");
    QVariantList bound = columns->second;
    // Bound last, because the mark in the WHERE clause comes after those of the SET list.
    bound << code;
    const QString operation = QStringLiteral("保存混凝土");
    // The inner SELECT narrows the write to the lowest rowid, so when several rows share a code
    // just one of them changes.
    Result<QSqlQuery> updated =
        db::exec(hnt,
                 QStringLiteral("UPDATE %1 SET %2 WHERE rowid = (SELECT rowid FROM %1 WHERE bh = ? ORDER BY rowid LIMIT 1)")
                     .arg(db::ident(table), sets.join(QLatin1Char(','))),
                 bound, operation);
    if (!updated.ok())
        return updated.status();
    // An UPDATE that matches no row is no SQL error; without this test a mix deleted in the
    // meantime would seem to be saved.
    if (updated->numRowsAffected() < 1)
        return Status::failure(operation, QStringLiteral("no mix %1").arg(code))
            .withUserText(QStringLiteral("混凝土“%1”在配合比库中已不存在。").arg(code.trimmed()));
    return Status::success();
}

// ----- Choice lists ---------------------------------------------------------

namespace {

QString choiceText(const QVariant& name, const QVariant& model)
{
    // A null model adds nothing, so the text does not end in a stray blank.
    return model.isNull() ? name.toString() : name.toString() + QLatin1Char(' ') + model.toString();
}

Result<std::vector<Choice>> readRange(const QSqlDatabase& basePrice, const QString& first, const QString& last)
{
    std::vector<Choice> list;
    Status read = basepricestore::Store(basePrice, kBasePriceOperation)
                      .between(first, last, [&list](const basepricestore::Row& row) {
                          list.push_back({row.clbh, choiceText(row.clmc, row.clsm)});
                          return true;
                      });
    if (!read.ok())
        return read;
    return list;
}

// The entry of `code`, added when the list lacks it.
Result<int> selectCode(const QSqlDatabase& basePrice, std::vector<Choice>& list, const QString& code)
{
    // An empty slot selects the first entry and adds nothing to the list.
    if (noResource(code))
        return 0;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].code == code)
            return static_cast<int>(i);
    // A mix may use a material outside the offered range. It is looked up alone and appended, so
    // that opening the mix does not switch it to another material.
    Result<std::optional<basepricestore::Row>> row = basepricestore::Store(basePrice, kBasePriceOperation).row(code);
    if (!row.ok())
        return row.status();
    // If the library lacks the material, its trimmed code serves as the text, while the entry
    // keeps the padded code that later lookups need.
    list.push_back({code, *row ? choiceText((*row)->clmc, (*row)->clsm) : code.trimmed()});
    return static_cast<int>(list.size()) - 1;
}

} // namespace

Result<ChoiceLists> readChoiceLists(const QSqlDatabase& basePrice, StoneKind stone, const MixRow* row)
{
    ChoiceLists lists;
    // The blanks in the limits matter: as text " 4-  1- 7" sorts before " 4-  1-14" because a
    // blank precedes "1", which an unpadded 7 would not.
    Result<std::vector<Choice>> cements = readRange(basePrice, QStringLiteral(" 4-  1- 7"), QStringLiteral(" 4-  1-14"));
    if (!cements.ok())
        return cements.status();
    lists.cements = std::move(*cements);
    Result<std::vector<Choice>> stones =
        stone == StoneKind::Pebble ? readRange(basePrice, QStringLiteral(" 5-103- 5"), QStringLiteral(" 5-103-12"))
                                   : readRange(basePrice, QStringLiteral(" 5- 49-29"), QStringLiteral(" 5- 49-36"));
    if (!stones.ok())
        return stones.status();
    lists.stones = std::move(*stones);
    basepricestore::Store library(basePrice, kBasePriceOperation);
    for (const QString& code : sandCodes()) {
        Result<std::optional<basepricestore::Row>> sand = library.row(code);
        if (!sand.ok())
            return sand.status();
        // A sand the library lacks is still offered, under its code.
        lists.sands.push_back({code, *sand ? choiceText((*sand)->clmc, (*sand)->clsm) : code.trimmed()});
    }
    // Runs after the three lists are filled, as selecting may append to them. Without a row the
    // selections keep their defaults.
    if (row) {
        std::pair<std::vector<Choice>*, int*> pairs[] = {
            {&lists.cements, &lists.cement}, {&lists.stones, &lists.stone}, {&lists.sands, &lists.sand}};
        // The pairs stand in slot order, cement 0, stone 1 and sand 2, so the loop index serves
        // both as pair and as slot of the row.
        for (int slot = 0; slot < 3; ++slot) {
            Result<int> selected = selectCode(basePrice, *pairs[slot].first, row->slotCode(slot));
            if (!selected.ok())
                return selected.status();
            *pairs[slot].second = *selected;
        }
    }
    return lists;
}

// ----- Captions, names, prices ----------------------------------------------

QString slotCaption(const QString& name, const QVariant& model, const QString& unit)
{
    // Name "水泥", model "42.5" and unit "t" give "水泥 42.5(t)"; with a null model the result is
    // "水泥(t)".
    const QString bracketed = QLatin1Char('(') + unit + QLatin1Char(')');
    return model.isNull() ? name + bracketed : name + QLatin1Char(' ') + model.toString() + bracketed;
}

QString designCaption(int row)
{
    return QStringLiteral("外加剂/掺和料%1：").arg(row);
}

Result<QString> componentCaption(const QSqlDatabase& basePrice, const QSqlDatabase& suppLib, const QString& code)
{
    // The first letter decides the library: B leads to the supplementary one, anything else to the
    // base-price library.
    const bool supplementary = code.startsWith(QLatin1Char('B'));
    const QString missing = code.trimmed() + QStringLiteral("（库中无此材料）");
    // A supplementary library that is not open is handled like a material it lacks: the caption
    // says so and the form can still be shown. Only a failed read is returned as an error.
    if (supplementary && !suppLib.isOpen())
        return missing;
    if (supplementary) {
        Result<std::optional<supp::MaterialRow>> row =
            supp::Store(suppLib, QStringLiteral("读补充料机库 bccl.mdb")).material(code);
        if (!row.ok())
            return row.status();
        if (!row->has_value())
            return missing;
        return slotCaption((*row)->name(), (*row)->clgg, (*row)->unit());
    }
    Result<std::optional<basepricestore::Row>> row = basepricestore::Store(basePrice, kBasePriceOperation).row(code);
    if (!row.ok())
        return row.status();
    if (!*row)
        return missing;
    return slotCaption((*row)->clmc.toString(), (*row)->clsm, (*row)->cldw.toString());
}

QString mixGrade(const SaveGroup& group, const QString& strength, const QString& frost, const QString& size)
{
    // Strength 25, frost 150 and size "40mm" give "C25,F150,粒径:40mm" when the group has
    // frostInGrade, else "C25,粒径:40mm".
    QString grade = QStringLiteral("C") + strength;
    if (group.frostInGrade)
        grade += QStringLiteral(",F") + frost;
    return grade + QStringLiteral(",粒径:") + size;
}

QString aggregateSize(const QString& stoneText)
{
    const qsizetype at = stoneText.indexOf(QStringLiteral("mm"));
    // Takes the two characters before the first "mm" together with it: in "碎石 40mm" the "mm" is at
    // 5, so four characters from 3 give "40mm". With fewer than two characters in front, as in
    // "5mm", the result is empty.
    if (at < 2)
        return QString();
    return stoneText.mid(at - 2, 4);
}

QString nameBoxText(const QString& storedName, bool dropSelfMark)
{
    QString name = storedName;
    // The last word is cut off only if it starts with C, as the text from mixGrade() does: "泵送砼
    // C30,粒径:20mm" becomes "泵送砼", while "泵送砼 甲" stays whole.
    const qsizetype blank = name.lastIndexOf(QLatin1Char(' '));
    if (blank >= 0 && name.mid(blank + 1).startsWith(QLatin1Char('C')))
        name = name.left(blank);
    const QString selfMark = QStringLiteral("(补)");
    // Tested after the grade is gone and only at the start of the name; a "(补)" further on is
    // kept.
    if (dropSelfMark && name.startsWith(selfMark))
        name = name.mid(selfMark.size());
    return name;
}

// Both stores are set up once and serve each later call of price(), which suits a pass over many
// mixes. The schema names say where the tables are looked up, and libraryFile affects only the
// wording of the message about a missing price.
detail::MixPricer::MixPricer(const QSqlDatabase& basePrice, const QString& baseSchema, const QSqlDatabase& suppLib,
                             const QString& suppSchema, const QString& libraryFile)
    : base_(basePrice, QStringLiteral("计算混凝土基价"), baseSchema),
      supp_(suppLib, QStringLiteral("计算混凝土基价"), suppSchema),
      libraryName_(libraryFile.isEmpty() ? QStringLiteral("基价库") : QStringLiteral("基价库 %1 ").arg(libraryFile))
{
}

Result<double> detail::MixPricer::price(const std::vector<PricedComponent>& components, QString* lackingCode)
{
    const QString operation = QStringLiteral("计算混凝土基价");
    double price = 0;
    for (const PricedComponent& component : components) {
        // An unused slot needs no price, so a component without code or with quantity 0 cannot
        // make the mix fail.
        if (noResource(component.code) || component.quantity == 0)
            continue;
        const bool supplementary = component.code.startsWith(QLatin1Char('B'));
        double unitPrice = 0;
        if (supplementary) {
            Result<std::optional<supp::MaterialRow>> found = supp_.material(component.code);
            if (!found.ok())
                return found.status();
            unitPrice = found->has_value() ? (*found)->basePrice() : 0;
        } else {
            Result<std::optional<basepricestore::Row>> found = base_.row(component.code);
            if (!found.ok())
                return found.status();
            unitPrice = *found ? (*found)->price() : 0;
        }
        // A material that is not found and one priced at 0 end up here alike, since either would
        // make the mix too cheap without notice. lackingCode is set on this path alone; after
        // other failures it keeps its earlier value.
        if (unitPrice == 0) {
            if (lackingCode)
                *lackingCode = component.code;
            return Status::failure(operation, QStringLiteral("no base price for %1").arg(component.code))
                .withUserText(QStringLiteral("材料“%1”在%2中没有基价，混凝土的基价算不出来。")
                                  .arg(component.code.trimmed(),
                                       supplementary ? QStringLiteral("补充料机库") : libraryName_));
        }
        // Adds quantity times unit price: 0.5 at 400 and 1.2 at 50 come to 200 + 60 = 260.
        price += component.quantity * unitPrice;
    }
    // A price no library can hold to the cent is no price: the mix is named
    // to the user, never written into the three base-price libraries.
    if (!num::fitsCents(price))
        return Status::failure(operation, QStringLiteral("mix price %1 out of range").arg(price))
            .withUserText(QStringLiteral("混凝土的基价超出范围（须小于%1），请检查各材料的用量。")
                              .arg(num::generalText(num::kLimit)));
    // The plain sum, not rounded here; a list in which each component was skipped gives 0.
    return price;
}

Result<double> detail::mixPriceFrom(const QSqlDatabase& basePrice, const QString& baseSchema,
                                    const QSqlDatabase& suppLib, const QString& suppSchema,
                                    const std::vector<PricedComponent>& components, const QString& libraryFile)
{
    // Sets up a pricer for this one call; code that prices many mixes can keep a MixPricer and
    // reuse its stores.
    return MixPricer(basePrice, baseSchema, suppLib, suppSchema, libraryFile).price(components);
}

Result<double> mixPrice(const QSqlDatabase& basePrice, const QSqlDatabase& suppLib,
                        const std::vector<PricedComponent>& components)
{
    // Passes empty schema names and no file name, so a missing price is reported against the
    // base-price library in general.
    return detail::mixPriceFrom(basePrice, QString(), suppLib, QString(), components);
}

} // namespace mixlib
