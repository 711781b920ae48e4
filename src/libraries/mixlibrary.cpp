#include "libraries/mixlibrary.h"

#include "common/database.h"
#include "common/numtext.h"
#include "common/rounding.h"
#include "estimate/basepricestore.h"
#include "estimate/suppstore.h"
#include "libraries/attachedfiles.h"
#include "libraries/mixlayout.h"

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

namespace {

const QString kReadOperation = QStringLiteral("读配合比库 hntsj.mdb");
const QString kCementMortarPrefix = QStringLiteral("26- 38");
const QString kFineSand = QStringLiteral("细");

QString prefixOf(const QString& code)
{
    return code.left(6);
}

// The highest serial each family has given to a mix since deleted, so that a
// code a project may still use is never given to another mix (its layout is
// in mixlayout); a library of an older layout without it has deleted nothing.
const QString kGivenOutTable = QStringLiteral("hntzdxh");

Result<int> deletedSerial(const QSqlDatabase& hnt, const QString& prefix, const QString& operation)
{
    if (!db::hasTable(hnt, kGivenOutTable))
        return 0;
    Result<QVariant> highest = db::scalar(
        hnt, QStringLiteral("SELECT max(xh) FROM %1 WHERE qz = ?").arg(kGivenOutTable), {prefix}, operation);
    if (!highest.ok())
        return highest.status();
    return highest->isNull() ? 0 : highest->toInt();
}

// The codes a new mix of the family must pass over: those of its rows and,
// as one more code, the highest serial a deleted mix of it had.
Result<QStringList> takenCodes(const QSqlDatabase& hnt, const QString& table, const QString& prefix,
                               const QString& operation)
{
    Result<QSqlQuery> rows =
        db::exec(hnt, QStringLiteral("SELECT bh FROM %1 WHERE substr(bh, 1, 6) = ?").arg(table), {prefix}, operation);
    if (!rows.ok())
        return rows.status();
    QStringList codes;
    while (rows->next())
        codes << rows->value(0).toString();
    rows->finish();
    Result<int> deleted = deletedSerial(hnt, prefix, operation);
    if (!deleted.ok())
        return deleted.status();
    if (*deleted > 0)
        codes << prefix + QLatin1Char('-') + QString::number(*deleted);
    return codes;
}

// Raises the high-water mark of the family `prefix` to `serial`.
Status keepSerial(const QSqlDatabase& hnt, const QString& prefix, int serial, const QString& operation)
{
    if (Status made = mixlayout::bringUpToDate(hnt); !made)
        return made;
    Result<int> kept = deletedSerial(hnt, prefix, operation);
    if (!kept.ok())
        return kept.status();
    if (serial <= *kept)
        return Status::success();
    if (Status cleared = db::run(hnt, QStringLiteral("DELETE FROM main.%1 WHERE qz = ?").arg(kGivenOutTable), {prefix},
                                 operation);
        !cleared)
        return cleared;
    return db::run(hnt, QStringLiteral("INSERT INTO main.%1 (qz, xh) VALUES (?, ?)").arg(kGivenOutTable),
                   {prefix, serial}, operation);
}

// Keeps the serial of a mix being deleted as its family's high-water mark.
Status keepDeletedSerial(const QSqlDatabase& hnt, const QString& code, const QString& operation)
{
    return keepSerial(hnt, prefixOf(code), mixSerial(code), operation);
}

double numberOf(const QVariant& value)
{
    return value.isNull() ? 0 : value.toDouble();
}

bool emptyCode(const QVariant& value)
{
    return value.isNull() || value.toString().trimmed().isEmpty();
}

// The name and unit of a component, as "name(unit)"; Null propagates, so a
// library row without a name or unit gives an empty name.
QVariant nameWithUnit(const QVariant& name, const QVariant& unit)
{
    if (name.isNull() || unit.isNull())
        return QVariant();
    return name.toString() + QLatin1Char('(') + unit.toString() + QLatin1Char(')');
}

// The caption of a component the base-price library holds; its code where it
// holds none, so the sheet names what the mix uses.
Result<QVariant> baseComponentName(basepricestore::Store& library, const QString& code)
{
    Result<std::optional<basepricestore::Row>> row = library.row(code);
    if (!row.ok())
        return row.status();
    if (!*row)
        return QVariant(code.trimmed());
    return nameWithUnit((*row)->clmc, (*row)->cldw);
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

// The same for a supplementary material.
Result<QVariant> suppComponentName(supp::Store& library, const QString& code)
{
    Result<std::optional<supp::MaterialRow>> row = library.material(code);
    if (!row.ok())
        return row.status();
    if (!row->has_value())
        return QVariant(code.trimmed());
    return nameWithUnit((*row)->clmc, (*row)->cldw);
}

// The attached base-price libraries of a deletion.
struct BasePriceLibrary {
    const char* file;
    const char* alias;
};
constexpr BasePriceLibrary kBasePriceLibraries[] = {
    {"zqjjk.mdb", "jjk1"}, {"zqjjk3.mdb", "jjk3"}, {"zqjjk4.mdb", "jjk4"}};


// Attaches the three base-price libraries of `workDir` (jjk1, jjk3, jjk4) and,
// when `withSupp`, bccl.mdb (supp); `what` names in the refusal what was not
// done ("混凝土没有保存").
Status attachLibraries(AttachedFiles& attached, const QString& workDir, bool withSupp, const QString& what)
{
    for (const BasePriceLibrary& library : kBasePriceLibraries) {
        const QString path = workDir + QString::fromLatin1(library.file);
        if (!QFileInfo(path).isFile())
            return Status::failure(QStringLiteral("打开基价库"), path, 3024)
                .withUserText(QStringLiteral("基价库 %1 不存在，%2。").arg(QString::fromLatin1(library.file), what));
        if (Status ok = attached.attach(path, QString::fromLatin1(library.alias), QStringLiteral("打开基价库 ") + path); !ok)
            return Status(ok).withUserText(
                QStringLiteral("基价库 %1 打不开，%2。").arg(QString::fromLatin1(library.file), what));
    }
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
    std::array<double, 3> prices{};
    for (size_t i = 0; i < std::size(kBasePriceLibraries); ++i) {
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
    for (int slot = 0; slot < row.usedSlots; ++slot)
        components.push_back({row.slotCode(slot), row.quantity(slot)});
    return components;
}

// What a mix was before its first change, kept beside its change record so
// that a reset gives back its name and base prices: the family row's name,
// its components, and per base-price library the row's name, grade and
// price (its layout is in mixlayout).
const QString kFirstStateTable = QStringLiteral("hntxgyz");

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

Status dropFirstState(const QSqlDatabase& hnt, const QString& code, const QString& operation)
{
    if (!db::hasTable(hnt, kFirstStateTable))
        return Status::success();
    return db::run(hnt, QStringLiteral("DELETE FROM main.%1 WHERE hntbh = ?").arg(kFirstStateTable), {code}, operation);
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
    // as readMixRow reads them (slot pairs from column 6 on, up to lx) but
    // from those columns alone; nullopt when the table lacks the code.
    Result<std::optional<MixRow>> components(const ListEntry& family, const QString& code)
    {
        const QString table = QString::fromLatin1(family.table);
        auto found = componentReads_.find(table);
        if (found == componentReads_.end()) {
            const QStringList columns = db::columns(hnt_, table);
            QStringList fields{QStringLiteral("bh")};
            for (int slot = 0; slot < kSlotCount; ++slot) {
                const int codeField = 6 + 2 * slot;
                if (codeField + 1 >= columns.size() || columns[codeField] == QLatin1String("lx"))
                    break;
                fields << db::ident(columns[codeField]) << db::ident(columns[codeField + 1]);
            }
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
    std::map<QString, std::pair<QString, int>> componentReads_; // the read and the slots of each table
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
Result<QString> attachForReset(AttachedFiles& attached, const QString& workDir)
{
    const bool supp = QFileInfo(workDir + QStringLiteral("bccl.mdb")).isFile();
    if (Status ok = attachLibraries(attached, workDir, supp, QStringLiteral("配合比没有重置")); !ok)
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
    if (Status made = mixlayout::bringUpToDate(hnt); !made)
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

QString rowNumberText(int row, bool changed)
{
    return QString::number(row) + (changed ? QStringLiteral("*") : QString());
}

Result<std::vector<ListedMix>> listEntry(const QSqlDatabase& hnt, int entry)
{
    if (entry < 0 || entry > kCementMortarEntry)
        return Status::failure(kReadOperation, QStringLiteral("entry %1 lists no mixes").arg(entry));
    const ListEntry& family = listEntries()[static_cast<size_t>(entry)];
    const bool concrete = entry < kConcreteFamilies;
    const QString table = db::ident(QString::fromLatin1(family.table));
    // The changed mark comes from the same statement: one pass over the family.
    const QString sql =
        QStringLiteral("SELECT f.bh, f.%1, %2, EXISTS (SELECT 1 FROM hntxgk x WHERE x.hntbh = f.bh) FROM %3 f "
                       "WHERE substr(f.bh, 1, 6) = ? ORDER BY f.rowid")
            .arg(db::ident(db::columns(hnt, QString::fromLatin1(family.table)).value(1, QStringLiteral("bh"))),
                 concrete ? QStringLiteral("f.lx") : QStringLiteral("0"), table);
    Result<QSqlQuery> query = db::exec(hnt, sql, {QString::fromLatin1(family.prefix)}, kReadOperation);
    if (!query.ok())
        return query.status();
    std::vector<ListedMix> mixes;
    while (query->next()) {
        ListedMix mix;
        mix.code = query->value(0).toString();
        mix.name = query->value(1).toString();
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
    if (cols.size() < 6)
        return Status::failure(kReadOperation, QStringLiteral("snsj has too few columns"));
    Result<QSqlQuery> query = db::exec(hnt,
                                       QStringLiteral("SELECT %1, %2, %3 FROM snsj WHERE bh = ? ORDER BY rowid LIMIT 1")
                                           .arg(db::ident(cols[3]), db::ident(cols[4]), db::ident(cols[5])),
                                       {code}, kReadOperation);
    if (!query.ok())
        return query.status();
    if (!query->next())
        return Status::failure(kReadOperation, QStringLiteral("no cement mortar %1").arg(code))
            .withUserText(QStringLiteral("水泥砂浆“%1”在配合比库中已不存在。").arg(code.trimmed()));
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
    if (mortar < 0 || mortar > 4)
        return Status::failure(kReadOperation, QStringLiteral("no mortar %1").arg(mortar));
    const QString table = QString::fromLatin1(tables[mortar]);
    const QStringList cols = db::columns(hnt, table);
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
        if (!named.ok())
            return named.status();
        const QString name = *named ? (*named)->clmc.toString() : QString();
        CompositionRow row;
        // A code the base-price library lacks is shown as itself, so the
        // line is never a nameless quantity.
        row.label = !name.isEmpty() ? name : code.trimmed();
        const bool cement = mortar != 0 && code.left(6) == QLatin1String(" 4-  1");
        row.value = cement ? num::wholeOrBlank(quantity * 1000) : num::format(quantity, 3);
        rows.push_back(std::move(row));
    }
    return rows;
}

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
        if (Result<int> readable = basepricestore::Store(hnt, QStringLiteral("读基价库 ") + path, alias).count();
            !readable.ok())
            return Status(readable.status())
                .withUserText(QStringLiteral("基价库 %1 读不出来，混凝土没有删除。").arg(QString::fromLatin1(library.file)));
    }
    // Only a self-compiled mix goes: a library mix or the family's template
    // row (its code the bare prefix) is refused whoever asks.
    const QString table = db::ident(QString::fromLatin1(family->table));
    Result<QVariant> kind = db::scalar(
        hnt, QStringLiteral("SELECT coalesce(lx, 0) FROM %1 WHERE bh = ? ORDER BY rowid LIMIT 1").arg(table), {code},
        kReadOperation);
    if (!kind.ok())
        return kind.status();
    if (!kind->isValid())
        return Status::failure(QStringLiteral("删除混凝土"), QStringLiteral("no mix %1").arg(code))
            .withUserText(QStringLiteral("混凝土“%1”在配合比库中已不存在。").arg(code.trimmed()));
    if (code.trimmed() == prefixOf(code).trimmed() || kind->toDouble() == 0)
        return Status::failure(QStringLiteral("删除混凝土"), QStringLiteral("%1 is no self-compiled mix").arg(code))
            .withUserText(QStringLiteral("该混凝土不能被删除！"));
    db::Transaction transaction(hnt, QStringLiteral("删除混凝土"));
    if (Status removed = db::run(hnt, QStringLiteral("DELETE FROM %1 WHERE bh = ?").arg(db::ident(QString::fromLatin1(family->table))),
                                 {code}, QStringLiteral("删除混凝土"));
        !removed)
        return removed;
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

Result<ResetOutcome> resetMix(const QSqlDatabase& hnt, const QString& workDir, const QString& code)
{
    Result<QVariant> any = db::scalar(hnt, QStringLiteral("SELECT 1 FROM hntxgk LIMIT 1"), {}, kReadOperation);
    if (!any.ok())
        return any.status();
    if (!any->isValid())
        return ResetOutcome::NoChangedMixes;
    Result<QSqlQuery> record = db::exec(
        hnt, QStringLiteral("SELECT shb, clyl, rowid FROM hntxgk WHERE hntbh = ? ORDER BY rowid LIMIT 1"), {code},
        kReadOperation);
    if (!record.ok())
        return record.status();
    if (!record->next())
        return ResetOutcome::NotChanged;
    const QVariant ratio = record->value(0);
    const QVariant cement = record->value(1);
    const qlonglong row = record->value(2).toLongLong();
    record->finish();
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
                                                    const HeldMixes& before)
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
    Result<QString> supp = attachForReset(attached, workDir);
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

QString cementGradeLabel(const QString& cementCode)
{
    struct Grade {
        const char* codes[2];
        const char* grade;
    };
    static const Grade grades[] = {{{" 4-  1- 8", " 4-  1-12"}, "32.5"},
                                   {{" 4-  1- 9", " 4-  1-13"}, "42.5"},
                                   {{" 4-  1-10", " 4-  1-14"}, "52.5"}};
    for (const Grade& grade : grades)
        for (const char* code : grade.codes)
            if (cementCode == QLatin1String(code))
                return QString::fromLatin1(grade.grade) + QLatin1Char(':');
    return QString();
}

Status preparePrint(const QSqlDatabase& hnt, const QSqlDatabase& suppLibrary, const QSqlDatabase& basePrice,
                    const QStringList& codes)
{
    const QString operation = QStringLiteral("准备混凝土清单 hntprt");
    db::Transaction transaction(hnt, operation);
    if (Status emptied = db::run(hnt, QStringLiteral("DELETE FROM hntprt"), {}, operation); !emptied)
        return emptied;
    const QStringList printCols = db::columns(hnt, QStringLiteral("hntprt"));
    if (printCols.size() < 34)
        return Status::failure(operation, QStringLiteral("hntprt has %1 columns, 34 needed").arg(printCols.size()));

    supp::Store suppStore(suppLibrary, operation);
    basepricestore::Store basePrices(basePrice);
    for (const QString& code : codes) {
        const ListEntry* family = familyOfCode(code);
        if (!family)
            continue;
        const QString table = QString::fromLatin1(family->table);
        const QStringList cols = db::columns(hnt, table);
        Result<QSqlQuery> mixQuery =
            db::exec(hnt, QStringLiteral("SELECT * FROM %1 WHERE bh = ? ORDER BY rowid LIMIT 1").arg(db::ident(table)),
                     {code}, operation);
        if (!mixQuery.ok())
            return mixQuery.status();
        if (!mixQuery->next())
            continue;
        const QSqlRecord mix = mixQuery->record();
        auto field = [&](const char* name) { return mix.value(QString::fromLatin1(name)); };

        Result<QSqlQuery> changedQuery = db::exec(
            hnt, QStringLiteral("SELECT gl, tld, tldxg, shb FROM hntxgk WHERE hntbh = ? ORDER BY rowid LIMIT 1"),
            {code}, operation);
        if (!changedQuery.ok())
            return changedQuery.status();

        // Values by hntprt position; unset positions stay Null.
        QVariantList values;
        for (int i = 0; i < printCols.size(); ++i)
            values << QVariant();
        QString name = field("hntmc").toString();
        QVariant slump = QString::number(family->baseSlump);
        QVariant fineSand;
        QVariant slumpMark = QStringLiteral("");
        QVariant ratioMark = QStringLiteral("");
        if (changedQuery->next()) {
            name += QStringLiteral(" *");
            if (changedQuery->value(0).toInt() == 1)
                fineSand = kFineSand;
            slump = changedQuery->value(1);
            if (!changedQuery->value(2).isNull())
                slumpMark = changedQuery->value(2);
            if (numberOf(field("shb")) != numberOf(changedQuery->value(3)))
                ratioMark = QStringLiteral("*");
        }
        values[0] = name;
        values[1] = slump;
        values[2] = field("shb");
        values[3] = fineSand;
        const QString grade = cementGradeLabel(field("snbh").toString());
        if (!grade.isEmpty())
            values[4] = grade;
        // Rounded far below any shown decimal, so the kg carry no binary noise.
        values[5] = rounding::converted(numberOf(field("sn")) * 1000);
        values[6] = field("shi");
        values[7] = field("zcs");
        values[8] = field("shui");
        if (cols.contains(QStringLiteral("yqj")))
            values[9] = field("yqj");
        values[10] = slumpMark;
        if (cols.contains(QStringLiteral("nx")))
            values[11] = field("nx");
        values[12] = ratioMark;
        if (numberOf(field("lx")) == 1) {
            for (int slot = 1; slot <= 10; ++slot) {
                const QString codeColumn = slot <= 5 ? QStringLiteral("wjjbh%1").arg(slot)
                                                     : QStringLiteral("chlbh%1").arg(slot - 5);
                const QString qtyColumn =
                    slot <= 5 ? QStringLiteral("wjj%1").arg(slot) : QStringLiteral("chl%1").arg(slot - 5);
                const QVariant slotCode = mix.value(codeColumn);
                if (emptyCode(slotCode))
                    continue;
                const QString text = slotCode.toString();
                const bool supplementary = text.startsWith(QLatin1Char('B'));
                Result<QVariant> caption = supplementary ? suppComponentName(suppStore, text)
                                                         : baseComponentName(basePrices, text);
                if (!caption.ok())
                    return caption.status();
                values[23 + slot] = *caption;
                values[13 + slot] = mix.value(qtyColumn);
            }
        }
        changedQuery->finish();
        mixQuery->finish();

        QStringList names;
        QStringList marks;
        QVariantList bound;
        for (int i = 0; i < printCols.size(); ++i) {
            if (!values[i].isValid()) // left at the column's default
                continue;
            names << db::ident(printCols[i]);
            marks << QStringLiteral("?");
            bound << values[i];
        }
        if (Status added = db::run(hnt,
                                   QStringLiteral("INSERT INTO hntprt (%1) VALUES (%2)")
                                       .arg(names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                                   bound, operation);
            !added)
            return added;
    }
    return transaction.commit();
}

int mixSerial(const QString& code)
{
    const QString prefix = prefixOf(code);
    if (code.trimmed() == prefix.trimmed())
        return 1;
    if (code.size() <= prefix.size() || code.at(prefix.size()) != QLatin1Char('-'))
        return 0;
    return num::toInt(num::val(code.mid(prefix.size() + 1)));
}

QString nextMixCode(const QString& prefix, const QStringList& familyCodes)
{
    int highest = 0;
    for (const QString& code : familyCodes)
        if (prefixOf(code) == prefix)
            highest = std::max(highest, mixSerial(code));
    return prefix + QLatin1Char('-') + QString::number(highest + 1);
}

Result<QString> newMixCode(const QSqlDatabase& hnt, const QString& workDir, const QString& prefix)
{
    const QString operation = QStringLiteral("新混凝土编号");
    const ListEntry* family = familyOfCode(prefix);
    if (!family)
        return Status::failure(operation, QStringLiteral("%1 is no concrete family").arg(prefix));
    const QString table = db::ident(QString::fromLatin1(family->table));
    Result<QStringList> codes = takenCodes(hnt, table, prefix, operation);
    if (!codes.ok())
        return codes.status();
    // Each library is opened once for the whole search.
    std::vector<std::unique_ptr<db::ScopedFile>> files;
    for (const BasePriceLibrary& library : kBasePriceLibraries) {
        const QString path = workDir + QString::fromLatin1(library.file);
        if (!QFileInfo(path).isFile())
            continue;
        files.push_back(std::make_unique<db::ScopedFile>(path, db::Access::ReadOnly));
        if (!files.back()->ok())
            return files.back()->status();
    }
    return freeMixCode(prefix, *codes, [&](const QString& code) -> Result<bool> {
        for (const std::unique_ptr<db::ScopedFile>& file : files) {
            Result<bool> held = basepricestore::Store(file->database(), operation).holds(code);
            if (!held.ok() || *held)
                return held;
        }
        return false;
    });
}

Result<std::map<QString, int>> givenOutSerials(const QSqlDatabase& hnt, const QString& workDir)
{
    const QString operation = QStringLiteral("读混凝土编号");
    std::map<QString, int> serials;
    QStringList prefixes;
    auto note = [&serials](const QString& code) {
        const QString prefix = prefixOf(code);
        const int serial = mixSerial(code);
        int& highest = serials[prefix];
        highest = std::max(highest, serial);
    };
    QStringList tables;
    for (int entry = 0; entry < kConcreteFamilies; ++entry) {
        const ListEntry& family = listEntries()[static_cast<size_t>(entry)];
        prefixes << QString::fromLatin1(family.prefix);
        const QString table = QString::fromLatin1(family.table);
        if (tables.contains(table) || !db::hasTable(hnt, table))
            continue;
        tables << table;
        Result<QSqlQuery> codes =
            db::exec(hnt, QStringLiteral("SELECT bh FROM %1").arg(db::ident(table)), {}, operation);
        if (!codes.ok())
            return codes.status();
        while (codes->next())
            note(codes->value(0).toString());
        codes->finish();
    }
    for (const QString& prefix : prefixes) {
        Result<int> deleted = deletedSerial(hnt, prefix, operation);
        if (!deleted.ok())
            return deleted.status();
        int& highest = serials[prefix];
        highest = std::max(highest, *deleted);
    }
    for (const BasePriceLibrary& library : kBasePriceLibraries) {
        const QString path = workDir + QString::fromLatin1(library.file);
        if (!QFileInfo(path).isFile())
            continue;
        db::ScopedFile file(path, db::Access::ReadOnly);
        if (!file.ok())
            return file.status();
        if (Status read = basepricestore::Store(file.database(), operation)
                              .inGroups(prefixes, basepricestore::Order::Code,
                                        [&note](const basepricestore::Row& row) {
                                            note(row.clbh);
                                            return true;
                                        });
            !read)
            return read;
    }
    return serials;
}

Status keepGivenOutSerials(const QSqlDatabase& hnt, const QString& workDir, const std::map<QString, int>& serials)
{
    const QString operation = QStringLiteral("保留混凝土编号");
    Result<std::map<QString, int>> now = givenOutSerials(hnt, workDir);
    if (!now.ok())
        return now.status();
    std::vector<std::pair<QString, int>> raised;
    for (const auto& [prefix, serial] : serials)
        if (const auto at = now->find(prefix); at == now->end() || serial > at->second)
            raised.emplace_back(prefix, serial);
    // A library that gives out no code already given leaves the file as copied.
    if (raised.empty())
        return Status::success();
    db::Transaction transaction(hnt, operation);
    for (const auto& [prefix, serial] : raised)
        if (Status kept = keepSerial(hnt, prefix, serial, operation); !kept)
            return kept;
    return transaction.commit();
}

Result<QString> freeMixCode(const QString& prefix, const QStringList& familyCodes,
                            const std::function<Result<bool>(const QString&)>& libraryHolds)
{
    int serial = mixSerial(nextMixCode(prefix, familyCodes));
    // A library holds a few stray rows at most; the bound only keeps a damaged
    // library from holding the search for ever.
    for (int tries = 0; tries < 10000; ++tries, ++serial) {
        const QString code = prefix + QLatin1Char('-') + QString::number(serial);
        if (familyCodes.contains(code))
            continue;
        Result<bool> held = libraryHolds(code);
        if (!held.ok())
            return held.status();
        if (!*held)
            return code;
    }
    const QString code = prefix + QLatin1Char('-') + QString::number(serial);
    return Status::failure(QStringLiteral("新混凝土编号"), QStringLiteral("%1 exists").arg(code))
        .withUserText(QStringLiteral("混凝土编号“%1”已经存在，不能再增加。").arg(code));
}

Result<SavedMix> saveMix(const QSqlDatabase& hnt, const QString& workDir, const MixSave& save)
{
    const QString operation = QStringLiteral("保存混凝土");
    const ListEntry* family = familyOfCode(save.code);
    if (!family)
        return Status::failure(operation, QStringLiteral("%1 is no concrete code").arg(save.code));
    const QString table = db::ident(QString::fromLatin1(family->table));

    // Every file is there before anything is written.
    AttachedFiles attached(hnt);
    const bool needsSupp = std::any_of(save.components.begin(), save.components.end(),
                                       [](const PricedComponent& c) { return c.code.startsWith(QLatin1Char('B')); });
    if (Status ok = attachLibraries(attached, workDir, needsSupp, QStringLiteral("混凝土没有保存")); !ok)
        return ok;

    db::Transaction transaction(hnt, operation);
    QString code = save.code;
    if (save.isNew) {
        Result<QStringList> codes = takenCodes(hnt, table, save.code.left(6), operation);
        if (!codes.ok())
            return codes.status();
        Result<QString> free = freeMixCode(save.code.left(6), *codes, [&](const QString& candidate) -> Result<bool> {
            for (const BasePriceLibrary& library : kBasePriceLibraries) {
                Result<bool> held = basepricestore::Store(hnt, operation, QString::fromLatin1(library.alias)).holds(candidate);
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
    Result<QVariant> existing =
        db::scalar(hnt, QStringLiteral("SELECT rowid FROM hntxgk WHERE hntbh = ? ORDER BY rowid LIMIT 1"), {code}, operation);
    if (!existing.ok())
        return existing.status();
    // The first change of a mix keeps what it was, for a reset to give back.
    const bool firstChange = save.record && !existing->isValid();
    if (firstChange && !save.isNew)
        if (Status kept = keepFirstState(hnt, code, true, operation); !kept)
            return kept;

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

    if (save.record) {
        const ChangeRecord& record = *save.record;
        // A new mix made at another slump starts as it was made.
        if (firstChange && save.isNew)
            if (Status kept = keepFirstState(hnt, code, true, operation); !kept)
                return kept;
        const Status recorded =
            existing->isValid()
                ? db::run(hnt, QStringLiteral("UPDATE hntxgk SET tld = ?, gl = ?, clbh = ? WHERE rowid = ?"),
                          {record.slump, record.fineSand ? 1 : 0, record.cementCode, *existing}, operation)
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

Result<std::vector<UnpricedMix>> priceUnpricedSelfMixes(const QSqlDatabase& hnt, const QString& workDir)
{
    const QString operation = QStringLiteral("补入自编混凝土的基价");
    for (const BasePriceLibrary& library : kBasePriceLibraries)
        if (!QFileInfo(workDir + QString::fromLatin1(library.file)).isFile())
            return std::vector<UnpricedMix>{};
    // The self-compiled mixes of every family table, each table once.
    std::vector<MixRow> mixes;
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
    if (mixes.empty())
        return std::vector<UnpricedMix>{};
    const bool suppThere = QFileInfo(workDir + QStringLiteral("bccl.mdb")).isFile();
    AttachedFiles attached(hnt);
    if (Status ok = attachLibraries(attached, workDir, suppThere, QStringLiteral("自编混凝土的基价没有补入")); !ok)
        return ok;

    std::vector<UnpricedMix> unpriced;
    db::Transaction transaction(hnt, operation);
    // One store per library, each statement prepared once for every mix.
    std::map<QString, basepricestore::Store> basePrices;
    for (const BasePriceLibrary& library : kBasePriceLibraries)
        basePrices.emplace(QString::fromLatin1(library.alias),
                           basepricestore::Store(hnt, operation, QString::fromLatin1(library.alias)));
    for (const MixRow& mix : mixes) {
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
        Result<std::array<double, 3>> prices = pricesIn(hnt, suppThere ? QStringLiteral("supp") : QString(), components);
        if (!prices.ok()) {
            unpriced.push_back({mix.code, prices.status().userText().isEmpty() ? prices.status().text()
                                                                                 : prices.status().userText()});
            continue;
        }
        // The stored name is "name grade": the grade is the part after the last blank.
        const QString stored = mix.name.toString().trimmed();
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
    return unpriced;
}

} // namespace mixlib
