#pragma once

#include "common/status.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

struct AppSettings;
struct OpenProject;
class StatementCache;
class QSqlRecord;
namespace basepricestore {
class Store;
}
namespace unitpricestore {
class Store;
}

// The libraries that the resource analysis and its report tables read, each a
// named connection opened on first use: the base-price library of the works
// class (`nhcl`), the region's unit-price file (`cljg`), the shift-cost
// library stb.mdb, the supplementary library bccl.mdb and the main-material
// library zck.mdb. Rows are looked up by code once and kept for the life of
// the object: one analysis or one report build, during which the libraries do
// not change (the analysis's own price rows go through setUnitPrice()).
//
// Empty numbers of the libraries read as 0. A failure carries a Chinese
// sentence naming the library and the code.
namespace analysis {

inline const char* const kMainMatDb = "MainMatDb"; // zck.mdb, program folder

// One `nhcl` row.
struct BaseRow {
    QString name;       // clmc
    QVariant spec;      // clsm, may be Null
    QString unit;       // cldw
    double price = 0;   // cljj
    bool userPrice = false; // jj_id = 1: a base price the user keeps
};

// One `cljg` row; the values as stored (a Null market price reads as missing
// in the price tables).
struct UnitPriceRow {
    QVariant market;     // clscj
    QVariant comparison; // clbxj
};

// One `bccltab` row.
struct SuppMaterialRow {
    QString name;  // clmc
    QVariant spec; // clgg, may be Null
    QString unit;  // cldw
};

// One component of a ship or machine: its resource code (empty ends the list)
// and its consumption per shift.
struct Component {
    QString code;
    double quantity = 0;
};

// One `bccj` row.
struct SuppVesselRow {
    QString name;  // cjmc
    QVariant spec; // cjgg, may be empty
    QString unit;  // cjdw
    int kind = 0;  // cjlx: 1 ship (three components), otherwise a machine (five)
    double basePrice = 0;  // cjjj
    double firstClass = 0; // ylfy
    std::array<Component, 5> components; // cl1..cl5 with their quantities 1..5
};

// What stb.mdb holds for one ship or machine code; each table's row may be
// missing, and each user says which it needs.
struct ShiftCostRows {
    bool hasSetId = false;  // cjclid
    bool hasSet = false;    // cjclbh of the code's set
    bool hasAmounts = false; // elfy
    bool hasFirstClass = false; // yljj
    std::array<Component, 4> components; // codes of cjclbh with the amounts of elfy at the same positions
    double perShift = 0;    // elfy position 5, money per shift
    double firstClass = 0;  // yljj position 1
};

// The components of a ship or machine, up to the first empty code.
struct ComponentList {
    std::vector<Component> components;
    bool known = true;      // false: bccl.mdb lacks the "BJ" item (no components)
    bool hasAmounts = true; // false: stb.mdb has no elfy row (every quantity 0)
};

// One `zck` row.
struct MainMaterialRow {
    int zcxh = 0;
    int clxh = 0;
    double dwrate = 0;
};

class Libraries {
public:
    explicit Libraries(const AppSettings& state, const OpenProject& open);
    ~Libraries();
    Libraries(const Libraries&) = delete;
    Libraries& operator=(const Libraries&) = delete;

    Result<std::optional<BaseRow>> base(const QString& code);
    Result<std::optional<UnitPriceRow>> unitPrice(const QString& code);
    Result<std::optional<SuppMaterialRow>> suppMaterial(const QString& code);
    Result<std::optional<SuppVesselRow>> suppVessel(const QString& code);
    // The main-material class of bccl.clfx for the code (its first column).
    Result<std::optional<int>> suppClass(const QString& code);
    Result<ShiftCostRows> shiftCosts(const QString& code);
    // The components of a ship or machine: from bccl.mdb for a "BJ" item, from
    // stb.mdb for the others, whose set (cjclid, cjclbh) must be there.
    Result<ComponentList> components(const QString& code);
    Result<std::optional<MainMaterialRow>> mainMaterial(const QString& code);
    // The class and item of a main material as zck.clfx gives them (the
    // table of the material views; dwrate stays 0).
    Result<std::optional<MainMaterialRow>> mainMaterialSlot(const QString& code);
    // The main materials of zck.clfx in code order.
    Result<QStringList> mainMaterialCodes();

    // Records a price row the caller is about to write, so that later lookups
    // of the object see it.
    void setUnitPrice(const QString& code, double market, double comparison);

    // Opens a library without reading it: a missing file fails here, before
    // anything is written.
    Result<QSqlDatabase> priceLib();
    Result<QSqlDatabase> shiftCostLib();
    Result<QSqlDatabase> suppLib();
    Result<QSqlDatabase> mainMatLib();
    Result<QSqlDatabase> baseLib();

private:
    Result<QSqlDatabase> openLib(const char* connection, const QString& path, bool readOnly,
                                 const QString& what);
    // The first row `sql` selects for `key`, or an empty record; each
    // statement is prepared once per library for the object's length.
    Result<QSqlRecord> firstRow(const QSqlDatabase& database, const QString& sql, const QVariant& key,
                                const QString& operation, const QString& userText);

    QString programDir_;
    QString workDir_;
    QString priceLibPath_;
    QString baseLibName_;

    // The library stores are kept for the object's length, so each lookup
    // runs a statement prepared once.
    std::unique_ptr<basepricestore::Store> baseStore_;
    std::unique_ptr<unitpricestore::Store> priceStore_;
    std::unordered_map<QString, std::unique_ptr<StatementCache>> statements_; // by connection name

    std::unordered_map<QString, std::optional<BaseRow>> base_;
    std::unordered_map<QString, std::optional<UnitPriceRow>> prices_;
    std::unordered_map<QString, std::optional<SuppMaterialRow>> suppMaterials_;
    std::unordered_map<QString, std::optional<SuppVesselRow>> suppVessels_;
    std::unordered_map<QString, std::optional<int>> suppClasses_;
    std::unordered_map<QString, ShiftCostRows> shiftCosts_;
    std::unordered_map<QString, std::optional<MainMaterialRow>> mainMaterials_;
    std::unordered_map<QString, std::optional<MainMaterialRow>> mainMaterialSlots_;
};

// A failure of the analysis or a report build that the user reads as
// `userText`, with `detail` as the technical part.
Status failure(const QString& operation, const QString& detail, const QString& userText);

// stb.mdb lacks the row of `table` for a ship or machine it should cost.
Status missingShiftCosts(const QString& code, QLatin1String table);

} // namespace analysis
