/*
 * Looks up codes in the price, base price, shift cost, supplement and main material libraries and
 * remembers the answers. The single-row lookups share one path: the map of earlier answers, then
 * the library opened through openLib(), then the row copied into a plain struct and stored under
 * its code, even when there was no row. Failures return a Status with a text for the user and are
 * not stored, so a later call tries again. components() builds on suppVessel() and shiftCosts(),
 * and setUnitPrice() changes the remembered prices alone.
 */
#include "analysis/analysissources.h"

#include "common/appsettings.h"
#include "common/openproject.h"
#include "common/database.h"
#include "common/errorreport.h"
#include "estimate/basepricestore.h"
#include "estimate/entrysources.h"
#include "estimate/shiftprice.h"
#include "estimate/statementcache.h"
#include "estimate/suppstore.h"
#include "estimate/unitpricestore.h"

#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>

namespace analysis {

namespace {

double number(const QVariant& v)
{
    return v.isNull() ? 0.0 : v.toDouble();
}

QString text(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

QString readText(const QString& library)
{
    return QStringLiteral("读取%1时出错，数据未作改动。请检查该文件后重试。").arg(library);
}

} // namespace

Status failure(const QString& operation, const QString& detail, const QString& userText)
{
    return Status::failure(operation, detail).withUserText(userText);
}

// No library is opened here: each is opened by the lookup that needs it, so a missing file stops
// only the lookups that use it.
Libraries::Libraries(const AppSettings& state, const OpenProject& open)
    : programDir_(state.programDir), workDir_(state.workDir), priceLibPath_(open.priceLibPath),
      baseLibName_(open.basePriceLibName())
{
}

// Defined here, where the stores and StatementCache are complete types, as deleting them through
// unique_ptr requires.
Libraries::~Libraries() = default;

// Runs a query with one placeholder, bound to `key`. Finding no row is not a failure: it gives an
// empty record, which callers recognise by isEmpty().
Result<QSqlRecord> Libraries::firstRow(const QSqlDatabase& database, const QString& sql, const QVariant& key,
                                       const QString& operation, const QString& userText)
{
    // One statement cache for each connection name. operator[] adds a null pointer for a new name,
    // and the next step fills it.
    std::unique_ptr<StatementCache>& statements = statements_[database.connectionName()];
    if (!statements)
        statements = std::make_unique<StatementCache>(database, operation);
    Result<std::optional<QSqlRecord>> row =
        statements->firstRow(sql, {key}, [](const QSqlQuery& query) { return query.record(); });
    if (!row.ok())
        return Status(row.status()).withUserText(userText);
    return row->value_or(QSqlRecord());
}

Result<QSqlDatabase> Libraries::openLib(const char* connection, const QString& path, bool readOnly,
                                        const QString& what)
{
    Result<QSqlDatabase> opened =
        db::open(QString::fromLatin1(connection), path, readOnly ? db::Access::ReadOnly : db::Access::ReadWrite);
    // The test for an empty workDir_ comes first because startsWith() is true of every path for an
    // empty prefix. For a path inside the work folder the folder is blamed only if it is no longer
    // a directory; otherwise the user is asked to check the file itself.
    if (!opened.ok()) {
        // A library of the working folder went with the folder: the folder is named.
        const QString cause = !workDir_.isEmpty() && path.startsWith(workDir_) && !QFileInfo(workDir_).isDir()
                                  ? workFolderGoneText(workDir_)
                                  : QStringLiteral("请检查该文件是否存在。");
        return Status(opened.status())
            .withUserText(QStringLiteral("无法打开%1（%2），数据未作改动。").arg(what, path) + cause);
    }
    return opened;
}

// The third argument of openLib() is readOnly: the price file, bccl.mdb and the base price library
// are opened for writing too, stb.mdb and zck.mdb for reading only.
Result<QSqlDatabase> Libraries::priceLib()
{
    return openLib(pricing::kPriceLibConnection, priceLibPath_, false, QStringLiteral("单价文件"));
}

Result<QSqlDatabase> Libraries::shiftCostLib()
{
    // Folder and file name are joined as they stand, so programDir_ must end in a separator; the
    // same goes for workDir_ in the libraries below.
    return openLib(pricing::kShiftCostConnection, programDir_ + QStringLiteral("stb.mdb"), true,
                   QStringLiteral("船机台班费用库 stb.mdb"));
}

Result<QSqlDatabase> Libraries::suppLib()
{
    return openLib(entry::kSuppLibDb, workDir_ + QStringLiteral("bccl.mdb"), false,
                   QStringLiteral("补充材料库 bccl.mdb"));
}

Result<QSqlDatabase> Libraries::mainMatLib()
{
    return openLib(kMainMatDb, programDir_ + QStringLiteral("zck.mdb"), true, QStringLiteral("主材库 zck.mdb"));
}

Result<QSqlDatabase> Libraries::baseLib()
{
    return openLib(entry::kBasePriceDb, workDir_ + baseLibName_, false, QStringLiteral("基价库 ") + baseLibName_);
}

// Two levels of answer: the Result fails when the library cannot be opened or read, while an empty
// optional means that it was read and has no row for the code.
Result<std::optional<BaseRow>> Libraries::base(const QString& code)
{
    if (auto it = base_.find(code); it != base_.end())
        return it->second;
    // The store is made once and only after the library has opened; a failed open leaves the
    // pointer null, and the next call tries again.
    if (!baseStore_) {
        Result<QSqlDatabase> lib = baseLib();
        if (!lib.ok())
            return lib.status();
        baseStore_ = std::make_unique<basepricestore::Store>(*lib, QStringLiteral("read nhcl of ") + baseLibName_);
    }
    Result<std::optional<basepricestore::Row>> row = baseStore_->row(code);
    if (!row.ok())
        return Status(row.status()).withUserText(readText(QStringLiteral("基价库 ") + baseLibName_));
    std::optional<BaseRow> found;
    // The last field is a flag, true only when jj_id is 1.
    if (const std::optional<basepricestore::Row>& stored = *row)
        found = BaseRow{stored->clmc.toString(), stored->clsm, stored->cldw.toString(), stored->price(),
                        stored->jj_id == 1};
    // An empty `found` is stored too, so a code without a row is queried once and not at every
    // call.
    base_.emplace(code, found);
    return found;
}

Result<std::optional<UnitPriceRow>> Libraries::unitPrice(const QString& code)
{
    if (auto it = prices_.find(code); it != prices_.end())
        return it->second;
    if (!priceStore_) {
        Result<QSqlDatabase> lib = priceLib();
        if (!lib.ok())
            return lib.status();
        priceStore_ = std::make_unique<unitpricestore::Store>(*lib, QStringLiteral("read cljg of ") + priceLibPath_);
    }
    Result<std::optional<unitpricestore::Row>> row = priceStore_->row(code);
    if (!row.ok())
        return Status(row.status()).withUserText(readText(QStringLiteral("单价文件")));
    // The prices stay QVariant to keep a missing price apart from a price of 0: an empty optional
    // becomes an invalid QVariant.
    std::optional<UnitPriceRow> found;
    if (const std::optional<unitpricestore::Row>& stored = *row)
        found = UnitPriceRow{stored->clscj ? QVariant(*stored->clscj) : QVariant(),
                             stored->clbxj ? QVariant(*stored->clbxj) : QVariant()};
    prices_.emplace(code, found);
    return found;
}

void Libraries::setUnitPrice(const QString& code, double market, double comparison)
{
    // Assignment replaces an earlier answer, including a remembered "no row", where emplace()
    // would keep it. From here on unitPrice() returns these values without asking the price file,
    // which is not written.
    prices_[code] = UnitPriceRow{market, comparison};
}

Result<std::optional<SuppMaterialRow>> Libraries::suppMaterial(const QString& code)
{
    if (auto it = suppMaterials_.find(code); it != suppMaterials_.end())
        return it->second;
    Result<QSqlDatabase> lib = suppLib();
    if (!lib.ok())
        return lib.status();
    // A store is made for this one read; the map above keeps that to once for each code that was
    // read.
    Result<std::optional<supp::MaterialRow>> row = supp::Store(*lib, QStringLiteral("read bccltab")).material(code);
    if (!row.ok())
        return Status(row.status()).withUserText(readText(QStringLiteral("补充材料库 bccl.mdb")));
    // Null name and unit become empty text, while clgg is passed on as stored.
    std::optional<SuppMaterialRow> found;
    if (row->has_value())
        found = SuppMaterialRow{text((*row)->clmc), (*row)->clgg, text((*row)->cldw)};
    suppMaterials_.emplace(code, found);
    return found;
}

Result<std::optional<SuppVesselRow>> Libraries::suppVessel(const QString& code)
{
    if (auto it = suppVessels_.find(code); it != suppVessels_.end())
        return it->second;
    Result<QSqlDatabase> lib = suppLib();
    if (!lib.ok())
        return lib.status();
    Result<std::optional<supp::VesselRow>> row = supp::Store(*lib, QStringLiteral("read bccj")).vessel(code);
    if (!row.ok())
        return Status(row.status()).withUserText(readText(QStringLiteral("补充材料库 bccl.mdb")));
    std::optional<SuppVesselRow> found;
    if (row->has_value()) {
        const supp::VesselRow& stored = **row;
        SuppVesselRow r;
        r.name = text(stored.cjmc);
        r.spec = stored.cjgg;
        r.unit = text(stored.cjdw);
        r.kind = stored.cjlx.isNull() ? 0 : stored.cjlx.toInt();
        r.basePrice = number(stored.cjjj);
        r.firstClass = number(stored.ylfy);
        // The five code and quantity pairs keep their positions, blanks included; components() is
        // what cuts the list at the first blank code.
        for (int i = 0; i < 5; ++i)
            r.components[static_cast<size_t>(i)] = {text(stored.cl[static_cast<size_t>(i)]),
                                                    number(stored.quantity[static_cast<size_t>(i)])};
        found = r;
    }
    suppVessels_.emplace(code, found);
    return found;
}

Result<std::optional<int>> Libraries::suppClass(const QString& code)
{
    if (auto it = suppClasses_.find(code); it != suppClasses_.end())
        return it->second;
    Result<QSqlDatabase> lib = suppLib();
    if (!lib.ok())
        return lib.status();
    // The query selects every column and the class is taken from the first, so the result depends
    // on the column order of clfx.
    Result<QSqlRecord> row =
        firstRow(*lib, QStringLiteral("select * from clfx where clbh=? order by rowid limit 1"), code,
                 QStringLiteral("read clfx of bccl.mdb"), readText(QStringLiteral("补充材料库 bccl.mdb")));
    if (!row.ok())
        return row.status();
    // Three outcomes: no row gives an empty optional, a row with Null gives 0, any other row its
    // number.
    std::optional<int> found;
    if (!row->isEmpty())
        found = row->value(0).isNull() ? 0 : row->value(0).toInt();
    suppClasses_.emplace(code, found);
    return found;
}

// Gathers what stb.mdb holds for one code: cjclid leads to a set id, cjclbh gives the component
// codes of that set, elfy the quantities and the amount per shift, yljj the first-class cost. A
// missing row is no failure here; the has... flags record it and the caller decides.
Result<ShiftCostRows> Libraries::shiftCosts(const QString& code)
{
    if (auto it = shiftCosts_.find(code); it != shiftCosts_.end())
        return it->second;
    Result<QSqlDatabase> lib = shiftCostLib();
    if (!lib.ok())
        return lib.status();
    const QString operation = QStringLiteral("read stb.mdb for ") + code;
    const QString userText = readText(QStringLiteral("船机台班费用库 stb.mdb"));
    ShiftCostRows rows;
    Result<QSqlRecord> id = firstRow(*lib, QStringLiteral("select cjclid from cjclid where cjbh=? order by rowid limit 1"),
                                     code, operation, userText);
    if (!id.ok())
        return id.status();
    rows.hasSetId = !id->isEmpty();
    if (rows.hasSetId) {
        Result<QSqlRecord> set = firstRow(*lib, QStringLiteral("select * from cjclbh where clid=? order by rowid limit 1"),
                                          id->value(0), operation, userText);
        if (!set.ok())
            return set.status();
        rows.hasSet = !set->isEmpty();
        // Column 0 is passed over: columns 1 to 4 fill slots 0 to 3, so column 3 goes to
        // components[2]. The quantities below use the same shift, which is what brings a code and
        // its quantity together in one slot. A column the table lacks gives empty text.
        for (int i = 1; rows.hasSet && i <= 4; ++i)
            rows.components[static_cast<size_t>(i - 1)].code = i < set->count() ? text(set->value(i)) : QString();
    }
    // Read by the code itself and not by the set id, so amounts can be found even when the set is
    // missing.
    Result<QSqlRecord> amounts =
        firstRow(*lib, QStringLiteral("select * from elfy where de=? order by rowid limit 1"), code, operation, userText);
    if (!amounts.ok())
        return amounts.status();
    rows.hasAmounts = !amounts->isEmpty();
    if (rows.hasAmounts) {
        for (int i = 1; i <= 4; ++i)
            rows.components[static_cast<size_t>(i - 1)].quantity = i < amounts->count() ? number(amounts->value(i)) : 0;
        // Column 5 follows the four quantities; the count must exceed 5 for it to exist.
        rows.perShift = amounts->count() > 5 ? number(amounts->value(5)) : 0;
    }
    Result<QSqlRecord> firstClass =
        firstRow(*lib, QStringLiteral("select * from yljj where de=? order by rowid limit 1"), code, operation, userText);
    if (!firstClass.ok())
        return firstClass.status();
    // The cost is in column 1, so a row with a single column counts as not found.
    rows.hasFirstClass = !firstClass->isEmpty() && firstClass->count() > 1;
    if (rows.hasFirstClass)
        rows.firstClass = number(firstClass->value(1));
    // Stored only after all the reads succeeded, so a failure halfway leaves no partial entry
    // behind.
    shiftCosts_.emplace(code, rows);
    return rows;
}

// Lists the components of a ship or machine. Codes beginning with "BJ" come from the supplement
// library, where a missing row is reported through `known` and an empty list; all others come from
// stb.mdb, where a missing set is a failure.
Result<ComponentList> Libraries::components(const QString& code)
{
    ComponentList list;
    // Stops at the first blank code, so nothing after a gap is taken: the codes A, B, blank, D
    // give A and B.
    auto take = [&list](const auto& components) {
        for (const Component& c : components) {
            if (c.code.isEmpty())
                break;
            list.components.push_back(c);
        }
    };
    if (code.startsWith(QLatin1String("BJ"))) {
        Result<std::optional<SuppVesselRow>> item = suppVessel(code);
        if (!item.ok())
            return item.status();
        list.known = item->has_value();
        if (list.known)
            take((*item)->components);
        return list;
    }
    Result<ShiftCostRows> rows = shiftCosts(code);
    if (!rows.ok())
        return rows.status();
    // The message names the table where the search ended: with a set id found it is cjclbh that
    // lacks the row, without one it is cjclid.
    if (!rows->hasSetId || !rows->hasSet)
        return missingShiftCosts(code, QLatin1String(rows->hasSetId ? "cjclbh" : "cjclid"));
    // Missing amounts do not fail the call: the components are still listed, their quantities as
    // shiftCosts() left them, and the flag tells the caller.
    list.hasAmounts = rows->hasAmounts;
    take(rows->components);
    return list;
}

Status missingShiftCosts(const QString& code, QLatin1String table)
{
    // The arguments change places between the two texts: the detail names the table first, the
    // user text the code first.
    return failure(QStringLiteral("read the shift costs of ") + code,
                   QStringLiteral("stb.mdb has no %1 row for %2").arg(table, code),
                   QStringLiteral("船机台班费用库 stb.mdb 中缺少“%1”的台班费用（%2），无法计算，数据未作改动。").arg(code, table));
}

Result<std::optional<MainMaterialRow>> Libraries::mainMaterial(const QString& code)
{
    if (auto it = mainMaterials_.find(code); it != mainMaterials_.end())
        return it->second;
    Result<QSqlDatabase> lib = mainMatLib();
    if (!lib.ok())
        return lib.status();
    Result<QSqlRecord> row = firstRow(*lib,
                                      QStringLiteral("select zcxh, clxh, dwrate from zck where clbh=? "
                                                     "order by rowid limit 1"),
                                      code, QStringLiteral("read zck"), readText(QStringLiteral("主材库 zck.mdb")));
    if (!row.ok())
        return row.status();
    std::optional<MainMaterialRow> found;
    // Null in any of the three columns reads as 0.
    if (!row->isEmpty())
        found = MainMaterialRow{row->value(0).toInt(), row->value(1).toInt(), number(row->value(2))};
    mainMaterials_.emplace(code, found);
    return found;
}

// Reads the same two numbers as mainMaterial(), but from clfx instead of zck. It keeps a map of
// its own, because one code can have different answers in the two tables.
Result<std::optional<MainMaterialRow>> Libraries::mainMaterialSlot(const QString& code)
{
    if (auto it = mainMaterialSlots_.find(code); it != mainMaterialSlots_.end())
        return it->second;
    Result<QSqlDatabase> lib = mainMatLib();
    if (!lib.ok())
        return lib.status();
    Result<QSqlRecord> row = firstRow(*lib,
                                      QStringLiteral("select zcxh, clxh from clfx where clbh=? "
                                                     "order by rowid limit 1"),
                                      code, QStringLiteral("read clfx of zck.mdb"),
                                      readText(QStringLiteral("主材库 zck.mdb")));
    if (!row.ok())
        return row.status();
    std::optional<MainMaterialRow> found;
    // clfx is not asked for a rate, so the 0 here means "not read" and is no stored value.
    if (!row->isEmpty())
        found = MainMaterialRow{row->value(0).toInt(), row->value(1).toInt(), 0};
    mainMaterialSlots_.emplace(code, found);
    return found;
}

// Not remembered: each call queries zck.mdb again. The codes come in the database's ascending
// order, a code with several rows appears once for each, and an empty table gives an empty list.
Result<QStringList> Libraries::mainMaterialCodes()
{
    Result<QSqlDatabase> lib = mainMatLib();
    if (!lib.ok())
        return lib.status();
    Result<QSqlQuery> query = db::exec(*lib, QStringLiteral("select clbh from clfx where clbh is not null order by clbh"),
                                       {}, QStringLiteral("read clfx of zck.mdb"));
    if (!query.ok())
        return Status(query.status()).withUserText(readText(QStringLiteral("主材库 zck.mdb")));
    QStringList codes;
    while (query->next())
        codes.append(query->value(0).toString());
    return codes;
}

} // namespace analysis
