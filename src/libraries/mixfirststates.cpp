#include "libraries/mixlibrary.h"

#include "common/database.h"
#include "common/numtext.h"
#include "common/rounding.h"
#include "estimate/basepricestore.h"
#include "estimate/mixexpansion.h"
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

namespace {

// What a mix was before its first change, kept beside its change record so
// that a reset gives back its name and base prices: the family row's name,
// its components, and per base-price library the row's name, grade and
// price (its layout is in mixlayout).
const QString kFirstStateTable = QStringLiteral("hntxgyz");

} // namespace

namespace parts {

Status dropFirstState(const QSqlDatabase& hnt, const QString& code, const QString& operation)
{
    if (!db::hasTable(hnt, kFirstStateTable))
        return Status::success();
    return db::run(hnt, QStringLiteral("DELETE FROM main.%1 WHERE hntbh = ?").arg(kFirstStateTable), {code}, operation);
}

} // namespace parts

namespace {

// The components of a family row as one text, to tell whether a reset row
// is the row whose prices were kept.
QString componentText(const MixRow& row)
{
    QStringList parts;
    for (const PricedComponent& c : componentsOf(row))
        if (!noResource(c.code))
            parts << c.code + QLatin1Char('=') + QString::number(c.quantity, 'g', QLocale::FloatingPointShortest);
    return parts.join(QLatin1Char(';'));
}

QString libraryColumns()
{
    QStringList columns;
    for (const char* n : {"1", "3", "4"})
        columns << QStringLiteral("clmc%1").arg(QLatin1String(n)) << QStringLiteral("clsm%1").arg(QLatin1String(n))
                << QStringLiteral("cljj%1").arg(QLatin1String(n));
    return columns.join(QLatin1Char(','));
}

// The first state in the columns of `row` from `first` on: hntmc, zc and
// the library columns.
FirstState firstStateOf(const QSqlQuery& row, int first)
{
    FirstState state;
    state.mixName = row.value(first);
    state.components = row.value(first + 1).toString();
    for (int i = 0; i < 3; ++i)
        state.entries[static_cast<size_t>(i)] = {row.value(first + 2 + 3 * i), row.value(first + 3 + 3 * i),
                                                 row.value(first + 4 + 3 * i)};
    return state;
}

Result<std::optional<FirstState>> keptFirstState(const QSqlDatabase& hnt, const QString& code, const QString& operation)
{
    if (!db::hasTable(hnt, kFirstStateTable))
        return std::optional<FirstState>();
    Result<QSqlQuery> kept = db::exec(hnt,
                                      QStringLiteral("SELECT hntmc, zc, %1 FROM main.%2 WHERE hntbh = ? ORDER BY rowid LIMIT 1")
                                          .arg(libraryColumns(), kFirstStateTable),
                                      {code}, operation);
    if (!kept.ok())
        return kept.status();
    if (!kept->next())
        return std::optional<FirstState>();
    FirstState state = firstStateOf(*kept, 0);
    kept->finish();
    return std::optional<FirstState>(std::move(state));
}

// What a reset reads and prepares once for all the mixes it resets: the
// statements, the base-price stores of the attached libraries, whether
// first states are kept at all, the name column of each family table and,
// for a pass over every changed mix, every first state in one read.
class ResetPass {
public:
    ResetPass(const QSqlDatabase& hnt, const QString& operation)
        : hnt_(hnt), operation_(operation), statements_(hnt, operation),
          firstStates_(db::hasTable(hnt, kFirstStateTable))
    {
        for (size_t i = 0; i < std::size(kBasePriceLibraries); ++i)
            basePrices_[i].emplace(hnt, operation, QString::fromLatin1(kBasePriceLibraries[i].alias));
    }

    StatementCache& statements() { return statements_; }
    basepricestore::Store& basePrices(size_t library) { return *basePrices_[library]; }

    // Reads every first state kept, the first of each code, so that the
    // mixes of the pass are not looked up one by one.
    Status readEveryFirstState()
    {
        every_.emplace();
        if (!firstStates_)
            return Status::success();
        struct Kept {
            qlonglong row;
            QString code;
            FirstState state;
        };
        return statements_.visitRows(
            QStringLiteral("SELECT rowid, hntbh, hntmc, zc, %1 FROM main.%2 ORDER BY rowid").arg(libraryColumns(), kFirstStateTable),
            {}, [](const QSqlQuery& row) { return Kept{row.value(0).toLongLong(), row.value(1).toString(), firstStateOf(row, 2)}; },
            [this](Kept&& kept) {
                rows_[kept.code].push_back(kept.row);
                every_->emplace(kept.code, std::move(kept.state));
                return true;
            });
    }

    Result<std::optional<FirstState>> firstState(const QString& code)
    {
        if (!firstStates_)
            return std::optional<FirstState>();
        if (!every_)
            return keptFirstState(hnt_, code, operation_);
        const auto kept = every_->find(code);
        if (kept == every_->end())
            return std::optional<FirstState>();
        return std::optional<FirstState>(kept->second);
    }

    Status dropFirstState(const QString& code)
    {
        if (!firstStates_)
            return Status::success();
        if (every_) {
            // Every row of the code is known: each goes by its rowid.
            every_->erase(code);
            const auto rows = rows_.find(code);
            if (rows == rows_.end())
                return Status::success();
            for (qlonglong row : rows->second)
                if (Result<int> dropped =
                        statements_.change(QStringLiteral("DELETE FROM main.%1 WHERE rowid = ?").arg(kFirstStateTable), {row});
                    !dropped.ok())
                    return dropped.status();
            rows_.erase(rows);
            return Status::success();
        }
        Result<int> dropped =
            statements_.change(QStringLiteral("DELETE FROM main.%1 WHERE hntbh = ?").arg(kFirstStateTable), {code});
        return dropped.ok() ? Status::success() : dropped.status();
    }

    // The components of the first row of `code` in its family table, read
    // as readMixRow reads them (the slot columns by their names) but
    // from those columns alone; nullopt when the table lacks the code.
    Result<std::optional<MixRow>> components(const ListEntry& family, const QString& code)
    {
        const QString table = QString::fromLatin1(family.table);
        auto found = componentReads_.find(table);
        if (found == componentReads_.end()) {
            const std::vector<entry::SlotColumns> slotColumns = entry::slotColumnsOf(db::columns(hnt_, table));
            QStringList fields{QStringLiteral("bh")};
            for (int slot = 0; slot < kSlotCount && slot < static_cast<int>(slotColumns.size()); ++slot)
                fields << db::ident(slotColumns[static_cast<size_t>(slot)].code) << db::ident(slotColumns[static_cast<size_t>(slot)].quantity);
            found = componentReads_
                        .emplace(table, std::make_pair(QStringLiteral("SELECT %1 FROM %2 WHERE bh = ? ORDER BY rowid LIMIT 1")
                                                           .arg(fields.join(QLatin1Char(',')), db::ident(table)),
                                                       static_cast<int>(fields.size() / 2)))
                        .first;
        }
        const int usedSlots = found->second.second;
        return statements_.firstRow(found->second.first, {code}, [usedSlots](const QSqlQuery& query) {
            MixRow row;
            row.code = query.value(0).toString();
            row.usedSlots = usedSlots;
            for (int slot = 0; slot < usedSlots; ++slot) {
                row.codes[static_cast<size_t>(slot)] = query.value(1 + 2 * slot);
                row.quantities[static_cast<size_t>(slot)] = query.value(2 + 2 * slot);
            }
            return row;
        });
    }

    const QString& nameColumn(const QString& table)
    {
        auto found = nameColumns_.find(table);
        if (found == nameColumns_.end())
            found = nameColumns_.emplace(table, db::columns(hnt_, table).value(1)).first;
        return found->second;
    }

private:
    QSqlDatabase hnt_;
    QString operation_;
    StatementCache statements_;
    std::array<std::optional<basepricestore::Store>, std::size(kBasePriceLibraries)> basePrices_;
    bool firstStates_;
    std::optional<std::map<QString, FirstState>> every_;
    std::map<QString, std::vector<qlonglong>> rows_; // the rows of each code in every_
    std::map<QString, QString> nameColumns_;
    std::map<QString, std::pair<QString, int>> componentReads_; // the read and the slotColumns of each table
};

// Restores one mix from its hntxgk row and, where it was kept (not Null),
// the name it had before its first change; false when its family table
// holds no row with the code.
Result<bool> restoreFamilyRow(const QString& code, const QVariant& ratio, const QVariant& cement,
                              const QVariant& firstName, ResetPass& pass)
{
    const ListEntry* family = familyOfCode(code);
    if (!family)
        return false;
    const QString table = QString::fromLatin1(family->table);
    const bool named = !firstName.isNull();
    const QString sql = QStringLiteral("UPDATE %1 SET shb = ?, sn = ?, zcsbh = ?, xg = 0%2 WHERE rowid = "
                                       "(SELECT rowid FROM %1 WHERE bh = ? ORDER BY rowid LIMIT 1)")
                            .arg(db::ident(table),
                                 named ? QStringLiteral(", %1 = ?").arg(db::ident(pass.nameColumn(table))) : QString());
    QVariantList values{ratio, cement, resetSandCode(code)};
    if (named)
        values << firstName;
    values << code;
    Result<int> changed = pass.statements().change(sql, values);
    if (!changed.ok())
        return changed.status();
    return *changed > 0;
}

// Gives a reset mix, its family row and name restored (restoreFamilyRow)
// from its first state `kept`, its name and grade in each library and the
// base prices of its proportions: those kept before its first change while its components are
// the ones it had then, else each library's price from that library's own
// component prices, as a save prices it. The libraries are attached as jjk1,
// jjk3 and jjk4, bccl.mdb as `suppSchema` where given. A price that cannot be
// computed leaves every base-price row of the mix as it was: the reason is
// returned.
Result<QString> restoreNameAndPrices(const QSqlDatabase& hnt, const QString& suppSchema, const QString& code,
                                     const std::optional<FirstState>& kept, ResetPass& pass, bool dropKept = true)
{
    const ListEntry* family = familyOfCode(code);
    if (!family)
        return QString();
    Result<std::optional<MixRow>> row = pass.components(*family, code);
    if (!row.ok())
        return row.status();
    if (!*row)
        return QString();
    const bool sameComponents = kept && kept->components == componentText(**row);
    std::array<double, 3> prices{};
    bool everyPriceKept = sameComponents;
    for (size_t i = 0; i < prices.size(); ++i) {
        if (sameComponents && !kept->entries[i].price.isNull())
            prices[i] = kept->entries[i].price.toDouble();
        else
            everyPriceKept = false;
    }
    if (!everyPriceKept) {
        Result<std::array<double, 3>> priced = pricesIn(hnt, suppSchema, componentsOf(**row));
        if (!priced.ok()) {
            const Status& why = priced.status();
            return why.userText().isEmpty() ? why.text() : why.userText();
        }
        for (size_t i = 0; i < prices.size(); ++i)
            if (!(sameComponents && !kept->entries[i].price.isNull()))
                prices[i] = (*priced)[i];
    }
    for (size_t i = 0; i < std::size(kBasePriceLibraries); ++i) {
        const KeptEntry* entry = kept ? &kept->entries[i] : nullptr;
        basepricestore::Store& basePrices = pass.basePrices(i);
        Result<int> written = entry && !entry->name.isNull()
                                  ? basePrices.setEntry(code, entry->name.toString(), entry->grade, prices[i])
                                  : basePrices.setPrice(code, prices[i]);
        if (!written.ok())
            return written.status();
    }
    if (dropKept)
        if (Status dropped = pass.dropFirstState(code); !dropped)
            return dropped;
    return QString();
}

// The libraries a reset prices in, attached to `hnt`: the three base-price
// libraries and, where it is there, bccl.mdb as "supp" (its schema returned).
Result<QString> attachForReset(AttachedFiles& attached, const QString& workDir, const LibraryPath& basePricePath = {})
{
    const bool supp = QFileInfo(workDir + QStringLiteral("bccl.mdb")).isFile();
    if (Status ok = attachLibraries(attached, workDir, supp, QStringLiteral("配合比没有重置"), basePricePath); !ok)
        return ok;
    return supp ? QStringLiteral("supp") : QString();
}

} // namespace

QString resetSandCode(const QString& code)
{
    return prefixOf(code) <= QLatin1String("26- 10") ? QStringLiteral(" 5-  9- 5") : QStringLiteral(" 5-  9- 6");
}

bool attachForFirstState(AttachedFiles& attached, const QString& workDir)
{
    for (const BasePriceLibrary& library : kBasePriceLibraries) {
        const QString path = workDir + QString::fromLatin1(library.file);
        if (!QFileInfo(path).isFile()
            || !attached.attach(path, QString::fromLatin1(library.alias), QStringLiteral("打开基价库 ") + path).ok())
            return false;
    }
    return true;
}

Status keepFirstState(const QSqlDatabase& hnt, const QString& code, bool withLibraries, const QString& operation)
{
    if (Status made = mixlayout::upToDate(hnt); !made)
        return made;
    // The state before the first change is never overwritten by a later one.
    Result<std::optional<FirstState>> kept = keptFirstState(hnt, code, operation);
    if (!kept.ok())
        return kept.status();
    if (*kept)
        return Status::success();
    Result<std::optional<MixRow>> row = readMixRow(hnt, code);
    if (!row.ok())
        return row.status();
    if (!*row)
        return Status::success();
    QVariantList values{code, (*row)->name, componentText(**row)};
    for (const BasePriceLibrary& library : kBasePriceLibraries) {
        std::optional<basepricestore::Row> entry;
        if (withLibraries) {
            Result<std::optional<basepricestore::Row>> read =
                basepricestore::Store(hnt, operation, QString::fromLatin1(library.alias)).row(code);
            if (!read.ok())
                return read.status();
            entry = std::move(*read);
        }
        values << (entry ? entry->clmc : QVariant()) << (entry ? entry->clsm : QVariant())
               << (entry && entry->cljj ? QVariant(*entry->cljj) : QVariant());
    }
    return db::run(hnt,
                   QStringLiteral("INSERT INTO main.%1 (hntbh, hntmc, zc, %2) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                       .arg(kFirstStateTable, libraryColumns()),
                   values, operation);
}

Result<ResetOutcome> resetMix(const QSqlDatabase& hnt, const QString& workDir, const QString& code)
{
    Result<QVariant> any = db::scalar(hnt, QStringLiteral("SELECT 1 FROM hntxgk LIMIT 1"), {}, kReadOperation);
    if (!any.ok())
        return any.status();
    if (!any->isValid())
        return ResetOutcome::NoChangedMixes;
    Result<std::optional<StoredChangeRecord>> record = changeRecordOf(hnt, code, kReadOperation);
    if (!record.ok())
        return record.status();
    if (!*record)
        return ResetOutcome::NotChanged;
    const QVariant ratio = (*record)->firstRatio;
    const QVariant cement = (*record)->firstCement;
    const qlonglong row = (*record)->rowId;
    const QString operation = QStringLiteral("重置配合比");
    AttachedFiles attached(hnt);
    Result<QString> supp = attachForReset(attached, workDir);
    if (!supp.ok())
        return supp.status();
    db::Transaction transaction(hnt, operation);
    ResetPass pass(hnt, operation);
    Result<std::optional<FirstState>> kept = pass.firstState(code);
    if (!kept.ok())
        return kept.status();
    Result<bool> restored = restoreFamilyRow(code, ratio, cement, *kept ? (*kept)->mixName : QVariant(), pass);
    if (!restored.ok())
        return restored.status();
    if (!*restored)
        return ResetOutcome::NoFamilyRow;
    Result<QString> unpriced = restoreNameAndPrices(hnt, *supp, code, *kept, pass);
    if (!unpriced.ok())
        return unpriced.status();
    if (!unpriced->isEmpty())
        return Status::failure(operation, QStringLiteral("no price for %1").arg(code))
            .withUserText(QStringLiteral("混凝土“%1”重置后的基价算不出来（%2），配合比没有重置。").arg(code.trimmed(), *unpriced));
    if (Status removed = db::run(hnt, QStringLiteral("DELETE FROM hntxgk WHERE rowid = ?"), {row}, operation);
        !removed)
        return removed;
    if (Status committed = transaction.commit(); !committed)
        return committed;
    return ResetOutcome::Reset;
}

Result<ResetAllOutcome> resetAll(const QSqlDatabase& hnt, const QString& workDir)
{
    const QString operation = QStringLiteral("重置全部配合比");
    struct Changed {
        qlonglong row;
        QString code;
        QVariant ratio;
        QVariant cement;
    };
    std::vector<Changed> changed;
    {
        Result<QSqlQuery> query = db::exec(hnt, QStringLiteral("SELECT rowid, hntbh, shb, clyl FROM hntxgk ORDER BY rowid"),
                                           {}, kReadOperation);
        if (!query.ok())
            return query.status();
        while (query->next())
            changed.push_back({query->value(0).toLongLong(), query->value(1).toString(), query->value(2), query->value(3)});
    }
    ResetAllOutcome outcome;
    if (changed.empty())
        return outcome;

    AttachedFiles attached(hnt);
    Result<QString> supp = attachForReset(attached, workDir);
    if (!supp.ok())
        return supp.status();
    db::Transaction transaction(hnt, operation);
    {
        QSqlQuery removed(hnt);
        if (!removed.prepare(QStringLiteral("DELETE FROM hntxgk WHERE rowid = ?")))
            return Status::failure(operation, removed.lastError().text());
        // The statements prepared and the first states read once for all
        // the mixes of the pass.
        ResetPass pass(hnt, operation);
        if (Status read = pass.readEveryFirstState(); !read)
            return read;
        for (const Changed& mix : changed) {
            // A mix that no longer exists restores nothing; its row goes all the same.
            Result<std::optional<FirstState>> kept = pass.firstState(mix.code);
            if (!kept.ok())
                return kept.status();
            Result<bool> restored =
                restoreFamilyRow(mix.code, mix.ratio, mix.cement, *kept ? (*kept)->mixName : QVariant(), pass);
            if (!restored.ok())
                return restored.status();
            if (*restored) {
                Result<QString> unpriced = restoreNameAndPrices(hnt, *supp, mix.code, *kept, pass);
                if (!unpriced.ok())
                    return unpriced.status();
                if (!unpriced->isEmpty()) {
                    outcome.unpriced.push_back({mix.code, *unpriced});
                    if (Status dropped = pass.dropFirstState(mix.code); !dropped)
                        return dropped;
                }
            } else if (Status dropped = pass.dropFirstState(mix.code); !dropped) {
                return dropped;
            }
            removed.bindValue(0, mix.row);
            if (!removed.exec())
                return Status::failure(operation, removed.lastError().text());
            ++outcome.reset;
        }
    }
    if (Status committed = transaction.commit(); !committed)
        return committed;
    return outcome;
}

namespace {

// The code of every row of the concrete family tables, each table once, in
// stored order.
Result<QStringList> concreteCodes(const QSqlDatabase& hnt, const QString& operation)
{
    QStringList codes;
    QStringList tables;
    for (int entry = 0; entry < kConcreteFamilies; ++entry) {
        const QString table = QString::fromLatin1(listEntries()[static_cast<size_t>(entry)].table);
        if (tables.contains(table) || !db::hasTable(hnt, table))
            continue;
        tables << table;
        Result<QSqlQuery> rows = db::exec(hnt, QStringLiteral("SELECT bh FROM %1 ORDER BY rowid").arg(db::ident(table)), {}, operation);
        if (!rows.ok())
            return rows.status();
        while (rows->next())
            if (familyOfCode(rows->value(0).toString()))
                codes << rows->value(0).toString();
    }
    return codes;
}

} // namespace

Result<HeldMixes> heldMixes(const QSqlDatabase& hnt)
{
    Result<QStringList> codes = concreteCodes(hnt, kReadOperation);
    if (!codes.ok())
        return codes.status();
    HeldMixes held;
    for (const QString& code : *codes) {
        if (held.count(code))
            continue;
        Result<std::optional<MixRow>> row = readMixRow(hnt, code);
        if (!row.ok())
            return row.status();
        if (*row)
            held[code].components = componentText(**row);
    }
    if (!db::hasTable(hnt, kFirstStateTable))
        return held;
    Result<QSqlQuery> kept = db::exec(
        hnt, QStringLiteral("SELECT hntbh, hntmc, zc, %1 FROM main.%2 ORDER BY rowid").arg(libraryColumns(), kFirstStateTable),
        {}, kReadOperation);
    if (!kept.ok())
        return kept.status();
    while (kept->next()) {
        const auto mix = held.find(kept->value(0).toString());
        if (mix != held.end() && !mix->second.first)
            mix->second.first = firstStateOf(*kept, 1);
    }
    return held;
}

Result<std::vector<UnpricedMix>> priceRestoredMixes(const QSqlDatabase& restored, const QString& workDir,
                                                    const HeldMixes& before, const LibraryPath& basePricePath)
{
    const QString operation = QStringLiteral("按恢复的配合比调整基价");
    for (const BasePriceLibrary& library : kBasePriceLibraries)
        if (!QFileInfo(workDir + QString::fromLatin1(library.file)).isFile())
            return std::vector<UnpricedMix>{};
    Result<HeldMixes> now = heldMixes(restored);
    if (!now.ok())
        return now.status();
    // The mixes the restore gave other components; one new since the backup
    // or gone since is left to the pass over unpriced self-compiled mixes.
    std::vector<std::pair<QString, std::optional<FirstState>>> changed;
    for (const auto& [code, mix] : *now) {
        const auto was = before.find(code);
        if (was == before.end() || was->second.components == mix.components)
            continue;
        // The state kept before the mix's first change is the one the backup
        // brings back when it has those components: its prices go with it.
        const std::optional<FirstState>& kept = was->second.first;
        changed.emplace_back(code, kept && kept->components == mix.components ? kept : std::nullopt);
    }
    if (changed.empty())
        return std::vector<UnpricedMix>{};
    AttachedFiles attached(restored);
    Result<QString> supp = attachForReset(attached, workDir, basePricePath);
    if (!supp.ok())
        return supp.status();
    std::vector<UnpricedMix> unpriced;
    db::Transaction transaction(restored, operation);
    ResetPass pass(restored, operation);
    for (const auto& [code, kept] : changed) {
        Result<QString> failed = restoreNameAndPrices(restored, *supp, code, kept, pass, false);
        if (!failed.ok())
            return failed.status();
        if (!failed->isEmpty())
            unpriced.push_back({code, *failed});
    }
    if (Status committed = transaction.commit(); !committed)
        return committed;
    return unpriced;
}

Result<HeldMixRows> heldMixRows(const QSqlDatabase& hnt, const QString& workDir)
{
    const QString operation = QStringLiteral("读基价库中的混凝土");
    Result<QStringList> codes = concreteCodes(hnt, operation);
    if (!codes.ok())
        return codes.status();
    HeldMixRows held;
    for (size_t i = 0; i < std::size(kBasePriceLibraries); ++i) {
        const QString path = workDir + QString::fromLatin1(kBasePriceLibraries[i].file);
        if (!QFileInfo(path).isFile())
            continue;
        db::ScopedFile file(path, db::Access::ReadOnly);
        if (!file.ok())
            return file.status();
        Result<std::map<QString, basepricestore::Row>> rows = basepricestore::Store(file.database(), operation).rows(*codes);
        if (!rows.ok())
            return rows.status();
        held[i] = std::move(*rows);
    }
    return held;
}

Status keepMixRows(const QSqlDatabase& library, const std::map<QString, basepricestore::Row>& rows)
{
    const QString operation = QStringLiteral("保留基价库中混凝土的基价");
    basepricestore::Store store(library, operation);
    db::Transaction transaction(library, operation);
    for (const auto& [code, row] : rows) {
        Result<std::optional<basepricestore::Row>> there = store.row(code);
        if (!there.ok())
            return there.status();
        if (!*there) {
            if (Status added = store.add(row); !added)
                return added;
            continue;
        }
        const basepricestore::Row& now = **there;
        if (now.clmc == row.clmc && now.clsm == row.clsm && now.cljj == row.cljj)
            continue;
        if (Result<int> set = store.setEntry(code, row.clmc.toString(), row.clsm, row.price()); !set.ok())
            return set.status();
    }
    return transaction.commit();
}

} // namespace mixlib
