/*
 * Lists, reads, saves, changes and deletes the supplementary materials and ships or machines of
 * the library. The writing functions bring the library's layout up to date, open a transaction,
 * check the code against those given out earlier, write the rows, record the codes in use and
 * commit. A material also has a class row in clfx and a market price that MarketPriceSave commits
 * together with the library; a ship's or machine's base price is computed from component prices in
 * the base price database. An early return on failure leaves the transaction uncommitted.
 */
#include "libraries/supplibrary.h"

#include "common/database.h"
#include "common/numtext.h"
#include "common/rounding.h"
#include "common/textlimits.h"
#include "estimate/basepricestore.h"
#include "estimate/suppstore.h"
#include "libraries/supppricefiles.h"

#include <QSqlRecord>

#include <utility>

namespace supplib {

namespace {

const QString kMaterialOperation = QStringLiteral("保存补充材料");
const QString kShipOperation = QStringLiteral("保存补充船机");
const QString kDeleteOperation = QStringLiteral("删除补充料机");

// Reads a Null price or quantity as 0, so that the records handed out can hold plain numbers.
double numberOf(const QVariant& value)
{
    return value.isNull() ? 0 : value.toDouble();
}

// Stores an empty text as Null. materialFields uses it for the detail, the one text of a material
// that may be left out this way.
QVariant textOrNull(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

supp::Table tableOf(SuppKind kind)
{
    return kind == SuppKind::Ships ? supp::Table::Vessels : supp::Table::Materials;
}

// Whether the library holds an item of the kind under `code`.
Result<bool> holdsItem(supp::Store& store, SuppKind kind, const QString& code)
{
    return kind == SuppKind::Ships ? store.hasVessel(code) : store.hasMaterial(code);
}

QString kindName(SuppKind kind)
{
    return kind == SuppKind::Ships ? QStringLiteral("补充船机") : QStringLiteral("补充材料");
}

// The refusals of a modify save, checked inside its transaction so that
// nothing is written when one applies.
Status checkChangedCode(const QSqlDatabase& library, SuppKind kind, const QString& oldCode, const QString& code,
                        const QString& operation)
{
    // The code must go beyond its two-letter prefix and carry the prefix of its kind: for a
    // material "BC7" passes, while "BC" and "BJ7" are refused.
    if (!namesAnItem(code) || !code.startsWith(prefixOf(kind)))
        return Status::failure(operation, QStringLiteral("the code %1 names no item").arg(code))
            .withUserText(QStringLiteral("请输入%1编号：“%2”后面不能为空！").arg(kindName(kind), prefixOf(kind)));
    supp::Store store(library, operation);
    Result<bool> stored = holdsItem(store, kind, oldCode);
    if (!stored.ok())
        return stored.status();
    // The item may have been deleted since the caller read it; without this test the save would go
    // on for an item that is not there.
    if (!*stored)
        return Status::failure(operation, QStringLiteral("%1 is no longer in the library").arg(oldCode))
            .withUserText(QStringLiteral("%1“%2”已不在补充料机库中（可能已被删除），没有保存。").arg(kindName(kind), oldCode));
    // The old code stays given out once the item takes another.
    if (Status kept = store.keepGivenCodes(); !kept.ok())
        return kept;
    // An unchanged code ends the checks here. Going on, the test for a taken code would find the
    // item itself and refuse the save.
    if (code == oldCode)
        return Status::success();
    if (Status free = checkNotRetired(library, code, operation); !free.ok())
        return free;
    Result<bool> taken = holdsItem(store, kind, code);
    if (!taken.ok())
        return taken.status();
    if (*taken)
        return Status::failure(operation, QStringLiteral("the code %1 is taken").arg(code))
            .withUserText(QStringLiteral("编号“%1”已被另一%2使用，请换一个编号！").arg(code, kindName(kind)));
    return Status::success();
}

// Gives "N" both for a material without a class and for a number the list does not hold: 4 gives
// "水泥及制品", 12 gives "N".
QString classNameOf(std::optional<int> mainClass)
{
    if (mainClass) {
        for (const MainMaterialClass& c : mainMaterialClasses()) {
            if (c.number == *mainClass)
                return QString::fromUtf8(c.name);
        }
    }
    return QStringLiteral("N");
}

// A material's fields as bccltab stores them: typed texts cut to their widths.
supp::MaterialRow materialFields(const MaterialEntry& entry)
{
    return {entry.code,
            num::cutToWidth(entry.name, textlimits::kResourceName),
            textOrNull(num::cutToWidth(entry.detail, textlimits::kResourceSpec)),
            num::cutToWidth(entry.unit, textlimits::kUnit),
            entry.basePrice,
            entry.marketPrice,
            classNameOf(entry.mainClass)};
}

// The serial of the next material of a class: one more than that of the
// class's last row in stored order, 1 for the first.
Result<int> nextSerial(const QSqlDatabase& library, int mainClass, const QString& operation)
{
    // Takes the last row by rowid, not the highest serial: after rows with serials 1, 2 and 5
    // stored in that order the next is 6.
    Result<QVariant> last = db::scalar(library,
                                       QStringLiteral("select clxh from clfx where zcxh=? order by rowid desc limit 1"),
                                       {mainClass}, operation);
    if (!last.ok())
        return last.status();
    return last->isValid() ? last->toInt() + 1 : 1;
}

// Reads the serial and inserts the row in two statements, so it belongs inside the caller's
// transaction; saveMaterial and changeMaterial both hold one.
Status addClassRow(const QSqlDatabase& library, const QString& code, int mainClass, const QString& operation)
{
    Result<int> serial = nextSerial(library, mainClass, operation);
    if (!serial.ok())
        return serial.status();
    return db::run(library, QStringLiteral("insert into clfx (zcxh, clxh, clbh, dwrate) values (?, ?, ?, 1)"),
                   {mainClass, *serial, code}, operation);
}

// Turns a refused number into a failed Status: the field's number goes into the technical text,
// the prepared sentence to the user.
Status refusal(const QString& operation, const RefusedNumber& refused)
{
    return Status::failure(operation, QStringLiteral("number %1 refused").arg(refused.number))
        .withUserText(refused.userText);
}

} // namespace

// Describes the library's layout, at version 1, and the step that reaches it. A library below
// version 1 gets the store of given codes, which is filled at once, so that the codes already in
// use are known before one of them is deleted or changed. If creating the store fails, the filling
// is skipped and the failure is returned.
const filelayout::Kind& layout()
{
    static const filelayout::Kind kind{
        QStringLiteral("补充料机库bccl.mdb"), 1,
        [](const QSqlDatabase& library, int from, const QString& operation) {
            supp::Store store(library, operation);
            Status status = Status::success();
            if (from < 1) {
                status = store.createGivenCodes();
                if (status.ok())
                    status = store.keepGivenCodes();
            }
            return status;
        },
        {QStringLiteral("bcbh")},
        {}};
    return kind;
}

// The writing functions call this before they open their transaction, since the checks and records
// of given codes that follow need the layout it brings about.
Status upToDate(const QSqlDatabase& library)
{
    return filelayout::bringUpToDate(library, layout());
}

// Refuses a code that once belonged to an item since deleted or renumbered. Quotas and projects
// refer to items by code, so giving it to another item would silently change what they mean.
Status checkNotRetired(const QSqlDatabase& library, const QString& code, const QString& operation)
{
    Result<std::optional<supp::Store::GivenCode>> given = supp::Store(library, operation).retiredCode(code);
    if (!given.ok())
        return given.status();
    if (!given->has_value())
        return Status::success();
    QString item = (*given)->name.toString();
    // The message names the former item by its name and, unless blank, its detail after a space,
    // so the user can tell which item the code stood for.
    if (!(*given)->detail.isNull() && !(*given)->detail.toString().trimmed().isEmpty())
        item += QLatin1Char(' ') + (*given)->detail.toString().trimmed();
    return Status::failure(operation, QStringLiteral("the code %1 was given out before").arg(code))
        .withUserText(QStringLiteral("编号%1曾给过“%2”（已删除或改了编号），自编定额或工程可能仍在使用它，"
                                     "不能再给别的料机。请换一个编号！")
                          .arg(code, item));
}

// Tests the base price before the market price and reports the first refusal. For each price the
// range comes first, then the sign: -5 is within range and is refused as negative. The number
// returned tells the caller which of the two fields to point at.
std::optional<RefusedNumber> refusedPrice(const MaterialEntry& entry)
{
    const std::pair<int, double> prices[] = {{kBasePriceNumber, entry.basePrice},
                                             {kMarketPriceNumber, entry.marketPrice}};
    for (const auto& [number, price] : prices) {
        const QString what = number == kBasePriceNumber ? QStringLiteral("基价") : QStringLiteral("市场价");
        if (!num::fitsCents(price))
            return RefusedNumber{number, num::outOfRangeText(what)};
        if (price < 0)
            return RefusedNumber{number, what + QStringLiteral("不能为负数，请重新输入！")};
    }
    return std::nullopt;
}

// Number 0 stands for the first-class cost and slot + 1 for a quantity, so a ship's diesel in slot
// 1 is reported as 2. Slots beyond the type's count are not tested, as shipBasePrice does not
// price them either.
std::optional<RefusedNumber> refusedNumber(const ShipEntry& entry)
{
    if (!num::fitsCents(entry.firstClassCost))
        return RefusedNumber{0, num::outOfRangeText(QStringLiteral("一类费用"))};
    for (int slot = 0; slot < slotCount(entry.type); ++slot) {
        if (!num::fitsCents(entry.quantities[size_t(slot)]))
            return RefusedNumber{slot + 1, num::outOfRangeText(QString::fromUtf8(slotCaption(entry.type, slot)))};
    }
    return std::nullopt;
}

QString prefixOf(SuppKind kind)
{
    return kind == SuppKind::Ships ? QStringLiteral("BJ") : QStringLiteral("BC");
}

// The numbers have gaps (12, 19 to 23 and 25 are absent), so a class must be found by its number
// and not by its position: index 11 holds number 13. The number is what clfx stores in zcxh, so
// changing one would detach the rows already stored under it.
const std::vector<MainMaterialClass>& mainMaterialClasses()
{
    static const std::vector<MainMaterialClass> classes = {
        {"黑色金属", 1},       {"有色金属", 2},       {"木材竹材及制品", 3}, {"水泥及制品", 4},
        {"砂石砖瓦", 5},       {"玻璃及陶瓷制品", 6}, {"塑料及橡胶制品", 7}, {"石棉及制品", 8},
        {"焊接材料", 9},       {"油漆及涂料", 10},    {"耐火材料", 11},      {"油品及化工材料", 13},
        {"金属制品及五金", 14}, {"管材", 15},          {"阀门、管件", 16},    {"水暖煤热器材", 17},
        {"电缆电线", 18},      {"其他材料", 24},      {"复合材料", 26},
    };
    return classes;
}

// With the prefix "BC", " bc12 " and "12" both become "BC12". Blank input becomes the bare prefix,
// which namesAnItem then turns down.
QString normalizedCode(const QString& typed, const QString& prefix)
{
    const QString code = typed.trimmed().toUpper();
    return code.startsWith(prefix) ? code : prefix + code;
}

// Both prefixes have two characters, so a code names an item once something follows them. The
// prefix itself is not tested here; checkChangedCode does that separately.
bool namesAnItem(const QString& code)
{
    return code.size() > 2;
}

// Chooses the vessel or the material table by kind and brings the rows of both into the same
// ItemName form, with the caller's filter and order passed through to the store.
Result<std::vector<ItemName>> itemNames(const QSqlDatabase& library, SuppKind kind, ItemListing listing)
{
    supp::Store store(library, QStringLiteral("list ") + kindName(kind));
    const supp::Listing which{listing.kindLettersOnly, listing.codeOrder};
    std::vector<ItemName> items;
    Status listed = kind == SuppKind::Ships
        ? store.listVessels(which,
                            [&items](const supp::VesselRow& row) {
                                items.push_back({row.cjbh, row.name(), row.cjgg, row.unit()});
                                return true;
                            })
        : store.listMaterials(which, [&items](const supp::MaterialRow& row) {
              items.push_back({row.clbh, row.name(), row.clgg, row.unit()});
              return true;
          });
    if (!listed.ok())
        return listed;
    return items;
}

Status deleteItem(const QSqlDatabase& library, SuppKind kind, const QString& code)
{
    if (Status current = upToDate(library); !current.ok())
        return current;
    // The order within the transaction matters: the given codes are recorded while the item still
    // exists, for afterwards its name and detail could no longer be read for the refusal in
    // checkNotRetired.
    db::Transaction transaction(library, kDeleteOperation);
    // The code stays given out after the item is gone.
    Status status = supp::Store(library, kDeleteOperation).keepGivenCodes();
    // Every composition row of the code goes: readers take the first, and a
    // second one left behind would become the first.
    if (status.ok())
        status = db::run(library, QStringLiteral("delete from clfx where clbh=?"), {code}, kDeleteOperation);
    // Each step runs only if the one before succeeded, and a failure returns before the commit, so
    // the class rows and the item go together or not at all.
    if (status.ok())
        status = supp::Store(library, kDeleteOperation).remove(tableOf(kind), code);
    if (!status.ok())
        return status;
    return transaction.commit();
}

// ----- Materials ------------------------------------------------------------------

Result<std::vector<MaterialRow>> materials(const QSqlDatabase& library)
{
    std::vector<MaterialRow> rows;
    Status listed = supp::Store(library, kMaterialOperation).listMaterials({}, [&rows](const supp::MaterialRow& row) {
        rows.push_back({row.clbh, row.name(), row.clgg, row.unit()});
        return true;
    });
    if (!listed.ok())
        return listed;
    return rows;
}

Result<bool> hasMaterial(const QSqlDatabase& library, const QString& code)
{
    return supp::Store(library, kMaterialOperation).hasMaterial(code);
}

// Reads the item first and then its main class from clfx. A code the library lacks gives an empty
// optional, not a failure, and Null prices are read as 0.
Result<std::optional<MaterialRecord>> material(const QSqlDatabase& library, const QString& code)
{
    const QString operation = QStringLiteral("read the material ") + code;
    std::optional<MaterialRecord> found;
    {
        Result<std::optional<supp::MaterialRow>> row = supp::Store(library, operation).material(code);
        if (!row.ok())
            return row.status();
        if (!row->has_value())
            return found;
        const supp::MaterialRow& r = **row;
        found = MaterialRecord{r.clbh, r.name(), r.clgg, r.unit(), numberOf(r.cljj), numberOf(r.clscj), r.zc,
                               std::nullopt};
    }
    // The first class row in stored order counts. The writers clear stale rows of a code for this
    // reason: an older one would hide the present class.
    Result<QVariant> mainClass = db::scalar(
        library, QStringLiteral("select zcxh from clfx where clbh=? order by rowid limit 1"), {code}, operation);
    if (!mainClass.ok())
        return mainClass.status();
    // Without a class row, or with a Null number in it, the class stays unset, which is how a
    // material saved without a class reads back.
    if (mainClass->isValid() && !mainClass->isNull())
        found->mainClass = mainClass->toInt();
    return found;
}

// Adds the material, or replaces the one stored under the same code. Prices out of range are
// refused before the library is touched, and the library rows and the market price are finished
// together at the end.
Status saveMaterial(const QSqlDatabase& library, const QString& workDir, const MaterialEntry& entry)
{
    if (std::optional<RefusedNumber> refused = refusedPrice(entry))
        return refusal(kMaterialOperation, *refused);
    if (Status current = upToDate(library); !current.ok())
        return current;
    // Prepared before the transaction opens, so that trouble with the price files ends the save
    // before a row of the material is written.
    MarketPriceSave prices(library, workDir);
    if (!prices.status().ok())
        return prices.status();
    db::Transaction transaction(library, kMaterialOperation);
    if (Status free = checkNotRetired(library, entry.code, kMaterialOperation); !free.ok())
        return free;
    const supp::MaterialRow fields = materialFields(entry);
    supp::Store store(library, kMaterialOperation);
    // The update reports how many rows it reached. None means that the code is new, and the
    // material is added with the same fields.
    Result<int> updated = store.writeMaterial(entry.code, fields);
    if (!updated.ok())
        return updated.status();
    Status status = *updated > 0 ? Status::success() : store.addMaterial(fields);
    // A replaced material's class row gives way, so that readers, which take
    // the first row of a code, see its present class.
    if (status.ok())
        status = db::run(library, QStringLiteral("delete from clfx where clbh=?"), {entry.code}, kMaterialOperation);
    // Without a main class no clfx row is written, after the earlier ones of the code have gone.
    if (status.ok() && entry.mainClass)
        status = addClassRow(library, entry.code, *entry.mainClass, kMaterialOperation);
    if (status.ok())
        status = store.keepGivenCodes();
    if (!status.ok())
        return status;
    // The commit goes through the market price save, which receives the transaction; there is no
    // separate commit here. Success returns no count, whereas changeMaterial hands the count on to
    // its caller.
    Result<int> priced = prices.commit(transaction, entry.code, entry.marketPrice);
    return priced.ok() ? Status::success() : priced.status();
}

// Changes a stored material and possibly its code. Unlike saveMaterial it never adds one:
// checkChangedCode fails when the old code is gone. The result is the count that the market price
// commit returns.
Result<int> changeMaterial(const QSqlDatabase& library, const QString& workDir, const QString& oldCode,
                           const MaterialEntry& entry)
{
    const QString operation = QStringLiteral("修改补充材料 ") + oldCode;
    if (std::optional<RefusedNumber> refused = refusedPrice(entry))
        return refusal(operation, *refused);
    if (Status current = upToDate(library); !current.ok())
        return current;
    MarketPriceSave prices(library, workDir);
    if (!prices.status().ok())
        return prices.status();
    db::Transaction transaction(library, operation);
    if (Status checked = checkChangedCode(library, SuppKind::Materials, oldCode, entry.code, operation); !checked.ok())
        return checked;
    // The row is found by the old code, while the fields written carry the new one.
    Result<int> rewritten = supp::Store(library, operation).writeMaterial(oldCode, materialFields(entry));
    Status status = rewritten.ok() ? Status::success() : rewritten.status();
    // Composition rows left under the new code belong to no material (the code
    // was free): they would shadow the moved one.
    if (status.ok() && entry.code != oldCode)
        status = db::run(library, QStringLiteral("delete from clfx where clbh=?"), {entry.code}, operation);
    if (status.ok() && !entry.mainClass) {
        // The rows still stand under the old code at this point, so that is the code to clear when
        // the material no longer has a class.
        status = db::run(library, QStringLiteral("delete from clfx where clbh=?"), {oldCode}, operation);
    } else if (status.ok()) {
        // Moving the row keeps its serial and its dwrate. A row is added only if there was none to
        // move, as when a material that had no class is given one.
        Result<QSqlQuery> moved = db::exec(library, QStringLiteral("update clfx set clbh=?, zcxh=? where clbh=?"),
                                           {entry.code, *entry.mainClass, oldCode}, operation);
        if (!moved.ok())
            status = moved.status();
        else if (moved->numRowsAffected() == 0)
            status = addClassRow(library, entry.code, *entry.mainClass, operation);
    }
    // checkChangedCode recorded the old code before the change; this second call records the new
    // one, so that both stay given out.
    if (status.ok())
        status = supp::Store(library, operation).keepGivenCodes();
    if (!status.ok())
        return status;
    return prices.commit(transaction, entry.code, entry.marketPrice);
}

// ----- Ships and machines -----------------------------------------------------------

int slotCount(int type)
{
    // Any type other than the machine type has three slots. The loops that check, price and write
    // quantities take their bound from here, so it must agree with the caption lists in
    // slotCaption.
    return type == kMachineType ? 5 : 3;
}

// The slot must lie from 0 to slotCount(type) - 1, as nothing checks it here. The same slot
// differs by type: slot 1 is "柴油" for a ship and "汽油" for a machine. The captions are UTF-8 bytes,
// which callers convert with fromUtf8.
const char* slotCaption(int type, int slot)
{
    static const char* const shipSlots[] = {"定员", "柴油", "淡水"};
    static const char* const machineSlots[] = {"定员", "汽油", "柴油", "电", "车船使用税"};
    return type == kMachineType ? machineSlots[slot] : shipSlots[slot];
}

Result<std::vector<ShipRow>> ships(const QSqlDatabase& library)
{
    std::vector<ShipRow> rows;
    // The two flags are those itemNames passes on by name: no restriction to the codes with the
    // kind's letters, and the rows in code order.
    Status listed = supp::Store(library, kShipOperation).listVessels({false, true}, [&rows](const supp::VesselRow& row) {
        rows.push_back({row.cjbh, row.name(), row.cjgg, row.unit(), numberOf(row.cjjj)});
        return true;
    });
    if (!listed.ok())
        return listed;
    return rows;
}

Result<bool> hasShip(const QSqlDatabase& library, const QString& code)
{
    return supp::Store(library, kShipOperation).hasVessel(code);
}

Result<std::optional<ShipRecord>> ship(const QSqlDatabase& library, const QString& code)
{
    Result<std::optional<supp::VesselRow>> row =
        supp::Store(library, QStringLiteral("read the ship or machine ") + code).vessel(code);
    if (!row.ok())
        return row.status();
    if (!row->has_value())
        return std::optional<ShipRecord>();
    const supp::VesselRow& r = **row;
    ShipRecord record;
    record.code = r.cjbh;
    record.name = r.name();
    record.detail = r.cjgg;
    record.unit = r.unit();
    // A stored type other than the machine type is read as a ship, so callers meet one of two
    // types and slotCount fits the record.
    record.type = r.cjlx.toInt() == kMachineType ? kMachineType : kShipType;
    record.firstClassCost = numberOf(r.ylfy);
    // All five slots are read whatever the type; those left Null, as saveShip leaves the unused
    // ones, become 0.
    for (int slot = 0; slot < 5; ++slot)
        record.quantities[size_t(slot)] = numberOf(r.quantity[size_t(slot)]);
    record.basePrice = numberOf(r.cjjj);
    return std::optional<ShipRecord>(record);
}

namespace {

// Gives the component codes of a type in slot order, taken from its first row in cjclbh. All five
// columns are returned, and callers use the first slotCount(type) of them. A type without a row
// fails, because no price could be computed for it.
Result<std::array<QString, 5>> componentCodes(const QSqlDatabase& library, int type)
{
    Result<QSqlQuery> query = db::exec(
        library, QStringLiteral("select clbh1, clbh2, clbh3, clbh4, clbh5 from cjclbh where clid=? order by rowid limit 1"),
        {type}, kShipOperation);
    if (!query.ok())
        return query.status();
    if (!query->next())
        return Status::failure(kShipOperation, QStringLiteral("cjclbh has no row for type %1").arg(type))
            .withUserText(QStringLiteral("补充料机库中没有该船机类型的二类费用组成，无法计算船机基价。"));
    std::array<QString, 5> codes;
    for (int i = 0; i < 5; ++i)
        codes[size_t(i)] = query->value(i).toString();
    return codes;
}

} // namespace

// Adds the first-class cost and quantity times component price for each slot. Each product is
// rounded to the cent before it is summed: with a first-class cost of 100 and three products of
// 3.33333, the result is 100 + 3 x 3.33 = 109.99, not 110.00.
Result<double> shipBasePrice(const QSqlDatabase& library, const QSqlDatabase& basePrice, const ShipEntry& entry)
{
    if (std::optional<RefusedNumber> refused = refusedNumber(entry))
        return refusal(kShipOperation, *refused);
    Result<std::array<QString, 5>> codes = componentCodes(library, entry.type);
    if (!codes.ok())
        return codes.status();
    // A price that cannot be held to the cent is named, never stored.
    const Status tooLarge = Status::failure(kShipOperation, QStringLiteral("the base price exceeds the limit"))
                                .withUserText(QStringLiteral("船机基价超出范围（绝对值须小于%1），没有保存。")
                                                  .arg(num::numberText(num::kLimit)));
    basepricestore::Store basePrices(basePrice, kShipOperation);
    double sum = 0;
    for (int slot = 0; slot < slotCount(entry.type); ++slot) {
        const QString& code = (*codes)[size_t(slot)];
        Result<std::optional<basepricestore::Row>> price = basePrices.row(code);
        if (!price.ok())
            return price.status();
        // A component must have a price row even when its quantity is 0; a missing row fails
        // instead of counting as free.
        if (!*price)
            return Status::failure(kShipOperation, QStringLiteral("zqjjk.mdb has no row for %1").arg(code))
                .withUserText(QStringLiteral("基价库 zqjjk.mdb 中没有二类费用组成“%1”，无法计算船机基价。").arg(code));
        const double cost = rounding::cents(entry.quantities[size_t(slot)] * (*price)->price());
        if (!num::fitsCents(cost))
            return tooLarge;
        sum += cost;
    }
    // The total is tested again, since costs that each fit the limit can exceed it together.
    const double total = rounding::cents(entry.firstClassCost + sum);
    if (!num::fitsCents(total))
        return tooLarge;
    return total;
}

// Adds the ship or machine, or replaces the one stored under the same code. The component codes
// and the price are obtained before the transaction opens, so an unusable entry is refused before
// anything is written; shipBasePrice also does the range check of the entered numbers.
Status saveShip(const QSqlDatabase& library, const QSqlDatabase& basePrice, const ShipEntry& entry)
{
    Result<std::array<QString, 5>> codes = componentCodes(library, entry.type);
    if (!codes.ok())
        return codes.status();
    Result<double> price = shipBasePrice(library, basePrice, entry);
    if (!price.ok())
        return price.status();
    if (Status current = upToDate(library); !current.ok())
        return current;

    db::Transaction transaction(library, kShipOperation);
    if (Status free = checkNotRetired(library, entry.code, kShipOperation); !free.ok())
        return free;
    Result<bool> exists = hasShip(library, entry.code);
    if (!exists.ok())
        return exists.status();
    supp::Store store(library, kShipOperation);
    // A new code first gets a row of its own, so that the write below can fill new and existing
    // items in the same way.
    if (!*exists) {
        Status added = store.addVessel(entry.code);
        if (!added.ok())
            return added;
    }
    supp::VesselRow row;
    row.cjbh = entry.code;
    row.cjmc = num::cutToWidth(entry.name.trimmed(), textlimits::kResourceName);
    row.cjdw = num::cutToWidth(entry.unit.trimmed(), textlimits::kUnit);
    row.cjlx = entry.type;
    row.ylfy = entry.firstClassCost;
    row.cjjj = *price;
    // A blank model leaves the stored one as it is when an item is replaced. changeShip differs:
    // there a blank entry overwrites the model.
    const bool keepModel = entry.detail.trimmed().isEmpty();
    if (!keepModel)
        row.cjgg = num::cutToWidth(entry.detail.trimmed(), textlimits::kResourceSpec);
    // Every slot is written: the unused ones empty, so that a ship that
    // replaces a machine keeps no machinery components.
    for (int slot = 1; slot <= 5; ++slot) {
        // Slots count from 1 here and the arrays from 0. For a ship, slots 1 to 3 get a component
        // code and a quantity, and slots 4 and 5 get Null in both.
        const bool used = slot <= slotCount(entry.type);
        row.cl[size_t(slot - 1)] = used ? QVariant((*codes)[size_t(slot - 1)]) : QVariant();
        row.quantity[size_t(slot - 1)] = used ? QVariant(entry.quantities[size_t(slot - 1)]) : QVariant();
    }
    Status written = store.writeVessel(row, keepModel);
    if (written.ok())
        written = store.keepGivenCodes();
    if (!written.ok())
        return written;
    return transaction.commit();
}

// Changes a stored ship or machine and possibly its code, and returns the recomputed base price.
// The price depends on the stored type, so it is computed inside the transaction, after the item
// has been read.
Result<double> changeShip(const QSqlDatabase& library, const QSqlDatabase& basePrice, const QString& oldCode,
                          const ShipEntry& entry)
{
    const QString operation = QStringLiteral("修改补充船机 ") + oldCode;
    if (Status current = upToDate(library); !current.ok())
        return current;
    db::Transaction transaction(library, operation);
    if (Status checked = checkChangedCode(library, SuppKind::Ships, oldCode, entry.code, operation); !checked.ok())
        return checked;
    // checkChangedCode has just found the old code within this transaction, which is why the
    // record is used below without testing for an absent one.
    Result<std::optional<ShipRecord>> stored = ship(library, oldCode);
    if (!stored.ok())
        return stored.status();
    // The type stays as stored: the slots written and priced are its own.
    ShipEntry changed = entry;
    changed.type = (*stored)->type;
    Result<double> price = shipBasePrice(library, basePrice, changed);
    if (!price.ok())
        return price.status();
    const QString detail = changed.detail.trimmed();
    supp::VesselRow row;
    row.cjbh = changed.code.trimmed();
    row.cjmc = num::cutToWidth(changed.name.trimmed(), textlimits::kResourceName);
    // A blank model is written as a single space, which replaces the earlier model instead of
    // keeping it.
    row.cjgg = detail.isEmpty() ? QStringLiteral(" ") : num::cutToWidth(detail, textlimits::kResourceSpec);
    row.cjdw = num::cutToWidth(changed.unit.trimmed(), textlimits::kUnit);
    row.ylfy = changed.firstClassCost;
    row.cjjj = *price;
    // Just the slots of the stored type are filled, and changeVessel receives the same count. The
    // component codes are not set, since the type they depend on does not change.
    for (int slot = 1; slot <= slotCount(changed.type); ++slot)
        row.quantity[size_t(slot - 1)] = changed.quantities[size_t(slot - 1)];
    supp::Store store(library, operation);
    if (Status written = store.changeVessel(oldCode, row, slotCount(changed.type)); !written.ok())
        return written;
    if (Status kept = store.keepGivenCodes(); !kept.ok())
        return kept;
    if (Status committed = transaction.commit(); !committed.ok())
        return committed;
    // Returned after the commit, so the caller receives a price that the library holds.
    return *price;
}

} // namespace supplib
