/*
 * Answers lookups of labour, materials and machines as lists with a row limit, read from the type
 * library, the base-price library and the supplementary library. ResourceLookup::open opens the
 * first and takes connections to the other two from its caller. Most item queries name a store
 * reading and a filter, and the shared helpers turn the rows into items. A list ends early when
 * one more fitting row turns up than the limit allows, and `cut` then tells the caller that rows
 * were left out.
 */
#include "libraries/resourcelookup.h"

#include "common/appsettings.h"
#include "common/database.h"
#include "common/rowsended.h"
#include "common/numtext.h"
#include "estimate/basepricestore.h"
#include "estimate/suppstore.h"
#include "libraries/mixfamilies.h"

#include <QSet>
#include <QSqlRecord>

#include <algorithm>

namespace lookup {

namespace {

const char* const kTypesDb = "GljcxkDb";
const QString kTypesOperation = QStringLiteral("读工料机类型库 gljcxk.mdb");
const QString kBaseOperation = QStringLiteral("读基价库");
const QString kSuppOperation = QStringLiteral("读补充料机库 bccl.mdb");

// A stored number as the lists show it: its plain digits, a 0 before the point.
QString plainNumber(const QVariant& value)
{
    // Null becomes an empty text, so a missing price looks different from a price of 0.
    if (value.isNull())
        return QString();
    // The number text may come without a digit before the point: ".5" becomes "0.5", and "-.5"
    // becomes "-0.5" by inserting the 0 behind the sign.
    QString text = num::numberText(value.toDouble());
    if (text.startsWith(QLatin1Char('.')))
        text.prepend(QLatin1Char('0'));
    else if (text.startsWith(QLatin1String("-.")))
        text.insert(1, QLatin1Char('0'));
    return text;
}

// The same for rows of the base-price library, chosen by `select` (one of
// the store's readings, given the store and the row visitor).
template <class Select, class Keep>
Result<Listing<Item>> readBaseItems(const QSqlDatabase& database, int capacity, Select select, Keep keep)
{
    basepricestore::Store library(database, kBaseOperation);
    Listing<Item> listing;
    // The visitor's return value steers the reading: true asks for the next row, also after a row
    // the filter dropped, and false ends it.
    Status read = select(library, [&listing, &keep, capacity](const basepricestore::Row& row) {
        Item item;
        item.code = row.clbh;
        item.name = row.clmc.toString();
        item.detail = row.clsm.toString();
        item.unit = row.cldw.toString();
        // A row without a price is handed on as a null value, which plainNumber shows as blank.
        item.basePrice = plainNumber(row.cljj ? QVariant(*row.cljj) : QVariant());
        // The filter also gets the raw name, because item.name has already turned Null into an
        // empty text.
        if (!keep(item, row.clmc))
            return true;
        // Tested only when a further kept row arrives, so a list that is exactly full is not
        // reported as cut. With a capacity of 3, three matches leave `cut` false, and a fourth
        // sets it and stops the reading.
        if (int(listing.rows.size()) >= capacity) {
            listing.cut = true;
            return false;
        }
        listing.rows.push_back(std::move(item));
        return true;
    });
    if (!read.ok())
        return read;
    return listing;
}

// For readings where the store's own selection is enough and no row needs dropping.
auto everyRow = [](const Item&, const QVariant&) { return true; };

// A supplementary row as a listed item, kept when `keep` keeps it, until
// `capacity` items are listed.
template <class Keep>
bool listItem(Listing<Item>& listing, int capacity, Keep keep, const QString& code, const QVariant& name,
              const QVariant& detail, const QVariant& unit, const QVariant& price)
{
    Item item;
    item.code = code;
    item.name = name.toString();
    item.detail = detail.toString();
    item.unit = unit.toString();
    item.basePrice = plainNumber(price);
    // The filter comes before the capacity test, so dropped rows neither use up places nor mark
    // the listing as cut.
    if (!keep(item, name))
        return true;
    if (int(listing.rows.size()) >= capacity) {
        listing.cut = true;
        // The result goes straight back to the store as the visitor's answer, so false here ends
        // the whole reading.
        return false;
    }
    listing.rows.push_back(std::move(item));
    return true;
}

// The materials (`machines` false) or the ships and machines of the
// supplementary library as items, in the listing's order.
template <class Keep>
Result<Listing<Item>> readSuppItems(const QSqlDatabase& library, bool machines, supp::Listing which, int capacity,
                                    Keep keep)
{
    supp::Store store(library, kSuppOperation);
    Listing<Item> listing;
    // Vessel and material rows hold the same five values under different field names. They are
    // passed to listItem one by one, so both kinds share one filter and one limit.
    Status read = machines ? store.listVessels(which,
                                               [&](const supp::VesselRow& row) {
                                                   return listItem(listing, capacity, keep, row.cjbh, row.cjmc,
                                                                   row.cjgg, row.cjdw, row.cjjj);
                                               })
                           : store.listMaterials(which, [&](const supp::MaterialRow& row) {
                                 return listItem(listing, capacity, keep, row.clbh, row.clmc, row.clgg, row.cldw,
                                                 row.cljj);
                             });
    if (!read.ok())
        return read;
    return listing;
}

Result<std::vector<TypeEntry>> readTypes(const QSqlDatabase& types, const QString& sql, int firstPosition,
                                         std::vector<TypeEntry> entries)
{
    Result<QSqlQuery> query = db::exec(types, sql, {}, kTypesOperation);
    if (!query.ok())
        return query.status();
    // Holds the number of the last entry given out and is raised before use: with firstPosition 1
    // the first type read here is shown as "2. ".
    int position = firstPosition;
    // The limit counts the entries handed in as well, so a list built in two calls stays within
    // kTypeRows altogether.
    while (query->next() && int(entries.size()) < kTypeRows) {
        entries.push_back({query->value(0).toInt(),
                           QString::number(++position) + QStringLiteral(". ") + query->value(1).toString()});
    }
    // An error also makes next() return false, and without this check a list broken off halfway
    // would pass for a complete one.
    if (Status ended = db::rowsEnded(*query, types.databaseName(), kTypesOperation); !ended.ok())
        return ended;
    return entries;
}

} // namespace

// Turns a position in the machine list into the prefix of its codes. Positions 0 to 11 are groups
// 1 to 12 of "60", and 12 to 18 are groups 1 to 7 of "70". Position 19 breaks the sequence with
// group 11, and 20 to 22 go back to groups 8 to 10.
std::optional<QString> machineCodeGroup(int position)
{
    int group = 0;
    QString kind = QStringLiteral("60");
    if (position >= 0 && position <= 11) {
        group = position + 1;
    } else if (position >= 12 && position <= 18) {
        kind = QStringLiteral("70");
        group = position - 11;
    } else if (position == 19) {
        kind = QStringLiteral("70");
        group = 11;
    } else if (position >= 20 && position <= 22) {
        kind = QStringLiteral("70");
        group = position - 12;
    } else {
        return std::nullopt;
    }
    // The number is padded with blanks to three places, the form the codes themselves have.
    // Position 0 gives "60-  1" and position 19 gives "70- 11"; without the blanks the prefix
    // would not match.
    return kind + QLatin1Char('-') + QString::number(group).rightJustified(3, QLatin1Char(' '));
}

// A QSqlDatabase is a handle, and its copies share one connection. The two passed in therefore
// have to stay open for as long as the lookup is used.
Result<ResourceLookup> ResourceLookup::open(const AppSettings& state, QSqlDatabase basePrice, QSqlDatabase suppLib)
{
    Result<QSqlDatabase> types = db::open(QString::fromLatin1(kTypesDb), state.programDir + QStringLiteral("gljcxk.mdb"),
                                          db::Access::ReadOnly);
    if (!types.ok())
        return types.status();
    ResourceLookup lookup;
    lookup.types_ = *types;
    lookup.basePrice_ = std::move(basePrice);
    lookup.suppLib_ = std::move(suppLib);
    return lookup;
}

Result<std::vector<TypeEntry>> ResourceLookup::materialTypes() const
{
    // Labour is read by a query of its own so that it heads the list wherever its row stands in
    // the table. When the row is missing, the result is empty but not a failure.
    Result<std::vector<TypeEntry>> labour = readTypes(
        types_, QStringLiteral("select gljlxbh1, gljlxmc1 from gljmc1 where gljlxbh1=50 order by rowid limit 1"), 0, {});
    if (!labour.ok())
        return labour.status();
    // Taken before the call below, which moves the entries away in the same argument list. It is 1
    // when labour was found, so numbering goes on with 2, and 0 otherwise.
    const int first = int(labour->size());
    return readTypes(types_,
                     QStringLiteral("select gljlxbh1, gljlxmc1 from gljmc1 where gljlxbh1<100 and gljlxbh1<>50 "
                                    "order by rowid"),
                     first, std::move(*labour));
}

Result<std::vector<TypeEntry>> ResourceLookup::machineTypes() const
{
    // The bound of 100 complements the one in materialTypes, so a type number appears in one of
    // the two lists and not in both.
    return readTypes(types_, QStringLiteral("select gljlxbh1, gljlxmc1 from gljmc1 where gljlxbh1>=100 order by rowid"),
                     0, {});
}

Result<Listing<Group>> ResourceLookup::groups(int type) const
{
    Result<QSqlQuery> query =
        db::exec(types_, QStringLiteral("select gljbh, gljmc from gljtab order by rowid"), {}, kTypesOperation);
    if (!query.ok())
        return query.status();
    Listing<Group> listing;
    while (query->next()) {
        const QString code = query->value(0).toString();
        // The type is the number in the first two characters: type 26 keeps a group "26- 39".
        // Other rows are passed over before the limit is looked at.
        if (num::val(code.left(2)) != type)
            continue;
        if (int(listing.rows.size()) >= kGroupRows) {
            listing.cut = true;
            break;
        }
        listing.rows.push_back({code, query->value(1).toString()});
    }
    // Runs after a cut as well as after the last row, so a read error is reported in place of a
    // short list.
    if (Status ended = db::rowsEnded(*query, types_.databaseName(), kTypesOperation); !ended.ok())
        return ended;
    return listing;
}

Result<Listing<Item>> ResourceLookup::groupItems(const QString& group) const
{
    return readBaseItems(
        basePrice_, kGroupItemRows,
        [&group](basepricestore::Store& library, const basepricestore::Visit& visit) {
            // Items keep the order in which the library stores them, whereas machineItems sorts by
            // code.
            return library.inGroups({group}, basepricestore::Order::Stored, visit);
        },
        everyRow);
}

Result<Listing<Item>> ResourceLookup::machineItems(int position) const
{
    // A position outside 0 to 22 has no group and gives an empty listing, not a failure.
    const std::optional<QString> group = machineCodeGroup(position);
    if (!group)
        return Listing<Item>();
    return readBaseItems(
        basePrice_, kMachineItemRows,
        [&group](basepricestore::Store& library, const basepricestore::Visit& visit) {
            return library.inGroups({*group}, basepricestore::Order::Code, visit);
        },
        everyRow);
}

Result<Listing<Item>> ResourceLookup::suppMaterials(int capacity) const
{
    // The capacity is used as given. Unlike in searchNames, 0 does not stand for the usual limit:
    // it lists nothing and sets `cut` as soon as one row is found.
    return readSuppItems(suppLib_, false, {true, false}, capacity, everyRow);
}

Result<Listing<Item>> ResourceLookup::suppMachines(bool bjOnly, int capacity) const
{
    return readSuppItems(suppLib_, true, {bjOnly, false}, capacity, everyRow);
}

Result<Listing<Item>> ResourceLookup::searchNames(Category category, const QString& text, int capacity) const
{
    // A capacity of 0 or less means the usual limit, and a positive one can only lower it. Against
    // a usual limit of 100, asking for 20 gives 20 and asking for 500 gives 100.
    auto rows = [capacity](int usual) { return capacity > 0 ? std::min(capacity, usual) : usual; };
    auto contains = [&text](const Item& item, const QVariant& name) {
        // An empty search text is contained in every name, so it lists each row that has one. Rows
        // whose name is Null are kept out by the first test.
        return !name.isNull() && item.name.contains(text, Qt::CaseSensitive);
    };
    switch (category) {
    // Both quota categories search the whole base-price library with the same filter, so a
    // material search can also find machines and the other way round.
    case Category::QuotaMaterial:
    case Category::QuotaMachine:
        return readBaseItems(
            basePrice_, rows(kBaseSearchRows),
            [](basepricestore::Store& library, const basepricestore::Visit& visit) {
                return library.everyRow(basepricestore::Order::Code, visit);
            },
            contains);
    case Category::SuppMaterial:
        return readSuppItems(suppLib_, false, {false, true}, rows(kSuppOptionRows), contains);
    case Category::SuppMachine:
        return readSuppItems(suppLib_, true, {false, true}, rows(kSuppOptionRows), contains);
    }
    return Listing<Item>();
}

const QStringList& mixFamilyNames()
{
    // The order is tied to the row numbers of mixFamilyItems, which count from 1: row 11 is "水泥砂浆"
    // at index 10 here. Moving a name means changing that mapping too.
    static const QStringList names = {
        QStringLiteral("普通半干硬性碎石混凝土"), QStringLiteral("普通半干硬性卵石混凝土"),
        QStringLiteral("抗冻半干硬性碎石混凝土"), QStringLiteral("抗冻半干硬性卵石混凝土"),
        QStringLiteral("水下灌注碎石混凝土"),     QStringLiteral("水下灌注卵石混凝土"),
        QStringLiteral("普通泵送碎石混凝土"),     QStringLiteral("普通泵送卵石混凝土"),
        QStringLiteral("抗冻泵送碎石混凝土"),     QStringLiteral("抗冻泵送卵石混凝土"),
        QStringLiteral("水泥砂浆"),               QStringLiteral("特种砂浆"),
        QStringLiteral("高强混凝土（参）"),       QStringLiteral("C60水泥砂浆（参）"),
    };
    return names;
}

Result<Listing<QString>> ResourceLookup::typeNames(int type) const
{
    Listing<QString> listing;
    // The set answers whether a name was already listed, while the listing itself keeps the order
    // of first appearance.
    QSet<QString> seen;
    Status read = basepricestore::Store(basePrice_, kBaseOperation)
                      .everyRow(basepricestore::Order::Stored, [&listing, &seen, type](const basepricestore::Row& row) {
                          if (num::val(row.clbh.left(2)) != type || row.clmc.isNull())
                              return true;
                          const QString name = row.clmc.toString();
                          // Repeats are passed over before the limit is tested, so a full list is
                          // marked as cut only when a new name follows.
                          if (seen.contains(name))
                              return true;
                          if (int(listing.rows.size()) >= kNameRows) {
                              listing.cut = true;
                              return false;
                          }
                          seen.insert(name);
                          listing.rows.push_back(name);
                          return true;
                      });
    if (!read.ok())
        return read;
    return listing;
}

Result<Listing<Item>> ResourceLookup::itemsNamed(const QString& name) const
{
    return readBaseItems(
        basePrice_, kNameRows,
        [&name](basepricestore::Store& library, const basepricestore::Visit& visit) {
            // Only the name is passed on. The type that typeNames selected by plays no part in
            // this reading.
            return library.named(name, visit);
        },
        everyRow);
}

// Gives the items of one mix family, with rows counted from 1; a row outside 1 to 14 gives an
// empty listing. The table below maps the row to the mix library's own order: row 5 reads
// kEntries[4] and takes entry 8, row 7 takes entry 4.
Result<Listing<Item>> ResourceLookup::mixFamilyItems(int row) const
{
    // Rows 1..10 and 13 are concrete families of the mix library's list
    // (by its entry), 11 the cement mortars; 12 and 14 the special mortars
    // and the C60 grout, which that list holds without a code prefix.
    constexpr int kEntries[] = {0, 1, 2, 3, 8, 9, 4, 5, 6, 7, mixlib::kCementMortarEntry, -1, 10, -1};
    // Rows 12 and 14 hold -1 in the table and must not be used as an index. Row 12 also lies
    // within the range 1 to 13, so its own branch has to come before the range test.
    QStringList prefixes;
    if (row == 12)
        prefixes = {QStringLiteral("26- 39"), QStringLiteral("26- 40"), QStringLiteral("26- 41"),
                    QStringLiteral("26- 42")};
    else if (row == 14)
        prefixes = {QStringLiteral("26- 43")};
    else if (row >= 1 && row <= 13)
        prefixes = {QString::fromLatin1(mixlib::listEntries()[size_t(kEntries[row - 1])].prefix)};
    else
        return Listing<Item>();
    // The prefixes of a family are read as one list, so the four groups of row 12 share a single
    // limit of kMixRows.
    return readBaseItems(
        basePrice_, kMixRows,
        [&prefixes](basepricestore::Store& library, const basepricestore::Visit& visit) {
            return library.inGroups(prefixes, basepricestore::Order::Code, visit);
        },
        everyRow);
}

} // namespace lookup
