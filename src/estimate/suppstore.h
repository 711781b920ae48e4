#pragma once

#include "common/status.h"

#include <QSqlDatabase>
#include <QSet>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <array>
#include <functional>
#include <optional>
#include <vector>

// The supplementary library bccl.mdb: its materials (`bccltab`) and its ships
// and machines (`bccj`). Every statement on the two tables is here; the
// library windows, the quota entry, the table editor, the mixes and the
// analysis call it. Fields are kept as stored (Null where the file holds
// Null): readers differ in how they show a missing value, so each converts
// what it reads, most through the accessors below.
namespace supp {

// One `bccltab` row: a supplementary material.
struct MaterialRow {
    QString clbh;   // code, "BC..."
    QVariant clmc;  // name
    QVariant clgg;  // model or size text, may be Null
    QVariant cldw;  // unit
    QVariant cljj;  // base price
    QVariant clscj; // market price kept in the library
    QVariant zc;    // "N", or the name of its main-material class; may be Null

    QString name() const { return clmc.toString(); }
    QString unit() const { return cldw.toString(); }
    // The base price, 0 for Null.
    double basePrice() const { return cljj.isNull() ? 0 : cljj.toDouble(); }
};

constexpr int kVesselSlots = 5;

// One `bccj` row: a supplementary ship (cjlx 1) or machine (cjlx 2).
struct VesselRow {
    QString cjbh;  // code, "BJ..."
    QVariant cjmc; // name
    QVariant cjgg; // model or size text, may be Null
    QVariant cjdw; // unit, 艘班 or 台班
    QVariant cjlx; // 1 ship (three component slots), 2 machinery (five)
    QVariant ylfy; // first-class cost per shift
    std::array<QVariant, kVesselSlots> cl;       // cl1..cl5: the component codes
    std::array<QVariant, kVesselSlots> quantity; // "1".."5": each component's quantity per shift
    QVariant cjjj; // base price per shift

    QString name() const { return cjmc.toString(); }
    QString unit() const { return cjdw.toString(); }
    // The base price, 0 for Null.
    double basePrice() const { return cjjj.isNull() ? 0 : cjjj.toDouble(); }
};

// The two tables, where a caller handles both alike.
enum class Table { Materials, Vessels };

// Which rows a listing gives, and in which order.
struct Listing {
    // Only codes that begin with the table's letters ("BC", "BJ"),
    // case-sensitively: "bc3" is no material.
    bool kindLettersOnly = false;
    bool codeOrder = false; // by code (text order, BC10 before BC2), else as stored
};

// ----- Merging a backed-up library into the working one. The backup is
// attached to the working library's connection; the two tables of each side
// and their main-material classes (`clfx`) pair their columns by declared
// position, as the two files may name them differently.

// The columns of one table on both sides, in declared order.
struct MergeColumns {
    QStringList ours;   // the working library's
    QStringList theirs; // the backup's
};

// A backup code the working library holds too, with the name and size text
// of the library's first row of it, for the question what to do with it, and
// the prices of both sides, for the user to compare.
struct MergeClash {
    QString code;
    QVariant name;
    QVariant detail;
    // Every paired column of the two rows holds the same value: the backup
    // brings nothing the library lacks.
    bool same = false;
    // The base price (cljj, cjjj) and, of a material, the market price
    // (clscj), the library's and the backup's; null where a side lacks the
    // column.
    QVariant basePrice;
    QVariant backupBasePrice;
    QVariant marketPrice;
    QVariant backupMarketPrice;
    // The backup's name and size text (by position), for the question
    // whether to append it.
    QVariant backupName;
    QVariant backupDetail;
};

enum class MergeDecision { Replace, Append, Skip };
// What the user chose for one clash.
struct MergeChoice {
    QString code;                                 // the backup's code
    MergeDecision decision = MergeDecision::Skip;
    QString newCode;                              // Append: the code the appended row takes
};

// The store works on one open library and writes inside the caller's
// transaction. A failure names the store's `operation`. A lookup by code
// gives the first row of that code in stored order and is prepared once per
// store, so a pass that looks up many codes through one store prepares it
// once.
class Store {
public:
    // `schema`: the name under which the library is attached to `library`,
    // empty when `library` is the library itself.
    Store(QSqlDatabase library, QString operation, const QString& schema = QString());

    // ----- Reading
    Result<std::optional<MaterialRow>> material(const QString& clbh);
    Result<std::optional<VesselRow>> vessel(const QString& cjbh);
    Result<bool> hasMaterial(const QString& clbh);
    Result<bool> hasVessel(const QString& cjbh);
    // The rows of `codes`, in stored order, within SQLite's bound-value
    // limit per statement (a long list takes several): every row of a code.
    Status materialsOf(const QStringList& codes, const std::function<void(const MaterialRow&)>& each);
    Status vesselsOf(const QStringList& codes, const std::function<void(const VesselRow&)>& each);
    // Every row of a listing, handed to `each` until it returns false; a read
    // that ends early on a damaged file fails (db::rowsEnded).
    Status listMaterials(Listing listing, const std::function<bool(const MaterialRow&)>& each);
    Status listVessels(Listing listing, const std::function<bool(const VesselRow&)>& each);
    // The first `width` columns, by declared position, of the first row of
    // `code` (empty when there is none), for a copy between libraries. This
    // and addFields/writeFields work on a library that is not attached.
    Result<QVariantList> fields(Table table, const QString& code, int width);

    // Copies into `target`, a table of the library's own file whose columns
    // `targetColumns` take the store table's `sourceColumns` (comma lists):
    // every row of a listing of codes with the table's letters, by code; or
    // the first row of `code`, giving the new row's rowid (invalid when the
    // library holds no row of it), prepared once per store.
    Status copyRows(Table table, const QString& target, const QString& targetColumns, const QString& sourceColumns);
    Result<QVariant> copyRow(Table table, const QString& code, const QString& target, const QString& targetColumns,
                             const QString& sourceColumns);

    // ----- Writing
    // A new material row with every field of `row`.
    Status addMaterial(const MaterialRow& row);
    // The material stored as `clbh` rewritten with every field of `row`
    // (its code too); how many rows were.
    Result<int> writeMaterial(const QString& clbh, const MaterialRow& row);
    // The base price of material `clbh`; how many rows took it. Prepared
    // once per store.
    Result<int> writeMaterialBasePrice(const QString& clbh, double cljj);
    // A new ship or machine row holding only its code.
    Status addVessel(const QString& cjbh);
    // Ship or machine `row.cjbh` rewritten: name, unit, type, first-class
    // cost, base price, every component code and quantity, and the size text
    // unless `keepModel`.
    Status writeVessel(const VesselRow& row, bool keepModel);
    // The ship or machine stored as `cjbh` rewritten: code, name, size text,
    // unit, first-class cost, base price and the quantities of the first
    // `used` components; type and component codes stay.
    Status changeVessel(const QString& cjbh, const VesselRow& row, int used);
    // A new row, or the rows of `code` rewritten, from the first
    // `values.size()` columns by declared position (column 0 the code).
    Status addFields(Table table, const QVariantList& values);
    Status writeFields(Table table, const QString& code, const QVariantList& values);
    // Deletes every row of a code.
    Status remove(Table table, const QString& code);

    // ----- Codes given out. A code the library has given to an item stays
    // given when the item is deleted or renamed (`bcbh`): a self-compiled
    // quota or a project may still name it, and an item given the code
    // later would be read in its place.
    // Creates `bcbh`, as the master declares it, in a library without it.
    Status createGivenCodes();
    // Records every code the library holds now, with its name and size text.
    Status keepGivenCodes();
    // The name and size text an item of `code` had when the library holds
    // none under it now but gave the code out before; nullopt otherwise.
    struct GivenCode {
        QVariant name;
        QVariant detail;
    };
    Result<std::optional<GivenCode>> retiredCode(const QString& code);
    // Every code the library has given out, upper-cased.
    Result<QSet<QString>> givenUpperCodes();

    // ----- Merging (the store on the working library; `backup` the name the
    // backed-up library is attached under)
    // Every code of the table (its first column `codeColumn`), upper-cased.
    Result<QSet<QString>> upperCodes(Table table, const QString& codeColumn);
    // The backup's codes the library holds too, in code order.
    Result<std::vector<MergeClash>> clashes(Table table, const QString& backup, const MergeColumns& columns);
    // How many rows the table holds.
    Result<int> rowCount(Table table);
    // The backup's rows merged in: every code new to the library added (a
    // material with the first main-material row of its code), then each
    // choice carried out (a replaced or appended material takes the backup's
    // main-material row too). `classes` are the columns of clfx; the
    // main-material rows are left alone when either side lacks three.
    Status merge(Table table, const QString& backup, const MergeColumns& columns, const MergeColumns& classes,
                 const std::vector<MergeChoice>& choices);

private:
    // The table's name in statements (qualified by the schema).
    QString table(Table table) const;
    Result<QSqlQuery*> prepared(QSqlQuery& query, bool& ready, const QString& sql);
    Result<QStringList> columns(Table table, int width);

    QSqlDatabase library_;
    QString operation_;
    QString prefix_; // "schema." or empty
    QSqlQuery material_;
    QSqlQuery vessel_;
    QSqlQuery basePrice_;
    QSqlQuery copy_;
    QString copySql_; // the statement copy_ holds
    bool materialReady_ = false;
    bool vesselReady_ = false;
    bool basePriceReady_ = false;
};

} // namespace supp
