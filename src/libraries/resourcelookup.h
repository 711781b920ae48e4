#pragma once

#include "common/status.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

struct AppSettings;

// The resource-code lookup: finding the code of a labour, material, ship or
// machine item by type, group or name, in the caller's base-price library
// (`nhcl`) and in the supplementary library (`bccltab`, `bccj`), with the type
// and group names of gljcxk.mdb. The window only shows the lists; every list
// is read here, with codes and searched texts as bound values or compared in
// memory.
namespace lookup {

// Where the user looks.
enum class Category {
    QuotaMaterial, // labour and materials of the quota books: type -> group -> items
    QuotaMachine,  // ships and machines of the quota books: type -> items
    SuppMaterial,  // supplementary materials
    SuppMachine,   // supplementary ships and machines
};

// The most rows each list holds; a list cut at its capacity says so.
inline constexpr int kSuppListRows = 499;   // supplementary list on activation
inline constexpr int kSuppOptionRows = 501; // supplementary list of an option, supplementary search
inline constexpr int kGroupRows = 401;      // groups of one type
inline constexpr int kGroupItemRows = 199;  // items of one group
inline constexpr int kMachineItemRows = 99; // items of one ship or machine code group
inline constexpr int kBaseSearchRows = 499; // matches of a search in `nhcl`
inline constexpr int kTypeRows = 201;

struct TypeEntry {
    int number = 0; // gljlxbh1
    QString text;   // "1. 人工": the 1-based position, ". " and the name
};

struct Group {
    QString code; // gljbh, the first six characters of its items' codes
    QString name;
};

struct Item {
    QString code;
    QString name;
    QString detail; // empty when the library holds none
    QString unit;
    QString basePrice; // the stored number as plain text
};

template <class T>
struct Listing {
    std::vector<T> rows;
    bool cut = false; // the source held more rows than the list's capacity
};

inline constexpr int kNameRows = 199;       // names of a type, items of a name (grid variant)
inline constexpr int kMixRows = 299;        // mixes of a family (grid variant)
// The type whose items are the mixes: it lists the mix families.
inline constexpr int kMixType = 26;

// The fourteen rows of the mix family list.
const QStringList& mixFamilyNames();

// The ship or machine code group of position p of the ship/machine type list:
// 0..11 "60-  1".."60- 12", 12..18 "70-  1".."70-  7", 19 "70- 11", 20..22
// "70-  8".."70- 10"; nothing beyond.
std::optional<QString> machineCodeGroup(int position);

class ResourceLookup {
public:
    // Opens gljcxk.mdb of the program folder (read only). `basePrice` is the
    // caller's base-price library, `suppLib` the supplementary library.
    static Result<ResourceLookup> open(const AppSettings& state, QSqlDatabase basePrice, QSqlDatabase suppLib);

    // GLJ_SG_List: the labour type (50) first, then every other type below
    // 100 in stored order.
    Result<std::vector<TypeEntry>> materialTypes() const;
    // The ship and machine types (100 and above) in stored order.
    Result<std::vector<TypeEntry>> machineTypes() const;
    // The groups of a labour or material type: `gljtab` rows whose code's
    // first two characters read as `type`, in stored order.
    Result<Listing<Group>> groups(int type) const;
    // The `nhcl` items whose first six characters are `group`, in stored order.
    Result<Listing<Item>> groupItems(const QString& group) const;
    // The `nhcl` items of ship/machine type position p, in code order.
    Result<Listing<Item>> machineItems(int position) const;
    // Supplementary materials ("BC" codes) in stored order.
    Result<Listing<Item>> suppMaterials(int capacity) const;
    // Supplementary ships and machines in stored order: only the "BJ" codes,
    // or every row.
    Result<Listing<Item>> suppMachines(bool bjOnly, int capacity) const;
    // The items of the category's table whose name contains `text` (exact,
    // case-sensitive), in code order: both quota categories search the whole
    // `nhcl`, the supplementary ones their whole table. A `capacity` above 0
    // lists fewer matches than the category's usual list holds.
    Result<Listing<Item>> searchNames(Category category, const QString& text, int capacity = -1) const;

    // The grid variant's lists. The distinct names of a labour or material
    // type's `nhcl` items, in stored order; the items of one name; the
    // mixes of row 1..14 of the mix family list (mixFamilyNames), in code
    // order: a concrete family by its six-character prefix, the cement
    // mortars, the special mortars, the C60 grout.
    Result<Listing<QString>> typeNames(int type) const;
    Result<Listing<Item>> itemsNamed(const QString& name) const;
    Result<Listing<Item>> mixFamilyItems(int row) const;

private:
    QSqlDatabase types_;
    QSqlDatabase basePrice_;
    QSqlDatabase suppLib_;
};

} // namespace lookup
