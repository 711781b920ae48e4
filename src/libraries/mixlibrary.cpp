/*
 * Reads, saves, deletes and prices the mixes of hntsj.mdb and keeps the concrete mixes' entries in
 * the base-price libraries in step with them. The first six characters of a code are its family's
 * prefix, and the family names the table its row lives in. The writers attach the libraries they
 * need, open a transaction on the same connection, write and commit last, so an early return
 * commits nothing. A mix's record in hntxgk keeps the ratio and cement of its first change, which
 * later saves leave alone. The mortar compositions are read here too, by column position.
 */
#include "libraries/mixlibrary.h"

#include "common/database.h"
#include "common/numtext.h"
#include "common/rounding.h"
#include "estimate/basepricestore.h"
#include "estimate/suppstore.h"
#include "libraries/attachedfiles.h"
#include "libraries/mixlayout.h"
#include "libraries/mixlibraryparts.h"

#include <QFileInfo>
#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>

namespace mixlib {

using namespace parts;

namespace parts {

const QString kReadOperation = QStringLiteral("读配合比库 hntsj.mdb");

// Blanks count as characters: the prefix of "26- 38" is the whole text, so a code must not be
// trimmed or squeezed before it comes here. A shorter text is returned as it is.
QString prefixOf(const QString& code)
{
    return code.left(6);
}

double numberOf(const QVariant& value)
{
    return value.isNull() ? 0 : value.toDouble();
}

// The base-price row of a mix: its code, name and grade, the unit "方" and
// the price summed from its components.
basepricestore::Row mixRow(const QString& code, const QVariant& name, const QVariant& grade, double price)
{
    basepricestore::Row row;
    row.clbh = code;
    row.clmc = name;
    row.clsm = grade;
    row.cldw = QStringLiteral("方");
    row.cljj = price;
    return row;
}

// Attaches the three base-price libraries of `workDir` (jjk1, jjk3, jjk4) and,
// when `withSupp`, bccl.mdb (supp); `what` names in the refusal what was not
// done ("混凝土没有保存").
Status attachLibraries(AttachedFiles& attached, const QString& workDir, bool withSupp, const QString& what,
                       const LibraryPath& basePricePath)
{
    for (const BasePriceLibrary& library : kBasePriceLibraries) {
        const QString file = QString::fromLatin1(library.file);
        // basePricePath, when given, supplies the whole path and workDir is not used for that
        // library. Otherwise the two parts are joined without a separator, so workDir must end in
        // one.
        const QString path = basePricePath ? basePricePath(file) : workDir + file;
        // The file is looked for first because SQLite's ATTACH can create an empty database at a
        // path where there is none, which would turn a missing library into an empty one.
        if (!QFileInfo(path).isFile())
            return Status::failure(QStringLiteral("打开基价库"), path, 3024)
                .withUserText(QStringLiteral("基价库 %1 不存在，%2。").arg(QString::fromLatin1(library.file), what));
        if (Status ok = attached.attach(path, QString::fromLatin1(library.alias), QStringLiteral("打开基价库 ") + path); !ok)
            return Status(ok).withUserText(
                QStringLiteral("基价库 %1 打不开，%2。").arg(QString::fromLatin1(library.file), what));
    }
    // Without this library the schema supp does not exist on the connection, so the callers then
    // hand pricesIn() an empty schema name or set aside the mixes that need it.
    if (!withSupp)
        return Status();
    const QString suppPath = workDir + QStringLiteral("bccl.mdb");
    if (!QFileInfo(suppPath).isFile())
        return Status::failure(QStringLiteral("打开补充料机库"), suppPath, 3024)
            .withUserText(QStringLiteral("补充料机库 bccl.mdb 不存在，%1。").arg(what));
    if (Status ok = attached.attach(suppPath, QStringLiteral("supp"), QStringLiteral("打开基价库 ") + suppPath); !ok)
        return Status(ok).withUserText(QStringLiteral("补充料机库 bccl.mdb 打不开，%1。").arg(what));
    return Status();
}

// A mix's price in each attached base-price library (jjk1, jjk3, jjk4, in
// that order), each from that library's own component prices: a works of
// class 3 or 4 pays its class's cement, stone and sand. Supplementary
// components come from `suppSchema` in all three.
Result<std::array<double, 3>> pricesIn(const QSqlDatabase& hnt, const QString& suppSchema,
                                       const std::vector<PricedComponent>& components)
{
    // prices[i] belongs to kBasePriceLibraries[i]. saveMix() and priceUnpricedSelfMixes() write
    // the prices back by the same index, so the order of that table must stay the one order used
    // everywhere.
    std::array<double, 3> prices{};
    for (size_t i = 0; i < std::size(kBasePriceLibraries); ++i) {
        // The connection is passed both as the mix library and as the price source: the base-price
        // files are attached to it, and the alias alone tells them apart. One library that cannot
        // price the mix fails the whole call.
        Result<double> price = detail::mixPriceFrom(hnt, QString::fromLatin1(kBasePriceLibraries[i].alias), hnt, suppSchema,
                                                    components, QString::fromLatin1(kBasePriceLibraries[i].file));
        if (!price.ok())
            return price.status();
        prices[i] = *price;
    }
    return prices;
}

// The priced components of a family row: every slot's code and quantity.
std::vector<PricedComponent> componentsOf(const MixRow& row)
{
    std::vector<PricedComponent> components;
    // Stops at usedSlots, the number of slots the row's family has. A slot without a code is not
    // filtered out here.
    for (int slot = 0; slot < row.usedSlots; ++slot)
        components.push_back({row.slotCode(slot), row.quantity(slot)});
    return components;
}

} // namespace parts

namespace {

const QString kCementMortarPrefix = QStringLiteral("26- 38");

} // namespace

// For example row 7 of a changed mix reads "7*", of an unchanged one "7".
QString rowNumberText(int row, bool changed)
{
    return QString::number(row) + (changed ? QStringLiteral("*") : QString());
}

Result<std::vector<ListedMix>> listEntry(const QSqlDatabase& hnt, int entry)
{
    // The check also guards the cast below: a negative entry turned into size_t would index far
    // outside the list. kCementMortarEntry itself is still allowed.
    if (entry < 0 || entry > kCementMortarEntry)
        return Status::failure(kReadOperation, QStringLiteral("entry %1 lists no mixes").arg(entry));
    const ListEntry& family = listEntries()[static_cast<size_t>(entry)];
    // Only the concrete tables are asked for lx. For the cement mortar the statement selects a
    // constant 0 instead, so its rows come out as not self-compiled.
    const bool concrete = entry < kConcreteFamilies;
    const QString table = db::ident(QString::fromLatin1(family.table));
    // The changed mark comes from the same statement: one pass over the family.
    const QString sql =
        QStringLiteral("SELECT f.bh, f.%1, %2, EXISTS (SELECT 1 FROM hntxgk x WHERE x.hntbh = f.bh) FROM %3 f "
                       "WHERE substr(f.bh, 1, 6) = ? ORDER BY f.rowid")
            .arg(db::ident(db::columns(hnt, QString::fromLatin1(family.table)).value(1, QStringLiteral("bh"))),
                 concrete ? QStringLiteral("f.lx") : QStringLiteral("0"), table);
    // The name is taken from the table's second column, whatever it is called, and falls back to
    // bh when there is none, so the statement stays valid. A row whose code is the bare prefix
    // passes the filter as well and is listed with the rest.
    Result<QSqlQuery> query = db::exec(hnt, sql, {QString::fromLatin1(family.prefix)}, kReadOperation);
    if (!query.ok())
        return query.status();
    std::vector<ListedMix> mixes;
    while (query->next()) {
        ListedMix mix;
        mix.code = query->value(0).toString();
        mix.name = query->value(1).toString();
        // A Null lx counts as 0, a library mix.
        mix.selfCompiled = numberOf(query->value(2)) != 0;
        mix.changed = query->value(3).toInt() != 0;
        mixes.push_back(std::move(mix));
    }
    return mixes;
}

const QStringList& specialMortarNames()
{
    static const QStringList names = {QStringLiteral("环氧砂浆"), QStringLiteral("硫磺砂浆"),
                                      QStringLiteral("沥青砂浆"), QStringLiteral("钢屑砂浆")};
    return names;
}

Result<std::vector<CompositionRow>> cementMortarComposition(const QSqlDatabase& hnt, const QString& code)
{
    // By position: 3 cement (t), 4 sand, 5 water.
    const QStringList cols = db::columns(hnt, QStringLiteral("snsj"));
    // Position 5 is the highest one read, so six columns are the least that will do.
    if (cols.size() < 6)
        return Status::failure(kReadOperation, QStringLiteral("snsj has too few columns"));
    // Should a code stand in several rows, the one with the lowest rowid counts, as in the other
    // single-row reads here.
    Result<QSqlQuery> query = db::exec(hnt,
                                       QStringLiteral("SELECT %1, %2, %3 FROM snsj WHERE bh = ? ORDER BY rowid LIMIT 1")
                                           .arg(db::ident(cols[3]), db::ident(cols[4]), db::ident(cols[5])),
                                       {code}, kReadOperation);
    if (!query.ok())
        return query.status();
    if (!query->next())
        return Status::failure(kReadOperation, QStringLiteral("no cement mortar %1").arg(code))
            .withUserText(QStringLiteral("水泥砂浆“%1”在配合比库中已不存在。").arg(code.trimmed()));
    // The cement is stored in tonnes and shown in kilograms: a stored 0.325 is passed on as 325.
    // Sand and water keep their stored unit and go out with three decimals.
    return std::vector<CompositionRow>{
        {QStringLiteral("水泥"), num::wholeOrBlank(numberOf(query->value(0)) * 1000)},
        {QStringLiteral("中粗砂"), num::format(numberOf(query->value(1)), 3)},
        {QStringLiteral("水"), num::format(numberOf(query->value(2)), 3)},
    };
}

Result<std::vector<CompositionRow>> componentComposition(const QSqlDatabase& hnt, const QSqlDatabase& basePrice,
                                                         int mortar)
{
    static const char* const tables[] = {"c60snsj", "hysj", "lhsj", "lqsj", "gxsj"};
    // mortar is an index into the five table names above, so a new table needs this bound moved
    // with it.
    if (mortar < 0 || mortar > 4)
        return Status::failure(kReadOperation, QStringLiteral("no mortar %1").arg(mortar));
    const QString table = QString::fromLatin1(tables[mortar]);
    const QStringList cols = db::columns(hnt, table);
    // The code is read from position 0 and the quantity from position 3. A table that does not
    // exist yields no columns and is refused here too.
    if (cols.size() < 4)
        return Status::failure(kReadOperation, QStringLiteral("%1 is missing or has too few columns").arg(table));
    Result<QSqlQuery> query =
        db::exec(hnt,
                 QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY rowid")
                     .arg(db::ident(cols[0]), db::ident(cols[3]), db::ident(table)),
                 {}, kReadOperation);
    if (!query.ok())
        return query.status();
    basepricestore::Store library(basePrice, QStringLiteral("读基价库 zqjjk.mdb"));
    std::vector<CompositionRow> rows;
    while (query->next()) {
        const QString code = query->value(0).toString();
        const double quantity = numberOf(query->value(1));
        Result<std::optional<basepricestore::Row>> named = library.row(code);
        // A lookup that fails ends the whole reading, while a code that is merely not found goes
        // on without a name.
        if (!named.ok())
            return named.status();
        const QString name = *named ? (*named)->clmc.toString() : QString();
        CompositionRow row;
        // A code the base-price library lacks is shown as itself, so the
        // line is never a nameless quantity.
        row.label = !name.isEmpty() ? name : code.trimmed();
        // The six characters are compared with their blanks, so the code must be untrimmed. A
        // cement of 0.45 is shown as 450, except for mortar 0, whose cement stays 0.45 like the
        // other components.
        const bool cement = mortar != 0 && code.left(6) == QLatin1String(" 4-  1");
        row.value = cement ? num::wholeOrBlank(quantity * 1000) : num::format(quantity, 3);
        rows.push_back(std::move(row));
    }
    return rows;
}

// Checks the libraries and the kind of the mix first, then removes it from its family table and
// from each base-price library in one transaction, so a failure in the last library also keeps the
// family row.
Status deleteSelfMix(const QSqlDatabase& hnt, const QString& workDir, const QString& code)
{
    const ListEntry* family = familyOfCode(code);
    if (!family)
        return Status::failure(QStringLiteral("删除混凝土"), QStringLiteral("%1 is no concrete code").arg(code));
    // Every library is checked before anything is deleted.
    AttachedFiles attached(hnt);
    for (const BasePriceLibrary& library : kBasePriceLibraries) {
        const QString path = workDir + QString::fromLatin1(library.file);
        const QString alias = QString::fromLatin1(library.alias);
        if (!QFileInfo(path).isFile())
            return Status::failure(QStringLiteral("打开基价库"), path, 3024)
                .withUserText(QStringLiteral("基价库 %1 不存在，混凝土没有删除。").arg(QString::fromLatin1(library.file)));
        if (Status ok = attached.attach(path, alias, QStringLiteral("打开基价库 ") + path); !ok)
            return ok;
        // Attaching proves little about the contents. Counting the rows makes the library's table
        // be read, so a damaged or foreign file is refused before the first deletion.
        if (Result<int> readable = basepricestore::Store(hnt, QStringLiteral("读基价库 ") + path, alias).count();
            !readable.ok())
            return Status(readable.status())
                .withUserText(QStringLiteral("基价库 %1 读不出来，混凝土没有删除。").arg(QString::fromLatin1(library.file)));
    }
    // Only a self-compiled mix goes: a library mix or the family's template
    // row (its code the bare prefix) is refused whoever asks.
    const QString table = db::ident(QString::fromLatin1(family->table));
    // coalesce keeps two cases apart: a row with a Null lx gives 0 and is refused below as no
    // self-compiled mix, while an invalid value can only mean that no row has the code.
    Result<QVariant> kind = db::scalar(
        hnt, QStringLiteral("SELECT coalesce(lx, 0) FROM %1 WHERE bh = ? ORDER BY rowid LIMIT 1").arg(table), {code},
        kReadOperation);
    if (!kind.ok())
        return kind.status();
    if (!kind->isValid())
        return Status::failure(QStringLiteral("删除混凝土"), QStringLiteral("no mix %1").arg(code))
            .withUserText(QStringLiteral("混凝土“%1”在配合比库中已不存在。").arg(code.trimmed()));
    // A code equals its own prefix when nothing but blanks follows the first six characters. This
    // holds even if lx of such a row is not 0.
    if (code.trimmed() == prefixOf(code).trimmed() || kind->toDouble() == 0)
        return Status::failure(QStringLiteral("删除混凝土"), QStringLiteral("%1 is no self-compiled mix").arg(code))
            .withUserText(QStringLiteral("该混凝土不能被删除！"));
    // Declared after the attached files and therefore destroyed before them: SQLite refuses to
    // detach a database while a transaction is open.
    db::Transaction transaction(hnt, QStringLiteral("删除混凝土"));
    if (Status removed = db::run(hnt, QStringLiteral("DELETE FROM %1 WHERE bh = ?").arg(db::ident(QString::fromLatin1(family->table))),
                                 {code}, QStringLiteral("删除混凝土"));
        !removed)
        return removed;
    // Written in the same transaction as the deletion, so neither can stand without the other.
    if (Status kept = keepDeletedSerial(hnt, code, QStringLiteral("删除混凝土")); !kept)
        return kept;
    for (const BasePriceLibrary& library : kBasePriceLibraries) {
        basepricestore::Store basePrices(hnt, QStringLiteral("删除基价库中的混凝土"),
                                         QString::fromLatin1(library.alias));
        if (Status removed = basePrices.removeFirst(code); !removed)
            return removed;
    }
    return transaction.commit();
}

// Settles the code, keeps the first state, prices the components, writes the family row, then the
// libraries, then the change record. For a new mix the code returned may differ from save.code, so
// the caller must go on with the one in SavedMix.
Result<SavedMix> saveMix(const QSqlDatabase& hnt, const QString& workDir, const MixSave& save)
{
    const QString operation = QStringLiteral("保存混凝土");
    const ListEntry* family = familyOfCode(save.code);
    if (!family)
        return Status::failure(operation, QStringLiteral("%1 is no concrete code").arg(save.code));
    const QString table = db::ident(QString::fromLatin1(family->table));

    // Every file is there before anything is written.
    AttachedFiles attached(hnt);
    // A component code starting with B comes from the supplementary library. A mix without one can
    // be saved even when bccl.mdb is not there.
    const bool needsSupp = std::any_of(save.components.begin(), save.components.end(),
                                       [](const PricedComponent& c) { return c.code.startsWith(QLatin1Char('B')); });
    if (Status ok = attachLibraries(attached, workDir, needsSupp, QStringLiteral("混凝土没有保存")); !ok)
        return ok;

    db::Transaction transaction(hnt, operation);
    QString code = save.code;
    if (save.isNew) {
        // For a new mix just the first six characters of save.code matter; the rest is replaced by
        // the free code found here.
        Result<QStringList> codes = takenCodes(hnt, table, save.code.left(6), operation);
        if (!codes.ok())
            return codes.status();
        // A code is free only if neither the family table nor a base-price library uses it. A
        // leftover price row under the same code would otherwise clash with the row added further
        // down.
        Result<QString> free = freeMixCode(save.code.left(6), *codes, [&](const QString& candidate) -> Result<bool> {
            for (const BasePriceLibrary& library : kBasePriceLibraries) {
                Result<bool> held = basepricestore::Store(hnt, operation, QString::fromLatin1(library.alias)).holds(candidate);
                // Both outcomes end the search: a failed lookup is passed on as the failure, and a
                // hit as true, meaning taken.
                if (!held.ok() || *held)
                    return held;
            }
            return false;
        });
        if (!free.ok())
            return free.status();
        code = *free;
        // A mix deleted before its family kept a high-water mark may have left
        // its change record behind (the full reset clears it); a new mix under
        // its code starts unchanged.
        if (Status dropped = db::run(hnt, QStringLiteral("DELETE FROM hntxgk WHERE hntbh = ?"), {code}, operation);
            !dropped)
            return dropped;
        if (Status dropped = dropFirstState(hnt, code, operation); !dropped)
            return dropped;
    }
    // Looked up after the clearing above, so a new mix has no record at this point, and
    // firstChange then depends on save.record alone.
    Result<std::optional<StoredChangeRecord>> existing = changeRecordOf(hnt, code, operation);
    if (!existing.ok())
        return existing.status();
    // The first change of a mix keeps what it was, for a reset to give back.
    const bool firstChange = save.record && !*existing;
    // Has to come before updateMixRow() and setEntry(), which overwrite the row and the prices
    // that a reset is meant to give back. A new mix has no row yet, so its turn comes after the
    // insert.
    if (firstChange && !save.isNew)
        if (Status kept = keepFirstState(hnt, code, true, operation); !kept)
            return kept;

    // The prices come from save.components and not from save.row, so the caller must fill both
    // from the same mix. The schema name is empty exactly when supp was not attached.
    Result<std::array<double, 3>> prices =
        pricesIn(hnt, needsSupp ? QStringLiteral("supp") : QString(), save.components);
    if (!prices.ok())
        return prices.status();

    if (Status written = save.isNew ? insertMixRow(hnt, *family, code, save.row) : updateMixRow(hnt, *family, code, save.row);
        !written)
        return written;

    for (size_t i = 0; i < std::size(kBasePriceLibraries); ++i) {
        const BasePriceLibrary& library = kBasePriceLibraries[i];
        const double price = (*prices)[i];
        basepricestore::Store basePrices(hnt, operation, QString::fromLatin1(library.alias));
        // An update that touches no row means this library has no entry for the mix, and the code
        // falls through to add one. A new mix skips the attempt, since its code was just found
        // free in each library.
        if (!save.isNew) {
            Result<int> updated = basePrices.setEntry(code, save.name, save.grade, price);
            if (!updated.ok())
                return updated.status();
            if (*updated > 0)
                continue;
        }
        {
            if (Status added = basePrices.add(mixRow(code, save.name, save.grade, price)); !added)
                return Status(added).withUserText(QStringLiteral("混凝土写不进基价库 %1，混凝土没有保存。")
                                                      .arg(QString::fromLatin1(library.file)));
        }
    }

    // Without a record in save, hntxgk is left untouched for an existing mix.
    if (save.record) {
        const ChangeRecord& record = *save.record;
        // A new mix made at another slump starts as it was made.
        if (firstChange && save.isNew)
            if (Status kept = keepFirstState(hnt, code, true, operation); !kept)
                return kept;
        // An existing record gets a new slump, sand mark and cement code, but shb and clyl stay as
        // first inserted. If the first save stored 0.50 in shb, it is still 0.50 after later saves
        // with 0.45 and 0.42.
        const Status recorded =
            *existing
                ? db::run(hnt, QStringLiteral("UPDATE hntxgk SET tld = ?, gl = ?, clbh = ? WHERE rowid = ?"),
                          {record.slump, record.fineSand ? 1 : 0, record.cementCode, (*existing)->rowId}, operation)
                : db::run(hnt,
                          QStringLiteral("INSERT INTO hntxgk (hntbh, shb, clyl, clbh, tld, gl) VALUES (?, ?, ?, ?, ?, ?)"),
                          {code, record.firstRatio, record.firstCement, record.cementCode, record.slump,
                           record.fineSand ? 1 : 0},
                          operation);
        if (!recorded)
            return recorded;
    }
    if (Status committed = transaction.commit(); !committed)
        return committed;
    return SavedMix{code, *prices};
}

// Finds the record with the lowest rowid and returns that rowid with it, so that saveMix() and
// saveRatio() update exactly the row that was read.
Result<std::optional<StoredChangeRecord>> changeRecordOf(const QSqlDatabase& hnt, const QString& code,
                                                         const QString& operation)
{
    Result<QSqlQuery> query = db::exec(
        hnt, QStringLiteral("SELECT rowid, shb, clyl, tld, gl FROM hntxgk WHERE hntbh = ? ORDER BY rowid LIMIT 1"),
        {code}, operation);
    if (!query.ok())
        return query.status();
    // No record is a success with an empty optional, not a failure, so callers test the result
    // first and the optional second.
    if (!query->next())
        return std::optional<StoredChangeRecord>();
    // Only a gl of exactly 1 means fine sand; Null and other numbers read as false. The ratio and
    // cement stay QVariants, so a Null in them is not turned into 0.
    StoredChangeRecord record{query->value(0).toLongLong(), query->value(1), query->value(2),
                              query->value(3).toString(), query->value(4).toInt() == 1};
    // Closes the read once its values are copied out, so that no open cursor is left on the
    // connection when the caller goes on to write.
    query->finish();
    return std::optional<StoredChangeRecord>(std::move(record));
}

Result<std::optional<RatioRow>> ratioRowOf(const QSqlDatabase& hnt, const QString& code, const QString& operation)
{
    const ListEntry* family = familyOfCode(code);
    if (!family)
        return Status::failure(operation, QStringLiteral("%1 is no concrete code").arg(code));
    // shb, snbh and sn are handed on as stored, Null included, because saveRatio() copies the old
    // values into the change record. shui is turned into a number, with Null as 0.
    Result<QSqlQuery> query = db::exec(
        hnt,
        QStringLiteral("SELECT rowid, shb, snbh, sn, shui, zcsbh FROM %1 WHERE bh = ? ORDER BY rowid LIMIT 1")
            .arg(db::ident(QString::fromLatin1(family->table))),
        {code}, operation);
    if (!query.ok())
        return query.status();
    if (!query->next())
        return std::optional<RatioRow>();
    RatioRow row{query->value(0).toLongLong(), query->value(1), query->value(2), query->value(3),
                 numberOf(query->value(4)), query->value(5).toString()};
    query->finish();
    return std::optional<RatioRow>(std::move(row));
}

// row and record must have been read for this same code by ratioRowOf() and changeRecordOf(): the
// updates go by their rowids, while code merely picks the table and names a new record.
Status saveRatio(const QSqlDatabase& hnt, const QString& workDir, const QString& code, const RatioRow& row,
                 const std::optional<StoredChangeRecord>& record, double ratio, double cement, const QString& slump,
                 bool fineSand)
{
    const QString operation = QStringLiteral("调整水灰比");
    const ListEntry* family = familyOfCode(code);
    if (!family)
        return Status::failure(operation, QStringLiteral("%1 is no concrete code").arg(code));
    AttachedFiles attached(hnt);
    // The libraries matter only for a first change, so with a record nothing is attached. If they
    // cannot be attached the ratio is still saved, and the first state is kept without them.
    const bool withLibraries = !record && attachForFirstState(attached, workDir);
    db::Transaction transaction(hnt, operation);
    // Runs before the family row is updated, while it still holds the old ratio and cement.
    if (!record)
        if (Status kept = keepFirstState(hnt, code, withLibraries, operation); !kept)
            return kept;
    // A new record takes the old values from row, not the new ones: going from 0.50 to 0.45 stores
    // 0.50 in shb here and 0.45 in the family table. A second change to 0.42 updates slump and
    // sand mark and leaves that 0.50.
    const Status recorded =
        record ? db::run(hnt, QStringLiteral("UPDATE hntxgk SET tld = ?, gl = ? WHERE rowid = ?"),
                         {slump, fineSand ? 1 : 0, record->rowId}, operation)
               : db::run(hnt,
                         QStringLiteral("INSERT INTO hntxgk (hntbh, shb, clyl, clbh, tld, gl) VALUES (?, ?, ?, ?, ?, ?)"),
                         {code, row.ratio, row.cement, row.cementCode, slump, fineSand ? 1 : 0}, operation);
    if (!recorded)
        return recorded;
    if (Status written = db::run(hnt,
                                 QStringLiteral("UPDATE %1 SET shb = ?, sn = ?, xg = 1 WHERE rowid = ?")
                                     .arg(db::ident(QString::fromLatin1(family->table))),
                                 {ratio, cement, row.rowId}, operation);
        !written)
        return written;
    return transaction.commit();
}

// Adds the missing base-price entries of self-compiled mixes and returns the mixes it could not
// price, each with a reason. A mix that cannot be priced does not stop the others; a failed read
// of a library or a failed write ends the call without a commit.
Result<std::vector<UnpricedMix>> priceUnpricedSelfMixes(const QSqlDatabase& hnt, const QString& workDir,
                                                        const LibraryPath& basePricePath)
{
    const QString operation = QStringLiteral("补入自编混凝土的基价");
    // A missing library is no failure here, unlike in saveMix(): the call ends quietly with an
    // empty list and touches nothing.
    for (const BasePriceLibrary& library : kBasePriceLibraries) {
        const QString file = QString::fromLatin1(library.file);
        if (!QFileInfo(basePricePath ? basePricePath(file) : workDir + file).isFile())
            return std::vector<UnpricedMix>{};
    }
    // The self-compiled mixes of every family table, each table once.
    std::vector<MixRow> mixes;
    // Families can share a table, and the query below has no prefix filter. Without this list the
    // mixes of a shared table would be collected once per family.
    QStringList tables;
    for (int entry = 0; entry < kConcreteFamilies; ++entry) {
        const QString table = QString::fromLatin1(listEntries()[static_cast<size_t>(entry)].table);
        if (tables.contains(table))
            continue;
        tables << table;
        Result<QSqlQuery> codes = db::exec(
            hnt, QStringLiteral("SELECT bh FROM %1 WHERE coalesce(lx, 0) <> 0 ORDER BY rowid").arg(db::ident(table)), {},
            kReadOperation);
        if (!codes.ok())
            return codes.status();
        // The codes are gathered and the query finished before readMixRow() runs its own
        // statements on the same connection.
        QStringList found;
        while (codes->next())
            found << codes->value(0).toString();
        codes->finish();
        for (const QString& code : found) {
            Result<std::optional<MixRow>> row = readMixRow(hnt, code);
            if (!row.ok())
                return row.status();
            if (*row)
                mixes.push_back(std::move(**row));
        }
    }
    // With nothing to price, no file is attached and no transaction opened.
    if (mixes.empty())
        return std::vector<UnpricedMix>{};
    // Here bccl.mdb is attached whenever it exists, before it is known whether a mix needs it. Its
    // absence costs only the mixes with a B component, but a file that is there and cannot be
    // opened fails the call.
    const bool suppThere = QFileInfo(workDir + QStringLiteral("bccl.mdb")).isFile();
    AttachedFiles attached(hnt);
    if (Status ok = attachLibraries(attached, workDir, suppThere, QStringLiteral("自编混凝土的基价没有补入"), basePricePath);
        !ok)
        return ok;

    std::vector<UnpricedMix> unpriced;
    db::Transaction transaction(hnt, operation);
    // One store per library, each statement prepared once for every mix.
    std::map<QString, basepricestore::Store> basePrices;
    for (const BasePriceLibrary& library : kBasePriceLibraries)
        basePrices.emplace(QString::fromLatin1(library.alias),
                           basepricestore::Store(hnt, operation, QString::fromLatin1(library.alias)));
    for (const MixRow& mix : mixes) {
        // Holds the indices of the libraries without this mix. Only these get a row, so a price
        // already stored is never replaced.
        std::vector<size_t> lacking;
        for (size_t i = 0; i < std::size(kBasePriceLibraries); ++i) {
            Result<bool> held = basePrices.at(QString::fromLatin1(kBasePriceLibraries[i].alias)).holds(mix.code);
            if (!held.ok())
                return held.status();
            if (!*held)
                lacking.push_back(i);
        }
        if (lacking.empty())
            continue;
        const std::vector<PricedComponent> components = componentsOf(mix);
        const bool needsSupp = std::any_of(components.begin(), components.end(),
                                           [](const PricedComponent& c) { return c.code.startsWith(QLatin1Char('B')); });
        if (needsSupp && !suppThere) {
            unpriced.push_back({mix.code, QStringLiteral("补充料机库 bccl.mdb 不存在，无法计算基价")});
            continue;
        }
        // Prices are worked out for all the libraries even if one alone lacks the mix, so a
        // component missing in any of them puts the mix on the unpriced list.
        Result<std::array<double, 3>> prices = pricesIn(hnt, suppThere ? QStringLiteral("supp") : QString(), components);
        if (!prices.ok()) {
            // The message meant for the user is preferred; the technical text stands in when there
            // is none, so the reason is not left blank.
            unpriced.push_back({mix.code, prices.status().userText().isEmpty() ? prices.status().text()
                                                                                 : prices.status().userText()});
            continue;
        }
        // The stored name is "name grade": the grade is the part after the last blank.
        const QString stored = mix.name.toString().trimmed();
        // The text is trimmed first, so a trailing blank cannot produce an empty grade. "泵送混凝土
        // C30" splits into "泵送混凝土" and "C30"; a name without a blank gives -1 here, stays whole
        // and has no grade.
        const qsizetype blank = stored.lastIndexOf(QLatin1Char(' '));
        const QString name = blank > 0 ? stored.left(blank).trimmed() : stored;
        const QString grade = blank > 0 ? stored.mid(blank + 1) : QString();
        for (size_t i : lacking)
            if (Status added = basePrices.at(QString::fromLatin1(kBasePriceLibraries[i].alias))
                                   .add(mixRow(mix.code, name, grade, (*prices)[i]));
                !added)
                return added;
    }
    if (Status committed = transaction.commit(); !committed)
        return committed;
    // A successful result can still list mixes: those were left out, while the entries of the
    // others are committed by now.
    return unpriced;
}

} // namespace mixlib
